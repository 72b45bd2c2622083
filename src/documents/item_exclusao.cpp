// The links an item deletion checks before anything changes (consignments, converted returns,
// returns that use the item) and those it undoes with the item (the serial stock, the twin item
// of a linked internal transfer).

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/db/activity_log.h"
#include "core/documents/estornos.h"
#include "core/documents/stock_postings.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

// Refuses an item deletion while other documents depend on it, then reverses the item's serial and
// twin once those checks pass. VendaDetBeforeDelete runs the steps in order: this check and
// ChecarDevolucaoEmUso come before EstornarItem moves any stock, and DevolverSerieExclusao and
// ExcluirGemeoTransferencia write after it. All work from the current header row in Venda or from
// the item row, which must still be readable when they run. Links between documents are mostly
// plain text matched on the header's placa.
void TEstoqueArq::ChecarVinculosExclusaoItem()
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString placa =
        Venda.findField("placa") ? Venda.fieldByName("placa").asString().trimmed() : QString();
    // The empty test is needed because contains() is true for an empty string, so a header without
    // a type would count as one of the four.
    if (placa.toUpper().startsWith("VC-") && !tipo.isEmpty() && QString("4561").contains(tipo) &&
        !TestaVinculoConsignacao(empresa, placa, tipo))
        Abort();
    // Here placa is matched against another document's numero within the same company.
    if (tipo == "A" && !placa.isEmpty() &&
        ExisteMovimento("select recno from venda where empresa=" + Q(empresa) + " and numero=" + Q(placa))) {
        Recusar(Nick() + ", não é possível excluir este movimento pois existe uma movimento relacionado [" +
                    placa + "] verifique !!!",
                "Atenção", "ERRO", form.gradeCabecalho, true);
    }
    // Unlike the check above, the related document is found by carrying the same placa, not by its
    // numero, and only types 1 and 6 block.
    if (tipo == "B" && (placa.startsWith("VN-") || placa.startsWith("PD-")) &&
        ExisteMovimento("select recno from venda where (tipo=1 or tipo=6) and empresa=" + Q(empresa) +
                        " and placa=" + Q(placa)))
        Recusar(Nick() + " não é possível excluir um ítem de uma devolução que já foi convertida !!!",
                "Atenção", "ERRO", form.gradeCabecalho);
}

void TEstoqueArq::ChecarDevolucaoEmUso(Dataset& itens)
{
    if (!TipoBox({"Venda Consignada", "Locação"}) || !Venda.findField("destinatario"))
        return;
    // The field may hold the number in brackets: "[123]" is searched as "123".
    const QString d = Venda.fieldByName("destinatario").asString().remove('[').remove(']').trimmed();
    // In the return's rows classificacaofiscal holds the recno of the item they use, so one match
    // is enough to refuse.
    if (ExisteMovimento(
            "select recno from vendadet where empresa=" + Q(TextoCampoMovimento(itens, "empresa")) +
            " and numero=" + Q(d) + " and classificacaofiscal=" + Q(TextoCampoMovimento(itens, "recno")))) {
        // The refusal stays in the log with the message's own rows.
        Recusar(Nick() +
                    ", não é possível excluir este ítem pois está em uso pela devolução de consignação [" +
                    d + "] verifique !!!",
                "Atenção", "ERRO", form.gradeItens, true);
    }
}

// An entry's serial leaves the serial stock with its item; an exit's serial comes back when
// its purchase is known.
void TEstoqueArq::DevolverSerieExclusao(Dataset& itens)
{
    // The item keeps its serial in codigofornecedor; the serial tables call the same value
    // codigobarra.
    const QString serie = TextoCampoMovimento(itens, "codigofornecedor");
    if (serie.isEmpty() || TextoCampoMovimento(itens, "tipo") == "R")
        return;
    const QString codigo = TextoCampoMovimento(itens, "codigo"),
                  numero = TextoCampoMovimento(itens, "numero");
    QString empresa = TextoCampoMovimento(itens, "empresa");
    if (empresa.isEmpty())
        empresa = TextoCampoMovimento(itens, "empresabaixa");
    const QStringList produto = LinhaMovimento("select tipoproduto from estoque where codigo=" + Q(codigo) +
                                               " and empresa=" + Q(empresa));
    // An unknown product or a service has no serial stock, the same exclusion EstornarItem makes
    // for balances.
    if (produto.isEmpty() || produto[0] == "Serviço")
        return;
    // For entries both tables are cleared: seriecp only for this document's numero, serie for the
    // serial whatever document it names.
    if (TipoBox({"Compra", "Compra Consignada", "Devolução Venda Consignada", "Entrada Interna",
                 "Transferência Entrada", "Devolução do Cliente"})) {
        ExecutarMovimento("delete from seriecp where numero=" + Q(numero) + " and codigo=" + Q(codigo) +
                          " and codigobarra=" + Q(serie) + " and empresa=" + Q(empresa));
        ExecutarMovimento("delete from serie where codigo=" + Q(codigo) + " and codigobarra=" + Q(serie) +
                          " and empresa=" + Q(empresa));
        return;
    }
    // A serial already in stock is left as it is, so the insert below cannot duplicate it.
    if (ExisteMovimento("select recno from serie where Empresa=" + Q(empresa) + " and Codigo=" + Q(codigo) +
                        " and CodigoBarra=" + Q(serie)))
        return;
    // The serial stock names the document that brought the serial in, the purchase, never the
    // sale it leaves.
    const QStringList compra = LinhaMovimento("select numero from seriecp where codigobarra=" + Q(serie) +
                                              " and empresa=" + Q(empresa) + " order by recno desc limit 1");
    // The row with the highest recno wins: with purchases at recno 10 and 40, the numero of 40 is
    // stored.
    if (!compra.isEmpty())
        ExecutarMovimento("insert into serie (empresa,codigobarra,codigo,numero)  values (" + Q(empresa) +
                          "," + Q(serie) + "," + Q(codigo) + "," + Q(compra[0]) + ")");
}

// The twin item of a linked internal transfer goes with its effects.
void TEstoqueArq::ExcluirGemeoTransferencia(Dataset& itens)
{
    // Holds recno, numero and empresa of the other document, in that order; empty means there is
    // no linked transfer.
    const QStringList vinculado = DocumentoTransferenciaVinculado();
    if (vinculado.isEmpty())
        return;
    const QString numero = Venda.fieldByName("Numero").asString(),
                  empresa = Venda.fieldByName("empresa").asString();
    const QString placa = vinculado[1];
    const QString codigo = TextoCampoMovimento(itens, "codigo");
    // No key ties the two items: the twin is the row of the linked document with the same codigo
    // and the same qtde, so an item of 5 finds only a row of 5.
    const QString gemeo =
        ValorMovimento("select recno from " + TabelaDetalhe + " where numero=" + Q(vinculado[1]) +
                       " and Empresa=" + Q(vinculado[2]) + " and codigo=" + Q(codigo) +
                       " and qtde=" + ValorSql(itens.fieldByName("qtde").asFloat()));
    // Without a match the other document keeps its rows and total, and nothing is logged.
    if (gemeo.isEmpty())
        return;
    EstornarItemExcluido(TabelaDetalhe, gemeo, {});
    // Its movement no longer holds it: its total follows, as it follows an edited twin.
    GravarTotalTransferenciaVinculada(vinculado);
    GravarLog("Excluindo vínculo",
              "Excluindo produto da [Emp=" + empresa + " Num=" + numero + "]\r\n[Cód=" + codigo +
                  " Descrição=" + TextoCampoMovimento(itens, "descricao") +
                  "]\r\nvinculado a [Emp=" + vinculado[2] + " Num=" + vinculado[1] + "]");
}

// Callers index the result by position, so the column order of the select must stay as it is.
QStringList TEstoqueArq::DocumentoTransferenciaVinculado()
{
    const QString placa =
        Venda.findField("placa") ? Venda.fieldByName("placa").asString().trimmed() : QString();
    if (!placa.contains("SI") && !placa.contains("EI"))
        return {};
    // The link must hold both ways: a document SI-10 with placa EI-11 finds EI-11 only if that one
    // has placa SI-10. The company is not filtered but returned, and ExcluirGemeoTransferencia
    // uses it to search the twin's items.
    return LinhaMovimento("select recno,numero,empresa from venda where numero=" + Q(placa) +
                          " and placa=" + Q(Venda.fieldByName("Numero").asString()));
}
