#pragma once

// Text helpers the SAT documents and engine share: the UTF-8 declaration rule of the device's
// documents and the saving of a document's text.

#include <QByteArray>
#include <QString>

namespace cfe {

inline const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// True when the first 50 characters, ignoring case, hold "encoding" followed later by "utf-8".
bool DeclaraUTF8(const QString& xml);
// The text as the device takes it: kept when it declares UTF-8, otherwise without any XML
// declaration and with the UTF-8 one in front.
QString ComDeclaracaoUTF8(const QString& xml);
// Writes the text as UTF-8, replacing the file; nothing for an empty name, nor when the file
// exists and the text is empty. The folder is not created; a failure raises EZEDiException.
void GravarTextoXml(const QString& arquivo, const QString& texto);
// Writes the bytes, replacing the file, and flushes them; with `soDoDono` the file is readable by
// its owner alone (an ordinary file: a device or a pipe keeps its modes). A failure raises
// EZEDiException.
void GravarArquivoSat(const QString& arquivo, const QByteArray& bytes, bool soDoDono = false);
// Appends "dd/mm/yy hh:nn:ss:zzz - " and the line to a log file; a file that cannot be written is
// left alone (a log never stops an operation).
void AnexarLinhaLog(const QString& arquivo, const QString& linha);
// Bytes the device returned as text: UTF-8 when they decode as such, Latin-1 otherwise.
QString TextoDosBytes(const QByteArray& bytes);
// The bytes of a Base64 field, the blanks around it left out, decoded strictly: `ok` is false for
// any character outside the alphabet and for padding out of place, as Qt's strict decoding has it.
QByteArray Base64Estrito(const QString& campo, bool& ok);

} // namespace cfe
