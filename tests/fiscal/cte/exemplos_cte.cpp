/*
 * Fills a TCTe with fixed test data, with a public function for each kind or modal, so that tests
 * can compare against known values. Private helpers build it in layers: Cabecalho for the header,
 * Partes for sender and recipient, ValoresEImpostos for amounts and Carga for the load, joined by
 * CTeNormal for the modal variants. Order matters, because later steps overwrite earlier ones:
 * CTeOS, GTVe and CTeSimplificado adjust the header after Cabecalho has run. Nothing is cleared
 * first and lists grow through New, so filling the same model twice would double its entries.
 */
#include "exemplos_cte.h"

#include "fiscal/dfe/validacoes.h"

using namespace cte;

namespace exemplo {

// Takes text rather than a double, so an amount such as 183.69 is spelled digit for digit and not
// through a binary fraction.
Decimal D(const char* texto)
{
    return Decimal(texto);
}

// Date, issuer and series are constants, so the same number gives the same key on each run, and
// callers get different keys by passing different numbers. The code is derived from the number as
// well: 90 gives 10000090, which keeps eight digits.
std::string ChaveNFe(int numero)
{
    int codigo = 10000000 + numero;
    return dfe::GerarChaveAcesso(35, dfe::DataHora::ler("2025-06-01T08:00:00"), "33000167000101", 1, 55, 1,
                                 numero, codigo);
}

// Call it before GerarXml. A fixed offset keeps the written times from depending on the machine
// that runs the tests, which text comparisons with stored files need.
void OpcoesDeTeste(TCTeXmlWriter& w)
{
    w.Opcoes.TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes.TimeZoneConf.TimeZoneStr = "-03:00";
}

namespace {

void Endereco(TEndereco& e, const char* rua, int cMun, const char* xMun, const char* uf)
{
    e.xLgr = rua;
    e.nro = "100";
    e.xBairro = "Centro";
    e.cMun = cMun;
    e.xMun = xMun;
    e.CEP = 13010000;
    e.UF = uf;
}

void EnderecoEmit(TEnderEmit& e, const char* rua, int cMun, const char* xMun, const char* uf)
{
    e.xLgr = rua;
    e.nro = "2000";
    e.xCpl = "Galpão 3";
    e.xBairro = "Distrito Industrial";
    e.cMun = cMun;
    e.xMun = xMun;
    e.CEP = 13050000;
    e.UF = uf;
    e.fone = "(19) 3232-1000";
}

// The header every kind shares: São Paulo issuer, the test company's CNPJ, layout 4.00.
void Cabecalho(TCTe& c, int mod, TpcnTpModal modal)
{
    // The older layouts reuse this header and overwrite the version afterwards, so a caller that
    // wants another version must set it after the fill.
    c.infCte.versao = 4.00;
    auto& ide = c.ide;
    ide.cUF = 35;
    ide.cCT = 20250610;
    ide.CFOP = 5353;
    ide.natOp = "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE";
    ide.mod = mod;
    ide.serie = 1;
    ide.nCT = 1234;
    ide.dhEmi = dfe::DataHora::ler("2025-06-10T10:15:00");
    ide.tpImp = tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taHomologacao;
    ide.tpCTe = tcNormal;
    ide.procEmi = procEmi0;
    ide.verProc = "Zefra 1.0";
    ide.cMunEnv = 3509502;
    ide.xMunEnv = "Campinas";
    ide.UFEnv = "SP";
    ide.modal = modal;
    ide.tpServ = tsNormal;
    ide.cMunIni = 3509502;
    ide.xMunIni = "Campinas";
    ide.UFIni = "SP";
    ide.cMunFim = 3304557;
    ide.xMunFim = "Rio de Janeiro";
    ide.UFFim = "RJ";
    ide.retira = rtNao;
    ide.indIEToma = inContribuinte;
    // The payer is given as a reference to the sender, whose data Partes fills in. CTeOS and
    // CTeSimplificado fill c.toma with a payer of their own.
    ide.toma03.toma = tmRemetente;

    auto& e = c.Emit;
    e.CNPJCPF = "11222333000181";
    // Typed with its dots, while Partes gives the same number bare, so both spellings reach the
    // writer.
    e.IE = "110.042.490.114";
    e.xNome = "TRANSPORTADORA TESTE LTDA";
    e.xFant = "Transportes Teste";
    EnderecoEmit(e.enderEmit, "Rodovia Anhanguera", 3509502, "Campinas", "SP");
    e.CRT = crtRegimeNormal;

    c.infRespTec.CNPJ = "11222333000181";
    c.infRespTec.xContato = "Suporte Zefra";
    c.infRespTec.email = "suporte@zefra.com.br";
    c.infRespTec.fone = "(19) 3232-1000"; // typed as the settings keep it
    c.autXML.New().CNPJCPF = "11444777000161";
}

void Partes(TCTe& c)
{
    c.rem.CNPJCPF = "33000167000101";
    c.rem.IE = "110042490114";
    c.rem.xNome = "INDÚSTRIA REMETENTE S.A.";
    c.rem.xFant = "Remetente";
    c.rem.fone = "1933334444";
    Endereco(c.rem.enderReme, "Avenida das Indústrias", 3509502, "Campinas", "SP");
    c.rem.email = "fiscal@remetente.com.br";

    c.dest.CNPJCPF = "52998224725";
    c.dest.IE = "ISENTO";
    c.dest.xNome = "DESTINATÁRIO PESSOA FÍSICA";
    Endereco(c.dest.enderDest, "Rua do Ouvidor", 3304557, "Rio de Janeiro", "RJ");
}

// The figures agree with each other and have to be changed together: the components 1400.00 +
// 130.75 make the total 1530.75, which is also the ICMS base, and 12% of it is 183.69.
void ValoresEImpostos(TCTe& c)
{
    c.vPrest.vTPrest = D("1530.75");
    c.vPrest.vRec = D("1530.75");
    auto& frete = c.vPrest.Comp.New();
    frete.xNome = "FRETE PESO";
    frete.vComp = D("1400.00");
    auto& pedagio = c.vPrest.Comp.New();
    pedagio.xNome = "PEDÁGIO";
    pedagio.vComp = D("130.75");
    // The situation is set twice: SituTrib on the ICMS group, and CST inside the ICMS00 group that
    // holds the figures.
    c.imp.ICMS.SituTrib = cst00;
    c.imp.ICMS.ICMS00.CST = cst00;
    c.imp.ICMS.ICMS00.vBC = D("1530.75");
    c.imp.ICMS.ICMS00.pICMS = D("12.00");
    c.imp.ICMS.ICMS00.vICMS = D("183.69");
    c.imp.vTotTrib = D("250.10");
}

// Takes the group rather than the document, because the normal CT-e keeps its load in infCTeNorm
// and the simplified one directly in the root. CTeSimplificado relies on the order of the two
// measures: weight at index 0, volumes at index 1.
void Carga(TInfCarga& carga)
{
    carga.vCarga = D("85432.10");
    carga.proPred = "MEDICAMENTOS";
    auto& peso = carga.infQ.New();
    peso.cUnid = uKG;
    peso.tpMed = "PESO BRUTO";
    peso.qCarga = D("1250.5");
    auto& volumes = carga.infQ.New();
    volumes.cUnid = uUNIDADE;
    volumes.tpMed = "VOLUMES";
    volumes.qCarga = D("48");
}

// A normal CT-e with everything but its modal.
void CTeNormal(TCTe& c, TpcnTpModal modal, int notas)
{
    // The shared layers come first. The calling function then fills the group of the same modal it
    // passed here, so the header and the modal data agree.
    Cabecalho(c, 57, modal);
    Partes(c);
    ValoresEImpostos(c);
    c.Compl.xObs = "Entregar em horário comercial.";
    auto& obs = c.Compl.ObsCont.New();
    obs.xCampo = "PEDIDO";
    obs.xTexto = "PED-4471";
    c.Compl.Entrega.TipoData = tdNaData;
    // The kind of period is stored both as the selector and inside the group it selects, and the
    // two are kept equal; the time window below does the same with tpHor.
    c.Compl.Entrega.comData.tpPer = tdNaData;
    c.Compl.Entrega.comData.dProg = dfe::DataHora::ler("2025-06-12");
    c.Compl.Entrega.TipoHora = thNoIntervalo;
    c.Compl.Entrega.noInter.tpHor = thNoIntervalo;
    c.Compl.Entrega.noInter.hIni = dfe::DataHora::ler("08:00:00");
    c.Compl.Entrega.noInter.hFim = dfe::DataHora::ler("17:30:00");
    Carga(c.infCTeNorm.infCarga);
    for (int i = 1; i <= notas; ++i) {
        auto& nfe = c.infCTeNorm.infDoc.infNFe.New();
        nfe.chave = ChaveNFe(i);
        // Just the first note carries a transport unit with a nested cargo unit and seals. With
        // notas = 3, note 1 has the whole tree and notes 2 and 3 a bare key, so both shapes are
        // written. With notas = 0 the loop adds no note at all.
        if (i == 1) {
            auto& unidade = nfe.infUnidTransp.New();
            unidade.tpUnidTransp = utp1;
            unidade.idUnidTransp = "ABC1D23";
            unidade.lacUnidTransp.New().nLacre = "L-0001";
            auto& carga = unidade.infUnidCarga.New();
            carga.tpUnidCarga = uca1;
            carga.idUnidCarga = "CONT77";
            carga.lacUnidCarga.New().nLacre = "L-0002";
            carga.qtdRat = D("1.5");
            unidade.qtdRat = D("2");
        }
    }
}

} // namespace

void CTeRodoviario(TCTe& c)
{
    CTeRodoviarioComNotas(c, 3);
}

// The number of notes is a parameter so that tests can vary the document's size; CTeRodoviario is
// the same document with three.
void CTeRodoviarioComNotas(TCTe& c, int notas)
{
    CTeNormal(c, mdRodoviario, notas);
    auto& rodo = c.infCTeNorm.rodo;
    rodo.RNTRC = "12345678";
    auto& occ = rodo.occ.New();
    occ.serie = "1";
    occ.nOcc = 5521;
    occ.dEmi = dfe::DataHora::ler("2025-06-09");
    occ.emiOcc.CNPJ = "33000167000101";
    occ.emiOcc.IE = "110042490114";
    occ.emiOcc.UF = "SP";
}

void CTeAereo(TCTe& c)
{
    CTeNormal(c, mdAereo, 1);
    auto& a = c.infCTeNorm.aereo;
    a.nMinu = 123456789;
    a.dPrevAereo = dfe::DataHora::ler("2025-06-11");
    a.natCarga.xDime = "120X080X060";
    // Two handling codes make the list repeat in the written document; the golden test for the
    // 2.00 layout appends a third.
    a.natCarga.cInfManu.New().cInfManu = im01;
    a.natCarga.cInfManu.New().cInfManu = im99;
    a.tarifa.CL = "G";
    a.tarifa.cTar = "0001";
    a.tarifa.vTar = D("980.40");
    auto& p = a.peri.New();
    p.nONU = "1203";
    p.qTotEmb = "4 TAMBORES";
    p.qTotProd = "200";
    p.uniAP = uaLitros;
}

void CTeAquaviario(TCTe& c)
{
    CTeNormal(c, mdAquaviario, 1);
    auto& a = c.infCTeNorm.aquav;
    a.vPrest = D("1530.75");
    // A quarter of vPrest: 1530.75 x 0.25 = 382.6875, rounded to 382.69.
    a.vAFRMM = D("382.69");
    a.xNavio = "NAVIO ESTRELA DO MAR";
    a.balsa.New().xBalsa = "BALSA 1";
    a.nViag = "77";
    a.direc = drNorte;
    a.irin = "PP1234";
    a.tpNav = tnCabotagem;
    auto& cont = a.detCont.New();
    cont.nCont = "MSCU1234567";
    cont.lacre.New().nLacre = "SEAL-1";
    auto& nfe = cont.infDoc.infNFe.New();
    // The same key CTeNormal gave the document's single note, so the container refers to cargo the
    // document really lists.
    nfe.chave = ChaveNFe(1);
    nfe.unidRat = D("1.00");
}

void CTeFerroviario(TCTe& c)
{
    CTeNormal(c, mdFerroviario, 1);
    auto& f = c.infCTeNorm.ferrov;
    // Mutual traffic goes with the trafMut group and the partner railway in ferroEnv below; change
    // them together.
    f.tpTraf = ttMutuo;
    f.trafMut.respFat = rfFerroviaOrigem;
    f.trafMut.ferrEmi = rfFerroviaOrigem;
    f.trafMut.vFrete = D("900.00");
    f.fluxo = "FLX001";
    auto& env = f.ferroEnv.New();
    env.CNPJ = "60701190000104";
    env.IE = "110042490114";
    env.xNome = "FERROVIA PARCEIRA S.A.";
    env.enderFerro.xLgr = "Rua da Estação";
    env.enderFerro.nro = "1";
    env.enderFerro.xBairro = "Centro";
    env.enderFerro.cMun = 3106200;
    env.enderFerro.xMun = "Belo Horizonte";
    env.enderFerro.CEP = 30110000;
    env.enderFerro.UF = "MG";
}

void CTeDutoviario(TCTe& c)
{
    CTeNormal(c, mdDutoviario, 1);
    auto& d = c.infCTeNorm.duto;
    // Six decimal places, unlike the two of the money amounts, so a writer or reader that cut the
    // tariff to cents would be noticed in the comparisons.
    d.vTar = D("0.123456");
    d.dIni = dfe::DataHora::ler("2025-06-01");
    d.dFim = dfe::DataHora::ler("2025-06-30");
    d.classDuto = cdGasoduto;
    d.tpContratacao = tcPontoAPonto;
    d.codPontoEntrada = "PE01";
    d.codPontoSaida = "PS02";
    d.nContrato = "CT-2025-01";
}

void CTeMultimodal(TCTe& c)
{
    CTeNormal(c, mdMultimodal, 1);
    auto& m = c.infCTeNorm.multimodal;
    m.COTM = "COTM-123456";
    m.indNegociavel = inNegociavel;
    m.xSeg = "SEGURADORA TESTE";
    m.CNPJ = "60701190000104";
    m.nApol = "AP-1";
    m.nAver = "AV-9";
}

// Skips Partes and Carga: this kind has a payer in toma and a service description instead of
// sender, recipient and cargo. The header fields below replace what Cabecalho has just set, so
// they have to stay after it.
void CTeOS(TCTe& c)
{
    Cabecalho(c, 67, mdRodoviario);
    c.ide.CFOP = 5357;
    c.ide.tpServ = tsTranspPessoas;
    c.ide.indIEToma = inNaoContribuinte;
    c.ide.infPercurso.New().UFPer = "MG";
    c.toma.CNPJCPF = "33000167000101";
    c.toma.IE = "110042490114";
    c.toma.xNome = "EMPRESA TOMADORA LTDA";
    Endereco(c.toma.enderToma, "Avenida Paulista", 3550308, "São Paulo", "SP");
    ValoresEImpostos(c);
    // Both follow from the 1530.75 of ValoresEImpostos: 0.65% gives 9.95 and 3% gives 45.92.
    c.imp.infTribFed.vPIS = D("9.95");
    c.imp.infTribFed.vCOFINS = D("45.92");
    auto& n = c.infCTeNorm;
    n.infServico.xDescServ = "FRETAMENTO EVENTUAL";
    n.infServico.qCarga = D("42");
    auto& seg = n.seg.New();
    seg.respSeg = rsEmitenteCTe;
    seg.xSeg = "SEGURADORA TESTE";
    seg.nApol = "AP-77";
    auto& r = n.rodoOS;
    r.TAF = "123456789012";
    r.veic.placa = "ABC1D23";
    r.veic.RENAVAM = "123456789";
    r.veic.UF = "SP";
    r.infFretamento.tpFretamento = tfEventual;
    r.infFretamento.dhViagem = dfe::DataHora::ler("2025-06-15T07:00:00");
}

void GTVe(TCTe& c)
{
    Cabecalho(c, 64, mdRodoviario);
    c.ide.CFOP = 5352;
    c.ide.tpCTe = tcGTVe;
    c.ide.tpServ = tsGTV;
    c.ide.dhSaidaOrig = dfe::DataHora::ler("2025-06-10T13:00:00");
    c.ide.dhChegadaDest = dfe::DataHora::ler("2025-06-10T17:00:00");
    Partes(c);
    // Overwrites the recipient Partes filled in, and clears the ISENTO it left in IE. The address
    // from Partes stays.
    c.dest.CNPJCPF = "60701190000104";
    c.dest.IE = "";
    c.dest.xNome = "BANCO DESTINATÁRIO S.A.";
    EnderecoEmit(c.origem, "Rua da Agência", 3509502, "Campinas", "SP");
    EnderecoEmit(c.destino, "Rua do Cofre", 3304557, "Rio de Janeiro", "RJ");
    c.detGTV.qCarga = D("12");
    auto& esp = c.detGTV.infEspecie.New();
    esp.tpEspecie = teNumerario;
    esp.vEspecie = D("250000.00");
    esp.tpNumerario = tnNacional;
    auto& veic = c.detGTV.infVeiculo.New();
    veic.placa = "FOR4T00";
    veic.UF = "SP";
}

// Built from Cabecalho directly, since this kind keeps its load, modal and totals in the root and
// its deliveries in det, not in infCTeNorm.
void CTeSimplificado(TCTe& c)
{
    Cabecalho(c, 57, mdRodoviario);
    c.ide.tpCTe = tcSimplificado;
    c.ide.UFIni = "SP";
    c.ide.UFFim = "RJ";
    c.toma.toma = tmRemetente;
    c.toma.indIEToma = inContribuinte;
    c.toma.CNPJCPF = "33000167000101";
    c.toma.IE = "110042490114";
    c.toma.xNome = "INDÚSTRIA TOMADORA S.A.";
    Endereco(c.toma.enderToma, "Avenida das Indústrias", 3509502, "Campinas", "SP");
    Carga(c.infCarga);
    // The simplified CT-e codes its measures.
    c.infCarga.infQ[0].tpMed = "01";
    // Replaces the text of the second measure; the indices follow the order in which Carga adds
    // them.
    c.infCarga.infQ[1].tpMed = "03";
    // Two deliveries of 765.37 give the total 1530.74 used below, a cent less than the 1530.75 of
    // the other examples, which is why ValoresEImpostos is not called here. The ICMS still rounds
    // to 183.69. Keys 10 and 11 keep the deliveries apart.
    for (int i = 0; i < 2; ++i) {
        auto& det = c.det.New();
        det.cMunIni = 3509502;
        det.xMunIni = "Campinas";
        det.cMunFim = 3304557;
        det.xMunFim = "Rio de Janeiro";
        det.vPrest = D("765.37");
        det.vRec = D("765.37");
        auto& comp = det.Comp.New();
        comp.xNome = "FRETE";
        comp.vComp = D("765.37");
        det.infNFe.New().chave = ChaveNFe(10 + i);
    }
    c.infModal.rodo.RNTRC = "ISENTO";
    c.imp.ICMS.SituTrib = cst00;
    c.imp.ICMS.ICMS00.vBC = D("1530.74");
    c.imp.ICMS.ICMS00.pICMS = D("12");
    c.imp.ICMS.ICMS00.vICMS = D("183.69");
    c.total.vTPrest = D("1530.74");
    c.total.vTRec = D("1530.74");
}

void CTeComReforma(TCTe& c)
{
    CTeRodoviario(c);
    // Built from a number rather than a named constant, like CST below.
    c.ide.gCompraGov.tpEnteGov = TtpEnteGov{2};
    c.ide.gCompraGov.pRedutor = D("10.5");
    auto& t = c.imp.IBSCBS;
    t.CST = TCSTIBSCBS{1};
    t.cClassTrib = "000001";
    auto& g = t.gIBSCBS;
    g.vBC = D("1530.75");
    // Rates are percentages of vBC: 0.1% of 1530.75 is 1.53, and 0.9% is 13.78 for the CBS. The
    // deferral is 10% of that 13.78, rounded to 1.38.
    g.gIBSUF.pIBSUF = D("0.1");
    g.gIBSUF.vIBSUF = D("1.53");
    g.gIBSMun.pIBSMun = D("0.0");
    g.gIBSMun.vIBSMun = D("0");
    g.vIBS = D("1.53");
    g.gCBS.pCBS = D("0.9");
    g.gCBS.vCBS = D("13.78");
    g.gCBS.gDif.pDif = D("10");
    g.gCBS.gDif.vDif = D("1.38");
    c.imp.vTotDFe = D("1530.75");
}

// Every group of the IBS and CBS a model can hold, the presumed credits included: the document
// carries the ones its layout has a place for.
void ReformaCompleta(TCTe& c)
{
    // Touches just the tax groups and the document total, so it can follow the filler of another
    // kind. Where that filler has set the same fields, these values win.
    auto& g = c.imp.IBSCBS.gIBSCBS;
    c.imp.IBSCBS.CST = TCSTIBSCBS{1};
    c.imp.IBSCBS.cClassTrib = "000001";
    g.vBC = D("1000");
    g.gIBSUF.pIBSUF = D("0.1");
    g.gIBSUF.gDevTrib.vDevTrib = D("0.2");
    g.gIBSUF.gRed.pRedAliq = D("10");
    // The reduced rate: 0.1 less 10% is 0.09, and 0.09% of 1000 gives the 0.9 in vIBSUF.
    g.gIBSUF.gRed.pAliqEfet = D("0.09");
    g.gIBSUF.vIBSUF = D("0.9");
    g.gIBSMun.pIBSMun = D("0.05");
    // The municipal share before deferral is 0.05% of 1000 = 0.5; 20% of it, 0.1, is deferred and
    // 0.4 remains. With the state's 0.9 that makes the vIBS of 1.3.
    g.gIBSMun.gDif.pDif = D("20");
    g.gIBSMun.gDif.vDif = D("0.1");
    g.gIBSMun.vIBSMun = D("0.4");
    g.vIBS = D("1.3");
    g.gCBS.pCBS = D("0.9");
    g.gCBS.vCBS = D("9");
    g.gTribRegular.CSTReg = TCSTIBSCBS{1};
    g.gTribRegular.cClassTribReg = "000001";
    g.gTribRegular.pAliqEfetRegIBSUF = D("0.1");
    g.gTribRegular.vTribRegIBSUF = D("1");
    g.gIBSCredPres.cCredPres = TcCredPres{1};
    g.gIBSCredPres.pCredPres = D("1");
    g.gIBSCredPres.vCredPres = D("10");
    g.gCBSCredPres.cCredPres = TcCredPres{1};
    g.gCBSCredPres.pCredPres = D("2");
    g.gTribCompraGov.pAliqIBSUF = D("0.1");
    g.gTribCompraGov.vTribIBSUF = D("1");
    c.imp.vTotDFe = D("1540.35");
}

void CTeComReformaCompleta(TCTe& c)
{
    CTeRodoviario(c);
    ReformaCompleta(c);
}

void CTeAutorizado(TCTe& c)
{
    CTeRodoviario(c);
    auto& p = c.protCTe;
    p.tpAmb = taHomologacao;
    p.verAplic = "SP-CTe-2025";
    // A literal, not computed from the model: it repeats the header's issuer, series 1, number
    // 1234 and code 20250610, so a change in Cabecalho has to be carried over here by hand.
    p.chCTe = "35250611222333000181570010000012341202506109";
    p.dhRecbto = dfe::DataHora::ler("2025-06-10T10:16:02-03:00");
    p.nProt = "135250000012345";
    p.digVal = "q1w2e3r4t5y6u7i8o9p0a1s2d3f=";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso do CT-e";
}

} // namespace exemplo
