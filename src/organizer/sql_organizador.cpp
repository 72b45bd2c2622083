/*
 * Formats moments for SQL and reads single values, the user's name and blob texts for the
 * organizer's queries.
 */
#include "organizer/sql_organizador.h"

#include "core/session/globais.h"
#include "core/session/usuario_logado.h"

QString DataHoraSqlOrganizador(const QDateTime& momento)
{
    return momento.isValid() ? "'" + momento.toString("yyyy-MM-dd hh:mm:ss") + "'" : QString("null");
}

QString PrimeiroValorOrganizador(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    return r.rows.empty() || r.rows.front().empty() || !r.rows.front()[0] ? QString() : *r.rows.front()[0];
}

QString NomeDoUsuarioLogado(Connection& conexao)
{
    const ResultSet r = conexao.query(SqlUsuarioLogado("nome"));
    return r.rows.empty() ? NomeCompletoUsuario : r.rows.front()[0].value_or(QString());
}

QString TextoBlobOrganizador(const std::optional<QString>& valor)
{
    // Each character stands for one byte: toLatin1 restores the bytes, and a pair such as Ã§ then
    // reads as ç.
    return valor ? QString::fromUtf8(valor->toLatin1()) : QString();
}
