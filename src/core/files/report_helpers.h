#pragma once

#include <QString>
#include <QStringList>

// Converts a bitmap file to a JPEG file beside it, of the given quality (0 means 100). The
// JPEG keeps the name with the extension ".jpg": the readers of this platform look for that
// name and file names are case-sensitive here. A file that is not a readable picture, or a
// JPEG that cannot be written, raises std::runtime_error.
void ConverterJpg(const QString& arquivo, int qualidade = 0);

// Copies a file over an existing target; a relative path is taken from the installation
// folder. False, with the message shown, when the copy failed.
bool CopiarArquivo(const QString& origem, const QString& destino);
// A version text a.b.c-d as a comparable number: a × 10000 + b × 1000 + c × 100 + d.
qint64 VersaoParaNumero(const QString& versao);
// The position of the text in the list (both compared in lower case), from 0; the walk stops at
// the first empty element; -1 when not found.
int PosicaoNaLista(const QString& texto, const QStringList& lista);
// The electronic-invoice state of a document: `danfe` + "(" + `autorizacao` in capitals + ")";
// empty when the document has no row in `danfe`.
QString SituacaoDanfe(const QString& empresa, const QString& numero);
