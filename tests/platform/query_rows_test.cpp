// A reading's rows, decoded as they arrive: every row whole whatever the result's size, and a
// failure the server meets after the first rows thrown as one met before them, the connection
// usable after it.
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <functional>
#include <gtest/gtest.h>

class QueryRowsTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        // Texts of up to 300 letters, a null every third row and a day every other: five thousand
        // rows are many times the client's network buffer.
        db->exec("create table linha (n int primary key, texto text, dia date) engine=InnoDB");
        db->exec(
            "insert into linha select seq,if(seq % 3 = 0,null,repeat(char(65 + seq % 26),1 + seq % 300)),"
            "if(seq % 2 = 1,'2026-12-16',null) from seq_1_to_5000");
        conn = db->connect();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

TEST_F(QueryRowsTest, EveryRowWholeWhateverTheResultsSize)
{
    for (const int limite : {0, 1, 2, 5000}) {
        SCOPED_TRACE(limite);
        const ResultSet r =
            conn->query("select n,texto,dia from linha order by n limit " + QString::number(limite));
        ASSERT_EQ(r.columns.size(), size_t(3));
        ASSERT_EQ(r.rows.size(), size_t(limite));
        for (int n = 1; n <= limite; ++n) {
            const auto& linha = r.rows[size_t(n - 1)];
            ASSERT_EQ(linha.at(0), QString::number(n));
            const std::optional<QString> texto =
                n % 3 == 0 ? std::nullopt : std::optional(QString(1 + n % 300, QChar('A' + n % 26)));
            ASSERT_EQ(linha.at(1), texto) << n;
            ASSERT_EQ(linha.at(2), n % 2 == 1 ? std::optional<QString>("2026-12-16") : std::nullopt) << n;
        }
    }
}

TEST_F(QueryRowsTest, AFailureAfterTheFirstRowsThrowsAndTheConnectionGoesOn)
{
    // The subquery gives one row for the first rows of `linha` and two from the fourth on: the
    // server has sent rows when it meets the failure.
    const QString falha =
        "select n,(select 1 union all select 2 from dual where linha.n>3) from linha order by n";
    try {
        conn->query(falha);
        FAIL() << "no failure";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.number(), 1242u);
    }
    EXPECT_EQ(conn->query("select count(*) from linha").rows.at(0).at(0), "5000");

    // Inside a unit of work the failure fails the unit, as any refused statement does.
    conn->execute("create table marca (n int) engine=InnoDB");
    EXPECT_THROW(
        {
            Transaction unidade(*conn);
            conn->execute("insert into marca values (1)");
            try {
                conn->query(falha);
            } catch (const SqlError&) {
            }
            unidade.commit();
        },
        std::exception);
    EXPECT_EQ(conn->query("select count(*) from marca").rows.at(0).at(0), "0");
}

// A reading whose refusal the caller takes as its answer (a table or column the shop does not
// have): outside a unit of work the refusal comes back, with no rows, and the connection goes
// on; a failure met after the first rows still throws; inside a unit the refusal throws and fails
// the unit, as query()'s does.
TEST_F(QueryRowsTest, ARefusalTakenAsTheAnswerOutsideAUnitAndThrownInsideOne)
{
    struct Caso
    {
        const char* sql;
        unsigned numero;
    };
    for (const Caso& c : {Caso{"select n from nenhuma", 1146u}, Caso{"select nada from linha", 1054u}}) {
        SCOPED_TRACE(c.sql);
        std::optional<SqlError> recusa;
        const ResultSet r = conn->queryOrRefusal(c.sql, recusa);
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->number(), c.numero);
        EXPECT_TRUE(r.rows.empty());
    }
    std::optional<SqlError> recusa = SqlError(0, "anterior");
    EXPECT_EQ(conn->queryOrRefusal("select count(*) from linha", recusa).rows.at(0).at(0), "5000");
    EXPECT_FALSE(recusa);
    EXPECT_THROW(conn->queryOrRefusal(
                     "select n,(select 1 union all select 2 from dual where linha.n>3) from linha", recusa),
                 SqlError);

    conn->execute("create table marca (n int) engine=InnoDB");
    EXPECT_THROW(
        {
            Transaction unidade(*conn);
            conn->execute("insert into marca values (1)");
            try {
                conn->queryOrRefusal("select n from nenhuma", recusa);
                ADD_FAILURE() << "the refusal inside the unit was not thrown";
            } catch (const SqlError&) {
            }
            unidade.commit();
        },
        std::exception);
    EXPECT_EQ(conn->query("select count(*) from marca").rows.at(0).at(0), "0");
}

// Each kind of cell comes back as the text of what was stored: values, nulls and empty texts
// among each other, accents and characters beyond the first plane, texts on both sides of the
// length whose repeats are shared, bytes of every value in a bytes column (one character per
// byte), values repeated down a column, taking turns, coming round and never coming back.
TEST_F(QueryRowsTest, EveryKindOfCellAsTheTextStored)
{
    db->exec("create table celula (n int primary key, curto varchar(20), vazio varchar(10), longo text,"
             " bytes varbinary(80), acento varchar(20), ciclo varchar(10)) engine=InnoDB");
    db->exec("insert into celula select seq,if(seq % 7 = 0,null,if(seq % 2,'S','N')),"
             "if(seq % 5 = 0,null,if(seq % 11 = 0,'x','')),repeat('ab',30 + seq % 5),"
             "concat(char(seq % 256),x'00ff80',repeat(char(seq % 3),seq % 70)),"
             "elt(1 + seq % 5,'JOSÉ','ação','Ü','a','😀'),concat('V',seq % 300) from seq_1_to_1200");
    struct Coluna
    {
        const char* nome;
        std::function<std::optional<QString>(int)> valor;
    };
    const std::vector<Coluna> colunas = {
        {"n", [](int n) { return QString::number(n); }},
        {"curto",
         [](int n) { return n % 7 == 0 ? std::nullopt : std::optional<QString>(n % 2 ? "S" : "N"); }},
        {"vazio",
         [](int n) { return n % 5 == 0 ? std::nullopt : std::optional<QString>(n % 11 == 0 ? "x" : ""); }},
        {"longo", [](int n) { return QString("ab").repeated(30 + n % 5); }},
        {"bytes",
         [](int n) {
             QString b;
             b += QChar(n % 256);
             b += QChar(0);
             b += QChar(0xff);
             b += QChar(0x80);
             b += QString(n % 70, QChar(n % 3));
             return b;
         }},
        {"acento",
         [](int n) {
             const char* nomes[] = {"JOSÉ", "ação", "Ü", "a", "😀"};
             return QString::fromUtf8(nomes[n % 5]);
         }},
        {"ciclo", [](int n) { return "V" + QString::number(n % 300); }},
        {"'ICMS 18%'", [](int) { return QString("ICMS 18%"); }},
    };
    QStringList nomes;
    for (const Coluna& c : colunas)
        nomes << c.nome;
    const ResultSet r = conn->query("select " + nomes.join(',') + " from celula order by n");
    ASSERT_EQ(r.columns.size(), colunas.size());
    EXPECT_TRUE(r.columns[4].binary);
    ASSERT_EQ(r.rows.size(), size_t(1200));
    for (size_t c = 0; c < colunas.size(); ++c) {
        SCOPED_TRACE(colunas[c].nome);
        for (int n = 1; n <= 1200; ++n) {
            const std::optional<QString>& celula = r.rows[size_t(n - 1)].at(c);
            const std::optional<QString> esperado = colunas[c].valor(n);
            ASSERT_EQ(celula.has_value(), esperado.has_value()) << n;
            if (!celula)
                continue;
            ASSERT_EQ(*celula, *esperado) << n;
            ASSERT_FALSE(celula->isNull()) << n;
        }
    }
}

// Column names and their tables as the server gives them, for readings of the same width taking
// turns, a reading sent again, and after more names than are kept on the thread have been met.
TEST_F(QueryRowsTest, ColumnNamesOfEveryReadingAsTheServerGivesThem)
{
    db->exec("create table outra (a int, b int, c int) engine=InnoDB");
    const auto nomes = [](const ResultSet& r) {
        QStringList n;
        for (const ColumnInfo& c : r.columns)
            n << c.name + "@" + c.table;
        return n.join(',');
    };
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(nomes(conn->query("select n,texto from linha limit 1")), "n@linha,texto@linha");
        EXPECT_EQ(nomes(conn->query("select a,b from outra")), "a@outra,b@outra");
        EXPECT_EQ(nomes(conn->query("select b,a from outra")), "b@outra,a@outra");
        EXPECT_EQ(nomes(conn->query("select n,dia,1 as `um dia é`,texto from linha limit 1")),
                  "n@linha,dia@linha,um dia é@,texto@linha");
        // Readings of a thousand names of their own each, some ten thousand in all.
        for (int lote = 0; lote < 10; ++lote) {
            QStringList colunas, esperado;
            for (int i = 0; i < 1000; ++i) {
                const QString nome = QString("c%1_%2").arg(vez).arg(lote * 1000 + i);
                colunas << "1 as " + nome;
                esperado << nome + "@";
            }
            ASSERT_EQ(nomes(conn->query("select " + colunas.join(','))), esperado.join(',')) << lote;
        }
    }
}
