#pragma once

#include <QString>

struct EmissaoNFe;

// The re-send of an NF-e issued in contingency (its row "DPEC" or "FSDA") once SEFAZ is back: the
// stored note sent as it was signed, its protocol asked for and the row brought up to date. The
// component's emission form is switched to contingency FS for the send and given back however the
// send ends (an error included).

// Whether a row's state is one the re-send takes ("DPEC", "FSDA").
bool EstadoPendenteContingenciaNFe(const QString& autorizacao);

struct ResultadoContingenciaNFe
{
    bool Enviada = false;
    QString Situacao; // the row's state written, empty when none
    QString Resposta; // SEFAZ's last reply, as indented XML text
};

// The `danfe` row `recno` re-sent with the component (prepared for the company). Refused,
// with the message, while the company's emission form is not normal; nothing is shown when SEFAZ is
// not in operation.
ResultadoContingenciaNFe ReenviarContingenciaNFe(EmissaoNFe& emissao, const QString& recno);
