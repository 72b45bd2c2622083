#pragma once

#include <QString>
#include <QStringList>

// Fills a lookup table from its load script: "<arquivo>" of the program folder when it is
// there, otherwise the copy that ships inside the program. The script is SQL separated by ";";
// only inserts into `tabela` are run, in order, up to the first that fails, so that a script
// file changed on disk cannot reach any other table or statement.
void ExecutarScriptCarga(const QString& arquivo, const QString& tabela);

// The statements of a load script text that are inserts into `tabela`; false when the text holds
// any other statement (then none is run).
bool ComandosCarga(const QString& texto, const QString& tabela, QStringList& comandos);
