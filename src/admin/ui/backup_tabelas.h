#pragma once

#include "admin/catalogo_backup.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Backup and restore by table: each table chosen is written by the server's dump program, all
// the tables of one database in one consistent snapshot (one transaction, or one read lock over
// them when some have no transactions), and kept as its own archive
// "<table>.zip" (holding "<table>.sql") in the chosen folder. A restore loads an archive through
// the server's client program into a staging copy of the table and swaps it in with one rename:
// the running server is never stopped, and a restore that fails leaves the table as it was. Only
// the table's own statements of the archive run (admin/comandos_restauracao.h): an archive holding
// anything else is refused whole.

// Told before each table is archived or restored: the table and how many came before it.
using AndamentoTabelas = std::function<void(const QString& tabela, int feitas)>;

struct ResultadoTabelas
{
    QStringList feitas; // the tables saved or restored
    QStringList falhas; // "<table>: <why>", one per table that was not
    bool completo() const { return falhas.isEmpty() && !feitas.isEmpty(); }
};

// The rows of the catalogue (and the activity-log months given) whose table exists and holds
// rows in its database; only the workstation's own tables ("L") when `soLocais`. When a database
// cannot be read the list is empty and `erro`, when given, says why.
QList<LinhaCatalogoBackup> TabelasParaBackup(bool soLocais, const QList<LinhaCatalogoBackup>& logs = {},
                                             QString* erro = nullptr);

// The rows whose archive lies in the folder.
QList<LinhaCatalogoBackup> TabelasParaRestaurar(const QString& pasta, bool soLocais,
                                                const QList<LinhaCatalogoBackup>& logs = {});

// The connection a row's table lives on: the shared one for "R", this workstation's for "L".
Connection& ConexaoDaLinha(const LinhaCatalogoBackup& linha);

// Saves the rows into the folder (created owner-only when missing), one archive per table, using
// the working folder for the dumps. Two rows of one table give one archive.
// With `reparar`, each table without transactions (MyISAM, Aria) is repaired first.
ResultadoTabelas SalvarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& destino,
                               const QString& pastaTrabalho, const AndamentoTabelas& andamento = {},
                               bool reparar = false);

// Splits a dump of one database's tables into one file per table in the folder: the dump's
// opening settings followed by that table's part. `arquivos` receives each table's file. Empty
// when every file was written whole, otherwise why not.
QString DividirDump(const QString& dump, const QString& pasta, QHash<QString, QString>& arquivos);

// Puts the archive `novo` in the place of `final`: the old archive there stays whole until the new
// one is written out. Empty when done, otherwise why not.
QString SubstituirArquivoZip(const QString& novo, const QString& final);

// Restores the rows from the archives of the folder.
ResultadoTabelas RestaurarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& origem,
                                  const QString& pastaTrabalho, const AndamentoTabelas& andamento = {});

// Restores one table from its archive on the connection's database, as the table `destino` when
// given (a staging copy beside the live table); empty when done, otherwise why not (the table is
// then as it was).
QString RestaurarTabela(const QString& arquivo, const QString& tabela, Connection& conexao,
                        const QString& pastaTrabalho, const QString& destino = {});

// Whether this workstation's database server is another machine: then only its own tables ("L")
// are offered.
bool ServidorEmOutraMaquina();

// The activity-log months looked for from `hoje`: 31 steps of 31 days back (not calendar months,
// so a short month may be stepped over), each month once.
QList<LinhaCatalogoBackup> MesesDeLog(const QDate& hoje);

// Stores the moment of a whole backup: this machine's setting the clock compares (UltimoBackup)
// and its configuration row's `ultimobackup`.
void GravarUltimoBackup(const QDateTime& momento);

// The unattended backup (on leaving, or scheduled by the clock): every table offered, all
// ticked, into the day's folder <base>/backup/yyyyMMdd, the working dumps under <base>/tmp/copia.
// The moment is stored only when every table was saved.
ResultadoTabelas BackupAutomatico(const QString& base,
                                  const QDateTime& momento = QDateTime::currentDateTime());

// A line of the archive list of a folder: the name, the modification moment and the size in
// kilobytes ("1.234,56 Kb").
struct ArquivoZipListado
{
    QString nome;
    QString data;
    QString tamanho;
};
// The "*.zip" files of the folder by name.
QList<ArquivoZipListado> ListarArquivosZip(const QString& pasta);
