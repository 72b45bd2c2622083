#pragma once

// The NFC-e receipt (DANFC-e, model 65) on a receipt roll, in the preview or as PDF, and the
// receipt of a cancelled NFC-e. On a roll printer of the POS device layer (ModeloImpressora set to
// a command set) the receipt goes to its port as raster graphics; otherwise it prints through the
// system printer named by Impressora.

#include "devices/pos_types.h"
#include "fiscal/danfe/nfce_danfce_class.h"
#include "platform/report/prepared_report.h"

#include <QFont>

class TZEDiNFeDANFCeFortes : public TZEDiNFeDANFCEClass
{
public:
    TZEDiNFeDANFCeFortes();
    QString NomeClasse() const override { return QStringLiteral("TZEDiNFeDANFCeFortes"); }

    int TamanhoLogoHeight = 50;
    int TamanhoLogoWidth = 77;
    QFont FonteLinhaItem;
    // The roll printer's command set; ppTexto prints through the system printer instead.
    TZEDiPosPrinterModelo ModeloImpressora = ppTexto;
    // Its port ("RAW:fila", a serial, USB or network port); empty: the raw queue named by
    // Impressora.
    QString PortaImpressora;
    // Dots across the printable width of the roll (576 on an 80 mm printer at 203 dots to the inch).
    int LarguraImpressoraPontos = 576;

    void ImprimirDANFE(const nfe::TNFe* nota) override;
    void ImprimirDANFECancelado(const nfe::TNFe* nota) override;
    void ImprimirDANFEResumido(const nfe::TNFe* nota) override;
    void ImprimirDANFEPDF(const nfe::TNFe* nota) override;
    void ImprimirDANFEPDF(QIODevice* stream, const nfe::TNFe* nota) override;
    void ImprimirDANFEResumidoPDF(const nfe::TNFe* nota) override;
    void ImprimirDANFEResumidoPDF(QIODevice* stream, const nfe::TNFe* nota) override;
    void ImprimirEVENTO(const nfe::TNFe* nota) override;
    void ImprimirEVENTOPDF(const nfe::TNFe* nota) override;
    void ImprimirEVENTOPDF(QIODevice* stream, const nfe::TNFe* nota) override;

    // The sale or cancellation receipt of a note, laid out.
    report::PreparedReport PrepararRecibo(const nfe::TNFe& nota, bool cancelamento, bool resumido);
    // The text of the note's QR code: its own, or the one the linked component builds.
    QString TextoQRCode(const nfe::TNFe& nota) const;

private:
    enum class Saida { Impressora, PDF };
    const nfe::TNFe& SelecionarNota(const nfe::TNFe* nota) const;
    void GerarRelatorio(bool cancelamento, bool resumido, Saida saida, QIODevice* stream,
                        const nfe::TNFe& nota);
    void imprimir(const report::PreparedReport& paginas);
    void gerarPDFs(const nfe::TNFe* nota, bool resumido);
};
