/*
 * Tests the documents drawn from a customer's account: the printed statement of open entries, the
 * invoice work table and the purchase history. Each database test inserts rows that should appear
 * next to near misses that should not, such as another customer, a settled entry or a date outside
 * the period. The statement is compared as lines of text, the other two by reading their work
 * tables back in recno order. For the history, one call to MontarHistoricoCompras fills several
 * Tmp tables and returns the totals, so the later queries all inspect that single run.
 */
#include "account/conta_fixture.h"

#include "account/extrato_cliente.h"
#include "account/fatura_cliente.h"
#include "account/historico_compras.h"

#include "schema/table_registry.h"

// The statement's value of an entry of 100,00 by its due date, the rates and the projection.
TEST(ExtratoClienteRegras, ValorDaEntradaPorVencimentoETaxas)
{
    // A fixed date keeps the day counts, and so the interest, the same on every run.
    const QDate hoje(2024, 6, 12);
    struct Caso
    {
        const char* caso;
        // Negative means already overdue. At -10 the value is 100 + 2 % fine + 10 x 0.33 %
        // interest = 105.30; the fine is charged once, whatever the number of days.
        int dias; // due date relative to today
        double multa, juros;
        // Affects entries not yet overdue: when true they already carry the fine, but no interest.
        bool projetar;
        double valor;
    } casos[] = {
        {"vencida há 10 dias, multa 2 e juros 0,33", -10, 2, 0.33, false, 105.30},
        {"vencida sem taxas", -10, 0, 0, false, 100},
        {"vencida só com multa", -3, 2, 0, false, 102},
        {"vence hoje, multa projetada", 0, 2, 0.33, true, 102},
        {"a vencer, multa projetada", 5, 2, 0.33, true, 102},
        {"a vencer, sem projetar", 5, 2, 0.33, false, 100},
    };
    for (const Caso& c : casos) {
        const EntradaExtrato e{"X", hoje.addDays(-30), hoje.addDays(c.dias), 100};
        EXPECT_DOUBLE_EQ(ValorExtrato(e, hoje, c.multa, c.juros, c.projetar), c.valor) << c.caso;
    }
    // The first name that is not blank wins, and a single space counts as blank. When none is
    // given the result is "Genérica".
    EXPECT_EQ(ModeloExtrato(" ", "", "Bematech - MP4200TH"), "Bematech - MP4200TH");
    EXPECT_EQ(ModeloExtrato("EPSON TM-T20", "Genérica", ""), "EPSON TM-T20");
    EXPECT_EQ(ModeloExtrato("", "", ""), "Genérica");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ImpressosContaTest : public ContaClienteTest
{
};

// Every open entry of the customer (kinds "2" and "8", not the settled ones, not another
// customer's) by issue date, as 48 columns, the document cut to 19.
TEST_F(ImpressosContaTest, ExtratoDeContasPendentes)
{
    // The entries go in out of issue order, so the expected text also proves the sorting: V-7 of
    // 10/05 is printed before the note of 20/05.
    db->exec("insert into recpag (tipo,documento,datadocumento,cliente,datavencimento,valorprevisto) values "
             "('2','NOTA-LONGA-1234567890','2024-05-20','MARIA','2024-06-02',100),"
             "('8','V-7','2024-05-10','MARIA','2024-06-20',1234.5),"
             "('4','PAGA','2024-05-01','MARIA','2024-06-01',50),"
             "('2','OUTRA','2024-05-01','JOSE','2024-06-01',70)");
    const auto entradas = EntradasExtrato(rede(), "MARIA");
    ASSERT_EQ(entradas.size(), 2u);
    CabecalhoExtrato c;
    c.empresa = "FARMACIA SAO JOAO 12"; // 20 characters: 1 + 13 blanks
    // The ç is printed as a plain c. The 16 characters are centred in 48 columns, which gives 16
    // blanks on the left.
    c.endereco = "Rua da Graça, 10";
    c.codigo = "15";
    c.fantasia = "MARIA";
    c.hoje = Hoje;
    c.hora = "10:30";
    c.limite = 2000;
    // Already formatted text, printed as it comes, trailing blank included. It has to agree with
    // the other figures by hand: 2000 - 1339.80 = 660.20.
    c.disponivel = "660,20 ";
    // These rates touch just the note, due 02/06 and so 10 days late: 100 + 2 + 3.30 = 105.30. V-7
    // is not due yet and stays at 1234.50, which makes a balance of 1339.80.
    c.multa = 2;
    c.juros = 0.33;
    // The period runs from the earliest to the latest issue date of the entries, not over a range
    // chosen by the user. Blank lines at the top and bottom are part of the text, so changing the
    // paper feed breaks this comparison.
    const QStringList esperado = {"",
                                  "",
                                  "",
                                  "              FARMACIA SAO JOAO 12",
                                  "                Rua da Graca, 10",
                                  "  ==============================================",
                                  "      Extrato de Contas Pendentes de Cliente    ",
                                  "  ==============================================",
                                  "  Emissao : 12/06/2024      Hora  : 10:30",
                                  "  Cliente : 15 MARIA",
                                  "  Periodo:10/05/2024    a    20/05/2024",
                                  "  ==============================================",
                                  "    Nota           Emissao    Venct.     Valor  ",
                                  "  ==============================================",
                                  "  V-7                 10/05/24 20/06/24 1.234,50",
                                  "  NOTA-LONGA-12345678 20/05/24 02/06/24   105,30",
                                  "  ----------------------------------------------",
                                  "  Saldo Devedor...............:   1.339,80",
                                  "  Limite de Credito...........:   2.000,00",
                                  "                              --------------",
                                  "  Limite Disponivel...........:    660,20 ",
                                  "  ----------------------------------------------",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  ""};
    EXPECT_EQ(TextoExtrato(c, entradas), esperado);
}

// The invoice's work table holds the marked entries in marking order, each with its amount in
// words; an entry deleted meanwhile is left out; the table goes afterwards.
TEST_F(ImpressosContaTest, FaturaDosMarcadosPorExtenso)
{
    // The quote is doubled because receber puts the text into its SQL as it stands; the document
    // stored is O'NEIL-1.
    const QString a = receber("O''NEIL-1", 1, Hoje);
    const QString b = receber("V-2", 150.5, Hoje.addDays(30));
    const QString apagada = receber("V-3", 10, Hoje);
    // Deleted after its recno was taken, as when an entry vanishes between marking and printing.
    db->exec("delete from recpag where recno=" + apagada);
    const QString tabela = "tmpa7g1234567";
    // Three are marked and two are found, and the result counts the rows written. The marking
    // order b, a is the reverse of the creation order, so sorting by the entries' own recno would
    // be noticed below.
    ASSERT_EQ(PrepararFaturaCliente(rede(), tabela, {b, apagada, a}), 2);
    // The cast fixes two decimals, so the comparison does not depend on how the column stores the
    // value. An amount of 1 checks the singular, "UM REAL".
    EXPECT_EQ(
        linhas("select documento,datavencimento,cast(valorprevisto as decimal(12,2)),valorextenso from " +
               tabela + " order by recno"),
        QStringList({"V-2|" + Hoje.addDays(30).toString("yyyy-MM-dd") +
                         "|150.50|CENTO E CINQUENTA REAIS E CINQUENTA CENTAVOS",
                     "O'NEIL-1|2024-06-12|1.00|UM REAL"}));
    ApagarFaturaCliente(rede(), tabela);
    EXPECT_TRUE(rede().query("show tables like '" + tabela + "'").rows.empty());
}

// The purchase history gathered from every kind of document of the period.
class HistoricoComprasTest : public ContaClienteTest
{
protected:
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the lines
        // below would still run and use a database that may not be there.
        if (IsSkipped())
            return;
        // Emptied before each test, because the history reads current and archived tables together
        // and leftover rows for MARIA would enter the totals.
        tabelasVazias(
            {"movihst", "dethst", "oshst", "osdethst", "venda", "vendadet", "os", "osdet", "hstconta"});
        // The treatment tables are source data and are created on Rede, while the tables created
        // next are work tables on Tmp.
        for (const char* t : {"CriaRadiog", "CriaRadiogDT"})
            ASSERT_TRUE(CriarTabelaRegistrada(t, &QvDbGlobal().Rede)) << t;
        for (const char* t : {"CriaTmpSangria", "CriaTmpMoviment", "CriaTmpReceTmp", "CriaTmpFPagar"})
            ASSERT_TRUE(CriarTabelaRegistrada(t, &QvDbGlobal().Tmp)) << t;
    }
    Connection& tmp() { return QvDbGlobal().Tmp; }
};

TEST_F(HistoricoComprasTest, DocumentosItensERecebimentosDoPeriodo)
{
    // A sale of two items with discount and surcharge percentages, paid in two instalments by card
    // (5 % fee): one received, one open.
    db->exec(
        "insert into venda (empresa,numero,nf,cliente,data,tipo,total,descontototal,acrescimototal,vendedor,"
        "serie) values ('LOJA','V1','900','MARIA','2024-06-03','1',200,1,0,'JOAO','1'),"
        "('LOJA','Q1','','MARIA','2024-06-03','3',999,0,0,'JOAO','1'),"
        "('LOJA','V9','','MARIA','2024-04-03','1',999,0,0,'JOAO','1'),"
        "('LOJA','V8','','JOSE','2024-06-03','1',999,0,0,'JOAO','1')");
    // Discount and surcharge are percentages here. Item 7: 3 x 50 = 150 less 10 % gives the total
    // of 135. Item 8 has a 20 % surcharge, 13 on its price of 65.
    db->exec(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,desconto,acrescimo) "
        "values ('LOJA','V1','7','DIPIRONA',3,50,135,10,0),('LOJA','V1','8','GAZE',1,65,65,0,20)");
    // The two instalments refer to the sale in different ways, "V1-1" by its number and "900-2" by
    // its invoice number, and both must be found for V1.
    db->exec("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto,datapagamento,"
             "valorreal,formapagamento) values "
             "('LOJA','4','V1-1','MARIA','2024-07-03',95,'2024-07-03',95,'CARTAO'),"
             "('LOJA','2','900-2','MARIA','2024-08-03',95,null,0,'CARTAO')");
    // A return in the archive, its receivable archived too.
    db->exec("insert into movihst (empresa,numero,cliente,data,tipo,total,vendedor) values "
             "('LOJA','D1','MARIA','2024-06-05','7',30,'ANA')");
    db->exec(
        "insert into hstconta (empresa,tipo,documento,cliente,datavencimento,valorprevisto,datapagamento,"
        "valorreal,formapagamento) values ('LOJA','4','D1','MARIA','2024-06-05',30,'2024-06-05',30,"
        "'DINHEIRO')");
    // A service order.
    db->exec("insert into os (empresa,numero,cliente,data,tipo,total,vendedor) values "
             "('LOJA','S1','MARIA','2024-06-06','0',40,'ANA')");
    // A dental treatment with three teeth on its one item.
    db->exec("insert into radiog (empresa,numero,cliente,data,tipo,total,descontototal,dentista) values "
             "('LOJA','T1','MARIA','2024-06-07','2',300,0,'DRA. LU')");
    // The quantity comes from the tooth columns that are filled, here three, and not from a column
    // of its own.
    db->exec("insert into radiogdt (numero,planosaude,ocorrencia,dente0,dente3,dente9,desconto,total) values "
             "('T1','PARTIC','RESTAURACAO','11','14','22',15,300)");

    // Records the stage passed to each progress call; the other two numbers are ignored.
    std::vector<int> etapas;
    const TotaisHistorico t =
        MontarHistoricoCompras(rede(), tmp(), "a7", "MARIA", {2024, 6, 1}, {2024, 6, 30},
                               [&](int etapa, int, int) { etapas.push_back(etapa); });
    // Just V1 counts. The others fail by type (Q1), date (V9) or customer (V8), and their 999
    // would make a leak obvious.
    EXPECT_DOUBLE_EQ(t.vendas, 200);
    EXPECT_DOUBLE_EQ(t.devolucao, 30);
    EXPECT_DOUBLE_EQ(t.os, 40);
    EXPECT_DOUBLE_EQ(t.tratamento, 300);
    EXPECT_DOUBLE_EQ(t.orcamento, 0); // a sale quote never enters
    // Stage 2 is not reported in this run, so a caller cannot count on consecutive numbers.
    EXPECT_EQ(etapas, (std::vector<int>{0, 1, 3, 4}));
    // Discounts and surcharges per unit price, added to the document's own.
    EXPECT_EQ(linhas(tmp(),
                     "select documento,notafiscal,vendedor,cast(descontos as decimal(9,2)),"
                     "cast(acrescimo as decimal(9,2)),cast(TotalPagamentosPrevisto as decimal(9,2)),"
                     "cast(TotalPagamentosRealizado as decimal(9,2)) from tempsangriaa7 order by recno"),
              QStringList({"T1||DRA. LU|15.00|0.00|0.00|0.00", "D1||ANA|0.00|0.00|30.00|30.00",
                           "V1|900|JOAO|6.00|13.00|200.00|100.00", "S1||ANA|0.00|0.00|0.00|0.00"}));
    // Discount and surcharge are stored per unit: item 7 has 10 % of 50 = 5, not 15 for the three.
    // With the sale's own discount of 1 this explains the 6.00 in the document row above. The
    // treatment's value is taken before discount, 300 + 15 = 315.
    EXPECT_EQ(linhas(tmp(), "select documento,codigo,cast(qtdeentrada as decimal(9,2)),"
                            "cast(valorentrada as decimal(9,2)),cast(desconto as decimal(9,2)),"
                            "cast(acrescimo as decimal(9,2)) from tempmovimenta7 order by recno"),
              QStringList({"T1|PARTIC|3.00|315.00|15.00|0.00", "V1|7|3.00|50.00|5.00|0.00",
                           "V1|8|1.00|65.00|0.00|13.00"}));
    // Card receivables before the 5 % fee.
    EXPECT_EQ(linhas(tmp(), "select custoprincipal,formapagamento,cast(valorprevisto as decimal(9,2)),"
                            "cast(valorreal as decimal(9,2)) from temprecebera7 order by recno"),
              QStringList({"D1|DINHEIRO|30.00|30.00", "V1|CARTAO|100.00|100.00", "V1|CARTAO|100.00|0.00"}));
    // In this table entrada holds the expected amounts and saida the received ones. The two card
    // instalments give 200 expected and 100 received, and the total row adds the cash: 230 and
    // 130. The return's 30 is added like the rest, not subtracted.
    EXPECT_EQ(linhas(tmp(), "select formapagamento,cast(entrada as decimal(9,2)),cast(saida as decimal(9,2)) "
                            "from tempformapagara7 order by recno"),
              QStringList({"DINHEIRO|30.00|30.00", "CARTAO|200.00|100.00", "Total Geral|230.00|130.00"}));

    // A second run empties the tables first.
    MontarHistoricoCompras(rede(), tmp(), "a7", "MARIA", {2024, 6, 7}, {2024, 6, 7});
    // Start and end on the same day still find T1, dated that day, so both limits are inclusive.
    EXPECT_EQ(linhas(tmp(), "select documento from tempsangriaa7"), QStringList({"T1"}));
    // The customer and the dates come from the arguments; the document kinds in between are fixed
    // text and do not depend on what was found.
    EXPECT_EQ(SubtituloHistoricoCompras("MARIA", {2024, 6, 1}, {2024, 6, 30}),
              "(Cliente=MARIA)(Venda)(O.S.)(Ped.Cli.)(Data>=01/06/2024)(Data<=30/06/2024)");
}
