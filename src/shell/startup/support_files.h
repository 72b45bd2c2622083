#pragma once

#include <QString>
#include <functional>

// The program's support files: the unzip library and the help.

// Makes sure the unzip support is present.
void GarantirUnzDll();

// Opens a help file of the installation's help/ folder at a topic. An empty file name means
// the general help; a topic that is empty, not a number or not positive opens the file at its
// start (topic 0). A missing file, or one no viewer could open, is told to the user.
void AbrirAjuda(const QString& topico, const QString& arquivo);
// The general help file.
inline constexpr const char* ArquivoAjudaPadrao = "help_nivaro_operacional.chm";
// What opens a help file (the full path) at a topic; true when it was opened. The desktop's
// viewer by default; tests put their own in its place.
extern std::function<bool(const QString& caminho, int topico)> AbridorAjuda;
