/*
 * Shows a text in a read-only window and prints it by the route the printer settings call for. The
 * text comes from a list of lines, a memo control or a file in txt/; MostrarMemo creates the
 * window, and Preparar fills it and stores the three settings the print button reads later. On a
 * click ModoImpressaoMemo picks the route, and the lines are taken back out of the editor. When
 * the model route or the raw route prints nothing, the same lines are offered as pages on a
 * printer the user picks.
 */
#include "printing/ui/show_memo.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "printing/raw_printer.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/printer_choice.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Roll and card printers, by the model names the settings use.
const QString ModelosBobina = "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,EPSON TM-T20,BEMATECH - MP4200TH,"
                              "BEMATECH - MP2100TH,BEMATECH - MP2500TH";
const QString ModelosCartao = "BOBINA 7 CM,BEMATECH - MP20CI,PAPEL DE CARTÃO DE CRÉDITO,BEMATECH - MP20MI,"
                              "BEMATECH - TERMICA,BEMATECH - MP4200,BOBINA 15 CM,BOBINA 10 CM,BOBINA 12 CM";

// The text of a txt/ file: UTF-8 when it reads as such, else the shops' 8-bit code page the
// raw printers use.
QString LerTexto(const QString& caminho)
{
    // A file that cannot be opened gives an empty text, so the viewer opens blank and shows no
    // message.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = arquivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() is lazy: the conversion to QString does the work, so the result must be stored as a
    // QString before hasError() is asked. A byte E7 followed by a plain letter is not valid UTF-8;
    // the whole file is then read again as Latin-1, where that byte is "ç".
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

} // namespace

// The tests run in order of priority: a template model wins even when `direto` is "S", and the
// printer name counts only when neither applies.
ImpressaoMemo ModoImpressaoMemo(const QString& impressora, const QString& modelo, const QString& direto)
{
    if (modelo.contains(".fr3"))
        return ImpressaoMemo::Modelo;
    if (direto == "S")
        return ImpressaoMemo::SomenteFechar;
    // The name is searched for inside the joined lists, which are not split at their commas:
    // "bobina" becomes "BOBINA", is found in "BOBINA 7 CM" and gives PorModelo. The reverse does
    // not hold, so "BOBINA 7 CM X" is not found.
    const QString nome = impressora.toUpper();
    // A name that is part of a listed model counts as that model; an empty name is none.
    if (!nome.isEmpty() && (ModelosBobina.toUpper().contains(nome) || ModelosCartao.toUpper().contains(nome)))
        return ImpressaoMemo::PorModelo;
    // These two names must match in full; a part of one does not count here.
    if (nome == "PROCOMP" || nome == "BEMATECH - MP4000TH")
        return ImpressaoMemo::PorModelo;
    return ImpressaoMemo::Bruta;
}

bool ImprimirLinhasMemo(QPrinter& impressora, const QStringList& linhas, int pontos)
{
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setPointSize(pontos);
    p.setFont(fonte);
    // The area and the line height are both in the printer's pixels, since the painter's metrics
    // are those of its device, so the two can be compared directly.
    const QRect area = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const int altura = p.fontMetrics().lineSpacing();
    // drawText takes y as the baseline, so the first line starts one line height down; at 0 its
    // letters would fall above the printable area.
    int y = altura;
    for (const QString& linha : linhas) {
        // With a line height of 50 and an area of 120, baselines 50 and 100 fit but 150 does not,
        // so the third line opens a new page at 50. The break is made only when another line is
        // waiting, so no blank page follows the last one.
        if (y > area.height()) {
            impressora.newPage();
            y = altura;
        }
        p.drawText(0, y, linha);
        y += altura;
    }
    return p.end();
}

TShowMemoForm::TShowMemoForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("ShowMemoForm");
    // The window deletes itself on closing, so it must be created with new, and its pointer must
    // not be used after a modal run.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    LbExibeRelatorio = new QLabel(this);
    LbExibeRelatorio->setObjectName("LbExibeRelatorio");
    QFont negrito = LbExibeRelatorio->font();
    negrito.setBold(true);
    LbExibeRelatorio->setFont(negrito);
    BtImprime = new QPushButton("&Imprimir", this);
    BtImprime->setObjectName("BtImprime");
    BtImprime->setToolTip("Imprimir ( Alt + I )");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída ( esc )");
    topo->addWidget(LbExibeRelatorio, 1);
    topo->addWidget(BtImprime);
    topo->addWidget(BtSaida);
    raiz->addLayout(topo);
    PnMemo = new QFrame(this);
    PnMemo->setObjectName("PnMemo");
    auto* memo = new QVBoxLayout(PnMemo);
    memo->setContentsMargins(0, 0, 0, 0);
    Memo = new QTextEdit(PnMemo);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setAcceptRichText(false);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->addWidget(Memo);
    raiz->addWidget(PnMemo, 1);
    PnRodape = new QFrame(this);
    PnRodape->setObjectName("PnRodape");
    auto* rodape = new QHBoxLayout(PnRodape);
    LbImpressora = new QLabel(PnRodape);
    LbImpressora->setObjectName("LbImpressora");
    rodape->addWidget(LbImpressora);
    raiz->addWidget(PnRodape);
    connect(BtImprime, &QPushButton::clicked, this, &TShowMemoForm::BtImprimeClick);
    connect(BtSaida, &QPushButton::clicked, this, &TShowMemoForm::BtSaidaClick);
    AjustarTela(this);
}

void TShowMemoForm::Preparar(const QStringList* memo, const QString& arquivo, const QString& alinhamento,
                             const QString& titulo, const QString& impressora, const QString& modelo,
                             const QString& direto)
{
    // Kept for BtImprimeClick, which works out the print route from these three at each click.
    impressora_ = impressora;
    modelo_ = modelo;
    direto_ = direto;
    if (modelo.contains(".fr3"))
        LbImpressora->setText(" Fast impressora = " + PrimeiraMaiuscula(impressora));
    else if (!impressora.isEmpty())
        LbImpressora->setText(" Tipo de impressora = " + PrimeiraMaiuscula(impressora));
    else
        LbImpressora->setText(" Não definido impressora sistema assumirá genérica");
    if (titulo.isEmpty()) {
        PnRodape->hide();
        BtImprime->setEnabled(false);
    }
    LbExibeRelatorio->setText(" " + titulo);
    setWindowTitle(titulo);

    // The memo gets four fifths of the usable height less 120 pixels. For the 1024 x 768 fallback,
    // 768 * 8 / 10 is 614, so at least 494 high; the width is the smaller of 984 and 760.
    const QSize tela = screen() ? screen()->availableGeometry().size() : QSize(1024, 768);
    PnMemo->setMinimumHeight(tela.height() * 8 / 10 - 120);
    PnMemo->setMinimumWidth(std::min(tela.width() - 40, 760));
    // A given list wins and the file name is then ignored; the file is read only when `memo` is
    // null.
    Memo->setPlainText(memo ? memo->join('\n') : LerTexto(CaminhoSistema("txt/" + arquivo)));
    // Alignment belongs to the text blocks, so it is merged over the whole document after the text
    // is in; setPlainText would discard it if it came first. Values other than "C" and "E" leave
    // the default.
    if (alinhamento == "C" || alinhamento == "E") {
        QTextCursor tudo(Memo->document());
        tudo.select(QTextCursor::Document);
        QTextBlockFormat formato;
        formato.setAlignment(alinhamento == "C" ? Qt::AlignHCenter : Qt::AlignLeft);
        tudo.mergeBlockFormat(formato);
    }
}

void TShowMemoForm::ExecutarShowMemo(const QStringList* memo, const QString& arquivo,
                                     const QString& alinhamento, const QString& titulo,
                                     const QString& impressora, const QString& modelo,
                                     const QString& /*nenhum*/, const QString& direto)
{
    Preparar(memo, arquivo, alinhamento, titulo, impressora, modelo, direto);
    // Closing deletes the form, so no member may be used after this line.
    ExecModal(*this);
}

namespace {

// Plain lines on this machine's default printer, as they stand; the text's data never carries a
// printer command. False, with the user told why, when nothing printed.
bool ImprimirLinhasBrutas(const QStringList& linhas)
{
    // The job opens with its first line and closes after the last.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (!ImpressaoDos("P", QString::fromLatin1(TRAWPrinter::PrintableText(linhas[i])), {}, false, {},
                          i == 0, false))
            return false;
    // With no lines no job was opened, so there is none to close and the result is true. Otherwise
    // this call carries no text and only ends the job.
    return linhas.isEmpty() || ImpressaoDos("P", {}, {}, false, {}, false, true);
}

} // namespace

// False covers both a cancelled choice, which shows no message here, and a printer that failed,
// which does.
bool TShowMemoForm::ImprimirEmPaginas(const QStringList& linhas)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(windowTitle().trimmed().isEmpty() ? QString("Memo") : windowTitle().trimmed());
    if (!DialogService::current().choosePrinter(impressora, {.parent = this}))
        return false;
    if (!ImprimirLinhasMemo(impressora, linhas, 10)) {
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir na impressora " +
                            impressora.printerName() + ". Verifique !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    return true;
}

// SomenteFechar closes the window at once and Modelo only after its pages were printed, so a
// cancelled choice leaves the text on screen. The other two routes keep the window open.
void TShowMemoForm::BtImprimeClick()
{
    const ImpressaoMemo modo = ModoImpressaoMemo(impressora_, modelo_, direto_);
    if (modo == ImpressaoMemo::SomenteFechar) {
        close();
        return;
    }
    // An empty text still splits into one empty line, so the list is never empty here.
    const QStringList linhas = Memo->toPlainText().split('\n');
    if (modo == ImpressaoMemo::Modelo) {
        // The program's templates are layouts of its own, none of them made for a free text: the
        // text goes as pages on the printer the user confirms.
        if (ImprimirEmPaginas(linhas))
            close();
        return;
    }
    // Roll and card printers by their model, in the small print of their narrow paper; any other
    // printer takes the plain lines on this machine's default printer. The window stays for
    // another copy.
    const bool impresso = modo == ImpressaoMemo::PorModelo ? ImprimirMemo(impressora_, 7, &linhas)
                                                           : ImprimirLinhasBrutas(linhas);
    // Nothing printed, and the user told why: the text is not lost, it goes as pages on a printer
    // the user picks.
    if (!impresso)
        ImprimirEmPaginas(linhas);
}

void TShowMemoForm::BtSaidaClick()
{
    close();
}

// Preparar copies the text into the editor before the window is shown, so `linhas` needs to live
// only for this call.
void MostrarMemo(const QStringList& linhas, const QString& arquivo, const QString& alinhamento,
                 const QString& titulo, const QString& impressora, const QString& modelo,
                 const QString& nenhum, const QString& direto)
{
    auto* form = new TShowMemoForm(QApplication::activeWindow());
    form->ExecutarShowMemo(&linhas, arquivo, alinhamento, titulo, impressora, modelo, nenhum, direto);
}

void MostrarMemo(const QPlainTextEdit* memo, const QString& arquivo, const QString& alinhamento,
                 const QString& titulo, const QString& impressora, const QString& modelo,
                 const QString& nenhum, const QString& direto)
{
    auto* form = new TShowMemoForm(QApplication::activeWindow());
    if (memo) {
        const QStringList linhas = memo->toPlainText().split('\n');
        form->ExecutarShowMemo(&linhas, arquivo, alinhamento, titulo, impressora, modelo, nenhum, direto);
    } else {
        // Only a null control leads to the file. An empty control still gives a list with one
        // empty line, and the viewer opens blank.
        form->ExecutarShowMemo(nullptr, arquivo, alinhamento, titulo, impressora, modelo, nenhum, direto);
    }
}
