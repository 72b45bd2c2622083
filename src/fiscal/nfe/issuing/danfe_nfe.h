#pragma once

#include <QString>

class Connection;
struct EmissaoNFe;

// The NF-e rows of the fiscal documents table `danfe` (kind "NFE") and the note's XML files: the
// pending row written before a send, the row brought up to date after the reply or a contingency
// issue, the row rebuilt from a backup file, the movement's key and state, the state a reply
// gives, and a stored note loaded back into the component. The state words are the NFC-e's
// (danfe_nfce.h) plus the contingency forms "SVCAN", "SVCRS" and "SVCSP". Every change runs in
// one unit of work under the company row's lock, shared with the NFC-e rows.

// Writes the movement's row as "Pendente Autorização" with the component's first note: the first
// row of the company and movement edited, or one added. A row of the movement already issued
// (authorised, cancelled, denied or voided, by another workstation meanwhile) is never replaced:
// nothing is written and its state is given; empty when written.
QString GravarDanfePendenteNFe(EmissaoNFe& emissao, Connection* conexao = nullptr);

// After a send or a contingency issue: nothing for an unconfirmed note in normal emission;
// otherwise the row of the note's key gets its state, XML and environment (added when missing);
// nothing for a note without a key. The state written, or empty when nothing was.
QString AtualizarDanfeAutorizadoNFe(EmissaoNFe& emissao, Connection* conexao = nullptr);

// Rebuilds the movement's row from nfe/backup/<arquivo> (the state of its last cStat line, the
// environment of its last tpAmb line).
void RestaurarDanfeNFeDoBackup(const QString& arquivo, const QString& empresa, const QString& cliente,
                               const QString& numeroNota, const QString& numero, const QString& maquina,
                               Connection* conexao = nullptr);

// The movement's NF-e key and state, "<key>-nfe(AUTORIZADO)", from its first row; empty when
// none or its key is blank.
QString BuscarDanfeMovimentoNFe(const QString& empresa, const QString& numero, Connection* conexao = nullptr);

// The state a reply gives: "Autorizado", "Cancelada", "Denegada" (by its status codes first) or
// "0". With `interativo` a rejection's reason is told to the user; the reply is logged under "NFE"
// whenever it tells no outcome.
QString SituacaoRespostaNFe(const QString& resposta, bool interativo);

// The stored note of a row (its `xmlx`) put into the component's list, alone; false for a blank
// or unreadable text.
bool CarregarNotaDanfeNFe(EmissaoNFe& emissao, const QString& xml);

// The access key of a stored note: the text of its chNFe, else the digits of its Id="NFe...";
// empty when neither is there.
QString ChaveDoXmlNFe(const QString& xml);

// The row `recno` whose stored note has no access key gets the one its XML holds (with "-nfe"), so
// the query's answer is written on that row. The key now on the row, or empty when none was found.
QString CompletarChaveDanfeNFe(const QString& recno, Connection* conexao = nullptr);

// After a query answered with a result (`situacao` "Autorizado", "Cancelada", "Denegada"): the row
// `recno` gets the note as the component holds it and that state; the loaded movement
// (Documento.Tabela and Recno) is dated now and marked electronic only when it had no emission.
// One unit of work; nothing for "0".
void RegistrarConsultaNFe(EmissaoNFe& emissao, const QString& recno, const QString& situacao,
                          Connection* conexao = nullptr);
