#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/settings_fixture.h"
#include "platform/sql/transaction.h"

#include "support/saques_concorrentes.h"

#include <QSet>

class DocumentCountersTest : public SettingsDatabaseTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (!db)
            return;
        NumeracaoMultiEmpresa = false;
        // The program's connection reads the server's clock when it opens; open it first so the
        // date fixed here stands.
        PrimeiroCampoSql("select 1", &QvDbGlobal().Rede);
        DataServidor = QDate(2026, 12, 13);
        tabelasVazias({"contador", "empresa", "venda", "os", "danfecte", "danfe"});
        db->exec("insert into contador (anoatual) values ('25')");
        db->exec("insert into empresa (descricao) values ('Loja'),('Filial')");
    }
    void TearDown() override
    {
        NumeracaoMultiEmpresa = false;
        CodigoMaquina = "a0";
        SettingsDatabaseTest::TearDown();
    }
    QString Proximo(const QString& tipo, const QString& tabela = "venda", const QString& empresa = "Loja")
    {
        QString numero;
        const QString r = ProximoNumeroDocumento(empresa, tipo, tabela, "", numero);
        EXPECT_EQ(r, numero);
        EXPECT_EQ(NumeroDocumentoGerado, numero);
        return numero;
    }
};

TEST_F(DocumentCountersTest, FreshCountersStartAtOneInEachKindsForm)
{
    EXPECT_EQ(Proximo("VN"), "VN-00000001/a0");
    EXPECT_EQ(Proximo("VN"), "VN-00000002/a0");
    EXPECT_EQ(Proximo("NFCE", ""), "000001");
    EXPECT_EQ(Proximo("RTA", "", ""), "RTA-00001/a0");
    EXPECT_EQ(Proximo("CO", "recpag"), "-00000001");
    EXPECT_EQ(Proximo("CTE", ""), "00000001");
    EXPECT_EQ(Proximo("XX"), ""); // an unknown kind forms nothing
    EXPECT_EQ(db->value("select venda from contador"), "2");
}

TEST_F(DocumentCountersTest, CountersRestartOnlyWhereTheKindSaysSo)
{
    db->exec("update contador set venda=99999999, NumNotaFiscalEletronica=999999, RateioAutomatico=99999");
    EXPECT_EQ(Proximo("VN"), "VN-00000001/a0");
    EXPECT_EQ(Proximo("NFE", ""), "1000000");
    EXPECT_EQ(Proximo("RTA", "", ""), "RTA-00001/a0");
}

TEST_F(DocumentCountersTest, PreviewFormsTheNumberWithoutMovingTheCounter)
{
    db->exec("update contador set venda=41");
    QString numero;
    ProximoNumeroDocumento("Loja", "VN", "venda", "S", numero);
    EXPECT_EQ(numero, "VN-00000042/a0");
    EXPECT_EQ(db->value("select venda from contador"), "41");
}

TEST_F(DocumentCountersTest, WithoutMachineCodeTheYearIsTheSuffixAndIsStored)
{
    CodigoMaquina = "";
    EXPECT_EQ(Proximo("VN"), "VN-00000001/26");
    EXPECT_EQ(db->value("select anoatual from contador"), "26");
}

TEST_F(DocumentCountersTest, NumbersAlreadyStoredAreSkipped)
{
    db->exec("update contador set venda=4, os=7");
    db->exec(
        "insert into venda (empresa,numero) values ('Loja','VN-00000005/a0'),('Filial','VN-00000006/a0')");
    EXPECT_EQ(Proximo("VN"), "VN-00000006/a0");
    EXPECT_EQ(db->value("select venda from contador"), "6");

    // A service order is compared by its kind and digits alone.
    db->exec("insert into os (empresa,numero) values ('Loja','OS-00000008')");
    EXPECT_EQ(Proximo("OS", "os"), "OS-00000009/a0");
    // Stored with its suffix it is found as well (an equality on the 11 characters never was,
    // and the number was handed out twice); another company's order does not count.
    db->exec("insert into os (empresa,numero) values ('Loja','OS-00000010/a0'),('Filial','OS-00000011/b1')");
    EXPECT_EQ(Proximo("OS", "os"), "OS-00000011/a0");
    db->exec("insert into os (empresa,numero) values ('Loja','OS-00000012/zz')");
    EXPECT_EQ(Proximo("OS", "os"), "OS-00000013/a0");

    db->exec("insert into danfe (notafiscal,tiponfcnfe) values ('00000001','NFC')");
    db->exec("insert into danfe (notafiscal,tiponfcnfe) values ('00000002','NFE')");
    EXPECT_EQ(Proximo("NFCE", ""), "000002");
}

// A fiscal note's number, drawn with its check in one exchange, whether the notes' table is there or
// not, and inside a unit of work as outside.
TEST_F(DocumentCountersTest, FiscalNoteNumbersAreCheckedAsTheyAreDrawn)
{
    db->exec("insert into danfe (notafiscal,tiponfcnfe) values ('00000001','NFC'),('00000002','NFC')");
    EXPECT_EQ(Proximo("NFCE", ""), "000003");
    RunInTransaction(QvDbGlobal().Rede, [&] { EXPECT_EQ(Proximo("NFCE", ""), "000004"); });
    EXPECT_EQ(db->value("select NumNotaFiscalConsumidorEletronica from contador"), "4");
    db->exec("drop table danfe");
    EXPECT_EQ(Proximo("NFCE", ""), "000005");
    // Drawn inside the note's unit before any note was kept: the unit goes on and keeps the draw.
    EXPECT_NO_THROW(RunInTransaction(QvDbGlobal().Rede, [&] { EXPECT_EQ(Proximo("NFCE", ""), "000006"); }));
    EXPECT_EQ(db->value("select NumNotaFiscalConsumidorEletronica from contador"), QString("6"));
}

TEST_F(DocumentCountersTest, TheDrawEndsAndNeverRepeatsWhateverTheCounterRows)
{
    // No counter row at all, and the first number already used: the row is made and the draw
    // moves past the used number instead of drawing 1 for ever.
    db->exec("delete from contador");
    db->exec("insert into venda (empresa,numero) values ('Loja','VN-00000001/a0')");
    EXPECT_EQ(Proximo("VN"), "VN-00000002/a0");
    EXPECT_EQ(db->value("select count(*) from contador"), "1");

    // A second counter row (a copied table): only the first moves, and numbers never repeat.
    db->exec("insert into contador (anoatual, venda) values ('25', 900)");
    QSet<QString> vistos;
    for (int i = 0; i < 5; ++i) {
        const QString n = Proximo("VN");
        EXPECT_FALSE(vistos.contains(n)) << n.toStdString();
        vistos.insert(n);
    }
    EXPECT_EQ(Proximo("VN"), "VN-00000008/a0");
    EXPECT_EQ(db->value("select venda from contador where venda=900"), "900");

    // A company without its row is numbered by the shared counter rather than looping.
    NumeracaoMultiEmpresa = true;
    EXPECT_EQ(Proximo("VN", "venda", "Sem Linha"), "VN-00000009/a0");
}

TEST_F(DocumentCountersTest, PerCompanyNumberingCountsInTheCompanyRow)
{
    NumeracaoMultiEmpresa = true;
    EXPECT_EQ(Proximo("VN", "venda", "Filial"), "VN-00000001/a0");
    EXPECT_EQ(Proximo("VN", "venda", "Filial"), "VN-00000002/a0");
    EXPECT_EQ(Proximo("VN", "venda", "Loja"), "VN-00000001/a0");
    EXPECT_EQ(db->value("select numerovenda from empresa where descricao='Filial'"), "2");
    EXPECT_EQ(Proximo("CTE", "", "Loja"), "000001"); // six digits per company, eight shared
    EXPECT_EQ(db->value("select venda from contador"), "");
}

// Per-company numbering without a company (the organizer, apportionments) draws from the shared
// counter, leaves the companies' rows alone and notes the draw in the activity log.
TEST_F(DocumentCountersTest, PerCompanyNumberingWithoutACompanyDrawsTheSharedCounterAndLogsIt)
{
    NumeracaoMultiEmpresa = true;
    EXPECT_EQ(Proximo("PZ", "", ""), "PZ-00000001/a0");
    EXPECT_EQ(Proximo("PZ", "", ""), "PZ-00000002/a0");
    // The month's table of the server's clock, which writing the row reads.
    const QString log = NomeTabelaLog;
    EXPECT_EQ(db->value("select Parlenk from contador"), "2");
    EXPECT_EQ(db->value("select count(*) from empresa where numeroparlenk>0"), "0");
    const QString detalhe = db->value("select Detalhe from " + log +
                                      " where Operacao='Contador Multi Empresa' order by recno desc limit 1");
    EXPECT_TRUE(detalhe.endsWith("]\r\nTipo=PZ  Valor=2")) << detalhe.toStdString();
    // With a company, the company's row numbers it and nothing is logged.
    const QString linhas = db->value("select count(*) from " + log);
    EXPECT_EQ(Proximo("PZ", "", "Loja"), "PZ-00000001/a0");
    EXPECT_EQ(db->value("select count(*) from " + log), linhas);
}

// The table argument chooses another counter for some kinds, or another numbering whatever the
// kind; the check of a concluded service call also looks among the open ones.
TEST_F(DocumentCountersTest, TheTableArgumentChoosesTheCounterAndTheCheck)
{
    tabelasVazias({"concluid", "atendcli"});
    // The contracts' table belongs to another edition: made here as that edition has it.
    db->exec("create table vancontrato (recno int auto_increment primary key, Contratonumero varchar(20))");
    db->exec("update contador set Orcamento=10, ProducaoOrcamento=20, orcamentocancelado=30, "
             "ProducaoOrcamentoCancelado=40, Atendimento=50, Dolmex=60, pesquisa=99999999, ContratoVantos=7");
    const struct
    {
        const char* tipo;
        const char* tabela;
        const char* numero;
    } casos[] = {
        {"OR", "os", "OR-00000011/a0"},
        {"OR", "Producao", "OR-00000021/a0"},
        {"OR", "producao", "OR-00000012/a0"}, // only the exact word
        {"OC", "venda", "OC-00000031/a0"},
        {"OC", "Producao", "OC-00000041/a0"},
        {"AT", "atendcli", "AT-00000051/a0"},
        {"AT", "Concluid", "AT-00000061/a0"},
        {"", "pesquisa", "PESQ-100000000/a0"}, // shared research numbers never restart
        {"VN", "vancontrato", "8"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Proximo(c.tipo, c.tabela), c.numero) << c.tipo << " " << c.tabela;

    db->exec("insert into atendcli (numero) values ('AT-00000062/a0')");
    db->exec("insert into concluid (numero) values ('AT-00000063/a0')");
    db->exec("insert into vancontrato (Contratonumero) values ('9')");
    EXPECT_EQ(Proximo("AT", "concluid"), "AT-00000064/a0");
    EXPECT_EQ(Proximo("", "vancontrato"), "10");
    EXPECT_EQ(db->value("select concat_ws('/',Dolmex,ContratoVantos) from contador"), "64/10");
}

TEST_F(DocumentCountersTest, TwoWorkstationsDrawingAtOnceNeverGetTheSameNumber)
{
    constexpr int Saques = 150;
    QSet<qint64> todos;
    for (qint64 n : SacarEmDuasConexoes(*db, Saques, [](Connection& conexao) {
             return AvancarContador(conexao, "NumNotaFiscalConsumidorEletronica", {}, {});
         })) {
        EXPECT_GT(n, 0);
        todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * Saques);
    EXPECT_EQ(db->value("select NumNotaFiscalConsumidorEletronica from contador"),
              QString::number(2 * Saques));
}
