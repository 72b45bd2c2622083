/*
 * Builds sample invoices by filling a TNFe supplied by the caller, from a plain sale to an import
 * and a note with many items. The sale and import builders start from PreencherCabecalho and then
 * overwrite the header fields that differ, so that call has to come before the overrides. Items
 * and payments are appended, so these builders expect a fresh note: a second run on the same one
 * would add lines rather than replace them. Amounts are mostly literals set separately on items,
 * totals and payments, so a changed price must be carried through to each by hand.
 */
#include "notas_exemplo.h"

using namespace nfe;

namespace exemplo {

// Passing text keeps a literal such as 19.9900000001 from going through a binary double on its way
// to Decimal.
Decimal D(const char* t)
{
    return Decimal(t);
}

namespace {

void Assinatura(TNFe& n)
{
    // Placeholder values: the schema requires the block, the tests do not verify it.
    n.Signature.DigestValue = "YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=";
    n.Signature.SignatureValue = "c2lnbmF0dXJldmFsdWU=";
    n.Signature.X509Certificate = "Y2VydGlmaWNhZG8=";
}

// Appends one product line and returns a reference to it, so the caller can go on to set its
// taxes. Quantity and unit price fill both the commercial and the taxable fields. The total is
// stored as given, not multiplied here, so the caller passes the rounded product.
TDetCollectionItem& Item(TNFe& n, const char* codigo, const char* descricao, const char* ncm,
                         const char* cfop, const char* qtd, const char* unitario, const char* total)
{
    auto& item = n.Det.New();
    auto& p = item.Prod;
    // The count is read after New, so numbering starts at 1 and follows insertion order.
    p.nItem = static_cast<int>(n.Det.Count());
    p.cProd = codigo;
    p.cEAN = "7891000315507";
    p.cEANTrib = "7891000315507";
    p.xProd = descricao;
    p.NCM = ncm;
    p.DefinirCFOP(cfop);
    p.uCom = "UN";
    p.uTrib = "UN";
    p.qCom = D(qtd);
    p.qTrib = D(qtd);
    p.vUnCom = D(unitario);
    p.vUnTrib = D(unitario);
    p.vProd = D(total);
    p.indTot = itSomaTotalNFe;
    // Starting values only: VendaRegimeNormalComST and Importacao replace both codes on the
    // returned item and add base, rate and amount.
    item.Imposto.PIS.CST = pis07;
    item.Imposto.COFINS.CST = cof07;
    return item;
}

// Gives the product total and the note total the same figure, which fits only notes with nothing
// added on top. VendaRegimeNormalComST has ST and IPI to add, so it fills its totals itself.
void TotalSimples(TNFe& n, const char* vProd)
{
    n.Total.ICMSTot.vProd = D(vProd);
    n.Total.ICMSTot.vNF = D(vProd);
}

} // namespace

// Fills what the sample notes share and leaves recipient, items, totals and payments to the
// caller. The modelo value is stored unchecked; beyond that it only picks the print layout, where
// 65 gives tiNFCe and any other number gives tiRetrato.
void PreencherCabecalho(TNFe& n, int modelo)
{
    n.infNFe.versao = 4.00;
    auto& ide = n.Ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.mod = modelo;
    ide.serie = 1;
    ide.nNF = 1520;
    // As a note of São Paulo carries it: the written offset does not hang on the machine.
    ide.dEmi = DataHora{2025, 3, 10, 10, 20, 30}.comOffset(-180);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taProducao;
    ide.finNFe = fnNormal;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    ide.indIntermed = iinSemIntermediador;
    ide.procEmi = procEmi0;
    ide.verProc = "Zefra 1.0";

    auto& e = n.Emit;
    // The issuer's CNPJ, IE and phone carry punctuation while infRespTec holds bare digits, so
    // code reading the note meets both forms.
    e.CNPJCPF = "11.222.333/0001-81";
    e.xNome = "Drogaria São João & Filhos Ltda";
    e.xFant = "Farmácia Zefra";
    e.EnderEmit.xLgr = "Rua das Acácias";
    e.EnderEmit.nro = "120";
    e.EnderEmit.xBairro = "Centro";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "São Paulo";
    e.EnderEmit.UF = "SP";
    // The CEP is a number, so 01001-000 loses its leading zero and has to be padded back to eight
    // digits when written.
    e.EnderEmit.CEP = 1001000;
    e.EnderEmit.fone = "(11) 3333-4444";
    e.IE = "110.042.490.114";
    // Builders for the normal regime must overwrite this after the header call, or their CST items
    // would sit under a Simples Nacional issuer.
    e.CRT = crtSimplesNacional;

    auto& r = n.infRespTec;
    r.CNPJ = "11222333000181";
    r.xContato = "Suporte Zefra";
    r.email = "suporte@zefra.local";
    r.fone = "1133334444";
    n.Transp.modFrete = mfSemFrete;
    Assinatura(n);
}

void DestinatarioPJ(TNFe& n)
{
    auto& d = n.Dest;
    d.CNPJCPF = "11444777000161";
    d.xNome = "Clínica Bem-Estar Ltda";
    d.EnderDest.xLgr = "Avenida Paulista";
    d.EnderDest.nro = "1000";
    d.EnderDest.xBairro = "Bela Vista";
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = "São Paulo";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 1310100;
    d.indIEDest = inNaoContribuinte;
    d.email = "compras@bemestar.local";
}

void VendaSimplesNacional(TNFe& n)
{
    PreencherCabecalho(n, 55);
    DestinatarioPJ(n);
    n.Ide.indFinal = cfConsumidorFinal;
    auto& a = Item(n, "1001", "Álcool gel 70% <500 ml>", "22089000", "5102", "3", "12.90", "38.70");
    a.Imposto.ICMS.orig = orig0;
    a.Imposto.ICMS.CSOSN = csosn102;
    // 2.5 × 19.9900000001 is 49.97500000025, which rounds to 49.98. The name contains quotes, and
    // the first item's contains a less-than sign, so both need escaping in XML.
    auto& b =
        Item(n, "1002", "Luva de procedimento \"M\"", "40151900", "5102", "2.5", "19.9900000001", "49.98");
    b.Imposto.ICMS.CSOSN = csosn101;
    b.Imposto.ICMS.pCredSN = D("1.25");
    // 1.25% of 49.98 is 0.62475, rounded to 0.62.
    b.Imposto.ICMS.vCredICMSSN = D("0.62");
    // 38.70 + 49.98 = 88.68; the payment, the invoice and its single instalment repeat this sum.
    TotalSimples(n, "88.68");
    auto& p = n.pag.New();
    p.tPag = fpBoletoBancario;
    p.vPag = D("88.68");
    n.Cobr.fat.nFat = "1520";
    n.Cobr.fat.vOrig = D("88.68");
    n.Cobr.fat.vLiq = D("88.68");
    auto& dup = n.Cobr.dup.New();
    dup.nDup = "001";
    dup.dVenc = {2025, 4, 10};
    dup.vDup = D("88.68");
    n.InfAdic.infCpl = "Documento emitido por ME ou EPP optante pelo Simples Nacional.";
}

void VendaRegimeNormalComST(TNFe& n)
{
    PreencherCabecalho(n, 55);
    DestinatarioPJ(n);
    // DestinatarioPJ marks the recipient as a non-contributor, so the indicator and the IE are
    // changed together after it.
    n.Dest.indIEDest = inContribuinte;
    n.Dest.IE = "110.042.490.114";
    n.Ide.indFinal = cfNao;
    n.Emit.CRT = crtRegimeNormal;
    auto& a = Item(n, "2001", "Protetor solar FPS 50", "33049990", "5401", "10", "45.00", "450.00");
    a.Prod.CEST = "20.024.00";
    auto& icms = a.Imposto.ICMS;
    icms.CST = cst10;
    icms.modBC = mbcValorOperacao;
    icms.vBC = D("450.00");
    icms.pICMS = D("18.00");
    icms.vICMS = D("81.00");
    icms.modBCST = mbstMargemValorAgregado;
    icms.pMVAST = D("42.15");
    // 450.00 raised by the 42.15% margin is 639.675, rounded to 639.68. At 18% that gives 115.14,
    // and taking off the 81.00 of own ICMS leaves the 34.14 of ST.
    icms.vBCST = D("639.68");
    icms.pICMSST = D("18.00");
    icms.vICMSST = D("34.14");
    a.Imposto.IPI.cEnq = "999";
    a.Imposto.IPI.CST = ipi50;
    a.Imposto.IPI.vBC = D("450.00");
    a.Imposto.IPI.pIPI = D("5.00");
    a.Imposto.IPI.vIPI = D("22.50");
    a.Imposto.PIS.CST = pis01;
    a.Imposto.PIS.vBC = D("450.00");
    a.Imposto.PIS.pPIS = D("1.65");
    a.Imposto.PIS.vPIS = D("7.43");
    a.Imposto.COFINS.CST = cof01;
    a.Imposto.COFINS.vBC = D("450.00");
    a.Imposto.COFINS.pCOFINS = D("7.60");
    a.Imposto.COFINS.vCOFINS = D("34.20");
    a.Imposto.vTotTrib = D("145.27");
    auto& t = n.Total.ICMSTot;
    t.vBC = D("450.00");
    t.vICMS = D("81.00");
    t.vBCST = D("639.68");
    t.vST = D("34.14");
    t.vProd = D("450.00");
    t.vIPI = D("22.50");
    t.vPIS = D("7.43");
    t.vCOFINS = D("34.20");
    // Products 450.00 + ST 34.14 + IPI 22.50 = 506.64. ICMS, PIS and COFINS are not added, and the
    // payment must match this sum.
    t.vNF = D("506.64");
    t.vTotTrib = D("145.27");
    n.Transp.modFrete = mfContaEmitente;
    n.Transp.transporta.CNPJCPF = "11444777000161";
    n.Transp.transporta.xNome = "Transportes Rápidos";
    n.Transp.transporta.UF = "SP";
    auto& vol = n.Transp.vol.New();
    vol.qVol = 2;
    vol.esp = "CAIXA";
    vol.pesoB = D("12.5");
    vol.lacres.New().nLacre = "L-001";
    auto& p = n.pag.New();
    p.indPag = ipPrazo;
    p.tPag = fpDuplicataMercantil;
    p.vPag = D("506.64");
}

// A consumer note paid by card, with no recipient filled in and with change to give back.
void NFCeComCartao(TNFe& n)
{
    PreencherCabecalho(n, 65);
    n.Ide.idDest = doInterna;
    auto& a =
        Item(n, "3001", "Dipirona sódica 500 mg 10 comprimidos", "30049099", "5102", "1", "8.49", "8.49");
    a.Imposto.ICMS.CSOSN = csosn102;
    a.Imposto.vTotTrib = D("2.35");
    auto& b = Item(n, "3002", "Fralda infantil G", "96190000", "5405", "1", "59.90", "59.90");
    b.Imposto.ICMS.CSOSN = csosn500;
    TotalSimples(n, "68.39");
    // Only the first item carries a tax estimate, so the total equals that item's 2.35.
    n.Total.ICMSTot.vTotTrib = D("2.35");
    auto& p = n.pag.New();
    p.indPag = ipVista;
    p.tPag = fpCartaoCredito;
    p.vPag = D("70.00");
    p.tpIntegra = tiPagIntegrado;
    p.CNPJ = "01027058000191";
    p.tBand = bcMasterCard;
    p.cAut = "A1B2C3";
    // Change belongs to the payment list as a whole, not to one payment: 70.00 − 68.39 = 1.61.
    n.pag.vTroco = D("1.61");
    n.infNFeSupl.qrCode =
        "https://www.nfce.fazenda.sp.gov.br/qrcode?p=35250311222333000181650010000015201123456787"
        "|2|1|1|3F2A61C0D8E4B5A79C1E0F2D3B4A5C6D7E8F9A0B";
    n.infNFeSupl.urlChave = "https://www.nfce.fazenda.sp.gov.br/consulta";
}

void Importacao(TNFe& n)
{
    PreencherCabecalho(n, 55);
    n.Ide.natOp = "COMPRA PARA COMERCIALIZACAO";
    n.Ide.tpNF = tnEntrada;
    n.Ide.idDest = doExterior;
    n.Ide.indFinal = cfNao;
    n.Ide.indPres = pcNao;
    n.Emit.CRT = crtRegimeNormal;
    auto& d = n.Dest;
    d.idEstrangeiro = "DE123456789";
    d.xNome = "Pharma Export GmbH";
    d.EnderDest.xLgr = "Hauptstrasse";
    d.EnderDest.nro = "5";
    d.EnderDest.xBairro = "Mitte";
    // A new recipient address starts as Brazil, so country code and name are both replaced for the
    // foreign party.
    d.EnderDest.cPais = 230;
    d.EnderDest.xPais = "ALEMANHA";
    d.indIEDest = inNaoContribuinte;
    auto& a = Item(n, "4001", "Termômetro digital", "90251190", "3102", "100", "25.1234", "2512.34");
    // Import data nests two lists under the product: a declaration, then its additions.
    auto& di = a.Prod.DI.New();
    di.nDI = "2512345678";
    di.dDI = {2025, 3, 1};
    di.xLocDesemb = "Porto de Santos";
    di.UFDesemb = "SP";
    di.dDesemb = {2025, 3, 5};
    di.tpViaTransp = tvMaritima;
    di.vAFRMM = D("314.04");
    di.tpIntermedio = tiContaPropria;
    di.cExportador = "PHEXP01";
    auto& adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdic = 1;
    adi.cFabricante = "PHEXP01";
    a.Imposto.II.vBC = D("2512.34");
    a.Imposto.II.vDespAdu = D("150.00");
    // 15% of 2512.34, rounded to 376.85.
    a.Imposto.II.vII = D("376.85");
    a.Imposto.II.vIOF = D("0");
    auto& icms = a.Imposto.ICMS;
    icms.orig = orig1;
    icms.CST = cst00;
    icms.modBC = mbcValorOperacao;
    icms.vBC = D("3500.00");
    icms.pICMS = D("18");
    icms.vICMS = D("630.00");
    a.Imposto.PIS.CST = pis50;
    a.Imposto.PIS.vBC = D("2512.34");
    a.Imposto.PIS.pPIS = D("2.10");
    a.Imposto.PIS.vPIS = D("52.76");
    a.Imposto.COFINS.CST = cof50;
    a.Imposto.COFINS.vBC = D("2512.34");
    a.Imposto.COFINS.pCOFINS = D("9.65");
    a.Imposto.COFINS.vCOFINS = D("242.44");
    auto& t = n.Total.ICMSTot;
    t.vBC = D("3500.00");
    t.vICMS = D("630.00");
    t.vProd = D("2512.34");
    t.vII = D("376.85");
    t.vPIS = D("52.76");
    t.vCOFINS = D("242.44");
    t.vNF = D("3142.34");
    auto& p = n.pag.New();
    // The note still gets one payment entry, marked as no payment and with a zero value.
    p.tPag = fpSemPagamento;
    p.vPag = D("0");
}

void Medicamento(TNFe& n)
{
    PreencherCabecalho(n, 55);
    DestinatarioPJ(n);
    auto& a = Item(n, "5001", "Amoxicilina 500 mg 21 cápsulas", "30041019", "5102", "2", "32.75", "65.50");
    a.Imposto.ICMS.CSOSN = csosn102;
    auto& m = a.Prod.med.New();
    m.cProdANVISA = "1234567890123";
    m.vPMC = D("41.37");
    auto& r = a.Prod.rastro.New();
    r.nLote = "LT2025A";
    // The lot quantity equals the quantity sold, 2, so one lot accounts for the whole item.
    r.qLote = D("2");
    r.dFab = {2025, 1, 15};
    r.dVal = {2027, 1, 15};
    a.infAdProd = "Venda sob prescrição médica; receita retida.";
    TotalSimples(n, "65.50");
    auto& p = n.pag.New();
    p.tPag = fpPIXDinamico;
    p.vPag = D("65.50");
}

// Adds IBS and CBS to the two items of VendaSimplesNacional, leaving their ICMS data as it was.
void ReformaTributaria(TNFe& n)
{
    VendaSimplesNacional(n);
    n.Ide.cMunFGIBS = 3550308;
    // The reference matters: looping over copies would leave the note's items unchanged.
    for (auto& item : n.Det) {
        auto& t = item.Imposto.IBSCBS;
        t.CST = cst000;
        t.cClassTrib = "000001";
        t.gIBSCBS.vBC = item.Prod.vProd;
        t.gIBSCBS.gIBSUF.pIBSUF = D("0.1");
        t.gIBSCBS.gIBSUF.vIBSUF = D("0.04");
        t.gIBSCBS.gIBSMun.pIBSMun = D("0");
        t.gIBSCBS.vIBS = D("0.04");
        t.gIBSCBS.gCBS.pCBS = D("0.9");
        t.gIBSCBS.gCBS.vCBS = D("0.35");
    }
    auto& tot = n.Total.IBSCBSTot;
    // The base is 38.70 + 49.98. The amounts are twice the fixed per-item ones, 2 × 0.04 = 0.08
    // and 2 × 0.35 = 0.70, so they hold only while the sale has two items.
    tot.vBCIBSCBS = D("88.68");
    tot.gIBS.gIBSUF.vIBSUF = D("0.08");
    tot.gIBS.vIBS = D("0.08");
    tot.gCBS.vCBS = D("0.70");
}

// Makes a note of any length from equal lines of 31.00. For itens = 3 the totals are 93.00 of
// products and 16.74 of ICMS. Zero or a negative count adds no items, but a payment is still
// appended.
void VendaComItens(TNFe& n, int itens)
{
    PreencherCabecalho(n, 55);
    DestinatarioPJ(n);
    n.Emit.CRT = crtRegimeNormal;
    Decimal total;
    for (int i = 0; i < itens; ++i) {
        auto& a = Item(n, "9000", "Medicamento genérico de teste", "30049099", "5102", "3", "10.3333333333",
                       "31.00");
        // Replaces the shared code so that lines can be told apart. The index starts at 0 while
        // nItem starts at 1, so the first line has nItem 1, code 9000 and lot L0.
        a.Prod.cProd = std::to_string(9000 + i);
        auto& icms = a.Imposto.ICMS;
        icms.CST = cst00;
        icms.modBC = mbcValorOperacao;
        icms.vBC = D("31.00");
        icms.pICMS = D("18.00");
        icms.vICMS = D("5.58");
        auto& r = a.Prod.rastro.New();
        r.nLote = "L" + std::to_string(i);
        r.qLote = D("3");
        r.dFab = {2025, 1, 1};
        r.dVal = {2026, 12, 31};
        a.Prod.med.New().cProdANVISA = "ISENTO";
        a.Prod.med[0].xMotivoIsencao = "Produto isento de registro";
        a.Prod.med[0].vPMC = D("12.00");
        total += D("31.00");
    }
    n.Total.ICMSTot.vBC = total;
    n.Total.ICMSTot.vICMS = D("5.58") * Decimal(itens);
    n.Total.ICMSTot.vProd = total;
    n.Total.ICMSTot.vNF = total;
    auto& p = n.pag.New();
    p.tPag = fpDinheiro;
    p.vPag = total;
}

// Swaps the items, totals and payments of an existing note for generated ones and keeps the rest,
// such as Ide, Emit and Dest. Unlike the builders above, it is meant for a note already filled.
void TrocarItensPorVenda(TNFe& n, int itens)
{
    TNFe modelo;
    VendaComItens(modelo, itens);
    n.Det.Clear();
    for (auto& item : modelo.Det) {
        // Lot and medicine data are dropped before the assignment below, so the new items arrive
        // without them.
        item.Prod.rastro.Clear();
        item.Prod.med.Clear();
        n.Det.New() = item;
    }
    // Totals and payments move together with the items, since all three derive from the same
    // count.
    n.Total = modelo.Total;
    n.pag = modelo.pag;
}

} // namespace exemplo
