#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Folder helpers of the installation folder. The system names its folders in lower case;
// on this platform only the part below the installation folder is lower-cased, because the
// installation folder's own path is the operating system's and its case matters here.

// Creates the folder (and any missing parent) when it does not exist; failures ignored.
void CriarPasta(const QString& pasta);
// Makes the folder the current folder; failures ignored.
void MudarPasta(const QString& pasta);
// The folder as the two routines above use it: below the installation folder in lower case.
QString PastaMinuscula(const QString& pasta);

// File routines of the installation. A path that begins with a backslash ("\tablet\x.pdf") is
// taken under the installation folder, with "/" for "\"; any other path as it is.
QString CaminhoArquivo(const QString& arquivo);

// Deletes the file when it exists.
void ApagarArquivo(const QString& arquivo);
// Its size in bytes; 50 when it is not found.
qint64 TamanhoArquivo(const QString& arquivo);
// The date-time of its last change (invalid when it does not exist).
QDateTime DataArquivo(const QString& arquivo);
// Creates or empties the file and writes the text as its only line. A failure to write raises
// std::runtime_error, as do the two routines below.
void GravarTexto(const QString& arquivo, const QString& texto);
// Creates or empties the file and writes every line of the shared memo `MemoApoio`.
void GravarMemoApoio(const QString& arquivo);
// When the file exists: mode "N" replaces `MemoApoio` with the file's lines, any other mode
// reads only the first line. `ultimaLinha` gets the last line read (empty for a missing file).
void LerArquivoTexto(const QString& arquivo, const QString& modo, QString& ultimaLinha);
// The lines of a text file's content, without their line ends: LF or CR LF ends a line, and in
// a file without any LF (saved by an old Mac editor or a collector) a lone CR does. The break
// after the last line opens no empty line.
QStringList LinhasDoTexto(const QString& texto);
// Writes the file (one empty line) and copies it to folder + name + ".db".
void CriarArquivoDb(const QString& arquivo, const QString& pasta);
// Adds the file to the zip archive (created when missing); raises ZipError on a failure.
void CompactarArquivo(const QString& arquivo, const QString& arquivoZip);
// Spreadsheets are written by the program's own XLSX and CSV exports, so no outside program is
// needed: always true.
bool ExisteExcel();
// Documents have no notification on this installation: nothing happens.
void NotificarDocumento(const QString& documento, const QString& cliente);
