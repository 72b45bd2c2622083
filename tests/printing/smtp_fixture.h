#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A local SMTP peer for the e-mail tests: a test certificate authority, a server certificate
// for 127.0.0.1 signed by it, and the aiosmtpd server of smtp_server.py.
namespace smtp_teste {

inline QString Run(const QString& program, const QStringList& args, const QString& dir = {})
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// A test certificate authority and a server certificate for 127.0.0.1 signed by it.
struct Certificados
{
    QTemporaryDir dir;
    QString ca() const { return dir.filePath("ca.pem"); }
    QString cert() const { return dir.filePath("srv.pem"); }
    QString key() const { return dir.filePath("srv.key"); }
    Certificados()
    {
        const QString d = dir.path();
        Run("openssl",
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days",
             "2", "-subj", "/CN=Zefra Test CA"},
            d);
        Run("openssl",
            {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
             "/CN=127.0.0.1"},
            d);
        QFile ext(dir.filePath("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        ext.close();
        Run("openssl",
            {"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
             "srv.pem", "-days", "2", "-extfile", "ext.cnf"},
            d);
    }
};

// The aiosmtpd server of smtp_server.py, stopped when the object goes.
struct ServidorSmtp
{
    QProcess processo;
    QTemporaryDir saida;
    QString porta;
    // `mecanismos`: the only authentication methods the server accepts ("LOGIN"); empty, any.
    ServidorSmtp(const QString& modo, const Certificados& c, const QString& usuario = "loja",
                 const QString& senha = "segredo", const QString& mecanismos = {})
    {
        processo.start("/usr/bin/python3", {QStringLiteral(ZEFRA_TESTS_DIR "/printing/smtp_server.py"), modo,
                                            c.cert(), c.key(), saida.path(), usuario, senha, mecanismos});
        if (processo.waitForReadyRead(30000))
            porta = QString::fromUtf8(processo.readLine()).trimmed();
    }
    ~ServidorSmtp()
    {
        processo.closeWriteChannel();
        if (!processo.waitForFinished(10000))
            processo.kill();
    }
    QString arquivo(const QString& nome) const
    {
        QFile f(saida.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The MIME tree of the first message: one line per part, then the decoded subject.
    QString estrutura() const
    {
        return Run("/usr/bin/python3",
                   {"-c",
                    "import email,sys\n"
                    "from email.header import decode_header, make_header\n"
                    "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                    "for p in m.walk(): print(p.get_content_type(), p.get('Content-ID'), p.get_filename())\n"
                    "print('SUBJECT', str(make_header(decode_header(m['Subject']))))\n"
                    "for p in m.walk():\n"
                    "  if p.get_content_type()=='text/html': print(p.get_payload(decode=True).decode())\n",
                    saida.filePath("1.eml")});
    }
};

} // namespace smtp_teste
