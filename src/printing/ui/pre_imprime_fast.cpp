/*
 * Shows a prepared report in a modal window and lets the user save it as PDF or spreadsheet, mail
 * it or print it. Every output works from the same relatorio_, which the dialog shares and the
 * preview reads through a bare pointer. The PDF goes through a panel inside the window in two
 * steps, while the spreadsheet and the printer use dialogs. Zoom changes pass through definirZoom,
 * which keeps the number, the box and the preview in step. The caller builds the object and calls
 * mostrar; the destructor brings back the form to return to.
 */
#include "printing/ui/pre_imprime_fast.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialog_service.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/preview_window_parts.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>

using visualizador::BotaoBarra;

TPreImprimeFast::TPreImprimeFast(std::shared_ptr<report::PreparedReport> relatorio, QWidget* parent)
    : QDialog(parent), relatorio_(std::move(relatorio))
{
    setObjectName("PreImprimeFast");
    setWindowTitle("Visualizador de Impressão - Fast");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    // BtZoomMais and BtZoomMenus are used by the connects and by LigarCaixaZoom further down, so
    // this call has to stay ahead of them.
    visualizador::BotoesSaidaZoom(this, barra);
    BtProxima = BotaoBarra(this, barra, "BtProxima", ">", "Próxima página");
    BtAnterior = BotaoBarra(this, barra, "BtAnterior", "<", "Página Anterior");
    BtPrimeira = BotaoBarra(this, barra, "BtPrimeira", "|<", "Primeira página");
    BtUltima = BotaoBarra(this, barra, "BtUltima", ">|", "Última página");
    BtCalcular = BotaoBarra(this, barra, "BtCalcular", "Máquina", "Calculadora");
    BtExcel = BotaoBarra(this, barra, "BtExcel", "Excel", "Salvar em formato Excel");
    BtPdf = BotaoBarra(this, barra, "BtPdf", "PDF", "Salvar em formato PDF");
    BtEmail = BotaoBarra(this, barra, "BtEmail", "E-mail", "Enviar Email");
    BtImpressao = BotaoBarra(this, barra, "BtImpressao", "Imprima", "Enviar para Impressora");
    // The box holds a factor, not a percentage: 1 stands for a preview zoom of 100 and 1.5 for
    // 150.
    spZoom = new QLineEdit("1", this);
    spZoom->setMaximumWidth(50);
    barra->addWidget(spZoom);
    barra->addWidget(new QLabel("%", this));
    LblPreviewPage = new QLabel("1/1", this);
    barra->addWidget(LblPreviewPage);
    barra->addStretch();
    frxPreview1 = new report::ReportPreview(this);
    layout->addWidget(frxPreview1, 1);
    connect(frxPreview1, &report::ReportPreview::viewChanged, this, [this](int pagina, int total, int) {
        LblPreviewPage->setText(QString("%1 / %2").arg(pagina).arg(total));
    });

    PnGravar = new QFrame(this);
    PnGravar->setFrameShape(QFrame::Panel);
    PnGravar->setAutoFillBackground(true);
    auto* g = new QGridLayout(PnGravar);
    LbGravar = new QLabel(" Gravar Arquivo", PnGravar);
    GravarDiretorio = new QLineEdit(PnGravar);
    FileName = new QLineEdit(PnGravar);
    BtGravar = new QPushButton("&Gravar", PnGravar);
    BtCancelar = new QPushButton("Cancela ( Esc )", PnGravar);
    GravarDiretorio->setObjectName("GravarDiretorio");
    GravarArquivos = new QListWidget(PnGravar);
    GravarArquivos->setObjectName("GravarArquivos");
    FileName->setObjectName("FileName");
    g->addWidget(LbGravar, 0, 0, 1, 2);
    g->addWidget(GravarDiretorio, 1, 0, 1, 2);
    g->addWidget(GravarArquivos, 2, 0, 1, 2);
    // The page range is shown as in the other previews, but a template's file always holds every
    // page.
    auto* faixa = new QGroupBox(" Faixa de Gravação ", PnGravar);
    faixa->setObjectName("GrupoFaixaGravacao");
    auto* gf = new QGridLayout(faixa);
    auto* todas = new QRadioButton("Todas", faixa);
    todas->setChecked(true);
    gf->addWidget(todas, 0, 0, 1, 3);
    gf->addWidget(new QRadioButton("Página", faixa), 1, 0);
    gf->addWidget(new QLineEdit("1", faixa), 1, 1);
    gf->addWidget(new QLineEdit("1", faixa), 1, 2);
    g->addWidget(faixa, 3, 0, 1, 2);
    g->addWidget(new QLabel(" Nome Arquivo :", PnGravar), 4, 0);
    g->addWidget(FileName, 4, 1);
    g->addWidget(BtGravar, 5, 0);
    g->addWidget(BtCancelar, 5, 1);
    PnGravar->hide();

    visualizador::LigarPaginas(this, frxPreview1);
    // Each click moves a whole unit: 1, 2, 3. Going down from 1 asks for 0, which definirZoom
    // raises to 0.25, and the next click up then gives 1.25.
    connect(BtZoomMais, &QPushButton::clicked, this, [this] { definirZoom(zoom_ + 1); });
    connect(BtZoomMenus, &QPushButton::clicked, this, [this] { definirZoom(zoom_ - 1); });
    connect(BtCalcular, &QPushButton::clicked, this, [] { AbrirCalculadora("M"); });
    connect(BtExcel, &QPushButton::clicked, this, &TPreImprimeFast::BtExcelClick);
    connect(BtPdf, &QPushButton::clicked, this, &TPreImprimeFast::BtPdfClick);
    connect(BtEmail, &QPushButton::clicked, this, &TPreImprimeFast::BtEmailClick);
    connect(BtImpressao, &QPushButton::clicked, this, &TPreImprimeFast::BtImpressaoClick);
    connect(BtGravar, &QPushButton::clicked, this, &TPreImprimeFast::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, PnGravar, &QWidget::hide);
    // The list follows the folder while it is typed, and also when BtPdfClick puts a different
    // folder in the field.
    connect(GravarDiretorio, &QLineEdit::textChanged, this, &TPreImprimeFast::listarArquivos);
    connect(GravarArquivos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { FileName->setText(item->text()); });
    // Runs on Enter and when the box loses the focus. A decimal comma is accepted, so "1,5" gives
    // 1.5; text that is not a number falls back to 1, and "0,1" is raised to 0.25.
    connect(spZoom, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double fator = spZoom->text().replace(',', '.').toDouble(&ok);
        definirZoom(ok ? fator : 1);
    });
    visualizador::LigarCaixaZoom(spZoom, BtZoomMais, BtZoomMenus, false);
    frxPreview1->setReport(relatorio_.get());
    // Comes last because it writes to both spZoom and the preview, which must exist by then.
    definirZoom(1);
}

void TPreImprimeFast::mostrar()
{
    // The preview stands above the window it was opened from (a maximised cash desk), not behind.
    QWidget* dono = QApplication::activeWindow();
    // The active window was read before this line, since showing the dialog can make the dialog
    // itself the active one.
    showMaximized();
    // The native handle is only there once the window has been shown, so the link can't be made
    // earlier. A dialog with a parent widget is skipped, because Qt ties it to that parent's
    // window by itself.
    if (dono && dono != this && !parentWidget() && windowHandle() && dono->windowHandle())
        windowHandle()->setTransientParent(dono->windowHandle());
    raise();
    activateWindow();
    spZoom->setFocus();
    // The lines after this one run once the dialog has been closed, so the focus is not taken from
    // the preview while it is in use.
    ExecModal(*this);
    // The control the screen asked for gets the focus back.
    if (QWidget* foco = FocoRetornoRelatorio.data()) {
        // The window is activated first because setFocus only takes effect inside the active
        // window.
        foco->activateWindow();
        foco->setFocus();
    }
}

TPreImprimeFast::~TPreImprimeFast()
{
    // Tied to the destruction of the object and not to its closing: a dialog that is closed but
    // still alive doesn't bring the form back.
    if (FormRetornoRelatorio)
        FormAberto(FormRetornoRelatorio, wsMaximized, 1);
}

void TPreImprimeFast::definirZoom(double fator)
{
    // The floor of 0.25 keeps zero and negative factors away from the preview; no upper limit is
    // set here.
    zoom_ = std::max(0.25, fator);
    // Three significant digits are shown while zoom_ keeps the full value: 1.256 appears as 1.26
    // and the preview gets 126, rounded from 125.6. Setting the text doesn't emit editingFinished,
    // so the handler in the constructor isn't entered again.
    spZoom->setText(QString::number(zoom_, 'g', 3));
    frxPreview1->setZoom(qRound(zoom_ * 100));
}

void TPreImprimeFast::BtPdfClick()
{
    // This only prepares and opens the panel; the file is written by BtGravarClick.
    GravarDiretorio->setText(CaminhoSistema("Pdf"));
    LbGravar->setText("Defina o Nome e Local de Gravação do Arquivo PDF");
    FileName->clear();
    // Called explicitly because textChanged is not emitted when the folder is the same as at the
    // last opening, and files saved since then would be missing from the list.
    listarArquivos();
    visualizador::MostrarPainel(this, PnGravar, FileName);
}

void TPreImprimeFast::listarArquivos()
{
    GravarArquivos->clear();
    // A folder that doesn't exist yet gives an empty list; it is created when the file is saved.
    GravarArquivos->addItems(QDir(GravarDiretorio->text()).entryList({"*.pdf"}, QDir::Files, QDir::Name));
}

void TPreImprimeFast::BtGravarClick()
{
    // Without a name the panel stays open, so the user can fill it in and try again.
    if (!visualizador::NomeArquivoDefinido(FileName))
        return;
    PnGravar->hide();
    // Creates missing parent folders as well and does no harm when the folder exists. Its result
    // isn't tested: if the folder can't be made, WritePdf fails and the user is told there. Spaces
    // around the name are dropped, so folder "docs" with " nota " gives "docs/nota.pdf".
    QDir().mkpath(GravarDiretorio->text());
    // The name is always completed with ".pdf", whatever it ends with.
    const QString nome = GravarDiretorio->text() + "/" + FileName->text().trimmed() + ".pdf";
    if (!report::WritePdf(*relatorio_, nome))
        visualizador::AvisarGravacaoFalhou(nome);
}

void TPreImprimeFast::BtExcelClick()
{
    // A cancelled dialog returns an empty name. The test on nome comes first in the condition
    // below, so nothing is written and no failure is reported in that case.
    const QString nome = ChooseSaveFile(this, "Salvar em formato Excel", CaminhoSistema("xls"), "*.xlsx");
    const QString arquivo = despacho::NomeComExtensao(nome, ".xlsx");
    if (!nome.isEmpty() && !report::WriteXlsx(*relatorio_, arquivo))
        visualizador::AvisarGravacaoFalhou(arquivo);
    // The window closes after a cancel or a failed write too, not only after a successful save.
    close();
}

void TPreImprimeFast::BtEmailClick()
{
    // The pages are turned into image files before the mail window exists, and the list is handed
    // to it before CriarEmailUnico is called; keep that order.
    const QStringList imagens = despacho::PrepararEmail(*relatorio_, true);
    auto* janela = new TFormEmailEnviar;
    janela->ImageFilesMemo = imagens;
    janela->CriarEmailUnico(CaminhoSistema("webmail.htm"), CaminhoSistema("webxml.htm"));
}

void TPreImprimeFast::BtImpressaoClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog fills in printer with the user's choice, and cancelling leaves without printing
    // or any message.
    if (!DialogService::current().choosePrinter(printer, {.parent = this}))
        return;
    // A printer that takes nothing (gone from the machine, a file it cannot write) is told, never
    // passed for a printed report.
    if (!report::PrintReport(*relatorio_, printer))
        AvisarImpressaoNaoFeita(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                   : printer.outputFileName());
}

void TPreImprimeFast::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The up and down arrows change the zoom here like plus and minus; they don't scroll the page.
    case Qt::Key_Up:
    case Qt::Key_Plus:
        BtZoomMais->click();
        break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        BtZoomMenus->click();
        break;
    // Handled here because QDialog's own Escape would reject the dialog even with the save panel
    // open. The first press hides the panel, the next one closes the window.
    case Qt::Key_Escape:
        if (PnGravar->isVisible())
            PnGravar->hide();
        else
            close();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
