#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/saopaulo_comum.h"
#include "support/certificados_teste.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <tuple>

// São Paulo and Blumenau against the provider stand-in: the RPS signature text of the key fields,
// its RSA-SHA1 signature checked by `openssl dgst` with the certificate's public key, the lote and
// every request document valid against the provider's published schema (PAULISTANA) and signed as
// xmlsec1 verifies, the refusal of homologation, the proxy road's answers and the print register.

namespace {

const QString kNsSaoPaulo = QStringLiteral("http://www.prefeitura.sp.gov.br/nfe");

QString RpsSaoPaulo(const QString& numero, const QString& tributacao = QStringLiteral("T"))
{
    return QStringLiteral(
               "<RPS xmlns=\"\"><Assinatura>%1</Assinatura><ChaveRPS><InscricaoPrestador>39616924</"
               "InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>%2</NumeroRPS></ChaveRPS><TipoRPS>RPS</"
               "TipoRPS><DataEmissao>2024-03-05</DataEmissao><StatusRPS>N</StatusRPS><TributacaoRPS>%3</"
               "TributacaoRPS><ValorServicos>1500.00</ValorServicos><ValorDeducoes>0.00</ValorDeducoes>"
               "<CodigoServico>2658</CodigoServico><AliquotaServicos>0.05</AliquotaServicos><ISSRetido>false</"
               "ISSRetido><CPFCNPJTomador><CNPJ>11222333000181</CNPJ></CPFCNPJTomador><RazaoSocialTomador>"
               "Clínica Pet</RazaoSocialTomador><Discriminacao>Banho e tosa</Discriminacao></RPS>")
        .arg(QString(40, QLatin1Char('0')), numero, tributacao);
}

QString LoteSaoPaulo(int quantidade, const QString& tributacao = QStringLiteral("T"))
{
    QString rps;
    for (int i = 1; i <= quantidade; ++i)
        rps += RpsSaoPaulo(QString::number(i), tributacao);
    return QStringLiteral("<PedidoEnvioLoteRPS xmlns=\"%1\"><Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>"
                          "<CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><transacao>true</transacao><dtInicio>"
                          "2024-03-05</dtInicio><dtFim>2024-03-05</dtFim><QtdRPS>%2</QtdRPS><ValorTotalServicos>"
                          "%3</ValorTotalServicos></Cabecalho>%4</PedidoEnvioLoteRPS>")
        .arg(kNsSaoPaulo)
        .arg(quantidade)
        .arg(quantidade * 1500)
        .arg(rps);
}

// The signature parameters of the model, by name.
TznParams ParametrosAssinatura(const std::vector<std::pair<QString, QString>>& valores)
{
    TznParams p;
    for (const char* n : {"InscricaoPrestador", "SerieRPS", "NumeroRPS", "DataEmissao", "TributacaoRPS",
                          "StatusRPS", "ISSRetido", "ValorServicos", "ValorDeducoes", "CodigoServico",
                          "CPFCNPJTomador"})
        p.RegisterParam(QLatin1String(n));
    for (const auto& [nome, valor] : valores)
        p.SetParamValue(nome, valor);
    return p;
}

const std::vector<std::pair<QString, QString>> kRpsDoExemplo{
    {"InscricaoPrestador", "123"},    {"SerieRPS", "A"},          {"NumeroRPS", "15"},
    {"DataEmissao", "2024-03-05"},    {"TributacaoRPS", "T"},     {"StatusRPS", "N"},
    {"ISSRetido", "false"},           {"ValorServicos", "1500.00"}, {"ValorDeducoes", ""},
    {"CodigoServico", "2658"},        {"CPFCNPJTomador", "11222333000181"}};

std::vector<std::pair<QString, QString>> Com(std::vector<std::pair<QString, QString>> base, const QString& nome,
                                             const QString& valor)
{
    for (auto& [n, v] : base)
        if (n == nome)
            v = valor;
    return base;
}

// `openssl dgst -sha1 -verify` of a base64 signature over a text, with the public key of the
// company's certificate: 0 when it verifies.
int VerificarComOpenssl(const QString& texto, const QString& assinaturaBase64, QString* saida)
{
    QTemporaryDir dir;
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    const auto gravar = [&](const char* nome, const QByteArray& dados) {
        QFile f(dir.filePath(QLatin1String(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    };
    const QString textoArq = gravar("texto.txt", texto.toLatin1());
    const QString assinaturaArq = gravar("assinatura.bin", QByteArray::fromBase64(assinaturaBase64.toLatin1()));
    const QString certArq = dir.filePath("cert.pem"), chaveArq = dir.filePath("pub.pem");
    if (Executar("openssl", {"pkcs12", "-in", cert.clientePfx, "-nokeys", "-clcerts", "-passin",
                             "pass:" + cert.senha, "-out", certArq},
                 saida) != 0)
        return -1;
    if (Executar("openssl", {"x509", "-in", certArq, "-pubkey", "-noout", "-out", chaveArq}, saida) != 0)
        return -1;
    return Executar("openssl", {"dgst", "-sha1", "-verify", chaveArq, "-signature", assinaturaArq, textoArq},
                    saida);
}

// The document the request carries in the provider's operation ("MensagemXML").
QString DocumentoDoPedido(const QString& requisicao, const QString& raiz)
{
    return ElementoDaRequisicao(requisicao, raiz);
}

} // namespace

class ProvedorSaoPauloTest : public ProvedorTeste
{
protected:
    ProvedorSaoPauloTest() : ProvedorTeste({{"SAOPAULO", "SaoPaulo", "Id"}, {"BLUMENAU", "BLUMENAU", "Id"}}) {}
    std::unique_ptr<TznNFSe> ComponenteSP(const QString& cidade = QStringLiteral("SAOPAULO"))
    {
        auto c = Componente(cidade);
        // An inscription without the certificate's password ("1234") in it, which every log masks.
        c->InscricaoMunicipal = QStringLiteral("39616924");
        return c;
    }
};

// The fixed-width text: the published example, the taker's kinds, values longer than their width,
// the lists whose letter case counts and each city's taxation codes.
TEST_F(ProvedorSaoPauloTest, TextoDaAssinaturaDoRps)
{
    const QStringList sp{"T", "F", "A", "B", "M", "N", "X", "V", "P", "C"}, blumenau{"T", "F", "I", "J"};
    const QString exemplo = "00000123A    00000000001520240305TNN000000000150000" + QString(15, '0') +
                            "026582" + "11222333000181";
    ASSERT_EQ(exemplo.size(), 86);
    const std::vector<std::tuple<const char*, std::vector<std::pair<QString, QString>>, QStringList, QString>>
        casos{
            {"exemplo", kRpsDoExemplo, sp, exemplo},
            {"tomador sem documento", Com(kRpsDoExemplo, "CPFCNPJTomador", ""), sp,
             exemplo.left(71) + "3" + QString(14, '0')},
            {"tomador com CPF", Com(kRpsDoExemplo, "CPFCNPJTomador", "39616924901"), sp,
             exemplo.left(71) + "1" + "00039616924901"},
            {"número de 13 dígitos fica inteiro", Com(kRpsDoExemplo, "NumeroRPS", "3961692490123"), sp,
             exemplo.left(13) + "3961692490123" + exemplo.mid(25)},
            {"ISS retido", Com(kRpsDoExemplo, "ISSRetido", "true"), sp, exemplo.left(35) + "S" + exemplo.mid(36)},
            {"Blumenau aceita I", Com(kRpsDoExemplo, "TributacaoRPS", "I"), blumenau,
             exemplo.left(33) + "I" + exemplo.mid(34)},
            // The amounts are signed as cents whatever decimals the lote wrote them with.
            {"valor sem casas decimais", Com(kRpsDoExemplo, "ValorServicos", "1500"), sp, exemplo},
            {"valor com uma casa decimal", Com(kRpsDoExemplo, "ValorServicos", "1500.5"), sp,
             exemplo.left(36) + "000000000150050" + exemplo.mid(51)},
            {"dedução sem casas decimais", Com(kRpsDoExemplo, "ValorDeducoes", "12"), sp,
             exemplo.left(51) + "000000000001200" + exemplo.mid(66)},
        };
    for (const auto& [nome, valores, tributacoes, esperado] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(valores), tributacoes), esperado);
    }
    VerificarRecusas({
        {"True com maiúscula",
         [&] { TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(Com(kRpsDoExemplo, "ISSRetido", "True")), sp); },
         "Valor inválido para o parâmetro ISSRetido"},
        {"São Paulo recusa I",
         [&] { TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(Com(kRpsDoExemplo, "TributacaoRPS", "I")), sp); },
         "Valor inválido para o parâmetro TributacaoRPS"},
        {"Blumenau recusa A",
         [&] {
             TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(Com(kRpsDoExemplo, "TributacaoRPS", "A")), blumenau);
         },
         "Valor inválido para o parâmetro TributacaoRPS"},
        {"documento de 12 caracteres",
         [&] {
             TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(Com(kRpsDoExemplo, "CPFCNPJTomador", "396169249012")),
                                        sp);
         },
         "Valor inválido para o parâmetro CPFCNPJTomador"},
        {"série obrigatória",
         [&] { TextoAssinaturaRpsSaoPaulo(ParametrosAssinatura(Com(kRpsDoExemplo, "SerieRPS", " ")), sp); },
         "Parâmetro \"SerieRPS\" não possui valor"},
        // Two faults in one RPS: the first in the text's order is the one told.
        {"inscrição vazia antes do ISS retido",
         [&] {
             TextoAssinaturaRpsSaoPaulo(
                 ParametrosAssinatura(Com(Com(kRpsDoExemplo, "InscricaoPrestador", ""), "ISSRetido", "True")),
                 sp);
         },
         "Parâmetro \"InscricaoPrestador\" não possui valor"},
        {"tributação antes do documento do tomador",
         [&] {
             TextoAssinaturaRpsSaoPaulo(
                 ParametrosAssinatura(
                     Com(Com(kRpsDoExemplo, "CPFCNPJTomador", "396169249012"), "TributacaoRPS", "I")),
                 sp);
         },
         "Valor inválido para o parâmetro TributacaoRPS"},
    });

    // The cancellation's text: the inscription is asked for before the number.
    auto c = ComponenteSP();
    TznCollectionItem& cancelamento = c->ObterItem("GerarAssinaturaAdicionalCancelamento");
    cancelamento.Parametros().SetParamValue("InscricaoPrestador", "");
    cancelamento.Parametros().SetParamValue("NumeroNFe", "");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarAssinaturaAdicionalCancelamento"); }),
              "Parâmetro \"InscricaoPrestador\" não possui valor");
}

// The lote signed by "AssinarXML_ViaProxy": each RPS's signature verifies with `openssl dgst` over its
// text, the lote is valid against the published schema and its signature verifies with xmlsec1;
// Blumenau's lote too, with the signer's other way.
TEST_F(ProvedorSaoPauloTest, LoteAssinadoValidoEVerificado)
{
    for (const char* cidade : {"SAOPAULO", "BLUMENAU"}) {
        SCOPED_TRACE(cidade);
        Servicos({});
        auto c = ComponenteSP(QLatin1String(cidade));
        TznProxyNFSe proxy(c.get());
        const QString assinado = proxy.AssinarXML(LoteSaoPaulo(2), QString());
        ValidarContraEsquemaOficial(assinado, "nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd");
        VerificarAssinaturas(assinado, "Id", 1);
        EXPECT_TRUE(assinado.contains("Clinica Pet")) << "sem acentos";
        TznXPath doc(assinado);
        const auto assinaturas = doc.Selecionar("//*[local-name()='RPS']/*[local-name()='Assinatura']");
        ASSERT_EQ(assinaturas.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const QString texto = QStringLiteral("39616924A    %1").arg(i + 1, 12, 10, QLatin1Char('0')) +
                                  "20240305TNN000000000150000" + QString(15, '0') + "026582" + "11222333000181";
            QString saida;
            EXPECT_EQ(VerificarComOpenssl(texto, ValorDoNo(assinaturas[size_t(i)]), &saida), 0)
                << saida.toStdString();
        }
    }
}

// The web services through the proxy road: the lote to the test service in homologation and its
// pointer files, the queries and the cancellation in production, each document valid against its
// schema and signed, the answers as the screen reads them; homologation refuses the queries.
TEST_F(ProvedorSaoPauloTest, ServicosPeloProxy)
{
    const QString retornoLote =
        "<RetornoEnvioLoteRPS xmlns=\"" + kNsSaoPaulo +
        "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>4321"
        "</NumeroLote></InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>";
    const QString nfe =
        "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>39616924</InscricaoPrestador><NumeroNFe>901</NumeroNFe>"
        "<CodigoVerificacao>AB12CD</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2024-03-05T10:00:00"
        "</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>A</SerieRPS>"
        "<NumeroRPS>2</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS><StatusNFe>C</StatusNFe></NFe>";
    const QString retornoConsulta = "<RetornoConsulta xmlns=\"" + kNsSaoPaulo +
                                    "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho>" +
                                    nfe + "</RetornoConsulta>";
    const QString retornoCancelamento =
        "<RetornoCancelamentoNFe xmlns=\"" + kNsSaoPaulo +
        "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho><Alerta xmlns=\"\"><Codigo>"
        "203</Codigo><Descricao>NFS-e já cancelada</Descricao></Alerta></RetornoCancelamentoNFe>";
    const auto rota = [](const QString& corpo) {
        return QJsonObject{{"soap", "1.1"}, {"modo", "escapado"}, {"corpo", corpo}, {"resultado", "RetornoXML"}};
    };
    ServidorNFSe servidor({{"/teste", rota(retornoLote)},
                           {"/consulta", rota(retornoConsulta)},
                           {"/lote", rota(retornoConsulta)},
                           {"/cancela", rota(retornoCancelamento)}});
    Servicos({{"testeenvio", servidor.Url("/teste")},
              {"consultaNFe", servidor.Url("/consulta")},
              {"consultaLote", servidor.Url("/lote")},
              {"cancelamentoNFe", servidor.Url("/cancela")}});
    auto c = ComponenteSP();
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    // Homologation: the lote goes to the test service; the queries are refused before anything.
    const QString lote = proxy.AssinarXML(LoteSaoPaulo(2), QString());
    EXPECT_EQ(proxy.Enviar(lote, QString()), "4321");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/teste");
    EXPECT_EQ(DocumentoDoPedido(servidor.Requisicoes().at(0), "PedidoEnvioLoteRPS"),
              ElementoDaRequisicao(lote, "PedidoEnvioLoteRPS"));
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList(QDir::Files, QDir::Name),
              (QStringList{"39616924_1_A_RPS.txt", "39616924_2_A_RPS.txt"}));
    VerificarRecusas({{"consulta em homologação", [&] { proxy.ConsultarNota("901", QString()); },
                       "Esta operação não está mais disponível para o ambiente de homologação."}});
    ASSERT_EQ(servidor.Requisicoes().size(), 1);

    c->Ambiente = akProducao;
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QString, QString, QString>>
        casos{{"nota pelo número", [&] { return proxy.ConsultarNota("901", QString()); }, "/consulta",
               "PedidoConsultaNFe", "<ChaveNFe><InscricaoPrestador>39616924</InscricaoPrestador><NumeroNFe>901",
               "<NumeroNFe>901</NumeroNFe>"},
              {"nota pelo RPS", [&] { return proxy.ConsultarNFSePorRPS("2", "A", "RPS", QString()); },
               "/consulta", "PedidoConsultaNFe",
               "<ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>2<",
               "<NumeroNFe>901</NumeroNFe>"},
              {"lote com cabeçalho", [&] { return proxy.ConsultarLote("4321", "Cabecalho=true"); }, "/lote",
               "PedidoConsultaLote", "<NumeroLote>4321</NumeroLote>",
               "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote><NotasCanceladas><NumeroNfse>"
               "901</NumeroNfse></NotasCanceladas>"},
              {"cancelamento com alerta não confirmado",
               [&] { return proxy.CancelarNota("901_AB12CD", "Cabecalho=true"); }, "/cancela",
               "PedidoCancelamentoNFe", "<NumeroNFe>901</NumeroNFe></ChaveNFe><AssinaturaCancelamento>",
               "<Cancelada>false</Cancelada><Obs>NFS-e já cancelada</Obs>"}};
    const std::map<QString, QString> esquemas{{"PedidoConsultaNFe", "PedidoConsultaNFe_v01.xsd"},
                                              {"PedidoConsultaLote", "PedidoConsultaLote_v01.xsd"},
                                              {"PedidoCancelamentoNFe", "PedidoCancelamentoNFe_v01.xsd"}};
    for (const auto& [nome, operacao, caminho, raiz, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString documento = DocumentoDoPedido(servidor.Requisicoes().last(), raiz);
        EXPECT_TRUE(documento.contains(contem)) << documento.toStdString();
        ValidarContraEsquemaOficial(documento, "nfse-municipal/PAULISTANA/" + esquemas.at(raiz));
        VerificarAssinaturas(documento, "Id", 1);
    }
    // A query by RPS after a query by number carries no NFS-e key over, and the other way round.
    EXPECT_FALSE(DocumentoDoPedido(servidor.Requisicoes().at(2), "PedidoConsultaNFe").contains("ChaveNFe"));
    EXPECT_FALSE(DocumentoDoPedido(servidor.Requisicoes().at(1), "PedidoConsultaNFe").contains("ChaveRPS"));

    // The cancellation's own signature: the inscription in 8 digits and the number in 12.
    TznXPath cancelamento(DocumentoDoPedido(servidor.Requisicoes().last(), "PedidoCancelamentoNFe"));
    QString saida;
    EXPECT_EQ(VerificarComOpenssl("39616924000000000901",
                                  ValorDoNo(cancelamento.Selecionar("//*[local-name()='AssinaturaCancelamento']")
                                                .front()),
                                  &saida),
              0)
        << saida.toStdString();

    // The print register: the NF-e of a reply with its RPS, found through the send's pointer file.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", retornoConsulta);
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Registro><RPS><Assinatura>")) << impressao.toStdString();
    EXPECT_FALSE(impressao.contains("<Rps>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<NumeroRPS>2</NumeroRPS>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Nfse><NFe><ChaveNFe>")) << impressao.toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "|");
    VerificarRecusas({{"envio síncrono", [&] { proxy.EnviarSincrono(lote, QString()); },
                       "Envio Síncrono de NFS-e não disponível para este padrão"},
                      {"alias do ABRASF", [&] { c->ExecutarComando("ConsultarNFSe"); },
                       "Comando \"ConsultarNFSe\" não foi encontrado"}});
}

// Blumenau: the queries go in homologation too, replies are unescaped before they are logged, and
// the print page's links of every NF-e of a reply, one per line.
TEST_F(ProvedorSaoPauloTest, BlumenauConsultaEmHomologacaoELinks)
{
    const QString nfe = "<NFe><ChaveNFe><InscricaoPrestador>%1</InscricaoPrestador><NumeroNFe>%2</NumeroNFe>"
                        "<CodigoVerificacao>%3</CodigoVerificacao></ChaveNFe></NFe>";
    const QString retorno = "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>" +
                            nfe.arg("39616924", "901", "AB12") + nfe.arg("39616924", "902", "CD34") +
                            "</RetornoConsulta>";
    ServidorNFSe servidor({{"/consulta", QJsonObject{{"soap", "1.1"},
                                                    {"modo", "escapado"},
                                                    {"corpo", retorno},
                                                    {"resultado", "RetornoXML"}}}});
    Servicos({{"consultaNFe", servidor.Url("/consulta")}});
    auto c = ComponenteSP(QStringLiteral("BLUMENAU"));
    TznProxyNFSe proxy(c.get());
    const QString r = proxy.ConsultarNota("901", QString());
    EXPECT_TRUE(r.contains("<NumeroNFe>902</NumeroNFe>")) << r.toStdString();
    TznCollectionItem& link = c->ObterItem("GerarLinkImpressaoNfse");
    link.Parametros().SetParamValue("XML", r);
    EXPECT_EQ(c->ExecutarComando("GerarLinkImpressaoNfse"),
              "https://nfse.blumenau.sc.gov.br/contribuinte/notaprint.aspx?inscricao=39616924&nf=901&verificacao="
              "AB12\r\nhttps://nfse.blumenau.sc.gov.br/contribuinte/notaprint.aspx?inscricao=39616924&nf=902&"
              "verificacao=CD34");
    link.Parametros().SetParamValue("XML", "<RetornoConsulta/>");
    VerificarRecusas({{"sem NF-e", [&] { c->ExecutarComando("GerarLinkImpressaoNfse"); },
                       "Não foi possível encontrar NFS-e no XML"}});

    // The print register of a reply that holds no RPS: Blumenau's records go without an RPS part
    // (no look-up, so NF-e without an RPS key print), while São Paulo looks for each RPS; given the
    // send's log, Blumenau looks too.
    auto sp = ComponenteSP();
    for (TznNFSe* componente : {c.get(), sp.get()}) {
        componente->ConfiguracoesImpressao.ModoImpressao = 3;
        componente->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", r);
    }
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_EQ(impressao.count("<Registro><Nfse><NFe>"), 2) << impressao.toStdString();
    EXPECT_FALSE(impressao.contains("<Rps>")) << impressao.toStdString();
    EXPECT_EQ(MensagemDaFalha([&] { sp->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar o nó \"NumeroRPS\" na NFSe");
    c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("RpsLogEnvio", LoteSaoPaulo(1));
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar o nó \"NumeroRPS\" na NFSe");
}

// Figures, not checks (run with --gtest_also_run_disabled_tests, on one core): a 50-RPS lote signed
// (every RPS's text signature, then the lote) and checked against the published schema, beside the
// bare RPS text signature and the bare lote signature measured in the same run.
TEST_F(ProvedorSaoPauloTest, DISABLED_BenchmarkSaoPaulo)
{
    Servicos({});
    auto c = ComponenteSP();
    TznProxyNFSe proxy(c.get());
    const QString lote = LoteSaoPaulo(50);
    QString semAssinaturas = lote;
    semAssinaturas.remove(QRegularExpression(QStringLiteral("<Assinatura>0+</Assinatura>")));
    const QString esquema =
        QDir(PastaSchemasInstalados()).filePath("nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd");
    QStringList erros;
    ASSERT_TRUE(ValidarComEsquema(proxy.AssinarXML(lote, QString()).toUtf8(), esquema, erros))
        << erros.join('\n').toStdString();
    TznCollectionItem& rps = c->ObterItem("GerarAssinaturaAdicional");
    for (const auto& [nome, valor] : kRpsDoExemplo)
        rps.Parametros().SetParamValue(nome, valor);
    const double textoMs = MedianaMs(201, [&] { c->ExecutarComando("GerarAssinaturaAdicional"); });
    const double loteSoMs = MedianaMs(21, [&] { proxy.AssinarXML(semAssinaturas, QString()); });
    const double loteMs = MedianaMs(9, [&] {
        QStringList e;
        ValidarComEsquema(proxy.AssinarXML(lote, QString()).toUtf8(), esquema, e);
    });
    std::printf("SaoPaulo: lote de 50 RPS assinado (texto de cada RPS e o lote) e validado (mediana) %.2f ms "
                "(%.0f RPS por segundo; meta 1000)\n  assinatura do texto de um RPS %.3f ms; assinatura do lote "
                "sem as dos RPS %.2f ms; razão lote / (50 textos + lote) %.2f\n",
                loteMs, 50.0 * 1000.0 / loteMs, textoMs, loteSoMs, loteMs / (50 * textoMs + loteSoMs));
}

// The TX2 in the provider's field names onto the lote: each RPS without a signature gets the
// placeholder the signer fills, and the signed lote is valid against the published schema.
TEST_F(ProvedorSaoPauloTest, Tx2ViraLoteAssinavel)
{
    Servicos({});
    auto c = ComponenteSP();
    TznProxyNFSe proxy(c.get());
    QString tx2 = "formato=tx2\nINCLUIR\nCNPJRemetente=11222333000181\nTransacao=true\ndtInicio=2024-03-05\n"
                  "dtFim=2024-03-05\nQtdRPS=2\nValorTotalServicos=3000.00\nVersao=1\nSALVAR\n";
    for (int i = 1; i <= 2; ++i)
        tx2 += QStringLiteral("INCLUIRRPS\nInscricaoPrestador=39616924\nSerieRPS=A\nNumeroRPS=%1\nTipoRPS=RPS\n"
                              "DataEmissao=2024-03-05\nStatusRPS=N\nTributacaoRPS=T\nValorServicos=1500.00\n"
                              "ValorDeducoes=0.00\nCodigoServico=2658\nAliquotaServicos=0.05\nISSRetido=false\n"
                              "CNPJTomador=11222333000181\nRazaoSocialTomador=Clinica Pet\nDiscriminacao=Banho\n"
                              "SALVARRPS\n")
                   .arg(i);
    const QString xml = proxy.GerarXMLPorTX2(tx2, QString());
    EXPECT_EQ(xml.count("<Assinatura>" + QString(40, '0') + "</Assinatura>"), 2) << xml.toStdString();
    const QString assinado = proxy.AssinarXML(xml, QString());
    ValidarContraEsquemaOficial(assinado, "nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd");
    VerificarAssinaturas(assinado, "Id", 1);
}

// The proxy send's answer: in homologation São Paulo's test service may answer the number "0",
// which counts there; a reply without success is "-1;" and the reply log, in either environment.
TEST_F(ProvedorSaoPauloTest, RespostaDoEnvioPeloAmbiente)
{
    const auto retorno = [](const char* sucesso, const char* numero) {
        return QJsonObject{{"soap", "1.1"},
                           {"modo", "escapado"},
                           {"resultado", "RetornoXML"},
                           {"corpo", QStringLiteral("<RetornoEnvioLoteRPS><Cabecalho><Sucesso>%1</Sucesso>"
                                                    "<InformacoesLote><NumeroLote>%2</NumeroLote></InformacoesLote>"
                                                    "</Cabecalho></RetornoEnvioLoteRPS>")
                                         .arg(QLatin1String(sucesso), QLatin1String(numero))}};
    };
    ServidorNFSe servidor({{"/teste", retorno("true", "0")}, {"/producao", retorno("false", "55")}});
    Servicos({{"testeenvio", servidor.Url("/teste")}, {"envioLoteRPS", servidor.Url("/producao")}});
    auto c = ComponenteSP();
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(LoteSaoPaulo(1), QString());
    // A print folder that cannot be made costs the pointer files only: the taken lote is answered.
    Escrever("ocupado", "um arquivo, não uma pasta");
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("ocupado/Impressao"));
    EXPECT_EQ(proxy.Enviar(lote, QString()), "0");
    EXPECT_FALSE(QFileInfo::exists(Caminho("ocupado/Impressao")));
    c->Ambiente = akProducao;
    const QString falha = proxy.Enviar(lote, QString());
    EXPECT_TRUE(falha.startsWith("-1;") && falha.contains("envio_lote_rps_resposta")) << falha.toStdString();
    EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/producao");
}

// The common fields of the model's documents: an RPS's number and series by its record, the
// sender's document from the header, the RPS count; a field past the nine is refused.
TEST_F(ProvedorSaoPauloTest, CamposComunsDoLote)
{
    Servicos({});
    auto c = ComponenteSP();
    TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
    p.SetParamValue("XML", LoteSaoPaulo(3));
    const std::vector<std::tuple<const char*, const char*, QString>> casos{
        {"0", "2", "2"}, {"1", "3", "A"}, {"4", "1", "11222333000181"}, {"7", "1", "3"}, {"3", "1", "<NULL>"}};
    for (const auto& [campo, indice, esperado] : casos) {
        SCOPED_TRACE(campo);
        p.SetParamValue("CampoComum", campo);
        p.SetParamValue("Indice", indice);
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), esperado);
    }
    p.SetParamValue("CampoComum", "9");
    VerificarRecusas({{"campo 9", [&] { c->ExecutarComando("RetornaCampoComum"); },
                       "Valor inválido para o parâmetro CampoComum (use um valor entre 0 e 8)"}});
}

// The screen's TX2 in the PAULISTANA model's names and values: the taxation of the RPS by the
// screen's kind of taxation, the registration of eight digits, the taker by CPF or CNPJ, the date
// alone, ISS retained as true or false, the rate as a fraction; a TX2 already in the provider's
// names goes as it is.
class Tx2DaTelaPaulistana : public NFSeTeste
{
};

TEST_F(Tx2DaTelaPaulistana, NomesEValoresDoModelo)
{
    const std::vector<std::pair<const char*, const char*>> tributacoes{
        {"1", "A"}, {"2", "M"}, {"3", "F"}, {"4", "A"}, {"5", "T"}, {"6", "T"}, {"7", "F"}, {"", "T"}};
    for (const auto& [tipo, letra] : tributacoes) {
        SCOPED_TRACE(tipo);
        const QString tx2 = QString(Tx2DaTela()).replace(
            "TipoTributacao=6", QStringLiteral("TipoTributacao=") + QLatin1String(tipo));
        const QString r = Tx2DaTelaNoModeloPaulistano(tx2);
        EXPECT_TRUE(r.contains(QStringLiteral("\nTributacaoRPS=") + QLatin1String(letra) + "\n")) << r.toStdString();
    }
    const QString r = Tx2DaTelaNoModeloPaulistano(Tx2DaTela());
    for (const char* linha :
         {"\nInscricaoPrestador=00012345\n", "\nCNPJRemetente=11222333000181\n", "\nCNPJTomador=99888777000166\n",
          "\nDataEmissao=2026-12-14\n", "\nISSRetido=false\n", "\nAliquotaServicos=0.0200\n",
          "\nValorServicos=150.00\n", "\nTipoRPS=RPS\n", "\nStatusRPS=N\n", "\nCodigoServico=0502\n"})
        EXPECT_TRUE(r.contains(QLatin1String(linha))) << linha << "\n" << r.toStdString();
    EXPECT_FALSE(r.contains("\nIssRetido=")) << r.toStdString();
    // Amounts and rates rounded half-up at their place, exactly: binary fractions lie just below
    // 1,005 and 2,005 %.
    const QString meio =
        Tx2DaTelaNoModeloPaulistano(QString(Tx2DaTela())
                                        .replace("ValorServicos=150,00", "ValorServicos=1,005")
                                        .replace("AliquotaISS=2,00", "AliquotaISS=2,005"));
    for (const char* linha : {"\nValorServicos=1.01\n", "\nAliquotaServicos=0.0201\n"})
        EXPECT_TRUE(meio.contains(QLatin1String(linha))) << linha << "\n" << meio.toStdString();
    const QString proprio = QStringLiteral("formato=tx2\nINCLUIRRPS\nInscricaoPrestador=39616924\nTipoRPS=RPS\n"
                                           "ISSRetido=true\nSALVARRPS\n");
    EXPECT_EQ(Tx2DaTelaNoModeloPaulistano(proprio), proprio);
}
