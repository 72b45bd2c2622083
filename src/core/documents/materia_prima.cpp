/*
 * Writes the raw materials of sold products off the stock, undoes those write-offs, and
 * recalculates product costs from a purchase. A write-off is itself a document in the sale's own
 * tables, one for each sold item that has a sheet in `kitprima`. It is tied to that item by a text
 * in `placa`, and the undoing finds it by that text, the type and the client name, so these three
 * must stay the same on both sides. The cost recalculation is independent of the write-offs. All
 * three jobs do their writes in one transaction, but only the write-off and the recalculation turn
 * an SqlError into a message; the undoing lets it reach the caller.
 */
#include "core/documents/materia_prima.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/custo_entrada.h"
#include "core/documents/document_counters.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDate>

namespace {

// Serves both as the search key and as the name inserted, so a changed text would no longer find
// the existing supplier and would create another.
const QString FornecedorMateriaPrima = "Saida Matéria Prima";

// The supplier and salesperson the write-off documents name, created the first time.
void CriarParceirosMateriaPrima(const QString& empresa, Connection* rede)
{
    // The search does not look at the company: one row serves all of them, and the insert records
    // the company that first needed it.
    if (PrimeiroCampoSql("select recno from fornec where fantasia=" + ColocarAspas(FornecedorMateriaPrima) +
                             " limit 1",
                         rede)
            .isEmpty())
        ExecutaSql("insert into fornec (empresa,fantasia,nome,contato,cidade,uf,estado,historico) values (" +
                       ColocarAspas(empresa) + "," + ColocarAspas(FornecedorMateriaPrima) + "," +
                       ColocarAspas(FornecedorMateriaPrima) +
                       ",'Produção','Salvador','BA','Bahia','Este fornecedor foi criado pelo Tarvel para dar "
                       "baixa de matéria prima da ficha técnica')",
                   rede, true);
    // Same pattern as the supplier: found by `apelido` in any company, created only when absent.
    // Both inserts run in the caller's transaction, so a failed write-off takes them back too.
    if (PrimeiroCampoSql("select recno from vendedor where apelido='Taldex' limit 1", rede).isEmpty())
        ExecutaSql(
            "insert into vendedor (empresa,apelido,nome,historico) values (" + ColocarAspas(empresa) +
                ",'Taldex','Taldex - Nivaro System','funcionário criado pelo Tarvel em referência a baixa "
                "de matéria prima da ficha técnica')",
            rede, true);
}

// One sold item's write-off document; the sale's company and number name it.
void BaixarItemMateriaPrima(Dataset& vendido, Dataset& ficha, const QString& tabela, Connection* rede)
{
    const QString empresa = vendido.fieldByName("empresa").asString();
    QString numero;
    // The number comes back through the last argument. If it is still empty the throw cancels the
    // write-offs of the whole sale, not just this item's.
    ProximoNumeroDocumento(empresa, "SI", "Venda", {}, numero);
    if (numero.isEmpty())
        throw SqlError(0, "sem número de saída interna");
    CabecalhoMovimento c;
    c.tabela = tabela;
    c.empresa = empresa;
    c.maquina = CodigoMaquina;
    c.operador = NomeUsuario;
    // The type and the client name below are search conditions in EstornarBaixaMateriaPrima, so a
    // change to either must be made there as well.
    c.tipo = "5";
    c.contador = "SI";
    c.cliente = "SAIDA MATERIA PRIMA";
    c.vendedor = "NIVARO";
    // This is the link back to the sold item: item 77 of sale 1050 gives "1050(77)". The undoing
    // builds the same text from its own arguments and compares it whole, so the format has to
    // match exactly.
    c.placa = vendido.fieldByName("numero").asString() + "(" + vendido.fieldByName("recno").asString() + ")";
    c.destinatario = c.observacao = vendido.fieldByName("descricao").asString();
    c.numeroDesejado = numero;
    if (GravarCabecalhoMovimento(c).isEmpty())
        throw SqlError(0, "cabeçalho da saída interna não gravado");
    // The sheet gives each raw material per unit of the product: an item sold in a related unit
    // (a box of six) takes its quantity times the units of the relation, as its stock moved.
    const double relacao = vendido.fieldByName("qtderelacionada").asFloat();
    // A relation of zero or less counts as one. Two boxes of six make 12 units, two items without
    // a relation stay 2.
    const double vendida = vendido.fieldByName("qtde").asFloat() * (relacao > 0 ? relacao : 1);
    // The costs are exact decimals kept at four places, ties to even, as every unit cost is; the
    // document's total is the sum of its items' as written.
    const Dinheiro um = Dinheiro::deInteiro(1);
    Dinheiro total;
    for (ficha.first(); !ficha.eof(); ficha.next()) {
        const double porUnidade = ficha.fieldByName("qtde").asFloat();
        // The quantity of material that leaves the stock: 12 units sold at 0.25 per unit take 3.
        const double k = vendida * porUnidade;
        const QString baixa = ficha.fieldByName("empresabaixa").asString();
        // The stock company is the one the sheet line names, otherwise the sheet's own. The caller
        // selects sheets by the sale's company, so in that case it is the sale's.
        const QString empresaEstoque =
            baixa.trimmed().isEmpty() ? ficha.fieldByName("empresa").asString() : baixa;
        // The item stores the company only when it differs from the sale's, ignoring case. The
        // undoing reads a blank here as the sale's company, which leads back to the same stock.
        const QString empresaBaixaItem = baixa.toUpper() != empresa.toUpper() ? baixa : QString();
        const QString materia = ficha.fieldByName("codigo").asString();
        // The sheet's cost is the line's, per unit of the product (its quantity × the material's
        // cost): the item takes the material's own cost as its price, and the line's cost for
        // every unit sold as its total.
        const double custoLinha = ficha.fieldByName("precocusto").asFloat();
        const Dinheiro linha = Dinheiro::deDouble(custoLinha);
        // Cur4Razao multiplies the first two values and divides by the third. A line cost of 1,00
        // for 0.25 of material gives 4,00 for a whole unit of it. Without a positive quantity
        // there is nothing to divide by, and the line's cost itself becomes the price.
        const Dinheiro custoUnitario =
            porUnidade > 0 ? Cur4Razao(linha, um, Dinheiro::deDouble(porUnidade)) : Cur4Razao(linha, um, um);
        // Taken from the line's cost rather than from the rounded unit price, so that rounding is
        // not multiplied. With 12 units sold at 1,00 the total is 12,00, the same as 3 of material
        // at 4,00.
        const Dinheiro custoItem = Cur4Razao(linha, Dinheiro::deDouble(vendida), um);
        Dataset m(rede);
        AbrirSql(m, rede,
                 "select descricao,unidade,detalhada,precocusto from estoque where codigo=" +
                     ColocarAspas(materia) + " and empresa=" + ColocarAspas(empresaEstoque) + " limit 1");
        const bool achada = !m.isEmpty();
        // Defaults for a material missing from the stock: the item is still written and keeps its
        // cost, but under this description. EstornarBaixaMateriaPrima compares the description
        // with the same text to know that no stock moved, so the two must be changed together.
        QString descricao = "Produto não encontrado rever kit matéria prima", detalhada = descricao,
                unidade = vendido.fieldByName("unidade").asString();
        if (achada) {
            const double recalculado = m.fieldByName("precocusto").asFloat() * porUnidade;
            // One is added to both sides because qFuzzyCompare is not reliable when a value is
            // zero. A difference leads only to a log entry; the amounts worked out above still
            // come from the sheet.
            if (!qFuzzyCompare(1 + custoLinha, 1 + recalculado))
                GravarLog("auto ajuste custo kitprima",
                          "código       : " + vendido.fieldByName("codigo").asString() + CRLF +
                              "emrpesa bx   : " + baixa + CRLF + "mat prima    : " + materia + CRLF +
                              "custo antes  : " + TextoGeral(custoLinha) + CRLF +
                              "custo depois : " + TextoGeral(recalculado) + CRLF);
            descricao = m.fieldByName("descricao").asString();
            detalhada = m.fieldByName("detalhada").asString();
            unidade = m.fieldByName("unidade").asString();
        }
        // Quantity, price and total are written as calculated here. The stored quantity is also
        // what the undoing gives back to the stock, so it must equal the amount subtracted below.
        ExecutaSql(
            "insert into " + tabela +
                "det (empresa,maquina,tipo,numero,data,codigo,descricao,unidade,detalhada,empresabaixa,qtde,"
                "precovenda,indic_arrend_truc,indic_producao,total) values (" +
                ColocarAspas(empresa) + "," + ColocarAspas(CodigoMaquina) + ",'5'," + ColocarAspas(numero) +
                ",curdate()," + ColocarAspas(materia) + "," + ColocarAspas(descricao) + "," +
                ColocarAspas(unidade) + "," + ColocarAspas(detalhada) + "," + ColocarAspas(empresaBaixaItem) +
                "," + ValorSql(k) + "," + ValorSql(custoUnitario.paraDouble()) + ",'T','P'," +
                ValorSql(custoItem.paraDouble()) + ")",
            rede, true);
        // The balance is changed relative to its current value, so a movement made by another
        // workstation meanwhile is not overwritten.
        if (achada)
            ExecutaSql("update estoque set saldo=saldo-" + ValorSql(k) +
                           ",atualizadodatahora=now() where codigo=" + ColocarAspas(materia) +
                           " and empresa=" + ColocarAspas(empresaEstoque),
                       rede, true);
        total += custoItem;
    }
    // Set once after the last line, as an absolute value, because the document was created by this
    // same call.
    ExecutaSql("update " + tabela + " set total=" + ValorSql(total.paraDouble()) +
                   " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero),
               rede, true);
}

} // namespace

// The document can be named in three ways, tried in this order: the header's `recno`, the `recno`
// of one of its items, or company and number. Whichever is given, the items of the whole document
// are written off, not just the one named. Nothing is returned; an error in the transaction is
// shown to the user and goes no further.
void BaixarMateriaPrima(const QString& tabelaDada, const QString& recnoVenda, const QString& recnoItem,
                        const QString& numero, const QString& empresa)
{
    // Only the document tables: the name becomes part of the statements.
    const QString tabela = tabelaDada.toLower();
    if (tabela != "venda" && tabela != "os")
        return;
    Connection* rede = ConexaoRede();
    // With no sheet registered at all there is nothing to write off, so the search for the
    // document and its log entry are skipped.
    if (PrimeiroCampoSql("select recno from kitprima limit 1", rede).isEmpty())
        return;
    QString recno = recnoVenda;
    if (recno.trimmed().isEmpty()) {
        Dataset d(rede);
        if (!recnoItem.trimmed().isEmpty())
            AbrirSql(d, rede,
                     "select v.recno from " + tabela + " v join " + tabela +
                         "det i on i.empresa=v.empresa and i.numero=v.numero where i.recno=" +
                         ColocarAspas(recnoItem) + " limit 1");
        else if (!numero.trimmed().isEmpty())
            AbrirSql(d, rede,
                     "select recno from " + tabela + " where empresa=" + ColocarAspas(empresa) +
                         " and numero=" + ColocarAspas(numero) + " limit 1");
        // With no key given, the dataset was not opened and counts as empty, as it does when the
        // search finds nothing; both cases fall into the log entry below.
        recno = d.isEmpty() ? QString() : d.fieldByName("recno").asString();
    }
    // A document that can't be identified is recorded in the log with all the keys received, and
    // no message is shown, so the sale itself goes on.
    if (recno.trimmed().isEmpty()) {
        GravarLog("Programador", "baixa matéria prima não funcionou \r\n ArqBx       :" + tabela + CRLF +
                                     " RecVenda    :" + recnoVenda + CRLF + " RecDet      :" + recnoItem +
                                     CRLF + " RecNumero   :" + numero);
        return;
    }
    Dataset vendidos(rede);
    // Items whose `lote` is 'Master' are left out. The null test is needed because in SQL a
    // comparison of null with 'Master' is not true, and items without a lot would be lost.
    if (!AbrirSql(vendidos, rede,
                  "select i.empresa,i.codigo,i.numero,i.recno,i.descricao,i.qtde,i.qtderelacionada,i.unidade,"
                  "i.codigofornecedor "
                  "from " +
                      tabela + " v join " + tabela +
                      "det i on i.empresa=v.empresa and i.numero=v.numero where v.recno=" +
                      ColocarAspas(recno) + " and (i.lote is null or i.lote<>'Master') order by i.recno") ||
        vendidos.isEmpty())
        return;
    try {
        // All the items of the document share one transaction: if the third item's write-off
        // fails, the first two are undone with it.
        RunInTransaction(*rede, [&] {
            // All the rows belong to a single document and so to one company, which lets one call
            // before the loop be enough.
            CriarParceirosMateriaPrima(vendidos.fieldByName("empresa").asString(), rede);
            for (vendidos.first(); !vendidos.eof(); vendidos.next()) {
                // The sheet is searched in the sale's company by the product's code. A product
                // without one is passed over and gets no write-off document.
                Dataset ficha(rede);
                AbrirSql(ficha, rede,
                         "select * from kitprima where empresa=" +
                             ColocarAspas(vendidos.fieldByName("empresa").asString()) +
                             " and codigoproduto=" + ColocarAspas(vendidos.fieldByName("codigo").asString()) +
                             " order by recno");
                if (!ficha.isEmpty())
                    BaixarItemMateriaPrima(vendidos, ficha, tabela, rede);
            }
        });
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario +
                            ", a baixa da matéria prima não foi gravada, nada foi alterado: " + e.message(),
                        "Atenção", "OK", {.cor = Vermelho});
    }
}

// Undoes the write-offs of one sold item and returns how many documents were removed; zero means
// there were none or the arguments were not usable. There is no catch here, so an SqlError passes
// to the caller after the transaction is undone.
int EstornarBaixaMateriaPrima(const QString& tabelaDada, const QString& numero, const QString& recnoItem,
                              const QString& empresa)
{
    const QString tabela = tabelaDada.toLower();
    // Both the number and the item's `recno` are needed because together they form the link text.
    // The table name is limited to two values since it is joined into the statements.
    if ((tabela != "venda" && tabela != "os") || numero.trimmed().isEmpty() || recnoItem.trimmed().isEmpty())
        return 0;
    // The write-offs are found by their link alone: the sheet may have changed or gone since.
    Connection* rede = ConexaoRede();
    int desfeitas = 0;
    RunInTransaction(*rede, [&] {
        // Reset inside the body so that the count belongs to this run of the transaction alone.
        desfeitas = 0;
        Dataset baixas(rede);
        // `for update` holds the rows found until the transaction ends, so two workstations can't
        // both read the same write-off and give its stock back twice.
        AbrirSql(baixas, rede,
                 "select recno,numero from " + tabela + " where empresa=" + ColocarAspas(empresa) +
                     " and tipo='5' and cliente='SAIDA MATERIA PRIMA' and placa=" +
                     ColocarAspas(numero + "(" + recnoItem + ")") + " for update");
        for (baixas.first(); !baixas.eof(); baixas.next()) {
            const QString numeroBaixa = baixas.fieldByName("numero").asString();
            Dataset itens(rede);
            // The items are locked as well, because the quantities read here are the ones returned
            // to the stock.
            AbrirSql(itens, rede,
                     "select recno,codigo,qtde,empresabaixa,descricao from " + tabela + "det where empresa=" +
                         ColocarAspas(empresa) + " and numero=" + ColocarAspas(numeroBaixa) + " for update");
            for (itens.first(); !itens.eof(); itens.next()) {
                // The material left the stock of the company the sheet names for it, the sale's
                // own when it names none; a material that was missing moved nothing.
                const QString baixa = itens.fieldByName("empresabaixa").asString().trimmed();
                const QString empresaEstoque = baixa.isEmpty() ? empresa : baixa;
                // An item written as 3 adds 3 back. The quantity comes from the stored item and is
                // not worked out from the sheet again.
                if (itens.fieldByName("descricao").asString() !=
                    "Produto não encontrado rever kit matéria prima")
                    ExecutaSql("update estoque set saldo=saldo+" +
                                   ValorSql(itens.fieldByName("qtde").asFloat()) +
                                   ",atualizadodatahora=now() where codigo=" +
                                   ColocarAspas(itens.fieldByName("codigo").asString()) +
                                   " and empresa=" + ColocarAspas(empresaEstoque),
                               rede, true);
                // Removed whether or not stock was returned, so that a line for a missing material
                // does not stay behind without its header.
                ExecutaSql("delete from " + tabela +
                               "det where recno=" + ColocarAspas(itens.fieldByName("recno").asString()),
                           rede, true);
            }
            // The header goes last, once its items have been handled, and is deleted by `recno`,
            // so no other document can be hit.
            ExecutaSql("delete from " + tabela +
                           " where recno=" + ColocarAspas(baixas.fieldByName("recno").asString()),
                       rede, true);
            GravarLog("Excluir Ítem", "Baixa de matéria prima " + numeroBaixa + " desfeita com o ítem " +
                                          recnoItem + " de " + numero);
            ++desfeitas;
        }
    });
    return desfeitas;
}

// Goes through the purchase's items and updates each product's cost, average cost and, under
// conditions, its previous cost. It does nothing when the document has no items, when the setting
// is off or when the header isn't of type "2". Stock must have received the purchase beforehand,
// because the weighted average subtracts the incoming units from the current balance.
void RecalcularCustoMedio(const QString& empresa, const QString& numero, const QString& maquina,
                          const QString&)
{
    Connection* rede = ConexaoRede();
    Dataset itens(rede);
    // A blank machine adds no filter; otherwise the same filter applies to items and header alike.
    const QString porMaquina = maquina.isEmpty() ? QString() : " and maquina=" + ColocarAspas(maquina);
    if (!AbrirSql(
            itens, rede,
            "select recno,tipo,data,numero,maquina,qtde,precovenda,mva,unidade,codigo,empresa,"
            "icmssubstituicao,vldesconto,qtderelacionada,reducaoicmssubstituicao,vlacrescimo,ipi,total,icms,"
            "desconto,acrescimo,vlipi from vendadet where empresa=" +
                ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + porMaquina) ||
        itens.isEmpty())
        return;
    Dataset cabecalho(rede);
    AbrirSql(
        cabecalho, rede,
        "select tipo,numero,maquina,empresa,data,emissao,AcrescimoTotal,DescontoTotal,importacao,Frete from "
        "venda where numero=" +
            ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa) + porMaquina);
    if (!Settings().flag("CustoMudaValor") || cabecalho.isEmpty() ||
        cabecalho.fieldByName("tipo").asString() != "2")
        return;
    // Reads the row on which `itens` currently stands, so it is valid only inside the loop. Any
    // relation below 1 counts as 1.
    const auto relacao = [&] {
        const double k = itens.fieldByName("qtderelacionada").asFloat();
        return k >= 1 ? k : 1.0;
    };
    const bool ponderado = Settings().flag("metodocalculocustomedio");
    // Taken once, so all the products of one run are compared and stamped with the same day even
    // if it passes midnight.
    const QDate hoje = QDate::currentDate();
    try {
        RunInTransaction(*rede, [&] {
            for (itens.first(); !itens.eof(); itens.next()) {
                Dataset p(rede);
                // Read again for each item, so when a product appears twice in the purchase the
                // second pass starts from the costs the first one stored.
                AbrirSql(
                    p, rede,
                    "select recno,codigo,tipoproduto,precocompra,pis,cofins,atualizado,customedio,precocusto,"
                    "saldo,precocustoantigo from estoque where codigo=" +
                        ColocarAspas(itens.fieldByName("codigo").asString()) +
                        " and empresa=" + ColocarAspas(itens.fieldByName("empresa").asString()) + " limit 1");
                // An item whose product isn't in the stock table, or is a service, is skipped
                // without stopping the others.
                if (p.isEmpty() || p.fieldByName("tipoproduto").asString() == "Serviço")
                    continue;
                // The item's share of the header's freight, surcharge and import value is spread
                // over the units it brings in, as the movement form's cost rule spreads it: the
                // document's value is a sum of money, not a count of units.
                const double unidades = itens.fieldByName("qtde").asFloat() * relacao();
                const double c = CustoUnitarioEntrada(
                    cabecalho, itens, false, unidades, itens.fieldByName("mva").asFloat(),
                    p.fieldByName("pis").asString(), p.fieldByName("cofins").asString());
                // The costs are worked out in exact decimals and kept at four places, ties to
                // even, as every unit cost is: a weighted average never stores the binary
                // fraction a double holds for it.
                const Dinheiro um = Dinheiro::deInteiro(1);
                // Multiplying and dividing by one changes nothing but the precision: the cost is
                // brought to four places, so that the equality test below compares like with like.
                const Dinheiro novo = Cur4Razao(Dinheiro::deDouble(c), um, um);
                const Dinheiro custo = Dinheiro::deDouble(p.fieldByName("precocusto").asFloat());
                const Dinheiro saldo = Dinheiro::deDouble(p.fieldByName("saldo").asFloat());
                const Dinheiro entrando = Dinheiro::deDouble(unidades);
                const double antigo = p.fieldByName("precocustoantigo").asFloat();
                Dinheiro medio = Dinheiro::deDouble(p.fieldByName("customedio").asFloat());
                const QDate atualizado = p.fieldByName("atualizado").asDateTime().date();
                const bool mesmoCusto = custo == novo;
                if (ponderado && saldo.positivo()) {
                    // The balance already holds the incoming units, so they are subtracted to get
                    // the earlier ones. With a balance of 150, 50 arriving at 6,00 and a former
                    // cost of 4,00, this is (4 × 100 + 50 × 6) / 150 = 4,6667. The positive
                    // balance required above also prevents a division by zero.
                    medio = Cur4Razao(custo * (saldo - entrando) + entrando * novo, um, saldo);
                } else if (mesmoCusto) {
                    // An unchanged cost leaves the average alone, unless it was never filled.
                    if (medio.zero())
                        medio = novo;
                } else if (medio.zero() || !custo.positivo()) {
                    // With no average yet, or no positive former cost, there is nothing to average
                    // with, so the new cost stands by itself.
                    medio = novo;
                } else if (qFuzzyCompare(1 + itens.fieldByName("precovenda").asFloat(),
                                         1 + p.fieldByName("precocompra").asFloat()) &&
                           itens.fieldByName("data").asDateTime().date() == atualizado) {
                    // The item's price equals the product's purchase price and its date is the day
                    // of the product's last update: the new cost replaces the average instead of
                    // being halved with it.
                    medio = novo;
                } else {
                    // Plain mean of the former average and the new cost, whatever the quantities:
                    // 4,00 and 6,00 give 5,00. It also serves the weighted method when the balance
                    // is not positive.
                    medio = Cur4Razao(medio + novo, um, Dinheiro::deInteiro(2));
                }
                QString sets = "customedio=" + ValorSql(medio.paraDouble()) +
                               ",precocusto=" + ValorSql(novo.paraDouble());
                // The former cost is kept at most once a day: after a change from 4,00 to 6,00
                // today, another run today leaves 4,00 as the previous cost. An unchanged cost
                // with a previous one already stored leaves both that value and the date
                // untouched.
                if (!(antigo != 0 && mesmoCusto) && atualizado != hoje)
                    sets += ",precocustoantigo=" + ValorSql(custo.paraDouble()) +
                            ",atualizado=" + ColocarAspas(hoje.toString(Qt::ISODate));
                ExecutaSql("update estoque set " + sets +
                               " where recno=" + ColocarAspas(p.fieldByName("recno").asString()),
                           rede, true);
                // Passes the new cost on for this product inside the same transaction, after the
                // product's own row has been updated.
                AtualizarCustoKit(itens.fieldByName("empresa").asString(),
                                  itens.fieldByName("codigo").asString(), TextoGeral(novo.paraDouble()));
            }
        });
    } catch (const SqlError& e) {
        // The catch is outside the transaction, so a failure in one product has already undone the
        // costs of those before it.
        MostrarMensagem(NomeUsuario + ", o custo dos produtos da compra [" + numero +
                            "] não foi recalculado, nada foi alterado: " + e.message(),
                        "Atenção", "OK", {.cor = Vermelho});
    }
}
