/*
 * Wraps libzip handles in owners that free them when an exception leaves, and turns failures into
 * ZipError texts. An archive handle not closed with zip_close is discarded, so changes reach the
 * disk only at the end of ZipAddFile. ZipExtractFlat goes through the entries twice: the first
 * pass checks the names, the second writes the files.
 */
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {
struct ArchiveCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

Archive Open(const QString& path, int flags)
{
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), flags, &erro);
    if (!z) {
        // A failed open leaves no archive to ask, so the text is built from the code in erro; it
        // belongs to e and is copied before zip_error_fini().
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        const QString texto = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw ZipError("Não foi possível abrir o arquivo compactado " + path + ": " + texto);
    }
    return Archive(z);
}

QString LastError(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// Archives made on Windows separate folders with a backslash.
QString Normalized(const QString& name)
{
    QString n = name;
    n.replace('\\', '/');
    return n;
}

// Refuses a rooted name, a drive such as "C:x" and any part that is exactly "..". So
// "docs\..\a.txt", split into docs, .. and a.txt, is refused, while "a..b.txt" passes.
bool Unsafe(const QString& name)
{
    const QString n = Normalized(name);
    if (n.startsWith('/') || (n.size() >= 2 && n.at(1) == ':'))
        return true;
    for (const QString& parte : n.split('/'))
        if (parte == "..")
            return true;
    return false;
}
} // namespace

void ZipAddFile(const QString& archive, const QString& file)
{
    QFile entrada(file);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ZipError("Não foi possível ler " + file + ": " + entrada.errorString());
    const QByteArray dados = entrada.readAll();
    // A successful zip_close frees the handle, hence the release() at the end; after a failed one
    // z still owns it and discards it.
    Archive z = Open(archive, ZIP_CREATE);
    // The last argument, 0, leaves the buffer owned by dados, which is declared before z and so
    // outlives the archive even when an exception unwinds.
    zip_source_t* fonte = zip_source_buffer(z.get(), dados.constData(), zip_uint64_t(dados.size()), 0);
    if (!fonte)
        throw ZipError("Não foi possível compactar " + file + ": " + LastError(z.get()));
    const QByteArray nome = QFileInfo(file).fileName().toUtf8();
    if (zip_file_add(z.get(), nome.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // Only a successful zip_file_add takes over the source, so after a failure it is freed
        // here.
        zip_source_free(fonte);
        throw ZipError("Não foi possível compactar " + file + ": " + LastError(z.get()));
    }
    // The buffer must live until the archive is written.
    if (zip_close(z.get()) < 0)
        throw ZipError("Não foi possível gravar " + archive + ": " + LastError(z.get()));
    (void)z.release();
}

QStringList ZipEntries(const QString& archive)
{
    Archive z = Open(archive, ZIP_RDONLY);
    QStringList nomes;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        nomes << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return nomes;
}

QStringList ZipExtractFlat(const QString& archive, const QString& folder)
{
    if (!QFileInfo::exists(archive))
        throw ZipError("O arquivo compactado " + archive + " não existe");
    Archive z = Open(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (Unsafe(nome))
            throw ZipError("O arquivo compactado contém um caminho não permitido (" + nome + ")");
    }
    QDir().mkpath(folder);
    QStringList gravados;
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nome =
            Normalized(QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS)));
        // "docs/a.txt" gives "a.txt" and "docs/" gives an empty name. Entries with the same last
        // part share a destination: the later one replaces the earlier, and the path is listed
        // twice.
        const QString arquivo = nome.section('/', -1);
        if (arquivo.isEmpty())
            continue; // a folder entry
        std::unique_ptr<zip_file_t, EntryCloser> entrada(zip_fopen_index(z.get(), zip_uint64_t(i), 0));
        if (!entrada)
            throw ZipError("Não foi possível ler " + nome + ": " + LastError(z.get()));
        const QString destino = QDir(folder).filePath(arquivo);
        // QSaveFile puts the data in place only at commit(), so a failure halfway keeps an older
        // file of that name; files finished earlier in the loop stay.
        QSaveFile saida(destino);
        if (!saida.open(QIODevice::WriteOnly))
            throw ZipError("Não foi possível gravar " + destino + ": " + saida.errorString());
        char buffer[65536];
        for (;;) {
            const zip_int64_t lidos = zip_fread(entrada.get(), buffer, sizeof buffer);
            if (lidos < 0)
                throw ZipError("Não foi possível ler " + nome + ": " +
                               QString::fromUtf8(zip_error_strerror(zip_file_get_error(entrada.get()))));
            if (lidos == 0)
                break;
            if (saida.write(buffer, lidos) != lidos)
                throw ZipError("Não foi possível gravar " + destino + ": " + saida.errorString());
        }
        if (!saida.commit())
            throw ZipError("Não foi possível gravar " + destino + ": " + saida.errorString());
        // A program packed on a Unix machine stays runnable.
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        // For Unix entries the upper 16 bits hold the file mode: 0x81ED0000 shifts to 0x81ED,
        // octal 100755, which has the owner-execute bit; octal 100644 lacks it and the permissions
        // stay as they are.
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &sistema, &atributos) == 0 &&
            sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & S_IXUSR))
            QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner | QFile::ExeUser);
        gravados << destino;
    }
    return gravados;
}
