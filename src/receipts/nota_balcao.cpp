/*
 * Loads a posted counter sale and lays it out either as a 31-column note or as admission tickets.
 * The loader takes the items, salesperson and checkout payments from the fast-food order loader,
 * then adds the total and discount of the sale's own row. Both builders work from that struct and
 * the note context without touching the database. The note stays text, while the tickets are bytes
 * because printer escapes are mixed into them.
 */
#include "receipts/nota_balcao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"
#include "receipts/texto_nota.h"

// Two discounts end up in the result: `v.desconto` comes from `venda` and is the one the 31-column
// note prints, while `v.pedido.desconto` comes from the checkout record and is not used by the
// builders here.
NotaBalcaoVenda CarregarNotaBalcao(const QString& empresa, const QString& numero)
{
    NotaBalcaoVenda v;
    v.pedido = CarregarPedidoFastFood(empresa, numero);
    Connection* rede = &QvDbGlobal().Rede;
    Dataset venda(rede);
    AbrirSql(venda, rede,
             "select total,descontototal from venda where Numero=" + ColocarAspas(numero) +
                 " and Empresa=" + ColocarAspas(empresa));
    v.total = TextoParaValor(TextoCampo(venda, "total"));
    v.desconto = TextoParaValor(TextoCampo(venda, "descontototal"));
    return v;
}

QStringList LinhasNotaBalcao31(const NotaBalcaoVenda& v, const ContextoNota& ctx, int linhasTopo,
                               int linhasRodape)
{
    const QString tracos(31, '-');
    auto centro = [](const QString& t) {
        // Accents go before the cut, so the width is measured on the text that is printed. Only
        // the left side is padded: 10 characters get (31 - 10) / 2 = 10 blanks.
        const QString corte = TirarAcentos(t).left(31);
        return QString(qMax(0, (31 - int(corte.size())) / 2), ' ') + corte;
    };
    auto direita = [](double valor, int precisao, int largura) {
        return CampoDireita(ValorNota(valor, precisao), largura);
    };
    QStringList l;
    // The bound is inclusive, so a count of 0 still gives one blank line; the bottom loop works
    // the same way.
    for (int i = 0; i <= linhasTopo; ++i)
        l << " ";
    l << "" << tracos << "*" + TirarAcentos(ctx.empresaNome).left(28) + "*" << centro(ctx.empresaDados)
      << centro(ctx.mensagemVenda) << tracos;
    // Labels and hour take 9 + 7 + 5 = 21 columns, which leaves 10 for the date.
    l << "Numero  :" + v.pedido.numero << "Data    :" + ctx.data + " Hora :" + ctx.hora.left(5)
      << "Vendedor:" + v.pedido.vendedor.left(19) << tracos;
    // When the items could not be read the note ends after its heading, with no totals or
    // payments. A query that opened without rows goes on and prints them.
    if (!v.pedido.itensLidos)
        return l;
    l << "QT DESCRICAO   P.UNIT   R$ TOT " << tracos;
    for (const ItemFastFood& item : v.pedido.itens) {
        const QString qtde = CampoEsquerda(item.qtdeTexto, 3);
        const QString descricao = TirarAcentos(item.detalhada).trimmed();
        // A cancelled item keeps its line, with the word in place of both prices.
        if (item.tipo == "R") {
            l << qtde + " " + CampoEsquerda(TirarAcentos(item.detalhada).left(12), 12) + " " +
                     "( Cancelado )";
        } else if (descricao.size() <= 12) {
            l << qtde + " " + CampoEsquerda(descricao, 12) + " " + direita(item.precoVenda, 6, 6) + " " +
                     direita(item.total, 7, 7);
        } else {
            // The prices move to a second line, indented 17 = 3 + 1 + 12 + 1, so they stay under
            // the columns of the one-line form, and 17 + 6 + 1 + 7 fills the 31.
            l << qtde + " " + CampoEsquerda(descricao, 26);
            l << QString(17, ' ') + direita(item.precoVenda, 6, 6) + " " + direita(item.total, 7, 7);
        }
    }
    l << tracos;
    // The sale's total is already net of its discount: the items' sum is the total plus it.
    if (Arredondar2(v.desconto) > 0.001)
        l << "  Total: " + direita(v.total + v.desconto, 9, 9) << "  Desconto: " + direita(v.desconto, 9, 9);
    l << "  Total a Pagar: " + direita(v.total, 9, 9) << tracos;
    for (int i = 0; i < 4; ++i)
        if (Arredondar2(v.pedido.pagamentos[i]) > 0.001)
            l << QString(qMax(0, 5 - int(v.pedido.formas[i].size())), ' ') + "  Em " +
                     TirarAcentos(v.pedido.formas[i]) + " " + ctx.moeda + ":" +
                     direita(v.pedido.pagamentos[i], 9, 9);
    if (Arredondar2(ctx.troco) > 0.001)
        l << tracos << "  Troco: " + direita(ctx.troco, 9, 9) << tracos;
    else
        l << tracos;
    // `value` gives an empty string past the end of the list, so a shorter list still yields three
    // lines.
    for (int i = 0; i < 3; ++i)
        l << ctx.fiscais.value(i).left(31);
    l << tracos << " Cupom nao tem validade Fiscal" << tracos;
    l << "Tarvel " + EnderecoProdutoBalcao << tracos;
    for (int i = 0; i <= linhasRodape; ++i)
        l << " ";
    return l;
}

QList<QByteArray> LinhasIngressos(const NotaBalcaoVenda& v, const ContextoNota& ctx, const QString& momento,
                                  int linhasTopo, int linhasRodape)
{
    // Double width for the big lines (ESC SI, ESC SO), back to normal with DC2 DC4.
    const QByteArray largo(" \x1b\x0f\x1b\x0e"), normal("\x12\x14");
    const QByteArray caixa("|_______________________________________________|");
    const QString produto = "Tarvel " + EnderecoProdutoBalcao;
    // An odd remainder puts its extra blank on the right. A 23-character text gets 12 blanks on
    // each side, 49 columns with the bars.
    const int antes = (47 - int(produto.size())) / 2;
    const QString produtoCentro = "|" + QString(qMax(0, antes), ' ') + produto +
                                  QString(qMax(0, 47 - antes - int(produto.size())), ' ') + "|";
    QList<QByteArray> l;
    for (const ItemFastFood& item : v.pedido.itens) {
        // The number of tickets is parsed back from the quantity text; zero or less prints none
        // for that item.
        const qint64 n = TextoParaInteiro(item.qtdeTexto);
        for (qint64 k = 0; k < n; ++k) {
            for (int i = 0; i <= linhasTopo; ++i)
                l << " ";
            l << "";
            l << largo + CampoImpressora(ctx.empresaNome.left(30)) + normal;
            l << caixa << "|    " + CampoImpressora(v.pedido.numero + " - " + momento) + "          |"
              << caixa;
            // These are the escapes of `largo` without its leading blank, so the indent is exactly
            // 13 normal columns before the wide text starts.
            l << QByteArray(13, ' ') + "\x1b\x0f\x1b\x0e" + "I N G R E S S O" + normal;
            l << QByteArray(50, ' ');
            l << largo + CampoImpressora(item.descricao.left(30)) + normal;
            l << caixa;
            for (int i = 0; i < 2; ++i)
                l << "|" + CampoImpressora(CampoEsquerda(ctx.fiscais.value(i), 47)) + "|";
            l << caixa << CampoImpressora(produtoCentro) << caixa;
            for (int i = 0; i <= linhasRodape; ++i)
                l << " ";
        }
    }
    return l;
}
