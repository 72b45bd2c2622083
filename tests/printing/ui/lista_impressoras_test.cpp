// The printer lists over the print scheduler: the harness's scheduler lists its queues, and a
// scheduler that took the connection and never answers, or one out of reach, leaves the
// program's PDF printer alone, the lists returning instead of waiting on it (every start of
// the program reads the default printer's name).
#include "printing/cups_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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

// The scheduler the lists ask, for as long as the object lives.
class AgendadorDoProcesso
{
public:
    explicit AgendadorDoProcesso(const QString& servidor) { cupsSetServer(servidor.toUtf8().constData()); }
    ~AgendadorDoProcesso() { cupsSetServer(nullptr); }
    AgendadorDoProcesso(const AgendadorDoProcesso&) = delete;
    AgendadorDoProcesso& operator=(const AgendadorDoProcesso&) = delete;
};

} // namespace

TEST(ListaImpressorasTest, UmAgendadorMudoOuAusenteDeixaSoAImpressoraPdf)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString mudo = pasta.path() + "/mudo.sock";
    AgendadorMudo agendadorMudo(mudo);
    ASSERT_TRUE(agendadorMudo.ouvindo()) << mudo.toStdString();

    const bool harness =
        !qEnvironmentVariableIsEmpty("CUPS_SERVER") && !qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT");
    QStringList filas;
    QString fila;
    if (harness) {
        fila = "lista_" + QString::number(QCoreApplication::applicationPid());
        AdicionarFilaCaptura(fila);
        filas << fila;
    }
    struct Caso
    {
        const char* nome;
        QString servidor; // empty: the harness's scheduler
        int esperaMs;
        bool listaFila; // the harness's queue is listed
    };
    const Caso casos[] = {
        {"the harness's scheduler", {}, EsperaAgendadorImpressaoMs, true},
        {"a scheduler that never answers", mudo, 300, false},
        {"no scheduler at the socket", pasta.path() + "/nenhum.sock", 300, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.servidor.isEmpty() && !harness)
            continue;
        AgendadorDoProcesso agendador(c.servidor.isEmpty() ? qEnvironmentVariable("CUPS_SERVER")
                                                           : c.servidor);
        const QStringList lista = ListaImpressoras(c.esperaMs);
        const QString padrao = NomeImpressoraPadrao(c.esperaMs);
        ASSERT_FALSE(lista.isEmpty());
        EXPECT_EQ(lista.last(), ImpressoraPdf);
        EXPECT_TRUE(lista.contains(padrao)) << padrao.toStdString();
        if (c.listaFila) {
            EXPECT_TRUE(lista.contains(fila)) << lista.join(',').toStdString();
        } else {
            EXPECT_EQ(lista, QStringList{ImpressoraPdf});
            EXPECT_EQ(padrao, ImpressoraPdf);
        }
    }
    RemoverFilasCaptura(filas);
}
