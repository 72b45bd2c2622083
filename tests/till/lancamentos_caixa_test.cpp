/*
 * Drives the till's cash functions through the fixture and checks each outcome twice: in the
 * messages shown and in the rows left in caixa and recpag. A test seeds rows with linha where it
 * needs a balance, queues the operator's reply in mensagens, calls the function and reads the
 * tables back with SQL. Messages and unused replies stay in mensagens between calls, so tests that
 * call more than once clear them where a leftover could satisfy a later check. Settings and the
 * session state are set before the call that depends on them.
 */
#include "till_fixture.h"

#include "till/lancamentos_caixa.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "platform/sql/sql_error.h"

#include <QSet>

// Cash in, cash out with its balance and its "SANGRIA" entries, the row's document and the
// opening check of the checkout start.

TEST_F(TillTest, EntradaValidaPerguntaEGravaLinhaMarcada)
{
    struct Caso
    {
        LancamentoCaixa lancamento;
        // Empty where the entry must be refused before the operator is asked anything.
        const char* resposta;
        const char* mensagem; // the message shown first
        bool gravou;
    };
    // The first four entries fail validation and never reach the question. The fifth gets there
    // and is declined with NAO, so it writes nothing either.
    const Caso casos[] = {
        {{"a0", "-1,00", "DINHEIRO", "TROCO"}, "", "ANA, valor não pode ser menor que zero !!!", false},
        {{"a0", "10,00", "", "TROCO"}, "", "ANA, você deve especificar qual a forma do Recebimento.", false},
        {{"a0", "10,00", "DINHEIRO", "  "},
         "",
         "ANA, você deve especificar qual a finalidade do Recebimento.",
         false},
        {{"a0", "10,00", "DINHEIRO", "D'AGUA"}, "", "não é permitido usar [ ' ]", false},
        {{"a0", "1.234,50", "DINHEIRO", "TROCO"},
         "NAO",
         "ANA, Confirma Recebimento de (1.234,50) Finalidade (TROCO) ?",
         false},
        {{"a1", "1.234,50", "PIX", "REFORCO DE TROCO PARA O FIM DE SEMANA LONGO"},
         "SIM",
         "Confirma Recebimento de (1.234,50)",
         true},
        // A third decimal is the cashier's cent, half up: the amount asked is the amount written.
        {{"a2", "10,555", "DINHEIRO", "TROCO"}, "SIM", "Confirma Recebimento de (10,56)", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        mensagens->shown.clear();
        // Nothing is queued for an empty reply, since a refused entry would not use it up.
        if (*c.resposta)
            mensagens->answer(c.resposta);
        EXPECT_EQ(EfetivarEntradaCaixa(c.lancamento, false), c.gravou);
        ASSERT_GE(mensagens->count(), 1);
        // Only the first message is compared, and by contains, so a case may give just the start
        // of the text.
        EXPECT_TRUE(mensagens->shown.front().text.contains(c.mensagem))
            << mensagens->shown.front().text.toStdString();
    }
    // The purpose is stored in FormaPagamento behind "( + ) " and cut so that the whole is 40
    // characters; the payment form goes to Vendedor. concat_ws skips nulls, so the blank between
    // the two bars shows that NumeroDocumento is an empty string, not null.
    EXPECT_EQ(
        db->value("select concat_ws('|',NumeroCaixa,Empresa,Cliente,round(Valor,2),Operador,FormaPagamento,"
                  "NumeroDocumento,Vendedor,DataEmissao=curdate()) from caixa where NumeroCaixa='a1'"),
        "a1|LOJA|Pramvex Plus|1234.50|ANA|( + ) REFORCO DE TROCO PARA O FIM DE SEM||PIX|1");
    // Rounded to four decimals on purpose: at two, a stored 10.555 could also read as 10.56 and
    // hide a missing rounding.
    EXPECT_EQ(
        db->value("select concat_ws('|',count(*),round(sum(Valor),4)) from caixa where NumeroCaixa='a2'"),
        "1|10.5600");
}

TEST_F(TillTest, DocumentoCabeEmVinteCaracteresENaoSeRepete)
{
    // One fixed moment for all fifty, so the time alone cannot tell the documents apart.
    const QDateTime agora = em("10:00");
    QSet<QString> vistos;
    for (int i = 0; i < 50; ++i) {
        const QString doc = DocumentoCaixa("LOJA", agora);
        // An exact length, not an upper limit: a shorter document fails as well.
        EXPECT_EQ(doc.size(), 20);
        vistos.insert(doc);
        db->exec("insert into caixa (Empresa,Documento) values ('LOJA','" + doc + "')");
    }
    EXPECT_EQ(vistos.size(), 50);
    // The set tells letter case apart, while count(distinct) follows the column's collation, under
    // which two documents differing only in case could count as one.
    EXPECT_EQ(count("select count(distinct Documento) from caixa"), 50);
}

TEST_F(TillTest, SaldoDaFormaContaOCaixaDoDiaDoOperador)
{
    // Rows of a movement, such as this opening, carry their payment form in the third argument;
    // plain sales carry it in the first.
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "07:00:00");
    linha("Dinheiro", 50);
    linha("( - ) PAGAMENTO ENTREGA", -30, "DINHEIRO");
    linha("( # ) Troca de Mercadoria", -5, "DINHEIRO");
    linha("DINHEIRO", 7, {}, "11:00:00", "ANA", ""); // counted: no till
    // The row is found by its amount, so no other row seeded before this may be worth 7.
    db->exec("update caixa set NumeroCaixa=null where valor=7");
    linha("DINHEIRO", 1000, {}, "11:00:00", "BIA");                                      // another operator
    linha("DINHEIRO", 1000, {}, "11:00:00", "ANA", "a1");                                // another till
    linha("DINHEIRO", 1000, {}, "11:00:00", "ANA", "a0", "LOJA", "X", hoje.addDays(-1)); // yesterday
    linha("CARTAO", 40);
    // 100 + 50 - 30 + 7 = 127. The exchange's -5 is left out, as are the rows of BIA, of a1 and of
    // yesterday. The form matches in whatever case it is written.
    EXPECT_DOUBLE_EQ(SaldoFormaCaixa("a0", "dinheiro"), 127);
    EXPECT_DOUBLE_EQ(SaldoFormaCaixa("a0", "CARTAO"), 40);

    struct Caso
    {
        const char* valor;
        bool local; // "MostraValorRetirada"
        bool gravou;
        bool acimaDoSaldo;
    };
    // The order counts: 127,01 is refused against the full balance, then 127,00 takes exactly all
    // of it, which shows that only a larger amount is refused. The last case runs on the emptied
    // till, where the local setting lets 500,00 out with no balance message.
    const Caso casos[] = {{"127,01", false, false, true},
                          {"0,00", false, false, false},
                          {"-5,00", false, false, false},
                          {"127,00", false, true, false},
                          {"500,00", true, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        mensagens->shown.clear();
        EstadoVariaveis().ListaConfigLocal = c.local ? QStringList{"mostravalorretirada"} : QStringList{};
        mensagens->answer("SIM");
        const int antes = count("select count(*) from caixa");
        EXPECT_EQ(EfetivarRetiradaCaixa({"a0", c.valor, "DINHEIRO", "PAGAMENTO"}).gravada, c.gravou);
        EXPECT_EQ(count("select count(*) from caixa"), antes + (c.gravou ? 1 : 0));
        // Refused amounts leave their SIM unused; left in the queue it would answer the next
        // case's question.
        mensagens->answers.clear();
        EXPECT_EQ(mensagens->saw("ANA, o valor solicitado é maior que o contido no Caixa do dia [" +
                                 hoje.toString("dd/MM/yyyy") + "] [a0 ANA] que é de [127,00]"),
                  c.acimaDoSaldo);
    }
    // A withdrawal is stored as a negative amount, with its purpose after "( - ) " and the payment
    // form in Vendedor. Its NumeroDocumento is null, unlike the empty string of a cash entry.
    EXPECT_EQ(
        db->value("select concat_ws('|',round(valor,2),FormaPagamento,Vendedor,NumeroDocumento is null) "
                  "from caixa where valor<-100"),
        "-127.00|( - ) PAGAMENTO|DINHEIRO|1");
}

// A sale of 45,00 paid with 50,00 in cash and 10,00 on a card leaves 35,00 of cash in the drawer:
// its cash row already holds the cash less the change, and the change's own row does not take the
// 15,00 out a second time, so all of the 35,00 may be withdrawn.
TEST_F(TillTest, SaldoDaFormaNaoDescontaOTrocoDuasVezes)
{
    linha("DINHEIRO", 35, {}, "10:30:00", "ANA", "a0", "LOJA", "VN-00000002/a0-F01");
    linha("CARTAO", 10, {}, "10:30:00", "ANA", "a0", "LOJA", "VN-00000002/a0-F02");
    // If this row counted too, the balance would be 35 - 15 = 20 and the withdrawal below would be
    // refused.
    linha("( - ) Troco", -15, "DINHEIRO", "10:30:00", "ANA", "a0", "LOJA", "VN-00000002/a0-T0");
    EXPECT_DOUBLE_EQ(SaldoFormaCaixa("a0", "DINHEIRO"), 35);
    EXPECT_DOUBLE_EQ(SaldoFormaCaixa("a0", "CARTAO"), 10);
    mensagens->answer("SIM");
    EXPECT_TRUE(EfetivarRetiradaCaixa({"a0", "35,00", "DINHEIRO", "DEPOSITO"}).gravada);
    EXPECT_FALSE(mensagens->saw("o valor solicitado é maior que o contido no"));
    EXPECT_EQ(db->value("select round(valor,2) from caixa where FormaPagamento like '( - ) DEP%'"), "-35.00");
}

TEST_F(TillTest, SaldoDaFormaSomadoExatoAteOMeioCentavo)
{
    // Rows of four decimals: 10,0048 and 0,0002 make 10,0050, which the cashier reads as 10,01
    // (their binary sum falls short of the half cent).
    linha("DINHEIRO", 10.0048);
    linha("DINHEIRO", 0.0002, {}, "10:01:00");
    EXPECT_EQ(ValorCaixaTexto(SaldoFormaCaixa("a0", "DINHEIRO")), "10,01");
    mensagens->answer("SIM");
    // 10,01 is more than the exact 10,005, so it passes only because the limit is the balance
    // rounded to the cent.
    EXPECT_TRUE(EfetivarRetiradaCaixa({"a0", "10,01", "DINHEIRO", "PAGAMENTO"}).gravada);
    EXPECT_FALSE(mensagens->saw("o valor solicitado é maior que o contido no"));
    EXPECT_EQ(db->value("select round(valor,2) from caixa where valor<0"), "-10.01");

    // Left -0,005; with 5,01 more the balance is 5,005: one cent more is above it, and the message
    // shows the balance's cent.
    mensagens->shown.clear();
    linha("DINHEIRO", 5.01, {}, "10:02:00");
    mensagens->answer("SIM");
    EXPECT_FALSE(EfetivarRetiradaCaixa({"a0", "5,02", "DINHEIRO", "PAGAMENTO"}).gravada);
    mensagens->answers.clear();
    EXPECT_TRUE(mensagens->saw("que é de [5,01]"));
}

TEST_F(TillTest, SangriaLancaDoisDocumentosJuntoComOCaixa)
{
    // This account receives the entry of tipo 3; the ContaSangria set below receives the one of
    // tipo 4.
    Settings().set("VendaContaCliente", "CAIXA LOJA");
    // The receiving account is set on the workstation's row.
    tabelas({"configgrla0"});
    db->exec("delete from configgrla0");
    db->exec("insert into configgrla0 (ContaSangria) values ('BANCO')");
    // No cash row is seeded here, so without this setting 80,00 would be above the balance and
    // refused.
    EstadoVariaveis().ListaConfigLocal = {"mostravalorretirada"};
    mensagens->answer("SIM");
    const RetiradaFeita feita = EfetivarRetiradaCaixa({"a0", "80,00", "DINHEIRO", "SANGRIA TURNO"});
    ASSERT_TRUE(feita.gravada);
    EXPECT_NE(feita.docSaida, feita.docEntrada);
    EXPECT_FALSE(feita.docSaida.isEmpty());
    // Both entries hold a positive amount: tipo tells the two sides apart, not the sign. Operador
    // joins the cashier and the till.
    EXPECT_EQ(
        db->value("select group_concat(concat_ws('|',tipo,round(valorreal,2),clienteconta,custoprincipal,"
                  "Operador,conciliado) order by tipo separator ' ') from recpag"),
        "3|80.00|CAIXA LOJA|SANGRIA|ANA(a0)|SIM 4|80.00|BANCO|SANGRIA|ANA(a0)|SIM");
    EXPECT_TRUE(mensagens->saw("Sangria Efetivada, Doc Financeiro Saída = " + feita.docSaida));

    // In small letters it is an ordinary withdrawal.
    mensagens->answer("SIM");
    EXPECT_TRUE(EfetivarRetiradaCaixa({"a0", "10,00", "DINHEIRO", "Sangria do turno"}).gravada);
    EXPECT_EQ(count("select count(*) from recpag"), 2);

    // The financial side refused: the till's row goes with it, nothing half written.
    db->exec("alter table recpag drop column conciliado");
    mensagens->answer("SIM");
    const int antes = count("select count(*) from caixa");
    // The failure must reach the caller as an exception, not as a result with gravada false.
    // recpag stays without its column from here on, so steps that need a working "SANGRIA" belong
    // above.
    EXPECT_THROW(EfetivarRetiradaCaixa({"a0", "5,00", "DINHEIRO", "SANGRIA"}), SqlError);
    EXPECT_EQ(count("select count(*) from caixa"), antes);
    EXPECT_EQ(count("select count(*) from recpag"), 2);
}

TEST_F(TillTest, AberturaPerguntadaNaPrimeiraVezENoTurnoSeguinteAoFechado)
{
    // Counts how often the opening window is called for.
    int mostrou = 0;
    auto janela = [&] { ++mostrou; };
    // With no SIM queued the window stays shut, yet an opening of 0,00 is written and the result
    // is true.
    EXPECT_TRUE(VerificarSaldoInicial(janela));
    EXPECT_TRUE(mensagens->saw("você está abrindo o Caixa (a0) pela Primeira vez hoje"));
    EXPECT_EQ(mostrou, 0);
    // The blank before CAIXA INICIAL is part of the stored text.
    EXPECT_EQ(db->value("select concat_ws('|',round(valor,2),Vendedor,FormaPagamento) from caixa"),
              "0.00|DINHEIRO| CAIXA INICIAL");

    mensagens->shown.clear();
    // The opening just written is found, so nothing is asked and the result is false.
    EXPECT_FALSE(VerificarSaldoInicial(janela));
    EXPECT_EQ(mensagens->count(), 0);

    // The shift holding that opening was closed: a new shift is offered a new opening.
    const QString abertura = db->value("select DataHoraEmissao from caixa");
    // The closed shift ends at the opening's minute with the seconds cut: an opening at 10:15:42
    // gives a shift from 10:14:42 to 10:15:00. The opening must still count as inside it, although
    // its seconds lie past the end.
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
             "('LOJA','a0','ANA',curdate(),date_sub('" +
             abertura + "',interval 1 minute),date_format('" + abertura + "','%Y-%m-%d %H:%i:00'),now())");
    mensagens->answer("SIM");
    EXPECT_TRUE(VerificarSaldoInicial(janela));
    EXPECT_TRUE(mensagens->saw("você está abrindo o Caixa (a0) nesse horário pela primeira vez hoje"));
    EXPECT_EQ(mostrou, 1);
}

TEST_F(TillTest, ComprovanteDeRetiradaEm52Colunas)
{
    NomeUsuario = "JOÃO";
    // The amount is typed with one decimal and the names with accents, to see the slip complete
    // the cents and drop the accents. The seconds of the time are not printed.
    const QStringList l = ComprovanteRetirada("FARMÁCIA CENTRAL", {"a0", "80,5", "CARTÃO", "SANGRIA"},
                                              QDateTime(QDate(2026, 12, 15), QTime(18, 11, 49)));
    EXPECT_EQ(l.at(3), QString(52, '-'));
    EXPECT_EQ(l.at(4), QChar(0x0F) + QString("FARMACIA CENTRAL"));
    EXPECT_EQ(l.at(8), "Data    :15/12/2026  Hora :  18:11");
    EXPECT_EQ(l.at(9), "Valor   :80,50  Caixa:a0");
    EXPECT_EQ(l.at(10), "Forma   :CARTAO");
    EXPECT_EQ(l.at(11), "Operador:JOAO");
    // One more than the 52 columns, because size() also counts the 0x0F character that a line may
    // start with.
    for (const QString& x : l)
        EXPECT_LE(x.size(), 53);
}
