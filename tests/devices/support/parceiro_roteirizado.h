#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <termios.h>
#include <thread>
#include <vector>

// The device at the far end of a port, run by the test on a thread of its own: it records every
// byte it receives and answers requests from a script, as a scale, a printer or a reader would.
// It talks through a descriptor: the master side of a pseudo-terminal or a TCP connection.
class ParceiroRoteirizado
{
public:
    ParceiroRoteirizado() = default;
    ~ParceiroRoteirizado();
    ParceiroRoteirizado(const ParceiroRoteirizado&) = delete;
    ParceiroRoteirizado& operator=(const ParceiroRoteirizado&) = delete;

    // When the bytes received since the last answer hold `pedido`, they are consumed up to its
    // end and `resposta` is sent, `atrasoMs` later; `vezes` answers at most that many times
    // (-1 always).
    void responder(const QByteArray& pedido, const QByteArray& resposta, int vezes = -1, int atrasoMs = 0);
    // Answers computed from the request (the first rule whose request was seen).
    void responderCom(const QByteArray& pedido, std::function<QByteArray()> resposta, int vezes = -1);
    // Sends at once, unasked.
    void enviar(const QByteArray& dados);
    // Stops reading: what the port sends fills the kernel's buffer and then waits.
    void pararDeLer();

    QByteArray recebido() const;
    // Waits (at most 10 s) until `n` bytes have come in all.
    bool aguardarRecebidos(qsizetype n) const;
    void limparRecebido();

protected:
    void iniciar(int descritor);
    void encerrar();

private:
    struct Regra
    {
        QByteArray pedido;
        std::function<QByteArray()> resposta;
        int vezes;
        int atrasoMs = 0;
    };
    struct Agendada
    {
        std::chrono::steady_clock::time_point quando;
        QByteArray dados;
    };
    void executar();
    void escrever(const QByteArray& dados);

    int fd_ = -1;
    int aviso_[2] = {-1, -1};
    std::thread linha_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> lendo_{true};
    mutable std::mutex mutex_;
    mutable std::condition_variable chegou_;
    QByteArray recebido_;
    QByteArray pendente_;
    QByteArray aEnviar_;
    std::vector<Regra> regras_;
    std::vector<Agendada> agendadas_;
};

// A pseudo-terminal pair: the port opens `caminho()` (the slave) as a serial device, the peer
// holds the master.
class ParPty : public ParceiroRoteirizado
{
public:
    ParPty();
    ~ParPty();
    const QString& caminho() const { return caminho_; }
    // The line settings the port last gave the slave side. The kernel's pseudo-terminal keeps
    // the speed, the stop bits, the odd and mark/space parity flags and the flow control, but
    // always reports eight data bits and parity disabled.
    termios linha() const;

private:
    int escravo_ = -1;
    QString caminho_;
};

// A loopback TCP server on a free port; its first connection is the peer.
class ServidorTcpLoopback : public ParceiroRoteirizado
{
public:
    ServidorTcpLoopback();
    ~ServidorTcpLoopback();
    int porta() const { return porta_; }
    bool aguardarConexao() const;

private:
    int escuta_ = -1;
    int porta_ = 0;
    std::thread aceitar_;
    mutable std::mutex mutexConexao_;
    mutable std::condition_variable conectou_;
    bool conectado_ = false;
};
