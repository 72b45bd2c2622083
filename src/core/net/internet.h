#pragma once

#include <QString>

// The internet link and the maker's cloud database.

// Without `insistir` answers true at once and touches no network. Otherwise opens a TCP
// connection to the configured probe (servicos.ini [internet]); while it fails the user is
// asked whether to keep trying, and `mensagem`, when given, is shown after each failure.
bool TestarInternet(bool insistir, const QString& mensagem = {});
// How many failed probes the unanswered question (its countdown says "SIM") may add up to.
inline constexpr int MaximoTentativasInternet = 10;

// Connects `TQvDb.Google` to the cloud database with the login the module calls for: mode
// "x" or empty the general login, "y" (or a Zuzuverida module) the Zuzuverida login, and the
// migration tool's login for the migrator module. With an empty `arquivoPrograma` and a mode
// other than "x" the connection's login is left as it was. True when connected (the server's
// date is read into the date globals).
bool ConectarGoogle(const QString& modo = {}, const QString& arquivoPrograma = {});
