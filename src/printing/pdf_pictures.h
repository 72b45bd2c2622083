#pragma once

#include <QString>

// Renders every page of a PDF file as a JPEG picture through Ghostscript's library: page n
// is written beside `saida` as "p" + n in three digits + the name of `saida`
// (p001nota.jpg, p002nota.jpg, ...), at a resolution such as "150x150". Throws
// std::runtime_error when the interpreter cannot be created or fails on the file.
void PdfParaJpg(const QString& pdf, const QString& saida, const QString& resolucao);
