#include "fiscal/nfse/engine/proxy_nfse.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <tuple>

// SISTEMAS4R driven through the proxy road against the provider stand-in: the TX2 converted onto the
// provider's 2.0 schema (the shipped ISSONLINE4R one) only for a synchronous send, nothing signed,
// the cancellation in the layout's envelope with the city's IBGE code and its code "0" as "1", the
// lote query in production only; the rest refused before anything leaves.

namespace {

const QString kNs4R = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kEsquema4R = QStringLiteral("nfse-municipal/ISSONLINE4R/nfsev20.xsd");

// The schema lists a signature after each of these elements that the provider never asks for (it
// takes the documents unsigned): for the check, the empty signature the engine's template gives is
// put where the schema wants one; everything else is checked as sent.
QString ComAssinaturasDoEsquema4R(QString xml, const QStringList& depoisDe)
{
    const QString assinatura = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue></Reference>"
        "</SignedInfo><SignatureValue></SignatureValue></Signature>");
    for (const QString& fim : depoisDe)
        xml.replace(fim, fim + assinatura);
    return xml;
}

} // namespace

class ProvedorSistemas4RTest : public ProvedorTeste
{
protected:
    ProvedorSistemas4RTest()
        : ProvedorTeste({{"ITAPETININGASP", "SISTEMAS4R", "Id"}, {"CIDADESEMCODIGOSP", "SISTEMAS4R", "Id"}})
    {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
};

TEST_F(ProvedorSistemas4RTest, EmiteSincronoECancelaNoEsquemaDoProvedor)
{
    ServidorNFSe servidor(
        {{"/lote",
          RotaProvedor(QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<Protocolo>4R-1</Protocolo><ListaNfse><CompNfse><Nfse><InfNfse>"
                                      "<Numero>15</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
                                      "</EnviarLoteRpsSincronoResposta>")
                           .arg(kNs4R))},
         {"/lote-consulta",
          RotaProvedor(
              QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><Situacao>4</Situacao><ListaNfse>"
                             "<CompNfse><Nfse><InfNfse><Numero>15</Numero></InfNfse></Nfse></CompNfse>"
                             "</ListaNfse></ConsultarLoteRpsResposta>")
                  .arg(kNs4R))},
         {"/cancela",
          RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento>"
                                      "<NfseCancelamento/></RetCancelamento></CancelarNfseResposta>")
                           .arg(kNs4R))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ITAPETININGASP"));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    const QString xml =
        proxy.GerarXMLPorTX2(Tx2DaTela(QStringLiteral("99.888.777/0001-66"), QStringLiteral("Vacinação")),
                             QStringLiteral("EnvioSincrono=true"));
    // Nothing is signed: the document comes back byte for byte.
    const QString lote = proxy.AssinarXML(xml, QString());
    ASSERT_EQ(lote, xml);
    const QString ibge = c->CodigoIBGEDaCidade().trimmed();
    ASSERT_EQ(ibge, "3522307");

    // Table: the operation, the stand-in's path, the request proper, what it holds and lacks,
    // the signatures the schema wants where the provider takes none, what the operation answers.
    struct Caso
    {
        const char* nome;
        std::function<QString()> operacao;
        QString caminho, elemento;
        QStringList contem{}, sem{}, assinaturasApos{};
        QString resposta{};
        QString esquema = kEsquema4R;
    };
    const Caso casos[]{
        {.nome = "lote síncrono, checado no esquema antes",
         .operacao =
             [&] {
                 c->ValidarEsquemaAntesEnvio = true;
                 const QString r = proxy.EnviarSincrono(lote, QString());
                 c->ValidarEsquemaAntesEnvio = false;
                 return r;
             },
         .caminho = "/lote",
         .elemento = "EnviarLoteRpsSincronoEnvio",
         .contem = {"<InfDeclaracaoPrestacaoServico><Rps>", "<Competencia>2026-12-14T00:00:00</Competencia>",
                    "<DataEmissao>2026-12-14T10:20:30</DataEmissao>",
                    "<Discriminacao>Vacinacao</Discriminacao>"},
         .sem = {"Signature", "InfDeclaracaoPrestacaoServico Id", "Vacinação"},
         .assinaturasApos = {"</InfDeclaracaoPrestacaoServico>", "</LoteRps>"},
         .resposta = "<Numero>15</Numero>"},
        {.nome = "consulta do lote em produção",
         .operacao =
             [&] {
                 c->Ambiente = akProducao;
                 const QString r = proxy.ConsultarLote("4R-1", "Cabecalho=true");
                 c->Ambiente = akHomologacao;
                 return r;
             },
         .caminho = "/lote-consulta",
         .elemento = "ConsultarLoteRpsEnvio",
         .contem = {"<Protocolo>4R-1</Protocolo>"},
         .resposta = "<TipoRetorno>LoteNotas</TipoRetorno>",
         // The ABRASF 1.0 query the provider answers, not a document of its own schema.
         .esquema = "nfse-municipal/ABRASF/nfse.xsd"},
        {.nome = "cancelamento pela chave, código 0 como 1",
         .operacao = [&] { return proxy.CancelarNota("15", QString()); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .contem =
             {"<Numero>15</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
              "</InscricaoMunicipal><CodigoMunicipio>3522307</CodigoMunicipio>",
              "<CodigoCancelamento>1</CodigoCancelamento>"},
         .sem = {"Signature"},
         .assinaturasApos = {"</InfPedidoCancelamento>"},
         .resposta = "CancelarNfseResposta"},
        {.nome = "cancelamento com o código dado",
         .operacao = [&] { return proxy.CancelarNota("15", "CodigoCancelamento=2"); },
         .caminho = "/cancela",
         .elemento = "CancelarNfseEnvio",
         .contem = {"<CodigoCancelamento>2</CodigoCancelamento>"},
         .assinaturasApos = {"</InfPedidoCancelamento>"},
         .resposta = "CancelarNfseResposta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString resposta = caso.operacao();
        EXPECT_TRUE(resposta.contains(caso.resposta)) << resposta.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caso.caminho);
        const QString requisicao = servidor.Requisicoes().last();
        EXPECT_EQ(requisicao.count(QStringLiteral("Envelope ")), 1) << requisicao.toStdString();
        const QString pedido = ElementoDaRequisicao(requisicao, caso.elemento);
        ASSERT_FALSE(pedido.isEmpty()) << requisicao.toStdString();
        for (const QString& trecho : caso.contem)
            EXPECT_TRUE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        for (const QString& trecho : caso.sem)
            EXPECT_FALSE(pedido.contains(trecho)) << trecho.toStdString() << "\n" << pedido.toStdString();
        ValidarContraEsquemaOficial(ComAssinaturasDoEsquema4R(pedido, caso.assinaturasApos), caso.esquema);
    }
    // One print pointer file per RPS of the taken lote.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_77_1_1.txt"});
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
    // The print register lists the lote's one RPS (the declaration inside it is no other RPS).
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", lote);
    EXPECT_EQ(c->ExecutarComando("GerarRegisterXml").count("<Registro><Rps>"), 1);
}

// Refused before anything leaves: the asynchronous send and its conversion, the NFS-e query, the
// lote query in homologation, a TX2 of two RPS.
TEST_F(ProvedorSistemas4RTest, RecusasAntesDeEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ITAPETININGASP"));
    TznProxyNFSe proxy(c.get());
    const std::vector<Recusa> recusas{
        {"conversão assíncrona", [&] { proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono = true"); },
         "Geração de Xml Assíncrono não suportado pelo padrão Sistemas4R."},
        {"envio assíncrono", [&] { proxy.Enviar("<EnviarLoteRpsSincronoEnvio/>", QString()); },
         "Envio Assíncrono de NFS-e não disponível para este padrão"},
        {"consulta de NFS-e", [&] { proxy.ConsultarNota("15", QString()); },
         "Essa operação não é suportada para esta cidade."},
        {"consulta do lote em homologação", [&] { proxy.ConsultarLote("4R-1", QString()); },
         "Consulta de Lote não disponível no ambiente de homologação."},
        {"dois RPS num lote", [&] { proxy.GerarXMLPorTX2(Tx2DeDoisRps(), "EnvioSincrono=true"); },
         "O padrão Sistemas4R aceita um só RPS por lote."},
    };
    VerificarRecusas(recusas);
    // With the schema check asked for, a document against the schema goes nowhere (the signatures
    // the provider does not ask for are no error).
    c->ValidarEsquemaAntesEnvio = true;
    const QString lote = proxy.GerarXMLPorTX2(Tx2DaTela(), "EnvioSincrono=true");
    EXPECT_TRUE(MensagemDaFalha([&] {
                    proxy.EnviarSincrono(
                        QString(lote).replace(QRegularExpression("<Competencia>[^<]*</Competencia>"), ""),
                        QString());
                }).startsWith("O arquivo contém 1 ou mais erros na validação de esquema:"));
    c->ValidarEsquemaAntesEnvio = false;
    // Any letter case of the synchronous flag converts.
    EXPECT_TRUE(
        proxy.GerarXMLPorTX2(Tx2DaTela(), "envioSincrono=TRUE").contains("EnviarLoteRpsSincronoEnvio"));
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// A city the municipality list gives no IBGE code: the cancellation names municipality "0" and the
// provider answers for it.
TEST_F(ProvedorSistemas4RTest, CancelamentoNumaCidadeSemCodigoIbge)
{
    ServidorNFSe servidor(
        {{"/cancela", RotaProvedor(QStringLiteral("<CancelarNfseResposta xmlns=\"%1\">"
                                                  "<ListaMensagemRetorno/></CancelarNfseResposta>")
                                       .arg(kNs4R))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("ITAPETININGASP"));
    c->ListaMunicipios << QStringLiteral("CIDADESEMCODIGOSP=");
    c->setCidade(QStringLiteral("CIDADESEMCODIGOSP"));
    TznProxyNFSe proxy(c.get());
    proxy.CancelarNota("15", QString());
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString pedido = ElementoDaRequisicao(servidor.Requisicoes().last(), "CancelarNfseEnvio");
    EXPECT_TRUE(pedido.contains("<CodigoMunicipio>0</CodigoMunicipio>")) << pedido.toStdString();
}
