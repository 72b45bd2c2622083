#pragma once

// Stand-ins for a print scheduler that fails its clients: one hung with its socket open, and the
// process's own choice of scheduler for as long as an object lives.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A scheduler that accepts connections (the system does, on its listening socket) and reads
// nothing, answers nothing: a print server hung with its socket open.
class AgendadorMudo
{
public:
    explicit AgendadorMudo(const QString& caminho) : caminho_(caminho.toUtf8())
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco = {};
        endereco.sun_family = AF_UNIX;
        if (socket_ < 0 || size_t(caminho_.size()) >= sizeof(endereco.sun_path))
            return;
        std::copy(caminho_.begin(), caminho_.end(), endereco.sun_path);
        ouvindo_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) == 0 &&
                   ::listen(socket_, 16) == 0;
    }
    ~AgendadorMudo()
    {
        if (socket_ >= 0)
            ::close(socket_);
        ::unlink(caminho_.constData());
    }
    AgendadorMudo(const AgendadorMudo&) = delete;
    AgendadorMudo& operator=(const AgendadorMudo&) = delete;
    bool ouvindo() const { return ouvindo_; }

private:
    QByteArray caminho_;
    int socket_ = -1;
    bool ouvindo_ = false;
};

// The scheduler this process asks, for as long as the object lives; the one it asked before
// comes back after.
class AgendadorDoProcesso
{
public:
    explicit AgendadorDoProcesso(const QString& servidor) : anterior_(cupsServer())
    {
        cupsSetServer(servidor.toUtf8().constData());
    }
    ~AgendadorDoProcesso() { cupsSetServer(anterior_.constData()); }
    AgendadorDoProcesso(const AgendadorDoProcesso&) = delete;
    AgendadorDoProcesso& operator=(const AgendadorDoProcesso&) = delete;

private:
    QByteArray anterior_;
};
