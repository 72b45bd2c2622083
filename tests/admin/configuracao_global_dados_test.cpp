/*
 * Checks how the settings screen's data object loads, validates and saves the shared configuration
 * rows together with this computer's own row. Each database test opens the tables into a
 * ConfiguracaoGlobalDados, puts edits in memory with Alterar and then calls Gravar, whose Recusa
 * is empty when the save went through. Results are read back through the test's own SQL, so what
 * the object holds and what the server stored are checked separately. The tests share program
 * globals such as NomeTabelaConfigGrl, Pais and PastaSistema, which must be set before the save
 * that reads them.
 */
#include "support/zefra_test.h"

#include "admin/configuracao_global_dados.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/text/password_transform.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ConfiguracaoGlobalDadosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // The products and sellers are needed beside the configuration tables because the save
        // looks up the service code in estoque and the cash desk's seller in vendedor.
        tabelas({"configgeral", "configpramvex", "configpet", "configdolmex", "estoque", "vendedor",
                 NomeTabelaConfigGrl});
        log_ = NomeTabelaLogDe(QDate::currentDate());
        CriarTabelaLog(log_);
        // Tests below count rows in the log, so entries still waiting from before must not be
        // written into the fresh table.
        DescartarLogPendente();
    }
    void TearDown() override
    {
        // The drop comes before the base TearDown, while the fixture's database is still at hand.
        db->exec("drop table if exists " + log_);
        ZefraTest::TearDown();
    }
    // Opens the four shared tables and the machine's row, the state Gravar is tested from. The
    // checks are EXPECT because an ASSERT can't be used in a function that returns a value.
    ConfiguracaoGlobalDados abrirTudo()
    {
        ConfiguracaoGlobalDados d;
        for (const char* t : {"configgeral", "configpramvex", "configpet", "configdolmex"})
            EXPECT_TRUE(d.Abrir(t)) << t;
        EXPECT_TRUE(d.Abrir(ConfiguracaoGlobalDados::TabelaMaquina));
        return d;
    }
    // Name of today's log table, worked out once so that TearDown drops the table SetUp made even
    // if midnight passes in between.
    QString log_;
};

// The edition word the screen sets from the module logged into: the first rule that fits wins, and
// a module no rule names keeps the word it had.
TEST(SistemaAtivoDoModuloTest, TheFirstRuleThatFitsWins)
{
    // "Balcão" is the word held before the call, so the rows expecting it are those no rule
    // matched. Capitals count: "OTICA" gives "Otica", while "Otica" matches nothing and leaves
    // "Balcão". A name that fits two rules, as the second row does, shows which one is tried
    // first.
    const struct
    {
        const char* modulo;
        const char* esperado;
    } casos[] = {
        {"Zefra", "Zefra"},          {"Nivaro Zefra Pet", "Zefra"}, {"Pet Shop", "Pet"},
        {"OTICA", "Otica"},          {"Otica", "Balcão"},           {"Frente de Caixa", "Frente de Caixa"},
        {"PRODUCAO", "Producao"},    {"NIVARO AEROVO PRODUCAO", "Producao"},
        {"Producao", "Balcão"},      {"Dolmex", "Balcão"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(SistemaAtivoDoModulo(QString::fromUtf8(c.modulo), "Balcão"), QString::fromUtf8(c.esperado))
            << c.modulo;
    }
}

TEST_F(ConfiguracaoGlobalDadosTest, OpeningKeepsOnlyTheFirstRow)
{
    db->exec("insert into configgeral (cidadeempresa) values ('SEGUNDA')");
    // The model already brings one row, so the insert must make two; otherwise the deletion
    // checked below would prove nothing.
    ASSERT_EQ(count("select count(*) from configgeral"), 2);
    ConfiguracaoGlobalDados d;
    ASSERT_TRUE(d.Abrir("configgeral"));
    EXPECT_EQ(count("select count(*) from configgeral"), 1);
    EXPECT_EQ(count("select count(*) from configgeral where cidadeempresa='SEGUNDA'"), 0);
}

// Every check runs before anything is written: a refusal leaves every table as it was, the
// network row edited beside it included.
TEST_F(ConfiguracaoGlobalDadosTest, ARefusedCheckWritesNothing)
{
    // Each product fails one check at most: S1 is not a service, S2 has no service code, S3 has a
    // zero ISS rate, and S4 meets all three conditions. "NADA" below matches no product.
    db->exec("insert into estoque (codigo,tipoproduto,iss,codigoservico) values "
             "('S1','Produto','5','1.01'),('S2','Serviço','5',''),('S3','Serviço','0','1.01'),"
             "('S4','Serviço','5','1.01')");
    db->exec("insert into vendedor (nome,tipo) values ('ANA','Gerente'),('BIA','Vendedor')");
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        const char* valor;
        const char* mensagem; // empty: the save goes through
    };
    // The accepted cases come last, one for each column checked, and show that the refusals come
    // from the value and not from the column itself.
    const Caso casos[] = {
        {"configpramvex", "cprnfeservicocodigoservico", "NADA", "código de serviço não encontrado"},
        {"configpramvex", "cprnfeservicocodigoservico", "S1", "mas deve ser do tipo [Serviço]"},
        {"configpramvex", "cprnfeservicocodigoservico", "S2", "mas deve ser preenchido no cadastro"},
        {"configpramvex", "cprnfeservicocodigoservico", "S3", "o valor so Iss de [S3]"},
        {"configgrl", "caixavendedor", "ZE", "[ZE] não existe na tabela de vendedor"},
        {"configgrl", "caixavendedor", "ANA", "deve ser [VENDEDOR]"},
        {"configgeral", "metodoaproximacao", "X", "só pode set (T ou A)"},
        {"configgeral", "metodoaproximacao", "", "só pode set (T ou A)"},
        {"configpramvex", "cprnfeservicocodigoservico", "S4", ""},
        {"configgrl", "caixavendedor", "BIA", ""},
        {"configgeral", "metodoaproximacao", "A", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + "=" + c.valor);
        // Put back on each pass because an accepted case leaves "DEPOIS" and its own method
        // behind. It must run before abrirTudo, which loads the row the edits are made on.
        db->exec("update configgeral set cidadeempresa='ANTES',metodoaproximacao='T'");
        ConfiguracaoGlobalDados d = abrirTudo();
        // A valid edit that travels with the one under test: it must stay "ANTES" after a refusal
        // and become "DEPOIS" after an accepted save.
        ASSERT_TRUE(d.Alterar("configgeral", "cidadeempresa", "DEPOIS"));
        ASSERT_TRUE(d.Alterar(c.tabela, c.coluna, c.valor));
        const ConfiguracaoGlobalDados::Recusa r = d.Gravar();
        // The flag is set by a refused save as well as by one that goes through.
        EXPECT_TRUE(d.ConfiguracaoAlterada);
        // The object knows the machine's table as "configgrl", but in the database its name is the
        // one in NomeTabelaConfigGrl, so direct queries need the translation.
        const QString tabela = QString(c.tabela) == "configgrl" ? NomeTabelaConfigGrl : QString(c.tabela);
        if (*c.mensagem) {
            EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
            EXPECT_EQ(r.coluna, c.coluna);
            EXPECT_EQ(value("select cidadeempresa from configgeral"), "ANTES");
            EXPECT_NE(value("select " + QString(c.coluna) + " from " + tabela), QString::fromUtf8(c.valor));
        } else {
            EXPECT_TRUE(r.vazia()) << r.mensagem.toStdString();
            EXPECT_EQ(value("select cidadeempresa from configgeral"), "DEPOIS");
            EXPECT_EQ(value("select " + QString(c.coluna) + " from " + tabela), QString::fromUtf8(c.valor));
        }
    }
}

// The network rows are one unit: a statement the server refuses for a later table undoes the
// earlier table's update.
TEST_F(ConfiguracaoGlobalDadosTest, AFailedWriteLosesNoRowAndHalfWritesNothing)
{
    db->exec("update configgeral set cidadeempresa='ANTES'");
    ConfiguracaoGlobalDados d = abrirTudo();
    ASSERT_TRUE(d.Alterar("configgeral", "cidadeempresa", "DEPOIS"));
    ASSERT_TRUE(d.Alterar("configpet", "situacaopadrao", "NOVA"));
    // Dropped only after the edit was taken, since Alterar refuses a column it doesn't know. The
    // object still believes in the column, so the failure comes from the server in the middle of
    // Gravar, with the change to configgeral already part of the same unit.
    db->exec("alter table configpet drop column situacaopadrao");
    const ConfiguracaoGlobalDados::Recusa r = d.Gravar();
    EXPECT_TRUE(r.mensagem.contains("não foi gravada")) << r.mensagem.toStdString();
    EXPECT_EQ(value("select cidadeempresa from configgeral"), "ANTES");
    EXPECT_EQ(d.Valor("configgeral", "cidadeempresa"), "DEPOIS") << "the edit is kept for another try";
}

// Passwords never reach the change log; the other columns are logged old and new.
TEST_F(ConfiguracaoGlobalDadosTest, PasswordsAreLoggedMasked)
{
    ConfiguracaoGlobalDados d = abrirTudo();
    const struct
    {
        const char* tabela;
        const char* coluna;
    } senhas[] = {{"configgrl", "senhaftp"},
                  {"configgrl", "senhaprovedor"},
                  {"configdolmex", "smtpsenha"},
                  {"configdolmex", "pop3senha"},
                  {"configdolmex", "ftpsenhafinanceiro"},
                  {"configdolmex", "ftpsenhacliente"},
                  {"configdolmex", "ftpsenha"},
                  {"configgeral", "senha"}};
    int n = 0;
    for (const auto& s : senhas) {
        EXPECT_TRUE(ConfiguracaoGlobalDados::ColunaSenha(s.coluna));
        // The counter gives each password its own text, so a value can be traced to its column:
        // senhaftp is first and gets "Segredo1", smtpsenha is third and gets "Segredo3".
        ASSERT_TRUE(d.Alterar(s.tabela, s.coluna, "Segredo" + QString::number(++n))) << s.coluna;
    }
    ASSERT_TRUE(d.Alterar("configgeral", "cidadeempresa", "CIDADE NOVA"));
    ASSERT_TRUE(d.Gravar().vazia());
    EXPECT_EQ(value("select smtpsenha from configdolmex"), "Segredo3");
    EXPECT_EQ(value("select senhaftp from " + NomeTabelaConfigGrl), "Segredo1");
    // The tables hold the typed text, as the two checks above show; only the log must lack it. The
    // shared prefix lets one search cover all eight passwords.
    EXPECT_EQ(count("select count(*) from " + log_ + " where detalhe like '%Segredo%'"), 0);
    EXPECT_EQ(count("select count(*) from " + log_ + " where detalhe like '%[smtpsenha] (******)%'"), 1);
    EXPECT_EQ(count("select count(*) from " + log_ + " where detalhe like '%[senhaftp] (******)%'"), 1);
    EXPECT_EQ(count("select count(*) from " + log_ + " where detalhe like '%(CIDADE NOVA)%'"), 1);
}

// The values the save fills in or corrects by itself.
TEST_F(ConfiguracaoGlobalDadosTest, SaveFillsDefaultsAndRenamesPriceNames)
{
    // These globals describe the country before the edit. Changing it to ANGOLA swaps the currency
    // symbol inside the price names, so "R$ Venda" becomes "Kz Venda", while "Revenda" carries no
    // symbol and stays.
    Pais = "BRASIL";
    SimboloMoeda = "R$";
    db->exec("update configgeral set pais='BRASIL',nomeprecovenda='R$ Venda',nomeprecorevenda='Revenda',"
             "titulocompra='',tituloordemservico='',titulovenda='Minha Venda'");
    db->exec("update configpet set qtdevacinaanual=3");
    ConfiguracaoGlobalDados d = abrirTudo();
    ASSERT_TRUE(d.Alterar("configgeral", "pais", "ANGOLA"));
    ASSERT_TRUE(d.Alterar("configpet", "qtdevacinaanual", "0"));
    // An empty seller is accepted, unlike a name missing from vendedor.
    ASSERT_TRUE(d.Alterar("configgrl", "caixavendedor", ""));
    ASSERT_TRUE(d.Alterar("configgrl", "mesapadrao", "7"));
    d.AlterarSenhaLoginAutomatico("abc");
    ASSERT_TRUE(d.Gravar().vazia());
    EXPECT_EQ(value("select nomeprecovenda from configgeral"), "Kz Venda");
    EXPECT_EQ(value("select nomeprecorevenda from configgeral"), "Revenda");
    EXPECT_EQ(value("select titulocompra from configgeral"), "Nota de Compra");
    EXPECT_EQ(value("select titulovenda from configgeral"), "Minha Venda");
    // Not every empty title gets a default: titulocompra is filled in, this one stays empty.
    EXPECT_EQ(value("select tituloordemservico from configgeral"), "");
    EXPECT_EQ(value("select qtdevacinaanual from configpet"), "1");
    EXPECT_EQ(value("select mesapadrao from " + NomeTabelaConfigGrl), "007");
    // The password is kept as a verifier the login checks, never in a form it can be read back from.
    const QString verificador = value("select dolmexsenha from " + NomeTabelaConfigGrl);
    EXPECT_EQ(verificador.size(), 20);
    EXPECT_NE(verificador, CodificarSenha("abc", 20));
    EXPECT_FALSE(verificador.contains("abc"));
    EXPECT_TRUE(ConfereSenhaLogin("abc", verificador));
    EXPECT_FALSE(ConfereSenhaLogin("abd", verificador));
    // The reversible encoding of the right password is not accepted in place of a verifier.
    EXPECT_FALSE(ConfereSenhaLogin("abc", CodificarSenha("abc", 20)));
    // Salted: the same password twice gives two verifiers, each checking it.
    const QString outro = VerificadorSenhaLogin("abc");
    EXPECT_NE(outro, verificador);
    EXPECT_TRUE(ConfereSenhaLogin("abc", outro));
    // An empty box keeps the stored verifier.
    ConfiguracaoGlobalDados e = abrirTudo();
    e.AlterarSenhaLoginAutomatico("");
    ASSERT_TRUE(e.Gravar().vazia());
    EXPECT_EQ(value("select dolmexsenha from " + NomeTabelaConfigGrl), verificador);
    // The same password typed again keeps it too; another one replaces it.
    const struct
    {
        const char* digitada;
        bool mantem;
    } redigitadas[] = {{"abc", true}, {"abd", false}};
    // Because verifiers are salted, making a new one for "abc" would change the stored text;
    // equality therefore proves the save recognised the password and left the column alone. Each
    // pass reads the stored value first, so "abd" is compared with the verifier of "abc".
    for (const auto& r : redigitadas) {
        const QString antes = value("select dolmexsenha from " + NomeTabelaConfigGrl);
        ConfiguracaoGlobalDados f = abrirTudo();
        f.AlterarSenhaLoginAutomatico(r.digitada);
        ASSERT_TRUE(f.Gravar().vazia());
        const QString depois = value("select dolmexsenha from " + NomeTabelaConfigGrl);
        EXPECT_EQ(depois == antes, r.mantem) << r.digitada;
        EXPECT_TRUE(ConfereSenhaLogin(r.digitada, depois)) << r.digitada;
    }

    const struct
    {
        const char* mesa;
        // Numbers are padded to three digits, zero of any length means no table, and text that is
        // not a number is kept as typed, so "A1" is not padded.
        const char* normal;
    } mesas[] = {{"7", "007"}, {"0", ""}, {"000", ""}, {"", ""}, {"123", "123"}, {"A1", "A1"}};
    for (const auto& m : mesas)
        EXPECT_EQ(ConfiguracaoGlobalDados::MesaPadraoNormalizada(m.mesa), m.normal) << m.mesa;
}

// The Filizola BPS15 driver's settings file is written at save with the port of the login.
TEST_F(ConfiguracaoGlobalDadosTest, TheBps15ScaleFileIsWritten)
{
    QTemporaryDir pasta;
    // Points the program's folder at a temporary one, so the driver file lands there and is
    // removed with it when the test ends.
    PastaSistema = pasta.path() + "/";
    Settings().set("PortaBalanca", 1);
    ConfiguracaoGlobalDados d = abrirTudo();
    ASSERT_TRUE(d.Alterar("configgrl", "balanca", "Filizola BPS15"));
    ASSERT_TRUE(d.Gravar().vazia());
    QFile f(CaminhoSistema("Sclpars0.sys"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared whole, line ending included.
    EXPECT_EQ(f.readAll(), "051096000000.000.000.0000000\r\n");
}

// Saving with nothing edited writes nothing but still marks the settings changed; a typed
// decimal with a point shows a comma and is stored as the number.
TEST_F(ConfiguracaoGlobalDadosTest, DecimalsAndAnEmptySave)
{
    ConfiguracaoGlobalDados d = abrirTudo();
    EXPECT_TRUE(d.Gravar().vazia());
    EXPECT_TRUE(d.ConfiguracaoAlterada);
    ASSERT_TRUE(d.Alterar("configpramvex", "jurosmora", "1.25"));
    EXPECT_EQ(d.Valor("configpramvex", "jurosmora"), "1,25");
    ASSERT_TRUE(d.Gravar().vazia());
    // Compared as a number inside SQL, so the column's count of decimals doesn't matter.
    EXPECT_EQ(count("select count(*) from configpramvex where jurosmora=1.25"), 1);
    // Only the start is compared because the server may return trailing zeros after "1,25".
    EXPECT_TRUE(d.Valor("configpramvex", "jurosmora").startsWith("1,25")) << "read back with a comma";
    EXPECT_FALSE(d.Alterar("configpramvex", "naoexiste", "1"));
}

// A column written at once (a counter, a folder, the import map) that the server refuses is
// told, and logged by its name without the value, which may be a password; it stays pending.
TEST_F(ConfiguracaoGlobalDadosTest, ADirectWriteTheServerRefusesIsToldAndLoggedWithoutItsValue)
{
    const struct
    {
        const char* tabela;
        const char* coluna;
        const char* valor;
    } casos[] = {{"configgeral", "cidadeempresa", "NOVA CIDADE"}, {"configdolmex", "ftpsenha", "s3gr3d0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Opened before the column is dropped, so the object still knows it and the refusal has to
        // come from the server.
        ConfiguracaoGlobalDados d = abrirTudo();
        db->exec(QString("alter table ") + c.tabela + " drop column " + c.coluna);
        // Messages from the previous case remain in the list, so the growth of the count shows
        // that this write was told.
        const int antes = mensagens->count();
        EXPECT_FALSE(d.GravarColuna(c.tabela, c.coluna, c.valor));
        ASSERT_GT(mensagens->count(), antes);
        EXPECT_TRUE(mensagens->last().text.contains("Unknown column"))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(count("select count(*) from " + log_ + " where operacao='Config' and detalhe like '%" +
                        c.coluna + "%'"),
                  1);
        EXPECT_EQ(count("select count(*) from " + log_ + " where detalhe like '%" + c.valor + "%'"), 0);
    }
}

} // namespace
