/*
 * Runs the older writer, TNFeW, and the DOM writer, TNFeXmlWriter, on the same notes and pins down
 * where their output differs. A table supplies a base note, a change to it and the text that
 * belongs to one writer alone; a single test walks the table and searches XML and alerts together.
 * Further tests cover the older writer's GTIN, numeric code and schema validity. Both writers
 * receive the note by mutable reference, so the order in which they run is part of each
 * comparison.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/legacy/nfe_w.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

namespace {

struct Saida
{
    std::string xml;
    // The DOM side ends each line with a newline and the older side only puts newlines between
    // alerts, which does not matter to the substring searches made here.
    std::string alertas; // one per line
};

Saida novo(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    Saida s{w.SaveToString(), {}};
    for (const auto& a : w.ListaDeAlertas)
        s.alertas += a + "\n";
    return s;
}

Saida anterior(TNFe& nota)
{
    TNFeW w(nota);
    w.GerarXml();
    return {w.Gerador.ArquivoFormatoXML.toStdString(), w.Gerador.ListaDeAlertas.join('\n').toStdString()};
}

// An empty part counts as not found, although std::string::find would match it at position 0.
// Empty table entries therefore need their own guard before any EXPECT_TRUE.
bool contem(const std::string& texto, const char* parte)
{
    return *parte && texto.find(parte) != std::string::npos;
}

// Gives a complete address apart from the state registration, which the caller chooses because its
// handling is one of the differences tested.
void PreencherLocal(TLocal& l, const char* ie)
{
    l.CNPJCPF = "11444777000161";
    l.xLgr = "Rua do Porto";
    l.nro = "7";
    l.xBairro = "Cambuí";
    l.cMun = 3509502;
    l.xMun = "Campinas";
    l.UF = "SP";
    l.IE = ie;
}

// Returns a reference into the note's first item so that the caller can go on filling the same
// group. The base note must already have an item.
TICMS& IcmsNormal(TNFe& n, TpcnCSTIcms cst)
{
    auto& icms = n.Det[0].Imposto.ICMS;
    icms.CST = cst;
    return icms;
}

// Where the older writer's rules differ from the DOM writer's, on the same note. Each case names
// what only the older output holds (XML or alert) and what only the DOM writer's holds.
struct Diferenca
{
    // base fills the note and preparar then changes it. An empty soAnterior or soNovo switches off
    // the check for that side; a text that is given must appear in one writer's output and nowhere
    // in the other's.
    void (*base)(TNFe&);
    const char* nome;
    void (*preparar)(TNFe&);
    const char* soAnterior;
    const char* soNovo;
};

// Texts are matched exactly, so each must be long enough to be unique to its writer across the
// whole note. The tpViaTransp entry leaves both sides empty and so runs only the checks common to
// every case.
const Diferenca diferencas[] = {
    {exemplo::Medicamento, "infNFe abre com a versao", [](TNFe&) {}, "<infNFe versao=\"4.00\" Id=\"NFe",
     "<infNFe Id=\"NFe"},
    {exemplo::Medicamento, "IE isenta na retirada escrita",
     [](TNFe& n) { PreencherLocal(n.Retirada, "ISENTO"); }, "<IE>ISENTO</IE></retirada>", ""},
    {exemplo::Medicamento, "entrega sem ajuste de pais",
     [](TNFe& n) {
         // With the issuer's country set to 1600, the DOM writer turns the delivery place into
         // EXTERIOR and EX, while the older one keeps the city and state as given.
         PreencherLocal(n.Entrega, "");
         n.Emit.EnderEmit.cPais = 1600;
     },
     "<cMun>3509502</cMun><xMun>Campinas</xMun><UF>SP</UF>", "<xMun>EXTERIOR</xMun><UF>EX</UF></entrega>"},
    {exemplo::Medicamento, "nItemPed de 1 a 6", [](TNFe& n) { n.Det[0].Prod.nItemPed = "12"; }, "",
     "ID:I31/nItemPed"},
    {exemplo::Medicamento, "tamanho menor ja com um caractere", [](TNFe& n) { n.Emit.xNome = "A"; },
     "ID:C03/xNome(Razão social ou Nome) - Tamanho menor que o mínimo permitido [A]", ""},
    {exemplo::Importacao, "tpViaTransp de 1 a 2",
     [](TNFe& n) { n.Det[0].Prod.DI[0].tpViaTransp = tvMaritima; }, "", ""},
    {exemplo::Importacao, "adicao zero omitida e sequencia de 5 digitos",
     [](TNFe& n) {
         // The older writer drops the zero addition number and writes the five-digit sequence
         // directly after the opening tag. Only the DOM writer raises an alert on that sequence.
         auto& adi = n.Det[0].Prod.DI[0].adi[0];
         adi.nAdicao = 0;
         adi.nSeqAdic = 12345;
     },
     "<adi><nSeqAdic>12345</nSeqAdic>", "ID:I27/nSeqAdic"},
    {exemplo::Importacao, "drawback da adicao de 1 a 20",
     [](TNFe& n) { n.Det[0].Prod.DI[0].adi[0].nDraw = "12345"; }, "",
     "ID:I29a/nDraw(Número do Drawback) - Tamanho menor"},
    {exemplo::Medicamento, "registro de exportacao de 0 a 12 e drawback de 1 a 20",
     [](TNFe& n) {
         auto& e = n.Det[0].Prod.detExport.New();
         e.nDraw = "12345";
         e.chNFe = "35250311222333000181550010000015191123456780";
     },
     "", "ID:I53/nRE(Número do Registro de Exportação) - Nenhum valor informado"},
    {exemplo::Medicamento, "cilindrada e tracao curtas",
     [](TNFe& n) {
         auto& v = n.Det[0].Prod.veicProd;
         v.chassi = "9BWZZZ377VT004251";
         v.cilin = "150";
         v.CMT = "1500";
     },
     "", "ID:J07/cilin"},
    {exemplo::Medicamento, "valor de partida do GLP obrigatorio",
     [](TNFe& n) {
         auto& c = n.Det[0].Prod.comb;
         c.cProdANP = 210203001;
         c.descANP = "GLP";
         c.UFCons = "SP";
     },
     "<vPart>0.00</vPart>", ""},
    {exemplo::Medicamento, "numero da guia com zeros",
     [](TNFe& n) {
         // The older writer copies the text 00123 as it stands, while the DOM writer's output
         // loses the leading zeros and gives 123.
         auto& g = n.agropecuario.guiaTransito;
         g.tpGuia = tg1;
         g.UFGuia = "SP";
         g.nGuia = "00123";
     },
     "<nGuia>00123</nGuia>", "<nGuia>123</nGuia>"},
    {exemplo::Medicamento, "descricao da guia nos alertas",
     [](TNFe& n) {
         n.agropecuario.guiaTransito.tpGuia = tg1;
         n.agropecuario.guiaTransito.UFGuia = "SPX";
     },
     "ID:ZF05/UFGuia(UF de emissão da guia)", ""},
    {exemplo::Medicamento, "limite do credito presumido",
     [](TNFe& n) {
         // Five groups are enough to make the older writer complain about the number of
         // occurrences. What tells the writers apart is the description in brackets.
         for (int i = 0; i < 5; ++i) {
             auto& c = n.Det[0].Prod.gCred.New();
             c.cCredPresumido = "SP123456";
             c.pCredPresumido = D("1");
             c.vCredPresumido = D("1");
         }
     },
     "ID:I05g/gCred(Numero do item) - Número de ocorrências", "(Quantidade de Documento Fiscal)"},
    {exemplo::Medicamento, "origem do combustivel descrita",
     [](TNFe& n) {
         auto& c = n.Det[0].Prod.comb;
         c.cProdANP = 320102001;
         c.descANP = "GASOLINA";
         c.UFCons = "SP";
         auto& o = c.origComb.New();
         o.cUFOrig = 35;
         // Six decimal places draw an alert for this field from both writers; the DOM writer
         // leaves the description between the brackets empty.
         o.pOrig = D("100.123456");
     },
     "ID:LA21/pOrig(Percentual originário para a UF)", "ID:LA21/pOrig() "},
    {exemplo::VendaRegimeNormalComST, "ICMS 10 de partilha sem FCP",
     [](TNFe& n) {
         auto& icms = IcmsNormal(n, cstPart10);
         icms.pFCP = D("2");
         icms.vFCP = D("9");
         icms.UFST = "RJ";
         icms.pBCOp = D("50");
     },
     // The partition has no place for the FCP: the DOM writer says so, the older one is silent.
     "", "ID:N17a/vBCFCP(FCP / Valor do ICMS- ST desonerado) - Não cabe na partilha do ICMS"},
    {exemplo::VendaRegimeNormalComST, "partilha so na forma de partilha",
     [](TNFe& n) { IcmsNormal(n, cst10).UFST = "RJ"; }, "", "ID:N25/pBCOp"},
    {exemplo::VendaRegimeNormalComST, "ICMS 51 com todos os campos",
     [](TNFe& n) {
         // The deferral percentage is never set, yet the older writer still writes it as 0.0000.
         auto& icms = IcmsNormal(n, cst51);
         icms.modBC = mbcValorOperacao;
     },
     "<pDif>0.0000</pDif>", ""},
    {exemplo::VendaRegimeNormalComST, "ICMS 51 descreve o diferimento",
     [](TNFe& n) { IcmsNormal(n, cst51).pDif = D("33.123456"); }, "ID:N16b/pDif(Percentual de diferimento)",
     "(Percentual do diferimento)"},
    {exemplo::VendaRegimeNormalComST, "pST do ICMS 60 com o id N26a",
     [](TNFe& n) {
         auto& icms = IcmsNormal(n, cst60);
         icms.vBCSTRet = D("10");
         icms.pST = D("18.123456");
     },
     "ID:N26a/pST", "ID:N26.1/pST"},
    {exemplo::VendaRegimeNormalComST, "ICMS 90 de partilha com FCP-ST",
     [](TNFe& n) {
         auto& icms = IcmsNormal(n, cstPart90);
         icms.vFCPST = D("3");
         icms.pFCPST = D("1");
         icms.vBCFCPST = D("300");
     },
     "<vFCPST>3.00</vFCPST>", ""},
    {exemplo::VendaRegimeNormalComST, "ICMS 53 com ids N17",
     [](TNFe& n) {
         auto& icms = IcmsNormal(n, cst53);
         icms.qBCMono = D("1");
         icms.pDif = D("12.12345");
     },
     "ID:N17/pDif(Percentual de diferimento)", "ID:N15/pDif"},
    {exemplo::Medicamento, "nome do campo do fisco aparado",
     [](TNFe& n) {
         // Both names have outer blanks. The older writer keeps them in obsCont but trims them in
         // obsFisco, and the DOM writer keeps them in obsFisco too.
         n.InfAdic.obsFisco.New() = {" Processo ", "123"};
         n.InfAdic.obsCont.New() = {" Pedido ", "9"};
     },
     "<obsCont xCampo=\" Pedido \"><xTexto>9</xTexto></obsCont><obsFisco xCampo=\"Processo\">",
     "<obsFisco xCampo=\" Processo \">"},
    {exemplo::Medicamento, "bem movel usado so no escritor DOM",
     [](TNFe& n) { n.Det[0].Prod.indBemMovelUsado = tieSim; }, "", "<indBemMovelUsado>1</indBemMovelUsado>"},
    {exemplo::Medicamento, "valor do item e documento referenciado so no escritor DOM",
     [](TNFe& n) {
         n.Det[0].vItem = D("65.50");
         n.Det[0].DFeReferenciado.chaveAcesso = "35250311222333000181550010000015201123456784";
     },
     "", "<vItem>65.50</vItem><DFeReferenciado>"},
    {exemplo::Medicamento, "registro ANVISA de seis caracteres",
     [](TNFe& n) { n.Det[0].Prod.med[0].cProdANVISA = "123456"; },
     "ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Valor inválido.", ""},
    {exemplo::Medicamento, "alertas com o caminho do grupo", [](TNFe& n) { n.Det[0].Prod.NCM = "3004101"; },
     "TAG:<det nItem=\"1\"><prod> ID:I05/NCM(Código NCM) - Conteúdo inválido", ""},
};

} // namespace

TEST(EscritorAnterior, DiferencasDoEscritorDOM)
{
    for (const auto& c : diferencas) {
        TNFe nota;
        c.base(nota);
        c.preparar(nota);
        // The older writer runs first, and the DOM writer then gets the same note with whatever
        // the first run stored in it, such as a filled-in GTIN. Swapping the two lines would
        // change what is compared.
        const Saida a = anterior(nota);
        const Saida n = novo(nota);
        // This placeholder does appear in DOM writer alerts; the older writer must have replaced
        // it with the real group path.
        EXPECT_FALSE(contem(a.alertas, "%TAGNIVEL%")) << c.nome << "\n" << a.alertas;
        const std::string tudoA = a.xml + "\n" + a.alertas;
        const std::string tudoN = n.xml + "\n" + n.alertas;
        if (*c.soAnterior) {
            EXPECT_TRUE(contem(tudoA, c.soAnterior)) << c.nome << "\n" << tudoA;
            EXPECT_FALSE(contem(tudoN, c.soAnterior)) << c.nome << "\n" << tudoN;
        }
        if (*c.soNovo) {
            EXPECT_TRUE(contem(tudoN, c.soNovo)) << c.nome << "\n" << tudoN;
            EXPECT_FALSE(contem(tudoA, c.soNovo)) << c.nome << "\n" << tudoA;
        }
        // What the older writer raises is never a size complaint the DOM writer's sizes made.
        for (const char* id :
             {"ID:I23a/", "ID:I26/", "ID:I51/nDraw(Número do Drawback) - Tamanho", "ID:J13/"})
            EXPECT_FALSE(contem(a.alertas, id)) << c.nome << "\n" << a.alertas;
    }
}

// The older writer gives a blank GTIN "SEM GTIN" in layout 4.00 whatever the issue date, and keeps
// it in the note; before 4.00 the GTIN stays empty.
TEST(EscritorAnterior, SemGTINQualquerQueSejaAData)
{
    // The first row uses a date on which the DOM writer still leaves the GTIN empty, the second
    // has no date, and the third pairs a late date with layout 3.10. Together they show that the
    // version decides and the date does not.
    const struct
    {
        double versao;
        DataHora dEmi;
        const char* cEAN;
    } casos[] = {{4.00, {2018, 12, 1}, "<cEAN>SEM GTIN</cEAN>"},
                 {4.00, {}, "<cEAN>SEM GTIN</cEAN>"},
                 {3.10, {2025, 3, 10}, "<cEAN/>"}};
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.infNFe.versao = c.versao;
        nota.Ide.dEmi = c.dEmi;
        // One field holds a single blank and the other is empty, and both must count as having no
        // GTIN.
        nota.Det[0].Prod.cEAN = " ";
        nota.Det[0].Prod.cEANTrib = "";
        const Saida a = anterior(nota);
        EXPECT_TRUE(contem(a.xml, c.cEAN)) << c.versao << "\n" << a.xml;
        const bool semGTIN = c.versao >= 4.0;
        EXPECT_EQ(contem(a.xml, "<cEANTrib>SEM GTIN</cEANTrib>"), semGTIN) << a.xml;
        EXPECT_EQ(nota.Det[0].Prod.cEANTrib, semGTIN ? "SEM GTIN" : "");
    }
}

TEST(EscritorAnterior, CodigoNumericoComOitoDigitos)
{
    // 123 is padded on the left to 00000123, -2 asks for eight zeros, and 87654321 already fills
    // the eight places.
    const struct
    {
        int cNF;
        const char* esperado;
    } casos[] = {
        {123, "<cNF>00000123</cNF>"}, {-2, "<cNF>00000000</cNF>"}, {87654321, "<cNF>87654321</cNF>"}};
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.Ide.cNF = c.cNF;
        const Saida a = anterior(nota);
        EXPECT_TRUE(contem(a.xml, c.esperado)) << c.cNF << "\n" << a.xml.substr(0, 400);
        EXPECT_FALSE(contem(a.alertas, "ID:B03/")) << a.alertas;
    }
}

// The notes the portal import writes are valid against the official schema.
TEST(EscritorAnterior, NotasValidasNoEsquema)
{
    for (void (*preencher)(TNFe&) :
         {exemplo::Medicamento, exemplo::VendaRegimeNormalComST, exemplo::VendaSimplesNacional,
          exemplo::Importacao, exemplo::NFCeComCartao}) {
        TNFe nota;
        preencher(nota);
        // The pickup place carries ISENTO, which the older writer writes out, so validation also
        // covers that element.
        PreencherLocal(nota.Retirada, "ISENTO");
        const Saida a = anterior(nota);
        EXPECT_EQ(esquema::Validar(a.xml, esquema::Pacote::Leiaute400), "") << a.xml;
    }
}
