// The cleaning of a text for an XML field: a text that needs none comes back as it is (the quick
// path), every other gets each step.
#include "fiscal/dfe/texto_xml.h"

#include <gtest/gtest.h>

namespace {

struct CasoLimpeza
{
    const char* entrada;
    bool retirarEspacos, escapar;
    const char* saida;
};

class LimpezaDeTextoXml : public ::testing::TestWithParam<CasoLimpeza>
{
};

TEST_P(LimpezaDeTextoXml, DaOTextoDoCampo)
{
    const CasoLimpeza& c = GetParam();
    EXPECT_EQ(FiltrarTextoXML(c.retirarEspacos, QString::fromUtf8(c.entrada), true, true, QStringLiteral(";"),
                              c.escapar),
              QString::fromUtf8(c.saida));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LimpezaDeTextoXml,
    ::testing::Values(CasoLimpeza{"RUA DAS ACACIAS 120", true, true, "RUA DAS ACACIAS 120"},
                      CasoLimpeza{"RUA  DAS   ACACIAS", true, false, "RUA DAS ACACIAS"},
                      CasoLimpeza{"RUA  DAS", false, false, "RUA  DAS"},
                      CasoLimpeza{" CENTRO ", true, false, "CENTRO"},
                      CasoLimpeza{"FARMÁCIA São João", true, false, "FARMACIA Sao Joao"},
                      CasoLimpeza{"A & B <C>", true, true, "A &amp; B &lt;C&gt;"},
                      CasoLimpeza{"A & B", true, false, "A & B"},
                      CasoLimpeza{"linha 1\r\nlinha 2\nlinha 3", true, false, "linha 1;linha 2;linha 3"},
                      CasoLimpeza{"", true, true, ""}));

// Every declaration comes out wherever it stands, and only whole ones: text that only looks like
// the start of one, or a declaration left open, stays as it is.
TEST(RetiradaDaDeclaracaoXml, TiraCadaDeclaracaoInteira)
{
    const struct
    {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"<CFe><infCFe/></CFe>", "<CFe><infCFe/></CFe>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe/>", "<CFe/>"},
        {"  <?xml version=\"1.0\"?>\r\n<CFe/>", "  \r\n<CFe/>"},
        {"<?xml version=\"1.0\"?><a/><?xml version=\"1.0\"?><b/>", "<a/><b/>"},
        {"<?xml?><?xml?>", ""},
        {"<a>x</a><?xml version=\"1.0\"?>", "<a>x</a>"},
        {"<?x<?xml?>ml v?><a/>", "<?xml v?><a/>"},
        {"<?XML version=\"1.0\"?><a/>", "<?XML version=\"1.0\"?><a/>"},
        {"<?xml version=\"1.0\"><a/>", "<?xml version=\"1.0\"><a/>"},
        {"<?xml?><a/><?xml aberta <b/>", "<a/><?xml aberta <b/>"},
        {"<a>?></a><?xml?>ção", "<a>?></a>ção"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetirarDeclaracaoXml(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
            << c.entrada;
}

} // namespace
