// The MDF-e component against the authority stand-in: every service over HTTPS with the test CA's
// client certificate, each request checked by xmllint against the official schemas and by xmlsec1
// on its signature, the answers read back into the component.
#include "manifestos_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_mdfe_teste.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

class ServicosMDFe : public ComAutoridadeMDFe
{
};

TEST_F(ServicosMDFe, StatusDoServicoEmOperacao)
{
    TMDFeStatusServico& s = componente.WebServices().StatusServico;
    EXPECT_TRUE(s.Executar());
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.TMed, 1);
    // The component's own status has to be back at zero once the call is over; the service's
    // answer is kept apart, in cStat.
    EXPECT_EQ(componente.Status(), 0);
    // The status summary breaks its lines right after the value but for the two versions.
    const QString resumo = s.GerarMsgLog();
    EXPECT_TRUE(
        resumo.startsWith(QStringLiteral("Versão Layout: 3.00 \r\nAmbiente: 2\r\nVersão Aplicativo: ")))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral(" \r\nStatus Código: 107\r\nStatus Descrição: ")))
        << resumo.toStdString();
    // The component is configured for SP, so the RS expected here is not the configured state.
    EXPECT_TRUE(resumo.contains(QStringLiteral("\r\nUF: RS\r\nRecebimento: "))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("\r\nTempo Médio: 1\r\nRetorno: "))) << resumo.toStdString();
    EXPECT_TRUE(resumo.endsWith(QStringLiteral("\r\nObservação: ") + s.xObs + QStringLiteral("\r\n")))
        << resumo.toStdString();
    const auto r = autoridade->Requisicoes();
    // An assertion that stops the test, because r[0] is read right below.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].raiz, QStringLiteral("consStatServMDFe"));
    // The quotation marks are part of the SOAPAction header's value, so they are compared too.
    EXPECT_EQ(r[0].soapAction, QStringLiteral("\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/"
                                              "mdfeStatusServicoMDF\""));
    requisicoesValidas();
}

TEST_F(ServicosMDFe, ManifestoAutorizadoGuardaOProcessadoComOProtocolo)
{
    // Fifty document keys instead of the helper's default of two, so the signature and the schema
    // are tried on a longer manifest.
    Manifesto& m = AdicionarRodoviario(componente, 10, 50);
    ASSERT_TRUE(componente.Enviar(1, false, true));
    requisicoesValidas();
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_TRUE(m.Confirmada());
    EXPECT_FALSE(m.MDFe.procMDFe.nProt.isEmpty());
    // The protocol is held in two places, the return service and the manifest itself, and both
    // must agree.
    EXPECT_EQ(componente.WebServices().Retorno.Protocolo, m.MDFe.procMDFe.nProt);
    EXPECT_TRUE(m.XMLOriginal().contains(QStringLiteral("<mdfeProc")));
    EXPECT_TRUE(m.XMLOriginal().contains(QStringLiteral("<protMDFe")));
    // The processed form is what was signed: the signature still checks out.
    EXPECT_EQ(VerificarComXmlsec1(m.XMLOriginal(), QStringLiteral("infMDFe")), 0);
    EXPECT_TRUE(QFileInfo::exists(m.NomeArq)) << m.NomeArq.toStdString();
    EXPECT_TRUE(m.NomeArq.endsWith(m.NumID() + QStringLiteral("-mdfe.xml")));
    // Reads the file back from disk: the saved copy must be the processed form too, not just the
    // text in memory.
    EXPECT_TRUE(LerTexto(m.NomeArq).contains(QStringLiteral("<mdfeProc")));
}

TEST_F(ServicosMDFe, ManifestoRecusadoFicaComoEstavaEORecusoSobe)
{
    // The script is keyed by the root element of the request. It stays in force for both sends
    // below, which is why the second one ends in 611 as well.
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    Manifesto& m = AdicionarRodoviario(componente, 11);
    try {
        // With no log handler set, the refusal leaves as an exception. FAIL returns from the test,
        // so it cannot be caught by the handler below.
        componente.Enviar(1, false, true);
        FAIL() << "a recusa não subiu";
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Existe MDF-e nao encerrado"))) << e.what();
    }
    // A log handler that takes the refusal gets it back as the answer.
    componente.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    // The same manifest is still in the list and is sent again; this time the refusal comes back
    // as false.
    EXPECT_FALSE(componente.Enviar(2, false, true));
    // The 611 stays with the return service: the manifest keeps status 0, no protocol and its
    // unprocessed XML.
    EXPECT_EQ(m.cStat(), 0);
    EXPECT_TRUE(m.MDFe.procMDFe.nProt.isEmpty());
    EXPECT_FALSE(m.XMLOriginal().contains(QStringLiteral("mdfeProc")));
    EXPECT_EQ(componente.WebServices().Retorno.cStat, 611);
}

TEST_F(ServicosMDFe, EnviarPedeExatamenteUmManifesto)
{
    // Turns the exception into its text. A send that is not refused gives an empty string, which
    // fails the comparison instead of ending the test.
    const auto mensagem = [&] {
        try {
            componente.Enviar(1, false, true);
        } catch (const EZEDiDFeException& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(), QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
    // The list goes from none to two manifests, the counts on either side of the one accepted; the
    // second message quotes that 2.
    AdicionarRodoviario(componente, 1);
    AdicionarRodoviario(componente, 2);
    EXPECT_EQ(mensagem(), QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                         "Quantidade atual: 2"));
    // Nothing was signed nor sent.
    EXPECT_TRUE(componente.Manifestos.Items(0).XMLOriginal().isEmpty());
    EXPECT_TRUE(autoridade->Requisicoes().empty());
}

TEST_F(ServicosMDFe, AmbienteDiferenteEhRecusadoAntesDeSair)
{
    // Signed in the settings' environment, then moved to the other one (the services table of the
    // tests has no production addresses to sign with).
    Manifesto& m = AdicionarRodoviario(componente, 12);
    m.Assinar();
    // The fixture configures homologation, so production in the document alone is enough to make
    // the two differ.
    m.MDFe.ide.tpAmb = taProducao;
    try {
        // Calls the sending service directly on the manifest signed above, without going through
        // Enviar.
        componente.WebServices().Envia(QStringLiteral("1"));
        FAIL() << "o ambiente diferente não foi recusado";
    } catch (const EZEDiMDFeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                 "(Configuracoes.WebServices.Ambiente)"));
    }
    EXPECT_TRUE(autoridade->Requisicoes().empty());
}

TEST_F(ServicosMDFe, DigestDoProtocoloQueNaoConfereNaoMexeNoManifesto)
{
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"digest", "AAAAAAAAAAAAAAAAAAAAAAAAAAA="}}}});
    Manifesto& m = AdicionarRodoviario(componente, 13);
    try {
        componente.Enviar(1, false, true);
        FAIL() << "o digest diferente não foi recusado";
    } catch (const EZEDiMDFeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("DigestValue do documento ") + m.NumID() + QStringLiteral(" não confere."));
    }
    // The digest has to be compared before anything is copied from the answer: status, protocol
    // and XML are all as they were before the send.
    EXPECT_EQ(m.cStat(), 0);
    EXPECT_TRUE(m.MDFe.procMDFe.nProt.isEmpty());
    EXPECT_FALSE(m.XMLOriginal().contains(QStringLiteral("mdfeProc")));
}

TEST_F(ServicosMDFe, EnviarEventoPedeExatamenteUmEvento)
{
    const auto mensagem = [&] {
        try {
            componente.EnviarEvento(1);
        } catch (const EZEDiDFeException& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(), QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    // The events are left blank on purpose: the batch is refused by its count, 2 against a maximum
    // of 1, so their contents do not matter.
    componente.EventoMDFe.Evento.New();
    componente.EventoMDFe.Evento.New();
    EXPECT_EQ(mensagem(), QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. "
                                         "Quantidade atual: 2"));
    EXPECT_TRUE(autoridade->Requisicoes().empty());
}

TEST_F(ServicosMDFe, ConsultaDoProtocoloAcompanhaAutorizacaoEEncerramento)
{
    // autorizar empties the list first, so Items(0) below is the manifest this key belongs to.
    const QString chave = autorizar(12);
    TMDFeConsulta& c = componente.WebServices().Consulta;
    c.setMDFeChave(chave);
    ASSERT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat, 100);
    EXPECT_EQ(c.Protocolo, componente.Manifestos.Items(0).MDFe.procMDFe.nProt);

    // A reference into the component's batch, so the fields filled in below are the ones
    // EnviarEvento sends.
    TInfEvento& e = novoEvento(evEncerramento);
    e.chMDFe = chave;
    // At this point the query still holds the authorisation's protocol, which the closing must
    // quote. After the second query the same field holds the closing's.
    e.detEvento.nProt = c.Protocolo;
    // The same day as the event's own moment, which novoEvento fixes at 18:00 on 5 May 2026.
    e.detEvento.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
    e.detEvento.cUF = 31;
    e.detEvento.cMun = 3106200;
    ASSERT_TRUE(componente.EnviarEvento(1));
    const QString protocoloEncerramento = componente.EventoMDFe.Evento.Items(0).RetInfEvento.nProt;

    // The same query object runs again with the key set earlier. Status goes from 100 to 132 and
    // the protocol from the authorisation's to the closing's, so nothing of the first answer may
    // linger.
    ASSERT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat, 132);
    EXPECT_EQ(c.Protocolo, protocoloEncerramento);
    ASSERT_EQ(c.procEventoMDFe.Count(), 1u);
    EXPECT_EQ(c.procEventoMDFe.Items(0).InfEvento.tpEvento, evEncerramento);
    EXPECT_EQ(c.procEventoMDFe.Items(0).InfEvento.detEvento.cMun, 3106200);
    requisicoesValidas();
}

TEST_F(ServicosMDFe, ChaveInvalidaNaConsultaEhRecusadaComoDigitada)
{
    try {
        // The setter itself refuses the key, before any Executar. The text has 12 digits where an
        // access key has 44, and the message quotes it with its spaces.
        componente.WebServices().Consulta.setMDFeChave(QStringLiteral("3526 0511 2223"));
        FAIL();
    } catch (const EZEDiMDFeException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Chave \"3526 0511 2223\" inválida."));
    }
}

} // namespace

namespace {

TEST_F(ServicosMDFe, ReciboDesconhecidoEChamadaGenerica)
{
    TMDFeRecibo& r = componente.WebServices().Recibo;
    r.Recibo = QStringLiteral("351000000000001");
    EXPECT_FALSE(r.Executar());
    EXPECT_EQ(r.cStat, 106);
    // Its summary names the receipt between the application's version and the status.
    const QString resumo = r.GerarMsgLog();
    const qsizetype aplicativo = resumo.indexOf(QStringLiteral("Versão Aplicativo: ")),
                    recibo = resumo.indexOf(QStringLiteral("Recibo: 351000000000001 \r\n")),
                    status = resumo.indexOf(QStringLiteral("Status Código: 106 \r\n"));
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Versão Layout: "))) << resumo.toStdString();
    // indexOf gives -1 for a missing text, so a first position of at least 0 and two strict
    // increases prove that all three texts are there and in order.
    EXPECT_TRUE(aplicativo >= 0 && aplicativo < recibo && recibo < status) << resumo.toStdString();

    // The receipt query waits the settings' time first, counted, not slept.
    componente.Configuracoes().WebServices().AguardarConsultaRet = 1500;
    // A separate service from Recibo above, with a receipt number of its own to fill in.
    TMDFeRetRecepcao& ret = componente.WebServices().Retorno;
    ret.Recibo = QStringLiteral("351000000000001");
    EXPECT_FALSE(ret.Executar());
    // Stops here if no pause was recorded, since front() needs at least one element.
    ASSERT_FALSE(servicos.servicos.pausas.empty());
    EXPECT_EQ(servicos.servicos.pausas.front(), 1500);
    EXPECT_EQ(componente.Status(), 0);

    // The generic call takes address, action, version and body from the caller, and its answer is
    // checked in the raw XML.
    TMDFeEnvioWebService& g = componente.WebServices().EnvioWebService;
    g.URLEnvio = autoridade->Base() + QStringLiteral("/ws/MDFeStatusServico/MDFeStatusServico.asmx");
    g.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico");
    g.VersaoDados_ = QStringLiteral("3.00");
    g.XMLEnvio =
        QStringLiteral("<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                       "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
    EXPECT_TRUE(g.Executar());
    EXPECT_TRUE(g.RespostaXml.contains(QStringLiteral("<cStat>107</cStat>")));
    requisicoesValidas();
}

} // namespace
