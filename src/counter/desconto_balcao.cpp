/*
 * Works out discounts, surcharges and totals for the counter's items and for the whole sale.
 * Amounts come in as double, are computed as Dinheiro and go back as double, so the binary error
 * does not build up between steps. The four discount functions compare the discount with a
 * maximum, ask for a release through LiberarDescontoBalcao when it is over, and report the outcome
 * in a DescontoCalculado. AplicarMedidas prices an item by its measures, and AlternarPrecoPromocao
 * rewrites the stored items with the other price.
 */
#include "counter/desconto_balcao.h"

#include "checkout/consultas_caixa.h"
#include "core/business/dinheiro.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <algorithm>

namespace {
Dinheiro DinheiroDe(double v)
{
    return Dinheiro::deDouble(v);
}
// Rounds to the cent with halves up: 12,345 becomes 12,35.
double Dois(double v)
{
    return DinheiroDe(v).emCentavos().paraDouble();
}
// percentual % of an amount, to the cent, halves up.
Dinheiro PercentualDe(Dinheiro valor, Dinheiro percentual)
{
    return RazaoMeioAcima(valor, percentual, Dinheiro::deInteiro(100), 2);
}
// a × b against c × d, exactly: the checks of a share against a maximum never meet the
// binary error of a quotient (1,10 of 22,00 is 5%, not a hair above it).
int CompararProdutos(Dinheiro a, Dinheiro b, Dinheiro c, Dinheiro d)
{
    // Both factors are in millionths, so 1.000.000,00 × 100 is already 10^12 × 10^8 = 10^20, more
    // than 64 bits hold. Multiplying as 128-bit integers also avoids a division and its rounding.
    const __int128 esquerda = __int128(a.milionesimos()) * b.milionesimos();
    const __int128 direita = __int128(c.milionesimos()) * d.milionesimos();
    return esquerda < direita ? -1 : (esquerda > direita ? 1 : 0);
}
QString NumeroDesconto(double v)
{
    return QString::number(v, 'f', 2).replace('.', ',');
}
} // namespace

// The larger of the store's and the user's maximum holds: 5 and 10 give 10. When both are 0 the
// result is 0, which the discount functions take as no maximum at all. The database's decimal
// point is turned into a comma before TextoParaValor reads it.
double DescontoMaximoBalcao()
{
    const double loja = Settings().number("DescontoMaximo");
    const double usuario = TextoParaValor(
        ValorCaixa(SqlUsuarioLogado("ifnull(descontopercentual,0)"), ConexaoCaixaRede()).replace('.', ','));
    return std::max(loja, usuario);
}

bool LiberarDescontoBalcao(const QString& texto, double)
{
    return GanchosNegocio::atual().PedirLiberacao("Liberação de Desconto", "CaixaDesconto", texto);
}

// The result may be zero or negative; DescontoTotalPorValor relies on that to refuse a discount
// that eats up the sale.
double ValorLiquidoBalcao(double totalItens, double desconto)
{
    return (Dinheiro::deDouble(totalItens) - Dinheiro::deDouble(desconto)).emCentavos().paraDouble();
}

// The percentage is taken on the gross, not on what the items' discounts leave. Gross 200, items'
// discounts 10 and 5% give a discount of 10 and a net of 200 − 10 − 10 = 180.
DescontoCalculado DescontoTotalPorPercentual(double previaTotal, double descontoItens, double percentual,
                                             double maximo, const QString& cliente)
{
    const double totalItens = ValorLiquidoBalcao(previaTotal, descontoItens);
    const Dinheiro bruto = DinheiroDe(previaTotal);
    const Dinheiro digitado = DinheiroDe(Dois(percentual));
    DescontoCalculado r;
    r.percentual = digitado.paraDouble();
    // The typed percentage plus the items' own (their discounts × 100 ÷ the gross) against the
    // maximum, worked out as percentual × gross + items × 100 > maximum × gross.
    const __int128 itens =
        __int128(DinheiroDe(descontoItens).milionesimos()) * Dinheiro::deInteiro(100).milionesimos();
    // With gross 200, items' discounts 10, 5% typed and a maximum of 8, the test is 5 × 200 + 10 ×
    // 100 = 2000 > 8 × 200 = 1600, so a release is needed. A gross of zero leaves no share to work
    // out, and the typed percentage alone is compared.
    const bool acima =
        maximo > 0 &&
        (bruto.positivo() ? __int128(digitado.milionesimos()) * bruto.milionesimos() + itens >
                                __int128(DinheiroDe(maximo).milionesimos()) * bruto.milionesimos()
                          : digitado > DinheiroDe(maximo));
    if (acima) {
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Desconto no Total Balcão superior ao Configurado o Cliente(a) " +
                                       cliente + " Desconto de " + NumeroDesconto(r.percentual) +
                                       "% sobre Total Venda:" + ValorTela(previaTotal),
                                   r.percentual)) {
            // A declined release puts the net back to the total after the items' own discounts.
            r.recusado = true;
            r.percentual = 0;
            r.liquido = totalItens;
            return r;
        }
    }
    r.desconto = PercentualDe(bruto, digitado).paraDouble();
    r.liquido = ValorLiquidoBalcao(totalItens, r.desconto);
    return r;
}

// Takes the discount as an amount. A typed percentage other than 0 is kept as it is and skips the
// maximum; with 0 the percentage is worked out from the amount.
DescontoCalculado DescontoTotalPorValor(double previaTotal, double descontoItens, double desconto,
                                        double percentualDigitado, double maximo, bool temDevolucao,
                                        const QString& cliente)
{
    const double totalItens = ValorLiquidoBalcao(previaTotal, descontoItens);
    const Dinheiro bruto = DinheiroDe(previaTotal);
    const Dinheiro valor = DinheiroDe(desconto);
    DescontoCalculado r;
    r.desconto = desconto;
    r.percentual = percentualDigitado;
    // The percentage is shown to 3 places; the check is on the exact share (desconto × 100 against
    // maximum × gross), so a discount a hair over the maximum is not let through by the rounding.
    const double percentual =
        bruto.positivo() ? RazaoMeioAcima(valor, Dinheiro::deInteiro(100), bruto, 3).paraDouble() : 0;
    // For a gross of 100.000,00, a maximum of 10 and a discount of 10.000,01, the shown percentage
    // rounds to 10,000, yet 1.000.001 > 1.000.000 still asks for the release.
    if (maximo > 0 && bruto.positivo() &&
        CompararProdutos(valor, Dinheiro::deInteiro(100), DinheiroDe(maximo), bruto) > 0 &&
        percentualDigitado == 0) {
        r.percentual = percentual;
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Desconto no Total Balcão superior ao Configurado o Cliente(a) " +
                                       cliente + " Desconto de " + SimboloMoeda + " " +
                                       NumeroDesconto(desconto) +
                                       " sobre Total Venda:" + ValorTela(previaTotal),
                                   percentual)) {
            r.recusado = true;
            r.desconto = 0;
            r.liquido = totalItens;
            return r;
        }
    }
    // A released discount still has to leave something to pay.
    if (percentualDigitado == 0)
        r.percentual = percentual;
    r.liquido = ValorLiquidoBalcao(totalItens, desconto);
    // Applies even after a release: with 100 left after the items' discounts, a discount of 100 is
    // refused. A sale with a return may end at zero or below. This refusal carries a message,
    // while a declined release sets none.
    if (r.liquido <= 0 && !temDevolucao) {
        r.recusado = true;
        r.mensagem = ", O desconto oferecido é maior que o valor da compra. Verifique !!!";
        r.liquido = totalItens;
        r.percentual = 0;
        r.desconto = 0;
    }
    return r;
}

// The percentage is taken on `total`; `preco` appears only in the text of the release request. The
// maximum is checked before the size of the discount, so a release may be granted and the discount
// still refused.
DescontoCalculado DescontoItemPorPercentual(double total, double preco, double percentual, double maximo,
                                            const QString& cliente, const QString& codigo)
{
    DescontoCalculado r;
    r.percentual = percentual;
    if (maximo > 0 && DinheiroDe(percentual) > DinheiroDe(maximo)) {
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Liberada Desconto superior ao Configurado o Cliente(a) " + cliente +
                                       " Produto:" + codigo + " Desconto de " + NumeroDesconto(percentual) +
                                       "% sobre Preço Venda:" + NumeroDesconto(preco),
                                   percentual)) {
            r.recusado = true;
            r.percentual = 0;
            return r;
        }
    }
    const Dinheiro valor = DinheiroDe(total);
    const Dinheiro desconto = PercentualDe(valor, DinheiroDe(percentual));
    // Compares the rounded discount: 50% of 0,01 rounds up to 0,01 and is refused like 100%. The
    // test for a positive percentage lets an item worth zero pass when no discount is given.
    if (DinheiroDe(percentual).positivo() && desconto >= valor) {
        r.recusado = true;
        r.mensagem = ", o valor do desconto tem que ser menor que o valor do produto.";
        return r;
    }
    r.desconto = desconto.paraDouble();
    r.liquido = (valor - desconto).paraDouble();
    return r;
}

// Uses two bases: the maximum is measured against quantity × price, while the final limit, the
// percentage returned and the net use `total`.
DescontoCalculado DescontoItemPorValor(double qtde, double preco, double total, double desconto,
                                       double maximo, const QString& cliente, const QString& codigo)
{
    DescontoCalculado r;
    r.desconto = desconto;
    const Dinheiro valor = DinheiroDe(desconto);
    const Dinheiro bruto = DinheiroDe(qtde) * DinheiroDe(preco);
    // desconto × 100 ÷ (qtde × preço) above the maximum, compared exactly.
    if (maximo > 0 && bruto.positivo() &&
        CompararProdutos(valor, Dinheiro::deInteiro(100), DinheiroDe(maximo), bruto) > 0) {
        const double percentual = RazaoMeioAcima(valor, Dinheiro::deInteiro(100), bruto, 6).paraDouble();
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao(
                "Liberada Desconto superior ao Configurado o Cliente(a) " + cliente + " Produto:" + codigo +
                    " Desconto de " + SimboloMoeda + " " + NumeroDesconto(desconto) +
                    " sobre Preço Total:" + NumeroDesconto(bruto.emCentavos().paraDouble()),
                percentual)) {
            r.recusado = true;
            r.desconto = 0;
            return r;
        }
    }
    const Dinheiro doItem = DinheiroDe(total);
    // Comes after the release, so a supervisor cannot let a discount reach the item's whole value.
    // No discount on an item worth zero passes.
    if (valor >= doItem && valor.positivo()) {
        r.recusado = true;
        r.desconto = 0;
        r.percentual = 0;
        r.mensagem = ", o valor do desconto tem que ser menor que o valor do produto !!!";
        return r;
    }
    // (desconto ÷ total) to 2 places, × 100: a whole percentage.
    if (doItem.positivo())
        r.percentual = double(RazaoMeioAcima(valor, Dinheiro::deInteiro(1), doItem, 2).centavos());
    r.liquido = (doItem - valor).paraDouble();
    return r;
}

double AcrescimoItem(double preco, double percentual)
{
    // 2,5% of 19,90 is 0,4975 and gives 0,50.
    return PercentualDe(DinheiroDe(preco), DinheiroDe(percentual)).paraDouble();
}

double TotalItemBalcao(double qtde, double preco, double vlDesconto, double vlAcrescimo)
{
    // Rounded once, at the end: 1,333 × 9,99 = 13,31667 gives 13,32. Rounding the product before
    // the discount and the surcharge could shift the total by a cent.
    return (DinheiroDe(qtde) * DinheiroDe(preco) - DinheiroDe(vlDesconto) + DinheiroDe(vlAcrescimo))
        .emCentavos()
        .paraDouble();
}

ItemPorMedidas AplicarMedidas(const QString& descricao, double preco, const QString& altura,
                              const QString& largura, const QString& espessura, const QString& qtde)
{
    ItemPorMedidas r;
    const QStringList medidas{altura.trimmed(), largura.trimmed(), espessura.trimmed(), qtde.trimmed()};
    // Four plain "1" mean that no measures were given, and the item stays as it is. The comparison
    // is on the text, so "1,0" counts as a measure.
    if (medidas == QStringList{"1", "1", "1", "1"})
        return r;
    r.alterado = true;
    // Height 2, width 1,5, thickness 1 and quantity 3 make 9; at a price of 10 the total is 90 and
    // the description gains " [L=1,5 A=2 E=1 Q=3]". A quantity of "1" is left out of the
    // description.
    r.qtde =
        TextoParaValor(altura) * TextoParaValor(largura) * TextoParaValor(espessura) * TextoParaValor(qtde);
    r.total = (DinheiroDe(r.qtde) * DinheiroDe(preco)).emCentavos().paraDouble();
    r.descricao = descricao + " [L=" + medidas.at(1) + " A=" + medidas.at(0) + " E=" + medidas.at(2) +
                  (medidas.at(3) == "1" ? QString() : " Q=" + medidas.at(3)) + "]";
    return r;
}

void AlternarPrecoPromocao(bool promocao, const QString& empresa)
{
    Connection& local = *ConexaoCaixaLocal();
    // All items are read before the first update, so the loop does not depend on rows it is
    // changing.
    const ResultSet itens =
        local.query("select recno,codigo,ifnull(empresabaixa,''),qtde,vldesconto,comissao from " +
                    TabelaItensCaixa() + " order by recno");
    RunInTransaction(local, [&] {
        for (const auto& linha : itens.rows) {
            auto texto = [&](int i) { return linha[i].value_or(QString()); };
            // An item without a stock company of its own is looked up under the sale's company.
            const QString baixa = texto(2).trimmed().isEmpty() ? empresa : texto(2);
            const QStringList produto =
                LinhaCaixa("select ifnull(precovenda,0),ifnull(precopromocao,0) from estoque where codigo=" +
                               ColocarAspas(texto(1)) + " and empresa=" + ColocarAspas(baixa) + " limit 0,1",
                           ConexaoCaixaRede());
            // A product not found in stock leaves its item with the old price and total.
            if (produto.isEmpty())
                continue;
            // A product without a promotion price (or without a price) is never sold for nothing:
            // its item stays as it is.
            const Dinheiro preco = DinheiroDe(produto.at(promocao ? 1 : 0).toDouble()).emCentavos();
            if (!preco.positivo())
                continue;
            // The item's discount stays the same amount under the new price: 2 units at 8,00 less
            // 1,00 give 15,00.
            const Dinheiro total =
                (DinheiroDe(texto(3).toDouble()) * preco - DinheiroDe(texto(4).toDouble())).emCentavos();
            const Dinheiro comissao = DinheiroDe(texto(5).toDouble());
            QString sql = "update " + TabelaItensCaixa() + " set precovenda=" + ValorSql(preco.paraDouble()) +
                          ",tipopreco=" + ColocarAspas(promocao ? "P" : "") +
                          ",total=" + ValorSql(total.paraDouble());
            // The commission follows the new total: 10% of 15,00 is 1,50. Without a percentage,
            // vlcomissao keeps its value.
            if (comissao.positivo())
                sql += ",vlcomissao=" + ValorSql(PercentualDe(total, comissao).paraDouble());
            local.execute(sql + " where recno=" + ColocarAspas(texto(0)));
        }
    });
}
