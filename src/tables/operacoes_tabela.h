#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The envelope numbers of the range that were made and those that already existed.
struct NumeracaoEnvelope
{
    int gerados = 0;
    QStringList existentes;
};
// Makes the envelopes numbered `inicial` to `final` that do not exist yet, all in one unit of
// work; the numbers' unique index keeps two workstations from making one number twice.
NumeracaoEnvelope GerarNumerosEnvelope(Connection& conexao, qint64 inicial, qint64 final);

// Blocks (or unblocks) the logged-in user of the row: a user never blocks himself.
// Returns false after the refusal message.
bool BloquearUsuario(Connection& conexao, const QString& recno, const QString& usuario, bool bloquear);
