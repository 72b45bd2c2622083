/*
 * Exercises four independent helpers: the version text, deletion of files by wildcard, the system
 * folder and the playing of a sound. The file tests work in temporary folders, and the version
 * test swaps a global and restores it.
 */
#include "core/session/globais.h"
#include "printing/utilitarios_arquivo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct CasoVersao
{
    const char* versao;
    const char* texto;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the version instead of raw bytes.
void PrintTo(const CasoVersao& c, std::ostream* os)
{
    *os << c.versao;
}

class VersaoProgramaTest : public ::testing::TestWithParam<CasoVersao>
{
};

TEST_P(VersaoProgramaTest, FormatsTheFourNumbersOfTheVersion)
{
    EXPECT_EQ(FormatarVersaoPrograma(GetParam().versao), GetParam().texto);
    // The second check goes through the global version, which is put back for the tests that
    // follow.
    const QString anterior = VersaoSistema;
    VersaoSistema = GetParam().versao;
    EXPECT_EQ(VersaoPrograma(), GetParam().texto);
    VersaoSistema = anterior;
}

// The parts are padded to 1, 2, 3 and 4 digits, so 5.3.12.1234 becomes 5.03.012-1234. Missing
// parts count as zero, and a last part of 123456 is cut to five digits.
INSTANTIATE_TEST_SUITE_P(
    Versoes, VersaoProgramaTest,
    ::testing::Values(CasoVersao{"5.3.12.1234", "5.03.012-1234"}, CasoVersao{"2.1.7.1001", "2.01.007-1001"},
                      CasoVersao{"1.0.0.0", "1.00.000-0000"}, CasoVersao{"10.12.345.7", "10.12.345-0007"},
                      CasoVersao{"3.2.1.123456", "3.02.001-12345"}, CasoVersao{"4.5", "4.05.000-0000"}));

// A fatal assertion returns only from this helper; the calling test goes on.
void Criar(const QString& caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(ApagarArquivosTest, DeletesTheMatchingFilesInEitherCaseAndNothingElse)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString p = pasta.path() + "/";
    struct Caso
    {
        const char* nome;
        bool apagado;
    };
    const Caso casos[] = {
        {"rel01.tmp", true},  {"REL02.TMP", true},  {"Rel03.Tmp", true}, {"rel04.tmp.bak", false},
        {"rel05.txt", false}, {"outro.tmp", false}, {"rel.tmp", true},
    };
    for (const Caso& c : casos)
        Criar(p + c.nome);
    // A folder whose name matches stays.
    ASSERT_TRUE(QDir(p).mkdir("rel99.tmp"));

    // The four are rel01, REL02, Rel03 and rel.tmp, where the star matches nothing. The pattern
    // must cover the whole name, which spares rel04.tmp.bak.
    EXPECT_EQ(ApagarArquivos(p + "rel*.tmp"), 4);
    for (const Caso& c : casos)
        EXPECT_EQ(QFileInfo::exists(p + c.nome), !c.apagado) << c.nome;
    EXPECT_TRUE(QFileInfo(p + "rel99.tmp").isDir());

    EXPECT_EQ(ApagarArquivos(p + "outro.???"), 1);
    EXPECT_FALSE(QFileInfo::exists(p + "outro.tmp"));
    EXPECT_EQ(ApagarArquivos(p + "nada*.x"), 0);
    // A folder that does not exist counts as no match, not as an error.
    EXPECT_EQ(ApagarArquivos(p + "naoexiste/*.tmp"), 0);
}

TEST(PastaWindowsTest, IsAnExistingReadableSystemFolder)
{
    const QFileInfo pasta(PastaWindows());
    EXPECT_TRUE(pasta.isDir());
    EXPECT_TRUE(pasta.isReadable());
    EXPECT_LE(PastaWindows().size(), 144);
}

TEST(TocarSomTest, AMissingFileStartsNoPlayer)
{
    QTemporaryDir pasta;
    EXPECT_FALSE(TocarSom(pasta.path() + "/nao_existe.wav"));
    // A folder is refused as well, although the path exists.
    EXPECT_FALSE(TocarSom(pasta.path()));
}

} // namespace
