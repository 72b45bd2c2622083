/*
 * Shows a read-only text with the running version in a modal window. Lob builds the window over
 * the active one and runs it until it closes; the button, Esc and Enter all end in reject, so
 * there is no result to read.
 */
#include "admin/ui/autoria.h"

#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAutoria::TAutoria(QWidget* parent) : QDialog(parent)
{
    setObjectName("Autoria");
    setWindowTitle("Autoria (Copywrite)");
    // Enter closes the window (the screens' common Enter moves to the next field).
    setProperty("enterProprio", true);
    auto* raiz = new QVBoxLayout(this);
    LbTexto = new QLabel(TextoAutoria(), this);
    LbTexto->setObjectName("LbTexto");
    LbTexto->setWordWrap(true);
    LbTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    raiz->addWidget(LbTexto);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText("Esc");
    // Close carries the reject role, so its click arrives here as rejected; the caption "Esc" set
    // above changes only the text.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raiz->addWidget(botoes);
    AjustarTela(this);
    setMinimumWidth(420);
}

QString TAutoria::TextoAutoria()
{
    return "Nivaro Zefra - Versão " + VersaoSistema +
           "\n\nSistema de gestão para farmácias e comércio varejista.\n"
           "Todos os direitos reservados à Nivaro Software Company.\n"
           "É proibida a cópia, a distribuição ou a alteração deste programa sem a autorização "
           "por escrito da Nivaro.\n\n"
           "Este programa usa as bibliotecas Qt, MariaDB Connector/C, libxml2, xmlsec, OpenSSL, "
           "libcurl, zint, libzip, zlib, CUPS e Ghostscript, cada uma sob a sua própria licença.";
}

void TAutoria::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    // Every other key goes to QDialog, which is what makes Esc close the window.
    QDialog::keyPressEvent(evento);
}

void TAutoria::Lob()
{
    WaitCursor espera;
    TAutoria autoria(QApplication::activeWindow());
    // ExecModal holds this method until the window closes, so the wait cursor must go first or it
    // would cover the whole reading.
    espera.release();
    ExecModal(autoria);
}
