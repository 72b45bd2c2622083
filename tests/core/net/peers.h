#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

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

// A test certificate authority and a server certificate it signs for 127.0.0.1. Making the two
// RSA keys costs more than most cases' own work, so the sets are made once per test program and
// lent: a TestCa takes a set no other living TestCa holds (a case that makes a second one while
// the first lives, to be distrusted, gets a different authority) and gives it back when it goes.
// No case writes to a set's files.
class TestCa
{
public:
    QString ca() const { return pasta_ + QStringLiteral("/ca.pem"); }
    QString cert() const { return pasta_ + QStringLiteral("/srv.pem"); }
    QString key() const { return pasta_ + QStringLiteral("/srv.key"); }
    TestCa()
    {
        auto& conjuntos = Conjuntos();
        for (size_t i = 0; i < conjuntos.size() && indice_ < 0; ++i)
            if (!conjuntos[i].emprestado)
                indice_ = int(i);
        if (indice_ < 0) {
            conjuntos.push_back(Conjunto{std::make_unique<QTemporaryDir>(), false});
            indice_ = int(conjuntos.size() - 1);
            Fazer(conjuntos.back().dir->path());
        }
        conjuntos[size_t(indice_)].emprestado = true;
        pasta_ = conjuntos[size_t(indice_)].dir->path();
    }
    ~TestCa() { Conjuntos()[size_t(indice_)].emprestado = false; }
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

private:
    struct Conjunto
    {
        std::unique_ptr<QTemporaryDir> dir;
        bool emprestado;
    };
    static std::vector<Conjunto>& Conjuntos()
    {
        static std::vector<Conjunto> conjuntos;
        return conjuntos;
    }
    static void Fazer(const QString& d)
    {
        RunTool("openssl",
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                 "-days", "2", "-subj", "/CN=Zefra Test CA"},
                d);
        RunTool("openssl",
                {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                 "/CN=127.0.0.1"},
                d);
        WriteFile(d + QStringLiteral("/ext.cnf"), "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        RunTool("openssl",
                {"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                 "-out", "srv.pem", "-days", "2", "-extfile", "ext.cnf"},
                d);
    }
    int indice_ = -1;
    QString pasta_;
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
