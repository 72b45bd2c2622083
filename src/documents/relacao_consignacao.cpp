/*
 * Works out what is still out of a consigned sale and stores the result on the sale itself. The
 * free CriaRelacaoDevolucaoConsignacao locks the sale's header and items, has
 * LerDevolucoesConsignacao add up the returns by item, then writes the quantities left and the new
 * header totals in one transaction. The TEstoqueArq method of the same name wraps it for the form:
 * it handles a blank number and copies the stored values into the open dataset and the totals
 * display.
 */
#include "documents/relacao_consignacao.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "documents/estoque_arq.h"
#include "documents/linhas_documento.h"
#include "platform/sql/transaction.h"

#include <QSet>

namespace {
// Counted with the brackets around each number.
constexpr int LarguraDestinatarioConsignacao = 60;
} // namespace

DevolucoesConsignacao LerDevolucoesConsignacao(Connection& conexao, const QString& empresa,
                                               const QString& numeroConsignacao)
{
    DevolucoesConsignacao d;
    // Shared by the list of returns and matching the filter of the item query below, so both look
    // at the same documents.
    const QString devolucoes = " from venda v where v.empresa=" + ColocarAspas(empresa) +
                               " and v.placa=" + ColocarAspas(numeroConsignacao) + " and v.tipo='B'";
    for (const auto& l : LinhasDocumento(conexao, "select v.numero" + devolucoes + " order by v.recno"))
        d.numeros << l.value("numero");
    // Matched as text against the consigned items' own recnos: a code that merely reads as a
    // number ("0012", "12abc") names no item.
    QSet<QString> consignados;
    for (const auto& l :
         LinhasDocumento(conexao, "select recno from vendadet where empresa=" + ColocarAspas(empresa) +
                                      " and numero=" + ColocarAspas(numeroConsignacao)))
        consignados.insert(l.value("recno"));
    // The coalesce keeps items whose type is null; a bare comparison with null would drop them.
    const auto linhas = LinhasDocumento(
        conexao, "select i.classificacaofiscal as recno,i.qtde,i.total from vendadet i join venda v on "
                 "v.empresa=i.empresa and v.numero=i.numero where v.empresa=" +
                     ColocarAspas(empresa) + " and v.placa=" + ColocarAspas(numeroConsignacao) +
                     " and v.tipo='B' and coalesce(i.tipo,'')<>'R' order by v.recno,i.recno");
    for (const auto& l : linhas) {
        const QString recno = l.value("recno").trimmed();
        // Skips a returned item that names no item of this consignment, so its quantity and value
        // enter no sum.
        if (!consignados.contains(recno))
            continue;
        // operator[] starts a missing key at 0, so two returns of 3 and 2 of the same item end as
        // 5.
        d.qtdeDevolvida[recno] += ValorLinha(l, "qtde");
        d.valorDevolvido[recno] += ValorLinha(l, "total");
    }
    return d;
}

RelacaoConsignacao CriaRelacaoDevolucaoConsignacao(Connection& conexao, const QString& empresa,
                                                   const QString& numeroConsignacao)
{
    RelacaoConsignacao r;
    // Leaves before the transaction opens; the caller sees `encontrada` still false.
    if (numeroConsignacao.trimmed().isEmpty())
        return r;
    const QString onde =
        " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numeroConsignacao);
    Transaction unidade(conexao);
    // The header is locked first and held until the commit, so two rebuilds of the same sale run
    // one after the other. If several rows share the number, the one with the lowest recno is
    // used.
    const auto cabs = LinhasDocumento(conexao, "select recno,acrescimototal,descontototal from venda" + onde +
                                                   " order by recno limit 1 for update");
    if (cabs.empty())
        return r;
    const LinhaDocumento& c = cabs[0];
    const auto itens =
        LinhasDocumento(conexao, "select * from vendadet" + onde + " order by recno for update");
    const DevolucoesConsignacao dev = LerDevolucoesConsignacao(conexao, empresa, numeroConsignacao);

    // Zeroes every item first. The loop skips removed items, so this is what leaves them with
    // nothing outstanding.
    conexao.execute("update vendadet set qtde_vc_sd=0" + onde);
    double st = 0;
    for (const auto& i : itens) {
        if (i.value("tipo") == "R")
            continue;
        const QString recno = i.value("recno");
        ItemConsignado item;
        item.recno = recno;
        item.codigo = i.value("codigo");
        item.codigoFornecedor = i.value("codigofornecedor");
        item.descricao = i.value("descricao");
        item.unidade = i.value("unidade");
        item.desconto = ValorLinha(i, "desconto");
        item.vlDesconto = ValorLinha(i, "vldesconto");
        item.acrescimo = ValorLinha(i, "acrescimo");
        item.precoVenda = ValorLinha(i, "precovenda");
        // value() gives 0 for an item with no returns. With 10 consigned and 5 returned, 5 are
        // still out.
        item.qtde = ValorLinha(i, "qtde") - dev.qtdeDevolvida.value(recno);
        r.valorDevolvido += dev.valorDevolvido.value(recno);
        r.totalItens += ValorLinha(i, "total");
        st += ValorLinha(i, "valoricmsst");
        conexao.execute("update vendadet set qtde_vc_sd=" + ValorSql(item.qtde) +
                        " where recno=" + ColocarAspas(recno));
        r.itens.push_back(item);
    }
    r.devolucoes = dev.numeros;
    // Rounded once, after adding up, so the cents of single items are not rounded away one by one;
    // the total below uses the rounded figure.
    r.valorDevolvido = Arredondar2(r.valorDevolvido);
    // Items of 500, returns of 120, a surcharge of 10, a discount of 20 and ST of 15 give 10 +
    // (500 - 120) - 20 + 15 = 385.
    r.total = Arredondar2(ValorLinha(c, "acrescimototal") + (r.totalItens - r.valorDevolvido) -
                          ValorLinha(c, "descontototal") + st);
    r.recno = c.value("recno");
    // `destinatario` holds 60 characters: the returns that fit whole are kept (any one is enough
    // to refuse converting the consignment whole), never a strict server's refusal of the unit.
    for (const QString& numero : dev.numeros)
        if (r.destinatario.size() + numero.size() + 2 <= LarguraDestinatarioConsignacao)
            r.destinatario += "[" + numero + "]";
    conexao.execute("update venda set IcmsFrete=" + ValorSql(r.valorDevolvido) +
                    ",destinatario=" + ColocarAspas(r.destinatario) + ",total=" + ValorSql(r.total) +
                    " where recno=" + ColocarAspas(r.recno));
    unidade.commit();
    // Set only after the commit, so true means the new values are stored.
    r.encontrada = true;
    return r;
}

RelacaoConsignacao TEstoqueArq::CriaRelacaoDevolucaoConsignacao(const QString& empresa, const QString& numero)
{
    if (numero.trimmed().isEmpty()) {
        // On a consigned sale form a blank number is passed over silently; elsewhere the user is
        // told to fill it in. Both return a relation with `encontrada` false.
        if (form.tipoNome != "Venda Consignada") {
            OpcoesMensagem opcoes;
            opcoes.foco = form.gradeCabecalho;
            MostrarMensagem(Nick() + " o número da venda consignada deve ser " +
                                "colocada no objeto, Verifique !!!",
                            "Atenção !!!", "OK", opcoes);
        }
        return {};
    }
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which takes other arguments.
    const RelacaoConsignacao r = ::CriaRelacaoDevolucaoConsignacao(*ConexaoRede(), empresa, numero);
    if (!r.encontrada)
        return r;
    // The dataset is touched only when it shows this very sale and is merely browsing, so a record
    // being edited keeps what the user typed. The user may well be on the return document, whose
    // own total must not be overwritten.
    if (Venda.active() && !Venda.isEmpty() && Venda.state() == Dataset::State::Browse &&
        Venda.fieldByName("recno").asString() == r.recno) {
        Venda.fieldByName("total").setRaw(ValorSql(r.total));
        Venda.fieldByName("destinatario").setRaw(r.destinatario);
        Venda.fieldByName("IcmsFrete").setRaw(ValorSql(r.valorDevolvido));
    }
    // The form may leave this callback unset.
    if (form.totaisConsignacao)
        form.totaisConsignacao(r.valorDevolvido, r.total);
    return r;
}
