/*
 * Exercises the import of a state's IBPT rates file into the ibptax table on a real test server. A
 * test writes a semicolon-separated file for a state, calls ImportarTabelaIBPTax, then reads back
 * the rows, the state recorded on disk and the messages shown. The fixture's SetUp points the
 * system globals at a temporary folder and a fresh database, so it must run before a file is
 * written or imported. One statement observer stays registered across the tests and reports
 * through a shared pointer, which is how the bulk test counts insert statements.
 */
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "fiscal/dfe/issuing/ibptax.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/message_service.h"
#include "schema/table_registry.h"
#include "support/qvdb_connections.h"
#include "support/zefra_test.h"
#include "widgets/frm_alerta.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Thirteen names, in the order Linha writes its fields. The message for a short record quotes the
// same count as the one expected.
const char* const Cabecalho = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                              "vigenciainicio;vigenciafim;chave;versao;fonte";

// A row as the published file writes it, with the columns this table does not keep.
QString Linha(const QString& codigo, const QString& descricao, const QString& aliquotas,
              const QString& ex = {}, const QString& tipo = "0")
{
    // The aliquotas argument carries four rates already joined by semicolons, so 4 leading fields,
    // 4 rates and 5 trailing ones make 13. Nothing is quoted or escaped: a semicolon inside a
    // description would shift the columns after it.
    return codigo + ";" + ex + ";" + tipo + ";" + descricao + ";" + aliquotas +
           ";01/07/2026;31/12/2026;A1B2C3;26.2.A;IBPT/empresometro.com.br";
}

// The insert statements sent for the table, and the notice shown while each ran, while a
// test listens.
struct Insert
{
    QString sql;
    QString aviso;
};
// Borrowed pointer to a vector living in a test's body; null means no test is listening. The
// observer outlives each test, so TearDown must reset this.
std::vector<Insert>* InsertsOuvidos = nullptr;

} // namespace

// A single-machine installation in a temporary folder named after its database, where the
// state files of the IBPT table are written.
class IbptaxTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        ZefraTestBase::SetUp();
        db = std::make_unique<TestDatabase>("ib");
        ASSERT_TRUE(pasta.isValid());
        UnidadeSistema.clear();
        // The importer looks for the rates file here and records the loaded state under telb, so
        // this must be set before arquivo or estadoGravado is used.
        PastaSistema = pasta.path() + "/" + db->name(); // the machine's database is named after the folder
        // QFile creates a file but not its folders, so without this arquivo could not open its
        // file for writing.
        QDir().mkpath(PastaSistema);
        UsuarioSql = "root";
        CodigoMaquina = "a0";
        PointQvDbAt(*db);
        // SetUp runs once per test, but the observer must be added once per process. A second
        // registration would record each insert twice, and the bulk test would count 6 statements
        // instead of 3.
        static bool ouvindo = false;
        if (!ouvindo) {
            ouvindo = true;
            // The lambda captures nothing and reads the global pointer at each statement, so it
            // stays valid after this fixture object is gone. The prefix test also accepts a table
            // whose name merely begins with ibptax.
            Connection::addStatementObserver([](const Connection&, const QString& sql) {
                if (InsertsOuvidos && sql.startsWith("insert into ibptax"))
                    InsertsOuvidos->push_back({sql, FrmAlertaGlobal().AlertaLabel->text().trimmed()});
            });
        }
    }
    void TearDown() override
    {
        InsertsOuvidos = nullptr;
        // The members db and pasta are destroyed after TearDown returns, so the disconnection
        // happens while the test database object still exists.
        DisconnectQvDb();
        ZefraTestBase::TearDown();
    }

    // Truncate replaces an earlier file of the same state, which lets a test change the rates
    // between two imports.
    void arquivo(const QString& uf, const QStringList& linhas, bool comCabecalho = true)
    {
        QFile f(PastaSistema + "/TabelaIBPTax" + uf + "15.1.B.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringList todas = linhas;
        if (comCabecalho)
            todas.prepend(Cabecalho);
        f.write((todas.join("\r\n") + "\r\n").toUtf8());
    }
    // An absent file and an empty one both give an empty string, so a test expecting a state fails
    // in either case.
    QString estadoGravado()
    {
        QFile f(PastaSistema + "/telb/esttax.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QString value(const QString& sql) { return db->value(sql); }
    // The order is that of text, not of numbers: 0107 falls between 01012100 and 02013000. The
    // server limits the length of group_concat, so tests with hundreds of rows count them instead.
    QString codigos() { return value("select group_concat(codigo order by codigo) from ibptax"); }

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir pasta;
};

TEST_F(IbptaxTest, CreationMethodCalledByNameMakesTheTableAnewWithoutKey)
{
    ASSERT_NE(AcharRotinaTabela("CriaIbptax"), nullptr);
    // The old table has a foreign column and a row, so a creation that kept an existing table
    // would fail the column list and the count below.
    db->exec("create table ibptax (codigo varchar(20), antiga int)");
    db->exec("insert into ibptax values ('01012100', 1)");

    ASSERT_TRUE(CriarTabelaRegistrada("CriaIbptax", nullptr));

    EXPECT_EQ(value("select group_concat(lower(column_name) order by ordinal_position) from "
                    "information_schema.columns where table_schema='" +
                    db->name() + "' and table_name='ibptax'"),
              "codigo,ex,tabela,descricao,aliqnac,aliqimp,aliqest,aliqmun");
    EXPECT_EQ(value("select column_type from information_schema.columns where table_schema='" + db->name() +
                    "' and table_name='ibptax' and column_name='aliqest'"),
              "double(16,4)");
    EXPECT_EQ(value("select count(*) from ibptax"), "0");
    // The statistics view has a row per indexed column, so 0 means neither a primary key nor any
    // other index.
    EXPECT_EQ(value("select count(*) from information_schema.statistics where table_schema='" + db->name() +
                    "' and table_name='ibptax'"),
              "0");
}

TEST_F(IbptaxTest, ImportCreatesTheTableLoadsTheRatesAndRecordsTheState)
{
    arquivo("SP", {
                      Linha("01012100", "Cavalos reprodutores, de raça pura", "13.45;15.20;18.00;0.00"),
                      Linha("02013000", "Carne d'água \"desossada\" \\ fresca", "4.20;6.10;7.00;0.00", "01"),
                      Linha("0107", "Serviços de informática", "13.45;0.00;0.00;2.00", "", "1"),
                  });

    // The lower-case argument must still find the file named with SP, and the state is recorded in
    // capitals.
    ImportarTabelaIBPTax("sp");

    EXPECT_EQ(codigos(), "01012100,0107,02013000");
    EXPECT_EQ(value("select concat_ws('|',ex,tabela,aliqnac,aliqimp,aliqest,aliqmun) from ibptax "
                    "where codigo='01012100'"),
              "0|0|13.4500|15.2000|18.0000|0.0000");
    EXPECT_EQ(value("select descricao from ibptax where codigo='01012100'"),
              QString::fromUtf8("Cavalos reprodutores, de raça pura"));
    // The apostrophe, double quotes and backslash must come back unchanged, which fails if the
    // insert text does not escape them.
    EXPECT_EQ(value("select descricao from ibptax where codigo='02013000'"),
              QString::fromUtf8("Carne d'água \"desossada\" \\ fresca"));
    EXPECT_EQ(value("select concat_ws('|',ex,tabela,aliqmun) from ibptax where codigo='0107'"), "0|1|2.0000");
    // The exception is kept as a number: "01" becomes 1, and the empty one of the first row
    // becomes 0.
    EXPECT_EQ(value("select ex from ibptax where codigo='02013000'"), "1");
    EXPECT_EQ(estadoGravado(), "SP");
}

TEST_F(IbptaxTest, LoadsAgainOnlyForAnotherStateOrAnEmptiedTable)
{
    arquivo("SP", {Linha("01012100", "Cavalos", "13.45;15.20;18.00;0.00")});
    ImportarTabelaIBPTax("SP");
    ASSERT_EQ(value("select aliqest from ibptax"), "18.0000");

    // The same state in the same run keeps the rows loaded, even when the file changed since.
    arquivo("SP", {Linha("01012100", "Cavalos", "13.45;15.20;19.50;0.00")});
    ImportarTabelaIBPTax("SP");
    EXPECT_EQ(value("select aliqest from ibptax"), "18.0000");

    db->exec("delete from ibptax");
    ImportarTabelaIBPTax("SP");
    // The recorded state is still SP, so it is the empty table that triggers this load; 19.5 shows
    // the file was read afresh.
    EXPECT_EQ(value("select aliqest from ibptax"), "19.5000");

    arquivo("RJ",
            {Linha("02013000", "Carne", "4.20;6.10;20.00;0.00"), Linha("03011100", "Peixes", "1;2;20;0")});
    ImportarTabelaIBPTax("RJ");
    // The new state replaces the old rows instead of joining them: 01012100 is gone.
    EXPECT_EQ(codigos(), "02013000,03011100");
    EXPECT_EQ(value("select aliqest from ibptax where codigo='02013000'"), "20.0000");
    EXPECT_EQ(estadoGravado(), "RJ");
}

TEST_F(IbptaxTest, ManyRowsGoInStatementsOfAtMost500AndAllArrive)
{
    QStringList linhas;
    for (int i = 0; i < 1203; ++i)
        linhas << Linha(QString("%1").arg(10000000 + i), "Item " + QString::number(i), "1.5;2.5;3.5;0.25");
    arquivo("MG", linhas);
    std::vector<Insert> inserts;
    InsertsOuvidos = &inserts;

    ImportarTabelaIBPTax("MG");

    EXPECT_EQ(value("select count(*) from ibptax"), "1203");
    EXPECT_EQ(value("select count(distinct codigo) from ibptax"), "1203");
    // 1203 rows at 0.25 give 300.75. A quarter is exact in binary, so the sum carries no rounding
    // error.
    EXPECT_EQ(value("select sum(aliqmun) from ibptax"), "300.7500");
    // 1203 rows split as 500, 500 and 203.
    ASSERT_EQ(inserts.size(), 3u);
    // The text "),(" separates two rows of one statement, so 499 separators mean 500 rows. The
    // descriptions used here do not contain it.
    for (const Insert& i : inserts)
        EXPECT_LE(i.sql.count("),("), 499);
    // The third statement starts at row 2 * 500 + 1 = 1001, and the notice must already show that
    // number when the statement is sent.
    EXPECT_EQ(inserts[2].aviso, "Incluindo IbpTax 1001");
    EXPECT_FALSE(FrmAlertaGlobal().isVisible());
}

// The table is read by the one loader of the published file: a line that cannot be a row is
// named by its number in one message and every other row is loaded; rates are read leniently
// (a decimal comma, an empty or unreadable rate giving 0).
TEST_F(IbptaxTest, BadLinesAreReportedByNumberAndTheOthersLoaded)
{
    const QStringList linhas{
        Linha("01012100", "Cavalos", "13.45;15.20;18.00;0.00"), // 1
        "",                                                     // 2
        "01019000;;0;Sem aliquotas",                            // 3
        Linha("", "Sem codigo", "1;2;3;4"),                     // 4
        Linha("01031000", "Aliquota escrita com virgula", "13,45;15.20;18.00;0.00"),
        Linha("01039100", "Aliquota sem numero", "13.45;;18.00;0.00"),
        Linha("01041000", "Tipo que nao e numero", "1;2;3;4", "", "NCM"), // 7
        Linha("01042000", "Excecao que nao e numero", "1;2;3;4", "x"),    // 8
        Linha("01051100", "Aliquota infinita", "inf;2;3;4"),
        Linha("02013000", "Carne", "4.20;6.10;7.00;0.00"),
    };
    arquivo("BA", linhas);

    ImportarTabelaIBPTax("BA");

    EXPECT_EQ(codigos(), "01012100,01031000,01039100,01051100,02013000");
    EXPECT_EQ(value("select aliqnac from ibptax where codigo='01031000'"), "13.4500");
    EXPECT_EQ(value("select concat_ws('|',aliqnac,aliqimp) from ibptax where codigo='01039100'"),
              "13.4500|0.0000");
    // The text "inf" can parse as a floating-point number, yet the row must be stored with rate 0,
    // not refused.
    EXPECT_EQ(value("select aliqnac from ibptax where codigo='01051100'"), "0.0000");
    EXPECT_EQ(estadoGravado(), "BA");
    // Of ten lines, five load, one is blank and four are refused; the refusals share a single
    // message.
    ASSERT_EQ(mensagens->count(), 1);
    const QString aviso = mensagens->last().text;
    EXPECT_TRUE(aviso.startsWith("Tabela IBPT TabelaIBPTaxBA15.1.B.csv: 4 linha(s) inválida(s)"))
        << aviso.toStdString();
    for (const char* esperado :
         {"Linha 3: Registro inválido, quantidade de colunas \"4\" diferente do esperado \"13\"!",
          "Linha 4: Registro inválido, código em branco!", "Linha 7: 'NCM' não é um valor inteiro válido",
          "Linha 8: 'x' não é um valor inteiro válido"})
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(esperado))) << esperado << "\n" << aviso.toStdString();
}

TEST_F(IbptaxTest, AGoodFileShowsNoMessage)
{
    arquivo("SC", {Linha("01012100", "Cavalos", "13.45;15.20;18.00;0.00")});
    ImportarTabelaIBPTax("SC");
    EXPECT_EQ(codigos(), "01012100");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(IbptaxTest, MissingOrUselessFileLeavesTheTableAsItIs)
{
    arquivo("SP", {Linha("01012100", "Cavalos", "13.45;15.20;18.00;0.00")});
    ImportarTabelaIBPTax("SP");

    ImportarTabelaIBPTax("PR"); // no file for this state
    EXPECT_EQ(codigos(), "01012100");
    EXPECT_EQ(estadoGravado(), "SP");

    // The only record has 4 of the 13 fields, so no row is left to load and the SP rows must
    // survive.
    arquivo("PE", {"01019000;;0;Sem aliquotas"});
    ImportarTabelaIBPTax("PE");
    EXPECT_EQ(codigos(), "01012100");
    EXPECT_EQ(estadoGravado(), "SP");
    // The useless file's bad line was reported.
    EXPECT_TRUE(mensagens->saw("Linha 1: Registro inválido"));
}

// The table as a shop's engene.ini makes it (MyISAM, a table without recno): a load the
// server cuts short in its second statement leaves the state loaded before whole, unrecorded
// as replaced, and the next check loads the new state in full.
TEST_F(IbptaxTest, ALoadCutShortKeepsTheStateLoadedBeforeWhole)
{
    arquivo("SP", {Linha("01012100", "Cavalos", "13.45;15.20;18.00;0.00"),
                   Linha("02013000", "Carne", "4.20;6.10;7.00;0.00")});
    ImportarTabelaIBPTax("SP");
    ASSERT_EQ(codigos(), "01012100,02013000");
    // MyISAM has no transactions, so a rollback cannot bring back the old rows; the assertion
    // makes sure the test runs under that condition.
    ASSERT_EQ(value("select lower(engine) from information_schema.tables where table_schema='" + db->name() +
                    "' and table_name='ibptax'"),
              "myisam");

    QStringList linhas;
    for (int i = 0; i < 700; ++i)
        linhas << Linha(QString::number(20000000 + i), "Item " + QString::number(i), "1;2;3;0");
    arquivo("RJ", linhas);
    // Code 20000600 is the 601st of 700 rows. With 500 rows per statement it travels in the
    // second, so the failure comes after 500 new rows were already sent.
    FaultInjection::add({.sqlContains = "'20000600'", .message = "Erro de teste", .errorNumber = 1105});

    ImportarTabelaIBPTax("RJ");

    EXPECT_EQ(codigos(), "01012100,02013000");
    EXPECT_EQ(estadoGravado(), "SP");
    // Exactly one table may match the prefix, so a failed load must leave no auxiliary ibptax
    // table behind.
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                    "' and table_name like 'ibptax%'"),
              "1");

    // The same call now succeeds, since the injected error does not strike again. It loads because
    // the recorded state is still SP; had RJ been recorded, the filled table would have been kept.
    ImportarTabelaIBPTax("RJ");
    EXPECT_EQ(value("select count(*) from ibptax"), "700");
    EXPECT_EQ(value("select count(*) from ibptax where codigo='01012100'"), "0");
    EXPECT_EQ(estadoGravado(), "RJ");
}
