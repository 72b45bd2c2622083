// The CT-e screen's settings file: the defaults of a missing section, the layout version that
// never falls to 2.00, the proxy's own user and password apart from the e-mail's, no password in
// the clear, and the component configured from the company.

#include "emissao_cte_fixture.h"
#include "fiscal/dfe/ini_file.h"

namespace {

using ConfiguracaoCTeTest = EmissaoCTeTest;

TEST_F(ConfiguracaoCTeTest, SecaoAusenteDaOsPadroes)
{
    const ConfiguracaoCTeTela c = LerConfiguracaoCTe(pasta.filePath("nenhum.ini"), "LOJA");
    EXPECT_EQ(c.CstPadrao, 8);
    EXPECT_EQ(ItensImpostoCTe.value(c.CstPadrao), "SIMPLES NACIONAL");
    EXPECT_TRUE(c.Sincrono);
    EXPECT_EQ(c.FormaEmissao, 0);
    EXPECT_TRUE(c.Salvar);
    EXPECT_EQ(c.Ambiente, 0);
    EXPECT_FALSE(c.Visualizar);
    EXPECT_EQ(c.VersaoDF, 2);
    EXPECT_EQ(c.DACTE, 0);
    EXPECT_TRUE(c.PathSchemas.endsWith("cte/v4_0/"));
}

TEST_F(ConfiguracaoCTeTest, VersaoForaDaListaLe4)
{
    for (const auto& [gravada, lida] : {std::pair{0, 2}, {7, 2}, {-1, 2}, {1, 1}, {2, 2}}) {
        IniFile ini(emissao->ArquivoConfiguracao);
        ini.Carregar();
        ini.GravarInteiro("Geral", "VersaoDF", gravada);
        ASSERT_TRUE(ini.Salvar());
        EXPECT_EQ(LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").VersaoDF, lida) << gravada;
    }
}

TEST_F(ConfiguracaoCTeTest, ProxyTemUsuarioESenhaPropriosESenhasNaoFicamEmClaro)
{
    ConfiguracaoCTeTela c;
    c.SmtpHost = "smtp.loja";
    c.SmtpUser = "correio";
    c.SmtpPass = "senha-do-correio";
    c.ProxyHost = "proxy.loja";
    c.ProxyPorta = "3128";
    c.ProxyUser = "navegador";
    c.ProxyPass = "senha-do-proxy";
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    QFile f(emissao->ArquivoConfiguracao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(texto.contains("senha-do-correio"));
    EXPECT_FALSE(texto.contains("senha-do-proxy"));
    const ConfiguracaoCTeTela lida = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    EXPECT_EQ(lida.SmtpPass, "senha-do-correio");
    EXPECT_EQ(lida.ProxyPass, "senha-do-proxy");
    EXPECT_EQ(lida.ProxyUser, "navegador");
    EXPECT_EQ(lida.SmtpUser, "correio");
    // The component takes the proxy's own values, never the e-mail's.
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    const TWebServicesConf& ws = componente.Configuracoes().WebServices();
    EXPECT_EQ(ws.ProxyHost(), "proxy.loja");
    EXPECT_EQ(ws.ProxyUser(), "navegador");
    EXPECT_EQ(ws.ProxyPass(), "senha-do-proxy");
    EXPECT_EQ(ws.Ambiente, taProducao);
    // A file of an older version with the password in the clear still reads.
    IniFile ini(emissao->ArquivoConfiguracao);
    ini.Carregar();
    ini.GravarTexto("LOJA", "Pass", "antiga");
    ASSERT_TRUE(ini.Salvar());
    EXPECT_EQ(LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").SmtpPass, "antiga");
}

// The e-mail body is kept as a binary value (the hexadecimal text of its lines): a body of
// several lines and accented words comes back whole, and the file keeps one line per key.
TEST_F(ConfiguracaoCTeTest, CorpoDoEmailDeVariasLinhasVoltaInteiro)
{
    for (const char* gravado :
         {"Prezado cliente,\nsegue o DACTE em anexo.\n\nAtenção: não responda.", "uma linha só", ""}) {
        ConfiguracaoCTeTela conf;
        conf.Mensagem = QString::fromUtf8(gravado);
        conf.Assunto = "DACTE";
        ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", conf));
        const ConfiguracaoCTeTela lida = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
        EXPECT_EQ(lida.Mensagem, QString::fromUtf8(gravado));
        EXPECT_EQ(lida.Assunto, "DACTE") << gravado;
        QFile f(emissao->ArquivoConfiguracao);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(texto.contains("segue o DACTE")) << "the body is written as hexadecimal text";
    }
    // A file of an older version with the body in the clear reads it as it stands.
    IniFile ini(emissao->ArquivoConfiguracao);
    ini.Carregar();
    ini.GravarTexto("LOJA", "Mensagem", "Segue o conhecimento");
    ASSERT_TRUE(ini.Salvar());
    EXPECT_EQ(LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").Mensagem, "Segue o conhecimento");
    // One saved by the Windows version: its lines in the single-byte code page.
    ini.GravarTexto("LOJA", "Mensagem",
                    QString::fromLatin1(QByteArray("Conhecimento em anexo\r\nAten\xe7\xe3o\r\n").toHex().toUpper()));
    ASSERT_TRUE(ini.Salvar());
    EXPECT_EQ(LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").Mensagem,
              QString::fromUtf8("Conhecimento em anexo\nAtenção"));
}

TEST_F(ConfiguracaoCTeTest, EmitenteEValidadeDoCertificado)
{
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    const EmitenteCTe& e = emissao->Emitente;
    EXPECT_EQ(e.Cnpj, "11222333000181");
    EXPECT_EQ(e.IE, "110042490114");
    EXPECT_EQ(e.CodigoCidade, "3550308");
    EXPECT_EQ(e.Crt, "3"); // no fiscal settings row
    EXPECT_TRUE(emissao->ValidadeCertificado.isValid());
    const QDate hoje = emissao->ValidadeCertificado.date();
    EXPECT_TRUE(CertificadoCTeVencendo(emissao->ValidadeCertificado, hoje.addDays(-9)));
    EXPECT_FALSE(CertificadoCTeVencendo(emissao->ValidadeCertificado, hoje.addDays(-11)));
    // "ISENTO" is kept as written.
    db->exec("update empresa set InscricaoEstadual='Isento'");
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    EXPECT_EQ(emissao->Emitente.IE, "Isento");
}

// A company the CT-e cannot be issued for is told what to mend, and where: the cities table for a
// town it does not know, the states table for a state that is none.
TEST_F(ConfiguracaoCTeTest, EmpresaIncompletaDizOQueCorrigir)
{
    const struct
    {
        const char* mudanca;
        const char* mensagem;
    } casos[] = {
        {"Cidade='CIDADE NENHUMA'", ", código da cidade (CIDADE NENHUMA) está incorreto,entre na tabela de "
                                    "cidades e coloque o código correspondente a cidade (CIDADE NENHUMA)"},
        {"SiglaEstado='XX'",
         ", a sigla do estado (XX) está incorreta,entre na tabela de estados e coloque a sigla correta."},
        {"FaxEstado=' '", ", Telefone da empresa (LOJA) não pode ficar em branco, corrija isso na tabela de "
                          "Empresas."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mudanca);
        db->exec("delete from empresa");
        inserirEmpresa();
        db->exec(QStringLiteral("update empresa set ") + QString::fromUtf8(caso.mudanca) +
                 QStringLiteral(" where descricao='LOJA'"));
        EXPECT_EQ(emissao->CarregarEmpresa("LOJA"), NomeUsuario + QString::fromUtf8(caso.mensagem));
    }
}

// A company whose settings hold no serial number signs under the one in force before it (the one
// the screen's panel keeps showing), and one with its own serial takes that one.
TEST_F(ConfiguracaoCTeTest, EmpresaSemNumeroDeSerieMantemOEmVigor)
{
    db->exec("insert into empresa (descricao,cnpj,razaosocial,fantasia,InscricaoEstadual,inscricaomunicipal,"
             "FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,Cidade) select 'OUTRA',cnpj,razaosocial,"
             "fantasia,InscricaoEstadual,inscricaomunicipal,FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,"
             "Cidade from empresa where descricao='LOJA'");
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    ASSERT_EQ(componente.Configuracoes().Certificados().NumeroSerie(), "01");
    ASSERT_EQ(emissao->CarregarEmpresa("OUTRA"), QString());
    EXPECT_EQ(emissao->Configuracao.NumSerie, "01");
    EXPECT_EQ(componente.Configuracoes().Certificados().NumeroSerie(), "01");
    // None in force and none of its own: none at all.
    emissao->Configuracao.NumSerie.clear();
    ASSERT_EQ(emissao->CarregarEmpresa("OUTRA"), QString());
    EXPECT_TRUE(componente.Configuracoes().Certificados().NumeroSerie().isEmpty());
}

// Going from one company to another, each with a serial number of its own in the settings and its
// A1 file: the file signs for each, and its expiry date is read, back and forth.
TEST_F(ConfiguracaoCTeTest, TrocaDeEmpresaComNumerosDeSerieDiferentesUsaOArquivo)
{
    db->exec("insert into empresa (descricao,cnpj,razaosocial,fantasia,InscricaoEstadual,inscricaomunicipal,"
             "FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,Cidade) select 'OUTRA',cnpj,razaosocial,"
             "fantasia,InscricaoEstadual,inscricaomunicipal,FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,"
             "Cidade from empresa where descricao='LOJA'");
    ConfiguracaoCTeTela propria;
    propria.NumSerie = "02";
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "OUTRA", propria));
    for (const char* empresa : {"LOJA", "OUTRA", "LOJA", "OUTRA"}) {
        SCOPED_TRACE(empresa);
        ASSERT_EQ(emissao->CarregarEmpresa(empresa), QString());
        EXPECT_EQ(componente.Configuracoes().Certificados().NumeroSerie(),
                  QString::fromLatin1(empresa) == "LOJA" ? "01" : "02");
        EXPECT_TRUE(emissao->ValidadeCertificado.isValid());
    }
}

// The DACTE printer takes the layout of the settings and the A4 sheet with its two copies.
TEST_F(ConfiguracaoCTeTest, DacteRecebeTipoEPapelDaConfiguracao)
{
    for (const auto& [indice, tipo] : {std::pair{0, tiRetrato}, {1, tiPaisagem}}) {
        IniFile ini(emissao->ArquivoConfiguracao);
        ini.Carregar();
        ini.GravarInteiro("LOJA", "DACTE", indice);
        ASSERT_TRUE(ini.Salvar());
        dacte.TamanhoPapel = tpA5;
        ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
        EXPECT_EQ(dacte.TipoDACTe, tipo) << indice;
        EXPECT_EQ(dacte.TamanhoPapel, tpA4_2vias) << indice;
    }
}

} // namespace
