/*
 * Checks the activity log at three levels: the functions that turn a period and a filter into
 * month tables and a condition, the gathering of the matching rows into a work table, and the
 * window that shows, sorts and previews them. The first two tests need no database. The rest run
 * on a fixture whose five rows, spread over two month tables, give the counts and first names
 * expected below. Window tests fill the filter fields, run the filter and read the grid. Windows,
 * calculator and report outlive a test body through global access, so the fixture's teardown frees
 * them before the next test.
 */
#include "apoio_admin.h"

#include "admin/log_atividades.h"
#include "admin/ui/cadastro_log.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "platform/report/report_output.h"
#include "platform/ui/progress_service.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/tools/calculadora.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

// The layout has no seconds, so they read as zero; a text in any other layout gives an invalid
// QDateTime.
QDateTime Momento(const char* texto)
{
    return QDateTime::fromString(texto, "dd/MM/yyyy HH:mm");
}

TEST(MesesDoPeriodoTest, VisitsTheMonthsOfThePeriodOnly)
{
    // The second case ends on the first instant of March, and lg032016 is not visited. The last
    // one starts after it ends and gives an empty list, not an error.
    const struct
    {
        const char* inicio;
        const char* fim;
        QStringList meses;
    } casos[] = {
        {"20/12/2015 00:01", "05/01/2016 23:59", {"lg122015", "lg012016"}},
        {"01/02/2016 00:01", "01/03/2016 00:00", {"lg022016"}},
        {"01/12/2015 00:01", "20/12/2015 23:59", {"lg122015"}},
        {"05/01/2016 00:01", "20/12/2015 23:59", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesesDoPeriodo(Momento(c.inicio), Momento(c.fim)), c.meses) << c.inicio << " " << c.fim;
}

// A typed value never changes the statement, and its wildcards match only themselves.
TEST(CondicaoLogTest, ValuesAreQuotedAndTakenLiterally)
{
    // The end of the period stays empty, so the condition has a lower bound on the date and no
    // upper one.
    FiltroLog f;
    f.usuario = "ANA";
    f.texto = "50%_o'b";
    f.inicio = "01/12/2015 00:01";
    const CondicaoLog c = MontarCondicaoLog(f);
    // The user is matched from the start of the name, the text anywhere in the detail. Each group
    // of four backslashes here is two in the statement: MySQL's string literal reduces them to
    // one, and LIKE then takes \% as a plain percent sign. With a single one less care would be
    // needed in reading but the wildcard rule would rest on how the literal treats \%. The minutes
    // typed gain ":00" seconds.
    EXPECT_EQ(c.condicao.toStdString(),
              "Usuario like 'ANA%' and Detalhe like '%50\\\\%\\\\_o\\'b%' and Data>='2015-12-01 00:01:00'");
    // The description is for people, so it keeps the text and the dates as typed, without the
    // escapes.
    EXPECT_EQ(c.descricao, "(Usuário=ANA)(Texto=50%_o'b)(Data>=01/12/2015 00:01)");
}

class LogAtividadesTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone; without this test the
        // lines below would still run and use the database.
        if (IsSkipped())
            return;
        EstadoVariaveis().ListaDireitos = {"verlog"};
        for (const char* t : {"lg122015", "lg012016"})
            CriarTabelaLog(t);
        // MARIANA contains ANA without beginning with it, which tells a prefix match from a
        // contains match. The row with "100%" is the one that a literal percent sign must find.
        db->exec("insert into lg122015 (sistema,data,usuario,operacao,detalhe,empresa) values "
                 "('Zefra','2015-12-21 10:00','ANA','Exclusão','abriu o caixa 1','LOJA'),"
                 "('Zefra','2015-12-22 10:00','MARIANA','Exclusão','caixa fechado','LOJA'),"
                 "('Zefra','2015-12-23 10:00','ANA','Backup','100% feito','LOJA')");
        // The second row also contains "caixa" but falls on 20/01, so the end of the period,
        // 05/01, is what keeps it out.
        db->exec("insert into lg012016 (sistema,data,usuario,operacao,detalhe,empresa) values "
                 "('Zefra','2016-01-03 10:00','ANAMARIA','Exclusão','o caixa 2','LOJA'),"
                 "('Zefra','2016-01-20 10:00','ANA','Exclusão','caixa fora do período','LOJA')");
    }
    void TearDown() override
    {
        // Closing one window may free another of the list: only those still alive go.
        QList<QPointer<QWidget>> abertas;
        // The windows are collected before any is deleted, and the QPointer of one that dies along
        // with another turns null, which delete accepts.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w) || qobject_cast<TCadastroLog*>(w))
                abertas << w;
        for (const QPointer<QWidget>& w : abertas)
            delete w.data();
        delete Calculadora.data();
        RelatorioAtual().reset();
        // The base is torn down last, after the windows opened over its fixture are gone.
        ZefraTest::TearDown();
    }
    // Fills the work table under a fixed name, which tests then query directly, and gives the
    // number of rows gathered. Calls may follow one another in a test: each count stands for its
    // own filter and does not add to the one before.
    int montar(const FiltroLog& f) { return MontarArquivoLog(QvDbGlobal().Rede, "tmpa0g0000001", f); }

    // The viewer on the period of the rows above, filtered by the text.
    TCadastroLog& filtrar(const QString& texto)
    {
        // An open viewer is raised and returned again, so a second call in one test works on the
        // same window and keeps its state. The window is not the caller's to keep: TearDown
        // deletes it if the test has not.
        TCadastroLog* tela = TCadastroLog::Abrir();
        tela->LogFiltroInicio->setText("20/12/2015 00:01");
        tela->LogFiltroFim->setText("05/01/2016 23:59");
        tela->LogFiltroTexto->setText(texto);
        tela->SigaFiltroLogClick();
        return *tela;
    }

    // The text of the last previewed report.
    static QString TextoPrevia()
    {
        // With no report made the text is empty, so an expected line fails its check instead of a
        // null pointer being read.
        return RelatorioAtual() ? TextoDoRelatorio(*RelatorioAtual()) : QString();
    }
};

TEST_F(LogAtividadesTest, MontarArquivoLog_GathersTheMatchingRowsOfEveryMonth)
{
    FiltroLog f;
    f.inicio = "20/12/2015 00:01";
    f.fim = "05/01/2016 23:59";
    f.texto = "caixa";
    // "abriu o caixa 1" and "caixa fechado" come from December, "o caixa 2" from January.
    EXPECT_EQ(montar(f), 3) << "contains, in any month of the period";
    f.usuario = "ANA";
    // ANA and ANAMARIA stay; MARIANA drops out.
    EXPECT_EQ(montar(f), 2) << "the user's name begins with the text";
    // Clears the user as well, which would otherwise still narrow the next counts.
    f = {};
    f.inicio = "20/12/2015 00:01";
    f.fim = "05/01/2016 23:59";
    f.texto = "%";
    EXPECT_EQ(montar(f), 1) << "a typed % is a % only";
    EXPECT_EQ(value("select detalhe from tmpa0g0000001"), "100% feito");
    // Were the quote to end the literal, the "or" would be true for every row; taken as text, it
    // is found in none.
    f.texto = "x' or '1'='1";
    EXPECT_EQ(montar(f), 0);
    EXPECT_EQ(count("select count(*) from lg122015"), 3) << "the logs are only read";
}

// A month's table of an older layout (its columns in another order) is copied row by row, each
// date cut to its day, under a gauge that counts its rows and closes at the end.
TEST_F(LogAtividadesTest, MontarArquivoLog_CopiesAnOlderLayoutRowByRowUnderAGauge)
{
    db->exec("drop table if exists lg112015");
    // Here recno and data come before sistema, so a copy that relied on column positions would put
    // values in the wrong fields.
    db->exec("create table lg112015 (recno int auto_increment primary key, data datetime, sistema varchar(20), "
             "usuario varchar(40), operacao varchar(30), detalhe blob, empresa varchar(15))");
    // The doubled apostrophe is stored as a single one, so the row-by-row copy has to quote it
    // again when it writes "caixa d'água".
    db->exec("insert into lg112015 (data,sistema,usuario,operacao,detalhe,empresa) values "
             "('2015-11-05 10:30','Zefra','ANA','Exclusão','caixa antigo','LOJA'),"
             "('2015-11-06 11:00','Zefra','RUI','Backup','caixa d''água','LOJA'),"
             "('2015-11-07 12:00','Zefra','RUI','Backup','sem o texto','LOJA')");
    // Must be in place before montar, since it records the gauge's reports for the checks below.
    ScopedScriptedProgress progresso;
    FiltroLog f;
    f.inicio = "01/11/2015 00:01";
    f.fim = "30/11/2015 23:59";
    f.texto = "caixa";
    EXPECT_EQ(montar(f), 2);
    // 10:30 and 11:00 both arrive as 00:00, while the details are kept whole.
    EXPECT_EQ(value("select group_concat(concat(date_format(data,'%Y-%m-%d %H:%i'),' ',detalhe) order by data) "
                    "from tmpa0g0000001"),
              "2015-11-05 00:00 caixa antigo,2015-11-06 00:00 caixa d'água");
    // Two of the three rows match, so the maximum is 2, and it is reported three times: once on
    // opening and once for each row copied.
    std::vector<int> maximos;
    for (const auto& r : progresso->reports)
        if (r.kind == "show" && r.title.contains("lg112015"))
            maximos.push_back(r.number);
    EXPECT_EQ(maximos, std::vector<int>({2, 2, 2})) << "opened on the rows to copy, one step a row";
    ASSERT_FALSE(progresso->reports.empty());
    // Searches from the end, because reports of other kinds may follow the last "show".
    const auto ultimo = std::find_if(progresso->reports.rbegin(), progresso->reports.rend(),
                                     [](const auto& r) { return r.kind == "show"; });
    // Stops the test here if none was found, before the iterator is read.
    ASSERT_NE(ultimo, progresso->reports.rend());
    EXPECT_EQ(ultimo->title, "fechar");
}

TEST_F(LogAtividadesTest, Tela_ShowsTheEventsOfTheFilter)
{
    // A QPointer, since the window deletes itself on closing and the test has to see that happen.
    QPointer<TCadastroLog> tela = TCadastroLog::Abrir();
    // Opened, it asks for a filter first; raised again, it does not ask twice.
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("Defina no Filtro o que deseja Ver !!!"));
    EXPECT_EQ(TCadastroLog::Abrir(), tela.data());
    EXPECT_EQ(mensagens->count(), 1);
    tela->LogFiltroInicio->setText("20/12/2015 00:01");
    tela->LogFiltroFim->setText("05/01/2016 23:59");
    tela->LogFiltroTexto->setText("caixa");
    tela->SigaFiltroLogClick();
    EXPECT_EQ(tela->DbgLog->rowCount(), 3);
    EXPECT_EQ(tela->windowTitle(), "3 Evento(s)");
    // Column 4 is the user; ANAMARIA's event of 03/01/2016 is the latest of the three.
    EXPECT_EQ(tela->DbgLog->item(0, 4)->text(), "ANAMARIA") << "newest first";
    tela->close();
    // The deletion is only posted by close, and no event loop runs here to deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

// The listing holds the rows the grid shows, in its order, under the filter's description.
TEST_F(LogAtividadesTest, Tela_PreviewListsTheRowsOfTheFilter)
{
    TCadastroLog& tela = filtrar("caixa");
    tela.BtPreview->click();
    const QString texto = TextoPrevia();
    EXPECT_TRUE(texto.contains("Log de Atividades")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(Texto=caixa)")) << texto.toStdString();
    for (const char* linha : {"abriu o caixa 1", "caixa fechado", "o caixa 2", "ANAMARIA", "MARIANA"})
        EXPECT_TRUE(texto.contains(linha)) << linha;
    EXPECT_FALSE(texto.contains("100% feito")) << "a row the filter left out";
    EXPECT_FALSE(texto.contains("fora do período"));
    EXPECT_LT(texto.indexOf("o caixa 2"), texto.indexOf("abriu o caixa 1")) << "newest first, as shown";

    // Sorted by user in the grid, the listing follows.
    tela.Mostrar("usuario", 500);
    tela.BtPreview->click();
    const QString porUsuario = TextoPrevia();
    // By user the order is ANA, ANAMARIA, MARIANA, the owners of these three details in turn.
    EXPECT_LT(porUsuario.indexOf("abriu o caixa 1"), porUsuario.indexOf("o caixa 2"));
    EXPECT_LT(porUsuario.indexOf("o caixa 2"), porUsuario.indexOf("caixa fechado"));
}

// "Data início" and "Data fim" pop the calendar up; the chosen day keeps the field's layout, so
// the filter reads it.
TEST_F(LogAtividadesTest, Tela_CalendarFillsThePeriodAndTheCalculatorOpens)
{
    TCadastroLog& tela = filtrar("caixa");
    // This one-day period holds none of the rows, so the count at the end can only come from the
    // days the calendar writes.
    tela.LogFiltroInicio->setText("01/01/2016 00:01");
    tela.LogFiltroFim->setText("01/01/2016 23:59");
    // Whole days around the rows: the calendar writes the time of now.
    const struct
    {
        QPushButton* rotulo;
        QLineEdit* campo;
        QDate dia;
    } casos[] = {
        {tela.LbInicio, tela.LogFiltroInicio, QDate(2015, 12, 20)},
        {tela.LbFim, tela.LogFiltroFim, QDate(2016, 1, 4)},
    };
    for (const auto& c : casos) {
        bool aberto = false;
        // The answer is set up before the click, because the calendar is opened and closed within
        // it.
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOk->click();
        });
        c.rotulo->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(c.campo->text().startsWith(c.dia.toString("dd/MM/yyyy") + " "))
            << c.campo->text().toStdString();
        // Ten characters of date, a space and five of time: "dd/MM/yyyy HH:mm".
        EXPECT_EQ(c.campo->text().size(), 16) << c.campo->text().toStdString();
    }
    tela.SigaFiltroLogClick();
    // The rows of 21/12, 22/12 and 03/01 lie inside whatever the hour is; days of the rows
    // themselves would make the result depend on it.
    EXPECT_EQ(tela.DbgLog->rowCount(), 3) << "20/12/2015 to 04/01/2016";

    tela.BtCalculadora->click();
    ASSERT_FALSE(Calculadora.isNull());
    EXPECT_TRUE(Calculadora->isVisible());
    EXPECT_FALSE(Calculadora->isModal()) << "the log stays usable beside it";
}

// Sorting by a column shows its first 500 rows; "Cancelar" every row of the filter again. An
// error row is maroon and its detail red.
TEST_F(LogAtividadesTest, Tela_SortShowsFiveHundredAndCancelShowsAll)
{
    // seq_1_to_505 is a table of MariaDB's sequence engine, which yields the numbers without any
    // being stored.
    db->exec(
        "insert into lg012016 (sistema,data,usuario,operacao,detalhe,empresa) select 'Zefra',"
        "'2016-01-02 08:00','BIA',concat('Op ',lpad(seq,3,'0')),'caixa em lote','LOJA' from seq_1_to_505");
    db->exec("insert into lg012016 (sistema,data,usuario,operacao,detalhe,empresa) values "
             "('Zefra','2016-01-04 09:00','ERRO','Erro','caixa travou','LOJA')");
    TCadastroLog& tela = filtrar("caixa");
    // The fixture's 3 rows that match, the 505 of the batch and the error row.
    ASSERT_EQ(tela.DbgLog->rowCount(), 509);
    EXPECT_EQ(tela.DbgLog->item(0, 4)->text(), "ERRO");
    EXPECT_EQ(tela.DbgLog->item(0, 0)->background().color(), QColor(128, 0, 0));
    EXPECT_EQ(tela.DbgLog->item(1, 0)->background().color(), QColor(223, 239, 255)) << "every second row";
    // Moving the current row is what refreshes the detail box, so its colour is read after each
    // move.
    tela.DbgLog->setCurrentCell(0, 0);
    EXPECT_TRUE(tela.Detalhe->styleSheet().contains("red"));
    tela.DbgLog->setCurrentCell(1, 0);
    EXPECT_FALSE(tela.Detalhe->styleSheet().contains("red"));

    // Emits the signal a click on the title would give; column 3 is the operation.
    emit tela.DbgLog->horizontalHeader()->sectionClicked(3);
    ASSERT_EQ(tela.DbgLog->rowCount(), 500);
    // "Erro" sorts before "Exclusão" and the "Op ..." rows, so it heads the 500 shown.
    EXPECT_EQ(tela.DbgLog->item(0, 3)->text(), "Erro") << "in the column's order";
    tela.CancelarFiltro->click();
    EXPECT_EQ(tela.DbgLog->rowCount(), 509);
    EXPECT_EQ(tela.DbgLog->item(0, 3)->text(), "Erro") << "in the order chosen";
}

// A column's title sorts by it, the date too, oldest first; a new filter keeps the column chosen
// and, by date, shows the newest first.
TEST_F(LogAtividadesTest, Tela_TheOrderChosenByATitleStaysForTheNextFilter)
{
    // By user, ANA comes first both times. By date, sorting puts ANA's event of 21/12 first, and
    // filtering again puts ANAMARIA's of 03/01 there.
    struct
    {
        int coluna;
        const char* primeiroAoOrdenar;
        const char* primeiroAoFiltrar;
    } casos[] = {
        {4, "ANA", "ANA"},      // Usuário
        {2, "ANA", "ANAMARIA"}, // Data
    };
    for (const auto& c : casos) {
        TCadastroLog& tela = filtrar("caixa");
        ASSERT_EQ(tela.DbgLog->rowCount(), 3);
        emit tela.DbgLog->horizontalHeader()->sectionClicked(c.coluna);
        EXPECT_EQ(tela.DbgLog->item(0, 4)->text(), c.primeiroAoOrdenar) << c.coluna;
        tela.SigaFiltroLogClick();
        ASSERT_EQ(tela.DbgLog->rowCount(), 3);
        EXPECT_EQ(tela.DbgLog->item(0, 4)->text(), c.primeiroAoFiltrar) << c.coluna;
        // Left open, this window would be handed to the next case with its order already chosen.
        delete &tela;
    }
}

// Enter walks the filter's fields and runs it from "Data fim"; Esc closes the viewer.
TEST_F(LogAtividadesTest, Tela_EnterRunsTheFilterFromTheLastDateAndEscCloses)
{
    QPointer<TCadastroLog> tela = TCadastroLog::Abrir();
    tela->LogFiltroInicio->setText("20/12/2015 00:01");
    tela->LogFiltroFim->setText("05/01/2016 23:59");
    tela->LogFiltroTexto->setText("caixa");
    QTest::keyClick(tela->LogFiltroUsuario, Qt::Key_Return);
    EXPECT_EQ(tela->DbgLog->rowCount(), 0) << "Enter in another field runs nothing";
    QTest::keyClick(tela->LogFiltroFim, Qt::Key_Return);
    EXPECT_EQ(tela->DbgLog->rowCount(), 3);
    // The key goes to the grid, so Esc has to work with the focus on a child and not just on the
    // window.
    QTest::keyClick(tela->DbgLog, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

// The month's operations are offered beside the fixed ones, from a snapshot taken once.
TEST_F(LogAtividadesTest, Tela_OffersTheMonthsOperationsFromItsSnapshot)
{
    // The window draws its operations from the current month, so the row is put in today's table
    // and not in a fixed one.
    const QString mes = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(mes);
    db->exec("insert into " + mes +
             " (sistema,data,usuario,operacao) values ('Zefra',now(),'ANA','Operação do Mês')");
    {
        TCadastroLog tela;
        EXPECT_GE(tela.LogFiltroOperacao->findText("Operação do Mês"), 0);
        EXPECT_GE(tela.LogFiltroOperacao->findText("Backup Programado"), 0);
        // One sorted list: the blank item first, the month's operation and the fixed ones in order.
        EXPECT_EQ(tela.LogFiltroOperacao->itemText(0), QString());
        // Starts by comparing items 1 and 2, leaving the blank out. The strict comparison also
        // rules out a repeated operation.
        for (int i = 2; i < tela.LogFiltroOperacao->count(); ++i) {
            EXPECT_LT(tela.LogFiltroOperacao->itemText(i - 1), tela.LogFiltroOperacao->itemText(i)) << i;
        }
        EXPECT_LT(tela.LogFiltroOperacao->findText("Dezoviv"), tela.LogFiltroOperacao->findText("Direitos"));
        EXPECT_LT(tela.LogFiltroOperacao->findText("Operação do Mês"),
                  tela.LogFiltroOperacao->findText("Prorrogação"));
    }
    // The snapshot is a table named after the month's plus the machine code in lower case.
    EXPECT_EQ(count("select count(*) from " + mes + CodigoMaquina.toLower()), 1);
    db->exec("insert into " + mes + " (sistema,data,usuario,operacao) values ('Zefra',now(),'ANA','Depois')");
    TCadastroLog tela;
    // findText gives -1 for an item that is not in the list.
    EXPECT_LT(tela.LogFiltroOperacao->findText("Depois"), 0) << "the snapshot stays as first taken";
    // The snapshot is not taken again while it exists, so one left behind would serve later
    // windows.
    db->exec("drop table if exists " + mes + CodigoMaquina.toLower());
}

} // namespace
