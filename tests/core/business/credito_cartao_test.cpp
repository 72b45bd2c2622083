/*
 * Runs the customer credit, card fee, loyalty bonus and dollar rate routines against database
 * tables and checks both what they return and the rows they leave behind. CreditoTest empties the
 * payment methods and options, fixes DataServidor and sets the default charges; each test then
 * adds the customers, entries, bonuses or rates it needs. Some results come through globals such
 * as SaldoCreditoTexto, which must be read before the next call replaces them. Options are
 * switched on by inserting a row with status T into cfblob, so calls before and after such an
 * insert behave differently.
 */
#include "core/business/cartao.h"
#include "core/business/credito_cliente.h"
#include "core/business/dolar.h"
#include "core/business/fidelidade.h"
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/db/query_routines.h"

class CreditoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cliente", "recpag", "formapag", "clientefidelidade", "dolar", "cfblob", "venda"});
        db->exec("delete from formapag");
        db->exec("delete from cfblob");
        // Of these, only CREDIARIO uses up the credit limit and only CARTAO carries an
        // administration percentage, 4.
        db->exec("insert into formapag (Descricao,DebitarLimiteCreditoCliente,Administracao) values "
                 "('CREDIARIO','S',0),('CHEQUE','N',0),('CARTAO','N',4)");
        // The program's connection reads the server's clock when it opens; open it first so the
        // date fixed here stands.
        PrimeiroCampoSql("select 1", &QvDbGlobal().Rede);
        // receber counts due dates back from this day, so the days late do not depend on the real
        // date.
        DataServidor = QDate(2026, 12, 13);
        Settings().set("MultaAtraso", 5.0);
        Settings().set("JurosMora", 0.5);
    }
    void cliente(const QString& nome, const QString& limite, const QString& multa, const QString& juros,
                 const QString& carencia)
    {
        // The numbers go into the statement unquoted, so they must be written with a decimal
        // point, as 0.1.
        db->exec("insert into cliente (fantasia,LimiteCredito,multa,juros,DiasJuros) values ('" + nome +
                 "'," + limite + "," + multa + "," + juros + "," + carencia + ")");
    }
    // diasAtraso of 10 gives the due date 2026-12-03; 0 makes the entry due on the fixed day
    // itself.
    void receber(const QString& nome, const QString& valor, int diasAtraso, const QString& forma,
                 const QString& tipo = "2")
    {
        db->exec("insert into recpag (Cliente,Tipo,DataVencimento,valorprevisto,FormaPagamento) values ('" +
                 nome + "','" + tipo + "','" + DataServidor.addDays(-diasAtraso).toString("yyyy-MM-dd") +
                 "'," + valor + ",'" + forma + "')");
    }
};

TEST_F(CreditoTest, AvailableCreditCountsFineAndInterestOfOverdueEntries)
{
    // With no grace, 100 that is 10 days late gains a 2 % fine (2) and 10 days at 0.1 % (1), which
    // makes 103 and leaves 1000 - 103 = 897. Within the grace period no charge is added and 900 is
    // left.
    const struct
    {
        const char* carencia;
        const char* saldo;
        const char* resumo;
    } casos[] = {
        {"0", "897", "[100](103)"},
        {"15", "900", "[100](100)"},
        // The grace days are days without charges: 10 days late within 10 days of grace is
        // plain, 10 days late after 9 of grace is charged for all 10, as the settlement charges.
        {"10", "900", "[100](100)"},
        {"9", "897", "[100](103)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carencia);
        db->exec("delete from cliente");
        db->exec("delete from recpag");
        cliente("JOAO", "1000", "2", "0.1", c.carencia);
        receber("JOAO", "100", 10, "CREDIARIO");
        // Entries of a method that does not use up the credit, or of no known method, or
        // already received, do not count against a limit.
        receber("JOAO", "50", 10, "CHEQUE");
        receber("JOAO", "70", 10, "PIX");
        receber("JOAO", "80", 10, "CREDIARIO", "4");
        QString resumo;
        // resumo receives the open sum in square brackets and the sum with charges in parentheses;
        // the limit and the balance come back in globals.
        SaldoLimiteCredito("JOAO", resumo);
        EXPECT_EQ(LimiteCreditoTexto, "1000");
        EXPECT_EQ(SaldoCreditoTexto, c.saldo);
        EXPECT_EQ(SaldoCreditoMostrado, c.saldo);
        EXPECT_EQ(resumo, c.resumo);
    }
}

TEST_F(CreditoTest, WithoutALimitEveryEntryCountsAndNoCreditIsShown)
{
    // The customer's own fine and interest are 0: the defaults (5 % and 0,5 % a day) apply.
    cliente("MARIA", "0", "0", "-1", "0");
    // Two days late at the defaults: 100 + 5 + 2 x 0.5 = 106. The 10.5 due today has no charges,
    // so the sums are 110.5 and 116.5. CHEQUE and PIX count here although they are left out when
    // there is a limit.
    receber("MARIA", "100", 2, "CHEQUE");
    receber("MARIA", "10.5", 0, "PIX", "8");
    QString resumo;
    SaldoLimiteCredito("MARIA", resumo);
    EXPECT_EQ(SaldoCreditoTexto, "");
    EXPECT_EQ(SaldoCreditoMostrado, "");
    EXPECT_EQ(resumo, "[110,5](116,5)");

    // resumo still holds the sums for MARIA here, so an unknown customer has to overwrite it with
    // zeros and leave the texts empty.
    SaldoLimiteCredito("NINGUEM", resumo);
    EXPECT_EQ(LimiteCreditoTexto, "");
    EXPECT_EQ(SaldoCreditoTexto, "");
    EXPECT_EQ(resumo, "[0](0)");
}

TEST_F(CreditoTest, CardFeeRowsFollowTheComplementAndTheFullValueOption)
{
    Settings().set("CartaoPrincipal", "CARTOES");
    Settings().set("CartaoSecundario", "TAXAS");
    // Joins the entries of a document in recno order, separated by bars. A row with a null in one
    // of these columns would drop out of the result, because concat then gives null and
    // group_concat skips it.
    const auto linhas = [this](const QString& doc) {
        return db->value(
            "select group_concat(concat(tipo,':',tipolancamento,':',valorprevisto,':',valorreal,':',"
            "clienteconta,':',historico) order by recno separator '|') from recpag where documento='" +
            doc + "'");
    };
    // The last argument true writes the fee row alone; false, used for VN-2 below, also writes the
    // complement row of the same amount.
    EXPECT_TRUE(
        LancarTaxaCartao("VN-1", "LOJA", "JOAO", "CARTAO", "10/01/2027", "CONTA1", "3,50", "100,00", true));
    EXPECT_EQ(linhas("VN-1"),
              "3:DISTRIBUIDO:3.5000:3.5000:CONTA1:taxa de administração de cartao de crédito");
    // The date passed as day/month/year becomes both due and payment date, while the document date
    // is today's. The two settings above end up in the cost columns.
    EXPECT_EQ(
        db->value("select concat(CustoPrincipal,'/',CustoSecundario,'/',Operador,'/',Conciliado,'/',"
                  "datavencimento,'/',datapagamento,'/',datadocumento) from recpag where documento='VN-1'"),
        "CARTOES/TAXAS/ANA/SIM/2027-01-10/2027-01-10/" + DataHoje().toString("yyyy-MM-dd"));

    // With this option on, a row for the full 100,00 is written ahead of the fee rows.
    db->exec("insert into cfblob (nome,status) values ('vidaclientebaixacartaovalorcheio','T')");
    EXPECT_TRUE(
        LancarTaxaCartao("VN-2", "LOJA", "JOAO", "CARTAO", "10/01/2027", "CONTA1", "3,50", "100,00", false));
    EXPECT_EQ(
        linhas("VN-2"),
        "4:NORMAL:100.0000:100.0000:XXX-XXX-XXX-XXX:Valor total da transação do Cartão|"
        "3:DISTRIBUIDO:3.5000:3.5000:CONTA1:taxa de administração de cartao de crédito|"
        "4:DISTRIBUIDO:3.5000:3.5000:CONTA1:taxa de administração de cartao de crédito complemento do Valor "
        "líquido");
    // The document already has entries: no second full-value row.
    EXPECT_TRUE(
        LancarTaxaCartao("VN-2", "LOJA", "JOAO", "CARTAO", "10/01/2027", "CONTA1", "1", "100,00", true));
    EXPECT_EQ(count("select count(*) from recpag where documento='VN-2' and tipolancamento='NORMAL'"), 1);
}

TEST_F(CreditoTest, CardFeeRowsAreWrittenAllOrNone)
{
    db->exec("insert into cfblob (nome,status) values ('vidaclientebaixacartaovalorcheio','T')");
    // The third row fails: the first two must not stay behind.
    FaultInjection::add({"complemento do Valor", "Table is full", 1114, 1});
    EXPECT_FALSE(LancarTaxaCartao("VN-3", "LOJA", "JOAO", "CARTAO", "10/01/2027", "C", "3,50", "100", false));
    EXPECT_EQ(count("select count(*) from recpag where documento='VN-3'"), 0);
}

TEST_F(CreditoTest, AdministrationFeeGrossesUpUnlessDoneBefore)
{
    db->exec("insert into recpag (valororiginal,valorprevisto,valorreal) values (0,96,0),(100,104.17,104.17),"
             "(100,104.17,50)");
    const QString sql = "select * from recpag where tipo='2'";
    // The fee is a percentage of the gross value, so the net is divided by 1 - 4/100: 96 / 0.96 =
    // 100, and 48 / 0.96 = 50. CREDIARIO has percentage 0 and returns its value unchanged.
    EXPECT_DOUBLE_EQ(TaxaAdministracao("CARTAO", "rede", "1", 96, sql), 100);
    EXPECT_DOUBLE_EQ(TaxaAdministracao("CARTAO", "rede", "2", 96, sql), 100);
    EXPECT_DOUBLE_EQ(TaxaAdministracao("CARTAO", "rede", "3", 48, sql), 50);
    EXPECT_DOUBLE_EQ(TaxaAdministracao("CREDIARIO", "rede", "1", 96, sql), 96);
    // At 100 % the divisor would be zero; the value must come back as it was given.
    db->exec("update formapag set Administracao=100 where descricao='CHEQUE'");
    EXPECT_DOUBLE_EQ(TaxaAdministracao("CHEQUE", "rede", "1", 96, sql), 96);
}

TEST_F(CreditoTest, BonusIsSpentOldestFirstOnTheDocument)
{
    Settings().set("formapagamentofidelidade", "FIDELIDADE");
    db->exec("insert into venda (numero,empresa,valorfidelidade) values ('VN-9','LOJA',0)");
    // JOAO has 30 left from January 2026, 40 from February and nothing from 2025, 70 in all; the
    // row of MARIA must not be counted.
    db->exec("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
             "('JOAO',40,10,'2026-01-01'),('JOAO',40,0,'2026-02-01'),('JOAO',5,5,'2025-01-01'),"
             "('MARIA',100,0,'2025-01-01')");
    EXPECT_DOUBLE_EQ(BonusDisponivel(" JOAO "), 70);

    // A payment method other than the configured one succeeds without touching the bonus or the
    // sale.
    EXPECT_TRUE(UsarBonus("dinheiro", "JOAO", "VN-9", "LOJA", "venda", 50));
    EXPECT_EQ(db->value("select valorfidelidade from venda"), "0.0000");

    // The 50 takes the 30 left in January, bringing that row to 40, and then 20 from February.
    // Case in the method and spaces around the name do not matter.
    EXPECT_TRUE(UsarBonus("fidelidade", " JOAO", "VN-9", "LOJA", "venda", 50));
    EXPECT_EQ(db->value("select group_concat(valorutilizado order by dataprocessado) from clientefidelidade "
                        "where fantasia='JOAO'"),
              "5.00,40.00,20.00");
    EXPECT_EQ(db->value("select valorfidelidade from venda"), "50.0000");
    EXPECT_EQ(db->value("select numeroutilizado from clientefidelidade where valorutilizado=20"), "VN-9");
    EXPECT_EQ(mensagens->count(), 0);

    // Only 20 is left, so one cent more is refused with a message and the sale keeps its 50.
    EXPECT_FALSE(UsarBonus("FIDELIDADE", "JOAO", "VN-9", "LOJA", "venda", 20.01));
    EXPECT_TRUE(mensagens->saw("ANA, o valor solicitado [20,01] do cliente [ JOAO ] é maior que o bônus "
                               "disponível [ 20,00 ] Verifique !!!"));
    EXPECT_EQ(db->value("select valorfidelidade from venda"), "50.0000");

    // Amounts whose binary forms do not add up exactly still use the bonus to its end.
    EXPECT_TRUE(UsarBonus("FIDELIDADE", "JOAO", "VN-9", "LOJA", "venda", 0.1 + 0.2));
    EXPECT_TRUE(UsarBonus("FIDELIDADE", "JOAO", "VN-9", "LOJA", "venda", 19.7));
    EXPECT_DOUBLE_EQ(BonusDisponivel("JOAO"), 0);
    // The sale adds up each use: 50 + 0.3 + 19.7 = 70.
    EXPECT_EQ(db->value("select valorfidelidade from venda"), "70.0000");
}

TEST_F(CreditoTest, DollarRateOfADate)
{
    // The second rate is zero on purpose: a date that has a row without a value gets a different
    // message from a date that has no row, though both yield 1.
    db->exec("insert into dolar (data,valor) values ('2026-12-01',5.25),('2026-12-05',0)");
    EXPECT_DOUBLE_EQ(CotacaoDolar("01/12/2026", "S"), 5.25);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_DOUBLE_EQ(CotacaoDolar("05/12/2026", "S"), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA data sem valor do dolar na tabela de dolar, assumido valor 1 para o dolar do dia !!!");
    EXPECT_DOUBLE_EQ(CotacaoDolar("07/12/2026", "S"), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA data [07/12/2026] não encontrada na tabela de dolar, assumido valor 1 "
              "para o dolar do dia !!!");
    // With N the fallback to 1 is silent, so the message count stays at 2.
    EXPECT_DOUBLE_EQ(CotacaoDolar("07/12/2026", "N"), 1);
    EXPECT_EQ(mensagens->count(), 2);

    // The rate of the day or the last one before it; none before the first.
    EXPECT_DOUBLE_EQ(ConverterDolar(TextoParaData("03/12/2026"), 10.5), 2);
    EXPECT_DOUBLE_EQ(ConverterDolar(TextoParaData("06/12/2026"), 10.5), 0);
    EXPECT_DOUBLE_EQ(ConverterDolar(TextoParaData("01/11/2026"), 10.5), 0);

    // With this option on, the rate is 1 even for a date that has 5.25 in the table.
    db->exec("insert into cfblob (nome,status) values ('converterdolar','T')");
    EXPECT_DOUBLE_EQ(CotacaoDolar("01/12/2026", "S"), 1);
    db->exec("delete from dolar");
    EXPECT_DOUBLE_EQ(ConverterDolar(TextoParaData("03/12/2026"), 10.5), 0);
}
