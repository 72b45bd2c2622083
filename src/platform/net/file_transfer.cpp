/*
 * Moves files between the local disk and a server through one libcurl handle used for request
 * after request. Each request takes the same path: prepare() resets the handle and sets the common
 * options, the caller adds its address, callbacks and limits, and run() performs it and records in
 * connected_ whether the connection still stands. The callback state is a local that must live
 * until run() returns. setServer() has to come first, since prepare() and url() build on what it
 * stores.
 */
#include "platform/net/file_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {
size_t AppendBytes(char* data, size_t size, size_t n, void* out)
{
    static_cast<QByteArray*>(out)->append(data, qsizetype(size * n));
    return size * n;
}

struct FileSink
{
    QSaveFile* file;
    qint64 written = 0;
    qint64 max = 0; // 0: no limit
    bool tooLarge = false;
};

size_t WriteFile(char* data, size_t size, size_t n, void* out)
{
    auto* sink = static_cast<FileSink*>(out);
    // Checked before writing, so the file never holds a byte past the limit: with max 100 and 90
    // written, a block of 10 passes and a block of 11 is refused whole.
    if (sink->max > 0 && sink->written + qint64(size * n) > sink->max) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    // A failed write gives -1, which adds nothing to the count and, as a size_t, differs from the
    // block's size, so libcurl ends the transfer.
    const qint64 escritos = sink->file->write(data, qint64(size * n));
    sink->written += std::max<qint64>(escritos, 0);
    return size_t(escritos);
}

// The file as it was when the upload began: a file that grows while it is sent (a log being
// written) is sent at the size announced to the server.
struct FileSource
{
    QFile* file;
    qint64 left;
};

// Hands libcurl at most what is left of the announced size. With 100 bytes left and a buffer of 64
// the calls give 64, then 36, then 0, which libcurl takes as the end.
size_t ReadFile(char* data, size_t size, size_t n, void* in)
{
    auto* source = static_cast<FileSource*>(in);
    const qint64 lidos = source->file->read(data, std::min<qint64>(qint64(size * n), source->left));
    if (lidos < 0)
        return CURL_READFUNC_ABORT;
    source->left -= lidos;
    return size_t(lidos);
}

// curl_slist_append copies the text, so add() can be given a temporary, but the option keeps just
// the pointer to the list, so this object has to outlive the transfer.
struct CurlList
{
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void add(const QByteArray& s) { list = curl_slist_append(list, s.constData()); }
};
} // namespace

// Picture gives 16,777,216 bytes and 300 seconds, UpdatePackage 1,073,741,824 bytes and 7,200
// seconds; SupportFile falls to the last line with 268,435,456 bytes and 1,800 seconds.
TransferLimits LimitsFor(TransferPurpose purpose)
{
    switch (purpose) {
    case TransferPurpose::Picture:
        return {16LL << 20, 5 * 60};
    case TransferPurpose::UpdatePackage:
        return {1LL << 30, 2 * 60 * 60};
    case TransferPurpose::SupportFile:
        break;
    }
    return {256LL << 20, 30 * 60};
}

FileTransfer::FileTransfer() = default;

void FileTransfer::setServer(const QString& address, const QString& user, const QString& password)
{
    QString a = address.trimmed();
    // A path from url() starts with a slash; one left here would double it, which in an FTP
    // address means the server's root.
    while (a.endsWith('/'))
        a.chop(1);
    const QRegularExpression esquema("^([a-zA-Z]+)://");
    const auto m = esquema.match(a);
    if (!m.hasMatch())
        a = "ftp://" + a;
    const QString s = m.hasMatch() ? m.captured(1).toLower() : "ftp";
    ftp_ = s == "ftp" || s == "ftps";
    base_ = a;
    user_ = user.toUtf8();
    password_ = password.toUtf8();
    connected_ = false;
}

QByteArray FileTransfer::url(const QString& path) const
{
    QString p = path;
    if (!p.startsWith('/'))
        p.prepend('/');
    return (base_ + EscapeUrlPath(p)).toUtf8();
}

void FileTransfer::prepare()
{
    // Clears what the previous operation set, such as NOBODY, UPLOAD or callback data pointing to
    // its locals, which would otherwise steer this one.
    curl_.reset();
    CURL* c = curl_.get();
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, ftp_ ? "ftp,ftps" : "http,https");
    if (!user_.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.constData());
    }
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    // A web server may send the file from elsewhere: a few redirects are followed, never from
    // HTTPS down to plain HTTP. FTP has no redirects.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, ftp_ ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     base_.startsWith("https:", Qt::CaseInsensitive) ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_VERBOSE, onLog ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
}

// Passes on what perform() throws, having settled connected_ first. A cancelled transfer leaves
// the flag as it was; its catch has to stand first because TransferCancelled is itself a NetError.
void FileTransfer::run()
{
    try {
        curl_.perform();
        connected_ = true;
    } catch (const TransferCancelled&) {
        throw;
    } catch (const NetError&) {
        const CURLcode code = curl_.lastCode();
        // A missing file or folder is the server's answer: the connection itself stands.
        connected_ = !CurlHandle::connectionFailure(code) && code != CURLE_OPERATION_TIMEDOUT;
        throw;
    }
}

// Installed by get() and put(), which set upload_ beforehand to choose the counter reported. A
// non-zero return makes libcurl abort the transfer; with no onWork it goes on unwatched.
int FileTransfer::Progress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto* t = static_cast<FileTransfer*>(self);
    if (!t->onWork)
        return 0;
    return t->onWork(qint64(t->upload_ ? ulnow : dlnow)) ? 0 : 1;
}

int FileTransfer::Debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
{
    auto* t = static_cast<FileTransfer*>(self);
    if (!t->onLog || (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT))
        return 0;
    const QStringList linhas = QString::fromUtf8(data, qsizetype(size)).split('\n', Qt::SkipEmptyParts);
    for (QString linha : linhas) {
        linha = linha.trimmed();
        // The log is shown on screen: the password never is.
        if (type == CURLINFO_HEADER_OUT && linha.startsWith("PASS ", Qt::CaseInsensitive))
            linha = "PASS ****";
        if (type == CURLINFO_HEADER_OUT && linha.startsWith("Authorization:", Qt::CaseInsensitive))
            linha = "Authorization: ****";
        if (!linha.isEmpty())
            t->onLog(linha);
    }
    return 0;
}

void FileTransfer::connect()
{
    prepare();
    const QByteArray u = url("/");
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    connected_ = false;
    if (!ftp_) {
        // HTTP has no session: reaching the server is enough, whatever its root answers.
        curl_easy_setopt(curl_.get(), CURLOPT_CONNECT_ONLY, 1L);
        run();
        curl_easy_setopt(curl_.get(), CURLOPT_CONNECT_ONLY, 0L);
        return;
    }
    run();
}

void FileTransfer::disconnect()
{
    curl_.renew();
    connected_ = false;
}

QStringList FileTransfer::listDetailed(const QString& folder)
{
    if (!ftp_)
        throw NetError("Listagem disponível somente em FTP");
    prepare();
    QString pasta = folder;
    // The closing slash tells libcurl the address is a folder; without it the last part would be
    // fetched as a file.
    if (!pasta.endsWith('/'))
        pasta += '/';
    const QByteArray u = url(pasta);
    QByteArray saida;
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(curl_.get(), CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, AppendBytes);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &saida);
    run();
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(saida).split('\n', Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    return linhas;
}

// Asks without fetching the body. Over HTTP(S) a result of 0 can mean an empty file or one whose
// size was not announced, so it says the file is there and not how long it is. Over FTP an unknown
// size gives none.
std::optional<qint64> FileTransfer::remoteSize(const QString& path)
{
    prepare();
    const QByteArray u = url(path);
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    run();
    long status = 0;
    curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_off_t tamanho = -1;
    curl_easy_getinfo(curl_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    if (!ftp_) {
        // A web server may send the file without announcing its size: it is there all the same.
        // A redirect still standing at the end is no file.
        if (status < 200 || status >= 300)
            return std::nullopt;
        return qint64(std::max<curl_off_t>(tamanho, 0));
    }
    if (tamanho < 0)
        return std::nullopt;
    return qint64(tamanho);
}

// A failure throws before commit() has replaced anything, and a QSaveFile destroyed without a
// commit drops its temporary file, so the file already at localPath stays as it was.
void FileTransfer::get(const QString& remotePath, const QString& localPath, qint64 expectedBytes)
{
    // The smaller bound wins: for a Picture an expectedBytes of 1,000 allows 1,000 bytes, and one
    // of 0 or 20,000,000 allows 16,777,216.
    const qint64 maxBytes = expectedBytes > 0 ? std::min(expectedBytes, limits_.maxBytes) : limits_.maxBytes;
    prepare();
    const QByteArray u = url(remotePath);
    QSaveFile arquivo(localPath);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw NetError("Não foi possível gravar " + localPath + ": " + arquivo.errorString());
    FileSink destino{&arquivo, 0, maxBytes};
    upload_ = false;
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    // Makes an HTTP answer of 400 or above fail the transfer, so an error page is not saved as the
    // file; a 3xx passes this and is caught by the status test below.
    curl_easy_setopt(curl_.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &destino);
    curl_easy_setopt(curl_.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_.get(), CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl_.get(), CURLOPT_XFERINFODATA, this);
    // The time limit is this transfer's own: the next operation prepares the handle afresh.
    curl_easy_setopt(curl_.get(), CURLOPT_TIMEOUT, long(limits_.maxSeconds));
    if (onBegin)
        onBegin();
    try {
        run();
    } catch (const NetError&) {
        curl_easy_setopt(curl_.get(), CURLOPT_FAILONERROR, 0L);
        // Tested first, since libcurl itself reports just a failed write. A cancellation passes
        // both tests and is thrown on with its own type.
        if (destino.tooLarge)
            throw NetError("O arquivo " + remotePath + " passa do tamanho esperado de " +
                           QString::number(maxBytes) + " bytes");
        if (curl_.lastCode() == CURLE_OPERATION_TIMEDOUT)
            throw NetError("A transferência de " + remotePath + " passou do tempo limite de " +
                           QString::number(limits_.maxSeconds) + " segundos");
        throw;
    }
    curl_easy_setopt(curl_.get(), CURLOPT_FAILONERROR, 0L);
    if (!ftp_) {
        // Only a success is the file: a redirect page left standing is not.
        long status = 0;
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status >= 300)
            throw NetError("O servidor respondeu HTTP " + QString::number(status) + " para " + remotePath);
    }
    if (!arquivo.commit())
        throw NetError("Não foi possível gravar " + localPath + ": " + arquivo.errorString());
}

void FileTransfer::put(const QString& localPath, const QString& remotePath)
{
    if (!ftp_)
        throw NetError("Envio disponível somente em FTP");
    QFile arquivo(localPath);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw NetError("Não foi possível ler " + localPath + ": " + arquivo.errorString());
    prepare();
    const QByteArray u = url(remotePath);
    upload_ = true;
    FileSource origem{&arquivo, arquivo.size()};
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, ReadFile);
    curl_easy_setopt(curl_.get(), CURLOPT_READDATA, &origem);
    curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(origem.left));
    curl_easy_setopt(curl_.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_.get(), CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl_.get(), CURLOPT_XFERINFODATA, this);
    // A server that takes the file a few bytes a second (above the stall floor) would hold the
    // sender for ever: a send has the purpose's time too.
    curl_easy_setopt(curl_.get(), CURLOPT_TIMEOUT, long(limits_.maxSeconds));
    if (onBegin)
        onBegin();
    try {
        run();
    } catch (const NetError&) {
        if (curl_.lastCode() == CURLE_OPERATION_TIMEDOUT)
            throw NetError("O envio de " + remotePath + " passou do tempo limite de " +
                           QString::number(limits_.maxSeconds) + " segundos");
        throw;
    }
}

// Deletes by a raw FTP command attached to a transfer that fetches nothing: "dados/a.txt" is sent
// as "DELE /dados/a.txt", without the escaping url() does, as this is no address. A refusal by the
// server makes libcurl fail the transfer, and run() throws.
void FileTransfer::remove(const QString& remotePath)
{
    if (!ftp_)
        throw NetError("Exclusão disponível somente em FTP");
    // A line break in the name would end the command and start another on the control line.
    if (remotePath.contains('\r') || remotePath.contains('\n'))
        throw NetError("Nome de arquivo inválido: " + remotePath.simplified());
    prepare();
    const QByteArray u = url("/");
    CurlList comandos;
    // Quote commands go before the change of folder: the path is given whole.
    comandos.add(("DELE " + (remotePath.startsWith('/') ? remotePath : "/" + remotePath)).toUtf8());
    curl_easy_setopt(curl_.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, comandos.list);
    run();
    // comandos frees the list on return, so the handle drops its pointer before that.
    curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, nullptr);
}
