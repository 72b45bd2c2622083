#pragma once

#include <QString>

// The grid of the sales that hold an NFC-e number without a `danfe` row: which of its columns
// the user may correct before voiding (the number, model and series), and the correction written
// to the sale.
bool ColunaEditavelVendaSemNFCe(const QString& coluna);

// Writes one corrected cell into the sale `recno`; false (and nothing written) for a column the
// grid does not let the user edit.
bool GravarCampoVendaSemNFCe(const QString& recno, const QString& coluna, const QString& valor);
