#pragma once

#include <QString>

// Edit masks as the system's screens and column settings write them: the pattern, then after ";"
// whether the literals go into the stored text ("0": no, anything else or nothing: yes), then after
// another ";" the character shown in the places not typed ("_" when none). In the pattern "0" is a
// digit, "9" a digit or blank, "#" a digit, sign or blank, "L" a letter, "l" a letter or blank,
// "A" a letter or digit, "a" a letter, digit or blank, "C" any character, "c" any or blank, ">"
// and "<" the case of what follows, "!" nothing (it only trims), "\" takes the next character as
// a literal; any other character is a literal.

// The mask as a line edit takes it (Qt's input mask).
QString MascaraDoEditor(const QString& mascara);

// The text a box with the mask keeps of what it shows (`exibido`, the places not typed showing
// the mask's blank): empty when nothing was typed; without the literals when the mask says so;
// the places not typed as spaces, the trailing ones dropped.
QString TextoDaMascara(const QString& mascara, const QString& exibido);
