#include "support/certificados_teste.h"

#include "fiscal/dfe/dfe_ssl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int Executar(const QString& programa, const QStringList& argumentos, QString* saida, const QString& pasta)
{
    QProcess p;
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return -1;
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int IniciarServidorPython(QProcess& processo, const QStringList& argumentos, const char* nome)
{
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter directly: a version manager's shim in front of it costs seconds per start.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    // A peer shares the test's error channel, so while it lives the test's output stays open: a
    // test program that dies (a crash, an abort) would be reported only when the run's time is
    // out, as a program that never ended. The peer dies with it instead. The signal comes when the
    // thread that started the peer ends, so it is asked for only by the program's main thread.
    if (gettid() == getpid()) {
        const pid_t programa = getpid();
        processo.setChildProcessModifier([programa] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != programa)
                _exit(127);
        });
    }
    // A fault of the interpreter itself (a crash in one of its libraries) prints the peer's Python
    // stacks on the error channel, which the test's own output carries.
    processo.start(python, QStringList{QStringLiteral("-X"), QStringLiteral("faulthandler")} + argumentos);
    if (!processo.waitForStarted(10000))
        throw std::runtime_error("python3 não iniciou");
    // A peer that neither announces its port nor ends in a minute is stuck: the case fails with
    // that, rather than waiting on it until the run's time is out.
    QElapsedTimer espera;
    espera.start();
    while (processo.state() == QProcess::Running && !processo.canReadLine() && espera.elapsed() < 60000)
        processo.waitForReadyRead(1000);
    if (!processo.canReadLine() && processo.state() == QProcess::Running) {
        processo.kill();
        processo.waitForFinished(5000);
        throw std::runtime_error(std::string(nome) + ": não anunciou a porta em 60 s");
    }
    const QString linha = QString::fromUtf8(processo.readLine()).trimmed();
    if (!linha.startsWith(QStringLiteral("PORTA ")))
        throw std::runtime_error((QString::fromLatin1(nome) + QStringLiteral(": ") + linha).toStdString());
    return linha.mid(6).toInt();
}

void ConfigurarCertificadoCliente(TDFeSSL& ssl)
{
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    QFile f(CertificadosTeste::Obter().clientePfx);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("PFX de teste ausente");
    ssl.setDadosPFX(f.readAll());
    ssl.setSenha(CertificadosTeste::Obter().senha);
}

int VerificarComXmlsec1(const QString& xmlAssinado, const QString& elementoComId, QString* saida)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("assinado.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(xmlAssinado.toUtf8());
    f.close();
    return Executar(QStringLiteral("xmlsec1"),
                    {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id", elementoComId,
                     "--trusted-pem", CertificadosTeste::Obter().ca, f.fileName()},
                    saida);
}

namespace {

void openssl(const QString& pasta, const QStringList& args)
{
    QString saida;
    if (Executar(QStringLiteral("openssl"), args, &saida, pasta) != 0)
        throw std::runtime_error(("openssl " + args.join(' ') + ": " + saida).toStdString());
}

void escrever(const QString& caminho, const QByteArray& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(caminho.toStdString());
    f.write(texto);
}

// Makes the CAs, the server's certificate and the company's certificates in the folder `p`.
void fazerCertificados(const QString& p)
{
    const auto em = [&](const char* nome) { return QDir(p).filePath(QString::fromLatin1(nome)); };
    openssl(p, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                "-days", "3650", "-subj", "/C=BR/O=ICP-Brasil/CN=AC TESTE RFB v5"});
    openssl(p, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "outra.key", "-out", "outra.pem",
                "-days", "3650", "-subj", "/CN=Outra AC"});
    escrever(em("srv.ext"), "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    openssl(p, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                "/CN=localhost"});
    openssl(p, {"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "srv.pem", "-days", "3650", "-extfile", "srv.ext"});
    // The company certificates go through "openssl ca", which can date them in the past.
    QDir(p).mkpath(QStringLiteral("novos"));
    escrever(em("index.txt"), "");
    escrever(em("serial"), "1000\n");
    escrever(em("ca.cnf"),
             "[ca]\ndefault_ca=padrao\n[padrao]\ndir=.\ndatabase=index.txt\nnew_certs_dir=novos\n"
             "serial=serial\ndefault_md=sha256\npolicy=politica\nunique_subject=no\n"
             "copy_extensions=copy\n[politica]\ncommonName=supplied\n"
             "[outro_nome]\nsubjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\n");
    const auto cliente = [&](const char* nome, const char* cn, const QStringList& datas,
                             const char* extensao) {
        const QString n = QString::fromLatin1(nome);
        openssl(p, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", n + ".key", "-out", n + ".csr",
                    "-subj", QStringLiteral("/C=BR/O=ICP-Brasil/CN=") + QString::fromUtf8(cn)});
        QStringList args = {"ca",     "-batch", "-config",  "ca.cnf", "-cert",    "ca.pem", "-keyfile",
                            "ca.key", "-in",    n + ".csr", "-out",   n + ".pem", "-notext"};
        args << datas;
        if (extensao)
            args << "-extensions" << QString::fromLatin1(extensao) << "-extfile"
                 << "ca.cnf";
        openssl(p, args);
        openssl(p, {"pkcs12", "-export", "-inkey", n + ".key", "-in", n + ".pem", "-certfile", "ca.pem",
                    "-out", n + ".pfx", "-passout", "pass:1234"});
    };
    cliente("cliente", "FARMACIA TESTE LTDA:11222333000181", {"-days", "3650"}, nullptr);
    cliente("expirado", "FARMACIA TESTE LTDA:11222333000181",
            {"-startdate", "20200101000000Z", "-enddate", "20210101000000Z"}, nullptr);
    cliente("semcnpj", "FARMACIA TESTE LTDA", {"-days", "3650"}, "outro_nome");
    cliente("alfanumerico", "FARMACIA ALFA LTDA:12ABC34501DE35", {"-days", "3650"}, nullptr);
}

CertificadosTeste certificadosEm(const QString& p)
{
    CertificadosTeste t;
    t.pasta = p;
    const auto em = [&](const char* nome) { return QDir(p).filePath(QString::fromLatin1(nome)); };
    t.ca = em("ca.pem");
    t.outraCA = em("outra.pem");
    t.servidorCert = em("srv.pem");
    t.servidorKey = em("srv.key");
    t.clientePfx = em("cliente.pfx");
    t.expiradoPfx = em("expirado.pfx");
    t.semCnpjPfx = em("semcnpj.pfx");
    t.alfanumericoPfx = em("alfanumerico.pfx");
    return t;
}

} // namespace

// The keys cost about a second of the processor per process: where the run gives a folder its
// test processes share (tools/test), they are made once per run, by the first process that asks,
// in a folder of their own that appears whole or not at all; no case writes into it.
const CertificadosTeste& CertificadosTeste::Obter()
{
    static QTemporaryDir dir;
    static const CertificadosTeste c = [] {
        const QString compartilhada = qEnvironmentVariable("ZEFRA_TEST_SHARED_DIR");
        if (compartilhada.isEmpty()) {
            fazerCertificados(dir.path());
            return certificadosEm(dir.path());
        }
        const QString pasta = QDir(compartilhada).filePath(QStringLiteral("certificados"));
        QLockFile trava(pasta + QStringLiteral(".lock"));
        trava.setStaleLockTime(0);
        if (!trava.lock())
            throw std::runtime_error("certificados de teste: trava");
        if (!QFileInfo(pasta).isDir()) {
            const QString nova = pasta + QStringLiteral(".nova");
            QDir(nova).removeRecursively();
            QDir().mkpath(nova);
            fazerCertificados(nova);
            if (!QDir().rename(nova, pasta))
                throw std::runtime_error("certificados de teste: " + pasta.toStdString());
        }
        return certificadosEm(pasta);
    }();
    return c;
}
