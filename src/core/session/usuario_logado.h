#pragma once

#include <QString>

// The logged-in user's own row of `vendedor` is found by the user's code (`id_vendedor`, read at
// login), never by the nickname: two staff rows may share a nickname, and the first of them may
// be another person's. A user whose row is gone keeps what the login read
// (`NomeCompletoUsuario` for the full name).

// "select <campos> from vendedor where <the user's row> limit 0,1".
QString SqlUsuarioLogado(const QString& campos);
