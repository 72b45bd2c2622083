#pragma once

#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class Dataset;

// The report window: pages with navigation and zoom, printing on a chosen printer with a page
// range, saving as PDF, spreadsheet, text and web page, and sending by e-mail.
class TPreImprimeNovo : public QWidget
{
    Q_OBJECT
public:
    // `formRelatorio` is the screen that asked for the report: it comes back when the window
    // closes and is never closed by it. `dados`, when given, must outlive the window.
    TPreImprimeNovo(std::shared_ptr<report::PreparedReport> relatorio, QWidget* formRelatorio,
                    const QString& recnoRelatorio, Dataset* dados);
    ~TPreImprimeNovo() override;
    Dataset* dadosRelatorio() const { return dados_; }

    void mostrar();

    report::ReportPreview* rlViewer;
    QLineEdit* spZoom;
    QLabel* LblPreviewPage;
    QPushButton *BtSair, *BtZoomMais, *BtZoomMenus, *BtProxima, *BtAnterior, *BtBaixo, *BtCima, *BtUltima,
        *BtPrimeira, *BtCalcular, *BtEmail, *BtImpressao, *BtPdf, *BtExcel, *BtTxt, *BtVarias, *BtHtml;

    // Print panel.
    QFrame* EscolherImpressora;
    QComboBox* NomeImpressora;
    QRadioButton *Todas, *FaixaPagina;
    QLineEdit *PaginaInicio, *PaginaFim;
    QPushButton *SigaImpressao, *CancelaImpressao;

    // Save panel.
    QFrame* PnGravar;
    QLabel* LbGravar;
    QLineEdit *GravarDiretorio, *FileName;
    QListWidget* GravarArquivos;
    QRadioButton *GravarTodas, *FaixaGravar;
    QLineEdit *GravarInicio, *GravarFim;
    QPushButton *BtGravar, *BtCancelar;
    // The picture files of the web pages saved from this window, in the order written.
    QStringList ImagensHtml;

    void BtImpressaoClick();
    void SigaImpressaoClick();
    void BtSalvarClick(QPushButton* botao);
    void BtGravarClick();
    void BtEmailClick();
    void aplicarZoom();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<report::PreparedReport> relatorio_;
    QPointer<QWidget> formRelatorio_;
    QString recnoRelatorio_;
    Dataset* dados_;
    QString tipoGravar_;
    QStringList mascaraGravar_{"*.htm", "*.html"};
    bool variasPaginas_ = false;

    void listarArquivosGravar();
};
