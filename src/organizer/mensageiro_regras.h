#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The messenger's exchange between workstations, through the shared tables `conversa` (messages
// not read yet), `conversahst` (read ones) and `usuario` (who is logged in). Nicknames are
// compared by the server's case-insensitive collation, so the captions in capitalised words match
// the nicknames as stored.

struct MensagemTroper
{
    qint64 recno = 0;
    QString origem;
    QString destino;
    QString texto;
    QDateTime enviado;
};

struct UsuarioTroper
{
    QString usuario;
    bool online = false; // `dataatividade` filled
    int idFoto = 2;      // the image of the list: the user's own picture on line, 2 off line
    QString sexo;
};

// The first unread message addressed to `eu` (at most one per polling step), or none.
std::optional<MensagemTroper> ProximaMensagemNaoLida(Connection& conexao, const QString& eu);

// One read step of a conversation: the unread messages of `outro` to `eu`, oldest first. Exactly
// the messages returned are set received at `agora` and, with any other received message of
// `eu`, moved to `conversahst`, all in one transaction: a message that arrives meanwhile stays
// unread for the next step.
QList<MensagemTroper> LerConversa(Connection& conexao, const QString& eu, const QString& outro,
                                  const QDateTime& agora);

// Sends the text as typed (quotes and backslashes included); false when the insert failed, which
// is logged and shown.
bool EnviarMensagem(Connection& conexao, const QString& eu, const QString& para, const QString& texto,
                    const QDateTime& agora);

// The list's users other than `eu`: on line first, most recently active first, then by name.
// The pictures' indexes are those `NumerarFotosTroper` stored.
QList<UsuarioTroper> UsuariosTroper(Connection& conexao, const QString& eu);

// A user's picture in the list: the stored one when it is exactly 32 x 32, else the icon of that
// index (6 the automatic sender, 1 a man, 5 anyone else).
struct FotoTroper
{
    QString usuario;
    QImage foto;
    int icone = 5;
};

// Stores in `usuario`.`IdFoto22` the index each user's picture takes in the list's images (6 on,
// in the order of the nicknames); returns the nicknames in that order and, when asked, the
// pictures in the same order.
QStringList NumerarFotosTroper(Connection& conexao, QList<FotoTroper>* fotos = nullptr);

// Whether the nickname is the system's automatic sender.
bool RemetenteAutomatico(const QString& usuario);

// The server's date and time, the program's clock for what these screens write.
QDateTime AgoraServidor(Connection& conexao);
