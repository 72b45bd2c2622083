// What comes into the NFS-e engine from outside, damaged thousands of ways: the provider's replies
// (plain, inside a SOAP envelope, escaped) and the TX2 the screen or a shop's program writes. A
// reply reads as a success with what it proves, or as an error with its reason; a TX2 becomes an
// XML or is refused with the engine's message; each quickly, keeping nothing of it after.
#include "fiscal/nfse/engine/retornos.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/entradas_mutadas.h"

#include <QElapsedTimer>

namespace {

// The sample replies declare this as the default namespace on their root, so the elements below
// inherit it. Inside an envelope they travel as escaped text or CDATA, which keeps the envelope's
// own default namespace from touching them.
const QString kNsMutado = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// Each invoice holds two Numero elements: its own, taken from the argument, and the fixed 77
// inside IdentificacaoRps.
QString CompNfseMutada(const QString& numero)
{
    return QStringLiteral(
               "<CompNfse><Nfse><InfNfse><Numero>%1</Numero>"
               "<CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-14T10:21:00</DataEmissao>"
               "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
               "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
               "<InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador></PrestadorServico>"
               "</InfNfse></Nfse></CompNfse>")
        .arg(numero);
}

QString EscapadoMutado(QString xml)
{
    // The ampersand goes first. Replaced last, it would escape the entities just written: "<"
    // would become "&lt;" and then "&amp;lt;", and one unescaping would no longer give the reply
    // back.
    return xml.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// The content must come already escaped or in a CDATA section. Raw XML would become child elements
// of the Result instead of its text.
QString EnvelopeMutado(const QString& operacao, const QString& conteudo)
{
    // Both values go in one arg call, which fills the places in a single pass, so a "%1" or "%2"
    // inside the content stays as it is. With RecepcionarLoteRps the wrappers are
    // RecepcionarLoteRpsResponse and RecepcionarLoteRpsResult.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
                          "xmlns=\"http://tempuri.org/\"><%1Result>%2</%1Result></%1Response></soap:Body>"
                          "</soap:Envelope>")
        .arg(operacao, conteudo);
}

} // namespace

class LeituraMutadaNFSeTest : public NFSeTeste
{
};

TEST_F(LeituraMutadaNFSeTest, EveryDamagedReplyIsASuccessWithItsProofOrAnErrorWithItsReason)
{
    const QString lote = QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>15</NumeroLote>"
                                        "<Protocolo>ABC123</Protocolo></EnviarLoteRpsResposta>")
                             .arg(kNsMutado);
    const QString notas = QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaNfse>%2%3</ListaNfse>"
                                         "</ConsultarLoteRpsResposta>")
                              .arg(kNsMutado, CompNfseMutada("10"), CompNfseMutada("11"));
    const QString erros =
        QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno>"
                       "<Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem><Correcao>Nada</Correcao>"
                       "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>")
            .arg(kNsMutado);
    const QString situacao =
        QStringLiteral("<ConsultarSituacaoLoteRpsResposta xmlns=\"%1\"><NumeroLote>15"
                       "</NumeroLote><Situacao>2</Situacao></ConsultarSituacaoLoteRpsResposta>")
            .arg(kNsMutado);
    const QString falha =
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>"
                       "Servidor indisponível</faultstring></soap:Fault></soap:Body>"
                       "</soap:Envelope>");
    // Eight starting points: replies on their own, escaped in an envelope, one in CDATA, and a
    // SOAP fault, which sits directly in the Body with no Result around it.
    const QString amostras[] = {lote,
                                EnvelopeMutado("RecepcionarLoteRps", EscapadoMutado(lote)),
                                notas,
                                EnvelopeMutado("ConsultarLoteRps", EscapadoMutado(notas)),
                                EnvelopeMutado("ConsultarLoteRps", "<![CDATA[" + notas + "]]>"),
                                erros,
                                EnvelopeMutado("ConsultarSituacaoLoteRps", EscapadoMutado(situacao)),
                                falha};
    const TznLeitorRetorno leitor = LeitorDoLayout("ABRASF");
    // Both counters follow the invoice reading only; the outcome of the send reading is checked
    // but not counted.
    int sucessos = 0, erradas = 0;
    unsigned semente = 2026;
    for (const QString& amostra : amostras) {
        SCOPED_TRACE(amostra.left(60).toStdString());
        // The seed grows before use, so the first sample runs with 2027 and the eighth with 2034.
        // Reordering or inserting samples changes the seed of those after them, and so what "input
        // n" refers to.
        EntradasMutadas entradas(amostra.toUtf8(), ++semente);
        // Measured after the reader and this sample's generator exist, so their memory is not
        // counted as kept. The 4 MiB allowed over 500 inputs is about 8 KB each.
        const std::size_t heapAntes = BytesNoHeap();
        for (int n = 0; n < 500; ++n) {
            // Damage can leave invalid UTF-8; fromUtf8 puts replacement characters there, so the
            // readers get a valid QString whatever the bytes.
            const QString resposta = QString::fromUtf8(entradas.proxima());
            QElapsedTimer relogio;
            // Restarted for each input; the one limit at the end covers both readings, their CSVs
            // and the checks between.
            relogio.start();
            const TznRetornoEnvio envio = LerRetornoEnvio(leitor, resposta);
            ASSERT_TRUE(envio.Status == 0 || envio.Status == 2) << "input " << n;
            if (envio.Status == 0) {
                EXPECT_FALSE(envio.Protocolo.isEmpty()) << "input " << n;
                EXPECT_TRUE(envio.Motivo.isEmpty()) << "input " << n;
            } else {
                EXPECT_FALSE(envio.Motivo.trimmed().isEmpty())
                    << "input " << n << ": " << resposta.toStdString();
            }
            // Two line ends on success and on error alike: a CRLF carried over from the reply into
            // a value would raise the count.
            EXPECT_EQ(RetornoEnvioCsv(envio).count("\r\n"), 2) << "input " << n;

            // The same input goes to both readers whatever operation it answers, so a send reply
            // is also read as a list of invoices and the other way round.
            const TznRetornoNotas r = LerRetornoNotas(leitor, resposta);
            ASSERT_TRUE(r.Status >= 0 && r.Status <= 2) << "input " << n;
            if (r.Status == 0) {
                ++sucessos;
                EXPECT_FALSE(r.Notas.empty()) << "input " << n;
                for (const TznNotaRetorno& nota : r.Notas)
                    EXPECT_FALSE(nota.NumeroNfse.isEmpty()) << "input " << n;
            } else {
                EXPECT_TRUE(r.Notas.empty()) << "input " << n;
                // Status 1 is accepted too, but only has to come without invoices; a reason is
                // demanded of status 2 alone.
                if (r.Status == 2) {
                    ++erradas;
                    EXPECT_FALSE(r.Motivo.trimmed().isEmpty()) << "input " << n;
                }
            }
            // Each invoice one line of the CSV, whatever its values hold.
            EXPECT_EQ(RetornoNotasCsv(r).count("\r\n"), 1 + std::max<qsizetype>(1, qsizetype(r.Notas.size())))
                << "input " << n;
            // A hang, not a speed goal: a reader caught in a loop never comes back.
            EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
        }
        EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the readings kept what they read";
    }
    // Of 4000 readings, these floors keep the loop from passing on one outcome alone, as it would
    // if the reader refused everything.
    EXPECT_GT(sucessos, 20);
    EXPECT_GT(erradas, 1000);
}

// A reply that is XML but holds neither a protocol nor a message of the provider is an error that
// says so, not an error without a reason.
TEST_F(LeituraMutadaNFSeTest, AReplyWithoutProtocolOrMessageSaysWhatItLacks)
{
    const TznLeitorRetorno leitor = LeitorDoLayout("ABRASF");
    // The protocol is absent, "0" or blank; all three count as no protocol.
    for (const QString& resposta :
         {QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>15</NumeroLote></EnviarLoteRpsResposta>"),
          QStringLiteral("<EnviarLoteRpsResposta><Protocolo>0</Protocolo></EnviarLoteRpsResposta>"),
          QStringLiteral("<EnviarLoteRpsResposta><Protocolo> </Protocolo></EnviarLoteRpsResposta>")}) {
        SCOPED_TRACE(resposta.toStdString());
        const TznRetornoEnvio r = LerRetornoEnvio(leitor, resposta);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Motivo, "Nenhum protocolo na resposta do servidor");
    }
}

TEST_F(LeituraMutadaNFSeTest, EveryDamagedTx2BecomesAnXmlOrIsRefusedWithTheEnginesMessage)
{
    auto c = Componente();
    const QString amostra = Tx2Abrasf10(2);
    ASSERT_TRUE(c->GerarXMLPorTX2(amostra).startsWith("<ListaRps")) << "the sample itself converts";
    int convertidos = 0, recusados = 0;
    EntradasMutadas entradas(amostra.toUtf8(), 1230);
    // Taken after the sample's own conversion above, so whatever that first run leaves allocated
    // is not charged to the loop. Over 1000 inputs, 4 MiB is about 4 KB each.
    const std::size_t heapAntes = BytesNoHeap();
    // A thousand: each conversion loads the layout's mapping and schema again (about 3 ms).
    for (int n = 0; n < 1000; ++n) {
        const QString tx2 = QString::fromUtf8(entradas.proxima());
        QElapsedTimer relogio;
        relogio.start();
        try {
            const QString xml = c->GerarXMLPorTX2(tx2);
            // Reached only when the conversion returns, so an input counts as converted or
            // refused, not both.
            ++convertidos;
            EXPECT_TRUE(XmlBemFormado(xml)) << "input " << n << ": " << xml.toStdString();
        } catch (const EznException& e) {
            ++recusados;
            EXPECT_FALSE(e.Mensagem().trimmed().isEmpty()) << "input " << n;
        } catch (const std::exception& e) {
            // Reported without ending the loop, so the remaining inputs still run; neither counter
            // moves.
            ADD_FAILURE() << "input " << n << " raised something else than a refusal: " << e.what();
        }
        EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
    }
    EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the conversions kept what they read";
    EXPECT_GT(convertidos, 100);
    EXPECT_GT(recusados, 100);
}
