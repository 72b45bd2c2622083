/*
 * Passes modal choices to one replaceable service kept in a function-local static. The shorthands
 * at the end build a request and look the service up on each call, so a newly installed one takes
 * effect from the next request. install() leaves the slot non-null, which lets current()
 * dereference it unchecked.
 */
#include "platform/ui/dialog_service.h"

namespace {

// Before the program installs its boxes every request gives up.
class NoDialogs : public DialogService
{
public:
    QStringList chooseFiles(const FileRequest&) override { return {}; }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&, const PrintRequest&) override { return false; }
    std::optional<QColor> chooseColour(const ColourRequest&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const FontRequest&) override { return std::nullopt; }
    // 0 is QDialog::Rejected, so the caller sees a cancelled window.
    int exec(QDialog&) override { return 0; }
    void waitUntilClosed(QWidget&) override {}
};

std::unique_ptr<DialogService>& dialogSlot()
{
    static std::unique_ptr<DialogService> service = std::make_unique<NoDialogs>();
    return service;
}

} // namespace

DialogService& DialogService::current()
{
    return *dialogSlot();
}

std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service)
{
    // The old service must leave the slot first, or the assignment below would destroy it.
    auto previous = std::move(dialogSlot());
    dialogSlot() = service ? std::move(service) : std::make_unique<NoDialogs>();
    return previous;
}

namespace {
QString firstFileChoice(FileRequest::Kind kind, QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter)
{
    // The braces fill FileRequest by position, so the parent goes last here although the
    // shorthands take it first.
    const QStringList chosen = DialogService::current().chooseFiles({kind, title, folder, filter, parent});
    // An empty list becomes a null QString, the sign that the user gave up.
    return chosen.isEmpty() ? QString() : chosen.first();
}
} // namespace

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return firstFileChoice(FileRequest::Kind::Open, parent, title, folder, filter);
}

QStringList ChooseOpenFiles(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter)
{
    return DialogService::current().chooseFiles({FileRequest::Kind::OpenMany, title, folder, filter, parent});
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& proposed, const QString& filter)
{
    // The proposed name travels in the request's folder field.
    return firstFileChoice(FileRequest::Kind::Save, parent, title, proposed, filter);
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder)
{
    return firstFileChoice(FileRequest::Kind::Folder, parent, title, folder, {});
}

int ExecModal(QDialog& dialog)
{
    return DialogService::current().exec(dialog);
}
