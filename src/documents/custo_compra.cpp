// The product costs a purchase moves: the unit entry cost of each item becomes the product's
// cost price (the former one kept as the old cost once a day) and moves its average cost.
//
// A purchase is stored many times: each item post, each header save, the freight view. Run
// as plain arithmetic on the product's current costs, every one of those would move the
// average again (and the weighted average, fed a cost price already replaced, would collapse
// onto the new cost). So each item keeps what it did to its product (the unit cost and
// quantity it applied, the average it wrote, and the cost price and average it found): a
// later run with the same cost and quantity leaves the product alone, and a changed one
// (freight spread, edited quantity, an item deleted) works the product's items again from the
// costs the first of them found. Once another document has moved the product since, the items
// no longer own those costs and leave them.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/documents/custo_entrada.h"
#include "core/documents/stock_postings.h"
#include "core/text/conversoes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Costs are stored with four decimals: two values closer than half of the last are one.
bool MesmoCustoCompra(double a, double b)
{
    return std::abs(a - b) < 0.00005;
}

double CampoCustoCompra(Dataset& ds, const char* nome)
{
    const Field* campo = ds.findField(nome);
    return campo ? campo->asFloat() : 0;
}

// The product as the cost rule reads it.
struct ProdutoCustoCompra
{
    QString recno, atualizado, pis, cofins;
    double saldo = 0, precoCusto = 0, custoMedio = 0, custoAntigo = 0;
};

// The product `onde` selects; `travar` reads it locked, for a rule about to write its costs.
std::optional<ProdutoCustoCompra> LerProdutoCustoCompra(const QString& onde, bool travar = false)
{
    const QStringList linha =
        LinhaMovimento("select recno,saldo,precocusto,customedio,precocustoantigo,atualizado,tipoproduto,"
                       "pis,cofins from estoque where " +
                       onde + (travar ? " for update" : ""));
    if (linha.isEmpty() || linha[6] == "Serviço")
        return std::nullopt;
    return ProdutoCustoCompra{linha[0],
                              linha[5],
                              linha[7],
                              linha[8],
                              TextoParaValor(linha[1]),
                              TextoParaValor(linha[2]),
                              TextoParaValor(linha[3]),
                              TextoParaValor(linha[4])};
}

// ((saldo - base) × preço + base × custo) ÷ saldo worked out exactly and rounded once at four
// places, ties to even, as every cost is: the quotient of figures of four places can lie a hair
// from a half that the same sum in doubles is rounded past (7,00104999 ÷ 7 is 1,0001, not 1,0002).
double MediaPonderadaCusto(double precoAntes, double saldo, double base, double custo)
{
    const __int128 s = Dinheiro::deDouble(saldo).milionesimos();
    const __int128 b = Dinheiro::deDouble(base).milionesimos();
    const __int128 n = (s - b) * Dinheiro::deDouble(precoAntes).milionesimos() +
                       b * Dinheiro::deDouble(custo).milionesimos();
    // n counts 10^-12, s 10^-6: n ÷ (s × 100) is the average in units of 0,0001.
    return s == 0 ? 0 : double(DividirMeioPar(n, s * 100)) / 1e4;
}

// The average after the purchase of `base` stock units at `custo`, from the cost price and
// average the product had before the item. The weighted form reads a balance that already
// holds the purchase.
double NovoCustoMedio(double precoAntes, double medioAntes, double saldo, double base, double custo)
{
    if (ConfigAtiva("metodocalculocustomedio") && saldo > 0)
        return MediaPonderadaCusto(precoAntes, saldo, base, custo);
    if (MesmoCustoCompra(precoAntes, custo))
        return medioAntes == 0 ? custo : medioAntes;
    if (medioAntes == 0 || precoAntes <= 0)
        return custo;
    return (medioAntes + custo) / 2;
}

// A purchase item as the cost rule works it: its unit cost and stock quantity now, and what it
// applied to its product the last time (when it did).
struct ItemCustoCompra
{
    QString recno;
    double base = 0, custo = 0;
    bool aplicado = false;
    double custoAplicado = 0, qtdeAplicada = 0, medioAplicado = 0, custoAnterior = 0, medioAnterior = 0;

    bool mudou() const
    {
        return !aplicado || !MesmoCustoCompra(custoAplicado, custo) || !MesmoCustoCompra(qtdeAplicada, base);
    }
};

// The items of one product in the document, in their order.
struct ProdutoItensCompra
{
    ProdutoCustoCompra produto;
    QString codigo;
    std::vector<ItemCustoCompra> itens;
};

} // namespace

// The items of one product follow each other: each found the costs the one before it left.
// While the product still holds what the last of them wrote (and each found what the one
// before wrote), the whole run is worked again from the costs the first one found; otherwise
// the product has been moved by another document since, and only items never applied are
// applied, on its costs as they are.
void TEstoqueArq::RecalcularCusto(const QString& empresa, const QString& numero, const QString& recno,
                                  const QString& item, const QString& excluido)
{
    // With the option off nothing new is applied; a deleted item still gives back what it did.
    const bool aplicar = ConfigAtiva("CustoMudaValor");
    if (!aplicar && excluido.isEmpty())
        return;
    Dataset cabecalho(ConexaoRede());
    cabecalho.setSql("select * from " + TabelaMovimento + " where recno=" + Q(recno));
    cabecalho.open();
    if (cabecalho.eof() || cabecalho.fieldByName("tipo").asString() != "2")
        return;
    Dataset itens(ConexaoRede());
    itens.setSql("select * from " + TabelaDetalhe + " where numero=" + Q(numero) +
                 " and empresa=" + Q(empresa) + " and (tipo<>'R' or tipo is null) order by recno");
    itens.open();
    // A detail table without the columns of what its items applied carries no purchases.
    if (itens.eof() || !itens.findField("CustoAplicado"))
        return;
    std::vector<ProdutoItensCompra> produtos;
    QString produtoDoItem;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString codigo = itens.fieldByName("codigo").asString().trimmed();
        const QString empresaItem = itens.fieldByName("empresa").asString().trimmed().isEmpty()
                                        ? empresa
                                        : itens.fieldByName("empresa").asString().trimmed();
        const auto produto = LerProdutoCustoCompra("codigo=" + ColocarAspas(codigo) +
                                                   " and empresa=" + ColocarAspas(empresaItem));
        if (!produto || CampoCustoCompra(itens, "precovenda") <= 0)
            continue;
        ItemCustoCompra c;
        c.recno = itens.fieldByName("recno").asString();
        // The item's share of the header's freight, surcharge and import value is spread over
        // its own quantity: over the whole document's, an item of 1 unit among 10 would get a
        // tenth of its share per unit.
        c.base = CampoCustoCompra(itens, "qtde") * std::max(CampoCustoCompra(itens, "qtderelacionada"), 1.0);
        c.custo = Cur4(CustoUnitarioEntrada(cabecalho, itens, false, c.base, CampoCustoCompra(itens, "mva"),
                                            produto->pis, produto->cofins));
        if (c.custo <= 0)
            continue;
        c.aplicado = !itens.fieldByName("CustoAplicado").isNull();
        c.custoAplicado = itens.fieldByName("CustoAplicado").asFloat();
        c.qtdeAplicada = itens.fieldByName("QtdeCustoAplicado").asFloat();
        c.medioAplicado = itens.fieldByName("CustoMedioAplicado").asFloat();
        c.custoAnterior = itens.fieldByName("CustoAnterior").asFloat();
        c.medioAnterior = itens.fieldByName("CustoMedioAnterior").asFloat();
        if (c.recno == item || c.recno == excluido)
            produtoDoItem = produto->recno;
        auto grupo = std::find_if(produtos.begin(), produtos.end(), [&](const ProdutoItensCompra& g) {
            return g.produto.recno == produto->recno;
        });
        if (grupo == produtos.end())
            grupo = produtos.insert(produtos.end(), {*produto, codigo, {}});
        grupo->itens.push_back(c);
    }
    const QString hoje = HojeMovimento().toString("dd/MM/yyyy");
    for (const ProdutoItensCompra& grupo : produtos) {
        if ((!item.isEmpty() || !excluido.isEmpty()) && grupo.produto.recno != produtoDoItem)
            continue;
        if (excluido.isEmpty() &&
            std::none_of(grupo.itens.begin(), grupo.itens.end(), [](const auto& c) { return c.mudou(); }))
            continue;
        // The costs about to be worked are read again locked: read from the unit's snapshot, they
        // could predate another workstation's purchase, whose costs would then be written over.
        const auto travado = LerProdutoCustoCompra("recno=" + Q(grupo.produto.recno), true);
        if (!travado)
            continue;
        const ProdutoCustoCompra& produto = *travado;
        std::vector<const ItemCustoCompra*> aplicados, serie;
        for (const ItemCustoCompra& c : grupo.itens)
            if (c.aplicado)
                aplicados.push_back(&c);
        bool nosso = !aplicados.empty() &&
                     MesmoCustoCompra(produto.precoCusto, aplicados.back()->custoAplicado) &&
                     MesmoCustoCompra(produto.custoMedio, aplicados.back()->medioAplicado);
        for (size_t k = 1; nosso && k < aplicados.size(); ++k)
            nosso = MesmoCustoCompra(aplicados[k]->custoAnterior, aplicados[k - 1]->custoAplicado) &&
                    MesmoCustoCompra(aplicados[k]->medioAnterior, aplicados[k - 1]->medioAplicado);
        double preco = produto.precoCusto, medio = produto.custoMedio;
        if (nosso) {
            preco = aplicados.front()->custoAnterior;
            medio = aplicados.front()->medioAnterior;
        }
        for (const ItemCustoCompra& c : grupo.itens)
            if ((nosso || !c.aplicado) && (aplicar || c.aplicado) && c.recno != excluido)
                serie.push_back(&c);
        if (serie.empty()) {
            // The run's only item deleted: the product gets back the costs it found.
            if (nosso && !excluido.isEmpty()) {
                ExecutarMovimento("update estoque set customedio=" + ValorSql(medio) +
                                  ",precocusto=" + ValorSql(preco) + " where recno=" + Q(produto.recno));
                AtualizarCustoKit(empresa, grupo.codigo, TextoGeral(preco));
            }
            continue;
        }
        // The balance as each item left it: today's, less what the items after it brought.
        double saldo = produto.saldo;
        for (const ItemCustoCompra* c : serie)
            saldo -= c->base;
        const double precoInicial = preco;
        for (const ItemCustoCompra* c : serie) {
            saldo += c->base;
            const double novoMedio = Cur4(NovoCustoMedio(preco, medio, saldo, c->base, c->custo));
            ExecutarMovimento("update " + TabelaDetalhe + " set CustoAplicado=" + ValorSql(c->custo) +
                              ",QtdeCustoAplicado=" + ValorSql(c->base) + ",CustoMedioAplicado=" +
                              ValorSql(novoMedio) + ",CustoAnterior=" + ValorSql(preco) +
                              ",CustoMedioAnterior=" + ValorSql(medio) + " where recno=" + Q(c->recno));
            preco = c->custo;
            medio = novoMedio;
        }
        QString sets = "customedio=" + ValorSql(medio) + ",precocusto=" + ValorSql(preco);
        if (!(produto.custoAntigo != 0 && MesmoCustoCompra(precoInicial, preco)) &&
            produto.atualizado.left(10) != hoje)
            sets += ",precocustoantigo=" + ValorSql(precoInicial) +
                    ",atualizado=" + Q(HojeMovimento().toString("yyyy-MM-dd"));
        ExecutarMovimento("update estoque set " + sets + " where recno=" + Q(produto.recno));
        AtualizarCustoKit(empresa, grupo.codigo, TextoGeral(preco));
    }
}

// A purchase item removed: its product's run of items is worked again without it (the product
// gets back the costs it found when it was the only one), unless another document has moved
// those costs since.
void TEstoqueArq::DevolverCustoItem(const QString& recnoItem)
{
    RecalcularCusto(Venda.fieldByName("empresa").asString(), Venda.fieldByName("Numero").asString(),
                    Venda.fieldByName("recno").asString(), {}, recnoItem);
}
