#pragma once

#include <QList>
#include <QString>

// The tables a backup offers, in the catalogue's order: each row names one table, describes it
// for the user and says whether it lives in the shop's shared database ("R") or in each
// workstation's own ("L"). A table may have two rows under two descriptions.
struct LinhaCatalogoBackup
{
    QString descricao;
    QString tabela; // lower case
    QChar tipo;     // 'R' or 'L'
};

const QList<LinhaCatalogoBackup>& CatalogoBackup();

// The catalogue's row for one month's activity log (lgMMYYYY).
LinhaCatalogoBackup LinhaLogBackup(int mes, int ano);
