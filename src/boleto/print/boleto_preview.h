#pragma once

#include "platform/report/prepared_report.h"

#include <QWidget>
#include <memory>

class QLabel;
namespace report {
class ReportPreview;
}

// The preview of a boleto print: the pages, moving between them, printing them and saving them
// as the PDF the print component names. A window of its own that frees itself when closed.
class TZEDiBoletoPreview : public QWidget
{
    Q_OBJECT
public:
    struct Saida
    {
        QString arquivoPdf;
        QString senhaPdf;
        QString impressora;
        int copias = 1;
        bool confirmarImpressora = true;
        QString tituloTrabalho;
    };
    TZEDiBoletoPreview(std::shared_ptr<const report::PreparedReport> paginas, const QString& titulo,
                       Saida saida);

    report::ReportPreview* preview() const { return preview_; }
    // The buttons' actions, for the window and for tests.
    bool imprimir();
    // Writes the PDF; returns its name, empty when it could not be written (the user is told).
    QString salvarPdf();

private:
    std::shared_ptr<const report::PreparedReport> paginas_;
    Saida saida_;
    report::ReportPreview* preview_;
    QLabel* pagina_;
};

void AbrirPreviewBoleto(std::shared_ptr<const report::PreparedReport> paginas, const QString& titulo,
                        TZEDiBoletoPreview::Saida saida);
