#include "fiscal/sat/issuing/vendas_sem_nfce_grade.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

bool ColunaEditavelVendaSemNFCe(const QString& coluna)
{
    const QString c = coluna.toLower();
    return c == QLatin1String("nf") || c == QLatin1String("modelo") || c == QLatin1String("serie");
}

bool GravarCampoVendaSemNFCe(const QString& recno, const QString& coluna, const QString& valor)
{
    // The column goes into the statement as a name: only the three the grid edits.
    if (!ColunaEditavelVendaSemNFCe(coluna) || recno.trimmed().isEmpty())
        return false;
    QvDbGlobal().Rede.execute("update venda set " + coluna.toLower() + "=" + ColocarAspas(valor) +
                              " where recno=" + ColocarAspas(recno.trimmed()));
    return true;
}
