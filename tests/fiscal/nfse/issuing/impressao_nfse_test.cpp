#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/issuing/impressao_nfse.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The print register and the NFS-e and RPS layouts, read back from the PDF with Poppler.

namespace {

const QString kRps = QStringLiteral(
    "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps><ListaRps>"
    "<Rps><InfRps><IdentificacaoRps><Numero>77</Numero><Serie>1</Serie></IdentificacaoRps>"
    "<Servico><Valores><ValorServicos>150.00</ValorServicos></Valores><Discriminacao>Banho &lt;P&gt; &amp; "
    "tosa</Discriminacao></Servico><Tomador><RazaoSocial>A&amp;B Ltda</RazaoSocial></Tomador></InfRps></Rps>"
    "<Rps><InfRps><IdentificacaoRps><Numero>78</Numero></IdentificacaoRps></InfRps></Rps>"
    "</ListaRps></LoteRps></EnviarLoteRpsEnvio>");

} // namespace

TEST(ImpressaoNFSe, RegistroEscapaValoresEUmRegistroPorDocumento)
{
    DadosImpressaoNFSe d;
    d.xml = kRps;
    d.modo = ModoImpressaoNFSe::RPS;
    const QString registro = RegistroImpressaoNFSe(d);
    EXPECT_EQ(registro.count("<Registro>"), 2);
    EXPECT_TRUE(registro.contains("<Discriminacao>Banho &lt;P&gt; &amp; tosa</Discriminacao>"))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains("<TomadorRazaoSocial>A&amp;B Ltda</TomadorRazaoSocial>"))
        << registro.toStdString();

    // A reply without invoices has nothing to print as an NFS-e; a text that is no XML neither.
    d.modo = ModoImpressaoNFSe::NFSe;
    EXPECT_THROW(RegistroImpressaoNFSe(d), std::exception);
    d.xml = "-1;/tmp/log.xml";
    EXPECT_THROW(RegistroImpressaoNFSe(d), std::exception);
}

TEST(ImpressaoNFSe, PdfDoRpsTemUmaPaginaPorRpsComOsValores)
{
    QTemporaryDir pasta;
    DadosImpressaoNFSe d;
    d.xml = kRps;
    d.modo = ModoImpressaoNFSe::RPS;
    const QString pdf = QDir(pasta.path()).filePath("rps.pdf");
    ExportarPdfNFSe(d, pdf);
    QString texto;
    ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
    EXPECT_TRUE(texto.contains("RECIBO PROVISÓRIO DE SERVIÇOS - RPS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Banho <P> & tosa")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Número da NFS-e")) << "an RPS has no invoice number yet";
    QString info;
    ASSERT_EQ(Executar("pdfinfo", {pdf}, &info), 0);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    EXPECT_THROW(ExportarPdfNFSe(d, QDir(pasta.path()).filePath("nao/existe/rps.pdf")), std::exception);
}

// A layout of documents of its own (the PAULISTANA model of São Paulo and Blumenau) prints its
// invoices' and RPS' fields from its description's paths, not the ABRASF ones.
TEST(ImpressaoNFSe, ModeloPaulistanoImprimeOsCamposPelosCaminhosDoLayout)
{
    GarantirLayoutsNFSe();
    const QString nota = QStringLiteral(
        "<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\"><Sucesso>true"
        "</Sucesso></Cabecalho><NFe><ChaveNFe><InscricaoPrestador>39616924</"
        "InscricaoPrestador><NumeroNFe>4512"
        "</NumeroNFe><CodigoVerificacao>AB7QK9</CodigoVerificacao></"
        "ChaveNFe><DataEmissaoNFe>2026-12-14T10:21:00"
        "</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>1</SerieRPS>"
        "<NumeroRPS>77</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS><CPFCNPJPrestador><CNPJ>11222333000181"
        "</CNPJ></CPFCNPJPrestador><RazaoSocialPrestador>PET TESTE LTDA</RazaoSocialPrestador><StatusNFe>N"
        "</StatusNFe><ValorServicos>150.00</ValorServicos><CodigoServico>6298</CodigoServico>"
        "<AliquotaServicos>0.02</AliquotaServicos><ValorISS>3.00</"
        "ValorISS><CPFCNPJTomador><CNPJ>99888777000166"
        "</CNPJ></CPFCNPJTomador><RazaoSocialTomador>Cliente Teste Ltda</RazaoSocialTomador>"
        "<Discriminacao>Banho e tosa</Discriminacao></NFe></RetornoConsulta>");
    for (const char* layout : {"SaoPaulo", "BLUMENAU"}) {
        SCOPED_TRACE(layout);
        const TznImpressaoLayout impressao = ImpressaoDoLayout(QString::fromLatin1(layout));
        DadosImpressaoNFSe d;
        d.xml = nota;
        d.modo = ModoImpressaoNFSe::NFSe;
        d.elementoNFSe = impressao.registroNFSe;
        d.elementoRps = impressao.registroRps;
        d.campos = impressao.campos;
        const QString registro = RegistroImpressaoNFSe(d);
        const std::pair<const char*, const char*> esperados[] = {{"NumeroNfse", "4512"},
                                                                 {"NumeroRps", "77"},
                                                                 {"PrestadorCnpj", "11222333000181"},
                                                                 {"TomadorCpfCnpj", "99888777000166"},
                                                                 {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                                 {"ValorIss", "3.00"},
                                                                 {"Aliquota", "0.02"},
                                                                 {"ItemListaServico", "6298"},
                                                                 {"DataEmissao", "2026-12-14T10:21:00"},
                                                                 {"CodigoVerificacao", "AB7QK9"}};
        for (const auto& [campo, valor] : esperados)
            EXPECT_TRUE(registro.contains(
                QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
                << campo << "\n"
                << registro.toStdString();
    }
    // The ABRASF documents keep their own paths: no layout paths, no record found in this reply.
    DadosImpressaoNFSe abrasf;
    abrasf.xml = nota;
    abrasf.modo = ModoImpressaoNFSe::NFSe;
    EXPECT_THROW(RegistroImpressaoNFSe(abrasf), std::exception);
}

// The DSF cities' lote: each "RPS" prints with its provider's fields, the CNPJ the lote's sender's.
TEST(ImpressaoNFSe, LoteDsfImprimeOsRpsPelosCaminhosDoLayout)
{
    GarantirLayoutsNFSe();
    const QString lote = QStringLiteral(
        "<ns1:ReqEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho><CodCidade>6291"
        "</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente></Cabecalho><Lote Id=\"lote:1\">"
        "<RPS Id=\"rps:77\"><InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador>"
        "<RazaoSocialPrestador>PET TESTE LTDA</RazaoSocialPrestador><TipoRPS>RPS</TipoRPS><SerieRPS>NF"
        "</SerieRPS><NumeroRPS>77</NumeroRPS><DataEmissaoRPS>2026-12-14T10:20:30</DataEmissaoRPS>"
        "<CPFCNPJTomador>99888777000166</CPFCNPJTomador><RazaoSocialTomador>Cliente Teste Ltda"
        "</RazaoSocialTomador><CodigoAtividade>960920800</CodigoAtividade><AliquotaAtividade>2.0000"
        "</AliquotaAtividade><Itens><Item><DiscriminacaoServico>Banho</"
        "DiscriminacaoServico><ValorTotal>150.00"
        "</ValorTotal></Item></Itens></RPS></Lote></ns1:ReqEnvioLoteRPS>");
    const TznImpressaoLayout impressao = ImpressaoDoLayout("DSF");
    DadosImpressaoNFSe d;
    d.xml = lote;
    d.modo = ModoImpressaoNFSe::RPS;
    d.elementoNFSe = impressao.registroNFSe;
    d.elementoRps = impressao.registroRps;
    d.campos = impressao.campos;
    const QString registro = RegistroImpressaoNFSe(d);
    EXPECT_EQ(registro.count("<Registro>"), 1);
    const std::pair<const char*, const char*> esperados[] = {{"NumeroRps", "77"},
                                                             {"PrestadorCnpj", "11222333000181"},
                                                             {"TomadorCpfCnpj", "99888777000166"},
                                                             {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                             {"Aliquota", "2.0000"},
                                                             {"ItemListaServico", "960920800"},
                                                             {"DataEmissao", "2026-12-14T10:20:30"},
                                                             {"Discriminacao", "Banho"}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_TRUE(registro.contains(
            QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
            << campo << "\n"
            << registro.toStdString();
}

// IPM's RPS preview reads the provider's "nfse" document the TX2 became.
TEST(ImpressaoNFSe, RpsIpmImprimePelosCaminhosDoLayout)
{
    GarantirLayoutsNFSe();
    const QString rps = QStringLiteral(
        "<nfse><rps><nro_recibo_provisorio>77</nro_recibo_provisorio><serie_recibo_provisorio>1"
        "</serie_recibo_provisorio><data_emissao_recibo_provisorio>2026-12-14 10:20:30"
        "</data_emissao_recibo_provisorio></rps><nf><valor_total>150,00</valor_total></nf><prestador>"
        "<cpfcnpj>11222333000181</cpfcnpj><cidade>4106902</cidade></prestador><tomador><cpfcnpj>"
        "99.888.777/0001-66</cpfcnpj><nome_razao_social>Cliente Teste Ltda</nome_razao_social></tomador>"
        "<itens><lista><codigo_item_lista_servico>0502</codigo_item_lista_servico><descritivo>Banho"
        "</descritivo><aliquota_item_lista_servico>2,00</aliquota_item_lista_servico></lista></itens></"
        "nfse>");
    const TznImpressaoLayout impressao = ImpressaoDoLayout("IPM");
    DadosImpressaoNFSe d;
    d.xml = rps;
    d.modo = ModoImpressaoNFSe::RPS;
    d.elementoRps = impressao.registroRps;
    d.campos = impressao.campos;
    const QString registro = RegistroImpressaoNFSe(d);
    const std::pair<const char*, const char*> esperados[] = {{"NumeroRps", "77"},
                                                             {"PrestadorCnpj", "11222333000181"},
                                                             {"TomadorCpfCnpj", "99.888.777/0001-66"},
                                                             {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                             {"Aliquota", "2,00"},
                                                             {"ItemListaServico", "0502"},
                                                             {"DataEmissao", "2026-12-14 10:20:30"},
                                                             {"ValorServicos", "150,00"}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_TRUE(registro.contains(
            QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
            << campo << "\n"
            << registro.toStdString();
}
