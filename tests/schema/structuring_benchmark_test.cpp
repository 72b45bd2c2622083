#include "platform/sql/clock.h"
#include "schema/direitos_usuario.h"
#include "schema/structuring.h"
#include "schema_fixture.h"
#include "support/medida_desempenho.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

// Timings of the structuring run, not a pass/fail test: run with
//   schema_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// Each round structures a database of its own from nothing (the shared tables of the basic and
// production editions, this machine's lists and the work tables) and then structures it again, up
// to date: the shared tables are then only checked, and the work tables and this machine's lists
// kept when they already stand empty and as declared. Beside them, in the same run, the server's
// own time for the same tables: the create statements the server states for every table the first
// round left (indexes, engines and collations as made), sent plainly one after the other on one
// connection into a new database. The seed rows the structuring writes are not in that script.
// Goals: a new database in at most 1.5 times the plain script, an up-to-date one in 300 ms.
//
// Both measures see the same server: each waits until the server has purged what the steps before
// it left (the databases of the round before are dropped between rounds, and that purge would
// otherwise land in whichever measure came next), and a server just started is slower for its
// first round or two (its memory is touched for the first time), which the median of seven rounds
// leaves out. Each round is printed with this process's processor time and the server's, when the
// server runs on this machine: their sum beside the wall clock tells work from waiting.
class StructuringBenchmark : public SchemaTest
{
};

namespace {

double Cronometrar(const std::function<void()>& passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    return double(t.nsecsElapsed()) / 1e6;
}

// The plain script of a structured database: its tables' create statements as the server states
// them, the shared database's first and the scratch database's after, each behind its "use".
std::vector<QString> ScriptDasTabelas(Connection& admin, const QString& banco)
{
    static const QRegularExpression contador(" AUTO_INCREMENT=\\d+");
    std::vector<QString> script;
    for (const QString& b : {banco, banco + "tmp"}) {
        script.push_back("use " + b);
        const ResultSet tabelas = admin.query("select table_name from information_schema.tables where "
                                              "table_schema = '" +
                                              b + "' order by table_name");
        for (const auto& linha : tabelas.rows) {
            const ResultSet criacao = admin.query("show create table " + b + "." + *linha[0]);
            script.push_back(criacao.rows.at(0).at(1).value_or(QString()).remove(contador));
        }
    }
    return script;
}

// Milliseconds of processor time the test server has spent so far; negative when its process is
// not one of this machine's.
double MsDoServidor(Connection& admin)
{
    const ResultSet r = admin.query("select @@pid_file");
    QFile pid(r.rows.at(0).at(0).value_or(QString()));
    if (!pid.open(QIODevice::ReadOnly))
        return -1;
    QFile stat("/proc/" + QString::fromLatin1(pid.readAll()).trimmed() + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which ends at the last parenthesis: user and system
    // time are the 12th and 13th of them, in clock ticks.
    const QString linha = QString::fromLatin1(stat.readAll());
    const QStringList campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    return (campos[11].toDouble() + campos[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Waits until the server has purged the rows and tables the statements before left behind.
void EsperarPurga(Connection& admin)
{
    admin.execute("set global innodb_max_purge_lag_wait=0");
}

} // namespace

TEST_F(StructuringBenchmark, DISABLED_NewAndUpToDateDatabase)
{
    ScopedClockMode relogio;
    constexpr int Rodadas = 7;
    const auto rede = [] {
        EstruturarTabelas(NomeBancoDados(), "Básico", "rede", {}, 330);
        EstruturarTabelas(NomeBancoDados(), "Produção", "rede", {}, 44);
    };
    // This machine's lists and its checkout record, like the work tables, start empty each time.
    const auto maquina = [] {
        EstruturarTabelas(NomeBancoDados(), {}, "maq", {}, 24);
        EstruturarTabelas(NomeBancoDados(), {}, "tmp", {}, 80);
    };
    std::vector<double> redeNova, tmpNova, nova, redeAtualizada, tmpAtualizada, atualizada, script, razoes;
    std::vector<QString> comandos;
    int tabelas = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        // The fixture's database for the first round, a new one of the same kind for each other.
        std::unique_ptr<TestDatabase> propria;
        TestDatabase* base = db.get();
        if (rodada > 0) {
            propria = std::make_unique<TestDatabase>("bench");
            base = propria.get();
            PointQvDbAt(*base, true);
            PastaSistema = "/tmp/" + base->name();
        }
        EsperarPurga(db->admin());
        const double processador = MsDeProcessador();
        const double servidor = MsDoServidor(db->admin());
        redeNova.push_back(Cronometrar(rede));
        tmpNova.push_back(Cronometrar(maquina));
        const double processadorNova = MsDeProcessador() - processador;
        const double servidorNova = MsDoServidor(db->admin()) - servidor;
        nova.push_back(redeNova.back() + tmpNova.back());
        redeAtualizada.push_back(Cronometrar(rede));
        tmpAtualizada.push_back(Cronometrar(maquina));
        atualizada.push_back(redeAtualizada.back() + tmpAtualizada.back());
        if (rodada == 0) {
            tabelas = count("select count(*) from information_schema.tables where table_schema in ('" +
                            db->name() + "','" + db->name() + "tmp')");
            comandos = ScriptDasTabelas(db->admin(), db->name());
        }
        // The same tables made by the plain script, in a new database of the same kind.
        TestDatabase vazia("benchscript");
        vazia.exec("create database " + vazia.name() + "tmp");
        std::vector<QString> roteiro;
        for (const QString& sql : comandos)
            roteiro.push_back(sql == "use " + db->name()           ? "use " + vazia.name()
                              : sql == "use " + db->name() + "tmp" ? "use " + vazia.name() + "tmp"
                                                                   : sql);
        std::unique_ptr<Connection> conexao = vazia.connect();
        conexao->connect();
        EsperarPurga(db->admin());
        const double servidorScript = MsDoServidor(db->admin());
        script.push_back(Cronometrar([&] {
            for (const QString& sql : roteiro)
                conexao->execute(sql);
        }));
        razoes.push_back(nova.back() / script.back());
        std::printf("round %d: new database %.0f ms (this process %.0f, server %.0f), up to date %.0f; "
                    "plain script %.0f ms (server %.0f); ratio %.2f\n",
                    rodada + 1, nova.back(), processadorNova, servidorNova, atualizada.back(), script.back(),
                    MsDoServidor(db->admin()) - servidorScript, razoes.back());
        conexao->execute("drop database " + vazia.name() + "tmp");
        if (propria) {
            propria->exec("drop database if exists " + propria->name() + "tmp");
            PointQvDbAt(*db, true);
            PastaSistema = "/tmp/" + db->name();
        }
    }
    db->exec("insert into vendedor (apelido,id_vendedor) values ('SUPERVISOR',1)");
    const double direitos = Cronometrar([] { CriarDireitosUsuario("SUPERVISOR", "T"); });
    std::printf(
        "structuring (%d tables), medians of %d rounds: new database %.0f ms (shared %.0f, machine and "
        "work %.0f); plain script of the same tables %.0f ms; ratio %.2f (goal: <= 1.5)\n",
        tabelas, Rodadas, Mediana(nova), Mediana(redeNova), Mediana(tmpNova), Mediana(script),
        Mediana(nova) / Mediana(script));
    // Each round's two measures are taken a moment apart, on the server in the same state: the
    // median of their ratios moves less with the machine's load than the ratio of the medians.
    std::printf("median of the rounds' own ratios %.2f\n", Mediana(razoes));
    std::printf("up-to-date database %.0f ms (shared tables checked %.0f, machine and work tables %.0f) "
                "(goal: <= 300 ms); first user's rights %.0f ms\n",
                Mediana(atualizada), Mediana(redeAtualizada), Mediana(tmpAtualizada), direitos);
}
