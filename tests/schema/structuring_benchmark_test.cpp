#include "platform/sql/clock.h"
#include "schema/direitos_usuario.h"
#include "schema/structuring.h"
#include "schema_fixture.h"
#include "support/medida_desempenho.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <memory>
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

} // namespace

TEST_F(StructuringBenchmark, DISABLED_NewAndUpToDateDatabase)
{
    ScopedClockMode relogio;
    constexpr int Rodadas = 5;
    const auto rede = [] {
        EstruturarTabelas(NomeBancoDados(), "Básico", "rede", {}, 330);
        EstruturarTabelas(NomeBancoDados(), "Produção", "rede", {}, 44);
    };
    // This machine's lists and its checkout record, like the work tables, start empty each time.
    const auto maquina = [] {
        EstruturarTabelas(NomeBancoDados(), {}, "maq", {}, 24);
        EstruturarTabelas(NomeBancoDados(), {}, "tmp", {}, 80);
    };
    std::vector<double> redeNova, tmpNova, nova, redeAtualizada, tmpAtualizada, atualizada, script;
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
        redeNova.push_back(Cronometrar(rede));
        tmpNova.push_back(Cronometrar(maquina));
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
        script.push_back(Cronometrar([&] {
            for (const QString& sql : roteiro)
                conexao->execute(sql);
        }));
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
    std::printf("up-to-date database %.0f ms (shared tables checked %.0f, machine and work tables %.0f) "
                "(goal: <= 300 ms); first user's rights %.0f ms\n",
                Mediana(atualizada), Mediana(redeAtualizada), Mediana(tmpAtualizada), direitos);
}
