/*
 * Prints listings that gather products under a key such as group, subgroup, supplier or unit, with
 * one parameter row per listing number steering a single shared path. The number is looked up
 * first, then the product rows are copied into the movement work table while sums per key build up
 * in memory and go to the totals work table. Printing opens numbered report queries over both
 * tables and hands them to the template. The price list by group fills the same two tables, so a
 * fill must be printed before another one starts.
 */
#include "products/ui/listings/listagens_agrupadas.h"

#include "core/config/settings.h"
#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "printing/db_fast_report.h"
#include "products/ui/listings/entrega_listagem.h"

#include <QHash>

using Total = ListagemAgrupada::Total;

// Searches the table from top to bottom and returns a pointer into it, so the caller neither owns
// nor frees the result and must test it for null.
const ListagemAgrupada* ListagemAgrupadaPorNumero(int numero)
{
    // Static, because the returned pointer has to outlive the call. Values follow the field order
    // of the struct, so a field inserted there shifts every row here. Listings 12 and 33 share a
    // template and differ only in whether TotalVenda is computed from the sale price or the cost.
    static const ListagemAgrupada listagens[] = {
        {11, "grupo", true, "precovenda", true, false, Total::Venda, true,
         "listagemporgrupocusto11-17012017.fr3"},
        {12, "subgrupo", false, "precovenda", true, true, Total::Venda, true,
         "listagemporgrupocusto12-17012017.fr3"},
        {33, "subgrupo", false, "precovenda", true, true, Total::Custo, true,
         "listagemporgrupocusto12-17012017.fr3"},
        {37, "subgrupo", false, "precovenda", true, true, Total::Nenhum, true,
         "listagemporgrupocusto37-25052017.fr3"},
        {22, "fornecedor", true, "precovenda", false, false, Total::Venda, false,
         "listagemporfornecedor22-17012017.fr3"},
        {23, "grupo", true, "precovenda", false, false, Total::Venda, true,
         "listadeprecoporgrupo23-17012017.fr3"},
        {24, "grupo", true, "precovenda", false, false, Total::Venda, true,
         "listadeprecoporgrupo24-17012017.fr3"},
        {43, "unidade", false, "precovenda", true, true, Total::Venda, true,
         "listagemporunidadecusto43-17012017.fr3"},
        {45, "grupo", true, "precominimo", true, false, Total::Venda, true,
         "listagemporgrupocusto45-07082017.fr3"},
    };
    for (const ListagemAgrupada& l : listagens)
        if (l.numero == numero)
            return &l;
    return nullptr;
}

// Reads the dataset from first to last row, so its cursor is left at the end. The caller must have
// checked that ctx.estoque is set.
int PreencherListagemAgrupada(const ListagemAgrupada& l, ContextoListagem& ctx)
{
    // Both tables are emptied before the transaction opens; rows left by an earlier listing would
    // otherwise print with this one.
    LimparTabela(TabelaTotaisListagem(), "tmp");
    LimparTabela(TabelaMovimentListagem(), "tmp");
    Dataset& produtos = *ctx.estoque;
    // Running sums of one key. The fields are named after the columns of the totals table they are
    // written to, not after what they add up.
    struct Soma
    {
        QString chave;
        double valorSaida = 0, saldo = 0, qtdeEntrada = 0, qtdeSaida = 0, historico = 0, peso = 0;
    };
    // Keys that differ only in letter case share one totals row, named as first met.
    std::vector<Soma> somas;
    // Maps the lower-cased key to a position in somas. A position stays valid when the vector
    // grows, which a pointer to an element would not.
    QHash<QString, size_t> porChave;
    const int total = produtos.recordCount();
    int escritas = 0;
    // Reads a numeric column of the current row as a quoted SQL value, so it is only meaningful
    // inside the loop.
    const auto n = [&](const char* c) { return ColocarAspas(ValorSql(produtos.fieldByName(c).asFloat())); };
    RunInTransaction(QvDbGlobal().Tmp, [&] {
        // The body starts by resetting everything it accumulates, so running it again from the top
        // would not count a product twice.
        somas.clear();
        porChave.clear();
        escritas = 0;
        int linha = 0;
        for (produtos.first(); !produtos.eof(); produtos.next()) {
            // Reported before the key filter, so skipped products also advance the count and it
            // can reach the total.
            if (ctx.progresso)
                ctx.progresso(total, ++linha);
            const QString chave = produtos.fieldByName(l.chave).asString();
            // Where the listing does not demand a key, products with an empty one stay in and are
            // summed under an empty key of their own.
            if (l.somenteComChave && chave.trimmed().isEmpty())
                continue;
            auto it = porChave.find(chave.toLower());
            if (it == porChave.end()) {
                it = porChave.insert(chave.toLower(), somas.size());
                somas.push_back({chave});
            }
            // Taken after the possible push_back above, since growing the vector would invalidate
            // an earlier reference.
            Soma& s = somas[*it];
            const double saldo = produtos.fieldByName("saldo").asFloat();
            const double medio = produtos.fieldByName("customedio").asFloat();
            const double venda = produtos.fieldByName(l.precoVenda).asFloat();
            const double custo = produtos.fieldByName("precocusto").asFloat();
            // With a balance of 10, an average cost of 2.5 and a sale price of 4, this product
            // adds 25 to valorSaida, 10 to saldo, 25 to qtdeEntrada and 40 to qtdeSaida.
            s.valorSaida += medio * saldo;
            s.saldo += saldo;
            s.qtdeEntrada += saldo * medio;
            s.qtdeSaida += saldo * venda;
            if (l.historico)
                s.historico += saldo * custo;
            if (l.peso)
                s.peso += produtos.fieldByName("peso").asFloat();
            // Columns and values are two parallel lists: each optional block below must append the
            // same number of entries to both, in the same order, or the insert breaks. Listing 22
            // keeps its key in CodigoFornecedor, which is also the column its print query sorts
            // by.
            QStringList colunas{l.numero == 22 ? "CodigoFornecedor" : "Grupo",
                                "Codigo",
                                "Descricao",
                                "Saldo",
                                "PrecoVenda",
                                "PrecoCusto"};
            QStringList valores{ColocarAspas(chave),
                                ColocarAspas(produtos.fieldByName("codigo").asString()),
                                ColocarAspas(produtos.fieldByName("descricao").asString()),
                                n("saldo"),
                                ColocarAspas(ValorSql(venda)),
                                n("precocusto")};
            if (l.customedio) {
                colunas << "PrecoCustoMedio";
                valores << n("customedio");
            }
            if (l.numero == 22) {
                colunas << "Unidade";
                valores << ColocarAspas(produtos.fieldByName("unidade").asString());
            }
            if (l.peso) {
                // These work columns are borrowed here: ValorSaida carries the resale price and
                // QtdeSaida the weight of the product.
                colunas << "ValorSaida"
                        << "QtdeSaida";
                valores << n("precorevenda") << n("peso");
            }
            if (l.total != Total::Nenhum) {
                colunas << "TotalVenda";
                // For a balance of 10, a sale price of 4 and a cost of 3, listing 12 stores 40 and
                // listing 33 stores 30. Listing 37 leaves the column out.
                valores << ColocarAspas(ValorSql((l.total == Total::Venda ? venda : custo) * saldo));
            }
            ExecutaSqlTmp("insert into " + TabelaMovimentListagem() + " (" + colunas.join(',') +
                              ") VALUES (" + valores.join(',') + ")",
                          true, true);
            ++escritas;
        }
        // Written only once all products are summed, one row per key in the order the keys were
        // first met.
        for (const Soma& s : somas)
            ExecutaSqlTmp(
                "insert into " + TabelaTotaisListagem() +
                    " (Descricao,ValorSaida,Saldo,QtdeEntrada,QtdeSaida,SaldoHistorico,Peso) VALUES (" +
                    ColocarAspas(s.chave) + "," + ColocarAspas(ValorSql(s.valorSaida)) + "," +
                    ColocarAspas(ValorSql(s.saldo)) + "," + ColocarAspas(ValorSql(s.qtdeEntrada)) + "," +
                    ColocarAspas(ValorSql(s.qtdeSaida)) + "," + ColocarAspas(ValorSql(s.historico)) + "," +
                    ColocarAspas(ValorSql(s.peso)) + ")",
                true, true);
    });
    return escritas;
}

bool ImprimirListagemAgrupada(int numero, ContextoListagem& ctx)
{
    // An unknown number or a missing product dataset ends here, before either work table is
    // touched.
    const ListagemAgrupada* l = ListagemAgrupadaPorNumero(numero);
    if (!l || !ctx.estoque)
        return false;
    PreencherListagemAgrupada(*l, ctx);
    PrepararFast("1");
    TDbFrp& db = *DbFrp();
    QString linhas = "select * from " + TabelaMovimentListagem();
    // The sort column has to be the one the fill wrote the key to: CodigoFornecedor for 22, Grupo
    // for the others, even when the key is a subgroup or a unit.
    if (numero == 22)
        linhas += " order by codigofornecedor";
    else if (numero == 23 || numero == 24)
        linhas += " order by Grupo";
    else
        // Within a key, the registry's own order, then the order written. A column the work table
        // lacks is reported by the query opener.
        linhas += " order by grupo" + (NomeSqlValido(ctx.campoOrdem) ? ", " + ctx.campoOrdem : QString()) +
                  ", recno";
    AbrirSql(db.Zq(1), &QvDbGlobal().Tmp, linhas);
    AbrirMoedaListagem(2);
    AbrirTotaisListagem(3, numero == 22);
    AbrirEmpresaListagem(4, ctx.empresa);
    // Listing 45 also needs the configured price names. The query reads no table: it selects
    // quoted literals under fixed aliases, giving one row whose columns hold the captions.
    if (numero == 45) {
        const NomesListagem& n = ctx.nomes;
        AbrirSql(db.Zq(5), &QvDbGlobal().Rede,
                 "select (" + ColocarAspas(n.NomeCompra) + ")Compra,(" + ColocarAspas(n.NomeCusto) +
                     ")Custo,(" + ColocarAspas(n.NomeCustoMedio) + ")CustoMedio,(" +
                     ColocarAspas("Menor Preço") + ")MenorPreco,(" + ColocarAspas(n.NomePrecoRevenda) +
                     ")Revenda,(" + ColocarAspas(n.NomePrecoPromocao) + ")Promocao,(" +
                     ColocarAspas(n.NomePrecoPromocaoRevenda) + ")PromocaoRevenda,(" +
                     ColocarAspas(n.NomeExtra1) + ")Extra1,(" + ColocarAspas(n.NomeExtra2) + ")Extra2,(" +
                     ColocarAspas(n.NomeExtra3) + ")Extra3");
    }
    return EntregarListagem(l->modelo, Settings().text("Empresa"), ctx.cabecalho, ctx);
}
