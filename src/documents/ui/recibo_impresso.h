#pragma once

#include "documents/recibo.h"

#include "platform/report/prepared_report.h"

// The receipt laid out on the report layer: the company, the amount box, the sentence, the
// surcharges and the total, the payment line, the place and date and the signature line.
// `corpo` is the body as printed (empty: the receipt's own sentence).
report::PreparedReport PrepararRecibo(const Recibo& recibo, const QString& cheque, const QString& lugarData,
                                      const QString& rodape, const QString& corpo = {});

#include "documents/nota_promissoria.h"

// The promissory notes, one to a band: number, due date, amount, the promise with the amount in
// words, the issuer and the company.
report::PreparedReport PrepararNotasPromissorias(const std::vector<NotaPromissoria>& notas);
