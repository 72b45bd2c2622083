#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <functional>

// The small files beside the program that are read before any connection can open, and the
// routines that turn them into connection settings of `TQvDb`.
//
// nivaro.ini   one line: "SERVIDOR IP", "LOCAL IP" or "REDE IPSERVIDOR=<server>  IPLOCAL=<this machine>"
// gensql.ini   "senha:" + scrambled password, then "usuario:" + scrambled user (older form: one line)
// engene.ini   the storage engine for new tables
// mysqlon.ini  marker: the local server was installed by the system

// The installation folder: the given folder (the process's current folder at start-up),
// kept in its own case. `UnidadeSistema` is empty on this platform.
void DefinirPastaSistema(const QString& pasta);

// The first lines of a settings file of the installation folder (CR LF or LF), empty when
// the file is missing.
QStringList LerLinhasIni(const QString& arquivo, int maximo = 2);
// Writes a settings file of the installation folder with CR LF line ends. Owner-only files
// are created unreadable by others from the start.
bool GravarLinhasIni(const QString& arquivo, const QStringList& linhas, bool somenteDono = false);

// Whether this installation has its nivaro.ini (the workstation's database settings).
bool ExisteNivaroIni();

// What is wrong with nivaro.ini or gensql.ini, in words for the user that name the file and
// its folder; empty when the file is missing or has one of the forms above. Read before the
// files are used, so that a damaged file is never taken for a server address or a login.
QString ProblemaNivaroIni();
QString ProblemaGenSqlIni();
// Moves a settings file aside as "<name>.invalido" (replacing an older one), so that what it
// held is kept for the technician while the program writes a new one.
bool PorDeLadoIni(const QString& arquivo);

// Writes gensql.ini: the password and the user, each scrambled, readable by its owner only.
bool GravarGenSqlIni(const QString& senha, const QString& usuario);
// Reads engene.ini into `MotorTabelas`, creating it with "myisam" when missing; a blank
// line means "myisam".
QString LerMotorTabelas();
// Whether the local server was installed by the system (mysqlon.ini exists; its one line,
// CR LF or LF, is not read).
bool MySqlInstalado();
// Writes mysqlon.ini: the one line "instalado " + when, with its CR LF.
bool GravarMySqlInstalado(const QString& quando);

// A workstation of a server: a server address that is not this machine's own.
bool ModoEstacao();

// Reads both settings files once per run and opens `Local`. The argument has no effect.
void LerConfiguracaoRede(const QString& semEfeito = {});
// The database set-up's save: writes nivaro.ini's one line for a single machine ("LOCAL IP"),
// the server ("SERVIDOR IP" + the typed address) or a workstation ("REDE IPSERVIDOR=<server>
// IPLOCAL=<this machine>"), and gives the server address the connection takes from now on
// (this machine's own on the server; empty on a single machine).
QString GravarConfiguracaoRede(bool usaRede, bool servidor, const QString& enderecoServidor);
// Grants a database login every right on the shop's two databases (and only those), from the
// workstations and from this machine; login and password go escaped into the statements.
// True when the server took every grant.
bool ConcederDireitosBanco(const QString& login, const QString& senha);
// Points `Local`, `Tmp`, `Rede` and `RedeTmp` at this machine or the server and opens `Local`,
// starting this installation's own server when the first attempts fail. Ends the calling
// step silently when the local server cannot be reached.
void AtivaSqlClient();
// Workstation: points `Rede` and `RedeTmp` at the server and tests `Rede` once.
void ConectarServidorRede();
// The drive of the server installation; there are no drives on this platform, so it is
// empty unless the server reports a base folder with one.
QString PastaBaseMySql();
// Sets `NomeMaquinaLocal` and `EnderecoLocal` (the first IPv4 address of the host name).
void LerNomeMaquina();
// The per-machine connection; the routines that choose between this machine's connection
// and the shared one call it.
Connection& ConexaoLocalOuRede(Connection& porMaquina, Connection& rede);
// Copies host, database, user, password and protocol of `Rede` onto the connection.
void CopiarConexaoRede(Connection& conexao);
void DesconectarBases();

// Opens the database location dialog in the given mode ("EDICAO"); installed by the dialog's
// module so that the connection routines need not know the screen.
extern std::function<void(const QString& modo)>& AbrirConfiguracaoMySql;
