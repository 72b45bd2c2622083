/*
 * Checks the zip routines, the text file routines and the e-mail check on temporary folders.
 * MakeZip builds archives directly with libzip, so that an entry can carry a name ZipAddFile would
 * not give it, and ZipExtractFlat is then run on them. The file routines resolve names with a
 * leading backslash under PastaSistema, which the fixture points at its own folder, and share the
 * global MemoApoio as the text they write and load.
 */
#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/validar_email.h"
#include "peers.h"
#include "platform/ui/message_service.h"
#include "platform/zip/zip_archive.h"
#include "support/globals_reset.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Writes an archive with the given entries (name -> contents), names taken as they are.
void MakeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A fatal failure returns from MakeZip alone; the calling test goes on and fails at its own
    // checks.
    ASSERT_NE(z, nullptr);
    // Holds the contents until zip_close. With a last argument of 0, zip_source_buffer neither
    // copies nor frees the bytes, and libzip reads them when the archive is closed. Growing the
    // vector moves the QByteArray objects but not the bytes they point to.
    std::vector<QByteArray> keep;
    for (const auto& [name, data] : entries) {
        keep.push_back(data);
        zip_source_t* s = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST(ZipArchive, ExtractsFlatReplacingFilesOfTheSameName)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath("pacote.zip");
    // Three entries but two files: "sub/" is a folder entry. Folders are dropped from the names,
    // so sub/pasta/fundo.txt lands as fundo.txt, over the old file of that name.
    MakeZip(zip, {{"raiz.txt", "raiz"}, {"sub/pasta/fundo.txt", "fundo"}, {"sub/", ""}});
    const QString destino = dir.filePath("destino");
    WriteFile(destino + "/fundo.txt", "velho");
    const QStringList gravados = ZipExtractFlat(zip, destino);
    EXPECT_EQ(gravados.size(), 2);
    EXPECT_EQ(ReadFile(destino + "/raiz.txt"), "raiz");
    EXPECT_EQ(ReadFile(destino + "/fundo.txt"), "fundo");
    EXPECT_FALSE(QFileInfo::exists(destino + "/sub"));
}

TEST(ZipArchive, RefusesAnArchiveThatNamesAParentOrAnAbsolutePathBeforeWritingAnything)
{
    // Parent steps at the start and in the middle, an absolute path, and the backslash and drive
    // forms, which must be refused on this platform too.
    const QString nomes[] = {"../fora.txt", "a/../../fora.txt", "/etc/fora.txt", "..\\fora.txt",
                             "C:\\fora.txt"};
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QTemporaryDir dir;
        const QString zip = dir.filePath("mal.zip");
        // The good entry comes first, so if names were checked one at a time while extracting,
        // bom.txt would already be on disk.
        MakeZip(zip, {{"bom.txt", "bom"}, {nome, "mal"}});
        EXPECT_THROW(ZipExtractFlat(zip, dir.filePath("destino")), ZipError);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("destino/bom.txt")));
        // From destino, "../fora.txt" and "a/../../fora.txt" both lead to this place.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("fora.txt")));
    }
}

TEST(ZipArchive, AddFileCreatesTheArchiveAndReplacesAnEntry)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.txt"), "um");
    const QString zip = dir.filePath("novo.zip");
    ZipAddFile(zip, dir.filePath("a.txt"));
    WriteFile(dir.filePath("a.txt"), "dois");
    // Adds the same path with new contents. The entry is named after the file without its folder,
    // so the second call replaces it: one entry, holding "dois".
    ZipAddFile(zip, dir.filePath("a.txt"));
    EXPECT_EQ(ZipEntries(zip), QStringList{"a.txt"});
    ZipExtractFlat(zip, dir.filePath("x"));
    EXPECT_EQ(ReadFile(dir.filePath("x/a.txt")), "dois");
    EXPECT_THROW(ZipAddFile(zip, dir.filePath("falta.txt")), ZipError);
}

class RotinasArquivoTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        // Set after the base set-up, so that nothing done there can replace it.
        PastaSistema = pasta.path();
    }
    QTemporaryDir pasta;
};

TEST_F(RotinasArquivoTest, SizesReadsAndWritesTextFilesUnderTheInstallationFolder)
{
    // A missing file answers 50, not 0 and not an error, so the size can't be used to tell whether
    // a file exists.
    EXPECT_EQ(TamanhoArquivo("\\falta.txt"), 50);
    GravarTexto("\\vazio.txt", "");
    EXPECT_EQ(TamanhoArquivo("\\vazio.txt"), 2) << "one empty line";
    // The temporary QFile closes at the end of the statement, leaving a file of 0 bytes.
    // GravarTexto with an empty text gives 2 instead, the line end.
    QFile(pasta.filePath("zero.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TamanhoArquivo(pasta.filePath("zero.txt")), 0);

    EstadoVariaveis().MemoApoio = {"um", "dois", "três"};
    GravarMemoApoio("\\memo.txt");
    // Changed between writing and reading, to show which mode of LerArquivoTexto loads the list.
    EstadoVariaveis().MemoApoio = {"outro"};
    QString ultima;
    // With "" the call returns the first line and leaves MemoApoio alone; with "N" it loads all
    // lines and returns the last one.
    LerArquivoTexto("\\memo.txt", "", ultima);
    EXPECT_EQ(ultima, "um");
    EXPECT_EQ(EstadoVariaveis().MemoApoio, QStringList{"outro"});
    LerArquivoTexto("\\memo.txt", "N", ultima);
    EXPECT_EQ(ultima, "três");
    EXPECT_EQ(EstadoVariaveis().MemoApoio, (QStringList{"um", "dois", "três"}));
    // ultima still holds "três" here, so an empty result shows that a missing file clears it.
    LerArquivoTexto("\\nada.txt", "N", ultima);
    EXPECT_TRUE(ultima.isEmpty());

    CriarArquivoDb("\\marca", pasta.path());
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("marca.db")));
    // The folder is not created on the way: a missing one ends in an exception.
    EXPECT_THROW(GravarTexto(pasta.filePath("naoexiste/x.txt"), "x"), std::runtime_error);

    CompactarArquivo("\\memo.txt", "\\memo.zip");
    EXPECT_EQ(ZipEntries(pasta.filePath("memo.zip")), QStringList{"memo.txt"});
    ApagarArquivo("\\memo.txt");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("memo.txt")));
}

TEST_F(RotinasArquivoTest, LerArquivoTexto_ReadsAFileOfTheWindowsCodePageAsWellAsOurOwn)
{
    // "São Paulo" and "Conceição" as the original platform wrote them (one byte per letter), and the
    // same lines in UTF-8: both read as the same text.
    const std::pair<const char*, QByteArray> arquivos[] = {
        {"\\antigo.txt", QByteArray("S\xe3o Paulo\r\nConcei\xe7\xe3o\r\n")},
        {"\\novo.txt", QString("São Paulo\r\nConceição\r\n").toUtf8()},
    };
    for (const auto& [nome, bytes] : arquivos) {
        SCOPED_TRACE(nome);
        // mid(1) drops the leading backslash, because WriteFile takes a real path and does not
        // resolve it as the routines do.
        WriteFile(pasta.filePath(QString(nome).mid(1)), bytes);
        QString ultima;
        LerArquivoTexto(nome, "N", ultima);
        // In the first file ã is the single byte E3, which UTF-8 would require continuation bytes
        // after; an "o" follows, so those bytes are not valid UTF-8.
        EXPECT_EQ(EstadoVariaveis().MemoApoio, (QStringList{"São Paulo", "Conceição"}));
        EXPECT_EQ(ultima, QString("Conceição"));
        LerArquivoTexto(nome, "", ultima);
        EXPECT_EQ(ultima, QString("São Paulo"));
    }
}

TEST_F(RotinasArquivoTest, ValidarEmail_AcceptsSemicolonListsAndRefusesTheRest)
{
    NomeUsuario = "ANA";
    const struct
    {
        const char* texto;
        bool obrigatorio;
        bool valido;
        const char* mensagem; // the last message shown, empty for none
    } casos[] = {
        {"ana@loja.com.br;bia@loja.com.br", true, true, ""},
        {"", false, true, ""},
        {"  ", true, false, "ANA email não pode ficar em branco !!!"},
        {"ana@loja.com.br, bia@loja.com.br", false, false, "nenhum caracter especial"},
        {"ANÁ@loja.com", false, false, "nenhum caracter especial"},
        {"an'a@loja.com", false, false, "ANA não é permitido usar [ apostrofo ]"},
        {"analoja.com", false, false, "ANA formato do email incorreto !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Cleared for each case, so that last() and the count speak of this address alone.
        mensagens->shown.clear();
        EXPECT_EQ(ValidarEmail(c.texto, c.obrigatorio), c.valido);
        if (*c.mensagem == 0)
            EXPECT_EQ(mensagens->count(), 0);
        else
            EXPECT_TRUE(mensagens->count() > 0 && mensagens->last().text.contains(c.mensagem));
    }
    // The character check names the refused character first.
    mensagens->shown.clear();
    ValidarEmail("a b@x.com", false);
    // Two messages come from the one address, and the one naming the character is first. The
    // refused character is itself a space, set between two others, hence three inside the
    // brackets.
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_EQ(mensagens->shown[0].text, "ANA não é permitido usar [   ] por favor verifique !!!");
}

} // namespace
