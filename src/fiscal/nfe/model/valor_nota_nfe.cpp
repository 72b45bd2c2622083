/*
 * Gathers the parts of a note's value and leaves the formula to ValorNotaNFe. Most parts are
 * copied from the stored totals; one pass over the items then adds PIS-ST and COFINS-ST, for which
 * ICMSTot has no field, and looks for a direct vehicle sale. The note is only read, so storing the
 * result is up to the caller.
 */
#include "fiscal/nfe/model/valor_nota_nfe.h"

#include "fiscal/nfe/model/nfe.h"

#include <cstddef>

namespace nfe {

Decimal ValorPelasParcelasNFe(const TNFe& nota)
{
    const TICMSTot& t = nota.Total.ICMSTot;
    ParcelasValorNFe p{.vProd = t.vProd,
                       .vST = t.vST,
                       .vFCPST = t.vFCPST,
                       .vFrete = t.vFrete,
                       .vSeg = t.vSeg,
                       .vOutro = t.vOutro,
                       .vII = t.vII,
                       .vIPI = t.vIPI,
                       .vServ = nota.Total.ISSQNtot.vServ,
                       .vICMSMonoReten = t.vICMSMonoReten,
                       .vIPIDevol = t.vIPIDevol,
                       .vPISST = {},
                       .vCOFINSST = {},
                       .vDesc = t.vDesc,
                       .vICMSDeson = t.vICMSDeson};
    bool veiculo = false;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        const TDetCollectionItem& det = nota.Det[i];
        // Tested before the indTot filter: one direct-sale item switches the rule for the whole
        // note, even if that item is outside the total.
        veiculo = veiculo || det.Prod.veicProd.tpOp == toFaturamentoDireto;
        if (det.Prod.indTot != itSomaTotalNFe)
            continue;
        // Rounded per item before adding, to match the items' two-decimal amounts: 1.004 twice
        // gives 2.00, while rounding the sum 2.008 would give 2.01.
        if (det.Imposto.PISST.indSomaPISST == ispSoma)
            p.vPISST += det.Imposto.PISST.vPIS.arredondado(2);
        if (det.Imposto.COFINSST.indSomaCOFINSST == iscSoma)
            p.vCOFINSST += det.Imposto.COFINSST.vCOFINS.arredondado(2);
    }
    return ValorNotaNFe(p, veiculo);
}

} // namespace nfe
