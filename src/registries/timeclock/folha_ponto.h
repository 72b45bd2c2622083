#pragma once

#include <QDate>
#include <QString>

// The timesheet's print: the work table `imphora` + the employee's nickname in the shared
// database, built from the period's rows with the adjusted times in place of the punches and
// the worked, expected and balance minutes and texts of each day up to today.

// The work table's name: "imphora" and the nickname in lower case, blanks as "_", and any
// character outside letters, digits and "_" left out (the name goes into SQL as is).
QString TabelaImpressaoPonto(const QString& apelido);

struct ImpressaoPonto
{
    QString tabela;
    int dias = 0;      // rows of the period
    int ajustados = 0; // rows with an adjusted time
};
// Rebuilds the work table for the employee and period; days after `hoje` keep no figures.
ImpressaoPonto MontarImpressaoPonto(const QString& apelido, const QDate& inicio, const QDate& fim,
                                    const QDate& hoje);
// Drops the work table.
void DescartarImpressaoPonto(const QString& tabela);
