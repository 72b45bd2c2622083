#include "core/session/globais.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The installation folder the fixture family names after a case's database ("/tmp/<database>")
// leaves with the case, whatever the case wrote in it: a run makes over a thousand of them.
namespace {

class CasoDaFamilia : public ZefraTest
{
public:
    void TestBody() override {}
    void Iniciar() { SetUp(); }
    void Terminar() { TearDown(); }
};

TEST(PastaDoCaso, SaiComOCasoQueAFez)
{
    REQUIRE_TEST_SERVER();
    QString pasta;
    {
        CasoDaFamilia caso;
        caso.Iniciar();
        pasta = PastaSistema;
        ASSERT_TRUE(pasta.startsWith("/tmp/t_")) << pasta.toStdString();
        ASSERT_TRUE(QDir().mkpath(pasta + "/fastreport"));
        QFile f(pasta + "/fastreport/gondola.fr3");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("modelo");
        f.close();
        // A case that points the program elsewhere still leaves nothing behind in its own folder.
        PastaSistema = "/tmp";
        caso.Terminar();
    }
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_TRUE(QFileInfo::exists("/tmp"));
}

} // namespace
