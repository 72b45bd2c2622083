/*
 * Tests the registry of professionals and their weekly agenda: the rules that turn a timetable
 * into slots, the building of those slots in one table per weekday, and the window that edits the
 * professional. The plain tests work on values alone, while the fixture's tests run on a database
 * whose registry and schedule tables start empty, in the dental edition and with the four rights
 * granted. Schedule rows refer to a professional by name, which is why renaming and deleting are
 * checked against those tables too. Answers and choices are scripted before the click that needs
 * them, because the question opens and closes inside that call.
 */
#include "registries/cadastro_fixture.h"
#include "registries/professionals/agenda_montagem.h"
#include "registries/professionals/dentista_regras.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/professionals/tabela_dentista.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/ajuda.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "support/ajuda_teste.h"
#include "support/unidade_com_trava.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Holds the window of the test and the session it runs in. Tests fill the tables first and then
// open the window; those that need another edition or fewer rights change the session before
// constructing it.
class DentistaAgendaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"dentista", "segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo", "radiog",
                 "espdente", "numerolivre", "cfblob", "impressaotipo", "cliente"});
        // Shorter than the list above: `espdente`, `numerolivre`, `cfblob` and `impressaotipo` are
        // not emptied, so a test that counts their rows has to delete them itself, as the F3 test
        // does.
        for (const char* t : {"dentista", "segunda", "terca", "quarta", "quinta", "sexta", "sabado",
                              "domingo", "radiog", "cliente"})
            db->exec(QString("delete from ") + t);
        NomeUsuario = "ANA";
        // This module name selects the dental edition, the one with the council CRO and the chair
        // boxes.
        EstadoVariaveis().NomeModulo = "VADOREVIVAVU";
        EstadoVariaveis().ListaDireitos = {"dentistaver", "dentistaincluir", "dentistaalterar",
                                           "dentistaexcluir"};
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. The QPointer is null if the test
        // never opened one, and deleting null does nothing.
        delete janela.data();
        ZefraTest::TearDown();
    }
    QPointer<TTabelaDentista> janela;
};

// Times are minutes after midnight, and the end belongs to the period when a step lands on it.
// From 08:00 (480) to 09:00 (540), steps of 30 give 480, 510 and 540; steps of 45 give 480 and
// 525, since the next, 570, is past the end.
TEST(AgendaMontagem, HorariosDoPeriodo)
{
    struct Caso
    {
        PeriodoAgenda p;
        QList<int> minutos;
    } casos[] = {
        {{"08:00", "09:00", 45, 1}, {480, 525}},
        {{"08:00", "09:00", 30, 1}, {480, 510, 540}},
        {{"", "10:00", 30, 1}, {}}, // no start: inactive
        {{"08:00", "", 30, 1}, {}}, // no end counts as midnight: nothing after the start
        {{"08:00", "08:03", 0, 1}, {480, 481, 482, 483}}, // no interval: one a minute
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.p.minutos(), c.minutos) << c.p.inicio.toStdString() << "-" << c.p.fim.toStdString();
    PeriodoAgenda manha{"08:00", "12:00", 30, 1};
    // 240 minutes in steps of 30 are eight intervals, hence nine times with both ends counted.
    EXPECT_EQ(manha.minutos().size(), 9);
}

TEST(AgendaMontagem, HoraDigitadaNoHorario)
{
    // An accepted empty time is a value holding empty text; a refusal is no value at all. The two
    // must not be confused by callers.
    EXPECT_EQ(HoraDoHorario("00:30", {}, false), QString()) << "hour 00 is stored empty";
    EXPECT_EQ(HoraDoHorario("  :  ", {}, false), QString());
    EXPECT_EQ(HoraDoHorario("08:15", {}, false), "08:15");
    QString recusa;
    // The second argument is the start that an end is compared with, and the reason for a refusal
    // comes back through the pointer, which the other calls leave out.
    EXPECT_FALSE(HoraDoHorario("08:00", "08:00", true, &recusa)) << "an end equal to the start is refused";
    EXPECT_TRUE(recusa.contains("Hora Fim"));
    // The start may come with seconds and still compares properly with a time typed without them.
    EXPECT_EQ(HoraDoHorario("12:00", "08:00:00", true), "12:00");
}

TEST(AgendaMontagem, VerificacaoOdontologicaRelataAUltimaFalha)
{
    // The first index is the weekday from Monday = 0, the second the period of the day, and the
    // braces hold start, end, interval and chairs. Periods left at their defaults raise no
    // failure.
    HorarioSemana h;
    h[0][0] = {"08:00", "12:00", 0, 1};  // Monday morning without interval
    h[4][1] = {"14:00", "18:00", 30, 0}; // Friday afternoon without chairs
    // Both periods are wrong, but only one failure is returned: Friday's, the later of the two.
    // Once its chairs are set, Monday's comes to light.
    const auto falha = VerificarHorarioOdontologico(h);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->mensagem, "Quantidade de Cadeiras de Sexta Tarde não pode ser igual a Zero.");
    // The name of the column at fault goes with the message.
    EXPECT_EQ(falha->coluna, "SexTarCad");
    h[4][1].cadeiras = 2;
    EXPECT_EQ(VerificarHorarioOdontologico(h)->mensagem,
              "intervalo segunda manhã não pode ser igual a Zero.");
    h[0][0].intervalo = 30;
    EXPECT_FALSE(VerificarHorarioOdontologico(h));
}

TEST(DentistaEdicao, PalavrasEDireitosPorEdicao)
{
    const auto dental = EdicaoDoModulo("VADOREVIVAVU", {});
    EXPECT_EQ(dental.conselho, "CRO");
    // Zero takes the singular; the plural starts at two.
    EXPECT_EQ(TituloProfissionais(dental, 0), "0 Destista");
    EXPECT_EQ(TituloProfissionais(dental, 1), "1 Destista");
    EXPECT_EQ(TituloProfissionais(dental, 2), "2 Destistas");
    EXPECT_EQ(EdicaoDoModulo("RARUVOZIVO", {}).conselho, "CRMV");
    EXPECT_EQ(EdicaoDoModulo("NIVARO OTICA", {}).conselho, "CRM");
    // For this module the second argument counts as well: "Pet" gives it the same council as
    // RARUVOZIVO.
    EXPECT_EQ(EdicaoDoModulo("ZEFRA", "Pet").direitoVer, "doutorver");
    EXPECT_EQ(EdicaoDoModulo("ZEFRA", "Pet").conselho, "CRMV");
    EXPECT_EQ(EdicaoDoModulo("VANTOS", {}).direitoIncluir, "jusadvogadoincluir");
}

TEST_F(DentistaAgendaTest, MontarRepoeLivresEGuardaMarcados)
{
    const QDate segunda(2026, 12, 14);
    // Each weekday has its own table, so the rows below only make sense in `segunda` if the date
    // really is a Monday.
    ASSERT_EQ(segunda.dayOfWeek(), 1);
    HorarioSemana h;
    // Two times, 09:00 and 09:30, with three chairs each make six rows. JOAO already holds one of
    // them, so five are free.
    h[0][0] = {"09:00", "09:30", 30, 3};
    // One patient booked at 09:00 and a stale free slot at 10:00 of the old timetable.
    db->exec("insert into segunda (dentista,data,paciente) values ('DR A','2026-12-14 09:00:00','JOAO'),"
             "('DR A','2026-12-14 10:00:00',null),('DR B','2026-12-14 10:00:00',null)");
    // The present moment is passed in, here an hour before the first slot, so the result does not
    // depend on when the test runs.
    const QDateTime agora(segunda, QTime(8, 0));
    EXPECT_EQ(MontarAgenda("DR A", segunda, segunda, h, "ANA", agora), ResultadoAgenda::Montada);
    // MySQL sorts nulls first in ascending order, which puts the free rows of 09:00 ahead of
    // JOAO's.
    EXPECT_EQ(value("select group_concat(concat(time(data),'/',ifnull(paciente,'-')) order by data,paciente) "
                    "from segunda where dentista='DR A'"),
              "09:00:00/-,09:00:00/-,09:00:00/JOAO,09:30:00/-,09:30:00/-,09:30:00/-")
        << "three chairs: the booked row stays and two free rows join it; the stale slot goes";
    EXPECT_EQ(count("select count(*) from segunda where dentista='DR B'"), 1)
        << "other professionals untouched";
    // A single distinct value means that every free row carries the name of the user who built it.
    EXPECT_EQ(value("select distinct quemgerou from segunda where paciente is null and dentista='DR A'"),
              "ANA");
    // Building again changes nothing.
    MontarAgenda("DR A", segunda, segunda, h, "ANA", agora);
    // Free rows are brought up to the number of chairs, not added on top of those already there;
    // otherwise a second build would leave more than six.
    EXPECT_EQ(count("select count(*) from segunda where dentista='DR A'"), 6);
}

// Another workstation builds the same professional's agenda at the same time: it has found the
// 09:00 slot of the only chair empty and fills it once this one stands waiting. Built one after
// the other, the slot keeps one row per chair.
TEST_F(DentistaAgendaTest, MontagemSimultaneaNaoPassaDasCadeiras)
{
    const QDate segunda(2026, 12, 14);
    HorarioSemana h;
    // Start and end are equal, which gives exactly one time, and there is one chair: the smallest
    // agenda two builds can collide on.
    h[0][0] = {"09:00", "09:00", 30, 1};
    // The other unit is told which connection to watch, so that it writes only once that one is
    // waiting.
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    // It works under the same subject that the agenda of DR A is built under, with the locking
    // read first and the insert afterwards.
    UnidadeComTrava outra(*db, AssuntoMontagemAgenda("DR A"), sessao,
                          {"select recno from segunda where Dentista='DR A' and Data='2026-12-14 09:00:00' "
                           "for update"},
                          {"insert into segunda (dentista,data,quemgerou) values "
                           "('DR A','2026-12-14 09:00:00','BIA')"});
    EXPECT_EQ(MontarAgenda("DR A", segunda, segunda, h, "ANA", QDateTime(segunda, QTime(8, 0))),
              ResultadoAgenda::Montada);
    EXPECT_EQ(outra.terminar(), "");
    // Without this check the single row could also come from two builds that never met.
    EXPECT_TRUE(outra.esperou());
    EXPECT_EQ(count("select count(*) from segunda where dentista='DR A' and data='2026-12-14 09:00:00'"), 1);
}

TEST_F(DentistaAgendaTest, PrimeiraDataDepoisDaUltimaNaoMontaNemApaga)
{
    // The window builds from the timetable stored with the professional: Monday morning, 08:00 to
    // 09:00, every 30 minutes, one chair.
    db->exec("insert into dentista (id_dentista,nome,SegManIni,SegManFim,SegManInt,SegManCad) values "
             "(1,'DR A','08:00','09:00',30,1)");
    // A free slot outside the timetable, just the kind a build removes; it shows whether the
    // refused build deleted anything.
    db->exec("insert into segunda (dentista,data) values ('DR A','2026-12-14 10:00:00')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    janela->MontarClick();
    janela->DataInicio->setText("21/12/2026");
    janela->DataFim->setText("14/12/2026");
    EXPECT_THROW(janela->SigaMontagemClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("nenhuma agenda foi gerada"));
    EXPECT_FALSE(mensagens->saw("Sucesso"));
    EXPECT_EQ(count("select count(*) from segunda"), 1) << "nothing deleted";
    // The same refusal is asked of MontarAgenda directly: the rule lives there and does not depend
    // on the window's own check.
    EXPECT_EQ(MontarAgenda("DR A", QDate(2026, 12, 21), QDate(2026, 12, 14), {}, "ANA", {}),
              ResultadoAgenda::PeriodoInvertido);
    EXPECT_EQ(count("select count(*) from segunda"), 1);

    janela->DataInicio->setText("14/12/2026");
    // The build panel's dates now both say 14/12/2026, a period of one day. The free slot at 10:00
    // is replaced by the three of the timetable, so the count is three and not four.
    janela->SigaMontagemClick();
    EXPECT_TRUE(mensagens->saw("Geração de Agenda realizada com Sucesso"));
    EXPECT_EQ(count("select count(*) from segunda where dentista='DR A'"), 3) << "08:00, 08:30, 09:00";
}

// The timetable's interval box offers the usual intervals (130 after 105) and a chosen one is
// saved with the record; the chair boxes show in the dental edition only. The weekday list
// shows each slot's day and time.
TEST_F(DentistaAgendaTest, IntervaloEscolhidoNaListaEAgendaComDataEHora)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR A')");
    // 2027-01-04 is a Monday, hence `segunda`.
    db->exec("insert into segunda (dentista,data,paciente) values ('DR A','2027-01-04 08:30:00','BIA')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    auto* lista = janela->findChild<QComboBox*>("CbSegTarInt");
    ASSERT_TRUE(lista);
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    EXPECT_EQ(itens,
              QStringList({"15", "30", "45", "60", "75", "90", "105", "130", "145", "160", "175", "190"}));
    // The editor of the list is the very box found under the field's name, so choosing and typing
    // end up in the same place.
    EXPECT_EQ(lista->lineEdit(), janela->findChild<QLineEdit*>("DbSegTarInt"));
    // The interval is still null and nothing is selected, so three presses go through 15 and 30
    // and stop at 45.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    // AlterarClick was not needed: choosing from the list already put the record in edit.
    janela->GravarClick();
    EXPECT_EQ(value("select SegTarInt from dentista"), "45");
    // Adding the result of each comparison counts the labels; 21 is seven days of three periods.
    int as = 0;
    for (QLabel* l : janela->findChildren<QLabel*>())
        as += l->text() == "às";
    EXPECT_EQ(as, 21) << "one between the start and the end of every period";
    // The window was never shown, so isVisible would be false for every box. isHidden tells
    // whether the box itself was hidden.
    EXPECT_FALSE(janela->findChild<QLineEdit*>("DbSegManCad")->isHidden()) << "the dental edition";

    // The page is found by its title, so the order of the tabs can change without breaking the
    // test.
    for (int i = 0; i < janela->Pagina->count(); ++i)
        if (janela->Pagina->tabText(i) == "Agenda Total")
            janela->Pagina->setCurrentIndex(i);
    auto* grade = janela->findChild<QAbstractItemView*>("DbgAgenda");
    ASSERT_TRUE(grade);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), "04/01/27 08:30");
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(), "BIA");

    // The build panel's Esc leaves the search panel too.
    janela->PnPesquisar->show();
    janela->MontarClick();
    QTest::mouseClick(janela->PnMontagem->findChild<QPushButton*>("SaidaMontagem"), Qt::LeftButton);
    EXPECT_TRUE(janela->PnMontagem->isHidden());
    EXPECT_TRUE(janela->PnPesquisar->isHidden());

    delete janela.data();
    // Module and right are changed before the second window is built, because the boxes are
    // expected to be hidden right after construction, before EditarDentista.
    EstadoVariaveis().NomeModulo = "ZEFRA";
    EstadoVariaveis().ListaDireitos = {"doutorver"};
    janela = new TTabelaDentista;
    EXPECT_TRUE(janela->findChild<QLineEdit*>("DbSegManCad")->isHidden());
    EXPECT_TRUE(janela->findChild<QLabel*>("LbCad0")->isHidden());
}

TEST_F(DentistaAgendaTest, RenomearAtualizaAgendaEmUmaTransacao)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'Dr a')");
    db->exec("insert into segunda (dentista,data) values ('Dr a','2026-12-14 10:00:00')");
    db->exec("insert into radiog (dentista) values ('Dr a')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    EXPECT_EQ(janela->windowTitle(), "1 Destista");
    janela->AlterarClick();
    // The old and new names are equal to any comparison that ignores case, so the need to rename
    // must be decided on the exact text.
    janela->principal().fieldByName("nome").setAsString("DR A");
    janela->GravarClick();
    EXPECT_EQ(value("select dentista from segunda"), "DR A") << "a change of case alone renames";
    EXPECT_EQ(value("select dentista from radiog"), "DR A");

    // A schedule table that cannot be written: the rename and the row are undone together.
    db->exec("drop table domingo");
    janela->AlterarClick();
    janela->principal().fieldByName("nome").setAsString("DR B");
    // By now the window has to carry the new name to eight tables, one of them gone. The failure
    // surfaces as a SilentAbort.
    EXPECT_THROW(janela->GravarClick(), SilentAbort);
    EXPECT_EQ(value("select nome from dentista"), "DR A");
    // The registry and `segunda` must still agree on the name: a half-done rename would leave
    // schedule rows that belong to nobody.
    EXPECT_EQ(value("select dentista from segunda"), "DR A");
}

TEST_F(DentistaAgendaTest, ExclusaoRecusadaComAgendaMesmoLivre)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR A'),(2,'DR B')");
    // The slot has no patient, yet it is enough to block the deletion.
    db->exec("insert into quarta (dentista,data) values ('DR A','2026-12-16 10:00:00')");
    EXPECT_TRUE(DentistaTemAgenda("DR A"));
    EXPECT_FALSE(DentistaTemAgenda("DR B"));
    janela = new TTabelaDentista;
    janela->EditarDentista();
    // The answer is queued before the click. Even a yes does not delete: the schedule is checked
    // after the question.
    mensagens->answer("SIM");
    EXPECT_THROW(janela->ExcluirClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("Marcação de Agenda"));
    EXPECT_EQ(count("select count(*) from dentista"), 2);
    // The question always comes first, in its wide layout.
    ASSERT_GE(mensagens->shown.size(), 2u);
    EXPECT_EQ(mensagens->shown.front().text, "ANA, Deseja Excluir este Registro ?");
    EXPECT_EQ(mensagens->shown.front().title, "Responda-me");
    EXPECT_EQ(mensagens->shown.front().layout, "142");

    // Without schedule rows the professional goes.
    ASSERT_TRUE(janela->principal().locate({"nome"}, {"DR B"}));
    // Each answer serves one question, so the second deletion needs its own.
    mensagens->answer("SIM");
    janela->ExcluirClick();
    EXPECT_EQ(value("select group_concat(nome) from dentista"), "DR A");
}

TEST_F(DentistaAgendaTest, GradeDeQuatroColunasEF3NaEspecialidade)
{
    // SetUp does not empty this table, and the count of two listed rows depends on it.
    db->exec("delete from espdente");
    db->exec("insert into espdente (descricao) values ('ORTODONTIA'),('ENDODONTIA')");
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR ZE')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    auto* m = janela->DbgPrincipal->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "CRO") << "the dental edition's council";
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Especialidade [F3]");
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable) << "the \"Registro\" is never typed";
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    // F3 on the speciality column: the user picks a row of `espdente` and it lands in the record.
    janela->DbgPrincipal->setFocus();
    janela->DbgPrincipal->setCurrentIndex(m->index(0, 3));
    // Starts at -1 so that a list that never opened is not taken for one that opened empty.
    int listadas = -1;
    // Arranged before F3 is pressed, because the choice is made while the list is open, inside the
    // key press.
    EscolherNoF3("descricao", "ORTODONTIA", listadas);
    QTest::keyClick(janela->DbgPrincipal, Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(janela->principal().fieldByName("especialidade").asString(), "ORTODONTIA");
    janela->GravarClick();
    EXPECT_EQ(value("select especialidade from dentista"), "ORTODONTIA");
}

// The commission box shows the amount with two decimal places; entering a state box drops the
// codes of `estado` down and the chosen code is saved with the record.
TEST_F(DentistaAgendaTest, ComissaoComDuasCasasEEstadosDaTabela)
{
    // The fixture does not ask for this table, so the test does it before filling it.
    tabelas({"estado"});
    db->exec("delete from estado");
    db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA'),('SP','SAO PAULO')");
    db->exec("insert into dentista (id_dentista,nome,comissao) values (1,'DR ZE',12.5)");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    QLineEdit* comissao = janela->findChild<QLineEdit*>("Dbcomissao");
    ASSERT_TRUE(comissao);
    // The stored 12.5 is shown with a decimal comma and two places. At the end the same amount is
    // read back as 12.5000, so displaying it did not change it.
    EXPECT_EQ(comissao->text(), "12,50");
    // A box takes as many letters as its column holds, so a save never loses the tail.
    for (const auto& [coluna, largura] : {std::pair{"nome", 50}, std::pair{"especialidade", 22},
                                          std::pair{"residencialuf", 2}, std::pair{"email", 100}})
        EXPECT_EQ(janela->findChild<QLineEdit*>(QString("Db") + coluna)->maxLength(), largura) << coluna;

    for (const char* coluna : {"residencialuf", "comercialuf"}) {
        QLineEdit* uf = janela->findChild<QLineEdit*>(QString("Db") + coluna);
        ASSERT_TRUE(uf);
        // The event is sent straight to the box, so it does not depend on the window being active
        // on the desktop.
        QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(uf, &entrar);
        // The list is reached through a global pointer; it has to be checked before use, since no
        // list at all would mean a null one.
        ASSERT_TRUE(F3ComboSql) << coluna << " offers the states";
        EXPECT_EQ(F3ComboSql->Query.recordCount(), 2);
        ASSERT_TRUE(F3ComboSql->Query.locate({"codigo"}, {"SP"}));
        F3ComboSql->DbgF3DblClick();
        // Lets anything the choice left in the event queue run before the list is deleted.
        QApplication::processEvents();
        // Clears the global pointer, so that the check for the second box cannot be satisfied by
        // the list of the first.
        delete F3ComboSql.data();
    }
    janela->GravarClick();
    EXPECT_EQ(value("select concat(residencialuf,'|',comercialuf,'|',comissao) from dentista"),
              "SP|SP|12.5000");
}

TEST_F(DentistaAgendaTest, EnterDaUltimaColunaVaiAoNascimentoENoEmailGrava)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR ZE')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    auto* m = janela->DbgPrincipal->model();
    janela->show();
    janela->activateWindow();
    janela->DbgPrincipal->setFocus();
    janela->DbgPrincipal->setCurrentIndex(m->index(0, m->columnCount() - 1));
    QTest::keyClick(janela->DbgPrincipal, Qt::Key_Return);
    // The window is asked for its own focus widget, which it knows even if the desktop never
    // activates it.
    EXPECT_EQ(janela->focusWidget(), janela->findChild<QLineEdit*>("Dbnascimento"));

    QLineEdit* email = janela->findChild<QLineEdit*>("Dbemail");
    ASSERT_TRUE(email);
    email->setFocus();
    QTest::keyClicks(email, "ze@clinica.com.br");
    // Enter on this box is the only save here: no handler is called, and the Browse state shows
    // that the record was posted.
    QTest::keyClick(email, Qt::Key_Return);
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select email from dentista"), "ze@clinica.com.br");
}

// The customers who have the professional on their clinic page follow the new name; the others
// keep theirs.
TEST_F(DentistaAgendaTest, RenomearLevaONovoNomeAosClientesDoProfissional)
{
    // Two professionals, so that an update without a condition on the old name would be noticed in
    // BIA's row.
    db->exec("insert into dentista (id_dentista,nome) values (1,'Dr a'),(2,'Dr b')");
    db->exec("insert into cliente (id_cliente,fantasia,dentista) values (1,'ANA','Dr a'),(2,'BIA','Dr b'),"
             "(3,'CAIO',null)");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    janela->AlterarClick();
    janela->principal().fieldByName("nome").setAsString("Dr Z");
    janela->GravarClick();
    // Without coalesce the whole text of CAIO would be null and group_concat would leave him out
    // of the list.
    EXPECT_EQ(value("select group_concat(fantasia,'=',coalesce(dentista,'') order by fantasia) from cliente"),
              "ANA=Dr Z,BIA=Dr b,CAIO=");
}

TEST_F(DentistaAgendaTest, RenomearMostraOAvisoDosAgendamentos)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'Dr a')");
    db->exec("insert into terca (dentista,data) values ('Dr a','2026-12-15 10:00:00')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    janela->AlterarClick();
    janela->principal().fieldByName("nome").setAsString("Dr Z");
    // Installed after the window is open, so that it records only the notices of the save.
    ScopedScriptedProgress progresso;
    janela->GravarClick();
    // The empty text at the end is the notice being taken down; without it the message would stay
    // on the screen.
    EXPECT_EQ(AvisosDaRenomeacao(progresso),
              (QStringList{"Alterando Nome do Dentistas nos Agendamentos, Aguarde...", ""}))
        << "the notice stands while the schedules are renamed and goes at the end";
    EXPECT_EQ(value("select dentista from terca"), "Dr Z");
}

TEST_F(DentistaAgendaTest, PainelDeImpressaoOfereceOsDoisTiposESoFecha)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'Dr a')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    QStringList itens;
    for (int i = 0; i < janela->CbTipoListagem->count(); ++i)
        itens << janela->CbTipoListagem->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Listagem Analítica de Pacientes", "Listagem Sintética de Pacientes"}));
    // The panel starts on the second entry, not on the first.
    EXPECT_EQ(janela->CbTipoListagem->currentText(), "Listagem Sintética de Pacientes");
    bool titulado = false;
    for (QLabel* l : janela->PnImprimir->findChildren<QLabel*>())
        titulado |= l->text() == " Tipo da Impressão ";
    EXPECT_TRUE(titulado);
    janela->ImprimirClick();
    // The button is looked for inside the print panel, and its click goes through the signal
    // instead of calling a handler directly.
    auto* siga = janela->PnImprimir->findChild<QPushButton*>("SigaImprimir");
    ASSERT_TRUE(siga);
    QTest::mouseClick(siga, Qt::LeftButton);
    EXPECT_FALSE(janela->PnImprimir->isVisible());
    EXPECT_TRUE(mensagens->shown.empty()) << "no listing, no message";
}

TEST_F(DentistaAgendaTest, ExcluirSemProfissionaisDizQueOArquivoEstaVazio)
{
    janela = new TTabelaDentista;
    janela->EditarDentista();
    // The table is empty since SetUp, and no answer is queued: the refusal comes before any
    // question about deleting.
    janela->ExcluirClick();
    EXPECT_TRUE(mensagens->saw(", Impossível Excluir, Arquivo Vazio !!!"));
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().kind, "OK");
}

TEST_F(DentistaAgendaTest, SemDireitoDeAlterarAEdicaoERecusadaSemPergunta)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR A')");
    // Only the right to alter is taken away; the others stay, so the window still opens and lists.
    EstadoVariaveis().ListaDireitos.removeAll("dentistaalterar");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    EXPECT_TRUE(Abortou([&] { janela->PedirEdicao(); }));
    // An assertion that stops the test, because the lines below read the last message.
    ASSERT_EQ(mensagens->count(), 1) << "no question before the refusal";
    EXPECT_EQ(mensagens->last().text,
              "ANA Você não tem Direito a Alterar este arquivo, operação Abortada !!!");
    // The message carries the widget that receives the focus afterwards, here the list.
    EXPECT_EQ(mensagens->last().focus, janela->DbgPrincipal);
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
}

TEST_F(DentistaAgendaTest, AbrirCadastroTabelaTrazAJanelaJaAbertaEmVezDeOutra)
{
    // Counts only visible windows, since topLevelWidgets also returns hidden ones.
    const auto abertas = [] {
        std::vector<TTabelaDentista*> v;
        for (QWidget* j : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TTabelaDentista*>(j); d && d->isVisible())
                v.push_back(d);
        return v;
    };
    AbrirCadastroTabela("dentista", {}, {}, nullptr);
    ASSERT_EQ(abertas().size(), 1u);
    // Handed to the fixture's pointer, so that TearDown deletes a window this test did not create
    // itself.
    janela = abertas().front();
    janela->showMinimized();
    // The second click brings the open schedule back; a second copy would edit the same rows.
    AbrirCadastroTabela("Dentista", {}, {}, nullptr);
    ASSERT_EQ(abertas().size(), 1u);
    // The same object, not merely the same number of windows. The second call also spells the name
    // with a capital, so case does not matter in it.
    EXPECT_EQ(abertas().front(), janela.data());
    EXPECT_FALSE(janela->windowState() & Qt::WindowMinimized);
}

// The search names its box "Nome" and finds the first professional whose name begins with the
// text, whatever the case; finding nothing it leaves the current record and says nothing.
TEST_F(DentistaAgendaTest, BuscaPeloNomeQueNadaAchaNaoDizNada)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR ANA'),(2,'DR BIA'),(3,'DR CAIO')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    bool rotulado = false;
    for (QLabel* l : janela->PnPesquisar->findChildren<QLabel*>())
        rotulado |= l->text() == "Nome";
    EXPECT_TRUE(rotulado);
    // Starts from the middle record: a search that fell back to the first or the last one would be
    // noticed.
    janela->principal().locate({"nome"}, {"DR BIA"});

    janela->PesquisarClick();
    janela->EdCliente->setText("xyz");
    janela->SigaPesquisarClick();
    EXPECT_EQ(janela->principal().fieldByName("nome").asString(), "DR BIA");
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_FALSE(janela->PnPesquisar->isVisible());

    janela->PesquisarClick();
    // Lower case and only the beginning of the name: "dr c" matches DR CAIO but neither DR ANA nor
    // DR BIA.
    janela->EdCliente->setText("dr c");
    janela->SigaPesquisarClick();
    EXPECT_EQ(janela->principal().fieldByName("nome").asString(), "DR CAIO");
    EXPECT_TRUE(mensagens->shown.empty());
}

// F1 on the list or on a box, and the right button on either, open the module's help at its
// start; no help menu comes up.
TEST_F(DentistaAgendaTest, F1EBotaoDireitoAbremAAjudaDoModulo)
{
    AjudaDoTeste ajuda;
    // A reference to the recorder's own list, so that clear() between the gestures empties what it
    // has gathered.
    QStringList& abertos = ajuda.abertas;
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR ANA')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    QLineEdit* nascimento = janela->findChild<QLineEdit*>("Dbnascimento");
    ASSERT_TRUE(nascimento);
    // One help file opened at position 0. Comparing the whole list also catches a gesture that
    // opens the help twice.
    const QStringList esperado{"help_nivaro_operacional.chm:0"};

    QTest::keyClick(janela->DbgPrincipal, Qt::Key_F1);
    EXPECT_EQ(abertos, esperado) << "F1 on the list";
    abertos.clear();
    QTest::keyClick(nascimento, Qt::Key_F1);
    EXPECT_EQ(abertos, esperado) << "F1 on a box";
    abertos.clear();
    // An item view receives its mouse events in the viewport. Press and release together must open
    // the help once, not once each.
    QTest::mousePress(janela->DbgPrincipal->viewport(), Qt::RightButton);
    QTest::mouseRelease(janela->DbgPrincipal->viewport(), Qt::RightButton);
    EXPECT_EQ(abertos, esperado) << "right button on the list";
    abertos.clear();
    // QTest's mouse events do not produce a context menu event, so it is built by hand; left
    // alone, QLineEdit would answer it with its own edit menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), nascimento->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(nascimento, &menu);
    EXPECT_EQ(abertos, esperado) << "right button on a box";
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
}

// The status bar tells the state of the record at hand: moving to another professional, as
// cancelling does, leaves it blank.
TEST_F(DentistaAgendaTest, OutroProfissionalDeixaOStatusEmBranco)
{
    db->exec("insert into dentista (id_dentista,nome) values (1,'DR ANA'),(2,'DR BIA')");
    janela = new TTabelaDentista;
    janela->EditarDentista();
    ASSERT_TRUE(janela->principal().locate({"nome"}, {"DR ANA"}));
    janela->AlterarClick();
    EXPECT_EQ(janela->textoStatus(), "Alteração");
    // A change is needed so that the save has something to write; the status then moves from
    // "Alteração" to "Gravado".
    janela->principal().fieldByName("cro").setAsString("123");
    janela->GravarClick();
    EXPECT_EQ(janela->textoStatus(), "Gravado");
    EXPECT_EQ(value("select cro from dentista where nome='DR ANA'"), "123");

    // Moving the record alone has to blank the status; no button is pressed between the save and
    // this check.
    ASSERT_TRUE(janela->principal().locate({"nome"}, {"DR BIA"}));
    EXPECT_EQ(janela->textoStatus(), "");
}
