/*
 * Runs the Python test server as a child process. The constructor turns its flags into script
 * arguments and blocks until the peer announces its port, which Url then puts into addresses.
 */
#include "support/servidor_teste.h"

#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

ServidorTeste::ServidorTeste(bool exigirCliente, bool http, bool oferecerHttp2)
    : processo_(std::make_unique<QProcess>()), http_(http)
{
    const CertificadosTeste& c = CertificadosTeste::Obter();
    QStringList args = {
        QDir(QStringLiteral(ZEFRA_DFE_TEST_DIR)).filePath(QStringLiteral("support/servidor_teste.py")),
        "--cert",
        c.servidorCert,
        "--key",
        c.servidorKey,
        "--pfx",
        c.clientePfx};
    if (exigirCliente)
        args << "--ca" << c.ca;
    if (http)
        args << "--http";
    if (oferecerHttp2)
        args << "--alpn-h2";
    porta_ = IniciarServidorPython(*processo_, args, "servidor de teste");
}

ServidorTeste::~ServidorTeste()
{
    // The peer is killed outright, then waited for up to five seconds so that it is reaped before
    // its QProcess is destroyed.
    processo_->kill();
    processo_->waitForFinished(5000);
}

QString ServidorTeste::Url(const QString& caminho) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(http_ ? "http" : "https").arg(porta_).arg(caminho);
}
