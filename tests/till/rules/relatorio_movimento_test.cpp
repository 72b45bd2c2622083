/*
 * Seeds one day of sales, service rows, tax lines, receivables and cash rows, runs the movement
 * report over them and checks its text lines. The amounts are chosen so that a row wrongly let in
 * or left out changes a printed sum. A second run over a period without rows checks the empty
 * layout.
 */
#include "till_fixture.h"

#include "till/rules/relatorio_movimento.h"

// The movement report's roll lines over seeded sales, cash rows and receivables.

TEST_F(TillTest, RelatorioMovimentoXSomaSoOQueTemNota)
{
    tabelas({"danfe"});
    // Carries its own SQL quotes, so it is spliced in bare; the day comes from the server's
    // curdate().
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    // For ANA the gross is VN-1 100 + VN-2 30 + OS-1 20 = 150. VN-2, of tipo C, is also the 30
    // cancelled, leaving 120. VN-3 has an empty nf and VN-4 belongs to BIA, so neither counts.
    db->exec("insert into venda (empresa,numero,data,nf,tipo,total,operador,maquina) values "
             "('LOJA','VN-1'," +
             d + ",'10','1',100,'ANA','a0'),('LOJA','VN-2'," + d +
             ",'11','C',30,'ANA','a0'),"
             "('LOJA','VN-3'," +
             d + ",'','1',999,'ANA','a0'),('LOJA','VN-4'," + d + ",'12','1',50,'BIA','a0')");
    db->exec("insert into os (empresa,numero,data,nf,tipo,total,operador,maquina) values "
             "('LOJA','OS-1'," +
             d + ",'13','0',20,'ANA','a0')");
    db->exec("insert into vendadet (empresa,numero,data,tipo,icms,valorbcicms,valoricms) values "
             "('LOJA','VN-1'," +
             d + ",'1',18,100,18),('LOJA','VN-3'," + d + ",'1',18,999,179.82)");
    // Documents are the sale number plus a suffix. Both spellings of NORMAL count, while VN-3-1
    // drops out with its sale.
    db->exec("insert into recpag (empresa,documento,tipo,tipolancamento,formapagamento,valororiginal) values "
             "('LOJA','VN-1-1','2','NORMAL','CARTAO',60),('LOJA','VN-1-2','4','Normal','DINHEIRO',40),"
             "('LOJA','VN-3-1','2','NORMAL','CARTAO',999)");
    linha(" CAIXA INICIAL", 100, "DINHEIRO");
    linha("( + ) REFORCO", 10, "DINHEIRO");
    linha("( - ) SANGRIA", -50, "DINHEIRO");
    linha("DINHEIRO", 500); // a sale's own row is not a cash movement
    const QString dia = hoje.toString("dd/MM/yyyy");
    const QStringList l = RelatorioMovimentoX("LOJA", dia, dia, "ANA", "a0", QDateTime(hoje, QTime(18, 5)));
    const QStringList esperado = {"Venda Bruta                         150,00",
                                  "Cancelamentos                        30,00",
                                  "Venda liquida                       120,00"};
    for (const QString& e : esperado)
        EXPECT_TRUE(l.contains(e)) << e.toStdString();
    // Base 100 at 18% comes from VN-1 alone; VN-3 would add 999.
    EXPECT_TRUE(l.contains("18,00                 100,00         18,00"));
    // 100 opening + 10 REFORCO.
    EXPECT_TRUE(l.contains("ENTRADA                             110,00"));
    EXPECT_TRUE(l.contains("SAIDA                               -50,00"));
    EXPECT_TRUE(l.contains("Total" + QString("60,00").rightJustified(37))); // the cash section: 110 - 50
    EXPECT_TRUE(l.contains("CARTAO                               60,00"));
    EXPECT_TRUE(l.contains("DINHEIRO                             40,00"));
    // The receivables section: 60 + 40.
    EXPECT_TRUE(l.contains("Total" + QString("100,00").rightJustified(37)));
    for (const QString& x : l)
        EXPECT_LE(x.size(), 43) << x.toStdString();

    // A period without movement: zero lines, no totals.
    const QStringList vazio =
        RelatorioMovimentoX("LOJA", "01/01/2001", "01/01/2001", "", "", QDateTime(hoje, QTime()));
    EXPECT_TRUE(vazio.contains("                         0,00          0,00"));
    EXPECT_TRUE(vazio.contains("---------                                  "));
    // The trailing space matches the padding that follows the label in a printed total.
    for (const QString& x : vazio)
        EXPECT_FALSE(x.startsWith("Total ")) << x.toStdString();
}
