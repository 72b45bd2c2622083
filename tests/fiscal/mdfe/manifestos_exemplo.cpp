/*
 * Fills manifests in memory with fixed data, one function per modal and one for layout 1.00. Each
 * modal starts from Base, which sets the groups they share, and then adds its own transport group
 * and documents; the road one lists NF-e, the others take their CT-e from comCTe. Lists grow
 * through New(), so a function expects a fresh manifest: a second call on the same one would add
 * its towns, seals and documents again. Values come from constants and arguments alone, and
 * several are searched for literally in the written text by the tests, so changing one here can
 * break a test elsewhere.
 */
#include "manifestos_exemplo.h"

#include "fiscal/dfe/chave_dfe.h"

namespace exemplo {

using namespace mdfe;

// The numeric code is derived from the number, so that each document gets a key of its own and the
// same one on every run: number 1000 gives code 10003000. It stays within eight digits for numbers
// below 30000000.
QString ChaveDocumento(int modelo, int numero)
{
    return GerarChaveAcesso(35, QDate(2026, 5, 2), QString::fromLatin1(kCNPJEmitente), 1, numero, 1,
                            10000000 + numero * 3, modelo);
}

void Base(TMDFe& m, TModalMDFe modal, int numero)
{
    m.infMDFe.versao = 3.0;
    TIde& i = m.ide;
    i.cUF = 35;
    i.tpAmb = taHomologacao;
    i.tpEmit = emCargaPropria;
    i.mod = QStringLiteral("58");
    i.serie = 1;
    i.nMDF = numero;
    // Number 1 gives 20000007, the code inside the literal keys of the QR code below and of the
    // reader's tests; another formula would leave those keys pointing at a different manifest.
    i.cMDF = 20000000 + numero * 7;
    i.modal = modal;
    i.dhEmi = QDateTime(QDate(2026, 5, 4), QTime(10, 30, 0));
    i.tpEmis = teNormal;
    i.procEmi = procEmi0;
    i.verProc = QStringLiteral("ZEDiMDFe");
    i.UFIni = QStringLiteral("SP");
    i.UFFim = QStringLiteral("MG");
    auto& c = i.infMunCarrega.New();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = QStringLiteral("SAO PAULO");
    i.dhIniViagem = QDateTime(QDate(2026, 5, 4), QTime(11, 0, 0));

    Temit& e = m.Emit;
    // The CNPJ, like the IE and the phone below, keeps its punctuation here, as on a screen;
    // without it the digits are those of kCNPJEmitente.
    e.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    e.IE = QStringLiteral("110.042.490.114");
    e.xNome = QStringLiteral("FARMÁCIA TESTE LTDA");
    e.xFant = QStringLiteral("FARMACIA TESTE");
    e.enderEmit.xLgr = QStringLiteral("RUA DAS ACACIAS");
    e.enderEmit.nro = QStringLiteral("120");
    e.enderEmit.xBairro = QStringLiteral("CENTRO");
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = QStringLiteral("SAO PAULO");
    // The field is a number, so the postcode 01001000 loses its leading zero here.
    e.enderEmit.CEP = 1001000;
    e.enderEmit.UF = QStringLiteral("SP");
    e.enderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.enderEmit.email = QStringLiteral("fiscal@farmaciateste.com.br");

    // Built from text, so the amount does not pass through a double on its way to the decimal.
    m.tot.vCarga = dfe::Decimal("15230.50");
    m.tot.cUnid = uKG;
    m.tot.qCarga = dfe::Decimal("1250.125");
    m.lacres.New().nLacre = QStringLiteral("L-0001");
    m.autXML.New().CNPJCPF = QStringLiteral("11444777000161");
    m.infAdic.infCpl = QStringLiteral("Entrega em horário comercial");
    m.infRespTec.CNPJ = QStringLiteral("11222333000181");
    m.infRespTec.xContato = QStringLiteral("SUPORTE");
    m.infRespTec.email = QStringLiteral("suporte@zefra.com.br");
    m.infRespTec.fone = QStringLiteral("1133334444");
}

namespace {

// Appends an unloading town and returns it, so the caller can hang documents on it. The index
// wraps round the three towns: 3 gives BELO HORIZONTE again, as a second entry with the same code.
// It must not be negative, since the remainder would then fall before the array.
TinfMunDescargaCollectionItem& municipio(TMDFe& m, int i)
{
    static const struct
    {
        int codigo;
        const char* nome;
    } cidades[] = {{3106200, "BELO HORIZONTE"}, {3118601, "CONTAGEM"}, {3170206, "UBERLANDIA"}};
    auto& d = m.infDoc.infMunDescarga.New();
    d.cMunDescarga = cidades[i % 3].codigo;
    d.xMunDescarga = QString::fromLatin1(cidades[i % 3].nome);
    return d;
}

void seguro(TMDFe& m)
{
    auto& s = m.seg.New();
    s.respSeg = rsTomadorServico;
    s.CNPJCPF = QStringLiteral("11444777000161");
    s.xSeg = QStringLiteral("SEGURADORA TESTE");
    s.CNPJ = QStringLiteral("01027058000191");
    s.nApol = QStringLiteral("APOL-123");
    // The reader's test looks for this endorsement text literally to put blanks round it.
    s.aver.New().nAver = QStringLiteral("AVER-1");
}

// Takes the list rather than the document, so NF-e and CT-e can share it. It adds one transport
// unit with its seal and, inside it, one load unit with a seal of its own.
void unidadeTransporte(TinfUnidTranspCTeCollection& l)
{
    auto& u = l.New();
    u.tpUnidTransp = utp1;
    u.idUnidTransp = QStringLiteral("ABC1D23");
    u.lacUnidTransp.New().nLacre = QStringLiteral("LT-1");
    auto& c = u.infUnidCarga.New();
    c.tpUnidCarga = uca1;
    c.idUnidCarga = QStringLiteral("CONT001");
    c.lacUnidCarga.New().nLacre = QStringLiteral("LC-1");
    c.qtdRat = 1;
}

} // namespace

// Needs at least one town whenever there are keys, because the keys are dealt out by a remainder
// on municipios.
void Rodoviario(TMDFe& m, int chavesNFe, int municipios, int numero)
{
    Base(m, moRodoviario, numero);
    m.ide.tpTransp = trETC;
    m.ide.infPercurso.New().UFPer = QStringLiteral("RJ");
    TinfANTT& a = m.rodo.infANTT;
    a.RNTRC = QStringLiteral("12.345.678");
    auto& ciot = a.infCIOT.New();
    ciot.CIOT = QStringLiteral("123456789012");
    ciot.CNPJCPF = QStringLiteral("11444777000161");
    auto& disp = a.valePed.disp.New();
    disp.CNPJForn = QStringLiteral("11444777000161");
    disp.CNPJPg = QStringLiteral("11222333000181");
    disp.nCompra = QStringLiteral("998877");
    disp.vValePed = dfe::Decimal("85.40");
    disp.tpValePed = vpTAG;
    a.valePed.categCombVeic = ccComercial3Eixos;
    auto& ct = a.infContratante.New();
    ct.xNome = QStringLiteral("CONTRATANTE LTDA");
    ct.CNPJCPF = QStringLiteral("11444777000161");
    ct.infContrato.NroContrato = QStringLiteral("CT-2026-01");
    ct.infContrato.vContratoGlobal = 50000;
    auto& pag = a.infPag.New();
    pag.xNome = QStringLiteral("TRANSPORTADOR AUTONOMO");
    pag.CNPJCPF = QStringLiteral("12345678909");
    // The amounts agree with one another: the component of 1800 equals the contract, and the
    // advance of 300 plus the instalment of 1500 makes 1800 too. Change them together.
    auto& comp = pag.Comp.New();
    comp.tpComp = cpFrete;
    comp.vComp = 1800;
    pag.vContrato = 1800;
    pag.indPag = ipPrazo;
    pag.vAdiant = 300;
    auto& p1 = pag.infPrazo.New();
    p1.nParcela = 1;
    p1.dVenc = QDateTime(QDate(2026, 6, 4), QTime(0, 0));
    p1.vParcela = 1500;
    pag.tpAntecip = anPermite;
    pag.infBanc.PIX = QStringLiteral("pix@transportador.com.br");

    TveicTracao& v = m.rodo.veicTracao;
    v.cInt = QStringLiteral("001");
    v.placa = QStringLiteral("ABC1D23");
    v.RENAVAM = QStringLiteral("123456789");
    v.tara = 8000;
    v.capKG = 22000;
    v.capM3 = 80;
    v.prop.CNPJCPF = QStringLiteral("12345678909");
    v.prop.RNTRC = QStringLiteral("87654321");
    v.prop.xNome = QStringLiteral("PROPRIETARIO DO VEICULO");
    v.prop.IE = QStringLiteral("ISENTO");
    v.prop.UF = QStringLiteral("SP");
    v.prop.tpProp = tpp0;
    auto& cond = v.condutor.New();
    cond.xNome = QStringLiteral("JOSE DA SILVA");
    cond.CPF = QStringLiteral("12345678909");
    v.tpRod = rod03;
    v.tpCar = car02;
    v.UF = QStringLiteral("SP");
    for (int r = 0; r < 2; ++r) {
        auto& reb = m.rodo.veicReboque.New();
        // The letter after %1 ends the marker, so the two trailers get the plates REB0A04 and
        // REB1A04.
        reb.placa = QStringLiteral("REB%1A04").arg(r);
        reb.tara = 5000;
        reb.capKG = 25000;
        reb.tpCar = car02;
        reb.UF = QStringLiteral("SP");
    }
    m.rodo.lacRodo.New().nLacre = QStringLiteral("LR-1");

    // The towns have to exist before the keys are dealt out, as the next loop fetches them by
    // index.
    for (int t = 0; t < municipios; ++t)
        municipio(m, t);
    for (int k = 0; k < chavesNFe; ++k) {
        // Keys go round the towns in turn: with five keys and two towns, keys 0, 2 and 4 go to the
        // first and 1 and 3 to the second.
        auto& n = m.infDoc.infMunDescarga.Items(k % municipios).infNFe.New();
        n.chNFe = ChaveDocumento(55, 1000 + k);
        // The first NF-e alone carries the transport unit and the dangerous product, so one
        // manifest shows both the full and the bare form.
        if (k == 0) {
            unidadeTransporte(n.infUnidTransp);
            auto& p = n.peri.New();
            p.nONU = QStringLiteral("1203");
            p.xNomeAE = QStringLiteral("GASOLINA");
            p.xClaRisco = QStringLiteral("3");
            p.grEmb = QStringLiteral("II");
            p.qTotProd = QStringLiteral("100 L");
            p.qVolTipo = QStringLiteral("5 BOMBONAS");
        }
    }
    m.tot.qNFe = chavesNFe;
    seguro(m);
    m.prodPred.tpCarga = cgCargaGeral;
    m.prodPred.xProd = QStringLiteral("MEDICAMENTOS");
    m.prodPred.cEAN = QStringLiteral("7891234567895");
    m.prodPred.NCM = QStringLiteral("30049099");
    // The two ends show the two ways to give a place: a postcode for loading, coordinates for
    // unloading.
    m.prodPred.infLocalCarrega.CEP = 1001000;
    m.prodPred.infLocalDescarrega.latitude = -19.916681;
    m.prodPred.infLocalDescarrega.longitude = -43.934493;
}

namespace {

void comCTe(TMDFe& m, int quantos)
{
    // Overrides the issuer type set by Base, so this has to run after it.
    m.ide.tpEmit = emPrestadorServico;
    auto& d = municipio(m, 0);
    for (int k = 0; k < quantos; ++k) {
        auto& c = d.infCTe.New();
        c.chCTe = ChaveDocumento(57, 2000 + k);
        unidadeTransporte(c.infUnidTransp);
    }
    // The total follows the number of keys just added; it would have to be raised by hand if a
    // caller added more CT-e.
    m.tot.qCTe = quantos;
    seguro(m);
}

} // namespace

void Aereo(TMDFe& m)
{
    Base(m, moAereo, 2);
    m.ide.UFFim = QStringLiteral("MG");
    m.aereo.nac = QStringLiteral("PR");
    m.aereo.matr = QStringLiteral("ABCD");
    m.aereo.nVoo = QStringLiteral("AB1234");
    m.aereo.cAerEmb = QStringLiteral("SBGR");
    m.aereo.cAerDes = QStringLiteral("SBCF");
    m.aereo.dVoo = QDateTime(QDate(2026, 5, 4), QTime(0, 0));
    // Has to come before the next lines, which reach for the first town and its first CT-e, to
    // declare 4 of 10 volumes delivered.
    comCTe(m, 1);
    auto& c = m.infDoc.infMunDescarga.Items(0).infCTe.Items(0);
    c.infEntregaParcial.qtdTotal = 10;
    c.infEntregaParcial.qtdParcial = 4;
}

void Aquaviario(TMDFe& m)
{
    Base(m, moAquaviario, 3);
    Taquav& a = m.aquav;
    a.irin = QStringLiteral("IRIN123");
    a.tpEmb = QStringLiteral("01");
    a.cEmbar = QStringLiteral("EMB01");
    a.xEmbar = QStringLiteral("NAVIO TESTE");
    a.nViag = QStringLiteral("42");
    a.cPrtEmb = QStringLiteral("BRSSZ");
    a.cPrtDest = QStringLiteral("BRRIO");
    a.tpNav = tnCabotagem;
    auto& t = a.infTermCarreg.New();
    t.cTermCarreg = QStringLiteral("T1");
    t.xTermCarreg = QStringLiteral("TERMINAL SANTOS");
    auto& td = a.infTermDescarreg.New();
    td.cTermDescarreg = QStringLiteral("T2");
    td.xTermDescarreg = QStringLiteral("TERMINAL RIO");
    auto& comb = a.infEmbComb.New();
    comb.cEmbComb = QStringLiteral("C1");
    comb.xBalsa = QStringLiteral("BALSA 1");
    comCTe(m, 1);
    auto& transp = m.infDoc.infMunDescarga.Items(0).infMDFeTransp.New();
    // Calls the generator itself because ChaveDocumento fixes the date at 2 May, and the carried
    // manifest is given the day before, with number 77.
    transp.chMDFe =
        GerarChaveAcesso(35, QDate(2026, 5, 1), QString::fromLatin1(kCNPJEmitente), 1, 77, 1, 12345678, 58);
    // comCTe counts just the CT-e, so the carried manifest is totalled here.
    m.tot.qMDFe = 1;
}

void Ferroviario(TMDFe& m)
{
    Base(m, moFerroviario, 4);
    Tferrov& f = m.ferrov;
    f.xPref = QStringLiteral("ABC1234567");
    f.dhTrem = QDateTime(QDate(2026, 5, 4), QTime(9, 0, 0));
    f.xOri = QStringLiteral("SPO");
    f.xDest = QStringLiteral("BHZ");
    // Matches the single wagon added next.
    f.qVag = 1;
    auto& v = f.vag.New();
    v.pesoBC = 12.5;
    v.pesoR = 12.75;
    v.tpVag = QStringLiteral("GDT");
    v.serie = QStringLiteral("ABC");
    v.nVag = 1234;
    v.nSeq = 1;
    v.TU = 60;
    comCTe(m, 1);
}

void AssinaturaDeForma(TMDFe& m)
{
    m.signature.DigestValue = QStringLiteral("qUAqg7jB+tbVqVlw0WdAIdqTIUs=");
    m.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJlIGRlIGZvcm1hIGRvcyB0ZXN0ZXMgZG8gZXNjcml0b3I=");
    m.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8gZGUgZm9ybWE=");
    // The key in the address is a literal, that of the road example with number 1, and is not
    // worked out from m: on a manifest with another number it does not match. The signature texts
    // are equally fixed and not computed from the content.
    m.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/"
                       "qrCode?chMDFe=35260511222333000181580010000000011200000070&tpAmb=2");
}

void RodoviarioVersao1(TMDFe& m)
{
    Rodoviario(m, 1, 1, 5);
    // Only the version is lowered: the infANTT group filled by Rodoviario stays beside the fields
    // set directly under rodo, so it is the version that tells which of the two belongs in the
    // text.
    m.infMDFe.versao = 1.0;
    m.rodo.RNTRC = QStringLiteral("12345678");
    m.rodo.CIOT = QStringLiteral("123456789012");
    auto& d = m.rodo.valePed.disp.New();
    d.CNPJForn = QStringLiteral("11444777000161");
    d.CNPJPg = QStringLiteral("11222333000181");
    d.nCompra = QStringLiteral("5566");
}

} // namespace exemplo
