#include "shell/installation_folder_fixture.h"

#include "shell/startup/frm_icones.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImageReader>

namespace {

class FrmIconesTest : public PastaInstalacaoTeste
{
protected:
    void SetUp() override
    {
        PastaInstalacaoTeste::SetUp();
        QDir().mkpath(Caminho("bmp"));
    }

    // Every folder and file under the installation folder, relative to it.
    QStringList Arvore() const
    {
        QStringList nomes;
        QDirIterator it(PastaSistema, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            nomes << QDir(PastaSistema).relativeFilePath(it.next());
        nomes.sort();
        return nomes;
    }

    static void CriarIcones()
    {
        TFrmIcones icones;
        icones.CriarIcones();
    }
};

TEST_F(FrmIconesTest, CriarSubPasta_LaysOutTheTreeInLowerCaseOnceAndMakesTheFolderCurrent)
{
    DefinirServidorProprio(true);
    QDir::setCurrent(raiz.path());
    TFrmIcones().CriarSubPasta();

    for (const QString& pasta : TFrmIcones::Pastas())
        EXPECT_TRUE(QFileInfo(Caminho(pasta.toLower())).isDir()) << pasta.toStdString();
    EXPECT_TRUE(QFileInfo(Caminho("schemas/ve400")).isDir());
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
    const QStringList antes = Arvore();
    QDir::setCurrent(raiz.path());
    TFrmIcones().CriarSubPasta();
    EXPECT_EQ(Arvore(), antes);
    EXPECT_EQ(QDir::currentPath(), PastaSistema);
    EXPECT_EQ(Ler("nfe/backup/nota.xml"), "<nfe/>");
}

TEST_F(FrmIconesTest, PastasBancosLocais_OnlyForTheOwnServerAndPlainDatabaseNames)
{
    DefinirServidorProprio(false);
    EXPECT_TRUE(PastasBancosLocais().isEmpty()) << "a shared server keeps its data elsewhere";

    DefinirServidorProprio(true);
    // The server stores "zefra-loja" under an encoded folder name: a plain folder of that name
    // would show up as a stray database.
    PastaSistema = raiz.path() + "/zefra-loja";
    EXPECT_TRUE(PastasBancosLocais().isEmpty());
    PastaSistema = raiz.path() + "/Loja_2";
    EXPECT_EQ(PastasBancosLocais().value(1), PastaServidorLocal() + "/data/loja_2tmp");
}

TEST_F(FrmIconesTest, CriarIcones_WritesEveryGlyphAsABitmapOfTheSizeItsNameGives)
{
    CriarIcones();

    const QStringList glifos = TFrmIcones::ArquivosGlifos();
    EXPECT_EQ(QSet<QString>(glifos.begin(), glifos.end()).size(), glifos.size()) << "each written once";
    for (const QString& arquivo :
         glifos + QStringList{"oficina.bmp", "impressora.bmp", "moto.bmp", "refrigera.bmp", "fax.bmp",
                              "celular.bmp", "micro.bmp"}) {
        QImageReader leitor(Caminho("bmp/" + arquivo));
        EXPECT_EQ(leitor.format(), "bmp") << arquivo.toStdString();
        EXPECT_FALSE(leitor.read().isNull()) << arquivo.toStdString();
    }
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
    Gravar("bmp/g005.bmp", "foto do cliente");
    Gravar("bmp/g001.jpg", "velha");
    CriarIcones();
    for (int n = 1; n <= 40; ++n) {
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
    try {
        CriarIcones();
        FAIL() << "the failed write must reach the caller";
    } catch (const ErroGravacaoImagem& e) {
        EXPECT_TRUE(e.arquivo.contains("bmp/certificado.bmp")) << e.arquivo.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(Caminho("bmp/sql.bmp")));
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/avancar.bmp"))) << "later files are not written";
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/g001.jpg")));
}

TEST_F(FrmIconesTest, PictureWriters_MakeTheFolderSkipAnEmptyPictureAndReportAFailure)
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

    QDir().mkpath(Caminho("bmp/pasta.bmp"));
    QString motivo;
    EXPECT_FALSE(TentarGravarImagemSistema(figura, "bmp/pasta.bmp", "BMP", &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_THROW(GravarImagemSistema(figura, "bmp/pasta.bmp"), ErroGravacaoImagem);
}

TEST_F(FrmIconesTest, GravarLogotipoEmpresa_WritesTheBitmapAndItsJpegCopyUnlessTheLogoIsEmpty)
{
    GravarLogotipoEmpresa(QImage());
    EXPECT_FALSE(QFileInfo::exists(Caminho("bmp/logotipo.bmp")));

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    GravarLogotipoEmpresa(logo);
    EXPECT_EQ(QImage(Caminho("bmp/logotipo.bmp")).size(), QSize(40, 20));
    EXPECT_EQ(QImageReader(Caminho("bmp/logotipo.jpg")).format(), "jpeg");
    EXPECT_EQ(QImage(Caminho("bmp/logotipo.jpg")).size(), QSize(40, 20));

    QFile::remove(Caminho("bmp/logotipo.bmp"));
    QDir().mkpath(Caminho("bmp/logotipo.bmp"));
    EXPECT_THROW(GravarLogotipoEmpresa(logo), ErroGravacaoImagem);
}

TEST_F(FrmIconesTest, CriarIcones_TakesWellUnderASecond)
{
    CriarIcones(); // the first run pays for loading fonts and image plug-ins
    QElapsedTimer relogio;
    relogio.start();
    CriarIcones();
    const qint64 ms = relogio.elapsed();
    RecordProperty("CriarIconesMs", int(ms));
    std::printf("CriarIcones: %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 1000);
}

} // namespace
