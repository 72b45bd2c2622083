#include "printing/raw_printer.h"

#include <cups/cups.h>

TRAWPrinter::TRAWPrinter(QObject* owner) : QObject(owner) {}

TRAWPrinter::~TRAWPrinter()
{
    // A job left open is discarded, never half printed.
    if (state_ != 0)
        Abort();
}

bool TRAWPrinter::GetDefaultPrinter()
{
    // The user's own default (lpoptions) comes first, then the scheduler's. The name is
    // replaced whatever the answer: without a default it is left empty, so that the next Open
    // fails instead of printing on the printer named before.
    PrinterName.clear();
    const ConexaoAgendadorImpressao conexao(EsperaMs);
    if (!conexao)
        return false;
    cups_dest_t* dest = cupsGetNamedDest(conexao.http(), nullptr, nullptr);
    if (!dest)
        return false;
    PrinterName = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return !PrinterName.isEmpty();
}

void TRAWPrinter::fail(const QString& step)
{
    lastError_ = step + ": " + (conexao_ ? conexao_->motivoFalha() : QString::fromUtf8(cupsLastErrorString()));
}

void TRAWPrinter::disconnect()
{
    conexao_.reset();
}

bool TRAWPrinter::Open()
{
    if (state_ == 0) {
        if (PrinterName.trimmed().isEmpty())
            GetDefaultPrinter();
        const QByteArray name = PrinterName.trimmed().toUtf8();
        if (name.isEmpty()) {
            lastError_ = "nenhuma impressora padrão definida";
            return false;
        }
        conexao_ = std::make_unique<ConexaoAgendadorImpressao>(EsperaMs);
        if (!*conexao_) {
            conexao_.reset();
            fail("servidor de impressão indisponível");
            return false;
        }
        if (!conexao_->filaExiste(name)) {
            lastError_ = "impressora [" + PrinterName + "] não encontrada";
            disconnect();
            return false;
        }
        queue_ = name;
        state_ = 1;
    }
    if (state_ == 1) {
        const QByteArray title = DocumentTitle.toUtf8();
        documentoEnviado_ = false;
        job_ = conexao_->criarTrabalho(queue_, title);
        if (job_ <= 0) {
            fail("não foi possível criar o trabalho de impressão");
            return false;
        }
        state_ = 2;
    }
    if (state_ == 2) {
        const QByteArray title = DocumentTitle.toUtf8();
        if (cupsStartDocument(http(), queue_.constData(), job_, title.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            fail("não foi possível iniciar o documento");
            return false;
        }
        state_ = 3;
    }
    return state_ == 3;
}

bool TRAWPrinter::Close()
{
    if (state_ == 3) {
        if (!conexao_->terminarDocumento(queue_)) {
            fail("o trabalho de impressão não foi aceito");
            return false;
        }
        documentoEnviado_ = true;
        state_ = 2;
    }
    if (state_ == 2) {
        // Reached again by ending the document, the job holds it all. A job whose document never
        // started would wait at the scheduler with nothing to print: it is cancelled, and while
        // the scheduler cannot be reached the printer stays open on it, to be ended by a later
        // call.
        if (!documentoEnviado_ && !cancelarTrabalho())
            return false;
        state_ = 1;
    }
    if (state_ == 1) {
        disconnect();
        state_ = 0;
    }
    return state_ == 0;
}

bool TRAWPrinter::Abort()
{
    if (state_ == 2 || state_ == 3) {
        // What was written is discarded whether the scheduler answers or not.
        cancelarTrabalho();
        state_ = 1;
    }
    if (state_ == 1) {
        disconnect();
        state_ = 0;
    }
    return state_ == 0;
}

bool TRAWPrinter::cancelarTrabalho()
{
    // On the job's own connection, made again to the same scheduler: a document half sent, or a
    // request cut midway, leaves the link unfit for another request, and the scheduler this
    // process asks for may since be another one.
    if (!http() || httpReconnect2(http(), EsperaMs, nullptr) != 0) {
        fail("não foi possível cancelar o trabalho de impressão");
        return false;
    }
    const ipp_status_t status = cupsCancelJob2(http(), queue_.constData(), job_, 0);
    // A job the scheduler has already ended (or no longer knows) needs nothing more.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_POSSIBLE &&
        status != IPP_STATUS_ERROR_NOT_FOUND) {
        fail("não foi possível cancelar o trabalho de impressão");
        return false;
    }
    return true;
}

qint64 TRAWPrinter::Write(const char* buffer, qint64 count)
{
    if (state_ != 3 || count <= 0)
        return 0;
    if (cupsWriteRequestData(http(), buffer, size_t(count)) != HTTP_STATUS_CONTINUE) {
        fail("falha ao enviar à impressora");
        return 0;
    }
    return count;
}

bool TRAWPrinter::WriteString(const QByteArray& text)
{
    if (text.isEmpty())
        return true;
    return Write(text.constData(), text.size()) == text.size();
}

bool TRAWPrinter::WriteLine(const QByteArray& text)
{
    return WriteString(text + "\n\r");
}

QByteArray TRAWPrinter::PrintableText(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    // C0 codes, DEL and the C1 range that some printers read as commands.
    bytes.removeIf([](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || (b >= 0x7f && b < 0xa0);
    });
    return bytes;
}
