#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// Declared by hand here, so the signature has to follow the definition: a changed parameter would
// show up only when the test is linked.
QString CodigoEntidadeEquiplano(const QString& cidade);

// EQUIPLANO against the provider stand-in (golden texts: no schema of the provider ships): each
// request with the city's entity code, signed whole (xmlsec1), in its wrapper; the lote's number
// as the send's protocol and its print pointer files; the lote query's state ("1604" a lote still
// in process); the cancellation's verdict; what the provider refuses.

namespace {

// A minimal lote: number 8, one RPS 77 of issuer 1, and no prestador block. The gap matters,
// because the schema test uses this same text as its refused case; adding the block would take
// that case away. The 77 and the 1 come back in the name of the print pointer file.
const QString kLoteEquiplano = QStringLiteral(
    "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote><nrLote>8</nrLote>"
    "<qtRps>1</qtRps><listaRps><rps><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps>"
    "<tomador><nmTomador>Cliente</nmTomador></tomador></rps></listaRps></lote>"
    "</es:enviarLoteRpsEnvio>");

} // namespace

// CURITIBA is registered under the provider although it has no entity code. That lets a component
// be created for it and the refusal be reached through a real operation.
class ProvedorEquiplanoTest : public ProvedorTeste
{
protected:
    ProvedorEquiplanoTest() : ProvedorTeste({{"TOLEDO", "EQUIPLANO", "Id"}, {"CURITIBA", "EQUIPLANO", "Id"}})
    {}
    // Each operation gets a path of its own, so the recorded path alone shows which service the
    // component picked. The lote situation service is not in this table; its test sets that route
    // by itself.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"envioLoteRPS", s.Url("/lote")},
                  {"esConsultarLoteRps", s.Url("/lote-consulta")},
                  {"esConsultarNfse", s.Url("/nfse")},
                  {"esConsultarNfsePorRps", s.Url("/rps")},
                  {"esCancelarNfse", s.Url("/cancela")}});
    }
    // The caller owns the component, while a proxy gets only a raw pointer to it. Declare the
    // component before the proxy, so that it is destroyed after it. The registration 67890 set
    // here is the number looked for in the query and cancellation requests.
    std::unique_ptr<TznNFSe> ComponenteEquiplano(const QString& cidade = QStringLiteral("TOLEDO"))
    {
        auto c = Componente(cidade);
        c->InscricaoMunicipal = QStringLiteral("67890");
        return c;
    }
};

TEST_F(ProvedorEquiplanoTest, CodigoDaEntidadePelaCidade)
{
    // The lookup ignores case for this name: both spellings of TOLEDO give 136.
    EXPECT_EQ(CodigoEntidadeEquiplano("TOLEDO"), "136");
    EXPECT_EQ(CodigoEntidadeEquiplano("toledo"), "136");
    EXPECT_EQ(CodigoEntidadeEquiplano("CapitaoLeonidasMarquesPR"), "866");
    // A city outside the table fails with a message instead of giving an empty code, so no request
    // can carry a blank idEntidade.
    EXPECT_EQ(MensagemDaFalha([] { CodigoEntidadeEquiplano("CURITIBA"); }), "Cidade EQUIPLANO não suportada");
}

TEST_F(ProvedorEquiplanoTest, PedidosAssinadosComOCodigoDaEntidade)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<es:enviarLoteRpsResposta xmlns:es=\"x\"><nrLote>8</nrLote>"
                                               "</es:enviarLoteRpsResposta>"))},
         {"/nfse", RotaProvedor(QStringLiteral("<nfse><nrNfse>15</nrNfse></nfse>"))},
         {"/rps", RotaProvedor(QStringLiteral("<nfse><nrNfse>15</nrNfse><nrRps>77</nrRps></nfse>"))},
         {"/cancela", RotaProvedor(QStringLiteral("<retorno><sucesso>true</sucesso></retorno>"))}});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    // Set on the class and not on the component, and before the send, because the send is what
    // writes the pointer file checked at the end of this test.
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    // The provider block of the queries and the cancellation, compared as one unbroken text, so
    // the order of its elements counts too. 67890 comes from the fixture and 136 from TOLEDO. It
    // differs from the block in a generated lote, which starts with nrCnpj.
    const QString prestador =
        "<prestador><nrInscricaoMunicipal>67890</nrInscricaoMunicipal><cnpj>11222333000181</cnpj>"
        "<idEntidade>136</idEntidade></prestador>";
    // Each row holds a name, the operation, the path expected, the element whose signature is
    // checked, the fragments the request must hold and a text the result must hold. An empty
    // element name skips the signature check for that row. The lambdas hold the proxy by reference
    // and run only in the loop below.
    const std::vector<
        std::tuple<const char*, std::function<QString()>, QString, QString, QStringList, QString>>
        casos{
            {"lote: o número do lote é o protocolo",
             [&] { return proxy.Enviar(kLoteEquiplano, QString()); },
             "/lote",
             "",
             {"<ser:xml><es:enviarLoteRpsEnvio"},
             "8"},
            {"consulta da nota pelo número",
             [&] { return proxy.ConsultarNota("15", QString()); },
             "/nfse",
             "esConsultarNfseEnvio",
             {prestador + "<nrNfse>15</nrNfse>"},
             "<nrNfse>15</nrNfse>"},
            {"consulta por RPS sem emissor",
             [&] { return proxy.ConsultarNFSePorRPS("77", "", "", QString()); },
             "/rps",
             "esConsultarNfsePorRpsEnvio",
             {"<rps><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps></rps>" + prestador},
             "<nrRps>77</nrRps>"},
            {"cancelamento com o motivo padrão",
             [&] { return proxy.CancelarNota("15", "Cabecalho=true"); },
             "/cancela",
             "esCancelarNfseEnvio",
             {prestador +
              "<nrNfse>15</nrNfse><dsMotivoCancelamento>Cancelamento NFse</dsMotivoCancelamento>"},
             "<Cancelada>true</Cancelada>"},
        };
    for (const auto& [nome, operacao, caminho, assinado, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        // One server serves the whole loop and keeps every request, so the count taken here is
        // also the index of the next one. In the third case it is 2, and the headers are then read
        // at index 2.
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        // Has to stop the test on a mismatch: the lines below read the entry at that index, which
        // exists only if exactly one request arrived.
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
        if (!assinado.isEmpty())
            VerificarAssinaturas(ElementoDaRequisicao(requisicao, assinado), "Id", 1);
    }
    // The whole list is compared, so the queries and the cancellation must leave no text file
    // behind. The name joins the provider's document, the RPS number 77 and the issuer 1; the
    // document is not in the lote sent.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files),
              QStringList{"11222333000181_77_1.txt"});
}

// The lote query's state by the provider's codes.
TEST_F(ProvedorEquiplanoTest, SituacaoDoLotePeloCodigo)
{
    // The return type alone does not tell a pending lote from a failed one: codes 1604 and 12 both
    // give ListaErros, but the first gives situation 2 and the second 3. Notes in the answer give
    // 4. The expected texts end at the digit, without the closing tag.
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"com notas", "<nfse><nrNfse>15</nrNfse></nfse>",
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4"},
        // The provider's lote holds a bare "&" once unescaped: it is read as text, not lost.
        {"com notas e um & sem escape", "<nfse><nrNfse>15</nrNfse><nmTomador>A & B</nmTomador></nfse>",
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4"},
        {"em processamento",
         "<mensagemRetorno><listaErros><erro><cdMensagem>1604</cdMensagem></erro></listaErros>"
         "</mensagemRetorno>",
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>2"},
        {"erro",
         "<mensagemRetorno><listaErros><erro><cdMensagem>12</cdMensagem></erro></listaErros>"
         "</mensagemRetorno>",
         "<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3"},
    };
    for (const auto& [nome, resposta, esperado] : casos) {
        SCOPED_TRACE(nome);
        // A fresh server for each case keeps the record at one request, so index 0 below is always
        // this case's own query.
        ServidorNFSe servidor({{"/lote-consulta", RotaProvedor("<lote>" + resposta + "</lote>")}});
        Rotas(servidor);
        auto c = ComponenteEquiplano();
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.ConsultarLote("8", "Cabecalho=true");
        EXPECT_TRUE(r.contains(esperado)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), 1);
        // The signed element is taken out of the envelope first, and its signature is checked on
        // that text alone.
        const QString pedido = ElementoDaRequisicao(servidor.Requisicoes().at(0), "esConsultarLoteRpsEnvio");
        EXPECT_TRUE(pedido.contains("<nrLoteRps>8</nrLoteRps>")) << pedido.toStdString();
        VerificarAssinaturas(pedido, "Id", 1);
    }
}

TEST_F(ProvedorEquiplanoTest, RecusasAntesDeEnviar)
{
    // The server has no answers to give, but the routes still point at it, so a request that
    // slipped past a refusal would be recorded and counted.
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    // Creating the component for this city must succeed. The missing code matters only once a
    // request needs it, which is why the refusal is expected from the query and not from here.
    auto curitiba = ComponenteEquiplano(QStringLiteral("CURITIBA"));
    TznProxyNFSe proxy(c.get()), proxyCuritiba(curitiba.get());
    TznCollectionItem& consulta = c->ObterItem("ConsultarNFSe");
    const std::vector<Recusa> recusas{
        {"número e período",
         [&] {
             // A number together with a period start is enough for the refusal; no end date is
             // set. The parameters are written on the component's own item, which the command then
             // reads.
             consulta.Parametros().SetParamValue("NumeroNfse", "15");
             consulta.Parametros().SetParamValue("DtInicial", "2026-12-01");
             c->ExecutarComando("ConsultarNFSe");
         },
         "Não é possível realizar uma consulta de NFSe buscando por NFSe e por período. Favor especificar ou "
         "somente o número da NFSe ou período da NFSe."},
        {"cidade fora da tabela", [&] { proxyCuritiba.ConsultarNota("15", QString()); },
         "Cidade EQUIPLANO não suportada"},
        {"envio síncrono", [&] { proxy.EnviarSincrono(kLoteEquiplano, QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
    };
    VerificarRecusas(recusas);
    // Checked once after all the refusals, so a single request from any of them fails the test.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// The screen's TX2 onto the provider's lote through the layout's own mapping: the provider's
// names, the city's entity code, amounts and documents as the provider reads them, the "es" root;
// signed on its root.
TEST_F(ProvedorEquiplanoTest, LoteDoTx2NoMappingDoProvedor)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    // Only these fragments are fixed; other fields of the lote may change without failing here.
    // The registration expected is 12345, not the 67890 set on the component, so the block is not
    // filled from that property.
    for (const QString& trecho :
         {QStringLiteral(
              "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote><nrLote>1</nrLote>"
              "<qtRps>1</qtRps>"),
          QStringLiteral(
              "<prestador><nrCnpj>11222333000181</nrCnpj><nrInscricaoMunicipal>12345</nrInscricaoMunicipal>"
              "<idEntidade>136</idEntidade>"
              "</prestador>"),
          QStringLiteral("<rps><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps>"
                         "<dtEmissaoRps>2026-12-14T10:20:30</dtEmissaoRps>"),
          QStringLiteral("<documento><nrDocumento>99888777000166</nrDocumento></documento>"),
          QStringLiteral("<vlServico>150.00</vlServico><vlAliquota>2.00</vlAliquota>"),
          QStringLiteral("</es:enviarLoteRpsEnvio>")})
        EXPECT_TRUE(lote.contains(trecho)) << trecho.toStdString() << "\n" << lote.toStdString();
    // The screen's own conversion writes the same lote.
    c->ObterItem("GerarXMLPorTX2").Parametros().SetParamValue("ArquivoTX2", Tx2DaTela());
    // Both ways of converting must give the same text to the last character, so a change to one
    // path has to reach the other.
    EXPECT_EQ(c->ExecutarComando("GerarXMLPorTX2").toStdString(), lote.toStdString());
    VerificarAssinaturas(proxy.AssinarXML(lote, QString()), "Id", 1);
}

// The lote's situation: its own request signed whole, the carriage returns the provider writes as
// "&#xd;" taken out of the answer (the log keeps the reply as it came).
TEST_F(ProvedorEquiplanoTest, SituacaoDoLoteSemRetornosDeCarro)
{
    // The answer spells the carriage return with a small and with a capital d, and both must go.
    // Nothing is put in their place: "Lote" and "recebido" end up joined as "Loterecebido".
    ServidorNFSe servidor(
        {{"/situacao", RotaProvedor(QStringLiteral("<situacao><nrLoteRps>8</nrLoteRps><dsMensagem>Lote&#xd;"
                                                   "recebido&#xD;</dsMensagem></situacao>"),
                                    QStringLiteral("xml"))}});
    // Used instead of the shared routes, since this operation is registered under a service name
    // that table lacks.
    Servicos({{"NFSeConsultarSituacaoLoteRps", servidor.Url("/situacao")}});
    auto c = ComponenteEquiplano();
    // The protocol is the lote's number for this provider: the 8 given here must leave as
    // nrLoteRps.
    c->ObterItem("ConsultarSituacaoLoteRPS").Parametros().SetParamValue("Protocolo", "8");
    const QString r = c->ExecutarComando("ConsultarSituacaoLoteRPS");
    EXPECT_TRUE(r.contains("<dsMensagem>Loterecebido</dsMensagem>")) << r.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString pedido =
        ElementoDaRequisicao(servidor.Requisicoes().at(0), "esConsultarSituacaoLoteRpsEnvio");
    EXPECT_TRUE(pedido.contains("<idEntidade>136</idEntidade></prestador><nrLoteRps>8</nrLoteRps>"))
        << pedido.toStdString();
    VerificarAssinaturas(pedido, "Id", 1);
}

// With the schema checked before sending, the lote goes only when the layout's lote schema takes
// it: the screen's lote, signed on its root, goes; a lote without its provider block is refused
// before anything leaves.
TEST_F(ProvedorEquiplanoTest, LoteConferidoNoEsquemaAntesDeEnviar)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<es:enviarLoteRpsResposta xmlns:es=\"x\"><nrLote>1</nrLote>"
                                               "</es:enviarLoteRpsResposta>"))}});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    // Switched on at the component, and it governs sends made through the proxy, which works on
    // that same component.
    c->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxy(c.get());
    const QString assinado = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    // The erro field also chooses the branch: empty means the lote must go out, text means it must
    // be refused with that message.
    const struct
    {
        const char* nome;
        QString lote;
        QString erro; // the refusal's start, when refused
    } casos[] = {
        {"lote da tela, assinado", assinado, QString()},
        {"lote sem o prestador", kLoteEquiplano, "O arquivo contém 1 ou mais erros na validação de esquema"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = servidor.Requisicoes().size();
        if (!caso.erro.isEmpty()) {
            const QString mensagem = MensagemDaFalha([&] { proxy.Enviar(caso.lote, QString()); });
            EXPECT_TRUE(mensagem.contains(caso.erro)) << mensagem.toStdString();
            // An unchanged count shows that the check ran before the request and not on the reply.
            EXPECT_EQ(servidor.Requisicoes().size(), antes);
            continue;
        }
        // The protocol returned is the nrLote of the server's answer, 1 here.
        EXPECT_EQ(proxy.Enviar(caso.lote, QString()), "1");
        EXPECT_EQ(servidor.Requisicoes().size(), antes + 1);
    }
}

// The print register: each RPS with the lote's provider block and the environment; an RPS of a
// request log without the provider block cannot be printed.
TEST_F(ProvedorEquiplanoTest, RegistroDeImpressaoComPrestadorEAmbiente)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    c->Ambiente = akProducao;
    const QString prestador = "<prestador><nrCnpj>11222333000181</nrCnpj></prestador>";
    // The provider block stands once, beside listaRps and outside both RPS. The register has to
    // copy it into each of them, which the expected texts below check.
    const QString lote = "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote>" +
                         prestador +
                         "<listaRps><rps><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps></rps>"
                         "<rps><nrRps>78</nrRps><nrEmissorRps>1</nrEmissorRps></rps></listaRps></lote>"
                         "</es:enviarLoteRpsEnvio>";
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    // In this mode the records are built from the RPS found in the XML parameter, one Registro for
    // each. Production appears as tpAmbiente 0, placed after the copied provider block.
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    registro.Parametros().SetParamValue("XML", lote);
    const QString rps = c->ExecutarComando("GerarRegisterXml");
    for (const char* numero : {"77", "78"})
        EXPECT_TRUE(
            rps.contains(QStringLiteral("<Registro><rps><nrRps>%1</nrRps><nrEmissorRps>1</nrEmissorRps>%2"
                                        "<tpAmbiente>0</tpAmbiente></rps></Registro>")
                             .arg(QLatin1String(numero), prestador)))
            << rps.toStdString();

    c->Ambiente = akHomologacao;
    // In this mode the XML holds the notes and the RPS come from the request log. Note 15 names
    // RPS 78, so the second RPS of the log must be the one joined to it, now with tpAmbiente 1.
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    registro.Parametros().SetParamValue("XML", "<lista><nfse><nrNfse>15</nrNfse><nrRps>78</nrRps>"
                                               "<nrEmissorRps>1</nrEmissorRps></nfse></lista>");
    registro.Parametros().SetParamValue("RpsLogEnvio", lote);
    const QString notas = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(notas.contains("<Rps><rps><nrRps>78</nrRps><nrEmissorRps>1</nrEmissorRps>" + prestador +
                               "<tpAmbiente>1</tpAmbiente></rps></Rps>"))
        << notas.toStdString();

    // Works on a copy, as the lote is const. Only the log is replaced; the mode and the XML with
    // the note stay as set above, so the missing provider block is the one thing that changes.
    registro.Parametros().SetParamValue("RpsLogEnvio", QString(lote).remove(prestador));
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar o nó prestador no RPS");
}

// The common fields of the provider's documents: an RPS's number by its record, the provider's and
// the taker's documents, the taker's name and the RPS count of a lote; an NFS-e's number and issue
// date by its record in a reply; the series and the type, which the provider's RPS lack, never.
TEST_F(ProvedorEquiplanoTest, CamposComunsDosDocumentosDoProvedor)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteEquiplano();
    // Only the first RPS has a taker, and the two numbers differ, so a value read from the wrong
    // record shows up.
    const QString lote = QStringLiteral(
        "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote><nrLote>8</nrLote>"
        "<qtRps>2</qtRps><prestador><nrCnpj>11222333000181</nrCnpj></prestador><listaRps>"
        "<rps><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps><tomador><documento><nrDocumento>"
        "12345678909</nrDocumento></documento><nmTomador>Cliente</nmTomador></tomador></rps>"
        "<rps><nrRps>78</nrRps><nrEmissorRps>1</nrEmissorRps></rps></listaRps></lote>"
        "</es:enviarLoteRpsEnvio>");
    const QString resposta =
        QStringLiteral("<es:esConsultarLoteRpsResposta xmlns:es=\"x\"><listaNfse>"
                       "<nfse><nrNfse>15</nrNfse><dtEmissaoNfs>2024-03-05T10:00:00</dtEmissaoNfs></nfse>"
                       "<nfse><nrNfse>16</nrNfse><dtEmissaoNfs>2024-03-06T11:00:00</dtEmissaoNfs></nfse>"
                       "</listaNfse></es:esConsultarLoteRpsResposta>");
    TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
    // Holds the XML by reference, so lote and resposta must live as long as the table.
    struct Caso
    {
        const QString& xml;
        const char* campo;
        const char* indice;
        const char* esperado;
    };
    // The index counts from 1: index 2 gives RPS 78 in the lote and note 16 in the reply. A field
    // the document lacks comes back as the text "<NULL>", not as an empty string, so callers must
    // compare with that text.
    const Caso casos[] = {{lote, "0", "1", "77"},
                          {lote, "0", "2", "78"},
                          {lote, "1", "1", "<NULL>"},
                          {lote, "2", "1", "<NULL>"},
                          {lote, "4", "1", "11222333000181"},
                          {lote, "5", "1", "12345678909"},
                          {lote, "6", "1", "Cliente"},
                          {lote, "7", "1", "2"},
                          {resposta, "3", "2", "16"},
                          {resposta, "8", "1", "2024-03-05T10:00:00"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + "/" + caso.indice);
        // The same parameter object serves every row, so all three values are written each time
        // and none is left over from the row before.
        p.SetParamValue("XML", caso.xml);
        p.SetParamValue("CampoComum", caso.campo);
        p.SetParamValue("Indice", caso.indice);
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum").toStdString(), caso.esperado);
    }
}
