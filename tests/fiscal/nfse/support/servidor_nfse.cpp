/*
 * Keeps a pool of Python server processes and lends one to each ServidorNFSe object. Test and
 * process talk through files: the control file carries the routes and the requests folder to the
 * server, and the numbered files in that folder carry what it received back to the test. An object
 * holds its process by index in the pool, so a lent slot must not move or be replaced until the
 * destructor hands it back. The pool is emptied when the test program's environments are torn
 * down.
 */
#include "support/servidor_nfse.h"

#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A started stand-in: its control file (the routes and requests folder of the case that holds
// it, replaced whole at each change) and whether a case holds it.
struct ProcessoServidor
{
    QTemporaryDir pasta;
    std::unique_ptr<QProcess> processo = std::make_unique<QProcess>();
    int porta = 0;
    bool tls = true;
    bool emprestado = false;

    QString Controle() const { return pasta.filePath(QStringLiteral("controle.json")); }
    // The counter is shared by the whole program and grows at each write, resets included, so two
    // control files differ even when their routes are equal.
    void Configurar(const QJsonObject& roteiro, const QString& requisicoes) const
    {
        // Each lending numbers its requests from 1.
        static int vezes = 0;
        QJsonObject dados{{QStringLiteral("roteiro"), roteiro}, {QStringLiteral("vez"), ++vezes}};
        if (!requisicoes.isEmpty())
            dados.insert(QStringLiteral("pasta"), requisicoes);
        // QSaveFile puts the new file in place at commit, so the server never reads a half-written
        // one.
        QSaveFile f(Controle());
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("controle do servidor NFS-e");
        f.write(QJsonDocument(dados).toJson(QJsonDocument::Compact));
        if (!f.commit())
            throw std::runtime_error("controle do servidor NFS-e");
    }
    // Closing the process's standard input is the signal to end; one still running after five
    // seconds is killed. The wait comes before the temporary folder is removed.
    ~ProcessoServidor()
    {
        processo->closeWriteChannel();
        if (!processo->waitForFinished(5000)) {
            processo->kill();
            processo->waitForFinished(5000);
        }
    }
};

std::vector<std::unique_ptr<ProcessoServidor>>& Processos()
{
    static std::vector<std::unique_ptr<ProcessoServidor>> processos;
    return processos;
}

// Returns a pool index whose process is running and of the wanted kind, but does not mark it as
// lent: the caller does that.
int Emprestar(bool tls)
{
    auto& processos = Processos();
    for (size_t i = 0; i < processos.size(); ++i) {
        ProcessoServidor& p = *processos[i];
        // One that ended (it never should) is replaced rather than lent.
        if (!p.emprestado && p.tls == tls && p.processo->state() == QProcess::Running)
            return int(i);
    }
    auto novo = std::make_unique<ProcessoServidor>();
    if (!novo->pasta.isValid())
        throw std::runtime_error("pasta do servidor NFS-e");
    // The control file must exist before the process starts, since its path is passed on the
    // command line.
    novo->Configurar({}, {});
    const CertificadosTeste& c = CertificadosTeste::Obter();
    QStringList args = {
        QDir(QStringLiteral(ZEFRA_NFSE_TEST_DIR)).filePath(QStringLiteral("support/servidor_nfse.py")),
        "--controle", novo->Controle()};
    if (tls)
        args << "--cert" << c.servidorCert << "--key" << c.servidorKey << "--ca" << c.ca;
    else
        args << "--sem-tls";
    novo->tls = tls;
    novo->porta = IniciarServidorPython(*novo->processo, args, "servidor NFS-e");
    // A free slot reached here holds a process that has ended or is of the other TLS kind.
    // Assigning over it shuts that process down, and reusing the slot leaves the indices of lent
    // ones unchanged.
    for (size_t i = 0; i < processos.size(); ++i) {
        if (!processos[i]->emprestado) {
            processos[i] = std::move(novo);
            return int(i);
        }
    }
    processos.push_back(std::move(novo));
    return int(processos.size() - 1);
}

// The processes end with the program's cases, while the application object the cases ran under
// still exists.
class FimDosServidores : public ::testing::Environment
{
public:
    void TearDown() override { Processos().clear(); }
};

// GoogleTest owns the environments it is given.
[[maybe_unused]] ::testing::Environment* const kFimDosServidores =
    ::testing::AddGlobalTestEnvironment(new FimDosServidores);

} // namespace

ServidorNFSe::ServidorNFSe(const QJsonObject& roteiro, bool tls) : tls_(tls)
{
    // The folder is made before a process is taken, so a failure here leaves the pool untouched.
    if (!pasta_.isValid() || !QDir(pasta_.path()).mkpath(QStringLiteral("req")))
        throw std::runtime_error("pasta das requisições NFS-e");
    indice_ = Emprestar(tls);
    ProcessoServidor& p = *Processos()[size_t(indice_)];
    p.Configurar(roteiro, pasta_.filePath(QStringLiteral("req")));
    // Marked only once the routes are written: if Configurar throws, this object's destructor does
    // not run, and the process must still be free.
    p.emprestado = true;
    porta_ = p.porta;
}

ServidorNFSe::~ServidorNFSe()
{
    ProcessoServidor& p = *Processos()[size_t(indice_)];
    try {
        // The reset makes the server let go of the requests folder before pasta_ deletes it, which
        // happens after this body. The flag is cleared last, so a lendable process has no old
        // routes.
        p.Configurar({}, {});
        p.emprestado = false;
    } catch (const std::exception&) {
        // A server whose control file cannot be reset is never lent again.
        p.processo->kill();
        p.processo->waitForFinished(5000);
        p.emprestado = false;
    }
}

QString ServidorNFSe::Url(const QString& caminho) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(porta_).arg(caminho);
}

QStringList ServidorNFSe::Requisicoes() const
{
    QStringList r;
    const QDir d(pasta_.filePath(QStringLiteral("req")));
    // Sorting by name gives the order of arrival because the file names are numbers padded with
    // zeros.
    for (const QString& nome : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r << QString::fromUtf8(f.readAll());
    }
    return r;
}

// The index counts from 0 and the files from 1: index 0 reads "0001.json", index 11 "0012.json". A
// request that never came gives an empty object.
QJsonObject ServidorNFSe::Cabecalhos(int indice) const
{
    QFile f(QDir(pasta_.filePath(QStringLiteral("req")))
                .filePath(QStringLiteral("%1.json").arg(indice + 1, 4, 10, QLatin1Char('0'))));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
