#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QJsonArray>
#include <functional>
#include <tuple>

// IPM against the provider stand-in, which takes multipart form uploads and refuses a form
// without the right login, password and city code: each uploaded file compared whole with its
// golden text (no schema of the provider ships), the fields of the form, the verdict by the
// provider's code, the print link and HTML, and the document signed only where the city asks.

namespace {

const QString kCredenciaisIpm = QStringLiteral("Login=ipm;Senha=p&1");
const QString kDeclaracaoIpm = QStringLiteral("<?xml version='1.0' encoding='iso-8859-1'?>");

QJsonObject rotaIpm(const QString& corpo)
{
    QJsonObject r = RotaProvedor(corpo, QStringLiteral("bruto"));
    r.insert("formulario", QJsonArray{"ipm", "p&1", "7745"});
    return r;
}

QString respostaIpm(const QString& codigo)
{
    return QStringLiteral("<retorno><mensagem><codigo>%1</codigo></mensagem><numero_nfse>5</numero_nfse>"
                          "</retorno>")
        .arg(codigo);
}

QString documentoIpm()
{
    return QStringLiteral("<nfse><nf><valor_total>10,00</valor_total></nf><prestador><cpfcnpj>11222333000181"
                          "</cpfcnpj></prestador></nfse>");
}

} // namespace

class ProvedorIpmTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"PARANAGUA", "IPM", "Id"}};

    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    void Rotas(const ServidorNFSe& s)
    {
        const QString t = ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                                                          {"NFSeConsultarNfse", s.Url("/notas")},
                                                          {"NFSeCancelarNfse", s.Url("/cancela")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    std::unique_ptr<TznNFSe> ComponenteIpm()
    {
        auto c = Componente(QStringLiteral("PARANAGUA"));
        c->Ambiente = akProducao;
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        return c;
    }
};

// The synchronous send, the two queries and the cancellation: the form's fields, the file part
// whole against its golden text, the provider's code as the verdict.
TEST_F(ProvedorIpmTest, EnviaConsultaECancelaPorFormulario)
{
    ServidorNFSe servidor(
        {{"/lote", rotaIpm(respostaIpm("00001 - Sucesso"))},
         {"/notas", rotaIpm("<retorno><nf><numero>5</numero></nf></retorno>")},
         {"/cancela", rotaIpm("<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>"
                              "<obs>Nota &lt;5&gt; &amp; recibo</obs></retorno>")}});
    Rotas(servidor);
    auto c = ComponenteIpm();
    TznProxyNFSe proxy(c.get());
    // The city does not sign: the document comes back as it came (its lines adjusted by the
    // proxy road).
    c->ObterItem("AssinarXML").Parametros().SetParamValue("XML", documentoIpm());
    ASSERT_EQ(c->ExecutarComando("AssinarXML"), documentoIpm());
    ASSERT_EQ(proxy.AssinarXML(documentoIpm(), QString()).trimmed(), documentoIpm());

    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString>> casos{
        {"síncrono",
         [&] { return proxy.EnviarSincrono(documentoIpm(), kCredenciaisIpm + ";Cabecalho=true"); }, "/lote",
         kDeclaracaoIpm + documentoIpm(), "<TipoRetorno>LoteNotas</TipoRetorno>"},
        {"consulta por número e série",
         [&] { return proxy.ConsultarNota("5", kCredenciaisIpm + ";SerieNFSe=1"); }, "/notas",
         "<nfse><pesquisa><numero>5</numero><serie>1</serie><cadastro>12345</cadastro></pesquisa></nfse>",
         "<numero>5</numero>"},
        {"consulta pelo código de autenticidade",
         [&] { return proxy.ConsultarNota("AB&12", kCredenciaisIpm); }, "/notas",
         "<nfse><pesquisa><codigo_autenticidade>AB&amp;12</codigo_autenticidade></pesquisa></nfse>",
         "<numero>5</numero>"},
        {"cancelamento com motivo",
         [&] {
             return proxy.CancelarNota("5_9",
                                       kCredenciaisIpm + ";MotivoCancelamento=Pet & Cia;Cabecalho=true");
         },
         "/cancela",
         "<nfse><nf><numero>5</numero><situacao>C</situacao><observacao>Pet &amp; Cia</observacao></nf>"
         "<prestador><cpfcnpj>11222333000181</cpfcnpj></prestador></nfse>",
         "<Cancelada>true</Cancelada><Obs></Obs>"},
        {"cancelamento sem motivo", [&] { return proxy.CancelarNota("6", kCredenciaisIpm); }, "/cancela",
         "<nfse><nf><numero>6</numero><situacao>C</situacao><observacao>NFSe cancelada a pedido do prestador."
         "</observacao></nf><prestador><cpfcnpj>11222333000181</cpfcnpj></prestador></nfse>",
         "<obs>Nota <5> & recibo</obs>"},
    };
    for (const auto& [nome, operacao, caminho, dourado, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        const QJsonObject cabecalhos = servidor.Cabecalhos(int(antes));
        EXPECT_EQ(cabecalhos.value("caminho").toString(), caminho);
        EXPECT_EQ(cabecalhos.value("soapaction").toString(), QString());
        EXPECT_TRUE(cabecalhos.value("tipo").toString().startsWith("multipart/form-data; boundary="));
        const QJsonObject campos = cabecalhos.value("campos").toObject();
        EXPECT_EQ(campos.keys(), (QStringList{"cidade", "login", "senha"}));
        const QJsonObject arquivo = cabecalhos.value("arquivo").toObject();
        EXPECT_EQ(arquivo.value("campo").toString(), "f1");
        EXPECT_EQ(arquivo.value("tipo").toString(), "plain/text");
        EXPECT_EQ(arquivo.value("conteudo").toString(), dourado);
    }
    const QString logs = LogsDoComponente(Caminho("Log"));
    EXPECT_FALSE(logs.contains("p&1")) << logs.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&lt;br /&gt;");
}

// Another code is a refusal ("-1;" and the reply log, the cancellation "false" with the code);
// the stand-in refuses a form with another city; what is refused before anything leaves.
TEST_F(ProvedorIpmTest, RecusasDoProvedorEAntesDeEnviar)
{
    ServidorNFSe servidor({{"/lote", rotaIpm(respostaIpm("00020 - Erro no XML"))},
                           {"/cancela", rotaIpm(respostaIpm("00030 - Nota ja cancelada"))}});
    Rotas(servidor);
    auto c = ComponenteIpm();
    TznProxyNFSe proxy(c.get());
    const QString sincrono = proxy.EnviarSincrono(documentoIpm(), kCredenciaisIpm);
    EXPECT_TRUE(sincrono.startsWith("-1;")) << sincrono.toStdString();
    {
        // The verdict is the reply's first code: a success named only after an error code is no
        // success.
        ServidorNFSe depois({{"/lote", rotaIpm("<retorno><mensagem><codigo>00020 - Erro no XML</codigo>"
                                               "<codigo>00001 - Sucesso</codigo></mensagem></retorno>")}});
        Rotas(depois);
        const QString r = proxy.EnviarSincrono(documentoIpm(), kCredenciaisIpm);
        EXPECT_TRUE(r.startsWith("-1;")) << r.toStdString();
        Rotas(servidor);
    }
    const QString cancelamento = proxy.CancelarNota("5", kCredenciaisIpm + ";Cabecalho=true");
    EXPECT_TRUE(cancelamento.contains("<Cancelada>false</Cancelada><Obs>00030 - Nota ja cancelada</Obs>"))
        << cancelamento.toStdString();
    const qsizetype enviadas = servidor.Requisicoes().size();
    EXPECT_EQ(MensagemDaFalha([&] { proxy.CancelarNota("5", kCredenciaisIpm + ";CodMunicipio=8233"); }),
              "Ocorreu um erro durante a comunicação com o servidor: HTTP 403");
    EXPECT_EQ(servidor.Cabecalhos(int(enviadas)).value("campos").toObject().value("cidade").toString(),
              "8233");

    const qsizetype antes = servidor.Requisicoes().size();
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"sem login", [&] { proxy.EnviarSincrono(documentoIpm(), "Senha=x"); },
         "Parâmetro Login é obrigatório."},
        {"sem senha", [&] { proxy.CancelarNota("5", "Login=ipm"); }, "Parâmetro Senha é obrigatório."},
        {"lote assíncrono", [&] { proxy.Enviar(documentoIpm(), kCredenciaisIpm); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", kCredenciaisIpm); },
         "Essa operação não é suportada para esta cidade."},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", kCredenciaisIpm); },
         "Essa operação não é suportada para esta cidade."},
        {"consulta em homologação",
         [&] {
             c->Ambiente = akHomologacao;
             proxy.ConsultarNota("5", kCredenciaisIpm);
         },
         "Não existem servidores de Homologação para esse município.\r\nPara testar a comunicação, utilize "
         "as "
         "seguintes configurações:\r\nComponente NFSe: Ambiente=1 ou NFSe.Ambiente = akProducao"},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    // The login and the password are checked once the request is logged, before the upload.
    EXPECT_EQ(servidor.Requisicoes().size(), antes);
}

// The print link, the note's HTML (decoded when it came escaped), the register of print mode 3
// answering the link, and the document signed on its "nfse" where the city's "ASSINATURA" is "1".
TEST_F(ProvedorIpmTest, ImpressaoEAssinaturaDaCidade)
{
    // Nothing is sent: no provider answers here.
    Escrever("nfseServidoresProd.ini", "[PARANAGUA]\nNFSe=https://127.0.0.1:9/\n");
    auto c = ComponenteIpm();
    const QString resposta = "<retorno><link_nfse>https://ipm.exemplo/n?5&amp;c=1</link_nfse>"
                             "<codigo_html>&amp;lt;!DOCTYPE html&amp;gt;&amp;lt;html&amp;gt;A &amp;amp;amp; B"
                             "&amp;lt;/html&amp;gt;</codigo_html></retorno>";
    c->ObterItem("ObterLinkImpressaoNfse").Parametros().SetParamValue("XML", resposta);
    EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), "https://ipm.exemplo/n?5&c=1");
    const std::vector<std::tuple<const char*, QString, QString>> htmls{
        {"escapado", resposta, "<!DOCTYPE html><html>A &amp; B</html>"},
        {"texto que não é XML", "Nota: <html><body>5</body></html> fim", "<body>5</body>"},
    };
    for (const auto& [nome, xml, esperado] : htmls) {
        SCOPED_TRACE(nome);
        c->ObterItem("ObterHtmlImpressaoNfse").Parametros().SetParamValue("XML", xml);
        EXPECT_EQ(c->ExecutarComando("ObterHtmlImpressaoNfse"), esperado);
    }
    c->ObterItem("ObterHtmlImpressaoNfse").Parametros().SetParamValue("XML", "<retorno/>");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ObterHtmlImpressaoNfse"); }),
              "Erro ao ober o Html da nfse. Verifique o parâmetro Xml.");

    const int modo = c->ConfiguracoesImpressao.ModoImpressao;
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", resposta);
    const QString registro = MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); });
    c->ConfiguracoesImpressao.ModoImpressao = modo;
    EXPECT_EQ(registro, "Para impressão, utilize os comando auxiliares: ObterLinkImpressaoNfse ou "
                        "ObterHtmlImpressaoNfse. Link da impressão:\nhttps://ipm.exemplo/n?5&c=1\n");

    Escrever("nfseLocais.ini", LocaisDasCidades(kCidades) + "ASSINATURA=1\n");
    auto assina = ComponenteIpm();
    TznProxyNFSe proxy(assina.get());
    const QString assinado = proxy.AssinarXML(documentoIpm(), QString());
    EXPECT_EQ(assinado.count("<Signature "), 1) << assinado.toStdString();
    EXPECT_TRUE(assinado.contains("</Signature></nfse>")) << assinado.toStdString();
    VerificarAssinaturas(assinado, "Id", 1);
}

// The TX2 onto the provider's "nfse" through the shipped mapping (its golden text: no schema of
// the provider ships), uploaded as it is.
TEST_F(ProvedorIpmTest, Tx2ViraODocumentoDoProvedor)
{
    ServidorNFSe servidor({{"/lote", rotaIpm(respostaIpm("00001 - Sucesso"))}});
    Rotas(servidor);
    auto c = ComponenteIpm();
    TznProxyNFSe proxy(c.get());
    const QString xml = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    EXPECT_EQ(
        xml,
        "<nfse><rps><nro_recibo_provisorio>77</nro_recibo_provisorio><serie_recibo_provisorio>1"
        "</serie_recibo_provisorio><data_emissao_recibo_provisorio>2026-12-14 10:20:30"
        "</data_emissao_recibo_provisorio></rps><nf><valor_total>150,00</valor_total><valor_desconto>0.00"
        "</valor_desconto><valor_ir>0.00</valor_ir><valor_inss>5,00</valor_inss><valor_pis>10,00"
        "</valor_pis><valor_cofins>0.00</valor_cofins><valor_csll>0.00</valor_csll></nf><prestador>"
        "<cpfcnpj>11222333000181</cpfcnpj><cidade>4106902</cidade></prestador><tomador><cpfcnpj>"
        "99.888.777/0001-66</cpfcnpj><nome_razao_social>Cliente Teste Ltda</nome_razao_social>"
        "<logradouro>Rua A</logradouro><numero_residencia>10</numero_residencia><bairro>Centro</bairro>"
        "<cidade>4106902</cidade><cep>80000000</cep></tomador><itens><lista><codigo_item_lista_servico>"
        "0502</codigo_item_lista_servico><descritivo>Banho&lt;br /&gt;Tosa</descritivo>"
        "<aliquota_item_lista_servico>2,00</aliquota_item_lista_servico><valor_tributavel>150,00"
        "</valor_tributavel></lista></itens></nfse>");
    EXPECT_TRUE(proxy.EnviarSincrono(xml, kCredenciaisIpm).contains("00001 - Sucesso"));
    EXPECT_EQ(servidor.Cabecalhos(0).value("arquivo").toObject().value("conteudo").toString(),
              kDeclaracaoIpm + xml);
    // A description the TX2 brings escaped twice reaches the document escaped once.
    const QString duasVezes = proxy.GerarXMLPorTX2(
        Tx2DaTela(QStringLiteral("99.888.777/0001-66"), "Banho &amp;amp; Tosa"), QString());
    EXPECT_TRUE(duasVezes.contains("<descritivo>Banho &amp; Tosa</descritivo>")) << duasVezes.toStdString();
}

// The upload declares ISO-8859-1: its bytes are Latin-1, so the provider reads the accents the
// company wrote (UTF-8 bytes under that declaration arrive as "Ã§").
TEST_F(ProvedorIpmTest, DocumentoEnviadoNaCodificacaoQueDeclara)
{
    ServidorNFSe servidor({{"/lote", rotaIpm(respostaIpm("00001 - Sucesso"))}});
    Rotas(servidor);
    auto c = ComponenteIpm();
    TznProxyNFSe proxy(c.get());
    const QString xml = QStringLiteral("<nfse><itens><lista><descritivo>Manutenção elétrica</descritivo>"
                                       "</lista></itens></nfse>");
    EXPECT_TRUE(proxy.EnviarSincrono(xml, kCredenciaisIpm).contains("00001 - Sucesso"));
    EXPECT_EQ(servidor.Cabecalhos(0).value("arquivo").toObject().value("conteudo").toString().toStdString(),
              (kDeclaracaoIpm + xml).toStdString());
    // What Latin-1 cannot hold (a euro sign, a dash) goes as a character reference, never as "?".
    const QString foraDoLatin1 = QStringLiteral("<nfse><itens><lista><descritivo>Taxa € 5 — à vista"
                                                "</descritivo></lista></itens></nfse>");
    EXPECT_TRUE(proxy.EnviarSincrono(foraDoLatin1, kCredenciaisIpm).contains("00001 - Sucesso"));
    EXPECT_EQ(servidor.Cabecalhos(1).value("arquivo").toObject().value("conteudo").toString().toStdString(),
              (kDeclaracaoIpm + QStringLiteral("<nfse><itens><lista><descritivo>Taxa &#8364; 5 &#8212; "
                                               "à vista</descritivo></lista></itens></nfse>"))
                  .toStdString());
}
