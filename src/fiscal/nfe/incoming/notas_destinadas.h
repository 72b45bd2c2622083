#pragma once

#include "fiscal/dfe/tabelas_dfe.h"

#include <QString>

class TZEDiNFe;

// The NF-e issued to one of the shop's companies, from the national distribution service, kept in
// `danfemanifesto`, and the recipient's manifestation events. The component comes prepared with the
// company's certificate and state.

// A note downloaded by its access key into the purchase folder.
struct DownloadPorChave
{
    bool baixado = false;
    QString arquivo;  // the file written: folder + "NFe" + the digits of the Id + ".xml"
    QString mensagem; // what to tell the user when no file was written
    int cStat = 0;
};
DownloadPorChave BaixarXmlPorChave(TZEDiNFe& componente, const QString& cnpj, const QString& chave,
                                   const QString& pasta);

// The purchase folder's file of a note issued to the company: <key>.xml, named by the digits of
// the key only (the key comes from the authority's answer, so no text of it picks the folder);
// empty when the key holds no digit.
QString ArquivoXmlDestinada(const QString& pastaXml, const QString& chave);

// The distribution service asked for the company's CNPJ (from the last NSU, following the
// answer's batches up to its maximum NSU; or the one NSU given) and the update of
// `danfemanifesto`: a row per access key, its full XML (also written
// to the purchase folder as <key>.xml) once it arrives, and its flag "C" (full XML) or "N" (summary
// only). Every text of the answer reaches SQL quoted; the NSU stays a 64-bit number. Returns the
// first answer's status code.
int BaixarNotasDestinadas(TZEDiNFe& componente, const QString& empresa, const QString& cnpjEmpresa,
                          const QString& ultNSU, const QString& nsu, const QString& pastaXml);

// A manifestation event (210200, 210210 or 210220) for the row `recno` of `danfemanifesto`: sent
// to the national environment, the row flagged "D", and the document asked again by its NSU. A
// failure of that follow-up request never hides the event's answer: it is told apart.
struct Manifestacao
{
    bool enviado = false;
    int cStat = 0;
    QString mensagem;      // the event's answer, one item per line, or the refusal
    QString falhaConsulta; // the follow-up request's failure, in the user's words; empty when none
};
Manifestacao EnviarManifestacao(TZEDiNFe& componente, const QString& empresa, const QString& cnpjEmpresa,
                                const QString& recno, TpcnTpEvento tipo, const QString& pastaXml);
