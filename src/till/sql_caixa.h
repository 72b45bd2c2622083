#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// Small reads and writes of the cash administration on the shop's shared database. Every value
// placed in the text went through ColocarAspas, ValorSql or Momento.
Connection& ConexaoTill();
// The first column of the first row; empty when there is none.
QString ValorTill(const QString& sql);
// The rows, each its columns as text (null as empty).
std::vector<QStringList> LinhasTill(const QString& sql);
// One row's columns as text, null as empty.
QStringList TextosDaLinha(const std::vector<std::optional<QString>>& linha);
// Runs one statement; a failure passes on as SqlError.
void ExecutarTill(const QString& sql);
// One reading for each of `quantos` items (`parte(i)`, empty for an item with none), sent through
// `conexao` a few hundred to a statement, joined by "union all" with `fim` after them (an order);
// each row goes to `linha` as read. A reading made from another table's column can make the server
// read a whole index for every row, where each item's own constant values are a range of it.
void LerPorPartes(Connection& conexao, size_t quantos, const std::function<QString(size_t)>& parte,
                  const std::function<void(std::vector<std::optional<QString>>&)>& linha,
                  const QString& fim = {});

// A moment as a quoted SQL date-time literal ('yyyy-mm-dd hh:mm:ss'); null when invalid.
QString Momento(const QDateTime& momento);
QString DiaSql(const QDate& dia);
// A date-time column's text read back ('yyyy-mm-dd hh:mm:ss') as a moment.
QDateTime LerMomento(const QString& texto);
// The user's nickname followed by the text, as the cash windows' messages begin.
QString DoOperador(const QString& texto);
// An amount with thousands marks and two decimals ("1.234,56"), the cent rounded half up.
QString ValorCaixaTexto(double valor);
// A document of the till `caixa` (lower case; blank: every till): characters 13 and 14 of its
// number, or its own machine code, are the till's.
bool DocumentoDoCaixa(const QString& numero, const QString& maquinaDoc, const QString& caixa);
// Now, by the server's clock.
QDateTime AgoraTill();
// The current company's full name (`empresa.empresanomecompleto`), as the printouts head it.
QString NomeCompletoEmpresa();
// A text as the work tables' look-ups compare it: without case or accents, and without the blanks
// that end it. The reports' rows found by a text (a payment form, a salesperson) are one row for
// texts that differ only so.
QString ChaveDoTexto(const QString& texto);
