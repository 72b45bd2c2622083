#include "core/config/settings_files.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/contagem_estoque.h"
#include "documentos_fixture.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

// The stock recount on the test's own server, on a connection of its own as the recount screen
// runs it, with a second workstation's connection where the case needs one.
class ContagemEstoqueTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"produtos", "producao", "matprima", "saldohst", "validade", "unidade", "serie",
                       "seriecp", "serievn"});
        produto("P1", 999);
        produto("P2", 999);
        db->exec("insert into estoque (empresa,codigo,unidade,tipoproduto,saldo) values "
                 "('FILIAL','P1','UN','Produto',999)");
        CopiarConexaoRede(propria);
        CopiarConexaoRede(outra);
        propria.connect();
        outra.connect();
    }
    void TearDown() override
    {
        propria.disconnect();
        outra.disconnect();
        DocumentosTest::TearDown();
    }
    void venda(const QString& numero, const QString& tipo, const QString& codigo, double qtde, double rel = 0,
               const QString& baixa = {}, const QString& data = "2024-01-10", const QString& empresa = "LOJA")
    {
        db->exec("insert into venda (empresa,numero,tipo,data) values ('" + empresa + "','" + numero + "','" +
                 tipo + "','" + data + "') on duplicate key update tipo=tipo");
        db->exec("insert into vendadet "
                 "(empresa,numero,tipo,codigo,unidade,qtde,qtderelacionada,empresabaixa,data) "
                 "values ('" +
                 empresa + "','" + numero + "','" + tipo + "','" + codigo + "','UN'," +
                 QString::number(qtde) + "," + QString::number(rel) + ",'" + baixa + "','" + data + "')");
    }
    Connection propria{"Contagem"};
    Connection outra{"OutraEstacao"};
};

TEST_F(ContagemEstoqueTest, BalancesFromTheMovements)
{
    venda("CP-1", "2", "P1", 100);
    venda("VN-1", "1", "P1", 2, 12);          // two boxes of twelve
    venda("VN-2", "1", "P1", 5, 0, "FILIAL"); // written off the branch's stock
    venda("VN-3", "1", "P1", 1, 0, "LOJA");   // its own company named: its own stock
    venda("OR-1", "3", "P1", 50);             // a quote never counts
    venda("VN-4", "1", "P2", 3, 0, {}, "2024-03-01");
    db->exec("insert into os (empresa,numero,tipo) values ('LOJA','OS-1','0')");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,unidade,qtde,metroquadrado,data) values "
             "('LOJA','OS-1','0','P2','UN',3,2,'2024-01-01'),('LOJA','OS-1','0','P2','UN',1,4,'2024-01-01')");
    db->exec("insert into producao (empresa,numero,tipo) values ('LOJA','OP-1','Z')");
    db->exec("insert into produtos (empresa,numero,tipo,codigo,unidade,qtde,data,dataconclusao) values "
             "('LOJA','OP-1','Z','P2','UN',7,'2024-01-01','2024-01-02'),('LOJA','OP-1','Z','P2','UN',100,'"
             "2024-01-01',null)");
    produto("S1", 5);
    db->exec("update estoque set tipoproduto='Serviço' where codigo='S1'");
    venda("CP-1", "2", "S1", 8);

    const ResultadoContagem r = ContagemRapida(propria, false);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P1"), 100 - 24 - 1);
    EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), -5);
    EXPECT_DOUBLE_EQ(saldo("P2"), 7 - 10 - 3);
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);

    // A limit date leaves later movements out.
    ASSERT_TRUE(ContagemSaldo(propria, "estoque", "2024-02-01", "P2", {}).executada);
    EXPECT_DOUBLE_EQ(saldo("P2"), 7 - 10);
}

// A work copy of a product counted alone gets what its open reservations hold in the product's
// own units, as their items take it from the balance: two boxes of twelve reserve 24.
TEST_F(ContagemEstoqueTest, AWorkCopyCountsItsReservationsInTheProductsUnits)
{
    venda("CP-1", "2", "P1", 100);
    venda("RS-1", "H", "P1", 2, 12);
    venda("RS-1", "H", "P1", 3);
    venda("RS-2", "H", "P1", 7); // lapsed: no end date
    db->exec("update venda set pedidofim='2024-02-01' where numero='RS-1'");
    db->exec("drop table if exists contagem_copia");
    db->exec("create table contagem_copia select * from estoque where codigo='P1' and empresa='LOJA'");
    ASSERT_TRUE(ContagemSaldo(propria, "contagem_copia", "9999-12-30", "P1", {}).executada);
    EXPECT_DOUBLE_EQ(value("select saldo from contagem_copia").toDouble(), 100 - 24 - 3 - 7);
    EXPECT_DOUBLE_EQ(value("select reservado from contagem_copia").toDouble(), 24 + 3);
    db->exec("drop table contagem_copia");
}

// Batches, units related through the unit table and through the item's own relation, and
// write-offs of another company, all from the same item rows: the quick and the full recount give
// the same product and batch balances, which the movements add up to by hand.
TEST_F(ContagemEstoqueTest, BatchesRelatedUnitsAndWriteOffsFromTheSameRows)
{
    db->exec("insert into unidade (descricao,relacao,unidade) values ('CX',12,'UN')");
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',555),"
             "('LOJA','P1','L2',555),('FILIAL','P1','L1',555),('LOJA','P2','L1',555)");
    struct Item
    {
        const char* numero;
        const char* tipo;
        const char* codigo;
        const char* unidade;
        double qtde, rel;
        const char* baixa;
        const char* lote;
    };
    const Item itens[] = {
        {"CP-1", "2", "P1", "UN", 100, 0, "", "L1"},
        {"CP-2", "2", "P1", "CX", 3, 0, "", "L1"},       // three boxes of the unit table's twelve
        {"VN-1", "1", "P1", "UN", 2, 12, "", "L1"},      // two boxes of the item's twelve
        {"VN-2", "1", "P1", "UN", 5, 0, "FILIAL", "L2"}, // off the branch's stock, the store's batch
        {"VN-3", "1", "P1", "UN", 1, 0, "LOJA", "L2"},   // its own company named
        {"VN-5", "1", "P1", "CX", 1, 0, "", "L2"},
        {"OR-1", "3", "P1", "UN", 50, 0, "", "L1"},      // a quote never counts
        {"VN-6", "1", "P2", "UN", 4, 0, "", "L1"},
    };
    for (const Item& i : itens) {
        db->exec(QString("insert into venda (empresa,numero,tipo,data) values ('LOJA','%1','%2','2024-01-10') "
                         "on duplicate key update tipo=tipo")
                     .arg(i.numero, i.tipo));
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,qtderelacionada,"
                         "empresabaixa,lote,data) values ('LOJA','%1','%2','%3','%4',%5,%6,'%7','%8','2024-01-10')")
                     .arg(i.numero, i.tipo, i.codigo, i.unidade)
                     .arg(i.qtde)
                     .arg(i.rel)
                     .arg(i.baixa, i.lote));
    }
    const auto lote = [this](const char* empresa, const char* codigo, const char* l) {
        return value(QString("select saldo from validade where empresa='%1' and codigo='%2' and lote='%3'")
                         .arg(empresa, codigo, l))
            .toDouble();
    };
    for (const bool completa : {false, true}) {
        SCOPED_TRACE(completa ? "full" : "quick");
        const ResultadoContagem r = completa ? ContagemCompleta(propria, false) : ContagemRapida(propria, false);
        ASSERT_TRUE(r.executada) << r.erro.toStdString();
        EXPECT_DOUBLE_EQ(saldo("P1"), 100 + 36 - 24 - 1 - 12);
        EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), -5);
        EXPECT_DOUBLE_EQ(saldo("P2"), -4);
        // A batch counts the quantities as entered, by the company of the item.
        EXPECT_DOUBLE_EQ(lote("LOJA", "P1", "L1"), 100 + 3 - 24);
        EXPECT_DOUBLE_EQ(lote("LOJA", "P1", "L2"), -5 - 1 - 1);
        EXPECT_DOUBLE_EQ(lote("FILIAL", "P1", "L1"), 0);
        EXPECT_DOUBLE_EQ(lote("LOJA", "P2", "L1"), -4);
    }
}

// Every unit related to a product's unit through the unit table counts: two related units of one
// product, and a related unit whose name sorts after the product's own, each adds beside the
// quantities in the product's own unit.
TEST_F(ContagemEstoqueTest, EveryRelatedUnitOfAProductCounts)
{
    db->exec("insert into unidade (descricao,relacao,unidade) values ('CX',12,'UN'),('FD',6,'UN'),"
             "('SC',50,'KG')");
    produto("P3", 999);
    db->exec("update estoque set unidade='KG' where codigo='P3'");
    struct Item
    {
        const char* numero;
        const char* tipo;
        const char* codigo;
        const char* unidade;
        double qtde;
    };
    const Item itens[] = {
        {"CP-1", "2", "P1", "UN", 10}, {"CP-1", "2", "P1", "CX", 2}, {"CP-1", "2", "P1", "FD", 1},
        {"VN-1", "1", "P1", "CX", 1},  {"VN-1", "1", "P1", "FD", 2}, {"CP-1", "2", "P3", "KG", 5},
        {"CP-1", "2", "P3", "SC", 2},  {"VN-1", "1", "P3", "KG", 1}, {"VN-1", "1", "P3", "SC", 1},
    };
    for (const Item& i : itens) {
        db->exec(QString("insert into venda (empresa,numero,tipo,data) values ('LOJA','%1','%2','2024-01-10') "
                         "on duplicate key update tipo=tipo")
                     .arg(i.numero, i.tipo));
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,qtderelacionada,"
                         "empresabaixa,data) values ('LOJA','%1','%2','%3','%4',%5,0,'','2024-01-10')")
                     .arg(i.numero, i.tipo, i.codigo, i.unidade)
                     .arg(i.qtde));
    }
    for (const bool completa : {false, true}) {
        SCOPED_TRACE(completa ? "full" : "quick");
        const ResultadoContagem r = completa ? ContagemCompleta(propria, false) : ContagemRapida(propria, false);
        ASSERT_TRUE(r.executada) << r.erro.toStdString();
        EXPECT_DOUBLE_EQ(saldo("P1"), 10 + 24 + 6 - 12 - 12);
        EXPECT_DOUBLE_EQ(saldo("P3"), 5 + 100 - 1 - 50);
    }
}

// The full run gives each sale item its header's kind and date; a returned or cancelled item
// keeps its own kind, and an item that already agrees with its header stays as it is.
TEST_F(ContagemEstoqueTest, FullRunTakesTheKindAndDateOfTheHeader)
{
    db->exec("insert into venda (empresa,numero,tipo,data) values ('LOJA','PD-1','6','2024-02-02'),"
             "('LOJA','PD-2','6','2024-02-03')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','PD-1','1','P1','UN',1,'2024-01-01'),('LOJA','PD-1','R','P1','UN',1,null),"
             "('LOJA','PD-1','X','P1','UN',1,'2024-02-02'),('LOJA','PD-1','6','P1','UN',1,null),"
             "('LOJA','PD-2','6','P1','UN',1,'2024-02-03')");
    ASSERT_TRUE(ContagemCompleta(propria, false).executada);
    EXPECT_EQ(value("select group_concat(concat(tipo,'|',coalesce(data,'')) order by recno separator ' ') "
                    "from vendadet where numero like 'PD-%'"),
              "6|2024-02-02 R|2024-02-02 X|2024-02-02 6|2024-02-02 6|2024-02-03");
}

// After the header's kind, an item's number prefix decides its kind: a sale ("VN") is a sale
// unless returned, cancelled or a customer's return; a purchase ("CP"), an internal entry ("EI")
// and an internal exit ("SI") are theirs unless returned. An item without a header gets the
// prefix's kind alone; of two headers with one number the first stored leads.
TEST_F(ContagemEstoqueTest, DataRepairGivesTheHeaderKindThenThePrefixKind)
{
    struct Caso
    {
        const char* numero;
        const char* cabecalho; // the header's kind; nullptr: no header
        const char* item;      // the item's kind before; nullptr: none
        const char* depois;    // its kind after; nullptr: none
    };
    const Caso casos[] = {
        {"VN-1", "2", "1", "1"},          {"VN-2", "7", "1", "7"},          {"VN-3", "1", "R", "R"},
        {"VN-4", "1", "X", "X"},          {"VN-5", "X", "1", "X"},          {"VN-6", "2", "7", "1"},
        {"vn-7", "6", "6", "1"},          {"CP-1", "1", "2", "2"},          {"CP-2", "2", "R", "R"},
        {"CP-3", "7", "1", "2"},          {"EI-1", "2", "1", "4"},          {"SI-1", "2", "1", "5"},
        {"SI-2", "1", "R", "R"},          {"PD-1", "6", "1", "6"},          {"OR-1", "3", "R", "R"},
        {"VN-9", nullptr, "3", "1"},      {"CP-9", nullptr, "1", "2"},      {"PD-9", nullptr, "1", "1"},
        {"VN-8", "7", "1", "7"},          {"VN-10", "2", nullptr, nullptr}, {"VN-11", "2", "r", "r"},
        {"CP-10", "1", nullptr, nullptr},
    };
    int dia = 0;
    for (const Caso& c : casos) {
        if (c.cabecalho)
            db->exec(
                QString("insert into venda (empresa,numero,tipo,data) values ('LOJA','%1','%2','2024-05-%3')")
                    .arg(c.numero, c.cabecalho)
                    .arg(++dia, 2, 10, QChar('0')));
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
                         "('LOJA','%1',%2,'P1','UN',1,'2023-01-01')")
                     .arg(c.numero, c.item ? QString("'%1'").arg(c.item) : QString("null")));
    }
    // A second header of VN-8, stored later, of another kind and date.
    db->exec("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-8','2','2024-06-30')");
    ASSERT_NO_THROW(RunInTransaction(propria, [&] { AjustarDados(propria); }));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(
            value(QString("select coalesce(tipo,'null') from vendadet where numero='%1'").arg(c.numero)),
            c.depois ? c.depois : "null");
        EXPECT_EQ(
            value(QString("select i.data<=>h.data from vendadet i join venda h on h.numero=i.numero and "
                          "h.empresa=i.empresa where i.numero='%1' order by h.recno limit 1")
                      .arg(c.numero)),
            c.cabecalho ? "1" : "");
    }
    EXPECT_EQ(count("select count(*) from vendadet where data='2023-01-01'"), 3); // the three without header
}

// The full run gives the products' empty flags their defaults and leaves every flag that is set.
TEST_F(ContagemEstoqueTest, FullRunFillsTheEmptyFlagsOfTheProducts)
{
    db->exec("update estoque set CobrarIcms='T',CobrarIcmsSN='T',TributarApenasSaida='T',"
             "CobrarIcmsSubstituicao='T',Tributaria='',Ativo='N' where codigo='P1' and empresa='LOJA'");
    db->exec("update estoque set CobrarIcms=null,CobrarIcmsSN='',TributarApenasSaida=null,"
             "CobrarIcmsSubstituicao='',Tributaria='060',Ativo=null where codigo='P2'");
    db->exec("update estoque set CobrarIcms='T',CobrarIcmsSN='F',TributarApenasSaida='F',"
             "CobrarIcmsSubstituicao='F',Tributaria='020',Ativo='S' where empresa='FILIAL'");
    ASSERT_TRUE(ContagemCompleta(propria, false).executada);
    const auto flags = [this](const char* codigo, const char* empresa) {
        return value(QString("select concat_ws('|',CobrarIcms,CobrarIcmsSN,TributarApenasSaida,"
                             "CobrarIcmsSubstituicao,Tributaria,Ativo) from estoque where codigo='%1' and "
                             "empresa='%2'")
                         .arg(codigo, empresa));
    };
    EXPECT_EQ(flags("P1", "LOJA"), "T|T|T|T|000|N");
    EXPECT_EQ(flags("P2", "LOJA"), "F|F|F|F|060|S");
    EXPECT_EQ(flags("P1", "FILIAL"), "T|F|F|F|020|S");
}

TEST_F(ContagemEstoqueTest, FullRunDropsLostItemsKeepsHistoryAndOnlyRaisesCounters)
{
    venda("CP-1", "2", "P1", 10);
    venda("VN-00000123/a0", "1", "P1", 1);
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda) values "
             "('LOJA','VN-9','1','P1',4,2.5)");
    db->exec("update contador set venda=500,compra=0");
    // A history of 40 archived units for P1 and none for P2, created later.
    db->exec("insert into saldohst (codigo,empresa,unidade,saldo) values ('P1','LOJA','UN',0)");
    db->exec("create table dethst like vendadet");
    db->exec("create table movihst like venda");
    db->exec("insert into movihst (empresa,numero,tipo) values ('LOJA','CP-0','2')");
    db->exec("insert into dethst (empresa,numero,tipo,codigo,unidade,qtde,qtderelacionada,data) values "
             "('LOJA','CP-0','2','P1','UN',40,0,'2023-01-01')");
    venda("CP-2", "2", "P2", 6);

    const ResultadoContagem r = ContagemCompleta(propria, true);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_EQ(r.perdidos, 1);
    ASSERT_EQ(r.fragmentos.size(), 1);
    EXPECT_EQ(r.fragmentos.first(), "Cod:P1  Empresa:LOJA   Numero:VN-9  Qtde:4  Valor Unitario:2,500000");
    EXPECT_EQ(count("select count(*) from vendadet where numero='VN-9'"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 40 + 10 - 1);
    EXPECT_DOUBLE_EQ(
        value("select saldohistorico from estoque where codigo='P1' and empresa='LOJA'").toDouble(), 40);
    EXPECT_DOUBLE_EQ(saldo("P2"), 6);
    // The sale counter already drew 500: it stays; the purchase counter rises to the stored number.
    EXPECT_EQ(value("select venda from contador"), "500");
    EXPECT_EQ(value("select compra from contador"), "2"); // "CP-2", the highest purchase
    db->exec("update contador set venda=5");
    ASSERT_TRUE(ContagemCompleta(propria, false).executada);
    EXPECT_EQ(value("select venda from contador"), "123");
}

// An archived item in a related unit counts once in the history, in the product's own unit, as
// it does in the live count: a box of twelve is twelve, never the one box plus its twelve units.
TEST_F(ContagemEstoqueTest, HistoryCountsARelatedUnitOnceInTheProductsUnit)
{
    db->exec("insert into unidade (descricao,relacao,unidade) values ('CX',12,'UN')");
    db->exec("create table dethst like vendadet");
    db->exec("create table movihst like venda");
    db->exec("create table osdethst like osdet");
    db->exec("create table oshst like os");
    db->exec("insert into movihst (empresa,numero,tipo) values ('LOJA','CP-0','2'),('LOJA','VN-0','1')");
    db->exec("insert into oshst (empresa,numero,tipo) values ('LOJA','OS-0','0')");
    struct Item
    {
        const char* tabela;
        const char* numero;
        const char* tipo;
        const char* unidade;
        double qtde;
    };
    const Item itens[] = {
        {"dethst", "CP-0", "2", "UN", 10},  {"dethst", "CP-0", "2", "CX", 3},   // 10 + 36
        {"dethst", "VN-0", "1", "CX", 1},                                       // - 12
        {"osdethst", "OS-0", "0", "CX", 1}, {"osdethst", "OS-0", "0", "UN", 3}, // - 12 - 3
    };
    for (const Item& i : itens)
        db->exec(QString("insert into %1 (empresa,numero,tipo,codigo,unidade,qtde,data) values "
                         "('LOJA','%2','%3','P1','%4',%5,'2023-01-01')")
                     .arg(i.tabela, i.numero, i.tipo, i.unidade)
                     .arg(i.qtde));

    const ResultadoContagem r = ContagemCompleta(propria, true);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(value("select saldo from saldohst where codigo='P1' and empresa='LOJA'").toDouble(),
                     10 + 36 - 12 - 12 - 3);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10 + 36 - 12 - 12 - 3);
}

// The full run also raises the dental edition's counters (its quotes share the quote counter),
// the organizer's activity counter, and gives each activity its responsible's sector; an empty
// sector leaves the activity as it was.
// An item is lost when its number and company meet no header, compared as the lookup compares
// (case and trailing blanks do not matter; a null number or company meets none, and a header
// with a blank number is deleted first); the lost items are logged in their table's order.
TEST_F(ContagemEstoqueTest, LostItemsAreTheItemsWithoutHeaderInTheirTablesOrder)
{
    venda("VN-1", "1", "P1", 1);
    db->exec("insert into venda (empresa,numero,tipo) values ('FILIAL','VN-2','1'),('LOJA','','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda) values "
             "('LOJA','VN-7','1','P1',1,1),"    // no header
             "('LOJA','vn-1','1','P1',2,1),"    // its header, in another case
             "('LOJA','VN-1 ','1','P1',3,1),"   // its header, with a trailing blank
             "('LOJA','VN-2','1','P2',4,1),"    // only another company's header
             "(NULL,'VN-1','1','P1',5,1),"      // no company
             "('LOJA',NULL,'1','P1',6,1),"      // no number
             "('LOJA','','1','P2',7,1),"        // its blank header goes first
             "('LOJA','VN-7','1','P2',8,1),"    // the first lost number again
             "('FILIAL','VN-2','1','P1',9,1)"); // its header
    db->exec("insert into os (empresa,numero,tipo) values ('LOJA','OS-1','0')");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,unidade,qtde,precovenda) values "
             "('LOJA','OS-9','0','P1','UN',10,3),('LOJA','OS-1','0','P1','UN',11,3)");

    const ResultadoContagem r = ContagemCompleta(propria, false);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_EQ(r.perdidos, 7);
    EXPECT_EQ(r.fragmentos,
              QStringList({"Cod:P1  Empresa:LOJA   Numero:VN-7  Qtde:1  Valor Unitario:1,000000",
                           "Cod:P2  Empresa:LOJA   Numero:VN-2  Qtde:4  Valor Unitario:1,000000",
                           "Cod:P1   Numero:VN-1  Qtde:5  Valor Unitario:1,000000",
                           "Cod:P1  Empresa:LOJA   Numero:  Qtde:6  Valor Unitario:1,000000",
                           "Cod:P2  Empresa:LOJA   Numero:  Qtde:7  Valor Unitario:1,000000",
                           "Cod:P2  Empresa:LOJA   Numero:VN-7  Qtde:8  Valor Unitario:1,000000",
                           "Cod:P1  Empresa:LOJA   Numero:OS-9  Qtde:10  Valor Unitario:3,000000"}));
    EXPECT_EQ(value("select group_concat(cast(qtde as unsigned) order by recno) from vendadet"), "1,2,3,9");
    EXPECT_EQ(value("select group_concat(cast(qtde as unsigned) order by recno) from osdet"), "11");
    EXPECT_EQ(count("select count(*) from venda where numero=''"), 0);
}

TEST_F(ContagemEstoqueTest, FullRunRaisesTheDentalAndActivityCountersAndSetsTheSectors)
{
    tabelasVazias({"radiog", "atendcli"});
    db->exec("delete from vendedor");
    db->exec("update contador set orcamento=3,Atendimento=0,dolmex=0");
    db->exec("insert into radiog (numero,tipo) values ('OR-00000040','1'),('AT-00000017','2')");
    db->exec("insert into atendcli (numero,responsavel,empresa,setor,inicio,prazoconclusao) values "
             "('AC-00000009','BIA','LOJA','',now(),now()),('AC-00000008','LEO','LOJA','VENDAS',now(),now())");
    db->exec("insert into vendedor (nome,apelido,setor) values ('Beatriz','BIA','SUPORTE'),('Leo','LEO','')");
    ASSERT_TRUE(ContagemCompleta(propria, false).executada);
    EXPECT_EQ(value("select concat(orcamento,'/',Atendimento,'/',dolmex) from contador"), "40/17/9");
    EXPECT_EQ(value("select concat(empresa,'/',setor) from atendcli where numero='AC-00000009'"),
              "SUPORTE/SUPORTE");
    EXPECT_EQ(value("select concat(empresa,'/',setor) from atendcli where numero='AC-00000008'"),
              "LOJA/VENDAS");
}

TEST_F(ContagemEstoqueTest, OneRecountAtATime)
{
    {
        const TravaNomeada recontando(outra, AssuntoTravaContagem(), 0);
        ASSERT_TRUE(recontando.obtida());
        const ResultadoContagem r = ContagemRapida(propria, false);
        EXPECT_FALSE(r.executada);
        EXPECT_TRUE(r.ocupada);
        EXPECT_DOUBLE_EQ(saldo("P1"), 999);
    }
    EXPECT_TRUE(ContagemRapida(propria, false).executada);
}

TEST_F(ContagemEstoqueTest, ASalePostedByAnotherWorkstationDuringTheRecountIsCountedOnce)
{
    venda("CP-1", "2", "P1", 10);
    // The other workstation has written its item and not yet moved the balance when the count runs.
    outra.execute("begin");
    outra.execute("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-7','1','2024-01-10')");
    outra.execute("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
                  "('LOJA','VN-7','1','P1','UN',3,'2024-01-10')");
    const ResultadoContagem r = ContagemRapida(propria, false);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    outra.execute("update estoque set saldo=saldo-3 where codigo='P1' and empresa='LOJA'");
    outra.execute("commit");
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
    // Counted again, the sale is there once.
    ASSERT_TRUE(ContagemRapida(propria, false).executada);
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
}

// The full run raises the NF-e and NFC-e counters to the highest authorised notes of production,
// told apart by the model in their access keys (an NF-e row may have no key), unless the shop's
// option says the fiscal counters are not to be touched.
TEST_F(ContagemEstoqueTest, FullRunLeavesTheFiscalCountersWhereTheShopSaysSo)
{
    tabelasVazias({"danfe", "cfblob"});
    const auto chave = [](const char* modelo) { return QString(20, '0') + modelo + QString(22, '0'); };
    db->exec("insert into danfe (empresa,notafiscal,autorizacao,ambiente,danfe) values "
             "('LOJA','77','Autorizado','Produção','" +
             chave("55") +
             "'),"
             "('LOJA','78','Autorizado','Produção',''),"
             "('LOJA','12','Autorizado','Produção','" +
             chave("65") +
             "'),"
             "('LOJA','90','Autorizado','Homologação','" +
             chave("65") + "')");
    for (const bool naoContar : {false, true}) {
        SCOPED_TRACE(naoContar);
        db->exec("delete from cfblob");
        if (naoContar)
            db->exec("insert into cfblob (nome,status) values ('naocontarnumeracaonfenfce','T')");
        db->exec("update contador set numnotafiscaleletronica=0,numnotafiscalconsumidoreletronica=0");
        const ResultadoContagem r = ContagemCompleta(propria, false);
        ASSERT_TRUE(r.executada) << r.erro.toStdString();
        EXPECT_EQ(value("select concat(numnotafiscaleletronica,'|',numnotafiscalconsumidoreletronica) "
                        "from contador"),
                  naoContar ? "0|0" : "78|12");
    }
}

// The full run drops the headers that have no number, also of a kind of document whose item table
// holds no row at all.
TEST_F(ContagemEstoqueTest, FullRunDropsHeadersWithoutNumberEvenWithoutItems)
{
    db->exec("delete from osdet");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','','1'),('LOJA','VN-1','1')");
    db->exec("insert into os (empresa,numero,tipo) values ('LOJA','','0'),('LOJA',null,'0'),('LOJA','OS-1','0')");
    const ResultadoContagem r = ContagemCompleta(propria, false);
    ASSERT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(numero order by numero) from venda"), "VN-1");
    EXPECT_EQ(value("select group_concat(coalesce(numero,'-') order by numero) from os"), "OS-1");
}
