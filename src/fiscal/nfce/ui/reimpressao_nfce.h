#pragma once

#include "core/services/mensagem.h"
#include "printing/ui/envio_email.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// What the NFC-e list does with notes already recorded in `danfe`: the receipt printed again from
// the stored XML, the note's XML e-mailed to its recipient through the shop's account, and the
// XML of the listed notes written for the accountant. Files are named after the row's access key
// (its digits and "-nfe"), never after typed text.

class TZEDiNFe;

// Prints the receipt of the movement's note again (its DPEC registration as the protocol when it
// has one). A note not known to be authorised, cancelled or in FSDA/DPEC contingency is printed
// only when the user answers yes. The number of receipts printed.
// The NF-e form prints its DANFE by the same rule: `componente` is its own component (with its DANFE
// linked) and `tipo` its rows' kind "NFE"; without them, the shared NFC-e component's receipt.
// `recno`: the movement's row chosen in a list (empty: the movement's row).
int ReimprimirNFCe(const QString& empresa, const QString& numero, TZEDiNFe* componente = nullptr,
                   const QString& tipo = QStringLiteral("NFC"), const QString& recno = {});

// The recipient as the loaded document names it.
struct DestinatarioEmailNFCe
{
    QString Email, RazaoSocial, Cnpj;
};

// The account the notes are mailed through: the global configuration's, a port made of blanks
// taken as 25; none when a part of it is not filled in (an empty port among them).
std::optional<ContaEmail> ContaEmailNFCe();

// Sends the movement's note (its XML attached, the QR-code address, key and protocol in the body)
// to the recipient. False, with the user told, when the recipient has no address, the note was
// never sent, the account is incomplete or the server refused it.
// `tipo` "NFE": an NF-e's row, whose body points at the national portal. `anexos`: files sent after
// the XML (the NF-e form's DANFE PDF). `recno`: the movement's row chosen in a list (empty: the
// movement's row). `orientada`: sent from the unattended form, whose XML files in nfe/autotemp are
// the ones cleared before the note is loaded (the user's in nfe stay).
bool EnviarEmailNFCe(const QString& empresa, const QString& numero, const DestinatarioEmailNFCe& destinatario,
                     const QString& tipo = QStringLiteral("NFC"), const QStringList& anexos = {},
                     const QString& recno = {}, bool orientada = false);

// The folder the accountant collects: the setting "PastaXmlContabilidade", by default
// xml/contabilidade in the program folder.
QString PastaExportacaoXmlNFCe();

// The export's words where its callers differ: the NFC-e list's by default; the NF-e form gives
// its own empty-list text and colours.
struct MensagensExportacaoXml
{
    QString SemNotas = QStringLiteral(", não existem Notas Fiscais para gerar XML !!!");
    QColor CorSemNotas = Preto;
    QColor CorPergunta = Preto;
};

// Writes the XML of the listed rows (`danfe` recnos) that have a number and a key into the export
// folder, the cancellation's XML for a cancelled note, after the user's yes. The number of files
// written; -1 when the user said no or the list is empty.
int ExportarXmlNFCe(const QStringList& recnos, const QString& tipo = QStringLiteral("NFC"),
                    const MensagensExportacaoXml& mensagens = {});
