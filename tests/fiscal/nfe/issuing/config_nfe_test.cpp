#include "envio_nfe_fixture.h"

#include "fiscal/nfe/issuing/config_nfe.h"

#include <QDateTime>

TEST_F(EnvioNfeTest, ConfiguracaoSemSecaoDaEmpresaTemOsPadroes)
{
    EmissaoNFe& e = carregar(VendaA);
    QFile::remove(ArquivoConfiguracaoNFCe());
    LerConfiguracaoNFe(e);
    EXPECT_EQ(e.Envio.MargemDireita, "0");
    EXPECT_EQ(e.Envio.MargemEsquerda, "0");
    EXPECT_EQ(e.Envio.Tentativas, "5");
    EXPECT_EQ(e.Envio.Aguardar, "0");
    EXPECT_EQ(e.Envio.Intervalo, "0");
    EXPECT_FALSE(e.Envio.AjustarAut);
    EXPECT_FALSE(e.Montagem.DescricaoResumida);
    EXPECT_EQ(e.Configuracao.VersaoSchemas, "4.00");
    // Written and read back; the file stays private to the shop's user.
    e.Envio.Tentativas = "3";
    e.Envio.NaoPreencherQtdeTransporte = true;
    ASSERT_TRUE(GravarConfiguracaoNFe(e));
    EmissaoNFe lida;
    lida.Documento.Empresa = "LOJA";
    LerConfiguracaoNFe(lida);
    EXPECT_EQ(lida.Envio.Tentativas, "3");
    EXPECT_TRUE(lida.Envio.NaoPreencherQtdeTransporte);
    EXPECT_EQ(QFile::permissions(ArquivoConfiguracaoNFCe()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(EnvioNfeTest, ColunasDaConfiguracaoFiscalDaNFe)
{
    EmissaoNFe& e = carregar(VendaA);
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "NFEAMBIENTE", "0"));
    EXPECT_EQ(e.Documento.Partes.AmbienteNFCe, 0);
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "nfemotivocontingencia", "Queda d'água"));
    EXPECT_EQ(value("select concat(nfeambiente,'|',nfemotivocontingencia) from configfiscal"), "0|Queda d'água");
    // Any other column is refused: the name goes into the statement.
    EXPECT_FALSE(GravarConfigFiscalNFe(e, "crt=1,nfeambiente", "1"));
    EXPECT_FALSE(GravarConfigFiscalNFe(e, "nfceambiente", "1"));
    EXPECT_EQ(value("select concat(nfeambiente,'|',ifnull(crt,'')) from configfiscal"), "0|3");
}

TEST_F(EnvioNfeTest, ContingenciaFsdaConferidaAntesDeGravar)
{
    EmissaoNFe& e = carregar(VendaA);
    ContextoNFCe& p = e.Documento.Partes;
    p.FormaEmissaoNFCe = teFSDA;
    p.MotivoContingencia = "Problemas técnicos com a Sefaz";
    const auto antes = [](qint64 segundos) {
        return QDateTime::currentDateTime().addSecs(-segundos).toString("dd/MM/yyyy hh:mm:ss");
    };
    p.DataHoraContingencia = antes(31 * 86400);
    EXPECT_EQ(ValidarContingenciaNFe(e), "a data de entrada em contingência é superior a 30 dias, verifique!");
    p.DataHoraContingencia = antes(300);
    EXPECT_EQ(ValidarContingenciaNFe(e), "");
    p.DataHoraContingencia = QDateTime::currentDateTime().addSecs(600).toString("dd/MM/yyyy hh:mm:ss");
    EXPECT_EQ(ValidarContingenciaNFe(e), "a data de entrada em contingência é igual ou superior a atual, verifique!");
    p.MotivoContingencia = " ";
    EXPECT_EQ(ValidarContingenciaNFe(e), "o motivo de entrar em contingência deve ser informado, verifique!");
    // The NFC-e's offline form is no NF-e form: put back to normal.
    p.FormaEmissaoNFCe = teOffLine;
    EXPECT_FALSE(ValidarContingenciaNFe(e).isEmpty());
    EXPECT_EQ(p.FormaEmissaoNFCe, teNormal);
}
