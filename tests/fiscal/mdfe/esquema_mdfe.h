#pragma once

// The official schemas of the manifest as the tests check against them: xmllint, the same peer
// the stand-in authority runs, over the shipped schema folder.

#include <QString>

QString PastaEsquemasMDFe();
// xmllint's verdict on a text against one schema file of the folder; its words in `erros`.
bool ValidoPeloXmllint(const QString& xml, const QString& esquema, QString* erros = nullptr);
// A manifest checked as the authority checks it: the document against mdfe_v3.00.xsd (with its
// authorisation, procMDFe_v3.00.xsd) and the group of its modal against the modal's schema.
bool ManifestoValido(const QString& xml, QString* erros = nullptr);
