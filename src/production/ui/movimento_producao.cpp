/*
 * Runs the production order screen as a chain of live datasets: orders, their items, and under the
 * current item its raw materials and process steps, with the order's receivables and payables
 * beside them. Dataset hooks installed in ligarEventos check rules before a row changes and reload
 * or recompute what depends on it afterwards. The filter panel, document type and archive switch
 * all lead to MontaProducao, which rebuilds the list. The event filter keeps atual_, the dataset
 * last entered, which deletion and product lookups act on, and posts or cancels rows as the focus
 * moves between grids.
 */
#include "production/ui/movimento_producao.h"

#include "production/ui/impressao_producao.h"

#include "account/ui/vida_cliente.h"
#include "admin/ui/visualizar.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/stock_checks.h"
#include "core/files/file_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "production/cores_producao.h"
#include "production/custos_producao.h"
#include "production/entrega_orcamento.h"
#include "production/financeiro_producao.h"
#include "production/regras_campos.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

QString ValorTela(double valor, int casas = 2)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', casas);
}

// The parent widget owns the button, so the form's members can stay plain pointers. The same holds
// for the box and tick helpers below.
QPushButton* BotaoProducao(QWidget* pai, QLayout* layout, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    layout->addWidget(b);
    return b;
}

// Adds a labelled box to a form layout. Boxes made with leitura set show computed results; the
// others accept typing and are read back by the click handlers.
QLineEdit* CaixaProducao(QWidget* pai, QFormLayout* layout, const QString& nome, const QString& rotulo,
                         bool leitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(leitura);
    layout->addRow(rotulo, e);
    return e;
}

// The production grids' model: its column titles take the grid's colours, the sort column its own.
class ModeloGradeProducao : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    // Both colours stay invalid until coresTitulos sets them, and headerData leaves the base look
    // alone while fundoTitulo is invalid.
    QColor fundoTitulo, fonteTitulo;
    // Logical column drawn in the highlight colours; -1 highlights none.
    int destacada = -1;
    // Captions the mode gives a column instead of its own.
    QMap<int, QString> titulosDoModo;
    // How a column's value shows when it is not being typed, by field (lower case): a number
    // mask ("#,##0.00", "0.00") or a date-time one ("dd/MM hh:mm").
    QHash<QString, QString> formatos;
    // Reformats the display role alone, so other roles, the one used for editing among them, still
    // get the base model's value. A column without a mask, a blank cell or an empty mask table
    // returns the base value untouched.
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const QVariant valor = ModeloGradeEditavel::data(indice, papel);
        const Field* f = papel == Qt::DisplayRole && !formatos.isEmpty() ? campo(indice) : nullptr;
        const auto formato = f ? formatos.constFind(f->name().toLower()) : formatos.cend();
        if (formato == formatos.cend() || valor.toString().trimmed().isEmpty())
            return valor;
        const QString texto = valor.toString().trimmed();
        if (formato->startsWith('#') || formato->startsWith('0')) {
            // The number of places is counted from the mask's point: "#,##0.000" has it at index 5
            // of 9 characters, so 9 - 5 - 1 = 3 places. A mask without a point shows whole
            // numbers.
            const int ponto = int(formato->indexOf('.'));
            const int casas = ponto < 0 ? 0 : int(formato->size()) - ponto - 1;
            QLocale local(QLocale::Portuguese, QLocale::Brazil);
            // The comma in the mask asks for thousands separators: with "0.00" the value 1234.5
            // shows as 1234,50, with "#,##0.00" as 1.234,50.
            if (!formato->contains(','))
                local.setNumberOptions(QLocale::OmitGroupSeparator);
            return local.toString(TextoParaValor(texto), 'f', casas);
        }
        // The text is tried as a date with time and then as a plain date, which counts as
        // midnight. If neither fits, the cell shows the text as it came instead of going blank.
        QDateTime momento = QDateTime::fromString(texto, "dd/MM/yyyy HH:mm:ss");
        if (!momento.isValid())
            momento = QDateTime(QDate::fromString(texto, "dd/MM/yyyy"), QTime(0, 0));
        return momento.isValid() ? momento.toString(*formato) : valor;
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        // The mode's caption wins over the column's own, and the colours apply only once a title
        // background is set; anything else falls through to the base model.
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && titulosDoModo.contains(secao))
            return titulosDoModo.value(secao);
        if (orientacao == Qt::Horizontal && fundoTitulo.isValid()) {
            if (papel == Qt::BackgroundRole)
                return QBrush(secao == destacada ? QColor(0, 128, 0) : fundoTitulo);
            if (papel == Qt::ForegroundRole)
                return QBrush(secao == destacada ? QColor(Qt::white) : fonteTitulo);
        }
        return ModeloGradeEditavel::headerData(secao, orientacao, papel);
    }
};

// The grid's first column on screen (a hidden column is never the one selected).
int FirstVisibleColumn(const QTableView* grade)
{
    // Walks the positions on screen and translates each to its logical column, so the answer stays
    // right when the header order differs from the model's. Column 0 is the fallback when all are
    // hidden.
    for (int v = 0; v < grade->horizontalHeader()->count(); ++v) {
        const int c = grade->horizontalHeader()->logicalIndex(v);
        if (!grade->isColumnHidden(c))
            return c;
    }
    return 0;
}

// The grid's last column on screen.
int LastVisibleColumn(const QTableView* grade)
{
    // The same walk from the right-hand end. Enter on this column is what finishes an order's
    // header in eventFilter.
    for (int v = grade->horizontalHeader()->count() - 1; v >= 0; --v) {
        const int c = grade->horizontalHeader()->logicalIndex(v);
        if (!grade->isColumnHidden(c))
            return c;
    }
    return 0;
}

// The tick box takes a whole row of the form layout, with its text as its own label.
QCheckBox* MarcaProducao(QWidget* pai, QFormLayout* layout, const QString& nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    layout->addRow(c);
    return c;
}

// A floating panel over the form, hidden until asked for.
QFrame* PainelProducao(QWidget* pai, const QString& nome, const QString& titulo, QFormLayout*& campos,
                       QHBoxLayout*& botoes)
{
    // The two layouts go back through the reference parameters for the caller to fill. The frame
    // itself is put in no layout, so it floats over the form and mostrarPainel has to size and
    // place it.
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(p);
    auto* t = new QLabel(titulo, p);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    campos = new QFormLayout;
    v->addLayout(campos);
    botoes = new QHBoxLayout;
    v->addLayout(botoes);
    p->hide();
    return p;
}

// Which raw-material measure columns the mode hides, and the captions it changes.
struct MedidasMateriaPrima
{
    QStringList ocultas;
    QMap<QString, QString> titulos;
};

// The fields of the item and raw-material grids, in column order.
const QStringList kCamposProdutos = {
    "Item",        "Codigo",    "codigofornecedor", "Descricao",     "Unidade",
    "PrecoCusto",  "Acrescimo", "PrecoVenda",       "Desconto",      "Vendedor",
    "Comissao",    "Qtde",      "DataEntrega",      "DataConclusao", "Total",
    "Marca",       "QtdeUn",    "Altura",           "Largura",       "Comprimento",
    "destino",     "Icms",      "SitTrib",          "Iss",           "Ipi",
    "calculocusto"};
// The position in these field lists is the column number in the grid. The titles given in
// montarTela are paired with them by position, so a field added or moved here needs its title
// moved as well.
const QStringList kCamposProducao = {"Empresa",
                                     "Numero",
                                     "Data",
                                     "Cliente",
                                     "Vendedor",
                                     "Comissao",
                                     "PrazoEntrega",
                                     "Titulo",
                                     "orcamentoorigem",
                                     "vendagerada",
                                     "Ocorrencia",
                                     "Responsavel",
                                     "Conclusao",
                                     "NF",
                                     "Destino",
                                     "Operador",
                                     "placa",
                                     "operadoratualizado",
                                     "datahoraatualizado",
                                     "projeto",
                                     "rps",
                                     "natureza",
                                     "emissao"};
const QStringList kCamposMateriaPrima = {
    "sequencia",       "empresabaixa",  "Codigo",     "Descricao",     "Unidade",      "Largura",
    "Altura",          "MetroQuadrado", "PrecoVenda", "PrecoUnitario", "QtdeUnitaria", "Qtde",
    "PerdaPercentual", "dataconclusao", "Total",      "operador",      "vendedor",     "datahoraalteracao"};

// The raw-material measure columns by the measuring mode: width, length and area only by area;
// with the item length the unit count and cost factor show too, with the weight (and no length)
// they do not and the unit cost does. Captions change with them.
MedidasMateriaPrima MedidasMateriaPrimaDe(const OpcoesProducao& o)
{
    // Area measuring is decided first: without it the three measures go, and the last check then
    // renames PrecoVenda. With it, item dimensions win over weight when both are set, and with
    // neither set nothing is hidden or renamed.
    MedidasMateriaPrima m;
    if (!o.porArea)
        m.ocultas << "Largura"
                  << "Altura"
                  << "MetroQuadrado";
    else if (o.itensComDimensoes) {
        m.titulos["PrecoVenda"] = "R$ Custo";
        m.titulos["MetroQuadrado"] = "L x C";
    } else if (o.porPeso) {
        m.titulos["MetroQuadrado"] = "L x C";
        m.ocultas << "QtdeUnitaria"
                  << "PrecoVenda";
    }
    // Without the width the cost factor is the raw material's cost.
    if (m.ocultas.contains("Largura"))
        m.titulos["PrecoVenda"] = "R$ Custo";
    return m;
}

// Replaces captions by field position, so titulos must be in the order of kCamposMateriaPrima and
// at least as long. A key that matches no field exactly, case included, is skipped.
QStringList TitulosMateriaPrima(const MedidasMateriaPrima& m, QStringList titulos)
{
    for (auto it = m.titulos.cbegin(); it != m.titulos.cend(); ++it)
        if (const int i = kCamposMateriaPrima.indexOf(it.key()); i >= 0)
            titulos[i] = it.value();
    return titulos;
}

// Shows or hides the columns of the named fields (any case) of a grid built from `campos`.
void MostrarColunasProducao(QTableView* grade, const QStringList& campos, const QStringList& quais,
                            bool visivel)
{
    // The name is escaped and anchored at both ends, so "Total" cannot pick a field that merely
    // contains it. A name that is not in the list is passed over.
    for (const QString& campo : quais) {
        const int coluna = campos.indexOf(QRegularExpression("^" + QRegularExpression::escape(campo) + "$",
                                                             QRegularExpression::CaseInsensitiveOption));
        if (coluna >= 0)
            grade->setColumnHidden(coluna, !visivel);
    }
}

// Items sorted by their number follow the numbers (9 before 10); any other column as written.
QString OrdemItensProducao(const QString& campo)
{
    // The text itself follows as a second key, which settles the order of items whose numbers cast
    // alike, such as 1 and 01.
    if (campo.compare("Item", Qt::CaseInsensitive) == 0)
        return " order by cast(item as decimal(14,4)),Item";
    return " order by " + campo;
}

// Each grid draws its cells in the colours its rule gives the row, and types them in the cell
// editors every editing grid shares: Enter, Tab and F3 take the text and then act in the grid.
class PinturaGradeProducao : public EditoresGrade
{
public:
    using Regra = std::function<CorCelulaProducao(int linha, int coluna, bool selecionada)>;
    // The rule is stored and asked again for each cell painted, so it has to be quick and must not
    // move the dataset it reads from.
    PinturaGradeProducao(QTableView* grade, Regra regra)
        : EditoresGrade(grade), grade_(grade), regra_(std::move(regra))
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        EditoresGrade::initStyleOption(opcao, indice);
        // A cell counts as selected for colouring only while its grid has the focus, so of several
        // grids on screen just the one in use shows its cursor.
        const bool selecionada = (opcao->state & QStyle::State_Selected) && grade_->hasFocus();
        const CorCelulaProducao cor = regra_(indice.row(), indice.column(), selecionada);
        // Selected cells are drawn from the palette's highlight colours and the others from the
        // background brush. Setting both pairs to the rule's answer keeps the style from painting
        // its own selection colour over it.
        opcao->backgroundBrush = cor.fundo;
        opcao->palette.setColor(QPalette::Text, cor.fonte);
        opcao->palette.setColor(QPalette::HighlightedText, cor.fonte);
        opcao->palette.setColor(QPalette::Highlight, cor.fundo);
    }

private:
    QTableView* grade_;
    Regra regra_;
};

} // namespace

// Opens the screen ready for use, with the six datasets on the same network connection. The order
// of the steps matters: options and configuration are read before the widgets that depend on them
// are built, the formats need the models made in montarTela, and the hooks must be connected
// before the first load.
TMovimentoProducao::TMovimentoProducao(QWidget* parent)
    : QWidget(parent, Qt::Window), Producao(ConexaoRede()), Produtos(ConexaoRede()), MatPrima(ConexaoRede()),
      Processo(ConexaoRede()), RecPag(ConexaoRede()), Despesas(ConexaoRede())
{
    setObjectName("TMovimentoProducao");
    // Closing destroys the form together with its datasets, so a caller that keeps a pointer past
    // the close needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Ordem de Produção");
    // The messenger's window steps aside while the screen is open, and comes back when it closes.
    FormAbertoPorNome("TropperUsuario", wsMinimized, true);
    opcoes_ = OpcoesProducao::Ler();
    config_ = ConfiguracaoProducao::Ler(*ConexaoRede());
    montarTela();
    montarPaineis();
    // The grids' display formats: amounts with their cents, measures with three places, dates
    // and date-times as each column writes them; a cell being typed shows its value as it is.
    const std::vector<std::pair<ModeloGradeEditavel*, QHash<QString, QString>>> formatos = {
        {modeloProducao_,
         {{"comissao", "0.00"},
          {"total", "#,##0.00"},
          {"descontototal", "#,##0.00"},
          {"acrescimototal", "#,##0.00"},
          {"conclusao", "dd/MM hh:mm"},
          {"emissao", "dd/MM/yy hh:mm"},
          {"datahoraatualizado", "dd/MM/yy hh:mm"}}},
        {modeloProdutos_,
         {{"precocusto", "#,##0.00"},
          {"acrescimo", "0.00"},
          {"precovenda", "#,##0.00"},
          {"total", "#,##0.00"},
          {"dataentrega", "dd/MM hh:mm"},
          {"dataconclusao", "dd/MM hh:mm"}}},
        {modeloMateriaPrima_,
         {{"largura", "#,##0.000"},
          {"altura", "#,##0.000"},
          {"metroquadrado", "#,##0.000"},
          {"precovenda", "#,##0.00"},
          {"dataconclusao", "dd/MM hh:mm"}}},
        {modeloProcesso_,
         {{"previsao", "dd/MM/yy hh:mm"}, {"inicio", "dd/MM/yy hh:mm"}, {"fim", "dd/MM/yy hh:mm"}}},
        {modeloReceita_, {{"datavencimento", "dd/MM/yy"}}},
        {modeloDespesa_, {{"datavencimento", "dd/MM/yy"}}},
    };
    // The cast holds because novaGrade creates each of these models as ModeloGradeProducao and
    // returns them through the base type.
    for (const auto& [modelo, campos] : formatos)
        static_cast<ModeloGradeProducao*>(modelo)->formatos = campos;
    ligarEventos();
    ligarCampos();
    // The type list is filled with its signals blocked, so the list of orders is not loaded while
    // the entries go in; EditarProducao, the last step, does the first load for the type that
    // ended up selected.
    definirDireitos();
    MontaComboCaracteristica();
    EditarProducao();
}

TMovimentoProducao::~TMovimentoProducao() = default;

// Makes a new repository at each call, so it follows the current historico_ without being told of
// a switch. The company restriction is added only when the user sees some but not all companies of
// the group; an empty visible list means no restriction.
TProducaoDb TMovimentoProducao::db() const
{
    TProducaoDb repo(*ConexaoRede(), historico_);
    const QStringList& visiveis = EstadoVariaveis().EmpresaVisivel;
    if (!visiveis.isEmpty() && visiveis.size() < EstadoVariaveis().EmpresaGrupo.size())
        repo.restringirEmpresas(visiveis);
    return repo;
}

// Copies the current row into a map with lower-case field names, the form the rule functions take.
// The copy does not follow later edits. With a closed or empty dataset the map is empty and its
// lookups give blank text, which callers such as MontaLucro turn into zero.
LinhaSql TMovimentoProducao::Linha(Dataset& ds) const
{
    LinhaSql l;
    if (!ds.active() || ds.isEmpty())
        return l;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field& f = ds.field(i);
        QString texto = f.asString();
        if (!f.isNull()) {
            // The rules read dates as the server writes them.
            const QVariant v = f.value();
            // Numbers as the server writes them, not as the screen shows them.
            if (v.typeId() == QMetaType::Double)
                texto = QString::number(v.toDouble(), 'g', 15);
            else if (v.typeId() == QMetaType::QDate)
                texto = v.toDate().toString("yyyy-MM-dd");
            else if (v.typeId() == QMetaType::QDateTime)
                texto = v.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
        }
        // Null fields are stored too, with their text form, so a key is there for each field of
        // the query.
        l.insert(f.name().toLower(), texto);
    }
    return l;
}

// The view follows the text chosen in CbTipo. Anything other than the two named types, an empty
// list included, counts as the production view.
VisaoProducao TMovimentoProducao::visao() const
{
    const QString t = CbTipo->currentText();
    if (t == "Orçamento")
        return VisaoProducao::Orcamento;
    if (t == "Cancelada")
        return VisaoProducao::Cancelada;
    return VisaoProducao::Producao;
}

// Creates a grid over a dataset and hands its model back through modelo. The form is installed as
// event filter here, which is how keys and focus changes of these grids reach eventFilter.
QTableView* TMovimentoProducao::novaGrade(Dataset& ds, ModeloGradeEditavel*& modelo,
                                          const QStringList& campos, const QStringList& titulos)
{
    auto* grade = new QTableView(this);
    modelo = new ModeloGradeProducao(ds, grade);
    modelo->setColumns(campos, titulos);
    grade->setModel(modelo);
    // Needs the selection model, which the view creates when it receives its model, so this comes
    // after setModel.
    modelo->followSelection(grade->selectionModel());
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->installEventFilter(this);
    return grade;
}

void TMovimentoProducao::montarTela()
{
    // Builds the fixed part of the form from top to bottom: the button row, the orders, the item
    // tabs, the footer tabs and the totals. Nothing is loaded here; the code relies on opcoes_ and
    // config_ having been read.
    auto* base = new QVBoxLayout(this);
    auto* icones = new QHBoxLayout;
    base->addLayout(icones);
    PnNomeOutro = new QPlainTextEdit(this);
    PnNomeOutro->setObjectName("PnNomeOutro");
    PnNomeOutro->setReadOnly(true);
    PnNomeOutro->setFocusPolicy(Qt::NoFocus);
    PnNomeOutro->setMaximumWidth(24);
    // Splitting on an empty separator gives single letters, which are stacked one per line to fit
    // the narrow strip: ANA becomes three lines. The tooltip keeps the name readable.
    PnNomeOutro->setPlainText(NomeUsuario.split(QString(), Qt::SkipEmptyParts).join('\n'));
    PnNomeOutro->setToolTip(NomeUsuario);
    icones->addWidget(PnNomeOutro);
    icones->addWidget(new QLabel("Tipo", this));
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName("CbTipo");
    icones->addWidget(CbTipo);
    BtVerVenda = BotaoProducao(this, icones, "BtVerVenda", "Ver venda");
    BtVerVenda->setToolTip("Ver venda gerada");
    BtPreview = BotaoProducao(this, icones, "BtPreview", "Previe&w");
    BtAtivo = BotaoProducao(this, icones, "BtAtivo", "Ativo");
    BtAtivo->hide();
    BtHistorico = BotaoProducao(this, icones, "BtHistorico", "Histórico");
    auto* calcular = BotaoProducao(this, icones, "BtCalcular", "&Total");
    connect(calcular, &QPushButton::clicked, this, [] { AbrirCalculadora("N"); });
    BtCliente = BotaoProducao(this, icones, "BtCliente", "Clientes");
    BtVerProduto = BotaoProducao(this, icones, "BtVerProduto", "Produtos");
    BtFiltro = BotaoProducao(this, icones, "BtFiltro", "&Filtro off");
    BtEstoque = BotaoProducao(this, icones, "BtEstoque", "Estoque");
    BtParlenk = BotaoProducao(this, icones, "BtParlenk", "Parlenk");
    BtParlenk->setToolTip("Acesso a Ocorrências do Parlenk");
    BtEntrega = BotaoProducao(this, icones, "BtEntrega", "Entregar");
    BtEntrega->setToolTip("Entregar o orçamento como Ordem de Produção");
    BtCalcularPrecoVenda = BotaoProducao(this, icones, "BtCalcularPrecoVenda", "Calcular");
    BtCalcularPrecoVenda->setToolTip("Calcular preço de venda");
    BtExcluir = BotaoProducao(this, icones, "BtExcluir", "Excluir");
    BtSaida = BotaoProducao(this, icones, "BtSaida", "Esc");
    icones->addStretch();
    ImCliente = new QLabel(this);
    ImCliente->setObjectName("ImCliente");
    // Scaled into 120 by 40 with its proportions kept; without a logo the label stays blank.
    if (!EstadoVariaveis().EmpresaLogo.isNull())
        ImCliente->setPixmap(QPixmap::fromImage(EstadoVariaveis().EmpresaLogo)
                                 .scaled(120, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icones->addWidget(ImCliente);

    DbgProducao = novaGrade(Producao, modeloProducao_, kCamposProducao,
                            {"Empresa [ F3 ]",
                             "Documento",
                             "Emissão",
                             "Nome do Cliente [ F3 ]",
                             "Funcionário [ F3 ]",
                             "% Com",
                             "Prazo",
                             "Título",
                             "Orçamento",
                             "Venda",
                             "Situação [F3]",
                             "Responsável [F3]",
                             "Conclusão",
                             "NF",
                             "Destino [F3]",
                             "Usuário",
                             "Objeto",
                             "Operador Alterou",
                             "Alterou",
                             "Projeto",
                             "RPS",
                             "Natureza [ F3 ]",
                             "Emissão"});
    DbgProducao->setObjectName("DbgProducao");
    // The conclusion is stamped by a double click or typed (its text rule and rights apply).
    modeloProducao_->somenteLeitura = {
        "numero", "orcamentoorigem", "vendagerada", "operador", "operadoratualizado", "datahoraatualizado",
        "rps",    "emissao"};
    auto* linhaProducao = new QHBoxLayout;
    // One letter per line makes an upright caption beside the order grid.
    Memo3 = new QLabel(QStringLiteral("P\ne\nd\ni\nd\no\ns"), this);
    Memo3->setObjectName("Memo3");
    Memo3->setAlignment(Qt::AlignCenter);
    linhaProducao->addWidget(Memo3);
    linhaProducao->addWidget(DbgProducao, 1);
    base->addLayout(linhaProducao, 3);
    MemoProducao = new QPlainTextEdit(this);
    MemoProducao->setObjectName("MemoProducao");
    MemoProducao->setToolTip("Descrição Livre");
    MemoProducao->setReadOnly(true);
    MemoProducao->setMaximumHeight(50);
    auto* linhaPedido = new QHBoxLayout;
    linhaPedido->addWidget(MemoProducao);
    ImZoomPedido = BotaoProducao(this, linhaPedido, "ImZoomPedido", "Zoom");
    ImZoomPedido->setToolTip("Descrição Livre");
    base->addLayout(linhaPedido);

    DbgProdutos = novaGrade(Produtos, modeloProdutos_, kCamposProdutos,
                            {"Ítem",         "Código [ F3 ]", "Cód Fábrica",   "Descrição [ F3 ]",
                             "Und",          "Custo",         "Acres Custo %", "R$ Venda",
                             "Desc %",       "Vendedor [F3]", "% Com",         "Qtde",
                             "Entregar",     "Concluído",     "Total",         "Marca",
                             "Qtde Uni",     "Altura",        "Largura",       "Comprimento",
                             "Destino [F3]", "% Icms",        "Trib cst",      "% Iss",
                             "% IPI",        "R$ Custo Prod"});
    DbgProdutos->setObjectName("DbgProdutos");
    // A flagged item is told by its colour; its flag column is not shown.
    DbgProdutos->setColumnHidden(int(kCamposProdutos.indexOf("Marca")), true);
    // These names are compared in lower case. Read-only columns also get their own cell colour,
    // because the painting rules in ligarEventos ask the model's flags.
    modeloProdutos_->somenteLeitura = {"precocusto", "total", "marca", "calculocusto"};
    // The quantity comes from the unit count and the measures when they are typed.
    if (opcoes_.qtdeUnMostrada())
        modeloProdutos_->somenteLeitura.insert("qtde");
    Pg = new QTabWidget(this);
    Pg->setObjectName("Pg");
    auto* paginaProdutos = new QWidget(Pg);
    paginaProdutos->setObjectName("PgProdutos");
    auto* produtos = new QVBoxLayout(paginaProdutos);
    produtos->addWidget(DbgProdutos, 3);
    MemoDetalhe = new QPlainTextEdit(this);
    MemoDetalhe->setObjectName("MemoDetalhe");
    MemoDetalhe->setReadOnly(true);
    MemoDetalhe->setMaximumHeight(50);
    PnTitulo = new QWidget(this);
    PnTitulo->setObjectName("PnTitulo");
    auto* titulos = new QGridLayout(PnTitulo);
    titulos->setContentsMargins(0, 0, 0, 0);
    // Twelve characteristics fill two blocks of six, each with labels above boxes. Index 7 gives
    // row (7 / 6) * 2 = 2 and column 1, so the eighth label sits in row 2, its box in row 3, and
    // both names end in 08.
    for (int i = 0; i < 12; ++i) {
        const QString n = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        LbCaracteristica[i] = new QLabel(config_.titulos.value(i), PnTitulo);
        LbCaracteristica[i]->setObjectName("LbCaracteristica" + n);
        DbCaracteristica[i] = new QComboBox(PnTitulo);
        DbCaracteristica[i]->setObjectName("DbCaracteristica" + n);
        DbCaracteristica[i]->setEditable(true);
        titulos->addWidget(LbCaracteristica[i], (i / 6) * 2, i % 6);
        titulos->addWidget(DbCaracteristica[i], (i / 6) * 2 + 1, i % 6);
        LbCaracteristica[i]->setToolTip("Click aqui pra Editar a Tabela");
        LbCaracteristica[i]->setCursor(Qt::PointingHandCursor);
        // Labels have no click signal, so the press is caught in eventFilter, which opens the
        // table behind the characteristic.
        LbCaracteristica[i]->installEventFilter(this);
        const bool visivel = CaracteristicaVisivel(i + 1);
        LbCaracteristica[i]->setVisible(visivel);
        DbCaracteristica[i]->setVisible(visivel);
        // Choosing from the list and leaving the box both lead to the same write. The second call
        // finds the text already stored and returns, so the item is not posted twice.
        connect(DbCaracteristica[i], &QComboBox::activated, this, [this, i] { GravarCaracteristica(i + 1); });
        connect(DbCaracteristica[i]->lineEdit(), &QLineEdit::editingFinished, this,
                [this, i] { GravarCaracteristica(i + 1); });
        // The filter goes on the inner line edit, the widget that receives the keys of an editable
        // box; eventFilter compares against that object.
        DbCaracteristica[i]->lineEdit()->installEventFilter(this);
    }
    produtos->addWidget(PnTitulo);
    auto* linhaDetalhe = new QHBoxLayout;
    linhaDetalhe->addWidget(MemoDetalhe);
    ImZoomDetalhe = BotaoProducao(this, linhaDetalhe, "ImZoomDetalhe", "Zoom");
    produtos->addLayout(linhaDetalhe);
    // This page has to stay first: PgChange and BtCalcularPrecoVendaClick come back to it by index
    // 0.
    Pg->addTab(paginaProdutos, "Produtos a Produzir");
    auto* fotos = new QWidget(Pg);
    fotos->setObjectName("PgFotos");
    auto* lf = new QVBoxLayout(fotos);
    ImLogo = new QLabel(fotos);
    ImLogo->setObjectName("ImLogo");
    ImLogo->setAlignment(Qt::AlignCenter);
    lf->addWidget(ImLogo, 1);
    CkZoom = new QCheckBox("Stretch", fotos);
    CkZoom->setObjectName("CkZoom");
    lf->addWidget(CkZoom);
    Pg->addTab(fotos, "Foto do Produto Gravada no Banco");
    auto* hd = new QWidget(Pg);
    hd->setObjectName("PgFotoHd");
    auto* lh = new QVBoxLayout(hd);
    ImagemHd = new QLabel(hd);
    ImagemHd->setObjectName("ImagemHd");
    ImagemHd->setAlignment(Qt::AlignCenter);
    lh->addWidget(ImagemHd, 1);
    CaminhoFoto = new QLineEdit(hd);
    CaminhoFoto->setObjectName("caminhofoto");
    CaminhoFoto->setReadOnly(true);
    lh->addWidget(CaminhoFoto);
    Pg->addTab(hd, "Foto do Produto com Endereço Gravado no HD");
    base->addWidget(Pg, 3);

    PgRodape = new QTabWidget(this);
    PgRodape->setObjectName("PgRodape");
    DbgMateriaPrima =
        novaGrade(MatPrima, modeloMateriaPrima_, kCamposMateriaPrima,
                  TitulosMateriaPrima(MedidasMateriaPrimaDe(opcoes_),
                                      {"Ítem", "Emp Produção [F3] ", "Código [F3]",
                                       "Descrição da Matéria Prima [ F3 ]", "Und", "Largura", "Comprimento",
                                       "M x M", "F.C.(custo)", "R$ Uni", "Qtde Un", "Qtde", "% Perda",
                                       "Concluído", "Total", "Operador", "Funcionário [F3]", "Alterou"}));
    DbgMateriaPrima->setObjectName("DbgMateriaPrima");
    modeloMateriaPrima_->somenteLeitura = {"descricao", "metroquadrado", "precounitario",
                                           "total",     "operador",      "datahoraalteracao"};
    // Each footer grid with the memo of its row's notes under it.
    const auto paginaComMemo = [this](QTableView* grade, const QString& nome, QPlainTextEdit*& memo) {
        // Returns the page and hands the memo back through the reference. The memo is not bound to
        // the dataset: the scroll hooks fill it and eventFilter writes it back when the focus
        // leaves.
        auto* pagina = new QWidget(PgRodape);
        pagina->setObjectName(nome);
        auto* v = new QVBoxLayout(pagina);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(grade, 3);
        memo = new QPlainTextEdit(pagina);
        memo->setObjectName(nome == "PgMateriaPrima" ? "MemoMateriaPrima" : "MemoProcesso");
        memo->setMaximumHeight(50);
        v->addWidget(memo);
        return pagina;
    };
    // Raw materials at index 0 and steps at index 1 are positions ExcluirClick relies on when a
    // refused deletion points the user to a page.
    PgRodape->addTab(paginaComMemo(DbgMateriaPrima, "PgMateriaPrima", MemoMateriaPrima), "Matéria Prima");
    DbgProcesso =
        novaGrade(Processo, modeloProcesso_,
                  {"id_prodativ", "qtde", "Previsao", "Inicio", "Fim", "custo", "id_maquina", "id_operador"},
                  {"Atividade [ F3 ]", "Qtde", "Previsão", "Começo", "Fim", "Custo", "Máquina [ F3 ]",
                   "Operador [ F3 ]"});
    DbgProcesso->setObjectName("DbgProcesso");
    // The start and end are stamped by a double click or typed; the start only with its right.
    modeloProcesso_->somenteLeitura = {"custo"};
    PgRodape->addTab(paginaComMemo(DbgProcesso, "PgProcesso", MemoProcesso), "Processos");
    auto* complexidade = new QWidget(this);
    complexidade->setObjectName("PgComplexidade");
    auto* fc = new QFormLayout(complexidade);
    // Both counts and the cost are results of MontaComplexidadeTela, filled when the page is
    // opened or the current item changes while it is showing.
    EdQtdeProcesso = CaixaProducao(complexidade, fc, "EdQtdeProcesso", "Qtde Processos", true);
    EdQtdeProduzir = CaixaProducao(complexidade, fc, "EdQtdeProduzir", "Qtde Produzir", true);
    EdCustoComplexidade = new QLineEdit(complexidade);
    EdCustoComplexidade->setObjectName("EdCustoComplexidade");
    EdCustoComplexidade->setReadOnly(true);
    LbProdComplexidade = new QLabel("Complexidade R$", complexidade);
    LbProdComplexidade->setObjectName("LbProdComplexidade");
    fc->addRow(LbProdComplexidade, EdCustoComplexidade);
    PgRodape->addTab(complexidade, "Complexidade");
    auto* pagamentos = new QWidget(this);
    pagamentos->setObjectName("PgPagamentos");
    auto* lp = new QVBoxLayout(pagamentos);
    auto* botoesPagamento = new QHBoxLayout;
    lp->addLayout(botoesPagamento);
    Receita = BotaoProducao(pagamentos, botoesPagamento, "Receita", "Receita");
    Receita->setToolTip("Converter Movimento");
    Despesa = BotaoProducao(pagamentos, botoesPagamento, "Despesa", "Despesa");
    Despesa->setToolTip("Converter Movimento");
    auto* grades = new QHBoxLayout;
    lp->addLayout(grades);
    DbgDespesa =
        novaGrade(Despesas, modeloDespesa_, {"DataVencimento", "ValorPrevisto"}, {"Vencimento", "Valor R$"});
    DbgDespesa->setObjectName("DbgDespesa");
    // Entries are listed here, not typed; a double click opens one in the financial screen.
    DbgDespesa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grades->addWidget(DbgDespesa);
    DbgReceita = novaGrade(RecPag, modeloReceita_,
                           {"Documento", "DataVencimento", "ValorPrevisto", "DataPagamento", "ValorReal"},
                           {"Documento", "Vencimento", "Valor R$", "Pagamento", "Valor R$"});
    DbgReceita->setObjectName("DbgReceita");
    DbgReceita->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grades->addWidget(DbgReceita);
    PnHistorico = new QLabel(pagamentos);
    PnHistorico->setObjectName("PnHistorico");
    lp->addWidget(PnHistorico);
    PgRodape->addTab(pagamentos, "Pagamentos / Recebimentos");
    // "Custos OP": the order's cost breakdown, typed by the user into the header's columns.
    auto* custos = new QWidget(this);
    custos->setObjectName("PgCustos");
    auto* fcu = new QFormLayout(custos);
    // The first text of each pair serves three times: as the column written in the order, as the
    // box's object name and as the lower-case key used when Producao scrolls and fills the box.
    const std::pair<const char*, const char*> colunasCusto[] = {{"customatprima", "Matéria prima R$"},
                                                                {"customaoobra", "Processos R$"},
                                                                {"custocomplexidade", "Complexidade R$"},
                                                                {"custooperacional", "Operacional"},
                                                                {"custoterceiros", "Terceiros"},
                                                                {"lucrodesejado", "Lucro desejado"},
                                                                {"impostos", "Impostos"}};
    for (const auto& [coluna, rotulo] : colunasCusto) {
        QLineEdit* caixa = CaixaProducao(custos, fcu, coluna, rotulo);
        CustosOp.emplace_back(coluna, caixa);
        // Filling a box from the program resets its modified flag, so a box the user merely passes
        // through writes nothing.
        connect(caixa, &QLineEdit::editingFinished, this, [this, caixa, coluna = QString(coluna)] {
            if (!Producao.active() || Producao.isEmpty() || !caixa->isModified())
                return;
            // Lowered before the write, so a second editingFinished for the same typing, for
            // instance when the post moves the focus, finds nothing to do.
            caixa->setModified(false);
            // Starting the edit here brings in the order's own refusals through beforeEdit; an
            // order already being typed simply takes the value along and is posted with it.
            if (Producao.state() == Dataset::State::Browse)
                Producao.edit();
            Producao.fieldByName(coluna).setAsFloat(TextoParaValor(caixa->text()));
            Producao.post();
        });
    }
    PgRodape->addTab(custos, "Custos OP");
    base->addWidget(PgRodape, 2);

    auto* lucro = new QFormLayout;
    base->addLayout(lucro);
    DescontoTotal = CaixaProducao(this, lucro, "DescontoTotal", " Desc R$");
    AcrescimoTotal = CaixaProducao(this, lucro, "AcrescimoTotal", " Acrésc. R$");
    TotalGeral = CaixaProducao(this, lucro, "TotalGeral", " Total R$", true);
    EdCustoMatPrima = CaixaProducao(this, lucro, "EdCustoMatPrima", " Custos R$", true);
    EdLucroPercentual = CaixaProducao(this, lucro, "EdLucroPercentual", " Luc %", true);
    LucroReal = CaixaProducao(this, lucro, "LucroReal", " Luc R$", true);
    // Gives the result boxes a value until MontaLucro fills them.
    for (QLineEdit* e : {EdCustoMatPrima, EdLucroPercentual, LucroReal})
        e->setText("0,00");
}

void TMovimentoProducao::montarPaineis()
{
    // Both pointers are set anew by each PainelProducao call and name the layouts of the panel
    // being filled at that moment.
    QFormLayout* c = nullptr;
    QHBoxLayout* b = nullptr;
    PnFiltro = PainelProducao(this, "PnFiltro", "Filtrar", c, b);
    DocumentoFiltro = CaixaProducao(PnFiltro, c, "DocumentoFiltro", "Número");
    RecnoFiltro = CaixaProducao(PnFiltro, c, "RecnoFiltro", "Registro");
    OrcamentoFt = CaixaProducao(PnFiltro, c, "OrcamentoFt", "Orçamento");
    UsuarioFt = CaixaProducao(PnFiltro, c, "UsuarioFt", "Usuário");
    ClienteFiltro = CaixaProducao(PnFiltro, c, "ClienteFiltro", "Cliente");
    EmissaoInicioFiltro = CaixaProducao(PnFiltro, c, "EmissaoInicioFiltro", "Emissão Início");
    EmissaoFimFiltro = CaixaProducao(PnFiltro, c, "EmissaoFimFiltro", "Emissão Fim");
    ObjetoFt = CaixaProducao(PnFiltro, c, "ObjetoFt", "Objeto");
    TituloFt = CaixaProducao(PnFiltro, c, "TituloFt", "Titulo");
    // Captures c by reference, so it adds rows to whichever form c points at; it belongs to the
    // filter panel and must not be called once the next panel has been created.
    auto lista = [&](const QString& nome, const QString& rotulo) {
        auto* combo = new QComboBox(PnFiltro);
        combo->setObjectName(nome);
        combo->setEditable(true);
        c->addRow(rotulo, combo);
        return combo;
    };
    DestinoFiltro = lista("DestinoFiltro", "Destino");
    FuncionarioFiltro = lista("FuncionarioFiltro", "Funcionário");
    EmpresaFiltro = lista("EmpresaFiltro", "Empresa");
    NotaFiscalFiltro = CaixaProducao(PnFiltro, c, "NotaFiscalFiltro", "Nota Fiscal");
    ResponsavelFiltro = lista("ResponsavelFiltro", "Responsável");
    OcorrenciaFiltro = lista("OcorrenciaFiltro", "Situação");
    PrazoInicioFiltro = CaixaProducao(PnFiltro, c, "PrazoInicioFiltro", "Prazo Início");
    PrazoFimFiltro = CaixaProducao(PnFiltro, c, "PrazoFimFiltro", "Prazo Fim");
    ConclusaoInicioFiltro = CaixaProducao(PnFiltro, c, "ConclusaoInicioFiltro", "Conclusão Início");
    ConclusaoFimFiltro = CaixaProducao(PnFiltro, c, "ConclusaoFimFiltro", "Conclusão Fim");
    CodigoFiltro = CaixaProducao(PnFiltro, c, "CodigoFiltro", "Código");
    SituacaoMateriaPrima = lista("SituacaoMateriaPrima", "Matéria Prima");
    SituacaoMateriaPrima->setEditable(false);
    // lerFiltro turns the chosen index straight into FiltroProducao::Situacao, so the order of the
    // entries here carries their meaning. The same goes for the process list below.
    SituacaoMateriaPrima->addItems({"Pendente e Concluído", "Pendente", "Concluído"});
    SituacaoProcesso = lista("SituacaoProcesso", "Processos");
    SituacaoProcesso->setEditable(false);
    SituacaoProcesso->addItems({"Pendente e Concluído", "Processo Pendente", "Processo Concluído"});
    AtividadeFiltro = CaixaProducao(PnFiltro, c, "AtividadeFiltro", "Atividade");
    MaquinaFiltro = CaixaProducao(PnFiltro, c, "MaquinaFiltro", "Máquina");
    OperadorFiltro = CaixaProducao(PnFiltro, c, "OperadorFiltro", "Operador");
    // The lists of the drop-downs, each with a blank first entry.
    CarregarCombo(FuncionarioFiltro, ConexaoRede(), "vendedor", "Nome", "demissao='' or demissao is null", {},
                  true, true);
    CarregarCombo(DestinoFiltro, ConexaoRede(), "Destino", "Destino", {}, {}, true, true);
    CarregarCombo(OcorrenciaFiltro, ConexaoRede(), "TabOcor", "Ocorrencia", {}, {}, true, true);
    CarregarCombo(ResponsavelFiltro, ConexaoRede(), "Operador", "Operador", {}, {}, true, true);
    // Companies come from the session, not from a table, so their blank first entry is added by
    // hand.
    EmpresaFiltro->addItem(QString());
    EmpresaFiltro->addItems(EstadoVariaveis().EmpresaVisivel);
    for (QComboBox* combo :
         {FuncionarioFiltro, DestinoFiltro, OcorrenciaFiltro, ResponsavelFiltro, EmpresaFiltro}) {
        // No entry is current, which leaves the text blank and the field out of the user's choices
        // until something is picked.
        combo->setCurrentIndex(-1);
        combo->installEventFilter(this);
    }
    CkAtraso = MarcaProducao(PnFiltro, c, "CkAtraso", "Ordem de Produção Atrasadas");
    CkNaoConcluida = MarcaProducao(PnFiltro, c, "CkNaoConcluida", "Ordem de Produção não Concluídas");
    Ck50 = MarcaProducao(PnFiltro, c, "Ck50", "Mostrar 50 Registros");
    // Neither direction is ticked at the start; sharing a parent makes the two exclude each other.
    // Only the descending one is read, so no choice and an ascending choice come to the same.
    CkDecrescente = new QRadioButton("Decrescente", PnFiltro);
    CkDecrescente->setObjectName("CkDecrescente");
    CkCrescente = new QRadioButton("Crescente", PnFiltro);
    CkCrescente->setObjectName("CkCrescente");
    c->addRow(CkDecrescente, CkCrescente);
    CkLucroNegativo = MarcaProducao(PnFiltro, c, "CkLucroNegativo", "Lucro Negativo");
    LimpaCampos = BotaoProducao(PnFiltro, b, "LimpaCampos", "&Limpar Campos");
    CancelaFiltro = BotaoProducao(PnFiltro, b, "CancelaFiltro", "&Anular Filtro");
    // Both act only while the panel is open.
    LimpaCampos->setEnabled(false);
    CancelaFiltro->setEnabled(false);
    FiltroSiga = BotaoProducao(PnFiltro, b, "FiltroSiga", "Filtrar");
    SaidaObjetos = BotaoProducao(PnFiltro, b, "SaidaObjetos", "Esc");
    // A reminder of the Delete key of the drop-downs; it has no action of its own.
    BotaoProducao(PnFiltro, b, "Del", "Del")->setToolTip("Click no Campo e Tecle DEL");

    PnPagarDespesa = PainelProducao(this, "PnPagarDespesa", "Despesa", c, b);
    FornecedorDespesa = new QComboBox(PnPagarDespesa);
    FornecedorDespesa->setObjectName("FornecedorDespesa");
    c->addRow("Fornecedor", FornecedorDespesa);
    ValorDespesa = CaixaProducao(PnPagarDespesa, c, "ValorDespesa", "Valor");
    HistoricoDespesa = CaixaProducao(PnPagarDespesa, c, "HistoricoDespesa", "Histórico");
    SigaDespesa = BotaoProducao(PnPagarDespesa, b, "SigaDespesa", "Siga");
    SaidaDespesa = BotaoProducao(PnPagarDespesa, b, "SaidaDespesa", "Esc");

    PnEntrega = PainelProducao(this, "PnEntrega", "Data da Entrega", c, b);
    EdEntrega = CaixaProducao(PnEntrega, c, "EdEntrega", "Entrega");
    // The mask fixes the shape of the date, not its validity; DataEntregaValida judges the text
    // when the user goes on.
    EdEntrega->setInputMask("99/99/9999");
    EntregaSiga = BotaoProducao(PnEntrega, b, "EntregaSiga", "Siga");
    EntregaSaida = BotaoProducao(PnEntrega, b, "EntregaSaida", "Esc");

    PnCalcularPreco = PainelProducao(this, "PnCalcularPreco", "Calcular Preço", c, b);
    auto* paginas = new QTabWidget(PnCalcularPreco);
    c->addRow(paginas);
    auto* preco = new QWidget(paginas);
    preco->setObjectName("PgPreco");
    auto* fp = new QFormLayout(preco);
    // The read-only boxes carry figures taken when the calculator opened; the four percentages
    // that can be typed are read back by BtSigaCalcularPrecoClick.
    EdCustoMateriaPrima = CaixaProducao(preco, fp, "EdCustoMateriaPrima", "Matéria Prima", true);
    EdCustoProcesso = CaixaProducao(preco, fp, "EdCustoProcesso", "Processos", true);
    EdCustoComissaoOR = CaixaProducao(preco, fp, "EdCustoComissaoOR", "% Comissão Vendedor", true);
    EdCustoOperacional = CaixaProducao(preco, fp, "EdCustoOperacional", "% Margem contribuição");
    EdCustoFrete = CaixaProducao(preco, fp, "EdCustoFrete", "% Comissão Representante");
    EdCustoDebitoIcms = CaixaProducao(preco, fp, "EdCustoDebitoIcms", "% Desconto");
    EdCustoImposto = CaixaProducao(preco, fp, "EdCustoImposto", "% Impostos");
    EdPrecoVenda = CaixaProducao(preco, fp, "EdPrecoVenda", "Preço Venda", true);
    BtSigaCalcularPreco = new QPushButton("Siga", preco);
    BtSigaCalcularPreco->setObjectName("BtSigaCalcularPreco");
    fp->addRow(BtSigaCalcularPreco);
    paginas->addTab(preco, "Preço");
    auto* porta = new QWidget(paginas);
    porta->setObjectName("PgDimensoes");
    auto* fd = new QFormLayout(porta);
    EdHr = CaixaProducao(porta, fd, "EdHr", "HR = Altura do Rolo");
    EdHva = CaixaProducao(porta, fd, "EdHva", "HVA = Altura da Porta");
    EdLva = CaixaProducao(porta, fd, "EdLva", "LVA = Largura da porta");
    EdHpl = CaixaProducao(porta, fd, "EdHpl", "HPL = altura do piso a laje");
    EdHg = CaixaProducao(porta, fd, "EdHg", "HG = altura da guia");
    EdRg = CaixaProducao(porta, fd, "EdRg", "RG = Ressalto da Guia");
    CbPosicaoRolo = new QComboBox(porta);
    CbPosicaoRolo->setObjectName("CbPosicaoRolo");
    // The texts matter as well as the order: BtSigaCalcularPortaClick compares them word for word.
    CbPosicaoRolo->addItems({"Fora do vão", "Dentro do vão"});
    fd->addRow("Posição do Rolo", CbPosicaoRolo);
    CbPerfil = new QComboBox(porta);
    CbPerfil->setObjectName("CbPerfil");
    CbPerfil->addItems({"Transvision", "Fechado"});
    fd->addRow("Perfil", CbPerfil);
    EdCp = CaixaProducao(porta, fd, "EdCp", "CP = Comp Perfil", true);
    EdCr = CaixaProducao(porta, fd, "EdCr", "CR = Comp Rolo", true);
    EdCs = CaixaProducao(porta, fd, "EdCs", "CS = Comp Soleira", true);
    EdCg = CaixaProducao(porta, fd, "EdCg", "CG = Comp da Guia", true);
    EdQp = CaixaProducao(porta, fd, "EdQp", "QP = Qtde de Perfis", true);
    EdA = CaixaProducao(porta, fd, "EdA", "A = Área da Porta", true);
    EdP = CaixaProducao(porta, fd, "EdP", "P = Peso da Porta", true);
    EdxQp = CaixaProducao(porta, fd, "EdxQp", "CP x QP", true);
    BtSigaCalcularPorta = new QPushButton("Siga", porta);
    BtSigaCalcularPorta->setObjectName("BtSigaCalcularPorta");
    fd->addRow(BtSigaCalcularPorta);
    paginas->addTab(porta, "Dimensões da Porta (mm)");
    BtSaidaCalcularPreco = BotaoProducao(PnCalcularPreco, b, "BtSaidaCalcularPreco", "Esc");
    // Enter in the panels' boxes goes on to the next box (eventFilter).
    for (QFrame* painel : {PnFiltro, PnPagarDespesa, PnEntrega, PnCalcularPreco}) {
        // The search is recursive, so it also finds the line edits inside the editable drop-downs;
        // eventFilter therefore has to recognise both the drop-down and its inner box.
        for (QLineEdit* e : painel->findChildren<QLineEdit*>())
            e->installEventFilter(this);
        for (QComboBox* e : painel->findChildren<QComboBox*>())
            e->installEventFilter(this);
    }
}

// Connects the widgets and installs the dataset hooks that hold the screen's rules. It runs once,
// after all widgets and panels exist and before the first load, since that load already depends on
// the scroll hooks and the cell colours.
void TMovimentoProducao::ligarEventos()
{
    connect(CbTipo, &QComboBox::currentTextChanged, this, [this] { EditarProducao(); });
    // The memos, the cost boxes and the totals enter as their grids do (eventFilter).
    for (QWidget* w : {static_cast<QWidget*>(MemoMateriaPrima), static_cast<QWidget*>(MemoProcesso)})
        w->installEventFilter(this);
    // The memo has no binding of its own, so each move to another raw material has to bring that
    // row's note.
    MatPrima.afterScroll = [this](Dataset& ds) {
        MemoMateriaPrima->setPlainText(Linha(ds).value("observacao"));
    };
    Processo.afterScroll = [this](Dataset& ds) { MemoProcesso->setPlainText(Linha(ds).value("observacao")); };
    for (QWidget* w : {static_cast<QWidget*>(MemoProducao), static_cast<QWidget*>(MemoDetalhe),
                       static_cast<QWidget*>(DescontoTotal), static_cast<QWidget*>(AcrescimoTotal)})
        w->installEventFilter(this);
    for (const auto& [coluna, caixa] : CustosOp)
        caixa->installEventFilter(this);
    // Read-only is a property of the column, so row 0 answers for all rows. An empty grid has no
    // row to ask and counts as editable.
    auto somenteLeitura = [](ModeloGradeEditavel* m, int coluna) {
        return !(m->flags(m->index(0, coluna)) & Qt::ItemIsEditable) && m->rowCount() > 0;
    };
    // A row's values as stored, read without moving the dataset's current record.
    auto linhaDe = [](Dataset& ds, ModeloGradeEditavel*, int linha) {
        // Painting asks for rows other than the current one. Moving the dataset for that would run
        // its scroll hooks and reload the grids below in the middle of a paint. A row outside the
        // data gives an empty map.
        LinhaSql l;
        if (!ds.active() || linha < 0 || linha >= ds.recordCount())
            return l;
        for (int i = 0; i < ds.fieldCount(); ++i)
            l.insert(ds.field(i).name().toLower(), ds.rawAt(linha, i).value_or(QString()));
        return l;
    };
    DbgProducao->setItemDelegate(
        new PinturaGradeProducao(DbgProducao, [=, this](int linha, int coluna, bool selecionada) {
            return CorCelulaOrdem(linhaDe(Producao, modeloProducao_, linha), visao(), HojeProducao(),
                                  somenteLeitura(modeloProducao_, coluna), selecionada, corGrade());
        }));
    DbgProdutos->setItemDelegate(
        new PinturaGradeProducao(DbgProdutos, [=, this](int linha, int coluna, bool selecionada) {
            return CorCelulaItem(linhaDe(Produtos, modeloProdutos_, linha),
                                 somenteLeitura(modeloProdutos_, coluna), selecionada, corGrade());
        }));
    DbgMateriaPrima->setItemDelegate(new PinturaGradeProducao(DbgMateriaPrima, [=, this](int, int coluna,
                                                                                         bool selecionada) {
        // The colour of a raw-material cell depends on its field and the measuring mode and not on
        // the row's values, so the rule gets the field name. A column without a field passes a
        // blank name.
        const QString campo = MatPrima.active() && modeloMateriaPrima_->fieldIndex(coluna) >= 0
                                  ? MatPrima.field(modeloMateriaPrima_->fieldIndex(coluna)).name()
                                  : QString();
        return CorCelulaMateriaPrima(campo, opcoes_.porPeso, opcoes_.porArea,
                                     somenteLeitura(modeloMateriaPrima_, coluna), selecionada, corGrade());
    }));
    // Process steps: the grid's colour, silver where not typed; payables black on white; the
    // selected cell yellow.
    DbgProcesso->setItemDelegate(
        new PinturaGradeProducao(DbgProcesso, [=, this](int, int coluna, bool selecionada) {
            return CorCelulaProcesso(somenteLeitura(modeloProcesso_, coluna), selecionada, corGrade());
        }));
    DbgDespesa->setItemDelegate(new PinturaGradeProducao(
        DbgDespesa, [](int, int, bool selecionada) { return CorCelulaProcesso(false, selecionada); }));
    // Receivables: red when overdue, green when due later, blue once paid; the selected cell yellow.
    DbgReceita->setItemDelegate(
        new PinturaGradeProducao(DbgReceita, [=, this](int linha, int, bool selecionada) {
            // The rule gives the text colour on a white cell; a selected cell then replaces both
            // colours so that the cursor stays visible.
            CorCelulaProducao cor{Qt::white,
                                  CorDaReceita(linhaDe(RecPag, modeloReceita_, linha), HojeProducao())};
            if (selecionada)
                cor = {Qt::yellow, Qt::black};
            return cor;
        }));
    // A title click sorts the orders by that column, after asking when a row is being typed.
    // A title click sorts the grid by that column, after asking when a row below is being typed
    // (the order grid looks at the orders, items and raw materials; the item grid at the last two).
    struct OrdemGrade
    {
        // One entry per sortable grid: the field member its reload sorts by, the datasets in which
        // typing would be lost, and the reload itself. campo points at a member of the form, so a
        // choice lasts through later reloads.
        QTableView* grade;
        ModeloGradeEditavel* modelo;
        Dataset* dados;
        QString* campo;
        std::vector<Dataset*> abaixo;
        std::function<void()> montar;
    };
    const std::vector<OrdemGrade> ordens = {
        {DbgProducao,
         modeloProducao_,
         &Producao,
         &campoOrdemProducao_,
         {&Producao, &Produtos, &MatPrima},
         [this] { MontaProducao(); }},
        {DbgProdutos,
         modeloProdutos_,
         &Produtos,
         &campoOrdemProdutos_,
         {&Produtos, &MatPrima},
         [this] { MontaProdutos(); }},
        {DbgMateriaPrima,
         modeloMateriaPrima_,
         &MatPrima,
         &campoOrdemMateriaPrima_,
         {&MatPrima},
         [this] { MontaMateriaPrima(); }},
    };
    // The entry is copied into each handler, since the list is gone when this method returns; the
    // pointers inside it refer to members that live as long as the form.
    for (const OrdemGrade& o : ordens)
        connect(o.grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, o](int coluna) {
            // A column with no field behind it cannot be sorted by, and a closed dataset has no
            // field names to ask.
            const int indice = o.modelo->fieldIndex(coluna);
            if (indice < 0 || !o.dados->active())
                return;
            const QString campo = o.dados->field(indice).name();
            for (Dataset* ds : o.abaixo)
                if (ds->active() && ds->state() != Dataset::State::Browse) {
                    // The first dataset found in typing asks for all: a yes leaves the loop and
                    // the reload drops what was typed, any other answer puts the focus back and
                    // keeps the old order.
                    if (MostrarMensagem(NomeUsuario + ", Atenção. você click no barra de títulos [" + campo +
                                            "] para ordenar por este campo porém " +
                                            " você está no modo de inclusão/alteração de itens, se o sistema "
                                            "ordenar pelo "
                                            "título que clickou os dados alterados serão perdidos,  " +
                                            " confirma operação ?",
                                        "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
                        o.grade->setFocus();
                        return;
                    }
                    break;
                }
            *o.campo = campo;
            // The printed listing names its order by the title the user saw, so the caption is
            // kept beside the field name.
            if (o.grade == DbgProducao)
                tituloOrdemProducao_ = o.modelo->headerData(coluna, Qt::Horizontal).toString();
            o.montar();
        });
    connect(Pg, &QTabWidget::currentChanged, this, [this] { PgChange(); });
    connect(DbgProducao, &QTableView::clicked, this, [this] { DbgProducaoCellClick(); });
    connect(CkZoom, &QCheckBox::toggled, ImLogo, &QLabel::setScaledContents);
    // The complexity is worked out when its page comes up, which spares the calculation on each
    // item while another page is showing.
    connect(PgRodape, &QTabWidget::currentChanged, this, [this] {
        if (PgRodape->currentWidget()->objectName() == "PgComplexidade")
            MontaComplexidadeTela();
    });
    connect(BtHistorico, &QPushButton::clicked, this, [this] { HistoricoClick(); });
    connect(BtAtivo, &QPushButton::clicked, this, [this] { AtivoClick(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] {
        // The button stays off while the panel is open and SaidaObjetosClick turns it on again. An
        // order being typed is cancelled first, because filtering reads the list anew.
        BtFiltro->setEnabled(false);
        if (Producao.state() != Dataset::State::Browse && Producao.active())
            Producao.cancel();
        mostrarPainel(PnFiltro);
        CancelaFiltro->setEnabled(true);
        LimpaCampos->setEnabled(true);
        DocumentoFiltro->setFocus();
        FiltroSiga->setText("&Filtrar");
    });
    connect(FiltroSiga, &QPushButton::clicked, this, [this] { FiltroSigaClick(); });
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] { CancelaFiltroClick(); });
    connect(LimpaCampos, &QPushButton::clicked, this, [this] { LimpaCamposClick(); });
    connect(SaidaObjetos, &QPushButton::clicked, this, [this] { SaidaObjetosClick(); });
    connect(Receita, &QPushButton::clicked, this, [this] { ReceitaClick(); });
    connect(Despesa, &QPushButton::clicked, this, [this] { DespesaClick(); });
    connect(SigaDespesa, &QPushButton::clicked, this, [this] { SigaDespesaClick(); });
    connect(SaidaDespesa, &QPushButton::clicked, PnPagarDespesa, &QWidget::hide);
    connect(BtEntrega, &QPushButton::clicked, this, [this] { EntregaClick(); });
    connect(EntregaSiga, &QPushButton::clicked, this, [this] { EntregaSigaClick(); });
    connect(EntregaSaida, &QPushButton::clicked, PnEntrega, &QWidget::hide);
    connect(BtCalcularPrecoVenda, &QPushButton::clicked, this, [this] { BtCalcularPrecoVendaClick(); });
    connect(BtSigaCalcularPreco, &QPushButton::clicked, this, [this] { BtSigaCalcularPrecoClick(); });
    connect(BtSigaCalcularPorta, &QPushButton::clicked, this, [this] { BtSigaCalcularPortaClick(); });
    connect(BtSaidaCalcularPreco, &QPushButton::clicked, PnCalcularPreco, &QWidget::hide);
    connect(BtVerVenda, &QPushButton::clicked, this, [this] { BtVerVendaClick(); });
    connect(BtCliente, &QPushButton::clicked, this, [this] { VerClienteClick(); });
    connect(BtParlenk, &QPushButton::clicked, this, [this] {
        NotificarDocumento("Prd=" + Linha(Producao).value("numero") + "[" + Linha(Producao).value("recno") +
                               "]",
                           Linha(Producao).value("cliente"));
    });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(BtVerProduto, &QPushButton::clicked, this, [this] { VerProdutosClick(); });
    connect(BtEstoque, &QPushButton::clicked, this, [this] { EstokClick(); });
    connect(ImZoomPedido, &QPushButton::clicked, this, [this] { ImZoomPedidoClick(); });
    connect(ImZoomDetalhe, &QPushButton::clicked, this, [this] { ImZoomDetalheClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { SairClick(); });
    connect(BtPreview, &QPushButton::clicked, this, [this] { NotaClick(); });
    connect(DbgProducao, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClickProducao(i.column()); });
    connect(DbgProdutos, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClickProdutos(i.column()); });
    connect(DbgMateriaPrima, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClickMateriaPrima(i.column()); });
    connect(DbgProcesso, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClickProcesso(i.column()); });
    // An entry opens in the payables and receivables screen.
    for (auto [grade, ds] : {std::pair{DbgReceita, &RecPag}, {DbgDespesa, &Despesas}})
        connect(grade, &QTableView::doubleClicked, this, [this, ds = ds] {
            // A double click on an empty list has no record to open.
            if (ds->isEmpty())
                return;
            PedidoDocumento pedido;
            pedido.registro = ds->fieldByName("recno").asString();
            pedido.formulario = this;
            if (!AbrirDocumentoRegistrado("Financeiro", pedido))
                FuncaoIndisponivel("TCprContas");
        });
    // The status line shows the history of the entry of the grid last entered or moved in.
    RecPag.afterScroll = [this](Dataset& ds) { PnHistorico->setText(" " + Linha(ds).value("historico")); };
    // Both lists can share the handler because it reads the dataset passed to it and not a fixed
    // one.
    Despesas.afterScroll = RecPag.afterScroll;

    // The rules of the datasets: who may change what, what a new row takes, what follows a post.
    // The header's write and what follows it (deadline, customer, conclusion) are one unit; the
    // conclusion's question is asked before anything is written, and the grids are read again
    // once the unit committed.
    Producao.unitOfWork = true;
    // The answer is kept in concluirPendentes_ because it is needed in afterPost, once the row has
    // been written. guardada_ supplies the state before the edit for comparison.
    Producao.beforePost = [this](Dataset& ds) {
        concluirPendentes_ = PerguntarConclusaoOrdem(Linha(ds), guardada_);
    };
    // The check comes first: if it refuses by throwing, guardada_ keeps what it held. The
    // conclusion flag is then taken again from the row as it is before any typing.
    Producao.beforeEdit = [this](Dataset& ds) {
        VerificarEdicaoOrdem(visao(), Linha(ds));
        guardada_.concluida = GuardarOrdem(Linha(ds)).concluida;
    };
    // A new order starts from the defaults of the current view and the default company. It has no
    // earlier state, so guardada_ is emptied and the write that follows compares with nothing.
    Producao.afterInsert = [this](Dataset& ds) {
        aplicar(ds, NovaOrdem(visao(), config_, EmpresaPadrao));
        guardada_ = {};
    };
    // Brings the whole screen to the order now current: the memo, the cost boxes, the items with
    // their raw materials and steps, the financial entries and the profit. During an insert
    // guardada_ is left alone, as afterInsert has just emptied it.
    Producao.afterScroll = [this](Dataset& ds) {
        if (ds.state() != Dataset::State::Insert)
            guardada_ = GuardarOrdem(Linha(ds));
        MemoProducao->setPlainText(Linha(ds).value("observacao"));
        for (const auto& [coluna, caixa] : CustosOp)
            caixa->setText(ValorTela(Linha(ds).value(coluna).toDouble()));
        MontaProdutos();
        FiltrarRecPag();
        MontaLucro();
    };
    // The order is read back by its record number, so the follow-up works on what was written and
    // not on the row as typed. guardada_ still holds the earlier state at this point.
    Producao.afterPost = [this](Dataset& ds) {
        AposGravarOrdem(db(), db().OrdemPorRecno(ds.fieldByName("recno").asString()), guardada_,
                        concluirPendentes_);
    };
    // Runs when the unit has been committed. The order is kept in the filtered list, guardada_
    // moves on to the written state so that the next edit compares with it, and the dependent
    // grids are read again.
    Producao.afterCommit = [this](Dataset& ds) {
        manterNaLista(ds.fieldByName("recno").asString());
        guardada_ = GuardarOrdem(db().OrdemPorRecno(ds.fieldByName("recno").asString()));
        MontaProdutos();
        FiltrarRecPag();
        MontaLucro();
    };
    // "R$ Custo Prod": what one unit of the item's quantity costs.
    Produtos.addCalculatedField("calculocusto", FieldType::String, 30);
    // The value is stored as text already formatted with four places, because a cost per unit can
    // be smaller than a cent. The column exists in the dataset alone and is read-only in the grid.
    Produtos.onCalcFields = [](Dataset& ds) {
        ds.fieldByName("calculocusto")
            .setRaw(ValorTela(
                CustoPorUnidade(ds.fieldByName("PrecoCusto").asFloat(), ds.fieldByName("Qtde").asFloat()),
                4));
    };
    // An item's edit depends on its order as well as on itself, so both rows go to the rule.
    Produtos.beforeEdit = [this](Dataset& ds) { VerificarEdicaoItem(visao(), Linha(Producao), Linha(ds)); };
    // The new item's values come from its order and from the options, which is why an item cannot
    // be started before there is an order.
    Produtos.afterInsert = [this](Dataset& ds) {
        aplicar(ds, NovoItem(db(), visao(), Linha(Producao), opcoes_));
    };
    // An item carries its own raw materials and steps, so moving to another one reloads both grids
    // along with the description and the characteristics.
    Produtos.afterScroll = [this](Dataset& ds) {
        MemoDetalhe->setPlainText(Linha(ds).value("detalhada"));
        MostrarCaracteristicas();
        MontaMateriaPrima();
        MontaProcesso();
        // The footer's complexity and the item's picture pages show the item now current.
        if (PgRodape->currentWidget() && PgRodape->currentWidget()->objectName() == "PgComplexidade")
            MontaComplexidadeTela();
        // PgChange sets this flag while it works, so a scroll that its own work sets off does not
        // start it again.
        if (!mostrandoPagina_)
            PgChange();
    };
    // The total is worked out at each write from quantity, price and discount, so the stored
    // figure follows what was typed even though the column itself is read-only. An item without
    // its number is checked for before that.
    Produtos.beforePost = [this](Dataset& ds) {
        VerificarItemPreenchido(ds.fieldByName("Item").asString());
        ds.fieldByName("Total").setAsFloat(TotalItemProducao(ds.fieldByName("Qtde").asFloat(),
                                                             ds.fieldByName("PrecoVenda").asFloat(),
                                                             ds.fieldByName("Desconto").asFloat()));
    };
    // The order's total is recomputed in the database and the order row is then read again to show
    // it. recarregarOrdemAtual does that without the scroll hook, so the cursor stays in the
    // items.
    Produtos.afterPost = [this](Dataset&) {
        RecalcularTotalOrdem(db(), Linha(Producao).value("empresa"), Linha(Producao).value("numero"));
        recarregarOrdemAtual();
    };
    // Unlike an item, a raw material is also judged by the order it belongs to under the current
    // view, so a refusal can come from either row.
    MatPrima.beforeEdit = [this](Dataset& ds) {
        VerificarEdicaoMateriaPrima(visao(), Linha(Producao), Linha(ds));
    };
    // The new row takes its link from both the current order and the current item.
    MatPrima.afterInsert = [this](Dataset& ds) {
        aplicar(ds, NovaMateriaPrima(Linha(Producao), Linha(Produtos)));
    };
    // Works in four steps: gather what was typed, have the rules judge it, compute the measures,
    // cost and total, and keep the earlier state for afterPost. A refusal leaves by exception
    // after putting the row and the cursor where the user can go on.
    MatPrima.beforePost = [this](Dataset& ds) {
        // The earlier values come from the database, as the dataset already holds the typed ones.
        // A new row has none and gets an empty map.
        const LinhaSql m = Linha(ds), antes = ds.state() == Dataset::State::Edit
                                                  ? db().MateriaPrima(m.value("recno"))
                                                  : LinhaSql{};
        // Collects the typed row, its stored code and description and the item it serves, so that
        // the rule can tell a new row from a changed code and see a raw material given its own
        // item's code.
        MateriaPrimaDigitada d;
        d.nova = ds.state() == Dataset::State::Insert;
        d.empresa = m.value("empresa");
        d.empresaBaixa = m.value("empresabaixa");
        d.empresaBaixaVisivel = ConfigAtiva("producaomateriaprimaempresa");
        d.codigo = m.value("codigo");
        d.descricao = m.value("descricao");
        d.codigoGuardado = antes.value("codigo");
        d.descricaoGuardada = antes.value("descricao");
        d.vendedor = m.value("vendedor");
        d.qtde = m.value("qtde").toDouble();
        d.codigoItem = Linha(Produtos).value("codigo");
        d.qtdeItem = Linha(Produtos).value("qtde").toDouble();
        // The starting value covers a refusal the rule does not classify: no branch below matches
        // it and the exception just goes on.
        RecusaMateriaPrima recusa = RecusaMateriaPrima::Outra;
        try {
            VerificarMateriaPrimaAntesGravar(db(), visao(), opcoes_, d, &recusa);
        } catch (const SilentAbort&) {
            // A quantity the kit did not confirm is emptied for typing again; a quantity of zero
            // sends the cursor to the units (or to the quantity when units are hidden).
            // A row the user may not change, or whose code was changed, goes back to what it was.
            if (recusa == RecusaMateriaPrima::Cancelada) {
                ds.cancel();
            } else if (recusa == RecusaMateriaPrima::Kit) {
                ds.fieldByName("Qtde").setAsFloat(0);
                focarMateriaPrima("qtde");
            } else if (recusa == RecusaMateriaPrima::Quantidade) {
                const int unidades = colunaMateriaPrima("qtdeunitaria");
                focarMateriaPrima(unidades < 0 || DbgMateriaPrima->isColumnHidden(unidades) ? "qtde"
                                                                                            : "qtdeunitaria");
            }
            // Passed on so that the post is abandoned; without it the refused row would go on to
            // the calculations and be written.
            throw;
        }
        ValoresMateriaPrima v;
        v.qtde = d.qtde;
        v.qtdeUnitaria = m.value("qtdeunitaria").toDouble();
        v.altura = m.value("altura").toDouble();
        v.largura = m.value("largura").toDouble();
        v.fatorCusto = m.value("precovenda").toDouble();
        // Example by area: 2 by 1.5 gives 3, and a cost factor of 10 then makes the unit price 30.
        // Without area measuring the typed or stored unit price is kept.
        v.metroQuadrado = v.altura * v.largura;
        v.precoUnitario =
            opcoes_.porArea ? v.metroQuadrado * v.fatorCusto : m.value("precounitario").toDouble();
        // Comes between the area figures and the total, since weight, unit price and total all
        // work on the same v.
        if (MedidaDe(opcoes_) == MedidaMateriaPrima::Peso)
            MatPrimaCalcularPeso(db(), v, d.empresa, d.codigo, d.descricao);
        TotalAoGravarMateriaPrima(v, MedidaDe(opcoes_), opcoes_.porArea);
        // The results are put into the row about to be written, four of them in columns whose
        // value the user sees change after leaving the line.
        ds.fieldByName("MetroQuadrado").setAsFloat(v.metroQuadrado);
        ds.fieldByName("PrecoUnitario").setAsFloat(v.precoUnitario);
        ds.fieldByName("Qtde").setAsFloat(v.qtde);
        ds.fieldByName("Total").setAsFloat(v.total);
        ds.fieldByName("operador").setAsString(NomeUsuario);
        ds.fieldByName("datahoraalteracao").setAsDateTime(AgoraProducao());
        // By the time afterPost runs the dataset no longer says whether the row was new, so the
        // answer and the old values are kept in members.
        materiaNova_ = d.nova;
        materiaAntes_ = antes;
    };
    // A new row is logged as an inclusion; a changed one is compared, old values against the row
    // read back. In both cases the product's balance is recounted and the profit shown again,
    // since the cost has changed.
    MatPrima.afterPost = [this](Dataset& ds) {
        if (materiaNova_)
            GravarLog("Inclusão de Matéria Prima",
                      "Incluído Matéria Prima " + ds.fieldByName("Codigo").asString() +
                          " Descrição=" + ds.fieldByName("Descricao").asString());
        else
            RegistrarAlteracoesMateriaPrima(db(), materiaAntes_,
                                            db().MateriaPrima(ds.fieldByName("recno").asString()));
        RecontarSaldo(ds.fieldByName("Codigo").asString(), ds.fieldByName("Empresa").asString(), false, false,
                      nullptr);
        MontaLucro();
    };
    Processo.afterInsert = [this](Dataset& ds) { aplicar(ds, NovoProcesso(Linha(Produtos))); };
    Processo.beforeEdit = [this](Dataset&) { VerificarEdicaoProcesso(visao(), Linha(Producao)); };
    // The cost is taken from the activity and the quantity at each write, which is why its column
    // is not typed.
    Processo.beforePost = [this](Dataset& ds) {
        ds.fieldByName("custo").setAsFloat(
            CustoProcesso(db(), ds.fieldByName("id_prodativ").asString(), ds.fieldByName("qtde").asFloat()));
    };
    Processo.afterPost = [this](Dataset&) { MontaLucro(); };
}

int TMovimentoProducao::colunaMateriaPrima(const QString& campo)
{
    // A negative answer means the grid has no such column; callers test for it before using the
    // number.
    return modeloMateriaPrima_->columnOfField(campo);
}

void TMovimentoProducao::focarMateriaPrima(const QString& campo)
{
    const int coluna = colunaMateriaPrima(campo);
    if (coluna < 0)
        return;
    // recNo counts from 1 and grid rows from 0, so record 3 is row 2. The lower bound covers a
    // dataset that stands on no record.
    const int linha = std::max(0, MatPrima.recNo() - 1);
    DbgMateriaPrima->setCurrentIndex(modeloMateriaPrima_->index(linha, coluna));
}

void TMovimentoProducao::aplicar(Dataset& ds, const CamposProducao& campos)
{
    // Values for columns the query does not have are skipped, so the rules can name a field that a
    // given table lacks.
    for (const auto& [coluna, valor] : campos.valores())
        if (Field* f = ds.findField(coluna))
            f->setValue(valor);
}

// Rights decide which document types exist for the user and which buttons respond. The list is
// filled in this order, so the first type allowed becomes the current one and production is
// preferred when it is permitted.
void TMovimentoProducao::definirDireitos()
{
    // Without the block, clearing and filling would each change the text and start EditarProducao,
    // which reloads the orders.
    const QSignalBlocker bloqueio(CbTipo);
    CbTipo->clear();
    if (TemDireito("ProducaoVer", false))
        CbTipo->addItem("Produção");
    if (TemDireito("OrProducaoVer", false))
        CbTipo->addItem("Orçamento");
    if (TemDireito("producaocanceladaver", false))
        CbTipo->addItem("Cancelada");
    BtVerVenda->setEnabled(TemDireito("producaovervenda", false));
    BtEstoque->setEnabled(TemDireito("EstVerEstoque", false));
    Despesa->setEnabled(TemDireito("ProducaoLancarDespesa", false));
    Receita->setEnabled(TemDireito("ProducaoLancarReceita", false));
}

// Adjusts the whole screen to the document type, the archive switch, the user's rights and the
// settings, and ends by filtering again. Whoever changes one of these has to call it, as
// HistoricoClick and AtivoClick do. Columns are looked up by field name, so it works on grids with
// or without data.
void TMovimentoProducao::EditarProducao()
{
    const VisaoProducao v = visao();
    const bool orcamento = v == VisaoProducao::Orcamento, cancelada = v == VisaoProducao::Cancelada;
    BtPreview->setEnabled(!cancelada);
    BtHistorico->setEnabled(v == VisaoProducao::Producao && TemDireito("ProducaoVerHistorico", false));
    // Delivery turns a quote into an order, so the button belongs to quotes of the active tables.
    BtEntrega->setVisible(orcamento && !historico_);
    PgRodape->setVisible(!cancelada);
    // A quote has no entries yet; its origin, conclusion, RPS and invoice are an order's.
    for (int i = 0; i < PgRodape->count(); ++i)
        if (PgRodape->widget(i)->objectName() == "PgPagamentos")
            PgRodape->setTabVisible(i, !orcamento);
    auto* modeloOrdem = static_cast<ModeloGradeProducao*>(modeloProducao_);
    // The caption is kept in the model by column number and shows after the header signal that
    // follows. The F3 and F4 hints change because the keys offered differ by view.
    modeloOrdem->titulosDoModo[kCamposProducao.indexOf("Cliente")] =
        orcamento   ? "[F3] Cliente [F4] Cliente Potencial"
        : cancelada ? "Cliente"
                    : "Cliente [F3]";
    emit modeloOrdem->headerDataChanged(Qt::Horizontal, 0, modeloOrdem->columnCount() - 1);
    MostrarColunasProducao(DbgProducao, kCamposProducao, {"orcamentoorigem"}, !orcamento);
    if (!cancelada)
        MostrarColunasProducao(DbgProducao, kCamposProducao, {"Conclusao", "rps", "NF"}, !orcamento);
    for (QPlainTextEdit* m : {MemoProducao, MemoDetalhe}) {
        // Grey shows that the free texts of a cancelled order cannot be typed; the other views go
        // back to the form's own colour.
        QPalette p = m->palette();
        p.setColor(QPalette::Base, cancelada ? QColor(192, 192, 192) : palette().color(QPalette::Base));
        m->setPalette(p);
    }
    // Cancelled and archived orders can be looked at but not typed.
    const bool leitura = cancelada || historico_;
    // The order's free text and the item's detailed description are typed as their grids are.
    for (QPlainTextEdit* m : {MemoProducao, MemoDetalhe, MemoMateriaPrima, MemoProcesso})
        m->setReadOnly(leitura);
    DescontoTotal->setReadOnly(leitura);
    AcrescimoTotal->setReadOnly(leitura);
    // Besides stopping the editors, this setting is what eventFilter reads to decide whether the
    // Down key may start a new row.
    for (QTableView* g : {DbgProducao, DbgProdutos, DbgMateriaPrima, DbgProcesso})
        g->setEditTriggers(leitura ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    // Quotes and orders have separate rights for seeing amounts. The boxes are hidden, not
    // emptied: MontaLucro goes on filling them.
    const bool valores =
        orcamento ? TemDireito("orproducaovervalores", false) : TemDireito("producaovervalores", false);
    for (QLineEdit* e :
         {AcrescimoTotal, DescontoTotal, TotalGeral, EdCustoMatPrima, EdLucroPercentual, LucroReal})
        e->setVisible(valores);
    // What the clerk sees of costs and prices follows his rights; who wrote a raw material and
    // where it is taken from, the network settings.
    MostrarColunasProducao(DbgProdutos, kCamposProdutos,
                           {"Total", "PrecoCusto", "PrecoVenda", "Acrescimo", "Desconto", "calculocusto"},
                           TemDireito("produtosvervalores", false));
    const MedidasMateriaPrima medidas = MedidasMateriaPrimaDe(opcoes_);
    const bool valoresMateria = orcamento ? TemDireito("materiaprimaorcamentovervalores", false)
                                          : TemDireito("materiaprimaproducaovervalores", false);
    for (const QString& campo : QStringList{"Largura", "Altura", "MetroQuadrado", "QtdeUnitaria",
                                            "PrecoVenda", "PrecoUnitario", "Total"}) {
        // A money column needs two conditions, that the measuring mode shows it and that the user
        // may see values. So without that right Largura can still appear while Total does not.
        const bool valor = campo == "PrecoVenda" || campo == "PrecoUnitario" || campo == "Total";
        MostrarColunasProducao(DbgMateriaPrima, kCamposMateriaPrima, {campo},
                               !medidas.ocultas.contains(campo) && (!valor || valoresMateria));
    }
    // These two columns have a meaning only where raw materials may be taken from another company,
    // the setting asked for here.
    MostrarColunasProducao(DbgMateriaPrima, kCamposMateriaPrima, {"empresabaixa", "dataconclusao"},
                           ConfigAtiva("producaomateriaprimaempresa"));
    MostrarColunasProducao(DbgMateriaPrima, kCamposMateriaPrima, {"vendedor"},
                           ConfigAtiva("producaomateriaprimaempresa"));
    MostrarColunasProducao(DbgMateriaPrima, kCamposMateriaPrima, {"operador", "datahoraalteracao"},
                           ConfigAtiva("producaomatprimaexibiroperador"));
    MostrarColunasProducao(DbgProducao, kCamposProducao, {"operadoratualizado", "datahoraatualizado"},
                           ConfigAtiva("producaoexibiroperador"));
    MostrarColunasProducao(DbgProducao, kCamposProducao, {"placa"}, opcoes_.objetoVisivel);
    MostrarColunasProducao(DbgProducao, kCamposProducao, {"projeto"}, opcoes_.projeto);
    MostrarColunasProducao(DbgProducao, kCamposProducao, {"Comissao"},
                           TemDireito("ProducaoVerComissao", false));
    MostrarColunasProducao(DbgProdutos, kCamposProdutos, {"destino"}, opcoes_.destinoProduto);
    // The measures serve two purposes, so either option brings them in; the length belongs to the
    // dimensions alone.
    MostrarColunasProducao(DbgProdutos, kCamposProdutos, {"Altura", "Largura"},
                           opcoes_.itensComDimensoes || opcoes_.qtdeUnMostrada());
    MostrarColunasProducao(DbgProdutos, kCamposProdutos, {"Comprimento"}, opcoes_.itensComDimensoes);
    MostrarColunasProducao(DbgProdutos, kCamposProdutos, {"QtdeUn"}, opcoes_.qtdeUnMostrada());
    Receita->setVisible(!orcamento);
    // Without the right to see others' documents the user field holds the user's name, locked.
    const bool outros = orcamento ? TemDireito("producaoverorcamentooutros", false)
                                  : TemDireito("producaoveropoutros", false);
    UsuarioFt->setText(outros ? QString() : NomeUsuario);
    UsuarioFt->setReadOnly(!outros);
    QPalette usuario = UsuarioFt->palette();
    usuario.setColor(QPalette::Base, outros ? QColor(Qt::white) : QColor(192, 192, 192));
    UsuarioFt->setPalette(usuario);
    Despesa->setVisible(!orcamento);
    // The conditions hold the name of the table and the type, so a change of view has to build
    // them again; this also loads the list.
    FiltroSigaClick();
}

// Copies the panel into a filter as it stands, without checking it. It is called for building the
// conditions and again by MontaProducao for the order and the limit of the query, so the boxes
// count at each reload and not just when the filter is applied.
FiltroProducao TMovimentoProducao::lerFiltro() const
{
    FiltroProducao f;
    f.documento = DocumentoFiltro->text();
    f.registro = RecnoFiltro->text();
    f.orcamento = OrcamentoFt->text();
    f.cliente = ClienteFiltro->text();
    f.emissaoInicio = EmissaoInicioFiltro->text();
    f.emissaoFim = EmissaoFimFiltro->text();
    f.codigoMateriaPrima = CodigoFiltro->text();
    f.objeto = ObjetoFt->text();
    f.titulo = TituloFt->text();
    f.destino = DestinoFiltro->currentText();
    f.funcionario = FuncionarioFiltro->currentText();
    f.empresa = EmpresaFiltro->currentText();
    f.notaFiscal = NotaFiscalFiltro->text();
    f.responsavel = ResponsavelFiltro->currentText();
    f.ocorrencia = OcorrenciaFiltro->currentText();
    f.prazoInicio = PrazoInicioFiltro->text();
    f.prazoFim = PrazoFimFiltro->text();
    f.conclusaoInicio = ConclusaoInicioFiltro->text();
    f.conclusaoFim = ConclusaoFimFiltro->text();
    // The position in the list is the value, as montarPaineis fills both lists in that order.
    f.materiaPrima = FiltroProducao::Situacao(SituacaoMateriaPrima->currentIndex());
    f.processo = FiltroProducao::Situacao(SituacaoProcesso->currentIndex());
    f.atividade = AtividadeFiltro->text();
    f.maquina = MaquinaFiltro->text();
    f.operador = OperadorFiltro->text();
    f.atraso = CkAtraso->isChecked();
    f.naoConcluida = CkNaoConcluida->isChecked();
    f.limitar50 = Ck50->isChecked();
    f.decrescente = CkDecrescente->isChecked();
    // The negative profit narrows the list from the filtering on, until the filter is cancelled.
    f.lucroNegativo = lucroNegativo_;
    return f;
}

void TMovimentoProducao::FiltroSigaClick()
{
    // A wrong emission date names its field and ends the filtering before any condition is built.
    if (!EmissaoInicioFiltro->text().trimmed().isEmpty())
        ValidarDataEdit(EmissaoInicioFiltro->text(), "a data Inicial", EmissaoInicioFiltro);
    if (!EmissaoFimFiltro->text().trimmed().isEmpty())
        ValidarDataEdit(EmissaoFimFiltro->text(), "a data Final", EmissaoFimFiltro);
    // The conditions name their table, which differs between the active and the archive view, so
    // they are tied to the view they were built for.
    const QString tabela = TabelasDaProducao(historico_).producao;
    // Set before lerFiltro, which reads this member and not the tick box.
    lucroNegativo_ = CkLucroNegativo->isChecked();
    condicoes_ = MontarFiltroProducao(lerFiltro(), visao(), tabela, HojeProducao());
    condicaoLista_ = CondicaoListaProducao(visao(), tabela, condicoes_);
    BtFiltro->setText(condicoes_.filtro.isEmpty() ? "&Filtro off" : "&Filtro on");
    // The list is loaded before the panel closes, so SaidaObjetosClick can place the cursor on
    // rows that are already there.
    MontaProducao();
    SaidaObjetosClick();
}

// Puts the filter panel away and hands control back to the order grid, whether the filter was
// applied, cancelled or left. Other code should close the panel through here, since hiding it
// alone would leave the filter button switched off.
void TMovimentoProducao::SaidaObjetosClick()
{
    CancelaFiltro->setEnabled(false);
    LimpaCampos->setEnabled(false);
    FiltroSiga->setText("Filtrar");
    PnFiltro->hide();
    // The row is kept, or row 0 taken when there is none, but the column goes back to the first
    // one on screen, as a hidden cell cannot hold a visible cursor.
    if (DbgProducao->model() && DbgProducao->model()->columnCount() > 0)
        DbgProducao->setCurrentIndex(DbgProducao->model()->index(
            std::max(0, DbgProducao->currentIndex().row()), FirstVisibleColumn(DbgProducao)));
    BtFiltro->setEnabled(true);
    DbgProducao->setFocus();
}

// An order just written stays in the filtered list though the filter would not pick it: its record
// number becomes one more alternative of the filter (once).
void TMovimentoProducao::manterNaLista(const QString& recno)
{
    // Without a filter there is nothing that would leave the order out.
    if (condicoes_.filtro.isEmpty() || recno.isEmpty())
        return;
    const QString tabela = TabelasDaProducao(historico_).producao;
    // With a filter A and record 5 the condition becomes (A or T.Recno=5), T being the table and
    // the number quoted; record 7 later gives ((A or T.Recno=5) or T.Recno=7). The closing bracket
    // is part of the text searched for, so each number is added once.
    const QString alternativa = " or " + tabela + ".Recno=" + ColocarAspas(recno) + ")";
    if (condicoes_.filtro.contains(alternativa))
        return;
    condicoes_.filtro = "(" + condicoes_.filtro + alternativa;
    // The list condition is derived from the filter, so it is built again; the next reload uses
    // it.
    condicaoLista_ = CondicaoListaProducao(visao(), tabela, condicoes_);
}

// Drops the conditions but leaves the boxes as typed, so filtering again, or changing the document
// type, applies them once more. LimpaCamposClick is what empties the boxes.
void TMovimentoProducao::CancelaFiltroClick()
{
    const QString tabela = TabelasDaProducao(historico_).producao;
    condicoes_ = {{}, "Todo o Arquivo", {}, {}};
    lucroNegativo_ = false;
    // The type's own condition stays, otherwise orders, quotes and cancelled orders would appear
    // together.
    condicaoLista_ = CondicaoTipoProducao(visao(), tabela);
    BtFiltro->setText("&Filtro off");
    MontaProducao();
    SaidaObjetosClick();
}

void TMovimentoProducao::LimpaCamposClick()
{
    for (QComboBox* c :
         {FuncionarioFiltro, DestinoFiltro, OcorrenciaFiltro, ResponsavelFiltro, EmpresaFiltro})
        c->setCurrentIndex(-1);
    // The search includes the inner boxes of the drop-downs. Read-only boxes are passed over,
    // which keeps the user name that EditarProducao locks in place.
    for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>())
        if (!e->isReadOnly())
            e->clear();
    // The ticks and the pending or concluded choices are the clerk's way of looking: they stay.
}

void TMovimentoProducao::recarregar(Dataset& ds, const QString& sql, ModeloGradeEditavel* modelo)
{
    // What is being typed is dropped, not written, so a caller that wants to keep it has to post
    // or ask first. The cancel comes before the close because the query is about to be replaced.
    if (ds.active() && ds.state() != Dataset::State::Browse)
        ds.cancel();
    ds.close();
    ds.setSql(sql);
    ds.open();
    // The model is read again after the open, as it shows the rows of the query just run; the
    // cursor then goes to the first record, and callers that need another one locate it
    // afterwards.
    modelo->reload();
    ds.first();
}

// Writes a memo back to its row when the focus leaves it. A refusal or a failed write puts the
// stored text back and passes the exception on.
void TMovimentoProducao::gravarMemo(Dataset& ds, const QString& campo, QPlainTextEdit* memo)
{
    // An empty dataset has no row to take the text unless one is being inserted, which is why the
    // state is asked along with the count.
    if (memo->isReadOnly() || !ds.active() || (ds.state() == Dataset::State::Browse && ds.recordCount() == 0))
        return;
    const QString texto = memo->toPlainText();
    // Unchanged text starts no edit, so passing through a memo neither meets the row's refusals
    // nor writes anything.
    if (texto == ds.fieldByName(campo).asString())
        return;
    try {
        if (ds.state() == Dataset::State::Browse)
            ds.edit(); // the row's own refusals (a concluded order, a generated sale) apply
        ds.fieldByName(campo).setAsString(texto);
        // Posts the whole row, so other fields being typed in it are written with the memo.
        ds.post();
    } catch (...) {
        // Refused: the memo shows again what the row holds.
        memo->setPlainText(ds.fieldByName(campo).asString());
        throw;
    }
}

// Writes the discount or the surcharge of the order, then recomputes its total. A read-only box or
// the lack of an order ends it at once.
void TMovimentoProducao::gravarTotalCabecalho(const QString& campo, QLineEdit* caixa)
{
    if (caixa->isReadOnly() || !Producao.active() ||
        (Producao.state() == Dataset::State::Browse && Producao.isEmpty()))
        return;
    const double valor = TextoParaValor(caixa->text());
    // Compared as money and not as raw numbers, so a difference smaller than the amounts can show
    // does not count as a change. The text is still rewritten in the standard format: 5 becomes
    // 5,00.
    if (Dinheiro::deDouble(valor) == Dinheiro::deDouble(Producao.fieldByName(campo).asFloat())) {
        caixa->setText(ValorTela(valor));
        return;
    }
    try {
        if (Producao.state() == Dataset::State::Browse)
            Producao.edit(); // the order's own refusals apply
        Producao.fieldByName(campo).setAsFloat(valor);
        Producao.post();
    } catch (...) {
        // The box goes back to the value the order holds, then the refusal is passed on.
        caixa->setText(ValorTela(Producao.fieldByName(campo).asFloat()));
        throw;
    }
    // The order's total is its items with the surcharge and less the discount: it follows them.
    const LinhaSql o = Linha(Producao);
    // Comes after the post, because the total is worked out in the database from what is stored
    // there.
    RecalcularTotalOrdem(db(), o.value("empresa"), o.value("numero"));
    recarregarOrdemAtual();
}

// Reads the orders again with the same one current, for changes made behind the dataset such as a
// new total. An order being typed is left alone, as a refresh would disturb it, and only the
// figures are shown anew.
void TMovimentoProducao::recarregarOrdemAtual()
{
    if (Producao.active() && Producao.state() == Dataset::State::Browse && !Producao.isEmpty()) {
        const QString recno = Linha(Producao).value("recno");
        // Without its scroll event: the item grid keeps its current item.
        auto rolar = std::exchange(Producao.afterScroll, {});
        auto antesDeRolar = std::exchange(Producao.beforeScroll, {});
        // Puts both hooks back. It runs on the normal way out and on failure alike: losing them
        // would leave the grids below stuck on the old order from then on.
        const auto religar = [&] {
            Producao.afterScroll = std::move(rolar);
            Producao.beforeScroll = std::move(antesDeRolar);
        };
        try {
            Producao.refresh();
            // The position is found again by record number, as the refreshed rows may stand in
            // another order.
            Producao.locate({"recno"}, {recno});
        } catch (...) {
            religar();
            throw;
        }
        religar();
    }
    MontaLucro();
}

// Loads the order list from the stored condition and then everything that hangs on the current
// order. The title, colours and child grids are refreshed here too, so callers that change the
// filter, the sort field or the archive switch need nothing else.
void TMovimentoProducao::MontaProducao()
{
    const TabelasProducao t = TabelasDaProducao(historico_);
    FiltroProducao f = lerFiltro();
    QString condicao = condicaoLista_;
    const QStringList& visiveis = EstadoVariaveis().EmpresaVisivel;
    // Added here and not kept in condicaoLista_, so whoever reuses that condition has to bring in
    // the company limit separately, as NotaClick does.
    if (!visiveis.isEmpty() && visiveis.size() < EstadoVariaveis().EmpresaGrupo.size())
        condicao += " and " + t.producao + ".Empresa in (" + ListaAspas(visiveis) + ")";
    // Edits have to go to the table the rows came from, which differs between the active and the
    // archive view.
    Producao.updateTable = t.producao;
    recarregar(Producao, SqlListaProducao(t, condicao, condicoes_.materiaPrima, campoOrdemProducao_, f),
               modeloProducao_);
    setWindowTitle(TituloListaProducao(visao(), historico_, Producao.recordCount(), f.limitar50));
    // Navy titles, the sort column highlighted; purple for the raw materials, orange for the steps.
    coresTitulos(modeloProducao_, Producao, QColor(0, 0, 128), Qt::white, campoOrdemProducao_);
    // The history view's grids are silver, the active view's white.
    for (QTableView* grade : {DbgProducao, DbgProdutos, DbgMateriaPrima, DbgProcesso}) {
        QPalette p = grade->palette();
        p.setColor(QPalette::Base, corGrade());
        grade->setPalette(p);
    }
    // Called outright so that the dependent grids are refilled for an empty list too, when there
    // is no order to scroll to.
    MontaProdutos();
    FiltrarRecPag();
    MontaLucro();
}

// Loads the items of the current order by company and number, then the rows below the current
// item. Column 13, hidden for quotes, is DataConclusao counted from zero in kCamposProdutos, so
// that number has to follow if the list changes.
void TMovimentoProducao::MontaProdutos()
{
    const TabelasProducao t = TabelasDaProducao(historico_);
    const LinhaSql o = Linha(Producao);
    // With no order, or one without a number, a filler text is searched for, so that items stored
    // with a blank number are not listed as belonging to it.
    const QString numero = o.value("numero").isEmpty() ? QStringLiteral("abc") : o.value("numero");
    Produtos.updateTable = t.produtos;
    recarregar(Produtos,
               "select * from " + t.produtos + " where Empresa=" + ColocarAspas(o.value("empresa")) +
                   " and Numero=" + ColocarAspas(numero) + OrdemItensProducao(campoOrdemProdutos_),
               modeloProdutos_);
    // The conclusion date is no quote's; the cancelled view keeps the column as it was.
    if (visao() != VisaoProducao::Cancelada)
        DbgProdutos->setColumnHidden(13, visao() == VisaoProducao::Orcamento);
    coresTitulos(modeloProdutos_, Produtos, QColor(0, 0, 128), Qt::white, campoOrdemProdutos_);
    // The memo is set here as well as in the scroll hook, so that it is emptied when the order has
    // no items.
    MemoDetalhe->setPlainText(Linha(Produtos).value("detalhada"));
    MontaMateriaPrima();
    MontaProcesso();
}

// Raw materials hang on the item's record number, not on its code, so the same product in two
// items keeps separate lists. Without an item the search is for a blank number.
void TMovimentoProducao::MontaMateriaPrima()
{
    const TabelasProducao t = TabelasDaProducao(historico_);
    MatPrima.updateTable = t.matprima;
    QString sql =
        "select * from " + t.matprima + " where id_produto=" + ColocarAspas(Linha(Produtos).value("recno"));
    const QStringList& visiveis = EstadoVariaveis().EmpresaVisivel;
    // The limit looks at the company the material is taken from, which can differ from the order's
    // own.
    if (!visiveis.isEmpty() && visiveis.size() < EstadoVariaveis().EmpresaGrupo.size())
        sql += " and EmpresaBaixa in (" + ListaAspas(visiveis) + ")";
    recarregar(MatPrima, sql + " order by " + campoOrdemMateriaPrima_, modeloMateriaPrima_);
    coresTitulos(modeloMateriaPrima_, MatPrima, QColor(128, 0, 128), Qt::white, campoOrdemMateriaPrima_);
    MemoMateriaPrima->setPlainText(Linha(MatPrima).value("observacao"));
}

void TMovimentoProducao::MontaProcesso()
{
    // An archived item's steps were archived with it.
    const QString tabela = TabelasDaProducao(historico_).processo;
    // The archive's steps are edited, if at all, in the archive's table, never in the active one.
    Processo.updateTable = tabela;
    recarregar(Processo,
               "select * from " + tabela +
                   " where id_produto=" + ColocarAspas(Linha(Produtos).value("recno")) + " order by Codigo",
               modeloProcesso_);
    // Steps are not sorted by a title click, so no field is named and the first column on screen
    // is highlighted instead.
    coresTitulos(modeloProcesso_, Processo, QColor(255, 128, 0), Qt::white, {},
                 FirstVisibleColumn(DbgProcesso));
    MemoProcesso->setPlainText(Linha(Processo).value("observacao"));
}

// Shows the receivables and payables of the current order. The function of the same name outside
// the class finds them; this method turns its result into two editable-style datasets by record
// number.
void TMovimentoProducao::FiltrarRecPag()
{
    const FinanceiroOrdem f = ::FiltrarRecPag(db(), Linha(Producao));
    // Each list is read again from the table it came from: an order archived with its entries
    // still shows them in the active view, and a record number of the archive is another entry
    // in the active table.
    auto listar = [&](Dataset& ds, const std::vector<LinhaSql>& linhas, const QString& tabela,
                      ModeloGradeEditavel* modelo) {
        // The 0 keeps the list from being empty, which SQL does not accept: no entries give in
        // (0), and records 7 and 9 give in (0,7,9) with the last two quoted.
        QStringList recnos{"0"};
        for (const LinhaSql& l : linhas)
            recnos << ColocarAspas(l.value("recno"));
        recarregar(
            ds, "select * from " + tabela + " where recno in (" + recnos.join(',') + ") order by Documento",
            modelo);
    };
    listar(RecPag, f.receitas, f.tabelaReceitas, modeloReceita_);
    listar(Despesas, f.despesas, f.tabelaDespesas, modeloDespesa_);
}

// Shows the order's total, discount and surcharge as stored, and works out cost, profit and
// percentage anew from the database. It is therefore called after each write that changes a cost
// or a price. With no order the stored amounts show as 0,00.
void TMovimentoProducao::MontaLucro()
{
    const LinhaSql o = Linha(Producao);
    const double total = o.value("total").toDouble();
    TotalGeral->setText(ValorTela(total));
    DescontoTotal->setText(ValorTela(o.value("descontototal").toDouble()));
    AcrescimoTotal->setText(ValorTela(o.value("acrescimototal").toDouble()));
    const LucroOrdem l = CalcularLucroOrdem(db(), o.value("empresa"), o.value("numero"), total);
    EdCustoMatPrima->setText(ValorTela(l.custos));
    LucroReal->setText(ValorTela(l.lucro));
    EdLucroPercentual->setText(ValorTela(l.percentual));
}

// Shows how many steps and pieces the item has and the cost the table gives for that pair. Without
// a current item the previous figures stay.
void TMovimentoProducao::MontaComplexidadeTela()
{
    const QString recno = Linha(Produtos).value("recno");
    if (recno.isEmpty())
        return;
    const ComplexidadeItem c = MontaComplexidade(db(), recno);
    EdQtdeProcesso->setText(QString::number(c.processos));
    EdQtdeProduzir->setText(QString::number(c.qtde));
    EdCustoComplexidade->setText(c.custo);
    // Navy when the table has the step of these counts, red when it has none or a count is missing.
    QPalette p = LbProdComplexidade->palette();
    p.setColor(QPalette::WindowText, c.encontrada ? QColor(0, 0, 128) : QColor(Qt::red));
    LbProdComplexidade->setPalette(p);
}

// The number picks the table: 3 opens the window ending in 03. The lists are filled again
// afterwards, since the table may have gained or lost entries.
void TMovimentoProducao::LbCaracteristicaClick(int numero)
{
    const QString n = QString("%1").arg(numero, 2, 10, QChar('0'));
    AbrirJanela("TTabelasAdmin.EditarTitulo" + n, "TTabelasAdmin.EditarTitulo" + n);
    MontaComboCaracteristica();
}

// Each visible characteristic gets its choices from its own table, titulo01 to titulo12. The whole
// strip disappears when none is in use.
void TMovimentoProducao::MontaComboCaracteristica()
{
    bool alguma = false;
    for (int i = 0; i < 12; ++i) {
        if (!CaracteristicaVisivel(i + 1))
            continue;
        alguma = true;
        const QSignalBlocker bloqueio(DbCaracteristica[i]);
        CarregarListaDistinta(DbCaracteristica[i], ConexaoRede(),
                              QString("titulo%1").arg(i + 1, 2, 10, QChar('0')), "Descricao", {}, true);
    }
    PnTitulo->setVisible(alguma);
    // Filling a list can change the text its box shows, so the current item's values are put back
    // at the end.
    MostrarCaracteristicas();
}

// Shows the current item's twelve texts. The signals are blocked because this is display, not a
// choice of the user's. Without an item the boxes go blank.
void TMovimentoProducao::MostrarCaracteristicas()
{
    const LinhaSql item = Linha(Produtos);
    for (int i = 0; i < 12; ++i) {
        const QSignalBlocker bloqueio(DbCaracteristica[i]);
        DbCaracteristica[i]->setCurrentText(
            item.value(QString("caracteristica%1").arg(i + 1, 2, 10, QChar('0'))));
    }
}

// Writes one characteristic, counted from 1, into the current item and posts it at once. It can be
// called more than once for the same typing, since equal text ends it early.
void TMovimentoProducao::GravarCaracteristica(int numero)
{
    if (!Produtos.active() || Produtos.isEmpty())
        return;
    const QString campo = QString("Caracteristica%1").arg(numero, 2, 10, QChar('0'));
    // The text is tidied and cut to 20 characters before the comparison, so a longer entry whose
    // first 20 match the stored ones is not taken for a change.
    const QString texto = TextoCampoProducao(DbCaracteristica[numero - 1]->currentText()).left(20);
    if (Produtos.fieldByName(campo).asString() == texto)
        return;
    if (Produtos.state() == Dataset::State::Browse)
        Produtos.edit();
    Produtos.fieldByName(campo).setAsString(texto);
    Produtos.post();
}

// Fills the picture page now showing for the current item. Called when the tab changes and again
// as the item changes, it does nothing on the item page itself.
void TMovimentoProducao::PgChange()
{
    QWidget* pagina = Pg->currentWidget();
    if (!pagina || pagina->objectName() == "PgProdutos")
        return;
    // An item being typed is posted first, on its own page.
    if (Produtos.active() && Produtos.state() != Dataset::State::Browse &&
        !Produtos.fieldByName("Codigo").asString().isEmpty()) {
        // The way back to the item page would call this method again, so the tab's signals are
        // held while it switches. The user has to choose the picture page once more after the item
        // is written.
        const QSignalBlocker bloqueio(Pg);
        Pg->setCurrentIndex(0);
        Produtos.post();
        return;
    }
    const QString recno = Linha(Produtos).value("recno");
    // Held until the method ends, by whichever way; it tells the scroll hook of the items not to
    // come back in here.
    const QScopedValueRollback mostrando(mostrandoPagina_, true);
    if (pagina->objectName() == "PgFotos") {
        // Emptied first, so that an item without a picture does not keep showing the previous
        // item's.
        ImLogo->clear();
        // The picture is read directly from the table of the current view. The row, the column and
        // the value are each checked, since an item can have a null picture.
        const ResultSet r =
            ConexaoRede()->query("select recno,fotoproduto from " + TabelasDaProducao(historico_).produtos +
                                 " where recno=" + ColocarAspas(recno));
        if (!r.rows.empty() && r.rows.front().size() > 1 && r.rows.front()[1]) {
            QPixmap foto;
            // The column arrives as text with one character per byte, and toLatin1 turns it back
            // into the bytes the image loader needs. Data it cannot read leaves the page blank.
            if (foto.loadFromData(r.rows.front()[1]->toLatin1()))
                ImLogo->setPixmap(foto);
        }
        ImLogo->setScaledContents(CkZoom->isChecked());
        return;
    }
    const QString caminho = Linha(Produtos).value("caminhofoto").trimmed();
    CaminhoFoto->setText(caminho);
    QPixmap foto;
    // The message appears only when a path is stored and fails to load; an item without a path is
    // normal and goes silently to the substitute picture below.
    if (!caminho.isEmpty() && !foto.load(caminho))
        MostrarMensagem(NomeUsuario + ", não foi possivel carregar a imagem [" + caminho + "] Verifique !!!",
                        "Atenção", "OK");
    if (foto.isNull())
        foto.load(CaminhoSistema("bmp/naofumante.bmp"));
    ImagemHd->setPixmap(foto);
}

// Goes through the filter box as if the user had typed the number, so the list is narrowed by the
// same rules. A blank number adds no condition and shows the list.
void TMovimentoProducao::AbrirRegistro(const QString& recno)
{
    RecnoFiltro->setText(recno);
    FiltroSigaClick();
}

void TMovimentoProducao::HistoricoClick()
{
    // Set before EditarProducao, which picks the tables, the rights and the read-only look from
    // it.
    historico_ = true;
    BtHistorico->hide();
    BtAtivo->show();
    EditarProducao();
}

void TMovimentoProducao::AtivoClick()
{
    historico_ = false;
    BtAtivo->hide();
    BtHistorico->show();
    EditarProducao();
}

// The panel is sized before it is centred, as the position depends on its width: a panel of 400 in
// a form of 1000 starts at 300. Raising it puts it over the grids it shares the form with.
void TMovimentoProducao::mostrarPainel(QFrame* painel)
{
    painel->adjustSize();
    painel->move((width() - painel->width()) / 2, (height() - painel->height()) / 2);
    painel->raise();
    painel->show();
}

// Takes the order to the payment screen with its company, number, customer and salesperson, and
// the defaults for form and accounts from the settings. The receivables are read again when it
// returns.
void TMovimentoProducao::ReceitaClick()
{
    // What is being typed is written first, from the order down to its details, so that the check
    // and the payment screen see stored values.
    for (Dataset* ds : {&Producao, &Produtos, &MatPrima, &Processo})
        if (ds->active() && ds->state() != Dataset::State::Browse)
            ds->post();
    const LinhaSql o = Linha(Producao);
    // Comes before the request is filled, so an order that may not receive ends here.
    VerificarReceita(db(), o);
    PedidoPagamento p;
    p.empresa = o.value("empresa");
    p.numero = o.value("numero");
    p.tabelaCabecalho = "producao";
    p.legendaEnviar = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
    p.emissao = HojeProducao();
    p.vendedor = o.value("vendedor");
    p.cliente = o.value("cliente");
    p.tipos = "Vista-Pre-Cartao-Conta";
    p.forma = Settings().text("VendaFormaPagamento");
    p.conta = Settings().text("VendaContaCliente");
    p.secundario = Settings().text("VendaCustoSecundario");
    p.principal = Settings().text("VendaCustoPrincipal");
    PagamentoMostrar(p, this);
    FiltrarRecPag();
    DbgProducao->setFocus();
}

void TMovimentoProducao::DespesaClick()
{
    // Checked before the panel opens, so the user does not fill in an expense that would be
    // refused.
    VerificarDespesa(Linha(Produtos));
    FornecedorDespesa->clear();
    FornecedorDespesa->addItem(QString());
    // Suppliers are read each time the panel opens, after a blank entry that forces a choice.
    FornecedorDespesa->addItems(FornecedoresDespesa(db()));
    ValorDespesa->setText("0,00");
    HistoricoDespesa->clear();
    mostrarPainel(PnPagarDespesa);
    FornecedorDespesa->setFocus();
}

// Writes the expense and closes the panel. On a refusal the panel stays open with what was typed,
// since it is hidden in the last line.
void TMovimentoProducao::SigaDespesaClick()
{
    QString campo;
    try {
        LancarDespesa(db(), Linha(Producao),
                      {FornecedorDespesa->currentText(), TextoParaValor(ValorDespesa->text()),
                       HistoricoDespesa->text()},
                      &campo);
    } catch (const SilentAbort&) {
        // The rule names the field it refused; any name other than the two tested sends the cursor
        // to the history box.
        QWidget* foco = campo == "fornecedor" ? static_cast<QWidget*>(FornecedorDespesa)
                        : campo == "valor"    ? static_cast<QWidget*>(ValorDespesa)
                                              : static_cast<QWidget*>(HistoricoDespesa);
        foco->setFocus();
        throw;
    }
    FiltrarRecPag();
    MontaLucro();
    PnPagarDespesa->hide();
}

void TMovimentoProducao::EntregaClick()
{
    // Today is offered as the delivery date and can be typed over.
    EdEntrega->setText(HojeProducao().toString("dd/MM/yyyy"));
    mostrarPainel(PnEntrega);
    EdEntrega->setFocus();
}

void TMovimentoProducao::EntregaSigaClick()
{
    // The date is read before the panel is hidden, so if it is refused by an exception the panel
    // is still there to correct it.
    const QDate entrega = DataEntregaValida(EdEntrega->text());
    PnEntrega->hide();
    const ResultadoEntrega r = EntregarOrcamento(db(), Linha(Producao), entrega, opcoes_, config_);
    // The list changes only when the quote was really delivered; otherwise the grid and its cursor
    // stay as they are.
    if (r.entregue)
        MontaProducao();
    DbgProducao->setFocus();
}

void TMovimentoProducao::BtCalcularPrecoVendaClick()
{
    try {
        // Kept in a member because the calculation happens later, on another click: the panel
        // works on this snapshot and the item it was taken from, not on whatever is current then.
        calculadora_ = AbrirCalculadoraPreco(db(), Linha(Producao), Linha(Produtos));
    } catch (const SilentAbort&) {
        // No item to price: back to the items.
        Pg->setCurrentIndex(0);
        DbgProdutos->setFocus();
        throw;
    }
    const PercentuaisPreco& p = calculadora_.percentuais;
    EdPrecoVenda->setText("0,00");
    // Costs per item show four places, the percentages two.
    EdCustoMateriaPrima->setText(ValorTela(calculadora_.materiais, 4));
    EdCustoProcesso->setText(ValorTela(calculadora_.processos, 4));
    EdCustoComissaoOR->setText(ValorTela(p.comissaoVendedor));
    EdCustoOperacional->setText(ValorTela(p.margemContribuicao));
    EdCustoFrete->setText(ValorTela(p.comissaoRepresentante));
    EdCustoDebitoIcms->setText(ValorTela(p.desconto));
    EdCustoImposto->setText(ValorTela(p.impostos));
    const MedidasPorta& m = calculadora_.porta;
    // The door measures already stored for the item are offered again, so a price can be redone
    // without measuring anew.
    for (auto [caixa, valor] :
         {std::pair{EdHr, m.hr}, {EdHva, m.hva}, {EdLva, m.lva}, {EdHpl, m.hpl}, {EdHg, m.hg}, {EdRg, m.rg}})
        caixa->setText(ValorTela(valor));
    mostrarPainel(PnCalcularPreco);
}

void TMovimentoProducao::BtSigaCalcularPrecoClick()
{
    // Starts from the snapshot so that the salesperson's commission, shown but not typed, is
    // carried along; the four typed percentages then replace theirs.
    PercentuaisPreco p = calculadora_.percentuais;
    p.margemContribuicao = TextoParaValor(EdCustoOperacional->text());
    p.comissaoRepresentante = TextoParaValor(EdCustoFrete->text());
    p.desconto = TextoParaValor(EdCustoDebitoIcms->text());
    p.impostos = TextoParaValor(EdCustoImposto->text());
    const QString recno = calculadora_.recnoItem;
    // The price goes into the item as a typed price does: not into an order already sold or
    // concluded.
    VerificarValorItem(db().OrdemPorRecno(Linha(Producao).value("recno")), ValorItem::Preco);
    const double preco = SigaCalcularPreco(db(), calculadora_, p);
    EdPrecoVenda->setText(ValorTela(preco));
    // The price was written straight to the database, so the order's total, the item grid and the
    // order row are brought up to date in that order. Reloading the items goes to the first one,
    // hence the locate.
    RecalcularTotalOrdem(db(), Linha(Producao).value("empresa"), Linha(Producao).value("numero"));
    MontaProdutos();
    Produtos.locate({"recno"}, {recno});
    recarregarOrdemAtual();
}

// Takes the measures from the panel, writes the resulting parts through SigaCalcularPorta and
// shows them. Nothing is written when the item may not be edited.
void TMovimentoProducao::BtSigaCalcularPortaClick()
{
    MedidasPorta m;
    m.hr = TextoParaValor(EdHr->text());
    m.hva = TextoParaValor(EdHva->text());
    m.lva = TextoParaValor(EdLva->text());
    m.hpl = TextoParaValor(EdHpl->text());
    m.hg = TextoParaValor(EdHg->text());
    m.rg = TextoParaValor(EdRg->text());
    m.dentroDoVao = CbPosicaoRolo->currentText() == "Dentro do vão";
    // Any profile other than the one named here is treated as closed.
    m.fechado = CbPerfil->currentText() != "Transvision";
    const QString recno = Linha(Produtos).value("recno");
    // The measures are written into the item as its editing writes them: under its refusals.
    VerificarEdicaoItem(visao(), db().OrdemPorRecno(Linha(Producao).value("recno")), db().Item(recno));
    const PartesPorta p = SigaCalcularPorta(db(), Linha(Produtos), m);
    EdQp->setText(ValorTela(p.qp));
    EdA->setText(ValorTela(p.area));
    EdP->setText(ValorTela(p.peso));
    EdCp->setText(ValorTela(p.cpMetros));
    EdCr->setText(ValorTela(p.crMetros));
    EdCg->setText(ValorTela(p.cgMetros));
    EdCs->setText(ValorTela(p.csMetros));
    EdxQp->setText(ValorTela(p.cpVezesQp));
    // The item row was changed outside its dataset, so the grid is read again and put back on the
    // same item.
    MontaProdutos();
    Produtos.locate({"recno"}, {recno});
}

void TMovimentoProducao::BtVerVendaClick()
{
    // The sales screen already open is brought forward on this order's sales.
    TEstoqueSaida* vendas = nullptr;
    // Hidden windows of that kind are passed over; if more than one is visible, the last one met
    // is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* aberta = qobject_cast<TEstoqueSaida*>(w); aberta && aberta->isVisible())
            vendas = aberta;
    if (!vendas)
        vendas = new TEstoqueSaida;
    // The order number goes into the filter field and is locked in grey, so the sales screen lists
    // this order's sales when it builds its view just below.
    vendas->PlacaFiltro->setText(Linha(Producao).value("numero"));
    vendas->PlacaFiltro->setReadOnly(true);
    QPalette placa = vendas->PlacaFiltro->palette();
    placa.setColor(QPalette::Base, QColor(192, 192, 192));
    vendas->PlacaFiltro->setPalette(placa);
    vendas->MontaTelaEspecial({}, "Venda");
    vendas->show();
    vendas->raise();
    showMinimized();
}

void TMovimentoProducao::VerClienteClick()
{
    const LinhaSql o = Linha(Producao);
    // The customer's account can give back another customer. The order changes only for a
    // different, non-blank answer.
    const QString escolhido = TVidaCliente::VidaMostrar(o.value("cliente"), o.value("empresa"));
    if (!escolhido.isEmpty() && Producao.active() && !Producao.isEmpty() && escolhido != o.value("cliente")) {
        // The row is left in edit and not posted, so the user can go on typing; moving down to the
        // items writes it.
        Producao.edit();
        Producao.fieldByName("Cliente").setAsString(escolhido);
    }
}

void TMovimentoProducao::ExcluirClick()
{
    // The grid last entered decides what is deleted. Before any grid was entered it is the order.
    Dataset* ds = atual_ ? atual_ : &Producao;
    if (!ds->active() || ds->isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja realmente excluir ?", "Responda-me", "?", {.cor = Amarelo}) !=
        "SIM")
        return;
    // Copied before anything is deleted, as the branches need the row's keys.
    const LinhaSql linha = Linha(*ds);
    if (ds == &Producao) {
        // Takes the whole order by company and number, so the complete list is read again.
        ExcluirOrdem(db(), linha.value("empresa"), linha.value("numero"));
        MontaProducao();
    } else if (ds == &Produtos) {
        QString pagina;
        try {
            // The order is read anew from the database, so the refusal rests on its state now and
            // not when the list was loaded.
            ExcluirItem(db(), db().OrdemPorRecno(Linha(Producao).value("recno")), linha, &pagina);
        } catch (const SilentAbort&) {
            // A refusal can name the footer page that explains it; raw materials are page 0 and
            // steps page 1.
            if (!pagina.isEmpty())
                PgRodape->setCurrentIndex(pagina == "materia" ? 0 : 1);
            throw;
        }
        recarregarOrdemAtual();
        MontaProdutos();
    } else if (ds == &MatPrima) {
        // Removing a material changes the order's cost, so the profit is shown anew along with the
        // grid.
        ExcluirMateriaPrima(db(), linha);
        MontaMateriaPrima();
        MontaLucro();
    } else if (ds == &Processo) {
        // The step of the table the grid shows: an archived step's record number may also be
        // that of an active one.
        db().Executar("delete from " + TabelasDaProducao(historico_).processo +
                      " where recno=" + ColocarAspas(linha.value("recno")));
        MontaProcesso();
        MontaLucro();
    }
}

namespace {

// The text of a row in the long-text viewer; with the right it is saved back to the row.
void ZoomTextoProducao(Dataset& ds, const QString& tabela, const QString& campo, const QString& titulo,
                       QWidget* memo)
{
    if (!ds.active() || ds.isEmpty())
        return;
    // A row being typed is written first, so that the viewer starts from the stored text and does
    // not overwrite a newer one.
    if (ds.state() != Dataset::State::Browse)
        ds.post();
    const QString recno = ds.fieldByName("recno").asString();
    // Without the right the key, field and table go empty, and the viewer has nothing to save to.
    const bool gravar = TemDireito("ProdutosAlterar", false);
    VisualizarTexto(ds.fieldByName(campo).asString(), titulo, memo, nullptr,
                    gravar ? "recno=" + ColocarAspas(recno) : QString(), gravar ? campo : QString(),
                    gravar ? tabela : QString());
    // The viewer may have written to the table behind the dataset, so the rows are read again and
    // the same record found.
    ds.refresh();
    ds.locate({"recno"}, {recno});
}

} // namespace

// The memo widget is not bound to the dataset, so its text is set by hand after the viewer closes;
// the item's version below does the same.
void TMovimentoProducao::ImZoomPedidoClick()
{
    ZoomTextoProducao(Producao, TabelasDaProducao(historico_).producao, "observacao",
                      "Descrição livre [" + Linha(Producao).value("numero") + "]", MemoProducao);
    MemoProducao->setPlainText(Linha(Producao).value("observacao"));
}

void TMovimentoProducao::ImZoomDetalheClick()
{
    ZoomTextoProducao(Produtos, TabelasDaProducao(historico_).produtos, "detalhada",
                      "Descrição detalhada de [" + Linha(Produtos).value("descricao") + "]", MemoDetalhe);
    MemoDetalhe->setPlainText(Linha(Produtos).value("detalhada"));
}

// Opens the product list for the grid last entered. For raw materials it offers the product types
// that can be consumed, for items those that can be produced. The chosen code is used only if a
// row is being inserted; otherwise the list serves for looking.
void TMovimentoProducao::VerProdutosClick()
{
    const bool materia = atual_ == &MatPrima;
    Dataset& ds = materia ? MatPrima : Produtos;
    QString empresa = Linha(Producao).value("empresa"), condicao;
    if (materia) {
        // A material taken from another company is looked up in that company's products.
        const QString baixa = Linha(MatPrima).value("empresabaixa").trimmed();
        if (!baixa.isEmpty())
            empresa = baixa;
        QStringList tipos{"Matéria Prima", "Serviço"};
        if (opcoes_.matPrimaAceitaProduto)
            tipos << "Produto";
        QStringList partes;
        for (const QString& tipo : tipos)
            partes << ColocarAspas(tipo);
        // With the two basic types this reads (TipoProduto=A or TipoProduto=B), the values quoted.
        // The brackets keep the alternatives together when the list adds conditions of its own.
        condicao = "(TipoProduto=" + partes.join(" or TipoProduto=") + ")";
    } else if (!ConfigAtiva("produzirmateriaprima")) {
        condicao = "TipoProduto<>" + ColocarAspas("Matéria Prima");
    }
    const QString codigo = TListaProdutosCaixa::Mostrar(empresa, "Produção", condicao);
    if (codigo.isEmpty() || !ds.active() || ds.state() != Dataset::State::Insert)
        return;
    // The code goes through the column's own rule, which fills the rest of the row.
    ds.fieldByName("Codigo").setAsString(codigo);
}

void TMovimentoProducao::EstokClick()
{
    const bool materia = atual_ == &MatPrima;
    const LinhaSql linha = Linha(materia ? MatPrima : Produtos);
    auto* cadastro = new TEstoqueCadastro;
    // The window deletes itself on closing, so cadastro must not be touched after the wait below.
    cadastro->setAttribute(Qt::WA_DeleteOnClose);
    cadastro->FiltrarProduto(linha.value("codigo"), linha.value("empresa"));
    cadastro->setWindowModality(Qt::ApplicationModal);
    cadastro->show();
    DialogService::current().waitUntilClosed(*cadastro);
    (materia ? DbgMateriaPrima : DbgProdutos)->setFocus();
}

// Gathers the current order, the view and the list's conditions into one context and opens the
// print choice with it. A cancelled order is turned away at the start.
void TMovimentoProducao::NotaClick()
{
    if (Linha(Produtos).value("tipo") == TipoProducaoCancelada) {
        MostrarMensagem(NomeUsuario + " não é possivel imprimir uma Ordem de Produção Cancelada.", "Atenção",
                        "OK");
        DbgProducao->setFocus();
        return;
    }
    // Prints read the database, so whatever is being typed is written before the context is
    // filled.
    for (Dataset* ds : {&Produtos, &Producao, &MatPrima, &Processo})
        if (ds->active() && ds->state() != Dataset::State::Browse)
            ds->post();
    const LinhaSql o = Linha(Producao);
    ContextoImpressaoProducao c;
    c.modo = CbTipo->currentText().isEmpty() ? QStringLiteral("Produção") : CbTipo->currentText();
    c.empresa = o.value("empresa");
    c.numero = o.value("numero");
    c.recno = o.value("recno").toLongLong();
    c.recnoItem = Linha(Produtos).value("recno").toLongLong();
    c.historico = historico_;
    // The listings read the tables of the view under the active tables' names.
    c.lista.condicao =
        QString(condicaoLista_).replace(TabelasDaProducao(historico_).producao + ".", "producao.");
    // What the list shows besides its condition (the companies the user may see, the raw-material
    // filter, the negative profit) is the orders it holds: the listings print those and no other.
    const QStringList& visiveis = EstadoVariaveis().EmpresaVisivel;
    if ((!visiveis.isEmpty() && visiveis.size() < EstadoVariaveis().EmpresaGrupo.size()) ||
        !condicoes_.materiaPrima.isEmpty() || lucroNegativo_) {
        // Lists the orders on screen by number, with 0 so that the list is never empty. Records 12
        // and 15 add producao.Recno in (0,12,15) to the condition.
        QStringList recnos{"0"};
        // Read by column index and without moving the dataset, so the grid's cursor and the grids
        // below stay still. A closed dataset gives -1 and the loop does not run.
        const int recno = Producao.active() ? Producao.fieldByName("recno").index() : -1;
        for (int i = 0; recno >= 0 && i < Producao.recordCount(); ++i)
            recnos << QString::number(Producao.rawAt(i, recno).value_or(QString()).toLongLong());
        c.lista.condicao = (c.lista.condicao.isEmpty() ? QString() : c.lista.condicao + " and ") +
                           "producao.Recno in (" + recnos.join(',') + ")";
    }
    // Order, direction, limit and filter text go along, so that the paper matches the list on
    // screen and says how it was narrowed.
    c.lista.historico = historico_;
    c.lista.ordem = campoOrdemProducao_;
    c.lista.tituloOrdem = tituloOrdemProducao_;
    c.ordemProdutos = campoOrdemProdutos_;
    c.lista.decrescente = CkDecrescente->isChecked();
    c.lista.limitar50 = Ck50->isChecked();
    c.lista.descricaoFiltro =
        condicoes_.descricao.isEmpty() ? QStringLiteral("Todo o Arquivo") : condicoes_.descricao;
    c.empresaBaixaVisivel = ConfigAtiva("producaomateriaprimaempresa");
    c.areaMateriaPrima = opcoes_.porArea;
    c.qtdeUnMostrada = opcoes_.qtdeUnMostrada();
    c.esticarFoto = CkZoom->isChecked();
    for (int i = 0; i < 12; ++i)
        c.titulosCaracteristicas[size_t(i)] = config_.titulos.value(i);
    // A raw-material grid read before the print may be out of date after it, so it is loaded
    // again.
    c.aoTerminar = [this] { MontaMateriaPrima(); };
    // The list shows the new number with the same order still current.
    c.aoNumerarRps = [this] { recarregarOrdemAtual(); };
    c.aoSair = [this] {
        PnEntrega->hide();
        DbgProducao->setFocus();
    };
    AbrirImpressaoProducao(this, c);
}

void TMovimentoProducao::SairClick()
{
    // Only the answer NAO keeps the form open.
    if (MostrarMensagem(NomeUsuario + ", Deseja realmente sair ?", "Responda-me", "?", {.cor = Amarelo}) ==
        "NAO")
        return;
    close();
}

// A double click on the conclusion stamps the present moment or, with the right, removes it; on
// company, customer and salesperson it opens the lookup. Other columns do nothing here. The
// changed row stays in edit, so the conclusion's question comes when the order is posted.
void TMovimentoProducao::DuploClickProducao(int coluna)
{
    if (Producao.isEmpty() || modeloProducao_->fieldIndex(coluna) < 0)
        return;
    const QString campo = Producao.field(modeloProducao_->fieldIndex(coluna)).name().toLower();
    if (campo == "conclusao") {
        if (Producao.fieldByName("Conclusao").isNull()) {
            // The edit goes through beforeEdit, so an order that may not be changed is refused
            // before the stamp is set.
            Producao.edit();
            Producao.fieldByName("Conclusao").setAsDateTime(AgoraProducao());
        } else if (TemDireito("producaodesconcluir", false)) {
            Producao.edit();
            Producao.fieldByName("Conclusao").clear();
        } else {
            MostrarMensagem(NomeUsuario + ", você não tem direito a desconcluir OP !!!", "Atenção", "OK");
        }
    } else if (campo == "empresa" || campo == "cliente" || campo == "vendedor") {
        // The lookup works on the grid's current cell, so the cursor is moved to the column
        // clicked first.
        DbgProducao->setCurrentIndex(
            modeloProducao_->index(std::max(0, DbgProducao->currentIndex().row()), coluna));
        BuscarF3(DbgProducao);
    }
}

// A double click on the conclusion date stamps or clears it; on any other column it turns the
// item's flag on or off. Stamping leaves the item in edit, while flagging writes straight to the
// tables.
void TMovimentoProducao::DuploClickProdutos(int coluna)
{
    if (Produtos.isEmpty() || modeloProdutos_->fieldIndex(coluna) < 0)
        return;
    const QString campo = Produtos.field(modeloProdutos_->fieldIndex(coluna)).name().toLower();
    const QString recno = Linha(Produtos).value("recno");
    if (campo == "dataconclusao") {
        if (!Produtos.fieldByName("DataConclusao").isNull()) {
            if (!TemDireito("produtosdesconcluir", false)) {
                MostrarMensagem(NomeUsuario + ", você não tem direito a desconcluir um produto !!!",
                                "Atenção", "OK");
                return;
            }
            Produtos.edit();
            Produtos.fieldByName("DataConclusao").clear();
        } else {
            Produtos.edit();
            Produtos.fieldByName("DataConclusao").setAsDateTime(AgoraProducao());
        }
        return;
    }
    // Any other column flags the item for a delivery or a print, or clears its flag. This machine's
    // flag table remembers what it flagged, so that leaving for the order grid clears it again.
    const QString tabela = "marca" + CodigoMaquina;
    // Flagged here is what this machine's table holds (another machine's "*" is flagged here too).
    const bool marcado = MarcadoAqui(recno, Produtos.fieldByName("Marca").asString() == "*");
    if (marcado)
        ExecutaSqlTmp("delete from " + tabela + " where marca=" + ColocarAspas(recno));
    else
        ExecutaSqlTmp("insert into " + tabela + " (marca) values (" + ColocarAspas(recno) + ")");
    // Written directly to the item's table and not through the dataset, so the editing rules of an
    // item do not stand in the way of a flag. Its colour shows after the reload that follows.
    db().Executar("update " + TabelasDaProducao(historico_).produtos +
                  " set marca=" + ColocarAspas(marcado ? "" : "*") + " where recno=" + ColocarAspas(recno));
    MontaProdutos();
    Produtos.locate({"recno"}, {recno});
}

// Sets a grid's title colours and the highlighted column. With a field name it is looked up in the
// open query; if it is blank or not found, the column passed in stays highlighted, and -1 means
// none.
void TMovimentoProducao::coresTitulos(ModeloGradeEditavel* modelo, Dataset& ds, const QColor& fundo,
                                      const QColor& fonte, const QString& campo, int coluna)
{
    auto* m = static_cast<ModeloGradeProducao*>(modelo);
    m->fundoTitulo = fundo;
    m->fonteTitulo = fonte;
    m->destacada = coluna;
    if (!campo.isEmpty() && ds.active())
        for (int c = 0; c < m->columnCount(); ++c)
            if (const int f = m->fieldIndex(c);
                f >= 0 && f < ds.fieldCount() && ds.field(f).name().compare(campo, Qt::CaseInsensitive) == 0)
                m->destacada = c;
    // Headers are drawn again on this signal; setting the members alone would leave the old
    // colours on screen. With no columns there is no range to announce.
    if (m->columnCount() > 0)
        emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

// Silver for the archive, white for the active tables; the painting rules and the grids'
// background both take it from here, so the cells and the empty area agree.
QColor TMovimentoProducao::corGrade() const
{
    return historico_ ? QColor(192, 192, 192) : QColor(Qt::white);
}

bool TMovimentoProducao::MarcadoAqui(const QString& recno, bool semTabela) const
{
    // Without a record number nothing can be flagged, and the query is spared.
    if (recno.isEmpty())
        return false;
    try {
        return !QvDbGlobal()
                    .Tmp
                    .query("select marca from marca" + CodigoMaquina + " where marca=" + ColocarAspas(recno) +
                           " limit 1")
                    .rows.empty();
    } catch (const SqlError&) {
        return semTabela; // no flag table on this machine: the item's own mark tells
    }
}

void TMovimentoProducao::DbgProducaoCellClick()
{
    // A click on an order clears this machine's flags unless the current item is one of them.
    if (!MarcadoAqui(Linha(Produtos).value("recno"), false))
        LimparMarcas();
}

// Clears the flags in the item table and in this machine's own list. It runs each time the focus
// enters the order grid or its boxes, so it first makes sure there is something to clear.
void TMovimentoProducao::LimparMarcas()
{
    const QString tabela = "marca" + CodigoMaquina;
    bool vazia = true;
    try {
        vazia = QvDbGlobal().Tmp.query("select marca from " + tabela + " limit 1").rows.empty();
    } catch (const SqlError&) {
        vazia = true; // no flag table on this machine: nothing was flagged here
    }
    // An empty list spares the update and, above all, the reload of the items, which would move
    // their cursor to the first row.
    if (vazia)
        return;
    db().Executar("update " + TabelasDaProducao(historico_).produtos + " set marca=null where Empresa=" +
                  ColocarAspas(Linha(Producao).value("empresa")) + " and marca=" + ColocarAspas("*"));
    ExecutaSqlTmp("delete from " + tabela);
    MontaProdutos();
}

void TMovimentoProducao::DuploClickMateriaPrima(int coluna)
{
    if (MatPrima.isEmpty() || modeloMateriaPrima_->fieldIndex(coluna) < 0)
        return;
    const QString campo = MatPrima.field(modeloMateriaPrima_->fieldIndex(coluna)).name().toLower();
    if (campo == "descricao" || campo == "codigo") {
        // As in the order grid, the lookup acts on the current cell, so the cursor goes to the
        // clicked column first.
        DbgMateriaPrima->setCurrentIndex(
            modeloMateriaPrima_->index(std::max(0, DbgMateriaPrima->currentIndex().row()), coluna));
        BuscarF3(DbgMateriaPrima);
        return;
    }
    if (campo != "dataconclusao")
        return;
    const bool concluida = !MatPrima.fieldByName("dataconclusao").isNull();
    // Setting the stamp is open to the user; taking it away needs the right.
    if (concluida && !TemDireito("materiaprimadesconcluir", false)) {
        MostrarMensagem(NomeUsuario + ", você não tem direito a desconcluir um lançamento !!!", "Atenção",
                        "OK");
        return;
    }
    // The stamp is written at once, outside the raw material's editing rule, for this one change.
    const QString recno = MatPrima.fieldByName("recno").asString();
    db().Atualizar(TabelasDaProducao(historico_).matprima, recno,
                   CamposProducao()("dataconclusao", concluida ? QVariant() : QVariant(AgoraProducao())));
    // The write went past the dataset, so the grid is read again and set on the same row.
    MontaMateriaPrima();
    MatPrima.locate({"recno"}, {recno});
}

// Stamps the start or the end of a step with the present moment when that field is still empty; a
// filled one is not touched here. The start needs its right, the end does not, and the step is
// posted at once.
void TMovimentoProducao::DuploClickProcesso(int coluna)
{
    if (Processo.isEmpty() || modeloProcesso_->fieldIndex(coluna) < 0)
        return;
    const QString campo = Processo.field(modeloProcesso_->fieldIndex(coluna)).name().toLower();
    if ((campo == "inicio" || campo == "fim") && Processo.fieldByName(campo).isNull()) {
        if (campo == "inicio" && !PodeAlterarInicioProcesso())
            return;
        Processo.edit();
        Processo.fieldByName(campo).setAsDateTime(AgoraProducao());
        Processo.post();
    }
}

// Handles focus and keys of the grids, memos, totals and panel boxes. The parts run in a fixed
// order: leaving a box writes it, entering a widget sets atual_ and settles the rows being typed
// elsewhere, and keys come last and rely on that. Returning true consumes the event; focus events
// go on to the base, so the widgets still see them.
bool TMovimentoProducao::eventFilter(QObject* objeto, QEvent* evento)
{
    // The order grid's satellites: its memo, the cost boxes and the totals enter as the grid does.
    const auto daOrdem = [this](QObject* o) {
        if (o == DbgProducao || o == MemoProducao || o == DescontoTotal || o == AcrescimoTotal)
            return true;
        for (const auto& [coluna, caixa] : CustosOp)
            if (o == caixa)
                return true;
        return false;
    };
    if (evento->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 12; ++i)
            if (objeto == LbCaracteristica[i]) {
                LbCaracteristicaClick(i + 1);
                return true;
            }
    // Memos are no data-bound editors, so leaving one is the moment its text reaches the row.
    if (evento->type() == QEvent::FocusOut && objeto == MemoProducao)
        gravarMemo(Producao, "Observacao", MemoProducao);
    if (evento->type() == QEvent::FocusOut && objeto == MemoDetalhe)
        gravarMemo(Produtos, "Detalhada", MemoDetalhe);
    if (evento->type() == QEvent::FocusOut && objeto == MemoMateriaPrima)
        gravarMemo(MatPrima, "Observacao", MemoMateriaPrima);
    if (evento->type() == QEvent::FocusOut && objeto == MemoProcesso)
        gravarMemo(Processo, "Observacao", MemoProcesso);
    if (evento->type() == QEvent::FocusOut && objeto == DescontoTotal)
        gravarTotalCabecalho("DescontoTotal", DescontoTotal);
    if (evento->type() == QEvent::FocusOut && objeto == AcrescimoTotal)
        gravarTotalCabecalho("AcrescimoTotal", AcrescimoTotal);
    if (evento->type() == QEvent::FocusOut && objeto == AcrescimoTotal) {
        // Leaving the last total finishes the header and goes back to the order grid.
        if (Producao.active() && Producao.state() != Dataset::State::Browse)
            Producao.post();
        // Column 1 is the order's number field, one to the right of the company.
        if (DbgProducao->model()->rowCount() > 0)
            DbgProducao->setCurrentIndex(
                DbgProducao->model()->index(std::max(0, DbgProducao->currentIndex().row()), 1));
        // The grid takes the focus back only after a Tab or a change made by the program. After a
        // mouse click the user has chosen where to go, and pulling the focus back would undo that.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
            motivo == Qt::OtherFocusReason)
            DbgProducao->setFocus();
    }
    // Entering a list does not scroll it, so the status line is set here as well as in the scroll
    // hook.
    if (evento->type() == QEvent::FocusIn && (objeto == DbgReceita || objeto == DbgDespesa))
        PnHistorico->setText(" " + Linha(objeto == DbgReceita ? RecPag : Despesas).value("historico"));
    if (evento->type() == QEvent::FocusIn && daOrdem(objeto)) {
        // Comes before the order becomes the current dataset: going back up to the orders ends the
        // use of the flags set on items.
        LimparMarcas();
        atual_ = &Producao;
        // A raw material being typed is dropped when the focus goes back up to the order.
        if (MatPrima.active() && MatPrima.state() != Dataset::State::Browse)
            MatPrima.cancel();
    } else if (evento->type() == QEvent::FocusIn && objeto == MemoDetalhe) {
        // The detailed description enters as the item grid does; the item typed is posted first.
        if (Produtos.active() && Produtos.state() != Dataset::State::Browse)
            Produtos.post();
    }
    if (evento->type() == QEvent::FocusIn && (objeto == DbgProdutos || objeto == MemoDetalhe)) {
        // The price panel belongs to the item it was opened for, so going back to the items puts
        // it away; a raw material left half typed is dropped.
        if (PnCalcularPreco)
            PnCalcularPreco->hide();
        if (MatPrima.active() && MatPrima.state() != Dataset::State::Browse)
            MatPrima.cancel();
    }
    if (evento->type() == QEvent::FocusIn) {
        // Memos and totals count as the grid they serve, so a deletion asked for from a memo works
        // on that grid's row.
        if (daOrdem(objeto))
            atual_ = &Producao;
        else if (objeto == DbgProdutos || objeto == MemoDetalhe)
            atual_ = &Produtos;
        else if (objeto == DbgMateriaPrima || objeto == MemoMateriaPrima)
            atual_ = &MatPrima;
        else if (objeto == DbgProcesso || objeto == MemoProcesso)
            atual_ = &Processo;
        // Moving down posts what is being typed above; a footer memo enters as its grid.
        if (objeto == DbgProdutos || objeto == MemoDetalhe || objeto == DbgMateriaPrima ||
            objeto == MemoMateriaPrima || objeto == DbgProcesso || objeto == MemoProcesso)
            for (Dataset* ds : {&Producao, &Produtos, &MatPrima}) {
                // Stops at the dataset entered: going to the raw materials posts the order and
                // then the item, going to the steps posts those and the raw material too. The
                // order from the top down matters, as a lower row takes its keys from the one
                // above.
                if (ds == atual_)
                    break;
                if (ds->active() && ds->state() != Dataset::State::Browse)
                    ds->post();
            }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter in a characteristic box writes it and goes to the next box shown; the last one
        // finishes the item and goes on to its raw materials.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            for (int i = 0; i < 12; ++i) {
                if (objeto != DbCaracteristica[i]->lineEdit())
                    continue;
                // Written before the move, so that the value is stored whichever box comes next.
                GravarCaracteristica(i + 1);
                // Hidden characteristics are skipped: with 1, 2 and 5 in use, Enter in 2 goes to
                // 5, and Enter in 5 finds none and goes on to the raw materials.
                for (int j = i + 1; j < 12; ++j)
                    if (!DbCaracteristica[j]->isHidden()) {
                        DbCaracteristica[j]->setFocus();
                        return true;
                    }
                if (Produtos.active() && Produtos.state() != Dataset::State::Browse)
                    Produtos.post();
                DbgMateriaPrima->setFocus();
                return true;
            }
        // Enter in a box of the floating panels: an item being typed is finished and its raw
        // materials come next; else the next box (the expense's history back to its supplier,
        // the filter's situation back to its number).
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            (qobject_cast<QLineEdit*>(objeto) || qobject_cast<QComboBox*>(objeto))) {
            auto* caixa = static_cast<QWidget*>(objeto);
            bool noPainel = false;
            // Boxes outside the floating panels keep their normal Enter, so the key is taken only
            // when one of the panels contains the box.
            for (QFrame* painel : {PnFiltro, PnPagarDespesa, PnEntrega, PnCalcularPreco})
                noPainel = noPainel || painel->isAncestorOf(caixa);
            if (noPainel) {
                if (Produtos.active() && Produtos.state() != Dataset::State::Browse) {
                    Produtos.post();
                    DbgMateriaPrima->setFocus();
                } else if (caixa == HistoricoDespesa) {
                    FornecedorDespesa->setFocus();
                } else if (caixa == OcorrenciaFiltro || caixa == OcorrenciaFiltro->lineEdit()) {
                    DocumentoFiltro->setFocus();
                } else {
                    focusNextChild();
                }
                return true;
            }
        }
        // Delete on a drop-down of the filter panel chooses nothing.
        if (auto* lista = qobject_cast<QComboBox*>(objeto); lista && tecla->key() == Qt::Key_Delete) {
            // Index -1 removes the choice; an editable list can also hold typed text, which is
            // emptied separately.
            lista->setCurrentIndex(-1);
            if (lista->lineEdit())
                lista->lineEdit()->clear();
            return true;
        }
        auto* grade = qobject_cast<QTableView*>(objeto);
        // Insert does not insert and Ctrl+Delete does not delete in these grids.
        if (tecla->key() == Qt::Key_Insert ||
            (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)))
            return true;
        // The receivables and payables match no entry and give null, which keeps the row
        // operations below away from them.
        Dataset* ds = grade == DbgProducao       ? &Producao
                      : grade == DbgProdutos     ? &Produtos
                      : grade == DbgMateriaPrima ? &MatPrima
                      : grade == DbgProcesso     ? &Processo
                                                 : nullptr;
        // A key press also settles which dataset is current, for the case that the focus event did
        // not come first.
        if (ds)
            atual_ = ds;
        if (ds && grade->editTriggers() != QAbstractItemView::NoEditTriggers) {
            const QModelIndex i = grade->currentIndex();
            // Down past the last row starts a new one, as the grids always have; Up leaves it.
            if (tecla->key() == Qt::Key_Down && ds->state() == Dataset::State::Browse &&
                (ds->isEmpty() || i.row() + 1 >= grade->model()->rowCount())) {
                // A detail row needs an order to hang on; without one the key is consumed and
                // nothing starts.
                if (ds != &Producao && Linha(Producao).value("recno").isEmpty())
                    return true;
                ds->append();
                // A new order waits on its issue date (on its company when that is shown and blank);
                // a new raw material or step on its first column; a new item where the cursor was.
                int coluna = std::max(0, i.column());
                if (ds == &Producao) {
                    const int empresa = modeloProducao_->columnOfField(QStringLiteral("Empresa")),
                              data = modeloProducao_->columnOfField(QStringLiteral("Data"));
                    // The company can be passed over when its column is absent or hidden, or when
                    // the new order already has one from its defaults.
                    const bool empresaPronta =
                        empresa < 0 || grade->isColumnHidden(empresa) ||
                        !Producao.fieldByName("Empresa").asString().trimmed().isEmpty();
                    coluna = empresaPronta && data >= 0 ? data : FirstVisibleColumn(grade);
                } else if (ds == &MatPrima || ds == &Processo) {
                    coluna = FirstVisibleColumn(grade);
                }
                // The new row is taken to be the grid's last one, so the cursor goes there.
                grade->setCurrentIndex(
                    grade->model()->index(grade->model()->rowCount() - 1, std::max(0, coluna)));
                return true;
            }
            if (tecla->key() == Qt::Key_Up && ds->state() == Dataset::State::Insert) {
                // Only a row being inserted is given up with Up; a change to an existing row is
                // kept and the key moves as usual.
                ds->cancel();
                return true;
            }
        }
        if (grade && tecla->key() == Qt::Key_F3 && BuscarF3(grade))
            return true;
        // F4 on the customer of a quote chooses a customer in the account (prospects too).
        if (grade == DbgProducao && tecla->key() == Qt::Key_F4 && visao() == VisaoProducao::Orcamento) {
            const QModelIndex i = grade->currentIndex();
            if (i.isValid() && modeloProducao_->fieldIndex(i.column()) >= 0 &&
                Producao.field(modeloProducao_->fieldIndex(i.column())).name().toLower() == "cliente") {
                const int empresa = modeloProducao_->columnOfField(QStringLiteral("Empresa"));
                if (empresa >= 0 && !grade->isColumnHidden(empresa) &&
                    Producao.fieldByName("Empresa").asString().trimmed().isEmpty()) {
                    // Column 0 is Empresa in kCamposProducao, so the cursor lands where the user
                    // has to type before the customer can be chosen.
                    grade->setCurrentIndex(grade->model()->index(i.row(), 0));
                    RecusarProducao(NomeUsuario + " defina primeiro a Empresa !!!", "ERRO");
                }
                // An order being typed, a new one included, is already open for change, so an edit
                // is started only from the resting state.
                if (Producao.state() == Dataset::State::Browse && !Producao.isEmpty())
                    Producao.edit();
                const QString escolhido =
                    TVidaCliente::VidaMostrar(Producao.fieldByName("Cliente").asString(), {});
                if (!escolhido.isEmpty()) {
                    // The order stays in edit after the choice; the next step is the salesperson,
                    // and the row is posted when the header is finished.
                    Producao.fieldByName("Cliente").setAsString(escolhido);
                    // The salesperson comes next.
                    const int vendedor = modeloProducao_->columnOfField(QStringLiteral("Vendedor"));
                    if (vendedor >= 0)
                        grade->setCurrentIndex(grade->model()->index(i.row(), vendedor));
                    grade->setFocus();
                }
                return true;
            }
        }
        if (tecla->key() == Qt::Key_T && tecla->modifiers() == Qt::AltModifier) {
            AbrirCalculadora("N");
            return true;
        }
        if (grade && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            const QModelIndex i = grade->currentIndex();
            // Enter on the empty description of a new item, raw material or step drops the row.
            const auto vazioNaNova = [&](Dataset& dados, ModeloGradeEditavel* modelo, const char* campo) {
                // All conditions must hold: this dataset belongs to the grid with the key, the row
                // is new, the cursor stands on the named field and that field is blank. An
                // existing row is therefore not dropped by Enter.
                return ds == &dados && dados.state() == Dataset::State::Insert && i.isValid() &&
                       modelo->fieldIndex(i.column()) >= 0 &&
                       dados.field(modelo->fieldIndex(i.column()))
                               .name()
                               .compare(campo, Qt::CaseInsensitive) == 0 &&
                       dados.fieldByName(campo).asString().trimmed().isEmpty();
            };
            if (vazioNaNova(Produtos, modeloProdutos_, "Descricao")) {
                Produtos.cancel();
                // Giving up the empty item leads on to the first characteristic when that is in
                // use; otherwise the focus stays in the grid.
                if (DbCaracteristica[0]->isVisible())
                    DbCaracteristica[0]->setFocus();
                return true;
            }
            auto* modeloGrade = qobject_cast<DatasetModel*>(grade->model());
            const int campoGrade = modeloGrade && i.isValid() ? modeloGrade->fieldIndex(i.column()) : -1;
            // Blank for the grids without an entry in the list above and for a column with no
            // field, so the comparison with a field name below simply fails.
            const QString campoAtual =
                ds && ds->active() && campoGrade >= 0 ? ds->field(campoGrade).name().toLower() : QString();
            // The order's last column finishes the header: the items come next.
            if (grade == DbgProducao && i.isValid() && i.column() == LastVisibleColumn(grade)) {
                // Finishing the header posts it before the cursor moves, so that the items have a
                // stored order to belong to.
                if (Producao.active() && Producao.state() != Dataset::State::Browse)
                    Producao.post();
                DbgProdutos->setCurrentIndex(DbgProdutos->model()->index(
                    std::max(0, DbgProdutos->currentIndex().row()), FirstVisibleColumn(DbgProdutos)));
                DbgProdutos->setFocus();
                return true;
            }
            // The item's total ends its line: a new item without a description is dropped and its
            // raw materials come next.
            if (grade == DbgProdutos && campoAtual == "total") {
                // With a description the key is consumed and the cursor stays on the total; only a
                // line without one sends the user on to the raw materials.
                if (Produtos.fieldByName("Descricao").asString().trimmed().isEmpty()) {
                    if (Produtos.state() == Dataset::State::Insert)
                        Produtos.cancel();
                    DbgMateriaPrima->setCurrentIndex(
                        DbgMateriaPrima->model()->index(std::max(0, DbgMateriaPrima->currentIndex().row()),
                                                        FirstVisibleColumn(DbgMateriaPrima)));
                    DbgMateriaPrima->setFocus();
                }
                return true;
            }
            if (vazioNaNova(MatPrima, modeloMateriaPrima_, "Descricao") ||
                vazioNaNova(Processo, modeloProcesso_, "id_prodativ")) {
                ds->cancel();
                return true;
            }
            // Otherwise Enter goes one column to the right. In the last column the key is still
            // consumed and the cursor stays.
            if (i.isValid() && i.column() + 1 < grade->model()->columnCount())
                grade->setCurrentIndex(grade->model()->index(i.row(), i.column() + 1));
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TMovimentoProducao::closeEvent(QCloseEvent* event)
{
    // Undoes the minimising done in the constructor, on whichever way the form is closed.
    FormAbertoPorNome("TropperUsuario", wsNormal, true);
    QWidget::closeEvent(event);
}

// Escape takes back one layer at a time: an open panel first, then the screen itself. It is
// consumed in each of these cases.
void TMovimentoProducao::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The filter panel closes through its own method, which also switches its buttons back;
        // the other panels have nothing to restore and are just hidden.
        if (PnFiltro->isVisible()) {
            SaidaObjetosClick();
            return;
        }
        for (QFrame* painel : {PnPagarDespesa, PnEntrega, PnCalcularPreco})
            if (painel->isVisible()) {
                painel->hide();
                return;
            }
        // While a row of the current dataset is being typed, Escape does not offer to leave, so a
        // stray key does not cost the user the row.
        if (!atual_ || atual_->state() == Dataset::State::Browse)
            SairClick();
        return;
    }
    QWidget::keyPressEvent(event);
}
