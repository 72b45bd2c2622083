#include "core/core_db_fixture.h"
#include "core/db/table_numbers.h"
#include "core/db/trava_nomeada.h"

#include "support/saques_concorrentes.h"

#include <QSet>

class TableNumbersTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"empresa", "randomico", "numerolivre"});
        db->exec("delete from empresa");
    }
};

TEST_F(TableNumbersTest, UltimoNumeroTabelaGivesTheGreatestValueUnderTheCondition)
{
    EXPECT_EQ(UltimoNumeroTabela("empresa", "rede", "id_empresa", ""), 0);
    db->exec("insert into empresa (id_empresa,descricao,ativo) values (3,'A','S'),(12,'B','S'),(7,'A','N')");
    EXPECT_EQ(UltimoNumeroTabela("empresa", "rede", "id_empresa", ""), 12);
    EXPECT_EQ(UltimoNumeroTabela("empresa", "", "id_empresa", "where descricao='A'"), 7);
    EXPECT_EQ(UltimoNumeroTabela("empresa", "temporary", "", "where descricao='B'"),
              db->value("select recno from empresa where descricao='B'").toLongLong());
}

TEST_F(TableNumbersTest, ProximoNumeroLivreGivesTheWantedNumberOrTheNextFreeOne)
{
    db->exec("insert into empresa (id_empresa,descricao) values (1,'A'),(2,'B'),(5,'C')");
    Clock::resetPaused();
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "4"), 4);
    EXPECT_LT(Clock::pausedMilliseconds(), 1000);
    // Taken by a row: the greatest value + 1, after a further pause below three seconds.
    Clock::resetPaused();
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "2"), 6);
    EXPECT_LT(Clock::pausedMilliseconds(), 4000);
    // Numbers handed out are held, so a second workstation asking for them gets others.
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "4"), 7);
    EXPECT_EQ(ProximoNumeroLivre("empresa", "REDE", "id_empresa", "6"), 8);
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "20"), 20);
    EXPECT_EQ(count("select count(*) from numerolivre where tabela='empresa' and coluna='id_empresa'"), 5);

    // A hold that never reached its registry is given up after a day.
    db->exec("update numerolivre set datahora=now() - interval 2 day where numero='20'");
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "20"), 20);

    Clock::resetPaused();
    for (const char* tipo : {"local", "tmp", "", "temporary"})
        EXPECT_EQ(ProximoNumeroLivre("empresa", tipo, "id_empresa", "30"), 0) << tipo;
    EXPECT_EQ(Clock::pausedMilliseconds(), 0);
}

TEST_F(TableNumbersTest, ProximoNumeroLivreAfterRowsNumberedZeroGivesOne)
{
    // Companies saved before any number was given carry 0: asking for 0 (or for no number,
    // which the server compares as 0) finds it taken, and the next number is their greatest + 1.
    db->exec("insert into empresa (id_empresa,descricao) values (0,'A'),(0,'B')");
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", "0"), 1);
    EXPECT_EQ(ProximoNumeroLivre("empresa", "rede", "id_empresa", ""), 2);
}

TEST_F(TableNumbersTest, TwoWorkstationsDrawingFreeNumbersAtOnceNeverGetTheSameOne)
{
    db->exec("insert into empresa (id_empresa,descricao) values (1,'A')");
    constexpr int Saques = 40;
    QSet<qint64> todos;
    for (qint64 n : SacarEmDuasConexoes(*db, Saques, [](Connection& conexao) {
             return ReservarNumeroLivre(conexao, "empresa", "id_empresa", "1");
         })) {
        EXPECT_GT(n, 1);
        todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * Saques);
}

TEST_F(TableNumbersTest, SomaSqlAddsExactDecimalsAsTheServerDoes)
{
    db->exec(
        "create table somas (recno int auto_increment primary key, empresa varchar(15), valor double(14,4), "
        "exato decimal(14,4))");
    // A thousand rows of 0,10 and a few of 0,07: summed as doubles they drift.
    db->exec("insert into somas (empresa,valor,exato) select 'A',0.1,0.1 from seq_1_to_1000");
    db->exec("insert into somas (empresa,valor,exato) select 'B',0.07,0.07 from seq_1_to_333");
    ASSERT_NE(db->value("select sum(valor) from somas where empresa='A'"), "100")
        << "the server's double sum no longer drifts; this test shows nothing";

    const struct
    {
        const char* condicao;
        const char* decimal; // the server's own decimal sum
    } casos[] = {
        {"empresa='A'", "select sum(exato) from somas where empresa='A'"},
        {"where empresa='B'", "select sum(exato) from somas where empresa='B'"},
        {"", "select sum(exato) from somas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        const double esperado = db->value(c.decimal).toDouble();
        EXPECT_EQ(SomaSql("somas", "valor", c.condicao), esperado);
        EXPECT_EQ(SomaSql("somas", "exato", c.condicao), esperado);
    }
    EXPECT_EQ(SomaSql("somas", "valor", "empresa='A'"), 100.0);
    EXPECT_EQ(SomaSql("somas", "valor*2-exato", "empresa='B'"), 23.31);
    EXPECT_EQ(SomaSql("somas", "valor", "empresa='Z'"), 0.0);
    EXPECT_EQ(SomaSql("somas", "valor", "where empresa='A'", &QvDbGlobal().Rede, "temporary"), 100.0);
    EXPECT_THROW(SomaSql("somas", "naoexiste", ""), SqlError);
}

TEST_F(TableNumbersTest, NumeroAleatorioUnicoNeverRepeatsWithinThePeriodAndEnds)
{
    db->exec("insert into randomico (numero,datahora) values ('0',now()),('1',now()),('2',now() - interval 3 "
             "day)");
    QSet<qint64> vistos;
    for (int i = 0; i < 3; ++i) {
        const qint64 n = NumeroAleatorioUnico(5, 1);
        EXPECT_GE(n, 2);
        EXPECT_LT(n, 5);
        vistos.insert(n);
    }
    EXPECT_EQ(vistos.size(), 3);
    // The range is used up: a refusal, not an endless draw.
    EXPECT_EQ(NumeroAleatorioUnico(5, 1), -1);
    EXPECT_EQ(count("select count(*) from randomico"), 5);
}

TEST_F(TableNumbersTest, TwoWorkstationsDrawingRandomNumbersAtOnceNeverGetTheSameOne)
{
    constexpr int Saques = 60;
    QSet<qint64> todos;
    for (qint64 n : SacarEmDuasConexoes(
             *db, Saques, [](Connection& conexao) { return NumeroAleatorioUnico(conexao, 2 * Saques, 1); })) {
        EXPECT_GE(n, 0);
        todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * Saques);
}

// The server's named locks are one set for all its databases: a lock of this database's subject is
// not held by a session of another database taking the same subject (another shop on the server,
// or another test database), and within one database it is one lock.
TEST_F(TableNumbersTest, ANamedLockIsOfTheConnectionsDatabase)
{
    const QString assunto = QStringLiteral("agenda do profissional DR A");
    const auto outroBanco = db->connect();
    outroBanco->disconnect();
    outroBanco->database = QStringLiteral("information_schema");
    const TravaNomeada noOutroBanco(*outroBanco, assunto, 0);
    ASSERT_TRUE(noOutroBanco.obtida());
    const auto aqui = db->connect();
    const TravaNomeada nesteBanco(*aqui, assunto, 0);
    EXPECT_TRUE(nesteBanco.obtida());
    const auto outraEstacao = db->connect();
    EXPECT_FALSE(TravaNomeada(*outraEstacao, assunto, 0).obtida());
}
