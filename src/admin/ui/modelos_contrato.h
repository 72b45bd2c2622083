#pragma once

#include "printing/ui/imprimir_fast.h"

#include <QString>

// The four contract templates of the shop (name, clauses as rich text, header picture) and
// their preview for a test customer, laid out by the contract layout of printing.

// The report template a tab prints through: tab 1 by its header kind.
QString ArquivoModeloContrato(int modelo, const QString& tipoCabecalho);

// The preview's checks, in order; the refusal (from the comma on) or empty. `clausulas` are the
// stored clauses: what is typed but not saved is not printed.
QString VerificarPreviewContrato(int modelo, const QString& cliente, const QString& clausulas);

// Opens the report queries of a tab's preview on the shared connection (the template row, the
// customer, and for the fourth model the customer's latest sale, its instalments and the
// company) and returns the document label ("CGC" or "CPF").
QString AbrirDadosContrato(int modelo, const QString& cliente);

// The whole preview of a tab: checks, queries, report. False with the refusal in `recusa`.
bool PreviewContrato(int modelo, const QString& cliente, QWidget* foco, QString& recusa);
