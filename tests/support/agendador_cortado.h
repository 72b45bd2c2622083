/*
 * Puts a Unix-socket relay between a print client and the scheduler, run by one background thread
 * that the constructor starts and the destructor stops. The thread takes connections one after
 * another and copies bytes both ways, watching only what the client sends. Once the cut is made it
 * lasts for the object's life, and later connections are accepted and closed at once. A pipe wakes
 * the thread from its waits, which have no time limit.
 */
#pragma once

// A relay in front of the harness's print scheduler that passes every request until the client
// starts sending a job's document, then cuts that connection and turns every later one away: the
// job exists at the scheduler, its document never arrives (a network lost between the two).
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <atomic>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class AgendadorCortadoNoDocumento
{
public:
    AgendadorCortadoNoDocumento(const QString& caminho, const QString& agendador)
        : caminho_(caminho.toUtf8()), agendador_(agendador.toUtf8())
    {
        escuta_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco = endereco_de(caminho_);
        // Clients that connect while another is being served wait in this queue of 16.
        ouvindo_ = escuta_ >= 0 && ::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) == 0 &&
                   ::listen(escuta_, 16) == 0;
        if (ouvindo_ && ::pipe(acorda_) == 0)
            linha_ = std::thread([this] { rodar(); });
    }
    ~AgendadorCortadoNoDocumento()
    {
        // Set before the wake-up byte, so that the woken thread finds it true. The descriptors are
        // closed only after the join, since the thread polls them until it ends.
        parar_ = true;
        if (acorda_[1] >= 0)
            (void)::write(acorda_[1], "x", 1);
        if (linha_.joinable())
            linha_.join();
        for (int fd : {escuta_, acorda_[0], acorda_[1]})
            if (fd >= 0)
                ::close(fd);
        ::unlink(caminho_.constData());
    }
    AgendadorCortadoNoDocumento(const AgendadorCortadoNoDocumento&) = delete;
    AgendadorCortadoNoDocumento& operator=(const AgendadorCortadoNoDocumento&) = delete;

    bool ouvindo() const { return ouvindo_; }
    bool cortou() const { return cortou_; }

private:
    static sockaddr_un endereco_de(const QByteArray& caminho)
    {
        sockaddr_un endereco = {};
        endereco.sun_family = AF_UNIX;
        // At most one byte less than the field is copied, so the zeroed structure keeps its
        // terminating null.
        std::copy_n(caminho.begin(), std::min<size_t>(caminho.size(), sizeof(endereco.sun_path) - 1),
                    endereco.sun_path);
        return endereco;
    }

    void rodar()
    {
        while (!parar_) {
            pollfd espera[2] = {{escuta_, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
            // The wake-up byte is never read from the pipe, so it stays visible to this wait and
            // to the one in `repassar`.
            if (::poll(espera, 2, -1) <= 0 || (espera[1].revents & POLLIN))
                return;
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente < 0)
                continue;
            if (!cortou_)
                repassar(cliente);
            ::close(cliente);
        }
    }

    // One connection at a time, as the raw printer keeps one while it opens the job.
    void repassar(int cliente)
    {
        const int servidor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco = endereco_de(agendador_);
        // With no scheduler to reach, the client is just dropped and `cortou_` stays false.
        if (servidor < 0 || ::connect(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) != 0) {
            if (servidor >= 0)
                ::close(servidor);
            return;
        }
        QByteArray doCliente;
        char buf[8192];
        while (!parar_) {
            pollfd espera[3] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
            if (::poll(espera, 3, -1) <= 0 || (espera[2].revents & POLLIN))
                break;
            if (espera[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::read(cliente, buf, sizeof buf);
                if (n <= 0)
                    break;
                // Gathered over the whole connection, because the attribute's name may arrive
                // split between two reads, "last-doc" and then "ument".
                doCliente.append(buf, n);
                // The document's request names its last-document attribute; the job's creation
                // does not.
                if (doCliente.contains("last-document")) {
                    // Set before either socket closes, so a client that sees its connection end
                    // already finds `cortou()` true. The bytes just read are not passed on.
                    cortou_ = true;
                    break;
                }
                if (::write(servidor, buf, size_t(n)) != n)
                    break;
            }
            if (espera[1].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::read(servidor, buf, sizeof buf);
                if (n <= 0 || ::write(cliente, buf, size_t(n)) != n)
                    break;
            }
        }
        ::close(servidor);
    }

    QByteArray caminho_;
    QByteArray agendador_;
    int escuta_ = -1;
    int acorda_[2] = {-1, -1};
    bool ouvindo_ = false;
    std::atomic<bool> parar_{false};
    std::atomic<bool> cortou_{false};
    std::thread linha_;
};
