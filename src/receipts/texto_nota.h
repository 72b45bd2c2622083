#pragma once

#include <QByteArray>
#include <QString>

// The text rules of the notes printed as raw lines on roll and letter printers.

// (largura - length) / 2 spaces before the text, none when it is as wide as the line; the
// length is the one of the text's first `largura` characters, and those are printed unaccented.
QString CentralizarNota(const QString& texto, int largura);
// The first n characters followed by blanks up to n (nothing cut when n is 0 or less).
QString CampoEsquerda(const QString& texto, int largura);
// Blanks up to n, then the text (a longer text is kept whole).
QString CampoDireita(const QString& texto, int largura);
// An amount with "." thousands and "," decimals, two decimals, at `precisao` significant digits.
QString ValorNota(double valor, int precisao);
// An item's discount is the whole line's, and its total is already net of it (quantity × price
// − discount + surcharge). Both unit prices below come to the cent with the halves up.
// The price less the unit's share of the line's discount; with quantity 0 no unit carries the
// discount and the price stands.
double PrecoLiquidoNota(double precoVenda, double desconto, double quantidade);
// The unit price of an item line by its total: total / quantity. An item of quantity 0 has no
// unit price (the line shows its total alone), never a division by zero.
bool PrecoUnitarioNota(double total, double quantidade, double& preco);
// An item line's gross amount, price × quantity, worked out exactly and rounded once at the cent
// with the halves up (a half unit at 1,15 is 0,58).
double BrutoItemNota(double precoVenda, double quantidade);
// The text without control codes (C0, DEL, C1): read once from the data, so that the columns
// are measured on what is printed and no data can carry a printer command.
QString SemControles(const QString& texto);
// The text without control codes, its line breaks kept (observations and memos of several lines).
QString SemControlesLinhas(const QString& texto);
// A data field for the printer: accents made plain letters, control codes dropped, Latin-1.
QByteArray CampoImpressora(const QString& texto);
