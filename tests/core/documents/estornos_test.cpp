#include "core/db/activity_log.h"
#include "core/documents/estornos.h"
#include "documentos_fixture.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "support/desfechos_unidade.h"
#include "support/unidade_pendente.h"

#include <functional>
#include <vector>

// Stock reversals on the test's own server.
class EstornosTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"grademovimento", "serie", "serievn", "seriecp"});
        log = NomeTabelaLogDe(DataHoje());
        db->exec(
            "create table if not exists " + log +
            " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
            "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
        produto("P1", 100);
        produto("S1", 0);
        db->exec("update estoque set tipoproduto='Serviço' where codigo='S1'");
        db->exec(
            "insert into estoque (empresa,codigo,tipoproduto,saldo) values ('FILIAL','P1','Produto',100)");
    }
    QString log;
    void item(const QString& numero, const QString& tipo, const QString& codigo, double qtde, double rel = 0,
              const QString& baixa = {})
    {
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,qtderelacionada,empresabaixa) values "
                 "('LOJA','" +
                 numero + "','" + tipo + "','" + codigo + "'," + QString::number(qtde) + "," +
                 QString::number(rel) + ",'" + baixa + "')");
    }
};

TEST_F(EstornosTest, DocumentBalancesGoBackByType)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        double qtde, rel;
        const char* baixa;
        double loja, filial;
    };
    const Caso casos[] = {
        {"sale in boxes", "1", 2, 12, "", 124, 100},
        {"sale in units", "1", 2, 0, "", 102, 100},
        {"purchase", "2", 2, 0, "", 100, 100},
        {"customer return", "7", 2, 0, "", 98, 100},
        {"other company's stock", "1", 2, 0, "FILIAL", 100, 102},
        {"service", "1", 2, 0, "", 100, 100},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        item("VN-1", c.tipo, QString(c.nome) == "service" ? "S1" : "P1", c.qtde, c.rel, c.baixa);
        db->exec("insert into grademovimento (empresa,numero,codigo,qtde) values ('LOJA','VN-1','P1',1)");
        EXPECT_TRUE(EstornarEstoqueDocumento("VENDADET", "VN-1", "LOJA", -1));
        EXPECT_DOUBLE_EQ(saldo("P1"), c.loja) << c.nome;
        EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), c.filial) << c.nome;
        EXPECT_EQ(count("select count(*) from grademovimento"), 0);
    }
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);
}

TEST_F(EstornosTest, DeletedItemsGoBackAndShareOneCancelledDocument)
{
    item("VN-1", "1", "P1", 3);
    item("VN-1", "2", "P1", 5);
    item("VN-1", "1", "S1", 1);
    const QStringList recnos = value("select group_concat(recno order by recno) from vendadet").split(',');
    EstornarItemExcluido("vendadet", recnos[0], {});
    EXPECT_DOUBLE_EQ(saldo("P1"), 103);
    EstornarItemExcluido("vendadet", recnos[1], {});
    EXPECT_DOUBLE_EQ(saldo("P1"), 98); // a purchase deleted lowers the balance
    EstornarItemExcluido("vendadet", recnos[2], "N");
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='VN-1'"), 0);
    // Both copies landed in one cancelled-items document, numbered by the counter.
    EXPECT_EQ(count("select count(*) from vendadet where tipo='C'"), 2);
    EXPECT_EQ(count("select count(distinct numero) from vendadet where tipo='C'"), 1);
    EXPECT_TRUE(value("select numero from vendadet where tipo='C' limit 1").startsWith("CV"));
}

// A point-of-sale item taken from another company's stock (its `empresabaixa`), or a raw material
// a sheet takes from another company, moved that company's balance when it was posted: deleting
// it or cancelling its note gives the goods back there, and the item's own company keeps its
// balance.
TEST_F(EstornosTest, AnItemFromAnotherCompanysStockGoesBackThere)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString& recno)> estornar;
    };
    const Caso casos[] = {
        {"deleted item", [](const QString& r) { EstornarItemExcluido("vendadet", r, {}); }},
        {"deleted linked item", [](const QString& r) { EstornarItemExcluido("vendadet", r, "N"); }},
        {"cancelled note item", [](const QString& r) { EstornarItemNotaCancelada("vendadet", r); }},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        item("VN-1", "1", "P1", 2, 0, "FILIAL");
        c.estornar(value("select recno from vendadet where numero='VN-1'"));
        EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), 102) << c.nome;
        EXPECT_DOUBLE_EQ(saldo("P1"), 100) << c.nome;
    }
}

// An item of 2 boxes of twelve moved 24 units when it was posted: every reversal gives back the
// 24, as the whole document's does.
TEST_F(EstornosTest, AnItemInBoxesGivesBackItsStockUnits)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        double saldo;
        std::function<void(const QString& recno)> estornar;
    };
    const Caso casos[] = {
        {"deleted sale item", "1", 124, [](const QString& r) { EstornarItemExcluido("vendadet", r, {}); }},
        {"deleted purchase item", "2", 76,
         [](const QString& r) { EstornarItemExcluido("vendadet", r, "N"); }},
        {"cancelled note item", "1", 124, [](const QString& r) { EstornarItemNotaCancelada("vendadet", r); }},
        {"deleted return", "7", 76, [](const QString&) { ExcluirDevolucao("DV-1", "LOJA", "VN-9"); }},
        {"whole document", "1", 124,
         [](const QString&) { EstornarEstoqueDocumento("vendadet", "DV-1", "LOJA", -1); }},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        item("DV-1", c.tipo, "P1", 2, 12);
        c.estornar(value("select recno from vendadet where numero='DV-1'"));
        EXPECT_DOUBLE_EQ(saldo("P1"), c.saldo) << c.nome;
    }
}

TEST_F(EstornosTest, ReturnDocumentAndCancelledNoteItem)
{
    // A return without items stays, header included, and nothing is logged.
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','DV-1','7')");
    ExcluirDevolucao("DV-1", "LOJA", "VN-9");
    EXPECT_EQ(count("select count(*) from venda where numero='DV-1'"), 1);
    item("DV-1", "7", "P1", 4);
    ExcluirDevolucao("DV-1", "LOJA", "VN-9");
    EXPECT_DOUBLE_EQ(saldo("P1"), 96);
    EXPECT_EQ(count("select count(*) from venda where numero='DV-1'"), 0);
    EXPECT_TRUE(value("select detalhe from " + log + " where operacao='Exclusão Devolução'")
                    .endsWith("Exclusão DV-1 Empresa:LOJA Exclusão Referente a Venda VN-9"));
    // Goods another company took back go out of that company's stock.
    item("DV-2", "7", "P1", 3, 0, "FILIAL");
    ExcluirDevolucao("DV-2", "LOJA", "VN-9");
    EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), 97);
    EXPECT_DOUBLE_EQ(saldo("P1"), 96);

    // A cancelled note's item: its serial back in stock, its quantity back cut to 2 decimals.
    db->exec("update estoque set saldo=1.111 where codigo='P1' and empresa='LOJA'");
    item("VN-2", "1", "P1", 1.005);
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','P1','SN1')");
    db->exec("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-2','P1','SN1')");
    EstornarItemNotaCancelada("vendadet", value("select recno from vendadet where numero='VN-2'"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 2.11);
    EXPECT_EQ(value("select numero from serie where codigobarra='SN1'"), "CP-1");
    EXPECT_EQ(count("select count(*) from serievn"), 0);
}

// A cancelled note gives each of its rows back the way its posting went, balance and batch: the
// till's sale of 3 from batch L1 took them out, the exchange row of 2 in the same sale moved
// nothing (the goods brought back came in by the sale's return document), a removed row gave its
// stock back when it was removed, and a customer return's note brought its goods in.
TEST_F(EstornosTest, CancelledNoteRowsGoBackTheWayTheyWerePosted)
{
    tabelas({"validade"});
    struct Linha
    {
        const char* tipo;
        double qtde;
        const char* lote;
    };
    struct Caso
    {
        const char* nome;
        std::vector<Linha> linhas;
        double saldo, lote;
    };
    const Caso casos[] = {
        {"sold only", {{"1", 3, "L1"}}, 103, 13},
        {"brought back only", {{"X", 2, ""}}, 100, 10},
        {"sold and brought back", {{"1", 3, "L1"}, {"X", 2, ""}}, 103, 13},
        {"brought back from a batch", {{"1", 3, ""}, {"X", 2, "L1"}}, 103, 10},
        {"removed row", {{"1", 3, "L1"}, {"R", 4, "L1"}}, 103, 13},
        {"row of no type", {{"", 3, "L1"}}, 103, 13},
        {"customer return", {{"7", 3, "L1"}}, 97, 7},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("delete from validade");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',10)");
        for (const Linha& l : c.linhas) {
            item("VN-1", l.tipo, "P1", l.qtde);
            db->exec("update vendadet set lote='" + QString(l.lote) + "' where recno=last_insert_id()");
        }
        // The cancellation gives back every row of the note's document.
        for (const QString& recno :
             value("select group_concat(recno order by recno) from vendadet where numero='VN-1'").split(','))
            EstornarItemNotaCancelada("vendadet", recno);
        EXPECT_DOUBLE_EQ(saldo("P1"), c.saldo) << c.nome;
        EXPECT_DOUBLE_EQ(value("select saldo from validade where lote='L1'").toDouble(), c.lote) << c.nome;
    }
}

// A batch goes back with its balance, the same way and in the same stock units: a deleted sale
// row's batch gets its units back, a deleted purchase row's loses them again, and a whole
// document's rows by their types (an exchange row and a removed one moved nothing).
TEST_F(EstornosTest, BatchesGoBackWithTheirBalances)
{
    tabelas({"validade"});
    struct Linha
    {
        const char* tipo;
        double qtde, rel;
    };
    struct Caso
    {
        const char* nome;
        std::vector<Linha> linhas;
        bool documento; // the whole document at once; otherwise each row deleted
        double saldo, lote;
    };
    const Caso casos[] = {
        {"deleted sale row", {{"1", 3, 0}}, false, 103, 13},
        {"deleted sale row in boxes", {{"1", 2, 12}}, false, 124, 34},
        {"deleted purchase row", {{"2", 3, 0}}, false, 97, 7},
        {"deleted removed row", {{"R", 3, 0}}, false, 100, 10},
        {"document: sold only", {{"1", 3, 0}}, true, 103, 13},
        {"document: brought back only", {{"X", 2, 0}}, true, 100, 10},
        {"document: sold and brought back", {{"1", 3, 0}, {"X", 2, 0}, {"R", 4, 0}}, true, 103, 13},
        {"document: customer return", {{"7", 3, 0}}, true, 97, 7},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("delete from validade");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',10)");
        for (const Linha& l : c.linhas)
            item("VN-1", l.tipo, "P1", l.qtde, l.rel);
        db->exec("update vendadet set lote='L1'");
        if (c.documento) {
            EstornarLotesDocumento("vendadet", "VN-1", "LOJA");
            EstornarEstoqueDocumento("vendadet", "VN-1", "LOJA", -1);
        } else {
            EstornarItemExcluido("vendadet", value("select recno from vendadet"), "N");
        }
        EXPECT_DOUBLE_EQ(saldo("P1"), c.saldo) << c.nome;
        EXPECT_DOUBLE_EQ(value("select saldo from validade where lote='L1'").toDouble(), c.lote) << c.nome;
    }
}

// A cancelled note's serial goes back with the latest purchase of that serial of its own product;
// another product bought under the same serial later is not its purchase.
TEST_F(EstornosTest, CancelledNoteSerialGoesBackWithItsOwnProductsPurchase)
{
    item("VN-2", "1", "P1", 1);
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','P1','SN1'),"
             "('LOJA','CP-2','P1','SN1'),('LOJA','CP-7','P9','SN1')");
    db->exec("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-2','P1','SN1')");
    EstornarItemNotaCancelada("vendadet", value("select recno from vendadet where numero='VN-2'"));
    EXPECT_EQ(value("select concat(codigo,'|',numero) from serie where codigobarra='SN1'"), "P1|CP-2");
}

// Another workstation sells one P1 while a cancelled note's item of 2 goes back: the balance
// holds both, the sale included.
TEST_F(EstornosTest, CancelledNoteItemKeepsASaleMadeMeanwhile)
{
    item("VN-2", "1", "P1", 2);
    const QString recno = value("select recno from vendadet where numero='VN-2'");
    UnidadePendente outra(*db, {"update estoque set saldo=saldo-1 where codigo='P1' and empresa='LOJA'"});
    EstornarItemNotaCancelada("vendadet", recno);
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_DOUBLE_EQ(saldo("P1"), 101);
}

// Two workstations delete the same items at once: the other one has given back the stock and
// deleted the rows in its open unit when this one starts; this one waits and gives back nothing.
TEST_F(EstornosTest, ItemsDeletedOnAnotherWorkstationAreGivenBackOnce)
{
    struct Caso
    {
        const char* nome;
        const char* devolvido; // what the other workstation did to the balance
        double saldo;
        std::function<void(const QString& recno)> estornar;
    };
    const Caso casos[] = {
        {"document", "+2", 102,
         [](const QString&) { EstornarEstoqueDocumento("vendadet", "VN-1", "LOJA", -1); }},
        {"deleted item", "+2", 102,
         [](const QString& recno) { EstornarItemExcluido("vendadet", recno, {}); }},
        {"return", "-2", 98, [](const QString&) { ExcluirDevolucao("VN-1", "LOJA", "VN-9"); }},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=100 where codigo='P1'");
        item("VN-1", "1", "P1", 2);
        const QString recno = value("select recno from vendadet where numero='VN-1'");
        UnidadePendente outra(*db, {"update estoque set saldo=saldo" + QString(c.devolvido) +
                                        " where codigo='P1' and empresa='LOJA'",
                                    "delete from vendadet where recno=" + recno});
        c.estornar(recno);
        EXPECT_EQ(outra.terminar(), "") << c.nome;
        EXPECT_DOUBLE_EQ(saldo("P1"), c.saldo) << c.nome;
        EXPECT_EQ(count("select count(*) from vendadet"), 0) << c.nome;
    }
}

TEST_F(EstornosTest, AFailedReversalLeavesTheDocumentWhole)
{
    item("VN-1", "1", "P1", 2);
    item("VN-1", "1", "P1", 3);
    // The server refuses the second balance write: the whole reversal rolls back instead of
    // giving back half.
    db->exec("create trigger recusa before update on estoque for each row begin "
             "if new.saldo>102 then signal sqlstate '45000' set message_text='recusado'; end if; end");
    try {
        EstornarEstoqueDocumento("vendadet", "VN-1", "LOJA", -1);
    } catch (...) {
    }
    EXPECT_DOUBLE_EQ(saldo("P1"), 100);
}

TEST_F(EstornosTest, ADocumentsSoldSerialsGoBackWithTheirPurchase)
{
    item("VN-1", "1", "P1", 2);
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','P1','SN1'),"
             "('LOJA','CP-2','P1','SN1'),('LOJA','CP-3','P1','SN9')");
    db->exec("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-1','P1','SN1'),"
             "('LOJA','VN-1','P1','SN2'),('LOJA','VN-9','P1','SN9'),('LOJA','VN-1','X9','SN3')");
    EstornarSeriesDocumento("LOJA", "VN-1", "vendadet");
    // SN1 back with its latest purchase; SN2 came in by no purchase and only leaves the sold
    // list; another document's serial and a product not among the items stay sold.
    EXPECT_EQ(value("select group_concat(concat(codigobarra,':',numero) order by codigobarra) from serie"),
              "SN1:CP-2");
    EXPECT_EQ(value("select group_concat(codigobarra order by codigobarra) from serievn"), "SN3,SN9");
}

// Deleting a return inside a caller's unit (the cancellation of its sale) that then fails at its
// last statement leaves no line naming a deletion that was rolled back; one run again after a
// deadlock, or committed at once, leaves exactly one.
TEST_F(EstornosTest, TheReturnsDeletionIsLoggedWithTheCallersUnit)
{
    Connection& rede = QvDbGlobal().Rede;
    for (const DesfechoUnidade& d : DesfechosUnidade) {
        db->exec("delete from " + log);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','DV-1','7')");
        item("DV-1", "7", "P1", 4);
        RodarUnidadeComDesfecho(
            rede, d, [] { ExcluirDevolucao("DV-1", "LOJA", "VN-9"); },
            "update estoque set saldo=saldo where codigo='P1'");
        EXPECT_EQ(count("select count(*) from venda where numero='DV-1'"), 1 - d.escritas) << d.erro;
        EXPECT_EQ(count("select count(*) from " + log + " where operacao='Exclusão Devolução'"), d.escritas)
            << d.erro;
    }
}

// Deleting an entry document is refused when it would take a product below zero: weighed in
// stock units, over all the document's items of the product.
TEST_F(EstornosTest, DeletingAnEntryDocumentWeighsAllItStillHolds)
{
    struct Linha
    {
        const char* tipo;
        double qtde, rel;
    };
    struct Caso
    {
        const char* nome;
        std::vector<Linha> linhas;
        bool aceito;
    };
    const Caso casos[] = {
        {"units within the balance", {{"2", 10, 0}}, true},
        {"units beyond the balance", {{"2", 11, 0}}, false},
        {"boxes of twelve beyond the balance", {{"2", 2, 12}}, false},
        {"one box within the balance", {{"2", 1, 8}}, true},
        {"two items that together go beyond", {{"2", 6, 0}, {"2", 6, 0}}, false},
        {"a removed item does not count", {{"2", 6, 0}, {"R", 6, 0}}, true},
        {"a sale gives back, never refused", {{"1", 50, 0}}, true},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=10 where codigo='P1' and empresa='LOJA'");
        mensagens->shown.clear();
        for (const Linha& l : c.linhas)
            item("CP-1", l.tipo, "P1", l.qtde, l.rel);
        EXPECT_EQ(VerificarSaldoExclusaoDocumento(
                      "select * from vendadet where numero='CP-1' and empresa='LOJA' order by recno"),
                  c.aceito)
            << c.nome;
        EXPECT_EQ(mensagens->saw("ficará negativo !!!"), !c.aceito) << c.nome;
    }
}
