/*
 * Drives the routines that write a commercial document (header, items, stock movement, counter and
 * log line) and checks the outcome by reading the rows back through SQL. Tests start from the
 * fixture's ready-made sale and item, change the fields under study and call the whole-document
 * writer or the header or item writer alone. They share the database, the captured messages and
 * the application settings, so loops that repeat a write first reset the rows or messages they
 * will count. Injected faults must be registered before the call they are meant to break.
 */
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/movement_writers.h"
#include "documentos_fixture.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "support/desfechos_unidade.h"

#include <functional>
#include <gtest/gtest.h>

class MovementWritersTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would run with no database ready.
        if (IsSkipped())
            return;
        produto("P1", 10);
        produto("P2", 10);
        produto("P3", 10);
        produto("CX1", 10);
        // CX1 is measured in CX, one of the units listed in UnidadeInteira, which is what makes a
        // quantity such as 1,5 of it refusable; P1 and P2 accept fractions.
        db->exec("update estoque set unidade='CX' where codigo='CX1'");
        Settings().set("UnidadeInteira", "CX,PC");
    }
    // The baseline sale carries values that need care on the way to the row: an apostrophe in the
    // client, a total with thousands point and decimal comma (read back as 1234.50), and a
    // 60-character text that is expected back cut to 50. Its operator, ANA, is the name the
    // messages address.
    static CabecalhoMovimento venda()
    {
        CabecalhoMovimento c;
        c.tabela = "venda";
        c.empresa = "LOJA";
        c.maquina = "a0";
        c.cliente = "MARIA D'ÁVILA";
        c.operador = "ANA";
        c.tipo = "1";
        c.contador = "VN";
        c.total = "1.234,50";
        c.comissao = "3";
        c.observacao = "entregar à tarde";
        c.defeitoreclamado = QString(60, 'x');
        return c;
    }
    // Description and SitTrib are filled on purpose, because the writer completes fields left
    // empty from the product; a test that wants that completion must clear them first. Type 1 is
    // an exit, checked against the balance, and type 2 an entry.
    static ItemMovimento item(const QString& codigo, const QString& qtde, const QString& tipo = "1",
                              const QString& descricao = "ITEM")
    {
        ItemMovimento i;
        i.Empresa = "LOJA";
        i.Maquina = "a0";
        i.Codigo = codigo;
        i.Tipo = tipo;
        i.Descricao = descricao;
        i.Qtde = qtde;
        i.PrecoVenda = "10";
        i.Total = QString::number(10 * qtde.toDouble());
        i.SitTrib = "000";
        return i;
    }
    int linhas(const QString& tabela) { return count("select count(*) from " + tabela); }
    // A counter still null reads as 0, so tests can compare with "0" before any number has been
    // drawn.
    QString contador() { return value("select coalesce(venda,0) from contador"); }
};

TEST_F(MovementWritersTest, AWholeMovementWritesHeaderItemsAndStock)
{
    // The number is made of the header's counter prefix, the drawn value padded to eight digits,
    // and the machine. The comma in "1,5" is a decimal one: P2 goes from 10 to 8.5.
    const QString numero = GravarMovimento(venda(), "vendadet", "S", {item("P1", "2"), item("P2", "1,5")});
    ASSERT_EQ(numero, "VN-00000001/a0");
    EXPECT_EQ(value("select "
                    "concat_ws('|',numero,empresa,cliente,round(total,2),round(comissao,2),round(vlcomissao,"
                    "2),observacao,"
                    "length(defeitoreclamado),data=curdate()) from venda"),
              "VN-00000001/a0|LOJA|MARIA D'ÁVILA|1234.50|3.00|37.03|entregar à tarde|50|1");
    EXPECT_EQ(
        value(
            "select group_concat(concat(codigo,':',round(qtde,2),':',numero) order by recno) from vendadet"),
        "P1:2.00:VN-00000001/a0,P2:1.50:VN-00000001/a0");
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    EXPECT_DOUBLE_EQ(saldo("P2"), 8.5);
    EXPECT_EQ(mensagens->count(), 0);
    // The log line must already be in its table when the call returns, not waiting in the queue,
    // since the next check reads it from there.
    EXPECT_EQ(LinhasLogPendentes(), 0);
    EXPECT_TRUE(value("select Detalhe from " + NomeTabelaLog + " where Operacao='Gerou Movimento'")
                    .endsWith("Gerou venda [VN-00000001/a0]"));
}

TEST_F(MovementWritersTest, AFailedThirdItemLeavesNoTraceOfTheMovement)
{
    // The fault is tied to the text TERCEIRO, found only in the third item's description, so it
    // strikes after the header and the first two items have been handled. The balances of P1 and
    // P2 then show that their exits were undone too.
    FaultInjection::add({"TERCEIRO", "Data too long for column 'Descricao' at row 1", 1406, 1});
    const QString numero = GravarMovimento(
        venda(), "vendadet", "S", {item("P1", "2"), item("P2", "1"), item("P3", "1", "1", "TERCEIRO")});
    EXPECT_EQ(numero, "");
    // Proves the injected fault was consumed; otherwise the empty number could come from some
    // other refusal.
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(linhas("venda"), 0);
    EXPECT_EQ(linhas("vendadet"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    EXPECT_DOUBLE_EQ(saldo("P3"), 10);
    EXPECT_TRUE(mensagens->saw("(GravarMovimento) ANA, o movimento não foi gravado"));
    EXPECT_TRUE(mensagens->saw("Data too long"));
}

// In both refusals the valid items come before or beside the offending one, so an item-by-item
// check made while writing would leave rows behind.
TEST_F(MovementWritersTest, ARefusedItemStopsTheMovementBeforeAnythingIsWritten)
{
    // A whole-unit product sold by a fraction.
    EXPECT_EQ(
        GravarMovimento(venda(), "vendadet", "S", {item("P1", "2"), item("P2", "1"), item("CX1", "1,5")}),
        "");
    EXPECT_TRUE(mensagens->saw("ANA o ítem [PRODUTO CX1 ] só pode ter quantidade inteira !!!"));
    // The balance counts every exit of the product in the document: 6 and 6 of a balance of 10.
    EXPECT_EQ(GravarMovimento(venda(), "vendadet", "S", {item("P1", "6"), item("P1", "6")}), "");
    EXPECT_TRUE(mensagens->saw("solicitado [ 12 ] Disponível [ 10 ]"));
    EXPECT_EQ(linhas("venda") + linhas("vendadet"), 0);
    // The refusal comes before the number is drawn, so a refused sale leaves no gap in the
    // numbering.
    EXPECT_EQ(contador(), "0");
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

// An exit in a related unit asks the balance for what will leave the stock, in the product's own
// unit: 2 boxes of 12 with 20 units in stock warn and write nothing; alone or beside other items.
TEST_F(MovementWritersTest, BalanceOfAnExitInARelatedUnitCountsTheUnitsThatLeave)
{
    // One box stands for 12 product units, so "2" asks for 24. The last case asks for 12 + 8 = 20
    // of 20 and passes: an exit may bring the balance to exactly zero.
    auto caixas = [](const QString& qtde) {
        ItemMovimento i = item("B1", qtde);
        i.qtderelacionada = "12";
        return i;
    };
    const struct
    {
        const char* caso;
        std::function<bool()> gravar;
        const char* solicitado; // empty: no balance alert
        double saldoFinal;
    } casos[] = {
        {"2 caixas sozinhas", [&] { return !GravarItemMovimento("vendadet", "S", caixas("2")).isEmpty(); },
         "solicitado [ 24 ] Disponível [ 20 ]", 20},
        {"1 caixa", [&] { return !GravarItemMovimento("vendadet", "S", caixas("1")).isEmpty(); }, "", 8},
        {"1 caixa e 10 unidades",
         [&] {
             return !GravarMovimento(venda(), "vendadet", "S", {caixas("1"), item("B1", "10")}).isEmpty();
         },
         "solicitado [ 22 ] Disponível [ 20 ]", 20},
        {"1 caixa e 8 unidades",
         [&] {
             return !GravarMovimento(venda(), "vendadet", "S", {item("B1", "8"), caixas("1")}).isEmpty();
         },
         "", 0},
    };
    for (const auto& c : casos) {
        // The product is created anew for each case because accepted exits change its balance, and
        // the messages are cleared so that an earlier alert cannot satisfy or spoil the next
        // check.
        db->exec("delete from estoque where codigo='B1'");
        produto("B1", 20);
        mensagens->shown.clear();
        const bool alerta = *c.solicitado != 0;
        EXPECT_EQ(c.gravar(), !alerta) << c.caso;
        if (alerta)
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.solicitado))) << c.caso;
        else
            EXPECT_EQ(mensagens->count(), 0) << c.caso;
        EXPECT_DOUBLE_EQ(saldo("B1"), c.saldoFinal) << c.caso;
    }
}

TEST_F(MovementWritersTest, HeaderKeepsItsWantedNumberOrDrawsOneEvenWhenTheInsertFails)
{
    CabecalhoMovimento c = venda();
    c.numeroDesejado = "VN-00000777/a0";
    EXPECT_EQ(GravarCabecalhoMovimento(c), "VN-00000777/a0");
    // A wanted number is used as given and does not touch the counter.
    EXPECT_EQ(contador(), "0");

    FaultInjection::add({"insert into venda", "Data too long for column 'Cliente' at row 1", 1406, 1});
    EXPECT_EQ(GravarCabecalhoMovimento(venda()), "");
    // The number drawn for the failed insert stays spent: the counter is at 1 although the only
    // header in the table is the one with the wanted number.
    EXPECT_EQ(contador(), "1");
    EXPECT_EQ(linhas("venda"), 1);

    // The name goes into the statement as an identifier, which cannot be quoted like a value, so
    // it has to be checked whole. The name ending in a newline matters because a pattern closed
    // with $ would still match it.
    for (const char* tabela : {"venda; drop table estoque", "venda\n", ""}) {
        mensagens->shown.clear();
        c.tabela = tabela;
        EXPECT_EQ(GravarCabecalhoMovimento(c), "") << tabela;
        EXPECT_TRUE(mensagens->saw("tabela de movimento inválida")) << tabela;
    }
}

// The item's further columns go in its row, quoted or null; a column that is no plain name is
// left out.
TEST_F(MovementWritersTest, ItemTakesTheCallersFurtherColumns)
{
    ItemMovimento i = item("P1", "2");
    // The apostrophe in L'1 checks the quoting, and the missing value must reach the row as a real
    // null. The last entry would overwrite lote with X if its name were pasted into the statement.
    i.extras = {{"valorfrete", "1.5"}, {"valoricmsst", std::nullopt}, {"lote", "L'1"}, {"lote=1,lote", "X"}};
    const QString recno = GravarItemMovimento("vendadet", "N", i);
    ASSERT_FALSE(recno.isEmpty());
    // concat_ws skips nulls silently, so the coalesce is what makes the null visible in the
    // compared text.
    EXPECT_EQ(
        value("select concat_ws('|',round(valorfrete,2),coalesce(valoricmsst,'null'),lote) from vendadet "
              "where recno=" +
              recno),
        "1.50|null|L'1");
}

// A header's discount is written as an amount (an empty text is 0), or as null when the caller
// says the document has none of its own.
TEST_F(MovementWritersTest, HeaderDiscountIsAnAmountOrNullWhenTheDocumentHasNone)
{
    // The fourth case shows the precedence: with semDescontoTotal set, even a filled discount of
    // 12,50 is written as null.
    const struct
    {
        const char* desconto;
        bool semDesconto;
        const char* gravado;
    } casos[] = {{"", false, "0.00"}, {"12,50", false, "12.50"}, {"", true, "null"}, {"12,50", true, "null"}};
    int n = 0;
    for (const auto& caso : casos) {
        CabecalhoMovimento c = venda();
        // Each case gets its own number, VN-00000901/a0 for the first, so the select below finds
        // just the row it wrote.
        c.numeroDesejado = "VN-0000090" + QString::number(++n) + "/a0";
        c.descontototal = caso.desconto;
        c.semDescontoTotal = caso.semDesconto;
        ASSERT_EQ(GravarCabecalhoMovimento(c), c.numeroDesejado) << caso.desconto;
        EXPECT_EQ(value("select coalesce(round(descontototal,2),'null') from venda where numero='" +
                        c.numeroDesejado + "'"),
                  caso.gravado)
            << caso.desconto << " " << caso.semDesconto;
    }
}

TEST_F(MovementWritersTest, ItemTakesWhatTheCallerLeftFromTheProduct)
{
    // The product's own icms and reducaobase are nulled so that the expected 18 and 10 can only
    // come from the tributo row of its code 060.
    db->exec("update estoque set tributaria='060',icms=null,reducaobase=null,natureza='5405',"
             "classificacaofiscal='30049099',descricao='DIPIRONA',unidade='CP',tipoproduto='Medicamento' "
             "where codigo='P1'");
    db->exec("insert into tributo (empresa,codigo,reducao,icms,modbcst) values ('','060',10,18,4)");
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','PEDRO',5)");
    Settings().set("EstoqueNegativo", true); // 20 of a balance of 10
    ItemMovimento i = item("P1", "20", "1", "");
    i.SitTrib.clear();
    i.Total = "200";
    i.Vendedor = "PEDRO";
    // The same company in another letter case counts as no other company: the column is written
    // empty, not null, which would show as "-" below.
    i.empresabaixa = "loja";
    const QString recno = GravarItemMovimento("vendadet", "N", i);
    ASSERT_FALSE(recno.isEmpty());
    EXPECT_EQ(
        value("select "
              "concat_ws('|',descricao,unidade,converte,sittrib,round(icms,2),round(reducaobase,2),natureza,"
              "classificacaofiscal,modbcst,round(comissao,2),round(vlcomissao,2),coalesce(empresabaixa,'-'),"
              "data=curdate()) "
              "from vendadet where recno=" +
              recno),
        "DIPIRONA|CP|M|060|18.00|10.00|5405|30049099|4|5.00|10.00||1");
    // The codes without a company became the company's; without "S" the stock stays.
    EXPECT_EQ(value("select empresa from tributo"), "LOJA");
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

// The commission value of an item left for the writer to decide is the cent its rule gives, the
// halves going up whatever their binary form.
TEST_F(MovementWritersTest, CommissionValueIsRoundedAtTheCentHalvesUp)
{
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','PEDRO',1)");
    // The product's own commission, by percentage or by unit value, wins over the salesperson's 1
    // %. In the third case the percentage follows from the rounded value: 1,01 of 30 is 3,37 %,
    // where 1,005 would give 3,35 %. The 1,005 cases matter because the nearest double lies just
    // below the half and plain rounding would give 1,00.
    const struct
    {
        const char* comissaoProduto;
        const char* valorProduto;
        const char* qtde;
        const char* total;
        const char* esperado; // comissao/vlcomissao
    } casos[] = {
        {"0", "0", "1", "100,50", "1.00/1.01"}, // the salesperson's 1 % of 100,50
        {"3", "0", "1", "0,50", "3.00/0.02"},   // the product's 3 % of 0,50
        {"0", "1.005", "1", "30", "3.37/1.01"}, // 1,005 a unit: 1,01 of 30
        {"0", "0", "2", "200", "1.00/2.00"},
    };
    for (const auto& c : casos) {
        // Both columns are set for every case, so the rule of the previous one does not linger on
        // P1.
        db->exec(QString("update estoque set comissaoproduto=%1,comissaovalorproduto=%2 where codigo='P1'")
                     .arg(c.comissaoProduto, c.valorProduto));
        ItemMovimento i = item("P1", c.qtde);
        i.Total = c.total;
        i.Vendedor = "PEDRO";
        const QString recno = GravarItemMovimento("vendadet", "N", i);
        ASSERT_FALSE(recno.isEmpty()) << c.total;
        EXPECT_EQ(
            value("select concat(round(comissao,2),'/',round(vlcomissao,2)) from vendadet where recno=" +
                  recno),
            c.esperado)
            << c.comissaoProduto << " " << c.valorProduto << " " << c.total;
    }
}

TEST_F(MovementWritersTest, EntriesSkipTheBalanceAndMoveStockIn)
{
    const QString recno = GravarItemMovimento("vendadet", "S", item("P1", "100", "2"));
    EXPECT_FALSE(recno.isEmpty());
    EXPECT_DOUBLE_EQ(saldo("P1"), 110);
    // A quantity in a related unit moves the product's own units.
    ItemMovimento caixa = item("P2", "2", "2");
    caixa.qtderelacionada = "12";
    // The lower-case "s" moves the stock just as "S" does: 2 × 12 units come in over the 10 there,
    // giving 34.
    EXPECT_FALSE(GravarItemMovimento("vendadet", "s", caixa).isEmpty());
    EXPECT_DOUBLE_EQ(saldo("P2"), 34);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(MovementWritersTest, PriceOfTheHourWinsOverTheCallers)
{
    const QString recno = value("select recno from estoque where codigo='P1'");
    // Qt numbers Monday 1 to Sunday 7; the formula turns that into Sunday 1 to Saturday 7 (Sunday:
    // 7 % 7 + 1 = 1). The date is asked of the server, so a test machine with another clock or
    // time zone does not pick the wrong day.
    const int diaSemana = QDate::fromString(value("select curdate()"), "yyyy-MM-dd").dayOfWeek() % 7 + 1;
    db->exec("insert into precohora (id_estoque,diasemana,horainicio,horafim,PrecoVenda) values (" + recno +
             ",'" + QString::number(diaSemana) + "','00:00:00','23:59:59',7.5)");
    // The item arrives with price 10 and total 20; the total must be worked out again from the
    // hour's price, 2 × 7.50 = 15.
    const QString item1 = GravarItemMovimento("vendadet", "N", item("P1", "2"));
    EXPECT_EQ(
        value("select concat(round(precovenda,2),'/',round(total,2)) from vendadet where recno=" + item1),
        "7.50/15.00");
    // With no price for the hour the answer is "0", and an unknown tax code gives a placeholder
    // text instead of an empty one.
    EXPECT_EQ(PrecoPorHorario("P2", "LOJA"), "0");
    EXPECT_EQ(TributoTexto("LOJA", "999"), "[-](-)");
}

// A caller's unit that writes a document through these routines and then fails at its own last
// statement leaves no line naming the document; one run again after a deadlock, or committed at
// once, leaves exactly one.
TEST_F(MovementWritersTest, TheDocumentsLogLineGoesWithTheCallersUnit)
{
    // Writing a line first makes sure the month's log table is there, both for the deletes in the
    // loop and because MySQL commits an open transaction implicitly on a create table, which would
    // spoil the outcomes under test.
    GravarLog("Aviso", "a tabela do mês existe");
    const QString log = NomeTabelaLogDe(DataHoje());
    const struct
    {
        const char* rotina;
        std::function<QString()> gravar;
    } rotinas[] = {
        {"GravarCabecalhoMovimento", [] { return GravarCabecalhoMovimento(venda()); }},
        {"GravarMovimento", [] { return GravarMovimento(venda(), "vendadet", "S", {item("P1", "1")}); }},
    };
    Connection& rede = QvDbGlobal().Rede;
    for (const auto& r : rotinas) {
        for (const DesfechoUnidade& d : DesfechosUnidade) {
            db->exec("delete from " + log);
            db->exec("delete from venda");
            db->exec("delete from vendadet");
            // The last argument is the caller's own final statement; it changes no value and only
            // gives the unit something to run after the document has been written. The lambda may
            // run more than once, as after a deadlock, so it must not rely on state left by an
            // earlier run.
            RodarUnidadeComDesfecho(
                rede, d, [&] { EXPECT_FALSE(r.gravar().isEmpty()) << r.rotina; },
                "update contador set venda=venda");
            // Headers and log lines are held to the same expected count, so neither can survive
            // without the other.
            EXPECT_EQ(linhas("venda"), d.escritas) << r.rotina << " " << d.erro;
            EXPECT_EQ(count("select count(*) from " + log + " where operacao='Gerou Movimento'"), d.escritas)
                << r.rotina << " " << d.erro;
        }
    }
}
