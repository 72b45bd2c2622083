/*
 * Shows the stock of one product cell by cell, with the sum of the cells beside the product
 * balance passed in by the caller. The constructor builds the widgets with placeholder texts;
 * MontaGrade checks that the grid has moved, fills the labels and the table, and runs the window
 * modally, so one call covers the whole visit. It also keeps the company and the code in members,
 * because the movements button builds its query from them while the window is open.
 */
#include "checkout/ui/estoque_grade_saldo.h"

#include "checkout/consultas_caixa.h"
#include "checkout/saldo_grade_caixa.h"

#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "tables/descricao_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QColor TEstoqueGradeSaldo::CorLinhaParGrade = QColor(0xDF, 0xEF, 0xFF);

TEstoqueGradeSaldo::TEstoqueGradeSaldo(QWidget* parent) : QDialog(parent)
{
    setObjectName("EstoqueGradeSaldo");
    setWindowTitle("Saldo de grade");
    auto* raiz = new QVBoxLayout(this);
    LbProduto = new QLabel("Empresa e código do produto", this);
    LbProduto1 = new QLabel("Descrição do Produto", this);
    LbProduto2 = new QLabel("Saldo produto", this);
    raiz->addWidget(LbProduto);
    raiz->addWidget(LbProduto1);
    DbgGradeNovo = new QTableWidget(this);
    DbgGradeNovo->setObjectName("DbgGradeNovo");
    DbgGradeNovo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGradeNovo->setColumnCount(3);
    DbgGradeNovo->setHorizontalHeaderLabels({"Descrição 1", "Descrição 2", "Saldo"});
    DbgGradeNovo->horizontalHeader()->setStretchLastSection(true);
    // The selected cell stands out yellow with black text.
    QPalette cores = DbgGradeNovo->palette();
    cores.setColor(QPalette::Highlight, Qt::yellow);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    DbgGradeNovo->setPalette(cores);
    raiz->addWidget(DbgGradeNovo, 1);
    raiz->addWidget(LbProduto2);
    auto* botoes = new QHBoxLayout;
    auto* relatorio = new QPushButton("Executar", this);
    relatorio->setObjectName("BtRelatorio");
    connect(relatorio, &QPushButton::clicked, this, &TEstoqueGradeSaldo::BtRelatorioClick);
    auto* saida = new QPushButton("Saída", this);
    saida->setObjectName("BtSaida");
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(relatorio);
    botoes->addWidget(saida);
    raiz->addLayout(botoes);
    resize(520, 420);
}

void TEstoqueGradeSaldo::MontaGrade(const QString& idEstoque, const QString& empresa, const QString& codigo,
                                    const QString& descricao, const QString& saldo)
{
    empresa_ = empresa;
    codigo_ = codigo;
    if (!GradeMovimentada(codigo, empresa)) {
        MostrarMensagem(ComUsuario(", não movimentação de grade para (" + PrimeiraMaiuscula(empresa) + " - " +
                                   codigo + ")(" + PrimeiraMaiuscula(descricao) + ") !!!"),
                        "Atenção", "OK");
        // Leaves before ExecModal, so the caller gets control back with the labels and the table
        // untouched.
        return;
    }
    LbProduto->setText(PrimeiraMaiuscula(empresa) + " - " + codigo);
    LbProduto1->setText(PrimeiraMaiuscula(descricao));
    // Without a second dimension its column says nothing.
    DbgGradeNovo->setColumnHidden(1, TabelaVazia("gradedesc2"));
    const auto celulas = SaldosDaGrade(idEstoque);
    // The rows must exist before setItem can place anything in them. With no cells the loop is
    // skipped and the window still opens, with a grid total of 0.
    DbgGradeNovo->setRowCount(int(celulas.size()));
    double total = 0;
    for (int i = 0; i < int(celulas.size()); ++i) {
        const SaldoCelulaGrade& c = celulas[size_t(i)];
        DbgGradeNovo->setItem(i, 0, new QTableWidgetItem(c.descricao1));
        DbgGradeNovo->setItem(i, 1, new QTableWidgetItem(c.descricao2));
        DbgGradeNovo->setItem(i, 2, new QTableWidgetItem(QString::number(c.saldo, 'g', 10)));
        // Every second row light blue; the balance, which is only read, on silver.
        if ((i + 1) % 2 == 0) {
            // `i` counts from 0, so `i` = 1, the second row shown, gives 2 % 2 == 0 and is tinted,
            // while `i` = 0 is not.
            DbgGradeNovo->item(i, 0)->setBackground(CorLinhaParGrade);
            DbgGradeNovo->item(i, 1)->setBackground(CorLinhaParGrade);
        }
        DbgGradeNovo->item(i, 2)->setBackground(QColor(192, 192, 192));
        total += c.saldo;
    }
    // The two figures come from different places: `saldo` is the caller's text, shown as it came,
    // and the other is the sum made above. Cells of 2, 3.5 and 0 show "Saldo grade = 5.5"; the two
    // may differ, and nothing here reconciles them.
    LbProduto2->setText("Saldo Produto = " + saldo + "     Saldo grade = " + QString::number(total, 'g', 10));
    DbgGradeNovo->setFocus();
    ExecModal(*this);
}

// The grid's movements of the product in the company, in the lookup-table screen.
void TEstoqueGradeSaldo::BtRelatorioClick()
{
    const DescricaoTabela* movimentos = DescricaoDoEditor("EditarGradeMovimento");
    if (!movimentos)
        return;
    // The description found is read-only here, so a copy takes the narrowed query and the
    // registered one keeps its own.
    DescricaoTabela d = *movimentos;
    d.sql = "select * from grademovimento where empresa=" + ColocarAspas(empresa_) +
            " and codigo=" + ColocarAspas(codigo_) + " order by recno";
    // The screen frees itself when it closes.
    auto* tabelas = new TTabelasAdmin;
    tabelas->Editar(d, "M");
}
