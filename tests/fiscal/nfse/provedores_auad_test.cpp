/*
 * Exercises one city's component from both ends: what the proxy or the component answers, and what
 * really arrived at a local HTTP server. Each test starts that server with canned replies, writes
 * its addresses into the services through Rotas, creates the component and then calls the
 * operations. Successful calls are checked by the request received, the files left in the print
 * folder and the log; refused ones by their message or exception class and by a request count that
 * must not grow.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// AUAD driven through the proxy road against the provider stand-in: ABRASF 1.0 documents valid
// against the ABRASF 1.0 schema, each followed by the caller's access block in the provider's
// operation, nothing signed; the send taken only on the provider's success code, with its print
// pointer files; the query by RPS and the cancellation; the block checked before anything leaves
// and its key in no log.

namespace {

// Shared by the canned replies, the handwritten lote and the expected result of the namespace
// correction, so all of them speak of the same namespace.
const QString kNsAuad = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kEsquemaAuad = QStringLiteral("nfse-municipal/ABRASF/nfse.xsd");
// A distinctive text, so that finding it in a request, or not finding it in the log, cannot be a
// coincidence.
const QString kUuidAuad = QStringLiteral("9f1c-chave-secreta-77");

// The argument exists for the refusal rows: BlocoAuad(" ") gives a block that is complete except
// for a blank uuid.
QString BlocoAuad(const QString& uuid = kUuidAuad)
{
    return QStringLiteral("<certificado><nome>Pet Teste</nome><cpfCnpj>11222333000181</cpfCnpj>"
                          "<inscricaoMunicipal>12345</inscricaoMunicipal><uuid>%1</uuid></certificado>")
        .arg(uuid);
}

// The reply carries the protocol AU-3 whatever code is passed. Only the code differs between a
// taken lote and a refused one, which lets a test show that the protocol alone is not enough.
QString RespostaEnvioAuad(const QString& codigo)
{
    return QStringLiteral(
               "<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote><Protocolo>AU-3</Protocolo>"
               "<ListaMensagemRetorno><MensagemRetorno><Codigo>%2</Codigo><Mensagem>ok</Mensagem>"
               "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>")
        .arg(kNsAuad, codigo);
}

} // namespace

// Binds the city name that the tests pass to Componente to the layout under test, and gives
// addresses to the three services this layout really calls.
class ProvedorAuadTest : public ProvedorTeste
{
protected:
    ProvedorAuadTest() : ProvedorTeste({{"ARAPIRACA", "AUAD", "id"}}) {}
    // The server must already exist, because its addresses go into the configuration. The paths
    // written here have to match the keys of the reply table each test gives to the server.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarNfsePorRps", s.Url("/por-rps")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
};

// Follows one lote from the TX2 conversion to the send, then the query and the cancellations, on a
// single component and server, so the files and logs checked at the end are the sum of all the
// calls.
TEST_F(ProvedorAuadTest, EnviaConsultaECancelaComOBlocoDeAcesso)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(RespostaEnvioAuad("ARQUIVO ENVIADO COM SUCESSO"))},
         {"/por-rps", RotaProvedor(QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"%1\"/>").arg(kNsAuad))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><Cancelamento><Confirmacao>"
                                      "<InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                                      "</InfConfirmacaoCancelamento></Confirmacao></Cancelamento>"
                                      "</CancelarNfseResposta>")
                           .arg(kNsAuad))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARAPIRACA"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    // A static setting, not one of this component: it needs to be set by each test that looks at
    // the print folder, so that the files land in a place of its own.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    // The proxy gets a plain pointer while the unique_ptr keeps ownership. Declared after the
    // component, it is destroyed before it.
    TznProxyNFSe proxy(c.get());
    const QString extras = "Certificado=" + BlocoAuad();
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    const QString lote = proxy.AssinarXML(xml, QString());
    // Equality shows that the signing step is a pass-through here: no signature is added, and a
    // document that already has the right namespace is not rewritten.
    EXPECT_EQ(lote, xml);
    // The direct conversion keeps the schema's forms too.
    c->ObterItem("GerarXMLPorTX2").Parametros().SetParamValue("ArquivoTX2", Tx2DaTela());
    EXPECT_TRUE(c->ExecutarComando("GerarXMLPorTX2").contains("<ValorServicos>150.00</ValorServicos>"));
    // Read from the component rather than written as a number, so the cancellation row follows the
    // city's configuration. An empty code would turn the expected text into an empty
    // CodigoMunicipio element, hence the check.
    const QString ibge = c->CodigoIBGEDaCidade().trimmed();
    ASSERT_FALSE(ibge.isEmpty());

    // Table: the operation, the stand-in's path, the request proper, what it holds, what the
    // operation answers.
    const std::vector<
        std::tuple<const char*, std::function<QString()>, QString, QString, QStringList, QString>>
        casos{
            {"lote",
             [&] { return proxy.Enviar(lote, extras); },
             "/lote",
             "EnviarLoteRpsEnvio",
             {"<NumeroLote>1</NumeroLote>"},
             "AU-3"},
            {"consulta por RPS",
             [&] { return proxy.ConsultarNFSePorRPS("77", "A", "1", extras); },
             "/por-rps",
             "ConsultarNfseRpsEnvio",
             {"<Numero>77</Numero>", "<Serie>A</Serie>", "<Cnpj>11222333000181</Cnpj>"},
             "ConsultarNfseRpsResposta"},
            {"cancelamento: código 2 e o município da cidade",
             [&] { return proxy.CancelarNota("15", extras + ";Cabecalho=true"); },
             "/cancela",
             "CancelarNfseEnvio",
             {"<Numero>15</Numero>", "<CodigoMunicipio>" + ibge + "</CodigoMunicipio>",
              "<CodigoCancelamento>2</CodigoCancelamento>"},
             "<Cancelada>true</Cancelada>"},
            {"cancelamento com o código dado",
             [&] { return proxy.CancelarNota("15", extras + ";CodigoCancelamento=1"); },
             "/cancela",
             "CancelarNfseEnvio",
             {"<CodigoCancelamento>1</CodigoCancelamento>"},
             "InfConfirmacaoCancelamento"},
        };
    // The rows run in order against the same server, and their lambdas capture the proxy, the lote
    // and the extras by reference.
    for (const auto& [nome, operacao, caminho, elemento, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        // The count before the call is also the zero-based index of the request the call will
        // produce: for the first row it is 0, and afterwards the size must be 1 and the headers
        // are read at 0.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        // Fatal on purpose: with no new request, the lines below would read the wrong entry or
        // none at all.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        // One readable request: no declaration left inside it by the reformatting.
        EXPECT_TRUE(XmlBemFormado(requisicao)) << requisicao.toStdString();
        const QString pedido = ElementoDaRequisicao(requisicao, elemento);
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        // Only the document cut out of the request is validated; the access block is a sibling
        // after it and no part of the schema check.
        ValidarContraEsquemaOficial(pedido, kEsquemaAuad);
        // The access block right after the document, with its four values.
        const QString semQuebras = QString(requisicao).remove('\n').remove('\r');
        // indexOf gives -1 when nothing is found, so the condition below fails both for a missing
        // part and for a block placed before the end of the document.
        const qsizetype fimDocumento = semQuebras.indexOf("</" + elemento + ">");
        const qsizetype bloco = semQuebras.indexOf("<certificado>");
        EXPECT_TRUE(fimDocumento > 0 && bloco > fimDocumento) << requisicao.toStdString();
        EXPECT_TRUE(semQuebras.contains(kUuidAuad)) << requisicao.toStdString();
    }
    // Four operations ran but one file is expected: the send leaves it, and the query and
    // cancellations add none. Its name starts with the provider's CNPJ and the RPS number, 77.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_77_1_1.txt"});
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&#xD;");
    const QString logs = LogsDoComponente(log);
    // The mask is required first; without it, an empty log would satisfy the search for the key
    // below.
    ASSERT_TRUE(logs.contains("<uuid>********</uuid>")) << logs.toStdString();
    EXPECT_FALSE(logs.contains(kUuidAuad)) << logs.toStdString();
}

// A protocol without the success code is no send; the namespaces an older schema leaves are fixed
// (only the first lote declaration); the block and what the provider does not offer are refused
// before anything leaves.
TEST_F(ProvedorAuadTest, CodigoDeSucessoNamespacesERecusas)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor(RespostaEnvioAuad("E10"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARAPIRACA"));
    TznProxyNFSe proxy(c.get());
    const QString lote = "<EnviarLoteRpsEnvio xmlns=\"" + kNsAuad +
                         "\"><LoteRps><NumeroLote>1</NumeroLote>"
                         "</LoteRps></EnviarLoteRpsEnvio>";
    const QString recusado = proxy.Enviar(lote, "Certificado=" + BlocoAuad());
    EXPECT_TRUE(recusado.startsWith("-1;")) << recusado.toStdString();
    // This request did leave: the refusal came from the code E10 in the reply. It is the one
    // request that the count at the end of the test still expects.
    ASSERT_EQ(servidor.Requisicoes().size(), 1);

    const QString lotePh = QStringLiteral(" xmlns=\"http://tempuri.org/servico_enviar_lote_rps_envio.xsd\"");
    const QString tiposPh = QStringLiteral(" xmlns=\"http://tempuri.org/tipos_complexos.xsd\"");
    const QString corrigido =
        QStringLiteral(" xmlns=\"%1\" xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"").arg(kNsAuad);
    // In the first row the lote placeholder becomes the real namespace plus the ns2 prefix, and
    // both placeholders of the complex types disappear. In the last row the second lote
    // placeholder stays as it was.
    const std::vector<std::tuple<const char*, QString, QString>> namespaces{
        {"marcadores trocados",
         "<EnviarLoteRpsEnvio" + lotePh + "><LoteRps" + tiposPh + "/><Cnpj" + tiposPh +
             "/></EnviarLoteRpsEnvio>",
         "<EnviarLoteRpsEnvio" + corrigido + "><LoteRps/><Cnpj/></EnviarLoteRpsEnvio>"},
        {"sem marcadores", lote, lote},
        {"só o primeiro do lote", "<a" + lotePh + "><b" + lotePh + "/></a>",
         "<a" + corrigido + "><b" + lotePh + "/></a>"},
    };
    for (const auto& [nome, entrada, esperado] : namespaces) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(proxy.AssinarXML(entrada, QString()), esperado);
    }

    // One message covers a blank uuid, text that is not well-formed XML and a block with another
    // root element; an absent block has a message of its own.
    const QString invalido = "Certificado inválido.";
    const QString porRps = "Essa operação não é suportada para esta cidade. Utilize a consulta por RPS.";
    const std::vector<Recusa> recusas{
        {"sem bloco", [&] { proxy.Enviar(lote, QString()); }, "Certificado vazio."},
        {"uuid vazio", [&] { proxy.Enviar(lote, "Certificado=" + BlocoAuad(" ")); }, invalido},
        {"bloco que não é XML",
         [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", "Certificado=<certificado>"); }, invalido},
        {"outro elemento", [&] { proxy.CancelarNota("15", "Certificado=<outro><uuid>1</uuid></outro>"); },
         invalido},
        {"consulta do lote", [&] { proxy.ConsultarLote("AU-3", QString()); },
         "Essa operação não é suportada para esta cidade."},
        {"consulta de NFS-e", [&] { proxy.ConsultarNota("15", QString()); }, porRps},
        {"situação do lote",
         [&] {
             c->ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "AU-3");
             c->ExecutarComando("ConsultarSituacaoLoteRPS");
         },
         "Consulta de Situação do Lote não disponível para este padrão"},
        {"síncrono", [&] { proxy.EnviarSincrono(lote, QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão."},
        {"esquema antes do envio",
         [&] {
             // Nothing turns this option off again, so it stays on for the component. A row that
             // needs a normal send belongs before this one.
             c->ValidarEsquemaAntesEnvio = true;
             proxy.Enviar(lote, "Certificado=" + BlocoAuad());
         },
         "A opção de validar esquema antes do envio não está disponível para esta cidade."},
    };
    VerificarRecusas(recusas);
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
}

// The print pointer files of a taken lote, one per RPS: an RPS whose provider has no CNPJ is named
// without it and takes nothing of the other's, which keeps its own file.
TEST_F(ProvedorAuadTest, PonteirosDeCadaRpsMesmoSemCnpjDoPrestador)
{
    ServidorNFSe servidor({{"/lote", RotaProvedor(RespostaEnvioAuad("ARQUIVO ENVIADO COM SUCESSO"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARAPIRACA"));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    // Starts from a converted lote, so the RPS copied below has the form the engine itself writes.
    QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    // The 6 is the length of the closing tag, which makes fim the position just past it: the end
    // of the text to copy and the point where the copy is inserted.
    const qsizetype inicio = lote.indexOf("<Rps>"), fim = lote.indexOf("</Rps>") + 6;
    ASSERT_TRUE(inicio > 0 && fim > inicio) << lote.toStdString();
    static const QRegularExpression cnpjDoPrestador(QStringLiteral("<Prestador><Cnpj>[^<]*</Cnpj>"));
    QString segundo = lote.mid(inicio, fim - inicio);
    // A replace that matches nothing changes nothing and reports nothing. Without this check, a
    // change in the converted text would leave the CNPJ in the second RPS.
    ASSERT_TRUE(segundo.contains(cnpjDoPrestador)) << segundo.toStdString();
    // The new number sets the copy apart from the first RPS, so each one must give a file with its
    // own name.
    segundo.replace(cnpjDoPrestador, QStringLiteral("<Prestador>"))
        .replace(QStringLiteral("<Numero>77</Numero>"), QStringLiteral("<Numero>78</Numero>"));
    lote.insert(fim, segundo);
    EXPECT_EQ(proxy.Enviar(lote, "Certificado=" + BlocoAuad()), "AU-3");
    QStringList arquivos = QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files);
    arquivos.sort();
    // With no CNPJ, the second name begins directly with the underscore. It sorts after the other
    // because a digit comes before "_".
    EXPECT_EQ(arquivos.join(QLatin1Char(' ')).toStdString(), "11222333000181_77_1_1.txt _78_1_1.txt");
}

// A refused access block: the send raises the block's own failure; the query by RPS and the
// cancellation raise it as a failure of the request they build, with the same message. The
// cancellation's missing number is refused as a missing parameter, before the block is read.
TEST_F(ProvedorAuadTest, BlocoRecusadoComAClasseDeCadaOperacao)
{
    // The route would answer with success, so a block that slipped through would end in a normal
    // send and be reported as not refused.
    ServidorNFSe servidor({{"/lote", RotaProvedor(RespostaEnvioAuad("ARQUIVO ENVIADO COM SUCESSO"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARAPIRACA"));
    const QString invalido = "Certificado=<certificado><nome>Pet</nome></certificado>";
    // One refused call: the alias to run, the parameters to set on it, and the class name and
    // message its exception must carry.
    struct Caso
    {
        const char* operacao;
        std::vector<std::pair<const char*, QString>> parametros;
        const char* classe;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"EnviarLoteRPS",
         {{"XML", "<EnviarLoteRpsEnvio/>"}, {"Extras", invalido}},
         "EznNFSeCollectionException",
         "Certificado inválido."},
        {"EnviarLoteRPS",
         {{"XML", "<EnviarLoteRpsEnvio/>"}, {"Extras", ""}},
         "EznNFSeCollectionException",
         "Certificado vazio."},
        {"ConsultarNFSePorRPS",
         {{"NumeroRPS", "77"}, {"SerieRPS", "A"}, {"TipoRPS", "1"}, {"Extras", invalido}},
         "EznNFSeException",
         "Certificado inválido."},
        {"CancelarNFSe", {{"NumeroNFSe", "15"}, {"Extras", ""}}, "EznNFSeException", "Certificado vazio."},
        {"CancelarNFSe",
         {{"NumeroNFSe", ""}, {"Extras", invalido}},
         "EznNFSeCheckParams",
         "Parâmetro \"NumeroNFSe\" não possui valor"},
    };
    for (const Caso& caso : casos) {
        // The message is part of the trace because the send and the cancellation each appear in
        // two rows.
        SCOPED_TRACE(std::string(caso.operacao) + " " + caso.mensagem.toStdString());
        // The item belongs to the component, which lives through the whole table, so each row
        // writes the parameters its case depends on, such as the empty Extras that replaces the
        // block of the first row.
        TznCollectionItem& item = c->ObterItem(QLatin1String(caso.operacao));
        for (const auto& [nome, valor] : caso.parametros)
            item.Parametros().SetParamValue(QLatin1String(nome), valor);
        try {
            c->ExecutarComando(QLatin1String(caso.operacao));
            // Reached only when the command returns without throwing. It records the failure and
            // lets the remaining rows run.
            ADD_FAILURE() << "not refused";
        } catch (const EznException& e) {
            // Caught through the common base, the exception is told apart by the class name it
            // reports; the contents are compared, not the pointers. The same text "Certificado
            // inválido." thus comes with one class from the send and another from the query.
            EXPECT_STREQ(e.NomeClasse(), caso.classe);
            EXPECT_EQ(e.Mensagem(), caso.mensagem);
        }
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}
