#pragma once

#include <QString>

// The installation's own MariaDB server. Its data folder lives inside the installation
// folder (mysql/data), is initialised once, and `mariadbd` runs on it in the background,
// outliving the program as a service would, so that the workstations of a server keep their
// database while the program is closed there.
//
// A single machine listens on its Unix socket only. A server also listens on the network for
// its workstations, but only once a database password has been set in the set-up dialog:
// until then nobody but this machine can reach it. root is reachable over localhost only.

QString PastaServidorLocal(); // the server's folder inside the installation folder
QString SocketServidorLocal();
QString ArquivoOpcoesServidorLocal(); // the server's own option file

// Whether "localhost" means this installation's own server (the default). Tests that run the
// start-up against a shared test server switch it off; then nothing here starts or points.
void DefinirServidorProprio(bool usar);
bool ServidorProprio();

// Points "localhost" connections at the own server's socket.
void ApontarServidorLocal();

// Initialises the data folder when it has never been initialised, writes the option file and
// mysqlon.ini. With `forcar` the option file is rewritten; an initialised data folder is never
// touched again.
void InstalarMySql(bool forcar = false);
// Writes the server's option file for the installation's current mode.
void InstalarServicoMySql();
// Starts the server when it does not answer and waits until it does (the event loop keeps
// running meanwhile).
void IniciarServicoMySql();

// Everything above, in order: true when the own server answers afterwards.
bool IniciarServidorLocal();
bool ServidorLocalAtivo();
// Shuts the own server down and waits for it to end.
void PararServidorLocal();
// What went wrong in the last failed initialisation or start (the server's log lines).
QString UltimoErroServidorLocal();
