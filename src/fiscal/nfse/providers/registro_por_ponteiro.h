#pragma once

#include "fiscal/nfse/engine/layout.h"

#include <functional>
#include <memory>

// The print register of the layouts whose RPS are not ABRASF RPS (ISSONLINE's notes by lote and
// sequence, CONAM's "Reg20Item"): print mode 2 lists the RPS of a request; mode 3 pairs each
// invoice of a reply with its RPS, found in the request log the print pointer file names (or the
// caller's "RpsLogEnvio"), compared in code.
struct TznRegistroPorPonteiro
{
    QString xpathRps;   // mode 2: the RPS of the request
    QString xpathNotas; // mode 3: the invoices of the reply
    // The values that name an invoice's pointer file (joined by "_"); empty: the invoice has no RPS.
    std::function<QStringList(TznCustomNFSe& componente, xmlNode* nota)> chave;
    // The invoice's RPS in a logged request (none: the log does not hold it).
    std::function<xmlNode*(TznXPath& log, const QStringList& chave)> rpsNoLog;
    // Mode 3 looks for the invoices' RPS only when the reply holds an RPS (`xpathRps`) or the
    // caller gives "RpsLogEnvio"; otherwise each record goes without its RPS part.
    bool rpsSoQuandoHa = false;
    // Mode 3 puts an invoice's RPS in its record as it is, without the "Rps" element around it.
    bool rpsSemElemento = false;
    // The XML an RPS goes in as, given the document it was found in (the request of mode 2, the
    // request log of mode 3: `doLog`); unset, the RPS element as it stands.
    std::function<QString(TznCustomNFSe& componente, TznXPath& documento, xmlNode* rps, bool doLog)> xmlDoRps;
};
// The text of the first child element of `no` named `nome` (local name), or empty.
QString ValorDoFilhoNFSe(xmlNode* no, const QString& nome);
std::unique_ptr<TznCollectionItem> CriarRegistroPorPonteiro(TznRegistroPorPonteiro registro);
