#pragma once

#include <QString>
#include <functional>

// Opens a help file of the installation's help/ folder at a topic, fetching it from the
// download server when it is missing. An empty file name means the general help; a topic that
// is empty, not a number or not positive opens the file at its start (topic 0). A missing file,
// or one no viewer could open, is told to the user.
void AbrirAjuda(const QString& topico, const QString& arquivo);
// The general help file.
inline constexpr const char* ArquivoAjudaPadrao = "help_nivaro_operacional.chm";
// What opens a help file (the full path) at a topic; true when it was opened. The desktop's
// viewer by default (an HTML help at the topic's anchor); tests put their own in its place.
extern std::function<bool(const QString& caminho, int topico)> AbridorAjuda;
