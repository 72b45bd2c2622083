#pragma once

// The DACTE (the printed companion of a CT-e) and the printout of its events, laid out on the
// report layer beside the DANFE and the DAMDFE: portrait A4, or the A5 half sheet, to the printer or
// preview, to PDF files or a stream. Linked to the CT-e component, it prints the component's
// documents and its event batch.

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/dfe/dfe_report.h"

class QIODevice;

class TZEDiCTeDACTeRL : public TZEDiDFeReport, public TZEDiCTeDACTEClass
{
public:
    explicit TZEDiCTeDACTeRL(TZEDiCTe* componente = nullptr) : componente_(componente) {}
    // The component it prints for stops printing through it.
    ~TZEDiCTeDACTeRL() override;
    QString NomeClasse() const override { return QStringLiteral("TZEDiCTeDACTeRL"); }

    // Links both ways: the new component prints through this DACTE, and the one linked before
    // stops printing through it. Linking the same component again changes nothing.
    void setZEDiCTe(TZEDiCTe* componente) override;
    TZEDiCTe* ZEDiCTe() const override { return componente_; }
    // The linked component is being freed: the link is cleared.
    void ComponenteLiberado(TZEDiCTe* componente) override;

    TpcnTipoImpressao TipoDACTe = tiRetrato;
    TpcnTamanhoPapel TamanhoPapel = tpA4;
    bool Cancelada = false;
    // The EPEC of a document issued under it was registered by the authority: the portrait's
    // observations say so.
    bool EPECEnviado = false;
    // The portrait's footer prints the date and time of the printout (and the user) only when on.
    bool ImprimirHoraSaida = false;
    // Kept with the settings; the layouts print each document's own reply, never this.
    QString Protocolo;
    // The one-line summary (emitter, date, taker, amount) on the receipt stub's top line.
    bool ExibeResumoCanhoto = false;
    // Where the receipt stub goes (the page's top, its foot, or the design's place at the top) and
    // which one it is (the standard one, or the one with the key's bar code).
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    // A picture printed behind the parties when the file exists; else nothing.
    QString MarcadAgua;

    TpcnTipoImpressao TipoDACTE() const override { return TipoDACTe; }
    // The text that stands for a line break in the observations: the linked component's, "|"
    // without one.
    QString MarcaQuebraLinha() const;
    // The PDF folder split by the component's file settings (CNPJ, state registration, date and the
    // model's literal) after the first document of the list.
    QString AjustarPathPDF(const QString& caminho) const override;
    void ImprimirDACTE(const cte::TCTe* cte) override;
    // Each event of the batch as its own job: with documents in the list, with the list's document
    // of its key (or none, the CT-e given ignored); with an empty list, with the CT-e given.
    void ImprimirEVENTO(const cte::TCTe* cte) override;
    // One file per document (the key + "-cte.pdf"); ArquivoPDF the last.
    void ImprimirDACTEPDF(const cte::TCTe* cte = nullptr);
    void ImprimirDACTEPDF(QIODevice* stream, const cte::TCTe* cte = nullptr);
    // One file per event of the batch (the event id's digits + "-procEventoCTe.pdf").
    void ImprimirEVENTOPDF(const cte::TCTe* cte = nullptr);
    // The event printouts into a stream, with the layout's own margins. Without a CT-e each event
    // goes with the list's document of its key; with one, the event of that CT-e's key goes with
    // it, else the batch's first event alone.
    void ImprimirEVENTOPDF(QIODevice* stream, const cte::TCTe* cte = nullptr);
    // The voiding of the component's record (a range of numbers), to the printer or a PDF file
    // (its id's digits + "-procInutCTe.pdf").
    void ImprimirINUTILIZACAO(const cte::TCTe* cte = nullptr);
    void ImprimirINUTILIZACAOPDF(const cte::TCTe* cte = nullptr);

private:
    std::vector<const cte::TCTe*> documentos(const cte::TCTe* cte) const;
    TZEDiCTe* componente_;
};
