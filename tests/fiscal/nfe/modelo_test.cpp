/*
 * Pins the state of a newly built TNFe, whose lists are empty and whose enums hold their none or
 * default members, and the way Det appends, indexes, deletes and clears its items.
 */
#include "fiscal/nfe/model/nfe.h"

#include <gtest/gtest.h>

using namespace nfe;

TEST(ModeloNFe, NovoModeloTemListasVaziasEValoresIniciais)
{
    TNFe n;
    EXPECT_EQ(n.Det.Count(), 0u);
    EXPECT_EQ(n.pag.Count(), 0u);
    EXPECT_EQ(n.autXML.Count(), 0u);
    EXPECT_TRUE(n.pag.vTroco.zero());
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(n.infNFe.versao, 0);
    EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, tgNenhum);
}

TEST(ModeloNFe, NovoItemJaTemTodasAsPartes)
{
    TNFe n;
    auto& item = n.Det.New();
    EXPECT_EQ(item.Prod.indEscala, ieNenhum);
    EXPECT_EQ(item.Imposto.ICMS.indDeduzDeson, tieNenhum);
    EXPECT_EQ(item.Prod.comb.origComb.Count(), 0u);
    EXPECT_TRUE(item.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif.zero());
    auto& pag = n.pag.New();
    // The none members convert to an empty string rather than failing.
    EXPECT_EQ(indIntermedToStr(iinNenhum), "");
    EXPECT_EQ(IndicadorPagamentoToStr(pag.indPag), "");
    EXPECT_EQ(BandeiraCartaoToStr(pag.tBand), "");
}

TEST(ModeloNFe, ListaGuardaAOrdemELiberaAoLimpar)
{
    TNFe n;
    n.Det.New().Prod.cProd = "A";
    n.Det.Add().Prod.cProd = "B";
    EXPECT_EQ(n.Det.Items(0).Prod.cProd, "A");
    EXPECT_EQ(n.Det.Items(1).Prod.cProd, "B");
    // With two items, index 2 equals the count and must throw.
    EXPECT_THROW(n.Det.Items(2), std::out_of_range);
    n.Det.Delete(0);
    EXPECT_EQ(n.Det.Items(0).Prod.cProd, "B");
    n.Det.Clear();
    EXPECT_EQ(n.Det.Count(), 0u);
    // New works again after Clear, starting from index 0, and DefinirCFOP keeps the dot in the
    // text.
    n.Det.New().Prod.DefinirCFOP("5.102");
    EXPECT_EQ(n.Det[0].Prod.CFOP, "5.102");
}
