#include "venda_caixa.h"

#include "core/session/qv_tempo.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QProcess>

// The same sale on a bad day: the authority takes the NFC-e and its reply never comes back, nor
// an answer about the note. The sale stays posted, the note pending, the cashier is told; when
// the authority answers again, the cash desk's background re-send (its timer running as the
// program runs it) gets the authorisation of the same note, and the receipt prints once.
class VendaDiaRuimTest : public VendaCaixaTest
{
protected:
    static constexpr const char* Venda = "VN-00000001/a0";

    // The jobs the cash desk's queue holds or has printed, as the print scheduler lists them.
    int trabalhosNaFila() const
    {
        QProcess lpstat;
        lpstat.start("lpstat", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-W", "all", "-o", fila.nome});
        if (!lpstat.waitForFinished(30000))
            return -1;
        int n = 0;
        for (const QByteArray& linha : lpstat.readAllStandardOutput().split('\n'))
            n += linha.trimmed().isEmpty() ? 0 : 1;
        return n;
    }
    // The keys of the notes the authority was sent, one per request.
    QStringList chavesEnviadas() const
    {
        QStringList chaves;
        for (const RequisicaoRecebida& r : autoridade->Requisicoes())
            if (r.raiz == "enviNFe")
                chaves << ExtrairEntre(r.corpo, "Id=\"NFe", "\"");
        return chaves;
    }
    QString nota(const char* colunas)
    {
        return value(QString("select concat_ws('|',%1) from danfe where numero='%2' and tiponfcnfe='NFC'")
                         .arg(colunas, Venda));
    }

    void venderNumDiaRuim(Jornada& j)
    {
        QString numero, chave;
        antesDoPagamento = [&](Jornada& jj) {
            jj.passo("a autoridade perde a resposta da autorização", [&] {
                autoridade->Roteirizar({{"enviNFe", QJsonObject{{"perder", true}}},
                                        {"consSitNFe", QJsonObject{{"http500", true}}}});
            });
        };
        conferirNotaAutorizada = false;
        vender(j);
        j.passo("a venda guardada, a nota pendente e o caixa avisado", [&] {
            EXPECT_EQ(value("select round(total,2) from venda where numero='" + QString(Venda) + "'"),
                      "18.90");
            EXPECT_EQ(nota("autorizacao"), DanfePendente);
            numero = nota("notafiscal");
            chave = nota("left(danfe,44)");
            ASSERT_FALSE(numero.isEmpty());
            ASSERT_EQ(chave.size(), 44);
            EXPECT_EQ(chavesEnviadas().value(0), chave) << "the note the authority took";
            EXPECT_TRUE(mensagens->saw("a Sefaz não respondeu sobre a NFC-e nº"))
                << mensagensDesde(0).join("\n").toStdString();
            EXPECT_TRUE(mensagens->saw("o cupom será impresso assim que a Sefaz autorizá-la"));
            EXPECT_EQ(trabalhosNaFila(), 0) << "a receipt without its authorisation";
            // The re-send takes a note at most five times: this one still has its turns.
            EXPECT_LT(nota("coalesce(qttentou,0)").toInt(), 5);
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "2");
        });
        j.passo("a Sefaz volta a responder", [&] { autoridade->Roteirizar({}); });
        j.passo("o reenvio em segundo plano autoriza a mesma nota e imprime o cupom", [&] {
            ASSERT_TRUE(QvTempo && QvTempo->NFCeReenvioX.isActive())
                << "the cash desk's re-send timer is not running";
            // The timer ticks by the program's clock, which the tests run fast: the events are
            // let through until the receipt owed is printed.
            QDeadlineTimer prazo(120000);
            while (!prazo.hasExpired() &&
                   (nota("autorizacao") != DanfeAutorizado || !RecibosDevidosNFCe().isEmpty()))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            // The pass still running ends before its results are looked at.
            AguardarReenvioNFCe();
            ASSERT_EQ(nota("autorizacao"), DanfeAutorizado);
            EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
            EXPECT_EQ(nota("notafiscal"), numero) << "a second number";
            EXPECT_EQ(nota("left(danfe,44)"), chave);
            EXPECT_EQ(value("select count(*) from danfe where tiponfcnfe='NFC'"), "1");
            for (const QString& enviada : chavesEnviadas())
                EXPECT_EQ(enviada, chave) << "another note sent for the sale";
            const QByteArray impresso = fila.trabalho();
            ASSERT_FALSE(impresso.isEmpty()) << "the receipt owed never reached the printer";
            const QString texto = TextoCorridoDoPdf(GravarArquivo(pastaNotas.path(), "recibo.pdf", impresso));
            QString agrupada;
            for (int i = 0; i < 44; i += 4)
                agrupada += (i ? " " : "") + chave.mid(i, 4);
            EXPECT_TRUE(texto.contains(agrupada)) << texto.toStdString();
            EXPECT_TRUE(texto.contains("VALOR TOTAL R$ 18,90")) << texto.toStdString();
            // The receipt is the authorised note's: it carries the protocol the re-send got.
            const QString protocolo = ExtrairEntre(
                value("select convert(xmlx using utf8mb4) from danfe where numero='" + QString(Venda) + "'"),
                "<nProt>", "</nProt>");
            ASSERT_FALSE(protocolo.isEmpty());
            EXPECT_TRUE(texto.contains("Protocolo de Autorização: " + protocolo)) << texto.toStdString();
            EXPECT_EQ(trabalhosNaFila(), 1) << "the receipt printed once";
        });
    }
};

TEST_F(VendaDiaRuimTest, ARespostaPerdidaEOReenvioEmSegundoPlano)
{
    Jornada j;
    venderNumDiaRuim(j);
}

TEST_F(VendaDiaRuimTest, DISABLED_DesempenhoDaVendaNumDiaRuim)
{
    Jornada j;
    venderNumDiaRuim(j);
    j.imprimir("A venda num dia ruim, passo a passo:");
}
