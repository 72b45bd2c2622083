/*
 * Runs one parameterised round trip over a table of sample notes. Each case fills a fresh note
 * through a function pointer, and the XML it yields passes through the alert, schema and golden
 * file checks before a second note is read from it. The case name selects the golden file and also
 * names the test instance, so it must be unique and made of letters, digits and underscores.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace nfe;

namespace {

struct Documento
{
    const char* nome;
    void (*preencher)(TNFe&);
    esquema::Pacote pacote;
    // Empty means the note must raise no alert. Expected text needs a newline after each alert,
    // because juntar adds one.
    const char* alertas = "";
};

std::string juntar(const std::vector<std::string>& alertas)
{
    std::string r;
    for (const auto& a : alertas)
        r += a + "\n";
    return r;
}

class DocumentoTest : public ::testing::TestWithParam<Documento>
{
};

} // namespace

// Each kind of note is written, checked against the official schema and its golden copy, read back
// and written again to the same bytes.
TEST_P(DocumentoTest, EscreveValidaLeEReescreveIgual)
{
    const auto& caso = GetParam();
    TNFe nota;
    caso.preencher(nota);
    TNFeXmlWriter escritor(nota);
    escritor.GerarXml();
    const std::string xml = escritor.SaveToString();
    EXPECT_EQ(juntar(escritor.ListaDeAlertas), caso.alertas);
    EXPECT_EQ(esquema::Validar(xml, caso.pacote), "") << xml;
    // A note of the 4.00 package must also pass the tax reform package.
    if (caso.pacote == esquema::Pacote::Leiaute400) {
        EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "");
    }

    const std::string golden = std::string(NFE_TEST_DIR) + "/golden/" + caso.nome + ".xml";
    // Setting the variable, even to an empty value, saves the new output first, so the comparison
    // below then reads what was just written.
    if (std::getenv("NFE_ATUALIZAR_GOLDEN"))
        esquema::GravarArquivo(golden, xml + "\n");
    EXPECT_EQ(esquema::LerArquivo(golden), xml + "\n") << "golden " << golden;

    TNFe lida;
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = xml;
    // A failed read ends the case here, since rewriting a half-filled note would prove nothing.
    ASSERT_TRUE(leitor.LerXml());
    TNFeXmlWriter reescritor(lida);
    reescritor.GerarXml();
    EXPECT_EQ(reescritor.SaveToString(), xml);
}

INSTANTIATE_TEST_SUITE_P(
    Notas, DocumentoTest,
    ::testing::Values(
        Documento{"venda_simples_nacional", exemplo::VendaSimplesNacional, esquema::Pacote::Leiaute400},
        Documento{"venda_regime_normal_st", exemplo::VendaRegimeNormalComST, esquema::Pacote::Leiaute400},
        Documento{"nfce_cartao", exemplo::NFCeComCartao, esquema::Pacote::Leiaute400},
        Documento{"importacao", exemplo::Importacao, esquema::Pacote::Leiaute400,
                  // A DSI number: the declaration checks want a DI of this year.
                  "TAG:%TAGNIVEL% ID:I19/nDI(Numero do Documento de Importação DI/DSI/DA) - "
                  "Conteúdo inválido.\n"},
        Documento{"medicamento", exemplo::Medicamento, esquema::Pacote::Leiaute400},
        Documento{"reforma_tributaria", exemplo::ReformaTributaria, esquema::Pacote::ReformaTributaria},
        // The sale of twenty items the speed figures are taken on.
        Documento{"venda_20_itens", [](TNFe& n) { exemplo::VendaComItens(n, 20); },
                  esquema::Pacote::Leiaute400}),
    [](const auto& info) { return std::string(info.param.nome); });
