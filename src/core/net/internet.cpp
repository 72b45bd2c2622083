/*
 * Probes the internet link and opens the shared connection to the cloud database, asking the user
 * whether to go on when either fails. Both take their addresses from Servicos(), so the services
 * have to be loaded first. ConectarGoogle picks a login, aligns the connection's settings with the
 * current configuration and only then connects.
 */
#include "core/net/internet.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/net/http_client.h"
#include "platform/sql/clock.h"

bool TestarInternet(bool insistir, const QString& mensagem)
{
    if (!insistir)
        return true;
    const ServicosRede& s = Servicos();
    for (int tentativa = 1;; ++tentativa) {
        QString erro;
        if (TcpAlcancavel(s.hostInternet, s.portaInternet, 10, &erro))
            return true;
        // Unattended, the question answers itself with "SIM", so a dead probe leads to ten probes
        // and ten questions and then false; a "SIM" to the tenth question no longer starts another
        // round.
        const QString resposta =
            MostrarMensagem(NomeUsuario + ", não estou conseguindo conectar " +
                                "com a internet deseja que continue tentando ? ",
                            "Atenção", "?", {.cor = Amarelo, .tempo = 5, .topo = 10, .padrao = "SIM"});
        if (!mensagem.isEmpty())
            MostrarMensagem(mensagem, "Atenção", "OK", {.cor = Amarelo});
        // The countdown answers "SIM" when nobody is there: the rounds are bounded.
        if (resposta != "SIM" || tentativa >= MaximoTentativasInternet)
            return false;
    }
}

namespace {
// The order of the tests matters: a migrator module wins over every mode. Otherwise "y" gives the
// Zuzuverida login even without a program file, while an empty mode without one gives null,
// meaning "leave the login alone".
const LoginNuvem* LoginDoModulo(const QString& modo, const QString& arquivoPrograma)
{
    const QString modulo = EstadoVariaveis().NomeModulo;
    ServicosRede& s = Servicos();
    if (modulo.contains("Migrador") && modulo.contains("Núcleo"))
        return &s.nuvemMigrador;
    if (!modulo.contains("Zuzuverida") && modo != "y") {
        if (arquivoPrograma.isEmpty() && modo != "x")
            return nullptr;
        return &s.nuvemGeral;
    }
    return &s.nuvemZuzuverida;
}

// Both success paths pass through here, so the server's date is read again even when the
// connection was already open.
bool Conectada(Connection& google)
{
    if (!google.connected())
        return false;
    DataHoraServidor(&google);
    return true;
}
} // namespace

bool ConectarGoogle(const QString& modo, const QString& arquivoPrograma)
{
    Connection& google = QvDbGlobal().Google;
    const ServicosRede& s = Servicos();
    const LoginNuvem* login = LoginDoModulo(modo, arquivoPrograma);
    // A session open as another user or on another server, port or database is not the one asked for.
    if ((login && google.user != login->usuario) || google.hostName != s.hostNuvem ||
        google.port != s.portaNuvem || google.database != s.bancoNuvem)
        google.disconnect();
    // Without a login the user and password stay as they were, but host, port and database are
    // still replaced.
    if (login) {
        google.user = login->usuario;
        google.password = login->senha;
    }
    google.hostName = s.hostNuvem;
    google.port = s.portaNuvem;
    google.database = s.bancoNuvem;
    VerificarConexaoSql(&google, "Conectar Google");
    if (Conectada(google))
        return true;
    for (;;) {
        QString erro;
        // One round is five attempts with a pause after each failure. `erro` starts empty in each
        // round and keeps the last error text for the question below; only "SIM" starts another
        // round, and the number of rounds has no limit.
        for (int tentativa = 1; tentativa <= 5; ++tentativa) {
            try {
                google.connect();
            } catch (const SqlError& e) {
                erro = e.message();
            }
            if (Conectada(google))
                return true;
            Clock::pause(1000);
        }
        const QString resposta = MostrarMensagem(
            "Não estou conseguindo contactar a Google com a informação [" + erro + "] " +
                "devo continuar tentando ? se optar por (Não) não poderei " +
                "dar prosseguimento ao Sistema da Nivaro !!! Deseja que eu " + "continue tentando ?",
            "Atenção", "?", {.cor = Amarelo, .padrao = "SIM"});
        if (resposta != "SIM")
            return false;
    }
}
