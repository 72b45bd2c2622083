/*
 * Checks the catalogues of on/off options and the tables that store them, cfblob for the network
 * and cfgrlbloba0 for the machine. CortarLinhaLista cuts a catalogue line into its parts; the two
 * synchronising functions use the catalogue to add missing options, drop unknown ones and correct
 * groups while keeping the status a user chose. ConfigAtiva then answers from the table, or from a
 * LeituraConfigRede for as long as one that holds the name is alive. Rows dated 2025-01-02 count
 * as current, so the tests write older or null dates when a refresh has to happen.
 */
#include "core/config/config_flags.h"
#include "core/settings_fixture.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/progress_service.h"

#include <QSet>

TEST(CortarLinhaLista, CutsEveryPartByItsDelimiters)
{
    // Each pair of marks encloses one part: square brackets the first level, angle brackets the
    // second, parentheses the third, bar and exclamation mark the fourth, braces the key, slash
    // and backslash the default. What follows the ampersand is the tag. A part whose marks are
    // missing comes out empty.
    const PartesLinha aba =
        CortarLinhaLista("[Estoque]<Cadastro de Estoque>(Aba visível)|Grade!{estoqueabagradever}/T\\");
    EXPECT_EQ(aba.principal, "Estoque");
    EXPECT_EQ(aba.secundario, "Cadastro de Estoque");
    EXPECT_EQ(aba.terciario, "Aba visível");
    EXPECT_EQ(aba.quaternario, "Grade");
    EXPECT_EQ(aba.nome, "estoqueabagradever");
    EXPECT_EQ(aba.status, "T");
    EXPECT_EQ(aba.mobile, "");

    const PartesLinha movel =
        CortarLinhaLista("[Vendedor Móvel]<Geral>(Permitir gerar venda){vendedormovelfazvenda}/F\\   &VM");
    EXPECT_EQ(movel.principal, "Vendedor Móvel");
    EXPECT_EQ(movel.quaternario, "");
    EXPECT_EQ(movel.nome, "vendedormovelfazvenda");
    EXPECT_EQ(movel.status, "F");
    EXPECT_EQ(movel.mobile, "VM");
}

TEST(CatalogoConfig, HoldsEveryOptionOnceWithItsDefault)
{
    for (const auto& [catalogo, total] :
         {std::pair{&CatalogoConfigRede(), 497}, std::pair{&CatalogoConfigMaquina(), 97}}) {
        EXPECT_EQ(catalogo->size(), total);
        // A set drops repeats, so reaching the total means that no key occurs twice; one duplicate
        // among 497 lines would leave 496.
        QSet<QString> chaves;
        for (const QString& linha : *catalogo) {
            const PartesLinha l = CortarLinhaLista(linha);
            EXPECT_TRUE(l.status == "T" || l.status == "F") << linha.toStdString();
            chaves.insert(l.nome);
        }
        EXPECT_EQ(chaves.size(), total);
    }
}

class ConfigFlagsTest : public SettingsDatabaseTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (!db)
            return;
        tabelasVazias({"cfblob", "cfgrlbloba0"});
    }
};

TEST_F(ConfigFlagsTest, FreshTableGetsOneRowPerOptionWithDefaultsAndIdsInCatalogueOrder)
{
    SincronizarConfigBase(false); // a table without rows has nothing old: only forced runs fill it
    EXPECT_EQ(db->value("select count(*) from cfblob"), "0");

    SincronizarConfigBase(true);
    EXPECT_EQ(db->value("select count(*) from cfblob"), "497");
    EXPECT_EQ(db->value("select id_cfblob from cfblob where nome='naocontarnumeracaonfenfce'"), "1");
    EXPECT_EQ(db->value("select id_cfblob from cfblob where nome='notafiscalpaulista'"), "2");
    EXPECT_EQ(db->value("select status from cfblob where nome='numeracaomultiempresa'"), "F");
    EXPECT_EQ(db->value("select mobile from cfblob where nome='numeracaomultiempresa'"), "VM");
    EXPECT_EQ(db->value("select count(*) from cfblob where data='2025-01-02' and testado='S'"), "497");
    // The options placed deeper in the tree carry every level of their line.
    EXPECT_EQ(db->value("select concat_ws('/',principal,secundario,terciario,quaternario) from cfblob "
                        "where nome='estoqueabagradever'"),
              "Estoque/Cadastro de Estoque/Aba visível/Grade");
    // The product registry's options are found by the texts its users know them by.
    const struct
    {
        const char* chave;
        const char* lugar;
    } lugares[] = {
        {"estoquesugerircodigo",
         "Cadastro de Estoque/Faça sugestão do próximo código do produto na inclusão"},
        {"estoquenaoalterarcodigo",
         "Cadastro de Estoque/não permitir alteração do código interno do produto"},
        {"estoquencmobrigatorio", "Cadastro de Estoque/Obrigatório preencher NCM"},
        {"cadestoquecstpiscofinsipiobrigatorio",
         "Cadastro de Estoque/Obrigatório preencher CST PIS,COFINS,IPI"},
        {"estoquesincronizargrupo", "Cadastro de Estoque/Sincronizar dados multi empresa/Grupo"},
        {"estoquesincronizardetalhada",
         "Cadastro de Estoque/Sincronizar dados multi empresa/Descrição detalhada"},
        {"estoquenaosincronizarpreco", "Cadastro de Estoque/Não sincronizar preços"},
        {"estoquelucroipi",
         "Cadastro de Estoque/No cálculo de preço de venda em função da margem de lucro usar % de IPI"}};
    // nullif turns an empty fourth level into null, which concat_ws leaves out; otherwise the
    // texts with three levels would end in a slash.
    for (const auto& l : lugares)
        EXPECT_EQ(db->value("select concat_ws('/',secundario,terciario,nullif(quaternario,'')) from cfblob "
                            "where principal='Estoque' and nome='" +
                            QString(l.chave) + "'"),
                  QString::fromUtf8(l.lugar))
            << l.chave;
    EXPECT_EQ(db->value("select concat_ws('/',principal,secundario,terciario,mobile) from cfblob "
                        "where nome='vendedormovelfazvenda'"),
              "Vendedor Móvel/Geral/Permitir gerar venda/VM");
}

TEST_F(ConfigFlagsTest, RefreshKeepsTheUsersChoiceDropsOldKeysAndMovesGroups)
{
    // Three old rows, each with something to put right: the first lacks its tag, the second stands
    // under the wrong group, the third has a key the catalogue does not know. The statuses of the
    // first two are the user's.
    db->exec("insert into cfblob (id_cfblob,principal,nome,status,mobile,data) values "
             "(7,'Todos os Módulos','estoquenegativo','F','',null),"
             "(8,'Outro Lugar','exibirsaldo','T','',null),"
             "(9,'Dezoviv','chavequesaiu','T','','2020-01-01')");
    SincronizarConfigBase(false);
    EXPECT_EQ(db->value("select status from cfblob where nome='estoquenegativo'"), "F");
    EXPECT_EQ(db->value("select mobile from cfblob where nome='estoquenegativo'"), "VM");
    EXPECT_EQ(db->value("select principal from cfblob where nome='exibirsaldo'"), "Todos os Módulos");
    EXPECT_EQ(db->value("select count(*) from cfblob where nome='chavequesaiu'"), "0");
    EXPECT_EQ(db->value("select count(*) from cfblob"), "497");
    // New keys continue after the greatest id.
    EXPECT_EQ(
        db->value("select min(id_cfblob) from cfblob where nome not in ('estoquenegativo','exibirsaldo')"),
        "10");
}

TEST_F(ConfigFlagsTest, RefreshCutShortRunsAgainAtTheNextStart)
{
    // The server fails the statements of one option while the start refreshes the table (a full
    // disk): neither a new option nor the user's choice of an old one may be lost for good.
    const struct
    {
        const char* caso;
        const char* falha;
        const char* chave;
        const char* status;
    } casos[] = {
        {"a new option", "'mudadiautil'", "mudadiautil", "T"},
        {"an option the user switched off", "'estoquenegativo'", "estoquenegativo", "F"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db->exec("delete from cfblob");
        db->exec("insert into cfblob (id_cfblob,principal,nome,status,mobile,data) values "
                 "(1,'Todos os Módulos','estoquenegativo','F','',null)");
        // The quoted key limits the failure to statements that name this option; clear() removes
        // the fault before the second run.
        FaultInjection::add({c.falha, "The table 'cfblob' is full", 1114, 50});
        SincronizarConfigBase(false);
        FaultInjection::clear();
        EXPECT_EQ(db->value("select count(*) from cfblob where nome='estoquenegativo'"), QString("1"));
        // This run is not forced, so it does its work only if the one cut short left the table
        // recognisable as old; marking it current too early would lose the option for good.
        SincronizarConfigBase(false);
        EXPECT_EQ(db->value(QString("select status from cfblob where nome='") + c.chave + "'"),
                  QString(c.status));
        EXPECT_EQ(db->value("select count(*) from cfblob"), QString("497"));
    }
}

// A table with a row for every option: each row is brought to its line, whatever else it holds,
// and a row whose name the server takes as an option's (in another case) is that option's row.
TEST_F(ConfigFlagsTest, RefreshOfAFullTableBringsEveryRowToItsLine)
{
    SincronizarConfigBase(true);
    // A null date makes each row count as old, which is what lets the unforced run below do its
    // work.
    db->exec("update cfblob set data=null");
    // T stands for the user's choice, the default being F: group and tag must go back to the
    // catalogue's, the status must not.
    db->exec("update cfblob set principal='Outro Lugar',mobile='ZZ',status='T' where "
             "nome='numeracaomultiempresa'");
    // This option has no tag, and its column must end as an empty text, not null; with a null, the
    // concat that reads it below would be null too.
    db->exec("update cfblob set mobile=null where nome='notafiscalpaulista'");
    db->exec("insert into cfblob (id_cfblob,nome,status) values (900,'chavequesaiu','T')");
    SincronizarConfigBase(false);
    EXPECT_EQ(db->value("select count(*) from cfblob"), "497");
    EXPECT_EQ(db->value("select count(*) from cfblob where data='2025-01-02' and testado='S'"), "497");
    EXPECT_EQ(db->value("select concat_ws('/',principal,mobile,status) from cfblob where "
                        "nome='numeracaomultiempresa'"),
              "Todos os Módulos/VM/T");
    EXPECT_EQ(db->value("select concat('[',mobile,']') from cfblob where nome='notafiscalpaulista'"), "[]");
    EXPECT_EQ(db->value("select count(*) from cfblob where nome='chavequesaiu'"), "0");

    db->exec("update cfblob set data=null");
    // For the server the capital spelling equals the catalogue's. Taking the row for an unknown
    // key would drop it together with the user's T, and taking the option for missing would add a
    // second row, making 498.
    db->exec("update cfblob set nome='NOTAFISCALPAULISTA',status='T' where nome='notafiscalpaulista'");
    SincronizarConfigBase(false);
    EXPECT_EQ(db->value("select count(*) from cfblob"), "497");
    EXPECT_EQ(
        db->value("select concat(nome,'/',status,'/',testado) from cfblob where nome='notafiscalpaulista'"),
        "NOTAFISCALPAULISTA/T/S");
}

TEST_F(ConfigFlagsTest, CurrentTableIsLeftAloneButOldAreaNameIsAlwaysRenamed)
{
    // The row already bears the current date, so the table is not filled up to 497 rows; only the
    // rename of Dezoviv to Tarvel happens whatever the date.
    db->exec("insert into cfblob (id_cfblob,principal,nome,status,data) values "
             "(1,'Dezoviv','fracaopizza','T','2025-01-02')");
    SincronizarConfigBase(false);
    EXPECT_EQ(db->value("select count(*) from cfblob"), "1");
    EXPECT_EQ(db->value("select principal from cfblob"), "Tarvel");
}

TEST_F(ConfigFlagsTest, MachineRefreshKeepsTheTagOfAnOptionWhoseGroupDidNotChange)
{
    // Both rows carry the tag XX, but only the second stands under the wrong group, and only there
    // is the tag rewritten, to GM. The network refresh differs: it sets a tag even where the group
    // was already right.
    db->exec("insert into cfgrlbloba0 (recno,id_cfblob,principal,nome,status,mobile,data) values "
             "(5,5,'Tarvel','gourmettablettransferenciamesa','F','XX',null),"
             "(6,6,'Errado','gourmettablettransferenciaitem','F','XX',null)");
    ScopedScriptedProgress progresso;
    SincronizarConfigMaquina();
    // The window counts the catalogue's lines and closes before the stale rows go.
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.front().title, "Incluindo novas configurações - (Google)");
    EXPECT_EQ(progresso->reports.front().number, 97);
    // One report opens the window with the total, one follows for each of the 97 lines and one
    // closes it, which makes 99.
    EXPECT_EQ(progresso->reports.size(), 97u + 2u);
    EXPECT_EQ(progresso->reports.back().title, "fechar");
    EXPECT_EQ(db->value("select count(*) from cfgrlbloba0"), "97");
    EXPECT_EQ(db->value("select mobile from cfgrlbloba0 where nome='gourmettablettransferenciamesa'"), "XX");
    EXPECT_EQ(db->value("select mobile from cfgrlbloba0 where nome='gourmettablettransferenciaitem'"), "GM");
    EXPECT_EQ(db->value("select principal from cfgrlbloba0 where nome='gourmettablettransferenciaitem'"),
              "Tarvel");
    EXPECT_EQ(db->value("select status from cfgrlbloba0 where nome='gourmettablettransferenciaitem'"), "F");
    // The new rows must number themselves around the 5 and 6 already in use, as recno has to stay
    // unique.
    EXPECT_EQ(db->value("select count(distinct recno) from cfgrlbloba0"), "97");
}

TEST_F(ConfigFlagsTest, ConfigAtivaIsTrueOnlyForAnExactCapitalT)
{
    db->exec("insert into cfblob (nome,status) values ('ligada','T'),('minuscula','t'),('desligada','F')");
    // A per-company option is a column of the company table.
    tabelasVazias({"empresa"});
    db->exec("alter table empresa add porempresa varchar(1)");
    db->exec("insert into empresa (descricao,porempresa) values ('Loja 1','T'),('Loja 2','F')");
    EXPECT_TRUE(ConfigAtiva("ligada"));
    EXPECT_FALSE(ConfigAtiva("minuscula"));
    EXPECT_FALSE(ConfigAtiva("desligada"));
    EXPECT_FALSE(ConfigAtiva("ausente"));
    // With a company given, the option's name is a column of empresa and descricao picks the row;
    // a company without a row answers false.
    EXPECT_TRUE(ConfigAtiva("porempresa", "Loja 1"));
    EXPECT_FALSE(ConfigAtiva("porempresa", "Loja 2"));
    EXPECT_FALSE(ConfigAtiva("porempresa", "Loja 9"));
    EXPECT_FALSE(ConfigAtiva("status from cfblob; --", "Loja 1"));
}

// Options read together answer as each one read alone (its first row, the server's comparison of
// the name), for as long as the read lives; any other question goes to the table.
TEST_F(ConfigFlagsTest, OpcoesLidasJuntasRespondemComoLidasUmaAUma)
{
    // dupla has two rows that disagree, so both ways of reading must settle on the same one.
    db->exec("insert into cfblob (nome,status) values ('ligada','T'),('minuscula','t'),('desligada','F'),"
             "('dupla','T'),('dupla','F'),('fora','T')");
    tabelasVazias({"empresa"});
    db->exec("alter table empresa add ligada varchar(1)");
    db->exec("insert into empresa (descricao,ligada) values ('Loja 1','F')");
    const QStringList nomes = {"ligada", "minuscula", "desligada", "ausente", "dupla", "LIGADA"};
    // Taken before the joint read exists, so each answer comes from the table itself; the index
    // ties it to its name in nomes.
    std::vector<bool> sozinhas;
    for (const QString& nome : nomes)
        sozinhas.push_back(ConfigAtiva(nome));
    {
        // The block bounds the life of the joint read: once lidas is destroyed, ConfigAtiva asks
        // the table again, which is why ligada answers false after it.
        const LeituraConfigRede lidas(nomes);
        // What changes in the table meanwhile is read by the next step, not this one.
        db->exec("update cfblob set status='F' where nome='ligada'");
        db->exec("update cfblob set status='F' where nome='fora'");
        for (int i = 0; i < nomes.size(); ++i)
            EXPECT_EQ(ConfigAtiva(nomes.at(i)), sozinhas.at(size_t(i))) << nomes.at(i).toStdString();
        EXPECT_FALSE(ConfigAtiva("fora"));             // not among the names: the table
        EXPECT_FALSE(ConfigAtiva("ligada", "Loja 1")); // a company's option: its column
        {
            const LeituraConfigRede dentro({"fora"});
            EXPECT_FALSE(ConfigAtiva("fora"));
            // The table already holds F for ligada, so a true answer can only come from what lidas
            // read before the update.
            EXPECT_TRUE(ConfigAtiva("ligada")); // the outer read still answers
        }
    }
    EXPECT_FALSE(ConfigAtiva("ligada"));
}
