/*
 * Tests the rules behind choosing a customer and the pages of the customer's account. The plain
 * TESTs pass numbers and dates straight to the functions. The TEST_F ones use the ContaClienteTest
 * fixture: they write rows, call the function under test on rede() or the Tmp connection, then
 * compare its result or the rows it stored. Rows written earlier in a test stay visible to its
 * later steps, so several expectations depend on a table being emptied first.
 */
#include "conta_fixture.h"

#include "account/escolha_cliente.h"
#include "account/paginas_conta.h"
#include "account/resultado_dre.h"

#include "schema/table_registry.h"

// The arrears check: the customer's tolerance before the shop's; without either only written-off
// entries block, whatever their dates; an entry due exactly D days ago passes, D+1 blocks.
TEST_F(ContaClienteTest, AtrasoDoClienteBloqueiaPassadoDosDias)
{
    // atrasoAberto is how many days ago the single entry fell due, so -30 puts the due date thirty
    // days ahead. diasEsperados is the tolerance the check reports back, expected even when
    // nothing blocks: customer 10 and shop 5 with an entry 6 days late give Nenhum and 10. Once a
    // tolerance is set, a type "8" entry is judged by its date and comes out as Atraso, not
    // FundosPerdidos.
    struct Caso
    {
        const char* nome;
        int diasCliente, diasLoja, atrasoAberto;
        const char* tipoEntrada;
        AtrasoCliente::Tipo esperado;
        int diasEsperados;
    } casos[] = {
        {"sem dias, aberto antigo", 0, 0, 400, "2", AtrasoCliente::Nenhum, 0},
        {"sem dias, fundos perdidos", 0, 0, -30, "8", AtrasoCliente::FundosPerdidos, 0},
        {"loja 5, vence ha 5", 0, 5, 5, "2", AtrasoCliente::Nenhum, 5},
        {"loja 5, vence ha 6", 0, 5, 6, "2", AtrasoCliente::Atraso, 5},
        {"cliente 10 antes da loja 5", 10, 5, 6, "2", AtrasoCliente::Nenhum, 10},
        {"cliente 3, lista negra ha 4", 3, 0, 4, "8", AtrasoCliente::Atraso, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs its entry alone in the table; the one 400 days late from the first case
        // would otherwise turn "vence ha 5" into Atraso.
        db->exec("delete from recpag");
        receber("A-1", 10, Hoje.addDays(-c.atrasoAberto), c.tipoEntrada);
        const auto a = ChecarAtrasoCliente(rede(), "MARIA", c.diasCliente, c.diasLoja, Hoje);
        EXPECT_EQ(a.tipo, c.esperado);
        EXPECT_EQ(a.dias, c.diasEsperados);
    }
    // The message names the days and the kind of release asked.
    const AtrasoCliente atraso{AtrasoCliente::Atraso, 5};
    EXPECT_TRUE(MensagemAtrasoCliente(atraso, "MARIA", "supervisor")
                    .contains("Suportavel que é = 5. Será "
                              "necessário entrar com a Senha do Supervisor"));
    // The kind of release selects which password the text asks for: here a release password
    // instead of the supervisor's.
    EXPECT_TRUE(MensagemAtrasoCliente(atraso, "MARIA", "contratosoftwarever").contains("Senha de liberação"));
    EXPECT_EQ(DetalheAtrasoCliente({AtrasoCliente::FundosPerdidos, 0}, "MARIA"),
              "Liberada Venda / Pedido para o Cliente(a) MARIA Fundos Perdidos !!!");
}

TEST(LimiteEstourado, SoNasOrigensDeVendaEAcimaDoLimite)
{
    // One cent above the limit is enough, and the origin is accepted with a capital letter.
    EXPECT_TRUE(LimiteEstourado("Movimento", 1000, 1000.01));
    EXPECT_FALSE(LimiteEstourado("movimento", 1000, 1000)); // equal passes
    EXPECT_FALSE(LimiteEstourado("movimento", 0, 5000));    // no limit
    EXPECT_FALSE(LimiteEstourado("producao", 1000, 5000));  // not a selling caller
    EXPECT_FALSE(LimiteEstourado("", 1000, 5000));
    EXPECT_TRUE(LimiteEstourado("pet", 10, 11));
}

TEST(SaldosConta, CoresETotaisExatos)
{
    // 1.000,00 against 1.000,00 is within; one cent more is over.
    EXPECT_FALSE(CalcularSaldosConta(1000, 1000, 1000).estourado);
    EXPECT_TRUE(CalcularSaldosConta(1000, 1000.01, 1000.01).estourado);
    // A limit of 0 means no limit here too, so a balance of 5000 is not over it.
    EXPECT_FALSE(CalcularSaldosConta(0, 5000, 5000).estourado);
    // The corrected balance is rounded to cents before use: 300.004 becomes 300.00, which leaves
    // 1000 - 300 = 700 available instead of 699.996.
    const auto s = CalcularSaldosConta(1000, 0.1 + 0.2, 300.004);
    EXPECT_DOUBLE_EQ(s.aberto, 0.3);
    EXPECT_DOUBLE_EQ(s.corrigido, 300.0);
    EXPECT_DOUBLE_EQ(s.disponivel, 700.0);
    // Open 10 and corrected 12.50 differ so that the result shows which one is deducted: 0 -
    // 12.50, the corrected one. Available credit may go below zero.
    EXPECT_DOUBLE_EQ(CalcularSaldosConta(0, 10, 12.5).disponivel, -12.5);
}

TEST(TaxasDaConta, MultaMantemATelaJurosVoltaAoPadrao)
{
    // The fine looks at the customer's rate, then the rate on screen, then the default. Interest
    // has no on-screen argument, so a rate of 0 goes straight to the default.
    EXPECT_DOUBLE_EQ(MultaDaConta(3, 2, 1), 3);
    EXPECT_DOUBLE_EQ(MultaDaConta(0, 2, 1), 2);  // the box keeps what it shows
    EXPECT_DOUBLE_EQ(MultaDaConta(0, 0, 1), 1);  // the default when it shows 0
    EXPECT_DOUBLE_EQ(MultaDaConta(-1, 2, 1), 0); // negative: none
    EXPECT_DOUBLE_EQ(JurosDaConta(0.5, 0.2), 0.5);
    EXPECT_DOUBLE_EQ(JurosDaConta(0, 0.2), 0.2);
    EXPECT_DOUBLE_EQ(JurosDaConta(-1, 0.2), 0);
}

TEST(SituacaoPagamento, DiasComQuatroDigitos)
{
    // The payment date comes first and the due date second. Days are printed without a sign, so
    // twelve days early is 0012 and the word alone tells early from late; the blanks before "="
    // keep the texts aligned.
    const QDate venc(2024, 6, 10);
    EXPECT_EQ(SituacaoPagamento(venc, venc), "Pontual = 0000");
    EXPECT_EQ(SituacaoPagamento(venc.addDays(3), venc), "Atraso  = 0003");
    EXPECT_EQ(SituacaoPagamento(venc.addDays(-12), venc), "Ótimo   = 0012");
}

TEST_F(ContaClienteTest, PaginasDoCliente)
{
    // Paid list: 50 newest with a value; by a column every payment, ascending; "situacao" refused.
    for (int i = 0; i < 55; ++i)
        db->exec("insert into recpag (tipo,cliente,documento,datavencimento,datapagamento,valorreal) values "
                 "('4','MARIA','P-" +
                 QString::number(i) + "','2024-01-01',date_add('2024-01-01', interval " + QString::number(i) +
                 " day)," + (i == 54 ? "0" : "10") + ")");
    // Payment 54 is the newest but its value is 0, so the list starts at P-53 and its fifty rows
    // reach back to P-4.
    const auto ultimos = PagamentosCliente(rede(), "MARIA");
    // A refused column gives an empty result, so the test must stop here before dereferencing one.
    ASSERT_TRUE(ultimos);
    ASSERT_EQ(ultimos->rows.size(), 50u);
    EXPECT_EQ(ultimos->rows[0][0].value_or(""), "P-53");
    // Naming a column lifts both the cap of fifty and the value filter, so P-54 with its 0 is
    // counted among the 55.
    const auto todos = PagamentosCliente(rede(), "MARIA", "documento");
    ASSERT_TRUE(todos);
    EXPECT_EQ(todos->rows.size(), 55u);
    EXPECT_EQ(todos->rows[0][0].value_or(""), "P-0");
    EXPECT_FALSE(PagamentosCliente(rede(), "MARIA", "situacao"));
    EXPECT_FALSE(PagamentosCliente(rede(), "MARIA", "valorreal;drop table recpag"));

    // Credits: at most 100, newest first.
    tabelasVazias({"creditos", "clientefidelidade"});
    // One credit a day, so M104 is the newest and the cap of 100 leaves out M0 to M4.
    for (int i = 0; i < 105; ++i)
        db->exec("insert into creditos (fantasia,data,motivo,valor) values ('MARIA',date_add('2024-01-01', "
                 "interval " +
                 QString::number(i) + " day),'M" + QString::number(i) + "',1)");
    const auto creditos = CreditosCliente(rede(), "MARIA");
    ASSERT_EQ(creditos.rows.size(), 100u);
    EXPECT_EQ(creditos.rows[0][1].value_or(""), "M104");

    // Loyalty: what is left and what was used.
    db->exec("insert into clientefidelidade (fantasia,empresa,numero,valorbonus,valorutilizado) values "
             "('MARIA','LOJA','1',10,0),('MARIA','LOJA','2',10,4),('MARIA','LOJA','3',5,5),('JOSE','LOJA','4'"
             ",99,0)");
    // The flag picks the side: false lists bonuses with something left, true those with something
    // used. Number 2, with 4 of its 10 used, belongs to both lists.
    EXPECT_EQ(BonusCliente(rede(), "MARIA", false).rows.size(), 2u);
    EXPECT_EQ(BonusCliente(rede(), "MARIA", true).rows.size(), 2u);
    // Left is (10 - 0) + (10 - 4) = 16, used is 4 + 5 = 9. JOSE's 99 would stand out in the total
    // if the customer filter were lost.
    EXPECT_DOUBLE_EQ(TotalBonusCliente(rede(), "MARIA", false), 16);
    EXPECT_DOUBLE_EQ(TotalBonusCliente(rede(), "MARIA", true), 9);

    // The commercial address, quoted.
    const QString recno = db->value("select recno from cliente where fantasia='MARIA'");
    // The fourth field is the city. The apostrophe in D'ÁGUA would end the SQL text early if it
    // were not escaped.
    GravarEnderecoComercial(rede(), recno, {"RUA D'ÁGUA, 1", "SALA 2", "40000-000", "SALVADOR", "CENTRO"});
    EXPECT_EQ(
        db->value("select concat(enderecocomercial,'|',cidadecomercial) from cliente where recno=" + recno),
        "RUA D'ÁGUA, 1|SALVADOR");
}

TEST_F(ContaClienteTest, ProjecaoDaMultaNumaUnidade)
{
    // Fine 2 and interest 0,1: overdue 10 days 100 -> 103; not due 100 -> 102; written-off too.
    const QString vencido = receber("V-1", 100, Hoje.addDays(-10));
    const QString aVencer = receber("V-2", 100, Hoje.addDays(5));
    const QString pago = receber("V-3", 100, Hoje.addDays(-10), "4");
    // The fine is 2 % of 100, once; interest is simple, 10 days x 0.1 % = 1. An entry not yet due
    // gets the fine without interest.
    EXPECT_DOUBLE_EQ(ValorProjetado(100, Hoje.addDays(-10), Hoje, 2, 0.1), 103);
    EXPECT_DOUBLE_EQ(ValorProjetado(100, Hoje.addDays(5), Hoje, 2, 0.1), 102);
    // The result counts the rows changed. The settled entry, type "4", is skipped although its
    // recno is in the list, and keeps its value and its null operator.
    EXPECT_EQ(ProjetarMulta(rede(), {vencido, aVencer, pago}, Hoje, 2, 0.1, "ANA (a7)", {Hoje, QTime(9, 0)}),
              2);
    EXPECT_EQ(linhas("select recno,valorprevisto,operador from recpag order by recno"),
              QStringList(
                  {vencido + "|103.0000|ANA (a7)", aVencer + "|102.0000|ANA (a7)", pago + "|100.0000|null"}));
}

TEST_F(ContaClienteTest, TrabalhoEEmpresasDaDre)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpDre", &QvDbGlobal().Tmp));
    const QString tabela = "tempdre" + CodigoMaquina;
    ValoresDre v;
    v.valores["1"]["VENDAS"]["2024/05"] = 10.5;
    v.valores["1"]["O'BRIEN"]["2024/04"] = 3;
    v.valores["2"]["ALUGUEL"]["2024/05"] = 7.25;
    GravarTrabalhoDre(QvDbGlobal().Tmp, tabela, v);
    GravarTrabalhoDre(QvDbGlobal().Tmp, tabela, v); // the next calculation replaces the last
    // v.meses was left empty: reading builds the months from the stored rows, sorted and without
    // repeats, though 2024/05 occurs twice. That is why just valores is compared with v.
    const ValoresDre lido = LerTrabalhoDre(QvDbGlobal().Tmp, tabela);
    EXPECT_EQ(lido.meses, QStringList({"2024/04", "2024/05"}));
    EXPECT_EQ(lido.valores, v.valores);

    // A failure in the middle leaves the last calculation whole.
    ValoresDre ruim = v;
    ruim.valores["1"][QString(60, 'X')]["2024/06"] = 1; // longer than the column: refused
    // Outside strict mode MySQL cuts a text that is too long and merely warns, so the write below
    // would not fail.
    QvDbGlobal().Tmp.execute("set session sql_mode='STRICT_ALL_TABLES'");
    EXPECT_ANY_THROW(GravarTrabalhoDre(QvDbGlobal().Tmp, tabela, ruim));
    // The mode belongs to the session and other tests use this same connection, so it must go back
    // to lenient. The check above is an EXPECT so that this line still runs when it fails.
    QvDbGlobal().Tmp.execute(QString("set session sql_mode='") + Connection::lenientSqlMode() + "'");
    EXPECT_EQ(LerTrabalhoDre(QvDbGlobal().Tmp, tabela).valores, v.valores);

    // The user's companies: empty ticks all the visible ones; stored lines tick those still visible.
    const QStringList visiveis{"LOJA", "FILIAL", "O'BRIEN"};
    EXPECT_EQ(EmpresasMarcadasDre(visiveis, ""), visiveis);
    // The stored text holds one company per line, ended by CR LF. FECHADA is stored but no longer
    // visible, so it is dropped.
    EXPECT_EQ(EmpresasMarcadasDre(visiveis, "O'BRIEN\r\nFECHADA\r\n"), QStringList({"O'BRIEN"}));
    tabelasVazias({"vendedor"});
    db->exec("insert into vendedor (id_vendedor,apelido) values ('7','ANA')");
    // Revenue companies go before expense companies; swapping the two lists would compile without
    // complaint.
    GravarEmpresasDre(rede(), "7", {"LOJA", "O'BRIEN"}, {"FILIAL"});
    const EmpresasDre e = LerEmpresasDre(rede(), "7");
    EXPECT_EQ(e.receita, "LOJA\r\nO'BRIEN\r\n");
    EXPECT_EQ(e.despesa, "FILIAL\r\n");
    EXPECT_EQ(EmpresasMarcadasDre(visiveis, e.receita), QStringList({"LOJA", "O'BRIEN"}));
}
