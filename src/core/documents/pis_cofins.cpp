/*
 * Fills the tax columns of stored document items, working from the item row, the product's codes
 * and a rate row found by company and CST. Both public recalculations run the same per-item
 * routine inside a write unit; the document one also passes it a set of shared reads. For an item,
 * the tax kind and the interstate sharing come first, then the contributions, and last the service
 * totals, which are summed from the item rows and so need the contributions already written.
 * Quantity and total are read from the database, so an item must be saved before it is
 * recalculated.
 */
#include "core/documents/pis_cofins.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/icms_partilha.h"
#include "core/documents/unidade_documento.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QHash>
#include <optional>

namespace {

// The columns of one contribution group on the item.
struct ColunasContribuicao
{
    // These are column names, spliced unquoted into the update; the same names serve both item
    // tables, `osdet` and `vendadet`.
    const char* tipoDeCalculo;
    const char* cst;
    const char* percentual;
    const char* base;
    const char* valorAliquotaProduto;
    const char* valor;
};

constexpr ColunasContribuicao Pis{"tipodecalculopis", "piscst",       "pisppis",
                                  "PisVbc",           "pisvaliqprod", "pisvpis"};
// The ST variant has its own figures but shares `piscst` with the normal group, so both writes
// must carry the same code. COFINS does the same with `cofcst`.
constexpr ColunasContribuicao PisSt{"tipodecalculopisst", "piscst",         "pisstppis",
                                    "pisstvbc",           "pisstvaliqprod", "pisstvpis"};
constexpr ColunasContribuicao Cofins{"tipodecalculocofins", "cofcst",    "cofpcofins", "CofVbc",
                                     "cofvaliqprod",        "cofvcofins"};
constexpr ColunasContribuicao CofinsSt{"tipodecalculocofinsst", "cofcst",      "cofstpcofins", "cofstvbc",
                                       "cofstvaliqprod",        "cofstvcofins"};

// For money columns: the amount is brought to the cent before it becomes quoted SQL text.
QString CentavosEntreAspas(double valor)
{
    return ColocarAspas(ValorSql(CentavosMeioAcima(valor)));
}

// A rate or a value per unit as the rate row holds it, to its four decimals: the note carries it
// so (pPIS, vAliqProd), and a per-unit value cut to the cent would no longer give the tax value.
QString TaxaEntreAspas(double valor)
{
    return ColocarAspas(ValorSql(Arredondar4(valor)));
}

// Writes the whole group in one statement, zeros included, so when an item moves from a percentage
// to a value per unit, its old base and rate do not linger beside the new figures.
void GravarContribuicao(const QString& tabelaItens, const QString& recno, const ColunasContribuicao& colunas,
                        const QString& cst, const Contribuicao& c)
{
    // With no kind of calculation nothing is written: the group's columns keep what they held and
    // are not zeroed.
    if (c.tipoDeCalculo.isEmpty())
        return;
    ExecutaSql("update " + tabelaItens + " set " + colunas.tipoDeCalculo + "=" +
                   ColocarAspas(c.tipoDeCalculo) + "," + colunas.cst + "=" + ColocarAspas(cst) + "," +
                   colunas.valorAliquotaProduto + "=" + TaxaEntreAspas(c.valorAliquotaProduto) + "," +
                   colunas.base + "=" + CentavosEntreAspas(c.base) + "," + colunas.percentual + "=" +
                   TaxaEntreAspas(c.percentual) + "," + colunas.valor + "=" + CentavosEntreAspas(c.valor) +
                   " where recno=" + ColocarAspas(recno),
               &QvDbGlobal().Rede);
}

// One contribution (PIS or COFINS) of the item and its ST variant, from the CST's rate row.
void RecalcularContribuicao(const QString& tabelaItens, const QString& recno, const QString& empresa,
                            const QString& cst, const QString& prefixo, const ColunasContribuicao& normal,
                            const ColunasContribuicao& st, double qtde, double total)
{
    // A product without a CST leaves this contribution of the item untouched, as does a CST with
    // no rate row below.
    if (cst.trimmed().isEmpty())
        return;
    const QString recnoTaxa = LocalizarTribPisCofins(empresa, cst);
    if (recnoTaxa.isEmpty())
        return;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset taxa(rede);
    if (!LocalizarRegistro(taxa, rede, "tribpiscofins", "recno", recnoTaxa))
        return;
    // The code is stored on its own first, because the group writes below are skipped when the
    // rate row yields no calculation, and the item would then miss its CST.
    ExecutaSql("update " + tabelaItens + " set " + normal.cst + "=" + ColocarAspas(cst) +
                   " where recno=" + ColocarAspas(recno),
               rede);
    // The rate row's columns are named by kind, contribution and variant: prefix "pis" reads
    // `valorpis` and `aliquotapis`, and with "st" added `valorpisst` and `aliquotapisst`.
    const auto numero = [&](const QString& coluna) { return taxa.fieldByName(coluna).asFloat(); };
    // Exemption is one mark for the whole row, and only the exact text "S" counts.
    const TaxaContribuicao propria{numero("valor" + prefixo), numero("aliquota" + prefixo),
                                   taxa.fieldByName("isento").asString() == "S"};
    GravarContribuicao(tabelaItens, recno, normal, cst, CalcularContribuicao(propria, qtde, total));
    const TaxaContribuicao substituicao{numero("valor" + prefixo + "st"), numero("aliquota" + prefixo + "st"),
                                        false};
    GravarContribuicao(tabelaItens, recno, st, cst, CalcularContribuicao(substituicao, qtde, total));
}

// PIS and COFINS of the service items, and income tax and CSLL from the products' rates.
void TotaisServico(const QString& tabelaItens, const QString& tabelaCabecalho, const QString& empresa,
                   const QString& numero)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString doDocumento =
        " where empresa=" + ColocarAspas(empresa) + " and Numero=" + ColocarAspas(numero);
    // Same document as above, leaving out the rows of type "R"; the sums take this condition with
    // its own "where".
    const QString condicao = "where tipo<>" + ColocarAspas("R") + " and Numero=" + ColocarAspas(numero) +
                             " and empresa=" + ColocarAspas(empresa);
    // The totals are summed again from the item rows and overwrite the header, so running this
    // several times for one document does not add anything twice.
    ExecutaSql(
        "update " + tabelaCabecalho +
            " set servpis=" + CentavosEntreAspas(SomaSql(tabelaItens, "coalesce(pisvpis,0)", condicao)) +
            ",servcofins=" + CentavosEntreAspas(SomaSql(tabelaItens, "coalesce(cofvcofins,0)", condicao)) +
            doDocumento,
        rede);

    // Both sums stay unrounded across the items and are cut once at the end: two items owing 0,006
    // each give 0,012 and store 0,01, where cutting item by item would store 0.
    double ir = 0, csll = 0;
    Dataset itens(rede);
    AbrirSql(itens, rede,
             "select codigo,total from " + tabelaItens + doDocumento + " and tipo<>" + ColocarAspas("R"));
    if (itens.active())
        itens.first();
    for (; itens.active() && !itens.eof(); itens.next()) {
        const double total = itens.fieldByName("total").asFloat();
        Dataset produto(rede);
        // An item whose product is not found in this company adds nothing to either tax; the loop
        // goes on with the next one.
        if (!LocalizarRegistro(produto, rede, "estoque", "empresa;codigo",
                               empresa + ";" + itens.fieldByName("codigo").asString(), "irrf,csll"))
            continue;
        const double taxaIr = produto.fieldByName("irrf").asFloat();
        const double taxaCsll = produto.fieldByName("csll").asFloat();
        // The rate is a percentage: 1,5 on a total of 333,33 adds 4,99995, which if alone is
        // stored as 4,99 and not 5,00.
        if (taxaIr > 0)
            ir += taxaIr * total / 100;
        if (taxaCsll > 0)
            csll += taxaCsll * total / 100;
    }
    // Withheld taxes are cut, not rounded.
    ExecutaSql("update " + tabelaCabecalho + " set servir=" + ColocarAspas(ValorSql(Truncar2(ir))) +
                   ",servcsll=" + ColocarAspas(ValorSql(Truncar2(csll))) + doDocumento,
               rede);
}

// What the items of one document share, read once for all of them: the kind of tax of each
// situation code, each product's codes, and whether the document shares interstate ICMS.
struct LeiturasDocumentoPisCofins
{
    QHash<QString, QString> tipoTributo;                 // company + situation code
    // A product that was not found is kept too, as an empty optional, so that its other items do
    // not search for it again. The key puts the code first, the reverse of the map above.
    QHash<QString, std::optional<QStringList>> produtos; // code + company
    // True makes the interstate calculation run for each item; false skips it for the whole
    // document.
    bool partilha = true;
};

// The company's own row for the situation code wins; failing that, a row with the same code is
// taken whatever its company.
QString TipoTributo(Connection* rede, const QString& empresa, const QString& sitTrib)
{
    Dataset tributo(rede);
    if (!LocalizarRegistro(tributo, rede, "tributo", "empresa;codigo", empresa + ";" + sitTrib,
                           "tipotributo"))
        LocalizarRegistro(tributo, rede, "tributo", "codigo", sitTrib, "tipotributo");
    return TextoCampo(tributo, "tipotributo");
}

// The product's recno, piscst, cofcst, piscstcompra, cofcstcompra and tipoproduto.
std::optional<QStringList> CodigosProduto(Connection* rede, const QString& codigo, const QString& empresa)
{
    // The order is a contract with the caller, which reads by position: 1 and 2 are the sale CSTs,
    // 3 and 4 the purchase ones, 5 the product type. A new column belongs at the end.
    static const QStringList campos{"recno",        "piscst",       "cofcst",
                                    "piscstcompra", "cofcstcompra", "tipoproduto"};
    Dataset produto(rede);
    if (!LocalizarRegistro(produto, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
                           campos.join(',')))
        return std::nullopt;
    QStringList valores;
    for (const QString& c : campos)
        valores << produto.fieldByName(c).asString();
    return valores;
}

// The tax kind is refreshed on every call, while the contributions and service totals depend on
// the condition on `piscst` below. `leituras` may be null, and then everything is read afresh for
// this item.
void RecalcularPisCofinsItem(const QString& recno, const QString& tipoDocumento, bool forcar,
                             LeiturasDocumentoPisCofins* leituras = nullptr)
{
    const bool ordemServico = tipoDocumento == "0" || tipoDocumento == "3";
    const QString tabelaCabecalho = ordemServico ? "os" : "venda";
    const QString tabelaItens = ordemServico ? "osdet" : "vendadet";
    const bool compra = tipoDocumento == "2";

    Connection* rede = &QvDbGlobal().Rede;
    Dataset item(rede);
    // An item that no longer exists ends the work quietly, before anything is written.
    if (!LocalizarRegistro(item, rede, tabelaItens, "recno", recno,
                           "empresa,codigo,piscst,cofcst,sittrib,numero,qtde,total"))
        return;
    const QString empresa = item.fieldByName("empresa").asString();
    const QString codigo = item.fieldByName("codigo").asString();
    const QString numero = item.fieldByName("numero").asString();
    const QString sitTrib = item.fieldByName("sittrib").asString();

    QString tipoTributo;
    const QString chaveTributo = empresa + ";" + sitTrib;
    if (leituras && leituras->tipoTributo.contains(chaveTributo)) {
        tipoTributo = leituras->tipoTributo.value(chaveTributo);
    } else {
        tipoTributo = TipoTributo(rede, empresa, sitTrib);
        if (leituras)
            leituras->tipoTributo.insert(chaveTributo, tipoTributo);
    }
    ExecutaSql("update " + tabelaItens + " set tipotributo=" + ColocarAspas(tipoTributo) +
                   " where recno=" + ColocarAspas(recno),
               rede);

    // An item recalculated alone has no document-wide answer, so the calculation runs for it
    // regardless.
    if (!leituras || leituras->partilha)
        CalcularDifalItem(tabelaItens, {}, recno);

    // Stays empty when the product is not consulted or not found, which also skips the service
    // totals at the end.
    QString tipoProduto;
    // Only the PIS code is tested, yet it decides for COFINS as well. As the test uses the item as
    // read above, codes written by an earlier run make later calls skip this part unless `forcar`
    // is set.
    if (item.fieldByName("piscst").asString().isEmpty() || forcar) {
        const QString chaveProduto = codigo + ";" + empresa;
        std::optional<QStringList> produto;
        if (leituras && leituras->produtos.contains(chaveProduto)) {
            produto = leituras->produtos.value(chaveProduto);
        } else {
            produto = CodigosProduto(rede, codigo, empresa);
            if (leituras)
                leituras->produtos.insert(chaveProduto, produto);
        }
        if (produto) {
            tipoProduto = produto->at(5).toUpper();
            const double qtde = item.fieldByName("qtde").asFloat();
            const double total = item.fieldByName("total").asFloat();
            // For a purchase the product's list is read at 3 for PIS and at 4 for COFINS; for the
            // other types at 1 and 2.
            RecalcularContribuicao(tabelaItens, recno, empresa, produto->at(compra ? 3 : 1), "pis", Pis,
                                   PisSt, qtde, total);
            RecalcularContribuicao(tabelaItens, recno, empresa, produto->at(compra ? 4 : 2), "cofins", Cofins,
                                   CofinsSt, qtde, total);
        }
    }
    // Must follow the writes above, since the totals add up the stored `pisvpis` and `cofvcofins`,
    // this item's included.
    if (tipoProduto == "SERVIÇO")
        TotaisServico(tabelaItens, tabelaCabecalho, empresa, numero);
}

} // namespace

// The tax value goes on the note: worked out exactly on the figures as stored and rounded once at
// the cent, halves up (3 % of 0,50 is 0,02, where the double 0,0149999... gave 0,01).
Contribuicao CalcularContribuicao(const TaxaContribuicao& taxa, double qtde, double total)
{
    Contribuicao c;
    // The order of the tests is the precedence: exemption, then value per unit, then percentage.
    // An exempt item gets its kind stored with all figures at zero.
    if (taxa.isento) {
        c.tipoDeCalculo = "Isento";
    } else if (taxa.valor > 0) {
        c.tipoDeCalculo = "Em Valor";
        c.valorAliquotaProduto = taxa.valor;
        // Quantity times value, over 1 just to share the exact rounding: 2,5 units at 0,0550 make
        // 0,1375, stored as 0,14. Base and percentage stay zero here.
        c.valor = RazaoMeioAcima(Dinheiro::deDouble(qtde), Dinheiro::deDouble(taxa.valor),
                                 Dinheiro::deInteiro(1), 2)
                      .paraDouble();
    } else if (taxa.aliquota > 0) {
        c.tipoDeCalculo = "Percentual";
        c.percentual = taxa.aliquota;
        c.base = total;
        c.valor = RazaoMeioAcima(Dinheiro::deDouble(total), Dinheiro::deDouble(taxa.aliquota),
                                 Dinheiro::deInteiro(100), 2)
                      .paraDouble();
    }
    return c;
}

// One item alone, with no shared reads.
void RecalcularPisCofins(const QString& recno, const QString& tipoDocumento, bool forcar)
{
    // The item's taxes and the document's totals change together.
    GravarEmUnidade("RecalcularPisCofins", [&] { RecalcularPisCofinsItem(recno, tipoDocumento, forcar); });
}

void RecalcularPisCofinsDocumento(const QStringList& recnos, const QString& tipoDocumento,
                                  const QString& recnoCabecalho, bool forcar)
{
    // With no items, no write unit is opened and the header is not consulted.
    if (recnos.isEmpty())
        return;
    GravarEmUnidade("RecalcularPisCofins", [&] {
        // The shared reads live only as long as this unit, so a product or tax code edited later
        // is seen by the next call.
        LeiturasDocumentoPisCofins leituras;
        // Without the header each item finds its own, as one item alone does.
        leituras.partilha =
            recnoCabecalho.trimmed().isEmpty() ||
            DocumentoPartilhaIcms(tipoDocumento == "0" || tipoDocumento == "3" ? "os" : "venda",
                                  recnoCabecalho);
        for (const QString& recno : recnos)
            RecalcularPisCofinsItem(recno, tipoDocumento, forcar, &leituras);
    });
}

QString TirarSufixoDet(const QString& tabela)
{
    if (!tabela.contains("det"))
        return tabela;
    // Works on a copy, as `remove` edits in place, and takes out every "det", not just one at the
    // end: "osdet" gives "os". The match is case-sensitive.
    return QString(tabela).remove("det").trimmed();
}
