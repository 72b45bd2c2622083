/*
 * Lists the batches of one product in one company, earliest expiry first, and lets the user settle
 * on one or back out. The constructor opens the dataset and ties it to the table's selection;
 * EfetivaTransferencia then reads the dataset's current row, and reject handles the way out. The
 * outcome travels in `escolhido`, which both exits set before the dialog closes, so a caller can
 * read it once the dialog has ended.
 */
#include "checkout/validade_tela.h"

#include "checkout/rules/consultas_caixa.h"

#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TGeralValidade::TGeralValidade(const QString& codigo, const QString& empresa, double qtde)
    : lotes_(ConexaoCaixaRede(), "Validade"), qtde_(qtde)
{
    setObjectName("GeralValidade");
    setWindowTitle("Controle de validade");
    lotes_.setSql("select * from validade where Empresa=" + ColocarAspas(empresa) +
                  " and Codigo=" + ColocarAspas(codigo) + " order by validade");
    lotes_.open();
    auto* raiz = new QVBoxLayout(this);
    DbgValidade = new QTableView(this);
    DbgValidade->setObjectName("DbgValidade");
    auto* modelo = new DatasetModel(lotes_, this);
    modelo->setColumns({"empresa", "codigo", "lote", "numeroserie", "fabricacao", "validade", "saldo"},
                       {"Empresa", "Código", "Lote", "Número Série", "fabricacao", "Validade", "Saldo"});
    DbgValidade->setModel(modelo);
    DbgValidade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Has to come after setModel, which is what gives the view the selection model for this data.
    modelo->followSelection(DbgValidade->selectionModel());
    raiz->addWidget(DbgValidade);
    auto* botoes = new QHBoxLayout;
    auto* incluir = new QPushButton("Incluir", this);
    incluir->setObjectName("ValidadeIncluir");
    auto* sair = new QPushButton("Saída", this);
    sair->setObjectName("ValidadeSair");
    botoes->addWidget(incluir);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(incluir, &QPushButton::clicked, this, [this] { EfetivaTransferencia(); });
    connect(sair, &QPushButton::clicked, this, [this] { reject(); });
}

void TGeralValidade::EfetivaTransferencia()
{
    if (lotes_.isEmpty())
        return;
    const double saldo = lotes_.fieldByName("saldo").asFloat();
    if (saldo == 0) {
        MostrarMensagem(ComUsuario(", não existe quantidade alguma para ser transferida !!!"), "Atenção  !!!",
                        "OK", {.cor = Vermelho});
        return;
    }
    // A balance equal to the quantity is enough: for 5 units, a balance of 5 passes and one of 3
    // is refused, with the dialog left open for another choice.
    if (qtde_ > saldo) {
        MostrarMensagem(ComUsuario(", quantidade superior ao solicitado !!!"), "Atenção  !!!", "OK",
                        {.cor = Vermelho});
        return;
    }
    escolhido = lotes_.fieldByName("lote").asString();
    accept();
}

// QDialog sends the window's close button here too, so closing the window also counts as giving
// up.
void TGeralValidade::reject()
{
    MostrarMensagem(ComUsuario(", a transação não foi concluída a operação anterior será abortada !!!"),
                    "Atenção  !!!", "OK");
    escolhido = QStringLiteral("0");
    QDialog::reject();
}
