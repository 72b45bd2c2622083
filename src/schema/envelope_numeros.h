#pragma once

#include <QStringList>

class Connection;

// Envelope numbers are unique: the table gets a unique index on `numero` once no number is
// repeated. Numbers already repeated are listed (and logged) and the index waits until they are
// resolved, so no row is lost to it.
QStringList NumerosEnvelopeDuplicados(Connection& conexao);
// Adds the unique index when nothing is repeated; returns the repeated numbers it found.
QStringList GarantirNumeroEnvelopeUnico(Connection& conexao);
