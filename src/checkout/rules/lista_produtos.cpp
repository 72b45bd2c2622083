/*
 * Builds the SQL texts of the product searches and computes the figures of the panels beside them.
 * The two list queries are only returned as text, for the caller to run: CondicaoBaseListaProdutos
 * gives the opening condition, and SqlListaProdutos adds filters, order and limit to it. The price
 * and balance panels run their own queries, the first on the local connection and the second on
 * the network one.
 */
#include "checkout/rules/lista_produtos.h"

#include "checkout/rules/consultas_caixa.h"
#include "core/config/settings.h"
#include "core/db/busca_sql.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QStringList>

// The result starts with "where", so whatever follows must be joined with "and". condicaoExtra
// goes in as SQL, not as a quoted value. A product whose Ativo is null is left out, since null
// compared with 'N' is not true.
QString CondicaoBaseListaProdutos(const QString& empresa, const QString& condicaoExtra)
{
    QString c = "where Empresa=" + ColocarAspas(empresa) + " and Ativo<>'N'";
    if (!condicaoExtra.trimmed().isEmpty())
        c += " and " + condicaoExtra;
    return c;
}

QString SqlListaProdutos(const QString& condicaoBase, const FiltroListaProdutos& filtro, const QString& ordem,
                         const QString& limite)
{
    // These defaults mean "begins with", and also serve any value of como not named below.
    QString operador = " like ";
    QString antes, depois = "%";
    if (filtro.como == "diferente") {
        operador = "<>";
        depois.clear();
    } else if (filtro.como == "em qualquer parte") {
        antes = "%";
    } else if (filtro.como == "exatamente igual") {
        operador = "=";
        depois.clear();
    }
    // A typed "%" or "_" is the character itself, not a wildcard.
    auto valor = [&](const QString& texto) {
        // Only "like" knows wildcards; with "=" or "<>" an escape character would become part of
        // the compared value.
        const QString v = operador.contains("like") ? EscaparCuringas(texto) : texto;
        return ColocarAspas(antes + v + depois);
    };
    QStringList termos;
    const std::pair<const char*, QString> campos[] = {
        {"descricao", filtro.descricao},
        {"codigo", filtro.codigo},
        {"SubGrupo", filtro.subgrupo},
        {"Grupo", filtro.grupo},
        {"codigofornecedor", filtro.codigoFornecedor},
    };
    // Blank boxes add no condition, and the filled ones must all match: "arroz" in the
    // description, searched anywhere, gives descricao like '%arroz%'.
    for (const auto& [coluna, texto] : campos)
        if (!texto.trimmed().isEmpty())
            termos << QString(coluna) + operador + valor(texto);
    // Replaces the terms collected so far, so the other boxes do not count in this kind of search.
    if (filtro.como == "descrição detalhada" && !filtro.descricao.trimmed().isEmpty())
        termos = QStringList{"detalhada like " + ColocarAspas("%" + EscaparCuringas(filtro.descricao) + "%")};
    QString sql = "select codigo,codigofornecedor,unidade,descricao,reservado,saldo,precovenda,PRECOPROMOCAO,"
                  "PRECOREVENDA,PRECOPROMOCAOREVENDA,recno from estoque " +
                  condicaoBase;
    if (!termos.isEmpty())
        sql += " and " + termos.join(" and ");
    // The order is one of the list's own column names, never typed text.
    sql += " order by " + (NomeSqlValido(ordem.section(' ', 0, 0)) ? ordem : QStringLiteral("descricao"));
    if (!limite.isEmpty())
        sql += " " + limite;
    return sql;
}

std::vector<PrecoPorForma> PrecosPorFormaPagamento(double precoVenda, double precoRevenda)
{
    std::vector<PrecoPorForma> precos;
    const ResultSet formas =
        ConexaoCaixaLocal()->query("select descricao,PERCENTUALPRECO from formapag order by descricao");
    for (const auto& linha : formas.rows) {
        // A percentage of 5 gives a factor of 1.05, so 100.00 becomes 105.00; a null percentage
        // leaves the price as it is.
        const double fator = 1 + linha.at(1).value_or(QString("0")).toDouble() / 100;
        precos.push_back({linha.at(0).value_or(QString()), Arredondar2(precoVenda * fator),
                          Arredondar2(precoRevenda * fator)});
    }
    return precos;
}

double PrecoEscolhidoPorTecla(const PrecoPorForma& linha, const QString& tecla, int coluna)
{
    if (tecla == "2")
        return linha.revenda != 0 ? linha.revenda : linha.venda;
    if (tecla == "1")
        return linha.venda;
    // Reached by any key other than "1" and "2"; column 2 is the one that asks for the resale
    // price.
    return coluna == 2 && linha.revenda > 0 ? linha.revenda : linha.venda;
}

std::vector<SaldoOutraEmpresa> SaldosOutrasEmpresas(const QString& codigo, const QString& empresaProduto)
{
    std::vector<SaldoOutraEmpresa> saldos;
    const QString comSaldo = Settings().flag("EstoqueNegativo") ? QString() : QStringLiteral(" and Saldo>0 ");
    const ResultSet linhas = ConexaoCaixaRede()->query(
        "select empresa,saldo from estoque where Codigo=" + ColocarAspas(codigo) + comSaldo +
        " and Empresa<>" + ColocarAspas(empresaProduto) + " order by Saldo desc,empresa");
    for (const auto& l : linhas.rows)
        saldos.push_back({l.at(0).value_or(QString()), l.at(1).value_or(QString("0")).toDouble()});
    return saldos;
}

// The join can yield a product once per matching reference row, and distinct folds these together.
// As recno is among the columns, two different products with equal data both stay.
QString SqlReferenciaProdutos(const QString& codigoBarra, const QString& ordem)
{
    return "select distinct "
           "e.codigo,e.codigofornecedor,e.unidade,e.descricao,e.reservado,e.saldo,e.precovenda,"
           "e.PRECOPROMOCAO,e.PRECOREVENDA,e.PRECOPROMOCAOREVENDA,e.recno from estoque e inner join "
           "estoquereferencia r on e.recno=r.id_estoque where r.codigobarra=" +
           ColocarAspas(codigoBarra) + " order by e." +
           (NomeSqlValido(ordem.section(' ', 0, 0)) ? ordem : QStringLiteral("descricao"));
}
