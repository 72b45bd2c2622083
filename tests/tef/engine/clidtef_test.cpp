#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_clidtef.h"
#include "tef/engine/tef_componente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {
// A log of the D-TEF library: blanks with fields at their 1-based positions.
QString LogDTEF(std::initializer_list<std::pair<int, const char*>> campos)
{
    QString log(250, ' ');
    for (const auto& [posicao, texto] : campos)
        log.replace(posicao - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
    return log;
}
} // namespace

// The D-TEF gateway against a client library of our own, loaded by path: its script and its
// record of calls live in the case's folder.
class CliDTEFTef : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath("cupons"));
        QDir().mkpath(pasta.filePath("lib"));
        ASSERT_TRUE(QFile::copy(ZEFRA_TESTE_DPOS, pasta.filePath("lib/DPOSDRV.DLL")));
        roteiroAnterior_ = qgetenv("ZEFRA_DPOS_ROTEIRO");
        qputenv("ZEFRA_DPOS_ROTEIRO", pasta.filePath("roteiro.txt").toLocal8Bit());
        Roteiro({});
        NovoComponente();
    }
    void TearDown() override
    {
        caixa.reset();
        tef.reset();
        if (roteiroAnterior_.isEmpty())
            qunsetenv("ZEFRA_DPOS_ROTEIRO");
        else
            qputenv("ZEFRA_DPOS_ROTEIRO", roteiroAnterior_);
    }

    void NovoComponente()
    {
        caixa.reset();
        tef = std::make_unique<TZEDiTEFD>();
        tef->SetPathBackup(pasta.filePath("backup"));
        tef->SetEsperaSleep(10);
        tef->SetMultiplosCartoes(true);
        tef->SetNumVias(1);
        tef->Identificacao.NomeAplicacao = "Zefra";
        tef->Identificacao.VersaoAplicacao = "2.1";
        caixa = std::make_unique<CaixaTeste>(*tef);
        auto& d = DTEF();
        d.PastaBiblioteca = pasta.filePath("lib");
        d.PastaCupons = pasta.filePath("cupons") + "/";
        d.NumeroTerminal = "001";
        d.OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item, bool&) {
            menus << titulo + ":" + opcoes.join(',');
            item = escolhas.empty() ? -1 : escolhas.front();
            if (!escolhas.empty())
                escolhas.pop_front();
        };
        d.OnObtemInformacao = [this](int& item) {
            item = informacoes.empty() ? item : informacoes.front();
            if (!informacoes.empty())
                informacoes.pop_front();
        };
    }
    TZEDiTEFDCliDTEF& DTEF() { return static_cast<TZEDiTEFDCliDTEF&>(tef->TEF(gpCliDTEF)); }

    void Roteiro(const QStringList& linhas)
    {
        ASSERT_TRUE(EscreverRoteiroBiblioteca(
            pasta.filePath("roteiro.txt"), pasta.filePath("chamadas.txt"),
            QStringList{"pasta=" + pasta.filePath("cupons"), "terminal=001"} + linhas));
    }
    QStringList Chamadas() const { return ChamadasRegistradas(pasta.filePath("chamadas.txt")); }
    void EsquecerChamadas() { QFile::remove(pasta.filePath("chamadas.txt")); }
    QStringList Backups() const { return QDir(pasta.filePath("backup")).entryList({"*.tef"}, QDir::Files); }

    const QStringList comprovante{"VIA CLIENTE", "CARTAO 411111******1111", "NSU D-TEF 777", "VIA LOJA",
                                  "ASSINATURA"};
    QStringList ComprovanteCredito()
    {
        return {"comprovante=" + comprovante.join('|'),
                "log=" +
                    LogDTEF({{11, "CCR"}, {14, "15122026103000"}, {60, "07"}, {112, "PC"}, {167, "AUT123"}}),
                "logext=" + LogDTEF({{51, "000000004567"}, {75, "0001"}, {120, "01027058000191"}})};
    }

    ScopedClockMode relogio;
    QTemporaryDir pasta;
    std::unique_ptr<TZEDiTEFD> tef;
    std::unique_ptr<CaixaTeste> caixa;
    std::deque<int> escolhas, informacoes;
    QStringList menus;

private:
    QByteArray roteiroAnterior_;
};

TEST_F(CliDTEFTef, InicializacaoExigeEventosEFuncoes)
{
    struct Caso
    {
        const char* nome;
        bool semMenu, semInformacao, incompleta, ausente;
        const char* erro;
    };
    const Caso casos[] = {
        {"sem menu", true, false, false, false, "Evento \"OnExibeMenu\" não programado"},
        {"sem informação", false, true, false, false, "Evento \"OnObtemInformacao\" não programado"},
        {"função ausente", false, false, true, false,
         "Erro ao carregar a função:TransacaoEspecial de: DPOSDRV.DLL"},
        {"biblioteca ausente", false, false, false, true,
         "Erro ao carregar a função:IdentificacaoAutomacaoComercial de: DPOSDRV.DLL"},
    };
    for (const Caso& c : casos) {
        NovoComponente();
        if (c.semMenu)
            DTEF().OnExibeMenu = nullptr;
        if (c.semInformacao)
            DTEF().OnObtemInformacao = nullptr;
        if (c.incompleta) {
            QDir().mkpath(pasta.filePath("incompleta"));
            QFile::copy(ZEFRA_TESTE_DPOS_INCOMPLETA, pasta.filePath("incompleta/DPOSDRV.DLL"));
            DTEF().PastaBiblioteca = pasta.filePath("incompleta");
        }
        if (c.ausente)
            DTEF().PastaBiblioteca = pasta.filePath("nada");
        try {
            tef->Inicializar(gpCliDTEF);
            ADD_FAILURE() << c.nome;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), c.erro) << c.nome;
        }
        EXPECT_FALSE(DTEF().Inicializado()) << c.nome;
    }
    NovoComponente();
    tef->Inicializar(gpCliDTEF);
    EXPECT_EQ(Chamadas(), (QStringList{"InicializaDPOS", "IdentificacaoAutomacaoComercial Zefra 2.1 11"}));
    try {
        tef->AtivarGP(gpCliDTEF);
        ADD_FAILURE();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "CliDTEF não pode ser ativado localmente");
    }
    tef->DesInicializar(gpCliDTEF);
    EXPECT_EQ(Chamadas().last(), "FinalizaDPOS");
}

// A credit card of 12.34 for document 123: the library gets the amount in 12 digits, the
// document in 6 and the time as control number; the response comes from its receipt and logs.
TEST_F(CliDTEFTef, PagamentoMontaRespostaEConfirmaNoFim)
{
    Roteiro(ComprovanteCredito());
    tef->Inicializar(gpCliDTEF);
    EsquecerChamadas();
    caixa->subTotal = 100;
    informacoes = {1};
    ASSERT_TRUE(tef->CRT(12.34, "CARTAO", "123"));
    const QStringList chamadas = Chamadas();
    ASSERT_EQ(chamadas.size(), 1);
    const QString controle = chamadas[0].section(' ', 3, 3);
    EXPECT_EQ(chamadas[0], "TransacaoCartaoCredito 000000001234 000123 " + controle);
    EXPECT_EQ(controle.size(), 6);
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.NSU, controle);
    EXPECT_EQ(r.ModalidadePagto, "0203");
    EXPECT_EQ(r.ModalidadePagtoExtenso, "Cartão de Crédito");
    EXPECT_EQ(r.Instituicao, "07");
    EXPECT_EQ(r.CodigoAutorizacaoTransacao, "AUT123");
    EXPECT_EQ(r.CodigoBandeira, "0001");
    EXPECT_DOUBLE_EQ(r.Desconto, 45.67);
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, "01027058000191");
    EXPECT_EQ(r.DataHoraTransacaoComprovante, QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_EQ(r.ImagemComprovante1aVia, comprovante.mid(0, 3));
    EXPECT_EQ(r.ImagemComprovante2aVia, comprovante.mid(3));
    EXPECT_EQ(r.DocumentoVinculado, "123");
    EXPECT_EQ(Backups(), (QStringList{"ZEDi_CliDTEF_001.tef"}));

    // The second card pays the rest; both are confirmed with the credit function, the library's
    // transaction closed only with the last one.
    informacoes = {1, 1, 1};
    ASSERT_TRUE(tef->CRT(87.66, "CARTAO", "123"));
    const QStringList depois = Chamadas().mid(1);
    ASSERT_GE(depois.size(), 3);
    EXPECT_TRUE(depois[0].startsWith("TransacaoCartaoCredito 000000008766 000123 "));
    EXPECT_EQ(depois.filter("ConfirmaCartaoCredito").size(), 2);
    EXPECT_EQ(depois.filter("FinalizaTransacao").size(), 1);
    EXPECT_EQ(depois.last(), "FinalizaTransacao");
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(caixa->vias.size(), 2);
}

TEST_F(CliDTEFTef, ErrosDaBibliotecaEDaConfirmacao)
{
    Roteiro(ComprovanteCredito() + QStringList{"retorno=5"});
    tef->Inicializar(gpCliDTEF);
    caixa->subTotal = 50;
    struct Caso
    {
        std::deque<int> informacoes;
        const char* erro;
    };
    const Caso casos[] = {{{2}, "Retorno DTEF -> 5"}, {{0}, "Tipo de cartão não informado"}};
    for (const Caso& c : casos) {
        informacoes = c.informacoes;
        try {
            tef->CRT(50, "CARTAO", "9");
            ADD_FAILURE() << c.erro;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), c.erro);
        }
        EXPECT_EQ(tef->RespostasPendentes.Count(), 0) << c.erro;
    }
    EXPECT_TRUE(Backups().isEmpty());

    // A confirmation the library refuses (11) is reported and the transaction closed.
    Roteiro(ComprovanteCredito() + QStringList{"confirma=11"});
    informacoes = {2, 2};
    ASSERT_TRUE(tef->CRT(50, "CARTAO", "9"));
    EXPECT_TRUE(caixa->mensagens.contains("Transação não efetuada."));
    const QStringList chamadas = Chamadas();
    EXPECT_TRUE(chamadas.filter("ConfirmaCartaoDebito").size() == 1);
    EXPECT_EQ(chamadas.last(), "FinalizaTransacao");
}

// The administrative menu: each option reaches its library function; the lists print as a
// management report and the library's transaction is closed at once.
TEST_F(CliDTEFTef, FuncoesAdministrativas)
{
    Roteiro({"comprovante=RESUMO|TOTAL 10,00", "controle=654321"});
    tef->Inicializar(gpCliDTEF);
    struct Caso
    {
        int opcao;
        const char* funcao;
        bool imprime;
        bool fecha;
    };
    const Caso casos[] = {
        {0, "TransacaoCancelamentoPagamento", true, true},
        {3, "TransacaoResumoVendas", true, true},
        {2, "TransacaoReimpressaoCupom", false, true},
        {4, "TransacaoResgatePremio", false, false},
        {6, "TransacaoCancelamentoPagamentoCompleta S Q", true, true},
    };
    for (const Caso& c : casos) {
        EsquecerChamadas();
        caixa->vias.clear();
        escolhas = {c.opcao};
        informacoes = {-1};
        EXPECT_TRUE(tef->ADM(gpCliDTEF)) << c.funcao;
        const QStringList chamadas = Chamadas();
        ASSERT_FALSE(chamadas.isEmpty()) << c.funcao;
        EXPECT_TRUE(chamadas[0].startsWith(c.funcao)) << chamadas[0].toStdString();
        EXPECT_EQ(caixa->vias, c.imprime ? QStringList{"1:RESUMO|TOTAL 10,00"} : QStringList()) << c.funcao;
        EXPECT_EQ(chamadas.filter("ConfirmaCartaoCredito").size(), c.fecha ? 1 : 0) << c.funcao;
        EXPECT_EQ(QDir(pasta.filePath("cupons")).entryList(QDir::Files), QStringList()) << c.funcao;
    }
    EXPECT_TRUE(menus.first().startsWith("Selecione a operação desejada:Cancelamento,Consulta de Parcelas,"));
    // The cancellation's control number comes back from the library's buffer.
    EsquecerChamadas();
    escolhas = {0};
    tef->ADM(gpCliDTEF);
    EXPECT_TRUE(Chamadas().contains("ConfirmaCartaoCredito 654321"));

    // A reprint with the library's last receipt prints it.
    Roteiro({"ultimo=ULTIMO CUPOM"});
    caixa->vias.clear();
    escolhas = {2};
    EXPECT_TRUE(tef->ADM(gpCliDTEF));
    EXPECT_EQ(caixa->vias, QStringList{"1:ULTIMO CUPOM"});
    // An option outside the menu calls nothing and fails as the library would.
    escolhas = {9};
    EXPECT_THROW(tef->ADM(gpCliDTEF), EZEDiTEFDErro);
}

// A control number handed back with a path is refused: the file it points at, outside the
// receipts folder, is neither printed nor removed, and the library is still closed.
TEST_F(CliDTEFTef, ControleComCaminhoNaoSaiDaPastaDeCupons)
{
    Roteiro({"comprovante=FORA DA PASTA", "controle=../f"});
    tef->Inicializar(gpCliDTEF);
    escolhas = {0};
    informacoes = {-1};
    try {
        tef->ADM(gpCliDTEF);
        FAIL() << "um número de controle com caminho foi aceito";
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Número de controle inválido devolvido pelo D-TEF: ../f");
    }
    EXPECT_TRUE(QFile::exists(pasta.filePath("f.001")));
    EXPECT_EQ(caixa->vias, QStringList());
    EXPECT_EQ(Chamadas().filter("FinalizaTransacao").size(), 1);
}

// A card approved in a run that ended before its confirmation is settled at the next start.
TEST_F(CliDTEFTef, PendenteDeOutraExecucaoResolvidoAoIniciar)
{
    Roteiro(ComprovanteCredito());
    tef->Inicializar(gpCliDTEF);
    caixa->subTotal = 100;
    informacoes = {3};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "55"));
    ASSERT_EQ(Backups(), (QStringList{"ZEDi_CliDTEF_001.tef"}));
    NovoComponente();
    EsquecerChamadas();
    caixa->estado = "O";
    tef->Inicializar(gpCliDTEF);
    EXPECT_TRUE(Backups().isEmpty());
    const QStringList chamadas = Chamadas();
    EXPECT_TRUE(chamadas.contains("FinalizaTransacao")) << chamadas.join(';').toStdString();
}

// The receipt's blank lines are the library's layout: they reach both copies of a payment and
// the administrative list as the file holds them.
TEST_F(CliDTEFTef, LinhasEmBrancoDoComprovanteMantidas)
{
    QStringList roteiro = ComprovanteCredito();
    roteiro[0] = "comprovante=VIA CLIENTE||CARTAO 411111******1111|NSU D-TEF 777|VIA LOJA||ASSINATURA";
    Roteiro(roteiro);
    tef->Inicializar(gpCliDTEF);
    caixa->subTotal = 100;
    informacoes = {1};
    ASSERT_TRUE(tef->CRT(12.34, "CARTAO", "123"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.ImagemComprovante1aVia,
              (QStringList{"VIA CLIENTE", "", "CARTAO 411111******1111", "NSU D-TEF 777"}));
    EXPECT_EQ(r.ImagemComprovante2aVia, (QStringList{"VIA LOJA", "", "ASSINATURA"}));

    Roteiro({"comprovante=RESUMO||TOTAL 10,00", "controle=654321"});
    caixa->vias.clear();
    escolhas = {3};
    informacoes = {-1};
    EXPECT_TRUE(tef->ADM(gpCliDTEF));
    EXPECT_EQ(caixa->vias, QStringList{"1:RESUMO||TOTAL 10,00"});
}

// A cancellation's control number is the library's text: the cancellation keeps its leading
// blanks and loses only the trailing ones; the complete cancellation keeps its text whole. The
// receipt read is the one the library wrote under that number.
TEST_F(CliDTEFTef, ControleDoCancelamentoComoABibliotecaDevolve)
{
    struct Caso
    {
        int opcao;
        const char* controle;
        const char* confirmacao;
    };
    const Caso casos[] = {
        {0, " 12345", "ConfirmaCartaoCredito  12345"},
        {6, " 12345", "ConfirmaCartaoCredito  12345"},
    };
    for (const Caso& c : casos) {
        Roteiro({"comprovante=CANCELAMENTO", QString("controle=") + c.controle});
        if (!DTEF().Inicializado()) {
            tef->Inicializar(gpCliDTEF);
        }
        EsquecerChamadas();
        caixa->vias.clear();
        escolhas = {c.opcao};
        informacoes = {-1};
        EXPECT_TRUE(tef->ADM(gpCliDTEF)) << c.opcao;
        EXPECT_EQ(caixa->vias, QStringList{"1:CANCELAMENTO"}) << c.opcao;
        EXPECT_TRUE(Chamadas().contains(c.confirmacao)) << Chamadas().join(';').toStdString();
        EXPECT_FALSE(QFile::exists(pasta.filePath("cupons/") + c.controle + ".001")) << c.opcao;
    }
}

// An administrative run leaves no pending copy behind: the next start finds nothing to settle,
// calls nothing of the library's confirmation and reports no transaction.
TEST_F(CliDTEFTef, AdministrativoNaoDeixaPendenteParaOProximoInicio)
{
    Roteiro({"comprovante=RESUMO|TOTAL 10,00", "controle=654321"});
    tef->Inicializar(gpCliDTEF);
    escolhas = {3};
    informacoes = {-1};
    ASSERT_TRUE(tef->ADM(gpCliDTEF));
    EXPECT_EQ(Backups(), QStringList());
    NovoComponente();
    EsquecerChamadas();
    caixa->estado = "O";
    tef->Inicializar(gpCliDTEF);
    EXPECT_EQ(Chamadas(), (QStringList{"InicializaDPOS", "IdentificacaoAutomacaoComercial Zefra 2.1 11"}));
    EXPECT_EQ(caixa->mensagens, QStringList());
}
