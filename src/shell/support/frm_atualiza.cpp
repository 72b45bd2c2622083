#include "shell/support/frm_atualiza.h"

#include "core/config/settings_files.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/inicio.h"
#include "shell/support/atualizacao_modulo.h"
#include "widgets/screen_helpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAtualiza::TFrmAtualiza(QWidget* parent) : QDialog(parent)
{
    setObjectName("TFrmAtualiza");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Atualização de versão");
    PnGeral = new QWidget(this);
    LbAviso = new QLabel("Atualização de versão", PnGeral);
    LogoMedia = new QLabel(PnGeral);
    MnAvisos = new QPlainTextEdit(PnGeral);
    MnAvisos->setObjectName("MnAvisos");
    MnAvisos->setReadOnly(true);
    BtAtualizar = new QPushButton("Atualizar", PnGeral);
    BtAtualizar->setObjectName("BtAtualizar");
    BtAtualizar->setToolTip("Atualizar sua versão agora");
    BtSaida = new QPushButton("Saída", PnGeral);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída ( esc )");
    auto* coluna = new QVBoxLayout(PnGeral);
    coluna->addWidget(LbAviso);
    coluna->addWidget(LogoMedia);
    coluna->addWidget(MnAvisos);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtAtualizar);
    botoes->addStretch();
    botoes->addWidget(BtSaida);
    coluna->addLayout(botoes);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);
    AjustarTela(this);
    connect(BtAtualizar, &QPushButton::clicked, this, &TFrmAtualiza::BtAtualizarClick);
    connect(BtSaida, &QPushButton::clicked, this, &TFrmAtualiza::BtSaidaClick);
}

void TFrmAtualiza::BtSaidaClick()
{
    close();
}

void TFrmAtualiza::BtAtualizarClick()
{
    MnAvisos->show();
    // Without the maker's download server and cloud there is nothing to compare with or fetch:
    // said once, and the program goes on.
    if (HostDownload.trimmed().isEmpty() || Servicos().hostNuvem.trimmed().isEmpty()) {
        MnAvisos->setPlainText("Servidor de atualização não definido.");
        MostrarMensagem(NomeUsuario +
                            ", não existe servidor de atualização definido em servicos.ini, não é possível "
                            "atualizar a versão !!!",
                        "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    MnAvisos->setPlainText("Verificando versão nova...");
    QCoreApplication::processEvents();
    // An updater that cannot be fetched has been told about (download or digest message); the
    // installed version keeps running.
    if (!GarantirAtualizador()) {
        MnAvisos->setPlainText("A atualização não foi concluída.");
        return;
    }
    const QString nuvem = VersaoNuvem(NomeArquivoPrograma);
    // A version that could not be read (no cloud reached, or no row for the module) is no proof
    // that the installed one is the newest: the user is told it could not be checked.
    if (nuvem.trimmed().isEmpty()) {
        MnAvisos->setPlainText("A atualização não foi concluída.");
        MostrarMensagem(NomeUsuario + ", não foi possível ler a versão nova de " + NomeArquivoPrograma +
                            " na nuvem, tente atualizar mais tarde !!!",
                        "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    if (VersaoNuvemMaisNova(VersaoSistema, nuvem)) {
        MnAvisos->clear();
        MnAvisos->setStyleSheet("background-color: aqua;");
        MnAvisos->appendPlainText("\n\n\nAtualização em andamento aguarde terminar...");
        QCoreApplication::processEvents();
        if (InstalarPacoteModulo(NomeArquivoPrograma))
            MnAvisos->appendPlainText("\n\nDownload concluído...\nDescompactando arquivo...");
        else
            MnAvisos->appendPlainText("\n\nA atualização não foi concluída.");
        DesconectarBases();
        FatalStop::now(0);
    }
    MostrarMensagem("Sua versão já é a mais nova !!! Não será necessário atualizar.", "Atenção", "OK",
                    {.cor = Amarelo});
    close();
}
