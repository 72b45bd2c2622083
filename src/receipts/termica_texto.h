#pragma once

#include "receipts/bobina_texto.h"

#include <QStringList>

// The thermal receipts printed as text pages (46 columns on the MP-4200 TH class), built as
// lines for the memo printing.
struct OpcoesTermica
{
    QString fontePagamentos;   // "nao": no payments; "recpag": receivables only; else the checkout falls back
    QString observacoes;       // a framed block when not empty
    QString formasComprovante; // upper-cased payment forms that need a signed acknowledgement
    bool omitirTrocas = false; // `vendanotasimplesnaoimprimetroca`
    bool quarentaUma = false;  // the 41-column member: no observations, trades or acknowledgement
    bool duasLinhas = false;   // the MP-4200 "2 Linhas" member: supplier code column, description below
    bool epsonT20 = false;     // the 42-column member of the TM-T20: as the 41-column one, own top and footer
    bool dinheiroOriginal = false; // the template feed: a settled cash receivable at its original amount
};

// The payment lines of the receipts by `fontePagamentos`: the receivables (distributed ones left
// out but on the 41-column members), else the checkout's amounts, or "Sem fiananceiro associado"
// for "recpag" without receivables. A listed form sets `reconhecimento`; the change line is the
// caller's.
QStringList LinhasPagamentosTermica(const DocumentoNota& doc, const ContextoNota& ctx, const OpcoesTermica& o,
                                    bool& reconhecimento);

// The lines of the 46-column receipt; `reconhecimento` tells whether a listed payment form asks
// for the acknowledgement of debt after it.
QStringList LinhasTermica46(const DocumentoNota& doc, const ContextoNota& ctx, const OpcoesTermica& o,
                            bool& reconhecimento);

// The 48-column receipts with the description on a line of its own: the thermal one printed as
// a text page, and the generic one sent as raw lines (DC2 before the shop's name). The title is
// the given one, else the machine's cash-desk title.
QList<QByteArray> LinhasDescricaoDuasLinhas(const DocumentoNota& doc, const ContextoNota& ctx,
                                            const OpcoesTermica& o, bool generica, bool& reconhecimento);
