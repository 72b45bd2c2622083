/*
 * Carries out the Farmácia Popular steps of a sale and shows the window in which requests are sent
 * or reversed. ExecutarOperacao is the way in: the confirming operations call the service
 * directly, while "ABRIR" and "CANCELAR" load a list from `farmaciapopular` and run the window
 * over it. The buttons act on the request code of the chosen row, always for EmpresaPadrao and
 * with the service picked by the company's `farmaciaambiente`.
 */
#include "payment/farmacia_popular.h"

#include "payment/rules/regras_farmacia.h"

#include "checkout/rules/consultas_caixa.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "receipts/caixa_impressao.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TformFarmacia::TformFarmacia(QWidget* parent)
    : QDialog(parent), tFarma_(std::make_unique<Dataset>(ConexaoCaixaRede()))
{
    setObjectName("formFarmacia");
    setWindowTitle("Autorizador Farmácia Popular - SUS");
    // The environment is read once for each window, and the buttons use this copy, so a changed
    // setting takes effect at the next opening.
    ambiente_ =
        ValorCaixa("select farmaciaambiente from empresa where descricao=" + ColocarAspas(EmpresaPadrao) +
                       " limit 0,1",
                   ConexaoCaixaRede())
            .trimmed();
    auto* l = new QVBoxLayout(this);
    DbgProdEnviar = new QTableView(this);
    DbgProdEnviar->setObjectName("DbgProdEnviar");
    l->addWidget(DbgProdEnviar);
    auto* barra = new QHBoxLayout;
    btEnviaSolicitacao = new QPushButton("Enviar solicitação ao SUS", this);
    btEnviaSolicitacao->setObjectName("btEnviaSolicitacao");
    btEstorno = new QPushButton("Estornar medicamentos / Cancelar", this);
    btEstorno->setObjectName("btEstorno");
    auto* sair = new QPushButton("Saída ( esc )", this);
    sair->setObjectName("BtSaida");
    barra->addWidget(btEnviaSolicitacao);
    barra->addWidget(btEstorno);
    barra->addWidget(sair);
    l->addLayout(barra);
    connect(btEnviaSolicitacao, &QPushButton::clicked, this, [this] { btEnviaSolicitacaoClick(); });
    connect(btEstorno, &QPushButton::clicked, this, [this] { btEstornoClick(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where Dataset is a complete type, as the unique_ptr needs in order to delete it.
TformFarmacia::~TformFarmacia() = default;

void TformFarmacia::abrir(const QString& sql)
{
    // The view lets go of its model before the dataset closes, so it cannot ask for rows while the
    // query is being replaced. The new model belongs to the view, which deletes it.
    DbgProdEnviar->setModel(nullptr);
    tFarma_->close();
    tFarma_->setSql(sql);
    tFarma_->open();
    auto* modelo = new DatasetModel(*tFarma_, DbgProdEnviar);
    DbgProdEnviar->setModel(modelo);
}

// The view's row is turned into a record by walking from the first one: row 3 takes three steps.
// This needs the grid to keep the dataset's order, and it moves the dataset's cursor. With nothing
// selected the first row is used; an empty list gives an empty code, on which the buttons do
// nothing.
QString TformFarmacia::codigoAtual() const
{
    const int linha = DbgProdEnviar->currentIndex().isValid() ? DbgProdEnviar->currentIndex().row() : 0;
    if (!tFarma_->active() || tFarma_->isEmpty())
        return {};
    tFarma_->first();
    for (int i = 0; i < linha && !tFarma_->eof(); ++i)
        tFarma_->next();
    return tFarma_->fieldByName("codigosolicitafarmacia").asString();
}

// The window closes when the request was sent; after a failure it stays open for another try.
void TformFarmacia::btEnviaSolicitacaoClick()
{
    const QString codigo = codigoAtual();
    if (!codigo.isEmpty() &&
        EnviarSolicitacaoFarmacia(ObterServicoSolicitacaoWS(ambiente_), EmpresaPadrao, codigo))
        accept();
}

// The result does not close the window, so another row can be chosen afterwards.
void TformFarmacia::btEstornoClick()
{
    const QString codigo = codigoAtual();
    if (!codigo.isEmpty())
        EstornarSolicitacaoFarmacia(ObterServicoSolicitacaoWS(ambiente_), EmpresaPadrao, codigo);
}

// False comes from a failed confirmation or a failed opening. An unknown operation returns true,
// and so does a window that was shown, however it was closed; after "ABRIR", true therefore does
// not mean that a request was sent.
bool TformFarmacia::ExecutarOperacao(const QString& operacao, const QString& numero)
{
    const QString op = operacao.toUpper();
    const QString empresa = ColocarAspas(EmpresaPadrao);
    if (op == "CONFIRMAR" || op == "VINCULADO") {
        const QString ambiente =
            ValorCaixa("select farmaciaambiente from empresa where descricao=" + empresa + " limit 0,1",
                       ConexaoCaixaRede());
        const ServicoSolicitacaoWS servico = ObterServicoSolicitacaoWS(ambiente);
        if (op == "CONFIRMAR")
            return ConfirmarAutorizacaoFarmacia(servico, EmpresaPadrao, numero);
        const QStringList linhas = ConfirmarRecebimentoFarmacia(servico, EmpresaPadrao, numero);
        // A receipt without lines prints nothing and still counts as success.
        if (!linhas.isEmpty()) {
            QList<QByteArray> cru;
            // The raw printing takes bytes, and Latin-1 gives one byte per character, accented
            // Portuguese letters included.
            for (const QString& linha : linhas)
                cru << linha.toLatin1();
            ImprimirLinhasCru(cru);
        }
        return true;
    }
    if (op != "ABRIR" && op != "CANCELAR")
        return true;
    TformFarmacia tela;
    if (op == "ABRIR") {
        // The request has to be opened before the list is read; on failure the window is never
        // shown.
        if (!AbrirSolicitacaoFarmacia(EmpresaPadrao, tela.ambiente_))
            return false;
        // Lists the requests not yet tied to a number and still in one of the two open states.
        tela.abrir("select * from farmaciapopular where empresa=" + empresa +
                   " and (numero='' or numero is null) and status in ('Aberto','Pré-Autorizado') order by "
                   "codigosolicitafarmacia");
        tela.btEstorno->hide();
    } else {
        // Shows one row per number, those with the highest request codes first, up to 50.
        tela.abrir("select * from farmaciapopular where empresa=" + empresa +
                   " group by numero,empresa order by codigosolicitafarmacia desc limit 0,50");
        tela.btEnviaSolicitacao->hide();
    }
    ExecModal(tela);
    return true;
}
