#include "support/servidor_nfse.h"

#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

ServidorNFSe::ServidorNFSe(const QJsonObject& roteiro, bool tls)
    : processo_(std::make_unique<QProcess>()), tls_(tls)
{
    const CertificadosTeste& c = CertificadosTeste::Obter();
    const QString arquivoRoteiro = pasta_.filePath(QStringLiteral("roteiro.json"));
    QFile f(arquivoRoteiro);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("roteiro");
    f.write(QJsonDocument(roteiro).toJson());
    f.close();
    QDir(pasta_.path()).mkpath(QStringLiteral("req"));
    QStringList args = {
        QDir(QStringLiteral(ZEFRA_NFSE_TEST_DIR)).filePath(QStringLiteral("support/servidor_nfse.py")),
        "--roteiro", arquivoRoteiro, "--pasta", pasta_.filePath(QStringLiteral("req"))};
    if (tls)
        args << "--cert" << c.servidorCert << "--key" << c.servidorKey << "--ca" << c.ca;
    else
        args << "--sem-tls";
    porta_ = IniciarServidorPython(*processo_, args, "servidor NFS-e");
}

ServidorNFSe::~ServidorNFSe()
{
    processo_->kill();
    processo_->waitForFinished(5000);
}

QString ServidorNFSe::Url(const QString& caminho) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(porta_).arg(caminho);
}

QStringList ServidorNFSe::Requisicoes() const
{
    QStringList r;
    const QDir d(pasta_.filePath(QStringLiteral("req")));
    for (const QString& nome : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r << QString::fromUtf8(f.readAll());
    }
    return r;
}

QJsonObject ServidorNFSe::Cabecalhos(int indice) const
{
    QFile f(QDir(pasta_.filePath(QStringLiteral("req")))
                .filePath(QStringLiteral("%1.json").arg(indice + 1, 4, 10, QLatin1Char('0'))));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
