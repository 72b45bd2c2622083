#include "core/db/trava_nomeada.h"

#include "core/text/conversoes.h"

#include <QCryptographicHash>

QString TravaNomeada::Nome(const QString& assunto)
{
    return "zefra." +
           QString::fromLatin1(QCryptographicHash::hash(assunto.toUtf8(), QCryptographicHash::Md5).toHex());
}

TravaNomeada::TravaNomeada(Connection& conexao, const QString& assunto, int segundos)
    : conexao_(conexao), nome_(ColocarAspas(Nome(assunto)))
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
