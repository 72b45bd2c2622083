/*
 * Runs the modal label screen, which edits a table of labels in a grid and prints from it.
 * Carregar loads the settings, drops rows without a description and opens the list through
 * abrirLista; typed cells then pass through the grid model to the handlers hung on the dataset's
 * fields. On "Siga" the options are gathered by Opcoes, the label list is turned into a separate
 * print table, and ImprimirEtiquetas prints that table. The dataset cpEtiqueta_ and the loaded
 * config_ are shared by the button handlers. The grid model is first made when a list opens, so
 * the handlers that reload it need an opened list.
 */
#include "products/ui/labels/codigo_barra.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/labels/tabela_impressao.h"
#include "products/ui/labels/layouts_etiqueta.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "widgets/editores_grade.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Field names and titles are paired by position, and that position is also the grid's column
// number: index 4 is "qtde" under the title "Qtde". A column added or moved here must be added or
// moved in TitulosGrade too. A click on a title also uses the name as the sort field, so each
// entry has to be a real column of the label table.
const QStringList ColunasGrade{"codigo",       "codigofornecedor",    "empresa",       "descricao",
                               "qtde",         "precovenda",          "precounitario", "desconto",
                               "acrescimo",    "gradedesc1",          "gradedesc2",    "PrecoPromocao",
                               "PrecoRevenda", "PrecoPromocaoRevenda"};
// "R$ 1" to "R$ 4" stand at indexes 5 to 8, over precovenda, precounitario, desconto and
// acrescimo. The last two are therefore shown to the user as prices, whatever their field names
// say.
const QStringList TitulosGrade{"Código",  "Cód Fab",  "Empresa", "Descrição",   "Qtde",
                               "R$ 1",    "R$ 2",     "R$ 3",    "R$ 4",        "Grade 1",
                               "Grade 2", "Promoção", "Revenda", "Prom Revenda"};

} // namespace

// Builds the controls, connects them and creates the dataset, but runs no query. The grid has no
// model until Carregar opens the list, so a caller that skips MostraCpEtiqueta has to call
// Carregar before using the buttons.
TCodigoBarra::TCodigoBarra(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(" Geração de Etiqueta para Produto");
    auto* principal = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& dica) {
        return BotaoNaBarra(barra, this, texto, dica);
    };
    BtSiga = botao("Siga", "Executar");
    BtIncluir = botao("Incluir", "Incluir Etiqueta");
    BtExcluir = botao("Excluir", "Excluir");
    BtSalvar = botao("Salvar", "Gravar");
    BtSerial = botao("Gerar Serial", "Gerar etiqueta em função do número de série");
    BtLimpar = botao("Apagar Tudo", "Apagar Tudo");
    ConfigForm = botao("Config Formulário", "Configurar formulário em arquivo");
    BtSaida = botao("Esc", "Saída");
    principal->addLayout(barra);
    DbgCpEtiqueta = new ctrlTDBGrid(this);
    // White cells with black text, the columns not typed silver, the focused cell yellow.
    DbgCpEtiqueta->setItemDelegate(new CoresEditoresGrade(DbgCpEtiqueta, Qt::white));
    principal->addWidget(DbgCpEtiqueta, 1);

    auto* abas = new QTabWidget(this);
    auto* opcoes = new QWidget;
    auto* g = new QGridLayout(opcoes);
    FontSize = new QLineEdit("7");
    FontPreco = new QLineEdit("7");
    EdImpressoraBarra = new QLineEdit;
    // The layout name is not typed here: CargaConfiguracaoEtiqueta copies it from the settings,
    // and the print, the test and the designer all read it back from this box.
    EdImpressoraBarra->setReadOnly(true);
    CkLocal = new QCheckBox("Imprima a Localização no Lugar do Código de Fábrica");
    CkLinha = new QCheckBox("Imprima Linha entre as Etiquetas");
    CodigoInterno = new QRadioButton("Em Função do Código Interno");
    CodigoFabrica = new QRadioButton("Em Função do Código Fábrica");
    // Qt keeps the two radio buttons exclusive because they share the same parent page. Opcoes
    // therefore reads CodigoFabrica alone, and false there means the internal code.
    CodigoInterno->setChecked(true);
    CkSemPreco = new QCheckBox("Não Imprimir Preços");
    CkCodigoFabrica = new QCheckBox("Imprima Código de Fábrica");
    CKMostrarExtra = new QCheckBox("Inibir Campo Extras e Fantasia");
    CKMostrarExtra->setChecked(true);
    CkImprimaPrecoAcima = new QCheckBox("Imprima preço acima");
    CkImprimaPrecoAbaixo = new QCheckBox("Imprima preço abaixo");
    CbTipoCodBarra = new QComboBox;
    // Only the report templates could read this choice; the built-in layouts take their kind from
    // the settings.
    CbTipoCodBarra->addItems({"bcCode_2_5_industrial",
                              "bcCode_2_5_interleaved",
                              "bcCode_2_5_matrix",
                              "bcCode128A",
                              "bcCode128B",
                              "bcCode128C",
                              "bcCode39",
                              "bcCode39Extended",
                              "bcCode93",
                              "bcCode93Extended",
                              "bcCodeCodabar",
                              "bcCodeEAN128A",
                              "bcCodeEAN128B",
                              "bcCodeEAN128C",
                              "bcCodeEAN13",
                              "bcCodeEAN8",
                              "bcCodeMSI",
                              "bcCodePostNet",
                              "bcCodeUPC_A",
                              "bcCodeUPC_E0",
                              "bcCodeUPC_E1",
                              "bcCodeUPC_Supp2",
                              "bcCodeUPC_Supp5"});
    // Without this the combo would show its first item as though it had been chosen.
    CbTipoCodBarra->setCurrentIndex(-1);
    g->addWidget(new QLabel("Tamanho Letra"), 0, 0);
    g->addWidget(FontSize, 0, 1);
    g->addWidget(new QLabel("  Tamanho Letra Preço"), 0, 2);
    g->addWidget(FontPreco, 0, 3);
    g->addWidget(new QLabel("  Tipo de etiqueta"), 0, 4);
    g->addWidget(EdImpressoraBarra, 0, 5);
    g->addWidget(CkLocal, 1, 0, 1, 3);
    g->addWidget(CkLinha, 1, 3, 1, 3);
    g->addWidget(CodigoInterno, 2, 0, 1, 3);
    g->addWidget(CodigoFabrica, 2, 3, 1, 3);
    g->addWidget(CkSemPreco, 3, 0, 1, 2);
    g->addWidget(CkCodigoFabrica, 3, 2, 1, 2);
    g->addWidget(CKMostrarExtra, 3, 4, 1, 2);
    g->addWidget(CkImprimaPrecoAcima, 4, 0, 1, 2);
    g->addWidget(CkImprimaPrecoAbaixo, 4, 2, 1, 2);
    g->addWidget(new QLabel("Tipo do Codigo Barra ( Somente FastReport )"), 5, 0, 1, 2);
    g->addWidget(CbTipoCodBarra, 5, 2, 1, 2);
    abas->addTab(opcoes, "Etiqueta");
    auto* varios = new QWidget;
    auto* f = new QGridLayout(varios);
    EdPrecoVenda = new QLineEdit("Preço de Venda");
    EdPrecoPromocao = new QLineEdit("Preço Promoção");
    EdPrecoRevenda = new QLineEdit("Preço de Revenda");
    EdPromocaoRevenda = new QLineEdit("Promoção de Revenda");
    // The order of the captions is the order of the price rows: 0 sale, 1 promotion, 2 resale, 3
    // resale promotion. Opcoes pairs them by the same index with the instalment counts in Qt_, so
    // both must change together.
    const std::array<QLineEdit*, 4> legendas{EdPrecoVenda, EdPrecoPromocao, EdPrecoRevenda,
                                             EdPromocaoRevenda};
    for (int i = 0; i < 4; ++i) {
        // The count starts at 1 so that each price row is printed by default. In the layout with
        // several prices a count of 0 removes the row.
        Qt_[size_t(i)] = new QLineEdit("1");
        f->addWidget(legendas[size_t(i)], i, 0);
        f->addWidget(new QLabel("Qtde Parcelas"), i, 1);
        f->addWidget(Qt_[size_t(i)], i, 2);
    }
    abas->addTab(varios, "Vários Preços");
    principal->addWidget(abas);
    AjustarTela(this);
    // The right button on any control opens the operational help at its topic.
    AjudaPeloBotaoDireito(this, true);

    // The button calls whatever AcaoSiga holds at the moment of the click, not the function set
    // here. The settings screen can thus swap in the test print after construction. It must never
    // be left empty, since calling an empty std::function throws.
    AcaoSiga = [this] { BtEtiquetaSigaClick(); };
    connect(BtSiga, &QPushButton::clicked, this, [this] { AcaoSiga(); });
    connect(BtIncluir, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaIncluirClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaExcluirClick);
    connect(BtSalvar, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaSalvarClick);
    connect(BtSerial, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaSerialClick);
    connect(BtLimpar, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaLimparClick);
    connect(BtSaida, &QPushButton::clicked, this, &TCodigoBarra::BtEtiquetaSaidaClick);
    connect(ConfigForm, &QPushButton::clicked, this, &TCodigoBarra::ConfigFormClick);
    std::vector<QLineEdit*> tamanhos{FontSize, FontPreco};
    for (QLineEdit* e : legendas)
        tamanhos.push_back(e);
    for (QLineEdit* e : Qt_)
        tamanhos.push_back(e);
    for (QLineEdit* e : tamanhos)
        connect(e, &QLineEdit::editingFinished, this, [this, e] { FontSizeExit(e); });
    // While the grid has the focus it receives the keys before the dialog does, so Esc is caught
    // by the filter below.
    DbgCpEtiqueta->installEventFilter(this);
    connect(DbgCpEtiqueta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Reopens the list sorted by the clicked column and marks its title: a click on column 1
        // sorts by codigofornecedor. The range test protects the index into ColunasGrade.
        if (coluna >= 0 && coluna < ColunasGrade.size())
            abrirLista("select * from " + TabelaListaEtiquetas() + " order by " + ColunasGrade[coluna],
                       coluna);
    });

    // The two handlers set here belong to the dataset and stay for its whole life. Those on single
    // fields are set in abrirLista, after each opening.
    cpEtiqueta_ = std::make_unique<Dataset>(&QvDbGlobal().Tmp);
    // The company has to be in the row from the start, because the codigo handler reads it to look
    // up the product and the grid does not let the user type it.
    cpEtiqueta_->onNewRecord = [](Dataset& d) { d.fieldByName("empresa").setAsString(EmpresaLocal); };
    // Runs before each post, whether it comes from a button or from the grid. A quantity refused
    // by QuantidadeEtiquetaValida puts the focus back on the grid and Abort breaks off the post;
    // BtEtiquetaIncluirClick catches that interruption as SilentAbort.
    cpEtiqueta_->beforePost = [this](Dataset& d) {
        if (!QuantidadeEtiquetaValida(d.fieldByName("qtde").asFloat())) {
            DbgCpEtiqueta->setFocus();
            Abort();
        }
    };
}

// Defined here because the header only declares Dataset, and the unique_ptr needs the full type to
// destroy it.
TCodigoBarra::~TCodigoBarra() = default;

// Opens or reopens the one dataset on a new query, then puts back what depends on the open fields:
// typing handlers, money format and column visibility. A query that fails leaves through the first
// return, before the handlers and the grid model are touched.
void TCodigoBarra::abrirLista(const QString& sql, int destaque)
{
    if (!AbrirSql(*cpEtiqueta_, &QvDbGlobal().Tmp, sql))
        return;
    // The typed codes fill the row from the product.
    cpEtiqueta_->fieldByName("codigo").onSetText = [this](Field&, const QString& texto) {
        // A code that does not fill the row ends the handler here, so the question about units is
        // asked only for a product that was found.
        if (!PreencherEtiquetaPorCodigo(*cpEtiqueta_, texto, false))
            return;
        // Names and values are matched by their place between the semicolons: code 123 in company
        // 1 looks for codigo;empresa equal to "123;1". The recno found is the key that
        // estoqueunidade stores as id_estoque.
        const QString recno =
            BuscarCampo("estoque", &QvDbGlobal().Rede, "codigo;empresa",
                        texto + ";" + cpEtiqueta_->fieldByName("empresa").asString(), "recno");
        // A product sold in related units asks which unit the label is for; Esc keeps the
        // product's own unit.
        if (!recno.isEmpty() &&
            !BuscarCampo("estoqueunidade", &QvDbGlobal().Rede, "id_estoque", recno, "recno").isEmpty()) {
            AbrirUnidadeRelacionada(recno, {}, {}, cpEtiqueta_->fieldByName("empresa").asString());
            // The choice is read from the shared UnidadeEscolhida and not from the call's result,
            // so this copy must directly follow the window.
            CopiarUnidadeParaEtiqueta(*cpEtiqueta_, recno, UnidadeEscolhida);
        }
    };
    // The last argument, true here and false above, tells the lookup that the text is a factory
    // code. This path does not ask for a related unit.
    cpEtiqueta_->fieldByName("codigofornecedor").onSetText = [this](Field&, const QString& texto) {
        PreencherEtiquetaPorCodigo(*cpEtiqueta_, texto, true);
    };
    // The money columns show as "#,##0.00".
    for (const char* coluna : {"precovenda", "precounitario", "desconto", "acrescimo", "PrecoPromocao",
                               "PrecoRevenda", "PrecoPromocaoRevenda"})
        if (Field* f = cpEtiqueta_->findField(coluna))
            f->onGetText = [](Field& campo, QString& texto, bool exibir) {
                // Only the displayed text is rounded to two decimals; when the cell is being
                // edited, exibir is false and the text is left as it came. A null price is not
                // formatted, so it does not appear as a zero.
                if (exibir && !campo.isNull())
                    texto = TextoFixo(campo.asFloat(), 2, 15);
            };
    // The model is made once, after the first successful opening, and keeps working on the same
    // dataset. Later openings only make it read the rows again, so the grid keeps its selection
    // connection.
    if (!modelo_) {
        modelo_ = new ModeloGradeEditavel(*cpEtiqueta_, this);
        // The company is set when the row is created, and the other two follow from the product,
        // so typing in these columns is blocked.
        modelo_->somenteLeitura = {"empresa", "descricao", "precovenda"};
        modelo_->setColumns(ColunasGrade, TitulosGrade);
        DbgCpEtiqueta->setModel(modelo_);
        // Must come after setModel, which gives the view a new selection model; a connection made
        // earlier would follow the old one.
        modelo_->followSelection(DbgCpEtiqueta->selectionModel());
    } else {
        modelo_->reload();
    }
    // The grid columns show only when the list holds grid cells.
    cpEtiqueta_->first();
    // The first row decides for both columns, which is why the cursor goes to the start
    // beforehand. A gradedesc1 of blanks counts as empty, and an empty list hides both.
    const bool grade =
        !cpEtiqueta_->isEmpty() && !cpEtiqueta_->fieldByName("gradedesc1").asString().trimmed().isEmpty();
    DbgCpEtiqueta->setColumnHidden(int(ColunasGrade.indexOf("gradedesc1")), !grade);
    DbgCpEtiqueta->setColumnHidden(int(ColunasGrade.indexOf("gradedesc2")), !grade);
    FormatarTitulosGrade(DbgCpEtiqueta, EstadoVariaveis().CorSolida, EstadoVariaveis().CorSolidaFonte,
                         destaque);
}

// Copies the stored settings into the controls, replacing what the user had ticked. An empty font
// setting leaves the size already in the box, which is 7 on a new screen.
void TCodigoBarra::CargaConfiguracaoEtiqueta()
{
    config_ = CarregarConfiguracaoEtiqueta();
    if (!config_.EtqFonte.isEmpty())
        FontSize->setText(config_.EtqFonte);
    if (!config_.EtqFontePreco.isEmpty())
        FontPreco->setText(config_.EtqFontePreco);
    // The meaning is reversed between setting and box: "T" means print prices and clears "Não
    // Imprimir Preços". Anything else, an empty value included, ticks it.
    CkSemPreco->setChecked(config_.ImprimePreco != "T");
    EdImpressoraBarra->setText(config_.ImpressoraBarra);
    // Here only "F" clears the box, so a setting that was never filled counts as yes, for the
    // price above and for the one below.
    CkImprimaPrecoAcima->setChecked(config_.ImprimePrecoAcima != "F");
    CkImprimaPrecoAbaixo->setChecked(config_.ImprimePrecoAbaixo != "F");
    ConfigForm->setVisible(TemDireito("estoqueconfigestoque", false));
}

// The cleaning has to run before the query, otherwise the rows without a description would still
// be in the opened list. Sorting by numero gives the list its normal order, until a title is
// clicked.
void TCodigoBarra::Carregar()
{
    WaitCursor espera;
    CargaConfiguracaoEtiqueta();
    ApagarEtiquetasSemDescricao();
    abrirLista(QString("select ") + CamposEtiqueta + " from " + TabelaListaEtiquetas() + " order by numero");
}

void TCodigoBarra::MostraCpEtiqueta()
{
    Carregar();
    resize(1000, 640);
    ExecModal(*this);
}

// Takes a plain copy of the controls, so the layouts need not know the widgets. Later changes on
// the screen do not reach a copy already taken.
OpcoesEtiqueta TCodigoBarra::Opcoes() const
{
    OpcoesEtiqueta o;
    o.FontSize = FontSize->text();
    o.FontPreco = FontPreco->text();
    o.CkLocal = CkLocal->isChecked();
    o.CkLinha = CkLinha->isChecked();
    o.CodigoFabrica = CodigoFabrica->isChecked();
    o.CkSemPreco = CkSemPreco->isChecked();
    o.CkCodigoFabrica = CkCodigoFabrica->isChecked();
    o.CKMostrarExtra = CKMostrarExtra->isChecked();
    o.CkImprimaPrecoAcima = CkImprimaPrecoAcima->isChecked();
    o.CkImprimaPrecoAbaixo = CkImprimaPrecoAbaixo->isChecked();
    o.legendas = {EdPrecoVenda->text(), EdPrecoPromocao->text(), EdPrecoRevenda->text(),
                  EdPromocaoRevenda->text()};
    for (size_t i = 0; i < 4; ++i)
        o.parcelas[i] = int(TextoParaInteiro(Qt_[i]->text()));
    return o;
}

// The print table must be rebuilt before ImprimirEtiquetas, which reads its rows from there and
// not from the list in the grid. Skipping that step would print the labels of the previous run.
void TCodigoBarra::BtEtiquetaSigaClick()
{
    const OpcoesEtiqueta o = Opcoes();
    MontarTabelaImpressao({.layout = EdImpressoraBarra->text(),
                           .qtdeColunas = config_.QtdeColunas,
                           .codigoFabrica = o.CodigoFabrica,
                           .parcelas = o.parcelas});
    ImprimirEtiquetas(this, EdImpressoraBarra->text(), CarregarConfiguracaoEtiqueta(), o, BtSiga);
    cpEtiqueta_->refresh();
    cpEtiqueta_->first();
}

// Stands in for BtEtiquetaSigaClick when the screen is opened from the settings: the print table
// is filled with samples by MontarTabelaTeste, and the rows of the list are not used. An empty
// layout name is let through because it prints as the generic layout.
void TCodigoBarra::SigaCpTeste()
{
    // The sample sheet is laid out for the layouts drawn from the settings and the plain fixed
    // forms; the grid forms, the second three-row form and the shop's own templates have no
    // sample, so their test prints nothing.
    using namespace layout_etiqueta;
    const QString layout = EdImpressoraBarra->text();
    if (!layout.isEmpty() && layout != DuasLinhas && layout != TresLinhas && layout != VariosPrecos &&
        layout != Generica && layout != DuasColunas)
        return;
    // Must run before Opcoes, so that the sample follows the stored settings and not boxes ticked
    // on this screen since it opened.
    CargaConfiguracaoEtiqueta();
    MontarTabelaTeste();
    OpcoesEtiqueta o = Opcoes();
    // In the generic layout this flag forces Code 39, whatever bar-code kind is stored.
    o.Teste = true;
    ImprimirEtiquetas(this, EdImpressoraBarra->text(), CarregarConfiguracaoEtiqueta(), o, BtSiga);
}

// The new row is posted at once, so it exists in the table before any code is typed. The quantity
// is set to 1 first because beforePost checks it. If the post is refused, the empty catch ends the
// action quietly, with the focus already on the grid.
void TCodigoBarra::BtEtiquetaIncluirClick()
{
    try {
        cpEtiqueta_->append();
        cpEtiqueta_->fieldByName("qtde").setAsFloat(1);
        cpEtiqueta_->post();
        modelo_->reload();
        DbgCpEtiqueta->setFocus();
        // Record numbers start at 1 and model rows at 0, so record 5 is selected as row 4.
        DbgCpEtiqueta->setCurrentIndex(modelo_->index(cpEtiqueta_->recNo() - 1, 0));
    } catch (const SilentAbort&) {
    }
}

void TCodigoBarra::BtEtiquetaExcluirClick()
{
    if (!cpEtiqueta_->active() || cpEtiqueta_->isEmpty())
        return;
    cpEtiqueta_->remove();
}

// Posting makes sense only with a row being edited or inserted; in any other state there is
// nothing pending and the click does nothing.
void TCodigoBarra::BtEtiquetaSalvarClick()
{
    const auto estado = cpEtiqueta_->state();
    if (estado == Dataset::State::Edit || estado == Dataset::State::Insert)
        cpEtiqueta_->post();
}

void TCodigoBarra::BtEtiquetaSerialClick()
{
    GerarEtiquetasSerial();
    // The serial labels are generated without going through this dataset, so it has to fetch the
    // rows again before the model reloads from it.
    cpEtiqueta_->refresh();
    modelo_->reload();
    cpEtiqueta_->first();
}

// Deletes only on the exact answer "SIM"; any other answer leaves the rows alone. That is also the
// default answer set on the question. The delete runs directly on the table, so the list is opened
// again to show it empty.
void TCodigoBarra::BtEtiquetaLimparClick()
{
    OpcoesMensagem pergunta;
    pergunta.padrao = "SIM";
    if (MostrarMensagem(NomeUsuario +
                            ", deseja realmente apagar todos os registros de geração de etiquetas ?",
                        "Responda-me", "?", pergunta) != "SIM")
        return;
    ExecutaSqlTmp("delete from " + TabelaListaEtiquetas(), false, true);
    abrirLista("select * from " + TabelaListaEtiquetas() + " order by numero");
}

// Common way out for the button and for Esc, from the dialog or from the grid. The dataset is
// closed before the window.
void TCodigoBarra::BtEtiquetaSaidaClick()
{
    cpEtiqueta_->close();
    close();
}

// Opens the designer for a user's template. For a built-in layout, DesenharEtiqueta shows a
// message instead.
void TCodigoBarra::ConfigFormClick()
{
    DesenharEtiqueta(this, EdImpressoraBarra->text(), Opcoes(), BtSiga);
}

void TCodigoBarra::FontSizeExit(QLineEdit* edit)
{
    (void)edit;
    FontSize->setText(TamanhoFonteEtiqueta(FontSize->text()));
}

// QDialog by itself would reject the dialog on Esc without closing the dataset, so that key is
// taken here first.
void TCodigoBarra::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        BtEtiquetaSaidaClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Returning true keeps Esc from reaching the grid. Other events go on to the base class unchanged.
bool TCodigoBarra::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgCpEtiqueta && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        BtEtiquetaSaidaClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
