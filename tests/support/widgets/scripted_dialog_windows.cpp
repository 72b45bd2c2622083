// The part of the tests' dialog service that acts on windows: the printer box and the modal
// windows a case answers as a person would.
#include "support/scripted_dialogs.h"

#include "platform/ui/silent_abort.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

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
    // The window is answered once it is active, as a person answers the window in front. An
    // activation still on its way for the window below (the one a closed window hands the focus
    // back to) can arrive after this window's request: ask again until it holds. A window that
    // closed itself meanwhile (a box on a countdown) is never active: nothing is waited for.
    static_cast<void>(QTest::qWaitFor([&] {
        if (!guard || !window.isVisible())
            return true;
        const QWindow* janela = window.windowHandle();
        if (janela && janela->isActive())
            return true;
        window.activateWindow();
        return false;
    }));
    if (!guard)
        return false;
    try {
        taken.user(window);
    } catch (const SilentAbort&) {
        // A handler gave up after telling the user why; the event dispatch swallows that.
    } catch (...) {
        // Any other failure goes on to the routine that opened the window, which is answered no more.
        answering_.remove(&window);
        throw;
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
