#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

// Cheque custody and card advance, and the one-entry state changes of the payables screen (lost
// funds, not to be paid, and their way back), written without a window.

// An entry's kind and paid value as the screen showed them when the user chose the change. The
// change is written only while the entry, locked, still holds them: what another workstation (or
// a bank's return file) settled or reversed since is never overwritten.
struct EstadoMostrado
{
    QString tipo;
    double valorReal = 0;
};

// A change refused because its entry no longer is as the screen showed it; nothing is written.
// The text is the refusal the user is shown.
class MudancaRecusada : public std::runtime_error
{
public:
    explicit MudancaRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// One receivable handed over: its source entry and the discounted value.
struct LinhaCustodia
{
    QString recno; // the source entry
    EstadoMostrado mostrado;
    QString documento, numeroDocumento;
    QDate dataVencimento;
    double valorPrevisto = 0;
    QDate dataCustodia;
    double valorCustodia = 0; // after the simulation
};

struct TotaisCustodia
{
    double bruto = 0, liquido = 0, perda = 0;
};

// The discount at `taxaMes` per cent a month (a thirtieth of it a day) between each row's due
// date and the custody date, each value brought to cents: a row due after the custody date
// loses, one due before it gains. Fills the rows' custody date and value.
TotaisCustodia SimularCustodia(std::vector<LinhaCustodia>& linhas, const QDate& dataCustodia, double taxaMes);

// The refusal of putting an entry into custody (empty when it may go).
QString RecusaCustodia(const QString& tipoLancamento, const QString& conciliado);

// Settles every row's entry as received on the custody date with its discounted value, on the
// custody's account and payment form, in one unit of work. Rows whose entry is gone are skipped;
// MudancaRecusada when one no longer holds what was shown. Returns the entries settled.
int ExecutarCustodia(Connection& conexao, const std::vector<LinhaCustodia>& linhas, const QString& conta,
                     const QString& forma, const QString& operador);

// The one-entry changes. Each writes its log row with the change, in one unit of work, and throws
// MudancaRecusada when the entry no longer holds what was shown.
// Lost funds: kind "8", nothing paid.
void EnviarPerdido(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado);
// Back from lost funds: received when something was paid, else to receive. Returns the kind.
QString AtivarPerdido(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado);
// Not to be paid ("7") and back to be paid ("1").
void NaoPagar(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado);
void AtivarNaoPagar(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado);
