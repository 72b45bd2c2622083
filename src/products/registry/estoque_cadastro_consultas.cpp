// The registry's searches: F3 on the list's company and on the satellite grids' coded columns,
// and the tax situation search of the fiscal tabs.
#include "products/registry/estoque_cadastro.h"

#include "products/lookups/consultas_fiscais.h"
#include "products/pictures/fotos_produto.h"

#include "core/session/globais.h"
#include "platform/ui/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <span>

namespace {

// One F3 search of a satellite grid's column.
struct BuscaSatelite
{
    // Compared without regard to case with the field name of the grid's current column; this match
    // picks the search.
    const char* coluna;  // the grid's selected field
    const char* tabela;  // searched table
    const char* busca;   // searched column
    // When it differs from `busca`, it also goes to the search as an extra column. "unidade"
    // searches and returns `descricao`, so it needs none; "descricao1" searches `gradedesc1` but
    // returns `recno`, so `recno` is added.
    const char* retorno; // column whose value is written
    // Need not be the column the cursor is on: F3 on "descricao1" writes the chosen `recno` into
    // "id_gradedesc1".
    const char* alvo;    // field of the grid's dataset written
    const char* titulo;
    // Tested for its first character, so it must be an empty string and not null when there is no
    // right. The same holds for `seguinte`.
    const char* direito;  // right that lets the search edit its table; empty: no editing
    const char* seguinte; // column selected afterwards; empty: stays
};

const BuscaSatelite BuscasUnidade[] = {
    {"unidade", "unidade", "descricao", "descricao", "unidade", "Tabela de unidades", "verunidade", ""},
};
// Both columns store the key of the chosen description, not its text, so `retorno` and `busca`
// differ here.
const BuscaSatelite BuscasGrade[] = {
    {"descricao1", "gradedesc1", "gradedesc1", "recno", "id_gradedesc1", "Descrição da Grade",
     "gradedesc1ver", ""},
    {"descricao2", "gradedesc2", "gradedesc2", "recno", "id_gradedesc2", "Descrição da Grade",
     "gradedesc2ver", ""},
};
const BuscaSatelite BuscasComissao[] = {
    {"nome", "vendedor", "Nome", "Nome", "nome", "Vendedores", "", "comper"},
};
const BuscaSatelite BuscasCotacao[] = {
    {"fornecedor", "Fornec", "Nome", "Nome", "fornecedor", "Fornecedores", "", "DATA"},
};

} // namespace

// Swaps the label left of a field for a flat button with the same text in the same grid cell.
// Returns null, with the layout untouched, when the field, its grid layout or the label is
// missing. A second call for the same column also gives null, since the cell then holds a button
// and no QLabel.
QPushButton* TEstoqueCadastro::rotuloClicavel(const QString& coluna, const QString& nome, const QString& dica)
{
    QLineEdit* edit = campo(coluna);
    if (!edit)
        return nullptr;
    auto* grade = qobject_cast<QGridLayout*>(edit->parentWidget()->layout());
    if (!grade)
        return nullptr;
    int linha = 0, col = 0, linhas = 0, colunas = 0;
    // If the edit is not directly in this grid, indexOf gives -1 and getItemPosition leaves the
    // zeros in place; `col > 0` then fails and the method returns null.
    grade->getItemPosition(grade->indexOf(edit), &linha, &col, &linhas, &colunas);
    QLayoutItem* item = col > 0 ? grade->itemAtPosition(linha, col - 1) : nullptr;
    auto* rotulo = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (!rotulo)
        return nullptr;
    // The text is taken from the label before the label is deleted below.
    auto* botao = new QPushButton(rotulo->text(), edit->parentWidget());
    botao->setObjectName(nome);
    botao->setFlat(true);
    botao->setCursor(Qt::PointingHandCursor);
    // Without focus the button stays out of the tab order, and a click leaves the focus where it
    // was.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setToolTip(dica);
    grade->removeWidget(rotulo);
    delete rotulo;
    grade->addWidget(botao, linha, col - 1);
    return botao;
}

// The fields must already be in their layouts, because the labels are found by position. Where no
// label is found, no connection is made and that field still has F3 through TeclaCadastro.
void TEstoqueCadastro::montarConsultas()
{
    if (QPushButton* b = rotuloClicavel("tributaria", "LbSituacaoTributaria",
                                        "Click aqui para Editar a Tabela de Situação Tributária"))
        connect(b, &QPushButton::clicked, this, [this] { BuscarSituacaoTributaria(false); });
    if (QPushButton* b = rotuloClicavel("tributariaconsumidor", "LbSituacaoTributariaConsumidor",
                                        "Situação Tributária exclusiva pra consumidor"))
        connect(b, &QPushButton::clicked, this, [this] { BuscarSituacaoTributaria(true); });
}

// False means the column has no search here or the list is closed. True means the key is used up,
// even when the list is empty or editing was refused and no search opened.
bool TEstoqueCadastro::ConsultaF3(const QString& campo)
{
    Dataset& e = principal();
    if (campo.compare("empresa", Qt::CaseInsensitive) != 0 || !e.active())
        return false;
    // The company is chosen without the edit question: choosing it is the user's answer.
    if (e.isEmpty() || !PedirEdicao(true))
        return true;
    // The searched table's name ends in this machine's code, so each code has its own company
    // table.
    AbrirAjudaF3("tempempresav" + CodigoMaquina, "tmp", "Descricao", {}, {}, "Empresas do Grupo", 250, 0, 0,
                 300, CampoAlvo{&e, "empresa"}, "Descricao", {}, nullptr, {}, true, {}, {});
    DbgPrincipal->setFocus();
    return true;
}

// Finds the grid, then the row of its table that matches the current column, and runs that search
// into the grid's dataset. False leaves the key to the caller; true consumes it.
bool TEstoqueCadastro::ConsultaF3Satelite(ctrlTDBGrid* grade)
{
    TEstoqueArquivos& a = arquivos();
    // Ties each grid to the dataset it edits and to its searches. A new satellite grid needs a row
    // here as well as its own table above.
    const std::pair<ctrlTDBGrid*, std::pair<Dataset*, std::span<const BuscaSatelite>>> grades[] = {
        {DbgEstoqueUnidade, {&a.EstUnidade, BuscasUnidade}},
        {DbgGradeNovo, {&a.GradeNovo, BuscasGrade}},
        {DbgComissao, {&a.VendedorCom, BuscasComissao}},
        {DbgCotacao, {&a.Cotacao, BuscasCotacao}},
    };
    const QString coluna = grade->nomeCampo(grade->currentIndex().column());
    for (const auto& [g, lista] : grades) {
        if (g != grade)
            continue;
        Dataset& ds = *lista.first;
        for (const BuscaSatelite& b : lista.second) {
            if (coluna.compare(b.coluna, Qt::CaseInsensitive) != 0)
                continue;
            // A closed dataset cannot take the value, so the key is consumed without a search.
            // Below, a dataset already in edit or insert keeps its state, and only a browsing one
            // is switched to edit.
            if (!ds.active())
                return true;
            // A search in an empty grid starts its first row, as typing would.
            if (ds.isEmpty())
                ds.append();
            else if (ds.state() == Dataset::State::Browse)
                ds.edit();
            // Table and right are passed together or both left empty, so a search without a right,
            // such as "Vendedores", offers no editing.
            const bool editavel = *b.direito != '\0';
            // A returned column that is not the searched one is listed too, out of sight.
            const QString extra = QString(b.retorno) == b.busca ? QString() : QString(b.retorno);
            AbrirAjudaF3(b.tabela, "rede", b.busca, {}, {}, QString::fromUtf8(b.titulo), 250, 0, 0, 300,
                         CampoAlvo{&ds, b.alvo}, b.retorno, {}, nullptr, extra, true,
                         editavel ? QString(b.tabela) : QString(), editavel ? QString(b.direito) : QString());
            // The next column is looked up by field name, so it follows the grid's present column
            // order. If it is not found, the selection stays where it is.
            if (*b.seguinte) {
                const int c = IndiceColuna(grade, b.seguinte);
                if (c >= 0 && grade->currentIndex().isValid())
                    grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), c));
            }
            grade->setFocus();
            return true;
        }
        // The grid is known but this column has no search, so the key is left unhandled.
        return false;
    }
    return false;
}

// Serves both tax situation fields, `consumidor` choosing which one is written. PedirEdicao is
// last in the test, so the user is not asked about editing when the list is closed or empty.
void TEstoqueCadastro::BuscarSituacaoTributaria(bool consumidor)
{
    Dataset& e = principal();
    if (!e.active() || e.isEmpty() || !PedirEdicao())
        return;
    // The company of the row goes into both the title and the filter, so the codes offered depend
    // on the product's company.
    const QString empresa = e.fieldByName("empresa").asString();
    AbrirAjudaF3("tributo", "rede", "codigo", "empresa", "descricao", "Situação tributária - " + empresa, 60,
                 100, 250, 450, CampoAlvo{&e, consumidor ? "tributariaconsumidor" : "tributaria"}, "codigo",
                 FiltroSituacaoTributaria(empresa), nullptr, {}, true, "tributo", "vertributo");
    // The focus moves whatever the search's outcome: on to "classificacaofiscal" after the normal
    // field, back to the same field after the consumer one.
    if (QLineEdit* seguinte = campo(consumidor ? "tributariaconsumidor" : "classificacaofiscal"))
        seguinte->setFocus();
}

// Key handling shared by the satellite grids, the two tax fields and the photo path. True tells
// the caller the key is consumed; false lets it go on to the control.
bool TEstoqueCadastro::TeclaCadastro(QObject* objeto, QKeyEvent* event)
{
    // Only Alt, Ctrl and Shift count. Qt also flags numeric keypad keys with a modifier, and
    // masking it out keeps the keypad's Delete working.
    const auto mods = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_F3) {
        // The main list is excluded, so its F3 falls through and returns false here.
        if (auto* grade = qobject_cast<ctrlTDBGrid*>(objeto); grade && grade != DbgPrincipal)
            return ConsultaF3Satelite(grade);
        for (const bool consumidor : {false, true})
            if (objeto == campo(consumidor ? "tributariaconsumidor" : "tributaria")) {
                BuscarSituacaoTributaria(consumidor);
                return true;
            }
    }
    if (event->key() == Qt::Key_Delete && objeto->objectName() == "DbLocalFoto") {
        // Only the path is forgotten: the picture file stays where it is.
        Dataset& e = principal();
        // While the row is being edited or inserted, the key is swallowed and the path stays.
        if (!e.active() || e.isEmpty() || e.state() != Dataset::State::Browse)
            return true;
        const QString recno = e.fieldByName("recno").asString();
        // The path is changed by `recno` and not through the open dataset, so the list is
        // refreshed to show it. `recno` is read beforehand to find the same row again, and on
        // failure nothing is reloaded.
        if (DefinirCaminhoFoto(recno, {})) {
            e.refresh();
            e.locate({"recno"}, {recno});
            MostrarFotos();
        }
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        // Delete in a tax situation empties it: the code is chosen, never typed in part.
        for (const bool consumidor : {false, true})
            if (objeto == campo(consumidor ? "tributariaconsumidor" : "tributaria")) {
                // If editing is refused the key is still consumed, so the control cannot delete
                // part of the code.
                if (PedirEdicao())
                    principal()
                        .fieldByName(consumidor ? "tributariaconsumidor" : "tributaria")
                        .setAsString({});
                return true;
            }
    }
    return false;
}
