// The registry's searches: F3 on the list's company and on the satellite grids' coded columns,
// and the tax situation search of the fiscal tabs.
#include "products/ui/registry/estoque_cadastro.h"

#include "products/lookups/consultas_fiscais.h"
#include "products/pictures/fotos_produto.h"

#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <span>

namespace {

// One F3 search of a satellite grid's column.
struct BuscaSatelite
{
    // Compared with the grid's selected field without regard to case, so "Unidade" and "unidade"
    // find the same search.
    const char* coluna;  // the grid's selected field
    const char* tabela;  // searched table
    const char* busca;   // searched column
    // May differ from the searched column: the user then searches by a text while a key is stored.
    // ConsultaF3Satelite lists this column as an extra one in that case.
    const char* retorno; // column whose value is written
    const char* alvo;    // field of the grid's dataset written
    const char* titulo;
    const char* direito;  // right that lets the search edit its table; empty: no editing
    const char* seguinte; // column selected afterwards; empty: stays
};

// Searched and returned column are the same here, so the unit's description itself is what the row
// stores, not a key to the unit table.
const BuscaSatelite BuscasUnidade[] = {
    {"unidade", "unidade", "descricao", "descricao", "unidade", "Tabela de unidades", "verunidade", ""},
};
// The user picks by description, but the record number is what gets stored. Selecting "descricao1"
// searches gradedesc1 by its text and writes the chosen recno into id_gradedesc1, not into the
// selected column.
const BuscaSatelite BuscasGrade[] = {
    {"descricao1", "gradedesc1", "gradedesc1", "recno", "id_gradedesc1", "Descrição da Grade",
     "gradedesc1ver", ""},
    {"descricao2", "gradedesc2", "gradedesc2", "recno", "id_gradedesc2", "Descrição da Grade",
     "gradedesc2ver", ""},
};
// The empty right makes this search choose only, with no editing of the sellers. After the choice
// the selection moves on to "comper" in the same row.
const BuscaSatelite BuscasComissao[] = {
    {"nome", "vendedor", "Nome", "Nome", "nome", "Vendedores", "", "comper"},
};
const BuscaSatelite BuscasCotacao[] = {
    {"fornecedor", "Fornec", "Nome", "Nome", "fornecedor", "Fornecedores", "", "DATA"},
};

// The coded fields whose list drops down when they are entered: table, column, list height in
// fields, the field that takes the focus after a choice and the one that takes it when the list
// closes without one (null: the list grid).
struct SuspensaProduto
{
    // Key of the field in campos_, looked up through campo(), which lowercases the name and gives
    // null for an unknown one.
    const char* coluna;
    const char* tabela;
    const char* listada;
    int linhas;
    const char* proximo;
    // Rows that stop after the next field take this connection and a null previous field. A row
    // that needs `anterior` has to spell the connection out too, as "codigoservico" does with
    // "rede".
    const char* conexao = "rede";
    const char* anterior = nullptr;
};

// The next fields chain the entry order: a choice in "cest" moves to "codigoanp", and one there
// moves to "codexipi". Inserting a field into the sequence means changing the row that leads to it
// as well.
const SuspensaProduto SuspensasProduto[] = {
    {"codigoanp", "pisanp", "codigo", 6, "codexipi"},
    {"cest", "tabcest", "cest", 6, "codigoanp"},
    {"codigoservico", "pisservico", "codigo", 6, "ncm", "rede", "basecalculoicmsfixa"},
    {"pisgeneroitem", "generoitem", "codigo", 6, "piscstcompra"},
    {"codigoipi", "ipi", "codigoipi", 6, "codigocnae"},
    {"piscstcompra", "tribpiscofins", "codigo", 6, "cofcstcompra"},
    {"piscst", "tribpiscofins", "codigo", 8, "cofcst"},
    {"cofcst", "tribpiscofins", "codigo", 8, "codigoanterior"},
    {"cofcstcompra", "tribpiscofins", "codigo", 6, "tributaria"},
    // The companies the user sees: this machine's work table, gathered at login.
    {"empresabaixa", "tempempresav", "descricao", 6, "impressoragourmet", "tmp"},
    {"unidade", "unidade", "descricao", 10, "observacao"},
    {"grupo", "grupo", "descricao", 8, "subgrupo"},
    // Narrowed to the group's own subgroups when it has a list (PrepararSuspensa).
    {"subgrupo", "subgrupo", "descricao", 8, "precominimo"},
    {"estoqueextra1", "extra1", "descricao", 7, "estoqueextra2"},
    {"estoqueextra2", "extra2", "descricao", 7, "estoqueextra3"},
    {"estoqueextra3", "extra3", "descricao", 7, "codbarra"},
    {"fornecedor", "fornec", "fantasia", 10, "grupo"},
    // The NCM codes are this machine's copy of the approximate-tax table.
    {"ncm", "ibptax", "codigo", 8, "naturezaentrada", "local"},
};

// A field caption that opens the editor of its table, with the right to see it.
struct EditorProduto
{
    const char* coluna;
    // Object name of the caption, handed to rotuloClicavel together with the field it stands
    // beside.
    const char* rotulo;
    const char* tabela;
    const char* direito;
};

// Several fields may share one table and right: the four PIS and COFINS codes all open
// TribPisCofins. NCM, CEST and supplier are not here because their clicks do more than open a
// table; montarEditoresTabela connects them one by one.
const EditorProduto EditoresProduto[] = {
    {"grupo", "LbGrupo", "Grupo", "vergrupo"},
    {"subgrupo", "LbSubGrupo", "SubGrupo", "versubgrupo"},
    {"unidade", "LbUnidade", "Unidade", "verunidade"},
    {"estoqueextra1", "LbExtra1", "Extra1", "verextra1"},
    {"estoqueextra2", "LbExtra2", "Extra2", "verextra2"},
    {"estoqueextra3", "LbExtra3", "Extra3", "verextra3"},
    {"natureza", "LbDescricaoNaturezaCodigo", "NaturezaOperacao", "vernatureza"},
    {"naturezaentrada", "LbDescricaoCfopEntrada", "NaturezaOperacao", "vernatureza"},
    {"piscst", "LbPis", "TribPisCofins", "piscofinsver"},
    {"cofcst", "LbCofins", "TribPisCofins", "piscofinsver"},
    {"piscstcompra", "LbPisCompra", "TribPisCofins", "piscofinsver"},
    {"cofcstcompra", "LbCofinsCompra", "TribPisCofins", "piscofinsver"},
    {"pisgeneroitem", "LbGeneroItem", "generoitem", "generoitemver"},
    {"codigoservico", "LbCodigoServico", "pisservico", "pisservicover"},
    {"codigoanp", "LbCodigoAnp", "pisanp", "pisanpver"},
    {"codigoipi", "LbCodigoIpi", "ipi", "ipiver"},
};

// What clicking the caption of a field edited from its own table does.
QString DicaEditorTabela(const QString& coluna, const QString& legenda)
{
    // Only columns whose hint names a table are listed. For another column, such as "piscst", the
    // lookup gives an empty name and the function returns an empty hint.
    static const QMap<QString, QString> tabelas = {{"grupo", "Grupo"},
                                                   {"subgrupo", "Sub Grupo"},
                                                   {"unidade", "Unidades"},
                                                   {"natureza", "Natureza da Operação"},
                                                   {"naturezaentrada", "Natureza da Operação"}};
    // The extra tables take their name from the caption on screen, so a caption "Cor" on
    // estoqueextra1 gives a hint ending in "Tabela de Cor".
    if (coluna.startsWith("estoqueextra"))
        return "Click aqui para Editar a Tabela de " + legenda;
    if (coluna == "codigoanp")
        return "código pra combustivel e solvente";
    const QString tabela = tabelas.value(coluna);
    return tabela.isEmpty() ? QString() : "Click aqui para Editar a Tabela de " + tabela;
}

} // namespace

// Registers each coded field with the base form's drop-down lists. The fields must already be in
// campos_, since the field itself, the next one and the previous one are all resolved here, once.
void TEstoqueCadastro::montarSuspensas()
{
    for (const SuspensaProduto& s : SuspensasProduto) {
        // The work table on "tmp" belongs to one machine, so its name gets the machine code as
        // suffix: with code "07", "tempempresav" becomes "tempempresav07". Wrapping "tmp" in a
        // QString makes this a comparison of text rather than of pointers.
        const QString tabela = s.conexao == QString("tmp") ? s.tabela + CodigoMaquina : QString(s.tabela);
        // Where the focus goes when the list closes without a choice: "basecalculoicmsfixa" for
        // the service code, the product list for the others.
        QWidget* anterior = s.anterior ? static_cast<QWidget*>(campo(s.anterior)) : DbgPrincipal;
        adicionarSuspensa(campo(s.coluna),
                          {tabela, s.listada, {}, s.linhas, campo(s.proximo), s.conexao, anterior});
    }
}

// Adjusts a drop-down list to the current product. Only the subgroup list depends on the row, so
// the others keep what montarSuspensas gave them.
void TEstoqueCadastro::PrepararSuspensa(Suspensa& suspensa)
{
    if (suspensa.tabela != "subgrupo")
        return;
    Dataset& e = principal();
    // Without a current product the group is empty, and ListaSubgrupos decides what to list for an
    // empty group.
    const QString grupo = e.active() && !e.isEmpty() ? e.fieldByName("grupo").asString() : QString();
    const ListaConsulta lista = ListaSubgrupos(grupo);
    // Table, column and condition are replaced together, because the subgroups may come from a
    // different source depending on the group.
    suspensa.tabela = lista.tabela;
    suspensa.coluna = lista.coluna;
    suspensa.condicao = lista.filtro;
}

// Turns captions into buttons that open the editor of the field's table. The loop serves the plain
// cases; NCM, CEST and supplier follow with their own steps.
void TEstoqueCadastro::montarEditoresTabela()
{
    for (const EditorProduto& ed : EditoresProduto) {
        // Created without a hint at first, because the hint of the extra tables needs the button's
        // own text. A field without a caption gives null and is skipped.
        QPushButton* b = rotuloClicavel(ed.coluna, ed.rotulo, {});
        if (!b)
            continue;
        b->setToolTip(DicaEditorTabela(ed.coluna, b->text()));
        // The strings are captured by value: the click comes long after this loop has ended and
        // its local variables are gone.
        const QString tabela = ed.tabela, direito = ed.direito;
        connect(b, &QPushButton::clicked, this, [this, tabela, direito] {
            AbrirCadastroTabela(tabela, {}, direito, DbgPrincipal);
            // The two nature combos hold a copy of the descriptions, so after the editor call the
            // dataset is read again and both are refilled. Other tables have no such copy on this
            // form.
            if (tabela == "NaturezaOperacao" && arquivos().Natureza.active()) {
                arquivos().Natureza.refresh();
                carregarNaturezas();
            }
        });
    }
    if (QPushButton* b = rotuloClicavel("ncm", "LbNcm",
                                        "Nomeclatura comum Mercosul  / Nomeclatura brasileira de serviços"))
        connect(b, &QPushButton::clicked, this, [this] {
            Dataset& e = principal();
            // The NCM table is prepared for the product's company; with no current product the
            // company is passed empty.
            const QString empresa =
                e.active() && !e.isEmpty() ? e.fieldByName("empresa").asString() : QString();
            // When the table could not be prepared the editor is not opened, and the focus goes to
            // the NCM field instead.
            if (!PrepararTabelaNcm(empresa)) {
                if (QLineEdit* ncm = campo("ncm"))
                    ncm->setFocus();
                return;
            }
            AbrirCadastroTabela("ibptax", {}, {}, DbgPrincipal);
        });
    if (QPushButton* b =
            rotuloClicavel("cest", "LbCest", "Código Especificador da Substituição Tributária – CEST"))
        connect(b, &QPushButton::clicked, this, [this] {
            // Has to run before the editor opens, which then works on the prepared table. Unlike
            // the NCM preparation, its outcome is not tested here.
            PrepararTabelaCest();
            AbrirCadastroTabela("tabcest", {}, {}, DbgPrincipal);
        });
    if (QPushButton* b =
            rotuloClicavel("fornecedor", "LbFornecedor", "Click aqui para Editar a Tabela de Fornecedor"))
        connect(b, &QPushButton::clicked, this, [this] { AbrirFornecedores(); });
}

void TEstoqueCadastro::AbrirFornecedores()
{
    // An open supplier registry is brought forward rather than opened twice.
    for (QWidget* w : FormulariosAbertos())
        if (qobject_cast<TCadastroFornecedor*>(w)) {
            w->showNormal();
            w->raise();
            w->activateWindow();
            return;
        }
    WaitCursor espera;
    AbrirCadastroFornecedor(EmpresaUsuario, {}, campo("fornecedor"), "M");
}

QPushButton* TEstoqueCadastro::rotuloClicavel(const QString& coluna, const QString& nome, const QString& dica)
{
    // Resolves the column to its edit box and hands over to the base class, which takes the
    // caption's name first and the field second.
    return TCadastroBase::rotuloClicavel(nome, campo(coluna), dica);
}

void TEstoqueCadastro::montarConsultas()
{
    // The captions of the situations' descriptions ("Situação Tributária") open their search.
    if (QPushButton* b = rotuloClicavel("tributodescricao", "LbSituacaoTributaria",
                                        "Click aqui para Editar a Tabela de Situação Tributária"))
        connect(b, &QPushButton::clicked, this, [this] { BuscarSituacaoTributaria(false); });
    if (QPushButton* b = rotuloClicavel("tributodescricaoconsumidor", "LbSituacaoTributariaConsumidor",
                                        "Situação Tributária exclusiva pra consumidor"))
        connect(b, &QPushButton::clicked, this, [this] { BuscarSituacaoTributaria(true); });
    // The captions of the promotion's period put the product into edit and pop the date
    // picker up at their right end, writing into the field.
    for (const auto& [coluna, objeto] : {std::pair{"promocaoinicio", "L20"}, std::pair{"promocaofim", "L21"}})
        if (QPushButton* b = rotuloClicavel(coluna, objeto, "Calendário")) {
            // Copied into a QString so that the lambda owns the name.
            const QString nome = coluna;
            connect(b, &QPushButton::clicked, this, [this, b, nome] {
                Dataset& e = principal();
                if (!e.active() || e.isEmpty())
                    return;
                // Only a product at rest has to be put into edit; one already being edited or
                // inserted goes straight to the calendar. A refused edit ends the click with no
                // calendar shown.
                if (e.state() == Dataset::State::Browse && !PedirEdicao(true))
                    return;
                // Top right corner of the caption in screen coordinates, passed on with the
                // vertical value first. A caption 80 wide at x 200, y 300 gives the point (280,
                // 300) and is passed as 300, 280.
                const QPoint canto = b->mapToGlobal(QPoint(b->width(), 0));
                MostrarCalendario(nullptr, CampoAlvo{&e, nome}, canto.y(), canto.x());
            });
        }
    // The order matters for the natures: montarEditoresTabela looks for the captions beside the
    // "natureza" and "naturezaentrada" fields, and montarNaturezas then moves those fields out of
    // their grid cells into a container.
    montarSuspensas();
    montarEditoresTabela();
    montarNaturezas();
}

// Puts a description combo beside each nature code and ties both to the product: choosing a
// description writes its code, and a change in the product selects the matching description. The
// items come from carregarNaturezas.
void TEstoqueCadastro::montarNaturezas()
{
    for (const auto& [coluna, nome] :
         {std::pair{"natureza", "CbNatureza"}, std::pair{"naturezaentrada", "CbNaturezaEntrada"}}) {
        QLineEdit* codigo = campo(coluna);
        // A field that is missing, or not directly in a grid layout, is left as it is. Its combo
        // member then stays null, which carregarNaturezas allows for.
        auto* grade = codigo ? qobject_cast<QGridLayout*>(codigo->parentWidget()->layout()) : nullptr;
        if (!grade || grade->indexOf(codigo) < 0)
            continue;
        int linha = 0, posicao = 0, linhas = 0, colunas = 0;
        // The cell has to be read before removeWidget, since afterwards the layout no longer knows
        // where the field was.
        grade->getItemPosition(grade->indexOf(codigo), &linha, &posicao, &linhas, &colunas);
        // The code and the description of its nature side by side, in the code's cell.
        auto* par = new QWidget(codigo->parentWidget());
        auto* caixa = new QHBoxLayout(par);
        caixa->setContentsMargins(0, 0, 0, 0);
        grade->removeWidget(codigo);
        codigo->setParent(par);
        auto* combo = new QComboBox(par);
        combo->setObjectName(nome);
        // The stretch factors 1 and 3 give the short code about a quarter of the cell and the
        // description the rest.
        caixa->addWidget(codigo, 1);
        caixa->addWidget(combo, 3);
        grade->addWidget(par, linha, posicao);
        // Qt hides a widget when setParent gives it a new parent, so the code field must be shown
        // again explicitly.
        codigo->show();
        (QString(coluna) == "natureza" ? CbNatureza : CbNaturezaEntrada) = combo;
        const QString campoNatureza = coluna;
        // `activated` fires only for a choice by the user, so the selections made by code here and
        // in carregarNaturezas never write to the product.
        connect(combo, &QComboBox::activated, this, [this, combo, campoNatureza](int indice) {
            Dataset& e = principal();
            const QString escolhido = combo->itemData(indice).toString();
            // Choosing the nature the product already has ends here, so it does not put the
            // product into edit.
            if (!e.active() || e.isEmpty() || e.fieldByName(campoNatureza).asString() == escolhido)
                return;
            // PedirEdicao may refuse by returning false, and a SilentAbort is swallowed. Either
            // way the code goes on to the lines below, which set the combo from the product again.
            try {
                if (PedirEdicao())
                    e.fieldByName(campoNatureza).setAsString(escolhido);
            } catch (const SilentAbort&) {
            }
            // A refused edit shows the stored nature again.
            const QSignalBlocker bloqueio(combo);
            // After an accepted choice this selects the same item again. A stored code that is not
            // in the list gives index -1, which leaves the combo blank.
            combo->setCurrentIndex(combo->findData(e.fieldByName(campoNatureza).asString()));
        });
        // Keeps the combo in step when the product dataset changes, for example when another row
        // becomes current or the code is edited by hand.
        observarPrincipal(combo, [this, combo, campoNatureza](const DatasetChange&) {
            Dataset& e = principal();
            const QString atual =
                e.active() && !e.isEmpty() ? e.fieldByName(campoNatureza).asString() : QString();
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(combo->findData(atual));
        });
    }
}

// Refills both combos from the natures dataset and selects the current product's nature again,
// because clear() loses the selection. It is called again after the natures have been edited.
void TEstoqueCadastro::carregarNaturezas()
{
    Dataset& n = arquivos().Natureza;
    Dataset& e = principal();
    for (QComboBox* combo : {CbNatureza, CbNaturezaEntrada}) {
        if (!combo)
            continue;
        // Clearing and refilling would otherwise emit index changes for intermediate states.
        const QSignalBlocker bloqueio(combo);
        combo->clear();
        // Each combo walks the dataset from first() again, as the previous pass left it at the
        // end. The description is the visible text and the code is the item data that findData
        // searches. An inactive dataset leaves the combo empty.
        if (n.active())
            for (n.first(); !n.eof(); n.next())
                combo->addItem(n.fieldByName("descricao").asString(), n.fieldByName("codigo").asString());
        const QString campoNatureza = combo == CbNatureza ? "natureza" : "naturezaentrada";
        combo->setCurrentIndex(combo->findData(
            e.active() && !e.isEmpty() ? e.fieldByName(campoNatureza).asString() : QString()));
    }
}

// The result tells whether the key was dealt with, not whether a company was chosen: an empty list
// or a refused edit also returns true. False means the field has no search here.
bool TEstoqueCadastro::ConsultaF3(const QString& campo)
{
    Dataset& e = principal();
    if (campo.compare("empresa", Qt::CaseInsensitive) != 0 || !e.active())
        return false;
    // The company is chosen without the edit question: choosing it is the user's answer.
    if (e.isEmpty() || !PedirEdicao(true))
        return true;
    // Lists the companies from this machine's work table, the same one the "empresabaixa" field
    // drops down, and targets the product's "empresa" field.
    AbrirAjudaF3("tempempresav" + CodigoMaquina, "tmp", "Descricao", {}, {}, "Empresas do Grupo", 250, 0, 0,
                 300, CampoAlvo{&e, "empresa"}, "Descricao", {}, nullptr, {}, true, {}, {});
    DbgPrincipal->setFocus();
    return true;
}

bool TEstoqueCadastro::ConsultaF3Satelite(ctrlTDBGrid* grade)
{
    TEstoqueArquivos& a = arquivos();
    // Ties each satellite grid to the dataset behind it and to its searches. A new grid with F3
    // needs a row here, otherwise the final return answers false for it.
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
            // The column has a search but there is no open dataset to write to, so the key is
            // consumed without effect.
            if (!ds.active())
                return true;
            // A search in an empty grid starts its first row, as typing would.
            if (ds.isEmpty()) {
                // The preparation of a new detail row is called by hand before append, so that the
                // row started by a search gets it too.
                AntesIncluirDetalhe(ds);
                ds.append();
            } else if (ds.state() == Dataset::State::Browse)
                ds.edit();
            const bool editavel = *b.direito != '\0';
            // Marks the write as coming from a search for the other methods that read the flag.
            // The previous value returns on leaving the block, also when an exception passes
            // through.
            const QScopedValueRollback<bool> pelaBusca(pelaBusca_, true);
            // A returned column that is not the searched one is listed too, out of sight.
            const QString extra = QString(b.retorno) == b.busca ? QString() : QString(b.retorno);
            // For "descricao1" this searches gradedesc1 by its description, lists recno as the
            // hidden extra column and writes it to id_gradedesc1. The table and the right to edit
            // it go along only when the search names a right.
            AbrirAjudaF3(b.tabela, "rede", b.busca, {}, {}, QString::fromUtf8(b.titulo), 250, 0, 0, 300,
                         CampoAlvo{&ds, b.alvo}, b.retorno, {}, nullptr, extra, true,
                         editavel ? QString(b.tabela) : QString(), editavel ? QString(b.direito) : QString());
            // Moves to the next column of the same row, such as from "nome" to "comper" in the
            // commissions. The selection stays put when the grid lacks that column or has no
            // current cell.
            if (*b.seguinte) {
                const int c = IndiceColuna(grade, b.seguinte);
                if (c >= 0 && grade->currentIndex().isValid())
                    grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), c));
            }
            grade->setFocus();
            return true;
        }
        // The grid is known but this column has no search; no other entry can match, so the loop
        // ends here.
        return false;
    }
    return false;
}

// One search serves both situations: `consumidor` only changes the field written and where the
// focus goes. The list is limited to the product's company, which also appears in the title.
void TEstoqueCadastro::BuscarSituacaoTributaria(bool consumidor)
{
    Dataset& e = principal();
    if (!e.active() || e.isEmpty() || !PedirEdicao())
        return;
    const QString empresa = e.fieldByName("empresa").asString();
    AbrirAjudaF3("tributo", "rede", "codigo", "empresa", "descricao", "Situação tributária - " + empresa, 60,
                 100, 250, 450, CampoAlvo{&e, consumidor ? "tributariaconsumidor" : "tributaria"}, "codigo",
                 FiltroSituacaoTributaria(empresa), nullptr, {}, true, "tributo", "vertributo");
    // The normal situation moves on to the fiscal classification, while the consumer one stays on
    // its own field.
    if (QLineEdit* seguinte = campo(consumidor ? "tributariaconsumidor" : "classificacaofiscal"))
        seguinte->setFocus();
}

// Handles the keys particular to this form. True means the key is consumed here, also where
// nothing could be done; false leaves it to the caller.
bool TEstoqueCadastro::TeclaCadastro(QObject* objeto, QKeyEvent* event)
{
    // Only Alt, Ctrl and Shift are looked at. Qt flags keypad keys with a modifier of their own,
    // and without this mask the keypad's Enter would be turned away here.
    const auto mods = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_F3) {
        // The product list is left out on purpose: its F3 is not a satellite search and falls
        // through.
        if (auto* grade = qobject_cast<ctrlTDBGrid*>(objeto); grade && grade != DbgPrincipal)
            return ConsultaF3Satelite(grade);
        for (const bool consumidor : {false, true})
            if (objeto == campo(consumidor ? "tributariaconsumidor" : "tributaria")) {
                BuscarSituacaoTributaria(consumidor);
                return true;
            }
    }
    // Enter in the filter's supplier name adds it to the list of suppliers and stays there.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && objeto == FornecedorFiltro) {
        // An empty box adds no line, but Enter is still consumed.
        if (!FornecedorFiltro->text().isEmpty())
            FornecedorMemo->appendPlainText(FornecedorFiltro->text());
        return true;
    }
    if (event->key() == Qt::Key_Delete && objeto->objectName() == "DbLocalFoto") {
        // Only the path is forgotten: the picture file stays where it is.
        Dataset& e = principal();
        // The path is removed only while the product is at rest; during an edit or insert Delete
        // does nothing on the picture.
        if (!e.active() || e.isEmpty() || e.state() != Dataset::State::Browse)
            return true;
        // Kept before the refresh so that the same product can be found again by its record number
        // once the rows have been reloaded.
        const QString recno = e.fieldByName("recno").asString();
        if (DefinirCaminhoFoto(recno, {})) {
            e.refresh();
            e.locate({"recno"}, {recno});
            MostrarFotos();
        }
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        // Delete in a tax situation, or in its description, empties it: the code is chosen, never
        // typed in part.
        for (const bool consumidor : {false, true})
            if (objeto == campo(consumidor ? "tributariaconsumidor" : "tributaria") ||
                objeto == campo(consumidor ? "tributodescricaoconsumidor" : "tributodescricao")) {
                // The code field is emptied even when the key was pressed in the description. If
                // the edit is refused nothing changes, yet the key is consumed so that Delete does
                // not remove single characters.
                if (PedirEdicao())
                    principal()
                        .fieldByName(consumidor ? "tributariaconsumidor" : "tributaria")
                        .setAsString({});
                return true;
            }
    }
    return false;
}
