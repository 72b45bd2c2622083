#pragma once

#include <QString>

// Folder helpers of the installation folder. The system names its folders in lower case;
// on this platform only the part below the installation folder is lower-cased, because the
// installation folder's own path is the operating system's and its case matters here.

// Creates the folder (and any missing parent) when it does not exist; failures ignored.
void CriarPasta(const QString& pasta);
// Makes the folder the current folder; failures ignored.
void MudarPasta(const QString& pasta);
// The folder as the two routines above use it: below the installation folder in lower case.
QString PastaMinuscula(const QString& pasta);
