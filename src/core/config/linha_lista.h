#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class InsercaoEmLotes;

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

// The secondary, tertiary, quaternary and mobile parts of a line as SQL values, comma-separated:
// null for a part whose opening sign the line lacks.
QString PartesOpcionaisSql(const QString& linha, const PartesLinha& partes);
// The same without the mobile part: the secondary, tertiary and quaternary ones.
QString NiveisOpcionaisSql(const QString& linha, const PartesLinha& partes);

// Calls `fazer`, in order, for each line of a master list whose key ({name}, without case) is
// neither among `existentes` nor on an earlier line; blank lines are skipped.
void ParaCadaLinhaFaltante(const QStringList& lista, QSet<QString> existentes,
                           const std::function<void(const QString& linha, const PartesLinha& partes)>& fazer);
// Adds one row per line ParaCadaLinhaFaltante gives. `valores` gives a line's "(...)" row. The
// rows go out in batches through `insercao`, the last one before this returns.
void InserirLinhasFaltantes(
    const QStringList& lista, QSet<QString> existentes, InsercaoEmLotes& insercao,
    const std::function<QString(const QString& linha, const PartesLinha& partes)>& valores);
