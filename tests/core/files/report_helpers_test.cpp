#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/files/report_helpers.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage Xadrez()
{
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, ((x / 5 + y / 5) % 2) ? QColor(200, 30, 30) : QColor(20, 20, 220));
    return img;
}

TEST(ConverterJpgTest, WritesAJpegBesideTheBitmapAtFullQualityForZero)
{
    QTemporaryDir pasta;
    const QString bmp = pasta.filePath("a.bmp");
    ASSERT_TRUE(Xadrez().save(bmp, "BMP"));

    ConverterJpg(bmp, 0);
    ConverterJpg(bmp, 100);
    // The same bytes as an explicit quality 100, and more than a low quality gives.
    const QString jpg = pasta.filePath("a.jpg");
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cem = f.readAll();
    f.close();
    QFile::remove(jpg);
    ConverterJpg(bmp, 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cem);
    f.close();
    EXPECT_EQ(QImageReader(jpg).format(), "jpeg");
    EXPECT_EQ(QImage(jpg).size(), QSize(40, 30));
    ConverterJpg(bmp, 10);
    EXPECT_LT(QFileInfo(jpg).size(), cem.size());
    EXPECT_TRUE(QFileInfo::exists(bmp)) << "the bitmap stays";

    // Not a picture: the caller hears of it and nothing is written.
    const QString texto = pasta.filePath("b.bmp");
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("não sou imagem");
    t.close();
    EXPECT_THROW(ConverterJpg(texto), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("b.jpg")));
}

TEST(CriarPastaTest, LowerCasesOnlyBelowTheInstallationFolder)
{
    QTemporaryDir raiz;
    const QString unidade = UnidadeSistema, anterior = PastaSistema, atual = QDir::currentPath();
    UnidadeSistema.clear();
    PastaSistema = raiz.path() + "/Loja";
    QDir().mkpath(PastaSistema);

    CriarPasta(PastaSistema + "/Schemas/VE400");
    EXPECT_TRUE(QFileInfo(PastaSistema + "/schemas/ve400").isDir());
    EXPECT_FALSE(QFileInfo::exists(raiz.path() + "/loja")) << "the installation folder keeps its case";
    CriarPasta(raiz.path() + "/Fora");
    EXPECT_TRUE(QFileInfo(raiz.path() + "/Fora").isDir());
    MudarPasta(PastaSistema + "/SCHEMAS");
    EXPECT_EQ(QDir::currentPath(), PastaSistema + "/schemas");
    MudarPasta(raiz.path() + "/nao_existe"); // ignored
    EXPECT_EQ(QDir::currentPath(), PastaSistema + "/schemas");

    QDir::setCurrent(atual);
    UnidadeSistema = unidade;
    PastaSistema = anterior;
}

} // namespace
