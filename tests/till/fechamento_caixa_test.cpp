/*
 * Runs the till's closing functions on a test database and checks the rows they leave, the SQL and
 * text they build and the messages they show. Entries put into caixa with linha() are summed by
 * FecharCaixaOperador into one apurado row plus apuradodet lines per payment form;
 * ConfirmarFechamento and SupervisionarFechamento then stamp that row. ConsolidarCaixaMae adds the
 * operators' lines up per company and as "TOTAL" into apuradomae and apuradomaedet, for
 * SupervisionarCaixaMae to settle. Lines are tied to their closing by datahora, which holds the
 * shift's start. The tests share the fixture's db, mensagens and hoje, so a case that runs in a
 * loop has to clear the rows or messages of the one before it.
 */
#include "till_fixture.h"

#include "till/fechamento_caixa.h"
#include "till/movimento_editor.h"
#include "till/sql_caixa.h"

#include "core/session/globais.h"
#include "platform/sql/sql_error.h"
#include "support/unidade_pendente.h"

#include <functional>
#include <string>

// The operator's closing, its confirmation, supervision and printout, the typed filters and the
// mother till's consolidation.

namespace {
// Folds a table's lines into one string, "form:quantity:value" sorted by form and parted by
// blanks, so one comparison catches a missing, extra or doubled line as well as a wrong sum. Both
// tabela and onde go into the statement as raw SQL, so pass fixed text written in the test.
QString Linhas(TestDatabase& db, const QString& tabela, const QString& onde = "1=1")
{
    // concat_ws leaves out NULL fields, so a line with no quantity shows up as "form:value" and
    // fails the comparison instead of reading as zero.
    return db.value(
        "select group_concat(concat_ws(':',formapagamento,qtdesistema,round(valorsistema,2)) order by "
        "formapagamento separator ' ') from " +
        tabela + " where " + onde);
}
} // namespace

// One set of entries closed in both layouts. The detailed one groups by kind of movement, the
// summarised one by the form the money moved in; the balance must be 150 either way, as only the
// grouping differs.
TEST_F(TillTest, FechamentoDetalhadoEResumidoAgrupamOsLancamentosDoTurno)
{
    // The form is given with a leading blank, yet the expected line has none: the single blank
    // before "CAIXA INICIAL" in the expected text is Linhas' separator, and the line sorts after
    // the "(" forms.
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:00:00");
    linha("DINHEIRO", 50, {}, "09:00:00");
    // The third argument decides the summarised line: this entry, the opening 100, the sale of 50
    // and the reinforcement of 10 all land on Dinheiro, 100 + 50 - 30 + 10 = 130 over four
    // entries.
    linha("( - ) PAGAMENTO", -30, "DINHEIRO", "10:00:00");
    linha("( - ) SANGRIA", -20, "SANGRIA", "11:00:00");
    linha("( + ) REFORCO", 10, "DINHEIRO", "12:00:00");
    linha("CARTAO", 40, {}, "18:30:59");                            // the end minute counts whole
    linha("CARTAO", 99, {}, "18:31:00");                            // after the shift
    linha("( - ) Troco", -5, "DINHEIRO", "12:00:00");               // change given
    linha("( # ) Troca de Mercadoria", -8, "DINHEIRO", "12:00:00"); // goods exchange
    // This entry and the next are ordinary cash of the same operator inside the shift; the
    // document text in the last argument is what keeps them out, so DINHEIRO stays at one entry of
    // 50.
    linha("DINHEIRO", 7, {}, "12:00:00", "ANA", "a0", "LOJA", "CV -00000001/a0");
    linha("DINHEIRO", 7, {}, "12:00:00", "ANA", "a0", "LOJA", "VN-1 CV(9)");
    // Another operator on the same till: a closing that forgot to filter by operator would be off
    // by 1000.
    linha("DINHEIRO", 1000, {}, "12:00:00", "BIA");
    struct Caso
    {
        bool resumido;
        const char* linhas;
        double saldo;
        double apurado;
    };
    const Caso casos[] = {
        {false,
         "( + ) ENTRADAS:1:10.00 ( - ) RETIRADAS:1:-30.00 ( - ) SANGRIA:1:-20.00 CAIXA INICIAL:1:100.00 "
         "CARTAO:1:40.00 DINHEIRO:1:50.00",
         150, 20},
        {true, "Cartao:1:40.00 Dinheiro:4:130.00 Sangria:1:-20.00", 150, 0},
    };
    // Both layouts write to the same tables, so the first one's rows are removed before the second
    // is checked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resumido);
        db->exec("delete from apurado");
        db->exec("delete from apuradodet");
        // Twice over the same unconfirmed shift: the same figures, one closing.
        for (int vez = 0; vez < 2; ++vez)
            ASSERT_EQ(FecharCaixaOperador({hoje, "a0", em("07:00"), em("18:30"), "ANA", c.resumido}),
                      ResultadoFechamento::Feito);
        EXPECT_EQ(Linhas(*db, "apuradodet"), c.linhas);
        EXPECT_EQ(count("select count(*) from apurado"), 1);
        // The ".00" is part of the template, so saldo and apurado in the table above must be whole
        // numbers. The opening time is 08:00:00, that of the CAIXA INICIAL entry, and not the
        // 07:00 at which the shift was asked to start.
        EXPECT_EQ(db->value("select concat_ws('|',round(saldosistema,2),round(ifnull(apuradovalor,0),2),"
                            "time(abertura),time(inicioturno),time(fimturno)) from apurado"),
                  QString("%1.00|%2.00|08:00:00|07:00:00|18:30:00").arg(c.saldo).arg(c.apurado));
        // Lines find their closing through datahora, so one that carried its own entry's time
        // instead of the shift's start would be lost to the later steps.
        EXPECT_EQ(count("select count(*) from apuradodet where datahora<>(select inicioturno from apurado)"),
                  0);
    }
}

// The shop's rows name one payment form in several spellings the server takes as one (case, accents,
// trailing blanks): the closing sums each form whole on the one line the server finds for it, to the
// cent, however many small amounts it adds.
TEST_F(TillTest, FechamentoSomaCadaFormaInteiraNaLinhaQueOServidorAcha)
{
    // Three spellings of one form, with an accent pair below: 10.10 + 20.20 + 0.05 = 30.35 on a
    // single line. The expected line bears the earliest spelling, so CARTÃO from 09:30 and not
    // CARTAO from 09:40.
    linha("DINHEIRO", 10.10, {}, "09:00:00");
    linha("Dinheiro", 20.20, {}, "09:10:00");
    linha("DINHEIRO ", 0.05, {}, "09:20:00");
    linha("CARTÃO", 15, {}, "09:30:00");
    linha("CARTAO", 25, {}, "09:40:00");
    // Thirty times 0.1 has no exact binary sum; the line must still come out as 3.0000.
    for (int i = 0; i < 30; ++i)
        linha("PIX", 0.1, {}, QTime(10, 0).addSecs(i).toString("hh:mm:ss"));
    linha(" CAIXA INICIAL", 100, "Dinheiro", "08:00:00");
    linha("( - ) SANGRIA", -0.3, "SANGRIA", "11:00:00");
    struct Caso
    {
        bool resumido;
        const char* linhas;
        const char* saldo;
    };
    // Both layouts give the same balance: 30.35 + 40 + 3 + 100 - 0.30 = 173.05. The summarised
    // layout moves the opening 100 onto Dinheiro, which makes it 130.35 over four entries.
    const Caso casos[] = {
        {false,
         "( - ) SANGRIA:1:-0.3000 CAIXA INICIAL:1:100.0000 CARTÃO:2:40.0000 DINHEIRO:3:30.3500 PIX:30:3.0000",
         "173.05"},
        {true, "Cartão:2:40.0000 Dinheiro:4:130.3500 Pix:30:3.0000 Sangria:1:-0.3000", "173.05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resumido);
        db->exec("delete from apurado");
        db->exec("delete from apuradodet");
        ASSERT_EQ(FecharCaixaOperador({hoje, "a0", em("07:00"), em("18:00"), "ANA", c.resumido}),
                  ResultadoFechamento::Feito);
        // Four decimals here, where Linhas rounds to two: a sum that is off by a fraction of a
        // cent would be hidden by the coarser rounding.
        EXPECT_EQ(db->value("select group_concat(concat_ws(':',formapagamento,qtdesistema,"
                            "round(valorsistema,4)) order by formapagamento separator ' ') from apuradodet"),
                  QString::fromUtf8(c.linhas));
        EXPECT_EQ(db->value("select round(saldosistema,2) from apurado"), c.saldo);
    }
}

// Follows one closing through its states: rebuilt freely while unconfirmed, then fixed by the
// confirmation, after which a new closing may not overlap it and the suggested shift starts beyond
// it.
TEST_F(TillTest, FechamentoGuardaOContadoERecusaPeriodoConfirmado)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("CARTAO", 40, {}, "09:30:00");
    ASSERT_EQ(FecharCaixaOperador({hoje, "a0", em("08:00"), em("10:00"), "ANA", false}),
              ResultadoFechamento::Feito);
    // Stands for the operator's count, so that the rebuild below has something to lose.
    db->exec("update apuradodet set valoroperadora=45 where formapagamento='DINHEIRO'");
    linha("DINHEIRO", 5, {}, "09:45:00");
    // Rebuilt over a shift that overlaps it: the unconfirmed closing goes with its lines and what was
    // counted on them.
    ASSERT_EQ(FecharCaixaOperador({hoje, "a0", em("08:00"), em("10:00"), "ANA", false}),
              ResultadoFechamento::Feito);
    // Four fields are selected and two are expected: concat_ws drops the NULLs, so "2|55.00" also
    // proves that the counted 45 and its difference are gone. The 55 is the old 50 plus the late
    // 5.
    EXPECT_EQ(db->value("select concat_ws('|',qtdesistema,round(valorsistema,2),round(valoroperadora,2),"
                        "round(valordiferenca,2)) from apuradodet where formapagamento='DINHEIRO'"),
              "2|55.00");
    EXPECT_EQ(count("select count(*) from apurado"), 1);

    ConfirmarFechamento(db->value("select recno from apurado"));
    EXPECT_EQ(count("select count(*) from apurado where fechamento is not null"), 1);
    // 09:30 to 11:00 shares only its first part with the confirmed 08:00 to 10:00; a partial
    // overlap is enough for the refusal.
    EXPECT_EQ(FecharCaixaOperador({hoje, "a0", em("09:30"), em("11:00"), "ANA", false}),
              ResultadoFechamento::PeriodoFechado);
    EXPECT_TRUE(mensagens->saw("ANA, existe um período nessa faixa que já foi lançada verifique !!!"));
    // An empty shift has its own result and message, so callers can tell it from a refused one.
    EXPECT_EQ(FecharCaixaOperador({hoje, "a0", em("12:00"), em("13:00"), "ANA", false}),
              ResultadoFechamento::SemLancamentos);
    EXPECT_TRUE(
        mensagens->saw("ANA, não existem lançamentos para as especificações definidas verifique !!!"));
    mensagens->shown.clear();

    // The next shift starts after the closed one.
    linha("PIX", 12, {}, "10:30:00");
    linha("PIX", 13, {}, "11:15:00");
    // The suggestion runs from the first to the last entry that is still open, here 10:30 to
    // 11:15; the entries up to 09:45 belong to the confirmed shift and are passed over.
    const auto turno = SugerirTurno(hoje, "a0", "ANA");
    ASSERT_TRUE(turno.has_value());
    EXPECT_EQ(turno->first.time().toString("hh:mm:ss"), "10:30:00");
    EXPECT_EQ(turno->second.time().toString("hh:mm:ss"), "11:15:00");
}

// A closed shift holds its end minute whole: the next suggested shift starts after that minute, so
// the closing's last entry is not offered again and the suggestion closes without overlapping it.
TEST_F(TillTest, TurnoSugeridoComecaDepoisDoMinutoFinalDoTurnoFechado)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    // Forty seconds into the minute on purpose: this entry is the last of the first shift, and a
    // comparison that cut the shift off at 10:00:00 would offer it a second time.
    linha("CARTAO", 40, {}, "10:00:40");
    const auto primeiro = SugerirTurno(hoje, "a0", "ANA");
    ASSERT_TRUE(primeiro.has_value());
    ASSERT_EQ(FecharCaixaOperador({hoje, "a0", primeiro->first, primeiro->second, "ANA", false}),
              ResultadoFechamento::Feito);
    ASSERT_TRUE(ConfirmarFechamento(db->value("select recno from apurado")));
    linha("PIX", 12, {}, "11:00:00");
    // Only one entry is left, so the suggested shift starts and ends at 11:00. It can still be
    // closed because the end minute counts whole.
    const auto segundo = SugerirTurno(hoje, "a0", "ANA");
    ASSERT_TRUE(segundo.has_value());
    EXPECT_EQ(segundo->first.time().toString("hh:mm:ss"), "11:00:00");
    EXPECT_EQ(FecharCaixaOperador({hoje, "a0", segundo->first, segundo->second, "ANA", false}),
              ResultadoFechamento::Feito);
    // Each entry of the day in one closing only.
    EXPECT_EQ(db->value("select round(sum(saldosistema),2) from apurado"), "102.00");
}

// The review lists the entries the closing counted: its end minute whole, as the closing reads it,
// for an operator's closing and for a consolidated one alike.
TEST_F(TillTest, ListasDaRevisaoTrazemOMinutoFinalDoTurno)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    // Lies inside the end minute. Leaving it out would give a balance of 50 instead of 50 - 30 =
    // 20, and would also empty the list of withdrawals below.
    linha("( - ) PAGAMENTO", -30, "DINHEIRO", "18:30:40");
    linha("DINHEIRO", 99, {}, "18:31:00"); // after the shift
    ASSERT_EQ(FecharCaixaOperador({hoje, "a0", em("08:00"), em("18:30"), "ANA", false}),
              ResultadoFechamento::Feito);
    EXPECT_EQ(db->value("select round(saldosistema,2) from apurado"), "20.00");
    for (const bool mae : {false, true}) {
        SCOPED_TRACE(mae);
        // The same shift is read once as an operator's and once as a consolidated one; the last
        // field chooses, and both must list the same entries.
        const TurnoRevisao turno{"LOJA", "ANA", "a0", em("08:00"), em("18:30"), mae};
        const auto retiradas = LinhasTill(SqlEntradasRevisao(ListaEntradas::Retiradas, turno));
        ASSERT_EQ(retiradas.size(), 1u);
        // Returns the name of the table it fills, which has to be read before
        // DescartarSaldoPorForma gets that name back. The withdrawal was made in cash, so it is
        // set against DINHEIRO and one row of 20 remains.
        const QString tabela = CriarSaldoPorForma(turno);
        const auto saldo =
            LinhasTill("select Formapagamento,round(valor,2) from " + tabela + " order by valor");
        // Comes before the assertions on its content, since a failed ASSERT leaves the test at
        // once and would skip it.
        DescartarSaldoPorForma(tabela);
        ASSERT_EQ(saldo.size(), 1u);
        EXPECT_EQ(saldo.front().join('|'), "DINHEIRO|20.00");
    }
}

// Covers the arithmetic of the differences by itself, then the same rules as ConfirmarFechamento
// writes them, then who may still change a closing.
TEST_F(TillTest, ConfirmacaoCalculaDiferencasEBloqueiaAlteracoes)
{
    struct Caso
    {
        const char* forma;
        double sistema;
        double operadora;
        double diferenca;
    };
    // The operator counts withdrawals as positive amounts, so a "( - )" form is compared without
    // its sign: -50 against 50 leaves 0, and -50 against 40 leaves 10. Halves of a cent round away
    // from zero, 10.555 to 10.56 with either sign of the system's value.
    for (const Caso& c : {Caso{"( - ) RETIRADAS", -50, 50, 0}, Caso{"DINHEIRO", 80, 70, 10},
                          Caso{"( - ) SANGRIA", -50, 40, 10}, Caso{"PIX", 1000.10, 999.99, 0.11},
                          Caso{"( - ) RETIRADAS", -0.3, 0.1, 0.2}, Caso{"DINHEIRO", 10.555, 0, 10.56},
                          Caso{"( - ) RETIRADAS", -10.555, 0, 10.56}})
        EXPECT_DOUBLE_EQ(DiferencaLinha(c.forma, c.sistema, c.operadora), c.diferenca) << c.forma;
    // The whole closing keeps the sign of its balance: -20 with 10 counted gives -10, where a
    // plain subtraction would give -30.
    EXPECT_DOUBLE_EQ(DiferencaFechamento(-20, 10), -10);
    EXPECT_DOUBLE_EQ(DiferencaFechamento(20, 10), 10);
    EXPECT_DOUBLE_EQ(DiferencaFechamento(1000.10, 999.99), 0.11); // whole cents, no binary residue

    // The balance of -20 agrees with the two lines below, -50 + 30, and repeats the case just
    // computed, so the stored difference must be -10.
    db->exec(
        "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema,"
        "saldooperadora) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),"
        "' 12:00'),-20,10)");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,valorsistema,"
             "valoroperadora) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'( - ) "
             "RETIRADAS',-50,"
             "50),('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',30,25)");
    const QString recno = db->value("select recno from apurado");
    ConfirmarFechamento(recno);
    EXPECT_EQ(db->value("select concat_ws('|',round(diferencavalor,2),fechamento is not null) from apurado"),
              "-10.00|1");
    // "(" sorts before letters, so the withdrawal's 0 (50 against 50) comes first and the cash
    // line's 5 (30 against 25) second.
    EXPECT_EQ(
        db->value("select group_concat(round(valordiferenca,2) order by formapagamento) from apuradodet"),
        "0.00,5.00");

    // The stored text is reused as the input of the guard, so it is tested with the date format
    // the server really returns.
    const QString fechado = db->value("select fechamento from apurado");
    struct Guarda
    {
        QString fechamento, supervisao;
        bool operador;
        bool pode;
        const char* mensagem;
    };
    // A confirmed closing is shut to the operator but still open to others; a supervised one is
    // shut to them too. The all-zero date, which the server can hold in place of NULL, counts as
    // not closed.
    const Guarda guardas[] = {
        {"", "", true, true, ""},
        {fechado, "", false, true, ""},
        {fechado, "", true, false, "ANA este caixa já foi fechado impossível fazer alterações !!!"},
        {fechado, fechado, false, false,
         "ANA este caixa já foi fechado pelo supervisor impossível fazer alterações"},
        {"0000-00-00 00:00:00", "", true, true, ""},
    };
    for (const Guarda& g : guardas) {
        SCOPED_TRACE(g.mensagem);
        mensagens->shown.clear();
        EXPECT_EQ(PodeAlterarFechamento(g.fechamento, g.supervisao, g.operador), g.pode);
        // One comparison for both outcomes: a refusal must show its own message and no second one.
        EXPECT_EQ(mensagens->saw(g.mensagem) && mensagens->count() == 1, !g.pode);
    }
    mensagens->shown.clear();
    // The call takes nothing but the recno; the name it writes as operadorsupervisor comes from
    // this global, so it must be set beforehand.
    NomeUsuario = "CHEFE";
    SupervisionarFechamento(recno);
    EXPECT_EQ(db->value("select concat_ws('|',operadorsupervisor,supervisao is not null) from apurado"),
              "CHEFE|1");
}

// Another till has confirmed or supervised a closing in its unit of work, still open, when this
// till changes the same closing: this till waits for that unit to commit, then sees its outcome,
// refuses with the usual message and leaves the other till's writing as it was.
TEST_F(TillTest, AlteracaoDeFechamentoEsperaOutroCaixaENaoEscrevePorCima)
{
    struct Caso
    {
        const char* nome;
        // The table whose row both tills touch. The recno is read from it, so it must be the one
        // that the call in alteracao changes.
        const char* tabela;
        const char* outroCaixa; // committed by the other till while this one waits
        std::function<bool(const QString& recno)> alteracao;
        const char* mensagem;
        const char* depois; // the row afterwards
        const char* esperado;
    };
    // The other till writes a fixed moment, or a figure this till would not produce, so an
    // overwrite shows in the row afterwards: had the count of 99 gone through, the 50 would be
    // gone.
    const Caso casos[] = {
        {"confirmar o que o supervisor fechou", "apurado",
         "set supervisao='2026-01-02 10:00:00',operadorsupervisor='OUTRO'",
         [](const QString& r) { return ConfirmarFechamento(r, true); },
         "ANA este caixa já foi fechado pelo supervisor impossível fazer alterações !!!",
         "concat_ws('|',ifnull(fechamento,'-'),operadorsupervisor)", "-|OUTRO"},
        {"confirmar o que outro caixa confirmou", "apurado",
         "set fechamento='2026-01-02 10:00:00',diferencavalor=7",
         [](const QString& r) { return ConfirmarFechamento(r, true); },
         "ANA este caixa já foi fechado impossível fazer alterações !!!",
         "concat_ws('|',fechamento,round(diferencavalor,2))", "2026-01-02 10:00:00|7.00"},
        {"contado depois da supervisão", "apurado", "set supervisao='2026-01-02 10:00:00',saldooperadora=50",
         [](const QString& r) { return GravarResumoFechamento(r, 99, {}, true, false); },
         "ANA este caixa já foi fechado pelo supervisor impossível fazer alterações !!!",
         "round(saldooperadora,2)", "50.00"},
        {"contado no caixa mãe supervisionado", "apuradomae",
         "set supervisao='2026-01-02 10:00:00',saldooperadora=50",
         [](const QString& r) { return GravarResumoFechamento(r, 99, "nota", false, true); },
         "ANA este Caixa Mãe já foi fechado impossível fazer alterações !!!",
         "concat_ws('|',round(saldooperadora,2),ifnull(observacao,'-'))", "50.00|-"},
        {"supervisionar duas vezes", "apurado",
         "set supervisao='2026-01-02 10:00:00',operadorsupervisor='OUTRO'",
         [](const QString& r) { return SupervisionarFechamento(r); },
         "ANA este caixa já foi fechado pelo supervisor impossível fazer alterações !!!",
         "concat_ws('|',supervisao,operadorsupervisor)", "2026-01-02 10:00:00|OUTRO"},
        {"caixa mãe supervisionado duas vezes", "apuradomae",
         "set supervisao='2026-01-02 10:00:00',operadorsupervisor='OUTRO',diferencavalor=3",
         [](const QString& r) {
             // SupervisionarCaixaMae reports success through its second argument and returns a
             // form's name, so it is wrapped to fit the bool of the other cases.
             bool feito = false;
             SupervisionarCaixaMae(r, feito);
             return feito;
         },
         "ANA este Caixa Mãe já foi fechado impossível fazer alterações !!!",
         "concat_ws('|',operadorsupervisor,round(diferencavalor,2))", "OUTRO|3.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case leaves its row confirmed, supervised or counted, so the next one needs fresh
        // rows to start from an open closing.
        for (const char* t : {"apurado", "apuradomae", "apuradomaedet"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldosistema,"
                 "saldooperadora) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),"
                 "concat(curdate(),' 12:00'),20,10)");
        db->exec("insert into apuradomae (Empresa,Data,inicioturno,fimturno,saldosistema,saldooperadora) "
                 "values ('LOJA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),20,10)");
        // Already counted, so that the consolidated case cannot be turned down for an uncounted
        // line and has to meet the other till's supervision.
        db->exec("insert into apuradomaedet (Empresa,Data,datahora,formapagamento,valorsistema,"
                 "valoroperadora) values ('LOJA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',20,10)");
        const QString recno = db->value(QString("select recno from ") + c.tabela);
        mensagens->shown.clear();
        // Starts as true so that EXPECT_FALSE passes only if the call came back and said no; a
        // call that threw would leave it true.
        bool feito = true;
        std::string excecao;
        {
            // The other till's update must be written and still uncommitted when alteracao runs;
            // that is what makes this till wait rather than simply read a finished row.
            UnidadePendente outro(
                *db, {QString("update ") + c.tabela + " " + c.outroCaixa + " where recno=" + recno});
            // An exception is kept as text instead of leaving the block, so the other unit is
            // still ended properly and the failure names its cause.
            try {
                feito = c.alteracao(recno);
            } catch (const std::exception& e) {
                excecao = e.what();
            }
            EXPECT_EQ(outro.terminar(), "");
        }
        EXPECT_EQ(excecao, "");
        EXPECT_FALSE(feito);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(db->value(QString("select ") + c.depois + " from " + c.tabela), QString(c.esperado));
    }
}

// What the user types is matched as plain text. The filters are given as beginnings of the stored
// values ("LO", "DIN", "AN"), and an empty one adds no restriction.
TEST_F(TillTest, FiltrosDigitadosSoChegamAoSqlEscapados)
{
    linha("DINHEIRO", 50);
    linha("DINHEIRO", 60, {}, "11:00:00", "BIA");
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data) values ('LOJA','a0','ANA',curdate())");
    struct Caso
    {
        const char* operador;
        int movimento;
        int fechamentos;
    };
    // The last two would match every row if their quote ended the SQL literal; the second also
    // tries a backslash in front of the quote. Taken as an operator's name, they find nobody.
    const Caso casos[] = {{"AN", 1, 1}, {"", 2, 1}, {"x' or '1'='1", 0, 0}, {"x\\' or 1=1 -- ", 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operador);
        // "  /  /    " is a date mask left blank and must count as no date. The condition goes
        // straight after "where", so at least one filter has to be filled even when the operator
        // is empty: the company here, the date below.
        const QString mov = CondicaoFiltroMovimento("LO", "", "  /  /    ", "DIN", c.operador, "a");
        EXPECT_EQ(count("select count(*) from caixa where " + mov), c.movimento);
        const QString fech = CondicaoFiltroFechamentos("", hoje.toString("dd/MM/yyyy"), c.operador, "");
        EXPECT_EQ(count("select count(*) from apurado where " + fech), c.fechamentos);
    }
    // There is no day 00, so the date is dropped, and with no other filter the whole condition is
    // empty.
    EXPECT_EQ(CondicaoFiltroMovimento("", "", "00/12/2026", "", "", ""), "");
}

// Checks the printed lines by position. The dates in the rows and the moment of printing are
// fixed, so the result does not depend on the day the test runs.
TEST_F(TillTest, ImpressaoDoFechamentoNoRolo)
{
    db->exec(
        "insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,saldooperadora) values "
        "('LOJA','a0','ANA','2026-12-15','2026-12-15 08:00','2026-12-15 12:00',150.5)");
    db->exec(
        "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
        "valoroperadora) values ('LOJA','a0','ANA','2026-12-15','2026-12-15 08:00','DINHEIRO',3,1150.5)");
    const QStringList l = ImpressaoFechamento(db->value("select recno from apurado"), "FARMÁCIA",
                                              QDateTime(QDate(2026, 12, 15), QTime(12, 5)));
    // Asserted, not just expected, because at() must not be called with an index beyond the list.
    ASSERT_GT(l.size(), 25);
    // The accent of the shop's name is gone on paper: FARMÁCIA is printed as FARMACIA.
    EXPECT_EQ(l.at(2), " " + QString(16, ' ') + "FARMACIA");
    EXPECT_EQ(l.at(6), "  Caixa.....: a0 - ANA");
    EXPECT_EQ(l.at(9), "  Ini turno.: 15/12/2026 08:00:00");
    // The name is filled up to 23 columns (8 letters and 15 blanks), the quantity 3 to four
    // digits, and the counted 1150.5 is written with a dot for thousands and a comma for cents.
    EXPECT_EQ(l.at(17), " DINHEIRO" + QString(15, ' ') + " 0003    1.150,50");
    EXPECT_EQ(l.at(19), "  Saldo Restante Informado.....: 150,50");
}

// Two operators of one company and one of another are consolidated twice, then one company is
// supervised and the day is consolidated again with a new line.
TEST_F(TillTest, CaixaMaeSomaOperadoresPorEmpresaETotalSemDobrar)
{
    const QString ini = hoje.toString("yyyy-MM-dd") + " 08:00:00";
    auto fechamento = [&](const QString& empresa, const QString& operador, const QString& caixa) {
        db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values ('" +
                 empresa + "','" + caixa + "','" + operador + "',curdate(),'" + ini +
                 "',concat(curdate(),' 12:00'))");
    };
    // The till number is fixed at a0 although BIA's closing is on a1; her 30 is expected in the
    // sums all the same, so lines must be matched without the till.
    auto det = [&](const QString& empresa, const QString& operador, const QString& forma, int q, double v) {
        db->exec(
            "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
            "valorsistema) values ('" +
            empresa + "','a0','" + operador + "',curdate(),'" + ini + "','" + forma + "'," +
            QString::number(q) + "," + QString::number(v) + ")");
    };
    fechamento("LOJA", "ANA", "a0");
    fechamento("LOJA", "BIA", "a1");
    fechamento("FILIAL", "CAIO", "b0");
    det("LOJA", "ANA", "DINHEIRO", 2, 100);
    det("LOJA", "BIA", "DINHEIRO", 1, 30);
    det("LOJA", "ANA", "( - ) RETIRADAS", 1, -20);
    det("FILIAL", "CAIO", "DINHEIRO", 4, 7);
    const QDateTime de = em("00:00");
    const QDateTime ate = em("23:59");
    // The second run has to replace the unsupervised result of the first; if it added to it,
    // DINHEIRO would double from 130 to 260.
    for (int vez = 0; vez < 2; ++vez)
        ConsolidarCaixaMae(de, ate);
    // LOJA: 100 + 30 - 20 = 110, with the withdrawal's 20 as its cash-out total. With FILIAL's 7
    // the "TOTAL" row reaches 117.
    EXPECT_EQ(
        db->value("select group_concat(concat_ws(':',empresa,round(saldosistema,2),round(apuradovalor,2)) "
                  "order by empresa) from apuradomae"),
        "FILIAL:7.00:0.00,LOJA:110.00:20.00,TOTAL:117.00:20.00");
    EXPECT_EQ(Linhas(*db, "apuradomaedet", "empresa='LOJA'"), "( - ) RETIRADAS:1:-20.00 DINHEIRO:3:130.00");
    EXPECT_EQ(Linhas(*db, "apuradomaedet", "empresa='TOTAL'"), "( - ) RETIRADAS:1:-20.00 DINHEIRO:7:137.00");

    // Supervision waits for every line to be counted; a supervised consolidation is kept.
    const QString loja = db->value("select recno from apuradomae where empresa='LOJA'");
    bool feito = true;
    // Returns the first form that still has no count, so the caller can point to it, and sets
    // feito to false; an empty result with feito true means the supervision was written.
    EXPECT_EQ(SupervisionarCaixaMae(loja, feito), "( - ) RETIRADAS");
    EXPECT_FALSE(feito);
    EXPECT_TRUE(mensagens->saw("ANA ainda existem lançamentos a serem conferidos !!!"));
    db->exec("update apuradomaedet set valoroperadora=valorsistema where empresa='LOJA'");
    // Every line agrees but the company's counted balance is 10 short: supervision goes through
    // and records 110 - 100 = 10 as the difference.
    db->exec("update apuradomae set saldooperadora=100 where empresa='LOJA'");
    EXPECT_EQ(SupervisionarCaixaMae(loja, feito), "");
    EXPECT_TRUE(feito);
    EXPECT_EQ(db->value("select round(diferencavalor,2) from apuradomae where empresa='LOJA'"), "10.00");
    mensagens->shown.clear();
    SupervisionarCaixaMae(loja, feito);
    EXPECT_FALSE(feito);
    EXPECT_TRUE(mensagens->saw("ANA este Caixa Mãe já foi fechado impossível fazer alterações !!!"));
    mensagens->shown.clear();

    // Added after LOJA's supervision. Its row must keep both recno and balance, while "TOTAL",
    // which is not supervised, is rebuilt from the operators' lines and gains the PIX of 9.
    det("LOJA", "ANA", "PIX", 1, 9);
    ConsolidarCaixaMae(de, ate);
    EXPECT_EQ(
        db->value("select concat_ws(':',recno,round(saldosistema,2)) from apuradomae where empresa='LOJA'"),
        loja + ":110.00");
    EXPECT_EQ(Linhas(*db, "apuradomaedet", "empresa='TOTAL'"),
              "( - ) RETIRADAS:1:-20.00 DINHEIRO:7:137.00 PIX:1:9.00");
    EXPECT_EQ(count("select count(*) from apuradomae where empresa='TOTAL'"), 1);
}

// The consolidation's cash-out total counts each operator line of a "( - )" form without its sign,
// also where two operators' lines of one form differ in sign; its balance is the lines' sum.
TEST_F(TillTest, CaixaMaeApuraCadaLinhaDeRetiradaSemSinal)
{
    const QString ini = hoje.toString("yyyy-MM-dd") + " 08:00:00";
    for (const char* operador : {"ANA", "BIA"})
        db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
                 "('LOJA','a0','" +
                 QString(operador) + "',curdate(),'" + ini + "',concat(curdate(),' 12:00'))");
    const struct
    {
        const char* operador;
        const char* forma;
        double valor;
    } linhas[] = {
        {"ANA", "( - ) RETIRADAS", -20},
        {"BIA", "( - ) RETIRADAS", 5},
        {"ANA", "( - ) SANGRIA", -10.01},
        {"BIA", "DINHEIRO", 100.1},
    };
    for (const auto& l : linhas)
        db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,"
                 "qtdesistema,valorsistema) values ('LOJA','a0','" +
                 QString(l.operador) + "',curdate(),'" + ini + "','" + l.forma + "',1," +
                 QString::number(l.valor) + ")");
    ConsolidarCaixaMae(em("00:00"), em("23:59"));
    EXPECT_EQ(
        db->value("select group_concat(concat_ws(':',empresa,round(saldosistema,2),round(apuradovalor,2)) "
                  "order by empresa) from apuradomae"),
        "LOJA:75.09:35.01,TOTAL:75.09:35.01");
}

// A consolidation supervised over one operator's shift keeps its lines whole when a later closing of
// the same company starts at the same moment and ends earlier: its lines hang on the company and
// the moment alone, so the later consolidation neither adds the operators' lines on them again nor
// deletes them when it is rebuilt.
TEST_F(TillTest, CaixaMaeSupervisionadoGuardaSuasLinhasAnteOutroTurnoDoMesmoMomento)
{
    const QString ini = hoje.toString("yyyy-MM-dd") + " 08:00:00";
    auto fechamento = [&](const QString& operador, const QString& caixa, const QString& fim) {
        db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
                 "('LOJA','" +
                 caixa + "','" + operador + "',curdate(),'" + ini + "',concat(curdate(),' " + fim + "'))");
    };
    auto det = [&](const QString& operador, const QString& forma, int q, double v) {
        db->exec(
            "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
            "valorsistema) values ('LOJA','a0','" +
            operador + "',curdate(),'" + ini + "','" + forma + "'," + QString::number(q) + "," +
            QString::number(v) + ")");
    };
    // The first closing ends at 12:00 and BIA's, added after the supervision, at 10:00; both start
    // at 08:00, so their consolidated lines would share company and moment.
    fechamento("ANA", "a0", "12:00");
    det("ANA", "DINHEIRO", 2, 100);
    ConsolidarCaixaMae(em("00:00"), em("23:59"));
    db->exec("update apuradomaedet set valoroperadora=valorsistema where empresa='LOJA'");
    bool feito = false;
    ASSERT_EQ(SupervisionarCaixaMae(db->value("select recno from apuradomae where empresa='LOJA'"), feito),
              "");
    ASSERT_TRUE(feito);

    fechamento("BIA", "a1", "10:00");
    det("BIA", "DINHEIRO", 1, 30);
    struct Caso
    {
        const char* onde;
        const char* linhas;
    };
    // LOJA's lines stay at ANA's two entries of 100, while BIA's 30 still reaches "TOTAL": 2 + 1
    // entries, 100 + 30.
    const Caso casos[] = {
        {"empresa='LOJA'", "DINHEIRO:2:100.00"},
        {"empresa='TOTAL'", "DINHEIRO:3:130.00"},
    };
    // The first pass meets the new closing for the first time, the second rebuilds what the first
    // one left; the supervised lines must outlast both.
    for (int vez = 0; vez < 2; ++vez) {
        ConsolidarCaixaMae(em("00:00"), em("23:59"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(vez) + " " + c.onde);
            EXPECT_EQ(Linhas(*db, "apuradomaedet", c.onde), c.linhas);
        }
        // Reads as end time, supervised or not, balance. The 10:00 row exists but is unsupervised
        // with a balance of 0, as it could not take lines of its own; the 12:00 row keeps its
        // supervision and its 100.
        EXPECT_EQ(db->value("select group_concat(concat_ws(':',time(fimturno),supervisao is not null,"
                            "round(ifnull(saldosistema,0),2)) order by fimturno) from apuradomae "
                            "where empresa='LOJA'"),
                  "10:00:00:0:0.00,12:00:00:1:100.00");
    }
}

// Two supervisors consolidate the same day: the other one's consolidation has rebuilt the
// company's and the "TOTAL" rows and is still open when this one starts. This one waits for it,
// then rebuilds on what it committed: each row once, each with its lines.
TEST_F(TillTest, CaixaMaeConsolidadaEmDoisCaixasAoMesmoTempo)
{
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
             "('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'))");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',1,50)");
    // Leaves committed rows in place, so that both tills are rebuilding an existing consolidation
    // and not creating the first one.
    ConsolidarCaixaMae(em("00:00"), em("23:59"));
    // The update changes no value, but it still takes the locks on the closings' rows, and the
    // open unit holds them until it commits.
    QStringList outro{"update apurado set empresa=empresa", "delete from apuradomaedet",
                      "delete from apuradomae"};
    for (const char* empresa : {"LOJA", "TOTAL"}) {
        outro << QString("insert into apuradomae (Abertura,Empresa,Data,inicioturno,fimturno,SaldoSistema) "
                         "values (now(),'%1',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),"
                         "50)")
                     .arg(empresa);
        outro << QString("insert into apuradomaedet (Empresa,Data,Datahora,FormaPagamento,QtdeSistema,"
                         "ValorSistema) values ('%1',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',1,50)")
                     .arg(empresa);
    }
    {
        UnidadePendente pendente(*db, outro);
        ConsolidarCaixaMae(em("00:00"), em("23:59"));
        // The other unit has to end without an error as well: in a deadlock the server would roll
        // one of the two back.
        EXPECT_EQ(pendente.terminar(), "");
    }
    // A rebuild based on what was there before the wait would leave a company twice or its 50
    // doubled.
    EXPECT_EQ(db->value("select group_concat(concat_ws(':',empresa,round(saldosistema,2)) order by empresa) "
                        "from apuradomae"),
              "LOJA:50.00,TOTAL:50.00");
    EXPECT_EQ(Linhas(*db, "apuradomaedet", "empresa='LOJA'"), "DINHEIRO:1:50.00");
    EXPECT_EQ(Linhas(*db, "apuradomaedet", "empresa='TOTAL'"), "DINHEIRO:1:50.00");
}

// Makes the last write of each operation fail and checks that the earlier ones are undone with it.
// The schema is altered before each call, because such a statement commits on its own and must
// stay outside the unit under test.
TEST_F(TillTest, FechamentoEConsolidacaoSaoUmaUnidade)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    // The closing's own row refused at its end: none of its lines stays behind.
    db->exec("alter table apurado drop column SaldoSistema");
    EXPECT_THROW(FecharCaixaOperador({hoje, "a0", em("08:00"), em("10:00"), "ANA", false}), SqlError);
    EXPECT_EQ(count("select count(*) from apuradodet"), 0);

    // Put in by hand, since the column dropped above keeps FecharCaixaOperador from producing a
    // closing here; for the same reason the insert names no balance.
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno) values "
             "('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'))");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',1,50)");
    // The "TOTAL" lines refused: the company's consolidation goes back too.
    db->exec("alter table apuradomaedet add constraint sototal check (empresa<>'TOTAL')");
    EXPECT_THROW(ConsolidarCaixaMae(em("00:00"), em("23:59")), SqlError);
    EXPECT_EQ(count("select count(*) from apuradomae"), 0);
    EXPECT_EQ(count("select count(*) from apuradomaedet"), 0);
}

// Column and table names cannot be quoted like values, so they are compared with known names;
// anything else is replaced by the default, DataEmissao or caixa, and the statement still runs.
TEST_F(TillTest, OrdemDoEditorSoPorColunaDaGrade)
{
    struct Caso
    {
        const char* coluna;
        const char* sql;
    };
    // The second text begins with a real column, which shows that the whole name has to match and
    // not just its start.
    const Caso casos[] = {
        {"valor", "Select * from caixa order by valor"},
        {"valor; drop table caixa", "Select * from caixa order by DataEmissao"},
        {"(select sleep(5))", "Select * from caixa order by DataEmissao"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SqlMovimentoFiltrado({}, c.coluna), c.sql) << c.coluna;
    // Here too the text starts with a plausible table name, caixahst, and still falls back to
    // caixa.
    EXPECT_EQ(SqlUltimosLancamentos("caixahst; drop table caixa"),
              "select * from caixa where Documento not like 'CV(%' order by DataEmissao desc limit 0,50");
}
