#include "till/ui/dinheiro_caixa.h"

#include "till/lancamentos_caixa.h"
#include "till/sql_caixa.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/comprovante_entrada.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/printer_choice.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// An amount field entered holds its amount selected, so that what the clerk types replaces the
// "0,00" it starts with instead of going after it ("0,0010,00" read as nothing).
class SelecionarAoEntrar : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::FocusIn)
            return false;
        auto* campo = static_cast<QLineEdit*>(objeto);
        campo->event(evento);
        campo->selectAll();
        return true;
    }
};

// The window opens on its amount, selected: the clerk types the amount at once, even before the
// window gets the focus event that selects it on entering.
void AbrirNoValor(QLineEdit* valor)
{
    valor->setFocus(Qt::OtherFocusReason);
    valor->selectAll();
}

QLineEdit* CampoDinheiro(QWidget* pai, const char* nome, QFormLayout* form, const QString& rotulo,
                         const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    // The keypad's point is the decimal comma here.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains('.'))
            return;
        const int cursor = e->cursorPosition();
        e->setText(QString(t).replace('.', ','));
        e->setCursorPosition(cursor);
    });
    if (!texto.isEmpty())
        e->installEventFilter(new SelecionarAoEntrar(e));
    form->addRow(rotulo, e);
    return e;
}
// The shared drop-down of the payment forms under the field; the choice moves on to the purpose.
void ListaFormas(QLineEdit* campo, QWidget* depois, const QString& condicao)
{
    if (campo->isReadOnly())
        return;
    const QPoint baixo = campo->mapTo(campo->window(), QPoint(0, campo->height()));
    try {
        AbrirComboF3("formapag", "rede", "descricao", " " + condicao, campo->width(), baixo.x(), baixo.y(),
                     campo->height() * 8, campo, true, {}, campo->font().pointSize(), depois, {}, {}, nullptr,
                     false);
    } catch (const SilentAbort&) {
        // The list is open under the field and writes the choice into it.
    }
}

// A refused entry puts the cursor on the field its message names (the amount selected, to be
// typed over).
void VoltarAoCampo(CampoLancamento campo, QLineEdit* valor, QLineEdit* forma, QLineEdit* finalidade)
{
    if (campo == CampoLancamento::Valor)
        AbrirNoValor(valor);
    else if (campo == CampoLancamento::Forma)
        forma->setFocus(Qt::OtherFocusReason);
    else if (campo == CampoLancamento::Finalidade)
        finalidade->setFocus(Qt::OtherFocusReason);
}

// The withdrawal receipt by the printer model: the roll printers' own layout for the models
// that have one, the raw lines on the default printer for any other.
void ImprimirComprovanteRetiradaCaixa(const QStringList& linhas)
{
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    if (edicao == "Dezoviv" || edicao == "Tarvel")
        EscolherImpressoraDos(Settings().text("ImpressoraPadraoLocal"), "Salão", "matricial");
    static const QString modelos =
        "Bematech - MP4200TH,EPSON TM-T20,EPSON TM-T81,Térmica Fast,Bematech - MP4200TH,Bematech - "
        "MP4000TH,Bematech - MP2100TH,Bematech - MP2500TH,Bematech - MP20MI";
    const QString modelo = Settings().text("precontapapel");
    ImprimirMemo(!modelo.trimmed().isEmpty() && modelos.contains(modelo) ? modelo : QString(), 7, &linhas);
}
} // namespace

TCaixaGeralEntradaDinheiro::TCaixaGeralEntradaDinheiro(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralEntradaDinheiro");
    setWindowTitle("Outros Recebimentos no Caixa");
    auto* raiz = new QVBoxLayout(this);
    LbRecebimento = new QLabel("  Outros Recebimentos", this);
    LbRecebimento->setObjectName("LbRecebimento");
    raiz->addWidget(LbRecebimento);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    ValorReceber = CampoDinheiro(this, "ValorReceber", form, " Valor", "0,00");
    ValorReceber->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.]*"), ValorReceber));
    FormaReceber = CampoDinheiro(this, "FormaReceber", form, " Forma de Pagamento");
    FinalidadeReceber = CampoDinheiro(this, "FinalidadeReceber", form, " Finalidade");
    EdCaixa = CampoDinheiro(this, "EdCaixa", form, " Caixa");
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar ( Alt + S )");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(BtSiga); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {ValorReceber, FormaReceber, FinalidadeReceber, EdCaixa})
        e->installEventFilter(this);
    for (QPushButton* b : {BtSiga, BtSaida})
        b->setAutoDefault(false);
}

namespace {
bool Enter(QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(evento)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The amount takes "." (the numeric keypad's decimal key) as the decimal comma: read as a
// thousands point, "10.50" would book 1050,00.
bool PontoViraVirgula(QObject* objeto, QLineEdit* valor, QEvent* evento)
{
    if (objeto != valor || evento->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Period)
        return false;
    valor->insert(",");
    return true;
}
} // namespace

bool TCaixaGeralEntradaDinheiro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (PontoViraVirgula(objeto, ValorReceber, evento))
        return true;
    // Enter walks the fields; on the purpose it confirms.
    if (Enter(evento)) {
        if (objeto == FinalidadeReceber)
            BtSigaClick(BtSiga);
        else
            focusNextChild();
        return true;
    }
    if (evento->type() == QEvent::FocusIn) {
        // Entering any field lets the operator confirm again.
        BtSiga->setEnabled(true);
        if (objeto == FormaReceber)
            ListaFormas(FormaReceber, FinalidadeReceber, CondicaoFormasEntrada());
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCaixaGeralEntradaDinheiro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    AbrirNoValor(ValorReceber);
}

int TCaixaGeralEntradaDinheiro::Executar()
{
    EdCaixa->setText(CodigoMaquina);
    return ExecModal(*this);
}

void TCaixaGeralEntradaDinheiro::ModoAbertura()
{
    EdCaixa->setText(CodigoMaquina);
    ValorReceber->setText("0,00");
    LbRecebimento->setText("Saldo Inicial Caixa");
    FinalidadeReceber->setText("CAIXA INICIAL");
    FinalidadeReceber->setReadOnly(true);
    FinalidadeReceber->setStyleSheet("background: silver");
    FormaReceber->setText("DINHEIRO");
}

void TCaixaGeralEntradaDinheiro::SaldoInicial()
{
    // Declined, the zero opening is confirmed as the window confirms one without a sender: the
    // row, then the entry receipt when the settings print one.
    VerificarSaldoInicial(
        [this] {
            ModoAbertura();
            ExecModal(*this);
        },
        [this] {
            ModoAbertura();
            BtSigaClick(nullptr);
        });
}

void TCaixaGeralEntradaDinheiro::BtSigaClick(QObject* sender)
{
    BtSiga->setEnabled(false);
    ValorReceber->setText(ValorCaixaTexto(TextoParaValor(ValorReceber->text())));
    const bool abertura = FinalidadeReceber->isReadOnly();
    const LancamentoCaixa l{EdCaixa->text(), ValorReceber->text(), FormaReceber->text(),
                            FinalidadeReceber->text()};
    // A form typed by hand must be one of the shop's: a typo would book money under a new one.
    if (sender && !abertura && !l.forma.trimmed().isEmpty() && !FormaPagamentoCadastrada(l.forma, true)) {
        FormaReceber->setFocus();
        return;
    }
    CampoLancamento recusado = CampoLancamento::Nenhum;
    if (!EfetivarEntradaCaixa(l, abertura, sender != nullptr, &recusado)) {
        VoltarAoCampo(recusado, ValorReceber, FormaReceber, FinalidadeReceber);
        return;
    }
    if (ImprimeComprovanteEntrada())
        ImprimirComprovanteEntrada(EmpresaPadrao, ValorReceber->text(), l.forma, l.finalidade);
    accept();
}

TCaixaGeralSaidaDinheiro::TCaixaGeralSaidaDinheiro(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralSaidaDinheiro");
    setWindowTitle("Retirada de dinheiro do Caixa");
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel("  Retirada de Caixa", this);
    titulo->setObjectName("LbRecebimento");
    raiz->addWidget(titulo);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    ValorRetirada = CampoDinheiro(this, "ValorRetirada", form, " Valor", "0,00");
    FormaRetirada = CampoDinheiro(this, "FormaRetirada", form, " Forma de Pagamento");
    FinalidadeRetirada = CampoDinheiro(this, "FinalidadeRetirada", form, " Finalidade");
    EdCaixa = CampoDinheiro(this, "EdCaixa", form, " Caixa");
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar");
    BtSair = new QPushButton("Sair", this);
    BtSair->setObjectName("BtSair");
    BtSair->setToolTip("saída");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSair);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, &TCaixaGeralSaidaDinheiro::BtSigaClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {ValorRetirada, FormaRetirada, FinalidadeRetirada, EdCaixa})
        e->installEventFilter(this);
    for (QPushButton* b : {BtSiga, BtSair})
        b->setAutoDefault(false);
}

bool TCaixaGeralSaidaDinheiro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (PontoViraVirgula(objeto, ValorRetirada, evento))
        return true;
    if (Enter(evento)) {
        if (objeto == FinalidadeRetirada)
            BtSigaClick();
        else
            focusNextChild();
        return true;
    }
    if (evento->type() == QEvent::FocusIn && objeto == FormaRetirada)
        ListaFormas(FormaRetirada, FinalidadeRetirada, {});
    return QDialog::eventFilter(objeto, evento);
}

void TCaixaGeralSaidaDinheiro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    AbrirNoValor(ValorRetirada);
}

int TCaixaGeralSaidaDinheiro::Executar()
{
    EdCaixa->setText(CodigoMaquina);
    return ExecModal(*this);
}

void TCaixaGeralSaidaDinheiro::BtSigaClick()
{
    ValorRetirada->setText(ValorCaixaTexto(TextoParaValor(ValorRetirada->text())));
    const LancamentoCaixa l{EdCaixa->text(), ValorRetirada->text(), FormaRetirada->text(),
                            FinalidadeRetirada->text()};
    // A withdrawal of nothing is said so, and the window stays on its amount.
    if (TextoParaValor(l.valor) <= 0 && !l.forma.trimmed().isEmpty() && !l.finalidade.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o valor da retirada está zerado. Informe o valor a retirar.",
                        "Atenção", "OK", {.cor = Amarelo});
        AbrirNoValor(ValorRetirada);
        return;
    }
    if (!l.forma.trimmed().isEmpty() && !FormaPagamentoCadastrada(l.forma, false)) {
        FormaRetirada->setFocus();
        return;
    }
    // The receipt prints once confirmed, before the row is written.
    const RetiradaFeita feita = EfetivarRetiradaCaixa(l, [&] {
        if (ImprimeComprovanteRetirada())
            ImprimirComprovanteRetiradaCaixa(ComprovanteRetirada(NomeCompletoEmpresa(), l, AgoraTill()));
    });
    if (!feita.gravada) {
        VoltarAoCampo(feita.recusado, ValorRetirada, FormaRetirada, FinalidadeRetirada);
        return;
    }
    accept();
}
