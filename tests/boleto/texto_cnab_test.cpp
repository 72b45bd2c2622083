#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// An amount field of a return file, read as cents: what is no amount reads as none, also a
// field whose digits would not fit in an amount (a code that shares its positions, say).
namespace {

using namespace boleto;

TEST(LerCentavos, OQueNaoEValorLeComoNenhum)
{
    struct Caso
    {
        const char* texto;
        qint64 centavos;
    };
    const Caso casos[] = {
        {"000000000050", 50},
        {"  000000012345 ", 12345},
        {"", 0},
        {"12a4", 0},
        {"-50", 0},
        // The largest amount the engine holds, and the first past it.
        {"922337203685477", 922337203685477},
        {"922337203685478", 0},
        {"999000000000050", 0},
        {"99999999999999999", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Decimal lido = LerCentavos(QString::fromLatin1(c.texto));
        EXPECT_EQ(lido.centavos(), c.centavos);
        EXPECT_EQ(lido.milionesimos(), c.centavos * 10000);
    }
}

} // namespace
