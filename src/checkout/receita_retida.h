#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// The retained prescriptions of controlled medicines (`zefrareceita`): the grid's columns and
// titles, the kinds of prescription offered, and the check a row passes before it is stored.

// The grid's fields and titles, left to right.
const QStringList& ColunasReceitaRetida();
const QStringList& TitulosReceitaRetida();
// The kinds of prescription the "Tipos de Receita" panel offers, in its order.
const QStringList& TiposReceita();
// The fields stored in upper case.
const QStringList& ColunasMaiusculasReceita();

// Why a row may not be stored: the column to select (-1: none), the text after the user's
// nickname and the message's title. Empty text: the row may be stored.
struct RecusaReceita
{
    int coluna = -1;
    QString texto;
    QString titulo;
    bool recusada() const { return !texto.isEmpty(); }
};

// The row's fields by name (any case) as the grid shows them. The required columns are asked
// in their order, then every other column of the grid, then the sale: it must exist in `venda`
// or `os` of the row's company and carry an NF or a fiscal receipt number.
RecusaReceita ConferirReceitaRetida(const std::function<QString(const QString&)>& campo, Connection* rede);
