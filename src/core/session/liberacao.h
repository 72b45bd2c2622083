#pragma once

#include <QString>
#include <QStringList>

// The release of an operation a user may not do alone by a user who holds its right
// (usually a supervisor): who may release, the check of the releasing user's password or
// challenge answer, and the outcome with its log rows. The window that asks for the user
// and the password lives in widgets (PedirLiberacao).

// The nickname of the user who released the last operation (empty when the logged-in user
// released it within his own discount limit).
extern QString& UsuarioLiberador;

// One request, as the calling screen gives it.
struct PedidoLiberacao
{
    QString titulo;  // name of the operation: window caption and log operation
    QString chave;   // the right that allows the release; "SUPERVISOR" (any case) means any supervisor
    QString detalhe; // what is being released, written into the log detail
    bool pedirMotivo = false;
    double desconto = 0; // the discount being released; 0 when the release is not about a discount
    QString textoFixo;   // a text shown read-only in the justification box; empty for none

    bool porSupervisor() const { return chave.toLower() == "supervisor"; }
};

// The users who may release the key, as the nickname box offers them. With a preset text only
// the logged-in user is offered (another may still be typed).
QStringList UsuariosLiberadores(const PedidoLiberacao& pedido);
// Whether the user, not dismissed, holds the key's right (for "supervisor": is a supervisor).
bool PodeLiberar(const QString& apelido, const QString& chave);

// A five-digit challenge number whose digits are all 1 to 9.
QString NumeroDesafio();
// The answer a user's release formula expects for a challenge: the letters A to E of the
// formula replaced by the challenge's five digits, the formula evaluated and cut to a whole
// number. Empty, with the evaluator's error code, when the formula cannot be evaluated.
QString RespostaDesafio(const QString& formula, const QString& desafio, int* erro = nullptr);

// The outcome of checking what the releasing user typed.
enum class ConferenciaLiberacao {
    Liberado,
    MotivoEmBranco,
    UsuarioEmBranco,
    SenhaEmBranco,
    UsuarioIncorreto,
    SenhaIncorreta,    // wrong password (the focus goes back to the nickname)
    RespostaIncorreta, // wrong challenge answer (the focus goes to the password)
    NaoSupervisor,
    SemDireito,
    FormulaInvalida,
};
// Checks the typed nickname and password (or challenge answer, for a user with a release
// formula) against the request: the user must exist, hold the right and know the password.
ConferenciaLiberacao ConferirLiberacao(const PedidoLiberacao& pedido, const QString& apelido,
                                       const QString& senha, const QString& desafio, bool motivoExigido,
                                       const QString& motivo);
// The message of a refusal, after the user's name.
QString TextoConferencia(ConferenciaLiberacao resultado, const PedidoLiberacao& pedido);

// Whether the logged-in user releases the request at once, without the window.
bool LiberacaoDireta(const PedidoLiberacao& pedido, const QStringList& liberadores);
// Logs the release the logged-in user made without the window; true.
bool RegistrarLiberacaoDireta(const PedidoLiberacao& pedido, const QString& titulo);
// Ends a request the window closed: logs it, checks the releasing user's discount limit and
// sets UsuarioLiberador. `motivo` is written when the justification was shown.
bool ConcluirLiberacao(const PedidoLiberacao& pedido, const QString& titulo, bool liberado,
                       const QString& liberador, bool motivoVisivel, const QString& motivo);
