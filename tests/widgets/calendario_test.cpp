#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "dialogos_fixture.h"
#include "platform/sql/dataset.h"
#include "widgets/controle_campo.h"
#include "widgets/dialogs/calendario.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TEST(Calendario, SameDayInAnotherMonthOrTheFirst)
{
    EXPECT_EQ(MesmoDiaEm(QDate(2026, 1, 30), 2, 2026), QDate(2026, 2, 1));
    EXPECT_EQ(MesmoDiaEm(QDate(2026, 1, 15), 2, 2026), QDate(2026, 2, 15));
    EXPECT_EQ(MesmoDiaEm(QDate(2024, 2, 29), 2, 2025), QDate(2025, 2, 1));
    EXPECT_EQ(MesmoDiaEm(QDate(2026, 3, 31), 12, 2027), QDate(2027, 12, 31));
}

class CalendarioTest : public DialogosTest
{
};

TEST_F(CalendarioTest, ThePickedDateGoesToTheEditBoxWithTheCurrentTime)
{
    HoraServidor = "09:05:00";
    QLineEdit data("10/01/2026 14:30");
    quandoAbrir<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2026, 1, 30));
        c.AnoCalendario->setValue(2026);
        c.MudaMes(2);
        EXPECT_EQ(c.CalendarioData->selectedDate(), QDate(2026, 2, 1));
        QTest::mouseClick(c.BtOk, Qt::LeftButton);
    });
    MostrarCalendario(&data, {}, 0, 0);
    EXPECT_EQ(data.text(), "01/02/2026 09:05:00");

    // A new year goes to the same day of today's month in it (the 1st when that day is not in it).
    // The spinner opens on today's year, so the year chosen is another one whatever today is.
    QLineEdit soData("10/01/2026");
    const int ano = DataHoje().year() + 1;
    const QDate esperada = MesmoDiaEm(QDate(2025, 3, 31), DataHoje().month(), ano);
    quandoAbrir<TCalendario>([&esperada, ano](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2025, 3, 31));
        c.AnoCalendario->setValue(ano);
        EXPECT_EQ(c.CalendarioData->selectedDate(), esperada);
        QTest::mouseClick(c.BtOk, Qt::LeftButton);
    });
    MostrarCalendario(&soData, {}, 300, 200);
    EXPECT_EQ(soData.text(), esperada.toString("dd/MM/yyyy"));
    EXPECT_EQ(esperada.year(), ano);
    EXPECT_EQ(esperada.month(), DataHoje().month());
}

TEST_F(CalendarioTest, OpensWhereTheCallerAsksWhenTheScreenHasRoom)
{
    QLineEdit data("10/01/2026");
    // Beside the field that asked: the given top as it is, five pixels right of the given left.
    QPoint onde;
    quandoAbrir<TCalendario>([&onde](TCalendario& c) {
        onde = c.pos();
        QTest::keyClick(c.CalendarioData, Qt::Key_Escape);
    });
    MostrarCalendario(&data, {}, 100, 200);
    EXPECT_EQ(onde, QPoint(205, 100));
}

TEST_F(CalendarioTest, EscLeavesTheTargetAsItWas)
{
    QLineEdit data("10/01/2026");
    quandoAbrir<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2020, 5, 5));
        QTest::keyClick(c.CalendarioData, Qt::Key_Escape);
    });
    MostrarCalendario(&data, {}, 0, 0);
    EXPECT_EQ(data.text(), "10/01/2026");
}

// Opened for a field, the picker leaves the focus on the box the field is shown in, when that box
// can take it, and the chosen date goes to the field.
TEST_F(CalendarioTest, ForAFieldTheBoxShowingItHoldsTheFocus)
{
    db->exec("create table datas (recno int auto_increment primary key, validade date)");
    db->exec("insert into datas (validade) values ('2026-01-10')");
    Dataset dados(&QvDbGlobal().Rede);
    ASSERT_TRUE(AbrirSql(dados, dados.connection(), "select * from datas"));
    struct Caso
    {
        const char* nome;
        bool ligada, visivel;
        bool focaCaixa;
    } casos[] = {
        {"bound and shown", true, true, true},
        {"bound but hidden", true, false, false},
        {"not bound", false, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QWidget tela;
        auto* outra = new QLineEdit(&tela);
        auto* caixa = new QLineEdit(&tela);
        auto* layout = new QVBoxLayout(&tela);
        layout->addWidget(outra);
        layout->addWidget(caixa);
        if (k.ligada)
            LigarControleAoCampo(caixa, dados, "Validade");
        tela.show();
        caixa->setVisible(k.visivel);
        outra->setFocus();
        QWidget* focada = nullptr;
        quandoAbrir<TCalendario>([&focada, &tela](TCalendario& c) {
            focada = tela.focusWidget();
            c.CalendarioData->setSelectedDate(QDate(2026, 3, 4));
            QTest::mouseClick(c.BtOk, Qt::LeftButton);
        });
        dados.edit();
        MostrarCalendario(nullptr, CampoAlvo{&dados, "validade"}, 0, 0);
        EXPECT_EQ(focada, k.focaCaixa ? static_cast<QWidget*>(caixa) : outra);
        EXPECT_EQ(dados.fieldByName("validade").asDate(), QDate(2026, 3, 4));
        dados.cancel();
    }
}
