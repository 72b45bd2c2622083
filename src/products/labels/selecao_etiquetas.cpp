/*
 * Fills this machine's label list from the products of the network database. SelecionarEtiquetas
 * first settles the counts in estoque.codbarra: from the documents of a period, as one for all, or
 * as they already stand. It then reads the products whose count is above zero and writes one list
 * row per product, or hands the product to EscreverCelulas for one row per grid cell. The counts
 * are changed in a transaction on Rede and the rows are written in one on Tmp, so the rows must be
 * finished before the listed counts are cleared.
 */
#include "products/labels/selecao_etiquetas.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "products/labels/tabela_etiquetas.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Gives a screen date as a quoted SQL date, so 05/03/2024 becomes a quoted 2024-03-05. A text that
// is not a full valid date, such as 31/02/2024, becomes an unquoted null, so callers join the
// result to a statement without quoting it again.
QString DataSqlTela(const QString& data)
{
    const QDate d = QDate::fromString(data.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QString("null");
}

// Looks at the day only: the first two characters must read as a number above zero. 05/03/2024
// gives 5 and counts as filled, while an empty text gives 0 and leaves that end of the document
// period open.
bool DataPreenchida(const QString& data)
{
    return data.left(2).toInt() > 0;
}

// The grid cells of a product with their label counts.
void EscreverCelulas(Dataset& produto, const OpcoesSelecaoEtiquetas& o, const QString& campoOrdem,
                     const QString& codigo, const QString& inicio)
{
    // Only saldo and codigofornecedor, in any letter case, pass from the caller into the SQL;
    // another field name, such as descricao, falls back to the first grid description, because the
    // cell query does not return it.
    const QString ordem = QString(campoOrdem).toLower();
    const QString ordemGrade = ordem == "saldo" || ordem == "codigofornecedor"
                                   ? " order by " + ordem + " "
                                   : QString(" order by DescGrade1 ");
    const QString recno = produto.fieldByName("recno").asString();
    QString sql;
    if (o.compras || o.entradasInternas) {
        // locate searches for the movement's type inside this text, so with both choices on, a
        // movement of type 4 or of type 2 is found in 4,2.
        const QString tipos = o.compras && o.entradasInternas ? "4,2" : o.compras ? "2" : "4";
        sql =
            "select grade.recno,  grade.codigofornecedor  ,sum(grademovimento.qtde) as "
            "saldo,gradedesc1.gradedesc1 "
            "as DescGrade1,gradedesc2.gradedesc2 as DescGrade2\r from grademovimento \r inner join vendadet "
            "on "
            "vendadet.data>=" +
            DataSqlTela(inicio) + " and vendadet.data<=" + DataSqlTela(o.fim) +
            "\r                        and vendadet.recno=grademovimento.id_vendadet \r inner join grade on "
            "grade.recno=grademovimento.id_grade and grade.id_estoque=" +
            ColocarAspas(recno) +
            "  left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 \r left join gradedesc2 on "
            "gradedesc2.recno=grade.id_gradedesc2 \r where locate(grademovimento.tipo," +
            ColocarAspas(tipos) + ")>0 \r group by gradedesc1,gradedesc2" + ordemGrade;
    } else {
        // Without a period choice, saldo is the cell's stock: entries minus exits. Each sum goes
        // through COALESCE because a cell with no movement of a kind sums to null, which would
        // make the whole difference null; 10 entered and nothing taken out gives 10 - 0 = 10. The
        // variables @id_gr1 and @id_gr2 are assigned in the column before the subquery that reads
        // them, so the column order matters.
        sql = "select recno, codigofornecedor,@id_gr1:=id_gradedesc1 as id_gradedesc1, (select  gradedesc1 "
              "from "
              "gradedesc1 where recno=(select @id_gr1) ) as DescGrade1,@id_gr2:=id_gradedesc2 as "
              "id_gradedesc2, "
              "(select  gradedesc2 from gradedesc2 where recno=(select @id_gr2) ) as DescGrade2, ( COALESCE( "
              "(select sum(qtde) from grademovimento where locate(tipo," +
              ColocarAspas(TiposEntradaEstoque) +
              ")>0 and id_grade=grade.recno group by id_grade),0 )- COALESCE( (select sum(qtde) from "
              "grademovimento where locate(tipo," +
              ColocarAspas(TiposSaidaEstoque) +
              ")>0 and id_grade=grade.recno group by id_grade),0 ) ) as saldo from grade where id_estoque=" +
              ColocarAspas(recno) + ordemGrade;
    }
    Dataset celulas(&QvDbGlobal().Rede);
    if (!AbrirSql(celulas, &QvDbGlobal().Rede, sql))
        return;
    auto t = [&](const char* c) { return ColocarAspas(produto.fieldByName(c).asString()); };
    auto n = [&](const char* c) { return ColocarAspas(ValorSql(produto.fieldByName(c).asFloat())); };
    const QString descricao = PrimeiroNaoVazio(produto.fieldByName("descricaoetiqueta").asString().trimmed(),
                                               produto.fieldByName("descricao").asString());
    for (celulas.first(); !celulas.eof(); celulas.next()) {
        // With one label per cell asked for, the balance is not looked at and even a cell without
        // stock gets a row. Otherwise cells of 3, 0 and -1 give a single row of quantity 3.
        const double qtde = o.umaEtiqueta ? 1 : celulas.fieldByName("saldo").asFloat();
        if (qtde <= 0)
            continue;
        const QString fabrica = PrimeiroNaoVazio(celulas.fieldByName("codigofornecedor").asString().trimmed(),
                                                 produto.fieldByName("codigofornecedor").asString());
        ExecutaSqlTmp(
            "insert into " + TabelaListaEtiquetas() +
                " (empresa,codigo,codigofornecedor,descricao,local,fantasia,extra1,extra2,extra3,grupo,"
                "PrecoPromocao,PrecoRevenda,PrecoPromocaoRevenda,gradedesc1,gradedesc2,precovenda,qtde) "
                "VALUES (" +
                t("empresa") + "," + ColocarAspas(codigo) + "," + ColocarAspas(fabrica) + "," +
                ColocarAspas(descricao) + "," + t("localizacao") + "," +
                ColocarAspas(Settings().text("Empresa")) + "," + t("estoqueextra1") + "," +
                t("estoqueextra2") + "," + t("estoqueextra3") + "," + t("grupo") + "," + n("PrecoPromocao") +
                "," + n("PrecoRevenda") + "," + n("PrecoPromocaoRevenda") + "," +
                ColocarAspas(celulas.fieldByName("DescGrade1").asString()) + "," +
                ColocarAspas(celulas.fieldByName("DescGrade2").asString()) + "," + n("precovenda") + "," +
                ColocarAspas(ValorSql(qtde)) + ")",
            false, true);
    }
}

} // namespace

QString SelecionarEtiquetas(const OpcoesSelecaoEtiquetas& o, const QString& sqlLista,
                            const QString& campoOrdem, const std::function<void(int, int)>& progresso)
{
    const QString tabela = TabelaListaEtiquetas();
    // Both scratch tables are emptied before anything else, so that an early return further down
    // leaves no labels of an earlier selection to print.
    ExecutaSqlTmp("delete from " + tabela, false, true);
    ExecutaSqlTmp("delete from " + TabelaCodBarra(), false, true);
    // The counts of every product change together, or not at all.
    RunInTransaction(QvDbGlobal().Rede, [&] {
        if (o.compras || o.entradasInternas) {
            QString condicao = o.compras && o.entradasInternas ? "(Tipo=4 or Tipo=2)"
                               : o.compras                     ? "(Tipo=2)"
                                                               : "(Tipo=4)";
            if (DataPreenchida(o.inicio))
                condicao += " and Data>=" + DataSqlTela(o.inicio);
            if (DataPreenchida(o.fim))
                condicao += " and Data<=" + DataSqlTela(o.fim);
            // Every count starts at zero so that only products on the documents of the period end
            // up with labels from them.
            ExecutaSql("update estoque set codbarra=0", &QvDbGlobal().Rede);
            Dataset documentos(&QvDbGlobal().Rede);
            AbrirSql(documentos, &QvDbGlobal().Rede,
                     "select recno,Numero,Empresa from venda where " + condicao);
            const int total = documentos.recordCount();
            int linha = 0;
            for (documentos.first(); !documentos.eof(); documentos.next()) {
                if (progresso)
                    progresso(total, ++linha);
                const QString empresa = documentos.fieldByName("Empresa").asString();
                Dataset itens(&QvDbGlobal().Rede);
                AbrirSql(itens, &QvDbGlobal().Rede,
                         "select qtde,codigo,empresa from vendadet where Numero=" +
                             ColocarAspas(documentos.fieldByName("Numero").asString()) +
                             " and Empresa=" + ColocarAspas(empresa) + " order by Codigo");
                for (itens.first(); !itens.eof(); itens.next()) {
                    // Whole labels only: a fractional quantity counts as none. The last item read sets
                    // the count.
                    const double q = itens.fieldByName("qtde").asFloat();
                    // A quantity of 3 gives 3 and 2.5 gives 0. A negative whole quantity is stored
                    // as it is, but the CodBarra>0 condition below keeps that product off the
                    // list.
                    const qint64 etiquetas = q == std::floor(q) ? qint64(q) : 0;
                    ExecutaSql("update estoque set codbarra=" + ColocarAspas(QString::number(etiquetas)) +
                                   " where codigo=" + ColocarAspas(itens.fieldByName("codigo").asString()) +
                                   " and Empresa=" + ColocarAspas(empresa),
                               &QvDbGlobal().Rede);
                }
            }
        }
        // Runs after the documents were counted and overrides their counts: with both choices on,
        // every product gets 1, not just those on the documents.
        if (o.umaEtiqueta)
            ExecutaSql("update estoque set codbarra=1", &QvDbGlobal().Rede);
    });
    // The list shows the products with labels, under its own condition and order.
    const int where = sqlLista.indexOf("where");
    // The list's condition and order are taken over as text: the 6 skips the word where and the
    // blank after it, so "select * from estoque where grupo=2 order by descricao" contributes
    // "grupo=2 order by descricao". The search is for the word in lower case.
    const QString lista = where < 0 ? QString("select * from estoque where CodBarra>0")
                                    : "select * from estoque where CodBarra>0 and " + sqlLista.mid(where + 6);
    ExecutaSqlTmp("delete from " + tabela, false, true);
    Dataset produtos(&QvDbGlobal().Rede);
    if (!AbrirSql(produtos, &QvDbGlobal().Rede, lista))
        return lista;
    const int total = produtos.recordCount();
    std::vector<std::pair<QString, qint64>> zerar; // recno and the count listed
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        // Cleared inside the body, as linha is reset there, so that a body run again does not note
        // a product twice.
        zerar.clear();
        int linha = 0;
        for (produtos.first(); !produtos.eof(); produtos.next()) {
            if (progresso)
                progresso(total, ++linha);
            const QString codigo =
                produtos.fieldByName(o.codigoFabrica ? "codigofornecedor" : "codigo").asString();
            // The count as read here is both the quantity written for a product row and the value
            // the clearing compares with later.
            const qint64 contagem = produtos.fieldByName("codbarra").asLargeInt();
            if (o.porGrade) {
                // The product's count only brought it into the list; the row quantities come from
                // its cells.
                EscreverCelulas(produtos, o, campoOrdem, codigo, o.inicio);
            } else {
                auto t = [&](const char* c) { return ColocarAspas(produtos.fieldByName(c).asString()); };
                auto n = [&](const char* c) {
                    return ColocarAspas(ValorSql(produtos.fieldByName(c).asFloat()));
                };
                const QString descricao =
                    PrimeiroNaoVazio(produtos.fieldByName("descricaoetiqueta").asString().trimmed(),
                                     produtos.fieldByName("descricao").asString());
                ExecutaSqlTmp(
                    "insert into " + tabela +
                        " (empresa,codigo,codigofornecedor,descricao,local,fantasia,PrecoPromocao,"
                        "PrecoRevenda,PrecoPromocaoRevenda,extra1,extra2,extra3,grupo,precovenda,qtde) "
                        "VALUES (" +
                        t("empresa") + "," + ColocarAspas(codigo) + "," + t("codigofornecedor") + "," +
                        ColocarAspas(descricao) + "," + t("localizacao") + "," +
                        ColocarAspas(Settings().text("Empresa")) + "," + n("PrecoPromocao") + "," +
                        n("PrecoRevenda") + "," + n("PrecoPromocaoRevenda") + "," + t("estoqueextra1") + "," +
                        t("estoqueextra2") + "," + t("estoqueextra3") + "," + t("grupo") + "," +
                        n("precovenda") + "," + ColocarAspas(QString::number(contagem)) + ")",
                    false, true);
            }
            if (o.zerar && contagem > 0)
                zerar.emplace_back(produtos.fieldByName("recno").asString(), contagem);
        }
    });
    // Only the counts listed are cleared: a count another workstation wrote after the list was read
    // is still to be printed.
    if (!zerar.empty())
        RunInTransaction(QvDbGlobal().Rede, [&] {
            // If 5 labels were listed and the count is 8 by now, the condition matches no row and
            // the 8 stays.
            for (const auto& [recno, contagem] : zerar)
                ExecutaSql("update estoque set codbarra=0 where recno=" + ColocarAspas(recno) +
                               " and codbarra=" + QString::number(contagem),
                           &QvDbGlobal().Rede);
        });
    return lista;
}
