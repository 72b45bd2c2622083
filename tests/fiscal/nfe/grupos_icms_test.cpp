/*
 * Builds a one-item sale note, sets the ICMS codes and values under test, writes it with
 * TNFeXmlWriter and checks the XML text, and in several tests reads it back with TNFeXmlReader.
 * The table of FormaICMS feeds the parametrised round trip, while the tests after it pin alerts,
 * codes a group does not carry, elements decided by state, version and options, and the placing of
 * the benefit code and the relief. NotaComUmItem must come before the values are set, since it
 * empties the item's ICMS. The EscritorAnterior flag chooses between the two sets of writing rules
 * and has to be set before GerarXml.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

// Every form of the item's ICMS, with its IPI and PIS, is written by the one description, passes
// the official schema, and reads back through the same description to a note written again to the
// same bytes, by the writer and by the older writer's rules.
namespace {

// One row of the round trip. The regime and the two codes together pick the group: with
// crtSimplesNacional and csosn101 the group is ICMSSN101 even though the row also gives cst00.
struct FormaICMS
{
    const char* grupo; // the group the form writes
    TCRT crt;
    TpcnCSTIcms cst;
    TpcnCSOSNIcms csosn;
    // False skips the schema check alone; the group written and the round trip are still checked
    // for that row.
    bool valida = true; // codes of other documents have no group in the NF-e's schema
};

// Gives a distinct value to the listed decimals, so that two fields swapped by the reader would
// show up as different bytes in the rewritten XML. It also fills fields the chosen group has no
// place for, and the writer picks those of the group. The CST has to be set before the call,
// because the last step reads it.
void PreencherTudo(TICMS& c)
{
    Decimal* valores[] = {&c.pRedBC,
                          &c.vBC,
                          &c.pICMS,
                          &c.vICMS,
                          &c.pMVAST,
                          &c.pRedBCST,
                          &c.vBCST,
                          &c.pICMSST,
                          &c.vICMSST,
                          &c.vBCSTRet,
                          &c.vICMSSTRet,
                          &c.pCredSN,
                          &c.vCredICMSSN,
                          &c.vBCSTDest,
                          &c.vICMSSTDest,
                          &c.vICMSDeson,
                          &c.vICMSOp,
                          &c.pDif,
                          &c.vICMSDif,
                          &c.vBCFCP,
                          &c.pFCP,
                          &c.vFCP,
                          &c.vBCFCPST,
                          &c.pFCPST,
                          &c.vFCPST,
                          &c.vBCFCPSTRet,
                          &c.pFCPSTRet,
                          &c.vFCPSTRet,
                          &c.pST,
                          &c.pRedBCEfet,
                          &c.vBCEfet,
                          &c.pICMSEfet,
                          &c.vICMSEfet,
                          &c.vICMSSubstituto,
                          &c.vICMSSTDeson,
                          &c.vFCPDif,
                          &c.vFCPEfet,
                          &c.pFCPDif,
                          &c.adRemICMS,
                          &c.vICMSMono,
                          &c.adRemICMSReten,
                          &c.vICMSMonoReten,
                          &c.vICMSMonoDif,
                          &c.adRemICMSRet,
                          &c.vICMSMonoRet,
                          &c.qBCMono,
                          &c.qBCMonoReten,
                          &c.pRedAdRem,
                          &c.vICMSMonoOp,
                          &c.qBCMonoRet};
    // The counter gives 1.10 to pRedBC, 1.11 to vBC and so on up to 1.59 for qBCMonoRet, the
    // fiftieth entry. Two decimals survive in fields written with two places as well as in those
    // with four. The scheme holds for 90 entries: the next would be 1.100, equal to the first.
    int i = 0;
    for (Decimal* v : valores)
        *v = D(("1." + std::to_string(10 + i++)).c_str());
    // This differs from the 0 that an untouched TICMS writes, so finding 2 in the XML proves that
    // the field was carried.
    c.orig = orig2;
    c.modBC = mbcValorOperacao;
    c.modBCST = mbstMargemValorAgregado;
    c.motDesICMS = mdiOutros;
    c.motDesICMSST = mdiOutros;
    c.indDeduzDeson = tieSim;
    c.motRedAdRem = mrOutros;
    c.cBenefRBC = "SP123456";
    // UFST and pBCOp belong to the partition group, so they are set for its two codes and stay
    // empty for the rest.
    if (c.CST == cstPart10 || c.CST == cstPart90) {
        c.UFST = "RJ";
        c.pBCOp = D("50");
    }
}

// Runs one complete writing with a fresh writer, so no writer state passes from one call to the
// next. The alerts are lost with the local writer; a test that needs them has to build its own.
std::string escrever(TNFe& n, bool anterior)
{
    TNFeXmlWriter w(n);
    w.EscritorAnterior = anterior;
    w.GerarXml();
    return w.SaveToString();
}

// A sale of one item under the regime given, its ICMS emptied but for the codes given.
TICMS& NotaComUmItem(TNFe& nota, TCRT crt, TpcnCSTIcms cst, TpcnCSOSNIcms csosn)
{
    exemplo::VendaComItens(nota, 1);
    nota.Emit.CRT = crt;
    auto& icms = nota.Det[0].Imposto.ICMS;
    // The assignment drops the tax values the sample sale came with, so what a test finds in the
    // group comes from its own settings or from the initial values of TICMS. The reference
    // returned points into the note: it stays usable as long as the note lives and its items are
    // not rearranged.
    icms = TICMS();
    icms.CST = cst;
    icms.CSOSN = csosn;
    return icms;
}

class FormaICMSTest : public ::testing::TestWithParam<FormaICMS>
{
};

} // namespace

// Writes the filled note under both rule sets, reads the XML into an empty note and writes that
// again under the same rules. The final comparison of bytes covers the fields that are not
// compared one by one: a value lost or misplaced in reading would change the second XML.
TEST_P(FormaICMSTest, EscreveValidaLeEReescreve)
{
    const auto& f = GetParam();
    TNFe nota;
    auto& icms = NotaComUmItem(nota, f.crt, f.cst, f.csosn);
    PreencherTudo(icms);
    auto& ipi = nota.Det[0].Imposto.IPI;
    ipi.CST = ipi50;
    // The IPI figures agree: 5 percent of 31.00 is 1.55.
    ipi.vBC = D("31.00");
    ipi.pIPI = D("5.00");
    ipi.vIPI = D("1.55");

    for (bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "regras do escritor anterior" : "escritor");
        const std::string xml = escrever(nota, anterior);
        // The text searched fixes the group as the first thing inside ICMS and orig as the first
        // inside the group. For CST 45 the group is itself called ICMS, so the name appears twice
        // in a row.
        EXPECT_NE(xml.find(std::string("<ICMS><") + f.grupo + "><orig>2</orig>"), std::string::npos) << xml;
        // The schema is applied to the output of the current rules for rows marked as valid, which
        // leaves out CST 80 and 45 and the older rules.
        if (f.valida && !anterior) {
            EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "") << xml;
        }
        TNFe lida;
        TNFeXmlReader leitor(lida);
        leitor.Arquivo = xml;
        // A failed read stops the test here, before Det[0] is taken from a note that may hold no
        // item.
        ASSERT_TRUE(leitor.LerXml());
        // A Simples Nacional group carries the CSOSN in place of the CST, so the cst00 of those
        // rows reads back as cstVazio. In the other rows the code has to come back exactly, which
        // also asks the reader to tell cst41 in ICMS40 from cstRep41 in ICMSST, both written as
        // CST 41.
        EXPECT_EQ(lida.Det[0].Imposto.ICMS.CST, f.crt == crtSimplesNacional ? cstVazio : f.cst);
        EXPECT_EQ(lida.Det[0].Imposto.ICMS.CSOSN, f.csosn);
        EXPECT_EQ(escrever(lida, anterior), xml);
    }
}

// The rows cover codes that share a group as well as those with one of their own: 40, 41 and 50 go
// to ICMS40, CSOSN 102 and 400 to ICMSSN102, and 203 to ICMSSN202. The ICMS20 row uses
// crtSimplesExcessoReceita to show that this regime takes its group by CST, like the normal one.
INSTANTIATE_TEST_SUITE_P(Formas, FormaICMSTest,
                         ::testing::Values(FormaICMS{"ICMS00", crtRegimeNormal, cst00, csosnVazio},
                                           FormaICMS{"ICMS10", crtRegimeNormal, cst10, csosnVazio},
                                           FormaICMS{"ICMS20", crtSimplesExcessoReceita, cst20, csosnVazio},
                                           FormaICMS{"ICMS30", crtRegimeNormal, cst30, csosnVazio},
                                           FormaICMS{"ICMS40", crtRegimeNormal, cst40, csosnVazio},
                                           FormaICMS{"ICMS40", crtRegimeNormal, cst41, csosnVazio},
                                           FormaICMS{"ICMS40", crtRegimeNormal, cst50, csosnVazio},
                                           FormaICMS{"ICMS51", crtRegimeNormal, cst51, csosnVazio},
                                           FormaICMS{"ICMS60", crtRegimeNormal, cst60, csosnVazio},
                                           FormaICMS{"ICMS70", crtRegimeNormal, cst70, csosnVazio},
                                           FormaICMS{"ICMS90", crtRegimeNormal, cst90, csosnVazio},
                                           FormaICMS{"ICMSPart", crtRegimeNormal, cstPart10, csosnVazio},
                                           FormaICMS{"ICMSPart", crtRegimeNormal, cstPart90, csosnVazio},
                                           FormaICMS{"ICMSST", crtRegimeNormal, cstRep41, csosnVazio},
                                           FormaICMS{"ICMSST", crtRegimeNormal, cstRep60, csosnVazio},
                                           FormaICMS{"ICMS02", crtRegimeNormal, cst02, csosnVazio},
                                           FormaICMS{"ICMS15", crtRegimeNormal, cst15, csosnVazio},
                                           FormaICMS{"ICMS53", crtRegimeNormal, cst53, csosnVazio},
                                           FormaICMS{"ICMS61", crtRegimeNormal, cst61, csosnVazio},
                                           FormaICMS{"ICMS80", crtRegimeNormal, cst80, csosnVazio, false},
                                           FormaICMS{"ICMS", crtRegimeNormal, cst45, csosnVazio, false},
                                           FormaICMS{"ICMSSN101", crtSimplesNacional, cst00, csosn101},
                                           FormaICMS{"ICMSSN102", crtSimplesNacional, cst00, csosn102},
                                           FormaICMS{"ICMSSN102", crtSimplesNacional, cst00, csosn400},
                                           FormaICMS{"ICMSSN201", crtSimplesNacional, cst00, csosn201},
                                           FormaICMS{"ICMSSN202", crtSimplesNacional, cst00, csosn203},
                                           FormaICMS{"ICMSSN500", crtSimplesNacional, cst00, csosn500},
                                           FormaICMS{"ICMSSN900", crtSimplesNacional, cst00, csosn900}),
                         [](const auto& info) {
                             // The index keeps the names unique, which GoogleTest demands: the
                             // three ICMS40 rows become ICMS40_4, ICMS40_5 and ICMS40_6.
                             return std::string(info.param.grupo) + "_" + std::to_string(info.index);
                         });

// The partition of CST 10 has no place for the FCP nor for the ST relief: they are left out of
// the group (the note stays valid) and an alert says so; the older writer leaves them out silently.
TEST(FormaICMS, FCPNaPartilhaFicaForaComAlerta)
{
    TNFe nota;
    // The sample's ICMS is kept here instead of being emptied, and the partition code and its
    // fields are laid over it.
    exemplo::VendaComItens(nota, 1);
    auto& icms = nota.Det[0].Imposto.ICMS;
    icms.CST = cstPart10;
    icms.UFST = "RJ";
    icms.pBCOp = D("50");
    // An FCP of 2 percent on 10 gives 0.20. Together with the ST relief, these are the values the
    // partition has to drop.
    icms.vBCFCP = D("10");
    icms.pFCP = D("2");
    icms.vFCP = D("0.20");
    icms.vICMSSTDeson = D("1");
    for (bool anterior : {false, true}) {
        TNFeXmlWriter w(nota);
        w.EscritorAnterior = anterior;
        w.GerarXml();
        const std::string xml = w.SaveToString();
        // The absence is asked of both rule sets; the difference between them is in the alert
        // checked last.
        EXPECT_EQ(xml.find("<vBCFCP>"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<vICMSSTDeson>"), std::string::npos) << xml;
        EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::Leiaute400), "");
        std::string alertas;
        for (const auto& a : w.ListaDeAlertas)
            alertas += a + "\n";
        // Both sides are booleans, so the line demands the alert from the current rules and its
        // absence from the older ones.
        EXPECT_EQ(alertas.find("Não cabe na partilha do ICMS") != std::string::npos, !anterior) << alertas;
    }
}

// A code the subgroup read does not carry is not given: a Simples Nacional item read back has no
// CST (it is no CST 00), and a form without base mode, ST or relief has none of them, instead of
// the first code of each table.
TEST(FormaICMS, CodigoAusenteNoSubgrupoLidoComoNaoInformado)
{
    // Each row tells what goes into the note and what must come back. ICMS00 is the contrast: its
    // group has a place for the base mode, so modBC returns as mbcValorOperacao, while the other
    // four return mbcNenhum.
    const struct
    {
        const char* grupo;
        TCRT crt;
        TpcnCSTIcms cst;
        TpcnCSOSNIcms csosn;
        TpcnCSTIcms cstLido;
        TmodBC modBCLido;
    } casos[] = {
        {"ICMSSN102", crtSimplesNacional, cst00, csosn102, cstVazio, mbcNenhum},
        {"ICMSSN500", crtSimplesNacional, cst00, csosn500, cstVazio, mbcNenhum},
        {"ICMS40", crtRegimeNormal, cst40, csosnVazio, cst40, mbcNenhum},
        {"ICMS60", crtRegimeNormal, cst60, csosnVazio, cst60, mbcNenhum},
        {"ICMS00", crtRegimeNormal, cst00, csosnVazio, cst00, mbcValorOperacao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        TNFe nota;
        auto& icms = NotaComUmItem(nota, c.crt, c.cst, c.csosn);
        // The codes are set in the note for every row, so an empty code after reading comes from
        // the group leaving it out and not from the note lacking it.
        icms.modBC = mbcValorOperacao;
        icms.vBC = D("10.00");
        icms.pICMS = D("18.00");
        icms.vICMS = D("1.80");
        icms.modBCST = mbstMargemValorAgregado;
        icms.motDesICMS = mdiOutros;
        icms.motDesICMSST = mdiOutros;
        const std::string xml = escrever(nota, false);
        ASSERT_NE(xml.find(std::string("<ICMS><") + c.grupo + ">"), std::string::npos) << xml;
        TNFe lida;
        TNFeXmlReader leitor(lida);
        leitor.Arquivo = xml;
        ASSERT_TRUE(leitor.LerXml());
        const auto& l = lida.Det[0].Imposto.ICMS;
        EXPECT_EQ(l.CST, c.cstLido);
        EXPECT_EQ(l.CSOSN, c.csosn);
        EXPECT_EQ(l.modBC, c.modBCLido);
        // These three are expected empty in all five rows. ICMS40 can carry a relief reason, but
        // it goes with vICMSDeson, which is left unset here.
        EXPECT_EQ(l.modBCST, mbstNenhum);
        EXPECT_EQ(l.motDesICMS, mdiNenhum);
        EXPECT_EQ(l.motDesICMSST, mdiNenhum);
        // Reading the codes as not given must not alter the rewriting: with cstVazio the Simples
        // groups are still chosen, by the CSOSN.
        EXPECT_EQ(escrever(lida, false), xml);
    }
}

// The rules that shape one form by the note's state, version and indicators and by the options
// that force the elements the authority's rejections 938 and 906 ask for: each case gives the
// whole ICMS element written.
TEST(FormaICMS, ElementosPorEstadoVersaoEOpcoes)
{
    // preparar receives the note, its ICMS and the writer's options after the common setup, so a
    // case states just what departs from it. icms holds the content between the outer ICMS tags.
    struct Caso
    {
        const char* nome;
        TCRT crt;
        TpcnCSTIcms cst;
        TpcnCSOSNIcms csosn;
        std::function<void(TNFe&, TICMS&, TNFeXmlWriterOptions&)> preparar;
        const char* icms;
    };
    const auto nada = [](TNFe&, TICMS&, TNFeXmlWriterOptions&) {};
    // Elements with zeros show which rule makes an element compulsory when no value was given.
    // With CST 51 and nothing set, the sample's state writes modBC alone, while state code 33
    // brings out the reduction, base, rate and deferral values as zeros. The 938 option limited to
    // homologation has no effect on the sample and the one limited to production has, since the
    // sample is a production note.
    const std::vector<Caso> casos{
        {"diferimento em SP: os valores são opcionais", crtRegimeNormal, cst51, csosnVazio, nada,
         "<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC></ICMS51>"},
        {"diferimento no RJ: os valores são exigidos", crtRegimeNormal, cst51, csosnVazio,
         [](TNFe& n, TICMS&, TNFeXmlWriterOptions&) { n.Ide.cUF = 33; },
         "<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC><pRedBC>0.0000</pRedBC><vBC>0.00</vBC>"
         "<pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif>"
         "<vICMS>0.00</vICMS></ICMS51>"},
        {"diferimento no PR sem modalidade", crtRegimeNormal, cst51, csosnVazio,
         [](TNFe& n, TICMS& c, TNFeXmlWriterOptions&) {
             // State code 41 asks for the same zeros as 33 does.
             n.Ide.cUF = 41;
             // Without a base mode the modBC element disappears, yet the values required by the
             // state remain.
             c.modBC = mbcNenhum;
         },
         "<ICMS51><orig>0</orig><CST>51</CST><pRedBC>0.0000</pRedBC><vBC>0.00</vBC><pICMS>0.0000</pICMS>"
         "<vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>"},
        {"ST cobrada antes sem valores", crtRegimeNormal, cst60, csosnVazio, nada,
         "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"},
        {"ST cobrada antes forçada pela 938", crtRegimeNormal, cst60, csosnVazio,
         [](TNFe&, TICMS&, TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao938 = fgtSempre; },
         "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
         "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMS60>"},
        {"938 só em homologação, nota de produção", crtRegimeNormal, cst60, csosnVazio,
         [](TNFe&, TICMS&, TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao938 = fgtSomenteHomologacao; },
         "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"},
        {"Simples com ST cobrada antes forçada pela 938", crtSimplesNacional, cstVazio, csosn500,
         [](TNFe&, TICMS&, TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao938 = fgtSomenteProducao; },
         "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
         "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMSSN500>"},
        {"repasse forçado pela 938", crtRegimeNormal, cstRep41, csosnVazio,
         [](TNFe&, TICMS&, TNFeXmlWriterOptions& o) { o.ForcarGerarTagRejeicao938 = fgtSempre; },
         "<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
         "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet><vBCSTDest>0.00</vBCSTDest>"
         "<vICMSSTDest>0.00</vICMSSTDest></ICMSST>"},
        {"valores efetivos forçados pela 906 ao consumidor final", crtRegimeNormal, cst60, csosnVazio,
         [](TNFe& n, TICMS&, TNFeXmlWriterOptions& o) {
             // The 906 option brings out the effective values as zeros here, because the note is
             // for a final consumer.
             o.ForcarGerarTagRejeicao906 = fgtSempre;
             n.Ide.indFinal = cfConsumidorFinal;
         },
         "<ICMS60><orig>0</orig><CST>60</CST><pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>0.00</vBCEfet>"
         "<pICMSEfet>0.0000</pICMSEfet><vICMSEfet>0.00</vICMSEfet></ICMS60>"},
        {"906 sem efeito fora do consumidor final", crtRegimeNormal, cst60, csosnVazio,
         [](TNFe& n, TICMS&, TNFeXmlWriterOptions& o) {
             // The option is the same as in the case before, with indFinal as the one difference:
             // cfNao leaves the group without the effective values.
             o.ForcarGerarTagRejeicao906 = fgtSempre;
             n.Ide.indFinal = cfNao;
         },
         "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"},
        {"repasse do CST 60 na versão 3.10", crtRegimeNormal, cstRep60, csosnVazio,
         [](TNFe& n, TICMS&, TNFeXmlWriterOptions&) { n.infNFe.versao = 3.10; },
         "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
         "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60>"},
        {"ST cobrada antes da versão 2.00", crtRegimeNormal, cst60, csosnVazio,
         [](TNFe& n, TICMS&, TNFeXmlWriterOptions&) { n.infNFe.versao = 1.10; },
         "<ICMS60><orig>0</orig><CST>60</CST><vBCST>0.00</vBCST><vICMSST>0.00</vICMSST></ICMS60>"},
        {"outras operações só com a alíquota da ST", crtRegimeNormal, cst90, csosnVazio,
         [](TNFe&, TICMS& c, TNFeXmlWriterOptions&) { c.pICMSST = D("18"); },
         "<ICMS90><orig>0</orig><CST>90</CST><modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>18.0000</"
         "pICMSST>"
         "<vICMSST>0.00</vICMSST></ICMS90>"},
        {"Simples 900 só com a alíquota da ST", crtSimplesNacional, cstVazio, csosn900,
         [](TNFe&, TICMS& c, TNFeXmlWriterOptions&) { c.pICMSST = D("18"); },
         "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900>"},
        {"FCP sem percentual", crtRegimeNormal, cst00, csosnVazio,
         [](TNFe&, TICMS& c, TNFeXmlWriterOptions&) { c.vFCP = D("1"); },
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>0</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS>"
         "<vICMS>0.00</vICMS><pFCP>0.0000</pFCP><vFCP>1.00</vFCP></ICMS00>"},
        {"percentual com duas casas na versão 3.00", crtRegimeNormal, cst00, csosnVazio,
         [](TNFe& n, TICMS& c, TNFeXmlWriterOptions&) {
             // Version 3.00 writes percentages with two places, so 12.5 becomes 12.50; under the
             // sample's version it would be 12.5000.
             n.infNFe.versao = 3.00;
             c.pICMS = D("12.5");
         },
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>0</modBC><vBC>0.00</vBC><pICMS>12.50</pICMS>"
         "<vICMS>0.00</vICMS></ICMS00>"},
        {"CST 91 escrito como 90 no grupo sem nome", crtRegimeNormal, cstICMSOutraUF, csosnVazio, nada,
         "<ICMS><orig>0</orig><CST>90</CST></ICMS>"},
        {"desoneração com dedução", crtRegimeNormal, cst40, csosnVazio,
         [](TNFe&, TICMS& c, TNFeXmlWriterOptions&) {
             // The relief value brings in the reason, which comes out as 1 because TICMS starts
             // with that code. tieNao is written as 0 instead of being left out.
             c.vICMSDeson = D("2");
             c.indDeduzDeson = tieNao;
         },
         "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>2.00</vICMSDeson><motDesICMS>1</motDesICMS>"
         "<indDeduzDeson>0</indDeduzDeson></ICMS40>"},
        {"combustível sem redução do ad rem, qualquer regime", crtSimplesNacional, cst15, csosnVazio, nada,
         "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>0.0000</qBCMono><adRemICMS>0.0000</adRemICMS>"
         "<vICMSMono>0.00</vICMSMono><qBCMonoReten>0.0000</qBCMonoReten>"
         "<adRemICMSReten>0.0000</adRemICMSReten><vICMSMonoReten>0.00</vICMSMonoReten></ICMS15>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nota;
        auto& icms = NotaComUmItem(nota, c.crt, c.cst, c.csosn);
        // The writer exists before preparar runs because the options belong to it. The note is
        // still changed afterwards, which works as long as the writer reads it in GerarXml and not
        // at construction.
        TNFeXmlWriter w(nota);
        c.preparar(nota, icms, w.Opcoes);
        w.GerarXml();
        const std::string xml = w.SaveToString();
        // With the outer tags added on both sides, an element too many, missing or out of order
        // makes the search fail.
        EXPECT_NE(xml.find(std::string("<ICMS>") + c.icms + "</ICMS>"), std::string::npos) << xml;
    }
}

// The layout of the tax reform places the benefit code of the reduced base in ICMS90 after the
// reduction, and the ICMS relief in the partition after its states: written there, the note
// passes that schema and reads back to the same values; the older writer's layout has neither.
TEST(FormaICMS, BeneficioDaReducaoEmICMS90EDesoneracaoNaPartilha)
{
    // trecho is a run of neighbouring elements, so it pins their order as well as their presence.
    struct Caso
    {
        TpcnCSTIcms cst;
        const char* trecho; // as the writer places it
    };
    // For the partition the fragment ends at the group's closing tag, so the relief has to be its
    // last content.
    const Caso casos[] = {
        {cst90, "<pRedBC>10.0000</pRedBC><cBenefRBC>SP123456</cBenefRBC><pICMS>"},
        {cstPart90, "<UFST>RJ</UFST><vICMSDeson>3.50</vICMSDeson><motDesICMS>9</motDesICMS>"
                    "<indDeduzDeson>1</indDeduzDeson></ICMSPart>"},
        {cstPart10, "<UFST>RJ</UFST><vICMSDeson>3.50</vICMSDeson><motDesICMS>9</motDesICMS>"
                    "<indDeduzDeson>1</indDeduzDeson></ICMSPart>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(CSTICMSToStr(c.cst).toStdString());
        TNFe nota;
        TICMS& icms = NotaComUmItem(nota, crtRegimeNormal, c.cst, csosnVazio);
        icms.modBC = mbcValorOperacao;
        // The figures agree with one another: 100.00 reduced by 10 percent leaves 90.00, and 18
        // percent of that is 16.20. For the ST, 18 percent of 120.00 is 21.60, and taking off
        // 16.20 gives 5.40.
        icms.vBC = D("100.00");
        icms.pRedBC = D("10");
        icms.cBenefRBC = "SP123456";
        icms.pICMS = D("18");
        icms.vICMS = D("16.20");
        icms.modBCST = mbstMargemValorAgregado;
        icms.vBCST = D("120.00");
        icms.pICMSST = D("18");
        icms.vICMSST = D("5.40");
        icms.vICMSDeson = D("3.50");
        icms.motDesICMS = mdiOutros;
        icms.indDeduzDeson = tieSim;
        if (c.cst != cst90) {
            icms.UFST = "RJ";
            icms.pBCOp = D("50");
        }
        const std::string xml = escrever(nota, false);
        EXPECT_NE(xml.find(c.trecho), std::string::npos) << xml;
        EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "") << xml;
        TNFe lida;
        TNFeXmlReader leitor(lida);
        leitor.Arquivo = xml;
        ASSERT_TRUE(leitor.LerXml());
        const TICMS& l = lida.Det[0].Imposto.ICMS;
        // cBenefRBC is set in the note for the three codes, but it comes back for CST 90 alone and
        // is empty after a partition.
        EXPECT_EQ(l.cBenefRBC, c.cst == cst90 ? "SP123456" : "");
        // This is checked for CST 90 too, whose fragment above says nothing of the relief.
        EXPECT_EQ(l.vICMSDeson, D("3.50"));
        EXPECT_EQ(l.indDeduzDeson, tieSim);
        EXPECT_EQ(escrever(lida, false), xml);
        // The older writer's layout keeps to its own groups.
        const std::string antigo = escrever(nota, true);
        // The note still holds the benefit code and the relief, so their absence comes from the
        // older rules.
        EXPECT_EQ(antigo.find("<cBenefRBC>"), std::string::npos) << antigo;
        // UFST followed at once by the closing tag proves that the relief was left out of the
        // partition.
        if (c.cst != cst90) {
            EXPECT_NE(antigo.find("<UFST>RJ</UFST></ICMSPart>"), std::string::npos) << antigo;
        }
    }
}
