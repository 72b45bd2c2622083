#pragma once

#include "platform/report/prepared_report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_output.h"

#include <QString>

class QWidget;
class Dataset;

// The rules of the report preview that run without its window.
namespace despacho {

// The preview's first zoom for a screen width: 90, raised by 10 on a 640-pixel screen,
// lowered by 10 on an 800-pixel one, raised by 15 on wider ones.
int ZoomInicial(int larguraTela);
// The zoom box's text as a factor: its digits, or 100 when there are none.
int ZoomDoTexto(const QString& texto);
// The caption of the "all pages" choice and whether the page range can be edited.
QString TextoTodas(int paginas);
// A save name with the extension appended when it holds no ".".
QString NomeComExtensao(const QString& nome, const QString& extensao);
// A line of the text save as the file keeps it: accents out, trailing blanks off.
QString LinhaTextoGravado(const QString& linha);
// Copies `origem` into `destino` line by line through `LinhaTextoGravado`, leaving out the lines
// that are blank after it; false when either file cannot be opened.
bool CopiarTextoGravado(const QString& origem, const QString& destino);
// The page range of the print and save panels; false (with the message shown) when the last
// page comes before the first.
bool FaixaValida(const QString& inicio, const QString& fim);
// The page pictures and hand-off files of a report sent by e-mail, in the program folder:
// pdfrel.pdf, p001pdfrel.jpg... (pdfrel.1.jpg... for a template report), webmail.htm and
// webxml.htm. Returns the pictures.
QStringList PrepararEmail(const report::PreparedReport& relatorio, bool nomesModelo = false);
// The two hand-off pages of the e-mail window for page pictures already made: webmail.htm (the
// pictures embedded, "cid:IMAGEn") and webxml.htm (the same pictures by their files; for a
// template report each at the mailed page's size, its credit opening a window of its own).
void GravarPaginasEmail(const QStringList& imagens, bool modelo = false);
// The name a report's title gives its files on the program's PDF printer: path separators,
// characters no file name may hold and leading dots made harmless; "relatorio" when blank.
QString NomeArquivoPdf(const QString& titulo);
// The sheet of a report that keeps none of its own becomes the current printer's paper.
void PapelDaImpressora(report::Report& relatorio);
// Prints on the current printer (the program's PDF printer writes into its folder). False,
// with the message shown, when the printer refused the job.
bool Imprimir(const report::PreparedReport& relatorio, int copias, report::PageRange faixa = {});

} // namespace despacho

// The one exit of the banded reports: "P" prints at once (copies, 0 or less prints once),
// "G" saves PDF and page pictures for the tablet folder, "E" the same for e-mail, anything
// else previews in the report window. With `abortar` "S" the calling handler ends silently
// afterwards. `chaveRecno` tells where the report's dataset stands when the preview closes:
// a recno to locate, "N" to stay, anything else the first row. The report is prepared here.
// `formRelatorio` is the screen that asked: no mode closes it. `dados` must outlive the preview.
// False when a print ("P") did not reach the printer (the refusal has been told).
bool ImprimirRelatorioFortes(QWidget* formRelatorio, report::Report& relatorio, const QString& abortar,
                             const QString& modo, int copias = 1, const QString& chaveRecno = "0",
                             const QString& arquivo = {}, Dataset* dados = nullptr);
