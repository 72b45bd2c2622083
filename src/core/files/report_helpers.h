#pragma once

#include <QString>

// Converts a bitmap file to a JPEG file beside it, of the given quality (0 means 100). The
// JPEG keeps the name with the extension ".jpg": the readers of this platform look for that
// name and file names are case-sensitive here. A file that is not a readable picture, or a
// JPEG that cannot be written, raises std::runtime_error.
void ConverterJpg(const QString& arquivo, int qualidade = 0);
