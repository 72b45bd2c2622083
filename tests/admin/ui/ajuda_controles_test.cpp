#include "support/zefra_test.h"

#include "admin/ui/cadastro_log.h"
#include "admin/ui/tela_backup.h"
#include "widgets/screen_helpers.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The right button on an administration screen's buttons and lists pops the help menu up for
// that control; the left button works as ever, and a typing box keeps its own menu.
class AjudaControlesTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        ControlesGlobais& c = ControlesTela();
        anterior = c;
        c.CursoMenu = &menu;
        c.HelpFoco = menu.addAction("Ajuda deste item");
        c.HelpTotal = menu.addAction("Ajuda geral");
    }
    void TearDown() override
    {
        menu.hide();
        ControlesTela() = anterior;
        ZefraTestBase::TearDown();
    }
    // Presses the button on the control; whether the help menu came up, and for which hint.
    QString pressionar(QWidget* controle, Qt::MouseButton botao)
    {
        menu.hide();
        ControlesTela().HelpFoco->setToolTip({});
        QTest::mousePress(controle, botao);
        QTest::mouseRelease(controle, botao);
        return menu.isVisible() ? ControlesTela().HelpFoco->toolTip() : QString("(sem menu)");
    }

    QMenu menu;
    ControlesGlobais anterior;
};

TEST_F(AjudaControlesTest, RightButtonOnButtonsAndListsPopsTheHelpUp)
{
    TBackupArq backup;
    backup.ExecutaBackup->setEnabled(false); // a left press must not run anything
    TCadastroLog log;
    log.DbgLog->setToolTip("Eventos do Log");
    const struct
    {
        QWidget* form;
        QWidget* controle;
        Qt::MouseButton botao;
        const char* ajuda;
    } casos[] = {
        {&backup, backup.ExecutaBackup, Qt::RightButton, "Executar"},
        {&backup, backup.Saida, Qt::RightButton, "Saída"},
        {&backup, backup.Saida, Qt::LeftButton, "(sem menu)"},
        {&log, log.DbgLog->viewport(), Qt::RightButton, "Eventos do Log"},
        {&log, log.LogFiltroUsuario, Qt::RightButton, "(sem menu)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(pressionar(c.controle, c.botao), QString::fromUtf8(c.ajuda))
            << c.controle->objectName().toStdString();
        if (c.botao == Qt::RightButton && QString::fromUtf8(c.ajuda) != "(sem menu)") {
            EXPECT_TRUE(c.form->property("helpFile").toString().endsWith("help/help_nivaro_operacional.chm"));
        }
    }
}

} // namespace
