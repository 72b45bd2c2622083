#pragma once

typedef struct _http_s http_t;

// How long a talk with the print scheduler waits for each answer: one that stops answering (hung
// with its socket open) or cannot be reached fails the print or leaves the printer lists short,
// never the program waiting on it.
inline constexpr int EsperaAgendadorImpressaoMs = 5000;

// A connection of its own to this machine's print scheduler (the one CUPS is set to) that gives up
// after `esperaMs` without an answer, closed when the object goes. The library's default
// connection waits for as long as a scheduler that took the request stays silent. A scheduler out
// of reach leaves `http()` null; the calls given a null connection fail at once, with the
// library's last error telling why.
class ConexaoAgendadorImpressao
{
public:
    explicit ConexaoAgendadorImpressao(int esperaMs = EsperaAgendadorImpressaoMs);
    ~ConexaoAgendadorImpressao();
    ConexaoAgendadorImpressao(const ConexaoAgendadorImpressao&) = delete;
    ConexaoAgendadorImpressao& operator=(const ConexaoAgendadorImpressao&) = delete;

    http_t* http() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }

private:
    http_t* http_ = nullptr;
};
