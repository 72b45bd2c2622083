/*
 * Shows a customer's account and carries an open entry from the list to its settlement or
 * renegotiation. Choosing a customer loads the record and rates, drops the old marks and rebuilds
 * the lists; the settlement button then opens the settlement panel for one marked entry or the
 * distribution panel for several. Both panels collect their values, hand them to the routine that
 * writes to the database, print from the receipt rows in this machine's work table, clear the
 * marks and reload the list. `marcas_`, `debitos_`, `varias_` and `valorAtualizado_` are shared by
 * these steps and must be set before a panel opens.
 */
#include "account/ui/vida_cliente.h"

#include "account/baixa_cliente.h"
#include "account/distribuicao_cliente.h"
#include "account/recibo_conta.h"
#include "account/ui/filtro_teclas.h"
#include "account/ui/painel_carne.h"

#include "printing/ui/imprimir_memo.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include "core/business/credito_cliente.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"

#include <initializer_list>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Formats in the Brazilian way with two decimals and thousands points: 1234.5 becomes "1.234,50".
// The boxes and grid cells hold such text, and `TextoParaValor` turns it back into a number.
QString DinheiroVida(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Text that is not a full dd/MM/yyyy date, blank text included, gives an invalid `QDate`. The plan
// grid relies on this: an empty payment cell is read as an invalid date, and the row then shows no
// paid amount.
QDate DataDaTelaVida(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
}

// The parent owns the box, so nobody deletes it by hand. The object name is set here because the
// screen's widgets are identified by it.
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
// The entry type (`tipolancamento`) last: shown and typed only with the right to change it.
enum ColunaPlano {
    // The order is shared by the header labels, by the texts built in `colocarParcela` and by the
    // reading in `parcelaDaLinha`, so a new column has to be added in all of them. `CConta` must
    // stay the last column before `CTipo`: Enter walks up to it and then saves the row.
    // `ColunasPlano` is the count, not a column.
    CVencimento,
    CPrevisto,
    CPagamento,
    CPago,
    CForma,
    CReferencia,
    CConta,
    CTipo,
    ColunasPlano
};

// Every box and grid of the screen is pale yellow while it has the focus; left, it gets back the
// base colour, or silver when it is a read-only box.
class CoresEntradaConta : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false on every path, so the widget still handles its own focus event; the filter
    // does nothing but repaint. Focus changes caused by a popup are skipped, which keeps the
    // colour while a context menu or a drop-down list is open.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const auto tipo = evento->type();
        if ((tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) ||
            static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w)
            return false;
        // Null for a grid, which therefore gets the base colour back. For a box the read-only
        // state is looked at when the focus leaves, so a box locked in the meantime turns silver.
        auto* caixa = qobject_cast<QLineEdit*>(w);
        QColor cor = CorEntrada;
        if (tipo == QEvent::FocusOut)
            cor = caixa && caixa->isReadOnly() ? CorSaidaLeitura
                                               : QApplication::palette(w).color(QPalette::Base);
        PintarFundo(w, cor);
        return false;
    }
};

} // namespace

// Builds the widgets from top to bottom, with the panels hidden, and connects them afterwards. The
// order matters towards the end: the focus colours are given to the boxes and grids that exist by
// then. The button rights are read here, so a right changed while the screen is open does not show
// on most buttons until it is opened again.
TVidaCliente::TVidaCliente(QWidget* parent) : QWidget(parent)
{
    setObjectName("TVidaCliente");
    // The caption names the customer type every chosen customer must have, when the shop sets one.
    const QString tipoExigido = Settings().text("VidaExibirTipoCliente").trimmed();
    setWindowTitle(tipoExigido.isEmpty() ? " Vida do Cliente com a Empresa"
                                         : " Vida do Cliente com a Empresa Tipo Cliente = " + tipoExigido);
    // Closing the window deletes the object, so it has to be created with `new`, and a pointer to
    // it is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    LbFantasia = new QLabel("Cliente", this);
    LbFantasia->setObjectName("LbFantasia");
    EdCliente = CampoVida("EdCliente", this);
    BtEscolher = BotaoVida("BtEscolher", "&Escolher", this);
    DocumentoFinanceiro = CampoVida("DocumentoFinanceiro", this);
    DocumentoFinanceiro->setPlaceholderText("Documento");
    BtSiga = BotaoVida("BtSiga", "Siga", this);
    BtSair = BotaoVida("BtSair", "Esc", this);
    topo->addWidget(LbFantasia);
    topo->addWidget(EdCliente, 1);
    topo->addWidget(BtEscolher);
    topo->addWidget(DocumentoFinanceiro);
    topo->addWidget(BtSiga);
    topo->addWidget(BtSair);
    raiz->addLayout(topo);
    criarListaClientes(raiz, topo);

    PnSaldo = new QWidget(this);
    PnSaldo->setObjectName("PnSaldo");
    auto* saldos = new QHBoxLayout(PnSaldo);
    saldos->setContentsMargins(0, 0, 0, 0);
    LbLimite = new QLabel(PnSaldo);
    LbLimite->setObjectName("LbLimite");
    Saldo = new QLabel(PnSaldo);
    Saldo->setObjectName("Saldo");
    SaldoCorrigidoLb = new QLabel(PnSaldo);
    SaldoCorrigidoLb->setObjectName("SaldoCorrigidoLb");
    SaldoDisponivel = new QLabel(PnSaldo);
    SaldoDisponivel->setObjectName("SaldoDisponivel");
    EdMulta = CampoVida("EdMulta", PnSaldo);
    EdJuros = CampoVida("EdJuros", PnSaldo);
    // The buddy makes the letter after "&" in the caption move the focus to the field: Alt+M goes
    // to the penalty box and Alt+J to the interest box. Everything is captured by reference, so
    // the lambda must not outlive the constructor.
    const auto rotulo = [&](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, PnSaldo);
        l->setBuddy(campo);
        saldos->addWidget(l);
        saldos->addWidget(campo);
    };
    rotulo(" Limite de Crédito:", LbLimite);
    rotulo(" Saldo Crédito:", SaldoDisponivel);
    rotulo(" Saldo Devedor:", Saldo);
    rotulo(" Total Corrigido:", SaldoCorrigidoLb);
    rotulo(" % &Multa:", EdMulta);
    rotulo(" % &Juros:", EdJuros);
    // A `QLabel` does not paint its own background by default; without the auto fill a colour set
    // on these balances would not show.
    for (auto* painel : {Saldo, SaldoDisponivel, SaldoCorrigidoLb}) {
        painel->setAutoFillBackground(true);
        painel->setText("0,00 ");
    }
    PnSaldo->hide();
    raiz->addWidget(PnSaldo);

    // The pages are addressed by their index, as with `PaginaAnimal` and in the call of
    // `PageChange`, so the order of the `addTab` calls below is part of the logic, not just of the
    // looks.
    Paginas = new QTabWidget(this);
    Paginas->setObjectName("Paginas");
    auto* pgDebitos = new QWidget(Paginas);
    pgDebitos->setObjectName("PgDebitos");
    auto* vDebitos = new QVBoxLayout(pgDebitos);
    DbgDebitos = new QTableWidget(0, 6, pgDebitos);
    DbgDebitos->setObjectName("DbgDebitos");
    DbgDebitos->setHorizontalHeaderLabels(
        {"Documento", "Emissão", "Forma Pagamento", "Vencimento", SimboloMoeda + " Débito", "Situação"});
    // Editing is off and whole rows are selected because a grid row stands for one element of
    // `debitos_`: row 3 is `debitos_[3]`. Sorting or inserting rows in the grid alone would break
    // that link.
    DbgDebitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgDebitos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgDebitos->hide();
    vDebitos->addWidget(DbgDebitos, 1);
    auto* icones = new QHBoxLayout;
    BtSelecionar = BotaoVida("BtSelecionar", "&Selecionar", pgDebitos);
    CkProjetar = new QCheckBox("Projetar multa", pgDebitos);
    CkProjetar->setObjectName("CkProjetar");
    EdSelecionado = CampoVida("EdSelecionado", pgDebitos);
    EdSelecionado->setReadOnly(true);
    BtBoleto = BotaoVida("BtBoleto", "&Boleto", pgDebitos);
    BtContrato = BotaoVida("BtContrato", "Contrato", pgDebitos);
    BtRecusado = BotaoVida("BtRecusado", "Rec&Usado", pgDebitos);
    BtRecusado->setEnabled(false);
    BtAcessoCompleto = BotaoVida("BtAcessoCompleto", "&Acesso completo", pgDebitos);
    BtBaixa = BotaoVida("BtBaixa", "Bai&Xa", pgDebitos);
    // Without the right the button stays visible but dead. `BtCarne` further down is the exception
    // to the reading done once: its right is asked for again when the distribution panel closes.
    BtBaixa->setEnabled(TemDireito("geralestbaixarecebimento", false));
    BtBoleto->setEnabled(TemDireito("vidagerarboleto", false));
    icones->addWidget(BtSelecionar);
    icones->addWidget(CkProjetar);
    icones->addWidget(new QLabel("Selecionado", pgDebitos));
    icones->addWidget(EdSelecionado);
    icones->addStretch();
    criarImpressos(icones);
    BtCarne = BotaoVida("BtCarne", "&Emite Carnê", pgDebitos);
    BtCarne->setToolTip("Barra de espaço sobre o débito marca para impressão (Alt + E)");
    BtCarne->setEnabled(TemDireito("vidagerarcarne", false));
    BtContrato->setToolTip("Impressão de contrato");
    for (auto* b : {BtBoleto, BtCarne, BtContrato, BtRecusado, BtAcessoCompleto, BtBaixa})
        icones->addWidget(b);
    vDebitos->addLayout(icones);
    PnTipoCarne = new TPainelCarne(pgDebitos);
    vDebitos->addWidget(PnTipoCarne);
    Paginas->addTab(pgDebitos, "&1 Pagamentos em Aberto ( Barra de Espaço Seleciona )");
    // The column count follows from the list of titles, so a column is added by adding its title.
    // The caller gets a grid that cannot be edited and still has to place it in a layout or a tab.
    const auto grade = [&](const char* nome, const QStringList& titulos, QWidget* pai) {
        auto* g = new QTableWidget(0, int(titulos.size()), pai);
        g->setObjectName(nome);
        g->setHorizontalHeaderLabels(titulos);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    DbgPago = grade("DbgPago",
                    {"Documento", "Emissão", "Forma Pagamento", "Vencimento", "R$ Valor", "Pagamento",
                     "R$ Valor", "Status"},
                    Paginas);
    // The paid list only for a user allowed to see the finance.
    auto* pgPago = new QWidget(Paginas);
    pgPago->setObjectName("PgPago");
    auto* vPago = new QVBoxLayout(pgPago);
    vPago->setContentsMargins(0, 0, 0, 0);
    DbgPago->setParent(pgPago);
    vPago->addWidget(DbgPago);
    // The right is kept in a member and hides the grid, not its page. The tab stays, so the
    // indexes of the pages after it are the same for every user.
    verFinanceiro_ = TemDireito("vidaverfinanceiro", false);
    DbgPago->setVisible(verFinanceiro_);
    Paginas->addTab(pgPago, "&2 - 50 últimos Pagamentos");
    DbgContato = grade("DbgContato", {"Nome", "Cargo", "Aniversário", "Telefone", "Bairro"}, Paginas);
    Paginas->addTab(DbgContato, "&3 Contatos");
    auto* pgAssinatura = new QWidget(Paginas);
    pgAssinatura->setObjectName("PgAssinatura");
    auto* fa = new QFormLayout(pgAssinatura);
    EdEnderecoComercial = CampoVida("EdEnderecoComercial", pgAssinatura);
    EdComplementoComercial = CampoVida("EdComplementoComercial", pgAssinatura);
    EdBairroComercial = CampoVida("EdBairroComercial", pgAssinatura);
    EdCidadeComercial = CampoVida("EdCidadeComercial", pgAssinatura);
    EdCepComercial = CampoVida("EdCepComercial", pgAssinatura);
    fa->addRow("Endereço Comercial", EdEnderecoComercial);
    fa->addRow("Complemento", EdComplementoComercial);
    fa->addRow("Bairro", EdBairroComercial);
    fa->addRow("Cidade", EdCidadeComercial);
    fa->addRow("CEP", EdCepComercial);
    ImAssinatura = new QLabel(pgAssinatura);
    ImAssinatura->setObjectName("ImAssinatura");
    fa->addRow(ImAssinatura);
    Paginas->addTab(pgAssinatura, "&4 Assinatura");
    auto* pgCreditos = new QWidget(Paginas);
    pgCreditos->setObjectName("PgCreditos");
    auto* vc = new QVBoxLayout(pgCreditos);
    DbgCreditos = grade("DbgCreditos", {"Data / Hora", "Descrição", "R$ Valor"}, pgCreditos);
    LbSaldoCreditos = new QLabel(pgCreditos);
    LbSaldoCreditos->setObjectName("LbSaldoCreditos");
    vc->addWidget(DbgCreditos, 1);
    vc->addWidget(LbSaldoCreditos);
    Paginas->addTab(pgCreditos, "&5 Créditos");
    PgFidelidadeTotal = new QTabWidget(Paginas);
    PgFidelidadeTotal->setObjectName("PgFidelidadeTotal");
    const QStringList titulosBonus{"Empresa",         "Número",       "Processado",     "R$ Bônus",
                                   "Data Utilização", "R$ utilizado", "Venda conversão"};
    DbgFidelidadeDisponivel = grade("DbgFidelidadeDisponivel", titulosBonus, PgFidelidadeTotal);
    DbgFidelidadeUsado = grade("DbgFidelidadeUsado", titulosBonus, PgFidelidadeTotal);
    // The bonuses' selected cell, while the list has the focus, yellow with black text.
    for (QTableWidget* g : {DbgFidelidadeDisponivel, DbgFidelidadeUsado}) {
        // Just the active colour group is changed, so the yellow disappears when the window is not
        // the active one.
        QPalette p = g->palette();
        p.setColor(QPalette::Active, QPalette::Highlight, Qt::yellow);
        p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
        g->setPalette(p);
    }
    PgFidelidadeTotal->addTab(DbgFidelidadeDisponivel, "Bônus disponível");
    PgFidelidadeTotal->addTab(DbgFidelidadeUsado, "Bônus utilizado");
    Paginas->addTab(PgFidelidadeTotal, "&6 Fidelidade");
    auto* pgAnimal = new QWidget(Paginas);
    pgAnimal->setObjectName("PgAnimal");
    auto* ha = new QHBoxLayout(pgAnimal);
    DbgPetAnimal =
        grade("DbgPetAnimal",
              {"Nome", "Nascimento", "Sexo", "Raça [F3]", "Morte", "Pelagem [F3]", "Espécie [F3]"}, pgAnimal);
    ImAnimal = new QLabel(pgAnimal);
    ImAnimal->setObjectName("ImAnimal");
    ImAnimal->setFixedSize(160, 160);
    ImAnimal->setAlignment(Qt::AlignCenter);
    ha->addWidget(DbgPetAnimal, 1);
    ha->addWidget(ImAnimal);
    Paginas->addTab(pgAnimal, "&7 Animal");
    // Moving to another pet refreshes the photo; the lambda drops the row and column numbers
    // because `mostrarFotoAnimal` takes no arguments.
    connect(DbgPetAnimal, &QTableWidget::currentCellChanged, this, [this] { mostrarFotoAnimal(); });
    // The titles: maroon on the pets, the shared solid colour on the other lists.
    for (QTableWidget* g :
         {DbgDebitos, DbgPago, DbgContato, DbgCreditos, DbgFidelidadeDisponivel, DbgFidelidadeUsado})
        coresTitulos(g, EstadoVariaveis().CorSolida);
    coresTitulos(DbgPetAnimal, QColor(128, 0, 0));
    // The pets page only in the pet shops' modules.
    const QString modulo = EstadoVariaveis().NomeModulo.toUpper();
    // The page is hidden, not removed, so page indexes stay the same in the other modules. The
    // module name was put in upper case first, so the two names here must be written in upper case
    // to match.
    Paginas->setTabVisible(PaginaAnimal, modulo == "RARUVOZIVO" || modulo == "NIVARO AEROVO PET");
    raiz->addWidget(Paginas, 1);
    criarRodape(raiz);

    PnBaixa = new QGroupBox("Baixa de Pagamento", this);
    PnBaixa->setObjectName("PnBaixa");
    auto* fb = new QFormLayout(PnBaixa);
    DbValorPrevisto = CampoVida("DbValorPrevisto", PnBaixa);
    // The entry's own amount is for reading. Going through `travarCampoBaixa` gives it the silver
    // background together with the lock.
    travarCampoBaixa(DbValorPrevisto, true);
    EdDataVencimento = CampoVida("EdDataVencimento", PnBaixa);
    EdDataPagamento = CampoVida("EdDataPagamento", PnBaixa);
    EdBaixaDocumento = CampoVida("EdBaixaDocumento", PnBaixa);
    EdForma = new QComboBox(PnBaixa);
    EdForma->setObjectName("EdForma");
    // An editable list accepts a payment form that is not among its items, which lets `BaixaClick`
    // show the entry's form even when the table no longer has it.
    EdForma->setEditable(true);
    EdQtde = CampoVida("EdQtde", PnBaixa);
    EdQtde->setText("1");
    EdValorReal = CampoVida("EdValorReal", PnBaixa);
    EdBaixaDesconto = CampoVida("EdBaixaDesconto", PnBaixa);
    const auto rotuloBaixa = [](const char* nome, const QString& texto, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LbBaixaVencimento = rotuloBaixa("LbBaixaVencimento", "Vencimento", PnBaixa);
    LbBaixaPagamento = rotuloBaixa("LbBaixaPagamento", "Pagamento", PnBaixa);
    LbBaixaDesconto = rotuloBaixa("LbBaixaDesconto", "Desconto R$", PnBaixa);
    fb->addRow("Valor Previsto", DbValorPrevisto);
    fb->addRow(LbBaixaVencimento, EdDataVencimento);
    fb->addRow(LbBaixaPagamento, EdDataPagamento);
    fb->addRow("Documento", EdBaixaDocumento);
    fb->addRow("Forma de Pagamento", EdForma);
    fb->addRow("Qtde", EdQtde);
    fb->addRow("Valor Atual", EdValorReal);
    fb->addRow(LbBaixaDesconto, EdBaixaDesconto);
    GrDiferenca = new QGroupBox(" Pagamento da Diferença ", PnBaixa);
    GrDiferenca->setObjectName("GrDiferenca");
    auto* fd = new QFormLayout(GrDiferenca);
    DbFormaPagamentoDiferenca = new QComboBox(GrDiferenca);
    DbFormaPagamentoDiferenca->setObjectName("DbFormaPagamentoDiferenca");
    EdDataPagamentoDiferenca = CampoVida("EdDataPagamentoDiferenca", GrDiferenca);
    fd->addRow("Forma", DbFormaPagamentoDiferenca);
    LbData = rotuloBaixa("LbData", "Data  Prevista para Pagamento", GrDiferenca);
    fd->addRow(LbData, EdDataPagamentoDiferenca);
    fb->addRow(GrDiferenca);
    // The date captions pop the date picker up for their box, right of the caption; the discount's
    // caption serves the due date. A locked box (a discount locks the due date) has none.
    for (const auto& [caption, caixa] :
         {std::pair{LbBaixaVencimento, EdDataVencimento}, std::pair{LbBaixaDesconto, EdDataVencimento},
          std::pair{LbBaixaPagamento, EdDataPagamento}, std::pair{LbData, EdDataPagamentoDiferenca}})
        AoClicarRotulo(caption, [caption, caixa] {
            // Looked up at the click and not when connecting, because `DescontoExit` locks and
            // unlocks the due date while the panel is open.
            if (caixa->isReadOnly())
                return;
            // The caption's top right corner in screen coordinates. Note the order in the call
            // that follows: the vertical position is passed before the horizontal one.
            const QPoint canto = caption->mapToGlobal(QPoint(caption->width(), 0));
            MostrarCalendario(caixa, {}, canto.y(), canto.x());
        });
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
    // The entry a one-entry renegotiation replaces.
    auto* antiga = new QHBoxLayout;
    // The caption and its box go into `camposEntradaAntiga_` together, so `abrirPlano` can show or
    // hide the whole group with one loop. A field created without this helper would stay visible
    // when several entries are renegotiated.
    const auto campoAntigo = [&](const char* nome, const char* rotulo, const QString& texto) {
        auto* l = new QLabel(texto, PnDistribuir);
        l->setObjectName(rotulo);
        auto* e = CampoVida(nome, PnDistribuir);
        e->setReadOnly(true);
        antiga->addWidget(l);
        antiga->addWidget(e);
        camposEntradaAntiga_ << l << e;
        return e;
    };
    EdValorPrevisto = campoAntigo("EdValorPrevisto", "LbValorPrevisto", "Valor");
    EdVencimento = campoAntigo("EdVencimento", "LbVencimento", "Vencimento");
    EdDocumento = campoAntigo("EdDocumento", "LbDocumento", "Documento");
    EdFormaPagamento = campoAntigo("EdFormaPagamento", "LbFormaPagamento", "Forma");
    vd->addLayout(antiga);
    DbgPagarTmp = new QTableWidget(0, ColunasPlano, PnDistribuir);
    DbgPagarTmp->setObjectName("DbgPagarTmp");
    DbgPagarTmp->setHorizontalHeaderLabels({"Vencimento", "Valor Previsto", "Pagamento", "Valor Pago",
                                            "Forma Pagamento [ F3 ]", "Che, Car, Ban, Agê", "Conta [ F3 ]",
                                            "Tipo"});
    vd->addWidget(DbgPagarTmp);
    auto* bd = new QHBoxLayout;
    Incluir = BotaoVida("Incluir", "Ins", PnDistribuir);
    Gravar = BotaoVida("Gravar", "&Gravar", PnDistribuir);
    Excluir = BotaoVida("Excluir", "&Excluir", PnDistribuir);
    Cancelar = BotaoVida("Cancelar", "Cance&Lar", PnDistribuir);
    SigaDistribuir = BotaoVida("SigaDistribuir", "&Siga", PnDistribuir);
    SigaDistribuir->setToolTip("Executar");
    SaidaDistribuir = BotaoVida("SaidaDistribuir", "Esc", PnDistribuir);
    for (auto* b : {Incluir, Gravar, Excluir, Cancelar, SigaDistribuir, SaidaDistribuir})
        bd->addWidget(b);
    vd->addLayout(bd);
    PnDistribuir->hide();
    raiz->addWidget(PnDistribuir);
    raiz->addWidget(PnRelatorio);

    connect(BtEscolher, &QPushButton::clicked, this,
            [this] { EscolherCliente(EdCliente->text().trimmed()); });
    // "Siga" is Enter on the customer list: the list's row is the customer confirmed.
    connect(BtSiga, &QPushButton::clicked, this, [this] { EnterGradeCliente(); });
    // A right click on the top bar's buttons opens the help at the button's topic.
    for (QPushButton* b : {BtSiga, BtSair}) {
        // With the custom policy Qt emits a signal on the right click instead of opening a menu.
        // The `tag` property is read at that moment, so it may be set after this connection is
        // made.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [b] { AbrirAjuda(b->property("tag").toString(), {}); });
    }
    connect(BtSair, &QPushButton::clicked, this, [this] { SairClick(); });
    // A double click toggles the mark just as `MarcarLinha` does for other callers; the column
    // clicked does not matter.
    connect(DbgDebitos, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { MarcarLinha(linha); });
    ligarPaginas();
    connect(BtBaixa, &QPushButton::clicked, this, [this] { BaixaClick(); });
    connect(BtCarne, &QPushButton::clicked, this, [this] { BtCarneClick(); });
    connect(BtContrato, &QPushButton::clicked, this, [this] { BtContratoClick(); });
    connect(PnTipoCarne->SigaImprimeCarne, &QPushButton::clicked, this, [this] { SigaImprimeCarneClick(); });
    connect(PnTipoCarne->SaidaImprimeCarne, &QPushButton::clicked, this,
            [this] { SaidaImprimeCarneClick(); });
    EdForma->installEventFilter(this);
    EdBaixaDesconto->installEventFilter(this);
    // Qt calls the filter installed last first. On `EdForma` and `EdBaixaDesconto` the key handler
    // therefore sees an event before this object's own filter, installed just above; swapping the
    // two blocks would swap that order.
    auto* teclasBaixa = new FiltroTeclasConta(
        this, [this](QObject* controle, QKeyEvent* tecla) { return TeclaBaixa(controle, tecla); });
    for (QWidget* w : std::initializer_list<QWidget*>{EdDataVencimento, EdDataPagamento, EdBaixaDocumento,
                                                      EdForma, EdQtde, EdValorReal, EdBaixaDesconto,
                                                      DbFormaPagamentoDiferenca, EdDataPagamentoDiferenca})
        w->installEventFilter(teclasBaixa);
    connect(BtSigaBaixa, &QPushButton::clicked, this, [this] { SigaBaixaClick(); });
    connect(BtSaidaBaixa, &QPushButton::clicked, this, [this] { SaidaBaixaClick(); });
    connect(BtDistribuir, &QPushButton::clicked, this, [this] { DistribuirClick(); });
    connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(Excluir, &QPushButton::clicked, this, [this] {
        // No row is current in an empty grid, and there is nothing to delete.
        if (DbgPagarTmp->currentRow() < 0)
            return;
        DbgPagarTmp->removeRow(DbgPagarTmp->currentRow());
        // Recounts the remainder and also switches `SigaDistribuir` on or off, which the next test
        // reads. Deleting the last row leaves an empty plan, and the button is then off whatever
        // the remainder is.
        atualizarRestante();
        // Nothing left once the row is gone: the plan is written at once, as after a save.
        if (SigaDistribuir->isEnabled())
            SigaDistribuirClick();
    });
    // This signal is also emitted when code changes a cell. Methods that fill rows block the
    // grid's signals first, so that `celulaAlterada` does not run on a row that is still half
    // built.
    connect(DbgPagarTmp, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    DbgPagarTmp->installEventFilter(new FiltroTeclasConta(
        this, [this](QObject*, QKeyEvent* tecla) { return teclaPlano(tecla); },
        [this](QObject*) {
            QPalette cores = DbgPagarTmp->palette();
            cores.setColor(QPalette::Base, QColor(255, 255, 128));
            DbgPagarTmp->setPalette(cores);
        }));
    connect(SigaDistribuir, &QPushButton::clicked, this, [this] { SigaDistribuirClick(); });
    connect(SaidaDistribuir, &QPushButton::clicked, this, [this] { SaidaDistribuirClick(); });
    ligarListaClientes();
    // Must come after the widgets are created: `findChildren` returns those that exist now. The
    // inner edit box of an editable combo is left out because its parent is the combo, which
    // paints it.
    auto* cores = new CoresEntradaConta(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->installEventFilter(cores);
    for (QAbstractItemView* g : findChildren<QTableWidget*>())
        g->installEventFilter(cores);
}

// Builds the captions and values under the lists. The local lambda places a caption and its value
// side by side and returns the value label, which `mostrarRodape` fills later; a caller that needs
// the caption as well passes a place for it.
void TVidaCliente::criarRodape(QBoxLayout* raiz)
{
    PnRodape = new QWidget(this);
    PnRodape->setObjectName("PnRodape");
    auto* grade = new QGridLayout(PnRodape);
    grade->setContentsMargins(0, 0, 0, 0);
    int coluna = 0, linha = 0;
    const auto campo = [&](const char* nome, const QString& rotulo, QLabel** legenda = nullptr) {
        auto* l = new QLabel(rotulo, PnRodape);
        auto* v = new QLabel(PnRodape);
        v->setObjectName(nome);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(v, linha, coluna + 1);
        if (legenda)
            *legenda = l;
        coluna += 2;
        if (coluna == 8) {
            coluna = 0;
            ++linha;
        }
        return v;
    };
    // The extra fields carry the shop's own labels.
    const auto rotuloExtra = [](const char* chave) { return " " + Settings().text(chave).trimmed() + ":"; };
    // The dental edition (its edition word, whatever module is open) shows the health plan in the
    // activity's place.
    const bool dental = EstadoVariaveis().SistemaAtivo == "Dental Nivaro";
    LbHistorico = campo("LbHistorico", "Histórico");
    LbFormaUsual = campo("LbFormaUsual", " Forma Pagamento Usual:");
    LbVencimentoUsual = campo("LbVencimentoUsual", " Vencimento:");
    LbExtra1 = campo("LbExtra1", rotuloExtra("ClienteExtra1"), &RotuloExtra1);
    LbExtra2 = campo("LbExtra2", rotuloExtra("ClienteExtra2"), &RotuloExtra2);
    LbEndereco = campo("LbEndereco", " Endereço:");
    LbBairro = campo("LbBairro", " Bairro:");
    LbReferencia = campo("LbReferencia", " Referência:");
    LbCarencia = campo("LbCarencia", "Carência Juros");
    LbTipoCliente = campo("LbTipoCliente", " Tipo do Cliente:");
    // The caption is kept because `mostrarRodape` compares its text to decide which value to show.
    // The wording here, with its leading space and colon, and the one compared there must be
    // changed together.
    LbAtividade = campo("LbAtividade", dental ? " Plano Saúde:" : " Atividade:", &RotuloAtividade);
    raiz->addWidget(PnRodape);
}

// Sets every value label, blank ones too, so nothing of the customer shown before stays behind.
// The caption of the last field decides between health plan and activity, which keeps label and
// value in step without asking for the edition again.
void TVidaCliente::mostrarRodape(const ClienteDaConta& c)
{
    LbHistorico->setText(c.historico);
    LbFormaUsual->setText(c.formaPagamento);
    LbVencimentoUsual->setText(c.vencimento);
    LbExtra1->setText(c.extra1);
    LbExtra2->setText(c.extra2);
    LbEndereco->setText(c.endereco);
    LbBairro->setText(c.bairro);
    LbReferencia->setText(c.referencia);
    LbCarencia->setText(c.diasJuros);
    LbTipoCliente->setText(c.tipocli);
    LbAtividade->setText(RotuloAtividade->text() == " Plano Saúde:" ? c.planoSaude : c.atividade);
}

// Collects the user, machine, settings and moment a settlement needs. It queries the database and
// reads the clock at each call, so the caller takes one copy and uses it throughout: a settlement
// confirmed after midnight then has one consistent date.
ContextoConta TVidaCliente::contexto() const
{
    ContextoConta c;
    c.fantasia = fantasia_;
    c.usuario = NomeUsuario;
    c.maquina = CodigoMaquina;
    // The operator's text carries the machine code when there is one: a user USER on machine 07
    // gives "USER (07)", and without a code the user name stands alone.
    c.operador = CodigoMaquina.isEmpty() ? NomeUsuario : NomeUsuario + " (" + CodigoMaquina + ")";
    c.empresaLocal = EmpresaUsuario;
    Connection& rede = QvDbGlobal().Rede;
    const ResultSet r = rede.query("select VendaContaCliente,CartaoPrincipal from configpramvex limit 1");
    // Without a configuration row both values keep their defaults. A blank `contaVenda` is what
    // makes `BaixaClick` refuse to open the settlement of a single entry.
    if (!r.rows.empty()) {
        c.contaVenda = r.rows[0][0].value_or(QString());
        // The column holds a text, but the context needs just to know whether something other than
        // spaces was entered.
        c.cartaoPrincipal = !r.rows[0][1].value_or(QString()).trimmed().isEmpty();
    }
    c.valorCheio = ConfigAtiva("vidaclientebaixacartaovalorcheio");
    // The moment first: reading it brings the program's today up to date too.
    c.agora = AgoraConta();
    c.hoje = DataHoje();
    return c;
}

// Makes a customer the current one. Members are filled before the lists are rebuilt, since the
// analysis and the page loading work on the current customer, not on an argument. The marks are
// dropped in between because they are record numbers of the former customer's entries.
void TVidaCliente::EscolherCliente(const QString& fantasia)
{
    Connection& rede = QvDbGlobal().Rede;
    // The record is read into a local copy, so a name that is not found leaves the customer on the
    // screen, with marks and lists, untouched.
    ClienteDaConta c;
    if (!LerClienteDaConta(rede, tabela_, fantasia, c)) {
        MostrarMensagem(NomeUsuario + ", cliente [" + fantasia + "] não encontrado !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    cliente_ = c;
    mostrarRodape(c);
    // Read before the analysis: the grace days kept here enter the corrected amounts worked out by
    // `valorAtualizado`.
    taxas_ = TaxasDoCliente(rede, c.fantasia);
    fantasia_ = c.fantasia;
    // Puts back the name as the record has it, which may differ from what was typed.
    EdCliente->setText(c.fantasia);
    marcas_.clear();
    mostrarMarcas();
    AnalisaCredito(Analise::Lista);
    // Loads the page that is open at the moment, so it does not go on showing the former
    // customer's data.
    PageChange(Paginas->currentIndex());
}

// Finds an entry by its record number. The result points into `debitos_`, so it must not be used
// after that list has been rebuilt or changed. Null means the number is not in the list, for
// instance a mark whose entry is gone, and the callers have to test for it.
const DebitoCliente* TVidaCliente::debito(const QString& recno) const
{
    for (const auto& d : debitos_)
        if (d.recno == recno)
            return &d;
    return nullptr;
}

// Corrects one entry to today with the penalty and interest typed on the screen and the customer's
// grace days. The boxes are read at the call, so changing a rate affects the next calculation and
// not a `valorAtualizado_` already stored by an open panel.
double TVidaCliente::valorAtualizado(const DebitoCliente& d) const
{
    return ValorAtualizadoEntrada(d.valor, d.vencimento, DataHoje(), TextoParaValor(EdMulta->text()),
                                  TextoParaValor(EdJuros->text()), taxas_.diasCarencia);
}

// Toggles the mark of one row in three places: the list in memory, the marks kept in the database
// and the display. The analysis runs after that, asked to keep the rates, so the percentages typed
// by the user are not replaced just because an entry was marked.
void TVidaCliente::MarcarLinha(int linha)
{
    // The row number comes from the grid, where -1 means that no row is current; it is tested here
    // because it indexes `debitos_` directly.
    if (linha < 0 || linha >= static_cast<int>(debitos_.size()))
        return;
    // A copy and not a reference, so it stays usable even if the list is rebuilt further on.
    const QString recno = debitos_[linha].recno;
    const bool marcar = !marcas_.contains(recno);
    if (marcar)
        marcas_ << recno;
    else
        marcas_.removeAll(recno);
    MarcarDebito(QvDbGlobal().Rede, recno, marcar);
    mostrarMarcas();
    AnalisaCredito(Analise::ManterTaxas);
    // Puts the cursor back on the row just toggled, so the user can go on marking from there.
    DbgDebitos->setCurrentCell(linha, 0);
}

// Adds the entries' own amounts, without penalty or interest, so it can differ from the total
// `BaixaClick` hands to the plan. Rounding comes once, after the sum, and removes binary residue:
// 100.10 and 50.25 give "150,35". Marks that match no listed entry add nothing.
QString TVidaCliente::SomaMarca() const
{
    double soma = 0;
    for (const auto& recno : marcas_)
        if (const auto* d = debito(recno))
            soma += d->valor;
    return DinheiroVida(Centavos(soma));
}

// Refills the list from the table, which also resets the selection. Callers therefore set the
// wanted form after this call; set before, it would be lost.
void TVidaCliente::preencherFormas(QComboBox* combo)
{
    combo->clear();
    for (const auto& l : QvDbGlobal().Rede.query("select descricao from formapag order by descricao").rows)
        combo->addItem(l[0].value_or(QString()));
}

// Decides how the marked entries are settled. With no mark it marks the current row, or the first
// entry when there is no current row. Several marks go straight to the distribution panel with the
// sum of their corrected amounts; a single one opens the settlement panel with its values
// proposed.
void TVidaCliente::BaixaClick()
{
    if (!exigirConta() || debitos_.empty())
        return;
    if (marcas_.isEmpty()) {
        const int linha = DbgDebitos->currentRow();
        const QString recno = (linha >= 0 ? debitos_[linha] : debitos_.front()).recno;
        marcas_ << recno;
        // The entry marked by the settlement itself goes to this machine's marks table as well.
        ExecutaSqlTmp("insert into marca" + CodigoMaquina + " (marca) values (" + ColocarAspas(recno) + ")");
    }
    if (marcas_.size() > 1) {
        // Set before `abrirPlano`, as `IncluirClick` and `SigaDistribuirClick` go by it until the
        // next renegotiation. `DistribuirClick` is the place that turns it off again.
        varias_ = true;
        valorAtualizado_ = 0;
        for (const auto& recno : marcas_)
            if (const auto* d = debito(recno))
                valorAtualizado_ += valorAtualizado(*d);
        // Rounded once more after adding up, since the remainder of the plan has to come to
        // exactly 0 before it can be executed. Corrected amounts of 105,00 and 52,50 give 157,50
        // to distribute.
        valorAtualizado_ = Centavos(valorAtualizado_);
        // Null tells the panel that there is no single entry to show as the one being replaced.
        abrirPlano(nullptr);
        return;
    }
    const auto* d = debito(marcas_.first());
    // The mark may refer to an entry that is not in the current list; without an entry there is
    // nothing to fill the panel with.
    if (!d)
        return;
    if (contexto().contaVenda.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", não existe conta corrente definida para onde vai o recebimento, verifique "
                            "na configuração deste Módulo.",
                        "Operação Abortada...", "ERRO", {.cor = Vermelho, .foco = DbgCliente});
        return;
    }
    // Stored once for the whole settlement. The difference, the receipt and the return from a
    // discount use this figure, so they agree with the amount proposed in the box.
    valorAtualizado_ = valorAtualizado(*d);
    DbValorPrevisto->setText(DinheiroVida(d->valor));
    EdDataVencimento->setText(d->vencimento.toString("dd/MM/yyyy"));
    EdDataPagamento->setText(DataHoje().toString("dd/MM/yyyy"));
    EdBaixaDocumento->clear();
    preencherFormas(EdForma);
    EdForma->setCurrentText(d->forma);
    preencherFormas(DbFormaPagamentoDiferenca);
    // This list is not editable, so a form missing from it cannot be shown: `setCurrentText` then
    // changes nothing and the first item stays selected. `EdForma` above takes the text as it is.
    DbFormaPagamentoDiferenca->setCurrentText(d->forma);
    // The corrected amount is proposed, while `DbValorPrevisto` shows the entry's own. An entry of
    // 100,00 corrected to 105,00 shows both figures.
    EdValorReal->setText(DinheiroVida(valorAtualizado_));
    EdBaixaDesconto->setText("0,00");
    // The tooltip tells the user where he stands; the right itself is tested in `recusaDesconto`
    // when a discount is entered.
    LbBaixaDesconto->setToolTip(TemDireito("vidabaixareceberdesconto", false)
                                    ? QStringLiteral("desconto no pagamento")
                                    : QStringLiteral("usuário sem direito a fornecer desconto"));
    // The panel is reused, and a discount in the previous settlement leaves both boxes locked.
    // They are opened again here before the new entry is worked on.
    travarCampoBaixa(EdValorReal, false);
    travarCampoBaixa(EdDataVencimento, false);
    FormaPagamentoChange();
    // `SigaBaixaClick` takes an open difference group as a sign that the user has already seen it,
    // so it has to start hidden for each entry.
    GrDiferenca->hide();
    PnBaixa->show();
    EdDataPagamento->setFocus();
}

// Reads the panel into a `BaixaCliente` and settles the entry. A changed due date makes it an
// extension, otherwise it is a payment, which may need a second press to fill in the difference.
// After the database has accepted it come the receipts, and last the marks, the panel and the
// list.
void TVidaCliente::SigaBaixaClick()
{
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.first());
    if (!d)
        return;
    BaixaCliente b;
    b.contexto = contexto();
    b.recno = d->recno;
    // The figure stored when the panel opened, not one corrected anew, so the user settles what
    // was shown.
    b.valorAtualizado = valorAtualizado_;
    b.forma = EdForma->currentText().trimmed();
    b.qtde = static_cast<int>(TextoParaInteiro(EdQtde->text()));
    b.referencia = EdBaixaDocumento->text();
    b.desconto = TextoParaValor(EdBaixaDesconto->text());
    // The form and the instalment count come first, each refused on its own box.
    if (b.forma.isEmpty())
        MostrarMensagem(NomeUsuario + ", a forma de pagamento não pode ficar em branco !!!", "Atenção !!!",
                        "ERRO", {.cor = Vermelho, .foco = EdForma});
    if (b.qtde < 1)
        MostrarMensagem(NomeUsuario + ", a quantidade de parcelas tem que ser maior ou igual a 1 !!!",
                        "Atenção !!!", "ERRO", {.cor = Vermelho, .foco = EdQtde});
    // A discount typed and never left is checked here as well: none is settled unchecked.
    if (const QString recusa = recusaDesconto(b.desconto); !recusa.isEmpty()) {
        // Told once: leaving the box for this button has just said it.
        if (EdBaixaDesconto->text() != descontoRecusado_)
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
        // Forgotten after this press, so pressing the button again with the same refused discount
        // shows the message again.
        descontoRecusado_.clear();
        EdBaixaDesconto->setFocus();
        return;
    }
    // A discount comes off the entry's own amount, without penalty or interest: 200,00 less 20,00
    // is received as 180,00, whatever the value box says. Without a discount the typed amount
    // counts.
    b.valorRecebido = b.desconto > 0 ? Centavos(d->valor - b.desconto) : TextoParaValor(EdValorReal->text());
    // A due date that holds no day is told and nothing is settled: taken for the entry's own
    // date it would settle in full what the user meant to extend. "dd/mm/yy" is a day as well.
    const QString textoVencimento = EdDataVencimento->text().trimmed();
    // A blank due date passes: it reads as an invalid date below and the settlement goes on as a
    // payment. A text that is not blank has to be a date.
    if (!textoVencimento.isEmpty() &&
        !DataEditAceita(textoVencimento, "a data do Vencimento", EdDataVencimento))
        return;
    const QDate vencimento = LerDataEdit(textoVencimento);
    if (vencimento.isValid() && vencimento != d->vencimento) {
        if (MostrarMensagem(NomeUsuario +
                                ", você está alterando a data de vencimento isso caracteriza Prorrogação de "
                                "pagamento, dessa forma a data de pagamento nao pode ser preenchida e o "
                                "valor pago tambem. Confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            // Refusing the extension puts the entry's date back, so the next press is taken as a
            // payment.
            EdDataVencimento->setText(d->vencimento.toString("dd/MM/yyyy"));
            EdDataVencimento->setFocus();
            return;
        }
        // An extension carries the new due date, drops the discount and leaves `dataPagamento`
        // unset.
        b.prorrogacao = true;
        b.novoVencimento = vencimento;
        b.desconto = 0;
    } else {
        if (!DataEditAceita(EdDataPagamento->text(), "a data do Pagamento", EdDataPagamento))
            return;
        b.dataPagamento = LerDataEdit(EdDataPagamento->text());
        if (b.valorRecebido <= 0)
            MostrarMensagem(NomeUsuario + ", a data do pagamento está preenchida então o valor pago não pode "
                                          "ficar zerado !!!",
                            "Atenção !!!", "ERRO", {.cor = Vermelho, .foco = EdValorReal});
        if (b.dataPagamento > b.contexto.hoje)
            MostrarMensagem(NomeUsuario + ", a data do pagamento não pode ser maior que a data de hoje [" +
                                b.contexto.hoje.toString("dd/MM/yyyy") + "] verifique !!!",
                            "Atenção !!!", "ERRO", {.cor = Vermelho, .foco = EdDataPagamento});
        // The comparison is with the entry's own amount, not the corrected one: for 100,00
        // corrected to 105,00, a payment of 105,00 is also asked about.
        if (b.valorRecebido > d->valor &&
            MostrarMensagem(NomeUsuario +
                                ", o valor que esta sendo pago é maior que o valor previsto. Confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            EdValorReal->setFocus();
            return;
        }
        // A partial payment takes two presses. The first finds the group hidden, opens it with the
        // difference in its title and stops; the second finds it open and goes on with the form
        // and date typed there. With 105,00 due and 60,00 received the title shows 45,00.
        if (EscolherCasoBaixa(b) == CasoBaixa::Parcial && GrDiferenca->isHidden()) {
            GrDiferenca->setTitle(
                " Pagamento da Diferença = " + DinheiroVida(valorAtualizado_ - b.valorRecebido) + " ");
            GrDiferenca->show();
            DbFormaPagamentoDiferenca->setFocus();
            return;
        }
        b.formaDiferenca = DbFormaPagamentoDiferenca->currentText();
        // The date of the difference is checked just while its group is open; in a payment without
        // a difference the box is not in use.
        if (!GrDiferenca->isHidden() &&
            !DataEditAceita(EdDataPagamentoDiferenca->text(), "a data do pagamento da diferença",
                            EdDataPagamentoDiferenca))
            return;
        b.dataDiferenca = LerDataEdit(EdDataPagamentoDiferenca->text());
        // A remainder due before today is the user's to confirm.
        if (!GrDiferenca->isHidden() && b.dataDiferenca.isValid() && b.dataDiferenca < DataHoje() &&
            MostrarMensagem(NomeUsuario + ", a data de pagamento da diferença está menor que a data de hoje "
                                          "isto está correto ? ",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
            MostrarMensagem(NomeUsuario + ", a data do pagamento não pode ser menor que a data de hoje !!!",
                            "Atenção !!!", "ERRO", {.cor = Vermelho});
            EdDataPagamentoDiferenca->setFocus();
            return;
        }
    }
    // The result separates two ways of not settling: an `SqlError` means the database failed, a
    // filled `recusa` means the routine declined. In both cases the function returns with the
    // panel open and the marks kept, so the user can correct and press again.
    ResultadoBaixa res;
    try {
        res = ExecutarBaixaCliente(QvDbGlobal().Rede, b);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a baixa não foi gravada, nada foi alterado: " + erro.message(),
                        "Atenção !!!", "ERRO", {.cor = Vermelho});
        return;
    }
    if (!res.recusa.isEmpty()) {
        MostrarMensagem(res.recusa, "Atenção !!!", "ERRO", {.cor = Vermelho});
        return;
    }
    // The settlement stands whatever befalls its receipt.
    try {
        // Written before printing because `imprimirRecibos` reads its rows from this machine's
        // work table, not from `res`.
        GravarLinhasRecibo(QvDbGlobal().Tmp, CodigoMaquina, res.recibo);
        // With a discount the amount due is passed as equal to the amount received, so the receipt
        // leaves no balance: 180,00 of 180,00 in the example of 200,00 less 20,00. Otherwise the
        // corrected amount is the one due.
        imprimirRecibos(res, b.valorRecebido, b.desconto > 0 ? b.valorRecebido : valorAtualizado_,
                        b.dataDiferenca);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario +
                            ", a baixa foi gravada, mas o recibo não pôde ser preparado: " + erro.message(),
                        "Atenção !!!", "ERRO", {.cor = Vermelho});
    }
    // The marks name an entry that has just been settled. They are cleared before the list is
    // analysed again, and the display is refreshed from the empty list.
    marcas_.clear();
    mostrarMarcas();
    SaidaBaixaClick();
    AnalisaCredito();
}

// Changes the lock and the background together, using the same silver the focus filter paints on a
// read-only box. Calling `setReadOnly` directly would leave the old colour until the box next
// loses the focus.
void TVidaCliente::travarCampoBaixa(QLineEdit* campo, bool travado)
{
    campo->setReadOnly(travado);
    QPalette cores = campo->palette();
    cores.setColor(QPalette::Base, travado ? CorSaidaLeitura : palette().color(QPalette::Base));
    campo->setPalette(cores);
}

// Returns the reason for refusing a discount, or an empty text when it is granted. The first
// marked entry gives the amount to measure it against. Typed discounts and the shortfall in
// `DistribuirClick` both pass through here, so the right and the limit are applied in the same
// way.
QString TVidaCliente::recusaDesconto(double desconto) const
{
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.first());
    return RecusaDescontoBaixa(desconto, d ? d->valor : 0, TemDireito("vidabaixareceberdesconto", false),
                               Settings().number("DescontoMaximo"));
}

// Takes the number of instalments from the chosen form: one that divides into 3 puts "3" in the
// box. A form not found, or one without a positive count, gives 1. A blank form leaves the count
// as it is.
void TVidaCliente::FormaExit()
{
    if (EdForma->currentText().trimmed().isEmpty())
        return;
    const auto forma = LerFormaPagamentoConta(QvDbGlobal().Rede, EdForma->currentText().trimmed());
    EdQtde->setText(QString::number(forma && forma->qtdeDiv > 0 ? forma->qtdeDiv : 1));
}

// Decides whether the instalment count can be typed. A whole number above zero already in the box
// is kept and locked. Anything else is reset to 1, and the box opens just for a form whose
// `administracao` is above zero; an unknown form keeps it locked.
void TVidaCliente::FormaPagamentoChange()
{
    bool inteiro = false;
    if (const int qtde = EdQtde->text().trimmed().toInt(&inteiro); inteiro && qtde > 0) {
        travarCampoBaixa(EdQtde, true);
        return;
    }
    EdQtde->setText("1");
    const auto forma = LerFormaPagamentoConta(QvDbGlobal().Rede, EdForma->currentText().trimmed());
    travarCampoBaixa(EdQtde, !(forma && forma->administracao > 0));
}

// Handles the keys of the settlement panel; true means the key has been dealt with, false lets the
// control have it. Besides moving the focus on Enter it opens or closes the difference group when
// the user leaves the amount, before the settlement itself is asked for.
bool TVidaCliente::TeclaBaixa(QObject* controle, QKeyEvent* evento)
{
    if (PnBaixa->isHidden())
        return false;
    // The decimal sign is the comma, so a typed point is inserted as one, replacing the selected
    // text as normal typing would. In a locked box the key is swallowed without a change.
    if ((controle == EdValorReal || controle == EdBaixaDesconto) && evento->text() == ".") {
        if (auto* campo = static_cast<QLineEdit*>(controle); !campo->isReadOnly())
            campo->insert(",");
        return true;
    }
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        SaidaBaixaClick();
        return true;
    }
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.first());
    // Tab counts as well as Enter, since both leave the box. The difference is worked out here,
    // but Tab still falls through to the normal focus change below.
    if (controle == EdValorReal && (enter || tecla == Qt::Key_Tab) && d) {
        const double valor = TextoParaValor(EdValorReal->text());
        // A due date moved is an extension: nothing is received, so nothing remains.
        const QDate vencimento = LerDataEdit(EdDataVencimento->text());
        const bool prorrogacao = vencimento.isValid() && vencimento != d->vencimento;
        const double diferenca = Centavos(valorAtualizado_ - valor);
        // For an entry of 100,00 corrected to 105,00: typing 60,00 opens the group with 45,00,
        // typing 105,00 closes it, and typing 102,00 meets neither condition and leaves the group
        // as it was.
        if (!EdValorReal->isReadOnly() && valor > 0 && valor < d->valor && diferenca > 0.01 && !prorrogacao) {
            GrDiferenca->setTitle(" Pagamento da Diferença = " + DinheiroVida(diferenca) + " ");
            GrDiferenca->show();
        } else if (Centavos(valor) == Centavos(valorAtualizado_) || prorrogacao) {
            GrDiferenca->hide();
        }
    }
    // From here on just Enter matters; other keys go back to the control.
    if (!enter)
        return false;
    // Enter walks through the boxes in the order of work: due date, payment date, document, form,
    // count and amount, then the difference when its group is open, and finally the settlement.
    // From the discount it goes to the payment date, or to the due date when there is no discount.
    // A hidden payment date is skipped.
    if (controle == EdDataVencimento)
        (EdDataPagamento->isHidden() ? static_cast<QWidget*>(EdBaixaDocumento) : EdDataPagamento)->setFocus();
    else if (controle == EdBaixaDesconto)
        (Centavos(TextoParaValor(EdBaixaDesconto->text())) > 0 ? EdDataPagamento : EdDataVencimento)
            ->setFocus();
    else if (controle == EdForma)
        EdQtde->setFocus();
    else if (controle == EdDataPagamento)
        EdBaixaDocumento->setFocus();
    else if (controle == EdBaixaDocumento)
        EdForma->setFocus();
    else if (controle == EdValorReal) {
        // With the group open its form and date still have to be filled in, so Enter goes there
        // and the settlement starts from the date box.
        if (GrDiferenca->isVisible())
            DbFormaPagamentoDiferenca->setFocus();
        else
            SigaBaixaClick();
    } else if (controle == DbFormaPagamentoDiferenca)
        EdDataPagamentoDiferenca->setFocus();
    else if (controle == EdDataPagamentoDiferenca)
        SigaBaixaClick();
    else if (controle == EdQtde) {
        // A discount has fixed the amount and locked its box, so there is nothing to type there
        // and the settlement starts from the count.
        if (EdValorReal->isReadOnly())
            SigaBaixaClick();
        else
            EdValorReal->setFocus();
    }
    // Enter is used up even on a control not named above, so it does not also set off something
    // else.
    return true;
}

// Applies the discount when its box is left, with three outcomes: none frees the amount and the
// due date, a refused one restores the corrected amount and calls the user back, and a granted one
// works out the amount and locks both boxes.
void TVidaCliente::DescontoExit()
{
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.first());
    // When the panel is closed its boxes lose the focus too; a hidden panel is ignored so that no
    // message appears after leaving.
    if (!d || PnBaixa->isHidden())
        return;
    const double desconto = TextoParaValor(EdBaixaDesconto->text());
    // Compared after rounding, so a fraction below half a cent counts as no discount.
    if (Centavos(desconto) == 0) {
        descontoRecusado_.clear();
        // No discount: the due date may be moved (an extension) and the amount typed.
        if (EdValorReal->isReadOnly())
            EdValorReal->setText(DinheiroVida(valorAtualizado_));
        travarCampoBaixa(EdValorReal, false);
        travarCampoBaixa(EdDataVencimento, false);
        return;
    }
    if (const QString recusa = recusaDesconto(desconto); !recusa.isEmpty()) {
        // Refused: the figure stays in the box with the focus, to be mended, and no settlement
        // runs while it is there (a click on "Executar" that left the box does not settle the
        // full amount behind the message).
        descontoRecusado_ = EdBaixaDesconto->text();
        // A locked amount was worked out from an earlier granted discount and is no longer valid,
        // so the corrected amount returns. One typed by the user is left alone.
        if (EdValorReal->isReadOnly())
            EdValorReal->setText(DinheiroVida(valorAtualizado_));
        travarCampoBaixa(EdValorReal, false);
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdBaixaDesconto});
        return;
    }
    descontoRecusado_.clear();
    // A discount settles the entry's amount less the discount, on its own due date.
    EdValorReal->setText(DinheiroVida(Centavos(d->valor - desconto)));
    // The amount now follows from the discount: 200,00 less 20,00 shows 180,00 and cannot be typed
    // over.
    travarCampoBaixa(EdValorReal, true);
    // The entry's date is put back before locking. Otherwise a date moved earlier would make
    // `SigaBaixaClick` treat the settlement as an extension and drop the discount.
    EdDataVencimento->setText(d->vencimento.toString("dd/MM/yyyy"));
    travarCampoBaixa(EdDataVencimento, true);
}

// Gathers the heading shared by the receipts: company, place, user, time, debtor balance and
// credit limit. The last two come from the database at each call, so a heading made after a
// settlement reflects it.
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
    c.moeda = SimboloMoeda;
    c.usuario = NomeUsuario;
    c.maquina = CodigoMaquina;
    c.fantasia = fantasia_;
    // The time is read before the date on purpose: `AgoraConta` also brings the program's current
    // day up to date, and `DataHoje` then returns it.
    c.hora = AgoraConta().toString("HH:mm:ss");
    c.hoje = DataHoje();
    // The debtor balance is the panel's, worked out afresh: with a credit limit only the entries
    // of payment forms that use up the credit count, and the caller's default customer has none.
    const bool padrao = fantasia_.trimmed().toUpper() == nomeSemDebitos_.trimmed().toUpper();
    const double aberto = padrao ? 0 : Centavos(SaldoLimiteCredito(fantasia_).aberto);
    // A balance in the customer's favour is printed as zero, not as a negative debt.
    c.saldo = aberto > 0 ? aberto : 0;
    const ResultSet r = QvDbGlobal().Rede.query(
        "select limitecredito from cliente where fantasia=" + ColocarAspas(fantasia_) + " limit 1");
    // A customer without a row and one without a limit both end up with 0.
    c.limite = r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toDouble();
    return c;
}

// Prints one text. The Bematech printer is chosen just for payment receipts, and when the
// configured paper text matches exactly; extension receipts and the others go to the generic one.
// The list is passed by address, so it has to live until the call returns.
void TVidaCliente::imprimirTexto(const QStringList& texto, bool pagamento)
{
    const bool bematech = pagamento && Settings().text("CaixaPapel").trimmed() == "BEMATECH - MP4200";
    ImprimirMemo(bematech ? "Bematech - MP4200TH" : "generica", bematech ? 7 : 10, &texto);
}

// Asks whether to print and returns whether it did. Declining is logged with the texts given by
// the caller and prints nothing. The two lists are two copies, equal for a payment and different
// for an extension.
bool TVidaCliente::oferecerRecibo(const QString& pergunta, const QStringList& primeira,
                                  const QStringList& segunda, bool pagamento, const QString& operacao,
                                  const QString& recusa, const QString& fimRecusa)
{
    if (MostrarMensagem(NomeUsuario + pergunta, "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        GravarLog(operacao, recusa + fantasia_ + fimRecusa);
        return false;
    }
    // The printer is chosen after the user has agreed, so declining does not touch the printer
    // selection.
    selecionarImpressoraConta("VidaImpressoraComprovante");
    // A receipt consumes its rows: each set prints once.
    GravarLinhasRecibo(QvDbGlobal().Tmp, CodigoMaquina, {});
    // Both texts were composed before the rows were emptied above. A caller that still needs the
    // rows must read them before calling this function.
    imprimirTexto(primeira, pagamento);
    imprimirTexto(segunda, pagamento);
    return true;
}

// Offers the receipts that fit the way the entry was settled. Discount and full payment get a
// payment receipt, an extension gets an extension receipt, and a partial payment gets both: one
// for the money received and one for the remainder with its new date.
void TVidaCliente::imprimirRecibos(const ResultadoBaixa& res, double recebido, double devido,
                                   const QDate& dataDiferenca)
{
    const CabecalhoRecibo cab = cabecalho();
    Connection& tmp = QvDbGlobal().Tmp;
    // Each way of settling asks and logs in its own words, as the shop's logs have always read.
    if (res.caso != CasoBaixa::Prorrogacao) {
        // The rows are read here, before the first offer, because agreeing to print empties the
        // table.
        const QStringList texto = ReciboPagamento(cab, recebido, devido, LerLinhasRecibo(tmp, CodigoMaquina));
        if (res.caso == CasoBaixa::Desconto)
            oferecerRecibo(", Deseja imprimir recibo de pagamento ?  ", texto, texto, true,
                           "Recibo de pagamento", "Não imprimiu recibo de pagamento do cliente = ");
        else if (res.caso == CasoBaixa::Total)
            oferecerRecibo(", Deseja imprimir recibo de pagamento ? ", texto, texto, true,
                           "Prorrogação Impressão", "Não imprimiu recibo de pagamento do cliente = ");
        else
            oferecerRecibo(", Deseja imprimir recibo de pagamento ?  ", texto, texto, true,
                           "Prorrogação Impressão", "Não imprimiu Recibo de Pagamento do Cliente = ");
    }
    if (res.caso != CasoBaixa::Prorrogacao && res.caso != CasoBaixa::Parcial)
        return;
    std::vector<LinhaRecibo> linhas = LerLinhasRecibo(tmp, CodigoMaquina);
    // For a partial payment the table's rows describe what was paid, so they are replaced by a
    // single row for the remainder: its document, today, its due date and its amount.
    if (res.caso == CasoBaixa::Parcial)
        linhas = {{res.documentoDiferenca, cab.hoje, dataDiferenca, res.diferenca, "NORMAL"}};
    const bool parcial = res.caso == CasoBaixa::Parcial;
    // The two copies come from the same rows and differ in the third argument. The payment flag is
    // false, so they go to the generic printer.
    oferecerRecibo(", Deseja imprimir recibo de prorrogação de pagamento ? ",
                   ReciboProrrogacao(cab, linhas, true, false), ReciboProrrogacao(cab, linhas, false, false),
                   false, "Prorrogação Impressão",
                   parcial ? "Não imprimiu Recibo de Prorrogação do Cliente = "
                           : "Não imprimiu recibo de prorrogação do Cliente = ",
                   parcial ? " por desistência do operador" : " por desistência do operador.");
}

// Offers up to two receipts after a renegotiation, one for what was paid and one for the
// instalments still open. The order is fixed: the payment receipt must be composed from the rows
// in the work table before the extension rows are written there.
void TVidaCliente::imprimirRecibosPlano(const ResultadoDistribuicao& res)
{
    const CabecalhoRecibo cab = cabecalho();
    Connection& tmp = QvDbGlobal().Tmp;
    // The entries the plan replaces are settled whole: the receipt is a full discharge.
    if (res.totalPago > 0) {
        // The same total is passed as received and as due, so the receipt shows nothing
        // outstanding.
        const QStringList texto =
            ReciboPagamento(cab, res.totalPago, res.totalPago, LerLinhasRecibo(tmp, CodigoMaquina));
        oferecerRecibo(", Deseja Imprimir Recibo de Pagamento ? ", texto, texto, true,
                       "Prorrogação Impressão", "Não imprimiu Recibo de Pagamento do Cliente = ");
    }
    if (!res.prorrogacao)
        return;
    // The unpaid instalments become the receipt rows of the extension receipt.
    GravarLinhasRecibo(tmp, CodigoMaquina, res.reciboProrrogacao);
    const std::vector<LinhaRecibo> linhas = LerLinhasRecibo(tmp, CodigoMaquina);
    oferecerRecibo(", deseja imprimir recibo de prorrogação de Pagamento ? ",
                   ReciboProrrogacao(cab, linhas, true, true), ReciboProrrogacao(cab, linhas, false, true),
                   false, "Prorrogação Impressão", "Não imprimiu Recibo de Prorrogação do Cliente = ");
}

// Prints a receipt of the entry under the cursor without asking. It reads the entry again by its
// record number, so the paper shows what is stored now rather than what the list held, and it
// leaves the receipt rows in the work table alone.
void TVidaCliente::ImprimirRecibo()
{
    const int linha = DbgDebitos->currentRow();
    if (linha < 0 || linha >= static_cast<int>(debitos_.size()))
        return;
    const ResultSet r = QvDbGlobal().Rede.query(
        "select documento,numerodocumento,formapagamento,datavencimento,valorreal,valorprevisto from recpag "
        "where recno=" +
        ColocarAspas(debitos_[linha].recno));
    // The entry may have been deleted since the list was read; then nothing is printed.
    if (r.rows.empty())
        return;
    const auto texto = [&](int c) { return r.rows[0][c].value_or(QString()); };
    // The fields are filled by position, so their order has to follow the columns of the select
    // above. A missing date becomes an invalid one and a missing amount becomes 0.
    const EntradaRecibo e{texto(0),
                          texto(1),
                          texto(2),
                          QDate::fromString(texto(3), "yyyy-MM-dd"),
                          texto(4).toDouble(),
                          texto(5).toDouble()};
    selecionarImpressoraConta("VidaImpressoraComprovante");
    const QStringList recibo = ReciboEntrada(cabecalho(), e);
    // Two copies of the same text.
    imprimirTexto(recibo, false);
    imprimirTexto(recibo, false);
}

// Closes the panel without touching the marks, so an entry left with Esc is still marked and the
// next settlement takes it up again. `SigaBaixaClick` clears the marks itself before calling this.
void TVidaCliente::SaidaBaixaClick()
{
    PnBaixa->hide();
    DbgDebitos->setFocus();
}

// Moves from the settlement of one entry to its renegotiation, with the typed amount as the total
// to distribute. For an entry of 200,00 and a typed 180,00 the missing 20,00 is checked like a
// discount; at 200,00 or more there is nothing to check.
void TVidaCliente::DistribuirClick()
{
    const double valor = TextoParaValor(EdValorReal->text());
    // The plan replaces the entry, which is deleted: distributing less than its amount gives the
    // rest away, and that is a discount, granted only with its right and within its limit.
    if (const auto* antiga = marcas_.isEmpty() ? nullptr : debito(marcas_.first())) {
        if (const double falta = Centavos(antiga->valor - valor); falta > 0) {
            if (const QString recusa = recusaDesconto(falta); !recusa.isEmpty()) {
                MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
                EdValorReal->setFocus();
                return;
            }
        }
    }
    varias_ = false;
    // The typed amount replaces the corrected one, and the remainder of the plan is measured
    // against it from now on.
    valorAtualizado_ = valor;
    PnBaixa->hide();
    abrirPlano(marcas_.isEmpty() ? nullptr : debito(marcas_.first()));
}

// Opens the distribution panel for the total in `valorAtualizado_`, which the caller must have set
// together with `varias_`. With an entry its data are shown as the one being replaced; with null
// those fields are hidden.
void TVidaCliente::abrirPlano(const DebitoCliente* antiga)
{
    // The booklet button is off while a plan is open; `SaidaDistribuirClick` turns it on again if
    // the user has the right.
    BtCarne->setEnabled(false);
    for (QWidget* w : camposEntradaAntiga_)
        w->setVisible(antiga != nullptr);
    if (antiga) {
        EdValorPrevisto->setText(DinheiroVida(antiga->valor));
        EdVencimento->setText(antiga->vencimento.toString("dd/MM/yyyy"));
        EdDocumento->setText(antiga->documento);
        EdFormaPagamento->setText(antiga->forma);
    }
    DtValorAtual->setText(DinheiroVida(valorAtualizado_));
    // The entry type of a row is the user's to change only with its right.
    podeAlterarTipo_ = TemDireito("geralestbaixaalteratipo", false);
    // Hiding does not empty the column: its cells still hold the entry type, and `parcelaDaLinha`
    // reads them as usual.
    DbgPagarTmp->setColumnHidden(CTipo, !podeAlterarTipo_);
    // The plan starts empty each time the panel opens.
    LimparTabela("temppagar" + CodigoMaquina, "tmp");
    // Emptied before the recount, which then shows the whole total as remaining, stores an empty
    // plan and switches the execute button off.
    DbgPagarTmp->setRowCount(0);
    atualizarRestante();
    PnDistribuir->show();
    DbgPagarTmp->setFocus();
}

// Adds a row proposing the whole remainder, so a plan of one row needs no typing of amounts. If
// 200,00 of 300,00 is still to be distributed, the new row comes with 200,00. The type starts as
// "NORMAL" and the deposit account follows from the form.
void TVidaCliente::IncluirClick()
{
    const double restante = TextoParaValor(DtValorDistribuir->text());
    const int l = DbgPagarTmp->rowCount();
    const QString hoje = DataHoje().toString("dd/MM/yyyy");
    // The last mark supplies the document, and for a single entry its payment form as well. With
    // several entries the form is left for the user to pick.
    const auto* d = marcas_.isEmpty() ? nullptr : debito(marcas_.last());
    QStringList textos(ColunasPlano);
    textos[CVencimento] = hoje;
    textos[CPrevisto] = DinheiroVida(restante);
    textos[CTipo] = "NORMAL";
    if (varias_) {
        // Several entries: proposed as paid today.
        textos[CPagamento] = hoje;
        textos[CPago] = DinheiroVida(restante);
    } else if (d) {
        textos[CForma] = d->forma;
    }
    if (auto f = LerFormaPagamentoConta(QvDbGlobal().Rede, textos[CForma]))
        textos[CConta] = f->clienteConta;
    // Each `setItem` would otherwise call `celulaAlterada` on a row that is not complete yet. The
    // recount is done once, explicitly, when the row stands.
    const QSignalBlocker bloqueio(DbgPagarTmp);
    DbgPagarTmp->insertRow(l);
    for (int c = 0; c < ColunasPlano; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        // The form and the account are picked from their lists with F3, so typing into these cells
        // is off. The type is closed when the user lacks its right.
        if (c == CForma || c == CConta || (c == CTipo && !podeAlterarTipo_))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        DbgPagarTmp->setItem(l, c, item);
    }
    // The document has no column of its own. It travels as hidden data on the due date cell, where
    // editing the visible text does not disturb it.
    if (d)
        DbgPagarTmp->item(l, CVencimento)->setData(Qt::UserRole + 1, d->documento);
    atualizarRestante();
    DbgPagarTmp->setCurrentCell(l, CPago);
}

// Checks the current row, splits it if its form pays in instalments, and recounts. When nothing
// remains it goes straight on to execute the plan, so saving the last row ends the work.
void TVidaCliente::GravarClick()
{
    const int l = DbgPagarTmp->currentRow();
    if (l < 0 || l >= DbgPagarTmp->rowCount())
        return;
    Connection& rede = QvDbGlobal().Rede;
    ParcelaDistribuida p = parcelaDaLinha(l);
    if (const auto r = ChecarParcela(rede, p, DataHoje()); !r.vazia()) {
        // Translates the field named by the check into a grid column. The keys are compared
        // exactly, upper and lower case included, and a name that is not listed leads to the first
        // column.
        static const QHash<QString, int> colunas = {{"VALORPREVISTO", CPrevisto},
                                                    {"DATAVENCIMENTO", CVencimento},
                                                    {"DATAPAGAMENTO", CPagamento},
                                                    {"clienteconta", CConta},
                                                    {"formapagamento", CForma}};
        DbgPagarTmp->setCurrentCell(l, colunas.value(r.campo, 0));
        MostrarMensagem(r.mensagem, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    // A card form that splits into instalments: the row becomes one row per term.
    const auto forma = LerFormaPagamentoConta(rede, p.forma);
    const std::vector<ParcelaDistribuida> partes = DividirParcelaCartao(p, *forma);
    // One part means no split, and the typed row stays as it is. Three parts for row 2 remove it
    // and fill rows 2, 3 and 4 in their order, so the rows below just move down.
    if (partes.size() > 1) {
        const QSignalBlocker bloqueio(DbgPagarTmp);
        DbgPagarTmp->removeRow(l);
        for (std::size_t i = 0; i < partes.size(); ++i)
            colocarParcela(l + static_cast<int>(i), partes[i]);
    }
    atualizarRestante();
    DbgPagarTmp->setCurrentCell(l, CVencimento);
    // Nothing left to distribute: the plan is written at once.
    if (SigaDistribuir->isEnabled())
        SigaDistribuirClick();
}

void TVidaCliente::CancelarClick()
{
    // The grid again as the work table holds it: a cell being typed into is dropped.
    const int l = DbgPagarTmp->currentRow(), c = DbgPagarTmp->currentColumn();
    // The plan is read in full before the grid is emptied, so a failed read leaves the rows on the
    // screen as they were.
    std::vector<ParcelaDistribuida> plano;
    try {
        plano = LerPlanoDistribuicao(QvDbGlobal().Tmp, CodigoMaquina);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", o plano não foi lido: " + erro.message(), "Atenção...", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    {
        // Blocked while refilling: a signal from a half filled grid would recount it and write the
        // incomplete plan over the one just read.
        const QSignalBlocker bloqueio(DbgPagarTmp);
        DbgPagarTmp->setRowCount(0);
        for (std::size_t i = 0; i < plano.size(); ++i)
            colocarParcela(static_cast<int>(i), plano[i]);
    }
    // The cursor returns to its cell when that row still exists; the stored plan may have fewer
    // rows than the grid had.
    if (l >= 0 && l < DbgPagarTmp->rowCount())
        DbgPagarTmp->setCurrentCell(l, c);
}

// Runs after a change of a cell, by the user or by code that has not blocked the signals. It
// normalises the amount, lets the payment date and the paid amount correct each other, brings the
// account for a new form, and recounts the plan at the end.
void TVidaCliente::celulaAlterada(int l, int c)
{
    // A row under construction may still lack cells; the cross checks below read these three and
    // wait until they exist.
    const bool completa =
        DbgPagarTmp->item(l, CPagamento) && DbgPagarTmp->item(l, CPago) && DbgPagarTmp->item(l, CConta);
    // An amount typed with a "." means the decimal comma (the amounts' reading drops every ".").
    if ((c == CPrevisto || c == CPago) && DbgPagarTmp->item(l, c)) {
        QTableWidgetItem* item = DbgPagarTmp->item(l, c);
        // "12.50" becomes "12,50", while "1.234,50" already has its comma and keeps the point as a
        // thousands mark.
        if (item->text().contains('.') && !item->text().contains(',')) {
            const QSignalBlocker bloqueio(DbgPagarTmp);
            item->setText(QString(item->text()).replace('.', ','));
        }
    }
    if (completa && (c == CPagamento || c == CPago || c == CForma)) {
        // Built from the row as it is now, the new text included. The two typing routines adjust
        // this copy and may return a notice, and the cells are rewritten from it.
        ParcelaDistribuida p = parcelaDaLinha(l);
        const QString texto = DbgPagarTmp->item(l, c) ? DbgPagarTmp->item(l, c)->text() : QString();
        const QDate hoje = DataHoje();
        AvisoParcela aviso;
        if (c == CPagamento)
            aviso = DigitarDataPagamento(p, texto, hoje);
        else if (c == CPago)
            aviso = DigitarValorPago(p, TextoParaValor(texto), hoje);
        {
            // Writing the cells back would otherwise call this method again for the cells it has
            // just corrected.
            const QSignalBlocker bloqueio(DbgPagarTmp);
            if (c == CForma) {
                // The form brings its deposit account.
                if (const auto forma = LerFormaPagamentoConta(QvDbGlobal().Rede, p.forma))
                    DbgPagarTmp->item(l, CConta)->setText(forma->clienteConta);
            } else {
                // Date and amount are written together because one can change the other. Without a
                // valid date both cells end up blank, so a row does not show a paid amount without
                // its day.
                DbgPagarTmp->item(l, CPagamento)->setText(p.pagamento.toString("dd/MM/yyyy"));
                DbgPagarTmp->item(l, CPago)->setText(p.pagamento.isValid() ? DinheiroVida(p.pago)
                                                                           : QString());
            }
        }
        if (!aviso.vazio()) {
            // A refused date brings the cursor back to its cell. The notice's title is what tells
            // this case apart, so its wording takes part in the logic.
            if (c == CPagamento && aviso.titulo == "Atenção")
                DbgPagarTmp->setCurrentCell(l, CPagamento);
            MostrarMensagem(aviso.mensagem, aviso.titulo, aviso.tipo,
                            {.cor = aviso.tipo == "ERRO" ? Vermelho : Amarelo});
        }
    }
    // Outside the blocked part and without a condition: a change in a column such as the reference
    // also has to reach the stored plan.
    atualizarRestante();
}

// Handles the keys of the plan grid; true means the key is used up. It limits the paid amount
// first, then runs the commands, and last turns away typing in the columns filled from lists.
bool TVidaCliente::teclaPlano(QKeyEvent* evento)
{
    const int l = DbgPagarTmp->currentRow(), c = DbgPagarTmp->currentColumn();
    // An amount paid above the plan comes down to it at the next key.
    if (l >= 0) {
        const ParcelaDistribuida p = parcelaDaLinha(l);
        // With 100,00 planned and 120,00 paid the cell becomes 100,00. The signals are not blocked
        // here, so the change also goes through `celulaAlterada` and the plan is recounted.
        if (p.pago > p.previsto && DbgPagarTmp->item(l, CPago))
            DbgPagarTmp->item(l, CPago)->setText(DinheiroVida(p.previsto));
    }
    switch (evento->key()) {
    case Qt::Key_Insert:
        IncluirClick();
        return true;
    case Qt::Key_Escape:
        SaidaDistribuirClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (l < 0)
            return true;
        // Enter steps from the due date to the account and saves the row there. The type column
        // after it is not visited this way; a user with the right reaches it by other means.
        if (c < CConta) {
            DbgPagarTmp->setCurrentCell(l, c + 1);
        } else {
            GravarClick();
            // Saving may have executed the plan and closed the panel, or left no current row, so
            // both are tested before the cursor is moved to the start of the row.
            if (DbgPagarTmp->isVisible() && DbgPagarTmp->currentRow() >= 0)
                DbgPagarTmp->setCurrentCell(DbgPagarTmp->currentRow(), CVencimento);
        }
        return true;
    case Qt::Key_F3:
        // F3 opens the list of payment forms or that of deposit accounts, depending on the column;
        // elsewhere the key is swallowed. An empty choice keeps the cell, and a new form brings
        // its account through `celulaAlterada`.
        if (l >= 0 && (c == CForma || c == CConta)) {
            const bool forma = c == CForma;
            const QString escolha =
                AbrirAjudaF3(forma ? "FormaPag" : "Conta", "rede", forma ? "Descricao" : "ClienteConta", {},
                             {}, forma ? "Formas de Pagamento" : "Conta Depósito", 60, 0, 0, 300, {},
                             forma ? "Descricao" : "ClienteConta", {}, DbgPagarTmp, {}, true, {}, {});
            if (!escolha.isEmpty())
                DbgPagarTmp->item(l, c)->setText(escolha);
            // From the form the cursor goes on to the reference; from the account it stays where
            // it is, since the minimum stops it at `CConta`.
            DbgPagarTmp->setCurrentCell(l, std::min(c + 1, int(CConta)));
        }
        return true;
    default:
        break;
    }
    // The form and the account come only from their lists.
    if ((c == CForma || c == CConta) && !evento->text().isEmpty() && evento->text().at(0).isPrint()) {
        MostrarMensagem(NomeUsuario + ", para alterar este campo use [ F3 ] !!!", "Atenção", "OK",
                        {.cor = Amarelo});
        return true;
    }
    return false;
}

// Inserts one row from a plan instalment, the reverse of `parcelaDaLinha`. Both callers block the
// grid's signals around it and recount or reload as a whole; called without that, it would trigger
// a recount for each cell.
void TVidaCliente::colocarParcela(int l, const ParcelaDistribuida& p)
{
    // The texts stand in the order of `ColunaPlano`. An invalid date gives an empty text, and an
    // instalment without a payment date shows no paid amount, so reading the row back gives an
    // unpaid instalment again.
    const QStringList textos = {p.vencimento.toString("dd/MM/yyyy"),
                                DinheiroVida(p.previsto),
                                p.pagamento.toString("dd/MM/yyyy"),
                                p.pagamento.isValid() ? DinheiroVida(p.pago) : QString(),
                                p.forma,
                                p.referencia,
                                p.conta,
                                p.tipoLancamento};
    DbgPagarTmp->insertRow(l);
    for (int c = 0; c < ColunasPlano; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (c == CTipo && !podeAlterarTipo_)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        DbgPagarTmp->setItem(l, c, item);
    }
    DbgPagarTmp->item(l, CVencimento)->setData(Qt::UserRole + 1, p.documento);
    // The card fee is kept beside the document as hidden data on the due date cell. Without it a
    // split row would lose its share of the fee when the plan is read from the grid.
    DbgPagarTmp->item(l, CVencimento)->setData(Qt::UserRole + 2, p.taxaCartao);
}

// Reads a grid row into an instalment, the source for checks, recounts and the stored plan. A cell
// that does not exist reads as empty text, so the method also works on a row that is incomplete.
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
    // A blank type keeps the default of the structure; a longer one is cut to its first 15
    // characters.
    if (const QString tipo = texto(CTipo).trimmed(); !tipo.isEmpty())
        p.tipoLancamento = tipo.left(15);
    if (const auto* item = DbgPagarTmp->item(l, CVencimento)) {
        // Picks up the document and the fee that the row carries without showing them. A row added
        // by hand has no fee stored, and that reads as 0.
        p.documento = item->data(Qt::UserRole + 1).toString();
        p.taxaCartao = item->data(Qt::UserRole + 2).toDouble();
    }
    return p;
}

// Brings the three views of the plan into line: it reads the whole grid, stores it in the work
// table and shows what remains. `SigaDistribuirClick` and `CancelarClick` read that table, so a
// change of the grid made with its signals blocked must end with this call.
void TVidaCliente::atualizarRestante()
{
    std::vector<ParcelaDistribuida> parcelas;
    for (int l = 0; l < DbgPagarTmp->rowCount(); ++l)
        parcelas.push_back(parcelaDaLinha(l));
    const double restante = ValorRestante(valorAtualizado_, parcelas);
    // The plan is kept in this machine's work table while the panel is open.
    try {
        // A failed write is reported, and the remainder is still updated so that the screen
        // matches the grid.
        GravarPlanoDistribuicao(QvDbGlobal().Tmp, CodigoMaquina, parcelas);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", o plano não foi guardado: " + erro.message(), "Atenção...", "ERRO",
                        {.cor = Vermelho});
    }
    DtValorDistribuir->setText(DinheiroVida(restante));
    // The button stands for "the plan is complete", and other methods test it for that. A
    // remainder above or below zero keeps it off, and so does an empty plan, even when there is
    // nothing to distribute.
    SigaDistribuir->setEnabled(restante == 0 && !parcelas.empty());
}

// Executes the plan after the user confirms. The rows come from the work table, are checked again
// and, where the form asks for it, split into instalments before they are handed over in one call.
// Answering no, a refusal and an error leave the panel open with the plan as it was.
void TVidaCliente::SigaDistribuirClick()
{
    if (MostrarMensagem(NomeUsuario + ", Deseja distribuir os valores agora ? ", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    // The two corrected totals must match what the plan was built on, so the stored amount and
    // mode are passed and not worked out again here. The context is read at this point and its
    // date serves the checks below.
    DistribuicaoCliente d;
    d.contexto = contexto();
    d.marcados = marcas_;
    d.varias = varias_;
    d.valorAtual = valorAtualizado_;
    d.multa = TextoParaValor(EdMulta->text());
    d.juros = TextoParaValor(EdJuros->text());
    d.diasCarencia = taxas_.diasCarencia;
    d.manterDataDocumento = ConfigAtiva("vidaclientebaixamanterdatadocumento");
    Connection& rede = QvDbGlobal().Rede;
    ResultadoDistribuicao res;
    try {
        const std::vector<ParcelaDistribuida> plano = LerPlanoDistribuicao(QvDbGlobal().Tmp, CodigoMaquina);
        // The index serves both sides: the table was written in grid order, so plan row `l` is
        // grid row `l`, and the cursor can be put on the row that fails.
        for (int l = 0; l < static_cast<int>(plano.size()); ++l) {
            ParcelaDistribuida p = plano[l];
            // Every row is checked, also those the user left without saving. The first one refused
            // ends the work before anything has been executed.
            if (const auto r = ChecarParcela(rede, p, d.contexto.hoje); !r.vazia()) {
                MostrarMensagem(r.mensagem, "Atenção...", "ERRO", {.cor = Vermelho});
                DbgPagarTmp->setCurrentCell(l, 0);
                return;
            }
            // A row saved already came split into its card instalments, each with its share of
            // the row's fee.
            if (p.tipoLancamento == TipoParcelaDividida) {
                // Taken as it was read. Splitting it a second time would divide instalments that
                // already carry their own amount and fee.
                d.parcelas.push_back(plano[l]);
                continue;
            }
            const auto forma = LerFormaPagamentoConta(rede, p.forma);
            for (const auto& q : DividirParcelaCartao(p, *forma))
                d.parcelas.push_back(q);
        }
        res = ExecutarDistribuicao(rede, d);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario +
                            ", a distribuição não foi gravada, nada foi alterado: " + erro.message(),
                        "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    if (!res.recusa.isEmpty()) {
        MostrarMensagem(res.recusa, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    // The plan stands whatever befalls its receipts.
    try {
        // The payment rows go into the work table first, since `imprimirRecibosPlano` reads them
        // there before it writes the extension rows over them.
        GravarLinhasRecibo(QvDbGlobal().Tmp, CodigoMaquina, res.recibo);
        imprimirRecibosPlano(res);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a distribuição foi gravada, mas o recibo não pôde ser preparado: " +
                            erro.message(),
                        "Atenção...", "ERRO", {.cor = Vermelho});
    }
    // The marked entries were replaced by the plan, so their numbers are dropped before the list
    // is analysed again.
    marcas_.clear();
    mostrarMarcas();
    SaidaDistribuirClick();
    AnalisaCredito();
}

// Differs from `teclaPlano` in the first letter of its name and takes a key code with its text
// instead of an event. It covers just the form and account columns, with F3 and the refusal of
// typed text; Insert, Esc and Enter are not handled here.
bool TVidaCliente::TeclaPlano(int tecla, const QString& texto)
{
    const int coluna = DbgPagarTmp->currentColumn(), linha = DbgPagarTmp->currentRow();
    if (linha < 0 || (coluna != CForma && coluna != CConta))
        return false;
    if (tecla == Qt::Key_F3) {
        const bool forma = coluna == CForma;
        const QString escolha =
            AbrirAjudaF3(forma ? "FormaPag" : "Conta", "rede", forma ? "Descricao" : "ClienteConta", {}, {},
                         forma ? "Formas de Pagamento" : "Conta Depósito", 60, 0, 0, 300, {},
                         forma ? "Descricao" : "ClienteConta", {}, DbgPagarTmp, {}, true, {}, {});
        if (!escolha.isEmpty()) {
            // A cell without an item cannot take a text, so one is created before the choice is
            // written.
            if (!DbgPagarTmp->item(linha, coluna))
                DbgPagarTmp->setItem(linha, coluna, new QTableWidgetItem);
            DbgPagarTmp->item(linha, coluna)->setText(escolha);
        }
        // Goes one column on even when nothing was chosen and stops at the grid's last column, not
        // at the account as `teclaPlano` does.
        if (coluna + 1 < DbgPagarTmp->columnCount())
            DbgPagarTmp->setCurrentCell(linha, coluna + 1);
        return true;
    }
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        MostrarMensagem(NomeUsuario + ", para alterar este campo use [ F3 ] !!!", "Atenção", "OK");
        return true;
    }
    return false;
}

// Closes the panel and keeps the marks; the stored plan stays in the work table until `abrirPlano`
// empties it for the next one.
void TVidaCliente::SaidaDistribuirClick()
{
    PnDistribuir->hide();
    // The right is asked for again rather than simply enabling the button, which `abrirPlano` had
    // switched off for everyone.
    BtCarne->setEnabled(TemDireito("vidagerarcarne", false));
    DbgDebitos->setFocus();
}
