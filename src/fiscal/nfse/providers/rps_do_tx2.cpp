#include "fiscal/nfse/providers/rps_do_tx2.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int RpsNoTx2(const QString& tx2OuArquivo)
{
    QString texto = tx2OuArquivo;
    if (QFileInfo(tx2OuArquivo).isFile()) {
        QFile arquivo(tx2OuArquivo);
        if (arquivo.open(QIODevice::ReadOnly))
            texto = QString::fromUtf8(arquivo.readAll());
    }
    static const QRegularExpression inicioRps(QStringLiteral("^[ \\t]*INCLUIRRPS[ \\t\\r]*$"),
                                              QRegularExpression::MultilineOption |
                                                  QRegularExpression::CaseInsensitiveOption);
    int rps = 0;
    for (auto it = inicioRps.globalMatch(texto); it.hasNext(); it.next())
        ++rps;
    return rps;
}
