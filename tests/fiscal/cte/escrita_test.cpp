// Every kind and modal written, signed with the test certificate in the writer's own tree, and
// accepted by its document schema and its modal schema; the signature verifies with xmlsec1.
#include "esquema_cte.h"
#include "exemplos_cte.h"

#include "fiscal/cte/xml/cte_xml_reader.h"
#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "support/certificados_teste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cte;
using exemplo::D;

namespace {

struct CasoDocumento
{
    const char* nome;
    void (*preencher)(TCTe&);
    const char* raiz;   // the element signed documents are named by
    const char* schema; // the document's schema
    const char* modal;  // the modal element, or none
    std::vector<std::string> grupos = {}; // groups the document must carry (the schema leaves them optional)
};

std::ostream& operator<<(std::ostream& o, const CasoDocumento& c)
{
    return o << c.nome;
}

class EscritaCTe : public ::testing::TestWithParam<CasoDocumento>
{
};

// A CT-e key of the issuer with that number.
std::string ChaveCTe(int numero)
{
    int codigo = 30000000 + numero;
    return dfe::GerarChaveAcesso(35, dfe::DataHora::ler("2025-06-01T08:00:00"), "11222333000181", 1, 57, 1,
                                 numero, codigo);
}

// The complementary CT-e of layout 4.00: the complemented keys as a list, no normal body, no modal.
void CTeComplementar(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.ide.tpCTe = tcComplemento;
    c.infCteCompList.New().chCTe = ChaveCTe(901);
    c.infCteCompList.New().chCTe = ChaveCTe(902);
}

// The substitute CT-e of layout 4.00: the normal body with the substituted key and a new taker.
void CTeSubstituto(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.ide.tpCTe = tcSubstituto;
    c.infCTeNorm.infCteSub.chCte = ChaveCTe(903);
    c.infCTeNorm.infCteSub.indAlteraToma = tiSim;
}

std::string Assinar(TCTeXmlWriter& w, const char* raiz)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    return ssl.AssinarDocumento(w.documento(), raiz, "infCte").toStdString();
}

void EnderecoDe(TEndereco& e, const char* rua, int cMun, const char* xMun, const char* uf)
{
    e.xLgr = rua;
    e.nro = "55";
    e.xBairro = "Centro";
    e.cMun = cMun;
    e.xMun = xMun;
    e.CEP = 13010000;
    e.UF = uf;
}

TinfUnidCargaCollectionItem& UnidadeDeCarga(Colecao<TinfUnidCargaCollectionItem>& lista, const char* id)
{
    auto& u = lista.New();
    u.tpUnidCarga = uca2;
    u.idUnidCarga = id;
    u.lacUnidCarga.New().nLacre = "LC-7";
    u.qtdRat = D("0.5");
    return u;
}

// The road CT-e with the groups the other cases leave out: shipper, receiver and another taker,
// the route and the tax authority's remarks, paper notes with their units, previous documents of
// paper and electronic kinds, new vehicles, the invoice, the globalised remark and the linked
// multimodal service.
void CTeCompleto(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.ide.indGlobalizado = tiSim;
    c.ide.toma4.toma = tmOutros;
    c.ide.toma4.CNPJCPF = "60701190000104";
    c.ide.toma4.IE = "110042490114";
    c.ide.toma4.xNome = "TOMADOR TERCEIRO LTDA";
    c.ide.toma4.xFant = "Tomador";
    c.ide.toma4.fone = "1133334444";
    EnderecoDe(c.ide.toma4.enderToma, "Rua do Tomador", 3550308, "Sao Paulo", "SP");
    c.ide.toma4.email = "fiscal@tomador.com.br";
    c.exped.CNPJCPF = "33000167000101";
    c.exped.IE = "110042490114";
    c.exped.xNome = "EXPEDIDOR S.A.";
    EnderecoDe(c.exped.enderExped, "Rua do Expedidor", 3509502, "Campinas", "SP");
    c.receb.CNPJCPF = "52998224725";
    c.receb.xNome = "RECEBEDOR PESSOA FISICA";
    EnderecoDe(c.receb.enderReceb, "Rua do Recebedor", 3304557, "Rio de Janeiro", "RJ");

    auto& complemento = c.Compl;
    complemento.xCaracAd = "FRAGIL";
    complemento.xCaracSer = "ENTREGA EXPRESSA";
    complemento.xEmi = "OPERADOR 1";
    complemento.fluxo.xOrig = "CPQ";
    complemento.fluxo.pass.New().xPass = "SJC";
    complemento.fluxo.xDest = "RIO";
    complemento.fluxo.xRota = "R12";
    complemento.origCalc = "Campinas";
    complemento.destCalc = "Rio de Janeiro";
    auto& fisco = complemento.ObsFisco.New();
    fisco.xCampo = "REGIME";
    fisco.xTexto = "ICMS RECOLHIDO PELO REMETENTE";

    auto& norm = c.infCTeNorm;
    norm.infDoc.infNFe.Clear();
    auto& nf = norm.infDoc.infNF.New();
    nf.nRoma = "R-1";
    nf.nPed = "P-1";
    nf.mod = moNF011AAA;
    nf.serie = "1";
    nf.nDoc = "4471";
    nf.dEmi = dfe::DataHora::ler("2025-06-09");
    nf.vBC = D("1000.00");
    nf.vICMS = D("120.00");
    nf.vBCST = D("0");
    nf.vST = D("0");
    nf.vProd = D("1000.00");
    nf.vNF = D("1000.00");
    nf.nCFOP = 5102;
    nf.nPeso = D("125.750");
    nf.dPrev = dfe::DataHora::ler("2025-06-12");
    auto& transp = nf.infUnidTransp.New();
    transp.tpUnidTransp = utp2;
    transp.idUnidTransp = "XYZ9A87";
    transp.lacUnidTransp.New().nLacre = "LT-1";
    UnidadeDeCarga(transp.infUnidCarga, "CONT88");
    transp.qtdRat = D("1");
    // A note carries transport units or cargo units, never both: the second note the cargo ones.
    auto& nf2 = norm.infDoc.infNF.New();
    nf2 = nf;
    nf2.nDoc = "4472";
    nf2.infUnidTransp.Clear();
    UnidadeDeCarga(nf2.infUnidCarga, "CONT99");

    auto& emi = norm.docAnt.emiDocAnt.New();
    emi.CNPJCPF = "60701190000104";
    emi.IE = "110042490114";
    emi.UF = "SP";
    emi.xNome = "TRANSPORTADORA ANTERIOR LTDA";
    auto& papel = emi.idDocAnt.New().idDocAntPap.New();
    papel.tpDoc = daDTA;
    papel.serie = "1";
    papel.subser = "2";
    papel.nDoc = "778";
    papel.dEmi = dfe::DataHora::ler("2025-06-08");
    emi.idDocAnt.New().idDocAntEle.New().chCTe = ChaveCTe(904);

    auto& veic = norm.veicNovos.New();
    veic.chassi = "9BWZZZ377VT004251";
    veic.cCor = "01";
    veic.xCor = "BRANCO";
    veic.cMod = "123456";
    veic.vUnit = D("55000.00");
    veic.vFrete = D("800.00");
    norm.cobr.fat.nFat = "FAT-10";
    norm.cobr.fat.vOrig = D("1530.75");
    norm.cobr.fat.vDesc = D("30.75");
    norm.cobr.fat.vLiq = D("1500.00");
    auto& dup = norm.cobr.dup.New();
    dup.nDup = "001";
    dup.dVenc = dfe::DataHora::ler("2025-07-10");
    dup.vDup = D("1500.00");
    norm.infGlobalizado.xObs = "Procedimento efetuado conforme resolucao";
    norm.infServVinc.infCTeMultimodal.New().chCTeMultimodal = ChaveCTe(905);
}

// The issuer of a previous document without a state registration (a person): no IE and so no state.
void CTeDocumentoAnteriorDePessoa(TCTe& c)
{
    CTeCompleto(c);
    auto& emi = c.infCTeNorm.docAnt.emiDocAnt[0];
    emi.CNPJCPF = "52998224725";
    emi.IE.clear();
}

// Other documents and DC-e keys are carried alone (the document group is one kind or another).
void CTeOutrosDocumentos(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    auto& doc = c.infCTeNorm.infDoc;
    doc.infNFe.Clear();
    auto& o = doc.infOutros.New();
    o.tpDoc = tdOutros;
    o.descOutros = "PEDIDO DE COMPRA";
    o.nDoc = "PC-77";
    o.dEmi = dfe::DataHora::ler("2025-06-09");
    o.vDocFisc = D("310.20");
    o.dPrev = dfe::DataHora::ler("2025-06-12");
    UnidadeDeCarga(o.infUnidCarga, "CONT11");
}

void CTeComDCe(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    auto& doc = c.infCTeNorm.infDoc;
    doc.infNFe.Clear();
    int codigo = 40000077;
    doc.infDCe.New().chave = dfe::GerarChaveAcesso(35, dfe::DataHora::ler("2025-06-01T08:00:00"),
                                                   "33000167000101", 1, 99, 1, 77, codigo);
}

// The CT-e OS of valuables: no modal, the cancelled CT-e's key, the GTV-e links with their
// components, referenced documents of paper and of BP-e, remarks and the invoice.
void CTeOSValores(TCTe& c)
{
    exemplo::CTeOS(c);
    c.ide.tpServ = tsTranspValores;
    c.toma.xFant = "TOMADORA";
    // A flow of the cargo, which this kind's complement has no place for.
    c.Compl.fluxo.xOrig = "GARAGEM";
    c.Compl.xCaracAd = "CARRO FORTE";
    c.Compl.xObs = "Transporte de valores";
    auto& obs = c.Compl.ObsCont.New();
    obs.xCampo = "CONTRATO";
    obs.xTexto = "CT-88";
    auto& n = c.infCTeNorm;
    auto& papel = n.infDocRef.New();
    papel.nDoc = "1234";
    papel.serie = "1";
    papel.subserie = "2";
    papel.dEmi = dfe::DataHora::ler("2025-06-09");
    papel.vDoc = D("99.90");
    n.infDocRef.New().chBPe =
        [] {
            int codigo = 50000063;
            return dfe::GerarChaveAcesso(35, dfe::DataHora::ler("2025-06-01T08:00:00"), "11222333000181", 1,
                                         63, 1, 63, codigo);
        }();
    n.refCTeCanc = ChaveCTe(906);
    n.cobr.dup.New().nDup = "001";
    n.cobr.dup[0].dVenc = dfe::DataHora::ler("2025-07-10");
    n.cobr.dup[0].vDup = D("1530.75");
    auto& gtv = n.infGTVe.New();
    gtv.chCTe = [] {
        int codigo = 60000064;
        return dfe::GerarChaveAcesso(35, dfe::DataHora::ler("2025-06-01T08:00:00"), "11222333000181", 1, 64, 1,
                                     64, codigo);
    }();
    auto& comp = gtv.Comp.New();
    comp.tpComp = tcOutros;
    comp.vComp = D("80.00");
    comp.xComp = "ESCOLTA";
}

// The substitute simplified CT-e: the substituted key and the invoice at the root, and a
// delivery item made of a previous CT-e partly carried.
void CTeSimplificadoSubstituto(TCTe& c)
{
    exemplo::CTeSimplificado(c);
    c.ide.tpCTe = tcSimplificadoSubstituto;
    // A trade name the taker's group of this kind has no place for: it stays out of the document.
    c.toma.xFant = "TOMADORA";
    c.infCteSub.chCte = ChaveCTe(907);
    c.infCteSub.indAlteraToma = tiSim;
    c.cobr.fat.nFat = "FAT-20";
    c.cobr.fat.vOrig = D("1530.74");
    c.cobr.fat.vLiq = D("1530.74");
    auto& det = c.det[1];
    det.infNFe.Clear();
    auto& ant = det.infDocAnt.New();
    ant.chCTe = ChaveCTe(908);
    ant.tpPrest = tpParcial;
    ant.infNFeTranspParcial.New().chNFe = exemplo::ChaveNFe(30);
}

// A CT-e OS that substitutes another and changes its taker: the substitution names the key only.
void CTeOSSubstituto(TCTe& c)
{
    exemplo::CTeOS(c);
    c.ide.tpCTe = tcSubstituto;
    c.infCTeNorm.infCteSub.chCte = ChaveCTe(909);
    c.infCTeNorm.infCteSub.indAlteraToma = tiSim;
}

// The GTV-e with another taker, remarks and every kind of species.
void GTVeCompleta(TCTe& c)
{
    exemplo::GTVe(c);
    c.ide.toma4.toma = tmOutros;
    c.ide.toma4.CNPJCPF = "60701190000104";
    c.ide.toma4.IE = "110042490114";
    c.ide.toma4.xNome = "BANCO TOMADOR S.A.";
    EnderecoDe(c.ide.toma4.enderToma, "Rua do Banco", 3550308, "Sao Paulo", "SP");
    c.Compl.xCaracAd = "MALOTE";
    c.Compl.xEmi = "OPERADOR 2";
    c.Compl.xObs = "Conferido na saida";
    auto& estrangeira = c.detGTV.infEspecie.New();
    estrangeira.tpEspecie = teMoeda;
    estrangeira.vEspecie = D("1000.00");
    estrangeira.tpNumerario = tnEstrangeiro;
    estrangeira.xMoedaEstr = "DOLAR";
    auto& cheque = c.detGTV.infEspecie.New();
    cheque.tpEspecie = teCheque;
    cheque.vEspecie = D("5000.00");
    c.detGTV.infVeiculo[0].RNTRC = "12345678";
}

void CTeOSComReforma(TCTe& c)
{
    exemplo::CTeOS(c);
    exemplo::ReformaCompleta(c);
}

void SimplificadoComReforma(TCTe& c)
{
    exemplo::CTeSimplificado(c);
    exemplo::ReformaCompleta(c);
}

// A GTV-e hired by a government body: its layout has no place for the purchase's reduction.
void GTVeDeCompraGovernamental(TCTe& c)
{
    exemplo::GTVe(c);
    c.ide.gCompraGov.tpEnteGov = TtpEnteGov{2};
    c.ide.gCompraGov.pRedutor = D("10.5");
}

// A delivery forecast over a period of days, from a given hour on: the two sub-groups the
// examples leave out.
void CTeEntregaNoPeriodo(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    auto& e = c.Compl.Entrega;
    e.TipoData = tdNoPeriodo;
    e.noPeriodo.tpPer = tdNoPeriodo;
    e.noPeriodo.dIni = dfe::DataHora::ler("2025-06-20");
    e.noPeriodo.dFim = dfe::DataHora::ler("2025-06-22");
    e.TipoHora = thApartirHorario;
    e.comHora.tpHor = thApartirHorario;
    e.comHora.hProg = dfe::DataHora::ler("2025-06-20T08:00:00");
}

// The simplified CT-e by air and by water: the modal groups of its own infModal.
void SimplificadoAereo(TCTe& c)
{
    exemplo::CTeSimplificado(c);
    c.ide.modal = mdAereo;
    auto& a = c.infModal.aereo;
    a.nMinu = 123456789;
    a.nOCA = "12345678901";
    a.dPrevAereo = dfe::DataHora::ler("2025-06-20");
    a.natCarga.cInfManu.New().cInfManu = im01;
    a.tarifa.CL = "G";
    a.tarifa.cTar = "0001";
    a.tarifa.vTar = D("980.40");
}

void SimplificadoAquaviario(TCTe& c)
{
    exemplo::CTeSimplificado(c);
    c.ide.modal = mdAquaviario;
    auto& a = c.infModal.aquav;
    a.vPrest = D("1530.74");
    a.vAFRMM = D("382.69");
    a.xNavio = "NAVIO ESTRELA DO MAR";
    a.balsa.New().xBalsa = "BALSA 1";
    a.direc = drSul;
    a.irin = "PP1234";
    a.tpNav = tnCabotagem;
}

// The CT-e OS whose vehicle belongs to another party registered in its state (no TAF).
void CTeOSComProprietario(TCTe& c)
{
    exemplo::CTeOS(c);
    auto& p = c.infCTeNorm.rodoOS.veic.prop;
    p.CNPJCPF = "60701190000104";
    p.NroRegEstadual = "1234567890123456789012345";
    p.xNome = "LOCADORA DE ONIBUS LTDA";
    p.IE = "110042490114";
    p.UF = "SP";
    p.tpProp = tpp1;
}

} // namespace

TEST_P(EscritaCTe, AssinadoAceitoPeloSchemaDoDocumentoEDoModal)
{
    const auto& caso = GetParam();
    TCTe c;
    caso.preencher(c);
    TCTeXmlWriter w(c);
    exemplo::OpcoesDeTeste(w);
    ASSERT_TRUE(w.GerarXml());
    for (const auto& a : w.ListaDeAlertas)
        ADD_FAILURE() << a;

    const std::string assinado = Assinar(w, caso.raiz);
    for (const auto& g : caso.grupos)
        EXPECT_NE(assinado.find(g), std::string::npos) << g;
    EXPECT_EQ(esquema::Validar(assinado, caso.schema), "") << assinado;
    const std::string modal = esquema::Modal(assinado);
    if (caso.modal) {
        ASSERT_NE(modal, "");
        EXPECT_EQ(modal.compare(1, std::string(caso.modal).size() + 1, std::string(caso.modal) + " "), 0)
            << modal;
        EXPECT_EQ(esquema::Validar(modal, esquema::SchemaDoModal(caso.modal)), "") << modal;
    } else {
        EXPECT_EQ(modal, "");
    }
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(QString::fromStdString(assinado), "infCte", &saida), 0)
        << saida.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TodosOsModelos, EscritaCTe,
    ::testing::Values(
        CasoDocumento{"Rodoviario", &exemplo::CTeRodoviario, "CTe", "cte_v4.00.xsd", "rodo"},
        CasoDocumento{"Aereo", &exemplo::CTeAereo, "CTe", "cte_v4.00.xsd", "aereo"},
        CasoDocumento{"Aquaviario", &exemplo::CTeAquaviario, "CTe", "cte_v4.00.xsd", "aquav"},
        CasoDocumento{"Ferroviario", &exemplo::CTeFerroviario, "CTe", "cte_v4.00.xsd", "ferrov"},
        CasoDocumento{"Dutoviario", &exemplo::CTeDutoviario, "CTe", "cte_v4.00.xsd", "duto"},
        CasoDocumento{"Multimodal", &exemplo::CTeMultimodal, "CTe", "cte_v4.00.xsd", "multimodal"},
        CasoDocumento{"ComReforma", &exemplo::CTeComReforma, "CTe", "cte_v4.00.xsd", "rodo"},
        CasoDocumento{"ComReformaCompleta", &exemplo::CTeComReformaCompleta, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<gDevTrib><vDevTrib>0.20</vDevTrib></gDevTrib><gRed>", "<gDif><pDif>20.0000</pDif>",
                       "<gTribRegular><CSTReg>000</CSTReg>", "<gTribCompraGov>", "<vTotDFe>1540.35</vTotDFe>"}},
        CasoDocumento{"OSComReforma", &CTeOSComReforma, "CTeOS", "cteOS_v4.00.xsd", "rodoOS",
                      {"<gTribCompraGov>", "<vTotDFe>1540.35</vTotDFe>"}},
        CasoDocumento{"SimplificadoComReforma", &SimplificadoComReforma, "CTeSimp", "cteSimp_v4.00.xsd", "rodo",
                      {"</gTribCompraGov></gIBSCBS></IBSCBS></imp><total>"}},
        CasoDocumento{"Complementar", &CTeComplementar, "CTe", "cte_v4.00.xsd", nullptr,
                      {"<infCteComp><chCTe>" + ChaveCTe(901) + "</chCTe></infCteComp><infCteComp><chCTe>" +
                       ChaveCTe(902) + "</chCTe></infCteComp>"}},
        CasoDocumento{"Substituto", &CTeSubstituto, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<infCteSub><chCte>" + ChaveCTe(903) + "</chCte><indAlteraToma>1</indAlteraToma></infCteSub>"}},
        CasoDocumento{"Completo", &CTeCompleto, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<toma4>", "<exped>", "<receb>", "<fluxo>", "<ObsFisco", "<infNF>", "<infUnidTransp>",
                       "<idDocAntPap>", "<idDocAntEle>", "<veicNovos>", "<fat>", "<dup>", "<infGlobalizado>",
                       "<infServVinc>"}},
        CasoDocumento{"DocumentoAnteriorDePessoa", &CTeDocumentoAnteriorDePessoa, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<emiDocAnt><CPF>52998224725</CPF><xNome>"}},
        CasoDocumento{"OutrosDocumentos", &CTeOutrosDocumentos, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<infOutros><tpDoc>99</tpDoc>"}},
        CasoDocumento{"ComDCe", &CTeComDCe, "CTe", "cte_v4.00.xsd", "rodo", {"<infDCe><chave>"}},
        CasoDocumento{"OSDeValores", &CTeOSValores, "CTeOS", "cteOS_v4.00.xsd", nullptr,
                      {"<xFant>TOMADORA</xFant>", "<infDocRef><nDoc>", "<infDocRef><chBPe>", "<refCTeCanc>" + ChaveCTe(906) + "</refCTeCanc>",
                       "<cobr>", "<infGTVe>", "<Comp><tpComp>6</tpComp>"}},
        CasoDocumento{"SimplificadoSubstituto", &CTeSimplificadoSubstituto, "CTeSimp", "cteSimp_v4.00.xsd",
                      "rodo", {"<infDocAnt>", "<infNFeTranspParcial>", "<cobr>", "<infCteSub>"}},
        CasoDocumento{"GTVeCompleta", &GTVeCompleta, "GTVe", "GTVe_v4.00.xsd", nullptr,
                      {"<tomaTerceiro>", "<compl>", "<xMoedaEstr>DOLAR</xMoedaEstr>"}},
        CasoDocumento{"OS", &exemplo::CTeOS, "CTeOS", "cteOS_v4.00.xsd", "rodoOS"},
        CasoDocumento{"OSSubstituto", &CTeOSSubstituto, "CTeOS", "cteOS_v4.00.xsd", "rodoOS",
                      {"<infCteSub><chCte>" + ChaveCTe(909) + "</chCte></infCteSub>"}},
        CasoDocumento{"GTVe", &exemplo::GTVe, "GTVe", "GTVe_v4.00.xsd", nullptr},
        CasoDocumento{"GTVeDeCompraGovernamental", &GTVeDeCompraGovernamental, "GTVe", "GTVe_v4.00.xsd", nullptr},
        CasoDocumento{"Simplificado", &exemplo::CTeSimplificado, "CTeSimp", "cteSimp_v4.00.xsd", "rodo"},
        CasoDocumento{"EntregaNoPeriodo", &CTeEntregaNoPeriodo, "CTe", "cte_v4.00.xsd", "rodo",
                      {"<noPeriodo><tpPer>4</tpPer><dIni>2025-06-20</dIni><dFim>2025-06-22</dFim></noPeriodo>"
                       "<comHora><tpHor>3</tpHor><hProg>08:00:00</hProg></comHora>"}},
        CasoDocumento{"SimplificadoAereo", &SimplificadoAereo, "CTeSimp", "cteSimp_v4.00.xsd", "aereo",
                      {"<natCarga><cInfManu>01</cInfManu></natCarga><tarifa>"}},
        CasoDocumento{"SimplificadoAquaviario", &SimplificadoAquaviario, "CTeSimp", "cteSimp_v4.00.xsd", "aquav",
                      {"<balsa><xBalsa>BALSA 1</xBalsa></balsa>"}},
        CasoDocumento{"OSComProprietario", &CTeOSComProprietario, "CTeOS", "cteOS_v4.00.xsd", "rodoOS",
                      {"<prop><CNPJ>60701190000104</CNPJ><NroRegEstadual>1234567890123456789012345</NroRegEstadual>"}}),
    [](const auto& info) { return std::string(info.param.nome); });
// clang-format on

// The modal groups at what layout 4.00 requires: an air CT-e with nothing to declare about its
// cargo still carries the (empty) cargo group, a free mutual traffic its zero freight, a railway
// involved its address without number or district, and each is accepted by its modal schema; a
// missing forecast date, insurance policy or endorsement and an over-long multimodal certificate
// are named by the writer's alerts.
TEST(EscritaDosModais, OQueOLeiaute4ExigeEscritoOuAlertado)
{
    const struct
    {
        const char* nome;
        void (*preencher)(TCTe&);
        void (*alterar)(TCTe&);
        const char* modal;
        std::vector<std::string> contem;
        std::vector<std::string> alertas;
    } casos[] = {
        {"aéreo sem dados da carga", &exemplo::CTeAereo,
         [](TCTe& c) { c.infCTeNorm.aereo.natCarga = {}; },
         "aereo",
         {"<natCarga/><tarifa>"},
         {}},
        {"aéreo sem data prevista", &exemplo::CTeAereo,
         [](TCTe& c) { c.infCTeNorm.aereo.dPrevAereo = {}; },
         nullptr,
         {"<nMinu>123456789</nMinu><dPrevAereo/>"},
         {"#04/dPrevAereo(Data prevista de entrega) - Nenhum valor informado"}},
        {"tráfego mútuo sem frete", &exemplo::CTeFerroviario,
         [](TCTe& c) { c.infCTeNorm.ferrov.trafMut.vFrete = {}; },
         "ferrov",
         {"<ferrEmi>1</ferrEmi><vFrete>0.00</vFrete>"},
         {}},
        {"ferrovia envolvida sem número nem bairro", &exemplo::CTeFerroviario,
         [](TCTe& c) {
             auto& e = c.infCTeNorm.ferrov.ferroEnv[0].enderFerro;
             e.nro.clear();
             e.xBairro.clear();
         },
         "ferrov",
         {"</xLgr><cMun>3106200</cMun>"},
         {}},
        {"seguro sem apólice nem averbação", &exemplo::CTeMultimodal,
         [](TCTe& c) {
             c.infCTeNorm.multimodal.nApol.clear();
             c.infCTeNorm.multimodal.nAver.clear();
         },
         nullptr,
         {"<nApol/><nAver/></seg>"},
         {"#08/nApol(Número da Apólice) - Nenhum valor informado",
          "#09/nAver(Número da Averbação) - Nenhum valor informado"}},
        {"certificado multimodal longo demais", &exemplo::CTeMultimodal,
         [](TCTe& c) { c.infCTeNorm.multimodal.COTM = std::string(21, '7'); },
         nullptr,
         {"<COTM>777777777777777777777</COTM>"},
         {"#02/COTM(Número do Certificado do Operador de Transporte Multimodal) - Tamanho maior que o "
          "máximo permitido [777777777777777777777]"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        caso.preencher(c);
        caso.alterar(c);
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        ASSERT_TRUE(w.GerarXml());
        const std::string xml = w.SaveToString();
        std::string alertas;
        for (const auto& a : w.ListaDeAlertas)
            alertas += a + "\n";
        for (const auto& t : caso.contem)
            EXPECT_NE(xml.find(t), std::string::npos) << t << "\n" << xml;
        for (const auto& a : caso.alertas)
            EXPECT_NE(alertas.find(a), std::string::npos) << a << "\n" << alertas;
        if (caso.modal) {
            EXPECT_EQ(alertas, "");
            const std::string modal = esquema::Modal(xml);
            EXPECT_EQ(esquema::Validar(modal, esquema::SchemaDoModal(caso.modal)), "") << modal;
        }
    }
}

// Every ICMS situation group, with its benefit and the share with the destination state of an
// interstate service to a taker that pays no ICMS, is accepted by the schema of each kind that
// takes it.
TEST(EscritaDoICMS, CadaSituacaoAceitaPeloSchemaDeCadaTipo)
{
    const struct
    {
        const char* nome;
        void (*preencher)(TCTe&);
        const char* raiz;
        const char* schema;
    } tipos[] = {{"CT-e", &exemplo::CTeRodoviario, "CTe", "cte_v4.00.xsd"},
                 {"CT-e OS", &exemplo::CTeOS, "CTeOS", "cteOS_v4.00.xsd"},
                 {"CT-e simplificado", &exemplo::CTeSimplificado, "CTeSimp", "cteSimp_v4.00.xsd"}};
    const struct
    {
        const char* nome;
        void (*situacao)(TICMS&);
        const char* grupo;
        bool noOS; // the CT-e OS's layout has a group for it
    } situacoes[] = {
        {"00", [](TICMS& i) { i.SituTrib = cst00; i.ICMS00.vBC = D("100"); i.ICMS00.pICMS = D("12"); i.ICMS00.vICMS = D("12"); },
         "<ICMS00><CST>00</CST>", true},
        {"20 com desoneração",
         [](TICMS& i) {
             i.SituTrib = cst20; i.ICMS20.pRedBC = D("10"); i.ICMS20.vBC = D("90"); i.ICMS20.pICMS = D("12");
             i.ICMS20.vICMS = D("10.8"); i.ICMS20.vICMSDeson = D("1.2"); i.ICMS20.cBenef = "SP123456";
         },
         "<vICMSDeson>1.20</vICMSDeson><cBenef>SP123456</cBenef></ICMS20>", true},
        {"41", [](TICMS& i) { i.SituTrib = cst41; i.ICMS45.CST = cst41; }, "<ICMS45><CST>41</CST></ICMS45>", true},
        {"60",
         [](TICMS& i) {
             i.SituTrib = cst60; i.ICMS60.vBCSTRet = D("100"); i.ICMS60.vICMSSTRet = D("12");
             i.ICMS60.pICMSSTRet = D("12"); i.ICMS60.vCred = D("1");
         },
         "<vCred>1.00</vCred></ICMS60>", false},
        {"90",
         [](TICMS& i) {
             i.SituTrib = cst90; i.ICMS90.pRedBC = D("5"); i.ICMS90.vBC = D("95"); i.ICMS90.pICMS = D("12");
             i.ICMS90.vICMS = D("11.4");
         },
         "<ICMS90><CST>90</CST><pRedBC>5.00</pRedBC>", true},
        {"outra UF",
         [](TICMS& i) {
             i.SituTrib = cstICMSOutraUF; i.ICMSOutraUF.vBCOutraUF = D("100"); i.ICMSOutraUF.pICMSOutraUF = D("7");
             i.ICMSOutraUF.vICMSOutraUF = D("7");
         },
         "<ICMSOutraUF><CST>90</CST><vBCOutraUF>100.00</vBCOutraUF>", true},
        {"Simples Nacional", [](TICMS& i) { i.SituTrib = cstICMSSN; i.ICMSSN.indSN = 1; },
         "<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>", true},
    };
    for (const auto& tipo : tipos)
        for (const auto& s : situacoes) {
            if (std::string(tipo.raiz) == "CTeOS" && !s.noOS)
                continue;
            SCOPED_TRACE(std::string(tipo.nome) + " " + s.nome);
            TCTe c;
            tipo.preencher(c);
            c.imp.ICMS = {};
            s.situacao(c.imp.ICMS);
            c.ide.UFIni = "SP";
            c.ide.UFFim = "RJ";
            c.ide.indIEToma = inNaoContribuinte;
            c.imp.ICMSUFFim.vBCUFFim = D("100");
            c.imp.ICMSUFFim.pICMSUFFim = D("20");
            c.imp.ICMSUFFim.pICMSInter = D("12");
            c.imp.ICMSUFFim.vICMSUFFim = D("8");
            TCTeXmlWriter w(c);
            exemplo::OpcoesDeTeste(w);
            ASSERT_TRUE(w.GerarXml());
            const std::string assinado = Assinar(w, tipo.raiz);
            EXPECT_NE(assinado.find(s.grupo), std::string::npos) << assinado;
            EXPECT_NE(assinado.find("<ICMSUFFim><vBCUFFim>100.00</vBCUFFim>"), std::string::npos);
            EXPECT_EQ(esquema::Validar(assinado, tipo.schema), "") << assinado;
        }
}

namespace {

enum class Unidades {
    Nenhuma,
    SoDeCarga,
    SoDeTransporte,
    TransporteComCarga,
    AsDuas,
};

// The units of a note, key or other document as the case asks: a cargo unit "SOLTA" beside the
// document's transport unit, a cargo unit "DENTRO" inside it.
template <class Documento> void Preencher(Documento& d, Unidades u)
{
    d.infUnidCarga.Clear();
    d.infUnidTransp.Clear();
    if (u == Unidades::SoDeCarga || u == Unidades::AsDuas)
        UnidadeDeCarga(d.infUnidCarga, "SOLTA");
    if (u == Unidades::Nenhuma || u == Unidades::SoDeCarga)
        return;
    auto& t = d.infUnidTransp.New();
    t.tpUnidTransp = utp2;
    t.idUnidTransp = "REB1234";
    t.lacUnidTransp.New().nLacre = "LT-9";
    if (u != Unidades::SoDeTransporte)
        UnidadeDeCarga(t.infUnidCarga, "DENTRO");
}

} // namespace

// The layout takes a document's cargo units or its transport units, one list or the other: every
// combination the model can hold is written as its schema accepts it. A document holding both
// keeps its transport units (where its cargo units belong) and the cargo units beside them raise
// an alert instead of making a document the authority refuses.
TEST(EscritaDasUnidades, UmaListaPorDocumentoAceitaPeloSchema)
{
    const struct
    {
        const char* nome;
        void (*base)(TCTe&);
        void (*unidades)(TCTe&, Unidades);
        const char* raiz;
        const char* schema;
    } documentos[] = {
        {"nota fiscal", &CTeCompleto, [](TCTe& c, Unidades u) { Preencher(c.infCTeNorm.infDoc.infNF[0], u); },
         "CTe", "cte_v4.00.xsd"},
        {"NF-e", &exemplo::CTeRodoviario,
         [](TCTe& c, Unidades u) { Preencher(c.infCTeNorm.infDoc.infNFe[0], u); }, "CTe", "cte_v4.00.xsd"},
        {"outro documento", &CTeOutrosDocumentos,
         [](TCTe& c, Unidades u) { Preencher(c.infCTeNorm.infDoc.infOutros[0], u); }, "CTe", "cte_v4.00.xsd"},
        {"NF-e do simplificado", &exemplo::CTeSimplificado,
         [](TCTe& c, Unidades u) { Preencher(c.det[0].infNFe[0], u); }, "CTeSimp", "cteSimp_v4.00.xsd"},
    };
    const struct
    {
        const char* nome;
        Unidades unidades;
        std::vector<std::string> contem, naoContem;
        bool alerta;
    } casos[] = {
        {"nenhuma", Unidades::Nenhuma, {}, {"REB1234", "SOLTA"}, false},
        {"só de carga", Unidades::SoDeCarga, {"<idUnidCarga>SOLTA</idUnidCarga>"}, {"REB1234"}, false},
        {"só de transporte",
         Unidades::SoDeTransporte,
         {"<idUnidTransp>REB1234</idUnidTransp>"},
         {"SOLTA"},
         false},
        {"transporte com carga dentro",
         Unidades::TransporteComCarga,
         {"<lacUnidTransp><nLacre>LT-9</nLacre></lacUnidTransp><infUnidCarga><tpUnidCarga>2</tpUnidCarga>"
          "<idUnidCarga>DENTRO</idUnidCarga>"},
         {"SOLTA"},
         false},
        {"as duas", Unidades::AsDuas, {"<idUnidTransp>REB1234</idUnidTransp>", "DENTRO"}, {"SOLTA"}, true},
    };
    const std::string alerta = "#291/infUnidCarga(Informações das Unidades de Carga) - Unidades de carga "
                               "informadas junto com unidades de transporte - informe-as dentro das unidades "
                               "de transporte";
    for (const auto& doc : documentos)
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(doc.nome) + ", " + caso.nome);
            TCTe c;
            doc.base(c);
            doc.unidades(c, caso.unidades);
            TCTeXmlWriter w(c);
            exemplo::OpcoesDeTeste(w);
            ASSERT_TRUE(w.GerarXml());
            std::string alertas;
            for (const auto& a : w.ListaDeAlertas)
                alertas += a + "\n";
            EXPECT_EQ(w.ListaDeAlertas.size(), caso.alerta ? 1u : 0u) << alertas;
            if (caso.alerta) {
                EXPECT_NE(alertas.find(alerta), std::string::npos) << alertas;
            }
            const std::string assinado = Assinar(w, doc.raiz);
            for (const auto& t : caso.contem)
                EXPECT_NE(assinado.find(t), std::string::npos) << t;
            for (const auto& t : caso.naoContem)
                EXPECT_EQ(assinado.find(t), std::string::npos) << t;
            EXPECT_EQ(esquema::Validar(assinado, doc.schema), "") << assinado;
        }
}

// The parties at their edges, each document still accepted by its schema: a sender and a taker
// abroad, every party's name in the homologation environment, an exempt addressee, a taker known
// by its CPF, and a GTV-e whose places have no street (neither is written).
TEST(EscritaDasPartes, NasBordasAceitasPeloSchema)
{
    const struct
    {
        const char* nome;
        void (*preencher)(TCTe&);
        void (*borda)(TCTe&);
        const char* raiz;
        const char* schema;
        std::vector<std::string> grupos;
    } casos[] = {
        {"remetente no exterior",
         &exemplo::CTeRodoviario,
         [](TCTe& c) {
             c.rem.enderReme.cPais = 1600;
             c.rem.enderReme.xPais = "CHINA";
             c.rem.IE = "";
         },
         "CTe",
         "cte_v4.00.xsd",
         {"<rem><CNPJ>00000000000000</CNPJ>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun>", "<UF>EX</UF>"}},
        {"homologação",
         &exemplo::CTeRodoviario,
         [](TCTe& c) { c.ide.tpAmb = taHomologacao; },
         "CTe",
         "cte_v4.00.xsd",
         {"<xNome>CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"}},
        {"destinatário isento",
         &exemplo::CTeRodoviario,
         [](TCTe& c) { c.dest.IE = " ISENTO "; },
         "CTe",
         "cte_v4.00.xsd",
         {"<IE>ISENTO</IE>"}},
        {"tomador do CT-e OS pelo CPF",
         &exemplo::CTeOS,
         [](TCTe& c) {
             c.toma.CNPJCPF = "529.982.247-25";
             c.toma.IE = "";
         },
         "CTeOS",
         "cteOS_v4.00.xsd",
         {"<toma><CPF>52998224725</CPF>"}},
        {"tomador do CT-e OS no exterior",
         &exemplo::CTeOS,
         [](TCTe& c) {
             c.toma.enderToma.cPais = 1600;
             c.toma.IE = "";
         },
         "CTeOS",
         "cteOS_v4.00.xsd",
         {"<toma><CNPJ>00000000000000</CNPJ>"}},
        {"simplificado em homologação",
         &exemplo::CTeSimplificado,
         [](TCTe& c) { c.ide.tpAmb = taHomologacao; },
         "CTeSimp",
         "cteSimp_v4.00.xsd",
         {"HOMOLOGACAO - SEM VALOR FISCAL</xNome>"}},
        {"GTV-e sem logradouro de origem e de destino",
         &exemplo::GTVe,
         [](TCTe& c) {
             c.origem.xLgr.clear();
             c.destino.xLgr.clear();
         },
         "GTVe",
         "GTVe_v4.00.xsd",
         {"</dest><detGTV>"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        caso.preencher(c);
        caso.borda(c);
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        ASSERT_TRUE(w.GerarXml());
        const std::string assinado = Assinar(w, caso.raiz);
        for (const auto& g : caso.grupos)
            EXPECT_NE(assinado.find(g), std::string::npos) << g << "\n" << assinado;
        EXPECT_EQ(esquema::Validar(assinado, caso.schema), "") << assinado;
    }
}
