/*
 * Relays TCP connections over the loopback between clients and the server at targetPort_, and
 * breaks them on request. The constructor opens the listener and starts one thread on run(), which
 * alone accepts, forwards and closes pairs until the destructor has joined it. The caller's
 * methods leave their orders in shared flags, counters and a watched text, which run() uses up as
 * connections and bytes arrive; cutAll() also waits until its order is carried out.
 */
#include "support/tcp_proxy.h"

#include "platform/sql/connection.h"

#include <QtGlobal>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

int TestServerPort()
{
    // Gives 0 when the variable is unset or is not a number.
    return qEnvironmentVariableIntValue("ZEFRA_TEST_PORT");
}

namespace {
sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Closes at once with a reset, so the peer notices on its next read, not after a linger.
void abortSocket(int fd)
{
    // Lets closePair() take a pair that has no server side, or one already closed.
    if (fd < 0)
        return;
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
}
} // namespace

TcpProxy::TcpProxy(int targetPort) : targetPort_(targetPort)
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one, for
    // port_.
    sockaddr_in a = loopback(0);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 16) != 0)
        throw std::runtime_error("proxy: cannot listen");
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (pipe(wake_) != 0)
        throw std::runtime_error("proxy: no pipe");
    // Started last, because run() uses the listener and the pipe from its first turn.
    thread_ = std::thread([this] { run(); });
}

TcpProxy::~TcpProxy()
{
    stop_ = true;
    const char c = 0;
    [[maybe_unused]] auto n = write(wake_[1], &c, 1);
    // The pairs and descriptors may be closed only after the join, since run() works on them
    // without a lock.
    thread_.join();
    for (auto& p : pairs_)
        closePair(p);
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

void TcpProxy::dropNextReply()
{
    dropReply_ = true;
}
void TcpProxy::dropReplyTo(const std::string& statement)
{
    // Replaces any earlier watch, and an empty statement turns it off. The text is kept in upper
    // case because run() compares it that way.
    std::lock_guard lock(watchMutex_);
    watchFor_.clear();
    for (char c : statement)
        watchFor_ += char(std::toupper(static_cast<unsigned char>(c)));
}

void TcpProxy::refuseConnections(int count)
{
    refuse_ = count;
}

void TcpProxy::cutAfterClientSpeaks(int count)
{
    cutOnFirstBytes_ = count;
}

void TcpProxy::cutAll()
{
    // The flag goes up before the byte is written, so the turn that the byte wakes finds it set.
    cut_ = true;
    const char c = 0;
    [[maybe_unused]] auto n = write(wake_[1], &c, 1);
    // Wait until the relay thread has cut them, so the caller's next statement meets a dead line.
    while (cut_)
        std::this_thread::yield();
}

void TcpProxy::closePair(Pair& pair)
{
    abortSocket(pair.client);
    abortSocket(pair.server);
    pair.client = pair.server = -1;
}

void TcpProxy::run()
{
    char buffer[65536];
    while (!stop_) {
        if (cut_) {
            for (auto& p : pairs_)
                closePair(p);
            pairs_.clear();
            // Lowered only after every pair is closed, since this is what releases cutAll().
            cut_ = false;
        }
        // Entries 0 and 1 are the listener and the wake pipe; pair i follows at 2 + 2i (client)
        // and 3 + 2i (server). A server of -1 is skipped by poll(), which ignores negative
        // descriptors.
        std::vector<pollfd> fds{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        for (const auto& p : pairs_) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        // The time limit makes the loop look at stop_ and cut_ again even when nothing arrives.
        if (poll(fds.data(), fds.size(), 200) <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            char c;
            [[maybe_unused]] auto n = read(wake_[0], &c, 1);
        }
        if (fds[0].revents & POLLIN) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client >= 0) {
                ++accepted_;
                // Refusals are used up before the cuts on first bytes. A refused client is
                // accepted and then reset, so it still counts in accepted_.
                if (refuse_ > 0) {
                    --refuse_;
                    abortSocket(client);
                } else if (cutOnFirstBytes_ > 0) {
                    // No server behind it: the pair waits for the client's first bytes.
                    --cutOnFirstBytes_;
                    pairs_.push_back({client, -1});
                } else {
                    const int server = socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in a = loopback(targetPort_);
                    if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                        abortSocket(client);
                        close(server);
                    } else {
                        int on = 1;
                        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                        pairs_.push_back({client, server});
                    }
                }
            }
        }
        // Only the pairs that were polled have results; one accepted just now waits for the next turn.
        const size_t polled = (fds.size() - 2) / 2;
        for (size_t i = 0; i < polled; ++i) {
            // The index matches the polled entries only while pairs_ keeps its order, so a dead
            // pair is just marked with -1 here and erased after the loop.
            Pair& p = pairs_[i];
            const pollfd& fromClient = fds[2 + 2 * i];
            const pollfd& fromServer = fds[3 + 2 * i];
            bool dead = false;
            if (p.server < 0) {
                if (fromClient.revents & (POLLIN | POLLHUP | POLLERR))
                    closePair(p);
                continue;
            }
            if (fromClient.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = read(p.client, buffer, sizeof buffer);
                // A query packet: three bytes of length, the sequence byte, 0x03, the text.
                if (n > 5 && buffer[4] == 0x03) {
                    std::lock_guard lock(watchMutex_);
                    const size_t size = watchFor_.size();
                    // Only the start of the text is compared: watching "commit" (6 characters)
                    // needs a read of at least 11 bytes, and a longer statement that begins with
                    // it matches too.
                    if (size && size_t(n - 5) >= size) {
                        std::string head(buffer + 5, size);
                        for (char& c : head)
                            c = char(std::toupper(static_cast<unsigned char>(c)));
                        if (head == watchFor_) {
                            // The watch serves once; a later run of the same statement gets its
                            // reply.
                            watchFor_.clear();
                            dropReply_ = true;
                        }
                    }
                }
                // The statement is forwarded even when it matched, so the server receives it and
                // only the answer is lost. A short write ends the pair as well.
                dead = n <= 0 || write(p.server, buffer, size_t(n)) != n;
            }
            if (!dead && (fromServer.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = read(p.server, buffer, sizeof buffer);
                // The flag is taken only when bytes did arrive, so a server that merely closes
                // leaves it set for the next reply on any pair.
                if (n > 0 && dropReply_.exchange(false))
                    dead = true; // the reply goes nowhere
                else
                    dead = n <= 0 || write(p.client, buffer, size_t(n)) != n;
            }
            if (dead)
                closePair(p);
        }
        std::erase_if(pairs_, [](const Pair& p) { return p.client < 0; });
    }
}

// Only fills in the settings; the caller closes the connection before and connects it after, as
// PointRedeThroughProxy() does.
void ConnectThroughProxy(Connection& connection, const TcpProxy& proxy)
{
    // The numeric address matters: MySQL clients take "localhost" to mean the Unix socket, which
    // would go round the proxy.
    connection.hostName = "127.0.0.1";
    connection.port = proxy.port();
    if (!qEnvironmentVariableIsEmpty("ZEFRA_TEST_TCP_USER")) {
        connection.user = qEnvironmentVariable("ZEFRA_TEST_TCP_USER");
        connection.password = qEnvironmentVariable("ZEFRA_TEST_TCP_PASSWORD");
    }
}
