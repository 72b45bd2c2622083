#include "core/db/local_server_accounts.h"

#include "core/db/local_server.h"
#include "platform/sql/connection.h"

namespace {
// Logs in as the owner through the socket; a data folder from before the server belonged to
// its owner only knows root with no password, which is tried second.
bool Entrar(Connection& c, QString& erro)
{
    c.hostName = "localhost";
    c.user = "root";
    try {
        c.connect();
        return true;
    } catch (const SqlError& e) {
        erro = e.message();
        if (e.number() >= 2000)
            return false;
    }
    const QString dono = Connection::socketRootUser();
    Connection::setSocketRootUser({});
    try {
        c.connect();
    } catch (const SqlError& e) {
        erro = e.message();
    }
    Connection::setSocketRootUser(dono);
    return c.connected();
}

QString Conta(Connection& c, const QString& usuario, const QString& host)
{
    return "'" + c.escape(usuario) + "'@'" + c.escape(host) + "'";
}
} // namespace

const char* const ContaSemSenha =
    "ifnull(json_extract(priv,'$.account_locked'),'false')<>'true' and "
    "ifnull(json_value(priv,'$.authentication_string'),'')='' and "
    "ifnull(json_value(priv,'$.plugin'),'') in ('','mysql_native_password','mysql_old_password')";

QString GarantirContasServidorLocal()
{
    Connection c("ContasServidorLocal");
    QString erro;
    if (!Entrar(c, erro))
        return erro;
    const QString dono = UsuarioSistemaOperacional();
    try {
        if (dono != "root") {
            const ResultSet existe = c.query("select 1 from mysql.global_priv where user='" + c.escape(dono) +
                                             "' and host='localhost'");
            if (existe.rows.empty()) {
                c.execute("create user " + Conta(c, dono, "localhost") + " identified via unix_socket");
                c.execute("grant all privileges on *.* to " + Conta(c, dono, "localhost") +
                          " with grant option");
            }
        }
        // Accounts anybody could log in to: no password at all (locked system accounts and
        // roles aside), anonymous ones, and root from anywhere but this machine's socket.
        const ResultSet abertas =
            c.query("select user,host from mysql.global_priv where "
                    "ifnull(json_extract(priv,'$.is_role'),'false')<>'true' "
                    "and ((" +
                    QString(ContaSemSenha) + ") or user='' or (user='root' and host<>'localhost'))");
        for (const auto& linha : abertas.rows) {
            const QString usuario = linha[0].value_or(QString());
            const QString host = linha[1].value_or(QString());
            if (host == "localhost" && (usuario == "root" || usuario == dono))
                c.execute("alter user " + Conta(c, usuario, host) + " identified via unix_socket");
            else
                c.execute("drop user " + Conta(c, usuario, host));
        }
    } catch (const SqlError& e) {
        return e.message();
    }
    return {};
}
