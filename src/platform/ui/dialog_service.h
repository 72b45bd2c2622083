#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// The program's modal choices go through one service, as its messages do: the program installs
// the real boxes, tests a scripted service that answers each request at once. No routine under
// test ever waits in a modal loop for somebody to click.

// A file or folder choice.
struct FileRequest
{
    enum class Kind { Open, OpenMany, Save, Folder };
    Kind kind = Kind::Open;
    QString title{};
    QString folder{}; // where the box starts (for Save, a proposed name may end it)
    QString filter{}; // "Certificado (*.pfx *.p12)"; empty: every file
    QWidget* parent = nullptr;
};

// A text typed (plain or masked) or one item picked from a list.
struct InputRequest
{
    enum class Kind { Text, Password, Item };
    Kind kind = Kind::Text;
    QString title{};
    QString label{};
    QString text{};      // the text the box starts with
    QStringList items{}; // Item: the choices
    int current = 0;     // Item: the one offered
    bool editable = false;
    QWidget* parent = nullptr;
};

// A printer and its settings chosen for a job.
struct PrintRequest
{
    QString title{};
    QWidget* parent = nullptr;
};

// A colour or a font chosen from the system's boxes.
struct ColourRequest
{
    QColor initial{};
    QString title{};
    QWidget* parent = nullptr;
};

struct FontRequest
{
    QFont initial{};
    QString title{};
    QWidget* parent = nullptr;
};

class DialogService
{
public:
    virtual ~DialogService() = default;

    // The chosen files (one for Open, Save and Folder); empty when the user gave up.
    virtual QStringList chooseFiles(const FileRequest& request) = 0;
    // The typed text or the picked item; nothing when the user gave up.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // Sets `printer` up as the user chose; false when the user gave up.
    virtual bool choosePrinter(QPrinter& printer, const PrintRequest& request) = 0;
    virtual std::optional<QColor> chooseColour(const ColourRequest& request) = 0;
    virtual std::optional<QFont> chooseFont(const FontRequest& request) = 0;
    // Runs one of the program's own modal windows to its end and returns its result code
    // (QDialog::Accepted, QDialog::Rejected or the value given to done()).
    virtual int exec(QDialog& dialog) = 0;
    // Waits while a window that is not a dialog, shown modally by the caller, stays open
    // (until it is hidden or gone).
    virtual void waitUntilClosed(QWidget& window) = 0;

    static DialogService& current();
    // Installs a service and returns the one it replaces. Until the program installs its boxes
    // (QtDialogs), and after null is installed, every request gives up: nothing may wait on a
    // window before the program has its event loop.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

// Shorthands over the current service. An empty text means the user gave up.
QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder = {},
                       const QString& filter = {});
QStringList ChooseOpenFiles(QWidget* parent, const QString& title, const QString& folder = {},
                            const QString& filter = {});
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& proposed = {},
                       const QString& filter = {});
QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder = {});
// Runs a modal window through the service (the one place a window's exec() is called).
int ExecModal(QDialog& dialog);
