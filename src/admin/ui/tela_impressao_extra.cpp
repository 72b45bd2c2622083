/*
 * Edits the extra prints in a grid whose row numbers index two parallel lists: `linhas_` holds the
 * data and `alteradas_` tells which rows still have to be written. User edits flow from a cell
 * through `cellChanged` into `linhas_`, and from there to the database when the grid leaves the
 * row or a button asks for it. Code that fills the grid or the description raises `carregando_`
 * first, because Qt emits the same signals for program changes as for typed ones. Rows are added
 * to or removed from both lists and the grid together, or the numbers stop matching.
 */
#include "admin/ui/tela_impressao_extra.h"

#include "core/db/qv_db.h"
#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The row's member shown in each column of the grid, in the columns' order.
constexpr QString LinhaImpressaoExtra::*CamposGradeImpressaoExtra[] = {
    &LinhaImpressaoExtra::modulo,     &LinhaImpressaoExtra::titulo, &LinhaImpressaoExtra::nome,
    &LinhaImpressaoExtra::sintaxeSql, &LinhaImpressaoExtra::versao, &LinhaImpressaoExtra::versaoCompleta,
    &LinhaImpressaoExtra::resumido,   &LinhaImpressaoExtra::ativo,
};

// Columns outside the table are pulled to its nearest end: -1 reads `modulo` and 8 reads `ativo`.
// The upper bound 7 goes with the eight entries of `CamposGradeImpressaoExtra`, so a new column
// changes both, and the array must keep the order of `ColunasImpressaoExtra()`.
QString ValorImpressaoExtra(const LinhaImpressaoExtra& l, int coluna)
{
    return l.*CamposGradeImpressaoExtra[std::clamp(coluna, 0, 7)];
}

// The module column's editor: the pick list of the modules (a typed text is checked after).
class ModuloImpressaoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* lista = new QComboBox(pai);
        // An editable box can show a stored text that is not in the list; with a fixed list,
        // `setCurrentText` would ignore such a value.
        lista->setEditable(true);
        lista->addItems(ModulosImpressaoExtra());
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentText(indice.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        // Writing through the model makes the grid emit `cellChanged`, and that is where the typed
        // module is checked.
        modelo->setData(indice, static_cast<QComboBox*>(editor)->currentText());
    }
};

// The writable counterpart of `ValorImpressaoExtra`, used to copy a cell back into its row. The
// pointer leads into `l`, so it is good only while that row stays where it is in memory.
QString* CampoImpressaoExtra(LinhaImpressaoExtra& l, int coluna)
{
    return &(l.*CamposGradeImpressaoExtra[std::clamp(coluna, 0, 7)]);
}
} // namespace

TImpressaoExtra::TImpressaoExtra(QWidget* parent) : QWidget(parent)
{
    setObjectName("PnImpressaoExtra");
    auto* layout = new QVBoxLayout(this);
    const auto& colunas = ColunasImpressaoExtra();
    Grade = new QTableWidget(0, int(colunas.size()), this);
    Grade->setObjectName("DbgImpressaoExtra");
    QStringList titulos;
    for (int i = 0; i < int(colunas.size()); ++i) {
        titulos << QString::fromUtf8(colunas[size_t(i)].titulo);
        // The declared width is scaled by 6 pixels, with a floor of 40: a `largura` of 5 gives 30
        // and becomes 40, while 10 gives 60.
        Grade->setColumnWidth(i, std::max(40, colunas[size_t(i)].largura * 6));
    }
    Grade->setHorizontalHeaderLabels(titulos);
    // The view does not take ownership of a delegate, so the grid is also made its parent and
    // deletes it.
    Grade->setItemDelegateForColumn(0, new ModuloImpressaoDelegate(Grade));
    Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grade->installEventFilter(this);
    layout->addWidget(Grade, 1);
    Descricao = new QPlainTextEdit(this);
    Descricao->setObjectName("MemoImpressaoExtra");
    Descricao->setMaximumHeight(90);
    layout->addWidget(Descricao);
    auto* botoes = new QHBoxLayout;
    BtImpExtraIncluir = new QPushButton("&Incluir", this);
    BtImpExtraSalvar = new QPushButton("&Salvar", this);
    BtImpExtraExcluir = new QPushButton("Excluir", this);
    BtImpExtraDesign = new QPushButton("Alterar design", this);
    for (QPushButton* b : {BtImpExtraIncluir, BtImpExtraSalvar, BtImpExtraExcluir, BtImpExtraDesign})
        botoes->addWidget(b);
    BtImpExtraIncluir->setObjectName("BtImpExtraIncluir");
    BtImpExtraSalvar->setObjectName("BtImpExtraSalvar");
    BtImpExtraExcluir->setObjectName("BtImpExtraExcluir");
    BtImpExtraDesign->setObjectName("BtImpExtraDesign");
    layout->addLayout(botoes);
    connect(BtImpExtraIncluir, &QPushButton::clicked, this, &TImpressaoExtra::BtImpExtraIncluirClick);
    connect(BtImpExtraSalvar, &QPushButton::clicked, this, [this] { BtImpExtraSalvarClick(); });
    connect(BtImpExtraExcluir, &QPushButton::clicked, this, &TImpressaoExtra::BtImpExtraExcluirClick);
    connect(BtImpExtraDesign, &QPushButton::clicked, this, &TImpressaoExtra::BtImpExtraDesignClick);
    // Moving between columns of one row writes nothing; only a change of row does.
    // `saindoDaLinha_` covers the nested call: a refused write moves the current cell back, which
    // fires this signal again with the newly entered row as `anterior`, and that row must not be
    // written in its turn.
    connect(Grade, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (anterior >= 0 && anterior != linha && !carregando_ && !saindoDaLinha_) {
            LerLinha(anterior);
            if (anterior < int(alteradas_.size()) && alteradas_[size_t(anterior)]) {
                // Leaving a changed row writes it; a refusal brings the grid back to it.
                saindoDaLinha_ = true;
                const bool gravou = GravarLinha(anterior);
                saindoDaLinha_ = false;
                if (!gravou) {
                    // The current row is asked of the grid again, since `GravarLinha` may have
                    // moved it away from `linha`.
                    MostrarLinha(Grade->currentRow());
                    return;
                }
            }
        }
        MostrarLinha(Grade->currentRow());
    });
    connect(Grade, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (carregando_)
            return;
        // The module is checked before `LerLinha` copies the cells, because a rejected text is
        // replaced with the value still held in `linhas_`. In the other order the rejected text
        // would already have overwritten it.
        if (coluna == 0)
            ConferirModulo(linha);
        LerLinha(linha);
        if (linha < int(alteradas_.size()))
            alteradas_[size_t(linha)] = true;
    });
    connect(Descricao, &QPlainTextEdit::textChanged, this, [this] {
        const int linha = Grade->currentRow();
        // `MostrarLinha` also sets this text; without the `carregando_` test, merely showing a row
        // would mark it as changed.
        if (!carregando_ && linha >= 0 && linha < int(linhas_.size())) {
            linhas_[size_t(linha)].descricao = Descricao->toPlainText();
            alteradas_[size_t(linha)] = true;
        }
    });
    Carregar();
}

// Replaces whatever the page holds with the rows read from the database, dropping unwritten edits.
// When the read fails the message is shown and the page stays usable with an empty grid.
void TImpressaoExtra::Carregar()
{
    try {
        linhas_ = LerImpressoesExtra(QvDbGlobal().Rede);
    } catch (const SqlError& e) {
        linhas_.clear();
        MostrarMensagem(NomeUsuario + ", " + e.message(), "Atenção", "ERRO");
    }
    // One flag per row, all cleared: the two lists must have the same length from here on.
    alteradas_.assign(linhas_.size(), false);
    carregando_ = true;
    Grade->setRowCount(int(linhas_.size()));
    for (int r = 0; r < int(linhas_.size()); ++r)
        for (int c = 0; c < Grade->columnCount(); ++c)
            Grade->setItem(r, c, new QTableWidgetItem(ValorImpressaoExtra(linhas_[size_t(r)], c)));
    if (!linhas_.empty())
        Grade->setCurrentCell(0, 0);
    carregando_ = false;
    MostrarLinha(Grade->currentRow());
}

// Shows the description of the row, or an empty box when the number is outside the list, such as
// -1 for a grid without a current cell. It lowers `carregando_` on the way out, even if the caller
// had raised it.
void TImpressaoExtra::MostrarLinha(int linha)
{
    carregando_ = true;
    Descricao->setPlainText(linha >= 0 && linha < int(linhas_.size()) ? linhas_[size_t(linha)].descricao
                                                                      : QString());
    carregando_ = false;
}

// Copies the cells' text into the row's members. The description is not a cell and reaches the row
// through its own `textChanged` handler. A cell without an item leaves its member as it was.
void TImpressaoExtra::LerLinha(int linha)
{
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    for (int c = 0; c < Grade->columnCount(); ++c)
        if (QTableWidgetItem* item = Grade->item(linha, c))
            *CampoImpressaoExtra(linhas_[size_t(linha)], c) = item->text();
}

void TImpressaoExtra::ConferirModulo(int linha)
{
    QTableWidgetItem* item = Grade->item(linha, 0);
    if (!item || linha >= int(linhas_.size()))
        return;
    const QString texto = item->text();
    // An empty module passes here; only a text that is filled in and not accepted is turned back.
    if (texto.isEmpty() || ModuloImpressaoAceito(texto))
        return;
    MostrarMensagem(NomeUsuario + " [" + texto +
                        "] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as "
                        "opções disponíveis !!!",
                    "Atenção", "ERRO");
    // Putting the old text back would emit `cellChanged` and run this check again. Only the grid's
    // own signals are held, so its model still has the view repaint the cell.
    const QSignalBlocker bloqueio(Grade);
    item->setText(linhas_[size_t(linha)].modulo);
}

void TImpressaoExtra::BtImpExtraIncluirClick()
{
    // The row being edited is written first; a refused one stays in the grid to be mended.
    const int atual = Grade->currentRow();
    LerLinha(atual);
    if (atual >= 0 && atual < int(alteradas_.size()) && alteradas_[size_t(atual)] && !GravarLinha(atual))
        return;
    // The new row starts unmarked, so leaving it untouched writes nothing. The lists grow before
    // the grid does, so a handler that runs during the insertion finds an entry for the new
    // number.
    linhas_.push_back({});
    alteradas_.push_back(false);
    const int linha = int(linhas_.size()) - 1;
    carregando_ = true;
    Grade->insertRow(linha);
    for (int c = 0; c < Grade->columnCount(); ++c)
        Grade->setItem(linha, c, new QTableWidgetItem(ValorImpressaoExtra(linhas_.back(), c)));
    Grade->setCurrentCell(linha, 0);
    carregando_ = false;
    MostrarLinha(linha);
    Grade->setFocus();
}

// Writes the row whether or not it is marked as changed. Without a current row it answers true, as
// there is nothing to refuse.
bool TImpressaoExtra::BtImpExtraSalvarClick()
{
    return GravarLinha(Grade->currentRow());
}

// Reads the cells, has the row checked and written, and clears its mark only on success. After a
// database error or a refusal the mark stays, so the row is tried again the next time the grid
// leaves it.
bool TImpressaoExtra::GravarLinha(int linha)
{
    if (linha < 0 || linha >= int(linhas_.size()))
        return true;
    LerLinha(linha);
    LinhaImpressaoExtra& l = linhas_[size_t(linha)];
    RecusaImpressaoExtra recusa;
    try {
        recusa = GravarImpressaoExtra(QvDbGlobal().Rede, l);
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", " + e.message(), "Atenção", "ERRO");
        return false;
    }
    if (!recusa.mensagem.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa.mensagem, "Atenção", "ERRO");
        const auto& colunas = ColunasImpressaoExtra();
        // The refusal names a database column; its position in the same list the grid was built
        // from is the grid column to focus. A name that matches none leaves the current cell
        // alone.
        for (int c = 0; c < int(colunas.size()); ++c)
            if (recusa.coluna == QString::fromUtf8(colunas[size_t(c)].coluna))
                Grade->setCurrentCell(linha, c);
        Grade->setFocus();
        return false;
    }
    // The cells are filled again from the row as it stands after the write. `carregando_` keeps
    // these `setText` calls from marking the row as changed again.
    carregando_ = true;
    for (int c = 0; c < Grade->columnCount(); ++c)
        Grade->item(linha, c)->setText(ValorImpressaoExtra(l, c));
    carregando_ = false;
    alteradas_[size_t(linha)] = false;
    return true;
}

void TImpressaoExtra::BtImpExtraExcluirClick()
{
    const int linha = Grade->currentRow();
    if (linhas_.empty() || linha < 0) {
        MostrarMensagem(NomeUsuario + ", Não existe nada para excluir, arquivo vazio !!!", "Atenção", "ERRO");
        Grade->setFocus();
        return;
    }
    LerLinha(linha);
    // A copy, taken after the cells were read, so the question names the title as the grid shows
    // it.
    const LinhaImpressaoExtra l = linhas_[size_t(linha)];
    if (MostrarMensagem(NomeUsuario + ", Deseja excluir impressão [" + l.titulo + "] ?", "Responda-me",
                        "?") != "SIM") {
        Grade->setFocus();
        return;
    }
    try {
        // A row whose `recno` is not positive has nothing to delete in the database and only
        // leaves the grid. A failed delete returns before the lists are touched, so the row stays
        // on the page.
        if (l.recno > 0)
            ExcluirImpressaoExtra(QvDbGlobal().Rede, l.recno);
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", " + e.message(), "Atenção", "ERRO");
        return;
    }
    linhas_.erase(linhas_.begin() + linha);
    alteradas_.erase(alteradas_.begin() + linha);
    carregando_ = true;
    Grade->removeRow(linha);
    carregando_ = false;
    // While the grid removes the row it can change its current cell using the old numbers,
    // although `linhas_` is already shorter. Showing the row again afterwards uses the settled
    // number.
    MostrarLinha(Grade->currentRow());
    Grade->setFocus();
}

// Opens the layout designer for the current print. The row is written first, and a refused write,
// a refused statement or a missing right stops here before anything is opened.
void TImpressaoExtra::BtImpExtraDesignClick()
{
    if (!BtImpExtraSalvarClick())
        return;
    const int linha = Grade->currentRow();
    // A successful save does not prove there is a row, because saving with no current row also
    // answers true.
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    const QString recusa = RecusaSintaxeDesign(linhas_[size_t(linha)].sintaxeSql);
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "ERRO");
        return;
    }
    if (!TemDireito("alterarfastreport", false)) {
        MostrarMensagem(NomeUsuario + ", você não tem direito a alterar formulários em FastReport !!!",
                        "Atenção", "ERRO");
        return;
    }
    // The designer lists the fields of the statement's rows as the layout's first dataset, the
    // one the layout prints from.
    const LinhaImpressaoExtra l = linhas_[size_t(linha)];
    // Each way out from here on calls `PrepararFast("0")`, including the one where the statement
    // does not open; a new early return must do the same.
    PrepararFast("1");
    if (!AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede, l.sintaxeSql)) {
        PrepararFast("0");
        return;
    }
    showMinimized();
    ImprimirFast(l.nome, "DESIGNREPORT", {}, {}, Grade, "");
    PrepararFast("0");
    showNormal();
    Grade->setFocus();
}

bool TImpressaoExtra::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter walks the columns; from the last it goes back to the first and saves the row.
            const int linha = Grade->currentRow(), coluna = Grade->currentColumn();
            if (linha < 0)
                return true;
            // With eight columns, Enter in column 6 moves to 7; in column 7 the sum is 8, so the
            // cell goes back to 0 and the row is saved.
            if (coluna + 1 < Grade->columnCount()) {
                Grade->setCurrentCell(linha, coluna + 1);
            } else {
                Grade->setCurrentCell(linha, 0);
                // Going back to column 0 stays in the same row, so the row-leaving handler does
                // not write it and the save is called here. A refusal then moves the cell on to
                // the refused column.
                BtImpExtraSalvarClick();
            }
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
