#pragma once

#include "core/services/mensagem.h"

#include <QImage>
#include <QString>

// The product's pictures: one kept in the database (`fotoproduto`) or as a file whose path the
// product stores (`localfotoproduto`), the small tablet picture (`imgtablet`) and the position of
// its fast-food picture (`imfast`, -1 for none).

// A file name made only of what a name may hold: a company or code typed with "/" or ".." can
// never lead the file out of the picture folder.
QString NomeArquivoSeguro(const QString& texto);

// Where a picture pasted from the clipboard is kept: the picture folder of the settings (a
// folder path ending with its separator) or the program's "foto" folder, under company + code.
QString CaminhoFotoColada(const QString& caminhoFoto, const QString& empresa, const QString& codigo);
// Where a picture chosen from a file is kept: the program's "foto" folder under the recno.
QString CaminhoFotoEscolhida(const QString& recno);

// Saves the picture as a JPEG file of quality 100 and points the product at it, emptying the
// picture kept in the database. False after a message when the file could not be written.
bool GravarFotoArquivo(const QString& recno, const QImage& foto, const QString& caminho);

// Keeps the picture in the database column (`fotoproduto` or `imgtablet`) when it fits the
// limits; false after a message when it is larger (nothing is stored).
bool GravarFotoBanco(const QString& recno, const QString& coluna, const QImage& foto, int largura,
                     int altura);

// Empties a picture kept in the database (`fotoproduto` or `imgtablet`).
bool ApagarFotoBanco(const QString& recno, const QString& coluna);
// Points the product at a picture file (an empty path: no file), without a question.
bool DefinirCaminhoFoto(const QString& recno, const QString& caminho);

// The product's file picture; a file that cannot be read gives the replacement picture of the
// program ("bmp/foto.bmp") after a message naming the product.
QImage CarregarFotoProduto(const QString& caminho, const QString& empresa, const QString& codigo);

// Empties the product's picture path (the file stays on disk). Without the right to change
// products the user is told and nothing changes (with `foco`, that control takes the focus and
// the caller ends there); with it the user is asked first.
bool ApagarCaminhoFoto(const QString& empresa, const QString& codigo, bool podeAlterar,
                       const ControlRef& foco = {});

// Sets the product's fast-food picture position (-1: none).
bool DefinirImagemFast(const QString& recno, int posicao);
