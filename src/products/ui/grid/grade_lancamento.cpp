/*
 * Splits a document item's quantity over the grid cells of its product, through a modal dialog.
 * The rules and work rows belong to `distribuicao_`; `movimento_` is a dataset reading the same
 * work table, so after a change there `atualizar` reads the rows again before the grid shows them.
 * Choosing a cell creates or changes a row, saving its quantity leads to `depoisDeGravar`, and
 * that either asks for the next cell or concludes once nothing is left. `resultado` is asked for
 * after the dialog has closed and ends the distribution.
 */
#include "products/ui/grid/grade_lancamento.h"

#include "products/grid/grade_produto.h"
#include "products/ui/grid/grade_saldo_form.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The distribution is created first, because the title, the query's table name and the product's
// cells are taken from it. The dataset is opened before the model that wraps it, and the model
// must exist before the first `atualizar`, which reloads it.
TGradeLancamento::TGradeLancamento(const PedidoGrade& pedido, QWidget* parent)
    : QDialog(parent), distribuicao_(std::make_unique<DistribuicaoGrade>(pedido))
{
    setWindowTitle(distribuicao_->legenda());
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel("Distribuir", this));
    EdtQtdeSolicitadaMovimento = new QLineEdit(this);
    EdtQtdeSolicitadaMovimento->setReadOnly(true);
    topo->addWidget(EdtQtdeSolicitadaMovimento);
    layout->addLayout(topo);

    DbgGradeMovimento = new ctrlTDBGrid(this);
    // Even rows light blue, the cells' descriptions (never typed) silver, the focused cell yellow.
    DbgGradeMovimento->setItemDelegate(new CoresEditoresGrade(DbgGradeMovimento, QColor(223, 239, 255)));
    // The filter sees Enter before the grid does, so the grid's own handling of that key never
    // runs.
    DbgGradeMovimento->installEventFilter(this);
    layout->addWidget(DbgGradeMovimento);

    PnEscolhaItemGrade = new QWidget(this);
    auto* selecao = new QVBoxLayout(PnEscolhaItemGrade);
    selecao->addWidget(new QLabel(" Itens da grade", PnEscolhaItemGrade));
    DbgGradeSelecao = new QTableWidget(0, 4, PnEscolhaItemGrade);
    DbgGradeSelecao->setHorizontalHeaderLabels({"recno", TituloGrade(1), TituloGrade(2), "Saldo"});
    // The hidden column carries the cell's recno, which `DbgGradeSelecaoDblClick` reads back as
    // the identity of the chosen row.
    DbgGradeSelecao->hideColumn(0);
    DbgGradeSelecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGradeSelecao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgGradeSelecao->setToolTip("Enter ou duplo click transfere");
    selecao->addWidget(DbgGradeSelecao);
    auto* botoesSelecao = new QHBoxLayout;
    BtSigaSelecao = new QPushButton("Enter", PnEscolhaItemGrade);
    BtSigaSelecao->setToolTip("Transferir");
    BtSairSelecao = new QPushButton("Esc", PnEscolhaItemGrade);
    for (QPushButton* b : {BtSigaSelecao, BtSairSelecao}) {
        // Without auto-default, neither button can become the one the dialog presses on Enter;
        // that key is left to `keyPressEvent`, which transfers the selected cell.
        b->setAutoDefault(false);
        botoesSelecao->addWidget(b);
    }
    selecao->addLayout(botoesSelecao);
    connect(BtSigaSelecao, &QPushButton::clicked, this, [this] { DbgGradeSelecaoDblClick(); });
    connect(BtSairSelecao, &QPushButton::clicked, this, [this] { BtSairSelecaoClick(); });
    PnEscolhaItemGrade->hide();
    layout->addWidget(PnEscolhaItemGrade);
    connect(DbgGradeSelecao, &QTableWidget::cellDoubleClicked, this, [this] { DbgGradeSelecaoDblClick(); });

    auto* botoes = new QHBoxLayout;
    BtIncluirItenGrade = new QPushButton("&Incluir", this);
    BtExcluirIten = new QPushButton("&Excluir", this);
    botoes->addWidget(BtIncluirItenGrade);
    botoes->addWidget(BtExcluirIten);
    botoes->addWidget(new QLabel("Qtde", this));
    EdQtde = new QLineEdit(this);
    botoes->addWidget(EdQtde);
    BtSalvar = new QPushButton("&Gravar", this);
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setToolTip("Executar distribuição");
    BtSaldo = new QPushButton("Saldo", this);
    BtSaldo->setToolTip("Saldo dos itens da grade");
    BtSair = new QPushButton("Esc", this);
    botoes->addWidget(BtSalvar);
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaldo);
    botoes->addWidget(BtSair);
    layout->addLayout(botoes);
    connect(BtIncluirItenGrade, &QPushButton::clicked, this, [this] { MontaSelecao(); });
    connect(BtExcluirIten, &QPushButton::clicked, this, [this] { BtExcluirItenClick(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtSiga, &QPushButton::clicked, this, [this] { EfetivaTransferencia(); });
    connect(BtSaldo, &QPushButton::clicked, this, [this] { BtSaldoClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });

    // The left joins keep a work row visible even when its cell or a description is not found; an
    // inner join would drop it. Ordering by recno gives `last()` a defined meaning when a new row
    // is looked for after a choice.
    AbrirSql(
        movimento_, nullptr,
        "select t.recno,d1.gradedesc1 as gradedescricao,d2.gradedesc2 as gradetipo,t.qtde from " +
            distribuicao_->tabela() +
            " t left join grade g on g.recno=t.id_grade left join gradedesc1 d1 on d1.recno=g.id_gradedesc1 "
            "left join gradedesc2 d2 on d2.recno=g.id_gradedesc2 order by t.recno");
    // A typed quantity goes through the distribution's rule, which writes the work row (the
    // grid's own post keeps it in the list only); a refused one stays in its box.
    movimento_.cachedUpdates = true;
    // The handler writes to the distribution first and to the field afterwards. A refusal ends at
    // `Abort`, so the field, the flag and the box with the remaining quantity keep their earlier
    // state.
    if (Field* qtde = movimento_.findField("qtde"))
        qtde->onSetText = [this](Field& campo, const QString& texto) {
            const double valor = TextoParaValor(texto);
            if (!distribuicao_->alterarQtde(linhaAtual(), valor))
                Abort();
            campo.setAsFloat(valor);
            qtdeDigitada_ = true;
            EdtQtdeSolicitadaMovimento->setText(TextoGeral(distribuicao_->restante()));
        };
    modelo_ = new ModeloGradeEditavel(movimento_, this);
    // The quantity is the one column left editable. The column positions set here (0 and 1 for
    // descriptions, 2 for the quantity) are used as plain numbers in `EnterGrade` and after a cell
    // is chosen.
    modelo_->somenteLeitura = {"recno", "gradedescricao", "gradetipo"};
    modelo_->setColumns({"gradedescricao", "gradetipo", "qtde"}, {"Descrição 1 [F3]", "Descrição 2", "Qtde"});
    DbgGradeMovimento->setModel(modelo_);
    // Keeps the dataset on the row selected in the grid; `linhaAtual` depends on this to name the
    // row that a save, deletion or F3 acts on.
    modelo_->followSelection(DbgGradeMovimento->selectionModel());
    DbgGradeMovimento->horizontalHeader()->setStretchLastSection(true);
    // A product whose first cell has no second description shows none in either grid.
    const QString segunda =
        PrimeiroCampoSql("select id_gradedesc2 from grade where id_estoque=" +
                             ColocarAspas(distribuicao_->recnoProduto()) + " order by recno limit 1",
                         nullptr)
            .trimmed();
    const bool semSegunda = segunda.isEmpty() || segunda == "0";
    // The same description sits at 1 here and at 2 in the selection list, which has the hidden
    // recno in front.
    DbgGradeMovimento->setColumnHidden(1, semSegunda);
    DbgGradeSelecao->setColumnHidden(2, semSegunda);
    resize(560, 420);
    atualizar();
    if (!distribuicao_->edicao())
        MontaSelecao();
}

TGradeLancamento::~TGradeLancamento() = default;

// Brings dataset, grid, remaining quantity and the "Siga" button into line with the distribution.
// The refresh has to come before the reload, or the model would show the old rows. "Siga" is
// enabled solely when the remainder is exactly zero.
void TGradeLancamento::atualizar()
{
    movimento_.refresh();
    modelo_->reload();
    EdtQtdeSolicitadaMovimento->setText(TextoGeral(distribuicao_->restante()));
    BtSiga->setEnabled(distribuicao_->restante() == 0);
}

// Returns the recno of the current work row, or an empty string when there is none. Saving and
// deleting stop on the empty string, while `MontaSelecao` takes it as a request for a new row.
QString TGradeLancamento::linhaAtual()
{
    return movimento_.active() && !movimento_.isEmpty() ? movimento_.fieldByName("recno").asString()
                                                        : QString();
}

void TGradeLancamento::MontaSelecao(const QString& linha)
{
    // Stored before the loop, where a local `linha`, the table row index, hides the parameter.
    linhaTroca_ = linha;
    DbgGradeSelecao->setRowCount(0);
    for (const SaldoCelulaGrade& c : CelulasComSaldo(distribuicao_->recnoProduto())) {
        const int linha = DbgGradeSelecao->rowCount();
        DbgGradeSelecao->insertRow(linha);
        DbgGradeSelecao->setItem(linha, 0, new QTableWidgetItem(c.recno));
        DbgGradeSelecao->setItem(linha, 1, new QTableWidgetItem(c.descricao1));
        DbgGradeSelecao->setItem(linha, 2, new QTableWidgetItem(c.descricao2));
        DbgGradeSelecao->setItem(linha, 3, new QTableWidgetItem(TextoGeral(c.saldo)));
    }
    // Preselecting the first cell lets Enter transfer it straight away; with an empty list there
    // is no current row and the transfer returns without doing anything.
    if (DbgGradeSelecao->rowCount() > 0)
        DbgGradeSelecao->selectRow(0);
    PnEscolhaItemGrade->show();
    DbgGradeSelecao->setFocus();
}

void TGradeLancamento::DbgGradeSelecaoDblClick()
{
    const int linha = DbgGradeSelecao->currentRow();
    if (linha < 0)
        return;
    // A copy is needed because the member is cleared below, before the replaced row is searched
    // for.
    const QString troca = linhaTroca_;
    const QString celula = DbgGradeSelecao->item(linha, 0)->text();
    if (!distribuicao_->escolherCelula(celula, troca)) {
        // A cell already taken leaves the list open for another; with nothing to give, the list
        // closes.
        if (!distribuicao_->celulaLancada(celula)) {
            BtSairSelecaoClick();
        }
        return;
    }
    linhaTroca_.clear();
    PnEscolhaItemGrade->hide();
    atualizar();
    if (troca.isEmpty() || !movimento_.locate({"recno"}, {troca}))
        movimento_.last();
    // `atualizar` has reread the rows, so the position was sought anew: the replaced row by its
    // recno, otherwise the last one. Record numbers start at one and model rows at zero, so record
    // 3 is model row 2 in the call below.
    EdQtde->setText(TextoGeral(movimento_.fieldByName("qtde").asFloat()));
    // The grid goes to the new row's quantity, where the user confirms or lowers it.
    DbgGradeMovimento->setCurrentIndex(modelo_->index(movimento_.recNo() - 1, 2));
    DbgGradeMovimento->setFocus();
}

void TGradeLancamento::BtSairSelecaoClick()
{
    linhaTroca_.clear();
    PnEscolhaItemGrade->hide();
    atualizar();
    DbgGradeMovimento->setFocus();
}

void TGradeLancamento::BtSaldoClick()
{
    TGradeSaldoForm::ExibirSaldoGrade(distribuicao_->recnoProduto(), this);
}

// Saves the quantity from the box below the grid, not from the grid's column. A missing row or a
// refused quantity leaves everything as it is, including the typed text.
void TGradeLancamento::BtSalvarClick()
{
    const QString linha = linhaAtual();
    if (linha.isEmpty() || !distribuicao_->alterarQtde(linha, TextoParaValor(EdQtde->text())))
        return;
    depoisDeGravar();
}

// Common end of a save and a deletion. With 10 to distribute, saving 6 leaves 4 and opens the cell
// list; saving 4 more leaves 0 and concludes. A deletion that leaves a remainder takes neither
// branch, and the dialog waits for the user.
void TGradeLancamento::depoisDeGravar(bool gravou)
{
    qtdeDigitada_ = false;
    atualizar();
    // Nothing left: the distribution is concluded at once, after a save as after a deletion (an
    // item lowered below its cells reaches its quantity by losing one). Something left: a save
    // asks for the next cell.
    if (distribuicao_->restante() == 0)
        EfetivaTransferencia();
    else if (gravou)
        MontaSelecao();
}

void TGradeLancamento::EnterGrade()
{
    const QModelIndex atual = DbgGradeMovimento->currentIndex();
    // The typed quantity has already reached the work row through the field's handler, so Enter
    // just continues from there. The flag keeps a plain Enter on an untouched quantity from
    // counting as a save.
    if (atual.isValid() && atual.column() == 2 && qtdeDigitada_) {
        depoisDeGravar();
        return;
    }
    if (atual.isValid())
        DbgGradeMovimento->setCurrentIndex(modelo_->index(atual.row(), 0));
}

bool TGradeLancamento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgGradeMovimento && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EnterGrade();
            // Returning true consumes the key; otherwise it could go on to `keyPressEvent` and
            // transfer a cell from an open list.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TGradeLancamento::BtExcluirItenClick()
{
    const QString linha = linhaAtual();
    if (linha.isEmpty())
        return;
    distribuicao_->excluir(linha);
    depoisDeGravar(false);
}

void TGradeLancamento::EfetivaTransferencia()
{
    // When the distribution refuses to conclude, the dialog stays open with its rows.
    if (distribuicao_->concluir())
        accept();
}

void TGradeLancamento::BtSairClick()
{
    // Set before the dialog closes, since `resultado` later passes it to `encerrar`.
    saiuComEsc_ = true;
    reject();
}

QString TGradeLancamento::resultado()
{
    // A non-empty answer is kept, so asking again does not end the distribution a second time.
    if (resposta_.isEmpty())
        resposta_ = distribuicao_->encerrar(saiuComEsc_);
    return resposta_;
}

void TGradeLancamento::keyPressEvent(QKeyEvent* evento)
{
    // Esc works in two stages: it first closes an open cell list, and leaves the dialog on the
    // next press. Letting `QDialog` handle it would reject at once, without setting `saiuComEsc_`.
    if (evento->key() == Qt::Key_Escape) {
        if (PnEscolhaItemGrade->isVisible()) {
            BtSairSelecaoClick();
        } else {
            BtSairClick();
        }
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        PnEscolhaItemGrade->isVisible()) {
        DbgGradeSelecaoDblClick();
        return;
    }
    // F3 asks a cell for the row the grid stands on (a new row when there is none).
    if (evento->key() == Qt::Key_F3) {
        MontaSelecao(linhaAtual());
        return;
    }
    QDialog::keyPressEvent(evento);
}

QString TGradeLancamento::AbrirCamposGrade(const QString& IdItem, const QString& Codigo,
                                           const QString& Empresa, const QString& Numero, const QString& Qtde,
                                           const QString& Tipo, const QString& Origem, QWidget* parent)
{
    // The braces fill the request by position, so the order of these values matters. The dialog
    // lives on the stack and is still alive when its result is read after the modal call.
    TGradeLancamento janela({IdItem, Codigo, Empresa, Numero, Qtde, Tipo, Origem}, parent);
    ExecModal(janela);
    return janela.resultado();
}
