#pragma once

#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The window of the template reports: pages with navigation and zoom (in whole pages: 1 is
// 100 %, never under 0.25), printing, spreadsheet and PDF files, and e-mail.
class TPreImprimeFast : public QDialog
{
    Q_OBJECT
public:
    explicit TPreImprimeFast(std::shared_ptr<report::PreparedReport> relatorio, QWidget* parent = nullptr);

    // Shows the window modally.
    void mostrar();
    ~TPreImprimeFast() override;

    report::ReportPreview* frxPreview1;
    QLineEdit* spZoom;
    QLabel* LblPreviewPage;
    QPushButton *BtSair, *BtZoomMais, *BtZoomMenus, *BtProxima, *BtAnterior, *BtPrimeira, *BtUltima,
        *BtCalcular, *BtExcel, *BtPdf, *BtEmail, *BtImpressao;
    QFrame* PnGravar;
    QLabel* LbGravar;
    QLineEdit *GravarDiretorio, *FileName;
    // The PDF files of the folder being saved into; a double click takes a name.
    QListWidget* GravarArquivos;
    QPushButton *BtGravar, *BtCancelar;

    double zoom() const { return zoom_; }
    void definirZoom(double fator);
    void BtPdfClick();
    void BtGravarClick();
    void BtExcelClick();
    void BtEmailClick();
    void BtImpressaoClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listarArquivos();

    std::shared_ptr<report::PreparedReport> relatorio_;
    double zoom_ = 1;
};
