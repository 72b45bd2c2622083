/*
 * Runs card payments, administrative functions and start-up recovery through the engine against a
 * scripted local server, then checks both ends of the exchange. The fixture wires the pieces
 * together: the server's mode decides how the client behaves, the engine drives the gateway, and
 * the callbacks stand in for the operator. A test prepares the fixture, adjusts the gateway or the
 * menu choice, initialises, sets the subtotal and only then pays. What the server received, what
 * the till printed or was told, and the files in the temporary folder are the evidence. The last
 * plain tests exercise message text and answer parsing without any connection.
 */
#include "platform/sql/clock.h"
#include "servidor_vespague.h"
#include "simulador.h"
#include "tef/engine/tef_vespague.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

// The V&SPague gateway against a client of our own on a local port.
class VeSPagueTef : public ::testing::Test
{
protected:
    // Must run first in a test, since the pointers below are null until then. The server is
    // created before the gateway because the gateway needs the port it listens on. Tests may still
    // change the port or the menu choice afterwards, as these are read later.
    void Preparar(const QString& modo)
    {
        ASSERT_TRUE(pasta.isValid());
        servidor = std::make_unique<ServidorVeSPague>(modo);
        tef = std::make_unique<TZEDiTEFD>();
        tef->SetPathBackup(pasta.filePath("backup"));
        tef->SetEsperaSleep(10);
        tef->SetMultiplosCartoes(true);
        caixa = std::make_unique<CaixaTeste>(*tef);
        vsp = &static_cast<TZEDiTEFDVeSPague&>(tef->TEF(gpVeSPague));
        vsp->EnderecoIP = "127.0.0.1";
        vsp->Porta = QString::number(servidor->Porta());
        vsp->SetTimeOut(2000);
        vsp->ArqLOG = pasta.filePath("vsp.log");
        // Gives the same answer to whatever field is asked, typed with a decimal comma so that the
        // conversion to a point is exercised. The title and type are kept for the test, as in
        // "Valor da entrada/N".
        vsp->OnObtemCampo = [this](const QString& titulo, const QString&, QChar tipo, QString& resposta,
                                   bool& digitado) {
            campos << titulo + "/" + tipo;
            resposta = "12,50";
            digitado = true;
        };
        // Reads the choice when the menu opens, not when the callback is set, so a test can change
        // it after preparing.
        vsp->OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, const QStringList&,
                                  int& item) {
            menus << titulo + ":" + opcoes.join('|');
            item = escolha;
        };
    }
    // The engine goes first, while the server it may be connected to still exists.
    void TearDown() override
    {
        tef.reset();
        servidor.reset();
    }

    ScopedClockMode relogio;
    // Holds the backups and the log. It outlives a reset of the engine within a test, which is
    // what lets a second engine find the first one's pending card.
    QTemporaryDir pasta;
    std::unique_ptr<ServidorVeSPague> servidor;
    std::unique_ptr<TZEDiTEFD> tef;
    std::unique_ptr<CaixaTeste> caixa;
    // Not owned: it points into the engine and must be set again whenever the engine is replaced.
    TZEDiTEFDVeSPague* vsp = nullptr;
    QStringList campos, menus;
    // Zero-based menu position: 1 picks the second option, -1 abandons the menu.
    int escolha = 1;
};

TEST_F(VeSPagueTef, CartaoComColetaConfirmaImprimeEFechaASessao)
{
    Preparar("normal");
    tef->Inicializar(gpVeSPague);
    // The card covers the whole subtotal, so the call also confirms, prints and closes the
    // session. Paying 40 of 100, as the later tests do, leaves the card pending instead.
    caixa->subTotal = 25.90;
    EXPECT_TRUE(tef->CRT(25.90, "CARTAO", "77"));
    // Entries read service/transaction/return: return 1 is the request and 0 its confirmation. The
    // order also fixes the indexes used below: 1 is the request, 2 the collected answer, 3 the
    // confirmation.
    EXPECT_EQ(servidor->Resumo(), (QStringList{"iniciar//1", "executar/Cartao Vender/1", "coleta",
                                               "executar/Cartao Vender/0", "finalizar//1"}));
    const auto recebidas = servidor->Recebidas();
    EXPECT_EQ(recebidas.at(1).value("transacao_valor"), "25.9");
    // A numeric field typed with a comma goes as a number with a point.
    EXPECT_EQ(recebidas.at(2).value("automacao_coleta_informacao"), "12.5");
    // The confirmation repeats the transaction's own sequence number.
    EXPECT_EQ(recebidas.at(3).value("sequencial"), recebidas.at(1).value("sequencial"));
    EXPECT_EQ(campos, (QStringList{"Valor da entrada/N"}));
    EXPECT_EQ(caixa->vias, (QStringList{"1:VIA CLIENTE|NSU 5001", "2:VIA LOJA|NSU 5001"}));
    EXPECT_EQ(caixa->confirmadas, (QStringList{"5001"}));
    EXPECT_EQ(vsp->NumVias(), 2);
    QFile log(pasta.filePath("vsp.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    EXPECT_FALSE(texto.contains("4111111111111111"));
    // What the operator typed goes to the client, never into the log.
    EXPECT_FALSE(texto.contains("automacao_coleta_informacao=\"12.5\""));
    // Proves that the field was logged at all; the two negative checks above would also pass on an
    // empty log.
    EXPECT_TRUE(texto.contains("automacao_coleta_informacao=\"****\""));
}

TEST_F(VeSPagueTef, MenuDaColetaEnviaAOpcaoEscolhida)
{
    Preparar("menu");
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 10;
    EXPECT_TRUE(tef->CRT(10, "CARTAO"));
    EXPECT_EQ(menus, (QStringList{"Forma de pagamento:A vista|Parcelado|Pre-datado"}));
    // The option's text is sent, not its position.
    EXPECT_EQ(servidor->Recebidas().at(2).value("automacao_coleta_informacao"), "Parcelado");
}

TEST_F(VeSPagueTef, MenuAbandonadoAvisaOClienteEFalha)
{
    Preparar("menu");
    escolha = -1;
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 10;
    try {
        tef->CRT(10, "CARTAO");
        // FAIL returns from the test instead of throwing, so the catch below cannot hide a payment
        // that went through.
        FAIL() << "a cancelled step must not pay";
    } catch (const EZEDiTEFDSTSInvalido& e) {
        EXPECT_EQ(e.Mensagem(), "Transacao cancelada");
    }
    // Return 9 tells the client that the step was abandoned, so it is not left waiting for an
    // answer.
    EXPECT_EQ(servidor->Recebidas().at(2).value("automacao_coleta_retorno"), "9");
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
}

TEST_F(VeSPagueTef, CartaoNegadoTrazAMensagemDoCliente)
{
    Preparar("negada");
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 10;
    try {
        tef->CRT(10, "CARTAO");
        FAIL();
    } catch (const EZEDiTEFDSTSInvalido& e) {
        EXPECT_EQ(e.Mensagem(), "Transacao negada");
    }
}

// A client that never closes the session: the end is sent a bounded number of times, then
// reported.
TEST_F(VeSPagueTef, FimDeSessaoSemRespostaEhRepetidoComLimiteEAvisado)
{
    Preparar("nunca_finaliza");
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 10;
    // The payment stands even though the session's end is never acknowledged; only a warning
    // reaches the till.
    EXPECT_TRUE(tef->CRT(10, "CARTAO"));
    EXPECT_EQ(servidor->Resumo().count("finalizar//1"), vsp->TentativasFimSessao);
    EXPECT_TRUE(caixa->mensagens.contains("O V&SPague não confirmou o fim da sessão após 5 tentativas."));
}

TEST_F(VeSPagueTef, AdministrativoEscolheTransacaoSemCartaoNemCheque)
{
    Preparar("normal");
    // Picks the first entry of the filtered menu, "Administracao Cancelar", which the server must
    // then be asked to execute.
    escolha = 0;
    tef->Inicializar(gpVeSPague);
    caixa->estado = "L";
    EXPECT_TRUE(tef->ADM(gpVeSPague));
    EXPECT_EQ(menus, (QStringList{"Escolha a Transação:Administracao Cancelar|Administracao Reimprimir"}));
    EXPECT_TRUE(servidor->Resumo().contains("executar/Administracao Cancelar/1"));
    EXPECT_EQ(caixa->vias.size(), 1);
}

TEST_F(VeSPagueTef, ConexaoRecusadaEAjustes)
{
    Preparar("normal");
    vsp->Porta = "1";
    // With automatic activation off, the refused connection surfaces as an error rather than
    // leading to an attempt to start the client.
    tef->SetAutoAtivarGP(false);
    try {
        tef->Inicializar(gpVeSPague);
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Erro ao conectar no V&SPague\r\nEndereço: 127.0.0.1\r\nPorta: 1\r\nErro: "
                                "10061-Conexão recusada");
    }
    // The request for one copy is ignored: this gateway keeps two.
    vsp->SetNumVias(1);
    EXPECT_EQ(vsp->NumVias(), 2);
    EXPECT_THROW(vsp->SetTimeOut(99), EZEDiTEFDErro);
}

TEST(MensagemVeSPague, TextoEInterpretacao)
{
    TZEDiTEFDVeSPagueCmd cmd;
    cmd.NovoServico("iniciar");
    cmd.DefinirValor("aplicacao", "");
    // A new service writes its sequence, return and name first, in that order, and an empty value
    // is still sent as a quoted field.
    EXPECT_EQ(cmd.Texto(), "sequencial=\"1\"\r\nretorno=\"1\"\r\nservico=\"iniciar\"\r\naplicacao=\"\"\r\n");
    struct Caso
    {
        const char* texto;
        const char* campo;
        const char* valor;
    };
    // The cases cover a last line without a line break, a quoted value that spans bare line feeds,
    // and an accented Latin-1 byte.
    const Caso casos[] = {
        {"retorno=\"1\"\r\nmensagem=\"OK\"", "mensagem", "OK"},
        {"transacao_comprovante_1via=\"\nLINHA 1\nLINHA 2\"\r\nretorno=\"1\"", "transacao_comprovante_1via",
         "\nLINHA 1\nLINHA 2"},
        {"mensagem=\"Ol\xe1\"", "mensagem", "Olá"},
    };
    for (const Caso& c : casos) {
        TZEDiTEFDVeSPagueCmd r;
        r.Interpretar(QString::fromLatin1(c.texto));
        EXPECT_EQ(r.Valor(c.campo), QString::fromUtf8(c.valor)) << c.texto;
    }
    // Numbers go as the client reads them: a point, and only the digits the value has.
    const std::pair<double, const char*> numeros[] = {
        {12.5, "12.5"}, {3, "3"}, {25.90, "25.9"}, {0.1 + 0.2, "0.3"}, {1234.56, "1234.56"}, {0, "0"}};
    for (const auto& [numero, texto] : numeros) {
        TZEDiTEFDVeSPagueCmd n;
        n.DefinirValorNumero("automacao_coleta_informacao", numero);
        EXPECT_EQ(n.Valor("automacao_coleta_informacao"), texto) << numero;
    }
    TZEDiTEFDVeSPagueCmd lista;
    lista.Interpretar("transacao=\"A\";\"B\";\"C\"\r\nautomacao_coleta_sequencial=\"4\"");
    EXPECT_EQ(lista.ValorLista("transacao"), (QStringList{"A", "B", "C"}));
    // The message counts as a collection step because it carries a collection sequence.
    EXPECT_TRUE(lista.Coleta);
}

// A card's amount stays what its answer says however often its copy is derived again from the
// lines (a pending card, the copies the engine settles): the client's value, or the request's.
TEST(RespostaVeSPague, ValorDaTransacaoDerivadoDasLinhas)
{
    // The request's amount is in cents, so 2590 gives 25.90. When the client reports its own
    // value, 25,80 here, that one wins.
    const std::pair<const char*, double> casos[] = {
        {"899-100 = CRT\n899-103 = 2590\ntransacao_nsu = 5001", 25.90},
        {"899-100 = CRT\n899-103 = 2590\ntransacao_nsu = 5001\ntransacao_valor = 25,80", 25.80},
    };
    for (const auto& [linhas, valor] : casos) {
        TZEDiTEFDRespVeSPague r;
        r.Conteudo.SetTexto(linhas);
        r.ConteudoToProperty();
        EXPECT_DOUBLE_EQ(r.ValorTotal, valor) << linhas;
        const auto copia = r.Clonar();
        // Deriving again must replace the amount, not add to it or scale it a second time.
        copia->ConteudoToProperty();
        EXPECT_DOUBLE_EQ(copia->ValorTotal, valor) << linhas;
        TZEDiTEFDRespVeSPague atribuida;
        atribuida.Assign(*copia);
        EXPECT_DOUBLE_EQ(atribuida.ValorTotal, valor) << linhas;
        EXPECT_EQ(atribuida.NSU, "5001") << linhas;
    }
}

// A sale stopped after its first card: the next start finds the backup, tells the operator and
// undoes the card with the client (the transaction's name and sequence, return 9).
TEST_F(VeSPagueTef, PendenteNoInicioEhAvisadaEDesfeita)
{
    Preparar("normal");
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO"));
    ASSERT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}).size(), 1);
    const QString sequencia = servidor->Recebidas().at(1).value("sequencial");
    // Copied before the engine is destroyed along with the gateway holding it; the callback refers
    // only to the fixture, so it stays valid.
    const auto obterCampo = vsp->OnObtemCampo;
    vsp = nullptr;
    tef.reset();

    tef = std::make_unique<TZEDiTEFD>();
    tef->SetPathBackup(pasta.filePath("backup"));
    tef->SetEsperaSleep(10);
    // The new engine needs a till of its own, as the earlier one was bound to the engine just
    // destroyed.
    CaixaTeste proximo(*tef);
    auto& gp = static_cast<TZEDiTEFDVeSPague&>(tef->TEF(gpVeSPague));
    gp.EnderecoIP = "127.0.0.1";
    gp.Porta = QString::number(servidor->Porta());
    gp.OnObtemCampo = obterCampo;
    gp.OnExibeMenu = [](const QString&, const QStringList&, const QStringList&, int&) {};
    vsp = &gp;
    // Recovery happens during this call, so the address, port and callbacks must already be set.
    tef->Inicializar(gpVeSPague);
    EXPECT_TRUE(proximo.mensagens.value(0).startsWith("Há pelo menos uma transação PENDENTE."));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
    bool desfeita = false;
    // All three values must match in one message; the sequence noted earlier ties the undo to the
    // original card rather than to another transaction.
    for (const auto& m : servidor->Recebidas())
        desfeita = desfeita || (m.value("transacao") == "Cartao Vender" && m.value("retorno") == "9" &&
                                m.value("sequencial") == sequencia);
    EXPECT_TRUE(desfeita);
}

TEST_F(VeSPagueTef, CartaoPendenteGuardaONumeroCortado)
{
    Preparar("normal");
    tef->Inicializar(gpVeSPague);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO"));
    // The client hands the full card number over; the backup and the pending card keep its
    // first six and last four digits only.
    const QStringList backups = QDir(pasta.filePath("backup")).entryList({"*.tef"});
    ASSERT_EQ(backups.size(), 1);
    QFile backup(QDir(pasta.filePath("backup")).filePath(backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray conteudo = backup.readAll();
    EXPECT_FALSE(conteudo.contains("4111111111111111"));
    // Sixteen digits become the first six, six asterisks and the last four.
    EXPECT_TRUE(conteudo.contains("transacao_cartao_numero = 411111******1111"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    EXPECT_EQ(tef->RespostasPendentes[0].NFCeSAT.UltimosQuatroDigitos, "1111");
    // The lines held in memory are checked as well as the file, since later copies are derived
    // from them.
    EXPECT_FALSE(tef->RespostasPendentes[0].Conteudo.Texto().contains("4111111111111111"));
}
