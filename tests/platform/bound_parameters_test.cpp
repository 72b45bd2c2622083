// Statements whose values go as bound parameters: every byte of a text arrives as it was (quotes,
// backslashes, control characters, accents, a large XML), a wrong count of values is refused
// before anything runs, and a refusal fails the open unit like any other statement's.
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/parameter_markers.h"
#include "platform/sql/transaction.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

class BoundParametersTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table nota (id int primary key, nome varchar(60), xml longblob) engine=InnoDB");
        conn = db->connect();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

TEST_F(BoundParametersTest, TextsArriveByteForByte)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>");
    for (int i = 0; i < 4000; ++i)
        xml += QStringLiteral("<det nItem=\"%1\"><xProd>Dipirona 500mg 'genérica' \\ c/ 20</xProd></det>")
                   .arg(i);
    xml += QStringLiteral("</NFe>");
    const QString nome =
        QStringLiteral("O'Brien \\ \"aspas\"\n\r\t") + QChar(0) + QChar(26) + QStringLiteral("ção");
    EXPECT_EQ(conn->execute("insert into nota (id,nome,xml) values (1,?,?)", {nome, xml}), 1u);
    const ResultSet r =
        conn->query("select nome, convert(xml using utf8mb4), length(xml) from nota where id=1");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].value_or(QString()), nome);
    EXPECT_EQ(r.rows[0][1].value_or(QString()), xml);
    EXPECT_EQ(r.rows[0][2].value_or(QString()).toLongLong(), xml.toUtf8().size());

    // A null text is the empty text between quotes, never NULL; the where part binds too.
    EXPECT_EQ(
        conn->execute("update nota set nome=?, xml=? where id=? and nome=?", {QString(), "<a/>", "1", nome}),
        1u);
    EXPECT_EQ(db->value("select concat('[',nome,'] ',xml,' ',isnull(nome)) from nota"), "[] <a/> 0");

    // A mark inside a text or a comment is no marker, for the server as for the count before sending.
    EXPECT_EQ(conn->execute("insert into nota (id,nome) values (?, 'que? ' /* ? */) -- ?", {"3"}), 1u);
    EXPECT_EQ(db->value("select nome from nota where id=3"), "que? ");
}

// Bytes go with no character set into a blob and come back as they were, every byte value
// included (those no UTF-8 text holds too); the texts beside them still compare as texts.
TEST_F(BoundParametersTest, BytesArriveAsTheyAreBesideTexts)
{
    QByteArray bytes = QStringLiteral("<NFe><xProd>Açúcar 'cristal' \\ 1kg</xProd></NFe>").toUtf8();
    for (int i = 0; i < 70000; ++i)
        bytes += char(i % 256);
    EXPECT_EQ(conn->execute("insert into nota (id,nome,xml) values (?,?,?)",
                            {"1", QStringLiteral("São João"), SqlParameter::bytes(bytes)}),
              1u);
    // The text still finds its row by the column's collation, as any text parameter does.
    EXPECT_EQ(conn->execute("update nota set xml=concat(xml,?) where nome=?",
                            {SqlParameter::bytes(QByteArray("\0\xff", 2)), "SÃO JOÃO"}),
              1u);
    bytes += QByteArray("\0\xff", 2);
    const ResultSet r = conn->query("select xml, length(xml) from nota where id=1");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].value_or(QString()).toLatin1(), bytes);
    EXPECT_EQ(r.rows[0][1].value_or(QString()).toLongLong(), bytes.size());
    // A dynamic list of values goes through the same path.
    std::vector<SqlParameter> valores{"2", SqlParameter::bytes(QByteArray())};
    EXPECT_EQ(conn->execute("insert into nota (id,xml) values (?,?)", valores), 1u);
    EXPECT_EQ(db->value("select concat(length(xml),isnull(xml)) from nota where id=2"), "00");
}

TEST_F(BoundParametersTest, AWrongCountOrARefusalFailsTheUnitAndWritesNothing)
{
    EXPECT_THROW(conn->execute("insert into nota (id,nome) values (1,?)", {"a", "b"}), SqlError);
    EXPECT_THROW(conn->execute("insert into nota (id,nome) values (?,?)", {"1"}), SqlError);
    EXPECT_EQ(db->value("select count(*) from nota"), "0");

    conn->execute("insert into nota (id,nome) values (?,?)", {"1", "primeira"});
    EXPECT_THROW(
        RunInTransaction(*conn,
                         [&] {
                             conn->execute("update nota set nome=? where id=1", {"mudada"});
                             try {
                                 conn->execute("insert into nota (id,nome) values (?,?)", {"1", "repetida"});
                             } catch (const SqlError& e) {
                                 EXPECT_EQ(e.number(), 1062u); // duplicate key
                             }
                         }),
        TransactionFailed);
    EXPECT_EQ(db->value("select group_concat(nome) from nota"), "primeira");

    // An injected fault stands in for the statement as for any other.
    FaultInjection::add({"insert into nota", "Lost connection to server during query", 2013, 1, false});
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->execute("insert into nota (id,nome) values (?,?)", {"2", "x"});
                                  }),
                 TransactionLost);
    FaultInjection::clear();
    EXPECT_EQ(db->value("select count(*) from nota"), "1");
    conn->execute("insert into nota (id,nome) values (?,?)", {"2", "segunda"});
    EXPECT_EQ(db->value("select group_concat(nome order by id) from nota"), "primeira,segunda");
}

// The markers counted before a statement is sent are the server's: none inside texts, quoted
// names or comments, those of an executable comment counted.
TEST(ParameterMarkers, CountedAsTheServerReadsThem)
{
    const std::pair<const char*, int> casos[] = {
        {"insert into nota (id,nome) values (?,?)", 2},
        {"select 'a?b', \"c?\", `d?` from t where x=?", 1},
        {"select 'it\\'s?' , ?", 1},       // a backslash escapes the quote
        {"select 'it''s?', ?", 1},         // so does a doubled quote
        {"select `a``?b`, ?", 1},          // a doubled backtick inside a name
        {"select ? -- why?\n, ?", 2},      // a comment to the end of its line
        {"select ? --? not a comment", 2}, // "--" without a blank is two minuses
        {"select ? # why?\r, ?", 2},
        {"select /* a ? here */ ?", 1},
        {"select /*! ? */ 1", 1}, // the server runs an executable comment
        {"select 'unclosed ?", 0},
        {"select /* unclosed ?", 0},
        {"", 0},
    };
    for (const auto& [sql, marcas] : casos)
        EXPECT_EQ(CountParameterMarkers(sql), marcas) << sql;
}

// A statement kept prepared runs again and again with other values, prepared once per session; a
// refused run fails the unit and leaves the statement for the next; a session the server reset
// prepares it anew, and the values still arrive byte for byte.
TEST_F(BoundParametersTest, AKeptStatementRunsAgainWithOtherValues)
{
    const auto preparadas = [&] {
        return conn->query("show session status like 'Com_stmt_prepare'")
            .rows[0][1]
            .value_or(QString())
            .toInt();
    };
    const QString insercao =
        QStringLiteral("insert into nota (id,nome,xml) select ?,?,? from dual where not exists "
                       "(select 1 from nota where id=?)");
    const int antes = preparadas();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(
            conn->executeKept(insercao, {QString::number(i), QStringLiteral("nº 'ção' %1").arg(i),
                                         SqlParameter::bytes(QByteArray(3, char(i))), QString::number(i)}),
            1u);
    EXPECT_EQ(conn->executeKept(insercao, {"2", "outro", SqlParameter::bytes("x"), "2"}), 0u);
    EXPECT_EQ(preparadas() - antes, 1);
    EXPECT_EQ(db->value("select group_concat(concat(id,':',nome,':',hex(xml)) order by id) from nota"),
              "1:nº 'ção' 1:010101,2:nº 'ção' 2:020202,3:nº 'ção' 3:030303");

    const QString direta = QStringLiteral("insert into nota (id,nome) values (?,?)");
    EXPECT_THROW(RunInTransaction(*conn,
                                  [&] {
                                      conn->executeKept(direta, {"9", "novo"});
                                      conn->executeKept(direta, {"1", "repetido"});
                                  }),
                 SqlError);
    EXPECT_EQ(db->value("select count(*) from nota"), "3");
    EXPECT_EQ(conn->executeKept(direta, {"9", "novo"}), 1u);
    // A wrong count of values is refused before anything is sent.
    EXPECT_THROW(conn->executeKept(direta, {"10"}), SqlError);

    conn->disconnect();
    EXPECT_EQ(conn->executeKept(direta, {"11", "depois"}), 1u);
    EXPECT_EQ(db->value("select nome from nota where id=11"), "depois");
}
