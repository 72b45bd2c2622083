/*
 * Builds sample notes in memory and has TNFeW write each one as the older TXT form while it
 * generates the XML. Each filler function shapes one note and is passed by pointer to txtDe, which
 * sets the layout version and returns the text. The first test cuts that text down to record
 * identifiers, joins those of four notes and looks up each identifier the layout table lists for
 * that version. The second compares whole texts with stored files, so changing a value in the
 * notes it uses also means writing those files anew.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/legacy/layout_txt_nfe.h"
#include "fiscal/nfe/legacy/nfe_w.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace nfe;
using exemplo::D;

// Every record of the TXT layout reaches the TXT of a note that fills its group: a few notes
// together fill every group the older writer writes, with the alternatives (CNPJ or CPF, the
// ICMS, IPI, PIS and COFINS forms, the Simples Nacional codes) spread over them.
namespace {

// The document goes into CNPJCPF whether it is a fourteen-digit CNPJ or an eleven-digit CPF, so
// one helper serves both notes. The address is fixed because these tests vary only the document
// and the name.
void Endereco(TLocal& l, const char* documento, const char* nome)
{
    l.CNPJCPF = documento;
    l.xNome = nome;
    l.xLgr = "Rua do Porto";
    l.nro = "7";
    l.xBairro = "Cambui";
    l.cMun = 3509502;
    l.xMun = "Campinas";
    l.UF = "SP";
    l.CEP = 13010000;
    l.cPais = 1058;
    l.xPais = "BRASIL";
    l.IE = "ISENTO";
}

// The recipient, the pick-up and delivery places and an authorised reader, all with one document.
void Partes(TNFe& n, const char* documento, const char* destinatario, const char* retirada,
            const char* entrega)
{
    n.Dest.CNPJCPF = documento;
    n.Dest.xNome = destinatario;
    n.Dest.EnderDest.xLgr = "Avenida";
    n.Dest.EnderDest.nro = "1";
    n.Dest.EnderDest.xBairro = "Centro";
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.xMun = "Sao Paulo";
    n.Dest.EnderDest.UF = "SP";
    Endereco(n.Retirada, documento, retirada);
    Endereco(n.Entrega, documento, entrega);
    n.autXML.New().CNPJCPF = documento;
}

// Adds an item with the least common data and returns it by reference, so that the caller can fill
// the tax groups in place. Every item is worth 10, and the totals of the regime normal note count
// on that.
TDetCollectionItem& NovoItem(TNFe& n)
{
    auto& item = n.Det.New();
    auto& p = item.Prod;
    // Count is read after New has added the item, so numbering starts at 1 and the first product
    // code is "C1".
    p.nItem = static_cast<int>(n.Det.Count());
    p.cProd = "C" + std::to_string(p.nItem);
    p.xProd = "Produto";
    p.NCM = "30049099";
    p.CFOP = "5102";
    p.uCom = p.uTrib = "UN";
    p.qCom = p.qTrib = D("1");
    p.vUnCom = p.vUnTrib = p.vProd = D("10");
    item.Imposto.vTotTrib = D("1");
    return item;
}

// A note of layout 4.00 in the regime normal, with every group filled once and one item per
// form of the ICMS; the CNPJ forms of the parties.
void NotaRegimeNormal(TNFe& n)
{
    exemplo::PreencherCabecalho(n, 55);
    // Set after PreencherCabecalho, so this value stands whatever the helper put there.
    n.Emit.CRT = crtRegimeNormal;
    // One entry per kind of referenced document, each in its own NFref, so that every kind gives
    // its own record.
    auto& ref1 = n.Ide.NFref.New();
    ref1.refNFe = "35250311222333000181550010000015191123456780";
    auto& ref2 = n.Ide.NFref.New();
    ref2.RefNF = {35, "2503", "11222333000181", 1, 1, 15};
    auto& ref3 = n.Ide.NFref.New();
    ref3.RefNFP = {35, "2503", "11444777000161", "110042490114", "04", 1, 16};
    auto& ref4 = n.Ide.NFref.New();
    ref4.refCTe = "35250311222333000181570010000015191123456780";
    auto& ref5 = n.Ide.NFref.New();
    ref5.RefECF.mod = ecf2D;
    ref5.RefECF.nECF = "1";
    ref5.RefECF.nCOO = "123";

    auto& a = n.Avulsa;
    a.CNPJ = "11222333000181";
    a.xOrgao = "SEFAZ";
    a.matr = "123";
    a.xAgente = "Agente";
    a.UF = "SP";
    a.repEmi = "Reparticao";

    Partes(n, "11444777000161", "Cliente", "Retirada", "Entrega");

    // The order matters further down, where items are picked by index: Det[0] is the cst00 item,
    // Det[1] cst10, Det[2] cst20, Det[3] cst30 and Det[4] cst40. A new form is best added at the
    // end.
    const TpcnCSTIcms formas[] = {cst00, cst10, cst20, cst30, cst40,     cst51,   cst60,
                                  cst70, cst90, cst80, cst81, cstPart10, cstRep41};
    for (TpcnCSTIcms cst : formas) {
        auto& item = NovoItem(n);
        auto& icms = item.Imposto.ICMS;
        icms.CST = cst;
        icms.modBC = mbcValorOperacao;
        // All thirteen items get the same wide set of values, so the CST is what tells one form
        // from another.
        icms.vBC = icms.pICMS = icms.vICMS = icms.vBCST = icms.pICMSST = icms.vICMSST = D("1");
        icms.vBCSTRet = icms.vICMSSTRet = icms.vBCSTDest = icms.vICMSSTDest = D("1");
        icms.pRedBC = icms.pDif = icms.vICMSOp = icms.vICMSDif = icms.vICMSDeson = D("1");
        icms.UFST = "RJ";
        // In the NF-e layout UFST and pBCOp belong to the group that shares the ICMS between
        // states, which cstPart10 stands for here.
        icms.pBCOp = D("50");
    }
    // The first item carries every product group, the tax groups with rates and the returned IPI.
    auto& item = n.Det[0];
    auto& p = item.Prod;
    p.NVE.New().NVE = "AA0001";
    p.CEST = "1300100";
    auto& di = p.DI.New();
    di.nDI = "2512345678";
    di.dDI = {2025, 3, 1};
    di.xLocDesemb = "Santos";
    di.UFDesemb = "SP";
    di.dDesemb = {2025, 3, 5};
    di.cExportador = "EXP";
    auto& adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdic = 1;
    adi.cFabricante = "FAB";
    auto& exp = p.detExport.New();
    exp.nDraw = "20250000001";
    exp.nRE = "250000000001";
    exp.chNFe = "35250311222333000181550010000015191123456780";
    exp.qExport = D("1");
    auto& r = p.rastro.New();
    r.nLote = "L1";
    r.qLote = D("1");
    r.dFab = {2025, 1, 1};
    r.dVal = {2026, 1, 1};
    p.veicProd.chassi = "9BWZZZ377VT004251";
    p.med.New().cProdANVISA = "1234567890123";
    // Weapons and fuel open the same record group: the weapon goes on the next item.
    auto& arma = n.Det[1].Prod.arma.New();
    arma.nSerie = "1";
    arma.nCano = "1";
    arma.descr = "Arma";
    p.comb.cProdANP = 320102001;
    p.comb.descANP = "GASOLINA";
    p.comb.UFCons = "SP";
    p.comb.CIDE.qBCProd = p.comb.CIDE.vAliqProd = p.comb.CIDE.vCIDE = D("1");
    p.comb.encerrante = {1, 1, 1, D("1"), D("2")};
    // One value in each of the fuel's ICMS groups; the record test below leaves their records out
    // for layout 2.00.
    p.comb.ICMSComb.vBCICMS = p.comb.ICMSInter.vBCICMSSTDest = p.comb.ICMSCons.vBCICMSSTCons = D("1");
    p.nRECOPI = "20250000000000000001";
    auto& imp = item.Imposto;
    imp.ICMSUFDest.pICMSInterPart = D("100");
    imp.ICMSUFDest.vBCUFDest = D("10");
    imp.IPI.CST = ipi50;
    imp.IPI.vBC = imp.IPI.pIPI = imp.IPI.vIPI = D("1");
    imp.II.vBC = imp.II.vII = D("1");
    imp.PIS.CST = pis01;
    imp.PIS.vBC = imp.PIS.pPIS = imp.PIS.vPIS = D("1");
    imp.PISST.vBC = imp.PISST.pPIS = imp.PISST.vPIS = D("1");
    imp.COFINS.CST = cof01;
    imp.COFINS.vBC = imp.COFINS.pCOFINS = imp.COFINS.vCOFINS = D("1");
    imp.COFINSST.vBC = imp.COFINSST.pCOFINS = imp.COFINSST.vCOFINS = D("1");
    item.pDevol = D("10");
    item.vIPIDevol = D("1");
    item.infAdProd = "Informacao";
    // The quantity forms, the untaxed forms and the other operations on the next items.
    auto& q = n.Det[1].Imposto;
    q.IPI.CST = ipi50;
    // Same CST as on the first item, but charged by quantity and unit value instead of base and
    // rate, so both ways of writing one code are covered.
    q.IPI.qUnid = q.IPI.vUnid = q.IPI.vIPI = D("1");
    q.PIS.CST = pis03;
    q.PIS.qBCProd = q.PIS.vAliqProd = q.PIS.vPIS = D("1");
    q.PISST.qBCProd = q.PISST.vAliqProd = q.PISST.vPIS = D("1");
    q.COFINS.CST = cof03;
    q.COFINS.qBCProd = q.COFINS.vAliqProd = q.COFINS.vCOFINS = D("1");
    q.COFINSST.qBCProd = q.COFINSST.vAliqProd = q.COFINSST.vCOFINS = D("1");
    auto& nt = n.Det[2].Imposto;
    // These codes need no base, rate or amount, so only the CST is filled.
    nt.IPI.CST = ipi51;
    nt.PIS.CST = pis04;
    nt.COFINS.CST = cof04;
    auto& o1 = n.Det[3].Imposto;
    o1.PIS.CST = pis99;
    o1.PIS.vBC = o1.PIS.pPIS = o1.PIS.vPIS = D("1");
    o1.COFINS.CST = cof99;
    o1.COFINS.vBC = o1.COFINS.pCOFINS = o1.COFINS.vCOFINS = D("1");
    // Code 99 takes either form: the item before this one gives a base and a rate, this one a
    // quantity and a value per unit.
    auto& o2 = n.Det[4].Imposto;
    o2.PIS.CST = pis99;
    o2.PIS.qBCProd = o2.PIS.vAliqProd = o2.PIS.vPIS = D("1");
    o2.COFINS.CST = cof99;
    o2.COFINS.qBCProd = o2.COFINS.vAliqProd = o2.COFINS.vCOFINS = D("1");
    auto& servico = NovoItem(n).Imposto.ISSQN;
    servico.cListServ = "01.07";
    servico.vBC = servico.vAliq = servico.vISSQN = D("1");
    servico.cMunFG = 3550308;
    servico.cSitTrib = istNormal; // the layouts before 3.10 know a service item by it

    auto& t = n.Total;
    // Thirteen ICMS items and the service item make 14, and 14 x 10 = 140. Adding an item calls
    // for a new total, and for the same change in the invoice, the instalment and the payment.
    t.ICMSTot.vProd = t.ICMSTot.vNF = D("140");
    t.ICMSTot.vFCPUFDest = t.ICMSTot.vICMSUFDest = t.ICMSTot.vICMSUFRemet = D("1");
    t.ISSQNtot.vServ = t.ISSQNtot.vBC = t.ISSQNtot.vISS = D("1");
    t.ISSQNtot.dCompet = {2025, 3, 10};
    t.retTrib.vRetPIS = D("1");

    auto& tr = n.Transp;
    tr.modFrete = mfContaEmitente;
    tr.transporta.CNPJCPF = "11444777000161";
    tr.transporta.xNome = "Transportadora";
    tr.retTransp.vServ = D("1");
    tr.retTransp.CFOP = "5353";
    tr.retTransp.cMunFG = 3550308;
    tr.veicTransp.placa = "ABC1234";
    // A real shipment would use one means of transport; vehicle, trailer, wagon and ferry are
    // filled together to reach all their records.
    tr.reboque.New().placa = "DEF5678";
    tr.vagao = "V1";
    tr.balsa = "B1";
    auto& vol = tr.vol.New();
    vol.qVol = 1;
    vol.lacres.New().nLacre = "L1";

    n.Cobr.fat = {"1", D("140"), D("0"), D("140")};
    auto& dup = n.Cobr.dup.New();
    dup.nDup = "001";
    dup.dVenc = {2025, 4, 10};
    dup.vDup = D("140");
    auto& pag = n.pag.New();
    pag.tPag = fpCartaoCredito;
    pag.vPag = D("150");
    pag.tpIntegra = tiPagIntegrado;
    pag.CNPJ = "01027058000191";
    pag.tBand = bcMasterCard;
    pag.cAut = "A1";
    // Change agrees with the payment: 150 paid less 10 gives the 140 of the note.
    n.pag.vTroco = D("10");

    n.InfAdic.infCpl = "Complemento";
    n.InfAdic.obsCont.New() = {"Campo", "Texto"};
    n.InfAdic.obsFisco.New() = {"Campo", "Texto"};
    n.InfAdic.procRef.New().nProc = "123";
    n.exporta.UFEmbarq = n.exporta.UFSaidaPais = "SP";
    n.exporta.xLocEmbarq = "Santos";
    n.exporta.xLocExporta = "Santos";
    n.compra.xPed = "P1";
    n.cana.safra = "2024/2025";
    n.cana.ref = "03/2025";
    n.cana.forDia.New() = {1, D("1")};
    n.cana.deduc.New() = {"Deducao", D("1")};
}

// The Simples Nacional codes, and the CPF forms of every party.
void NotaSimplesComCPF(TNFe& n)
{
    exemplo::PreencherCabecalho(n, 55);
    // Replaces the issuer's document after the header is filled; in the other order the helper
    // could overwrite it.
    n.Emit.CNPJCPF = "12345678909";
    auto& ref = n.Ide.NFref.New();
    ref.RefNFP = {35, "2503", "12345678909", "ISENTO", "04", 1, 16};
    Partes(n, "12345678909", "Consumidor", "", "");
    n.Transp.transporta.CNPJCPF = "12345678909";
    // Six codes are enough for the Simples Nacional groups: in the layout 103, 300 and 400 share
    // the group of 102, and 203 that of 202.
    for (TpcnCSOSNIcms csosn : {csosn101, csosn102, csosn201, csosn202, csosn500, csosn900}) {
        auto& icms = NovoItem(n).Imposto.ICMS;
        icms.CSOSN = csosn;
        icms.pCredSN = icms.vCredICMSSN = icms.vBCST = icms.vICMSST = icms.vBCSTRet = icms.vBC = D("1");
    }
}

void NotaEstrangeiro(TNFe& n)
{
    exemplo::Importacao(n);
}

// Before 4.00 only the NFC-e has payments.
void NotaConsumidor(TNFe& n)
{
    exemplo::NFCeComCartao(n);
}

// The TXT comes as a by-product of GerarXml, so the options and the CSRT fields are set before
// that call. An idCSRT of 0 leaves the CSRT text empty.
QString txtDe(void (*preencher)(TNFe&), const char* versao, int idCSRT = 0)
{
    TNFe nota;
    preencher(nota);
    nota.infNFe.versao = QString::fromLatin1(versao).toDouble();
    TNFeW w(nota);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.IdCSRT = idCSRT;
    w.CSRT = idCSRT ? "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" : "";
    w.GerarXml();
    return w.Gerador.ArquivoFormatoTXT;
}

// Records end in a carriage return and their fields are split by bars, so "h|1|" gives "H". Being
// a set, it keeps one entry however many items repeat a record.
QSet<QString> registrosDoTXT(void (*preencher)(TNFe&), const char* versao, int idCSRT = 0)
{
    QSet<QString> registros;
    for (const QString& linha : txtDe(preencher, versao, idCSRT).split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        registros.insert(linha.section(QLatin1Char('|'), 0, 0).toUpper());
    return registros;
}

} // namespace

TEST(CoberturaTXT, CadaRegistroDoLayoutChegaAoTXT)
{
    for (const char* versao : {"4.00", "3.10", "2.00", "1.10"}) {
        // Only this note carries a CSRT id; one is enough, since the records of all four notes are
        // joined.
        QSet<QString> vistos = registrosDoTXT(NotaRegimeNormal, versao, 1);
        vistos += registrosDoTXT(NotaSimplesComCPF, versao);
        vistos += registrosDoTXT(NotaEstrangeiro, versao);
        vistos += registrosDoTXT(NotaConsumidor, versao);
        static const QRegularExpression registro(QStringLiteral("^<[^>]+>\\s*([^|]+)"));
        for (const QString& linha : LinhasLayoutTXTNFe(versao)) {
            // Takes the text between the leading tag and the first bar: "<x> B02|a|b" gives "B02".
            // It is not upper-cased as the TXT records are, so the layout table must hold its
            // identifiers in capitals.
            const QString id = registro.match(linha).captured(1).trimmed();
            // The fuel's ICMS groups are written before layout 2.00 only, though 2.00 lists them.
            if (QStringList{"L109", "L114", "L117"}.contains(id) && QString(versao) == "2.00")
                continue;
            // EXPECT rather than ASSERT lets the loop go on, so one run names every absent record.
            // The check is one-way: a record in the TXT that the layout does not list goes
            // unreported.
            EXPECT_TRUE(vistos.contains(id)) << versao << " " << linha.toStdString();
        }
    }
}

// The whole TXT of the notes above against their golden copies (NFE_ATUALIZAR_GOLDEN=1 writes them
// anew): every record in its place with its values.
TEST(CoberturaTXT, NotasCompletasIguaisAosArquivosDeReferencia)
{
    const struct
    {
        // Also the golden file's name without its extension, so renaming a case means renaming its
        // file.
        const char* nome;
        void (*preencher)(TNFe&);
        const char* versao;
    } casos[] = {
        {"completa_regime_normal_4.00", NotaRegimeNormal, "4.00"},
        {"completa_simples_cpf_4.00", NotaSimplesComCPF, "4.00"},
        {"completa_regime_normal_1.10", NotaRegimeNormal, "1.10"},
    };
    for (const auto& c : casos) {
        const std::string txt =
            txtDe(c.preencher, c.versao, 1).replace(QLatin1Char('\r'), "\r\n").toStdString();
        const std::string golden = std::string(NFE_TEST_DIR) + "/golden/" + c.nome + ".txt";
        // Any value of the variable turns writing on, even "0", as only its presence is tested.
        // The comparison below then reads back what was just written, so such a run says nothing
        // about whether the content is right.
        if (std::getenv("NFE_ATUALIZAR_GOLDEN"))
            esquema::GravarArquivo(golden, txt);
        EXPECT_EQ(esquema::LerArquivo(golden), txt) << golden;
    }
}
