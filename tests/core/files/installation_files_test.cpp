/*
 * Checks the folder tree made at start-up, the choice of local database folders and the writing of
 * pictures, all inside a temporary root. The global PastaSistema drives everything: relative
 * picture paths are resolved under it, and its last folder gives the database name. Whether the
 * database folders exist at all depends on DefinirServidorProprio, which each case concerned sets
 * before it calls.
 */
#include "core/files/installation_files.h"
#include "support/installation_folder_fixture.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>

namespace {

// What the program writes into its installation folder at start-up, without a window.
class InstallationFilesTest : public PastaInstalacaoTeste
{
protected:
    // Every folder and file under the installation folder, relative to it.
    QStringList Arvore() const
    {
        // Hidden entries are listed too, so a stray one would be noticed. The iterator promises no
        // order; sorting makes two listings comparable.
        QStringList nomes;
        QDirIterator it(PastaSistema, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            nomes << QDir(PastaSistema).relativeFilePath(it.next());
        nomes.sort();
        return nomes;
    }
};

} // namespace

TEST_F(InstallationFilesTest, CriarPastasInstalacao_LaysOutTheTreeInLowerCaseOnceAndMakesTheFolderCurrent)
{
    // Only with an own server do the database folders belong to the tree.
    DefinirServidorProprio(true);
    // Starts outside the installation, so the current folder checked later can only be the work of
    // the call.
    QDir::setCurrent(raiz.path());
    CriarPastasInstalacao();

    for (const QString& pasta : PastasInstalacao())
        EXPECT_TRUE(QFileInfo(Caminho(pasta.toLower())).isDir()) << pasta.toStdString();
    EXPECT_TRUE(QFileInfo(Caminho("schemas/ve400")).isDir());
    // Tells the two spellings apart only on a case-sensitive file system.
    EXPECT_FALSE(QFileInfo::exists(Caminho("Schemas"))) << "folders below the installation are lower case";
    EXPECT_TRUE(QFileInfo(Caminho("som/plkpendente")).isDir());
    // The shop's and the scratch database's folders are the own server's, not a second tree.
    EXPECT_EQ(PastasBancosLocais(),
              QStringList({PastaServidorLocal() + "/data/zefra", PastaServidorLocal() + "/data/zefratmp"}));
    for (const QString& dados : PastasBancosLocais())
        EXPECT_TRUE(QFileInfo(dados).isDir()) << dados.toStdString();
    EXPECT_EQ(QDir::currentPath(), PastaSistema);

    // With the whole tree present a second run only makes the folder current again.
    Gravar("nfe/backup/nota.xml", "<nfe/>");
    // Taken after the note is written, so the comparison also covers a file that was not made by
    // the program.
    const QStringList antes = Arvore();
    QDir::setCurrent(raiz.path());
    CriarPastasInstalacao();
    EXPECT_EQ(Arvore(), antes);
    EXPECT_EQ(QDir::currentPath(), PastaSistema);
    EXPECT_EQ(Ler("nfe/backup/nota.xml"), "<nfe/>");
}

TEST_F(InstallationFilesTest, PastasBancosLocais_OnlyForTheOwnServerAndPlainDatabaseNames)
{
    DefinirServidorProprio(false);
    EXPECT_TRUE(PastasBancosLocais().isEmpty()) << "a shared server keeps its data elsewhere";

    DefinirServidorProprio(true);
    // The server stores "zefra-loja" under an encoded folder name: a plain folder of that name
    // would show up as a stray database.
    PastaSistema = raiz.path() + "/zefra-loja";
    // The hyphen alone rules the name out, and the scratch folder goes with it: the list is empty,
    // not one entry shorter.
    EXPECT_TRUE(PastasBancosLocais().isEmpty());
    PastaSistema = raiz.path() + "/Loja_2";
    // The folder name is put in lower case and the second entry adds "tmp": Loja_2 gives
    // loja_2tmp. value(1) yields an empty string on a short list, so a failure is reported instead
    // of reading past the end.
    EXPECT_EQ(PastasBancosLocais().value(1), PastaServidorLocal() + "/data/loja_2tmp");
}

TEST_F(InstallationFilesTest, PictureWriters_MakeTheFolderSkipAnEmptyPictureAndReportAFailure)
{
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);

    EXPECT_TRUE(TentarGravarImagemSistema(figura, "btn/nova/figura.bmp"));
    EXPECT_EQ(QImageReader(Caminho("btn/nova/figura.bmp")).format(), "bmp") << "the folder is made";
    EXPECT_TRUE(TentarGravarImagemSistema(figura, "btn/nova/figura.jpg", nullptr));
    EXPECT_EQ(QImageReader(Caminho("btn/nova/figura.jpg")).format(), "jpeg") << "the extension decides";

    Gravar("bmp/vazia.bmp", "anterior");
    EXPECT_FALSE(TentarGravarImagemSistema(QImage(), "bmp/vazia.bmp"));
    EXPECT_EQ(Ler("bmp/vazia.bmp"), "anterior") << "an empty picture writes nothing";

    // A folder standing where the file should go makes the write fail whatever rights the test
    // runs with.
    QDir().mkpath(Caminho("bmp/pasta.bmp"));
    QString motivo;
    // The same failure comes in two forms: this one returns false and gives the reason, the other
    // throws.
    EXPECT_FALSE(TentarGravarImagemSistema(figura, "bmp/pasta.bmp", "BMP", &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_THROW(GravarImagemSistema(figura, "bmp/pasta.bmp"), ErroGravacaoImagem);
}

TEST_F(InstallationFilesTest, GravarLogotipoEmpresa_WritesTheBitmapAndItsJpegCopyUnlessTheLogoIsEmpty)
{
    // A company without a logo is no error: nothing is thrown and no file appears.
    GravarLogotipoEmpresa(QImage());
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/logotipo.bmp")));

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    GravarLogotipoEmpresa(logo);
    EXPECT_EQ(QImage(Caminho("bmp/logotipo.bmp")).size(), QSize(40, 20));
    EXPECT_EQ(QImageReader(Caminho("bmp/logotipo.jpg")).format(), "jpeg");
    EXPECT_EQ(QImage(Caminho("bmp/logotipo.jpg")).size(), QSize(40, 20));

    // The bitmap from the first call has to go first, since a folder cannot be made over a file of
    // that name.
    QFile::remove(Caminho("bmp/logotipo.bmp"));
    QDir().mkpath(Caminho("bmp/logotipo.bmp"));
    EXPECT_THROW(GravarLogotipoEmpresa(logo), ErroGravacaoImagem);
}
