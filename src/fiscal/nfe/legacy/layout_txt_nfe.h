#pragma once

// The NF-e TXT layout: per layout version, one template line per TXT record, "<group id>" +
// blanks + record id + "|field¨..." fields. The older writer copies a record into the TXT when it
// opens the group of that id and fills each "field¨" with the value written under that tag.

#include <QString>
#include <QStringList>

namespace nfe {

// The whole layout of a version ("1.10", "2.00", "3.10" or "4.00", compared exactly) in upper
// case, each line followed by a line feed and a carriage return; empty for any other version.
QString ObterLayoutTXTNFe(const QString& versao);
// Appends one line, upper-cased in its ASCII letters only, with its line feed and carriage return.
void AdicionarLinhaLayout(const QString& linha, QString& layout);
// The layout as the generator's list of lines.
QStringList LinhasLayoutTXTNFe(const QString& versao);

} // namespace nfe
