#pragma once

#include "admin/intercambio_operacoes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The capture from disk: a company's rows taken from per-table backup archives ("<table>.zip")
// left in "internet/local", each loaded beside its live table as "ftp" + table and merged for
// the company and period as a branch's package is.

struct EscolhaCaptura
{
    QString escolha;
    QStringList tabelas; // whose archives it needs, the header first
};
// The choices in the list's order; `tabelaLog` is the start month's log table (lgMMYYYY).
std::vector<EscolhaCaptura> EscolhasCaptura(const QString& tabelaLog);

// The choices left checked after a change, and the messages telling why the others were
// unchecked (a missing archive, the product changes already inside the whole stock, the two
// kinds of movement together).
struct AjusteCaptura
{
    QStringList marcadas;
    QStringList mensagens;
};
AjusteCaptura ConferirEscolhasCaptura(const QStringList& marcadas, const QString& tabelaLog);

// Captures the checked choices of the company for the period. The merge is one unit of work;
// each choice's archives are removed once merged.
ResultadoIntercambio CapturarArquivosDisco(const QString& empresa, const QDate& inicio, const QDate& fim,
                                           const QStringList& marcadas);
