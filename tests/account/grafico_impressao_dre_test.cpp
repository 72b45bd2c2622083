/*
 * Tests the two work tables made from the income statement: one feeds the chart, the other the
 * printed page. For the chart, monthly totals are written to rdegraf, read back as labels, total
 * and average, and turned into titles. For the print, a grid of formatted texts is reshaped into
 * rows of fixed width and stored. The pure text rules run without a database; the TEST_F ones
 * write to the Tmp connection and drop their tables at the end, since that connection outlives the
 * test.
 */
#include "conta_fixture.h"

#include "account/grafico_dre.h"
#include "account/impressao_dre.h"

// The income statement's chart table and print table, on the scratch database.
class GraficoImpressaoDreTest : public ContaClienteTest
{
protected:
    Connection& tmp() { return QvDbGlobal().Tmp; }
    // Reads through the Tmp connection, where the tables under test are written.
    QStringList linhasTmp(const QString& sql) { return linhas(tmp(), sql); }
};

TEST_F(GraficoImpressaoDreTest, TabelaDoGraficoTotalEMedia)
{
    // Each text in linhas is one stored row, "recno|total|media", with recno padded to three
    // digits. The average is repeated on every row.
    struct Caso
    {
        const char* nome;
        std::vector<double> meses;
        QStringList linhas;
        double total, media;
        QString tituloMedia;
    };
    // Worked average: 100 - 40 + 60.25 = 120.25, and 120.25 / 3 = 40.083, stored as 40.08. Months
    // at 0 still count in the divisor and get their row. With no month there is nothing to divide
    // by, and the average is 0.
    const Caso casos[] = {
        {"um mês: a média é o total",
         {1234.5},
         {"001|1234.50|1234.50"},
         1234.5,
         1234.5,
         QString::fromUtf8("média mensal = 1.234,50")},
        {"meses vazios: duas linhas em 0",
         {0, 0, 0},
         {"001|0.00|0.00", "002|0.00|0.00", "003|0.00|0.00"},
         0,
         0,
         QString::fromUtf8("média mensal = 0,00")},
        {"três meses, um negativo",
         {100, -40, 60.25},
         {"001|100.00|40.08", "002|-40.00|40.08", "003|60.25|40.08"},
         120.25,
         120.25 / 3,
         QString::fromUtf8("média mensal = 40,08")},
        {"sem mês", {}, {}, 0, 0, QString::fromUtf8("média mensal = 0,00")},
        // Half a cent goes up, in the table and in the title (a double gave 5,00).
        {"média de meio centavo",
         {10, 0.01},
         {"001|10.00|5.01", "002|0.01|5.01"},
         10.01,
         5.005,
         QString::fromUtf8("média mensal = 5,01")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filling replaces the rows of the previous case, otherwise the row lists would grow from
        // case to case.
        PreencherGraficoDre(tmp(), c.meses);
        EXPECT_EQ(linhasTmp("select recno,total,media from rdegraf order by recno"), c.linhas);
        const GraficoDre g = LerGraficoDre(tmp());
        EXPECT_EQ(g.rotulos.size(), qsizetype(c.meses.size()));
        EXPECT_NEAR(g.totalGeral, c.total, 0.001);
        // The average read back keeps its fraction: 40.0833 and the stored 40.08 are further apart
        // than the 0.001 allowed here. Rounding is left to the title, where 5.005 becomes 5,01.
        EXPECT_NEAR(g.media, c.media, 0.001);
        EXPECT_EQ(TitulosGraficoDre({}, {}, {}, g.media).at(2), c.tituloMedia);
    }
    // The window drops the table when it closes.
    DescartarGraficoDre(tmp());
    EXPECT_TRUE(linhasTmp("show tables like 'rdegraf'").isEmpty());
    EXPECT_EQ(TitulosGraficoDre("Vendas", "01/01/2024", "31/03/2024", 0),
              QStringList({QString::fromUtf8("Progressão de Vendas"),
                           QString::fromUtf8("período de:01/01/2024 até 31/03/2024"),
                           QString::fromUtf8("média mensal = 0,00")}));
}

TEST(SubtituloDre, PeriodoEEmpresas)
{
    // Expense companies are the third argument and revenue companies the fourth. With both lists
    // empty the subtitle stops after the period.
    EXPECT_EQ(SubtituloDre("01/01/2024", "31/03/2024", {}, {}),
              QString::fromUtf8("período de 01/01/2024 até 31/03/2024"));
    EXPECT_EQ(
        SubtituloDre("01/01/2024", "31/03/2024", {"LOJA", "FILIAL"}, {"LOJA"}),
        QString::fromUtf8("período de 01/01/2024 até 31/03/2024 | empresas despesa(LOJA,FILIAL) | empresas "
                          "receita(LOJA)"));
    EXPECT_EQ(SubtituloDre("01/01/2024", "31/03/2024", {}, {"LOJA"}),
              QString::fromUtf8("período de 01/01/2024 até 31/03/2024 | empresas receita(LOJA)"));
    // Expense companies alone: the revenue side still says it has none, as the statement sums none.
    EXPECT_EQ(SubtituloDre("01/01/2024", "31/03/2024", {"LOJA"}, {}),
              QString::fromUtf8("período de 01/01/2024 até 31/03/2024 | empresas despesa(LOJA) | empresas "
                                "receita()"));
}

// A grid of `meses` months with one row whose second month is empty.
GradeImpressaoDre GradeDeMeses(int meses)
{
    // The titles have no entry for the label column, so the row is one cell longer than the
    // titles. The blanks around the label and "Total" are deliberate, to show which of them get
    // trimmed.
    GradeImpressaoDre g;
    QStringList linha{"  (+) Vendas "};
    for (int m = 1; m <= meses; ++m) {
        g.titulos << QString("2024/%1").arg(m, 2, 10, QChar('0'));
        linha << (m == 2 ? QString() : QString("%1,00").arg(m));
    }
    g.titulos << "  Total ";
    linha << "9.999,00";
    g.linhas.push_back(linha);
    return g;
}

TEST(LinhasImpressaoDre, TotalNaColunaAposOUltimoMes)
{
    struct Caso
    {
        int meses;
        QStringList titulo, linha;
    };
    // The full width is 14 cells: the label, twelve months and the total. The label loses its
    // outer blanks, "  Total " keeps them, and an empty month is printed as 0,00.
    QStringList doze{QString::fromUtf8("Ano/Mês")}, dozeLinha{"(+) Vendas"};
    for (int m = 1; m <= 12; ++m) {
        doze << QString("2024/%1").arg(m, 2, 10, QChar('0'));
        dozeLinha << (m == 2 ? QString("0,00") : QString("%1,00").arg(m));
    }
    doze << "  Total ";
    dozeLinha << "9.999,00";
    // With 3 months the total follows directly in the fifth cell, and nine empty cells fill the
    // row up to 14.
    const Caso casos[] = {
        {12, doze, dozeLinha},
        {3,
         {QString::fromUtf8("Ano/Mês"), "2024/01", "2024/02", "2024/03", "  Total ", "", "", "", "", "", "",
          "", "", ""},
         {"(+) Vendas", "1,00", "0,00", "3,00", "9.999,00", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.meses);
        const auto l = LinhasImpressaoDre(GradeDeMeses(c.meses));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0], c.titulo);
        EXPECT_EQ(l[1], c.linha);
    }
}

TEST_F(GraficoImpressaoDreTest, TabelaDeImpressaoGravadaComAspas)
{
    auto linhas = LinhasImpressaoDre(GradeDeMeses(3));
    // A row of two cells checks that missing columns are stored as empty text. Its apostrophe and
    // its single backslash both have a meaning inside a MySQL string, so both must be escaped to
    // come back unchanged.
    linhas.push_back(QStringList{"(-) O'Brien \\ Cia", "1,00"});
    GravarImpressaoDre(tmp(), "tmpdreimpressao", linhas);
    // With three months the total sits in ref4, right after the last month, and the column named
    // total stays empty.
    EXPECT_EQ(linhasTmp("select recno,indice,ref1,ref2,ref4,ref5,total from tmpdreimpressao order by recno"),
              QStringList({QString::fromUtf8("1|Ano/Mês|2024/01|2024/02|  Total ||"),
                           "2|(+) Vendas|1,00|0,00|9.999,00||", "3|(-) O'Brien \\ Cia|1,00||||"}));
    // A second print starts from an empty table.
    GravarImpressaoDre(tmp(), "tmpdreimpressao", {linhas[0]});
    EXPECT_EQ(linhasTmp("select count(*) from tmpdreimpressao"), QStringList({"1"}));
    // Dropped by hand so that the table does not stay behind on the shared connection.
    tmp().execute("drop table tmpdreimpressao");
}
