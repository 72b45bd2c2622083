#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <algorithm>
#include <functional>
#include <tuple>

// SIGISS driven through the proxy road and its own items against the provider stand-in: each
// request proper compared with its golden text (no schema of the provider ships), nothing signed,
// the password escaped in the request and masked in every log, "Resultado" read as the verdict,
// and what the provider does not offer refused before anything leaves.

namespace {

const QString kSenhaSigiss = QStringLiteral("S&<1>");
const QString kSenhaSigissEscapada = QStringLiteral("S&amp;&lt;1&gt;");

// The caller's RPS as the provider takes it, with the empty "senha" the send fills.
QString rpsSigiss(const QString& numero)
{
    return QStringLiteral("<DescricaoRps><ccm>12345</ccm><cnpj>11222333000181</cnpj><senha></senha>"
                          "<id_sis_legado>L-9</id_sis_legado><rps_num>%1</rps_num><valor>10,00</valor>"
                          "<descricaoNF>Banho</descricaoNF></DescricaoRps>")
        .arg(numero);
}

// A route answering in the provider's result element.
QJsonObject rotaSigiss(const QString& corpo, const QString& resultado)
{
    QJsonObject r = RotaProvedor(corpo, QStringLiteral("xml"));
    r.insert("resultado", resultado);
    return r;
}

} // namespace

class ProvedorSigissTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"MARILIASP", "SIGISS", "Id"}};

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
};

// The synchronous send, the query and the cancellation: the request proper against its golden
// text, the reply's "Resultado" as the verdict of the header, the password never in a log.
TEST_F(ProvedorSigissTest, EnviaConsultaECancelaComASenhaNoPedido)
{
    ServidorNFSe servidor(
        {{"/lote", rotaSigiss("<Resultado>1</Resultado><Nota>42</Nota><autenticidade>AB12</autenticidade>",
                              "GerarNotaResult")},
         {"/notas", rotaSigiss("<Resultado>1</Resultado><Nota>42</Nota>", "ConsultarNotaPrestadorResult")},
         {"/cancela", rotaSigiss("<Resultado>1</Resultado>", "CancelarNotaResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARILIASP"));
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznProxyNFSe proxy(c.get());
    const QString rps = rpsSigiss("77");
    // Nothing is signed: the document comes back byte for byte.
    ASSERT_EQ(proxy.AssinarXML(rps, QString()), rps);
    const QString senha = "senha=" + kSenhaSigiss;

    // Table: the operation, the stand-in's path, the request proper (its element and golden
    // text), what the operation answers.
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, elemento, dourado, resposta;
    };
    const Caso casos[]{
        {"síncrono com cabeçalho",
         [&] { return proxy.EnviarSincrono("  " + rps + "\n", senha + ";Cabecalho=true"); }, "/lote",
         "GerarNota",
         "<GerarNota xmlns=\"urn:sigiss_ws\"><DescricaoRps><ccm>12345</ccm><cnpj>11222333000181</cnpj>"
         "<senha>" +
             kSenhaSigissEscapada +
             "</senha><id_sis_legado>L-9</id_sis_legado><rps_num>77</rps_num>"
             "<valor>10,00</valor><descricaoNF>Banho</descricaoNF></DescricaoRps></GerarNota>",
         "<TipoRetorno>LoteNotas</TipoRetorno>"},
        {"consulta com zeros à esquerda",
         [&] { return proxy.ConsultarNota("0042", senha + ";crc=9;crc_estado=SP"); }, "/notas",
         "ConsultarNotaPrestador",
         "<ConsultarNotaPrestador xmlns=\"urn:sigiss_ws\"><DadosPrestador><ccm>12345</ccm>"
         "<cnpj>11222333000181</cnpj><senha>" +
             kSenhaSigissEscapada +
             "</senha><crc>9</crc>"
             "<crc_estado>SP</crc_estado><aliquota_simples/></DadosPrestador><Nota>0042</Nota>"
             "</ConsultarNotaPrestador>",
         "<Nota>42</Nota>"},
        {"cancelamento pela primeira parte da chave",
         [&] { return proxy.CancelarNota("42_7", senha + ";motivo=Pet & Cia;Cabecalho=true"); }, "/cancela",
         "CancelarNota",
         "<CancelarNota xmlns=\"urn:sigiss_ws\"><DadosCancelaNota><ccm>12345</ccm><cnpj>11222333000181</cnpj>"
         "<senha>" +
             kSenhaSigissEscapada +
             "</senha><nota>42</nota><motivo>Pet &amp; Cia</motivo><email/>"
             "</DadosCancelaNota></CancelarNota>",
         "<Cancelada>true</Cancelada>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_FALSE(requisicao.contains("Signature")) << requisicao.toStdString();
        EXPECT_EQ(ElementoDaRequisicao(requisicao, caso.elemento), caso.dourado) << requisicao.toStdString();
    }

    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("<senha>********</senha>")) << logs.toStdString();
    EXPECT_FALSE(logs.contains(kSenhaSigissEscapada)) << logs.toStdString();
    // The send's logs are named by the RPS number, the query's and the cancellation's by the
    // NFS-e's.
    QStringList nomes;
    for (QDirIterator it(log, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        nomes << it.next();
    for (const char* fim :
         {"_77_enviar_lote_rps_envio.xml", "_0042_consultar_nfse_envio.xml", "_42_cancelar_nfse_envio.xml"})
        EXPECT_TRUE(
            std::any_of(nomes.cbegin(), nomes.cend(), [&](const QString& n) { return n.endsWith(fim); }))
            << fim << "\n"
            << nomes.join('\n').toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "|");
}

// "Resultado" 0 is a refusal: the synchronous send answers "-1;" and its reply log, the
// cancellation "false" with the provider's message.
TEST_F(ProvedorSigissTest, ResultadoZeroEARecusaDoProvedor)
{
    const QString erro =
        QStringLiteral("<Resultado>0</Resultado><DescricaoErros><item><DescricaoErro>Nota ja "
                       "cancelada</DescricaoErro></item></DescricaoErros>");
    ServidorNFSe servidor({{"/lote", rotaSigiss(erro, "GerarNotaResult")},
                           {"/cancela", rotaSigiss(erro, "CancelarNotaResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARILIASP"));
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    const QString sincrono = proxy.EnviarSincrono(rpsSigiss("78"), "senha=x");
    EXPECT_TRUE(sincrono.startsWith("-1;")) << sincrono.toStdString();
    EXPECT_TRUE(sincrono.endsWith("_78_enviar_lote_rps_resposta.xml")) << sincrono.toStdString();
    const QString cancelamento = proxy.CancelarNota("42", "senha=x;Cabecalho=true");
    EXPECT_TRUE(cancelamento.contains("<Cancelada>false</Cancelada><Obs>Nota ja cancelada</Obs>"))
        << cancelamento.toStdString();
}

// What the provider does not offer, a number that is not one, a missing password and the schema
// check asked before sending: each refused with its message before anything leaves.
TEST_F(ProvedorSigissTest, RecusasAntesDeEnviar)
{
    ServidorNFSe servidor({{"/lote", rotaSigiss("<Resultado>1</Resultado>", "GerarNotaResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARILIASP"));
    TznProxyNFSe proxy(c.get());
    const QString indisponivel = "Essa operação não é suportada para esta cidade.";
    const auto direto = [&](const QString& apelido, const QString& numero, const QString& senha) {
        TznParams& p = c->ObterItem(apelido).Parametros();
        p.SetParamValue("NumeroNFSe", numero);
        p.SetParamValue("senha", senha);
        c->ExecutarComando(apelido);
    };
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> casos{
        {"lote assíncrono", [&] { proxy.Enviar(rpsSigiss("1"), "senha=x"); },
         "Envio Assíncrono de NFS-e não disponível para este padrão."},
        {"consulta do lote", [&] { proxy.ConsultarLote("P1", "senha=x"); }, indisponivel},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("1", "1", "1", "senha=x"); }, indisponivel},
        {"número com letra", [&] { proxy.ConsultarNota("4a2", "senha=x"); },
         "Valor inválido para o parâmetro NumeroNFSe"},
        {"cancelamento de número com letra", [&] { direto("CancelarNFSe", "12x", "x"); },
         "Valor inválido para o parâmetro NumeroNFSe"},
        {"consulta sem senha", [&] { direto("ConsultarNFSe", "42", QString()); },
         "Parâmetro \"senha\" não possui valor"},
        {"síncrono sem senha", [&] { proxy.EnviarSincrono(rpsSigiss("1"), "Cabecalho=true"); },
         "Parâmetro Extra \"senha\" não possui valor"},
        {"registro de impressão das notas", [&] { c->ExecutarComando("GerarRegisterXml"); },
         indisponivel + "Para impressão, utilize o comando auxiliar ObterLinkImpressaoNfse."},
    };
    for (const auto& [nome, operacao, mensagem] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
    }
    c->ValidarEsquemaAntesEnvio = true;
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono(rpsSigiss("1"), "senha=x"); }),
              "A opção de validar esquema antes do envio não está disponível para esta cidade.");
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    // The plain TX2 conversion is no operation of the layout (Bauru adds it).
    EXPECT_FALSE(MensagemDaFalha([&] { c->ObterItem("GerarXMLPorTX2"); }).isEmpty());
}

// A password missing from the Extras of the proxy road is a parameter failure, whichever road reads
// it (the synchronous send sets it on the lote item, the query and the cancellation pass it on).
TEST_F(ProvedorSigissTest, SenhaFaltandoNosExtrasEFalhaDeParametro)
{
    ServidorNFSe servidor({{"/lote", rotaSigiss("<Resultado>1</Resultado>", "GerarNotaResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARILIASP"));
    TznProxyNFSe proxy(c.get());
    const std::vector<std::pair<const char*, std::function<void()>>> casos{
        {"envio síncrono", [&] { proxy.EnviarSincrono(rpsSigiss("1"), "Cabecalho=true"); }},
        {"consulta de nota", [&] { proxy.ConsultarNota("42", "crc=1"); }},
        {"cancelamento", [&] { proxy.CancelarNota("42", "senha= ;motivo=x"); }},
    };
    for (const auto& [nome, operacao] : casos) {
        SCOPED_TRACE(nome);
        try {
            operacao();
            ADD_FAILURE() << "ran without the password";
        } catch (const EznNFSeCheckParams& e) {
            EXPECT_EQ(e.Mensagem(), "Parâmetro Extra \"senha\" não possui valor");
        } catch (const EznException& e) {
            ADD_FAILURE() << e.NomeClasse() << ": " << e.Mensagem().toStdString();
        }
    }
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// The print link with a bare or an escaped "&" (both read as one), a missing link, and the
// register of the RPS of a request in print mode 2.
TEST_F(ProvedorSigissTest, LinkDeImpressaoERegistroDosRps)
{
    // Nothing is sent: no provider answers here.
    Servidores(QStringLiteral("https://127.0.0.1:9/"));
    auto c = Componente(QStringLiteral("MARILIASP"));
    const std::vector<std::tuple<const char*, QString, QString>> links{
        {"& solto", "<r><LinkImpressao>https://sigiss.exemplo/nota?a=1&b=2</LinkImpressao></r>",
         "https://sigiss.exemplo/nota?a=1&b=2"},
        {"& escapado", "<r><LinkImpressao>https://sigiss.exemplo/nota?a=1&amp;b=2</LinkImpressao></r>",
         "https://sigiss.exemplo/nota?a=1&b=2"},
        {"texto que não é XML", "Link: <LinkImpressao>https://sigiss.exemplo/n?x=1</LinkImpressao><br>",
         "https://sigiss.exemplo/n?x=1"},
    };
    for (const auto& [nome, xml, esperado] : links) {
        SCOPED_TRACE(nome);
        c->ObterItem("ObterLinkImpressaoNfse").Parametros().SetParamValue("XML", xml);
        EXPECT_EQ(c->ExecutarComando("ObterLinkImpressaoNfse"), esperado);
    }
    c->ObterItem("ObterLinkImpressaoNfse")
        .Parametros()
        .SetParamValue("XML", "<r><Resultado>0</Resultado></r>");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ObterLinkImpressaoNfse"); }),
              "Erro ao obter o link da nfse. Verifique o parâmetro Xml.");

    const int modo = c->ConfiguracoesImpressao.ModoImpressao;
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    c->ObterItem("GerarRegisterXml")
        .Parametros()
        .SetParamValue("XML", "<GerarNota>" + rpsSigiss("1") + rpsSigiss("2") + "</GerarNota>");
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_EQ(registro.count("<Registro><DescricaoRps>"), 2) << registro.toStdString();
    EXPECT_TRUE(registro.contains("<rps_num>2</rps_num>")) << registro.toStdString();
    // The register from the send's log is the link's; a mode the builder does not know is its
    // refusal, not the link's.
    const std::vector<std::pair<int, QString>> modos{
        {3, "Essa operação não é suportada para esta cidade.Para impressão, utilize o comando auxiliar "
            "ObterLinkImpressaoNfse."},
        {0, "Modo não suportado para essa rotina"},
        {1, "Modo não suportado para essa rotina"},
    };
    for (const auto& [outro, mensagem] : modos) {
        SCOPED_TRACE(outro);
        c->ConfiguracoesImpressao.ModoImpressao = outro;
        EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }), mensagem);
    }
    c->ConfiguracoesImpressao.ModoImpressao = modo;
}

// The TX2 onto the provider's "DescricaoRps" through the shipped mapping (its golden text: no
// schema of the provider ships), framed whole by the caller's delimiter, and sent with the
// password in its empty "senha".
TEST_F(ProvedorSigissTest, Tx2ViraADescricaoDoRps)
{
    ServidorNFSe servidor({{"/lote", rotaSigiss("<Resultado>1</Resultado>", "GerarNotaResult")}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("MARILIASP"));
    TznProxyNFSe proxy(c.get());
    const QString dourado =
        "<DescricaoRps><ccm>12345</ccm><cnpj>11222333000181</cnpj><senha/><servico>0502</servico>"
        "<valor>150,00</valor><base>150,00</base><descricaoNF>Banho|Tosa</descricaoNF><tomador_cnpj>"
        "99.888.777/0001-66</tomador_cnpj><tomador_razao>Cliente Teste "
        "Ltda</tomador_razao><tomador_endereco>Rua A"
        "</tomador_endereco><tomador_numero>10</tomador_numero><tomador_bairro>Centro</"
        "tomador_bairro><tomador_CEP>"
        "80000000</tomador_CEP><tomador_cod_cidade>4106902</tomador_cod_cidade><rps_num>77</"
        "rps_num><rps_serie>1"
        "</rps_serie></DescricaoRps>";
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"sem delimitador", QString(), dourado},
        {"delimitado por três barras", "Delimitador=|||", "|||" + dourado + "|||"},
    };
    for (const auto& [nome, extras, esperado] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(proxy.GerarXMLPorTX2(Tx2DaTela(), extras).toStdString(), esperado.toStdString());
    }
    EXPECT_TRUE(
        proxy.EnviarSincrono(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), "senha=k").contains("Resultado"));
    const QString pedido = ElementoDaRequisicao(servidor.Requisicoes().last(), "DescricaoRps");
    EXPECT_TRUE(pedido.contains("<cnpj>11222333000181</cnpj><senha>k</senha><servico>"))
        << pedido.toStdString();
}
