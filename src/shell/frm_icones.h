#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

// The hidden form that carries the program's own pictures and lays out the installation
// folder: it is created, runs one of its two methods and is closed (it frees itself).
class TFrmIcones : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmIcones(QWidget* parent = nullptr);

    // Creates the folder tree the other subsystems write into, each folder only when missing,
    // and makes the installation folder the current folder.
    void CriarSubPasta();
    // Writes the built-in glyphs and pictures into bmp/ (over the existing files, except a
    // user's own oficina.bmp) and the photographs as JPEG where no bitmap of the same number
    // exists. A file that cannot be written raises ErroGravacaoImagem and ends the routine
    // there.
    void CriarIcones();

    // The folders of CriarSubPasta below the installation folder, in order (repeats included).
    static QStringList Pastas();
    // The glyph files of CriarIcones, in the order written, without the pictures, oficina.bmp
    // and the photographs.
    static QStringList ArquivosGlifos();
};

// A picture file that could not be written.
class ErroGravacaoImagem : public std::runtime_error
{
public:
    explicit ErroGravacaoImagem(const QString& arquivo);
    QString arquivo;
};

// Writes a picture into the installation folder (a path relative to it), as BMP unless
// another format is given; raises ErroGravacaoImagem when it cannot.
void GravarImagemSistema(const QImage& imagem, const QString& relativo, const char* formato = "BMP");

// The data folders of the installation's own database server for the shop's database and
// its scratch twin; empty when the installation's own server is not in use, or when the
// database name holds characters the server would not store under the plain name (it would
// find the folder under another name and show a stray database).
QStringList PastasBancosLocais();
