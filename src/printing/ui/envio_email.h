#pragma once

#include <QString>
#include <QStringList>

// The shop's SMTP account as the settings hold it (configgeral, or given by the caller).
struct ContaEmail
{
    QString conta;
    QString senha;
    QString servidor;
    QString porta;
    QString protocolo; // "Não usar", "Implicit (TLS Connection)", "Explicit (STARTTLS)"
};

// The account of the global configuration.
ContaEmail LerContaEmail();
// The account a message goes through: the one given (the global configuration's), or, when it
// names no account, the user's own from the user's rights, with the user's password where the
// given one has none.
ContaEmail ContaEmailComUsuario(ContaEmail conta);
// The TLS mode of the sender for a protocol text: 1 implicit, 2 STARTTLS, 0 none.
int ModoSslDoProtocolo(const QString& protocolo);

// Whether a To or Cc text holds only well-formed addresses ("a@b.com", "Nome <a@b.com>"),
// separated by ";" or ","; an empty text is accepted only when `obrigatorio` is false. On a
// refusal `motivo` says why, in the system's words.
bool EnderecosValidos(const QString& texto, bool obrigatorio, QString& motivo);

// The HTML body of a message: the page title and one 816 x 1056 picture per image ("cid:IMAGEn").
QStringList CorpoEmailHtml(const QString& titulo, int imagens);

// Sends one e-mail with the shop's account (or the one given when `conta.conta` is filled) and
// records it in table `email`. False, with the reason shown, when the account is incomplete,
// a recipient is missing or malformed, or the server did not accept the message. A `corpo`
// given is the page sent; without one, a message with pictures gets `CorpoEmailHtml` and one
// without them the shop's "email.htm" model.
bool EnviarEmail(const QStringList& imagens, const QString& titulo, const QString& destino,
                 const QString& copia, const QString& assunto, const ContaEmail& conta = {},
                 const QString& referencia1 = {}, const QString& referencia2 = {},
                 const QStringList& anexos = {}, const QStringList& corpo = {},
                 QString* falhaServidor = nullptr);
