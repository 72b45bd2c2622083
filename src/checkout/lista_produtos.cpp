/*
 * Builds the SQL for the product list and for the lookup by reference barcode, and gathers what is
 * shown with a product: prices per payment form, balances in other companies, units and row
 * colours. The list query comes together in steps: CondicaoBaseListaProdutos gives the where
 * clause, OrdemListaProdutos the order, and SqlListaProdutos joins the typed filters to them. The
 * SQL builders only return text, while the price, balance and unit functions run their queries at
 * once.
 */
#include "checkout/lista_produtos.h"

#include "checkout/consultas_caixa.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/busca_sql.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QStringList>

// Both product queries select from this list, so their results share the same columns in the same
// order.
const QStringList ColunasListaProdutos =
    QStringLiteral(
        "codigo,codigofornecedor,empresa,unidade,descricao,saldo,reservado,precocusto,precovenda,minimo,"
        "precocompra,cobraricms,tributaria,detalhada,atualizado,subgrupo,grupo,localizacao,"
        "comissaoproduto,observacao,estoqueextra1,precopromocao,tipoproduto,precopromocaorevenda,"
        "precorevenda,pesavel,fornecedor,recno,cobraricmssubstituicao,embalagem")
        .split(',');

// The detailed setting wins when both are on. SqlListaProdutos compares these exact texts; the
// last one matches none of its branches and so gets the default, a prefix search.
QString ComoFiltrarInicial()
{
    if (ConfigAtiva("listaprodutodetalhada"))
        return QStringLiteral("descrição detalhada");
    if (ConfigAtiva("listaprodutoqualquerpartedescricao"))
        return QStringLiteral("em qualquer parte");
    return QStringLiteral("começando com");
}

// With the balance setting on, "grupo" becomes "saldo desc,grupo", while "saldo" is not repeated.
QString OrdemListaProdutos(const QString& coluna)
{
    const QString campo = NomeSqlValido(coluna) ? coluna.toLower() : QStringLiteral("descricao");
    if (ConfigAtiva("listaprodutosaldomaior"))
        return campo == "saldo" ? QStringLiteral("saldo desc") : "saldo desc," + campo;
    return campo;
}

QString CondicaoBaseListaProdutos(const QString& empresa, const QString& condicaoExtra)
{
    // A row whose Ativo is null fails this test too, as SQL comparisons with null are not true.
    // The extra condition is pasted in as it stands, so it must be ready SQL.
    QString c = "where Empresa=" + ColocarAspas(empresa) + " and Ativo<>'N'";
    if (!condicaoExtra.trimmed().isEmpty())
        c += " and " + condicaoExtra;
    return c;
}

// `condicaoBase` must already hold the "where", since the terms are added with " and ". By default
// a description "cola" gives like 'cola%'; "em qualquer parte" gives like '%cola%'.
QString SqlListaProdutos(const QString& condicaoBase, const FiltroListaProdutos& filtro, const QString& ordem,
                         const QString& limite)
{
    QString operador = " like ";
    QString antes, depois = "%";
    const bool detalhada = filtro.como == "descrição detalhada";
    // In detailed mode the remaining fields are matched by the mode chosen before it.
    const QString como = detalhada ? filtro.comoAnterior : filtro.como;
    if (como == "diferente") {
        operador = "<>";
        depois.clear();
    } else if (como == "em qualquer parte") {
        antes = "%";
    } else if (como == "exatamente igual") {
        operador = "=";
        depois.clear();
    }
    // A typed "%" or "_" is the character itself, not a wildcard.
    auto valor = [&](const QString& texto) {
        // With = and <> the wildcards have no special meaning, so escaping would change the value
        // compared.
        const QString v = operador.contains("like") ? EscaparCuringas(texto) : texto;
        return ColocarAspas(antes + v + depois);
    };
    QStringList termos;
    const std::pair<const char*, QString> campos[] = {
        {"descricao", filtro.descricao},   {"codigo", filtro.codigo},
        {"SubGrupo", filtro.subgrupo},     {"Grupo", filtro.grupo},
        {"estoqueextra1", filtro.extra},   {"codigofornecedor", filtro.codigoFornecedor},
        {"fornecedor", filtro.fornecedor},
    };
    for (const auto& [coluna, texto] : campos)
        if (!texto.trimmed().isEmpty())
            termos << QString(coluna) + operador + valor(texto);
    // The detailed search replaces the terms gathered so far instead of joining them.
    if (detalhada && !filtro.descricao.trimmed().isEmpty())
        termos = QStringList{"detalhada like " + ColocarAspas("%" + EscaparCuringas(filtro.descricao) +
                                                              (filtro.digitandoDescricao ? "%" : ""))};
    // A scanned code outranks every typed filter. The parentheses keep the "or" inside the base
    // condition; without them the company and active tests would not bind both halves.
    if (!filtro.leitor.trimmed().isEmpty())
        termos = QStringList{"(codigo=" + ColocarAspas(filtro.leitor.trimmed()) +
                             " or codigofornecedor=" + ColocarAspas(filtro.leitor.trimmed()) + ")"};
    QString sql = "select " + ColunasListaProdutos.join(',') + " from estoque " + condicaoBase;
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
        // The percentage adjusts both prices: 5 gives a factor of 1.05, so 10.00 becomes 10.50. A
        // null percentage leaves the price unchanged.
        const double fator = 1 + linha.at(1).value_or(QString("0")).toDouble() / 100;
        precos.push_back({linha.at(0).value_or(QString()), Arredondar2(precoVenda * fator),
                          Arredondar2(precoRevenda * fator)});
    }
    return precos;
}

// Key "2" asks for the resale price and falls back to the sale price when it is 0; key "1" forces
// the sale price. With another key the column decides, and column 2 needs a resale price above 0.
double PrecoEscolhidoPorTecla(const PrecoPorForma& linha, const QString& tecla, int coluna)
{
    if (tecla == "2")
        return linha.revenda != 0 ? linha.revenda : linha.venda;
    if (tecla == "1")
        return linha.venda;
    return coluna == 2 && linha.revenda > 0 ? linha.revenda : linha.venda;
}

std::vector<SaldoOutraEmpresa> SaldosOutrasEmpresas(const QString& codigo, const QString& empresaProduto)
{
    std::vector<SaldoOutraEmpresa> saldos;
    // Companies without a positive balance are listed only when negative stock is allowed.
    const QString comSaldo = Settings().flag("EstoqueNegativo") ? QString() : QStringLiteral(" and Saldo>0 ");
    const ResultSet linhas = ConexaoCaixaRede()->query(
        "select empresa,saldo from estoque where Codigo=" + ColocarAspas(codigo) + comSaldo +
        " and Empresa<>" + ColocarAspas(empresaProduto) + " order by Saldo desc,empresa");
    for (const auto& l : linhas.rows)
        saldos.push_back({l.at(0).value_or(QString()), l.at(1).value_or(QString("0")).toDouble()});
    return saldos;
}

QString SqlReferenciaProdutos(const QString& codigoBarra, const QString& ordem)
{
    // The prefix ties each column to the product table, so a same-named column of the joined table
    // cannot make it ambiguous.
    QStringList colunas;
    for (const QString& c : ColunasListaProdutos)
        colunas << "e." + c;
    QStringList ordenacao;
    // Each term is prefixed on its own: "saldo desc,grupo" becomes "e.saldo desc,e.grupo". Terms
    // without a valid column name are dropped.
    for (const QString& termo : ordem.split(',')) {
        const QString coluna = termo.trimmed().section(' ', 0, 0);
        if (NomeSqlValido(coluna))
            ordenacao << "e." + coluna + (termo.trimmed().endsWith(" desc") ? " desc" : "");
    }
    return "select distinct " + colunas.join(',') +
           " from estoque e inner join estoquereferencia r on e.recno=r.id_estoque where r.codigobarra=" +
           ColocarAspas(codigoBarra) + " order by " +
           (ordenacao.isEmpty() ? QStringLiteral("e.descricao") : ordenacao.join(','));
}

std::vector<UnidadeListaProdutos> UnidadesDoProduto(const QString& idEstoque, const QString& unidadeProduto,
                                                    double saldoProduto)
{
    std::vector<UnidadeListaProdutos> unidades;
    const ResultSet linhas = ConexaoCaixaRede()->query(
        "select unidade,qtde,codigofornecedor,descricao,precovenda,precopromocao,precorevenda,"
        "precopromocaorevenda from estoqueunidade where id_estoque=" +
        ColocarAspas(idEstoque) + " order by recno");
    for (const auto& l : linhas.rows) {
        auto t = [&l](int i) { return l.at(size_t(i)).value_or(QString()); };
        UnidadeListaProdutos u;
        u.unidade = t(0);
        const double qtde = t(1).toDouble();
        u.relacao = QString::number(qtde, 'g', 10) + " x " + unidadeProduto;
        u.codigoFornecedor = t(2);
        u.descricao = t(3);
        // Result columns 4 to 7 fill the four prices by position, so the select's order must stay
        // in step with this loop.
        for (int i = 0; i < 4; ++i)
            u.precos[i] = t(4 + i).toDouble();
        // The balance is divided by the whole part of the quantity: 30 with 12 per unit gives 2.5.
        // A quantity such as 0.5 truncates to 0 and is skipped, which avoids a division by zero.
        const auto inteiro = qint64(qtde);
        if (saldoProduto > 0 && inteiro != 0)
            u.saldo = saldoProduto / double(inteiro);
        unidades.push_back(u);
    }
    return unidades;
}

// Low stock is tested first, so it outranks the product type; a balance equal to the minimum is
// not low. Types not named here get the default colours.
CoresLinhaProduto CoresDoProduto(double saldo, double minimo, const QString& tipoProduto)
{
    if (saldo < minimo)
        return {"red", "white"};
    if (tipoProduto == "Serviço")
        return {"white", "#8a8aff"};
    if (tipoProduto == "Matéria Prima")
        return {"black", "#95ff95"};
    if (tipoProduto == "Patrimônio")
        return {"white", "purple"};
    if (tipoProduto == "Consumo")
        return {"black", "aqua"};
    if (tipoProduto == "Locação")
        return {"black", "#ffa87d"};
    return {};
}
