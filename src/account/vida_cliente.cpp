/*
 * Builds and drives the customer account window, where an operator picks a customer, marks debts
 * and then settles one debt or replaces several with a payment plan. EscolherCliente must succeed
 * first: it sets the customer and rates that AnalisaCredito uses to fill debitos_ and the grid.
 * BaixaClick then opens the single-payment panel or the distribution panel, depending on how many
 * recnos are in marcas_. Both panels share valorAtualizado_, the amount to be covered, and varias_
 * tells the plan code whether it stands for several debts. The Siga handlers gather the screen
 * texts into a request, pass it to the rule functions, print receipts and reload the grid. A
 * refusal or an SqlError leaves the marks and the open panel as they were.
 */
#include "account/vida_cliente.h"

#include "account/painel_carne.h"
#include "account/rules/distribuicao_cliente.h"
#include "account/rules/recibo_conta.h"

#include "printing/imprimir_memo.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"

#include <memory>

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Formats with Brazilian separators and two decimals, so 1234.5 becomes "1.234,50". Amounts
// written this way are later read back from the edits with TextoParaValor, so the two formats have
// to stay compatible.
QString DinheiroVida(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Blank text, another layout or an impossible day such as 31/02/2024 gives an invalid QDate rather
// than an error, so callers must be ready for one.
QDate DataDaTelaVida(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
}

QLineEdit* CampoVida(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

QPushButton* BotaoVida(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The columns of the renegotiation grid.
enum ColunaPlano { CVencimento, CPrevisto, CPagamento, CPago, CForma, CReferencia, CConta, ColunasPlano };

} // namespace

// The parent defaults every button, edit and panel to this window or to its group box, so Qt frees
// them with it. The object names match the member names and the three work panels share one
// vertical layout, shown and hidden as the operation moves on.
TVidaCliente::TVidaCliente(QWidget* parent) : QWidget(parent)
{
    setObjectName("TVidaCliente");
    setWindowTitle("Conta Cliente");
    // Closing the window destroys it unless the creator clears this attribute, as VidaMostrar does
    // because it owns the window itself.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    LbFantasia = new QLabel("Cliente", this);
    LbFantasia->setObjectName("LbFantasia");
    EdCliente = CampoVida("EdCliente", this);
    BtEscolher = BotaoVida("BtEscolher", "&Escolher", this);
    EdMulta = CampoVida("EdMulta", this);
    EdJuros = CampoVida("EdJuros", this);
    EdSelecionado = CampoVida("EdSelecionado", this);
    EdSelecionado->setReadOnly(true);
    topo->addWidget(LbFantasia);
    topo->addWidget(EdCliente, 1);
    topo->addWidget(BtEscolher);
    topo->addWidget(new QLabel(" % &Multa:", this));
    topo->addWidget(EdMulta);
    topo->addWidget(new QLabel(" % &Juros:", this));
    topo->addWidget(EdJuros);
    raiz->addLayout(topo);

    DbgDebitos = new QTableWidget(0, 6, this);
    DbgDebitos->setObjectName("DbgDebitos");
    DbgDebitos->setHorizontalHeaderLabels(
        {"Documento", "Emissão", "Vencimento", "R$ Débito", "Situação", "Forma"});
    DbgDebitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgDebitos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stays hidden until AnalisaCredito shows it. BaixaClick reads this hidden state as "no
    // customer chosen yet", so showing the grid earlier would defeat that test.
    DbgDebitos->hide();
    raiz->addWidget(DbgDebitos, 1);
    auto* rodape = new QHBoxLayout;
    BtBaixa = BotaoVida("BtBaixa", "Bai&Xa", this);
    rodape->addWidget(new QLabel("Selecionado", this));
    rodape->addWidget(EdSelecionado);
    rodape->addStretch();
    BtCarne = BotaoVida("BtCarne", "&Emite Carnê", this);
    BtCarne->setToolTip("Barra de espaço sobre o débito marca para impressão (Alt + E)");
    // The same right is tested again in SaidaDistribuirClick, because DistribuirClick disables
    // this button while a plan is being edited.
    BtCarne->setEnabled(TemDireito("vidagerarcarne", false));
    BtContrato = BotaoVida("BtContrato", "Contrato", this);
    BtContrato->setToolTip("Impressão de contrato");
    rodape->addWidget(BtCarne);
    rodape->addWidget(BtContrato);
    rodape->addWidget(BtBaixa);
    raiz->addLayout(rodape);
    PnTipoCarne = new TPainelCarne(this);
    raiz->addWidget(PnTipoCarne);

    PnBaixa = new QGroupBox("Baixa de Pagamento", this);
    PnBaixa->setObjectName("PnBaixa");
    auto* fb = new QFormLayout(PnBaixa);
    EdDataVencimento = CampoVida("EdDataVencimento", PnBaixa);
    EdDataPagamento = CampoVida("EdDataPagamento", PnBaixa);
    EdBaixaDocumento = CampoVida("EdBaixaDocumento", PnBaixa);
    EdForma = new QComboBox(PnBaixa);
    EdForma->setObjectName("EdForma");
    EdForma->setEditable(true);
    EdQtde = CampoVida("EdQtde", PnBaixa);
    EdQtde->setText("1");
    EdValorReal = CampoVida("EdValorReal", PnBaixa);
    EdBaixaDesconto = CampoVida("EdBaixaDesconto", PnBaixa);
    fb->addRow("Vencimento", EdDataVencimento);
    fb->addRow("Pagamento", EdDataPagamento);
    fb->addRow("Documento", EdBaixaDocumento);
    fb->addRow("Forma de Pagamento", EdForma);
    fb->addRow("Qtde", EdQtde);
    fb->addRow("Valor Atual", EdValorReal);
    fb->addRow("Desconto R$", EdBaixaDesconto);
    // Nested in PnBaixa and used for a partial payment. Whether it is hidden also carries meaning:
    // SigaBaixaClick uses it to know if the operator has already been asked about the difference.
    GrDiferenca = new QGroupBox(" Pagamento da Diferença ", PnBaixa);
    GrDiferenca->setObjectName("GrDiferenca");
    auto* fd = new QFormLayout(GrDiferenca);
    DbFormaPagamentoDiferenca = new QComboBox(GrDiferenca);
    DbFormaPagamentoDiferenca->setObjectName("DbFormaPagamentoDiferenca");
    EdDataPagamentoDiferenca = CampoVida("EdDataPagamentoDiferenca", GrDiferenca);
    fd->addRow("Forma", DbFormaPagamentoDiferenca);
    fd->addRow("Data  Prevista para Pagamento", EdDataPagamentoDiferenca);
    fb->addRow(GrDiferenca);
    auto* bb = new QHBoxLayout;
    BtSigaBaixa = BotaoVida("BtSigaBaixa", "Executar", PnBaixa);
    BtDistribuir = BotaoVida("BtDistribuir", "Distribuir valores", PnBaixa);
    BtSaidaBaixa = BotaoVida("BtSaidaBaixa", "Saída ( esc )", PnBaixa);
    bb->addWidget(BtSigaBaixa);
    bb->addWidget(BtDistribuir);
    bb->addWidget(BtSaidaBaixa);
    fb->addRow(bb);
    PnBaixa->hide();
    raiz->addWidget(PnBaixa);

    PnDistribuir = new QGroupBox("Distribuir Recebimento", this);
    PnDistribuir->setObjectName("PnDistribuir");
    auto* vd = new QVBoxLayout(PnDistribuir);
    auto* valores = new QHBoxLayout;
    DtValorAtual = CampoVida("DtValorAtual", PnDistribuir);
    DtValorDistribuir = CampoVida("DtValorDistribuir", PnDistribuir);
    DtValorAtual->setReadOnly(true);
    DtValorDistribuir->setReadOnly(true);
    valores->addWidget(new QLabel("Valor Atual", PnDistribuir));
    valores->addWidget(DtValorAtual);
    valores->addWidget(new QLabel("Distribuir Valor", PnDistribuir));
    valores->addWidget(DtValorDistribuir);
    vd->addLayout(valores);
    // ColunasPlano closes the enum and so equals the number of columns, 7. The header labels below
    // follow the enum order, so a new column needs a change in both places.
    DbgPagarTmp = new QTableWidget(0, ColunasPlano, PnDistribuir);
    DbgPagarTmp->setObjectName("DbgPagarTmp");
    DbgPagarTmp->setHorizontalHeaderLabels({"Vencimento", "Valor Previsto", "Pagamento", "Valor Pago",
                                            "Forma Pagamento [ F3 ]", "Che, Car, Ban, Agê", "Conta [ F3 ]"});
    vd->addWidget(DbgPagarTmp);
    auto* bd = new QHBoxLayout;
    Incluir = BotaoVida("Incluir", "Ins", PnDistribuir);
    Excluir = BotaoVida("Excluir", "&Excluir", PnDistribuir);
    SigaDistribuir = BotaoVida("SigaDistribuir", "&Siga", PnDistribuir);
    SigaDistribuir->setToolTip("Executar");
    SaidaDistribuir = BotaoVida("SaidaDistribuir", "Esc", PnDistribuir);
    for (auto* b : {Incluir, Excluir, SigaDistribuir, SaidaDistribuir})
        bd->addWidget(b);
    vd->addLayout(bd);
    PnDistribuir->hide();
    raiz->addWidget(PnDistribuir);

    connect(BtEscolher, &QPushButton::clicked, this,
            [this] { EscolherCliente(EdCliente->text().trimmed()); });
    connect(EdCliente, &QLineEdit::returnPressed, this,
            [this] { EscolherCliente(EdCliente->text().trimmed()); });
    // The grid row is handed over as an index into debitos_, which works because AnalisaCredito
    // fills the rows in the order of that list and sorting is not turned on here.
    connect(DbgDebitos, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { MarcarLinha(linha); });
    connect(BtBaixa, &QPushButton::clicked, this, [this] { BaixaClick(); });
    connect(BtCarne, &QPushButton::clicked, this, [this] { BtCarneClick(); });
    connect(BtContrato, &QPushButton::clicked, this, [this] { BtContratoClick(); });
    connect(PnTipoCarne->SigaImprimeCarne, &QPushButton::clicked, this, [this] { SigaImprimeCarneClick(); });
    connect(PnTipoCarne->SaidaImprimeCarne, &QPushButton::clicked, this,
            [this] { SaidaImprimeCarneClick(); });
    connect(BtSigaBaixa, &QPushButton::clicked, this, [this] { SigaBaixaClick(); });
    connect(BtSaidaBaixa, &QPushButton::clicked, this, [this] { SaidaBaixaClick(); });
    connect(BtDistribuir, &QPushButton::clicked, this, [this] { DistribuirClick(); });
    connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(Excluir, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, in which case nothing is removed.
        if (DbgPagarTmp->currentRow() >= 0)
            DbgPagarTmp->removeRow(DbgPagarTmp->currentRow());
        // Removing a row does not emit cellChanged, so the remainder has to be recalculated by
        // hand here.
        atualizarRestante();
    });
    // Any edit in the plan grid recalculates the remainder at once, and with it whether
    // SigaDistribuir can be pressed.
    connect(DbgPagarTmp, &QTableWidget::cellChanged, this, [this] { atualizarRestante(); });
    connect(SigaDistribuir, &QPushButton::clicked, this, [this] { SigaDistribuirClick(); });
    connect(SaidaDistribuir, &QPushButton::clicked, this, [this] { SaidaDistribuirClick(); });
}

// Takes a fresh snapshot of user, machine, settings and clock on each call, so a configuration
// change applies to the next operation without reopening the window. It runs a query each time.
ContextoConta TVidaCliente::contexto() const
{
    ContextoConta c;
    c.fantasia = fantasia_;
    c.usuario = NomeUsuario;
    c.maquina = CodigoMaquina;
    // With user ANA on machine 07 the operator reads "ANA (07)"; without a machine code it is just
    // "ANA".
    c.operador = CodigoMaquina.isEmpty() ? NomeUsuario : NomeUsuario + " (" + CodigoMaquina + ")";
    c.empresaLocal = EmpresaUsuario;
    Connection& rede = QvDbGlobal().Rede;
    const ResultSet r = rede.query("select VendaContaCliente,CartaoPrincipal from configpramvex limit 1");
    // With no configuration row, contaVenda stays empty, and BaixaClick refuses to open the
    // single-payment panel on an empty account. A null column is treated as empty text too.
    if (!r.rows.empty()) {
        c.contaVenda = r.rows[0][0].value_or(QString());
        // The column is reduced to a yes or no: any text other than blanks counts as yes.
        c.cartaoPrincipal = !r.rows[0][1].value_or(QString()).trimmed().isEmpty();
    }
    c.valorCheio = ConfigAtiva("vidaclientebaixacartaovalorcheio");
    c.hoje = QDate::currentDate();
    c.agora = QDateTime::currentDateTime();
    return c;
}

// Switches the window to another customer. An unknown name shows a message and returns before
// fantasia_, escolhido_ or the grid change.
void TVidaCliente::EscolherCliente(const QString& fantasia)
{
    Connection& rede = QvDbGlobal().Rede;
    taxas_ = TaxasDoCliente(rede, fantasia);
    if (!taxas_.existe) {
        MostrarMensagem(NomeUsuario + ", cliente [" + fantasia + "] não encontrado !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    fantasia_ = fantasia;
    escolhido_ = fantasia;
    EdCliente->setText(fantasia);
    // The customer's rates are only a starting proposal. valorAtualizado reads these two edits,
    // not taxas_, so what the operator types over them is what gets charged.
    EdMulta->setText(DinheiroVida(taxas_.multa));
    EdJuros->setText(DinheiroVida(taxas_.juros));
    // Marks are recnos of the previous customer's debts. They must go before AnalisaCredito, which
    // colours rows and totals the selection from them.
    marcas_.clear();
    AnalisaCredito();
}

// Reloads debitos_ from the database and rebuilds the grid from nothing. Replacing the list
// invalidates every pointer obtained earlier from debito(), so callers must finish with such
// pointers first.
void TVidaCliente::AnalisaCredito()
{
    debitos_ = DebitosCliente(QvDbGlobal().Rede, fantasia_);
    const QDate hoje = QDate::currentDate();
    DbgDebitos->setRowCount(0);
    for (const auto& d : debitos_) {
        const int l = DbgDebitos->rowCount();
        DbgDebitos->insertRow(l);
        const QStringList textos = {
            d.documento,           d.emissao.toString("dd/MM/yyyy"), d.vencimento.toString("dd/MM/yyyy"),
            DinheiroVida(d.valor), SituacaoDebito(d, hoje),          d.forma};
        for (int c = 0; c < textos.size(); ++c)
            DbgDebitos->setItem(l, c, new QTableWidgetItem(textos[c]));
        DbgDebitos->item(l, 0)->setData(Qt::UserRole, d.recno);
        // Marks are kept by recno rather than by row, so the highlight follows a debt even if its
        // position changes on reload.
        if (marcas_.contains(d.recno))
            for (int c = 0; c < textos.size(); ++c)
                DbgDebitos->item(l, c)->setBackground(QColor(255, 255, 128));
    }
    DbgDebitos->show();
    EdSelecionado->setText(SomaMarca());
}

// Linear search that returns a pointer into debitos_, valid until the next AnalisaCredito, or
// nullptr if the recno is no longer in the list. Callers test for null because marcas_ can outlive
// a reload.
const DebitoCliente* TVidaCliente::debito(const QString& recno) const
{
    for (const auto& d : debitos_)
        if (d.recno == recno)
            return &d;
    return nullptr;
}

// Brings a debt to today's value using the penalty and interest typed on screen; the days of grace
// still come from the customer's record in taxas_.
double TVidaCliente::valorAtualizado(const DebitoCliente& d) const
{
    return ValorAtualizadoEntrada(d.valor, d.vencimento, QDate::currentDate(),
                                  TextoParaValor(EdMulta->text()), TextoParaValor(EdJuros->text()),
                                  taxas_.diasCarencia);
}

// Toggles the mark both in marcas_ and in the database through MarcarDebito, then redraws. Rows
// outside the list are ignored.
void TVidaCliente::MarcarLinha(int linha)
{
    if (linha < 0 || linha >= static_cast<int>(debitos_.size()))
        return;
    // Copied by value because AnalisaCredito below replaces debitos_.
    const QString recno = debitos_[linha].recno;
    const bool marcar = !marcas_.contains(recno);
    if (marcar)
        marcas_ << recno;
    else
        marcas_.removeAll(recno);
    MarcarDebito(QvDbGlobal().Rede, recno, marcar);
    AnalisaCredito();
    // Rebuilding the grid loses the current row, so it is put back to let the operator carry on
    // from the same place.
    DbgDebitos->setCurrentCell(linha, 0);
}

// Adds the recorded values, without penalty or interest. With debts of 100,00 and 50,00 where the
// first has grown to 105,00, this shows 150,00 while BaixaClick opens the distribution with
// 155,00. Marks no longer in debitos_ add nothing.
QString TVidaCliente::SomaMarca() const
{
    double soma = 0;
    for (const auto& recno : marcas_)
        if (const auto* d = debito(recno))
            soma += d->valor;
    return DinheiroVida(Centavos(soma));
}

// Clears the combo before filling it, so it can be called each time the panel opens without
// duplicating entries. The caller sets the current text afterwards, since clearing drops it.
void TVidaCliente::preencherFormas(QComboBox* combo)
{
    combo->clear();
    for (const auto& l : QvDbGlobal().Rede.query("select descricao from formapag order by descricao").rows)
        combo->addItem(l[0].value_or(QString()));
}

// Chooses the route by the number of marks: one opens PnBaixa, more than one goes straight to
// PnDistribuir. It prepares the panels but settles nothing.
void TVidaCliente::BaixaClick()
{
    if (DbgDebitos->isHidden()) {
        MostrarMensagem(NomeUsuario + ", defina Primeiro o [" + LbFantasia->text() +
                            "] pressionando (Enter) sobre o nome !!!",
                        "Atenção", "OK", {.foco = EdCliente});
        return;
    }
    if (debitos_.empty())
        return;
    // With nothing marked, the current row is taken, and failing that the first debt. These marks
    // are added in memory alone; MarcarDebito is not called for them.
    if (marcas_.isEmpty() && DbgDebitos->currentRow() >= 0)
        marcas_ << debitos_[DbgDebitos->currentRow()].recno;
    if (marcas_.isEmpty())
        marcas_ << debitos_.front().recno;
    if (marcas_.size() > 1) {
        varias_ = true;
        valorAtualizado_ = 0;
        for (const auto& recno : marcas_)
            if (const auto* d = debito(recno))
                valorAtualizado_ += valorAtualizado(*d);
        // Each debt is updated separately before adding, since each has its own due date and so
        // its own charges.
        valorAtualizado_ = Centavos(valorAtualizado_);
        DtValorAtual->setText(DinheiroVida(valorAtualizado_));
        DbgPagarTmp->setRowCount(0);
        // Clearing the rows emits no cellChanged, so this call is what shows the new total as the
        // remainder and disables SigaDistribuir while the plan is empty.
        atualizarRestante();
        PnDistribuir->show();
        return;
    }
    const auto* d = debito(marcas_.first());
    if (!d)
        return;
    if (contexto().contaVenda.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", não existe conta corrente definida para onde vai o recebimento, verifique "
                            "na configuração deste Módulo.",
                        "Operação Abortada...", "ERRO", {.cor = Vermelho});
        return;
    }
    // Kept in the member because SigaBaixaClick compares the received amount with this figure, not
    // with a value worked out again later.
    valorAtualizado_ = valorAtualizado(*d);
    EdDataVencimento->setText(d->vencimento.toString("dd/MM/yyyy"));
    EdDataPagamento->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    EdBaixaDocumento->clear();
    preencherFormas(EdForma);
    EdForma->setCurrentText(d->forma);
    preencherFormas(DbFormaPagamentoDiferenca);
    // This combo is not editable, so the debt's form is selected only if it is in the list just
    // loaded. EdForma is editable and takes any text.
    DbFormaPagamentoDiferenca->setCurrentText(d->forma);
    EdValorReal->setText(DinheiroVida(valorAtualizado_));
    EdBaixaDesconto->setText("0,00");
    // Hidden again for each new settlement so that a partial payment goes through the question
    // about the difference, even if the group was left open last time.
    GrDiferenca->hide();
    PnBaixa->show();
    EdDataPagamento->setFocus();
}

// Turns the panel into a BaixaCliente and runs it. A changed due date makes it a postponement;
// otherwise it is a payment, which may need a second press when it is partial.
void TVidaCliente::SigaBaixaClick()
{
    // Looks the debt up again by recno, as the grid may have been reloaded since the panel opened.
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.first());
    if (!d)
        return;
    BaixaCliente b;
    b.contexto = contexto();
    b.recno = d->recno;
    b.valorAtualizado = valorAtualizado_;
    b.forma = EdForma->currentText().trimmed();
    b.qtde = static_cast<int>(TextoParaInteiro(EdQtde->text()));
    b.referencia = EdBaixaDocumento->text();
    b.desconto = TextoParaValor(EdBaixaDesconto->text());
    // A discount takes precedence over the typed amount and is taken off the recorded value:
    // 100,00 with a discount of 10,00 gives 90,00 whatever EdValorReal says.
    b.valorRecebido = b.desconto > 0 ? Centavos(d->valor - b.desconto) : TextoParaValor(EdValorReal->text());
    const QDate vencimento = DataDaTelaVida(EdDataVencimento->text());
    // An unreadable due date counts as unchanged, so the request goes on as a payment.
    if (vencimento.isValid() && vencimento != d->vencimento) {
        if (MostrarMensagem(NomeUsuario +
                                ", você está alterando a data de vencimento isso caracteriza Prorrogação de "
                                "pagamento, dessa forma a data de pagamento nao pode ser preenchida e o "
                                "valor pago tambem. Confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            // Refusing the postponement restores the original date, so the next press is handled
            // as a payment unless the date is changed again.
            EdDataVencimento->setText(d->vencimento.toString("dd/MM/yyyy"));
            return;
        }
        // No payment date is filled in on this branch and the discount is cleared, so the request
        // carries the new due date instead of a payment date.
        b.prorrogacao = true;
        b.novoVencimento = vencimento;
        b.desconto = 0;
    } else {
        b.dataPagamento = DataDaTelaVida(EdDataPagamento->text());
        // The comparison is with the recorded value, not the updated one: receiving 105,00 on a
        // debt of 100,00 asks for confirmation even if the extra 5,00 is penalty and interest.
        if (b.valorRecebido > d->valor &&
            MostrarMensagem(NomeUsuario +
                                ", o valor que esta sendo pago é maior que o valor previsto. Confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        // The first press on a partial payment only reveals the group with the open amount, for
        // example 100,00 updated less 60,00 received shows 40,00. The second press finds the group
        // visible and goes on with the form and date entered there.
        if (EscolherCasoBaixa(b) == CasoBaixa::Parcial && GrDiferenca->isHidden()) {
            GrDiferenca->setTitle(
                " Pagamento da Diferença = " + DinheiroVida(valorAtualizado_ - b.valorRecebido) + " ");
            GrDiferenca->show();
            DbFormaPagamentoDiferenca->setFocus();
            return;
        }
        b.formaDiferenca = DbFormaPagamentoDiferenca->currentText();
        b.dataDiferenca = DataDaTelaVida(EdDataPagamentoDiferenca->text());
    }
    try {
        const auto res = ExecutarBaixaCliente(QvDbGlobal().Rede, b);
        // A refusal is a business answer, not an exception. Returning here keeps the panel and its
        // fields open for correction.
        if (!res.recusa.isEmpty()) {
            MostrarMensagem(res.recusa, "Atenção !!!", "ERRO", {.cor = Vermelho});
            return;
        }
        GravarLinhasRecibo(QvDbGlobal().Tmp, CodigoMaquina, res.recibo);
        // With a discount the received amount is also passed as the amount due, so the receipt
        // does not show the discount as still owing. The debt pointer is still valid because the
        // grid is reloaded further down.
        imprimirRecibos(res, b.valorRecebido, b.desconto > 0 ? b.valorRecebido : valorAtualizado_,
                        BaseDocumentoBaixa(d->documento), b.dataDiferenca);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a baixa não foi gravada, nada foi alterado: " + erro.message(),
                        "Atenção !!!", "ERRO", {.cor = Vermelho});
        return;
    }
    // Reached only after success. Clearing the marks before AnalisaCredito keeps the settled recno
    // from being coloured or counted again.
    marcas_.clear();
    SaidaBaixaClick();
    AnalisaCredito();
}

// Gathers the receipt heading from settings, session and database. The receipt methods call it
// after the settlement has run, and because it reads the debts again, not debitos_, the balance
// reflects that settlement.
CabecalhoRecibo TVidaCliente::cabecalho() const
{
    CabecalhoRecibo c;
    c.empresa = Settings().text("EmpresaNomeCompleto").trimmed();
    if (c.empresa.isEmpty())
        c.empresa = Settings().text("Empresa");
    c.endereco = Settings().text("EnderecoEmpresa1");
    c.cidade = Settings().text("CidadeEmpresa").trimmed();
    if (c.cidade.isEmpty())
        c.cidade = "Salvador";
    c.usuario = NomeUsuario;
    c.maquina = CodigoMaquina;
    c.fantasia = fantasia_;
    c.hoje = QDate::currentDate();
    c.hora = QTime::currentTime().toString("HH:mm:ss");
    double saldo = 0;
    for (const auto& d : DebitosCliente(QvDbGlobal().Rede, fantasia_))
        saldo += d.valor;
    c.saldo = Centavos(saldo);
    const ResultSet r = QvDbGlobal().Rede.query(
        "select limitecredito from cliente where fantasia=" + ColocarAspas(fantasia_) + " limit 1");
    // No customer row or a null limit both give 0.
    c.limite = r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toDouble();
    return c;
}

// The paper setting matters for payment receipts alone; postponement receipts always take the
// generic layout.
void TVidaCliente::imprimirTexto(const QStringList& texto, bool pagamento)
{
    const bool bematech = pagamento && Settings().text("CaixaPapel").trimmed() == "BEMATECH - MP4200";
    ImprimirMemo(bematech ? "Bematech - MP4200TH" : "generica", bematech ? 7 : 10, &texto);
}

// Asks, then prints both texts one after the other, or logs the refusal with the customer's name.
// Any answer other than "SIM" counts as refusal. A caller wanting two equal copies passes the same
// text twice.
bool TVidaCliente::oferecerRecibo(const QString& pergunta, const QStringList& primeira,
                                  const QStringList& segunda, bool pagamento, const QString& operacao,
                                  const QString& recusa)
{
    if (MostrarMensagem(NomeUsuario + pergunta, "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        GravarLog(operacao, recusa + fantasia_ + " por desistência do operador");
        return false;
    }
    imprimirTexto(primeira, pagamento);
    imprimirTexto(segunda, pagamento);
    return true;
}

// A postponement gets only the postponement receipt, a partial payment gets both receipts, and any
// other case gets only the payment receipt. Each is asked separately, so declining the first does
// not skip the second.
void TVidaCliente::imprimirRecibos(const ResultadoBaixa& res, double recebido, double devido,
                                   const QString& base, const QDate& dataDiferenca)
{
    const CabecalhoRecibo cab = cabecalho();
    if (res.caso != CasoBaixa::Prorrogacao) {
        const QStringList texto = ReciboPagamento(cab, recebido, devido, res.recibo);
        oferecerRecibo(", Deseja imprimir recibo de pagamento ? ", texto, texto, true, "Recibo de pagamento",
                       "Não imprimiu recibo de pagamento do cliente = ");
    }
    if (res.caso != CasoBaixa::Prorrogacao && res.caso != CasoBaixa::Parcial)
        return;
    std::vector<LinhaRecibo> linhas = res.recibo;
    // For a partial payment the lines in res.recibo describe what was paid, so they are replaced
    // by a single line for the difference: document base cut to 20 characters, today, the agreed
    // date and the open amount.
    if (res.caso == CasoBaixa::Parcial)
        linhas = {{base.left(20), cab.hoje, dataDiferenca, res.diferenca, "NORMAL"}};
    oferecerRecibo(", Deseja imprimir recibo de prorrogação de pagamento ? ",
                   ReciboProrrogacao(cab, linhas, true, false), ReciboProrrogacao(cab, linhas, false, false),
                   false, "Prorrogação Impressão", "Não imprimiu Recibo de Prorrogação do Cliente = ");
}

// Counterpart of imprimirRecibos for a plan. One plan can pay part today and defer the rest, so
// both questions may appear; with nothing paid the first is skipped.
void TVidaCliente::imprimirRecibosPlano(const ResultadoDistribuicao& res)
{
    const CabecalhoRecibo cab = cabecalho();
    // The entries the plan replaces are settled whole: the receipt is a full discharge.
    if (res.totalPago > 0) {
        const QStringList texto = ReciboPagamento(cab, res.totalPago, res.totalPago, res.recibo);
        oferecerRecibo(", Deseja Imprimir Recibo de Pagamento ? ", texto, texto, true,
                       "Prorrogação Impressão", "Não imprimiu Recibo de Pagamento do Cliente = ");
    }
    if (res.prorrogacao)
        oferecerRecibo(", deseja imprimir recibo de prorrogação de Pagamento ? ",
                       ReciboProrrogacao(cab, res.reciboProrrogacao, true, true),
                       ReciboProrrogacao(cab, res.reciboProrrogacao, false, true), false,
                       "Prorrogação Impressão", "Não imprimiu Recibo de Prorrogação do Cliente = ");
}

// Used both to give up and to finish. It leaves marcas_ alone, so after giving up the same debts
// remain marked; SigaBaixaClick clears them itself on success.
void TVidaCliente::SaidaBaixaClick()
{
    PnBaixa->hide();
    DbgDebitos->setFocus();
}

// Moves a single debt from PnBaixa to the distribution panel, spreading it over several
// instalments. The total comes from EdValorReal, so an amount typed there replaces the calculated
// one.
void TVidaCliente::DistribuirClick()
{
    varias_ = false;
    valorAtualizado_ = TextoParaValor(EdValorReal->text());
    PnBaixa->hide();
    BtCarne->setEnabled(false);
    DtValorAtual->setText(DinheiroVida(valorAtualizado_));
    DbgPagarTmp->setRowCount(0);
    // Must come after valorAtualizado_ is set, since the remainder is worked out from it.
    atualizarRestante();
    PnDistribuir->show();
    DbgPagarTmp->setFocus();
}

// Adds a row proposing everything still undistributed: with 200,00 open, the new row starts at
// 200,00 and the operator lowers it to leave room for another.
void TVidaCliente::IncluirClick()
{
    const double restante = TextoParaValor(DtValorDistribuir->text());
    const int l = DbgPagarTmp->rowCount();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.last());
    QStringList textos(ColunasPlano);
    textos[CVencimento] = hoje;
    textos[CPrevisto] = DinheiroVida(restante);
    if (varias_) {
        // Several entries: proposed as paid today.
        textos[CPagamento] = hoje;
        textos[CPago] = DinheiroVida(restante);
    } else if (d) {
        textos[CForma] = d->forma;
    }
    // With several debts no form is proposed, so the lookup is made with empty text. The account
    // column stays blank when the lookup finds nothing.
    if (auto f = LerFormaPagamentoConta(QvDbGlobal().Rede, textos[CForma]))
        textos[CConta] = f->clienteConta;
    // Each setItem would otherwise emit cellChanged and recalculate with a half-filled row. The
    // block lasts to the end of the method, hence the explicit atualizarRestante below.
    const QSignalBlocker bloqueio(DbgPagarTmp);
    DbgPagarTmp->insertRow(l);
    for (int c = 0; c < ColunasPlano; ++c)
        DbgPagarTmp->setItem(l, c, new QTableWidgetItem(textos[c]));
    atualizarRestante();
}

// Reads a row as typed, without checking it; ChecarParcela does that later. Cells without an item,
// as in a row just inserted, count as empty text instead of being dereferenced.
ParcelaDistribuida TVidaCliente::parcelaDaLinha(int l) const
{
    const auto texto = [&](int c) {
        return DbgPagarTmp->item(l, c) ? DbgPagarTmp->item(l, c)->text() : QString();
    };
    ParcelaDistribuida p;
    p.vencimento = DataDaTelaVida(texto(CVencimento));
    p.previsto = TextoParaValor(texto(CPrevisto));
    p.pagamento = DataDaTelaVida(texto(CPagamento));
    p.pago = TextoParaValor(texto(CPago));
    p.forma = texto(CForma).trimmed();
    p.referencia = texto(CReferencia);
    p.conta = texto(CConta).trimmed();
    return p;
}

// Recomputes the remainder from all rows and writes it to DtValorDistribuir, which IncluirClick
// reads as its next proposal. Every change to the rows or to valorAtualizado_ has to end here.
void TVidaCliente::atualizarRestante()
{
    std::vector<ParcelaDistribuida> parcelas;
    for (int l = 0; l < DbgPagarTmp->rowCount(); ++l)
        parcelas.push_back(parcelaDaLinha(l));
    const double restante = ValorRestante(valorAtualizado_, parcelas);
    DtValorDistribuir->setText(DinheiroVida(restante));
    // The plan can run only when it matches the total exactly. The test for rows matters when the
    // total is 0, where an empty plan would otherwise be accepted.
    SigaDistribuir->setEnabled(restante == 0 && !parcelas.empty());
}

// Validates the whole plan, then executes it in one call. A row that fails stops everything before
// ExecutarDistribuicao and becomes the current row, so the operator sees which one to correct.
void TVidaCliente::SigaDistribuirClick()
{
    if (MostrarMensagem(NomeUsuario + ", Deseja distribuir os valores agora ? ", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    DistribuicaoCliente d;
    d.contexto = contexto();
    d.marcados = marcas_;
    d.varias = varias_;
    d.valorAtual = valorAtualizado_;
    d.multa = TextoParaValor(EdMulta->text());
    d.juros = TextoParaValor(EdJuros->text());
    d.manterDataDocumento = ConfigAtiva("vidaclientebaixamanterdatadocumento");
    Connection& rede = QvDbGlobal().Rede;
    for (int l = 0; l < DbgPagarTmp->rowCount(); ++l) {
        ParcelaDistribuida p = parcelaDaLinha(l);
        if (const auto r = ChecarParcela(rede, p, d.contexto.hoje); !r.vazia()) {
            MostrarMensagem(r.mensagem, "Atenção...", "ERRO", {.cor = Vermelho});
            DbgPagarTmp->setCurrentCell(l, 0);
            return;
        }
        const auto forma = LerFormaPagamentoConta(rede, p.forma);
        // One row of the grid may become several instalments here, so d.parcelas can be longer
        // than the grid. The split needs the payment form, which is why the row is checked first.
        for (const auto& q : DividirParcelaCartao(p, *forma))
            d.parcelas.push_back(q);
    }
    try {
        const auto res = ExecutarDistribuicao(rede, d);
        if (!res.recusa.isEmpty()) {
            MostrarMensagem(res.recusa, "Atenção...", "ERRO", {.cor = Vermelho});
            return;
        }
        // The receipt lines go to the temporary database under this machine's code, separate from
        // the connection that executes the plan.
        GravarLinhasRecibo(QvDbGlobal().Tmp, CodigoMaquina, res.recibo);
        imprimirRecibosPlano(res);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario +
                            ", a distribuição não foi gravada, nada foi alterado: " + erro.message(),
                        "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    // As in the single settlement, the marks go first and the reload comes last, so the grid shows
    // the debts as the plan left them.
    marcas_.clear();
    SaidaDistribuirClick();
    AnalisaCredito();
}

// Leaves the plan, by giving up or after success. BtCarne returns to what the user's right allows
// rather than simply being enabled.
void TVidaCliente::SaidaDistribuirClick()
{
    PnDistribuir->hide();
    BtCarne->setEnabled(TemDireito("vidagerarcarne", false));
    DbgDebitos->setFocus();
}

// Opens the window modally, optionally with a customer already loaded, blocks until it closes and
// returns the customer chosen there.
QString TVidaCliente::VidaMostrar(const QString& cliente, const QString& /*empresa*/)
{
    // Owned here, so the window goes however the wait ends.
    const auto tela = std::make_unique<TVidaCliente>();
    // The constructor asks Qt to delete on close. Without clearing that, closing would destroy the
    // window while the unique_ptr still owns it, and both the read below and the final delete
    // would touch freed memory.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!cliente.trimmed().isEmpty())
        tela->EscolherCliente(cliente.trimmed());
    tela->setWindowModality(Qt::ApplicationModal);
    tela->show();
    DialogService::current().waitUntilClosed(*tela);
    return tela->escolhido();
}
