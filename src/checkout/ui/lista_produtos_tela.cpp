/*
 * Lets the user search the products and choose one, optionally at a price per payment form or from
 * another company's stock. Abrir must run first: it fixes the company and base condition and opens
 * the dataset behind the grid. The boxes build a new query that Reler runs, and `busca_` remembers
 * the kind of search so that sorting can repeat it. A choice goes from Transferir, through the
 * price panel if asked for, to MostrarEscolha and the transfer button. Escolher and Mostrar read
 * the result from the dialog's fields, and eventFilter routes keys by the panel in use.
 */
#include "checkout/ui/lista_produtos_tela.h"

#include "checkout/consultas_caixa.h"
#include "checkout/entrada_caixa.h"
#include "checkout/ui/estoque_grade_saldo.h"
#include "checkout/ui/texto_linha_caixa.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/documents/stock_checks.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/tools/geral_teclado.h"

#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {
// The list's columns, in the grid's order.
const QStringList ColunasTelaListaProdutos = {"codigo",
                                              "codigofornecedor",
                                              "unidade",
                                              "descricao",
                                              "reservado",
                                              "saldo",
                                              "precocusto",
                                              "precovenda",
                                              "PRECOPROMOCAO",
                                              "PRECOREVENDA",
                                              "PRECOPROMOCAOREVENDA",
                                              "fornecedor"};
} // namespace

// The list's rows coloured by the product's balance and type; a promotion price shows on lime.
class ModeloListaProdutos : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    // Answers the two colour roles and leaves the rest to DatasetModel. An empty colour becomes a
    // null QVariant, which lets the view use its default.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role != Qt::ForegroundRole && role != Qt::BackgroundRole) || !index.isValid() || !hasDataset())
            return DatasetModel::data(index, role);
        // The cast is there because this method is const; the reference taken is const again, and
        // values are read by row number.
        const Dataset& d = const_cast<ModeloListaProdutos*>(this)->dataset();
        auto valor = [&d, &index](const char* nome) { return TextoDaLinhaCaixa(d, index.row(), nome); };
        // Tested before the product's colours, so a promotion price wins the background of its own
        // cell while the text keeps the product's colour. The whole column name is compared, so
        // PRECOPROMOCAOREVENDA does not match.
        if (role == Qt::BackgroundRole && fieldIndex(index.column()) >= 0 &&
            d.field(fieldIndex(index.column())).name().compare("precopromocao", Qt::CaseInsensitive) == 0 &&
            valor("precopromocao").toDouble() > 0)
            return QColor(Qt::green);
        const CoresLinhaProduto cores =
            CoresDoProduto(valor("saldo").toDouble(), valor("minimo").toDouble(), valor("tipoproduto"));
        const QString cor = role == Qt::ForegroundRole ? cores.texto : cores.fundo;
        return cor.isEmpty() ? QVariant() : QVariant(QColor::fromString(cor));
    }
};

// Builds the widgets and their connections but reads no product: the dataset stays closed until
// Abrir knows the company and the condition.
TListaProdutosCaixa::TListaProdutosCaixa(QWidget* parent)
    : QDialog(parent), produtos_(std::make_unique<Dataset>(ConexaoCaixaRede(), "EstoqueCx"))
{
    setObjectName("ListaProdutosCaixa");
    setWindowTitle("Relação de Produtos e Serviços");
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QFormLayout;
    // Over a slow link the list is read only on Enter, never while a box is typed in.
    otimizada_ = ConfigLocalAtiva("buscaotimizadainternet");
    auto caixaTexto = [this, filtros](const char* nome, const QString& rotulo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->installEventFilter(this);
        // textEdited fires for typing, not for setText or clear, so code that fills a box must
        // call Filtrar itself, as the supplier lookup does.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            // Remembered even when no search runs now; Filtrar uses it to tell whether the
            // description is what the user is typing.
            caixaDigitada_ = e;
            if (!otimizada_)
                Filtrar();
        });
        filtros->addRow(rotulo, e);
        return e;
    };
    DescricaoProduto =
        caixaTexto("DescricaoProduto", otimizada_ ? QStringLiteral("Digite Descrição + Enter") : "Descrição");
    CodigoProduto = caixaTexto("CodigoProduto", "Código");
    CodigoFabrica = caixaTexto("CodigoFabrica", "Cód Fábrica");
    Grupo = caixaTexto("Grupo", "Grupo");
    SubGrupo = caixaTexto("SubGrupo", "Sub Grupo");
    // An option switched off hides the row but the box still exists, so the searches can read it
    // without a null test.
    filtros->setRowVisible(SubGrupo, ConfigAtiva("listaprodutoexibirsubgrupo"));
    const QString nomeExtra = Settings().text("NomeExtra1").trimmed();
    EdExtra = caixaTexto("EdExtra", nomeExtra.isEmpty() ? QStringLiteral("Extra 1") : nomeExtra);
    filtros->setRowVisible(EdExtra, ConfigAtiva("listaprodutoexibirextra1"));
    EdFornecedor = caixaTexto("EdFornecedor", "Fornecedor");
    filtros->setRowVisible(EdFornecedor, Settings().flag("ExibirFornecedor"));
    // The supplier's label looks the supplier up.
    if (auto* rotulo = qobject_cast<QLabel*>(filtros->labelForField(EdFornecedor))) {
        rotulo->setObjectName("Captura1");
        // linkActivated needs a link in the label's text, hence the anchor around the word.
        rotulo->setText("<a href=\"#\">Fornecedor</a>");
        connect(rotulo, &QLabel::linkActivated, this, [this] {
            const QString fornecedor =
                AbrirAjudaF3("fornec", "rede", "Fantasia", {}, {}, "Relação de Fornecedores", 250, 0, 0, 300,
                             {}, "Fantasia", {}, EdFornecedor, {}, true, {}, {});
            // An empty answer keeps the supplier filter and the list as they are.
            if (!fornecedor.isEmpty()) {
                EdFornecedor->setText(fornecedor);
                Filtrar();
            }
        });
    }
    // A scanned code is looked up on Enter, never while it is typed.
    EdLeitor = new QLineEdit(this);
    EdLeitor->setObjectName("EdLeitor");
    EdLeitor->installEventFilter(this);
    filtros->addRow("Leitor", EdLeitor);
    // The reference box searches on its own: typing empties the other boxes, leaving it lists.
    EdReferencia = new QLineEdit(this);
    EdReferencia->setObjectName("EdReferencia");
    EdReferencia->installEventFilter(this);
    connect(EdReferencia, &QLineEdit::textEdited, this, [this] {
        // clear emits no textEdited, so emptying seven boxes does not reread the list seven times.
        for (QLineEdit* e :
             {DescricaoProduto, CodigoProduto, CodigoFabrica, Grupo, SubGrupo, EdExtra, EdFornecedor})
            e->clear();
    });
    // eventFilter takes Enter before the box sees it, so this serves the loss of focus. An empty
    // box makes FiltrarReferencia return at once, and merely passing through changes nothing.
    connect(EdReferencia, &QLineEdit::editingFinished, this, [this] { FiltrarReferencia(); });
    filtros->addRow("Referência", EdReferencia);
    filtros->setRowVisible(EdReferencia, ConfigAtiva("listaprodutoexibirreferencia"));
    ComoFiltrar = new QComboBox(this);
    ComoFiltrar->setObjectName("ComoFiltrar");
    ComoFiltrar->addItems(
        {"começando com", "descrição detalhada", "diferente", "em qualquer parte", "exatamente igual"});
    ComoFiltrar->setCurrentText(ComoFiltrarInicial());
    comoAtual_ = ComoFiltrar->currentText();
    // Connected after the initial mode is set; earlier, setting it could start a search before
    // Abrir has prepared the base condition.
    connect(ComoFiltrar, &QComboBox::currentIndexChanged, this, [this] {
        // `comoAnterior_` holds the last mode other than the detailed one. Going from "exatamente
        // igual" to "descrição detalhada" stores "exatamente igual", which BuscaOtimizada falls
        // back on and Filtrar passes along with the current mode.
        if (comoAtual_ != "descrição detalhada")
            comoAnterior_ = comoAtual_;
        comoAtual_ = ComoFiltrar->currentText();
        Filtrar();
    });
    filtros->addRow("Como filtrar", ComoFiltrar);
    if (ConfigAtiva("listaprodutodetalhada")) {
        const QString dica = "busca na detalhada só funciona se estiver em minusculo os dados no cadastro";
        ComoFiltrar->setToolTip(dica);
        if (QWidget* rotulo = filtros->labelForField(ComoFiltrar))
            rotulo->setToolTip(dica);
    }
    // The packaging of the product in focus, for shops that sell by the box.
    LbEmbalagem = new QLabel(this);
    LbEmbalagem->setObjectName("LbEmbalagem");
    filtros->addRow("Embalagem", LbEmbalagem);
    filtros->setRowVisible(LbEmbalagem, ConfigAtiva("listaprodutoexibirembalagem"));
    raiz->addLayout(filtros);
    DbgProduto = new QTableView(this);
    DbgProduto->setObjectName("DbgProduto");
    DbgProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgProduto->installEventFilter(this);
    connect(DbgProduto, &QTableView::doubleClicked, this, [this] { Transferir(); });
    connect(DbgProduto->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenarPorColuna(coluna); });
    raiz->addWidget(DbgProduto, 1);
    // What the colours of the rows mean, painted as the rows are.
    auto* legenda = new QHBoxLayout;
    for (const auto& [texto, minimo, tipo] :
         {std::tuple{"Abaixo do mínimo", 1.0, ""}, std::tuple{"Matéria Prima", 0.0, "Matéria Prima"},
          std::tuple{"Patrimônio", 0.0, "Patrimônio"}, std::tuple{"Serviços", 0.0, "Serviço"},
          std::tuple{"Locação", 0.0, "Locação"}, std::tuple{"Consumo", 0.0, "Consumo"}}) {
        // Balance 0 against a minimum of 1 stands for the product below its minimum; the other
        // entries use a minimum of 0 so that the type decides. Calling the rows' own function
        // keeps the legend in step with them.
        const CoresLinhaProduto cores = CoresDoProduto(0, minimo, tipo);
        auto* l = new QLabel(texto, this);
        l->setObjectName("LbLegenda");
        l->setAutoFillBackground(true);
        l->setStyleSheet("QLabel { color: " + cores.texto + "; background-color: " + cores.fundo + "; }");
        legenda->addWidget(l);
    }
    legenda->addStretch();
    raiz->addLayout(legenda);
    auto* acoes = new QHBoxLayout;
    auto acao = [this, acoes](const char* nome, const QString& texto, void (TListaProdutosCaixa::*clique)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false); // Enter belongs to the boxes and the list
        connect(b, &QPushButton::clicked, this, clique);
        acoes->addWidget(b);
    };
    acao("BtCaptura", "Ca&ptura", &TListaProdutosCaixa::Capturar);
    acao("BtGrade", "Grade", &TListaProdutosCaixa::BtGradeClick);
    acao("BtContarProduto", "Contar", &TListaProdutosCaixa::BtContarProdutoClick);
    raiz->addLayout(acoes);
    PnEscolha = new QFrame(this);
    PnEscolha->setObjectName("PnEscolha");
    PnEscolha->setFrameShape(QFrame::Box);
    auto* escolha = new QVBoxLayout(PnEscolha);
    // Walks the addresses of the four label members, creating each label and adding it to the
    // panel in this order.
    for (QLabel** rotulo : {&LbEscolhaCodigo, &LbEscolhaDescricao, &LbEscolhaFornecedor, &LbEscolhaPreco}) {
        *rotulo = new QLabel(PnEscolha);
        escolha->addWidget(*rotulo);
    }
    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char* nome, const QString& texto, void (TListaProdutosCaixa::*acao)()) {
        auto* b = new QPushButton(texto, PnEscolha);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        // The buttons need the filter too: Esc pressed on one must go through PnEscolhaOkClick,
        // which drops the captured company, and Enter on the transfer button is handled there.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        return b;
    };
    BtTransfere = botao("PnEscolhaTranfere", "&Transfere", &TListaProdutosCaixa::PnEscolhaTranfereClick);
    botao("PnEscolhaOk", "&Finalizar Pesquisa", &TListaProdutosCaixa::PnEscolhaOkClick);
    botao("PnEscolhaRefazer", "&Refazer Pesquisa", &TListaProdutosCaixa::PnEscolhaRefazerClick);
    LbUnidades = new QLabel("   Unidades relacionadas", PnEscolha);
    escolha->addWidget(LbUnidades);
    DbgEstUnidade = new QTableWidget(PnEscolha);
    DbgEstUnidade->setObjectName("DbgEstUnidade");
    DbgEstUnidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    escolha->addWidget(DbgEstUnidade);
    escolha->addLayout(botoes);
    raiz->addWidget(PnEscolha);
    // The panel's visibility is what eventFilter tests to know that a product is being confirmed,
    // so it must start hidden.
    PnEscolha->hide();
    resize(900, 600);
}

// Defined here, where dataset.h makes Dataset a complete type, as deleting the owned dataset
// requires.
TListaProdutosCaixa::~TListaProdutosCaixa() = default;

// Prepares a new dialog before it is shown. The company comes first because the base condition is
// made from it, and the condition and the order come before the query that uses both.
void TListaProdutosCaixa::Abrir(const QString& empresa, const QString& condicao)
{
    // No company given: the active one, which the point of sale may have switched to.
    empresa_ = !empresa.trimmed().isEmpty()        ? empresa
               : !EmpresaLocal.trimmed().isEmpty() ? EmpresaLocal
                                                   : EmpresaPadrao;
    condicaoBase_ = CondicaoBaseListaProdutos(empresa_, condicao);
    produtos_->pageSize = LinhasPorPagina;
    // The list opens on its first rows only; typing in a filter rereads it whole, a page at a time.
    ordem_ = OrdemListaProdutos();
    produtos_->setSql(
        SqlListaProdutos(condicaoBase_, {}, ordem_, "limit 0," + QString::number(LinhasPorPagina)));
    produtos_->open();
    modelo_ = new ModeloListaProdutos(*produtos_, this);
    // A name set by the shop replaces the whole heading, currency symbol included; a blank one
    // gives the symbol followed by the default word, such as "Venda".
    auto nomePreco = [](const char* chave, const QString& padrao) {
        const QString nome = Settings().text(chave).trimmed();
        return nome.isEmpty() ? SimboloMoeda + " " + padrao : nome;
    };
    modelo_->setColumns(ColunasTelaListaProdutos,
                        {"Código", "Cód Fábrica", "Und", "Descrição", "Reserva", "Saldo", "R$ Custo",
                         nomePreco("NomePrecoVenda", "Venda"), nomePreco("NomePrecoPromocao", "Promoção"),
                         nomePreco("NomePrecoRevenda", "Revenda"),
                         nomePreco("NomePrecoPromocaoRevenda", "Promoção Revenda"), "Fornecedor"});
    DbgProduto->setModel(modelo_);
    // The selection model belongs to the model just set, so this call and the connection below
    // must come after setModel.
    modelo_->followSelection(DbgProduto->selectionModel());
    connect(DbgProduto->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { MostrarEmbalagem(); });
    // The signal reports changes of row, so the packaging of the row the list opens on is filled
    // in by hand.
    MostrarEmbalagem();
    // Column 3 is `descricao`, which takes the width the others leave.
    DbgProduto->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Columns by the shop's options.
    const bool promocaoRevenda = Settings().flag("ExibirPrecoPromocaoRevenda");
    const bool custo = EstadoVariaveis().NomeModulo.contains("Tarvel") ? Settings().flag("ExibirPrecoCusto")
                                                                       : ConfigAtiva("exibirprecocusto");
    // The numbers are positions in ColunasTelaListaProdutos: 5 `saldo`, 6 `precocusto`, 8
    // PRECOPROMOCAO, 9 PRECOREVENDA, 10 PRECOPROMOCAOREVENDA, 11 `fornecedor`. Moving a column
    // there means changing them here, as well as the stretched column above and the limit of 5 in
    // the Tab handling of eventFilter. One option governs both promotion columns.
    for (const auto& [coluna, visivel] :
         {std::pair{5, Settings().flag("ExibirSaldo")}, std::pair{6, custo}, std::pair{8, promocaoRevenda},
          std::pair{9, Settings().flag("ExibirPrecoRevenda")}, std::pair{10, promocaoRevenda},
          std::pair{11, Settings().flag("ExibirFornecedor")}})
        DbgProduto->setColumnHidden(coluna, !visivel);
    DescricaoProduto->setFocus();
}

// Goes through NaLinhaAtual so that the field comes from the selected row; a closed or empty list
// clears the label.
void TListaProdutosCaixa::MostrarEmbalagem()
{
    LbEmbalagem->setText(NaLinhaAtual() ? produtos_->fieldByName("embalagem").asString().trimmed()
                                        : QString());
}

// Moves the dataset to the row selected in the grid, so that the fieldByName calls that follow
// read that product. Returns false when there is nothing to read. With no row selected it leaves
// the dataset where it is and still returns true.
bool TListaProdutosCaixa::NaLinhaAtual()
{
    if (!produtos_->active() || produtos_->isEmpty())
        return false;
    // Grid rows count from 0 and records from 1: row 4 is record 5.
    if (modelo_ && modelo_->currentRow() >= 0)
        produtos_->setRecNo(modelo_->currentRow() + 1);
    return true;
}

// Runs a new query on the same dataset, so the model stays attached to the grid; the reload
// afterwards makes the model take up the new rows.
void TListaProdutosCaixa::Reler(const QString& sql)
{
    produtos_->close();
    produtos_->setSql(sql);
    produtos_->open();
    if (modelo_)
        modelo_->reload();
}

void TListaProdutosCaixa::OrdenarPorColuna(int coluna)
{
    // Rejects a click before Abrir has made the model, or outside the known columns, since the
    // column number indexes the list below.
    if (!modelo_ || coluna < 0 || coluna >= ColunasTelaListaProdutos.size())
        return;
    ordem_ = OrdemListaProdutos(ColunasTelaListaProdutos.at(coluna));
    // The new order takes effect by running the current kind of search again, from what its boxes
    // hold now. After a scan, a click on "Saldo" repeats the reader's search; going to Filtrar
    // instead would replace the scanned product with the filtered list.
    switch (busca_) {
    case Busca::Referencia:
        FiltrarReferencia();
        break;
    case Busca::Leitor:
        FiltrarLeitor();
        break;
    case Busca::Filtro:
        Filtrar();
        break;
    }
}

// Enter with the optimised search: the subgroup and extra boxes pass the focus on; elsewhere the
// first of description, code and supplier's code that holds text is searched alone, listed in the
// list's order, by code or by supplier's code.
void TListaProdutosCaixa::BuscaOtimizada(QLineEdit* caixa)
{
    if (caixa == SubGrupo || caixa == EdExtra) {
        focusNextChild();
        return;
    }
    FiltroListaProdutos filtro;
    // Enter searches the description itself; the detailed one is searched only while typing.
    filtro.como =
        ComoFiltrar->currentText() == "descrição detalhada" ? comoAnterior_ : ComoFiltrar->currentText();
    // A local copy: searching by code or supplier's code orders this read alone and leaves the
    // order chosen by column in `ordem_`.
    QString ordem = ordem_;
    // The first box with text wins. With "PARAFUSO" as description and "12" as code, the query
    // gets the description and the code is ignored.
    if (!DescricaoProduto->text().trimmed().isEmpty()) {
        filtro.descricao = DescricaoProduto->text();
    } else if (!CodigoProduto->text().trimmed().isEmpty()) {
        filtro.codigo = CodigoProduto->text();
        ordem = QStringLiteral("codigo");
    } else if (!CodigoFabrica->text().trimmed().isEmpty()) {
        filtro.codigoFornecedor = CodigoFabrica->text();
        ordem = QStringLiteral("codigofornecedor");
    } else {
        // With the three boxes blank the present list stays, and nothing is read over the link.
        return;
    }
    busca_ = Busca::Filtro;
    Reler(SqlListaProdutos(condicaoBase_, filtro, ordem));
}

// Enter in a box: the reader and reference boxes search on their own; the others search only
// with the optimised search (they read as they are typed in otherwise).
void TListaProdutosCaixa::EnterNaCaixa(QLineEdit* caixa)
{
    if (caixa == EdLeitor)
        FiltrarLeitor();
    else if (caixa == EdReferencia)
        FiltrarReferencia();
    else if (otimizada_)
        BuscaOtimizada(caixa);
}

void TListaProdutosCaixa::FiltrarLeitor()
{
    // Enter on an empty reader box moves on to the description and keeps the list.
    if (EdLeitor->text().trimmed().isEmpty()) {
        DescricaoProduto->setFocus();
        return;
    }
    FiltroListaProdutos filtro;
    // The filter carries the scan alone, so text left in the other boxes does not narrow it. The
    // box keeps its text, which lets a new column order repeat the search.
    filtro.leitor = EdLeitor->text();
    busca_ = Busca::Leitor;
    Reler(SqlListaProdutos(condicaoBase_, filtro, ordem_));
}

void TListaProdutosCaixa::BtGradeClick()
{
    if (!NaLinhaAtual())
        return;
    TEstoqueGradeSaldo saldo(this);
    // The company passed is the row's own, not `empresa_`. The call returns when the balance
    // window closes, or at once if the grid never moved.
    saldo.MontaGrade(produtos_->fieldByName("recno").asString(), produtos_->fieldByName("empresa").asString(),
                     produtos_->fieldByName("codigo").asString(),
                     produtos_->fieldByName("descricao").asString(),
                     produtos_->fieldByName("saldo").asString());
}

void TListaProdutosCaixa::BtContarProdutoClick()
{
    if (!NaLinhaAtual())
        return;
    RecontarSaldo(produtos_->fieldByName("codigo").asString(), produtos_->fieldByName("empresa").asString(),
                  false, false, nullptr);
    // The same query is run again after the recount, so the new balance shows under the same
    // search and order.
    const QString sql = produtos_->sql();
    Reler(sql);
}

// Combines the seven boxes in one query, unlike BuscaOtimizada, which sends a single one. It
// serves typing, a change of mode, the supplier lookup and sorting.
void TListaProdutosCaixa::Filtrar()
{
    FiltroListaProdutos filtro;
    filtro.descricao = DescricaoProduto->text();
    filtro.codigo = CodigoProduto->text();
    filtro.codigoFornecedor = CodigoFabrica->text();
    filtro.grupo = Grupo->text();
    filtro.subgrupo = SubGrupo->text();
    filtro.extra = EdExtra->text();
    filtro.fornecedor = EdFornecedor->text();
    filtro.como = ComoFiltrar->currentText();
    filtro.comoAnterior = comoAnterior_;
    // True when the description was the last box typed in, or when none has been yet; typing a
    // code makes it false.
    filtro.digitandoDescricao = !caixaDigitada_ || caixaDigitada_ == DescricaoProduto;
    busca_ = Busca::Filtro;
    Reler(SqlListaProdutos(condicaoBase_, filtro, ordem_));
}

void TListaProdutosCaixa::FiltrarReferencia()
{
    const QString referencia = EdReferencia->text().trimmed();
    // A blank reference keeps both the list and `busca_`, so a later sort still repeats the search
    // that was shown.
    if (referencia.isEmpty())
        return;
    busca_ = Busca::Referencia;
    Reler(SqlReferenciaProdutos(referencia, ordem_));
    DbgProduto->setFocus();
}

// A panel under the list (prices, other companies), its keys read by the list's filter.
QTableWidget* TListaProdutosCaixa::NovoPainel(const char* nome)
{
    auto* painel = new QTableWidget(this);
    painel->setObjectName(nome);
    painel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Needed for the Enter, Esc and other keys that eventFilter handles by comparing the object
    // with the panel's pointer.
    painel->installEventFilter(this);
    layout()->addWidget(painel);
    return painel;
}

// Starts the choice of the selected product. With `precoPorForma` it stops at the price panel and
// EscolherPreco carries on from there; otherwise the choice panel opens directly.
void TListaProdutosCaixa::Transferir()
{
    if (!NaLinhaAtual())
        return;
    // Every product chosen asks its own price: a price chosen for a product before (left with
    // "&Refazer Pesquisa") is not this one's.
    if (precoPorForma) {
        const auto precos = PrecosPorFormaPagamento(produtos_->fieldByName("precovenda").asFloat(),
                                                    produtos_->fieldByName("PRECOREVENDA").asFloat());
        // Made on first use and reused afterwards, so the pointer is null until then and other
        // code has to test it.
        if (!DbgPreco)
            DbgPreco = NovoPainel("DbgPreco");
        // clear removes the headings along with the cells, so the headings are set again for each
        // product.
        DbgPreco->clear();
        DbgPreco->setColumnCount(3);
        DbgPreco->setHorizontalHeaderLabels({"Escolha o Preço (1) ou (2)", "Venda", "Revenda"});
        DbgPreco->setColumnWidth(0, 200);
        DbgPreco->setRowCount(int(precos.size()));
        for (int i = 0; i < int(precos.size()); ++i) {
            DbgPreco->setItem(i, 0, new QTableWidgetItem(precos[size_t(i)].forma));
            DbgPreco->setItem(i, 1, new QTableWidgetItem(ValorTela(precos[size_t(i)].venda)));
            DbgPreco->setItem(i, 2, new QTableWidgetItem(ValorTela(precos[size_t(i)].revenda)));
        }
        // Kept in the order of the rows: EscolherPreco uses the table's current row as the index
        // into this list.
        precos_ = precos;
        DbgPreco->setCurrentCell(0, 0);
        DbgPreco->show();
        DbgPreco->setFocus();
        return;
    }
    MostrarEscolha();
}

// Fills the choice panel from the dataset's current record without positioning it. Callers must
// have gone through NaLinhaAtual first; EscolherPreco relies on the call made by Transferir before
// the price panel opened.
void TListaProdutosCaixa::MostrarEscolha()
{
    const QString fornecedor = produtos_->fieldByName("codigofornecedor").asString().trimmed();
    // A company taken from the other companies' list is shown instead of the one searched.
    LbEscolhaCodigo->setText(" " + produtos_->fieldByName("codigo").asString() + "  " +
                             (EmpresaCaptura.isEmpty() ? empresa_ : EmpresaCaptura));
    LbEscolhaDescricao->setText(" " + produtos_->fieldByName("descricao").asString());
    LbEscolhaFornecedor->setText(" " + fornecedor);
    LbEscolhaFornecedor->setVisible(!fornecedor.isEmpty());
    // The price chosen by payment form is already text for the screen; without one, the product's
    // sale price is formatted here.
    const QString preco = PrecoListaEscolhido.isEmpty()
                              ? ValorTela(produtos_->fieldByName("precovenda").asFloat())
                              : PrecoListaEscolhido;
    LbEscolhaPreco->setText(" " + SimboloMoeda + " " + preco);
    MontarEstoqueUnidade();
    PnEscolha->show();
    BtTransfere->setDefault(true);
    // With the focus here, Enter straight after the panel opens transfers the product.
    BtTransfere->setFocus();
}

// The product's related units under its line in the choice panel, when the shop uses them.
void TListaProdutosCaixa::MontarEstoqueUnidade()
{
    // With the option off the list is empty, which takes the same path as a product without units:
    // label and table are hidden and the rows drop to 0.
    const auto unidades = UnidadeRelacionadaEmUso()
                              ? UnidadesDoProduto(produtos_->fieldByName("recno").asString(),
                                                  produtos_->fieldByName("unidade").asString(),
                                                  produtos_->fieldByName("saldo").asFloat())
                              : std::vector<UnidadeListaProdutos>{};
    LbUnidades->setVisible(!unidades.empty());
    DbgEstUnidade->setVisible(!unidades.empty());
    DbgEstUnidade->clear();
    DbgEstUnidade->setColumnCount(8);
    DbgEstUnidade->setHorizontalHeaderLabels({"Und", "Relação", "Cód Fábrica", "Descrição",
                                              SimboloMoeda + " Venda", SimboloMoeda + " Promoção",
                                              SimboloMoeda + " Revenda", SimboloMoeda + " Promoção Revenda"});
    DbgEstUnidade->setRowCount(int(unidades.size()));
    for (int i = 0; i < int(unidades.size()); ++i) {
        const UnidadeListaProdutos& u = unidades[size_t(i)];
        // The order must match the eight headings above; the four prices are sale, promotion,
        // resale and resale promotion.
        const QStringList textos = {u.unidade,
                                    u.relacao,
                                    u.codigoFornecedor,
                                    u.descricao,
                                    ValorTela(u.precos[0]),
                                    ValorTela(u.precos[1]),
                                    ValorTela(u.precos[2]),
                                    ValorTela(u.precos[3])};
        for (int c = 0; c < textos.size(); ++c)
            DbgEstUnidade->setItem(i, c, new QTableWidgetItem(textos.at(c)));
    }
}

void TListaProdutosCaixa::PnEscolhaTranfereClick()
{
    // A filled ProdutoEscolhido is how Escolher and Mostrar know that something was chosen, so the
    // closings that choose nothing leave it empty.
    ProdutoEscolhido = produtos_->fieldByName("codigo").asString();
    CodigoFornecedorEscolhido = produtos_->fieldByName("codigofornecedor").asString().trimmed();
    // A reference barcode found its product: it is used up by the choice.
    ExcluirReferencia(EdReferencia->text().trimmed());
    accept();
}

// Ends the search without a product. The captured company is dropped too, so it does not outlive
// the choice it was made for.
void TListaProdutosCaixa::PnEscolhaOkClick()
{
    EmpresaCaptura.clear();
    reject();
}

// Returns to the search with the boxes and the list as they were. Hiding the panel gives the keys
// back to the grid and the boxes in eventFilter, and the transfer button gives up being the
// dialog's default for Enter.
void TListaProdutosCaixa::PnEscolhaRefazerClick()
{
    BtTransfere->setDefault(false);
    PnEscolha->hide();
    DescricaoProduto->setFocus();
}

// `tecla` is "1", "2" or, for Enter, empty. The current column is passed along with it, so the
// price function can also go by the cell the user stands on.
void TListaProdutosCaixa::EscolherPreco(const QString& tecla)
{
    const int linha = DbgPreco ? DbgPreco->currentRow() : -1;
    // Covers a panel not yet made, no current row, and a row beyond the list of prices.
    if (linha < 0 || linha >= int(precos_.size()))
        return;
    const PrecoPorForma& p = precos_[size_t(linha)];
    FormaPrecoEscolhida = p.forma;
    PrecoListaEscolhido = ValorTela(PrecoEscolhidoPorTecla(p, tecla, DbgPreco->currentColumn()));
    DbgPreco->hide();
    MostrarEscolha();
}

// Lists the balances of the selected product in the other companies. Nothing is captured yet: that
// happens when EscolherEmpresa takes a row.
void TListaProdutosCaixa::Capturar()
{
    if (!NaLinhaAtual())
        return;
    const QString codigo = produtos_->fieldByName("codigo").asString();
    // Type, company and description are read again from the product's record by its `recno`; if
    // the record is gone, the method ends silently.
    const QStringList produto = LinhaCaixa("select tipoproduto,empresa,descricao from estoque where recno=" +
                                               ColocarAspas(produtos_->fieldByName("recno").asString()),
                                           ConexaoCaixaRede());
    if (produto.isEmpty())
        return;
    // A service has no balance to look for, so it is turned away before the other companies are
    // searched.
    if (produto.at(0).compare("Serviço", Qt::CaseInsensitive) == 0) {
        MostrarMensagem(ComUsuario(", não tem sentido ver o saldo de (" + PrimeiraMaiuscula(produto.at(0)) +
                                   ") para capturar de outra empresa do grupo !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    const auto saldos = SaldosOutrasEmpresas(codigo, produto.at(1));
    if (saldos.empty()) {
        MostrarMensagem(ComUsuario(", O Código (" + produto.at(2) +
                                   ") não existe disponível em outras Empresas !!! Tecle (Enter)."),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    if (!DbgFimdia)
        DbgFimdia = NovoPainel("DbgFimdia");
    DbgFimdia->clear();
    DbgFimdia->setColumnCount(2);
    DbgFimdia->setHorizontalHeaderLabels({"Empresa", "Saldo"});
    DbgFimdia->setRowCount(int(saldos.size()));
    for (int i = 0; i < int(saldos.size()); ++i) {
        DbgFimdia->setItem(i, 0, new QTableWidgetItem(saldos[size_t(i)].empresa));
        // Three decimals: a balance of 2.5 shows as 2.500.
        DbgFimdia->setItem(i, 1, new QTableWidgetItem(QString::number(saldos[size_t(i)].saldo, 'f', 3)));
    }
    DbgFimdia->setCurrentCell(0, 0);
    DbgFimdia->show();
    DbgFimdia->setFocus();
}

void TListaProdutosCaixa::EscolherEmpresa()
{
    if (!DbgFimdia || DbgFimdia->currentRow() < 0)
        return;
    // In this mode the list serves to consult balances. The company is cleared so that it does not
    // reach the caller, and the user goes back to the search.
    if (modo == "N") {
        MostrarMensagem(
            ComUsuario(", a captura de produtos de outra empresa só funciona nos módulos de PDV em "
                       "outras situações só pode ser utilizado pra pesquisar saldo em outra empresa "
                       "!!! Tecle (Enter)."),
            "Atenção", "ERRO", {.cor = Vermelho});
        EmpresaCaptura.clear();
        DbgFimdia->hide();
        DescricaoProduto->setFocus();
        return;
    }
    // The company's price is the product's own: the choice opens straight away, without asking
    // the price by payment form.
    EmpresaCaptura = DbgFimdia->item(DbgFimdia->currentRow(), 0)->text();
    DbgFimdia->hide();
    // Positions the dataset again, because MostrarEscolha reads its current record.
    if (NaLinhaAtual())
        MostrarEscolha();
}

// Runs the whole search on a dialog of its own and returns the product with its company, payment
// form and price. Leaving without a product gives an empty answer, even if a price or a company
// had been picked on the way.
TListaProdutosCaixa::Escolha TListaProdutosCaixa::Escolher(const QString& empresa, const QString& condicao,
                                                           bool comPreco)
{
    TListaProdutosCaixa lista;
    // Set before the dialog runs, since Transferir tests it when a product is taken.
    lista.precoPorForma = comPreco;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    if (lista.ProdutoEscolhido.isEmpty())
        return {};
    return {lista.ProdutoEscolhido, lista.EmpresaCaptura, lista.FormaPrecoEscolhida,
            lista.PrecoListaEscolhido};
}

// Handles the keys of the boxes, tables and choice buttons before the widgets do; returning true
// keeps the key from them. The order of the tests matters: the choice panel comes first, then the
// two panels under the list, and the general Esc after them, because Esc means something different
// in each.
bool TListaProdutosCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    // While the choice panel is open a box passes the focus to "&Finalizar Pesquisa".
    if (caixa && evento->type() == QEvent::FocusIn && PnEscolha->isVisible()) {
        // Queued because the box is still receiving the focus at this moment; the move happens
        // once that has finished.
        if (auto* finalizar = PnEscolha->findChild<QPushButton*>("PnEscolhaOk"))
            QMetaObject::invokeMethod(finalizar, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return false;
    }
    // A touch screen types in a box through the on-screen keyboard; confirming it acts as Enter.
    if (caixa && evento->type() == QEvent::MouseButtonPress &&
        AbrirTeclado(caixa, caixa->y(), caixa->x(), "A", "N", {})) {
        // Reached when the keyboard call returns true; otherwise the click goes on to the box as
        // usual.
        EnterNaCaixa(caixa);
        return true;
    }
    // Leaving the other companies' list hides it, as Esc does (a window left for another keeps it).
    if (objeto == DbgFimdia && evento->type() == QEvent::FocusOut && DbgFimdia->isVisible()) {
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not left the list, so it stays.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            DbgFimdia->hide();
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (PnEscolha->isVisible()) {
            if (k->key() == Qt::Key_Escape) {
                PnEscolhaOkClick();
                return true;
            }
            if (objeto == BtTransfere && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                PnEscolhaTranfereClick();
                return true;
            }
            // Other keys follow Qt's normal handling, and none reaches the rules for the list and
            // the boxes below while a choice is pending.
            return QDialog::eventFilter(objeto, evento);
        }
        if (objeto == DbgFimdia) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EscolherEmpresa();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // Esc gives up the other company and returns to the search, leaving the dialog
                // open.
                EmpresaCaptura.clear();
                DbgFimdia->hide();
                DescricaoProduto->setFocus();
                return true;
            }
            return QDialog::eventFilter(objeto, evento);
        }
        // Any key held with Alt alone starts the capture, while its button is enabled.
        if (objeto == DbgProduto && k->modifiers() == Qt::AltModifier && k->key() != Qt::Key_Alt) {
            auto* captura = findChild<QPushButton*>("BtCaptura");
            // With the button disabled the key is not consumed here and goes on to the rules
            // below.
            if (captura && captura->isEnabled()) {
                Capturar();
                return true;
            }
        }
        if (objeto == DbgPreco) {
            if (k->key() == Qt::Key_Escape) {
                // Form and price are cleared before closing, so a price picked for a product
                // before this one is not left in the result.
                FormaPrecoEscolhida.clear();
                PrecoListaEscolhido.clear();
                reject();
            } else if (k->text() == "1" || k->text() == "2") {
                EscolherPreco(k->text());
            } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // An empty key stands for Enter, which leaves the column to decide.
                EscolherPreco({});
            } else if (!k->text().isEmpty()) {
                // The first form beginning with the typed character becomes current.
                for (int i = 0; i < DbgPreco->rowCount(); ++i)
                    if (DbgPreco->item(i, 0)->text().startsWith(k->text().toUpper())) {
                        // Typing "c" goes to the first form that begins with "C", in the same
                        // column. "1" and "2" do not get here, as they were taken above as price
                        // choices.
                        DbgPreco->setCurrentCell(i, DbgPreco->currentColumn());
                        break;
                    }
            } else {
                // Keys without text, such as the arrows, are left to the table so that the user
                // can move through the prices.
                return QDialog::eventFilter(objeto, evento);
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // Outside the panels handled above, Esc closes the search without a product.
            reject();
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == DbgProduto) {
            if (enter) {
                Transferir();
                return true;
            }
            // From the first row, or with no row current (-1), Up goes back to the description;
            // from lower rows the grid moves as usual.
            if (k->key() == Qt::Key_Up && DbgProduto->currentIndex().row() <= 0) {
                DescricaoProduto->setFocus();
                return true;
            }
            // Tab walks the row's columns shown, and from the balance back to the description box.
            if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier && DbgProduto->model()) {
                const QModelIndex atual = DbgProduto->currentIndex();
                // Columns 0 to 5 run from `codigo` to `saldo`. From column 3 Tab goes to 4, then
                // 5, then the description box; with the balance hidden, 4 skips past 5 to 6 and
                // leaves the list. With no current cell it starts at row 0, column 0.
                int coluna = atual.isValid() ? atual.column() + 1 : 0;
                while (coluna <= 5 && DbgProduto->isColumnHidden(coluna))
                    ++coluna;
                if (coluna > 5)
                    DescricaoProduto->setFocus();
                else
                    DbgProduto->setCurrentIndex(DbgProduto->model()->index(std::max(atual.row(), 0), coluna));
                return true;
            }
            return QDialog::eventFilter(objeto, evento);
        }
        // The extra box keeps its Down arrow; Tab from any box goes to the list.
        if ((k->key() == Qt::Key_Down && caixa != EdExtra) || k->key() == Qt::Key_Tab) {
            DbgProduto->setFocus();
            // Entering the list starts at the first row, whichever row was current before.
            DbgProduto->setCurrentIndex(DbgProduto->model() ? DbgProduto->model()->index(0, 0)
                                                            : QModelIndex());
            return true;
        }
        if (enter && caixa) {
            EnterNaCaixa(caixa);
            // Consumed here so that Enter in a box does not also press a default button of the
            // dialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The shorter form of Escolher: it returns the product's code alone, empty when nothing was
// chosen, and does not ask for the price panel. The second argument is not used. `modo` decides in
// EscolherEmpresa whether another company may be captured.
QString TListaProdutosCaixa::Mostrar(const QString& empresa, const QString&, const QString& condicao,
                                     const QString& modo)
{
    TListaProdutosCaixa lista;
    lista.modo = modo;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    return lista.ProdutoEscolhido;
}
