#pragma once

// The CF-e receipt laid out on the banded report layer: the sale (full or summary) and the
// cancellation, sent to the printer the settings name, shown in the preview, written as a PDF or
// HTML file, or written as PDF into a caller's stream.

#include "fiscal/sat/issuing/extrato_sat.h"

#include <QImage>

class QIODevice;
namespace report {
class Report;
}

class TZEDiSATExtratoFortes : public TZEDiSATExtratoBase
{
public:
    TZEDiSATExtratoFortes();

    int LarguraBobina = 302;
    int EspacoFinal = 0;
    int LogoWidth = 77;
    int LogoHeigth = 50;
    bool LogoStretch = false;
    bool LogoAutoSize = true;
    bool LogoCenter = true;
    bool LogoVisible = true;
    // The logo drawn when `Logo` names no picture file that loads (a file that loads is copied
    // here).
    QImage PictureLogo;

    using TZEDiSATExtratoBase::ImprimirExtrato;
    using TZEDiSATExtratoBase::ImprimirExtratoCancelamento;
    using TZEDiSATExtratoBase::ImprimirExtratoResumido;
    // Always PDF into the stream, whatever Filtro says; Filtro is back to its value afterwards.
    void ImprimirExtrato(QIODevice& saida, cfe::TCFe* cfe) override;
    void ImprimirExtratoResumido(QIODevice& saida, cfe::TCFe* cfe) override;
    void ImprimirExtratoCancelamento(QIODevice& saida, cfe::TCFe* cfe, cfecanc::TCFeCanc* canc) override;

    // The report of the current documents, as Imprimir lays it out.
    void Montar(report::Report& relatorio);

protected:
    void Imprimir() override;

private:
    // The file a filter writes: NomeDocumento (or the title) in the PDF folder when it names no
    // folder, with the filter's extension; its folder created.
    QString ArquivoDoFiltro(const QString& titulo, const QString& extensao) const;
};
