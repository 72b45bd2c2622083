#include "products/ui/registry/estoque_cadastro.h"

#include "platform/ui/dialog_service.h"

#include "products/ui/pricing/abas_preco.h"

#include "products/grid/grade_produto.h"
#include "products/record/cascata_codigo.h"
#include "products/record/precos_margens.h"
#include "products/record/produto_padroes.h"
#include "products/record/satelites_produto.h"
#include "products/record/sincronizar_empresas.h"
#include "products/record/validacao_produto.h"
#include "products/ui/registry/cores_produto.h"
#include "products/ui/units/referencias.h"
#include "products/units/unidade_relacionada.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_codigo_produto.h"
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/glifo_botao.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

namespace {

QPointer<TEstoqueCadastro> JanelaEstoque;

CelulaGradeProduto CelulaDe(Dataset& ds)
{
    return {ds.fieldByName("recno").asString(), ds.fieldByName("id_estoque").asString(),
            ds.fieldByName("id_gradedesc1").asString(), ds.fieldByName("id_gradedesc2").asString(),
            ds.fieldByName("codigofornecedor").asString()};
}

OpcoesCadastro OpcoesEstoque()
{
    OpcoesCadastro o;
    o.tabela = "estoque";
    o.campoNome = "Codigo";
    o.titulo = "Cadastro de Estoque";
    o.plural = "Itens";
    o.pluralTodos = "Itens";
    o.tituloFiltro = "Filtro geral";
    o.dicaFiltro = "Filtro desativado  ( Alt + F )";
    o.direitoIncluir = "EstIncluirEstoque";
    o.direitoAlterar = "EstAlterarEstoque";
    o.direitoExcluir = "EstExcluirEstoque";
    o.direitoImprimir = "EstImprimirEstoque";
    o.perguntaExclusao = ", deseja excluir este registro ?";
    o.perguntaAlterar = ", deseja realmente alterar este arquivo ?";
    o.mensagemSemDireitoAlterar = " você não tem direito a alterar esse arquivo !!!";
    o.ordemPorTitulo = false; // the product list orders within its own filter
    o.limiteOrdem = 0;
    o.teclasAlt = "EFLPS";
    // Without a filter the list holds the products changed last, not the whole registry.
    o.ordemInicial = "atualizadodatahora desc";
    o.limiteInicial = 100;
    return o;
}

const QStringList ColunasLista = {"recno",  "empresa", "codigo", "descricao",      "codigofornecedor",
                                  "minimo", "pesavel", "ativo",  "saldohistorico", "reservado",
                                  "saldo"};
const QStringList TitulosLista = {"Registro",
                                  "Empresa [ F3 ]",
                                  "Código",
                                  "Descrição Resumida do Produto",
                                  "Cód Fáb / N.Série",
                                  "Mínimo",
                                  "Pesar?",
                                  "Ativo",
                                  "Sd hst",
                                  "Reservado",
                                  "Saldo"};

// The row of buttons (a box layout somewhere under `layout`) that holds `botao`.
QBoxLayout* LinhaDoBotao(QLayout* layout, QWidget* botao)
{
    if (!layout)
        return nullptr;
    if (auto* linha = qobject_cast<QBoxLayout*>(layout); linha && linha->indexOf(botao) >= 0)
        return linha;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* achada = LinhaDoBotao(layout->itemAt(i)->layout(), botao))
            return achada;
    return nullptr;
}

struct CampoAba
{
    const char* coluna;
    const char* rotulo;
};

struct Aba
{
    const char* nome;
    const char* legenda;
    const char* chave; // tab setting, empty: always shown
    std::vector<CampoAba> campos;
};

// The price fields and the field handlers of the price rules.
const std::pair<const char*, CampoPreco> CamposPreco[] = {
    {"precocompra", CampoPreco::PRECOCOMPRA},
    {"precocusto", CampoPreco::PRECOCUSTO},
    {"precovenda", CampoPreco::PRECOVENDA},
    {"precorevenda", CampoPreco::PRECOREVENDA},
    {"precopromocao", CampoPreco::PRECOPROMOCAO},
    {"precopromocaorevenda", CampoPreco::PRECOPROMOCAOREVENDA},
    {"precominimo", CampoPreco::PRECOMINIMO},
    {"customedio", CampoPreco::CUSTOMEDIO},
    {"margemlucro", CampoPreco::MARGEMLUCRO},
    {"margemlucrorevenda", CampoPreco::MARGEMLUCROREVENDA},
    {"comissaoproduto", CampoPreco::COMISSAOPRODUTO},
    {"comissaovalorproduto", CampoPreco::COMISSAOVALORPRODUTO},
};

PrecosProduto LerPrecos(Dataset& ds)
{
    const auto v = [&](const char* c) { return ds.fieldByName(c).asFloat(); };
    PrecosProduto p;
    p.precoCompra = v("precocompra");
    p.precoCusto = v("precocusto");
    p.custoMedio = v("customedio");
    p.precoVenda = v("precovenda");
    p.precoRevenda = v("precorevenda");
    p.precoPromocao = v("precopromocao");
    p.precoPromocaoRevenda = v("precopromocaorevenda");
    p.precoMinimo = v("precominimo");
    p.precoCustoAntigo = v("precocustoantigo");
    p.precoVendaAntigo = v("precovendaantigo");
    p.margemLucro = v("margemlucro");
    p.margemLucroRevenda = v("margemlucrorevenda");
    p.ipi = v("ipi");
    p.comissaoProduto = v("comissaoproduto");
    p.comissaoValorProduto = v("comissaovalorproduto");
    return p;
}

void EscreverPrecos(Dataset& ds, const PrecosProduto& p)
{
    const std::pair<const char*, double> valores[] = {
        {"precocompra", p.precoCompra},
        {"precocusto", p.precoCusto},
        {"customedio", p.custoMedio},
        {"precovenda", p.precoVenda},
        {"precorevenda", p.precoRevenda},
        {"precopromocao", p.precoPromocao},
        {"precopromocaorevenda", p.precoPromocaoRevenda},
        {"precominimo", p.precoMinimo},
        {"precocustoantigo", p.precoCustoAntigo},
        {"precovendaantigo", p.precoVendaAntigo},
        {"margemlucro", p.margemLucro},
        {"margemlucrorevenda", p.margemLucroRevenda},
        {"comissaoproduto", p.comissaoProduto},
        {"comissaovalorproduto", p.comissaoValorProduto},
    };
    for (const auto& [coluna, valor] : valores) {
        Field& f = ds.fieldByName(coluna);
        if (f.isNull() || f.asFloat() != valor)
            f.setValue(QVariant(ValorSql(valor)));
    }
}

} // namespace

TEstoqueCadastro::TEstoqueCadastro(QWidget* parent) : TCadastroBase(OpcoesEstoque(), parent)
{
    setObjectName("EstoqueCadastro");
    JanelaEstoque = this;
    // The messenger's window steps aside while products are kept.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", wsMinimized, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    quantidade_ = PrimeiroCampoSql("select count(recno) from estoque", nullptr).toLongLong();
    arquivos_ = std::make_unique<TEstoqueArquivos>(principal());
    arquivos_->editarHabilitado = [this] { return BtEditar->isEnabled(); };
    // A list over the whole registry is read a page at a time, as the grid reaches it.
    principal().pageSize = 100;
    montarBarra();
    montarFiltro();
    // The list's columns come from the query: open it on no row to have them.
    AbrirSql(principal(), principal().connection(), "select * from estoque limit 0,0");
    montarPaginas();
    montarSatelites();
    arquivos_->FormatarPrecos();
    montarImpostos();
    montarImpressorasTarvel();
    montarGrade();
    MontarAbasPreco(*this);
    montarConsultas();
    montarFotos();
    aplicarAbas();
    ligarRegras();
    // A page's fields stand at its top, a page's grid takes its height: a page with few fields
    // is never shown empty below the fields of the tallest page.
    for (QWidget* pagina : std::as_const(paginas_)) {
        auto* grade = qobject_cast<QGridLayout*>(pagina->layout());
        if (!grade)
            continue;
        const bool temGrade = grade->itemAtPosition(50, 0) != nullptr;
        grade->setRowStretch(temGrade ? 50 : grade->rowCount(), 1);
    }
    ModeloGradeEditavel& lista = *modeloPrincipal();
    lista.setColumns(ColunasLista, TitulosLista);
    // The list is typed into; the record number and the two balances read from the movements
    // are only shown.
    lista.somenteLeitura = {"recno", "saldohistorico", "reservado"};
    EditorColuna maiusculas;
    maiusculas.caixa = EditorColuna::Caixa::Maiusculas;
    for (const char* coluna : {"empresa", "pesavel", "ativo"})
        lista.definirEditor(coluna, maiusculas);
    DbgPrincipal->setItemDelegate(
        new CoresProduto(DbgPrincipal, principal(), arquivos_->config.naoAlterarCodigo));
    Pagina->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
}

TEstoqueCadastro::~TEstoqueCadastro() = default;

QWidget* TEstoqueCadastro::pagina(const QString& nome) const
{
    return paginas_.value(nome);
}

bool TEstoqueCadastro::filtroAtivo() const
{
    return filtroLigado_;
}

bool TEstoqueCadastro::editandoProduto() const
{
    const auto s = const_cast<TEstoqueCadastro*>(this)->principal().state();
    return s == Dataset::State::Edit || s == Dataset::State::Insert;
}

// --- Building ----------------------------------------------------------------------------

void TEstoqueCadastro::montarBarra()
{
    auto* barra = static_cast<QHBoxLayout*>(PnIconis->layout());
    BtEditar->setToolTip("Alterar");
    BtFiltro->setText("Filtro off");
    BtGravar->setText("Gravar");
    BtGravar->setToolTip("Gravar  ( Alt + S )");
    BtIncluir->setToolTip("Incluir Novo Produto ( ins )");
    BtExcluir->setToolTip("Excluir ítem ( Alt + E )");
    BtCancelar->setText("Cancelar");
    BtCancelar->setToolTip("Cancelar última alteração antes de gravar  ( Alt + L )");
    BtSaida->setText("(Esc)");
    BtSaida->setToolTip(QString::fromUtf8("Saída"));
    for (QPushButton* b : {BtBusca, BtMalaDireta, ListaEmail})
        b->hide();
    const auto botao = [&](const char* nome, const char* legenda, const char* dica) {
        auto* b = new QPushButton(legenda, PnIconis);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        barra->insertWidget(barra->count() - 2, b);
        return b;
    };
    BtCalendario = botao("BtCalendario", "Data", "Calendário ( Alt + D )");
    BtEstoqueClonar = botao("BtEstoqueClonar", "Clonar", "Clonar Produto ( Alt + N )");
    BtReferencia =
        botao("BtReferencia", "Referência", "Relação de códigos relacionadas ao código do produto");
    BtSerie = botao("BtSerie", "N.Série", "Tabela de Número de Série");
    BtCodigoBarra = botao("BtCodigoBarra", "Barra", "Código de Barra");
    BtConfig = botao("BtConfig", "Configurar", "Configuração de etiqueta");
    BtContarProduto = botao("BtContarProduto", "Contar", "Reconta o código em foco");
    BtCalculadora = botao("BtCalculadora", "Cálculo", "Calculadora ( Alt + T )");
    MouseHelp = botao("MouseHelp", "F1 Help", "Click botão direito do mouse em cima da dúvida");
    BtReferencia->setEnabled(TemDireito("estreferenciaver", false));
    BtConfig->setEnabled(TemDireito("estoqueconfigestoque", false));
    BtEstoqueClonar->setEnabled(BtIncluir->isEnabled());
    connect(BtCalendario, &QPushButton::clicked, this, [this] { CalendarioClick(); });
    connect(BtEstoqueClonar, &QPushButton::clicked, this, [this] { BtEstoqueClonarClick(); });
    connect(BtReferencia, &QPushButton::clicked, this, [this] { BtReferenciaClick(); });
    connect(BtSerie, &QPushButton::clicked, this, [this] { BtSerieClick(); });
    connect(BtCodigoBarra, &QPushButton::clicked, this, [this] { BtCodigoBarraClick(); });
    connect(BtConfig, &QPushButton::clicked, this, [this] { ConfigClick(); });
    connect(BtContarProduto, &QPushButton::clicked, this, [this] { BtContarProdutoClick(); });
    connect(BtCalculadora, &QPushButton::clicked, this, [this] { CalculadoraClick(); });
    connect(MouseHelp, &QPushButton::clicked, this, [this] { HelpVisual(MouseHelp, Qt::RightButton); });
    disconnect(BtGravar, &QPushButton::clicked, this, nullptr);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    // The product list has its own print and filter commands.
    BtImprimir->disconnect();
    connect(BtImprimir, &QPushButton::clicked, this, [this] { DefineImprimir(); });
    SigaFiltro->disconnect();
    connect(SigaFiltro, &QPushButton::clicked, this, [this] { FiltroSigaClick(); });
    CancelaFiltro->disconnect();
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] { CancelaFiltroProdutoClick(); });
    LimparFiltro->disconnect();
    connect(LimparFiltro, &QPushButton::clicked, this, [this] { LimpaCamposClick(); });
    BtFiltro->disconnect();
    connect(BtFiltro, &QPushButton::clicked, this, [this] { BtFiltroClick(); });
    // The product filter's commands in its own words.
    const std::pair<QPushButton*, std::pair<const char*, const char*>> comandosFiltro[] = {
        {SigaFiltro, {"Filtrar", "Filtrar Agora (Alt +F)"}},
        {CancelaFiltro, {"Cancelar", "Cancelar filtro"}},
        {LimparFiltro, {"Limpar", "Apaga todos os campos do filtro"}},
        {SaidaFiltro, {"Esc", "Saída ( esc )"}}};
    for (const auto& [botaoFiltro, textos] : comandosFiltro) {
        botaoFiltro->setText(QString::fromUtf8(textos.first));
        botaoFiltro->setToolTip(QString::fromUtf8(textos.second));
    }
    // The filter's preview, beside "Filtrar": the filter applied, then the listing of the list.
    Preview = new QPushButton("Preview", PnFiltro);
    Preview->setObjectName("Preview");
    Preview->setToolTip(QString::fromUtf8("Visualiza Impressão"));
    Preview->setFocusPolicy(Qt::NoFocus);
    PorGlifo(Preview, "preview32");
    if (auto* linha = LinhaDoBotao(PnFiltro->layout(), SigaFiltro))
        linha->insertWidget(linha->indexOf(SigaFiltro) + 1, Preview);
    connect(Preview, &QPushButton::clicked, this, [this] { FiltroPreviewClick(); });
    disconnect(DbgPrincipal->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    connect(DbgPrincipal->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QString campo = DbgPrincipal->nomeCampo(coluna);
        if (campo.isEmpty() || !principal().findField(campo) || principal().findField(campo)->calculated())
            return;
        if (editandoProduto() &&
            MostrarMensagem(NomeUsuario + ", Atenção. você click no barra de títulos [" + campo +
                                "] para ordenar por este campo porém  você está no modo de [" +
                                textoStatus() +
                                "] de itens, se o sistema ordenar pelo título que clickou os dados alterados "
                                "serão perdidos,   confirma operação ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            DbgPrincipal->setFocus();
            return;
        }
        if (editandoProduto())
            principal().cancel();
        campoOrdemProduto_ = campo;
        condicaoLista_ = condicaoProduto_;
        abrirLista(SqlListaProdutos(condicaoProduto_, campoOrdemProduto_));
        mostrarTitulo(false);
    });
    auto* legenda = new QLabel(Status);
    legenda->setObjectName("StatusLegenda");
    auto* aviso = new QLabel(Status);
    aviso->setObjectName("StatusAviso");
    Status->addPermanentWidget(legenda);
    Status->addPermanentWidget(aviso);
    PnCodigoBarra = new QFrame(this);
    PnCodigoBarra->setObjectName("PnCodigoBarra");
    PnCodigoBarra->hide();
}

void TEstoqueCadastro::montarPaginas()
{
    const QString moeda = SimboloMoeda.trimmed().isEmpty() ? QString("R$") : SimboloMoeda;
    const ConfiguracaoEstoque& c = arquivos_->config;
    // The four prices take their configured names; without the dollar conversion they are
    // dollar prices. Purchase and costs are always in the local currency.
    const auto nomePreco = [&](const QString& configurado, const char* palavra, const char* dolar) {
        if (!c.converterDolar)
            return QString::fromUtf8(dolar);
        return configurado.trimmed().isEmpty() ? moeda + QString::fromUtf8(palavra) : configurado;
    };
    const QByteArray venda = nomePreco(c.nomePrecoVenda, " Venda", "US$ Venda").toUtf8();
    const QByteArray promocao = nomePreco(c.nomePrecoPromocao, " Promoção", "US$ Promoção").toUtf8();
    const QByteArray revenda = nomePreco(c.nomePrecoRevenda, " Revenda", "US$ Revenda").toUtf8();
    const QByteArray promRevenda =
        nomePreco(c.nomePrecoPromocaoRevenda, " Prom Revenda", "US$ Promo Revenda").toUtf8();
    const QByteArray compra = (moeda + " Compra").toUtf8();
    const QByteArray custo = (moeda + " Custo").toUtf8();
    const QByteArray custoMedio = (moeda + QString::fromUtf8(" Custo Médio")).toUtf8();
    const QByteArray comissaoValor = ("Com em " + moeda).toUtf8();
    const QByteArray extra1 = c.nomeExtra1.toUtf8(), extra2 = c.nomeExtra2.toUtf8(),
                     extra3 = c.nomeExtra3.toUtf8();
    const std::vector<Aba> abas = {
        {"PgComplemento",
         "1 - Dados Complementares",
         "",
         // The product's own bar code (EAN), factory code or serial number, the one the cash
         // desk's reader sends: typed here as in the list's column of the same caption.
         {{"codigofornecedor", "Cód Fáb / N.Série"},
          {"peso", "Peso"},
          {"precocompra", compra.constData()},
          {"precocusto", custo.constData()},
          {"codbarra", "Qtde Cód"},
          {"precovenda", venda.constData()},
          {"validade", "Últ Compra"},
          {"atualizadodatahora", "Atualizado"},
          {"localizacao", "Localização"},
          {"precopromocao", promocao.constData()},
          {"comissaoproduto", "Com %"},
          {"margemlucro", "Lucro desejado %"},
          {"precorevenda", revenda.constData()},
          {"precopromocaorevenda", promRevenda.constData()},
          {"customedio", custoMedio.constData()},
          {"observacao", "Observação Display"},
          {"detalhada", "Descrição Detalhada do Produto"},
          {"comissaovalorproduto", comissaoValor.constData()},
          {"precominimo", "Menor Preço"},
          {"precocustoantigo", "Custo Antes"},
          {"precovendaantigo", "Venda Antes"},
          {"margemlucrorevenda", "LcR %"},
          {"fornecedor", "Nome do Fornecedor"},
          {"grupo", "Grupo"},
          {"subgrupo", "Sub-Grupo"},
          {"unidade", "Unidade"},
          {"embalagem", "Embalag"},
          {"estoqueextra1", extra1.constData()},
          {"estoqueextra2", extra2.constData()},
          {"estoqueextra3", extra3.constData()},
          {"pesoliquido", "Peso Líquido"},
          {"pontuacao", "Pontuação"},
          {"area", "Área"},
          {"validadedias", "Validade em dias"},
          // The margin the prices give, worked out from them: shown, never typed.
          {"margemreal", "% Lc"},
          {"precodolar", "US$"}}},
        {"PgFiscal",
         "2 - Fiscal",
         "",
         {{"tributaria", "Cód Tributário"},
          {"tributodescricao", "Situação Tributária"},
          {"classificacaofiscal", "Classifcação Fiscal"},
          {"reducaobase", "% Redução"},
          {"icms", "% Icms"},
          {"basecalculoicmsfixa", "Base Fixa"},
          {"ipi", "IPI %"},
          {"natureza", "CFOP saída"},
          {"mva", "MVA"},
          {"ncm", "NCM / NBS"},
          {"reducaoicmssubstituicao", "% redução do Icms substituição"},
          {"iss", "ISS"},
          {"codigoservico", "Cód Serviço"},
          {"naturezaentrada", "CFOP entrada"},
          {"piscst", "Pis"},
          {"cofcst", "Cofins"},
          {"codigoanp", "Código anp"},
          {"codexipi", "Código exc Ipi"},
          {"codigofabricanteimportacao", "Código fabricante importação"},
          {"codigoipi", "Ipi"},
          {"pisgeneroitem", "Gênero ítem"},
          {"codigoanterior", "Código anterior"},
          {"piscstcompra", "Pis compra"},
          {"cofcstcompra", "Cofins Compra"},
          {"codigocnae", "CNAE"},
          {"tributariasimples", "Cód Trib CSOSN"},
          {"cest", "CEST"},
          {"suframa", "Suframa"},
          {"irpj", "IRPJ"},
          {"cssl", "CSSL"},
          {"uea", "UEA"},
          {"bloco0200tipoprod", "Tipo produto (Sped)"},
          {"cbenef", "cód benefício fiscal"}}},
        {"PgNfce",
         "NFC-e + Serviço",
         "",
         {{"tributariaconsumidor", "Cód Tributário"},
          {"tributodescricaoconsumidor", "Situação Tributária exclusiva pra consumidor"},
          {"irrf", "IRRF serviço"},
          {"csll", "CSLL serviço"}}},
        // Its rows are the taxes with their amounts (`montarImpostos`).
        {"PgImposto", "Impostos / custos", "", {}},
        {"PgGrade", "3 - Grade", "estoqueabagradever", {}},
        {"PgEstoqueUnidade", "4 - Unidade Relacionada", "", {}},
        {"PgFoto",
         "5 - Foto",
         "",
         {{"descricaoetiqueta", "Descrição Resumida Exclusvamente para Impressão de Etiqueta"},
          {"duracao", "Duração em dias para terminar o produto / Vacina"}}},
        // The costs and margins both calculations read, typed where they are worked out, with
        // the promotional price's period.
        {"PgCalcularPreco",
         "6 - Calcular preço / promoção",
         "",
         {{"precocompra", compra.constData()},
          {"precocusto", custo.constData()},
          {"custooperacional", "% Operacional"},
          {"custofrete", "% Frete"},
          {"comissaoproduto", "% Comissão"},
          {"creditoicms", "Crédito Icms"},
          {"debitoicms", "Débito Icms"},
          {"impostos", "Impostos"},
          {"ipi", "IPI"},
          {"margemlucro", "% Luc Consumid"},
          {"margemlucrorevenda", "% Luc Revenda"},
          {"valoradicional", "Adicionar este Valor ao Final"},
          {"precovenda", venda.constData()},
          {"precorevenda", revenda.constData()},
          {"pis", "PIS"},
          {"cofins", "Cofins"},
          {"promocaoinicio", "Promoção início"},
          {"promocaofim", "Promoção fim"}}},
        {"PgCotacao", "7 - Cotação", "estoqueabacotacaover", {}},
        {"PgPrecoHora", "Preço Hora", "estoqueabaprecohora", {}},
        {"PgTarvel",
         "8 - Tarvel",
         "estoqueabatarvelver",
         {{"impressoragourmet", "Impressora onde deve Imprimir"},
          {"impressoragourmetrede", "Impressora alternativa na rede"},
          {"tempopreparo", "Tempo médio minutos para Preparar"},
          {"impressoragourmetpapel", "Tipo de Impressora"},
          {"empresabaixa", "Empresa Baixa"},
          {"imprimeprecocozinha", "Imprima o preço na cozinha"},
          {"tarvelimpticket", "Imprima ticket no pgamento do balcão e fast food"}}},
        {"PgFormula", "9 - Fórmula Personalizada", "estoqueabaformulapersonalizadaver", {}},
        {"PgOficina",
         "Oficina",
         "estoqueabaoficinaver",
         {{"tempoduracaoservico", "Tempo duração executar o serviço (min)"}}},
        {"PgTablet", "Tablet", "estoqueabatabletver", {{"codimgtablet", "Código da imagem"}}},
        {"PgZefra",
         "Zefra",
         "estoqueabazefraver",
         {{"codigoabcfarma", "Código ABC Farma"}, {"codigodcb", "DCB - Denominação comum brasileira"}}},
        {"PgComissao", "Comissão Vendedor", "estoqueabacomissaovendedorver", {}},
        {"PgHomePage",
         "Home Page",
         "estoqueabahomepagever",
         {{"resumo", "Decrição Resumida do Produto"}, {"descritiva", "Descrição Detalhada do Produto"}}},
    };
    for (const Aba& aba : abas) {
        auto* pagina = new QWidget(Pagina);
        pagina->setObjectName(aba.nome);
        pagina->setProperty("chave", QString(aba.chave));
        auto* layout = new QGridLayout(pagina);
        int i = 0;
        QLineEdit* ultimo = nullptr;
        for (const CampoAba& c : aba.campos) {
            if (!principal().findField(c.coluna))
                continue;
            auto* edit = new QLineEdit(pagina);
            // A field a tab shows again (the costs on the calculation tab) keeps its first box
            // as the one the messages and the keys reach.
            const bool repetido = campos_.contains(c.coluna);
            edit->setObjectName(QString("Db") + c.coluna + (repetido ? QString("_") + aba.nome : QString()));
            // A description looked up from its code is shown, never typed.
            edit->setReadOnly(principal().findField(c.coluna)->calculated());
            layout->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pagina), i / 3, (i % 3) * 2);
            layout->addWidget(edit, i / 3, (i % 3) * 2 + 1);
            ++i;
            if (!repetido)
                campos_.insert(c.coluna, edit);
            // The date of the last purchase: the empty mask clears it, a text that is no date
            // is told ("Data Invalida !!!") and cleared.
            ligarCampo(edit, principal(), c.coluna,
                       QString(c.coluna) == "validade" ? Rotina::DataNula : Rotina::Nenhuma);
            ultimo = edit;
        }
        if (QString(aba.nome) == "PgComplemento") {
            CbTipo = new QComboBox(pagina);
            CbTipo->setObjectName("CbTipo");
            CbTipo->addItems(TiposProduto);
            layout->addWidget(new QLabel("Tipo", pagina), i / 3, (i % 3) * 2);
            layout->addWidget(CbTipo, i / 3, (i % 3) * 2 + 1);
            connect(CbTipo, &QComboBox::activated, this, [this](int) {
                if (PedirEdicao())
                    principal().fieldByName("tipoproduto").setAsString(CbTipo->currentText());
            });
            observarPrincipal(CbTipo, [this](const DatasetChange&) {
                const QString tipo = principal().active() && !principal().isEmpty()
                                         ? principal().fieldByName("tipoproduto").asString()
                                         : QString();
                if (CbTipo->currentText() != tipo)
                    CbTipo->setCurrentIndex(CbTipo->findText(tipo));
            });
        }
        // The on/off flags of a tab are check boxes after its boxes.
        if (QString(aba.nome) == "PgFiscal")
            montarMarcas(pagina, layout, i,
                         {{"cobraricms", "Tributar Icms"},
                          {"cobraricmssubstituicao", "Icms Subst."},
                          {"tributarapenassaida", "Tributar só na saída"},
                          {"cobraricmssn", "Tributar Icms no SN"},
                          {"dificmscusto", "Dif Icms Estadual"}});
        if (QString(aba.nome) == "PgZefra")
            montarMarcas(pagina, layout, i, {{"sngpc", "Medicamento controlado"}});
        if (ultimo)
            VoltaDbgrid(ultimo);
        paginas_.insert(aba.nome, pagina);
        Pagina->addTab(pagina, QString::fromUtf8(aba.legenda));
    }
    // The places the picture pieces fill.
    const auto area = [this](const char* pagina, const char* nome) {
        auto* w = new QWidget(paginas_.value(pagina));
        w->setObjectName(nome);
        static_cast<QGridLayout*>(paginas_.value(pagina)->layout())->addWidget(w, 99, 0, 1, 6);
        return w;
    };
    AreaFoto = area("PgFoto", "AreaFoto");
    AreaTablet = area("PgTablet", "AreaTablet");
    AreaTarvel = area("PgTarvel", "AreaTarvel");
    // A price computed from the percentage on the cost cannot be typed.
    if (c.percentualMenorPreco != 0) {
        if (QLineEdit* minimo = campo("precominimo"))
            minimo->setReadOnly(true);
    }
    // Costs are shown only to who may see them: on tab 1 and, for the purchase price and the
    // cost, again on the calculation tab; their captions go with them.
    if (!TemDireito("VerCustos", false)) {
        const auto esconder = [](QLineEdit* e) {
            if (!e)
                return;
            e->hide();
            auto* grade = qobject_cast<QGridLayout*>(e->parentWidget()->layout());
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            if (!grade || grade->indexOf(e) < 0)
                return;
            grade->getItemPosition(grade->indexOf(e), &linha, &coluna, &linhas, &colunas);
            if (QLayoutItem* item = coluna > 0 ? grade->itemAtPosition(linha, coluna - 1) : nullptr)
                if (auto* legenda = qobject_cast<QLabel*>(item->widget()))
                    legenda->hide();
        };
        for (const char* coluna : {"precocompra", "precocusto", "margemlucro", "margemlucrorevenda",
                                   "customedio", "precocustoantigo"})
            esconder(campo(coluna));
        for (const char* nome : {"Dbprecocompra_PgCalcularPreco", "Dbprecocusto_PgCalcularPreco"})
            esconder(findChild<QLineEdit*>(nome));
    }
}

void TEstoqueCadastro::montarMarcas(QWidget* pagina, QGridLayout* layout, int celula,
                                    std::initializer_list<std::pair<const char*, const char*>> marcas)
{
    // A flag holds "T" or "F"; anything else (a blank "Tributar só na saída" of a new row) shows
    // unchecked and stays as it is until the box is clicked.
    int linha = (celula + 2) / 3;
    int coluna = 0;
    for (const auto& [nome, rotulo] : marcas) {
        if (!principal().findField(nome))
            continue;
        const QString campo = QString::fromLatin1(nome);
        auto* caixa = new QCheckBox(QString::fromUtf8(rotulo), pagina);
        caixa->setObjectName("Db" + campo);
        layout->addWidget(caixa, linha, coluna * 2, 1, 2);
        if (++coluna == 3) {
            coluna = 0;
            ++linha;
        }
        const auto mostrar = [this, caixa, campo] {
            const bool temLinha = principal().active() && !principal().isEmpty();
            const QSignalBlocker bloqueio(caixa);
            caixa->setChecked(temLinha && principal().fieldByName(campo).asString() == "T");
        };
        connect(caixa, &QCheckBox::clicked, this, [this, campo, mostrar](bool marcada) {
            // A refused edit (or a field the user may not change) puts the box back.
            const auto desfazer = qScopeGuard(mostrar);
            if (!principal().active() || principal().isEmpty() || !PedirEdicao())
                return;
            principal().fieldByName(campo).setAsString(marcada ? "T" : "F");
        });
        observarPrincipal(caixa, [mostrar](const DatasetChange&) { mostrar(); });
        mostrar();
    }
}

void TEstoqueCadastro::montarSatelites()
{
    const auto grade = [this](const char* pagina, const char* nome, Dataset& ds, const char* tabela) {
        auto* g = new ctrlTDBGrid(paginas_.value(pagina));
        g->setObjectName(nome);
        g->setModel(new ModeloGradeEditavel(ds, g));
        static_cast<QGridLayout*>(paginas_.value(pagina)->layout())->addWidget(g, 50, 0, 1, 6);
        registrarDetalhe(ds, g, tabela, paginas_.value(pagina));
        return g;
    };
    TEstoqueArquivos& a = *arquivos_;
    // Opened on no row, so their fields exist for the handlers below.
    a.MontaGrade();
    a.MontaEstoqueUnidade();
    a.MontaCotacao();
    a.MontaPrecoHora();
    a.MontaComissao();
    DbgGradeNovo = grade("PgGrade", "DbgGradeNovo", a.GradeNovo, "grade");
    DbgEstoqueUnidade = grade("PgEstoqueUnidade", "DbgEstoqueUnidade", a.EstUnidade, "estoqueunidade");
    DbgCotacao = grade("PgCotacao", "DbgCotacao", a.Cotacao, "cotacao");
    DbgPrecoHora = grade("PgPrecoHora", "DbgPrecoHora", a.PrecoHora, "precohora");
    DbgComissao = grade("PgComissao", "DbgComissao", a.VendedorCom, "vendedorcom");
    connect(Pagina, &QTabWidget::currentChanged, this, [this](int) {
        // The related units and the hourly prices hang on the saved product: its pending change
        // is saved as their tab is shown. A refused one has shown its message and its field.
        QWidget* aba = Pagina->currentWidget();
        if (aba == paginas_.value("PgEstoqueUnidade") || aba == paginas_.value("PgPrecoHora")) {
            try {
                GravarPrincipalPendente();
            } catch (const SilentAbort&) {
                return;
            }
        }
        Scroll();
    });
    // A grid cell that documents moved, or one deleted without the right, stays.
    a.GradeNovo.beforeDelete = [this](Dataset& ds) {
        const auto recusa =
            !TemDireito("gradeexcluir", false)
                ? std::optional<QString>(", você não tem direito a excluir itens da grade  !!!")
                : ConferirExclusaoCelula(ds.fieldByName("recno").asString());
        if (recusa) {
            MostrarMensagem(NomeUsuario + *recusa, "Atenção", "ERRO",
                            {.cor = Vermelho, .foco = DbgGradeNovo});
            Abort();
        }
        RegistrarCelulaGrade(CelulaDe(ds), "exclusão de grade");
    };
    a.PrecoHora.fieldByName("diasemana").onSetText = [](Field& f, const QString& t) {
        f.setAsString(DiaSemanaDigitado(t));
    };
    // The grids show their columns under the registry's captions; the day is chosen from the
    // week's names and shown by its name.
    static_cast<ModeloGradeEditavel*>(DbgCotacao->model())
        ->setColumns({"fornecedor", "data", "peso", "precovenda", "nota", "tamanho", "precotonelada", "qtde",
                      "custoliquido", "custobruto"},
                     {"Fornecedor [ F3 ]", "Data", "Peso", "Preço", "Nota", "Tamanho", "R$ Tonelada", "Qtde",
                      "Custo Líquido", "Custo Bruto"});
    static_cast<ModeloGradeEditavel*>(DbgComissao->model())
        ->setColumns({"nome", "comper"}, {"Vendedor [ F3 ]", "Comissão %"});
    auto* precosHora = static_cast<ModeloGradeEditavel*>(DbgPrecoHora->model());
    precosHora->setColumns({"diasemana", "horainicio", "horafim", "precovenda"},
                           {"Dia da semana", "Hora início", "Hora Fim", "Preço"});
    EditorColuna dias;
    dias.lista = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    precosHora->definirEditor("diasemana", dias);
    a.PrecoHora.fieldByName("diasemana").onGetText = [](Field& f, QString& texto, bool exibir) {
        if (exibir && !f.asString().trimmed().isEmpty())
            texto = NomeDiaSemana(f.asString());
    };
    const auto recusaSatelite = [](const QString& texto, ctrlTDBGrid* grade) {
        MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho, .foco = grade});
        Abort();
    };
    // The quotation's supplier comes from the supplier table through F3 only.
    a.Cotacao.fieldByName("fornecedor").onSetText = [this, recusaSatelite](Field& f, const QString& t) {
        if (!pelaBusca_)
            recusaSatelite(", este campo só pode ser alterado com [F3] !!!", DbgCotacao);
        f.setAsString(t);
    };
    a.Cotacao.fieldByName("data").onSetText = [this, recusaSatelite](Field& f, const QString& t) {
        if (DataVazia(t) || t.trimmed().isEmpty()) {
            f.clear();
            return;
        }
        const TDateTime dia = TextoParaData(NormalizarSeparadorData(t.trimmed()));
        if (dia == DataInvalida) {
            f.clear();
            recusaSatelite(", data inválida !!!", DbgCotacao);
        }
        f.setAsDate(DecodificarData(dia));
    };
    for (const char* coluna : {"horainicio", "horafim"})
        a.PrecoHora.fieldByName(coluna).onSetText = [this, recusaSatelite](Field& f, const QString& t) {
            if (!HoraDigitadaValida(t)) {
                f.clear();
                recusaSatelite(", hora inválida !!!", DbgPrecoHora);
            }
            if (QString(t).remove(':').trimmed().isEmpty())
                f.clear();
            else
                f.setAsString(t.trimmed());
        };
}

void TEstoqueCadastro::aplicarAbas()
{
    const QString modulo = EstadoVariaveis().NomeModulo;
    QStringList ocultas;
    if (modulo.contains("Caixa"))
        ocultas = {"PgTarvel", "PgOficina", "PgZefra", "PgHomePage"};
    else if (modulo.contains("Tarvel"))
        ocultas = {"PgOficina", "PgZefra", "PgHomePage"};
    else if (modulo.contains("Oficina"))
        ocultas = {"PgTarvel", "PgZefra", "PgHomePage"};
    for (int i = Pagina->count() - 1; i >= 0; --i) {
        QWidget* p = Pagina->widget(i);
        const QString chave = p->property("chave").toString();
        const bool visivel = !ocultas.contains(p->objectName()) && (chave.isEmpty() || ConfigAtiva(chave));
        Pagina->setTabVisible(i, visivel);
    }
}

// --- Field rules --------------------------------------------------------------------------

void TEstoqueCadastro::recusarProduto(const RecusaProduto& recusa)
{
    if (!recusa.aba.isEmpty())
        mostrarAba(recusa.aba, recusa.controle);
    if (!recusa.coluna.isEmpty()) {
        const int c = IndiceColuna(DbgPrincipal, recusa.coluna);
        if (c >= 0 && DbgPrincipal->currentIndex().isValid())
            DbgPrincipal->setCurrentIndex(
                DbgPrincipal->model()->index(DbgPrincipal->currentIndex().row(), c));
        DbgPrincipal->setFocus();
    }
    MostrarRecusaProduto(recusa);
    Abort();
}

void TEstoqueCadastro::mostrarAba(const QString& nome, const QString& controle)
{
    if (QWidget* p = paginas_.value(nome))
        Pagina->setCurrentWidget(p);
    if (controle.isEmpty())
        return; // an empty name would match the first child of all
    // The boxes the product's checks name that are known here by their column.
    static const QMap<QString, QString> colunas = {{"DbGrupo", "grupo"},
                                                   {"DbSubGrupo", "subgrupo"},
                                                   {"DbUnidade", "unidade"},
                                                   {"DbDetalhada", "detalhada"},
                                                   {"DbNcm", "ncm"},
                                                   {"DbCodigoCest", "cest"},
                                                   {"DbCodigoAnp", "codigoanp"},
                                                   {"DbCodigoTributario", "tributaria"},
                                                   {"DbCodigoTributarioConsumidor", "tributariaconsumidor"},
                                                   {"DbGeneroItem", "pisgeneroitem"},
                                                   {"DbCodigoServico", "codigoservico"},
                                                   {"DbPisCst", "piscst"},
                                                   {"DbCofCst", "cofcst"},
                                                   {"DbCodigoNatureza", "natureza"},
                                                   {"DbCfopEntrada", "naturezaentrada"},
                                                   {"DbEmpresaBaixa", "empresabaixa"}};
    if (QLineEdit* e = colunas.contains(controle) ? campo(colunas.value(controle)) : nullptr)
        e->setFocus();
    else if (QWidget* w = findChild<QWidget*>(controle))
        w->setFocus();
    else if (QLineEdit* e = findChild<QLineEdit*>("Db" + controle.toLower()))
        e->setFocus();
}

void TEstoqueCadastro::ligarRegras()
{
    Dataset& e = principal();
    TEstoqueArquivos& a = *arquivos_;
    const bool podeAlterar = TemDireito("EstAlterarEstoque", false);
    // Without the right to edit products every column refuses, save the prices.
    if (!podeAlterar) {
        for (int i = 0; i < e.fieldCount(); ++i) {
            Field& f = e.field(i);
            if (f.calculated() || CampoLiberadoSemAlterarEstoque(f.name()))
                continue;
            f.onSetText = [this](Field&, const QString&) { recusarProduto(RecusaAlteracaoNegada()); };
        }
    }
    const auto regra = [&](const char* coluna, std::function<void(Field&, const QString&)> r) {
        if (!podeAlterar && !CampoLiberadoSemAlterarEstoque(coluna))
            return;
        e.fieldByName(coluna).onSetText = std::move(r);
    };
    for (const char* coluna :
         {"empresa", "empresabaixa", "pesavel", "unidade", "estoqueextra1", "estoqueextra2", "estoqueextra3"})
        regra(coluna, [](Field& f, const QString& t) { f.setAsString(MaiusculasSql(t)); });
    regra("codigo", [this, &e, &a](Field& f, const QString& t) {
        if (a.config.naoAlterarCodigo) {
            MostrarRecusaProduto(RecusaCodigoAutomatico());
            return;
        }
        if (const auto r = ConferirCodigoDigitado(t, e.fieldByName("empresa").asString(),
                                                  e.fieldByName("recno").asString(),
                                                  e.state() == Dataset::State::Insert))
            recusarProduto(*r);
        f.setAsString(t);
    });
    regra("codigofornecedor", [this, &e](Field& f, const QString& t) {
        if (!TirarEspacos(t).isEmpty())
            if (const auto r = ConferirCodigoFornecedorDigitado(t, e.fieldByName("empresa").asString(),
                                                                e.fieldByName("recno").asString(),
                                                                e.state() == Dataset::State::Insert))
                recusarProduto(*r);
        f.setAsString(t);
    });
    regra("descricao", [&e, &a](Field&, const QString& t) {
        RegistroProduto p{{"descricao", e.fieldByName("descricao").asString()},
                          {"detalhada", e.fieldByName("detalhada").asString()}};
        DigitarDescricao(p, t, a.config.alterarDetalhada);
        e.fieldByName("descricao").setValue(QVariant(p.value("descricao")));
        e.fieldByName("detalhada").setValue(QVariant(p.value("detalhada")));
    });
    regra("ativo", [&e](Field& f, const QString& t) {
        const QString ativo = t.trimmed().toUpper();
        const double saldo = e.fieldByName("saldo").asFloat();
        if (ativo == "N" && saldo != 0) {
            const QString codigo = e.fieldByName("codigo").asString();
            if (!PedirLiberacao("Produto Desativado", "Supervisor",
                                "Foi Desativado produto [" + codigo + "] saldo = " + TextoGeral(saldo), false,
                                Vermelho, 0, {})) {
                MostrarMensagem(NomeUsuario + ", só é possível Desativar um Produto com o Saldo Zerado !!!",
                                "Atenção", "OK", {.cor = Vermelho});
                return;
            }
        }
        f.setValue(QVariant(ativo));
    });
    if (!a.config.alterarSaldo)
        regra("saldo", [](Field&, const QString&) { MostrarRecusaProduto(RecusaSaldoDigitado()); });
    for (const char* coluna : {"precocustoantigo", "precovendaantigo"})
        regra(coluna, [](Field&, const QString&) { MostrarRecusaProduto(RecusaCampoCinza()); });
    regra("natureza", [this](Field& f, const QString& t) {
        if (const auto r = ConferirNatureza(t.trimmed())) {
            f.clear();
            recusarProduto(*r);
        }
        f.setValue(QVariant(t));
    });
    regra("impressoragourmetrede", [this](Field& f, const QString& t) {
        if (const auto r = ConferirImpressoraRede(t, ModoRede)) {
            f.clear();
            recusarProduto(*r);
        }
        f.setValue(QVariant(t));
    });
    for (const char* coluna : {"promocaoinicio", "promocaofim"})
        regra(coluna, [this](Field& f, const QString& t) {
            QString valor;
            if (const auto r = LerPeriodoPromocao(t, valor)) {
                f.clear();
                recusarProduto(*r);
            }
            if (valor.isEmpty())
                f.clear();
            else
                f.setAsString(valor);
        });
    for (const char* coluna : {"tributaria", "tributariaconsumidor"})
        regra(coluna, [&a, coluna](Field& f, const QString& t) {
            if (f.asString() != t)
                a.alterados.insert(QString(coluna).toUpper());
            f.setValue(QVariant(t));
        });
    for (const auto& [coluna, preco] : CamposPreco) {
        // The margin, the lowest price, the average cost and the commissions keep the refusal of a
        // user who may not edit products; only the prices and the resale margin are free of it.
        if (!podeAlterar && !CampoLiberadoSemAlterarEstoque(coluna))
            continue;
        const CampoPreco campoPreco = preco;
        const QString nome = coluna;
        e.fieldByName(coluna).onSetText = [this, &e, &a, campoPreco, nome](Field&, const QString& t) {
            PrecosProduto p = LerPrecos(e);
            ContextoPrecos c;
            c.editando = e.state() == Dataset::State::Edit;
            c.inserindo = e.state() == Dataset::State::Insert;
            c.lucroIpi = a.config.lucroIpi;
            c.percentualMenorPreco = a.config.percentualMenorPreco;
            c.abaComplemento = Pagina->currentWidget() == paginas_.value("PgComplemento");
            c.caixaDigitada = campo(nome);
            c.caixaVenda = campo("precovenda");
            c.caixaPromocao = campo("precopromocao");
            if (!DigitarPreco(p, campoPreco, t, c))
                return;
            EscreverPrecos(e, p);
            a.alterados.unite(p.alterados);
        };
    }
}

// --- Rows ---------------------------------------------------------------------------------

void TEstoqueCadastro::AntesIncluirDetalhe(Dataset& ds)
{
    // The right to add grid cells comes first: a refused cell saves nothing of the product.
    if (&ds == &arquivos_->GradeNovo) {
        if (!TemDireito("gradeincluir", false)) {
            MostrarMensagem(NomeUsuario + ", você não tem direito a incluir itens da grade  !!!", "Atenção",
                            "ERRO", {.cor = Vermelho, .foco = DbgGradeNovo});
            Abort();
        }
        // A cell hangs on the product's key: the product being typed is saved first, with its
        // own checks (a blank code among them); with no product at all there is no key to take.
        GravarPrincipalPendente();
        if (principal().isEmpty() || principal().fieldByName("recno").asString().trimmed().isEmpty()) {
            MostrarMensagem(NomeUsuario + ", salve primeiro os dados do produto !!!", "Atenção", "OK",
                            {.cor = Vermelho, .foco = DbgPrincipal});
            Abort();
        }
        return;
    }
    // A satellite row names the product by its code and key: a product still being typed is
    // saved first (with all its checks), one without a code starts nothing.
    Dataset& e = principal();
    if (e.isEmpty() || e.fieldByName("codigo").asString().trimmed().isEmpty()) {
        const int coluna = IndiceColuna(DbgPrincipal, "codigo");
        if (coluna >= 0 && DbgPrincipal->currentIndex().isValid())
            DbgPrincipal->setCurrentIndex(
                DbgPrincipal->model()->index(DbgPrincipal->currentIndex().row(), coluna));
        MostrarMensagem("Código do Produto não pode Ficar em Branco !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = DbgPrincipal});
        Abort();
    }
    GravarPrincipalPendente();
}

void TEstoqueCadastro::PreencherPadroes(Dataset& ds)
{
    TEstoqueArquivos& a = *arquivos_;
    if (&ds != &principal()) {
        // A satellite row belongs to the product on screen, which must be saved first.
        if (principal().isEmpty() || principal().fieldByName("codigo").asString().trimmed().isEmpty()) {
            ds.cancel();
            MostrarMensagem("Código do Produto não pode Ficar em Branco !!!", "Atenção", "OK",
                            {.cor = Vermelho, .foco = DbgPrincipal});
            Abort();
        }
        const QString recno = principal().fieldByName("recno").asString();
        if (Field* f = ds.findField("id_estoque"))
            f->setAsString(recno);
        if (&ds == &a.Cotacao) {
            ds.fieldByName("codigo").setAsString(principal().fieldByName("codigo").asString());
            // The quotation is dated by the server, as every workstation's quotations are.
            DataHoraServidor(&QvDbGlobal().Rede);
            ds.fieldByName("data").setAsDate(DataServidor);
        }
        if (&ds == &a.GradeNovo && !TemDireito("gradeincluir", false)) {
            ds.cancel();
            MostrarMensagem(NomeUsuario + ", você não tem direito a incluir itens da grade  !!!", "Atenção",
                            "ERRO", {.cor = Vermelho, .foco = DbgGradeNovo});
            Abort();
        }
        if (&ds == &a.VendedorCom || &ds == &a.EstUnidade) {
            ds.fieldByName("empresa").setAsString(principal().fieldByName("empresa").asString());
            if (&ds == &a.VendedorCom)
                ds.fieldByName("codigo").setAsString(principal().fieldByName("codigo").asString());
        }
        return;
    }
    // The company of the row that was current, else the workstation's.
    const QString proposta = empresaLembrada_.trimmed().isEmpty() ? EmpresaPadrao : empresaLembrada_;
    QString empresa;
    EscolherEmpresa(proposta, proposta, {}, {}, {}, empresa);
    if (empresa.trimmed().isEmpty()) {
        ds.cancel();
        mostrarStatus({});
        MostrarMensagem(NomeUsuario + ", é necessário definir a empresa antes de efetivar a solicitação !!!",
                        "Atenção...", "OK", {.cor = Vermelho, .foco = DbgPrincipal});
        Abort();
    }
    RegistroProduto p;
    DataHoraServidor(&QvDbGlobal().Rede);
    PadroesNovoProduto(p, DataHoraServidorValor.toString("dd/MM/yyyy HH:mm:ss"));
    p["empresa"] = empresa;
    if (a.config.sugerirCodigo)
        p["codigo"] = SugerirCodigoProduto(empresa, a.larguraPadraoCodigo, filtroAtivo(), condicaoProduto_);
    a.EscreverRegistro(p);
    a.IncluirImpostos();
    const int coluna = IndiceColuna(DbgPrincipal, a.config.naoAlterarCodigo ? "descricao" : "codigo");
    if (coluna >= 0 && DbgPrincipal->currentIndex().isValid())
        DbgPrincipal->setCurrentIndex(
            DbgPrincipal->model()->index(DbgPrincipal->currentIndex().row(), coluna));
}

void TEstoqueCadastro::VerificarAntesGravar(Dataset& ds)
{
    TEstoqueArquivos& a = *arquivos_;
    if (&ds != &principal()) {
        VerificarSatelite(ds);
        return;
    }
    const bool inserindo = ds.state() == Dataset::State::Insert;
    ContextoGravacaoProduto contexto = a.config.gravacao;
    contexto.inserindo = inserindo;
    // The registry's company list holds the companies this user may see: a product typed for a
    // company of the group the user does not see is refused like an unknown company.
    for (const QCheckBox* c : CbEmpresaEstoque)
        contexto.empresas << c->text();
    contexto.abaTarvelVisivel = Pagina->isTabVisible(Pagina->indexOf(paginas_.value("PgTarvel")));
    // The company that stock is lowered from is a box of that tab.
    contexto.empresaBaixaVisivel = contexto.abaTarvelVisivel;
    contexto.nomeModulo = EstadoVariaveis().NomeModulo;
    contexto.larguraPadraoCodigo = a.larguraPadraoCodigo;
    DataHoraServidor(&QvDbGlobal().Rede);
    contexto.dataHoraServidor = DataHoraServidorValor.toString("dd/MM/yyyy HH:mm:ss");
    RegistroProduto registro = a.LerRegistro();
    if (const auto recusa = ValidarGravacaoProduto(registro, contexto))
        recusarProduto(*recusa);
    a.EscreverRegistro(registro);
    // What the save changes, against the row as stored now.
    const RegistroProduto antes = a.Armazenado(registro.value("recno"));
    alteracao_ = {};
    inclusao_ = inserindo;
    alteracao_.empresa = registro.value("empresa");
    alteracao_.codigoAntigo = antes.value("codigo");
    alteracao_.codigoNovo = registro.value("codigo");
    alteracao_.descricaoAntiga = antes.value("descricao");
    alteracao_.descricaoNova = registro.value("descricao");
    alteracao_.unidadeAntiga = antes.value("unidade");
    alteracao_.unidadeNova = registro.value("unidade");
    // The questions of the other companies are asked now, before anything is written. A new
    // product is copied too: the same code may already stand in another company, and it then
    // takes the new row's fields (against nothing stored, every filled field counts as changed).
    sincronizacao_.clear();
    avisosSincronizacao_.clear();
    {
        SincronizacaoProduto s;
        s.empresa = alteracao_.empresa;
        s.codigo = alteracao_.codigoNovo;
        s.antes = antes;
        s.depois = registro;
        s.alterados = a.alterados;
        s.empresasVisiveis = EstadoVariaveis().EmpresaVisivel;
        s.momento = DataHoraSql(contexto.dataHoraServidor);
        sincronizacao_ = SqlSincronizarDescritivos(s, a.config.sincronizacao, &avisosSincronizacao_);
        sincronizacao_ += PerguntarSincronizarPrecos(s, a.config.sincronizacao, &avisosSincronizacao_);
    }
    custo_ = registro.value("precocusto");
}

void TEstoqueCadastro::GravarPrincipal(const std::function<void()>& gravar)
{
    // The code was found free before the questions; another workstation may have saved it since.
    Dataset& e = principal();
    RegistroProduto registro;
    for (const char* coluna : {"empresa", "codigo", "recno"})
        registro[coluna] = e.fieldByName(coluna).asString();
    const TravaCodigosProduto trava(QvDbGlobal().Rede, {{registro["empresa"], registro["codigo"]}});
    if (!trava.obtida())
        recusarProduto({.mensagem = NomeUsuario + ", outra estação está gravando o código [" +
                                    trava.pendente() + "], tente novamente !!!",
                        .coluna = "codigo"});
    if (const auto recusa = ConferirCodigoLivre(registro))
        recusarProduto(*recusa);
    gravar();
    // The save has committed: this machine's count follows the change only now, in its own
    // database, so a save undone never leaves the count on a code the product does not have.
    CascataProdutoEstacao(alteracao_);
}

void TEstoqueCadastro::VerificarSatelite(Dataset& ds)
{
    TEstoqueArquivos& a = *arquivos_;
    const auto recusa = [this](const QString& texto, ctrlTDBGrid* grade, const QString& tipo = "OK") {
        MostrarMensagem(NomeUsuario + texto, "Atenção", tipo, {.cor = Vermelho, .foco = grade});
        Abort();
    };
    if (&ds == &a.VendedorCom) {
        if (const auto r = ConferirComissao(ds.fieldByName("nome").asString()))
            recusa(*r, DbgComissao, "ERRO");
    } else if (&ds == &a.PrecoHora) {
        if (const auto r = ConferirHorarioPreco(ds.fieldByName("horainicio").asString(),
                                                ds.fieldByName("horafim").asString())) {
            // The end time is the one to correct.
            const int coluna = IndiceColuna(DbgPrecoHora, "horafim");
            if (coluna >= 0 && DbgPrecoHora->currentIndex().isValid())
                DbgPrecoHora->setCurrentIndex(
                    DbgPrecoHora->model()->index(DbgPrecoHora->currentIndex().row(), coluna));
            recusa(*r, DbgPrecoHora);
        }
        // An edited hourly price is written column by column, each change logged; the row read
        // back is the one shown.
        if (ds.state() == Dataset::State::Edit) {
            const QString recno = ds.fieldByName("recno").asString();
            GravarAlteracoes(ds, "precohora", recno);
            mostrarStatus("Gravado");
            ds.cancel();
            ds.refresh();
            ds.locate({"recno"}, {recno});
        }
    } else if (&ds == &a.EstUnidade) {
        UnidadeRelacionada u = PrecosDaUnidade(ds);
        u.recno = ds.fieldByName("recno").asString();
        u.empresa = ds.fieldByName("empresa").asString();
        u.idEstoque = ds.fieldByName("id_estoque").asString();
        u.unidade = ds.fieldByName("unidade").asString();
        u.codigoFornecedor = ds.fieldByName("codigofornecedor").asString();
        u.qtde = ds.fieldByName("qtde").asFloat();
        if (const auto r = ConferirUnidadeRelacionada(u)) {
            // The refusal stands on the column it names.
            const int coluna = IndiceColuna(DbgEstoqueUnidade, r->coluna);
            if (coluna >= 0 && DbgEstoqueUnidade->model())
                DbgEstoqueUnidade->setCurrentIndex(DbgEstoqueUnidade->model()->index(
                    std::max(0, DbgEstoqueUnidade->currentIndex().row()), coluna));
            recusa(r->mensagem, DbgEstoqueUnidade);
        }
    } else if (&ds == &a.GradeNovo) {
        const bool nova = ds.state() == Dataset::State::Insert;
        if (!nova && !TemDireito("gradealterar", false))
            recusa(", você não tem direito a alterar itens da grade  !!!", DbgGradeNovo, "ERRO");
        const CelulaGradeProduto c = CelulaDe(ds);
        QString tipo;
        if (const auto r = ConferirCelulaGrade(c, &tipo))
            recusa(*r, c.idEstoque.trimmed().isEmpty() ? DbgPrincipal : DbgGradeNovo, tipo);
        RegistrarCelulaGrade(c, nova ? "Inclusão de grade" : "Alteração de grade");
    }
}

void TEstoqueCadastro::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    (void)nomeAntigo;
    // Inside the save's transaction: a failing step undoes the row with everything else.
    if (!CascataProdutoLoja(alteracao_))
        Abort();
    // After the cascade, so the kits' raw materials already carry a changed code when their cost
    // follows the product's.
    AtualizarCustoKit(alteracao_.empresa, alteracao_.codigoNovo, custo_);
    try {
        ExecutarSincronizacao(sincronizacao_, avisosSincronizacao_);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", não foi possível levar a alteração do produto [" +
                            alteracao_.empresa + " " + alteracao_.codigoNovo +
                            "] às outras empresas, nada foi gravado: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        Abort();
    }
    if (inclusao_)
        ++quantidade_;
    arquivos_->ResetarVariaveis();
    sincronizacao_.clear();
    // The list of the products changed last (no filter) is not the whole registry: it keeps saying so.
    setWindowTitle(
        TituloCadastroEstoque(quantidade_, principal().sql().contains("limit", Qt::CaseInsensitive)));
}

void TEstoqueCadastro::VerificarExclusao()
{
    Dataset& e = principal();
    if (!ExcluirProduto(e.fieldByName("empresa").asString(), e.fieldByName("codigo").asString(),
                        e.fieldByName("recno").asString())) {
        DbgPrincipal->setFocus();
        Abort();
    }
    --quantidade_;
    setWindowTitle(TituloCadastroEstoque(quantidade_, false));
    mostrarStatus({});
}

void TEstoqueCadastro::Scroll()
{
    if (!arquivos_)
        return;
    // The company a new row proposes is the current row's: an empty list has none, and the
    // company of a list shown before must not stay behind.
    if (principal().state() == Dataset::State::Browse)
        empresaLembrada_ = principal().isEmpty() ? QString() : principal().fieldByName("empresa").asString();
    atualizarStatusLinha();
    QWidget* aba = Pagina->currentWidget();
    TEstoqueArquivos& a = *arquivos_;
    if (aba == paginas_.value("PgEstoqueUnidade"))
        a.MontaEstoqueUnidade();
    else if (aba == paginas_.value("PgPrecoHora"))
        a.MontaPrecoHora();
    else if (aba == paginas_.value("PgCotacao"))
        a.MontaCotacao();
    else if (aba == paginas_.value("PgComissao"))
        a.MontaComissao();
    else if (aba == paginas_.value("PgGrade"))
        a.MontaGrade();
    else if (aba == paginas_.value("PgFoto") || aba == paginas_.value("PgTablet") ||
             aba == paginas_.value("PgTarvel"))
        MostrarFotos();
}

void TEstoqueCadastro::atualizarStatusLinha()
{
    auto* legenda = Status->findChild<QLabel*>("StatusLegenda");
    auto* aviso = Status->findChild<QLabel*>("StatusAviso");
    Dataset& e = principal();
    if (!legenda || !aviso)
        return;
    if (!e.active() || e.isEmpty()) {
        legenda->clear();
        aviso->clear();
        return;
    }
    legenda->setText(LegendaProduto(e.fieldByName("tipoproduto").asString(),
                                    e.fieldByName("ativo").asString(), e.fieldByName("saldo").asFloat()));
    aviso->setText(AvisoProduto(e.fieldByName("empresa").asString(), EmpresaPadrao,
                                e.fieldByName("minimo").asFloat(), e.fieldByName("saldo").asFloat()));
}

// --- The list -----------------------------------------------------------------------------

void TEstoqueCadastro::abrirLista(const QString& sql)
{
    WaitCursor espera;
    principal().close();
    AbrirSql(principal(), principal().connection(),
             SqlEmpresasVisiveis(sql, EstadoVariaveis().EmpresaVisivel, EstadoVariaveis().EmpresaGrupo));
    espera.release();
    Scroll();
    recolorirTitulos();
}

void TEstoqueCadastro::mostrarTitulo(bool limitada)
{
    if (limitada)
        setWindowTitle(TituloCadastroEstoque(quantidade_, true));
    else
        setWindowTitle(TituloCadastroEstoque(principal().recordCount(), false));
}

void TEstoqueCadastro::FormShow()
{
    condicaoLista_ = condicaoProduto_;
    if (condicaoProduto_.isEmpty()) {
        abrir();
        // The last changed products of the companies the user may see.
        if (principal().active() &&
            EstadoVariaveis().EmpresaVisivel.size() != EstadoVariaveis().EmpresaGrupo.size())
            abrirLista(principal().sql());
        mostrarTitulo(true);
    } else {
        abrirLista(SqlListaProdutos(condicaoProduto_, campoOrdemProduto_));
        mostrarTitulo(false);
    }
    if (!principal().active()) {
        close();
        return;
    }
    // The operation natures of the two nature combos of the fiscal tab, by their descriptions.
    Dataset& naturezas = arquivos_->Natureza;
    naturezas.close();
    AbrirSql(naturezas, naturezas.connection(), "select * from natureza order by descricao");
    carregarNaturezas();
    DbgPrincipal->setFocus();
    show();
    // The product the XML entry is creating is completed at once.
    if (importacaoXml() && !principal().isEmpty())
        principal().edit();
    // A caller that opens the price tab (a purchase's item) starts in the cost.
    if (Pagina->currentWidget() == paginas_.value("PgCalcularPreco"))
        mostrarAba("PgCalcularPreco", "Dbprecocusto_PgCalcularPreco");
}

void TEstoqueCadastro::closeEvent(QCloseEvent* event)
{
    if (importacaoXml()) {
        if (editandoProduto() &&
            MostrarMensagem(NomeUsuario + ", existe alteração pendente se " +
                                "você sair agora não será efetivada a importação do Xml !!! " +
                                "deseja realmente sair ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            event->ignore();
            DbgPrincipal->setFocus();
            return;
        }
        // The change is left unsaved; the screen stays for the next product.
        principal().cancel();
        event->accept();
        QWidget::closeEvent(event);
        emit fechadaXml();
        return;
    }
    TEstoqueArquivos& a = *arquivos_;
    for (Dataset* ds : {&a.Natureza, &a.Cotacao, &a.VendedorCom, &a.GradeNovo, &a.EstUnidade, &a.PrecoHora,
                        &a.EstoqueImagem})
        ds->close();
    TCadastroBase::closeEvent(event);
}

// --- Commands -----------------------------------------------------------------------------

void TEstoqueCadastro::BtContarProdutoClick()
{
    Dataset& e = principal();
    if (!e.active() || e.isEmpty())
        return;
    const QString recno = e.fieldByName("recno").asString();
    RecontarSaldo(e.fieldByName("codigo").asString(), e.fieldByName("empresa").asString(), true, false,
                  nullptr);
    // Every product's reserved quantity, from the open reservations: the reservations' work table
    // lives only inside their own recount, so the recount is what copies them.
    RecalcularReservas();
    e.refresh();
    e.locate({"recno"}, {recno});
}

void TEstoqueCadastro::BtGravarClick()
{
    // A tab whose grid is shown makes its rows the current ones, and the grid, quotation and
    // commission tabs do not save the product on the way: the product changed before is saved
    // here with them, never left to be dropped when the screen closes. The satellites go first:
    // a saved product reads its satellites again, which would drop a row still being typed.
    lerCampos();
    TEstoqueArquivos& a = *arquivos_;
    const std::pair<Dataset*, ctrlTDBGrid*> ordem[] = {
        {&a.GradeNovo, DbgGradeNovo}, {&a.Cotacao, DbgCotacao},      {&a.EstUnidade, DbgEstoqueUnidade},
        {&a.PrecoHora, DbgPrecoHora}, {&a.VendedorCom, DbgComissao}, {&principal(), DbgPrincipal}};
    ctrlTDBGrid* antes = gradeAtual();
    const auto voltar = qScopeGuard([this, antes] {
        if (antes)
            DbgEnter(antes);
    });
    for (const auto& [ds, grade] : ordem) {
        const auto estado = ds->state();
        if (!grade || (estado != Dataset::State::Edit && estado != Dataset::State::Insert))
            continue;
        DbgEnter(grade);
        GravarClick();
    }
}

void TEstoqueCadastro::BtReferenciaClick()
{
    Dataset& e = principal();
    if (!BtReferencia->isEnabled() || !e.active() || e.isEmpty())
        return;
    TEstoqueReferencia dialogo(this);
    dialogo.Executar(e.fieldByName("recno").asString(), e.fieldByName("descricao").asString());
    ListaNaSegundaColuna();
}

void TEstoqueCadastro::ListaNaSegundaColuna()
{
    if (QAbstractItemModel* m = DbgPrincipal->model(); m && m->columnCount() > 1) {
        const QModelIndex atual = DbgPrincipal->currentIndex();
        DbgPrincipal->setCurrentIndex(m->index(atual.isValid() ? atual.row() : 0, 1));
    }
    DbgPrincipal->setFocus();
}

void TEstoqueCadastro::CalendarioClick()
{
    MostrarCalendario(nullptr, {}, 0, 0);
}

void TEstoqueCadastro::CalculadoraClick()
{
    AbrirCalculadora("N");
}

// --- Keys ---------------------------------------------------------------------------------

bool TEstoqueCadastro::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Entering a tax situation's description by the keyboard or the mouse opens the search of
        // its situation.
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason)
            for (const bool consumidor : {false, true})
                if (objeto &&
                    objeto == campo(consumidor ? "tributodescricaoconsumidor" : "tributodescricao")) {
                    try {
                        BuscarSituacaoTributaria(consumidor);
                    } catch (const SilentAbort&) {
                        // The refusal was told; the description stays entered.
                    }
                    return false;
                }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == Qt::AltModifier) {
            switch (tecla->key()) {
            case Qt::Key_F:
                PnFiltro->isVisible() ? FiltroSigaClick() : BtFiltroClick();
                return true;
            case Qt::Key_S:
                if (PnFiltro->isVisible()) {
                    FiltroSigaClick(false);
                    return true;
                }
                if (BtGravar->isEnabled()) {
                    BtGravarClick();
                    StatusTeclado(Status);
                    return true;
                }
                break;
            case Qt::Key_L:
                if (PnFiltro->isVisible()) {
                    LimpaCamposClick();
                    return true;
                }
                break;
            case Qt::Key_P:
                if (PnFiltro->isVisible())
                    FiltroPreviewClick();
                else
                    DefineImprimir();
                return true;
            case Qt::Key_D:
                if (BtCalendario->isEnabled())
                    CalendarioClick();
                return true;
            case Qt::Key_N:
                if (BtEstoqueClonar->isEnabled())
                    BtEstoqueClonarClick();
                return true;
            case Qt::Key_T:
                if (BtCalculadora->isEnabled())
                    CalculadoraClick();
                return true;
            case Qt::Key_V:
                if (QLineEdit* v = campo("precovenda")) {
                    mostrarAba("PgComplemento", {});
                    v->setFocus();
                }
                return true;
            default:
                if (tecla->key() >= Qt::Key_1 && tecla->key() <= Qt::Key_9) {
                    // Each tab with the control its work starts in.
                    static const std::pair<const char*, const char*> abas[] = {
                        {"PgComplemento", "CbTipo"},
                        {"PgFiscal", "Dbtributaria"},
                        {"PgGrade", ""},
                        {"PgEstoqueUnidade", ""},
                        {"PgFoto", "DbLocalFoto"},
                        {"PgCalcularPreco", "Dbprecocusto_PgCalcularPreco"},
                        {"PgCotacao", "DbgCotacao"},
                        {"PgTarvel", "DbImpressora"},
                        {"PgFormula", "MemoFormula"}};
                    const auto& [aba, controle] = abas[tecla->key() - Qt::Key_1];
                    mostrarAba(aba, controle);
                    return true;
                }
            }
        }
        // Enter walks the list up to the column before the balance, then goes to the first tab;
        // Tab on the balance goes there too.
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (objeto == DbgPrincipal && mods == Qt::NoModifier && DbgPrincipal->model() &&
            DbgPrincipal->model()->rowCount() > 0 &&
            (enter ||
             (tecla->key() == Qt::Key_Tab && DbgPrincipal->nomeCampo(DbgPrincipal->currentIndex().column())
                                                     .compare("saldo", Qt::CaseInsensitive) == 0))) {
            QAbstractItemModel* m = DbgPrincipal->model();
            const QModelIndex i = DbgPrincipal->currentIndex();
            const int coluna = i.isValid() ? i.column() : 0;
            if (enter && coluna < m->columnCount() - 2) {
                DbgPrincipal->setCurrentIndex(m->index(i.isValid() ? i.row() : 0, coluna + 1));
            } else {
                mostrarAba("PgComplemento", {});
                if (CbTipo)
                    CbTipo->setFocus();
            }
            StatusTeclado(Status);
            return true;
        }
        // "." types the decimal comma in the price edits and the minimum column.
        if (tecla->text() == "." && mods == Qt::NoModifier) {
            auto* edit = qobject_cast<QLineEdit*>(objeto);
            const bool preco =
                edit && (edit->objectName().startsWith("Dbpreco") || edit->objectName() == "Dbipi" ||
                         edit->objectName().startsWith("Dbpeso") || edit->objectName() == "Dbcustomedio" ||
                         edit->objectName().startsWith("Dbmargem") ||
                         edit->objectName() == "Dbcomissaovalorproduto" ||
                         // every box of the taxes tab holds a percentage or an amount
                         (Pagina->currentWidget() == paginas_.value("PgImposto") &&
                          paginas_.value("PgImposto")->isAncestorOf(edit)));
            if (preco) {
                edit->insert(",");
                return true;
            }
        }
    }
    return TCadastroBase::eventFilter(objeto, event);
}

void TEstoqueCadastro::MostrarRegistroFiscal(const QString& registro)
{
    FiltrarProduto({}, {}, registro);
    RegistroFiltro->setReadOnly(true);
    QPalette prata = RegistroFiltro->palette();
    prata.setColor(QPalette::Base, QColor(192, 192, 192));
    RegistroFiltro->setPalette(prata);
    PnFiltro->show();
    mostrarAba("PgFiscal", {});
}

TEstoqueCadastro* AbrirCadastroNoRegistroFiscal(const QString& registro)
{
    TEstoqueCadastro* cadastro = AbrirCadastroEstoque();
    if (cadastro && cadastro->isVisible())
        cadastro->MostrarRegistroFiscal(registro);
    return cadastro;
}

void AbrirCadastroNoItem(const QString& codigo, const QString& empresa, const QString& pagina)
{
    if (JanelaEstoque)
        JanelaEstoque->close();
    QPointer<TEstoqueCadastro> cadastro = new TEstoqueCadastro;
    cadastro->setAttribute(Qt::WA_DeleteOnClose);
    cadastro->setWindowModality(Qt::ApplicationModal);
    // The page first and the showing last, as a caller of the registry does: the showing reads the
    // natures, opens the list by the filter and starts the price page in the cost.
    if (QWidget* p = pagina.isEmpty() ? nullptr : cadastro->Pagina->findChild<QWidget*>(pagina))
        cadastro->Pagina->setCurrentWidget(p);
    if (!codigo.trimmed().isEmpty())
        cadastro->FiltrarProduto(codigo, empresa);
    cadastro->FormShow();
    if (cadastro && cadastro->isVisible())
        DialogService::current().waitUntilClosed(*cadastro);
}

TEstoqueCadastro* AbrirCadastroEstoque()
{
    if (JanelaEstoque) {
        JanelaEstoque->showMaximized();
        JanelaEstoque->raise();
        return JanelaEstoque;
    }
    auto* janela = new TEstoqueCadastro;
    janela->FormShow();
    return janela;
}
