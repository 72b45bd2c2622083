/*
 * Answers each request with a blocking Qt dialog, after checking that a widget application exists.
 * A cancelled box and a missing application look the same to the caller: an empty list, no value,
 * false or Rejected. waitUntilClosed() instead runs its own event loop, which ends when
 * EndWaitOnHide sees the window hidden or when the window is destroyed.
 */
#include "platform/widgets/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The boxes need a widget application; a program without one (a tool, a worker) gives up.
bool canAskWithQtDialogs()
{
    // The cast also fails for a plain QCoreApplication or QGuiApplication, and when there is no
    // instance at all.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Ends a modal wait when its window is hidden; a minimised window is still open.
class EndWaitOnHide : public QObject
{
public:
    EndWaitOnHide(QWidget& window, QEventLoop& loop) : window_(window), loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !window_.isVisible())
            loop_.quit();
        // The event is only watched; false lets the window handle it as usual.
        return false;
    }

private:
    QWidget& window_;
    QEventLoop& loop_;
};
} // namespace

QStringList QtDialogs::chooseFiles(const FileRequest& r)
{
    if (!canAskWithQtDialogs())
        return {};
    QString one;
    switch (r.kind) {
    case FileRequest::Kind::Open:
        one = QFileDialog::getOpenFileName(r.parent, r.title, r.folder, r.filter);
        break;
    case FileRequest::Kind::OpenMany:
        return QFileDialog::getOpenFileNames(r.parent, r.title, r.folder, r.filter);
    case FileRequest::Kind::Save:
        one = QFileDialog::getSaveFileName(r.parent, r.title, r.folder, r.filter);
        break;
    case FileRequest::Kind::Folder:
        one = QFileDialog::getExistingDirectory(r.parent, r.title, r.folder);
        break;
    }
    // The single-choice dialogs return an empty string on cancel, which must become an empty list
    // and not a list holding one empty name.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

std::optional<QString> QtDialogs::input(const InputRequest& r)
{
    if (!canAskWithQtDialogs())
        return std::nullopt;
    bool ok = false;
    QString answer;
    if (r.kind == InputRequest::Kind::Item)
        answer = QInputDialog::getItem(r.parent, r.title, r.label, r.items, r.current, r.editable, &ok);
    else
        answer = QInputDialog::getText(
            r.parent, r.title, r.label,
            r.kind == InputRequest::Kind::Password ? QLineEdit::Password : QLineEdit::Normal, r.text, &ok);
    // An accepted empty text is a valid answer, so ok, not the text, tells cancelling apart.
    if (!ok)
        return std::nullopt;
    return answer;
}

bool QtDialogs::choosePrinter(QPrinter& printer, const PrintRequest& r)
{
    if (!canAskWithQtDialogs())
        return false;
    QPrintDialog dialog(&printer, r.parent);
    if (!r.title.isEmpty())
        dialog.setWindowTitle(r.title);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> QtDialogs::chooseColour(const ColourRequest& r)
{
    if (!canAskWithQtDialogs())
        return std::nullopt;
    const QColor chosen = QColorDialog::getColor(r.initial, r.parent, r.title);
    // QColorDialog reports cancelling only through an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtDialogs::chooseFont(const FontRequest& r)
{
    if (!canAskWithQtDialogs())
        return std::nullopt;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, r.initial, r.parent, r.title);
    // On cancel getFont still returns a font, so only ok shows that nothing was chosen.
    if (!ok)
        return std::nullopt;
    return chosen;
}

int QtDialogs::exec(QDialog& dialog)
{
    if (!canAskWithQtDialogs())
        return QDialog::Rejected;
    return dialog.exec();
}

void QtDialogs::waitUntilClosed(QWidget& window)
{
    // A window already hidden would send no Hide event, and the loop would have nothing to end it.
    if (!canAskWithQtDialogs() || !window.isVisible())
        return;
    QEventLoop loop;
    // The window may be deleted while the loop runs; guard then turns null and the filter is not
    // removed from a dead object.
    QPointer<QWidget> guard(&window);
    EndWaitOnHide watch(window, loop);
    window.installEventFilter(&watch);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watch);
}
