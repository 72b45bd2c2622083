// The CT-e code tables: codes both ways, the printed texts and the tables that differ.
#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/dfe_exception.h"

#include <gtest/gtest.h>

using namespace cte;

TEST(CodigosCTe, LeituraDesconhecidaDaOPrimeiroValorSemOk)
{
    bool ok = true;
    EXPECT_EQ(StrToTpServ(ok, "5"), tsNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TpServToStr(tsTranspPessoas), "6");
}
