/*
 * Reads TX2 text, a list of "Nome=valor" lines, for the layouts that convert it: loads it, counts
 * its RPS, recognises whose field names it uses and rewrites its numbers.
 */
#include "fiscal/nfse/providers/rps_do_tx2.h"

#include "fiscal/dfe/decimal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString TextoDoTx2(const QString& tx2OuArquivo)
{
    if (QFileInfo(tx2OuArquivo).isFile()) {
        QFile arquivo(tx2OuArquivo);
        if (arquivo.open(QIODevice::ReadOnly))
            return QString::fromUtf8(arquivo.readAll());
    }
    return tx2OuArquivo;
}

int RpsNoTx2(const QString& tx2OuArquivo)
{
    const QString texto = TextoDoTx2(tx2OuArquivo);
    // The word must stand alone on its line; "\r" is allowed after it because "$" matches only
    // before "\n", and CR LF files would otherwise count zero.
    static const QRegularExpression inicioRps(QStringLiteral("^[ \\t]*INCLUIRRPS[ \\t\\r]*$"),
                                              QRegularExpression::MultilineOption |
                                                  QRegularExpression::CaseInsensitiveOption);
    int rps = 0;
    for (auto it = inicioRps.globalMatch(texto); it.hasNext(); it.next())
        ++rps;
    return rps;
}

QString NomeDoCampoTx2(const QString& linha)
{
    // A line without "=" comes back whole.
    return linha.trimmed().section(QLatin1Char('='), 0, 0);
}

bool Tx2DaTela(const QStringList& linhas)
{
    for (const QString& l : linhas)
        if (NomeDoCampoTx2(l) == QLatin1String("CpfCnpjPrestador"))
            return true;
    return false;
}

QString DecimalDoTx2(const QString& valor, int casas, bool percentual)
{
    auto v = dfe::Decimal::ler(valor.trimmed().toStdString());
    if (!v)
        return valor.trimmed();
    // `casas` applies to the fraction: 2.5 percent becomes 0.025, which needs three places to stay
    // exact.
    if (percentual)
        v = *v * dfe::Decimal("0.01");
    return QString::fromStdString(v->formatar(casas));
}
