/*
 * Dispatches a small report on behalf of a real screen and checks what the closing preview does to
 * that screen, to the focus and to the position of the rows. The tests build the report in memory,
 * dispatch it, look the preview up among the application's top-level windows and close it. The
 * screens are held by guarded pointers, so one that gets destroyed shows up as null. Return
 * targets travel through global variables shared with the dispatcher, which the teardown clears.
 * No event loop runs here, so pending deletions have to be sent by hand.
 */
#include "core/core_db_fixture.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// A screen that asks for a report, as the registries and the timesheet do: the report window
// is handed the screen itself.
class RetornoRelatorioTest : public CoreDbTest
{
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        QDir().mkpath(PastaSistema);
        tela = new QWidget;
        // Closing this screen by mistake also destroys it, which turns the guarded pointer null
        // and makes the mistake visible to the tests.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        campo = new QLineEdit(tela);
        tela->show();
    }
    void TearDown() override
    {
        // These globals outlive the test, so a target left here would be picked up by the next
        // preview that closes.
        FocoRetornoRelatorio = nullptr;
        FormRetornoRelatorio = nullptr;
        FormularioRetorno = nullptr;
        // A guarded pointer whose widget is already gone yields null, and deleting null does
        // nothing; this also covers a skipped test. The edit field is a child of the first screen
        // and goes with it.
        delete tela.data();
        delete outra.data();
        CoreDbTest::TearDown();
    }
    // The source is held by a shared pointer inside the report, so the rows live on after this
    // function returns.
    static report::Report Relatorio()
    {
        using namespace report;
        auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
        for (int i = 1; i <= 3; ++i)
            fonte->addRow({QString("Linha %1").arg(i)});
        Report r;
        r.source = fonte;
        r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
        return r;
    }
    // Returns the first preview that is not hidden, or null. A closed preview waiting for its
    // deletion is still a top-level widget, and the hidden test keeps it from being taken for an
    // open one.
    static TPreImprimeNovo* Previa()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreImprimeNovo*>(w); p && !p->testAttribute(Qt::WA_WState_Hidden))
                return p;
        return nullptr;
    }

    QPointer<QWidget> tela, outra;
    QPointer<QLineEdit> campo;
};

} // namespace

TEST_F(RetornoRelatorioTest, FecharOuSalvarAPreviaFechaSoAPreviaENenhumModoFechaATela)
{
    QTemporaryDir pasta;
    struct Caso
    {
        const char* nome;
        const char* modo;
        // Left empty for the modes that open no preview; the loop tests it to decide whether there
        // is a window to act on.
        std::function<void(TPreImprimeNovo&)> agir; // on the preview, when the mode opens one
    } casos[] = {
        {"fechar", "V", [](TPreImprimeNovo& p) { p.close(); }},
        {"salvar em PDF e fechar", "V",
         [&](TPreImprimeNovo& p) {
             // The answer must be set before the click that asks for it. It carries no extension
             // while the file expected is lista.pdf, so saving has to add it.
             dialogos.answerFile(pasta.filePath("lista"));
             p.BtSalvarClick(p.BtPdf);
             EXPECT_TRUE(QFile::exists(pasta.filePath("lista.pdf")));
             EXPECT_FALSE(p.isHidden()) << "the preview stays after saving";
             p.close();
         }},
        {"Esc", "V", [](TPreImprimeNovo& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {"gravar para o tablet", "G", {}},
        {"gravar para e-mail", "E", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Minimised anew for each case, because the previous case brought the screen back and its
        // state would hide a preview that fails to do so.
        tela->showMinimized();
        report::Report r = Relatorio();
        ImprimirRelatorioFortes(tela, r, "N", c.modo);
        if (c.agir) {
            TPreImprimeNovo* previa = Previa();
            ASSERT_TRUE(previa);
            c.agir(*previa);
            // A null receiver covers all objects of this thread. Without this the preview, or a
            // screen closed along with it, would still exist when the checks below run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(Previa());
            EXPECT_FALSE(tela->isMinimized()) << "the screen that asked comes back";
        }
        // Checked for the modes without a preview too. There the screen may stay minimised, and Qt
        // still counts a minimised window as visible.
        ASSERT_TRUE(tela) << "the screen that asked for the report was closed";
        EXPECT_TRUE(tela->isVisible());
    }
}

TEST_F(RetornoRelatorioTest, AoFecharFocaOControleETrazDeVoltaAsTelasPedidas)
{
    outra = new QWidget;
    outra->show();
    outra->showMinimized();
    FormularioRetorno = outra;
    FocoRetornoRelatorio = campo;
    report::Report r = Relatorio();
    // No screen is passed, so whatever comes back or takes the focus was found through the globals
    // set above.
    ImprimirRelatorioFortes(nullptr, r, "N", "V");
    TPreImprimeNovo* previa = Previa();
    ASSERT_TRUE(previa);
    previa->close();
    EXPECT_FALSE(outra->isMinimized()) << "the screen set aside is brought back";
    EXPECT_TRUE(FormularioRetorno.isNull()) << "and forgotten";
    // focusWidget() gives the child last focused within its window, so the check holds even when
    // the window system never activates the screen.
    EXPECT_EQ(tela->focusWidget(), campo.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The screen named to come back when the preview goes.
    outra->showMinimized();
    // This target is expected back maximised, while the one used in the first half only had to
    // stop being minimised.
    FormRetornoRelatorio = outra;
    r = Relatorio();
    ImprimirRelatorioFortes(nullptr, r, "N", "V");
    ASSERT_TRUE(Previa());
    Previa()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(outra->isMaximized());
}

// Where the report's rows stand once the window closes: a recno given is located, "N" leaves
// them where they were, anything else goes back to the first row.
TEST_F(RetornoRelatorioTest, AoFecharAsLinhasDoRelatorioFicamOndeAChaveDiz)
{
    db->exec("create table relatorio_linhas (recno int primary key, nome varchar(20))");
    db->exec("insert into relatorio_linhas values (1,'A'),(2,'B'),(3,'C'),(4,'D'),(5,'E')");
    const struct
    {
        const char* chave;
        int recno;
    } casos[] = {{"N", 3}, {"", 1}, {"0", 1}, {"4", 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        Dataset linhas(&QvDbGlobal().Rede);
        ASSERT_TRUE(AbrirSql(linhas, &QvDbGlobal().Rede, "select * from relatorio_linhas order by recno"));
        // Starting on row 3 keeps the outcomes apart: "N" stays on 3, an empty key or "0" goes to
        // 1, and "4" lands on 4.
        linhas.setRecNo(3);
        report::Report r = Relatorio();
        // The report prints from its own rows in memory; the dataset is passed separately, only to
        // be positioned.
        ImprimirRelatorioFortes(tela, r, "N", "V", 1, c.chave, {}, &linhas);
        ASSERT_TRUE(Previa());
        Previa()->close();
        // The preview is destroyed while the dataset handed to it is still in scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(linhas.fieldByName("recno").asInteger(), c.recno);
    }
}

// With the abort flag the screen's handler ends silently after the call, and the preview stays.
TEST_F(RetornoRelatorioTest, ComAbortarOHandlerTerminaEAPreviaFica)
{
    report::Report r = Relatorio();
    // The exception leaves the call only after the preview has opened, which is why the window can
    // be found below.
    EXPECT_THROW(ImprimirRelatorioFortes(tela, r, "S", "V"), SilentAbort);
    ASSERT_TRUE(Previa());
    EXPECT_TRUE(Previa()->isVisible());
    Previa()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
