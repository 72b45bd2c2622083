#include "checkout/ui/tela_caixa.h"

#include "checkout/captura_balcao.h"
#include "checkout/consultas_caixa.h"
#include "checkout/figura_caixa.h"
#include "checkout/preco_item.h"
#include "checkout/saldo_caixa.h"
#include "checkout/serial_caixa.h"
#include "checkout/ui/captura_os_tela.h"
#include "checkout/ui/escolha_produto_entrada.h"
#include "checkout/ui/leitor_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "checkout/ui/serial_tela.h"
#include "checkout/ui/texto_linha_caixa.h"
#include "checkout/venda_caixa.h"

#include "core/business/credito_cliente.h"
#include "core/business/ganchos_negocio.h"
#include "core/business/vendedor_padrao.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/documents/customer_helpers.h"
#include "core/documents/precos_venda.h"
#include "core/documents/tributacao_item.h"
#include "core/files/ajuda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "devices/display_cliente.h"
#include "devices/ui/geral_balanca.h"
#include "fiscal/nfce/issuing/gerar_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "products/ui/grid/grade_lancamento.h"
#include "receipts/ui/caixa_impressao.h"
#include "stock/ui/kit_tela.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/module_background.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/tools/geral_teclado.h"
#include "widgets/virgula_decimal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
QPointer<TBalcao>& TelaCaixaAberta()
{
    static QPointer<TBalcao> tela;
    return tela;
}

QLabel* PainelCaixa(QWidget* pai, const QString& nome, const QString& texto, int fonte, const QString& estilo)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(fonte);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(estilo);
    return l;
}

// The windows of the subsystems the cash desk hands over to; each registers its own opener.
struct BotaoCaixaOutraArea
{
    const char* nome;
    const char* legenda;
    const char* janela;
    const char* funcao;
};
constexpr BotaoCaixaOutraArea BotoesOutrasAreas[] = {
    {"BtCxUtil", "F11 útil", "TCaixaUtil", "F11 útil (utilitários do caixa)"},
    {"BtTroca", "F6 Troca", "TCaixaTroca", "F6 Troca (troca de mercadorias do balcão)"},
    {"BtCapturarOrcamento", "F7 Capt OR", "TCaixaCapturaOrcamento",
     "F7 Capt OR (captura de orçamento do balcão)"},
    {"BtCxDesconto", "F10 Desc", "TCaixaDesconto", "F10 Desc (desconto do pagamento)"},
    {"BtBuscaRapida", "Busca rápida", "TCaixaBuscaRapida", "Busca rápida de produtos (balcão)"},
    {"BtContaCliente", "Conta cliente", "TContaCliente", "Conta do cliente (crediário)"},
    {"BtFarmaPopular", "Farmácia popular", "TFarmaciaPopular", "Programa farmácia popular (pagamento)"},
};

// Opens the window a button of another subsystem hands over to, or says it is not there.
void AbrirOutraArea(const char* nome)
{
    for (const auto& o : BotoesOutrasAreas)
        if (QString(o.nome) == nome)
            AbrirJanela(o.janela, o.funcao);
}

// The sale's rows: white bold on navy and blue in turn (the optician's and the pet shop's even
// rows in their own colours); a cancelled item red, italic and struck out, a printed-and-kept one
// ("*") italic, a service silver, a returned item lime. The number of an item sold or taken from
// another company's stock stands out on white, black, behind a mark.
class ModeloItensCaixa : public ModeloGradeEditavel
{
public:
    ModeloItensCaixa(Dataset& dados, const QString& empresaVenda, QObject* pai)
        : ModeloGradeEditavel(dados, pai), empresaVenda_(empresaVenda)
    {
        // The quantity, the price and the unit are typed in the grid, through the item rules;
        // the rest is the entry's.
        somenteLeitura = {"recno", "codigo", "descricao", "vldesconto", "vlacrescimo", "total", "empresa"};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // A point typed in a number is its decimal comma.
        const QString campo =
            index.isValid() && hasDataset()
                ? const_cast<ModeloItensCaixa*>(this)->dataset().field(fieldIndex(index.column())).name()
                : QString();
        if (campo.compare("qtde", Qt::CaseInsensitive) == 0 ||
            campo.compare("precovenda", Qt::CaseInsensitive) == 0)
            return ModeloGradeEditavel::setData(index, value.toString().replace('.', ','), role);
        return ModeloGradeEditavel::setData(index, value, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole &&
             role != Qt::DecorationRole) ||
            !index.isValid() || !hasDataset())
            return ModeloGradeEditavel::data(index, role);
        const Dataset& d = const_cast<ModeloItensCaixa*>(this)->dataset();
        auto valor = [&d, &index](const char* nome) { return TextoDaLinhaCaixa(d, index.row(), nome); };
        const bool colunaItem =
            d.field(fieldIndex(index.column())).name().compare("recno", Qt::CaseInsensitive) == 0;
        if (colunaItem) {
            const QString baixa = valor("empresabaixa").trimmed();
            const bool outraEmpresa =
                valor("empresa") != empresaVenda_ || (!baixa.isEmpty() && baixa != empresaVenda_);
            if (outraEmpresa && role == Qt::BackgroundRole)
                return QColor(Qt::white);
            if (outraEmpresa && role == Qt::ForegroundRole)
                return QColor(Qt::black);
            if (role == Qt::DecorationRole)
                return outraEmpresa
                           ? QVariant(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation))
                           : QVariant();
        }
        if (role == Qt::DecorationRole)
            return ModeloGradeEditavel::data(index, role);
        const QString imprimiu = valor("imprimiu");
        const bool par = (index.row() + 1) % 2 == 0;
        if (role == Qt::BackgroundRole) {
            if (!par)
                return QColor(0, 0, 128); // navy
            if (imprimiu == "E")
                return QColor(0, 0, 215);
            const QString modulo = EstadoVariaveis().NomeModulo;
            if (modulo == "OTICA")
                return QColor(198, 140, 255);
            if (modulo == "RARUVOZIVO" || modulo == "NIVARO AEROVO PET")
                return QColor(102, 102, 0);
            return QColor(0, 0, 255); // blue
        }
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            f.setItalic(imprimiu == "E" || imprimiu == "*");
            f.setStrikeOut(imprimiu == "E");
            return f;
        }
        if (imprimiu == "E")
            return QColor(Qt::red);
        if (valor("tipo") == "D")
            return QColor(0, 255, 0); // lime
        if (valor("tipoproduto") == "S")
            return QColor(192, 192, 192); // silver
        return QColor(Qt::white);
    }

private:
    const QString& empresaVenda_;
};
} // namespace

TBalcao::TBalcao(QWidget* parent) : QWidget(parent)
{
    setObjectName("Balcao");
    setWindowTitle("Frente de Caixa");
    setAttribute(Qt::WA_DeleteOnClose);
    // The opening reads the sale, the machine's settings and the customer's prices: the cashier
    // is told each stage until the screen is up.
    MostrarAlerta("Aguarde abertura...", 0);
    // The market module's background lies behind everything the screen lays out.
    ImFundo = new QLabel(this);
    ImFundo->setObjectName("ImFundo");
    ImFundo->setScaledContents(true);
    ImFundo->lower();
    AplicarFundoModulo(nullptr, nullptr, ImFundo, "Mercado", nullptr, nullptr);
    podeAbortarVenda_ = TemDireito("CaixaAbortarVenda", false);
    caixa_ = std::make_unique<TCaixaDb>();
    entrada_ = std::make_unique<TEntradaCaixa>(*caixa_);
    caixa_->venda.vendedor = VendedorDoUsuario();
    // The machine's default customer, when the registry has it. Without one the sale has no
    // customer, and the entry field asks for one before anything is sold: a name nobody registered
    // would be the customer of the posted sale, its receivables and its receipt.
    try {
        caixa_->venda.cliente = ClientePadraoCaixa();
    } catch (const SqlError&) {
    }
    clientePadrao_ = caixa_->venda.cliente;

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* blocoEntrada = new QGridLayout;
    blocoEntrada->addWidget(new QLabel("Código", this), 0, 0);
    blocoEntrada->addWidget(new QLabel("Qtde", this), 0, 1);
    DEntrada = new QLineEdit(this);
    DEntrada->setObjectName("DEntrada");
    QFont fe = DEntrada->font();
    fe.setPointSize(20);
    DEntrada->setFont(fe);
    DEntrada->installEventFilter(this);
    blocoEntrada->addWidget(DEntrada, 1, 0);
    QtdeDisplay = PainelCaixa(this, "QtdeDisplay", "1", 20, "background:white;");
    QtdeDisplay->installEventFilter(this);
    blocoEntrada->addWidget(QtdeDisplay, 1, 1);
    topo->addLayout(blocoEntrada, 3);
    auto* blocoTotal = new QVBoxLayout;
    TotalDisplay = PainelCaixa(this, "TotalDisplay", "0,00", 48, "background:navy;color:white;");
    TotalDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PnSaldo = PainelCaixa(this, "PnSaldo", "0,00", 12, "background:navy;color:yellow;");
    PnSaldo->hide();
    blocoTotal->addWidget(TotalDisplay);
    blocoTotal->addWidget(PnSaldo);
    topo->addLayout(blocoTotal, 2);
    raiz->addLayout(topo);
    auto* info = new QHBoxLayout;
    PnTipoPreco = PainelCaixa(this, "PnTipoPreco", {}, 10, {});
    PnNumeroVenda = PainelCaixa(this, "PnNumeroVenda", {}, 10, {});
    PnTipoPreco->hide();
    PnNumeroVenda->hide();
    info->addWidget(PnTipoPreco);
    info->addWidget(PnNumeroVenda);
    raiz->addLayout(info);
    PnProduto = PainelCaixa(this, "PnProduto", "  Caixa Livre", 16, "background:#ffffe0;");
    raiz->addWidget(PnProduto);
    PnNfcePendente = PainelCaixa(this, "PnNfcePendente", {}, 10, "color:red;");
    PnNfcePendente->hide();
    PnNfcePendente->setCursor(Qt::PointingHandCursor);
    PnNfcePendente->installEventFilter(this);
    raiz->addWidget(PnNfcePendente);
    ImFigura = new QLabel(this);
    ImFigura->setObjectName("ImFigura");
    ImFigura->setFixedHeight(160);
    ImFigura->setAlignment(Qt::AlignCenter);
    raiz->addWidget(ImFigura);
    DbgVenda = new QTableView(this);
    DbgVenda->setObjectName("DbgVenda");
    DbgVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected item stands out yellow with black text.
    QPalette coresVenda = DbgVenda->palette();
    coresVenda.setColor(QPalette::Highlight, Qt::yellow);
    coresVenda.setColor(QPalette::HighlightedText, Qt::black);
    DbgVenda->setPalette(coresVenda);
    // Typing on a cell edits it; a double click changes the price through its dialog.
    DbgVenda->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    DbgVenda->installEventFilter(this);
    DbgVenda->verticalHeader()->hide();
    // The sale's grid scrolls with its current row, never by a bar.
    DbgVenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    raiz->addWidget(DbgVenda, 1);
    PnCodigoFabrica = new QWidget(this);
    PnCodigoFabrica->setObjectName("PnCodigoFabrica");
    {
        auto* linha = new QHBoxLayout(PnCodigoFabrica);
        linha->addWidget(new QLabel("Código Fábrica", PnCodigoFabrica));
        EdCodigoFabrica = new QLineEdit(PnCodigoFabrica);
        EdCodigoFabrica->setObjectName("EdCodigoFabrica");
        connect(EdCodigoFabrica, &QLineEdit::textEdited, EdCodigoFabrica,
                [this](const QString& t) { EdCodigoFabrica->setText(t.toUpper()); });
        connect(EdCodigoFabrica, &QLineEdit::returnPressed, this, [this] { SigaCodigoFabricaClick(); });
        linha->addWidget(EdCodigoFabrica, 1);
        auto* sair = new QPushButton("Esc", PnCodigoFabrica);
        sair->setObjectName("SaidaCodigoFabrica");
        connect(sair, &QPushButton::clicked, this, [this] { SaidaCodigoFabricaClick(); });
        auto* siga = new QPushButton("Enter", PnCodigoFabrica);
        siga->setObjectName("SigaCodigoFabrica");
        connect(siga, &QPushButton::clicked, this, [this] { SigaCodigoFabricaClick(); });
        linha->addWidget(sair);
        linha->addWidget(siga);
    }
    PnCodigoFabrica->hide();
    raiz->addWidget(PnCodigoFabrica);
    EdCodigoFabrica->installEventFilter(this);
    MontarBotoes();

    TelaCaixa& t = caixa_->tela;
    t.totalDisplay = [this](const QString& texto, int fonte) {
        QFont f = TotalDisplay->font();
        f.setPointSize(fonte);
        TotalDisplay->setFont(f);
        TotalDisplay->setText(texto);
    };
    t.produto = [this](const QString& texto) {
        PnProduto->setText(texto.isEmpty() ? "  Caixa Livre" : texto);
    };
    t.saldo = [this](const QString& texto) { PnSaldo->setText(texto); };
    t.saldoVisivel = [this] { return PnSaldo->isVisible(); };
    t.excluirItemAtual = [this] { ExcluirItemAtual(); };
    t.pagarHabilitado = [this](bool ligado) {
        if (QPushButton* b = botao("BtCxPagar"))
            b->setEnabled(ligado);
    };
    t.qtdeDisplay = [this](const QString& texto) { QtdeDisplay->setText(texto); };
    t.mostrarFigura = [this] { MostraFigura(); };
    t.fundoAleatorio = [this] { FundoAleatorio(ImFigura); };
    t.focarGrade = [this] { DbgVenda->setFocus(); };
    t.pesoAceito = [this] {
        if (balanca_)
            balanca_->LembrarPesoAnterior();
    };
    t.larguraTela = QApplication::primaryScreen() ? QApplication::primaryScreen()->size().width() : 1280;

    MostrarAlerta("Aguarde um pouco...", 0);
    // The sale left by a previous opening of this machine stays: the cashier goes on with it. A
    // machine whose checkout tables cannot be read still opens the screen, and says why.
    try {
        ordemItens_ = OrdemItensDaMaquina();
        caixa_->AbrirItens(ordemItens_);
        caixa_->SomaCaixa();
        // The grid movements of a sale that is no longer there hold stock for nothing.
        if (caixa_->BalcaoMaq.isEmpty()) {
            DescartarGradeVendaInacabada(caixa_->venda.empresa);
            // The checkout record names the new sale's customer, not the one a sale left behind
            // (the pharmacy programme's request reads it from there).
            ExecutarCaixa("update " + TabelaRegistroCaixa() + " set cliente=" + ColocarAspas(clientePadrao_),
                          ConexaoCaixaLocal());
            DefinirVendedorInicial();
            CarregarFormaCliente();
        } else {
            RecuperarVendaInterrompida();
        }
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível abrir os ítens da venda: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    // A workstation that issues the NFC-e at the end of each sale says at its opening what its
    // company still lacks for it.
    if (ConfigLocalAtiva("emitirnfcefinalvenda") &&
        Settings().text("modelodocfiscalcx").toUpper() == "NFCE") {
        const QStringList falta = PendenciasNFCeVenda(caixa_->venda.empresa, {});
        if (!falta.isEmpty())
            MostrarMensagem(ComUsuario(", este caixa ainda não pode emitir a NFC-e das vendas, falta:\r\n" +
                                       falta.join("\r\n")),
                            "Atenção", "OK", {.cor = Amarelo});
    }
    MostrarAlerta("Definindo Preços ...", 3);
    AtualizarNfcePendente();
    modelo_ = new ModeloItensCaixa(caixa_->BalcaoMaq, caixa_->venda.empresa, this);
    // The company of each item only where the shop sells from several.
    QStringList colunas{"recno",      "codigo",     "descricao", "unidade",
                        "precovenda", "vldesconto", "qtde",      "total"};
    QStringList titulos{"it", "código", "descrição do ítem", "un", "R$", "dsc", "Qtde", "R$ total"};
    if (ConfigAtiva("caixavendaexibirempresa")) {
        colunas << "empresa";
        titulos << "empresa";
    }
    modelo_->setColumns(colunas, titulos);
    DbgVenda->setModel(modelo_);
    DbgVenda->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    modelo_->followSelection(DbgVenda->selectionModel());
    connect(DbgVenda, &QTableView::doubleClicked, this, [this] {
        try {
            DbgVendaDblClick();
        } catch (const SilentAbort&) {
        }
        DEntrada->setFocus();
    });
    InstalarConfirmacaoProduto(*entrada_, this);
    // The products' unit window chooses the related unit of an item while the screen is open.
    escolhaUnidadeAnterior_ = InstalarEscolhaUnidade(EscolherUnidadePelaJanela);
    entrada_->pedirCodigoFabrica = [this] {
        EdCodigoFabrica->clear();
        PnCodigoFabrica->show();
        EdCodigoFabrica->setFocus();
    };
    // The price follows the payment form: the product search on the product, whose choice is
    // entered once it carries a payment form.
    InstalarBuscaPrecoPorForma(*entrada_, this,
                               [this](const QString& codigo) { return EntrarTexto(codigo); });
    AbrirLeitor();
    EscreverDisplay("  Caixa Livre");
    // A company table with a problem is told at the start (the check names it); the cash desk
    // then takes no company until it is solved.
    if (VerificarEmpresas()) {
        caixa_->venda.empresa.clear();
        MostrarMensagem(ComUsuario(", resolva esse problema, enquanto isso não será assumido nome da Empresa "
                                   "Padrão definida na configuração !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
    }
    // The opening balance is asked once the screen is up (Abrir).
    MostrarAlerta("Quase Lá...", 0);
    MostrarAlerta({}, 0);
    // A shop that keeps no pictures gets one of the program's backgrounds beside the sale.
    if (caixa_->ExistemFiguras)
        MostraFigura();
    else
        FundoAleatorio(ImFigura);
    // A machine with a scale weighs in the window beside the sale.
    balanca_ = BalancaDaMaquina(this);
    if (balanca_) {
        raiz->insertWidget(raiz->count() - 2, balanca_);
        leituraAnterior_ = InstalarLeituraBalanca([this](const QString& descricao) {
            const QString peso = balanca_ ? balanca_->CapturaPeso(descricao, 1000) : QStringLiteral("0");
            return peso == "-1" ? QStringLiteral("0") : peso;
        });
        leituraInstalada_ = true;
    }
    DEntrada->setFocus();
}

TBalcao::~TBalcao()
{
    InstalarEscolhaUnidade(std::move(escolhaUnidadeAnterior_));
    if (leituraInstalada_)
        InstalarLeituraBalanca(std::move(leituraAnterior_));
    if (leitor_)
        leitor_->Fechar();
    if (TelaCaixaAberta() == this)
        TelaCaixaAberta() = nullptr;
}

void TBalcao::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ImFundo->setGeometry(-5, -5, width() + 5, height() + 10);
}

void TBalcao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The clock (the server's time, the scheduled backup) runs while the cash desk is in use,
    // even after a support-file installer switched it off.
    if (QvTempo)
        QvTempo->TmRelogio.start();
}

TBalcao* TBalcao::Abrir()
{
    if (TBalcao* aberta = TelaCaixaAberta()) {
        aberta->showMaximized();
        aberta->raise();
        aberta->activateWindow();
        return aberta;
    }
    auto* tela = new TBalcao;
    TelaCaixaAberta() = tela;
    tela->showMaximized();
    // Each start of the checkout asks for the opening balance where the cash administration runs.
    if (JanelaRegistrada("TCaixaGeralEntradaDinheiro.SaldoInicial"))
        AbrirJanela("TCaixaGeralEntradaDinheiro.SaldoInicial", {});
    return tela;
}

QPushButton* TBalcao::botao(const QString& nome) const
{
    for (QPushButton* b : botoes_)
        if (b->objectName() == nome)
            return b;
    return nullptr;
}

void TBalcao::MontarBotoes()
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
            DEntrada->setFocus();
        });
        botoes_ << b;
        return b;
    };
    auto outraArea = [&](const char* nome, std::function<void()> acao = {}) {
        for (const auto& o : BotoesOutrasAreas)
            if (QString(o.nome) == nome)
                return novo(
                    o.nome, o.legenda, acao ? acao : [nome] { AbrirOutraArea(nome); });
        return static_cast<QPushButton*>(nullptr);
    };
    const QList<QPushButton*> primeira = {
        novo("BtNumeroSerie", "Serial", [this] { BtSerieClick(); }),
        novo("BtCapturarBalcao", "Capt Balcão", [this] { CapturarBalcaoClick(); }),
        outraArea("BtCxUtil", [this] { BtCxUtilClick(); }),
        novo("BtKit", "Kit", [this] { KitClick(); }),
        novo("BtGrade", "Grade", [this] { BtGradeClick(); }),
        novo("BtInfo", "Info", [this] { BtInfoClick(); }),
        novo("BtNfce", "Nfce", [this] { BtNfceClick(); }),
        novo("BtCalculadora", "Calculadora", [] { AbrirCalculadora("M"); }),
        novo("BtCaixaSaida", "(Esc)", [this] { close(); }),
    };
    const QList<QPushButton*> segunda = {
        novo("BtCxHelp", "F1 Help", [] { AbrirAjuda({}, {}); }),
        novo("BtCxProduto", "F2 Produtos", [this] { EstokClick(); }),
        novo("BtCliente", "F3 Cliente", [this] { VerClienteClick(); }),
        novo("BtCxExcluir", "F4 Excluir", [this] { BtCxExcluirClick(); }),
        novo("BtCxPagar", "F5 Pagar", [this] { ComoPagarClick(); }),
        outraArea("BtTroca"),
        outraArea("BtCapturarOrcamento", [this] { BtCapturarOrcamentoClick(); }),
        novo("BtVendedor", "F8 Vendedor", [this] { VendedorClick(); }),
        outraArea("BtCxDesconto", [this] { DescontoClick(); }),
    };
    for (int i = 0; i < primeira.size(); ++i)
        grade->addWidget(primeira.at(i), 0, i);
    for (int i = 0; i < segunda.size(); ++i)
        grade->addWidget(segunda.at(i), 1, i);
    auto* apoio = new QHBoxLayout;
    for (const char* nome : {"BtBuscaRapida", "BtContaCliente", "BtFarmaPopular"})
        apoio->addWidget(outraArea(nome));
    apoio->addWidget(novo("BtCapturarOrdemServico", "Capturar OS", [this] { CapturarOrdemServicoClick(); }));
    apoio->addWidget(novo("BtImportarPreco", "Atualizar preço de medicamentos",
                          [] { AbrirJanela("TRelImportFarmacia", "Atualizar Preço"); }));
    apoio->addWidget(novo("ImMicroscopio", "Pesquisa detalhada ( + )", [this] { ImMicroscopioClick(); }));
    // The optics measurements belong to the optics module; production orders to the plain cash
    // desk of a shop that has them.
    QPushButton* medicao =
        novo("BtMedicao", "Medições de óculos", [] { AbrirJanela("TCadOtica", "Medições"); });
    medicao->setVisible(EstadoVariaveis().NomeModulo == "OTICA");
    apoio->addWidget(medicao);
    QPushButton* producao = novo("BtCapturarOp", "Capturar OP", [this] { BtCapturarOpClick(); });
    producao->setVisible(EstadoVariaveis().SistemaAtivo == "Frente de Caixa" && !TabelaVazia("producao"));
    apoio->addWidget(producao);
    apoio->addStretch();
    // The buttons' hints, as the cash desk has always shown them.
    static const std::pair<const char*, const char*> dicas[] = {
        {"BtNumeroSerie", "Número de série"},
        {"BtCapturarBalcao", "Capturar pré pedido do balcão"},
        {"BtCxUtil", "Utilitários"},
        {"BtKit", "Kit de Produtos"},
        {"BtGrade", "Tamanhos diferentes para o mesmo produto"},
        {"BtInfo", "Informações"},
        {"BtNfce", "Geração de Nota fiscal consumidor eletrônica"},
        {"BtCalculadora", "Calculadora"},
        {"BtCaixaSaida", "Saída"},
        {"BtCxProduto", "Tabela de produtos e serviços"},
        {"BtCliente", "Arquivo de clientes"},
        {"BtCxExcluir", "Excluir ítem"},
        {"BtCxPagar", "Efetivar pagamento"},
        {"BtTroca", "Troca de Produto"},
        {"BtCapturarOrcamento", "Capturar orçamento"},
        {"BtVendedor", "Tabela de vendedor"},
        {"BtCxDesconto", "Desconto no ítem"},
        {"BtBuscaRapida", "Busca rápida de Produtos ( ins )"},
        {"BtCapturarOp", "Capturar Ordem de produção"},
        {"BtMedicao", "Medições de óculos"},
        {"BtImportarPreco", "Atualizar preço de medicamentos"},
        {"BtFarmaPopular", "Famacia popular"},
        {"BtCapturarOrdemServico", "Capturar Ordem de Serviço"},
    };
    for (const auto& [nome, dica] : dicas)
        if (QPushButton* b = botao(nome))
            b->setToolTip(QString::fromUtf8(dica));
    if (QPushButton* calculadora = botao("BtCalculadora"))
        calculadora->setVisible(ConfigLocalAtiva("CalculadoraVisivel"));
    // A cash desk worked from the keyboard and the reader alone hides the mouse pointer.
    if (ConfigLocalAtiva("MouseVisivel"))
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
    // A machine that captures no quotes; the NFC-e button only where the receipt is issued by
    // hand; serials and grids off in the editions that sell neither here.
    if (QPushButton* orcamento = botao("BtCapturarOrcamento"))
        orcamento->setEnabled(!ConfigLocalAtiva("capturarorcamento"));
    if (QPushButton* nfce = botao("BtNfce"))
        nfce->setEnabled(Settings().text("modelodocfiscalcx").toUpper() == "NFCE" &&
                         !ConfigLocalAtiva("emitirnfcefinalvenda"));
    const QString modulo = EstadoVariaveis().NomeModulo;
    // The pharmacy edition captures no quotes at the desk (F7 still does while the button is on)
    // and has the pharmacy programme and the price list of medicines, which no other edition has;
    // the service orders are captured by the pet shop and the optician.
    const bool farmacia = EstadoVariaveis().SistemaAtivo == "Zefra";
    if (QPushButton* orcamento = botao("BtCapturarOrcamento"))
        orcamento->setVisible(!farmacia);
    for (const char* nome : {"BtFarmaPopular", "BtImportarPreco"})
        if (QPushButton* b = botao(nome))
            b->setVisible(farmacia);
    if (QPushButton* os = botao("BtCapturarOrdemServico"))
        os->setVisible(modulo.contains("Pet") || modulo.contains("Ótica"));
    for (const char* nome : {"BtNumeroSerie", "BtGrade"})
        if (QPushButton* b = botao(nome))
            b->setEnabled(modulo.isEmpty() || !QStringLiteral("Pet,OTICA,ZEFRA").contains(modulo));
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->addLayout(grade);
    raiz->addLayout(apoio);
}

bool TBalcao::EntrarTexto(const QString& texto)
{
    const bool lancou = entrada_->Entrar(texto);
    DEntrada->clear();
    QtdeDisplay->setText(QString::number(caixa_->venda.multiplicador, 'g', 10));
    AtualizarGrade();
    return lancou;
}

void TBalcao::RecarregarItens()
{
    caixa_->AbrirItens(ordemItens_);
    caixa_->SomaCaixa();
    AtualizarGrade();
}

// The quantity typed on the on-screen keyboard becomes the multiplier of the next item; 0 is 1.
void TBalcao::QtdeDisplayClick()
{
    if (!AbrirTeclado(QtdeDisplay, QtdeDisplay->y() + 45, QtdeDisplay->x() - 50, "N", "S", {}))
        return;
    double q = TextoParaValor(QtdeDisplay->text());
    if (q == 0)
        q = 1;
    // A negative multiplier would sell the next item in minus: refused as the "*" command refuses
    // it, the multiplier as it was.
    if (q < 0) {
        QtdeDisplay->setText(QString::number(caixa_->venda.multiplicador, 'g', 10));
        MostrarMensagem(ComUsuario(", a quantidade a multiplicar não pode ser negativa !!!"), "Atenção", "OK",
                        {.cor = Vermelho});
        DEntrada->setFocus();
        return;
    }
    caixa_->venda.multiplicador = q;
    QtdeDisplay->setText(QString::number(q, 'g', 10));
    DEntrada->setFocus();
}

void TBalcao::AtualizarGrade()
{
    if (modelo_)
        modelo_->reload();
}

// The sale's customer's usual payment form, which the payment opens with, and price list.
void TBalcao::CarregarFormaCliente()
{
    try {
        FormaPagamentoCliente(caixa_->venda.cliente);
    } catch (const SqlError&) {
        FormaPagamentoAtual.clear();
    }
    caixa_->venda.formaUsualCliente = FormaPagamentoAtual.trimmed();
}

// The pending NFC-e panel, on a machine that issues NFC-e: shown only while some are pending.
void TBalcao::AtualizarNfcePendente()
{
    if (Settings().text("modelodocfiscalcx").toUpper() != "NFCE")
        return;
    try {
        const QString pendentes = ContarNfcePendente(caixa_->venda.empresa);
        PnNfcePendente->setText(pendentes);
        PnNfcePendente->setVisible(!pendentes.isEmpty());
    } catch (const SqlError&) {
    }
}

bool TBalcao::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on the pending notes opens the NFC-e menu on its resend.
    if (objeto == PnNfcePendente && evento->type() == QEvent::MouseButtonRelease) {
        AbrirJanela(QStringLiteral("TNFCeMenuFuncoes.btnConsultarGerarClick"),
                    QStringLiteral("Menu NFC-e (envio de contingência)"));
        // What the resend left pending.
        AtualizarNfcePendente();
        return true;
    }
    // Tab never leaves the entry field; a key held with Ctrl alone does nothing.
    if ((objeto == DEntrada || objeto == DbgVenda) && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Tab) {
            DEntrada->setFocus();
            return true;
        }
        if (k->modifiers() == Qt::ControlModifier && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return true;
    }
    // Enter in the sale's grid moves to the next column, and from the last one back to the entry.
    if (objeto == DbgVenda && evento->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return ||
         static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Enter)) {
        const QModelIndex atual = DbgVenda->currentIndex();
        if (!atual.isValid() || atual.column() + 1 >= DbgVenda->model()->columnCount())
            DEntrada->setFocus();
        else
            DbgVenda->setCurrentIndex(atual.sibling(atual.row(), atual.column() + 1));
        caixa_->SomaCaixa();
        return true;
    }
    // Entering the sale's grid puts the cursor on the price of its row, the cell usually changed.
    if (objeto == DbgVenda && evento->type() == QEvent::FocusIn && modelo_ && modelo_->rowCount() > 0) {
        const int coluna = modelo_->columnOfField(QStringLiteral("precovenda"));
        if (coluna >= 0)
            DbgVenda->setCurrentIndex(modelo_->index(std::max(0, modelo_->currentRow()), coluna));
    }
    if (objeto == QtdeDisplay && evento->type() == QEvent::MouseButtonPress) {
        QtdeDisplayClick();
        return true;
    }
    if (objeto == EdCodigoFabrica && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        SaidaCodigoFabricaClick();
        return true;
    }
    if (objeto == DEntrada && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Esc leaves the screen from the entry field too, through the closing question.
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Nothing is typed for a sale without its customer or salesperson: the key chooses them.
        if ((enter || !k->text().isEmpty()) && EscolherClienteOuVendedorFaltante())
            return true;
        if (enter) {
            if (k->modifiers() & Qt::ControlModifier)
                return true; // a line feed of a keyboard wedge does nothing
            EntrarTexto(DEntrada->text());
            return true;
        }
        if (k->text() == "+" && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            ImMicroscopioClick();
            return true;
        }
        if (FiltrarTeclaEntrada(DEntrada, k, false, false))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TBalcao::keyPressEvent(QKeyEvent* evento)
{
    // The keys of the buttons; a key does nothing while its button is off, and the removal and
    // the exchange nothing while theirs is hidden either (the quote capture's key works with its
    // button hidden). Alt+F4 is left to the close event, which keeps a sale in progress.
    struct TeclaBotao
    {
        int tecla;
        const char* botao;
        bool soVisivel;
    };
    static const TeclaBotao teclas[] = {
        {Qt::Key_F1, "BtCxHelp", false},
        {Qt::Key_F2, "BtCxProduto", false},
        {Qt::Key_F3, "BtCliente", false},
        {Qt::Key_F4, "BtCxExcluir", true},
        {Qt::Key_F5, "BtCxPagar", false},
        {Qt::Key_F6, "BtTroca", true},
        {Qt::Key_F7, "BtCapturarOrcamento", false},
        {Qt::Key_F8, "BtVendedor", false},
        {Qt::Key_F9, "BtCapturarBalcao", false},
        {Qt::Key_F10, "BtCxDesconto", false},
        {Qt::Key_F11, "BtCxUtil", false},
        {Qt::Key_Insert, "BtBuscaRapida", false},
    };
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_F4 && (evento->modifiers() & Qt::AltModifier))
        return;
    if (evento->key() == Qt::Key_Plus) {
        ImMicroscopioClick();
        return;
    }
    if (evento->key() == Qt::Key_G && (evento->modifiers() & Qt::AltModifier)) {
        AbrirGavetaCaixa();
        return;
    }
    if (evento->key() == Qt::Key_E && evento->modifiers() == Qt::AltModifier) {
        TrocarEmpresa();
        return;
    }
    for (const TeclaBotao& t : teclas)
        if (evento->key() == t.tecla) {
            if (QPushButton* b = botao(t.botao); b && b->isEnabled() && (!t.soVisivel || b->isVisible()))
                b->click();
            return;
        }
    QWidget::keyPressEvent(evento);
}

void TBalcao::closeEvent(QCloseEvent* evento)
{
    // Alt+F4 and the window's close box come here too: a sale in progress is only left when the
    // cashier says so, and then it is abandoned (its captured pre-sale freed for other desks).
    if (!fechando_ && caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        // Only who may abort a sale leaves one behind.
        if (!podeAbortarVenda_) {
            MostrarMensagem(
                ComUsuario(", você não tem Direito a Sair do Caixa com Vendas Pendentes, Exclua os Itens "
                           "individualmente ou Conclua a Venda."),
                "Atenção", "OK", {.cor = Vermelho});
            DEntrada->setFocus();
            evento->ignore();
            return;
        }
        if (MostrarMensagem(
                ComUsuario(
                    ", Foram feitos lançamentos porém não foi concluído a venda. A venda só é concluída com "
                    "a efetivação do pagamento e em seguida o Sistema gera e emite a nota de venda ou NFCe "
                    "(Configuravel). Se você optar por sair todos os itens desta venda serão excluídos. "
                    "Deseja sair deste módulo ?"),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            evento->ignore();
            return;
        }
        DevolverSeriaisVendaAbandonada();
        LimparDados();
    } else if (!fechando_) {
        // An empty sale holds nothing: a capture whose items were all refused (or removed) frees
        // its document, and a service order gets back the receivables the sale took over.
        DevolverRecebimentosAssumidos();
        try {
            LiberarPreVendas();
        } catch (const SqlError&) {
        }
    }
    fechando_ = true;
    if (leitor_)
        leitor_->Fechar();
    evento->accept();
}

// The serials of a sale left behind: each item's serial goes back to the stock of serials from its
// purchase; the serial of an item taken back in an exchange was put into that stock by the exchange
// and leaves it with the sale.
void TBalcao::DevolverSeriaisVendaAbandonada()
{
    try {
        Connection* rede = ConexaoCaixaRede();
        if (!ExisteCaixa("select recno from serie limit 0,1", rede))
            return;
        for (const auto& linha : ConexaoCaixaLocal()
                                     ->query("select codigo,codigofornecedor,ifnull(tipo,'') from " +
                                             TabelaItensCaixa() + " where ifnull(codigofornecedor,'')<>''")
                                     .rows) {
            const QString codigo = linha.at(0).value_or(QString());
            const QString serial = linha.at(1).value_or(QString());
            if (linha.at(2).value_or(QString()) == "D")
                ExecutarCaixa("delete from serie where CodigoBarra=" + ColocarAspas(serial), rede);
            else
                DevolverSerialAoEstoque(caixa_->venda.empresa, codigo, serial);
        }
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível devolver os seriais da venda: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
}

// Alt+E: the sale's company, chosen before the first item.
void TBalcao::TrocarEmpresa()
{
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        MostrarMensagem(ComUsuario(", não é possível alterar a empresa após iniciada a venda !!!"), "Alerta",
                        "ERRO", {.cor = Vermelho});
        return;
    }
    QString escolhida;
    EscolherEmpresa({}, caixa_->venda.empresa, {}, {}, {}, escolhida);
    if (!escolhida.trimmed().isEmpty())
        caixa_->venda.empresa = escolhida.trimmed();
    DEntrada->setFocus();
}

// The items of a sale that the machine's last opening did not finish: the sale goes on with its
// salesperson and customer as they were stored, and the cashier is told why.
void TBalcao::RecuperarVendaInterrompida()
{
    DefinirVendedorPadrao("Caixa", "Desligado", {});
    if (!VendedorAtual.trimmed().isEmpty())
        caixa_->venda.vendedor = VendedorAtual;
    if (!ClienteAtual.trimmed().isEmpty())
        caixa_->venda.cliente = ClienteAtual;
    // The payment form stored with the interrupted sale.
    caixa_->venda.formaUsualCliente = FormaPagamentoAtual.trimmed();
    // A captured counter pre-sale goes on as that capture, under the pre-sale's own number.
    if (RetomarPreVendaCapturada(*caixa_)) {
        PnNumeroVenda->setText("Balcão " + caixa_->venda.numeroCapturado);
        PnNumeroVenda->show();
        if (!caixa_->venda.tipoPrecoCapturado.isEmpty()) {
            PnTipoPreco->setText(caixa_->venda.tipoPrecoCapturado);
            PnTipoPreco->show();
        }
    }
    MostrarMensagem(
        ComUsuario(", o sistema se recuperou de um desligamento anormal instale um no-breack para "
                   "evitar perda de dados !!!"),
        "Atenção", "ERRO", {.cor = Vermelho, .tempo = 5});
}

QString TBalcao::VendedorPadraoMaquina()
{
    ClienteAtual = caixa_->venda.cliente;
    try {
        DefinirVendedorPadrao("Caixa", "Start", {});
    } catch (const SqlError&) {
        // No machine settings to read: none is fixed.
        return {};
    }
    return VendedorAtual.trimmed();
}

void TBalcao::DefinirVendedorInicial()
{
    const QString vendedor = VendedorPadraoMaquina();
    caixa_->venda.vendedor = vendedor.isEmpty() ? VendedorDoUsuario() : vendedor;
}

// A sale left unpaid gives a captured service order its receivables back, all or none.
void TBalcao::DevolverRecebimentosAssumidos()
{
    if (caixa_->venda.recebimentosAssumidos.isEmpty())
        return;
    try {
        Connection* rede = ConexaoCaixaRede();
        Transaction unidade(*rede);
        for (const QString& sql : std::as_const(caixa_->venda.recebimentosAssumidos))
            ExecutarCaixa(sql, rede);
        unidade.commit();
        caixa_->venda.recebimentosAssumidos.clear();
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível devolver as parcelas da ordem de serviço: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
}

void TBalcao::LimparDados()
{
    if (QvTempo)
        QvTempo->TmRelogio.start();
    DevolverRecebimentosAssumidos();
    // A machine that had no default customer may have been given one since.
    if (clientePadrao_.isEmpty()) {
        try {
            clientePadrao_ = ClientePadraoCaixa();
        } catch (const SqlError&) {
        }
    }
    MostrarAlerta("Liberando caixa para nova operação", 0);
    try {
        caixa_->BalcaoMaq.close();
        // The serials of the abandoned items go back to the stock of serials; the work table empties.
        for (const auto& linha : ConexaoCaixaTmp()
                                     ->query("select codigo,codigofornecedor from " + TabelaSerialCaixa() +
                                             " where lancado in ('S','T')")
                                     .rows)
            DevolverSerialAoEstoque(caixa_->venda.empresa, linha.at(0).value_or(QString()),
                                    linha.at(1).value_or(QString()));
        ExecutarCaixa("delete from " + TabelaSerialCaixa(), ConexaoCaixaTmp());
        ExecutarCaixa("delete from " + TabelaItensCaixa(), ConexaoCaixaLocal());
        DescartarGradeVendaInacabada(caixa_->venda.empresa);
        LiberarPreVendas();
        // The checkout record starts over with the default customer and no payment.
        ExecutarCaixa(
            "update " + TabelaRegistroCaixa() +
                " set cpf='',endereco='',desconto=0,cliente=" + ColocarAspas(clientePadrao_) +
                ",pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,forma1='',forma2='',forma3='',"
                "forma4=''",
            ConexaoCaixaLocal());
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível limpar a venda: ") + QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    const QString empresa = caixa_->venda.empresa;
    caixa_->venda = ContextoVenda{};
    caixa_->venda.empresa = empresa;
    caixa_->venda.cliente = clientePadrao_;
    // A salesperson chosen for one sale does not carry over to the next.
    DefinirVendedorPadrao("Caixa", "Limpar", {});
    DefinirVendedorInicial();
    CarregarFormaCliente();
    caixa_->AbrirItens(ordemItens_);
    caixa_->SomaCaixa();
    PnProduto->setText("  Caixa Livre");
    EscreverDisplay("  Caixa Livre");
    PnSaldo->setText("Saldo = 0,00");
    PnSaldo->hide();
    PnNumeroVenda->clear();
    PnNumeroVenda->hide();
    PnTipoPreco->clear();
    PnTipoPreco->hide();
    if (QPushButton* b = botao("BtCapturarOrdemServico"))
        b->setToolTip("Capturar Ordem de Serviço");
    MostrarAlerta({}, 0);
    AtualizarGrade();
}

void TBalcao::EscreverDisplay(const QString& texto)
{
    if (!ConfigLocalAtiva("displaytorregertec"))
        return;
    // The display only shows the sale to the customer: a port that fails must not stop the sale.
    EscreverDisplayCliente(Settings().text("DisplayPorta"), 1, 1, texto);
}

void TBalcao::ComoPagarClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (itens.active() && (itens.state() == Dataset::State::Edit || itens.state() == Dataset::State::Insert))
        itens.post();
    EscreverDisplay(" Total = " + TotalDisplay->text());
    caixa_->SomaCaixa();
    const ControlRef foco{DEntrada};
    if (caixa_->venda.cliente.trimmed().isEmpty())
        MostrarMensagem(ComUsuario(", nome do cliente não pode ficar em Branco !!!  Verifique Por Favor."),
                        "Atenção", "OK", {.cor = Vermelho, .foco = foco});
    if (caixa_->venda.vendedor.trimmed().isEmpty())
        MostrarMensagem(ComUsuario(", nome do vendedor não pode ficar em Branco !!!  Verifique Por Favor."),
                        "Atenção", "OK", {.cor = Vermelho, .foco = foco});
    if (!itens.active() || itens.isEmpty())
        MostrarMensagem(ComUsuario(", O Total a pagar está Zerado!!!  Verifique Por Favor."), "Atenção", "OK",
                        {.cor = Vermelho, .foco = foco});
    if (caixa_->PedirSenhaLucroAbaixo)
        LiberarVendaLucroBaixo(caixa_->venda.cliente, TabelaItensCaixa(), caixa_->venda.empresa);
    const bool nfce = ConfigLocalAtiva("emitirnfcefinalvenda");
    const bool sat = ConfigLocalAtiva("emitircfesatfinalvenda");
    if (ConfigAtiva("notafiscalpaulista") && (nfce || sat) &&
        MostrarMensagem(ComUsuario(", deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?"),
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
        // The prompt opens with the sale's customer, handed over as the cash desk's current one.
        ClienteAtual = caixa_->venda.cliente;
        AbrirJanela("TCaixaGeralNotaPaulista.ClienteAtual",
                    "CPF / CNPJ do consumidor (administração do caixa)");
        // The name confirmed there is the sale's customer from here on: the payment posts the
        // sale under it, so the receipt and the NFC-e name the consumer who gave the CPF. Left
        // with Esc, the current customer is still the sale's own.
        if (!ClienteAtual.trimmed().isEmpty())
            caixa_->venda.cliente = ClienteAtual.trimmed();
    }
    caixa_->SomaCaixa();
    // The payment's reset clears the checkout record's CPF before the fiscal receipt is issued:
    // the number typed at the prompt is carried to the receipt from here.
    const QString cpfConsumidor = SomenteNumeros(
        ValorCaixa("select cpf from " + TabelaRegistroCaixa() + " limit 0,1", ConexaoCaixaLocal()));
    // Everything the sale's NFC-e still lacks is named before the payment, all at once: a sale
    // paid without it would stay without its note, one blocker told after another.
    bool semNfce = false;
    if (nfce && !caixa_->venda.numeroVenda.contains("OR-")) {
        QStringList codigos;
        for (itens.first(); !itens.eof(); itens.next())
            codigos << itens.fieldByName("codigo").asString().trimmed();
        const QStringList falta = PendenciasNFCeVenda(caixa_->venda.empresa, codigos);
        if (!falta.isEmpty()) {
            if (MostrarMensagem(ComUsuario(", a NFC-e desta venda não poderá ser emitida, falta:\r\n" +
                                           falta.join("\r\n") +
                                           "\r\nDeseja finalizar a venda assim mesmo? Ela ficará pendente da "
                                           "sua NFC-e, que poderá ser emitida no movimento."),
                                "Responda-me", "?", {.cor = Vermelho}) != "SIM") {
                DEntrada->setFocus();
                return;
            }
            semNfce = true;
        }
    }
    EstadoVariaveis().ResultadoPagamento = "0";
    EstadoVariaveis().TrocoPagamento = 0;
    EstadoVariaveis().AutorizacoesCartaoPagamento.clear();
    AbrirJanela("TCaixaPagamento", "F5 Pagar (pagamento e recibos do caixa)");
    if (EstadoVariaveis().ResultadoPagamento != "1") {
        caixa_->AbrirItens(ordemItens_);
        caixa_->SomaCaixa();
        AtualizarGrade();
        return;
    }
    const QString numero = caixa_->venda.numeroVenda;
    ultimaVendaPaga_ = numero;
    // The paid sale keeps the service order's receivables it took over.
    caixa_->venda.recebimentosAssumidos.clear();
    // The consumer's tax number goes with the posted sale, for a note issued later (a Bahia sale
    // with services, one finished without what its note lacked, a send that failed); the note
    // issued now stores it as well.
    if (!numero.contains("OR-"))
        GravarDestinatarioVenda(caixa_->venda.empresa, numero, cpfConsumidor);
    if ((nfce || sat) && !numero.contains("OR-")) {
        RatearDesconto(caixa_->venda.empresa, numero);
        // The sale's NFC-e is issued at once, without a screen; the CF-e through the SAT form.
        PedidoDocumento cfeSat;
        cfeSat.registro = numero;
        cfeSat.empresa = caixa_->venda.empresa;
        cfeSat.cpf = cpfConsumidor;
        if (nfce) {
            // A Bahia company's sale holding a service gets no NFC-e: its note is issued from the
            // movement, the products apart from the services.
            if (VerificarItensPorEstado(caixa_->venda.empresa, numero))
                MostrarMensagem(ComUsuario(", existe serviço entre os itens desta venda [" + numero +
                                           "], não será possivel gerar a NFCe! Vá no movimento e gera sua "
                                           "nota, separando o produto do serviço! "),
                                "Atenção", "ERRO", {.cor = Vermelho});
            // A sale finished without what its note lacks waits for it; it never goes to the SAT.
            else if (!semNfce)
                EmitirNFCeVenda(caixa_->venda.empresa, numero, cpfConsumidor,
                                EstadoVariaveis().TrocoPagamento,
                                EstadoVariaveis().AutorizacoesCartaoPagamento);
        } else if (!AbrirDocumentoRegistrado(QStringLiteral("TFormSatCFe.EnviarVendaSat"), cfeSat)) {
            FuncaoIndisponivel(QStringLiteral("CF-e SAT da venda (SAT CF-e)"));
        }
    }
    LimparDados();
    raise();
    DEntrada->setFocus();
}

void TBalcao::BtNfceClick()
{
    if (Settings().text("modelodocfiscalcx").toUpper() != "NFCE")
        return;
    PedidoDocumento pedido;
    pedido.registro =
        caixa_->venda.numeroVenda.trimmed().isEmpty() ? ultimaVendaPaga_ : caixa_->venda.numeroVenda;
    pedido.formulario = this;
    pedido.empresa = caixa_->venda.empresa;
    if (!AbrirDocumentoRegistrado(QStringLiteral("TCaixaNfce"), pedido))
        FuncaoIndisponivel(QStringLiteral("Nfce (emissão de NFC-e do caixa)"));
}

// F10: the discount or surcharge on the sale's items, for the sale's customer and salesperson; the
// total follows what the dialog changed.
void TBalcao::DescontoClick()
{
    if (caixa_->venda.cliente.trimmed().isEmpty()) {
        VerClienteClick();
        return;
    }
    if (caixa_->venda.vendedor.trimmed().isEmpty())
        VendedorClick();
    Dataset& itens = caixa_->BalcaoMaq;
    if (itens.active() && itens.state() != Dataset::State::Browse)
        itens.cancel();
    AbrirOutraArea("BtCxDesconto");
    RecarregarItens();
}

// F7: the quote capture of the counter; the quote taken shows its number and price list, as a
// captured pre-sale does, until the sale is cleared.
void TBalcao::BtCapturarOrcamentoClick()
{
    const QString clienteAntes = caixa_->venda.cliente;
    const QString capturadoAntes = caixa_->venda.numeroCapturado;
    AbrirOutraArea("BtCapturarOrcamento");
    if (caixa_->venda.origemCapturada != "orcamento" || caixa_->venda.numeroCapturado.trimmed().isEmpty())
        return;
    PnNumeroVenda->setText(caixa_->venda.numeroCapturado);
    PnNumeroVenda->show();
    if (!caixa_->venda.tipoPrecoCapturado.trimmed().isEmpty()) {
        PnTipoPreco->setText(caixa_->venda.tipoPrecoCapturado);
        PnTipoPreco->show();
    }
    if (caixa_->venda.numeroCapturado == capturadoAntes)
        return;
    // The product line and picture of the item the capture left current, as a scroll shows them.
    caixa_->Scroll();
    // The quote's items use up the customer's credit as the counter's pre-sale's do.
    MostrarCreditoCliente(caixa_->venda.cliente != clienteAntes);
}

// F11: the cash desk's utilities, after which the sale is read again: they may change its items.
// They run with the sale's customer as the cash desk's current one; a name handed over there (the
// consumer's CPF prompt confirmed for this sale) is the sale's customer from here on, so the
// payment posts the sale under the name beside the CPF stored for its note. A posted document's
// NFC-e asked from there hands the current customer back as it found it.
void TBalcao::BtCxUtilClick()
{
    ClienteAtual = caixa_->venda.cliente;
    AbrirOutraArea("BtCxUtil");
    if (!ClienteAtual.trimmed().isEmpty())
        caixa_->venda.cliente = ClienteAtual.trimmed();
    RecarregarItens();
}

void TBalcao::BtCxExcluirClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        return;
    const int linha = modelo_ ? modelo_->currentRow() : -1;
    if (linha >= 0)
        itens.setRecNo(linha + 1);
    ExcluirItemAtual();
}

// The item under the dataset's cursor leaves the sale when the cashier confirms and may remove it.
void TBalcao::ExcluirItemAtual()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        return;
    const QString descricao = itens.fieldByName("descricao").asString();
    if (MostrarMensagem(ComUsuario(", deseja excluir o ítem [ " + descricao + " ] ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    if (!TemDireito("CaixaExcluirItem", false) &&
        !GanchosNegocio::atual().PedirLiberacao("Autorização para Excluir", "caixaexcluiritem", descricao))
        return;
    auto f = [&itens](const char* nome) { return itens.fieldByName(nome).asString(); };
    GravarLog("Excluir Ítem", "Vendedor  =>" + f("vendedor") + "\rCódido    =>" + f("codigo") +
                                  "\rDescrição =>" + f("descricao") + "\rAcréscimo =>" + f("ACRESCIMO") +
                                  "\rDesconto  =>" + f("DESCONTO") + "\rUnitário  =>" + f("PRECOUNITARIO") +
                                  "\rQtde      =>" + f("qtde") + "\rTotal     =>" + f("total"));
    itens.remove();
    caixa_->SomaCaixa();
    if (itens.isEmpty()) {
        PnProduto->setText("  Caixa Livre");
        EscreverDisplay("  Caixa Livre");
        DefinirVendedorInicial();
    }
    AtualizarGrade();
    DEntrada->setFocus();
}

void TBalcao::CapturarBalcaoClick()
{
    if (!ExisteCaixa("select recno from transito where empresa=" + ColocarAspas(caixa_->venda.empresa) +
                         " limit 0,1",
                     ConexaoCaixaRede())) {
        MostrarMensagem(ComUsuario(", não existe nenhuma nota de balcão pendente para Capturar !!!"),
                        "Atenção", "OK", {.cor = Amarelo});
        DEntrada->setFocus();
        return;
    }
    const QString cliente = caixa_->BalcaoMaq.isEmpty() ? QString() : caixa_->venda.cliente;
    TCaixaCapturar captura(*caixa_, cliente, this);
    const QString clienteAntes = caixa_->venda.cliente;
    const bool capturou = captura.Executar();
    if (capturou) {
        PnNumeroVenda->setText("Balcão " + caixa_->venda.numeroCapturado);
        PnNumeroVenda->show();
        if (!caixa_->venda.tipoPrecoCapturado.isEmpty()) {
            PnTipoPreco->setText(caixa_->venda.tipoPrecoCapturado);
            PnTipoPreco->show();
        }
    }
    if (caixa_->venda.cliente.isEmpty())
        caixa_->venda.cliente = clientePadrao_;
    // The pre-sale's items use up the customer's credit too; a pre-sale of another customer hides
    // the credit of the one before.
    if (capturou)
        MostrarCreditoCliente(caixa_->venda.cliente != clienteAntes);
    AtualizarGrade();
    DEntrada->setFocus();
}

void TBalcao::CapturarOrdemServicoClick()
{
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não é possivel capturar esta ordem de Serviço pois existem Itens Pendentes na "
                       "Tela. Conclua primeiro a venda ou exclua os itens pendentes e então volte a "
                       "capturar a Ordem de Serviço."),
            "Operação Incorreta !!!", "OK", {.cor = Vermelho});
        DEntrada->setFocus();
        return;
    }
    if (!ExisteCaixa("select recno from os where Empresa=" + ColocarAspas(caixa_->venda.empresa) +
                         " and Tipo='0' and (situacao<>'OK' or situacao is null) order by recno limit 0,1",
                     ConexaoCaixaRede())) {
        MostrarMensagem(
            ComUsuario(", Não existe nenhum Ordem de Serviço pendente de impressão para capturar !!!"),
            "Atenção", "OK", {.cor = Vermelho});
        DEntrada->setFocus();
        return;
    }
    TCaixaCapturarOrdemServico captura(*caixa_, this);
    captura.Executar();
    caixa_->AbrirItens(ordemItens_);
    caixa_->SomaCaixa();
    if (!caixa_->BalcaoMaq.isEmpty()) {
        const QString numero = caixa_->venda.numeroCapturado;
        GravarLog("CAPTURA OS", "ORDEM DE SERVIÇO NÚMERO = " + numero);
        if (QPushButton* b = botao("BtCapturarOrdemServico"))
            b->setToolTip("Capturando OS");
        PnNumeroVenda->setText("OS " + numero);
        PnNumeroVenda->show();
        // The order's receivables become the sale's payment plan.
        const QStringList linhas = AssumirRecebimentosOrdemServico(
            caixa_->venda.empresa, caixa_->venda.cliente, numero, &caixa_->venda.recebimentosAssumidos);
        if (!linhas.isEmpty())
            caixa_->venda.memoPagamento +=
                (caixa_->venda.memoPagamento.isEmpty() ? QString() : QStringLiteral("\n")) +
                linhas.join('\n');
    }
    AtualizarGrade();
    DEntrada->setFocus();
}

void TBalcao::DbgVendaDblClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty()) {
        MostrarMensagem(ComUsuario(", não existe lançamento para alterar preço !!!"), "Alerta", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    const bool doBalcao = caixa_->venda.origemCapturada == "balcao";
    if (doBalcao &&
        MostrarMensagem(ComUsuario(", alterar um movimento vindo do balcão, fará com que ele perca as "
                                   "informações de pagamento! Deseja continuar ?"),
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    if (!TemDireito("caixaalterarpreco", false)) {
        MostrarMensagem(ComUsuario(", você não tem direito para alterar o preço !"), "Alerta", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    if (modelo_ && modelo_->currentRow() >= 0)
        itens.setRecNo(modelo_->currentRow() + 1);
    const QString recno = itens.fieldByName("recno").asString();
    TFrmCaixaAlterarPreco dialogo(recno, this);
    ExecModal(dialogo);
    if (!dialogo.alterado)
        return;
    caixa_->AbrirItens(ordemItens_);
    caixa_->SomaCaixa();
    if (doBalcao)
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set pagamento1=" +
                          ValorSql(caixa_->venda.totalItens - caixa_->venda.totalDevolvido) +
                          ",pagamento2=0,pagamento3=0,pagamento4=0,forma1='',forma2='',forma3='',forma4=''",
                      ConexaoCaixaLocal());
    AtualizarGrade();
    // Back on the row whose price changed: the refresh put the cursor on the newest item.
    if (itens.locate({QStringLiteral("recno")}, {recno}) && modelo_)
        DbgVenda->setCurrentIndex(
            modelo_->index(itens.recNo() - 1, std::max(0, DbgVenda->currentIndex().column())));
    caixa_->Scroll();
    DEntrada->setFocus();
}

void TBalcao::VerClienteClick()
{
    // The customer account chooses the customer (its credit and arrears checked there); the cash
    // desk is minimised meanwhile.
    const Qt::WindowStates estado = windowState();
    showMinimized();
    const QString cliente = GanchosNegocio::atual().VidaMostrar(caixa_->venda.cliente, caixa_->venda.empresa);
    setWindowState(estado);
    show();
    DEntrada->setFocus();
    if (cliente.trimmed().isEmpty())
        return;
    caixa_->venda.cliente = cliente.trimmed();
    CarregarFormaCliente();
    // The salesperson the settings give follows the customer (its fixed one, or the customer's
    // own); where they give none, the one the sale has stays.
    const QString vendedor = VendedorPadraoMaquina();
    if (!vendedor.isEmpty())
        caixa_->venda.vendedor = vendedor;
    try {
        ExecutarCaixa("update " + TabelaRegistroCaixa() +
                          " set tipopreco=" + ColocarAspas(caixa_->venda.tipoPreco) +
                          ",cliente=" + ColocarAspas(caixa_->venda.cliente),
                      ConexaoCaixaLocal());
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível gravar o cliente do caixa: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "ERRO", {.cor = Vermelho});
    }
    MostrarCreditoCliente(true);
}

void TBalcao::MostrarCreditoCliente(bool esconder)
{
    // The customer's credit left (the limit less what is owed), shown while the sale goes on when
    // the machine shows it: less the whole sale, so items a capture brought count as typed ones do.
    QString resumo;
    SaldoLimiteCredito(caixa_->venda.cliente, resumo);
    const bool mostrar = TextoParaValor(LimiteCreditoTexto) > 0 && ConfigLocalAtiva("ExibirLimite");
    if (!mostrar) {
        if (esconder) {
            caixa_->venda.credito.clear();
            PnSaldo->hide();
        }
        return;
    }
    caixa_->venda.credito = ValorTela(TextoParaValor(SaldoCreditoTexto));
    PnSaldo->show();
    caixa_->MostraLimite(-(caixa_->venda.totalItens - caixa_->venda.totalDevolvido));
}

// F8: the salesperson chosen among the company's active ones, kept in this machine's checkout
// record; a salesperson the configuration fixes to the customer stays.
void TBalcao::VendedorClick()
{
    if (ConfigAtiva("caixabalcaovendedorclientefixo") && !caixa_->venda.vendedor.trimmed().isEmpty()) {
        MostrarMensagem(ComUsuario(", não é possível alterar o vendedor, definido em configuração !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        DEntrada->setFocus();
        return;
    }
    const QString titulo = Settings().text("titulovendedor");
    const QString vendedor =
        GanchosNegocio::atual()
            .EscolherVendedor("Definição do " + titulo + " atual [" + caixa_->venda.vendedor + " ]",
                              " where (Demissao='' or Demissao is null) and (tipo='vendedor' or tipo='' or "
                              "tipo is null) and Empresa=" +
                                  ColocarAspas(caixa_->venda.empresa),
                              ControlRef(DEntrada))
            .trimmed();
    if (!vendedor.isEmpty()) {
        caixa_->venda.vendedor = vendedor;
        try {
            ExecutarCaixa("update " + TabelaRegistroCaixa() + " set vendedor=" + ColocarAspas(vendedor),
                          ConexaoCaixaLocal());
        } catch (const SqlError& e) {
            MostrarMensagem(ComUsuario(", não foi possível gravar o vendedor do caixa: ") +
                                QString::fromUtf8(e.what()),
                            "Atenção", "ERRO", {.cor = Vermelho});
        }
    }
    DEntrada->setFocus();
}

void TBalcao::BtSerieClick()
{
    if (!ExisteCaixa("select recno from serie limit 0,1", ConexaoCaixaRede())) {
        MostrarMensagem(
            ComUsuario(", não existe número de série associado aos produtos para ser lançado !!!"), "Atenção",
            "OK", {.cor = Amarelo});
        return;
    }
    if (caixa_->venda.cliente.isEmpty()) {
        VerClienteClick();
        return;
    }
    if (caixa_->venda.vendedor.isEmpty())
        VendedorClick();
    TPainelSerialCaixa painel(*caixa_, *entrada_, this);
    ExecModal(painel);
    caixa_->SomaCaixa();
    AtualizarGrade();
    DEntrada->setFocus();
}

void TBalcao::BtGradeClick()
{
    if (!ExisteCaixa("select recno from grade limit 0,1", ConexaoCaixaRede())) {
        MostrarMensagem(
            ComUsuario(", não existe grade de tamanhos associada aos produtos para ser lançado !!!"),
            "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty()) {
        MostrarMensagem(NomeUsuario + " arquivo vazio !!!", "Atenção !!!", "ERRO", {.cor = Amarelo});
        return;
    }
    if (modelo_ && modelo_->currentRow() >= 0)
        itens.setRecNo(modelo_->currentRow() + 1);
    const QString id = CodigoMaquina + itens.fieldByName("recno").asString();
    if (!ExisteCaixa("select id_vendadet from grademovimento where id_vendadet=" + ColocarAspas(id) +
                         " limit 0,1",
                     ConexaoCaixaRede())) {
        MostrarMensagem(NomeUsuario + " não existe movimentação de grade relacionado a esse registro !!!",
                        "Atenção !!!", "ERRO", {.cor = Amarelo});
        return;
    }
    TGradeLancamento::AbrirCamposGrade(id, itens.fieldByName("codigo").asString(), caixa_->venda.empresa, {},
                                       itens.fieldByName("qtde").asString(), "1", "estoque", this);
}

void TBalcao::MostraFigura()
{
    MostrarFiguraDoItem(ImFigura, *caixa_);
}

void MostrarFiguraDoItem(QLabel* alvo, TCaixaDb& caixa, bool balcao, const SorteioFigura& sorteio)
{
    // The label holds two pictures: its own (a background, or a picture file a product names)
    // and a stored one shown over it. Each item starts again from its own, so an item without a
    // picture never shows the previous item's stored one.
    if (alvo->property("figuraGuardada").toBool()) {
        alvo->setPixmap(alvo->property("figuraPropria").value<QPixmap>());
        alvo->setProperty("figuraGuardada", false);
    }
    Dataset& itens = caixa.BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        return;
    const FiguraItemCaixa f =
        FiguraDoItemCaixa(itens.fieldByName("codigo").asString(), caixa.venda.empresa, caixa.ExistemFiguras,
                          caixa.MostrarFotoProduto, caixa.FiguraRandomica, caixa.MaiorGrupo, sorteio);
    if (f.logoDoPrograma) {
        const QImage& logo = SessaoDoPrograma.sessao.LogoDereduro;
        if (balcao && !logo.isNull())
            alvo->setPixmap(
                QPixmap::fromImage(logo).scaled(alvo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    QPixmap figura;
    // A picture that cannot be read leaves the label's own.
    if (!f.imagem.isEmpty()) {
        if (!figura.loadFromData(f.imagem))
            return;
        alvo->setProperty("figuraPropria", QVariant::fromValue(alvo->pixmap()));
        alvo->setProperty("figuraGuardada", true);
    } else if (f.arquivo.isEmpty() || !figura.load(f.arquivo)) {
        return;
    }
    alvo->setPixmap(figura.scaled(alvo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TBalcao::SigaCodigoFabricaClick()
{
    try {
        entrada_->GravarItemPendente(EdCodigoFabrica->text());
    } catch (const SilentAbort&) {
        // Refused by the item rules with their message: the item is gone.
    }
    SaidaCodigoFabricaClick();
    caixa_->SomaCaixa();
    AtualizarGrade();
}

// Esc leaves the item waiting: the entry field refuses Enter until it is posted or removed.
void TBalcao::SaidaCodigoFabricaClick()
{
    PnCodigoFabrica->hide();
    DEntrada->setFocus();
}

// The production-order capture: refused over pending items, said when no order waits for its
// payment; the capture itself takes nothing into the sale.
void TBalcao::BtCapturarOpClick()
{
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não é possivel capturar ordem de Produção pois existem itens pendentes na "
                       "tela. Conclua primeiro a venda ou exclua os itens pendentes e então volte a "
                       "capturar a Ordem de Produção."),
            "Operação Incorreta !!!", "OK", {.cor = Vermelho});
        return;
    }
    Dataset& ordens = caixa_->VendaX;
    ordens.close();
    ordens.setSql("select * from producao where Empresa=" + ColocarAspas(caixa_->venda.empresa) +
                  " and Tipo='z' order by recno");
    ordens.open();
    if (ordens.isEmpty())
        MostrarMensagem(ComUsuario(", Não existe Nenhum Ordem de produção pendente de gerar pagamento para "
                                   "capturar !!!"),
                        "Atenção", "OK", {.cor = Vermelho});
    ordens.close();
    DEntrada->setFocus();
}

// "Kit": the company's kits; the one picked goes into the sale, as many as asked there.
void TBalcao::KitClick()
{
    TKitTmpForm kits(this);
    kits.MontarKit(caixa_->venda.empresa, {}, {}, {}, {});
    if (kits.ProdutoEscolhido.trimmed().isEmpty())
        return;
    // Half a kit is half a kit; only a number of kits that is none counts as one.
    const double pedidos = TextoParaValor(kits.QtdeEscolhida);
    caixa_->venda.multiplicador = pedidos > 0 ? pedidos : 1;
    EntrarTexto(kits.ProdutoEscolhido.trimmed());
}

// The detailed search: the product registry, for those who may see the stock.
void TBalcao::ImMicroscopioClick()
{
    if (!TemDireito("estverestoque", false)) {
        MostrarMensagem(ComUsuario(", você não tem direito a acessar o arquivo de estoque, verifique com o "
                                   "supoervisor do sistema !!!"),
                        "Alerta", "ERRO", {.cor = Vermelho});
        return;
    }
    AbrirJanela("TEstoqueCadastro", "Cadastro de Estoque");
}

void TBalcao::BtInfoClick()
{
    AbrirJanela("TGeralInfoSistema", "Informações do sistema");
}

void TBalcao::EstokClick()
{
    BuscarProdutoDaEntrada(*entrada_, caixa_->venda.empresa,
                           [this](const QString& codigo) { return EntrarTexto(codigo); });
}

void TBalcao::AbrirLeitor()
{
    // A scan is an Enter in the entry field: it too waits for the sale's customer and salesperson.
    leitor_ = AbrirLeitorDaMaquina([this](const QString& codigo) {
        if (!EscolherClienteOuVendedorFaltante())
            EntrarTexto(codigo);
    });
}

bool TBalcao::EscolherClienteOuVendedorFaltante()
{
    if (caixa_->venda.cliente.isEmpty()) {
        VerClienteClick();
        return true;
    }
    if (caixa_->venda.vendedor.isEmpty()) {
        VendedorClick();
        return true;
    }
    return false;
}

TFrmCaixaAlterarPreco::TFrmCaixaAlterarPreco(const QString& recno, QWidget* parent)
    : QDialog(parent), recno_(recno)
{
    setObjectName("FrmCaixaAlterarPreco");
    setWindowTitle("Definir Preço");
    auto* raiz = new QVBoxLayout(this);
    EdPreco = new QLineEdit(PrecoAtualItem(recno), this);
    EdPreco->setObjectName("EdPreco");
    // A "." typed in the price is its decimal comma.
    EdPreco->installEventFilter(new VirgulaDecimal(EdPreco));
    auto* rotulo = new QLabel("Preço de venda " + SimboloMoeda, this);
    rotulo->setObjectName("LbPreco");
    raiz->addWidget(rotulo);
    raiz->addWidget(EdPreco);
    auto* botoes = new QHBoxLayout;
    BtSigaPreco = new QPushButton("Siga", this);
    BtSigaPreco->setObjectName("BtSigaPreco");
    BtSigaPreco->setToolTip("Executar ( Alt + S )");
    BtSaidaPreco = new QPushButton("Esc", this);
    BtSaidaPreco->setObjectName("BtSaidaPreco");
    BtSaidaPreco->setToolTip("Saída ( esc )");
    botoes->addWidget(BtSigaPreco);
    botoes->addWidget(BtSaidaPreco);
    raiz->addLayout(botoes);
    connect(BtSigaPreco, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { Confirmar(); });
    // Leaving without confirming changes nothing.
    connect(BtSaidaPreco, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdPreco, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
}

void TFrmCaixaAlterarPreco::Confirmar()
{
    // The larger of the shop's maximum discount and the user's own, as loaded at login.
    const double maximo = Settings().number("DescontoMaximo");
    const ResultadoPrecoItem r = DefinirPrecoItem(recno_, TextoParaValor(EdPreco->text()), maximo);
    if (!r.recusa.isEmpty()) {
        if (r.recusa.contains("acima do Permitido"))
            EdPreco->setText(PrecoAtualItem(recno_));
        MostrarMensagem(r.recusa, "Alerta", "ERRO", {.cor = Vermelho});
        EdPreco->setFocus();
        return;
    }
    alterado = r.alterado;
    accept();
}

TConfirmaProduto::TConfirmaProduto(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfirmaProduto");
    setWindowTitle("Confirmação de Produto");
    auto* raiz = new QVBoxLayout(this);
    auto* PnEscolha = new QFrame(this);
    PnEscolha->setObjectName("PnEscolha");
    raiz->addWidget(PnEscolha);
    auto* g = new QGridLayout(PnEscolha);
    auto valor = [&](const char* nome) {
        auto* l = new QLabel(PnEscolha);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::Panel);
        return l;
    };
    // Each figure under its caption, as the dialog has always been laid out.
    g->addWidget(new QLabel("  Empresa", PnEscolha), 0, 0);
    EdEmpresa = valor("EdEmpresa");
    g->addWidget(EdEmpresa, 0, 1);
    g->addWidget(new QLabel("   Descrição do Produto", PnEscolha), 1, 0, 1, 2);
    PnEscolhaProduto = valor("PnEscolhaProduto");
    g->addWidget(PnEscolhaProduto, 2, 0, 1, 2);
    g->addWidget(new QLabel("Código Interno :  ", PnEscolha), 3, 0);
    PnEscolhaCodigo = valor("PnEscolhaCodigo");
    g->addWidget(PnEscolhaCodigo, 3, 1);
    LbCodigoFabrica = new QLabel("Código Fábrica  :  ", PnEscolha);
    LbCodigoFabrica->setObjectName("LbCodigoFabrica");
    g->addWidget(LbCodigoFabrica, 4, 0);
    PnEscolhaCodigoFornecedor = valor("PnEscolhaCodigoFornecedor");
    g->addWidget(PnEscolhaCodigoFornecedor, 4, 1);
    g->addWidget(new QLabel("Preço de Venda  :  ", PnEscolha), 5, 0);
    PnEscolhaPreco = valor("PnEscolhaPreco");
    g->addWidget(PnEscolhaPreco, 5, 1);
    auto* botoes = new QHBoxLayout;
    // Enter accepts the product, Esc rejects it.
    PnEscolhaTranfere = new QPushButton("&Aceito", this);
    PnEscolhaTranfere->setObjectName("PnEscolhaTranfere");
    PnEscolhaTranfere->setDefault(true);
    PnEscolhaOk = new QPushButton("&Rejeitado", this);
    PnEscolhaOk->setObjectName("PnEscolhaOk");
    PnEscolhaOk->setAutoDefault(false);
    botoes->addWidget(PnEscolhaTranfere);
    botoes->addWidget(PnEscolhaOk);
    raiz->addLayout(botoes);
    connect(PnEscolhaTranfere, &QPushButton::clicked, this, &QDialog::accept);
    connect(PnEscolhaOk, &QPushButton::clicked, this, &QDialog::reject);
}

void InstalarConfirmacaoProduto(TEntradaCaixa& entrada, QWidget* tela)
{
    entrada.confirmarProduto = [tela](const QString& codigo, const QString& descricao, const QString& empresa,
                                      const QString& preco, const QString& fornecedor) {
        TConfirmaProduto confirmacao(tela);
        confirmacao.Mostrar(codigo, descricao, empresa, preco, fornecedor);
        return ExecModal(confirmacao) == QDialog::Accepted;
    };
}

void TConfirmaProduto::Mostrar(const QString& codigo, const QString& descricao, const QString& empresa,
                               const QString& preco, const QString& codigoFornecedor)
{
    EdEmpresa->setText(empresa);
    PnEscolhaProduto->setText(" " + descricao);
    PnEscolhaCodigo->setText(" " + codigo);
    // A product without a factory code shows neither the code nor its caption.
    PnEscolhaCodigoFornecedor->setText(" " + codigoFornecedor);
    const bool comFabrica = !codigoFornecedor.trimmed().isEmpty();
    PnEscolhaCodigoFornecedor->setVisible(comFabrica);
    LbCodigoFabrica->setVisible(comFabrica);
    PnEscolhaPreco->setText(" " + SimboloMoeda + " " + preco);
}
