/*
 * Provides the default services of the fiscal layer, holds the single installed implementation and
 * finds the schema folders. The path functions ask the installed object for the program folder on
 * every call, so installing another implementation moves the schemas they find.
 */
#include "fiscal/dfe/servicos_dfe.h"

#include "fiscal/dfe/dfe_ssl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

QString ServicosDFe::PastaPrograma() const
{
    // applicationDirPath needs an application object; a tool without one uses its working folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void ServicosDFe::MostrarMensagem(const QString& texto, const QString& titulo)
{
    // Without the program's message window the text still reaches the operator's console.
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
}

QString ServicosDFe::EscolherCertificado(const std::vector<TDadosCertificado>& certificados)
{
    return certificados.size() == 1 ? certificados.front().NumeroSerie : QString();
}

QDateTime ServicosDFe::Agora() const
{
    return QDateTime::currentDateTime();
}

void ServicosDFe::Pausar(int milissegundos)
{
    // A negative value would become a huge unsigned wait.
    if (milissegundos > 0)
        QThread::msleep(static_cast<unsigned long>(milissegundos));
}

namespace {
std::unique_ptr<ServicosDFe>& instalados()
{
    // Created at first use, so the defaults are available before the program installs anything.
    static std::unique_ptr<ServicosDFe> s = std::make_unique<ServicosDFe>();
    return s;
}
} // namespace

void InstalarServicosDFe(std::unique_ptr<ServicosDFe> servicos)
{
    // Null brings the defaults back. The previous object is destroyed here, so references obtained
    // from ServicosDFeInstalados must not be kept across this call.
    instalados() = servicos ? std::move(servicos) : std::make_unique<ServicosDFe>();
}

ServicosDFe& ServicosDFeInstalados()
{
    return *instalados();
}

QString PastaSchemasInstalados()
{
    const QString instalada =
        QDir(ServicosDFeInstalados().PastaPrograma()).filePath(QStringLiteral("schemas"));
    if (QFileInfo(instalada).isDir())
        return instalada;
#ifdef ZEFRA_SOURCE_SCHEMAS
    return QStringLiteral(ZEFRA_SOURCE_SCHEMAS);
#else
    return instalada;
#endif
}

QString PastaSchemasCom(const QString& relativo)
{
    const QString instalada = PastaSchemasInstalados();
    // Tests for the wanted file itself, since the installed folder can exist without it.
    if (QFileInfo::exists(QDir(instalada).filePath(relativo)))
        return instalada;
#ifdef ZEFRA_SOURCE_SCHEMAS
    if (QFileInfo::exists(QDir(QStringLiteral(ZEFRA_SOURCE_SCHEMAS)).filePath(relativo)))
        return QStringLiteral(ZEFRA_SOURCE_SCHEMAS);
#endif
    // Found nowhere: the installed path is returned, and opening it is what fails.
    return instalada;
}

QString PastaConjuntoSchemas(const QString& conjunto)
{
    return QDir(PastaSchemasCom(conjunto)).filePath(conjunto);
}

QString ArquivoServicosInstalado(const QString& recurso)
{
    return QDir(PastaSchemasInstalados())
        .filePath(QStringLiteral("servicos/") + recurso + QStringLiteral(".ini"));
}
