#pragma once

#include "platform/sql/dataset.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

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

// The first column of a lookup's first row; nothing when no row matches or the table or column
// looked in is missing (an older database); any other failure is raised.
std::optional<QString> PrimeiroValor(Connection* conexao, const QString& sql);

// A table and its column for ExisteEmAlguma (names from the code, never from input).
struct TabelaColuna
{
    const char* tabela;
    const char* coluna;
};
// Whether any of the tables has the value in its column, asked in one read; as Existe over each
// in turn (a table whose lookup fails counts as having no row).
bool ExisteEmAlguma(Connection* conexao, std::initializer_list<TabelaColuna> tabelas, const QString& valor);

} // namespace lancamento
