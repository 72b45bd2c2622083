#include "organizer/sql_organizador.h"

QString DataHoraSqlOrganizador(const QDateTime& momento)
{
    return momento.isValid() ? "'" + momento.toString("yyyy-MM-dd hh:mm:ss") + "'" : QString("null");
}

QString PrimeiroValorOrganizador(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    return r.rows.empty() || r.rows.front().empty() || !r.rows.front()[0] ? QString() : *r.rows.front()[0];
}

QString TextoBlobOrganizador(const std::optional<QString>& valor)
{
    return valor ? QString::fromUtf8(valor->toLatin1()) : QString();
}
