/*
 * Builds sample sale notes, changes their identification and reference fields, and checks the XML
 * the writer produces from them. Every generation goes through gerarIde, which hands back the text
 * together with its alerts; trechoIde then cuts out the ide group where a check must not match
 * tags elsewhere in the note. The round trips load that text into a fresh TNFe and generate it
 * again, so a value lost in reading shows up as a difference. No note is shared: each test, and
 * each case inside a loop, starts from a new one.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

// The identification group by layout version, with its referenced documents and the limits of
// its lists, written and read back.
namespace {

struct IdeGerada
{
    std::string xml;
    std::vector<std::string> alertas;
};

// GerarXml has to run before the other two calls, because both the saved text and the alerts are
// its results. They are returned by value, since the writer ends with this function.
IdeGerada gerarIde(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return {w.SaveToString(), w.ListaDeAlertas};
}

// Returns the group with both of its tags, or an empty string when either tag is missing, which
// makes a caller's search for an expected element fail.
std::string trechoIde(const std::string& xml)
{
    const auto i = xml.find("<ide>");
    const auto f = xml.find("</ide>");
    // The 6 is the length of "</ide>". In "a<ide>x</ide>" i is 1 and f is 7, so 12 characters are
    // taken, up to and including the closing tag.
    return i == std::string::npos || f == std::string::npos ? std::string() : xml.substr(i, f + 6 - i);
}

// Counts occurrences that don't overlap, as each search resumes after the previous match. The part
// must not be empty: the position would then stay where it is and the loop would not end.
int contarIde(const std::string& s, const std::string& parte)
{
    int n = 0;
    for (auto p = s.find(parte); p != std::string::npos; p = s.find(parte, p + parte.size()))
        ++n;
    return n;
}

// Counts alerts, not occurrences: an alert that holds the text twice still adds one.
int alertasCom(const std::vector<std::string>& alertas, const std::string& parte)
{
    return static_cast<int>(std::count_if(alertas.begin(), alertas.end(),
                                          [&](const std::string& a) { return a.find(parte) != std::string::npos; }));
}

} // namespace

// In layout 2.00 the date and the time of departure are separate elements, and the references come
// right after cMunFG. In the 4.00 test at the end of the file they follow xJust instead.
TEST(IdentificacaoNFe, VersaoDoisDatasEReferenciasAposMunicipio)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    nota.infNFe.versao = 2.0;
    nota.Ide.dSaiEnt = {2025, 3, 11};
    nota.Ide.hSaiEnt = DataHora{2025, 3, 11, 14, 5, 6};
    nota.Ide.dhCont = DataHora{2025, 3, 10, 9, 0, 0};
    nota.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
    nota.Ide.NFref.New().refNFe = "35250311222333000181550010000015201123456784";
    const auto g = gerarIde(nota);
    const std::string ide = trechoIde(g.xml);
    EXPECT_NE(ide.find("<indPag>"), std::string::npos) << ide;
    // Searching for the three elements as one string checks their order and that nothing stands
    // between them. The issue date is the sample note's own; the other two values were set above.
    EXPECT_NE(ide.find("<dEmi>2025-03-10</dEmi><dSaiEnt>2025-03-11</dSaiEnt><hSaiEnt>14:05:06</hSaiEnt>"),
              std::string::npos)
        << ide;
    EXPECT_NE(ide.find("</cMunFG><NFref>"), std::string::npos) << ide;
    EXPECT_NE(ide.find("<dhCont>2025-03-10T09:00:00</dhCont>"), std::string::npos) << ide;

    TNFe lida;
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = g.xml;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lida.Ide.dSaiEnt, nota.Ide.dSaiEnt);
    // Comparing the whole group covers the fields that have no check of their own, such as the
    // contingency date and its reason.
    EXPECT_EQ(trechoIde(gerarIde(lida).xml), ide);
}

// Going over a limit raises an alert but drops nothing: the 1000 references and 100 advance
// payments are all still in the text, with one alert per list rather than one per extra entry.
TEST(IdentificacaoNFe, ListasAlemDoLimiteEscritasComUmAlerta)
{
    // One case sits exactly on both limits and the other is one past them, so an off-by-one in
    // either comparison fails.
    const struct
    {
        int referencias, antecipados;
        int alertasReferencias, alertasAntecipados;
    } casos[] = {{999, 99, 0, 0}, {1000, 100, 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.referencias);
        TNFe nota;
        exemplo::VendaSimplesNacional(nota);
        for (int i = 0; i < c.referencias; ++i)
            nota.Ide.NFref.New().refNFe = "35250311222333000181550010000015201123456784";
        for (int i = 0; i < c.antecipados; ++i)
            nota.Ide.gPagAntecipado.New().refNFe = "35250311222333000181550010000015201123456784";
        const auto g = gerarIde(nota);
        const std::string ide = trechoIde(g.xml);
        EXPECT_EQ(contarIde(ide, "<NFref>"), c.referencias);
        // The first term finds a key that opens a group, the second each key that directly follows
        // another. With 99 keys in one group that is 1 + 98. Keys under NFref don't add to it,
        // because the closing and opening NFref tags stand between them.
        EXPECT_EQ(contarIde(ide, "<gPagAntecipado><refNFe>") + contarIde(ide, "</refNFe><refNFe>"),
                  c.antecipados);
        EXPECT_EQ(alertasCom(g.alertas, "NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o "
                                        "máximo permitido - Máximo 999."),
                  c.alertasReferencias);
        // The final point matters: "Máximo 99." is not part of "Máximo 999.", so the alert for
        // NFref is not counted here.
        EXPECT_EQ(alertasCom(g.alertas, "Máximo 99."), c.alertasAntecipados);
    }
}

TEST(IdentificacaoNFe, NotaDeDebitoECreditoSoNaVersaoQuatro)
{
    const struct
    {
        double versao;
        TfinNFe fin;
        const char* tag;
        bool escrito;
    } casos[] = {{4.0, fnDebito, "<tpNFDebito>", true},
                 {4.0, fnCredito, "<tpNFCredito>", true},
                 {4.0, fnNormal, "<tpNFDebito>", false},
                 {3.10, fnDebito, "<tpNFDebito>", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tag);
        TNFe nota;
        exemplo::VendaSimplesNacional(nota);
        nota.infNFe.versao = c.versao;
        nota.Ide.finNFe = c.fin;
        // Both codes are filled in every case, so the presence of a tag depends on the version and
        // the purpose alone, not on whether there was a value to write.
        nota.Ide.tpNFDebito = tnd01;
        nota.Ide.tpNFCredito = tnc01;
        const std::string ide = trechoIde(gerarIde(nota).xml);
        EXPECT_EQ(ide.find(c.tag) != std::string::npos, c.escrito) << ide;
    }
}

// When a reference holds both keys, refNFe is written and refNFeSig is left out; the signed key
// appears where it is the sole one.
TEST(IdentificacaoNFe, ChaveEChaveAssinadaEOitoZeros)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    auto& a = nota.Ide.NFref.New();
    a.refNFe = "35250311222333000181550010000015201123456784";
    a.refNFeSig = "35250311222333000181550010000015211123456780";
    nota.Ide.NFref.New().refNFeSig = "35250311222333000181550010000015211123456789";
    const auto g = gerarIde(nota);
    const std::string ide = trechoIde(g.xml);
    EXPECT_EQ(contarIde(ide, "<refNFeSig>"), 1) << ide;
    EXPECT_NE(ide.find("<NFref><refNFeSig>35250311222333000181550010000015211123456789</refNFeSig></NFref>"),
              std::string::npos)
        << ide;
    EXPECT_EQ(alertasCom(g.alertas, "refNFeSig"), 0);

    // A stored code of eight zeros survives a reading and a new generation.
    const auto p = g.xml.find("<cNF>");
    ASSERT_NE(p, std::string::npos);
    std::string zeros = g.xml;
    // The search located just the opening tag, so this length relies on the sample's code having
    // eight digits: 5 + 8 + 6 = 19 characters are replaced.
    zeros.replace(p, std::string("<cNF>12345678</cNF>").size(), "<cNF>00000000</cNF>");
    TNFe lida;
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = zeros;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_NE(gerarIde(lida).xml.find("<cNF>00000000</cNF>"), std::string::npos);
    // A note read without its code is taken as one of eight zeros too.
    std::string semCodigo = g.xml;
    // The position p still fits because semCodigo is a fresh copy of g.xml; the replacement above
    // changed another copy.
    semCodigo.erase(p, std::string("<cNF>12345678</cNF>").size());
    TNFe semCNF;
    TNFeXmlReader leitorSem(semCNF);
    leitorSem.Arquivo = semCodigo;
    ASSERT_TRUE(leitorSem.LerXml());
    EXPECT_NE(gerarIde(semCNF).xml.find("<cNF>00000000</cNF>"), std::string::npos);
}

// A key of an issuer with an alphanumeric CNPJ keeps its letters wherever the note names another
// document: the return of a purchase, the transport and the export it refers to. Without them the
// key is four places short and the note never passes the schema.
TEST(IdentificacaoNFe, ChavesReferenciadasComLetrasDoCNPJ)
{
    struct Caso
    {
        const char* nome;
        void (*referenciar)(TNFe&);
        const char* escrito;
        const char* id; // the field's alert identifier, which must not appear
    };
    // Each key has 44 places, five of them letters (ABC and DE), so losing them would leave 39.
    // The second case is typed in lower case and expected in capitals.
    const Caso casos[] = {
        {"NF-e devolvida",
         [](TNFe& n) { n.Ide.NFref.New().refNFe = "35250312ABC34501DE35550010000015201123456785"; },
         "<refNFe>35250312ABC34501DE35550010000015201123456785</refNFe>", "ID:B13/"},
        {"NF-e assinada digitada em minusculas",
         [](TNFe& n) { n.Ide.NFref.New().refNFeSig = "35250312abc34501de35550010000015201123456785"; },
         "<refNFeSig>35250312ABC34501DE35550010000015201123456785</refNFeSig>", "ID:B13/"},
        {"CT-e", [](TNFe& n) { n.Ide.NFref.New().refCTe = "35250312ABC34501DE35570010000015201123456782"; },
         "<refCTe>35250312ABC34501DE35570010000015201123456782</refCTe>", "ID:B20i/"},
        {"exportacao indireta",
         [](TNFe& n) {
             // This reference belongs to an item's product, outside ide, which is why the loop
             // below searches the whole XML and not the slice.
             auto& e = n.Det[0].Prod.detExport.New();
             e.nRE = "250000000001";
             e.chNFe = "35250312ABC34501DE35550010000015201123456785";
             e.qExport = D("1");
         },
         "<chNFe>35250312ABC34501DE35550010000015201123456785</chNFe>", "ID:I54/"},
    };
    for (const Caso& c : casos) {
        TNFe nota;
        exemplo::VendaSimplesNacional(nota);
        c.referenciar(nota);
        const auto g = gerarIde(nota);
        EXPECT_NE(g.xml.find(c.escrito), std::string::npos) << c.nome;
        for (const auto& a : g.alertas)
            EXPECT_EQ(a.find(c.id), std::string::npos) << c.nome << ": " << a;
    }
}

// Every kind of referenced document in one note of layout 4.00, with a contingency: the children of
// ide in the layout's order, each reference in its own order, the schema satisfied, and the note
// read and written again to the same identification.
TEST(IdentificacaoNFe, TodasAsReferenciasNaOrdemDoLeiauteEValidas)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    nota.Ide.tpEmis = teSVCRS;
    nota.Ide.dhCont = DataHora{2025, 3, 10, 9, 0, 0};
    nota.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
    nota.Ide.NFref.New().refNFe = "35250311222333000181550010000015201123456784";
    auto& papel = nota.Ide.NFref.New().RefNF;
    // The values go in by position, so they must follow the member order of the reference type.
    papel = {35, "2503", "11222333000181", 1, 1, 1520};
    auto& produtor = nota.Ide.NFref.New().RefNFP;
    // The eleven-digit document comes out as CPF, where the paper note above gets CNPJ.
    produtor = {35, "2503", "12345678909", "ISENTO", "04", 2, 77};
    nota.Ide.NFref.New().refCTe = "35250311222333000181570010000000011123456780";
    auto& cupom = nota.Ide.NFref.New().RefECF;
    cupom = {ecf2D, "1", "4321"};
    nota.Ide.gPagAntecipado.New().refNFe = "35250311222333000181550010000015201123456784";

    const auto g = gerarIde(nota);
    const std::string ide = trechoIde(g.xml);
    std::vector<std::string> filhos;
    // The children of ide and of each reference, by their opening tags in the text.
    const std::regex abertura("<([A-Za-z]+)>");
    // Closing tags don't match, as the slash is not a letter. The iterator refers to both ide and
    // abertura, so they must be named variables that outlive the loop.
    for (auto i = std::sregex_iterator(ide.begin(), ide.end(), abertura); i != std::sregex_iterator(); ++i)
        filhos.push_back((*i)[1]);
    const std::vector<std::string> esperados{"ide",     "cUF",         "cNF",
                                             "natOp",   "mod",         "serie",
                                             "nNF",     "dhEmi",       "dhSaiEnt",
                                             "tpNF",    "idDest",      "cMunFG",
                                             "tpImp",   "tpEmis",      "cDV",
                                             "tpAmb",   "finNFe",      "indFinal",
                                             "indPres", "indIntermed", "procEmi",
                                             "verProc", "dhCont",      "xJust",
                                             "NFref",   "refNFe",      "NFref",
                                             "refNF",   "cUF",         "AAMM",
                                             "CNPJ",    "mod",         "serie",
                                             "nNF",     "NFref",       "refNFP",
                                             "cUF",     "AAMM",        "CPF",
                                             "IE",      "mod",         "serie",
                                             "nNF",     "NFref",       "refCTe",
                                             "NFref",   "refECF",      "mod",
                                             "nECF",    "nCOO",        "gPagAntecipado",
                                             "refNFe"};
    // The two optional tags are filtered out of both lists, so the order check holds whether or
    // not the note carries them.
    std::vector<std::string> semOpcionais;
    for (const auto& t : filhos)
        if (t != "dhSaiEnt" && t != "indIntermed")
            semOpcionais.push_back(t);
    std::vector<std::string> esperadosSemOpcionais;
    for (const auto& t : esperados)
        if (t != "dhSaiEnt" && t != "indIntermed")
            esperadosSemOpcionais.push_back(t);
    EXPECT_EQ(semOpcionais, esperadosSemOpcionais) << ide;
    EXPECT_NE(
        ide.find("<refNFP><cUF>35</cUF><AAMM>2503</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE><mod>04</mod>"),
        std::string::npos)
        << ide;
    // The short values are padded with zeros: "1" becomes 001 and "4321" becomes 004321.
    EXPECT_NE(ide.find("<refECF><mod>2D</mod><nECF>001</nECF><nCOO>004321</nCOO></refECF>"),
              std::string::npos)
        << ide;
    // The advance payments are a group of the tax reform's schemas.
    EXPECT_EQ(esquema::Validar(g.xml, esquema::Pacote::ReformaTributaria), "") << g.xml;

    TNFe lida;
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = g.xml;
    ASSERT_TRUE(leitor.LerXml());
    // Stops the test on a wrong count, since the next check indexes the third reference, the rural
    // producer's.
    ASSERT_EQ(lida.Ide.NFref.Count(), 5u);
    // The model is read back as "4" although the text has 04; the comparison below then shows that
    // writing restores the zero.
    EXPECT_EQ(lida.Ide.NFref[2].RefNFP.mod, "4");
    EXPECT_EQ(trechoIde(gerarIde(lida).xml), ide);
}
