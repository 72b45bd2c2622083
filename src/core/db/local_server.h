#pragma once

#include <QString>
#include <functional>

// The installation's own MariaDB server. Its data folder lives inside the installation
// folder (mysql/data), is initialised once, and `mariadbd` runs on it in the background,
// outliving the program as a service would, so that the workstations of a server keep their
// database while the program is closed there.
//
// The server belongs to the operating-system user who runs the program (its owner): the
// folder is mode 0700, and root logs in only through the Unix socket as that user
// (unix_socket), so no account has a password to steal and no other local user gets in. A
// single machine listens on its socket only. A server also listens on the network for its
// workstations, but only once a database password has been set in the set-up dialog, and
// then only for the login made with that password: root is never reachable over the network.

QString PastaServidorLocal(); // the server's folder inside the installation folder
QString SocketServidorLocal();
QString ArquivoOpcoesServidorLocal(); // the server's own option file
QString ArquivoLogServidorLocal();    // the server's own messages
// The operating-system user who runs the program: the owner of its private server.
QString UsuarioSistemaOperacional();

// Whether "localhost" means this installation's own server (the default). Tests that run the
// start-up against a shared test server switch it off; then nothing here starts or points.
void DefinirServidorProprio(bool usar);
bool ServidorProprio();

// Points "localhost" connections at the own server's socket, logging in as its owner.
void ApontarServidorLocal();

// Initialises the data folder when it has never been initialised, writes the option file and
// mysqlon.ini. With `forcar` the option file is rewritten; an initialised data folder is never
// touched again.
void InstalarMySql(bool forcar = false);
// Writes the server's option file for the installation's current mode.
void InstalarServicoMySql();
// Starts the server when it does not answer and waits until it does (the event loop keeps
// running meanwhile). An installation made before the server belonged to its owner alone is
// brought up to that on the way, its data untouched.
void IniciarServicoMySql();

// Everything above, in order: true when the own server answers afterwards.
bool IniciarServidorLocal();
// Whether this installation's own server answers on its socket: the server there must be the
// process this installation started on its own data folder, not one another user put there.
bool ServidorLocalAtivo();
// Shuts the own server down and waits for it to end.
void PararServidorLocal();
// What went wrong in the last failed initialisation or start (the server's log lines).
QString UltimoErroServidorLocal();

// Told of each step of the initialisation and start in words for the user ("Iniciando o
// servidor..."), so that a screen can show what the wait is for. Empty: nobody listens.
// Returns the listener it replaces, for the caller to put back.
using AvisoServidorLocal = std::function<void(const QString& etapa)>;
AvisoServidorLocal DefinirAvisoServidorLocal(AvisoServidorLocal aviso);
