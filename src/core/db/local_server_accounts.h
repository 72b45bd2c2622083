#pragma once

#include <QString>

// The accounts of the installation's own server, as they must be whatever made the data
// folder: root and the owner log in through the socket as the operating-system owner
// (unix_socket), root only from this machine, and no account has an empty password. A data
// folder initialised before the server belonged to its owner (root with no password, root of
// the host's name, anonymous logins) is brought to that on its first start; its data is not
// touched. Returns an empty text when the accounts are right, otherwise what went wrong.
QString GarantirContasServidorLocal();

// The condition on a row of mysql.global_priv of an account that opens with no password at all
// (locked system accounts aside).
extern const char* const ContaSemSenha;
