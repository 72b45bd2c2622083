/*
 * Runs short SQL texts on the shop connection and turns the results into plain strings. The
 * single-value and existence helpers both go through the first-row read, so they share its rule
 * that no row gives an empty list.
 */
#include "documents/consultas_movimento.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"

#include <QLocale>

QStringList LinhaMovimento(const QString& sql)
{
    Dataset ds(ConexaoRede());
    ds.setSql(sql);
    ds.open();
    QStringList linha;
    if (ds.isEmpty())
        return linha;
    for (int i = 0; i < ds.fieldCount(); ++i)
        linha << ds.field(i).asString();
    return linha;
}

QString ValorMovimento(const QString& sql)
{
    const QStringList linha = LinhaMovimento(sql);
    return linha.isEmpty() ? QString() : linha.first();
}

bool ExisteMovimento(const QString& sql)
{
    // Tests for a row, not for a value: a select count(*) returns one row even when it counts 0,
    // and would answer true here.
    return !LinhaMovimento(sql).isEmpty();
}

void ExecutarMovimento(const QString& sql)
{
    ConexaoRede()->execute(sql);
}

QDate HojeMovimento()
{
    const QDate servidor = QDate::fromString(DataServidorTexto, "dd/MM/yyyy");
    return servidor.isValid() ? servidor : QDate::currentDate();
}

QString TextoCampoMovimento(Dataset& ds, const char* nome)
{
    const Field* campo = ds.findField(nome);
    return campo ? campo->asString().trimmed() : QString();
}

QString ValorComMilhar(double valor)
{
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}
