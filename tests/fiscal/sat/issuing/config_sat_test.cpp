/*
 * Exercises the SAT settings file and the check that lets a product into a sale or stops it. The
 * first group of tests saves settings for a company, reads them back and compares fields,
 * sometimes going to the raw file text instead. The second group starts from a workstation set to
 * issue CF-e, changes the product, company, session settings or file, and compares the check's
 * verdict and its last captured message. Database rows, the settings file and session settings
 * outlive a loop pass, so loops must set again whatever an earlier pass changed.
 */
#include "sat_fixture.h"

#include "fiscal/sat/issuing/emissao_sat.h"
#include "fiscal/sat/issuing/verificacao_sat.h"

#include <QFile>

using ConfigSatTest = SatTest;

TEST_F(ConfigSatTest, ArquivoAusenteDaOsPadroes)
{
    // With the file gone, the values below can come from the reader's defaults alone. The last
    // expectation of the test shows that reading does not create the file as a side effect.
    QFile::remove(arquivoConfig());
    const ConfiguracaoSat c = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    // No activation code is built in: the device's own is typed by the shop.
    EXPECT_EQ(c.CodigoAtivacao, "");
    // No other system's library path, and the receipt printed without a preview.
    EXPECT_EQ(c.NomeDLL, "");
    EXPECT_FALSE(c.Preview);
    EXPECT_EQ(c.ArqLog, "ZEDiSAT.log");
    EXPECT_EQ(c.NumeroCaixa, 1);
    EXPECT_EQ(c.Ambiente, 1);
    EXPECT_EQ(c.TextoAmbiente(), "Homologação");
    EXPECT_DOUBLE_EQ(c.versaoDadosEnt, 0.07);
    EXPECT_EQ(c.CodigoUF, "35");
    EXPECT_TRUE(c.SalvarCFe && c.SalvarCFeCanc && c.SalvarEnvio && c.SepararPorCNPJ && c.SepararPorMES);
    EXPECT_FALSE(QFile::exists(arquivoConfig()));
}

// The activation code and the network passwords never stand in the file in the clear, and read
// back as typed; a file of an older version with them in the clear is still read.
TEST_F(ConfigSatTest, SegredosGravadosCifrados)
{
    ConfiguracaoSat c;
    c.CodigoAtivacao = "CODIGO-SECRETO-1";
    c.codigo = "wifi-secreta";
    c.senha = "pppoe-secreta";
    c.proxy_senha = "proxy-secreta";
    // A blank series is saved on purpose: it must read back as "1", the same value a company with
    // no saved series gets.
    c.serienota = " ";
    ASSERT_TRUE(GravarConfiguracaoSat(arquivoConfig(), "LOJA", c, {}));
    QFile f(arquivoConfig());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are searched because the settings reader returns the secrets decoded, so
    // reading through it could not show how they are stored.
    const QByteArray texto = f.readAll();
    for (const char* segredo : {"CODIGO-SECRETO-1", "wifi-secreta", "pppoe-secreta", "proxy-secreta"})
        EXPECT_FALSE(texto.contains(segredo)) << segredo;
    const ConfiguracaoSat lida = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    EXPECT_EQ(lida.CodigoAtivacao, "CODIGO-SECRETO-1");
    EXPECT_EQ(lida.codigo, "wifi-secreta");
    EXPECT_EQ(lida.senha, "pppoe-secreta");
    EXPECT_EQ(lida.proxy_senha, "proxy-secreta");
    EXPECT_EQ(lida.serienota, "1");

    IniFile antigo(arquivoConfig());
    // Loading before the change keeps the other keys when the file is saved again. The clear value
    // written under the key must then come back from the reader exactly as it stands.
    antigo.Carregar();
    antigo.GravarTexto("SAT", "CodigoAtivacao", "123456");
    ASSERT_TRUE(antigo.Salvar());
    EXPECT_EQ(LerConfiguracaoSat(arquivoConfig(), "LOJA").CodigoAtivacao, "123456");
}

TEST_F(ConfigSatTest, CadaEmpresaGuardaAmbienteRegimeESerie)
{
    ConfiguracaoSat loja;
    loja.Ambiente = 0;
    loja.RegTributario = 1;
    loja.serienota = "7";
    loja.NomeDLL = "/opt/sat/libsat.so";
    ASSERT_TRUE(GravarConfiguracaoSat(arquivoConfig(), "LOJA", loja, {}));
    // FILIAL has saved nothing yet, so it gets environment 1 and series "1", not LOJA's 0 and "7".
    // The library path is the workstation's, so the one saved with LOJA does show up here.
    ConfiguracaoSat filial = LerConfiguracaoSat(arquivoConfig(), "FILIAL");
    EXPECT_EQ(filial.Ambiente, 1);
    EXPECT_EQ(filial.serienota, "1");
    EXPECT_EQ(filial.NomeDLL, "/opt/sat/libsat.so");
    filial.serienota = "2";
    ASSERT_TRUE(GravarConfiguracaoSat(arquivoConfig(), "FILIAL", filial, {}));
    // LOJA is read again after FILIAL was saved: its 0, 1 and "7" must survive, which proves that
    // saving one company leaves the other's values alone.
    const ConfiguracaoSat relida = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    EXPECT_EQ(relida.Ambiente, 0);
    EXPECT_EQ(relida.RegTributario, 1);
    EXPECT_EQ(relida.serienota, "7");
    EXPECT_EQ(relida.TextoAmbiente(), "Produção");
}

// The check before each product on a SAT workstation: each case its settings, product and the
// message that ends it (empty: the product passes).
class VerificacaoSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        // A skip raised in the base SetUp returns from that function only. Without this test the
        // lines below would go on to use a fixture that may not be ready.
        if (IsSkipped())
            return;
        Settings().set("modelodocfiscalcx", "SAT-CFE");
        Settings().set("CaixaCfopNfcecab", "5102");
        // This entry turns on the CF-e at the end of the sale. Together with the SAT-CFE model it
        // forms the consistent starting point from which the tests depart.
        EstadoVariaveis().ListaConfigLocal = QStringList{"emitircfesatfinalvenda"};
        produto("P1");
    }
    // Runs the check for LOJA, verifies its verdict and returns the last message, or an empty
    // string if none was shown. Old messages are cleared first, so the text returned belongs to
    // this call. A wrong verdict is recorded without stopping the test, and the text is still
    // returned.
    QString verificar(const QString& codigo, bool esperado)
    {
        mensagens->shown.clear();
        EXPECT_EQ(VerificarConfiguracaoSat("LOJA", codigo), esperado);
        return mensagens->shown.empty() ? QString() : mensagens->last().text;
    }
};

TEST_F(VerificacaoSatTest, SemCFeEModeloDeOutroDocumentoPassaSemLerNada)
{
    // Both the flag and the model have to go: with the flag left on, an NFCE model is refused. The
    // settings file is removed too, so silence shows that the check ends before it would ask about
    // the missing file.
    EstadoVariaveis().ListaConfigLocal.clear();
    Settings().set("modelodocfiscalcx", "NFCE");
    QFile::remove(arquivoConfig());
    EXPECT_TRUE(verificar("P1", true).isEmpty());
}

TEST_F(VerificacaoSatTest, ArquivoAusentePerguntaEAResposta_NaoRecusaSemAbrir)
{
    QFile::remove(arquivoConfig());
    // The answer is queued before the call because the question is put while the check runs.
    // Declining the configuration makes the check return false.
    mensagens->answer("NAO");
    const QString texto = verificar("P1", false);
    EXPECT_TRUE(texto.startsWith(
        "ANA, foi definido na configuração que o sistema deverá emitir um CFe-SAT ao final "))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("Deseja configurar o CFe-SAT"));
}

TEST_F(VerificacaoSatTest, CodigoVazioPassa)
{
    EXPECT_TRUE(verificar("  ", true).isEmpty());
}

TEST_F(VerificacaoSatTest, ModeloErradoComCFeLigado)
{
    // The flag set in SetUp stays on, so the workstation now asks for a CF-e while naming another
    // document's model.
    Settings().set("modelodocfiscalcx", "NFCE");
    EXPECT_TRUE(verificar("P1", false).contains("porém está definido o modelo de documento errado!"));
}

TEST_F(VerificacaoSatTest, CasosDoProdutoEDaEmpresa)
{
    struct Caso
    {
        const char* ajuste; // SQL run before the check
        const char* cfopPadrao;
        int regime;         // RegTributario of LOJA
        const char* trecho; // part of the message; empty: passes
    };
    // An empty item operation code falls back on the default: with "5102" the product passes, with
    // "" it is refused. Regime 0 is Simples and 1 is Normal, so "0102" fails under 1 and "000"
    // fails under 0, while "00" passes under 0. In the last row two empty company fields are
    // reported in one message.
    const Caso casos[] = {
        {"", "5102", 0, ""},
        {"update estoque set cofcst=''", "5102", 0, "código tributário do Cofins"},
        {"update estoque set piscst=' '", "5102", 0, "código tributário do Pis"},
        {"update estoque set ncm=''", "5102", 0, "código NCM"},
        {"update estoque set natureza=''", "5102", 0, ""},
        {"update estoque set natureza=''", "", 0, "natureza da operação no cadastro do item"},
        {"update estoque set natureza='1102'", "5102", 0, "foi definida errada [1102]"},
        {"", "2102", 0, "natureza de operação padrão escolhida na configuração foi definida errada [2102]"},
        {"", "5102", 1,
         "] no cadastro do item é para Regime Simples porém no SAT está configurado para Normal"},
        {"update estoque set tributaria='000'", "5102", 0,
         "] no cadastro do item é normal porém no SAT está configurado para Simples nacional"},
        {"update estoque set tributaria='000'", "5102", 1, ""},
        {"update estoque set tributaria='00'", "5102", 0, ""},
        {"update empresa set siglaestado='',cnpj=''", "5102", 0, "compo(s):  uf, cnpj"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ajuste) + " / " + c.cfopPadrao + " / " + std::to_string(c.regime));
        // Product and company go back to valid values before each row's own change; otherwise the
        // emptied cofcst of the second row would still be there in the third.
        db->exec(
            "update estoque set cofcst='49',piscst='49',ncm='30049099',natureza='5102',tributaria='0102'");
        db->exec("update empresa set siglaestado='SP',cnpj='11.222.333/0001-81'");
        if (*c.ajuste)
            db->exec(c.ajuste);
        Settings().set("CaixaCfopNfcecab", c.cfopPadrao);
        // The regime goes through the file because the check takes it from there. Loading first
        // keeps the other keys, whose absence would end the check with a different message.
        IniFile ini(arquivoConfig());
        ini.Carregar();
        ini.GravarInteiro("LOJA", "RegTributario", c.regime);
        ASSERT_TRUE(ini.Salvar());
        // An empty fragment starts with the terminating zero, so the negation gives true and the
        // product is expected to pass.
        const QString texto = verificar("P1", !*c.trecho);
        // Any text contains an empty fragment, so that comparison would prove nothing; a passing
        // row is judged by its verdict.
        if (*c.trecho) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trecho))) << texto.toStdString();
        }
    }
}

// What would stop the sale's CF-e is said when the item is entered: an NCM of another length than
// 2, 8 or 9 (a service is not measured), and an NCM the state's approximate-tax table lacks.
TEST_F(VerificacaoSatTest, NcmDoItemConferidoNaEntrada)
{
    struct Caso
    {
        const char* ncm;
        const char* tipo;
        bool passa;
    };
    // Seven and ten digits are refused, two and nine pass, and the four digits of "1234" pass
    // because the item is a service. These cases run before the test writes its tax table, which
    // lists a single code.
    for (const Caso& c :
         {Caso{"3004909", "Produto", false}, Caso{"30", "Produto", true}, Caso{"300490991", "Produto", true},
          Caso{"3004909901", "Produto", false}, Caso{"1234", "Serviço", true}}) {
        SCOPED_TRACE(c.ncm);
        db->exec(
            QString("update estoque set ncm='%1',tipoproduto='%2'").arg(c.ncm, QString::fromUtf8(c.tipo)));
        const QString texto = verificar("P1", c.passa);
        // One comparison covers both directions: the length message must appear when the item is
        // refused and must be missing when it passes.
        EXPECT_EQ(texto.contains("ele está com o tamanho do código NCM diferente do permitido(2 ou 8)"),
                  !c.passa)
            << texto.toStdString();
    }

    QFile f(pasta.path() + "/TabelaIBPTaxSP15.1.B.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\n"
            "30049099;;0;Medicamentos;13,45;20,00;18,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT\n");
    // Closing flushes the buffered rows to disk, so the check finds the complete table when it
    // opens the file.
    f.close();
    db->exec("update estoque set ncm='30049099',tipoproduto='Produto'");
    EXPECT_TRUE(verificar("P1", true).isEmpty());
    db->exec("update estoque set ncm='21069090'");
    // The question is the same for both answers, and the answer decides the verdict: NAO refuses
    // the item and SIM lets it in.
    for (const char* resposta : {"NAO", "SIM"}) {
        SCOPED_TRACE(resposta);
        mensagens->answer(resposta);
        EXPECT_EQ(verificar("P1", QString(resposta) == "SIM"),
                  "Não foi encontrado o código NCM válido para o item \"Produto P1\" no cadastro de estoque. "
                  "Deseja continuar?");
    }
}

TEST_F(VerificacaoSatTest, ChavesDoSatAusentesListadasEmOrdem)
{
    IniFile ini(arquivoConfig());
    // The file is left with the regime alone. The settings reader has defaults for the log name
    // and the cash desk number, yet both must be listed here, so the check has to tell an absent
    // key from a default value.
    ini.CarregarTexto("[LOJA]\nRegTributario=0\n");
    ASSERT_TRUE(ini.Salvar());
    const QString texto = verificar("P1", false);
    EXPECT_TRUE(
        texto.endsWith(":  modelo do SAT, nome do arquivo de LOG, nome e caminho da DLL SAT, código de "
                       "ativação, número do caixa"))
        << texto.toStdString();
}

// A company whose regime the settings file does not hold yet starts at its own (the CRT of its
// fiscal settings), not at Simples Nacional, both in the settings and in the check of each item;
// the regime the file holds stays the company's choice.
TEST_F(VerificacaoSatTest, RegimeAusenteDoArquivoVemDoCrtDaEmpresa)
{
    tabelas({"configfiscal"});
    // Replaces LOJA's fiscal settings with a single row holding the given CRT. Deleting first
    // keeps rows of earlier cases from competing with it.
    const auto crt = [&](const QString& valor) {
        db->exec("delete from configfiscal");
        db->exec("insert into configfiscal (id_empresa,crt) select recno,'" + valor +
                 "' from empresa where descricao='LOJA'");
    };
    // The settings written without the company's regime, as a first installation leaves them.
    QFile f(arquivoConfig());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    f.close();
    // Only the regime lines are dropped. The other keys stay, so the check gets past its list of
    // missing settings and reaches the comparison of regimes.
    linhas.removeIf([](const QString& l) { return l.startsWith("RegTributario="); });
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(linhas.join('\n').toUtf8());
    f.close();

    struct Caso
    {
        const char* crt;
        int regime;
        bool passa; // the product's code "0102" is a Simples Nacional one
    };
    // CRT "1" and an empty CRT give regime 0, which accepts the item's "0102"; "2" and "3" give
    // regime 1, which refuses it.
    for (const Caso& c : {Caso{"1", 0, true}, Caso{"2", 1, false}, Caso{"3", 1, false}, Caso{"", 0, true}}) {
        crt(c.crt);
        // A new engine in each pass keeps the regime read for the previous CRT from carrying over.
        // The check below works out the regime by itself and has to agree with it.
        TEmissaoSat emissao;
        emissao.ArquivoConfig = arquivoConfig();
        emissao.LerConfiguracao("LOJA");
        EXPECT_EQ(emissao.Config.RegTributario, c.regime) << c.crt;
        const QString texto = verificar("P1", c.passa);
        EXPECT_EQ(
            texto.contains("no cadastro do item é para Regime Simples porém no SAT está configurado para "
                           "Normal"),
            !c.passa)
            << c.crt << ": " << texto.toStdString();
    }

    // CRT 3 alone would give regime 1, as in the loop above. The 0 written to the file must win,
    // both in the engine and in the check.
    crt("3");
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarInteiro("LOJA", "RegTributario", 0);
    ASSERT_TRUE(ini.Salvar());
    TEmissaoSat emissao;
    emissao.ArquivoConfig = arquivoConfig();
    emissao.LerConfiguracao("LOJA");
    EXPECT_EQ(emissao.Config.RegTributario, 0);
    EXPECT_TRUE(verificar("P1", true).isEmpty());
}
