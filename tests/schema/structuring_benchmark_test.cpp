#include "platform/sql/clock.h"
#include "schema/direitos_usuario.h"
#include "schema/structuring.h"
#include "schema_fixture.h"

#include <QElapsedTimer>
#include <cstdio>

// Timings of the structuring run, not a pass/fail test: run with
//   schema_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// The shared tables are created once and then only checked; the work tables and this machine's
// lists are made anew on every run, unless they already stand empty and as declared, so their
// group is timed apart. The server's own time for fifty plain create statements is printed beside
// them: on a busy machine it is what the new database's figure is made of. The goal: an up-to-date
// database in 300 ms at most.
class StructuringBenchmark : public SchemaTest
{
};

TEST_F(StructuringBenchmark, DISABLED_NewAndUpToDateDatabase)
{
    ScopedClockMode relogio;
    const auto cronometrar = [](auto&& passo) {
        QElapsedTimer t;
        t.start();
        passo();
        return static_cast<long long>(t.elapsed());
    };
    const auto rede = [this] {
        EstruturarTabelas(db->name(), "Básico", "rede", {}, 330);
        EstruturarTabelas(db->name(), "Produção", "rede", {}, 44);
    };
    // This machine's lists and its checkout record, like the work tables, start empty each time.
    const auto maquina = [this] {
        EstruturarTabelas(db->name(), {}, "maq", {}, 24);
        EstruturarTabelas(db->name(), {}, "tmp", {}, 80);
    };
    const long long redeNova = cronometrar(rede);
    const long long tmpNova = cronometrar(maquina);
    const long long redeAtualizada = cronometrar(rede);
    const long long tmpAtualizada = cronometrar(maquina);
    const int tabelas = count("select count(*) from information_schema.tables where table_schema in ('" +
                              db->name() + "','" + db->name() + "tmp')");
    const long long servidor = cronometrar([this] {
        for (int i = 0; i < 50; ++i)
            db->exec(
                QString("create table bench%1 (recno int auto_increment primary key, a varchar(10), b int, "
                        "index ia (a))")
                    .arg(i));
    });
    db->exec("insert into vendedor (apelido,id_vendedor) values ('SUPERVISOR',1)");
    const long long direitos = cronometrar([] { CriarDireitosUsuario("SUPERVISOR", "T"); });
    std::printf(
        "structuring (%d tables): new database %lld ms (shared %lld, machine and work %lld); up-to-date "
        "database %lld ms (shared tables checked %lld, machine and work tables rebuilt %lld); server alone: "
        "50 "
        "creates %lld ms; first user's rights %lld ms; goal: up-to-date database <= 300 ms\n",
        tabelas, redeNova + tmpNova, redeNova, tmpNova, redeAtualizada + tmpAtualizada, redeAtualizada,
        tmpAtualizada, servidor, direitos);
}
