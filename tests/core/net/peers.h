#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Local peers of the network tests: an FTP server (pyftpdlib) and an HTTPS server with a test
// certificate authority made here with openssl. Each stops when its object goes.

inline QString RunTool(const QString& program, const QStringList& args, const QString& dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

inline void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct LocalPeer
{
    QProcess process;
    QTemporaryDir root;
    int port = 0;
    void start(const QString& script, const QStringList& args)
    {
        process.start("/usr/bin/python3",
                      QStringList{QStringLiteral(ZEFRA_TESTS_DIR "/core/net/") + script} + args);
        if (process.waitForReadyRead(30000))
            port = QString::fromUtf8(process.readLine()).trimmed().toInt();
    }
    ~LocalPeer()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    QString file(const QString& name) const { return root.filePath(name); }
};

struct FtpPeer : LocalPeer
{
    FtpPeer() { start("ftp_server.py", {root.path(), "loja", "segredo"}); }
    QString address() const { return "127.0.0.1:" + QString::number(port); }
};

struct TestCa
{
    QTemporaryDir dir;
    QString ca() const { return dir.filePath("ca.pem"); }
    QString cert() const { return dir.filePath("srv.pem"); }
    QString key() const { return dir.filePath("srv.key"); }
    TestCa()
    {
        const QString d = dir.path();
        RunTool("openssl",
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                 "-days", "2", "-subj", "/CN=Zefra Test CA"},
                d);
        RunTool("openssl",
                {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                 "/CN=127.0.0.1"},
                d);
        WriteFile(dir.filePath("ext.cnf"), "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        RunTool("openssl",
                {"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                 "-out", "srv.pem", "-days", "2", "-extfile", "ext.cnf"},
                d);
    }
};

// The FTP server with TLS from the first byte, under the test authority's certificate.
struct FtpsPeer : LocalPeer
{
    explicit FtpsPeer(const TestCa& ca)
    {
        start("ftp_server.py", {root.path(), "loja", "segredo", ca.cert(), ca.key()});
    }
    QString address() const { return "ftps://127.0.0.1:" + QString::number(port); }
};

struct HttpsPeer : LocalPeer
{
    explicit HttpsPeer(const TestCa& ca) { start("https_server.py", {root.path(), ca.cert(), ca.key()}); }
    QString address() const { return "https://127.0.0.1:" + QString::number(port); }
};
