#include "core/db/momento_servidor.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/data_fixes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/scripts_carga.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <optional>

class DataFixesTest : public SchemaTest
{
protected:
    bool usaModelo() const override { return true; }
    void Chamar(const char* rotina) { ASSERT_TRUE(CriarTabelaRegistrada(rotina, nullptr)) << rotina; }
    bool hasColumn(const QString& table, const QString& column)
    {
        return count("select count(*) from information_schema.columns where table_schema='" + db->name() +
                     "' and table_name='" + table + "' and column_name='" + column + "'") > 0;
    }
};

TEST_F(DataFixesTest, OldTextColumnIsDroppedOnlyOnceEveryRowFoundItsNumber)
{
    tabelasVazias({"operador", "maquina", "prodativ"});
    db->exec("insert into operador (id_operador,operador) values (7,'ANA')");
    db->exec("insert into maquina (id_maquina,maquina) values (3,'TORNO')");
    db->exec("insert into prodativ (id_prodativ,Atividade) values (5,'CORTE')");
    db->exec(
        "create table kitprocesso (recno int auto_increment primary key, empresa varchar(15), codigoproduto "
        "varchar(11), operador varchar(40), maquina varchar(40), atividade varchar(40), codigokit "
        "varchar(10))");
    db->exec("insert into kitprocesso (codigoproduto,operador,maquina,atividade) values "
             "('1','ANA','TORNO','CORTE'),('2','BIA','TORNO','CORTE'),('3','','TORNO',null)");

    Chamar("CriaKitProcesso");
    // BIA is no operator yet: her text must not be lost, so `operador` stays.
    EXPECT_TRUE(hasColumn("kitprocesso", "operador"));
    EXPECT_FALSE(hasColumn("kitprocesso", "maquina"));
    EXPECT_FALSE(hasColumn("kitprocesso", "atividade"));
    EXPECT_FALSE(hasColumn("kitprocesso", "codigokit"));
    EXPECT_EQ(value("select group_concat(concat(codigoproduto,':',coalesce(id_operador,'-'),id_maquina,"
                    "coalesce(id_prodativ,'-')) order by codigoproduto) from kitprocesso"),
              "1:735,2:-35,3:-3-");

    db->exec("insert into operador (id_operador,operador) values (8,'BIA')");
    Chamar("CriaKitProcesso");
    EXPECT_FALSE(hasColumn("kitprocesso", "operador"));
    EXPECT_EQ(value("select group_concat(coalesce(id_operador,'-') order by codigoproduto) from kitprocesso"),
              "7,8,-");
    // Nothing left to convert: the next call changes nothing.
    Chamar("CriaKitProcesso");
    EXPECT_EQ(columns("kitprocesso"), 9);
}

// An older table name is dropped wherever the catalogue read for the run may have it: only one it
// knows is not there is left alone, with nothing sent.
TEST_F(DataFixesTest, AnOlderNameIsDroppedUnlessTheCatalogueKnowsItIsNotThere)
{
    db->exec("create table ajuste (x int)");
    Connection& local = QvDbGlobal().Local;
    local.connect();
    RenovarCatalogoEstrutura();
    ASSERT_TRUE(SchemaCatalogue::table(local, "ajuste"));
    const quint64 antes = Connection::statementsSent();
    ApagarTabelaLocal("ajustepreco");
    EXPECT_EQ(Connection::statementsSent(), antes);
    ApagarTabelaLocal("Ajuste");
    EXPECT_GT(Connection::statementsSent(), antes);
    EXPECT_EQ(columns("ajuste"), 0);
    // Made since by a statement of the program: dropped.
    local.execute("create table ajustepreco (x int)");
    ApagarTabelaLocal("ajustepreco");
    EXPECT_EQ(columns("ajustepreco"), 0);
}

// A unique index on a table the run has just made goes in with nothing read first: the catalogue
// read for the run tells that the index is not there and that no row can repeat a value, and it
// then knows the table with the index as the server has it. A table holding repeated values keeps
// them and waits for the index, whether the catalogue knows the table or not.
TEST_F(DataFixesTest, AUniqueIndexOfATableJustMadeGoesInWithNothingReadFirst)
{
    static std::atomic<bool> ouvir = false;
    static QString tabelaOuvida;
    static QStringList leituras;
    static const bool ouvindo = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            const QString s = sql.trimmed();
            if (ouvir.load() && s.contains(tabelaOuvida, Qt::CaseInsensitive) &&
                (s.startsWith("select", Qt::CaseInsensitive) || s.startsWith("show", Qt::CaseInsensitive)))
                leituras << s;
        });
        return true;
    }();
    ASSERT_TRUE(ouvindo);
    struct Caso
    {
        const char* rotina;
        const char* tabela;
        const char* indice;
        const char* repetidos;
    };
    const Caso casos[] = {
        {"CriaMaquinaRede", "maquinarede", "MaquinaUnica",
         "insert into maquinarede (maquina) values ('01'),('01')"},
        {"CriaEnvelope", "envelope", "envelopenumero", "insert into envelope (numero) values (5),(5)"},
    };
    Connection& rede = QvDbGlobal().Rede;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const QString tabela = QString::fromLatin1(caso.tabela);
        db->exec("drop table if exists " + tabela);
        RenovarCatalogoEstrutura();
        tabelaOuvida = tabela;
        leituras.clear();
        ouvir = true;
        Chamar(caso.rotina);
        ouvir = false;
        EXPECT_EQ(leituras, QStringList());
        EXPECT_TRUE(hasIndex(tabela, caso.indice));
        const std::optional<CatalogueTable> sabida = SchemaCatalogue::knownTable(rede, tabela);
        ASSERT_TRUE(sabida);
        const std::optional<CatalogueTable> lida = SchemaCatalogue::reloadTable(rede, tabela);
        ASSERT_TRUE(lida);
        QStringList indicesSabidos = sabida->indexes, indicesLidos = lida->indexes;
        indicesSabidos.sort();
        indicesLidos.sort();
        EXPECT_EQ(indicesSabidos, indicesLidos);
        EXPECT_EQ(sabida->indexColumns, lida->indexColumns);
        ASSERT_EQ(sabida->columns.size(), lida->columns.size());
        for (size_t i = 0; i < lida->columns.size(); ++i) {
            EXPECT_EQ(sabida->columns[i].name, lida->columns[i].name);
            EXPECT_EQ(sabida->columns[i].columnType, lida->columns[i].columnType);
        }

        // Repeated values: once with the table read afresh, once as the catalogue read for the
        // run knows it.
        db->exec("alter table " + tabela + " drop index " + caso.indice);
        db->exec(caso.repetidos);
        for (const bool renovar : {false, true}) {
            if (renovar)
                RenovarCatalogoEstrutura();
            Chamar(caso.rotina);
            EXPECT_FALSE(hasIndex(tabela, caso.indice)) << renovar;
            EXPECT_EQ(count("select count(*) from " + tabela), 2) << renovar;
        }
        db->exec("delete from " + tabela + " limit 1");
        Chamar(caso.rotina);
        EXPECT_TRUE(hasIndex(tabela, caso.indice));
    }
}

TEST_F(DataFixesTest, SeedsGoOnlyIntoAnEmptyTableAndFixesAreIdempotent)
{
    struct Caso
    {
        const char* rotina;
        const char* tabela;
        int linhas;
    };
    const Caso casos[] = {
        {"CriaUnidade", "unidade", 6},
        {"CriaEstado", "estado", 29},
        {"CriaTipoCli", "tipocli", 9},
        {"CriaReligiao", "religiao", 19},
        {"CriaBanco", "banco", 21},
        {"CriaTributo", "tributo", 26},
        {"CriaTribpiscofins", "tribpiscofins", 32},
        {"CriaGeneroItem", "generoitem", 19},
        {"CriaCcustos", "ccustos", 11},
        {"CriaConta", "conta", 1},
        {"CriaNatureza", "natureza", 24},
        {"CriaTabelaRelacaoXmlentrada", "tabelarelacaoxmlentrada", 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        Chamar(c.rotina);
        EXPECT_EQ(count(QString("select count(*) from ") + c.tabela), c.linhas);
        db->exec(QString("delete from %1 where recno=(select min(recno) from (select recno from %1) x)")
                     .arg(c.tabela));
        Chamar(c.rotina);
        if (c.linhas > 1) { // a table left with no row is seeded again
            EXPECT_EQ(count(QString("select count(*) from ") + c.tabela), c.linhas - 1);
        }
        db->exec(QString("delete from ") + c.tabela);
        Chamar(c.rotina);
        EXPECT_EQ(count(QString("select count(*) from ") + c.tabela), c.linhas);
    }
    // The states' rates: seven for the six southern and south-eastern states, twelve elsewhere.
    EXPECT_EQ(
        value(
            "select group_concat(distinct concat(picmsinter,'/',pfcpufdest) order by picmsinter) from estado "
            "where codigo in ('SP','BA')"),
        "7.0000/2.0000,12.0000/2.0000");
    EXPECT_EQ(value("select column_type from information_schema.columns where table_schema='" + db->name() +
                    "' and table_name='estado' and column_name='icmssubstituicao'"),
              "double(16,7)");
    // The cash account gets its defaults on the next call, and its lasting number at once.
    Chamar("CriaConta");
    EXPECT_EQ(
        value(
            "select concat(ativa,coalesce(ativavendas,'-'),coalesce(tipoinscricao,'-'),tipo,id_contacorrente="
            "recno) from conta"),
        "SSFC1");
}

// A company setting still null in some company is filled from the network setting of the same
// name ("T" when its row says so, "F" otherwise, no row too) in every company that has it null or empty;
// where no company has it null, empty ones stay empty, and chosen ones are kept everywhere.
TEST_F(DataFixesTest, CompanySettingsLackingAnywhereTakeTheNetworkSetting)
{
    tabelasVazias({"empresa", "cfblob"});
    struct Caso
    {
        const char* coluna;
        const char* rede;     // the network setting's status; nullptr: no row
        const char* antes[3]; // companies A, B and C; nullptr: null
        const char* depois;   // A, B and C after
    };
    const Caso casos[] = {
        {"atividadenfeipibaseicms", "T", {nullptr, "", "F"}, "T,T,F"},
        {"nfebasecalculocomfrete", "T", {"", "", "T"}, ",,T"},
        {"nfeobservacaopadrao", "F", {nullptr, nullptr, nullptr}, "F,F,F"},
        {"nfedestacaricmsnormal", "S", {"T", nullptr, ""}, "T,F,F"},
        {"nfebasecalculocomipi", "F", {"T", "T", "T"}, "T,T,T"},
        {"calcularicmsretido", "T", {"F", "", nullptr}, "F,T,T"},
        {"calcularreducaoicmscpf", "T", {"F", "T", "F"}, "F,T,F"},
        {"empresasimplesnacional", "T", {"", "T", ""}, ",T,"},
        {"icmsvendaestadocliente", "F", {"T", "T", nullptr}, "T,T,F"},
        {"usarformulapersonalizadaicm", nullptr, {"F", "F", nullptr}, "F,F,F"},
    };
    for (const char* empresa : {"A", "B", "C"})
        db->exec(QString("insert into empresa (descricao,ativo) values ('%1','S')").arg(empresa));
    for (const Caso& c : casos) {
        if (c.rede)
            db->exec(QString("insert into cfblob (nome,status) values ('%1','%2')").arg(c.coluna, c.rede));
        for (int i = 0; i < 3; ++i)
            db->exec(QString("update empresa set %1=%2 where descricao='%3'")
                         .arg(c.coluna, c.antes[i] ? "'" + QString(c.antes[i]) + "'" : QString("null"),
                              QString(QChar('A' + i))));
    }
    Chamar("CriaEmpresa");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(value(QString("select group_concat(coalesce(%1,'null') order by descricao) from empresa")
                            .arg(c.coluna)),
                  QString(c.depois));
    }
}

// A seed's inserts of one row each go as one insert of all their rows only where that stores
// exactly what they would: plain quoted texts and numbers into the same columns, in order.
TEST(SeedInserts, JoinOnlyRunsOfPlainRowsIntoTheSameColumns)
{
    const QString texto(100000, 'x');
    const QString longa = "insert into t (a) values ('" + texto + "')";
    struct Caso
    {
        const char* nome;
        QStringList comandos;
        QStringList lotes;
    };
    const Caso casos[] = {
        {"texts and numbers",
         {"insert into t (a,b) VALUES ('x',1)", "insert into t (a,b) VALUES ('y',-2.5)"},
         {"insert into t (a,b) VALUES ('x',1),('y',-2.5)"}},
        {"quotes inside texts",
         {"insert into t (a) values ('it''s')", "insert into t (a) values ('a\\'b),(c')",
          "insert into t (a) values (\"d\"\"e\")", "insert into t (a) values ('f\\\\')"},
         {"insert into t (a) values ('it''s'),('a\\'b),(c'),(\"d\"\"e\"),('f\\\\')"}},
        {"the word in any case, after a name of other letters",
         {"insert into tábua (a) vAlUeS ('1')", "insert into tábua (a) vAlUeS ('2')"},
         {"insert into tábua (a) vAlUeS ('1'),('2')"}},
        {"a quoted name before the word",
         {"insert into `t` (a) values ('1')", "insert into t (`a`) values ('2')",
          "insert into t (`a`) values ('3')"},
         {"insert into `t` (a) values ('1')", "insert into t (`a`) values ('2')",
          "insert into t (`a`) values ('3')"}},
        {"no space around the word",
         {"insert into t (a)VALUES('1')", "insert into t (a)VALUES('2')"},
         {"insert into t (a)VALUES('1'),('2')"}},
        {"a null, a function or other columns break the run",
         {"insert into t (a) values ('1')", "insert into t (a) values (null)",
          "insert into t (a) values ('2')", "insert into t (a) values (now())",
          "insert into t (b) values ('3')", "insert into t (b) values ('4')"},
         {"insert into t (a) values ('1')", "insert into t (a) values (null)",
          "insert into t (a) values ('2')", "insert into t (a) values (now())",
          "insert into t (b) values ('3'),('4')"}},
        {"what is not one plain row goes alone",
         {"insert into t (a) values ('1') on duplicate key update a=a", "insert into t (a) values ('2')",
          "update t set a='3'", "insert into t (a) values ('4'", "insert into t (a) values ('5')",
          "insert into t (a) select a from u", "insert into t (a) values ('6')"},
         {"insert into t (a) values ('1') on duplicate key update a=a", "insert into t (a) values ('2')",
          "update t set a='3'", "insert into t (a) values ('4'", "insert into t (a) values ('5')",
          "insert into t (a) select a from u", "insert into t (a) values ('6')"}},
        // 25 + 100004 characters, then 1 + 100004 more: 200034; a third row would pass 256 KiB.
        {"no insert longer than the packet allowance",
         {longa, longa, longa},
         {longa + ",('" + texto + "')", longa}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(InsercoesEmLotes(caso.comandos), caso.lotes);
    }
}

// The joined rows are stored as the rows one by one are, numbers and texts alike.
TEST_F(DataFixesTest, JoinedSeedRowsStoreWhatTheRowsOneByOneStore)
{
    QStringList juntas, avulsas;
    for (const char* linha : {"('it''s',1)", "('a\\'b),(c',-2.5)", "(\"d\"\"e\",3)", "('f\\\\',4)"}) {
        juntas << "insert into juntas (a,b) values " + QString::fromLatin1(linha);
        avulsas << "insert into avulsas (a,b) values " + QString::fromLatin1(linha);
    }
    for (const char* tabela : {"juntas", "avulsas"})
        db->exec("create table " + QString::fromLatin1(tabela) +
                 " (recno int auto_increment primary key, a varchar(20), b decimal(5,2))");
    const QStringList lotes = InsercoesEmLotes(juntas);
    ASSERT_EQ(lotes.size(), 1);
    db->exec(lotes.front());
    for (const QString& sql : avulsas)
        db->exec(sql);
    const QString linhas = "select group_concat(recno,'=',a,'|',b order by recno separator ';') from ";
    EXPECT_EQ(value(linhas + "juntas"), "1=it's|1.00;2=a'b),(c|-2.50;3=d\"e|3.00;4=f\\|4.00");
    EXPECT_EQ(value(linhas + "avulsas"), value(linhas + "juntas"));
}

TEST_F(DataFixesTest, HistoryEntriesAreNumberedAboveEveryNumberInUse)
{
    Chamar("CriaRecPag");
    Chamar("CriaHstConta");
    db->exec("insert into recpag (tipo,id_recpag) values ('R',500)");
    db->exec("insert into hstconta (tipo,id_recpag) values ('R',620),('R',null),('P',null),('R',null)");
    Chamar("CriaHstConta");
    EXPECT_EQ(value("select group_concat(id_recpag order by recno) from hstconta"), "620,621,622,623");
    Chamar("CriaHstConta");
    EXPECT_EQ(value("select group_concat(id_recpag order by recno) from hstconta"), "620,621,622,623");
}

// A plan of accounts of an older, wider description column: the column keeps its width and the
// long descriptions stay whole, so that the entries naming them in full still find them and two
// that begin alike stay two; the table still gets its lasting numbers and defaults.
TEST_F(DataFixesTest, LongPlanOfAccountsDescriptionsOfAnOlderTableStayWhole)
{
    const QString longa = "DESPESAS COM MANUTENCAO DE VEICULOS"; // 35 characters
    const QString parecida = "DESPESAS COM MANUTENCAO DE VEICULOS LEVES";
    db->exec("create table ccustos (recno int auto_increment primary key, ativo varchar(1), descricao "
             "varchar(50), tipox varchar(1))");
    db->exec("insert into ccustos (ativo,descricao,tipox) values ('S','" + longa + "','D'),('S','" +
             parecida + "','D'),('S','ALUGUEL','D')");
    Chamar("CriaRecPag");
    db->exec("insert into recpag (tipo,custosecundario,valorprevisto) values ('P','" + longa + "',10)");

    Chamar("CriaCcustos");
    EXPECT_EQ(value("select group_concat(descricao order by recno separator '|') from ccustos"),
              longa + "|" + parecida + "|ALUGUEL");
    EXPECT_EQ(count("select count(*) from recpag r join ccustos c on c.descricao=r.custosecundario"), 1);
    EXPECT_EQ(value("select group_concat(concat(id_planoconta=recno,empresa,'/',codigo) order by recno) "
                    "from ccustos"),
              "1/,1/,1/");
    EXPECT_EQ(value("select column_type from information_schema.columns where table_schema='" + db->name() +
                    "' and table_name='ccustos' and column_name='descricao'"),
              "varchar(50)");
}

// A company table of an older layout gets its list of activities whose IPI joins the ICMS base
// as the blob a new database has: added with the length it is declared with, it was a tinyblob
// that refused a list of more than 255 bytes.
TEST_F(DataFixesTest, ACompanyTableOfAnOlderLayoutHoldsALongActivityList)
{
    db->exec("create table empresa (recno int auto_increment primary key, ativo varchar(1), descricao "
             "varchar(15))");
    db->exec("insert into empresa (ativo,descricao) values ('S','Empresa')");
    Chamar("CriaEmpresa");
    EXPECT_EQ(value("select column_type from information_schema.columns where table_schema='" + db->name() +
                    "' and table_name='empresa' and column_name='relacaoatividadeipibaseicms'"),
              "blob");
    QString lista;
    for (int i = 0; i < 30; ++i)
        lista += QString("(Atividade %1)").arg(i, 2, 10, QChar('0'));
    db->exec("update empresa set RelacaoAtividadeIpiBaseIcms='" + lista + "'");
    EXPECT_EQ(value("select RelacaoAtividadeIpiBaseIcms from empresa"), lista);
}

TEST_F(DataFixesTest, CitiesAndDistrictsAreCleanedAndListedOnce)
{
    Chamar("CriaCliente");
    Chamar("CriaCep");
    db->exec("delete from cliente");
    db->exec("insert into cliente (nome,cidade,bairrocob,celular) values ('A',' FEIRA ','Rio''s','(75) 9 "
             "9999-0000'),"
             "('B','FEIRA',null,null),('C','SALVADOR','Barra',null)");
    db->exec("insert into cep (cep,cidade,bairro) values ('40000000','Salvador','Ondina;')");
    Chamar("CriaCidade");
    Chamar("CriaCidade");
    PopularBairros();
    PopularBairros();
    EXPECT_EQ(value("select group_concat(cidade order by cidade) from cidade"), "FEIRA,SALVADOR");
    EXPECT_EQ(count("select count(*) from cliente where cidade='FEIRA' and nome in ('A','B')"), 2);
    EXPECT_EQ(value("select group_concat(bairro order by bairro) from bairro"), "Barra,Ondina,Rios");
    EXPECT_EQ(value("select bairro from cep"), "Ondina");
    EXPECT_EQ(count("select count(*) from cidade where atualizado is null"), 0);
    Chamar("CriaCliente");
    EXPECT_EQ(value("select celular from cliente where nome='A'"), "75999990000");
}

// Cities and districts first seen by the fill are stamped with the program's current date and
// time, the server's clock, whatever this machine's clock says.
TEST_F(DataFixesTest, NewCitiesAndDistrictsAreStampedWithTheServersClock)
{
    tabelasVazias({"cliente", "cep", "cidade", "bairro", "configgeral"});
    db->exec("insert into cliente (nome,cidade,bairrocob) values ('A','FEIRA','Tomba')");
    db->exec("insert into cidade (cidade,atualizado) values ('SALVADOR','2019-05-06 07:08:09')");
    // The clock is read again at every connect: the shared connection is up before it is set.
    QvDbGlobal().Rede.connect();
    AdotarDataHoraServidor(QDateTime(QDate(2020, 2, 1), QTime(10, 11, 12)));
    PopularCidades();
    PopularBairros();
    EXPECT_EQ(value("select group_concat(concat(cidade,'=',atualizado) order by cidade) from cidade"),
              "FEIRA=2020-02-01 10:11:12,SALVADOR=2019-05-06 07:08:09");
    EXPECT_EQ(value("select group_concat(concat(bairro,'=',atualizado)) from bairro"),
              "Tomba=2020-02-01 10:11:12");
}

// The login's global settings build the district list where the shared database lacks it, and
// leave one in place alone.
TEST_F(DataFixesTest, TheGlobalSettingsBuildAMissingDistrictListFromTheCustomers)
{
    tabelasVazias({"cfblob", "empresa", "vendedor", "configgeral", "configdolmex", "configpramvex",
                   "cfbalcaoa0", "zuvizorureriv", "configtablet", "estoque", "dolar", "formapag", "cliente",
                   "cep"});
    db->exec("insert into cfbalcaoa0 (p1) values (0)");
    db->exec("insert into configgeral (CidadeEmpresa) values ('Feira')");
    db->exec(
        "insert into cep (cep,cidade,bairro) values ('44000000','Feira','Centro'),('40000000','Salvador',"
        "'Barra')");
    db->exec("insert into cliente (nome,bairrocomercial,bairrocob) values ('A','Tomba','Kalilandia')");
    db->exec("drop table if exists bairro");
    InstalarReparoTabelas();

    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(value("select group_concat(bairro order by bairro) from bairro"), "Centro,Kalilandia,Tomba");

    db->exec("delete from bairro where bairro='Tomba'");
    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(value("select group_concat(bairro order by bairro) from bairro"), "Centro,Kalilandia");
}

// A workstation whose checkout table is not there yet (a new machine code) gets it at the
// network settings' load, with the shop's instalment days written into it.
TEST_F(DataFixesTest, TheGlobalSettingsMakeAMissingCheckoutTableAndWriteItsInstalments)
{
    tabelasVazias({"cfblob", "empresa", "vendedor", "configgeral", "configdolmex", "configpramvex",
                   "zuvizorureriv", "configtablet", "estoque", "dolar", "formapag", "bairro"});
    db->exec("insert into configpramvex (parcela1,parcela2) values ('30','60')");
    db->exec("drop table if exists cfbalcaoa0");
    InstalarReparoTabelas();

    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(value("select concat(p1,',',p2,',',p3) from cfbalcaoa0"), "30,60,0");
}

// A customer's and a staff member's mobile numbers lose the same characters: brackets, blanks,
// hyphens, slashes, backslashes and full stops.
TEST_F(DataFixesTest, MobileNumbersOfCustomersAndStaffKeepTheirDigitsAlike)
{
    struct Caso
    {
        const char* escrito;
        const char* guardado;
    };
    const Caso casos[] = {
        {"(71) 9876-5432", "7198765432"}, {"71\\98888-7777", "71988887777"},
        {"71\\988887777", "71988887777"}, {"71/9888.7777", "7198887777"},
        {" isento ", "isento"},           {"7199990000", "7199990000"},
    };
    Chamar("CriaCliente");
    Chamar("CriaVendedor");
    db->exec("delete from cliente");
    db->exec("delete from vendedor");
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.escrito).replace("\\", "\\\\");
        db->exec("insert into cliente (nome,celular,celularcob) values ('" + texto + "','" + texto + "','" +
                 texto + "')");
        db->exec("insert into vendedor (nome,fonecelular) values ('" + texto + "','" + texto + "')");
    }
    db->exec("update cliente set id_cliente=recno");
    db->exec("update vendedor set id_vendedor=recno");
    Chamar("CriaCliente");
    Chamar("CriaVendedor");
    for (const Caso& c : casos) {
        const QString nome = "'" + QString::fromUtf8(c.escrito).replace("\\", "\\\\") + "'";
        EXPECT_EQ(value("select celular from cliente where nome=" + nome), QString::fromUtf8(c.guardado))
            << c.escrito;
        EXPECT_EQ(value("select celularcob from cliente where nome=" + nome), QString::fromUtf8(c.guardado))
            << c.escrito;
        EXPECT_EQ(value("select fonecelular from vendedor where nome=" + nome), QString::fromUtf8(c.guardado))
            << c.escrito;
    }
}

TEST_F(DataFixesTest, LeftOverTemporaryTablesAreDroppedFromTheCatalogue)
{
    const QString tmp = db->name() + "tmp";
    db->exec("create table " + tmp + ".tmpa0g1234567 (x int)");
    db->exec("create table " + tmp + ".tempvendaa0 (x int)");
    db->exec("create table tmpa0g7654321 (x int)");
    tabelasVazias({"tempo"});
    ApagarTabelasTemporarias();
    const auto existe = [this](const QString& banco, const QString& tabela) {
        return count("select count(*) from information_schema.tables where table_schema='" + banco +
                     "' and table_name='" + tabela + "'") > 0;
    };
    EXPECT_FALSE(existe(tmp, "tmpa0g1234567"));
    EXPECT_TRUE(existe(tmp, "tempvendaa0"));
    EXPECT_FALSE(existe(db->name(), "tmpa0g7654321"));
    EXPECT_TRUE(existe(db->name(), "tempo"));
}

TEST_F(DataFixesTest, LoadScriptRunsOnlyInsertsIntoItsOwnTable)
{
    QStringList comandos;
    EXPECT_TRUE(ComandosCarga(
        "insert into natureza (Codigo) VALUES ('5102');\n insert into natureza (Codigo,Descricao) "
        "VALUES ('1','a;b');",
        "natureza", comandos));
    EXPECT_EQ(comandos.size(), 2);
    EXPECT_FALSE(ComandosCarga("insert into natureza (Codigo) VALUES ('1'); drop table vendedor;", "natureza",
                               comandos));
    EXPECT_FALSE(ComandosCarga("insert into vendedor (nome) VALUES ('x');", "natureza", comandos));
    EXPECT_TRUE(comandos.isEmpty());

    // A script in the program folder takes the place of the one that ships; a tampered one is refused whole.
    QDir().mkpath(PastaSistema);
    QFile f(PastaSistema + "/natureza.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("insert into natureza (Codigo,Descricao) VALUES ('5.102','Venda');\ndelete from vendedor;");
    f.close();
    Chamar("CriaNatureza");
    EXPECT_EQ(count("select count(*) from natureza"), 0);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("insert into natureza (Codigo,Descricao) VALUES ('5.102','Venda');");
    f.close();
    Chamar("CriaNatureza");
    EXPECT_EQ(value("select codigo from natureza"), "5.102");
    // A table with rows loses the points of its codes.
    Chamar("CriaNatureza");
    EXPECT_EQ(value("select codigo from natureza"), "5102");
    QFile::remove(PastaSistema + "/natureza.txt");
}

TEST_F(DataFixesTest, TheFtpAccountTableCarriesNoSeededCredentials)
{
    Chamar("CriaDadosFtp");
    Chamar("CriaDadosFtp");
    EXPECT_EQ(columns("dadosftp"), 3);
    EXPECT_EQ(count("select count(*) from dadosftp"), 0);
}
