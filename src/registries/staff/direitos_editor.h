#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the user rights editor of the staff registry, without its tree: the groups it
// offers, the statements of its trees, the toggle of one right, granting or withdrawing all,
// creating a profile anew, copying another user's profile, the user's password and the users
// who hold a right. Every change is written at once and reaches the user at the next login.

// The right that lets a user change anybody's rights and login password. The tablet tree sits
// on a page every user of the registry sees: without this right it only shows.
inline const QString DireitoEditarDireitos = "utilitariodireitos";

// The groups of the list beside the tree, in their order. A group is compared with the rows'
// `principal` by the server's collation (no case, no accents): "Sistemas visíveis" shows the
// rows of "Sistemas Visiveis".
const QStringList& GruposDireitos();

// The rows of one group of a user, in tree order.
QString SqlArvoreDireitos(const QString& grupo, const QString& idVendedor);
// The rows of a user that carry a tablet code.
QString SqlArvoreTablet(const QString& idVendedor);

// Whether any row of the user is older than the master list (or undated): the rows need a
// synchronisation.
bool DireitosDesatualizados(const QString& idVendedor);
// Whether the user has any rights row at all.
bool TemDireitosCriados(const QString& idVendedor);

// The row number a leaf shows between "[" and "]"; none for a group, module or subject node.
std::optional<qint64> NumeroDireitoNo(const QString& textoNo);
// Grants or withdraws one right of the user.
bool AlterarDireito(const QString& idVendedor, qint64 idCfblob, bool conceder);

// Grants or withdraws every right of the user, creating the rows from the master list when the
// user has none; writes the activity-log line naming the person.
void DefinirTodosDireitos(const QString& idVendedor, const QString& apelido, const QString& nome,
                          bool conceder);
// Deletes the user's rows and creates them anew from the master list, all with one status, as
// one unit.
void RecriarDireitos(const QString& idVendedor, const QString& apelido, bool conceder);

// Why a profile copy was refused (the text after the user's name), or empty when it was done.
// The source is a nickname; the target loses its rows and takes a copy of the source's, as one
// unit on the server. A source that matches nobody, the target itself, or a source without
// rows is refused and the target's rows stay.
QString CopiarPerfilDireitos(const QString& apelidoOrigem, const QString& idDestino);

// Stores the password typed in the rights page as the salted hash the login checks; an empty
// text removes the password (the person can no longer log in). False when nothing was written.
bool GravarSenhaDireitos(const QString& idVendedor, const QString& senha);

// The nicknames of the active users who hold the right, in order.
QStringList UsuariosComDireito(const QString& chave);
