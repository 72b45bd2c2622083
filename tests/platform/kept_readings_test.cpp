// Readings kept prepared on the server: the same rows and columns as the plain query for any texts,
// prepared once per session, and a statement the server will not prepare so read as before.
#include "platform/sql/connection.h"
#include "platform/sql/parameter_markers.h"
#include "platform/sql/transaction.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <array>
#include <gtest/gtest.h>

class KeptReadingsTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table item (id int primary key, codigo varchar(20), nome varchar(60), preco "
                 "decimal(12,4),"
                 " peso double, taxa float, dia date, quando datetime, hora time, foto blob, obs text) "
                 "engine=InnoDB");
        db->exec(
            "insert into item values"
            " (1,'3001','Dipirona 500mg','4.5000',0.125,0.1,'2026-12-16','2026-12-16 10:11:12','08:30:00',"
            "  x'00ff27',null),"
            " (2,'3002','Xarope d''água \\\\ \"infantil\"','12.9900',1e-7,2.5,null,null,null,null,'ção'),"
            " (3,'3003',null,null,null,null,'0000-00-00','0000-00-00 00:00:00','-01:00:00','',''),"
            " (4,'SP-1','São Paulo','0.0001',123456789.123,-0.5,'2026-01-31','2026-01-31 "
            "23:59:59','838:59:59',"
            "  'x','RO')");
        conn = db->connect();
    }

    // A counter of the session's own statements of one kind.
    qint64 sessionCount(const char* name)
    {
        const ResultSet r = conn->query(QStringLiteral("show session status like '%1'").arg(name));
        return r.rows.empty() ? -1 : r.rows[0][1].value_or(QString()).toLongLong();
    }

    static void expectSame(const ResultSet& kept, const ResultSet& plain, const QString& sql)
    {
        SCOPED_TRACE(sql.toStdString());
        ASSERT_EQ(kept.columns.size(), plain.columns.size());
        for (size_t i = 0; i < plain.columns.size(); ++i) {
            EXPECT_EQ(kept.columns[i].name, plain.columns[i].name);
            EXPECT_EQ(kept.columns[i].table, plain.columns[i].table);
            EXPECT_EQ(kept.columns[i].type, plain.columns[i].type) << plain.columns[i].name.toStdString();
            EXPECT_EQ(kept.columns[i].length, plain.columns[i].length) << plain.columns[i].name.toStdString();
            EXPECT_EQ(kept.columns[i].decimals, plain.columns[i].decimals)
                << plain.columns[i].name.toStdString();
            EXPECT_EQ(kept.columns[i].binary, plain.columns[i].binary) << plain.columns[i].name.toStdString();
        }
        EXPECT_EQ(kept.rows, plain.rows);
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

// The texts a statement's shape takes out as markers, and those the server needs written in place.
TEST(TextsAsMarkers, TakenOutWhereAValueGoes)
{
    struct Caso
    {
        const char* sql;
        const char* forma; // null: no shape
        std::vector<std::string_view> textos;
    };
    const Caso casos[] = {
        {"select a from t where b='x' and c in ('y','it\\'s','it''s')",
         "select a from t where b=? and c in (?,?,?)",
         {"'x'", "'y'", "'it\\'s'", "'it''s'"}},
        {"select case u when 'RO' then '11' else '' end, coalesce(v,''), ''''",
         "select case u when ? then ? else '' end, coalesce(v,''), ?",
         {"'RO'", "'11'", "''''"}},
        {"select group_concat(a,'=',b separator ';')", "select group_concat(a,?,b separator ';')", {"'='"}},
        {"select x'00ff', N'a', _utf8mb4'b', 'c' 'd'", "select x'00ff', N'a', _utf8mb4'b', ? 'd'", {"'c'"}},
        {"select 1 as 'um', date '2026-12-16', d + interval '1' day, a like 'b%' escape '|'",
         "select 1 as 'um', date '2026-12-16', d + interval '1' day, a like ? escape '|'",
         {"'b%'"}},
        {"select convert(a using utf8mb4) collate 'utf8mb4_bin', cast(b as char character set 'utf8mb4')",
         "select convert(a using utf8mb4) collate 'utf8mb4_bin', cast(b as char character set 'utf8mb4')",
         {}},
        // Names, texts in double quotes and comments go as written, a mark in a text is no marker.
        {"select `a'b`, \"c\", 'd?' -- 'e'\n/* 'f' */", "select `a'b`, \"c\", ? -- 'e'\n/* 'f' */", {"'d?'"}},
        // Words that take a literal in any case and after any blank, a text right after a letter
        // past ASCII.
        {"select d + INTERVAL\t'1' DAY, a As\r\n'um', x ESCAPE\v'|', é'x', 'y'",
         "select d + INTERVAL\t'1' DAY, a As\r\n'um', x ESCAPE\v'|', é'x', ?",
         {"'y'"}},
        {"select a from t where b=?", nullptr, {}},
        {"select 'unclosed", "select ?", {"'unclosed"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const std::optional<TextsAsMarkers> r = TakeTextsAsMarkers(c.sql);
        ASSERT_EQ(r.has_value(), c.forma != nullptr);
        if (!r)
            continue;
        EXPECT_EQ(r->shape, c.forma);
        EXPECT_EQ(r->texts, c.textos);
    }
}

// Whatever the texts, and on every run, the kept reading gives the plain query's columns and rows;
// the server prepared it once and runs it with the texts alone (once more for the run with an empty
// text, which stays written in place).
TEST_F(KeptReadingsTest, SameRowsAndColumnsAsThePlainQuery)
{
    const QString leitura =
        "select i.id,i.codigo,i.nome,i.preco,i.peso,i.taxa,i.dia,i.quando,i.hora,i.foto,i.obs,"
        "coalesce(i.nome,'') as nome_ou_vazio,if(i.peso is null,'0','1') as com_peso,"
        "concat(i.codigo,'|',coalesce(i.preco,'')) as codigo_preco,i.preco*2 as dobro,"
        "(select count(*) from item o where o.codigo like concat(left(i.codigo,2),'%')) as parecidos,"
        "case i.obs when 'RO' then '11' when 'ção' then '35' end as uf,"
        "(select group_concat(o.id separator ',') from item o where o.nome<>'%1') as outros"
        " from item i where i.codigo in ('%2','%3','%4') and (i.nome is null or i.nome<>'%1') order by i.id";
    const std::vector<std::array<QString, 4>> textos{
        {"nada", "3001", "3002", "3003"},
        {"Dipirona 500mg", "3001", "SP-1", "3003"},
        {conn->escape("Xarope d'água \\ \"infantil\""), "3002", "3003", "SP-1"},
        {"", conn->escape("it's"), "SP-1", "3001"},
        {"nada", "3001", "3002", "3003"},
    };
    const qint64 preparadas = sessionCount("Com_prepare_sql"), executadas = sessionCount("Com_execute_sql");
    for (const auto& t : textos) {
        const QString sql = leitura.arg(t[0], t[1], t[2], t[3]);
        const ResultSet plain = conn->query(sql);
        expectSame(conn->queryKept(sql), plain, sql);
        EXPECT_FALSE(plain.rows.empty());
    }
    EXPECT_EQ(sessionCount("Com_prepare_sql") - preparadas, 2);
    EXPECT_EQ(sessionCount("Com_execute_sql") - executadas, qint64(textos.size()));

    // A reading without texts, and one whose texts are all in place, are kept too.
    for (const QString& sql : {QStringLiteral("select id,preco from item order by id"),
                               QStringLiteral("select group_concat(id separator ';') as ids from item")})
        for (int vez = 0; vez < 2; ++vez)
            expectSame(conn->queryKept(sql), conn->query(sql), sql);
    EXPECT_EQ(sessionCount("Com_prepare_sql") - preparadas, 4);
}

// A shape the server will not prepare (a text it takes only as written) is read as the plain query
// reads it, asked of the server once; a reading's own refusal is the plain query's, and neither
// fails the open unit the way a refused reading does.
TEST_F(KeptReadingsTest, WhatTheServerWillNotPrepareIsReadAsBefore)
{
    const QString tabela =
        "select j.a from json_table('[1,2]', '$[*]' columns (a int path '%1')) j order by j.a";
    const qint64 preparadas = sessionCount("Com_prepare_sql");
    for (int vez = 0; vez < 3; ++vez) {
        const QString sql = tabela.arg("$");
        expectSame(conn->queryKept(sql), conn->query(sql), sql);
    }
    EXPECT_EQ(sessionCount("Com_prepare_sql") - preparadas, 1);

    RunInTransaction(*conn, [&] {
        conn->execute("update item set nome='mudado' where id=1");
        EXPECT_EQ(conn->queryKept(tabela.arg("$")).rows.size(), 2u);
        EXPECT_EQ(conn->queryKept("select nome from item where id='1'").rows[0][0].value_or(QString()),
                  "mudado");
    });
    EXPECT_EQ(db->value("select nome from item where id=1"), "mudado");

    // A table that is not there: the error the plain query gives, at every run.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            conn->queryKept("select a from falta where b='x'");
            ADD_FAILURE() << "a missing table read";
        } catch (const SqlError& e) {
            EXPECT_EQ(e.number(), 1146u);
        }
    }
    db->exec("create table falta (a int, b varchar(5))");
    db->exec("insert into falta values (7,'x')");
    EXPECT_EQ(conn->queryKept("select a from falta where b='x'").rows[0][0].value_or(QString()), "7");
}

// What a session kept ends with it: after a new connection, or a change of the table's columns, the
// reading is prepared again and reads the table as it is; past the limit the oldest are let go.
TEST_F(KeptReadingsTest, PreparedAgainWhereTheSessionOrTheTableChanged)
{
    const QString sql = "select * from item where codigo='3001'";
    EXPECT_EQ(conn->queryKept(sql).columns.size(), 11u);
    db->exec("alter table item add column novo varchar(5) default 'n'");
    const ResultSet depois = conn->queryKept(sql);
    ASSERT_EQ(depois.columns.size(), 12u);
    EXPECT_EQ(depois.rows[0][11].value_or(QString()), "n");

    conn->disconnect();
    expectSame(conn->queryKept(sql), conn->query(sql), sql);
    EXPECT_EQ(sessionCount("Com_prepare_sql"), 1);

    // The session's statement is dropped by the server under us: read as before, kept again.
    conn->execute("deallocate prepare zefra_leitura_2");
    expectSame(conn->queryKept(sql), conn->query(sql), sql);
    expectSame(conn->queryKept(sql), conn->query(sql), sql);
    EXPECT_EQ(sessionCount("Com_prepare_sql"), 2);

    // Seventy shapes on one session: the oldest are let go, and each still reads its rows.
    for (int i = 0; i < 70; ++i) {
        const QString forma = QStringLiteral("select id as c%1 from item where codigo='3002'").arg(i);
        ASSERT_EQ(conn->queryKept(forma).rows.size(), 1u) << i;
    }
    EXPECT_EQ(sessionCount("Com_dealloc_sql"), 1 + 7);
    expectSame(conn->queryKept(sql), conn->query(sql), sql);
}

// As a unit's first statement the kept reading goes right behind the unit's start, prepared or
// not: it reads the unit's rows under the lock it asks for, which holds until the unit ends, and
// what the unit writes after it commits with it.
TEST_F(KeptReadingsTest, FirstReadingOfAUnitHoldsItsLockInTheUnit)
{
    const QString leitura = "select id,nome,preco from item where codigo='%1' for update";
    auto outra = db->connect();
    const qint64 preparadas = sessionCount("Com_prepare_sql"), executadas = sessionCount("Com_execute_sql");
    const QString codigos[] = {"3001", "3002", "3001"};
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        const QString sql = leitura.arg(codigo);
        const ResultSet plain = conn->query(sql);
        RunInTransaction(*conn, [&] {
            expectSame(conn->queryKept(sql), plain, sql);
            try {
                outra->query("select id from item where codigo='" + codigo + "' for update nowait");
                ADD_FAILURE() << "the row read first in the unit was not locked";
            } catch (const SqlError& e) {
                EXPECT_EQ(e.kind(), SqlError::Kind::LockWaitTimeout);
            }
            conn->execute("update item set obs='" + codigo + "' where codigo='" + codigo + "'");
        });
        EXPECT_EQ(outra->query("select obs from item where codigo='" + codigo + "' for update")
                      .rows[0][0]
                      .value_or(QString()),
                  codigo);
    }
    EXPECT_EQ(sessionCount("Com_prepare_sql") - preparadas, 1);
    EXPECT_EQ(sessionCount("Com_execute_sql") - executadas, 3);
}

// Statements of a unit run in turn as kept shapes: each writes what its texts say, quotes,
// backslashes and accents too, the shape prepared once per session; a kept update that changes
// no row is still refused there, with the unit's other statements undone. A shape the session
// dropped under it fails that unit, as a refused statement does, and is prepared again next time.
TEST_F(KeptReadingsTest, KeptStatementsOfAUnitWriteWhatTheirTextsSay)
{
    const auto rodar = [&](const QString& id, const QString& nome, const QString& codigo) {
        RunInTransaction(*conn, [&] {
            conn->queryKept("select id from item where codigo='3001' for update");
            conn->executeInTurnAndCommit(
                {{"insert into item (id,codigo,nome) values ('" + id + "','N','" + conn->escape(nome) + "')",
                  {},
                  {},
                  true},
                 {"update item set obs='" + conn->escape(nome) + "' where codigo='" + codigo + "'",
                  "nada mudou",
                  {},
                  true}});
        });
    };
    const qint64 preparadas = sessionCount("Com_prepare_sql"), executadas = sessionCount("Com_execute_sql");
    const QString nomes[] = {"Xarope d'água \\ \"infantil\"", "Dipirona", "ção\r\n\t"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        rodar(QString::number(10 + i), nomes[i], "3002");
        EXPECT_EQ(db->value("select nome from item where id=" + QString::number(10 + i)), nomes[i]);
        EXPECT_EQ(db->value("select obs from item where codigo='3002'"), nomes[i]);
    }
    // The reading and the two statements, each prepared once; every run executed.
    EXPECT_EQ(sessionCount("Com_prepare_sql") - preparadas, 3);
    EXPECT_EQ(sessionCount("Com_execute_sql") - executadas, 9);

    try {
        rodar("20", "nenhum", "9999");
        ADD_FAILURE() << "an update of no row went through";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.number(), 0u);
        EXPECT_EQ(e.message(), "nada mudou");
    }
    EXPECT_EQ(db->value("select count(*) from item where id=20"), "0");

    conn->execute("deallocate prepare zefra_leitura_2");
    EXPECT_THROW(rodar("21", "solto", "3002"), SqlError);
    EXPECT_EQ(db->value("select count(*) from item where id=21"), "0");
    rodar("22", "de novo", "3002");
    EXPECT_EQ(db->value("select obs from item where codigo='3002'"), "de novo");
    EXPECT_EQ(db->value("select count(*) from item where id in (21,22)"), "1");
}
