#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP relay between a client and the test server, on a port of its own on 127.0.0.1, that can
// be told to misbehave as a network or a stopped server would: lose a reply after the server
// has acted on the request, turn connections away, or cut every open connection. It is a real
// peer for the client library, not a stand-in for the database.
class TcpProxy
{
public:
    explicit TcpProxy(int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int port() const { return port_; }

    // The next reply the server sends on any connection is thrown away, and that connection is
    // cut on both sides: the server has done the work, the client never hears of it.
    void dropNextReply();
    // The reply to the next statement the client sends that starts with `statement` (compared
    // without regard to case, e.g. "COMMIT") is thrown away and its connection cut: the server
    // has run it, the client never hears of it.
    void dropReplyTo(const std::string& statement);
    // The next `count` connections are accepted and closed before the server's greeting.
    void refuseConnections(int count);
    // The next `count` connections are accepted, and cut with a reset once the client has sent
    // its first bytes (a TLS client's hello), never sooner: the client always sees its connection
    // made and then lost, whatever the machine's load.
    void cutAfterClientSpeaks(int count);
    // Cuts every open connection at once (as a server that stopped).
    void cutAll();
    int connectionsSeen() const { return accepted_; }

private:
    struct Pair
    {
        int client;
        int server;
    };
    void run();
    void closePair(Pair& pair);

    int targetPort_;
    int port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> dropReply_{false};
    std::mutex watchMutex_;
    std::string watchFor_; // upper case; empty: none
    std::atomic<bool> cut_{false};
    std::atomic<int> refuse_{0};
    std::atomic<int> cutOnFirstBytes_{0};
    std::atomic<int> accepted_{0};
    std::vector<Pair> pairs_;
    std::thread thread_;
};

// The test server's TCP port (tools/test exports it); 0 when the server listens on its socket only.
int TestServerPort();

class Connection;
// Points a connection at the test server through a proxy: by address, so with the account the
// test harness makes for its TCP port (root logs in through the socket only).
void ConnectThroughProxy(Connection& connection, const TcpProxy& proxy);
