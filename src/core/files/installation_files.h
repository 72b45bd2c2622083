#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <stdexcept>

// What the program writes into its installation folder when it starts: the folder tree the
// subsystems write into and the pictures it carries.

// The folders below the installation folder, in the order they are made (repeats included).
QStringList PastasInstalacao();
// Creates the folder tree, each folder only when missing, with the data folders of the
// installation's own database server, and makes the installation folder the current folder.
void CriarPastasInstalacao();

// A picture file that could not be written.
class ErroGravacaoImagem : public std::runtime_error
{
public:
    explicit ErroGravacaoImagem(const QString& arquivo);
    QString arquivo;
};

// Writes a picture into the installation folder (a path relative to it), as BMP unless
// another format is given (null: the file name's extension decides), making its folder when
// missing. An empty picture writes nothing. False, with the reason in `motivo` when given,
// when nothing was written; the caller decides whether that matters.
bool TentarGravarImagemSistema(const QImage& imagem, const QString& relativo, const char* formato = "BMP",
                               QString* motivo = nullptr);
// TentarGravarImagemSistema that raises ErroGravacaoImagem when the picture is not written.
void GravarImagemSistema(const QImage& imagem, const QString& relativo, const char* formato = "BMP");
// The company logo that printouts and screens load: bmp/logotipo.bmp and its JPEG copy
// bmp/logotipo.jpg. An empty logo writes nothing; a file that cannot be written raises
// (ErroGravacaoImagem for the bitmap, std::runtime_error for the copy).
void GravarLogotipoEmpresa(const QImage& logo);

// The data folders of the installation's own database server for the shop's database and
// its scratch twin; empty when the installation's own server is not in use, or when the
// database name holds characters the server would not store under the plain name (it would
// find the folder under another name and show a stray database).
QStringList PastasBancosLocais();
