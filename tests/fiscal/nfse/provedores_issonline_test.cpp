#include "fiscal/nfse/engine/proxy_nfse.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <functional>
#include <tuple>

// ISSONLINE driven through the proxy road against the provider stand-in: the provider's own
// documents in its operation (golden texts: the provider ships no schema), the MD5 of the password
// checked against the RFC 1321 vectors, the protocol taken from the lote's own number with its print
// pointer files, the lote query's header from its notes or inconsistencies, the note picked out of
// its lote, the cancellation of a note or a range; the login, the password and its digest in no log.

namespace {

const QString kLoginIssOnLine = QStringLiteral("98765432100");
// RFC 1321: MD5("abc"); the password goes trimmed.
const QString kExtrasIssOnLine = QStringLiteral("Login=98765432100;Senha= abc ");
const QString kDigestAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

QString LoteIssOnLine(const QString& lote)
{
    return QStringLiteral(
               "<NFSE><NOTAS><NOTA><LOTE>%1</LOTE><SEQUENCIA>1</SEQUENCIA><DATAEMISSAO>14/12/2026"
               "</DATAEMISSAO><HORAEMISSAO>10:20:30</HORAEMISSAO><DESCRICAO>Vacinação</DESCRICAO></NOTA>"
               "<NOTA><LOTE>%1</LOTE><SEQUENCIA>2</SEQUENCIA><DATAEMISSAO>14/12/2026</DATAEMISSAO>"
               "<HORAEMISSAO>10:21:00</HORAEMISSAO><DESCRICAO>Banho</DESCRICAO></NOTA></NOTAS></NFSE>")
        .arg(lote);
}

// The provider's operation of a request: its code and the document as the provider reads it.
std::pair<QString, QString> OperacaoDaRequisicao(const QString& requisicao)
{
    const QString operacao = ElementoDaRequisicao(requisicao, QStringLiteral("Operacao"));
    const QString documento = ElementoDaRequisicao(requisicao, QStringLiteral("XML"));
    const qsizetype i = documento.indexOf(QLatin1Char('>'));
    const QString interno = documento.mid(i + 1, documento.lastIndexOf(QStringLiteral("</XML>")) - i - 1);
    return {operacao,
            interno.startsWith(QStringLiteral("&lt;")) ? TznCustomNFSe::DecodificarXml(interno) : interno};
}

} // namespace

class ProvedorIssOnLineTest : public ProvedorTeste
{
protected:
    ProvedorIssOnLineTest() : ProvedorTeste({{"ARACATUBA", "ISSONLINE", "Id"}}) {}
    void Rotas(const ServidorNFSe& s, bool comServidorDeTeste = true)
    {
        std::vector<std::pair<QString, QString>> rotas{{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                       {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                                                       {"NFSeCancelarNfse", s.Url("/cancela")}};
        if (comServidorDeTeste)
            rotas.emplace_back("NFSe", s.Url("/"));
        Servicos(rotas);
    }
};

TEST_F(ProvedorIssOnLineTest, EnviaConsultaECancelaNaOperacaoDoProvedor)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<NFSE><STATUS>Recebido</STATUS></NFSE>"))},
         {"/lote-consulta", RotaProvedor(QStringLiteral(
                                "<NFSE><NOTAS><NOTA><COD>301</COD><LOTE>55</LOTE><OBS>Pet &amp; Cia&lt;BR "
                                "/&gt;fim</OBS></NOTA><NOTA><COD>302</COD></NOTA></NOTAS></NFSE>"))},
         {"/cancela", RotaProvedor(QStringLiteral("<NFSE><NOTA>Nota Cancelada Com Sucesso</NOTA></NFSE>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACATUBA"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    QDir().mkpath(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    const QString lote = LoteIssOnLine("55");
    // Nothing is signed: the document comes back corrected, without accents.
    const QString corrigido = proxy.AssinarXML(lote, QString());
    EXPECT_FALSE(corrigido.contains("Signature")) << corrigido.toStdString();
    EXPECT_TRUE(corrigido.contains("<DESCRICAO>Vacinacao</DESCRICAO>")) << corrigido.toStdString();

    // Table: the operation, the stand-in's path, the provider's operation code, the document it
    // carries (golden), what the operation answers.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString, QString>>
        casos{
            {"lote: o protocolo é o LOTE do próprio pedido",
             [&] { return proxy.Enviar(lote, kExtrasIssOnLine); }, "/lote", "1",
             QString(lote).replace("Vacinação", "Vacinacao"), "55"},
            {"consulta do lote com cabeçalho",
             [&] { return proxy.ConsultarLote("55", kExtrasIssOnLine + ";Cabecalho=true"); },
             "/lote-consulta", "3",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE></IDENTIFICACAO></NFSE>",
             "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
            {"consulta do lote por sequência",
             [&] { return proxy.ConsultarLote("55", kExtrasIssOnLine + ";Sequencia=2"); }, "/lote-consulta",
             "4",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE><SEQUENCIA>2</SEQUENCIA></"
             "IDENTIFICACAO>"
             "</NFSE>",
             "Pet &amp; Cia\nfim"},
            {"nota pelo lote dado", [&] { return proxy.ConsultarNota("302", kExtrasIssOnLine + ";Lote=55"); },
             "/lote-consulta", "3",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE></IDENTIFICACAO></NFSE>",
             "<NFSE><NOTA><COD>302</COD></NOTA></NFSE>"},
            {"nota pelo lote do último ponteiro",
             [&] { return proxy.ConsultarNota("301", kExtrasIssOnLine); }, "/lote-consulta", "3",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE></IDENTIFICACAO></NFSE>",
             "<NFSE><NOTA><COD>301</COD><LOTE>55</LOTE>"},
            {"cancelamento de uma nota",
             [&] { return proxy.CancelarNota("7", kExtrasIssOnLine + ";Lote=55;Cabecalho=true"); },
             "/cancela", "2",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE><SEQUENCIA>7</SEQUENCIA></"
             "IDENTIFICACAO>"
             "</NFSE>",
             "<Cancelada>true</Cancelada>"},
            {"cancelamento de uma faixa com motivo",
             [&] {
                 return proxy.CancelarNota(
                     "7", kExtrasIssOnLine +
                              ";Lote=55;SeqFinal=9;Justificativa=Erro & <dup>;InscricaoMunicipal=777");
             },
             "/cancela", "2",
             "<NFSE><IDENTIFICACAO><INSCRICAO>777</INSCRICAO><LOTE>55</LOTE><SEQINICIAL>7</"
             "SEQINICIAL><SEQFINAL>9"
             "</SEQFINAL><JUSTIFICATIVA>Erro &amp; &lt;dup&gt;</JUSTIFICATIVA></IDENTIFICACAO></NFSE>",
             "Nota Cancelada Com Sucesso"},
            {"cancelamento com fim sem motivo",
             [&] { return proxy.CancelarNota("7", kExtrasIssOnLine + ";Lote=55;SeqFinal=9"); }, "/cancela",
             "2",
             "<NFSE><IDENTIFICACAO><INSCRICAO>12345</INSCRICAO><LOTE>55</LOTE><SEQUENCIA>7</SEQUENCIA>9</"
             "IDENTIFICACAO>"
             "</NFSE>",
             "Nota Cancelada Com Sucesso"},
        };
    for (const auto& [nome, operacao, caminho, codigo, documento, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_TRUE(requisicao.contains("<Usuario>" + kLoginIssOnLine + "</Usuario><Senha>" + kDigestAbc +
                                        "</Senha>"))
            << requisicao.toStdString();
        const auto [operacaoPedido, documentoPedido] = OperacaoDaRequisicao(requisicao);
        EXPECT_TRUE(operacaoPedido.contains(">" + codigo + "<")) << operacaoPedido.toStdString();
        EXPECT_EQ(documentoPedido, documento) << requisicao.toStdString();
    }
    // One pointer file per note, named by the lote and its sequence.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList(QDir::Files, QDir::Name),
              (QStringList{"55_1.txt", "55_2.txt"}));
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "<br>");

    // The print register: each RPS of a request; each note of a reply with its RPS, found through
    // the pointer file of its lote and sequence (a note without its date and time has none).
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    registro.Parametros().SetParamValue("XML", lote);
    EXPECT_EQ(c->ExecutarComando("GerarRegisterXml").count("<Registro><NOTA>"), 2);
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    registro.Parametros().SetParamValue(
        "XML",
        "<NFSE><NOTAS><NOTA><COD>302</COD><LOTE>55</LOTE><SEQUENCIA>2</SEQUENCIA><DATA>14/12/2026</DATA>"
        "<HORA>14/12/2026 10:21:00</HORA></NOTA><NOTA><COD>303</COD><LOTE>55</LOTE><SEQUENCIA>1</SEQUENCIA>"
        "</NOTA></NOTAS></NFSE>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Registro><Rps><NOTA><LOTE>55</LOTE><SEQUENCIA>2</SEQUENCIA>"))
        << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<DESCRICAO>Banho</DESCRICAO>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Registro><Rps></Rps><Nfse><NOTA><COD>303</COD>"))
        << impressao.toStdString();

    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("<Usuario>********</Usuario><Senha>********</Senha>")) << logs.toStdString();
    for (const QString& segredo : {kLoginIssOnLine, kDigestAbc})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// The digest of other RFC 1321 vectors; a lote numbered "0" is no protocol and leaves no pointer
// file; an inconsistency is a list of errors.
TEST_F(ProvedorIssOnLineTest, ResumoDaSenhaLoteZeroEInconsistencia)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<NFSE><STATUS>Recebido</STATUS></NFSE>"))},
         {"/lote-consulta",
          RotaProvedor(QStringLiteral(
              "<NFSE><INCONSISTENCIA><ERRO>Lote inexistente</ERRO></INCONSISTENCIA></NFSE>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACATUBA"));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    QDir().mkpath(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    const std::vector<std::pair<QString, QString>> vetores{
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [senha, digest] : vetores) {
        SCOPED_TRACE(senha.toStdString());
        const QString r = proxy.Enviar(LoteIssOnLine("0"), "Login=1;Senha=" + senha);
        EXPECT_TRUE(r.startsWith("-1;")) << r.toStdString();
        EXPECT_TRUE(servidor.Requisicoes().last().contains("<Senha>" + digest + "</Senha>"))
            << servidor.Requisicoes().last().toStdString();
    }
    EXPECT_TRUE(QDir(Caminho("Impressao")).entryList(QDir::Files).isEmpty());
    const QString r = proxy.ConsultarLote("55", kExtrasIssOnLine + ";Cabecalho=true");
    EXPECT_TRUE(r.contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"))
        << r.toStdString();
    const QString semNota = proxy.ConsultarNota("9", kExtrasIssOnLine + ";Lote=55");
    EXPECT_EQ(semNota, "<NFSE><INCONSISTENCIA><ERRO>Lote inexistente</ERRO></INCONSISTENCIA></NFSE>");
}

// Refused before anything leaves: blank credentials, a cancellation without its lote, the schema
// check on the send, a city without test servers, what the provider does not offer.
TEST_F(ProvedorIssOnLineTest, RecusasAntesDeEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACATUBA"));
    TznProxyNFSe proxy(c.get());
    const QString lote = LoteIssOnLine("55");
    const std::vector<Recusa> recusas{
        {"senha em branco", [&] { proxy.Enviar(lote, "Login=1;Senha=   "); },
         "Parâmetros Extras para envio: Login=55555555555;Senha=1234"},
        {"consulta sem login", [&] { proxy.ConsultarLote("55", "Senha=abc"); },
         "Parâmetros Extras para consulta de lote: Login=55555555555;Senha=1234"},
        {"cancelamento sem lote", [&] { proxy.CancelarNota("7", kExtrasIssOnLine); },
         "Parâmetros Extras para cancelamento: Lote=1234"},
        {"nota sem lote nem ponteiro",
         [&] {
             TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Vazia"));
             proxy.ConsultarNota("1", kExtrasIssOnLine);
         },
         "Parâmetro \"Protocolo\" não possui valor"},
        {"nota sem SEQUENCIA",
         [&] { proxy.Enviar(QString(lote).replace("<SEQUENCIA>2</SEQUENCIA>", ""), kExtrasIssOnLine); },
         "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"SEQUENCIA\""},
        {"síncrono", [&] { proxy.EnviarSincrono(lote, kExtrasIssOnLine); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", kExtrasIssOnLine); },
         "Essa operação não é suportada para esta cidade."},
        {"esquema antes do envio",
         [&] {
             c->ValidarEsquemaAntesEnvio = true;
             proxy.Enviar(lote, kExtrasIssOnLine);
         },
         "A opção de validar esquema antes do envio não está disponível para esta cidade."},
    };
    VerificarRecusas(recusas);
    c->ValidarEsquemaAntesEnvio = false;
    Rotas(servidor, false);
    auto semTeste = Componente(QStringLiteral("ARACATUBA"));
    TznProxyNFSe proxySemTeste(semTeste.get());
    // The city's test servers are asked first, with or without the schema check asked for.
    for (const bool esquema : {false, true}) {
        SCOPED_TRACE(esquema);
        semTeste->ValidarEsquemaAntesEnvio = esquema;
        EXPECT_TRUE(MensagemDaFalha([&] {
                        proxySemTeste.Enviar(lote, kExtrasIssOnLine);
                    }).startsWith("Não existem servidores de Homologação para esse município."));
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// The TX2 onto the provider's notes (a golden text): the lote's number in each note, the date of
// issue as dd/mm/yyyy and the time apart; the delimiter before each "NOTA" start tag and before the
// end of "NOTAS", never inside "<NOTAS>".
TEST_F(ProvedorIssOnLineTest, ConverteOTx2NasNotasDoProvedor)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ARACATUBA"));
    TznProxyNFSe proxy(c.get());
    const QString nota = QStringLiteral(
        "<NOTA><LOTE>1</LOTE><SEQUENCIA>%1</SEQUENCIA><DATAEMISSAO>14/12/2026</"
        "DATAEMISSAO><HORAEMISSAO>10:20:30"
        "</HORAEMISSAO><CPFCNPJTOMADOR>99.888.777/0001-66</CPFCNPJTOMADOR><NOMETOMADOR>Cliente Teste Ltda"
        "</NOMETOMADOR><CODIGOSERVICO>0502</CODIGOSERVICO><DESCRICAO>Vacinação</DESCRICAO><VALOR>150,00</"
        "VALOR>"
        "<ALIQUOTA>2,00</ALIQUOTA></NOTA>");
    const QString tx2 = Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação"));
    const QString dois = Tx2DeDoisRps(QStringLiteral("Vacinação"));
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"uma nota", tx2, QString(), "<NFSE><NOTAS>" + nota.arg("77") + "</NOTAS></NFSE>"},
        {"duas notas do mesmo lote", dois, QString(),
         "<NFSE><NOTAS>" + nota.arg("77") + nota.arg("78") + "</NOTAS></NFSE>"},
        {"delimitadas", dois, "Delimitador=@@",
         "<NFSE><NOTAS>@@" + nota.arg("77") + "@@" + nota.arg("78") + "@@</NOTAS></NFSE>"},
    };
    for (const auto& [nome, entrada, extras, esperado] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(proxy.GerarXMLPorTX2(entrada, extras), esperado);
    }
}
