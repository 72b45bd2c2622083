/*
 * Prints lines of text on paper, choosing the way by the model name given to ImprimirMemo. Laser,
 * Cartao and Procomp draw pages through NaImpressora, which opens the job on the current printer
 * or a PDF file and ends it; Bruto sends the lines to the raw printer of PrintDos. Each of them
 * only answers true or false. ImprimirMemo turns a false into one message and one log entry, so
 * the printing functions show nothing themselves.
 */
#include "printing/ui/imprimir_memo.h"

#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/clock.h"
#include "printing/ui/printer_choice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

// Takes the size mark off a line: "TOTAL#$14" gives back "TOTAL" with tamanho 14 and comTamanho
// true. What follows the mark is dropped. Without a mark, tamanho keeps the value the caller put
// in it.
QString LinhaMemoCartao(const QString& linha, int& tamanho, bool& comTamanho)
{
    static const QRegularExpression marca(R"(#\$(\d\d))");
    const QRegularExpressionMatch m = marca.match(linha);
    comTamanho = m.hasMatch();
    if (!comTamanho)
        return linha;
    tamanho = m.captured(1).toInt();
    return linha.left(int(m.capturedStart()));
}

namespace {

// The printer named when there is one, and why it failed when the spooler said so.
QString OndeFalhou(const QString& impressora, const QString& motivo)
{
    QString onde =
        impressora.trimmed().isEmpty() ? QString() : " na impressora [" + impressora.trimmed() + "]";
    if (!motivo.isEmpty())
        onde += " (" + motivo + ")";
    return onde;
}

void Falhou(const QString& impressora, const QString& motivo = {})
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    const QString onde = OndeFalhou(impressora, motivo);
    MostrarMensagem(NomeUsuario + ", não foi possível imprimir" + onde + " !!!", "Atenção", "ERRO", opcoes);
    GravarLog("Impressora", "Falha ao imprimir o texto" + onde);
}

// The current printer for a page job; the program's own PDF printer writes a file.
bool Preparar(QPrinter& printer)
{
    const QString nome = ImpressoraAtual();
    if (nome == ImpressoraPdf) {
        QDir().mkpath(PastaImpressoraPdf());
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The time down to the millisecond is in the name, so that one job does not overwrite the
        // file of the one before.
        printer.setOutputFileName(PastaImpressoraPdf() + "/texto-" +
                                  QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz") + ".pdf");
        return true;
    }
    printer.setPrinterName(nome);
    return printer.isValid() && ImpressoraDisponivel(nome);
}

// Draws a page job on the current printer; false when the printer does not take it.
template <class Desenho> bool NaImpressora(Desenho desenhar)
{
    // At high resolution the painter counts in the printer's own dots, so the fixed positions and
    // steps of the drawing functions are dots, not points. The first page is open once begin
    // succeeds; they call newPage only for the following ones.
    QPrinter printer(QPrinter::HighResolution);
    if (!Preparar(printer))
        return false;
    QPainter p;
    if (!p.begin(&printer))
        return false;
    desenhar(printer, p);
    return p.end();
}

// A line of text whose top stands at `y`.
void Escrever(QPainter& p, int x, int y, const QString& texto)
{
    // drawText places the baseline, so the ascent is added to bring the top of the letters to `y`.
    p.drawText(x, y + p.fontMetrics().ascent(), texto);
}

bool Laser(const QStringList& linhas)
{
    return NaImpressora([&](QPrinter& printer, QPainter& p) {
        p.setFont(QFont("DejaVu Sans Mono", 12));
        const int passo = p.fontMetrics().height() + 5;
        const int altura = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        int y = 50;
        for (const QString& linha : linhas) {
            // Tested before drawing, so that no line is cut at the foot of the page. With a step
            // of 60 and a height of 3000, the 49th line starts at 2930 and still fits; the next
            // would need 3050 and opens a new page.
            if (y + passo > altura) {
                printer.newPage();
                y = 50;
            }
            Escrever(p, 30, y, linha);
            y += passo;
        }
    });
}

// Card vouchers and thermal printers driven by their page driver: lines at a fixed step, a
// line with its own size printed larger (and split after 20 characters).
bool Cartao(const QStringList& linhas, int tamanho, bool quebraPagina)
{
    return NaImpressora([&](QPrinter& printer, QPainter& p) {
        const QFont base("DejaVu Sans Mono", tamanho > 0 ? tamanho : 8, QFont::Bold);
        int y = 0;
        for (const QString& linha : linhas) {
            // Set again for each line, so a marked size holds for its own line only.
            int grande = tamanho;
            bool comTamanho = false;
            const QString texto = LinhaMemoCartao(linha, grande, comTamanho);
            QFont fonte = base;
            if (comTamanho)
                fonte.setPointSize(grande);
            p.setFont(fonte);
            if (!comTamanho) {
                Escrever(p, 10, y, texto);
                y += 30;
            } else if (texto.size() > 20) {
                // A text of 30 characters prints 20 on the first row and 10 on the second, which
                // takes up to 22. The 90 added below are two rows of 45.
                Escrever(p, 10, y, texto.left(20));
                Escrever(p, 10, y + 45, texto.mid(20, 22));
                y += 90;
            } else {
                Escrever(p, 10, y, texto);
                y += 45;
            }
            // Checked after the line is drawn: with plain lines of 30, the 80th reaches exactly
            // 2400 and stays, and the 81st brings 2430, which rules a line across and starts a new
            // page.
            if (quebraPagina && y > 2400) {
                p.drawLine(2400, y, 5, y);
                printer.newPage();
                y = 0;
            }
        }
    });
}

// Prints the text file, not the lines given to ImprimirMemo, so the file must be written
// beforehand. If it cannot be opened, the job fails before the printer is touched.
bool Procomp()
{
    QFile arquivo(CaminhoSistema("txt/relg.txt"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split('\n');
    return NaImpressora([&](QPrinter&, QPainter& p) {
        p.setFont(QFont("DejaVu Sans Mono", 5, QFont::Bold));
        int y = 15;
        for (const QString& linha : linhas) {
            Escrever(p, 0, y, "   " + linha);
            y += 15;
        }
    });
}

// Open, one WriteLine per line, then Close, and each step can fail. Every failure calls Abort
// before leaving, and the job counts as printed only once Close succeeds.
bool Bruto(const QStringList& linhas)
{
    TRAWPrinter& impressora = PrintDos();
    if (!impressora.Open()) {
        impressora.Abort();
        return false;
    }
    for (const QString& linha : linhas)
        if (!impressora.WriteLine(TRAWPrinter::PrintableText(linha))) {
            impressora.Abort();
            return false;
        }
    if (!impressora.Close()) {
        impressora.Abort();
        return false;
    }
    return true;
}

} // namespace

bool ImprimirMemo(const QString& modelo, int tamanhoFonte, const QStringList* memo)
{
    // A null memo means the session's MemoApoio; an empty list is not null and is printed as it
    // is.
    const QStringList linhas = memo ? *memo : EstadoVariaveis().MemoApoio;
    static const QString termicas = "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,TÉRMICA COM ENDEREÇO,BEMATECH - "
                                    "MP4200TH,BEMATECH - MP4000TH,BEMATECH - MP2100TH,BEMATECH - MP2500TH,"
                                    "BEMATECH - MP20MI";
    bool ok = false;
    QString impressora = ImpressoraAtual();
    QString motivo;
    if (modelo == "Laser ou Deskjet") {
        ok = Laser(linhas);
    } else if (modelo.contains("cartaocredito")) {
        ok = Cartao(linhas, tamanhoFonte, true);
        Clock::pause(1000); // the driver of some voucher printers loses a job closed at once
    } else if (modelo == "Procomp") {
        ok = Procomp();
    } else if (modelo == "Elgin") {
        ok = Cartao(linhas, tamanhoFonte, true);
    } else if (!modelo.trimmed().isEmpty() && termicas.contains(modelo.toUpper())) {
        // The model is looked for inside the list, so "Epson TM-T20" matches whatever its case,
        // and so does a part of a name. Any string contains the empty one, hence the test for a
        // blank model first. These printers get no page breaks.
        ok = Cartao(linhas, tamanhoFonte, false);
    } else {
        // The raw way has its own printer, so the failure message must name that one instead of
        // the current printer. It is also the only way that gives a reason.
        impressora = PrintDos().PrinterName;
        ok = Bruto(linhas);
        if (!ok)
            motivo = PrintDos().lastError();
    }
    // A voucher that did not print is never lost in silence.
    if (!ok)
        Falhou(impressora, motivo);
    return ok;
}
