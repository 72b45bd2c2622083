#pragma once

#include "printing/ui/envio_email.h"

#include <QString>
#include <QStringList>

// The customer in focus and the document's salesperson or reseller, set by the screens that
// print documents before they preview, cleared when the report window closes; the e-mail
// window proposes addresses from them.
extern QString& ClienteEmFoco;
extern QString& VendedorDocumento;

// The addresses proposed for To and Cc: "<name> [role] < <address> >" entries.
QStringList PropostasEmail(const QString& cliente, const QString& vendedor);
// The address of a proposal: the text between "<" and ">" (blanks included).
QString EnderecoDaProposta(const QString& proposta);
// A recipients field with one more address, separated by ";".
QString AcrescentarEndereco(const QString& campo, const QString& endereco);

// The contact list kinds: "cliente", "amigos", "fornec", "vendedor", "clipot", "indica", "contat".
// The list's statement for the names that begin with the search text; empty for an unknown kind.
QString SqlListaContatos(const QString& tipo, const QString& pesquisa);

// The account of the global configuration; an empty port is stored as "25" first.
ContaEmail AssimilaConfigEmail();
// Writes the account back to the configuration in one statement.
bool GravarConfigEmail(const ContaEmail& conta);

// What stops a send, checked in order; empty when the message may go. `campo` names the
// control to focus ("EdDestino", "Assunto", "EmailAssinatura", "servidor").
struct FaltaEnvio
{
    QString mensagem;
    QString campo;
    bool abrirConfiguracao = false;
};
FaltaEnvio VerificarEnvio(const QString& destino, const QString& copia, const QString& assunto,
                          const ContaEmail& conta, bool podeConfigurar);
