#include "fiscal/danfe/saida_impressos.h"

#include "fiscal/danfe/report_fortes.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "platform/report/report_dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QPrinter>

void ImprimirNaImpressora(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                          bool mostrarSetup)
{
    QPrinter impressora(QPrinter::HighResolution);
    TDFeReportFortes::AjustarReport(impressora, componente);
    if (mostrarSetup && !report::InstalledReportDialogs().setupPrinter(impressora))
        return;
    if (!impressora.isValid() || impressora.printerName().isEmpty())
        throw EZEDiNFeException(QStringLiteral("Nenhuma impressora disponível para imprimir ") +
                                paginas.title);
    if (!report::PrintReport(paginas, impressora))
        throw EZEDiNFeException(QStringLiteral("Não foi possível imprimir ") + paginas.title +
                                QStringLiteral(" na impressora ") + impressora.printerName());
}

void ImprimirPaginas(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                     const QString& tituloPreview)
{
    if (!componente.MostraPreview) {
        ImprimirNaImpressora(paginas, componente, componente.MostraSetup);
        return;
    }
    report::PreviewRequest pedido;
    pedido.caption = tituloPreview;
    pedido.print = [&paginas, &componente] { ImprimirNaImpressora(paginas, componente, false); };
    report::InstalledReportDialogs().preview(paginas, pedido);
}

QString GravarPDF(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                  const QString& arquivo, const report::PdfInfo& info)
{
    const QString nome = TDFeReportFortes::AjustarFiltroPDF(componente, arquivo);
    // A DANFE carries the customer's name and document: the file is its user's alone.
    QFile saida(nome);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF. Arquivo: ") + nome +
                                QStringLiteral(" não pode ser gravado: ") + saida.errorString());
    if (!report::WritePdf(paginas, saida, info) || !saida.flush()) {
        saida.close();
        saida.remove();
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF. Arquivo: ") + nome +
                                QStringLiteral(" não pode ser gravado"));
    }
    return nome;
}

void GravarPDF(const report::PreparedReport& paginas, QIODevice& stream, const report::PdfInfo& info)
{
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        if (buffer->isOpen())
            buffer->close();
        buffer->buffer().clear();
        buffer->open(QIODevice::ReadWrite);
    } else if (auto* arquivo = qobject_cast<QFileDevice*>(&stream)) {
        arquivo->resize(0);
        arquivo->seek(0);
    }
    if (!stream.isOpen() || !stream.isWritable())
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF ") + info.title +
                                QStringLiteral(": o destino não está aberto para gravação"));
    if (!report::WritePdf(paginas, stream, info))
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF ") + info.title);
}
