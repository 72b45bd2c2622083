#pragma once

#include <QDate>
#include <QString>

// Gathering one customer's sales (or production orders) of a company and period into one new
// pre-order (type "D"); the gathered documents stay as they are.
struct FiltroUniao
{
    QString cliente; // the customer's trade name
    QDate inicio, fim;
    QString empresa;
    bool producao = false;   // production orders instead of sales
    bool soComCupom = false; // only sales with a fiscal receipt number
};

// This workstation's capture list ("tempvenda" + machine code, scratch database).
QString NomeTabelaUniao();

// The refusal of the filter, or empty.
QString ValidarFiltroUniao(const FiltroUniao& filtro);
// Empties the capture list and fills it with the documents of the filter; returns how many.
int CapturarUniao(const FiltroUniao& filtro);

// Builds the pre-order from the captured documents: the header with a number of the "PP"
// counter and a line per gathered item (equal items merged into one line when `juntarIguais`),
// no stock moved, the total of the live lines less the gathered discounts; all in one unit, so
// a failure leaves no pre-order and no number used. Returns the number; empty after a message.
QString UnirMovimentos(const FiltroUniao& filtro, bool juntarIguais);
