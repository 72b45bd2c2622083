#include "fiscal/nfse/engine/proxy_nfse.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <functional>
#include <tuple>

// LONDRINA driven through the proxy road against the provider stand-in: each note issued
// synchronously with the user's CPF (or login) and password written into every "DescricaoRps" of
// the caller's document, the NFS-e query and the cancellation with them too (golden texts: the
// provider ships no schema); the password never in a log; a communication error without the
// server's detail; what the provider does not offer refused before anything leaves.

namespace {

// Holds <, > and & so that the raw and the escaped form differ and a missing escape shows in the
// request. It has no semicolon, which separates the pairs of the extras string.
const QString kSenhaLondrina = QStringLiteral("S3nh@<x>&9");
const QString kNotasLondrina =
    QStringLiteral("<GerarNotaEnvio><NumeroLote>3</NumeroLote><DescricaoRps><ccm>12345</ccm><valor>150.00</"
                   "valor></DescricaoRps>"
                   "<DescricaoRps><ccm>12345</ccm><valor>80.00</valor></DescricaoRps></GerarNotaEnvio>");

// Resultado stays 1 whatever the number, so the replies for "501" and "0" differ in the note's
// number alone and a failure on "0" can only come from that number.
QString RespostaNotaLondrina(const QString& nota)
{
    return QStringLiteral(
               "<GerarNotaResponse><RetornoNota><Resultado>1</Resultado><Nota>%1</Nota></RetornoNota>"
               "</GerarNotaResponse>")
        .arg(nota);
}

} // namespace

// Fixture with a single city; the first text of its entry is the name the tests hand to
// Componente.
class ProvedorLondrinaTest : public ProvedorTeste
{
protected:
    ProvedorLondrinaTest() : ProvedorTeste({{"LONDRINA", "LONDRINA", "Id"}}) {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"GerarNota", s.Url("/nota")},
                  {"NFSeConsultarNfse", s.Url("/consulta")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
};

TEST_F(ProvedorLondrinaTest, EmiteConsultaECancelaComOUsuarioNasNotas)
{
    // The query's reply is a document with its own XML declaration, delivered in the "cdata" form,
    // so the proxy has to unwrap it and drop the declaration to give the clean text expected
    // below.
    ServidorNFSe servidor(
        {{"/nota", RotaProvedor(RespostaNotaLondrina("501"))},
         {"/consulta",
          RotaProvedor(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ConsultarNotaResponse>"
                                      "<Nota>501</Nota></ConsultarNotaResponse>"),
                       QStringLiteral("cdata"))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNotaResponse><RetornoNota><Resultado>1</Resultado>"
                                      "</RetornoNota></CancelarNotaResponse>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("LONDRINA"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    // Set before the first operation, so that the log read at the end covers the requests of the
    // whole test.
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    const QString credenciais = "CpfUsuario=12345678909;Senha=" + kSenhaLondrina;
    // Escaped by hand rather than by a library call, so the expected text does not depend on the
    // escaping under test.
    const QString senhaEscapada = QStringLiteral("S3nh@&lt;x&gt;&amp;9");

    // Table: the operation, the stand-in's path, the SOAP action, what the request holds (golden
    // parts), what the operation answers.
    const std::vector<
        std::tuple<const char*, std::function<QString()>, QString, QString, QStringList, QString>>
        casos{
            {"nota síncrona pelo CPF",
             [&] { return proxy.EnviarSincrono(kNotasLondrina, credenciais); },
             "/nota",
             "GerarNota",
             {"<GerarNota "
              "xmlns=\"http://nfse.londrina.pr.gov.br/\"><GerarNotaEnvio><NumeroLote>3</NumeroLote>"
              "<DescricaoRps><cpf>12345678909</cpf><senha>" +
              senhaEscapada +
              "</senha><ccm>12345</ccm><valor>150.00</valor></DescricaoRps><DescricaoRps><cpf>"
              "12345678909</cpf><senha>" +
              senhaEscapada +
              "</senha><ccm>12345</ccm><valor>80.00</valor></DescricaoRps></GerarNotaEnvio></GerarNota>"},
             "<Nota>501</Nota>"},
            {"pelo login, com cabeçalho",
             [&] { return proxy.EnviarSincrono(kNotasLondrina, "Login=777;Senha=x;Cabecalho=true"); },
             "/nota",
             "GerarNota",
             {"<DescricaoRps><cpf>777</cpf><senha>x</senha>"},
             "<TipoRetorno>LoteNotas</TipoRetorno>"},
            {"CPF vence o login",
             [&] { return proxy.EnviarSincrono(kNotasLondrina, "Login=777;CpfUsuario=888;Senha=x"); },
             "/nota",
             "GerarNota",
             {"<DescricaoRps><cpf>888</cpf>"},
             "<Nota>501</Nota>"},
            {"consulta da nota limpa",
             [&] { return proxy.ConsultarNota("501", credenciais); },
             "/consulta",
             QString(),
             {"<ccm>12345</ccm><cnpj>11222333000181</cnpj><cpf>12345678909</cpf><senha>" + senhaEscapada +
              "</senha><nota>501</nota>"},
             "<ConsultarNotaResponse><Nota>501</Nota></ConsultarNotaResponse>"},
            {"cancelamento com motivo e e-mail",
             [&] {
                 // The code 2 comes out as <motivo>2</motivo> and the e-mail as its own element
                 // after it, while the credentials stay in front of the note's number.
                 return proxy.CancelarNota("501",
                                           credenciais + ";CodigoCancelamento=2;Email=a@b.c;Cabecalho=true");
             },
             "/cancela",
             QString(),
             {"<cpf>12345678909</cpf><senha>" + senhaEscapada +
              "</senha><nota>501</nota><motivo>2</motivo><email>a@b.c</email>"},
             "<Cancelada>true</Cancelada>"},
        };
    for (const auto& [nome, operacao, caminho, acao, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        // The size before the call is also the index of the request about to be recorded: in the
        // third case it is 2, so the list must grow to 3 and the headers are read at 2.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        // An assertion that stops the test, because the reads below would otherwise index a
        // request that never arrived.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        // The query and the cancellation leave the action empty in the table, and for them it is
        // not compared.
        if (!acao.isEmpty()) {
            EXPECT_TRUE(servidor.Cabecalhos(int(antes)).value("soapaction").toString().contains(acao));
        }
        const QString requisicao = servidor.Requisicoes().last();
        // Searches for the bare word, so a signature element under any namespace prefix would fail
        // it too.
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
    }
    // The table only looks for a fragment inside the reply, which would still be found within
    // leftover CDATA markers; this call rules them out.
    EXPECT_FALSE(proxy.ConsultarNota("501", credenciais).contains("CDATA"));
    // The expected value is two characters, a backslash and an n, not a line break.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\\n");
    // The direct signer gives the caller's notes back as they are: no ABRASF lote around them, no
    // envelope of the send.
    TznCollectionItem& assinar = c->ObterItem("AssinarXML");
    assinar.Parametros().SetParamValue("XML", kNotasLondrina);
    EXPECT_EQ(c->ExecutarComando("AssinarXML"), kNotasLondrina);
    // The print register lists the document's notes; printing from the send log is refused.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", kNotasLondrina);
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    EXPECT_EQ(c->ExecutarComando("GerarRegisterXml").count("<Registro><DescricaoRps>"), 2);
    // The XML parameter set above is still in place, so the mode is the only difference between
    // the call that lists both notes and the one that is refused.
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    EXPECT_EQ(
        MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
        "Para o padrão LONDRINA, a impressão só é permitida através do sistema web disponibilizado pela "
        "prefeitura do município.");
    const QString logs = LogsDoComponente(log);
    // Proves that the log did record a masked user and password. Without it an empty log would
    // pass the absence checks that follow.
    ASSERT_TRUE(logs.contains("<cpf>********</cpf><senha>********</senha>")) << logs.toStdString();
    // The password is searched both raw and escaped, since a log could leak it from the extras or
    // from the request's XML.
    for (const QString& segredo : {kSenhaLondrina, senhaEscapada, QStringLiteral("12345678909")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// A note "0" is no note; a communication error loses the server's detail; credentials, the
// cancellation's code and what the provider does not offer are refused before anything leaves.
TEST_F(ProvedorLondrinaTest, NotaZeroFalhaDeComunicacaoERecusas)
{
    // The text of the failing reply must not reach the caller; the comparison with the whole
    // message further down would fail if any of it were appended.
    ServidorNFSe servidor({{"/nota", RotaProvedor(RespostaNotaLondrina("0"))},
                           {"/consulta", RotaProvedor(QStringLiteral("Fatal error: banco fora"), "falha")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("LONDRINA"));
    TznProxyNFSe proxy(c.get());
    const QString credenciais = QStringLiteral("CpfUsuario=1;Senha=2");
    // Covers both answer forms, because the header must not hide the failure: each has to start
    // with "-1;".
    for (const QString& extras : {credenciais, credenciais + ";Cabecalho=true"}) {
        const QString r = proxy.EnviarSincrono(kNotasLondrina, extras);
        EXPECT_TRUE(r.startsWith("-1;")) << r.toStdString();
    }
    EXPECT_EQ(MensagemDaFalha([&] { proxy.ConsultarNota("501", credenciais); }),
              "Falha na comunicação com o servidor.");
    // Two sends plus the query that failed on the server make 3. This is the baseline for the
    // refusals, so a step added above that sends something must raise the later counts as well.
    ASSERT_EQ(servidor.Requisicoes().size(), 3);

    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    // The lambdas capture by reference and run inside VerificarRecusas, while the component and
    // the proxy still exist. Each row spoils one thing: the cancellation has valid credentials,
    // for example, and fails on code 3 alone, as 2 and 4 are the codes accepted.
    const std::vector<Recusa> recusas{
        {"envio sem senha", [&] { proxy.EnviarSincrono(kNotasLondrina, "CpfUsuario=1"); },
         "Parâmetros Extras para envio: CpfUsuario=55555555555;Senha=1234 ou Login=55555555555;Senha=1234"},
        {"consulta sem usuário", [&] { proxy.ConsultarNota("501", "Senha=2"); },
         "Parâmetros Extras para Consulta de NFSe: CpfUsuario=55555555555;Senha=1234"},
        {"cancelamento com código 3",
         [&] { proxy.CancelarNota("501", credenciais + ";CodigoCancelamento=3"); },
         "Parâmetros Extras para cancelamento: Login=55555555555 ou CpfUsuario=55555555555;Senha=1234;"
         "CodigoCancelamento=2 ou 4"},
        {"envio assíncrono", [&] { proxy.Enviar(kNotasLondrina, credenciais); }, indisponivel},
        {"consulta do lote", [&] { proxy.ConsultarLote("1", credenciais); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", credenciais); }, indisponivel},
        {"esquema antes do envio",
         [&] {
             // Keep this row last: the flag stays on the shared component, and a row after it
             // would run with validation on. It is switched off again after the table for the
             // commands below.
             c->ValidarEsquemaAntesEnvio = true;
             proxy.EnviarSincrono(kNotasLondrina, credenciais);
         },
         "A opção de validar esquema antes do envio não está disponível para esta cidade."},
    };
    VerificarRecusas(recusas);
    c->ValidarEsquemaAntesEnvio = false;
    EXPECT_EQ(servidor.Requisicoes().size(), 3);

    // The cancellation and the query without the note's number: their template's failure comes
    // back as a plain NFS-e failure, nothing sent.
    for (const char* comando : {"CancelarNFSe", "ConsultarNFSe"}) {
        SCOPED_TRACE(comando);
        TznCollectionItem& item = c->ObterItem(comando);
        // The extras are complete, with an accepted cancellation code, which leaves the empty note
        // number as the only cause of failure.
        item.Parametros().SetParamValue("Extras", credenciais + ";CodigoCancelamento=2");
        item.Parametros().SetParamValue("NumeroNFSe", "");
        try {
            c->ExecutarComando(comando);
            // Reached only if the command returns normally, which would otherwise let the test
            // pass without checking the exception.
            ADD_FAILURE() << "sem falha";
        } catch (const EznException& e) {
            // The class name is compared as text, so a more general or more specific exception
            // with the same message would fail here.
            EXPECT_STREQ(e.NomeClasse(), "EznNFSeException");
            EXPECT_TRUE(e.Mensagem().contains("NumeroNFSe")) << e.Mensagem().toStdString();
        }
    }
    EXPECT_EQ(servidor.Requisicoes().size(), 3);
}

// A communication error of the send is reported without the server's detail.
TEST_F(ProvedorLondrinaTest, FalhaDoEnvioSemDetalhe)
{
    ServidorNFSe servidor({{"/nota", RotaProvedor(QStringLiteral("detalhe interno do servidor"), "falha")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("LONDRINA"));
    TznProxyNFSe proxy(c.get());
    // The send has its own wording, different from the one the query gives for the same kind of
    // failure, so the two messages cannot be merged without breaking a test.
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono(kNotasLondrina, "CpfUsuario=1;Senha=2"); }),
              "Ocorreu um erro durante a comunicação com o servidor.");
}

// The TX2 onto the provider's notes (a golden text), the delimiter around each note.
TEST_F(ProvedorLondrinaTest, ConverteOTx2NasNotasDoProvedor)
{
    // No routes, because the conversion is expected to work without the server.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("LONDRINA"));
    TznProxyNFSe proxy(c.get());
    // %1 takes the RPS number, the only part that differs between the two notes. There is no user
    // or password here: they are added when the notes are sent, not when they are converted.
    const QString nota = QStringLiteral(
        "<DescricaoRps><ccm>12345</ccm><cnpj>11222333000181</cnpj><rps>%1</rps><serie>1</"
        "serie><data>2026-12-14 "
        "10:20:30</data><tomador_cnpj>99.888.777/0001-66</tomador_cnpj><tomador_nome>Cliente Teste Ltda"
        "</tomador_nome><atividade>0502</atividade><descricao>Vacinação</descricao><valor>150,00</"
        "valor><aliquota>"
        "2,00</aliquota></DescricaoRps>");
    const QString tx2 = Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação"));
    const QString dois = Tx2DeDoisRps(QStringLiteral("Vacinação"));
    // The delimiter goes before and after each note, so it doubles between neighbours: @@ note 77
    // @@@@ note 78 @@. NumeroLote stays outside it, and without the parameter nothing is inserted.
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"uma nota", tx2, QString(),
         "<GerarNotaEnvio><NumeroLote>1</NumeroLote>" + nota.arg("77") + "</GerarNotaEnvio>"},
        {"duas notas delimitadas", dois, "Delimitador=@@",
         "<GerarNotaEnvio><NumeroLote>1</NumeroLote>@@" + nota.arg("77") + "@@@@" + nota.arg("78") +
             "@@</GerarNotaEnvio>"},
    };
    for (const auto& [nome, entrada, extras, esperado] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(proxy.GerarXMLPorTX2(entrada, extras), esperado);
    }
}
