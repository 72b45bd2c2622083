/*
 * Checks that optional groups of an NF-e survive a round trip through both XML writers and the
 * reader. Each filler function puts one set of groups into a sample sale note; the parameterized
 * test writes that note, looks for a marker fragment, reads the text into an empty TNFe and writes
 * it again with the same writer. Notes of version 4.0 or later are also validated against the
 * schema. Several fillers change the first item in place, so the sample note has to be built
 * before a filler runs.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/legacy/nfe_w.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <string>

using namespace nfe;
using exemplo::D;

namespace {

// Only these three fields are set; whatever else DataHora holds keeps its default.
DataHora dia(int ano, int mes, int d)
{
    DataHora r;
    r.ano = ano;
    r.mes = mes;
    r.dia = d;
    return r;
}

void local(TLocal& l, const char* nome)
{
    l.CNPJCPF = "11444777000161";
    l.xNome = nome;
    l.xLgr = "Rua do Porto";
    l.nro = "70";
    l.xCpl = "Galpão 2";
    l.xBairro = "Cambuí";
    l.cMun = 3509502;
    l.xMun = "Campinas";
    l.UF = "SP";
    l.CEP = 13024000;
    l.cPais = 1058;
    l.xPais = "BRASIL";
    l.fone = "1932345678";
    l.email = "doca@exemplo.com.br";
    l.IE = "244.041.318.111";
}

void partes(TNFe& n)
{
    auto& a = n.Avulsa;
    a.CNPJ = "46377222000129";
    a.xOrgao = "Secretaria da Fazenda";
    a.matr = "12345";
    a.xAgente = "Agente Fiscal";
    a.fone = "1133334444";
    a.UF = "SP";
    a.nDAR = "998877";
    a.dEmi = dia(2025, 3, 9);
    a.vDAR = D("12.34");
    a.repEmi = "DRT-01";
    a.dPag = dia(2025, 3, 9);
    // Both places get the same data except for the name, so if the reader mixed them up, only
    // xNome would give it away.
    local(n.Retirada, "Depósito de Campinas");
    local(n.Entrega, "Filial de Campinas");
    n.autXML.New().CNPJCPF = "11444777000161";
    n.autXML.New().CNPJCPF = "12345678909";
    auto& g = n.agropecuario.guiaTransito;
    g.UFGuia = "SP";
    g.tpGuia = tg2;
    g.serieGuia = "A1";
    g.nGuia = "4321";
}

void defensivos(TNFe& n)
{
    // The entries differ only in the number, and the marker is REC-002, so a writer that stopped
    // after the first entry would fail.
    for (const char* receita : {"REC-001", "REC-002"}) {
        auto& d = n.agropecuario.defensivo.New();
        d.nReceituario = receita;
        d.CPFRespTec = "12345678909";
    }
}

void produto(TNFe& n)
{
    auto& item = n.Det[0];
    auto& p = item.Prod;
    p.cBarra = "789100031550";
    p.cBarraTrib = "789100031551";
    p.NVE.New().NVE = "AA0001";
    p.NVE.New().NVE = "BB0002";
    p.CEST = "28.038.00";
    p.indEscala = ieNaoRelevante;
    p.CNPJFab = "11444777000161";
    p.cBenef = "SP123456";
    auto& c = p.gCred.New();
    c.cCredPresumido = "SP654321";
    c.pCredPresumido = D("2.5");
    c.vCredPresumido = D("1.23");
    p.EXTIPI = "01";
    p.indBemMovelUsado = tieSim;
    p.xPed = "PED-77";
    // The marker expects all six digits, so the leading zeros have to reach the written text.
    p.nItemPed = "000001";
    p.nFCI = "B01F70AF-10BF-4B1F-848C-65FF57F616FE";
    p.rastro.New();
    auto& r = p.rastro[0];
    r.nLote = "L2025";
    r.qLote = D("10.5");
    r.dFab = dia(2025, 1, 2);
    r.dVal = dia(2027, 1, 2);
    r.cAgreg = "AG01";
    item.infAdProd = "Conservar em local seco";
    item.obsCont.xCampo = "Campo1";
    item.obsCont.xTexto = "Texto do contribuinte";
    item.obsFisco.xCampo = "Campo2";
    item.obsFisco.xTexto = "Texto do fisco";
    item.vItem = D("8.90");
    item.DFeReferenciado.chaveAcesso = "35250311222333000181550010000015201123456784";
    item.DFeReferenciado.nItem = 3;
}

void veiculo(TNFe& n)
{
    auto& v = n.Det[0].Prod.veicProd;
    v.tpOp = toFaturamentoDireto;
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "0001";
    v.xCor = "PRATA";
    v.pot = "110";
    v.cilin = "1600";
    v.pesoL = "1100";
    v.pesoB = "1500";
    v.nSerie = "123456789";
    v.tpComb = "16";
    v.nMotor = "MOT123456";
    v.CMT = "000001500";
    v.dist = "2500";
    v.anoMod = 2025;
    v.anoFab = 2024;
    v.tpPint = "S";
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = cvAcabado;
    v.cMod = "123456";
    v.cCorDENATRAN = "10";
    v.lota = 5;
    v.tpRest = 0;
}

void armas(TNFe& n)
{
    for (const char* serie : {"ARM001", "ARM002"}) {
        auto& a = n.Det[0].Prod.arma.New();
        a.tpArma = tarUsoRestrito;
        a.nSerie = serie;
        a.nCano = "CANO01";
        a.descr = "Pistola calibre .380";
    }
}

void glp(TNFe& n)
{
    auto& c = n.Det[0].Prod.comb;
    c.cProdANP = 210203001;
    c.descANP = "GLP";
    // The three percentages add up to 100: 55.5 + 30 + 14.5.
    c.pGLP = D("55.5");
    c.pGNn = D("30");
    c.pGNi = D("14.5");
    c.vPart = D("4.20");
    c.CODIF = "123456789";
    c.qTemp = D("13.0000");
    c.UFCons = "SP";
    // 13 times 0.1 gives the 1.30 of vCIDE, and 13 is also vEncFin less vEncIni: 1013.123 -
    // 1000.123.
    c.CIDE.qBCProd = D("13");
    c.CIDE.vAliqProd = D("0.1");
    c.CIDE.vCIDE = D("1.30");
    c.encerrante.nBico = 1;
    c.encerrante.nBomba = 2;
    c.encerrante.nTanque = 3;
    c.encerrante.vEncIni = D("1000.123");
    c.encerrante.vEncFin = D("1013.123");
    c.pBio = D("12");
    auto& o = c.origComb.New();
    o.indImport = iimImportado;
    o.cUFOrig = 35;
    o.pOrig = D("100");
}

// The fuel of a layout before 2.00 carries its ICMS in the fuel group.
void combustivelAntigo(TNFe& n)
{
    // Being below 4.0, this version skips the schema check, so the marker and the round trip alone
    // cover this group.
    n.infNFe.versao = 1.10;
    // These layouts know no Simples Nacional: the items carry a CST.
    n.Emit.CRT = crtRegimeNormal;
    for (auto& item : n.Det)
        item.Imposto.ICMS.CST = cst40;
    auto& c = n.Det[0].Prod.comb;
    c.cProdANP = 320102001;
    c.pMixGN = D("1.5");
    c.CIDE.qBCProd = D("20");
    c.CIDE.vAliqProd = D("0.05");
    c.CIDE.vCIDE = D("1.00");
    // The values in these three groups all differ, so one read into the wrong field changes the
    // rewritten text. They are also plausible as base and tax: 18.00 is 18% of 100.00, 3.60 is 3%
    // of 120.00, 2.20 is 2% of 110.00 and 1.05 is 1% of 105.00.
    c.ICMSComb.vBCICMS = D("100.00");
    c.ICMSComb.vICMS = D("18.00");
    c.ICMSComb.vBCICMSST = D("120.00");
    c.ICMSComb.vICMSST = D("3.60");
    c.ICMSInter.vBCICMSSTDest = D("110.00");
    c.ICMSInter.vICMSSTDest = D("2.20");
    c.ICMSCons.vBCICMSSTCons = D("105.00");
    c.ICMSCons.vICMSSTCons = D("1.05");
    c.ICMSCons.UFCons = "MG";
}

void exportacao(TNFe& n)
{
    // The struct is flat but the XML is nested: the marker expects nRE directly inside exportInd,
    // and the reader has to bring it back up to this level.
    auto& e = n.Det[0].Prod.detExport.New();
    e.nDraw = "20250000001";
    e.nRE = "250000000001";
    e.chNFe = "35250311222333000181550010000015201123456784";
    e.qExport = D("2.5");
}

// A medicine of layout 3.10 keeps its batch in its own group.
void medicamento310(TNFe& n)
{
    n.infNFe.versao = 3.10;
    auto& m = n.Det[0].Prod.med.New();
    m.nLote = "L310";
    m.qLote = D("4.125");
    m.dFab = dia(2024, 5, 6);
    m.dVal = dia(2026, 5, 6);
    m.vPMC = D("19.90");
}

// One case of the suite. nome becomes the suffix of the test name, so it must be unique and use
// only characters googletest accepts there; preencher changes the sample note in place.
struct Grupos
{
    const char* nome;
    void (*preencher)(TNFe&);
    const char* trecho; // a part of the written text the case is about
};

class GruposVoltaTest : public ::testing::TestWithParam<Grupos>
{
};

} // namespace

namespace {

// The text of either writer for a note.
std::string textoDoEscritor(TNFe& nota, bool anterior)
{
    if (anterior) {
        TNFeW w(nota);
        w.GerarXml();
        return w.Gerador.ArquivoFormatoXML.toStdString();
    }
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return w.SaveToString();
}

} // namespace

// Every group either writer puts into a note follows the official schema and comes back from the
// reader: the note read is written again by the same writer to the same text.
TEST_P(GruposVoltaTest, LidosEReescritosIguais)
{
    const auto& caso = GetParam();
    // The note is built anew for each writer. Both take it by non-const reference, so this keeps a
    // change made by one from reaching the other's pass.
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "older writer" : "writer");
        TNFe nota;
        exemplo::VendaSimplesNacional(nota);
        caso.preencher(nota);
        const std::string xml = textoDoEscritor(nota, anterior);
        // Without this check a group the writer left out would go unnoticed: it would be missing
        // from both texts, and they would still be equal.
        ASSERT_NE(xml.find(caso.trecho), std::string::npos) << xml;
        if (nota.infNFe.versao >= 4.0) {
            EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "") << xml;
        }

        // Starts empty, so what the second text contains came through the reader and not from the
        // original note.
        TNFe lida;
        TNFeXmlReader leitor(lida);
        leitor.Arquivo = xml;
        ASSERT_TRUE(leitor.LerXml());
        EXPECT_EQ(textoDoEscritor(lida, anterior), xml);
    }
}

// Markers show the text as written, not as assigned: the 55.5 of pGLP is expected as 55.5000. Each
// one has to occur in the output of both writers.
INSTANTIATE_TEST_SUITE_P(
    Grupos, GruposVoltaTest,
    ::testing::Values(Grupos{"Partes", partes, "<guiaTransito><tpGuia>2</tpGuia>"},
                      Grupos{"Defensivos", defensivos, "<nReceituario>REC-002</nReceituario>"},
                      Grupos{"Produto", produto, "<nItemPed>000001</nItemPed>"},
                      Grupos{"Veiculo", veiculo, "<chassi>9BWZZZ377VT004251</chassi>"},
                      Grupos{"Armas", armas, "<nSerie>ARM002</nSerie>"},
                      Grupos{"GLP", glp, "<pGLP>55.5000</pGLP>"},
                      Grupos{"CombustivelAntigo", combustivelAntigo, "<ICMSCons><vBCICMSSTCons>105.00"},
                      Grupos{"Exportacao", exportacao, "<exportInd><nRE>250000000001</nRE>"},
                      Grupos{"Medicamento310", medicamento310, "<qLote>4.125</qLote>"}),
    [](const auto& info) { return std::string(info.param.nome); });
