// The edges of the tax-reform groups of an item and of their totals: when a group or an element
// is written or left out, the alerts a broken rule gives, the places of the rates and the codes
// the reader refuses; every note written without an alert is checked against the schema.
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

namespace {

bool contemBorda(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

// Sets the situation and classification of one item and returns its group so that a case can go on
// to fill one more field. Nothing else is cleared: values the example already put in the group
// stay. The item has to exist in the note.
TIBSCBS& reformaDoItem(TNFe& n, std::size_t item, TCSTIBSCBS cst, const char* cClassTrib)
{
    auto& t = n.Det[item].Imposto.IBSCBS;
    t.CST = cst;
    t.cClassTrib = cClassTrib;
    return t;
}

// One edge case: base fills a complete note, preparar bends it, and the three lists say which
// fragments the XML has to hold, which it must not, and which alerts are due. An empty list of
// alerts is itself a demand: no alert at all, and a note the schema accepts.
struct CasoBorda
{
    const char* nome;
    void (*base)(TNFe&);
    std::function<void(TNFe&)> preparar;
    // Fragments are searched as exact text, so one that spans several elements also fixes their
    // order and shows that nothing stands between them.
    std::vector<std::string> presentes, ausentes, alertas;
};

} // namespace

TEST(ReformaBordas, GruposElementosEAlertasPorCondicao)
{
    const std::vector<CasoBorda> casos{
        {"imposto seletivo sem base não é escrito, mesmo com valor",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // vBCIS is left unset. The base decides whether the group is written, so the value of
             // 1.00 alone does not bring it out.
             auto& s = n.Det[0].Imposto.IS;
             s.CSTIS = cis000;
             s.cClassTribIS = "000001";
             s.vIS = D("1.00");
         },
         {},
         {"<IS>"},
         {}},
        {"imposto seletivo sem unidade nem quantidade",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // 1% of 10.00 gives 0.10. Neither unit nor quantity is set, and the expected text
             // goes straight from pIS to vIS, so both elements are left out together.
             auto& s = n.Det[0].Imposto.IS;
             s.CSTIS = cis000;
             s.cClassTribIS = "000001";
             s.vBCIS = D("10.00");
             s.pIS = D("1");
             s.vIS = D("0.10");
         },
         {"<vBCIS>10.00</vBCIS><pIS>1.00</pIS><vIS>0.10</vIS></IS>"},
         {},
         {}},
        {"imposto seletivo com quantidade e sem unidade",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The quantity alone brings out the pair: uTrib is written empty and reported, and
             // qTrib gets four decimals, 2 becoming 2.0000.
             auto& s = n.Det[0].Imposto.IS;
             s.CSTIS = cis000;
             s.cClassTribIS = "000001";
             s.vBCIS = D("10.00");
             s.qTrib = D("2");
         },
         {"<pIS>0.00</pIS><uTrib/><qTrib>2.0000</qTrib><vIS>0.00</vIS>"},
         {},
         {"ID:UB09/uTrib(Unidade Tributável) - Nenhum valor informado"}},
        {"imposto seletivo sem situação",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The base of 10.00 makes the group appear, so the missing situation shows as an
             // empty CSTIS and an alert instead of the group vanishing.
             auto& s = n.Det[0].Imposto.IS;
             s.cClassTribIS = "000001";
             s.vBCIS = D("10.00");
         },
         {"<IS><CSTIS/><cClassTribIS>000001</cClassTribIS>"},
         {},
         {"ID:UB03/CSTIS(Código da situação tributária ) - Nenhum valor informado"}},
        {"classificação de cinco caracteres escrita como está",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The code is one character short of the minimum. It is reported but not padded to
             // 000001, so the text shows what was given.
             for (std::size_t i = 0; i < n.Det.Count(); ++i)
                 n.Det[i].Imposto.IBSCBS.cClassTrib = "00001";
         },
         {"<cClassTrib>00001</cClassTrib>"},
         {},
         {"ID:UB13/cClassTrib(Código de Classificação Tributária do IBS e CBS) - Tamanho menor que o mínimo "
          "permitido"}},
        {"CST 810 sem o tipo do crédito da Zona Franca",
         exemplo::ReformaTributaria,
         [](TNFe& n) { reformaDoItem(n, 0, cst810, "810001").gCredPresIBSZFM.vCredPresIBSZFM = D("3.00"); },
         {"<CST>810</CST><cClassTrib>810001</cClassTrib></IBSCBS>"},
         {"<gCredPresIBSZFM>"},
         {}},
        {"CST 010 só com a situação e a classificação",
         exemplo::ReformaTributaria,
         [](TNFe& n) { reformaDoItem(n, 0, cst010, "010001"); },
         {"<IBSCBS><CST>010</CST><cClassTrib>010001</cClassTrib></IBSCBS>"},
         {},
         {}},
        {"grupo do IBS e da CBS todo zerado",
         exemplo::ReformaTributaria,
         [](TNFe& n) { reformaDoItem(n, 0, cst000, "000001").gIBSCBS = {}; },
         {"<gIBSCBS><vBC>0.00</vBC><gIBSUF><pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF><gIBSMun>"
          "<pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.00</vIBS><gCBS><pCBS>0.0000</"
          "pCBS>"
          "<vCBS>0.00</vCBS></gCBS></gIBSCBS>"},
         {},
         {}},
        {"redutor da compra governamental dá a redução nas três esferas",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The 10 set for the purchase is enough to bring out gRed for state, city and CBS,
             // although the items carry no reduction of their own. The writer does not work out an
             // effective rate: pAliqEfet stays at the unset 0.0000 even beside a rate of 0.1000.
             n.Ide.gCompraGov = {tegUniao, D("10"), togFornecimento};
         },
         {"<pIBSUF>0.1000</pIBSUF><gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>",
          "<pIBSMun>0.0000</pIBSMun><gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>",
          "<pCBS>0.9000</pCBS><gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>"},
         {},
         {}},
        {"crédito presumido sem valor vai em condição suspensiva zerada",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // Only the IBS part has a rate, 1, and no amount. With no vCredPres the writer falls
             // back to vCredPresCondSus at 0.00, while the CBS part, wholly empty, is left out.
             reformaDoItem(n, 0, cst000, "000001").gCredPresOper = {
                 D("10.00"), TcCredPres{1}, {D("1"), {}, {}}, {}};
         },
         {"<gIBSCredPres><pCredPres>1.0000</pCredPres><vCredPresCondSus>0.00</vCredPresCondSus></"
          "gIBSCredPres>"},
         {"<pCredPres>1.0000</pCredPres><vCredPres>", "<gCBSCredPres>"},
         {}},
        {"diferimento monofásico: CBS com duas casas, IBS com quatro",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The same 1.5 goes into both fields to show the difference in places: 1.5000 for the
             // IBS and 1.50 for the CBS.
             auto& m = reformaDoItem(n, 0, cst620, "620001").gIBSCBSMono;
             m.pDifIBS = D("1.5");
             m.pDifCBS = D("1.5");
         },
         {"<gMonoDif><pDifIBS>1.5000</pDifIBS><vIBSMonoDif>0.00</vIBSMonoDif><pDifCBS>1.50</pDifCBS>"
          "<vCBSMonoDif>0.00</vCBSMonoDif></gMonoDif><vTotIBSMonoItem>0.00</vTotIBSMonoItem>"},
         {"<gMonoPadrao>"},
         {}},
        {"imposto seletivo total zerado ou negativo não é escrito",
         exemplo::ReformaTributaria,
         [](TNFe& n) { n.Total.ISTot.vIS = D("-1.00"); },
         {},
         {"<ISTot>"},
         {}},
        {"totais do IBS e da CBS zerados só com a base",
         exemplo::ReformaTributaria,
         [](TNFe& n) { n.Total.IBSCBSTot = {}; },
         {"<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS></IBSCBSTot>"},
         {},
         {}},
        {"total do IBS sem valor nem diferimento fica de fora",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The state and city amounts and the presumed credit are 1.00 each, yet they do not
             // bring the group out once vIBS is cleared.
             auto& g = n.Total.IBSCBSTot.gIBS;
             g.vIBS = {};
             g.gIBSUF.vIBSUF = D("1.00");
             g.gIBSMun.vIBSMun = D("1.00");
             g.vCredPres = D("1.00");
         },
         {"<IBSCBSTot><vBCIBSCBS>88.68</vBCIBSCBS><gCBS>"},
         {"<gIBS>"},
         {}},
        {"total da CBS só com diferimento",
         exemplo::ReformaTributaria,
         [](TNFe& n) {
             // The deferral of 5.00 is enough to keep the group, and vCBS is then written as 0.00
             // instead of being skipped.
             n.Total.IBSCBSTot.gCBS.vCBS = {};
             n.Total.IBSCBSTot.gCBS.vDif = D("5.00");
         },
         {"<gCBS><vDif>5.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>0.00</vCBS>"},
         {},
         {}},
    };
    // Each case works on a note of its own, so the order of the list does not matter and one case
    // cannot spoil the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nota;
        c.base(nota);
        c.preparar(nota);
        TNFeXmlWriter w(nota);
        w.GerarXml();
        const std::string xml = w.SaveToString();
        for (const auto& p : c.presentes)
            EXPECT_TRUE(contemBorda(xml, p)) << p << "\n" << xml;
        for (const auto& a : c.ausentes)
            EXPECT_FALSE(contemBorda(xml, a)) << a << "\n" << xml;
        // The alerts are joined into one text so that an expected fragment is found whichever
        // alert holds it and whatever their order.
        std::string alertas;
        for (const auto& a : w.ListaDeAlertas)
            alertas += a + "\n";
        for (const auto& a : c.alertas)
            EXPECT_TRUE(contemBorda(alertas, a)) << a << "\n" << alertas;
        // A note the rules let through is one the schema takes.
        if (c.alertas.empty()) {
            // The alerts are compared before the schema is run, so an unexpected one appears by
            // name next to any schema error it explains.
            EXPECT_EQ(alertas, "");
            EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "");
        }
    }
}

// The reader refuses a situation code outside its table, naming the code.
TEST(ReformaBordas, SituacaoForaDaTabelaEncerraALeitura)
{
    TNFe nota;
    exemplo::ReformaTributaria(nota);
    TNFeXmlWriter w(nota);
    w.GerarXml();
    std::string xml = w.SaveToString();
    // The class after the situation is part of the search so that the match is the CST of the
    // tax-reform group; other taxes in the note use an element of the same name.
    const auto p = xml.find("<CST>000</CST><cClassTrib>");
    ASSERT_NE(p, std::string::npos);
    // "<CST>000</CST>" is 5 + 3 + 6 = 14 characters, so only the situation changes and the
    // classification after it stays.
    xml.replace(p, 14, "<CST>999</CST>");
    TNFe lida;
    TNFeXmlReader r(lida);
    // Arquivo receives the XML text itself here, not a path.
    r.Arquivo = xml;
    try {
        r.LerXml();
        // Reached only if the reader accepted the code, which would mean a note loaded with a
        // situation the model cannot represent.
        FAIL() << "a CST 999 was read";
    } catch (const std::exception& e) {
        EXPECT_TRUE(contemBorda(e.what(), "999")) << e.what();
    }
}
