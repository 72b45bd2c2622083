#include "admin/motores_tabelas.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

QHash<QString, QString> MotoresDasTabelas(Connection& conexao, const QStringList& tabelas)
{
    QHash<QString, QString> motores;
    if (tabelas.isEmpty())
        return motores;
    QStringList aspas;
    for (const QString& t : tabelas)
        aspas << ColocarAspas(t.toLower());
    const ResultSet r = conexao.query("select lower(table_name),lower(engine) from information_schema.tables "
                                      "where table_schema=database() and lower(table_name) in (" +
                                      aspas.join(',') + ")");
    for (const auto& linha : r.rows)
        motores.insert(linha[0].value_or(QString()), linha[1].value_or(QString()));
    return motores;
}

bool TodasTransacionais(Connection& conexao, const QStringList& tabelas)
{
    const QHash<QString, QString> motores = MotoresDasTabelas(conexao, tabelas);
    for (const QString& motor : motores)
        if (motor != "innodb")
            return false;
    return true;
}
