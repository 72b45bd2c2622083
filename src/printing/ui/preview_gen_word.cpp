#include "printing/ui/preview_gen_word.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"

#include "printing/ui/printer_choice.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

TPreviewGenWord::TPreviewGenWord(QTextDocument* documento, QWidget* parent)
    : QDialog(parent), documento_(documento),
      impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("PreviewGenWord");
    setWindowTitle("Zefra - Visualização de Impressão");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    const auto botao = [&](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        barra->addWidget(b);
        return b;
    };
    BtZoomMenos = botao("Reduzir");
    BtZoomMais = botao("Ampliar");
    BtAnterior = botao("Página Anterior");
    BtProxima = botao("Próxima Página");
    BtAltura = botao("Ajustar Altura");
    BtLargura = botao("+");
    BtImprimir = botao("print");
    barra->addStretch();
    impressora_->setPageSize(QPageSize(QPageSize::A4));
    WPPreview1 = new QPrintPreviewWidget(impressora_.get(), this);
    WPPreview1->setViewMode(QPrintPreviewWidget::FacingPagesView);
    layout->addWidget(WPPreview1, 1);
    connect(WPPreview1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (documento_)
            documento_->print(p);
    });
    connect(BtZoomMenos, &QPushButton::clicked, this, [this] { WPPreview1->zoomOut(1.4); });
    connect(BtZoomMais, &QPushButton::clicked, this, [this] { WPPreview1->zoomIn(1.4); });
    connect(BtAnterior, &QPushButton::clicked, this,
            [this] { WPPreview1->setCurrentPage(WPPreview1->currentPage() - 1); });
    connect(BtProxima, &QPushButton::clicked, this,
            [this] { WPPreview1->setCurrentPage(WPPreview1->currentPage() + 1); });
    connect(BtAltura, &QPushButton::clicked, WPPreview1, &QPrintPreviewWidget::fitInView);
    connect(BtLargura, &QPushButton::clicked, WPPreview1, &QPrintPreviewWidget::fitToWidth);
    connect(BtImprimir, &QPushButton::clicked, this, &TPreviewGenWord::Imprimir);
    WPPreview1->updatePreview();
}

TPreviewGenWord::~TPreviewGenWord() = default;

int TPreviewGenWord::paginas() const
{
    return WPPreview1->pageCount();
}

bool TPreviewGenWord::Imprimir()
{
    if (!documento_)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString nome = ImpressoraAtual();
    if (nome == ImpressoraPdf) {
        QDir().mkpath(PastaImpressoraPdf());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PastaImpressoraPdf() + "/documento-" +
                                  QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz") + ".pdf");
    } else {
        printer.setPrinterName(nome);
    }
    bool ok = printer.isValid() && ImpressoraDisponivel(nome);
    if (ok) {
        printer.setPrintRange(QPrinter::AllPages);
        documento_->print(&printer);
        ok = printer.printerState() != QPrinter::Error;
    }
    // The print button has no other way to say the pages did not go.
    if (!ok)
        AvisarImpressaoNaoFeita(nome);
    return ok;
}
