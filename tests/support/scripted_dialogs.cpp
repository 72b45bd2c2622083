#include "support/scripted_dialogs.h"

#include "platform/ui/silent_abort.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* fileKindName(FileRequest::Kind kind)
{
    switch (kind) {
    case FileRequest::Kind::Open:
        return "file to open";
    case FileRequest::Kind::OpenMany:
        return "files to open";
    case FileRequest::Kind::Save:
        return "file to save";
    case FileRequest::Kind::Folder:
        return "folder";
    }
    return "file";
}

} // namespace

ScriptedDialogs& ScriptedDialogs::program()
{
    static ScriptedDialogs* dialogs = [] {
        auto owned = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs* raw = owned.get();
        DialogService::install(std::move(owned));
        return raw;
    }();
    return *dialogs;
}

QStringList ScriptedDialogs::chooseFiles(const FileRequest& request)
{
    fileRequests.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "a box asked for a " << fileKindName(request.kind) << " (\""
                      << request.title.toStdString() << "\") that the test did not answer";
        return {};
    }
    QStringList answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    inputRequests.push_back(request);
    if (inputs_.empty()) {
        ADD_FAILURE() << "an input box (\"" << request.title.toStdString() << "\", \""
                      << request.label.toStdString() << "\") that the test did not answer";
        return std::nullopt;
    }
    auto answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer, const PrintRequest& request)
{
    printRequests.push_back(request);
    if (printers_.empty()) {
        ADD_FAILURE() << "a print box (\"" << request.title.toStdString()
                      << "\") that the test did not answer";
        return false;
    }
    const auto answer = printers_.front();
    printers_.pop_front();
    if (!answer)
        return false;
    (*answer)(printer);
    return true;
}

void ScriptedDialogs::answerPrinter(const QString& printerName)
{
    printers_.push_back([printerName](QPrinter& printer) {
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
    });
}

void ScriptedDialogs::answerPrinterAsPdf(const QString& file)
{
    printers_.push_back([file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    });
}

std::optional<QColor> ScriptedDialogs::chooseColour(const ColourRequest& request)
{
    if (colours_.empty()) {
        ADD_FAILURE() << "a colour box (\"" << request.title.toStdString()
                      << "\") that the test did not answer";
        return std::nullopt;
    }
    const QColor answer = colours_.front();
    colours_.pop_front();
    if (!answer.isValid())
        return std::nullopt;
    return answer;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const FontRequest& request)
{
    if (fonts_.empty()) {
        ADD_FAILURE() << "a font box (\"" << request.title.toStdString()
                      << "\") that the test did not answer";
        return std::nullopt;
    }
    const QFont answer = fonts_.front();
    fonts_.pop_front();
    return answer;
}

bool ScriptedDialogs::takeWindow(QWidget& window, Window& taken)
{
    const QString kind = QString::fromLatin1(window.metaObject()->className());
    windowsRun << kind;
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](const Window& w) { return window.metaObject()->inherits(w.kind); });
    if (found == windows_.end()) {
        if (closeUnexpected) {
            taken = {&QWidget::staticMetaObject, [](QWidget& w) { w.close(); }, false};
            return true;
        }
        ADD_FAILURE() << "a modal window opened that the test did not expect: " << kind.toStdString()
                      << " (\"" << window.windowTitle().toStdString() << "\")";
        return false;
    }
    taken = std::move(*found);
    windows_.erase(found);
    return true;
}

bool ScriptedDialogs::act(QWidget& window, const Window& taken)
{
    QPointer<QWidget> guard(&window);
    answering_.insert(&window);
    window.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&window));
    if (!guard)
        return false;
    try {
        taken.user(window);
    } catch (const SilentAbort&) {
        // A handler gave up after telling the user why; the event dispatch swallows that.
    }
    answering_.remove(&window);
    if (!guard)
        return false;
    if (window.isVisible() && taken.mustClose)
        ADD_FAILURE() << "the window " << window.metaObject()->className() << " stayed open";
    return true;
}

int ScriptedDialogs::exec(QDialog& dialog)
{
    Window taken;
    if (!takeWindow(dialog, taken))
        return QDialog::Rejected;
    // As the window's own modal loop would: shown modal with no result yet, kept alive until
    // the result is read even when it deletes itself on closing.
    const bool deleteOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    const bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(0);
    dialog.show();
    if (!act(dialog, taken))
        return QDialog::Rejected;
    if (dialog.isVisible())
        dialog.reject();
    dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
    const int result = dialog.result();
    if (deleteOnClose)
        delete &dialog;
    return result;
}

void ScriptedDialogs::waitUntilClosed(QWidget& window)
{
    Window taken;
    if (!window.isVisible() || !takeWindow(window, taken))
        return;
    if (act(window, taken) && window.isVisible())
        window.close();
}

QStringList ScriptedDialogs::unused() const
{
    QStringList left;
    for (const auto& f : files_)
        left << "the file answer [" + f.join(", ") + "]";
    for (const auto& i : inputs_)
        left << "the input answer [" + i.value_or("(give up)") + "]";
    for (const auto& p : printers_)
        left << (p ? "a printer answer" : "a printer answer (give up)");
    if (!colours_.empty())
        left << "a colour answer";
    if (!fonts_.empty())
        left << "a font answer";
    for (const auto& w : windows_)
        left << QString("the window ") + w.kind->className();
    return left;
}

void ScriptedDialogs::clear()
{
    closeUnexpected = false;
    files_.clear();
    inputs_.clear();
    printers_.clear();
    colours_.clear();
    fonts_.clear();
    windows_.clear();
    fileRequests.clear();
    inputRequests.clear();
    printRequests.clear();
    windowsRun.clear();
}

bool ScriptedDialogs::answering(const QWidget* window) const
{
    return answering_.contains(window);
}
