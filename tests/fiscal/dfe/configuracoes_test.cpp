/*
 * Tests the component's settings: how setters correct or refuse values, how they reach the SSL
 * facade, how save folders are composed, and how settings survive a round trip through an INI
 * file. The fixture owns a component and uses its configuration through a reference, while further
 * components stand for another program start or another configuration. Passwords written by
 * GravarIni come back from LerIni under the same key, which is either the INI key or the
 * installation's key file. SessaoIni and ChaveCriptoIni therefore have to be set before reading or
 * writing.
 */
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configuracoes : public ::testing::Test
{
protected:
    // Points the installation's key at a file in the temporary folder, so the tests neither read
    // nor replace a real one. It has to run before an INI is written or read without a key of its
    // own.
    void SetUp() override { DefinirArquivoChaveInstalacao(dir.filePath("chave")); }
    QTemporaryDir dir;
    TZEDiDFe dfe;
    // Bound to the configuration inside dfe, so it must stay declared after it: members are
    // initialised in declaration order.
    TConfiguracoes& conf = dfe.Configuracoes();
};

TEST_F(Configuracoes, BibliotecasSeguemOSSLLibEOFacade)
{
    // One choice sets the separate libraries, and the checks on dfe.SSL() show that it also
    // reaches the facade without a further call.
    conf.Geral().setSSLLib(libOpenSSL);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(dfe.SSL().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(dfe.SSL().SSLXmlSignLib(), xsLibXml2);
    // SSLLib follows the separate choices: a mixture with no name of its own reads as libCustom,
    // and restoring the HTTP library brings libOpenSSL back.
    conf.Geral().setSSLHttpLib(httpWinHttp);
    EXPECT_EQ(conf.Geral().SSLLib(), libCustom);
    conf.Geral().setSSLHttpLib(httpOpenSSL);
    EXPECT_EQ(conf.Geral().SSLLib(), libOpenSSL);
    // The system's certificate store: the smart cards and tokens, through PKCS#11.
    conf.Geral().setSSLLib(libWinCrypt);
    EXPECT_EQ(dfe.SSL().SSLCryptLib(), cryWinCrypt);
    EXPECT_EQ(dfe.SSL().SSLCryptClass().NomeClasse(), "TDFePKCS11");
    EXPECT_EQ(conf.Geral().SSLLib(), libWinCrypt);
}

TEST_F(Configuracoes, InvariantesDosSetters)
{
    TWebServicesConf& ws = conf.WebServices();
    // Shows just that an unknown state does not disturb the next call, since the following line
    // replaces whatever it left.
    ws.setUF("XX");
    ws.setUF("sp");
    EXPECT_EQ(ws.UF(), "SP");
    // The numeric code follows the state: 35 for SP, 43 for RS.
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.setUF("RS");
    EXPECT_EQ(ws.UFCodigo(), 43);
    // Zero attempts would mean no query at all, so the setter puts 5 in its place; likewise an
    // interval of 200 is raised to 1000.
    ws.setTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.setIntervaloTentativas(200);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    ws.setTimeOut(1234);
    EXPECT_EQ(dfe.SSL().TimeOut, 1234);
    // Spaces go and letters become upper case, so " ab cd 01 " and "ABCD01" name the same
    // certificate. The facade must receive the corrected form, not the typed one.
    conf.Certificados().setNumeroSerie(" ab cd 01 ");
    EXPECT_EQ(conf.Certificados().NumeroSerie(), "ABCD01");
    EXPECT_EQ(dfe.SSL().NumeroSerie(), "ABCD01");
    // A format without the expected markers is replaced by the default.
    conf.Geral().setFormatoAlerta("sem marcas");
    EXPECT_EQ(conf.Geral().FormatoAlerta(), kFormatoAlertaPadrao);
    // The day's folder sits inside the month's (202403/05). Turning the day on therefore turns the
    // month on, and turning the month off turns the day off.
    conf.Arquivos().setSepararPorDia(true);
    EXPECT_TRUE(conf.Arquivos().SepararPorMes());
    conf.Arquivos().setSepararPorMes(false);
    EXPECT_FALSE(conf.Arquivos().SepararPorDia());
    EXPECT_EQ(conf.Geral().FormaEmissaoCodigo(), 1);
}

TEST_F(Configuracoes, GetPathMontaAsPastas)
{
    TArquivosConf& a = conf.Arquivos();
    a.setPathSalvar(dir.filePath("docs"));
    a.SepararPorCNPJ = true;
    a.setSepararPorMes(true);
    // The CNPJ is reduced to its digits and comes before the month. "Down" does not appear because
    // AdicionarLiteral is off here. GetPath also creates the folder, which the existence check
    // relies on.
    const QString p =
        a.GetPath("", "Down", "11.222.333/0001-81", "", QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(p, dir.filePath("docs") + "/11222333000181/202403");
    EXPECT_TRUE(QDir(p).exists());

    // A second component starts from the defaults, so the CNPJ folder chosen above does not show
    // up in the next path.
    TZEDiDFe outro;
    TArquivosConf& b = outro.Configuracoes().Arquivos();
    b.setPathSalvar(dir.filePath("docs2"));
    b.setSepararPorDia(true);
    b.AdicionarLiteral = true;
    EXPECT_EQ(b.GetPath("", "Evento", "", "", QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              dir.filePath("docs2") + "/202403/05/Evento");
}

// The downloaded documents go under the download folder (the save folder when none is set, which
// the setting then keeps), in a folder of the issuer's name when asked, then by the usual order.
TEST_F(Configuracoes, PastasDosDocumentosEEventosBaixados)
{
    TArquivosConf& a = conf.Arquivos();
    a.setPathSalvar(dir.filePath("docs"));
    a.SepararPorCNPJ = true;
    a.SepararPorAno = true;
    a.AdicionarLiteral = true;
    a.DownloadDFe.SepararPorNome = true;
    const QDateTime marco(QDate(2024, 3, 5), QTime(10, 0));
    // The issuer's name loses its spaces, hyphen and full stop to make a folder name. The order is
    // name, CNPJ, year, literal.
    EXPECT_EQ(a.GetPathDownload("Farmacia Sao-Joao Ltda.", "11.222.333/0001-81", "", marco),
              dir.filePath("docs") + "/FarmaciaSaoJoaoLtda/11222333000181/2024/Down");
    // Holds just after the call above, which stored the fallback folder with a closing slash.
    EXPECT_EQ(a.DownloadDFe.PathDownload, dir.filePath("docs") + "/");
    // An empty name adds no folder, although separation by name is on. Events end in Evento and a
    // folder for their type instead of Down.
    EXPECT_EQ(a.GetPathDownloadEvento(evCCe, "", "11222333000181", "", marco),
              dir.filePath("docs") + "/11222333000181/2024/Evento/CCe");
    EXPECT_TRUE(QDir(dir.filePath("docs") + "/11222333000181/2024/Evento/CCe").exists());

    TZEDiDFe outro;
    TArquivosConf& b = outro.Configuracoes().Arquivos();
    b.DownloadDFe.PathDownload = dir.filePath("baixados");
    // With no separation chosen, the name and the event type are ignored and both calls return the
    // download folder itself.
    EXPECT_EQ(b.GetPathDownload("Farmácia", "", "", marco), dir.filePath("baixados"));
    EXPECT_EQ(b.GetPathDownloadEvento(evCancelamento, "Farmácia", "", "", marco), dir.filePath("baixados"));
}

TEST_F(Configuracoes, IniGravaELeSemSenhaEmClaro)
{
    conf.SessaoIni = "NFe";
    conf.ChaveCriptoIni = "chave-da-loja";
    conf.Certificados().setSenha("senha-do-certificado");
    conf.WebServices().setProxyHost("proxy.loja");
    conf.WebServices().setProxyPass("senha-do-proxy");
    conf.WebServices().Ambiente = taProducao;
    conf.WebServices().setUF("MG");
    IniFile ini;
    conf.GravarIni(ini);
    const QString texto = ini.Texto();
    EXPECT_FALSE(texto.contains("senha-do-certificado"));
    EXPECT_FALSE(texto.contains("senha-do-proxy"));
    // Base64 alone hides nothing, as it can be decoded without a key, so that form of the password
    // must be absent as well.
    EXPECT_FALSE(texto.contains(QString::fromLatin1(QByteArray("senha-do-certificado").toBase64())));
    EXPECT_TRUE(ini.SecaoExiste("NFe"));

    // A fresh component needs the same section and key before LerIni, or it would look elsewhere
    // or fail to recover the passwords.
    TZEDiDFe lido;
    lido.Configuracoes().SessaoIni = "NFe";
    lido.Configuracoes().ChaveCriptoIni = "chave-da-loja";
    lido.Configuracoes().LerIni(ini);
    EXPECT_EQ(lido.Configuracoes().Certificados().Senha(), "senha-do-certificado");
    EXPECT_EQ(lido.Configuracoes().WebServices().ProxyPass(), "senha-do-proxy");
    EXPECT_EQ(lido.SSL().Senha(), "senha-do-certificado");
    EXPECT_EQ(lido.Configuracoes().WebServices().Ambiente, taProducao);
    EXPECT_EQ(lido.Configuracoes().WebServices().UF(), "MG");

    TZEDiDFe outraChave;
    // No SessaoIni is needed here: the password is in the DFe section. A wrong key must not raise
    // an error, but must not give the password either.
    outraChave.Configuracoes().ChaveCriptoIni = "outra";
    outraChave.Configuracoes().LerIni(ini);
    EXPECT_NE(outraChave.Configuracoes().Certificados().Senha(), "senha-do-certificado");

    // Without an INI key the installation's own key protects it.
    TZEDiDFe semChave;
    semChave.Configuracoes().Certificados().setSenha("1234");
    IniFile ini2;
    semChave.Configuracoes().GravarIni(ini2);
    // The "enc:" mark tells this form from the older one, which is plain Base64 text.
    EXPECT_TRUE(ini2.LerTexto("DFe", "Senha").startsWith("enc:"));
    EXPECT_FALSE(ini2.SecaoExiste("NFe")); // an empty section name writes only DFe and Proxy
    TZEDiDFe semChaveLido;
    // Works without a key because both components use the installation key file set in SetUp.
    semChaveLido.Configuracoes().LerIni(ini2);
    EXPECT_EQ(semChaveLido.Configuracoes().Certificados().Senha(), "1234");
}

// A hand-edited INI may hold a number that names no choice: the choice stays as it was, and the
// facade keeps a provider it can work with.
TEST_F(Configuracoes, ValorForaDaListaNoIniMantemOAtual)
{
    conf.SessaoIni = "NFe";
    conf.Geral().setSSLLib(libOpenSSL);
    conf.Geral().FormaEmissao = teContingencia;
    conf.WebServices().Ambiente = taProducao;
    conf.WebServices().setSSLType(LT_TLSv1_3);
    conf.WebServices().TimeZoneConf.ModoDeteccao = tzPCN;
    IniFile ini;
    // 9 lies beyond the lists and -1 below them, so both ends are tried, in the shared DFe section
    // and in the NFe one.
    for (const char* chave : {"SSLCryptLib", "SSLHttpLib", "SSLXmlSignLib", "TimeZone.Modo"})
        ini.GravarInteiro("DFe", chave, 9);
    for (const char* chave : {"FormaEmissao", "Ambiente", "SSLType"})
        ini.GravarInteiro("NFe", chave, -1);
    conf.LerIni(ini);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), xsLibXml2);
    EXPECT_EQ(conf.Geral().SSLLib(), libOpenSSL);
    EXPECT_EQ(dfe.SSL().SSLCryptClass().NomeClasse(), "TDFeOpenSSL");
    EXPECT_EQ(conf.Geral().FormaEmissao, teContingencia);
    EXPECT_EQ(conf.WebServices().Ambiente, taProducao);
    EXPECT_EQ(conf.WebServices().SSLType(), LT_TLSv1_3);
    EXPECT_EQ(conf.WebServices().TimeZoneConf.ModoDeteccao, tzPCN);
    // The same rule without the INI in between: the facade's own setter ignores the value and
    // keeps its working provider.
    dfe.SSL().setSSLCryptLib(TSSLCryptLib(9));
    EXPECT_EQ(dfe.SSL().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(dfe.SSL().SSLCryptClass().NomeClasse(), "TDFeOpenSSL");
}

TEST_F(Configuracoes, SenhaDaFormaAntigaAindaELida)
{
    IniFile ini;
    // The older form: the password scrambled with the INI key, then Base64, with no "enc:" mark.
    // Files already written that way must stay readable with the same key.
    ini.GravarTexto("DFe", "Senha", QString::fromLatin1(Embaralhar("1234", "k").toBase64()));
    conf.ChaveCriptoIni = "k";
    conf.LerIni(ini);
    EXPECT_EQ(conf.Certificados().Senha(), "1234");
}

} // namespace
