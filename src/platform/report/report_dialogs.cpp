/*
 * Shows the modal preview and printer windows, and keeps the one ReportDialogs object that callers
 * reach them through. preview builds its window on the stack and returns once it closes.
 * InstallReportDialogs swaps the shared object, which InstalledReportDialogs hands out by
 * reference.
 */
#include "platform/report/report_dialogs.h"

#include "platform/report/report_preview.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

void ReportDialogs::preview(const PreparedReport& report, const PreviewRequest& request)
{
    // exec blocks until the window closes, so the lambdas may hold references to janela and
    // request, and the report has to live only as long as this call. The child widgets are
    // destroyed with janela.
    QDialog janela(QApplication::activeWindow());
    janela.setWindowTitle(request.caption);
    janela.resize(900, 700);
    auto* vista = new ReportPreview(&janela);
    vista->setReport(&report);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const QString& texto, auto acao) {
        auto* b = new QPushButton(texto, &janela);
        QObject::connect(b, &QPushButton::clicked, &janela, acao);
        botoes->addWidget(b);
    };
    botao(QStringLiteral("<<"), [vista] { vista->firstPage(); });
    botao(QStringLiteral("<"), [vista] { vista->previousPage(); });
    botao(QStringLiteral(">"), [vista] { vista->nextPage(); });
    botao(QStringLiteral(">>"), [vista] { vista->lastPage(); });
    botao(QStringLiteral("+"), [vista] { vista->setZoom(vista->zoom() + 10); });
    botao(QStringLiteral("-"), [vista] { vista->setZoom(vista->zoom() - 10); });
    auto* pagina = new QLabel(&janela);
    botoes->addWidget(pagina);
    // Connected ahead of the setCurrentPage call below, so that a viewChanged sent by it already
    // reaches the label.
    QObject::connect(vista, &ReportPreview::viewChanged, pagina, [pagina](int atual, int total, int) {
        pagina->setText(QStringLiteral("%1/%2").arg(atual).arg(total));
    });
    botoes->addStretch();
    if (request.print)
        botao(QStringLiteral("Imprimir"), [&request] { request.print(); });
    botao(QStringLiteral("Fechar"), [&janela] { janela.accept(); });
    auto* coluna = new QVBoxLayout(&janela);
    coluna->addLayout(botoes);
    coluna->addWidget(vista, 1);
    vista->setCurrentPage(1);
    janela.exec();
}

bool ReportDialogs::setupPrinter(QPrinter& printer)
{
    QPrintDialog dialogo(&printer, QApplication::activeWindow());
    return dialogo.exec() == QDialog::Accepted;
}

namespace {
std::unique_ptr<ReportDialogs>& installedDialogs()
{
    // Built on first use, so it is there even for a caller that runs during static initialisation.
    static std::unique_ptr<ReportDialogs> dialogs = std::make_unique<ReportDialogs>();
    return dialogs;
}
} // namespace

void InstallReportDialogs(std::unique_ptr<ReportDialogs> dialogs)
{
    // The previous object is destroyed here, so a reference taken earlier from
    // InstalledReportDialogs must not be used afterwards.
    installedDialogs() = dialogs ? std::move(dialogs) : std::make_unique<ReportDialogs>();
}

ReportDialogs& InstalledReportDialogs()
{
    return *installedDialogs();
}

} // namespace report
