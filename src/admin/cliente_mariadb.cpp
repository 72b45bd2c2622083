#include "admin/cliente_mariadb.h"

#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <sys/stat.h>

namespace {

// A value of an option file between double quotes, so that "#", ";" and blanks stay part of it;
// a line break is written as its escape, or the rest of the value would be read as options of
// its own (a password could name the plugins the program loads).
QString ValorOpcaoCliente(const QString& valor)
{
    QString v = valor;
    v.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n").replace("\r", "\\r");
    return "\"" + v + "\"";
}

// The [client] section that leads the program where the connection goes: the same socket or
// host, port and account.
QByteArray OpcoesDoCliente(const Connection& c)
{
    const QString host = c.hostName.trimmed();
    const bool local = host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0;
    const QString socket = local ? Connection::defaultSocket() : QString();
    QString usuario = c.user;
    if (!socket.isEmpty() && usuario == "root" && c.password.isEmpty() &&
        !Connection::socketRootUser().isEmpty())
        usuario = Connection::socketRootUser();
    QString texto = "[client]\n";
    texto += "user=" + ValorOpcaoCliente(usuario) + "\n";
    if (!c.password.isEmpty())
        texto += "password=" + ValorOpcaoCliente(c.password) + "\n";
    if (!socket.isEmpty()) {
        texto += "socket=" + ValorOpcaoCliente(socket) + "\n";
    } else {
        texto += "host=" + ValorOpcaoCliente(local ? QString("127.0.0.1") : host) + "\n";
        texto += "port=" + QString::number(c.port ? c.port : Connection::defaultPort()) + "\n";
    }
    return texto.toUtf8();
}

} // namespace

QString ExecutarCliente(const Connection& conexao, const ExecucaoCliente& execucao)
{
    QString programa;
    for (const QString& nome : execucao.programas)
        if (programa = QStandardPaths::findExecutable(nome); !programa.isEmpty())
            break;
    if (programa.isEmpty())
        return "o programa " + execucao.programas.value(0) + " não está instalado";
    QTemporaryFile opcoes(QDir::tempPath() + "/zefra-cliente-XXXXXX.cnf");
    opcoes.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!opcoes.open() || opcoes.write(OpcoesDoCliente(conexao)) < 0 || !opcoes.flush())
        return "não foi possível preparar o acesso ao banco de dados";

    QProcess processo;
    processo.setProgram(programa);
    // The option file must come first.
    processo.setArguments(QStringList{"--defaults-extra-file=" + opcoes.fileName()} + execucao.argumentos);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    if (!execucao.entrada.isEmpty())
        processo.setStandardInputFile(execucao.entrada);
    // What the program writes holds shop data: owner-only from the first byte.
    processo.setChildProcessModifier([] { ::umask(S_IRWXG | S_IRWXO); });
    processo.start();
    if (!processo.waitForStarted(30000))
        return "não foi possível iniciar o " + execucao.programas.value(0) + ": " + processo.errorString();
    // The screens keep painting while a large database is read or written.
    while (!processo.waitForFinished(100))
        if (processo.state() == QProcess::NotRunning)
            break;
        else
            QCoreApplication::processEvents();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        const QString erro = QString::fromUtf8(processo.readAllStandardError()).trimmed();
        return erro.isEmpty() ? "o " + execucao.programas.value(0) + " terminou com o código " +
                                    QString::number(processo.exitCode())
                              : erro;
    }
    return {};
}
