#pragma once

#include <QString>

class Connection;

// The service RPS number of an order (`producao.rps`): the one it has, or the next of the
// company's "RPS" counter written into it. The order's row is locked while it is read, and the
// draw and the write are one unit of work: two workstations printing the same order's RPS at once
// give it one number, and a failed write gives the number back. Empty when the order is gone or
// no number could be drawn. An archived order is numbered in its archive copy (`tabela` "prodhst").
QString NumerarRpsProducao(Connection& rede, const QString& empresa, qint64 recno,
                           const QString& tabela = QStringLiteral("producao"));
