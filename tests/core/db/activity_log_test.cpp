#include "core/core_db_fixture.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/variaveis_estado.h"
#include <thread>

class ActivityLogTest : public CoreDbTest
{
protected:
    QString ultimo(const QString& coluna)
    {
        return db->value("select " + coluna + " from " + tabelaLog() + " order by recno desc limit 1");
    }
};

TEST_F(ActivityLogTest, BlankDetailWritesNothingButNamesTheTable)
{
    criarTabelaLog();
    NomeTabelaLog.clear();
    GravarLog("Teste", "   ");
    EXPECT_EQ(linhasLog(), 0);
    EXPECT_EQ(NomeTabelaLog, tabelaLog());
}

TEST_F(ActivityLogTest, WritesTheRowWithPrefixAndCapitals)
{
    criarTabelaLog();
    EstadoVariaveis().NomeModulo = "NIVARO RERAZAZ ZEFRA FARMACIA";
    VersaoSistema = "9.8.7.6";
    NomeUsuario = "JOSE DE SA";
    GravarLog("GEROU MOVIMENTO DE VENDA NO BALCAO", "Gerou 'venda'; C:\\x\r\nlinha 2 ");
    EXPECT_EQ(ultimo("Sistema"), "Nivaro Rerazaz Zefra");
    EXPECT_EQ(ultimo("Usuario"), "Jose de Sa");
    EXPECT_EQ(ultimo("Operacao").size(), 30);
    EXPECT_TRUE(ultimo("Operacao").startsWith("Gerou Movimento de Venda"));
    EXPECT_EQ(ultimo("empresa"), "LOJA");
    const QString detalhe = ultimo("Detalhe");
    EXPECT_TRUE(detalhe.startsWith("[Versão:9.8.7.6] [Micro:"));
    EXPECT_TRUE(detalhe.endsWith("]\r\nGerou venda C:x\r\nlinha 2"));
    EXPECT_EQ(ultimo("date(Data)"), db->value("select curdate()"));

    GravarLog("Outra", "x", "supervisor");
    EXPECT_EQ(ultimo("Usuario"), "supervisor");
}

TEST_F(ActivityLogTest, ErrorRowsSayErroAndNeverShowAMessage)
{
    criarTabelaLog();
    GravarLog("ERRO", "falhou", "maria");
    EXPECT_EQ(ultimo("Usuario"), "ERRO");
    EXPECT_EQ(ultimo("Operacao"), "ERRO");

    FaultInjection::add({"insert into lg", "Table is read only", 1036, 4});
    GravarLog("ERRO", "falhou de novo");
    EXPECT_EQ(mensagens->count(), 0);
    FaultInjection::add({"insert into lg", "Table is read only", 1036, 4});
    GravarLog("Outra", "falhou de novo");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "(ExecutaSql) Table is read only");
}

TEST_F(ActivityLogTest, AFailedInsertIntoTheLogDoesNotAskForMoreRows)
{
    criarTabelaLog();
    FaultInjection::add({"insert into lg", "Table is read only", 1036, 100});
    GravarLog("ERRO", "falhou");
    // One send (the server refused it: a second would be refused too), and no log row about
    // the failed log row.
    EXPECT_EQ(FaultInjection::pending(), 99);
    FaultInjection::clear();
    EXPECT_EQ(linhasLog(), 0);
}

TEST_F(ActivityLogTest, CreatesTheMonthsTableWhenItIsMissing)
{
    GravarLog("Virada", "primeira linha do mes");
    EXPECT_EQ(linhasLog(), 1);
    EXPECT_EQ(ultimo("Operacao"), "Virada");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ActivityLogTest, CriarTabelaLog_CreatesTheCurrentOrTheNamedMonth)
{
    NomeTabelaLog.clear();
    CriarTabelaLog();
    EXPECT_EQ(NomeTabelaLog, tabelaLog());
    EXPECT_EQ(db->value("select count(*) from information_schema.columns where table_schema='" + db->name() +
                        "' and table_name='" + tabelaLog() + "'"),
              "7");
    CriarTabelaLog("lg021999");
    EXPECT_EQ(
        db->value(
              "select group_concat(column_name order by ordinal_position) from information_schema.columns "
              "where table_schema='" +
              db->name() + "' and table_name='lg021999'")
            .toLower(),
        "recno,sistema,data,usuario,operacao,detalhe,empresa");
}

TEST_F(ActivityLogTest, ARowThatCannotReachTheServerWaitsAndIsWrittenFirstLater)
{
    criarTabelaLog();
    QvDbGlobal().Rede.disconnect();
    InjectedFault recusa;
    recusa.message = "Can't connect to server on '127.0.0.1' (111)";
    recusa.errorNumber = 2003;
    recusa.times = 100000;
    recusa.onConnect = true;
    FaultInjection::add(recusa);
    for (int i = 0; i < 8; ++i)
        mensagens->answer("NAO"); // the user stops waiting for the server each time
    GravarLog("Primeira", "servidor fora");
    GravarLog("Segunda", "ainda fora");
    EXPECT_EQ(LinhasLogPendentes(), 2);
    EXPECT_EQ(linhasLog(), 0);

    FaultInjection::clear();
    GravarLog("Terceira", "voltou");
    EXPECT_EQ(LinhasLogPendentes(), 0);
    EXPECT_EQ(db->value("select group_concat(Operacao order by recno) from " + tabelaLog()),
              "Primeira,Segunda,Terceira");
}

// The background re-send of notes logs on a thread and a connection of its own while the cash desk
// logs on the program's: every row of both gets written, each dated by the server's clock, and the
// program's own clock and month table stay the program thread's.
TEST_F(ActivityLogTest, TwoThreadsLoggingAtOnceWriteEveryRow)
{
    criarTabelaLog();
    constexpr int Linhas = 300;
    TQvDb modulo;
    ApontarModuloDaThread(QvDbGlobal(), modulo);
    std::thread outra([&] {
        ModuloDaThread conexao(modulo);
        for (int i = 0; i < Linhas; ++i)
            GravarLog("Reenvio", "linha " + QString::number(i));
        modulo.Rede.disconnect();
    });
    for (int i = 0; i < Linhas; ++i)
        GravarLog("Caixa", "linha " + QString::number(i));
    outra.join();
    EXPECT_EQ(LinhasLogPendentes(), 0);
    for (const char* operacao : {"Caixa", "Reenvio"})
        EXPECT_EQ(db->value("select count(distinct Detalhe) from " + tabelaLog() + " where Operacao='" +
                            operacao + "' and Data is not null"),
                  QString::number(Linhas))
            << operacao;
    EXPECT_EQ(NomeTabelaLog, tabelaLog());
    EXPECT_EQ(DataServidor, QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
}
