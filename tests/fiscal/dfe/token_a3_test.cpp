// A3 certificates: the company's certificate and key on a SoftHSM token, reached through PKCS#11.
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "support/certificados_teste.h"
#include "support/qt_printers.h"
#include "support/servidor_teste.h"
#include "support/token_teste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TokenA3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(token.Erro(), "");
        ssl.setSSLCryptLib(cryWinCrypt);
        ssl.setSSLXmlSignLib(xsLibXml2);
        ssl.ModuloPKCS11 = token.Modulo();
        ssl.setNumeroSerie(token.NumeroSerie());
        ssl.setSenha(token.Pin());
    }
    TokenTeste token;
    TDFeSSL ssl;
};

QString notaDeExemplo()
{
    QFile f(QStringLiteral(ZEFRA_DFE_TEST_DIR "/../nfe/golden/medicamento.xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

TEST_F(TokenA3, CertificadoDoTokenPeloNumeroDeSerie)
{
    EXPECT_EQ(ssl.GetCertCNPJ(), "11222333000181");
    EXPECT_EQ(ssl.GetCertRazaoSocial(), "FARMACIA TESTE LTDA");
    EXPECT_EQ(ssl.GetDadosCertificado().Tipo, tpcA3);
    EXPECT_EQ(ssl.GetCertNumeroSerie(), token.NumeroSerie());
    // The key never leaves the token: there are no PFX bytes to give.
    EXPECT_THROW(ssl.SSLCryptClass().ObterDadosPFX(), EZEDiDFeExceptionNoPrivateKey);

    ssl.SSLCryptClass().LerCertificadosStore();
    ASSERT_EQ(ssl.SSLCryptClass().ListaCertificados.size(), 1u);
    EXPECT_EQ(ssl.SSLCryptClass().ListaCertificados[0].NumeroSerie, token.NumeroSerie());
    // With a single certificate the choice needs no window.
    ssl.DescarregarCertificado();
    EXPECT_EQ(ssl.SelecionarCertificado(), token.NumeroSerie());
    EXPECT_TRUE(ssl.CertificadoLido());

    ssl.setNumeroSerie("00FF");
    try {
        ssl.CarregarCertificado();
        ADD_FAILURE() << "an unknown serial must fail";
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Certificado Série: \"00FF\", não encontrado!");
    }
}

// The token signs the note; xmlsec1, a signer of another make, accepts the signature.
TEST_F(TokenA3, AssinaNotaQueOXmlsec1Aceita)
{
    const QString nota = notaDeExemplo();
    ASSERT_FALSE(nota.isEmpty());
    const QString assinada = ssl.Assinar(nota, "NFe", "infNFe", "", "", "", "Id");
    EXPECT_EQ(assinada.count("<Signature xmlns"), 1);
    QString msg;
    EXPECT_TRUE(ssl.ValidarAssinatura(assinada, msg, "infNFe")) << msg.toStdString();

    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(assinada, "infNFe", &saida), 0) << saida.toStdString();
}

// A wrong PIN is reported in the card's words and not kept, so the next load does not spend
// another of the token's few tries on it.
TEST_F(TokenA3, PinErradoNaoEhTentadoDeNovo)
{
    ssl.setSenha("9999");
    try {
        ssl.CarregarCertificado();
        ADD_FAILURE() << "a wrong PIN must fail";
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "O cartão não pode ser acessado porque o PIN errado foi apresentado.");
    }
    EXPECT_EQ(ssl.Senha(), "");
    ssl.setSenha(token.Pin());
    ssl.CarregarCertificado();
    EXPECT_TRUE(ssl.CertificadoLido());
}

TEST_F(TokenA3, ModuloAusenteDizQual)
{
    ssl.ModuloPKCS11 = "/nao/existe/modulo.so";
    try {
        ssl.CarregarCertificado();
        ADD_FAILURE();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Falha ao carregar a biblioteca PKCS#11: /nao/existe/modulo.so"))
            << e.Mensagem().toStdString();
    }
}

// The token's key as the client certificate of an HTTPS call to a server that demands one.
TEST_F(TokenA3, ChamadaHttpsComOCertificadoDoToken)
{
    ServidorTeste servidor(true);
    ssl.setSSLHttpLib(httpOpenSSL);
    ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
    QString envelope =
        "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
        "<nfeDadosMsg>consulta</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    const QString resposta = ssl.Enviar(envelope, servidor.Url("/ws"), "acao");
    EXPECT_TRUE(resposta.contains("<cliente>FARMACIA TESTE LTDA:11222333000181</cliente>"))
        << resposta.toStdString();
}

} // namespace
