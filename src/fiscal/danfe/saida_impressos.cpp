#include "fiscal/danfe/saida_impressos.h"

#include "fiscal/danfe/report_fortes.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "platform/print/print_scheduler.h"
#include "platform/report/report_dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace {

// Hands a PDF to the print scheduler as a job of the printer's own, checking every step: the
// scheduler's refusal reaches the caller instead of passing for a printed document (the system
// printer's own job submission only warns on the console).
void EnviarAoSpooler(const QByteArray& pdf, const QString& impressora, int copias, const QString& titulo)
{
    const QByteArray fila = impressora.toUtf8();
    const QByteArray documento = (titulo.isEmpty() ? QStringLiteral("DANFE") : titulo).toUtf8();
    // A scheduler that stays silent fails the print instead of holding the program.
    const ConexaoAgendadorImpressao conexao;
    auto falhou = [&](const QString& etapa) {
        throw EZEDiNFeException(
            QStringLiteral("Não foi possível imprimir %1 na impressora %2: %3 - %4")
                .arg(titulo, impressora, etapa, conexao.motivoFalha()));
    };
    if (!conexao)
        falhou(QStringLiteral("servidor de impressão indisponível"));
    if (!conexao.filaExiste(fila))
        throw EZEDiNFeException(QStringLiteral("Impressora não encontrada [%1]").arg(impressora));
    cups_option_t* opcoes = nullptr;
    int quantas = 0;
    quantas = cupsAddOption("copies", QByteArray::number(std::max(1, copias)).constData(), quantas, &opcoes);
    quantas = cupsAddOption("sides", "one-sided", quantas, &opcoes);
    const int trabalho = conexao.criarTrabalho(fila, documento, quantas, opcoes);
    cupsFreeOptions(quantas, opcoes);
    if (trabalho <= 0)
        falhou(QStringLiteral("trabalho não criado"));
    if (cupsStartDocument(conexao.http(), fila.constData(), trabalho, documento.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(conexao.http(), fila.constData(), trabalho, 0);
        falhou(QStringLiteral("documento não iniciado"));
    }
    if (cupsWriteRequestData(conexao.http(), pdf.constData(), size_t(pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(conexao.http(), fila.constData());
        cupsCancelJob2(conexao.http(), fila.constData(), trabalho, 0);
        falhou(QStringLiteral("dados não enviados"));
    }
    if (!conexao.terminarDocumento(fila))
        falhou(QStringLiteral("trabalho não aceito"));
}

} // namespace

void ImprimirNaImpressora(const report::PreparedReport& paginas, const TZEDiDFeReport& componente,
                          bool mostrarSetup)
{
    // A printout meant for a printer this machine does not have is a failed print, never a job on
    // whichever printer happens to be the default (the setup dialog still lets the user choose).
    const QString nome = componente.Impressora.trimmed();
    if (!nome.isEmpty() && !mostrarSetup &&
        !QPrinterInfo::availablePrinterNames().contains(nome, Qt::CaseInsensitive))
        throw EZEDiNFeException(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
    QPrinter impressora(QPrinter::HighResolution);
    TDFeReportFortes::AjustarReport(impressora, componente);
    if (mostrarSetup && !report::InstalledReportDialogs().setupPrinter(impressora))
        return;
    if (!impressora.isValid() || impressora.printerName().isEmpty())
        throw EZEDiNFeException(QStringLiteral("Nenhuma impressora disponível para imprimir ") +
                                paginas.title);
    // The pages go as a PDF job, which the scheduler's filters turn into what the printer speaks.
    QBuffer pdf;
    pdf.open(QIODevice::ReadWrite);
    report::PdfInfo info;
    info.title = paginas.title;
    if (!report::WritePdf(paginas, pdf, info))
        throw EZEDiNFeException(QStringLiteral("Não foi possível preparar ") + paginas.title +
                                QStringLiteral(" para impressão"));
    EnviarAoSpooler(pdf.data(), impressora.printerName(), impressora.copyCount(), paginas.title);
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
    }
    if (!stream.isOpen() || !stream.isWritable())
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF ") + info.title +
                                QStringLiteral(": o destino não está aberto para gravação"));
    if (auto* arquivo = qobject_cast<QFileDevice*>(&stream)) {
        arquivo->resize(0);
        arquivo->seek(0);
    }
    if (!report::WritePdf(paginas, stream, info))
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF ") + info.title);
    // The PDF writer does not see a write that failed (a full disk): the file says so itself.
    if (auto* arquivo = qobject_cast<QFileDevice*>(&stream);
        arquivo && (!arquivo->flush() || arquivo->error() != QFileDevice::NoError))
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar PDF ") + info.title + QStringLiteral(": ") +
                                arquivo->errorString());
}
