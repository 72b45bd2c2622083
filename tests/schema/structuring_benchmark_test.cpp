#include "schema/direitos_usuario.h"
#include "schema/structuring.h"
#include "schema_fixture.h"

#include <QElapsedTimer>
#include <cstdio>

// Timings of the structuring run, not a pass/fail test: run with
//   schema_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
class StructuringBenchmark : public SchemaTest
{
};

TEST_F(StructuringBenchmark, DISABLED_NewAndUpToDateDatabase)
{
    const auto run = [this] {
        QElapsedTimer t;
        t.start();
        EstruturarTabelas(db->name(), "Básico", "rede", {}, 330);
        EstruturarTabelas(db->name(), "Produção", "rede", {}, 44);
        EstruturarTabelas({}, {}, "maq", {}, 24);
        return t.elapsed();
    };
    const qint64 nova = run();
    const qint64 atualizada = run();
    db->exec("insert into vendedor (apelido) values ('SUPERVISOR')");
    QElapsedTimer t;
    t.start();
    CriarDireitosUsuario("SUPERVISOR", "T");
    const qint64 direitos = t.elapsed();
    std::printf(
        "structuring: new database %lld ms, up-to-date database %lld ms; first user's rights %lld ms\n",
        static_cast<long long>(nova), static_cast<long long>(atualizada), static_cast<long long>(direitos));
}
