/*
 * Builds the cash desk window and connects it to the sale. Codes from the entry field, the serial
 * reader, the kit prompt and the product search meet in EntrarTexto, which hands them to
 * `entrada_` and refreshes the grid. `entrada_` works on `caixa_`, which holds the open items and
 * the sale's context and reports back to the labels through the callbacks in `caixa_->tela`.
 * Payment and several other functions are windows opened by name, and the payment result comes
 * back in a shared state variable. LimparDados resets the sale after payment or abandonment.
 */
#include "checkout/tela_caixa.h"

#include "checkout/leitor_caixa.h"
#include "checkout/lista_produtos_tela.h"
#include "checkout/rules/captura_balcao.h"
#include "checkout/rules/consultas_caixa.h"
#include "checkout/rules/figura_caixa.h"
#include "checkout/rules/preco_item.h"
#include "checkout/rules/saldo_caixa.h"
#include "checkout/rules/serial_caixa.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/documents/precos_venda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "devices/ui/geral_balanca.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "products/grid/grade_lancamento.h"
#include "products/units/unidade_relacionada_escolha.h"
#include "receipts/caixa_impressao.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/tools/calculadora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Remembers the one window Abrir has created. QPointer turns null by itself when the widget is
// destroyed, so a closed screen is not mistaken for an open one.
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
    {"BtNfce", "Nfce", "TCaixaNfce", "Nfce (emissão de NFC-e do caixa)"},
    {"BtCxHelp", "F1 Help", "AjudaCaixa", "F1 Help (ajuda do caixa)"},
    {"BtTroca", "F6 Troca", "TCaixaTroca", "F6 Troca (troca de mercadorias do balcão)"},
    {"BtCapturarOrcamento", "F7 Capt OR", "TCaixaCapturaOrcamento",
     "F7 Capt OR (captura de orçamento do balcão)"},
    {"BtCxDesconto", "F10 Desc", "TCaixaDesconto", "F10 Desc (desconto do pagamento)"},
    {"BtBuscaRapida", "Busca rápida", "TCaixaBuscaRapida", "Busca rápida de produtos (balcão)"},
    {"BtContaCliente", "Conta cliente", "TContaCliente", "Conta do cliente (crediário)"},
    {"BtFarmaPopular", "Farmácia popular", "TFarmaciaPopular", "Programa farmácia popular (pagamento)"},
};
// One of the documents listed (pre-sales, service orders), chosen by its number; the list is left
// on it. Empty when the cashier gave up.
QString EscolherNumeroCaixa(QWidget* pai, Dataset& lista, const QString& titulo, const QString& rotulo)
{
    InputRequest escolha;
    escolha.kind = InputRequest::Kind::Item;
    escolha.title = titulo;
    escolha.label = rotulo;
    escolha.parent = pai;
    // Walks the list from the start and offers lines such as "123 - MARIA". The cursor ends past
    // the last record, which is why the locate below is needed.
    for (lista.first(); !lista.eof(); lista.next())
        escolha.items << lista.fieldByName("numero").asString() + " - " +
                             lista.fieldByName("cliente").asString();
    const auto item = DialogService::current().input(escolha);
    if (!item)
        return {};
    // Takes what stands before the first " - ", so "123 - MARIA" gives "123" and a dash inside the
    // customer's name does no harm.
    const QString numero = item->section(" - ", 0, 0);
    // Puts the list on the chosen document, because CapturarOrdemServicoClick reads its customer
    // and total from the current record.
    lista.locate({"numero"}, {numero});
    return numero;
}
} // namespace

TBalcao::TBalcao(QWidget* parent) : QWidget(parent)
{
    setObjectName("Balcao");
    setWindowTitle("Frente de Caixa");
    setAttribute(Qt::WA_DeleteOnClose);
    caixa_ = std::make_unique<TCaixaDb>();
    // The entry object works on `*caixa_`, so the sale has to exist first.
    entrada_ = std::make_unique<TEntradaCaixa>(*caixa_);
    caixa_->venda.vendedor = NomeUsuario;
    // A blank customer would make Enter in the entry field open the customer lookup instead of
    // entering the code, hence the fallback name.
    caixa_->venda.cliente = Settings().text("ClientePadraoCaixa").trimmed();
    if (caixa_->venda.cliente.isEmpty())
        caixa_->venda.cliente = QStringLiteral("CONSUMIDOR");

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
    // The filter lets eventFilter see keys before the field does, which is how typing is converted
    // and Enter is taken over.
    DEntrada->installEventFilter(this);
    blocoEntrada->addWidget(DEntrada, 1, 0);
    QtdeDisplay = PainelCaixa(this, "QtdeDisplay", "1", 20, "background:white;");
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
    raiz->addWidget(PnNfcePendente);
    ImFigura = new QLabel(this);
    ImFigura->setObjectName("ImFigura");
    ImFigura->setFixedHeight(160);
    ImFigura->setAlignment(Qt::AlignCenter);
    raiz->addWidget(ImFigura);
    DbgVenda = new QTableView(this);
    DbgVenda->setObjectName("DbgVenda");
    DbgVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgVenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgVenda->verticalHeader()->hide();
    raiz->addWidget(DbgVenda, 1);
    PnCodigoFabrica = new QWidget(this);
    PnCodigoFabrica->setObjectName("PnCodigoFabrica");
    {
        auto* linha = new QHBoxLayout(PnCodigoFabrica);
        linha->addWidget(new QLabel("Código Fábrica", PnCodigoFabrica));
        EdCodigoFabrica = new QLineEdit(PnCodigoFabrica);
        EdCodigoFabrica->setObjectName("EdCodigoFabrica");
        // textEdited fires for the user's typing and not for setText, so the handler does not call
        // itself again.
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

    // From here the sale drives the labels without knowing the widgets. The callbacks are set
    // before AbrirItens and SomaCaixa run below, so what these report already has a label to land
    // on, and after MontarBotoes, so the pay button can be found.
    TelaCaixa& t = caixa_->tela;
    t.totalDisplay = [this](const QString& texto, int fonte) {
        QFont f = TotalDisplay->font();
        f.setPointSize(fonte);
        TotalDisplay->setFont(f);
        TotalDisplay->setText(texto);
    };
    t.produto = [this](const QString& texto) {
        // An empty text means that no product is being sold, and the label returns to its idle
        // wording.
        PnProduto->setText(texto.isEmpty() ? "  Caixa Livre" : texto);
    };
    t.saldo = [this](const QString& texto) { PnSaldo->setText(texto); };
    // isVisible is also false while the window itself has not been shown, so during this
    // constructor the answer is false whatever the panel's own state.
    t.saldoVisivel = [this] { return PnSaldo->isVisible(); };
    t.pagarHabilitado = [this](bool ligado) {
        if (QPushButton* b = botao("BtCxPagar"))
            b->setEnabled(ligado);
    };
    t.qtdeDisplay = [this](const QString& texto) { QtdeDisplay->setText(texto); };
    t.mostrarFigura = [this] { MostraFigura(); };
    // Without a primary screen, as on a machine with no display attached, a width of 1280 is
    // assumed.
    t.larguraTela = QApplication::primaryScreen() ? QApplication::primaryScreen()->size().width() : 1280;

    // The sale left by a previous opening of this machine stays: the cashier goes on with it. A
    // machine whose checkout tables cannot be read still opens the screen, and says why.
    try {
        caixa_->AbrirItens(Settings().text("CaixaOrdemItens"));
        caixa_->SomaCaixa();
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível abrir os ítens da venda: ") +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    // The pending NFC-e panel: a shop that issues none has nothing to count.
    try {
        // A failed count is swallowed on purpose: the panel stays hidden as created and the cash
        // desk opens anyway.
        const QString pendentes = ContarNfcePendente(caixa_->venda.empresa);
        PnNfcePendente->setText(pendentes);
        PnNfcePendente->setVisible(!pendentes.isEmpty());
    } catch (const SqlError&) {
    }
    modelo_ = new DatasetModel(caixa_->BalcaoMaq, this);
    // The two lists match by position, field name first and heading second. Column 2, stretched
    // below, is the description; inserting a column before it means changing that number too.
    modelo_->setColumns(
        {"recno", "codigo", "descricao", "unidade", "precovenda", "vldesconto", "qtde", "total"},
        {"it", "código", "descrição do ítem", "un", "R$", "dsc", "Qtde", "R$ total"});
    DbgVenda->setModel(modelo_);
    DbgVenda->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    modelo_->followSelection(DbgVenda->selectionModel());
    // Qt does not support exceptions leaving a slot, so a SilentAbort ends here. The focus goes
    // back to the entry field in both cases, ready for the next code.
    connect(DbgVenda, &QTableView::doubleClicked, this, [this] {
        try {
            DbgVendaDblClick();
        } catch (const SilentAbort&) {
        }
        DEntrada->setFocus();
    });
    // Only the accept button counts as yes. Closing the dialog or pressing Esc in it is a
    // rejection, the same as the reject button.
    entrada_->confirmarProduto = [this](const QString& codigo, const QString& descricao,
                                        const QString& empresa, const QString& preco,
                                        const QString& fornecedor) {
        TConfirmaProduto confirmacao(this);
        confirmacao.Mostrar(codigo, descricao, empresa, preco, fornecedor);
        return ExecModal(confirmacao) == QDialog::Accepted;
    };
    entrada_->unidadeRelacionada = [](const QString& codigo, const QString& tipoPreco,
                                      const QString& empresa) {
        // The window leaves its choice in global variables, so they are copied into the result as
        // soon as it returns.
        AbrirUnidadeRelacionada({}, codigo, tipoPreco, empresa);
        UnidadeRelacionadaCaixa u;
        u.recno = IdEstoqueUnidadeEscolhida;
        u.unidade = UnidadeEscolhida;
        u.descricao = DescricaoUnidadeEscolhida;
        u.qtde = QtdeUnidadeEscolhida.toDouble();
        u.preco = PrecoUnidadeEscolhida.toDouble();
        return u;
    };
    // Starts the request for the factory code and returns at once. The answer arrives later, when
    // Enter runs SigaCodigoFabricaClick or Esc runs SaidaCodigoFabricaClick.
    entrada_->pedirCodigoFabrica = [this] {
        EdCodigoFabrica->clear();
        PnCodigoFabrica->show();
        EdCodigoFabrica->setFocus();
    };
    // The price follows the payment form: the product search on the product, whose choice is
    // entered once it carries a payment form.
    entrada_->buscarPrecoPorForma = [this](const QString& empresa, const QString& condicao) {
        QString forma, preco;
        const QString codigo = TListaProdutosCaixa::MostrarComPreco(empresa, condicao, forma, preco);
        // The payment form is stored before the code is entered, and also when the search ends
        // without a choice. A product that comes back without a payment form is not entered.
        entrada_->formaPagamentoPreco = forma;
        if (!codigo.isEmpty() && !forma.trimmed().isEmpty())
            QMetaObject::invokeMethod(
                this, [this, codigo] { EntrarTexto(codigo); }, Qt::QueuedConnection);
    };
    AbrirLeitor();
    // A machine with a scale weighs in the window beside the sale.
    if (!Settings().text("Balanca").trimmed().isEmpty()) {
        balanca_ = new TGeralBalanca(this);
        // At this point the layout holds nine items, the last two being the button rows
        // MontarBotoes added. Index 9 - 2 = 7 puts the scale just above them and below the factory
        // code panel.
        raiz->insertWidget(raiz->count() - 2, balanca_);
        // The hook replaced here is kept, so that the destructor can put it back.
        leituraAnterior_ = InstalarLeituraBalanca([this](const QString& descricao) {
            // A missing scale and the answer "-1" both become "0", so the caller receives no
            // negative weight.
            const QString peso = balanca_ ? balanca_->CapturaPeso(descricao, 1000) : QStringLiteral("0");
            return peso == "-1" ? QStringLiteral("0") : peso;
        });
        // A separate flag is needed because the previous hook may itself be empty, and then
        // `leituraAnterior_` could not tell whether there is something to restore.
        leituraInstalada_ = true;
    }
    DEntrada->setFocus();
}

TBalcao::~TBalcao()
{
    // The installed function captures `this`, so it has to be replaced before the window is gone,
    // or the next weighing would call into a destroyed object.
    if (leituraInstalada_)
        InstalarLeituraBalanca(std::move(leituraAnterior_));
    // closeEvent has normally closed the reader already. This covers a window destroyed without
    // having been closed.
    if (leitor_)
        leitor_->Fechar();
    // A screen built directly, without Abrir, is not the registered one and must leave the other's
    // registration alone.
    if (TelaCaixaAberta() == this)
        TelaCaixaAberta() = nullptr;
}

// Keeps one cash desk window per process: an open one is brought to the front, otherwise a new one
// is created. The window deletes itself when closed, so callers must not delete the pointer or
// keep it past that.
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
    return tela;
}

// Finds a button by its object name among those MontarBotoes created; null when there is none,
// which callers have to test.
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
    // Every button of the screen is made here, so all of them share the same treatment: a
    // SilentAbort from the action stops inside the slot, and the entry field gets the focus back.
    auto novo = [this](const QString& nome, const QString& legenda, std::function<void()> acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        // Without this a click would take the focus away while the action runs, and scanned digits
        // could land on a button.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, acao = std::move(acao)] {
            try {
                acao();
            } catch (const SilentAbort&) {
            }
            // Still valid after the "(Esc)" button has called close(), because Qt's
            // delete-on-close postpones the deletion until control returns to the event loop.
            DEntrada->setFocus();
        });
        botoes_ << b;
        return b;
    };
    // Makes a button from the table of other areas. The names must match the table exactly, since
    // an unknown one gives null and no button. The slot captures a copy of the entry, whose
    // pointers are string literals and outlive this function.
    auto outraArea = [&](const char* nome) {
        for (const auto& o : BotoesOutrasAreas)
            if (QString(o.nome) == nome)
                return novo(o.nome, o.legenda, [o] { AbrirJanela(o.janela, o.funcao); });
        return static_cast<QPushButton*>(nullptr);
    };
    const QList<QPushButton*> primeira = {
        novo("BtNumeroSerie", "Serial", [this] { BtSerieClick(); }),
        novo("BtCapturarBalcao", "Capt Balcão", [this] { CapturarBalcaoClick(); }),
        outraArea("BtCxUtil"),
        novo("BtKit", "Kit",
             [this] {
                 InputRequest r;
                 r.title = "Kit";
                 r.label = "Código do kit";
                 r.parent = this;
                 // Cancel and a blank answer both do nothing. A kit code then follows the same
                 // path as a typed code.
                 if (const auto kit = DialogService::current().input(r); kit && !kit->trimmed().isEmpty())
                     EntrarTexto(kit->trimmed());
             }),
        novo("BtGrade", "Grade", [this] { BtGradeClick(); }),
        novo("BtInfo", "Info", [this] { BtInfoClick(); }),
        outraArea("BtNfce"),
        novo("BtCalculadora", "Calculadora", [] { AbrirCalculadora("N"); }),
        novo("BtCaixaSaida", "(Esc)", [this] { close(); }),
    };
    const QList<QPushButton*> segunda = {
        outraArea("BtCxHelp"),
        novo("BtCxProduto", "F2 Produtos", [this] { EstokClick(); }),
        novo("BtCliente", "F3 Cliente", [this] { VerClienteClick(); }),
        novo("BtCxExcluir", "F4 Excluir", [this] { BtCxExcluirClick(); }),
        novo("BtCxPagar", "F5 Pagar", [this] { ComoPagarClick(); }),
        outraArea("BtTroca"),
        outraArea("BtCapturarOrcamento"),
        novo("BtVendedor", "F8 Vendedor", [this] { VendedorClick(); }),
        outraArea("BtCxDesconto"),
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
    apoio->addStretch();
    // Relies on the constructor having installed a QVBoxLayout on the window before calling this
    // function; the cast is not checked.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->addLayout(grade);
    raiz->addLayout(apoio);
}

// The common entry for codes from the keyboard, the reader and the pickers. The field is cleared
// even when the item is refused, and the result says whether it was entered.
bool TBalcao::EntrarTexto(const QString& texto)
{
    const bool lancou = entrada_->Entrar(texto);
    DEntrada->clear();
    // Shows the multiplier as Entrar left it: after "*3" the display reads 3 and tells the cashier
    // what the next code will be multiplied by.
    QtdeDisplay->setText(QString::number(caixa_->venda.multiplicador, 'g', 10));
    AtualizarGrade();
    return lancou;
}

void TBalcao::AtualizarGrade()
{
    // The model is created late in the constructor, so a refresh requested before that has nothing
    // to reload.
    if (modelo_)
        modelo_->reload();
}

bool TBalcao::eventFilter(QObject* objeto, QEvent* evento)
{
    // The factory code field needs its own Esc; without it the key would travel up to
    // keyPressEvent and try to close the window.
    if (objeto == EdCodigoFabrica && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        SaidaCodigoFabricaClick();
        return true;
    }
    // Returning true keeps the key from the field and from the window. Keys not treated here, such
    // as F1 to F11, go on to the field, which ignores them, and so reach keyPressEvent.
    if (objeto == DEntrada && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() & Qt::ControlModifier)
                return true; // a line feed of a keyboard wedge does nothing
            // Customer and seller must be filled before an item is entered. When one is missing
            // its picker opens and the typed code stays in the field, so Enter has to be pressed
            // again after the choice.
            if (caixa_->venda.cliente.isEmpty()) {
                VerClienteClick();
                return true;
            }
            if (caixa_->venda.vendedor.isEmpty()) {
                VendedorClick();
                return true;
            }
            EntrarTexto(DEntrada->text());
            return true;
        }
        // Esc is swallowed while the focus is in the entry field, so a stray press does not start
        // closing the sale. keyPressEvent sees the key when it comes from elsewhere, such as the
        // grid.
        if (k->key() == Qt::Key_Escape)
            return true;
        const QString t = k->text();
        // One printable character typed without Ctrl or Alt. Shortcuts and keys that carry no text
        // are left to the normal handling.
        if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar c = t.at(0);
            if (c == '+' || c == ' ')
                return true;
            // The point becomes a decimal comma: typing 1.5 puts 1,5 in the field.
            if (c == '.') {
                DEntrada->insert(QStringLiteral(","));
                return true;
            }
            // A character the SQL upper-casing drops (a quote, a percent sign...) never enters.
            if (c != '*' && c.isPrint() && MaiusculasSql(QString(c)).isEmpty())
                return true;
            // insert() writes at the cursor and replaces a selection as typing would, and it does
            // not pass through this filter again. The original lower-case key is dropped.
            if (c.isLower()) {
                DEntrada->insert(c.toUpper());
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TBalcao::keyPressEvent(QKeyEvent* evento)
{
    // The keys of the buttons; a key does nothing while its button is off or hidden. Alt+F4 is
    // left to the close event, which keeps a sale in progress.
    static const std::pair<int, const char*> teclas[] = {
        {Qt::Key_F1, "BtCxHelp"},
        {Qt::Key_F2, "BtCxProduto"},
        {Qt::Key_F3, "BtCliente"},
        {Qt::Key_F4, "BtCxExcluir"},
        {Qt::Key_F5, "BtCxPagar"},
        {Qt::Key_F6, "BtTroca"},
        {Qt::Key_F7, "BtCapturarOrcamento"},
        {Qt::Key_F8, "BtVendedor"},
        {Qt::Key_F9, "BtCapturarBalcao"},
        {Qt::Key_F10, "BtCxDesconto"},
        {Qt::Key_F11, "BtCxUtil"},
        {Qt::Key_Insert, "BtBuscaRapida"},
    };
    // Goes through close() rather than hiding the window, so that closeEvent can ask about a sale
    // in progress.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Has to be tested before the table, where F4 alone means removing an item; otherwise Alt+F4
    // would offer to delete a line.
    if (evento->key() == Qt::Key_F4 && (evento->modifiers() & Qt::AltModifier))
        return;
    if (evento->key() == Qt::Key_G && (evento->modifiers() & Qt::AltModifier)) {
        AbrirGavetaCaixa();
        return;
    }
    // The table compares the key and ignores modifiers, so Ctrl+F5 acts like F5.
    for (const auto& [tecla, nome] : teclas)
        if (evento->key() == tecla) {
            // The test for visibility is needed because click() refuses a disabled button but not
            // a hidden one. Going through click() also keeps the SilentAbort guard and the return
            // of focus that MontarBotoes gave the button.
            if (QPushButton* b = botao(nome); b && b->isEnabled() && b->isVisible())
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
        if (MostrarMensagem(
                ComUsuario(", existem ítens lançados nesta venda, deseja abandonar a venda e sair ?"),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            // An ignored close event leaves the window open with the sale untouched.
            evento->ignore();
            return;
        }
        LimparDados();
    } else if (!fechando_) {
        // An empty sale holds nothing: a capture whose items were all refused frees its document.
        try {
            LiberarPreVendas();
        } catch (const SqlError&) {
        }
    }
    fechando_ = true;
    // The reader is closed here and not left to the destructor, which runs later: a code scanned
    // in between would still call EntrarTexto on a window that is closing.
    if (leitor_)
        leitor_->Fechar();
    evento->accept();
}

// Empties the sale and starts a new one, after payment as well as on abandonment. An SQL error is
// shown and the in-memory sale is reset all the same.
void TBalcao::LimparDados()
{
    try {
        // The data set is closed before its rows are deleted underneath it, and AbrirItens opens
        // it again at the end.
        caixa_->BalcaoMaq.close();
        // The serials of the abandoned items go back to the stock of serials; the work table empties.
        for (const auto& linha : ConexaoCaixaTmp()
                                     ->query("select codigo,codigofornecedor from " + TabelaSerialCaixa() +
                                             " where lancado in ('S','T')")
                                     .rows)
            DevolverSerialAoEstoque(caixa_->venda.empresa, linha.at(0).value_or(QString()),
                                    linha.at(1).value_or(QString()));
        // Must come after the loop above, which reads from this very table the serials to give
        // back.
        ExecutarCaixa("delete from " + TabelaSerialCaixa(), ConexaoCaixaTmp());
        ExecutarCaixa("delete from " + TabelaItensCaixa(), ConexaoCaixaLocal());
        LiberarPreVendas();
    } catch (const SqlError& e) {
        MostrarMensagem(ComUsuario(", não foi possível limpar a venda: ") + QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    // Replacing the whole context drops the multiplier, the sale number, the capture origin and
    // the totals in one go, so a field added to ContextoVenda is reset without a change here.
    // Company and seller are carried over by hand because they outlast a sale.
    const QString empresa = caixa_->venda.empresa;
    const QString vendedor = caixa_->venda.vendedor;
    caixa_->venda = ContextoVenda{};
    caixa_->venda.empresa = empresa;
    caixa_->venda.vendedor = vendedor;
    caixa_->venda.cliente = QStringLiteral("CONSUMIDOR");
    caixa_->AbrirItens(Settings().text("CaixaOrdemItens"));
    caixa_->SomaCaixa();
    PnProduto->setText("  Caixa Livre");
    PnNumeroVenda->hide();
    AtualizarGrade();
}

void TBalcao::ComoPagarClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    // An edit still open in the grid's data set is saved first, so that the totals are taken from
    // the stored rows.
    if (itens.active() && (itens.state() == Dataset::State::Edit || itens.state() == Dataset::State::Insert))
        itens.post();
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
    // Comes before the payment window opens, so a sale below the profit limit is dealt with while
    // it can still be changed.
    if (caixa_->PedirSenhaLucroAbaixo)
        LiberarVendaLucroBaixo(caixa_->venda.cliente, TabelaItensCaixa(), caixa_->venda.empresa);
    const bool nfce = ConfigLocalAtiva("emitirnfcefinalvenda");
    const bool sat = ConfigLocalAtiva("emitircfesatfinalvenda");
    // The question depends on notafiscalpaulista together with at least one of the two document
    // options; with both of those off the tax number is not asked for.
    if (ConfigAtiva("notafiscalpaulista") && (nfce || sat) &&
        MostrarMensagem(ComUsuario(", deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?"),
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        FuncaoIndisponivel("CPF / CNPJ do consumidor (administração do caixa)");
    // Sums again just before payment, because the steps above may have taken time or changed the
    // sale.
    caixa_->SomaCaixa();
    // The payment window answers through this variable. Resetting it first keeps the "1" of the
    // previous sale from passing for a payment when the window is closed without paying, or does
    // not open.
    EstadoVariaveis().ResultadoPagamento = "0";
    AbrirJanela("TCaixaPagamento", "F5 Pagar (pagamento e recibos do caixa)");
    // Not paid: the items are read again, the total is recomputed and the same sale goes on, with
    // nothing cleared.
    if (EstadoVariaveis().ResultadoPagamento != "1") {
        caixa_->AbrirItens(Settings().text("CaixaOrdemItens"));
        caixa_->SomaCaixa();
        AtualizarGrade();
        return;
    }
    // Copied out now, because LimparDados replaces the context that holds it.
    const QString numero = caixa_->venda.numeroVenda;
    // A number containing "OR-" skips both the apportioning of the discount and the fiscal
    // document, whatever the two options say.
    if ((nfce || sat) && !numero.contains("OR-")) {
        RatearDesconto(caixa_->venda.empresa, numero);
        FuncaoIndisponivel(nfce ? QStringLiteral("NFC-e da venda (emissão de NFC-e)")
                                : QStringLiteral("CF-e SAT da venda (SAT CF-e)"));
    }
    LimparDados();
    raise();
    DEntrada->setFocus();
}

void TBalcao::BtCxExcluirClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        return;
    const int linha = modelo_ ? modelo_->currentRow() : -1;
    // The grid counts rows from 0 and the data set from 1, so row 0 is record 1. Without a
    // selected row the data set's own current record is the one offered for removal.
    if (linha >= 0)
        itens.setRecNo(linha + 1);
    const QString descricao = itens.fieldByName("descricao").asString();
    if (MostrarMensagem(ComUsuario(", deseja excluir o ítem [ " + descricao + " ] ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    // Either the user holds the right, or the release hook grants it for this item. It is asked
    // after the confirmation, so nobody is called to authorise a removal the cashier would have
    // cancelled.
    if (!TemDireito("CaixaExcluirItem", false) &&
        !GanchosNegocio::atual().PedirLiberacao("Autorização para Excluir", "caixaexcluiritem", descricao))
        return;
    // Reads the current record, so the log has to be written before the row is removed.
    auto f = [&itens](const char* nome) { return itens.fieldByName(nome).asString(); };
    GravarLog("Excluir Ítem", "Vendedor  =>" + f("vendedor") + "\rCódido    =>" + f("codigo") +
                                  "\rDescrição =>" + f("descricao") + "\rAcréscimo =>" + f("ACRESCIMO") +
                                  "\rDesconto  =>" + f("DESCONTO") + "\rUnitário  =>" + f("PRECOUNITARIO") +
                                  "\rQtde      =>" + f("qtde") + "\rTotal     =>" + f("total"));
    itens.remove();
    caixa_->SomaCaixa();
    // With the last item gone the desk is idle again, and the seller returns to the logged-in user
    // in case another had been chosen for this sale.
    if (itens.isEmpty()) {
        PnProduto->setText("  Caixa Livre");
        caixa_->venda.vendedor = NomeUsuario;
    }
    AtualizarGrade();
}

void TBalcao::CapturarBalcaoClick()
{
    InputRequest r;
    r.title = "Capturar Balcão";
    r.label = "Apenas números";
    r.parent = this;
    const auto numero = DialogService::current().input(r);
    // Cancel ends here, while a blank answer goes on to the search, unlike in
    // CapturarOrdemServicoClick.
    if (!numero)
        return;
    Dataset lista(ConexaoCaixaRede());
    lista.setSql(SqlPreVendasCaptura(caixa_->venda.empresa, *numero));
    lista.open();
    QString escolhido;
    if (lista.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
            "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    // A single match is confirmed with its customer and value. Several matches go to the list,
    // where the choice itself serves as confirmation.
    if (lista.recordCount() == 1) {
        if (MostrarMensagem(ComUsuario(", a nota de Balcão a ser capturada [" +
                                       lista.fieldByName("numero").asString() + "] Pertence a [" +
                                       lista.fieldByName("cliente").asString() + "] no valor de [" +
                                       ValorTela(lista.fieldByName("total").asFloat()) + "] ?"),
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        escolhido = lista.fieldByName("numero").asString();
    } else {
        escolhido = EscolherNumeroCaixa(this, lista, "Capturar Balcão",
                                        "Escolha a pré-venda de balcão para capturar e tecle ( enter )");
        if (escolhido.isEmpty())
            return;
    }
    // Without items, the customer on screen is just the default, so it is cleared before the
    // capture. With items already entered, the customer of the sale in progress is left as it is.
    const QString cliente = caixa_->BalcaoMaq.isEmpty() ? QString() : caixa_->venda.cliente;
    if (cliente.isEmpty())
        caixa_->venda.cliente.clear();
    if (CapturarPreVenda(*caixa_, caixa_->venda.empresa, escolhido)) {
        PnNumeroVenda->setText("Balcão " + escolhido);
        PnNumeroVenda->show();
        if (!caixa_->venda.tipoPreco.isEmpty()) {
            PnTipoPreco->setText(caixa_->venda.tipoPreco);
            PnTipoPreco->show();
        }
    } else if (caixa_->venda.cliente.isEmpty()) {
        // The capture failed and left the customer blank, so the default name is put back;
        // otherwise the next Enter in the entry field would open the customer lookup.
        caixa_->venda.cliente = QStringLiteral("CONSUMIDOR");
    }
    AtualizarGrade();
}

void TBalcao::CapturarOrdemServicoClick()
{
    // A service order is captured only into an empty sale, unlike a counter pre-sale, which may
    // join items already there.
    if (caixa_->BalcaoMaq.active() && !caixa_->BalcaoMaq.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", conclua a venda em andamento antes de capturar uma ordem de serviço !!!"),
            "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    InputRequest r;
    r.title = "Capturar Ordem de Serviço";
    r.label = "Apenas números";
    r.parent = this;
    const auto numero = DialogService::current().input(r);
    if (!numero)
        return;
    // A blank search is refused here, before the query runs. The text may be a number or a
    // customer's name.
    if (numero->trimmed().isEmpty()) {
        MostrarMensagem(ComUsuario(", é necessário definir um número ou o nome do Cliente !!!"), "Atenção",
                        "OK");
        return;
    }
    Dataset lista(ConexaoCaixaRede());
    lista.setSql(SqlOrdensServicoCaptura(caixa_->venda.empresa, *numero, {}));
    lista.open();
    if (lista.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
            "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    // With one match the list already stands on it. With several, EscolherNumeroCaixa moves the
    // list to the chosen one, so the question below shows that document's customer and value.
    QString escolhido = lista.fieldByName("numero").asString();
    if (lista.recordCount() > 1) {
        escolhido = EscolherNumeroCaixa(this, lista, "Capturar Ordem de Serviço",
                                        "Escolha o orçamento para capturar e tecle ( enter )");
        if (escolhido.isEmpty())
            return;
    }
    if (MostrarMensagem(ComUsuario(", o documento a ser capturado [" + escolhido + "] Pertence a [" +
                                   lista.fieldByName("cliente").asString() + "] no valor de [" +
                                   ValorTela(lista.fieldByName("total").asFloat()) + "] ?"),
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    if (CapturarOrdemServico(*caixa_, caixa_->venda.empresa, escolhido)) {
        PnNumeroVenda->setText("OS " + escolhido);
        PnNumeroVenda->show();
    }
    AtualizarGrade();
}

void TBalcao::DbgVendaDblClick()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty()) {
        MostrarMensagem(ComUsuario(", não existe lançamento para alterar preço !!!"), "Alerta", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    // Read before the price changes, as it decides both the warning now and the reset of the
    // payment at the end.
    const bool doBalcao = caixa_->venda.origemCapturada == "balcao";
    if (doBalcao &&
        MostrarMensagem(ComUsuario(", alterar um movimento vindo do balcão, fará com que ele perca as "
                                   "informações de pagamento! Deseja continuar ?"),
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    // Checked before the dialog opens, so a user without the right does not get to type a price.
    if (!TemDireito("caixaalterarpreco", false)) {
        MostrarMensagem(ComUsuario(", você não tem direito para alterar o preço !"), "Alerta", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    // Moves the data set to the highlighted row (grid row 0 is record 1), since the recno handed
    // to the dialog comes from the current record.
    if (modelo_ && modelo_->currentRow() >= 0)
        itens.setRecNo(modelo_->currentRow() + 1);
    const QString recno = itens.fieldByName("recno").asString();
    TFrmCaixaAlterarPreco dialogo(recno, this);
    ExecModal(dialogo);
    // Covers a cancelled dialog and a confirmed price that changed nothing. In both cases a
    // captured sale keeps its payment details.
    if (!dialogo.alterado)
        return;
    caixa_->AbrirItens(Settings().text("CaixaOrdemItens"));
    caixa_->SomaCaixa();
    // The payment brought from the counter no longer matches the new total. The whole value goes
    // to the first slot and the others are emptied: items of 100 with 20 returned leave pagamento1
    // at 80. It runs after SomaCaixa, so the totals include the new price.
    if (doBalcao)
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set pagamento1=" +
                          ValorSql(caixa_->venda.totalItens - caixa_->venda.totalDevolvido) +
                          ",pagamento2=0,pagamento3=0,pagamento4=0,forma1='',forma2='',forma3='',forma4=''",
                      ConexaoCaixaLocal());
    AtualizarGrade();
}

void TBalcao::VerClienteClick()
{
    // The customer's display name from the registry's F3 lookup.
    QString cliente;
    try {
        cliente = AbrirAjudaF3("cliente", "rede", "Fantasia", "Nome", {}, "Clientes", 250, 250, 0, 520, {},
                               "Fantasia", {}, nullptr, {}, true, {}, {});
    } catch (const SilentAbort&) {
    }
    if (cliente.trimmed().isEmpty())
        return;
    caixa_->venda.cliente = cliente.trimmed();
    // The customer's credit left, shown while the sale goes on.
    const QStringList credito =
        LinhaCaixa("select limitecredito from cliente where fantasia=" + ColocarAspas(caixa_->venda.cliente) +
                       " limit 0,1",
                   ConexaoCaixaRede());
    // A name that is not in the registry counts as having no credit, which hides the credit panel.
    const double limite = credito.isEmpty() ? 0 : credito.at(0).toDouble();
    caixa_->venda.credito = ValorTela(limite);
    PnSaldo->setVisible(limite > 0);
    // The sale is passed as a negative amount because it uses up credit: items of 120 with 20
    // returned pass -100.
    if (limite > 0)
        caixa_->MostraLimite(-(caixa_->venda.totalItens - caixa_->venda.totalDevolvido));
}

void TBalcao::VendedorClick()
{
    const QString vendedor = GanchosNegocio::atual().EscolherVendedor(
        "Vendedor", "empresa=" + ColocarAspas(caixa_->venda.empresa), ControlRef{});
    // An empty answer means that nobody was chosen, and the current seller stays.
    if (!vendedor.isEmpty())
        caixa_->venda.vendedor = vendedor;
}

void TBalcao::BtSerieClick()
{
    // Spares a shop that works without serial numbers the collecting loop; one row in `serie` is
    // enough to go on.
    if (!ExisteCaixa("select recno from serie limit 0,1", ConexaoCaixaRede())) {
        MostrarMensagem(
            ComUsuario(", não existe número de série associado aos produtos para ser lançado !!!"), "Atenção",
            "OK", {.cor = Amarelo});
        return;
    }
    // Each serial scanned is collected until the cashier leaves the box empty.
    for (;;) {
        InputRequest r;
        r.title = "Lançamento de Serial";
        r.label = "Sérial";
        r.parent = this;
        const auto serial = DialogService::current().input(r);
        if (!serial || serial->trimmed().isEmpty())
            break;
        // The result is not needed here: a refusal has already been shown, and the loop goes on to
        // the next serial.
        ColetarSerial(*caixa_, *serial);
    }
    // Counts the work table and not this loop's scans, so serials kept from an earlier press of
    // the button are offered again even if nothing was scanned now.
    if (SeriaisColetados() == 0)
        return;
    if (MostrarMensagem(ComUsuario(", os seriais serão lançados na venda agora concorda ?"), "Responda-me",
                        "?", {.cor = Amarelo}) == "SIM")
        LancarSeriaisColetados(*caixa_, *entrada_);
    else if (MostrarMensagem(ComUsuario(", abortar o processo de inclusão dos sériais?"), "Responda-me", "?",
                             {.cor = Amarelo}) != "NAO")
        DescartarSeriaisColetados();
    AtualizarGrade();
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
    // Grid movements are tied to an item by the machine code followed by the item's recno, joined
    // as text: machine "12" and recno "57" give "1257". This keeps equal recnos of different
    // machines apart.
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

// Shows a picture for the current item, called by the sale through `tela.mostrarFigura`. With no
// item open the last picture stays.
void TBalcao::MostraFigura()
{
    Dataset& itens = caixa_->BalcaoMaq;
    if (!itens.active() || itens.isEmpty())
        return;
    // The random picker is passed in as a function, so the rule that chooses the picture does not
    // draw the number itself.
    const FiguraItemCaixa f = FiguraDoItemCaixa(itens.fieldByName("codigo").asString(), caixa_->venda.empresa,
                                                caixa_->MostrarFotoProduto, caixa_->FiguraRandomica,
                                                caixa_->MaiorGrupo, SortearFigura);
    QPixmap figura;
    // A picture that cannot be read leaves the previous one.
    if (!f.imagem.isEmpty() ? figura.loadFromData(f.imagem)
                            : (!f.arquivo.isEmpty() && figura.load(f.arquivo)))
        ImFigura->setPixmap(figura.scaled(ImFigura->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TBalcao::SigaCodigoFabricaClick()
{
    try {
        entrada_->GravarItemPendente(EdCodigoFabrica->text());
    } catch (const SilentAbort&) {
        // Refused by the item rules with their message: the item is gone.
    }
    // Runs after success and refusal alike, because in both cases the item is no longer waiting
    // and the total may have changed.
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

void TBalcao::BtInfoClick()
{
    AbrirJanela("TGeralInfoSistema", "Informações do sistema");
}

void TBalcao::EstokClick()
{
    QString empresaCaptura;
    // The search fills `empresaCaptura` with the company the product was picked from.
    const QString codigo = TListaProdutosCaixa::MostrarCaixa(
        caixa_->venda.empresa, "tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'", empresaCaptura);
    if (codigo.isEmpty())
        return;
    // Set before EntrarTexto, so the company is already in place when the code is entered. A
    // cancelled search leaves the earlier value alone.
    entrada_->empresaBaixa = empresaCaptura;
    EntrarTexto(codigo);
}

// Connects the serial reader when the machine is set up for one. Its codes go straight to
// EntrarTexto, without the customer and seller checks that Enter makes in the entry field.
void TBalcao::AbrirLeitor()
{
    const QString porta = Settings().text("leitorporta").trimmed();
    // Both settings must be filled in; otherwise the machine works without a reader and no message
    // is shown.
    if (porta.isEmpty() || Settings().text("leitorserial").trimmed().isEmpty())
        return;
    leitor_ = std::make_unique<TLeitorCaixa>([this](const QString& codigo) { EntrarTexto(codigo); });
    QString erro;
    if (!leitor_->Abrir(porta, Settings().text("leitorbaudrate"), Settings().text("leitordatabits"),
                        Settings().text("leitorstopbits"), erro)) {
        // Dropping the object leaves `leitor_` null, which is what closeEvent and the destructor
        // test before closing it. The desk goes on with the keyboard.
        leitor_.reset();
        MostrarMensagem(ComUsuario(", Um outro programa já está usando a porta, ou a mesma não existe"),
                        "Atenção", "OK", {.cor = Amarelo});
    }
}

// Edits the price of one item, identified by its recno. The dialog reads and writes the item
// through PrecoAtualItem and DefinirPrecoItem and does not touch the screen's data set, which is
// why DbgVendaDblClick reopens the items afterwards.
TFrmCaixaAlterarPreco::TFrmCaixaAlterarPreco(const QString& recno, QWidget* parent)
    : QDialog(parent), recno_(recno)
{
    setObjectName("FrmCaixaAlterarPreco");
    setWindowTitle("Definir Preço");
    auto* raiz = new QVBoxLayout(this);
    EdPreco = new QLineEdit(PrecoAtualItem(recno), this);
    EdPreco->setObjectName("EdPreco");
    raiz->addWidget(new QLabel("Preço", this));
    raiz->addWidget(EdPreco);
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("BtOk");
    raiz->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(EdPreco, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
}

void TFrmCaixaAlterarPreco::Confirmar()
{
    // A blank or unreadable setting becomes 0 here and is passed on as such.
    const double maximo = Settings().text("DescontoMaximoPermitido").toDouble();
    const ResultadoPrecoItem r = DefinirPrecoItem(recno_, TextoParaValor(EdPreco->text()), maximo);
    if (!r.recusa.isEmpty()) {
        // Recognises the refusal by its wording, so changing that message in DefinirPrecoItem
        // would disable this reset. A price beyond the allowed discount is replaced with the
        // current one; after other refusals the typed text stays for correction.
        if (r.recusa.contains("acima do Permitido"))
            EdPreco->setText(PrecoAtualItem(recno_));
        MostrarMensagem(r.recusa, "Alerta", "ERRO", {.cor = Vermelho});
        EdPreco->setFocus();
        return;
    }
    // Tells the caller whether to reload. The dialog is accepted even when the price was left the
    // same.
    alterado = r.alterado;
    accept();
}

// Asks the cashier to accept or reject a product before it is entered. The labels start empty, so
// Mostrar has to be called before the dialog runs.
TConfirmaProduto::TConfirmaProduto(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfirmaProduto");
    setWindowTitle("Confirmação de Produto");
    auto* raiz = new QVBoxLayout(this);
    EdEmpresa = new QLabel(this);
    LbDescricao = new QLabel(this);
    LbCodigo = new QLabel(this);
    LbCodigoFabrica = new QLabel(this);
    LbPreco = new QLabel(this);
    for (QLabel* l : {EdEmpresa, LbDescricao, LbCodigo, LbCodigoFabrica, LbPreco})
        raiz->addWidget(l);
    auto* botoes = new QHBoxLayout;
    auto* aceito = new QPushButton("&Aceito", this);
    aceito->setObjectName("BtAceito");
    auto* rejeitado = new QPushButton("&Rejeitado", this);
    rejeitado->setObjectName("BtRejeitado");
    botoes->addWidget(aceito);
    botoes->addWidget(rejeitado);
    raiz->addLayout(botoes);
    connect(aceito, &QPushButton::clicked, this, &QDialog::accept);
    connect(rejeitado, &QPushButton::clicked, this, &QDialog::reject);
}

void TConfirmaProduto::Mostrar(const QString& codigo, const QString& descricao, const QString& empresa,
                               const QString& preco, const QString& codigoFornecedor)
{
    EdEmpresa->setText(empresa);
    LbDescricao->setText(" " + descricao);
    LbCodigo->setText(" " + codigo);
    LbCodigoFabrica->setText("Código Fábrica  :   " + codigoFornecedor);
    // A product without a supplier code hides the line instead of showing the caption with nothing
    // after it.
    LbCodigoFabrica->setVisible(!codigoFornecedor.trimmed().isEmpty());
    LbPreco->setText(" " + SimboloMoeda + " " + preco);
}
