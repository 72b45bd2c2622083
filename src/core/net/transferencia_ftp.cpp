/*
 * Carries out uploads, downloads and removals over one file-transfer client and reports their
 * progress to an observer. Each public operation connects, does its work, leaves "S" or "N" in the
 * global ResultadoTransferencia and closes through fechar, so the next operation connects again.
 * Errors of single transfers become messages or log entries; InternetReceberVarios throws them to
 * its caller instead. The observer is optional and is not owned.
 */
#include "core/net/transferencia_ftp.h"

#include "core/db/activity_log.h"
#include "core/files/file_routines.h"
#include "core/net/internet.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"

#include <QDir>
#include <QFileInfo>

// An alias of the session's own field, not a copy: assigning to it changes the session.
QString& ResultadoTransferencia = SessaoDoPrograma.sessao.ResultadoTransferencia;
// Empty until a factory is assigned, so it has to be tested before it is called.
std::function<std::unique_ptr<ObservadorTransferencia>()> CriarJanelaTransferencia;

// A null observer is replaced by the built-in member, which is why obs_ is used without null
// checks. A given observer must outlive this object.
TransferenciaFtp::TransferenciaFtp(ObservadorTransferencia* observador)
    : obs_(observador ? observador : &padrao_)
{
    // Empty means that no operation has finished yet; a result from an earlier object cannot be
    // mistaken for this one's.
    ResultadoTransferencia.clear();
    // The callbacks capture `this`, so the object has to stay where it was constructed while the
    // client can call them.
    cliente_.onLog = [this](const QString& linha) { obs_->linhaLog(linha, true); };
    cliente_.onBegin = [this] { obs_->inicioTrabalho(); };
    cliente_.onWork = [this](qint64 bytes) { return obs_->trabalho(bytes); };
}

// Also called after a failed connection: the disconnect is then skipped, but the observer is still
// closed.
void TransferenciaFtp::fechar()
{
    if (cliente_.connected()) {
        cliente_.disconnect();
        obs_->linhaLog("Desconectado", true);
    }
    obs_->fechar();
}

// Lets the client's NetError escape; conectar is the caller that turns it into an answer.
void TransferenciaFtp::ConexaoProvedor(const QString& host, const QString& usuario, const QString& senha)
{
    obs_->mostrar();
    cliente_.setServer(host, usuario, senha);
    // Recorded before the attempt, so after a failure the name alone proves nothing; conectar
    // therefore tests connected() as well.
    servidor_ = host;
    cliente_.connect();
    obs_->linhaLog("Conectado ao Servidor", false);
}

bool TransferenciaFtp::conectar(const QString& host, const QString& usuario, const QString& senha)
{
    if (cliente_.connected() && servidor_ == host)
        return true;
    // A failed connection is the caller's "not connected" answer with the system's message,
    // never an error that escapes the operation.
    try {
        ConexaoProvedor(host, usuario, senha);
    } catch (const NetError& e) {
        obs_->linhaLog(e.message(), true);
        GravarLog("Conectar FTP", host + ": " + e.message());
    }
    return cliente_.connected();
}

// Answers -1 for a line about another file or without a usable size, which keeps an existing empty
// file (0) apart from a missing one.
qint64 TransferenciaFtp::TamanhoNaListagem(const QString& linha, const QString& arquivo)
{
    // "type=file;size=1234;modify=...; name": the facts end at the first blank.
    const int branco = linha.indexOf(' ');
    // Only the first blank separates, so a file name may itself contain blanks. The comparison
    // with the name is exact, including case.
    if (branco < 0 || linha.mid(branco + 1) != arquivo)
        return -1;
    const int i = linha.indexOf("size=", 0, Qt::CaseInsensitive);
    // A "size=" found after the blank belongs to the file name, not to the facts.
    if (i < 0 || i > branco)
        return -1;
    // For "type=file;size=1234;modify=2024...; a.zip" the piece is "size=1234;modify=202": '=' at
    // 4, ';' at 9, so 9 - 4 - 1 = 4 characters from position 5 give 1234. Without a ';' the rest
    // of the piece is taken and must be a number.
    const QString trecho = linha.mid(i, 20);
    const int igual = trecho.indexOf('=');
    const int fim = trecho.indexOf(';');
    bool ok = false;
    const qint64 n = trecho.mid(igual + 1, fim < 0 ? -1 : fim - igual - 1).toLongLong(&ok);
    return ok ? n : -1;
}

void TransferenciaFtp::InternetEnviar(const QString& pastaLocal, const QString& pastaRemota,
                                      const QString& arquivo)
{
    enviar(pastaLocal, pastaRemota, arquivo, HostDownload, UsuarioDownload, SenhaDownload,
           "(InternetEnviar) ");
}

void TransferenciaFtp::InternetEnviarGeral(const QString& pastaLocal, const QString& pastaRemota,
                                           const QString& arquivo, const QString& host,
                                           const QString& usuario, const QString& senha)
{
    enviar(pastaLocal, pastaRemota, arquivo, host, usuario, senha, "(InternetEnviarGeral) ");
}

// Shared by both upload entry points; the prefix tells in the error message which of them was
// used.
void TransferenciaFtp::enviar(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                              const QString& host, const QString& usuario, const QString& senha,
                              const QString& prefixo)
{
    if (!conectar(host, usuario, senha)) {
        ResultadoTransferencia = "N";
        fechar();
        return;
    }
    const QString local = PastaMinuscula(CaminhoArquivo(pastaLocal + arquivo));
    // Announced before the upload starts, so the observer knows the total when the first byte
    // counts arrive.
    obs_->tamanhoEsperado(TamanhoArquivo(local));
    QString pasta = pastaRemota;
    if (!pasta.endsWith('/'))
        pasta += '/';
    try {
        cliente_.put(local, pasta + arquivo);
        ResultadoTransferencia = "S";
        obs_->fimTrabalho();
    } catch (const TransferCancelled&) {
        // A cancelled upload counts as failed but shows no message, unlike a network error.
        ResultadoTransferencia = "N";
    } catch (const NetError& e) {
        ResultadoTransferencia = "N";
        MostrarMensagem(prefixo + e.message(), "Atenção", "ERRO", {.cor = Vermelho});
    }
    fechar();
}

// Expects an open connection and leaves it open: closing is up to the caller, on every path. The
// remote folder must end in "/" because the name is simply appended.
void TransferenciaFtp::receber(const QString& pastaLocal, const QString& pastaRemota, const QString& nome,
                               const QString& localArquivo, const QString& prefixo, bool mostrarErros)
{
    // The log entry is written even when messages are off, so a quiet download that fails still
    // leaves its reason there.
    const auto falha = [&](const QString& erro) {
        ResultadoTransferencia = "N";
        if (mostrarErros)
            MostrarMensagem(prefixo + erro, "Atenção", "OK", {.cor = Vermelho});
        GravarLog("Download", erro);
    };
    qint64 tamanho = -1;
    try {
        // FTP takes the size from the folder listing, other protocols ask for the single file. In
        // both cases -1 remains when the file is not found.
        if (cliente_.isFtp()) {
            for (const QString& linha : cliente_.listDetailed(pastaRemota)) {
                const qint64 n = TamanhoNaListagem(linha, nome);
                if (n >= 0)
                    tamanho = n;
            }
        } else if (const auto n = cliente_.remoteSize(pastaRemota + nome)) {
            tamanho = *n;
        }
    } catch (const NetError& e) {
        falha(e.message());
        return;
    }
    // A file the server does not list is not there: no transfer and no message.
    if (tamanho < 0) {
        ResultadoTransferencia = "N";
        return;
    }
    obs_->tamanhoEsperado(tamanho);
    const QString destino = CaminhoArquivo(pastaLocal + localArquivo);
    // Creates missing parent folders as well, and does nothing when they already exist.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    try {
        // The size the server listed or announced is the most the file may grow to.
        cliente_.get(pastaRemota + nome, destino, tamanho);
        ResultadoTransferencia = "S";
        obs_->fimTrabalho();
    } catch (const TransferCancelled&) {
        ResultadoTransferencia = "N";
    } catch (const NetError& e) {
        falha(e.message());
    }
}

void TransferenciaFtp::InternetReceber(const QString& pastaLocal, const QString& caminhoRemoto,
                                       const QString& arquivoLocal, const QString&, const QString& host,
                                       const QString& usuario, const QString& senha,
                                       const QString& mostrarErros)
{
    TestarInternet(false);
    obs_->tarefa("Donwload (" + arquivoLocal + ")", "Donwload");
    MudarPasta(CaminhoArquivo(pastaLocal));
    if (!conectar(host, usuario, senha)) {
        ResultadoTransferencia = "N";
        // Shown regardless of `mostrarErros`, which only governs errors after the connection is
        // made.
        MostrarMensagem("não foi possível conectar ao Servidor de Internet da Nivaro !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        fechar();
        return;
    }
    // "sistema/a.zip" splits into "sistema/" and "a.zip". Without a slash lastIndexOf gives -1, so
    // the folder is empty, becomes "/" below, and the whole text is the name. The local name is
    // separate and may differ.
    const int barra = caminhoRemoto.lastIndexOf('/');
    const QString pasta = caminhoRemoto.left(barra + 1);
    const QString nome = caminhoRemoto.mid(barra + 1);
    receber(pastaLocal, pasta.isEmpty() ? QString("/") : pasta, nome, arquivoLocal, "(InternetReceber) ",
            mostrarErros == "S");
    fechar();
}

void TransferenciaFtp::InternetReceberGeral(const QString& pastaLocal, const QString& pastaRemota,
                                            const QString& arquivo, const QString& host,
                                            const QString& usuario, const QString& senha)
{
    MudarPasta(CaminhoArquivo(pastaLocal));
    if (!conectar(host, usuario, senha)) {
        ResultadoTransferencia = "N";
        MostrarMensagem("não foi possível conectar " + host + " !!!", "Atenção", "OK", {.cor = Vermelho});
        fechar();
        return;
    }
    const int barra = pastaRemota.lastIndexOf('/');
    QString pasta = barra >= 0 ? pastaRemota.left(barra + 1) : pastaRemota;
    if (!pasta.endsWith('/'))
        pasta += '/';
    // Folders inside `arquivo` are dropped: "fotos/a.jpg" is requested, and stored locally, as
    // "a.jpg".
    const QString nome = arquivo.mid(arquivo.lastIndexOf('/') + 1);
    receber(pastaLocal, pasta, nome, nome, "(InternetReceberGeral) ", true);
    fechar();
}

void TransferenciaFtp::InternetReceberVarios(const QStringList& remotos, const QStringList& locais,
                                             const std::function<void()>& avancar)
{
    // Closes the connection and the observer on every way out, including the exceptions thrown
    // below.
    struct Fim
    {
        TransferenciaFtp* t;
        ~Fim() { t->fechar(); }
    } fim{this};
    if (!conectar(HostDownload, UsuarioDownload, SenhaDownload)) {
        ResultadoTransferencia = "N";
        throw NetError("não foi possível conectar ao Servidor de Internet da Nivaro");
    }
    // The lists are paired by position; entries beyond the shorter one are ignored.
    const int total = int(std::min(remotos.size(), locais.size()));
    // A given `avancar` replaces the observer's step display. Without it three files show steps 0
    // to 3 of 4, so the last step is never reached here.
    if (!avancar)
        obs_->etapa(total + 1, 0);
    try {
        for (int i = 0; i < total; ++i) {
            const QString destino = CaminhoArquivo(locais.at(i));
            QDir().mkpath(QFileInfo(destino).absolutePath());
            cliente_.get(remotos.at(i), destino);
            if (avancar) {
                avancar();
            } else {
                obs_->tarefa(locais.at(i), {});
                obs_->etapa(total + 1, i + 1);
            }
        }
    } catch (const NetError&) {
        // The first error ends the batch; files received before it stay on disk, and the caller
        // gets the exception after the result is set.
        ResultadoTransferencia = "N";
        throw;
    }
    // Reached only when each file arrived; empty lists also give "S" once the connection succeeds.
    ResultadoTransferencia = "S";
}

// The first argument is ignored, as removal involves no local folder.
void TransferenciaFtp::InternetRemover(const QString&, const QString& pastaRemota, const QString& arquivo)
{
    remover(pastaRemota, arquivo, HostDownload, UsuarioDownload, SenhaDownload, "(InternetRemover) ");
}

void TransferenciaFtp::InternetRemoverGeral(const QString& pastaRemota, const QString& arquivo,
                                            const QString& host, const QString& usuario, const QString& senha)
{
    remover(pastaRemota, arquivo, host, usuario, senha, "(InternetRemoverGeral) ");
}

void TransferenciaFtp::remover(const QString& pastaRemota, const QString& arquivo, const QString& host,
                               const QString& usuario, const QString& senha, const QString& prefixo)
{
    if (conectar(host, usuario, senha)) {
        QString pasta = pastaRemota;
        if (!pasta.endsWith('/'))
            pasta += '/';
        try {
            cliente_.remove(pasta + arquivo);
            ResultadoTransferencia = "S";
        } catch (const NetError& e) {
            ResultadoTransferencia = "N";
            MostrarMensagem(prefixo + e.message(), "Atenção", "ERRO", {.cor = Vermelho});
        }
    } else {
        // A failed connection shows no message here; conectar has already logged the reason.
        ResultadoTransferencia = "N";
    }
    fechar();
}
