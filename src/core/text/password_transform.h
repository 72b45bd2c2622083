#pragma once

#include <QString>

// The program's own fixed text transforms. Neither is a cipher: `CodificarSenha` gives the
// old stored form of a user's password, and the Ini pair keeps the database login of
// gensql.ini from being readable at a glance.

// The old stored form of a typed password, at most `tamanho` characters. Kept for callers
// that still compare or write it; new stored passwords use `GerarHashSenha`.
QString CodificarSenha(const QString& senha, int tamanho);

// Three decimal digits per character; `DesembaralharTextoIni` gives the text back.
QString EmbaralharTextoIni(const QString& texto);
QString DesembaralharTextoIni(const QString& digitos);

// The stored form of a user's password (`direitosenha`): a salted PBKDF2-HMAC-SHA256 hash,
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" with base64 salt and hash (about 80 characters).
QString GerarHashSenha(const QString& senha);
// Whether a stored form is a salted hash (otherwise it is an old form that should be
// rewritten by `GerarHashSenha` after the next good check).
bool SenhaEmHash(const QString& armazenada);
// Whether a typed password matches a stored form: the salted hash, or an old stored form
// (`CodificarSenha` with 20 characters). An empty stored form never matches.
bool SenhaConfere(const QString& digitada, const QString& armazenada);
