#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Seed rows of a shared table, in the given order: one multi-row insert, and each row alone
// when that fails, so that one bad row does not cost the others. Every value is quoted.
void InserirLinhas(const QString& tabela, const QString& colunas,
                   std::initializer_list<std::initializer_list<QString>> linhas);
// Seed rows of one column.
void InserirValores(const QString& tabela, const QString& coluna, const QStringList& valores);
// Bytes as an SQL literal (a hexadecimal literal; '' for none).
QString LiteralBinario(const QByteArray& bytes);
// The rows of a chart lookup, each a description with the default dental-chart sign.
void InserirComSimboloDental(const QString& tabela, const QStringList& descricoes);
