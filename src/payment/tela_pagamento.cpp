/*
 * Runs the checkout's payment window: the amount due is split over one cash field and three rows
 * of other forms, then recorded as a sale. `totais_` is the shared state: it is refreshed by
 * `mostrarTotais` and read by the split, the discount and `lerTela`. Preview and payment both work
 * from the `lerTela` snapshot and build their lines with the same function, but only payment
 * writes them. The outcome reaches the caller through `EstadoVariaveis().ResultadoPagamento`,
 * which turns to "1" only after the sale has been launched.
 */
#include "payment/tela_pagamento.h"

#include "payment/rules/confirmacao_pagamento.h"
#include "payment/rules/lancamento_venda.h"
#include "payment/rules/regras_farmacia.h"
#include "payment/troco_dialogo.h"

#include "checkout/rules/caixa_db.h"
#include "checkout/rules/consultas_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documents/pagamento_venda.h"
#include "platform/ui/dialog_service.h"
#include "receipts/caixa_impressao.h"
#include "tef/pagamento_tef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds the widgets in code, with `this` as their parent, so Qt frees them with the dialog. The
// object names carry the numbers of the screen rows, which start at 1, while the arrays start at
// 0.
TCxPagamento::TCxPagamento(QWidget* parent) : QDialog(parent)
{
    setObjectName("CxPagamento");
    setWindowTitle("Pagamento");
    // Set before anything else, so leaving without a finished payment reports "0" and not the
    // result of an earlier sale.
    EstadoVariaveis().ResultadoPagamento = "0";
    auto* g = new QGridLayout(this);
    auto edit = [this](const QString& nome, const QString& texto = {}) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(nome);
        return e;
    };
    ValorTotal = new QLabel(this);
    ValorTotal->setObjectName("ValorTotal");
    g->addWidget(ValorTotal, 0, 0, 1, 4);
    g->addWidget(new QLabel("  Desconto em R$", this), 1, 0);
    DbDesconto = edit("DbDesconto", "0,00");
    g->addWidget(DbDesconto, 1, 1);
    // `editingFinished` comes on Enter and on loss of focus, so a discount is applied without a
    // button of its own.
    connect(DbDesconto, &QLineEdit::editingFinished, this, [this] { DescontoSaida(); });
    g->addWidget(new QLabel("Dinheiro", this), 2, 0);
    // The blank first entry lets an unused row stand without a form; payment refuses a blank one
    // only on a row that has a value.
    QStringList formas{QString()};
    Dataset lista(ConexaoCaixaRede());
    // Cash is left out because it has its own field. A null `usarvenda` or `ativo` counts as
    // allowed, and the grouping shows a description once even when both the company and the shared
    // rows have it.
    lista.setSql(
        "select descricao from formapag where descricao<>'DINHEIRO' and descricao<>'TROCA' and descricao not "
        "like 'SANGRIA%' and (empresa=" +
        ColocarAspas(EmpresaPadrao) +
        " or empresa is null or empresa='') and ifnull(usarvenda,'')<>'N' and ifnull(ativo,'')<>'N' group by "
        "descricao");
    lista.open();
    for (lista.first(); !lista.eof(); lista.next())
        formas << lista.fieldByName("descricao").asString();
    // Row 0 is cash and has a value only. The other rows keep their form, date and instalments one
    // index lower: `Valor[1]` belongs with `Forma[0]`, `Contagem[0]` and `Parcelas[0]`, and their
    // object names end in 2.
    for (int k = 0; k < 4; ++k) {
        Valor[size_t(k)] = edit("Valor" + QString::number(k + 1), "0,00");
        g->addWidget(Valor[size_t(k)], 2 + k, 1);
        // `k` is captured by value because the loop variable is gone when the signal arrives; the
        // slot receives 1 to 4.
        connect(Valor[size_t(k)], &QLineEdit::editingFinished, this, [this, k] { PagamentoCorSaida(k + 1); });
        if (k == 0)
            continue;
        const size_t i = size_t(k - 1);
        Forma[i] = new QComboBox(this);
        Forma[i]->setObjectName("Forma" + QString::number(k + 1));
        Forma[i]->addItems(formas);
        g->addWidget(Forma[i], 2 + k, 0);
        Contagem[i] = edit("Contagem" + QString::number(k + 1), DataServidor.toString("dd/MM/yyyy"));
        Parcelas[i] = edit("Parcelas" + QString::number(k + 1), "1");
        g->addWidget(Contagem[i], 2 + k, 2);
        g->addWidget(Parcelas[i], 2 + k, 3);
    }
    Banco = edit("Banco");
    Agencia = edit("Agencia");
    Doc = edit("Doc");
    NumeroCartao = edit("NumeroCartao");
    g->addWidget(Banco, 6, 0);
    g->addWidget(Agencia, 6, 1);
    g->addWidget(Doc, 6, 2);
    g->addWidget(NumeroCartao, 6, 3);
    CkPagamentoDetalhado = new QCheckBox("Pa&gamento Detalhado", this);
    CkPagamentoDetalhado->setObjectName("CkPagamentoDetalhado");
    g->addWidget(CkPagamentoDetalhado, 7, 0);
    PnMemoBalcao = new QPlainTextEdit(this);
    PnMemoBalcao->setObjectName("PnMemoBalcao");
    g->addWidget(PnMemoBalcao, 8, 0, 1, 4);
    auto botao = [this, g](const QString& nome, const QString& texto, int coluna, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // Without this, Enter in a text field could press one of the buttons, as QDialog does with
        // auto-default ones.
        b->setAutoDefault(false);
        g->addWidget(b, 9, coluna);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    BtPrevia = botao("BtPrevia", "Prévia", 0, [this] { SigaPreviaCaixaClick(); });
    BtLimpa = botao("BtLimpa", "&Limpa Desconto", 1, [this] { BtLimpaClick(); });
    ExecutarPagamentoNormal = botao("ExecutarPagamentoNormal", "F2 - Efetivar Pagamento", 2,
                                    [this] { ExecutarPagamentoNormalClick(); });
    BtSaida = botao("BtSaida", "Saída", 3, [this] { SaidaFormaClick(); });
    // Must come last: it writes to `ValorTotal`, `Valor` and `Forma`, which have to exist by then.
    DefinePrimeiroPagamento();
}

// Reads the sums again and keeps them in `totais_`. Whatever changes the items or their discounts
// has to pass through here, or the later checks work on old totals.
void TCxPagamento::mostrarTotais()
{
    totais_ = SomaPagamento();
    ValorTotal->setText("Total R$ " + ValorTela(totais_.itens - totais_.devolvido));
}

// Starts the split afresh by placing the whole amount due in one field. With items of 120 and 20
// returned, 100 goes to cash, or to the first row when the customer's usual form is something
// other than cash.
void TCxPagamento::DefinePrimeiroPagamento()
{
    mostrarTotais();
    const QString usual = TCaixaDb::atual() ? TCaixaDb::atual()->venda.formaUsualCliente : QString();
    for (auto* v : Valor)
        v->setText("0,00");
    const double devido = Arredondar2(totais_.itens - totais_.devolvido);
    if (!usual.isEmpty() && usual.toUpper() != "DINHEIRO") {
        Valor[1]->setText(ValorTela(devido));
        // The combo is not editable, so the text selects an entry only when it matches one in the
        // list; otherwise the selection stays as it was.
        Forma[0]->setCurrentText(usual.toUpper());
    } else {
        Valor[0]->setText(ValorTela(devido));
    }
}

// Runs when a value field is left. `campo` counts from 1, with 1 for cash, and tells the
// rebalancing which field was just typed.
void TCxPagamento::PagamentoCorSaida(int campo)
{
    std::array<double, 4> p{};
    for (size_t k = 0; k < 4; ++k)
        p[k] = TextoParaValor(Valor[k]->text());
    for (size_t k = 0; k < 4; ++k)
        if (p[k] < 0) {
            // Only the first negative field is reset, and the method ends without rebalancing, so
            // the other fields keep what was typed.
            Valor[k]->setText("0");
            MostrarMensagem(ComUsuario(", valor negativo não é permitido !!!"), "Atenção", "OK");
            return;
        }
    RebalancearPagamento(campo, p, totais_.itens, 0, totais_.devolvido);
    // `setText` does not emit `editingFinished`, so writing the four values back does not start
    // this slot again.
    for (size_t k = 0; k < 4; ++k)
        Valor[k]->setText(ValorTela(p[k]));
}

// Applies a discount on the whole sale by spreading it over the items. The checks run from the
// cheapest to the one that may ask for a release, and each refusal puts the field back to zero and
// leaves the items untouched.
void TCxPagamento::DescontoSaida()
{
    const double desconto = TextoParaValor(DbDesconto->text());
    // Lets the operator pass through the field at "0,00" with no effect.
    if (desconto <= 0)
        return;
    const double devido = totais_.itens - totais_.devolvido;
    if (desconto > totais_.itens) {
        MostrarMensagem(ComUsuario(", desconto não pode ser maior  que o total da venda."),
                        "Dados Incorretos", "OK");
        DbDesconto->setText("0,00");
        return;
    }
    // A discount is given either on items or on the total, never on both, so any positive item
    // discount found here blocks this one. The sum over no rows is null, which `ifnull` turns into
    // 0.
    const double concedido = ValorCaixa("select ifnull(sum(vldesconto),0) from " + TabelaItensCaixa() +
                                            " where imprimiu<>'E' and tipo<>'D' and vldesconto>0",
                                        ConexaoCaixaLocal())
                                 .toDouble();
    if (concedido > 0) {
        MostrarMensagem(
            ComUsuario(", não é permitido dar desconto nos itens e no Total!\n\rEscolha a forma de "
                       "desconto, no item ou no total!"),
            "Atenção", "ERRO");
        DbDesconto->setText("0,00");
        return;
    }
    // A negative setting, or one that is no number, counts as a limit of 0.
    const double maximo = std::max(Settings().text("DescontoMaximo").toDouble(), 0.0);
    // The percentage is taken on what is due after returns: 10 on 80 gives 12.5. With nothing due
    // it is 0, which avoids the division.
    const double percentual = devido > 0 ? Arredondar2(desconto * 100 / devido) : 0;
    // The release is asked for only when the limit check fails, since `&&` stops at the first
    // false operand.
    if (!DescontoDentroDoLimite(maximo, 0, percentual, desconto, devido) &&
        !GanchosNegocio::atual().PedirLiberacao(
            "Liberação de Desconto", "caixadesconto",
            "Desconto no Total Caixa superior ao Configurado o Cliente(a) " +
                (TCaixaDb::atual() ? TCaixaDb::atual()->venda.cliente : QString()) + " Desconto de " +
                ValorTela(percentual) + "% sobre Total Venda:" + ValorTotal->text())) {
        DbDesconto->setText("0,00");
        return;
    }
    RatearDescontoTotal(desconto);
    ultimoDesconto_ = desconto;
    // Cleared once applied, otherwise leaving the field again would submit the same discount a
    // second time.
    DbDesconto->setText("0,00");
    // Follows the spreading, so that the totals read back already include the discount and the
    // payment fields match them.
    DefinePrimeiroPagamento();
}

// The discounts are cleared first and the totals read afterwards; the split typed so far is
// replaced by the default one.
void TCxPagamento::BtLimpaClick()
{
    LimparDescontosCheckout();
    DbDesconto->setText("0,00");
    DefinePrimeiroPagamento();
}

// Copies the fields and settings into a plain structure that the payment rules can use without the
// window. The sums come from `totais_`, not from a new query.
PagamentoTela TCxPagamento::lerTela() const
{
    PagamentoTela t;
    t.totalItens = totais_.itens;
    t.devolvido = totais_.devolvido;
    t.dinheiro = TextoParaValor(Valor[0]->text());
    for (size_t k = 0; k < 3; ++k) {
        // `Valor[k + 1]` skips the cash field, so line `k` is screen row `k + 2`.
        t.linhas[k].valor = TextoParaValor(Valor[k + 1]->text());
        t.linhas[k].forma = Forma[k]->currentText();
        t.linhas[k].inicio = Contagem[k]->text();
        t.linhas[k].parcelas = Parcelas[k]->text();
    }
    t.doc = Doc->text();
    t.banco = Banco->text();
    t.agencia = Agencia->text();
    t.numeroCartao = NumeroCartao->text();
    t.contaVenda = Settings().text("VendaContaCliente");
    for (size_t k = 0; k < 7; ++k)
        t.parcelasConfig[k] = Settings().text("parcela" + QString::number(k + 1));
    // The local clock serves only when no valid server date is at hand.
    t.hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    return t;
}

// Shows in the memo the lines that payment would produce, change included, without recording them.
void TCxPagamento::SigaPreviaCaixaClick()
{
    const PagamentoTela t = lerTela();
    // The function returns the number of the screen row at fault, or 0 for none. Row 3 therefore
    // maps to `Parcelas[1]`.
    if (const int linha = LinhaSemParcelas(t)) {
        MostrarMensagem(ComUsuario(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."), "Atenção",
                        "OK");
        Parcelas[size_t(linha - 2)]->setFocus();
        return;
    }
    const LinhasPagamento l =
        MontarLinhasPagamento(t, [](const QString& f) { return LerDadosFormaPagamento(f, EmpresaPadrao); });
    if (l.troco > 0)
        TGeralTroco::Executar(ValorTela(l.troco));
    PnMemoBalcao->clear();
    for (const LinhaPagamento& x : l.linhas)
        PnMemoBalcao->appendPlainText("R$ " + ValorTela(x.original) + " -  " +
                                      x.vencimento.toString("dd/MM/yyyy") + " " + x.documento + " - " +
                                      x.forma);
}

// Validates the screen, records the payment lines, settles the sale number, runs the card
// transaction if one applies, launches the sale, then prints and clears the checkout. Every early
// return leaves the window open for the operator to continue.
void TCxPagamento::ExecutarPagamentoNormalClick()
{
    const PagamentoTela t = lerTela();
    if (const int linha = LinhaSemParcelas(t)) {
        MostrarMensagem(ComUsuario(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."), "Atenção",
                        "OK");
        Parcelas[size_t(linha - 2)]->setFocus();
        return;
    }
    // Rows without a value are not checked, and a start date equal to today is accepted.
    for (size_t k = 0; k < 3; ++k)
        if (t.linhas[k].valor > 0 && DecodificarData(TextoParaData(t.linhas[k].inicio)) < t.hoje) {
            MostrarMensagem(
                ComUsuario(", A data Inicial para Contagem de Pré-Datado não pode ser Menor que a data "
                           "de Hoje."),
                "Atenção", "OK");
            return;
        }
    const double pago = t.dinheiro + t.linhas[0].valor + t.linhas[1].valor + t.linhas[2].valor;
    if (t.devolvido == 0 && Arredondar2(t.totalItens) > Arredondar2(pago + ultimoDesconto_)) {
        MostrarMensagem(
            ComUsuario(", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da "
                       "conta, por favor verifique !!!"),
            "Atenção", "OK");
        return;
    }
    for (size_t k = 0; k < 3; ++k) {
        // The value is rounded first, so a remainder such as 0.004 counts as an empty row and
        // needs no form.
        if (Arredondar2(t.linhas[k].valor) <= 0.001)
            continue;
        if (t.linhas[k].forma.trimmed().isEmpty()) {
            MostrarMensagem(ComUsuario(", Informe qual a forma de pagamento " + QString::number(k + 2) + "."),
                            "Atenção", "OK");
            return;
        }
        // A non-empty answer is the reason for refusal, shown to the operator as it comes.
        const QString recusa = FormaRecusadaPorPreco(t.linhas[k].forma, EmpresaPadrao);
        if (!recusa.isEmpty()) {
            MostrarMensagem(ComUsuario(recusa), "Operação Incorreta", "OK");
            return;
        }
    }
    TCaixaDb* caixa = TCaixaDb::atual();
    const QString mostrado = caixa ? caixa->venda.numeroCapturado : QString();
    LinhasPagamento linhas;
    // When returns cover the items nothing is left to pay, so no lines are built or recorded and
    // `linhas` stays empty for the launch below.
    if (t.totalItens - t.devolvido > 0) {
        linhas = MontarLinhasPagamento(
            t, [](const QString& f) { return LerDadosFormaPagamento(f, EmpresaPadrao); });
        if (linhas.troco > 0)
            TGeralTroco::Executar(ValorTela(linhas.troco));
        GravarLinhasPagamento(linhas.linhas);
    }
    const QString numero = DecidirNumeroVenda(mostrado, false, EmpresaPadrao);
    // Stored in the checkout's sale as well, so both it and the launch carry the same number.
    if (caixa)
        caixa->venda.numeroVenda = numero;
    // The card step needs a TEF type and at least one of the two fiscal document flags; otherwise
    // it is skipped and the sale goes on. The amount is held at 0 when returns exceed the items.
    if (!Settings().text("TipoTef").trimmed().isEmpty() &&
        (Settings().flag("emitirnfcefinalvenda") || Settings().flag("emitircfesatfinalvenda")) &&
        !PagarVendaComTef(EmpresaPadrao, numero, "CAIXA", std::max(0.0, t.totalItens - t.devolvido), this,
                          "DINHEIRO")) {
        MostrarMensagem(
            ComUsuario(", não foi finalizada a transação com cartão de forma adequada verifique!"),
            "Operação Abortada", "OK");
        return;
    }
    PedidoLancamentoVenda p;
    p.numero = numero;
    p.empresa = EmpresaPadrao;
    // Without a current checkout the customer and the seller go empty.
    p.cliente = caixa ? caixa->venda.cliente : QString();
    p.vendedor = caixa ? caixa->venda.vendedor : QString();
    p.origem = mostrado;
    p.numeroBalcao = caixa ? caixa->venda.numeroCapturado : QString();
    p.capturandoOs = caixa && caixa->venda.origemCapturada == "os";
    p.pagamentoDetalhado = CkPagamentoDetalhado->isChecked();
    p.lancarAutomatico = Settings().flag("LancarAutomatico");
    p.enviarPagamentosAvista = Settings().flag("EnviarPagamentosAvista");
    p.comissaoProduto = Settings().flag("ComissaoProduto");
    p.pagamentoExcecao = Settings().text("PagamentoExcessao");
    p.dinheiro = t.dinheiro;
    for (size_t k = 0; k < 3; ++k) {
        p.formas[k] = t.linhas[k].forma;
        p.valores[k] = t.linhas[k].valor;
    }
    p.desconto = 0;
    p.troco = linhas.troco;
    p.natureza = Settings().text("CaixaCfopNfcecab");
    p.custoPrincipal = Settings().text("VendaCustoPrincipal");
    p.custoSecundario = Settings().text("VendaCustoSecundario");
    p.cartaoPrincipal = Settings().text("CartaoPrincipal");
    p.linhas = linhas.linhas;
    // Called back with the number to open the detailed payment window. It holds `p` by reference
    // and reads it at the time of the call, so it must not be kept beyond this method.
    p.pagamentoDetalhadoTela = [this, &p](const QString& n) {
        PedidoPagamento pedido;
        pedido.empresa = p.empresa;
        pedido.numero = n;
        pedido.principal = p.custoPrincipal;
        pedido.secundario = p.custoSecundario;
        pedido.conta = Settings().text("VendaContaCliente");
        pedido.forma = Settings().text("VendaFormaPagamento");
        pedido.cliente = p.cliente;
        pedido.vendedor = p.vendedor;
        pedido.emissao = DataServidor;
        pedido.maquina = CodigoMaquina;
        pedido.legendaEnviar = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
        return PagamentoMostrar(pedido, this);
    };
    const ResultadoVendaCaixa r = LancarVendaCaixa(p);
    // A failure may come without text, in which case no message is shown; either way the checkout
    // is not cleared.
    if (!r.ok) {
        if (!r.erro.isEmpty())
            MostrarMensagem(r.erro, "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // The receipt and the drawer follow the commit.
    const QString papel = Settings().text("CaixaPapel").trimmed();
    // With no paper configured, neither the receipt nor the drawer is handled.
    if (!papel.isEmpty()) {
        // The question appears only when `PerguntaImprimeSimples` is on; without it the receipt is
        // printed straight away.
        if (!Settings().flag("PerguntaImprimeSimples") ||
            MostrarMensagem(ComUsuario(", deseja imprimir " + papel + " ?"), "Responda-me", "?") == "SIM")
            TCaixaImpressao().NotaVenda("venda", "vendadet", EmpresaPadrao, r.numero, "P", linhas.troco);
        // Independent of the answer above: the drawer opens even when the operator declines the
        // receipt.
        if (Settings().flag("GavetaNaoFiscal"))
            TCaixaImpressao().AbrirGavetaNaoFiscal(papel);
    }
    LimparCheckoutPago(EmpresaPadrao);
    // Set before `accept`, so the value is in place when the modal call returns to its caller.
    EstadoVariaveis().ResultadoPagamento = "1";
    accept();
}

// Drops the payment data of the checkout before closing; the result stays "0" from the
// constructor.
void TCxPagamento::SaidaFormaClick()
{
    LimparPagamentoCheckout();
    reject();
}

// Handles the window's shortcuts before QDialog sees them.
void TCxPagamento::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        ExecutarPagamentoNormalClick();
        return;
    // QDialog's own Escape would only reject the dialog, without the clearing that
    // `SaidaFormaClick` does first.
    case Qt::Key_Escape:
        SaidaFormaClick();
        return;
    case Qt::Key_P:
        // Exactly Alt must be held; a plain P, or Alt with another modifier, goes on to the base
        // class.
        if (e->modifiers() == Qt::AltModifier) {
            SigaPreviaCaixaClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

// Blocks until the window closes and returns nothing, so callers look at `ResultadoPagamento`. The
// dialog lives on the stack and is destroyed on return.
void TCxPagamento::Executar()
{
    TCxPagamento tela;
    ExecModal(tela);
}
