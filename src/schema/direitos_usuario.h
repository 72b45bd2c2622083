#pragma once

#include <QString>
#include <functional>

// A user's rights are rows of `vensenblob`, one per right of the master list
// (`TEstadoVariaveis.SenhaBase`), keyed by the user's id and the right's key, granted when their
// status is "T".

// Gives the user of that nickname a row, with the given status, for every right of the list
// that the user lacks.
void CriarDireitosUsuario(const QString& apelido, const QString& status);
// The very first login of a new database: creates its supervisor with that nickname, every
// right granted and the password stored as a hash, all in one unit (no user without rights, no
// rights without their user).
void CriarPrimeiroSupervisor(const QString& apelido, const QString& senha);

// Brings a user's rows in line with the list: rights the user lacks are added with the
// list's default status, the descriptive texts of the others are rewritten (their status
// stays), and rows of rights the list no longer has are deleted. The step, when given, is
// called before the first right and after each one (a progress gauge).
void SincronizarDireitosUsuario(const QString& idVendedor, int naoUsado = 0,
                                const std::function<void(int atual, int total)>& passo = {},
                                const QString& tabela = "vensenblob");
