#include "till/ui/consumidor_telas.h"

#include "till/consumidor_caixa.h"
#include "till/nfce_caixa.h"
#include "till/reimpressao_caixa.h"
#include "till/sql_caixa.h"

#include "core/config/settings.h"
#include "core/documents/document_counters.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/dialog_service.h"
#include "receipts/ui/caixa_impressao.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>

namespace {
// A number box that keeps its own Enter: it runs the window's step once and goes no further (the
// forms' common set-up would walk on to the next control, and the window itself would take the
// key again).
class EnterDoNumero : public QObject
{
public:
    EnterDoNumero(QLineEdit* caixa, std::function<void()> acao) : QObject(caixa), acao_(std::move(acao))
    {
        caixa->setProperty("enterProprio", true);
        caixa->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        acao_();
        return true;
    }

private:
    std::function<void()> acao_;
};
} // namespace

TCaixaGeralNotaPaulista::TCaixaGeralNotaPaulista(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralNotaPaulista");
    setWindowTitle("Nota Fiscal Paulista");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Nota Fiscal do Consumidor", this));
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    DbCpf = new QLineEdit(this);
    DbCpf->setObjectName("DbCpf");
    DbNome = new QLineEdit(this);
    DbNome->setObjectName("DbNome");
    // The boxes hold what their columns on the current-sale row hold (cpf 14, cliente 60): a longer
    // name would be cut on the row, which the receipt reads, and go on whole as the sale's customer.
    DbCpf->setMaxLength(14);
    DbNome->setMaxLength(60);
    DbEndereco = new QPlainTextEdit(this);
    DbEndereco->setObjectName("DbEndereco");
    LbEndereco = new QLabel(" Endereço :", this);
    form->addRow(" CPF :", DbCpf);
    form->addRow(" Nome :", DbNome);
    form->addRow(LbEndereco, DbEndereco);
    LbEndereco->hide();
    DbEndereco->hide();
    BtSairCpf = new QPushButton("Sair", this);
    BtSairCpf->setObjectName("BtSairCpf");
    BtSairCpf->setToolTip("saída");
    // Enter belongs to the fields: it never presses the exit.
    BtSairCpf->setAutoDefault(false);
    raiz->addWidget(BtSairCpf);
    connect(BtSairCpf, &QPushButton::clicked, this, &QDialog::reject);
    // The common form set-up: entering a box selects its text (the name opened with the sale's
    // customer is replaced by what is typed, not added to), Esc leaves; the two boxes keep their
    // own Enter.
    for (QLineEdit* caixa : {DbCpf, DbNome}) {
        caixa->setProperty("enterProprio", true);
        caixa->installEventFilter(this);
    }
    AjustarTela(this);
}

bool TCaixaGeralNotaPaulista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || (objeto != DbCpf && objeto != DbNome))
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == DbNome) {
        BtSigaCpfClick();
    } else if (DbCpf->text().trimmed().isEmpty() || CpfConsumidorAceito(DbCpf->text())) {
        DbNome->setFocus(Qt::TabFocusReason);
    } else {
        DbCpf->setFocus();
    }
    return true;
}

void TCaixaGeralNotaPaulista::Executar(const QString& texto)
{
    const bool comEndereco = texto == "cpf";
    const ConsumidorCaixa c =
        IniciarConsumidorCaixa(comEndereco ? std::nullopt : std::optional<QString>(texto));
    DbCpf->setText(c.cpf);
    DbNome->setText(c.nome);
    DbEndereco->setPlainText(c.endereco);
    LbEndereco->setVisible(comEndereco);
    DbEndereco->setVisible(comEndereco);
    ExecModal(*this);
}

void TCaixaGeralNotaPaulista::BtSigaCpfClick()
{
    if (!ConfirmarConsumidorCaixa({DbCpf->text(), DbNome->text(), DbEndereco->toPlainText()})) {
        // The CPF is checked first: a CPF refused goes back to the CPF, with or without a name.
        (CpfConsumidorValido(DbCpf->text()) && DbNome->text().trimmed().isEmpty() ? DbNome : DbCpf)
            ->setFocus();
        return;
    }
    accept();
}

TCxReimprimirVenda::TCxReimprimirVenda(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCxReimprimirVenda");
    setWindowTitle(" Reimprimir Venda");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Reimprimir Venda / O.S.", this));
    raiz->addWidget(new QLabel("Número", this));
    NumVenda = new QLineEdit(this);
    NumVenda->setObjectName("NumVenda");
    NumVenda->setInputMask("99999999/NN;_");
    raiz->addWidget(NumVenda);
    CkVenda = new QRadioButton("Venda", this);
    CkVenda->setObjectName("CkVenda");
    CkVenda->setChecked(true);
    CkOs = new QRadioButton("Ordem de Serviço", this);
    CkOs->setObjectName("CkOs");
    raiz->addWidget(CkVenda);
    raiz->addWidget(CkOs);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("Enter", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar");
    BtSair = new QPushButton("Esc", this);
    BtSair->setObjectName("BtSair");
    BtSair->setToolTip("Saída ");
    // Enter in the number runs the reprint once, never a button besides.
    BtSiga->setAutoDefault(false);
    BtSair->setAutoDefault(false);
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSair);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, &TCxReimprimirVenda::BtSigaClick);
    new EnterDoNumero(NumVenda, [this] { BtSigaClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    // The common form set-up: entering the number selects it, so the number typed replaces the
    // one offered (the mask has no room left to type into), and Esc leaves.
    AjustarTela(this);
}

void TCxReimprimirVenda::Executar()
{
    NumVenda->setText(NumeroReimpressaoPadrao(AgoraTill().date().year()));
    ExecModal(*this);
}

void TCxReimprimirVenda::BtSigaClick()
{
    const bool os = CkOs->isChecked();
    const auto doc = BuscarDocumentoReimpressao(os, NumVenda->text());
    if (!doc || !ConfirmarReimpressao(*doc)) {
        NumVenda->setFocus();
        return;
    }
    if (!TemDireito("CaixaLiberaReimpressao", false) &&
        !PedirLiberacao("Liberar Reimpressão", "CaixaLiberaReimpressao",
                        "Liberação de Reimpressão venda [" + doc->numero + "]", false,
                        EstadoVariaveis().CorSolida, 0, {}))
        return;
    TCaixaImpressao impressao;
    // Out of the way while the note prints; back for the next number.
    setWindowState(windowState() | Qt::WindowMinimized);
    const QString layout = LayoutExtraCaixa();
    if (!layout.isEmpty())
        impressao.ImpressaoExtraCaixa(layout, doc->tabela, os ? "osdet" : "vendadet", EmpresaPadrao,
                                      doc->numero, NumVenda);
    else
        impressao.NotaVenda(os ? "os" : "Venda", os ? "osdet" : "VendaDet", EmpresaPadrao, doc->numero, "V",
                            0);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    RegistrarReimpressao(*doc);
    NumVenda->setFocus();
}

TCxNotaFiscal::TCxNotaFiscal(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCxNotaFiscal");
    setWindowTitle("Emitir nota fiscal consumidor eletrônica");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Número (Enter)", this));
    NumVenda = new QLineEdit(this);
    NumVenda->setObjectName("NumVenda");
    DefinirNumero({});
    raiz->addWidget(NumVenda);
    CkSolicitarCpf = new QCheckBox("Solicitar CPF", this);
    CkSolicitarCpf->setObjectName("CkSolicitarCpf");
    CkSolicitarCpf->setToolTip("marcando esta opção o sistema irá solicitar o CPF/CNPJ do destinatário");
    CkSolicitarCpf->setChecked(true);
    raiz->addWidget(CkSolicitarCpf);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        botoes->addWidget(b);
    };
    botao(ImSaida, "ImSaida", "Saída (esc)", "Saída");
    botao(ImEditar, "ImEditar", "&Editar", "Acessar Movimento de estoque");
    botao(ImSiga, "ImSiga", "&Siga", "Emitir NFCe");
    for (QPushButton* b : {ImSaida, ImEditar, ImSiga})
        b->setAutoDefault(false);
    raiz->addLayout(botoes);
    connect(ImSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImSiga, &QPushButton::clicked, this, &TCxNotaFiscal::BtSigaClick);
    new EnterDoNumero(NumVenda, [this] { BtSigaClick(); });
    connect(ImEditar, &QPushButton::clicked, this, [this] {
        hide();
        PedidoDocumento documento;
        documento.registro = NumVenda->text();
        documento.formulario = this;
        if (!AbrirDocumentoRegistrado("TEstoqueSaida.Documento", documento))
            AbrirJanela("TEstoqueSaida", "Documentos Comerciais");
        show();
    });
    // The common form set-up, as the reprint's: the number offered is selected on entering it.
    AjustarTela(this);
}

void TCxNotaFiscal::DefinirNumero(const QString& numero)
{
    // A sale's or order's number: kind, eight digits, slash and till, the dash and slash put in as
    // typed. Every place is optional, so Enter on a number left short still reaches its check and
    // its message (a required place would swallow the Enter). A DAV quote's number is longer than
    // the mask and is shown whole, unmasked.
    NumVenda->setInputMask(numero.startsWith("DAV") ? QString() : QStringLiteral("xx-00000000/xx;_"));
    NumVenda->setText(numero);
}

void TCxNotaFiscal::Executar()
{
    // The calling window is not minimised: on X11 a window manager takes the modal prompt, which
    // is transient for it, down with it, and the prompt already stands over the cash desk.
    if (!NumVenda->text().contains(QRegularExpression("[0-9]")))
        DefinirNumero(NumeroDocumentoGerado);
    ExecModal(*this);
}

void TCxNotaFiscal::BtSigaClick()
{
    std::function<void(const QString&)> pedirCpf;
    if (CkSolicitarCpf->isChecked())
        pedirCpf = [this](const QString& cliente) { TCaixaGeralNotaPaulista(this).Executar(cliente); };
    EmitirNfceCaixa(NumVenda->text(), pedirCpf);
    NumVenda->setFocus();
}
