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
    processo_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter directly: a version manager's shim in front of it costs seconds per start.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    processo_->start(python, args);
    if (!processo_->waitForStarted(10000))
        throw std::runtime_error("python3 não iniciou");
    while (processo_->state() == QProcess::Running && !processo_->canReadLine())
        processo_->waitForReadyRead(10000);
    const QString linha = QString::fromUtf8(processo_->readLine()).trimmed();
    if (!linha.startsWith(QStringLiteral("PORTA ")))
        throw std::runtime_error(("servidor de teste: " + linha).toStdString());
    porta_ = linha.mid(6).toInt();
}

ServidorTeste::~ServidorTeste()
{
    processo_->kill();
    processo_->waitForFinished(5000);
}

QString ServidorTeste::Url(const QString& caminho) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(http_ ? "http" : "https").arg(porta_).arg(caminho);
}
