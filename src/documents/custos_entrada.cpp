/*
 * Splits a document's header costs down to one unit of an item, then sets that item's taxes,
 * freight and cost parts against its prices to get the profit. The split fills the `partes` vector
 * that the profit step takes, so it runs first. Nothing here writes to the database.
 */
#include "documents/custos_entrada.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"

// Returns an empty text on success; a refusal leaves `partes` empty, since it is cleared before
// the checks.
QString RatearCustosCabecalho(double totalItem, double totalItens, double unidades,
                              const std::vector<double>& custos, std::vector<double>& partes)
{
    partes.clear();
    if (totalItens == 0)
        return ", o total dos itens do documento está zerado, não é possível ratear os custos do item !!!";
    if (unidades == 0)
        return ", a quantidade do item está zerada, não é possível ratear os custos do item !!!";
    // An item of 200 in a total of 1000 has 20 (percent); a cost of 50 over 4 units then gives 20
    // × 0,5 ÷ 4 = 2,5 per unit.
    const double participacao = totalItem * 100 / totalItens;
    for (double custo : custos)
        partes.push_back(participacao * (custo / 100) / unidades);
    return {};
}

CustosItem CalcularCustosItem(double precoVenda, double precoCompra, double valorFrete,
                              const std::vector<double>& taxas, const std::vector<double>& partes)
{
    CustosItem c;
    c.totalImposto = valorFrete;
    for (double taxa : taxas) {
        // Each tax is rounded before it is summed, so the total agrees with the listed values; the
        // header parts are added unrounded.
        c.valores.push_back(Arredondar4(taxa * precoVenda / 100));
        c.totalImposto += c.valores.back();
    }
    for (double parte : partes)
        c.totalImposto += parte;
    if (precoCompra > 0) {
        c.lucroRs = precoVenda - (c.totalImposto + precoCompra);
        // The percentage is over the full cost, not the sale price: sale 100, purchase 60 and
        // costs 20 give 20 ÷ 80 = 25%.
        c.lucroPer = c.lucroRs / (precoCompra + c.totalImposto) * 100;
    } else {
        c.aviso = "Impossível calcular lucro pois não tem preço de compra...";
    }
    if (c.lucroRs < 0)
        c.aviso = "Atenção lucro negativo...";
    return c;
}

QString TextoTaxaCusto(double valor)
{
    // Two decimals unless they would lose digits: 12,5 shows as 12,50 and 1,2345 keeps four.
    return TextoFixo(valor, Arredondar4(valor) == Arredondar2(valor) ? 2 : 4, 15);
}

// The bound is fixed: removing a row without lowering it leaves an empty last entry.
const CustoImportacao CustosImportacao[15] = {
    {"imp_siscomex", "Lb_Siscomex"},
    {"imp_seguro", "Lb_Seguro"},
    {"imp_li", "Lb_Li"},
    {"imp_armazenagem", "Lb_Armazenagem"},
    {"imp_tfc", "Lb_Tfc"},
    {"imp_gru", "Lb_Gru"},
    {"imp_juroscartacredito", "Lb_JurosCartaCredito"},
    {"imp_diferfreteinternacional", "Lb_DiferFreteinternacional"},
    {"imp_fininp", "Lb_Fininp"},
    {"imp_transportelocal", "Lb_TransporteLocal"},
    {"imp_desembaracoaduaneiro", "Lb_DesembaracoAduaneiro"},
    {"imp_ext05", "Lb_Ext05"},
    {"imp_ext06", "Lb_Ext06"},
    {"imp_ext07", "Lb_Ext07"},
    {"imp_ext08", "Lb_Ext08"},
};

QString RotuloCustoConfigurado(const QString& coluna)
{
    // The column name comes from the tables above, never from input.
    return PrimeiroCampoSql("select " + coluna + " from configsped limit 1", ConexaoRede()).trimmed();
}
