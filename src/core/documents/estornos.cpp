#include "core/documents/estornos.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/documents/stock_postings.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>

namespace {

// The sold serials that `vendidas` selects (a condition over `serievn v`) are available again,
// with the purchase that brought each one in, and leave the sold list; a serial no purchase
// brought in is only taken off the sold list. With `mesmoProduto` the purchase is one of the
// serial's own product: two makers may print the same serial.
void DevolverSeriesVendidas(const QString& vendidas, Connection* rede, bool mesmoProduto = false)
{
    const QString compra = " from seriecp c where c.empresa=v.empresa and c.codigobarra=v.codigobarra and "
                           "coalesce(c.numero,'')<>''" +
                           QString(mesmoProduto ? " and c.codigo=v.codigo" : "");
    ExecutaSql("insert into serie (empresa,numero,codigo,codigobarra) select v.empresa,(select c.numero" +
                   compra + " order by c.recno desc limit 1),v.codigo,v.codigobarra from serievn v where " +
                   vendidas + " and exists (select 1" + compra + ")",
               rede, true);
    ExecutaSql("delete v from serievn v where " + vendidas, rede, true);
}

bool TabelaItensValida(const QString& tabela)
{
    return tabela == "vendadet" || tabela == "osdet";
}

QString ItemEstorno(Dataset& ds, const char* campo)
{
    return ds.fieldByName(campo).asString();
}

// The stock units an item moved: an item sold or bought in a related unit (a box of twelve)
// moved its quantity times the units of the relation, and gives back as many.
double QuantidadeBase(Dataset& ds)
{
    const Field* relacao = ds.findField("qtderelacionada");
    const double rel = relacao ? relacao->asFloat() : 0;
    return ds.fieldByName("qtde").asFloat() * (rel > 0 ? rel : 1);
}

// Which way giving a row back moves stock: +1 for a row whose posting took its goods out (a
// sale), -1 for one that brought them in (a customer return, an entry), 0 for a row that moved
// nothing: an exchange row ("X": the goods brought back came in by the return document of the
// sale), a removed one ("R": its stock went back when it was removed), a quote, a dispatch.
int SentidoDoItem(const QString& tipo)
{
    if (TipoNaLista(TiposSaidaEstoque, tipo))
        return 1;
    if (TipoNaLista(TiposEntradaEstoque, tipo))
        return -1;
    return 0;
}

// The same for a cancelled note's row, where a row of no type (as the notes of older sales have)
// was a sale.
int SentidoNotaCancelada(const QString& tipo)
{
    return tipo.trimmed().isEmpty() ? 1 : SentidoDoItem(tipo);
}

// The company whose stock a row moved: the one it names in `empresabaixa` (a point-of-sale item
// taken from another company's stock, a raw material the sheet takes from another company),
// else its own.
QString EmpresaEstoqueItem(Dataset& ds)
{
    const Field* baixa = ds.findField("empresabaixa");
    const QString outra = baixa ? baixa->asString().trimmed() : QString();
    return !outra.isEmpty() ? outra : ds.fieldByName("empresa").asString();
}

void MoverSaldo(const QString& recno, double delta, Connection* c, bool mostrar = false)
{
    ExecutaSql("update estoque set saldo=saldo+(" + ValorSql(delta) +
                   "),atualizadodatahora=now() where recno=" + ColocarAspas(recno),
               c, mostrar);
}

} // namespace

namespace {

// The way a document's reversal moves a row's stock: +1 for the exits it gives back, -1 for a
// customer return it takes out again, 0 for every other type (a blank one included).
int SentidoDocumento(const QString& tipo)
{
    if (!tipo.isEmpty() && QString("06158PALU").contains(tipo))
        return 1;
    return tipo == "7" ? -1 : 0;
}

// Walks the document's items that moved stock: `fazer` gets each item, its stock company, its
// product (`recno`, `tipoproduto`) and the way its reversal goes. Services and products missing
// from the stock company are passed over.
template <typename Fazer> void PercorrerItensDocumento(Dataset& itens, Connection* rede, Fazer fazer)
{
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString baixa = ItemEstorno(itens, "empresabaixa").trimmed();
        const QString empresaEstoque = !baixa.isEmpty() ? baixa : ItemEstorno(itens, "empresa");
        Dataset produto(rede);
        if (!LocalizarRegistro(produto, rede, "estoque", "empresa;codigo",
                               empresaEstoque + ";" + ItemEstorno(itens, "codigo"), "recno,tipoproduto") ||
            produto.fieldByName("tipoproduto").asString().toUpper() == "SERVIÇO")
            continue;
        if (const int sentido = SentidoDocumento(ItemEstorno(itens, "tipo")); sentido != 0)
            fazer(empresaEstoque, produto, sentido);
    }
}

const char* const ColunasItensDocumento =
    "select qtderelacionada,codigo,empresa,numero,recno,unidade,qtde,tipo,lote,codigofornecedor,"
    "empresabaixa from ";

} // namespace

bool EstornarEstoqueDocumento(const QString& tabelaDada, const QString& numero, const QString& empresa,
                              int item)
{
    const QString tabela = tabelaDada.toLower();
    if (item != -1 || !TabelaItensValida(tabela))
        return true;
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        // The items are read locked, here and in the reversals below: a workstation deleting the
        // same document waits for the one ahead of it and then finds nothing left to give back.
        Dataset itens(rede);
        AbrirSql(itens, rede,
                 ColunasItensDocumento + tabela + " where empresa=" + ColocarAspas(empresa) +
                     " and numero=" + ColocarAspas(numero) + " for update");
        if (itens.isEmpty())
            return;
        ExecutaSql("delete from grademovimento where numero=" + ColocarAspas(numero) +
                       " and empresa=" + ColocarAspas(empresa),
                   rede);
        PercorrerItensDocumento(itens, rede, [&](const QString&, Dataset& produto, int sentido) {
            MoverSaldo(produto.fieldByName("recno").asString(), sentido * QuantidadeBase(itens), rede);
        });
    });
    return true;
}

void EstornarLotesDocumento(const QString& tabelaDada, const QString& numero, const QString& empresa)
{
    const QString tabela = tabelaDada.toLower();
    if (!TabelaItensValida(tabela))
        return;
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        Dataset itens(rede);
        AbrirSql(itens, rede,
                 ColunasItensDocumento + tabela + " where empresa=" + ColocarAspas(empresa) +
                     " and numero=" + ColocarAspas(numero) + " and coalesce(lote,'')<>'' for update");
        PercorrerItensDocumento(
            itens, rede, [&](const QString& empresaEstoque, Dataset& produto, int sentido) {
                AtualizarValidade(sentido > 0 ? "+" : "-", empresaEstoque, ItemEstorno(itens, "codigo"),
                                  ItemEstorno(itens, "lote"), {},
                                  produto.fieldByName("tipoproduto").asString(), QuantidadeBase(itens));
            });
    });
}

void EstornarSeriesDocumento(const QString& empresa, const QString& numero, const QString& tabelaDada)
{
    const QString tabela = tabelaDada.toLower();
    if (numero.trimmed().isEmpty() || !TabelaItensValida(tabela))
        return;
    Connection* rede = ConexaoRede();
    const QString vendidas = "v.empresa=" + ColocarAspas(empresa) + " and v.numero=" + ColocarAspas(numero) +
                             " and exists (select 1 from " + tabela +
                             " i where i.empresa=v.empresa and i.numero=v.numero and i.codigo=v.codigo)";
    RunInTransaction(*rede, [&] { DevolverSeriesVendidas(vendidas, rede); });
}

namespace {

// The return's goods, items and header, inside the caller's unit; false when it has no items and
// stays as it is.
bool ApagarDevolucao(Connection* rede, const QString& numeroDevolucao, const QString& empresa)
{
    Dataset itens(rede);
    AbrirSql(itens, rede,
             "select recno,empresa,numero,codigo,qtde,qtderelacionada,empresabaixa from vendadet where "
             "empresa=" +
                 ColocarAspas(empresa) + " and numero=" + ColocarAspas(numeroDevolucao) + " for update");
    if (itens.isEmpty())
        return false;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString codigo = ItemEstorno(itens, "codigo"), emp = ItemEstorno(itens, "empresa");
        ExecutaSql("delete from grademovimento where numero=" + ColocarAspas(ItemEstorno(itens, "numero")) +
                       " and codigo=" + ColocarAspas(codigo) + " and empresa=" + ColocarAspas(emp),
                   rede);
        // The goods come out of the stock the exchange put them in: the company that took them
        // back, and only the kinds of product the exchange counts in, so a kit or an article
        // of use taken back is not taken out of stock a second time.
        const QString baixa = ItemEstorno(itens, "empresabaixa").trimmed();
        const QString recno = BuscarCampo2("estoque", rede, "codigo;empresa",
                                           codigo + ";" + (baixa.isEmpty() ? emp : baixa), "recno");
        if (!recno.isEmpty())
            ExecutaSql("update estoque set saldo=saldo-" + ValorSql(QuantidadeBase(itens)) +
                           ",atualizadodatahora=now() where recno=" + ColocarAspas(recno) + " and " +
                           TiposDevolvidosNaTroca,
                       rede);
        ExecutaSql("delete from vendadet where recno=" + ColocarAspas(ItemEstorno(itens, "recno")), rede);
    }
    ExecutaSql(empresa.trimmed().isEmpty() ? "delete from venda where Numero=" + ColocarAspas(numeroDevolucao)
                                           : "delete from venda where Empresa=" + ColocarAspas(empresa) +
                                                 " and Numero=" + ColocarAspas(numeroDevolucao),
               rede);
    return true;
}

void RegistrarExclusaoDevolucao(const QString& numeroDevolucao, const QString& empresa,
                                const QString& numeroVenda)
{
    GravarLogDaMudanca("Exclusão Devolução",
                       "Exclusão " + numeroDevolucao +
                           (empresa.trimmed().isEmpty() ? QString() : " Empresa:" + empresa) +
                           " Exclusão Referente a Venda " + numeroVenda);
}

} // namespace

void ExcluirDevolucao(const QString& numeroDevolucao, const QString& empresa, const QString& numeroVenda)
{
    Connection* rede = ConexaoRede();
    const bool feito = RunInTransaction(*rede, [&] {
        if (!ApagarDevolucao(rede, numeroDevolucao, empresa))
            return false;
        // The exchange's credit went towards the sale: it leaves the till with the goods.
        ExecutaSql("delete from caixa where Documento=" + ColocarAspas(numeroDevolucao) +
                       " and FormaPagamento=" + ColocarAspas("( # ) Troca de Mercadoria") +
                       (empresa.trimmed().isEmpty() ? QString() : " and Empresa=" + ColocarAspas(empresa)),
                   rede);
        return true;
    });
    if (feito)
        RegistrarExclusaoDevolucao(numeroDevolucao, empresa, numeroVenda);
}

void ExcluirDevolucaoDaVenda(const QString& placa, const QString& empresa, const QString& numeroVenda)
{
    if (!placa.startsWith("DV", Qt::CaseInsensitive))
        return;
    const ResultSet vinculo = ConexaoRede()->query(
        "select recno from venda where empresa=" + ColocarAspas(empresa) +
        " and numero=" + ColocarAspas(placa) + " and placa=" + ColocarAspas(numeroVenda) + " limit 1");
    if (!vinculo.rows.empty())
        ExcluirDevolucao(placa, empresa, numeroVenda);
}

void EstornarItemNotaCancelada(const QString& tabelaDada, const QString& recno)
{
    const QString tabela = tabelaDada.toLower();
    if (!TabelaItensValida(tabela))
        return;
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        Dataset item(rede);
        if (!AbrirSql(item, rede,
                      "select empresa,empresabaixa,numero,codigo,qtde,qtderelacionada,tipo,lote from " +
                          tabela + " where recno=" + ColocarAspas(recno)) ||
            item.isEmpty())
            return;
        const QString empresa = ItemEstorno(item, "empresa"), numero = ItemEstorno(item, "numero"),
                      codigo = ItemEstorno(item, "codigo");
        DevolverSeriesVendidas("v.empresa=" + ColocarAspas(empresa) + " and v.numero=" +
                                   ColocarAspas(numero) + " and v.codigo=" + ColocarAspas(codigo),
                               rede, true);
        const int sentido = SentidoNotaCancelada(ItemEstorno(item, "tipo"));
        if (sentido == 0)
            return;
        // The goods go back to the stock the row took them from.
        const QString empresaEstoque = EmpresaEstoqueItem(item).trimmed();
        // The balance is read locked: the quantity goes back cut to 2 decimals, which a relative
        // update cannot do, and a sale another workstation posts meanwhile must not be lost.
        Dataset produto(rede);
        if (!AbrirSql(produto, rede,
                      "select recno,saldo,TipoProduto from estoque where Codigo=" + ColocarAspas(codigo) +
                          " and Empresa=" + ColocarAspas(empresaEstoque) + " limit 1 for update") ||
            produto.isEmpty() || produto.fieldByName("TipoProduto").asString() == "Serviço")
            return;
        const double quantidade = QuantidadeBase(item);
        ExecutaSql("update estoque set Saldo=" +
                       ValorSql(Truncar2(produto.fieldByName("saldo").asFloat() + sentido * quantidade)) +
                       " where recno=" + ColocarAspas(produto.fieldByName("recno").asString()),
                   rede);
        // The row's batch gets back what its posting moved, in the same units as the balance.
        AtualizarValidade(sentido > 0 ? "+" : "-", empresaEstoque, codigo, ItemEstorno(item, "lote"), {},
                          produto.fieldByName("TipoProduto").asString(), quantidade);
    });
}

void RegistrarItemCancelado(const QString& tabela, const QString& recno)
{
    if (!TabelaItensValida(tabela.toLower()))
        return;
    Connection* rede = ConexaoRede();
    Dataset item(rede);
    if (!AbrirSql(
            item, rede,
            "select tipo,empresa,codigo,descricao,codigofornecedor,unidade,detalhada,qtde,empresabaixa,"
            "precovenda,sittrib,natureza,indic_arrend_truc,indic_producao,icms,desconto,acrescimo,vldesconto,"
            "vlacrescimo,comissao,vlcomissao,vendedor,total from " +
                tabela + " where recno=" + ColocarAspas(recno)) ||
        item.isEmpty())
        return;
    QString& numero = SessaoDoPrograma.sessao.NumeroItensCancelados;
    if (numero.isEmpty()) {
        QString gerado;
        ProximoNumeroDocumento(EmpresaPadrao, "CV", "Venda", {}, gerado);
        numero = gerado;
    }
    auto t = [&](const char* c) { return ColocarAspas(ItemEstorno(item, c)); };
    auto n = [&](const char* c) { return ValorSql(item.fieldByName(c).asFloat()); };
    ExecutaSql(
        "insert into vendadet (empresa,tipo,data,Numero,Codigo,Descricao,CodigoFornecedor,unidade,detalhada,"
        "qtde,empresabaixa,precovenda,sittrib,natureza,icms,desconto,vldesconto,acrescimo,vlacrescimo,"
        "comissao,"
        "vlcomissao,indic_arrend_truc,indic_producao,vendedor,total) values (" +
            t("empresa") + "," + ColocarAspas(ItemEstorno(item, "tipo") == "R" ? "R" : "C") + ",curdate()," +
            ColocarAspas(numero) + "," + t("codigo") + "," + t("descricao") + "," + t("codigofornecedor") +
            "," + t("unidade") + "," + t("detalhada") + "," + n("qtde") + "," + t("empresabaixa") + "," +
            n("precovenda") + "," + t("sittrib") + "," + t("natureza") + "," + n("icms") + "," +
            n("desconto") + "," + n("vldesconto") + "," + n("acrescimo") + "," + n("vlacrescimo") + "," +
            n("comissao") + "," + n("vlcomissao") + "," + t("indic_arrend_truc") + "," + t("indic_producao") +
            "," + t("vendedor") + "," + n("total") + ")",
        rede, true);
}

void EstornarItemExcluido(const QString& tabelaDada, const QString& recno, const QString& modo)
{
    const QString tabela = tabelaDada.toLower();
    if (!TabelaItensValida(tabela))
        return;
    Connection* rede = ConexaoRede();
    RunInTransaction(*rede, [&] {
        Dataset item(rede);
        AbrirSql(item, rede,
                 "select numero,tipo,codigo,empresa,empresabaixa,recno,qtde,qtderelacionada,CodigoFornecedor,"
                 "lote from " +
                     tabela + " where recno=" + ColocarAspas(recno) + " for update");
        const QString tipo = TextoCampo(item, "tipo");
        if (!item.isEmpty() && tipo != "3" && tipo != "E") {
            const QString codigo = ItemEstorno(item, "codigo"), empresa = ItemEstorno(item, "empresa");
            // The balance and the batch go back to the stock the row moved.
            const QString empresaEstoque = EmpresaEstoqueItem(item);
            Dataset produto(rede);
            if (LocalizarRegistro(produto, rede, "estoque", "codigo;empresa", codigo + ";" + empresaEstoque,
                                  "recno,saldo,tipoproduto")) {
                const double qtde = QuantidadeBase(item);
                // A service has no balance to give back.
                if (tipo != "R" && produto.fieldByName("tipoproduto").asString().toUpper() != "SERVIÇO") {
                    if (const int sentido = SentidoDoItem(tipo); sentido != 0) {
                        MoverSaldo(produto.fieldByName("recno").asString(), sentido * qtde, rede, true);
                        // Its batch goes back with its balance.
                        AtualizarValidade(sentido > 0 ? "+" : "-", empresaEstoque, codigo,
                                          ItemEstorno(item, "lote"), {},
                                          produto.fieldByName("tipoproduto").asString(), qtde);
                    }
                }
                if (modo.trimmed().isEmpty()) {
                    RegistrarItemCancelado(tabela, recno);
                    const QString serie = ItemEstorno(item, "CodigoFornecedor").trimmed();
                    const QString empresaSerie = !empresa.trimmed().isEmpty() ? empresa : EmpresaPadrao;
                    if (!serie.isEmpty() && BuscarCampo2("serie", rede, "CodigoBarra;empresa",
                                                         serie + ";" + empresaSerie, "recno")
                                                .isEmpty()) {
                        Dataset compra(rede);
                        if (LocalizarRegistro(compra, rede, "seriecp", "CodigoBarra;empresa",
                                              serie + ";" + empresaSerie, "codigo,numero"))
                            ExecutaSql("insert into serie (empresa,codigobarra,codigo,numero) values (" +
                                           ColocarAspas(empresaSerie) + "," + ColocarAspas(serie) + "," +
                                           ColocarAspas(ItemEstorno(compra, "codigo")) + "," +
                                           ColocarAspas(ItemEstorno(compra, "numero")) + ")",
                                       rede, true);
                    }
                }
            }
        }
        if (!item.isEmpty())
            ExecutaSql("delete from grademovimento where numero=" + ColocarAspas(TextoCampo(item, "numero")) +
                           " and codigo=" + ColocarAspas(TextoCampo(item, "codigo")) +
                           " and empresa=" + ColocarAspas(TextoCampo(item, "empresa")),
                       rede);
        ExecutaSql("delete from " + tabela + " where recno=" + ColocarAspas(recno), rede);
    });
}

bool VerificarSaldoExclusaoDocumento(const QString& sql)
{
    Connection* rede = ConexaoRede();
    Dataset itens(rede);
    if (!AbrirSql(itens, rede, sql))
        return false;
    // Each product is weighed against all it would lose: its stock units (an item bought by the
    // box of twelve gives back twelve each, as its reversal does), summed over the document's
    // items of that product.
    QHash<QString, double> retirado;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (ItemEstorno(itens, "tipo") == "R")
            continue;
        const QString empresa = ItemEstorno(itens, "empresa"), codigo = ItemEstorno(itens, "codigo");
        double& quantidade = retirado[empresa + QChar(0) + codigo];
        quantidade += QuantidadeBase(itens);
        if (!VerificarSaldoNegativo(empresa, codigo, ItemEstorno(itens, "tipo"), quantidade))
            return false;
    }
    return true;
}
