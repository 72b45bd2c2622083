#include "receipts/bobina_texto.h"

#include "core/text/conversoes.h"
#include "receipts/texto_nota.h"

namespace {

// A printable line: the control bytes apart, the data made printer-safe.
QByteArray LinhaBobina(const QString& texto, const QByteArray& controle = {})
{
    return controle + CampoImpressora(texto);
}

// The unit price takes its width from the precision-7 text, as the roll's columns were drawn.
QString PrecoUnitarioBobina7(const ItemNota& item)
{
    double preco = 0;
    if (!PrecoUnitarioNota(item.total, item.vlDesconto, item.qtde, preco))
        return QString(7, ' ');
    const QString curto = ValorNota(preco, 7);
    return QString(qMax(0, 7 - int(curto.size())), ' ') + ValorNota(preco, 8);
}

void PagamentosBobina7(QList<QByteArray>& l, const DocumentoNota& doc, const ContextoNota& ctx)
{
    if (!doc.recebimentos.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentos) {
            const QString forma = PrimeiraMaiuscula(p.forma.trimmed());
            if (p.quitado) {
                const double valor =
                    p.valorPrevisto + (p.forma.trimmed().toUpper() == "DINHEIRO" ? ctx.troco : 0);
                l << LinhaBobina("             Em " + forma + " " + ctx.moeda + ":" + ValorNota(valor, 8));
            } else {
                l << LinhaBobina(" Venc:" + p.vencimento + "  Em " + forma + " " + ctx.moeda + ":" +
                                 ValorNota(p.valorPrevisto, 8));
            }
        }
        return;
    }
    if (Arredondar2(doc.pagamentos[0]) > 0.001)
        l << LinhaBobina("             Em Dinheiro  " + ctx.moeda + ":" +
                         ValorNota(doc.pagamentos[0] + ctx.troco, 8));
    for (int i = 1; i < 4; ++i)
        if (Arredondar2(doc.pagamentos[i]) > 0.001)
            l << LinhaBobina("             Em " + PrimeiraMaiuscula(doc.formas[i].trimmed()) + " " +
                             ctx.moeda + ": " + ValorNota(doc.pagamentos[i], 8));
}

} // namespace

QList<QByteArray> LinhasBobina7cm(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const int w = 48;
    const QString sep(w, '-');
    QList<QByteArray> l;
    l << " "
      << " "
      << " ";
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w), "\x12");
    l << LinhaBobina(CentralizarNota(ctx.empresaDados, w));
    l << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    l << " " << LinhaBobina(CentralizarNota(ctx.titulo, w)) << " ";
    l << LinhaBobina(sep);
    l << LinhaBobina("Data   : " + ctx.data + "  Hora : " + ctx.hora);
    l << LinhaBobina("Numero :" + doc.numero + " Vendedor:" + doc.vendedor);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep);
        l << LinhaBobina("Nome:" + doc.consumidorNome.left(43));
        if (!doc.codigoConsumidor.isEmpty())
            l << LinhaBobina("Cod :" + doc.codigoConsumidor);
        l << LinhaBobina("CPF / CNPJ:" + doc.consumidorCpf);
        l << LinhaBobina("End:" + doc.consumidorEndereco.mid(0, 43));
        l << LinhaBobina("    " + doc.consumidorEndereco.mid(43, 43));
        l << LinhaBobina("    " + doc.consumidorEndereco.mid(86, 43));
    } else {
        l << LinhaBobina("Cliente:" + doc.cliente.trimmed());
        if (!doc.codigoConsumidor.isEmpty())
            l << LinhaBobina("Codigo :" + doc.codigoConsumidor);
    }
    l << LinhaBobina(sep);
    l << LinhaBobina("Qtde| Cod |     Descricao      |Uni " + ctx.moeda + " |Valor " + ctx.moeda);
    l << LinhaBobina(sep);
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 5) + "|" +
                         CampoEsquerda(item.descricao, 20) + "|" + PrecoUnitarioBobina7(item) + "|" +
                         CampoDireita(ValorNota(item.total, 8), 8));
    l << LinhaBobina(sep);
    const QString totalVenda = ValorNota(doc.total, 9);
    if (doc.descontoTotal > 0)
        l << LinhaBobina("Desconto: " + ValorNota(doc.descontoTotal, 8) + "  Total: " + totalVenda);
    else
        l << LinhaBobina("             Total: " + totalVenda);
    PagamentosBobina7(l, doc, ctx);
    if (ctx.troco > 0)
        l << LinhaBobina("             Troco: " + ValorNota(ctx.troco, 9));
    l << "";
    for (const QString& fiscal : ctx.fiscais)
        if (!fiscal.isEmpty())
            l << "\n" + CampoImpressora(fiscal) + "\n";
    l << "";
    l << "       Este Cupom nao tem validade Fiscal       "
      << "" << QByteArray(w, '*') << "";
    return l;
}
