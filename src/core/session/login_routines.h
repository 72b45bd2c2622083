#pragma once

#include <QString>
#include <functional>

// What the login and the main window run when a user logs in or leaves a module.

// Copies this machine's settings, the module's option groups and the network's settings into
// the program-wide settings.
void CarregarConfiguracoes();
// Opens and closes the internal messenger's window for the logged-in user.
void AbrirMensageiro();
void FecharMensageiro();
// Brings the messenger window of the logged-in user to the front; false when none is open.
bool TrazerMensageiro();
// Records in `usuario` that the user left the module, and deletes the module-in-use file.
void RegistrarSaidaUsuario(const QString& modulo);
// Records a log-off for every log-in without activity for a little over three minutes.
void LiberarUsuariosInativos();
// The shutdown of the login's exit: module-in-use file, backups, clock, log-off.
void EncerrarSistema();
// Asks whether to back up to removable media now, and runs that backup on "SIM".
void PerguntarBackupExterno();

// The module-in-use file of the running module: the program folder + the module name without
// blanks, lower-cased, + ".txt".
QString ArquivoModuloEmUso();

// The windows of other areas that these routines open, which live above them. Those areas
// register them at start-up; while none is registered the user is told that the function is
// not available.
struct JanelasSessao
{
    // Opens the messenger window of the logged-in user, not modally; false when none opened.
    std::function<bool()> abrirMensageiro;
    // Closes it when it is open.
    std::function<void()> fecharMensageiro;
    // Brings the messenger window to the front when it is open; false when none is.
    std::function<bool()> trazerMensageiro;
    // Runs the backup screen's generic backup: mode (1 by hand, 3 automatic), caption, folder.
    std::function<void(int modo, const QString& titulo, const QString& pasta)> backupGenerico;
};
JanelasSessao& JanelasDaSessao();

// The limit of inactivity after which a log-in is released, as a fraction of a day.
inline constexpr double LimiteInatividadeDias = 0.0021;
