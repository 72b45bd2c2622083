/*
 * Builds the freight payment panel and carries one freight amount from the current document to a
 * payable. ImFreteClick takes the amount and the document's key from the freight dataset, asks the
 * user and fills the fields; SigaFreteClick checks them and hands them to LancarPagamentoFrete.
 * The amount and key stay in members between these two steps, so ImFreteClick must have run before
 * anything is written. Leaving goes through SaidaFreteClick, which hides the panel and returns the
 * focus to the list. The event filter serves the calendars and the supplier list.
 */
#include "documents/ui/frete_documento.h"

#include "documents/consultas_movimento.h"
#include "documents/estoque_arq.h"
#include "documents/pagamento_frete.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/date_texts.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TPainelFrete::TPainelFrete(QWidget* tela, TEstoqueArq& arq, QWidget* lista)
    : QFrame(tela), tela_(tela), arq_(arq), lista_(lista)
{
    setObjectName("PnFrete");
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* grade = new QGridLayout(this);
    auto* titulo = new QLabel("  Pagamento do Frete", this);
    titulo->setObjectName("Label42");
    grade->addWidget(titulo, 0, 0, 1, 4);
    int linha = 1;
    // Puts a label and its field on the current grid row and then advances `linha`, which is
    // shared by reference with the constructor. After a call the row just filled is therefore
    // `linha - 1`.
    auto rotulo = [&](const char* nome, const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        if (nome)
            l->setObjectName(nome);
        grade->addWidget(l, linha, 0);
        grade->addWidget(campo, linha, 1, 1, 3);
        ++linha;
        return l;
    };
    auto edit = [&](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        return c;
    };
    Valor = new QLabel(this);
    Valor->setObjectName("Valor");
    rotulo(nullptr, "Valor", Valor);
    rotulo(nullptr, "Fornecedor [ Nome Fantasia ]", FornecedorFrete = edit("FornecedorFrete"));
    QLabel* vencimento = rotulo("Image8", "Vencimento", VencimentoFrete = edit("VencimentoFrete"));
    ImPagamentoFrete = new QLabel(this);
    ImPagamentoFrete->setObjectName("ImPagamentoFrete");
    ImPagamentoFrete->setToolTip("Vencimento");
    // The image goes on the due date's row. Valor took row 1, the supplier 2 and the due date 3,
    // so `linha` is now 4 and `linha - 1` is 3.
    grade->addWidget(ImPagamentoFrete, linha - 1, 4);
    QLabel* pagamento = rotulo("Image9", "Pagamento", PagamentoFrete = edit("PagamentoFrete"));
    rotulo(nullptr, "N.Cheque / Cartão", ChequeFrete = edit("ChequeFrete"));
    rotulo(nullptr, "Forma de Pagamento", FormaFrete = combo("FormaFrete"));
    rotulo(nullptr, "Conta Saque", ContaFrete = combo("ContaFrete"));
    rotulo(nullptr, "Centro de Custo Principal", PrincipalFrete = combo("PrincipalFrete"));
    rotulo(nullptr, "Centro de Custo Secundário", SecundarioFrete = combo("SecundarioFrete"));
    rotulo(nullptr, "Histórico do Pagamento", HistoricoFrete = edit("HistoricoFrete"));
    ConciliadoFrete = new QRadioButton("Conciliado", this);
    ConciliadoFrete->setObjectName("ConciliadoFrete");
    NaoConciliadoFrete = new QRadioButton("Não Conciliado", this);
    NaoConciliadoFrete->setObjectName("NaoConciliadoFrete");
    NaoConciliadoFrete->setChecked(true);
    grade->addWidget(ConciliadoFrete, linha, 0);
    grade->addWidget(NaoConciliadoFrete, linha++, 1);
    SigaFrete = new QPushButton("Enter", this);
    SigaFrete->setObjectName("SigaFrete");
    SigaFrete->setToolTip("Executar");
    SaidaFrete = new QPushButton("Esc", this);
    SaidaFrete->setObjectName("SaidaFrete");
    SaidaFrete->setToolTip("Sair de Doc");
    grade->addWidget(SigaFrete, linha, 2);
    grade->addWidget(SaidaFrete, linha, 3);
    connect(SigaFrete, &QPushButton::clicked, this, [this] { SigaFreteClick(); });
    connect(HistoricoFrete, &QLineEdit::returnPressed, this, [this] { SigaFreteClick(); });
    connect(SaidaFrete, &QPushButton::clicked, this, [this] { SaidaFreteClick(); });
    // The labels open the calendar of their date, at the label's place in the panel.
    const struct
    {
        QLabel* rotulo;
        QLineEdit* data;
    } calendarios[] = {{vencimento, VencimentoFrete}, {ImPagamentoFrete, VencimentoFrete}, {pagamento, PagamentoFrete}};
    for (const auto& c : calendarios) {
        c.rotulo->setCursor(Qt::PointingHandCursor);
        c.rotulo->installEventFilter(this);
        // The target is stored as a QObject pointer, and eventFilter reads it back as exactly that
        // type before casting it to the line edit. A label without this property gets no calendar.
        c.rotulo->setProperty("dataAlvo", QVariant::fromValue<QObject*>(c.data));
    }
    // Entering the carrier drops the suppliers' list down under it.
    FornecedorFrete->installEventFilter(this);
    // The panel is built with the screen but stays out of sight until ImFreteClick has filled it.
    hide();
}

// Goes through its refusals first (no freight, payable already there, user says no) and touches
// the input fields only after them, so a refused call leaves the earlier entries as they were.
void TPainelFrete::ImFreteClick(bool clicado)
{
    Dataset& f = arq_.Frete;
    // A freight of zero or less is not offered at all, whether the call came from the button or
    // from saving.
    if (!f.active() || f.isEmpty() || !(f.fieldByName("frete").asFloat() > 0))
        return;
    // Amount and key are copied here because SigaFreteClick runs later, when the freight dataset
    // may stand on another record.
    valor_ = f.fieldByName("frete").asFloat();
    empresa_ = f.fieldByName("empresa").asString();
    numero_ = f.fieldByName("numero").asString();
    if (FreteLancado(QvDbGlobal().Rede, empresa_, numero_)) {
        if (clicado)
            MostrarMensagem(NomeUsuario + ", já existe lançamento de frete " + "para esse movimento !!!",
                            "Atenção", "ERRO", {.foco = lista_});
        return;
    }
    ImPagamentoFrete->setText("$");
    // Only the answer "SIM" goes on; closing the question in another way counts as a refusal.
    if (MostrarMensagem(NomeUsuario + ", deseja lançar o valor do frete " + "para contas a pagar ?",
                        "Responda-me", "?") != "SIM")
        return;
    Valor->setText(ValorComMilhar(valor_));
    FornecedorFrete->setText(f.fieldByName("cliente").asString());
    VencimentoFrete->setText(DataHoje().toString("dd/MM/yyyy"));
    PagamentoFrete->clear();
    ChequeFrete->clear();
    HistoricoFrete->setText("Pagamento Frete Doc.: " + numero_);
    // Restricts both cost centre lists to the rows whose Tipox is D or A; accounts and payment
    // methods are loaded without a condition.
    const QString debitoOuAmbos = "Tipox=" + ColocarAspas("D") + " or Tipox=" + ColocarAspas("A");
    CarregarCombo(ContaFrete, nullptr, "Conta", "ClienteConta", {}, {}, true, true);
    CarregarCombo(FormaFrete, nullptr, "FormaPag", "Descricao", {}, {}, true, true);
    CarregarCombo(PrincipalFrete, nullptr, "ccustop", "Descricao", debitoOuAmbos, {}, false, true);
    CarregarCombo(SecundarioFrete, nullptr, "ccustos", "Descricao", debitoOuAmbos, {}, false, true);
    // SigaFreteClick switches this button off when it writes, so it has to be switched on again
    // for each new freight.
    SigaFrete->setEnabled(true);
    CentralizarPainel(this, tela_, width(), height(), true, {});
    raise();
    VencimentoFrete->setFocus();
}

// Both dates may stay blank. A payment date is what marks the freight as paid, and only then is a
// withdrawal account required; without one the method stops with the panel still open and the
// entries kept.
void TPainelFrete::SigaFreteClick()
{
    if (!DataVazia(VencimentoFrete->text()))
        ValidarDataEdit(VencimentoFrete->text(), "a data do Vencimento", VencimentoFrete);
    const bool pago = !DataVazia(PagamentoFrete->text());
    if (pago) {
        ValidarDataEdit(PagamentoFrete->text(), "a data do Pagamento", PagamentoFrete);
        if (ContaFrete->currentText().trimmed().isEmpty()) {
            MostrarMensagem("A Conta de Saque não pode ficar em Branco.", "Atenção", "ERRO",
                            {.foco = ContaFrete});
            return;
        }
    }
    ::PagamentoFrete p;
    // The leading `::` on the declaration is needed: inside this class the plain name
    // PagamentoFrete means the payment date's line edit, which hides the struct.
    p.empresa = empresa_;
    p.numero = numero_;
    p.valor = valor_;
    p.fornecedor = FornecedorFrete->text();
    // A date that counts as blank is passed as an empty string, so leftover separators in the
    // field do not reach the payable.
    p.vencimento = DataVazia(VencimentoFrete->text()) ? QString() : VencimentoFrete->text();
    p.pagamento = pago ? PagamentoFrete->text() : QString();
    p.cheque = ChequeFrete->text();
    p.forma = FormaFrete->currentText();
    p.conta = ContaFrete->currentText();
    p.custoPrincipal = PrincipalFrete->currentText();
    p.custoSecundario = SecundarioFrete->currentText();
    p.historico = HistoricoFrete->text();
    p.conciliado = ConciliadoFrete->isChecked();
    p.hoje = DataHoje().toString("dd/MM/yyyy");
    // From here the button stays off until ImFreteClick opens the panel for another freight.
    SigaFrete->setEnabled(false);
    const ResultadoFrete r = LancarPagamentoFrete(QvDbGlobal().Rede, p);
    // Runs whether or not the payable was written, and before the panel closes.
    arq_.Debitos("Documento");
    SaidaFreteClick();
    // The refusal is shown after the panel has closed, so a failed write has to be started again
    // from ImFreteClick.
    if (!r.lancado)
        MostrarMensagem(r.mensagem, "Atenção", "ERRO");
}

// Only hides the panel: the fields keep their text until ImFreteClick fills them again. The list
// may be null, in which case the focus is left alone.
void TPainelFrete::SaidaFreteClick()
{
    hide();
    if (lista_)
        lista_->setFocus();
}

// Watches the supplier field for focus and the date labels for a mouse release; everything else
// goes on to QFrame.
bool TPainelFrete::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == FornecedorFrete && evento->type() == QEvent::FocusIn) {
        const QPoint baixo = FornecedorFrete->mapToGlobal(QPoint(0, FornecedorFrete->height()));
        try {
            // The list is sized from the field and opens at its lower left corner: a field 150
            // wide and 24 high gives 300 and 240. The exception is caught here because Qt does not
            // support exceptions passing through its event handling.
            AbrirComboF3("fornec", "rede", "fantasia", {}, FornecedorFrete->width() * 2, baixo.x(), baixo.y(),
                         FornecedorFrete->height() * 10, FornecedorFrete, true, CampoAlvo{},
                         FornecedorFrete->font().pointSize(), nullptr, {}, {}, nullptr, false);
        } catch (const SilentAbort&) {
            // The list is open under the field and writes the choice into it.
        }
        // False lets the field process its own focus event as well; true would swallow it.
        return false;
    }
    // Objects without the "dataAlvo" property yield a null pointer here and fall through to the
    // base class.
    if (evento->type() == QEvent::MouseButtonRelease)
        if (auto* data = qobject_cast<QLineEdit*>(objeto->property("dataAlvo").value<QObject*>())) {
            auto* rotulo = static_cast<QWidget*>(objeto);
            // The coordinates are the label's position inside its parent, the panel, not on the
            // screen.
            MostrarCalendario(data, {}, rotulo->y(), rotulo->x());
            return true;
        }
    return QFrame::eventFilter(objeto, evento);
}
