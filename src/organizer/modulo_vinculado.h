#pragma once

#include "platform/sql/connection.h"

#include <QList>
#include <QString>

// The documents a short reference designates (an activity's "Relação", a receivable's document):
// production orders and quotes, service orders, projects, receivables, contracts, minutes,
// procedures, sales and the union's records. Each entry names the document kind the document
// opener knows, its caption and the record number.
struct EntradaModulo
{
    QString legenda; // the menu caption
    QString tipo;    // the document kind (the table name for the union's records)
    QString recno;
};

QList<EntradaModulo> VerificarModulos(Connection& conexao, const QString& referencia, const QString& empresa);
