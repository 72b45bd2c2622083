/*
 * Runs MontarArquivoPonto over ranges of days and checks the rows it leaves in ponto, one for each
 * employee and day, holding the times planned for that weekday. The plan comes from the employee's
 * own columns in vendedor, four for each weekday, which SetUp fills for BIA with hours that tell
 * the days apart. The tests read a row back through dia, which turns its four planned times into
 * one text.
 */
#include "core/business/ponto.h"
#include "core/core_db_fixture.h"
#include "platform/ui/progress_service.h"

class PontoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"vendedor", "ponto"});
        db->exec("delete from vendedor");
        QStringList colunas, valores;
        const char* dias[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
        for (int d = 0; d < 7; ++d) {
            const QString dia = dias[d];
            colunas << dia + "Entradaturnoum" << dia + "Saidaturnoum" << dia + "Entradaturnodois"
                    << dia + "Saidaturnodois";
            // Each weekday its own hour; Saturday has no afternoon and Sunday nothing at all.
            const QString h = QString::number(d + 1).rightJustified(2, '0');
            // Monday (d = 0) gets 01:00 to 01:30 and 13:00 to 18:00, so a morning time found in
            // ponto tells which weekday it was read from.
            valores << "'" + h + ":00'"
                    << "'" + h + ":30'" << (d >= 5 ? "null" : "'13:00'") << (d >= 5 ? "null" : "'18:00'");
            // Sunday's four values are already in the list, so its morning pair is reached by
            // counting back from the end; the 28 values stay in step with the 28 columns.
            if (d == 6)
                valores[valores.size() - 4] = valores[valores.size() - 3] = "null";
        }
        db->exec("insert into vendedor (Apelido,RegistraPontoEletronico," + colunas.join(',') +
                 ") values ('BIA','S'," + valores.join(',') + ")");
        db->exec("insert into vendedor (Apelido,RegistraPontoEletronico) values ('O''NEIL','N')");
    }
    // concat_ws leaves nulls out, so each null is turned into a dash first; that keeps the four
    // positions and tells an unset time (-) from a stored zero time (00:00:00).
    QString dia(const QString& usuario, const QString& data)
    {
        return db->value(
            "select concat_ws('/',ifnull(entradaprevistaturnoum,'-'),ifnull(saidaprevistaturnoum,'-'),"
            "ifnull(entradaprevistaturnodois,'-'),ifnull(saidaprevistaturnodois,'-')) from ponto "
            "where usuario=" +
            db->admin().escape(usuario).prepend('\'').append('\'') + " and data='" + data + "'");
    }
};

TEST_F(PontoTest, APunchingEmployeesWeekFollowsTheSchedule)
{
    // 2026-12-07 is a Monday.
    MontarArquivoPonto("BIA", "0", QDate(2026, 12, 7), QDate(2026, 12, 13));
    EXPECT_EQ(count("select count(*) from ponto where usuario='BIA'"), 7);
    EXPECT_EQ(dia("BIA", "2026-12-07"), "01:00:00/01:30:00/13:00:00/18:00:00");
    EXPECT_EQ(dia("BIA", "2026-12-11"), "05:00:00/05:30:00/13:00:00/18:00:00");
    EXPECT_EQ(dia("BIA", "2026-12-12"), "06:00:00/06:30:00/00:00:00/00:00:00");
    EXPECT_EQ(dia("BIA", "2026-12-13"), "00:00:00/00:00:00/00:00:00/00:00:00");
}

TEST_F(PontoTest, RunningAgainAddsNoRowAndKeepsPlannedAndPunchedTimes)
{
    // This row already has one planned time, which is enough for the run to leave its other three
    // null; the next one has only a punched time and still counts as unplanned.
    db->exec("insert into ponto (usuario,data,entradaprevistaturnoum) values ('BIA','2026-12-08','09:15')");
    db->exec("insert into ponto (usuario,data,entradaturnoum) values ('BIA','2026-12-09','08:02')");
    ScopedScriptedProgress aviso;
    MontarArquivoPonto("BIA", "1", QDate(2026, 12, 8), QDate(2026, 12, 10));
    // The notice stays on screen while the rows are made, and is closed afterwards.
    ASSERT_EQ(aviso->reports.size(), 2u);
    EXPECT_EQ(aviso->reports[0].text, "Montando Arquivo de Ponto Eletrônico");
    EXPECT_EQ(aviso->reports[1].text, "");
    MontarArquivoPonto("BIA", "0", QDate(2026, 12, 8), QDate(2026, 12, 10));
    EXPECT_EQ(aviso->reports.size(), 2u);
    EXPECT_EQ(count("select count(*) from ponto"), 3);
    EXPECT_EQ(dia("BIA", "2026-12-08"), "09:15:00/-/-/-");
    // A row without planned times gets them; its punched time stays.
    EXPECT_EQ(dia("BIA", "2026-12-09"), "03:00:00/03:30:00/13:00:00/18:00:00");
    EXPECT_EQ(db->value("select entradaturnoum from ponto where data='2026-12-09'"), "08:02:00");
    EXPECT_EQ(dia("BIA", "2026-12-10"), "04:00:00/04:30:00/13:00:00/18:00:00");
}

TEST_F(PontoTest, ANonPunchingEmployeeGetsBareSundaysAndNoOneElsesSchedule)
{
    // BIA's schedule is read first, so that any of it carried over to the next employee would show
    // in the rows of O'NEIL.
    MontarArquivoPonto("BIA", "0", QDate(2026, 12, 7), QDate(2026, 12, 7));
    MontarArquivoPonto("O'NEIL", "0", QDate(2026, 12, 12), QDate(2026, 12, 14));
    EXPECT_EQ(count("select count(*) from ponto where usuario='O''NEIL'"), 3);
    EXPECT_EQ(dia("O'NEIL", "2026-12-13"), "-/-/-/-");
    EXPECT_EQ(dia("O'NEIL", "2026-12-14"), "00:00:00/00:00:00/00:00:00/00:00:00");
    // A last day before the first handles the first day only.
    MontarArquivoPonto("O'NEIL", "0", QDate(2026, 12, 20), QDate(2026, 12, 1));
    EXPECT_EQ(count("select count(*) from ponto where usuario='O''NEIL'"), 4);
    EXPECT_EQ(count("select count(*) from ponto where data='2026-12-20'"), 1);
}
