/*
 * Covers the helpers that open, find, update and close the program's shared windows, plus timers,
 * screen scaling and grid titles. The progress window is reached through the global
 * NivaroProgresso, which MostrarProgresso and ControlarProgresso create and clear, so its fixture
 * closes it after each test. The alert differs: closing it only hides it, and the same object is
 * shown again. Tests that depend on time pump the event loop instead of sleeping.
 */
#include "core/db/table_declaration.h"
#include "core/session/qv_tempo.h"
#include "platform/sql/clock.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"
#include "widgets/frm_alerta.h"
#include "widgets/nivaro_progresso.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
bool ProgressoAberto()
{
    return FormAbertoPorNome("NivaroProgresso", wsNormal, false);
}

// Processes events until the condition holds or 2000 ms have gone by. It does not report which of
// the two happened, so the caller has to check the condition again.
void EsperarAte(const std::function<bool()>& condicao)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

class ProgressoTest : public ZefraTestBase
{
protected:
    void TearDown() override
    {
        // The window would otherwise outlive the test and hand its maximum and position to the
        // next one. Asking to close when none is open does nothing.
        MostrarProgresso("fechar", "", 0, 0, 0);
        ZefraTestBase::TearDown();
    }
};

TEST_F(ProgressoTest, FirstCallCreatesTheWindowAdvancedOnceAndKeepsItsMaximum)
{
    // The arguments are title, text, top position, maximum and stage. The call that creates the
    // window also counts as a step, so the bar already stands at 1 afterwards.
    MostrarProgresso("Estruturando arquivos", "Criando Arquivo venda", 0, 10, 0);
    ASSERT_TRUE(ProgressoAberto());
    TNivaroProgresso* janela = NivaroProgresso;
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), "Estruturando arquivos");
    EXPECT_EQ(janela->LbProgresso->text(), "Criando Arquivo venda");
    EXPECT_EQ(janela->AndamentoX->maximum(), 10);
    EXPECT_EQ(janela->AndamentoX->value(), 1);
    // Empty strings keep the title and text already shown, and a maximum of 50 is ignored because
    // the first call fixed it at 10. The call still advances the bar, from 1 to 2.
    MostrarProgresso("", "", 0, 50, 0);
    EXPECT_EQ(janela->AndamentoX->maximum(), 10);
    EXPECT_EQ(janela->AndamentoX->value(), 2);
    EXPECT_EQ(janela->LbProgresso->text(), "Criando Arquivo venda");
    // Twenty more steps from 2 would reach 22, but the bar stops at its maximum of 10.
    for (int i = 0; i < 20; ++i)
        MostrarProgresso("", "", 0, 0, 0);
    EXPECT_EQ(janela->AndamentoX->value(), 10) << "held at the maximum";
    // A third argument above zero moves the window to that height.
    MostrarProgresso("", "", 120, 0, 0);
    EXPECT_EQ(janela->y(), 120);
}

TEST_F(ProgressoTest, ZeroMaximumLeavesTheBarStill)
{
    // With no maximum there is nothing to measure against, so neither call advances the bar.
    MostrarProgresso("x", "a", 0, 0, 0);
    MostrarProgresso("", "b", 0, 0, 0);
    ASSERT_NE(NivaroProgresso, nullptr);
    EXPECT_EQ(NivaroProgresso->AndamentoX->value(), 0);
}

TEST_F(ProgressoTest, StagesFixTheirCountOnTheFirstCallAndZeroHidesThem)
{
    // The first stage number serves as both the count and the current value, so 3 gives 3 of 3.
    // Later calls change only the value, so a routine announces its highest stage first and then
    // counts 1, 2, 3.
    MostrarProgresso("x", "", 0, 10, 3);
    TNivaroProgresso* j = NivaroProgresso;
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(j->PnPizza->isHidden());
    EXPECT_EQ(j->PrgPizza->maximum(), 3);
    EXPECT_EQ(j->PrgPizza->value(), 3);
    for (int etapa : {1, 2, 3}) {
        MostrarProgresso("", "", 0, 0, etapa);
        EXPECT_EQ(j->PrgPizza->value(), etapa);
        EXPECT_EQ(j->PrgPizza->maximum(), 3);
    }
    MostrarProgresso("", "", 0, 0, 0);
    EXPECT_TRUE(j->PnPizza->isHidden());
}

TEST_F(ProgressoTest, FecharInAnyCaseClosesAndWithoutWindowCreatesNone)
{
    // The closing word is recognised before any window is made, so this call does not flash one
    // up, even with a maximum given.
    MostrarProgresso("FECHAR", "", 0, 10, 0);
    EXPECT_FALSE(ProgressoAberto());
    MostrarProgresso("x", "y", 0, 10, 0);
    ASSERT_TRUE(ProgressoAberto());
    // The word also works in the second argument, and closing resets the global pointer to null.
    MostrarProgresso("", "Fechar", 0, 0, 0);
    EXPECT_FALSE(ProgressoAberto());
    EXPECT_EQ(NivaroProgresso, nullptr);
}

TEST_F(ProgressoTest, ControlarProgressoCreatesRebuildsAndCloses)
{
    // "andamento" creates the window if there is none and reuses it otherwise. The 99 is not
    // applied: the maximum stays at 10 until "remontar" passes another.
    ControlarProgresso("", "andamento", "", 99, 0);
    ASSERT_TRUE(ProgressoAberto());
    TNivaroProgresso* primeira = NivaroProgresso;
    EXPECT_EQ(primeira->AndamentoX->maximum(), 10) << "only remontar sets the maximum";
    ControlarProgresso("", "Andamento", "", 0, 0);
    EXPECT_EQ(NivaroProgresso, primeira);
    ControlarProgresso("", "REMONTAR", "", 40, 0);
    EXPECT_EQ(primeira->AndamentoX->maximum(), 40);
    // "criar" replaces the open window, so from here on primeira is only compared as an address
    // and no longer dereferenced.
    ControlarProgresso("", "criar", "", 0, 0);
    EXPECT_NE(NivaroProgresso, primeira);
    ControlarProgresso("", "fechar", "", 0, 0);
    EXPECT_FALSE(ProgressoAberto());
    // Without a window both "fechar" and "remontar" have nothing to act on and must not fail.
    EXPECT_NO_THROW(ControlarProgresso("", "fechar", "", 0, 0));
    EXPECT_NO_THROW(ControlarProgresso("", "remontar", "", 5, 0));
}

TEST_F(ProgressoTest, StructuringRoutinesShowTheirTableInTheOpenWindow)
{
    MostrarProgresso("Estruturando arquivos", "Aguarde", 300, 10, 0);
    // The hook is checked before it is called, because the structuring routines reach the window
    // only through it.
    ASSERT_TRUE(ProgressoEstruturacao);
    ProgressoEstruturacao("venda", "Criando Arquivo venda");
    ASSERT_NE(NivaroProgresso, nullptr);
    EXPECT_EQ(NivaroProgresso->LbProgresso->text(), "Criando Arquivo venda");
    // The hook changes the text and moves the window from 300 to 20, but leaves the bar at the 1
    // set by the opening call.
    EXPECT_EQ(NivaroProgresso->y(), 20);
    EXPECT_EQ(NivaroProgresso->AndamentoX->value(), 1) << "the bar is the caller's";
    MostrarProgresso("fechar", "", 0, 0, 0);
    EXPECT_NO_THROW(ProgressoEstruturacao("venda", "Analisando Rerazaz venda"));
    EXPECT_FALSE(FormAbertoPorNome("NivaroProgresso", wsNormal, false)) << "no window is opened by it";
}

// The alert window lives until the program ends; the family's reset takes it away.
class AlertaTest : public ZefraTestBase
{
};

TEST_F(AlertaTest, StaysWithoutSecondsClosesItselfAfterThemAndOnEmptyText)
{
    // Zero seconds means no time limit, so the timer stays off and the alert remains until another
    // call closes it. The label adds one space on each side of the text.
    MostrarAlerta("Sem papel na impressora", 0);
    TFrmAlerta& alerta = FrmAlertaGlobal();
    EXPECT_TRUE(alerta.isVisible());
    EXPECT_EQ(alerta.AlertaLabel->text(), " Sem papel na impressora ");
    EXPECT_FALSE(alerta.TempoExibir->isActive());
    QApplication::processEvents();
    EXPECT_TRUE(alerta.isVisible());

    MostrarAlerta("Aguarde", 5);
    EXPECT_TRUE(alerta.TempoExibir->isActive());
    // The wait gives up after two real seconds, so the alert's 5 seconds have to pass on the
    // faster clock of the tests.
    EsperarAte([&] { return !alerta.isVisible(); });
    EXPECT_FALSE(alerta.isVisible());
    EXPECT_EQ(alerta.AlertaLabel->text(), "");
    EXPECT_EQ(FrmAlerta, &alerta) << "closing only hides the alert";

    MostrarAlerta("De novo", 0);
    // Empty text is the request to close, even while an alert without a time limit is showing.
    MostrarAlerta("", 0);
    EXPECT_FALSE(alerta.isVisible());
}

TEST(FormAberto, FindsByNameInAnyCaseAndHidesAMinimisedBorderlessForm)
{
    QWidget form;
    form.setObjectName("CadastroCliente");
    // The form was never shown, yet it is found by name; passing true also makes it visible.
    EXPECT_TRUE(FormAbertoPorNome("cadastrocliente", wsNormal, true));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(FormAbertoPorNome("cadastroproduto", wsNormal, false));

    QWidget semBorda(nullptr, Qt::FramelessWindowHint);
    semBorda.show();
    // The form counts as open and the result is true, but a minimised window without a border is
    // hidden instead of being minimised.
    EXPECT_TRUE(FormAberto(&semBorda, wsMinimized, 1));
    EXPECT_FALSE(semBorda.isVisible());
    EXPECT_TRUE(FormAberto(&semBorda, wsNormal, 0));
    auto* fechado = new QWidget();
    // With this attribute close() disposes of the widget, so the test must not delete it. Its
    // address is kept only to ask about it afterwards.
    fechado->setAttribute(Qt::WA_DeleteOnClose);
    fechado->show();
    QWidget* endereco = fechado;
    fechado->close();
    EXPECT_FALSE(FormAberto(endereco, wsNormal, 1)) << "a freed form is not open";
}

TEST(PararTimers, StopsEveryTimerButTheFilmDelay)
{
    TQvTempo tempo;
    // The timers are collected by parentage, so one that does not descend from tempo would escape
    // all the checks below.
    const QList<QTimer*> todos = tempo.findChildren<QTimer*>();
    for (QTimer* t : todos)
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString() << " starts switched off";
    for (QTimer* t : todos)
        t->start();
    // No timer is passed in: PararTimers finds them itself. They were all started just before, so
    // the one still running is the one it spared.
    PararTimers();
    for (QTimer* t : todos)
        EXPECT_EQ(t->isActive(), t == &tempo.tempofilme) << t->objectName().toStdString();
    // The intervals run on the program's clock, which the tests speed up.
    EXPECT_EQ(tempo.TmRelogio.interval(), Clock::scaled(60000));
    EXPECT_EQ(tempo.TimerTroper.interval(), Clock::scaled(3000));
    // The exact count keeps the loops above from passing on an empty or shortened list, and must
    // be changed along with the timers of TQvTempo.
    EXPECT_EQ(todos.size(), 11);
}

TEST(EscalaTela, MenuColumnWidthFollowsTheScreenWidth)
{
    // Pairs of screen width and expected percentage. The values do not rise steadily with the
    // width: 1280 gives 130, 1366 gives 110 and 1440 gives 135, so a width between two entries
    // cannot be interpolated.
    const std::pair<int, int> casos[] = {{1024, 100}, {1280, 130}, {1366, 110}, {1440, 135}, {1536, 110},
                                         {1600, 135}, {1680, 110}, {1920, 145}, {800, 130},  {1549, 110}};
    for (const auto& [largura, esperado] : casos)
        EXPECT_EQ(PercentualParaLargura(largura), esperado) << largura;
}

TEST(FormatarTitulosGrade, ColoursVisibleTitlesAndHighlightsOneGreen)
{
    ctrlTDBGrid grade;
    QStandardItemModel modelo(1, 3);
    grade.setModel(&modelo);
    // The column is hidden before formatting, since the function looks at visibility at the moment
    // it runs.
    grade.setColumnHidden(1, true);
    FormatarTitulosGrade(&grade, Qt::blue, Qt::yellow, -1);
    EXPECT_EQ(grade.titulo(0).cor, QColor(Qt::blue));
    EXPECT_EQ(grade.titulo(2).corFonte, QColor(Qt::yellow));
    EXPECT_EQ(grade.titulo(0).alinhamento, Qt::AlignCenter);
    EXPECT_FALSE(grade.titulo(1).cor.isValid()) << "hidden columns keep their titles";
    // The last argument picks the column to highlight, and -1 picks none. The chosen column gets
    // green with white text even though it is hidden.
    FormatarTitulosGrade(&grade, Qt::blue, Qt::yellow, 1);
    EXPECT_EQ(grade.titulo(1).cor, QColor(0, 128, 0));
    EXPECT_EQ(grade.titulo(1).corFonte, QColor(Qt::white));
}
