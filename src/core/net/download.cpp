/*
 * Fetches a support file when it is missing, unpacks zip archives and checks a downloaded file
 * against its published SHA-256 digest. BaixarArquivo decides from the file's presence whether a
 * transfer is needed and Receber runs it; the outcome comes back through the global
 * ResultadoTransferencia, not through a return value. ConferirDigest works on a file that was
 * fetched before and goes through BaixarArquivo again, this time for the digest. It shows no
 * refusal message itself: its result has to be handed to AvisarDigestRecusado for that.
 */
#include "core/net/download.h"

#include "core/files/file_routines.h"
#include "core/net/internet.h"
#include "core/net/transferencia_ftp.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/zip/zip_archive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
const QColor VermelhoEscuro{187, 0, 0};

// Runs one transfer and answers true only for a final "S". `Avisar` goes on as the flag that shows
// or hides transfer errors; a failure to connect is shown either way.
bool Receber(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo,
             const QString& Avisar, bool foraDaTela, QObject* Progresso, QObject* Rotulo,
             TransferPurpose finalidade)
{
    // A refused or exhausted probe ends here, before a transfer window is created.
    if (!TestarInternet(true, "S"))
        return false;
    // The factory may be unset; the transfer then falls back to its own built-in observer. The
    // window is declared before the transfer because the transfer keeps a raw pointer to it and
    // must be destroyed first.
    std::unique_ptr<ObservadorTransferencia> janela =
        CriarJanelaTransferencia ? CriarJanelaTransferencia() : nullptr;
    if (janela && foraDaTela)
        janela->foraDaTela();
    // The gauge and its label are the caller's widgets: moved through their properties, so this
    // routine needs no window code.
    if (Progresso) {
        Progresso->setProperty("visible", true);
        if (Rotulo)
            Rotulo->setProperty("visible", true);
        // The gauge moves one step per file, not per byte, so its maximum belongs to the caller.
        // Pending events run here so that the step is painted before the transfer starts.
        Progresso->setProperty("value", Progresso->property("value").toInt() + 1);
        QCoreApplication::processEvents();
    }
    // The constructor clears ResultadoTransferencia, so the "S" tested below cannot be left over
    // from an earlier transfer.
    TransferenciaFtp transferencia(janela.get());
    transferencia.Finalidade(finalidade);
    transferencia.InternetReceber(Pasta, CaminhoRemoto, Arquivo, "parametro nao utilizado", HostDownload,
                                  UsuarioDownload, SenhaDownload, Avisar);
    // The transfer always ends with "S" or "N"; anything else is not a completed transfer.
    return ResultadoTransferencia == "S";
}
} // namespace

bool BaixarArquivo(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo,
                   const QString& Baixar, const QString& Avisar, bool Visivel, QObject* Progresso,
                   QObject* Rotulo, const QString& ApagarAntes, const ControlRef& ControleFoco,
                   TransferPurpose Finalidade)
{
    if (ApagarAntes == "S")
        ApagarArquivo(Pasta + Arquivo);
    bool resultado = false;
    // Presence is the whole test: neither size, age nor content is looked at. A caller that needs
    // a fresh copy has to pass `ApagarAntes` "S".
    if (QFileInfo::exists(CaminhoArquivo(Pasta + Arquivo))) {
        resultado = true;
    } else if (Avisar != "S") {
        resultado = Receber(Pasta, CaminhoRemoto, Arquivo, Avisar, !Visivel, Progresso, Rotulo, Finalidade);
    } else {
        MudarPasta(UnidadeSistema + PastaSistema);
        // With `Baixar` other than "S" the answer is true although the file is missing, so here
        // true means that nothing failed, not that the file exists.
        resultado = Baixar != "S" ||
                    Receber(Pasta, CaminhoRemoto, Arquivo, Avisar, false, Progresso, Rotulo, Finalidade);
    }
    // Reached in the quiet mode too: `Avisar` silences the transfer's own errors, not this
    // message.
    if (!resultado) {
        // The zip library is linked into the program: nothing to fetch again after the leftover
        // of an older installation is removed.
        QFile::remove(CaminhoSistema("unzdll.dll"));
        MostrarMensagem(
            NomeUsuario + ", não consegui baixar da internet " + "(" + Arquivo +
                ") isso pode ter 4 motivos prováveis." + CRLF +
                " 1 - o arquivo pode não estar presente na área de FTP da Nivaro (pouco provável)." + CRLF +
                " 2 - existe algum bloqueio na sua rede para download de arquivos." + CRLF +
                " 3 - Pode ser bloqueio no seu antivírus nesse caso deve-se dar " +
                "acesso configurando o antivírus." + CRLF +
                " 4 - Pode ser algum bloqueio no seu provedor de internet, entre " +
                "em contato com seu técnico de TI para que ele faça os devidos " +
                "ajustes junto ao seu provedor." + CRLF +
                " Tente de novo e se não funcionar e todas as possibilidades " +
                "sugeridas também não então entre em contato com a Nivaro que " +
                "ajudará na solução do problema.",
            "Atenção", "STOP", {.cor = VermelhoEscuro, .foco = ControleFoco});
    }
    return resultado;
}

bool DescompactarArquivo(const QString& Pasta, const QString& Arquivo, const QString& Destino,
                         QObject* ControleFoco)
{
    // Each timer's state is kept separately, so one that was already stopped is not started by the
    // restore below. QvTempo may be null, and then there is nothing to pause.
    const bool troper = QvTempo && QvTempo->TimerTroper.isActive();
    const bool relogio = QvTempo && QvTempo->TmRelogio.isActive();
    if (QvTempo) {
        QvTempo->TimerTroper.stop();
        QvTempo->TmRelogio.stop();
    }
    MostrarAlerta("Descomprimindo " + Arquivo, 0);
    bool resultado = true;
    try {
        ZipExtractFlat(CaminhoArquivo(Pasta + Arquivo), CaminhoArquivo(Destino));
    } catch (const ZipError& e) {
        resultado = false;
        MostrarMensagem(NomeUsuario + ", não consegui descompactar o arquivo " + "(" + Arquivo +
                            ") a mensagem original reportada pelo sistem a é " + CRLF + "(" + e.message() +
                            ")" + CRLF + " Isso pode ter 3 motivos prováveis." + CRLF +
                            " 1 - o arquivo pode estar corrompido na internet, se for isso " +
                            "comunique a Nivaro para que irá atualizar o arquivo." + CRLF +
                            " 2 - o arquivo foi baixado porém não de forma completa devido " +
                            "a algum problema durante o download, nesse caso repita a operação " +
                            "e veja se resolveu se não funcionar entre em contato com a Nivaro " +
                            "que verificará o que está realmente acontecendo e solucionará o problema." +
                            CRLF + " 3 - o componente de descompactação pode estar desatualizado " +
                            "para isso basta repetir a operação que o sistema fará a " +
                            "atualização do componente na sua próxima tentativa.",
                        "Atenção", "STOP", {.cor = VermelhoEscuro});
    }
    // The timers come back only after the failure message has been answered, so they stay quiet
    // while it is open.
    if (QvTempo) {
        if (troper)
            QvTempo->TimerTroper.start();
        if (relogio)
            QvTempo->TmRelogio.start();
    }
    MostrarAlerta({}, 0);
    // The focus moves only on failure and as the last step, after the message. Calling it by name
    // keeps widget types out of this code; the object needs an invokable "setFocus".
    if (!resultado && ControleFoco)
        QMetaObject::invokeMethod(ControleFoco, "setFocus");
    return resultado;
}

QString Sha256Arquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Hashing straight from the device avoids loading the whole file into memory. A read error
    // gives the same empty answer as a file that does not open.
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

ResultadoDigest ConferirDigest(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo)
{
    const QString local = CaminhoArquivo(Pasta + Arquivo);
    const QString servidor = HostDownload.trimmed().toLower();
    if (!servidor.startsWith("https://") && !servidor.startsWith("ftps://")) {
        QFile::remove(local);
        return ResultadoDigest::SemCanalSeguro;
    }
    const QString nomeDigest = Arquivo + ".sha256";
    // Stays SemDigest until a well-formed digest has been read, so a failed download, an
    // unreadable file and malformed text all end as "no digest".
    ResultadoDigest resultado = ResultadoDigest::SemDigest;
    // The last "S" deletes an older digest first; otherwise BaixarArquivo would accept the
    // leftover as present and the file would be compared with an outdated value.
    if (BaixarArquivo(Pasta, CaminhoRemoto + ".sha256", nomeDigest, "S", "N", true, nullptr, nullptr, "S")) {
        QFile f(CaminhoArquivo(Pasta + nomeDigest));
        if (f.open(QIODevice::ReadOnly)) {
            // Only the first word counts: "AB12...  app.zip" becomes "ab12...". Lower case is
            // needed because Sha256Arquivo answers in lower case and the comparison is exact.
            const QString publicado =
                QString::fromLatin1(f.read(200)).simplified().section(' ', 0, 0).toLower();
            // SHA-256 is 32 bytes, hence 64 hex digits. A local file that cannot be read hashes to
            // an empty string, which never equals 64 characters, and so counts as Diferente.
            if (publicado.size() == 64)
                resultado =
                    publicado == Sha256Arquivo(local) ? ResultadoDigest::Confere : ResultadoDigest::Diferente;
        }
    }
    // The digest file is temporary and goes whatever the result; the downloaded file stays only on
    // Confere.
    ApagarArquivo(Pasta + nomeDigest);
    if (resultado != ResultadoDigest::Confere)
        QFile::remove(local);
    return resultado;
}

// Meant for refused files only: the last branch takes every value not tested before it, so Confere
// would also be reported as a mismatch.
void AvisarDigestRecusado(const QString& arquivo, ResultadoDigest resultado)
{
    const QString motivo =
        resultado == ResultadoDigest::SemDigest
            ? "não tem a assinatura SHA-256 publicada no servidor de atualização"
        : resultado == ResultadoDigest::SemCanalSeguro
            ? "veio de um servidor de atualização sem conexão segura (FTPS ou HTTPS), e a assinatura SHA-256 "
              "lida do mesmo servidor não prova nada"
            : "não confere com a assinatura SHA-256 publicada no servidor de atualização";
    MostrarMensagem(NomeUsuario + ", o arquivo (" + arquivo + ") baixado " + motivo +
                        ", por segurança ele foi apagado e não será usado !!!",
                    "Atenção", "ERRO", {.cor = Vermelho});
}
