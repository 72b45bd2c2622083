/*
 * Tests the employee time clock, from the rules that work on single day rows to the window that
 * stamps, shows, adjusts and prints them. The rule tests call the functions directly with fixed
 * dates or minutes. The window tests mostly use the current month, because the fixture opens the
 * timesheet over its first two days. Session globals such as the user name and the list of rights
 * are set before a window is built, since the window takes its state from them. Edits go in
 * through grid cells, and the result is read back from the day rows with SQL.
 */
#include "registries/cadastro_fixture.h"
#include "registries/timeclock/folha_ponto.h"
#include "registries/timeclock/ponto_regras.h"
#include "registries/ui/cliente_fixture.h"
#include "registries/ui/timeclock/ponto_eletronico.h"

#include "tables/ui/janelas_tabelas.h"
#include "tables/ui/tabelas_admin.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/calendario.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

class PontoTest : public ZefraTest
{
protected:
    // Runs on the same model database as the other window tests of the registries.
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"vendedor", "ponto", "pontooco", "cfblob"});
        // Employees and days start empty, so a query on the day table without a where clause finds
        // the test's own row. The reasons' table is not emptied here; tests that count or look up
        // reasons clear it themselves.
        db->exec("delete from vendedor");
        db->exec("delete from ponto");
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        delete janela.data();
        ZefraTest::TearDown();
    }
    // Adds an employee whose name and nickname are the same. The password is stored exactly as
    // given, so the caller chooses between a hash and plain text. The values are placed between
    // quotes as they are and must contain no apostrophe.
    void empregado(const QString& apelido, const QString& senha, const QString& direito = {})
    {
        db->exec("insert into vendedor (nome,apelido,senha,direitosenha,registrapontoeletronico) values ('" +
                 apelido + "','" + apelido + "','" + senha + "','" + direito + "','S')");
    }
    // A day row: the four expected and the four actual times ("" for none).
    void dia(const QString& data, const QStringList& previstas, const QStringList& batidas = {"", "", "", ""})
    {
        // An empty string becomes SQL null, a time that is absent, while any other text is quoted.
        // Both lists must have four entries in the order entry 1, exit 1, entry 2, exit 2.
        const auto v = [](const QString& t) { return t.isEmpty() ? QString("null") : "'" + t + "'"; };
        db->exec(
            "insert into ponto (usuario,data,entradaprevistaturnoum,saidaprevistaturnoum,"
            "entradaprevistaturnodois,saidaprevistaturnodois,entradaturnoum,saidaturnoum,entradaturnodois,"
            "saidaturnodois) values ('JOAO','" +
            data + "'," + v(previstas[0]) + "," + v(previstas[1]) + "," + v(previstas[2]) + "," +
            v(previstas[3]) + "," + v(batidas[0]) + "," + v(batidas[1]) + "," + v(batidas[2]) + "," +
            v(batidas[3]) + ")");
    }
    // The timesheet of JOAO over the first two days of this month, opened with the rights given.
    TPontoEletronico& folhaDoMes(const QStringList& direitos)
    {
        // Any earlier timesheet is destroyed first, so references and grid pointers taken from a
        // previous call are no longer valid.
        delete janela.data();
        // The rights must be in place before the constructor runs, because the window is built
        // according to them.
        EstadoVariaveis().ListaDireitos = direitos;
        janela = new TPontoEletronico;
        const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
        janela->DataPonto->setText(hoje.toString("MM/yyyy"));
        janela->DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
        // Two days is the shortest period that works, since a period starting and ending on the
        // same date is refused.
        janela->DataFim->setText(primeiro.addDays(1).toString("dd/MM/yyyy"));
        janela->CbFuncionario->setCurrentText("JOAO");
        // Called directly instead of through its button, so an exception reaches the test.
        janela->BtMontarFolhaPontoClick();
        return *janela;
    }
    // Becomes null by itself when the window is destroyed, which lets tests delete or close the
    // window before TearDown.
    QPointer<TPontoEletronico> janela;
};

TEST_F(PontoTest, SenhaDoPontoEmHash)
{
    // JOAO has two hashes, the clock password and the login password, and either one must open the
    // clock. MARIA's password is stored as plain text.
    empregado("JOAO", GerarHashSenha("abc1"), GerarHashSenha("LOGIN9"));
    empregado("MARIA", "XYZ");
    // Blanks alone give their own result, distinct from a wrong password.
    EXPECT_EQ(ConferirSenhaPonto("JOAO", "   "), SenhaPonto::Branca);
    EXPECT_EQ(ConferirSenhaPonto("JOAO", "abc1"), SenhaPonto::Aceita)
        << "typed in any case, checked in upper case";
    EXPECT_EQ(ConferirSenhaPonto("JOAO", "login9"), SenhaPonto::Aceita) << "the login password opens it too";
    EXPECT_EQ(ConferirSenhaPonto("JOAO", "abc2"), SenhaPonto::Incorreta);
    const QString hash = value("select senha from vendedor where apelido='JOAO'");
    EXPECT_EQ(ConferirSenhaPonto("JOAO", hash), SenhaPonto::Incorreta) << "the stored hash is no password";

    // A plain password of older versions passes once and is stored as a hash from then on.
    EXPECT_EQ(ConferirSenhaPonto("MARIA", "xyz"), SenhaPonto::Aceita);
    // Read again after the accepted check, because that check is expected to have rewritten the
    // column.
    const QString guardada = value("select senha from vendedor where apelido='MARIA'");
    EXPECT_TRUE(SenhaEmHash(guardada)) << guardada.toStdString();
    EXPECT_EQ(ConferirSenhaPonto("MARIA", "XYZ"), SenhaPonto::Aceita);
    // Once converted, the stored value is itself refused, while the original password still
    // passes.
    EXPECT_EQ(ConferirSenhaPonto("MARIA", guardada), SenhaPonto::Incorreta);
    // An unknown nickname gives the same result as a wrong password.
    EXPECT_EQ(ConferirSenhaPonto("NINGUEM", "XYZ"), SenhaPonto::Incorreta);
}

TEST_F(PontoTest, ProximaBatidaDevida)
{
    empregado("JOAO", GerarHashSenha("X"));
    const QDate hoje(2026, 12, 14);
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    // Yesterday's night shift still open: the stamp goes to yesterday's exit.
    dia("2026-12-13", {"22:00", "06:00", "", ""}, {"22:01", "", "", ""});
    dia("2026-12-14", {"", "12:00", "13:00", "17:00"});
    // At 05:58:41 on the 14th the punch due is the exit on the row of the 13th, whose entry at
    // 22:01 has no exit yet.
    auto b = ProximaBatida("JOAO", QDateTime(hoje, QTime(5, 58, 41)), inicio, fim);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->coluna, "saidaturnoum");
    EXPECT_EQ(b->hora, "05:58") << "hours and minutes only";
    EXPECT_EQ(b->recno, value("select recno from ponto where data='2026-12-13'"));
    // Finding the punch does not store it. This write closes the night shift, so the next lookup
    // can move on to today's row.
    GravarBatida(*b);
    // Today: no expected entry 1, so the first stamp fills exit 1.
    b = ProximaBatida("JOAO", QDateTime(hoje, QTime(8, 0)), inicio, fim);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->coluna, "saidaturnoum");
    EXPECT_EQ(b->recno, value("select recno from ponto where data='2026-12-14'"));
    // Entry 1 stays null on purpose. It has no expected time, so the day still counts as complete
    // once the other three are filled.
    db->exec("update ponto set saidaturnoum='12:00',entradaturnodois='13:00',saidaturnodois='17:00' "
             "where data='2026-12-14'");
    EXPECT_FALSE(ProximaBatida("JOAO", QDateTime(hoje, QTime(18, 0)), inicio, fim)) << "all punches done";
}

// A night shift waits for its exit on the row of the day it began only when it was entered: an
// absence the night before leaves tonight's entry on today's row, and the exit is that shift's
// even when an earlier punch of the row was left empty.
TEST_F(PontoTest, TurnoDaNoiteSoEsperaASaidaQuandoEntrou)
{
    empregado("JOAO", GerarHashSenha("X"));
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    // Yesterday's row varies while today's is the same night shift. An entered night shift gets
    // its exit on yesterday's row, an absence gives today's entry, and with the morning missed but
    // the night entered at 22:00, the punch at 06:02 is exit 2 of yesterday.
    const struct
    {
        const char* nome;
        QStringList previstasOntem, batidasOntem;
        QTime agora;
        const char* dia;
        const char* coluna;
    } casos[] = {
        {"entered last night",
         {"22:00", "06:00", "", ""},
         {"22:01", "", "", ""},
         QTime(5, 58),
         "2026-12-13",
         "saidaturnoum"},
        {"absent last night",
         {"22:00", "06:00", "", ""},
         {"", "", "", ""},
         QTime(21, 55),
         "2026-12-14",
         "entradaturnoum"},
        {"morning missed, night entered",
         {"08:00", "12:00", "22:00", "06:00"},
         {"", "", "22:00", ""},
         QTime(6, 2),
         "2026-12-13",
         "saidaturnodois"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both rows are rebuilt for each case, so a case does not inherit the punches of the one
        // before.
        db->exec("delete from ponto");
        dia("2026-12-13", c.previstasOntem, c.batidasOntem);
        dia("2026-12-14", {"22:00", "06:00", "", ""});
        const auto b = ProximaBatida("JOAO", QDateTime(QDate(2026, 12, 14), c.agora), inicio, fim);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->coluna, c.coluna);
        // Checks the row as well as the column, since the same column exists on both days.
        EXPECT_EQ(b->recno, value(QString("select recno from ponto where data='") + c.dia + "'"));
    }
}

// Adjustments are typed only by a user who administers the time clock and may alter it: the right
// to alter alone leaves them read-only (such a user sees only his own timesheet).
TEST_F(PontoTest, AjusteEditavelSoComAdministracaoEAlteracao)
{
    empregado("JOAO", GerarHashSenha("X"));
    const QDate hoje = QDate::currentDate();
    // The row lies on the first of the month, the first day of the period the timesheet opens, so
    // row 0 of the grid has something to adjust.
    dia(QDate(hoje.year(), hoje.month(), 1).toString("yyyy-MM-dd"), {"08:00", "12:00", "", ""});
    // The user is the employee himself, so the timesheet is his own in all three cases and only
    // the rights differ.
    NomeUsuario = "JOAO";
    const struct
    {
        QStringList direitos;
        bool edita;
    } casos[] = {
        {{"pontoeletronicoadministracaoalterar"}, false},
        {{"pontoeletronicoadministracao"}, false},
        {{"pontoeletronicoadministracao", "pontoeletronicoadministracaoalterar"}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direitos.join(',').toStdString());
        TPontoEletronico& folha = folhaDoMes(c.direitos);
        ASSERT_GE(folha.DbgAjustado->rowCount(), 1);
        // Column 2 of the adjustments grid is the adjusted entry 1. The flags are converted to
        // bool so they can be compared with the expected value.
        EXPECT_EQ(bool(folha.DbgAjustado->item(0, 2)->flags() & Qt::ItemIsEditable), c.edita);
        EXPECT_EQ(folha.GravarAjuste->isEnabled(), c.edita);
        EXPECT_EQ(folha.DbOcorrencia->isReadOnly(), !c.edita);
    }
}

TEST_F(PontoTest, DiaSemLinhaMontaOPeriodo)
{
    empregado("JOAO", GerarHashSenha("X"));
    // Only Monday's first shift is planned, and the date used below is a Monday, so the entry due
    // comes from this weekday schedule.
    db->exec("update vendedor set SegEntradaturnoum='08:00',SegSaidaturnoum='12:00' where apelido='JOAO'");
    const QDate hoje(2026, 12, 14); // a Monday
    const auto b =
        ProximaBatida("JOAO", QDateTime(hoje, QTime(7, 55)), QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->coluna, "entradaturnoum");
    // A single lookup on a day without a row creates rows for the whole period, 31 for December,
    // and not just for the day asked about.
    EXPECT_EQ(count("select count(*) from ponto where usuario='JOAO'"), 31) << "the whole period is built";
    QString erro;
    // 5 January lies outside the December period, so no punch is returned and the reason comes
    // back through the last argument.
    EXPECT_FALSE(ProximaBatida("JOAO", QDateTime(QDate(2027, 1, 5), QTime(8, 0)), QDate(2026, 12, 1),
                               QDate(2026, 12, 31), &erro));
    EXPECT_TRUE(erro.contains("não existe registro de ponto para [JOAO]")) << erro.toStdString();
}

TEST_F(PontoTest, MinutosDoDiaESaldo)
{
    // The shift crosses midnight: 22:00 to 06:00 is 480 minutes due, and 22:05 to 06:01 is 476
    // worked.
    dia("2026-12-10", {"22:00", "06:00", "", ""}, {"22:05", "06:01", "", ""});
    dia("2026-12-11", {"08:00", "12:00", "13:00", "17:00"}, {"08:00", "12:00", "", "17:00"});
    // Shift 2 has an exit but no entry punch. The correction supplies 13:10, so the day is worth
    // 240 + 230 minutes.
    db->exec("update ponto set correcaoentradaturnodois='13:10' where data='2026-12-11'");
    Dataset p;
    // Ordered by date, so the night shift is read first and the adjusted day after the call to
    // next.
    ASSERT_TRUE(AbrirSql(p, &QvDbGlobal().Rede, "select * from ponto order by data"));
    const DiaPonto noite = LerDiaPonto(p);
    EXPECT_EQ(MinutosPrevistos(noite), 480);
    EXPECT_EQ(MinutosTrabalhados(noite), 476);
    EXPECT_FALSE(DiaAjustado(noite));
    p.next();
    const DiaPonto ajustado = LerDiaPonto(p);
    EXPECT_EQ(MinutosTrabalhados(ajustado), 240 + 230) << "the adjusted entry 2 completes shift 2";
    EXPECT_TRUE(DiaAjustado(ajustado));

    // The last date plays the part of today. It is the 10th, so the row of the 11th counts as a
    // future day.
    const ImpressaoPonto imp =
        MontarImpressaoPonto("JOAO", QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 10));
    EXPECT_EQ(imp.tabela, "imphorajoao");
    EXPECT_EQ(imp.dias, 2);
    EXPECT_EQ(imp.ajustados, 1);
    // 476 worked less 480 due is -4, printed as "-00:04".
    EXPECT_EQ(
        value(
            "select concat(trab,'|',devida,'|',saldo,'|',impsaldo) from imphorajoao where data='2026-12-10'"),
        "476|480|-4|-00:04");
    // The balance is 0 and its printed text empty, although the day has punches, because it comes
    // after the date taken as today.
    EXPECT_EQ(
        value("select concat(saldo,'|',impsaldo,'|',time_format(entradaturnodois,'%H:%i')) from imphorajoao "
              "where data='2026-12-11'"),
        "0||13:10")
        << "a day after today keeps no figures; the adjusted time prints in place of the punch";
    // The print table stays after it is built, so whoever asked for it has to discard it.
    DescartarImpressaoPonto(imp.tabela);
}

TEST(PontoRegras, TabelaDeImpressaoSoDeLetrasSimplesEUmaPorApelido)
{
    // A nickname of plain letters and spaces gives a readable name: lower case, with underscores
    // for the spaces.
    const QString simples = TabelaImpressaoPonto("JOAO DA SILVA");
    EXPECT_EQ(simples, "imphorajoao_da_silva");
    // These nicknames differ from one another by accents, letter case or punctuation, which a
    // simple clean-up would merge into one name. The last one has 70 letters, to test the length
    // limit.
    const QStringList apelidos{"JOAO",        "JOÃO",         "JOÁO",       "Zé da Silva'; drop",
                               "ZE DA SILVA", "Zé da Silva`", "MARIA-JOSÉ", QString(70, QChar(0x00C9))};
    QStringList tabelas;
    for (const QString& apelido : apelidos) {
        const QString t = TabelaImpressaoPonto(apelido);
        SCOPED_TRACE(apelido.toStdString() + " -> " + t.toStdString());
        EXPECT_TRUE(t.startsWith("imphora"));
        // MySQL allows at most 64 characters in a table name.
        EXPECT_LE(t.size(), 64);
        EXPECT_TRUE(QRegularExpression("^[a-z0-9_]+$").match(t).hasMatch());
        EXPECT_FALSE(tabelas.contains(t)) << "two nicknames share one table";
        tabelas << t;
    }
    // The name keeps "joao" but has something after it, which separates it from the table of the
    // nickname without the accent.
    EXPECT_TRUE(tabelas[1].startsWith("imphorajoao_")) << "the accent is read as its letter";
}

TEST(PontoRegras, PeriodoETotais)
{
    // The length is the difference between the two dates: 1 January to 1 February is 31 and
    // passes, one day more is refused. Equal dates are refused too.
    EXPECT_FALSE(VerificarPeriodoFolha(QDate(2026, 1, 1), QDate(2026, 2, 2)).isEmpty()) << "32 days";
    EXPECT_TRUE(VerificarPeriodoFolha(QDate(2026, 1, 1), QDate(2026, 2, 1)).isEmpty()) << "31 days";
    EXPECT_FALSE(VerificarPeriodoFolha(QDate(2026, 1, 5), QDate(2026, 1, 5)).isEmpty());

    // The arrays have 32 places so that the index is the day of the month; place 0 is not used.
    std::array<int, 32> prev{}, real{};
    prev[1] = 480;
    real[1] = 500;
    prev[2] = 480;
    real[2] = 480;
    prev[3] = 480; // day 3 is outside the days summed
    // Days 1 and 2 add up to 960 minutes due and 980 worked, a credit of 20. Counting day 3 would
    // turn the result into a debit.
    TotaisFolha t = Totalizar(prev, real, 2);
    EXPECT_EQ(t.previsto, " 16:00");
    EXPECT_EQ(t.realizado, " 16:20");
    EXPECT_EQ(t.credito, " 00:20") << "the surplus without its sign";
    EXPECT_EQ(t.debito, " ");
    // Now 400 + 480 = 880 against 960, a shortfall of 80 minutes. The debit keeps its minus sign,
    // while the credit above is printed without one.
    real[1] = 400;
    t = Totalizar(prev, real, 2);
    EXPECT_EQ(t.debito, " -01:20");
    EXPECT_EQ(t.credito, " ");
    // Three adjustments in 30 are 10 percent.
    EXPECT_EQ(TextoAjustes(3, 30), std::make_pair(QString("3"), QString("10 %")));
}

TEST_F(PontoTest, JanelaCarimbaESalvaSoComSiga)
{
    empregado("JOAO", GerarHashSenha("SEGREDO"));
    const QDate hoje = QDate::currentDate();
    // The day is planned from 00:01 to 23:59 because the window works with the real clock, and
    // this makes entry 1 the punch due at almost any time the test runs.
    dia(hoje.toString("yyyy-MM-dd"), {"00:01", "23:59", "", ""});
    db->exec("update ponto set entradaprevistaturnoum='00:01'");
    janela = new TPontoEletronico;
    janela->CbNome->setCurrentText("JOAO");
    janela->SenhaAcesso->setText("ERRADA");
    // The check is called directly, so the abort that follows a wrong password can be caught here.
    EXPECT_THROW(janela->SenhaAcessoEnter(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("Senha Incorreta para [JOAO]"));
    janela->SenhaAcesso->setText("SEGREDO");
    janela->SenhaAcessoEnter();
    // After the right password the window holds a stamp in memory, and the next checks show that
    // it is not in the table yet.
    ASSERT_TRUE(janela->batida());
    EXPECT_EQ(janela->batida()->coluna, "entradaturnoum");
    // The day's row beside the stamp: its date and the time each punch is expected at.
    EXPECT_EQ(janela->DiaBatida->text(), hoje.toString("dd/MM/yy"));
    QStringList previstas, batidas;
    for (int i = 0; i < 4; ++i) {
        previstas << janela->Previstas[i]->text();
        batidas << janela->Batidas[i]->text();
    }
    EXPECT_EQ(previstas, QStringList({"00:01", "23:59", "", ""}));
    EXPECT_EQ(batidas.mid(1), QStringList({"", "", ""}));
    // The first box already shows the time of the pending stamp, while the other three stay empty.
    EXPECT_EQ(batidas.first(), janela->batida()->hora);
    // The null is turned into "-" so that an empty column can be told from a stored time.
    EXPECT_EQ(value("select ifnull(entradaturnoum,'-') from ponto"), "-") << "nothing saved before Siga";
    janela->Siga->click();
    EXPECT_NE(value("select ifnull(entradaturnoum,'-') from ponto"), "-");
}

TEST_F(PontoTest, AjusteComMotivoDetalheERegistro)
{
    db->exec("delete from pontooco");
    db->exec("insert into pontooco (descricao) values ('Médico')");
    dia("2026-12-10", {"08:00", "12:00", "", ""}, {"08:30", "12:00", "", ""});
    AjustePonto a;
    // Position 0 is entry 1; the other three times stay blank, meaning they are not corrected.
    a.horarios[0] = "08:00";
    QString campo;
    // The refusals come one at a time in a fixed order: no reason, a reason that is not in the
    // table, then no detail. Each step below corrects one of them to reach the next.
    EXPECT_EQ(VerificarAjustePonto(a, &campo), ", Ocorrência não pode ficar em Branco !!!");
    a.motivo = "Dentista";
    EXPECT_EQ(VerificarAjustePonto(a, &campo), ", Ocorrência incorreta !!!");
    EXPECT_EQ(campo, "motivo");
    a.motivo = "Médico";
    EXPECT_EQ(VerificarAjustePonto(a, &campo), ", Detalhe da Ocorrência não pode ficar em branco !!!");
    EXPECT_EQ(campo, "ocorrencia");
    a.ocorrencia = "consulta";
    EXPECT_TRUE(VerificarAjustePonto(a).isEmpty());
    EXPECT_FALSE(AjusteSemHorario(a));
    // The correction goes to its own column and the session user is recorded as its author.
    GravarAjustePonto(value("select recno from ponto"), "JOAO", a);
    EXPECT_EQ(
        value("select concat(time_format(correcaoentradaturnoum,'%H:%i'),'|',motivo,'|',usuarioocorrencia) "
              "from ponto"),
        "08:00|Médico|ANA");
    Dataset p;
    ASSERT_TRUE(AbrirSql(p, &QvDbGlobal().Rede, "select * from ponto"));
    // The corrected entry counts 08:00 to 12:00 as 240 minutes; the punch at 08:30 would have
    // given 210.
    EXPECT_EQ(MinutosTrabalhados(LerDiaPonto(p)), 240) << "the adjusted entry replaces the late punch";
}

TEST(PontoRegras, CoresDaFolha)
{
    const QColor prata(192, 192, 192), listra(223, 239, 255), clara(255, 255, 164);
    struct Caso
    {
        int linha, coluna;
        const char* saldo;
        bool domingo, editavel, focada;
        // An empty QColor is invalid, which is what is expected where the rule chooses no colour
        // of its own.
        QColor fundo, fonte;
    } casos[] = {
        {1, 7, "", false, true, false, {}, {}},            // an expected time the user may type
        {2, 7, "", false, true, false, listra, {}},        // even rows are striped
        {2, 7, "", false, false, false, prata, Qt::black}, // read-only without the right
        {1, 2, "", false, true, false, prata, Qt::black},  // the punches are always read
        {1, 10, "01:00", false, true, false, Qt::cyan, Qt::black},
        {1, 11, "01:00", false, true, false, clara, Qt::black},
        {1, 10, "", false, true, false, prata, Qt::black}, // no balance, no highlight
        {1, 13, "-00:04", false, true, false, Qt::red, Qt::white},
        {1, 13, "00:04", false, true, false, prata, Qt::black},
        {1, 13, "-00:04", true, true, false, Qt::blue, Qt::white}, // Sunday over all, font kept
        {1, 13, "-00:04", true, true, true, Qt::yellow, Qt::black},
    };
    // The last rows of the table show the precedence: a negative balance is red, on a Sunday it
    // becomes blue but keeps the white font, and a focused cell turns yellow with black over both.
    for (const auto& c : casos) {
        const CorFolha cor = CorCelulaFolha(c.linha, c.coluna, c.saldo, c.domingo, c.editavel, c.focada);
        EXPECT_EQ(cor.fundo, c.fundo) << c.linha << "/" << c.coluna << " " << c.saldo;
        EXPECT_EQ(cor.fonte, c.fonte) << c.linha << "/" << c.coluna << " " << c.saldo;
    }
}

TEST_F(PontoTest, PrevistoDigitadoNaFolhaComSuasRecusas)
{
    dia("2026-12-10", {"08:00", "12:00", "", ""});
    const QString recno = value("select recno from ponto");
    // Shows entry 1, exit 1 and entry 2 in one string, with "-" for null, so one comparison proves
    // what changed and what did not.
    const auto previsto = [&] {
        return value("select concat(ifnull(time_format(entradaprevistaturnoum,'%H:%i'),'-'),'|',"
                     "ifnull(time_format(saidaprevistaturnoum,'%H:%i'),'-'),'|',"
                     "ifnull(time_format(entradaprevistaturnodois,'%H:%i'),'-')) from ponto");
    };
    // The second argument is the position of the time from 0 to 3, so 1 is exit 1.
    EXPECT_EQ(GravarPrevistoPonto(recno, 1, "25:70"), "Horário Invalido !!!");
    int recusada = -1;
    // Exit 1 cannot be cleared while entry 1 still holds 08:00.
    EXPECT_EQ(GravarPrevistoPonto(recno, 1, "", &recusada), "Horário não pode ficar em Branco !!!");
    EXPECT_EQ(recusada, 1) << "the exit of shift 1 is the one to fill";
    // Entry 2 is refused because exit 2 is blank, and the position handed back is that of the exit
    // to fill, not of the entry typed.
    EXPECT_EQ(GravarPrevistoPonto(recno, 2, "13:00", &recusada), "Horário não pode ficar em Branco !!!");
    EXPECT_EQ(recusada, 3);
    EXPECT_EQ(previsto(), "08:00|12:00|-") << "a refused time writes nothing";
    // Exit 1 is stored because a time is replacing a time. Entry 1 may then be cleared, since an
    // exit is allowed to stand alone.
    EXPECT_TRUE(GravarPrevistoPonto(recno, 1, "13:30").isEmpty());
    EXPECT_TRUE(GravarPrevistoPonto(recno, 0, "").isEmpty()) << "an entry may go, its exit staying";
    EXPECT_EQ(previsto(), "-|13:30|-");
}

TEST_F(PontoTest, JanelaMostraAFotoDaOcorrenciaEEditaOPrevistoComDireito)
{
    // Builds a small JPEG in memory, which is stored further down as a hexadecimal literal, so the
    // test needs no image file.
    QImage imagem(10, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG");
    empregado("JOAO", GerarHashSenha("X"));
    Dataset v;
    ASSERT_TRUE(AbrirSql(v, &QvDbGlobal().Rede, "select recno from vendedor"));
    db->exec("update vendedor set foto=X'" + jpeg.toHex() + "' where apelido='JOAO'");
    // Set before the window is created, because the photo expected at once is the one of the
    // logged-in user.
    NomeUsuario = "JOAO";
    EstadoVariaveis().ListaDireitos = {"pontoeletronicoalterarprevisto", "pontoeletronicoadministracao"};
    ASSERT_NO_THROW(janela = new TPontoEletronico)
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string());
    EXPECT_FALSE(janela->DbFoto->pixmap().isNull()) << "the employee's photo";
    EXPECT_FALSE(janela->BtOcorrencia->isEnabled()) << "the reasons' table needs its right";

    const QDate hoje = QDate::currentDate();
    janela->DataPonto->setText(hoje.toString("MM/yyyy"));
    janela->DataInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
    janela->DataFim->setText(QDate(hoje.year(), hoje.month(), 1).addDays(1).toString("dd/MM/yyyy"));
    ASSERT_NO_THROW(janela->BtMontarFolhaPontoClick())
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string());
    ASSERT_GE(janela->DbgPonto->rowCount(), 1);
    EXPECT_FALSE(janela->FotoFolha->pixmap().isNull());
    // In this grid columns 2 to 5 are the punches, 6 and 7 the expected entry and exit of shift 1,
    // and 10 the expected total.
    ASSERT_TRUE(janela->DbgPonto->item(0, 6)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(janela->DbgPonto->item(0, 2)->flags() & Qt::ItemIsEditable) << "punches are never typed";
    // Setting the cell text raises the same change signal as typing, so it goes through the check
    // and the saving.
    janela->DbgPonto->item(0, 6)->setText("09:15");
    EXPECT_TRUE(mensagens->saw("Horário não pode ficar em Branco !!!")) << "an entry needs its exit";
    // Lets work queued by the refused edit run before the next cell is changed.
    QApplication::processEvents();
    janela->DbgPonto->item(0, 7)->setText("12:00");
    QApplication::processEvents();
    // The cell is fetched from the grid again instead of keeping a pointer, which could dangle if
    // the grid were rebuilt after an edit.
    janela->DbgPonto->item(0, 6)->setText("09:15");
    QApplication::processEvents();
    EXPECT_EQ(value("select concat(time_format(entradaprevistaturnoum,'%H:%i'),'|',"
                    "time_format(saidaprevistaturnoum,'%H:%i')) from ponto where data=" +
                    ColocarAspas(QDate(hoje.year(), hoje.month(), 1).toString("yyyy-MM-dd"))),
              "09:15|12:00");
    // From 09:15 to 12:00 is 2 hours and 45 minutes.
    EXPECT_EQ(janela->DbgPonto->item(0, 10)->text(), "02:45") << "the day's expected time follows";

    // With the right the button opens the reasons' table on the lookup-table screen.
    EstadoVariaveis().ListaDireitos << "pontoeletronicoocorrenciaver";
    // A new window is needed because the button was enabled or disabled when the old one was
    // built, before this right was added.
    delete janela.data();
    janela = new TPontoEletronico;
    ASSERT_TRUE(janela->BtOcorrencia->isEnabled());
    db->exec("delete from pontooco");
    db->exec("insert into pontooco (descricao) values ('Atestado médico')");
    // The table windows are registered just for this click and the registrations cleared right
    // after it, so they do not reach later tests.
    RegistrarJanelasTabelas();
    janela->BtOcorrencia->click();
    LimparJanelasRegistradas();
    QPointer<TTabelasAdmin> ocorrencias;
    // The button hands back no pointer, so the opened window is looked up among the application's
    // visible top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TTabelasAdmin*>(w); t && t->isVisible())
            ocorrencias = t;
    ASSERT_TRUE(ocorrencias);
    EXPECT_TRUE(ocorrencias->windowTitle().contains("Ocorrência de Registro de Frequência"))
        << ocorrencias->windowTitle().toStdString();
    EXPECT_EQ(ocorrencias->Tabela.TabGen.fieldByName("descricao").asString(), "Atestado médico");
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    // The lookup window is not covered by the fixture's pointer and has to be deleted here.
    delete ocorrencias.data();
}

// A day's expected entry typed before its exit is refused for the exit, and waits in its cell:
// once the exit is typed both are stored, as a day row left in edit would store them.
TEST_F(PontoTest, PrevistoDigitadoEntradaAntesDaSaidaGuardaOsDois)
{
    empregado("JOAO", GerarHashSenha("X"));
    NomeUsuario = "JOAO";
    EstadoVariaveis().ListaDireitos = {"pontoeletronicoalterarprevisto", "pontoeletronicoadministracao"};
    janela = new TPontoEletronico;
    const QDate hoje = QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    janela->DataPonto->setText(hoje.toString("MM/yyyy"));
    janela->DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
    janela->DataFim->setText(primeiro.addDays(1).toString("dd/MM/yyyy"));
    ASSERT_NO_THROW(janela->BtMontarFolhaPontoClick())
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string());
    ASSERT_GE(janela->DbgPonto->rowCount(), 1);
    // Midnight and null both come out as "-", so a time not planned looks the same however it was
    // written.
    const auto previsto = [&] {
        // The schedule writes midnight for a time not planned.
        return value("select concat(ifnull(nullif(time_format(entradaprevistaturnoum,'%H:%i'),'00:00'),'-'),"
                     "'|',ifnull(nullif(time_format(saidaprevistaturnoum,'%H:%i'),'00:00'),'-')) from ponto "
                     "where usuario='JOAO' "
                     "and data=" +
                     ColocarAspas(primeiro.toString("yyyy-MM-dd")));
    };
    // The employee has no weekly schedule, so the day starts with neither time and the entry
    // really is typed before its exit.
    ASSERT_EQ(previsto(), "-|-");
    janela->DbgPonto->item(0, 6)->setText("09:15");
    QApplication::processEvents();
    EXPECT_TRUE(mensagens->saw("Horário não pode ficar em Branco !!!"));
    EXPECT_EQ(previsto(), "-|-") << "an entry without its exit is not stored yet";
    EXPECT_EQ(janela->DbgPonto->item(0, 6)->text(), "09:15") << "the typed entry waits in its cell";
    // Typing the exit completes the pair, and the entry that was waiting in its cell is stored
    // along with it.
    janela->DbgPonto->item(0, 7)->setText("12:00");
    QApplication::processEvents();
    EXPECT_EQ(previsto(), "09:15|12:00");
    EXPECT_EQ(janela->DbgPonto->item(0, 10)->text(), "02:45");
}

TEST_F(PontoTest, PainelDeTotaisTemTodasAsCaixas)
{
    janela = new TPontoEletronico;
    ASSERT_TRUE(janela->LbFalta) << "the totals panel shows the absences' box";
    EXPECT_TRUE(janela->LbFalta->text().isEmpty()) << "no rule fills it";
    QStringList rotulos;
    // The captions are collected from all the labels of the window, so the check does not depend
    // on where the panel places them.
    for (QLabel* l : janela->findChildren<QLabel*>())
        rotulos << l->text();
    // The captions contain accents in UTF-8 source text, hence the explicit conversion before
    // comparing.
    for (const char* r : {"Previsto", "Realizado", "Débito", "Ajustes", "Faltas", "Crédito", "Fora horário"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
}

// The time-clock workstations are the lines of the network setting; a workstation outside a list
// that has lines is told so and sees only the timesheet, with no registration page to reach.
TEST_F(PontoTest, MicroForaDaListaDoPontoSoVeAFolha)
{
    struct Caso
    {
        const char* nome;
        QStringList lista;
        const char* micro;
        bool registra;
    };
    // A list holding just an empty line counts as no list, and then any workstation may register.
    // Lines may still end in a carriage return, so "BALCAO\r" has to match the machine name
    // "BALCAO".
    const Caso casos[] = {
        {"sem lista", {""}, "BALCAO", true},
        {"micro da lista", {"CAIXA01\r", "BALCAO\r", ""}, "BALCAO", true},
        {"micro fora da lista", {"CAIXA01\r", "CAIXA02"}, "BALCAO", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        mensagens->shown.clear();
        EstadoVariaveis().ListPontoSerial = k.lista;
        // The list and the machine name are set before the window is built, since the page is
        // hidden and the message shown on opening.
        NomeMaquinaLocal = k.micro;
        delete janela.data();
        janela = new TPontoEletronico;
        auto* paginas = janela->findChild<QTabWidget*>();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(mensagens->saw("Este Micro não está Cadastrado para Lançamento de Ponto !!!"), !k.registra);
        // Page 0 is the registration page. When it is hidden, the window must already stand on the
        // timesheet page.
        EXPECT_EQ(paginas->isTabVisible(0), k.registra);
        EXPECT_EQ(paginas->tabText(paginas->currentIndex()),
                  k.registra ? "Registro de Ponto" : "Acesso Completo");
    }
}

TEST_F(PontoTest, EnterNoNomeVaiASenhaENaFolhaAoMes)
{
    janela = new TPontoEletronico;
    // The window is shown so that its controls can take the focus. The checks ask the window for
    // its focus widget, which does not require it to be the active window.
    janela->show();
    janela->CbNome->setFocus();
    QTest::keyClick(janela->CbNome, Qt::Key_Return);
    EXPECT_EQ(janela->focusWidget(), janela->SenhaAcesso);
    auto* paginas = janela->findChild<QTabWidget*>();
    ASSERT_TRUE(paginas);
    // The timesheet page is found by its caption, and it must be current before a control on it
    // can receive the focus.
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->tabText(i) == "Acesso Completo")
            paginas->setCurrentIndex(i);
    janela->CbFuncionario->setFocus();
    QTest::keyClick(janela->CbFuncionario, Qt::Key_Return);
    EXPECT_EQ(janela->focusWidget(), janela->DataPonto);
}

// The adjustments grid shows what each day had adjusted, so a supervisor who corrects one time or
// the detail keeps the others; its times are read as times, and only the right types into it.
TEST_F(PontoTest, GradeDeAjustesMostraEEditaOAjusteDoDia)
{
    db->exec("delete from pontooco");
    db->exec("insert into pontooco (descricao) values ('Médico')");
    empregado("JOAO", GerarHashSenha("X"));
    const QDate hoje = QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    dia(primeiro.toString("yyyy-MM-dd"), {"08:00", "12:00", "13:00", "17:00"},
        {"08:30", "12:00", "13:00", "17:00"});
    // The stored adjustment has another user as its author, so the final check can tell that
    // saving records the current one.
    db->exec("update ponto set correcaoentradaturnoum='08:00',motivo='Médico',ocorrencia='consulta',"
             "usuarioocorrencia='BIA'");
    const auto ajuste = [&] {
        return value("select concat(ifnull(time_format(correcaoentradaturnoum,'%H:%i'),'-'),'|',"
                     "ifnull(time_format(correcaosaidaturnodois,'%H:%i'),'-'),'|',motivo,'|',ocorrencia,'|',"
                     "usuarioocorrencia) from ponto");
    };
    // Each call opens a new timesheet and returns its grid; the pointer from the call before is
    // then dead, which is why it is assigned again below.
    const auto abrir = [&](const QStringList& direitos) { return folhaDoMes(direitos).DbgAjustado; };
    NomeUsuario = "ANA";

    QTableWidget* grade = abrir({"pontoeletronicoadministracao"});
    ASSERT_GE(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 2)->text(), "08:00") << "the stored adjusted entry is shown";
    EXPECT_EQ(grade->item(0, 6)->text(), "Médico");
    EXPECT_EQ(janela->DbOcorrencia->text(), "consulta");
    EXPECT_EQ(janela->UsuarioOcorrencia->text(), "BIA");
    EXPECT_FALSE(grade->item(0, 5)->flags() & Qt::ItemIsEditable) << "read only without the right to alter";
    EXPECT_FALSE(janela->GravarAjuste->isEnabled());

    grade = abrir({"pontoeletronicoadministracao", "pontoeletronicoadministracaoalterar"});
    // Column 5 is the adjusted exit 2, which has no stored correction and so starts empty.
    ASSERT_TRUE(grade->item(0, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grade->item(0, 1)->flags() & Qt::ItemIsEditable) << "the date is never typed";
    struct Caso
    {
        const char* digitado;
        const char* guardado;
        bool recusado;
    } casos[] = {{"25:70", "", true}, {"17:3", "", true}, {"  :  ", "", false}, {"17:30", "17:30", false}};
    // An impossible time and an incomplete one are refused and the cell goes back to empty. A mask
    // left blank is accepted silently as no time. The good time comes last because the save
    // further down relies on it.
    for (const auto& c : casos) {
        mensagens->shown.clear();
        grade->item(0, 5)->setText(c.digitado);
        EXPECT_EQ(grade->item(0, 5)->text(), c.guardado) << c.digitado;
        EXPECT_EQ(mensagens->saw("Horário Invalido !!!"), c.recusado) << c.digitado;
    }
    // F3 on the reason picks it from the reasons' table.
    db->exec("insert into pontooco (descricao) values ('Atestado')");
    // Two reasons are stored by now, and the count confirms that the list offered both.
    int listadas = 0;
    // The choice is prepared before the key is pressed, because the list opens while the key is
    // being handled.
    EscolherNoF3("descricao", "Atestado", listadas);
    grade->setCurrentCell(0, 6);
    QTest::keyClick(grade, Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(grade->item(0, 6)->text(), "Atestado");
    grade->setCurrentCell(0, 5);
    janela->DbOcorrencia->clear();
    // The detail is entered as key presses, so the field sees it as typing by the user.
    QTest::keyClicks(janela->DbOcorrencia, "retorno");
    janela->GravarAjuste->click();
    // Only exit 2, the reason and the detail were changed. The earlier 08:00 has to survive, which
    // shows that saving starts from the stored values and not from blanks.
    EXPECT_EQ(ajuste(), "08:00|17:30|Atestado|retorno|ANA") << "the entry adjusted before stays";
    EXPECT_EQ(janela->DbgAjustado->item(0, 5)->text(), "17:30") << "the grid shows what was saved";
}

// Choosing an employee in the timesheet's box lists his days (the adjustments made there land on
// his rows); a user without the administration right is put back on himself.
TEST_F(PontoTest, EscolherOFuncionarioListaOsSeusDias)
{
    empregado("JOAO", GerarHashSenha("X"));
    empregado("MARIA", GerarHashSenha("Y"));
    const QDate hoje = QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    dia(primeiro.toString("yyyy-MM-dd"), {"08:00", "12:00", "", ""}, {"08:05", "12:00", "", ""});
    // Written out in full because the day helper always writes rows for JOAO. The different
    // punches, 09:10 and 08:05, show whose days are on screen.
    db->exec("insert into ponto (usuario,data,entradaprevistaturnoum,saidaprevistaturnoum,entradaturnoum) "
             "values ('MARIA','" +
             primeiro.toString("yyyy-MM-dd") + "','09:00','13:00','09:10')");
    const struct
    {
        QStringList direitos;
        const char* escolhido;
        const char* mostrado;
        const char* entrada;
    } casos[] = {
        {{"pontoeletronicoadministracao"}, "MARIA", "MARIA", "09:10"},
        {{}, "MARIA", "JOAO", "08:05"},
    };
    NomeUsuario = "JOAO";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhido);
        folhaDoMes(c.direitos);
        // Counted after the timesheet has opened, because opening it may create rows; only rows
        // added by the choice itself would break the comparison.
        const int linhas = count("select count(*) from ponto");
        janela->CbFuncionario->setCurrentText(c.escolhido);
        // Without the administration right the choice of MARIA falls back to JOAO, the logged-in
        // user.
        EXPECT_EQ(janela->CbFuncionario->currentText(), c.mostrado);
        ASSERT_GE(janela->DbgPonto->rowCount(), 1);
        EXPECT_EQ(janela->DbgPonto->item(0, 2)->text(), c.entrada);
        // The two grids show the same days, so their row counts must stay equal.
        EXPECT_EQ(janela->DbgAjustado->rowCount(), janela->DbgPonto->rowCount());
        EXPECT_EQ(count("select count(*) from ponto"), linhas) << "choosing builds no day";
    }
}

// "Imprimir" previews the timesheet as a listing headed by the employee and month, the shop's
// full name (the listings' second title, not the company's legal name) and the legend; each
// column in its slot, so the day prints as "dd/mm/yy" and the times as "hh:mm"; the totals of
// the panel on their labels, the sums that carry them printing no figure; the signature lines.
TEST_F(PontoTest, ImpressaoDaFolhaComTitulosTotaisEAssinaturas)
{
    empregado("JOAO", GerarHashSenha("X"));
    // The shop name and the legal name are given different texts, so the page shows which of them
    // was used.
    Settings().set("Empresa", "FARMACIA NOME COMPLETO");
    EstadoVariaveis().EmpresaRazaoSocial = "RAZAO SOCIAL LTDA";
    const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
    dia(primeiro.toString("yyyy-MM-dd"), {"08:00", "12:00", "", ""}, {"08:05", "12:00", "", ""});
    NomeUsuario = "JOAO";
    // Emptied first, so that a report found afterwards can only come from this preview.
    RelatorioAtual().reset();
    TPontoEletronico& folha = folhaDoMes({"pontoeletronicoadministracao"});
    folha.PreviewClick();
    // The preview window is not owned by the fixture. The widget list is a copy, so deleting a
    // window during the loop does not disturb it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w))
            delete w;
    ASSERT_TRUE(RelatorioAtual());
    // Runs of spaces and line breaks are collapsed to single spaces, so a printed row can be
    // compared as one line whatever the gaps between its columns.
    const QString texto = PdfTexto(*RelatorioAtual()).simplified();
    // In the day's row each expected time stands before its punch: 08:00 with 08:05, then 12:00
    // twice. That makes 03:55 worked out of 04:00, a balance of -00:05.
    for (const QString& esperado :
         {"Horas Trabalhadas de JOAO Mês/Ano=" + hoje.toString("MM/yyyy"), QString("FARMACIA NOME COMPLETO"),
          QString("Pv=Previsto Re=Real (1)=Turno"), QString("Ent.Pv(1)"), QString("Total Hr"),
          primeiro.toString("dd/MM/yy") + " 08:00 08:05 12:00 12:00 03:55 -00:05",
          QString("Horas Devidas = 04:00"), QString("Horas Trabalhadas = 03:55"), QString("Saldo = -00:05"),
          QString("Ass: JOAO__________________"), QString("Ass: Gerente ______________________")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("RAZAO SOCIAL LTDA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("08:00:00")) << texto.toStdString();
    // Four hours are 240 minutes, which would be printed like this if the sum behind the total
    // showed its own figure.
    EXPECT_FALSE(texto.contains("240,00")) << "the minutes due are no amount" << texto.toStdString();
}

// The period's dates are typed through their masks or chosen on the calendar under their captions;
// "Cance&Lar" drops an expected entry still waiting for its exit, so the exit typed next is stored
// alone; "Esc" closes the time clock.
TEST_F(PontoTest, BarraDaFolhaCalendarioCancelarESaida)
{
    empregado("JOAO", GerarHashSenha("X"));
    NomeUsuario = "JOAO";
    TPontoEletronico& folha = folhaDoMes({"pontoeletronicoalterarprevisto", "pontoeletronicoadministracao"});
    folha.DataInicio->clear();
    folha.DataInicio->setFocus();
    // Typing has to begin at the first place of the mask, so the cursor is moved there.
    folha.DataInicio->home(false);
    // The letter is rejected by the mask and takes up no place, and the slashes are filled in
    // without being typed.
    QTest::keyClicks(folha.DataInicio, "a01b122026");
    EXPECT_EQ(folha.DataInicio->text(), "01/12/2026") << "only digits fill the date's mask";
    folha.DataPonto->clear();
    folha.DataPonto->home(false);
    QTest::keyClicks(folha.DataPonto, "x122026");
    EXPECT_EQ(folha.DataPonto->text(), "12/2026");
    for (const auto& [nome, campo, data] : {std::tuple{"ImInicio", folha.DataInicio, QDate(2026, 11, 3)},
                                            std::tuple{"ImFim", folha.DataFim, QDate(2026, 11, 20)}}) {
        SCOPED_TRACE(nome);
        auto* rotulo = folha.findChild<QPushButton*>(nome);
        ASSERT_NE(rotulo, nullptr);
        // Registered before the click, because the calendar opens during the click and must be
        // answered while it is open.
        dialogos.whenOpened<TCalendario>([data](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(data);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_EQ(campo->text(), data.toString("dd/MM/yyyy"));
    }

    // The steps above left other dates in the fields, so the period is set back to the first two
    // days of the current month.
    const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
    folha.DataPonto->setText(hoje.toString("MM/yyyy"));
    folha.DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
    folha.DataFim->setText(primeiro.addDays(1).toString("dd/MM/yyyy"));
    folha.BtMontarFolhaPontoClick();
    ASSERT_GE(folha.DbgPonto->rowCount(), 1);
    const auto previsto = [&] {
        return value("select concat(ifnull(nullif(time_format(entradaprevistaturnoum,'%H:%i'),'00:00'),'-'),"
                     "'|',ifnull(nullif(time_format(saidaprevistaturnoum,'%H:%i'),'00:00'),'-')) from ponto "
                     "where usuario='JOAO' and data=" +
                     ColocarAspas(primeiro.toString("yyyy-MM-dd")));
    };
    ASSERT_EQ(previsto(), "-|-");
    // With no exit stored, this entry is held in its cell and not written, which gives the cancel
    // button something to drop.
    folha.DbgPonto->item(0, 6)->setText("09:15");
    QApplication::processEvents();
    ASSERT_EQ(folha.DbgPonto->item(0, 6)->text(), "09:15") << "the entry waits for its exit";
    auto* cancelar = folha.findChild<QPushButton*>("Cancelar");
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), "Cance&Lar");
    cancelar->click();
    EXPECT_EQ(folha.DbgPonto->item(0, 6)->text(), "") << "the grid shows what is stored";
    // An exit may be stored alone. If the cancelled entry were still remembered, the row would
    // become "09:15|12:00".
    folha.DbgPonto->item(0, 7)->setText("12:00");
    QApplication::processEvents();
    EXPECT_EQ(previsto(), "-|12:00") << "the dropped entry is not stored with the exit";

    auto* saida = folha.findChild<QPushButton*>("Saida");
    ASSERT_NE(saida, nullptr);
    EXPECT_EQ(saida->text(), "Esc");
    // The window must be visible first, otherwise the last check would pass without the button
    // doing anything.
    folha.show();
    saida->click();
    // Closing may hide the window or destroy it. The guarded pointer is tested first, so either
    // result is accepted.
    EXPECT_FALSE(janela && janela->isVisible());
}
