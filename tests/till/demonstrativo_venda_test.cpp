/*
 * Fills the sales statement from seeded cash rows, sales and receivables and compares the text
 * lines it leaves in the closing work table. Each test seeds its rows, calls
 * PreencherDemonstrativoVenda with a filter of company, till and period, and reads the Totalizador
 * column back in print order. Spacing is part of the result, so the expected lines spell out their
 * padding. The number formatting behind the amounts has a table of cases of its own, which needs
 * no database.
 */
#include "till_fixture.h"

#include "till/demonstrativo_venda.h"

// The sales statement's fixed-column lines over seeded cash rows, documents and receivables.

TEST(NumeroDemonstrativoTest, ArredondaAosDigitosSignificativos)
{
    // The value is first rounded to digitos significant digits and then written with two decimals:
    // with 5 digits, 1234.567 becomes 1234.6 and prints as 1.234,60. When the whole part needs
    // more digits than that, as 123456 does, the result turns to exponent form with a decimal
    // comma.
    const struct
    {
        int digitos;
        double valor;
        const char* texto;
    } casos[] = {
        {10, 150, "150,00"},
        {10, 1234567.891, "1.234.567,89"},
        {10, -50, "-50,00"},
        {5, 1234.567, "1.234,60"},
        {5, 0, "0,00"},
        {8, 0.005, "0,01"},
        {5, 123456, "1,2346E+05"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroDemonstrativo(c.digitos, c.valor), c.texto) << c.digitos << " " << c.valor;
}

class DemonstrativoVendaTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped())
            return;
        tabelaFechamento();
        // The filter and the printed lines use this day-first form, while the inserts write dates
        // as yyyy-MM-dd.
        dia = hoje.toString("dd/MM/yyyy");
    }
    // The work table as the statement prints it.
    static QStringList impresso()
    {
        // Tipo is the section, and Recno settles the order of lines that share a section and a
        // form. A null line reads as an empty string, so it would still show up in the comparison.
        QStringList r;
        for (const auto& linha :
             QvDbGlobal()
                 .Tmp
                 .query("select Totalizador from " + TabelaFechamentoCaixa() + " order by Tipo,Forma,Recno")
                 .rows)
            r << linha.at(0).value_or(QString());
        return r;
    }
    // Covers the whole day held in dia for one company. An empty till, as in filtro({}), lifts the
    // till condition.
    FiltroRelatorioCaixa filtro(const QString& caixa = "a0") const
    {
        return {.empresa = "LOJA", .caixa = caixa, .inicio = dia + " 00:00", .fim = dia + " 23:59"};
    }
    // A run of blanks for the fixed columns: SANGRIA and b(33) together fill a column of 40.
    static QString b(int n) { return QString(n, ' '); }
    QString dia;
};

TEST_F(DemonstrativoVendaTest, SeteSecoesComSuasLinhasETotais)
{
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("DINHEIRO", 20, "JOAO", "09:10:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("( - ) SANGRIA", -50, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    linha("( + ) REFORCO", 15, "CHEQUE", "12:30:00", "ANA", "a0", "LOJA", "ENT-1");
    // A document that begins with CV keeps this row out of the payment forms. The supply below has
    // one too: it is missing from the summary's entries and from DINHEIRO, yet the receipts detail
    // lists it, which makes that section 2 lines and 20,00.
    linha("CARTAO", 99, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV - VN-00000003/a0");
    linha("( + ) SUPRIMENTO", 5, "DINHEIRO", "10:00:00", "ANA", "a0", "LOJA", "CV - X");
    // The exchange shows on the summary's (#) line alone, and the change on none: DINHEIRO is 100
    // + 30 + 20 - 50 = 100.
    linha("( # ) Troca de Mercadoria", 40, "DINHEIRO");
    linha("( - ) Troco", -5, "DINHEIRO");
    linha("PIX", 70, "JOAO", "10:00:00", "BIA", "b1", "LOJA", "VN-00000004/b1"); // another till
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    // The stored total is net, so the gross is total plus descontototal: 90 + 10 and 20 make
    // 120,00. A cancelled sale, type C, carries its earlier number in placa and the reason in
    // observacao. The b1 sale counts only when no till is given, and the FILIAL one in neither
    // run.
    db->exec("insert into venda (empresa,numero,maquina,data,tipo,total,descontototal,cliente,vendedor,placa,"
             "observacao) values "
             "('LOJA','VN-00000001/a0','a0'," +
             d +
             ",'1',90,10,'MARIA','JOAO','',''),"
             "('LOJA','VN-00000002/a0','a0'," +
             d +
             ",'1',20,0,'JOSE','JOAO','',''),"
             "('LOJA','VN-00000009/a0','a0'," +
             d +
             ",'C',0,0,'JOSE','JOAOZINHO DA SILVA','VN-00000003/a0',"
             "'DESISTIU'),"
             "('LOJA','VN-00000004/b1','b1'," +
             d +
             ",'1',500,50,'X','JOAO','',''),"
             "('FILIAL','VN-00000005/a0','a0'," +
             d + ",'1',80,20,'X','JOAO','','')");
    const QString vence = "'" + hoje.addDays(30).toString("yyyy-MM-dd") + "'";
    // Only the first of these is pending for a0. The card one is left out, and so is the one of
    // type 1. The last differs by the b1 ending its number, which is all that ties a receivable to
    // a till here.
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valorprevisto,cliente,datavencimento,"
             "datadocumento) values "
             "('LOJA','RC0000001a0','2','BOLETO',25,'MARIA'," +
             vence + "," + d +
             "),"
             "('LOJA','RC0000002a0','2','" +
             QString::fromUtf8("CARTÃO CREDITO") + "',30,'MARIA'," + vence + "," + d +
             "),"
             "('LOJA','RC0000003a0','1','BOLETO',99,'FORNECEDOR'," +
             vence + "," + d +
             "),"
             "('LOJA','RC0000004b1','2','BOLETO',99,'OUTRO'," +
             vence + "," + d + ")");

    std::vector<int> etapas;
    // The callback may come many times within a stage, so only a change of stage is recorded. A
    // stage that was skipped, repeated later or run out of order would alter the list.
    PreencherDemonstrativoVenda(filtro(), QvDbGlobal().Tmp, [&etapas](int etapa, int, int) {
        if (etapas.empty() || etapas.back() != etapa)
            etapas.push_back(etapa);
    });
    EXPECT_EQ(etapas, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const QString diaVence = hoje.addDays(30).toString("dd/MM/yyyy");
    const QString colunas = "  Numero   -     Cliente      -Vendedor-  Data  -R$ Bruto-  Desconto  - R$ Liq.";
    // The balance is 100 + 120 + 15 - 10 - 50 = 175; the exchange is printed but not counted in
    // it. In the sale lines the salesperson is cut to eight letters, so JOAOZINHO DA SILVA prints
    // as JOAOZINH.
    const QStringList esperado{
        "-- Resumo Geral ---------------------------------------------------------------",
        "Saldo Inicial do Caixa    (+)    100,00",
        "Total Bruto das Venda     (+)    120,00",
        "Entradas Diversas         (+)     15,00",
        "Descontos                 (-)     10,00",
        QString::fromUtf8("Devolução / Troca         (#)     40,00"),
        "Despesas                  (-)     50,00",
        "Saldo Liquido do Caixa    (=)    175,00",
        "-- Despesas Efetuadas pelo Caixa ----------------------------------------------",
        "SANGRIA" + b(33) + "   " + "     50,00",
        "-- Tipos de Recebimento -------------------------------------------------------",
        "CHEQUE" + b(34) + "   " + "     15,00",
        "DINHEIRO" + b(32) + "   " + "    100,00",
        "-- Detalhe do Recebimento do Caixa --------------------------------------------",
        "    Numero     -              Cliente                   -  Emissao -   R$ Valor   ",
        " -( + ) REFORCO" + b(27) + "- " + dia + " -      15,00",
        " -( + ) SUPRIMENTO" + b(24) + "- " + dia + " -       5,00",
        "Qtde  Recebimento = 000002" + b(43) + "     20,00",
        "-- Recebimentos Pendentes -----------------------------------------------------",
        "    Numero    -        Cliente         - Forma Pag - Emiss  - Venci. - R$ Valor ",
        "RC0000001a0-MARIA" + b(18) + "-BOLETO     -" + dia + "-" + diaVence + "-     25,00",
        "Numero Pendencias = 000001" + b(43) + "     25,00",
        "-- Vendas que Tiveram Desconto ------------------------------------------------",
        colunas,
        "VN-00000001/a0-MARIA" + b(13) + "-JOAO    -" + dia + "-  100,00-10,00% 10,00-   90,00",
        "Numero de Vendas = 000001" + b(19) + "    100,00-10,00%  10,00-     90,00",
        "-- Vendas Canceladas ----------------------------------------------------------",
        colunas,
        // The number the sale had before it was cancelled; a zero document's percentage is 0.
        "VN-00000003/a0-JOSE" + b(14) + "-JOAOZINH-" + dia + "-    0,00- 0,00%  0,00-    0,00",
        "DESISTIU",
        "Vendas Canceladas = 000001" + b(18) + "      0,00- 0,00%   0,00-      0,00",
    };
    EXPECT_EQ(impresso(), esperado);

    // Without a till filter the other till's sale and receivable count too; the statement starts
    // afresh on each run.
    PreencherDemonstrativoVenda(filtro({}), QvDbGlobal().Tmp);
    const QStringList todos = impresso();
    EXPECT_TRUE(todos.contains("PIX" + b(37) + "   " + "     70,00"));
    // The b1 sale adds 500 + 50 to the 120 of the first run.
    EXPECT_TRUE(todos.contains("Total Bruto das Venda     (+)    670,00"));
    // 25 from a0 and 99 from b1; the card receivable stays out without a till filter too.
    EXPECT_TRUE(todos.contains("Numero Pendencias = 000002" + b(43) + "    124,00"));
    EXPECT_EQ(todos.count("-- Resumo Geral ---------------------------------------------------------------"),
              1);
}

// A payment form written in other letters, accents or with blanks after it is the line the work
// table finds for it: the opening balance and a cash out in small letters meet the sales' form on
// one line, under the text of its first cash row.
TEST_F(DemonstrativoVendaTest, FormaDeOutrasLetrasEUmaLinha)
{
    // Dinheiro comes to 100 + 30 - 50 = 80 and Cartão to 10 + 5 = 15.
    linha(" CAIXA INICIAL", 100, "Dinheiro", "08:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("( - ) SANGRIA", -50, "dinheiro ", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    linha("Cartão", 10, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("CARTAO", 5, "JOAO", "09:10:00", "ANA", "a0", "LOJA", "VN-00000003/a0");
    PreencherDemonstrativoVenda(filtro(), QvDbGlobal().Tmp);
    QStringList secao3;
    // The condition on Forma keeps just the lines of section 3 that belong to a payment form.
    for (const auto& l : QvDbGlobal()
                             .Tmp
                             .query("select Totalizador from " + TabelaFechamentoCaixa() +
                                    " where Tipo='3' and Forma<>'' order by Forma,Recno")
                             .rows)
        secao3 << l.at(0).value_or(QString());
    EXPECT_EQ(secao3, (QStringList{QString::fromUtf8("Cartão").leftJustified(40) + "   " + b(5) + "15,00",
                                   QString("Dinheiro").leftJustified(40) + "   " + b(5) + "80,00"}));
}

TEST_F(DemonstrativoVendaTest, SemLancamentosMostraTitulosEZeros)
{
    // This row is dated today, so in the first filter the period alone keeps it out. The second
    // filter's period does cover it, and there it is the company that matches nothing.
    linha("DINHEIRO", 30, "JOAO");
    // A company typed to widen the condition finds nothing, as an empty period does.
    for (const FiltroRelatorioCaixa& f :
         {FiltroRelatorioCaixa{.inicio = "01/01/2001 00:00", .fim = "01/01/2001 23:59"},
          FiltroRelatorioCaixa{
              .empresa = "LOJA' or '1'='1", .inicio = dia + " 00:00", .fim = dia + " 23:59"}}) {
        // The result is the number of lines written. An empty statement still has 7 section
        // titles, 7 summary lines, 4 column headings and 4 count lines, which make 22.
        EXPECT_EQ(PreencherDemonstrativoVenda(f, QvDbGlobal().Tmp), 22);
        const QStringList linhas = impresso();
        EXPECT_TRUE(linhas.contains("Saldo Liquido do Caixa    (=)      0,00"));
        EXPECT_TRUE(
            linhas.contains("Vendas Canceladas = 000000" + b(18) + "      0,00- 0,00%   0,00-      0,00"));
        EXPECT_TRUE(linhas.contains("Qtde  Recebimento = 000000" + b(43) + "      0,00"));
        EXPECT_FALSE(linhas.join('\n').contains("DINHEIRO"));
    }
}
