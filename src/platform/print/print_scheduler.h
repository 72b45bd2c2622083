#pragma once

#include <QByteArray>
#include <QString>

typedef struct _http_s http_t;
typedef struct cups_option_s cups_option_t;

// How long a talk with the print scheduler waits for each answer: one that stops answering (hung
// with its socket open) or cannot be reached fails the print or leaves the printer lists short,
// never the program waiting on it.
inline constexpr int EsperaAgendadorImpressaoMs = 5000;

// A connection of its own to this machine's print scheduler (the one CUPS is set to) that gives up
// after `esperaMs` without an answer, closed when the object goes. The library's default
// connection waits for as long as a scheduler that took the request stays silent. A scheduler out
// of reach leaves `http()` null; the calls given a null connection fail at once, with the
// library's last error telling why.
//
// A queue is looked up and a job made through the requests below, never through the library's
// calls that take a queue's name (looking a printer up by name, making a job): when the scheduler
// does not answer, those go on to ask for the printer again over the library's default
// connection, which waits a minute for each request whatever this connection's bound.
class ConexaoAgendadorImpressao
{
public:
    explicit ConexaoAgendadorImpressao(int esperaMs = EsperaAgendadorImpressaoMs);
    ~ConexaoAgendadorImpressao();
    ConexaoAgendadorImpressao(const ConexaoAgendadorImpressao&) = delete;
    ConexaoAgendadorImpressao& operator=(const ConexaoAgendadorImpressao&) = delete;

    http_t* http() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }

    // Whether the scheduler knows the queue; false too when it cannot be asked or stays silent.
    bool filaExiste(const QByteArray& fila) const;
    // A new job on the queue, with the job's options; its number, or 0 when the scheduler refused
    // it or did not answer (the library's last error tells why).
    int criarTrabalho(const QByteArray& fila, const QByteArray& titulo, int quantasOpcoes = 0,
                      cups_option_t* opcoes = nullptr) const;
    // Ends a document sent after the library's start of a document and reads the scheduler's
    // answer: true only when it took the document. A scheduler that stays silent fails it (the
    // library's own end of a document then reports a success).
    bool terminarDocumento(const QByteArray& fila) const;
    // Why the last request on this connection failed, for the messages: a scheduler that stayed
    // silent is named as such (the library's own text then reads "Success" or "successful-ok").
    QString motivoFalha() const;

private:
    http_t* http_ = nullptr;
};
