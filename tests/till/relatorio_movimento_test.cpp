/*
 * Seeds sales, orders, receivables and cash rows in the test database and checks the text lines
 * that two till reports build from them. RelatorioMovimentoX is checked for totals of documents
 * with a note, the tax line, cash movements and payment forms; RelatorioGeralCaixa for gross, net,
 * receipts and per-form lines. Each test inserts its rows first and then calls the report with day
 * texts, operator and till, so the figures depend on which rows those filters let through. Rows
 * that must stay out mostly carry large values such as 999 or 1000, so one that slips in changes a
 * total visibly. Expected lines are compared with their padding, so column positions are part of
 * what is checked.
 */
#include "till_fixture.h"

#include "till/relatorio_movimento.h"

#include <cstring>

// The movement report's roll lines over seeded sales, cash rows and receivables.

TEST_F(TillTest, RelatorioMovimentoXSomaSoOQueTemNota)
{
    tabelas({"danfe"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    // For ANA on a0 the gross is 150: VN-1's 100, the cancelled VN-2's 30 and OS-1's 20. VN-3 has
    // an empty nf and VN-4 belongs to BIA, so neither counts.
    db->exec("insert into venda (empresa,numero,data,nf,tipo,total,operador,maquina) values "
             "('LOJA','VN-1'," +
             d + ",'10','1',100,'ANA','a0'),('LOJA','VN-2'," + d +
             ",'11','C',30,'ANA','a0'),"
             "('LOJA','VN-3'," +
             d + ",'','1',999,'ANA','a0'),('LOJA','VN-4'," + d + ",'12','1',50,'BIA','a0')");
    db->exec("insert into os (empresa,numero,data,nf,tipo,total,operador,maquina) values "
             "('LOJA','OS-1'," +
             d + ",'13','0',20,'ANA','a0')");
    // VN-3 has an item too: its 999 base must stay out of the 18% line because its sale has no
    // note.
    db->exec("insert into vendadet (empresa,numero,data,tipo,icms,valorbcicms,valoricms) values "
             "('LOJA','VN-1'," +
             d + ",'1',18,100,18),('LOJA','VN-3'," + d + ",'1',18,999,179.82)");
    // VN-1 is paid in two forms, 60 + 40, which gives the block's total of 100. VN-3-1 would raise
    // CARTAO to 1059 if receivables were read without checking their sale.
    db->exec("insert into recpag (empresa,documento,tipo,tipolancamento,formapagamento,valororiginal) values "
             "('LOJA','VN-1-1','2','NORMAL','CARTAO',60),('LOJA','VN-1-2','4','Normal','DINHEIRO',40),"
             "('LOJA','VN-3-1','2','NORMAL','CARTAO',999)");
    linha(" CAIXA INICIAL", 100, "DINHEIRO");
    linha("( + ) REFORCO", 10, "DINHEIRO");
    linha("( - ) SANGRIA", -50, "DINHEIRO");
    linha("DINHEIRO", 500); // a sale's own row is not a cash movement
    const QString dia = hoje.toString("dd/MM/yyyy");
    // The period goes in as dd/MM/yyyy text, unlike the yyyy-MM-dd of the seeded rows; the same
    // day at both ends covers that one day.
    const QStringList l = RelatorioMovimentoX("LOJA", dia, dia, "ANA", "a0", QDateTime(hoje, QTime(18, 5)));
    // Cancelled sales are part of the gross and are then deducted: 150 - 30 = 120.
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
    // Total lines pad the word with spaces up to the value, so the prefix with its trailing space
    // catches one whatever its amount.
    for (const QString& x : vazio)
        EXPECT_FALSE(x.startsWith("Total ")) << x.toStdString();
}

// Gross is the positive cash rows, 100 + 50 + 40 + 10 = 200. Net is 163, which is that sum less
// the withdrawal of 30 and the payment of 7; the change of 3 is in neither figure.
TEST_F(TillTest, RelatorioGeralSomaCaixaEItens)
{
    tabelas({"formapag"});
    db->exec("delete from formapag");
    // The form is stored as Dinheiro while the cash rows say DINHEIRO or DINH, so the receipts of
    // 10 and withdrawals of -30 also show that the match ignores case.
    db->exec("insert into formapag (descricao) values ('Dinheiro'),('CARTAO CREDITO')");
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,maquina,data,operador) values ('LOJA','VN-1','a0'," + d +
             ",'ANA')");
    // One item of each kind: type 1 gives the discount of 5 and the surcharge of 2, C the
    // cancelled 30, and R the cancelled items, quantity 2 and value 8.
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
    // Only the document CV(1) sets this row apart from an ordinary DINHEIRO row; if it counted,
    // that form's line would show 1049,00 instead of 50,00.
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
    // Received is the plain payment rows only, 50 + 40; the opening float and the tagged movements
    // are not in it.
    EXPECT_TRUE(l.contains("Valor Recebido:" + QString(20, ' ') + "90,00"));
}

// A half cent kept by the till's four decimals rounds up on every line of the general report: the
// per-form lines and the received total show the cent the value lines show for the same sum.
TEST_F(TillTest, RelatorioGeralArredondaMeioCentavoParaCimaEmTodasAsLinhas)
{
    tabelas({"formapag"});
    db->exec("delete from formapag");
    linha("DINHEIRO", 10.555, {}, "09:00:00");
    // As a binary double 2.675 lies just below the half cent, so rounding the double directly
    // would give 2,67.
    linha("PIX", 2.675, {}, "09:30:00");
    const QString dia = hoje.toString("dd/MM/yyyy");
    const QStringList l = RelatorioGeralCaixa("LOJA", "ANA", "a0", dia + " 00:00", dia + " 23:59", true,
                                              QDateTime(hoje, QTime(18, 0)));
    // The total is rounded from the exact sum, 10.555 + 2.675 = 13.23, and not added up from the
    // printed lines, which would give 10,56 + 2,68 = 13,24.
    for (const QString& e :
         {"Valor Bruto: " + QString("13,23").rightJustified(28),
          "DINHEIRO" + QString("10,56").rightJustified(32), "PIX" + QString("2,68").rightJustified(37)})
        EXPECT_TRUE(l.contains(e)) << e.toStdString();
    EXPECT_TRUE(l.contains("Valor Recebido:" + QString(20, ' ') + "13,23"));
}

// The payment forms' block: a sale's receivables are those of its company whose document begins
// with its number, of type 2 or 4 and launched as normal or by the distributor. Each case's
// receivable has its own form, so each line of the block is one case's.
TEST_F(TillTest, RelatorioMovimentoXMeiosDePagamentoPeloRecebimentoQueComecaPeloNumero)
{
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    const QString ontem = "'" + hoje.addDays(-1).toString("yyyy-MM-dd") + "'";
    // Company, number, day, note, operator and till of each sale.
    const QStringList vendas = {
        "'LOJA','VN-1'," + d + ",'10','ANA','a0'",      "'LOJA','12'," + d + ",'11','ANA','a0'",
        "'LOJA','123'," + d + ",'12','ANA','a0'",       "'LOJA','VN_2'," + d + ",'13','ANA','a0'",
        "'LOJA','V%3'," + d + ",'14','ANA','a0'",       "'LOJA','V\\\\4'," + d + ",'15','ANA','a0'",
        "'LOJA','vn-5'," + d + ",'16','ANA','a0'",      "'LOJA','SEMNOTA'," + d + ",'','ANA','a0'",
        "'LOJA','ONTEM'," + ontem + ",'17','ANA','a0'", "'LOJA','DABIA'," + d + ",'18','BIA','a0'",
        "'LOJA','DOB1'," + d + ",'19','ANA','b1'",      "'FILIAL','FI-1'," + d + ",'20','ANA','a0'"};
    // The sales are inserted without a total, so the amounts in the block can come only from the
    // receivables.
    db->exec("insert into venda (empresa,numero,data,nf,operador,maquina) values (" + vendas.join("),(") +
             ")");
    struct Caso
    {
        const char* empresa;
        const char* documento;
        const char* tipo;           // null: none
        const char* tipolancamento; // null: none
        const char* forma;
        // Pasted into the insert without quotes, so "null" becomes a real SQL null and "40.005" a
        // number.
        const char* valor; // SQL
        const char* linha; // the value on the form's line; null: not listed
    };
    // The leading letters make the array's order and the alphabetical order of the forms the same,
    // and the expected block is built in that order. A new case needs a form name that keeps this
    // true. Unlisted cases are worth 1000, so a wrong match also shows in the total.
    const Caso casos[] = {
        {"LOJA", "VN-1-1", "2", "NORMAL", "A NORMAL TIPO 2", "60", "60,00"},
        {"LOJA", "VN-1-2", "4", "Normal", "B NORMAL TIPO 4", "40.005", "40,01"},
        {"LOJA", "VN-1", "2", "distribuior", "C DISTRIBUIDOR", "3.5", "3,50"},
        {"LOJA", "VN-1-3", "1", "NORMAL", "D TIPO 1", "1000", nullptr},
        {"LOJA", "VN-1-4", "3", "NORMAL", "E TIPO 3", "1000", nullptr},
        {"LOJA", "VN-1-5", nullptr, "NORMAL", "F SEM TIPO", "1000", nullptr},
        {"LOJA", "VN-1-6", "2", "ESTORNO", "G ESTORNO", "1000", nullptr},
        {"LOJA", "VN-1-7", "2", nullptr, "H SEM LANCAMENTO", "1000", nullptr},
        {"LOJA", "VN-1-8", "2", "NORMAL", "I SEM VALOR", "null", "0,00"},
        // 123-1 begins with 12 too: it counts for both sales.
        {"LOJA", "123-1", "2", "NORMAL", "J DE 12 E 123", "7.25", "14,50"},
        {"LOJA", "12-1", "2", "NORMAL", "K SO DE 12", "1", "1,00"},
        {"LOJA", "1-1", "2", "NORMAL", "L COMECO DE 12", "1000", nullptr},
        {"LOJA", "VN_2-1", "2", "NORMAL", "M SUBLINHADO", "2", "2,00"},
        {"LOJA", "VNA2-1", "2", "NORMAL", "N SUBLINHADO COMO CURINGA", "1000", nullptr},
        {"LOJA", "V%3-1", "4", "NORMAL", "O PERCENTUAL", "3", "3,00"},
        {"LOJA", "VXY3-1", "4", "NORMAL", "P PERCENTUAL COMO CURINGA", "1000", nullptr},
        {"LOJA", "V\\\\4-1", "2", "NORMAL", "Q BARRA", "4", "4,00"},
        {"LOJA", "V4-1", "2", "NORMAL", "R BARRA COMO ESCAPE", "1000", nullptr},
        {"LOJA", "VN-5-1", "2", "NORMAL", "S EM MINUSCULAS", "5", "5,00"},
        {"FILIAL", "VN-1-9", "2", "NORMAL", "T OUTRA EMPRESA", "1000", nullptr},
        {"FILIAL", "FI-1-1", "2", "NORMAL", "U DA OUTRA EMPRESA", "1000", nullptr},
        {"LOJA", "SEMNOTA-1", "2", "NORMAL", "V SEM NOTA", "1000", nullptr},
        {"LOJA", "ONTEM-1", "2", "NORMAL", "W DE ONTEM", "1000", nullptr},
        {"LOJA", "DABIA-1", "2", "NORMAL", "X DE OUTRO OPERADOR", "1000", nullptr},
        {"LOJA", "DOB1-1", "2", "NORMAL", "Y DE OUTRO CAIXA", "1000", nullptr},
    };
    // Text is quoted but not escaped: the backslash cases carry their own doubling, four in the
    // C++ literal, two in the SQL and one in the stored value.
    const auto texto = [](const char* t) { return t ? "'" + QString(t) + "'" : QString("null"); };
    QStringList valores;
    for (const Caso& c : casos)
        valores << "(" + texto(c.empresa) + "," + texto(c.documento) + "," + texto(c.tipo) + "," +
                       texto(c.tipolancamento) + "," + texto(c.forma) + "," + c.valor + ")";
    db->exec(
        "insert into recpag (empresa,documento,tipo,tipolancamento,formapagamento,valororiginal) values " +
        valores.join(','));
    const QString dia = hoje.toString("dd/MM/yyyy");
    const QStringList l = RelatorioMovimentoX("LOJA", dia, dia, "ANA", "a0", QDateTime(hoje, QTime(18, 5)));
    const qsizetype inicio = l.indexOf("------------MEIOS DE PAGAMENTOS-----------");
    // Stops here when the heading is absent, since the slice below would otherwise be counted from
    // index -1.
    ASSERT_GE(inicio, 0);
    // Keeps what follows the heading, less the report's last three lines. With the heading at
    // index 10 of 20 lines, mid(11, 6) takes 11 to 16.
    const QStringList bloco = l.mid(inicio + 1, l.size() - inicio - 4);
    QStringList esperado;
    // Name and value together fill 42 columns: "A NORMAL TIPO 2" has 15 characters, so its value
    // is padded to 27. strlen counts bytes, so form names must stay plain ASCII for the widths to
    // hold.
    for (const Caso& c : casos)
        if (c.linha)
            esperado << QString(c.forma) + QString(c.linha).rightJustified(42 - int(strlen(c.forma)));
    // The listed values add up to 133.005, with J counted twice as 14.50, and the half cent rounds
    // up to 133,01.
    esperado << "     -------------------------------------"
             << "Total" + QString("133,01").rightJustified(37);
    // Comparing the whole block also catches extra lines and a changed order, which single
    // contains checks would miss.
    EXPECT_EQ(bloco, esperado);

    // Without a till or an operator: the other till's and operator's sales count too.
    const QStringList todos = RelatorioMovimentoX("LOJA", dia, dia, "", "", QDateTime(hoje, QTime(18, 5)));
    EXPECT_TRUE(todos.contains("X DE OUTRO OPERADOR" + QString("1000,00").rightJustified(23)));
    EXPECT_TRUE(todos.contains("Y DE OUTRO CAIXA" + QString("1000,00").rightJustified(26)));
    // Dropping the operator and till still leaves the company filter in force, so FILIAL's sale
    // FI-1 stays out.
    EXPECT_FALSE(todos.contains("U DA OUTRA EMPRESA" + QString("1000,00").rightJustified(24)));
    // Without a company, each sale's own company's receivables.
    const QStringList empresas =
        RelatorioMovimentoX("", dia, dia, "ANA", "a0", QDateTime(hoje, QTime(18, 5)));
    EXPECT_TRUE(empresas.contains("U DA OUTRA EMPRESA" + QString("1000,00").rightJustified(24)));
    // T's document VN-1-9 begins with LOJA's sale number VN-1 but belongs to FILIAL, so even with
    // every company listed it matches no sale.
    EXPECT_FALSE(empresas.contains("T OUTRA EMPRESA" + QString("1000,00").rightJustified(27)));
}
