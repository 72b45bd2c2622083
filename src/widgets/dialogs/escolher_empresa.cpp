/*
 * Asks for a company and, when a document number is given, moves that document to it.
 * AtivarEmpresa keeps the document's data, fills the combo and waits in ExecModal; BtSigaClick
 * checks the choice and leaves the outcome in resultado_, which is copied to the caller
 * afterwards. An empty text is the sign of failure, whichever way the dialog closed.
 */
#include "widgets/dialogs/escolher_empresa.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/documents/troca_empresa.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/dialogs/escolher_estado.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

TFrmEscolherEmpresa::TFrmEscolherEmpresa(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmEscolherEmpresa");
    setWindowTitle("Escolher Empresa");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    CbNovaEmpresa = new QComboBox(this);
    CbNovaEmpresa->setObjectName("CbNovaEmpresa");
    BotoesSigaSaida(this, BtSiga, BtSaida);
    auto* forma = new QFormLayout(this);
    forma->addRow("Definir empresa", CbNovaEmpresa);
    LinhaDeBotoes(forma, BtSiga, BtSaida);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    EnterConfirma(CbNovaEmpresa, BtSiga);
    AjustarTela(this);
}

void TFrmEscolherEmpresa::AtivarEmpresa(const QString& empresaDocumento, const QString& empresaAtual,
                                        const QString& numero, const QString& tabelaMovimento,
                                        const QString& tabelaDetalhe, QString& escolhida)
{
    empresaDocumento_ = empresaDocumento;
    numero_ = numero;
    tabelaMovimento_ = tabelaMovimento;
    tabelaDetalhe_ = tabelaDetalhe;
    resultado_.clear();
    TQvDb& db = QvDbGlobal();
    CarregarCombo(CbNovaEmpresa, &ConexaoLocalOuRede(db.Tmp, db.Rede), TabelaEmpresasVisiveis(), "Descricao",
                  {}, {}, false, true);
    // A current company that is not in the list gives -1, which leaves the combo blank;
    // BtSigaClick then insists on a choice.
    CbNovaEmpresa->setCurrentIndex(CbNovaEmpresa->findText(empresaAtual));
    // With one company or none the answer is given at once, without the state check or the
    // document move of BtSigaClick.
    if (CbNovaEmpresa->count() < 2) {
        escolhida = CbNovaEmpresa->count() == 1 ? CbNovaEmpresa->itemText(0) : QString();
        return;
    }
    ExecModal(*this);
    escolhida = resultado_;
}

void TFrmEscolherEmpresa::BtSigaClick()
{
    resultado_.clear();
    const QString empresa = CbNovaEmpresa->currentText();
    if (empresa.isEmpty()) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        o.foco = CbNovaEmpresa;
        MostrarMensagem(NomeUsuario + " a empresa não pode ficar em branco !!!", "Atenção", "OK", o);
        return;
    }
    // The dialog waits minimised while the state check may open its own messages and dialog.
    showMinimized();
    VerificarEstadoEmpresa(empresa);
    showNormal();
    // Without a state description the company cannot be used: resultado_ is still empty, so the
    // caller gets an empty text.
    if (DescricaoEstadoEmpresa.isEmpty()) {
        reject();
        return;
    }
    resultado_ = empresa;
    // An empty number means there is no document to move, and the choice stands as it is. A
    // refused move clears the result, yet the dialog still closes through accept, so its result
    // code does not tell success.
    if (!numero_.isEmpty() &&
        !TrocarEmpresaDocumento(empresaDocumento_, empresa, numero_, tabelaMovimento_, tabelaDetalhe_))
        resultado_.clear();
    accept();
}

void EscolherEmpresa(const QString& empresaDocumento, const QString& empresaAtual, const QString& numero,
                     const QString& tabelaMovimento, const QString& tabelaDetalhe, QString& escolhida)
{
    TFrmEscolherEmpresa janela;
    janela.AtivarEmpresa(empresaDocumento, empresaAtual, numero, tabelaMovimento, tabelaDetalhe, escolhida);
}
