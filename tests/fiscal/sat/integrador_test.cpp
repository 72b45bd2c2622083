// The Integrador client against our simulator watching real folders, and the MF-e binding that
// runs the SAT operations through it.

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/device/zedi_sat.h"
#include "support/arquivos_sat.h"
#include "support/emulador.h"
#include "support/integrador_simulado.h"
#include "support/venda_exemplo.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The client's pauses on a clock of the test's: a pause lets the simulated Integrador look at its
// folder once and moves the clock on by the pause, so the client's time-outs and re-offers come
// as soon as its pauses add up to them, never waited for.
class RelogioDoIntegrador : public ServicosDFe
{
public:
    explicit RelogioDoIntegrador(IntegradorSimulado& simulador) : simulador_(simulador) {}
    void Pausar(int milissegundos) override
    {
        simulador_.AguardarVarredura();
        passado_ += milissegundos;
    }
    QDateTime Agora() const override { return inicio_.addMSecs(passado_); }

private:
    IntegradorSimulado& simulador_;
    const QDateTime inicio_ = QDateTime::currentDateTime();
    qint64 passado_ = 0;
};

class IntegradorPastas : public ::testing::Test
{
protected:
    IntegradorPastas()
        : simulador(dir.filePath(QStringLiteral("Input")), dir.filePath(QStringLiteral("Output")), emulador)
    {
        InstalarServicosDFe(std::make_unique<RelogioDoIntegrador>(simulador));
        integrador.setPastaInput(dir.filePath(QStringLiteral("Input")));
        integrador.setPastaOutput(dir.filePath(QStringLiteral("Output")));
        integrador.PastaBackup = dir.filePath(QStringLiteral("Backup"));
        integrador.ArqLOG = dir.filePath(QStringLiteral("integrador.log"));
    }
    ~IntegradorPastas() override { InstalarServicosDFe(nullptr); }

    void comandoStatus()
    {
        integrador.LimparComando();
        integrador.DefinirNomeComponente(QStringLiteral("MF-e"));
        integrador.DefinirNomeMetodo(QStringLiteral("ConsultarStatusOperacionalMFE"), false);
        integrador.DefinirParametro(QStringLiteral("codigoDeAtivacao"), QStringLiteral("12345678"));
    }

    QStringList copias() const
    {
        QStringList r;
        QDirIterator it(dir.filePath(QStringLiteral("Backup")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QString::fromUtf8(LerArquivoSat(it.next()));
        return r;
    }

    QTemporaryDir dir;
    EmuladorSat emulador;
    IntegradorSimulado simulador;
    TZEDiIntegradorPastas integrador;
};

} // namespace

// A document goes into a parameter without its line breaks and the indentation between its
// elements; the blanks of a value (a passphrase, the receipt's text) are the value's own.
TEST(LimparXMLIntegrador, DropsTheIndentationAndKeepsTheValues)
{
    const struct
    {
        const char* documento;
        const char* parametro;
    } casos[] = {
        {"<config>\r\n   <tipoInter>WIFI</tipoInter>\r\n</config>\r\n",
         "<config><tipoInter>WIFI</tipoInter></config>"},
        {"<config>\n   <codigo>senha  secreta</codigo>\n</config>",
         "<config><codigo>senha  secreta</codigo></config>"},
        {"<infAdic><infCpl>Troca   em 7 dias</infCpl></infAdic>",
         "<infAdic><infCpl>Troca   em 7 dias</infCpl></infAdic>"},
        {"<a>x</a> <b>y</b>", "<a>x</a><b>y</b>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimparXML(QString::fromUtf8(c.documento)).toStdString(), c.parametro) << c.documento;
}

TEST_F(IntegradorPastas, CommandIsAnsweredBySessionAndItsCopiesHideTheCode)
{
    comandoStatus();
    const QString resposta = integrador.Enviar(true);
    EXPECT_EQ(integrador.Respostas.value(1), QStringLiteral("10000"));
    EXPECT_EQ(integrador.Respostas.value(0).toInt(), integrador.NumeroSessao);
    EXPECT_EQ(simulador.UltimosParametros().value(0),
              QStringLiteral("numeroSessao=") + QString::number(integrador.NumeroSessao));
    EXPECT_EQ(simulador.UltimosParametros().value(1), QStringLiteral("codigoDeAtivacao=12345678"));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Input"))).isEmpty());
    const QStringList c = copias();
    ASSERT_EQ(c.size(), 2); // the command and its answer
    for (const QString& copia : c)
        EXPECT_FALSE(copia.contains(QStringLiteral("12345678")));
    EXPECT_FALSE(QString::fromUtf8(LerArquivoSat(integrador.ArqLOG)).contains(QStringLiteral("12345678")));
    EXPECT_FALSE(resposta.isEmpty());
}

TEST_F(IntegradorPastas, ErrorCodeEEGivesTheWholeAnswer)
{
    simulador.DefinirModo(QStringLiteral("ConsultarStatusOperacionalMFE"), QStringLiteral("EE"));
    comandoStatus();
    const QString resposta = integrador.Enviar(true);
    EXPECT_TRUE(resposta.startsWith(QStringLiteral("<Integrador>")));
    EXPECT_TRUE(resposta.contains(QStringLiteral("<Codigo>EE</Codigo>")));
    EXPECT_EQ(integrador.Respostas.size(), 2);
}

TEST_F(IntegradorPastas, LateAnswerIsAwaitedAndForeignAnswersAreLeft)
{
    simulador.DefinirModo(QStringLiteral("ConsultarStatusOperacionalMFE"), QStringLiteral("outra_sessao"));
    comandoStatus();
    integrador.Enviar(true);
    EXPECT_EQ(integrador.Respostas.value(1), QStringLiteral("10000"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Output/a-outra.xml"))));

    simulador.DefinirModo(QStringLiteral("ConsultarStatusOperacionalMFE"), QStringLiteral("atrasa:1500"));
    comandoStatus();
    integrador.Enviar(true);
    EXPECT_EQ(integrador.Respostas.value(1), QStringLiteral("10000"));
}

TEST_F(IntegradorPastas, AnswerBeginningWithAnEscapedQuoteLosesIt)
{
    simulador.DefinirModo(QStringLiteral("ConsultarStatusOperacionalMFE"), QStringLiteral("barra_aspas"));
    comandoStatus();
    integrador.Enviar(true);
    EXPECT_EQ(integrador.Respostas.value(0).toInt(), integrador.NumeroSessao);
}

// A parameter's value reaches the Integrador as given, only escaped for XML: a code with an
// accent or a repeated blank is not another code on the way.
TEST_F(IntegradorPastas, ParameterValuesGoAsGiven)
{
    const struct
    {
        const char* dado;
        const char* lido; // as the command file holds it
    } casos[] = {
        {"Códi  go9", "Códi  go9"},
        {"a&b<c>", "a&amp;b&lt;c&gt;"},
        {"  12345678  ", "12345678"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado);
        integrador.LimparComando();
        integrador.DefinirNomeComponente(QStringLiteral("MF-e"));
        integrador.DefinirNomeMetodo(QStringLiteral("TrocarCodigoDeAtivacao"), false);
        integrador.DefinirParametro(QStringLiteral("novoCodigo"), QString::fromUtf8(c.dado));
        integrador.Enviar(true);
        EXPECT_TRUE(
            simulador.UltimosParametros().contains(QStringLiteral("novoCodigo=") + QString::fromUtf8(c.lido)))
            << simulador.UltimosParametros().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(IntegradorPastas, NamesAndSessionsOfTheCommand)
{
    integrador.DefinirNomeMetodo(QStringLiteral("NfeStatusServico"), true);
    EXPECT_EQ(integrador.NomeMetodo, QStringLiteral("HNfeStatusServico"));
    integrador.OnGetNumeroSessao = [](int& n) { n = 0; };
    integrador.GerarNumeroSessao();
    const int sorteado = integrador.NumeroSessao;
    EXPECT_GE(sorteado, 0);
    EXPECT_LE(sorteado, 999998);
    integrador.OnGetNumeroSessao = [](int& n) { n = 4321; };
    integrador.GerarNumeroSessao();
    EXPECT_EQ(integrador.NumeroSessao, 4321);
    integrador.LimparComando();
    try {
        integrador.Enviar(true);
        ADD_FAILURE();
    } catch (const EIntegradorException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("NomeMetodo não definido"));
    }
}

TEST_F(IntegradorPastas, MFeSaleAndCancellationRunThroughTheFolders)
{
    TZEDiSAT sat;
    sat.setIntegrador(&integrador);
    sat.setModelo(mfe_Integrador_XML);
    sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
    sat.OnGetsignAC = [](QString& s) { s = kSignACTeste; };
    sat.Config.ide_CNPJ = kCNPJSoftwareHouseTeste;
    sat.Config.emit_CNPJ = kCNPJEmitenteTeste;
    sat.Config.emit_IE = QStringLiteral("111111111111");
    sat.Config.ide_numeroCaixa = 1;
    sat.ArqLOG = dir.filePath(QStringLiteral("sat.log"));
    sat.Inicializar();
    sat.InicializarCFe();
    cfe::TCFe exemplo;
    VendaExemplo(exemplo);
    for (const auto& d : exemplo.det)
        sat.CFe.det.New() = d;
    for (const auto& mp : exemplo.pgto)
        sat.CFe.pgto.New() = mp;
    sat.EnviarDadosVenda(sat.CFe.GerarXML(true));
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000);
    EXPECT_EQ(sat.Resposta.NumeroSessao, sat.NumeroSessao());
    EXPECT_EQ(integrador.NumeroSessao, sat.NumeroSessao());
    EXPECT_EQ(sat.CFe.total.vCFe, cfe::Currency("32.97"));
    EXPECT_TRUE(simulador.UltimosParametros().contains(QStringLiteral("nrDocumento=") +
                                                       QString::number(sat.NumeroSessao())));

    sat.InicializarCFeCanc();
    sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, sat.CFeCanc.GerarXML(true));
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 7000);
    const QString chave = simulador.UltimosParametros().filter(QStringLiteral("chave=")).value(0);
    EXPECT_EQ(chave.size(), 6 + 44);
    // The Integrador's log lines went to the SAT's log, with the code hidden.
    const QString log = QString::fromUtf8(LerArquivoSat(sat.ArqLOG));
    EXPECT_TRUE(log.contains(QStringLiteral("Renomeando arquivo: ")));
    EXPECT_FALSE(log.contains(QStringLiteral("12345678")));
    EXPECT_FALSE(QFile::exists(integrador.ArqLOG));
    sat.DesInicializar();
    sat.setModelo(satNenhum);
    EXPECT_FALSE(bool(integrador.OnGravarLog));
}

// The Integrador's answer is read as text from its file: the device's code page (UTF-8 here) is
// the library's bytes' only, and never decodes that text a second time.
TEST_F(IntegradorPastas, MFeAnswerKeepsItsAccentsWhateverTheCodePage)
{
    TZEDiSAT sat;
    sat.setIntegrador(&integrador);
    sat.setModelo(mfe_Integrador_XML);
    sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("errado99"); };
    sat.Config.infCFe_versaoDadosEnt = 0.07;
    for (const quint16 pagina : {quint16(0), quint16(65001), quint16(1252)}) {
        SCOPED_TRACE(pagina);
        sat.Config.PaginaDeCodigo = pagina;
        sat.Inicializar();
        sat.ConsultarStatusOperacional();
        EXPECT_EQ(sat.Resposta.CodigoRetorno, 10001);
        EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Código de ativação inválido."));
        sat.DesInicializar();
    }
    sat.setModelo(satNenhum);
}

TEST_F(IntegradorPastas, UntakenCommandIsOfferedAgainUntilTheTimeOut)
{
    simulador.DefinirModo(QStringLiteral("ConsultarStatusOperacionalMFE"), QStringLiteral("nao_pega"));
    integrador.Timeout = 10; // raised to the minimum of 25 seconds
    comandoStatus();
    const QDateTime inicio = ServicosDFeInstalados().Agora();
    try {
        integrador.Enviar(true);
        ADD_FAILURE();
    } catch (const EComandoIntegradorException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Sem Resposta do Integrador"));
    }
    EXPECT_GE(inicio.secsTo(ServicosDFeInstalados().Agora()), 25);
    EXPECT_TRUE(integrador.ErroTimeout());
    EXPECT_GE(simulador.Oferecidos(), 4);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Input"))).entryList(QDir::Files).isEmpty());
}

// An MF-e sale whose answer never comes out of the Integrador's folder is a sale the MF-e may have
// signed: it ends as an unanswered call naming the session the command carried, the one the
// session query must ask about. While it waits the screen gets its turns, and a command started
// from there is refused as the device being busy.
TEST_F(IntegradorPastas, MFeSaleWithoutAnAnswerNamesItsSession)
{
    simulador.DefinirModo(QStringLiteral("EnviarDadosVenda"), QStringLiteral("nao_pega"));
    TZEDiSAT sat;
    sat.setIntegrador(&integrador);
    sat.setModelo(mfe_Integrador_XML);
    sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
    sat.ArqLOG = dir.filePath(QStringLiteral("sat.log"));
    sat.Inicializar();
    int vezes = 0;
    QString recusa;
    sat.OnAguardarResposta = [&] {
        if (vezes++ > 0)
            return;
        try {
            sat.ConsultarSAT();
        } catch (const std::exception& e) {
            recusa = QString::fromUtf8(e.what());
        }
    };
    try {
        sat.EnviarDadosVenda(QStringLiteral("<CFe><infCFe versaoDadosEnt=\"0.07\"/></CFe>"));
        ADD_FAILURE() << "the sale ended without an answer";
    } catch (const EZEDiSATSemResposta& e) {
        EXPECT_EQ(e.Sessao(), sat.NumeroSessao());
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Sem Resposta do Integrador à sessão %1.").arg(sat.NumeroSessao()));
    }
    EXPECT_TRUE(integrador.ErroTimeout());
    EXPECT_GT(vezes, 1);
    EXPECT_TRUE(recusa.startsWith("SAT ocupado!")) << recusa.toStdString();
    sat.OnAguardarResposta = nullptr;
    sat.DesInicializar();
    sat.setModelo(satNenhum);
    EXPECT_FALSE(bool(integrador.OnAguardar));
}

// A secret parameter is hidden in the log and in the backup copies in the form the command file
// carries it: escaped for XML and without the blanks around it.
TEST_F(IntegradorPastas, SecretsAreHiddenAsTheCommandCarriesThem)
{
    const struct
    {
        const char* codigo;
        const char* escrito; // as the command file holds it
    } casos[] = {
        {"Seg&redo<99", "Seg&amp;redo&lt;99"},
        {"  87654321  ", "87654321"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        integrador.LimparComando();
        integrador.DefinirNomeComponente(QStringLiteral("MF-e"));
        integrador.DefinirNomeMetodo(QStringLiteral("TrocarCodigoDeAtivacao"), false);
        integrador.DefinirParametro(QStringLiteral("novoCodigo"), QString::fromUtf8(c.codigo));
        integrador.Enviar(true);
        const QString escrito = QString::fromUtf8(c.escrito);
        ASSERT_TRUE(simulador.UltimosParametros().contains(QStringLiteral("novoCodigo=") + escrito));
        for (const QString& copia : copias())
            EXPECT_FALSE(copia.contains(escrito)) << copia.toStdString();
        EXPECT_FALSE(QString::fromUtf8(LerArquivoSat(integrador.ArqLOG)).contains(escrito));
    }
}

// A command file that cannot be written whole or renamed is an error, and no half of it, nor the
// ".tmp" with its activation code, stays in the input folder.
TEST_F(IntegradorPastas, CommandFileThatFailsLeavesNothingBehind)
{
    const QString entrada = dir.filePath(QStringLiteral("Parada"));
    ASSERT_TRUE(QDir().mkpath(entrada));
    integrador.setPastaInput(entrada); // a folder nobody takes commands from
    const QString xml = QStringLiteral("<Integrador><Valor>12345678</Valor></Integrador>");

    // The final name is taken by a folder: the rename fails.
    ASSERT_TRUE(QDir().mkpath(entrada + QStringLiteral("/teste-7.xml/ocupado")));
    try {
        integrador.ComandoIntegrador.EnviarComando(7, QStringLiteral("Teste"), 0, xml);
        ADD_FAILURE() << "a command that was never renamed passed for sent";
    } catch (const EComandoIntegradorException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Erro ao renomear o arquivo: ")))
            << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(entrada + QStringLiteral("/teste-7.tmp")));

    // The disk refuses the bytes (the system's full device behind the ".tmp" name).
    ASSERT_TRUE(QFile::exists(QStringLiteral("/dev/full")));
    const QString tmp = entrada + QStringLiteral("/teste-8.tmp");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), tmp));
    try {
        integrador.ComandoIntegrador.EnviarComando(8, QStringLiteral("Teste"), 0, xml);
        ADD_FAILURE() << "a command the disk refused passed for sent";
    } catch (const EComandoIntegradorException& e) {
        EXPECT_EQ(e.Mensagem().toStdString(),
                  (QStringLiteral("Erro ao criar o arquivo: ") + tmp).toStdString());
    }
    EXPECT_FALSE(QFileInfo(tmp).isSymLink());
    EXPECT_FALSE(QFile::exists(entrada + QStringLiteral("/teste-8.xml")));
}

// An answer file still being written when it is found (its root not yet closed) is left where it
// is and read again at the next search: half an answer is never taken, nor its file deleted.
TEST_F(IntegradorPastas, AnswerStillBeingWrittenIsAwaitedWhole)
{
    const QString entrada = dir.filePath(QStringLiteral("Parada"));
    ASSERT_TRUE(QDir().mkpath(entrada));
    integrador.setPastaInput(entrada); // a folder nobody takes commands from
    const QString inteira =
        QStringLiteral("<Integrador><Identificador><Valor>9</Valor></Identificador><IntegradorResposta>"
                       "<Codigo>AP</Codigo><Valor>Arquivo processado</Valor></IntegradorResposta><Resposta>"
                       "<retorno>9|06000|0000|Emitido com sucesso|||</retorno></Resposta></Integrador>");
    const QString arquivo = dir.filePath(QStringLiteral("Output/EnviarDadosVenda-9.xml"));
    const auto gravar = [&](const QString& texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    };
    gravar(inteira.left(inteira.indexOf(QStringLiteral("<Resposta>")) + 12));
    int vezes = 0;
    integrador.OnAguardar = [&] {
        if (vezes++ == 0)
            gravar(inteira); // the Integrador finishes its file
    };
    const QString resposta = integrador.ComandoIntegrador.EnviarComando(9, QStringLiteral("EnviarDadosVenda"),
                                                                        0, QStringLiteral("<Integrador/>"));
    EXPECT_EQ(resposta.toStdString(), "9|06000|0000|Emitido com sucesso|||");
    EXPECT_GT(vezes, 0);
    EXPECT_FALSE(QFile::exists(arquivo));
}
