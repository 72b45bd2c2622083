/*
 * Makes sure a company has a state before work goes on. VerificarEstadoEmpresa looks up the
 * company's state code and, when there is none, opens the dialog, where BtSigaClick stores the
 * choice through GravarEstadoEmpresa. The outcome travels in DescricaoEstadoEmpresa, shared with
 * the callers: empty means that the work must stop.
 */
#include "widgets/dialogs/escolher_estado.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmEscolherEstado::TFrmEscolherEstado(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmEscolherEstado");
    setWindowTitle("Definir Estado da empresa");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName("EdEmpresa");
    // Read-only because BtSigaClick reads the company back from this box to know whose state to
    // store.
    EdEmpresa->setReadOnly(true);
    CbEstado = new QComboBox(this);
    CbEstado->setObjectName("CbEstado");
    BotoesSigaSaida(this, BtSiga, BtSaida);
    auto* forma = new QFormLayout(this);
    forma->addRow("Empresa", EdEmpresa);
    forma->addRow("Defina o Estado", CbEstado);
    LinhaDeBotoes(forma, BtSiga, BtSaida);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    EnterConfirma(CbEstado, BtSiga);
    AjustarTela(this);
}

void TFrmEscolherEstado::DefinirEstado(const QString& empresa)
{
    EdEmpresa->setText(empresa);
    CarregarCombo(CbEstado, &QvDbGlobal().Rede, "estado", "Descricao", {}, {}, false, true);
    // No state is preselected, so that confirming by habit does not store the first of the list.
    CbEstado->setCurrentIndex(-1);
    ExecModal(*this);
}

void TFrmEscolherEstado::BtSigaClick()
{
    // A blank combo is passed on as an empty text. The dialog closes in either case, and
    // VerificarEstadoEmpresa judges the outcome by DescricaoEstadoEmpresa alone.
    GravarEstadoEmpresa(EdEmpresa->text(), CbEstado->currentText());
    accept();
}

// Returns nothing: callers test DescricaoEstadoEmpresa afterwards, as TFrmEscolherEmpresa does. A
// code that is set but has no description only brings a warning, since the choice dialog cannot
// supply the missing description; a missing code opens the dialog.
void VerificarEstadoEmpresa(const QString& empresa)
{
    OpcoesMensagem vermelho;
    vermelho.cor = Vermelho;
    const QString sigla = SiglaEstadoEmpresa(empresa);
    if (!sigla.isEmpty()) {
        const QString descricao = DescricaoDoEstado(sigla);
        // A code the states table does not describe leaves the company without a state: the state
        // of the company worked on before must not pass for this one's.
        DescricaoEstadoEmpresa = descricao;
        if (descricao.isEmpty())
            MostrarMensagem(NomeUsuario + " a descrição do estado da empresa [" + empresa + "] está em " +
                                "branco será necessário entrar na tabela de estados e definir a " +
                                "descrição para então prosseguir com sua atividade !!!",
                            "Atenção", "OK", vermelho);
        return;
    }
    OpcoesMensagem amarelo;
    amarelo.cor = Amarelo;
    MostrarMensagem(NomeUsuario + " a sigla do estado da empresa [" + empresa + "] " +
                        "está em branco, essa informação deve ser adicionada agora ou não " +
                        "poderei dar continuidade na sua operação, vou abrir a tela para " +
                        "você definir o estado !!!",
                    "Atenção", "OK", amarelo);
    // Another company's state must not pass for this one's when the user leaves without choosing.
    DescricaoEstadoEmpresa.clear();
    TFrmEscolherEstado janela;
    janela.DefinirEstado(empresa);
    // The text was cleared before the dialog opened, so it is still empty here when the user left
    // without storing a state.
    if (DescricaoEstadoEmpresa.isEmpty())
        MostrarMensagem(NomeUsuario + " não será possível prosseguir com a operação " +
                            "pois não foi definido o estado da empresa [" + empresa + "] " + "!!!",
                        "Atenção", "OK", vermelho);
}
