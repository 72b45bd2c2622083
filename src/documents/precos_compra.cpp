/*
 * Recomputes product prices and margins from a stored document, and spreads or sets that
 * document's discount. The two free functions walk the items and write to the stock table, needing
 * only the item table, number and company. The form methods first make sure that a document is
 * open, then call them and tell the user. The discount methods change the document itself, so they
 * reread the list and find their row again by recno. Prices, margins and the discount spread each
 * run in one transaction, so a failure halfway leaves none of their writes.
 */
#include "documents/precos_compra.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/formulas_preco.h"
#include "core/documents/precos_venda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "documents/estoque_arq.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

namespace {

// The code and company of every item of the document, in the table's order.
void AbrirItensDocumento(Dataset& itens, Connection* rede, const QString& tabelaItens, const QString& numero,
                         const QString& empresa)
{
    AbrirSql(itens, rede,
             "select codigo,empresa from " + tabelaItens + " where numero=" + ColocarAspas(numero) +
                 " and empresa=" + ColocarAspas(empresa) + " order by recno");
}

// One price column of one product, written only when the formula gave more than 0.
void GravarPrecoFormula(Connection* rede, const char* coluna, double valor, const QString& codigo,
                        const QString& empresa)
{
    if (valor > 0)
        ExecutaSql(QString("update estoque set ") + coluna + "=" + ValorSql(valor) +
                       " where codigo=" + ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa),
                   rede, true);
}

} // namespace

// Gives false only when all three formulas are blank, before anything is read or written. True
// means that the run finished, even if the document has no items or no price changed.
bool CalcularPrecosFormula(const QString& tabelaItens, const QString& numero, const QString& empresa)
{
    const QString formulaVenda = Settings().text("FormulaCalculo").trimmed();
    const QString formulaPromocao = Settings().text("FormulaCalculoPro").trimmed();
    const QString formulaPromocaoRevenda = Settings().text("FormulaCalculoProRev").trimmed();
    if (formulaVenda.isEmpty() && formulaPromocao.isEmpty() && formulaPromocaoRevenda.isEmpty())
        return false;
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        Dataset itens(rede);
        AbrirItensDocumento(itens, rede, tabelaItens, numero, empresa);
        // A product listed twice is computed twice: the second run reads what the first wrote.
        for (itens.first(); !itens.eof(); itens.next()) {
            const QString codigo = itens.fieldByName("codigo").asString();
            const QString empresaItem = itens.fieldByName("empresa").asString();
            Dataset p(rede);
            AbrirSql(p, rede,
                     "select PrecoCompra,PrecoCusto,CustoOperacional,CustoFrete,ComissaoProduto,CreditoIcms,"
                     "DebitoIcms,Impostos,Ipi,MargemLucro,MargemLucroRevenda,CustoMedio,precovenda,"
                     "precovendaantigo from estoque where codigo=" +
                         ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresaItem));
            // An item whose product is not in the stock table is passed over, and the others are
            // still priced.
            if (p.isEmpty())
                continue;
            // The values are taken by column position, so the order of the select decides which
            // value each place in the formula receives. Reordering its columns would change prices
            // without an error.
            ValoresFormulaPreco valores{};
            for (size_t n = 0; n < valores.size(); ++n)
                valores[n] = p.field(static_cast<int>(n)).asFloat();
            if (!formulaVenda.isEmpty()) {
                // One formula can hold both a sale and a resale expression. The letters are
                // replaced by the product's values before the two are split and evaluated.
                const ExpressoesVenda e = SepararVendaRevenda(SubstituirLetrasFormula(formulaVenda, valores));
                const double venda = AvaliarFormula(e.venda);
                // Without a resale part the 0 makes GravarPrecoFormula leave precorevenda as it
                // is.
                const double revenda = e.temRevenda ? AvaliarFormula(e.revenda) : 0;
                // The price the formula replaces is kept; a formula that writes no sale price
                // leaves the price kept before untouched.
                const double atual = p.fieldByName("precovenda").asFloat();
                // With a price of 10 and an old price of 8, a result of 12 makes the old price 10,
                // while a result of 10 leaves it at 8. An old price of 0 is filled in even if the
                // price does not change. The copy has to run before the new price is written, or
                // it would keep the new one.
                if (venda > 0 &&
                    (p.fieldByName("precovendaantigo").asFloat() == 0 || venda != Arredondar2(atual)))
                    ExecutaSql("update estoque set precovendaantigo=precovenda where codigo=" +
                                   ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresaItem),
                               rede, true);
                GravarPrecoFormula(rede, "precovenda", venda, codigo, empresaItem);
                GravarPrecoFormula(rede, "precorevenda", revenda, codigo, empresaItem);
            }
            if (!formulaPromocao.isEmpty())
                GravarPrecoFormula(rede, "precopromocao",
                                   AvaliarFormula(SepararPromocao(
                                       SubstituirLetrasFormula(formulaPromocao, valores), "X=", 500)),
                                   codigo, empresaItem);
            if (!formulaPromocaoRevenda.isEmpty())
                GravarPrecoFormula(rede, "precopromocaorevenda",
                                   AvaliarFormula(SepararPromocao(
                                       SubstituirLetrasFormula(formulaPromocaoRevenda, valores), "Z=", 500)),
                                   codigo, empresaItem);
        }
    });
    return true;
}

// Writes the sale and resale margins of each product in the document, as a percentage over its
// cost price. It reads the prices as stored, so new prices must be written before it runs.
void CalcularMargensDocumento(const QString& tabelaItens, const QString& numero, const QString& empresa)
{
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        Dataset itens(rede);
        AbrirItensDocumento(itens, rede, tabelaItens, numero, empresa);
        for (itens.first(); !itens.eof(); itens.next()) {
            Dataset p(rede);
            AbrirSql(p, rede,
                     "select recno,precocusto,precovenda,precorevenda from estoque where codigo=" +
                         ColocarAspas(itens.fieldByName("codigo").asString()) +
                         " and empresa=" + ColocarAspas(itens.fieldByName("empresa").asString()));
            if (p.isEmpty())
                continue;
            const double custo = p.fieldByName("precocusto").asFloat();
            // A cost of 0 or less would make the division impossible or senseless; such a product
            // keeps the margins it has.
            if (!(custo > 0))
                continue;
            // The margin is measured on the cost, not on the price: a cost of 8 and a price of 10
            // give 25.
            const double margem = Truncar2((p.fieldByName("precovenda").asFloat() - custo) * 100 / custo);
            // A product without a resale price gets a margin of -100 here, since 0 less the cost
            // is the whole cost.
            const double margemRevenda =
                Truncar2((p.fieldByName("precorevenda").asFloat() - custo) * 100 / custo);
            ExecutaSql("update estoque set margemlucro=" + ValorSql(margem) +
                           ",margemlucrorevenda=" + ValorSql(margemRevenda) +
                           " where recno=" + ColocarAspas(p.fieldByName("recno").asString()),
                       rede, true);
        }
    });
}

// Serves both the button and the saving of a purchase. With doBotao false it shows no message of
// its own, whether or not a formula is set.
void TEstoqueArq::CalcularPreco(bool doBotao)
{
    if (!Venda.active() || Venda.isEmpty())
        return;
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    if (!CalcularPrecosFormula(TabelaDetalhe, numero, empresa)) {
        // After a purchase's items are saved nothing stops: only the button is told.
        if (doBotao)
            Recusar(Nick() + " essa função só pode ser executada se " +
                        "você definir no cadastro de Estoque a Fórmula de Calculo Personalizada.",
                    "Atenção", "ERRO", form.gradeCabecalho);
        return;
    }
    if (doBotao)
        MostrarMensagem(Nick() + " Calculo de Preço de Produtos Realizado com Sucesso!!!", "Sucesso", "ERRO",
                        {.cor = Verde});
}

// The status hook is optional, so it is tested before each use; the empty text at the end clears
// the message.
void TEstoqueArq::CalcularMargensLucro()
{
    if (!Venda.active() || Venda.isEmpty())
        return;
    if (form.status)
        form.status("Calculando Margem de Lucro !!!!");
    CalcularMargensDocumento(TabelaDetalhe, Venda.fieldByName("Numero").asString(),
                             Venda.fieldByName("empresa").asString());
    if (Detalhe().active())
        Detalhe().first();
    if (form.status)
        form.status({});
}

// Spreads the header's total discount over the items after the user agrees. The checks have no
// return after Recusar, so the steps below count on that call not coming back.
void TEstoqueArq::RatiarDesconto()
{
    if (form.historico)
        Recusar(Nick() + ", não é possível ratiar desconto no histórico !!!", "Atenção", "ERRO",
                form.gradeCabecalho);
    if (!Venda.active() || Venda.isEmpty())
        return;
    // Edits still open are posted first, items and then header, because RatearDesconto receives
    // only the document's keys and can work only from what is stored.
    if (Detalhe().active() && Detalhe().state() != Dataset::State::Browse)
        Detalhe().post();
    if (Venda.state() != Dataset::State::Browse)
        Venda.post();
    // Tested after the posts, so that a discount just typed into the header counts.
    if (Venda.fieldByName("DESCONTOTOTAL").asFloat() == 0)
        Recusar(Nick() + ", não existe desconto no total " + "geral para ser ratiado !!!", "Atenção", "ERRO",
                form.gradeCabecalho);
    if (MostrarMensagem(Nick() + ", deseja ratiar o desconto total " + "entre os produtos deste lançamento ?",
                        "Responda-me", "?") != "SIM")
        return;
    // The keys are copied before the refresh, which may leave the list on another document.
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString recno = Venda.fieldByName("recno").asString();
    // The spread and the costs it moves are one change: both or neither.
    RunInTransaction(*ConexaoRede(), [&] {
        // The spread comes first because the purchase cost has to be worked out from items that
        // already carry their share of the discount. Only purchases (type 2) with CustoMudaValor
        // on move the costs.
        RatearDesconto(empresa, numero);
        if (TipoAtual == "2" && ConfigAtiva("CustoMudaValor"))
            RecalcularCusto(empresa, numero, recno);
    });
    Venda.refresh();
    Venda.locate({"recno"}, {recno}, false);
    // The form's own way of rebuilding the item list is used when it has set one, else the
    // class's.
    if (form.montaDetalhe)
        form.montaDetalhe();
    else
        MontaDetalhe();
    Debitos("Documento");
}

// Sets the document's discount from a percentage of its items, and returns the text for the field:
// the percentage with two decimals, or the text as typed when no document is open.
QString TEstoqueArq::DescontoPercentual(const QString& texto, const ControlRef& campo)
{
    if (!Venda.active() || Venda.isEmpty())
        return texto;
    const QString numero = Venda.fieldByName("Numero").asString();
    // Payments already posted were made against the present total, so a document that has any
    // keeps its values.
    if (TemPagamentos())
        Recusar(Nick() +
                    " não é possível alterar valores de um movimento que já tenha pagamentos associados " +
                    "a ela, para tal é necessário excluir todos os pagamentos referentes a [" + numero +
                    "] no módulo financeiro.",
                "Atenção", "ERRO", form.gradeCabecalho);
    ValidarValorEdit(texto, "Valor desconto percentual", campo);
    const double percentual = TextoParaValor(texto);
    const QString empresa = Venda.fieldByName("empresa").asString();
    // Removed items (kind "R") are not sold; items of no kind are.
    const double itens = SomaSql(TabelaDetalhe, "total",
                                 "Numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa) +
                                     " and (tipo<>" + ColocarAspas("R") + " or tipo is null)");
    // Items of 33.33 at 10 percent give a discount of 3.33 and leave 30.00; with 5.00 of freight
    // beyond the items, the new total is 35.00.
    const double desconto = Arredondar2(percentual * itens / 100);
    const QString recno = Venda.fieldByName("recno").asString();
    // The discount is taken off the items; the rest of the total (IPI, ICMS-ST, surcharge,
    // import expenses, freight) stays in it.
    const double total = Arredondar4(Arredondar2(itens - desconto) + TotalAlemDosItens());
    // Written straight to the table, past the open list, which therefore has to be refreshed below
    // to show the new values.
    ExecutaSql("update " + TabelaMovimento + " set descontototal=" + ValorSql(desconto) + ",total=" +
                   ValorSql(total) + " where recno=" + ColocarAspas(recno),
               nullptr, true);
    // The items stay as they are: the list moves back to the document without reloading them.
    auto rolagem = std::move(Venda.afterScroll);
    // A moved-from std::function is not sure to be empty, so it is cleared explicitly; otherwise
    // the refresh and the locate could still run the handler.
    Venda.afterScroll = nullptr;
    Venda.refresh();
    Venda.locate({"recno"}, {recno}, false);
    // Put back only after the locate, the last step that moves the row.
    Venda.afterScroll = std::move(rolagem);
    return TextoFixo(percentual, 2, 15);
}

// Only asks; true means the user answered yes, and opening the payments is left to the caller. An
// edit still open in the header is posted before the question.
bool TEstoqueArq::OferecerPagamentos()
{
    if (!Venda.active() || Venda.isEmpty())
        return false;
    if (Venda.state() != Dataset::State::Browse)
        Venda.post();
    Debitos();
    // Compared as whole captions with form.tipoNome, so a renamed type drops out of the offer
    // without an error. A quote, "Orçamento", is not listed and raises no question.
    static const QStringList comPagamento = {"Venda",
                                             "Venda Consignada",
                                             "Locação",
                                             "Saída Interna",
                                             "Transferência Saída",
                                             "Entrada Interna",
                                             "Transferência Entrada",
                                             "Frete / Remessa",
                                             "Transportes",
                                             "Compra",
                                             "Ordem de Serviço",
                                             "Adesão",
                                             "Pedido Cliente",
                                             "Desenvolvimento"};
    // Offered only to a user who may post them ("Pagar" enabled).
    if (!form.pagarHabilitado || TemPagamentos() || !comPagamento.contains(form.tipoNome))
        return false;
    // Any answer other than "SIM" counts as no.
    return MostrarMensagem(Nick() + ", não existem pagamentos associados, " +
                               "Gostaria de Lançar os Pagamentos agora ?",
                           "Responda-me", "?") == "SIM";
}
