#include "core/db/trava_nomeada.h"

#include "core/text/conversoes.h"

#include <QCryptographicHash>

QString TravaNomeada::Nome(const QString& banco, const QString& assunto)
{
    const QByteArray chave = (banco.toLower() + "/" + assunto).toUtf8();
    return "zefra." + QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Md5).toHex());
}

TravaNomeada::TravaNomeada(Connection& conexao, const QString& assunto, int segundos)
    // The server's named locks are shared by all its databases: the name carries the database,
    // so the shops (and the test databases) one server holds never wait on each other.
    : conexao_(conexao), nome_(ColocarAspas(Nome(conexao.database, assunto)))
{
    const ResultSet r = conexao_.query("select get_lock(" + nome_ + "," + QString::number(segundos) + ")");
    obtida_ = !r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().value_or(QString()) == "1";
}

TravaNomeada::~TravaNomeada()
{
    if (!obtida_)
        return;
    try {
        conexao_.query("select release_lock(" + nome_ + ")");
    } catch (...) {
        // A lost connection frees its locks on the server.
    }
}
