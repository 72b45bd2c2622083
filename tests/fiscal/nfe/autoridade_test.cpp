// The component's services against the authority stand-in: every request goes over HTTPS with the
// test company's certificate and is checked there with xmllint and xmlsec1.
#include "support/autoridade_nfe.h"
#include "support/certificados_teste.h"
#include "support/componente_teste.h"
#include "support/qt_printers.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/webservices/web_services.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ComAutoridade : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFe); }
    void TearDown() override
    {
        // Whatever a case asked, every request that reached the authority was well formed and
        // correctly signed.
        for (const auto& r : autoridade.Requisicoes()) {
            EXPECT_TRUE(r.esquemaValido || requisicoesInvalidas)
                << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
            EXPECT_TRUE(r.assinaturaValida)
                << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
        }
    }
    QStringList arquivos(const QString& filtro) const
    {
        QStringList r;
        QDirIterator it(pasta.filePath("docs"), {filtro}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    }
    static QString esquema(const char* nome)
    {
        return QDir(PastaSchemasInstalados()).filePath(QStringLiteral("nfe-PL_010_V1.30/") + nome);
    }
    static void ValidarArquivo(const QString& arquivo, const char* nomeEsquema)
    {
        QString erro;
        EXPECT_TRUE(ValidarXmlComSchema(LerArquivoTexto(arquivo).toUtf8(), esquema(nomeEsquema), erro))
            << arquivo.toStdString() << ": " << erro.toStdString();
    }

    // The cancellation of the note of this key (empty: the loaded note's), sent in lote `lote`.
    bool cancelar(const QString& chave, int hora, const char* justificativa, int lote)
    {
        auto& ev = nfe.EventoNFe.Evento.New().InfEvento;
        ev.chNFe = chave.toStdString();
        ev.tpEvento = evCancelamento;
        ev.dhEvento = nfe::DataHora{2025, 3, 10, hora, 0, 0};
        ev.detEvento.xJust = justificativa;
        return nfe.EnviarEvento(lote);
    }

    ServicosInstalados servicos;
    QTemporaryDir pasta;
    AutoridadeNFe autoridade;
    TZEDiNFe nfe;
    bool requisicoesInvalidas = false;
};

TEST_F(ComAutoridade, StatusDoServicoSemCabecalhoNaVersao4)
{
    std::vector<int> status;
    nfe.OnStatusChange = [&] { status.push_back(nfe.Status()); };
    nfe.SSL().SSLType = LT_TLSv1_2;
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool&) { log << l; };
    nfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    TNFeStatusServico& s = nfe.WebServices().StatusServico;
    EXPECT_TRUE(s.Executar());
    // The authority's average time becomes the wait before the first receipt query.
    EXPECT_EQ(nfe.Configuracoes().WebServices().AguardarConsultaRet, 1000u);
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.cUF, 35);
    EXPECT_EQ(s.tMed, 1);
    EXPECT_EQ(status, (std::vector<int>{1, 0}));
    EXPECT_EQ(nfe.SSL().SSLType, LT_TLSv1_2);
    EXPECT_FALSE(s.EnvelopeSoap.contains("Header"));
    EXPECT_EQ(s.SoapAction, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
    EXPECT_TRUE(log.join('\n').contains("Status Código: 107\r\n")) << log.join('\n').toStdString();
    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].raiz, "consStatServ");
    EXPECT_EQ(r[0].caminho, "/ws/NFeStatusServico4.asmx");
}

// The reception time of a status answer is the moment it names, with the offset it came with:
// the virtual authoriser's answer on time is kept as it came (its time zone is not the machine's),
// its clock running two hours ahead or behind is moved one hour back (outside summer time), and
// no other authority's answer is moved.
TEST_F(ComAutoridade, RecebimentoDoStatusComOFusoDaResposta)
{
    const struct
    {
        const char* nome;
        const char* uf;
        int relogio;  // minutes the authority's clock runs ahead
        int esperado; // minutes from now the time taken lies
    } casos[] = {
        {"SVRS na hora", "AC", 0, 0},
        {"SVRS duas horas adiantado", "AC", 120, 60},
        {"SVRS duas horas atrasado", "AC", -120, -180},
        {"outra autoridade adiantada", "SP", 120, 120},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.Configuracoes().WebServices().setUF(c.uf);
        autoridade.Roteirizar({{"consStatServ", QJsonObject{{"relogio_minutos", c.relogio}}}});
        TNFeStatusServico& s = nfe.WebServices().StatusServico;
        s.HostSVRS = QStringLiteral("/svrs/");
        // The answer carries whole seconds.
        const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(c.esperado * 60 - 1);
        ASSERT_TRUE(s.Executar());
        const QDateTime depois = QDateTime::currentDateTimeUtc().addSecs(c.esperado * 60 + 1);
        EXPECT_TRUE(s.URL.contains(QLatin1String(std::string(c.uf) == "AC" ? "/svrs/" : "/ws/")))
            << s.URL.toStdString();
        EXPECT_EQ(s.dhRecbto.timeSpec(), Qt::OffsetFromUTC);
        EXPECT_EQ(s.dhRecbto.offsetFromUtc(), -3 * 3600);
        EXPECT_GE(s.dhRecbto, antes) << s.dhRecbto.toString(Qt::ISODate).toStdString();
        EXPECT_LE(s.dhRecbto, depois) << s.dhRecbto.toString(Qt::ISODate).toStdString();
    }
}

// With indentation on, the processed note built after the authorisation, and built again by a
// protocol query, is indented as the rest the component writes, outside the signed note: it is
// still valid and its signature verifies.
TEST_F(ComAutoridade, NotaProcessadaIndentadaComoAsConfiguracoes)
{
    nfe.Configuracoes().Geral().IdentarXML = true;
    NotaFiscal& nota = AdicionarVenda(nfe, 611);
    ASSERT_TRUE(nfe.Enviar(9, false, true));
    ASSERT_TRUE(nota.Confirmada());
    const auto conferir = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const QString xml = nota.XMLDaNota();
        EXPECT_TRUE(
            xml.contains("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n<NFe"))
            << xml.left(300).toStdString();
        EXPECT_TRUE(xml.endsWith("</protNFe></nfeProc>\r\n")) << xml.right(100).toStdString();
        const QStringList salvas = arquivos(nota.ChaveNumerica() + "-nfe.xml");
        ASSERT_EQ(salvas.size(), 1);
        ValidarArquivo(salvas[0], "procNFe_v4.00.xsd");
        QString saida;
        EXPECT_EQ(VerificarComXmlsec1(LerArquivoTexto(salvas[0]), "infNFe", &saida), 0)
            << saida.toStdString();
    };
    conferir("autorizada");
    ASSERT_TRUE(nfe.Consultar());
    EXPECT_EQ(nfe.WebServices().Consulta.cStat, 100);
    conferir("consultada");
}

TEST_F(ComAutoridade, NFCeAutorizadaNaHoraComQRCodeEDocumentoProcessado)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    NotaFiscal& nota = AdicionarNFCe(nfe, 501);
    // The caller's "asynchronous" does not hold for the NFC-e: it is authorised in the answer.
    EXPECT_TRUE(nfe.Enviar(7, false, false));
    EXPECT_EQ(nota.CodigoStatus(), 100);
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(QString::fromStdString(nota.NFe.procNFe.nProt).size(), 15);
    EXPECT_TRUE(nota.XMLDaNota().contains("<nfeProc")) << nota.XMLDaNota().left(200).toStdString();
    EXPECT_TRUE(
        QString::fromStdString(nota.NFe.infNFeSupl.qrCode).startsWith(autoridade.Base() + "/qrcode?p="));
    EXPECT_EQ(QString::fromStdString(nota.NFe.infNFeSupl.urlChave), autoridade.Base() + "/consulta");
    // The processed note is saved under its key, valid and still correctly signed.
    const QStringList salvas = arquivos(nota.ChaveNumerica() + "-nfe.xml");
    ASSERT_EQ(salvas.size(), 1);
    ValidarArquivo(salvas[0], "procNFe_v4.00.xsd");
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(LerArquivoTexto(salvas[0]), "infNFe", &saida), 0) << saida.toStdString();
    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].raiz, "enviNFe");
    EXPECT_TRUE(r[0].corpo.contains("<indSinc>1</indSinc>"));
    // The note entered the batch without its XML declaration.
    EXPECT_FALSE(r[0].corpo.contains("<?xml"));
}

// An issuer with an alphanumeric CNPJ: the key keeps its letters from the note to the answer,
// which is matched to the note, and the processed note is saved under it, valid and signed.
TEST_F(ComAutoridade, EmitenteDeCnpjAlfanumericoAutorizadoPelaChaveComLetras)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    // Signed with that company's own certificate.
    UsarCertificado(nfe, CertificadosTeste::Obter().alfanumericoPfx);
    NotaFiscal& nota = AdicionarNFCe(nfe, 502);
    nota.NFe.Emit.CNPJCPF = "12ABC34501DE35";
    EXPECT_TRUE(nfe.Enviar(7, false, false));
    EXPECT_EQ(nota.CodigoStatus(), 100);
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(nota.ChaveNumerica().mid(6, 14), "12ABC34501DE35");
    const QStringList salvas = arquivos(nota.ChaveNumerica() + "-nfe.xml");
    ASSERT_EQ(salvas.size(), 1);
    ValidarArquivo(salvas[0], "procNFe_v4.00.xsd");
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(LerArquivoTexto(salvas[0]), "infNFe", &saida), 0) << saida.toStdString();
    for (const auto& q : autoridade.Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.raiz.toStdString() << ": " << q.erros.join('\n').toStdString();
}

TEST_F(ComAutoridade, LoteDeNFeEmProcessamentoEAposRecibo)
{
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"processamentos", 2}}}});
    AdicionarVenda(nfe, 601);
    AdicionarVenda(nfe, 602);
    QStringList arquivosEsperados;
    EXPECT_TRUE(nfe.Enviar(8, false, false));
    for (const auto& n : nfe.NotasFiscais) {
        EXPECT_EQ(n->CodigoStatus(), 100);
        EXPECT_EQ(arquivos(n->ChaveNumerica() + "-nfe.xml").size(), 1);
    }
    // The receipt carries the moment the authority received the batch (at its root in 4.00).
    EXPECT_TRUE(nfe.WebServices().Enviar.dhRecbto.isValid());
    TNFeRetRecepcao& retorno = nfe.WebServices().Retorno;
    EXPECT_EQ(retorno.cStat, 100);
    EXPECT_EQ(retorno.ChaveNFe, nfe.NotasFiscais[0].ChaveNumerica());
    // Two answers "in process", then the processed batch, with a second between queries.
    EXPECT_EQ(servicos.servicos.pausas, (std::vector<int>{0, 1000, 1000}));
    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].raiz, "enviNFe");
    EXPECT_TRUE(r[0].corpo.contains("<indSinc>0</indSinc>"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(r[std::size_t(i)].raiz, "consReciNFe");
}

// A batch the authority keeps "in process" is asked about once and once more for every retry the
// settings allow, a second apart at the least and the component polling all along; past the last
// retry the send fails with the authority's reason and the note stays unconfirmed.
TEST_F(ComAutoridade, ReciboConsultadoAteAUltimaTentativa)
{
    struct Caso
    {
        const char* nome;
        int processamentos, tentativas;
        unsigned intervalo;
        int consultas;
        bool autorizada;
    };
    const Caso casos[] = {
        {"em processamento além das cinco tentativas", 10, 5, 1000, 6, false},
        {"processado na última tentativa, intervalo curto", 3, 3, 300, 4, true},
        {"processado depois da última tentativa", 3, 2, 2500, 3, false},
    };
    int numero = 1101;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& ws = nfe.Configuracoes().WebServices();
        ws.setTentativas(c.tentativas);
        ws.setIntervaloTentativas(c.intervalo);
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"processamentos", c.processamentos}}}});
        nfe.NotasFiscais.Clear();
        NotaFiscal& nota = AdicionarVenda(nfe, numero++);
        servicos.servicos.pausas.clear();
        const std::size_t antes = autoridade.Requisicoes().size();
        std::vector<int> status;
        nfe.OnStatusChange = [&] { status.push_back(nfe.Status()); };
        if (c.autorizada) {
            EXPECT_TRUE(nfe.Enviar(numero, false, false));
        } else {
            try {
                nfe.Enviar(numero, false, false);
                ADD_FAILURE() << "um lote ainda em processamento foi dado por enviado";
            } catch (const EZEDiDFeException& e) {
                EXPECT_EQ(e.Mensagem(), "Lote em processamento");
            }
            EXPECT_EQ(nfe.WebServices().Retorno.cStat, 105);
        }
        nfe.OnStatusChange = {};
        EXPECT_EQ(nota.Confirmada(), c.autorizada);
        const auto r = autoridade.Requisicoes();
        ASSERT_EQ(r.size() - antes, std::size_t(c.consultas) + 1);
        for (std::size_t i = antes + 1; i < r.size(); ++i)
            EXPECT_EQ(r[i].raiz, "consReciNFe");
        std::vector<int> pausas{0};
        pausas.insert(pausas.end(), std::size_t(c.consultas - 1), int(std::max(1000u, c.intervalo)));
        EXPECT_EQ(servicos.servicos.pausas, pausas);
        // Sending, then polling through every query, then idle.
        EXPECT_EQ(status, (std::vector<int>{2, 0, 3, 0}));
    }
}

TEST_F(ComAutoridade, LoteComNotaRejeitadaListaAsNaoConfirmadas)
{
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{"703", 539}}}}}});
    AdicionarVenda(nfe, 701);
    AdicionarVenda(nfe, 702);
    AdicionarVenda(nfe, 703);
    EXPECT_TRUE(nfe.Enviar(9, false, false));
    TNFeRetRecepcao& retorno = nfe.WebServices().Retorno;
    EXPECT_TRUE(retorno.Mensagem.endsWith("Nota(s) não confirmadas:\r\n703->539-Rejeicao: Duplicidade de "
                                          "NF-e com diferenca na Chave de Acesso\r\n"))
        << retorno.Mensagem.toStdString();
    EXPECT_FALSE(nfe.NotasFiscais[2].Confirmada());
    EXPECT_TRUE(
        arquivos(nfe.NotasFiscais[2].ChaveNumerica() + "-nfe.xml").isEmpty() ||
        !LerArquivoTexto(arquivos(nfe.NotasFiscais[2].ChaveNumerica() + "-nfe.xml")[0]).contains("nfeProc"));
}

TEST_F(ComAutoridade, NFCeDuplicadaRecusadaSemTocarANota)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    AdicionarNFCe(nfe, 801);
    EXPECT_TRUE(nfe.Enviar(1, false, true));
    TZEDiNFe outro;
    ConfigurarComponente(outro, pasta, &autoridade, nfe::moNFCe);
    NotaFiscal& repetida = AdicionarNFCe(outro, 801);
    try {
        outro.Enviar(2, false, true);
        FAIL() << "uma NFC-e já autorizada foi aceita de novo";
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Rejeicao: Duplicidade de NF-e");
    }
    // A log handler that takes the refusal gets it back as the answer.
    outro.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(outro.Enviar(3, false, true));
    EXPECT_EQ(outro.WebServices().Enviar.cStat, 204);
    EXPECT_EQ(repetida.CodigoStatus(), 0);
    EXPECT_FALSE(repetida.XMLDaNota().contains("nfeProc"));
}

// A batch processed at once whose protocol does not authorise the note (denied, rejected) is no
// success: the send fails with the protocol's reason and status, and the note keeps no protocol.
TEST_F(ComAutoridade, ProtocoloQueNaoAutorizaNaHoraNaoEhSucesso)
{
    const struct
    {
        int cStat;
        const char* motivo;
    } casos[] = {{302, "Uso Denegado: Irregularidade fiscal do destinatario"},
                 {110, "Uso Denegado"},
                 {297, "Rejeicao: Assinatura difere do calculado"}};
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    int numero = 1201;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        autoridade.Roteirizar(
            {{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{QString::number(numero), c.cStat}}}}}});
        nfe.NotasFiscais.Clear();
        NotaFiscal& nota = AdicionarNFCe(nfe, numero);
        try {
            nfe.Enviar(numero++, false, true);
            ADD_FAILURE() << "uma nota não autorizada foi dada por enviada";
        } catch (const EZEDiDFeException& e) {
            EXPECT_EQ(e.Mensagem(), c.motivo);
        }
        EXPECT_EQ(nfe.WebServices().Enviar.cStat, c.cStat);
        EXPECT_TRUE(nfe.WebServices().Enviar.Protocolo.isEmpty());
        EXPECT_EQ(nota.CodigoStatus(), 0);
        EXPECT_FALSE(nota.Confirmada());
        EXPECT_FALSE(nota.XMLDaNota().contains("nfeProc"));
        EXPECT_EQ(nfe.Status(), 0);
    }
}

TEST_F(ComAutoridade, LoteCompactado)
{
    AdicionarVenda(nfe, 901);
    EXPECT_TRUE(nfe.Enviar(10, false, true, true));
    TNFeRecepcao& envio = nfe.WebServices().Enviar;
    EXPECT_TRUE(envio.SoapAction.endsWith("nfeAutorizacaoLoteZIP")) << envio.SoapAction.toStdString();
    EXPECT_TRUE(envio.EnvelopeSoap.contains("<nfeDadosMsgZip "));
    EXPECT_EQ(nfe.NotasFiscais[0].CodigoStatus(), 100);
}

// An immediate send the authority takes for later (103 with a receipt) is not an authorisation:
// the send fails with the authority's words and no receipt is polled; the note stays pending, and
// the query by its key finds it authorised.
TEST_F(ComAutoridade, EnvioImediatoRecebidoParaDepoisFalhaSemConsultarORecibo)
{
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"recibo_sempre", true}}}});
    NotaFiscal& nota = AdicionarVenda(nfe, 621);
    std::string mensagem;
    try {
        nfe.Enviar(13, false, true);
    } catch (const std::exception& e) {
        mensagem = e.what();
    }
    EXPECT_NE(mensagem.find("Lote recebido com sucesso"), std::string::npos) << mensagem;
    EXPECT_EQ(nfe.WebServices().Enviar.cStat, 103);
    EXPECT_EQ(nota.CodigoStatus(), 0);
    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].raiz, "enviNFe");

    autoridade.Roteirizar({});
    EXPECT_TRUE(nfe.Consultar());
    EXPECT_EQ(nota.CodigoStatus(), 100);
}

// The processed note takes the protocol the query read as the authority wrote it: an apostrophe of
// its reason is not turned into a double quote.
TEST_F(ComAutoridade, ConsultaGuardaOMotivoComoAAutoridadeEscreveu)
{
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"motivo_autorizado", "Autorizado o uso da NF-e - Sao Joao D'Alianca"}}}});
    NotaFiscal& nota = AdicionarVenda(nfe, 612);
    ASSERT_TRUE(nfe.Enviar(9, false, true));
    autoridade.Roteirizar({});
    ASSERT_TRUE(nfe.Consultar());
    EXPECT_EQ(nfe.WebServices().Consulta.cStat, 100);
    const QString xml = nota.XMLDaNota();
    EXPECT_TRUE(xml.contains("<xMotivo>Autorizado o uso da NF-e - Sao Joao D&apos;Alianca</xMotivo>") ||
                xml.contains("<xMotivo>Autorizado o uso da NF-e - Sao Joao D'Alianca</xMotivo>"))
        << xml.right(600).toStdString();
    EXPECT_FALSE(xml.contains("D\"Alianca")) << xml.right(600).toStdString();
}

TEST_F(ComAutoridade, RespostaPerdidaRecuperadaPelaConsulta)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"perder", true}}}});
    NotaFiscal& nota = AdicionarNFCe(nfe, 1001);
    EXPECT_THROW(nfe.Enviar(11, false, true), EZEDiDFeException);
    EXPECT_EQ(nota.CodigoStatus(), 0);
    EXPECT_EQ(nfe.Status(), 0);
    // The authority took the note: the query by its key repairs it.
    autoridade.Roteirizar({});
    EXPECT_TRUE(nfe.Consultar());
    TNFeConsulta& c = nfe.WebServices().Consulta;
    EXPECT_EQ(c.cStat, 100);
    EXPECT_EQ(nota.CodigoStatus(), 100);
    EXPECT_EQ(QString::fromStdString(nota.NFe.procNFe.nProt), c.Protocolo);
    EXPECT_TRUE(nota.XMLDaNota().contains("<nfeProc"));
    const QStringList salvas = arquivos(nota.ChaveNumerica() + "-nfe.xml");
    ASSERT_EQ(salvas.size(), 1);
    ValidarArquivo(salvas[0], "procNFe_v4.00.xsd");
}

// The query is made whatever SEFAZ answers about the note; a failure that the log handler takes
// instead of raising (an HTTP fault, a lost reply) is told as no success, and without a handler
// it raises.
TEST_F(ComAutoridade, ConsultaFalhaTomadaPeloLogNaoEhSucesso)
{
    struct Caso
    {
        const char* nome;
        QJsonObject roteiro; // for consSitNFe
        bool tratar;         // a log handler that takes the failures
        bool resultado;
        bool raise;
    };
    const Caso casos[] = {
        {"nota que não consta", {}, true, true, false},
        {"falha http tomada", {{"http500", true}}, true, false, false},
        {"resposta perdida tomada", {{"perder", true}}, true, false, false},
        {"falha http sem quem a tome", {{"http500", true}}, false, false, true},
    };
    int numero = 1201;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.NotasFiscais.Clear();
        AdicionarVenda(nfe, numero++).GerarXML();
        QStringList erros;
        nfe.OnGerarLog = {};
        if (c.tratar)
            nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
                if (l.startsWith("ERRO: "))
                    erros << l;
                tratado = true;
            };
        autoridade.Roteirizar(c.roteiro.isEmpty() ? QJsonObject{} : QJsonObject{{"consSitNFe", c.roteiro}});
        if (c.raise) {
            EXPECT_THROW(nfe.Consultar(), EZEDiDFeException);
            continue;
        }
        EXPECT_EQ(nfe.Consultar(), c.resultado);
        EXPECT_EQ(erros.isEmpty(), c.resultado) << erros.join('\n').toStdString();
        if (c.resultado) {
            EXPECT_EQ(nfe.WebServices().Consulta.cStat, 217);
        }
    }
    // Nothing to query, the failure taken: no success either.
    nfe.NotasFiscais.Clear();
    nfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(nfe.Consultar());
    autoridade.Roteirizar({});
}

TEST_F(ComAutoridade, RespostaAtrasadaEsgotaOTempoEAProximaChamadaSegue)
{
    nfe.Configuracoes().WebServices().setTimeOut(1000);
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"atraso", 3}}}});
    EXPECT_THROW(nfe.WebServices().StatusServico.Executar(), EZEDiDFeExceptionTimeOut);
    EXPECT_EQ(nfe.Status(), 0);
    autoridade.Roteirizar({});
    EXPECT_TRUE(nfe.WebServices().StatusServico.Executar());
}

TEST_F(ComAutoridade, FalhaHttpDoServidor)
{
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"http500", true}}}});
    nfe.SSL().SSLType = LT_TLSv1_3;
    EXPECT_THROW(nfe.WebServices().StatusServico.Executar(), EZEDiDFeException);
    EXPECT_EQ(nfe.Status(), 0);
    EXPECT_EQ(nfe.SSL().SSLType, LT_TLSv1_3);
}

TEST_F(ComAutoridade, ConsultaDeNotaCanceladaPorEvento)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    NotaFiscal& nota = AdicionarNFCe(nfe, 1101);
    ASSERT_TRUE(nfe.Enviar(12, false, true));
    const QString chave = nota.ChaveNumerica();

    EXPECT_TRUE(cancelar(chave, 11, "Venda cancelada a pedido <do cliente> & loja", 1));
    const nfe::TRetInfEvento& r = nfe.EventoNFe.Evento[0].RetInfEvento;
    EXPECT_EQ(r.cStat, 135);
    // The protocol number of the cancellation came from the note itself.
    EXPECT_EQ(nfe.EventoNFe.Evento[0].InfEvento.detEvento.nProt, nota.NFe.procNFe.nProt);
    ASSERT_FALSE(r.NomeArquivo.empty());
    ValidarArquivo(QString::fromStdString(r.NomeArquivo), "procEventoCancNFe_v1.00.xsd");
    QString saida;
    EXPECT_EQ(
        VerificarComXmlsec1(LerArquivoTexto(QString::fromStdString(r.NomeArquivo)), "infEvento", &saida), 0)
        << saida.toStdString();
    const std::string protocoloCancelamento = r.nProt;

    // Sent again, the same event is a duplicate: its result says so and nothing is saved.
    EXPECT_TRUE(nfe.EnviarEvento(2));
    EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 573);

    nfe.Configuracoes().Geral().AtualizarXMLCancelado = false;
    TNFeConsulta& c = nfe.WebServices().Consulta;
    EXPECT_TRUE(nfe.Consultar());
    EXPECT_EQ(c.cStat, 101);
    EXPECT_EQ(c.Protocolo.toStdString(), protocoloCancelamento);
    EXPECT_EQ(c.procEventoNFe().Count(), 1u);
    EXPECT_EQ(nota.CodigoStatus(), 100);
    EXPECT_TRUE(c.XMLNFeDFe.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\">"));
    EXPECT_EQ(arquivos(chave + "-NFeDFe.xml").size(), 1);

    // Asked by its key with no note loaded (the list is emptied first), the events are saved one
    // file each, named by type, key and sequence.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(r.NomeArquivo)));
    EXPECT_TRUE(nfe.Consultar(chave, true));
    EXPECT_EQ(nfe.NotasFiscais.Count(), 0);
    EXPECT_EQ(arquivos("110111" + chave + "01-procEventoNFe.xml").size(), 1);
    // The query of a key the authority does not know.
    EXPECT_THROW(nfe.WebServices().Consulta.setNFeChave(" 35250311222333000181650010000011011123456789 "),
                 EZEDiNFeException);
}

// With the option to bring a cancelled note's XML up to date, the query writes the cancellation's
// status, protocol and time into the note and writes the note again: its processed document
// still carries the note as signed, and it still verifies.
TEST_F(ComAutoridade, ConsultaDeNotaCanceladaAtualizaONota)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    NotaFiscal& nota = AdicionarNFCe(nfe, 1151);
    ASSERT_TRUE(nfe.Enviar(12, false, true));
    const QString chave = nota.ChaveNumerica();
    const std::string digest = nota.NFe.Signature.DigestValue;
    ASSERT_TRUE(cancelar(chave, 11, "Venda cancelada a pedido do cliente", 1));
    const std::string protocoloCancelamento = nfe.EventoNFe.Evento[0].RetInfEvento.nProt;

    nfe.Configuracoes().Geral().AtualizarXMLCancelado = true;
    TNFeConsulta& c = nfe.WebServices().Consulta;
    EXPECT_TRUE(nfe.Consultar());
    EXPECT_EQ(c.cStat, 101);
    EXPECT_EQ(nota.CodigoStatus(), 101);
    EXPECT_EQ(nota.NFe.procNFe.nProt, protocoloCancelamento);
    EXPECT_EQ(QString::fromStdString(nota.NFe.procNFe.chNFe), chave);
    EXPECT_EQ(nota.NFe.Signature.DigestValue, digest);
    const QString xml = nota.XMLDaNota();
    EXPECT_TRUE(xml.contains("<nfeProc")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QString::fromStdString("<nProt>" + protocoloCancelamento + "</nProt>")));
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(xml, "infNFe", &saida), 0) << saida.toStdString();
}

// A receipt number or an event Id of the authority's answer that holds a path never chooses the
// folder of a saved file: the files stay in the save folder, named by the digits.
TEST_F(ComAutoridade, TextoDaRespostaNuncaEscolheAPastaDosArquivos)
{
    const QString fora = pasta.filePath("fora");
    // The Id is read 52 characters at a time after its "ID": the path must fit in them.
    ASSERT_LT(fora.size(), 40) << fora.toStdString();
    nfe.Configuracoes().Geral().Salvar = true;
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    AdicionarVenda(nfe, 1401);
    ASSERT_TRUE(nfe.Enviar(15, false, false));
    const QString chave = nfe.NotasFiscais[0].ChaveNumerica();
    ASSERT_TRUE(cancelar(chave, 11, "Venda cancelada a pedido do cliente", 6));

    const int recibos = arquivos("*-pro-rec.xml").size();
    for (const QString& a : arquivos("*-procEventoNFe.xml"))
        ASSERT_TRUE(QFile::remove(a));
    requisicoesInvalidas = true;
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"trocar", QJsonArray{QJsonArray{"<nRec>", "<nRec>" + fora + "/"}}}}},
         {"consSitNFe",
          QJsonObject{{"trocar", QJsonArray{QJsonArray{"Id=\"ID110111", "Id=\"ID" + fora + "/110111"}}}}}});
    AdicionarVenda(nfe, 1402);
    try {
        nfe.Enviar(16, false, false);
    } catch (const EZEDiDFeException&) {
        // The authority does not know the receipt it was asked about; only the files matter here.
    }
    EXPECT_TRUE(nfe.Consultar(chave, true));
    EXPECT_FALSE(QFileInfo::exists(fora));
    EXPECT_EQ(arquivos("*-pro-rec.xml").size(), recibos + 1);
    EXPECT_EQ(arquivos("*-procEventoNFe.xml").size(), 1);
}

// The events a query by key lists are saved one file each under the type, key and sequence of
// their Id: the key of an issuer with an alphanumeric CNPJ keeps its letters in the name, as two
// keys that differ only there are two notes.
TEST_F(ComAutoridade, EventosDaConsultaGuardamAsLetrasDaChave)
{
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    NotaFiscal& nota = AdicionarNFCe(nfe, 1171);
    ASSERT_TRUE(nfe.Enviar(12, false, true));
    const QString chave = nota.ChaveNumerica();
    ASSERT_TRUE(cancelar(chave, 11, "Venda cancelada a pedido do cliente", 1));
    for (const QString& a : arquivos("*-procEventoNFe.xml"))
        ASSERT_TRUE(QFile::remove(a));
    // The issuer's CNPJ (places 7 to 20 of the key) with letters in its first two places.
    const QString letras = chave.left(6) + "AB" + chave.mid(8);
    autoridade.Roteirizar(
        {{"consSitNFe", QJsonObject{{"trocar", QJsonArray{QJsonArray{"Id=\"ID110111" + chave,
                                                                     "Id=\"ID110111" + letras}}}}}});
    EXPECT_TRUE(nfe.Consultar(chave, true));
    autoridade.Roteirizar({});
    EXPECT_EQ(arquivos("110111" + letras + "01-procEventoNFe.xml").size(), 1)
        << arquivos("*-procEventoNFe.xml").join(' ').toStdString();
}

TEST_F(ComAutoridade, InutilizacaoDeFaixaEFaixaRepetida)
{
    const QString justificativa = "Numeracao pulada por falha <do sistema> & da impressora";
    nfe.WebServices().Inutiliza("11.222.333/0001-81", justificativa, 2025, 55, 1, 20, 25);
    TNFeInutilizacao& inu = nfe.WebServices().Inutilizacao;
    EXPECT_EQ(inu.cStat, 102);
    EXPECT_EQ(inu.ID, "ID35251122233300018155001000000020000000025");
    EXPECT_TRUE(inu.XMLProcInutNFe.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\""));
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo)) << inu.NomeArquivo.toStdString();
    ValidarArquivo(inu.NomeArquivo, "procInutNFe_v4.00.xsd");
    // The reason travelled escaped and came back as it was written.
    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].corpo.contains("&lt;do sistema&gt; &amp; da impressora"));

    try {
        nfe.WebServices().Inutiliza("11222333000181", justificativa, 25, 55, 1, 20, 25);
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains("mesma faixa")) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(inu.cStat, 563);
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo));

    // Refused before anything is sent.
    EXPECT_THROW(nfe.WebServices().Inutiliza("11222333000180", justificativa, 25, 55, 1, 1, 2),
                 EZEDiNFeException);
    EXPECT_THROW(nfe.WebServices().Inutiliza("11222333000181", "  curta demais  ", 25, 55, 1, 1, 2),
                 EZEDiDFeException);
    EXPECT_EQ(autoridade.Requisicoes().size(), 2u);
}

TEST_F(ComAutoridade, InutilizacaoQueNaoSeAssinaNadaEnviaMesmoComAFalhaTomadaPeloLog)
{
    nfe.setOnAntesDeAssinar([](QString&, const QString&, const QString&, const QString&, const QString&,
                               const QString&) { throw std::runtime_error("token removido"); });
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    // The request that could not be signed is not sent with an empty body.
    nfe.WebServices().Inutiliza("11222333000181", "Numeracao pulada por falha do sistema", 25, 55, 1, 30, 31);
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    EXPECT_EQ(nfe.WebServices().Inutilizacao.cStat, 0);
    EXPECT_FALSE(log.filter("Falha ao assinar").isEmpty()) << log.join('\n').toStdString();
}

// A justification refused while the log handler takes the refusal voids nothing: the earlier
// voiding's justification is not sent in its place, nor is its answer left for this one's.
TEST_F(ComAutoridade, InutilizacaoComJustificativaRecusadaTomadaPeloLogNadaInutiliza)
{
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    TNFeInutilizacao& inu = nfe.WebServices().Inutilizacao;
    nfe.WebServices().Inutiliza("11222333000181", "Numeracao pulada por falha do sistema", 25, 55, 1, 40, 41);
    ASSERT_EQ(inu.cStat, 102);
    const struct
    {
        const char* justificativa;
        const char* mensagem;
    } casos[] = {{"  curta demais  ", "deve ter no minimo 15 caracteres"},
                 {"   ", "Informar uma Justificativa para Inutilização"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.justificativa);
        log.clear();
        nfe.WebServices().Inutiliza("11222333000181", c.justificativa, 25, 55, 1, 42, 43);
        EXPECT_EQ(autoridade.Requisicoes().size(), 1u);
        EXPECT_EQ(inu.cStat, 0);
        EXPECT_TRUE(inu.XMLProcInutNFe.isEmpty());
        EXPECT_TRUE(inu.Justificativa().isEmpty());
        EXPECT_FALSE(log.filter(c.mensagem).isEmpty()) << log.join('\n').toStdString();
    }
    // Run on its own after the refusal, the service sends no voiding without a justification.
    EXPECT_FALSE(inu.Executar());
    EXPECT_EQ(autoridade.Requisicoes().size(), 1u);
}

// A batch without notes is refused by the component before anything is signed or sent; with the
// log handler taking the refusal nothing goes to the authority either and the send answers false.
TEST_F(ComAutoridade, LoteVazioNaoSaiMesmoComARecusaTomadaPeloLog)
{
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    nfe.NotasFiscais.Clear();
    EXPECT_FALSE(nfe.EnviarLote("1", false, true, false));
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    EXPECT_FALSE(log.filter("Nenhuma NF-e adicionada ao Lote").isEmpty()) << log.join('\n').toStdString();
}

// A batch over its limit (two NFC-e, 51 NF-e, a body over 500 Kbytes) is refused before it is
// sent; with the log handler taking the refusal it is still not sent and the send answers false.
// The call stops at the refusal itself, instead of going on to refuse an empty request later.
TEST_F(ComAutoridade, LoteAcimaDoLimiteNaoSaiMesmoComARecusaTomadaPeloLog)
{
    const struct
    {
        nfe::TpcnModeloDF modelo;
        int notas;
        bool textoLongo;
        const char* mensagem;
    } casos[] = {
        {nfe::moNFCe, 2, false, "(máximo de 1 NFC-e) excedido. Quantidade atual: 2"},
        {nfe::moNFe, 51, false, "(máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {nfe::moNFe, 50, true, "Tamanho do XML de Dados superior a 500 Kbytes"},
    };
    int numero = 3001;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ConfigurarComponente(nfe, pasta, &autoridade, c.modelo);
        QStringList log;
        nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
            log << l;
            tratado = true;
        };
        nfe.NotasFiscais.Clear();
        for (int i = 0; i < c.notas; ++i) {
            NotaFiscal& n =
                c.modelo == nfe::moNFCe ? AdicionarNFCe(nfe, numero++) : AdicionarVenda(nfe, numero++);
            if (c.textoLongo) {
                n.NFe.InfAdic.infCpl = std::string(5000, 'x');
                n.NFe.InfAdic.infAdFisco = std::string(2000, 'y');
            }
        }
        const std::size_t antes = autoridade.Requisicoes().size();
        EXPECT_FALSE(nfe.Enviar(numero, false, true));
        EXPECT_EQ(autoridade.Requisicoes().size(), antes);
        EXPECT_FALSE(log.filter(c.mensagem).isEmpty()) << log.join('\n').toStdString();
        EXPECT_TRUE(log.filter("Requisição sem conteúdo").isEmpty()) << log.join('\n').toStdString();
        for (const auto& n : nfe.NotasFiscais) {
            EXPECT_EQ(n->CodigoStatus(), 0);
        }
        EXPECT_EQ(nfe.Status(), 0);
    }
}

TEST_F(ComAutoridade, CartaDeCorrecaoETipoSemEsquema)
{
    AdicionarVenda(nfe, 1201);
    ASSERT_TRUE(nfe.Enviar(13, false, false));
    auto& cce = nfe.EventoNFe.Evento.New().InfEvento;
    cce.tpEvento = evCCe;
    cce.dhEvento = nfe::DataHora{2025, 3, 11, 9, 0, 0};
    cce.detEvento.xCorrecao = "Endereço de entrega: Rua <A> & Cia, 12";
    EXPECT_TRUE(nfe.EnviarEvento(3));
    EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 135);
    const auto r = autoridade.Requisicoes();
    EXPECT_TRUE(r.back().corpo.contains("Rua &lt;A&gt; &amp; Cia, 12")) << r.back().corpo.toStdString();
    EXPECT_TRUE(r.back().corpo.contains("<xCondUso>A Carta de Correcao e disciplinada"));

    nfe.EventoNFe.Evento.Clear();
    auto& outro = nfe.EventoNFe.Evento.New().InfEvento;
    outro.tpEvento = evVistoriaSuframa;
    outro.dhEvento = nfe::DataHora{2025, 3, 11, 9, 0, 0};
    try {
        nfe.EnviarEvento(4);
        FAIL();
    } catch (const EZEDiDFeException& e) {
        // A type without a detail of its own has nothing to check it against: refused here.
        EXPECT_TRUE(e.Mensagem().startsWith("Falha na validação da Mensagem do Evento: "))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(autoridade.Requisicoes().size(), r.size());

    // A log handler that takes a failed send gets the failure back as the answer.
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"http500", true}}}});
    nfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    nfe.EventoNFe.Evento.Clear();
    auto& recusada = nfe.EventoNFe.Evento.New().InfEvento;
    recusada.tpEvento = evCCe;
    recusada.dhEvento = nfe::DataHora{2025, 3, 11, 10, 0, 0};
    recusada.detEvento.xCorrecao = "Prazo de entrega: dez dias";
    EXPECT_FALSE(nfe.EnviarEvento(5));
    EXPECT_EQ(autoridade.Requisicoes().size(), r.size() + 1);
}

TEST_F(ComAutoridade, DuasCartasDaMesmaNotaCadaUmaComSeuResultado)
{
    AdicionarVenda(nfe, 1203);
    ASSERT_TRUE(nfe.Enviar(15, false, false));
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    for (int seq : {1, 2}) {
        auto& cce = nfe.EventoNFe.Evento.New().InfEvento;
        cce.tpEvento = evCCe;
        cce.nSeqEvento = seq;
        cce.dhEvento = nfe::DataHora{2025, 3, 11, 9, seq, 0};
        cce.detEvento.xCorrecao = seq == 1 ? "Prazo de entrega: dez dias" : "Prazo de entrega: doze dias";
    }
    ASSERT_TRUE(nfe.EnviarEvento(7));
    const auto& primeira = nfe.EventoNFe.Evento[0].RetInfEvento;
    const auto& segunda = nfe.EventoNFe.Evento[1].RetInfEvento;
    EXPECT_EQ(primeira.cStat, 135);
    EXPECT_EQ(segunda.cStat, 135);
    // Both corrections share the note's key: each takes the result of its own sequence number,
    // and its processed event joins its own request with its own registration.
    EXPECT_NE(primeira.nProt, segunda.nProt);
    const QString proc2 = QString::fromStdString(segunda.XML);
    const QString ret2 = proc2.mid(proc2.indexOf("<retEvento"));
    EXPECT_TRUE(ret2.contains("<nSeqEvento>2</nSeqEvento>")) << proc2.toStdString();
    EXPECT_TRUE(ret2.contains("<nProt>" + QString::fromStdString(segunda.nProt) + "</nProt>"));
    for (const auto& item : nfe.EventoNFe.Evento)
        ValidarArquivo(QString::fromStdString(item.RetInfEvento.NomeArquivo), "procEventoNFe_v1.00.xsd");
}

TEST_F(ComAutoridade, EventoQueNaoSeAssinaNaoLevaOLoteMesmoComAFalhaTomadaPeloLog)
{
    AdicionarVenda(nfe, 1202);
    ASSERT_TRUE(nfe.Enviar(14, false, false));
    for (int seq : {1, 2}) {
        auto& cce = nfe.EventoNFe.Evento.New().InfEvento;
        cce.tpEvento = evCCe;
        cce.nSeqEvento = seq;
        cce.dhEvento = nfe::DataHora{2025, 3, 11, 9, seq, 0};
        cce.detEvento.xCorrecao = seq == 1 ? "Prazo de entrega: dez dias" : "Prazo de entrega: doze dias";
    }
    // The token answers the first event and is gone for the second.
    int assinaturas = 0;
    nfe.setOnAntesDeAssinar(
        [&](QString&, const QString&, const QString&, const QString&, const QString&, const QString&) {
            if (++assinaturas == 2)
                throw std::runtime_error("token removido");
        });
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    const std::size_t antes = autoridade.Requisicoes().size();
    // The failure the log handler took stops the batch: no event signed twice in another's
    // place, no empty request, just a false verdict.
    EXPECT_FALSE(nfe.EnviarEvento(6));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_TRUE(log.filter("Falha ao assinar o Envio de Evento").size() >= 1) << log.join('\n').toStdString();
    EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 0);
    EXPECT_EQ(nfe.EventoNFe.Evento[1].RetInfEvento.cStat, 0);
}

TEST_F(ComAutoridade, ConsultaCadastroCscEDistribuicao)
{
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro;
    cad.CNPJ = "11222333000181";
    EXPECT_TRUE(cad.Executar());
    EXPECT_EQ(cad.UF, "SP");
    ASSERT_EQ(cad.RetConsCad().InfCad.Count(), 1u);
    EXPECT_EQ(cad.RetConsCad().InfCad[0].xRegApur, "NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    EXPECT_EQ(cad.RetConsCad().InfCad[0].CEP, "1001000");

    // The CSC codes never reach the saved files.
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFCe);
    nfe.Configuracoes().WebServices().Salvar = true;
    TAdministrarCSCNFCe& csc = nfe.WebServices().AdministrarCSCNFCe;
    csc.raizCNPJ = "11222333";
    csc.indOp = nfe::ioConsultaCSC;
    EXPECT_TRUE(csc.Executar());
    ASSERT_EQ(csc.RetAdmCSCNFCe().dadosCsc.Count(), 2u);
    EXPECT_EQ(csc.RetAdmCSCNFCe().dadosCsc[1].idCsc, 2);
    EXPECT_TRUE(csc.EnvelopeSoap.contains("<soap12:Header>"));
    const QStringList salvos = arquivos("*csc*.xml");
    EXPECT_EQ(salvos.size(), 4) << salvos.join(' ').toStdString();
    for (const QString& a : salvos)
        EXPECT_FALSE(LerArquivoTexto(a).contains("A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6")) << a.toStdString();

    // What the authority issued comes back compressed, numbered past 32 bits.
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFe);
    nfe.Configuracoes().Arquivos().SalvarEvento = true;
    AdicionarVenda(nfe, 1301);
    ASSERT_TRUE(nfe.Enviar(14, false, false));
    ASSERT_TRUE(cancelar({}, 12, "Cancelamento de teste da distribuicao", 5));
    EXPECT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", "2147483640", {}));
    TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe;
    const TRetDistDFeInt& ret = dist.RetDistDFeInt();
    EXPECT_EQ(ret.cStat, 138);
    ASSERT_EQ(ret.docZip.Count(), 4u);
    EXPECT_EQ(ret.docZip[0].NSU, "000002147483641");
    EXPECT_EQ(ret.docZip[0].schema, schresNFe);
    EXPECT_EQ(ret.docZip[1].schema, schprocNFe);
    EXPECT_EQ(ret.docZip[2].schema, schprocEventoNFe);
    EXPECT_EQ(ret.docZip[3].schema, schresEvento);
    EXPECT_EQ(ret.docZip[1].resDFe.chDFe, nfe.NotasFiscais[0].ChaveNumerica());
    EXPECT_EQ(ret.docZip[1].resDFe.cSitDFe, snAutorizado);
    EXPECT_EQ(ret.docZip[3].resEvento.tpEvento, evCancelamento);
    EXPECT_EQ(ret.ultNSU, "000002147483644");
    ASSERT_EQ(dist.ListaArqs.size(), 4);
    for (const QString& a : dist.ListaArqs)
        EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
    // Each document as the national distribution hands it, and the answer around them, in the
    // official layouts.
    ValidarArquivo(dist.ListaArqs[0], "resNFe_v1.01.xsd");
    ValidarArquivo(dist.ListaArqs[1], "procNFe_v4.00.xsd");
    ValidarArquivo(dist.ListaArqs[2], "procEventoNFe_v1.00.xsd");
    ValidarArquivo(dist.ListaArqs[3], "resEvento_v1.01.xsd");
    {
        QString erro;
        EXPECT_TRUE(ValidarXmlComSchema(ret.XML.toUtf8(), esquema("retDistDFeInt_v1.01.xsd"), erro))
            << erro.toStdString() << "\n"
            << ret.XML.toStdString();
    }
    // The request asked from that NSU in fifteen digits, not cut at 32 bits.
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<ultNSU>000002147483640</ultNSU>"));

    EXPECT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", ret.ultNSU, {}));
    EXPECT_EQ(dist.RetDistDFeInt().cStat, 137);
    EXPECT_TRUE(dist.ListaArqs.isEmpty());

    // A log handler that takes a failed request gets the failure back as the answer.
    autoridade.Roteirizar({{"distDFeInt", QJsonObject{{"http500", true}}}});
    nfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(nfe.DistribuicaoDFe(35, "11222333000181", ret.ultNSU, {}));
}

// Mato Grosso's register service is called by the operation's name with the request inside the
// usual message element; the state, given in lower case, is asked as the authority writes it.
TEST_F(ComAutoridade, CadastroDeMatoGrossoPeloNomeDaOperacao)
{
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro;
    const struct
    {
        const char* uf;
        const char* ufPedida;
        const char* corpo;
        const char* caminho;
    } casos[] = {{"mt", "MT", "consultaCadastro", "/mt/CadConsultaCadastro4.asmx"},
                 {" sp ", "SP", "nfeDadosMsg", "/ws/CadConsultaCadastro4.asmx"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        cad.UF = c.uf;
        cad.CNPJ = "11222333000181";
        EXPECT_TRUE(cad.Executar());
        EXPECT_EQ(cad.UF, c.ufPedida);
        EXPECT_TRUE(cad.EnvelopeSoap.contains(QStringLiteral("<soap12:Body><%1 xmlns=").arg(c.corpo)))
            << cad.EnvelopeSoap.toStdString();
        EXPECT_EQ(cad.EnvelopeSoap.contains("<nfeDadosMsg><ConsCad "), std::string(c.corpo) != "nfeDadosMsg");
        // After the call the body element is the usual one again.
        EXPECT_EQ(cad.ElementoCorpo, "nfeDadosMsg");
        const auto r = autoridade.Requisicoes();
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back().raiz, "ConsCad");
        EXPECT_EQ(r.back().caminho, c.caminho);
        EXPECT_TRUE(r.back().corpo.contains(QStringLiteral("<UF>%1</UF>").arg(c.ufPedida)))
            << r.back().corpo.toStdString();
        EXPECT_EQ(cad.RetConsCad().UF, c.ufPedida);
    }
}

// In the layout before 4.00 the calls carry the SOAP header of the state and version, except the
// national distribution, whose service takes none.
TEST_F(ComAutoridade, CabecalhoDosServicosDeApoioNoLeiauteAnterior)
{
    nfe.Configuracoes().Geral().VersaoDF = nfe::ve310;
    TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro;
    cad.CNPJ = "11222333000181";
    EXPECT_TRUE(cad.Executar());
    EXPECT_EQ(cad.SoapAction, "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro2");
    EXPECT_TRUE(cad.EnvelopeSoap.contains(
        "<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro2\">"
        "<cUF>35</cUF><versaoDados>2.00</versaoDados></nfeCabecMsg></soap12:Header>"))
        << cad.EnvelopeSoap.toStdString();

    TNFeEnvioWebService& e = nfe.WebServices().EnvioWebService;
    e.URLEnvio = autoridade.Base() + "/ws/NFeStatusServico4.asmx";
    e.SoapAction = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
    e.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                 "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    EXPECT_TRUE(e.Executar());
    EXPECT_TRUE(e.EnvelopeSoap.contains("<cUF>35</cUF><versaoDados>4.00</versaoDados>"))
        << e.EnvelopeSoap.toStdString();

    EXPECT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", "0", {}));
    EXPECT_FALSE(nfe.WebServices().DistribuicaoDFe.EnvelopeSoap.contains("Header"));
    // The header element the other services use is back after every call.
    EXPECT_TRUE(cad.Executar());
    EXPECT_TRUE(cad.EnvelopeSoap.contains("<soap12:Header><nfeCabecMsg "));

    const auto r = autoridade.Requisicoes();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].cabecalho);
    EXPECT_TRUE(r[1].cabecalho);
    EXPECT_EQ(r[2].raiz, "distDFeInt");
    EXPECT_FALSE(r[2].cabecalho);
    EXPECT_TRUE(r[3].cabecalho);
}

// A call that fails outside the authority's answer (here the transmission hook) reports the
// service that failed, and the cause after it; the register query has no text of its own.
TEST_F(ComAutoridade, FalhaDeTransmissaoNomeiaOServico)
{
    const QString causa = QStringLiteral("conexão recusada pelo servidor");
    const QString inativo = QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.\r\n");
    const QString acao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    const struct
    {
        const char* nome;
        nfe::TpcnModeloDF modelo;
        std::function<void()> chamar;
        QString mensagem;
    } casos[] = {
        {"envio generico", nfe::moNFe,
         [&] {
             TNFeEnvioWebService& e = nfe.WebServices().EnvioWebService;
             e.URLEnvio = autoridade.Base() + "/ws/NFeStatusServico4.asmx";
             e.SoapAction = acao;
             e.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                          "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
             e.Executar();
         },
         QStringLiteral("WebService: ") + acao + inativo + causa},
        {"distribuicao", nfe::moNFe, [&] { nfe.DistribuicaoDFe(35, "11222333000181", "0", {}); },
         QStringLiteral("WebService Distribuição de DFe:") + inativo + causa},
        {"codigos de seguranca", nfe::moNFCe,
         [&] {
             TAdministrarCSCNFCe& csc = nfe.WebServices().AdministrarCSCNFCe;
             csc.raizCNPJ = "11222333";
             csc.indOp = nfe::ioConsultaCSC;
             csc.Executar();
         },
         QStringLiteral("WebService Administrar CSC da NFC-e:") + inativo + causa},
        {"cadastro", nfe::moNFe,
         [&] {
             TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro;
             cad.CNPJ = "11222333000181";
             cad.Executar();
         },
         causa},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfigurarComponente(nfe, pasta, &autoridade, c.modelo);
        nfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                             int&) { throw std::runtime_error(causa.toStdString()); };
        try {
            c.chamar();
            ADD_FAILURE() << "a chamada não falhou";
        } catch (const EZEDiDFeException& ex) {
            EXPECT_EQ(ex.Mensagem(), c.mensagem);
        }
        nfe.OnTransmit = nullptr;
    }
    EXPECT_TRUE(autoridade.Requisicoes().empty());
}

// A generic sending without its address or its action is refused before anything is built: with
// the log handler taking the refusal nothing reaches the authority (no request without namespace
// or action, no attempt at an empty address), the component never shows the call as running, the
// refusal is the one error logged and the call answers false.
TEST_F(ComAutoridade, EnvioSemEnderecoOuAcaoParaMesmoComARecusaTomadaPeloLog)
{
    const QString acao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    const struct
    {
        const char* nome;
        bool comEndereco;
        QString acao;
        const char* erro;
    } casos[] = {
        {"sem endereco", false, acao, "ERRO: URL não definida para: TNFeEnvioWebService"},
        {"sem acao", true, QString(), "ERRO: Servico não definido para: TNFeEnvioWebService"},
    };
    QStringList log;
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    std::vector<int> status;
    nfe.OnStatusChange = [&] { status.push_back(nfe.Status()); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        log.clear();
        status.clear();
        TNFeEnvioWebService& e = nfe.WebServices().EnvioWebService;
        e.URLEnvio = c.comEndereco ? autoridade.Base() + "/ws/NFeStatusServico4.asmx" : QString();
        e.SoapAction = c.acao;
        e.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                     "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
        EXPECT_FALSE(e.Executar());
        EXPECT_TRUE(autoridade.Requisicoes().empty());
        EXPECT_TRUE(status.empty());
        EXPECT_EQ(log.filter(QRegularExpression("^ERRO: ")), QStringList{c.erro})
            << log.join('\n').toStdString();
    }
}

TEST_F(ComAutoridade, RequisicaoMalFormadaNaoESenviada)
{
    TNFeEnvioWebService& e = nfe.WebServices().EnvioWebService;
    e.URLEnvio = autoridade.Base() + "/ws/NFeStatusServico4.asmx";
    e.SoapAction = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
    e.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                 "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ";
    try {
        e.Executar();
        FAIL();
    } catch (const EZEDiDFeException& ex) {
        EXPECT_TRUE(ex.Mensagem().startsWith("XML da requisição mal formado, nada foi enviado: "))
            << ex.Mensagem().toStdString();
    }
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    e.XMLEnvio += ">";
    EXPECT_TRUE(e.Executar());
    EXPECT_EQ(e.VersaoEnvio, "4.00");
    EXPECT_TRUE(e.RespostaXml.contains("<cStat>107</cStat>"));
}

} // namespace

TEST_F(ComAutoridade, DistribuicaoNomeiaArquivosSoPelosDigitosDaChave)
{
    // Summaries whose key was written to climb out of the folder: only its digits name the file,
    // inside the download folder; one whose key has no digits at all is not saved.
    ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFe);
    nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.filePath("baixados");
    const auto resumo = [](const QString& chave) {
        return QStringLiteral(
                   "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                   "<chNFe>%1</chNFe><CNPJ>11222333000181</CNPJ><xNome>OUTRO EMITENTE</xNome>"
                   "<IE>110042490114</IE><dhEmi>2025-03-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
                   "<vNF>10.00</vNF><digVal>AAAA</digVal><dhRecbto>2025-03-10T10:00:01-03:00</dhRecbto>"
                   "<nProt>135250000000001</nProt><cSitNFe>1</cSitNFe></resNFe>")
            .arg(chave);
    };
    autoridade.Roteirizar(
        {{"distDFeInt",
          QJsonObject{
              {"extra",
               QJsonArray{QJsonArray{"resNFe_v1.01.xsd",
                                     resumo("../../fora/35250311222333000181550010000013011000013010")},
                          QJsonArray{"resNFe_v1.01.xsd", resumo("../../fora/x")}}}}}});
    ASSERT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", "0", {}));
    TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe;
    ASSERT_EQ(dist.ListaArqs.size(), 1) << dist.ListaArqs.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{44}-resNFe\\.xml$")
                    .match(QFileInfo(dist.ListaArqs[0]).fileName())
                    .hasMatch())
        << dist.ListaArqs[0].toStdString();
    EXPECT_TRUE(QFileInfo(dist.ListaArqs[0])
                    .canonicalFilePath()
                    .startsWith(QDir(pasta.filePath("baixados")).canonicalPath()));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("fora")));
}

// The summaries of events are saved only with the events' option, yet always listed under the
// name they would have; a document of another model gets neither a name nor a place in the list.
TEST_F(ComAutoridade, DistribuicaoGuardaEventosSoComAOpcao)
{
    const QString chave = QStringLiteral("35250399888777000166550010000013011000013010");
    const QString resumoEvento =
        QStringLiteral(
            "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>35</cOrgao>"
            "<CNPJ>99888777000166</CNPJ><chNFe>%1</chNFe><dhEvento>2025-03-10T11:00:00-03:00</dhEvento>"
            "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
            "<dhRecbto>2025-03-10T11:00:01-03:00</dhRecbto><nProt>135250000000009</nProt></resEvento>")
            .arg(chave);
    const QString outroModelo = QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                               "versao=\"4.00\"><CTe><infCte Id=\"CTe1\"/></CTe>"
                                               "</cteProc>");
    // Each round asks past what the previous one received: only the two documents just sent come.
    QString ultimo = QStringLiteral("0");
    for (const bool salvarEvento : {false, true}) {
        SCOPED_TRACE(salvarEvento ? "com os eventos" : "sem os eventos");
        ConfigurarComponente(nfe, pasta, &autoridade, nfe::moNFe);
        nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload =
            pasta.filePath(salvarEvento ? "com-eventos" : "sem-eventos");
        nfe.Configuracoes().Arquivos().SalvarEvento = salvarEvento;
        autoridade.Roteirizar(
            {{"distDFeInt",
              QJsonObject{{"extra", QJsonArray{QJsonArray{"resEvento_v1.01.xsd", resumoEvento},
                                               QJsonArray{"procCTe_v4.00.xsd", outroModelo}}}}}});
        ASSERT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", ultimo, {}));
        TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe;
        ultimo = dist.RetDistDFeInt().ultNSU;
        ASSERT_EQ(dist.RetDistDFeInt().docZip.Count(), 2u);
        EXPECT_EQ(dist.RetDistDFeInt().docZip[1].schema, schprocCTe);
        EXPECT_TRUE(dist.RetDistDFeInt().docZip[1].NomeArq.isEmpty());
        ASSERT_EQ(dist.ListaArqs.size(), 1) << dist.ListaArqs.join(' ').toStdString();
        EXPECT_EQ(QFileInfo(dist.ListaArqs[0]).fileName(), "110111" + chave + "01-resEventoNFe.xml");
        EXPECT_EQ(dist.RetDistDFeInt().docZip[0].NomeArq, dist.ListaArqs[0]);
        EXPECT_EQ(QFileInfo::exists(dist.ListaArqs[0]), salvarEvento);
    }
}

namespace {

// Each kind of event goes to the service its layout names: the state's, the virtual authoriser's
// or the national environment's, by the first event's type and the model.
struct CasoRota
{
    const char* nome;
    TpcnTpEvento tipo;
    nfe::TpcnModeloDF modelo;
    nfe::TLayOutNFe layout;
    const char* caminho;
};

TEST(RotaDosEventos, ServicoPeloTipoDoPrimeiroEvento)
{
    ServicosInstalados servicos;
    QTemporaryDir pasta;
    AutoridadeNFe autoridade;
    const CasoRota casos[] = {
        {"cancelamento", evCancelamento, nfe::moNFe, nfe::loEvento, "/ws/NFeRecepcaoEvento4.asmx"},
        {"ciencia", evManifDestCiencia, nfe::moNFe, nfe::loEventoAN, "/an/NFeRecepcaoEvento4.asmx"},
        {"EPEC da NF-e", evEPECNFe, nfe::moNFe, nfe::loEventoAN, "/an/NFeRecepcaoEvento4.asmx"},
        {"EPEC da NFC-e", evEPECNFe, nfe::moNFCe, nfe::loEventoEPEC, "/ws/NFCe/RecepcaoEPEC.asmx"},
        {"insucesso", ev110192, nfe::moNFe, nfe::loEvento, "/svrs/RecepcaoEvento4.asmx"},
        {"conciliacao da NF-e", evConcFinanceira, nfe::moNFe, nfe::loEvento, "/svrs/RecepcaoEvento4.asmx"},
        {"conciliacao da NFC-e", evConcFinanceira, nfe::moNFCe, nfe::loEvento,
         "/ws/NFCe/NFeRecepcaoEvento4.asmx"},
    };
    for (const auto& c : casos) {
        TZEDiNFe nfe;
        ConfigurarComponente(nfe, pasta, &autoridade, c.modelo);
        auto& ev = nfe.EventoNFe.Evento.New().InfEvento;
        ev.tpEvento = c.tipo;
        ev.chNFe = c.modelo == nfe::moNFCe ? "35250311222333000181650010000000991000000000"
                                           : "35250311222333000181550010000000991000000000";
        TNFeEnvEvento& e = nfe.WebServices().EnvEvento;
        e.Clear();
        e.DefinirURL();
        EXPECT_EQ(e.Layout, c.layout) << c.nome;
        EXPECT_TRUE(e.URL.endsWith(QLatin1String(c.caminho))) << c.nome << ": " << e.URL.toStdString();
    }
}

} // namespace
