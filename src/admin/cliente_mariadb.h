#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Runs one of the database server's own client programs (mariadb-dump, mariadb) against the
// server and account of a connection. The login reaches the program through an option file only
// its owner can read, removed when the run ends, never through its command line; the arguments
// are a list handed to the program itself, never read by a shell.
struct ExecucaoCliente
{
    QStringList programas;  // the program's names, tried in order ("mariadb-dump", "mysqldump")
    QStringList argumentos; // after the option file
    QString entrada;        // a file fed to the program's standard input; empty for none
};

// Empty when the program ran and ended with success; otherwise why not (the program's own
// error text when it wrote one). Files the program creates are owner-only from their first byte.
QString ExecutarCliente(const Connection& conexao, const ExecucaoCliente& execucao);
