#pragma once

#include <QDate>
#include <QString>

// The time-clock day rows of an employee.

// The planned times of the day being written (entry and exit of shift one and two).
extern QString& EntradaPrevistaTurnoUm;
extern QString& SaidaPrevistaTurnoUm;
extern QString& EntradaPrevistaTurnoDois;
extern QString& SaidaPrevistaTurnoDois;

// Makes sure `ponto` has one row per day from `primeira` to `ultima` (both included; an
// `ultima` before `primeira` handles `primeira` only) for the employee (`vendedor.Apelido`).
// For an employee who punches the clock each day gets the planned times of its weekday from
// the employee's weekly schedule (a blank time "0"); a row that already has a planned time is
// left alone. With `mostrarAviso` "1" a floating notice stays on screen meanwhile.
void MontarArquivoPonto(const QString& apelido, const QString& mostrarAviso, const QDate& primeira,
                        const QDate& ultima);
