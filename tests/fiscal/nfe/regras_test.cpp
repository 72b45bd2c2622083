// The rejection rules checked before sending: a note that passes them all, then one change at a time
// and the rejection code it must bring.
#include "notas_exemplo.h"
#include "support/componente_teste.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using nfe::Decimal;

// Gives the current time at UTC-3, moved back by minutosAntes; a negative value moves it forward.
// At 12:00 UTC, agora(16) is 08:44 and agora(-10) is 09:10, both marked -03:00. The rules compare
// dates with the clock, so fixed dates would not do here.
nfe::DataHora agora(int minutosAntes = 0)
{
    // Starting from UTC keeps the result independent of the time zone of the machine. The three
    // hours taken off here and the -180 minutes given to comOffset describe the same offset and
    // must change together.
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600 - minutosAntes * 60);
    return nfe::DataHora{t.date().year(), t.date().month(),  t.date().day(),
                         t.time().hour(), t.time().minute(), t.time().second()}
        .comOffset(-180);
}

// GoogleTest builds a new fixture for each test, so notes added to the component by one case are
// not seen by the next. The derived classes below add a table row to it.
class Regras : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarComponente(nfe, pasta); }
    // Adds a note that should break no rule, so that a later change is the sole cause of a
    // rejection. The value 65 selects the NFC-e and anything else the sale. The reference is to a
    // note kept by the component, which must outlive its use.
    NotaFiscal& nota(int modelo)
    {
        NotaFiscal& n = modelo == 65 ? AdicionarNFCe(nfe, 41) : AdicionarVenda(nfe, 41);
        // A valid state registration; the cases that need an invalid one change its last digit,
        // 110042490115.
        n.NFe.Emit.IE = "110042490114";
        n.NFe.Dest.indIEDest = inNaoContribuinte;
        // The date has to be recent: an issue 31 days old brings 228, and an NFC-e issued 16
        // minutes ago brings 704.
        n.NFe.Ide.dEmi = agora();
        // Instalments and invoice data of the example are dropped, so cases that need them start
        // from an empty list and known amounts.
        n.NFe.Cobr.dup.Clear();
        n.NFe.Cobr.fat = {};
        // The NF-e keeps an invoice with original and net value both zero. The cases build on
        // that: a discount of 1 exceeds the original value (895), and a net value of 1 no longer
        // matches it (902). The NFC-e gets no invoice values, as one with invoice data is refused
        // with 760.
        if (modelo == 55)
            n.NFe.Cobr.fat.vOrig = n.NFe.Cobr.fat.vLiq = exemplo::D("0");
        return n;
    }
    // Generates first and validates afterwards, so the access key is built from the note as it
    // stands at the call. Changes made before calling this are in the key; RegraPorCaso does it
    // the other way round. The text is returned instead of the result, and is empty when nothing
    // failed.
    QString falhas(NotaFiscal& n)
    {
        n.GerarXML();
        n.ValidarRegrasdeNegocios();
        return n.ErrosDeRegras;
    }
    // Declared before the component, so it is created first and destroyed last: the folder still
    // exists while the component is being destroyed.
    QTemporaryDir pasta;
    TZEDiNFe nfe;
};

// The baseline for the tables below: if the unchanged notes already failed, a case could find its
// code for the wrong reason. Validating a second time must also succeed, without generating the
// XML again.
TEST_F(Regras, NotasDeExemploPassam)
{
    for (int modelo : {55, 65}) {
        NotaFiscal& n = nota(modelo);
        EXPECT_EQ(falhas(n), "") << modelo;
        EXPECT_TRUE(n.ValidarRegrasdeNegocios());
    }
}

// One row: a change to a valid note, plus a code that must show up, one that must not, or both. A
// row with both codes empty would check nothing.
struct CasoRegra
{
    const char* nome;
    int modelo;
    // Runs inside the test, not when the table is built, so a call to agora in it gives the time
    // of the test and not that of program start.
    std::function<void(nfe::TNFe&)> mudar;
    const char* codigo;  // must be reported (empty: none)
    const char* ausente; // must not be reported (empty: none)
};

// Regras already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegraPorCaso : public Regras, public ::testing::WithParamInterface<CasoRegra>
{
};

// Looks only at the codes the row names. Other rejections caused by the same change are tolerated,
// so a row does not need to list its side effects.
TEST_P(RegraPorCaso, RejeicaoEsperada)
{
    const CasoRegra& c = GetParam();
    NotaFiscal& n = nota(c.modelo);
    // Must come before the change. The key is then built from the valid note and keeps the old
    // values, which is how CampoDaChaveAlterado gets 502: the series becomes 9 while the key still
    // holds the former one.
    n.GerarXML();
    // A change may touch the key itself: ChaveComDigitoErrado flips the lowest bit of the last
    // character of Id, which turns a digit into its neighbour (4 into 5, 9 into 8), so it is still
    // a digit but the wrong one.
    c.mudar(n.NFe);
    n.ValidarRegrasdeNegocios();
    if (*c.codigo) {
        // The hyphen is part of the search because the report writes the code followed by one;
        // three digits alone could also turn up inside a number in the message.
        EXPECT_TRUE(n.ErrosDeRegras.contains(QString::fromLatin1(c.codigo) + "-"))
            << n.ErrosDeRegras.toStdString();
    }
    if (*c.ausente) {
        EXPECT_FALSE(n.ErrosDeRegras.contains(QString::fromLatin1(c.ausente) + "-"))
            << n.ErrosDeRegras.toStdString();
    }
}

// The name goes to GoogleTest unchanged, so nome may hold only letters, digits and underscores and
// must be unique within its instantiation.
std::string nomeDoCaso(const ::testing::TestParamInfo<CasoRegra>& i)
{
    return i.param.nome;
}

// Time shifts are in minutes: 31 * 24 * 60 is 44640, thirty-one days back, and -10 is ten minutes
// ahead of now.
INSTANTIATE_TEST_SUITE_P(
    Documento, RegraPorCaso,
    ::testing::Values(
        CasoRegra{"CodigoNumericoSequencia", 55, [](nfe::TNFe& n) { n.Ide.cNF = 12345678; }, "897", ""},
        CasoRegra{"CodigoNumericoIgualAoNumero", 55, [](nfe::TNFe& n) { n.Ide.cNF = n.Ide.nNF; }, "897", ""},
        CasoRegra{"EmissaoAtrasada", 55, [](nfe::TNFe& n) { n.Ide.dEmi = agora(31 * 24 * 60); }, "228", ""},
        CasoRegra{"EmissaoFutura", 55, [](nfe::TNFe& n) { n.Ide.dEmi = agora(-10); }, "703", ""},
        CasoRegra{"AmbienteDiferente", 55, [](nfe::TNFe& n) { n.Ide.tpAmb = taProducao; }, "252", ""},
        CasoRegra{"IEDoEmitenteAusente", 55, [](nfe::TNFe& n) { n.Emit.IE.clear(); }, "229", ""},
        CasoRegra{"CampoDaChaveAlterado", 55, [](nfe::TNFe& n) { n.Ide.serie = 9; }, "502", ""},
        CasoRegra{"NFCeEmLinhaAtrasada", 65, [](nfe::TNFe& n) { n.Ide.dEmi = agora(16); }, "704", ""},
        CasoRegra{"NFCeForaDeLinhaSeisMinutos", 65,
                  [](nfe::TNFe& n) {
                      // Six minutes of delay must not bring 704 on a note issued offline. The 502
                      // is a consequence of the order in the test: tpEmis is part of the key, and
                      // the key was built before it changed.
                      n.Ide.dEmi = agora(6);
                      n.Ide.tpEmis = teOffLine;
                      n.Ide.xJust = "Sem conexao com a SEFAZ autorizadora";
                  },
                  "502", "704"},
        CasoRegra{"NFCeEntregaSemTransportador", 65,
                  [](nfe::TNFe& n) {
                      // Home delivery allows freight on an NFC-e, so 753 must stay away even
                      // though modFrete alone would bring it (see NFCeComFrete). What remains is
                      // the missing carrier, 786. The street is filled because delivery without an
                      // address has a rejection of its own, 787.
                      n.Ide.indPres = nfe::pcEntregaDomicilio;
                      n.Dest.EnderDest.xLgr = "Rua A";
                      n.Transp.modFrete = nfe::mfContaEmitente;
                  },
                  "786", "753"},
        CasoRegra{"NFCeComTransportadorPresencial", 65,
                  [](nfe::TNFe& n) { n.Transp.transporta.xNome = "Transp"; }, "754", ""},
        CasoRegra{"NFCeReferenciaDocumento", 65, [](nfe::TNFe& n) { n.Ide.NFref.New().refNFe = "x"; }, "708", ""},
        CasoRegra{"NFCeSemPagamento", 65, [](nfe::TNFe& n) { n.pag.Clear(); }, "769", ""},
        CasoRegra{"NFeComplementarSemReferencia", 55, [](nfe::TNFe& n) { n.Ide.finNFe = nfe::fnComplementar; },
                  "254", ""},
        CasoRegra{"ComplementarDeOutroEmitente", 55,
                  [](nfe::TNFe& n) {
                      // The complementary note does have its reference, but the document in it is
                      // not that of the issuer.
                      n.Ide.finNFe = nfe::fnComplementar;
                      n.Ide.NFref.New().RefNFP.CNPJCPF = "11444777000161";
                  },
                  "269", ""},
        CasoRegra{"ParcelasForaDeOrdem", 55,
                  [](nfe::TNFe& n) {
                      // Due dates are counted from the issue date, so the case holds on any day it
                      // runs; QDate takes care of month and year ends.
                      const nfe::DataHora e = n.Ide.dEmi;
                      // The second instalment falls due five days before the first, which breaks
                      // the order (867). All three are later than the issue date, so 894 must not
                      // appear.
                      for (int dias : {10, 5, 20}) {
                          auto& d = n.Cobr.dup.New();
                          d.nDup = "00" + std::to_string(dias);
                          const QDate v = QDate(e.ano, e.mes, e.dia).addDays(dias);
                          d.dVenc = {v.year(), v.month(), v.day()};
                      }
                  },
                  "867", "894"},
        CasoRegra{"DestinatarioExteriorSemCodigo", 55, [](nfe::TNFe& n) { n.Dest.EnderDest.UF = "EX"; }, "509",
                  ""}),
    nomeDoCaso);

INSTANTIATE_TEST_SUITE_P(
    ItensTotaisEPagamentos, RegraPorCaso,
    ::testing::Values(
        CasoRegra{"NCMIncompleto", 55, [](nfe::TNFe& n) { n.Det[0].Prod.NCM = "2208"; }, "777", ""},
        CasoRegra{"ServicoSemNCM", 55,
                  [](nfe::TNFe& n) {
                      // An item with NCM "00" counts as a service: the short code is accepted, so
                      // no 777, but its value leaves the sum of the products. The unchanged total
                      // then no longer matches and brings 564.
                      n.Det[0].Prod.NCM = "00";
                      // A service needs the municipal registration of the issuer;
                      // ISSQNSemInscricaoMunicipal covers the note without it.
                      n.Emit.IM = "123";
                  },
                  "564", "777"},
        CasoRegra{"NFCeCFOPInterestadual", 65, [](nfe::TNFe& n) { n.Det[0].Prod.CFOP = "6102"; }, "725", ""},
        CasoRegra{"NFCeCFOPParteDeUmListado", 65, [](nfe::TNFe& n) { n.Det[0].Prod.CFOP = "510"; }, "",
                  "725"},
        CasoRegra{"NFCeItemForaDoTotal", 65,
                  [](nfe::TNFe& n) { n.Det[0].Prod.indTot = nfe::itNaoSomaTotalNFe; }, "774", ""},
        CasoRegra{"NFCeComIPI", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.IPI.cEnq = "999"; }, "742", ""},
        CasoRegra{"ValorDoProdutoDiferente", 55,
                  [](nfe::TNFe& n) { n.Det[0].Prod.vProd = exemplo::D("38.72"); }, "629", ""},
        CasoRegra{"GTINInvalido", 55, [](nfe::TNFe& n) { n.Det[0].Prod.cEAN = "7891000315508"; }, "611", ""},
        CasoRegra{"GTINTributavelAusente", 55, [](nfe::TNFe& n) { n.Det[0].Prod.cEANTrib = "SEM GTIN"; },
                  "885", ""},
        CasoRegra{"MedicamentosSemRastro", 55,
                  [](nfe::TNFe& n) {
                      // Two medicine entries and no rastro group on the item.
                      // ContagensERelatorioDaLista counts how often the code is reported for such
                      // a pair.
                      n.Ide.indPres = nfe::pcPresencial;
                      n.Det[0].Prod.med.New().cProdANVISA = "1234567890123";
                      n.Det[0].Prod.med.New().cProdANVISA = "1234567890124";
                  },
                  "873", ""},
        CasoRegra{"GLPComPercentuaisCompletos", 55,
                  [](nfe::TNFe& n) {
                      // The three percentages add up to 60 + 30 + 10 = 100, so 855 must stay away.
                      // GLPSomaDiferenteDeCem leaves out the last one and stops at 90.
                      auto& c = n.Det[0].Prod.comb;
                      c.cProdANP = 210203001;
                      // Lower case here and upper case in GLPSomaDiferenteDeCem, so both spellings
                      // of the unit are used.
                      n.Det[0].Prod.uTrib = "kg";
                      c.pGLP = exemplo::D("60");
                      c.pGNn = exemplo::D("30");
                      c.pGNi = exemplo::D("10");
                  },
                  "", "855"},
        CasoRegra{"TotalDoICMSDiferente", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vICMS = exemplo::D("1"); },
                  "532", ""},
        CasoRegra{"TotalDaNota", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vNF = exemplo::D("90"); }, "610", ""},
        CasoRegra{"ImportacaoNuncaFalha610", 55,
                  [](nfe::TNFe& n) {
                      // The same wrong total as in TotalDaNota, where it brings 610. With the
                      // import CFOP 3102 the difference has to be accepted.
                      n.Det[0].Prod.CFOP = "3102";
                      n.Total.ICMSTot.vNF = exemplo::D("90");
                  },
                  "", "610"},
        CasoRegra{"NFCeSemTroco", 65, [](nfe::TNFe& n) { n.pag.vTroco = exemplo::D("0"); }, "866", ""},
        CasoRegra{"NFCeTrocoErrado", 65, [](nfe::TNFe& n) { n.pag.vTroco = exemplo::D("2"); }, "869", ""},
        CasoRegra{"NFCePagaAMenos", 65, [](nfe::TNFe& n) { n.pag[0].vPag = exemplo::D("60"); }, "865", ""},
        CasoRegra{"DevolucaoComPagamento", 55, [](nfe::TNFe& n) { n.Ide.finNFe = nfe::fnDevolucao; }, "871",
                  ""}),
    nomeDoCaso);

// Every other rule of the document, one change each: the code it must bring.
INSTANTIATE_TEST_SUITE_P(
    DocumentoCadaRegra, RegraPorCaso,
    ::testing::Values(
        CasoRegra{"VersaoAntiga", 55, [](nfe::TNFe& n) { n.infNFe.versao = 3.00; }, "701", ""},
        CasoRegra{"ChaveComDigitoErrado", 55, [](nfe::TNFe& n) { n.infNFe.Id.back() ^= 1; }, "253", ""},
        CasoRegra{"MunicipioDoFatoComDigitoErrado", 55, [](nfe::TNFe& n) { n.Ide.cMunFG = 3550309; }, "270",
                  ""},
        CasoRegra{"MunicipioDoFatoDeOutraUF", 55, [](nfe::TNFe& n) { n.Ide.cMunFG = 3304557; }, "271", ""},
        CasoRegra{"EmitenteDeOutraUF", 55, [](nfe::TNFe& n) { n.Emit.EnderEmit.cMun = 3304557; }, "226", ""},
        CasoRegra{"TipoSVCSemContingencia", 55, [](nfe::TNFe& n) { n.Ide.tpEmis = teSVCAN; }, "570", ""},
        CasoRegra{"AvulsaEmContingencia", 55,
                  [](nfe::TNFe& n) {
                      // The justification is left out, so 557 may come along, as in
                      // ContingenciaSemJustificativa; the row looks only at 370.
                      n.Ide.procEmi = procEmi1;
                      n.Ide.tpEmis = teFSDA;
                  },
                  "370", ""},
        CasoRegra{"JustificativaEmNormal", 55, [](nfe::TNFe& n) { n.Ide.xJust = "Sem conexao"; }, "556", ""},
        CasoRegra{"ContingenciaSemJustificativa", 55, [](nfe::TNFe& n) { n.Ide.tpEmis = teFSDA; }, "557", ""},
        CasoRegra{"ContingenciaFutura", 55, [](nfe::TNFe& n) { n.Ide.dhCont = agora(-10); }, "558", ""},
        CasoRegra{"ContingenciaAntiga", 55, [](nfe::TNFe& n) { n.Ide.dhCont = agora(31 * 24 * 60); }, "569",
                  ""},
        CasoRegra{"EmitenteInvalido", 55, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "11222333000182"; }, "207", ""},
        CasoRegra{"MunicipioDoEmitenteComDigitoErrado", 55, [](nfe::TNFe& n) { n.Emit.EnderEmit.cMun = 3550309; },
                  "272", ""},
        CasoRegra{"IEDoEmitenteInvalida", 55, [](nfe::TNFe& n) { n.Emit.IE = "110042490115"; }, "209", ""},
        CasoRegra{"RetiradaNoExterior", 55,
                  [](nfe::TNFe& n) {
                      // The code is a valid Brazilian municipality, which does not fit a place
                      // abroad.
                      n.Retirada.UF = "EX";
                      n.Retirada.cMun = 3550308;
                  },
                  "513", ""},
        CasoRegra{"RetiradaComDigitoErrado", 55,
                  [](nfe::TNFe& n) {
                      // The code 3550308 is valid, and changing its last digit to 9 breaks the
                      // check digit. It still begins with 35, the code of SP, so the rejection for
                      // another state, 277, must not appear.
                      n.Retirada.UF = "SP";
                      n.Retirada.xMun = "Sao Paulo";
                      n.Retirada.cMun = 3550309;
                  },
                  "276", "277"},
        CasoRegra{"EntregaDeOutraUF", 55,
                  [](nfe::TNFe& n) {
                      // The reverse of the row above: the check digit is right, so no 278, but the
                      // code begins with 35 while RJ is 33.
                      n.Entrega.UF = "RJ";
                      n.Entrega.cMun = 3550308;
                  },
                  "279", "278"},
        CasoRegra{"TransportadorCPFInvalido", 55, [](nfe::TNFe& n) { n.Transp.transporta.CNPJCPF = "12345678901"; },
                  "543", ""},
        CasoRegra{"TransportadorIESemUF", 55, [](nfe::TNFe& n) { n.Transp.transporta.IE = "110042490114"; },
                  "559", ""},
        CasoRegra{"TransportadorIEInvalida", 55,
                  [](nfe::TNFe& n) {
                      // The registration can be checked only against a state. With the UF filled
                      // the row gets past 559 and reaches the check digit, which is wrong.
                      n.Transp.transporta.IE = "110042490115";
                      n.Transp.transporta.UF = "SP";
                  },
                  "544", "559"},
        CasoRegra{"NFCeComSaida", 65, [](nfe::TNFe& n) { n.Ide.dSaiEnt = agora(); }, "705", ""},
        CasoRegra{"NFCeDeEntrada", 65, [](nfe::TNFe& n) { n.Ide.tpNF = tnEntrada; }, "706", ""},
        CasoRegra{"NFCeInterestadual", 65, [](nfe::TNFe& n) { n.Ide.idDest = nfe::doInterestadual; }, "707", ""},
        CasoRegra{"NFCeComDANFERetrato", 65, [](nfe::TNFe& n) { n.Ide.tpImp = tiRetrato; }, "709", ""},
        CasoRegra{"NFCeComplementar", 65, [](nfe::TNFe& n) { n.Ide.finNFe = nfe::fnComplementar; }, "715", ""},
        CasoRegra{"NFCeSemConsumidorFinal", 65, [](nfe::TNFe& n) { n.Ide.indFinal = nfe::cfNao; }, "716", ""},
        CasoRegra{"NFCePelaInternet", 65, [](nfe::TNFe& n) { n.Ide.indPres = nfe::pcInternet; }, "717", ""},
        CasoRegra{"NFCeComIEST", 65, [](nfe::TNFe& n) { n.Emit.IEST = "1234"; }, "718", ""},
        CasoRegra{"NFCeEntregaSemEndereco", 65, [](nfe::TNFe& n) { n.Ide.indPres = nfe::pcEntregaDomicilio; },
                  "787", ""},
        CasoRegra{"NFCeParaContribuinte", 65, [](nfe::TNFe& n) { n.Dest.indIEDest = inContribuinte; }, "789",
                  ""},
        CasoRegra{"NFCeComIEDoDestinatario", 65, [](nfe::TNFe& n) { n.Dest.IE = "110042490114"; }, "729", ""},
        CasoRegra{"NFCeComSuframa", 65, [](nfe::TNFe& n) { n.Dest.ISUF = "123456789"; }, "730", ""},
        CasoRegra{"NFCeComFrete", 65, [](nfe::TNFe& n) { n.Transp.modFrete = nfe::mfContaEmitente; }, "753", ""},
        CasoRegra{"NFCeComRetencao", 65, [](nfe::TNFe& n) { n.Transp.retTransp.CFOP = "5353"; }, "755", ""},
        CasoRegra{"NFCeComVeiculo", 65, [](nfe::TNFe& n) { n.Transp.veicTransp.placa = "ABC1234"; }, "756", ""},
        CasoRegra{"NFCeComReboque", 65, [](nfe::TNFe& n) { n.Transp.reboque.New().placa = "ABC1234"; }, "757",
                  ""},
        CasoRegra{"NFCeComVagao", 65, [](nfe::TNFe& n) { n.Transp.vagao = "V1"; }, "758", ""},
        CasoRegra{"NFCeComBalsa", 65, [](nfe::TNFe& n) { n.Transp.balsa = "B1"; }, "759", ""},
        CasoRegra{"NFCeComFatura", 65, [](nfe::TNFe& n) { n.Cobr.fat.nFat = "1"; }, "760", ""},
        CasoRegra{"NFCeComPedido", 65, [](nfe::TNFe& n) { n.compra.xPed = "P1"; }, "762", ""},
        CasoRegra{"NFCeComCana", 65, [](nfe::TNFe& n) { n.cana.safra = "2025"; }, "763", ""},
        CasoRegra{"SaidaMuitoDepois", 55, [](nfe::TNFe& n) { n.Ide.dSaiEnt = agora(-31 * 24 * 60); }, "504", ""},
        CasoRegra{"SaidaMuitoAntes", 55, [](nfe::TNFe& n) { n.Ide.dSaiEnt = agora(31 * 24 * 60); }, "505", ""},
        CasoRegra{"SaidaAntesDaEmissao", 55, [](nfe::TNFe& n) { n.Ide.dSaiEnt = agora(60); }, "506", ""},
        CasoRegra{"NFeComDANFEDeNFCe", 55, [](nfe::TNFe& n) { n.Ide.tpImp = tiNFCe; }, "710", ""},
        CasoRegra{"NFeForaDeLinha", 55,
                  [](nfe::TNFe& n) {
                      // The justification is given so that the emission type itself is what the
                      // rules refuse; a contingency without one brings 557.
                      n.Ide.tpEmis = teOffLine;
                      n.Ide.xJust = "Sem conexao com a SEFAZ autorizadora";
                  },
                  "711", ""},
        CasoRegra{"ComplementarComDuasReferencias", 55,
                  [](nfe::TNFe& n) {
                      // Two references are refused as too many (255) and must not be taken for a
                      // missing one (254). The keys are dummies, as the row is about their number.
                      n.Ide.finNFe = nfe::fnComplementar;
                      n.Ide.NFref.New().refNFe = "x";
                      n.Ide.NFref.New().refNFe = "y";
                  },
                  "255", "254"},
        CasoRegra{"ComplementarDeOutraUF", 55,
                  [](nfe::TNFe& n) {
                      // The referenced note is from state 33, RJ, while the issuer is in 35, SP.
                      n.Ide.finNFe = nfe::fnComplementar;
                      auto& r = n.Ide.NFref.New().RefNF;
                      r.nNF = 5;
                      r.cUF = 33;
                  },
                  "678", ""},
        CasoRegra{"DevolucaoSemReferencia", 55, [](nfe::TNFe& n) { n.Ide.finNFe = nfe::fnDevolucao; }, "321", ""},
        CasoRegra{"NFeEntregaADomicilio", 55, [](nfe::TNFe& n) { n.Ide.indPres = nfe::pcEntregaDomicilio; },
                  "794", ""},
        CasoRegra{"DestinatarioCPFInvalido", 55, [](nfe::TNFe& n) { n.Dest.CNPJCPF = "12345678901"; }, "237", ""},
        CasoRegra{"InterestadualSemDocumento", 55,
                  [](nfe::TNFe& n) {
                      // An interstate sale with the recipient's document removed; nothing else
                      // identifies the recipient here.
                      n.Ide.idDest = nfe::doInterestadual;
                      n.Dest.CNPJCPF.clear();
                  },
                  "721", ""},
        CasoRegra{"InternaEstrangeiroNaoFinal", 55,
                  [](nfe::TNFe& n) {
                      // A foreign identification on an internal operation goes with a final
                      // consumer, so switching indFinal off is what breaks the rule.
                      n.Dest.idEstrangeiro = "X1";
                      n.Ide.indFinal = nfe::cfNao;
                  },
                  "723", ""},
        CasoRegra{"DestinatarioSemNome", 55, [](nfe::TNFe& n) { n.Dest.xNome.clear(); }, "724", ""},
        CasoRegra{"DestinatarioSemEndereco", 55, [](nfe::TNFe& n) { n.Dest.EnderDest.xLgr.clear(); }, "726", ""},
        CasoRegra{"ExteriorComUFDoBrasil", 55, [](nfe::TNFe& n) { n.Ide.idDest = nfe::doExterior; }, "727", ""},
        CasoRegra{"InterestadualParaEX", 55,
                  [](nfe::TNFe& n) {
                      // The code 9999999 is the one for places abroad. With it 509 stays away, and
                      // the conflict between an interstate operation and UF EX is left to bring
                      // 771.
                      n.Ide.idDest = nfe::doInterestadual;
                      n.Dest.EnderDest.UF = "EX";
                      n.Dest.EnderDest.cMun = 9999999;
                  },
                  "771", "509"},
        CasoRegra{"InternaOutraUFNaoPresencial", 55,
                  [](nfe::TNFe& n) {
                      // The operation is still internal while the recipient is now in RJ. The way
                      // of sale is changed too, because 773 is expected for a sale that is not
                      // made in person.
                      n.Dest.EnderDest.UF = "RJ";
                      n.Ide.indPres = nfe::pcInternet;
                  },
                  "773", ""},
        CasoRegra{"ExteriorContribuinte", 55,
                  [](nfe::TNFe& n) {
                      // The recipient keeps its Brazilian UF, so 727 may be reported as well (see
                      // ExteriorComUFDoBrasil); the row checks only the taxpayer indicator.
                      n.Ide.idDest = nfe::doExterior;
                      n.Dest.indIEDest = inContribuinte;
                  },
                  "790", ""},
        CasoRegra{"NFeSemPagamento", 55, [](nfe::TNFe& n) { n.pag.Clear(); }, "769", ""},
        CasoRegra{"NFeAntigaComPagamento", 55, [](nfe::TNFe& n) { n.infNFe.versao = 3.10; }, "768", ""},
        CasoRegra{"ForaDoEstabelecimentoSemReferencia", 55,
                  [](nfe::TNFe& n) { n.Ide.indPres = nfe::pcPresencialForaEstabelecimento; }, "864", ""},
        CasoRegra{"InterestadualComVeiculo", 55,
                  [](nfe::TNFe& n) {
                      // One vehicle field is enough for the group to count as filled.
                      n.Ide.idDest = nfe::doInterestadual;
                      n.Transp.veicTransp.RNTC = "123";
                  },
                  "868", ""},
        CasoRegra{"DescontoDaFaturaMaior", 55, [](nfe::TNFe& n) { n.Cobr.fat.vDesc = exemplo::D("1"); }, "895",
                  ""},
        CasoRegra{"LiquidoDaFaturaErrado", 55, [](nfe::TNFe& n) { n.Cobr.fat.vLiq = exemplo::D("1"); }, "902", ""},
        CasoRegra{"ParcelaSemNumero", 55,
                  [](nfe::TNFe& n) {
                      // Due on the day of issue, which is still allowed, so the missing number is
                      // reported without 894. The row after this one moves the date a day back and
                      // crosses that limit.
                      const nfe::DataHora e = n.Ide.dEmi;
                      auto& d = n.Cobr.dup.New();
                      d.dVenc = {e.ano, e.mes, e.dia};
                  },
                  "857", "894"},
        CasoRegra{"ParcelaAntesDaEmissao", 55,
                  [](nfe::TNFe& n) {
                      // The number is filled to leave the date as the only thing wrong: one day
                      // before the issue, calculated with QDate so that the first day of a month
                      // works too.
                      const nfe::DataHora e = n.Ide.dEmi;
                      auto& d = n.Cobr.dup.New();
                      d.nDup = "001";
                      const QDate v = QDate(e.ano, e.mes, e.dia).addDays(-1);
                      d.dVenc = {v.year(), v.month(), v.day()};
                  },
                  "894", ""},
        CasoRegra{"ParcelasAbaixoDoLiquido", 55,
                  [](nfe::TNFe& n) {
                      // Original and net value move together, because different ones without a
                      // discount bring 902. A single instalment of 9 then falls short of the net
                      // 10, while its due date, the day of issue, is accepted.
                      n.Cobr.fat.vOrig = n.Cobr.fat.vLiq = exemplo::D("10");
                      const nfe::DataHora e = n.Ide.dEmi;
                      auto& d = n.Cobr.dup.New();
                      d.nDup = "001";
                      d.dVenc = {e.ano, e.mes, e.dia};
                      d.vDup = exemplo::D("9");
                  },
                  "851", "894"},
        CasoRegra{"BaixadorCPFInvalido", 55, [](nfe::TNFe& n) { n.autXML.New().CNPJCPF = "12345678901"; }, "325",
                  ""}),
    nomeDoCaso);

// Every other rule of the items, totals and payments, one change each.
INSTANTIATE_TEST_SUITE_P(
    ItensCadaRegra, RegraPorCaso,
    ::testing::Values(
        CasoRegra{"NFCeCSOSN101", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.ICMS.CSOSN = csosn101; }, "383", ""},
        CasoRegra{"NFCeCST10", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.ICMS.CST = cst10; }, "766", ""},
        CasoRegra{"NFCeVeiculoNovo", 65, [](nfe::TNFe& n) { n.Det[0].Prod.veicProd.chassi = "9BW"; }, "736", ""},
        CasoRegra{"NFCeArma", 65, [](nfe::TNFe& n) { n.Det[0].Prod.arma.New().nSerie = "1"; }, "738", ""},
        CasoRegra{"NFCeRECOPI", 65, [](nfe::TNFe& n) { n.Det[0].Prod.nRECOPI = "1"; }, "348", ""},
        CasoRegra{"NFCeCST51", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.ICMS.CST = cst51; }, "740", ""},
        CasoRegra{"NFCePartilha", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.ICMS.CST = cstPart90; }, "741", ""},
        CasoRegra{"NFCeImportacao", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.II.vII = exemplo::D("1"); }, "743",
                  ""},
        CasoRegra{"NFCePISST", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.PISST.vBC = exemplo::D("1"); }, "746", ""},
        CasoRegra{"NFCeCOFINSST", 65, [](nfe::TNFe& n) { n.Det[0].Imposto.COFINSST.vBC = exemplo::D("1"); },
                  "749", ""},
        CasoRegra{"ValorTributavelDiferente", 55, [](nfe::TNFe& n) { n.Det[0].Prod.qTrib = exemplo::D("2"); },
                  "630", "629"},
        CasoRegra{"ICMSDiferenteDaBase", 55,
                  [](nfe::TNFe& n) {
                      // 18% of 100 is 18.00, and 17.98 is two cents away from it, enough for 528.
                      auto& i = n.Det[0].Imposto.ICMS;
                      i.CST = cst00;
                      i.vBC = exemplo::D("100");
                      i.pICMS = exemplo::D("18");
                      i.vICMS = exemplo::D("17.98");
                  },
                  "528", ""},
        CasoRegra{"SuframaSemInscricao", 55, [](nfe::TNFe& n) { n.Det[0].Imposto.ICMS.motDesICMS = nfe::mdiSuframa; },
                  "625", ""},
        CasoRegra{"ISSQNSemInscricaoMunicipal", 55,
                  [](nfe::TNFe& n) { n.Det[0].Imposto.ISSQN.vISSQN = exemplo::D("1"); }, "530", ""},
        CasoRegra{"MunicipioDoISSQNComDigitoErrado", 55,
                  [](nfe::TNFe& n) {
                      // With the municipal registration filled 530 is out of the way, and the
                      // wrong check digit of 3550309 is what remains.
                      n.Emit.IM = "123";
                      n.Det[0].Imposto.ISSQN.cMunFG = 3550309;
                  },
                  "287", "530"},
        CasoRegra{"GTINComPrefixoInvalido", 55, [](nfe::TNFe& n) { n.Det[0].Prod.cEAN = "0400000000009"; }, "882",
                  ""},
        CasoRegra{"GTINTributavelInvalido", 55, [](nfe::TNFe& n) { n.Det[0].Prod.cEANTrib = "7891000315508"; },
                  "612", ""},
        CasoRegra{"GTINTributavelSemGTIN", 55, [](nfe::TNFe& n) { n.Det[0].Prod.cEAN = "SEM GTIN"; }, "886", "889"},
        CasoRegra{"GTINVazio", 55,
                  [](nfe::TNFe& n) {
                      // An empty code differs from the text "SEM GTIN", which states that the
                      // product has none. Both fields are cleared, so that they agree and the
                      // mismatch codes 885 and 886 are not the subject.
                      n.Det[0].Prod.cEAN.clear();
                      n.Det[0].Prod.cEANTrib.clear();
                  },
                  "889", ""},
        CasoRegra{"EscalaNaoRelevanteSemFabricante", 55,
                  [](nfe::TNFe& n) { n.Det[0].Prod.indEscala = nfe::ieNaoRelevante; }, "879", ""},
        CasoRegra{"GLPEmLitros", 55,
                  [](nfe::TNFe& n) {
                      // The 100% of GLP satisfies the sum, so no 855. The unit of the example item
                      // is left as it is, and since it is not kg the row brings 854.
                      auto& c = n.Det[0].Prod.comb;
                      c.cProdANP = 210203001;
                      c.pGLP = exemplo::D("100");
                  },
                  "854", "855"},
        CasoRegra{"FabricacaoFutura", 55,
                  [](nfe::TNFe& n) {
                      // currentDate follows the time zone of the machine, while agora uses UTC-3.
                      // Two days ahead remains in the future even when those two dates are a day
                      // apart.
                      const QDate f = QDate::currentDate().addDays(2);
                      n.Det[0].Prod.rastro.New().dFab = {f.year(), f.month(), f.day()};
                  },
                  "877", ""},
        CasoRegra{"ValidadeAntesDaFabricacao", 55,
                  [](nfe::TNFe& n) {
                      // Expiry one day before manufacture. Both dates are fixed and long past, so
                      // the check for manufacture in the future, 877, has nothing to report.
                      auto& r = n.Det[0].Prod.rastro.New();
                      r.dFab = {2024, 5, 2};
                      r.dVal = {2024, 5, 1};
                  },
                  "870", "877"},
        CasoRegra{"PercentualDeGLPEmOutroProduto", 55,
                  [](nfe::TNFe& n) { n.Det[0].Prod.comb.pGNn = exemplo::D("1"); }, "461", ""},
        CasoRegra{"GLPSomaDiferenteDeCem", 55,
                  [](nfe::TNFe& n) {
                      // 60 + 30 leaves pGNi at zero and the sum at 90, not 100. The unit is set to
                      // KG so that the complaint about the unit, 854, stays out.
                      auto& c = n.Det[0].Prod.comb;
                      c.cProdANP = 210203001;
                      n.Det[0].Prod.uTrib = "KG";
                      c.pGLP = exemplo::D("60");
                      c.pGNn = exemplo::D("30");
                  },
                  "855", "854"},
        CasoRegra{"TotalDaBC", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vBC = exemplo::D("1"); }, "531", ""},
        CasoRegra{"TotalDesonerado", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vICMSDeson = exemplo::D("1"); }, "795",
                  ""},
        CasoRegra{"TotalDaBCST", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vBCST = exemplo::D("1"); }, "533", ""},
        CasoRegra{"TotalDoST", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vST = exemplo::D("1"); }, "534", ""},
        CasoRegra{"TotalDosProdutos", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vProd = exemplo::D("88.67"); },
                  "564", ""},
        CasoRegra{"TotalDosProdutosNaTolerancia", 55,
                  [](nfe::TNFe& n) { n.Total.ICMSTot.vProd = exemplo::D("88.6801"); }, "", "564"},
        CasoRegra{"TotalDoFrete", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vFrete = exemplo::D("1"); }, "535", ""},
        CasoRegra{"TotalDoSeguro", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vSeg = exemplo::D("1"); }, "536", ""},
        CasoRegra{"TotalDoDesconto", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vDesc = exemplo::D("1"); }, "537", ""},
        CasoRegra{"TotalDoII", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vII = exemplo::D("1"); }, "601", ""},
        CasoRegra{"TotalDoIPI", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vIPI = exemplo::D("1"); }, "538", ""},
        CasoRegra{"TotalDoPIS", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vPIS = exemplo::D("1"); }, "602", ""},
        CasoRegra{"TotalDaCOFINS", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vCOFINS = exemplo::D("1"); }, "603", ""},
        CasoRegra{"TotalDeOutros", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vOutro = exemplo::D("1"); }, "604", ""},
        CasoRegra{"TotalDoPISDosServicos", 55, [](nfe::TNFe& n) { n.Total.ISSQNtot.vPIS = exemplo::D("1"); }, "608",
                  ""},
        CasoRegra{"TotalDaCOFINSDosServicos", 55,
                  [](nfe::TNFe& n) { n.Total.ISSQNtot.vCOFINS = exemplo::D("1"); }, "609", ""},
        CasoRegra{"TotalDoFCP", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vFCP = exemplo::D("1"); }, "861", ""},
        CasoRegra{"TotalDoFCPST", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vFCPST = exemplo::D("1"); }, "862", ""},
        CasoRegra{"NFCeTotalDoFCPSTNaoConferido", 65, [](nfe::TNFe& n) { n.Total.ICMSTot.vFCPST = exemplo::D("1"); },
                  "", "862"},
        CasoRegra{"TotalDoFCPSTRetido", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vFCPSTRet = exemplo::D("1"); },
                  "859", ""},
        CasoRegra{"TotalDoIPIDevolvido", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vIPIDevol = exemplo::D("1"); },
                  "863", ""},
        CasoRegra{"TotalDosTributos", 55, [](nfe::TNFe& n) { n.Total.ICMSTot.vTotTrib = exemplo::D("1"); }, "685",
                  ""},
        CasoRegra{"InterestadualDentroDaUF", 55,
                  [](nfe::TNFe& n) {
                      // Marked as interstate, yet the place of delivery is in SP, the state of the
                      // issuer. The next row leaves the delivery place out, and then 772 must not
                      // be reported.
                      n.Ide.idDest = nfe::doInterestadual;
                      n.Entrega.UF = "SP";
                  },
                  "772", ""},
        CasoRegra{"InterestadualSemLocalDeEntrega", 55, [](nfe::TNFe& n) { n.Ide.idDest = nfe::doInterestadual; },
                  "", "772"},
        CasoRegra{"NFCeAntigaPagaAMais", 65,
                  [](nfe::TNFe& n) {
                      // Payments of an NFC-e are checked differently in version 3.10: the excess
                      // brings 767, while the rows on the version of the example expect 865, 866
                      // or 869 when payment, change and total do not balance.
                      n.infNFe.versao = 3.10;
                      n.pag[0].vPag = exemplo::D("70");
                  },
                  "767", ""},
        CasoRegra{"NFCeSemPagamentoInformado", 65, [](nfe::TNFe& n) { n.pag[0].tPag = nfe::fpSemPagamento; }, "899",
                  ""}),
    nomeDoCaso);

// The parties' documents as the note carries them, the key built from them: an alphanumeric CNPJ
// keeps its letters among its fourteen places, so a valid one passes every rule on documents
// (not read as a short CPF) and one with a wrong check digit is refused as a CNPJ.
struct CasoDocumento
{
    // Used both as the test name, so letters and digits only, and as the text PrintTo shows.
    const char* nome;
    // Applied before the XML is generated, unlike the change in CasoRegra.
    std::function<void(nfe::TNFe&)> mudar;
    const char* codigo; // the one rejection expected (empty: the note passes every rule)
};

// GoogleTest finds this through the namespace of the argument, so it must stay in the same
// namespace as CasoDocumento. Without it the parameter would be printed as raw bytes, pointers
// included, and the output would differ from run to run.
void PrintTo(const CasoDocumento& c, std::ostream* os)
{
    *os << c.nome;
}

// Built like RegraPorCaso, with a table row type of its own because the check is stricter.
class DocumentoPorCaso : public Regras, public ::testing::WithParamInterface<CasoDocumento>
{
};

// Stricter than RejeicaoEsperada: the report must be empty or hold exactly one rejection, so a
// document that upsets a second rule fails the case.
TEST_P(DocumentoPorCaso, CNPJComLetras)
{
    const CasoDocumento& c = GetParam();
    NotaFiscal& n = nota(55);
    // The change comes before falhas generates the XML, so the key is built from the new issuer
    // document. In the other order the key would keep the old CNPJ and the note would be refused
    // for the mismatch.
    c.mudar(n.NFe);
    const QString erros = falhas(n);
    if (!*c.codigo) {
        EXPECT_EQ(erros, "");
        return;
    }
    // The report opens with a heading line, so each rejection follows a line break and starts with
    // three digits and a hyphen. Counting that pattern counts the rejections, whatever their
    // codes.
    EXPECT_EQ(erros.count(QRegularExpression("\\r\\n\\d{3}-")), 1) << erros.toStdString();
    // The message has to begin with CNPJ: a document read as a CPF because of its letters would be
    // refused with other words.
    EXPECT_TRUE(erros.contains(QStringLiteral("\r\n") + c.codigo + "-Rejeição: CNPJ")) << erros.toStdString();
}

// In 12ABC34501DE35 a character counts as its code less 48, so A is 17. The weighted sums are 459
// and 424, which leave 8 and 6 when divided by 11, and 11 less those gives the check digits 3 and
// 5. Ending in 36 is therefore wrong. Destinatario has the same number with punctuation, which
// must be accepted too.
INSTANTIATE_TEST_SUITE_P(
    Alfanumerico, DocumentoPorCaso,
    ::testing::Values(
        CasoDocumento{"Emitente", [](nfe::TNFe& n) { n.Emit.CNPJCPF = "12ABC34501DE35"; }, ""},
        CasoDocumento{"Destinatario", [](nfe::TNFe& n) { n.Dest.CNPJCPF = "12.ABC.345/01DE-35"; }, ""},
        CasoDocumento{"DestinatarioComDigitoErrado", [](nfe::TNFe& n) { n.Dest.CNPJCPF = "12ABC34501DE36"; },
                      "208"},
        CasoDocumento{"Transportador", [](nfe::TNFe& n) { n.Transp.transporta.CNPJCPF = "12ABC34501DE35"; },
                      ""},
        CasoDocumento{"TransportadorComDigitoErrado",
                      [](nfe::TNFe& n) { n.Transp.transporta.CNPJCPF = "12ABC34501DE36"; }, "542"},
        CasoDocumento{"Baixador", [](nfe::TNFe& n) { n.autXML.New().CNPJCPF = "12ABC34501DE35"; }, ""},
        CasoDocumento{"BaixadorComDigitoErrado",
                      [](nfe::TNFe& n) { n.autXML.New().CNPJCPF = "12ABC34501DE36"; }, "323"},
        CasoDocumento{"Fabricante", [](nfe::TNFe& n) { n.Det[0].Prod.CNPJFab = "12ABC34501DE35"; }, ""},
        CasoDocumento{"FabricanteComDigitoErrado",
                      [](nfe::TNFe& n) { n.Det[0].Prod.CNPJFab = "12ABC34501DE36"; }, "489"}),
    [](const ::testing::TestParamInfo<CasoDocumento>& i) { return std::string(i.param.nome); });

// One note goes through several states without being generated again, so each validation must
// start a new report. Then a second note with the same failures joins it, to test the report of
// the whole list.
TEST_F(Regras, ContagensERelatorioDaLista)
{
    NotaFiscal& n = nota(55);
    // Generated while the note is still valid; the fields changed afterwards are not part of the
    // key, so 502 does not disturb the counts.
    n.GerarXML();
    // A return with two payments, one "without payment": 871 once.
    n.NFe.Ide.finNFe = nfe::fnDevolucao;
    // This makes two payments that both break the rule for a return, the one of the example and
    // this one, though the code may be reported just once per note.
    n.NFe.pag.New().tPag = nfe::fpSemPagamento;
    n.ValidarRegrasdeNegocios();
    EXPECT_EQ(n.ErrosDeRegras.count("871-"), 1);
    // The heading carries the note number. The second note below is also number 41, since a
    // different number would make the two reports differ.
    EXPECT_TRUE(n.ErrosDeRegras.startsWith("Erro(s) nas Regras de negócios da nota: 41\r\n"));
    // Two medicine entries without traceability: 873 twice.
    n.NFe.Ide.finNFe = nfe::fnNormal;
    // Index 1 is the payment added above; removing it and restoring the purpose brings the note
    // back to its valid state.
    n.NFe.pag.Delete(1);
    n.NFe.Det[0].Prod.med.New().cProdANVISA = "1";
    n.NFe.Det[0].Prod.med.New().cProdANVISA = "2";
    n.ValidarRegrasdeNegocios();
    // Unlike 871, this code is reported for each entry, so the count follows the number of
    // medicines.
    EXPECT_EQ(n.ErrosDeRegras.count("873-"), 2);
    // The same failures of two notes appear once in the list's report.
    NotaFiscal& m = AdicionarVenda(nfe, 41);
    // This note did not pass through nota(), so what matters for the report is set by hand. The
    // registration and date are copied from the first note to give both the same outcome.
    m.NFe.Emit.IE = n.NFe.Emit.IE;
    m.NFe.Ide.dEmi = n.NFe.Ide.dEmi;
    m.NFe.Det[0].Prod.med.New().cProdANVISA = "1";
    m.NFe.Det[0].Prod.med.New().cProdANVISA = "2";
    m.NFe.Cobr.dup.Clear();
    m.NFe.Cobr.fat = {};
    // Has to run before the key is copied, because generating builds the key of this note and
    // would overwrite the copy.
    m.GerarXML();
    // Key and numeric code are copied together: the code is part of the key, so copying one
    // without the other would bring a mismatch that the first note does not have.
    m.NFe.infNFe.Id = n.NFe.infNFe.Id;
    m.NFe.Ide.cNF = n.NFe.Ide.cNF;
    QString relatorio;
    // False because notes in the list fail; the reasons are returned through relatorio.
    EXPECT_FALSE(nfe.NotasFiscais.ValidarRegrasdeNegocios(relatorio));
    // Two identical reports collapse into one, followed by a line break. Any difference between
    // the notes, even in a single message, would leave both texts in the report and fail here.
    EXPECT_EQ(relatorio, n.ErrosDeRegras + "\r\n") << relatorio.toStdString();
    // Fixed, the note passes and its old report is gone.
    n.NFe.Det[0].Prod.med.Clear();
    // Validation replaces the former text instead of adding to it, so removing the medicines is
    // enough and the XML need not be generated again.
    EXPECT_TRUE(n.ValidarRegrasdeNegocios());
    EXPECT_EQ(n.ErrosDeRegras, "");
}

} // namespace
