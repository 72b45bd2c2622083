#pragma once

#include "platform/print/print_scheduler.h"

#include <QObject>
#include <QString>
#include <memory>

// Sends bytes to a printer exactly as given, as a CUPS job of the raw format: no driver
// lays out, renders or translates anything. Receipt and dot-matrix printers take their
// control codes from the text the callers write.
//
// State: 0 closed, 1 printer open (connection to the scheduler, the queue exists), 2 document
// started (a job exists), 3 page started (the document is being sent). Each step runs only
// from the state before it, so a call after a failed one resumes where that one stopped.
class TRAWPrinter : public QObject
{
    Q_OBJECT
public:
    explicit TRAWPrinter(QObject* owner = nullptr);
    ~TRAWPrinter() override;

    QString PrinterName;   // empty: the default printer is taken when opening
    QString DocumentTitle; // the job's name in the printer queue
    // How long each step waits for the print scheduler's answer: a silent scheduler fails the
    // step (the job is never taken), it does not hold the program.
    int EsperaMs = EsperaAgendadorImpressaoMs;

    // This user's default printer (then the scheduler's); true when there is one.
    bool GetDefaultPrinter();
    bool Open();
    bool Close();
    bool Abort();
    qint64 Write(const char* buffer, qint64 count);
    bool WriteString(const QByteArray& text);
    // The text followed by LF then CR, the order the receipt printers of the shops expect.
    bool WriteLine(const QByteArray& text);

    // Data for the printer's text (a product's name, a customer's address) in the printer's
    // Latin-1, without any control code: a name holding ESC p would open the cash drawer, others
    // cut the paper or change the printer's settings. The printer's own commands are written by
    // the caller apart, never inside data.
    static QByteArray PrintableText(const QString& text);

    int state() const { return state_; }
    int jobId() const { return job_; }
    // Why the last step failed, for the message the callers show.
    const QString& lastError() const { return lastError_; }

private:
    void fail(const QString& step);
    void disconnect();
    // Cancels the job at the scheduler; false when it could not be reached.
    bool cancelarTrabalho();

    std::unique_ptr<ConexaoAgendadorImpressao> conexao_;
    http_t* http() const { return conexao_ ? conexao_->http() : nullptr; }
    QByteArray queue_;
    int job_ = 0;
    int state_ = 0;
    bool documentoEnviado_ = false; // state 2 reached again by ending the document
    QString lastError_;
};
