/*
 * Holds the rules and figures of related units, apart from any window. ConferirUnidadeRelacionada
 * checks a row against the database before it is saved. PrecosDaUnidade and PrecoUnidadePorTipo
 * turn a dataset row into the price of one kind, and UnidadePorCodigoBarras combines them to
 * answer a barcode. The last three functions format calculated columns and touch no data.
 */
#include "products/units/unidade_relacionada.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

// The checks run in a fixed order and the first failure is returned, so the user sees one refusal
// at a time: registered unit, quantity, prices, then barcode.
std::optional<RecusaUnidade> ConferirUnidadeRelacionada(const UnidadeRelacionada& u)
{
    const auto primeiro = [](const QString& sql) { return PrimeiroCampoSql(sql, nullptr); };
    if (primeiro("select descricao from unidade where descricao=" + ColocarAspas(u.unidade) + " limit 0,1")
            .isEmpty())
        return RecusaUnidade{", unidade não cadastrada !!!", "unidade"};
    if (u.qtde <= 0)
        return RecusaUnidade{", quantidade tem que ser maior que zero !!!", "qtde"};
    // One price is enough, whichever it is: 0, 0, 15 and 0 pass.
    if (u.precoVenda + u.precoPromocao + u.precoRevenda + u.precoPromocaoRevenda <= 0)
        return RecusaUnidade{", preencha algum preço !!!", "precovenda"};
    // The barcode is optional; a blank one ends the check here, so many rows may go without.
    const QString barra = u.codigoFornecedor.trimmed();
    if (barra.isEmpty())
        return std::nullopt;
    const QString empresa = ColocarAspas(u.empresa);
    // The barcode may be neither the code nor the supplier code of a product in the same company.
    // The column names are literals from this list and go in unquoted, unlike the values.
    for (const char* coluna : {"codigo", "codigofornecedor"}) {
        const QString recno = primeiro("select recno from estoque where " + QString(coluna) + "=" +
                                       ColocarAspas(barra) + " and empresa=" + empresa + " limit 0,1");
        if (!recno.isEmpty())
            return RecusaUnidade{" já existe este código definido no ítem registro [" + recno +
                                     "] impossível duplicar !!!",
                                 "codigofornecedor"};
    }
    // A row being edited leaves itself out by its key; otherwise saving it with its barcode
    // unchanged would be refused. A new row has no key to leave out.
    const QString outro = primeiro(
        "select id_estoque from estoqueunidade where codigofornecedor=" + ColocarAspas(barra) +
        " and empresa=" + empresa +
        (u.recno.trimmed().isEmpty() ? QString() : " and recno<>" + ColocarAspas(u.recno)) + " limit 0,1");
    // The number in this message is the key of the product that owns the other unit, not of the
    // unit's row.
    if (!outro.isEmpty())
        return RecusaUnidade{" já existe este código definido no ítem registro [" + outro +
                                 "] impossível duplicar !!!",
                             "codigofornecedor"};
    return std::nullopt;
}

// Fills the four prices only. The other members keep their defaults, quantity 0 included, so the
// result is no input for ConferirUnidadeRelacionada.
UnidadeRelacionada PrecosDaUnidade(Dataset& ds)
{
    UnidadeRelacionada u;
    u.precoVenda = ds.fieldByName("precovenda").asFloat();
    u.precoPromocao = ds.fieldByName("precopromocao").asFloat();
    u.precoRevenda = ds.fieldByName("precorevenda").asFloat();
    u.precoPromocaoRevenda = ds.fieldByName("precopromocaorevenda").asFloat();
    return u;
}

double PrecoUnidadePorTipo(const UnidadeRelacionada& u, const QString& tipoPreco)
{
    // The starting value also serves "1" and any kind not recognised below.
    double preco = u.precoVenda;
    if (tipoPreco == "2")
        preco = u.precoPromocao;
    else if (tipoPreco == "3")
        preco = u.precoRevenda;
    else if (tipoPreco == "4")
        preco = u.precoPromocaoRevenda;
    return preco == 0 ? u.precoVenda : preco;
}

std::optional<EscolhaUnidade> UnidadePorCodigoBarras(const QString& empresa, const QString& codigoBarras,
                                                     const QString& tipoPreco)
{
    Dataset ds;
    // A query that fails and one that finds no row give the caller the same empty answer.
    if (!AbrirSql(ds, nullptr,
                  "select * from estoqueunidade where empresa=" + ColocarAspas(empresa) +
                      " and codigofornecedor=" + ColocarAspas(codigoBarras) + " limit 0,1") ||
        ds.isEmpty())
        return std::nullopt;
    const UnidadeRelacionada u = PrecosDaUnidade(ds);
    EscolhaUnidade e;
    e.unidade = ds.fieldByName("unidade").asString();
    e.qtde = ds.fieldByName("qtde").asString();
    e.preco =
        ValorSql(PrecoUnidadePorTipo(u, tipoPreco.trimmed().isEmpty() || tipoPreco == "0" ? "1" : tipoPreco));
    e.idEstoque = ds.fieldByName("id_estoque").asString();
    e.descricao = ds.fieldByName("descricao").asString();
    return e;
}

QString RelacaoUnidade(const QString& unidadeProduto)
{
    return " x " + unidadeProduto;
}

// Gives an empty text, not a zero, when either figure is not positive, which also keeps the
// division from a zero quantity. A balance of 30 in boxes of 12 is 2.5 boxes.
QString SaldoEmUnidades(double saldoProduto, double qtde)
{
    if (saldoProduto <= 0 || qtde <= 0)
        return {};
    return TextoGeral(saldoProduto / qtde);
}

QString CustoUnidade(double qtde, double custo)
{
    // An unknown quantity or cost shows as a blank cell.
    if (qtde <= 0 || custo <= 0)
        return {};
    // Worked out on the figures as stored and rounded once at the cent: 6 x 0,0375 is 0,23, where
    // the binary product just below 0,225 would show 0,22.
    const Dinheiro valor = Dinheiro::deDouble(qtde) * Dinheiro::deDouble(custo);
    return TextoFixo(valor.emCentavos().paraDouble(), 2, 15);
}
