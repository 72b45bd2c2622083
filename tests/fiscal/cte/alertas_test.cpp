// What the writer writes, leaves out and alerts on, case by case: the presence rules of the
// groups, the layout versions and kinds, the parties' adjustments, the keys and the limits of the
// lists. The alerts never stop the writing.
#include "exemplos_cte.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace cte;
using exemplo::D;

namespace {

using Preparar = std::function<void(TCTe&, TCTeXmlWriter&)>;

// One row of the table. It is an aggregate filled by position, so the order of the fields is the
// order of the braces in each row: inserting or swapping a field shifts the texts of the rows
// without a compile error wherever two neighbours share a type. The four lists are all vectors of
// strings, so a row that needs a later one must hold the place of the earlier ones with {}. The
// fields from naoContem on have an empty default, so a row may stop as soon as it has nothing more
// to ask.
struct CasoEscrita
{
    // Becomes the last part of the test's name, through the lambda that closes the instantiation.
    // GoogleTest takes letters, digits and underscores there and refuses a repeated name in the
    // same suite, so a new row needs a name of its own without accents, spaces or hyphens.
    const char* nome;
    // Fills a default TCTe with one of the sample documents. It is a plain function pointer called
    // without a check, so a row cannot leave it null, unlike the two std::function fields.
    void (*base)(TCTe&);
    // The row's change to the sample. It gets the model and the writer because some rows alter
    // data and others alter Opcoes. A row that tests the sample as it stands passes {}, which
    // leaves the function empty.
    Preparar preparar;
    // Fragments that must each be somewhere in the XML. They are searched one by one, so the order
    // between two entries is not checked. A row that depends on order or adjacency puts the tags
    // in one entry: "</infCte></CTe>" proves that nothing was written between the two closings,
    // which separate entries "</infCte>" and "</CTe>" would not.
    std::vector<std::string> contem;
    // Fragments that must be nowhere in the XML. The search covers the whole document and not one
    // group, so an entry has to be text that no other group writes. Leaving out the closing
    // bracket widens the search: "<Signature" also matches the tag when it carries attributes,
    // while "<Signature>" would let that form through.
    std::vector<std::string> naoContem = {};
    // Parts of the alerts that must have been raised, written as identifier, tag, description in
    // parentheses and message. An alert that the row does not list does not fail it, so an empty
    // list means that nothing is asked about the alerts, not that there were none.
    std::vector<std::string> alertas = {};
    // Parts of alerts that must not have been raised. This is how a row proves silence on one
    // subject: "tpMed" alone rejects whatever alert mentions that tag, with any message, and
    // leaves alerts on other fields free to appear.
    std::vector<std::string> semAlertas = {};
    // A last check on the model itself, for the rows where generation changes it, such as the
    // drawn cCT or the zero cPais that turns into 1058. The parameter is const so that the check
    // can read the model but not alter it.
    std::function<void(const TCTe&)> depois = {};
};

// GoogleTest prints the parameter through this operator when a case fails. It has to stay in the
// same namespace as CasoEscrita, because it is found by argument-dependent lookup; without it the
// failure message would show the raw bytes of the struct instead of the row's name.
std::ostream& operator<<(std::ostream& o, const CasoEscrita& c)
{
    return o << c.nome;
}

// Holds no state. It exists to tie the parameter type to the name that both TEST_P and
// INSTANTIATE_TEST_SUITE_P use, and each row runs on a new object of it.
class EscritaDosGrupos : public ::testing::TestWithParam<CasoEscrita>
{
};

// The name that replaces the parties' names in the test environment, as written in layout 4.00. It
// differs from the next one by a single hyphen, "CTE" against "CT-E", and neither contains the
// other. That lets a row ask for one and forbid the other, as the HomologacaoVersao3 and
// HomologacaoVersao4 rows do.
const char* Homologacao4 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const char* Homologacao3 = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// Common part of the list limit alerts. It ends in a space because the rows append the number as
// the alert prints it, which may have a leading zero, as in "02". The search is by substring, so a
// cut number would still match: "99" would be found inside "999". The limit itself is allowed: 999
// infGTVe raise nothing and 1000 raise the alert. The rows wrap it in std::string because two C
// strings cannot be joined with +.
const char* Limite = "Número de ocorrências maior que o máximo permitido - Máximo ";

// Changes the layout version of a sample already filled. It sets this one field and adapts nothing
// else, so data that an older layout needs, such as refCteAnu or lota, has to be set by the row as
// well.
void Versao(TCTe& c, double v)
{
    c.infCte.versao = v;
}

// Short name for the sample key number n. The rows call it once to fill the field and again to
// build the expected text, so the two cannot drift apart. Where several keys are in play they get
// different numbers, as 2 for chCte, 4 for refCteAnu and 3 for refNFe in the substitution row, to
// tell which field reached the XML.
std::string Chave(int n)
{
    return exemplo::ChaveNFe(n);
}

} // namespace

// Runs one row: fill the sample, build the writer, set the options, apply the row's change,
// generate, and then compare text with text. The XML is compared as a string and not parsed, so
// spacing, the order of attributes and the empty form of a tag, "<CRT/>" against "<CRT></CRT>",
// are all part of what the rows fix.
TEST_P(EscritaDosGrupos, EscreveOmiteEAlerta)
{
    // The row belongs to GoogleTest and outlives the test body, so a reference is enough and the
    // lists of strings are not copied.
    const auto& caso = GetParam();
    TCTe c;
    caso.base(c);
    // The writer is built before the row changes the model, so these tests rely on it looking at
    // this same object when GerarXml runs. Were it to take a copy here, the changes made by
    // preparar would not reach the XML and depois would not see the values that the generation
    // fills in.
    TCTeXmlWriter w(c);
    // The common options come before preparar so that a row has the last word. In the opposite
    // order, a row that asks for taSempre or ValidarInscricoes could have its choice overwritten.
    exemplo::OpcoesDeTeste(w);
    // An empty std::function throws std::bad_function_call when called, and many rows pass {}
    // here, so the test on it is what lets the plain sample rows run.
    if (caso.preparar)
        caso.preparar(c, w);
    // ASSERT ends the case here, since after a failed generation the searches below would add one
    // misleading failure for each fragment. Rows that expect alerts pass through this line too, so
    // the result must be true for them as well.
    ASSERT_TRUE(w.GerarXml());
    const std::string xml = w.SaveToString();
    // The alerts are joined in one text so that a row can look for part of one without knowing its
    // position in the list. The line break after each keeps a fragment from matching across the
    // end of one alert and the beginning of the next.
    std::string todos;
    for (const auto& a : w.ListaDeAlertas)
        todos += a + "\n";
    // EXPECT instead of ASSERT, so that one run shows all the missing fragments of the row. Each
    // failure prints the fragment and then the whole XML, which is usually enough to see what was
    // written in its place.
    for (const auto& t : caso.contem)
        EXPECT_NE(xml.find(t), std::string::npos) << t << "\n" << xml;
    for (const auto& t : caso.naoContem)
        EXPECT_EQ(xml.find(t), std::string::npos) << t << "\n" << xml;
    for (const auto& a : caso.alertas)
        EXPECT_NE(todos.find(a), std::string::npos) << a << "\n" << todos;
    // With no alerts at all the joined text is empty and find returns npos, so this passes. A
    // misspelt entry passes in the same way: copy the tag from a row that expects the alert before
    // relying on its absence.
    for (const auto& a : caso.semAlertas)
        EXPECT_EQ(todos.find(a), std::string::npos) << a << "\n" << todos;
    // Runs after generation and on the same object the writer used, so it sees what GerarXml left
    // in the model. Moved above that call, it would see the zeros that the row or the sample put
    // there.
    if (caso.depois)
        caso.depois(c);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, EscritaDosGrupos, ::testing::Values(
    // ---- frame and identification
    CasoEscrita{"MunicipioZeroNoCTeOSOmitido", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.ide.cMunIni = 0; c.ide.xMunIni.clear(); c.ide.UFIni.clear(); },
        {"<modal>"}, {"<cMunIni>"}, {}, {"cMunIni"}},
    CasoEscrita{"MunicipioZeroNoCTeComZerosEAlerta", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.cMunIni = 0; },
        {"<cMunIni>0000000</cMunIni>"}, {}, {"#028/cMunIni(Código do Município onde o CT-e está sendo emitido) - Conteúdo inválido"}},
    CasoEscrita{"SimplificadoSemVersaoNaRaiz", &exemplo::CTeSimplificado, {},
        {"<CTeSimp xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte"}, {"<CTe "}},
    CasoEscrita{"SimplificadoProcessadoComVersao", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.protCTe.nProt = "135250000000001"; },
        {"<cteSimpProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTeSimp"}},
    CasoEscrita{"Versao200", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 2.00); c.ide.refCTE = "3525.0611.2223"; c.ide.indGlobalizado = tiSim; },
        {"<forPag>0</forPag>", "<dhEmi>2025-06-10T10:15:00</dhEmi>", "<refCTE>352506112223</refCTE>", "<toma03>"},
        {"<indGlobalizado>", "<indIEToma>", "<infRespTec>"},
        {"#021/refCTE(Chave de acesso do CT-e referenciado) - Conteúdo inválido"}},
    CasoEscrita{"Versao300", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.ide.indGlobalizado = tiSim; },
        {"<dhEmi>2025-06-10T10:15:00-03:00</dhEmi>", "<indGlobalizado>1</indGlobalizado>", "<infRespTec>", "<toma3>"},
        {"<forPag>"}},
    CasoEscrita{"CodigoZeroSorteado", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.cCT = 0; }, {"<cCT>"}, {"<cCT>00000000</cCT>"}, {}, {},
        [](const TCTe& c) {
            // Zero means that no code was given, so the writer draws one. The draw has to be
            // stored in the model, not just written, because the caller needs the number that went
            // into the key.
            EXPECT_NE(c.ide.cCT, 0);
            char codigo[16];
            // The key holds the code with eight digits, filled with zeros on the left: a drawn
            // 1234 has to be compared as "00001234". The 16 characters hold that text and its
            // terminator.
            std::snprintf(codigo, sizeof codigo, "%08d", c.ide.cCT);
            // The Id is "CTe" plus the 44 digits of the key. Before the code come 3 letters, state
            // (2), year and month (4), CNPJ (14), model (2), series (3), number (9) and emission
            // type (1), which add up to 38; after its 8 digits there is one check digit. In
            // CTe35250611222333000181570010000012341202506102 the cut gives 20250610. An Id
            // shorter than 38 characters makes substr throw, which fails the case too.
            EXPECT_EQ(c.infCte.Id.substr(38, 8), codigo);
        }},
    CasoEscrita{"CodigoDadoMantido", &exemplo::CTeRodoviario, {}, {"<cCT>20250610</cCT>"}},
    CasoEscrita{"AssinaturaIncompletaNaoEscrita", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.Signature.DigestValue = "abc="; }, {"</infCte></CTe>"}, {"<Signature"}},
    CasoEscrita{"AssinaturaSempre", &exemplo::CTeRodoviario,
        [](TCTe&, TCTeXmlWriter& w) { w.Opcoes.GerarTagAssinatura = taSempre; },
        {"</infCte><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">", "<Reference URI=\"#CTe3525"}},
    CasoEscrita{"ProcessadoComDocumentoEProtocolo", &exemplo::CTeAutorizado,
        [](TCTe& c, TCTeXmlWriter& w) { w.Opcoes.GerarTagAssinatura = taSempre; c.infCTeSupl.qrCodCTe = "https://qr.example/cte?chCTe=35250611222333000181570010000012341202506102&tpAmb=2"; },
        {"<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte",
         "</infCte><infCTeSupl><qrCodCTe><![CDATA[https://qr.example/cte?", "</infCTeSupl><Signature",
         "</Signature></CTe><protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>",
         "<dhRecbto>2025-06-10T10:16:02-03:00</dhRecbto>", "<cStat>100</cStat>"}},
    CasoEscrita{"QRCodeCurtoAlertaEEscrito", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeSupl.qrCodCTe = std::string(37, 'q'); },
        {"<qrCodCTe><![CDATA[qqqq"}, {}, {"ZX02/qrCodCTe(Texto com o QR-Code impresso no DACTE) - Tamanho menor que o mínimo permitido"}},
    // ---- complement
    CasoEscrita{"OnzeObsContEscritasComAlerta", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { for (int i = 0; i < 10; ++i) { auto& o = c.Compl.ObsCont.New(); o.xCampo = "C"; o.xTexto = "T"; } },
        {"<ObsCont xCampo=\"C\"><xTexto>T</xTexto></ObsCont></compl>"}, {},
        {"F01/ObsCont(Observações de interesse do Contribuite) - " + std::string(Limite) + "10"}},
    CasoEscrita{"EntregaSemHoraSemCompl", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.Compl = {}; c.Compl.Entrega.TipoData = tdNaData; c.Compl.Entrega.TipoHora = thNaoInformado; },
        {"</ide><emit>"}, {"<compl>", "<Entrega>"}},
    CasoEscrita{"FluxoSoNaoFazOComplementoDoCTeOS4", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.Compl = {}; c.Compl.fluxo.xOrig = "GARAGEM"; },
        {"</ide><emit>"}, {"<compl>", "<fluxo>"}},
    CasoEscrita{"FluxoDoCTeOS3", &exemplo::CTeOS,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.Compl = {}; c.Compl.fluxo.xOrig = "GARAGEM"; },
        {"<compl><fluxo><xOrig>GARAGEM</xOrig></fluxo></compl>"}},
    CasoEscrita{"CampoDaObservacaoLongoOuVazio", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.Compl.ObsCont[0].xCampo = std::string(21, 'x'); c.Compl.ObsFisco.New().xTexto = "T"; },
        {"<ObsFisco xCampo=\"\">"}, {},
        {"Z05/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido",
         "Z05/xCampo(Identificação do Campo) - Nenhum valor informado"}},
    // ---- parties
    CasoEscrita{"PaisZeroViraBrasil", &exemplo::CTeRodoviario, {},
        {"<enderReme>", "<cPais>1058</cPais>"}, {}, {}, {},
        [](const TCTe& c) { EXPECT_EQ(c.rem.enderReme.cPais, 1058); EXPECT_EQ(c.toma.enderToma.cPais, 1058); }},
    CasoEscrita{"RemetenteNoExterior", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.rem.enderReme.cPais = 1600; c.rem.enderReme.xPais = "CHINA"; },
        {"<rem><CNPJ>00000000000000</CNPJ>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><CEP>13010000</CEP><UF>EX</UF><cPais>1600</cPais>"}},
    CasoEscrita{"InscricaoIsentoDigitosOuNada", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.dest.IE = " ISENTO "; c.rem.IE = "110.042.490-114"; c.exped.CNPJCPF = "11444777000161"; c.exped.xNome = "EXP"; c.exped.IE = ""; },
        {"<dest><CPF>52998224725</CPF><IE>ISENTO</IE>", "<rem><CNPJ>33000167000101</CNPJ><IE>110042490114</IE>",
         "<exped><CNPJ>11444777000161</CNPJ><xNome>"}},
    CasoEscrita{"InscricaoConferidaQuandoPedido", &exemplo::CTeRodoviario,
        [](TCTe& c, TCTeXmlWriter& w) { w.Opcoes.ValidarInscricoes = true; c.rem.IE = "123"; },
        {}, {}, {"#041/IE(Inscrição Estadual) - Conteúdo inválido"}},
    CasoEscrita{"HomologacaoVersao3", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.exped.CNPJCPF = "11444777000161"; c.exped.xNome = "EXP"; },
        {std::string("<rem><CNPJ>33000167000101</CNPJ><IE>110042490114</IE><xNome>") + Homologacao3,
         std::string("<exped><CNPJ>11444777000161</CNPJ><xNome>") + Homologacao3,
         "<emit><CNPJ>11222333000181</CNPJ><IE>110042490114</IE><xNome>TRANSPORTADORA TESTE LTDA</xNome>"},
        {Homologacao4}},
    CasoEscrita{"HomologacaoVersao4", &exemplo::CTeRodoviario, {},
        {std::string("<xNome>") + Homologacao4}, {Homologacao3}},
    CasoEscrita{"ProducaoMantemNomes", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.tpAmb = taProducao; }, {"<xNome>INDUSTRIA REMETENTE S.A.</xNome>"}, {Homologacao4}},
    CasoEscrita{"TomadorTerceiroNoLugarDoSimples", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.toma4.toma = tmOutros; c.ide.toma4.CNPJCPF = "60701190000104"; c.ide.toma4.xNome = "TERCEIRO"; c.ide.toma4.enderToma.xLgr = "Rua A"; },
        {"<toma4><toma>4</toma><CNPJ>60701190000104</CNPJ><xNome>TERCEIRO</xNome>"}, {"<toma3>"}},
    // The other taker given by its IE alone: it stands in place of the simple one (the layout takes
    // one of them), its missing name reported.
    CasoEscrita{"TomadorTerceiroSoComIE", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.toma4.toma = tmOutros; c.ide.toma4.CNPJCPF = "60701190000104"; c.ide.toma4.IE = "110042490114"; },
        {"<toma4><toma>4</toma><CNPJ>60701190000104</CNPJ><IE>110042490114</IE><xNome/>"}, {"<toma3>"},
        {"#042/xNome(Razão social ou Nome) - Nenhum valor informado"}},
    CasoEscrita{"GTVeTerceiroSoComIE", &exemplo::GTVe,
        [](TCTe& c, auto&) { c.ide.toma4.toma = tmOutros; c.ide.toma4.IE = "110042490114"; c.ide.toma4.CNPJCPF = "60701190000104"; },
        {"<tomaTerceiro><toma>4</toma>"}, {"<toma><toma>"}},
    CasoEscrita{"GTVeTomadorTerceiro", &exemplo::GTVe,
        [](TCTe& c, auto&) { c.ide.toma4.toma = tmOutros; c.ide.toma4.xNome = "TERCEIRO"; c.ide.toma4.CNPJCPF = "60701190000104"; },
        {"<tomaTerceiro><toma>4</toma>"}, {"<toma4>", "<ide><toma>"}},
    CasoEscrita{"RegimeNaoInformadoVersao3Omitido", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.Emit.CRT = crtNenhum; }, {"</enderEmit></emit>"}, {"<CRT>"}},
    CasoEscrita{"RegimeNaoInformadoVersao4Vazio", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.Emit.CRT = crtNenhum; }, {"</enderEmit><CRT/></emit>"}, {},
        {"#103/CRT(Código do Regime Tributário) - Nenhum valor informado"}},
    // ---- values and taxes
    CasoEscrita{"ComponenteSemValorNaoEscrito", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.vPrest.Comp[1].vComp = D("0"); auto& t = c.vPrest.Comp.New(); t.xNome = "TAXA"; t.vComp = D("1"); },
        {"<vComp>1400.00</vComp></Comp><Comp><xNome>TAXA</xNome><vComp>1.00</vComp></Comp></vPrest>"}, {"PEDAGIO"}},
    CasoEscrita{"SituacaoSemGrupoDeixaICMSVazio", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.imp.ICMS.SituTrib = cst10; }, {"<imp><ICMS/>"}},
    CasoEscrita{"DesoneracaoSoComValor", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.imp.ICMS.SituTrib = cst20; c.imp.ICMS.ICMS20.vBC = D("10"); },
        {"<ICMS20><CST>20</CST>"}, {"<vICMSDeson>", "<cBenef>"}},
    CasoEscrita{"DesoneracaoSemBeneficioAlerta", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.imp.ICMS.SituTrib = cst20; c.imp.ICMS.ICMS20.vICMSDeson = D("12.5"); },
        {"<vICMSDeson>12.50</vICMSDeson><cBenef/></ICMS20>"}, {}, {"#228/cBenef(Código do Benefício Fiscal) - Nenhum valor informado"}},
    CasoEscrita{"SimplesNacionalVersao2", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 2.00); c.imp.ICMS.SituTrib = cstICMSSN; c.imp.ICMS.ICMSSN.indSN = 1; },
        {"<ICMSSN><indSN>1</indSN></ICMSSN>"}},
    CasoEscrita{"SimplesNacionalVersao3", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.imp.ICMS.SituTrib = cstICMSSN; c.imp.ICMS.ICMSSN.indSN = 1; },
        {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"}},
    CasoEscrita{"PartilhaComZerosParaNaoContribuinte", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.indIEToma = inNaoContribuinte; },
        {"<ICMSUFFim><vBCUFFim>0.00</vBCUFFim><pFCPUFFim>0.00</pFCPUFFim><pICMSUFFim>0.00</pICMSUFFim><pICMSInter>0.00</pICMSInter><vFCPUFFim>0.00</vFCPUFFim><vICMSUFFim>0.00</vICMSUFFim><vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim>"}},
    CasoEscrita{"PartilhaOmitidaParaContribuinte", &exemplo::CTeRodoviario, {}, {"</imp>"}, {"<ICMSUFFim>"}},
    CasoEscrita{"INSSObrigatorioNoTransporteDePessoas", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.imp.infTribFed = {}; }, {"<infTribFed><vINSS>0.00</vINSS></infTribFed>"}},
    CasoEscrita{"INSSObrigatorioParaCNPJAlfanumerico", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.imp.infTribFed = {}; c.toma.CNPJCPF = "12ABC34501DE35"; },
        {"<CNPJ>12ABC34501DE35</CNPJ>", "<infTribFed><vINSS>0.00</vINSS></infTribFed>"}},
    CasoEscrita{"INSSDispensadoParaPessoaFisica", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.imp.infTribFed = {}; c.toma.CNPJCPF = "52998224725"; },
        {"<CPF>52998224725</CPF>"}, {"<infTribFed>"}},
    CasoEscrita{"Versao3SemReforma", &exemplo::CTeComReforma, [](TCTe& c, auto&) { Versao(c, 3.00); },
        {"</imp>", "<gCompraGov>"}, {"<IBSCBS>", "<vTotDFe>"}},
    CasoEscrita{"Versao4ComReforma", &exemplo::CTeComReforma, {},
        {"<gCompraGov><tpEnteGov>2</tpEnteGov><pRedutor>10.5000</pRedutor></gCompraGov>", "<vTotDFe>1530.75</vTotDFe></imp>",
         "<gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>"}},
    CasoEscrita{"SimplificadoSemTotalDoDocumento", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.imp.vTotDFe = D("10"); }, {"</ICMS></imp><total>"}, {"<vTotDFe>"}},
    // The CT-e's layout has no place for the presumed credits of the IBS and CBS.
    CasoEscrita{"CreditoPresumidoForaDoDocumento", &exemplo::CTeComReforma,
        [](TCTe& c, auto&) {
            // It has to be a reference: with a plain auto the credits would go into a copy and the
            // row would pass without testing anything.
            auto& g = c.imp.IBSCBS.gIBSCBS;
            // The credits get codes and values other than zero, so that their absence from the XML
            // cannot be explained by the omission of empty values. TcCredPres{1} builds the code
            // from its number instead of a named constant.
            g.gIBSCredPres.cCredPres = TcCredPres{1}; g.gIBSCredPres.pCredPres = D("1");
            // The CBS side also has an amount. The row forbids "CredPres" without brackets, a
            // piece that is in the names of the groups and of their fields, so one entry covers
            // both taxes.
            g.gCBSCredPres.cCredPres = TcCredPres{1}; g.gCBSCredPres.pCredPres = D("2"); g.gCBSCredPres.vCredPres = D("3");
        },
        {"</gCBS></gIBSCBS></IBSCBS>"}, {"CredPres"}},
    CasoEscrita{"ValorArredondadoAsCasasDoCampo", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.vPrest.vTPrest = D("1530.745"); },
        {"<vTPrest>1530.75</vTPrest>"}, {}, {"#209/vTPrest(Valor total da prestação do serviço) - Numero máximo de casas decimais permitidas: 2"}},
    // ---- GTV-e and simplified CT-e
    CasoEscrita{"GTVeSemLogradouroSemOrigem", &exemplo::GTVe,
        [](TCTe& c, auto&) { c.origem.xLgr.clear(); }, {"<destino>"}, {"<origem>"}},
    CasoEscrita{"MilEspeciesComAlerta", &exemplo::GTVe,
        [](TCTe& c, auto&) { for (int i = 1; i < 1000; ++i) c.detGTV.infEspecie.New().vEspecie = D("1"); },
        {}, {}, {"#138/infEspecie() - " + std::string(Limite) + "999"}},
    CasoEscrita{"ItensNumerados", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { auto& d = c.det.New(); d.cMunIni = 3509502; d.xMunIni = "Campinas"; d.cMunFim = 3509502; d.xMunFim = "Campinas"; d.vPrest = D("1"); d.vRec = D("1"); },
        {"<det nItem=\"1\">", "<det nItem=\"2\">", "<det nItem=\"3\">", "<chNFe>"}, {"<chave>"}},
    CasoEscrita{"DocumentosAnterioresDoItem", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) {
            // The separators are dropped before the key is written and measured: "3525
            // 0611.2223-3300" becomes 3525061122233300, 16 digits, well short of the 44 of a key.
            // The row expects the short key in the XML together with the alert about its size, and
            // tpParcial written as 2.
            auto& a = c.det[0].infDocAnt.New(); a.chCTe = "3525 0611.2223-3300"; a.tpPrest = tpParcial;
            // An entry left at its defaults is still written, with an empty chCTe and tpPrest 1.
            // It raises the other alert on the same tag, the one for no value, so the row tells
            // the two messages apart.
            c.det[0].infDocAnt.New();
            // Fills the list of another item, so the count does not mix with the two entries
            // above. With these 989 the row demands that no "#345/infDocAnt" alert appear, which
            // guards against a limit set too low or a count that adds up the items.
            for (int i = 0; i < 989; ++i) c.det[1].infDocAnt.New().chCTe = Chave(1);
        },
        {"<infDocAnt><chCTe>3525061122233300</chCTe><tpPrest>2</tpPrest></infDocAnt><infDocAnt><chCTe/><tpPrest>1</tpPrest>"}, {},
        {"#298/chCTe(Chave de acesso das NF-e referenciadas) - Tamanho menor que o mínimo permitido",
         "#298/chCTe(Chave de acesso das NF-e referenciadas) - Nenhum valor informado"},
        {"#345/infDocAnt"}},
    // A zero component is not written; a link left without any is one the schema refuses, so
    // the writer says so (and the component refuses to sign it).
    CasoEscrita{"ComponentesDeGTVeSemValor", &exemplo::CTeOS,
        [](TCTe& c, auto&) { auto& g = c.infCTeNorm.infGTVe.New(); g.chCTe = Chave(5); g.Comp.New(); g.Comp.New(); },
        {"<infGTVe><chCTe>" + Chave(5) + "</chCTe></infGTVe>"}, {"<tpComp>"},
        {"#211/Comp(Componentes do Valor da GTVe) - Nenhum valor informado"}},
    CasoEscrita{"ComponenteDeGTVeComValorEntreZerados", &exemplo::CTeOS,
        [](TCTe& c, auto&) {
            // The first component stays at its defaults, with a value of zero, and comes before
            // the valid one on purpose: it shows that the writer skips it and goes on instead of
            // stopping at the first zero.
            auto& g = c.infCTeNorm.infGTVe.New(); g.chCTe = Chave(5); g.Comp.New();
            // Taken after the last New() on this list, so no later growth comes between getting
            // the reference and using it. The expected group has a single Comp, with tpComp 4 and
            // 12.5 written as 12.50, and one valued component is enough to silence the alert that
            // the row above expects.
            auto& k = g.Comp.New(); k.tpComp = tcMalote; k.vComp = D("12.5");
        },
        {"<infGTVe><chCTe>" + Chave(5) + "</chCTe><Comp><tpComp>4</tpComp><vComp>12.50</vComp></Comp></infGTVe>"}, {},
        {}, {"Componentes do Valor da GTVe"}},
    // The simplified CT-e names the measure by a code of its table ("00" to "15", "99"); the other
    // kinds by a text.
    CasoEscrita{"MedidaDoSimplificadoPorTexto", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.infCarga.infQ[1].tpMed = "PESO BRUTO"; },
        {"<tpMed>PESO BRUTO</tpMed>"}, {}, {"#259/tpMed(Tipo da Medida) - Conteúdo inválido"}},
    CasoEscrita{"MedidaDoSimplificadoForaDaTabela", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.infCarga.infQ[0].tpMed = "16"; },
        {"<tpMed>16</tpMed>"}, {}, {"#259/tpMed(Tipo da Medida) - Conteúdo inválido"}},
    CasoEscrita{"MedidaDoSimplificadoNosExtremosDaTabela", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.infCarga.infQ[0].tpMed = "15"; c.infCarga.infQ[1].tpMed = "99"; },
        {"<tpMed>15</tpMed>", "<tpMed>99</tpMed>"}, {}, {}, {"tpMed"}},
    CasoEscrita{"MedidaDoCTePorTexto", &exemplo::CTeRodoviario, {}, {"<tpMed>PESO BRUTO</tpMed>"}, {}, {},
        {"tpMed"}},
    // ---- normal body
    CasoEscrita{"ComplementoSemCorpoNormal", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.tpCTe = tcComplemento; c.infCteCompList.New().chCTe = Chave(1); },
        {"<infCteComp><chCTe>" + Chave(1) + "</chCTe></infCteComp>"}, {"<infCTeNorm>"}},
    CasoEscrita{"AnulacaoVersao4SemGrupos", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.tpCTe = tcAnulacao; c.infCteAnu.chCte = Chave(1); },
        {"</imp><autXML>"}, {"<infCTeNorm>", "<infCteAnu>"}},
    CasoEscrita{"AnulacaoVersao3", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.ide.tpCTe = tcAnulacao; c.infCteAnu.chCte = Chave(1); c.infCteAnu.dEmi = dfe::DataHora::ler("2025-06-01"); },
        {"<infCteAnu><chCte>" + Chave(1) + "</chCte><dEmi>2025-06-01</dEmi></infCteAnu>"}, {"<infCTeNorm>"}},
    CasoEscrita{"RedespachoIntermediarioSemDocumentos", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.tpServ = tsIntermediario; }, {"</infCarga><infModal"}, {"<infDoc>"}},
    CasoEscrita{"CTeOSForaDaEstradaSemModal", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.ide.modal = mdAereo; }, {"</seg></infCTeNorm>"}, {"<infModal", "<rodoOS>"}},
    CasoEscrita{"CTeOSDeValoresSemModalComReferencia", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.ide.tpServ = tsTranspValores; c.infCTeNorm.refCTeCanc = "1234"; },
        {"<refCTeCanc>1234</refCTeCanc>"}, {"<infModal"}, {"#/refCTeCanc(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"}},
    CasoEscrita{"CTeOSDeValoresSemChaveCancelada", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.ide.tpServ = tsTranspValores; }, {"<infServico>"}, {"<refCTeCanc>"}},
    CasoEscrita{"ServicoSemQuantidade", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.infCTeNorm.infServico.qCarga = D("0"); },
        {"<infServico><xDescServ>FRETAMENTO EVENTUAL</xDescServ></infServico>"}},
    CasoEscrita{"DocumentoReferenciadoBPe", &exemplo::CTeOS,
        [](TCTe& c, auto&) { auto& r = c.infCTeNorm.infDocRef.New(); r.chBPe = Chave(7); r.nDoc = "55"; },
        {"<infDocRef><chBPe>" + Chave(7) + "</chBPe></infDocRef>"}, {"<nDoc>55"}},
    CasoEscrita{"SeguroDoCTeOSSemAverbacao", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.infCTeNorm.seg[0].nAver = "1"; c.infCTeNorm.seg[0].vCarga = D("5"); },
        {"<seg><respSeg>4</respSeg>"}, {"<nAver>", "<vCarga>5"}},
    CasoEscrita{"SegurosAlemDoLimite", &exemplo::CTeOS,
        [](TCTe& c, auto&) { for (int i = 0; i < 990; ++i) c.infCTeNorm.seg.New(); },
        {}, {}, {"#360/seg(Informações de seguro da carga) - " + std::string(Limite) + "990"}},
    CasoEscrita{"NoveNoveNoveGTVeSemAlerta", &exemplo::CTeOS,
        [](TCTe& c, auto&) { for (int i = 0; i < 999; ++i) c.infCTeNorm.infGTVe.New().chCTe = Chave(3); },
        {}, {}, {}, {"infGTVe"}},
    CasoEscrita{"MilGTVeComAlerta", &exemplo::CTeOS,
        [](TCTe& c, auto&) { for (int i = 0; i < 1000; ++i) c.infCTeNorm.infGTVe.New().chCTe = Chave(3); },
        {}, {}, {"#/infGTVe(Informações do GTVe) - " + std::string(Limite) + "999"}},
    CasoEscrita{"CobrancaSoComDuplicata", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { auto& d = c.infCTeNorm.cobr.dup.New(); d.nDup = "1"; d.vDup = D("10"); },
        {"<cobr><dup><nDup>1</nDup><vDup>10.00</vDup></dup></cobr>"}, {"<fat>"}},
    CasoEscrita{"SemCobranca", &exemplo::CTeRodoviario, {}, {"</infModal></infCTeNorm>"}, {"<cobr>"}},
    CasoEscrita{"SubstitutoVersao4", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.ide.tpCTe = tcSubstituto; c.infCTeNorm.infCteSub.chCte = Chave(2); c.infCTeNorm.infCteSub.indAlteraToma = tiSim; c.infCTeNorm.infCteSub.tomaICMS.refNFe = Chave(3); },
        {"<infCteSub><chCte>" + Chave(2) + "</chCte><indAlteraToma>1</indAlteraToma></infCteSub>"}, {"<tomaICMS>"}},
    CasoEscrita{"SubstitutoVersao3ComAnulacao", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.ide.tpCTe = tcSubstituto; auto& s = c.infCTeNorm.infCteSub; s.chCte = Chave(2); s.refCteAnu = Chave(4); s.tomaICMS.refNFe = Chave(3); },
        {"<chCte>" + Chave(2) + "</chCte><refCteAnu>" + Chave(4) + "</refCteAnu></infCteSub>"}, {"<tomaICMS>"}},
    CasoEscrita{"TomadorICMSPrefereNFe", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.ide.tpCTe = tcSubstituto; auto& s = c.infCTeNorm.infCteSub; s.chCte = Chave(2); s.tomaICMS.refNFe = Chave(3); s.tomaICMS.refNF.CNPJCPF = "33000167000101"; },
        {"<tomaICMS><refNFe>" + Chave(3) + "</refNFe></tomaICMS>"}, {"<refNF>"}},
    CasoEscrita{"GlobalizadoEmBrancoOmitido", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.infGlobalizado.xObs = "    "; }, {}, {"<infGlobalizado>"}},
    // ---- documents and previous documents
    CasoEscrita{"DocumentosVaziosEscritos", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.infDoc.infNFe.Clear(); }, {"<infDoc/>"}},
    CasoEscrita{"NotasAlemDoLimite", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { for (int i = 0; i < 988; ++i) c.infCTeNorm.infDoc.infNFe.New().chave = Chave(1); },
        {}, {}, {"#297/infNFe(Informações da Nota Fiscal Eletrônica) - " + std::string(Limite) + "990"}},
    CasoEscrita{"QuantidadeRateadaVersao4", &exemplo::CTeRodoviario, {}, {"<qtdRat>1.500</qtdRat>"}},
    CasoEscrita{"QuantidadeRateadaVersao3", &exemplo::CTeRodoviario, [](TCTe& c, auto&) { Versao(c, 3.00); },
        {"<qtdRat>1.50</qtdRat>"}},
    // A key's cargo units go alone or inside its transport units (the layout takes one list);
    // a transport unit's own cargo units come after its seals.
    CasoEscrita{"UnidadesDeCargaSoltasComAsDeTransporteAlertadas", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { auto& u = c.infCTeNorm.infDoc.infNFe[0].infUnidCarga.New(); u.tpUnidCarga = uca2; u.idUnidCarga = "X1"; },
        {"<infUnidTransp>", "<lacUnidTransp><nLacre>L-0001</nLacre></lacUnidTransp><infUnidCarga>"},
        {"<idUnidCarga>X1</idUnidCarga>"},
        {"#291/infUnidCarga(Informações das Unidades de Carga) - Unidades de carga informadas junto com unidades de transporte"}},
    CasoEscrita{"UnidadesDeCargaSemAsDeTransporte", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { auto& n = c.infCTeNorm.infDoc.infNFe[0]; n.infUnidTransp.Clear(); auto& u = n.infUnidCarga.New(); u.tpUnidCarga = uca2; u.idUnidCarga = "X1"; },
        {"<infUnidCarga><tpUnidCarga>2</tpUnidCarga><idUnidCarga>X1</idUnidCarga></infUnidCarga></infNFe>"},
        {"<infUnidTransp>"}, {}, {"infUnidCarga"}},
    CasoEscrita{"DocumentoAnteriorEletronicoPorVersao", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) {
            // In layout 2.00 the electronic previous document is written under the tag chave; the
            // row forbids chCTe in that position, so changing this version would turn both of its
            // expectations around.
            Versao(c, 2.00);
            // "XX" is not a state and brings the #349 alert. The other fields are filled in so
            // that the issuer is otherwise a plausible one.
            auto& e = c.infCTeNorm.docAnt.emiDocAnt.New(); e.CNPJCPF = "60701190000104"; e.UF = "XX"; e.xNome = "ANTERIOR";
            // Three groups against a limit of two, one more than allowed, each with its own key.
            // The alert prints this limit with two digits, which is why the row appends "02" and
            // not "2".
            for (int i = 0; i < 3; ++i) e.idDocAnt.New().idDocAntEle.New().chave = Chave(9);
        },
        {"<idDocAntEle><chave>" + Chave(9) + "</chave></idDocAntEle>"}, {"<idDocAntEle><chCTe>"},
        {"#349/UF(Sigla da UF) - Conteúdo inválido", "#351/idDocAnt(Documentos de transporte anterior) - " + std::string(Limite) + "02"}},
    CasoEscrita{"SuframaSoComConferencia", &exemplo::CTeRodoviario,
        [](TCTe& c, TCTeXmlWriter& w) { c.infCTeNorm.infDoc.infNFe[0].PIN = "123"; w.Opcoes.ValidarInscricoes = true; },
        {"<PIN>123</PIN>"}, {}, {"#299/PIN(Inscrição na SUFRAMA) - Conteúdo inválido"}},
    CasoEscrita{"SuframaSemConferencia", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.infDoc.infNFe[0].PIN = "123"; }, {"<PIN>123</PIN>"}, {}, {}, {"PIN"}},
    // ---- modals
    CasoEscrita{"RodoviarioVersao4SoRNTRCEOrdens", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.rodo.CIOT = "123456789012"; c.infCTeNorm.rodo.lacRodo.New().nLacre = "1"; },
        {"<rodo><RNTRC>12345678</RNTRC><occ>"}, {"<CIOT>", "<lacRodo>"}},
    CasoEscrita{"RNTRCIsentoSoExato", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.rodo.RNTRC = "isento"; }, {"<rodo><RNTRC/>"}, {},
        {"#02/RNTRC(Registro Nacional de Transportadores Rodoviários de Carga) - Nenhum valor informado"}},
    CasoEscrita{"LotacaoVersao2", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) {
            // lota exists in the older layout and decides whether vehicles and drivers are
            // written. With ltNao the row expects <lota>0</lota> and neither of those groups.
            Versao(c, 2.00); auto& r = c.infCTeNorm.rodo; r.lota = ltNao;
            // One entry goes into each list, so the missing veic and moto come from lota and not
            // from empty lists. The seal does not depend on lota and has to appear.
            r.veic.New().placa = "ABC1234"; r.moto.New().xNome = "JOSE"; r.lacRodo.New().nLacre = "L1";
        },
        {"<lota>0</lota>", "<lacRodo><nLacre>L1</nLacre></lacRodo>"}, {"<veic>", "<moto>"}},
    CasoEscrita{"OnzeOrdensDeColeta", &exemplo::CTeRodoviario,
        [](TCTe& c, auto&) { for (int i = 0; i < 10; ++i) c.infCTeNorm.rodo.occ.New() = {}; },
        {}, {}, {"#06/occ(Ordens de Coleta associados) - " + std::string(Limite) + "10"}},
    CasoEscrita{"FretamentoContinuoSemDataDaViagem", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.infCTeNorm.rodoOS.infFretamento.tpFretamento = tfContinuo; },
        {"<infFretamento><tpFretamento>2</tpFretamento></infFretamento>"}, {"<dhViagem>"}},
    CasoEscrita{"FretamentoSoNoTransporteDePessoas", &exemplo::CTeOS,
        [](TCTe& c, auto&) { c.ide.tpServ = tsNormal; }, {"<rodoOS>"}, {"<infFretamento>"}},
    CasoEscrita{"AereoVersao3SemCargaEspecial", &exemplo::CTeAereo,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.infCTeNorm.aereo.natCarga.cIMP = "ABC"; },
        {"<natCarga><xDime>120X080X060</xDime><cInfManu>01</cInfManu><cInfManu>99</cInfManu></natCarga><tarifa>"}, {"<cIMP>"}},
    CasoEscrita{"AereoVersao2TarifaPrimeiro", &exemplo::CTeAereo,
        [](TCTe& c, auto&) { Versao(c, 2.00); c.infCTeNorm.aereo.natCarga.cIMP = "ABC"; },
        {"</tarifa><natCarga><xDime>120X080X060</xDime><cInfManu>1</cInfManu><cInfManu>99</cInfManu><cIMP>ABC</cIMP></natCarga>"}},
    CasoEscrita{"AereoVersao3SemNaturezaDaCarga", &exemplo::CTeAereo,
        [](TCTe& c, auto&) { Versao(c, 3.00); c.infCTeNorm.aereo.natCarga = {}; }, {"<tarifa>"}, {"<natCarga"}},
    CasoEscrita{"SimplificadoFerroviarioModalVazio", &exemplo::CTeSimplificado,
        [](TCTe& c, auto&) { c.ide.modal = mdFerroviario; }, {"<infModal versaoModal=\"4.00\"/>"}},
    CasoEscrita{"NavegacaoAntesDoIrinNaVersao2", &exemplo::CTeAquaviario,
        [](TCTe& c, auto&) { Versao(c, 2.00); c.infCTeNorm.aquav.nBooking = "B1"; },
        {"<nBooking>B1</nBooking>", "<tpNav>1</tpNav><irin>PP1234</irin>"}},
    CasoEscrita{"NavegacaoNoFimDesdeAVersao3", &exemplo::CTeAquaviario,
        [](TCTe& c, auto&) { c.infCTeNorm.aquav.nBooking = "B1"; }, {"</detCont><tpNav>1</tpNav></aquav>"}, {"<nBooking>"}},
    CasoEscrita{"ConteinerSemNotas", &exemplo::CTeAquaviario,
        [](TCTe& c, auto&) { c.infCTeNorm.aquav.detCont[0].infDoc.infNFe.Clear(); }, {"</lacre></detCont>"}, {"<infDoc><infNFe><chave>35250633000167000101550010000000011100000010</chave><unidRat>"}},
    // The layout takes a container's notes or its keys: with both, the alert says so.
    CasoEscrita{"ConteinerComNotasEChavesAlertado", &exemplo::CTeAquaviario,
        [](TCTe& c, auto&) { auto& n = c.infCTeNorm.aquav.detCont[0].infDoc.infNF.New(); n.serie = "1"; n.nDoc = "123"; },
        {"<infDoc><infNF><serie>1</serie><nDoc>123</nDoc></infNF><infNFe>"}, {},
        {"#20/infDoc(Informações dos documentos dos conteiners) - Notas fiscais e NF-e informadas no mesmo container"}},
    CasoEscrita{"ConteinerSoComChavesSemAlerta", &exemplo::CTeAquaviario, {},
        {"<infDoc><infNFe>"}, {"<infNF>"}, {}, {"infDoc"}},
    CasoEscrita{"MilConteineres", &exemplo::CTeAquaviario,
        [](TCTe& c, auto&) { for (int i = 0; i < 999; ++i) c.infCTeNorm.aquav.detCont.New().nCont = "C"; },
        {}, {}, {"#16/detCont(Detalhamento dos Containers) - " + std::string(Limite) + "999"}},
    CasoEscrita{"TrafegoMutuoVersao3", &exemplo::CTeFerroviario, {},
        {"<trafMut><respFat>1</respFat><ferrEmi>1</ferrEmi><vFrete>900.00</vFrete><ferroEnv>", "</trafMut><fluxo>FLX001</fluxo></ferrov>"}},
    CasoEscrita{"TrafegoMutuoVersao2", &exemplo::CTeFerroviario,
        [](TCTe& c, auto&) { Versao(c, 2.00); c.infCTeNorm.ferrov.detVag.New().nVag = 12345678; },
        {"<trafMut><respFat>1</respFat><ferrEmi>1</ferrEmi></trafMut><fluxo>FLX001</fluxo><ferroEnv>", "<detVag><nVag>12345678</nVag>"}},
    CasoEscrita{"FerroviaSemNomeNemCNPJPulada", &exemplo::CTeFerroviario,
        [](TCTe& c, auto&) { auto& f = c.infCTeNorm.ferrov.ferroEnv; auto copia = f[0]; f.Clear(); f.New(); f.New() = copia; },
        {"<vFrete>900.00</vFrete><ferroEnv><CNPJ>60701190000104</CNPJ>"}},
    CasoEscrita{"FerroviaSemInscricao", &exemplo::CTeFerroviario,
        [](TCTe& c, auto&) { c.infCTeNorm.ferrov.ferroEnv[0].IE.clear(); },
        {"<ferroEnv><CNPJ>60701190000104</CNPJ><xNome>FERROVIA PARCEIRA S.A.</xNome><enderFerro>", "<cMun>3106200</cMun><xMun>Belo Horizonte</xMun><CEP>30110000</CEP><UF>MG</UF>"}},
    CasoEscrita{"DutoSemClassificacao", &exemplo::CTeDutoviario,
        [](TCTe& c, auto&) { c.infCTeNorm.duto.classDuto = cdNenhum; }, {"<dFim>2025-06-30</dFim><tpContratacao>0</tpContratacao>"}, {"<classDuto>"}},
    CasoEscrita{"MultimodalVersao2SemSeguro", &exemplo::CTeMultimodal, [](TCTe& c, auto&) { Versao(c, 2.00); },
        {"<indNegociavel>1</indNegociavel></multimodal>"}, {"<seg>"}},
    CasoEscrita{"MultimodalSeguroSoComSeguradora", &exemplo::CTeMultimodal,
        [](TCTe& c, auto&) { c.infCTeNorm.multimodal.xSeg.clear(); }, {"</multimodal>"}, {"<seg>"}}
), [](const auto& info) { return std::string(info.param.nome); });
// clang-format on

// With NormatizarMunicipios on, a missing municipality code is found by name and a missing name
// and state by code, in the municipality cache of the folder the options name; a foreign party
// keeps "EXTERIOR".
TEST(EscritaDosEnderecos, NormatizarMunicipios)
{
    // The folder and the cache in it are deleted when this object is destroyed, so it is declared
    // first and lives until both passes have run.
    QTemporaryDir pasta;
    // The options receive the folder and not the file, so this name has to be the one the lookup
    // opens inside it. Under another name the cache would go unnoticed.
    QFile cache(pasta.filePath("ZEDiIBGE.txt"));
    // Opened without QIODevice::Text, so the "\r\n" in the rows reaches the disk unchanged on
    // every platform. A failure ends the test here, before a lookup without its cache.
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // Every state is in the cache, so the lookup never goes to the IBGE service.
    for (const char* uf : {"11|RO", "12|AC", "13|AM", "14|RR", "15|PA", "16|AP", "17|TO", "21|MA", "22|PI",
                           "23|CE", "24|RN", "25|PB", "26|PE", "27|AL", "28|SE", "29|BA", "31|MG", "32|ES",
                           "33|RJ", "41|PR", "42|SC", "43|RS", "50|MS", "51|MT", "52|GO", "53|DF"})
        cache.write(QString("%1|Estado|XX|Regiao|0|0\r\n").arg(uf).toUtf8());
    // São Paulo is the state left out of the loop, and with it the 27 are complete. A state row
    // has its code first and seven fields; a municipality row has six: code, name, state code,
    // state and two more. The name is stored with its accent, while the XML is expected to show
    // "Sao Paulo".
    cache.write("35|SP|São Paulo|SE|Sudeste|0|0\r\n3550308|São Paulo|35|SP|0|0\r\n"
                "3509502|Campinas|35|SP|0|0\r\n");
    // Closing flushes what QFile still holds in its buffer. Without it the writer could read an
    // empty or cut file.
    cache.close();

    TCTe c;
    exemplo::CTeRodoviario(c);
    // Search by name: the code is removed and the sample's Campinas stays, which the cache
    // resolves to 3509502.
    c.rem.enderReme.cMun = 0;
    // Search by code, the opposite case: 3550308 stays, and the name and state are cleared so that
    // what appears in the XML can come from nowhere but the cache.
    c.dest.enderDest.cMun = 3550308;
    c.dest.enderDest.xMun.clear();
    c.dest.enderDest.UF.clear();
    // A third party, filled in so that the group is written, with a country other than Brazil.
    // Such a party gets a CNPJ of zeros, municipality 9999999 and the name EXTERIOR, and the
    // lookup must leave them alone.
    c.exped.CNPJCPF = "11444777000161";
    c.exped.xNome = "EXPEDIDOR NO EXTERIOR";
    c.exped.enderExped.cPais = 1600;
    // Both passes use the same model, first without the lookup and then with it. If the lookup
    // stored what it found, later writings of the same document would differ from what the caller
    // filled in; the check of cMun at the end of the loop catches that, which the text of the
    // second pass alone would not.
    for (const bool normatizar : {false, true}) {
        // A new writer for each pass, so that options and alerts of the first do not reach the
        // second.
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        w.Opcoes.NormatizarMunicipios = normatizar;
        // The folder is given in both passes, which leaves the flag as the single difference: a
        // cache that is at hand but was not asked for must not be used.
        w.Opcoes.PathArquivoMunicipios = pasta.path().toStdString();
        w.GerarXml();
        const std::string xml = w.SaveToString();
        // Returns a bool so that the checks below can compare it with the flag. It captures xml by
        // reference and is rebuilt in each pass along with it.
        auto contem = [&](const char* t) { return xml.find(t) != std::string::npos; };
        // Comparing with the flag checks both directions in one line: the fragment must be present
        // with the lookup on and absent with it off. For the second part to hold, no other address
        // in the sample may write this same run of tags, which is why it starts at xBairro and
        // runs to the CEP.
        EXPECT_EQ(
            contem("<xBairro>Centro</xBairro><cMun>3509502</cMun><xMun>Campinas</xMun><CEP>13010000</CEP>"),
            normatizar)
            << xml;
        // Name and state are filled in around the CEP, which keeps the sample's value: the lookup
        // completes what is missing and does not correct the rest of the address.
        EXPECT_EQ(contem("<cMun>3550308</cMun><xMun>Sao Paulo</xMun><CEP>13010000</CEP><UF>SP</UF>"),
                  normatizar)
            << xml;
        // Expected in both passes, since the treatment of a foreign party does not depend on the
        // flag. If the lookup ran over it, code 9999999, which is not in the cache, could cost it
        // the name EXTERIOR.
        EXPECT_TRUE(contem("<exped><CNPJ>00000000000000</CNPJ>")) << xml;
        EXPECT_TRUE(contem("<cMun>9999999</cMun><xMun>EXTERIOR</xMun>")) << xml;
        // The model keeps its own values.
        EXPECT_EQ(c.rem.enderReme.cMun, 0);
    }
}
