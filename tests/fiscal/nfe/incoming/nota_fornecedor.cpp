/*
 * Builds signed supplier notes as text for the purchase entry tests. The public generators differ
 * only in what they pass to the common builder: instalments and a recipient, a caller's change, or
 * the full set of carrier, tax and payment data. The builder fills an example sale, applies the
 * change, signs, then wraps the result with a protocol made here, so no authority is contacted.
 * Nothing is kept between calls.
 */
#include "nota_fornecedor.h"

#include "notas_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_teste.h"

#include "fiscal/nfe/component/zedi_nfe.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

NotaFornecedor Gerar(const QTemporaryDir& pasta, int itens, int numero, int parcelas,
                     const QString& destinatario, const std::function<void(nfe::TNFe&)>& completar)
{
    // The component lives for this call only and `n` refers into it, so what the caller needs is
    // copied into the returned strings.
    TZEDiNFe componente;
    ConfigurarComponente(componente, pasta);
    NotaFiscal& n = componente.NotasFiscais.Add();
    exemplo::VendaComItens(n.NFe, itens);
    n.NFe.Ide.nNF = numero;
    // The code follows from the number, so equal numbers give equal codes: 1520 gives 10010640.
    n.NFe.Ide.cNF = 10000000 + numero * 7;
    n.NFe.Ide.tpAmb = taHomologacao;
    n.NFe.Dest.CNPJCPF = destinatario.toStdString();
    n.NFe.InfAdic.infCpl = "Pedido 77";
    // The month is 4 + p and the label is "00" plus one digit, so both stay well formed up to nine
    // instalments: the ninth is "009", due in December.
    for (int p = 0; p < parcelas; ++p) {
        auto& d = n.NFe.Cobr.dup.New();
        d.nDup = "00" + std::to_string(p + 1);
        d.dVenc = {2025, 4 + p, 10};
        d.vDup = nfe::Decimal(31 * itens) * nfe::Decimal("1");
    }
    // Runs after the defaults, so it can override any of them, and before the certificate choice
    // below, which reads the issuer's CNPJ it may have changed. An empty function is skipped.
    if (completar)
        completar(n.NFe);
    // A supplier whose CNPJ holds letters signs with a certificate of its own.
    if (QString::fromStdString(n.NFe.Emit.CNPJCPF).contains(QRegularExpression("[A-Za-z]")))
        UsarCertificado(componente, CertificadosTeste::Obter().alfanumericoPfx);
    n.GerarXML();
    n.Assinar();
    QString nota = n.XMLAssinadoDaNota();
    // The note is nested inside nfeProc, and XML allows a declaration only at the very start of a
    // document.
    nota.remove(QRegularExpression("^<\\?xml[^>]*>\\s*"));
    const QString chave = n.ChaveNumerica();
    NotaFornecedor f;
    f.chave = chave;
    // The protocol repeats the note's own key and the digest left by the signing, so this text can
    // only be put together after Assinar. Its number and time are the same for every note.
    f.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
            nota +
            "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>" +
            chave +
            "</chNFe><dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
            "<digVal>" +
            QString::fromStdString(n.NFe.Signature.DigestValue) +
            "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da "
            "NF-e</xMotivo></infProt></protNFe></nfeProc>";
    return f;
}

nfe::Decimal D(const char* t)
{
    return nfe::Decimal(t);
}

// The tax amounts are fixed and fit items worth 31.00 each; they are not computed from the item's
// price.
void Completar(nfe::TNFe& n)
{
    const int itens = int(n.Det.Count());
    auto& e0 = n.Emit;
    e0.xNome = "DROGARIA O'BRIEN & FILHOS LTDA";
    e0.xFant = "FARMACIA ZEFRA";
    e0.EnderEmit.xLgr = "RUA DAS ACACIAS";
    e0.EnderEmit.xBairro = "CENTRO";
    e0.EnderEmit.xMun = "SAO PAULO";
    e0.EnderEmit.CEP = 1001000;
    auto& d0 = n.Dest;
    d0.xNome = "CLINICA BEM ESTAR LTDA";
    d0.EnderDest.xLgr = "AVENIDA PAULISTA";
    d0.EnderDest.xBairro = "BELA VISTA";
    d0.EnderDest.xMun = "SAO PAULO";
    d0.email = "compras@clinica.com.br";
    int i = 0;
    for (auto& det : n.Det) {
        det.Prod.xProd = "MEDICAMENTO GENERICO " + std::to_string(++i);
        det.Prod.indEscala = nfe::ieRelevante;
        auto& icms = det.Imposto.ICMS;
        icms.CST = cst10;
        icms.orig = orig0;
        icms.vBCFCP = D("31.00");
        icms.pFCP = D("2.00");
        icms.vFCP = D("0.62");
        icms.modBCST = nfe::mbstMargemValorAgregado;
        icms.pMVAST = D("33.00");
        // 31.00 plus the 33% margin gives 41.23. 18% of that is 7.42, less 5.58 (18% of 31.00)
        // leaves the 1.84 of vICMSST.
        icms.vBCST = D("41.23");
        icms.pICMSST = D("18.00");
        icms.vICMSST = D("1.84");
        icms.vBCFCPST = D("41.23");
        icms.pFCPST = D("2.00");
        icms.vFCPST = D("0.20");
        auto& ipi = det.Imposto.IPI;
        ipi.cEnq = "999";
        ipi.CST = nfe::ipi50;
        ipi.vBC = D("31.00");
        ipi.pIPI = D("5.00");
        ipi.vIPI = D("1.55");
        det.Imposto.PIS.CST = nfe::pis07;
        det.Imposto.COFINS.CST = nfe::cof07;
    }
    // Totals multiply the already rounded item amounts, so they match the sum of the items: two
    // items give a vST of 3.68.
    const nfe::Decimal k(itens);
    auto& t = n.Total.ICMSTot;
    t.vBCST = D("41.23") * k;
    t.vST = D("1.84") * k;
    t.vFCP = D("0.62") * k;
    t.vFCPST = D("0.20") * k;
    t.vIPI = D("1.55") * k;
    // vFCP stays out of the sum, while ST, its FCP and IPI are added to the products. The invoice,
    // instalment and payment below copy this value, so it must be set first.
    t.vNF = t.vProd + t.vST + t.vFCPST + t.vIPI;
    n.Transp.modFrete = nfe::mfContaEmitente;
    auto& tr = n.Transp.transporta;
    tr.CNPJCPF = "22333444000181";
    tr.xNome = "TRANSPORTES RAPIDOS LTDA";
    tr.IE = "111222333444";
    tr.xEnder = "RODOVIA DOS BANDEIRANTES, KM 20";
    tr.xMun = "JUNDIAI";
    tr.UF = "SP";
    n.Transp.veicTransp.placa = "ABC1D23";
    n.Transp.veicTransp.UF = "SP";
    auto& v1 = n.Transp.vol.New();
    v1.qVol = 2;
    v1.esp = "CAIXA";
    v1.marca = "ZEFRA";
    v1.nVol = "1";
    v1.pesoL = D("1.500");
    v1.pesoB = D("1.800");
    v1.lacres.New().nLacre = "LAC-001";
    auto& v2 = n.Transp.vol.New();
    v2.qVol = 1;
    v2.esp = "ENVELOPE";
    v2.marca = "ZEFRA";
    v2.nVol = "2";
    v2.pesoL = D("0.200");
    v2.pesoB = D("0.250");
    auto& r = n.Retirada;
    r.CNPJCPF = "55666777000181";
    r.xLgr = "RUA DO DEPOSITO";
    r.nro = "450";
    r.xBairro = "MOOCA";
    r.cMun = 3550308;
    r.xMun = "SAO PAULO";
    r.UF = "SP";
    auto& e = n.Entrega;
    e.CNPJCPF = "11444777000161";
    e.xLgr = "RUA DA FARMACIA, LOJA 2";
    e.nro = "300";
    e.xBairro = "CENTRO";
    e.cMun = 3509502;
    e.xMun = "CAMPINAS";
    e.UF = "SP";
    n.Cobr.fat.nFat = "1520";
    n.Cobr.fat.vOrig = t.vNF;
    n.Cobr.fat.vLiq = t.vNF;
    auto& d = n.Cobr.dup.New();
    d.nDup = "001";
    d.dVenc = {2025, 4, 10};
    d.vDup = t.vNF;
    // Drops payments already in the note, leaving one for the whole vNF.
    n.pag.Clear();
    auto& p = n.pag.New();
    p.tPag = nfe::fpBoletoBancario;
    p.vPag = t.vNF;
}

} // namespace

NotaFornecedor GerarNotaFornecedor(const QTemporaryDir& pasta, int itens, int numero, int parcelas,
                                   const QString& destinatario)
{
    return Gerar(pasta, itens, numero, parcelas, destinatario, {});
}

NotaFornecedor GerarNotaFornecedorMudada(const QTemporaryDir& pasta, int itens,
                                         const std::function<void(nfe::TNFe&)>& mudar, int numero)
{
    return Gerar(pasta, itens, numero, 0, "11444777000161", mudar);
}

NotaFornecedor GerarNotaFornecedorCompleta(const QTemporaryDir& pasta, int itens, int numero)
{
    // Zero instalments here, because Completar adds its own "001".
    return Gerar(pasta, itens, numero, 0, "11444777000161", Completar);
}

// Old contents are replaced and the text is stored as UTF-8. The path is returned even if the file
// cannot be opened.
QString GravarArquivoTeste(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
    return arquivo;
}
