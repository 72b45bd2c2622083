#pragma once

#include <QString>

// The checks of a typed password against a user's stored form (`vendedor.direitosenha`).
//
// A stored form is a salted hash (GerarHashSenha) once the user has logged in with this
// program; rows written by older versions hold the 20- or 10-character CodificarSenha form or
// the password in plain text until their first good login rewrites them as a hash. Typing a
// stored form itself never passes: a salted hash is only compared as a hash, and a text in
// the shape of a CodificarSenha form is never taken for a plain-text password.

enum class UsoSenha {
    Login,           // the login: the user's password or the master password
    AssinaturaEmail, // saving the e-mail signature: the user's password, old forms included
    Troca,           // changing a password, the e-mail panel's check: the hash or the 20-character form
};

// Whether the typed password opens the stored form for that use. An empty stored form or an
// empty typed password never passes.
bool SenhaAceita(const QString& digitada, const QString& armazenada, UsoSenha uso);
// Whether it was the user's own password (not only the master password) that passed; a row
// still holding an old form is then rewritten as a hash.
bool SenhaDoUsuario(const QString& digitada, const QString& armazenada);

// Whether a stored text has the shape of a CodificarSenha form: printable characters of the
// transform whose overlapping digit pairs chain into one digit string.
bool FormaCodificada(const QString& armazenada);

// The master password lets any existing, unblocked user in at the login. It is a setting of the
// network (`configgeral.SenhaMestra`), kept as a salted hash; empty switches it off.
bool SenhaMestraConfere(const QString& digitada);
// Stores the master password as a salted hash; an empty text switches it off.
void DefinirSenhaMestra(const QString& senha);
