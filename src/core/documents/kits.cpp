/*
 * Builds the table that lists a company's kits with their values, and posts a kit's components
 * into a `venda` or `os` document. Both jobs price a component through the same SQL expression, so
 * a change to the price rule reaches the list and the posted items together. Posting reads the
 * components once, checks their balances before anything is written, then walks them again inside
 * one transaction that writes items, stock and the document's total. Inside that transaction a
 * failure has to be thrown as SqlError: that is what undoes the components already posted and
 * brings the message to the user.
 */
#include "core/documents/kits.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>

namespace {

// The unit price of a kit row by its rule: blank, the row's own value; otherwise the first
// character chooses the product's price ("2" promotion, "3" resale, "4" promotional resale,
// anything else the sale price). `kit` and `produto` are SQL aliases.
QString PrecoRegraKit(const QString& kit, const QString& produto)
{
    // The result is SQL text, not a price, so callers wrap it in parentheses before multiplying it
    // or giving it an alias. Only the first character of the rule counts: a `tipopreco` of "3" or
    // of "3 x" both pick `precorevenda`. A null rule is treated as a blank one through coalesce.
    return "case when trim(coalesce(" + kit + ".tipopreco,''))='' then " + kit + ".valor else case left(" +
           kit + ".tipopreco,1) when '2' then " + produto + ".precopromocao when '3' then " + produto +
           ".precorevenda when '4' then " + produto + ".precopromocaorevenda else " + produto +
           ".precovenda end end";
}

// The user's name is put directly in front of the text, so each text has to bring its own leading
// space or comma.
void AvisoKit(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

} // namespace

QString TabelaKits()
{
    // The name is joined into statements without quotes, so everything except letters, digits and
    // underscore is dropped from the machine code: "PC-01" gives `tempkitPC01`.
    return "tempkit" + QString(CodigoMaquina).remove(QRegularExpression("[^A-Za-z0-9_]"));
}

// Works in three steps: check that the company has kits, make sure the table exists, then replace
// its rows. True comes back only once the replacement has been completed.
bool CriarListaKits(const QString& empresa)
{
    Connection* rede = ConexaoRede();
    // Checked before the table is touched, so a company without kits leaves the previous list as
    // it was.
    if (PrimeiroCampoSql("select recno from kit where empresa=" + ColocarAspas(empresa) + " limit 1", rede)
            .isEmpty()) {
        AvisoKit(" não existem kits definidos para a empresa [" + empresa + "] !!!");
        return false;
    }
    const QString t = TabelaKits();
    MostrarAlerta("Montando Kit", 0);
    // Table creation stays outside the transaction below because in MySQL such a statement commits
    // whatever is open. With `if not exists`, later runs reuse the same table.
    ExecutaSql("create table if not exists " + t +
                   " (Recno int auto_increment primary key,KitCodigo varchar(10),Descricao varchar(30),"
                   "Valor double(16,4))",
               rede);
    // A rule that names a product the company lacks adds nothing to the kit's value; the kit's
    // description is the first one given among its rows.
    bool feito = false;
    try {
        RunInTransaction(*rede, [&] {
            ExecutaSql("delete from " + t, rede);
            // One row per kit code, in the order of each kit's first `recno`. group_concat and sum
            // both skip nulls: nullif drops blank descriptions so that substring_index takes the
            // first real one, and a row whose priced product is missing drops out of the sum. The
            // left join keeps rows with a blank rule even without a product, since they carry
            // their own value. Two units at 10,00 and half a unit at 4,00 give a kit value of
            // 22,00.
            ExecutaSql("insert into " + t +
                           " (kitcodigo,descricao,valor) select k.kitcodigo,substring_index(group_concat("
                           "nullif(k.descricao,'') order by k.recno separator '\\n'),'\\n',1),sum(case when "
                           "trim(coalesce(k.tipopreco,''))<>'' and e.recno is null then null else (" +
                           PrecoRegraKit("k", "e") +
                           ")*k.kitdoubleqtde end) from kit k left join estoque e on e.empresa=k.empresa and "
                           "e.codigo=k.codigoproduto where k.empresa=" +
                           ColocarAspas(empresa) + " group by k.kitcodigo order by min(k.recno)",
                       rede);
        });
        // Reached only when the transaction has returned without an error, so a failed insert
        // leaves the result false.
        feito = true;
    } catch (const SqlError&) {
        // ExecutaSql has logged the failure; the list stays empty.
    }
    // Runs after success and after a caught failure alike, so the notice raised above is cleared
    // in both cases.
    MostrarAlerta({}, 0);
    return feito;
}

// Returns false in three cases: no components found, a balance that refuses, or an error during
// posting. The first gives no message here; the other two do. Nothing has been written to the
// document in any of them.
bool LancarProdutosKit(const DocumentoKit& documento, const QString& kit, const QString& quantidade)
{
    Connection* rede = ConexaoRede();
    // A negative number is also taken as 1, because only a value above zero is accepted.
    const double kits = TextoParaValor(quantidade) > 0 ? TextoParaValor(quantidade) : 1;
    // A component's quantity is the one with decimals, as the list values it: the whole-number
    // copy the kit editor keeps would post half a unit as none or one.
    Dataset componentes(rede);
    // coalesce falls back to `kitqtde` only where `kitdoubleqtde` is null; a stored zero is kept
    // as zero. The dataset is walked twice, once for the balance check and once for posting, which
    // is why both loops begin with first().
    if (!AbrirSql(
            componentes, rede,
            "select recno,codigoproduto,coalesce(kitdoubleqtde,kitqtde) as qtde,tipopreco,valor from kit "
            "where kitcodigo=" +
                ColocarAspas(kit) + " and empresa=" + ColocarAspas(documento.empresa) + " order by recno") ||
        componentes.isEmpty())
        return false;
    const QString prefixo = documento.numero.left(2).toUpper();
    const bool orcamento = prefixo == "OR";
    // The check is skipped only for a quote, and only with this setting on. With the setting off a
    // quote is checked too, although it will move no stock.
    if (!(orcamento && Settings().flag("estoquenegativoorcamentomovimento"))) {
        for (componentes.first(); !componentes.eof(); componentes.next()) {
            // The need is for all the kits asked for: half a unit per kit and three kits require
            // 1.5. The posting loop repeats this calculation, so the two must stay alike.
            const double qtde = componentes.fieldByName("qtde").asFloat() * kits;
            if (!AlertaSaldo({}, documento.empresa, componentes.fieldByName("codigoproduto").asString(),
                             TextoGeral(qtde))) {
                AvisoKit(" não será possível lançar os itens do kit [" + kit +
                         "] corrija o problema e volte a tentar !!!");
                // Leaving here is enough to refuse the whole kit, since the transaction has not
                // begun yet.
                return false;
            }
        }
    }
    // "OS" and "OR" numbers share the `os` tables; every other prefix goes to `venda`. The item
    // table's name is the header's plus "det".
    const bool servico = prefixo == "OS" || orcamento;
    const QString cabecalho = servico ? "os" : "venda";
    const QString itens = cabecalho + "det";
    // This flag decides about stock on both paths: it is tested before the balance update of an
    // existing item and handed to the writer of a new one.
    const QString mover = orcamento ? "N" : "S";
    try {
        RunInTransaction(*rede, [&] {
            Dataset doc(rede);
            // Salesperson and commission are read once from the header and apply to all the
            // components posted.
            AbrirSql(doc, rede,
                     "select vendedor,comissao from " + cabecalho + " where numero=" +
                         ColocarAspas(documento.numero) + " and empresa=" + ColocarAspas(documento.empresa));
            const QString vendedor = doc.fieldByName("vendedor").asString();
            const double comissaoDocumento = doc.fieldByName("comissao").asFloat();
            for (componentes.first(); !componentes.eof(); componentes.next()) {
                const QString codigo = componentes.fieldByName("codigoproduto").asString();
                Dataset p(rede);
                // The join is by the kit row's own `recno`, not by product code, so a product that
                // appears in two rows of the kit gets the price of the row being posted.
                AbrirSql(p, rede,
                         "select e.*,(" + PrecoRegraKit("k", "e") +
                             ") as precokit from estoque e join kit k on k.recno=" +
                             ColocarAspas(componentes.fieldByName("recno").asString()) +
                             " where e.codigo=" + ColocarAspas(codigo) +
                             " and e.empresa=" + ColocarAspas(documento.empresa) + " limit 1");
                // The list merely leaves such a product out of the kit's value, while posting
                // refuses the kit: the throw rolls back the components already written.
                if (p.isEmpty())
                    throw SqlError(0, "produto [" + codigo + "] do kit não existe");
                const double preco = p.fieldByName("precokit").asFloat();
                const double qtde = componentes.fieldByName("qtde").asFloat() * kits;
                // Half a unit at 9,99 is 5,00 in the item and in the document's total: the item's
                // amount is taken to the cent, halves up.
                const double total =
                    (Dinheiro::deDouble(qtde) * Dinheiro::deDouble(preco)).emCentavos().paraDouble();
                // Looked up anew for each component, inside the loop, since the answer depends on
                // the product being posted.
                Dataset existente(rede);
                AbrirSql(existente, rede,
                         "select recno from " + itens + " where numero=" + ColocarAspas(documento.numero) +
                             " and empresa=" + ColocarAspas(documento.empresa) +
                             " and codigo=" + ColocarAspas(codigo) + " limit 1");
                // Another company's document may carry the same number: only this one's item takes
                // the kit.
                if (!existente.isEmpty()) {
                    // Relative, as the header's total below: the item may be changed meanwhile on
                    // another workstation holding the same document.
                    ExecutaSql("update " + itens + " set qtde=qtde+" + ValorSql(qtde) + ",total=total+" +
                                   ValorSql(total) +
                                   " where recno=" + ColocarAspas(existente.fieldByName("recno").asString()),
                               rede, true);
                    // The added quantity leaves the stock as a new item's would.
                    if (mover == "S")
                        AtualizarSaldoEstoque({}, documento.empresa, "codigo", codigo, TextoGeral(qtde),
                                              documento.tipo, {});
                } else {
                    QString percentual;
                    double valorComissao = 0;
                    const double comissaoProduto = p.fieldByName("comissaoproduto").asFloat();
                    // A commission set on the document leaves the item's percentage blank and its
                    // value at zero. Without one, the product's own percentage comes first, then
                    // the salesperson's. A product at 3 percent on a total of 50,00 gives 1,50.
                    if (comissaoProduto > 0 && comissaoDocumento == 0) {
                        percentual = TextoGeral(comissaoProduto);
                        valorComissao = total * comissaoProduto / 100;
                    } else if (comissaoDocumento == 0) {
                        // A blank or non-numeric answer converts to 0, so a salesperson without a
                        // percentage yields no commission instead of an error.
                        const double doVendedor =
                            PrimeiroCampoSql(
                                "select percentual from vendedor where nome=" + ColocarAspas(vendedor) +
                                    " and empresa=" + ColocarAspas(documento.empresa),
                                rede)
                                .toDouble();
                        percentual = TextoGeral(doVendedor);
                        valorComissao = total * doVendedor / 100;
                    }
                    ItemMovimento item;
                    item.Numero = documento.numero;
                    item.Empresa = documento.empresa;
                    item.Maquina = documento.maquina;
                    item.Tipo = documento.tipo;
                    item.Codigo = codigo;
                    // Each pair joins a text field of the item to the `estoque` column that fills
                    // it; one more copied field needs only one more pair. The first entry spells
                    // out std::pair because the type of the list is deduced from it.
                    for (const auto& [campo, coluna] : {std::pair{&item.Descricao, "descricao"},
                                                        {&item.CodigoFornecedor, "codigofornecedor"},
                                                        {&item.Detalhada, "detalhada"},
                                                        {&item.ClassificacaoFiscal, "classificacaofiscal"},
                                                        {&item.Icms, "icms"},
                                                        {&item.ReducaoBase, "reducaobase"},
                                                        {&item.iss, "iss"},
                                                        {&item.Unidade, "unidade"},
                                                        {&item.natureza, "natureza"},
                                                        {&item.SitTrib, "tributaria"}})
                        *campo = p.fieldByName(coluna).asString();
                    // The item keeps its product's kind by its first letter, as the item writer
                    // fills it from the product ("S" service, "M" raw material paint the grid).
                    item.converte = p.fieldByName("tipoproduto").asString().left(1);
                    item.PrecoVenda = TextoGeral(preco);
                    item.Qtde = TextoGeral(qtde);
                    item.Total = TextoGeral(total);
                    item.Comissao = percentual;
                    item.VlComissao = TextoGeral(valorComissao);
                    item.Vendedor = vendedor;
                    // Discounts and surcharges start at zero, so the item's total is simply
                    // quantity times price, rounded to the cent.
                    item.Desconto = item.Acrescimo = item.VlDesconto = item.VlAcrescimo = "0";
                    // An empty result means the item was not written. It is turned into an
                    // exception because a plain return would let the transaction go on to the
                    // header's total.
                    if (GravarItemMovimento(itens, mover, item).isEmpty())
                        throw SqlError(0, "item do kit [" + codigo + "] não gravado");
                }
                // Runs for merged and new items alike, with the same rounded amount that went into
                // the item, so header and items grow by equal sums.
                ExecutaSql("update " + cabecalho + " set total=total+" + ValorSql(total) +
                               " where numero=" + ColocarAspas(documento.numero) +
                               " and empresa=" + ColocarAspas(documento.empresa),
                           rede, true);
            }
        });
    } catch (const SqlError& e) {
        // By now the transaction has been undone, so the text can promise that nothing was
        // changed.
        MostrarMensagem(NomeUsuario + ", o kit [" + kit +
                            "] não foi lançado, nada foi alterado: " + e.message(),
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    return true;
}
