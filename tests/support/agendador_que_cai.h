#pragma once

// The link to the harness's print scheduler, falling right after a job is made: a relay that
// passes every request and answer until the scheduler's answer to a job's creation, then stops
// listening, hands that answer on as the link's last (it says the connection closes) and drops
// the connection. The job exists at the scheduler, its document can never be sent, and every
// new connection is refused until `religar` brings the link back, passing everything from then on.
// Nothing here depends on time: each step follows from the one before it.
// Made `Emudece`, the link instead hands that answer on and then goes silent on that connection, a
// scheduler hung in the middle of a job: what the client sends is taken and dropped, nothing comes
// back, and the connections after it pass everything.
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class AgendadorQueCai
{
public:
    enum Queda { Cai, Emudece };

    AgendadorQueCai(const QString& caminho, const QString& agendador, Queda queda = Cai)
        : caminho_(caminho.toUtf8()), agendador_(agendador.toUtf8()), queda_(queda)
    {
        escuta_ = escutar();
        if (escuta_ >= 0 && ::pipe(acorda_) == 0)
            linha_ = std::thread([this] { rodar(); });
    }
    ~AgendadorQueCai()
    {
        parar_ = true;
        acordar();
        if (linha_.joinable())
            linha_.join();
        for (int fd : {escuta_, acorda_[0], acorda_[1]})
            if (fd >= 0)
                ::close(fd);
        ::unlink(caminho_.constData());
    }
    AgendadorQueCai(const AgendadorQueCai&) = delete;
    AgendadorQueCai& operator=(const AgendadorQueCai&) = delete;

    bool ouvindo() const { return linha_.joinable(); }
    // The link fell (or went silent) after a job's creation.
    bool caiu() const { return caiu_; }

    // Listens again on the same path; returns once new connections are taken.
    void religar()
    {
        std::unique_lock trava(mutex_);
        pedidoReligar_ = true;
        acordar();
        religado_.wait(trava, [this] { return !pedidoReligar_; });
    }

private:
    static sockaddr_un endereco_de(const QByteArray& caminho)
    {
        sockaddr_un endereco = {};
        endereco.sun_family = AF_UNIX;
        std::copy_n(caminho.begin(), std::min<size_t>(caminho.size(), sizeof(endereco.sun_path) - 1),
                    endereco.sun_path);
        return endereco;
    }

    int escutar() const
    {
        ::unlink(caminho_.constData());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco = endereco_de(caminho_);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) == 0 &&
            ::listen(fd, 16) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    // A connection is refused while nothing listens: the socket's name goes with the socket.
    void pararDeEscutar()
    {
        ::close(escuta_);
        escuta_ = -1;
        ::unlink(caminho_.constData());
    }

    void acordar()
    {
        if (acorda_[1] >= 0)
            (void)::write(acorda_[1], "x", 1);
    }

    // A wake-up: the end of the relay, or the request to listen again. False to stop.
    bool atenderAcordar()
    {
        char c;
        (void)::read(acorda_[0], &c, 1);
        if (parar_)
            return false;
        const std::lock_guard trava(mutex_);
        if (pedidoReligar_) {
            if (escuta_ < 0)
                escuta_ = escutar();
            armado_ = false;
            pedidoReligar_ = false;
            religado_.notify_all();
        }
        return true;
    }

    void rodar()
    {
        while (!parar_) {
            pollfd espera[2] = {{escuta_, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
            if (::poll(espera, 2, -1) <= 0)
                return;
            if ((espera[1].revents & POLLIN) && !atenderAcordar())
                return;
            if (escuta_ < 0 || !(espera[0].revents & POLLIN))
                continue;
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente < 0)
                continue;
            repassar(cliente);
            ::close(cliente);
        }
    }

    // The length of the answer at the head of `dados` once it is whole (status line, header and
    // body, by its length or its chunks); 0 while it is not.
    static qsizetype respostaInteira(const QByteArray& dados, QByteArray& cabecalho)
    {
        const qsizetype fim = dados.indexOf("\r\n\r\n");
        if (fim < 0)
            return 0;
        cabecalho = dados.left(fim + 4);
        const QByteArray minusculo = cabecalho.toLower();
        if (minusculo.startsWith("http/1.1 1") || minusculo.startsWith("http/1.0 1"))
            return fim + 4;
        if (minusculo.contains("transfer-encoding: chunked")) {
            qsizetype pos = fim + 4;
            for (;;) {
                const qsizetype linha = dados.indexOf("\r\n", pos);
                if (linha < 0)
                    return 0;
                bool ok = false;
                const qsizetype tamanho =
                    dados.mid(pos, linha - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return 0;
                pos = linha + 2 + tamanho + 2;
                if (pos > dados.size())
                    return 0;
                if (tamanho == 0)
                    return pos;
            }
        }
        const qsizetype campo = minusculo.indexOf("content-length:");
        const qsizetype corpo = campo < 0
                                    ? 0
                                    : minusculo.mid(campo + 15, minusculo.indexOf("\r\n", campo) - campo - 15)
                                          .trimmed()
                                          .toLongLong();
        return dados.size() >= fim + 4 + corpo ? fim + 4 + corpo : 0;
    }

    // The answer with its connection field saying that the connection closes.
    static QByteArray fechandoConexao(const QByteArray& cabecalho, const QByteArray& resto)
    {
        QList<QByteArray> linhas = cabecalho.left(cabecalho.size() - 4).split('\n');
        QByteArray novo;
        for (QByteArray& l : linhas) {
            if (l.trimmed().toLower().startsWith("connection:"))
                continue;
            novo += l + "\n";
        }
        return novo + "Connection: close\r\n\r\n" + resto;
    }

    // One connection at a time, as the raw printer keeps one while it opens the job.
    void repassar(int cliente)
    {
        const int servidor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco = endereco_de(agendador_);
        if (servidor < 0 ||
            ::connect(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) != 0) {
            if (servidor >= 0)
                ::close(servidor);
            return;
        }
        QByteArray doServidor;
        char buf[8192];
        bool seguir = true;
        bool mudo = false;
        while (seguir && !parar_) {
            // A wake-up ends the connection; the loop of connections takes it.
            pollfd espera[3] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
            if (::poll(espera, 3, -1) <= 0 || (espera[2].revents & POLLIN))
                break;
            if (espera[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::read(cliente, buf, sizeof buf);
                if (n <= 0 || (!mudo && ::write(servidor, buf, size_t(n)) != n))
                    break;
            }
            if (!(espera[1].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = ::read(servidor, buf, sizeof buf);
            if (n <= 0)
                break;
            if (mudo)
                continue;
            doServidor.append(buf, n);
            // Whole answers only are handed on, so that the one to a job's creation can be the last.
            QByteArray cabecalho;
            while (const qsizetype tamanho = respostaInteira(doServidor, cabecalho)) {
                QByteArray resposta = doServidor.left(tamanho);
                doServidor.remove(0, tamanho);
                const bool criouTrabalho = armado_ && resposta.contains("job-uri");
                if (criouTrabalho && queda_ == Emudece) {
                    armado_ = false;
                    caiu_ = true;
                    mudo = true;
                    if (::write(cliente, resposta.constData(), size_t(resposta.size())) != resposta.size())
                        seguir = false;
                    break;
                }
                if (criouTrabalho) {
                    // Nothing listens before the client can read the answer and ask again.
                    pararDeEscutar();
                    caiu_ = true;
                    resposta = fechandoConexao(cabecalho, resposta.mid(cabecalho.size()));
                }
                if (::write(cliente, resposta.constData(), size_t(resposta.size())) != resposta.size() ||
                    criouTrabalho) {
                    seguir = false;
                    break;
                }
            }
        }
        ::close(servidor);
    }

    QByteArray caminho_;
    QByteArray agendador_;
    Queda queda_;
    int escuta_ = -1;
    int acorda_[2] = {-1, -1};
    std::atomic<bool> parar_{false};
    std::atomic<bool> caiu_{false};
    bool armado_ = true; // the relay thread's own once started
    std::mutex mutex_;
    std::condition_variable religado_;
    bool pedidoReligar_ = false;
    std::thread linha_;
};
