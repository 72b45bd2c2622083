#include "envio_nfe_fixture.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "platform/sql/connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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
    EXPECT_EQ(QFile::permissions(ArquivoConfiguracaoNFCe()) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(EnvioNfeTest, ColunasDaConfiguracaoFiscalDaNFe)
{
    EmissaoNFe& e = carregar(VendaA);
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "NFEAMBIENTE", "0"));
    EXPECT_EQ(e.Documento.Partes.AmbienteNFCe, 0);
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "nfemotivocontingencia", "Queda d'água"));
    EXPECT_EQ(value("select concat(nfeambiente,'|',nfemotivocontingencia) from configfiscal"),
              "0|Queda d'água");
    // Any other column is refused: the name goes into the statement.
    EXPECT_FALSE(GravarConfigFiscalNFe(e, "crt=1,nfeambiente", "1"));
    EXPECT_FALSE(GravarConfigFiscalNFe(e, "nfceambiente", "1"));
    EXPECT_EQ(value("select concat(nfeambiente,'|',ifnull(crt,'')) from configfiscal"), "0|3");
    // The company's CRT and the DANFE's print type are columns of the same row, mirrored too.
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "CRT", "1"));
    EXPECT_EQ(e.Documento.Partes.Crt, "1");
    EXPECT_TRUE(GravarConfigFiscalNFe(e, "NfeTipoDanfe", "1"));
    EXPECT_EQ(e.Documento.Partes.TipoDanfeNFCe, 1);
    EXPECT_EQ(value("select concat(crt,'|',nfetipodanfe) from configfiscal"), "1|1");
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
    EXPECT_EQ(ValidarContingenciaNFe(e),
              "a data de entrada em contingência é superior a 30 dias, verifique!");
    p.DataHoraContingencia = antes(300);
    EXPECT_EQ(ValidarContingenciaNFe(e), "");
    p.DataHoraContingencia = QDateTime::currentDateTime().addSecs(600).toString("dd/MM/yyyy hh:mm:ss");
    EXPECT_EQ(ValidarContingenciaNFe(e),
              "a data de entrada em contingência é igual ou superior a atual, verifique!");
    p.MotivoContingencia = " ";
    EXPECT_EQ(ValidarContingenciaNFe(e), "o motivo de entrar em contingência deve ser informado, verifique!");
    // The NFC-e's offline form and the old FS, SCAN and DPEC forms are no NF-e forms: put back to
    // normal; the virtual authorities pass.
    for (const TpcnTipoEmissao forma : {teOffLine, teContingencia, teSCAN, teDPEC}) {
        p.FormaEmissaoNFCe = forma;
        EXPECT_EQ(ValidarContingenciaNFe(e),
                  "as opções para uso disponibilizada pelo sistema é NORMAL, SCAN, DPEC ou FSDA!")
            << forma;
        EXPECT_EQ(p.FormaEmissaoNFCe, teNormal);
    }
    for (const TpcnTipoEmissao forma : {teNormal, teSVCAN, teSVCRS, teSVCSP}) {
        p.FormaEmissaoNFCe = forma;
        EXPECT_EQ(ValidarContingenciaNFe(e), "") << forma;
    }
}

// The start of a contingency is checked against the program's clock, the database server's that
// dates the note: with this machine's clock two hours ahead, a start one hour ago by it lies in the
// server's future and is refused; one three hours ago passes.
TEST_F(EnvioNfeTest, ContingenciaFsdaConferidaPeloRelogioDoServidor)
{
    EmissaoNFe& e = carregar(VendaA);
    ContextoNFCe& p = e.Documento.Partes;
    p.FormaEmissaoNFCe = teFSDA;
    p.MotivoContingencia = "Problemas técnicos com a Sefaz";
    Connection& rede = QvDbGlobal().Rede;
    rede.execute("set timestamp=unix_timestamp()-7200");
    const auto antes = [](qint64 segundos) {
        return QDateTime::currentDateTime().addSecs(-segundos).toString("dd/MM/yyyy hh:mm:ss");
    };
    p.DataHoraContingencia = antes(3600);
    const QString adiante = ValidarContingenciaNFe(e);
    p.DataHoraContingencia = antes(3 * 3600);
    const QString atras = ValidarContingenciaNFe(e);
    rede.execute("set timestamp=default");
    EXPECT_EQ(adiante, "a data de entrada em contingência é igual ou superior a atual, verifique!");
    EXPECT_EQ(atras, "");
}

// The page's "Retorno de Envio de NFe" reaches the component: seconds below 1000, milliseconds from
// there; a text that is no number shows the value in use instead.
TEST_F(EnvioNfeTest, RetornoDeEnvioDaPaginaChegaAoComponente)
{
    EmissaoNFe& e = carregar(VendaA);
    auto& ws = e.Componente().Configuracoes().WebServices();
    struct Caso
    {
        QString aguardar, tentativas, intervalo;
        unsigned aguardarMs;
        int tentativasUsadas;
        unsigned intervaloMs;
    };
    const Caso casos[] = {
        {"3", "7", "2", 3000, 7, 2000},
        {"3500", "2", "1500", 3500, 2, 1500},
        {"0", "5", "0", 0, 5, 1000}, // the component never polls faster than once a second
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aguardar.toStdString());
        ConfiguracaoEnvioNFe envio;
        envio.Aguardar = c.aguardar;
        envio.Tentativas = c.tentativas;
        envio.Intervalo = c.intervalo;
        envio.AjustarAut = true;
        AplicarRetornoEnvioNFe(e.Componente(), envio);
        EXPECT_EQ(ws.AguardarConsultaRet, c.aguardarMs);
        EXPECT_EQ(ws.Tentativas(), c.tentativasUsadas);
        EXPECT_EQ(ws.IntervaloTentativas(), c.intervaloMs);
        EXPECT_TRUE(ws.AjustaAguardaConsultaRet);
    }
    ConfiguracaoEnvioNFe letras;
    letras.Aguardar = "três";
    letras.Tentativas = "";
    letras.Intervalo = "x";
    AplicarRetornoEnvioNFe(e.Componente(), letras);
    EXPECT_EQ(letras.Aguardar, "0");
    EXPECT_EQ(letras.Tentativas, "5");
    EXPECT_EQ(letras.Intervalo, "1000");
    EXPECT_FALSE(ws.AjustaAguardaConsultaRet);

    // Saved in the file, the preparation of the component uses them.
    e.Envio.Aguardar = "4";
    e.Envio.Tentativas = "9";
    ASSERT_TRUE(GravarConfiguracaoNFe(e));
    ASSERT_TRUE(PrepararComponenteNFe(e));
    EXPECT_EQ(ws.AguardarConsultaRet, 4000u);
    EXPECT_EQ(ws.Tentativas(), 9);
}

// The NF-e carries the responsible technician's code only where the state's code covers model 55:
// a state that names only the consumer note gives the NF-e none.
TEST_F(EnvioNfeTest, ResponsavelTecnicoSoComOModelo55)
{
    EmissaoNFe& e = carregar(VendaA);
    const QString pasta = PastaSistema + "/schemas/idcsrt";
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/listaestados.ini";
    auto& resp = e.Componente().Configuracoes().RespTec();
    for (const auto& [modelos, id] : {std::pair{"usarhashmod55=1\nusarhashmod65=1\n", 7},
                                      std::pair{"usarhashmod65=1\n", 0}}) {
        SCOPED_TRACE(modelos);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[" + e.Documento.Partes.UfEmitente.toUtf8() +
                "]\nidcsrt=7\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\n" + modelos);
        f.close();
        ASSERT_TRUE(PrepararComponenteNFe(e));
        EXPECT_EQ(resp.IdCSRT, id);
    }
    QFile::remove(arquivo);
    resp.IdCSRT = 0;
    resp.CSRT.clear();
}

// The certificate's data, and the warning of one that expires within 10 days of the program's date.
TEST_F(EnvioNfeTest, DadosDoCertificadoAvisamDoVencimentoEmDezDias)
{
    EmissaoNFe& e = carregar(VendaA);
    const QDate vence = e.Componente().SSL().GetCertDataVenc().date();
    const QDate antes = DataServidor;
    struct Caso
    {
        int diasAntes;
        bool avisa;
    };
    for (const Caso c : {Caso{9, true}, Caso{10, false}, Caso{11, false}, Caso{-1, true}}) {
        SCOPED_TRACE(c.diasAntes);
        DataServidor = vence.addDays(-c.diasAntes);
        const DadosCertificadoNFe d = LerDadosCertificadoNFe(e);
        EXPECT_TRUE(d.Texto.startsWith("Razão Social: FARMACIA TESTE LTDA")) << d.Texto.toStdString();
        EXPECT_TRUE(d.Texto.contains("\r\nSérie Certificado: ")) << d.Texto.toStdString();
        EXPECT_TRUE(d.Texto.endsWith("\r\nValidade: " + vence.toString("dd/MM/yy"))) << d.Texto.toStdString();
        if (c.avisa)
            EXPECT_EQ(d.Aviso,
                      NomeUsuario +
                          ", Verifique o vencimento do certificado selecionado! O vencimento está para o "
                          "dia " +
                          vence.toString("dd/MM/yy") + ".");
        else
            EXPECT_EQ(d.Aviso, "");
    }
    DataServidor = antes;
}

// The secure channel's failures, told apart from the other failures of a call to SEFAZ.
TEST(FalhaCanalSeguroNFeTest, AssinaturasDoCanalSeguro)
{
    const std::pair<const char*, bool> casos[] = {
        {"Erro 12157 ao conectar", true},
        {"An error occurred in the Secure Channel Support", true},
        {"SSL connect error (OpenSSL: handshake failure)", true},
        // The TLS client's handshake code with only the socket's detail after it.
        {"Erro Interno: 35\r\nErro HTTP: 0\r\nURL: https://127.0.0.1:4443/ws\r\nSend failure: "
         "Connection reset by peer",
         true},
        {"Erro Interno: 7\r\nErro HTTP: 0\r\nURL: https://127.0.0.1:9/ws\r\nCouldn't connect to server",
         false},
        {"Erro Interno: 350\r\nErro HTTP: 0", false},
        {"Couldn't connect to server", false},
        {"Certificado não informado", false},
        {"", false},
    };
    for (const auto& [erro, canal] : casos)
        EXPECT_EQ(FalhaCanalSeguroNFe(QString::fromUtf8(erro)), canal) << erro;
}
