// The checks of an item post that read other tables (serials, batches, the last sale, the
// tax situations, the returned quantity of a consignment) and the purchase's product costs.
// Each refusal comes before the first write of the post.

#include "documents/posting/estoque_arq.h"

#include "documents/posting/consultas_movimento.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/record_utilities.h"
#include "core/documents/custo_entrada.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

namespace {

// Gives 0 for a column the item table lacks, so optional ones such as mva and qtderelacionada need
// no test by the caller.
double ValorItem(Dataset& itens, const char* nome)
{
    const Field* campo = itens.findField(nome);
    return campo ? campo->asFloat() : 0;
}

} // namespace

// Demands serial numbers when the document type calls for them, the product has rows in seriecp
// and this document has none in serievn yet. The form's serial hook gets one chance to fill them
// in; the same query, run again, then decides.
void TEstoqueArq::ChecarSerieItem(Dataset& itens)
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    // The empty type is tested apart because contains is true for an empty text. The list is
    // searched as one text, one character for each type code.
    if (!ConfigAtiva("obrigatoriolancarserial") || tipo.isEmpty() || !QString("0A1568H").contains(tipo))
        return;
    const QString empresa = TextoCampoMovimento(itens, "empresa"),
                  codigo = TextoCampoMovimento(itens, "codigo");
    if (!ExisteMovimento("select recno from seriecp where empresa=" + Q(empresa) +
                         " and codigo=" + Q(codigo)))
        return;
    const QString vendidos = "select recno from serievn where Empresa=" + Q(empresa) +
                             " and Codigo=" + Q(codigo) +
                             " and numero=" + Q(TextoCampoMovimento(itens, "numero"));
    if (ExisteMovimento(vendidos))
        return;
    if (form.serie)
        form.serie();
    if (!ExisteMovimento(vendidos))
        Recusar(Nick() + ", esse código deve ser informado o número de série !!!", "Atenção !!!", "ERRO",
                form.gradeItens);
}

// Limits a return to a percentage of the customer's last sale, the one with the highest number. A
// percentage of 0, no sale, or a sale total of 0 or less means no limit.
void TEstoqueArq::ChecarLimiteDevolucao(Dataset& itens)
{
    const bool doCliente = TipoBox({"Devolução do Cliente"});
    if (!doCliente && !TipoBox({"Devolução Venda Consignada"}))
        return;
    const double percentual = Settings().number("percentualdevolucaoconsignacao");
    if (percentual == 0)
        return;
    const QString cliente = Q(Venda.fieldByName("cliente").asString());
    const QStringList venda = LinhaMovimento(
        doCliente ? "select total,numero,tipo from venda where tipo=1 and Cliente=" + cliente +
                        " order by numero desc limit 0,1"
                  : "select total,numero,tipo from venda where tipo='1' and cliente=" + cliente +
                        " order by numero desc limit 0,1");
    if (venda.isEmpty())
        return;
    const double totalVenda = TextoParaValor(venda[0]);
    if (totalVenda <= 0)
        return;
    const double limite = totalVenda * percentual / 100;
    // With a last sale of 1000 and 30 percent the limit is 300: a header total of 250 plus an item
    // of 50 passes, and an item of 51 is stopped.
    if (limite < Venda.fieldByName("TOTAL").asFloat() + itens.fieldByName("total").asFloat()) {
        MostrarMensagem(Nick() + " o total da Devolução não pode exceder " + TextoGeral(percentual) +
                            " % da última venda " + venda[1] + " R$ " + TextoFixo(totalVenda, 2, 15),
                        "Atenção !!!", "OK");
        // Cancel has to come first, since Abort ends the post and nothing after it runs.
        Cancel();
        Abort();
    }
}

// A typed batch must exist for this product and company, whatever its expiry date. With no batch
// typed, the item is refused only if the product has an unexpired one, so a product without
// batches can still be posted.
void TEstoqueArq::ChecarLoteItem(Dataset& itens)
{
    if (!ConfigAtiva("movimentoexigirlote") || !itens.findField("lote"))
        return;
    const QString empresa = TextoCampoMovimento(itens, "empresa"),
                  codigo = TextoCampoMovimento(itens, "codigo");
    const QString lote = TextoCampoMovimento(itens, "lote");
    if (!lote.isEmpty()) {
        if (!ExisteMovimento("select recno from validade where codigo=" + Q(codigo) + " and lote=" + Q(lote) +
                             " and empresa=" + Q(empresa)))
            Recusar(Nick() + " lote não encontrado para esse código [" + codigo + "] e empresa [" + empresa +
                        "] use F3 para escolher !!!",
                    "Operação Incorreta !!!", "ERRO", form.gradeItens);
        return;
    }
    // A batch that expires today still counts as valid.
    if (ExisteMovimento("select recno from validade where empresa=" + Q(empresa) + " and codigo=" +
                        Q(codigo) + " and validade>=" + Q(HojeMovimento().toString("yyyy-MM-dd"))))
        Recusar(Nick() +
                    " foi definido na configuração que o lote do produto tem que ser obrigatório e existem "
                    "lotes com validade use F3 para  escolher ou entre nas configurações globais de rede e "
                    "desmarque a opção de obrigatoriedade de lote !!!",
                "Operação Incorreta !!!", "ERRO", form.gradeItens);
}

void TEstoqueArq::ChecarSituacoesTributarias(Dataset& itens)
{
    const QString ipicst = TextoCampoMovimento(itens, "ipicst");
    if (!ipicst.isEmpty() && !ExisteMovimento("select recno from ipi where codigoipi=" + Q(ipicst)))
        Recusar(Nick() + ", código situação tributária do Ipi [ " + ipicst + " ] não existe, verifique !!!",
                "Atenção", "ERRO", form.gradeItens);
    const QString sittrib = TextoCampoMovimento(itens, "sittrib");
    // TributoTexto answers with a text, not a flag; a dash as its second character is taken here
    // as an unknown code.
    if (!sittrib.isEmpty() && TributoTexto(Venda.fieldByName("empresa").asString(), sittrib).mid(1, 1) == "-")
        Recusar(Nick() + ", código situação tributária [ " + sittrib + " ] não existe, verifique !!!",
                "Atenção", "ERRO", form.gradeItens);
}

// Keeps an item of a consigned sale or rental from dropping below what has already come back. The
// header's destinatario leads to the return document, and the returned item points to this one by
// carrying its recno in classificacaofiscal.
void TEstoqueArq::ChecarDevolvidoConsignacao(Dataset& itens)
{
    if (!TipoBox({"Venda Consignada", "Locação"}))
        return;
    // The number is stored between brackets, which are removed so that it can match
    // vendadet.numero. A blank one means nothing has been returned.
    const QString destinatario =
        Venda.findField("destinatario")
            ? Venda.fieldByName("destinatario").asString().remove('[').remove(']').trimmed()
            : QString();
    if (destinatario.isEmpty())
        return;
    const QStringList devolvido =
        LinhaMovimento("select codigo,qtde from vendadet where classificacaofiscal=" +
                       Q(TextoCampoMovimento(itens, "recno")) + " and  numero=" + Q(destinatario));
    const double qtde = itens.fieldByName("qtde").asFloat();
    const double voltou = devolvido.isEmpty() ? 0 : TextoParaValor(devolvido[1]);
    // If 3 came back, a quantity of 3 passes and 2 is refused.
    if (voltou > 0 && voltou > qtde)
        Recusar(Nick() + " quantidade [" + TextoGeral(qtde) + "] não pode ser menor que o devolvido [" +
                    TextoGeral(voltou) + "] !!!",
                "Operação Incorreta !!!", "ERRO", nullptr);
}

// An item in another unit passes only if that unit's row in unidade names the product's own unit.
// For a product kept in UN, an item in CX needs a CX row that says UN.
void TEstoqueArq::ChecarUnidadeRelacionada(Dataset& itens, const QString& unidadeProduto)
{
    const QString unidade = TextoCampoMovimento(itens, "unidade");
    // A single row in estoqueunidade, of whatever product, turns this check off for all products.
    if (unidade.isEmpty() || unidade == unidadeProduto.trimmed() || ConfigAtiva("xmlignoraunidrelacionada") ||
        ExisteMovimento("select recno from estoqueunidade limit 0,1"))
        return;
    const QString relacionada =
        ValorMovimento("select unidade from unidade where descricao=" + Q(unidade)).trimmed();
    if (relacionada != unidadeProduto.trimmed())
        Recusar("A Unidade Relacionada na Tabela de Unidades é [" + relacionada +
                    "] e está diferente da Unidade Padrão do Arquivo de Estoque que é [" + unidadeProduto +
                    "] Corrija este Conflito !!!",
                "Operação Incorreta !!!", "ERRO", form.gradeItens);
}

// The product's costs after a purchase item: the unit entry cost becomes the cost price (the
// former one kept as the old cost once a day) and moves the average cost.
void TEstoqueArq::AtualizarCustosCompra(Dataset& itens, const QStringList& produto)
{
    // Only purchases (type 2) whose item has a sale price above 0 move the costs. The product's
    // values are read by position, up to index 11, so the query that fills produto must keep its
    // column order.
    if (!ConfigAtiva("CustoMudaValor") || Venda.fieldByName("tipo").asString() != "2" ||
        itens.fieldByName("precovenda").asFloat() <= 0)
        return;
    const double qtde = itens.fieldByName("qtde").asFloat();
    const double relacionada = ValorItem(itens, "qtderelacionada");
    // The cost is worked out per stock unit: 10 boxes of 12 are spread over 120 units, and without
    // a related quantity over 10.
    const double base = relacionada > 0 ? qtde * relacionada : qtde;
    const double custo =
        CustoUnitarioEntrada(Venda, itens, false, base, ValorItem(itens, "mva"), produto[8], produto[9]);
    const double r = std::max(relacionada, 1.0);
    const double saldo = TextoParaValor(produto[1]), medio = TextoParaValor(produto[5]);
    const double precoCusto = TextoParaValor(produto[6]), antigo = TextoParaValor(produto[10]);
    // Stays empty when the average must not move: outside the weighted method, when the average is
    // not 0 and the cost is unchanged. There a changed cost gives the plain mean, so an average of
    // 4 and a cost of 6 make 5; if the average or the former cost is 0, the new cost is taken as
    // it is.
    std::optional<double> novoMedio;
    // The balance is taken to include this purchase already, and the older units are valued at the
    // former cost price, not at the average. With a balance of 30, 10 bought at 6 and a former
    // cost of 3, the result is (60 + 20 * 3) / 30 = 4.
    if (ConfigAtiva("metodocalculocustomedio") && saldo > 0)
        novoMedio = (qtde * r * custo + (saldo - qtde * r) * precoCusto) / saldo;
    else if (precoCusto != custo && medio != 0)
        novoMedio = precoCusto > 0 ? (medio + custo) / 2 : custo;
    else if (medio == 0)
        novoMedio = custo;
    const QString recno = Q(produto[0]);
    if (novoMedio)
        ExecutarMovimento("update estoque set customedio=" + ValorSql(*novoMedio) + " where recno=" + recno);
    // Stands before the early return below, so the kits are handled even when the cost has not
    // changed.
    AtualizarCustoKit(Venda.fieldByName("empresa").asString(), TextoCampoMovimento(itens, "codigo"),
                      TextoGeral(custo));
    // While the old cost is still 0, an unchanged cost goes on, so that the old cost can be filled
    // in.
    if (antigo != 0 && precoCusto == custo)
        return;
    // Must run before precocusto is overwritten, because it copies that column. If the cost goes
    // from 5 to 6 and then to 7 on the same day, the old cost stays 5.
    if (produto[11].left(10) != HojeMovimento().toString("dd/MM/yyyy"))
        ExecutarMovimento("update estoque set PrecoCustoAntigo=precocusto,atualizado=" +
                          Q(HojeMovimento().toString("yyyy-MM-dd")) + " where recno=" + recno);
    ExecutarMovimento("update estoque set precocusto=" + ValorSql(custo) + " where recno=" + recno);
}

// Warnings only: the ICMS-ST of the item cannot be worked out for the partner's state.
void TEstoqueArq::AvisarIcmsSubstituicao(const QStringList& produto)
{
    // Concerns sales (type 1), and purchases (type 2) when the option is on, of products whose
    // value at index 12 is T.
    const QString tipo = Venda.fieldByName("tipo").asString();
    if (!(tipo == "1" || (tipo == "2" && ConfigAtiva("metodocalculoicmssubstituicao"))) ||
        produto[12].trimmed() != "T")
        return;
    // A state held in DescricaoEstadoEmpresa wins. Only when it is blank is the partner looked up
    // by name, in fornec for a purchase and in cliente for a sale.
    QString estado = DescricaoEstadoEmpresa.trimmed();
    if (estado.isEmpty())
        estado = ValorMovimento(QString("select estado from ") + (tipo == "2" ? "fornec" : "cliente") +
                                " where fantasia=" + Q(Venda.fieldByName("cliente").asString()))
                     .trimmed();
    const QStringList linha =
        LinhaMovimento("select mva,icmscompra from estado where descricao=" + Q(estado));
    // Only the first problem is shown: the state has no row, then its MVA is 0, then its purchase
    // ICMS is 0.
    QString aviso;
    if (linha.isEmpty())
        aviso =
            Nick() + " o estado [" + estado +
            "] não foi encontrado na tabela de estados não será possível calcular o icms substituição !!!";
    else if (TextoParaValor(linha[0]) == 0)
        aviso = Nick() + " o valor do MVA para o estado [" + estado +
                "] está zerado não será possível calcular o icms substituição !!!";
    else if (TextoParaValor(linha[1]) == 0)
        aviso = Nick() + " o valor do Icms compra para o estado [" + estado +
                "] está zerado não será possível calcular o icms substituição !!!";
    if (!aviso.isEmpty())
        MostrarMensagem(aviso, "Atenção", "OK");
}
