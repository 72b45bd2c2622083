/*
 * Turns a note into a DANFC-e receipt and sends it to a printer, a preview window or a PDF. The
 * public methods settle which note, layout and target apply and hand them to GerarRelatorio, which
 * has PrepararRecibo lay out the pages and then either calls imprimir or writes the PDF. A null
 * note means the first one loaded in the linked component, except in gerarPDFs, which writes one
 * file per loaded note. Cancelada and IndiceNotaImpressao are state shared with the base class for
 * the length of one run, so small scope guards reset them.
 */
#include "fiscal/danfe/nfce_danfce.h"

#include "fiscal/danfe/bobina_escpos.h"
#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/report/report_dialogs.h"

#include <QIODevice>

namespace {

// Clears the flag when the scope ends, by return or by exception. It sets false rather than the
// earlier value, so nested use would clear the flag early.
struct RestaurarFlagRecibo
{
    bool& flag;
    ~RestaurarFlagRecibo() { flag = false; }
};

struct RestaurarIndiceRecibo
{
    int& indice;
    ~RestaurarIndiceRecibo() { indice = 0; }
};

} // namespace

TZEDiNFeDANFCeFortes::TZEDiNFeDANFCeFortes() : FonteLinhaItem(QStringLiteral("Lucida Console"))
{
    FonteLinhaItem.setPointSizeF(7);
    setTipoDANFE(tiNFCe);
}

const nfe::TNFe& TZEDiNFeDANFCeFortes::SelecionarNota(const nfe::TNFe* nota) const
{
    // An explicit note wins, so the linked component is needed only when the caller passes null.
    if (nota)
        return *nota;
    if (!ZEDiNFe())
        throw EZEDiNFeException(QStringLiteral("Componente ZEDiNFe não atribuído"));
    return ZEDiNFe()->NotasFiscais[0].NFe;
}

void TZEDiNFeDANFCeFortes::imprimir(const report::PreparedReport& paginas)
{
    // A roll printer of the device layer takes the receipt as raster; any other goes through the
    // system printer.
    auto naImpressora = [this, &paginas] {
        // The setup dialog is offered only when printing directly; a job started from the preview
        // skips it. On the roll printer an empty port becomes "RAW:" plus the printer name, and a
        // copy count of 0 still prints one receipt.
        if (ModeloImpressora == ppTexto)
            ImprimirNaImpressora(paginas, *this, MostraSetup && !MostraPreview);
        else
            ImprimirNaBobina(paginas, ModeloImpressora,
                             PortaImpressora.isEmpty() ? QStringLiteral("RAW:") + Impressora
                                                       : PortaImpressora,
                             LarguraImpressoraPontos, std::max(1, NumCopias()));
    };
    if (!MostraPreview) {
        naImpressora();
        return;
    }
    report::PreviewRequest pedido;
    pedido.caption = QStringLiteral("DANFC-e");
    // The lambda holds paginas by reference, so it may be called only while this method's argument
    // is alive.
    pedido.print = naImpressora;
    report::InstalledReportDialogs().preview(paginas, pedido);
}

void TZEDiNFeDANFCeFortes::GerarRelatorio(bool cancelamento, bool resumido, Saida saida, QIODevice* stream,
                                          const nfe::TNFe& nota)
{
    const report::PreparedReport paginas = PrepararRecibo(nota, cancelamento, resumido);
    if (saida == Saida::Impressora) {
        imprimir(paginas);
        return;
    }
    // With no pages nothing is written: the stream stays untouched and no file path is recorded.
    if (paginas.pageCount() == 0)
        return;
    report::PdfInfo info;
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    info.title = paginas.title;
    if (stream) {
        GravarPDF(paginas, *stream, info);
        return;
    }
    const QString chave = ChaveDoId(QString::fromStdString(nota.infNFe.Id));
    setArquivoPDF(GravarPDF(paginas, *this, NomeArquivoPDF(chave + QStringLiteral("-nfe.pdf")), info));
}

void TZEDiNFeDANFCeFortes::ImprimirDANFE(const nfe::TNFe* nota)
{
    GerarRelatorio(false, false, Saida::Impressora, nullptr, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirDANFECancelado(const nfe::TNFe* nota)
{
    // Set before the layout runs; the guard then resets it even if selecting the note or printing
    // throws.
    Cancelada = true;
    RestaurarFlagRecibo restaurar{Cancelada};
    GerarRelatorio(true, true, Saida::Impressora, nullptr, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirDANFEResumido(const nfe::TNFe* nota)
{
    GerarRelatorio(false, true, Saida::Impressora, nullptr, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::gerarPDFs(const nfe::TNFe* nota, bool resumido)
{
    // Drops the path of an earlier run, which would otherwise remain if this one yields no pages.
    setArquivoPDF({});
    if (nota) {
        GerarRelatorio(false, resumido, Saida::PDF, nullptr, *nota);
        return;
    }
    if (!ZEDiNFe())
        throw EZEDiNFeException(QStringLiteral("Componente ZEDiNFe não atribuído"));
    // The index follows the loop while each note is laid out, and returns to 0 even when one of
    // them fails.
    RestaurarIndiceRecibo restaurar{IndiceNotaImpressao};
    for (int i = 0; i < ZEDiNFe()->NotasFiscais.Count(); ++i) {
        IndiceNotaImpressao = i;
        GerarRelatorio(false, resumido, Saida::PDF, nullptr, ZEDiNFe()->NotasFiscais[i].NFe);
    }
}

void TZEDiNFeDANFCeFortes::ImprimirDANFEPDF(const nfe::TNFe* nota)
{
    gerarPDFs(nota, false);
}

void TZEDiNFeDANFCeFortes::ImprimirDANFEPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    GerarRelatorio(false, false, Saida::PDF, stream, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirDANFEResumidoPDF(const nfe::TNFe* nota)
{
    setArquivoPDF({});
    GerarRelatorio(false, true, Saida::PDF, nullptr, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirDANFEResumidoPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    GerarRelatorio(false, true, Saida::PDF, stream, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirEVENTO(const nfe::TNFe* nota)
{
    ImprimirDANFECancelado(nota);
}

void TZEDiNFeDANFCeFortes::ImprimirEVENTOPDF(const nfe::TNFe* nota)
{
    setArquivoPDF({});
    GerarRelatorio(true, true, Saida::PDF, nullptr, SelecionarNota(nota));
}

void TZEDiNFeDANFCeFortes::ImprimirEVENTOPDF(QIODevice* stream, const nfe::TNFe* nota)
{
    if (!stream)
        throw EZEDiNFeException(QStringLiteral("AStream precisa estar definido"));
    GerarRelatorio(true, true, Saida::PDF, stream, SelecionarNota(nota));
}
