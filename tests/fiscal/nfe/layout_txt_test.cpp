/*
 * Checks the tables that describe the older TXT format of the note, one for each layout version.
 * The tests take a version's table both as one text and as a list of lines, then compare line
 * counts, exact texts and letter case. The last test ties the lines to the writer's side through a
 * set of group ids that is built once and shared by its lookups.
 */
#include "fiscal/nfe/legacy/layout_txt_nfe.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Every group id the older writer opens, in upper case as the generator compares them.
const QSet<QString>& gruposDoEscritor()
{
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    static const QSet<QString> grupos = [] {
        QSet<QString> s;
        for (const char* g :
             {"B01",  "B12A", "B14",  "B20A", "B20J", "C01",  "C05",  "D01",  "E01",  "E05",  "F01",  "G01",
              "G50",  "H01",  "I01",  "I18",  "I25",  "I50",  "I52",  "I80",  "J01",  "K01",  "L01",  "L105",
              "L109", "L114", "L117", "LA11", "M01",  "N01",  "N",    "N02",  "N03",  "N04",  "N05",  "N06",
              "N07",  "N08",  "N09",  "N10",  "N10A", "N10B", "N10C", "N10D", "N10E", "N10F", "N10G", "N10H",
              "NA01", "O01",  "O07",  "O08",  "P01",  "Q01",  "Q02",  "Q03",  "Q04",  "Q05",  "R01",  "S01",
              "S02",  "S03",  "S04",  "S05",  "T01",  "U01",  "U50",  "U60",  "W01",  "W02",  "W17",  "W23",
              "X01",  "X03",  "X11",  "X18",  "X22",  "X26",  "X33",  "Y01",  "Y02",  "Y07",  "YA01", "YA01A",
              "YA04", "Z01",  "Z04",  "Z07",  "Z10",  "ZA01", "ZB01", "ZC01", "ZC04", "ZC10", "#081"})
            s.insert(QString::fromLatin1(g));
        return s;
    }();
    return grupos;
}

} // namespace

TEST(LayoutTXTNFe, VersoesConhecidasEDesconhecidas)
{
    // The version is matched as an exact text: 4.0, or 4.00 with a blank after it, gives zero
    // lines and not the table of 4.00.
    const struct
    {
        const char* versao;
        int linhas;
    } casos[] = {{"1.10", 87}, {"2.00", 105}, {"3.10", 118}, {"4.00", 130},
                 {"3.00", 0},  {"4.0", 0},    {"", 0},       {"4.00 ", 0}};
    for (const auto& c : casos) {
        const QString layout = ObterLayoutTXTNFe(c.versao);
        // Each line ends in a line feed followed by a carriage return, so counting that pair
        // counts the lines: 87 for 1.10, the same as the list's size.
        EXPECT_EQ(layout.count(QStringLiteral("\n\r")), c.linhas) << c.versao;
        EXPECT_EQ(LinhasLayoutTXTNFe(c.versao).size(), c.linhas) << c.versao;
        if (c.linhas) {
            EXPECT_TRUE(layout.endsWith(QStringLiteral("\n\r")));
        }
    }
}

TEST(LayoutTXTNFe, LinhasEmMaiusculasComBrancosMantidos)
{
    const QString layout = ObterLayoutTXTNFe("4.00");
    EXPECT_TRUE(layout.startsWith(QStringLiteral("<B01>     NOTA FISCAL|1\n\r<B01>     A|4.00|^ID^\n\r")));
    EXPECT_TRUE(layout.contains(QStringLiteral("\n\r<I01>  I05A|NVE\u00A8\n\r")));
    EXPECT_TRUE(layout.contains(QStringLiteral("\n\r<N01>     N|\n\r")));
    EXPECT_EQ(layout, layout.toUpper());

    QString texto = QStringLiteral("x");
    // Only the plain letters are raised: the ã of São stays small, and the text already in the
    // variable is kept in front.
    AdicionarLinhaLayout(QStringLiteral("<a>  b|São¨"), texto);
    EXPECT_EQ(texto, QStringLiteral("x<A>  B|SãO¨\n\r"));
}

// Each record of each layout is keyed to a group the older writer opens (so it is never missing
// from a TXT whose group is written) and names a record no other line of the layout names.
TEST(LayoutTXTNFe, RegistrosAlinhadosAosGruposDoEscritor)
{
    // In <I01>  I05A|NVE the first capture is the group I01 and the second the record I05A,
    // without the blanks between them.
    static const QRegularExpression linha(QStringLiteral("^<([^>]+)>\\s*([^|]+)(\\|.*)?$"));
    for (const char* versao : {"1.10", "2.00", "3.10", "4.00"}) {
        // A new set for each version: a record may be repeated between layouts, but not inside
        // one.
        QSet<QString> registros;
        for (const QString& l : LinhasLayoutTXTNFe(versao)) {
            const auto m = linha.match(l);
            ASSERT_TRUE(m.hasMatch()) << versao << " " << l.toStdString();
            EXPECT_TRUE(gruposDoEscritor().contains(m.captured(1))) << versao << " " << l.toStdString();
            EXPECT_FALSE(registros.contains(m.captured(2))) << versao << " " << l.toStdString();
            registros.insert(m.captured(2));
        }
    }
    const QStringList v400 = LinhasLayoutTXTNFe("4.00");
    for (const char* esperado :
         {"<ZC01>   ZC|SAFRA\u00A8", "<G50>  GA02|CNPJ\u00A8", "<#081> ZD07|IDCSRT\u00A8",
          "<B12A> BA02|REFNFE\u00A8", "<W02>  W04C|VFCPUFDEST\u00A8"})
        EXPECT_TRUE(v400.filter(QString::fromUtf8(esperado)).size() == 1) << esperado;
}
