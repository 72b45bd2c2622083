#pragma once

#include <QString>
#include <QStringList>

// Reading printed boletos back as a person's tools would: Poppler's pdftotext and pdftoppm, and
// zbarimg on the pictures.

// The text of a PDF as pdftotext reads it; the password opens a locked file. Empty when
// pdftotext cannot read it.
QString TextoDoPdf(const QString& pdf, const QString& senha = {});
// How many pages pdftotext counts (pdfinfo's "Pages").
int PaginasDoPdf(const QString& pdf);
// Every code zbarimg finds on the pages of the PDF drawn by pdftoppm, as "TYPE:data" ("I2/5:...",
// "QR-Code:...").
QStringList CodigosDoPdf(const QString& pdf, int dpi = 300);
// The same for picture files.
QStringList CodigosDasImagens(const QStringList& imagens);
