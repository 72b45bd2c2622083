/*
 * Appends one line per logged exception to a process-wide file and converts foreign exceptions to
 * the engine's family. The folder is looked up again for each line, so a change made through
 * DefinirDiretorioLogErroAtual applies from the next one. VerificarExcecao converts through
 * Lancar, so the conversion is logged too.
 */
#include "fiscal/nfse/engine/excecoes.h"

#include "fiscal/nfse/engine/texto_do_processo.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/servicos_dfe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex& travaLogExcecao()
{
    static std::mutex m;
    return m;
}

TextoDoProcesso& pastaLogErro()
{
    static TextoDoProcesso pasta;
    return pasta;
}

} // namespace

void DefinirDiretorioLogErroAtual(const QString& pasta)
{
    pastaLogErro().Gravar(pasta);
}

QString DiretorioLogErroAtual()
{
    return pastaLogErro().Ler();
}

QString ObterDiretorioLogErro()
{
    QString pasta = DiretorioLogErroAtual();
    if (pasta.isEmpty())
        pasta = ServicosDFeInstalados().PastaPrograma();
    // An absolute folder passes unchanged; a relative one hangs from the program folder: "logs"
    // under "/opt/app" gives "/opt/app/logs/".
    pasta = QDir(ServicosDFeInstalados().PastaPrograma()).absoluteFilePath(pasta);
    QDir().mkpath(pasta);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

void RegistrarExcecaoNFSe(const char* classe, const QString& mensagem)
{
    // Class and message go in one arg call, so a "%1" inside the message stays literal.
    const QString linha =
        QStringLiteral("[%1] %2 - %3 : %4\r\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")))
            .arg(static_cast<long long>(::syscall(SYS_gettid)))
            .arg(QString::fromLatin1(classe), mensagem);
    const QString arquivo = ObterDiretorioLogErro() + QStringLiteral("nfse_exception.log");
    // One write per line under a lock, so lines of two threads never mix.
    std::lock_guard l(travaLogExcecao());
    QFile f(arquivo);
    // Thrown plainly, not through Lancar, which would re-enter this function and block on the lock
    // still held.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
        throw EznLogException(QStringLiteral("Não foi possível gravar o log de exceções: %1").arg(arquivo));
    f.write(linha.toUtf8());
}

QString MensagemDe(const std::exception& e)
{
    if (const auto* z = dynamic_cast<const EznException*>(&e))
        return z->Mensagem();
    if (const auto* d = dynamic_cast<const EZEDiException*>(&e))
        return d->Mensagem();
    return QString::fromUtf8(e.what());
}

void EznException::VerificarExcecao()
{
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type; with none
        // active, the program terminates.
        throw;
    } catch (const EznException&) {
        // Must precede the std::exception clause, which would also catch the family and turn it
        // into the unknown class.
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeUnknownException>(QStringLiteral("Ocorreu um erro inesperado: %1").arg(MensagemDe(e)));
    } catch (...) {
        Lancar<EznNFSeUnknownException>(QStringLiteral("Ocorreu um erro inesperado: %1").arg("?"));
    }
}
