/*
 * Shows the cell balances of one product in a read-only modal window. `ExibirSaldoGrade` creates
 * the window, has `Carregar` fill and place it, and then runs it. The balances come from
 * `CelulasComSaldo`, the same source as the selection list of the distribution dialog.
 */
#include "products/ui/grid/grade_saldo_form.h"

#include "products/grid/grade_produto.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

TGradeSaldoForm::TGradeSaldoForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Saldo Grade");
    auto* raiz = new QVBoxLayout(this);
    PnGeral = new QWidget(this);
    raiz->addWidget(PnGeral);
    auto* layout = new QVBoxLayout(PnGeral);
    DbgGradeNovo = new QTableWidget(0, 3, PnGeral);
    DbgGradeNovo->setObjectName("DbgGradeNovo");
    DbgGradeNovo->setHorizontalHeaderLabels({TituloGrade(1), TituloGrade(2), "Saldo"});
    DbgGradeNovo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGradeNovo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGradeNovo->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DbgGradeNovo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtSair = new QPushButton("Esc", PnGeral);
    BtSair->setAutoDefault(false);
    botoes->addWidget(BtSair);
    layout->addLayout(botoes);
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    AjustarTela(this);
    // Without any second description the column would stand empty.
    DbgGradeNovo->setColumnHidden(1, TabelaVazia("gradedesc2"));
}

void TGradeSaldoForm::Carregar(const QString& recnoProduto)
{
    // Emptying the table first lets the window be loaded again without doubling its rows.
    DbgGradeNovo->setRowCount(0);
    for (const SaldoCelulaGrade& c : CelulasComSaldo(recnoProduto)) {
        const int linha = DbgGradeNovo->rowCount();
        DbgGradeNovo->insertRow(linha);
        DbgGradeNovo->setItem(linha, 0, new QTableWidgetItem(c.descricao1));
        DbgGradeNovo->setItem(linha, 1, new QTableWidgetItem(c.descricao2));
        auto* saldo = new QTableWidgetItem(TextoGeral(c.saldo));
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DbgGradeNovo->setItem(linha, 2, saldo);
    }
    adjustSize();
    // The size follows the panel's hint plus a margin: a hint of 300 by 200 gives 310 by 230. It
    // has to be set before the move below, which uses the window's own centre.
    resize(PnGeral->sizeHint().width() + 10, PnGeral->sizeHint().height() + 30);
    // In the middle of the screen, not over the window that asked for it.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void TGradeSaldoForm::ExibirSaldoGrade(const QString& recnoProduto, QWidget* parent)
{
    // Allocated on the heap because `WA_DeleteOnClose` makes Qt delete the window, which must not
    // happen to a stack object. For the same reason the pointer is not used after the modal call.
    // Loading comes before showing, so the window appears already filled, sized and centred.
    auto* janela = new TGradeSaldoForm(parent);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->Carregar(recnoProduto);
    ExecModal(*janela);
}
