/*
 * Exercises the record helpers against a real database: closing datasets, cloning rows, drawing
 * codes, summing columns and repairing derived figures. A typical test builds or empties its
 * tables through db, calls a helper that works on the global connection, then reads the result
 * back with one SQL value, often a group_concat that packs several rows into a single string.
 * Steps inside a test depend on each other, because cloned rows, drawn codes and injected faults
 * stay in effect for the assertions that follow. Messages and progress reports are captured and
 * checked as data, and the tests of concurrent draws open connections of their own.
 */
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/session/globais.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "support/qvdb_connections.h"
#include "support/saques_concorrentes.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

class RecordUtilitiesTest : public ZefraTest
{
protected:
    QString hint() const override { return "ru"; }
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to
        // check for it before using db. Tests that are skipped leave rede null.
        if (IsSkipped())
            return;
        PastaSistema = "/opt/" + db->name();
        rede = &QvDbGlobal().Rede;
    }

    // Points into the global database object and is not owned here. The datasets under test are
    // built on it.
    Connection* rede = nullptr;
};

TEST_F(RecordUtilitiesTest, LiberarDatasetsClosesWhatItIsGivenAndIgnoresTheRest)
{
    db->exec("create table t (recno int auto_increment primary key, nome varchar(10))");
    db->exec("insert into t (nome) values ('a')");
    Dataset aberto(rede);
    aberto.setSql("select * from t");
    aberto.open();
    // Leaves an edit pending with "b" in the buffer. Closing must discard it, which is why the row
    // is still "a" at the end.
    aberto.edit();
    aberto.fieldByName("nome").setAsString("b");
    auto dono = std::make_unique<Dataset>(rede);
    // This query names a table the test does not create, and the dataset is not opened, so
    // releasing it must not try to run it.
    dono->setSql("select * from nada_disso");
    Dataset fechado;
    // The arguments are of three kinds: a dataset held by value is closed but stays usable as an
    // object, an owning pointer is emptied, and a literal null is passed over. The next call
    // covers a dataset with neither connection nor query.
    LiberarDatasets(aberto, dono, nullptr);
    LiberarDatasets(fechado);
    EXPECT_FALSE(aberto.active());
    EXPECT_EQ(dono, nullptr);
    EXPECT_EQ(db->value("select nome from t"), "a");
}

TEST_F(RecordUtilitiesTest, ClonarRegistroCopiesDocumentsWithTheirOverrides)
{
    tabelasVazias({"venda", "vendadet"});
    // The profile link of an item is never cloned; the schema's items do not carry it yet.
    db->exec("alter table vendadet add idc_perfil int");
    db->exec("insert into venda (numero, tipo, total, data) values ('VN-1', 'V', 12.5, '2024-12-31')");
    db->exec("insert into vendadet (numero, tipo, codigo, idc_perfil) values ('VN-1','V','A',7), "
             "('VN-1','V','B',8)");

    Dataset cabecalho(rede);
    cabecalho.setSql("select * from venda");
    cabecalho.open();
    // The column and value pairs replace what the source row holds: numero becomes OR-1 and tipo
    // becomes O, while total and data are copied. "Tipo" is spelled unlike the column, so the
    // match must ignore case. The table started empty, so the source is recno 1 and the clone
    // recno 2.
    EXPECT_TRUE(ClonarRegistro(cabecalho, nullptr, "venda", "numero", "OR-1", "Tipo", "O", "1", ""));
    EXPECT_EQ(db->value("select concat(numero,'|',tipo,'|',total,'|',data) from venda where recno=2"),
              "OR-1|O|12.5000|2024-12-31");
    EXPECT_EQ(UltimoRecno, "2");

    Dataset itens(rede);
    itens.setSql("select * from vendadet where numero='VN-1'");
    itens.open();
    // One call clones each row of the open dataset, here items A and B. The expected "AO-,BO-"
    // reads as code, new type, and a dash for the null idc_perfil, although the sources held 7 and
    // 8.
    ClonarRegistro(itens, nullptr, "vendadet", "numero", "OR-1", "tipo", "O", "", "");
    EXPECT_EQ(db->value("select group_concat(concat(codigo,tipo,ifnull(idc_perfil,'-')) order by recno) from "
                        "vendadet where numero='OR-1'"),
              "AO-,BO-");

    // Mode "0" keeps every column, keys included (history tables; this one is the test's own).
    db->exec("create table vendadethst like vendadet");
    // With no overrides and mode "0", recno and idc_perfil arrive unchanged: recno 1, code A,
    // profile 7 gives "1A7".
    ClonarRegistro(itens, nullptr, "vendadethst", "", "", "", "", "0", "");
    EXPECT_EQ(
        db->value("select group_concat(concat(recno,codigo,idc_perfil) order by recno) from vendadethst"),
        "1A7,2B8");
}

TEST_F(RecordUtilitiesTest, ClonarRegistroOfACustomerGivesANewCustomerToRename)
{
    tabelasVazias({"cliente"});
    // A logo is never cloned; the schema's customers do not carry one yet.
    db->exec("alter table cliente add logomarca blob");
    // The values stress quoting and formatting. The backslashes are halved once by C++ and once by
    // SQL, so the stored text is linha\1, and the doubled quote is stored as one. A clone that
    // failed to escape either again would alter the text or break its insert.
    db->exec(
        "insert into cliente (id_cliente, codigo, fantasia, nome, clienteDesde, nascimento, limitecredito, "
        "emailconfirmadoquando, historico, logomarca) values (41, '41', 'Farmácia Sol', 'José D''Ávila', "
        "'2020-01-01', '1980-05-17', 1500.5, '2024-12-31 10:20:30', 'linha\\\\1', 'png')");
    Dataset origem(rede);
    origem.setSql("select * from cliente");
    origem.open();
    // The key column is left empty while a new value is given, and for this table that text lands
    // in fantasia.
    EXPECT_TRUE(ClonarRegistro(origem, nullptr, "cliente", "", "CLONE ALTERE AQUI O NOME FANTASIA", "", "",
                               "1", "update"));
    EXPECT_EQ(UltimoRecno, "2");
    // The clone is a customer since the server's date, which the connection read.
    const QString hoje = db->value("select curdate()");
    // Three columns differ from the source besides fantasia: id_cliente moves from 41 to 42,
    // clientedesde becomes today, and logomarca is null. The codigo stays 41, so it is not made
    // unique by the clone.
    EXPECT_EQ(
        db->value("select concat_ws('|', id_cliente, codigo, fantasia, nome, clientedesde, nascimento, "
                  "limitecredito, emailconfirmadoquando, historico, ifnull(logomarca,'-')) from cliente "
                  "where recno=2"),
        "42|41|CLONE ALTERE AQUI O NOME FANTASIA|José D'Ávila|" + hoje +
            "|1980-05-17|1500.50|2024-12-31 10:20:30|linha\\1|-");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(RecordUtilitiesTest, CamposComunsListsTheSourceColumnsTheTargetAlsoHas)
{
    tabelasVazias({"caixa"});
    // The capture's copy of the till, with some of its columns: a table of the test's own.
    db->exec("create table ftpcaixa (recno int, valor double, empresa varchar(15), dataemissao date)");
    db->exec("create table vazia (outra int)");
    // The result is a column list ready for SQL, with a space on both sides of each name. The
    // source's recno is left out, and the order is not the source's, where valor comes before
    // empresa.
    EXPECT_EQ(CamposComuns("ftpcaixa", "caixa", "captura", "rede"), " empresa , dataemissao , valor ");
    // With no column in common the result is fully empty, without stray spaces or commas, so a
    // caller can test for it.
    EXPECT_EQ(CamposComuns("vazia", "caixa", "local", "rede"), "");
}

TEST_F(RecordUtilitiesTest, ProximoCodigoGivesTheNextFreeCode)
{
    tabelasVazias({"estoque", "cliente", "petanimal"});
    // Code 9999 belongs to another company and must not influence the draws for LOJA.
    db->exec("insert into estoque (codigo, empresa) values ('997','LOJA'), ('998','LOJA'), ('5000','LOJA'), "
             "('9999','OUTRA')");
    db->exec("insert into cliente (codigo) values ('0000000041'), ('7')");
    db->exec("insert into petanimal (codigo) values ('41')");

    // The mask sets the width and the ceiling: 5000 does not fit in three digits, so the highest
    // code that counts is 998 and the next is 999.
    EXPECT_EQ(ProximoCodigo("estoque", "LOJA", "999"), "999");
    // Without a mask the highest code, 5000, leads to 5001, padded to ten digits.
    EXPECT_EQ(ProximoCodigo("estoque", "LOJA", ""), "0000005001");
    // A company with no codes starts at 1, padded to the four characters of its mask.
    EXPECT_EQ(ProximoCodigo("estoque", "NOVA", "0999"), "0001");
    db->exec("insert into estoque (codigo, empresa) values ('999','LOJA')");
    // Once 999 is stored the three-digit range is used up, and the answer is "000" rather than a
    // wider code.
    EXPECT_EQ(ProximoCodigo("estoque", "LOJA", "999"), "000");
    EXPECT_EQ(ProximoCodigo("cliente", "", ""), "0000000042");
    // The name passed is "pet" but the codes are read from petanimal, and this result is not
    // padded, unlike the customer's.
    EXPECT_EQ(ProximoCodigo("pet", "", ""), "42");
    // Here the answer is an empty string, not an error, so callers have to handle a missing
    // suggestion.
    EXPECT_EQ(ProximoCodigo("fornec", "", ""), "");
}

TEST_F(RecordUtilitiesTest, ProximoCodigoDrawnInsideAUnitOnAFreshDatabaseKeepsTheUnitWhole)
{
    // A customer saved with a suggested code draws it inside the save's unit; on a database that
    // has drawn no code before, the draw must neither fail the unit nor commit half of it.
    tabelasVazias({"cliente"});
    // Removes the table behind the draw, so the draw has to cope with its absence in the middle of
    // a unit. In MySQL, creating a table commits the open transaction of the same connection,
    // which is how half a unit could become permanent.
    db->exec("drop table if exists proximocodigo");
    db->exec("insert into cliente (codigo) values ('0000000041')");
    QString codigo;
    EXPECT_NO_THROW(RunInTransaction(*rede, [&] {
        // The code 'x' is not a number, so the highest stored code is still 41 and the draw gives
        // 42.
        rede->execute("insert into cliente (codigo,fantasia) values ('x','PRIMEIRO')");
        codigo = ProximoCodigo("cliente", "", "");
    }));
    EXPECT_EQ(codigo, "0000000042");
    EXPECT_EQ(db->value("select count(*) from cliente where fantasia='PRIMEIRO'"), QString("1"));

    // A unit that fails after the draw leaves nothing of its own behind.
    db->exec("drop table if exists proximocodigo");
    EXPECT_THROW(RunInTransaction(*rede,
                                  [&] {
                                      rede->execute(
                                          "insert into cliente (codigo,fantasia) values ('y','SEGUNDO')");
                                      ProximoCodigo("cliente", "", "");
                                      // Fails on a table that does not exist, after the draw. Had
                                      // the draw committed the unit, the SEGUNDO row would survive
                                      // the rollback and the count below would be 1.
                                      rede->execute("insert into nada_disso values (1)");
                                  }),
                 SqlError);
    EXPECT_EQ(db->value("select count(*) from cliente where fantasia='SEGUNDO'"), QString("0"));
}

TEST_F(RecordUtilitiesTest, ProximoCodigoNeverHandsOutACodeTwice)
{
    tabelasVazias({"cliente"});
    db->exec("insert into cliente (codigo) values ('0000000041')");
    // Drawn and not yet saved (the form is still open): the next draw is another code.
    EXPECT_EQ(ProximoCodigo("cliente", "", ""), "0000000042");
    EXPECT_EQ(ProximoCodigo("cliente", "", ""), "0000000043");
    // A code stored meanwhile by other means is passed over too.
    db->exec("insert into cliente (codigo) values ('0000000100')");
    // The last draw was 43 but 100 is now stored, so the next code follows the higher of the two.
    EXPECT_EQ(ProximoCodigo("cliente", "", ""), "0000000101");

    // Two workstations drawing at once.
    constexpr int Saques = 200;
    std::vector<qint64> a, b;
    // Each thread opens its own connection, as two workstations would, and fills its own vector,
    // so no lock is needed here. The vectors are read only after both joins.
    const auto sacar = [this](std::vector<qint64>& saida) {
        const auto conexao = db->connect();
        for (int i = 0; i < Saques; ++i)
            saida.push_back(SortearCodigoLivre(*conexao, "cliente", {}, 41));
    };
    std::thread t1(sacar, std::ref(a));
    std::thread t2(sacar, std::ref(b));
    t1.join();
    t2.join();
    std::set<qint64> todos(a.begin(), a.end());
    todos.insert(b.begin(), b.end());
    // The set drops duplicates, so a size of 400 proves that no code was drawn twice, within a
    // thread or across them.
    EXPECT_EQ(todos.size(), size_t(2 * Saques));
    // The draws are passed 41, yet they must continue after 101, the last code given above.
    EXPECT_GT(*todos.begin(), 101);
}

TEST_F(RecordUtilitiesTest, ProximoCodigoParticipanteFollowsCustomersAndSuppliers)
{
    tabelasVazias({"cliente", "fornec"});
    // The highest code must be found by numeric value: 45 beats 9, whereas a comparison as text
    // would pick 9 and give 10.
    db->exec("insert into cliente (codigoparticipante) values ('45'), ('9')");
    db->exec("insert into fornec (codigoparticipante) values (30)");
    EXPECT_EQ(ProximoCodigoParticipante(), 46);
    db->exec("insert into fornec (codigoparticipante) values (80)");
    // The supplier's 80 overtakes the earlier draw of 46, so both tables are consulted again on
    // each call.
    EXPECT_EQ(ProximoCodigoParticipante(), 81);
    EXPECT_EQ(ProximoCodigoParticipante(), 82) << "a code drawn and not yet saved is not drawn again";
}

TEST_F(RecordUtilitiesTest, ProximoCodigoParticipanteNeverGivesTwoWorkstationsTheSameCode)
{
    tabelasVazias({"cliente", "fornec"});
    db->exec("insert into cliente (codigoparticipante) values ('41')");
    // The fiscal files' own table of participants, which the draw once dropped and made again.
    db->exec("create table participante (codigoparticipante int not null primary key)");
    db->exec("insert into participante (codigoparticipante) values (7)");
    constexpr int Saques = 200;
    // Returns the draws of both connections together, hence the 400 distinct values expected,
    // starting at 42, just after the stored 41.
    const std::vector<qint64> sacados =
        SacarEmDuasConexoes(*db, Saques, [](Connection& c) { return ProximoCodigoParticipante(c); });
    const std::set<qint64> todos(sacados.begin(), sacados.end());
    EXPECT_EQ(todos.size(), size_t(2 * Saques));
    EXPECT_EQ(*todos.begin(), 42);
    EXPECT_EQ(value("select group_concat(codigoparticipante) from participante"), "7")
        << "the fiscal participants' table is not the counter";
}

TEST_F(RecordUtilitiesTest, SomarCampoDatasetOpensAndSumsRowsOfTheFilter)
{
    // A table of the test's own: the sum is over any column a dataset holds.
    db->exec("create table parcela (recno int auto_increment primary key, tipo char(1), valor double(16,2))");
    db->exec("insert into parcela (tipo, valor) values ('1', 10.5), ('2', 20.25), ('1', 1000)");
    Dataset ds(rede);
    ds.setSql("SELECT * FROM PARCELA ORDER BY RECNO");
    // The dataset is still closed here, so the sum has to open it. Afterwards it stays open and
    // stands on the first row.
    EXPECT_DOUBLE_EQ(SomarCampoDataset(ds, "valor"), 1030.75);
    EXPECT_TRUE(ds.active());
    EXPECT_EQ(ds.recNo(), 1);
    // Moves off the first row, so the next sum proves that it counts from the start wherever the
    // cursor stands, and that it returns to row 1.
    ds.next();
    EXPECT_DOUBLE_EQ(SomarCampoDataset(ds, "valor", "tipo='1'", "Somando"), 1010.5);
    EXPECT_EQ(ds.recNo(), 1);
    // Both conditions apply: 10.5 has the right type but is not above 11, which leaves only 1000.
    EXPECT_DOUBLE_EQ(SomarCampoDataset(ds, "valor", "tipo = '1' and valor > 11"), 1000.0);
}

TEST_F(RecordUtilitiesTest, SomarCampoDatasetShowsItsCaptionAndOneStepPerRow)
{
    db->exec("create table parcela (recno int auto_increment primary key, tipo char(1), valor double(16,2))");
    db->exec("insert into parcela (tipo, valor) values ('1', 10.5), ('2', 20.25), ('1', 1000)");
    Dataset ds(rede);
    ds.setSql("select * from parcela order by recno");
    {
        ScopedScriptedProgress progresso;
        EXPECT_DOUBLE_EQ(SomarCampoDataset(ds, "valor", "tipo='1'", "Somando parcelas"), 1010.5);
        const auto& r = progresso->reports;
        // Five reports: one that opens with the caption and maximum, one for each of the three
        // rows, and one that closes. The assertion stops the test on a mismatch because the lines
        // below index into the list.
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r.front().title, "Somando parcelas");
        EXPECT_EQ(r.front().number, 3) << "the row count is the maximum";
        for (size_t i = 1; i <= 3; ++i) // every row advances, the filtered ones too
            EXPECT_TRUE(r[i].title.isEmpty() && r[i].text.isEmpty()) << i;
        EXPECT_EQ(r.back().title, "fechar");
    }
    // Without a caption nothing is shown.
    ScopedScriptedProgress calado;
    // The dataset is still open from the filtered sum, and the full 1030.75 shows that the earlier
    // filter does not linger.
    EXPECT_DOUBLE_EQ(SomarCampoDataset(ds, "valor"), 1030.75);
    EXPECT_TRUE(calado->reports.empty());
}

TEST_F(RecordUtilitiesTest, RecalcularReservasCountsOpenReservationsOnly)
{
    tabelasVazias({"estoque", "venda", "vendadet"});
    // The starting figures are deliberately out of step with the items, so the recount must
    // replace them: A goes from 99 to 4 and B from 5 to 0.
    db->exec("insert into estoque (codigo,empresa,reservado,reservadotmp) values ('A','LOJA',99,99), "
             "('B','LOJA',5,5),('C','LOJA',0,0),('D','LOJA',0,0),('E','LOJA',9,9)");
    // H-1 ends after its own date and counts as open. H-3 ends before its date, and H-2 has no end
    // date; neither reserves anything.
    db->exec(
        "insert into venda (numero,empresa,data,pedidofim) values ('H-1','LOJA','2026-12-01','2026-12-20'), "
        "('H-2','LOJA','2026-12-01',null),('H-3','LOJA','2026-12-10','2026-12-05')");
    // C and D are each in an open reservation (H-1) and in a lapsed one (H-3), listed in either
    // order: only the open one's quantity is reserved.
    db->exec("insert into vendadet (codigo,empresa,unidade,numero,converte,icms,qtde,tipo) values "
             "('A','LOJA','UN','H-1','',0,3,'H'), ('B','LOJA','UN','H-2','',0,4,'H'), "
             "('A','LOJA','UN','V-1','',0,8,'V'), ('C','LOJA','UN','H-3','',0,5,'H'), "
             "('C','LOJA','UN','H-1','',0,2,'H'), ('D','LOJA','UN','H-1','',0,1,'H'), "
             "('D','LOJA','UN','H-3','',0,6,'H'), ('A','LOJA','UN','H-1','',0,1,'H')");
    // E's items of the lapsed reservation carry no mark and a mark of their own: still lapsed.
    db->exec("insert into vendadet (codigo,empresa,unidade,numero,converte,icms,qtde,tipo) values "
             "('E','LOJA','UN','H-3',null,0,2,'H'), ('E','LOJA','UN','H-3','1',0,3,'H')");
    RecalcularReservas();
    // Each group is code, reservado, reservadotmp. A is 3 + 1 = 4 from its two H-1 items, without
    // the 8 of type V; C and D keep only their H-1 quantities, 2 and 1. The temporary column must
    // end at zero for every product.
    EXPECT_EQ(
        db->value("select group_concat(concat(codigo,cast(reservado as signed),cast(reservadotmp as signed)) "
                  "order by codigo) from estoque"),
        "A40,B00,C20,D10,E00");

    // A recount that fails midway leaves the figures it found, not zeros.
    db->exec("update estoque set reservado=7");
    // Makes the statement containing this text fail with MySQL's lock timeout. By default that
    // error undoes only the statement, not the transaction, so the recount must roll back its
    // earlier changes itself.
    FaultInjection::add(
        {"set converte=1", "Lock wait timeout exceeded; try restarting transaction", 1205, 9});
    // The failure must not escape as an exception: it is shown to the user, prefixed with the
    // routine's name, and the figures stay at 7.
    RecalcularReservas();
    EXPECT_EQ(db->value("select group_concat(cast(reservado as signed) order by codigo) from estoque"),
              "7,7,7,7,7");
    EXPECT_TRUE(mensagens->saw("(RecalcularReservas) Lock wait timeout exceeded"));
}

TEST_F(RecordUtilitiesTest, IntegridadeFinanceiroGivesReceivablesTheDocumentsCustomer)
{
    tabelasVazias({"os", "producao", "recpag"});
    db->exec("insert into os (numero,empresa,tipo,cliente) values ('OS-00000001/a0','LOJA','0','MARIA'), "
             "('OS-00000002/a0','LOJA','1','JOAO')");
    db->exec("insert into producao (numero,empresa,cliente) values ('OP-00000001/a0','LOJA','ANA')");
    // A receivable's documento is the number of its origin plus a suffix such as "-1" or "-2", so
    // the link has to be made on the part before the suffix.
    db->exec("insert into recpag (documento,empresa,cliente) values ('OS-00000001/a0-1','LOJA','X'), "
             "('OS-00000001/a0-2','LOJA','Y'), "
             "('OS-00000002/a0-1','LOJA','Z'), ('OP-00000001/a0-1','LOJA','W')");
    IntegridadeFinanceiro();
    // Ordered by document, the production order comes first and takes ANA, then both parts of the
    // first service order take MARIA. The last keeps Z because its service order has tipo '1'.
    EXPECT_EQ(db->value("select group_concat(cliente order by documento) from recpag"), "ANA,MARIA,MARIA,Z");
}

TEST_F(RecordUtilitiesTest, CampoDaEtiquetaFindsTheColumnOfATag)
{
    // Covers a tag whose column has another name, an accented one, an abbreviation with
    // punctuation, one in capitals that maps to a lower-case column, and an unknown tag, which
    // gives an empty string.
    const std::pair<const char*, const char*> casos[] = {{"funcionário", "vendedor"},
                                                         {"cliente", "cliente"},
                                                         {"N. Fiscal", "nf"},
                                                         {"X", ""},
                                                         {"TOTAL", "total"}};
    for (const auto& [tag, coluna] : casos)
        EXPECT_EQ(CampoDaEtiqueta(tag), coluna) << tag;
}
