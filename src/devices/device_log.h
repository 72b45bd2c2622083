#pragma once

#include <QByteArray>
#include <QString>

// The debug logs of the ports, the scales and the printers: one line per step, appended to a
// file the settings name, with the bytes that went out or came in spelled out.

// The bytes with their control characters spelled out ("[ESC]", "[LF]", "[200]"); printable
// ASCII stays as it is.
QString TraduzirControles(const QByteArray& bytes);

// The time as the logs write it: "dd/mm hh:nn:ss:zzz" (with the year, "dd/mm/yy ...", when asked).
QString CarimboLog(bool comAno = false);

// Appends the line and a CR LF to the file, creating it readable by this user only (a log holds
// the receipts that went through). A failure to write is ignored: a log never stops a sale.
void AnexarLinhaLog(const QString& arquivo, const QString& linha);
