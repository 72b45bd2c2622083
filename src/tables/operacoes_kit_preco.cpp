#include "tables/operacoes_kit_preco.h"

#include "core/business/dinheiro.h"
#include "core/db/trava_nomeada.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

namespace {

QString CampoKitPreco(const ResultSet& r, size_t linha, int coluna)
{
    return r.rows[linha][size_t(coluna)].value_or(QString());
}

// A number as the server writes it ("10.5000"); empty: 0.
double NumeroKitPreco(const ResultSet& r, size_t linha, int coluna)
{
    return CampoKitPreco(r, linha, coluna).toDouble();
}

// base × (100 + percentual) / 100, worked out exactly and rounded once at the four decimals the
// list's price column keeps, halves up: a price is never stored a ten-thousandth off because the
// server rounded a binary fraction just under the half.
double PrecoComPercentual(double base, double percentual)
{
    const Dinheiro fator = Dinheiro::deInteiro(100) + Dinheiro::deDouble(percentual);
    return RazaoMeioAcima(Dinheiro::deDouble(base), fator, Dinheiro::deInteiro(100), 4).paraDouble();
}

void AvancarKitPreco(const ProgressoOperacao& progresso, size_t passo, size_t total)
{
    if (progresso)
        progresso(int(passo), int(total));
}

// Writes each item's new price; `preco` gives it from the item's row, or nothing to keep it. The
// items are read locked: a price or margin another workstation writes meanwhile is waited for and
// worked on, never overwritten by a price made from what it held before.
int GravarPrecos(Connection& rede, const QString& sql,
                 const std::function<std::optional<double>(const ResultSet&, size_t)>& preco,
                 const ProgressoOperacao& progresso)
{
    int alterados = 0;
    RunInTransaction(rede, [&] {
        alterados = 0;
        const ResultSet itens = rede.query(sql + " for update");
        for (size_t i = 0; i < itens.rows.size(); ++i) {
            if (const std::optional<double> novo = preco(itens, i)) {
                rede.execute("update estoquepreco set preco=" + ValorSql(*novo) +
                             " where recno=" + ColocarAspas(CampoKitPreco(itens, i, 0)));
                ++alterados;
            }
            AvancarKitPreco(progresso, i + 1, itens.rows.size());
        }
    });
    return alterados;
}

} // namespace

int ClonarKit(Connection& rede, const QString& empresa, const QString& produto, const QString& empresaDestino,
              const QString& produtoDestino)
{
    int copiados = 0;
    RunInTransaction(rede, [&] {
        const ResultSet itens = rede.query("select codigo,qtde,empresabaixa,precocusto from kitprima where "
                                           "codigoproduto=" +
                                           ColocarAspas(produto) + " and empresa=" + ColocarAspas(empresa));
        if (itens.rows.empty())
            return;
        rede.execute("delete from kitprima where empresa=" + ColocarAspas(empresaDestino) +
                     " and codigoproduto=" + ColocarAspas(produtoDestino));
        for (size_t i = 0; i < itens.rows.size(); ++i) {
            rede.execute(
                "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) VALUES (" +
                ColocarAspas(empresaDestino) + "," + ColocarAspas(produtoDestino) + "," +
                ColocarAspas(CampoKitPreco(itens, i, 0)) + "," + ValorSql(NumeroKitPreco(itens, i, 1)) + "," +
                ColocarAspas(CampoKitPreco(itens, i, 2)) + "," + ValorSql(NumeroKitPreco(itens, i, 3)) + ")");
            ++copiados;
        }
    });
    return copiados;
}

QString AssuntoImportacaoTabelaPreco(const QString& empresa, const QString& tabelaCodigo)
{
    return "importacao da tabela de precos " + empresa.toUpper() + "|" + tabelaCodigo;
}

int ImportarEstoqueTabelaPreco(Connection& rede, const QString& empresa, const QString& tabelaCodigo,
                               const ProgressoOperacao& progresso)
{
    // The list is looked up product by product before each is added: two workstations filling
    // the same list at once would both find a product missing and both add it.
    const TravaNomeada trava(rede, AssuntoImportacaoTabelaPreco(empresa, tabelaCodigo));
    if (!trava.obtida())
        throw SqlError(0, "outra estação está importando o estoque para esta tabela de preços");
    int incluidos = 0;
    RunInTransaction(rede, [&] {
        incluidos = 0;
        const ResultSet produtos =
            rede.query("select empresa,codigo,precovenda,precominimo from estoque where empresa=" +
                       ColocarAspas(empresa));
        for (size_t i = 0; i < produtos.rows.size(); ++i) {
            const QString codigo = CampoKitPreco(produtos, i, 1);
            const ResultSet existe = rede.query(
                "select recno from estoquepreco where tabelacodigo=" + ColocarAspas(tabelaCodigo) +
                " and codigo=" + ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa) + " limit 1");
            if (existe.rows.empty()) {
                rede.execute(
                    "insert into estoquepreco (empresa,tabelacodigo,codigo,preco,menorpreco) VALUES (" +
                    ColocarAspas(empresa) + "," + ColocarAspas(tabelaCodigo) + "," + ColocarAspas(codigo) +
                    "," + ValorSql(NumeroKitPreco(produtos, i, 2)) + "," +
                    ValorSql(NumeroKitPreco(produtos, i, 3)) + ")");
                ++incluidos;
            }
            AvancarKitPreco(progresso, i + 1, produtos.rows.size());
        }
    });
    return incluidos;
}

bool ReducaoPrecoAceita(double percentual, const QString& sinal)
{
    return sinal == "+" || percentual < 100;
}

int AjustarPrecoPercentual(Connection& rede, const QString& tabelaCodigo, double percentual,
                           const QString& sinal, const ProgressoOperacao& progresso)
{
    if (!ReducaoPrecoAceita(percentual, sinal))
        return 0;
    return GravarPrecos(
        rede,
        "select recno,preco from estoquepreco where tabelacodigo=" + ColocarAspas(tabelaCodigo) +
            " and codigo<>''",
        [&](const ResultSet& r, size_t i) -> std::optional<double> {
            return PrecoComPercentual(NumeroKitPreco(r, i, 1), sinal == "+" ? percentual : -percentual);
        },
        progresso);
}

int AjustarPrecoMargem(Connection& rede, const QString& tabelaCodigo, const ProgressoOperacao& progresso)
{
    return GravarPrecos(
        rede,
        // The cost comes from a subquery: the locked read then holds the list's items, not the
        // products' rows the tills are selling from. An item without a product gets no cost; one
        // whose product costs nothing keeps its price too, or it would be sold for nothing.
        "select recno,margemlucro,(select e.precocusto from estoque e where e.codigo=estoquepreco.codigo "
        "and e.empresa=estoquepreco.empresa limit 1) from estoquepreco where tabelacodigo=" +
            ColocarAspas(tabelaCodigo),
        [](const ResultSet& r, size_t i) -> std::optional<double> {
            const double margem = NumeroKitPreco(r, i, 1);
            const QString custo = CampoKitPreco(r, i, 2);
            if (margem <= 0 || custo.isEmpty() || custo.toDouble() <= 0)
                return std::nullopt;
            return PrecoComPercentual(custo.toDouble(), margem);
        },
        progresso);
}

int AjustarPrecoPeloAjuste(Connection& rede, const QString& tabelaCodigo, double ajustePercentual,
                           const ProgressoOperacao& progresso, QStringList* semCusto)
{
    // An item whose product is missing from the registry, or costs nothing, keeps its price: a
    // price worked out from no cost would be 0, and the item would be sold for nothing.
    if (semCusto)
        semCusto->clear();
    return GravarPrecos(
        rede,
        "select estoquepreco.recno,(select e.precocusto from estoque e where e.codigo=estoquepreco.codigo "
        "and e.empresa=estoquepreco.empresa limit 1),estoquepreco.codigo from estoquepreco where "
        "tabelacodigo=" +
            ColocarAspas(tabelaCodigo) + " and codigo<>''",
        [&](const ResultSet& r, size_t i) -> std::optional<double> {
            const double custo = NumeroKitPreco(r, i, 1);
            if (custo <= 0) {
                if (semCusto && !semCusto->contains(CampoKitPreco(r, i, 2)))
                    semCusto->append(CampoKitPreco(r, i, 2));
                return std::nullopt;
            }
            return PrecoComPercentual(custo, ajustePercentual);
        },
        progresso);
}
