/*
 * Checks when a scheduled backup is due, and what two timers of TQvTempo do when they fire. The
 * backup decision is a plain function fed from a table, while the timer tests start a timer by
 * hand and run the event loop until its effect shows in the database or in the messages. The
 * global names set before a timer starts are what its handler works with.
 */
#include "support/zefra_test.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

namespace {

TEST(BackupProgramado, HoraDiaEAndamento)
{
    const QDate hoje(2026, 12, 14);
    const QDateTime agora(hoje, QTime(8, 0));
    const struct
    {
        const char* caso;
        const char* programado;
        QDateTime servidor;
        // The last backup is text with an optional time, and its day decides: 14/12/2026 blocks
        // another run today, 13/12/2026 leaves it due.
        const char* ultimo;
        bool emAndamento;
        bool devido;
    } casos[] = {
        {"no scheduled time", "", agora, "", false, false},
        {"a minute early", "08:00", QDateTime(hoje, QTime(7, 59)), "", false, false},
        {"on the minute", "08:00", agora, "", false, true},
        {"later that day, time with seconds", "08:00:00", QDateTime(hoje, QTime(15, 0)), "", false, true},
        {"already made today", "08:00", agora, "14/12/2026 08:00:12", false, false},
        {"made yesterday", "08:00", agora, "13/12/2026 08:00:12", false, true},
        {"made yesterday at midnight", "08:00", agora, "13/12/2026", false, true},
        {"a backup runs now", "08:00", agora, "", true, false},
        {"unreadable time", "oito", agora, "", false, false},
    };
    // The day is passed in as well as the server's moment, so the results don't depend on when the
    // test runs.
    for (const auto& c : casos)
        EXPECT_EQ(BackupProgramadoDevido(c.programado, c.servidor, c.ultimo, hoje, c.emAndamento), c.devido)
            << c.caso;
}

class QvTempoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
};

// The heartbeat fires on the sped-up clock and marks the user's log-in as active, with the
// company and the machine; a log-in silent for minutes is released on the way.
TEST_F(QvTempoTest, TmUsuario_MarcaAAtividadeDoUsuarioELiberaOsInativos)
{
    tabelas({"usuario"});
    db->exec(
        "insert into usuario (usuario,sistema,dataatividade) values "
        "('ANA','Nivaro Rerazaz Zefra',null),('BETO','Nivaro Rerazaz Zefra',now() - interval 10 minute)");
    // The trailing blank is not in the rows' sistema column, and ANA's row has to be found all the
    // same.
    EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra ";
    NomeUsuario = "ANA";
    EmpresaUsuario = "FARMACIA CENTRO";
    CodigoMaquina = "b3";
    DataHoraServidorValor = QDateTime::currentDateTime();
    DataHoraServidorTexto = DataHoraServidorValor.toString("dd/MM/yyyy HH:mm:ss");

    TQvTempo tempo;
    tempo.TmUsuario.start();
    // Waiting this way keeps the event loop turning, without which the timer would never fire; it
    // ends as soon as a machine is stored, or after ten seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !value("select maquina from usuario where usuario='ANA'").isEmpty(); }, 10000));
    tempo.TmUsuario.stop();
    EXPECT_EQ(value("select concat(empresa,'|',maquina) from usuario where usuario='ANA'"),
              "FARMACIA CENTRO|b3");
    // Released means an activity date of null and parada at N. The ifnull is needed because concat
    // gives null as soon as one argument is null.
    EXPECT_EQ(value("select concat(ifnull(dataatividade,'nulo'),parada) from usuario where usuario='BETO'"),
              "nuloN");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(QvTempoTest, ReenvioNFCeSemEmissorAvisaUmaVezEParaDeContar)
{
    TQvTempo tempo;
    tempo.NFCeReenvioX.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mensagens->count() > 0; }, 5000));
    // The handler has to stop its own timer, or the same warning would come back at the next tick.
    EXPECT_FALSE(tempo.NFCeReenvioX.isActive());
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("não está disponível"));
}

} // namespace
