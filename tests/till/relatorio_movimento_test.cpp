#include "till_fixture.h"

#include "till/relatorio_movimento.h"

// The movement report's roll lines over seeded sales, cash rows and receivables.

TEST_F(TillTest, RelatorioMovimentoXSomaSoOQueTemNota)
{
    tabelas({"danfe"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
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
    EXPECT_TRUE(l.contains("18,00                 100,00         18,00"));
    EXPECT_TRUE(l.contains("ENTRADA                             110,00"));
    EXPECT_TRUE(l.contains("SAIDA                               -50,00"));
    EXPECT_TRUE(l.contains("Total" + QString("60,00").rightJustified(37))); // the cash section: 110 - 50
    EXPECT_TRUE(l.contains("CARTAO                               60,00"));
    EXPECT_TRUE(l.contains("DINHEIRO                             40,00"));
    EXPECT_TRUE(l.contains("Total" + QString("100,00").rightJustified(37)));
    for (const QString& x : l)
        EXPECT_LE(x.size(), 43) << x.toStdString();

    // A period without movement: zero lines, no totals.
    const QStringList vazio =
        RelatorioMovimentoX("LOJA", "01/01/2001", "01/01/2001", "", "", QDateTime(hoje, QTime()));
    EXPECT_TRUE(vazio.contains("                         0,00          0,00"));
    EXPECT_TRUE(vazio.contains("---------                                  "));
    for (const QString& x : vazio)
        EXPECT_FALSE(x.startsWith("Total ")) << x.toStdString();
}

TEST_F(TillTest, RelatorioGeralSomaCaixaEItens)
{
    tabelas({"formapag"});
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao) values ('Dinheiro'),('CARTAO CREDITO')");
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,maquina,data,operador) values ('LOJA','VN-1','a0'," + d +
             ",'ANA')");
    db->exec(
        "insert into vendadet (empresa,numero,maquina,data,tipo,qtde,total,vldesconto,vlacrescimo) values "
        "('LOJA','VN-1','a0'," +
        d + ",'1',1,100,5,2),('LOJA','VN-1','a0'," + d +
        ",'C',1,30,0,0),"
        "('LOJA','VN-1','a0'," +
        d + ",'R',2,8,0,0)");
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:00:00");
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("CARTAO CREDITO", 40, {}, "09:10:00");
    linha("( + ) REFORCO", 10, "DINH", "10:00:00"); // part of a form's name: counts
    linha("( - ) SANGRIA", -30, "DINHEIRO", "11:00:00");
    linha("( - ) PAGAMENTO", -7, "VALE", "11:00:00"); // not a form: neither receipts nor withdrawals
    linha("( - ) Troco", -3, "DINHEIRO", "11:00:00"); // change: never counted
    linha("DINHEIRO", 999, {}, "11:00:00", "ANA", "a0", "LOJA", "CV(1)");
    const QString dia = hoje.toString("dd/MM/yyyy");
    const QStringList l = RelatorioGeralCaixa("LOJA", "ANA", "a0", dia + " 00:00", dia + " 23:59", true,
                                              QDateTime(hoje, QTime(18, 0)));
    for (const char* e :
         {"Valor Bruto:                       200,00", "Total Desconto:                      5,00",
          "Total Acrescimo:                     2,00", "Total Cancelamentos:                30,00",
          "Total Recebimentos:                 10,00", "Total Sangrias:                    -30,00",
          "Total Fundo de Caixa:              100,00", "Valor Liquido:                     163,00",
          "Total Desconto Itens:                 5,00", "Total Itens Cancelados:              2,00",
          "Valor Itens Cancelados:              8,00", "CARTAO CREDITO                     40,00",
          "DINHEIRO                           50,00"})
        EXPECT_TRUE(l.contains(e)) << e;
    EXPECT_TRUE(l.contains("Valor Recebido:" + QString(20, ' ') + "90,00"));
}

// A half cent kept by the till's four decimals rounds up on every line of the general report: the
// per-form lines and the received total show the cent the value lines show for the same sum.
TEST_F(TillTest, RelatorioGeralArredondaMeioCentavoParaCimaEmTodasAsLinhas)
{
    tabelas({"formapag"});
    db->exec("delete from formapag");
    linha("DINHEIRO", 10.555, {}, "09:00:00");
    linha("PIX", 2.675, {}, "09:30:00");
    const QString dia = hoje.toString("dd/MM/yyyy");
    const QStringList l = RelatorioGeralCaixa("LOJA", "ANA", "a0", dia + " 00:00", dia + " 23:59", true,
                                              QDateTime(hoje, QTime(18, 0)));
    for (const QString& e :
         {"Valor Bruto: " + QString("13,23").rightJustified(28),
          "DINHEIRO" + QString("10,56").rightJustified(32), "PIX" + QString("2,68").rightJustified(37)})
        EXPECT_TRUE(l.contains(e)) << e.toStdString();
    EXPECT_TRUE(l.contains("Valor Recebido:" + QString(20, ' ') + "13,23"));
}
