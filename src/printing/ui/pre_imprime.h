#pragma once

#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The preview of the listings, labels and notes: pages with navigation and zoom, and printing
// on a chosen printer with a page range. A printer chosen here stays this user's default
// until the window closes.
class TPreImprime : public QWidget
{
    Q_OBJECT
public:
    TPreImprime();

    // Shows the pages of a report (the window's pages are replaced).
    void PrepararPreImpressao(std::shared_ptr<report::PreparedReport> relatorio);
    const report::PreparedReport* relatorio() const { return relatorio_.get(); }
    // The screen that asked for the report: it comes back when the window closes.
    QPointer<QWidget> FormOrigem;

    report::ReportPreview* MyPrevForm;
    QLabel *PaginaAtual, *TotalPagina;
    QPushButton *ImprimirPreImpressao, *Calcular, *Sair, *Help, *ZoomMais, *ZoomMenus, *Baixo, *Cima, *Fim, *Proxima,
        *Anterior, *Primeira;
    QFrame* EscolherImpressora;
    QComboBox* NomeImpressora;
    QRadioButton *Todas, *FaixaPagina;
    QLineEdit *PaginaInicio, *PaginaFim;
    QPushButton *SigaImpressao, *CancelaImpressao;

    void ImprimirPreImpressaoClick();
    void SigaImpressaoClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<report::PreparedReport> relatorio_;
    // The printer that was current before a printer chosen in this window became the default,
    // by name: the list's positions move as the scheduler's queues come and go.
    std::optional<QString> impressoraAntes_;
};

// The open preview of the listings, when there is one.
extern QPointer<TPreImprime> PreImprime;

// The exit of the listings and notes: a mode beginning with "V" previews, any other prints
// at once on the current printer. "PNF" and "VNF" centre the page on the page-footer band's
// width; the other modes centre the title elements named.
void ImprimirRelatorioQR(QWidget* formRelatorio, report::Report& relatorio, const QString& titulo1,
                         const QString& titulo2, const QString& titulo3, const QString& modo);
