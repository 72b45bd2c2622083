/*
 * A top-level window with two lives: as created it closes at the first key or mouse movement, and
 * once given a picture it becomes an ordinary window that stays until the user closes it. One
 * flag, read by both event handlers, decides between them.
 */
#include "products/ui/pictures/mkt_filme.h"

#include "core/db/query_routines.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TMktFilme::TMktFilme(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Filme Exibido na Inatividade");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without tracking, Qt reports movement only while a button is held down.
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PnFoto = new QScrollArea(this);
    ImFoto = new QLabel;
    ImFoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PnFoto->setWidget(ImFoto);
    PnFoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PnFoto->hide();
    layout->addWidget(PnFoto);
    // Reading the server's clock also refreshes the program's date and time.
    DataHoraServidor(nullptr);
}

void TMktFilme::DisplayFoto(const QString& legenda)
{
    fechaAoMexer_ = false;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(legenda);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // The label must take the size of its pixmap before it is measured below.
    ImFoto->adjustSize();
    const QSize foto = ImFoto->size();
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize area = tela ? tela->availableGeometry().size() : QSize(1024, 768);
    // The window shows the whole picture with a margin, or is 80 pixels short of the screen and
    // scrolls over the picture.
    resize(std::min(foto.width() + 80, area.width() - 80), std::min(foto.height() + 80, area.height() - 80));
    PnFoto->show();
    if (tela)
        move(tela->availableGeometry().center() - rect().center());
    // Changing the window flags hides a widget, so it has to be shown again.
    show();
}

TMktFilme* TMktFilme::MostrarFoto(const QImage& foto, const QString& legenda, QWidget* parent)
{
    auto* janela = new TMktFilme(parent);
    // The picture goes in first because DisplayFoto measures it.
    janela->ImFoto->setPixmap(QPixmap::fromImage(foto));
    janela->DisplayFoto(legenda);
    return janela;
}

void TMktFilme::keyPressEvent(QKeyEvent* evento)
{
    if (fechaAoMexer_) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TMktFilme::mouseMoveEvent(QMouseEvent* evento)
{
    if (fechaAoMexer_) {
        close();
        return;
    }
    QDialog::mouseMoveEvent(evento);
}
