#pragma once

#include <QString>

// The parts of one line of the master lists of rights and of configuration flags:
// "[group]<module>(description)|action!{key}#default &mobile", or "/status\" after the key
// in the flag list. Each part is cut from the first occurrence of its signs; a part that is
// absent, or whose closing sign comes first, is empty.
struct PartesLinha
{
    QString principal;
    QString secundario;
    QString terciario;
    QString quaternario;
    QString nome;
    QString padrao; // the character after the first "#"
    QString status; // the text between the first "/" and the first "\"
    QString mobile; // up to 50 characters after the first "&", without blanks around
};

// The text between the first `abre` and the first `fecha`.
QString TextoEntre(const QString& linha, QChar abre, QChar fecha);
PartesLinha CortarLinhaLista(const QString& linha);
