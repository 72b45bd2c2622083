/*
 * Checks how a configured scale's name and list numbers become a model, a speed and a serial line,
 * and how TGeralBalanca then captures a weight. The plain tests call the configuration functions
 * alone. The fixture tests store the settings first, because the window's constructor reads them
 * and opens the port, and then drive a scale scripted on a ParPty. A reading ends as a weight with
 * a decimal comma, an alert or a question, and questions take their answers from a queue filled
 * beforehand. SetUp and TearDown save and restore the settings and globals that the tests change.
 */
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "devices/balanca_configuracao.h"
#include "devices/scale.h"
#include "devices/ui/geral_balanca.h"
#include "platform/sql/clock.h"
#include "platform/ui/message_service.h"
#include "support/ambiente_teste.h"
#include "support/parceiro_roteirizado.h"

#include <QColor>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One byte of value 5, ASCII ENQ (the count comes first in this constructor). It is the request
// that triggers a scripted reply, so the number of these bytes received is the number of readings
// asked for.
const QByteArray EnqJanela(1, 5);

TEST(ConfiguracaoDaBalanca, ModeloEVelocidadeDoTextoConfigurado)
{
    // balanca and indice are the stored settings; the other fields are what the three functions
    // must make of them.
    struct Caso
    {
        const char* balanca;
        bool generica;
        TZEDiBALModelo modelo;
        int indice;
        int baud;
    };
    // The same list number can mean different speeds: 1 is 4800 for "Toledo Prix 4" but 2400 for
    // "C&F P15", and 7 is 56000 for LucasTec while Toledo has no such entry. A scale that is not
    // generic can still have a model, as "Toledo Prix 4" does.
    const Caso casos[] = {
        {"Toledo Genérica", true, balToledo, 0, 2400},      {"Toledo Genérica", true, balToledo, 2, 9600},
        {"Toledo Genérica", true, balToledo, 7, 1234},      {"Elgin Genérica", true, balFilizola, 3, 9600},
        {"Filizola Genérica", true, balFilizola, 8, 57600}, {"Urano Genérica", true, balUrano, 6, 38400},
        {"LucasTec Genérica", true, balLucasTec, 7, 56000}, {"Magna Genérica", true, balMagna, 4, 14400},
        {"Magellan Genérica", true, balMagellan, 5, 19200}, {"Toledo Prix 4", false, balToledo, 1, 4800},
        {"C&F P15", false, balGenerica, 1, 2400},
    };
    for (const Caso& c : casos) {
        const QString balanca = QString::fromUtf8(c.balanca);
        EXPECT_EQ(BalancaConfiguradaGenerica(balanca), c.generica) << c.balanca;
        EXPECT_EQ(ModeloDaBalancaConfigurada(balanca), c.modelo) << c.balanca;
        // The 1234 passed here is the speed to fall back on. The row with Toledo and number 7
        // expects it back unchanged, and no list entry in the table has that value.
        EXPECT_EQ(BaudDaBalancaConfigurada(balanca, c.indice, 1234), c.baud) << c.balanca << c.indice;
    }
}

// The weighing window over a scripted scale on a pseudo-terminal, with the workstation's scale
// settings and the operator's name as the sale screens leave them, and every message answered
// through the message service.
class JanelaDePesagem : public AmbienteDispositivosTeste
{
protected:
    void SetUp() override
    {
        AmbienteDispositivosTeste::SetUp();
        // Saved in the order of Chaves, which TearDown relies on to give each value back to its
        // own key.
        for (const char* chave : Chaves)
            salvos_ << Settings().value(QLatin1String(chave));
        nomeUsuario_ = NomeUsuario;
        NomeUsuario = QStringLiteral("ANA");
        // Left non-empty on purpose, so that a test can see the window's constructor clear it.
        PesoAnteriorBalanca = QStringLiteral("0,500");
    }
    void TearDown() override
    {
        int i = 0;
        for (const char* chave : Chaves)
            Settings().set(QLatin1String(chave), salvos_.value(i++));
        NomeUsuario = nomeUsuario_;
        PesoAnteriorBalanca.clear();
        AmbienteDispositivosTeste::TearDown();
    }
    // Must run before the window is constructed: the model, port and speed are taken from these
    // keys at that moment.
    void configurar(const char* balanca, int porta, int velocidade)
    {
        Settings().set(QStringLiteral("Balanca"), QString::fromUtf8(balanca));
        Settings().set(QStringLiteral("PortaBalanca"), porta);
        Settings().set(QStringLiteral("BalancaBaudrate"), velocidade);
    }
    // Names the pseudo-terminal as port 4 and stores the settings before making the window, whose
    // constructor already opens the port. The default speed number 2 is 9600 for Toledo. Callers
    // declare the ParPty first, so that the window is destroyed before the line it uses.
    std::unique_ptr<TGeralBalanca> criar(ParPty& balanca, const char* modelo, int velocidade = 2)
    {
        nomearPorta(4, balanca.caminho());
        configurar(modelo, 4, velocidade);
        auto janela = std::make_unique<TGeralBalanca>();
        // The window deletes itself when closed unless this is off, and the unique_ptr would then
        // delete it a second time.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        return janela;
    }

    // The first three keys are written by configurar; the last three only by the test of the
    // line's parity and stop bits. A test that writes another key must add it here, or its value
    // will outlast the test.
    static constexpr const char* Chaves[] = {"Balanca",         "PortaBalanca",  "BalancaBaudrate",
                                             "BalancaDataBits", "BalancaParity", "BalancaStopBits"};
    ScopedScriptedMessages mensagens;
    QVariantList salvos_;
    QString nomeUsuario_;
};

// No device is given to port 4 here, so the window can only be built because a scale that is not
// generic never has its port opened. The capture then returns "0,000" at once, without a question,
// unlike the "-1" of an operator who gives up.
TEST_F(JanelaDePesagem, BalancaSemModeloGenericoDeixaAJanelaInerte)
{
    configurar("Toledo Prix 4", 4, 1);
    TGeralBalanca janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(PesoAnteriorBalanca.isEmpty());
    EXPECT_FALSE(janela.ZEDiBAL1->Ativo());
    EXPECT_EQ(janela.CapturaPeso(QStringLiteral("Queijo"), 50), QStringLiteral("0,000"));
    EXPECT_EQ(mensagens->count(), 0);
}

// Speed number 1 becomes 4800 and port number 4 becomes "COM4". Before the first reading the
// display has a decimal point, "0.000"; readings replace it with a comma.
TEST_F(JanelaDePesagem, ConfiguraABalancaPeloModeloPortaEVelocidade)
{
    ParPty fisica;
    auto janela = criar(fisica, "Toledo Genérica", 1);
    EXPECT_EQ(janela->ZEDiBAL1->Modelo(), balToledo);
    EXPECT_EQ(janela->ZEDiBAL1->Porta(), QStringLiteral("COM4"));
    EXPECT_EQ(janela->ZEDiBAL1->Device().Baud(), 4800);
    EXPECT_EQ(janela->ZEDiBAL1->Device().GetParamsString(), QStringLiteral("BAUD=4800"));
    EXPECT_TRUE(janela->ZEDiBAL1->Ativo());
    EXPECT_EQ(janela->BalancaPesoLiquido->text(), QStringLiteral("0.000"));
    // isVisibleTo asks whether the label would show if the window did. isVisible would be false in
    // any case, as the window is never shown here.
    EXPECT_FALSE(janela->PesoAntes->isVisibleTo(janela.get()));
}

// The numbers of the scale's lists, read by the family of the model they were offered for; a
// list never chosen (-1), or a number its family does not offer, keeps 8 N 1. No handshake.
TEST(ConfiguracaoDaBalanca, LinhaDosNumerosDasListasPelaFamilia)
{
    // The first three numbers are positions in the scale's lists, not bit counts; the last three
    // fields are the line they must give.
    struct Caso
    {
        const char* balanca;
        int dados, paridade, parada;
        int bits;
        TZEDiSerialParity paridadeAberta;
        TZEDiSerialStop paradaAberta;
    };
    // In the Filizola, Magna and Urano rows the data bits are the number plus four: 3 gives 7, 2
    // gives 6 and 1 gives 5. Toledo's list has only 0 for 7 bits and 1 for 8. Parity differs too:
    // 3 is mark for Magna but space for Toledo, where 4 is not offered and falls back to none.
    const Caso casos[] = {
        {"Filizola Genérica", -1, -1, -1, 8, pNone, s1},
        {"Filizola Genérica", 3, 2, 2, 7, pEven, s2},
        {"Magna Genérica", 2, 3, 1, 6, pMark, s1eMeio},
        {"Urano Genérica", 1, 4, 0, 5, pSpace, s1},
        // "0 - da4": no serial line carries four bits.
        {"Elgin Genérica", 0, 1, 3, 8, pOdd, s1},
        // "0 - 7", "3 - Espaço"; the family has no stop-bit list, so a stored one is not used.
        {"Toledo Genérica", 0, 3, 2, 7, pSpace, s1},
        {"Toledo Genérica", 1, 1, -1, 8, pOdd, s1},
        // Never chosen: not the family's first entries.
        {"Toledo Genérica", -1, -1, -1, 8, pNone, s1},
        {"Toledo Genérica", 4, 4, 0, 8, pNone, s1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.balanca << " " << c.dados << c.paridade << c.parada);
        const LinhaBalanca linha =
            LinhaDaBalancaConfigurada(QString::fromUtf8(c.balanca), c.dados, c.paridade, c.parada);
        EXPECT_EQ(linha.dados, c.bits);
        EXPECT_EQ(linha.paridade, c.paridadeAberta);
        EXPECT_EQ(linha.parada, c.paradaAberta);
        EXPECT_EQ(linha.handShake, hsNenhum);
    }
}

// The parity and stop bits chosen for the workstation's scale are the line its port opens with,
// as the pseudo-terminal reports it. (A pseudo-terminal refuses any size but eight data bits
// and refuses even parity; those reach the port as the line the settings give, above.)
TEST_F(JanelaDePesagem, PortaAbreComAParidadeEAsParadasDaMaquina)
{
    struct Caso
    {
        const char* balanca;
        int paridade, parada; // the lists' numbers; -1: never chosen
        TZEDiSerialParity paridadeAberta;
        TZEDiSerialStop paradaAberta;
        bool duasParadas, paridadeImpar, marcaOuEspaco; // what the line reports
    };
    const Caso casos[] = {
        {"Filizola Genérica", -1, -1, pNone, s1, false, false, false},
        {"Filizola Genérica", 0, 2, pNone, s2, true, false, false},
        {"Urano Genérica", 1, 0, pOdd, s1, false, true, false},
        // One and a half stop bits go out as two, which the device reads without a framing error.
        {"Magna Genérica", 3, 1, pMark, s1eMeio, true, true, true},
        {"Elgin Genérica", 4, -1, pSpace, s1, false, false, true},
        {"Toledo Genérica", 3, 2, pSpace, s1, false, false, true},
        {"Toledo Genérica", 1, -1, pOdd, s1, false, true, false},
    };
    // A negative number stands for a list never chosen and is stored as an invalid QVariant, not
    // as -1.
    const auto numero = [](int n) { return n < 0 ? QVariant() : QVariant(n); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.balanca << " " << c.paridade << c.parada);
        // Picks the entry that means eight bits in each family's list: 1 for Toledo, the only name
        // here that begins with T, and 4 for the others.
        Settings().set(QStringLiteral("BalancaDataBits"), QVariant(c.balanca[0] == 'T' ? 1 : 4));
        Settings().set(QStringLiteral("BalancaParity"), numero(c.paridade));
        Settings().set(QStringLiteral("BalancaStopBits"), numero(c.parada));
        // Each row has its own line. The window is declared after it and so closes the port first,
        // before the next row names port 4 again.
        ParPty fisica;
        auto janela = criar(fisica, c.balanca);
        ASSERT_TRUE(janela->ZEDiBAL1->Ativo());
        const TZEDiDevice& porta = janela->ZEDiBAL1->Device();
        EXPECT_EQ(porta.Data(), 8);
        EXPECT_EQ(porta.Parity(), c.paridadeAberta);
        EXPECT_EQ(porta.Stop(), c.paradaAberta);
        EXPECT_EQ(porta.HandShake(), hsNenhum);
        const termios linha = fisica.linha();
        EXPECT_EQ((linha.c_cflag & CSTOPB) != 0, c.duasParadas);
        // With CMSPAR set, PARODD no longer means odd: set, it selects mark, and clear, space.
        // That is why the Magna row expects both flags and the space rows only CMSPAR.
        EXPECT_EQ((linha.c_cflag & PARODD) != 0, c.paridadeImpar);
        EXPECT_EQ((linha.c_cflag & CMSPAR) != 0, c.marcaOuEspaco);
        // Neither hardware flow control (CRTSCTS) nor software flow control (IXON, IXOFF) may be
        // on, which is what hsNenhum means at the port.
        EXPECT_EQ(linha.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(linha.c_iflag & (IXON | IXOFF), 0u);
    }
}

// Nothing is named as port 9, so the constructor throws. The caller gets DeviceError and no window
// exists afterwards, so there is nothing to close.
TEST_F(JanelaDePesagem, UmaPortaQueNaoAbreChegaAQuemCriaAJanela)
{
    configurar("Urano Genérica", 9, 3);
    EXPECT_THROW(TGeralBalanca janela, DeviceError);
}

TEST_F(JanelaDePesagem, PesoPositivoEncerraACaptura)
{
    ParPty fisica;
    // The literal is split because the digits after \x02 would otherwise be read as part of the
    // hex escape. The frame is 1 + 6 + 1 = 8 bytes, and the last three of its six digits are
    // decimals: 001250 reads as 1,250.
    fisica.responder(EnqJanela, QByteArray("\x02"
                                           "001250\x03",
                                           8));
    auto janela = criar(fisica, "Toledo Genérica");
    EXPECT_EQ(janela->CapturaPeso(QStringLiteral("Queijo"), 5000), QStringLiteral("1,250"));
    // A single request: the first positive weight ends the capture without another reading.
    EXPECT_EQ(fisica.recebido(), EnqJanela);
    EXPECT_EQ(mensagens->count(), 0);
}

// The weight of an accepted item stays on the window as the previous reading.
TEST_F(JanelaDePesagem, PesoAceitoFicaComoAnterior)
{
    ParPty fisica;
    fisica.responder(EnqJanela, QByteArray("\x02"
                                           "001250\x03",
                                           8));
    auto janela = criar(fisica, "Toledo Genérica");
    ASSERT_EQ(janela->CapturaPeso(QStringLiteral("Queijo"), 5000), QStringLiteral("1,250"));
    EXPECT_FALSE(janela->PesoAntes->isVisibleTo(janela.get()));
    // The capture alone leaves the label hidden. This call copies the captured weight to the
    // global and shows it on the label.
    janela->LembrarPesoAnterior();
    EXPECT_EQ(PesoAnteriorBalanca, QStringLiteral("1,250"));
    EXPECT_EQ(janela->PesoAntes->text(), QStringLiteral("Antes = 1,250"));
    EXPECT_TRUE(janela->PesoAntes->isVisibleTo(janela.get()));
}

TEST_F(JanelaDePesagem, BalancaMudaPerguntaAteOOperadorDesistir)
{
    ParPty fisica;
    auto janela = criar(fisica, "Toledo Genérica");
    // Answers are used in the order queued: "SIM" for the first question and "NAO" for the second,
    // which ends the capture with "-1".
    mensagens->answer(QStringLiteral("SIM"));
    mensagens->answer(QStringLiteral("NAO"));
    EXPECT_EQ(janela->CapturaPeso(QStringLiteral("Queijo"), 50), QStringLiteral("-1"));
    ASSERT_EQ(mensagens->count(), 2);
    const MessageRequest& pergunta = mensagens->shown.front();
    EXPECT_EQ(pergunta.text,
              QStringLiteral("ANA, produto [Queijo] precisa ser pesado deseja que tente conectar com a "
                             "balança ?"));
    EXPECT_EQ(pergunta.title, QStringLiteral("Responda-me"));
    EXPECT_EQ(pergunta.kind, QStringLiteral("?"));
    EXPECT_EQ(pergunta.defaultAnswer, QStringLiteral("SIM"));
    // Two readings, then one more for the "SIM" (the scale may not have read the last one yet).
    ASSERT_TRUE(fisica.aguardarRecebidos(3));
    EXPECT_EQ(fisica.recebido(), EnqJanela.repeated(3));
}

TEST_F(JanelaDePesagem, OSimQueTrazPesoEncerraAsPerguntas)
{
    ParPty fisica;
    // Nothing on the plate twice, then the product.
    fisica.responder(EnqJanela,
                     QByteArray("\x02"
                                "000000\x03",
                                8),
                     2);
    // Replies are used in order, so this one serves the third request. The two zero readings lead
    // to the question, and its "SIM" causes the reading that brings 000800, or 0,800.
    fisica.responder(EnqJanela, QByteArray("\x02"
                                           "000800\x03",
                                           8));
    auto janela = criar(fisica, "Toledo Genérica");
    mensagens->answer(QStringLiteral("SIM"));
    EXPECT_EQ(janela->CapturaPeso(QStringLiteral("Presunto"), 5000), QStringLiteral("0,800"));
    EXPECT_EQ(mensagens->count(), 1);
}

struct CasoAlerta
{
    const char* balanca;
    QByteArray quadro;
    const char* mensagem; // empty: no message
    // Long enough for a scripted reply to arrive first. The row whose reading has to run out of
    // time sets 100 instead, to keep the test short.
    int timeOut = 5000;
};

TEST_F(JanelaDePesagem, LeiturasNegativasMostramZeroEOAvisoDoEstado)
{
    const CasoAlerta casos[] = {
        {"Toledo Genérica", QByteArray("\x02+SSS,SSS\x03", 10), "Sobrepeso !"},
        {"Toledo Genérica", QByteArray("\x02+III,III\x03", 10), "Peso Instavel ! \n Tente Nova Leitura"},
        {"Urano Genérica", "PESO L:-01,250kg", "Peso Negativo !"},
        {"LucasTec Genérica", "sem fim de linha", "", 100},
    };
    for (const CasoAlerta& c : casos) {
        ParPty fisica;
        fisica.responder(EnqJanela, c.quadro);
        auto janela = criar(fisica, c.balanca);
        // The message list lasts for the whole test, so it is emptied for the counts below to
        // belong to this row alone.
        mensagens->shown.clear();
        // Reads through the component directly, since CapturaPeso would add its own questions to
        // the messages counted.
        janela->ZEDiBAL1->LePeso(c.timeOut);
        EXPECT_EQ(janela->BalancaPesoLiquido->text(), QStringLiteral("0,000")) << c.balanca;
        if (*c.mensagem) {
            ASSERT_EQ(mensagens->count(), 1) << c.mensagem;
            EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens->last().title, QStringLiteral("Alerta"));
            EXPECT_EQ(mensagens->last().kind, QStringLiteral("ERRO"));
        } else {
            EXPECT_EQ(mensagens->count(), 0) << c.balanca;
        }
    }
}

TEST_F(JanelaDePesagem, LeituraPoucoNegativaAvisaTempoEsgotado)
{
    ParPty fisica;
    auto janela = criar(fisica, "Toledo Genérica");
    // The port is closed while the model is changed, because the window had opened it for the
    // configured Toledo.
    janela->ZEDiBAL1->Desativar();
    janela->ZEDiBAL1->SetModelo(balToledo2090);
    // Split for the same reason as the other frames: the letter a is a hex digit and would join
    // the \x02 escape. The length is 3 + 15 = 18 bytes.
    fisica.responder(EnqJanela, QByteArray("a\r\x02"
                                           "arz0000500zzzzz",
                                           18));
    janela->ZEDiBAL1->LePeso(5000);
    EXPECT_EQ(janela->BalancaPesoLiquido->text(), QStringLiteral("0,000"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, QStringLiteral("TimeOut !\n Coloque o produto sobre a Balança!"));
}

TEST_F(JanelaDePesagem, FalhaDeLeituraReconectaESegueParaAPergunta)
{
    // Held by pointer so that the line can be destroyed while the window still has it open.
    auto fisica = std::make_unique<ParPty>();
    auto janela = criar(*fisica, "Toledo Genérica");
    // The scale is unplugged: its line goes away (and its name with it: the kernel soon gives
    // the pseudo-terminal's number to another).
    fisica.reset();
    QFile::remove(caminho("dev/porta4"));
    // The counter may already hold pauses from earlier, so only the difference is compared.
    const qint64 pausado = Clock::pausedMilliseconds();
    mensagens->answer(QStringLiteral("NAO"));
    EXPECT_EQ(janela->CapturaPeso(QStringLiteral("Queijo"), 50), QStringLiteral("-1"));
    // Two reconnections, two seconds each.
    EXPECT_GE(Clock::pausedMilliseconds() - pausado, 4000);
    // Only the question appears: the failed readings and reconnections raise no message of their
    // own.
    EXPECT_EQ(mensagens->count(), 1);
}

TEST_F(JanelaDePesagem, ExibirPosicionaEFecharLibera)
{
    ParPty fisica;
    nomearPorta(4, fisica.caminho());
    configurar("Toledo Genérica", 4, 2);
    // Not made through criar, which turns off deletion on close. Here the window must delete
    // itself, and the QPointer becomes null when it does.
    QPointer<TGeralBalanca> janela = new TGeralBalanca;
    // The top comes before the left: 100, 200 puts the window at x 200, y 100. The last argument
    // is the width.
    janela->ExibirBalanca(100, 200, Qt::darkBlue, 300);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->pos(), QPoint(200, 100));
    EXPECT_EQ(janela->size(), QSize(300, 83));
    EXPECT_EQ(janela->PnPeso->pos(), QPoint(0, 0));
    // The display's picture fills the widened panel, and both take the colour given.
    EXPECT_EQ(janela->ImPeso->geometry(), QRect(0, 0, 300, 83));
    EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    EXPECT_EQ(janela->PnPeso->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
    janela->close();
    // Closing only posts the deletion, and no event loop runs in the test, so the posted event is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    // The line is free again.
    TZEDiDevice outra;
    // The name still leads to the same pseudo-terminal, so opening it again shows that the deleted
    // window let go of the port.
    outra.SetPorta(QStringLiteral("COM4"));
    outra.Ativar();
    EXPECT_TRUE(outra.Ativo());
}

} // namespace
