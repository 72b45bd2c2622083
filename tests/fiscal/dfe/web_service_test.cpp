/*
 * Exercises the DFe component against throwaway state: the lookup of service addresses and schema
 * files by version, the saving of files, and the complete web service call. Each test gets a fresh
 * temporary directory and component from the fixture. The call is driven through small service
 * classes that fill in the steps Executar runs: address, namespace and action, message, envelope,
 * sending, reading of the reply. Sending is answered by an OnTransmit handler, a scripted
 * Integrador or a local test server, so no public service is contacted. Failures surface either as
 * exceptions or, when a log handler marks them as handled, as a false result.
 */
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/web_service.h"
#include "fiscal/dfe/xml_writer.h"
#include "support/certificados_teste.h"
#include "support/qt_printers.h"
#include "support/servidor_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A section is named model_UF_environment, with H for taHomologacao and P for taProducao. Keys may
// carry a version after an underscore, Usar sends the lookup to another section, and WSDL and
// SoapAction name the sections that hold the namespace and the action. Some entries exist to fail:
// AM and RR point at each other, and PA has a WSDL but no address.
const char* kServicos = R"(; services of the tests
[NFe_SP_H]
NfeStatusServico_4.00=https://sp.exemplo/ws/status4
NfeStatusServico_3.10=https://sp.exemplo/ws/status3
RecepcaoEvento=https://sp.exemplo/ws/evento
WSDL=NFe_WSDL
SoapAction=NFe_Acoes
[NFe_AC_P]
Usar=NFe_SVRS_P
[NFe_SVRS_P]
NfeStatusServico_4.00=https://svrs.exemplo/ws/status4
WSDL=NFe_WSDL
SoapAction=NFe_Acoes
[NFe_AM_P]
Usar=NFe_RR_P
[NFe_RR_P]
Usar=NFe_AM_P
[NFe_PA_P]
WSDL=NFe_WSDL
[NFe_WSDL]
NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4
NfeStatusServico_3.10=http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2
[NFe_Acoes]
NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF
NfeStatusServico_3.10=http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2/nfeStatusServicoNF2
)";

class Componente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The key file is placed in the temporary directory too, so it disappears with the test
        // and no run depends on what an earlier one left behind.
        DefinirArquivoChaveInstalacao(dir.filePath("chave"));
        dfe.Configuracoes().WebServices().Params = QString::fromUtf8(kServicos).split('\n');
        dfe.Configuracoes().WebServices().ResourceName = "ZEDiNFeServicos";
        dfe.Configuracoes().Arquivos().setPathSalvar(dir.filePath("docs"));
    }
    // Declared before the component, so it is destroyed after it: the directory still exists while
    // the component is being torn down.
    QTemporaryDir dir;
    TZEDiDFe dfe;
};

TEST_F(Componente, ServicosPorVersaoERedirecionamento)
{
    // The version goes in as the one wanted and comes back as the one found, so it has to be set
    // again before each lookup.
    double versao = 4.0;
    QString url, servico, acao;
    dfe.LerServicoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", versao, url, servico, acao);
    EXPECT_EQ(url, "https://sp.exemplo/ws/status4");
    EXPECT_EQ(servico, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    EXPECT_DOUBLE_EQ(versao, 4.0);
    // 4.10 is not listed. The highest listed version that does not exceed it is 4.00, and that
    // value is written back.
    versao = 4.10;
    dfe.LerServicoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", versao, url, servico, acao);
    EXPECT_EQ(url, "https://sp.exemplo/ws/status4");
    EXPECT_DOUBLE_EQ(versao, 4.0);
    // For 3.50 the 4.00 entry is too new, so the lookup settles on 3.10 rather than on the nearest
    // or the newest one.
    versao = 3.50;
    dfe.LerServicoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", versao, url, servico, acao);
    EXPECT_EQ(url, "https://sp.exemplo/ws/status3");
    EXPECT_DOUBLE_EQ(versao, 3.10);
    versao = 0;
    // Version 0 reaches a key that has no version suffix, as RecepcaoEvento is listed.
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "SP", taHomologacao, "RecepcaoEvento", 0),
              "https://sp.exemplo/ws/evento");
    // The AC section holds nothing but Usar, so the address has to come from the NFe_SVRS_P
    // section it names.
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "AC", taProducao, "NfeStatusServico", 4.0),
              "https://svrs.exemplo/ws/status4");

    // Expects a production lookup to raise exactly this message; returning normally counts as a
    // failure. The version is a local copy because the lookup may overwrite it, while the three
    // output strings are shared as their content does not matter here.
    const auto falha = [&](const char* uf, const char* texto) {
        try {
            double v = 4.0;
            dfe.LerServicoDeParams("NFe", uf, taProducao, "NfeStatusServico", v, url, servico, acao);
            ADD_FAILURE() << uf;
        } catch (const EZEDiDFeException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(texto));
        }
    };
    // The chain runs AM, RR, then AM again. The lookup must notice the repeated section instead of
    // looping, and the message names the section where the circle closed.
    falha("AM", "Redirecionamento circular detectado: Sessão \"NFe_AM_P\" no arquivo \"ZEDiNFeServicos\"");
    falha("SE", "Sessão \"NFe_SE_P\", não encontrada no arquivo \"ZEDiNFeServicos\"");
    falha("PA", "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_PA_P\" no arquivo "
                "\"ZEDiNFeServicos\"");
    falha("", "UF não pode ser vazia");
}

TEST_F(Componente, SchemasPorVersao)
{
    const QString pasta = dir.filePath("schemas");
    QDir().mkpath(pasta);
    // The files stay empty: the search goes by the version in the name, not by content. The third
    // name has neither the prefix nor a version and must not disturb the choice.
    for (const char* n : {"consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd", "outro.xsd"}) {
        QFile f(pasta + "/" + n);
        f.open(QIODevice::WriteOnly);
    }
    dfe.Configuracoes().Arquivos().setPathSchemas(pasta);
    double versao = 4.10;
    QString arquivo;
    dfe.LocalizarArquivoSchema("consStatServ", versao, arquivo);
    EXPECT_EQ(arquivo, pasta + "/consStatServ_v4.00.xsd");
    EXPECT_DOUBLE_EQ(versao, 4.0);
    // 3.0 lies below the lowest schema, 3.10, so nothing fits. That is no error: the path comes
    // back empty and the version as 0.
    versao = 3.0;
    dfe.LocalizarArquivoSchema("consStatServ", versao, arquivo);
    EXPECT_EQ(arquivo, "");
    EXPECT_DOUBLE_EQ(versao, 0.0);
    // This folder is not created by the test. A missing folder raises, unlike a missing schema in
    // an existing folder, which gives an empty path.
    dfe.Configuracoes().Arquivos().setPathSchemas(dir.filePath("vazia"));
    EXPECT_THROW(dfe.LocalizarArquivoSchema("consStatServ", versao, arquivo), EZEDiDFeException);
}

// A schema is found by its file's name in any case, letter by letter: a letter and its case pair
// (also outside ASCII, the Kelvin sign for a k, the long s for an s) are the same, a name longer or
// shorter is another, and a letter that only spells out as two (the sharp s) is not its pair.
TEST_F(Componente, SchemasPeloNomeEmQualquerCaixa)
{
    const QString pasta = dir.filePath("schemas-caixa");
    QDir().mkpath(pasta);
    for (const QString& n :
         {QStringLiteral("CONSSTATSERV_V4.00.XSD"), QStringLiteral("consStatServ_v4.00.xsd.xsd"),
          QStringLiteral("eventoCanc\u212Aa_v1.00.xsd"), QStringLiteral("Ca\u017Fo_v1.00.xsd"),
          QStringLiteral("Stra\u00DFe_v1.00.xsd"), QStringLiteral("\u00C9vento_v1.00.xsd"),
          QStringLiteral("consCad_v2.00.xsd")}) {
        QFile f(pasta + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
    }
    dfe.Configuracoes().Arquivos().setPathSchemas(pasta);
    // With a version, the file sought is name_vN.NN.xsd; with version 0 it is just the name plus
    // .xsd. So "consStatServ_v4.00.xsd" with 0 finds the file with the doubled extension, while
    // "conscad" with 0 finds nothing although a 2.00 file exists. "evento" fails because an
    // accented letter is not the case pair of the plain one.
    const struct
    {
        QString nome;
        double versao;
        QString achado;
    } casos[] = {
        {"consStatServ", 4.00, "CONSSTATSERV_V4.00.XSD"},
        {"ConsStatServ", 4.00, "CONSSTATSERV_V4.00.XSD"},
        {"consStatServ_v4.00.xsd", 0, "consStatServ_v4.00.xsd.xsd"},
        {"consStatSer", 4.00, ""},
        {"eventoCancka", 1.00, QStringLiteral("eventoCanc\u212Aa_v1.00.xsd")},
        {"EVENTOCANCKA", 1.00, QStringLiteral("eventoCanc\u212Aa_v1.00.xsd")},
        {"caso", 1.00, QStringLiteral("Ca\u017Fo_v1.00.xsd")},
        {"STRASSE", 1.00, ""},
        {QStringLiteral("stra\u1E9Ee"), 1.00, QStringLiteral("Stra\u00DFe_v1.00.xsd")},
        {QStringLiteral("\u00E9VENTO"), 1.00, QStringLiteral("\u00C9vento_v1.00.xsd")},
        {"evento", 1.00, ""},
        {"CONSCAD", 2.00, "consCad_v2.00.xsd"},
        {"conscad", 0, ""},
    };
    for (const auto& c : casos) {
        double versao = c.versao;
        // Starts with a leftover value so that a search without a result has to clear the path,
        // not merely leave it alone.
        QString arquivo = "antes";
        dfe.LocalizarArquivoSchema(c.nome, versao, arquivo);
        EXPECT_EQ(arquivo, c.achado.isEmpty() ? QString() : pasta + "/" + c.achado)
            << c.nome.toStdString() << " " << c.versao;
    }
}

TEST_F(Componente, GravarEFunilDeErros)
{
    // Gravar rewrites the text as it saves: the ISO-8859-1 declaration becomes a UTF-8 one,
    // matching the bytes written, and each "<->" is dropped. The accented letter must survive the
    // round trip.
    EXPECT_TRUE(dfe.Gravar("nota.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é<-><-></a>"));
    QFile f(dir.filePath("docs/nota.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>é</a>");
    // Neither this folder nor the default one is created by the test, so Gravar has to make the
    // path it is given.
    EXPECT_TRUE(dfe.Gravar("assinado.xml", "<a><Signature/></a>", dir.filePath("outra"), true));
    EXPECT_TRUE(QFile::exists(dir.filePath("outra/assinado.xml")));
    EXPECT_THROW(dfe.Gravar("", "<a/>"), EZEDiDFeException);
    QStringList log;
    // The same empty file name that raised above now makes Gravar return false, because the
    // handler sets tratado. The handler receives the message with "ERRO: " in front.
    dfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    EXPECT_FALSE(dfe.Gravar("", "<a/>"));
    EXPECT_EQ(log.last(), "ERRO: Nome de arquivo não informado");
    // Still raises although the log handler above remains set, so marking a failure as handled
    // does not silence this one.
    EXPECT_THROW(dfe.EnviarEmail("a@b.com", "NF-e"), EZEDiDFeException);
}

// A status query as a concrete service would write it.
class StatusServico : public TDFeWebService
{
public:
    using TDFeWebService::TDFeWebService;
    QString NomeClasse() const override { return "TStatusTeste"; }
    // The test must fill this before Executar, since DefinirURL copies it to URL and an empty
    // address is refused.
    QString url;
    void DefinirURL() override { URL = url; }
    void DefinirServicoEAction() override
    {
        Servico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
        SoapAction = Servico + "/nfeStatusServicoNF";
    }
    void DefinirDadosMsg() override
    {
        DadosMsg =
            "<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    }
    QString GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
    bool TratarResposta() override
    {
        // Keeps what stands between the Body tags:
        // "<soap12:Body><retorno>ok</retorno></soap12:Body>" becomes "<retorno>ok</retorno>". A
        // reply without the opening tag yields an empty text, so the check below returns false.
        RespostaXml = RespostaSoap.section("<soap12:Body>", 1).section("</soap12:Body>", 0, 0);
        GerarMsgErro();
        return RespostaXml.contains("<retorno>");
    }
};

QByteArray lerPfx(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST_F(Componente, EnvelopeSoap)
{
    StatusServico ws(&dfe);
    // The steps are called by hand in the order the envelope needs: it puts Servico into two xmlns
    // attributes and DadosMsg into the body, so both must be set first.
    ws.DefinirServicoEAction();
    ws.DefinirDadosMsg();
    ws.DefinirEnvelopeSoap();
    EXPECT_EQ(
        ws.EnvelopeSoap,
        "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
        "<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" +
            ws.DadosMsg + "</nfeDadosMsg></soap12:Body></soap12:Envelope>");
    // An empty header element name removes the whole soap12:Header, not just the element inside
    // it.
    ws.ElementoCabecalho.clear();
    ws.DefinirEnvelopeSoap();
    EXPECT_FALSE(ws.EnvelopeSoap.contains("Header"));
    // A message that comes with its own XML declaration loses it inside the body: a declaration
    // anywhere but at the very start makes the request malformed.
    const QString mensagem = ws.DadosMsg;
    ws.DadosMsg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + mensagem;
    ws.DefinirEnvelopeSoap();
    EXPECT_FALSE(ws.EnvelopeSoap.contains("<?xml"));
    EXPECT_TRUE(ws.EnvelopeSoap.contains("\">" + mensagem + "</nfeDadosMsg>"));
}

TEST_F(Componente, ChamadaRealComCertificadoEArquivos)
{
    ServidorTeste servidor(true);
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    c.Certificados().setDadosPFX(lerPfx(CertificadosTeste::Obter().clientePfx));
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    // The local server's certificate is issued for the tests, so its CA has to be supplied for the
    // TLS connection to be accepted.
    c.WebServices().setArquivoCAs(CertificadosTeste::Obter().ca);
    c.WebServices().Salvar = true;
    StatusServico ws(&dfe);
    ws.url = servidor.Url("/ws/NFeStatusServico4");
    ws.SufixoArquivoEnvio = "ped-sta";
    ws.SufixoArquivoResposta = "sta";
    int transmitidos = 0;
    dfe.OnTransmitted = [&](const QString&, int status) {
        ++transmitidos;
        EXPECT_EQ(status, 200);
    };
    EXPECT_TRUE(ws.Executar());
    // The server answers with the name it read from the client certificate, which proves that the
    // PFX was loaded and presented. The next check does the same for the first bytes of the
    // request, echoed with square brackets so that they do not break the reply's XML.
    EXPECT_TRUE(ws.RespostaXml.contains("<cliente>FARMACIA TESTE LTDA:11222333000181</cliente>"));
    EXPECT_TRUE(ws.RespostaXml.contains("<inicio>[?xml version=\"1.0\" encoding=\"UTF-8\"?]</inicio>"));
    EXPECT_EQ(transmitidos, 1);
    const QStringList arquivos = QDir(dir.filePath("docs")).entryList(QDir::Files);
    // Names are a 14-digit time stamp, a dash and the suffix. The anchors matter: without the
    // closing one, this pattern could not tell the plain file from its -soap companion.
    EXPECT_EQ(arquivos.filter(QRegularExpression("^\\d{14}-ped-sta\\.xml$")).size(), 1)
        << arquivos.join(' ').toStdString();
    EXPECT_EQ(arquivos.filter(QRegularExpression("^\\d{14}-ped-sta-soap\\.xml$")).size(), 1);
    EXPECT_EQ(arquivos.filter(QRegularExpression("^\\d{14}-sta-soap\\.xml$")).size(), 1);
    EXPECT_EQ(arquivos.filter(QRegularExpression("^\\d{14}-sta\\.xml$")).size(), 1);
}

TEST_F(Componente, CertificadoVencidoNaoEnvia)
{
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    c.Certificados().setDadosPFX(lerPfx(CertificadosTeste::Obter().expiradoPfx));
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    bool transmitiu = false;
    // The handler stands where the request would go out, so the flag shows whether the call got as
    // far as sending. The expiry check must stop it earlier.
    dfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                         int&) { transmitiu = true; };
    StatusServico ws(&dfe);
    ws.url = "https://127.0.0.1:1/ws";
    try {
        ws.Executar();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Data de Validade do Certificado já expirou: 01/01/2021");
    }
    EXPECT_FALSE(transmitiu);
}

TEST_F(Componente, RetentativasPeloEventoDeErroETimeOut)
{
    StatusServico ws(&dfe);
    ws.url = "https://127.0.0.1:1/ws";
    int tentativas = 0;
    int codigo = 5;
    dfe.OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&,
                         QString& resposta, int&, int& interno) {
        EXPECT_TRUE(dados.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope"));
        // The first two tries report an internal error and leave the reply empty, the third
        // answers. With the error handler asking for a retry each time, one Executar makes exactly
        // three tries.
        if (++tentativas < 3) {
            interno = codigo;
            return;
        }
        resposta = "<soap12:Body><retorno>ok</retorno></soap12:Body>";
    };
    dfe.OnTransmitError = [&](int, int, const QString&, const QString&, const QString&, bool& retentar,
                              bool&) { retentar = true; };
    EXPECT_TRUE(ws.Executar());
    EXPECT_EQ(tentativas, 3);

    tentativas = 0;
    // Code 10060 is raised as the timeout exception after a single try, even though the error
    // handler still asks for a retry.
    codigo = 10060;
    EXPECT_THROW(ws.Executar(), EZEDiDFeExceptionTimeOut);
    EXPECT_EQ(tentativas, 1);

    // A log handler that takes the failure makes the call return false without raising.
    tentativas = -100;
    // The counter was set to -100, so it stays below 3 and the handler keeps failing with this
    // code instead of answering.
    codigo = 7;
    dfe.OnTransmitError = nullptr;
    dfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(ws.Executar());
}

// An Integrador that answers from a script.
class IntegradorTeste : public TZEDiIntegrador
{
public:
    QStringList parametros;
    QStringList resposta;
    // Emptying the list here means parametros holds the name=value pairs of the latest command,
    // not a growing mixture.
    void LimparComando() override { parametros.clear(); }
    void DefinirParametro(const QString& n, const QString& v) override { parametros << n + "=" + v; }
    QString Enviar(bool) override { return resposta.join('|'); }
    QStringList CamposResposta() const override { return resposta; }
};

TEST_F(Componente, TransporteDoIntegrador)
{
    IntegradorTeste integrador;
    dfe.Integrador = &integrador;
    StatusServico ws(&dfe);
    ws.url = "https://127.0.0.1:1/ws";
    ws.VersaoDados = "4.00";
    const QString soap = "<soap12:Body><retorno>ok</retorno></soap12:Body>";
    // The seventh field carries the reply in Base64; the call decodes it and then reads it like
    // any other reply.
    integrador.resposta = {"1", "2", "3", "4", "5", "6", QString::fromLatin1(soap.toUtf8().toBase64())};
    EXPECT_TRUE(ws.Executar());
    EXPECT_TRUE(integrador.parametros.contains("versaoDados=4.00"));
    EXPECT_TRUE(integrador.parametros.contains("cUF=35"));
    // With only six fields there is no reply to decode, and the third field becomes the message of
    // the exception.
    integrador.resposta = {"1", "2", "Falha no Integrador", "4", "5", "6"};
    try {
        ws.Executar();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Falha no Integrador");
    }
    // The component holds a plain pointer to a local object that dies before the fixture does, so
    // it must be detached here.
    dfe.Integrador = nullptr;
}

TEST_F(Componente, OpcoesDoGeradorVemDasConfiguracoes)
{
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().RetirarAcentos = false;
    c.WebServices().QuebradeLinha = "#";
    c.WebServices().TimeZoneConf = {tzManual, "-04:00"};
    TDFeWebService ws(&dfe);
    TGeradorOpcoes opcoes;
    ws.AjustarOpcoesGerador(opcoes);
    EXPECT_FALSE(opcoes.RetirarAcentos);
    EXPECT_EQ(opcoes.QuebraLinha, "#");
    // The time zone travels with the writer run's options, not through a shared object.
    EXPECT_EQ(opcoes.TimeZoneConf.ModoDeteccao, tzManual);
    EXPECT_EQ(opcoes.TimeZoneConf.TimeZoneStr, "-04:00");
    TZEDiXmlWriterOptions doEscritor;
    ws.AjustarOpcoesWriter(doEscritor);
    EXPECT_EQ(doEscritor.TimeZoneConf.TimeZoneStr, "-04:00");
    // The expected time is UTC moved back four hours, so 12:00 UTC gives 08:00. It is rebuilt from
    // date and time below to drop the UTC mark; otherwise secsTo would compare instants and bring
    // the zone difference back in. Two seconds are allowed because the clock is read twice.
    const QDateTime esperado = QDateTime::currentDateTimeUtc().addSecs(-4 * 3600);
    EXPECT_LE(std::abs(ObterDataHoraAtualUF(dfe).secsTo(QDateTime(esperado.date(), esperado.time()))), 2);
}

// What goes out: an unsigned envelope gets the UTF-8 declaration, a signed one goes as built, a
// content type that is not XML leaves it alone, and the action "*" stands for no action. Files are
// saved only for a side with a suffix and a switch on.
TEST_F(Componente, EnvelopeEnviadoEArquivosGuardados)
{
    QString enviado, acao;
    dfe.OnTransmit = [&](const QString& dados, const QString&, const QString& soapAction, const QString&,
                         QString& resposta, int&, int&) {
        enviado = dados;
        acao = soapAction;
        resposta = "<soap12:Body><retorno>ok</retorno></soap12:Body>";
    };
    struct Caso
    {
        const char* mensagem;
        const char* mimeType;
        const char* soapAction;
        bool declarado;
        const char* acao;
    };
    // The second case shows that the content type is recognised in any case and with a charset
    // after it. The last one sends the same XML message as the first, so only its content type can
    // explain the absent declaration.
    const Caso casos[] = {
        {"<consStatServ versao=\"4.00\"/>", "", "urn:acao", true, "urn:acao"},
        {"<consStatServ versao=\"4.00\"/>", "Application/SOAP+XML; charset=utf-8", "*", true, ""},
        {"<evento><infEvento Id=\"ID1\"/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></evento>",
         "", "urn:acao", false, "urn:acao"},
        {"<consStatServ versao=\"4.00\"/>", "application/json", "urn:acao", false, "urn:acao"},
    };
    class ServicoDoCaso : public StatusServico
    {
    public:
        using StatusServico::StatusServico;
        QString mensagem, acao;
        void DefinirServicoEAction() override
        {
            Servico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
            SoapAction = acao;
        }
        void DefinirDadosMsg() override { DadosMsg = mensagem; }
    };
    for (const Caso& c : casos) {
        ServicoDoCaso ws(&dfe);
        ws.url = "https://127.0.0.1:1/ws";
        ws.mensagem = c.mensagem;
        ws.acao = c.soapAction;
        ws.MimeType = c.mimeType;
        ASSERT_TRUE(ws.Executar()) << c.mensagem;
        EXPECT_EQ(enviado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope "),
                  c.declarado)
            << c.mensagem << " " << c.mimeType;
        EXPECT_TRUE(enviado.endsWith(QString(c.mensagem) + "</nfeDadosMsg></soap12:Body></soap12:Envelope>"));
        EXPECT_EQ(acao.toStdString(), c.acao);
    }

    TConfiguracoes& conf = dfe.Configuracoes();
    // Runs one call with the given switches and suffixes and returns the names saved. The folder
    // is removed first so files of the previous call do not count. The general switch saves the
    // plain message and reply, the web service switch the -soap versions.
    const auto guardados = [&](bool geral, bool ws, const char* envio, const char* resposta) {
        QDir(dir.filePath("docs")).removeRecursively();
        conf.Geral().Salvar = geral;
        conf.WebServices().Salvar = ws;
        StatusServico s(&dfe);
        s.url = "https://127.0.0.1:1/ws";
        s.SufixoArquivoEnvio = envio;
        s.SufixoArquivoResposta = resposta;
        EXPECT_TRUE(s.Executar());
        QStringList nomes;
        for (const QString& n : QDir(dir.filePath("docs")).entryList(QDir::Files))
            nomes << n.mid(15); // without the time stamp and its dash
        // Sorted again after the cut, since the directory order depended on the time stamps. A
        // dash sorts before a dot, hence "ped-sta-soap.xml" comes before "ped-sta.xml" in the
        // expected lists.
        nomes.sort();
        return nomes.join(' ').toStdString();
    };
    EXPECT_EQ(guardados(false, false, "ped-sta", "sta"), "");
    EXPECT_EQ(guardados(true, false, "ped-sta", "sta"), "ped-sta.xml sta.xml");
    EXPECT_EQ(guardados(false, true, "ped-sta", "sta"), "ped-sta-soap.xml sta-soap.xml");
    EXPECT_EQ(guardados(true, true, "", "sta"), "sta-soap.xml sta.xml");
    EXPECT_EQ(guardados(true, true, "ped-sta", ""), "ped-sta-soap.xml ped-sta.xml");
}

// A call whose own steps refuse it (no address, namespace or action, a step the service does not
// provide, a request that cannot be signed) stops at that step when the log handler takes the
// refusal: nothing is sent to the server, the refusal is the one error logged, and the call
// answers false. A reply the service cannot read is refused after the one request it made.
TEST_F(Componente, RecusaTomadaPeloLogParaAChamadaOndeFoiFeita)
{
    ServidorTeste servidor(false);
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    c.Certificados().setDadosPFX(lerPfx(CertificadosTeste::Obter().clientePfx));
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    c.WebServices().setArquivoCAs(CertificadosTeste::Obter().ca);
    // Asks the server how many requests reached a path. It uses a connection of its own, without
    // the client certificate, so the question bypasses the component's log handler. A path absent
    // from the JSON answer reads as 0.
    const auto pedidos = [&](const QString& caminho) {
        TDFeSSL ssl;
        ssl.setSSLHttpLib(httpOpenSSL);
        ssl.UseCertificateHTTP = false;
        ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
        return QJsonDocument::fromJson(ssl.HTTPGet(servidor.Url("/contagem")).toUtf8())
            .object()
            .value(caminho)
            .toInt();
    };
    // Chooses the step that goes wrong. For most values the class calls the base implementation,
    // which refuses as not implemented; semAssinatura instead asks for a signature that the
    // handler set below makes fail.
    enum Falta { semFalta, semMensagem, semVersao, semAssinatura, semLeitura };
    class ServicoDoCaso : public StatusServico
    {
    public:
        using StatusServico::StatusServico;
        QString servico, acao;
        Falta falta = semFalta;
        int finalizados = 0;
        void DefinirServicoEAction() override
        {
            Servico = servico;
            SoapAction = acao;
        }
        void DefinirDadosMsg() override
        {
            if (falta == semMensagem)
                TDFeWebService::DefinirDadosMsg();
            else if (falta == semAssinatura)
                AssinarXML("<consStatServ versao=\"4.00\"/>", "consStatServ", "consStatServ",
                           "Falha ao assinar o pedido");
            else
                StatusServico::DefinirDadosMsg();
        }
        QString GerarVersaoDadosSoap() override
        {
            return falta == semVersao ? TDFeWebService::GerarVersaoDadosSoap()
                                      : StatusServico::GerarVersaoDadosSoap();
        }
        bool TratarResposta() override
        {
            return falta == semLeitura ? TDFeWebService::TratarResposta() : StatusServico::TratarResposta();
        }
        void FinalizarServico() override { ++finalizados; }
    };
    const QString ns = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
    // The last two numbers are the requests sent and the calls of FinalizarServico. Refusals over
    // address, namespace or action come before the part that is finalised, so they expect 0; from
    // the message step on it must run once, even though the call failed.
    const struct
    {
        const char* nome;
        bool comUrl;
        QString servico, acao;
        Falta falta;
        const char* erro;
        int enviados;
        int finalizados;
    } casos[] = {
        {"sem endereco", false, ns, ns + "/op", semFalta, "URL não definida para: TStatusTeste", 0, 0},
        {"sem namespace", true, "", ns + "/op", semFalta, "Servico não definido para: TStatusTeste", 0, 0},
        {"sem acao", true, ns, "", semFalta, "SoapAction não definido para: TStatusTeste", 0, 0},
        {"sem mensagem", true, ns, ns + "/op", semMensagem,
         "DefinirDadosMsg não implementado para: TStatusTeste", 0, 1},
        {"sem versao do cabecalho", true, ns, ns + "/op", semVersao,
         "GerarVersaoDadosSoap não implementado para: TStatusTeste", 0, 1},
        {"sem assinatura", true, ns, ns + "/op", semAssinatura, "Falha ao assinar o pedido\r\ntoken removido",
         0, 1},
        {"sem leitura da resposta", true, ns, ns + "/op", semLeitura,
         "TratarResposta não implementado para: TStatusTeste", 1, 1},
    };
    QStringList log;
    dfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    // The token is gone whenever a request is to be signed.
    dfe.setOnAntesDeAssinar([](QString&, const QString&, const QString&, const QString&, const QString&,
                               const QString&) { throw std::runtime_error("token removido"); });
    int caso = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Every case has its own path, /ws/caso1 onwards, so a request made by one case cannot be
        // counted for another.
        const QString caminho = QStringLiteral("/ws/caso%1").arg(++caso);
        ServicoDoCaso ws(&dfe);
        ws.url = k.comUrl ? servidor.Url(caminho) : QString();
        ws.servico = k.servico;
        ws.acao = k.acao;
        ws.falta = k.falta;
        log.clear();
        EXPECT_FALSE(ws.Executar());
        EXPECT_EQ(pedidos(caminho), k.enviados);
        EXPECT_EQ(ws.finalizados, k.finalizados);
        // The log may hold other lines, so only those starting with the error prefix are counted.
        // Exactly one is required: a refusal already handled must not be logged again further out.
        const QStringList erros = log.filter(QRegularExpression("^ERRO: "));
        EXPECT_EQ(erros.size(), 1) << log.join('\n').toStdString();
        // value(0) gives an empty text for an empty list, so a missing error fails the check
        // instead of stopping the run. Only the start is compared, as the logged line may continue
        // after the expected message.
        EXPECT_TRUE(erros.value(0).startsWith(QStringLiteral("ERRO: ") + k.erro))
            << log.join('\n').toStdString();
    }
}

TEST_F(Componente, ServicoIncompletoFalhaComONomeDaClasse)
{
    // The base class is used directly, with no step overridden. The address is the first step to
    // refuse, and without a log handler the refusal is raised, carrying the name of the class.
    TDFeWebService ws(&dfe);
    try {
        ws.Executar();
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "DefinirURL não implementado para: TDFeWebService");
    }
}

} // namespace
