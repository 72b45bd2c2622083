/*
 * Follows the CSRT file from a local HTTPS peer through its digest check to the values LerCsrt
 * hands back. Each case publishes the file together with a digest before it reads, and the digest
 * decides whether the download is kept in the local folder. The results come back through
 * reference arguments, so the cases fill these beforehand to see what the call changes.
 */
#include "core/documents/responsavel_tecnico.h"
#include "core/files/file_routines.h"
#include "ftp_peer_fixture.h"

#include <QCryptographicHash>
#include <QFile>

// The states' CSRT file fetched from a local HTTPS server signed by a test CA.
class CsrtTest : public HttpsPeerTest
{
protected:
    // The digest file has the usual checksum layout: hex digest, two spaces, file name. The digest
    // is a separate argument so that a case can publish one that does not match.
    void publicar(const QByteArray& dados, const QByteArray& digest)
    {
        WriteFile(https.file("public/idcsrt/listaestados.ini"), dados);
        WriteFile(https.file("public/idcsrt/listaestados.ini.sha256"), digest + "  listaestados.ini");
    }
    static QByteArray Digest(const QByteArray& d)
    {
        return QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex();
    }
    QString local() const { return CaminhoArquivo(PastaCsrt() + "listaestados.ini"); }
};

TEST_F(CsrtTest, AStatesCodeIsReadFromTheFetchedFileKeptPrivate)
{
    const QByteArray ini = "[BA]\nidcsrt=01\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\nusarhashmod55=1\n"
                           "usarhashmod57=0\nusarhashmod65=1\n[SP]\nidcsrt=02\n";
    publicar(ini, Digest(ini));
    struct Caso
    {
        const char* uf;
        const char* id;
        const char* csrt;
        const char* modelos;
    };
    // Models are appended to what the argument already holds: "x" becomes "x,55,65", and 57 stays
    // out because its switch is 0. The state is found in lower case too, and one without a section
    // gives blanks.
    const Caso casos[] = {
        {"ba", "01", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "x,55,65"},
        {"SP", "02", "", "x"}, // a section without a code: no models
        {"RJ", "", "", "x"},
    };
    for (const Caso& c : casos) {
        // The "?" marks must be gone afterwards, which shows that blanks are really written for a
        // state that is not found.
        QString id = "?", csrt = "?", modelos = "x", inicio;
        LerCsrt(c.uf, id, csrt, modelos, inicio);
        EXPECT_EQ(id, c.id) << c.uf;
        EXPECT_EQ(csrt, c.csrt) << c.uf;
        EXPECT_EQ(modelos, c.modelos) << c.uf;
        EXPECT_EQ(inicio, "01/01/2019");
    }
    // The mask covers the group's and the others' rights in Qt's permission flags.
    EXPECT_EQ(QFile::permissions(local()) & 0x0077, 0) << "readable by others";
    EXPECT_TRUE(QFile::permissions(local()) & QFileDevice::ReadOwner);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(CsrtTest, AFileThatIsMissingOrFailsItsDigestGivesBlanksAndIsNotKept)
{
    const QByteArray ini = "[BA]\nidcsrt=01\ncsrt=SEGREDO\nusarhashmod55=1\n";
    // It has the length and the digits of a real SHA-256 in hex, so only the comparison with the
    // contents can turn it down.
    publicar(ini, QByteArray(64, 'a'));
    QString id, csrt, modelos, inicio;
    LerCsrt("BA", id, csrt, modelos, inicio);
    EXPECT_TRUE(id.isEmpty() && csrt.isEmpty() && modelos.isEmpty());
    EXPECT_FALSE(QFile::exists(local()));
    EXPECT_TRUE(mensagens->saw("não confere com a assinatura SHA-256"));

    // Only the list goes; its digest file is still published, so it is the download of the list
    // that fails.
    QFile::remove(https.file("public/idcsrt/listaestados.ini"));
    LerCsrt("BA", id, csrt, modelos, inicio);
    EXPECT_TRUE(id.isEmpty() && csrt.isEmpty() && modelos.isEmpty());
    // The start date is set even when nothing could be read.
    EXPECT_EQ(inicio, "01/01/2019");
    EXPECT_TRUE(mensagens->saw("não consegui baixar da internet"));
}
