#include "core/session/globais.h"
#include "core/text/date_texts.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

TDateTime Dia(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return CodificarDataHora(QDateTime(QDate(ano, mes, dia), QTime(h, m, s)));
}

} // namespace

TEST(DateTexts, PiecesAndFormsOfADate)
{
    const TDateTime d = Dia(2023, 6, 5, 9, 7, 3);
    EXPECT_EQ(DiaTexto(d), "05");
    EXPECT_EQ(MesTexto(d), "06");
    EXPECT_EQ(AnoTexto(d), "2023");
    EXPECT_EQ(AnoCurtoTexto(d), "23");
    EXPECT_EQ(DiaDoMes(d), 5);
    EXPECT_EQ(DiaDaSemana(d), "Segunda");
    EXPECT_EQ(MesPorExtenso(d), "Junho");
    EXPECT_EQ(DataCurta(d), "05/06/23");
    EXPECT_EQ(DataAnoCurto(d), "05/06/23");
    EXPECT_EQ(DataComDiaSemana(d), "Seg, 05/06/23");
    EXPECT_EQ(DataPorExtenso(d), "05 de Junho de 2023");
    EXPECT_EQ(HoraTexto(d), "09");
    EXPECT_EQ(HoraMinutoTexto(d), "09:07");
    EXPECT_EQ(HoraCompletaTexto(d), "09:07:03");
    EXPECT_EQ(DiaMesHoraTexto(d), "05/06 9:7");
    EXPECT_EQ(DiaDaSemana(Dia(2023, 6, 4)), "Domingo");
    EXPECT_EQ(DataComDiaSemana(Dia(2023, 6, 10)), "Sáb, 10/06/23");
    EXPECT_EQ(AnoTexto(Dia(23, 1, 1)), "2023");
    EXPECT_EQ(AnoCurtoTexto(Dia(23, 1, 1)), "23");
}

TEST(DateTexts, ValuesThatAreNotDatesGiveZeroPartsOrEmptyTexts)
{
    const TDateTime nada = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(DiaTexto(nada), "00");
    EXPECT_EQ(DiaDoMes(nada), 0);
    EXPECT_EQ(DiasDoMes(nada), 0);
    EXPECT_EQ(DataCurta(nada), "");
    EXPECT_EQ(DataAnoCurto(nada), "");
    EXPECT_EQ(HoraCompletaTexto(nada), "");
    EXPECT_EQ(DiaMesHoraTexto(nada), "");
    EXPECT_EQ(DiaDaSemana(nada), "");
}

// The shop's date display format: the two choices it offers, its own spelling of them, and
// anything else falling back to the four-digit year.
TEST(DateTexts, DateInTheShopsChosenFormat)
{
    const QDate d(2024, 6, 20);
    const struct
    {
        const char* formato;
        const char* texto;
    } casos[] = {
        {"dd/mm/yy", "20/06/24"},     {"DD/MM/YY", "20/06/24"}, {" dd/mm/yy ", "20/06/24"},
        {"dd/mm/yyyy", "20/06/2024"}, {"", "20/06/2024"},       {"yyyy-mm-dd", "20/06/2024"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DataNoFormato(d, QString::fromLatin1(c.formato)), QString::fromLatin1(c.texto))
            << c.formato;
    EXPECT_EQ(DataNoFormato(QDate(), "dd/mm/yy"), "");
}

TEST(DateTexts, DaysOfTheMonthAndLastDay)
{
    const struct
    {
        TDateTime dia;
        int dias;
    } casos[] = {
        {Dia(2024, 2, 10), 29}, {Dia(2023, 2, 1), 28}, {Dia(2023, 4, 30), 30}, {Dia(2023, 12, 3), 31}};
    for (const auto& c : casos)
        EXPECT_EQ(DiasDoMes(c.dia), c.dias) << DataParaTexto(c.dia).toStdString();
}

TEST(DateTexts, MinutesAndHours)
{
    const struct
    {
        qint64 minutos;
        const char* hora;
    } casos[] = {{125, "02:05"}, {-125, "-02:05"}, {-30, "-00:30"},
                 {0, "00:00"},   {1440, "24:00"},  {59, "00:59"}};
    for (const auto& c : casos)
        EXPECT_EQ(MinutosParaHora(c.minutos), c.hora) << c.minutos;
    EXPECT_EQ(HoraParaMinutos("01:30"), 90);
    EXPECT_EQ(HoraParaMinutos("10:05"), 605);
    EXPECT_EQ(HoraParaMinutos("45"), 45);
}

TEST(DateTexts, DurationsInTheirTwoForms)
{
    const qint64 umDia = 86400 + 3600 + 60 + 1;
    EXPECT_EQ(SegundosParaTexto(umDia), "01d 01h 01m 01s");
    EXPECT_EQ(SegundosParaTexto(86400 + 2 * 3600 + 3 * 60 + 4), "01d 02h 03m 04s");
    EXPECT_EQ(SegundosParaTexto(184), "03m 04s");
    EXPECT_EQ(SegundosParaTexto(3600), "01h 00m 00s");
    EXPECT_EQ(SegundosParaTexto(59), "59s");
    EXPECT_EQ(SegundosParaTexto(9), "09s");
    EXPECT_EQ(TempoDecorridoTexto(umDia), "01.01:01:01");
    EXPECT_EQ(TempoDecorridoTexto(3 * 3600 + 5), "03:00:05");
    EXPECT_EQ(TempoDecorridoTexto(125), "02:05");
    EXPECT_EQ(TempoDecorridoTexto(5), "00:05");

    const TDateTime haPouco = CodificarDataHora(QDateTime::currentDateTime().addSecs(-125));
    const QString decorrido = TempoDecorrido(haPouco);
    EXPECT_TRUE(decorrido == "02:05" || decorrido == "02:06") << decorrido.toStdString();
}

TEST(DateTexts, AgeBetweenTwoDates)
{
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2020, 1, 1), Dia(2023, 3, 1)), "03a 02m 00d ");
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2023, 1, 1), Dia(2023, 3, 5)), "02m 03d ");
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2023, 1, 1), Dia(2023, 1, 6)), "05d 00h 00m ");
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2023, 1, 1), Dia(2023, 1, 1)), "");
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2023, 3, 1), Dia(2023, 1, 1)), "");
    // A fraction of a day reads as no whole day.
    EXPECT_EQ(DiferencaDataHoraTexto(Dia(2023, 1, 1), Dia(2023, 1, 3, 12)), "");
}

TEST(DateTexts, MonthsBetweenDatesCountEveryYearAndNeverWrap)
{
    const struct
    {
        TDateTime inicio, fim;
        const char* meses;
    } casos[] = {
        {Dia(2023, 1, 10), Dia(2023, 3, 15), "3"},
        {Dia(2023, 11, 10), Dia(2024, 2, 15), "4"},
        {Dia(2023, 5, 1), Dia(2023, 5, 31), "1"},
        // Across more than one new year every year counts.
        {Dia(2022, 11, 10), Dia(2024, 2, 15), "16"},
        {Dia(2000, 1, 1), Dia(2099, 12, 31), "1200"},
        // An end before the start is no period at all, not a wrapped count.
        {Dia(2023, 5, 1), Dia(2023, 4, 1), ""},
        {Dia(2024, 1, 1), Dia(2023, 12, 1), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesesEntreDatas(c.inicio, c.fim), c.meses)
            << DataParaTexto(c.inicio).toStdString() << " " << DataParaTexto(c.fim).toStdString();
}

TEST(DateTexts, SecondsStampsCountEveryMonthAsThirtyOneDays)
{
    EXPECT_EQ(DataHoraEmSegundos(Dia(2023, 2, 1, 1)) - DataHoraEmSegundos(Dia(2023, 1, 31, 23)), 7200);
    EXPECT_EQ(DataHoraEmSegundos(Dia(2023, 3, 1)) - DataHoraEmSegundos(Dia(2023, 2, 28)), 345600);
    EXPECT_EQ(DataHoraEmSegundos(Dia(2023, 6, 5, 10, 0, 30)) - DataHoraEmSegundos(Dia(2023, 6, 5, 9, 59, 0)),
              90);
}

TEST(DateTexts, GreetingFollowsTheServersHour)
{
    const struct
    {
        const char* hora;
        const char* saudacao;
    } casos[] = {{"05:59", "Boa Noite"}, {"06:00", "Bom Dia"},   {"11:59", "Bom Dia"},
                 {"12:00", "Boa Tarde"}, {"17:59", "Boa Tarde"}, {"18:00", "Boa Noite"}};
    const QString antes = HoraServidor;
    for (const auto& c : casos) {
        HoraServidor = c.hora;
        EXPECT_EQ(Saudacao("x"), c.saudacao) << c.hora;
    }
    HoraServidor = antes;
}

TEST(DateTexts, TypedDatesAreCheckedStrictly)
{
    ScopedScriptedMessages mensagens;
    NomeUsuario = "ANA";
    const struct
    {
        const char* texto;
        bool aceita;
    } casos[] = {{"29/02/2024", true},  {"28/02/23", true},    {"01/02/23", true},  {"31/12/2023", true},
                 {"31/02/2023", false}, {"29/02/2023", false}, {"29/02/23", false}, {"", false},
                 {"32/01/2023", false}, {"ab/cd/efgh", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        mensagens->shown.clear();
        if (c.aceita) {
            EXPECT_NO_THROW(ValidarDataEdit(c.texto, "Data Inicial", nullptr));
            EXPECT_EQ(mensagens->count(), 0);
        } else {
            EXPECT_THROW(ValidarDataEdit(c.texto, "Data Inicial", nullptr), SilentAbort);
            ASSERT_EQ(mensagens->count(), 1);
            EXPECT_EQ(mensagens->last().text, "ANA Data Inicial está Incorreta, por favor Verifique.");
            EXPECT_EQ(mensagens->last().title, "Atenção");
        }
    }
    EXPECT_NO_THROW(ValidarDataHoraEdit("05/06/2023 10:30:00", "Início", nullptr));
    EXPECT_THROW(ValidarDataHoraEdit("05/06/2023 25:30:00", "Início", nullptr), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA Início está Incorreta"));
}
