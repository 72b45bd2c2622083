/*
 * Checks what the writer produces for the item of a note by changing a sample, writing it once and
 * looking for fragments in the XML and in the list of alerts. The CasoItem rows feed one
 * parametrised test, first with the sample's layout 4.00 and then with older versions set by the
 * row. Several rows show that an alert does not stop the writing: the element objected to still
 * goes out. A separate test takes the opposite path: it alters written XML as text and reads it
 * back, to pin how the reader numbers items and treats the version and coded numbers.
 */
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

namespace grupos_item {

// Common start of the occurrence-limit alerts, to which the rows add the number and a full stop.
// The stop matters: a search for the limit 1 without it would also match 10.
const char* const kLimite = "Número de ocorrências maior que o máximo permitido - Máximo ";

// Keeps the two results of one writing together, as copies that outlive the writer.
struct Gerado
{
    std::string xml;
    std::vector<std::string> alertas;
};

// Writes with the writer's default options. The alerts are taken after GerarXml, the step that
// produces them.
Gerado gerar(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return {w.SaveToString(), w.ListaDeAlertas};
}

// Counts by searching again from one character past the last find, so overlapping matches count:
// aa occurs twice in aaa. An empty parte would match at each position and give the text's length
// plus one.
std::size_t vezes(const std::string& texto, const std::string& parte)
{
    std::size_t n = 0;
    for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}

// Counts the alerts that contain the text, not the occurrences of the text, so an alert holding it
// twice counts once. The comparison is by exact bytes, accents and letter case included.
std::size_t alertasCom(const std::vector<std::string>& alertas, const std::string& parte)
{
    std::size_t n = 0;
    for (const auto& a : alertas)
        n += a.find(parte) != std::string::npos ? 1 : 0;
    return n;
}

// One case: a change to the medicine note of layout 4.00, what its XML must hold and must not
// hold (its texts without accents, as the writer takes them out by default), and the alerts it
// must raise (each exactly once).
struct CasoItem
{
    // Becomes the GoogleTest name of the case, so it must be unique within its table and keep to
    // ASCII letters and digits.
    const char* nome;
    // The item passed is the first of the same note, so a case can change the note's version along
    // with the item.
    std::function<void(TNFe&, TDetCollectionItem&)> preparar;
    // A fragment of several elements in a row fixes their order and adjacency too.
    std::vector<std::string> contem;
    std::vector<std::string> naoContem;
    // Just the texts listed are counted. An alert not listed does not fail the case, so an empty
    // list says nothing about alerts.
    std::vector<std::string> alertas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoItem. Without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoItem& c, std::ostream* os)
{
    *os << c.nome;
}

class GruposItemTest : public ::testing::TestWithParam<CasoItem>
{
};

// Starts from a fresh medicine sample for each row, applies the row's change to the first item and
// writes once. The checks are EXPECTs, so one run reports everything that differs.
TEST_P(GruposItemTest, EscreveOsElementosEAlertasDoGrupo)
{
    const auto& c = GetParam();
    TNFe nota;
    exemplo::Medicamento(nota);
    c.preparar(nota, nota.Det[0]);
    const Gerado g = gerar(nota);
    for (const auto& s : c.contem)
        EXPECT_NE(g.xml.find(s), std::string::npos) << s << "\n" << g.xml;
    for (const auto& s : c.naoContem)
        EXPECT_EQ(g.xml.find(s), std::string::npos) << s << "\n" << g.xml;
    // Joined just for the failure message, to show what was raised when a text is not found.
    std::string todos;
    for (const auto& a : g.alertas)
        todos += a + "\n";
    // Exactly one is asked for, so a limit passed may not raise an alert per element.
    for (const auto& a : c.alertas)
        EXPECT_EQ(alertasCom(g.alertas, a), 1u) << a << "\n" << todos;
}

// Repeats with nothing in between, so finding nine copies proves nine neighbouring elements. A
// count of zero or less gives an empty text.
std::string repetido(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// The rows on vehicles, weapons, RECOPI and written fuel clear the sample's medicine first, so
// that the product holds just the group under test. Some short rows are contrasts:
// BemMovelNaoUsado omits the element that tieSim writes as 1, and PISSTSoComValor shows that a
// value with no base, rate or quantity makes no PISST group.
INSTANTIATE_TEST_SUITE_P(
    Casos, GruposItemTest,
    ::testing::Values(
        CasoItem{"NoveNVE",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Nine against a limit of 8: the nine are written and one alert names the
                     // limit.
                     for (int i = 0; i < 9; ++i)
                         d.Prod.NVE.New().NVE = "AB1234";
                 },
                 {repetido("<NVE>AB1234</NVE>", 9)},
                 {},
                 {std::string("ID:I05a/NVE(Numero do item) - ") + kLimite + "8."}},
        CasoItem{"NVEInvalidaOuVazia",
                 [](TNFe&, TDetCollectionItem& d) {
                     // The first code is written as it stands, while the empty second entry leaves
                     // no element.
                     d.Prod.NVE.New().NVE = "A12345";
                     d.Prod.NVE.New().NVE = "";
                 },
                 {"<NVE>A12345</NVE>"},
                 {"<NVE/>"},
                 {}},
        CasoItem{"CincoCreditosPresumidos",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Five against a limit of 4, again written in full. The percentage goes out
                     // with four places, 1.5000, and the value with two.
                     for (int i = 0; i < 5; ++i) {
                         auto& g = d.Prod.gCred.New();
                         g.cCredPresumido = "SP123456";
                         g.pCredPresumido = D("1.5");
                         g.vCredPresumido = D("0.98");
                     }
                 },
                 {repetido("<gCred><cCredPresumido>SP123456</cCredPresumido><pCredPresumido>1.5000</"
                           "pCredPresumido><vCredPresumido>0.98</vCredPresumido></gCred>",
                           5)},
                 {},
                 {std::string("ID:I05g/gCred(Quantidade de Documento Fiscal) - ") + kLimite + "4."}},
        CasoItem{"CESTComPontos",
                 [](TNFe&, TDetCollectionItem& d) {
                     // The dots are taken out: 28.038.00 is written as 2803800. The scale
                     // indicator and CNPJFab then follow the CEST, with ieNaoRelevante written as
                     // N.
                     d.Prod.CEST = "28.038.00";
                     d.Prod.indEscala = ieNaoRelevante;
                     d.Prod.CNPJFab = "11444777000161";
                     d.Prod.cBenef = "SP000001";
                 },
                 {"<NCM>30041019</NCM><CEST>2803800</CEST><indEscala>N</indEscala><CNPJFab>11444777000161</"
                  "CNPJFab><cBenef>SP000001</cBenef><CFOP>"},
                 {},
                 {}},
        CasoItem{"CESTSemDigitos",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Nothing is left once the dots are out, so the CEST is omitted, and the
                     // scale indicator and CNPJFab go with it although they are filled. cBenef
                     // does not depend on the CEST and stays.
                     d.Prod.CEST = "..";
                     d.Prod.indEscala = ieRelevante;
                     d.Prod.CNPJFab = "11444777000161";
                     d.Prod.cBenef = "SP000001";
                 },
                 {"<NCM>30041019</NCM><cBenef>SP000001</cBenef><CFOP>"},
                 {"<CEST>", "<indEscala>", "<CNPJFab>"},
                 {}},
        CasoItem{"BemMovelUsado",
                 [](TNFe&, TDetCollectionItem& d) { d.Prod.indBemMovelUsado = tieSim; },
                 {"<indTot>1</indTot><indBemMovelUsado>1</indBemMovelUsado>"},
                 {},
                 {}},
        CasoItem{"BemMovelNaoUsado",
                 [](TNFe&, TDetCollectionItem& d) { d.Prod.indBemMovelUsado = tieNao; },
                 {},
                 {"<indBemMovelUsado>"},
                 {}},
        CasoItem{"ObservacoesDoItem",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Between its spaces the field has 21 letters, over the limit, and the spaces
                     // are kept in the attribute as given.
                     d.obsCont.xCampo = " " + std::string(21, 'c') + " ";
                     // The accent is dropped on writing, so the text is expected as Uso continuo.
                     d.obsCont.xTexto = "Uso contínuo";
                     // Two spaces count as no value for the alert, yet the group is written with
                     // them because xTexto is filled. The next row shows the reverse: a field name
                     // with no text gives no obsItem at all.
                     d.obsFisco.xCampo = "  ";
                     d.obsFisco.xTexto = "Isento";
                 },
                 {"<obsItem><obsCont xCampo=\" " + std::string(21, 'c') +
                      " \"><xTexto>Uso continuo</xTexto></obsCont><obsFisco xCampo=\"  \"><xTexto>Isento</"
                      "xTexto></obsFisco></obsItem>"},
                 {},
                 {"ID:VA03/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.",
                  "ID:VA06/xCampo(Identificação do Campo) - Nenhum valor informado."}},
        CasoItem{"ObservacaoSemTexto",
                 [](TNFe&, TDetCollectionItem& d) { d.obsCont.xCampo = "Receita"; },
                 {},
                 {"<obsItem"},
                 {}},
        CasoItem{"DocumentoReferenciadoSemItem",
                 [](TNFe&, TDetCollectionItem& d) {
                     // vItem and the reference come after the item's additional information and
                     // close the item. With no nItem given, the reference holds just the key.
                     d.vItem = D("65.50");
                     d.DFeReferenciado.chaveAcesso = "35250311222333000181550010000015201123456784";
                 },
                 {"</imposto><infAdProd>Venda sob prescricao medica; receita retida.</infAdProd><vItem>65.50</"
                  "vItem><DFeReferenciado><chaveAcesso>35250311222333000181550010000015201123456784</"
                  "chaveAcesso></DFeReferenciado></det>"},
                 {},
                 {}},
        CasoItem{"DocumentoReferenciadoEmBranco",
                 [](TNFe&, TDetCollectionItem& d) {
                     // A key of blanks suppresses the whole reference, even with the item number
                     // filled.
                     d.DFeReferenciado.chaveAcesso = "  ";
                     d.DFeReferenciado.nItem = 2;
                 },
                 {},
                 {"<DFeReferenciado>", "<vItem>"},
                 {}},
        CasoItem{"RECOPIInvalido",
                 [](TNFe&, TDetCollectionItem& d) {
                     // With the medicine gone, nRECOPI is the last element of the product, as the
                     // closing tag in the fragment demands.
                     d.Prod.med.Clear();
                     // The number has twenty digits but is refused as content: the alert is raised
                     // and the number still goes out.
                     d.Prod.nRECOPI = "12345678901234567890";
                 },
                 {"<nRECOPI>12345678901234567890</nRECOPI></prod>"},
                 {},
                 {"ID:L109/nRECOPI(Número do RECOPI) - Conteúdo inválido."}},
        // Vehicles, medicines, weapons and fuel.
        CasoItem{"DoisMedicamentos",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Added to the medicine the sample already has, which makes two against a
                     // limit of 1.
                     auto& m = d.Prod.med.New();
                     m.cProdANVISA = "12345678901";
                     m.xMotivoIsencao = "Sem registro";
                     // The batch fields are written in the medicine group of layout 3.10, as the
                     // Versoes table shows; in 4.00 they are left out even when filled.
                     m.nLote = "L1";
                     m.qLote = D("1");
                     m.vPMC = D("10");
                 },
                 {"<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>41.37</vPMC></med><med><cProdANVISA>"
                  "12345678901</cProdANVISA><xMotivoIsencao>Sem registro</xMotivoIsencao><vPMC>10.00</vPMC></"
                  "med>"},
                 {"<nLote>L1</nLote>"},
                 {std::string("ID:K01/med(Numero do item) - ") + kLimite + "1."}},
        CasoItem{"VeiculoSemChassi",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Prod.med.Clear();
                     // Blanks in the chassi mean no vehicle: the colour code alone does not bring
                     // out the group.
                     d.Prod.veicProd.chassi = "  ";
                     d.Prod.veicProd.cCor = "1";
                 },
                 {},
                 {"<veicProd>"},
                 {}},
        CasoItem{"Veiculo",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Prod.med.Clear();
                     // The texts left unset, such as pesoL and VIN, go out as empty elements and
                     // anoMod and anoFab as 0, so the group keeps its full sequence. Short values
                     // are not padded: cilin 1 stays 1.
                     auto& v = d.Prod.veicProd;
                     v.chassi = "9BWZZZ377VT004251";
                     v.cCor = "1";
                     v.xCor = "BRANCA";
                     v.pot = "100";
                     v.cilin = "1";
                     v.tpComb = "16";
                     v.CMT = "1";
                     v.lota = 5;
                     // Zero is written here and not taken as absent.
                     v.tpRest = 0;
                 },
                 {"<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>1</cCor><xCor>BRANCA</"
                  "xCor><pot>100</pot><cilin>1</cilin><pesoL/><pesoB/><nSerie/><tpComb>16</tpComb><nMotor/>"
                  "<CMT>1</CMT><dist/><anoMod>0</anoMod><anoFab>0</anoFab><tpPint/><tpVeic>0</tpVeic>"
                  "<espVeic>0</espVeic><VIN/><condVeic>1</condVeic><cMod/><cCorDENATRAN/><lota>5</lota>"
                  "<tpRest>0</tpRest></veicProd>"},
                 {},
                 {}},
        CasoItem{"Arma",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Prod.med.Clear();
                     // One more than the limit of 500, and still a single alert. tarUsoRestrito is
                     // written as 1.
                     for (int i = 0; i < 501; ++i) {
                         auto& a = d.Prod.arma.New();
                         a.tpArma = tarUsoRestrito;
                         a.nSerie = "S1";
                         a.nCano = "C1";
                         a.descr = "Pistola";
                     }
                 },
                 {"<arma><tpArma>1</tpArma><nSerie>S1</nSerie><nCano>C1</nCano><descr>Pistola</descr></arma>"},
                 {},
                 {std::string("ID:L01/arma(Numero do item) - ") + kLimite + "500."}},
        CasoItem{"GLP",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Prod.med.Clear();
                     auto& c = d.Prod.comb;
                     // The product code decides on pGLP: with 210203001 it is written, with
                     // 320102001 in the next row it is not, though both set 100. pGNn comes out as
                     // 0.0000 beside the given pGNi, while the unset vPart is omitted.
                     c.cProdANP = 210203001;
                     c.descANP = "GLP";
                     c.pGLP = D("100");
                     c.pGNi = D("55.5");
                     c.UFCons = "SP";
                 },
                 {"<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>0.0000</"
                  "pGNn><pGNi>55.5000</pGNi><UFCons>SP</UFCons></comb>"},
                 {"<vPart>"},
                 {}},
        CasoItem{"CombustivelSemUFECamposVazios",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Prod.med.Clear();
                     // UFCons stays unset, which writes an empty element and raises two alerts.
                     // Their texts spell the tag differently, UFCons and UFcons, and the search
                     // minds the letter case, so each is counted once.
                     auto& c = d.Prod.comb;
                     c.cProdANP = 320102001;
                     c.descANP = "GASOLINA COMUM";
                     c.pGLP = D("100");
                     c.CODIF = "  ";
                     // The readings are filled but no nBico is given, and the encerrante group is
                     // expected to be absent.
                     c.encerrante.vEncIni = D("10");
                     c.encerrante.vEncFin = D("20");
                     // Thirty-one origins against a limit of 30.
                     for (int i = 0; i < 31; ++i) {
                         auto& o = c.origComb.New();
                         o.cUFOrig = 35;
                         o.pOrig = D("1");
                     }
                 },
                 {"<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA COMUM</descANP><UFCons/><origComb>"
                  "<indImport>0</indImport><cUFOrig>35</cUFOrig><pOrig>1.0000</pOrig></origComb>"},
                 {"<pGLP>", "<CODIF>", "<qTemp>", "<encerrante>", "<CIDE>"},
                 {"ID:L120/UFCons(Sigla da UF de consumo) - Nenhum valor informado.",
                  "ID:L120/UFcons(Sigla da UF de consumo) - Conteúdo inválido.",
                  std::string("ID:LA18/origComb() - ") + kLimite + "30."}},
        CasoItem{"SemCodigoANPNaoHaCombustivel",
                 [](TNFe&, TDetCollectionItem& d) {
                     // cProdANP is left unset, and without it the group is absent though the
                     // description and the state are filled.
                     d.Prod.comb.descANP = "GLP";
                     d.Prod.comb.UFCons = "SP";
                 },
                 {},
                 {"<comb>"},
                 {}},
        // Import, export and batches.
        CasoItem{"ImportacaoMaritimaEOutraVia",
                 [](TNFe&, TDetCollectionItem& d) {
                     // The same declaration goes in twice, by sea and by air. The sea one carries
                     // vAFRMM, written as 0.00 though unset; in the air one tpIntermedio follows
                     // tpViaTransp directly.
                     for (auto via : {tvMaritima, tvAerea}) {
                         auto& di = d.Prod.DI.New();
                         di.nDI = "2501234567";
                         di.dDI = {2025, 3, 1};
                         di.xLocDesemb = "Santos";
                         // The state is missing from the air declaration alone, so its two alerts
                         // appear once each.
                         di.UFDesemb = via == tvMaritima ? "SP" : "";
                         di.dDesemb = {2025, 3, 2};
                         di.tpViaTransp = via;
                         // Three digits are written as a CPF and padded to eleven, 00000000123.
                         di.CNPJ = "123";
                         di.cExportador = "EXP1";
                     }
                 },
                 {"<tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM><tpIntermedio>1</tpIntermedio><CPF>"
                  "00000000123</CPF><cExportador>EXP1</cExportador></DI>",
                  "<UFDesemb/><dDesemb>2025-03-02</dDesemb><tpViaTransp>4</tpViaTransp><tpIntermedio>1</"
                  "tpIntermedio>"},
                 {},
                 {"ID:I22/UFDesemb(Sigla da UF onde ocorreu o Desembaraço Aduaneiro) - Nenhum valor informado.",
                  "ID:I22/UFDesemb(Sigla da UF onde ocorreu o Desembaraço Aduaneiro) - Conteúdo inválido."}},
        CasoItem{"ExportacaoSoComChave",
                 [](TNFe&, TDetCollectionItem& d) {
                     // A key with no export registration number still opens exportInd, with nRE
                     // empty and an alert for it, and with the quantity as zero.
                     d.Prod.detExport.New().chNFe = "35250311222333000181550010000015201123456784";
                     // A blank nDraw is dropped, which leaves this second entry as an empty
                     // detExport.
                     d.Prod.detExport.New().nDraw = " ";
                 },
                 {"<detExport><exportInd><nRE/><chNFe>35250311222333000181550010000015201123456784</chNFe>"
                  "<qExport>0.0000</qExport></exportInd></detExport><detExport/>"},
                 {"<nDraw>"},
                 {"ID:I53/nRE(Número do Registro de Exportação) - Nenhum valor informado."}},
        // IPI, import tax, PIS and COFINS, ISSQN, destination ICMS and returned IPI.
        CasoItem{"IPIComProdutorCurto",
                 [](TNFe&, TDetCollectionItem& d) {
                     // Eleven digits where a CNPJ has fourteen: the alert tells of the length and
                     // the number is written unchanged.
                     d.Imposto.IPI.CNPJProd = "11444777000";
                     // With just the value given, the taxed group is written whole, its base and
                     // rate as zeros.
                     d.Imposto.IPI.vIPI = D("1.00");
                 },
                 {"<IPI><CNPJProd>11444777000</CNPJProd><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC>"
                  "<pIPI>0.0000</pIPI><vIPI>1.00</vIPI></IPITrib></IPI>"},
                 {},
                 {"ID:O03/CNPJProd(CNPJ do produtor da mercadoria, quando diferente do emitente) - Tamanho "
                  "menor que o mínimo permitido"}},
        CasoItem{"ImpostoDeImportacaoNaImportacao",
                 [](TNFe&, TDetCollectionItem& d) { d.Prod.CFOP = "3102"; },
                 {"<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
                 {},
                 {}},
        CasoItem{"PISOutrasComOsDoisJeitos",
                 [](TNFe&, TDetCollectionItem& d) {
                     auto& p = d.Imposto.PIS;
                     // The base with its rate and the quantity are both filled, a mix the alert
                     // rejects. PISOutr then keeps the quantity form and drops the base, while the
                     // substitution group below does the opposite.
                     p.CST = pis99;
                     p.vBC = D("10");
                     p.pPIS = D("1.65");
                     p.qBCProd = D("2");
                     auto& s = d.Imposto.PISST;
                     s.vBC = D("10");
                     s.pPIS = D("1.65");
                     s.qBCProd = D("2");
                     // 1.65 percent of 10 is 0.165, which rounds to 0.17.
                     s.vPIS = D("0.17");
                     s.indSomaPISST = ispSoma;
                 },
                 {"<PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.0000</vAliqProd><vPIS>0.00</"
                  "vPIS></PISOutr>",
                  "<PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS><indSomaPISST>1</indSomaPISST></"
                  "PISST>"},
                 {},
                 {"ID:Q05/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem ser informadas "
                  "em conjunto com as TAG <qBCProd> e <vAliqProd>.",
                  "ID:R01/PISST(Grupo de PIS Substituição Tributária) - As TAG <vBC> e <pPIS> não podem ser "
                  "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."}},
        CasoItem{"PISSTSoComValor",
                 [](TNFe&, TDetCollectionItem& d) { d.Imposto.PISST.vPIS = D("1"); },
                 {},
                 {"<PISST>"},
                 {}},
        CasoItem{"Servico",
                 [](TNFe&, TDetCollectionItem& d) {
                     // A filled ISSQN takes the place of the ICMS: the service group comes first
                     // in the taxes and no ICMS group is written.
                     auto& s = d.Imposto.ISSQN;
                     s.vBC = D("100");
                     s.vAliq = D("5");
                     s.vISSQN = D("5");
                     s.cMunFG = 3550308;
                     s.cListServ = "01.07";
                     // iiNao is written as 2, while indISS, left unset, goes out as 1.
                     s.indIncentivo = iiNao;
                     // An import CFOP, like the 3102 that makes the II group appear with zeros in
                     // an earlier row; with the service filled no II is written.
                     d.Prod.CFOP = "3933";
                 },
                 {"<imposto><ISSQN><vBC>100.00</vBC>"
                  "<vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG><cListServ>01.07</"
                  "cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN><PIS>"},
                 {"<ICMS>", "<II>"},
                 {}},
        CasoItem{"PartilhaParaOConsumidor",
                 [](TNFe&, TDetCollectionItem& d) {
                     // The value is the difference of the rates applied to the base: 18 less 12 is
                     // 6 percent, and 6 percent of 65.50 is 3.93, wholly for the destination at a
                     // share of 100. The interstate rate has two places where the other
                     // percentages have four.
                     auto& u = d.Imposto.ICMSUFDest;
                     u.vBCUFDest = D("65.50");
                     u.pICMSUFDest = D("18");
                     u.pICMSInter = D("12");
                     u.pICMSInterPart = D("100");
                     u.vICMSUFDest = D("3.93");
                 },
                 {"</COFINS><ICMSUFDest><vBCUFDest>65.50</vBCUFDest><vBCFCPUFDest>0.00</vBCFCPUFDest>"
                  "<pFCPUFDest>0.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</"
                  "pICMSInter><pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>0.00</vFCPUFDest>"
                  "<vICMSUFDest>3.93</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest></imposto>"},
                 {},
                 {}},
        CasoItem{"Devolucao",
                 [](TNFe&, TDetCollectionItem& d) { d.pDevol = D("50"); },
                 {"</imposto><impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>0.00</vIPIDevol></IPI></"
                  "impostoDevol><infAdProd>"},
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The elements a layout version decides, on the same note written in an older layout.
INSTANTIATE_TEST_SUITE_P(
    Versoes, GruposItemTest,
    ::testing::Values(
        CasoItem{"CESTEmLayoutAnterior",
                 [](TNFe& n, TDetCollectionItem& d) {
                     // 3.10 writes the CEST too, unlike the other product fields filled here. The
                     // medicine group also changes shape: nLote and qLote are written, empty and
                     // zero, and cProdANVISA is left out.
                     n.infNFe.versao = 3.10;
                     d.Prod.CEST = "28.038.00";
                     d.Prod.cBenef = "SP000001";
                     d.Prod.indEscala = ieRelevante;
                     d.Prod.indBemMovelUsado = tieSim;
                 },
                 {"<NCM>30041019</NCM><CEST>2803800</CEST><CFOP>5102</CFOP>",
                  "<indTot>1</indTot><med><nLote/><qLote>0.000</qLote>"},
                 {"<cBenef>", "<indEscala>", "<indBemMovelUsado>", "<rastro>", "<cProdANVISA>"},
                 {}},
        CasoItem{"EnquadramentoDoIPINo310",
                 [](TNFe& n, TDetCollectionItem& d) {
                     // clEnq is written in 3.10; the next row gives the same IPI data in 4.00 and
                     // expects it gone.
                     n.infNFe.versao = 3.10;
                     d.Imposto.IPI.clEnq = "A1";
                     d.Imposto.IPI.vIPI = D("1.00");
                 },
                 {"<IPI><clEnq>A1</clEnq><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</"
                  "pIPI>"},
                 {},
                 {}},
        CasoItem{"EnquadramentoDoIPINo400",
                 [](TNFe&, TDetCollectionItem& d) {
                     d.Imposto.IPI.clEnq = "A1";
                     d.Imposto.IPI.vIPI = D("1.00");
                 },
                 {"<IPI><cEnq>999</cEnq>"},
                 {"<clEnq>"},
                 {}},
        CasoItem{"ServicoNo200",
                 [](TNFe& n, TDetCollectionItem& d) {
                     // Version 2.00 writes rates with two places, so 5 becomes 5.00 and 1.65 stays
                     // 1.65, where 4.00 would give 5.0000 and 1.6500.
                     n.infNFe.versao = 2.00;
                     auto& s = d.Imposto.ISSQN;
                     s.vBC = D("100");
                     s.vAliq = D("5");
                     s.vISSQN = D("5");
                     s.cMunFG = 3550308;
                     s.cListServ = "107";
                     // istNormal is written as N and closes the group; the deduction set next has
                     // no place in it.
                     s.cSitTrib = istNormal;
                     s.vDeducao = D("1");
                     // Filled so that its absence means something: in 2.00 this service item gets
                     // no IPI group.
                     d.Imposto.IPI.vIPI = D("1.00");
                     d.Imposto.PIS.vBC = D("10");
                     d.Imposto.PIS.pPIS = D("1.65");
                     d.Imposto.PIS.CST = pis01;
                 },
                 {"<imposto><ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</"
                  "cMunFG><cListServ>107</cListServ><cSitTrib>N</cSitTrib></ISSQN><PIS><PISAliq><CST>01</CST>"
                  "<vBC>10.00</vBC><pPIS>1.65</pPIS>"},
                 {"<IPI>", "<vDeducao>", "<indISS>", "<indIncentivo>"},
                 {}},
        CasoItem{"ServicoNo300",
                 [](TNFe& n, TDetCollectionItem& d) {
                     // In 3.00 a service item can carry the IPI, which comes before the ISSQN.
                     // cSitTrib is left out, so the service list code ends the group.
                     n.infNFe.versao = 3.00;
                     auto& s = d.Imposto.ISSQN;
                     s.vBC = D("100");
                     s.cMunFG = 3550308;
                     s.cListServ = "0107";
                     s.cSitTrib = istNormal;
                     s.vDeducao = D("1");
                     d.Imposto.IPI.vIPI = D("1.00");
                 },
                 {"<imposto><IPI><cEnq>999</cEnq>", "</IPI><ISSQN><vBC>100.00</vBC>",
                  "<cListServ>0107</cListServ></ISSQN>"},
                 {"<cSitTrib>", "<vDeducao>", "<indISS>", "<ICMS>"},
                 {}},
        CasoItem{"PartilhaEContribuicaoSTNo310",
                 [](TNFe& n, TDetCollectionItem& d) {
                     n.infNFe.versao = 3.10;
                     auto& u = d.Imposto.ICMSUFDest;
                     u.vBCUFDest = D("65.50");
                     // Filled but not written in 3.10: pFCPUFDest follows vBCUFDest directly.
                     u.vBCFCPUFDest = D("65.50");
                     u.pICMSInterPart = D("100");
                     auto& st = d.Imposto.PISST;
                     st.vBC = D("10");
                     st.pPIS = D("1.65");
                     st.vPIS = D("0.17");
                     // The indicator is dropped as well, so the PISST group ends at vPIS.
                     st.indSomaPISST = ispSoma;
                 },
                 {"<ICMSUFDest><vBCUFDest>65.50</vBCUFDest><pFCPUFDest>0.0000</pFCPUFDest>",
                  "<PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS></PISST>"},
                 {"<vBCFCPUFDest>", "<indSomaPISST>"},
                 {}},
        CasoItem{"ImportacaoNo200",
                 [](TNFe& n, TDetCollectionItem& d) {
                     n.infNFe.versao = 2.00;
                     auto& di = d.Prod.DI.New();
                     di.nDI = "2501234567";
                     di.dDI = {2025, 3, 1};
                     di.xLocDesemb = "Santos";
                     di.UFDesemb = "SP";
                     di.dDesemb = {2025, 3, 2};
                     // The exporter follows dDesemb directly in the XML expected, so this CNPJ is
                     // dropped along with the transport fields and UFTerceiro.
                     di.CNPJ = "11444777000161";
                     di.UFTerceiro = "RJ";
                     di.cExportador = "EXP1";
                 },
                 {"<dDesemb>2025-03-02</dDesemb><cExportador>EXP1</cExportador></DI>"},
                 {"<tpViaTransp>", "<vAFRMM>", "<tpIntermedio>", "<UFTerceiro>"},
                 {}},
        CasoItem{"VeiculoNo110",
                 [](TNFe& n, TDetCollectionItem& d) {
                     n.infNFe.versao = 1.10;
                     d.Prod.med.Clear();
                     auto& v = d.Prod.veicProd;
                     v.chassi = "9BWZZZ377VT004251";
                     // Version 1.10 names two fields differently: cilin goes out as CM3 and CMT as
                     // CMKG, the latter with its leading zeros kept.
                     v.cilin = "1600";
                     v.CMT = "000001500";
                     // The group ends at cMod in 1.10, so this code and lota are left out although
                     // they are filled.
                     v.cCorDENATRAN = "01";
                     v.lota = 5;
                 },
                 {"<CM3>1600</CM3>", "<CMKG>000001500</CMKG>", "<cMod/></veicProd>"},
                 {"<cilin>", "<CMT>", "<cCorDENATRAN>", "<lota>", "<tpRest>"},
                 {}},
        CasoItem{
            "CombustivelComICMSAntigo",
            [](TNFe& n, TDetCollectionItem& d) {
                n.infNFe.versao = 1.10;
                d.Prod.med.Clear();
                auto& c = d.Prod.comb;
                c.cProdANP = 320102001;
                c.pMixGN = D("1.5");
                c.qTemp = D("10");
                c.UFCons = "SP";
                c.pBio = D("12");
                c.encerrante.nBico = 1;
                // One value is enough to bring out the fuel's ICMS group in 1.10, with the unset
                // ones as zeros, right after qTemp. The state, the pump number and pBio are filled
                // above and left out.
                c.ICMSComb.vICMS = D("3");
            },
            {"<comb><cProdANP>320102001</cProdANP><pMixGN>1.5000</pMixGN><qTemp>10.0000</qTemp><ICMSComb>"
             "<vBCICMS>0.00</vBCICMS><vICMS>3.00</vICMS><vBCICMSST>0.00</vBCICMSST><vICMSST>0.00</"
             "vICMSST></ICMSComb></comb>"},
            {"<UFCons>", "<encerrante>", "<pBio>", "<descANP>"},
            {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Works on its own copy and replaces just the first occurrence. A missing text records a failure
// and returns the copy unchanged; EXPECT is used because GoogleTest's ASSERT cannot leave a
// function that returns a value.
std::string trocar(std::string s, const std::string& de, const std::string& para)
{
    const auto p = s.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos)
        s.replace(p, de.size(), para);
    return s;
}

// The result of LerXml is not looked at here, so callers have to check what the note holds
// afterwards.
void ler(TNFe& nota, const std::string& xml)
{
    TNFeXmlReader r(nota);
    r.Arquivo = xml;
    r.LerXml();
}

} // namespace grupos_item

// The reader numbers the items in document order, reads the product's fields of layout 4.00 only
// from a note of that layout, and reads a coded number written with a leading zero.
TEST(LeituraGruposItem, NumeracaoVersaoECodigosNumericos)
{
    TNFe nota;
    exemplo::VendaComItens(nota, 2);
    // Both items now carry number 1 and the writer repeats it as given, which the count below
    // confirms. The reader must then return 1 and 2 from the position, not from the attribute.
    nota.Det[1].Prod.nItem = 1;
    auto& p = nota.Det[1].Prod;
    p.CEST = "2803800";
    p.cBenef = "SP000001";
    p.CNPJFab = "11444777000161";
    p.indEscala = ieNaoRelevante;
    auto& g = p.gCred.New();
    g.cCredPresumido = "SP123456";
    g.pCredPresumido = D("1.5");
    g.vCredPresumido = D("0.98");
    auto& di = p.DI.New();
    di.nDI = "2501234567";
    // Written as 2 and replaced in the text below by 01, which must be read as tvMaritima, the
    // code 1.
    di.tpViaTransp = tvFluvial;
    const std::string xml = grupos_item::gerar(nota).xml;
    ASSERT_NE(xml.find("<det nItem=\"1\"><prod><cProd>9001</cProd>"), std::string::npos) << xml;
    EXPECT_EQ(grupos_item::vezes(xml, "<det nItem=\"1\">"), 2u);

    TNFe lida;
    grupos_item::ler(
        lida, grupos_item::trocar(xml, "<tpViaTransp>2</tpViaTransp>", "<tpViaTransp>01</tpViaTransp>"));
    // Stops here if an item is missing, since the next lines index the second one.
    ASSERT_EQ(lida.Det.Count(), 2u);
    EXPECT_EQ(lida.Det[0].Prod.nItem, 1);
    EXPECT_EQ(lida.Det[1].Prod.nItem, 2);
    EXPECT_EQ(lida.Det[1].Prod.cBenef, "SP000001");
    EXPECT_EQ(lida.Det[1].Prod.gCred.Count(), 1u);
    ASSERT_EQ(lida.Det[1].Prod.DI.Count(), 1u);
    EXPECT_EQ(lida.Det[1].Prod.DI[0].tpViaTransp, tvMaritima);

    TNFe antiga;
    // Just the version changes in the text; the elements of 4.00 are still in it, so an empty
    // field shows that the reader skipped it.
    grupos_item::ler(antiga, grupos_item::trocar(xml, "versao=\"4.00\"", "versao=\"3.10\""));
    const auto& a = antiga.Det[1].Prod;
    // CEST is read in both versions, and so is the rastro entry checked last; the four fields
    // between them stay at their initial values.
    EXPECT_EQ(a.CEST, "2803800");
    EXPECT_EQ(a.cBenef, "");
    EXPECT_EQ(a.CNPJFab, "");
    EXPECT_EQ(a.indEscala, ieNenhum);
    EXPECT_EQ(a.gCred.Count(), 0u);
    EXPECT_EQ(a.rastro.Count(), 1u);
}
