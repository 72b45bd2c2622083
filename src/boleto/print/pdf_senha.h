#pragma once

#include <QString>

// Locks a PDF file with a password (AES-256): a reader asks for it before showing a page. The
// file is rewritten in place; the same password opens and owns it. Throws EZEDiBoleto naming
// the file when it cannot be read or written.
void ProtegerPdfComSenha(const QString& arquivo, const QString& senha);
