#include "documents/ui/pagamento_venda.h"
#include "core/files/ajuda.h"
#include "documents/ui/pintura_movimento.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/tools/calculadora.h"
#include "widgets/virgula_decimal.h"

#include "core/config/settings.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The plan's grid paints as the screen's grids do, and its cell editors take a "." typed as the
// decimal comma, as every box of the screen does.
class PinturaGradePlano : public PinturaGradeMovimento
{
public:
    using PinturaGradeMovimento::PinturaGradeMovimento;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = PinturaGradeMovimento::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(new VirgulaDecimal(editor));
        return editor;
    }
};

QLineEdit* CampoPagamento(QWidget* pai, QFormLayout* f, const char* nome, const QString& rotulo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    f->addRow(rotulo, e);
    return e;
}

// The day offsets of a plan, in one row: P1, P2, ... (or CartaoP1, ...).
void DiasPagamento(QWidget* pai, QFormLayout* f, const QString& prefixo, QLineEdit** campos, int quantos)
{
    auto* linha = new QHBoxLayout;
    for (int i = 0; i < quantos; ++i) {
        campos[i] = new QLineEdit(pai);
        campos[i]->setObjectName(prefixo + QString::number(i + 1));
        linha->addWidget(campos[i]);
    }
    f->addRow("Dias", linha);
}

QString TextoValor(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QDate DataDoTexto(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
}

QString Primeiro(const ResultSet& r, int coluna)
{
    return r.rows.empty() || !r.rows[0][coluna] ? QString() : *r.rows[0][coluna];
}

} // namespace

TPagamentoVenda::TPagamentoVenda(const PedidoPagamento& pedido, QWidget* parent)
    : QDialog(parent), pedido_(pedido)
{
    setObjectName("TPagamentoVenda");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    DataEmissao = CampoPagamento(this, topo, "DataEmissao", "Data Emissão");
    ValorTotal = CampoPagamento(this, topo, "ValorTotal", "Valor Total " + SimboloMoeda);
    ValorTotal->setReadOnly(true);
    DbDesconto = CampoPagamento(this, topo, "DbDesconto", "Desconto em " + SimboloMoeda);
    DescontoPercentual = CampoPagamento(this, topo, "DescontoPercentual", "Desconto em %");
    EdMelhorDia = CampoPagamento(this, topo, "EdMelhorDia", "Melhor Dia");
    EdMelhorDia->setReadOnly(true);
    rotuloMelhorDia_ = topo->labelForField(EdMelhorDia);
    raiz->addLayout(topo);

    TSForma = new QTabWidget(this);
    TSForma->setObjectName("TSForma");
    auto novaAba = [&](const char* nome, const QString& titulo) {
        auto* w = new QWidget(TSForma);
        w->setObjectName(nome);
        TSForma->addTab(w, titulo);
        return new QFormLayout(w);
    };
    QFormLayout* f = novaAba("PgaVista", "F2 - A Vista");
    CbForma = CampoPagamento(TSForma->widget(0), f, "CbForma", "Forma de Pagamento");
    ChequeBanco = CampoPagamento(TSForma->widget(0), f, "ChequeBanco", "No. Cheque / Nome Banco ");
    f = novaAba("PgPreDatado", "F3 - A Prazo");
    QWidget* w = TSForma->widget(1);
    DataEntrada = CampoPagamento(w, f, "DataEntrada", "Data Entrada");
    Entrada = CampoPagamento(w, f, "Entrada", "Entrada");
    CbFormaEntrada = CampoPagamento(w, f, "CbFormaEntrada", "Forma de pag entrada");
    DataContagem = new QLineEdit(w);
    DataContagem->setObjectName("DataContagem");
    // The caption over the counting date pops the date picker up for it.
    f->addRow(RotuloCalendario(w, "Image8", "Data Contagem", DataContagem), DataContagem);
    EdQtdeParcelas = CampoPagamento(w, f, "EdQtdeParcelas", " Qtde parcelas");
    EdFrequencia = CampoPagamento(w, f, "EdFrequencia", " Frequência");
    IncrementarMes = new QCheckBox("Incrementar Mês", w);
    IncrementarMes->setObjectName("IncrementarMes");
    f->addRow(IncrementarMes);
    QWidget* rotuloFrequencia = f->labelForField(EdFrequencia);
    connect(IncrementarMes, &QCheckBox::toggled, this, [this, rotuloFrequencia](bool marcado) {
        EdFrequencia->setVisible(!marcado);
        rotuloFrequencia->setVisible(!marcado);
    });
    DiasPagamento(w, f, "P", P, 7);
    juros = CampoPagamento(w, f, "juros", "% Juros nas Parcelas");
    CbFormaParcela = CampoPagamento(w, f, "CbFormaParcela", "Forma de pag parcelas");
    f = novaAba("PgCartaoPre", "F4 - Cartão a Vista / Pré-Datado");
    w = TSForma->widget(2);
    DataEntradaCartao = CampoPagamento(w, f, "DataEntradaCartao", "Data Entrada");
    ValorEntradaCartao = CampoPagamento(w, f, "ValorEntradaCartao", "Entrada");
    CartaoPreEntrada = CampoPagamento(w, f, "CartaoPreEntrada", "Forma de pag entrada");
    NomeCartaoPre = CampoPagamento(w, f, "NomeCartaoPre", "Cartão");
    NumeroCartaoPre = CampoPagamento(w, f, "NumeroCartaoPre", "No. Cartão / Validade");
    DataContagemCartao = CampoPagamento(w, f, "DataContagemCartao", "Data Contagem");
    DiasPagamento(w, f, "CartaoP", CartaoP, 6);
    f = novaAba("PgContaCliente", "F5 - Conta Cliente");
    w = TSForma->widget(3);
    CCFantasia = CampoPagamento(w, f, "CCFantasia", "Cliente");
    CCSaldo = CampoPagamento(w, f, "CCSaldo", "Saldo");
    CCCredito = CampoPagamento(w, f, "CCCredito", "Limite de Crédito");
    CCDia = CampoPagamento(w, f, "CCDia", "Dia do mês para Pagamento");
    for (QLineEdit* e : {CCFantasia, CCSaldo, CCCredito, CCDia})
        e->setReadOnly(true);
    CbFormaCc = CampoPagamento(w, f, "CbFormaCc", "Forma de Pagamento");
    for (int i = 0; i < 4; ++i)
        abas_[i] = TSForma->widget(i);
    raiz->addWidget(TSForma);
    connect(TSForma, &QTabWidget::currentChanged, this, [this] {
        // Another tab starts another plan; the customer account shows its open balance.
        plano_.clear();
        MostrarPlano();
        CCSaldo->setText("0");
        if (abaAtiva() == AbaPlano::ContaCliente) {
            const ResultSet r = QvDbGlobal().Rede.query(
                "select coalesce(sum(valorprevisto),0) from recpag where Cliente=" +
                ColocarAspas(pedido_.cliente) +
                " and Tipo='2' and Documento='C.CLIENTE' and (ValorReal=0 or ValorReal is null)");
            const double saldo = Primeiro(r, 0).toDouble();
            CCSaldo->setText(TextoValor(saldo));
            // Red when the open balance passes the customer's credit limit.
            const double limite = TextoParaValor(CCCredito->text());
            CCSaldo->setStyleSheet(limite > 0 && saldo > limite ? "background-color: red;"
                                                                : "background-color: lime;");
        }
        DataEmissao->setFocus();
    });

    auto* padroes = new QFormLayout;
    CbPrincipal = CampoPagamento(this, padroes, "CbPrincipal", "Centro de Resultado");
    CbSecundario = CampoPagamento(this, padroes, "CbSecundario", "Plano de Contas");
    CbConta = CampoPagamento(this, padroes, "CbConta", "Conta Corrente");
    raiz->addLayout(padroes);
    SigaPagamento = new QPushButton("F7 Distribuir", this);
    SigaPagamento->setObjectName("SigaPagamento");
    connect(SigaPagamento, &QPushButton::clicked, this, &TPagamentoVenda::SigaPagamentoClick);
    raiz->addWidget(SigaPagamento);
    DbgPagar = new QTableWidget(0, QuantasColunasPlano, this);
    DbgPagar->setObjectName("DbgPagar");
    const QString valor = "Valor " + SimboloMoeda;
    DbgPagar->setHorizontalHeaderLabels({"Cliente / Fornecedor [ F3 ]", "Vencimento", valor, "Pagamento",
                                         valor, "Forma Pagamento [ F3 ]", "Documento", "Conc",
                                         "Conta Corrente [ F3 ]", "Chq / Banco / Agência / Cartão",
                                         "Centro Resultado [F3]", "Plano de Contas [F3]"});
    // The instalment's own document number is kept with the row but not shown.
    DbgPagar->setColumnHidden(int(ColunaPlano::Documento), true);
    DbgPagar->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    DbgPagar->setItemDelegate(new PinturaGradePlano(DbgPagar, [](int linha, int coluna, bool focada) {
        const auto c = ColunaPlano(coluna);
        return PinturaParcelaPlano(linha,
                                   c == ColunaPlano::Cliente || c == ColunaPlano::CustoPrincipal ||
                                       c == ColunaPlano::CustoSecundario,
                                   focada);
    }));
    connect(DbgPagar, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!mostrando_)
            CelulaDigitada(item->row(), ColunaPlano(item->column()), item->text());
    });
    auto* tituloGrade = new QLabel("Pré-Distribuição", this);
    tituloGrade->setObjectName("TituloDbgPagar");
    raiz->addWidget(tituloGrade);
    raiz->addWidget(DbgPagar);
    DbgPagar->installEventFilter(this);
    Historico = new QPlainTextEdit(this);
    Historico->setObjectName("Historico");
    Historico->setMaximumHeight(60);
    Historico->installEventFilter(this);
    raiz->addWidget(new QLabel(" Histórico:", this));
    raiz->addWidget(Historico);
    connect(DbgPagar, &QTableWidget::currentCellChanged, this, [this](int linha) {
        const QSignalBlocker calado(Historico);
        Historico->setPlainText(linha >= 0 && linha < int(plano_.size()) ? plano_[linha].historico
                                                                         : QString());
    });
    connect(Historico, &QPlainTextEdit::textChanged, this, [this] {
        const int linha = DbgPagar->currentRow();
        if (linha >= 0 && linha < int(plano_.size()))
            plano_[linha].historico = Historico->toPlainText();
    });
    auto* linhaBotoes = new QHBoxLayout;
    const struct
    {
        const char* nome;
        const char* texto;
        void (TPagamentoVenda::*acao)();
    } botoes[] = {{"Incluir", "Ins", &TPagamentoVenda::IncluirClick},
                  {"ExcluirPagar", "&Excluir", &TPagamentoVenda::ExcluirPagarClick},
                  {"GravarPagar", "&Salvar", &TPagamentoVenda::GravarPagarClick},
                  {"Calculadora", "Calculadora", &TPagamentoVenda::CalculadoraClick},
                  {"BtHelp", "Ajuda", &TPagamentoVenda::BtHelpClick}};
    for (const auto& b : botoes) {
        auto* botao = new QPushButton(QString::fromUtf8(b.texto), this);
        botao->setObjectName(b.nome);
        connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] { (this->*acao)(); });
        linhaBotoes->addWidget(botao);
    }
    auto* realizar = new QPushButton("&Realizar", this);
    realizar->setObjectName("RealizarPagar");
    realizar->setToolTip("Realizar Pagamento Com desconto");
    linhaBotoes->addWidget(realizar);
    raiz->addLayout(linhaBotoes);
    PnPagamentoDesconto = new QFrame(this);
    PnPagamentoDesconto->setObjectName("PnPagamentoDesconto");
    auto* desconto = new QHBoxLayout(PnPagamentoDesconto);
    desconto->addWidget(new QLabel("Pagamento com Desconto", PnPagamentoDesconto));
    desconto->addWidget(new QLabel("Histórico do Cliente", PnPagamentoDesconto));
    PagamentoDescontoHistorico = new QPlainTextEdit(PnPagamentoDesconto);
    PagamentoDescontoHistorico->setObjectName("PagamentoDescontoHistorico");
    PagamentoDescontoHistorico->setReadOnly(true);
    desconto->addWidget(PagamentoDescontoHistorico);
    desconto->addWidget(new QLabel("Informe o % de Desconto", PnPagamentoDesconto));
    EdPagamentoDesconto = new QLineEdit(PnPagamentoDesconto);
    EdPagamentoDesconto->setObjectName("EdPagamentoDesconto");
    desconto->addWidget(EdPagamentoDesconto);
    auto* siga = new QPushButton("Siga", PnPagamentoDesconto);
    siga->setObjectName("SigaDesconto");
    auto* esc = new QPushButton("Esc", PnPagamentoDesconto);
    esc->setObjectName("SaidaDesconto");
    desconto->addWidget(siga);
    desconto->addWidget(esc);
    PnPagamentoDesconto->hide();
    raiz->addWidget(PnPagamentoDesconto);
    connect(realizar, &QPushButton::clicked, this, [this] {
        PnPagamentoDesconto->show();
        EdPagamentoDesconto->setFocus();
    });
    connect(siga, &QPushButton::clicked, this, [this] { RealizarSigaClick(); });
    connect(esc, &QPushButton::clicked, this, [this] {
        PnPagamentoDesconto->hide();
        DbgPagar->setFocus();
    });
    Total = new QLineEdit(this);
    Total->setObjectName("Total");
    Total->setReadOnly(true);
    raiz->addWidget(Total);
    // The caller names the direction; without it the button keeps its own caption.
    EnviarParaContas =
        new QPushButton(pedido_.legendaEnviar.isEmpty()
                            ? QStringLiteral("F8 - Distribua os Valores acima para Contas Pagar / Receber...")
                            : pedido_.legendaEnviar,
                        this);
    EnviarParaContas->setObjectName("EnviarParaContas");
    connect(EnviarParaContas, &QPushButton::clicked, this, &TPagamentoVenda::EnviarParaContasClick);
    raiz->addWidget(EnviarParaContas);
    // The state of the current row: being added, being changed, kept.
    StatusPagar = new QLabel(this);
    StatusPagar->setObjectName("StatusPagar");
    StatusPagar->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(StatusPagar);

    auto tecla = [this](Qt::Key k, std::function<void()> f) {
        auto* s = new QShortcut(QKeySequence(k), this);
        connect(s, &QShortcut::activated, this, std::move(f));
    };
    tecla(Qt::Key_F7, [this] { SigaPagamentoClick(); });
    tecla(Qt::Key_F8, [this] { EnviarParaContasClick(); });
    tecla(Qt::Key_F2, [this] { TeclaAba(AbaPlano::Vista); });
    // F3 in the grid looks the column's value up; elsewhere it is the pre-dated tab.
    tecla(Qt::Key_F3, [this] {
        if (DbgPagar->hasFocus() && F3Grade())
            return;
        TeclaAba(AbaPlano::PreDatado);
    });
    tecla(Qt::Key_F1, [this] { BtHelpClick(); });
    tecla(Qt::Key_Insert, [this] { IncluirClick(); });
    tecla(Qt::Key_F4, [this] { TeclaAba(AbaPlano::Cartao); });
    // While the grid has the focus F5 is its own: the plan being edited there stays.
    tecla(Qt::Key_F5, [this] {
        if (!DbgPagar->hasFocus())
            TeclaAba(AbaPlano::ContaCliente);
    });
    connect(DbDesconto, &QLineEdit::editingFinished, this, [this] {
        // The box shows its amount with thousands points; what is not a number is refused with
        // the box's own message, not read as no discount.
        const QString texto = DbDesconto->text().trimmed().remove('.');
        if (!texto.isEmpty()) {
            try {
                ValidarValorEdit(texto, "Valor Desconto", DbDesconto);
            } catch (const SilentAbort&) {
                return;
            }
        }
        AplicarDesconto(TextoParaValor(texto));
        // A discount given, the typing goes on at the first box of the payment's tab.
        if (desconto_ > 0)
            PrimeiraDaAba()->setFocus();
    });
    // The down payments read as money once typed.
    for (QLineEdit* valor : {Entrada, ValorEntradaCartao})
        connect(valor, &QLineEdit::editingFinished, this,
                [valor] { valor->setText(TextoValor(TextoParaValor(valor->text()))); });
    connect(DescontoPercentual, &QLineEdit::editingFinished, this, [this] {
        const double pct = TextoParaValor(DescontoPercentual->text());
        // The percentage's amount to the cent, halves up: the header's total and discount are
        // money, and the plan divides that total.
        if (pct > 0) {
            AplicarDesconto(CentavosMeioAcima(pct * bruto_ / 100));
            PrimeiraDaAba()->setFocus();
        }
    });
    // Enter walks the controls, but the two cost lists keep it; Esc closes; the box being typed
    // in is yellow.
    for (QLineEdit* lista : {CbPrincipal, CbSecundario})
        lista->setProperty("enterProprio", true);
    // A point typed anywhere is the decimal comma, in texts too (the filter also keeps the cost
    // lists' Enter).
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    AjustarTela(this);
    // The right button on any control opens the help at its topic.
    AjudaPeloBotaoDireito(this, true);
    Abrir();
}

// Entering a method, a cost or an account box drops its list down under it; a choice fills the
// box and moves on. The plan of accounts offers the ones paired with the result centre typed,
// when the shop pairs them.
void TPagamentoVenda::ListaAoEntrar(QLineEdit* campo)
{
    const QString custo = receber_ ? " where Tipox<>'D'" : " where Tipox<>'R'";
    QString tabela = "formapag", coluna = "descricao", condicao;
    QWidget* depois = nullptr;
    int linhas = 12;
    if (campo == CbForma)
        depois = ChequeBanco;
    else if (campo == CbFormaEntrada)
        depois = DataContagem, linhas = 8;
    else if (campo == CbFormaParcela)
        depois = CbPrincipal, linhas = 8;
    else if (campo == CartaoPreEntrada)
        depois = NomeCartaoPre;
    else if (campo == NomeCartaoPre)
        depois = NumeroCartaoPre;
    else if (campo == CbFormaCc)
        depois = CbPrincipal;
    else if (campo == CbPrincipal)
        tabela = "ccustop", condicao = custo, depois = CbSecundario;
    else if (campo == CbSecundario) {
        depois = CbConta;
        const QString pares = " where principal=" + ColocarAspas(CbPrincipal->text());
        if (PrimeiroCampoSql("select count(*) from prisec" + pares, &QvDbGlobal().Rede).toInt() > 0)
            tabela = "prisec", coluna = "secundario", condicao = pares;
        else
            tabela = "ccustos", condicao = custo;
    } else if (campo == CbConta)
        tabela = "conta", coluna = "clienteconta",
        condicao = " where tipo<>'I' and ativa<>'N' and ativavendas<>'N'", depois = SigaPagamento;
    else
        return;
    const QPoint baixo = campo->mapTo(campo->window(), QPoint(0, campo->height()));
    try {
        AbrirComboF3(tabela, "rede", coluna, condicao, campo->width(), baixo.x(), baixo.y(),
                     campo->height() * linhas, campo, true, {}, campo->font().pointSize(), depois, {}, {},
                     nullptr, false);
    } catch (const SilentAbort&) {
        // The list is open under the box and writes the choice into it.
    }
}

bool TPagamentoVenda::eventFilter(QObject* objeto, QEvent* evento)
{
    // Coming back to the window (the list closing) is no entering of the box.
    if (evento->type() == QEvent::FocusIn) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            if (auto* campo = qobject_cast<QLineEdit*>(objeto))
                ListaAoEntrar(campo);
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (static_cast<QKeyEvent*>(evento)->text() == ".") {
        if (auto* e = qobject_cast<QLineEdit*>(objeto)) {
            e->insert(",");
            return true;
        }
        if (objeto == Historico) {
            Historico->insertPlainText(",");
            return true;
        }
    }
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == Historico && enter) {
        // Leaving the memo goes back to the grid's first column.
        DbgPagar->setFocus();
        DbgPagar->setCurrentCell(std::max(DbgPagar->currentRow(), 0), 0);
        return true;
    }
    if (enter && (objeto == CbPrincipal || objeto == CbSecundario))
        return true; // nor does it press the dialog's default button
    if (objeto != DbgPagar)
        return QDialog::eventFilter(objeto, evento);
    const int linha = DbgPagar->currentRow();
    const auto coluna = ColunaPlano(DbgPagar->currentColumn());
    if (enter) {
        // The last column hands over to the memo; any other moves one column on, same row.
        if (coluna == ColunaPlano::CustoSecundario)
            Historico->setFocus();
        else if (linha >= 0)
            DbgPagar->setCurrentCell(linha, ProximaColuna(int(coluna)));
        return true;
    }
    if (tecla == Qt::Key_Tab && coluna == ColunaPlano::NumeroDocumento) {
        DataEmissao->setFocus();
        DbgPagar->setCurrentCell(linha, 0);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// The next column shown after `coluna`, or `coluna` itself on the last one.
int TPagamentoVenda::ProximaColuna(int coluna) const
{
    for (int c = coluna + 1; c < QuantasColunasPlano; ++c)
        if (!DbgPagar->isColumnHidden(c))
            return c;
    return coluna;
}

// Where the typing of the payment starts on the tab shown (the down payment's method when its
// date is not typed here).
QWidget* TPagamentoVenda::PrimeiraDaAba() const
{
    switch (abaAtiva()) {
    case AbaPlano::Vista:
        return CbForma;
    case AbaPlano::PreDatado:
        return DataEntrada->isEnabled() ? static_cast<QWidget*>(DataEntrada) : CbFormaEntrada;
    case AbaPlano::Cartao:
        return DataEntradaCartao;
    case AbaPlano::ContaCliente:
        return CbFormaCc;
    }
    return CbForma;
}

QWidget* TPagamentoVenda::aba(AbaPlano a) const
{
    return abas_[int(a)];
}

AbaPlano TPagamentoVenda::abaAtiva() const
{
    for (int i = 0; i < 4; ++i)
        if (TSForma->currentWidget() == abas_[i])
            return AbaPlano(i);
    return AbaPlano::Vista;
}

void TPagamentoVenda::MudarAba(AbaPlano a)
{
    const int i = TSForma->indexOf(aba(a));
    if (i >= 0 && TSForma->isTabVisible(i))
        TSForma->setCurrentIndex(i);
}

// F2 to F5: the plan starts over, also when the tab asked for is the current one or is not
// offered; then the typing goes back to the issue date.
void TPagamentoVenda::TeclaAba(AbaPlano a)
{
    plano_.clear();
    MostrarPlano();
    MudarAba(a);
    DataEmissao->setFocus();
}

void TPagamentoVenda::Abrir()
{
    Connection& rede = QvDbGlobal().Rede;
    const PedidoPagamento& p = pedido_;
    DataEmissao->setText((p.emissao.isValid() ? p.emissao : DataHoje()).toString("dd/MM/yyyy"));
    const struct
    {
        const char* palavra;
        AbaPlano aba;
    } palavras[] = {{"Vista", AbaPlano::Vista},
                    {"Pre", AbaPlano::PreDatado},
                    {"Cartao", AbaPlano::Cartao},
                    {"Conta", AbaPlano::ContaCliente}};
    for (const auto& x : palavras)
        if (!p.tipos.isEmpty() && !p.tipos.contains(x.palavra))
            TSForma->setTabVisible(TSForma->indexOf(aba(x.aba)), false);
    CbPrincipal->setText(p.principal);
    CbSecundario->setText(p.secundario);
    CbConta->setText(p.conta);
    CbForma->setText(p.forma);
    CbFormaParcela->setText(p.forma);

    // The header: its totals, type, date and fiscal note.
    // Only the tables that hold a document's header: the name goes into the statements as is.
    tabela_ = QStringList{"venda", "os", "producao", "atendcli", "concluid"}.contains(p.tabelaCabecalho)
                  ? p.tabelaCabecalho
                  : QStringLiteral("venda");
    const QString& tabela = tabela_;
    QString where = " where numero=" + ColocarAspas(p.numero);
    if (!p.organizador)
        where += " and empresa=" + ColocarAspas(p.empresa);
    QDate dataCabecalho;
    if (p.cabecalho) {
        dataCabecalho = p.cabecalho->data;
        total_ = p.cabecalho->total;
        desconto_ = p.cabecalho->desconto;
        tipoCabecalho_ = p.cabecalho->tipo;
        nf_ = p.cabecalho->nf;
    } else {
        // An activity's header has neither a type nor a date of its own; the plan of an activity
        // reads neither.
        const bool atividade = tabela == "atendcli" || tabela == "concluid";
        const ResultSet h =
            rede.query("select recno,TOTAL,DESCONTOTOTAL," + QString(atividade ? "null,null" : "Tipo,Data") +
                       ",nf from " + tabela + where);
        recnoCabecalho_ = Primeiro(h, 0);
        total_ = Primeiro(h, 1).toDouble();
        desconto_ = Primeiro(h, 2).toDouble();
        tipoCabecalho_ = Primeiro(h, 3);
        nf_ = Primeiro(h, 5);
        dataCabecalho = QDate::fromString(Primeiro(h, 4).left(10), Qt::ISODate);
    }
    bruto_ = total_ + desconto_;
    ValorTotal->setText(TextoValor(total_));
    DbDesconto->setText(TextoValor(desconto_));

    receber_ = !(
        !p.organizador &&
        (p.cliente.isEmpty() || (!tipoCabecalho_.isEmpty() && QString("S29F4Z").contains(tipoCabecalho_))) &&
        !p.legendaEnviar.contains("Receber / "));
    CCFantasia->setText(p.cliente);
    const QString dias = "DiasPagar1,DiasPagar2,DiasPagar3,DiasPagar4,DiasPagar5,DiasPagar6,DiasPagar7";
    if (receber_) {
        setWindowTitle("Lançar Recebimentos [" + p.numero + "] [" + p.empresa + "]");
        const ResultSet c = rede.query("select " + dias +
                                       ",FormaPagamento,LimiteCredito,Historico,Vencimento from cliente "
                                       "where fantasia=" +
                                       ColocarAspas(p.cliente));
        DiasDasParcelas(c);
        if (!Primeiro(c, 7).isEmpty()) {
            CbForma->setText(Primeiro(c, 7));
            CbFormaParcela->setText(Primeiro(c, 7));
        }
        CCCredito->setText(TextoValor(Primeiro(c, 8).toDouble()));
        PagamentoDescontoHistorico->setPlainText(Primeiro(c, 9));
        EdMelhorDia->setText(Primeiro(c, 10));
        CCDia->setText(Primeiro(c, 10));
        // The cheque, bank or card number of a receivable is the user's to change only with the right.
        documentoSomenteLeitura_ = !TemDireito("movimentoPagAlteraDocumento", false);
    } else {
        setWindowTitle("Lançar Pagamento [" + p.numero + "] [" + p.empresa + "]");
        EdMelhorDia->hide();
        if (rotuloMelhorDia_)
            rotuloMelhorDia_->hide();
        const ResultSet c =
            rede.query("select " + dias + " from fornec where fantasia=" + ColocarAspas(p.cliente));
        DiasDasParcelas(c);
    }
    const ResultSet formas = rede.query("select descricao,ADMINISTRACAO,DIAS from formapag");
    for (const auto& linha : formas.rows)
        formas_.insert(linha[0].value_or(QString()),
                       {linha[1].value_or("0").toDouble(), linha[2].value_or("0").toInt()});
    const QDate base = !p.organizador && dataCabecalho.isValid() && dataCabecalho.year() >= 2000
                           ? dataCabecalho
                           : DataHoje();
    for (QLineEdit* e : {DataEntrada, DataContagem, DataEntradaCartao, DataContagemCartao})
        e->setText(base.toString("dd/MM/yyyy"));
    Entrada->setText("0,00");
    // An activity's plan goes to the shop's sales account and has no down payment; its rows take
    // no account of their own.
    if (p.organizador) {
        CbConta->setEnabled(false);
        for (QLineEdit* e : {DataEntrada, Entrada}) {
            e->setEnabled(false);
            e->setFocusPolicy(Qt::NoFocus);
        }
        DbgPagar->setColumnHidden(int(ColunaPlano::ClienteConta), true);
    }
    MudarAba(TSForma->isTabVisible(0) ? AbaPlano::Vista : AbaPlano::PreDatado);
}

// The instalment days: the customer's or supplier's own (its first seven columns of `pessoa`)
// when it has any day, else the shop's default days of the payment settings.
void TPagamentoVenda::DiasDasParcelas(const ResultSet& pessoa)
{
    auto dia = [](const QString& texto) { return texto.trimmed().toInt() > 0; };
    bool proprios = false;
    for (int i = 0; i < 7; ++i)
        proprios = proprios || dia(Primeiro(pessoa, i));
    for (int i = 0; i < 7; ++i) {
        const QString padrao = Settings().text("Parcela" + QString::number(i + 1)).trimmed();
        P[i]->setText(proprios ? Primeiro(pessoa, i) : dia(padrao) ? padrao : QString());
    }
}

void TPagamentoVenda::AplicarDesconto(double desconto)
{
    if (desconto < 0)
        return;
    // Above the shop's maximum the discount needs a supervisor; refused, nothing changes.
    if (!LiberarDescontoPagamento(pedido_.numero, pedido_.cliente, desconto, pedido_.descontoItens, total_,
                                  Settings().number("DescontoMaximo"))) {
        DbDesconto->setText(TextoValor(desconto_));
        DescontoPercentual->setText(TextoValor(bruto_ > 0 ? desconto_ * 100 / bruto_ : 0));
        return;
    }
    desconto_ = desconto;
    total_ = bruto_ - desconto_;
    DescontoPercentual->setText(TextoValor(bruto_ > 0 ? desconto_ * 100 / bruto_ : 0));
    DbDesconto->setText(TextoValor(desconto_));
    ValorTotal->setText(TextoValor(total_));
    if (recnoCabecalho_.isEmpty())
        return;
    QvDbGlobal().Rede.execute("update " + tabela_ + " set DESCONTOTOTAL=" + ValorSql(desconto_) +
                              ",TOTAL=" + ValorSql(total_) + " where recno=" + ColocarAspas(recnoCabecalho_));
}

EntradaPlano TPagamentoVenda::Entradas() const
{
    EntradaPlano e;
    e.numero = pedido_.numero;
    e.cliente = pedido_.cliente;
    e.nf = nf_;
    e.principal = CbPrincipal->text();
    e.secundario = CbSecundario->text();
    e.conta = CbConta->text();
    e.total = total_;
    e.hoje = DataHoje();
    e.forma = CbForma->text();
    e.chequeBanco = ChequeBanco->text();
    e.dataEntrada = DataDoTexto(DataEntrada->text());
    e.entrada = TextoParaValor(Entrada->text());
    e.formaEntrada = CbFormaEntrada->text();
    e.dataContagem = DataDoTexto(DataContagem->text());
    e.qtdeParcelas = EdQtdeParcelas->text().toInt();
    e.frequencia = EdFrequencia->text().toInt();
    e.incrementarMes = IncrementarMes->isChecked();
    for (QLineEdit* d : P)
        e.dias << d->text();
    e.juros = juros->text();
    e.formaParcela = CbFormaParcela->text();
    e.dataEntradaCartao = DataDoTexto(DataEntradaCartao->text());
    e.entradaCartao = TextoParaValor(ValorEntradaCartao->text());
    e.cartaoPreEntrada = CartaoPreEntrada->text();
    e.nomeCartao = NomeCartaoPre->text();
    e.numeroCartao = NumeroCartaoPre->text();
    e.dataContagemCartao = DataDoTexto(DataContagemCartao->text());
    for (QLineEdit* d : CartaoP)
        e.diasCartao << d->text();
    e.formaCc = CbFormaCc->text();
    e.formas = formas_;
    return e;
}

void TPagamentoVenda::Focar(const QString& controle)
{
    if (auto* w = findChild<QWidget*>(controle))
        w->setFocus();
}

void TPagamentoVenda::SigaPagamentoClick()
{
    plano_.clear();
    MostrarPlano();
    if (CbPrincipal->text().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", centro de resultado não pode ficar em branco.", "Atenção", "OK");
        Focar("CbPrincipal");
        return;
    }
    // Blank defaults are asked about (a question box: the user may go on without them).
    if (CbSecundario->text().trimmed().isEmpty() &&
        MostrarMensagem(NomeUsuario + ", plano de contas está em branco isto está correto ?", "Responda-me",
                        "?") == "NAO") {
        Focar("CbSecundario");
        return;
    }
    if (CbConta->text().trimmed().isEmpty() &&
        MostrarMensagem(NomeUsuario + ", conta corrente está em Branco isto está correto ?", "Responda-me",
                        "?") == "NAO") {
        Focar("CbConta");
        return;
    }
    // A first-payment date typed but not a date is refused, not read as no date.
    if (abaAtiva() == AbaPlano::PreDatado && !DataEntrada->text().trimmed().isEmpty())
        ValidarDataEdit(DataEntrada->text(), "a data do Primeiro Pagamento", DataEntrada);
    if (abaAtiva() == AbaPlano::Cartao && TextoParaValor(ValorEntradaCartao->text()) > 0 &&
        !DataEntradaCartao->text().trimmed().isEmpty())
        ValidarDataEdit(DataEntradaCartao->text(), "a data do Primeiro Pagamento", DataEntradaCartao);
    PlanoMontado montado = MontarPlano(abaAtiva(), Entradas());
    plano_ = std::move(montado.parcelas);
    // The rows the plan lays out are completed as a typed row is (a cash row due by today paid,
    // the card fee, the linked account) and ask the weekend question, one each.
    const bool taxaCartao = !Settings().text("CartaoPrincipal").isEmpty();
    for (ParcelaPlano& parcela : plano_) {
        CompletarParcelaPlano(QvDbGlobal().Rede, parcela, DataHoje(), taxaCartao, formas_);
        VencimentoDiaUtil(parcela);
    }
    MostrarPlano();
    if (!montado.aviso.isEmpty())
        MostrarMensagem(NomeUsuario + montado.aviso, "Atenção", "OK");
    if (!montado.ok()) {
        MostrarMensagem(NomeUsuario + montado.mensagem, "Atenção", "OK");
        Focar(montado.controle);
        return;
    }
    // The plan is reviewed from its first row.
    if (!plano_.empty()) {
        StatusPagar->setText("Gravado");
        DbgPagar->setCurrentCell(0, 0);
    }
    DbgPagar->setFocus();
}

void TPagamentoVenda::MostrarPlano()
{
    mostrando_ = true;
    DbgPagar->setRowCount(int(plano_.size()));
    double soma = 0;
    for (int i = 0; i < int(plano_.size()); ++i) {
        for (int c = 0; c < QuantasColunasPlano; ++c) {
            auto* item = new QTableWidgetItem(TextoCelulaPlano(plano_[i], ColunaPlano(c)));
            if (documentoSomenteLeitura_ && ColunaPlano(c) == ColunaPlano::NumeroDocumento)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DbgPagar->setItem(i, c, item);
        }
        soma += plano_[i].valor;
    }
    Total->setText(TextoValor(soma));
    mostrando_ = false;
}

// A cell typed: the row takes the text by its column's rule and keeps it only when its checks
// pass; a refusal shows its message, selects its column and leaves the row as it was.
void TPagamentoVenda::CelulaDigitada(int linha, ColunaPlano coluna, const QString& texto)
{
    if (linha < 0 || linha >= int(plano_.size()))
        return;
    ParcelaPlano parcela = plano_[linha];
    QString recusa = DigitarCelulaPlano(parcela, coluna, texto);
    if (recusa.isEmpty())
        recusa = ChecarParcelaPlano(QvDbGlobal().Rede, parcela, DataHoje(),
                                    !Settings().text("CartaoPrincipal").isEmpty(), formas_, coluna);
    if (recusa.isEmpty()) {
        VencimentoDiaUtil(parcela);
        plano_[linha] = parcela;
    }
    MostrarPlano();
    StatusPagar->setText(recusa.isEmpty() ? "Gravado" : "Alteração");
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
        DbgPagar->setCurrentCell(linha, int(coluna));
    }
}

// "Ins": a new row after the current one's document, numbered one past its last character.
void TPagamentoVenda::IncluirClick()
{
    const int atual = DbgPagar->currentRow();
    const QString lembrado = atual >= 0 && atual < int(plano_.size()) ? plano_[atual].documento : QString();
    ParcelaPlano nova;
    nova.cliente = pedido_.cliente;
    nova.conciliado = "NÃO";
    if (lembrado.isEmpty()) {
        nova.documento = "1";
    } else {
        const QChar ultimo = lembrado.back();
        nova.documento = lembrado.left(lembrado.size() - 1) +
                         QString::number((ultimo.isDigit() ? ultimo.digitValue() : 0) + 1);
    }
    nova.vencimento = DataHoje();
    nova.forma = CbForma->text();
    nova.custoPrincipal = CbPrincipal->text();
    nova.custoSecundario = CbSecundario->text();
    plano_.push_back(nova);
    MostrarPlano();
    StatusPagar->setText("Inclusão");
    DbgPagar->setCurrentCell(int(plano_.size()) - 1, int(ColunaPlano::Valor));
}

// "&Realizar": the current row paid on its due date with the discount typed in the panel, and
// kept as a typed row is (its checks, the weekend question). Without a plan the panel stays for
// the plan to be laid out first.
void TPagamentoVenda::RealizarSigaClick()
{
    std::vector<ParcelaPlano> pago = plano_;
    const int linha = DbgPagar->currentRow();
    const QString recusa = PagarParcelaComDesconto(pago, linha, TextoParaValor(EdPagamentoDesconto->text()));
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
        SigaPagamento->setFocus();
        return;
    }
    PnPagamentoDesconto->hide();
    if (linha >= 0 && linha < int(pago.size()))
        GuardarParcela(linha, pago[linha]);
    DbgPagar->setFocus();
}

// "&Salvar": the current row checked and kept as a typed row is.
void TPagamentoVenda::GravarPagarClick()
{
    const int linha = DbgPagar->currentRow();
    if (linha >= 0 && linha < int(plano_.size()))
        GuardarParcela(linha, plano_[linha]);
}

// A row kept when its checks pass (then completed and asked the weekend question); refused, the
// message is shown on its column and the plan keeps the row as it was.
bool TPagamentoVenda::GuardarParcela(int linha, ParcelaPlano parcela)
{
    ColunaPlano coluna = ColunaPlano::Cliente;
    const QString recusa = ChecarParcelaPlano(QvDbGlobal().Rede, parcela, DataHoje(),
                                              !Settings().text("CartaoPrincipal").isEmpty(), formas_, coluna);
    if (!recusa.isEmpty()) {
        StatusPagar->setText("Alteração");
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK");
        DbgPagar->setCurrentCell(linha, int(coluna));
        return false;
    }
    VencimentoDiaUtil(parcela);
    plano_[linha] = parcela;
    MostrarPlano();
    StatusPagar->setText("Gravado");
    DbgPagar->setCurrentCell(linha, 0);
    return true;
}

void TPagamentoVenda::ExcluirPagarClick()
{
    const int atual = DbgPagar->currentRow();
    if (atual < 0 || atual >= int(plano_.size()))
        return;
    plano_.erase(plano_.begin() + atual);
    MostrarPlano();
    StatusPagar->setText("Gravado");
}

void TPagamentoVenda::CalculadoraClick()
{
    AbrirCalculadora("M");
}

void TPagamentoVenda::BtHelpClick()
{
    AbrirAjuda({}, {});
}

// F3 on a column the lookups fill: its table's value goes to the row, and the grid moves on.
bool TPagamentoVenda::F3Grade()
{
    const int linha = DbgPagar->currentRow();
    const auto coluna = ColunaPlano(DbgPagar->currentColumn());
    if (linha < 0 || linha >= int(plano_.size()))
        return false;
    const QString filtroCusto = receber_ ? " where Tipox<>'D'" : " where Tipox<>'R'";
    const struct
    {
        ColunaPlano coluna;
        QString tabela, campo, condicao, titulo;
        QString ParcelaPlano::*destino;
    } buscas[] = {
        {ColunaPlano::Cliente,
         receber_ ? "Cliente" : "Fornec",
         "Fantasia",
         {},
         receber_ ? "Relação de Clientes" : "Relação de Fornecedores",
         &ParcelaPlano::cliente},
        {ColunaPlano::Forma, "FormaPag", "Descricao", {}, "Formas de Pagamento", &ParcelaPlano::forma},
        {ColunaPlano::CustoPrincipal, "ccustop", "Descricao", filtroCusto, "Centro de Resultados",
         &ParcelaPlano::custoPrincipal},
        {ColunaPlano::CustoSecundario, "ccustos", "Descricao", filtroCusto, "Plano de Contas",
         &ParcelaPlano::custoSecundario},
        {ColunaPlano::ClienteConta, "Conta", "ClienteConta",
         " where tipo<>'I' and ativa<>'N' and ativavendas<>'N'", "Conta Corrente",
         &ParcelaPlano::clienteConta},
    };
    for (const auto& b : buscas) {
        if (b.coluna != coluna)
            continue;
        const QString escolhido = AbrirAjudaF3(b.tabela, "rede", b.campo, {}, {}, b.titulo, 250, 0, 0, 300,
                                               {}, b.campo, b.condicao, nullptr, {}, true, {}, {});
        if (!escolhido.isEmpty()) {
            plano_[linha].*b.destino = escolhido;
            MostrarPlano();
        }
        DbgPagar->setCurrentCell(linha, ProximaColuna(int(coluna)));
        DbgPagar->setFocus();
        return true;
    }
    return false;
}

// The plan kept for the caller's unit of work. The credit limit is read now without locking;
// a release is asked here, while nothing is held, and the unit later only repeats the answer
// (a limit passed only by what another desk posted meanwhile is refused there).
void TPagamentoVenda::MontarSemLancar(LancamentoPlano l)
{
    if (l.parcelas.empty()) {
        MostrarMensagem(NomeUsuario + ", a data de vencimento não pode ficar em branco !!!", "Atenção", "OK");
        return;
    }
    double aberto = 0;
    for (const ParcelaPlano& p : l.parcelas)
        if (p.valorReal == 0)
            aberto += p.valor;
    bool liberado = false;
    double limite = 0, disponivel = 0;
    if (l.receber && aberto > 0 &&
        CreditoDisponivel(QvDbGlobal().Rede, l.parcelas.front().cliente, limite, disponivel, false) &&
        !(Arredondar2(disponivel) > Arredondar2(aberto))) {
        const QString mensagem = ", a soma do(s) Pagamento(s) [" + TextoValor(aberto) +
                                 "] estoura o limite de crédito disponível [" + TextoValor(disponivel) +
                                 "] !!! será ncessário entrar com Senha de Liberação !!!";
        const QString detalhe = "Liberação de Limite estourado para Cliente " + l.parcelas.front().cliente +
                                ", Valor Total das Compras :" + TextoValor(aberto);
        if (!l.liberarLimite || !l.liberarLimite(mensagem, detalhe))
            return;
        liberado = true;
    }
    l.liberarLimite = [liberado](const QString&, const QString&) { return liberado; };
    planoMontado_ = std::move(l);
    accept();
}

void TPagamentoVenda::EnviarParaContasClick()
{
    LancamentoPlano l;
    l.receber = receber_;
    l.aba = abaAtiva();
    l.empresa = pedido_.empresa;
    l.empresaForcada = pedido_.empresaForcada;
    l.empresaCabecalho = pedido_.empresa;
    l.numero = pedido_.numero;
    l.tipoCabecalho = tipoCabecalho_;
    l.totalDocumento = total_;
    l.descontoTotal = desconto_;
    l.dataEmissao = DataDoTexto(DataEmissao->text());
    l.maquina = pedido_.maquina;
    l.caixa = CodigoMaquina;
    l.vendedor = pedido_.vendedor;
    l.operador = NomeUsuario;
    l.saldoContaCliente = TextoParaValor(CCSaldo->text());
    l.formas = formas_;
    l.parcelas = plano_;
    l.atualizarFormaCliente = ConfigAtiva("atualizarformapagcliente");
    // The limit's message is shown once, before the release is asked; a refused release stops
    // the posting without showing it again.
    bool limiteRecusado = false;
    l.liberarLimite = [&limiteRecusado](const QString& mensagem, const QString& detalhe) {
        MostrarMensagem(NomeUsuario + mensagem, "Limite Estourado !!!", "OK");
        limiteRecusado =
            !PedirLiberacao("Libera Limite Estourado", "caixaliberalimite", detalhe, false, Amarelo, 0, {});
        return !limiteRecusado;
    };
    if (somenteMontar) {
        MontarSemLancar(l);
        return;
    }
    ResultadoLancamento r;
    try {
        r = LancarPlano(QvDbGlobal().Rede, l);
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", o pagamento não foi lançado: " + e.message(), "Atenção", "ERRO");
        return;
    }
    if (!r.lancado) {
        if (!r.mensagem.isEmpty() && !limiteRecusado)
            MostrarMensagem((r.mensagem.startsWith(',') ? NomeUsuario : QString()) + r.mensagem, "Atenção",
                            r.tipo);
        // The refused row is shown on the column its check names.
        if (r.linha >= 0)
            DbgPagar->setCurrentCell(
                r.linha, int(r.coluna == "clienteconta" ? ColunaPlano::ClienteConta : ColunaPlano::Cliente));
        return;
    }
    accept();
}

bool PagamentoMostrar(const PedidoPagamento& pedido, QWidget* parent)
{
    TPagamentoVenda janela(pedido, parent);
    return ExecModal(janela) == QDialog::Accepted;
}

std::optional<LancamentoPlano> PagamentoMontar(const PedidoPagamento& pedido, QWidget* parent)
{
    TPagamentoVenda janela(pedido, parent);
    janela.somenteMontar = true;
    if (ExecModal(janela) != QDialog::Accepted)
        return std::nullopt;
    return janela.planoMontado();
}
