#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/model/conversao_nfe.h"

#include <gtest/gtest.h>

// Kept apart: the common layer's tables and the NF-e tables share member names.
TEST(CodigosNFe, EventosNFeRegistradosNoInicio)
{
    nfe::RegistrarEventosNFe();
    nfe::RegistrarEventosNFe();
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("nfe")), 53);
    EXPECT_TRUE(ok);
}
