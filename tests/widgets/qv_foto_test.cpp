/*
 * Checks how the picture service TFrmQvFoto stores a picture in a database field, a folder or an
 * FTP server, and when it refuses one. The tests put a lambda in EscolherFoto, so the choice a
 * person would make comes back at once as a prepared FotoEscolhida. That function is shared by the
 * whole program, which is why the fixtures keep its earlier value in SetUp and put it back in
 * TearDown. Source pictures of 120 by 80 pixels are drawn into a temporary folder, and results are
 * read back from the field, the disk or the peer's folder. Messages shown on the way are collected
 * in mensagens.
 */
#include "../core/net/ftp_peer_fixture.h"
#include "core/net/transferencia_ftp.h"
#include "support/zefra_test.h"

#include "platform/sql/dataset.h"
#include "widgets/tools/qv_foto.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A limit of 0 leaves that side unchecked, and a picture equal to its limit passes: 300 against
// 300 is accepted, 300 against 299 is not. With exato both sides have to match, so 300x200 is
// refused for 400x400 although it is smaller.
TEST(QvFoto, TamanhoDaFotoContraOsLimites)
{
    const QImage foto(300, 200, QImage::Format_RGB32);
    const struct
    {
        int largura, altura;
        bool exato;
        // Text the check is expected to return; empty means the size is accepted. The comparison
        // is character by character, so the leading space and the double space after "=" count.
        const char* falta;
    } casos[] = {
        {0, 0, false, ""},
        {300, 200, false, ""},
        {299, 0, false, " largura limite da imagem tem que ser 299 pixels. Verifique !!!"},
        {0, 199, false, " altura limite da imagem tem que ser 199 pixels. Verifique !!!"},
        {400, 400, true, " largura tem que ser =  400 e altura tem que ser = 400 pixels. Verifique !!!"},
        {300, 200, true, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConferirTamanhoFoto(foto, c.largura, c.altura, c.exato), c.falta)
            << c.largura << "x" << c.altura;
}

class QvFotoTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Copied by value before a test replaces the function, so the later assignment cannot
        // change it.
        anterior = TFrmQvFoto::EscolherFoto();
        foto = QImage(120, 80, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved.
        foto.fill(QColor(200, 30, 30));
        ASSERT_TRUE(foto.save(pasta.filePath("logo.bmp"), "BMP"));
    }
    void TearDown() override
    {
        // The lambdas installed by the tests capture this fixture by its address, and would point
        // to a destroyed object if one stayed installed after the test.
        TFrmQvFoto::EscolherFoto() = anterior;
        ZefraTest::TearDown();
    }
    std::function<FotoEscolhida(const QString&)> anterior;
    QTemporaryDir pasta;
    QImage foto;
};

TEST_F(QvFotoTest, SalvarFotoBanco_ArquivoDadoVaiParaOCampoComoJpeg)
{
    db->exec("create table empresa (recno int auto_increment primary key, logo longblob)");
    // One row with an empty logo gives the dataset a record to fill, and lets the query further
    // down read the result without a condition.
    db->exec("insert into empresa (logo) values (null)");
    Dataset ds(&QvDbGlobal().Rede);
    ds.setSql("select recno, logo from empresa");
    ds.open();

    TFrmQvFoto servico;
    EXPECT_TRUE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 200, 100,
                                        pasta.filePath("logo.bmp"), false));
    // The picture travels as hex digits because value() hands back text, in which raw JPEG bytes
    // would not survive.
    const QByteArray gravado = QByteArray::fromHex(value("select hex(logo) from empresa").toLatin1());
    QImage lida;
    ASSERT_TRUE(lida.loadFromData(gravado, "JPEG"));
    // The limits of 200x100 bound the picture but do not stretch it: it is stored at its own
    // 120x80.
    EXPECT_EQ(lida.size(), QSize(120, 80));

    // Too wide for the limit: refused with the message, the field unchanged.
    EXPECT_FALSE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 100, 0,
                                         pasta.filePath("logo.bmp"), false));
    EXPECT_TRUE(mensagens->saw("largura limite da imagem tem que ser 100 pixels"));
}

// The exact size binds a bitmap the user picks; a picked JPEG is held to the limits only.
TEST_F(QvFotoTest, SalvarFotoBanco_TamanhoExatoSoParaBitmapEscolhido)
{
    // The picture is 120x80 and the size asked for is 200x100. It is therefore inside the limits
    // but not exact, and the result tells which of the two rules was applied.
    db->exec("create table empresa (recno int auto_increment primary key, logo longblob)");
    db->exec("insert into empresa (logo) values (null)");
    Dataset ds(&QvDbGlobal().Rede);
    ds.setSql("select recno, logo from empresa");
    ds.open();
    ASSERT_TRUE(foto.save(pasta.filePath("logo.jpg"), "JPEG"));
    TFrmQvFoto servico;
    // An empty name is a pasted or captured picture, which is a bitmap.
    for (const char* nome : {"logo.jpg", "logo.bmp", ""}) {
        // An empty name has to become an empty path, since filePath("") would give the folder
        // itself.
        const QString arquivo = *nome ? pasta.filePath(nome) : QString();
        // The path is captured by value because the installed function outlives this round's local
        // variable.
        TFrmQvFoto::EscolherFoto() = [this, arquivo](const QString&) {
            return FotoEscolhida{foto, arquivo, true};
        };
        const bool bitmap = !QString(nome).endsWith(".jpg");
        // Cleared in each round, or the message from an earlier bitmap would be found again.
        mensagens->shown.clear();
        EXPECT_EQ(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 200, 100, {}, true),
                  !bitmap)
            << nome;
        EXPECT_EQ(mensagens->saw("largura tem que ser =  200 e altura tem que ser = 100 pixels"), bitmap)
            << nome;
    }
    // A bitmap the caller names is held to the limits only.
    EXPECT_TRUE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 200, 100,
                                        pasta.filePath("logo.bmp"), true));
}

// Without a dataset the choice goes to the named file, as a JPEG: a ".bmp" name becomes ".jpg",
// and a folder whose name holds "bmp" keeps its name.
TEST_F(QvFotoTest, SalvarFotoBanco_SemDatasetGravaNoArquivoComoJpeg)
{
    // The empty path stands for a choice that has no file behind it, so the picture itself has to
    // be encoded.
    TFrmQvFoto::EscolherFoto() = [this](const QString&) { return FotoEscolhida{foto, {}, true}; };
    // The folder name starts with "bmp" to catch a replacement over the whole path, which would
    // turn bmpfotos/logodental.bmp into jpgfotos/logodental.jpg.
    ASSERT_TRUE(QDir().mkpath(pasta.filePath("bmpfotos")));
    TFrmQvFoto servico;
    EXPECT_TRUE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, nullptr, {}, 0, 0,
                                        pasta.filePath("bmpfotos/logodental.bmp"), false));
    QImage lida;
    ASSERT_TRUE(lida.load(pasta.filePath("bmpfotos/logodental.jpg"), "JPEG"));
    EXPECT_EQ(lida.size(), QSize(120, 80));
    EXPECT_FALSE(QFile::exists(pasta.filePath("bmpfotos/logodental.bmp")));
}

TEST_F(QvFotoTest, SalvarFotoHD_GravaAEscolhaComoJpegNaPasta)
{
    TFrmQvFoto::EscolherFoto() = [this](const QString&) { return FotoEscolhida{foto, {}, true}; };
    TFrmQvFoto servico;
    // The folder "png" does not exist yet, so the save has to create it. The name is given without
    // an extension and ".jpg" is added to it.
    EXPECT_TRUE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto7", 0, 0, pasta.filePath("png")));
    QImage lida(pasta.filePath("png/produto7.jpg"));
    // A missing file would load as a null image of size 0x0, so this also proves that the file is
    // there.
    EXPECT_EQ(lida.size(), QSize(120, 80));

    // A default FotoEscolhida stands for a cancelled choice. SalvarFotoHD answers false to it,
    // whereas SalvarFotoWeb answers true.
    TFrmQvFoto::EscolherFoto() = [](const QString&) { return FotoEscolhida{}; };
    EXPECT_FALSE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto8", 0, 0, pasta.filePath("png")))
        << "a cancelled choice stores nothing";
    EXPECT_FALSE(QFile::exists(pasta.filePath("png/produto8.jpg")));
}

// A chosen JPEG file reaches the folder byte for byte; a bitmap goes as its JPEG.
TEST_F(QvFotoTest, SalvarFotoHD_JpegEscolhidoECopiadoComoEsta)
{
    // The unusual quality of 55 makes the bytes telling: encoding the picture again at another
    // quality would not reproduce them.
    ASSERT_TRUE(foto.save(pasta.filePath("escolhida.jpg"), "JPEG", 55));
    TFrmQvFoto::EscolherFoto() = [this](const QString&) {
        return FotoEscolhida{QImage(pasta.filePath("escolhida.jpg")), pasta.filePath("escolhida.jpg"), true};
    };
    TFrmQvFoto servico;
    EXPECT_TRUE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto9", 0, 0, pasta.filePath("foto")));
    EXPECT_EQ(ReadFile(pasta.filePath("foto/produto9.jpg")), ReadFile(pasta.filePath("escolhida.jpg")));

    // The stored picture itself chosen again under its own name stays as it was.
    const QByteArray guardada = ReadFile(pasta.filePath("foto/produto9.jpg"));
    // Source and target are now the same path. Clearing the target before copying would destroy
    // the picture.
    TFrmQvFoto::EscolherFoto() = [this](const QString&) {
        return FotoEscolhida{QImage(pasta.filePath("foto/produto9.jpg")), pasta.filePath("foto/produto9.jpg"),
                             true};
    };
    EXPECT_TRUE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto9", 0, 0, pasta.filePath("foto")));
    EXPECT_EQ(ReadFile(pasta.filePath("foto/produto9.jpg")), guardada);
}

// The name a picture is stored under cannot take it out of its folder.
TEST_F(QvFotoTest, NomeComPastaNaoSaiDaPastaDaFoto)
{
    TFrmQvFoto::EscolherFoto() = [this](const QString&) { return FotoEscolhida{foto, {}, true}; };
    TFrmQvFoto servico;
    // Created beforehand so that the listing at the end looks into a real folder.
    QDir().mkpath(pasta.filePath("foto"));
    // The names try a parent folder, a subfolder, a bare "..", a backslash as separator and no
    // name at all. Each has to be refused with exactly one message.
    for (const char* nome : {"../fora", "sub/dentro", "..", "..\\fora", ""}) {
        mensagens->shown.clear();
        EXPECT_FALSE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, nome, 0, 0, pasta.filePath("foto")))
            << nome;
        EXPECT_EQ(mensagens->count(), 1) << nome;
    }
    // This is where "../fora" would land, one level above the folder "foto".
    EXPECT_FALSE(QFile::exists(pasta.filePath("fora.jpg")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("foto/sub/dentro.jpg")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("foto.jpg")));
    EXPECT_EQ(QDir(pasta.filePath("foto")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// The maker's download server is a local FTP peer; the picture goes up from tmp/img.
class QvFotoWebTest : public FtpPeerTest
{
protected:
    void SetUp() override
    {
        FtpPeerTest::SetUp();
        // A failed assertion or a skip in the base SetUp returns from that function alone, so its
        // outcome has to be asked for here before the peer is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        anterior = TFrmQvFoto::EscolherFoto();
        QImage foto(120, 80, QImage::Format_RGB32);
        foto.fill(QColor(30, 30, 200));
        ASSERT_TRUE(foto.save(pasta.filePath("logo.bmp"), "BMP"));
        ASSERT_TRUE(foto.save(pasta.filePath("logo.jpg"), "JPEG", 70));
        // The peer serves this folder as "/fotos", the destination the tests pass.
        QDir().mkpath(ftp.file("fotos"));
    }
    void TearDown() override
    {
        TFrmQvFoto::EscolherFoto() = anterior;
        FtpPeerTest::TearDown();
    }
    // Reads straight from the peer's disk, without a download. A picture that did not arrive gives
    // a null image of size 0x0.
    QImage enviada(const QString& nome) { return QImage(ftp.file("fotos/" + nome), "JPEG"); }
    std::function<FotoEscolhida(const QString&)> anterior;
};

TEST_F(QvFotoWebTest, SalvarFotoWeb_EnviaPelaTransferenciaDeArquivos)
{
    // Unlike SalvarFotoHD, the name passed to SalvarFotoWeb already carries its extension.
    TFrmQvFoto servico;
    // A given bitmap goes as its JPEG under the name asked.
    EXPECT_TRUE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, "produto7.jpg", 0, 0, "/fotos",
                                      pasta.filePath("logo.bmp")));
    EXPECT_EQ(enviada("produto7.jpg").size(), QSize(120, 80));
    // A chosen JPEG goes as it is.
    TFrmQvFoto::EscolherFoto() = [this](const QString&) {
        return FotoEscolhida{QImage(pasta.filePath("logo.jpg")), pasta.filePath("logo.jpg"), true};
    };
    // The empty last argument means no file is given, so the picker is asked.
    EXPECT_TRUE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, "produto8.jpg", 200, 100, "/fotos", {}));
    EXPECT_EQ(ReadFile(ftp.file("fotos/produto8.jpg")), ReadFile(pasta.filePath("logo.jpg")));
    EXPECT_EQ(mensagens->count(), 0);
}

// On its way up the name cannot take the picture out of tmp/img either: nothing is written
// beside it and nothing is sent.
TEST_F(QvFotoWebTest, SalvarFotoWeb_NomeComPastaERecusado)
{
    TFrmQvFoto servico;
    for (const char* nome : {"../fora.jpg", "sub/dentro.jpg", "..\\fora.jpg"}) {
        mensagens->shown.clear();
        EXPECT_FALSE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, nome, 0, 0, "/fotos",
                                           pasta.filePath("logo.bmp")))
            << nome;
        EXPECT_EQ(mensagens->count(), 1) << nome;
    }
    // From tmp/img the name "../fora.jpg" leads here.
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema("tmp/fora.jpg")));
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema("tmp/img/sub/dentro.jpg")));
    EXPECT_EQ(QDir(ftp.file("fotos")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    // The same name joined to "/fotos" would lead to the server's root.
    EXPECT_FALSE(QFileInfo::exists(ftp.file("fora.jpg")));
}

TEST_F(QvFotoWebTest, SalvarFotoWeb_NadaEscolhidoForaDoLimiteOuEnvioRecusado)
{
    TFrmQvFoto servico;
    TFrmQvFoto::EscolherFoto() = [](const QString&) { return FotoEscolhida{}; };
    EXPECT_TRUE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, "nada.jpg", 0, 0, "/fotos", {}))
        << "nothing picked, nothing to send";
    EXPECT_FALSE(QFileInfo::exists(ftp.file("fotos/nada.jpg")));

    TFrmQvFoto::EscolherFoto() = [this](const QString&) {
        return FotoEscolhida{QImage(pasta.filePath("logo.jpg")), pasta.filePath("logo.jpg"), true};
    };
    // The picture is 120 wide against a limit of 100; the height limit of 0 is not checked.
    EXPECT_FALSE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, "largo.jpg", 100, 0, "/fotos", {}));
    EXPECT_TRUE(mensagens->saw("largura limite da imagem tem que ser 100 pixels"));
    EXPECT_FALSE(QFileInfo::exists(ftp.file("fotos/largo.jpg")));

    // A send the server refuses is no success.
    SenhaDownload = "errada";
    EXPECT_FALSE(servico.SalvarFotoWeb(nullptr, Qt::WindowNoState, "recusada.jpg", 0, 0, "/fotos",
                                       pasta.filePath("logo.jpg")));
    // The failed send is also reported through this global, beside the false result.
    EXPECT_EQ(ResultadoTransferencia, "N");
    EXPECT_FALSE(QFileInfo::exists(ftp.file("fotos/recusada.jpg")));
}

} // namespace
