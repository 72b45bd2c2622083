#pragma once

#include "fiscal/dfe/tipos_dfe.h"

#include <QString>
#include <QStringList>

class Connection;
class NotaFiscal;
class TZEDiNFe;

// The NFC-e rows of the fiscal documents table `danfe`: one per company and movement number,
// kind "NFC", with the access key + "-nfe", the XML, the environment text and the state text
// (`autorizacao`). The writers work on the shared NFC-e component and the NFC-e context
// (contexto_nfce.h). Every change of a movement's rows runs in one unit of work under the lock of
// the company's row, so two workstations never leave two live rows for one note.

// The states of `autorizacao`.
inline const QString DanfeAutorizado = QStringLiteral("Autorizado");
inline const QString DanfeCancelada = QStringLiteral("Cancelada");
inline const QString DanfeInutilizada = QStringLiteral("Inutilizada");
inline const QString DanfeDenegada = QStringLiteral("Denegada");
inline const QString DanfePendente = QStringLiteral("Pendente Autorização");
inline const QString DanfeOffline = QStringLiteral("NFCEOFFLINE");

// Whether SEFAZ's status code denies the note's use (its number is spent): the issuer's or the
// recipient's irregularity among them.
bool NotaDenegadaNFCe(int cStat);
// The state a SEFAZ reply text gives: "Cancelada", "Autorizado", "Denegada" or "0" (no known
// outcome). With `interativo`, a rejection's reason is shown to the user.
QString SituacaoAutorizacaoNFCe(const QString& texto, bool interativo);

// When a row of the component's note is recorded ("yyyy-MM-dd hh:mm:ss"): the database server's
// moment the note was dated by when it was built here and is still so dated (one reading of the
// server's clock serves the note and its rows), else the server's clock read now.
QString MomentoDanfeNFCe(Connection* conexao = nullptr);

// Records the sale's NFC-e before or after a send: its row inserted, or every row of the
// company and movement rewritten, with the component's first note and the reply's state
// ("Pendente Autorização" when the reply tells nothing). A pending note never replaces a row of
// the movement already issued (authorised, cancelled, denied or voided, by another workstation
// meanwhile): nothing is written and that row's state is given; empty when written.
QString GravarDanfePendenteNFCe(const QString& empresa, const QString& numero, const QStringList& resposta,
                                Connection* conexao = nullptr);

// Records the state of the component's first note after a send: nothing for an unconfirmed note
// in normal emission; the contingency forms record "DPEC", "FSDA" or "NFCEOFFLINE".
void GravarSituacaoDanfeNFCe(const QString& empresa, const QString& cliente, const QString& numero,
                             Connection* conexao = nullptr);

// Records the note re-sent from contingency for a movement (the re-send, the contingency menu,
// the NFC-e form): the row of its key is brought up to date (its first date kept), or one is
// added with the machine and environment given. Nothing for an unconfirmed note in normal
// emission.
void AtualizarDanfeAutorizadoNFCe(const QString& empresa, const QString& maquina, const QString& cliente,
                                  const QString& ambiente, const QString& numero,
                                  Connection* conexao = nullptr);

// The movement's NFC-e key with its state, "<key>-nfe(AUTORIZADO)"; empty when it has none.
QString ChaveDanfeDocumentoNFCe(const QString& empresa, const QString& numero, Connection* conexao = nullptr);

// Rebuilds the sale's row from the backup file nfe/backup/<arquivo>: key, XML, state (the last
// cStat line) and environment (the last tpAmb line). A file that cannot be read raises the file's
// error (EZEDiException) and writes nothing.
void RestaurarDanfeNFCeDoBackup(const QString& arquivo, const QString& empresa, const QString& cliente,
                                const QString& maquina, const QString& numero, const QString& numeroNFCe,
                                Connection* conexao = nullptr);

// Keeps one row of a movement: the last authorised one (true, logged), else the last offline one
// (false); with neither, or one row or none, nothing changes (false).
bool RemoverDanfeDuplicado(const QString& empresa, const QString& numero, Connection* conexao = nullptr);

// The access key of a stored note (the 44 digits of its infNFe Id, else of its chNFe), and the
// random code and the number the key carries; empty and 0 without a key.
QString ChaveDoXmlNFCe(const QString& xml);
qint64 CodigoNumericoDaChaveNFCe(const QString& chave);
qint64 NumeroDaChaveNFCe(const QString& chave);

// Loads one document into the shared component (nothing for a blank text).
void CarregarXmlNFCe(const QString& xml);
// The text between the first occurrences of two tags (case-insensitive), or `padrao` when the
// opening tag is missing or not before the closing one.
QString ExtrairEntreTags(const QString& texto, const QString& abertura, const QString& fechamento,
                         const QString& padrao = {});
// Writes SEFAZ's last reply as temp.xml: in the program folder when interactive, else in
// nfe/autotemp/.
void SalvarXmlTemporario(const QStringList& lista, bool interativo);
// Deletes the *.xml files of a subfolder of the program folder.
void ApagarXmlsPasta(const QString& subpasta);
// The name of the first backup file (nfe/backup/*.xml) whose key holds the CNPJ as given, the
// model and the 9-digit number; empty when none.
QString LocalizarXmlBackup(const QString& cnpj, int numero, const QString& modelo);

// What the NFC-e's and the NF-e's rows share (`tipo` is the row's `tiponfcnfe`, "NFC" or "NFE").

// The rows of one company's notes change one workstation at a time: the company's row is the
// lock, taken inside the unit of work that reads and writes them (once per unit).
void TravarEmpresaDanfe(Connection& c, const QString& empresa);
// Under that lock: the issued state (authorised, cancelled, denied, voided) of the first row the
// condition (" where ...") finds holding one in the environment given (or in none), which a
// pending note must not replace; empty when none.
QString EstadoEmitidoDanfe(Connection& c, const QString& onde, const QString& ambiente);
// The same lock taken by an update of several tables the unit runs before (the note's numbering):
// the junction and the assignment that update adds, and the mark the unit then carries once the
// update found its row, so the note's row is stored without asking the lock again.
QString JuncaoTravaEmpresaDanfe(const QString& empresa);
QString AtribuicaoTravaEmpresaDanfe();
void EmpresaDanfeTravada(Connection& c, const QString& empresa);
// The XML of the component's first note (the signed one when it was signed), empty without one.
QString XmlDaPrimeiraNota(TZEDiNFe& componente);
// The first note's key digits followed by "-nfe", empty when it has no key yet.
QString ChaveDaPrimeiraNota(TZEDiNFe& componente);
// The state of a note after a send: the emission form's for an authorised note or a contingency
// ("DPEC", "FSDA", "NFCEOFFLINE", "SVCAN", "SVCRS", "SVCSP", else "Autorizado"), otherwise
// cancelled or pending by the protocol's reason.
QString EstadoAposEnvio(const NotaFiscal& nota, TpcnTipoEmissao forma);
// The movement's key with its state, "<key>-nfe(AUTORIZADO)", from its first row of the kind.
QString ChaveDanfeDocumento(const QString& tipo, const QString& empresa, const QString& numero,
                            Connection* conexao = nullptr);
// The state a backup file's cStat gives a row of the kind.
QString SituacaoDoCodigoBackup(const QString& tipo, const QString& cStat);
// The movement's row of the kind rebuilt from nfe/backup/<arquivo> (only a file of that folder);
// a file that cannot be read raises the file's error.
void RestaurarDanfeDoBackup(const QString& tipo, const QString& arquivo, const QString& empresa,
                            const QString& cliente, const QString& maquina, const QString& numero,
                            const QString& numeroNota, Connection* conexao = nullptr);
