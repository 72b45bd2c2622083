#include "platform/sql/dataset.h"
#include "platform/sql/fault_injection.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

class DatasetTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table produto (recno int auto_increment primary key, nome varchar(60), "
                 "preco double(16,4), data date, momento datetime, obs text)");
        db->exec("insert into produto (nome, preco, data, momento) values "
                 "('Dipirona', 12.5, '2024-12-31', '2024-12-31 10:20:30'), ('Soro', null, null, null)");
        conn = db->connect();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

TEST_F(DatasetTest, ReadsFieldsInTheSystemsTextForms)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Dipirona");
    EXPECT_EQ(ds.fieldByName("preco").asString(), "12,5");
    EXPECT_DOUBLE_EQ(ds.fieldByName("preco").asFloat(), 12.5);
    EXPECT_EQ(ds.fieldByName("data").asString(), "31/12/2024");
    EXPECT_EQ(ds.fieldByName("momento").asString(), "31/12/2024 10:20:30");
    EXPECT_EQ(ds.fieldByName("nome").size(), 60);
    EXPECT_EQ(ds.fieldByName("obs").typeText(), "memo");
    EXPECT_EQ(ds.fieldByName("data").typeText(), "date");
    ds.next();
    EXPECT_TRUE(ds.fieldByName("preco").isNull());
    EXPECT_EQ(ds.fieldByName("data").asString(), "");
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_THROW(ds.fieldByName("nada"), FieldNotFound);
}

// Dates and moments as the server writes them read the same as through the format parser, and
// what the server may also hand over (zero dates, fractions of a second, a date-time shown in a
// text column, midnight) keeps its former reading.
TEST_F(DatasetTest, DatesAndMomentsInEveryFormTheServerGives)
{
    db->exec("create table agenda (recno int auto_increment primary key, dia date, momento datetime, "
             "fino datetime(3), texto varchar(30))");
    db->exec("set session sql_mode=''");
    const char* momentos[] = {"2024-02-29 23:59:59", "2000-01-01 00:00:00", "1999-12-31 12:00:01",
                              "2026-12-16 10:30:00", "0000-00-00 00:00:00"};
    for (const char* m : momentos)
        db->exec(QStringLiteral(
                     "insert into agenda (dia, momento, fino, texto) values ('%1', '%1', '%1.250', '%1')")
                     .arg(QString::fromLatin1(m)));
    db->exec("insert into agenda (texto) values ('31/12/2024 10:20'), ('  2024-12-31 ')");
    Dataset ds(conn.get());
    ds.setSql("select * from agenda order by recno");
    ds.open();
    const auto pelosFormatos = [](const QString& texto) {
        const QString t = texto.trimmed();
        if (t.isEmpty() || t.startsWith("0000-00-00"))
            return QDateTime();
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd",
                              "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"})
            if (const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f)); d.isValid())
                return d;
        return QDateTime();
    };
    const auto comoTexto = [](const QDateTime& d) {
        return !d.isValid()              ? QString()
               : d.time() == QTime(0, 0) ? d.date().toString("dd/MM/yyyy")
                                         : d.toString("dd/MM/yyyy HH:mm:ss");
    };
    for (; !ds.eof(); ds.next()) {
        for (const char* coluna : {"dia", "momento", "fino", "texto"}) {
            const Field& f = ds.fieldByName(coluna);
            const QString bruto = f.raw().value_or(QString());
            SCOPED_TRACE(std::string(coluna) + " = " + bruto.toStdString());
            const QDateTime esperado = pelosFormatos(bruto);
            EXPECT_EQ(f.asDateTime(), esperado);
            EXPECT_EQ(f.asDate(), esperado.date());
            if (QString(coluna) == "dia") {
                EXPECT_EQ(f.asString(),
                          esperado.isValid() ? esperado.date().toString("dd/MM/yyyy") : QString());
            } else if (QString(coluna) != "texto") {
                EXPECT_EQ(f.asString(), comoTexto(esperado));
            }
        }
    }
}

// Rows read elsewhere (another connection, another thread) open a dataset as the query itself
// would: the same fields, types and texts, the cursor on the first row; reopening keeps them.
TEST_F(DatasetTest, OpensOverRowsAlreadyRead)
{
    const QString sql = "select * from produto order by recno";
    Dataset lido(conn.get());
    lido.setSql(sql);
    lido.open();
    const auto outra = db->connect();
    Dataset ds(conn.get());
    ds.open(outra->query(sql));
    ASSERT_TRUE(ds.active());
    ASSERT_EQ(ds.recordCount(), 2);
    ASSERT_EQ(ds.fieldNames(), lido.fieldNames());
    for (; !lido.eof(); lido.next(), ds.next())
        for (int i = 0; i < ds.fieldCount(); ++i) {
            EXPECT_EQ(ds.field(i).asString(), lido.field(i).asString()) << i;
            EXPECT_EQ(ds.field(i).typeText(), lido.field(i).typeText()) << i;
        }
    EXPECT_TRUE(ds.eof());
    ds.close();
    ds.open(ResultSet{});
    EXPECT_TRUE(ds.active());
    EXPECT_TRUE(ds.isEmpty());
}

// Rows a caller keeps, read through a dataset without a copy: back as they were when the dataset
// goes, however it was walked, a change not posted left out and a calculated field too; a posted
// change (cached) stays in them.
TEST_F(DatasetTest, RowsLentToADatasetComeBackAsTheDatasetHoldsThem)
{
    const ResultSet lidas = conn->query("select * from produto order by recno");
    ASSERT_EQ(lidas.rows.size(), 2u);
    const auto mesmasColunas = [&lidas](const ResultSet& r) {
        ASSERT_EQ(r.columns.size(), lidas.columns.size());
        for (size_t c = 0; c < r.columns.size(); ++c) {
            EXPECT_EQ(r.columns[c].name, lidas.columns[c].name);
            EXPECT_EQ(r.columns[c].type, lidas.columns[c].type);
            EXPECT_EQ(r.columns[c].length, lidas.columns[c].length);
        }
    };
    struct Caso
    {
        const char* nome;
        std::function<void(Dataset&)> uso;
        std::function<void(ResultSet&)> esperado; // from the rows read
    };
    const Caso casos[] = {
        {"walked and read",
         [](Dataset& ds) {
             ds.last();
             ds.fieldByName("nome").asString();
         },
         {}},
        {"never walked", [](Dataset&) {}, {}},
        {"an edit not posted",
         [](Dataset& ds) {
             ds.edit();
             ds.fieldByName("nome").setAsString("Outro");
         },
         {}},
        {"an insert not posted",
         [](Dataset& ds) {
             ds.insert();
             ds.fieldByName("nome").setAsString("Novo");
         },
         {}},
        {"an edit posted in the cache",
         [](Dataset& ds) {
             ds.cachedUpdates = true;
             ds.next();
             ds.edit();
             ds.fieldByName("nome").setAsString("Soro 2");
             ds.post();
         },
         [](ResultSet& r) { r.rows[1][1] = QStringLiteral("Soro 2"); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ResultSet emprestadas = lidas;
        ResultSet esperado = lidas;
        if (caso.esperado)
            caso.esperado(esperado);
        {
            DatasetOverRows sobre(emprestadas);
            ASSERT_TRUE(sobre.dataset.active());
            ASSERT_EQ(sobre.dataset.recordCount(), 2);
            EXPECT_EQ(sobre.dataset.fieldByName("nome").asString(), "Dipirona");
            caso.uso(sobre.dataset);
        }
        mesmasColunas(emprestadas);
        EXPECT_EQ(emprestadas.rows, esperado.rows);
    }
    // A calculated field is the dataset's own.
    ResultSet emprestadas = lidas;
    Dataset ds(conn.get());
    ds.addCalculatedField("dobro", FieldType::Float);
    ds.onCalcFields = [](Dataset& d) {
        d.fieldByName("dobro").setAsFloat(2 * d.fieldByName("preco").asFloat());
    };
    ds.open(std::move(emprestadas));
    EXPECT_DOUBLE_EQ(ds.fieldByName("dobro").asFloat(), 25);
    emprestadas = ds.release();
    EXPECT_FALSE(ds.active());
    mesmasColunas(emprestadas);
    EXPECT_EQ(emprestadas.rows, lidas.rows);
    EXPECT_TRUE(ds.release().rows.empty());
}

// The current record's fields read its row's values whichever way the cursor reached it, while
// other rows are shown or searched beside it, and through an edit, a cancel, a post (cached), an
// insert and a removal; the views hear of a removal with the removed record still current.
TEST_F(DatasetTest, TheCurrentRecordReadsItsRowWhicheverWayItCameThere)
{
    db->exec("insert into produto (nome, preco) values ('Gaze', 3.25), ('Luva', 7)");
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    ds.cachedUpdates = true;
    ASSERT_EQ(ds.recordCount(), 4);
    const int nome = ds.fieldByName("nome").index();
    // What each record must read: its row as the dataset holds it.
    const auto corrente = [&ds] {
        QStringList valores;
        for (int i = 0; i < ds.fieldCount(); ++i)
            valores << ds.field(i).raw().value_or("<null>");
        return valores.join('|');
    };
    const auto daLinha = [&ds](int linha) {
        QStringList valores;
        for (int i = 0; i < ds.fieldCount(); ++i)
            valores << ds.rawAt(linha, i).value_or("<null>");
        return valores.join('|');
    };
    QStringList removidoOuvido;
    ds.addObserver(this, [&](const DatasetChange& c) {
        if (c.kind == DatasetChange::Kind::RowRemoved)
            removidoOuvido << ds.fieldByName("nome").asString();
    });
    struct Passo
    {
        const char* nome;
        std::function<void()> faz;
        const char* esperado; // the current record's name afterwards
    };
    const Passo passos[] = {
        {"first", [&] { ds.first(); }, "Dipirona"},
        {"next", [&] { ds.next(); }, "Soro"},
        {"another row shown", [&] { EXPECT_EQ(ds.displayTextAt(2, nome), "Gaze"); }, "Soro"},
        {"last", [&] { ds.last(); }, "Luva"},
        {"prior", [&] { ds.prior(); }, "Gaze"},
        {"set record number", [&] { ds.setRecNo(1); }, "Dipirona"},
        {"located by a number's text", [&] { EXPECT_TRUE(ds.locate({"preco"}, {"7"})); }, "Luva"},
        {"not located", [&] { EXPECT_FALSE(ds.locate({"nome"}, {"Nada"})); }, "Luva"},
        {"edited",
         [&] {
             ds.edit();
             ds.fieldByName("nome").setAsString("Luva P");
         },
         "Luva P"},
        {"another row shown while editing", [&] { EXPECT_EQ(ds.displayTextAt(0, nome), "Dipirona"); },
         "Luva P"},
        {"cancelled", [&] { ds.cancel(); }, "Luva"},
        {"edited and posted",
         [&] {
             ds.fieldByName("nome").setAsString("Luva M");
             ds.post();
         },
         "Luva M"},
        {"inserted", [&] { ds.insert(); }, "<null>"},
        {"insert cancelled", [&] { ds.cancel(); }, "Luva M"},
        {"first again", [&] { ds.first(); }, "Dipirona"},
        {"removed", [&] { ds.remove(); }, "Soro"},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.nome);
        passo.faz();
        EXPECT_EQ(ds.fieldByName("nome").raw().value_or("<null>"), passo.esperado);
        if (ds.state() == Dataset::State::Browse) {
            EXPECT_EQ(corrente(), daLinha(ds.recNo() - 1));
        }
    }
    // The insert cancelled (its record empty) and the removal.
    EXPECT_EQ(removidoOuvido, (QStringList{"", "Dipirona"}));
    ds.removeObserver(this);
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DatasetTest, PostWritesEditsInsertsAndDeletesBackWithEscaping)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    ds.edit();
    ds.fieldByName("nome").setAsString("D'água \\ 1");
    ds.fieldByName("data").setAsString("01/02/2025");
    ds.post();
    EXPECT_EQ(db->value("select nome from produto where recno=1"), "D'água \\ 1");
    EXPECT_EQ(db->value("select data from produto where recno=1"), "2025-02-01");

    int newRecords = 0;
    ds.onNewRecord = [&](Dataset& d) {
        ++newRecords;
        d.fieldByName("preco").setAsFloat(3.25);
    };
    ds.append();
    ds.fieldByName("nome").setAsString("Novo");
    ds.post();
    EXPECT_EQ(newRecords, 1);
    EXPECT_EQ(ds.fieldByName("recno").asInteger(), 3);
    EXPECT_EQ(db->value("select preco from produto where nome='Novo'"), "3.2500");

    ASSERT_TRUE(ds.locate({"nome"}, {"soro"}));
    ds.remove();
    EXPECT_EQ(db->value("select count(*) from produto"), "2");
}

// A float column set from a double holds the text Qt's 17-digit writer gives it: whole numbers
// (written by their digits) up to where that writer turns to an exponent, negative zero, numbers
// past the range a double keeps whole and fractions alike. The text is what a post sends.
TEST_F(DatasetTest, AFloatSetHoldsTheTextOfItsDigits)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    ds.edit();
    const double valores[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              11.0,
                              -250.0,
                              999999999999999.0,
                              -999999999999999.0,
                              1e15,
                              1e16,
                              1e17,
                              9007199254740993.0,
                              0.5,
                              10.25,
                              0.1,
                              -3.0000000000000004,
                              999999999999999.5,
                              1e300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double v : valores) {
        SCOPED_TRACE(v);
        ds.fieldByName("preco").setAsFloat(v);
        EXPECT_EQ(ds.fieldByName("preco").raw().value_or("(nulo)"), QString::number(v, 'g', 17));
    }
    ds.cancel();
}

TEST_F(DatasetTest, BeforePostCanRefuseAndCachedUpdatesWaitForApply)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    ds.beforePost = [](Dataset& d) {
        if (d.fieldByName("nome").asString().isEmpty())
            throw std::runtime_error("nome vazio");
    };
    ds.edit();
    ds.fieldByName("nome").setAsString("");
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Dipirona");

    ds.beforePost = nullptr;
    ds.cachedUpdates = true;
    ds.edit();
    ds.fieldByName("nome").setAsString("Depois");
    ds.post();
    EXPECT_EQ(db->value("select nome from produto where recno=1"), "Dipirona");
    ds.applyUpdates();
    EXPECT_EQ(db->value("select nome from produto where recno=1"), "Depois");
}

TEST_F(DatasetTest, ServerErrorsPassThroughUnchangedAndFaultsCanBeInjected)
{
    Dataset ds(conn.get());
    ds.setSql("select * from nao_existe");
    try {
        ds.open();
        FAIL();
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.message().contains("doesn't exist")) << e.message().toStdString();
        EXPECT_TRUE(e.isMissingTable());
    }
    FaultInjection::add(
        {"produto", "Table './x/produto' is marked as crashed and should be repaired", 1194, 2});
    ds.setSql("select * from produto");
    EXPECT_THROW(ds.open(), SqlError);
    EXPECT_THROW(ds.open(), SqlError);
    EXPECT_NO_THROW(ds.open());

    FaultInjection::add({"", "Lost connection to server during query", 2013, 1});
    EXPECT_THROW(conn->execute("update produto set nome='x' where recno=1"), SqlError);
    EXPECT_FALSE(conn->connected());
    EXPECT_NO_THROW(conn->execute("update produto set nome='x' where recno=1"));
}

TEST_F(DatasetTest, CalculatedFieldsAndFieldEvents)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.addCalculatedField("dobro", FieldType::Float);
    ds.onCalcFields = [](Dataset& d) {
        d.fieldByName("dobro").setAsFloat(d.fieldByName("preco").asFloat() * 2);
    };
    ds.open();
    EXPECT_DOUBLE_EQ(ds.fieldByName("dobro").asFloat(), 25.0);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);

    Field& nome = ds.fieldByName("nome");
    nome.onSetText = [](Field& f, const QString& t) { f.setAsString(t.toUpper()); };
    QStringList validated;
    nome.onValidate = [&](Field& f) { validated << f.asString(); };
    nome.onGetText = [](Field&, QString& t, bool) { t = "<" + t + ">"; };
    nome.setAsString("novalgina");
    EXPECT_EQ(nome.asString(), "NOVALGINA");
    EXPECT_EQ(nome.displayText(), "<NOVALGINA>");
    EXPECT_EQ(validated, QStringList{"NOVALGINA"});
}

TEST_F(DatasetTest, FieldsAndTheirHandlersSurviveCloseOpenAndRefresh)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    Field& nome = ds.fieldByName("nome");
    nome.onGetText = [](Field&, QString& t, bool) { t = "<" + t + ">"; };
    int validated = 0;
    nome.onValidate = [&](Field&) { ++validated; };

    db->exec("update produto set nome='Dipirona 500' where recno=1");
    ds.refresh();
    EXPECT_EQ(&ds.fieldByName("nome"), &nome);
    EXPECT_EQ(nome.displayText(), "<Dipirona 500>");

    ds.close();
    EXPECT_TRUE(nome.isNull()); // a closed query has no values, but the kept field is still valid
    EXPECT_THROW(nome.setAsString("x"), DatasetError);
    ds.setSql("select nome, recno from produto order by recno desc"); // other order and position
    ds.open();
    EXPECT_EQ(&ds.fieldByName("nome"), &nome);
    EXPECT_EQ(nome.index(), 0);
    EXPECT_EQ(nome.displayText(), "<Soro>");
    nome.setAsString("Soro 1");
    EXPECT_EQ(validated, 1);

    // A column the new query lacks reads null; it comes back with its handler when the column does.
    ds.cancel();
    ds.setSql("select recno from produto");
    ds.open();
    EXPECT_TRUE(nome.isNull());
    EXPECT_FALSE(ds.findField("nome"));
    ds.setSql("select * from produto order by recno");
    ds.open();
    EXPECT_EQ(&ds.fieldByName("nome"), &nome);
    EXPECT_EQ(nome.displayText(), "<Dipirona 500>");
}

// A wide record finds its fields by name in any case, the first of a repeated name, and a reopen
// with other columns finds only what the new reading shows.
TEST_F(DatasetTest, WideRecordsFindFieldsByNameAcrossReopens)
{
    QStringList colunas;
    for (int i = 0; i < 20; ++i)
        colunas << QStringLiteral("%1 as Coluna%1").arg(i);
    Dataset ds(conn.get());
    ds.setSql("select " + colunas.join(", ") + ", 'segundo' as coluna3, 'ç' as Ação from produto limit 1");
    ds.open();
    ASSERT_EQ(ds.fieldCount(), 22);
    EXPECT_EQ(ds.fieldByName("COLUNA19").asInteger(), 19);
    EXPECT_EQ(ds.fieldByName("coluna3").asInteger(), 3); // the first of the name
    EXPECT_EQ(ds.fieldByName("AÇÃO").asString(), "ç");
    EXPECT_FALSE(ds.findField("coluna20"));

    // The same reading again keeps its fields and finds them as before; the same names in another
    // order find each where it now is.
    Field& coluna19 = ds.fieldByName("coluna19");
    const QString mesma = ds.sql();
    for (const QString& sql : {mesma, "select 'segundo' as coluna3, 'ç' as Ação, " + colunas.join(", ") +
                                          " from produto limit 1"}) {
        SCOPED_TRACE(sql.toStdString());
        ds.close();
        ds.setSql(sql);
        ds.open();
        EXPECT_EQ(&ds.fieldByName("COLUNA19"), &coluna19);
        EXPECT_EQ(coluna19.asInteger(), 19);
        EXPECT_EQ(ds.fieldByName("coluna3").asString(), sql == mesma ? "3" : "segundo"); // the first
        EXPECT_EQ(ds.fieldByName("AÇÃO").asString(), "ç");
        EXPECT_EQ(ds.fieldByName("coluna0").index(), sql == mesma ? 0 : 2);
    }

    ds.close();
    colunas.clear();
    for (int i = 5; i < 25; ++i)
        colunas << QStringLiteral("%1 * 10 as coluna%1").arg(i);
    ds.setSql("select " + colunas.join(", ") + " from produto limit 1");
    ds.open();
    EXPECT_FALSE(ds.findField("coluna3"));
    EXPECT_EQ(ds.fieldByName("coluna24").asInteger(), 240);
    EXPECT_EQ(ds.fieldByName("Coluna5").index(), 0);
}

TEST_F(DatasetTest, BinaryColumnsAreReadAndWrittenAsBytes)
{
    db->exec(
        "create table imagem (recno int auto_increment primary key, nome varchar(20) collate utf8mb4_bin, "
        "foto longblob, chave varbinary(8))");
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes.append("\\'\"\r\n", 5);

    Dataset ds(conn.get());
    ds.setSql("select * from imagem");
    ds.open();
    ds.append();
    ds.fieldByName("nome").setAsString("ação");
    ds.fieldByName("foto").setAsBytes(bytes);
    ds.fieldByName("chave").setAsBytes(QByteArray("\x00\xff\x80", 3));
    ds.post();
    EXPECT_EQ(db->value("select hex(foto) from imagem"), QString::fromLatin1(bytes.toHex().toUpper()));
    EXPECT_EQ(db->value("select hex(chave) from imagem"), "00FF80");

    Dataset lido(conn.get());
    lido.setSql("select * from imagem");
    lido.open();
    EXPECT_EQ(lido.fieldByName("foto").type(), FieldType::Blob);
    EXPECT_EQ(lido.fieldByName("foto").asBytes(), bytes);
    EXPECT_EQ(lido.fieldByName("chave").asBytes(), QByteArray("\x00\xff\x80", 3));
    // A text column with a binary collation is still text.
    EXPECT_EQ(lido.fieldByName("nome").type(), FieldType::String);
    EXPECT_EQ(lido.fieldByName("nome").asString(), "ação");
    EXPECT_EQ(SqlBytesLiteral(QByteArray("\x01\xfe", 2)), "x'01fe'");

    // Updating another column leaves the bytes as they were.
    lido.edit();
    lido.fieldByName("nome").setAsString("b");
    lido.post();
    EXPECT_EQ(db->value("select hex(foto) from imagem"), QString::fromLatin1(bytes.toHex().toUpper()));
}

TEST_F(DatasetTest, TextKeptInABinaryColumnReadsWithItsAccents)
{
    // Memos stored as blobs: UTF-8 today, Windows-1252 in the shop's old rows.
    db->exec("create table nota_memo (recno int primary key, obs blob)");
    struct Caso
    {
        const char* hex;
        QString texto;
    };
    const Caso casos[] = {
        {"6F627365727661C3A7C3A36F", QString::fromUtf8("observação")}, // UTF-8
        {"6F627365727661E7E36F", QString::fromUtf8("observação")},     // Windows-1252
        {"80203130", QString::fromUtf8("€ 10")},                       // 0x80 is the euro there
        {"707265C3A7", QString::fromUtf8("preç")},                     // UTF-8 at the very end
        {"41C3", QString::fromUtf8("AÃ")},                             // cut sequence: old row
        {"", QString()},
    };
    for (int i = 0; i < int(std::size(casos)); ++i)
        db->exec(QString("insert into nota_memo values (%1, x'%2')").arg(i).arg(casos[i].hex));
    Dataset ds(conn.get());
    ds.setSql("select * from nota_memo order by recno");
    ds.open();
    ASSERT_EQ(ds.fieldByName("obs").type(), FieldType::Blob);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        EXPECT_EQ(ds.textAt(i, 1).value_or("null"), casos[i].texto) << casos[i].hex;
        ds.setRecNo(i + 1);
        EXPECT_EQ(ds.fieldByName("obs").asString(), casos[i].texto) << casos[i].hex;
        // The bytes stay as stored: the decoding is for reading only.
        EXPECT_EQ(ds.fieldByName("obs").asBytes().toHex().toUpper(), QByteArray(casos[i].hex));
    }
    // Text columns are untouched.
    EXPECT_EQ(ds.textAt(0, 0), "0");
}

TEST_F(DatasetTest, ApplyUpdatesWritesAllOrNothingAndKeepsThePendingChanges)
{
    db->exec("create unique index nome_unico on produto (nome)");
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.cachedUpdates = true;
    ds.open();
    ds.edit();
    ds.fieldByName("nome").setAsString("Dipirona Gotas");
    ds.post();
    ds.last();
    ds.remove(); // Soro
    ds.append();
    ds.fieldByName("nome").setAsString("Dipirona Gotas"); // clashes with the first change
    ds.post();

    EXPECT_THROW(ds.applyUpdates(), SqlError);
    EXPECT_EQ(db->value("select group_concat(nome order by recno) from produto"), "Dipirona,Soro");

    // Mended, the same pending changes go in whole.
    ASSERT_TRUE(ds.locate({"nome"}, {"Dipirona Gotas"}));
    ds.last();
    ds.fieldByName("nome").setAsString("Dipirona Xarope");
    ds.post();
    ds.applyUpdates();
    EXPECT_EQ(db->value("select group_concat(nome order by recno) from produto"),
              "Dipirona Gotas,Dipirona Xarope");
    EXPECT_FALSE(ds.fieldByName("recno").isNull());
    ds.applyUpdates(); // nothing left to write
    EXPECT_EQ(db->value("select count(*) from produto"), "2");
}

TEST_F(DatasetTest, MisuseIsReportedAsTypedPlatformErrors)
{
    Dataset semConexao;
    semConexao.setSql("select 1");
    EXPECT_THROW(semConexao.open(), DatasetError);
    Dataset fechado(conn.get());
    EXPECT_THROW(fechado.next(), DatasetError);
    EXPECT_THROW(fechado.edit(), DatasetError);
    Dataset expressao(conn.get());
    expressao.setSql("select 1 as um");
    expressao.open();
    expressao.edit();
    expressao.fieldByName("um").setAsInteger(2);
    EXPECT_THROW(expressao.post(), DatasetError);
}

// The events a data module binds fire in the order the original components fire them: before
// and after insert around the new record's defaults, after edit once the row is in edit,
// before scroll only when the cursor really moves, after cancel at the end of a cancel.
TEST_F(DatasetTest, InsertEditScrollAndCancelEventsFireInOrder)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.open();
    QStringList log;
    ds.beforeInsert = [&](Dataset& d) { log << "beforeInsert:" + QString::number(d.recordCount()); };
    ds.onNewRecord = [&](Dataset&) { log << "onNewRecord"; };
    ds.afterInsert = [&](Dataset& d) { log << (d.state() == Dataset::State::Insert ? "afterInsert" : "?"); };
    ds.beforeEdit = [&](Dataset&) { log << "beforeEdit"; };
    ds.afterEdit = [&](Dataset& d) { log << (d.state() == Dataset::State::Edit ? "afterEdit" : "?"); };
    ds.beforeScroll = [&](Dataset& d) { log << "beforeScroll:" + QString::number(d.recNo()); };
    ds.afterCancel = [&](Dataset&) { log << "afterCancel"; };

    ds.next();
    ds.setRecNo(2); // already there: no scroll
    ds.first();
    ds.edit();
    ds.cancel();
    ds.insert();
    ds.cancel();
    EXPECT_EQ(log, QStringList({"beforeScroll:1", "beforeScroll:2", "beforeEdit", "afterEdit", "afterCancel",
                                "beforeInsert:2", "onNewRecord", "afterInsert", "afterCancel"}));

    // A refusal before the insert adds no row.
    ds.beforeInsert = [](Dataset&) { throw std::runtime_error("recusado"); };
    EXPECT_THROW(ds.insert(), std::runtime_error);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

// A unit of work whose rules cancel the edit and refuse: nothing is written, the record stays
// cancelled, and the rows around a cancelled insert keep their own values.
TEST_F(DatasetTest, UnitOfWorkCancelledByItsRulesStaysCancelled)
{
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.unitOfWork = true;
    ds.open();
    ds.beforePost = [](Dataset& d) {
        d.cancel();
        throw std::runtime_error("recusado");
    };
    ds.first();
    ds.insert(); // before the first row
    ds.fieldByName("nome").setAsString("Novo");
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Dipirona");
    ds.edit();
    ds.fieldByName("nome").setAsString("Outro");
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Dipirona");
    EXPECT_EQ(db->value("select count(*) from produto"), "2");
    EXPECT_EQ(db->value("select nome from produto where recno=1"), "Dipirona");
}

// A unit of work: what the events write and the row itself are one transaction. A failure in
// the after-event takes the row's write back and leaves the record pending with its values.
TEST_F(DatasetTest, UnitOfWorkPostAndDeleteLeaveNothingHalfWritten)
{
    db->exec("create table registro (recno int auto_increment primary key, nota varchar(60))");
    Dataset ds(conn.get());
    ds.setSql("select * from produto order by recno");
    ds.unitOfWork = true;
    ds.open();
    bool falhar = true;
    ds.beforePost = [&](Dataset&) { conn->execute("insert into registro (nota) values ('antes')"); };
    ds.afterPost = [&](Dataset&) {
        conn->execute("insert into registro (nota) values ('depois')");
        if (falhar)
            throw std::runtime_error("cascata falhou");
    };
    // Only a committed unit is announced.
    int gravados = 0;
    ds.afterCommit = [&gravados](Dataset&) { ++gravados; };
    ds.insert();
    ds.fieldByName("nome").setAsString("Novo");
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(db->value("select count(*) from produto"), "2");
    EXPECT_EQ(db->value("select count(*) from registro"), "0");
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(ds.fieldByName("nome").asString(), "Novo");
    EXPECT_EQ(gravados, 0);

    falhar = false;
    ds.post();
    EXPECT_EQ(db->value("select count(*) from produto where nome='Novo'"), "1");
    EXPECT_EQ(db->value("select count(*) from registro"), "2");
    EXPECT_EQ(gravados, 1);
    ds.afterCommit = nullptr;

    // A delete whose after-event fails keeps the row on the server and in the list.
    ds.afterDelete = [&](Dataset&) {
        conn->execute("delete from registro");
        throw std::runtime_error("estorno falhou");
    };
    ds.first();
    EXPECT_THROW(ds.remove(), std::runtime_error);
    EXPECT_EQ(db->value("select count(*) from produto"), "3");
    EXPECT_EQ(db->value("select count(*) from registro"), "2");
    EXPECT_EQ(ds.recordCount(), 3);
}

// An update or a delete finds its row by the key as read from the server (or as last written
// there), whatever the record went through here before, and an update writes only the columns
// that changed: a column another workstation changed meanwhile is left as that one wrote it.
TEST_F(DatasetTest, UpdatesAndDeletesFindTheRowByItsKeyAsReadAndWriteOnlyWhatChanged)
{
    auto produtos = [&] {
        return db->value("select group_concat(recno,':',nome order by recno) from produto");
    };
    struct Caso
    {
        const char* nome;
        bool cached;
        std::function<void(Dataset&)> passos;
        const char* esperado;
    };
    // Another workstation renames the row while its edit here is cancelled: only the column edited
    // afterwards is written.
    const auto cancelarEEditarOutra = [&](Dataset& ds) {
        ds.edit();
        ds.fieldByName("nome").setAsString("Cancelada");
        ds.cancel();
        db->exec("update produto set nome='Outra estação' where recno=1");
        ds.edit();
        ds.fieldByName("preco").setAsFloat(7);
        ds.post();
    };
    const Caso casos[] = {
        {"key changed twice before the pending update is applied", true,
         [](Dataset& ds) {
             ds.edit();
             ds.fieldByName("recno").setAsInteger(10);
             ds.post();
             ds.edit();
             ds.fieldByName("recno").setAsInteger(11);
             ds.fieldByName("nome").setAsString("Dipirona Gotas");
             ds.post();
         },
         "2:Soro,11:Dipirona Gotas"},
        {"key changed and written, then the row edited again", false,
         [](Dataset& ds) {
             ds.edit();
             ds.fieldByName("recno").setAsInteger(10);
             ds.post();
             ds.edit();
             ds.fieldByName("nome").setAsString("Dipirona Gotas");
             ds.post();
         },
         "2:Soro,10:Dipirona Gotas"},
        {"an edit cancelled, then another column edited", false, cancelarEEditarOutra,
         "1:Outra estação,2:Soro"},
        {"an edit cancelled, then another column edited, pending", true, cancelarEEditarOutra,
         "1:Outra estação,2:Soro"},
        {"a row never edited deleted", false, [](Dataset& ds) { ds.remove(); }, "2:Soro"},
        {"a row never edited deleted, pending", true, [](Dataset& ds) { ds.remove(); }, "2:Soro"},
        {"a row edited and then deleted, pending", true,
         [](Dataset& ds) {
             ds.edit();
             ds.fieldByName("recno").setAsInteger(10);
             ds.post();
             ds.remove();
         },
         "2:Soro"},
        {"a row inserted, written, and edited", false,
         [](Dataset& ds) {
             ds.last();
             ds.append();
             ds.fieldByName("nome").setAsString("Novo");
             ds.post();
             ds.edit();
             ds.fieldByName("recno").setAsInteger(20);
             ds.post();
             ds.first();
         },
         "1:Dipirona,2:Soro,20:Novo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec("delete from produto");
        db->exec("insert into produto (recno, nome, preco) values (1, 'Dipirona', 12.5), (2, 'Soro', null)");
        Dataset ds(conn.get());
        ds.setSql("select * from produto order by recno");
        ds.cachedUpdates = caso.cached;
        ds.open();
        caso.passos(ds);
        ds.applyUpdates();
        EXPECT_EQ(produtos(), caso.esperado);
        if (QString(caso.nome).startsWith("an edit cancelled")) {
            EXPECT_EQ(db->value("select preco from produto where recno=1"), "7.0000");
        }
    }
}
