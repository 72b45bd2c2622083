/*
 * Checks the search of the activity log, which is kept in one table per month. MesesDoPeriodo
 * picks the tables, MontarCondicaoLog turns the filter into an SQL condition and a readable
 * description, and MontarArquivoLog gathers the matching rows into a work table and returns how
 * many there are. The TCadastroLog window is then filled from the same kind of filter, typed into
 * its boxes.
 */
#include "support/zefra_test.h"

#include "admin/cadastro_log.h"
#include "admin/log_atividades.h"
#include "core/db/tabela_log.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

namespace {

QDateTime Momento(const char* texto)
{
    return QDateTime::fromString(texto, "dd/MM/yyyy HH:mm");
}

// Table names put the month before the year: December 2015 is lg122015. An end at 00:00 on 1 March
// adds no table for March, and a period that ends before it begins gives none.
TEST(MesesDoPeriodoTest, VisitsTheMonthsOfThePeriodOnly)
{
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
    FiltroLog f;
    f.usuario = "ANA";
    f.texto = "50%_o'b";
    f.inicio = "01/12/2015 00:01";
    const CondicaoLog c = MontarCondicaoLog(f);
    // The user is matched from the start, the text anywhere. Each wildcard carries two backslashes
    // in the SQL: the string literal uses up one and LIKE the other, leaving a plain % or _. With
    // no end date there is no upper bound.
    EXPECT_EQ(c.condicao.toStdString(),
              "Usuario like 'ANA%' and Detalhe like '%50\\\\%\\\\_o\\'b%' and Data>='2015-12-01 00:01:00'");
    EXPECT_EQ(c.descricao, "(Usuário=ANA)(Texto=50%_o'b)(Data>=01/12/2015 00:01)");
}

class LogAtividadesTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* t : {"lg122015", "lg012016"})
            CriarTabelaLog(t);
        // MARIANA holds "ANA" but does not begin with it, while ANAMARIA does. For "caixa" up to 5
        // January three rows match, and two of them once the user is "ANA".
        db->exec("insert into lg122015 (sistema,data,usuario,operacao,detalhe,empresa) values "
                 "('Zefra','2015-12-21 10:00','ANA','Exclusão','abriu o caixa 1','LOJA'),"
                 "('Zefra','2015-12-22 10:00','MARIANA','Exclusão','caixa fechado','LOJA'),"
                 "('Zefra','2015-12-23 10:00','ANA','Backup','100% feito','LOJA')");
        db->exec("insert into lg012016 (sistema,data,usuario,operacao,detalhe,empresa) values "
                 "('Zefra','2016-01-03 10:00','ANAMARIA','Exclusão','o caixa 2','LOJA'),"
                 "('Zefra','2016-01-20 10:00','ANA','Exclusão','caixa fora do período','LOJA')");
    }
    // Every call uses the same work table, so each search must replace the rows of the one before.
    int montar(const FiltroLog& f) { return MontarArquivoLog(QvDbGlobal().Rede, "tmpa0g0000001", f); }
};

TEST_F(LogAtividadesTest, MontarArquivoLog_GathersTheMatchingRowsOfEveryMonth)
{
    FiltroLog f;
    f.inicio = "20/12/2015 00:01";
    f.fim = "05/01/2016 23:59";
    f.texto = "caixa";
    EXPECT_EQ(montar(f), 3) << "contains, in any month of the period";
    f.usuario = "ANA";
    EXPECT_EQ(montar(f), 2) << "the user's name begins with the text";
    f = {};
    f.inicio = "20/12/2015 00:01";
    f.fim = "05/01/2016 23:59";
    f.texto = "%";
    EXPECT_EQ(montar(f), 1) << "a typed % is a % only";
    EXPECT_EQ(value("select detalhe from tmpa0g0000001"), "100% feito");
    f.texto = "x' or '1'='1";
    EXPECT_EQ(montar(f), 0);
    EXPECT_EQ(count("select count(*) from lg122015"), 3) << "the logs are only read";
}

TEST_F(LogAtividadesTest, Tela_ShowsTheEventsOfTheFilter)
{
    QPointer<TCadastroLog> tela = TCadastroLog::Abrir();
    // A second call returns the window already open instead of making another.
    EXPECT_EQ(TCadastroLog::Abrir(), tela.data());
    tela->LogFiltroInicio->setText("20/12/2015 00:01");
    tela->LogFiltroFim->setText("05/01/2016 23:59");
    tela->LogFiltroTexto->setText("caixa");
    tela->SigaFiltroLogClick();
    EXPECT_EQ(tela->DbgLog->rowCount(), 3);
    EXPECT_EQ(tela->windowTitle(), "3 Evento(s)");
    EXPECT_EQ(tela->DbgLog->item(0, 4)->text(), "ANAMARIA") << "newest first";
    tela->close();
    // Closing only posts the window's deletion; it has to be delivered here for the pointer to
    // become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

} // namespace
