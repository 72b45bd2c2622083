#pragma once

// The DAMDFE (the printed companion of a cargo manifest) and the printout of its events, laid out
// on the report layer beside the DANFE: one portrait A4 form, to the printer or preview, to PDF
// files or a stream. Linked to the MDF-e component, it prints the component's manifests and
// events.

#include "fiscal/dfe/dfe_report.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"

class QIODevice;

class TZEDiMDFeDAMDFeRL : public TZEDiDFeReport, public TZEDiMDFeDAMDFeClass
{
public:
    QString NomeClasse() const override { return QStringLiteral("TZEDiMDFeDAMDFeRL"); }

    QString Protocolo;
    bool Cancelada = false;
    bool Encerrado = false;
    bool ImprimeRelacaoDFe = true;
    bool ExibirMunicipioDescarregamento = false;

    void ImprimirDAMDFe(const mdfe::TMDFe* mdfe) override;
    void ImprimirEVENTO(const mdfe::TMDFe* mdfe) override;
    // One file per manifest (the key + "-mdfe.pdf" unless NomeDocumento names it); ArquivoPDF the last.
    void ImprimirDAMDFePDF(const mdfe::TMDFe* mdfe = nullptr);
    void ImprimirDAMDFePDF(QIODevice* stream, const mdfe::TMDFe* mdfe = nullptr);
    // One file per event of the batch (the event id's digits + "-procEventoMDFe.pdf").
    void ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe = nullptr);
    // Appended to what the stream holds: with a manifest given (or none loaded) the first event of
    // its key, else the first event alone; with manifests loaded and none given, every event.
    void ImprimirEVENTOPDF(QIODevice* stream, const mdfe::TMDFe* mdfe = nullptr);

    // With manifests loaded, the folder the files use: the first manifest's emitter, the model
    // and its emission (or today, as the files go).
    QString AjustarPathPDF(const QString& caminho) const override;

private:
    std::vector<const mdfe::TMDFe*> manifestos(const mdfe::TMDFe* mdfe) const;
    const mdfe::TMDFe* manifestoDoEvento(const mdfe::TInfEvento& e, const mdfe::TMDFe* dado) const;
};
