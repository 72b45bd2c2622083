#pragma once

#include "core/files/installation_files.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// The hidden form that carries the program's own pictures and lays out the installation
// folder: it is created, runs one of its two methods and is closed (it frees itself).
class TFrmIcones : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmIcones(QWidget* parent = nullptr);

    // Lays out the installation folder (CriarPastasInstalacao).
    void CriarSubPasta();
    // Writes the built-in glyphs and pictures into bmp/ (over the existing files, except a
    // user's own oficina.bmp) and the photographs as JPEG where no bitmap of the same number
    // exists. A file that cannot be written raises ErroGravacaoImagem and ends the routine
    // there.
    void CriarIcones();

    // The folders it makes (PastasInstalacao).
    static QStringList Pastas();
    // The glyph files of CriarIcones, in the order written, without the pictures, oficina.bmp
    // and the photographs.
    static QStringList ArquivosGlifos();
};
