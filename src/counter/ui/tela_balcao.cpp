#include "counter/ui/tela_balcao.h"

#include "counter/ui/dialogos_balcao.h"

#include "checkout/consultas_caixa.h"
#include "checkout/ui/escolha_produto_entrada.h"
#include "checkout/ui/leitor_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "checkout/ui/tela_caixa.h"
#include "checkout/venda_caixa.h"
#include "core/business/dinheiro.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/documents/precos_venda.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/liberacao.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "counter/configuracao_balcao.h"
#include "counter/credito_balcao.h"
#include "counter/desconto_balcao.h"
#include "counter/envio_balcao.h"
#include "counter/orcamento_balcao.h"
#include "counter/plano_previa.h"
#include "counter/ui/vidracaria_tela.h"
#include "devices/display_cliente.h"
#include "devices/ui/geral_balanca.h"
#include "platform/sql/clock.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/db_fast_report.h"
#include "printing/printer_list.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "products/ui/grid/grade_lancamento.h"
#include "receipts/config_caixa.h"
#include "receipts/documento_nota.h"
#include "receipts/nota_a4.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/caixa_impressao.h"
#include "receipts/ui/consultas_fast.h"
#include "receipts/ui/modelos_caixa.h"
#include "stock/ui/kit_tela.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/editores_grade.h"
#include "widgets/glyphs.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/tools/geral_teclado.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<TCaixaBalcao>& TelaBalcaoAberta()
{
    static QPointer<TCaixaBalcao> tela;
    return tela;
}

// The counter's items with the colours of their rows: another company's item orange with white
// text, the others alternating by item number, a returned item black on aqua, a service's text
// white; every cell bold. The quantity is typed in its cell through the item's rules.
class ModeloItensBalcao : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole && papel != Qt::FontRole)
            return ModeloGradeEditavel::data(indice, papel);
        if (papel == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        auto campo = [&](int coluna) {
            return ModeloGradeEditavel::data(index(indice.row(), coluna)).toString().trimmed();
        };
        const QString empresa = campo(ColunaEmpresa);
        const bool outraEmpresa =
            !empresa.isEmpty() && empresa.compare(EmpresaLocal, Qt::CaseInsensitive) != 0;
        if (campo(ColunaTipo) == "D")
            return papel == Qt::BackgroundRole ? QColor(Qt::cyan) : QColor(Qt::black);
        if (papel == Qt::ForegroundRole)
            return (outraEmpresa || campo(ColunaTipoProduto) == "S") ? QColor(Qt::white) : QColor(Qt::black);
        if (outraEmpresa)
            return QColor(249, 124, 0);
        return campo(0).toLongLong() % 2 ? QColor(Qt::white) : QColor(137, 231, 126);
    }
    // The title of the column the items are ordered by stands out, green with white text.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao == Qt::Horizontal && secao == colunaOrdem &&
            (papel == Qt::BackgroundRole || papel == Qt::ForegroundRole))
            return papel == Qt::BackgroundRole ? QColor(Qt::green) : QColor(Qt::white);
        return ModeloGradeEditavel::headerData(secao, orientacao, papel);
    }
    int colunaOrdem = -1;
    static constexpr int ColunaTipo = 8;
    static constexpr int ColunaEmpresa = 9;
    static constexpr int ColunaTipoProduto = 10;
    static constexpr int ColunaCaixas = 11;
};

// The item order of the machine's setting, as the configuration offers it ("CRONOLÓGICA",
// "CÓDIGO INTERNO", "DESCRIÇÃO", "CÓDIGO DE FÁBRICA"), turned into the column it names; a value
// it does not know keeps the order in use.
QString OrdemProdutosBalcao()
{
    static QString ordem = QStringLiteral("recno");
    const QString valor = Settings().text("OrdemProdutos").trimmed().toUpper();
    if (valor.isEmpty() || valor == QStringLiteral("CRONOLÓGICA"))
        ordem = QStringLiteral("recno");
    else if (valor == QStringLiteral("CÓDIGO INTERNO"))
        ordem = QStringLiteral("codigo");
    else if (valor == QStringLiteral("DESCRIÇÃO"))
        ordem = QStringLiteral("descricao");
    else if (valor == QStringLiteral("CÓDIGO DE FÁBRICA"))
        ordem = QStringLiteral("codigofornecedor");
    return ordem;
}

QLabel* PainelBalcao(QWidget* pai, const QString& nome, const QString& texto, int fonte)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(fonte);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* EditBalcao(QWidget* pai, const QString& nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

double ValorEdit(const QLineEdit* e)
{
    return TextoParaValor(e->text());
}

QString ValorEditTexto(double v)
{
    return QString::number(v, 'f', 2).replace('.', ',');
}

QDate DataEdit(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), "dd/MM/yyyy");
}

// The cash line of the pre-sale panel: its label, and its method where the releases name the methods.
const QString FormaDinheiroPrevia = QStringLiteral("Dinheiro");

// Stops the running handler after its message, focusing the control.
[[noreturn]] void PararBalcao(const QString& texto, QWidget* foco, const QString& titulo = "Atenção",
                              const QString& tipo = "OK")
{
    MostrarMensagem(ComUsuario(texto), titulo, tipo, {.cor = Vermelho});
    if (foco)
        foco->setFocus();
    throw SilentAbort();
}
} // namespace

TCaixaBalcao::TCaixaBalcao(QWidget* parent) : QWidget(parent)
{
    setObjectName("CaixaBalcao");
    setWindowTitle("Balcao");
    setAttribute(Qt::WA_DeleteOnClose);
    // While the counter is open the program is the counter: the item rules (a deleted item's
    // serials, the grid's balance check) and the price key ask for it.
    sistemaAnterior_ = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = QStringLiteral("Balcão");
    caixa_ = std::make_unique<TCaixaDb>();
    entrada_ = std::make_unique<TEntradaCaixa>(*caixa_);
    // The counter's own origin and line type: its stock check and its "B" lines.
    entrada_->origem = QStringLiteral("balcao");
    entrada_->tipoLinha = QStringLiteral("B");
    caixa_->venda.empresa = EmpresaLocal.trimmed().isEmpty() ? EmpresaPadrao : EmpresaLocal;
    AssimilarConfiguracaoBalcao();

    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QHBoxLayout;
    NomeCliente = PainelBalcao(this, "NomeCliente", {}, 12);
    NomeVendedor = PainelBalcao(this, "NomeVendedor", {}, 12);
    CbTipoPreco = new QComboBox(this);
    CbTipoPreco->setObjectName("CbTipoPreco");
    // "Todos" and the four price names; a machine whose setting names price types keeps to them.
    const bool semTodos = ConfigLocalAtiva("balcaoprecotodos");
    if (!semTodos)
        CbTipoPreco->addItem("Todos");
    for (const auto& [chave, padrao] :
         {std::pair{"NomePrecoVenda", " Venda"}, std::pair{"NomePrecoPromocao", " Promoção"},
          std::pair{"NomePrecoRevenda", " Revenda"},
          std::pair{"NomePrecoPromocaoRevenda", " Prom Revenda"}}) {
        const QString nome = Settings().text(chave).trimmed();
        CbTipoPreco->addItem(nome.isEmpty() ? SimboloMoeda + QString(padrao) : nome);
    }
    // The machine's setting: blank or "1" leaves the choice free on the first item; otherwise the
    // lowest of the digits 2 to 5 it holds fixes a list, and a setting without any selects none.
    const QString aplicar = Settings().text("TipoPrecoAplicar").trimmed();
    int indice = 0;
    tipoPrecoFixo_ = false;
    if (!aplicar.isEmpty() && aplicar != "1") {
        indice = -1;
        for (const auto& [digito, item] :
             {std::pair{'5', 4}, std::pair{'4', 3}, std::pair{'3', 2}, std::pair{'2', 1}})
            if (aplicar.contains(QChar(digito))) {
                indice = std::min(item, CbTipoPreco->count() - 1);
                tipoPrecoFixo_ = true;
            }
    }
    CbTipoPreco->setCurrentIndex(indice);
    CbTipoPreco->setEnabled(!tipoPrecoFixo_);
    tipoPrecoAtual_ = CbTipoPreco->currentIndex();
    tipoPrecoPadrao_ = tipoPrecoAtual_;
    DefinirTipoPreco();
    connect(CbTipoPreco, &QComboBox::activated, this, [this] {
        try {
            CbTipoPrecoChange();
        } catch (const SilentAbort&) {
        }
    });
    CbEmpresaBalcao = new QComboBox(this);
    CbEmpresaBalcao->setObjectName("CbEmpresaBalcao");
    // The companies this user may work in: the workstation's list the login builds.
    try {
        for (const auto& linha :
             ConexaoCaixaTmp()
                 ->query("select descricao from " + TabelaEmpresasVisiveis() + " order by descricao")
                 .rows)
            CbEmpresaBalcao->addItem(linha[0].value_or(QString()));
    } catch (const SqlError&) {
    }
    CbEmpresaBalcao->setCurrentText(caixa_->venda.empresa);
    connect(CbEmpresaBalcao, &QComboBox::activated, this, [this] {
        try {
            CbEmpresaBalcaoChange();
        } catch (const SilentAbort&) {
        }
    });
    PnSaldo = PainelBalcao(this, "PnSaldo", "Saldo = 0,00", 12);
    PnSaldo->hide();
    PnNumeroVenda = PainelBalcao(this, "PnNumeroVenda", {}, 12);
    PnNumeroVenda->hide();
    // The customer's and the salesperson's pictures stand before their names.
    ImCliente = new QLabel(this);
    ImCliente->setObjectName("ImCliente");
    ImVendedor = new QLabel(this);
    ImVendedor->setObjectName("ImVendedor");
    for (const auto& [figura, arquivo] :
         {std::pair{ImCliente, "bmp/cliente.bmp"}, std::pair{ImVendedor, "bmp/vendedor.bmp"}}) {
        const QPixmap imagem(CaminhoSistema(arquivo));
        if (!imagem.isNull())
            figura->setPixmap(imagem);
    }
    cabecalho->addWidget(ImCliente);
    cabecalho->addWidget(NomeCliente, 2);
    cabecalho->addWidget(ImVendedor);
    cabecalho->addWidget(NomeVendedor, 2);
    cabecalho->addWidget(CbTipoPreco);
    cabecalho->addWidget(CbEmpresaBalcao);
    cabecalho->addWidget(PnSaldo);
    // Who works the counter and the cash desk it belongs to.
    cabecalho->addWidget(PainelBalcao(this, "NomeUsuario", NomeUsuario, 12));
    cabecalho->addWidget(PainelBalcao(this, "NumCaixa", Settings().text("Numerocaixa").trimmed(), 12));
    cabecalho->addWidget(PnNumeroVenda);
    // The date and clock panels and the clock picture pop the calendar up.
    ImRelogio = new QLabel(this);
    ImRelogio->setObjectName("ImRelogio");
    DataNow = PainelBalcao(this, "DataNow", {}, 12);
    HoraNow = PainelBalcao(this, "HoraNow", {}, 12);
    for (QLabel* l : {ImRelogio, DataNow, HoraNow}) {
        l->installEventFilter(this);
        cabecalho->addWidget(l);
    }
    ImLogo = new QLabel(this);
    ImLogo->setObjectName("ImLogo");
    cabecalho->addWidget(ImLogo);
    raiz->addLayout(cabecalho);
    QPixmap relogio(CaminhoSistema("bmp/relogio22.bmp"));
    if (!relogio.isNull())
        ImRelogio->setPixmap(relogio);
    if (!EstadoVariaveis().EmpresaLogo.isNull())
        ImLogo->setPixmap(
            QPixmap::fromImage(EstadoVariaveis().EmpresaLogo).scaledToHeight(48, Qt::SmoothTransformation));
    Relogio = new QTimer(this);
    Relogio->setObjectName("Relogio");
    Relogio->setInterval(Clock::scaled(60000));
    connect(Relogio, &QTimer::timeout, this, [this] { RelogioTimer(); });
    RelogioTimer();
    Relogio->start();

    auto* topo = new QHBoxLayout;
    DEntrada = EditBalcao(this, "DEntrada");
    QFont fe = DEntrada->font();
    fe.setPointSize(20);
    DEntrada->setFont(fe);
    DEntrada->installEventFilter(this);
    QtdeDisplay = PainelBalcao(this, "QtdeDisplay", "1", 20);
    QtdeDisplay->installEventFilter(this);
    TotalDisplay = PainelBalcao(this, "TotalDisplay", "0,00", 36);
    TotalDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalItens = PainelBalcao(this, "TotalItens", "0", 12);
    LbCodFab = PainelBalcao(this, "LbCodFab", "Cód Fáb.", 10);
    topo->addWidget(LbCodFab);
    topo->addWidget(DEntrada, 3);
    topo->addWidget(QtdeDisplay);
    topo->addWidget(TotalItens);
    topo->addWidget(TotalDisplay, 2);
    raiz->addLayout(topo);
    PnProduto = PainelBalcao(this, "PnProduto", "  Balcão Livre", 14);
    PnCod = PainelBalcao(this, "PnCod", {}, 12);
    PnCod->setWordWrap(true);
    auto* linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(PnProduto, 3);
    linhaProduto->addWidget(PnCod, 1);
    raiz->addLayout(linhaProduto);
    DbgVenda = new QTableView(this);
    DbgVenda->setObjectName("DbgVenda");
    DbgVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A key opens the quantity's box; a double click is the price change.
    DbgVenda->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    DbgVenda->setItemDelegate(new EditoresGrade(DbgVenda));
    DbgVenda->installEventFilter(this);
    DbgVenda->verticalHeader()->hide();
    auto* meio = new QHBoxLayout;
    meio->addWidget(DbgVenda, 3);
    ImFigura = new QLabel(this);
    ImFigura->setObjectName("ImFigura");
    ImFigura->setAlignment(Qt::AlignCenter);
    ImFigura->setMinimumSize(160, 160);
    meio->addWidget(ImFigura, 1);
    raiz->addLayout(meio, 1);
    MontarPainelPrevia();
    MontarPainelDesconto();
    MontarBotoes();

    caixa_->tela.produto = [this](const QString& texto) {
        PnProduto->setText(texto.isEmpty() ? "  Balcão Livre" : texto);
        EscreverDisplay(PnProduto->text());
    };
    caixa_->tela.mostrarFigura = [this] { MostraFigura(); };
    caixa_->tela.serialItem = [this](const QString& texto, int fonte) {
        QFont f = PnCod->font();
        f.setPointSize(fonte);
        PnCod->setFont(f);
        PnCod->setText(texto);
    };
    // The customer's credit left follows every item posted or deleted while it is shown.
    caixa_->tela.saldo = [this](const QString& texto) { PnSaldo->setText(texto); };
    caixa_->tela.saldoVisivel = [this] { return !PnSaldo->isHidden(); };
    caixa_->tela.fundoAleatorio = [this] { FundoAleatorio(ImFigura); };
    caixa_->tela.qtdeDisplay = [this](const QString& texto) { QtdeDisplay->setText(texto); };

    // After an abnormal end the sale left on this machine is resumed; otherwise a new one starts.
    try {
        if (DesligamentoAnormal) {
            caixa_->AbrirItens(OrdemProdutosBalcao());
            const QStringList r = LinhaCaixa("select ifnull(cliente,''),ifnull(vendedor,'') from " +
                                                 TabelaRegistroCaixa() + " limit 0,1",
                                             ConexaoCaixaLocal());
            caixa_->venda.cliente = r.value(0);
            caixa_->venda.vendedor = r.value(1);
        } else {
            LimparDados();
        }
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível abrir os ítens do balcão: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    modelo_ = new ModeloItensBalcao(caixa_->BalcaoMaq, this);
    modelo_->setColumns({"recno", "codigo", "descricao", "unidade", "precovenda", "vldesconto", "qtde",
                         "total", "tipo", "empresa", "tipoproduto", "MetroQuadrado"},
                        {"it", "código", "descrição do ítem", "un", "R$", "dsc", "Qtde", "R$ total", "tipo",
                         "empresa", "tipoproduto", "Cx"});
    // Only the quantity is typed, and only with the right to change it; the row waits for Enter.
    modelo_->somenteLeitura = {"recno",      "codigo", "descricao", "unidade", "precovenda",
                               "vldesconto", "total",  "tipo",      "empresa", "tipoproduto"};
    if (!TemDireito("BalcaoAlterarQtde", false))
        modelo_->somenteLeitura.insert("qtde");
    modelo_->postarAoDigitar = false;
    DbgVenda->setModel(modelo_);
    AtualizarGrade();
    for (int coluna : {ModeloItensBalcao::ColunaTipo, ModeloItensBalcao::ColunaEmpresa,
                       ModeloItensBalcao::ColunaTipoProduto})
        DbgVenda->setColumnHidden(
            coluna, !(coluna == ModeloItensBalcao::ColunaEmpresa && ConfigAtiva("caixavendaexibirempresa")));
    // The boxes of a product sold by area are typed in their own column, after the description,
    // on the workstations that sell that way.
    DbgVenda->setColumnHidden(ModeloItensBalcao::ColunaCaixas, !ConfigLocalAtiva("balcaocalculocaixa"));
    DbgVenda->horizontalHeader()->moveSection(ModeloItensBalcao::ColunaCaixas, 3);
    DbgVenda->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    modelo_->followSelection(DbgVenda->selectionModel());
    connect(DbgVenda, &QTableView::doubleClicked, this, [this] {
        try {
            DbgVendaDblClick();
        } catch (const SilentAbort&) {
        }
        DEntrada->setFocus();
    });
    // A product entered again (typed, searched or in a kit) adds to its line where the shop joins
    // equal items.
    entrada_->juntarItens = ConfigAtiva("balcaojuntaritens");
    // On the machines that ask for it, the product a code found is shown for acceptance before it
    // goes into the sale, as at the cash desk.
    InstalarConfirmacaoProduto(*entrada_, this);
    // A related unit (a box of 12) is found by its own code and chosen for a product that has
    // some, in the products' unit window, while the counter is open.
    escolhaUnidadeAnterior_ = InstalarEscolhaUnidade(EscolherUnidadePelaJanela);
    InstalarBuscaPrecoPorForma(*entrada_, this,
                               [this](const QString& codigo) { return EntrarTexto(codigo); });
    NomeCliente->setText(" " + caixa_->venda.cliente);
    NomeVendedor->setText(" " + caixa_->venda.vendedor);
    SomaBalcao();
    DefinirPrecoBalcao();
    AbrirLeitor();
    // A machine with a scale weighs in the window beside the sale (placed when the counter is
    // shown); an accepted weight stays on it as the previous reading.
    balanca_ = BalancaDaMaquina(this);
    if (balanca_) {
        leituraAnterior_ = InstalarLeituraBalanca([this](const QString& descricao) {
            const QString peso = balanca_ ? balanca_->CapturaPeso(descricao, 1000) : QStringLiteral("0");
            return peso == "-1" ? QStringLiteral("0") : peso;
        });
        leituraInstalada_ = true;
        caixa_->tela.pesoAceito = [this] {
            if (balanca_)
                balanca_->LembrarPesoAnterior();
        };
    }
    // A shop that keeps no pictures gets one of the program's backgrounds beside the sale.
    if (caixa_->ExistemFiguras)
        MostraFigura();
    else
        FundoAleatorio(ImFigura);
    DEntrada->setFocus();
}

TCaixaBalcao::~TCaixaBalcao()
{
    InstalarEscolhaUnidade(std::move(escolhaUnidadeAnterior_));
    if (leituraInstalada_)
        InstalarLeituraBalanca(std::move(leituraAnterior_));
    delete balanca_.data();
    // The reader's port is this screen's: it closes with it, so the next opening can take it.
    if (leitor_)
        leitor_->Fechar();
    if (TelaBalcaoAberta() == this)
        TelaBalcaoAberta() = nullptr;
    EstadoVariaveis().SistemaAtivo = SistemaAoFecharBalcao(EstadoVariaveis().NomeModulo, sistemaAnterior_);
}

TCaixaBalcao* TCaixaBalcao::FormaAtende()
{
    if (TCaixaBalcao* aberta = TelaBalcaoAberta()) {
        aberta->showMaximized();
        aberta->raise();
        return aberta;
    }
    // Without a company registered the counter does not open; the company check says why.
    bool semEmpresa = false;
    try {
        semEmpresa = !ExisteCaixa("select recno from empresa limit 0,1", ConexaoCaixaRede());
    } catch (const SqlError&) {
        semEmpresa = true;
    }
    if (semEmpresa) {
        VerificarEmpresas();
        return nullptr;
    }
    auto* tela = new TCaixaBalcao;
    TelaBalcaoAberta() = tela;
    tela->showMaximized();
    return tela;
}

void TCaixaBalcao::MontarPainelPrevia()
{
    PnPrevia = new QFrame(this);
    PnPrevia->setObjectName("PnPrevia");
    PnPrevia->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(PnPrevia);
    g->addWidget(new QLabel("  Prévia do Pagamento", PnPrevia), 0, 0, 1, 6);
    const QStringList formas = [] {
        QStringList l{QString()};
        try {
            QString sql =
                "select Descricao from formapag where Descricao<>'TROCA' and Descricao not like 'SANGRIA%'";
            if (!ConfigAtiva("cxexibirformasdinheiro"))
                sql += " and Descricao<>'DINHEIRO'";
            for (const auto& linha : ConexaoCaixaRede()->query(sql + " order by Descricao").rows)
                l << linha[0].value_or(QString());
        } catch (const SqlError&) {
        }
        return l;
    }();
    auto* PreviaForma1 = new QLabel(FormaDinheiroPrevia, PnPrevia);
    PreviaForma1->setObjectName("PreviaForma1");
    g->addWidget(PreviaForma1, 1, 0);
    for (int i = 0; i < 4; ++i) {
        PreviaValor[i] = EditBalcao(PnPrevia, "PreviaValor" + QString::number(i + 1), "0,00");
        g->addWidget(PreviaValor[i], 1 + i, 1);
        if (i == 0)
            continue;
        PreviaForma[i - 1] = new QComboBox(PnPrevia);
        PreviaForma[i - 1]->setObjectName("PreviaForma" + QString::number(i + 1));
        PreviaForma[i - 1]->addItems(formas);
        const QString padrao = Settings().text("CaixaForma" + QString::number(i + 1)).trimmed();
        PreviaForma[i - 1]->setCurrentText(padrao);
        g->addWidget(PreviaForma[i - 1], 1 + i, 0);
        PreviaData[i - 1] = EditBalcao(PnPrevia, "PreviaData" + QString::number(i + 1));
        g->addWidget(PreviaData[i - 1], 1 + i, 2);
        PreviaQ[i - 1] = EditBalcao(PnPrevia, "PreviaQ" + QString::number(i + 1), "1");
        g->addWidget(PreviaQ[i - 1], 1 + i, 3);
    }
    auto* dias = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        Pb[i] = EditBalcao(PnPrevia, "Pb" + QString::number(i + 1));
        Pb[i]->setPlaceholderText("P" + QString::number(i + 1));
        Pb[i]->hide();
        dias->addWidget(Pb[i]);
    }
    g->addLayout(dias, 5, 0, 1, 6);
    PreviaBanco = EditBalcao(PnPrevia, "PreviaBanco");
    PreviaAgencia = EditBalcao(PnPrevia, "PreviaAgencia");
    PreviaCheque = EditBalcao(PnPrevia, "PreviaCheque");
    PreviaCartao = EditBalcao(PnPrevia, "PreviaCartao");
    NumeroBalcao = EditBalcao(PnPrevia, "NumeroBalcao");
    PreviaObserva = EditBalcao(PnPrevia, "PreviaObserva");
    PreviaObserva->setPlaceholderText("Observações para o caixa");
    PreviaObserva->setToolTip("Observações para o caixa");
    PreviaDescontoPercentual = EditBalcao(PnPrevia, "PreviaDescontoPercentual", "0,00");
    PreviaDescontoReal = EditBalcao(PnPrevia, "PreviaDescontoReal", "0,00");
    // Leaving an amount (Enter or Tab) spreads the rest of the bill; leaving a discount applies it.
    auto aoSair = [this](QLineEdit* e, std::function<void()> acao) {
        connect(e, &QLineEdit::editingFinished, this, [this, acao = std::move(acao)] {
            if (!PnPrevia->isVisible())
                return;
            try {
                acao();
            } catch (const SilentAbort&) {
            }
        });
    };
    for (int i = 0; i < 3; ++i)
        aoSair(PreviaValor[i], [this, i] { EspalharValores(i); });
    PreviaValor[0]->installEventFilter(this);
    aoSair(PreviaDescontoPercentual, [this] { PreviaDescontoPercentualExit(); });
    aoSair(PreviaDescontoReal, [this] { PreviaDescontoRealExit(); });
    // A money discount typed is the one that counts: its percentage is worked out from it again
    // (and checked against the maximum) when the edit is left.
    connect(PreviaDescontoReal, &QLineEdit::textEdited, this,
            [this] { PreviaDescontoPercentual->setText("0,00"); });
    aoSair(NumeroBalcao, [this] {
        if (NumeroBalcaoExiste(NumeroBalcao->text()))
            PararBalcao(", Este Número de Nota de Balcão já existe Impossível Duplicar !!!", NumeroBalcao,
                        "Operação Incorreta");
    });
    // The sale's discount, its labels and the totals' captions carry the shop's currency.
    auto* LbDescontoPreviaPer = new QLabel("Desc %", PnPrevia);
    LbDescontoPreviaPer->setObjectName("LbDescontoPreviaPer");
    auto* LbDescontoBalcao = new QLabel("Desc " + SimboloMoeda, PnPrevia);
    LbDescontoBalcao->setObjectName("LbDescontoBalcao");
    // The items' own discounts, in percent of the items before them (the maximum counts both).
    DescontoBalcaoConcedido = PainelBalcao(PnPrevia, "DescontoBalcaoConcedido", "0", 12);
    DescontoBalcaoConcedido->setToolTip("Desconto concedido nos ítens (%)");
    const bool descontoVisivel =
        ConfigLocalAtiva("caixadescontototalvisivel") || ConfigLocalAtiva("BalcaoVerDesconto");
    for (QWidget* w : std::initializer_list<QWidget*>{PreviaDescontoPercentual, PreviaDescontoReal,
                                                      LbDescontoPreviaPer, LbDescontoBalcao})
        w->setVisible(descontoVisivel);
    for (const auto& [campo, legenda] :
         {std::pair{PreviaBanco, "No.Banco"}, std::pair{PreviaAgencia, "Agência"},
          std::pair{PreviaCheque, "Número do 1o. Cheque"}})
        campo->setPlaceholderText(legenda), campo->setToolTip(legenda);
    int coluna = 0;
    for (QWidget* e : std::initializer_list<QWidget*>{
             PreviaBanco, PreviaAgencia, PreviaCheque, PreviaCartao, NumeroBalcao, PreviaObserva,
             LbDescontoPreviaPer, PreviaDescontoPercentual, LbDescontoBalcao, PreviaDescontoReal})
        g->addWidget(e, 6 + (coluna < 4 ? 0 : 1), coluna < 4 ? coluna : coluna - 4), ++coluna;
    auto* LbTotalBalcao = new QLabel("Total em " + SimboloMoeda, PnPrevia);
    LbTotalBalcao->setObjectName("LbTotalBalcao");
    auto* LbLiquidoBalcao = new QLabel("Valor Líquido " + SimboloMoeda, PnPrevia);
    LbLiquidoBalcao->setObjectName("LbLiquidoBalcao");
    PreviaTotal = PainelBalcao(PnPrevia, "PreviaTotal", "0,00", 12);
    PreviaLiquido = PainelBalcao(PnPrevia, "PreviaLiquido", "0,00", 12);
    g->addWidget(LbTotalBalcao, 8, 0);
    g->addWidget(PreviaTotal, 8, 1);
    g->addWidget(LbLiquidoBalcao, 8, 2);
    g->addWidget(PreviaLiquido, 8, 3);
    g->addWidget(DescontoBalcaoConcedido, 8, 4);
    PreviaPagamento = new QPlainTextEdit(PnPrevia);
    PreviaPagamento->setObjectName("PreviaPagamento");
    PreviaPagamento->setReadOnly(true);
    g->addWidget(PreviaPagamento, 9, 0, 1, 6);
    auto* botoes = new QHBoxLayout;
    auto novoBotao = [&](const QString& nome, const QString& legenda, std::function<void()> acao) {
        auto* b = new QPushButton(legenda, PnPrevia);
        b->setObjectName(nome);
        connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] {
            try {
                acao();
            } catch (const SilentAbort&) {
            }
        });
        botoes->addWidget(b);
        botoes_ << b;
        return b;
    };
    // The program folder's "siga" glyph on the buttons that go on.
    const QIcon siga(CaminhoSistema("bmp/siga.bmp"));
    novoBotao("SigaPrevia", "&Fazer Prévia", [this] { SigaPreviaClick(); })->setIcon(siga);
    novoBotao("EnviarCaixa", "&Enviar Caixa", [this] { EnviarCaixaClick(); })->setEnabled(false);
    novoBotao("BtOrcamento", "&Gerar Orçamento", [this] { BtOrcamentoClick(); })->setIcon(siga);
    novoBotao("PreviaSaida", "Esc", [this] { PreviaSaidaClick(); });
    g->addLayout(botoes, 10, 0, 1, 6);
    // Any change after "Fazer Prévia" asks for it again before the send.
    for (QLineEdit* e : PnPrevia->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] {
            previaConfirmada_ = false;
            this->botao("EnviarCaixa")->setEnabled(false);
        });
    for (QComboBox* c : PreviaForma)
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            previaConfirmada_ = false;
            if (QPushButton* b = this->botao("EnviarCaixa"))
                b->setEnabled(false);
            PreviaForma2Exit();
        });
    PreviaForma[0]->installEventFilter(this);
    PnPrevia->hide();
    layout()->addWidget(PnPrevia);
}

void TCaixaBalcao::MontarPainelDesconto()
{
    PnDesconto = new QFrame(this);
    PnDesconto->setObjectName("PnDesconto");
    auto* l = new QHBoxLayout(PnDesconto);
    // The item the panel is about; its description is typed where the machine sells by measure.
    DbCodigo = EditBalcao(PnDesconto, "DbCodigo");
    DbCodigo->setReadOnly(true);
    DbProduto = EditBalcao(PnDesconto, "DbProduto");
    DbProduto->setReadOnly(!ConfigLocalAtiva("UsarMetroCubico"));
    l->addWidget(DbCodigo);
    l->addWidget(DbProduto, 2);
    // The quantity goes through the item rules (no negative, the balance) as in the grid, and only
    // with the right to change it; the price has its own dialog, which keeps the commission right.
    DbQuantidade = EditBalcao(PnDesconto, "DbQuantidade");
    DbQuantidade->setReadOnly(!TemDireito("BalcaoAlterarQtde", false));
    DbDescontoUnitario = EditBalcao(PnDesconto, "DbDescontoUnitario");
    DbDescontoUnitario->setReadOnly(true);
    DbValorTotal = EditBalcao(PnDesconto, "DbValorTotal");
    DbValorTotal->setReadOnly(true);
    for (QLineEdit* e : {DbQuantidade, DbDescontoUnitario, DbValorTotal})
        l->addWidget(e);
    connect(DbQuantidade, &QLineEdit::returnPressed, this, [this] { DescontoP->setFocus(); });
    l->addWidget(new QLabel("Desconto no Ítem %", PnDesconto));
    DescontoP = EditBalcao(PnDesconto, "DescontoP", "0");
    l->addWidget(DescontoP);
    auto* LbDescontoReal = new QLabel("Desconto " + SimboloMoeda, PnDesconto);
    LbDescontoReal->setObjectName("LbDescontoReal");
    l->addWidget(LbDescontoReal);
    DescontoR = EditBalcao(PnDesconto, "DescontoR", "0,00");
    l->addWidget(DescontoR);
    l->addWidget(new QLabel("Acréscimo %", PnDesconto));
    AcrescimoP = EditBalcao(PnDesconto, "AcrescimoP", "0");
    l->addWidget(AcrescimoP);
    auto* LbAcrescimoReal = new QLabel("Acréscimo " + SimboloMoeda, PnDesconto);
    LbAcrescimoReal->setObjectName("LbAcrescimoReal");
    l->addWidget(LbAcrescimoReal);
    AcrescimoR = EditBalcao(PnDesconto, "AcrescimoR", "0,00");
    l->addWidget(AcrescimoR);
    // The dimensions give the quantity where the machine sells by measure ("UsarMetroCubico").
    DbAltura = EditBalcao(PnDesconto, "DbAltura", "1");
    DbLargura = EditBalcao(PnDesconto, "DbLargura", "1");
    DbEspessura = EditBalcao(PnDesconto, "DbEspessura", "1");
    DbQtde = EditBalcao(PnDesconto, "DbQtde", "1");
    const bool medidas = ConfigLocalAtiva("UsarMetroCubico");
    for (QLineEdit* e : {DbAltura, DbLargura, DbEspessura, DbQtde}) {
        e->setReadOnly(!medidas);
        l->addWidget(e);
    }
    for (QLineEdit* e : {DescontoP, DescontoR, AcrescimoP, AcrescimoR, DbQtde})
        connect(e, &QLineEdit::returnPressed, this, [this] {
            try {
                AplicarDescontoItem();
            } catch (const SilentAbort&) {
            }
        });
    PnDesconto->hide();
    layout()->addWidget(PnDesconto);
}

void TCaixaBalcao::MontarBotoes()
{
    auto* grade = new QGridLayout;
    auto novo = [this](const QString& nome, const QString& legenda, std::function<void()> acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, acao = std::move(acao)] {
            try {
                acao();
            } catch (const SilentAbort&) {
            }
            if (!PnPrevia->isVisible() && !PnDesconto->isVisible())
                DEntrada->setFocus();
        });
        botoes_ << b;
        return b;
    };
    const QList<QPushButton*> baixo = {
        novo("BtHelp", "F1 Ajuda", [] { AbrirAjuda({}, {}); }),
        novo("BtProduto", "F2 Produtos", [this] { EstokClick(); }),
        novo("BalcaoCliente", "F3 Cliente", [this] { VerClienteClick(); }),
        novo("BalcaoExcluir", "F4 Excluir", [this] { ExcluirClick(); }),
        novo("BalcaoPagar", "F5 Pagar", [this] { PreviaClick(); }),
        novo("BalcaoCalculo", "F6 Calculadora", [] { AbrirCalculadora("M"); }),
        novo("BalcaoVendedor", "F8 Vendedor", [this] { VendedorClick(); }),
        novo("BalcaoTroca", "Troca", [this] { BtCaixaTrocaClick(); }),
        novo("BalcaoDesconto", "F10 Desconto", [this] { DescontoClick(); }),
        novo("BalcaoMovimento", "Movimento", [this] { BtMovimentoClick(); }),
        novo("BalcaoEsc", "(Esc)", [this] { close(); }),
    };
    const QList<QPushButton*> cima = {
        novo("BtCapturarOr", "Capturar Orçamento", [this] { BtCapturarOrClick(); }),
        novo("BtCapturarBalcao", "F9 Capturar Balcão", [this] { CapturarBalcaoClick(); }),
        novo("ImBinoculo", "Busca rápida de Produtos", [this] { ImBinoculoClick(); }),
        novo("ImMicroscopio", "Cadastro de Produtos", [this] { ImMicroscopioClick(); }),
        novo("BtVidro", "Vidro", [this] { BtVidroClick(); }),
        novo("BtKit", "Kit", [this] { KitClick(); }),
        novo("DescontoEspecial", "&Desconto", [this] { DescontoEspecialClick(); }),
        novo("BtZefraAutorizacao", "Solicitação de autorização",
             [] { AbrirJanela("TFarmaciaPopularSolicitacao", "Programa farmácia popular (solicitação)"); }),
        novo("BtZefraConsulta", "Estornar / Cancelar / Consultar",
             [] { AbrirJanela("TFarmaciaPopular", "Programa farmácia popular (pagamento)"); }),
        novo("BtGrade", "Grade", [this] { BtGradeClick(); }),
    };
    for (int i = 0; i < baixo.size(); ++i)
        grade->addWidget(baixo.at(i), 1, i);
    for (int i = 0; i < cima.size(); ++i)
        grade->addWidget(cima.at(i), 0, i);
    // The pharmacy programme's buttons belong to a company that takes part in it.
    bool farmacia = false;
    try {
        farmacia = !ValorCaixa("select ifnull(farmaciapagamento,'') from empresa where Descricao=" +
                                   ColocarAspas(caixa_->venda.empresa) + " limit 0,1",
                               ConexaoCaixaRede())
                        .trimmed()
                        .isEmpty();
    } catch (const SqlError&) {
    }
    // The glazing calculator is shown to shops that cut glass.
    botao("BtVidro")->setVisible(ConfigLocalAtiva("CorteVisivel"));
    botao("BtZefraAutorizacao")->setVisible(farmacia);
    botao("BtZefraConsulta")->setVisible(farmacia);
    // The sizes and colours of an item are for shops whose products have a grid.
    bool existeGrade = false;
    try {
        existeGrade = ExisteCaixa("select recno from grade limit 0,1", ConexaoCaixaRede());
    } catch (const SqlError&) {
    }
    botao("BtGrade")->setVisible(existeGrade);
    botao("BalcaoDesconto")->setEnabled(ConfigLocalAtiva("BalcaoVerDesconto"));
    botao("DescontoEspecial")->setEnabled(ConfigLocalAtiva("BalcaoAlternaPreco"));
    // The exit, calculator and discount buttons carry the program's shared 32-pixel glyphs.
    for (const auto& [nome, glifo] :
         {std::pair{"BalcaoEsc", "saida32"}, std::pair{"BalcaoCalculo", "calculadora32"},
          std::pair{"BalcaoDesconto", "desconto32"}})
        botao(nome)->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo(glifo))));
    botao("BalcaoTroca")->setEnabled(ConfigLocalAtiva("trocabalcao"));
    // The commercial-documents screen is for those allowed to see the stock documents.
    botao("BalcaoMovimento")->setEnabled(TemDireito("movimentover", false));
    for (const auto& [nome, dica] :
         {std::pair{"BalcaoCliente", "Escolher cliente"}, std::pair{"BalcaoPagar", "Forma de Pagamento"},
          std::pair{"BtCapturarOr", "Capturar orçamento"},
          std::pair{"BtCapturarBalcao", "Capturar balcão enviado pro caixa"},
          std::pair{"BalcaoMovimento", "Acesso a Movimento de Estoque"},
          std::pair{"BalcaoDesconto", "Desconto no Ítem"},
          std::pair{"BtZefraAutorizacao", "Solicitação de autorização"},
          std::pair{"BtZefraConsulta", "Estornar / Cancelar / Consultar"},
          std::pair{"BtGrade", "Tamanhos diferentes para o mesmo produto"}})
        botao(nome)->setToolTip(dica);
    botao("BalcaoCalculo")->setEnabled(ConfigLocalAtiva("CalculadoraVisivel"));
    static_cast<QVBoxLayout*>(layout())->addLayout(grade);
}

QPushButton* TCaixaBalcao::botao(const QString& nome) const
{
    for (QPushButton* b : botoes_)
        if (b->objectName() == nome)
            return b;
    return nullptr;
}

bool TCaixaBalcao::BotaoAtivo(const QString& nome) const
{
    const QPushButton* b = botao(nome);
    return b && b->isEnabled() && !b->isHidden();
}

void TCaixaBalcao::AtualizarGrade()
{
    if (!modelo_)
        return;
    const QString ordem = OrdemProdutosBalcao();
    static_cast<ModeloItensBalcao*>(modelo_)->colunaOrdem = ordem == "codigo"      ? 1
                                                            : ordem == "descricao" ? 2
                                                                                   : -1;
    // The factory code is no column of the grid: its label stands out instead.
    const bool fabrica = ordem == "codigofornecedor";
    QPalette cores = palette();
    if (fabrica) {
        cores.setColor(QPalette::Window, Qt::green);
        cores.setColor(QPalette::WindowText, Qt::white);
    }
    LbCodFab->setAutoFillBackground(fabrica);
    LbCodFab->setPalette(cores);
    modelo_->reload();
}

bool TCaixaBalcao::ClienteEVendedorDefinidos()
{
    try {
        if (NomeCliente->text().trimmed().isEmpty()) {
            VerClienteClick();
            return false;
        }
        if (NomeVendedor->text().trimmed().isEmpty()) {
            VendedorClick();
            return false;
        }
    } catch (const SilentAbort&) {
        return false;
    }
    caixa_->venda.cliente = NomeCliente->text().trimmed();
    caixa_->venda.vendedor = NomeVendedor->text().trimmed();
    return true;
}

bool TCaixaBalcao::EntrarTexto(const QString& texto)
{
    // Whatever brings the code (the keyboard, the reader, a search, a kit), it waits in the entry
    // until the sale has its customer and salesperson.
    if (!ClienteEVendedorDefinidos()) {
        DEntrada->setText(texto);
        return false;
    }
    bool lancou = false;
    try {
        // A serial number typed or scanned at the counter enters its product.
        const QString codigo =
            texto.startsWith('*') ? texto : CodigoPorNumeroSerie(texto.trimmed(), caixa_->venda.empresa);
        lancou = entrada_->Entrar(codigo);
    } catch (const SilentAbort&) {
    }
    // At the counter a multiplier serves the next code entered, written or refused: after a
    // refusal the next item goes in one at a time again.
    if (!texto.trimmed().startsWith('*'))
        caixa_->venda.multiplicador = 1;
    DEntrada->clear();
    QtdeDisplay->setText(QString::number(caixa_->venda.multiplicador, 'g', 10));
    AtualizarGrade();
    SomaBalcao();
    return lancou;
}

void TCaixaBalcao::SomaBalcao()
{
    TotaisBalcao t;
    try {
        t = SomarBalcao();
    } catch (const SqlError&) {
    }
    TotalItens->setText(QString::number(t.qtde, 'g', 10));
    TotalDisplay->setText(ValorTela(t.liquido()));
    PreviaTotal->setText(ValorTela(t.previa()));
    PreviaLiquido->setText(ValorTela(ValorLiquidoBalcao(t.liquido(), desconto_)));
    if (t.bruto + t.descontoItens > 0)
        DescontoBalcaoConcedido->setText(ValorEditTexto(t.descontoItens * 100 / (t.bruto + t.descontoItens)));
    if (t.bruto == 0 && t.devolucao == 0) {
        PnProduto->setText("  Balcão Livre");
        EscreverDisplay(PnProduto->text());
    } else {
        EscreverDisplay(" Total = " + TotalDisplay->text());
    }
}

void TCaixaBalcao::RelogioTimer()
{
    DataNow->setText(" " + DataComDiaSemana(CodificarData(DataHoje())));
    const int blank = DataHoraServidorTexto.indexOf(' ');
    HoraNow->setText(blank < 0 ? QTime::currentTime().toString(" hh:mm")
                               : DataHoraServidorTexto.mid(blank, 6));
}

void TCaixaBalcao::CalendarioClick()
{
    const QPoint canto = DataNow->mapToGlobal(QPoint(0, DataNow->height()));
    MostrarCalendario(nullptr, {}, canto.y(), canto.x());
}

void TCaixaBalcao::LbQtdeEntradaClick()
{
    if (!AbrirTeclado(QtdeDisplay, QtdeDisplay->y() + 45, QtdeDisplay->x() - 50, "N", "S", {}))
        return;
    double q = TextoParaValor(QtdeDisplay->text());
    if (q <= 0)
        q = 1;
    caixa_->venda.multiplicador = q;
    QtdeDisplay->setText(QString::number(q, 'g', 10));
    DEntrada->setFocus();
}

void TCaixaBalcao::MostraFigura()
{
    MostrarFiguraDoItem(ImFigura, *caixa_, true);
}

void TCaixaBalcao::EscreverDisplay(const QString& texto)
{
    if (!ConfigLocalAtiva("displaytorregertec"))
        return;
    // The display only shows the sale to the customer: a port that fails must not stop the sale.
    EscreverDisplayCliente(Settings().text("DisplayPorta"), 1, 1, texto);
}

void TCaixaBalcao::LimparDados()
{
    if (QvTempo)
        QvTempo->TmRelogio.start();
    // The machine's default customer and salesperson; where it names none the panels stay blank
    // and the first code asks for them, so no sale is booked to someone who did not make it.
    const QString cliente = Settings().text("BalcaoCliente").trimmed();
    const QString vendedor = Settings().text("BalcaoVendedor").trimmed();
    caixa_->BalcaoMaq.close();
    LimparBalcao(cliente, vendedor);
    const QString tipoPreco = caixa_->venda.tipoPreco;
    caixa_->venda = ContextoVenda{};
    caixa_->venda.tipoPreco = tipoPreco;
    caixa_->venda.empresa = EmpresaLocal.trimmed().isEmpty() ? EmpresaPadrao : EmpresaLocal;
    caixa_->venda.cliente = cliente;
    caixa_->venda.vendedor = vendedor;
    caixa_->AbrirItens(OrdemProdutosBalcao());
    desconto_ = 0;
    previaConfirmada_ = false;
    limiteLiberado_ = false;
    if (NomeCliente) {
        NomeCliente->setText(" " + cliente);
        NomeVendedor->setText(" " + vendedor);
        PnNumeroVenda->clear();
        PnNumeroVenda->hide();
        PnProduto->setText("  Balcão Livre");
        PreviaPagamento->clear();
        AtualizarGrade();
        SomaBalcao();
        DefinirPrecoBalcao();
    }
}

void TCaixaBalcao::ExcluirClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        PararBalcao(", não existem itens lançados para excluir !!!", DEntrada, "Operação Incorreta");
    const QModelIndex atual = DbgVenda->currentIndex();
    if (atual.isValid())
        itens.setRecNo(atual.row() + 1);
    const QString descricao = itens.fieldByName("descricao").asString();
    if (!TemDireito("BalcaoExcluirItem", false) &&
        !GanchosNegocio::atual().PedirLiberacao(
            "Excluir Ítem", "BalcaoExcluirItem",
            "Exclusão de Ítem no Balcão Produto:[" + itens.fieldByName("codigo").asString() + "] [" +
                descricao + "] [" + ValorTela(itens.fieldByName("total").asFloat()) + "]"))
        return;
    if (MostrarMensagem(ComUsuario(", deseja excluir o item [ " + descricao + " ] ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    ExecutarCaixa("delete from grademovimento where id_vendadet=" +
                      ColocarAspas(CodigoMaquina + itens.fieldByName("recno").asString()),
                  ConexaoCaixaRede());
    itens.remove();
    AtualizarGrade();
    SomaBalcao();
    // The sale emptied: its salesperson goes with it, unless the machine or the shop fixes one,
    // so the next customer's items are not booked to whoever sold the last ones.
    if (itens.isEmpty() && !ConfigAtiva("caixabalcaovendedorclientefixo") &&
        Settings().text("BalcaoVendedor").trimmed().isEmpty()) {
        caixa_->venda.vendedor.clear();
        NomeVendedor->clear();
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set vendedor=''", ConexaoCaixaLocal());
    }
    DEntrada->setFocus();
}

void TCaixaBalcao::EstokClick()
{
    if (!ClienteEVendedorDefinidos())
        return;
    BuscarProdutoDaEntrada(*entrada_, caixa_->venda.empresa,
                           [this](const QString& codigo) { return EntrarTexto(codigo); });
}

void TCaixaBalcao::VerClienteClick()
{
    // The customer account chooses the customer (its credit and arrears checked there); the
    // counter steps aside meanwhile.
    hide();
    const QString escolhido =
        GanchosNegocio::atual().VidaMostrar(NomeCliente->text().trimmed(), caixa_->venda.empresa).trimmed();
    show();
    if (!escolhido.isEmpty()) {
        try {
            caixa_->venda.vendedor = GravarClienteBalcao(escolhido, caixa_->venda.vendedor);
        } catch (const SqlError& e) {
            MostrarMensagem(ComUsuario(", não foi possível gravar o cliente do balcão: ") +
                                QString::fromUtf8(e.what()),
                            "Atenção", "ERRO", {.cor = Vermelho});
        }
        caixa_->venda.cliente = escolhido;
        NomeCliente->setText(" " + escolhido);
        NomeVendedor->setText(" " + caixa_->venda.vendedor);
    }
    // The customer's price list and credit, whether or not the customer changed.
    DefinirPrecoBalcao();
    DEntrada->setFocus();
}

void TCaixaBalcao::VendedorClick()
{
    // The salesperson stays as configured: that of a captured pre-sale, or the one already shown.
    if ((ConfigAtiva("balcaovendedorfixo") && !PnNumeroVenda->isHidden()) ||
        (ConfigAtiva("caixabalcaovendedorclientefixo") && !NomeVendedor->text().trimmed().isEmpty())) {
        MostrarMensagem(ComUsuario(", não é possível alterar o vendedor, definido em configuração !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        DEntrada->setFocus();
        throw SilentAbort();
    }
    const QString titulo = Settings().text("titulovendedor").trimmed();
    const QString nome = GanchosNegocio::atual().EscolherVendedor(
        "Definição do " + (titulo.isEmpty() ? QStringLiteral("Vendedor") : titulo),
        " where (Demissao is null or Demissao='') and (tipo='vendedor' or tipo='' or tipo is null) and "
        "(Empresa=" +
            ColocarAspas(caixa_->venda.empresa) + " or Empresa='' or Empresa is null)",
        {});
    if (nome.trimmed().isEmpty())
        return;
    caixa_->venda.vendedor = nome.trimmed();
    NomeVendedor->setText(" " + caixa_->venda.vendedor);
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set vendedor=" + ColocarAspas(caixa_->venda.vendedor),
                  ConexaoCaixaLocal());
}

double TCaixaBalcao::ValorPrevia(int i) const
{
    return ValorEdit(PreviaValor[i]);
}

void TCaixaBalcao::GravarPagamentos(bool parcelasPadrao)
{
    QStringList a;
    for (int i = 0; i < 4; ++i)
        a << "PAGAMENTO" + QString::number(i + 1) + "=" + ValorSql(ValorPrevia(i));
    a << "DESCONTO=" + ValorSql(desconto_) << "observacoes=" + ColocarAspas(PreviaObserva->text().left(80));
    // A fresh sale takes the shop's instalment days, whatever a pre-sale captured before left.
    if (parcelasPadrao)
        for (int i = 1; i <= 6; ++i)
            a << QString("P%1=").arg(i) +
                     ValorSql(double(TextoParaInteiro(Settings().text(QString("Parcela%1").arg(i)))));
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set " + a.join(','), ConexaoCaixaLocal());
}

void TCaixaBalcao::LerPagamentos()
{
    const QStringList r = LinhaCaixa("select ifnull(PAGAMENTO1,0),ifnull(PAGAMENTO2,0),ifnull(PAGAMENTO3,0),"
                                     "ifnull(PAGAMENTO4,0),ifnull(DESCONTO,0) from " +
                                         TabelaRegistroCaixa() + " limit 0,1",
                                     ConexaoCaixaLocal());
    for (int i = 0; i < 4; ++i)
        PreviaValor[i]->setText(ValorEditTexto(r.value(i).toDouble()));
    desconto_ = r.value(4).toDouble();
    PreviaDescontoReal->setText(ValorEditTexto(desconto_));
}

void TCaixaBalcao::EspalharValores(int campo)
{
    const TotaisBalcao t = SomarBalcao();
    std::array<double, 4> p{ValorPrevia(0), ValorPrevia(1), ValorPrevia(2), ValorPrevia(3)};
    EspalharPagamentos(t.bruto, desconto_, t.devolucao, campo, p);
    for (int i = 0; i < 4; ++i)
        PreviaValor[i]->setText(ValorEditTexto(p[i]));
    GravarPagamentos();
    // Form 2's amount may have come or gone with its method already chosen (the machine's default).
    PreviaForma2Exit();
}

void TCaixaBalcao::PreviaForma2Exit()
{
    // The day list belongs to the methods so configured, with an amount on form 2.
    const bool lista = !PreviaForma[0]->currentText().trimmed().isEmpty() &&
                       Settings().text("FormaPagamentoDias").contains(PreviaForma[0]->currentText()) &&
                       ValorEdit(PreviaValor[1]) > 0;
    for (QLineEdit* p : Pb)
        p->setVisible(lista);
}

void TCaixaBalcao::PreviaClick()
{
    if (!BotaoAtivo("BalcaoPagar"))
        return;
    SomaBalcao();
    const TotaisBalcao t = SomarBalcao();
    if (t.liquido() == 0 && t.devolucao == 0)
        PararBalcao(", O total a pagar está zerado!!!  Verifique Por Favor.", DEntrada);
    // A sale below the shop's minimum profit waits for a supervisor before its payment is laid out.
    if (ConfigAtiva("vendapedirsenhalucroabaixo"))
        LiberarVendaLucroBaixo(NomeCliente->text().trimmed(), TabelaItensCaixa(), caixa_->venda.empresa);
    for (QLineEdit* q : PreviaQ)
        q->setText("1");
    for (QLineEdit* e : {PreviaBanco, PreviaAgencia, PreviaCheque, PreviaCartao, NumeroBalcao})
        e->clear();
    // The day list of the last sale must not shape this one's instalments: it shows again only
    // when form 2 is set to a method that takes it.
    for (QLineEdit* d : Pb) {
        d->clear();
        d->hide();
    }
    // A pre-sale captured back keeps the layout it came with: methods, dates, instalments, the
    // discount. The pre-sale row says so too (its sale kind, cleared by a new item), so a captured
    // pre-sale resumed after an abnormal end, its number no longer on the screen, keeps it as well.
    const bool layoutCapturado =
        !PnNumeroVenda->isHidden() ||
        !ValorCaixa("select ifnull(tipovenda,'') from " + TabelaRegistroCaixa() + " limit 0,1",
                    ConexaoCaixaLocal())
             .trimmed()
             .isEmpty();
    if (layoutCapturado) {
        PreVendaBalcao p;
        LerLayoutDoRegistro(p);
        LerPagamentos();
        for (int i = 0; i < 3; ++i) {
            PreviaForma[i]->setCurrentText(
                p.formas[i].trimmed().isEmpty()
                    ? Settings().text("CaixaForma" + QString::number(i + 2)).trimmed()
                    : p.formas[i]);
            PreviaData[i]->setText(p.datas[i].isEmpty() ? DataHoje().toString("dd/MM/yyyy") : p.datas[i]);
            PreviaQ[i]->setText(p.quantidades[i]);
        }
        PreviaObserva->setText(
            ValorCaixa("select ifnull(observacoes,'') from " + TabelaRegistroCaixa() + " limit 0,1",
                       ConexaoCaixaLocal()));
        PreviaPagamento->setPlainText(p.formaPagamento.trimmed());
    } else {
        // A fresh sale starts with everything in cash; returned goods worth more than the items
        // leave it below zero, the change the customer takes back.
        desconto_ = 0;
        PreviaValor[0]->setText(ValorEditTexto(t.liquido()));
        for (int i = 1; i < 4; ++i)
            PreviaValor[i]->setText("0,00");
        for (QLineEdit* d : PreviaData)
            d->setText(DataHoje().toString("dd/MM/yyyy"));
        PreviaDescontoPercentual->setText("0,00");
        PreviaDescontoReal->setText("0,00");
        PreviaObserva->clear();
        PreviaPagamento->clear();
        for (int i = 0; i < 3; ++i)
            PreviaForma[i]->setCurrentText(Settings().text("CaixaForma" + QString::number(i + 2)).trimmed());
        GravarPagamentos(true);
    }
    previaConfirmada_ = false;
    botao("EnviarCaixa")->setEnabled(false);
    PnDesconto->hide();
    PnPrevia->show();
    PreviaTotal->setText(ValorTela(t.previa()));
    PreviaLiquido->setText(ValorTela(ValorLiquidoBalcao(t.liquido(), desconto_)));
    NumeroBalcao->setFocus();
}

void TCaixaBalcao::PreviaSaidaClick()
{
    PnPrevia->hide();
    botao("EnviarCaixa")->setEnabled(false);
    DEntrada->setFocus();
}

void TCaixaBalcao::LiberarFormas(const QString& titulo, const QString& chave, const QString& texto,
                                 const QStringList& formas)
{
    // A release granted is logged with the supervisor who gave it; a refusal stops on the cash.
    if (!GanchosNegocio::atual().PedirLiberacao(titulo, chave, texto)) {
        PreviaValor[0]->setFocus();
        throw SilentAbort();
    }
    GravarLog("Liberação Forma Pagamento", "Liberado Pagamento Cliente:" + NomeCliente->text().trimmed() +
                                               " Forma:(" + formas.mid(1).join(',') +
                                               "), Liberado por:" + UsuarioLiberador);
}

void TCaixaBalcao::SigaPreviaClick()
{
    const TotaisBalcao t = SomarBalcao();
    LayoutPrevia l;
    l.hoje = DataHoje();
    l.totalBalcao = t.bruto;
    l.creditoDevolucao = t.devolucao;
    l.desconto = desconto_;
    l.pagamento1 = ValorPrevia(0);
    for (int i = 0; i < 3; ++i)
        l.formas[i] = {PreviaForma[i]->currentText(), ValorPrevia(i + 1), DataEdit(PreviaData[i]),
                       int(TextoParaInteiro(PreviaQ[i]->text()))};
    l.listaDiasVisivel = Pb[0]->isVisible();
    for (QLineEdit* p : Pb)
        l.listaDias << int(TextoParaInteiro(p->text()));
    for (int i = 0; i < 7; ++i)
        l.parcelaDias[i] = int(TextoParaInteiro(Settings().text("Parcela" + QString::number(i + 1))));
    l.diasForma = [](const QString& forma) {
        return int(ValorCaixa("select ifnull(dias,0) from formapag where Descricao=" + ColocarAspas(forma) +
                                  " limit 0,1",
                              ConexaoCaixaRede())
                       .toDouble());
    };
    // Methods that need a supervisor's release, and those a private person pays with only after one.
    // The first is the cash line, named as the panel names it.
    const QStringList formas{FormaDinheiroPrevia, l.formas[0].forma, l.formas[1].forma, l.formas[2].forma};
    const QList<double> valores{l.pagamento1, l.formas[0].valor, l.formas[1].valor, l.formas[2].valor};
    if (FormaListadaComValor(Settings().text("FormaPagamentoSenha"), formas, valores))
        LiberarFormas("Liberação de Forma de Pagamento", "liberaformapagamentoespecial",
                      "Liberado Forma de Pagamento [ " + formas.mid(1).join(' ') + " ]", formas);
    if (FormaListadaComValor(Settings().text("FormaPagamentoPessoaFisica"), formas, valores) &&
        ClientePessoaFisica(NomeCliente->text().trimmed()))
        LiberarFormas("Liberar Pagamento Pessoa Física", "AutorizaPagamentoPessoaFisica",
                      "Liberado Forma de Pagamento Pessoa Física [ " + formas.join(' ') + " ]", formas);
    std::array<int, 3> quantidades{};
    for (int i = 0; i < 3; ++i)
        quantidades[i] = int(TextoParaInteiro(PreviaQ[i]->text()));
    if (const auto recusa = ConferirPrevia(l, quantidades))
        PararBalcao(recusa->mensagem, PnPrevia->findChild<QWidget*>(recusa->controle));
    GravarPagamentos();
    if (desconto_ > 0 && ConfigLocalAtiva("PromocaoDesconto") &&
        ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipopreco in ('P','R') limit 0,1",
                    ConexaoCaixaLocal()))
        PararBalcao(
            ", não é permitido dar desconto, pois existem Produtos com valor de Revenda ou de Promoção !!!",
            PreviaDescontoReal, "Alerta");
    const double percentual = TextoParaValor(Settings().text("PerLiberacaoLimiteCredito"));
    const bool restritas =
        ExisteCaixa("select recno from formapag where Avista in ('S','N') or Promocao='N' or "
                    "Revenda='N' or PromocaoRevenda='N' limit 0,1",
                    ConexaoCaixaRede());
    const bool precoPercentual = ConfigLocalAtiva("PagamentoPrecoPercentual");
    limiteLiberado_ = false;
    for (int i = 0; i < 3; ++i) {
        const FormaPrevia& f = l.formas[i];
        if (Arredondar2(f.valor) <= 0.001)
            continue;
        if (!LiberaCredito(
                {NomeCliente->text().trimmed(), f.forma, f.valor, f.primeiraData, f.parcelas, l.hoje},
                percentual, &limiteLiberado_)) {
            PreviaForma[i]->setFocus();
            throw SilentAbort();
        }
        if (const QString recusa = PermiteForma(f.forma, restritas, precoPercentual); !recusa.isEmpty())
            PararBalcao(recusa, PreviaValor[0], "Operação Incorreta");
        if (f.forma.trimmed().isEmpty())
            PararBalcao(", informe qual a forma de pagamento " + QString::number(i + 2) + ".",
                        PreviaForma[i]);
    }
    if (Arredondar2(l.pagamento1) > 0.001)
        if (const QString recusa = PermiteForma("DINHEIRO", restritas, precoPercentual); !recusa.isEmpty())
            PararBalcao(recusa, PreviaValor[0], "Operação Incorreta");
    const QList<ParcelaPrevia> plano = MontarPlanoPrevia(l);
    // A line due beyond its method's longest term is refused before the plan is written, with
    // the method's box in focus.
    for (const ParcelaPrevia& p : plano)
        if (!VerificarPrazoFormaPagamento(p.forma, p.vencimento, l.hoje)) {
            for (int i = 0; i < 3; ++i)
                if (l.formas[i].forma == p.forma)
                    PreviaForma[i]->setFocus();
            throw SilentAbort();
        }
    GravarPlanoPrevia(plano);
    PreviaPagamento->setPlainText(LinhasPlanoPrevia(plano).join('\n'));
    previaConfirmada_ = true;
    if (ConfigLocalAtiva("enviarcaixa")) {
        botao("BtOrcamento")->setFocus();
    } else {
        botao("EnviarCaixa")->setEnabled(true);
        botao("EnviarCaixa")->setFocus();
    }
}

void TCaixaBalcao::EnviarCaixaClick()
{
    if (!previaConfirmada_ || ConfigLocalAtiva("enviarcaixa"))
        return;
    GravarPagamentos();
    PreVendaBalcao p;
    p.cliente = NomeCliente->text();
    p.tipoPreco = CbTipoPreco->currentText();
    p.vendedor = NomeVendedor->text();
    p.empresa = caixa_->venda.empresa;
    p.totalDisplay = SomarBalcao().liquido();
    for (int i = 0; i < 3; ++i) {
        p.formas[i] = PreviaForma[i]->currentText();
        p.datas[i] = PreviaData[i]->text();
        p.quantidades[i] = PreviaQ[i]->text();
    }
    for (int i = 0; i < 10; ++i)
        p.dias[i] = Pb[i]->text();
    p.banco = PreviaBanco->text();
    p.agencia = PreviaAgencia->text();
    p.cheque = PreviaCheque->text();
    p.cartao = PreviaCartao->text();
    p.formaPagamento = PreviaPagamento->toPlainText();
    p.numeroCapturado = PnNumeroVenda->isHidden() ? QString() : PnNumeroVenda->text();
    p.numeroBalcao = NumeroBalcao->text();
    p.envelopeObrigatorio = ConfigLocalAtiva("caixanumeroenvelopeobriga");
    p.farmaciaPopular = !botao("BtZefraConsulta")->isHidden();
    const ResultadoEnvio r = EnviarPreVendaBalcao(p);
    if (r.numero.isEmpty()) {
        if (QWidget* foco = PnPrevia->findChild<QWidget*>(r.controle))
            foco->setFocus();
        return;
    }
    // The counter note of the pre-sale, in the layout the machine names.
    const QString papel = Settings().text("EnviarCaixaPapel");
    if (!papel.trimmed().isEmpty() &&
        MostrarMensagem(
            ComUsuario(", deseja imprimir orçamento enviado ao caixa com tipo de papel [" + papel + "] ?"),
            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        NotaBalcao(r.numero);
    PreviaSaidaClick();
    LimparDados();
}

void TCaixaBalcao::BtOrcamentoClick()
{
    if (!botao("BtZefraConsulta")->isHidden() &&
        ExisteCaixa(
            "select recno from farmaciapopular where maquina=" + ColocarAspas(CodigoMaquina) +
                " and empresa=" + ColocarAspas(caixa_->venda.empresa) +
                " and ((numero is null)or(numero='')) and ((status='Aberto')or(status='Pré-Autorizado')) "
                "limit 0,1",
            ConexaoCaixaRede()))
        PararBalcao(
            ", existe medicamento(s) pendente(s) de solicitação ou pré-Autorizado. Utilize apenas ENVIAR "
            "CAIXA!",
            PreviaValor[0]);
    // Returned goods are refused before the confirmation asks for any release.
    if (RecusarOrcamentoComDevolucao()) {
        botao("SigaPrevia")->setFocus();
        throw SilentAbort();
    }
    const bool previaAgora = PreviaPagamento->toPlainText().trimmed().isEmpty();
    if (previaAgora)
        SigaPreviaClick();
    PnPrevia->hide();
    SomaBalcao();
    // The layout may have changed since its plan was made (a method or an amount typed after
    // "Fazer Prévia", or the plan of a pre-sale captured back): a special method with an amount
    // asks for its release here too, unless the confirmation just run asked for it.
    GravarPagamentos();
    const QStringList formas{FormaDinheiroPrevia, PreviaForma[0]->currentText(),
                             PreviaForma[1]->currentText(), PreviaForma[2]->currentText()};
    const QList<double> valores{ValorPrevia(0), ValorPrevia(1), ValorPrevia(2), ValorPrevia(3)};
    if (!previaAgora && FormaListadaComValor(Settings().text("FormaPagamentoSenha"), formas, valores))
        LiberarFormas("Liberação de Forma de Pagamento", "liberaformapagamentoespecial",
                      "Liberado Forma de Pagamento [ " + formas.join(' ') + " ]", formas);
    OrcamentoBalcao o;
    o.numeroAtual = PnNumeroVenda->text();
    o.tipoPreco = CbTipoPreco->currentText();
    o.cliente = NomeCliente->text();
    o.vendedor = NomeVendedor->text();
    o.empresa = caixa_->venda.empresa;
    o.novoNumero = ConfigLocalAtiva("convorcsemapagar");
    o.comissaoProduto = ConfigLocalAtiva("ComissaoProduto");
    const QString numero = GerarOrcamentoBalcao(o);
    if (numero.isEmpty())
        return;
    NumeroVendaBalcao() = numero;
    if (ConfigLocalAtiva("recebevendafutura") &&
        MostrarMensagem(
            ComUsuario(" deseja realizar a antecipação de pagamento com impressão de comprovante para "
                       "entrega futura?"),
            "Responda-me", "?", {.cor = Amarelo, .tempo = 20}) == "SIM") {
        Prepagamento pp;
        pp.numero = numero;
        pp.cliente = NomeCliente->text().trimmed();
        pp.vendedor = NomeVendedor->text();
        pp.empresa = o.empresa;
        pp.numeroCaixa = Settings().text("Numerocaixa").trimmed(); // as NumCaixa shows it
        pp.devido = SomarBalcao().liquido();
        pp.avistaParaReceber = ConfigLocalAtiva("EnviarPagamentosAvista");
        pp.liberado = limiteLiberado_;
        pp.percentualLiberacao = TextoParaValor(Settings().text("PerLiberacaoLimiteCredito"));
        for (int i = 0; i < 3; ++i)
            pp.formas[i] = PreviaForma[i]->currentText();
        LancarPagamento(pp);
    }
    MostrarMensagem(ComUsuario(", Número do Orçamento = [ " + numero + " ]"), "Atenção", "ERRO");
    if (MostrarMensagem(
            ComUsuario(", deseja imprimir orçamento formato " + Settings().text("BalcaoPapel") + " ?"),
            "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
        // The quote's gross is the sum of its lines (what the counter shows), its observation the
        // payment lines laid out for it.
        if (TCaixaImpressao().NotaOrcamento(numero, o.cliente.trimmed(), o.vendedor.trimmed(),
                                            Settings().text("titulobalcao"), o.empresa,
                                            SomarBalcao().liquido(), PreviaPagamento->toPlainText()))
            MostrarMensagem(ComUsuario(", impressão concluída com sucesso !!!."), "Sucesso", "OK",
                            {.cor = Verde, .tempo = 1});
    }
    LimparDados();
}

void TCaixaBalcao::PreviaDescontoPercentualExit()
{
    const TotaisBalcao t = SomarBalcao();
    const double previaTotal = t.previa();
    const DescontoCalculado r =
        DescontoTotalPorPercentual(previaTotal, t.descontoItens, ValorEdit(PreviaDescontoPercentual),
                                   DescontoMaximoBalcao(), NomeCliente->text().trimmed());
    if (r.recusado) {
        PreviaPagamento->clear();
        PreviaDescontoPercentual->setText("0,00");
        return;
    }
    desconto_ = r.desconto;
    PreviaDescontoPercentual->setText(ValorEditTexto(r.percentual));
    PreviaDescontoReal->setText(ValorEditTexto(desconto_));
    PreviaLiquido->setText(ValorTela(r.liquido));
    GravarPagamentos();
}

void TCaixaBalcao::PreviaDescontoRealExit()
{
    const TotaisBalcao t = SomarBalcao();
    const double previaTotal = t.previa();
    const DescontoCalculado r = DescontoTotalPorValor(
        previaTotal, t.descontoItens, ValorEdit(PreviaDescontoReal), ValorEdit(PreviaDescontoPercentual),
        DescontoMaximoBalcao(), t.devolucao > 0, NomeCliente->text().trimmed());
    if (!r.mensagem.isEmpty())
        MostrarMensagem(ComUsuario(r.mensagem), "Dados Incorretos", "OK", {.cor = Vermelho});
    if (r.recusado)
        PreviaPagamento->clear();
    desconto_ = r.desconto;
    PreviaDescontoReal->setText(ValorEditTexto(desconto_));
    PreviaDescontoPercentual->setText(ValorEditTexto(r.percentual));
    PreviaLiquido->setText(ValorTela(r.liquido));
    GravarPagamentos();
}

void TCaixaBalcao::DescontoClick()
{
    if (!caixa_->BalcaoMaq.active() || caixa_->BalcaoMaq.isEmpty())
        PararBalcao(", não existem itens lançados para dar desconto !!!", DEntrada, "Operação Incorreta");
    if (PnDesconto->isVisible()) {
        PnDesconto->hide();
        SomaBalcao();
        DEntrada->setFocus();
        return;
    }
    DescontoP->setText("0");
    DescontoR->setText("0,00");
    AcrescimoP->setText("0");
    AcrescimoR->setText("0,00");
    for (QLineEdit* e : {DbAltura, DbLargura, DbEspessura, DbQtde})
        e->setText("1");
    Dataset& d = caixa_->BalcaoMaq;
    if (const QModelIndex atual = DbgVenda->currentIndex(); atual.isValid())
        d.setRecNo(atual.row() + 1);
    DbCodigo->setText(d.fieldByName("codigo").asString());
    DbProduto->setText(d.fieldByName("descricao").asString());
    DbQuantidade->setText(QString::number(d.fieldByName("qtde").asFloat(), 'g', 10).replace('.', ','));
    DbDescontoUnitario->setText(ValorEditTexto(d.fieldByName("precovenda").asFloat()));
    DbValorTotal->setText(ValorEditTexto(d.fieldByName("total").asFloat()));
    // While the item is being changed the total shows the rest of the sale.
    if (d.fieldByName("tipo").asString().trimmed() != "D")
        TotalDisplay->setText(ValorTela((Dinheiro::deDouble(SomarBalcao().liquido()) -
                                         Dinheiro::deDouble(d.fieldByName("total").asFloat()))
                                            .paraDouble()));
    PnDesconto->show();
    DescontoP->setFocus();
}

void TCaixaBalcao::AplicarDescontoItem()
{
    Dataset& d = caixa_->BalcaoMaq;
    const QModelIndex atual = DbgVenda->currentIndex();
    if (atual.isValid())
        d.setRecNo(atual.row() + 1);
    const double preco = d.fieldByName("precovenda").asFloat();
    // Where the machine sells by measure the description typed in the panel is the item's.
    const QString descricao = !DbProduto->isReadOnly() && !DbProduto->text().trimmed().isEmpty()
                                  ? DbProduto->text().trimmed()
                                  : d.fieldByName("descricao").asString();
    const ItemPorMedidas porMedidas = AplicarMedidas(descricao, preco, DbAltura->text(), DbLargura->text(),
                                                     DbEspessura->text(), DbQtde->text());
    const QString recno = d.fieldByName("recno").asString();
    if (!porMedidas.alterado && !DbQuantidade->isReadOnly() &&
        ValorEdit(DbQuantidade) != d.fieldByName("qtde").asFloat()) {
        d.edit();
        try {
            d.fieldByName("qtde").setAsString(DbQuantidade->text());
            d.post();
        } catch (...) {
            d.cancel();
            throw;
        }
    }
    const double qtde = porMedidas.alterado ? porMedidas.qtde : d.fieldByName("qtde").asFloat();
    // The item's gross to the cent, halves up (0,5 × 5,35 is 2,68).
    const double bruto = (Dinheiro::deDouble(qtde) * Dinheiro::deDouble(preco)).emCentavos().paraDouble();
    const QString codigo = d.fieldByName("codigo").asString();
    const double maximo = DescontoMaximoBalcao();
    DescontoCalculado r;
    if (ValorEdit(DescontoR) > 0)
        r = DescontoItemPorValor(qtde, preco, bruto, ValorEdit(DescontoR), maximo,
                                 NomeCliente->text().trimmed(), codigo);
    else
        r = DescontoItemPorPercentual(bruto, preco, ValorEdit(DescontoP), maximo,
                                      NomeCliente->text().trimmed(), codigo);
    if (!r.mensagem.isEmpty())
        PararBalcao(r.mensagem, DescontoP, "Dados Incorretos");
    // A surcharge typed in money is taken as it is; one in percent is on the unit price.
    const double acrescimo = ValorEdit(AcrescimoR) > 0
                                 ? Dinheiro::deDouble(ValorEdit(AcrescimoR)).emCentavos().paraDouble()
                                 : AcrescimoItem(preco, ValorEdit(AcrescimoP));
    const QString novaDescricao = porMedidas.alterado ? porMedidas.descricao : descricao;
    ExecutarCaixa("update " + TabelaItensCaixa() + " set desconto=" + ValorSql(r.percentual) +
                      ",vldesconto=" + ValorSql(r.desconto) + ",acrescimo=" +
                      ValorSql(ValorEdit(AcrescimoP)) + ",vlacrescimo=" + ValorSql(acrescimo) +
                      ",total=" + ValorSql(TotalItemBalcao(qtde, preco, r.desconto, acrescimo)) +
                      (porMedidas.alterado ? ",qtde=" + ValorSql(qtde) : QString()) + ",descricao=" +
                      ColocarAspas(novaDescricao.left(70)) + " where recno=" + ColocarAspas(recno),
                  ConexaoCaixaLocal());
    PnDesconto->hide();
    caixa_->AbrirItens(OrdemProdutosBalcao());
    AtualizarGrade();
    SomaBalcao();
    DEntrada->setFocus();
}

void TCaixaBalcao::DescontoEspecialClick()
{
    QPushButton* b = botao("DescontoEspecial");
    const bool promocao = b->text() == "&Desconto";
    AlternarPrecoPromocao(promocao, caixa_->venda.empresa);
    b->setText(promocao ? "&Acrescimo" : "&Desconto");
    caixa_->AbrirItens(OrdemProdutosBalcao());
    AtualizarGrade();
    SomaBalcao();
    // The cash amount follows the new prices; the other forms and the discount stay as laid out.
    const TotaisBalcao t = SomarBalcao();
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set PAGAMENTO1=" + ValorSql(t.liquido()) +
                      "-ifnull(DESCONTO,0)",
                  ConexaoCaixaLocal());
    PreviaValor[0]->setText(
        ValorEditTexto(ValorCaixa("select ifnull(PAGAMENTO1,0) from " + TabelaRegistroCaixa() + " limit 0,1",
                                  ConexaoCaixaLocal())
                           .toDouble()));
}

void TCaixaBalcao::CapturarBalcaoClick()
{
    if (!ExisteCaixa("select recno from transito where Origem='B' and empresa=" +
                         ColocarAspas(caixa_->venda.empresa) + " limit 0,1",
                     ConexaoCaixaRede()))
        PararBalcao(", Não existe nenhuma nota de balcão pendente para capturar !!!", DEntrada);
    caixa_->venda.cliente = NomeCliente->text().trimmed();
    const QString numero =
        TBalcaoCapturar::CapturarBalcao(*caixa_, caixa_->venda.empresa, Settings().text("Numerocaixa"), this);
    if (numero.isEmpty())
        return;
    PnNumeroVenda->setText(numero);
    PnNumeroVenda->show();
    NomeCliente->setText(" " + caixa_->venda.cliente);
    NomeVendedor->setText(" " + caixa_->venda.vendedor);
    caixa_->AbrirItens(OrdemProdutosBalcao());
    AtualizarGrade();
    SomaBalcao();
}

void TCaixaBalcao::BtCapturarOrClick()
{
    if (!ExisteOrcamentoPendente(caixa_->venda.empresa))
        PararBalcao(", não existe orçamento pendente para capturar !!!", DEntrada);
    if (!TCaixaCapturarOrcamento::CapturarOrcamento(*caixa_, caixa_->venda.empresa, this))
        return;
    PnNumeroVenda->setText(caixa_->venda.numeroCapturado);
    // The quote's price list, when the list still has it, is the sale's from here on.
    if (const int indice = CbTipoPreco->findText(caixa_->venda.tipoPrecoCapturado); indice >= 0) {
        CbTipoPreco->setCurrentIndex(indice);
        tipoPrecoAtual_ = indice;
        DefinirTipoPreco();
    }
    if (!caixa_->venda.cliente.isEmpty())
        NomeCliente->setText(" " + caixa_->venda.cliente);
    if (!caixa_->venda.vendedor.isEmpty())
        NomeVendedor->setText(" " + caixa_->venda.vendedor);
    caixa_->AbrirItens(OrdemProdutosBalcao());
    AtualizarGrade();
    SomaBalcao();
}

void TCaixaBalcao::BtCaixaTrocaClick()
{
    if (!caixa_->BalcaoMaq.active() || caixa_->BalcaoMaq.isEmpty())
        PararBalcao(", faça a saída do produto primeiro, depois lance o produto devolvido !!!", DEntrada,
                    "Operação Incorreta");
    TCxTrocarProduto::executar(NomeCliente->text().trimmed(), NomeVendedor->text().trimmed(),
                               caixa_->venda.empresa, this, caixa_->venda.tipoPreco);
    caixa_->AbrirItens(OrdemProdutosBalcao());
    AtualizarGrade();
    SomaBalcao();
}

void TCaixaBalcao::BtMovimentoClick()
{
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    ExigirNumeroCaixa();
    // The counter comes back as it was however the documents screen ends.
    struct Volta
    {
        QPointer<TCaixaBalcao> tela;
        QString sistema;
        ~Volta()
        {
            EstadoVariaveis().SistemaAtivo = sistema;
            if (!tela)
                return;
            tela->show();
            tela->raise();
            tela->activateWindow();
            tela->DEntrada->setFocus();
        }
    } volta{this, sistema};
    // A shop works its documents as the cash desk does.
    if (EstadoVariaveis().TipoNegocio == "Loja")
        EstadoVariaveis().SistemaAtivo = "Frente de Caixa";
    // A documents screen already open goes first (it may hold a document in edition), and the new
    // one comes after a pause that lets its closing settle.
    if (FecharJanelasVisiveis(QStringLiteral("TEstoqueSaida")))
        Clock::pause(2000);
    // The documents screen stands over the counter until it is closed.
    hide();
    AbrirJanela("TEstoqueSaida", "Acesso a Movimento de Estoque (documentos)");
    EsperarJanelasModais(QStringLiteral("TEstoqueSaida"));
}

void TCaixaBalcao::ImBinoculoClick()
{
    const QString codigo =
        TBuscaProduto::VerProduto(NomeCliente->text().trimmed(), caixa_->venda.empresa, this);
    if (!codigo.isEmpty())
        EntrarTexto(codigo);
}

void TCaixaBalcao::ImMicroscopioClick()
{
    if (!TemDireito("estverestoque", false)) {
        MostrarMensagem(ComUsuario(", você não tem direito a acessar o arquivo de estoque, verifique com o "
                                   "supoervisor do sistema !!!"),
                        "Alerta", "ERRO", {.cor = Vermelho});
        DEntrada->setFocus();
        return;
    }
    // The registry already open comes forward instead of a second one.
    if (!FormAbertoPorNome("EstoqueCadastro", wsNormal, true))
        AbrirJanela("TEstoqueCadastro", "Cadastro de produtos");
    DEntrada->setFocus();
}

void TCaixaBalcao::AbrirLeitor()
{
    leitor_ =
        AbrirLeitorDaMaquina([this](const QString& codigo) { EntrarTexto(codigo); }, RecusaPortaLeitorBalcao);
}

bool TCaixaBalcao::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the cash amount proposes what the other forms leave to pay.
    if (objeto == PreviaValor[0] && evento->type() == QEvent::FocusIn && PnPrevia->isVisible()) {
        const TotaisBalcao t = SomarBalcao();
        // What the other forms leave of the bill, exactly, never below zero.
        const std::array<double, 4> p{0, ValorPrevia(1), ValorPrevia(2), ValorPrevia(3)};
        PreviaValor[0]->setText(ValorEditTexto(RestoPagamento(t.bruto, desconto_, t.devolucao, p, 0)));
        GravarPagamentos();
        QTimer::singleShot(0, PreviaValor[0], [e = PreviaValor[0]] { e->selectAll(); });
    }
    if (objeto == PreviaForma[0] && evento->type() == QEvent::FocusOut && PnPrevia->isVisible())
        PreviaForma2Exit();
    // The clerk going back to the entry (a click, Tab) leaves the pre-sale and the item's panel:
    // what comes next is an item. The item's panel showed the rest of the sale; the total comes back.
    if (objeto == DEntrada && evento->type() == QEvent::FocusIn) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao == Qt::MouseFocusReason || razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason) {
            if (PnPrevia->isVisible()) {
                PnPrevia->hide();
                botao("EnviarCaixa")->setEnabled(false);
            }
            if (PnDesconto->isVisible()) {
                PnDesconto->hide();
                SomaBalcao();
            }
        }
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == QtdeDisplay) {
            LbQtdeEntradaClick();
            return true;
        }
        if (objeto == DataNow || objeto == HoraNow || objeto == ImRelogio) {
            CalendarioClick();
            return true;
        }
    }
    // Tab, in the entry or in the sale's grid, keeps the focus in the entry.
    if ((objeto == DEntrada || objeto == DbgVenda) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Tab) {
        DEntrada->setFocus();
        return true;
    }
    if (objeto == DbgVenda && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EnterGradeBalcao();
            return true;
        }
        // F2 in the grid edits its cell, where the cell takes typing; the product search is the
        // entry's F2.
        if (k->key() == Qt::Key_F2) {
            if (const QModelIndex atual = DbgVenda->currentIndex(); atual.isValid())
                DbgVenda->edit(atual);
            return true;
        }
        // A key on the price column is the price change, not a typed price.
        const QModelIndex atual = DbgVenda->currentIndex();
        if (atual.isValid() && atual.column() == 4 && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            try {
                DbgVendaDblClick();
            } catch (const SilentAbort&) {
            }
            DEntrada->setFocus();
            return true;
        }
    }
    if (objeto == DEntrada && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Ctrl does nothing in a short entry, and a line feed (Ctrl+Enter, a keyboard wedge's
        // terminator) enters nothing.
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if ((k->modifiers() == Qt::ControlModifier || k->key() == Qt::Key_Control) &&
            (enter || DEntrada->text().size() < 7))
            return true;
        if (enter) {
            EntrarTexto(DEntrada->text());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Alt+U goes to the price type; Insert does nothing in the entry.
        if (k->modifiers() == Qt::AltModifier && k->key() == Qt::Key_U) {
            CbTipoPreco->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Insert)
            return true;
        // The customer, then the salesperson, come before anything is typed: a key opens the
        // choice and is dropped.
        if (!k->text().isEmpty() &&
            (NomeCliente->text().trimmed().isEmpty() || NomeVendedor->text().trimmed().isEmpty())) {
            ClienteEVendedorDefinidos();
            return true;
        }
        if (FiltrarTeclaEntrada(DEntrada, k, false, true))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TCaixaBalcao::keyPressEvent(QKeyEvent* evento)
{
    // Insert does nothing at the counter: the quick search has its own button.
    static const std::pair<int, const char*> teclas[] = {
        {Qt::Key_F1, "BtHelp"},         {Qt::Key_F2, "BtProduto"},        {Qt::Key_F3, "BalcaoCliente"},
        {Qt::Key_F4, "BalcaoExcluir"},  {Qt::Key_F5, "BalcaoPagar"},      {Qt::Key_F6, "BalcaoCalculo"},
        {Qt::Key_F8, "BalcaoVendedor"}, {Qt::Key_F9, "BtCapturarBalcao"}, {Qt::Key_F10, "BalcaoDesconto"},
    };
    if (evento->key() == Qt::Key_Escape) {
        if (PnPrevia->isVisible())
            PreviaSaidaClick();
        else if (PnDesconto->isVisible()) {
            // The item stays as it was, and the entry takes the typing again.
            DescontoP->setText("0");
            AcrescimoP->setText("0");
            PnDesconto->hide();
            SomaBalcao();
            DEntrada->setFocus();
        } else
            close();
        return;
    }
    if (evento->key() == Qt::Key_F4 && (evento->modifiers() & Qt::AltModifier))
        return;
    for (const auto& [tecla, nome] : teclas)
        if (evento->key() == tecla) {
            if (BotaoAtivo(nome))
                botao(nome)->click();
            return;
        }
    QWidget::keyPressEvent(evento);
}

void TCaixaBalcao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The clock (the server's time, the scheduled backup) runs while the counter is in use,
    // even after a support-file installer switched it off.
    if (QvTempo)
        QvTempo->TmRelogio.start();
    // Below the sale's grid, against the screen's right edge, in the system's solid colour.
    if (balanca_) {
        const QPoint lugar =
            mapToGlobal(QPoint(width() - balanca_->PnPeso->width() - 20, DbgVenda->geometry().bottom() + 30));
        balanca_->ExibirBalanca(lugar.y(), lugar.x(), EstadoVariaveis().CorSolida, 0);
    }
}

void TCaixaBalcao::closeEvent(QCloseEvent* evento)
{
    // A pre-sale captured back into the counter goes back to the cash desks' queue, under its
    // number and with its payment layout; if it cannot, the counter stays open with its items.
    if (!fechando_ && !PnNumeroVenda->isHidden() && caixa_->BalcaoMaq.active() &&
        !caixa_->BalcaoMaq.isEmpty()) {
        if (MostrarMensagem(
                ComUsuario(
                    ", os dados serão devolvidos para a fila de Orçamento. Deseja sair deste módulo ?"),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            evento->ignore();
            return;
        }
        PreVendaBalcao p;
        LerLayoutDoRegistro(p);
        p.cliente = NomeCliente->text();
        p.vendedor = NomeVendedor->text();
        p.tipoPreco = CbTipoPreco->currentText();
        p.empresa = caixa_->venda.empresa;
        p.totalDisplay = SomarBalcao().liquido();
        p.numeroCapturado = PnNumeroVenda->text();
        caixa_->BalcaoMaq.close();
        if (EnviarPreVendaBalcao(p).numero.isEmpty()) {
            caixa_->AbrirItens(OrdemProdutosBalcao());
            AtualizarGrade();
            evento->ignore();
            return;
        }
    }
    if (!fechando_ && caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        if (MostrarMensagem(
                ComUsuario(", Foram Feitos Lançamentos porém não foi concluído a Venda. A venda só é "
                           "concluída com a efetivação do pagamento. Se você optar por sair todos os "
                           "itens desta venda serão excluídos. Deseja sair deste módulo ?"),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            evento->ignore();
            return;
        }
        try {
            ExecutarCaixa("delete from grademovimento where id_vendadet like " +
                              ColocarAspas("%" + CodigoMaquina + "%"),
                          ConexaoCaixaRede());
            caixa_->BalcaoMaq.close();
            ExecutarCaixa("delete from " + TabelaItensCaixa(), ConexaoCaixaLocal());
        } catch (const SqlError&) {
        }
    }
    // The sale's discount never outlives the counter, also when its items were deleted one by one
    // before leaving: the pre-sale row keeps the rest of its values for the next opening.
    if (!fechando_) {
        try {
            ExecutarCaixa("update " + TabelaRegistroCaixa() + " set desconto=0", ConexaoCaixaLocal());
        } catch (const SqlError&) {
        }
    }
    fechando_ = true;
    if (leitor_)
        leitor_->Fechar();
    evento->accept();
}

void TCaixaBalcao::CbTipoPrecoChange()
{
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        CbTipoPreco->setCurrentIndex(tipoPrecoAtual_);
        PararBalcao(", não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!",
                    DEntrada);
    }
    tipoPrecoAtual_ = CbTipoPreco->currentIndex();
    DefinirTipoPreco();
    DEntrada->setFocus();
}

void TCaixaBalcao::DefinirTipoPreco()
{
    // "0" is every price (the entry's own choice), "1" to "4" one price list; "-1", nothing
    // selected, leaves each product's price to be picked from its own.
    const int tipo = tipoPrecoAtual_ + (ConfigLocalAtiva("balcaoprecotodos") ? 1 : 0);
    caixa_->venda.tipoPreco = tipo == 0 ? QString() : QString::number(tipo);
}

void TCaixaBalcao::CbEmpresaBalcaoChange()
{
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        CbEmpresaBalcao->setCurrentText(caixa_->venda.empresa);
        PararBalcao(", não é possível alterar a empresa padrão com itens pendentes.", DEntrada);
    }
    EmpresaLocal = CbEmpresaBalcao->currentText();
    caixa_->venda.empresa = EmpresaLocal;
}

void TCaixaBalcao::EnterGradeBalcao()
{
    Dataset& itens = caixa_->BalcaoMaq;
    const QModelIndex atual = DbgVenda->currentIndex();
    // A row being typed is saved and summed, and stays current.
    if (itens.active() &&
        (itens.state() == Dataset::State::Edit || itens.state() == Dataset::State::Insert)) {
        const QString recno = itens.fieldByName("recno").asString();
        try {
            itens.post();
        } catch (const SilentAbort&) {
            return;
        }
        SomaBalcao();
        itens.locate({"recno"}, {recno}, true);
        DbgVenda->setCurrentIndex(modelo_->index(itens.recNo() - 1, atual.isValid() ? atual.column() : 0));
        return;
    }
    // Else the next column shown, in the order the grid shows them, and from the last one back
    // to the entry.
    if (atual.isValid()) {
        const QHeaderView* cabecalho = DbgVenda->horizontalHeader();
        for (int v = cabecalho->visualIndex(atual.column()) + 1; v < cabecalho->count(); ++v)
            if (const int c = cabecalho->logicalIndex(v); !DbgVenda->isColumnHidden(c)) {
                DbgVenda->setCurrentIndex(modelo_->index(atual.row(), c));
                return;
            }
    }
    DEntrada->setFocus();
}

void TCaixaBalcao::DbgVendaDblClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        PararBalcao(", não existe lançamento para alterar preço !!!", DEntrada, "Alerta", "ERRO");
    if (!TemDireito("BalcaoAlterarPreco", false))
        PararBalcao(", você não tem direito a alterar preço no balcão fale com seu supervisor !!!", DEntrada,
                    "Alerta", "ERRO");
    const QModelIndex atual = DbgVenda->currentIndex();
    if (atual.isValid())
        itens.setRecNo(atual.row() + 1);
    TFrmCaixaAlterarPreco dialogo(itens.fieldByName("recno").asString(), this);
    ExecModal(dialogo);
    if (dialogo.alterado) {
        caixa_->AbrirItens(OrdemProdutosBalcao());
        AtualizarGrade();
        SomaBalcao();
    }
}

void TCaixaBalcao::BtVidroClick()
{
    // The sale's customer and salesperson first, as a code typed asks for them.
    if (!ClienteEVendedorDefinidos())
        return;
    // The pieces take the sale's price type, as the products typed at the counter do; the
    // measurement sheet names the sale's customer and salesperson.
    TVidracaria::Executar(NomeVendedor->text().trimmed(), "B", {}, {}, {}, {}, caixa_->venda.tipoPreco,
                          NomeCliente->text().trimmed());
    caixa_->BalcaoMaq.refresh();
    AtualizarGrade();
    SomaBalcao();
}

void TCaixaBalcao::BtGradeClick()
{
    if (botao("BtGrade")->isHidden())
        return;
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        PararBalcao(" arquivo vazio !!!", DEntrada, "Atenção !!!", "ERRO");
    const QModelIndex atual = DbgVenda->currentIndex();
    if (atual.isValid())
        itens.setRecNo(atual.row() + 1);
    // An item's grid rows are kept under this machine's code followed by the item's number.
    const QString id = CodigoMaquina + itens.fieldByName("recno").asString();
    if (!ExisteCaixa("select id_vendadet from grademovimento where id_vendadet=" + ColocarAspas(id) +
                         " limit 0,1",
                     ConexaoCaixaRede()))
        PararBalcao(" não existe movimentação de grade relacionado a esse registro !!!", DEntrada,
                    "Atenção !!!", "ERRO");
    TGradeLancamento::AbrirCamposGrade(id, itens.fieldByName("codigo").asString(), caixa_->venda.empresa, {},
                                       itens.fieldByName("qtde").asString(), "3", "estoque", this);
    DEntrada->setFocus();
}

void TCaixaBalcao::KitClick()
{
    // The company's kit list; the kit picked goes in as its code typed, as many as asked there.
    TKitTmpForm kits(this);
    kits.MontarKit(caixa_->venda.empresa, {}, {}, {}, {});
    if (kits.ProdutoEscolhido.trimmed().isEmpty())
        return;
    // Half a kit is half a kit; only a number of kits that is none counts as one.
    const double pedidos = TextoParaValor(kits.QtdeEscolhida);
    caixa_->venda.multiplicador = pedidos > 0 ? pedidos : 1;
    QtdeDisplay->setText(QString::number(caixa_->venda.multiplicador, 'g', 10));
    EntrarTexto(kits.ProdutoEscolhido.trimmed());
}

void TCaixaBalcao::DefinirPrecoBalcao()
{
    ClienteBalcao c;
    try {
        c = LerClienteBalcao(NomeCliente->text().trimmed());
    } catch (const SqlError&) {
        return;
    }
    const int deslocamento = ConfigLocalAtiva("balcaoprecotodos") ? 1 : 0;
    if (c.preco > 0 && c.preco - deslocamento < CbTipoPreco->count()) {
        CbTipoPreco->setCurrentIndex(c.preco - deslocamento);
        CbTipoPreco->setEnabled(false);
    } else {
        CbTipoPreco->setCurrentIndex(tipoPrecoPadrao_);
        CbTipoPreco->setEnabled(!tipoPrecoFixo_);
    }
    tipoPrecoAtual_ = CbTipoPreco->currentIndex();
    DefinirTipoPreco();
    const bool mostrar = c.limite > 0 && ConfigLocalAtiva("ExibirLimite");
    PnSaldo->setVisible(mostrar);
    // The credit left less the sale so far is the credit the items then take from.
    caixa_->venda.credito = mostrar ? ValorTela(c.disponivel - SomarBalcao().liquido()) : QString();
    if (mostrar)
        PnSaldo->setText("Saldo = " + caixa_->venda.credito);
}

void TCaixaBalcao::NotaBalcao(const QString& numero)
{
    const QString papel = Settings().text("EnviarCaixaPapel");
    const QString empresa = caixa_->venda.empresa;
    const QString memo = TirarAcentos(PreviaPagamento->toPlainText());
    // The sheet notes carry the payment lines and the shop's quote observation under them.
    const QStringList memoNota = PreviaPagamento->toPlainText().split('\n') +
                                 Settings().text("ObsOrcamento").split('\n') + QStringList{QString()};
    TCaixaImpressao impressao;
    switch (EscolherLayoutNotaBalcao(papel)) {
    case LayoutNotaBalcao::Termica48:
        impressao.TermicaBobina48("balcao", CarregarDocumentoNota("transito", "ittrans", empresa, numero),
                                  "nao", memo, 0);
        break;
    case LayoutNotaBalcao::TermicaFr3:
        impressao.BalcaoFastReportImp("balcao", "transito", "ittrans", empresa, numero, "nao", memo, 1, 1);
        break;
    case LayoutNotaBalcao::A5: {
        report::Report r = RelatorioNotaA5(MontarNotaA5Balcao(
            empresa, numero, Settings().text("titulobalcao"), memoNota, QDateTime::currentDateTime()));
        ImprimirRelatorioQR(this, r, {}, {}, {}, "P");
        break;
    }
    case LayoutNotaBalcao::A4:
    case LayoutNotaBalcao::A4Peso: {
        NotaCaixaA4 n = MontarNotaA4Balcao(empresa, numero, Settings().text("titulobalcao"), memoNota,
                                           EscolherLayoutNotaBalcao(papel) == LayoutNotaBalcao::A4Peso,
                                           QDateTime::currentDateTime());
        n.QtdeItens = TotalItens->text();
        n.vendedor = NomeVendedor->text().trimmed();
        report::Report r = RelatorioCaixaSimplesA4(n);
        ImprimirRelatorioFortes(this, r, "N", "P", 1);
        break;
    }
    case LayoutNotaBalcao::ModeloFr3: {
        // The shop's template of the note, over the pre-sale just written, printed at once on the
        // printer current at start-up (a receipt may have selected another since); the returned
        // items ("R") stay out of it.
        const QString chave =
            " where Empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
        const QString cliente =
            ValorCaixa("select ifnull(cliente,'') from transito" + chave + " limit 0,1", ConexaoCaixaRede())
                .trimmed();
        PrepararFast("1");
        AbrirZq(1, "select * from transito" + chave);
        AbrirZq(2, "select * from ittrans" + chave + " and coalesce(tipo,'')<>" + ColocarAspas("R") +
                       " order by recno");
        AbrirZq(3, "select * from cliente where fantasia=" + ColocarAspas(cliente));
        AbrirZq(4, "select * from empresa where descricao=" + ColocarAspas(empresa));
        AbrirZq(5, "select * from vendedor where nome=" + ColocarAspas(NomeVendedor->text().trimmed()));
        SelecionarImpressora(NomeImpressoraInicial, -1);
        RegistrarModelosCaixa();
        ImprimirFast(ModeloNotaBalcaoEnviada, NomeEmpresaCabecalho(empresa),
                     SemControles(Settings().text("EnderecoEmpresa2")),
                     SemControles(Settings().text("EnderecoEmpresa1")), nullptr, "I");
        break;
    }
    case LayoutNotaBalcao::Nenhum:
        break;
    }
    DEntrada->setFocus();
}
