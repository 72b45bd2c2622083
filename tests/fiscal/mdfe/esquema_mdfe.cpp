/*
 * Checks XML texts against the installed schemas by writing them to a temporary file and running
 * xmllint on it. A whole manifest takes two runs: one for the document, one for the modal group
 * cut out of it, which has a schema of its own. Both must pass, and their messages are joined for
 * the caller.
 */
#include "esquema_mdfe.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

QString PastaEsquemasMDFe()
{
    return QDir(PastaSchemasInstalados()).filePath(QStringLiteral("mdfe/v3_0"));
}

bool ValidoPeloXmllint(const QString& xml, const QString& esquema, QString* erros)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("doc.xml"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml.toUtf8());
    // Closed before the run, or xmllint could read a file whose last bytes are still in the
    // buffer.
    f.close();
    QString saida;
    const int r = Executar(QStringLiteral("xmllint"),
                           {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                            QDir(PastaEsquemasMDFe()).filePath(esquema), arquivo},
                           &saida);
    if (erros)
        *erros = saida;
    return r == 0;
}

bool ManifestoValido(const QString& xml, QString* erros)
{
    // The \1 makes the closing tag match the opening one, and the dot option lets the group span
    // lines.
    static const QRegularExpression modal(
        QStringLiteral("<infModal[^>]*>\\s*<(rodo|aereo|aquav|ferrov)>(.*)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = modal.match(xml);
    static const QHash<QString, QString> esquemas = {
        {QStringLiteral("rodo"), QStringLiteral("mdfeModalRodoviario")},
        {QStringLiteral("aereo"), QStringLiteral("mdfeModalAereo")},
        {QStringLiteral("aquav"), QStringLiteral("mdfeModalAquaviario")},
        {QStringLiteral("ferrov"), QStringLiteral("mdfeModalFerroviario")}};
    QString e1, e2;
    // A manifest with its authorisation is the processed document of its own schema.
    const bool processado = xml.contains(QLatin1String("<mdfeProc"));
    bool ok = ValidoPeloXmllint(
        xml, processado ? QStringLiteral("procMDFe_v3.00.xsd") : QStringLiteral("mdfe_v3.00.xsd"), &e1);
    if (m.hasMatch()) {
        // The group takes its namespace from an outer element, so once cut out it must declare it
        // itself. Both values go in one arg call, so a "%1" inside the content is not replaced.
        const QString grupo = QStringLiteral("<%1 xmlns=\"http://www.portalfiscal.inf.br/mdfe\">%2</%1>")
                                  .arg(m.captured(1), m.captured(2));
        // The run stands left of the && so that it happens, and fills e2, even when the document
        // has already failed.
        ok =
            ValidoPeloXmllint(grupo, esquemas.value(m.captured(1)) + QStringLiteral("_v3.00.xsd"), &e2) && ok;
    } else {
        ok = false;
        e2 = QStringLiteral("sem grupo do modal");
    }
    if (erros)
        *erros = e1 + e2;
    return ok;
}
