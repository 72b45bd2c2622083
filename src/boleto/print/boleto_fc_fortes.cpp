/*
 * Turns the titles of the linked boleto component into prepared pages and sends them to one
 * output. Imprimir and ImprimirStream run the base class's step and then meet in imprimir, which
 * calls PrepararRelatorio once and chooses by Filtro: PDF, HTML and JPEG write files, while
 * fiNenhum goes to the preview or directly to ImprimirBoletos. The preview window prints through
 * ImprimirBoletos too. Failures to write or print are thrown as EZEDiBoleto.
 */
#include "boleto/print/boleto_fc_fortes.h"

#include "boleto/print/boleto_preview.h"
#include "boleto/print/layouts_boleto.h"
#include "boleto/print/pdf_senha.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"

#include "platform/report/report_output.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

using namespace boleto::impressao;

TZEDiBoletoFCFortes::TZEDiBoletoFCFortes(QObject* owner) : TZEDiBoletoFCClass(owner)
{
    setObjectName(QStringLiteral("ZEDiBoletoFCFortes"));
}

// A handler in OnObterLogo replaces the file completely: even if it leaves the image untouched,
// the file is not tried. When the file does not exist, logo stays as the caller passed it.
void TZEDiBoletoFCFortes::CarregarLogo(QImage& logo, int numeroBanco)
{
    if (OnObterLogo) {
        OnObterLogo(logo, numeroBanco);
        return;
    }
    const QString arquivo = ArquivoLogo(numeroBanco);
    if (QFileInfo::exists(arquivo))
        logo.load(arquivo);
}

// Computes the values of the titles first, then lets the layout place its elements over them. The
// order matters: the layout code may look into the values and the logo while it builds, so both
// are in the context before montar runs.
std::shared_ptr<report::PreparedReport> TZEDiBoletoFCFortes::PrepararRelatorio()
{
    TZEDiBoleto& b = *ZEDiBoleto();
    std::vector<TZEDiTitulo*> titulos;
    // A negative index prints the whole list. With three titles 0 to 2 choose one, and 3 throws.
    if (IndiceImprimirIndividual() >= 0) {
        if (size_t(IndiceImprimirIndividual()) >= b.ListadeBoletos.size())
            throw EZEDiBoleto(
                QStringLiteral("Índice de boleto inválido: %1").arg(IndiceImprimirIndividual()));
        titulos.push_back(b.ListadeBoletos[size_t(IndiceImprimirIndividual())].get());
    } else {
        for (const auto& t : b.ListadeBoletos)
            titulos.push_back(t.get());
    }
    auto valores = std::make_shared<std::vector<ValoresBoleto>>();
    valores->reserve(titulos.size());
    auto linhas = std::make_shared<report::TableSource>(QStringList{QStringLiteral("indice")});
    for (TZEDiTitulo* t : titulos) {
        valores->push_back(CalcularValoresBoleto(*this, *t));
        // The report's rows hold only the position in valores, written as text: the first title
        // gives "0". Rows and values must therefore be added in the same order.
        linhas->addRow({QString::number(valores->size() - 1)});
    }
    // Inside this member function SoftwareHouse is the component's text, which hides the drawing
    // function of the same name. The logo starts empty and is filled on the next line.
    Contexto contexto{valores, {}, SoftwareHouse};
    CarregarLogo(contexto.logoBanco, b.Banco.Numero());
    const ModeloRelatorio& modelo = ModeloDoLayout(LayOut);
    report::Report relatorio;
    relatorio.title = TituloPreviewPadrao();
    relatorio.page.size = modelo.papel == QPageSize::Custom ? QPageSize(modelo.papelMm, QPageSize::Millimeter)
                                                            : QPageSize(modelo.papel);
    relatorio.page.orientation = modelo.orientacao;
    relatorio.page.marginsMm = QMarginsF(MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior);
    relatorio.source = linhas;
    modelo.montar(relatorio, contexto, LayOut);
    return std::make_shared<report::PreparedReport>(report::Prepare(relatorio));
}

// Shared by the component and the preview window. Printer name and copies are set before the
// dialog opens, so it receives them as its starting point; with copias at zero or below the
// printer keeps its own count.
bool ImprimirBoletos(const report::PreparedReport& paginas, const QString& impressora, int copias,
                     bool confirmar, const QString& tituloTrabalho)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!impressora.isEmpty())
        printer.setPrinterName(impressora);
    if (copias > 0)
        printer.setCopyCount(copias);
    if (confirmar &&
        !DialogService::current().choosePrinter(printer, {tituloTrabalho, QApplication::activeWindow()}))
        return false;
    // The job title is set on a copy, since the caller's pages are const and may still be on show
    // in a preview.
    report::PreparedReport trabalho = paginas;
    trabalho.title = tituloTrabalho;
    if (!printer.isValid() || !report::PrintReport(trabalho, printer))
        throw EZEDiBoleto(QStringLiteral("Não foi possível imprimir na impressora [%1]")
                              .arg(printer.printerName().isEmpty() ? impressora : printer.printerName()));
    return true;
}

void TZEDiBoletoFCFortes::Imprimir()
{
    TZEDiBoletoFCClass::Imprimir();
    imprimir(nullptr);
}

void TZEDiBoletoFCFortes::ImprimirStream(QIODevice* saida)
{
    TZEDiBoletoFCClass::ImprimirStream(saida);
    if (Filtro != fiPDF)
        throw EZEDiBoleto(QStringLiteral("Impressão por Stream apenas para o Filtro PDF."));
    imprimir(saida);
}

// A null saida means the usual outputs; otherwise the finished PDF is copied into it, which
// ImprimirStream allows for fiPDF only.
void TZEDiBoletoFCFortes::imprimir(QIODevice* saida)
{
    const std::shared_ptr<report::PreparedReport> paginas = PrepararRelatorio();
    const QString trabalho = QStringLiteral("boleto ") + ZEDiBoleto()->Banco.Nome();
    switch (Filtro) {
    case fiPDF: {
        // For a stream the PDF is first written to a temporary folder, which is removed together
        // with the file when pasta goes out of scope, so the copying has to happen inside this
        // block.
        QTemporaryDir pasta;
        const QString arquivo = saida ? pasta.filePath(QStringLiteral("boleto.pdf")) : NomeArquivo();
        if (!report::WritePdf(*paginas, arquivo))
            throw EZEDiBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        // The password is applied before the file is read back, so the stream receives the locked
        // PDF as well.
        if (!PdfSenha.isEmpty())
            ProtegerPdfComSenha(arquivo, PdfSenha);
        if (saida) {
            QFile pdf(arquivo);
            if (!pdf.open(QIODevice::ReadOnly) || saida->write(pdf.readAll()) < 0)
                throw EZEDiBoleto(QStringLiteral("Não foi possível gravar o PDF no stream"));
        }
        return;
    }
    case fiHTML:
        if (!report::WritePagesHtml(*paginas, NomeArquivo()))
            throw EZEDiBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(NomeArquivo()));
        return;
    case fiJPG: {
        // One picture a page, named after the file without its extension and the page number.
        const QString nome = NomeArquivo();
        // Only a dot after the last slash begins an extension: "saida/boleto.jpg" becomes
        // "saida/boleto", while "saida.d/boleto" is kept whole. The shortened name is set on the
        // component, and the loop reads it from there.
        const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
        const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
        SetNomeArquivo(ponto > barra ? nome.left(ponto) : nome);
        for (int i = 0; i < paginas->pageCount(); ++i) {
            // Page numbers start at 1 and are padded to three digits: boleto001.jpeg,
            // boleto012.jpeg.
            const QString pagina =
                NomeArquivo() + QStringLiteral("%1.jpeg").arg(i + 1, 3, 10, QLatin1Char('0'));
            // 200 dots an inch: the bars of the code stay several dots wide, so a reader takes them.
            if (!report::RenderPage(*paginas, i, 200).save(pagina, "JPEG", 100))
                throw EZEDiBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(pagina));
        }
        return;
    }
    case fiNenhum:
        break;
    }
    if (MostrarPreview) {
        const QString titulo = TituloPreview.isEmpty() ? TituloPreviewPadrao() : TituloPreview;
        // The window opens without blocking, so it gets shared ownership of the pages and its own
        // set of output settings. These are given by position and must follow the field order of
        // Saida.
        AbrirPreviewBoleto(paginas, titulo,
                           {NomeArquivo(), PdfSenha, PrinterName, NumCopias(), MostrarSetup, trabalho});
        return;
    }
    ImprimirBoletos(*paginas, PrinterName, NumCopias(), MostrarSetup, trabalho);
}
