/*
 * Turns the chosen listing into report data and hands it to the matching template. GerarListagem
 * reads the number from the list text and picks a route: some listings run straight from the
 * product query, others first fill a work table row by row, and the grouped ones, 1 and 30 are
 * printed by other modules. The routes here put the rows in query 1 of the shared report module
 * and the currency, totals and company rows in the higher ones, then finish in EntregarListagem,
 * which frees the module. The query positions belong to each template, so they cannot be moved
 * freely. The context's product dataset must be open beforehand.
 */
#include "products/ui/listings/gerador_listagens.h"
#include "products/grid/saldo_grade.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "platform/ui/wait_cursor.h"
#include "printing/db_fast_report.h"
#include "products/ui/listings/entrega_listagem.h"
#include "products/ui/listings/listagens_agrupadas.h"
#include "products/ui/listings/listagens_qr.h"
#include "products/ui/listings/modelos_listagem.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/qv_foto.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

// The part of the listing query after its first "where": its condition and ordering.
QString CondicaoDaConsulta(const QString& consulta)
{
    // The search is case-sensitive, so the query has to write "where" in lower case. "select *
    // from estoque where saldo>0 order by codigo" gives " saldo>0 order by codigo"; without a
    // "where" the result is empty.
    const int where = consulta.indexOf("where");
    return where < 0 ? QString() : consulta.mid(where + 5);
}

QString TituloEmpresa(const QString& empresa)
{
    Dataset q(&QvDbGlobal().Rede);
    AbrirSql(q, &QvDbGlobal().Rede,
             "select logomarca,empresanomecompleto from empresa where descricao=" + ColocarAspas(empresa));
    // Follows the rule of AbrirEmpresaListagem: the company's full name is used only when it has a
    // logo, so that title and logo come from the same source.
    if (!q.isEmpty() && !q.fieldByName("logomarca").asBytes().isEmpty())
        return q.fieldByName("empresanomecompleto").asString();
    return BuscarCampo("configgeral", &QvDbGlobal().Rede, {}, {}, "empresa");
}

bool ListagemDireta(int numero, ContextoListagem& ctx)
{
    // The product query is run again on the report module's own query, because the template reads
    // that one and not the context's dataset.
    const QString consulta = ctx.estoque->sql();
    PrepararFast("1");
    // DbFrp() is dereferenced only after PrepararFast("1") has made the module ready.
    TDbFrp& db = *DbFrp();
    AbrirSql(db.Zq(1), &QvDbGlobal().Rede, consulta);
    AbrirMoedaListagem(2);
    QString titulo = Settings().text("Empresa");
    // Listing 28 needs the totals in query 3, which moves its company row to 4; the other direct
    // listings have the company in 3.
    if (numero == 28) {
        AbrirTotaisListagem(3);
        AbrirEmpresaListagem(4, ctx.empresa);
    } else {
        AbrirEmpresaListagem(3, ctx.empresa);
        // Listings 2 to 21 and 46 carry the chosen company's name as title; the rest keep the name
        // from the settings.
        if ((numero >= 2 && numero <= 21) || numero == 46)
            titulo = TituloEmpresa(ctx.empresa);
        MostrarAlerta({}, 0);
    }
    // Amounts per product for the listings that print values. Each text ends in "where " and is
    // completed with the condition and ordering of the listing query, so both queries cover the
    // same products in the same order; the listing query must therefore have a condition. In 39
    // the margin for a price of 10, a cost of 6 and a balance of 5 is (10-6)/10*5 = 2, and a price
    // of 0 gives 0 instead of a division by zero.
    static const QHash<int, QString> valores = {
        {32, "select (precocompra*Saldo) precocomprat, (precocusto*Saldo) precocustot, (precovenda*Saldo) "
             "precovendat from estoque where "},
        {36, "select (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat from estoque where "},
        {39,
         "select (if(precovenda=0,0,(PrecoVenda-precocusto)/precovenda*Saldo)) margemt, (precocompra*Saldo) "
         "precocomprat, (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat from estoque where "},
        {47, "select (precocompra*Saldo) precocomprat, (precocusto*Saldo) precocustot, (precovenda*Saldo) "
             "precovendat from estoque where "},
    };
    // Query 4 is free here: listing 28, which keeps its company there, is not in the table.
    if (valores.contains(numero))
        AbrirSql(db.Zq(4), &QvDbGlobal().Rede, valores.value(numero) + CondicaoDaConsulta(consulta));
    return EntregarListagem(ModeloDaListagem(numero), titulo, ctx.cabecalho, ctx);
}

// One row per product in a work table (25, 29 through the movement table, 31 and 40 through the
// item table).
bool ListagemPorProduto(int numero, ContextoListagem& ctx)
{
    // Decides both the work table and, further down, whether the totals are opened.
    const bool movimento = numero == 25 || numero == 29;
    const QString tabela = movimento ? TabelaMovimentListagem() : TabelaItensListagem();
    // The table is reused between runs, so the rows of the previous listing must go first.
    LimparTabela(tabela, "tmp");
    Dataset& p = *ctx.estoque;
    const int total = p.recordCount();
    // All the inserts share one transaction on the work database instead of one each.
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        int linha = 0;
        for (p.first(); !p.eof(); p.next()) {
            // Counted before any product is skipped, so the gauge still reaches its end in listing
            // 31.
            if (ctx.progresso)
                ctx.progresso(total, ++linha);
            // Three shorthands for the insert: t gives a field as quoted text, v gives it as a
            // number, and n turns a number into a quoted SQL value.
            auto t = [&](const char* c) { return ColocarAspas(p.fieldByName(c).asString()); };
            auto v = [&](const char* c) { return p.fieldByName(c).asFloat(); };
            auto n = [](double x) { return ColocarAspas(ValorSql(x)); };
            QString colunas, valores;
            if (numero == 25) {
                const QString empresa = p.fieldByName("empresa").asString();
                const QString tributo = p.fieldByName("tributaria").asString();
                // The tax row is looked up for the product's own company first, then by code
                // alone. Results come back in the shared RetornoBuscarCampo2, counted from 1 in
                // the order of the field list: 1 is codigo, 4 is CodigoFiscal. An empty codigo
                // means no row was found. The second lookup overwrites the first, so fiscal is
                // read again after it.
                BuscarCampo2("tributo", &QvDbGlobal().Rede, "empresa;codigo", empresa + ";" + tributo,
                             "codigo,descricao,icms,CodigoFiscal");
                QString fiscal = RetornoBuscarCampo2.value(4);
                if (RetornoBuscarCampo2.value(1).isEmpty()) {
                    BuscarCampo2("tributo", &QvDbGlobal().Rede, "codigo", tributo,
                                 "codigo,descricao,icms,CodigoFiscal");
                    fiscal = RetornoBuscarCampo2.value(4);
                }
                colunas = "Codigo,Descricao,PrecoVenda,Unidade,TotalVenda";
                // The work table's columns are borrowed: Unidade carries the fiscal code, or the
                // product's own codigoimpfiscal when the tax row has none, and TotalVenda carries
                // the icms rate.
                valores =
                    t("codigo") + "," + t("descricao") + "," + n(v("precovenda")) + "," +
                    ColocarAspas(PrimeiroNaoVazio(fiscal, p.fieldByName("codigoimpfiscal").asString())) +
                    "," + n(v("icms"));
            } else if (numero == 29) {
                // Borrowed columns again: TotalVenda holds icms, Grupo holds classificacaofiscal
                // and InscricaoEstadual holds ncm. The order must match the values below.
                colunas = "Codigo,Descricao,PrecoVenda,SitTrib,TotalVenda,Grupo,InscricaoEstadual";
                valores = t("codigo") + "," + t("descricao") + "," + n(v("precovenda")) + "," +
                          t("tributaria") + "," + n(v("icms")) + "," + t("classificacaofiscal") + "," +
                          t("ncm");
            } else {
                QString seriais;
                // Listing 31 leaves out products without serial numbers; listing 40 skips this
                // block and prints every product with an empty Detalhada.
                if (numero == 31) {
                    Dataset serie(&QvDbGlobal().Rede);
                    if (!LocalizarRegistro(serie, &QvDbGlobal().Rede, "serie", "empresa;codigo",
                                           p.fieldByName("empresa").asString() + ";" +
                                               p.fieldByName("codigo").asString(),
                                           "recno,codigobarra"))
                        continue;
                    for (serie.first(); !serie.eof(); serie.next()) {
                        const QString numeroSerie = serie.fieldByName("codigobarra").asString();
                        Dataset validade(&QvDbGlobal().Rede);
                        AbrirSql(validade, &QvDbGlobal().Rede,
                                 "select validade from validade where numeroserie=" +
                                     ColocarAspas(numeroSerie) + " limit 0,1");
                        const QString data =
                            validade.isEmpty() ? QString() : validade.fieldByName("validade").asString();
                        // Serial 123 without a validity and 124 with 10/05/2030 give "(123) (124
                        // 10/05/2030) ".
                        seriais += data.trimmed().isEmpty() ? "(" + numeroSerie + ") "
                                                            : "(" + numeroSerie + " " + data + ") ";
                    }
                }
                colunas = "Codigo,Descricao,Qtde,PrecoVenda,Total,Detalhada";
                // PrecoVenda holds the purchase price here, and Total is that price times the
                // balance: 2.5 with a balance of 4 gives 10.
                valores = t("codigo") + "," + t("descricao") + "," + n(v("saldo")) + "," +
                          n(v("precocompra")) + "," + n(v("precocompra") * v("saldo")) + "," +
                          ColocarAspas(seriais);
            }
            ExecutaSqlTmp("insert into " + tabela + " (" + colunas + ") VALUES (" + valores + ")", true,
                          true);
        }
    });
    PrepararFast("1");
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Tmp, "select * from " + tabela);
    AbrirMoedaListagem(2);
    // Listings 31 and 40 leave query 3 closed; the company stays in 4 for all four listings.
    if (movimento)
        AbrirTotaisListagem(3);
    AbrirEmpresaListagem(4, ctx.empresa);
    return EntregarListagem(ModeloDaListagem(numero), Settings().text("Empresa"), ctx.cabecalho, ctx);
}

// The products with their pictures, on the registry's own condition (not only the chosen company),
// whole: a long filter cut short would break the statement.
bool ListagemComImagens(ContextoListagem& ctx)
{
    const QString tabela = TabelaItensListagem();
    LimparTabela(tabela, "tmp");
    const QString campos =
        "select recno,empresa,fotoproduto,precovenda,localfotoproduto,codigo,descricao,unidade,"
        "codigofornecedor,saldo from estoque ";
    // Unlike CondicaoDaConsulta, the cut keeps the word "where" itself, so the rest of the
    // registry's query, ordering included, can be appended as it is. Only a query without a
    // condition needs the ordering added from campoOrdem.
    const int where = ctx.sqlCadastro.indexOf("where");
    Dataset imagens(&QvDbGlobal().Rede);
    if (!AbrirSql(imagens, &QvDbGlobal().Rede,
                  where < 0 ? campos + "order by " + ctx.campoOrdem : campos + ctx.sqlCadastro.mid(where)))
        return false;
    const int total = imagens.recordCount();
    int linha = 0;
    for (imagens.first(); !imagens.eof(); imagens.next()) {
        if (ctx.progresso)
            ctx.progresso(total, ++linha);
        auto t = [&](const char* c) { return imagens.fieldByName(c).asString(); };
        Dataset linhaTmp(&QvDbGlobal().Tmp);
        // "limit 0" brings the table's columns without its rows, which is enough to append one.
        AbrirSql(linhaTmp, &QvDbGlobal().Tmp, "select * from " + tabela + " limit 0");
        linhaTmp.append();
        // The product field is the column name in lower case, so CodigoFornecedor is filled from
        // codigofornecedor.
        for (const char* c : {"Codigo", "CodigoFornecedor", "Descricao", "Unidade"})
            linhaTmp.fieldByName(c).setAsString(t(QString(c).toLower().toUtf8().constData()));
        // Total carries the stock balance in this listing, not an amount of money.
        linhaTmp.fieldByName("Total").setAsFloat(imagens.fieldByName("saldo").asFloat());
        linhaTmp.fieldByName("PrecoVenda").setAsFloat(imagens.fieldByName("precovenda").asFloat());
        // The row is stored before its picture, which is then written to it as a second step; a
        // product without a picture is still listed.
        linhaTmp.post();
        // The picture file named on the product wins over the stored one; one that is too big is
        // refused by the picture service with its own message and the row goes without.
        const QString arquivo = t("localfotoproduto").trimmed();
        const QByteArray guardada = imagens.fieldByName("fotoproduto").asBytes();
        // A file name that no longer leads to an existing file falls back to the picture stored in
        // the database.
        if (!arquivo.isEmpty() && QFile::exists(arquivo)) {
            TFrmQvFoto foto;
            foto.SalvarFotoBanco(nullptr, {}, &linhaTmp, "FotoProduto", 600, 600, arquivo, false);
        } else if (!guardada.isEmpty()) {
            linhaTmp.edit();
            linhaTmp.fieldByName("FotoProduto").setAsBytes(guardada);
            linhaTmp.post();
        }
    }
    PrepararFast("1");
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Tmp, "select * from " + tabela);
    AbrirMoedaListagem(2);
    AbrirEmpresaListagem(4, ctx.empresa);
    return EntregarListagem(ModeloDaListagem(41), Settings().text("Empresa"), ctx.cabecalho, ctx);
}

// Lists one row for each grid cell. The balance of a cell comes from CalcularSaldoGrade and not
// from a column, so the cells are first copied with their balances into a table of this run, which
// the template then reads.
bool ListagemGrade(ContextoListagem& ctx)
{
    MostrarAlerta("Aguarde! Gerando Listagem...", 0);
    const QString tabela = NomeTabelaTemporaria();
    // The registry's condition names plain product columns; in the join they are the product's.
    QString condicao = CondicaoDaConsulta(ctx.estoque->sql());
    // Several joined tables have a recno, so the plain names must be qualified. The pattern leaves
    // alone names that already have a prefix and parts of longer names: "recno=5" becomes
    // "estoque.recno=5", while "grade.recno" and "id_recno" stay as they are.
    for (const char* ambigua : {"recno", "codigofornecedor"})
        condicao.replace(QRegularExpression(QString("(?<![\\w.])%1\\b").arg(ambigua),
                                            QRegularExpression::CaseInsensitiveOption),
                         QString("estoque.") + ambigua);
    // A table of this name left from before would make the CREATE fail.
    ExecutaSqlLocal("DROP TABLE IF EXISTS " + tabela);
    ExecutaSqlLocal(
        "CREATE TABLE " + tabela +
        "(empresa varchar(15),codigo varchar(11),codigofornecedor varchar(22),descricao varchar(80),"
        "descricao1 varchar(30),descricao2 varchar(30),id_gradedesc1 int(11),id_gradedesc2 int(11),"
        "id_grade int(11),saldo double(10,4),recno int(11) NOT NULL auto_increment,primary key (recno, "
        "codigo, id_grade))");
    Dataset celulas(&QvDbGlobal().Rede);
    // The inner joins keep only cells whose product and both descriptions exist, so a product
    // without a grid does not appear.
    AbrirSql(
        celulas, &QvDbGlobal().Rede,
        "select estoque.codigofornecedor,(estoque.empresa) empresa, (grade.recno) id_grade, estoque.codigo, "
        "substring(estoque.descricao,1,40) descricao, substring(gradedesc1.gradedesc1,1,20) descricao1,"
        "substring(gradedesc2.gradedesc2,1,20) descricao2  from grade  inner join estoque    on "
        "estoque.recno=grade.id_estoque  inner join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1  "
        "inner "
        "join gradedesc2 on gradedesc2.recno=grade.id_gradedesc2 " +
            (condicao.isEmpty() ? QString() : "where " + condicao));
    RunInTransaction(QvDbGlobal().Local, [&] {
        for (celulas.first(); !celulas.eof(); celulas.next()) {
            QStringList v;
            for (const char* c :
                 {"empresa", "codigo", "codigofornecedor", "descricao", "descricao1", "descricao2"})
                v << ColocarAspas(celulas.fieldByName(c).asString());
            const QString id = celulas.fieldByName("id_grade").asString();
            // The values must follow the column order of the list above: the six texts, then the
            // cell's id, then its balance.
            ExecutaSqlLocal(
                "INSERT INTO " + tabela +
                " (empresa, codigo, codigofornecedor, descricao, descricao1, descricao2, id_grade, saldo) "
                " VALUES (" +
                v.join(',') + "," + ColocarAspas(id) + "," + ColocarAspas(ValorSql(CalcularSaldoGrade(id))) +
                ")");
        }
    });
    PrepararFast("1");
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Local, "select * From " + tabela);
    // This template has the company in query 2, and with no fallback asked for, the company's own
    // row is used even without a logo.
    AbrirEmpresaListagem(2, ctx.empresa, true);
    MostrarAlerta({}, 0);
    // The report reads the cell table while it runs, so the result is kept and the table dropped
    // only afterwards. No header text is passed for this listing.
    const bool impresso = EntregarListagem(ModeloDaListagem(44), Settings().text("Empresa"), {}, ctx);
    // The cell table served this listing only.
    ExecutaSqlLocal("DROP TABLE IF EXISTS " + tabela);
    return impresso;
}

} // namespace

// Without a product dataset, or with a text that gives no positive number, nothing is printed and
// the result is false; the focus goes back to the list in every case.
bool GerarListagem(const QString& item, ContextoListagem& ctx)
{
    WaitCursor espera;
    const int numero = NumeroListagem(item);
    bool impresso = false;
    if (ctx.estoque) {
        if (numero == 1) {
            // This routine and the one for 30 report no outcome, so both count as printed.
            ImprimirListagemAnalitica(ctx);
            impresso = true;
        } else if (numero == 30) {
            ImprimirListaPrecoPorGrupo(ctx);
            impresso = true;
        } else if (numero == 25 || numero == 29 || numero == 31 || numero == 40) {
            impresso = ListagemPorProduto(numero, ctx);
        } else if (numero == 41) {
            impresso = ListagemComImagens(ctx);
        } else if (numero == 44) {
            // The grouped test has to come before the direct route, which takes every positive
            // number still left.
            impresso = ListagemGrade(ctx);
        } else if (ListagemAgrupadaPorNumero(numero)) {
            impresso = ImprimirListagemAgrupada(numero, ctx);
        } else if (numero > 0) {
            impresso = ListagemDireta(numero, ctx);
        }
    }
    // Released by hand so that the normal pointer is back before the focus moves, instead of at
    // the end of the function.
    espera.release();
    FocarControle(ctx.foco, "N");
    return impresso;
}
