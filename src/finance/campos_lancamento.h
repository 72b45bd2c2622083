#pragma once

#include "platform/sql/dataset.h"

#include <QDate>
#include <QString>

// The entry's fields as the rules read and write them. The history is a binary column holding
// the text's UTF-8 bytes; the others are plain.
namespace lancamento {

QString Texto(Dataset& ds, const QString& campo);
double Valor(Dataset& ds, const QString& campo);
// An empty or unreadable date is invalid.
QDate Data(Dataset& ds, const QString& campo);
QString Historico(Dataset& ds);
// Sets a text field from the rules, without the typing handlers (which guard what a user types).
void Definir(Dataset& ds, const QString& campo, const QString& texto);
void DefinirHistorico(Dataset& ds, const QString& texto);
// A date as the system writes it in texts, dd/mm/yyyy; empty when none.
QString DataTexto(const QDate& data);

// Whether a table's row has the value in the column (an exact comparison).
bool Existe(Connection* conexao, const QString& tabela, const QString& coluna, const QString& valor,
            const QString& condicao = {});

} // namespace lancamento
