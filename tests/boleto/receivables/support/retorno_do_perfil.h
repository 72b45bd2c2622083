#pragma once

#include "support/boleto_teste.h"

#include <QDate>
#include <vector>

// A return file as a bank sends it for liquidated titles, written from the bank's own reading
// tables (the positions its reader takes the nosso número, the occurrence, the received value and
// the dates from), so that a bank joins by its profile alone.
struct TituloLiquidado
{
    QString nossoNumero;
    qint64 centavos = 0;
    QDate data;
};
QStringList RetornoDoPerfil(const PerfilBanco& perfil, TZEDiLayoutRemessa layout,
                            const std::vector<TituloLiquidado>& titulos);
