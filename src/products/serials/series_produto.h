#pragma once

#include <QString>

// The serial numbers in stock of one product of one company (`serie`, one row per unit).
QString SqlSeriesProduto(const QString& empresa, const QString& codigo);

// The refusal of a serial number typed into a row, or empty: it may not be blank nor be the
// number of another unit of the company.
QString ValidarSerie(const QString& empresa, const QString& codigoBarra, const QString& recno);

// Saves the row's serial number and purchase number after the check; false after a message.
bool GravarSerie(const QString& recno, const QString& empresa, const QString& codigoBarra,
                 const QString& numero);
