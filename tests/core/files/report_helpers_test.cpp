#include "core/files/file_routines.h"
#include "core/files/report_helpers.h"
#include "core/session/globais.h"
#include "platform/ui/message_service.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

// A copy that cannot be made leaves the target as it was: the file kept at the target is never
// given up before the new one is in place, and a file copied onto itself stays.
TEST(CopiarArquivoTest, AFailedCopyOrACopyOntoItselfLosesNoFile)
{
    ScopedScriptedMessages mensagens;
    QTemporaryDir pasta;
    const auto gravar = [](const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    };
    const auto ler = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    };
    const QString nota = pasta.filePath("nota.txt");
    gravar(nota, "original");

    EXPECT_TRUE(CopiarArquivo(nota, nota));
    EXPECT_EQ(ler(nota), "original");
    EXPECT_TRUE(CopiarArquivo(nota, pasta.path() + "/./nota.txt"));
    EXPECT_EQ(ler(nota), "original");

    // A folder in the source's place cannot be copied: the target keeps its contents.
    const QString destino = pasta.filePath("destino.txt");
    gravar(destino, "velho");
    QDir().mkpath(pasta.filePath("subpasta"));
    EXPECT_FALSE(CopiarArquivo(pasta.filePath("subpasta"), destino));
    EXPECT_EQ(ler(destino), "velho");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("subpasta"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({"destino.txt", "nota.txt"}))
        << "nothing half-copied is left beside the target";

    EXPECT_TRUE(CopiarArquivo(nota, destino));
    EXPECT_EQ(ler(destino), "original");
}

} // namespace
