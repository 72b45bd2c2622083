#pragma once

#include <QStringList>

// The municipalities the engine knows, as "KEY=value" lines: a canonical key (the name in upper
// case without accents or blanks, often followed by its state) with its seven-digit IBGE code,
// or a key written with the state naming its canonical key.
QStringList ListaMunicipiosPadrao();
// "CITY=LAYOUT" lines: the layout folder that holds the mapping file of a city folder.
QStringList ListaLayoutsPadrao();
