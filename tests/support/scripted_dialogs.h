#pragma once

#include "platform/ui/dialog_service.h"

#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QMetaObject;
class QPrinter;

// The dialog service of the tests: every box is answered at once from what the case queued
// before the routine ran, and every modal window is handed to the case's own `user` code while
// it is shown, so no case ever waits in a modal loop. A request nobody answered fails the case
// and gives up; an answer or a window the case queued and nothing asked for fails it too (the
// watchdog checks at the end of every case).
class ScriptedDialogs : public DialogService
{
public:
    // File and folder boxes, answered in turn: one path (Open, Save, Folder) or a list
    // (OpenMany); giving up answers no file.
    void answerFile(const QString& path) { files_.push_back(QStringList{path}); }
    void answerFiles(const QStringList& paths) { files_.push_back(paths); }
    void giveUpFile() { files_.push_back(QStringList()); }
    // Input boxes (text, password, item), answered in turn.
    void answerInput(const QString& text) { inputs_.push_back(text); }
    void giveUpInput() { inputs_.push_back(std::nullopt); }
    // The print box: the printer chosen (empty: the one offered), a PDF file in its place,
    // or giving up.
    void answerPrinter(const QString& printerName = {});
    void answerPrinterAsPdf(const QString& file);
    void giveUpPrinter() { printers_.push_back(std::nullopt); }
    void answerColour(const QColor& colour) { colours_.push_back(colour); }
    void answerFont(const QFont& font) { fonts_.push_back(font); }

    // The next modal window of class Window (or derived from it): `user` acts on it while it is
    // shown, as a person would, and the window's result is what that left. A window the user
    // left open fails the case (unless `mustClose` is false) and is closed (a dialog as rejected).
    template <class Window> void whenOpened(std::function<void(Window&)> user, bool mustClose = true)
    {
        windows_.push_back({&Window::staticMetaObject,
                            [user = std::move(user)](QWidget& w) { user(static_cast<Window&>(w)); },
                            mustClose});
    }

    // A modal window nobody queued is closed (rejected) and recorded instead of failing the case:
    // for a case that presses buttons to see what they open.
    bool closeUnexpected = false;

    // What the routines asked, in order.
    std::vector<FileRequest> fileRequests;
    std::vector<InputRequest> inputRequests;
    std::vector<PrintRequest> printRequests;
    QStringList windowsRun; // class names of the modal windows run

    // Answers and windows queued that nothing asked for.
    QStringList unused() const;
    // Forgets the queue and the record (the watchdog, between cases).
    void clear();
    // True while `user` code acts on this window (the watchdog leaves it alone).
    bool answering(const QWidget* window) const;

    QStringList chooseFiles(const FileRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    bool choosePrinter(QPrinter& printer, const PrintRequest& request) override;
    std::optional<QColor> chooseColour(const ColourRequest& request) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;
    int exec(QDialog& dialog) override;
    void waitUntilClosed(QWidget& window) override;

    // The one the test programs install for all their cases.
    static ScriptedDialogs& program();

private:
    struct Window
    {
        const QMetaObject* kind = nullptr;
        std::function<void(QWidget&)> user;
        bool mustClose = true;
    };
    std::deque<QStringList> files_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<std::function<void(QPrinter&)>>> printers_;
    std::deque<QColor> colours_;
    std::deque<QFont> fonts_;
    // The queued window for this one, taken off the queue; false (and the case failed) if none.
    bool takeWindow(QWidget& window, Window& taken);
    // Runs the user's actions on a window shown modally; false when the window is gone.
    bool act(QWidget& window, const Window& taken);

    std::deque<Window> windows_;
    QSet<const QWidget*> answering_;
};
