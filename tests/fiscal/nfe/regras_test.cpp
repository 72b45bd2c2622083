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

nfe::DataHora agora(int minutosAntes = 0)
{
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600 - minutosAntes * 60);
    return nfe::DataHora{t.date().year(), t.date().month(),  t.date().day(),
                         t.time().hour(), t.time().minute(), t.time().second()}
        .comOffset(-180);
}

class Regras : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarComponente(nfe, pasta); }
    NotaFiscal& nota(int modelo)
    {
        NotaFiscal& n = modelo == 65 ? AdicionarNFCe(nfe, 41) : AdicionarVenda(nfe, 41);
        n.NFe.Emit.IE = "110042490114";
        n.NFe.Dest.indIEDest = inNaoContribuinte;
        n.NFe.Ide.dEmi = agora();
        n.NFe.Cobr.dup.Clear();
        n.NFe.Cobr.fat = {};
        if (modelo == 55)
            n.NFe.Cobr.fat.vOrig = n.NFe.Cobr.fat.vLiq = exemplo::D("0");
        return n;
    }
    QString falhas(NotaFiscal& n)
    {
        n.GerarXML();
        n.ValidarRegrasdeNegocios();
        return n.ErrosDeRegras;
    }
    QTemporaryDir pasta;
    TZEDiNFe nfe;
};

TEST_F(Regras, NotasDeExemploPassam)
{
    for (int modelo : {55, 65}) {
        NotaFiscal& n = nota(modelo);
        EXPECT_EQ(falhas(n), "") << modelo;
        EXPECT_TRUE(n.ValidarRegrasdeNegocios());
    }
}

struct CasoRegra
{
    const char* nome;
    int modelo;
    std::function<void(nfe::TNFe&)> mudar;
    const char* codigo;  // must be reported (empty: none)
    const char* ausente; // must not be reported (empty: none)
};

class RegraPorCaso : public Regras, public ::testing::WithParamInterface<CasoRegra>
{
};

TEST_P(RegraPorCaso, RejeicaoEsperada)
{
    const CasoRegra& c = GetParam();
    NotaFiscal& n = nota(c.modelo);
    n.GerarXML();
    c.mudar(n.NFe);
    n.ValidarRegrasdeNegocios();
    if (*c.codigo) {
        EXPECT_TRUE(n.ErrosDeRegras.contains(QString::fromLatin1(c.codigo) + "-"))
            << n.ErrosDeRegras.toStdString();
    }
    if (*c.ausente) {
        EXPECT_FALSE(n.ErrosDeRegras.contains(QString::fromLatin1(c.ausente) + "-"))
            << n.ErrosDeRegras.toStdString();
    }
}

std::string nomeDoCaso(const ::testing::TestParamInfo<CasoRegra>& i)
{
    return i.param.nome;
}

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
                      n.Ide.dEmi = agora(6);
                      n.Ide.tpEmis = teOffLine;
                      n.Ide.xJust = "Sem conexao com a SEFAZ autorizadora";
                  },
                  "502", "704"},
        CasoRegra{"NFCeEntregaSemTransportador", 65,
                  [](nfe::TNFe& n) {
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
                      n.Ide.finNFe = nfe::fnComplementar;
                      n.Ide.NFref.New().RefNFP.CNPJCPF = "11444777000161";
                  },
                  "269", ""},
        CasoRegra{"ParcelasForaDeOrdem", 55,
                  [](nfe::TNFe& n) {
                      const nfe::DataHora e = n.Ide.dEmi;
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
                      n.Det[0].Prod.NCM = "00";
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
                      n.Ide.indPres = nfe::pcPresencial;
                      n.Det[0].Prod.med.New().cProdANVISA = "1234567890123";
                      n.Det[0].Prod.med.New().cProdANVISA = "1234567890124";
                  },
                  "873", ""},
        CasoRegra{"GLPComPercentuaisCompletos", 55,
                  [](nfe::TNFe& n) {
                      auto& c = n.Det[0].Prod.comb;
                      c.cProdANP = 210203001;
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

// The parties' documents as the note carries them, the key built from them: an alphanumeric CNPJ
// keeps its letters among its fourteen places, so a valid one passes every rule on documents
// (not read as a short CPF) and one with a wrong check digit is refused as a CNPJ.
struct CasoDocumento
{
    const char* nome;
    std::function<void(nfe::TNFe&)> mudar;
    const char* codigo; // the one rejection expected (empty: the note passes every rule)
};

void PrintTo(const CasoDocumento& c, std::ostream* os)
{
    *os << c.nome;
}

class DocumentoPorCaso : public Regras, public ::testing::WithParamInterface<CasoDocumento>
{
};

TEST_P(DocumentoPorCaso, CNPJComLetras)
{
    const CasoDocumento& c = GetParam();
    NotaFiscal& n = nota(55);
    c.mudar(n.NFe);
    const QString erros = falhas(n);
    if (!*c.codigo) {
        EXPECT_EQ(erros, "");
        return;
    }
    EXPECT_EQ(erros.count(QRegularExpression("\\r\\n\\d{3}-")), 1) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("\r\n") + c.codigo + "-Rejeição: CNPJ")) << erros.toStdString();
}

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

TEST_F(Regras, ContagensERelatorioDaLista)
{
    NotaFiscal& n = nota(55);
    n.GerarXML();
    // A return with two payments, one "without payment": 871 once.
    n.NFe.Ide.finNFe = nfe::fnDevolucao;
    n.NFe.pag.New().tPag = nfe::fpSemPagamento;
    n.ValidarRegrasdeNegocios();
    EXPECT_EQ(n.ErrosDeRegras.count("871-"), 1);
    EXPECT_TRUE(n.ErrosDeRegras.startsWith("Erro(s) nas Regras de negócios da nota: 41\r\n"));
    // Two medicine entries without traceability: 873 twice.
    n.NFe.Ide.finNFe = nfe::fnNormal;
    n.NFe.pag.Delete(1);
    n.NFe.Det[0].Prod.med.New().cProdANVISA = "1";
    n.NFe.Det[0].Prod.med.New().cProdANVISA = "2";
    n.ValidarRegrasdeNegocios();
    EXPECT_EQ(n.ErrosDeRegras.count("873-"), 2);
    // The same failures of two notes appear once in the list's report.
    NotaFiscal& m = AdicionarVenda(nfe, 41);
    m.NFe.Emit.IE = n.NFe.Emit.IE;
    m.NFe.Ide.dEmi = n.NFe.Ide.dEmi;
    m.NFe.Det[0].Prod.med.New().cProdANVISA = "1";
    m.NFe.Det[0].Prod.med.New().cProdANVISA = "2";
    m.NFe.Cobr.dup.Clear();
    m.NFe.Cobr.fat = {};
    m.GerarXML();
    m.NFe.infNFe.Id = n.NFe.infNFe.Id;
    m.NFe.Ide.cNF = n.NFe.Ide.cNF;
    QString relatorio;
    EXPECT_FALSE(nfe.NotasFiscais.ValidarRegrasdeNegocios(relatorio));
    EXPECT_EQ(relatorio, n.ErrosDeRegras + "\r\n") << relatorio.toStdString();
    // Fixed, the note passes and its old report is gone.
    n.NFe.Det[0].Prod.med.Clear();
    EXPECT_TRUE(n.ValidarRegrasdeNegocios());
    EXPECT_EQ(n.ErrosDeRegras, "");
}

} // namespace
