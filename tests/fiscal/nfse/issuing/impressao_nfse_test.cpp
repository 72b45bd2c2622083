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
