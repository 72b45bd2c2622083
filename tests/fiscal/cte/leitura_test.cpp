// The reader on documents made by hand: layout 3.00 bare and processed, the older element names,
// the forms a value may take, and every way a text can be refused.
#include "exemplos_cte.h"

#include "fiscal/cte/xml/cte_xml_reader.h"
#include "fiscal/dfe/dfe_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace cte;

namespace {

// A road CT-e of layout 3.00 as another issuing program writes it: a third-party taker, the
// delivery forecast, a flow with passes, ICMS45 with CST 51, the interstate split with its
// partition rate, amounts with comma decimals, transport units with cargo units and seals.
const std::string CTe300 =
    R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte"><infCte Id="CTe35190611222333000181570010000000421000000427" versao="3.00">
<ide><cUF>35</cUF><cCT>00000042</cCT><CFOP>6353</CFOP><natOp>PRESTACAO DE SERVICO</natOp><mod>57</mod><serie>1</serie><nCT>42</nCT>
<dhEmi>2019-06-10T09:30:00-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi>
<verProc>OUTRO 3.0</verProc><indGlobalizado>1</indGlobalizado><cMunEnv>3509502</cMunEnv><xMunEnv>Campinas</xMunEnv><UFEnv>SP</UFEnv>
<modal>01</modal><tpServ>2</tpServ><cMunIni>3509502</cMunIni><xMunIni>Campinas</xMunIni><UFIni>SP</UFIni><cMunFim>3106200</cMunFim>
<xMunFim>Belo Horizonte</xMunFim><UFFim>MG</UFFim><retira>0</retira><xDetRetira>Retirar na filial</xDetRetira><indIEToma>1</indIEToma>
<toma4><toma>4</toma><CNPJ>60701190000104</CNPJ><IE>110042490114</IE><xNome>TOMADOR TERCEIRO S.A.</xNome><fone>1130304040</fone>
<enderToma><xLgr>Praça Alfredo Egydio</xLgr><nro>100</nro><xBairro>Jabaquara</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><CEP>04344902</CEP><UF>SP</UF><cPais>1058</cPais><xPais>BRASIL</xPais></enderToma>
<email>fiscal@tomador.com.br</email></toma4></ide>
<compl><xCaracAd>ENTREGA RAPIDA</xCaracAd><xEmi>MARIA</xEmi><fluxo><xOrig>CPQ</xOrig><pass><xPass>SJC</xPass></pass><pass><xPass>RES</xPass></pass><xDest>BHZ</xDest></fluxo>
<Entrega><comData><tpPer>2</tpPer><dProg>2019-06-12</dProg></comData><noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>12:00:00</hFim></noInter></Entrega>
<origCalc>Campinas</origCalc><destCalc>Belo Horizonte</destCalc><xObs>Frágil</xObs>
<ObsCont xCampo="Lote"><xTexto>L-99</xTexto></ObsCont><ObsFisco xCampo="Regime"><xTexto>Especial</xTexto></ObsFisco></compl>
<emit><CNPJ>11222333000181</CNPJ><IE>110042490114</IE><xNome>TRANSPORTADORA TESTE LTDA</xNome>
<enderEmit><xLgr>Rodovia Anhanguera</xLgr><nro>2000</nro><xBairro>Distrito Industrial</xBairro><cMun>3509502</cMun><xMun>Campinas</xMun><CEP>13050000</CEP><UF>SP</UF><fone>1932321000</fone></enderEmit></emit>
<rem><CNPJ>33000167000101</CNPJ><IE>110042490114</IE><xNome>INDUSTRIA REMETENTE S.A.</xNome><xFant>Remetente</xFant>
<enderReme><xLgr>Avenida das Industrias</xLgr><nro>100</nro><xBairro>Centro</xBairro><cMun>3509502</cMun><xMun>Campinas</xMun><CEP>13010000</CEP><UF>SP</UF></enderReme></rem>
<dest><CPF>52998224725</CPF><IE>ISENTO</IE><xNome>DESTINATARIO</xNome><ISUF>123456789</ISUF>
<enderDest><xLgr>Rua da Bahia</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3106200</cMun><xMun>Belo Horizonte</xMun><CEP>30160010</CEP><UF>MG</UF></enderDest></dest>
<vPrest><vTPrest>1.234,56</vTPrest><vRec>1234.56</vRec><Comp><xNome>FRETE</xNome><vComp>1234,56</vComp></Comp></vPrest>
<imp><ICMS><ICMS45><CST>51</CST></ICMS45></ICMS><vTotTrib>100.10</vTotTrib>
<ICMSUFFim><vBCUFFim>1234.56</vBCUFFim><pFCPUFFim>2.00</pFCPUFFim><pICMSUFFim>18.00</pICMSUFFim><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFFim>24.69</vFCPUFFim><vICMSUFFim>74.07</vICMSUFFim><vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim></imp>
<infCTeNorm><infCarga><vCarga>5000.00</vCarga><proPred>PECAS</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>350.1234</qCarga></infQ><vCargaAverb>5000.00</vCargaAverb></infCarga>
<infDoc><infNF><mod>01</mod><serie>1</serie><nDoc>4455</nDoc><dEmi>2019-06-09</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>5000.00</vProd><vNF>5000.00</vNF><nCFOP>6102</nCFOP>
<infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>AAA1111</idUnidTransp></infUnidTransp>
<infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>BBB2222</idUnidTransp><infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>CONT1</idUnidCarga><lacUnidCarga><nLacre>S1</nLacre></lacUnidCarga><lacUnidCarga><nLacre>S2</nLacre></lacUnidCarga><qtdRat>1.50</qtdRat></infUnidCarga></infUnidTransp></infNF>
<infNFe><chNFe>35190633000167000101550010000044551000044550</chNFe></infNFe></infDoc>
<infModal versaoModal="3.00"><rodo><RNTRC>12345678</RNTRC><occ><nOcc>7</nOcc><dEmi>2019-06-08</dEmi><emiOcc><CNPJ>33000167000101</CNPJ><IE>110042490114</IE><UF>SP</UF></emiOcc></occ></rodo></infModal>
<infGlobalizado><xObs>Procedimento efetuado conforme Resolucao</xObs></infGlobalizado></infCTeNorm></infCte></CTe>)";

// It declares no namespace, so it takes the default one of the cteProc root that Processado puts
// around it. The key is the Id of CTe300 without the CTe in front.
const std::string Protocolo300 =
    R"(<protCTe versao="3.00"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe-3</verAplic><chCTe>35190611222333000181570010000000421000000427</chCTe><dhRecbto>2019-06-10T09:31:12-03:00</dhRecbto><nProt>135190000000042</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>)";

// The document goes first and the protocol after it, under one root. The document is inserted as
// it stands, so a text with its own XML declaration would not be well formed here.
std::string Processado(const std::string& documento)
{
    return R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00">)" + documento +
           Protocolo300 + "</cteProc>";
}

// Reads into a new model and returns it by value. EXPECT_TRUE is used because an ASSERT macro
// needs a void function; a refusal arrives as an exception, which passes through here and fails
// the calling test.
TCTe Ler(const std::string& xml)
{
    TCTe c;
    TCTeXmlReader r(&c);
    r.TextoXml = xml;
    EXPECT_TRUE(r.LerXml());
    return c;
}

// Replaces the first occurrence only, on a copy, so CTe300 stays as it is for the next case. A
// search text that is not found fails the test, since the case would otherwise check an unchanged
// document. Tag and value usually go into the search text together, so that the match falls on the
// right element.
std::string Trocar(std::string s, const std::string& de, const std::string& para)
{
    const auto i = s.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    // std::string::replace throws std::out_of_range when given npos, so after a failed search s
    // goes back unchanged.
    if (i != std::string::npos)
        s.replace(i, de.size(), para);
    return s;
}

// Turns the model into one text, which lets a test compare two models without listing their
// fields; what the writer leaves out is not compared. The model is taken by non-const reference,
// so tests that write one cannot keep it const.
std::string Escrito(TCTe& c)
{
    TCTeXmlWriter w(c);
    exemplo::OpcoesDeTeste(w);
    w.GerarXml();
    return w.SaveToString();
}

} // namespace

TEST(LeituraCTe300, LeCadaGrupoDoDocumentoFeitoAMao)
{
    const TCTe c = Ler(CTe300);
    EXPECT_EQ(c.infCte.Id, "CTe35190611222333000181570010000000421000000427");
    EXPECT_DOUBLE_EQ(c.infCte.versao, 3.0);
    EXPECT_EQ(c.ide.CFOP, 6353);
    EXPECT_EQ(c.ide.tpServ, tsRedespacho);
    EXPECT_EQ(c.ide.indGlobalizado, tiSim);
    // The code runs against intuition: retira 0 is read as rtSim.
    EXPECT_EQ(c.ide.retira, rtSim);
    // The moment is kept as written, local date and time in one part and the offset in the other,
    // with no conversion to another zone.
    EXPECT_EQ(c.ide.dhEmi.dataHora(), "2019-06-10T09:30:00");
    EXPECT_EQ(c.ide.dhEmi.offset(), "-03:00");
    EXPECT_EQ(c.ide.toma4.xNome, "TOMADOR TERCEIRO S.A.");
    EXPECT_EQ(c.ide.toma4.enderToma.xMun, "São Paulo");
    // The document has no toma03 element. The code 4 inside toma4 is stored here as well, so this
    // one field tells who the taker is, whichever group was used.
    EXPECT_EQ(c.ide.toma03.toma, tmOutros);
    ASSERT_EQ(c.Compl.fluxo.pass.Count(), 2u);
    EXPECT_EQ(c.Compl.fluxo.pass[1].xPass, "RES");
    // TipoData follows from which element stands in Entrega, here comData, while tpPer inside it
    // keeps its own finer value: code 2 reads as tdAteData. TipoHora below follows from noInter in
    // the same manner.
    EXPECT_EQ(c.Compl.Entrega.TipoData, tdNaData);
    EXPECT_EQ(c.Compl.Entrega.comData.tpPer, tdAteData);
    EXPECT_EQ(c.Compl.Entrega.TipoHora, thNoIntervalo);
    EXPECT_EQ(c.Compl.Entrega.noInter.hFim.hora_(), "12:00:00");
    EXPECT_EQ(c.Compl.ObsCont[0].xCampo, "Lote");
    EXPECT_EQ(c.Compl.ObsFisco[0].xTexto, "Especial");
    // The recipient gives a CPF of 11 digits, and it goes into the field that a CNPJ would also
    // use.
    EXPECT_EQ(c.dest.CNPJCPF, "52998224725");
    EXPECT_EQ(c.dest.ISUF, "123456789");
    // A thousands point with a decimal comma, a comma alone and a point alone are one amount.
    EXPECT_EQ(c.vPrest.vTPrest, exemplo::D("1234.56"));
    EXPECT_EQ(c.vPrest.vRec, exemplo::D("1234.56"));
    EXPECT_EQ(c.vPrest.Comp[0].vComp, exemplo::D("1234.56"));
    // ICMS45 keeps the data and the situation is its own CST.
    EXPECT_EQ(c.imp.ICMS.SituTrib, cst51);
    EXPECT_EQ(c.imp.ICMS.ICMS45.CST, cst51);
    // The text holds 100.00 and the comparison is with 100: the two are equal as numbers, trailing
    // zeros aside.
    EXPECT_EQ(c.imp.ICMSUFFim.pICMSInterPart, exemplo::D("100"));
    // Four decimals have to survive the reading; a quantity rounded to two would fail here.
    EXPECT_EQ(c.infCTeNorm.infCarga.infQ[0].qCarga, exemplo::D("350.1234"));
    // The seals and the cargo unit belong to the second transport unit of that same note.
    const auto& nf = c.infCTeNorm.infDoc.infNF[0];
    ASSERT_EQ(nf.infUnidTransp.Count(), 2u);
    // AAA1111 carries no cargo unit. Finding one here would mean that nested groups are collected
    // from the whole note and not from their own parent.
    EXPECT_EQ(nf.infUnidTransp[0].infUnidCarga.Count(), 0u);
    ASSERT_EQ(nf.infUnidTransp[1].infUnidCarga.Count(), 1u);
    EXPECT_EQ(nf.infUnidTransp[1].infUnidCarga[0].lacUnidCarga.Count(), 2u);
    EXPECT_EQ(nf.infUnidTransp[1].infUnidCarga[0].lacUnidCarga[1].nLacre, "S2");
    // The older tag of the NF-e key.
    EXPECT_EQ(c.infCTeNorm.infDoc.infNFe[0].chave, "35190633000167000101550010000044551000044550");
    EXPECT_EQ(c.infCTeNorm.rodo.occ[0].emiOcc.UF, "SP");
    EXPECT_EQ(c.infCTeNorm.infGlobalizado.xObs, "Procedimento efetuado conforme Resolucao");
    // CTe300 is the bare document, with no protocol group, so the number stays empty.
    EXPECT_TRUE(c.protCTe.nProt.empty());
}

TEST(LeituraCTe300, ProcessadoDaOMesmoModeloEOProtocolo)
{
    TCTe nu = Ler(CTe300);
    // The same text inside cteProc: the reader has to find the CTe below the root instead of at
    // it.
    TCTe processado = Ler(Processado(CTe300));
    EXPECT_EQ(processado.protCTe.nProt, "135190000000042");
    EXPECT_EQ(processado.protCTe.cStat, 100);
    EXPECT_EQ(processado.protCTe.tpAmb, taHomologacao);
    EXPECT_EQ(processado.protCTe.dhRecbto.offset(), "-03:00");
    // Without its protocol the processed document is the bare one, field for field: written
    // again, both give the same text.
    processado.protCTe = {};
    EXPECT_EQ(Escrito(processado), Escrito(nu));
}

// The authority's message to the taxpayer stands beside the protocol group (the layout's place,
// and where the processed document is built with it); inside it, or loose in it, it reads too.
TEST(LeituraCTe300, MensagemDoFiscoDoProtocolo)
{
    // The end of Protocolo300, which each case replaces. CTe300 has no xMotivo, so the match can
    // only fall in the protocol. The last case replaces the text with itself and gives the values
    // for no message: 0 and an empty text.
    const std::string fim = "</xMotivo></infProt></protCTe>";
    const struct
    {
        const char* nome;
        std::string protocolo;
        int cMsg;
        std::string xMsg;
    } casos[] = {
        {"beside infProt",
         "</xMotivo></infProt><infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco></protCTe>", 7, "aviso"},
        {"inside infProt",
         "</xMotivo><infFisco><cMsg>8</cMsg><xMsg>outro</xMsg></infFisco></infProt></protCTe>", 8, "outro"},
        {"loose in infProt", "</xMotivo><cMsg>9</cMsg><xMsg>solto</xMsg></infProt></protCTe>", 9, "solto"},
        {"none", fim, 0, ""},
    };
    for (const auto& c : casos) {
        TCTe lido = Ler(Trocar(Processado(CTe300), fim, c.protocolo));
        EXPECT_EQ(lido.protCTe.cMsg, c.cMsg) << c.nome;
        EXPECT_EQ(lido.protCTe.xMsg, c.xMsg) << c.nome;
        // The number stands before the replaced end, so it must be read the same wherever the
        // message is.
        EXPECT_EQ(lido.protCTe.nProt, "135190000000042") << c.nome;
    }
}

// The element names and forms a reader meets, each against what it must give.
TEST(LeituraCTe300, FormasAceitas)
{
    // Each case changes CTe300 through documento, reads the result with Ler and hands the model to
    // conferir. The reading must succeed in every one of them, since Ler expects LerXml to return
    // true.
    const struct
    {
        const char* caso;
        // The text is taken by value, so a case receives its own copy and may cut it up freely.
        std::function<std::string(std::string)> documento;
        std::function<void(const TCTe&)> conferir;
    } casos[] = {
        {"tomaTerceiro no lugar de toma4",
         [](std::string s) {
             s = Trocar(s, "<toma4>", "<tomaTerceiro>");
             // Opening and closing tags need one call each, because Trocar replaces a single
             // match.
             return Trocar(s, "</toma4>", "</tomaTerceiro>");
         },
         [](const TCTe& c) {
             EXPECT_EQ(c.ide.toma4.xNome, "TOMADOR TERCEIRO S.A.");
             EXPECT_EQ(c.ide.toma03.toma, tmOutros);
         }},
        {"toma03 da versão 2.00",
         [](std::string s) {
             const auto i = s.find("<toma4>");
             // 8 is the length of the closing toma4 tag. It moves f past that tag, so that the
             // replace below removes the whole group. Both searches rely on CTe300 holding the
             // group.
             const auto f = s.find("</toma4>") + 8;
             return s.replace(i, f - i, "<toma03><toma>3</toma></toma03>");
         },
         [](const TCTe& c) { EXPECT_EQ(c.ide.toma03.toma, tmDestinatario); }},
        {"indGlobalizado 0",
         [](std::string s) { return Trocar(s, "<indGlobalizado>1<", "<indGlobalizado>0<"); },
         [](const TCTe& c) { EXPECT_EQ(c.ide.indGlobalizado, tiNao); }},
        {"indGlobalizado vazio",
         [](std::string s) { return Trocar(s, "<indGlobalizado>1<", "<indGlobalizado><"); },
         [](const TCTe& c) { EXPECT_EQ(c.ide.indGlobalizado, tiNao); }},
        {"indGlobalizado ausente",
         [](std::string s) { return Trocar(s, "<indGlobalizado>1</indGlobalizado>", ""); },
         [](const TCTe& c) { EXPECT_EQ(c.ide.indGlobalizado, tiNao); }},
        {"elementos com prefixo",
         [](std::string s) {
             // The root drops the default namespace and binds the same one to the prefix cte. Only
             // the root, infCte and natOp get the prefix, so the elements left without it are in
             // no namespace at all, and the reader must still find both kinds.
             s = Trocar(s, R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte">)",
                        R"(<cte:CTe xmlns:cte="http://www.portalfiscal.inf.br/cte">)");
             s = Trocar(s, "<infCte ", "<cte:infCte ");
             s = Trocar(s, "</infCte></CTe>", "</cte:infCte></cte:CTe>");
             s = Trocar(s, "<natOp>PRESTACAO DE SERVICO</natOp>",
                        "<cte:natOp>PRESTACAO DE SERVICO</cte:natOp>");
             return s;
         },
         [](const TCTe& c) {
             EXPECT_EQ(c.ide.natOp, "PRESTACAO DE SERVICO");
             // nCT was left without a prefix while natOp above has one, so the two checks cover
             // both kinds.
             EXPECT_EQ(c.ide.nCT, 42);
         }},
        {"sem data e sem hora na entrega",
         [](std::string s) {
             const auto i = s.find("<Entrega>");
             // 10 is the length of the closing Entrega tag, so f points just after the group.
             const auto f = s.find("</Entrega>") + 10;
             return s.replace(
                 i, f - i,
                 "<Entrega><semData><tpPer>0</tpPer></semData><semHora><tpHor>0</tpHor></semHora></Entrega>");
         },
         [](const TCTe& c) {
             EXPECT_EQ(c.Compl.Entrega.TipoData, tdSemData);
             EXPECT_EQ(c.Compl.Entrega.TipoHora, thSemHorario);
         }},
        {"versão com vírgula",
         [](std::string s) { return Trocar(s, R"(versao="3.00")", R"(versao="3,00")"); },
         [](const TCTe& c) { EXPECT_DOUBLE_EQ(c.infCte.versao, 3.0); }},
        {"retira vazio mantém o valor do modelo",
         [](std::string s) { return Trocar(s, "<retira>0<", "<retira><"); },
         [](const TCTe& c) { EXPECT_EQ(c.ide.retira, rtSim); }},
        {"QR code dentro de CDATA",
         [](std::string s) {
             // The address holds a bare ampersand, which is allowed in CDATA and would break the
             // document outside it. The model must receive the plain text without the CDATA marks.
             return Trocar(s, "</infCte></CTe>",
                           "</infCte><infCTeSupl><qrCodCTe><![CDATA[https://qr.example/"
                           "cte?chCTe=1&tpAmb=2]]></qrCodCTe></infCTeSupl></CTe>");
         },
         [](const TCTe& c) { EXPECT_EQ(c.infCTeSupl.qrCodCTe, "https://qr.example/cte?chCTe=1&tpAmb=2"); }},
        {"URI da assinatura entre brancos e quebras de linha",
         [](std::string s) {
             // Line breaks in an attribute become spaces when XML is parsed, so the URI reaches
             // the reader with blanks at both ends and must come out trimmed. The DigestValue has
             // blanks around it too. The key named here is not the one in the Id of CTe300, and
             // the reading accepts that.
             return Trocar(s, "</infCte></CTe>",
                           "</infCte><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<Reference URI=\"\n   #CTe35250611222333000181570010000000421000000423  \n\">"
                           "<DigestValue> ZGln </DigestValue></Reference></SignedInfo>"
                           "<SignatureValue>c2ln</SignatureValue></Signature></CTe>");
         },
         [](const TCTe& c) {
             EXPECT_EQ(c.Signature.URI, "#CTe35250611222333000181570010000000421000000423");
             EXPECT_EQ(c.Signature.DigestValue, "ZGln");
         }},
        // The key of an NF-e is its chave; chNFe stands in only for a chave empty or absent.
        {"chave e chNFe na mesma NF-e",
         [](std::string s) {
             // Both tags end up in one infNFe with different keys, so the check shows which of
             // them was taken.
             return Trocar(s, "<infNFe><chNFe>",
                           "<infNFe><chave>35190611222333000181550010000000011000000015</chave><chNFe>");
         },
         [](const TCTe& c) {
             EXPECT_EQ(c.infCTeNorm.infDoc.infNFe[0].chave, "35190611222333000181550010000000011000000015");
         }},
        {"chave vazia e chNFe na mesma NF-e",
         [](std::string s) { return Trocar(s, "<infNFe><chNFe>", "<infNFe><chave></chave><chNFe>"); },
         [](const TCTe& c) {
             EXPECT_EQ(c.infCTeNorm.infDoc.infNFe[0].chave, "35190633000167000101550010000044551000044550");
         }},
    };
    for (const auto& caso : casos) {
        // Names the case in failures raised inside Ler and Trocar, which do not know it.
        SCOPED_TRACE(caso.caso);
        caso.conferir(Ler(caso.documento(CTe300)));
    }
}

TEST(LeituraCTe, ComplementoPelaVersao)
{
    TCTe c;
    exemplo::CTeRodoviario(c);
    c.ide.tpCTe = tcComplemento;
    // The three keys go into the list and stay in the model for both halves of the test.
    for (const char* ch :
         {"35250611222333000181570010000000011000000015", "35250611222333000181570010000000021000000020",
          "35250611222333000181570010000000031000000036"})
        c.infCteCompList.New().chCTe = ch;
    const TCTe v4 = Ler(Escrito(c));
    EXPECT_EQ(v4.infCteCompList.Count(), 3u);
    EXPECT_EQ(v4.infCteComp.chCTe, "");

    // The list still holds its three keys when the version changes. That it comes back empty from
    // the second round trip shows that the version decides which of the two is carried: the single
    // infCteComp here, the list above.
    c.infCte.versao = 3.00;
    c.infCteComp.chCTe = "35250611222333000181570010000000011000000015";
    const TCTe v3 = Ler(Escrito(c));
    EXPECT_EQ(v3.infCteCompList.Count(), 0u);
    EXPECT_EQ(v3.infCteComp.chCTe, "35250611222333000181570010000000011000000015");
}

TEST(LeituraCTe, CTeOSLeOTomadorDaRaiz)
{
    TCTe c;
    exemplo::CTeOS(c);
    const TCTe lido = Ler(Escrito(c));
    // The taker of this document stands in toma at the root of the model, apart from ide.toma4.
    // The empty name on the next line shows that it was not taken for the sender.
    EXPECT_EQ(lido.toma.xNome, "EMPRESA TOMADORA LTDA");
    EXPECT_EQ(lido.rem.xNome, "");
    EXPECT_EQ(lido.infCTeNorm.rodoOS.TAF, "123456789012");
    EXPECT_EQ(lido.infCTeNorm.infServico.qCarga, exemplo::D("42"));
}

TEST(LeituraCTe, SimplificadoSubstitutoUsaOsGruposDaRaiz)
{
    TCTe c;
    exemplo::CTeSimplificado(c);
    c.ide.tpCTe = tcSimplificadoSubstituto;
    c.infCteSub.chCte = "35250611222333000181570010000000011000000015";
    c.cobr.fat.nFat = "FAT-1";
    const TCTe lido = Ler(Escrito(c));
    EXPECT_EQ(lido.ide.mod, 57);
    EXPECT_EQ(lido.infCteSub.chCte, "35250611222333000181570010000000011000000015");
    EXPECT_EQ(lido.cobr.fat.nFat, "FAT-1");
    // infCarga and cobr exist twice in the model, at the root and in infCTeNorm. For this document
    // the root ones are filled, and the next two lines make sure that the others stay empty.
    EXPECT_EQ(lido.infCarga.proPred, "MEDICAMENTOS");
    EXPECT_EQ(lido.infCTeNorm.infCarga.proPred, "");
    EXPECT_EQ(lido.infCTeNorm.cobr.fat.nFat, "");
    ASSERT_EQ(lido.det.Count(), 2u);
    EXPECT_EQ(lido.det[1].infNFe[0].chave, exemplo::ChaveNFe(11));
}

// Every refusal ends the reading with the fiscal layer's error, and the model keeps what it held
// before: nothing half read.
TEST(LeituraCTe, RecusasNaoTocamOModelo)
{
    const struct
    {
        const char* caso;
        // From the missing Id on, the texts are CTe300 with one thing wrong, so the refusal can be
        // laid to that change. The pipeline case needs two edits: modal becomes 05, and a duto
        // group with classDuto 4 is put before rodo.
        std::string texto;
        // The exact message expected. An empty text asks only that the exception carry some
        // message; the broken XML and the DOCTYPE use it.
        std::string mensagem;
    } casos[] = {
        {"texto vazio", "", "Arquivo Xml do CTe não carregado."},
        {"XML quebrado", "<CTe><infCte>", ""},
        {"DOCTYPE com entidade",
         R"(<?xml version="1.0"?><!DOCTYPE CTe [<!ENTITY x "y">]><CTe><infCte Id="CTe1" versao="4.00"/></CTe>)",
         ""},
        {"sem infCte", R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte"><ide/></CTe>)",
         "Arquivo Xml incorreto."},
        {"processado sem o documento",
         R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">)" + Protocolo300 +
             "</cteProc>",
         "Arquivo Xml incorreto."},
        {"sem Id", Trocar(CTe300, R"(Id="CTe35190611222333000181570010000000421000000427" )", ""),
         "Não encontrei o atributo: Id."},
        {"sem versao", Trocar(CTe300, R"( versao="3.00")", ""), "Não encontrei o atributo: versão."},
        {"versao que não é número", Trocar(CTe300, R"(versao="3.00")", R"(versao="três")"),
         "'três' não é um valor numérico válido"},
        {"CFOP que não é número", Trocar(CTe300, "<CFOP>6353<", "<CFOP>63A3<"),
         "'63A3' não é um valor inteiro válido"},
        {"código que a tabela não conhece", Trocar(CTe300, "<tpServ>2<", "<tpServ>5<"),
         "Node <tpServ> com conteúdo inválido. 5"},
        {"valor que não é número", Trocar(CTe300, "<vRec>1234.56<", "<vRec>12x4<"),
         "Node <vRec> com conteúdo inválido. 12x4"},
        {"classificação de duto desconhecida",
         Trocar(Trocar(CTe300, "<modal>01<", "<modal>05<"), "<rodo><RNTRC>12345678</RNTRC>",
                "<duto><dIni>2019-06-01</dIni><dFim>2019-06-30</dFim><classDuto>4</classDuto></"
                "duto><rodo><RNTRC>12345678</RNTRC>"),
         "Valor string inválido para TclassDuto: 4"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TCTe c;
        // The model starts full and not empty, so a reader that cleared it or filled part of it
        // before refusing would change the text compared after the catch.
        exemplo::CTeRodoviario(c);
        const std::string antes = Escrito(c);
        TCTeXmlReader r(&c);
        r.TextoXml = caso.texto;
        try {
            r.LerXml();
            // Reached only when LerXml returns instead of raising; the comparison after the catch
            // still runs then.
            ADD_FAILURE() << "leu";
        } catch (const EZEDiException& e) {
            if (!caso.mensagem.empty())
                EXPECT_EQ(e.Mensagem().toStdString(), caso.mensagem);
            else
                EXPECT_FALSE(e.Mensagem().isEmpty());
        }
        EXPECT_EQ(Escrito(c), antes);
    }
    // A reader can be built without a destination; the refusal comes from LerXml, which is why
    // only that call stands in the try. A good text is given so that the missing model is the one
    // thing to refuse.
    TCTeXmlReader semDestino(nullptr);
    semDestino.TextoXml = CTe300;
    try {
        semDestino.LerXml();
        ADD_FAILURE() << "leu";
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Destino não informado, informe a classe [TCTe] de destino.");
    }
}

// Reading the same text twice into one model gives one copy of every list.
TEST(LeituraCTe, LerDuasVezesNaoDuplicaListas)
{
    TCTe c;
    TCTeXmlReader r(&c);
    r.TextoXml = CTe300;
    r.LerXml();
    // The same reader and the same model are used again. The text has two passes, so the 2 below
    // means that the second reading replaced the first; appending would give 4.
    r.LerXml();
    EXPECT_EQ(c.Compl.fluxo.pass.Count(), 2u);
    EXPECT_EQ(c.Compl.ObsCont.Count(), 1u);
    EXPECT_EQ(c.Compl.ObsFisco.Count(), 1u);
}
