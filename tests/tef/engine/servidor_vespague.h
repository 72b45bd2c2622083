/*
 * Plays the V&SPague side of a TCP conversation for tests, on a loopback port and a thread of its
 * own. Bytes received are gathered until a terminator closes a message, which is then parsed into
 * a map, recorded and answered according to its fields and the chosen mode. A sale takes two
 * exchanges: the first answer asks for a collection step, and the reply to that step brings the
 * final result. Tests read the port to connect and may inspect the recorded messages while the
 * server is running, since a mutex guards that list.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A V&SPague client of our own on a free local port: sessions, transactions with a collection
// dialogue, confirmations and undos, as the client program speaks them. `modo`:
//   "normal", "menu" (the collection step is a menu of three options), "negada" (the card is
//   declined), "nunca_finaliza" (the session end is never answered with 1), "lenta" (the
//   collection step comes after the client has kept the cash desk waiting).
class ServidorVeSPague
{
public:
    using Mensagem = QMap<QString, QString>;

    explicit ServidorVeSPague(const QString& modo = "normal") : modo_(modo)
    {
        escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, so the system picks a free one at bind; getsockname below reads
        // back which, and without it there would be no port to give the tests.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(escuta_, 4);
        socklen_t n = sizeof a;
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        // Started last, once the socket is listening and all members are built, because the thread
        // uses them at once.
        linha_ = std::thread([this] { Servir(); });
    }
    ~ServidorVeSPague()
    {
        // The flag goes up before the join, or the loop would never end. The socket is closed only
        // after the join, since the thread may still be polling it.
        parar_ = true;
        linha_.join();
        ::close(escuta_);
    }

    int Porta() const { return porta_; }
    std::vector<Mensagem> Recebidas() const
    {
        // Returns a copy made under the lock, so the caller can walk it while the server thread
        // appends.
        std::lock_guard<std::mutex> trava(mutex_);
        return recebidas_;
    }
    // "servico/transacao/retorno" of each message received, collection replies as "coleta".
    QStringList Resumo() const
    {
        // Missing fields leave their place empty: a sale request without "retorno" reads
        // "executar/Cartao Vender/".
        QStringList r;
        for (const Mensagem& m : Recebidas())
            r << (m.contains("automacao_coleta_sequencial")
                      ? QString("coleta")
                      : m.value("servico") + "/" + m.value("transacao") + "/" + m.value("retorno"));
        return r;
    }

    static QByteArray Terminador() { return "\r\n\t\t\r\n\t\t\t\r\n\t\t\r\n\t"; }

private:
    static Mensagem Ler(const QByteArray& texto)
    {
        Mensagem m;
        for (const QByteArray& l : texto.split('\n')) {
            const QString linha = QString::fromLatin1(l).remove('\r');
            // Splits at the first "=", so a value may hold others. Lines without a name or without
            // "=" are dropped, and a repeated name keeps its last value.
            const int p = int(linha.indexOf('='));
            if (p > 0)
                m.insert(linha.left(p), linha.mid(p + 1).remove('"'));
        }
        return m;
    }
    static QByteArray Escrever(const QList<std::pair<QString, QString>>& campos)
    {
        QByteArray saida;
        // A value that already starts with a quote goes out as it is, which keeps lists such as "A
        // vista";"Parcelado" intact; others are wrapped, so 1 becomes "1".
        for (const auto& [nome, valor] : campos)
            saida += (nome + "=" + (valor.startsWith('"') ? valor : "\"" + valor + "\"") + "\r\n").toLatin1();
        return saida + Terminador();
    }

    // Runs only on the server thread, so the sale's state needs no lock. An empty result means
    // that nothing is sent.
    QByteArray Responder(const Mensagem& m)
    {
        const QString seq = m.value("sequencial");
        const QString servico = m.value("servico");
        if (m.contains("automacao_coleta_sequencial")) {
            if (m.value("automacao_coleta_retorno") == "9") {
                // A cancel is answered once per sale; a repeated one gets silence until the next
                // sale clears the flag.
                if (cancelada_)
                    return {};
                cancelada_ = true;
                return Escrever(
                    {{"sequencial", seqTransacao_}, {"retorno", "9"}, {"mensagem", "Transacao cancelada"}});
            }
            ++nsu_;
            // Answers under the sale's sequence number, saved when it began, not under the one in
            // the collection reply. The first NSU given is 5001.
            return Escrever({{"servico", "executar"},
                             {"sequencial", seqTransacao_},
                             {"retorno", "0"},
                             {"transacao_nsu", QString::number(nsu_)},
                             {"transacao_valor", valor_},
                             {"transacao_administradora", "VISA"},
                             {"transacao_autorizacao", "AUT9"},
                             {"transacao_tipo_cartao", "Credito"},
                             {"transacao_cartao_numero", "4111111111111111"},
                             {"transacao_comprovante_1via", "VIA CLIENTE\nNSU " + QString::number(nsu_)},
                             {"transacao_comprovante_2via", "VIA LOJA\nNSU " + QString::number(nsu_)}});
        }
        if (servico == "iniciar")
            return Escrever({{"servico", "iniciar"}, {"sequencial", seq}, {"retorno", "1"}});
        if (servico == "finalizar")
            return Escrever({{"servico", "finalizar"},
                             {"sequencial", seq},
                             {"retorno", modo_ == "nunca_finaliza" ? "3" : "1"}});
        if (servico == "consultar")
            return Escrever(
                {{"servico", "consultar"},
                 {"sequencial", seq},
                 {"retorno", "1"},
                 {"transacao", "\"Cartao Vender\";\"Administracao Reimprimir\";\"Administracao Cancelar\""}});
        if (servico != "executar")
            return Escrever({{"sequencial", seq}, {"retorno", "5"}, {"mensagem", "Servico desconhecido"}});
        // These two results close an earlier transaction. They must be tested before the
        // transaction name, or such a message would be taken for a new request.
        if (m.value("retorno") == "0" || m.value("retorno") == "9")
            return Escrever({{"servico", "executar"}, {"sequencial", seq}, {"retorno", "1"}});
        const QString transacao = m.value("transacao");
        if (transacao == "Cartao Vender") {
            if (modo_ == "negada")
                return Escrever({{"sequencial", seq}, {"retorno", "5"}, {"mensagem", "Transacao negada"}});
            seqTransacao_ = seq;
            valor_ = m.value("transacao_valor");
            cancelada_ = false;
            // The collection step takes the number after the sale's: sale 7 asks under 8, and its
            // result returns under 7.
            const QString coleta = QString::number(seq.toInt() + 1);
            // The wait blocks the only server thread, so nothing else is read meanwhile and the
            // destructor may wait for it too.
            if (modo_ == "lenta")
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (modo_ == "menu")
                return Escrever({{"automacao_coleta_sequencial", coleta},
                                 {"automacao_coleta_retorno", "0"},
                                 {"automacao_coleta_mensagem", "Forma de pagamento"},
                                 {"automacao_coleta_opcao", "\"A vista\";\"Parcelado\";\"Pre-datado\""}});
            return Escrever({{"automacao_coleta_sequencial", coleta},
                             {"automacao_coleta_retorno", "0"},
                             {"automacao_coleta_mensagem", "Valor da entrada"},
                             {"automacao_coleta_tipo", "N"}});
        }
        // An administrative reprint: a receipt and nothing to confirm.
        ++nsu_;
        return Escrever({{"servico", "executar"},
                         {"sequencial", seq},
                         {"retorno", "1"},
                         {"transacao_nsu", QString::number(nsu_)},
                         {"transacao_comprovante_1via", "REIMPRESSAO\n" + transacao}});
    }

    void Servir()
    {
        int cliente = -1;
        QByteArray buffer;
        while (!parar_) {
            // Serves one client at a time: while one is connected the listening socket is not
            // polled, and other connections wait in its queue.
            pollfd p{cliente >= 0 ? cliente : escuta_, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag even when no data arrives.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (cliente < 0) {
                cliente = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
                continue;
            }
            char bloco[4096];
            const ssize_t n = ::recv(cliente, bloco, sizeof bloco, 0);
            // Zero is a closed connection and a negative value an error. Both drop the unfinished
            // text, so it cannot run into the next client's first message, and return to
            // accepting.
            if (n <= 0) {
                ::close(cliente);
                cliente = -1;
                buffer.clear();
                continue;
            }
            buffer.append(bloco, int(n));
            qsizetype fim;
            // TCP keeps no message borders: one read may bring half a message, which waits in the
            // buffer, or several, which are answered in order.
            while ((fim = buffer.indexOf(Terminador())) >= 0) {
                const Mensagem m = Ler(buffer.left(fim));
                buffer.remove(0, fim + Terminador().size());
                {
                    // Recorded before the answer is sent, so a test that has received a reply
                    // finds its message in the list. The lock ends before the answer is built,
                    // which may sleep.
                    std::lock_guard<std::mutex> trava(mutex_);
                    recebidas_.push_back(m);
                }
                const QByteArray resposta = Responder(m);
                // MSG_NOSIGNAL turns a send to a client that has gone into an error; otherwise
                // SIGPIPE could end the test process.
                if (!resposta.isEmpty())
                    ::send(cliente, resposta.constData(), size_t(resposta.size()), MSG_NOSIGNAL);
            }
        }
        if (cliente >= 0)
            ::close(cliente);
    }

    QString modo_;
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::thread linha_;
    mutable std::mutex mutex_;
    std::vector<Mensagem> recebidas_;
    QString seqTransacao_, valor_;
    int nsu_ = 5000;
    bool cancelada_ = false;
};
