#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_pgweb_api.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

// Points the process at the tests' PayGo Web library and its script; restores both on the way out.
class PGWebApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        caminhoAntes_ = qgetenv("PathPGWebLib");
        roteiroAntes_ = qgetenv("ZEFRA_PGWEB_ROTEIRO");
        qputenv("PathPGWebLib", ZEFRA_TESTE_PGWEB);
        qputenv("ZEFRA_PGWEB_ROTEIRO", QFile::encodeName(pasta_.filePath("roteiro.txt")));
        api_.OnGravarLog = [this](const QString& linha) { log_ << linha; };
    }
    void TearDown() override
    {
        qputenv("PathPGWebLib", caminhoAntes_);
        qputenv("ZEFRA_PGWEB_ROTEIRO", roteiroAntes_);
    }
    void Roteiro(const QByteArray& linhas)
    {
        QFile f(pasta_.filePath("roteiro.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas);
    }

    QTemporaryDir pasta_;
    QByteArray caminhoAntes_, roteiroAntes_;
    QStringList log_;
    TZEDiTEFPGWebAPI api_;
};

} // namespace

// The results visit keeps every named identification the library answers, escaping line breaks,
// and writes the card number and expiry masked in the log while keeping them whole in the data.
TEST_F(PGWebApiTest, DadosDaTransacaoGuardadosELogMascarado)
{
    Roteiro("193=5502093000001234\n194=1228\n70=AUT123\n84=VIA 1\\r\\nLINHA 2\n1=sem nome\n32533=ppinfo\n");
    api_.CarregarFuncoes();
    api_.ObterDadosDaTransacao();
    EXPECT_EQ(api_.DadosDaTransacao(),
              QStringList({"70=AUT123", "84=VIA 1\\x0D\\x0ALINHA 2", "193=5502093000001234", "194=1228"}));
    const QString log = log_.join('\n');
    EXPECT_FALSE(log.contains("5502093000001234")) << log.toStdString();
    EXPECT_FALSE(log.contains("1228")) << log.toStdString();
    EXPECT_TRUE(log.contains("  PWINFO_CARDFULLPAN=************1234"));
    EXPECT_TRUE(log.contains("  PWINFO_AUTHCODE=AUT123"));

    // One result read on its own: masked in the log too; a datum the library lacks reads empty.
    log_.clear();
    EXPECT_EQ(api_.LerResultado(193), "5502093000001234");
    EXPECT_EQ(log_, QStringList({"PW_iGetResult( PWINFO_CARDFULLPAN )", "  PWRET_OK", "  ************1234"}));
    EXPECT_EQ(api_.LerResultado(70), "AUT123");
    EXPECT_EQ(api_.LerResultado(75), "");
}

// A customer datum typed on the PIN-pad reaches the caller whole and the log blanked; a capture
// cancelled on the PIN-pad gives an empty text and no error.
TEST_F(PGWebApiTest, CapturaNoPinPadMascaradaNoLog)
{
    Roteiro("captura=12345678909\n");
    api_.CarregarFuncoes();
    log_.clear();
    EXPECT_EQ(api_.CapturarNoPinPad(7, 11, 11, 30), "12345678909");
    EXPECT_EQ(log_.first().toStdString(), "PW_iPPGetUserData( PWDPIN_DIGITE_O_CPF, 11, 11, 30 )");
    EXPECT_FALSE(log_.join('\n').contains("12345678909"));
    EXPECT_TRUE(log_.contains("  ***********"));

    Roteiro("");
    EXPECT_EQ(api_.CapturarNoPinPad(7, 11, 11, 30), "");
    EXPECT_EQ(log_.last(), "  PWRET_CANCEL");
}

// Which library is loaded, and what happens without one.
TEST_F(PGWebApiTest, ArquivoDaBiblioteca)
{
    EXPECT_EQ(api_.LibFullName(), ZEFRA_TESTE_PGWEB);
    qputenv("PathPGWebLib", QFile::encodeName(pasta_.filePath("nao_existe.so")));
    EXPECT_EQ(api_.LibFullName(), "PGWebLib.dll");
    try {
        api_.LerResultado(70);
        FAIL() << "leu sem biblioteca";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Biblioteca PGWebLib ainda NÃO foi carregada");
    }
    try {
        api_.CarregarFuncoes();
        FAIL() << "carregou sem biblioteca";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Erro ao carregar a função: PW_iInit de: PGWebLib.dll");
    }
    EXPECT_FALSE(api_.Carregada());
    EXPECT_EQ(log_.mid(log_.size() - 3).join('\n').toStdString(),
              "TZEDiTEFPGWebAPI.LoadDLLFunctions - PGWebLib.dll\n   PW_iInit\n"
              "EZEDiTEFPayGoWeb: Erro ao carregar a função: PW_iInit de: PGWebLib.dll");

    // Each function is named as it is looked up; an optional one the library lacks only says so.
    qputenv("PathPGWebLib", ZEFRA_TESTE_PGWEB);
    log_.clear();
    api_.CarregarFuncoes();
    EXPECT_TRUE(api_.Carregada());
    const qsizetype i = log_.indexOf("   PW_iPPSetIdleImage");
    ASSERT_GE(i, 0) << log_.join('\n').toStdString();
    EXPECT_EQ(
        log_.mid(i, 3).join('\n').toStdString(),
        std::string(
            "   PW_iPPSetIdleImage\n     Função não requerida: PW_iPPSetIdleImage não encontrada em: ") +
            ZEFRA_TESTE_PGWEB + "\n   PW_iPPStartMenu");
    EXPECT_TRUE(log_.contains("   PW_iInit"));
}

// Parameters reach the library by code, lines split at their first "=" and nameless ones
// skipped; a refused value names the parameter, a card number in it masked.
TEST_F(PGWebApiTest, ParametrosELinhas)
{
    const QString registro = pasta_.filePath("registro.txt");
    Roteiro("registro=" + QFile::encodeName(registro) + "\n");
    api_.CarregarFuncoes();
    api_.IncluirParametroDeLinha("37=1000");
    api_.IncluirParametroDeLinha("40=NF=123");
    for (const char* ignorada : {"sem igual", "=5", "abc=1", "-3=x"})
        api_.IncluirParametroDeLinha(ignorada);
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PW_iAddParam 37=1000\nPW_iAddParam 40=NF=123\n");
    EXPECT_TRUE(log_.contains("PW_iAddParam( PWINFO_TOTAMNT, 1000 )"));

    struct Caso
    {
        const char* codigo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"-2499", "Valor ************1234 Inválido para parâmetro PWINFO_CARDFULLPAN"},
        {"-2498", "É necessário efetuar uma transação de Instalação"},
        {"-2488", "Não foi iniciada uma Transação"},
        {"-2487", "Biblioteca PGWebLib não foi inicializada"},
    };
    for (const Caso& c : casos) {
        Roteiro(QByteArray("addparam=") + c.codigo + "\n");
        try {
            api_.IncluirParametro(193, "5502093000001234");
            ADD_FAILURE() << c.codigo;
        } catch (const EZEDiTEFPayGoWeb& e) {
            EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem);
        }
    }
    EXPECT_FALSE(log_.join('\n').contains("5502093000001234"));

    // Any other code raises the library's message; with none, the call counts as done.
    Roteiro("addparam=-2478\n66=PARAMETRO RECUSADO\n");
    EXPECT_THROW(api_.IncluirParametro(37, "1"), EZEDiTEFPayGoWeb);
    Roteiro("addparam=-2478\n");
    EXPECT_NO_THROW(api_.IncluirParametro(37, "1"));
}

// Confirmation and undo hand the library the status and the five references in order.
TEST_F(PGWebApiTest, ConfirmacaoEDesfazimento)
{
    const QString registro = pasta_.filePath("registro.txt");
    Roteiro("registro=" + QFile::encodeName(registro) + "\n");
    api_.CarregarFuncoes();
    api_.ConfirmarOuDesfazer(289, "R1", "L1", "E1", "V1", "A1");
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PW_iConfirmation 289|R1|L1|E1|V1|A1\n");
    EXPECT_TRUE(log_.contains("PW_iConfirmation( PWCNF_CNF_AUTO, R1, L1, E1, V1, A1 ) "));

    Roteiro("confirmacao=-2482\n");
    try {
        api_.ConfirmarOuDesfazer(274737, "R1", "L1", "E1", "V1", "A1");
        FAIL() << "confirmou o inexistente";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_EQ(e.Mensagem().toStdString(),
                  "A transação informada para confirmação não existe ou já foi confirmada anteriormente");
    }

    // Any other refusal raises the library's message, or the code's name when it has none: a
    // confirmation the host refused never passes for done.
    struct Caso
    {
        QByteArray roteiro;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"confirmacao=-2583\n66=SEM CONEXAO COM O HOST\n", "SEM CONEXAO COM O HOST"},
                          Caso{"confirmacao=-2583\n", "PWRET_HOSTCONNERR"}}) {
        Roteiro(c.roteiro);
        try {
            api_.ConfirmarOuDesfazer(289, "R1", "L1", "E1", "V1", "A1");
            ADD_FAILURE() << c.roteiro.toStdString();
        } catch (const EZEDiTEFPayGoWeb& e) {
            EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem);
        }
    }
}

// PIN-pad services: a text with its line breaks, a cancel, and the idle text a library without
// that function refuses by name.
TEST_F(PGWebApiTest, ServicosDoPinPad)
{
    const QString registro = pasta_.filePath("registro.txt");
    Roteiro("registro=" + QFile::encodeName(registro) + "\n");
    api_.CarregarFuncoes();
    api_.MostrarNoPinPad("PASSE O|CARTAO");
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PW_iPPDisplay PASSE O\rCARTAO\n");
    EXPECT_EQ(api_.CancelarNoPinPad(), -2491);

    Roteiro("abortar=-2484\n");
    try {
        api_.CancelarNoPinPad();
        FAIL() << "cancelou sem PIN-pad";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Falha na comunicação com o PIN-pad.");
    }
    try {
        api_.DefinirMensagemPinPad("ZEFRA", "");
        FAIL() << "definiu sem a função";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_EQ(e.Mensagem().toStdString(),
                  "Essa versão da biblioteca não possui o método PW_iPPSetIdleImage");
    }
}

// A library that offers the PIN-pad's idle text gets it at start-up: the software house on the
// first line of 16 characters, the program and its version on the second, cut to 16. Its refusals
// raise their own texts, the result logged after the call.
TEST_F(PGWebApiTest, TextoOciosoDoPinPad)
{
    const QByteArray permiteAntes = qgetenv("PGWebLibPermiteAtualiza");
    qputenv("PathPGWebLib", ZEFRA_TESTE_PGWEB_OCIOSA);
    const QString registro = pasta_.filePath("registro.txt");
    Roteiro("registro=" + QFile::encodeName(registro) + "\n");
    api_.DiretorioTrabalho = pasta_.filePath("PGWeb");
    api_.OnObtemCampo = [](const TZEDiTEFPGWebAPIDefinicaoCampo&, QString&, bool&, bool& cancelado) {
        cancelado = true;
    };
    api_.OnExibeMenu = [](const QString&, const QStringList&, int&, bool& cancelado) { cancelado = true; };
    api_.OnExibeMensagem = [](const QString&, TZEDiTEFPGWebAPITerminalMensagem, int) {};
    api_.OnAguardaPinPad = [](TZEDiTEFPGWebAPIOperacaoPinPad, bool&) {};
    api_.SetSoftwareHouse("ZEFRA SISTEMAS");
    api_.SetNomeAplicacao("Zefra Farma");
    api_.SetVersaoAplicacao("1.2.3");
    api_.Inicializar();
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray chamadas = f.readAll();
    EXPECT_TRUE(chamadas.contains("PW_iPPSetIdleImage ZEFRA SISTEMAS  Zefra Farma 1.2.|\n"))
        << chamadas.toStdString() << log_.join('\n').toStdString();

    struct Caso
    {
        const char* codigo;
        const char* mensagem;
        const char* resultado;
    };
    const Caso casos[] = {
        {"-2499", "Parâmetro Inválido", "  PWRET_INVPARAM"},
        {"-2498", "É necessário efetuar uma transação de Instalação", "  PWRET_NOTINST"},
        {"-2583", "PWRET_HOSTCONNERR", "  PWRET_HOSTCONNERR"},
    };
    for (const Caso& c : casos) {
        Roteiro(QByteArray("ociosa=") + c.codigo + "\n");
        log_.clear();
        try {
            api_.DefinirMensagemPinPad(" PASSE O CARTAO ", "");
            ADD_FAILURE() << c.codigo;
        } catch (const EZEDiTEFPayGoWeb& e) {
            EXPECT_EQ(e.Mensagem().toStdString(), c.mensagem);
        }
        EXPECT_EQ(log_.join('\n').toStdString(),
                  std::string("TZEDiTEFPGWebAPI.DefinirMensagemPinPad(  PASSE O CARTAO ,  )\n") +
                      c.resultado + "\nEZEDiTEFPayGoWeb: " + c.mensagem);
    }
    api_.DesInicializar();
    qputenv("PGWebLibPermiteAtualiza", permiteAntes);
}
