#pragma once

// Reading printouts back as a person or a scanner would: the text Poppler extracts from a PDF, its
// page count and page pictures, the codes zbarimg decodes from a picture, and the picture a receipt
// printer would print from the ESC/POS raster commands it received.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The text of a PDF as `pdftotext -layout` lays it out; one page when `pagina` is set.
QString TextoDoPdf(const QString& arquivo, int pagina = 0);
// The same text with runs of blanks made one, so a case can look for a phrase across columns.
QString TextoCorridoDoPdf(const QString& arquivo, int pagina = 0);
int PaginasDoPdf(const QString& arquivo);
// What pdfinfo says of the document (title, page sizes).
QString InfoDoPdf(const QString& arquivo);
// Every code zbarimg finds on one page of the PDF drawn at `dpi`, as "TYPE:data".
QStringList CodigosDoPdf(const QString& arquivo, int pagina = 1, int dpi = 300);
// The same for a part of the page only (in pixels at 300 dots to the inch): a scanner pointed at one
// code of a page that carries it twice.
QStringList CodigosDoRecorte(const QString& arquivo, int pagina, const QRect& area);
// Every code zbarimg finds in a picture, as "TYPE:data".
QStringList CodigosDaImagem(const QImage& imagem);
// Writes bytes to a file of the case's folder and returns its name.
QString GravarArquivo(const QString& pasta, const QString& nome, const QByteArray& bytes);
// The picture the printer prints from raster graphics commands (GS ( L / GS 8 L with the raster
// store function "0p0"), the bands stacked from the top; a null picture when there are none.
QImage ImagemDoRasterEscPos(const QByteArray& bytes);
