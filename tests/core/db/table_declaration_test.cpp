#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "platform/ui/message_service.h"
#include "support/colunas_iguais.h"
#include "support/tcp_proxy.h"
#include "support/zefra_test.h"

#include <QCoreApplication>

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The structure statements the schema connections ran successfully, in order.
QStringList& Comandos()
{
    static QStringList comandos;
    static const bool observando = [] {
        Connection::addStatementObserver([](const Connection& c, const QString& sql) {
            if (c.name() == "zCriar" || c.name() == "zComparador")
                comandos << sql;
        });
        return true;
    }();
    (void)observando;
    return comandos;
}

struct Coluna
{
    const char* nome;
    const char* tipo;
    const char* tamanho;
};

} // namespace

class TableDeclarationTest : public ZefraTest
{
protected:
    QString hint() const override { return "td"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        Comandos().clear();
    }

    static void Declarar(std::initializer_list<Coluna> colunas)
    {
        bool primeira = true;
        for (const auto& c : colunas) {
            AdicionarCampo(c.nome, c.tipo, c.tamanho, primeira ? "S" : "");
            primeira = false;
        }
    }
    // The column's full type as the server keeps it, empty when missing.
    QString Tipo(const QString& tabela, const QString& coluna)
    {
        return db->value("select column_type from information_schema.columns where table_schema='" +
                         db->name() + "' and table_name='" + tabela + "' and column_name='" + coluna + "'");
    }
    QString Extra(const QString& tabela, const QString& coluna)
    {
        return db->value(
            "select concat(column_key, ' ', extra) from information_schema.columns where table_schema='" +
            db->name() + "' and table_name='" + tabela + "' and column_name='" + coluna + "'");
    }
};

TEST_F(TableDeclarationTest, CreatesMissingTableInOneStatementAndRerunChangesNothing)
{
    Declarar({{"recno", "int", ""},
              {"Nome", "VARCHAR", "60"},
              {"preco", "double", "16,4"},
              {"obs", "text", ""},
              {"foto", "longblob", "0"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "T"));
    EXPECT_EQ(Comandos(),
              QStringList{"create table t (recno int(0) DEFAULT NULL AUTO_INCREMENT, nome varchar(60), "
                          "preco double(16,4), obs text, foto longblob, PRIMARY KEY (recno))"});
    EXPECT_EQ(Tipo("t", "nome"), "varchar(60)");
    EXPECT_EQ(Tipo("t", "preco"), "double(16,4)");
    EXPECT_EQ(Extra("t", "recno"), "PRI auto_increment");
    // A table that begins with recno takes the server's default engine.
    EXPECT_EQ(db->value("select engine from information_schema.tables where table_schema='" + db->name() +
                        "' and table_name='t'"),
              "InnoDB");

    Comandos().clear();
    const int leituras = SchemaCatalogue::databaseReads();
    Declarar({{"recno", "int", ""},
              {"nome", "varchar", "60"},
              {"preco", "double", "16,4"},
              {"obs", "text", ""},
              {"foto", "longblob", "0"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_TRUE(Comandos().isEmpty()) << Comandos().join("\n").toStdString();
    EXPECT_EQ(SchemaCatalogue::databaseReads(), leituras);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(EstadoVariaveis().CamposAntesNome, (QStringList{"recno", "nome", "preco", "obs", "foto"}));
    EXPECT_EQ(EstadoVariaveis().CamposAntesQtde, (QStringList{"0", "60", "0", "0", "0"}));
}

// A table just made is noted as the server states it, its sizes written plainly or not: a leading
// zero, a width of an integer (of every kind of integer), a char without a length.
TEST_F(TableDeclarationTest, ATableJustMadeIsNotedAsTheServerStatesItHoweverItsSizesAreWritten)
{
    RenovarCatalogoEstrutura();
    Declarar({{"recno", "int", ""},
              {"curto", "varchar", "7"},
              {"zerado", "varchar", "060"},
              {"largura", "int", "10"},
              {"largurazero", "int", "011"},
              {"letra", "char", "1"},
              {"valor", "double", "16,4"},
              {"miudo", "tinyint", "0"},
              {"pequeno", "smallint", "0"},
              {"medio", "mediumint", ""},
              {"grande", "bigint", ""},
              {"grandelargo", "bigint", "20"},
              {"marca", "tinyint", "1"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "medidas"));
    EXPECT_EQ(EstadoVariaveis().CamposAntesQtde,
              (QStringList{"0", "7", "60", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0"}));
    const auto sabida = SchemaCatalogue::knownTable(QvDbGlobal().Rede, "medidas");
    ASSERT_TRUE(sabida);
    const std::pair<const char*, const char*> tipos[] = {
        {"curto", "varchar(7)"},    {"zerado", "varchar(60)"},     {"largura", "int(10)"},
        {"largurazero", "int(11)"}, {"letra", "char(1)"},          {"valor", "double(16,4)"},
        {"miudo", "tinyint(4)"},    {"pequeno", "smallint(6)"},    {"medio", "mediumint(9)"},
        {"grande", "bigint(20)"},   {"grandelargo", "bigint(20)"}, {"marca", "tinyint(1)"},
    };
    for (const auto& [coluna, tipo] : tipos) {
        EXPECT_EQ(Tipo("medidas", coluna), tipo);
        ASSERT_TRUE(sabida->column(coluna)) << coluna;
        EXPECT_EQ(sabida->column(coluna)->columnType, tipo) << coluna;
    }
    // Every column as the server's catalogue states it, read back.
    const auto lida = SchemaCatalogue::reloadTable(QvDbGlobal().Rede, "medidas");
    ASSERT_TRUE(lida);
    EsperarColunasIguais(*sabida, *lida);
    EXPECT_EQ(lida->indexColumns, sabida->indexColumns);
    // A char without a length is made one character long, and counted so.
    Declarar({{"recno", "int", ""}, {"letra", "char", ""}});
    EXPECT_TRUE(CriaArquivoSql("rede", "semtamanho"));
    EXPECT_EQ(EstadoVariaveis().CamposAntesQtde, (QStringList{"0", "1"}));
    EXPECT_EQ(Tipo("semtamanho", "letra"), "char(1)");
}

// A worker thread (the background re-send, another workstation's thread) that declares a table
// while the program's thread is in the middle of its own declaration neither adds to it nor
// clears it: the program's table is created with its own columns only.
TEST_F(TableDeclarationTest, AWorkerThreadDeclaresItsTablesApart)
{
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "60"}});
    std::thread outra([] {
        Declarar({{"recno", "int", ""}, {"chave", "varchar", "44"}, {"valor", "double", "16,4"}});
        AdicionarIndice("porchave", "chave");
    });
    outra.join();
    AdicionarCampo("preco", "double", "16,4", "");
    EXPECT_TRUE(CriaArquivoSql("rede", "tp"));
    EXPECT_EQ(Comandos(), QStringList{"create table tp (recno int(0) DEFAULT NULL AUTO_INCREMENT, nome "
                                      "varchar(60), preco double(16,4), PRIMARY KEY (recno))"});
}

TEST_F(TableDeclarationTest, TableNotBeginningWithRecnoTakesTheEngineOfTheSettings)
{
    Declarar({{"codigo", "varchar", "10"}, {"qtde", "int", ""}});
    EXPECT_TRUE(CriaArquivoSql("rede", "semchave"));
    EXPECT_EQ(
        Comandos(),
        QStringList{"create table semchave (codigo varchar(10) DEFAULT NULL, qtde int) ENGINE = 'myisam'"});
    EXPECT_EQ(db->value("select engine from information_schema.tables where table_schema='" + db->name() +
                        "' and table_name='semchave'"),
              "MyISAM");
}

TEST_F(TableDeclarationTest, ReadsTheCatalogueOnceForManyTables)
{
    for (int i = 0; i < 5; ++i)
        db->exec(QString("create table p%1 (recno int auto_increment primary key, nome varchar(20))").arg(i));
    RenovarCatalogoEstrutura();
    const int antes = SchemaCatalogue::databaseReads();
    for (int i = 0; i < 5; ++i) {
        Declarar({{"recno", "int", ""}, {"nome", "varchar", "20"}});
        EXPECT_TRUE(CriaArquivoSql("rede", QString("p%1").arg(i)));
    }
    EXPECT_EQ(SchemaCatalogue::databaseReads(), antes + 1);
    EXPECT_TRUE(Comandos().isEmpty());
}

struct CasoAlteracao
{
    const char* nome;
    const char* existente; // create statement of the stored table
    std::initializer_list<Coluna> declaracao;
    QStringList comandos;                                   // statements expected, in order
    std::vector<std::pair<const char*, const char*>> tipos; // column, stored type afterwards
};

TEST_F(TableDeclarationTest, AltersOnlyWhatDiffersAndNeverNarrows)
{
    const CasoAlteracao casos[] = {
        {"widening",
         "create table t (recno int auto_increment primary key, nome varchar(60))",
         {{"recno", "int", ""}, {"nome", "varchar", "80"}},
         {"alter table t change nome  nome varchar(80)"},
         {{"nome", "varchar(80)"}}},
        {"no narrowing",
         "create table t (recno int auto_increment primary key, nome varchar(80), obs text)",
         {{"recno", "int", ""}, {"nome", "varchar", "60"}, {"obs", "varchar", "100"}},
         {},
         {{"nome", "varchar(80)"}, {"obs", "text"}}},
        {"missing columns",
         "create table t (recno int auto_increment primary key)",
         {{"recno", "int", ""}, {"data", "date", ""}, {"codigo", "varchar", "5"}},
         {"alter table t ADD (data date)", "alter table t ADD ( codigo varchar(5 ))"},
         {{"data", "date"}, {"codigo", "varchar(5)"}}},
        {"recno added",
         "create table t (nome varchar(10))",
         {{"recno", "int", ""}, {"nome", "varchar", "10"}},
         {"alter table t ADD recno int DEFAULT NULL AUTO_INCREMENT, ADD PRIMARY KEY(recno)"},
         {{"recno", "int(11)"}}},
        {"text to blob",
         "create table t (recno int auto_increment primary key, obs text, memo text)",
         {{"recno", "int", ""}, {"obs", "blob", ""}, {"memo", "text", ""}},
         {"alter table t change obs  obs blob"},
         {{"obs", "blob"}, {"memo", "text"}}},
        // A plain blob holds 64 KiB: a longer text column declared so keeps its type and text.
        {"text to blob only where the blob holds the text",
         "create table t (recno int auto_increment primary key, m mediumtext, l longtext, p mediumtext)",
         {{"recno", "int", ""}, {"m", "blob", ""}, {"l", "blob", ""}, {"p", "longblob", ""}},
         {"alter table t change p  p longblob"},
         {{"m", "mediumtext"}, {"l", "longtext"}, {"p", "longblob"}}},
        {"varchar to text",
         "create table t (recno int auto_increment primary key, obs varchar(100))",
         {{"recno", "int", ""}, {"obs", "text", ""}},
         {"alter table t change obs  obs text"},
         {{"obs", "text"}}},
        {"number widths and scales are no change",
         "create table t (recno int auto_increment primary key, qtde int, preco double(10,2), n smallint)",
         {{"recno", "int", ""}, {"qtde", "int", "11"}, {"preco", "double", "16,4"}, {"n", "smallint", "0"}},
         {},
         {{"preco", "double(10,2)"}}},
        {"number retyped to text",
         "create table t (recno int auto_increment primary key, codigo int)",
         {{"recno", "int", ""}, {"codigo", "varchar", "20"}},
         {"alter table t change codigo  codigo varchar(20)"},
         {{"codigo", "varchar(20)"}}},
        // Each stored column goes by the declaration of its own name, wherever either stands.
        {"declared in another order than stored",
         "create table t (recno int auto_increment primary key, a varchar(10), b varchar(10), c text)",
         {{"recno", "int", ""},
          {"c", "blob", ""},
          {"b", "varchar", "20"},
          {"a", "varchar", "5"},
          {"d", "date", ""}},
         {"alter table t ADD (d date)", "alter table t change c  c blob",
          "alter table t change b  b varchar(20)"},
         {{"a", "varchar(10)"}, {"b", "varchar(20)"}, {"c", "blob"}, {"d", "date"}}},
        {"stored columns the declaration leaves out",
         "create table t (recno int auto_increment primary key, a varchar(10), b varchar(10), c varchar(10))",
         {{"recno", "int", ""}, {"c", "varchar", "20"}, {"a", "varchar", "20"}},
         {"alter table t change a  a varchar(20)", "alter table t change c  c varchar(20)"},
         {{"a", "varchar(20)"}, {"b", "varchar(10)"}, {"c", "varchar(20)"}}},
        {"names declared in capitals",
         "create table t (recno int auto_increment primary key, nome varchar(60), obs text)",
         {{"recno", "int", ""}, {"NOME", "varchar", "80"}, {"Obs", "blob", ""}},
         {"alter table t change obs  obs blob", "alter table t change nome  nome varchar(80)"},
         {{"nome", "varchar(80)"}, {"obs", "blob"}}},
        // A length given to a blob names the smallest kind that holds it: added so, the column
        // would be a tinyblob of 255 bytes for good, where the table made new has a blob.
        {"a blob declared with a length is added as a blob",
         "create table t (recno int auto_increment primary key)",
         {{"recno", "int", ""}, {"r", "blob", "1"}},
         {"alter table t ADD (r blob)"},
         {{"r", "blob"}}},
        {"a tinyblob declared as a blob with a length becomes a blob, without a length it stays",
         "create table t (recno int auto_increment primary key, r tinyblob, s tinyblob, u tinytext)",
         {{"recno", "int", ""}, {"r", "blob", "1"}, {"s", "blob", ""}, {"u", "text", "1"}},
         {"alter table t change r  r blob", "alter table t change u  u text"},
         {{"r", "blob"}, {"s", "tinyblob"}, {"u", "text"}}},
        {"a column declared twice goes by its first declaration",
         "create table t (recno int auto_increment primary key, nome varchar(10))",
         {{"recno", "int", ""}, {"nome", "varchar", "30"}, {"nome", "varchar", "50"}},
         {"alter table t change nome  nome varchar(30)"},
         {{"nome", "varchar(30)"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec("drop table if exists t");
        db->exec(caso.existente);
        db->exec("insert into t () values ()");
        RenovarCatalogoEstrutura();
        Comandos().clear();
        Declarar(caso.declaracao);
        EXPECT_TRUE(CriaArquivoSql("rede", "t"));
        EXPECT_EQ(Comandos(), caso.comandos);
        for (const auto& [coluna, tipo] : caso.tipos)
            EXPECT_EQ(Tipo("t", coluna), tipo) << coluna;
        // The same declaration again changes nothing.
        Comandos().clear();
        Declarar(caso.declaracao);
        EXPECT_TRUE(CriaArquivoSql("rede", "t"));
        EXPECT_TRUE(Comandos().isEmpty()) << Comandos().join("\n").toStdString();
        EXPECT_EQ(db->value("select count(*) from t"), "1");
    }
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableDeclarationTest, NarrowerDeclarationKeepsStoredText)
{
    db->exec("create table t (recno int auto_increment primary key, nome varchar(80))");
    const QString longo(80, 'x');
    db->exec("insert into t (nome) values ('" + longo + "')");
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(db->value("select nome from t"), longo);
}

TEST_F(TableDeclarationTest, ALongTextDeclaredAsABlobKeepsAllItsText)
{
    db->exec("create table t (recno int auto_increment primary key, xml longtext)");
    db->exec("insert into t (xml) values (repeat('x', 70000))");
    Declarar({{"recno", "int", ""}, {"xml", "blob", ""}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(db->value("select length(xml) from t"), "70000");
}

TEST_F(TableDeclarationTest, WideningLooksAgainAtTheTableBeforeChangingIt)
{
    db->exec("create table t (recno int auto_increment primary key, nome varchar(60))");
    Declarar({{"recno", "int", ""}});
    CriaArquivoSql("rede", "t"); // the catalogue now holds varchar(60)
    // Another workstation widens the column meanwhile (query() is not watched by the catalogue).
    db->admin().query("alter table t modify nome varchar(120)");
    Comandos().clear();
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "80"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_TRUE(Comandos().isEmpty());
    EXPECT_EQ(Tipo("t", "nome"), "varchar(120)");
}

// A routine is told of a stored table its columns and their lengths, a column without a length
// (numbers, dates, texts) as 0: the same each time, short lengths and long ones alike.
TEST_F(TableDeclarationTest, ARoutineIsToldTheStoredColumnsAndTheirLengths)
{
    db->exec("create table t (recno int auto_increment primary key, a varchar(1023), b varchar(1024), "
             "c char(255), d int, e text, f varchar(0), g varchar(7))");
    RenovarCatalogoEstrutura();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Comandos().clear();
        Declarar({{"recno", "int", ""}, {"a", "varchar", "1023"}, {"b", "varchar", "1024"}});
        EXPECT_TRUE(CriaArquivoSql("rede", "t"));
        EXPECT_TRUE(Comandos().isEmpty());
        EXPECT_EQ(EstadoVariaveis().CamposAntesNome,
                  (QStringList{"recno", "a", "b", "c", "d", "e", "f", "g"}));
        EXPECT_EQ(EstadoVariaveis().CamposAntesQtde,
                  (QStringList{"0", "1023", "1024", "255", "0", "0", "0", "7"}));
    }
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableDeclarationTest, ATableDroppedByTheProgramIsCreatedAgain)
{
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    QvDbGlobal().Rede.execute("drop table if exists t");
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(Tipo("t", "nome"), "varchar(10)");
}

// A table the structuring just made is not read back, yet what follows in the same run sees it as
// made: its indexes are made once each, and a drop of a temporary table of the same name leaves the
// table known to be there.
TEST_F(TableDeclarationTest, ATableJustMadeIsKnownWithoutReadingItBack)
{
    RenovarCatalogoEstrutura();
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}, {"nome", "varchar", "20"}});
    AdicionarIndice("porcodigo", "codigo");
    EXPECT_TRUE(CriaArquivoSql("rede", "feita"));
    CriarIndices("rede", "feita", "porcodigo", "codigo");
    CriarIndices("rede", "feita", "pornome", "nome");
    CriarIndices("rede", "feita", "pornome", "nome");
    CriarIndices("rede", "feita", "recno", "primary");
    EXPECT_EQ(Comandos(), (QStringList{"create table feita (recno int(0) DEFAULT NULL AUTO_INCREMENT, codigo "
                                       "varchar(10), nome varchar(20), PRIMARY KEY (recno), INDEX porcodigo "
                                       "(codigo))",
                                       "alter table feita ADD INDEX pornome (nome)"}));
    EXPECT_FALSE(QvDbGlobal().zCriar.connected());
    EXPECT_EQ(db->value("select group_concat(distinct index_name order by index_name) from "
                        "information_schema.statistics where table_schema='" +
                        db->name() + "' and table_name='feita'"),
              "porcodigo,pornome,PRIMARY");
    // The same declaration again finds everything made.
    Comandos().clear();
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}, {"nome", "varchar", "20"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "feita"));
    CriarIndices("rede", "feita", "pornome", "nome");
    EXPECT_TRUE(Comandos().isEmpty()) << Comandos().join("\n").toStdString();
    EXPECT_EQ(EstadoVariaveis().CamposAntesNome, (QStringList{"recno", "codigo", "nome"}));
    EXPECT_EQ(EstadoVariaveis().CamposAntesQtde, (QStringList{"0", "10", "20"}));

    // A dropped table is made again; a temporary table's drop leaves the table of that name.
    Connection& rede = QvDbGlobal().Rede;
    rede.execute("drop table if exists feita");
    EXPECT_FALSE(SchemaCatalogue::table(rede, "feita"));
    rede.execute("create table sombra (recno int)");
    EXPECT_TRUE(SchemaCatalogue::table(rede, "sombra"));
    rede.execute("create temporary table sombra (recno int)");
    rede.execute("drop table if exists sombra");
    EXPECT_TRUE(SchemaCatalogue::table(rede, "sombra"));
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "feita"));
    EXPECT_EQ(Tipo("feita", "codigo"), "varchar(10)");
    EXPECT_EQ(mensagens->count(), 0);
}

// A data fix of a table the run has just made finds no row to change: it is not sent. Anything
// else is: a fix the server would refuse (a column the table does not have, a name of two of its
// tables), a fix after a statement that may have written the table (on any connection), a fix
// inside a unit of work.
TEST_F(TableDeclarationTest, WhatAFreshTableMakesNothingOfIsNotSent)
{
    RenovarCatalogoEstrutura();
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}, {"nome", "varchar", "20"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "nova"));
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "junta"));
    Connection& rede = QvDbGlobal().Rede;
    const quint64 antes = Connection::statementsSent();
    EXPECT_TRUE(ExecutaSql("update nova set nome=codigo where nome is null or nome=''"));
    EXPECT_TRUE(
        ExecutaSql("update nova inner join junta on nova.codigo=junta.codigo set nova.nome=junta.codigo"));
    EXPECT_TRUE(ExecutaSql("delete from nova where codigo=''"));
    EXPECT_TRUE(TabelaSemRegistros("nova", "rede", "recno"));
    EXPECT_EQ(Connection::statementsSent(), antes);
    EXPECT_TRUE(TabelaVazia("nova"));
    // An insert writes its own table alone, whatever its values name; a compound may write any
    // table it names.
    rede.execute("insert into junta (codigo) values ('nova')");
    EXPECT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "nova"));
    EXPECT_FALSE(SchemaCatalogue::knownWithoutRows(rede, "junta"));
    // Joined to a table without rows, a table that holds some finds none to change either.
    const quint64 antesDaJunta = Connection::statementsSent();
    EXPECT_TRUE(ExecutaSql("update nova inner join junta on nova.codigo=junta.codigo set "
                           "junta.codigo=nova.nome, nova.nome=junta.codigo"));
    EXPECT_EQ(Connection::statementsSent(), antesDaJunta);
    EXPECT_TRUE(ExecutaSql("update junta inner join nova on nova.codigo=junta.codigo set junta.codigo='x'"));
    EXPECT_EQ(db->value("select group_concat(codigo) from junta"), "nova");
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "terceira"));
    rede.executeInTurn({{"update junta set codigo='1'"}, {"update terceira set codigo='1'"}});
    EXPECT_FALSE(SchemaCatalogue::knownWithoutRows(rede, "terceira"));
    EXPECT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "nova"));
    // A unit's statement kept prepared goes as its shape's run, which does not name its table:
    // its row is known all the same, the first time (its shape prepared then) and with its shape
    // already prepared, on the table made anew.
    for (const int vez : {1, 2}) {
        SCOPED_TRACE(vez);
        rede.execute("drop table if exists quarta");
        Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
        EXPECT_TRUE(CriaArquivoSql("rede", "quarta"));
        ASSERT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "quarta"));
        Transaction unidade(rede);
        EXPECT_TRUE(
            rede.executeInTurnAndCommit({{"update junta set codigo='2'", {}, {}, true},
                                         {"insert into quarta (codigo) values ('k')", {}, {}, true}}));
        unidade.commit();
        EXPECT_FALSE(SchemaCatalogue::knownWithoutRows(rede, "quarta"));
        EXPECT_FALSE(TabelaVazia("quarta"));
        EXPECT_EQ(db->value("select count(*) from quarta"), "1");
    }
    // Any other statement names a table as a whole word, in any case: a longer word, or one
    // that only starts or ends as the name, is no name of it.
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "sexta"));
    rede.execute("set @nome='sextas Asexta sexta_1 sext'");
    EXPECT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "sexta"));
    rede.execute("set @nome='(SeXTa)'");
    EXPECT_FALSE(SchemaCatalogue::knownWithoutRows(rede, "sexta"));
    // What a compound runs when a statement of it changes no row writes too.
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "setima"));
    rede.executeInTurn(
        {{"update junta set codigo='3' where 1=0", {}, "insert into setima (codigo) values ('w')"},
         {"update junta set codigo='4'"}});
    EXPECT_FALSE(SchemaCatalogue::knownWithoutRows(rede, "setima"));
    EXPECT_EQ(db->value("select count(*) from setima"), "1");
    EXPECT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "nova"));

    struct Caso
    {
        const char* nome;
        std::function<void()> antes;
        const char* correcao;
    };
    const Caso casos[] = {
        {"a column the table lacks", [] {}, "update nova set outra=1"},
        {"a name in two of its tables", [] {},
         "update nova inner join junta on nova.codigo=junta.codigo set codigo=1"},
        {"a column a joined table lacks", [] {},
         "update nova inner join junta on nova.codigo=junta.nome set nova.nome='x'"},
        {"a joined table not known", [] {},
         "update nova inner join ausente on nova.codigo=ausente.codigo set nova.nome='x'"},
        {"a table made elsewhere", [&] { rede.execute("create table outra (codigo int)"); },
         "update outra set codigo=1"},
        {"inside a unit of work", [] {}, "update nova set nome='x'"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.antes();
        const quint64 enviados = Connection::statementsSent();
        if (QString(caso.nome).startsWith("inside")) {
            Transaction unidade(rede);
            ExecutaSql(caso.correcao);
            unidade.commit();
        } else {
            ExecutaSql(caso.correcao);
        }
        EXPECT_GT(Connection::statementsSent(), enviados);
    }
    // A row written on another connection: the fix goes and changes it.
    db->exec("insert into nova (codigo) values ('7')");
    const quint64 enviados = Connection::statementsSent();
    EXPECT_TRUE(ExecutaSql("update nova set nome=codigo where nome is null"));
    EXPECT_GT(Connection::statementsSent(), enviados);
    EXPECT_EQ(db->value("select nome from nova"), "7");
    EXPECT_FALSE(TabelaSemRegistros("nova", "rede", "recno"));
    EXPECT_FALSE(TabelaVazia("nova"));
    // The table dropped and made anew by its declaration is without rows again.
    rede.execute("drop table nova");
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}, {"nome", "varchar", "20"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "nova"));
    EXPECT_TRUE(SchemaCatalogue::knownWithoutRows(rede, "nova"));
    EXPECT_EQ(mensagens->count(), 0);
}

// A table made from a declaration that names no engine (it begins with recno) is known as made,
// engine, collation and counter, until a statement that may change any of them is sent on any
// connection: one naming it other than a reading or a change of rows, a setting of the default
// engine, a change of the whole database, one not told apart. Readings, changes of rows (it has
// none), other tables' rows and creates, and settings of anything else leave it known. A table whose
// create named an engine is not known so.
TEST_F(TableDeclarationTest, ATableMadeAsDeclaredIsKnownSoUntilAStatementMayChangeIt)
{
    Connection& rede = QvDbGlobal().Rede;
    const struct
    {
        const char* nome;
        QString sql;
        bool guardada;
    } casos[] = {
        {"a reading of it", "select count(*) from feita", true},
        {"a row of another table", "insert into outra (codigo) values ('feita')", true},
        {"another table made", "create table mais (codigo int)", true},
        {"a setting of the session", "set @numero=1", true},
        {"a row put in it", "insert into feita (codigo) values ('1')", false},
        {"its counter moved", "alter table feita auto_increment=5", false},
        {"its engine changed", "alter table " + db->name() + ".feita engine=MyISAM", false},
        {"a change of its rows, which it has none of", "update feita set codigo='2'", true},
        {"the default engine set", "set session default_storage_engine=InnoDB", false},
        {"the database changed", "alter database " + db->name() + " character set utf8mb4", false},
        {"a statement not told apart", "do 1", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* t : {"feita", "outra", "mais", "nomeado"})
            rede.execute(QString("drop table if exists ") + t);
        RenovarCatalogoEstrutura();
        Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
        ASSERT_TRUE(CriaArquivoSql("rede", "feita"));
        Declarar({{"recno", "int", ""}, {"codigo", "varchar", "10"}});
        ASSERT_TRUE(CriaArquivoSql("rede", "outra"));
        Declarar({{"codigo", "varchar", "10"}});
        ASSERT_TRUE(CriaArquivoSql("rede", "nomeado"));
        EXPECT_FALSE(SchemaCatalogue::knownAsMade(rede, "nomeado"));
        ASSERT_TRUE(SchemaCatalogue::knownAsMade(rede, "feita"));
        rede.execute(caso.sql);
        EXPECT_EQ(SchemaCatalogue::knownAsMade(rede, "feita"), caso.guardada);
    }
    for (const char* t : {"feita", "outra", "mais", "nomeado"})
        rede.execute(QString("drop table if exists ") + t);
    EXPECT_EQ(mensagens->count(), 0);
}

namespace {

// The selects the session has sent: a probe answered by the catalogue sends none.
int SelectsDaSessao(Connection& rede)
{
    Dataset ds(&rede);
    ds.setSql("show session status like 'Com_select'");
    ds.open();
    return ds.fieldByName("Value").asString().toInt();
}

} // namespace

// Inside a table routine a probe for a column of a table the fresh snapshot knows whole is
// answered from it, as the server would answer; anything the snapshot cannot vouch for (a table
// changed since, a temporary table of that name, a name it does not know) is still asked.
TEST_F(TableDeclarationTest, AColumnProbeOfAKnownTableAnswersAsTheServer)
{
    Connection& rede = QvDbGlobal().Rede;
    const auto selects = [&rede] { return SelectsDaSessao(rede); };
    db->exec("create table lida (recno int, Codigo varchar(5))");
    db->exec("create table sombra (recno int)");
    RenovarCatalogoEstrutura();
    {
        const RotinaTabelaEmCurso rotina;
        Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
        EXPECT_TRUE(CriaArquivoSql("rede", "feita"));
        ASSERT_TRUE(SchemaCatalogue::table(rede, "lida"));
        const int antes = selects();
        EXPECT_TRUE(ExisteFieldMySql(&rede, "lida", "codigo"));
        EXPECT_TRUE(ExisteFieldMySql(&rede, "LIDA", "CODIGO"));
        EXPECT_TRUE(ExisteFieldMySql(&rede, "lida", "*"));
        EXPECT_FALSE(ExisteFieldMySql(&rede, "lida", "nome"));
        EXPECT_TRUE(ExisteFieldMySql(&rede, "feita", "nome"));
        EXPECT_FALSE(ExisteFieldMySql(&rede, "feita", "codigo"));
        // A probe of a known table that names only its columns finds it; one of a table known
        // missing does not.
        EXPECT_TRUE(ExisteArquivoMySql(&rede, "select codigo from lida limit 0"));
        EXPECT_TRUE(ExisteArquivoMySql(&rede, "SELECT Recno , nome FROM feita LIMIT 0"));
        EXPECT_FALSE(ExisteArquivoMySql(&rede, "select recno from ausente limit 0"));
        EXPECT_EQ(selects(), antes);
        // Asked: a probe naming a column the table lacks (the server finds the table anyway), one that
        // is not of plain names alone.
        EXPECT_TRUE(ExisteArquivoMySql(&rede, "select nome from lida limit 0"));
        EXPECT_TRUE(ExisteArquivoMySql(&rede, "select recno from lida where recno=1 limit 0"));
        EXPECT_EQ(selects(), antes + 2);

        // Asked: a table this process changed since, a temporary table shadowing one it knows,
        // one it does not know, a probe that is not of plain names.
        rede.execute("alter table lida add column preco double");
        EXPECT_TRUE(ExisteFieldMySql(&rede, "lida", "preco"));
        rede.execute("create temporary table sombra (outra int)");
        EXPECT_TRUE(ExisteFieldMySql(&rede, "sombra", "outra"));
        EXPECT_FALSE(ExisteFieldMySql(&rede, "sombra", "recno"));
        db->exec("create table alheia (recno int)");
        EXPECT_TRUE(ExisteFieldMySql(&rede, "alheia", "recno"));
        EXPECT_TRUE(ExisteFieldMySql(&rede, "feita", "1"));
        EXPECT_TRUE(ExisteFieldMySql(&rede, db->name() + ".feita", "nome"));
        EXPECT_EQ(selects(), antes + 8);
        rede.execute("drop temporary table sombra");
    }
    // Outside a table routine every probe is asked.
    const int antes = selects();
    EXPECT_TRUE(ExisteFieldMySql(&rede, "feita", "nome"));
    EXPECT_FALSE(ExisteFieldMySql(&rede, "feita", "codigo"));
    EXPECT_EQ(selects(), antes + 2);
    EXPECT_EQ(mensagens->count(), 0);
}

// Which probes the snapshot answers is told by the names alone: ASCII letters, digits, "_" and
// "$" (a column beginning with a letter or "_"), spaces around them aside. Any other name is asked,
// and the server's answer is the probe's.
TEST_F(TableDeclarationTest, OnlyAProbeOfPlainNamesIsAnsweredFromTheSnapshot)
{
    Connection& rede = QvDbGlobal().Rede;
    const auto selects = [&rede] { return SelectsDaSessao(rede); };
    db->exec("create table lida (recno int, Codigo varchar(5), x$1 int)");
    RenovarCatalogoEstrutura();
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        bool existe;
        bool perguntada; // sent to the server
    };
    const Caso casos[] = {
        {"lida", "codigo", true, false},   {" lida ", "codigo", true, false},
        {"LIDA", "Codigo\t", true, false}, {"lida", "x$1", true, false},
        {"lida", " _x ", false, false},    {"lida", "codigo2", false, false},
        {"lida", "9codigo", false, true},  {"lida", "c\u00f3digo", false, true},
        {"lida", "co digo", false, true},  {"li da", "codigo", false, true},
    };
    const RotinaTabelaEmCurso rotina;
    ASSERT_TRUE(SchemaCatalogue::table(rede, "lida"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("%1 / %2").arg(caso.tabela, QString::fromUtf8(caso.coluna)).toStdString());
        const int antes = selects();
        EXPECT_EQ(ExisteFieldMySql(&rede, caso.tabela, QString::fromUtf8(caso.coluna)), caso.existe);
        EXPECT_EQ(selects() - antes, caso.perguntada ? 1 : 0);
    }
    EXPECT_EQ(mensagens->count(), 0);
}

// Whether the catalogue has a table is what reading the table from it says, in every state the
// snapshot can be in: fresh, marked for a fresh read by this process's own statements, out of date
// with another workstation's change, or not read yet.
TEST_F(TableDeclarationTest, TheCatalogueHasATableExactlyWhenItReadsOne)
{
    Connection& rede = QvDbGlobal().Rede;
    db->exec("create table lida (recno int)");
    db->exec("create table outra (recno int)");
    RenovarCatalogoEstrutura();
    ASSERT_TRUE(SchemaCatalogue::table(rede, "lida"));
    const auto tem = [&rede](const QString& tabela, bool esperado) {
        SCOPED_TRACE(tabela.toStdString());
        EXPECT_EQ(SchemaCatalogue::hasTable(rede, tabela), esperado);
        EXPECT_EQ(SchemaCatalogue::table(rede, tabela).has_value(), esperado);
    };
    tem("lida", true);
    tem(" LIDA ", true);
    tem("falta", false);
    // Made and dropped by this process: read again.
    rede.execute("create table nova (x int)");
    tem("nova", true);
    rede.execute("drop table outra");
    tem("outra", false);
    // Dropped by another workstation: the snapshot still has it, as the reading does.
    db->admin().query("drop table lida");
    tem("lida", true);
    // A snapshot not read yet is read first.
    RenovarCatalogoEstrutura();
    const int leituras = SchemaCatalogue::databaseReads();
    EXPECT_FALSE(SchemaCatalogue::hasTable(rede, "lida"));
    EXPECT_EQ(SchemaCatalogue::databaseReads(), leituras + 1);
    tem("lida", false);
    tem("nova", true);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableDeclarationTest, ToleratedErrorsCountAsSuccessOthersAreReported)
{
    db->exec("create table t (recno int auto_increment primary key)");
    RenovarCatalogoEstrutura();

    // A column another workstation has just added.
    FaultInjection::add({"ADD ( codigo", "Duplicate column name 'codigo'", 1060, 1});
    Declarar({{"recno", "int", ""}, {"codigo", "varchar", "5"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(mensagens->count(), 0);

    FaultInjection::add({"ADD ( outra", "Row size too large", 1118, 1});
    Declarar({{"recno", "int", ""}, {"outra", "varchar", "5"}});
    EXPECT_FALSE(CriaArquivoSql("rede", "t"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "2 - Não foi Possível Alterar a Estrutura do arquivo t \r\nRow size too large\r\n"
              " comando Sql:alter table t ADD ( outra varchar(5 )) Verifique.");
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().kind, "OK");
    EXPECT_EQ(mensagens->last().colour, QColor(255, 0, 0));

    // A table created meanwhile by another workstation.
    FaultInjection::add({"create table nova", "Table 'nova' already exists", 1050, 1});
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "5"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "nova"));
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(EstadoVariaveis().ArquivoNaoCriado.contains("nova"));
}

TEST_F(TableDeclarationTest, FailedColumnOfANewTableIsReportedAndTheRestIsMade)
{
    Declarar({{"recno", "int", ""},
              {"nome", "varchar", "10"},
              {"ruim", "tipoinexistente", ""},
              {"data", "date", ""}});
    EXPECT_FALSE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(Tipo("t", "nome"), "varchar(10)");
    EXPECT_EQ(Tipo("t", "data"), "date");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(
        mensagens->last().text.startsWith("3 - Não foi Possível Criar \\mysql\\data\\" + db->name() + "\\t"));
    EXPECT_EQ(mensagens->last().countdownSeconds, 5);
}

TEST_F(TableDeclarationTest, FailedCreationIsReported)
{
    FaultInjection::add({"create table t ", "Disk full", 1021, 3});
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
    EXPECT_FALSE(CriaArquivoSql("rede", "t"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "1 - Não foi possível criar localhost\\mysql\\data\\" + db->name() +
                                          "\\t \r\nDisk full\r\n. Verifique.");
    EXPECT_EQ(Tipo("t", "recno"), "");
}

TEST_F(TableDeclarationTest, LocalKindWorksOnThisMachinesDatabase)
{
    QStringList progresso;
    ProgressoEstruturacao = [&](const QString&, const QString& texto) { progresso << texto; };
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("local", "Maq"));
    Declarar({{"recno", "int", ""}, {"nome", "varchar", "15"}});
    EXPECT_TRUE(CriaArquivoSql("local", "maq"));
    ProgressoEstruturacao = nullptr;
    EXPECT_EQ(Tipo("maq", "nome"), "varchar(15)");
    EXPECT_EQ(progresso,
              (QStringList{"Criando Arquivo maq", "Analisando Rerazaz maq", "Analisando Rerazaz maq"}));
}

TEST_F(TableDeclarationTest, NewDefinitionFlagStartsAnEmptyDefinition)
{
    AdicionarCampo("sobra", "varchar", "5");
    AdicionarCampo("recno", "int", "", "s");
    AdicionarCampo("nome", "varchar", "5");
    EXPECT_TRUE(CriaArquivoSql("rede", "t"));
    EXPECT_EQ(Tipo("t", "sobra"), "");
    EXPECT_EQ(Tipo("t", "nome"), "varchar(5)");
}

TEST_F(TableDeclarationTest, IndexesAndPrimaryKeyAreAddedOnce)
{
    // A bare table of the test's own: the schema's tables come with their indexes.
    db->exec("create table movteste (recno int, empresa varchar(20), numero varchar(20))");
    RenovarCatalogoEstrutura();
    CriarIndices("rede", "MovTeste", "EmpNum", "Empresa,Numero");
    CriarIndices("rede", "movteste", "recno", "primary");
    EXPECT_EQ(Comandos(), (QStringList{"alter table movteste ADD INDEX EmpNum (Empresa,Numero)",
                                       "alter table movteste ADD Primary Key (recno)"}));
    EXPECT_EQ(
        db->value(
            "select count(distinct index_name) from information_schema.statistics where table_schema='" +
            db->name() + "' and table_name='movteste'"),
        "2");

    Comandos().clear();
    CriarIndices("rede", "movteste", "EmpNum", "Empresa,Numero");
    CriarIndices("rede", "movteste", "recno", "primary");
    EXPECT_TRUE(Comandos().isEmpty());
    EXPECT_FALSE(QvDbGlobal().zCriar.connected());

    // An index that the catalogue does not know yet fails silently, once.
    db->exec("create index outro on movteste (numero)");
    FaultInjection::clear();
    CriarIndices("rede", "movteste", "outro", "numero");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableDeclarationTest, AnIndexOfASharedTableGoesToTheSharedServerWhereverTheCreationConnectionPointed)
{
    // A workstation: the shared server is reached over the network, while the creation connection
    // was last pointed at this machine's own server.
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    TcpProxy servidor(TestServerPort());
    TQvDb& q = QvDbGlobal();
    ConnectThroughProxy(q.Rede, servidor);
    q.Rede.disconnect();
    UsuarioRede = q.Rede.user;
    SenhaRede = q.Rede.password;
    q.zCriar.disconnect();
    q.zCriar.hostName = "localhost";
    q.zCriar.port = 0;
    db->exec("create table movrede (recno int, empresa varchar(20), numero varchar(20))");
    RenovarCatalogoEstrutura();

    const int antes = servidor.connectionsSeen();
    CriarIndices("rede", "movrede", "EmpNum", "Empresa,Numero");
    EXPECT_GT(servidor.connectionsSeen(), antes);
    EXPECT_EQ(q.zCriar.hostName, "127.0.0.1");
    EXPECT_EQ(q.zCriar.port, servidor.port());
    EXPECT_EQ(db->value("select count(*) from information_schema.statistics where table_schema='" +
                        db->name() + "' and table_name='movrede' and index_name='EmpNum'"),
              "2");
}

// A workstation reaches the shared server with the network's account and its own server with this
// machine's: an index of a local table made after one of a shared table goes to this machine's
// server with this machine's account, not with the network's that the creation connection last had.
TEST_F(TableDeclarationTest, AnIndexOfALocalTableGoesThereWithThisMachinesAccount)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    // The network's account reaches the server over the network only, as a shop's server that
    // knows its workstations by address and not this machine's own socket.
    const QString usuario = "zefra_rede_" + QString::number(QCoreApplication::applicationPid());
    db->admin().execute("drop user if exists '" + usuario + "'@'127.0.0.1'");
    db->admin().execute("create user '" + usuario + "'@'127.0.0.1' identified by 'outra'");
    db->admin().execute("grant all on `" + db->name() + "`.* to '" + usuario + "'@'127.0.0.1'");
    struct Apagar
    {
        TestDatabase& db;
        QString usuario;
        ~Apagar() { db.admin().execute("drop user if exists '" + usuario + "'@'127.0.0.1'"); }
    } apagar{*db, usuario};
    TQvDb& q = QvDbGlobal();
    q.Rede.disconnect();
    q.Rede.hostName = "127.0.0.1";
    q.Rede.port = TestServerPort();
    q.Rede.user = usuario;
    q.Rede.password = "outra";
    UsuarioRede = usuario;
    SenhaRede = "outra";
    ASSERT_NO_THROW(q.Rede.connect());
    ASSERT_NE(q.Local.hostName, "127.0.0.1");
    db->exec("create table movrede (recno int, empresa varchar(20))");
    db->exec("create table movlocal (recno int, nome varchar(20))");
    RenovarCatalogoEstrutura();

    CriarIndices("rede", "movrede", "Empresa", "empresa");
    CriarIndices("local", "movlocal", "Nome", "nome");
    const auto indice = [this](const char* tabela, const char* nome) {
        return db->value("select count(*) from information_schema.statistics where table_schema='" +
                         db->name() + "' and table_name='" + tabela + "' and index_name='" + nome + "'");
    };
    EXPECT_EQ(indice("movrede", "Empresa"), "1");
    EXPECT_EQ(indice("movlocal", "Nome"), "1");
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
}

TEST(SchemaCatalogueTest, TellsWhichTablesAStatementChanges)
{
    const std::pair<const char*, QStringList> casos[] = {
        {"drop table if exists a, `b`", {"a", "b"}},
        {"CREATE TABLE participante ( x int)", {"participante"}},
        {"create temporary table if not exists db.t select 1", {"t"}},
        {"alter table venda ADD INDEX x (a)", {"venda"}},
        {"create index i on estoque (codigo)", {"estoque"}},
        {"rename table a to b", {"*"}},
        {"drop database x", {"*"}},
        {"update t set a=1", {}},
        {"insert into t select 1", {}},
        // The plain creates of the declarations, and the forms next to them.
        {"create table Venda_2$ (x int)", {"venda_2$"}},
        {"CREATE TABLE Foo(x int)", {"foo"}},
        {"create table if not exists Bar (x int)", {"bar"}},
        {"create table if (x int)", {"if"}},
        {"create table `Cli` (x int)", {"cli"}},
        {"create table db.Tab (x int)", {"tab"}},
        {"create  table  dois (x int)", {"dois"}},
        {" create table espaco (x int)", {"espaco"}},
        {"create table fim", {"fim"}},
        {"create table (x int)", {"*"}},
    };
    for (const auto& [sql, tabelas] : casos)
        EXPECT_EQ(SchemaCatalogue::tablesChangedBy(sql), tabelas) << sql;
}

// A long statement is told by its first words: wherever they end against the length read first
// (the words spread by spaces, a name cut by it), the tables are those of the whole text.
TEST(SchemaCatalogueTest, TellsTheTablesOfALongStatementAsOfAShortOne)
{
    QString colunas;
    for (int i = 0; i < 80; ++i)
        colunas += ", coluna" + QString::number(i) + " varchar(60)";
    const struct
    {
        const char* antes; // before the spaces
        const char* depois;
        QString resto;
        QStringList tabelas;
    } casos[] = {
        {"create",
         "table `Banco`.Participante_Longo_Nome (x int",
         colunas + ")",
         {"participante_longo_nome"}},
        {"CREATE TABLE", "if not exists estoque_de_produtos (x int", colunas + ")", {"estoque_de_produtos"}},
        {"create temporary table if not exists", "tmpvendas select 1", colunas, {"tmpvendas"}},
        {"create table if", "not exists vendas_do_dia (x int", colunas + ")", {"vendas_do_dia"}},
        {"alter table", "venda ADD INDEX x (a)", colunas, {"venda"}},
        {"create unique index",
         "indice_longo on estoque_central (codigo",
         colunas + ")",
         {"estoque_central"}},
        {"create index i on", "estoque (codigo", colunas + ")", {"estoque"}},
        {"drop table if exists", "a, `b`", "", {"a", "b"}},
        {"drop table if exists", "a_muito_longa, `b`, c", "", {"a_muito_longa", "b", "c"}},
        {"create", "database x", colunas, {"*"}},
        {"create", "user x", colunas, {}},
        {"create table", "(x int", colunas, {"*"}},
    };
    for (const auto& c : casos)
        for (int espacos = 200; espacos < 290; ++espacos) {
            const QString sql = "  " + QString::fromLatin1(c.antes) + QString(espacos, ' ') +
                                QString::fromLatin1(c.depois) + c.resto;
            EXPECT_EQ(SchemaCatalogue::tablesChangedBy(sql), c.tabelas)
                << sql.simplified().left(80).toStdString();
        }
}

// A table this process makes by a create statement of its own is read again when next looked up,
// however its name is written in the statement.
TEST_F(TableDeclarationTest, ATableMadeByAStatementOfTheProgramIsReadAgainWhateverItsNameLooksLike)
{
    Connection& rede = QvDbGlobal().Rede;
    RenovarCatalogoEstrutura();
    const int antes = SchemaCatalogue::databaseReads();
    const struct
    {
        const char* sql;
        const char* tabela;
        const char* coluna;
    } casos[] = {
        {"CREATE TABLE MiXta (a int)", "mixta", "a"},
        {"create table Junta(b int)", "junta", "b"},
        {"create table if not exists Condicional (c int)", "condicional", "c"},
        {"create table `Citada` (d int)", "citada", "d"},
        {"create  table Espacada (e int)", "espacada", "e"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(SchemaCatalogue::table(rede, c.tabela)) << c.sql;
        rede.execute(c.sql);
        const auto t = SchemaCatalogue::table(rede, c.tabela);
        ASSERT_TRUE(t) << c.sql;
        EXPECT_TRUE(t->column(c.coluna)) << c.sql;
    }
    EXPECT_EQ(SchemaCatalogue::databaseReads(), antes + 1);
}

// The catalogue keeps one snapshot per server and database: a connection pointed at another
// database, or at another port, finds that one's tables, and the same place written with other
// case or spaces is the same snapshot. The lookups go back and forth past the few places the
// catalogue keeps at hand.
TEST_F(TableDeclarationTest, TheCatalogueOfEachPlaceIsKeptApart)
{
    const QString outro = db->name() + "_outro";
    db->exec("drop database if exists " + outro);
    db->exec("create database " + outro);
    db->exec("create table " + db->name() + ".somentenaprimeira (x int)");
    db->exec("create table " + outro + ".somentenaoutra (x int)");
    RenovarCatalogoEstrutura();
    Connection c("lugares");
    c.copySettingsFrom(QvDbGlobal().Rede);
    const int porta = c.port ? c.port : Connection::defaultPort();
    const struct
    {
        QString banco;
        int porta;
        bool primeira; // the first database's table found
        bool naOutra;  // the other database's table found
    } casos[] = {
        {db->name(), 0, true, false},
        {outro, 0, false, true},
        {"  " + db->name().toUpper() + " ", 0, true, false},
        {outro.toUpper(), porta, false, true},
        {db->name(), porta, true, false},
        {outro + " ", 0, false, true},
        {db->name(), 0, true, false},
        {" " + outro, porta, false, true},
        {db->name().toUpper(), 0, true, false},
    };
    for (const auto& caso : casos) {
        c.disconnect();
        c.database = caso.banco;
        c.port = caso.porta;
        EXPECT_EQ(SchemaCatalogue::table(c, "somentenaprimeira").has_value(), caso.primeira)
            << caso.banco.toStdString() << " " << caso.porta;
        EXPECT_EQ(SchemaCatalogue::table(c, "somentenaoutra").has_value(), caso.naOutra)
            << caso.banco.toStdString() << " " << caso.porta;
    }
    c.disconnect();
    db->exec("drop database if exists " + outro);
}

// In a structuring run the creates of consecutive routines go to the server together, and each
// table comes out as when its routine runs alone: one with an index made inside its create, one
// whose index the server refuses (made without it, the index call then refused too), and the
// tables around it. Held, they reach the server before any question about one of them; after a
// refused one, it and those after it are made each alone.
TEST_F(TableDeclarationTest, ARunSendsTheCreatesOfConsecutiveRoutinesTogetherEachAsAlone)
{
    struct Rotina
    {
        const char* tabela;
        const char* indice;  // an index call right after the create, or none
        const char* colunas; // its columns
        bool recusada;       // the server refuses the create with that index
    };
    const Rotina rotinas[] = {
        {"juntaa", "JuntaNome", "nome", false},
        {"juntab", "JuntaFalta", "naoexiste", true},
        {"juntac", nullptr, nullptr, false},
        {"juntad", "JuntaValor", "valor,nome", false},
    };
    const auto rodar = [this](const Rotina& r, const QString& sufixo) {
        const RotinaTabelaEmCurso rotina;
        Declarar({{"recno", "int", ""}, {"nome", "varchar", "30"}, {"valor", "double", "16,4"}});
        EXPECT_TRUE(CriaArquivoSql("rede", r.tabela + sufixo));
        if (r.indice)
            CriarIndices("rede", r.tabela + sufixo, r.indice, r.colunas);
    };
    // Each alone; then a run of those the server takes, then a run of all.
    for (const Rotina& r : rotinas)
        rodar(r, "_s");
    // The statements the schema connection's session has been sent (its own reading of them
    // counted).
    Connection& z = QvDbGlobal().zComparador;
    const auto perguntas = [&z] {
        Dataset ds(&z);
        ds.setSql("show session status like 'Questions'");
        ds.open();
        return ds.fieldByName("Value").asString().toInt();
    };
    // The tables made, in order, as the creates that ran name them.
    const auto feitas = [] {
        QStringList t;
        for (const QString& c : Comandos())
            if (c.startsWith("create table "))
                t << c.section(' ', 2, 2);
        return t;
    };
    const auto rodada = [&](const QString& sufixo, bool todas) {
        const int antes = perguntas();
        Comandos().clear();
        const EstruturacaoEmCurso run;
        for (const Rotina& r : rotinas)
            if (todas || !r.recusada)
                rodar(r, sufixo);
        EXPECT_TRUE(Comandos().isEmpty()) << Comandos().join("\n").toStdString();
        const RotinaTabelaEmCurso rotina;
        EXPECT_TRUE(ExisteFieldMySql(&QvDbGlobal().Rede, "juntaa" + sufixo, "nome"));
        return perguntas() - antes - 1;
    };
    EXPECT_EQ(rodada("_k", false), 1);
    EXPECT_EQ(feitas(), (QStringList{"juntaa_k", "juntac_k", "juntad_k"}));
    // The refused create and those after it go alone: the first exchange made the table before
    // it, and the session is asked how many it made; then come its create as alone (refused, then
    // without the index), the refused index call, and one create each for the tables after it.
    EXPECT_EQ(rodada("_j", true), 7);
    EXPECT_EQ(feitas(), (QStringList{"juntab_j", "juntac_j", "juntad_j"}))
        << Comandos().join("\n").toStdString();

    const auto criacao = [this](const QString& tabela, const QString& sufixo) {
        return db->admin()
            .query("show create table " + db->name() + "." + tabela + sufixo)
            .rows.at(0)
            .at(1)
            .value_or(QString())
            .replace(tabela + sufixo, tabela);
    };
    for (const Rotina& r : rotinas) {
        EXPECT_EQ(criacao(r.tabela, "_j"), criacao(r.tabela, "_s")) << r.tabela;
        if (!r.recusada) {
            EXPECT_EQ(criacao(r.tabela, "_k"), criacao(r.tabela, "_s")) << r.tabela;
        }
    }
    EXPECT_EQ(db->value("select count(*) from information_schema.statistics where table_schema='" +
                        db->name() + "' and index_name='JuntaFalta'"),
              "0");
    EXPECT_EQ(mensagens->count(), 0);
}
