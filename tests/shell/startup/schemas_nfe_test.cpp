/*
 * Runs VerificarSchemasNFe against a local HTTPS peer and a temporary installation folder. SetUp
 * points the network services, the certificate authority and the program's globals at them before
 * any call. PacoteSchemas builds the zip that a test publishes beside its SHA-256 digest; the test
 * then reads back the installed files, the messages or the notice box. The main schema is filled
 * with a single letter, so its first byte tells whether the installed copy or the package's is on
 * disk.
 */
#include "../../core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/net/net_options.h"
#include "platform/ui/notice_service.h"
#include "shell/startup/support_files.h"
#include "support/zefra_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// The package as the download server publishes it: the main schema of `tamanho` bytes of `marca`
// and a companion schema.
QByteArray PacoteSchemas(qint64 tamanho, char marca)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("p.zip");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // zip_source_buffer gets 0 as its last argument, so libzip neither copies nor frees these
    // bytes: both arrays must stay unchanged until zip_close, which is when they are read.
    static QByteArray principal, tipos("<xs:schema/>");
    principal = QByteArray(tamanho, marca);
    zip_file_add(z, "leiauteNFe_v4.00.xsd", zip_source_buffer(z, principal.constData(), principal.size(), 0),
                 0);
    zip_file_add(z, "tiposBasico_v4.00.xsd", zip_source_buffer(z, tipos.constData(), tipos.size(), 0), 0);
    zip_close(z);
    // The archive reaches the disk in zip_close, so it can be read back only from here on, and
    // before dir takes the folder away on return.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SchemasNfeTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no case runs without a
        // listening peer.
        ASSERT_GT(https.port, 0);
        RestaurarServicosRede();
        NetOptions::setCaFile(ca.ca());
        HostDownload = https.address();
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = https.port;
        PastaSistema = pasta.path();
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        // The folder is deleted with the fixture, after TearDown; the process must not have it as
        // its current directory by then.
        QDir::setCurrent(QDir::tempPath());
        ZefraTestBase::TearDown();
    }
    QString principal() const { return pasta.filePath("schemas/ve400/leiauteNFe_v4.00.xsd"); }
    TestCa ca;
    // Built from ca, so ca has to be declared above it.
    HttpsPeer https{ca};
    QTemporaryDir pasta;
};

} // namespace

TEST_F(SchemasNfeTest, PacoteBaixadoSoQuandoPrecisaEConferidoAntesDoUso)
{
    // The first two cases fix the limit: 340000 bytes are kept without a fetch, 339999 are
    // replaced.
    struct Caso
    {
        const char* nome;
        qint64 instalado; // the main schema's size on disk (0: missing)
        bool forcar;
        qint64 publicado; // the main schema's size in the package
        bool digestCerto;
        char fica; // the main schema's first byte afterwards ('a' installed, 'b' the package's)
        const char* mensagem;
    } casos[] = {
        {"whole schema, not forced", 340000, false, 400000, true, 'a', nullptr},
        {"one byte short", 339999, false, 400000, true, 'b', nullptr},
        {"missing", 0, false, 400000, true, 'b', nullptr},
        {"forced", 340000, true, 400000, true, 'b', nullptr},
        {"digest does not match", 100, false, 400000, false, 'a', "não confere com a assinatura SHA-256"},
        {"package without the whole main schema", 100, false, 1000, true, 'a', "não traz o schema"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A companion schema left by an earlier case would spoil the check that it appears only
        // with the package.
        QDir(pasta.filePath("schemas")).removeRecursively();
        QDir().mkpath(pasta.filePath("schemas/ve400"));
        // Size 0 leaves the file out altogether instead of writing an empty one.
        if (c.instalado) {
            QFile f(principal());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(c.instalado, 'a'));
        }
        const QByteArray pacote = PacoteSchemas(c.publicado, 'b');
        WriteFile(https.file("public/basearq/schemasve400/nfe_nfce.zip"), pacote);
        // Laid out as sha256sum prints it: the digest, two spaces and the name. The wrong digest
        // keeps the length of 64 digits, so only its value differs.
        WriteFile(https.file("public/basearq/schemasve400/nfe_nfce.zip.sha256"),
                  (c.digestCerto ? QCryptographicHash::hash(pacote, QCryptographicHash::Sha256).toHex()
                                 : QByteArray(64, '0')) +
                      "  nfe_nfce.zip");
        const int antes = mensagens->count();
        VerificarSchemasNFe(c.forcar);
        QFile f(principal());
        if (c.instalado || c.fica == 'b') {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.read(1), QByteArray(1, c.fica));
        }
        // The companion schema comes only from the package. Its absence after a refused package
        // shows that nothing was unpacked into the folder in part.
        EXPECT_EQ(QFile::exists(pasta.filePath("schemas/ve400/tiposBasico_v4.00.xsd")), c.fica == 'b');
        EXPECT_EQ(mensagens->count() - antes, c.mensagem ? 1 : 0);
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
                << mensagens->last().text.toStdString();
        }
        // Hidden entries are listed too, so a leftover folder whose name starts with a dot would
        // also fail the case.
        EXPECT_EQ(QDir(pasta.filePath("schemas")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"ve400"})
            << "nothing left aside";
    }
}

// The fetch is told in the notice box of a one-time installation: without modality, in the
// edition's solid colours and a large letter, and the box is closed when the fetch is done.
TEST_F(SchemasNfeTest, AFetchIsToldInTheEditionsNoticeBoxAndClosesIt)
{
    ScopedScriptedNotices avisos;
    EstadoVariaveis().CorSolida = QColor(255, 141, 28);
    EstadoVariaveis().CorSolidaFonte = QColor(0, 0, 0);
    const QByteArray pacote = PacoteSchemas(400000, 'b');
    WriteFile(https.file("public/basearq/schemasve400/nfe_nfce.zip"), pacote);
    WriteFile(https.file("public/basearq/schemasve400/nfe_nfce.zip.sha256"),
              QCryptographicHash::hash(pacote, QCryptographicHash::Sha256).toHex() + "  nfe_nfce.zip");

    VerificarSchemasNFe(true);
    // One request opens the box (kind "+") and one closes it (kind "x"); a box left open would
    // give just the first.
    ASSERT_EQ(avisos->shown.size(), 2u);
    const NoticeRequest& aviso = avisos->shown.front();
    EXPECT_EQ(aviso.text, "Atualizando Schemas NFe e NFce ...");
    EXPECT_EQ(aviso.kind, "+");
    EXPECT_EQ(aviso.fontSize, 16);
    EXPECT_EQ(aviso.background, QColor(255, 141, 28));
    EXPECT_EQ(aviso.foreground, QColor(0, 0, 0));
    EXPECT_EQ(avisos->shown.back().kind, "x");
    EXPECT_EQ(QFile(principal()).size(), 400000);
}
