#pragma once

#include "boleto/engine/tipos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Return files of the cooperative and regional banks for paid titles, written from each bank's
// return layout (where its reader takes the nosso número, the occurrence, the received value and
// the occurrence date), for the beneficiary of the account the settlement reads them for.
struct TituloPagoCooperativa
{
    QString nossoNumero; // digits, without the bank's digit
    qint64 centavos = 0;
    QDate data;
};

struct LayoutCooperativa
{
    TZEDiTipoCobranca tipo;
    TZEDiLayoutRemessa layout;
    const char* banco; // the bank's number as the account holds it
    const char* nome;
};

// Every bank and layout whose return file RetornoCooperativa writes.
const std::vector<LayoutCooperativa>& LayoutsCooperativas();

// The file's lines: header(s), one detail (CNAB 400) or segments T and U (CNAB 240) per title
// with the settlement occurrence, trailer(s).
QStringList RetornoCooperativa(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout,
                               const std::vector<TituloPagoCooperativa>& titulos);
