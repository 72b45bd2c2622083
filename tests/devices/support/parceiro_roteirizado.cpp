#include "support/parceiro_roteirizado.h"

#include <QList>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

ParceiroRoteirizado::~ParceiroRoteirizado()
{
    encerrar();
}

void ParceiroRoteirizado::iniciar(int descritor)
{
    fd_ = descritor;
    if (::pipe2(aviso_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    linha_ = std::thread([this] { executar(); });
}

void ParceiroRoteirizado::encerrar()
{
    parar_ = true;
    if (aviso_[1] >= 0) {
        const char c = 'x';
        (void)::write(aviso_[1], &c, 1);
    }
    if (linha_.joinable())
        linha_.join();
    for (int& fd : aviso_)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void ParceiroRoteirizado::responderCom(const QByteArray& pedido, std::function<QByteArray()> resposta,
                                       int vezes)
{
    std::lock_guard trava(mutex_);
    regras_.push_back({pedido, std::move(resposta), vezes});
}

void ParceiroRoteirizado::responder(const QByteArray& pedido, const QByteArray& resposta, int vezes,
                                    int atrasoMs)
{
    std::lock_guard trava(mutex_);
    regras_.push_back({pedido, [resposta] { return resposta; }, vezes, atrasoMs});
}

void ParceiroRoteirizado::enviar(const QByteArray& dados)
{
    {
        std::lock_guard trava(mutex_);
        aEnviar_ += dados;
    }
    const char c = 'e';
    (void)::write(aviso_[1], &c, 1);
}

void ParceiroRoteirizado::pararDeLer()
{
    lendo_ = false;
}

QByteArray ParceiroRoteirizado::recebido() const
{
    std::lock_guard trava(mutex_);
    return recebido_;
}

bool ParceiroRoteirizado::aguardarRecebidos(qsizetype n) const
{
    std::unique_lock trava(mutex_);
    return chegou_.wait_for(trava, std::chrono::seconds(10), [&] { return recebido_.size() >= n; });
}

void ParceiroRoteirizado::limparRecebido()
{
    std::lock_guard trava(mutex_);
    recebido_.clear();
    pendente_.clear();
}

void ParceiroRoteirizado::escrever(const QByteArray& dados)
{
    qsizetype escrito = 0;
    while (escrito < dados.size() && !parar_) {
        const ssize_t n = ::write(fd_, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (n > 0) {
            escrito += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 50);
    }
}

void ParceiroRoteirizado::executar()
{
    while (!parar_) {
        pollfd p[2] = {{fd_, short(lendo_ ? POLLIN : 0), 0}, {aviso_[0], POLLIN, 0}};
        // A late answer is due when its time comes, not before.
        int espera = 50;
        {
            std::lock_guard trava(mutex_);
            const auto agora = std::chrono::steady_clock::now();
            for (auto it = agendadas_.begin(); it != agendadas_.end();) {
                if (it->quando <= agora) {
                    aEnviar_ += it->dados;
                    it = agendadas_.erase(it);
                    espera = 0;
                } else {
                    espera = std::min<int>(
                        espera, int(std::chrono::duration_cast<std::chrono::milliseconds>(it->quando - agora)
                                        .count()) +
                                    1);
                    ++it;
                }
            }
        }
        ::poll(p, 2, espera);
        if (p[1].revents & POLLIN) {
            char lixo[64];
            while (::read(aviso_[0], lixo, sizeof lixo) > 0) {
            }
        }
        QByteArray saida;
        {
            std::lock_guard trava(mutex_);
            saida.swap(aEnviar_);
        }
        if (!saida.isEmpty())
            escrever(saida);
        if (!lendo_ || !(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        QList<QByteArray> respostas;
        {
            std::lock_guard trava(mutex_);
            recebido_.append(buffer, n);
            pendente_.append(buffer, n);
            bool achou = true;
            while (achou) {
                achou = false;
                for (Regra& r : regras_) {
                    if (r.vezes == 0)
                        continue;
                    const qsizetype i = pendente_.indexOf(r.pedido);
                    if (i < 0)
                        continue;
                    pendente_.remove(0, i + r.pedido.size());
                    if (r.vezes > 0)
                        --r.vezes;
                    if (r.atrasoMs > 0)
                        agendadas_.push_back(
                            {std::chrono::steady_clock::now() + std::chrono::milliseconds(r.atrasoMs),
                             r.resposta()});
                    else
                        respostas << r.resposta();
                    achou = true;
                    break;
                }
            }
        }
        chegou_.notify_all();
        for (const QByteArray& resposta : respostas)
            escrever(resposta);
    }
}

ParPty::ParPty()
{
    int mestre = -1;
    char nome[256] = {};
    termios modo{};
    ::cfmakeraw(&modo);
    if (::openpty(&mestre, &escravo_, nome, &modo, nullptr) != 0)
        return;
    ::fcntl(mestre, F_SETFD, FD_CLOEXEC);
    ::fcntl(escravo_, F_SETFD, FD_CLOEXEC);
    caminho_ = QString::fromLocal8Bit(nome);
    // The slave stays open here as well, so the port's own open and close never hang up the line.
    iniciar(mestre);
}

ParPty::~ParPty()
{
    encerrar();
    if (escravo_ >= 0)
        ::close(escravo_);
}

termios ParPty::linha() const
{
    termios modo{};
    if (escravo_ < 0 || ::tcgetattr(escravo_, &modo) != 0)
        return {};
    return modo;
}

ServidorTcpLoopback::ServidorTcpLoopback()
{
    escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    socklen_t tamanho = sizeof endereco;
    // A listener that could not open fails the case here, not later as a refused connection
    // that a case expecting one would take for its answer.
    if (escuta_ < 0 || ::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(escuta_, 4) != 0 ||
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        const int erro = errno;
        if (escuta_ >= 0)
            ::close(escuta_);
        throw std::system_error(erro, std::generic_category(), "loopback listener");
    }
    porta_ = ntohs(endereco.sin_port);
    aceitar_ = std::thread([this] {
        pollfd p{escuta_, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0)
            return;
        const int conexao = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexao < 0)
            return;
        iniciar(conexao);
        std::lock_guard trava(mutexConexao_);
        conectado_ = true;
        conectou_.notify_all();
    });
}

ServidorTcpLoopback::~ServidorTcpLoopback()
{
    // A client that never came: wake the accept up.
    ::shutdown(escuta_, SHUT_RDWR);
    if (aceitar_.joinable())
        aceitar_.join();
    encerrar();
    ::close(escuta_);
}

bool ServidorTcpLoopback::aguardarConexao() const
{
    std::unique_lock trava(mutexConexao_);
    return conectou_.wait_for(trava, std::chrono::seconds(10), [this] { return conectado_; });
}
