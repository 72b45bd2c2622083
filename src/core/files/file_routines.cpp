/*
 * Reads, writes, deletes and measures files by path, and makes folders for them. File paths pass
 * through CaminhoArquivo and folder paths through PastaMinuscula, and both turn a backslash into
 * "/". Text goes out through GravarLinhas, which ends each line with CR LF. LerArquivoTexto in
 * mode "N" fills the shared memo MemoApoio that GravarMemoApoio later writes, so the last such
 * read decides what is saved.
 */
#include "core/files/file_routines.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

QString PastaMinuscula(const QString& pasta)
{
    QString p = pasta;
    // Slashes are unified before the prefix test because the base ends in "/". With the program
    // folder /opt/p, "/opt/p\Tmp\IMG" becomes /opt/p/tmp/img.
    p.replace('\\', '/');
    const QString base = PastaPrograma() + "/";
    if (!PastaSistema.isEmpty() && p.startsWith(base))
        return base + p.mid(base.size()).toLower();
    return p;
}

void CriarPasta(const QString& pasta)
{
    const QString p = PastaMinuscula(pasta);
    if (!QDir(p).exists())
        QDir().mkpath(p);
}

void MudarPasta(const QString& pasta)
{
    QDir::setCurrent(PastaMinuscula(pasta));
}

QString CaminhoArquivo(const QString& arquivo)
{
    if (arquivo.startsWith('\\')) {
        QString relativo = arquivo.mid(1);
        relativo.replace('\\', '/');
        return CaminhoSistema(relativo);
    }
    QString p = arquivo;
    p.replace('\\', '/');
    return p;
}

void ApagarArquivo(const QString& arquivo)
{
    const QString p = CaminhoArquivo(arquivo);
    if (QFileInfo::exists(p))
        QFile::remove(p);
}

qint64 TamanhoArquivo(const QString& arquivo)
{
    const QFileInfo info(CaminhoArquivo(arquivo));
    return info.exists() && info.isFile() ? info.size() : 50;
}

QDateTime DataArquivo(const QString& arquivo)
{
    return QFileInfo(CaminhoArquivo(arquivo)).lastModified();
}

QStringList LinhasDoTexto(const QString& texto)
{
    // One separator serves the whole text: "a\rb\r" has no LF, so it splits at CR into a, b and an
    // empty piece that is dropped below. "a\n\n" keeps one blank line, as only one empty piece is
    // removed.
    const QChar quebra = texto.contains(u'\n') ? u'\n' : u'\r';
    QStringList linhas = texto.split(quebra);
    for (QString& linha : linhas)
        if (linha.endsWith(u'\r'))
            linha.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

namespace {
void GravarLinhas(const QString& arquivo, const QStringList& linhas)
{
    const QString p = CaminhoArquivo(arquivo);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Não foi possível gravar " + p + ": " + f.errorString()).toStdString());
    QByteArray dados;
    for (const QString& linha : linhas)
        dados += linha.toUtf8() + "\r\n";
    // QFile buffers its writes, so a full disk may show only at the flush; without it the failure
    // would pass unnoticed.
    if (f.write(dados) != dados.size() || !f.flush())
        throw std::runtime_error(("Não foi possível gravar " + p + ": " + f.errorString()).toStdString());
}
} // namespace

void GravarTexto(const QString& arquivo, const QString& texto)
{
    GravarLinhas(arquivo, {texto});
}

void GravarMemoApoio(const QString& arquivo)
{
    GravarLinhas(arquivo, EstadoVariaveis().MemoApoio);
}

void LerArquivoTexto(const QString& arquivo, const QString& modo, QString& ultimaLinha)
{
    ultimaLinha.clear();
    QFile f(CaminhoArquivo(arquivo));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    // A file the system wrote on the original platform is in the Windows code page; ours in UTF-8.
    QStringList linhas = TextFromStoredBytes(f.readAll()).split('\n');
    // An empty file splits into one empty piece, so this leaves no lines, and mode "N" then
    // empties the memo. A missing file returned earlier and leaves the memo as it was.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    if (modo == "N") {
        EstadoVariaveis().MemoApoio = linhas;
        ultimaLinha = linhas.isEmpty() ? QString() : linhas.last();
    } else {
        ultimaLinha = linhas.isEmpty() ? QString() : linhas.first();
    }
}

void CriarArquivoDb(const QString& arquivo, const QString& pasta)
{
    GravarTexto(arquivo, {});
    QString destino = CaminhoArquivo(pasta);
    if (!destino.isEmpty() && !destino.endsWith('/'))
        destino += '/';
    destino += QFileInfo(CaminhoArquivo(arquivo)).fileName() + ".db";
    // QFile::copy refuses an existing target, so the old copy has to go first. The extension stays
    // in the name: a.txt becomes a.txt.db.
    QFile::remove(destino);
    if (!QFile::copy(CaminhoArquivo(arquivo), destino))
        throw std::runtime_error(("Não foi possível gravar " + destino).toStdString());
}

void CompactarArquivo(const QString& arquivo, const QString& arquivoZip)
{
    ZipAddFile(CaminhoArquivo(arquivoZip), CaminhoArquivo(arquivo));
}

bool ExisteExcel()
{
    return true;
}

void NotificarDocumento(const QString&, const QString&) {}
