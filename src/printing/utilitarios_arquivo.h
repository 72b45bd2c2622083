#pragma once

#include <QString>

// File utilities of the general routines: deleting by mask, the system folder, a sound, and
// the program's version text.

// Deletes every file of the mask's folder whose name matches the mask's pattern ("*.tmp",
// "rel??.txt"), letters matched in either case; folders are left alone. Returns how many went.
int ApagarArquivos(const QString& mascara);
// The system's folder of configuration the program may read.
QString PastaWindows();
// Plays the media file in the background, errors ignored; nothing when the file is missing.
// True when a player was given the file.
bool TocarSom(const QString& arquivo);
// `VersaoSistema` a.b.c.d as a.bb.ccc-dddd: 5.3.12.1234 gives 5.03.012-1234.
QString VersaoPrograma();
// The same for a given version text; missing numbers count as 0.
QString FormatarVersaoPrograma(const QString& versao);
