#include "core/config/config_flags.h"
#include "core/config/linha_lista.h"
#include "core/db/local_server.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/db/table_declaration.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "schema_fixture.h"
#include "support/colunas_iguais.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <map>
#include <utility>

namespace {

// The shape of every table the structuring made: its columns with their types and its
// indexes, and the number of rows of each.
QString Snapshot(TestDatabase& db)
{
    const QString schema = "'" + db.name() + "'";
    const auto list = [&db](const QString& sql) {
        std::unique_ptr<Connection> c = db.connect();
        QStringList out;
        for (const auto& row : c->query(sql).rows) {
            QStringList cells;
            for (const auto& cell : row)
                cells << cell.value_or("null");
            out << cells.join("|");
        }
        return out;
    };
    QStringList snapshot = list("select table_name,column_name,column_type,ordinal_position from "
                                "information_schema.columns where table_schema=" +
                                schema + " order by table_name,ordinal_position");
    snapshot +=
        list("select table_name,index_name,column_name,seq_in_index from information_schema.statistics "
             "where table_schema=" +
             schema + " order by table_name,index_name,seq_in_index");
    for (const QString& table : list("select table_name from information_schema.tables where table_schema=" +
                                     schema + " order by table_name"))
        snapshot << table + "=" + db.value("select count(*) from " + table);
    return snapshot.join("\n");
}

struct TableShape
{
    const char* table;
    int columns;
    const char* index; // one declared index, or nullptr
};

} // namespace

class StructuringTest : public SchemaTest
{
protected:
    void StructureAll()
    {
        EstruturarTabelas(db->name(), "Básico", "rede");
        EstruturarTabelas(db->name(), "Produção", "rede");
        EstruturarTabelas({}, {}, "maq", {}, 24);
    }
};

TEST_F(StructuringTest, NewDatabaseGetsEveryDeclaredTableColumnIndexAndSeedRow)
{
    StructureAll();

    const TableShape shapes[] = {
        {"configgeral", 139, nullptr},
        {"cfblob", 12, "cfblobTot"},
        {"contador", 67, nullptr},
        {"configfiscal", 26, "id_Empresa"},
        {"zuvizorureriv", 8, nullptr},
        {"configproducao", 21, nullptr},
        {"configoficina", 17, nullptr},
        {"configtablet", 6, nullptr},

        {"configvantos", 2, nullptr},
        {"configpramvex", 75, nullptr},
        {"configdolmex", 65, nullptr},
        {"maquinarede", 6, "NumeroSerieMaquina"},
        {"maq", 2, nullptr},
        {"empresaftp", 2, nullptr},
        {"migratxt", 4, nullptr},
        {"tempo", 6, nullptr},
        {"master", 2, "MasterDescricao"},
        {"randomico", 4, "segundos"},
        {"empresa", 174, "descricao"},
        {"vendedor", 120, "vendedorempresanome"},
        {"visiemp", 3, "Apelido"},
        {"vendedorcom", 6, nullptr},
        {"vendedorgruposalario", 6, nullptr},
        {"escvendedor", 4, nullptr},
        {"usuario", 23, "id_vendedor"},
        {"usutmp", 7, "Usuario"},
        {"vensenblob", 12, "id_vendedor"},
        {"senhaperfil", 4, "senhatipo"},
        {"funcao", 4, nullptr},
        {"setor", 7, nullptr},
        {"departamento", 6, nullptr},
        {"vendedorrotina", 3, nullptr},
        {"vendedoratividade", 3, "vendedoratividade"},
        {"ponto", 21, "usuariodata"},
        {"pontooco", 3, "Descricao"},
        {"operador", 3, "id_operador"},
        {"maquina", 5, "id_maquina"},
        {"tiposer", 2, "Descricao"},
        {"dolmexperfil", 10, "NomeDolmex"},
        {"codpass", 4, "idtabela"},
        {"cfbalcaoa0", 59, nullptr},
    };
    for (const TableShape& s : shapes) {
        SCOPED_TRACE(s.table);
        EXPECT_EQ(columns(s.table), s.columns);
        if (s.index) {
            EXPECT_TRUE(hasIndex(s.table, s.index));
        }
    }
    EXPECT_EQ(value("select extra from information_schema.columns where table_schema='" + db->name() +
                    "' and table_name='empresa' and column_name='recno'"),
              "auto_increment");

    // Seed rows and the defaults filled after them.
    EXPECT_EQ(
        value("select concat_ws('|',pais,metodocustomedio,modelonfe,nomeprecovenda,"
              "vendedormoveldiasmanterregistro,diasvalidade,ifnull(tipoclinica,'null')) from configgeral"),
        "BRASIL|Aritmética|(55)(65)(01)(02)|R$ Venda|60|30|null");
    EXPECT_EQ(count("select count(*) from configgeral"), 1);
    // The one customer is the final consumer, the cash desk's default customer of a new machine.
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',fantasia,nome,contribuinte,ifnull(cpf,''),ifnull(uf,'')) "
              "separator ';') from cliente"),
        "CONSUMIDOR FINAL|CONSUMIDOR FINAL|F||");
    // The shop's country carries the code its fiscal notes need.
    EXPECT_EQ(value("select group_concat(concat(pais,':',ifnull(codigo,'')) order by recno) from pais"),
              "BRASIL:01058,JAPÃO:,ANGOLA:");
    EXPECT_EQ(value("select concat_ws('|',descricao,ativo,id_empresa=recno,nfceqrcode,nfetentativasreenviar,"
                    "migracaoininfe) from empresa"),
              "Empresa|S|1|Versão 3|5|N");
    EXPECT_EQ(value("select group_concat(apelido order by recno) from vendedor"), "Zulmi,Zulmi Garçom");
    EXPECT_EQ(count("select count(*) from vendedor where id_vendedor<>recno"), 0);
    EXPECT_EQ(value("select group_concat(descricao order by recno) from funcao"),
              "COMPRADOR,VENDEDOR,REVENDEDOR,MÃO DE OBRA,FUNCIONÁRIO,GARÇOM");
    EXPECT_EQ(value("select group_concat(descricao order by recno) from setor"),
              "Financeiro,Administração,Diretoria");
    EXPECT_EQ(value("select group_concat(descricao order by recno) from tiposer"),
              QString::fromUtf8("GARANTIA,CONTRATO,REVISÃO,MANUTENÇÃO"));
    EXPECT_EQ(value("select anoatual from contador"), QString::number(DataServidor.year() % 100));
    EXPECT_EQ(value("select gourmetqtdemaximaitens from zuvizorureriv"), "100000");
    EXPECT_EQ(value("select concat_ws('|',nomelabelplaca,tipooficina,servicotitulo) from configoficina"),
              "Placa|VEICULO|Nota de Serviço");
    EXPECT_EQ(value("select angolanif from configpramvex"), "NIF");
    EXPECT_TRUE(value("select textocarta1 from configpramvex").startsWith("  Gentileza"));
    EXPECT_EQ(count("select count(*) from configdolmex"), 1);
    EXPECT_EQ(value("select group_concat(numero) from maq"), "a0");
    EXPECT_EQ(value("select concat(count(*),cliente) from cfbalcaoa0"), "1");
    EXPECT_GT(count("select count(*) from cfblob"), 0);
    EXPECT_EQ(count("select count(*) from cfblob where id_cfblob is null"), 0);
    EXPECT_FALSE(messages->saw("Não foi"));
}

// The program stopped while a table's seed rows were being written (a stop a real process test
// makes with a signal; here the run is broken off once the seed's rows are sent, before its unit
// of work is committed): the table is left empty, and the next run finds it as if never seeded
// and writes the whole seed.
TEST_F(StructuringTest, ASeedCutHalfWayIsWholeAfterTheNextRun)
{
    struct Parada
    {
    };
    static std::atomic<bool> cortar = false;
    static const bool ouvindo = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            if (cortar.load() && sql.trimmed().startsWith("insert into religiao ", Qt::CaseInsensitive) &&
                cortar.exchange(false))
                throw Parada{};
        });
        return true;
    }();
    ASSERT_TRUE(ouvindo);
    StructureAll();
    const QString inteira = value("select group_concat(descricao order by recno) from religiao");
    ASSERT_GT(count("select count(*) from religiao"), 10);

    db->exec("drop table religiao");
    cortar = true;
    EXPECT_THROW(EstruturarTabelas(db->name(), "Básico", "rede"), Parada);
    cortar = false;
    EXPECT_EQ(count("select count(*) from religiao"), 0);
    EstruturarTabelas(db->name(), "Básico", "rede");
    EXPECT_EQ(value("select group_concat(descricao order by recno) from religiao"), inteira);
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                    "' and table_name like '%\\_semente'"),
              "0");
    // Stopped after the move, before the work copy went: the next run removes it.
    db->exec("create table religiao_semente like religiao");
    EstruturarTabelas(db->name(), "Básico", "rede");
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                    "' and table_name='religiao_semente'"),
              "0");
    EXPECT_EQ(value("select group_concat(descricao order by recno) from religiao"), inteira);
}

// A first start stopped in the middle of a small table's first rows (the company and its NF-e
// defaults, the first staff, roles, sectors, kinds of service and absence, the pairs of cost
// centres and accounts, the loads of natures of operation and of purchase XML relations) leaves
// the table as
// if never seeded: the next run writes all of them, not only those written before the stop.
TEST_F(StructuringTest, AFirstRowsSeedCutHalfWayIsWholeAfterTheNextRun)
{
    struct Interrupcao
    {
    };
    static std::atomic<bool> cortar = false;
    static QString marca;
    static const bool escutando = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            if (cortar.load() && sql.trimmed().startsWith(marca, Qt::CaseInsensitive) &&
                cortar.exchange(false))
                throw Interrupcao{};
        });
        return true;
    }();
    ASSERT_TRUE(escutando);
    struct Caso
    {
        const char* tabela;
        const char* marca; // the statement after which the stop comes, its unit not yet committed
        const char* linhas;
    };
    const Caso casos[] = {
        {"empresa", "update empresa set NFeMargemDireita",
         "concat_ws('|',count(*),min(descricao),min(NFeMargemEsquerda),min(nfeTentativasReenviar))"},
        {"vendedor", "insert into vendedor", "group_concat(nome,'/',tipo order by recno)"},
        {"funcao", "insert into funcao", "group_concat(descricao order by recno)"},
        {"setor", "insert into setor", "group_concat(descricao order by recno)"},
        {"pontooco", "insert into pontooco", "group_concat(descricao order by recno)"},
        {"tiposer", "insert into tiposer", "group_concat(descricao order by recno)"},
        {"natureza", "insert into natureza", "group_concat(codigo order by recno)"},
        {"prisec", "insert into prisec", "group_concat(principal,'/',secundario order by recno)"},
        {"tabelarelacaoxmlentrada", "insert into tabelarelacaoxmlentrada",
         "group_concat(cfopxml,sittribxml order by recno)"},
    };
    StructureAll();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const QString tabela = QString::fromLatin1(caso.tabela);
        const QString inteira = value("select " + QString::fromLatin1(caso.linhas) + " from " + tabela);
        db->exec("drop table " + tabela);
        marca = QString::fromLatin1(caso.marca);
        cortar = true;
        EXPECT_THROW(EstruturarTabelas(db->name(), "Básico", "rede"), Interrupcao);
        cortar = false;
        EXPECT_EQ(count("select count(*) from " + tabela), 0);
        EstruturarTabelas(db->name(), "Básico", "rede");
        EXPECT_EQ(value("select " + QString::fromLatin1(caso.linhas) + " from " + tabela), inteira);
    }
}

// A seed goes into a new table in one unit of work. A table that cannot take it so (emptied by
// hand, its counter moved on; of an engine without transactions) gets it through a work copy:
// the rows and numbers of a new table's seed, and a run stopped once the copy is filled, before
// it is moved into the table, leaves the table empty and is whole after the next run.
TEST_F(StructuringTest, AnEmptiedOrNonTransactionalTableGetsTheSeedOfANewOneWhole)
{
    struct CorteSemente
    {
    };
    static std::atomic<bool> cortarSemente = false;
    static const bool observando = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            if (cortarSemente.load() &&
                sql.trimmed().startsWith("insert into religiao_semente ", Qt::CaseInsensitive) &&
                cortarSemente.exchange(false))
                throw CorteSemente{};
        });
        return true;
    }();
    ASSERT_TRUE(observando);
    StructureAll();
    const QString nova = value("select group_concat(recno, '=', descricao order by recno) from religiao");
    ASSERT_GT(count("select count(*) from religiao"), 10);

    for (const char* preparo : {"select 1", "alter table religiao engine=MyISAM"}) {
        SCOPED_TRACE(preparo);
        db->exec(preparo);
        for (bool cortada : {false, true}) {
            SCOPED_TRACE(cortada);
            db->exec("delete from religiao");
            if (cortada) {
                cortarSemente = true;
                EXPECT_THROW(EstruturarTabelas(db->name(), "Básico", "rede"), CorteSemente);
                cortarSemente = false;
                EXPECT_EQ(count("select count(*) from religiao"), 0);
            }
            EstruturarTabelas(db->name(), "Básico", "rede");
            EXPECT_EQ(value("select group_concat(recno, '=', descricao order by recno) from religiao"), nova);
            EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema='" +
                            db->name() + "' and table_name like '%\\_semente'"),
                      "0");
        }
    }
}

// A table the run made from its declaration, or indexed while it knew it whole, is not read back
// from the server: the run notes what its own statements left. Every table the run knows so must
// be exactly what the server then states of it (columns with their types, sizes, nulls, defaults
// and collations, indexes with their columns), for the shared, this machine's and the work tables.
TEST_F(StructuringTest, WhatTheRunKnowsOfTheTablesItMadeIsWhatTheServerStates)
{
    StructureAll();
    EstruturarTabelas({}, {}, "tmp", {}, 80);
    TQvDb& q = QvDbGlobal();
    struct Banco
    {
        Connection* conexao;
        QString nome;
        std::map<QString, CatalogueTable> sabidas;
    };
    std::vector<Banco> bancos = {{&q.Rede, db->name(), {}}, {&q.Tmp, db->name() + "tmp", {}}};
    ASSERT_EQ(q.Tmp.database.toLower(), bancos[1].nome.toLower());
    const auto tabelasDe = [this](const QString& banco) {
        return Linhas("select table_name from information_schema.tables where table_schema='" + banco +
                      "' order by table_name");
    };
    for (Banco& b : bancos)
        for (const QString& tabela : tabelasDe(b.nome))
            if (const auto t = SchemaCatalogue::knownTable(*b.conexao, tabela))
                b.sabidas.emplace(tabela.toLower(), *t);
    // Nearly every table of a new database is made whole by its one create statement.
    EXPECT_GT(bancos[0].sabidas.size(), tabelasDe(bancos[0].nome).size() * 9 / 10);
    EXPECT_GT(bancos[1].sabidas.size(), 40u);

    SchemaCatalogue::refresh();
    for (Banco& b : bancos) {
        b.conexao->connect();
        for (const auto& [tabela, sabida] : b.sabidas) {
            SCOPED_TRACE((b.nome + "." + tabela).toStdString());
            const std::optional<CatalogueTable> lida = SchemaCatalogue::table(*b.conexao, tabela);
            ASSERT_TRUE(lida.has_value());
            EsperarColunasIguais(sabida, *lida);
            QStringList indicesSabidos = sabida.indexes;
            QStringList indicesLidos = lida->indexes;
            std::sort(indicesSabidos.begin(), indicesSabidos.end());
            std::sort(indicesLidos.begin(), indicesLidos.end());
            EXPECT_EQ(indicesSabidos, indicesLidos);
            EXPECT_EQ(sabida.indexColumns, lida->indexColumns);
        }
    }
}

// A shared table found missing is made with the indexes its routine adds next inside its create
// statement. Every table of a new database must stand as making it without those indexes and then
// adding each, in the same order, by its own statement leaves it (columns, keys and their order,
// engine, collation, counter).
TEST_F(StructuringTest, ATableMadeWithItsIndexesIsTheTableMadeAndThenIndexed)
{
    StructureAll();
    static const QRegularExpression contador(" AUTO_INCREMENT=\\d+");
    static const QRegularExpression chave("^\\s*KEY (`[^`]+`) \\((.*)\\),?$");
    TestDatabase aparte("scidx");
    std::unique_ptr<Connection> outra = aparte.connect();
    outra->connect();
    int indexadas = 0;
    for (const QString& tabela :
         Linhas("select table_name from information_schema.tables where table_schema='" + db->name() +
                "' order by table_name")) {
        SCOPED_TRACE(tabela.toStdString());
        const QString criada = db->admin()
                                   .query("show create table " + db->name() + "." + tabela)
                                   .rows.at(0)
                                   .at(1)
                                   .value_or(QString());
        QStringList semIndices;
        QStringList indices;
        for (const QString& linha : criada.split('\n')) {
            if (const auto m = chave.match(linha); m.hasMatch())
                indices << "alter table " + tabela + " add index " + m.captured(1) + " (" + m.captured(2) +
                               ")";
            else
                semIndices << linha;
        }
        // The line before the table's options loses the comma of the key lines taken out.
        QString sql = semIndices.join('\n');
        sql.replace(QRegularExpression(",\n\\)"), "\n)");
        outra->execute(sql);
        for (const QString& indice : indices)
            outra->execute(indice);
        indexadas += indices.isEmpty() ? 0 : 1;
        const QString refeita =
            outra->query("show create table " + tabela).rows.at(0).at(1).value_or(QString());
        EXPECT_EQ(QString(criada).remove(contador), QString(refeita).remove(contador));
    }
    EXPECT_GT(indexadas, 100);
}

// A table the structuring has just made is known empty without asking the server, but only until
// anything else is sent: a row written since on any connection, or a temporary table of the same
// name on the probing one, makes the answer the server's again.
TEST_F(StructuringTest, ATableJustMadeCountsAsEmptyOnlyUntilAnythingElseIsSent)
{
    struct Caso
    {
        const char* entre; // sent between the creation and the probe ("" for nothing)
        bool naRede;       // on the shared connection itself, rather than on another one
        bool vazia;
    };
    const Caso casos[] = {
        {"", false, true},
        {"insert into feitaagora (nome) values ('a')", false, false},
        {"insert into feitaagora (nome) values ('a')", true, false},
        {"create temporary table feitaagora (recno int, nome varchar(10))", true, true},
        {"create temporary table feitaagora select 1 as recno, 'a' as nome", true, false},
        {"select 1", false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entre);
        Connection& rede = QvDbGlobal().Rede;
        db->exec("drop table if exists feitaagora");
        rede.disconnect(); // no temporary table of the case before stays
        RenovarCatalogoEstrutura();
        AdicionarCampo("recno", "int", {}, "S");
        AdicionarCampo("nome", "varchar", "10");
        ASSERT_TRUE(CriaArquivoSql("rede", "feitaagora"));
        if (*caso.entre) {
            if (caso.naRede) {
                rede.connect();
                rede.execute(QString::fromLatin1(caso.entre));
            } else {
                db->exec(QString::fromLatin1(caso.entre));
            }
        }
        EXPECT_EQ(TabelaVazia("feitaagora"), caso.vazia);
    }
    QvDbGlobal().Rede.disconnect();
}

// A connection that ran a "use" may work in another database: the catalogue then tells nothing
// of an unqualified name on it. Any other statement leaves what it knows as it was.
TEST_F(StructuringTest, TheCatalogueTellsNothingOfANameOnAConnectionThatRanAUse)
{
    db->exec("create table sabida (recno int, nome varchar(10))");
    struct Caso
    {
        QString sql;
        bool conhecida;
    };
    const Caso casos[] = {
        {"use " + db->name(), false},    {"  USE " + db->name(), false},
        {"\tUse\n" + db->name(), false}, {"update sabida set nome='use x'", true},
        {"select 'use x'", true},        {"set @usei=1", true},
    };
    std::vector<std::unique_ptr<Connection>> conexoes; // each kept, so no case finds another's address
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql.toStdString());
        conexoes.push_back(db->connect());
        Connection& c = *conexoes.back();
        c.connect();
        SchemaCatalogue::refresh();
        ASSERT_TRUE(SchemaCatalogue::table(c, "sabida"));
        ASSERT_EQ(SchemaCatalogue::knownColumn(c, "sabida", "nome"), std::optional<bool>(true));
        c.execute(caso.sql);
        EXPECT_EQ(SchemaCatalogue::knownColumn(c, "sabida", "nome").has_value(), caso.conhecida);
    }
    // A session opened anew starts in its connection's database again, and so does a connection
    // made later where a moved one was.
    std::optional<Connection> lugar;
    lugar.emplace("lugar");
    db->configure(*lugar);
    lugar->connect();
    lugar->execute("use " + db->name());
    EXPECT_FALSE(SchemaCatalogue::knownColumn(*lugar, "sabida", "nome").has_value());
    lugar->disconnect();
    lugar->connect();
    EXPECT_EQ(SchemaCatalogue::knownColumn(*lugar, "sabida", "nome"), std::optional<bool>(true));
    lugar->execute("use " + db->name());
    lugar.reset();
    lugar.emplace("lugar");
    db->configure(*lugar);
    lugar->connect();
    EXPECT_EQ(SchemaCatalogue::knownColumn(*lugar, "sabida", "nome"), std::optional<bool>(true));
}

// A seed goes into a table the run has just made in one unit of work only where that table's engine
// takes the unit back. Its engine is then told without asking the server for it: the create named
// none, so it is the making session's default, read once per session and forgotten on anything that
// session sends that could change it. Whatever is told must be what the server states of the table,
// and nothing is told once anything has been sent since the table was made (its counter may have moved).
TEST_F(StructuringTest, TheEngineOfATableJustMadeIsTheOneTheServerStates)
{
    db->exec("create procedure motormyisam() set session default_storage_engine=MyISAM");
    TQvDb& q = QvDbGlobal();
    Connection& rede = q.Rede;
    const auto motorDe = [this](const QString& tabela) {
        return value("select engine from information_schema.tables where table_schema='" + db->name() +
                     "' and table_name='" + tabela + "'");
    };
    const auto fazer = [](const QString& tabela) {
        AdicionarCampo("recno", "int", {}, "S");
        AdicionarCampo("nome", "varchar", "10");
        return CriaArquivoSql("rede", tabela);
    };
    // The connection the structuring makes the shared tables on.
    const auto quemFaz = [&q, &rede]() -> Connection& {
        return q.zComparador.connected() && q.zComparador.database == rede.database ? q.zComparador
                                                                                    : q.zCriar;
    };
    struct Caso
    {
        const char* nome;
        std::function<void(Connection& quemFez)> entre; // on the making session, between the two tables
        const char* motor;                              // what the server then gives the second table
    };
    const Caso casos[] = {
        {"nothing", [](Connection&) {}, "InnoDB"},
        {"a SET", [](Connection& z) { z.execute("set session default_storage_engine=MyISAM"); }, "MyISAM"},
        {"a stored procedure", [](Connection& z) { z.execute("call motormyisam()"); }, "MyISAM"},
        {"a SET read, then a new session",
         [&](Connection& z) {
             z.execute("set session default_storage_engine=MyISAM");
             ASSERT_TRUE(fazer("feitameio"));
             EXPECT_EQ(MotorDaTabelaFeita(rede, "feitameio").value_or("?"), QString("MyISAM"));
             z.disconnect();
         },
         "InnoDB"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* t : {"feitaum", "feitameio", "feitadois"})
            db->exec(QString("drop table if exists ") + t);
        q.zComparador.disconnect();
        q.zCriar.disconnect();
        RenovarCatalogoEstrutura();
        // Asked before anything else is sent, the server's own answer read after.
        ASSERT_TRUE(fazer("feitaum"));
        const QString primeiro = MotorDaTabelaFeita(rede, "feitaum").value_or("?");
        EXPECT_EQ(primeiro, motorDe("feitaum"));
        caso.entre(quemFaz());
        ASSERT_TRUE(fazer("feitadois"));
        const QString segundo = MotorDaTabelaFeita(rede, "feitadois").value_or("?");
        ASSERT_EQ(motorDe("feitadois"), QString(caso.motor));
        EXPECT_EQ(segundo, QString(caso.motor));
        // Asked again once a row came and went: nothing is told of a table that may not stand as made.
        db->exec("insert into feitadois (nome) values ('a')");
        db->exec("delete from feitadois");
        EXPECT_FALSE(MotorDaTabelaFeita(rede, "feitadois").has_value());
    }
    q.zComparador.disconnect();
    q.zCriar.disconnect();
    rede.disconnect();
}

// The flags table of a new database, seeded from the options catalogue, holds the rows the options
// refresh ends with: the same rows as a seed from a list that only looks other (a blank line more,
// which seed and refresh both skip) and then refreshed, and a forced refresh changes none of them.
// When the server refuses one of the seed's inserts, the refresh still brings the refused lines'
// rows one by one after the greatest id, the rest as seeded.
TEST_F(StructuringTest, ANewFlagsTableHoldsTheRowsTheRefreshEndsWith)
{
    TGenericoDb& g = GenericoDbGlobal();
    const QString todas = "select recno,id_cfblob,configuracao,principal,secundario,terciario,quaternario,"
                          "mobile,nome,status,testado,data from cfblob order by recno";
    g.CriaCfBlob();
    const QStringList semeadas = Linhas(todas);
    ASSERT_EQ(semeadas.size(), CatalogoConfigRede().size());
    EXPECT_EQ(count("select count(*) from cfblob where id_cfblob=recno and testado='S' and "
                    "data='2025-01-02' and mobile is not null"),
              CatalogoConfigRede().size());
    SincronizarConfigBase(true);
    EXPECT_EQ(Linhas(todas), semeadas);

    QvDbGlobal().Rede.execute("drop table cfblob");
    {
        const QScopedValueRollback lista(EstadoVariaveis().ConfigBase,
                                         EstadoVariaveis().ConfigBase + QStringList{" "});
        g.CriaCfBlob();
    }
    EXPECT_EQ(Linhas(todas), semeadas);

    // The second insert of the seed (its lines 201 to 400) is refused once.
    const QString recusada = CortarLinhaLista(CatalogoConfigRede().at(250)).nome;
    db->exec("delete from cfblob");
    db->exec("create trigger cfblobrecusa before insert on cfblob for each row begin if new.nome='" +
             recusada +
             "' and @recusar=1 then set @recusar=0; signal sqlstate '45000' set message_text='recusada'; "
             "end if; end");
    QvDbGlobal().Rede.execute("set @recusar=1");
    g.CriaCfBlob();
    EXPECT_EQ(QvDbGlobal().Rede.query("select @recusar").rows.at(0).at(0).value_or(QString()), "0");
    EXPECT_EQ(
        count("select count(*) from cfblob where testado='S' and data='2025-01-02' and mobile is not null"),
        CatalogoConfigRede().size());
    const auto linha = [](int i) { return "'" + CortarLinhaLista(CatalogoConfigRede().at(i)).nome + "'"; };
    // The first insert's rows and the third's keep their places; the refused lines come after them.
    const int primeiro = count("select min(recno) from cfblob");
    for (const int i : {0, 199})
        EXPECT_EQ(value("select concat(recno-" + QString::number(primeiro) +
                        ",'|',id_cfblob=recno) from cfblob where nome=" + linha(i)),
                  QString::number(i) + "|1");
    EXPECT_EQ(value("select concat(b.recno-a.recno,'|',a.id_cfblob=a.recno and b.id_cfblob=b.recno) from "
                    "cfblob a, cfblob b where a.nome=" +
                    linha(400) + " and b.nome=" + linha(496)),
              "96|1");
    const int maior = count("select id_cfblob from cfblob where nome=" + linha(496));
    for (const int i : {200, 250, 399})
        EXPECT_EQ(count("select id_cfblob from cfblob where nome=" + linha(i)), maior + 1 + i - 200);
}

// A declared size is kept as its text is written, whatever other declarations wrote before it:
// "060" is not "60", and sizes of any length, with a scale or none come through as written.
TEST_F(StructuringTest, EveryDeclaredSizeIsKeptAsWritten)
{
    static const Coluna colunas[] = {
        {"recno", "int", ""},     {"a", "varchar", "60"}, {"b", "varchar", "060"}, {"c", "char", "6"},
        {"d", "varchar", "06"},   {"e", "int", "0"},      {"f", "double", "16,4"}, {"g", "varchar", "1000"},
        {"h", "varchar", "999"},  {"i", "varchar", "10"}, {"j", "varchar", "100"}, {"k", "text", ""},
        {"l", "varchar", "0600"}, {"m", "varchar", "6a"},
    };
    const QStringList escritos = {"",     "60",  "060", "6",   "06", "0",    "16,4",
                                  "1000", "999", "10",  "100", "",   "0600", "6a"};
    // Twice: the second declaration meets every size already met once.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        DeclararColunas(std::span<const Coluna>(colunas));
        const auto& def = SessaoAtual().DefinicaoTabela;
        ASSERT_EQ(def.size(), std::size(colunas));
        QStringList lidos;
        for (const auto& c : def)
            lidos << c.tamanho;
        EXPECT_EQ(lidos, escritos);
    }
    LimparDefinicaoTabela();
}

// A declaration's names and types are kept lower-cased whatever their case and letters, and its
// first column starts the definition afresh, indexes declared before included.
TEST_F(StructuringTest, DeclaredNamesAndTypesAreLoweredAndTheFirstColumnStartsAfresh)
{
    AdicionarCampo("velha", "int", "", "S");
    AdicionarIndice("ivelha", "velha");
    static const Coluna colunas[] = {
        {"RECNO", "INT", ""},      {"Código", "VarChar", "10"},
        {"DESCRIÇÃO", "TEXT", ""}, {"preço_Ünico", "Double", "16,4"},
        {"obs", "longtext", ""},
    };
    // Twice: the second declaration meets every name and type again.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        DeclararColunas(std::span<const Coluna>(colunas));
        QStringList lidas;
        for (const auto& c : SessaoAtual().DefinicaoTabela)
            lidas << c.nome + " " + c.tipo + " " + c.tamanho;
        EXPECT_EQ(lidas, (QStringList{"recno int ", "código varchar 10", "descrição text ",
                                      "preço_ünico double 16,4", "obs longtext "}));
        EXPECT_TRUE(SessaoAtual().IndicesPendentes.empty());
        AdicionarIndice("ivelha", "velha");
    }
    LimparDefinicaoTabela();
}

// A name is read by what it says each time, also from a text that said something else before.
TEST_F(StructuringTest, ADeclaredNameIsReadAsItIsWrittenEachTime)
{
    char nome[] = "Alfa";
    char tipo[] = "VarChar";
    const auto lidas = [&] {
        const Coluna colunas[] = {{"recno", "int", ""}, {nome, tipo, "10"}};
        DeclararColunas(std::span<const Coluna>(colunas));
        QStringList l;
        for (const auto& c : SessaoAtual().DefinicaoTabela)
            l << c.nome + " " + c.tipo;
        return l;
    };
    EXPECT_EQ(lidas(), (QStringList{"recno int", "alfa varchar"}));
    nome[0] = 'B';
    tipo[0] = 'W';
    EXPECT_EQ(lidas(), (QStringList{"recno int", "blfa warchar"}));
    nome[0] = 'A';
    nome[3] = 'A';
    EXPECT_EQ(lidas(), (QStringList{"recno int", "alfa warchar"}));
    nome[2] = '\0';
    EXPECT_EQ(lidas(), (QStringList{"recno int", "al warchar"}));
    LimparDefinicaoTabela();
}

TEST_F(StructuringTest, SecondRunChangesNothing)
{
    StructureAll();
    const QString before = Snapshot(*db);
    StructureAll();
    EXPECT_EQ(Snapshot(*db), before);
}

// A work table is made anew by every run; one that already stands as the run would make it may be
// kept, so whatever a run finds (rows, a counter moved on, another shape, another engine) it must
// leave the work tables exactly as dropping and making them again does. Both kinds of work-table
// routine are covered: a declared table and one whose routine states its columns itself.
TEST_F(StructuringTest, WorkTablesEndAsAFullRebuildLeavesThemWhateverTheRunFinds)
{
    const QString tmp = db->name() + "tmp";
    const auto shape = [this, &tmp] {
        QStringList out = Linhas(
            "select table_name,column_name,column_type,is_nullable,column_default,extra,collation_name from "
            "information_schema.columns where table_schema='" +
            tmp + "' order by table_name,ordinal_position");
        out +=
            Linhas("select table_name,index_name,column_name,seq_in_index from information_schema.statistics "
                   "where table_schema='" +
                   tmp + "' order by table_name,index_name,seq_in_index");
        out +=
            Linhas("select table_name,engine,auto_increment,table_collation from information_schema.tables "
                   "where table_schema='" +
                   tmp + "' order by table_name");
        for (const QString& t : {QString("tempmovimenta0"), QString("temptextoa0")})
            out << t + "=" + value("select count(*) from " + tmp + "." + t);
        return out.join("\n");
    };
    const auto structure = [] { EXPECT_TRUE(EstruturarTabelas({}, {}, "tmp", {}, 80)); };
    structure();
    const QString rebuilt = shape();
    ASSERT_TRUE(rebuilt.contains("tempmovimenta0|codigo|varchar(11)")) << rebuilt.toStdString();
    ASSERT_TRUE(rebuilt.contains("temptextoa0|dados1|varchar(200)")) << rebuilt.toStdString();

    const struct
    {
        const char* what;
        const char* moviment; // statements on the declared table
        const char* texto;    // and on the table of a routine of its own
    } cases[] = {
        {"nothing", "", ""},
        {"a row", "insert into %1.tempmovimenta0 (codigo) values ('1')",
         "insert into %1.temptextoa0 (dados1) values ('x')"},
        {"a counter moved on",
         "insert into %1.tempmovimenta0 (codigo) values ('1');delete from %1.tempmovimenta0",
         "insert into %1.temptextoa0 (dados1) values ('x');delete from %1.temptextoa0"},
        {"a column narrower", "alter table %1.tempmovimenta0 modify codigo varchar(5)",
         "alter table %1.temptextoa0 modify dados1 varchar(20)"},
        {"a column of another type", "alter table %1.tempmovimenta0 modify saldo double(10,2)",
         "alter table %1.temptextoa0 modify dados2 int"},
        {"a column missing", "alter table %1.tempmovimenta0 drop column tipoproduto",
         "alter table %1.temptextoa0 drop column dados2"},
        {"a column more", "alter table %1.tempmovimenta0 add column sobra int",
         "alter table %1.temptextoa0 add column sobra int"},
        {"a column moved", "alter table %1.tempmovimenta0 modify codigo varchar(11) after descricao",
         "alter table %1.temptextoa0 modify dados1 varchar(200) after dados2"},
        {"a default", "alter table %1.tempmovimenta0 alter column nome set default 'x'",
         "alter table %1.temptextoa0 alter column dados1 set default 'x'"},
        {"a column not null", "alter table %1.tempmovimenta0 modify nome varchar(60) not null",
         "alter table %1.temptextoa0 modify dados2 varchar(200) not null"},
        {"an index missing", "alter table %1.tempmovimenta0 drop index documento", ""},
        {"an index more", "alter table %1.tempmovimenta0 add index sobra (nome)",
         "alter table %1.temptextoa0 add index sobra (dados1)"},
        {"an index over other columns",
         "alter table %1.tempmovimenta0 drop index documento, add index documento (documento,nome)", ""},
        {"another engine", "alter table %1.tempmovimenta0 engine=MyISAM",
         "alter table %1.temptextoa0 engine=MyISAM"},
        {"another collation", "alter table %1.tempmovimenta0 convert to character set latin1",
         "alter table %1.temptextoa0 convert to character set latin1"},
        {"a column of another collation",
         "alter table %1.tempmovimenta0 modify nome varchar(60) collate utf8mb4_bin",
         "alter table %1.temptextoa0 modify dados1 varchar(200) collate utf8mb4_bin"},
        {"the table missing", "drop table %1.tempmovimenta0", "drop table %1.temptextoa0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* statements : {c.moviment, c.texto})
            for (const QString& sql : QString::fromLatin1(statements).split(';', Qt::SkipEmptyParts))
                db->exec(sql.arg(tmp));
        structure();
        EXPECT_EQ(shape(), rebuilt);
    }
    EXPECT_FALSE(messages->saw("Não foi"));
}

// A work table the run's catalogue knows missing is made without a drop before it. One that
// another workstation makes meanwhile (unseen by this process: another program's statements)
// still goes, as the drop would have made it go, and the run makes it as declared.
TEST_F(StructuringTest, AWorkTableMadeElsewhereAfterTheRunFoundItMissingIsMadeAnew)
{
    const QString tmp = db->name() + "tmp";
    const auto structure = [] { EXPECT_TRUE(EstruturarTabelas({}, {}, "tmp", {}, 80)); };
    const auto shape = [this, &tmp] {
        return Linhas("select table_name,column_name,column_type,ordinal_position from "
                      "information_schema.columns where table_schema='" +
                      tmp + "' order by table_name,ordinal_position")
                   .join("\n") +
               Linhas("select table_name,index_name,column_name from information_schema.statistics where "
                      "table_schema='" +
                      tmp + "' order by table_name,index_name,seq_in_index")
                   .join("\n") +
               value("select count(*) from " + tmp + ".temptextoa0");
    };
    structure();
    const QString rebuilt = shape();
    ASSERT_TRUE(rebuilt.contains("temptextoa0|dados1|varchar(200)")) << rebuilt.toStdString();

    // The run makes the withdrawals work table a little before the graphics and text ones, on its
    // own (the table between them stands and is asked about): the other program makes the text one
    // then, after the run read the catalogue and before the run's own create of it, which goes with
    // the graphics one's.
    static std::atomic<bool> armado = false;
    static QString outroPrograma;
    static const bool ouvindo = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            if (armado.load() && sql.startsWith("create table tempsangriaa0", Qt::CaseInsensitive) &&
                armado.exchange(false)) {
                QProcess cliente;
                cliente.start("mariadb", {"--no-defaults", "--socket=" + TestServer::socket(),
                                          "-u" + UsuarioSistemaOperacional(), "-e", outroPrograma});
                ASSERT_TRUE(cliente.waitForFinished(30000));
                ASSERT_EQ(cliente.exitCode(), 0) << cliente.readAllStandardError().toStdString();
            }
        });
        return true;
    }();
    ASSERT_TRUE(ouvindo);
    db->exec("drop table " + tmp + ".tempsangriaa0");
    db->exec("drop table " + tmp + ".tempgraficoa0");
    db->exec("drop table " + tmp + ".temptextoa0");
    outroPrograma =
        QString("create table %1.temptextoa0 (outra int); insert into %1.temptextoa0 values (1);").arg(tmp);
    // The run reads the scratch database whole: it finds the three tables missing there.
    SchemaCatalogue::refresh();
    armado = true;
    structure();
    EXPECT_FALSE(armado.load()) << "the run made no withdrawals work table on its own";
    armado = false;
    EXPECT_EQ(shape(), rebuilt);
    EXPECT_FALSE(messages->saw("Não foi"));
}

TEST_F(StructuringTest, TableMissingAColumnAndAnIndexGetsThem)
{
    TGenericoDb& g = GenericoDbGlobal();
    g.CriaEmpresa();
    g.CriaVendedor();
    db->exec("alter table empresa drop column nfceqrcode, drop index descricao");
    db->exec("alter table vendedor drop column pix");
    g.CriaEmpresa();
    g.CriaVendedor();
    EXPECT_EQ(columns("empresa"), 174);
    EXPECT_TRUE(hasIndex("empresa", "descricao"));
    EXPECT_EQ(columns("vendedor"), 120);
    // The column that came back is filled for the existing company, whose seed does not run again.
    EXPECT_EQ(value("select concat(count(*),max(nfceqrcode)) from empresa"), "1Versão 3");
}

// An installation whose assembly table predates the index of its sale item gets it on its next
// structuring, its rows kept.
TEST_F(StructuringTest, AssemblyTableOfAnOlderInstallationGetsItsSaleItemIndex)
{
    EstruturarTabelas(db->name(), "Básico", "rede", "etmontagem");
    db->exec("alter table etmontagem drop index id_vendadet");
    db->exec("insert into etmontagem (id_entrega,id_vendadet) values (2,21)");
    ASSERT_FALSE(hasIndex("etmontagem", "id_vendadet"));
    EstruturarTabelas(db->name(), "Básico", "rede", "etmontagem");
    EXPECT_TRUE(hasIndex("etmontagem", "id_vendadet"));
    EXPECT_EQ(value("select group_concat(concat(id_entrega,'|',id_vendadet)) from etmontagem"), "2|21");
}

TEST_F(StructuringTest, FunctionTableTakesEveryStaffTypeAndMobileNumbersKeepTheirDigits)
{
    TGenericoDb& g = GenericoDbGlobal();
    g.CriaVendedor();
    db->exec("insert into vendedor (nome,tipo,fonecelular) values ('Ana','CAIXA','(71) 9876-5432'),"
             "('Bia','CAIXA',' isento '),('Caio','',null)");
    g.CriaVendedor();
    g.CriaFuncao();
    EXPECT_EQ(value("select fonecelular from vendedor where nome='Ana'"), "7198765432");
    EXPECT_EQ(value("select fonecelular from vendedor where nome='Bia'"), "isento");
    EXPECT_EQ(count("select count(*) from funcao where descricao='CAIXA'"), 1);
    EXPECT_EQ(count("select count(*) from funcao where id_funcao is null or id_funcao<>recno"), 0);
}

TEST_F(StructuringTest, FilterRunsOnlyTheNamedTableAndNeverAFullRunOnlyEntry)
{
    EstruturarTabelas(db->name(), "Básico", "rede", "TipoSer");
    EXPECT_EQ(columns("tiposer"), 2);
    EXPECT_EQ(columns("empresa"), 0);
    EstruturarTabelas(db->name(), "Básico", "rede", "funcao");
    EXPECT_EQ(columns("funcao"), 0);
    EstruturarTabelas(db->name(), "Edição desconhecida", "rede");
    EXPECT_EQ(columns("empresa"), 0);
}

namespace {

struct ColumnType
{
    const char* table;
    const char* column;
    const char* type;
};

} // namespace

TEST_F(StructuringTest, ProductStockAndPaymentTablesTakeTheirDeclaredSizesAndSeedsOnce)
{
    StructureAll();

    const ColumnType types[] = {
        {"estoque", "codigo", "varchar(11)"},         {"estoque", "descricao", "varchar(80)"},
        {"estoque", "unidade", "varchar(3)"},         {"estoque", "mva", "double(16,7)"},
        {"estoque", "irrf", "double(7,2)"},           {"estoque", "fotoproduto", "longblob"},
        {"estoque", "indic_producao", "varchar(1)"},  {"estoqueunidade", "codigofornecedor", "varchar(22)"},
        {"grupo", "descricao", "varchar(30)"},        {"grupo", "margemlucro", "double(16,4)"},
        {"subgrupo", "descricao", "varchar(30)"},     {"grade", "codigofornecedor", "varchar(22)"},
        {"serie", "codigobarra", "varchar(22)"},      {"dolar", "valoroficial", "double(16,4)"},
        {"formapag", "administracao", "double(6,2)"}, {"formapag", "tarifa", "double(8,2)"},
        {"formapag", "tipopagamento", "varchar(30)"}, {"formapag", "x", "int(11)"},
    };
    for (const ColumnType& t : types) {
        SCOPED_TRACE(std::string(t.table) + "." + t.column);
        EXPECT_EQ(value(QString("select column_type from information_schema.columns where table_schema='%1' "
                                "and table_name='%2' and column_name='%3'")
                            .arg(db->name(), t.table, t.column)),
                  t.type);
    }
    EXPECT_EQ(columns("estoque"), 140);
    EXPECT_EQ(columns("formapag"), 75);
    for (const auto& [table, index] : {std::pair{"estoque", "codigofornecedoremp"},
                                       {"estoqueunidade", "estundfornecedor"},
                                       {"grade", "CodigoFornecedor"},
                                       {"serie", "empcodbarse"},
                                       {"formapag", "DescEmp"}}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(hasIndex(table, index));
    }

    const auto seeds = [this] {
        return value("select group_concat(concat_ws('|',empresa,codigo,detalhada,precovenda,ativo,pesavel,"
                     "imfast,imprimeprecocozinha,id_empresa) order by recno) from estoque") +
               "\n" +
               value("select "
                     "group_concat(concat_ws('|',descricao,administracao,dias,ativo,usarvenda,usarboleto,"
                     "id_formapag=recno,ifnull(tipopagamento,'-')) order by recno separator ';') from "
                     "formapag");
    };
    const QString primeira = seeds();
    EXPECT_EQ(primeira.toStdString(),
              "Empresa|00001|Teste de Produto|10.0000|S|N|0|N|1\n"
              "DINHEIRO|0.00|0|S|S|S|1|DINHEIRO;VISA|3.50|30|S|S|S|1|-;REDESHOP|2.20|2|S|S|S|1|-;"
              "CREDICARD|4.00|30|S|S|S|1|-;AMERICAN|3.00|30|S|S|S|1|-;MASTER DINNER|4.00|30|S|S|S|1|-;"
              "BOLETO|0.00|0|S|S|S|1|-;TROCA|0.00|0|S|S|S|1|-;CHEQUE|0.00|0|S|S|S|1|-;"
              "TICKET ELETRONICO|0.00|0|S|S|S|1|-");

    StructureAll();
    EXPECT_EQ(seeds(), primeira);
    EXPECT_FALSE(messages->saw("Não foi"));
}

TEST_F(StructuringTest, ProductAndPaymentRowsOfOlderVersionsAreCompletedAndTheirChoicesKept)
{
    TGenericoDb& g = GenericoDbGlobal();
    g.CriaEmpresa();
    db->exec("create table estoque (recno int auto_increment primary key, codigo varchar(11), empresa "
             "varchar(15), descricao varchar(80), detalhada blob, ativo varchar(1), mva double(16,4), "
             "atualizado date)");
    db->exec("insert into estoque (codigo,empresa,descricao,detalhada,ativo,mva,atualizado) values "
             "('1','Empresa','Arroz',null,null,0,'2024-05-02'),"
             "('2','Empresa','Feijão','','',0,null),"
             "('3','Outra','Sal','Sal grosso','N',0,null)");
    db->exec("create table estoqueunidade (recno int auto_increment primary key, empresa varchar(15), "
             "id_estoque int)");
    db->exec("insert into estoqueunidade (empresa,id_estoque) values ('Velha',3),('',1)");
    db->exec("create table formapag (recno int auto_increment primary key, descricao varchar(30), "
             "id_formapag int, ativo varchar(1), usarboleto varchar(1))");
    db->exec("insert into formapag (descricao,id_formapag,ativo,usarboleto) values "
             "('PIX',0,'',null),('FIADO',null,'N','N'),('VALE',7,'S','')");

    g.CriaEstoque();
    g.CriaEstoqueUnidade();
    g.CriaFormaPag();

    // No seed goes into tables that already hold rows.
    EXPECT_EQ(count("select count(*) from estoque"), 3);
    EXPECT_EQ(count("select count(*) from formapag"), 3);
    EXPECT_EQ(value("select group_concat(concat_ws('|',codigo,ativo,detalhada,imfast,imprimeprecocozinha,"
                    "ifnull(id_empresa,'-'),ifnull(atualizadodatahora,'-')) order by recno separator ';') "
                    "from estoque"),
              "1|S|Arroz|0|N|1|2024-05-02 00:00:00;2|S|Feijão|0|N|1|-;3|N|Sal grosso|0|N|-|-");
    // The older Mva gains its decimals.
    db->exec("update estoque set mva=1.2345678 where codigo='2'");
    EXPECT_EQ(value("select mva from estoque where codigo='2'"), "1.2345678");
    EXPECT_EQ(value("select group_concat(empresa order by recno) from estoqueunidade"), "Outra,Empresa");
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',descricao,id_formapag=recno,id_formapag,ativo,usarvenda,"
              "usarboleto) order by recno separator ';') from formapag"),
        "PIX|1|1|S|S|S;FIADO|1|2|N|S|N;VALE|0|7|S|S|S");
}

TEST_F(StructuringTest, FoodServiceEditionSeedsTheServiceProductsAndTheCounterTableOnlyOnce)
{
    struct Edicao
    {
        QString anterior = std::exchange(EstadoVariaveis().NomeModulo, "Nivaro Rerazaz Tarvel");
        ~Edicao() { EstadoVariaveis().NomeModulo = anterior; }
    } tarvel;
    // A new database seeds its products before it has the restaurant tables.
    for (const bool comMesas : {false, true}) {
        SCOPED_TRACE(comMesas ? "com mesas" : "sem mesas");
        db->exec("drop table if exists estoque");
        db->exec("drop table if exists mesas");
        if (comMesas)
            db->exec("create table mesas (recno int auto_increment primary key, empresa varchar(15), mesa "
                     "varchar(10), situacao varchar(1))");
        GenericoDbGlobal().CriaEstoque();
        GenericoDbGlobal().CriaEstoque();
        EXPECT_EQ(
            value("select group_concat(concat_ws('|',codigo,descricao,tipoproduto) order by recno separator "
                  "';') from estoque"),
            "00001|Teste de Produto|Produto;TXSERVICO|TAXA DE SERVIÇOS|Serviço;"
            "TXENTREGA|TAXA DE ENTREGA|Serviço;COUVERT|COUVERT|Serviço;REPIQUE|REPIQUE|Serviço");
        if (comMesas) {
            EXPECT_EQ(value("select group_concat(concat_ws('|',empresa,mesa,situacao)) from mesas"),
                      "empresa|BLC|L");
        }
    }
}
