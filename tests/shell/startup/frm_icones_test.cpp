/*
 * Runs TFrmIcones::CriarIcones on a test installation folder and inspects the files left under
 * bmp. The tests cover the glyph bitmaps, the numbered photographs, the user files that must
 * survive a run, and a write that fails halfway. Files placed before the run stand for what a
 * user's folder may already hold, so their order relative to CriarIcones is what each of those
 * tests is about.
 */
#include "shell/startup/frm_icones.h"
#include "support/installation_folder_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace {

class FrmIconesTest : public PastaInstalacaoTeste
{
protected:
    void SetUp() override
    {
        PastaInstalacaoTeste::SetUp();
        // Qt does not create missing folders when it writes an image, so bmp has to exist before
        // the first run.
        QDir().mkpath(Caminho("bmp"));
    }

    static void CriarIcones()
    {
        // A new form for each call, so a repeated run depends on the files on disk and not on what
        // an earlier object remembers.
        TFrmIcones icones;
        icones.CriarIcones();
    }
};

TEST_F(FrmIconesTest, CriarIcones_WritesEveryGlyphAsABitmapOfTheSizeItsNameGives)
{
    CriarIcones();

    const QStringList glifos = TFrmIcones::ArquivosGlifos();
    // The set drops duplicates, so the sizes match only if no name is listed twice.
    EXPECT_EQ(QSet<QString>(glifos.begin(), glifos.end()).size(), glifos.size()) << "each written once";
    for (const QString& arquivo :
         glifos + QStringList{"oficina.bmp", "impressora.bmp", "moto.bmp", "refrigera.bmp", "fax.bmp",
                              "celular.bmp", "micro.bmp"}) {
        QImageReader leitor(Caminho("bmp/" + arquivo));
        // A picture of another format saved under a .bmp name fails here; read() then proves that
        // the whole file decodes.
        EXPECT_EQ(leitor.format(), "bmp") << arquivo.toStdString();
        EXPECT_FALSE(leitor.read().isNull()) << arquivo.toStdString();
    }
    // Expected side of each square picture, including names without a number, such as foto.bmp at
    // 32 and impressora.bmp at 64.
    const struct
    {
        const char* arquivo;
        int lado;
    } casos[] = {
        {"relogio19.bmp", 19},    {"excluir22.bmp", 22}, {"foto.bmp", 32},
        {"pdf32.bmp", 32},        {"play48.bmp", 48},    {"config80.bmp", 80},
        {"semdireito40.bmp", 40}, {"Parlenk.bmp", 32},   {"impressora.bmp", 64},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QImage(Caminho(QString("bmp/") + c.arquivo)).size(), QSize(c.lado, c.lado)) << c.arquivo;
    // Files that show another button's glyph.
    EXPECT_EQ(QImage(Caminho("bmp/help.bmp")), QImage(Caminho("bmp/novo.bmp")));
    EXPECT_EQ(QImage(Caminho("bmp/Parlenk.bmp")), QImage(Caminho("bmp/parlenkorganizer32.bmp")));
    // Different buttons do not look alike.
    EXPECT_NE(QImage(Caminho("bmp/incluir.bmp")), QImage(Caminho("bmp/excluir.bmp")));
    EXPECT_NE(QImage(Caminho("bmp/paraesquerda.bmp")), QImage(Caminho("bmp/paradireita.bmp")));
}

TEST_F(FrmIconesTest, CriarIcones_RestoresGlyphsButKeepsTheUsersOficinaPicture)
{
    // Neither text is a valid picture. The first is kept because the file merely exists, while
    // foto.bmp is overwritten whatever it holds.
    Gravar("bmp/oficina.bmp", "a oficina do cliente");
    Gravar("bmp/foto.bmp", "estragado");
    CriarIcones();
    EXPECT_EQ(Ler("bmp/oficina.bmp"), "a oficina do cliente");
    EXPECT_FALSE(QImage(Caminho("bmp/foto.bmp")).isNull());

    QFile::remove(Caminho("bmp/oficina.bmp"));
    CriarIcones();
    EXPECT_FALSE(QImage(Caminho("bmp/oficina.bmp")).isNull()) << "drawn when the workshop has none";
}

TEST_F(FrmIconesTest, CriarIcones_WritesPhotographsAsJpegUnlessABitmapOfTheNumberExists)
{
    // The bitmap for number 5 must suppress g005.jpg, whereas the old g001.jpg is no obstacle and
    // must become a real JPEG.
    Gravar("bmp/g005.bmp", "foto do cliente");
    Gravar("bmp/g001.jpg", "velha");
    CriarIcones();
    for (int n = 1; n <= 40; ++n) {
        // Pads the number to three digits: 5 gives g005 and 40 gives g040.
        const QString nome = QString("bmp/g%1").arg(n, 3, 10, QChar('0'));
        QImageReader leitor(Caminho(nome + ".jpg"));
        if (n == 5) {
            EXPECT_FALSE(QFileInfo::exists(Caminho(nome + ".jpg")));
            continue;
        }
        EXPECT_EQ(leitor.format(), "jpeg") << nome.toStdString();
        EXPECT_FALSE(leitor.read().isNull()) << nome.toStdString();
    }
    EXPECT_EQ(Ler("bmp/g005.bmp"), "foto do cliente");
    EXPECT_NE(QImage(Caminho("bmp/g002.jpg")), QImage(Caminho("bmp/g003.jpg")));
}

TEST_F(FrmIconesTest, CriarIcones_StopsAtAFileThatCannotBeWrittenAndTellsWhich)
{
    // A folder where the third glyph goes makes its file unwritable.
    QDir().mkpath(Caminho("bmp/certificado.bmp"));
    // Only ErroGravacaoImagem is caught; an exception of another type leaves the test and is
    // reported as a failure.
    try {
        CriarIcones();
        FAIL() << "the failed write must reach the caller";
    } catch (const ErroGravacaoImagem& e) {
        EXPECT_TRUE(e.arquivo.contains("bmp/certificado.bmp")) << e.arquivo.toStdString();
    }
    // Files written before the failure stay in place, and the missing g001.jpg shows that the run
    // ended before the photographs.
    EXPECT_TRUE(QFileInfo::exists(Caminho("bmp/sql.bmp")));
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/avancar.bmp"))) << "later files are not written";
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/g001.jpg")));
}

// A benchmark (run it by name): the time of a second run, which should stay well under a second.
TEST_F(FrmIconesTest, DISABLED_CriarIcones_TakesWellUnderASecond)
{
    CriarIcones(); // the first run pays for loading fonts and image plug-ins
    QElapsedTimer relogio;
    relogio.start();
    CriarIcones();
    const qint64 ms = relogio.elapsed();
    // The time is only recorded and printed; no assertion enforces the goal, so a slow machine
    // does not fail the test.
    RecordProperty("CriarIconesMs", int(ms));
    std::printf("CriarIcones: %lld ms (goal: under 1000 ms)\n", static_cast<long long>(ms));
}

} // namespace
