#pragma once

#include <QString>

// The NFC-e list's service status and consultation, and the consultation and repair of a recorded
// note that the re-send runs before sending a pending note again.
//
// The consultation mends a row whose key is missing (from the XML's chNFe, or its Id), asks SEFAZ
// for the note's protocol (a digest the authority holds differently is logged and told, never
// written into the stored note, whose signature it would break), and when the reply gives a final
// state records it: the movement's emission date when it has none
// and its kind "E", the row's XML and state, in one unit of work, and a copy in nfe/backup.

struct ResultadoStatusNFCe
{
    bool EmServico = false; // cStat 107
    QString Resposta;       // the reply, as indented XML text
};

// "Verifica se o serviço da SEFAZ está ativo": the status service asked; with `avisar` (the
// button) its reason is shown; an error is shown with its own text.
ResultadoStatusNFCe StatusServicoNFCe(bool avisar);

struct ResultadoConsultaNFCe
{
    QString Situacao; // "Autorizado", "Cancelada", "Denegada", or "0" when the reply told none
    QString Resposta; // the last reply, as indented XML text
    bool ChaveReparada = false;
    // SEFAZ holds the key with another digest: logged and told, the stored XML left untouched.
    bool DigestDivergente = false;
};

// "Consultar Nota Fiscal" for the movement `numero` of the company (`tabela` "venda" or "os");
// with `avisar` (the button, not the issuing routine) the reply's reason is shown. `orientada`:
// unattended, no messages and the work folder nfe/autotemp. `recno`: the movement's row chosen in
// the list (empty: the movement's row).
ResultadoConsultaNFCe ConsultarNFCe(const QString& empresa, const QString& numero, const QString& tabela,
                                    bool avisar, bool orientada = false, const QString& recno = {});

// The consultation and repair of the recorded note of the movement at `recno` of `tabela`, as the
// re-send runs it before sending a pending note again.
ResultadoConsultaNFCe RepararNFCe(const QString& recno, const QString& tabela, bool orientada);
