// A new transport document: every group present, every list empty, the two indicators that start
// at "No", and the simplified CT-e's groups apart from the normal body's.
#include "fiscal/cte/model/cte.h"

#include <gtest/gtest.h>

using namespace cte;

TEST(ModeloCTe, NovoDocumento)
{
    TCTe c;
    EXPECT_EQ(c.ide.indGlobalizado, tiNao);
    EXPECT_EQ(c.infCTeNorm.infCteSub.indAlteraToma, tiNao);
    EXPECT_EQ(c.infCteSub.indAlteraToma, tiNao);
    EXPECT_EQ(c.ide.tpCTe, tcNormal);
    EXPECT_EQ(c.ide.tpAmb, taProducao);
    EXPECT_EQ(c.imp.ICMS.SituTrib, cst00);
    EXPECT_TRUE(c.imp.ICMS.ICMS20.vBC.zero());
    EXPECT_TRUE(c.Compl.ObsCont.empty());
    EXPECT_TRUE(c.infCTeNorm.infDoc.infNFe.empty());
    EXPECT_TRUE(c.det.empty());
    EXPECT_EQ(&c.imp.IBSCBS.gIBSCBS.gIBSCredPres ==
                  static_cast<const void*>(&c.imp.IBSCBS.gIBSCBS.gCBSCredPres),
              false);
}

TEST(ModeloCTe, ListasCriamItensComSeusGrupos)
{
    TCTe c;
    auto& nf = c.infCTeNorm.infDoc.infNF.New();
    auto& unidade = nf.infUnidTransp.New();
    unidade.infUnidCarga.New().lacUnidCarga.New().nLacre = "S1";
    EXPECT_EQ(c.infCTeNorm.infDoc.infNF[0].infUnidTransp[0].infUnidCarga[0].lacUnidCarga[0].nLacre, "S1");
    EXPECT_THROW(c.infCTeNorm.infDoc.infNF[1], std::out_of_range);
    c.infCTeNorm.infDoc.infNF.Clear();
    EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Count(), 0u);
    // The simplified CT-e's invoice, cargo and modals are its own.
    c.cobr.fat.nFat = "1";
    c.infModal.rodo.RNTRC = "ISENTO";
    EXPECT_EQ(c.infCTeNorm.cobr.fat.nFat, "");
    EXPECT_EQ(c.infCTeNorm.rodo.RNTRC, "");
}
