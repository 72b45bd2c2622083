/*
 * Drives the Salvador component end to end against a local test server and checks both sides: the
 * requests it sent and the text it answered. Each test builds the server with the replies it
 * needs, registers the addresses through the fixture, creates the component, and only then sets
 * parameters on named items and runs them as commands. The server records requests in order, so a
 * request index stands for a step of the flow. State passes between steps through item parameters,
 * and in the last test also through files that the send leaves on disk and the register reads
 * back.
 */
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <tuple>
#include <vector>

// Salvador against the provider stand-in: the lote on the city's own schema (checked against the
// shipped `SALVADOR_BA` schema, signatures by xmlsec1) in the provider's operation; the
// complementary data made from the TX2, each complementary RPS and the whole document signed,
// valid against the city's complementary schema and sent beside the lote; the composite queries
// merging an ordinary reply and its complement, and answering a provider's error as it came.

namespace {

// Schema paths for the two kinds of document: the lote and the ordinary queries go against the
// first, the signed complementary data against the second. They are not interchangeable, because
// the documents have different roots and namespaces.
const QString kEsquemaSalvador = QStringLiteral("nfse-municipal/SALVADOR_BA/nfse_salvador.xsd");
const QString kEsquemaComplementar = QStringLiteral("nfse-municipal/SALVADOR_BA/DadosComplementares.xsd");
// The two namespaces tell the halves of a merged answer apart: ordinary replies use this one and
// so does the merged root, while the complementary list arrives in the other.
const QString kAbrasf = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kComplementar =
    QStringLiteral("https://nfse.sefaz.salvador.ba.gov.br/OnLine/XSD/DadosComplementares.xsd");

// Ordinary reply with one invoice, number 15. The complementary reply carries the same number, so
// the two describe one invoice.
QString ListaNfse()
{
    return QStringLiteral(
               "<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse>"
               "<Numero>15</Numero></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>")
        .arg(kAbrasf);
}

// Complementary reply for invoice 15, in its own namespace. Its number closes right before
// InfNfseComplementar, which lets a test tell it from the 15 of the ordinary reply.
QString ListaComplementar()
{
    return QStringLiteral(
               "<ConsultarLoteRpsComplementarResposta xmlns=\"%1\"><ListaNfseComplementar>"
               "<NfseComplementar><InfNfseComplementar><Numero>15</Numero></InfNfseComplementar>"
               "</NfseComplementar></ListaNfseComplementar></ConsultarLoteRpsComplementarResposta>")
        .arg(kComplementar);
}

// An error in the ordinary reply's own root, with a message list where the invoices would be. The
// merge has to recognise it by content, since the root name is the same as that of a good reply.
QString ErroDoProvedor()
{
    return QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno>"
                          "<Codigo>E4</Codigo><Mensagem>Protocolo inexistente</Mensagem></MensagemRetorno>"
                          "</ListaMensagemRetorno></ConsultarLoteRpsResposta>")
        .arg(kAbrasf);
}

} // namespace

// Fixture for the one city. The third value given to the base, "id", is the same lower-case
// attribute name the tests pass to VerificarAssinaturas.
class ProvedorSalvadorTest : public ProvedorTeste
{
protected:
    ProvedorSalvadorTest() : ProvedorTeste({{"SALVADOR", "SALVADOR", "id"}}) {}
    // Points seven service names at paths of the given server. The server must exist first, since
    // its Url builds the addresses, and the tests call this before Componente. A test need only
    // define replies for the paths it uses; the other addresses are registered but not expected to
    // be called.
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeConsultarNfse", s.Url("/nfse")},
                  {"NFSeConsultarLoteRpsComplementar", s.Url("/lote-complementar")},
                  {"NFSeConsultarNFseComplementar", s.Url("/nfse-complementar")},
                  {"NFSeRecepcionarLoteRpsComplementar", s.Url("/envio-complementar")},
                  {"NFSeConsultarSituacaoNfse", s.Url("/situacao")}});
    }
};

// Each composite query: what the two replies hold, what the merged answer holds (or the
// provider's error as it came), and what the ordinary request carries.
TEST_F(ProvedorSalvadorTest, ConsultasComDadosComplementares)
{
    // One row of the table: the two replies served, then fragments the answer must hold and
    // fragments it must not.
    struct Caso
    {
        const char* nome;
        QString ordinaria, complementar;
        QStringList contem, naoContem;
    };
    // Fragments span element borders to pin the order. In the first row
    // "</ListaNfse><ListaNfseComplementar" proves the complement follows the ordinary list
    // directly; in the second the list is followed at once by the closing root, so an empty
    // complement leaves no trace. Fragments that end without ">" leave room for attributes. The
    // third row serves a good complement on purpose: the error must still win, without the
    // composite root around it.
    const std::vector<Caso> casos{
        {"as duas respostas",
         ListaNfse(),
         ListaComplementar(),
         {"<ConsultarLoteRpsComDadosComplementares xmlns=\"" + kAbrasf + "\"><ListaNfse",
          "</ListaNfse><ListaNfseComplementar", "<Numero>15</Numero></InfNfseComplementar>"},
         {}},
        {"complemento sem dados",
         ListaNfse(),
         "<Resposta/>",
         {"<ListaNfse", "</ListaNfse></ConsultarLoteRpsComDadosComplementares>"},
         {"ListaNfseComplementar"}},
        {"erro do provedor na consulta comum",
         ErroDoProvedor(),
         ListaComplementar(),
         {"<Codigo>E4</Codigo><Mensagem>Protocolo inexistente</Mensagem>"},
         {"ListaNfseComplementar", "ConsultarLoteRpsComDadosComplementares"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new server and component for each row, so the request count starts at zero and no
        // parameter is carried over from the row before.
        ServidorNFSe servidor({{"/lote-consulta", RotaProvedor(caso.ordinaria)},
                               {"/lote-complementar", RotaProvedor(caso.complementar)}});
        Rotas(servidor);
        auto c = Componente(QStringLiteral("SALVADOR"));
        c->ObterItem("ConsultarLoteRpsComDadosComplementares").Parametros().SetParamValue("Protocolo", "P-9");
        const QString r = c->ExecutarComando("ConsultarLoteRpsComDadosComplementares");
        for (const QString& trecho : caso.contem)
            EXPECT_TRUE(r.contains(trecho)) << trecho.toStdString() << "\n" << r.toStdString();
        for (const QString& trecho : caso.naoContem)
            EXPECT_FALSE(r.contains(trecho)) << trecho.toStdString() << "\n" << r.toStdString();
        // Both queries always run, the ordinary one first, each with the protocol.
        ASSERT_EQ(servidor.Requisicoes().size(), 2);
        EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/lote-consulta");
        EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/lote-complementar");
        // Only the tail of the action is compared, the contract and the operation, which is what
        // separates the complementary query from the ordinary one.
        EXPECT_TRUE(servidor.Cabecalhos(1)
                        .value("soapaction")
                        .toString()
                        .contains("IConsultaLoteRPS/ConsultarLoteRPSComplementar"));
        // The protocol was set once, on the composite item, so finding it in both requests shows
        // that it was handed on to each inner query.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(servidor.Requisicoes().at(i).contains("<Protocolo>P-9</Protocolo>"));
    }

    // The query of invoices hands the taker's CNPJ to the ordinary query's taker filter.
    ServidorNFSe servidor(
        {{"/nfse", RotaProvedor(ListaNfse())}, {"/nfse-complementar", RotaProvedor(ListaComplementar())}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("SALVADOR"));
    // A reference, not a copy: the values must land in the item the command will read.
    TznParams& p = c->ObterItem("ConsultarNFSeComDadosComplementares").Parametros();
    p.SetParamValue("DataInicial", "2026-12-01");
    p.SetParamValue("DataFinal", "2026-12-14");
    // This number differs from the provider's own CNPJ, 11222333000181, which the situation test
    // finds under Prestador. Finding it in the request therefore shows the taker filter was filled
    // and not the provider's element.
    p.SetParamValue("TomadorCNPJ", "99888777000166");
    const QString r = c->ExecutarComando("ConsultarNFSeComDadosComplementares");
    EXPECT_TRUE(r.contains("<ConsultarNFSeComDadosComplementares")) << r.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    // Index 0 is the ordinary query, the one described by the city's main schema; the
    // complementary request is only counted here.
    const QString ordinaria = ElementoDaRequisicao(servidor.Requisicoes().at(0), "ConsultarNfseEnvio");
    EXPECT_TRUE(ordinaria.contains("<Cnpj>99888777000166</Cnpj>")) << ordinaria.toStdString();
    ValidarContraEsquemaOficial(ordinaria, kEsquemaSalvador);
}

// The lote and its complementary data from the same TX2: each on the city's schema, signed, sent.
TEST_F(ProvedorSalvadorTest, LoteEDadosComplementaresAssinadosEEnviados)
{
    // Two routes for two separate sends. The first reply carries the protocol SSA-1, which the
    // proxy send is expected to return alone, not the whole reply.
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1"
                                               "</NumeroLote><Protocolo>SSA-1</Protocolo>"
                                               "</EnviarLoteRpsResposta>")
                                    .arg(kAbrasf))},
         {"/envio-complementar", RotaProvedor(QStringLiteral("<Resposta>ok</Resposta>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("SALVADOR"));
    TznProxyNFSe proxy(c.get());
    // The city's operation codes run from 1 to 6.
    const QString tx2 = QString(Tx2DaTela()).replace("NaturezaTributacao=51", "NaturezaTributacao=1");
    // Signing takes the generated XML, so the order is fixed: generate, sign, validate, send. The
    // signed text is kept because the complementary send needs the same lote again.
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString());
    ValidarContraEsquemaOficial(lote, kEsquemaSalvador);
    EXPECT_EQ(proxy.Enviar(lote, QString()), "SSA-1");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    // The lote goes into the provider's operation by the send itself.
    const QString operacao = ElementoDaRequisicao(servidor.Requisicoes().at(0), "EnviarLoteRPS");
    EXPECT_TRUE(operacao.contains("<loteXML><EnviarLoteRpsEnvio")) << operacao.toStdString();
    // The signatures are checked on the lote cut out of the request, so a change made to the
    // signed content while wrapping or sending it would show up here. The two expected are one for
    // the single RPS and one for the lote.
    VerificarAssinaturas(ElementoDaRequisicao(servidor.Requisicoes().at(0), "EnviarLoteRpsEnvio"), "id", 2);

    // The complement: the same TX2 with the activity's data, "s" removing the accents.
    TznCollectionItem& gerar = c->ObterItem("GerarDadosComplementaresPorTX2");
    // The replacement puts the new field just before the line that closes the RPS, so it belongs
    // to that record. It works on a copy because replace changes the string in place and the
    // lote's TX2 must stay as it was. The field comes out as FlServicoConveniado in the XML.
    gerar.Parametros().SetParamValue("ArquivoTX2",
                                     QString(tx2).replace("SALVARRPS", "ServicoConveniado=1\nSALVARRPS"));
    gerar.Parametros().SetParamValue("RemoverCaracteresEspeciais", "s");
    const QString complemento = c->ExecutarComando("GerarDadosComplementaresPorTX2");
    EXPECT_TRUE(complemento.contains("<FlServicoConveniado>1</FlServicoConveniado>"))
        << complemento.toStdString();
    TznCollectionItem& assinar = c->ObterItem("AssinarXMLComplementar");
    assinar.Parametros().SetParamValue("XML", complemento);
    assinar.Parametros().SetParamValue("NumeroLote", "1");
    const QString assinado = c->ExecutarComando("AssinarXMLComplementar");
    ValidarContraEsquemaOficial(assinado, kEsquemaComplementar);
    // Two again: one complementary RPS plus the whole document.
    VerificarAssinaturas(assinado, "id", 2);

    TznCollectionItem& enviar = c->ObterItem("EnviarLoteRpsComplementar");
    // The lote already sent goes again, this time beside its complement in a single request. That
    // makes the second request of the test, index 1.
    enviar.Parametros().SetParamValue("LoteXML", lote);
    enviar.Parametros().SetParamValue("DadosComplementares", assinado);
    c->ExecutarComando("EnviarLoteRpsComplementar");
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/envio-complementar");
    EXPECT_TRUE(servidor.Cabecalhos(1)
                    .value("soapaction")
                    .toString()
                    .contains("IEnvioLoteRPS/EnviarLoteRPSComplementar"));
    const QString dados = ElementoDaRequisicao(servidor.Requisicoes().at(1), "EnvioDadosComplementares");
    // Checked before the signatures so that, if the element is not there, the failure prints the
    // whole request.
    EXPECT_FALSE(dados.isEmpty()) << servidor.Requisicoes().at(1).toStdString();
    VerificarAssinaturas(dados, "id", 2);
}

// The situation of an invoice, and what the provider does not offer.
TEST_F(ProvedorSalvadorTest, SituacaoDaNotaERecusas)
{
    ServidorNFSe servidor({{"/situacao", RotaProvedor(QStringLiteral("<Situacao>1</Situacao>"))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("SALVADOR"));
    TznProxyNFSe proxy(c.get());
    // Numero is set and CodigoMunicipio left out, so the first refusal can only be about the
    // latter. The item keeps Numero for the successful call further down.
    TznCollectionItem& situacao = c->ObterItem("ConsultarSituacaoNfse");
    situacao.Parametros().SetParamValue("Numero", "15");
    // The calls are held as lambdas and run inside VerificarRecusas, which compares each failure
    // with its message.
    const std::vector<Recusa> recusas{
        {"situação sem o município", [&] { c->ExecutarComando("ConsultarSituacaoNfse"); },
         "Parâmetro \"CodigoMunicipio\" não possui valor"},
        {"cancelamento", [&] { proxy.CancelarNota("15", QString()); },
         "O cancelamento de NFS-e é através de processo administrativo aberto no SAC"},
        {"envio síncrono", [&] { proxy.EnviarSincrono("<EnviarLoteRpsEnvio/>", QString()); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
    };
    VerificarRecusas(recusas);
    // None of the three refusals reached the server: they are raised before anything is sent. This
    // also makes the next request index 0.
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());

    situacao.Parametros().SetParamValue("CodigoMunicipio", "2927408");
    EXPECT_TRUE(c->ExecutarComando("ConsultarSituacaoNfse").contains("Situacao"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(servidor.Cabecalhos(0)
                    .value("soapaction")
                    .toString()
                    .contains("IConsultaSituacaoNfse/ConsultarSituacaoNfse"));
    // The test sets only the number and the city code; the CNPJ and the registration come from the
    // component's own configuration. One unbroken fragment also fixes the order of the elements.
    EXPECT_TRUE(
        servidor.Requisicoes().at(0).contains("<Numero>15</Numero><Prestador><Cnpj>11222333000181</"
                                              "Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
                                              "</Prestador><CodigoMunicipio>2927408</CodigoMunicipio>"))
        << servidor.Requisicoes().at(0).toStdString();
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "\r\n");
}

// The lote and its complement from one TX2, signed and sent together; the request then names the
// RPS's print pointer file, and the register of a reply with complementary invoices gives each
// record its RPS's complement from there and its invoice's complement when the reply has one.
TEST_F(ProvedorSalvadorTest, EnvioComplementarPeloTx2ERegistroComOsComplementos)
{
    // A single route is enough, because this command generates and signs both documents itself and
    // sends them in one request.
    ServidorNFSe servidor({{"/envio-complementar",
                            RotaProvedor(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1"
                                                        "</NumeroLote><Protocolo>SSA-2</Protocolo>"
                                                        "</EnviarLoteRpsResposta>")
                                             .arg(kAbrasf))}});
    Rotas(servidor);
    auto c = Componente(QStringLiteral("SALVADOR"));
    // Both folders are set before the send, as the register later depends on what the send writes
    // there. The print folder is set on the class, so it is shared by components and outlives this
    // one.
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    const QString tx2 = QString(Tx2DaTela())
                            .replace("NaturezaTributacao=51", "NaturezaTributacao=1")
                            .replace("SALVARRPS", "ServicoConveniado=1\nSALVARRPS");
    // What the caller had set on the items the send runs: each keeps it after the send.
    const std::vector<std::tuple<const char*, const char*, QString>> doChamador{
        {"GerarXMLPorTX2", "RemoverCaracteresEspeciais", "S"},
        {"GerarXMLPorTX2", "ArquivoTX2", "lote_do_chamador.tx2"},
        {"GerarDadosComplementaresPorTX2", "RemoverCaracteresEspeciais", "S"},
        {"AssinarXMLComplementar", "XML", "<EnvioDadosComplementares/>"},
        {"AssinarXMLComplementar", "NumeroLote", "9"},
        {"EnviarLoteRpsComplementar", "LoteXML", "<EnviarLoteRpsEnvio/>"},
    };
    // The seeded values would spoil the send if it used them: an empty lote, or lote number 9
    // instead of 1. The send must therefore put its own values in and give these back afterwards,
    // which the second loop reads from the items again.
    for (const auto& [item, parametro, valor] : doChamador)
        c->ObterItem(QLatin1String(item)).Parametros().SetParamValue(QLatin1String(parametro), valor);
    TznCollectionItem& enviar = c->ObterItem("EnviarLoteRpsComplementarTX2");
    enviar.Parametros().SetParamValue("ArquivoTX2", tx2);
    enviar.Parametros().SetParamValue("NumeroLote", "1");
    EXPECT_TRUE(c->ExecutarComando("EnviarLoteRpsComplementarTX2").contains("SSA-2"));
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    for (const auto& [item, parametro, valor] : doChamador)
        EXPECT_EQ(c->ObterItem(QLatin1String(item)).Parametros().GetParamValue(QLatin1String(parametro)),
                  valor)
            << item << "." << parametro;
    const QString requisicao = servidor.Requisicoes().at(0);
    // Lote and complement are cut from the same request and checked apart, each against its own
    // schema and with its own two signatures.
    const QString lote = ElementoDaRequisicao(requisicao, "EnviarLoteRpsEnvio");
    ValidarContraEsquemaOficial(lote, kEsquemaSalvador);
    VerificarAssinaturas(lote, "id", 2);
    const QString dados = ElementoDaRequisicao(requisicao, "EnvioDadosComplementares");
    ValidarContraEsquemaOficial(dados, kEsquemaComplementar);
    VerificarAssinaturas(dados, "id", 2);

    // One RPS in the TX2, so one pointer file is expected.
    const QStringList ponteiros = QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(ponteiros.size(), 1);
    // Dropping the four characters of ".txt" and splitting at "_" gives the key of the RPS. The
    // parts are used below as CNPJ, number, series and type, in that order. The size check guards
    // the indexed reads that follow.
    const QStringList chave = QString(ponteiros.front()).chopped(4).split('_');
    ASSERT_EQ(chave.size(), 4);
    // Builds an invoice whose RPS key comes from the pointer file's name, so the look-up can match
    // it; the number is left to the caller in order to try one that has no file. The single call
    // to arg with all the values fills the places in one pass, so text inside a value is not taken
    // for a place marker.
    const auto nota = [&](const QString& numero, const QString& rps) {
        return QStringLiteral(
                   "<CompNfse><Nfse><InfNfse><Numero>%1</Numero><IdentificacaoRps><Numero>%2</Numero>"
                   "<Serie>%3</Serie><Tipo>%4</Tipo></IdentificacaoRps><PrestadorServico>"
                   "<IdentificacaoPrestador><Cnpj>%5</Cnpj></IdentificacaoPrestador>"
                   "</PrestadorServico></InfNfse></Nfse></CompNfse>")
            .arg(numero, rps, chave.at(2), chave.at(3), chave.at(0));
    };
    // Wraps the invoices in the composite root. An empty complement leaves no complementary list
    // at all, which is the case of the plain register.
    const auto resposta = [&](const QString& notas, const QString& complemento) {
        return QStringLiteral(
                   "<ConsultarLoteRpsComDadosComplementares xmlns=\"%1\"><ListaNfse>%2</ListaNfse>%3"
                   "</ConsultarLoteRpsComDadosComplementares>")
            .arg(kAbrasf, notas, complemento);
    };
    // The complement names invoice 15 only, so invoice 16 must get none.
    const QString complemento =
        QStringLiteral("<ListaNfseComplementar xmlns=\"%1\"><NfseComplementar>"
                       "<InfNfseComplementar><Numero>15</Numero></InfNfseComplementar>"
                       "</NfseComplementar></ListaNfseComplementar>")
            .arg(kComplementar);
    // RpsLogEnvio is left empty, so no send log is handed over and the RPS has to be found through
    // the pointer file.
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue("RpsLogEnvio", QString());

    // Two invoices of the RPS, the complement of the first only.
    p.SetParamValue("XML", resposta(nota("15", chave.at(1)) + nota("16", chave.at(1)), complemento));
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    // Both invoices, 15 and 16, name the same RPS. That gives two records and two RPS complements,
    // but one invoice complement, as the reply describes only number 15.
    EXPECT_EQ(registro.count("<Registro>"), 2) << registro.toStdString();
    EXPECT_EQ(registro.count("<RpsComplementar><RPSComplementar>"), 2) << registro.toStdString();
    EXPECT_EQ(registro.count("<NfseComplementar>"), 1) << registro.toStdString();
    // This field is nowhere in the reply, so it can only come from the complementary data sent
    // earlier.
    EXPECT_TRUE(registro.contains("<FlServicoConveniado>1</FlServicoConveniado>")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("</Nfse><RpsComplementar>")) << registro.toStdString();
    // The RPS itself beside each invoice, from the same request.
    EXPECT_EQ(registro.count("<Registro><Rps><Rps>"), 2) << registro.toStdString();
    // With the check on "</Nfse><RpsComplementar>" this fixes the order inside a record: invoice,
    // RPS complement, invoice complement.
    EXPECT_TRUE(registro.contains("</RpsComplementar><NfseComplementar><InfNfseComplementar><Numero>15"))
        << registro.toStdString();
    // The complement came in with its namespace declared; the register must hold it without that.
    EXPECT_FALSE(registro.contains(kComplementar)) << registro.toStdString();

    // Without complementary invoices the register is the ABRASF one.
    p.SetParamValue("XML", resposta(nota("15", chave.at(1)), QString()));
    const QString simples = c->ExecutarComando("GerarRegisterXml");
    EXPECT_EQ(simples.count("<Registro>"), 1) << simples.toStdString();
    // One word covers both complements and the composite root, so none of them may leak into the
    // plain register.
    EXPECT_FALSE(simples.contains("Complementar")) << simples.toStdString();

    // An invoice whose RPS left no pointer file: neither its RPS nor its complement can be found.
    p.SetParamValue("XML", resposta(nota("15", "99"), complemento));
    // RPS number 99 differs from the pointer file's key in the number alone. The command fails as
    // a whole instead of giving a register with that part left out.
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar os Dados Complementares no arquivo de log");
}
