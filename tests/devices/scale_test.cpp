/*
 * Exercises TZEDiBAL as a component: opening and closing the port around a reading, asking again,
 * time limits, timed monitoring, changing the model and logging. ParPty plays the scale on a
 * pseudo-terminal, and nomearPorta gives it the COM name that SetPorta receives. LePeso blocks
 * until it has its result, but monitoring works from a timer and so needs processarAte to run the
 * event loop.
 */
#include "devices/scale.h"
#include "support/ambiente_teste.h"
#include "support/parceiro_roteirizado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray EnqComponente(1, 5);

class ComponenteBalanca : public AmbienteDispositivosTeste
{
protected:
    // Lets the event loop run until `pronto` holds (a timer of the component firing).
    static bool processarAte(const std::function<bool()>& pronto)
    {
        QElapsedTimer relogio;
        relogio.start();
        // Gives up after five seconds so that a reading that never comes fails the test instead of
        // hanging it. The 20 ms only cap one round; with nothing pending the call returns at once
        // and the loop polls.
        while (!pronto() && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The condition is evaluated once more after the loop, so what is passed in must be free
        // of side effects.
        return pronto();
    }
};

TEST_F(ComponenteBalanca, LePesoAbreAPortaSoDuranteALeitura)
{
    ParPty fisica;
    fisica.responder(EnqComponente, QByteArray("\x02"
                                               "00125\x03",
                                               7));
    TZEDiBAL balanca;
    balanca.SetModelo(balFilizola);
    balanca.SetPorta(nomearPorta(2, fisica.caminho()));
    // Ativar is not called, so LePeso opens the port itself and must also close it, which the next
    // two checks confirm.
    EXPECT_DOUBLE_EQ(balanca.LePeso(5000), 0.125);
    EXPECT_FALSE(balanca.Ativo());
    EXPECT_FALSE(balanca.Device().Ativo());
    // The raw reply stays available after the port is closed, with its STX and ETX still in place.
    EXPECT_EQ(balanca.UltimaResposta(), QByteArray("\x02"
                                                   "00125\x03",
                                                   7));
}

TEST_F(ComponenteBalanca, LeituraInstavelEPedidaDeNovoAteFicarEstavel)
{
    ParPty fisica;
    // The 2 limits this answer to two requests; the third one gets the stable frame scripted next.
    fisica.responder(EnqComponente, "xxI     yy", 2);
    fisica.responder(EnqComponente, "xx002000yy");
    TZEDiBAL balanca;
    balanca.SetPorta(nomearPorta(2, fisica.caminho()));
    balanca.SetPosIni(3);
    balanca.SetPosFim(6);
    EXPECT_DOUBLE_EQ(balanca.LePeso(5000), 2.0);
    // Exactly three requests: two answered as unstable and one as 2.0. A further request after the
    // stable reading would fail here.
    EXPECT_EQ(fisica.recebido(), EnqComponente.repeated(3));
}

TEST_F(ComponenteBalanca, TempoCurtoAindaEsperaUmSegundoPorCadaResposta)
{
    ParPty fisica;
    // The scale answers 300 ms after the request, past the 100 ms the caller gave.
    fisica.responder(EnqComponente,
                     QByteArray("\x02"
                                "00250\x03",
                                6),
                     -1, 300);
    TZEDiBAL balanca;
    balanca.SetModelo(balFilizola);
    balanca.SetPorta(nomearPorta(2, fisica.caminho()));
    // Both limits, 50 ms here and 100 ms in LePeso, are shorter than the 300 ms the scale takes.
    // The 0.25 can only arrive if the wait for a reply has a longer minimum of its own.
    balanca.Device().SetTimeOutMilissegundos(50);
    EXPECT_DOUBLE_EQ(balanca.LePeso(100), 0.25);
}

TEST_F(ComponenteBalanca, SemRespostaALeituraEZeroEUmaPortaQueNaoAbreFalha)
{
    ParPty muda;
    TZEDiBAL balanca;
    balanca.SetModelo(balToledo);
    balanca.SetPorta(nomearPorta(2, muda.caminho()));
    // Silence is not an error: LePeso returns 0, the same number a zero weight would give.
    EXPECT_DOUBLE_EQ(balanca.LePeso(50), 0);
    TZEDiBAL semPorta;
    // No nomearPorta call has mapped COM9 in this case's port file, so opening fails with an
    // exception and the scale must stay inactive.
    semPorta.SetPorta(QStringLiteral("COM9"));
    EXPECT_THROW(semPorta.LePeso(50), DeviceError);
    EXPECT_FALSE(semPorta.Ativo());
}

TEST_F(ComponenteBalanca, MonitoramentoLeOQueABalancaMandaEPausaDuranteOLePeso)
{
    ParPty fisica;
    fisica.responder(EnqComponente, "xx003000yy");
    TZEDiBAL balanca;
    balanca.SetPorta(nomearPorta(2, fisica.caminho()));
    balanca.SetPosIni(3);
    balanca.SetPosFim(6);
    QList<double> leituras;
    balanca.OnLePeso = [&](double peso, const QByteArray&) { leituras << peso; };
    balanca.SetMonitorarBalanca(true);
    balanca.SetIntervalo(200);
    balanca.Ativar();
    // Sent without a request, so only the monitoring timer can pick it up. The scripted 3.0
    // answers an ENQ and is left for LePeso.
    fisica.enviar("xx001500yy");
    // ASSERT and not EXPECT, because first() must not be called on an empty list.
    ASSERT_TRUE(processarAte([&] { return !leituras.isEmpty(); }));
    EXPECT_DOUBLE_EQ(leituras.first(), 1.5);
    EXPECT_DOUBLE_EQ(balanca.LePeso(5000), 3.0);
    EXPECT_TRUE(balanca.MonitorarBalanca());
    EXPECT_TRUE(balanca.Ativo());
    fisica.enviar("xx004000yy");
    // The third entry is the one awaited: 1.5 from monitoring, 3.0 from LePeso, which fires the
    // same callback, then 4.0. It arrives only if monitoring resumed after LePeso.
    ASSERT_TRUE(processarAte([&] { return leituras.size() >= 3; }));
    EXPECT_DOUBLE_EQ(leituras.last(), 4.0);
    // The port is closed while leituras, which the callback writes to, still exists; it is
    // declared after balanca and so destroyed first.
    balanca.Desativar();
}

TEST_F(ComponenteBalanca, TrocarOModeloGuardaLogEPosicoesEZeraALinha)
{
    TZEDiBAL balanca;
    balanca.SetArqLOG(caminho("balanca.log"));
    balanca.SetPosIni(4);
    balanca.SetPosFim(5);
    balanca.Device().SetParamsString(QStringLiteral("BAUD=2400 DATA=7"));
    // Choosing a model puts the line back to 9600 baud and 8 data bits, so line settings of one's
    // own have to be made after SetModelo. The log file and the positions survive it.
    balanca.SetModelo(balLibratek);
    EXPECT_EQ(balanca.ArqLOG(), caminho("balanca.log"));
    EXPECT_EQ(balanca.PosIni(), 4);
    EXPECT_EQ(balanca.PosFim(), 5);
    EXPECT_EQ(balanca.Device().Baud(), 9600);
    EXPECT_EQ(balanca.Device().Data(), 8);
    EXPECT_EQ(balanca.Protocolo().NomeModelo, QStringLiteral("Libratek"));
    balanca.SetPorta(QStringLiteral("NULL"));
    balanca.Ativar();
    // Caught by hand because EXPECT_THROW would not check the message.
    try {
        balanca.SetModelo(balToledo);
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não é possível mudar o Modelo com ZEDiBAL Ativo"));
    }
    EXPECT_THROW(TZEDiBALClass(nullptr, DescricaoDoModelo(balToledo)), DeviceError);
    try {
        // The message still names Libratek, so the refused change to Toledo left the earlier
        // protocol in place.
        balanca.Protocolo().EnviarPrecoKg(9.9);
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Modelo Libratek não possui essa funcionalidade"));
    }
}

TEST_F(ComponenteBalanca, OLogMostraPedidoRespostaEPeso)
{
    ParPty fisica;
    fisica.responder(EnqComponente, QByteArray("\x02"
                                               "001250\x03",
                                               8));
    TZEDiBAL balanca;
    balanca.SetModelo(balToledo);
    balanca.SetPorta(nomearPorta(2, fisica.caminho()));
    balanca.SetArqLOG(caminho("balanca.log"));
    balanca.LePeso(5000);
    const QString log = QString::fromUtf8(lerArquivo(caminho("balanca.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("ATIVAR - "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Modelo: Toledo - Porta: COM2")));
    EXPECT_TRUE(log.contains(QStringLiteral(" TX -> [ENQ]")));
    EXPECT_TRUE(log.contains(QStringLiteral(" RX <- [STX]001250[ETX]")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("UltimoPesoLido: 1.25 - Resposta: [STX]001250[ETX] - Protocolo: Protocolo B")));
    QStringList tratadas;
    // A handler that sets tratado to true takes the line over, and nothing is added to the file.
    // The unchanged size shows this, and the non-empty list shows that lines were still produced.
    balanca.SetOnGravarLog([&](const QString& linha, bool& tratado) {
        tratadas << linha;
        tratado = true;
    });
    const qint64 antes = lerArquivo(caminho("balanca.log")).size();
    balanca.LePeso(5000);
    EXPECT_EQ(lerArquivo(caminho("balanca.log")).size(), antes);
    EXPECT_FALSE(tratadas.isEmpty());
}

} // namespace
