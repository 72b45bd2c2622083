/*
 * Exercises the Governa layout, in which nothing is signed and an access key inside the request
 * identifies the sender. A lote is built by hand or from TX2, passed through AssinarXML, which
 * here just fills in the version, and then sent; the query and the cancellation build their
 * requests from the call's arguments and the Extras. Small helpers produce the lote and the
 * replies, so a test can vary the number of RPS or the provider's wording. The main test ends with
 * the print registers and the logs, since both depend on files left by the operations before them.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// Governa against the provider stand-in (golden texts: the provider ships no schema): the lote of
// one RPS, corrected and sent synchronously with the access key filled in, its print pointer file;
// the RPS query and the cancellation carrying the key; the key in no log; the provider's flags
// read; what the provider does not offer refused before anything leaves.

namespace {

// Builds a lote whose RPS are numbered from 77, so two of them are 77 and 78, both with the code
// ABC. The empty version element stands on both sides of the empty key element, which lets a test
// tell a change to the first from a change to both.
QString LoteGoverna(int rps = 1)
{
    QString lista;
    for (int i = 0; i < rps; ++i)
        lista += QStringLiteral("<tcRps><tcInfRps><tsNumRps>%1</tsNumRps><tsCodVer>ABC</tsCodVer>"
                                "<tsDesSvc>Banho</tsDesSvc></tcInfRps></tcRps>")
                     .arg(77 + i);
    return QStringLiteral(
               "<tcLoteRps><tsCodCadBic>67890</tsCodCadBic><tsVrsArq></tsVrsArq><tsChvAcs></tsChvAcs>"
               "<tsVrsArq></tsVrsArq>%1</tcLoteRps>")
        .arg(lista);
}

// The flag and the text vary independently, because a reply flagged "V" can still report a
// failure. The invoice number 15 is present whatever the outcome.
QString RespostaGoverna(const QString& flag, const QString& texto)
{
    return QStringLiteral("<tcRetorno><tsFlgRet>%1</tsFlgRet><tsDesOco>%2</tsDesOco><tsNumNot>15</tsNumNot>"
                          "</tcRetorno>")
        .arg(flag, texto);
}

} // namespace

class ProvedorGovernaTest : public ProvedorTeste
{
protected:
    ProvedorGovernaTest() : ProvedorTeste({{"ARAXA", "Governa", "Id"}}) {}
    // There is no address for a lote query or an invoice query; the refusal test expects both to
    // be turned down.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarNfsePorRps", s.Url("/rps")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
    // The registration set here shows up in the query's request and at the start of the print
    // file's name.
    std::unique_ptr<TznNFSe> ComponenteGoverna()
    {
        auto c = Componente(QStringLiteral("ARAXA"));
        // Not a value holding the test certificate's password, which every log masks.
        c->InscricaoMunicipal = QStringLiteral("67890");
        return c;
    }
};

TEST_F(ProvedorGovernaTest, EnviaConsultaECancelaComAChaveDeAcesso)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(RespostaGoverna("V", "RPS Importado com sucesso."))},
         {"/rps",
          RotaProvedor(QStringLiteral("<tcInfRetConsultaRPS><tsNumRps>77</tsNumRps><tsCodVer>ABC</tsCodVer>"
                                      "<tsNumNot>15</tsNumNot></tcInfRetConsultaRPS>"))},
         {"/cancela", RotaProvedor(RespostaGoverna("V", "Nota Fiscal cancelada com sucesso."))}});
    Rotas(servidor);
    auto c = ComponenteGoverna();
    // Kept in a variable because the same directory is read back at the end of the test.
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    // Must come before the send: the pointer file written there is what the mode 3 register later
    // needs.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    // Nothing is signed: the first empty version gets "3".
    const QString corrigido = proxy.AssinarXML(LoteGoverna(), QString());
    // Replaces by position: 21 is the length of "<tsVrsArq></tsVrsArq>", 10 characters for the
    // opening tag and 11 for the closing one. Replacing by text would fill the second version
    // element too and make the expectation wrong.
    EXPECT_EQ(corrigido,
              QString(LoteGoverna())
                  .replace(LoteGoverna().indexOf("<tsVrsArq></tsVrsArq>"), 21, "<tsVrsArq>3</tsVrsArq>"));

    // Each case lists fragments that the request must contain, not a whole golden text. The keys
    // are numbered by the entry they come from, so a key found in a log later points to the
    // operation that wrote it. The sources differ on purpose: Senha, Login with a blank Senha,
    // ChaveAcesso, and a blank ChaveAcesso with Senha right after it.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QStringList, QString>> casos{
        {"lote síncrono, a senha dos Extras como chave",
         [&] { return proxy.EnviarSincrono(corrigido, "Senha=chave-governa-1"); },
         "/lote",
         {"<tsChvAcs>chave-governa-1</tsChvAcs>", "<tsVrsArq>3</tsVrsArq><tsChvAcs>"},
         "RPS Importado com sucesso."},
        {"consulta por RPS pelo login",
         [&] { return proxy.ConsultarNFSePorRPS("77", "", "ABC", "Login=chave-governa-2;Senha="); },
         "/rps",
         {"<tem:tsCodCadBic>67890</tem:tsCodCadBic><tem:tsVrsArq>3</"
          "tem:tsVrsArq><tem:tsChvAcs>chave-governa-2"
          "</tem:tsChvAcs><tem:tsNumRPS>77</tem:tsNumRPS><tem:tsCodVer>ABC</tem:tsCodVer>"},
         "tcInfRetConsultaRPS"},
        {"cancelamento, o código pela chave da nota",
         [&] { return proxy.CancelarNota("15_XYZ", "ChaveAcesso=chave-governa-3;Cabecalho=true"); },
         "/cancela",
         {"<tem:tsChvAcs>chave-governa-3</tem:tsChvAcs><tem:tsNumNot>15</tem:tsNumNot><tem:tsCodVer>XYZ"
          "</tem:tsCodVer><tem:tsDesMotCan>Cancelamento</tem:tsDesMotCan>"},
         "<Cancelada>true</Cancelada>"},
        {"cancelamento, o código pelos Extras",
         [&] {
             // "15" has no part after an underscore, so the verification code comes from the
             // Extras; in the case above, "15_XYZ" supplied XYZ. A given reason is escaped, and
             // without one the request says "Cancelamento".
             return proxy.CancelarNota("15",
                                       "ChaveAcesso=chave-governa-3;CodigoVerificacao=QWE;MotivoCancelamento="
                                       "Erro & cia;Cabecalho=true");
         },
         "/cancela",
         {"<tem:tsCodVer>QWE</tem:tsCodVer><tem:tsDesMotCan>Erro &amp; cia</tem:tsDesMotCan>"},
         "<Cancelada>true</Cancelada>"},
        {"cancelamento, a chave vazia seguida da senha",
         [&] { return proxy.CancelarNota("15_XYZ", "ChaveAcesso=;Senha=chave-governa-4"); },
         "/cancela",
         {"<tem:tsChvAcs>chave-governa-4</tem:tsChvAcs>"},
         "Nota Fiscal cancelada com sucesso."},
    };
    for (const auto& [nome, operacao, caminho, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        // Also the index of the request this case is about to make, used below to read its path.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        // Holds for sends, queries and cancellations alike, since this provider takes unsigned
        // requests.
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
    }
    // The name joins the registration, the RPS number and the verification code. It is still the
    // sole text file after the query and the cancellations.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files), QStringList{"67890_77_ABC.txt"});

    // The print register: the invoice with the RPS its pointer file leads to.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    // The XML given here has just the RPS number, the code and the invoice number. The tcInfRps
    // block expected in the result therefore has to come from the stored RPS, found through the
    // same 77 and ABC that appear in the pointer file's name.
    registro.Parametros().SetParamValue("XML",
                                        "<tcInfRetConsultaRPS><tsNumRps>77</tsNumRps><tsCodVer>ABC</tsCodVer>"
                                        "<tsNumNot>15</tsNumNot></tcInfRetConsultaRPS>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Rps><tcInfRps><tsNumRps>77</tsNumRps>")) << impressao.toStdString();
    // The register of a lote's RPS (print mode 2) has the same record shape: the RPS in "Rps".
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    // In mode 2 the lote itself is the input, so no stored file is needed to supply the RPS.
    registro.Parametros().SetParamValue("XML", LoteGoverna());
    const QString rps = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(rps.contains("<Registro><Rps><tcInfRps>")) << rps.toStdString();
    EXPECT_TRUE(rps.contains("</tcInfRps></Rps></Registro>")) << rps.toStdString();

    const QString logs = LogsDoComponente(log);
    // The pattern starts at the element's local name, so it matches with or without the "tem:"
    // prefix. It also proves that the key's element was logged, without which the absence checks
    // below would mean nothing.
    ASSERT_TRUE(logs.contains("tsChvAcs>********</")) << logs.toStdString();
    for (const QString& segredo : {QStringLiteral("chave-governa-1"), QStringLiteral("chave-governa-2"),
                                   QStringLiteral("chave-governa-3"), QStringLiteral("chave-governa-4")})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// A repeated RPS is a failed send: "-1;" and the reply log.
TEST_F(ProvedorGovernaTest, RpsJaImportadoEhFalha)
{
    // The flag is the same "V" as in a successful import; the wording alone tells the two apart,
    // so a verdict resting on the flag would accept this reply.
    ServidorNFSe servidor({{"/lote", RotaProvedor(RespostaGoverna("V", "RPS já Importado."))}});
    Rotas(servidor);
    auto c = ComponenteGoverna();
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    // The lote goes out without the AssinarXML step, so its version elements are still empty when
    // it is handed to the send.
    const QString r = proxy.EnviarSincrono(LoteGoverna(), "ChaveAcesso=chave-governa-1");
    ASSERT_TRUE(r.startsWith("-1;")) << r.toStdString();
    // What follows the three characters "-1;" is the path of the reply log, which is why the log
    // directory had to be set above.
    EXPECT_TRUE(Ler(r.mid(3)).contains("RPS já Importado."));
}

TEST_F(ProvedorGovernaTest, RecusasAntesDeEnviar)
{
    // Has no routes: it provides addresses for the tables and a request list that must stay empty.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteGoverna();
    TznProxyNFSe proxy(c.get());
    const QString umRps = "Não é suportado o envio de mais de 1 RPS por lote";
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    // The limit of one RPS is checked at three points, on generating from TX2, on correcting the
    // lote and on sending it, so skipping a step does not get round it.
    const std::vector<Recusa> recusas{
        {"TX2 de dois RPS", [&] { proxy.GerarXMLPorTX2(Tx2DeDoisRps(), QString()); }, umRps},
        {"lote de dois RPS", [&] { proxy.AssinarXML(LoteGoverna(2), QString()); }, umRps},
        {"lote de dois RPS com prefixo sem declaração",
         [&] {
             // The "tem" prefix is not declared in this text, so it is not valid namespaced XML.
             // The two RPS must still be counted and refused with the same message, not with a
             // parsing error.
             proxy.EnviarSincrono(QString(LoteGoverna(2))
                                      .replace("<tcInfRps>", "<tem:tcInfRps>")
                                      .replace("</tcInfRps>", "</tem:tcInfRps>"),
                                  "ChaveAcesso=1");
         },
         umRps},
        {"lote sem a chave", [&] { proxy.EnviarSincrono(LoteGoverna(), QString()); },
         "Parâmetro Extra \"ChaveAcesso\" não possui valor"},
        {"envio assíncrono", [&] { proxy.Enviar(LoteGoverna(), "ChaveAcesso=1"); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("1", "ChaveAcesso=1"); }, indisponivel},
        {"consulta da nota", [&] { proxy.ConsultarNota("15", "ChaveAcesso=1"); }, indisponivel},
        {"cancelamento sem código", [&] { proxy.CancelarNota("15", "ChaveAcesso=1"); },
         "Parâmetro Extra \"CodigoVerificacao\" não possui valor"},
        // Only a blank key followed at once by the password takes the password.
        {"cancelamento sem a chave", [&] { proxy.CancelarNota("15_XYZ", "Senha=s;ChaveAcesso="); },
         "Parâmetro Extra \"ChaveAcesso\" não possui valor"},
    };
    VerificarRecusas(recusas);
    // Checked once after the whole list, so it covers the operations together and does not say
    // which of them sent something.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// The screen's TX2 onto the provider's own lote (its description in the layout's schema folder,
// the provider ships none): the golden lote, valid against that description, then corrected and
// sent with the access key filled in.
TEST_F(ProvedorGovernaTest, Tx2ViraLoteDoProvedor)
{
    // Just the lote route is given, as this test neither queries nor cancels.
    ServidorNFSe servidor({{"/lote", RotaProvedor(RespostaGoverna("V", "RPS Importado com sucesso."))}});
    Rotas(servidor);
    auto c = ComponenteGoverna();
    TznProxyNFSe proxy(c.get());
    // The masked document number and the "&" are chosen for the conversion: the golden text has
    // 99888777000166 without punctuation and "Banho &amp; tosa" escaped.
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela("99.888.777/0001-66", "Banho & tosa"), QString());
    // The registration is 12345 although the component was set to 67890, so generation does not
    // take it from the component. Amounts use a decimal point, and the version element appears
    // once here, unlike in the hand-made lote.
    EXPECT_EQ(xml,
              QStringLiteral(
                  "<tcLoteRps><tsCodCadBic>12345</tsCodCadBic><tsVrsArq></tsVrsArq><tsChvAcs></tsChvAcs>"
                  "<tcRps><tcInfRps><tsNumRps>77</tsNumRps><tsCodVer>1</tsCodVer><tsDatEmsRps>2026-12-14"
                  "</tsDatEmsRps><tsNomTmd>Cliente Teste Ltda</tsNomTmd><tsNumDocTmd>99888777000166"
                  "</tsNumDocTmd><tsDesEndTmd>Rua A</tsDesEndTmd><tsNumEndTmd>10</tsNumEndTmd><tsNomBaiTmd>"
                  "Centro</tsNomBaiTmd><tsCodCidTmd>4106902</tsCodCidTmd><tsCodEstTmd>PR</tsCodEstTmd>"
                  "<tsCEPTmd>80000000</tsCEPTmd><tsCodAti>0502</tsCodAti><tsPctAlq>2.00</tsPctAlq>"
                  "<tsFlgIssRet>2</tsFlgIssRet><tsDesSvc>Banho &amp; tosa</tsDesSvc><tsVlrSvc>150.00"
                  "</tsVlrSvc><tsVlrDed>0.00</tsVlrDed><tsVlrPIS>10.00</tsVlrPIS><tsVlrCOFINS>0.00"
                  "</tsVlrCOFINS><tsVlrINSS>5.00</tsVlrINSS><tsVlrIR>0.00</tsVlrIR><tsVlrCSLL>0.00"
                  "</tsVlrCSLL></tcInfRps></tcRps></tcLoteRps>"));
    const QString esquema = Caminho("Esquemas/Governa/governa_lote.xsd");
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(xml.toUtf8(), esquema, erros)) << erros.join('\n').toStdString();

    const QString corrigido = proxy.AssinarXML(xml, QString());
    // The correction fills the version and leaves the key empty; the key is put in later by the
    // send, from the Extras.
    EXPECT_TRUE(corrigido.contains("<tsVrsArq>3</tsVrsArq><tsChvAcs></tsChvAcs>")) << corrigido.toStdString();
    const QString r = proxy.EnviarSincrono(corrigido, "ChaveAcesso=chave-governa-9");
    EXPECT_TRUE(r.contains("RPS Importado com sucesso.")) << r.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    // The lote is cut out of the received request and validated again, so the schema is held
    // against the filled version and key as well as the empty ones.
    const QString lote = ElementoDaRequisicao(servidor.Requisicoes().last(), "tcLoteRps");
    EXPECT_TRUE(lote.contains("<tsChvAcs>chave-governa-9</tsChvAcs>")) << lote.toStdString();
    EXPECT_TRUE(ValidarComEsquema(lote.toUtf8(), esquema, erros)) << erros.join('\n').toStdString();

    // The proxy road's delimiter stands around the lote's one RPS.
    const QString delimitado = proxy.GerarXMLPorTX2(Tx2DaTela(), "Delimitador=@@");
    // The mark falls between the lote's header and its RPS, so the header fields stay outside the
    // delimited part.
    EXPECT_TRUE(delimitado.contains("</tsChvAcs>@@<tcRps>")) << delimitado.toStdString();
}
