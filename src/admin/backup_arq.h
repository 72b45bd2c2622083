#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

// The backup of the shop's databases: a dump made by the database server's own dump program
// (mariadb-dump) into the installation's backup folder, one file per database.

struct ResultadoBackup
{
    bool feito = false;
    QStringList arquivos; // the dump files written
    QString erro;         // why nothing was written
};

// Makes the folder (and the folders above it) when missing, the folder itself owner-only from its
// creation; one already there keeps its mode. False when it cannot be made.
bool CriarPastaPrivada(const QString& pasta);

// The databases a backup of this installation takes: the shared database and, when it is
// another one, this machine's (never the scratch databases).
QStringList BancosDoBackup();

// Dumps the databases into <pasta>/backup/<yyyy-MM-dd_HHmmss>/<banco>.sql (making also
// <pasta>/tmp and <pasta>/tmp/copia, which the restore uses) and records the moment in this
// machine's settings (UltimoBackup). The server's login goes to the dump program through an
// option file only its owner can read, never on its command line. A failed dump leaves no
// partial file.
ResultadoBackup FazerBackup(const QString& pasta, const QDateTime& momento = QDateTime::currentDateTime());

// The generic backup of the administration, without its screen: mode 1 (by hand, "Backup de
// Arquivos"), 3 (automatic on leaving) or 6 (scheduled by the clock). Runs FazerBackup on the
// folder and tells the user the outcome: a failure always, a success when the user asked.
void BackupGenerico(int modo, const QString& titulo, const QString& pasta);

// Makes the log-off routines and the clock run this backup. Start-up calls it once.
void RegistrarBackup();
