#pragma once

#include "core/session/login_password.h"

#include <QString>
#include <QStringList>
#include <functional>

// The login's rules, without the frame: finding a user and checking the typed password, the
// first supervisor of a new database, the blocked user, the rewriting of old stored forms, the
// password change and the user's rights. The frame reads its boxes, calls these and shows the
// refusals.

enum class Conferencia {
    Confere,
    UsuarioNaoEncontrado,
    SenhaNaoConfere,
};

// A user's row found by the nickname as typed (compared whole, never as a pattern), with the
// columns asked for, and the outcome of the password check for that use.
struct UsuarioConferido
{
    Conferencia resultado = Conferencia::UsuarioNaoEncontrado;
    QString recno;
    QString senhaArmazenada;
    QString assinaturaEmail;
};
UsuarioConferido ConferirUsuario(const QString& apelido, const QString& senha, UsoSenha uso);

// Whether any user has a password yet; a database without one gets its first supervisor.
bool ExisteUsuarioComSenha();
// The user row of the very first supervisor of a new database, with its password hashed. False
// for an empty nickname or password (nothing written) or when a statement was refused; the
// caller runs it in a transaction with the supervisor's rights (`CriarPrimeiroSupervisor`).
bool GravarPrimeiroSupervisor(const QString& apelido, const QString& senha);
// Whether the supervisor blocked the user's login.
bool UsuarioBloqueado(const QString& apelido);
// Whether the user's row (the one the password check matched) carries a dismissal date other
// than the placeholders before 1867 that old rows carry: a dismissed user keeps his row and his
// password, but no longer logs in.
bool UsuarioDemitido(const UsuarioConferido& usuario);
// A row still holding an old stored form is rewritten as a salted hash once the user's own
// password (never the master password) opened it. True when it was rewritten.
bool RegravarSenhaAntiga(const UsuarioConferido& usuario, const QString& senha);
// Stores a new password of the user's row as a salted hash.
bool GravarSenhaNova(const QString& recno, const QString& senha);
// Loads the user's granted right keys, lower-cased, into the program-wide state; the step is
// called after each key (a progress gauge).
void CarregarDireitosUsuario(const QString& idVendedor,
                             const std::function<void(int atual, int total)>& passo = {});
