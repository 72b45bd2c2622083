/*
 * Shows a contacts picture kept on disk in a modal window sized to fit it, and fetches the picture
 * by FTP when it is missing or the user asks for a newer one. AtivarTelefone prepares the window
 * through ImMenuTelefoneClick and runs it only if that succeeds. That method and
 * BtAtualizarTelefoneClick call each other: a missing file leads to the download, and a received
 * file leads back to the layout. Success is judged by the presence of the file on disk.
 */
#include "shell/support/frm_telefones_nivaro.h"

#include "core/net/transferencia_ftp.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "platform/ui/dialog_service.h"
#include "shell/startup/variaveis.h"
#include "widgets/screen_helpers.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
// Looked for before and after the transfer, which writes to PastaPrograma(): both have to lead to
// the same folder, or a received file would go unseen.
QString ArquivoContatos()
{
    return CaminhoSistema("telefonenivaro.bmp");
}
} // namespace

TFrmTelefonesNivaro::TFrmTelefonesNivaro(QWidget* parent) : QDialog(parent)
{
    setObjectName("TFrmTelefonesNivaro");
    setWindowTitle("Telefones Nivaro");
    PnTelefoneNivaro = new QWidget(this);
    // Created before its siblings, so it lies beneath them as their background.
    ImTelefoneNivaro = new QLabel(PnTelefoneNivaro);
    ImContatoNivaro = new QLabel(PnTelefoneNivaro);
    ImContatoNivaro->setObjectName("ImContatoNivaro");
    BtAtualizarTelefone = new QPushButton("Atualizar", PnTelefoneNivaro);
    BtAtualizarTelefone->setObjectName("BtAtualizarTelefone");
    BtAtualizarTelefone->setToolTip("Atualiza telefone via internet");
    BtTelefoneNivaroSaida = new QPushButton("Saída", PnTelefoneNivaro);
    BtTelefoneNivaroSaida->setObjectName("BtTelefoneNivaroSaida");
    AjustarTela(this);
    connect(BtAtualizarTelefone, &QPushButton::clicked, this, &TFrmTelefonesNivaro::BtAtualizarTelefoneClick);
    connect(BtTelefoneNivaroSaida, &QPushButton::clicked, this,
            &TFrmTelefonesNivaro::BtTelefoneNivaroSaidaClick);
}

int TFrmTelefonesNivaro::AtivarTelefone(QWidget* controle)
{
    TFrmTelefonesNivaro janela;
    // Without the contacts there is nothing to show: the window never opens empty.
    if (!janela.ImMenuTelefoneClick()) {
        if (controle)
            controle->setFocus();
        return 0;
    }
    const int resultado = ExecModal(janela);
    if (controle)
        controle->setFocus();
    return resultado;
}

bool TFrmTelefonesNivaro::ImMenuTelefoneClick()
{
    if (!QFileInfo::exists(ArquivoContatos())) {
        if (HostDownload.trimmed().isEmpty()) {
            MostrarMensagem(NomeUsuario +
                                ", não encontrei o arquivo de contatos da Nivaro e não existe servidor de "
                                "download definido para obtê-lo !!!",
                            "Falta de arquivo", "ERRO", {.cor = Amarelo});
            return false;
        }
        MostrarMensagem(NomeUsuario + ", não encontrei o arquivo de contatos da Nivaro !!!",
                        "Falta de arquivo", "ERRO", {.cor = Amarelo});
        BtAtualizarTelefoneClick();
        // After a download the layout is already done: BtAtualizarTelefoneClick called this method
        // again, which found the file and ran to its end.
        return QFileInfo::exists(ArquivoContatos());
    }
    if (Variaveis)
        ImTelefoneNivaro->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao));
    const QPixmap contatos(ArquivoContatos());
    ImContatoNivaro->setPixmap(contatos);
    // A 400 x 300 picture with buttons 25 high gives a 430 x 345 panel, buttons at y = 310 and a
    // 450 x 375 window.
    const int alturaBotao = BtAtualizarTelefone->height();
    PnTelefoneNivaro->resize(contatos.width() + 30, contatos.height() + alturaBotao + 20);
    ImContatoNivaro->setGeometry(10, 10, contatos.width(), contatos.height());
    BtAtualizarTelefone->move(10, contatos.height() + 10);
    BtTelefoneNivaroSaida->move(PnTelefoneNivaro->width() - BtTelefoneNivaroSaida->width() - 10,
                                contatos.height() + 10);
    resize(PnTelefoneNivaro->width() + 20, PnTelefoneNivaro->height() + 30);
    // The exit button was placed against the narrower panel, so the stretching has to come last.
    PnTelefoneNivaro->setGeometry(0, 0, width(), height());
    return true;
}

void TFrmTelefonesNivaro::BtAtualizarTelefoneClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja atualizar o telefones da Nivaro via internet ?",
                        "Atualização de Contatos", "?") != "SIM")
        return;
    // True also when an older picture is still on disk after a failed transfer; that one is then
    // shown again.
    if (ReceberContatos())
        ImMenuTelefoneClick();
}

bool TFrmTelefonesNivaro::ReceberContatos()
{
    {
        // The block ends the transfer window's life before the file is looked for. Without a
        // factory the transfer gets a null observer.
        std::unique_ptr<ObservadorTransferencia> janela =
            CriarJanelaTransferencia ? CriarJanelaTransferencia() : nullptr;
        TransferenciaFtp(janela.get())
            .Finalidade(TransferPurpose::Picture)
            .InternetReceber(PastaPrograma() + "/", "/public/util/telefonenivaro.bmp", "telefonenivaro.bmp",
                             "utilitario", HostDownload, UsuarioDownload, SenhaDownload, "S");
    }
    return QFileInfo::exists(ArquivoContatos());
}

void TFrmTelefonesNivaro::BtTelefoneNivaroSaidaClick()
{
    close();
}

void TFrmTelefonesNivaro::keyPressEvent(QKeyEvent* event)
{
    if (QvTempo)
        ReiniciarTimer(&QvTempo->tempofilme);
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(event);
}
