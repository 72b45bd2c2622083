/*
 * Reads a food-service order and lays it out as the customer's note in two widths. The loader
 * fills the order from two queries on the `Rede` connection and one on `Local`. A single layout
 * then builds the lines from a table of measures, and two thin functions adapt them, to printer
 * bytes at 48 columns and to a text page at 41. Both adapters find lines by position, so they
 * depend on how many blank lines the layout puts at each end.
 */
#include "receipts/nota_fast_food.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/table_numbers.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"
#include "receipts/texto_nota.h"

namespace {

// The two widths of the note differ in their columns and indents only.
struct MedidasFastFood
{
    // `recuoTotal` must be at least 8, because the layout subtracts up to 8 from it to line up the
    // longer labels. `recuoForma` sets the column where the names of the payment forms end.
    int largura, descricao, recuoTotal, recuoForma;
    const char* cabecalhoItens;
    const char* rodape;
    const char* emForma;
    bool precoPorTotal; // the unit price from the total and quantity, else from the price column
};

// The item line adds up to the full width here: 3 + 1 + 6 + 1 + 6 + 3 + 21 + 1 + 6 = 48. The
// narrow table's 13 for the description gives 40 of its 41, so a wider column must be paid for by
// another.
const MedidasFastFood FastFood48{48,
                                 21,
                                 32,
                                 30,
                                 "Qt  Codigo  R$ Unit Descricao           ",
                                 "      Este Cupom nao tem validade Fiscal",
                                 "  Em ",
                                 false};
const MedidasFastFood FastFood41{
    41, 13, 24, 23, "Qt  Codigo  R$ Unit Descricao   ", " Este Cupom nao tem validade Fiscal", " Em ", true};

// The price column stays blank when no unit price can be worked out from total and quantity. The
// other way starts from the price column and takes the item's discount into account.
QString PrecoFastFood(const ItemFastFood& item, bool porTotal)
{
    if (!porTotal)
        return ValorNota(PrecoLiquidoNota(item.precoVenda, item.vlDesconto, item.qtde), 8);
    double preco = 0;
    return PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, 8) : QString();
}

QStringList LinhasFastFood(const PedidoFastFood& p, const ContextoNota& ctx, const ValoresFastFood& v,
                           const MedidasFastFood& m)
{
    const QString tracos(m.largura, '-');
    auto centro = [&](const QString& t) {
        const QString corte = TirarAcentos(t).left(m.largura);
        return QString((m.largura - corte.size()) / 2, ' ') + corte;
    };
    auto direita9 = [](double valor) { return CampoDireita(ValorNota(valor, 9), 9); };
    QStringList l;
    // Adds `linhasTopo` + 1 lines, so the company name lands at index `linhasTopo` + 1. Both
    // adapters rely on this.
    for (int i = 0; i <= v.linhasTopo; ++i)
        l << " ";
    l << centro(ctx.empresaNome) << centro(ctx.empresaDados) << centro(ctx.mensagemVenda);
    l << tracos << "Data    :" + ctx.data + "  Hora : " + ctx.hora.left(5) << "Vendedor:" + p.vendedor;
    l << "Senha = " + v.senha + "  ** Atento ao Painel **" << tracos;
    l << QString(m.cabecalhoItens) + ctx.moeda + " Total" << tracos;
    for (const ItemFastFood& item : p.itens) {
        // Cancelled items are left out altogether, whereas the counter note shows them marked.
        if (item.tipo == "R")
            continue;
        const QString simples = TirarAcentos(item.detalhada);
        l << CampoEsquerda(item.qtdeTexto, 3) + " " + CampoEsquerda(TirarAcentos(item.codigo), 6) + " " +
                 CampoDireita(PrecoFastFood(item, m.precoPorTotal), 6) + "   " +
                 CampoEsquerda(simples, m.descricao) + " " + CampoDireita(ValorNota(item.total, 6), 6);
        // A description the column cuts is printed whole on a line of its own.
        if (TirarEspacos(simples) != simples.left(m.descricao))
            l << item.detalhada.left(45);
    }
    l << tracos;
    const QString recuo(m.recuoTotal, ' ');
    // `v.total` is before the discount here, unlike the total of `NotaBalcaoVenda`: with 50.00 and
    // a discount of 5.00 the customer pays 45.00. The indents shrink by 3 and 8 as the labels
    // grow, so the amounts share one column: 32 + 7, 29 + 10 and 24 + 15 all give 39.
    if (p.desconto > 0) {
        l << recuo + "Total: " + direita9(v.total);
        l << QString(m.recuoTotal - 3, ' ') + "Desconto: " + direita9(p.desconto);
        l << QString(m.recuoTotal - 8, ' ') + "Total a Pagar: " + direita9(v.total - p.desconto);
    } else {
        l << QString(m.recuoTotal - 8, ' ') + "Total a Pagar: " + direita9(v.total);
    }
    l << tracos;
    for (int i = 0; i < 4; ++i)
        if (Arredondar2(p.pagamentos[i]) > 0.001)
            l << QString(qMax(0, m.recuoForma - int(p.formas[i].size())), ' ') + m.emForma +
                     TirarAcentos(p.formas[i]) + " " + ctx.moeda + ":" + direita9(p.pagamentos[i]);
    if (v.contraVale > 0)
        l << tracos << "                   Contra vale: " + direita9(v.contraVale) << tracos;
    if (v.troco > 0)
        l << tracos << recuo + "Troco: " + direita9(v.troco) << tracos;
    else
        l << "";
    for (int i = 0; i < 3; ++i)
        l << ctx.fiscais.value(i).left(m.largura);
    l << tracos << m.rodape << "" << QString(m.largura, '*');
    for (int i = 0; i <= v.linhasRodape; ++i)
        l << " ";
    return l;
}

} // namespace

PedidoFastFood CarregarPedidoFastFood(const QString& empresa, const QString& numero)
{
    PedidoFastFood p;
    p.numero = numero;
    Connection* rede = &QvDbGlobal().Rede;
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    Dataset it(rede);
    AbrirSql(it, rede,
             "select Qtde,tipo,codigo,descricao,detalhada,vldesconto,total,precovenda,recno from vendadet" +
                 chave + " order by recno");
    // Tells a query that failed to open from an order without items; the counter note stops early
    // on the first.
    p.itensLidos = it.active();
    if (it.active())
        for (it.first(); !it.eof(); it.next()) {
            ItemFastFood item;
            item.codigo = SemControles(it.fieldByName("codigo").asString());
            item.descricao = SemControles(it.fieldByName("descricao").asString());
            item.detalhada = SemControles(it.fieldByName("detalhada").asString());
            item.tipo = it.fieldByName("tipo").asString();
            item.qtde = it.fieldByName("Qtde").asFloat();
            // Derived from the number just read. The notes print this text, and the ticket builder
            // parses it back to count tickets.
            item.qtdeTexto = TextoGeral(item.qtde);
            item.vlDesconto = it.fieldByName("vldesconto").asFloat();
            item.total = it.fieldByName("total").asFloat();
            item.precoVenda = it.fieldByName("precovenda").asFloat();
            p.itens << item;
        }
    Dataset venda(rede);
    AbrirSql(venda, rede, "select vendedor from venda" + chave);
    if (venda.active() && !venda.isEmpty())
        p.vendedor = SemControles(venda.fieldByName("vendedor").asString());
    Connection* local = &QvDbGlobal().Local;
    Dataset cfg(local);
    // The machine code is part of the table name, and the query has no condition on the sale.
    // Discount and payments therefore belong to this order only while the record still holds its
    // checkout.
    AbrirSql(
        cfg, local,
        "select recno,Desconto,pagamento1,forma1,pagamento2,forma2,pagamento3,forma3,pagamento4,forma4 from "
        "cfbalcao" +
            CodigoMaquina);
    // Without a record the discount and the four payments stay at zero, so the notes print no
    // payment lines.
    if (cfg.active() && !cfg.isEmpty()) {
        p.desconto = cfg.fieldByName("Desconto").asFloat();
        for (int i = 0; i < 4; ++i) {
            // Columns count from 1 and the arrays from 0: index 0 holds `forma1` and `pagamento1`.
            p.formas[i] = SemControles(cfg.fieldByName(QString("forma%1").arg(i + 1)).asString());
            p.pagamentos[i] = cfg.fieldByName(QString("pagamento%1").arg(i + 1)).asFloat();
        }
    }
    return p;
}

// The fixed ticket comes straight from the sale number: "12345678901" gives "901", and a number of
// eight characters or fewer gives an empty ticket.
QString SenhaFastFood(const QString& numero, bool aleatoria)
{
    if (!aleatoria)
        return numero.mid(8, 3);
    const qint64 senha = NumeroAleatorioUnico(999, 1);
    // Zero is a valid ticket, so only a negative result counts as none left.
    return senha < 0 ? QString() : QString::number(senha);
}

QList<QByteArray> LinhasFastFood48(const PedidoFastFood& p, const ContextoNota& ctx, const ValoresFastFood& v)
{
    QList<QByteArray> bytes;
    const QStringList linhas = LinhasFastFood(p, ctx, v, FastFood48);
    for (int i = 0; i < linhas.size(); ++i)
        bytes << (i == v.linhasTopo + 1 ? QByteArray("\x0f") : QByteArray()) + CampoImpressora(linhas[i]);
    return bytes;
}

QStringList LinhasFastFood41(const PedidoFastFood& p, const ContextoNota& ctx, const ValoresFastFood& v)
{
    QStringList l = LinhasFastFood(p, ctx, v, FastFood41);
    // The text page starts with empty lines, where the raw note has blanks.
    for (int i = 0; i <= v.linhasTopo; ++i)
        l[i].clear();
    // Clears the same `linhasRodape` + 1 lines the layout appended last: with 1, the final two.
    // Since the layout has already added them, the start index cannot fall below zero.
    for (int i = l.size() - 1 - v.linhasRodape; i < l.size(); ++i)
        l[i].clear();
    return l;
}
