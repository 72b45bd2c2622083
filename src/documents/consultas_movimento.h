#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Small reads of the movement rules on the shop connection. Every value placed in the text
// went through ColocarAspas (or is a number written by ValorSql).

// The first column of the first row; empty when there is none.
QString ValorMovimento(const QString& sql);
// The columns of the first row; empty when there is none.
QStringList LinhaMovimento(const QString& sql);
bool ExisteMovimento(const QString& sql);
// A statement of the rules: inside a post or delete it belongs to that unit of work, so a
// failure fails the whole unit.
void ExecutarMovimento(const QString& sql);

class Dataset;
// The IPI base of an item: its total and import value, and its freight when the company puts
// freight into the base (typed IPI and the item's post read the same base).
double BaseIpiItem(Dataset& itens, const QString& empresa);
// A field of a row as trimmed text; empty when the dataset has no such field.
QString TextoCampoMovimento(Dataset& ds, const char* nome);

// Today for the rules: the server's date read at login, this machine's while none was read.
QDate HojeMovimento();

// An amount with two decimals and thousands marks ("1.234,56"), as messages show it.
QString ValorComMilhar(double valor);

// The document types that take stock in ("Compra", "Devolução do Cliente"...): an item needs no
// balance.
bool TipoEntradaDeItem(const QString& nome);
