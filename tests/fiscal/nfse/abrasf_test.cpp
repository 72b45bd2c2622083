/*
 * Writes small ini files, starts a local provider with a scripted reply for each path, runs
 * conversion, signing, sending, query and cancellation, and then inspects both the requests
 * received and the values returned. The city chosen picks the layout: CURITIBA is ABRASF (1.0) and
 * RIODEJANEIRO is ABRASF22 (2.x). Commands run either through TznProxyNFSe or by setting the
 * parameters of an item and calling ExecutarComando with its name. An item keeps its parameters
 * between calls, so tests that reuse a component set or clear them on each turn. The reply readers
 * are also tested alone, on literal texts.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/retornos.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

// The ABRASF 1.0 and 2.x layouts the program carries, driven through the proxy road the NFS-e
// screen uses, against the provider stand-in over HTTPS with the company's client certificate.

namespace {

// The two versions have different namespaces, so a scripted reply or an expected request must use
// the one of the layout under test.
const QString kNs10 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNs2x = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// Describes one path of the test provider: the reply, the element that wraps it in the envelope,
// and how it is placed there. The modes used below are escapado (the default), cdata and falha,
// the last one for a SOAP fault whose text is corpo.
QJsonObject rotaAbrasf(const QString& corpo, const QString& resultado, const QString& modo = "escapado",
                       const QString& soap = "1.1")
{
    return QJsonObject{{"soap", soap}, {"modo", modo}, {"corpo", corpo}, {"resultado", resultado}};
}

// Takes the text between the first abre and the last fecha, without the markers, so an inner
// repeat of the closing marker stays in the result. With "[" and "]" on "x[ab]", a is 1 and b is
// 4, and mid(2, 2) gives "ab". If either marker is missing the result is empty.
QString dentroDe(const QString& texto, const QString& abre, const QString& fecha)
{
    const qsizetype a = texto.indexOf(abre);
    const qsizetype b = texto.lastIndexOf(fecha);
    return a < 0 || b < 0 ? QString() : texto.mid(a + abre.size(), b - a - abre.size());
}

// The schema path is relative to the installed schemas folder. A failure prints the validator's
// errors and the document, and being an EXPECT it lets the rest of the calling test run.
void validarNoEsquema(const QString& xml, const QString& esquema)
{
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(xml.toUtf8(), QDir(PastaSchemasInstalados()).filePath(esquema), erros))
        << erros.join('\n').toStdString() << "\n"
        << xml.toStdString();
}

// One invoice as the provider returns it; only its number varies. The provider's CNPJ and RPS 77
// of series 1 and type 1 must agree with the pointer file 11222333000181_77_1_1.txt, since the
// print register finds the RPS by that key.
QString compNfse(const QString& numero)
{
    return QStringLiteral(
               "<CompNfse><Nfse><InfNfse><Numero>%1</Numero>"
               "<CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-14T10:21:00</DataEmissao>"
               "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
               "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
               "<InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador></PrestadorServico>"
               "</InfNfse></Nfse></CompNfse>")
        .arg(numero);
}

// Joins one invoice per number, in the order given. The two-argument arg fills both places in a
// single pass, so a percent sign inside the invoices would not be taken for another place.
QString respostaLote10(const QStringList& numeros)
{
    QString notas;
    for (const QString& n : numeros)
        notas += compNfse(n);
    return QStringLiteral(
               "<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse>%2</ListaNfse></ConsultarLoteRpsResposta>")
        .arg(kNs10, notas);
}

// The root name is a parameter because the same list of errors comes back under different reply
// elements. Code and message are read together later, as "E10 - RPS já informado".
QString listaErros(const QString& ns, const QString& raiz)
{
    return QStringLiteral(
               "<%2 xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
               "<Mensagem>RPS já informado</Mensagem></MensagemRetorno></ListaMensagemRetorno></%2>")
        .arg(ns, raiz);
}

} // namespace

// Gives the tests two cities with their layouts, a way to point both at a running provider, and a
// lote of several RPS. A test that needs other settings writes the ini file again in its own body,
// whole, since the later text replaces what SetUp wrote.
class AbrasfNFSeTest : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        // IdTag differs in letter case between the versions, "id" in 1.0 and "Id" in 2.x; the
        // signature checks below pass the same names.
        Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\n"
                                   "[RIODEJANEIRO]\nCollectionName=ABRASF22\nIdTag=Id\n");
    }
    // The screen's TX2 with `quantidade` RPS (numbers from 77).
    static QString Tx2DeRps(int quantidade)
    {
        // The text before the first INCLUIRRPS is the lote's header and is kept once; the rest is
        // the RPS and is repeated. For quantidade 3 the header says QuantidadeRps=3 and the blocks
        // carry the numbers 77, 78 and 79.
        const QString um = Tx2DaTela();
        const qsizetype inicio = um.indexOf(QStringLiteral("INCLUIRRPS"));
        QString tx2 = um.left(inicio).replace(QStringLiteral("QuantidadeRps=1"),
                                              QStringLiteral("QuantidadeRps=%1").arg(quantidade));
        // Each block is a fresh copy of the original, so the search for NumeroRps=77 still finds
        // its text on the second and third turns. The line break at the end keeps the next
        // INCLUIRRPS on a line of its own.
        for (int i = 0; i < quantidade; ++i)
            tx2 += QString(um.mid(inicio))
                       .replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=%1").arg(77 + i)) +
                   QLatin1Char('\n');
        return tx2;
    }
    // Both cities get the same addresses, so a difference between them comes from the layout and
    // not from the server. The server must already exist, since its addresses are copied here, and
    // the file must be written before a command sends. The three query names share "/nota"; a test
    // scripts only the paths it uses.
    void Rotas(const ServidorNFSe& s)
    {
        QString t;
        for (const char* cidade : {"CURITIBA", "RIODEJANEIRO"})
            t += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%2\n"
                                "NFSeConsultarLoteRps=%3\nNFSeCancelarNfse=%4\nGerarNfse=%5\n"
                                "NFSeConsultarNfse=%6\nNFSeConsultarNfsePorRps=%6\nConsultarNFSe=%6\n")
                     .arg(QLatin1String(cidade), s.Url("/lote"), s.Url("/consulta"), s.Url("/cancela"),
                          s.Url("/gerar"), s.Url("/nota"));
        Escrever("nfseServidoresHom.ini", t);
    }
};

TEST_F(AbrasfNFSeTest, Abrasf10EmiteConsultaECancelaPelaViaDoProxy)
{
    // The requests are read back by position further on: 0 is the lote, 1 the query and 2 the
    // cancellation. A call added between them would shift those indexes.
    ServidorNFSe servidor(
        {{"/lote", rotaAbrasf(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                             "<DataRecebimento>2026-12-14T10:21:00</DataRecebimento>"
                                             "<Protocolo>998877</Protocolo></EnviarLoteRpsResposta>")
                                  .arg(kNs10),
                              "RecepcionarLoteRpsResult")},
         {"/consulta", rotaAbrasf(respostaLote10({"2026000015"}), "ConsultarLoteRpsResult")},
         {"/cancela",
          rotaAbrasf(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento><Confirmacao "
                                    "id=\"C\"><Pedido><InfPedidoCancelamento id=\"x\"/></Pedido>"
                                    "<DataHoraCancelamento>2026-12-14T11:00:00</DataHoraCancelamento>"
                                    "</Confirmacao></Cancelamento></CancelarNfseResposta>")
                         .arg(kNs10),
                     "CancelarNfseResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CURITIBA"));
    TznProxyNFSe proxy(c.get());

    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // The amounts with a decimal comma, the masked CNPJ and the date of the screen's TX2 reach
    // the schema's forms; the item separator becomes the layout's line break (a blank).
    EXPECT_TRUE(xml.contains("<ValorServicos>150.00</ValorServicos>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Cnpj>99888777000166</Cnpj>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<DataEmissao>2026-12-14T10:20:30</DataEmissao>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Discriminacao>Banho Tosa</Discriminacao>")) << xml.toStdString();
    const QString assinado = proxy.AssinarXML(xml, QString());
    validarNoEsquema(assinado, "nfse-municipal/ABRASF/nfse.xsd");
    // The 1.0 lote is checked for one signature; the 2.x lote made from the same single RPS is
    // checked for two.
    VerificarAssinaturas(assinado, "id", 1);

    EXPECT_EQ(proxy.Enviar(assinado, QString()), "998877");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    // Schema and signature are checked again on what the server received, because a change made
    // while the document is put in the envelope would break the signature without touching the
    // local copy.
    const QString enviado = dentroDe(servidor.Requisicoes().at(0), "<xmlEnvio>", "</xmlEnvio>");
    validarNoEsquema(enviado, "nfse-municipal/ABRASF/nfse.xsd");
    VerificarAssinaturas(enviado, "id", 1);
    // A pointer file per RPS of the taken lote, named by its key.
    EXPECT_TRUE(QFileInfo::exists(Caminho("XmlImpressao/11222333000181_77_1_1.txt")));

    const QString consulta = proxy.ConsultarLote("998877", QString());
    validarNoEsquema(dentroDe(servidor.Requisicoes().at(1), "<soap:Body>", "</soap:Body>"),
                     "nfse-municipal/ABRASF/nfse.xsd");
    const TznRetornoNotas notas = LerRetornoNotas(LeitorDoLayout("ABRASF"), consulta);
    EXPECT_EQ(notas.Status, 0) << notas.Motivo.toStdString();
    // An ASSERT, because the lines after it read the first invoice and the list could be empty.
    ASSERT_EQ(notas.Notas.size(), 1u);
    EXPECT_EQ(notas.Notas[0].NumeroNfse, "2026000015");
    EXPECT_EQ(notas.Notas[0].NumeroRps, "77");
    EXPECT_EQ(notas.Notas[0].CodigoVerificacao, "AB12");

    // The print register pairs the invoice with its RPS, found through the pointer file in the
    // logged request; in RPS mode it lists the lote's RPS.
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", consulta);
    // The scripted reply has no service description, so "Banho Tosa" in the register can only have
    // come from the RPS of the request sent earlier. The lote must therefore have been sent before
    // the register is asked for.
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.contains("<Rps><Rps><InfRps")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("<Discriminacao>Banho Tosa</Discriminacao>")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("<Numero>2026000015</Numero>")) << registro.toStdString();
    // Mode 2 is the RPS mode. Its input is the signed lote, not a provider's reply, and the lote's
    // single RPS gives a single Registro.
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", assinado);
    EXPECT_EQ(c->ExecutarComando("GerarRegisterXml").count("<Registro>"), 1);

    // The options go as name=value pairs split by semicolons. The returned text is not the
    // provider's reply but a summary: a confirmation gives Cancelada true, while the 2.x test
    // shows an error list giving false with its message in Obs.
    const QString cancelamento = proxy.CancelarNota("2026000015", "Cabecalho=true;CodigoCancelamento=2");
    EXPECT_TRUE(cancelamento.contains("<Cancelada>true</Cancelada>")) << cancelamento.toStdString();
    const QString pedido = dentroDe(servidor.Requisicoes().at(2), "<xmlEnvio>", "</xmlEnvio>");
    validarNoEsquema(pedido, "nfse-municipal/ABRASF/nfse.xsd");
    VerificarAssinaturas(pedido, "id", 1);
    EXPECT_TRUE(pedido.contains("<CodigoCancelamento>2</CodigoCancelamento>")) << pedido.toStdString();
}

// The taker and the intermediary of an NFS-e query go in the element their document's digits
// name: a CPF in "Cpf", a CNPJ in "Cnpj", the request valid against the 1.0 schema either way.
TEST_F(AbrasfNFSeTest, Abrasf10ConsultaPorTomadorEIntermediarioDeCpfOuCnpj)
{
    // The list of invoices comes back empty on purpose: what is checked here is the request, and
    // the reply only has to let the command finish.
    ServidorNFSe servidor(
        {{"/nota", rotaAbrasf(QStringLiteral(
                                  "<ConsultarNfseResposta xmlns=\"%1\"><ListaNfse/></ConsultarNfseResposta>")
                                  .arg(kNs10),
                              "ConsultarNfseResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("CURITIBA"));
    // Each case has a fragment that must appear and one that must not, so a document written in
    // both elements, or in the wrong one, fails as well.
    const struct
    {
        const char* tomador;
        const char* intermediario;
        const char* inscricaoIntermediario;
        QString contem; // what the request holds
        QString fora;   // what it must not hold
    } casos[] = {
        {"123.456.789-09", "98765432100", "55",
         "<Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></Tomador><IntermediarioServico><RazaoSocial>"
         "Intermediaria Ltda</RazaoSocial><CpfCnpj><Cpf>98765432100</Cpf></CpfCnpj><InscricaoMunicipal>55"
         "</InscricaoMunicipal></IntermediarioServico>",
         "<Cnpj>12345678909</Cnpj>"},
        // An intermediary without a registration goes without the element, as a taker does.
        {"99.888.777/0001-66", "11222333000181", "",
         "<Tomador><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj></"
         "Tomador><IntermediarioServico><RazaoSocial>"
         "Intermediaria Ltda</RazaoSocial><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
         "</IntermediarioServico>",
         "<Cpf>"},
        {"12345678909", "", "",
         "<Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></Tomador></ConsultarNfseEnvio>",
         "<IntermediarioServico>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tomador);
        // The component serves the three cases, so each value is set again even when it is empty.
        // The third case shows why: with the intermediary of the second left over it would carry
        // the IntermediarioServico block. The name alone, which is set in each case, does not
        // bring that block.
        TznParams& p = c->ObterItem("ConsultarNFSe").Parametros();
        p.SetParamValue("NumeroNFSe", "15");
        p.SetParamValue("TomadorCPFCNPJ", caso.tomador);
        p.SetParamValue("IntermediarioRazaoSocial", "Intermediaria Ltda");
        p.SetParamValue("IntermediarioCPFCNPJ", caso.intermediario);
        p.SetParamValue("IntermediarioIM", caso.inscricaoIntermediario);
        // Taken before the command so that the growth by one proves that exactly one request left,
        // and that last() below belongs to this case.
        const qsizetype antes = servidor.Requisicoes().size();
        c->ExecutarComando("ConsultarNFSe");
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        // The request travels escaped inside the envelope and is turned back into plain XML before
        // it is cut. The opening marker has no closing bracket, so a tag with attributes still
        // matches, and both ends are put back to give the validator a whole document.
        const QString corpo = DesescaparTextoXml(servidor.Requisicoes().last());
        const QString pedido =
            QStringLiteral("<ConsultarNfseEnvio") +
            dentroDe(corpo, QStringLiteral("<ConsultarNfseEnvio"), QStringLiteral("</ConsultarNfseEnvio>")) +
            QStringLiteral("</ConsultarNfseEnvio>");
        validarNoEsquema(pedido, "nfse-municipal/ABRASF/nfse.xsd");
        EXPECT_TRUE(pedido.contains(caso.contem)) << pedido.toStdString();
        EXPECT_FALSE(pedido.contains(caso.fora)) << pedido.toStdString();
    }
    // A document that is neither a CPF nor a CNPJ is refused before anything leaves.
    TznParams& p = c->ObterItem("ConsultarNFSe").Parametros();
    // Ten digits, where a CPF has 11 and a CNPJ 14. The other parameters stay as the last accepted
    // case left them, so the refusal can only come from the taker.
    p.SetParamValue("TomadorCPFCNPJ", "1234567890");
    const qsizetype antes = servidor.Requisicoes().size();
    try {
        c->ExecutarComando("ConsultarNFSe");
        // ADD_FAILURE records the failure without leaving the test, so the count of requests below
        // is still checked.
        ADD_FAILURE() << "a ten-digit taker went out";
    } catch (const EznException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Tamanho do parâmetro TomadorCPFCNPJ não é válido"))
            << e.what();
    }
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// A template filled with fewer values than it has places is refused, naming it, instead of each
// value after a missing one going into its neighbour's element: the 1.0 cancellation without its
// identifier fills six places, which a template of the city without the "id" takes in order.
TEST_F(AbrasfNFSeTest, Abrasf10CancelamentoSemIdentificadorNaoDeslocaOsValores)
{
    ServidorNFSe servidor(
        {{"/cancela", rotaAbrasf(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento/>"
                                                "</CancelarNfseResposta>")
                                     .arg(kNs10),
                                 "CancelarNfseResult")}});
    Rotas(servidor);
    // Replaces the settings written by SetUp. UsarIdCancelamento=0 takes the identifier away,
    // which leaves six values for a layout template with seven places.
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\nUsarIdCancelamento=0\n");
    // An empty modeloDaCidade leaves the layout's template in use, and an empty erro means that
    // the request is expected to go out. Each case here fills one of the two.
    const struct
    {
        const char* nome;
        QString modeloDaCidade; // the city's own "PedidoCancelamento.xml" (none: the layout's)
        QString erro;           // the refusal, when the request cannot be filled
    } casos[] = {
        {"modelo do layout", QString(),
         "O template \"PedidoCancelamento.xml\" tem 7 campos a preencher e recebeu 6 valores."},
        {"modelo da cidade sem id",
         "<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">\n<Pedido>"
         "<InfPedidoCancelamento><IdentificacaoNfse><Numero>%s</Numero><Cnpj>%s</Cnpj>"
         "<InscricaoMunicipal>%s</InscricaoMunicipal><CodigoMunicipio>%s</CodigoMunicipio>"
         "</IdentificacaoNfse><CodigoCancelamento>%s</CodigoCancelamento></InfPedidoCancelamento>"
         "</Pedido>%s</CancelarNfseEnvio>\n",
         QString()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The order of the cases matters: once written, the city's template stays on disk for the
        // rest of the test, so the case that relies on the layout's own template has to come
        // first. The component is created after the file is in place.
        if (!caso.modeloDaCidade.isEmpty()) {
            Escrever("Templates/CURITIBA/PedidoCancelamento.xml", caso.modeloDaCidade);
        }
        auto c = Componente(QStringLiteral("CURITIBA"));
        TznParams& p = c->ObterItem("CancelarNFSe").Parametros();
        p.SetParamValue("NumeroNFSe", "2026000015");
        p.SetParamValue("CodigoMunicipioIBGE", "4106902");
        p.SetParamValue("CodigoCancelamento", "2");
        const qsizetype antes = servidor.Requisicoes().size();
        // A refusal has to come before the network: the exception names the template and both
        // counts, and the number of requests does not move.
        if (!caso.erro.isEmpty()) {
            try {
                c->ExecutarComando("CancelarNFSe");
                ADD_FAILURE() << "a short fill went out";
            } catch (const EznException& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(caso.erro)) << e.what();
            }
            EXPECT_EQ(servidor.Requisicoes().size(), antes);
            continue;
        }
        c->ExecutarComando("CancelarNFSe");
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QString pedido = dentroDe(servidor.Requisicoes().last(), "<xmlEnvio>", "</xmlEnvio>");
        validarNoEsquema(pedido, "nfse-municipal/ABRASF/nfse.xsd");
        // The elements are compared as one run, not one by one. A fill shifted by one place would
        // still give well-formed XML with the same values in it, only under the wrong names, and
        // separate checks could miss that.
        EXPECT_TRUE(
            pedido.contains("<IdentificacaoNfse><Numero>2026000015</Numero><Cnpj>11222333000181</Cnpj>"
                            "<InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>4106902"
                            "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2"
                            "</CodigoCancelamento>"))
            << pedido.toStdString();
        EXPECT_TRUE(pedido.contains("<Signature")) << pedido.toStdString();
    }
}

// The lote query of both bases (and of PUBLICA, which signs it) reads its protocol as
// "PROTOCOLO": set under any letter case it goes out, and a blank one is refused by that name
// before anything is sent. SAATRI's own query names it "Protocolo".
TEST_F(AbrasfNFSeTest, ConsultaDeLoteLeOProtocoloEmQualquerCaixa)
{
    ServidorNFSe servidor(
        {{"/consulta", rotaAbrasf(respostaLote10({"2026000015"}), "ConsultarLoteRpsResult")}});
    // Two more layouts than SetUp provides, so the file is written again with the four cities.
    // Rotas knows only CURITIBA and RIODEJANEIRO, which is why the servers file is also built
    // here, with just the lote query.
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\n"
                               "[RIODEJANEIRO]\nCollectionName=ABRASF22\nIdTag=Id\n"
                               "[ITAJAI]\nCollectionName=PUBLICA\nIdTag=id\n"
                               "[BARREIRASBA]\nCollectionName=SAATRI\nIdTag=Id\n");
    QString servidores;
    for (const char* cidade : {"CURITIBA", "RIODEJANEIRO", "ITAJAI", "BARREIRASBA"})
        servidores += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\nNFSeConsultarLoteRps=%2\n")
                          .arg(QLatin1String(cidade), servidor.Url("/consulta"));
    Escrever("nfseServidoresHom.ini", servidores);
    const struct
    {
        // nome is the parameter as a caller might spell it, and erro is the complete message
        // expected, or an empty text when the query goes out. A value of one blank must count as
        // no value, like the empty one.
        const char *cidade, *nome, *valor, *erro;
    } casos[] = {
        {"CURITIBA", "protocolo", "998877", ""},
        {"CURITIBA", "Protocolo", " ", "Parâmetro \"PROTOCOLO\" não possui valor"},
        {"RIODEJANEIRO", "PROTOCOLO", "998877", ""},
        {"RIODEJANEIRO", "protocolo", "", "Parâmetro \"PROTOCOLO\" não possui valor"},
        {"ITAJAI", "protocolo", "998877", ""},
        {"ITAJAI", "Protocolo", "", "Parâmetro \"PROTOCOLO\" não possui valor"},
        {"BARREIRASBA", "PROTOCOLO", "", "Parâmetro \"Protocolo\" não possui valor"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.cidade) + " " + caso.nome + "=" + caso.valor);
        auto c = Componente(QString::fromLatin1(caso.cidade));
        c->ObterItem("ConsultarLoteRPS").Parametros().SetParamValue(caso.nome, caso.valor);
        const qsizetype antes = servidor.Requisicoes().size();
        // The first character of an empty C string is zero, so this branch takes only the cases
        // that expect a message.
        if (*caso.erro) {
            // The full message is compared, letter case included: a caller who wrote "protocolo"
            // is still told "PROTOCOLO", the name the layout itself reads.
            EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ConsultarLoteRPS"); }).toStdString(),
                      caso.erro);
            EXPECT_EQ(servidor.Requisicoes().size(), antes);
            continue;
        }
        c->ExecutarComando("ConsultarLoteRPS");
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_TRUE(servidor.Requisicoes().last().contains("998877</Protocolo>"))
            << servidor.Requisicoes().last().toStdString();
    }
}

// Sends a lote, then a synchronous request, then converts a lote once more, all with the same
// component. That order is what the test relies on: only a conversion after the synchronous one
// can show that nothing of EnvioSincrono was left behind.
TEST_F(AbrasfNFSeTest, Abrasf2xLoteAssincronoESincronoComNumeroDaNota)
{
    // The synchronous reply brings the invoice itself, number 55, in place of a protocol to be
    // queried later.
    const QString gerada =
        QStringLiteral(
            "<GerarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse versao=\"2.02\"><InfNfse>"
            "<Numero>55</Numero><CodigoVerificacao>ZZ9</CodigoVerificacao>"
            "<DataEmissao>2026-12-14T10:22:00</DataEmissao></InfNfse></Nfse></CompNfse></ListaNfse>"
            "</GerarNfseResposta>")
            .arg(kNs2x);
    ServidorNFSe servidor(
        {{"/lote", rotaAbrasf(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                             "<DataRecebimento>2026-12-14T10:21:00</DataRecebimento>"
                                             "<Protocolo>P2X</Protocolo></EnviarLoteRpsResposta>")
                                  .arg(kNs2x),
                              "RecepcionarLoteRpsResult", "escapado", "1.1")},
         {"/gerar", rotaAbrasf(gerada, "GerarNfseResult", "cdata")}});
    Rotas(servidor);
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao"));
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    // The print pointer of the RPS names the request that carried it last.
    const QString ponteiro = Caminho("XmlImpressao/11222333000181_77_1_1.txt");

    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    validarNoEsquema(lote, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    // A lote with one RPS carries two signatures in 2.x, both referring to their element through
    // "Id".
    VerificarAssinaturas(lote, "Id", 2);
    EXPECT_EQ(proxy.Enviar(lote, QString()), "P2X");
    EXPECT_TRUE(Ler(ponteiro).trimmed().endsWith("_1_enviar_lote_rps_envio.xml"))
        << Ler(ponteiro).toStdString();

    // The synchronous request: its own mapping for that conversion only, "GerarNfse" as the
    // service, and the component's settings as they were for the lotes after it.
    const QString mappingAntes = c->MappingFileName;
    const QString documento = proxy.GerarXMLPorTX2(Tx2DaTela(), QStringLiteral("EnvioSincrono=true"));
    EXPECT_EQ(c->MappingFileName, mappingAntes);
    ASSERT_TRUE(documento.contains("<GerarNfseEnvio")) << documento.toStdString();
    const QString sincrono = proxy.AssinarXML(documento, QString());
    validarNoEsquema(sincrono, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    const QString resposta = proxy.EnviarSincrono(sincrono, QString());
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    // Headers and requests share their index, so 1 is the second request. The path shows that the
    // synchronous document went to the GerarNfse address and not to the lote's.
    EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/gerar");
    const TznRetornoNotas notas = LerRetornoNotas(LeitorDoLayout("ABRASF22"), resposta);
    ASSERT_EQ(notas.Notas.size(), 1u) << resposta.toStdString();
    EXPECT_EQ(notas.Notas[0].NumeroNfse, "55");
    // The same pointer file as after the lote, now with other content: 77 is the RPS number, where
    // the lote had left a name with its own number, 1.
    EXPECT_TRUE(Ler(ponteiro).trimmed().endsWith("_77_enviar_lote_rps_envio.xml"))
        << Ler(ponteiro).toStdString();
    // The lote's logs are named by its number, the synchronous request's by its RPS's.
    QStringList logs;
    // Subfolders are included, so the check does not depend on how the logs are divided inside the
    // folder.
    for (QDirIterator it(Caminho("Log"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        logs << it.next();
    for (const char* fim : {"_1_enviar_lote_rps_envio.xml", "_77_enviar_lote_rps_envio.xml"})
        EXPECT_TRUE(
            std::any_of(logs.cbegin(), logs.cend(), [&](const QString& l) { return l.endsWith(fim); }))
            << fim << "\n"
            << logs.join('\n').toStdString();

    const QString outroLote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    EXPECT_TRUE(outroLote.contains("<EnviarLoteRpsEnvio")) << outroLote.toStdString();
    VerificarAssinaturas(outroLote, "Id", 2);
}

// A refusal inside a normal reply, be it an error list or protocol 0, returns "-1;" followed by
// the path of the logged reply. A SOAP fault is different and throws EznException, so callers have
// to handle both ways.
TEST_F(AbrasfNFSeTest, RecusasDoProvedorViramMenosUmComOLogDaResposta)
{
    struct Caso
    {
        const char* nome;
        QJsonObject rota;
        bool falhaSoap;
    };
    const Caso casos[] = {
        {"lista de erros", rotaAbrasf(listaErros(kNs10, "EnviarLoteRpsResposta"), "RecepcionarLoteRpsResult"),
         false},
        {"protocolo zero",
         rotaAbrasf(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><Protocolo>0</Protocolo>"
                                   "</EnviarLoteRpsResposta>")
                        .arg(kNs10),
                    "RecepcionarLoteRpsResult"),
         false},
        {"falha SOAP", rotaAbrasf(QStringLiteral("Servidor indisponivel"), "X", "falha"), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case has a server of its own, so Rotas must write the new addresses before the
        // component sends.
        ServidorNFSe servidor({{"/lote", caso.rota}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("CURITIBA"));
        TznProxyNFSe proxy(c.get());
        const QString assinado = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
        if (caso.falhaSoap) {
            EXPECT_THROW(proxy.Enviar(assinado, QString()), EznException);
            continue;
        }
        const QString r = proxy.Enviar(assinado, QString());
        ASSERT_TRUE(r.startsWith("-1;")) << r.toStdString();
        // "-1;" takes three characters, and what follows is the file name: "-1;resposta.xml" would
        // leave "resposta.xml".
        const QString log = r.mid(3);
        EXPECT_TRUE(QFileInfo::exists(log)) << log.toStdString();
        // The log has to hold the provider's reply itself, because the reason of the refusal is
        // read from it; Status 2 shows that it still reads as an error.
        const TznRetornoEnvio envio = LerRetornoEnvio(LeitorDoLayout("ABRASF"), Ler(log));
        EXPECT_EQ(envio.Status, 2);
        // A refused lote leaves no print pointer. A folder that was never created and one without
        // files are both accepted.
        EXPECT_FALSE(QDir(Caminho("XmlImpressao")).exists() &&
                     !QDir(Caminho("XmlImpressao")).entryList(QDir::Files).isEmpty());
    }
}

// By the time the pointer is written the provider already has the lote. Enviar must therefore
// still return the protocol and leave the local trouble in Aviso; reporting a failure would lead
// the caller to send the same lote again.
TEST_F(AbrasfNFSeTest, LoteAceitoComPonteiroQueNaoSeGravaContinuaEnviadoComAviso)
{
    ServidorNFSe servidor(
        {{"/lote", rotaAbrasf(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\">"
                                             "<Protocolo>4455</Protocolo></EnviarLoteRpsResposta>")
                                  .arg(kNs10),
                              "RecepcionarLoteRpsResult")}});
    Rotas(servidor);
    // The print folder is a file: no pointer can be written there.
    Escrever("bloqueio", "x");
    // The parent of this folder is a plain file, so the folder cannot be created even by a user
    // with full rights, for whom a read-only folder might not be an obstacle.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("bloqueio/XmlImpressao"));
    auto c = Componente(QStringLiteral("CURITIBA"));
    TznProxyNFSe proxy(c.get());
    const QString assinado = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    EXPECT_EQ(proxy.Enviar(assinado, QString()), "4455");
    // Classificacao is reached through TznItemSoapDescrito, while ObterItem gives the item by a
    // more general type, hence the cast. It yields null for another kind of item, and the ASSERT
    // stops the test before the pointer is used.
    auto* item = dynamic_cast<TznItemSoapDescrito*>(&c->ObterItem("EnviarLoteRPS"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Classificacao().Aceito);
    EXPECT_FALSE(item->Classificacao().Aviso.isEmpty());
}

// A name with "&" goes to the provider escaped once in the lote (and once more only where the city
// escapes the whole lote into its envelope): the lote's text, its header and the RPS alike, on the
// proxy road and on the direct one, in both ABRASF versions.
TEST_F(AbrasfNFSeTest, LoteLevaOENomeComEComercialEscapadoUmaVez)
{
    // escapar becomes the city's EscapeXml setting. direto runs the component's items one after
    // the other instead of going through the facade.
    struct Caso
    {
        const char* cidade;
        bool escapar, direto;
    };
    // Four combinations for CURITIBA and two for RIODEJANEIRO, whose lote goes by the proxy road
    // only.
    for (const Caso& caso : {Caso{"CURITIBA", false, false}, Caso{"CURITIBA", true, false},
                             Caso{"CURITIBA", false, true}, Caso{"CURITIBA", true, true},
                             Caso{"RIODEJANEIRO", false, false}, Caso{"RIODEJANEIRO", true, false}}) {
        SCOPED_TRACE(std::string(caso.cidade) + (caso.escapar ? " escapado" : "") +
                     (caso.direto ? " direto" : ""));
        Escrever("nfseLocais.ini",
                 QStringLiteral("[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\nEscapeXml=%1\n"
                                "[RIODEJANEIRO]\nCollectionName=ABRASF22\nIdTag=Id\nEscapeXml=%1\n")
                     .arg(caso.escapar ? 1 : 0));
        ServidorNFSe servidor(
            {{"/lote", rotaAbrasf(QStringLiteral("<EnviarLoteRpsResposta><Protocolo>71</Protocolo>"
                                                 "</EnviarLoteRpsResposta>"),
                                  "RecepcionarLoteRpsResult")}});
        Rotas(servidor);
        auto c = Componente(QString::fromLatin1(caso.cidade));
        TznProxyNFSe proxy(c.get());
        // The ampersands enter the TX2 raw, one in the service text and one in the taker's name,
        // so the escaping found later was done by the conversion and not by the test.
        const QString tx2 =
            QString(Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Banho & Tosa")))
                .replace(QStringLiteral("Cliente Teste Ltda"), QStringLiteral("A & B"));
        if (caso.direto) {
            // Does by hand what the facade does in the other branch: the result of each command
            // becomes the XML parameter of the next. The lote number has to be given to AssinarXML
            // here, while the facade is called without one.
            TznParams& gerar = c->ObterItem("GerarXMLPorTX2").Parametros();
            gerar.SetParamValue("ArquivoTX2", tx2);
            TznParams& assinar = c->ObterItem("AssinarXML").Parametros();
            assinar.SetParamValue("XML", c->ExecutarComando("GerarXMLPorTX2"));
            assinar.SetParamValue("NumeroLote", "1");
            c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", c->ExecutarComando("AssinarXML"));
            c->ExecutarComando("EnviarLoteRPS");
        } else {
            EXPECT_EQ(
                proxy.Enviar(proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString()), QString()),
                "71");
        }
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        const QString pedido = servidor.Requisicoes().at(0);
        for (const QString& campo : {QStringLiteral("<RazaoSocial>A &amp; B</RazaoSocial>"),
                                     QStringLiteral("<Discriminacao>Banho &amp; Tosa</Discriminacao>")}) {
            // With EscapeXml on, the entire field is escaped once more, tags included, so the
            // expected text goes through the same function before the search.
            const QString esperado = caso.escapar ? EscaparTextoXml(campo) : campo;
            EXPECT_TRUE(pedido.contains(esperado)) << esperado.toStdString() << "\n" << pedido.toStdString();
        }
        // Counts the escapes of one ampersand: one "amp;" is right without EscapeXml and two are
        // right with it. The text searched for has one more than the right count.
        EXPECT_FALSE(pedido.contains(caso.escapar ? "&amp;amp;amp;" : "&amp;amp;")) << pedido.toStdString();
    }
}

// The facade checks in two steps, with an exception type for each: EznNFSeProxyException when
// there is no component and EznNFSeCheckParams when an argument is wrong.
TEST_F(AbrasfNFSeTest, FachadaConfereComponenteEArgumentosAntesDeQualquerItem)
{
    TznProxyNFSe semComponente;
    try {
        semComponente.Enviar("<a/>", QString());
        FAIL();
    } catch (const EznNFSeProxyException& e) {
        EXPECT_EQ(e.Mensagem(), "Componente NFSe não instanciado");
    }
    auto c = Componente(QStringLiteral("CURITIBA"));
    TznProxyNFSe proxy(c.get());
    struct Caso
    {
        QString numero, esperado;
    };
    // No value, a value that is not all digits, and one that is too long. The last has 16
    // characters although it is worth 1, so the limit of 15 is on the length of the text and not
    // on the number.
    const Caso casos[] = {
        {"", "Parâmetro \"aNumeroRPS\" não possui valor"},
        {"12A", "Parâmetro inválido: aNumeroRPS"},
        {"0000000000000001", "Número do RPS não deve ter mais do que 15 caracteres"},
    };
    for (const Caso& caso : casos) {
        try {
            proxy.ConsultarNFSePorRPS(caso.numero, "1", "1", QString());
            ADD_FAILURE() << caso.numero.toStdString();
        } catch (const EznNFSeCheckParams& e) {
            EXPECT_EQ(e.Mensagem(), caso.esperado);
        }
    }
    EXPECT_THROW(proxy.ConsultarNota(QString(), QString()), EznNFSeCheckParams);
    // The arguments of the next call are good; only the missing component can make it fail.
    proxy.setComponenteNFSe(nullptr);
    EXPECT_THROW(proxy.ConsultarLote("1", QString()), EznNFSeProxyException);
}

// The component goes first: every facade serving it is cleared, and says so at its next call
// instead of reaching the freed component; a facade moved to another component leaves the first.
TEST_F(AbrasfNFSeTest, FachadaDeComponenteLiberadoDizQueNaoHaComponente)
{
    // The components belong to these smart pointers and the facades receive only a raw pointer. A
    // facade cannot notice by itself that its component was destroyed, so the component has to
    // clear it.
    auto c = Componente(QStringLiteral("CURITIBA"));
    auto outro = Componente(QStringLiteral("CURITIBA"));
    TznProxyNFSe primeira(c.get());
    TznProxyNFSe segunda(c.get());
    TznProxyNFSe mudou(c.get());
    // Moving must also undo the tie with the first component. Otherwise c.reset() would clear this
    // facade too, and the later comparison with outro would fail.
    mudou.setComponenteNFSe(outro.get());
    c.reset();
    for (TznProxyNFSe* f : {&primeira, &segunda}) {
        EXPECT_EQ(f->ComponenteNFSe(), nullptr);
        try {
            f->ConsultarLote("1", QString());
            ADD_FAILURE();
        } catch (const EznNFSeProxyException& e) {
            EXPECT_EQ(e.Mensagem(), "Componente NFSe não instanciado");
        }
    }
    EXPECT_EQ(mudou.ComponenteNFSe(), outro.get());
    {
        TznProxyNFSe curta(outro.get());
    }
    // A facade gone before its component leaves nothing behind for the component to clear.
    outro.reset();
    EXPECT_EQ(mudou.ComponenteNFSe(), nullptr);
}

// The readers sum a reply up in Status: 0 when it brings what was asked, 1 while the lote is in
// process and 2 for an error.
TEST_F(AbrasfNFSeTest, LeitoresDeRetornoClassificamEnvioEConsulta)
{
    const TznLeitorRetorno leitor = LeitorDoLayout("ABRASF");
    struct Caso
    {
        const char* nome;
        QString resposta;
        int status;
        QString protocolo;
    };
    // An empty reply counts as an error, not as a lote still in process. In the last case the
    // protocol "0" is handed back as read even though the status refuses it, so callers must look
    // at Status and not only at whether Protocolo has text.
    const Caso envios[] = {
        {"protocolo", "<EnviarLoteRpsResposta><Protocolo>12</Protocolo></EnviarLoteRpsResposta>", 0, "12"},
        {"erros", listaErros(kNs10, "EnviarLoteRpsResposta"), 2, ""},
        {"vazio", "", 2, ""},
        {"zero", "<EnviarLoteRpsResposta><Protocolo>0</Protocolo></EnviarLoteRpsResposta>", 2, "0"},
    };
    for (const Caso& caso : envios) {
        SCOPED_TRACE(caso.nome);
        const TznRetornoEnvio r = LerRetornoEnvio(leitor, caso.resposta);
        EXPECT_EQ(r.Status, caso.status);
        EXPECT_EQ(r.Protocolo, caso.protocolo);
    }
    const TznRetornoNotas emProcesso = LerRetornoNotas(
        leitor,
        "<ConsultarSituacaoLoteRpsResposta><Situacao>2</Situacao></ConsultarSituacaoLoteRpsResposta>");
    // Situacao 2 is the provider's own value, not the reader's Status: here it turns into 1, in
    // process.
    EXPECT_EQ(emProcesso.Status, 1);
    const TznRetornoNotas erro = LerRetornoNotas(leitor, listaErros(kNs10, "ConsultarLoteRpsResposta"));
    EXPECT_EQ(erro.Status, 2);
    EXPECT_TRUE(erro.Motivo.contains("E10 - RPS já informado")) << erro.Motivo.toStdString();
    // A plain reply keeps an escaped "<" of a message as text.
    const TznRetornoNotas menor = LerRetornoNotas(
        leitor, "<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E5</Codigo>"
                "<Mensagem>Valor "
                "&lt;0</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>");
    EXPECT_EQ(menor.Status, 2);
    EXPECT_EQ(menor.Motivo, "E5 - Valor <0");
    const QString duas = respostaLote10({"1", "2"});
    const TznRetornoNotas notas = LerRetornoNotas(leitor, duas);
    ASSERT_EQ(notas.Notas.size(), 2u);
    EXPECT_EQ(notas.Notas[1].NumeroNfse, "2");
    // One line of titles and one for each of the two invoices, each ended by a line break: 1 + 2 =
    // 3.
    EXPECT_EQ(RetornoNotasCsv(notas).count("\r\n"), 3);
}

// A cancelled invoice reads as cancelled, with its date, whichever way its layout tells it: the
// 1.0 confirmation's "DataHoraCancelamento", the 2.x confirmation's "DataHora", São Paulo's status
// letter "C" without a date; an invoice without the mark is a normal one.
TEST_F(AbrasfNFSeTest, NotaCanceladaPeloProvedorLidaComoCancelada)
{
    GarantirLayoutsNFSe();
    // Differs from the 2.x text below only in the name of the date element. The reader has to find
    // the date under either name.
    const QString cancelamento10 =
        "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2"
        "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHoraCancelamento>2026-12-15T09:00:00"
        "</DataHoraCancelamento></Confirmacao></NfseCancelamento>";
    const QString cancelamento2x =
        "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2"
        "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2026-12-15T09:00:00</DataHora>"
        "</Confirmacao></NfseCancelamento>";
    // Hides the function of the same name above. This one builds the whole query reply and puts
    // the cancellation beside the Nfse element, inside the same CompNfse; an empty cancellation
    // gives a normal invoice.
    auto compNfse = [](const QString& ns, const QString& cancelamento) {
        return QStringLiteral("<ConsultarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
                              "<Numero>15</Numero><CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>"
                              "2026-12-14T10:00:00</DataEmissao></InfNfse></Nfse>%2</CompNfse></ListaNfse>"
                              "</ConsultarNfseResposta>")
            .arg(ns, cancelamento);
    };
    // The status letter stays as an open place that each case fills, "C" for cancelled and "N" for
    // normal.
    const QString paulistana = QStringLiteral(
        "<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\"><Sucesso>true"
        "</Sucesso></Cabecalho><NFe><ChaveNFe><InscricaoPrestador>39616924</InscricaoPrestador><NumeroNFe>15"
        "</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe><StatusNFe>%1</StatusNFe></NFe>"
        "</RetornoConsulta>");
    struct Caso
    {
        const char* nome;
        const char* layout;
        QString resposta;
        const char* situacao;
        const char* data;
    };
    const Caso casos[] = {
        {"1.0 cancelada", "ABRASF", compNfse(kNs10, cancelamento10), "Cancelada", "2026-12-15T09:00:00"},
        {"1.0 normal", "ABRASF", compNfse(kNs10, QString()), "Normal", ""},
        {"2.x cancelada", "ABRASF22", compNfse(kNs2x, cancelamento2x), "Cancelada", "2026-12-15T09:00:00"},
        {"2.x normal", "ABRASF22", compNfse(kNs2x, QString()), "Normal", ""},
        {"São Paulo cancelada", "SaoPaulo", paulistana.arg("C"), "Cancelada", ""},
        {"São Paulo normal", "SaoPaulo", paulistana.arg("N"), "Normal", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TznRetornoNotas r =
            LerRetornoNotas(LeitorDoLayout(QString::fromLatin1(caso.layout)), caso.resposta);
        // The reason is printed on failure because a reply read as an error has no invoices, and
        // the reason then says what was understood.
        ASSERT_EQ(r.Notas.size(), 1u) << r.Motivo.toStdString();
        EXPECT_EQ(r.Notas[0].NumeroNfse, "15");
        EXPECT_EQ(r.Notas[0].Situacao, QString::fromUtf8(caso.situacao));
        EXPECT_EQ(r.Notas[0].DataCancelamento, QString::fromLatin1(caso.data));
        // The semicolons tie status and date to neighbouring columns. An invoice without a
        // cancellation date must still keep its column, which gives ";Normal;;".
        EXPECT_TRUE(RetornoNotasCsv(r).contains(
            QStringLiteral(";%1;%2;").arg(QString::fromUtf8(caso.situacao), QString::fromLatin1(caso.data))))
            << RetornoNotasCsv(r).toStdString();
    }
}

// A lote query answered by the provider's code for a lote it has not processed yet (Betha's "E92",
// GINFES's "A02") reads as a lote in process, to be asked again, not as a refused one; the same
// code from a layout that has no such code, or another code, is an error with its message.
TEST_F(AbrasfNFSeTest, CodigoDeLoteEmProcessamentoDoProvedorLidoComoEmProcessamento)
{
    GarantirLayoutsNFSe();
    // The five cases get the same reply apart from the code, 1.0 namespace included, so a
    // different Status can come only from the pair of layout and code.
    auto resposta = [](const char* codigo) {
        return QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno>"
                              "<Codigo>%2</Codigo><Mensagem>Lote aguardando processamento</Mensagem>"
                              "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>")
            .arg(kNs10, QLatin1String(codigo));
    };
    struct Caso
    {
        const char* layout;
        const char* codigo;
        int status;
    };
    const Caso casos[] = {{"BETHA", "E92", 1},
                          {"BETHA", "E10", 2},
                          {"GINFES", "A02", 1},
                          {"GINFES", "E92", 2},
                          {"ABRASF", "E92", 2}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.layout) + " " + caso.codigo);
        const TznRetornoNotas r =
            LerRetornoNotas(LeitorDoLayout(QString::fromLatin1(caso.layout)), resposta(caso.codigo));
        EXPECT_EQ(r.Status, caso.status);
        // Being in process brings no invoices either, so an empty list alone does not tell a
        // caller whether to wait or to give up; Status does.
        EXPECT_TRUE(r.Notas.empty());
        // The provider's words stay in the reply's reason (the CSV shows them) either way.
        EXPECT_TRUE(r.Motivo.contains(
            QStringLiteral("%1 - Lote aguardando processamento").arg(QLatin1String(caso.codigo))))
            << r.Motivo.toStdString();
    }
}

TEST_F(AbrasfNFSeTest, CsvDasNotasMantemColunasComValoresDoProvedor)
{
    // The provider's values with a ";" and a line break inside: each note stays one line of 13 columns.
    QString consulta = respostaLote10({"10"});
    // Each pattern includes the opening tag, so only the intended element changes. The
    // registration gets a bare line feed, while the CSV ends its lines with carriage return and
    // line feed.
    consulta.replace("<CodigoVerificacao>AB12<", "<CodigoVerificacao>AB;12<")
        .replace("<InscricaoMunicipal>12345<", "<InscricaoMunicipal>12\n345<");
    const TznRetornoNotas r = LerRetornoNotas(LeitorDoLayout("ABRASF"), consulta);
    ASSERT_EQ(r.Notas.size(), 1u);
    const QStringList linhas = RetornoNotasCsv(r).split("\r\n");
    // The titles, the invoice and the empty text after the last line end: three parts for one
    // invoice.
    ASSERT_EQ(linhas.size(), 3) << RetornoNotasCsv(r).toStdString();
    const QStringList colunas = linhas[1].split(';');
    // Thirteen columns mean twelve separators. Had the semicolon of "AB;12" stayed, there would be
    // fourteen, and each column after it would be read one place off.
    ASSERT_EQ(colunas.size(), 13) << linhas[1].toStdString();
    // The line feed inside the registration comes out as a blank, and the semicolon of the code
    // below as a comma.
    EXPECT_EQ(colunas[3], "12 345");
    EXPECT_EQ(colunas[8], "AB,12");
    EXPECT_EQ(colunas[6], "10");
}

TEST_F(AbrasfNFSeTest, RegistroDeImpressaoLeNotaComGruposAninhados)
{
    // A reply whose invoice nests its RPS identification two hundred deep, the number nowhere: the
    // register still answers the invoice, without its RPS.
    QString aninhados;
    // Each turn wraps what the turns before it built, and the first wraps an empty text, so the
    // innermost group holds nothing.
    for (int i = 0; i < 200; ++i)
        aninhados = QStringLiteral("<IdentificacaoRps>%1</IdentificacaoRps>").arg(aninhados);
    QString consulta = respostaLote10({"31"});
    // The greedy pattern runs from the first opening tag to the last closing one. That fits only
    // because the reply has a single invoice and no line breaks; with two invoices it would
    // swallow what lies between them.
    consulta.replace(QRegularExpression("<IdentificacaoRps>.*</IdentificacaoRps>"), aninhados);
    // Nothing is sent: the servers file is only read.
    Servidores(QStringLiteral("https://127.0.0.1:9"));
    auto c = Componente(QStringLiteral("CURITIBA"));
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", consulta);
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    // The empty Rps element is how the register shows an invoice whose RPS was not found. The
    // invoice must still be there, exactly once.
    EXPECT_EQ(registro.count("<Registro><Rps></Rps><Nfse>"), 1) << registro.left(300).toStdString();
    EXPECT_TRUE(registro.contains("<Numero>31</Numero>"));
}

// A query reply whose invoices come as bare "InfNfse" elements, no "CompNfse" around them: the
// ABRASF register wraps each (with its "id" or without attributes, in any letter case) and prints
// them; a reply with neither is still refused.
TEST_F(AbrasfNFSeTest, RegistroDeImpressaoCompletaNotasSemCompNfse)
{
    struct Caso
    {
        const char* nome;
        const char* cidade;
        QString notas;
        int registros; // -1: refused
    };
    // Two invoices side by side have to become two records; a single wrapper around both would
    // give one.
    const QString duas = QStringLiteral("<InfNfse id=\"n15\"><Numero>15</Numero></InfNfse>"
                                        "<InfNfse id=\"n16\"><Numero>16</Numero></InfNfse>");
    const std::vector<Caso> casos{
        {"com id", "CURITIBA", duas, 2},
        {"sem atributos", "CURITIBA", QStringLiteral("<InfNfse><Numero>15</Numero></InfNfse>"), 1},
        {"caixa misturada", "CURITIBA", QStringLiteral("<INFNFSE Id=\"n15\"><Numero>15</Numero></infnfse>"),
         1},
        {"2.x com id", "RIODEJANEIRO", duas, 2},
        {"nenhuma nota", "CURITIBA", QStringLiteral("<Numero>15</Numero>"), -1},
    };
    Servidores(QStringLiteral("https://127.0.0.1:9"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto c = Componente(QString::fromLatin1(caso.cidade));
        c->ObterItem("GerarRegisterXml")
            .Parametros()
            .SetParamValue("XML", "<ConsultarNfseResposta><ListaNfse>" + caso.notas +
                                      "</ListaNfse></ConsultarNfseResposta>");
        if (caso.registros < 0) {
            // The last case has a number but no invoice element around it. That is not enough to
            // build a record, so an exception is expected and not an empty register.
            EXPECT_THROW(c->ExecutarComando("GerarRegisterXml"), EznNFSeImpressaoException);
            continue;
        }
        const QString registro = c->ExecutarComando("GerarRegisterXml");
        EXPECT_EQ(registro.count("<Registro>"), caso.registros) << registro.toStdString();
        // The pattern accepts InfNfse with or without attributes and ignores letter case, since
        // the mixed-case reply may keep its own spelling. Invoice 15 is in each case that reaches
        // this line.
        EXPECT_TRUE(
            registro.contains(QRegularExpression("<Nfse><CompNfse><Nfse><InfNfse[^>]*><Numero>15</Numero>",
                                                 QRegularExpression::CaseInsensitiveOption)))
            << registro.toStdString();
    }
}

TEST_F(AbrasfNFSeTest, Abrasf2xCancelaComPedidoAssinadoECabecalho)
{
    // The provider answers each request with the same error. That is enough here, since the cases
    // differ in the request, and it also shows how an error list reads: Cancelada false with the
    // message in Obs.
    ServidorNFSe servidor(
        {{"/cancela",
          rotaAbrasf(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                    "<MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já cancelada"
                                    "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                    "</CancelarNfseResposta>")
                         .arg(kNs2x),
                     "CancelarNfseResult", "cdata")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    TznProxyNFSe proxy(c.get());
    // The 2.x codes begin at 1: the screen's "no code" ("0", or nothing) goes as the first one.
    const struct
    {
        // Blanks around a value do not count: " 0 " is still no code and goes out as 1, and "
        // 3303302 " goes out without them.
        const char* extras;
        const char* codigo;
        // A case that gives only two values keeps this default; just the last one overrides it.
        const char* municipio = "3304557"; // the city's, unless the Extras name another
    } casos[] = {{"Cabecalho=true;CodigoCancelamento=2", "2"},
                 {"Cabecalho=true;CodigoCancelamento=0", "1"},
                 {"Cabecalho=true;CodigoCancelamento= 0 ", "1"},
                 {"Cabecalho=true", "1"},
                 {"Cabecalho=true;CodigoCancelamento=5", "5"},
                 {"Cabecalho=true;CodigoMunicipio= 3303302 ", "1", "3303302"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.extras);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = proxy.CancelarNota("55", QLatin1String(caso.extras));
        EXPECT_TRUE(r.contains("<Cancelada>false</Cancelada><Obs>Nota já cancelada</Obs>"))
            << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        // The 2.x envelope carries the document in nfseDadosMsg, where the 1.0 tests look in
        // xmlEnvio.
        const QString pedido = dentroDe(servidor.Requisicoes().last(), "<nfseDadosMsg>", "</nfseDadosMsg>");
        validarNoEsquema(pedido, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
        VerificarAssinaturas(pedido, "Id", 1);
        EXPECT_TRUE(pedido.contains(
            QStringLiteral("<CodigoCancelamento>%1</CodigoCancelamento>").arg(QLatin1String(caso.codigo))))
            << pedido.toStdString();
        EXPECT_TRUE(pedido.contains(
            QStringLiteral("<CodigoMunicipio>%1</CodigoMunicipio>").arg(QLatin1String(caso.municipio))))
            << pedido.toStdString();
    }
}

TEST_F(AbrasfNFSeTest, Abrasf2xServicosTomadosLevamOConsulente)
{
    ServidorNFSe servidor(
        {{"/nota", rotaAbrasf(QStringLiteral("<ConsultarNfseServicoTomadoResposta xmlns=\"%1\">"
                                             "<ListaNfse/></ConsultarNfseServicoTomadoResposta>")
                                  .arg(kNs2x),
                              "ConsultarNfseServicoTomadoResult", "cdata")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    const struct
    {
        QStringList parametros; // name=value
        QString consulente;     // what the Consulente element holds
        QString fora;           // what the request must not hold
        // Left empty by the cases with nothing more to check. contains with an empty text is true,
        // so the check below passes for them.
        QString contem = {};    // what else the request holds
    } casos[] = {
        {{"ConsulenteCPFCNPJ=99888777000166", "ConsulenteIM=778"},
         "<CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj><InscricaoMunicipal>778</InscricaoMunicipal>",
         "<Consulente><CpfCnpj><Cnpj>11222333000181"},
        {{"ConsulenteCPFCNPJ=12345678909", "NumeroNFSe=9"},
         "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>",
         "<InscricaoMunicipal></InscricaoMunicipal>"},
        // Without a consulting party the company asks for itself.
        {{"TomadorCPFCNPJ=99888777000166"},
         "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>",
         "<Consulente></Consulente>",
         "<Tomador><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj></Tomador>"},
        // A taker or an intermediary with a CPF goes as a CPF, typed with its mask or without.
        {{"TomadorCPFCNPJ=123.456.789-09", "IntermediarioCPFCNPJ=98765432100", "IntermediarioIM=55"},
         "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>",
         "<Cnpj>98765432100</Cnpj>",
         "<Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></Tomador><Intermediario><CpfCnpj><Cpf>"
         "98765432100</Cpf></CpfCnpj><InscricaoMunicipal>55</InscricaoMunicipal></Intermediario>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.parametros.join(';').toStdString());
        TznParams& p = c->ObterItem("ConsultarNfseServicoTomado").Parametros();
        // The item keeps the values of the case before. Without clearing, the ConsulenteIM of the
        // first case would go out with the second, which expects no registration.
        for (const char* n : {"ConsulenteCPFCNPJ", "ConsulenteIM", "NumeroNFSe", "TomadorCPFCNPJ",
                              "IntermediarioCPFCNPJ", "IntermediarioIM"})
            p.SetParamValue(QLatin1String(n), QString());
        // Splits at the first equals sign: "NumeroNFSe=9" gives the name NumeroNFSe and the value
        // 9. The second call takes everything after that sign, so a value with another one in it
        // would stay whole.
        for (const QString& nv : caso.parametros)
            p.SetParamValue(nv.section('=', 0, 0), nv.section('=', 1));
        c->ExecutarComando("ConsultarNfseServicoTomado");
        const QString xml = ExtrairCorpoSoap(servidor.Requisicoes().last());
        EXPECT_TRUE(xml.contains("<ConsultarNfseServicoTomadoEnvio xmlns=\"" + kNs2x + "\"><Consulente>" +
                                 caso.consulente + "</Consulente>"))
            << xml.toStdString();
        EXPECT_FALSE(xml.contains(caso.fora)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(caso.contem)) << xml.toStdString();
        // The company remains the provider of the request in each case, also when someone else is
        // the consulting party.
        EXPECT_TRUE(xml.contains("<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>")) << xml.toStdString();
        validarNoEsquema(xml, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
        // Rotas has no entry named after this service; the request is expected at the address its
        // invoice query entries share.
        EXPECT_EQ(servidor.Cabecalhos(servidor.Requisicoes().size() - 1).value("caminho").toString(),
                  "/nota");
    }
}

// The 2.x services-rendered query carries an emission period (from 2003-01-01 to tomorrow unless
// the caller gives its dates; one date given is kept, the other defaulted) or, asked for both its
// dates alone, the competence period in its place (the schema takes one of them), page 1 unless
// told, and the company by its CPF-or-CNPJ block; each request valid against the schema.
TEST_F(AbrasfNFSeTest, Abrasf2xServicosPrestadosPeriodoCompetenciaEPrestador)
{
    ServidorNFSe servidor(
        {{"/nota", rotaAbrasf(QStringLiteral("<ConsultarNfseServicoPrestadoResposta xmlns=\"%1\">"
                                             "<ListaNfse/></ConsultarNfseServicoPrestadoResposta>")
                                  .arg(kNs2x),
                              "ConsultarNfseServicoPrestadoResult", "cdata")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    // A function and not a stored date, because it is read again around each command.
    const auto amanha = [] { return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")); };
    const struct
    {
        QStringList parametros; // name=value
        QString cnpj;
        // An empty text means that the request must not have the block at all, which is different
        // from a block with empty dates.
        QString emissao;     // "inicio..fim", "@" for tomorrow; empty for no block
        // Takes effect only with both dates given. The last case gives just the first one and
        // expects the default emission period in its place.
        QString competencia; // the same, empty for no block
        QString pagina;
    } casos[] = {
        {{}, "11222333000181", "2003-01-01..@", {}, "1"},
        {{"DataInicial=2026-01-01", "DataFinal=2026-01-31", "Pagina=3"},
         "11222333000181",
         "2026-01-01..2026-01-31",
         {},
         "3"},
        {{"DataInicial=2026-02-01"}, "11222333000181", "2026-02-01..@", {}, "1"},
        {{"CompetenciaDataInicial=2026-03-01", "CompetenciaDataFinal=2026-03-31"},
         "12345678909",
         {},
         "2026-03-01..2026-03-31",
         "1"},
        {{"CompetenciaDataInicial=2026-03-01"}, "11222333000181", "2003-01-01..@", {}, "1"},
    };
    // Turns a range into the expected block. "2003-01-01..@" gives 2003-01-01 as the first date
    // and fimAmanha as the last, while "2026-01-01..2026-01-31" is used as it stands. The group
    // name fills the opening and the closing tag.
    const auto periodo = [](const char* grupo, const QString& faixa, const QString& fimAmanha) {
        const QString fim = faixa.section("..", 1) == QLatin1String("@") ? fimAmanha : faixa.section("..", 1);
        return QStringLiteral("<%1><DataInicial>%2</DataInicial><DataFinal>%3</DataFinal></%1>")
            .arg(QLatin1String(grupo), faixa.section("..", 0, 0), fim);
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.parametros.join(';').toStdString());
        // The property is called CNPJ but also takes the 11 digits of a CPF, as in the competence
        // case.
        c->CNPJ = caso.cnpj;
        TznParams& p = c->ObterItem("ConsultarNFSeServicoPrestado").Parametros();
        // Cleared because the cases share the item: the Pagina=3 of the second case would
        // otherwise go out with the third, which expects page 1.
        for (const char* n :
             {"DataInicial", "DataFinal", "CompetenciaDataInicial", "CompetenciaDataFinal", "Pagina"})
            p.SetParamValue(QLatin1String(n), QString());
        for (const QString& nv : caso.parametros)
            p.SetParamValue(nv.section('=', 0, 0), nv.section('=', 1));
        // The default last date is worked out inside the command, from the clock. If midnight
        // passes meanwhile, the two readings differ: a run begun on 31 January has 1 February
        // before and 2 February after. Accepting either keeps the test from failing around
        // midnight.
        const QString antes = amanha();
        c->ExecutarComando("ConsultarNFSeServicoPrestado");
        const QString depois = amanha();
        const QString xml = ExtrairCorpoSoap(servidor.Requisicoes().last());
        // Comparing two truth values covers both directions in one check: the block is there when
        // the case expects it and absent when it does not.
        EXPECT_EQ(xml.contains("<PeriodoEmissao>"), !caso.emissao.isEmpty()) << xml.toStdString();
        if (!caso.emissao.isEmpty()) {
            EXPECT_TRUE(xml.contains(periodo("PeriodoEmissao", caso.emissao, antes)) ||
                        xml.contains(periodo("PeriodoEmissao", caso.emissao, depois)))
                << xml.toStdString();
        }
        EXPECT_EQ(xml.contains("<PeriodoCompetencia>"), !caso.competencia.isEmpty()) << xml.toStdString();
        if (!caso.competencia.isEmpty()) {
            // One reading of tomorrow is enough here, since no competence range uses "@".
            EXPECT_TRUE(xml.contains(periodo("PeriodoCompetencia", caso.competencia, antes)))
                << xml.toStdString();
        }
        EXPECT_TRUE(xml.contains("<Pagina>" + caso.pagina + "</Pagina>")) << xml.toStdString();
        // Chosen by length: 14 digits are a CNPJ and the 11 of the competence case a CPF.
        const QString documento =
            caso.cnpj.size() == 14 ? "<Cnpj>" + caso.cnpj + "</Cnpj>" : "<Cpf>" + caso.cnpj + "</Cpf>";
        EXPECT_TRUE(xml.contains("<Prestador><CpfCnpj>" + documento + "</CpfCnpj>")) << xml.toStdString();
        validarNoEsquema(xml, "nfse-municipal/ABRASF/nfse_v2_02.xsd");
    }
}

// Without the company's CNPJ the 2.x services queries carry no provider block, rendered or taken
// (an empty CPF block was sent as the provider); the rest of the request is as always.
TEST_F(AbrasfNFSeTest, Abrasf2xServicosSemCnpjDaEmpresaVaoSemPrestador)
{
    // The same services-rendered reply answers both commands, the services-taken one too; only the
    // requests are compared.
    ServidorNFSe servidor(
        {{"/nota", rotaAbrasf(QStringLiteral("<ConsultarNfseServicoPrestadoResposta xmlns=\"%1\">"
                                             "<ListaNfse/></ConsultarNfseServicoPrestadoResposta>")
                                  .arg(kNs2x),
                              "ConsultarNfseServicoPrestadoResult", "cdata")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    for (const char* apelido : {"ConsultarNFSeServicoPrestado", "ConsultarNfseServicoTomado"}) {
        SCOPED_TRACE(apelido);
        // The empty CNPJ comes first and the full one second, on the same component. The block has
        // to come back on the second turn, so its absence must follow the current CNPJ and not
        // something remembered.
        for (const QString& cnpj : {QStringLiteral(""), QStringLiteral("11222333000181")}) {
            c->CNPJ = cnpj;
            c->ObterItem(QLatin1String(apelido)).Parametros().SetParamValue("NumeroNFSe", "15");
            c->ExecutarComando(QLatin1String(apelido));
            const QString xml = ExtrairCorpoSoap(servidor.Requisicoes().last());
            EXPECT_EQ(xml.contains("<Prestador>"), !cnpj.isEmpty()) << xml.toStdString();
            EXPECT_EQ(xml.contains("<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"),
                      !cnpj.isEmpty())
                << xml.toStdString();
            // An empty element can be written in two ways, and neither may appear.
            EXPECT_FALSE(xml.contains("<Cpf></Cpf>") || xml.contains("<Cpf/>")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<NumeroNfse>15</NumeroNfse>")) << xml.toStdString();
        }
    }
}

// A TX2 named by a path relative to the program folder is that folder's file, whatever folder the
// process runs in, on the proxy road and by the layout's own conversion, 1.0 and 2.x alike; a
// relative path the program folder does not hold is still not found, with its message.
TEST_F(AbrasfNFSeTest, Tx2DeCaminhoRelativoLidoDaPastaDoPrograma)
{
    Escrever("nfseServidoresHom.ini", "");
    Escrever("Arquivos/NivaroNFSe.tx2", Tx2DaTela());
    // These two checks guard the test itself. If the process ran in the program folder, or its own
    // folder held such a file, the relative path would be found without help and the test would
    // prove nothing.
    ASSERT_NE(QDir::current().absolutePath(), QDir(Caminho(".")).absolutePath());
    ASSERT_FALSE(QFileInfo::exists("Arquivos/NivaroNFSe.tx2"));
    for (const char* cidade : {"CURITIBA", "RIODEJANEIRO"}) {
        SCOPED_TRACE(cidade);
        auto c = Componente(QLatin1String(cidade));
        TznProxyNFSe proxy(c.get());
        // The taker's CNPJ exists only inside the file, so finding it in the result shows that the
        // argument was read as a path and not converted as TX2 text.
        const QString pelaVia = proxy.GerarXMLPorTX2("Arquivos/NivaroNFSe.tx2", QString());
        EXPECT_TRUE(pelaVia.contains("<Cnpj>99888777000166</Cnpj>")) << pelaVia.toStdString();
        c->ObterItem("GerarXMLPorTX2").Parametros().SetParamValue("ArquivoTX2", "Arquivos/NivaroNFSe.tx2");
        const QString peloItem = c->ExecutarComando("GerarXMLPorTX2");
        EXPECT_TRUE(peloItem.contains("<Cnpj>99888777000166</Cnpj>")) << peloItem.toStdString();
        // The item keeps its other parameters; only the path changes. The message must repeat the
        // path as the caller gave it, not the full one that was tried.
        c->ObterItem("GerarXMLPorTX2").Parametros().SetParamValue("ArquivoTX2", "Arquivos/Outro.tx2");
        try {
            c->ExecutarComando("GerarXMLPorTX2");
            ADD_FAILURE() << "convertido";
        } catch (const EznNFSeException& e) {
            EXPECT_EQ(e.Mensagem(), "Arquivo TX2 não foi encontrado no caminho \"Arquivos/Outro.tx2\"");
        }
    }
}

// The proxy road's RPS delimiter marks the start of every RPS of the lote and the end of their
// list, so the lote cuts into whole RPS: in the 2.x lote too, whose RPS each declare an "Rps" of
// their own that the delimiter does not mark (it was cut there, six RPS halves out of three).
TEST_F(AbrasfNFSeTest, DelimitadorDoLoteMarcaCadaRpsInteiro)
{
    Escrever("nfseServidoresHom.ini", "");
    for (const char* cidade : {"CURITIBA", "RIODEJANEIRO"}) {
        SCOPED_TRACE(cidade);
        auto c = Componente(QLatin1String(cidade));
        TznProxyNFSe proxy(c.get());
        const QString xml = proxy.GerarXMLPorTX2(Tx2DeRps(3), QStringLiteral("Delimitador=#D#"));
        // Three RPS give three starting marks and one at the end of the list, 3 + 1 = 4, which
        // cuts the text into five parts: the lote's opening, the three RPS and the closing.
        EXPECT_EQ(xml.count("#D#"), 4) << xml.toStdString();
        EXPECT_TRUE(xml.contains("#D#</ListaRps>")) << xml.toStdString();
        const QStringList partes = xml.split("#D#");
        ASSERT_EQ(partes.size(), 5) << xml.toStdString();
        // Parts 0 and 4 are the opening and the closing, so only 1 to 3 are whole RPS. Being well
        // formed is the check that matters: a cut at an inner Rps element would leave tags open.
        // The expected number is 76 + i, that is 77, 78 and 79.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(partes[i].startsWith("<Rps")) << partes[i].toStdString();
            EXPECT_TRUE(XmlBemFormado(partes[i])) << partes[i].toStdString();
            EXPECT_TRUE(partes[i].contains(QStringLiteral("<Numero>%1</Numero>").arg(76 + i)))
                << partes[i].toStdString();
        }
        // Without a delimiter the lote is as converted.
        EXPECT_FALSE(proxy.GerarXMLPorTX2(Tx2DeRps(3), QString()).contains("#D#"));
    }
}

TEST_F(AbrasfNFSeTest, CampoComumEQuebraDeLinhaDosLayouts)
{
    Escrever("nfseServidoresHom.ini", "");
    auto c = Componente(QStringLiteral("CURITIBA"));
    // The first invoice has an RPS and a date while the second has only its number, so a value
    // taken from the wrong record would show.
    const QString xml =
        QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>10</Numero>"
                       "<IdentificacaoRps><Numero>77</Numero><Serie>A</Serie></IdentificacaoRps>"
                       "<DataEmissao>2026-12-14T10:00:00</DataEmissao></InfNfse></Nfse></CompNfse>"
                       "<CompNfse><Nfse><InfNfse><Numero>11</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                       "</ConsultarLoteRpsResposta>");
    struct Caso
    {
        QString campo, indice, esperado;
    };
    // Records count from 1: field 3 of record 2 is the second invoice's number, 11. Field 2 has
    // nothing to find in this reply and gives the marker for no value, not an empty text.
    const Caso casos[] = {{"0", "1", "77"},
                          {"1", "1", "A"},
                          {"3", "2", "11"},
                          {"8", "1", "2026-12-14T10:00:00"},
                          {"2", "1", "<NULL>"}};
    for (const Caso& k : casos) {
        TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
        p.SetParamValue("XML", xml);
        p.SetParamValue("CampoComum", k.campo);
        p.SetParamValue("Indice", k.indice);
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), k.esperado) << k.campo.toStdString();
    }
    // A field outside the nine, or a field or record that is no whole number, is refused with the
    // parameter's name: a text is never read as field 0 nor as record 0 (which answered "<NULL>").
    const Caso invalidos[] = {{"9", "1", "CampoComum (use um valor entre 0 e 8)"},
                              {"numero", "1", "CampoComum (use um valor entre 0 e 8)"},
                              {"0", "primeiro", "Indice: \"primeiro\" não é um número inteiro"},
                              {"3", "2a", "Indice: \"2a\" não é um número inteiro"}};
    for (const Caso& k : invalidos) {
        SCOPED_TRACE((k.campo + " / " + k.indice).toStdString());
        TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
        p.SetParamValue("XML", xml);
        p.SetParamValue("CampoComum", k.campo);
        p.SetParamValue("Indice", k.indice);
        try {
            c->ExecutarComando("RetornaCampoComum");
            ADD_FAILURE() << "aceito";
        } catch (const EznNFSeException& e) {
            // In these cases esperado is the tail of the message, from the parameter's name on.
            // startsWith allows the message to go on after it.
            EXPECT_TRUE(e.Mensagem().startsWith("Valor inválido para o parâmetro " + k.esperado))
                << e.Mensagem().toStdString();
        }
    }
    // The default line break depends on the layout: a blank in 1.0, carriage return and line feed
    // in 2.x.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), " ");
    auto c2 = Componente(QStringLiteral("RIODEJANEIRO"));
    EXPECT_EQ(c2->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
    // The file changes after the component was created, and the same component must answer with
    // the new text. The setting is therefore read when the command runs, and the city's own
    // LineBreak wins over the layout's.
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=ABRASF\nLineBreak=#BR#\n");
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "#BR#");
}

// Figures, not checks: run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'.
TEST_F(AbrasfNFSeTest, DISABLED_BenchmarkViaDoProxy)
{
    Escrever("nfseServidoresHom.ini", "");
    for (const char* cidade : {"CURITIBA", "RIODEJANEIRO"}) {
        auto c = Componente(QString::fromLatin1(cidade));
        TznProxyNFSe proxy(c.get());
        const QString tx2 = Tx2DaTela();
        // One round without timing, so that work done only on first use does not enter the
        // figures.
        proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
        std::vector<double> conversao, assinatura;
        // An odd number of rounds has a true middle: after sorting 21 values, index 10 has ten
        // before it and ten after it. The median keeps one slow round from moving the result.
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer t;
            t.start();
            const QString xml = proxy.GerarXMLPorTX2(tx2, QString());
            // Nanoseconds divided by a million give milliseconds. The timer is restarted below, so
            // signing is measured without the conversion.
            conversao.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            proxy.AssinarXML(xml, QString());
            assinatura.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(conversao.begin(), conversao.end());
        std::sort(assinatura.begin(), assinatura.end());
        // The ratio is signing over conversion, so a value above 1 means that signing takes
        // longer.
        std::printf(
            "%s: TX2 da tela -> XML (mediana) %.2f ms; XML -> assinado (mediana) %.2f ms; razão %.2f\n",
            c->ConfiguracoesWebService.CollectionName.toUtf8().constData(), conversao[10], assinatura[10],
            assinatura[10] / conversao[10]);
    }
}
