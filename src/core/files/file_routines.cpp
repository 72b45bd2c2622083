#include "core/files/file_routines.h"

#include "core/session/globais.h"

#include <QDir>

QString PastaMinuscula(const QString& pasta)
{
    QString p = pasta;
    p.replace('\\', '/');
    const QString base = PastaPrograma() + "/";
    if (!PastaSistema.isEmpty() && p.startsWith(base))
        return base + p.mid(base.size()).toLower();
    return p;
}

void CriarPasta(const QString& pasta)
{
    const QString p = PastaMinuscula(pasta);
    if (!QDir(p).exists())
        QDir().mkpath(p);
}

void MudarPasta(const QString& pasta)
{
    QDir::setCurrent(PastaMinuscula(pasta));
}
