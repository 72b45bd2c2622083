#pragma once

#include "admin/catalogo_backup.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Backup and restore by table: each table chosen is written by the server's dump program, all
// the tables of one database in one consistent snapshot, and kept as its own archive
// "<table>.zip" (holding "<table>.sql") in the chosen folder. A restore loads an archive through
// the server's client program into a staging copy of the table and swaps it in with one rename:
// the running server is never stopped, and a restore that fails leaves the table as it was.

struct ResultadoTabelas
{
    QStringList feitas; // the tables saved or restored
    QStringList falhas; // "<table>: <why>", one per table that was not
    bool completo() const { return falhas.isEmpty() && !feitas.isEmpty(); }
};

// The rows of the catalogue (and the activity-log months given) whose table exists and holds
// rows in its database; only the workstation's own tables ("L") when `soLocais`.
QList<LinhaCatalogoBackup> TabelasParaBackup(bool soLocais, const QList<LinhaCatalogoBackup>& logs = {});

// The rows whose archive lies in the folder.
QList<LinhaCatalogoBackup> TabelasParaRestaurar(const QString& pasta, bool soLocais,
                                                const QList<LinhaCatalogoBackup>& logs = {});

// The connection a row's table lives on: the shared one for "R", this workstation's for "L".
Connection& ConexaoDaLinha(const LinhaCatalogoBackup& linha);

// Saves the rows into the folder (created owner-only when missing), one archive per table, using
// the working folder for the dumps. Two rows of one table give one archive.
ResultadoTabelas SalvarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& destino,
                               const QString& pastaTrabalho);

// Restores the rows from the archives of the folder.
ResultadoTabelas RestaurarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& origem,
                                  const QString& pastaTrabalho);

// Restores one table from its archive on the connection's database; empty when done, otherwise why
// not (the table is then as it was).
QString RestaurarTabela(const QString& arquivo, const QString& tabela, Connection& conexao,
                        const QString& pastaTrabalho);
