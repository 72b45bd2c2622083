#pragma once

#include "receipts/documento_nota.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What the raw notes print besides the document: the shop's lines, the workstation's title and
// fiscal messages, the moment and the change handed back.
struct ContextoNota
{
    QString empresaNome, empresaDados, mensagemVenda, titulo;
    QString data, hora; // dd/mm/yyyy and hh:mm
    QString dataHora;   // dd/mm/yyyy hh:mm:ss
    QString moeda = "R$";
    QStringList fiscais; // the workstation's three fiscal message lines (empty ones skipped)
    double troco = 0;
    bool dadosCliente = false; // the customer's registry block of the roll profiles (ImprimeDadosClienteMI)
};

// The lines of the 48-column roll note (7 cm paper), each written as given and ended by LF CR.
// The job's own opening empty line is not among them.
QList<QByteArray> LinhasBobina7cm(const DocumentoNota& doc, const ContextoNota& ctx);

// The roll with a 15-column margin ("BOBINA": 46 columns past the margin) and the 79-column
// condensed roll ("BOBINA 12 cm"); both take their payments from the checkout record.
QList<QByteArray> LinhasBobinaMargem(const DocumentoNota& doc, const ContextoNota& ctx);
QList<QByteArray> LinhasBobina12cm(const DocumentoNota& doc, const ContextoNota& ctx);

// The margin roll written straight to the parallel port (lines of text ended by CR LF there).
QStringList LinhasBobinaDireta(const DocumentoNota& doc, const ContextoNota& ctx);

// The credit-card paper form (35 columns), printed as a text page through the memo printing.
QStringList LinhasBobinaCartao(const DocumentoNota& doc, const ContextoNota& ctx);

// The 48-column profile of the MP-20 MI class (and the 12 cm roll without barcode). Exchanged
// items ("[Troca]" in the detailed text) are marked, or left out with `omitirTrocas`; the
// closing feed of 10 lines is left out when a payment form is among `formasComprovante`.
QList<QByteArray> LinhasPerfilMI(const DocumentoNota& doc, const ContextoNota& ctx,
                                 const QString& formasComprovante, bool omitirTrocas);
// How many prints the MP-20 MI profile makes: two when the second payment form needs a signed copy.
int ViasPerfilMI(const DocumentoNota& doc, const QString& formasComprovante);

// The 79-column condensed profile of the MP-20 CI class.
QList<QByteArray> LinhasPerfilCI(const DocumentoNota& doc, const ContextoNota& ctx, bool omitirTrocas);

// The 16 cm roll (80 columns), written straight to the raw printer.
QList<QByteArray> LinhasBobina16(const DocumentoNota& doc, const ContextoNota& ctx);

// The letter note "CARTA RAPIDO" (80 columns, condensed), written straight to the raw printer:
// the code column padded but never cut, the receivables (or the checkout's amounts) and the
// quote observation closing it.
QList<QByteArray> LinhasCartaRapido(const DocumentoNota& doc, const ContextoNota& ctx,
                                    const QString& observacao);

// The condensed letter note "CARTA RAPIDO COMPRIMIDA" (135 columns): the customer's registry
// block, the IPI column, the receivables by document with what was paid, and the customer's
// signature line when `assinatura` is on.
QList<QByteArray> LinhasCartaRapidoComprimida(const DocumentoNota& doc, const ContextoNota& ctx,
                                              bool assinatura);

// The 10 cm roll (65 columns, condensed): the customer's registry block, two lines per item with
// the stock location, the item count, and the receivables only (no checkout amounts).
QList<QByteArray> LinhasBobina10cm(const DocumentoNota& doc, const ContextoNota& ctx);

// The 40-column profile of the thermal class ("BEMATECH - TERMICA"): the detailed text under each
// item, the checkout's amounts only.
QList<QByteArray> LinhasPerfilTermica(const DocumentoNota& doc, const ContextoNota& ctx, bool omitirTrocas);
