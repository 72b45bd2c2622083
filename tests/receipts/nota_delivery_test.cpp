#include "nota_caixa_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "receipts/ui/caixa_impressao.h"
#include "receipts/ui/nota_delivery.h"

// The pizza fractions, in the order the table is tested, and the expected delivery time.
TEST(NotaDelivery, PizzaFractionsAndTheExpectedTime)
{
    const struct
    {
        double qtde;
        bool fracoes;
        const char* texto;
    } casos[] = {{0.5, true, "1/2"},  {0.09, true, "1/11"}, {0.085, true, "1/12"}, {0.3, true, "0,3"},
                 {2, true, "2"},      {0.375, true, "3/8"}, {0.34, true, "1/3"},   {0.125, true, "1/8"},
                 {0.5, false, "0,5"}, {0.1, true, "1/10"}};
    for (const auto& c : casos)
        EXPECT_EQ(QuantidadePizza(c.qtde, c.fracoes), c.texto) << c.qtde;
    EXPECT_EQ(HoraPrevistaEntrega(QTime(23, 30), 45), "00:15");
    EXPECT_EQ(HoraPrevistaEntrega(QTime(9, 5), 40), "09:45");
}

class NotaDeliveryTest : public NotaCaixaTest
{
protected:
    void SetUp() override
    {
        NotaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"empresa", "configgeral", "estoque", "caixa", "cfblob"});
        db->exec("insert into cliente (fantasia,codigo,endereco,numero,bairro,celular) values "
                 "('JOSÉ DA SILVA','C9','Rua das Flores','12','Centro','81 99999-0000')");
        db->exec("insert into vendadet "
                 "(empresa,numero,codigo,descricao,detalhada,qtde,total,precovenda,lote,tipo) "
                 "values ('LOJA','000123','P1','PIZZA GRANDE DOIS SABORES','',1,40,40,'Master',''),"
                 "('LOJA','000123','P2','MUSSARELA','{meia}',0.5,0,0,'',''),"
                 "('LOJA','000123','P3','CALABRESA CANCELADA','',0.5,0,0,'','R')");
        db->exec("insert into cfblob (nome,status) values ('fracaopizza','T'),('MaiorValorPizza','T')");
    }
    void TearDown() override
    {
        PrepararFast("0");
        RelatorioFastAtual().reset();
        NotaCaixaTest::TearDown();
    }
    // Work tables left in this case's own database; other test programs share the server and
    // make tables of these names in theirs.
    int tabelasDeTrabalho()
    {
        return count("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name like 'tmp%'");
    }
};

// The full delivery note: the customer's address, the master line by its name, the fraction, the
// description before a braced text, both payments, the change, the courier and the time; no
// cancelled item, and no work table left behind.
TEST_F(NotaDeliveryTest, FullNotePrintsTheDeliveryAndLeavesNoWorkTable)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    Settings().set("FormaPagamentoAssinatura", "CONVÊNIO");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(23, 30));
    ASSERT_TRUE(imp.DeliveryTermica("LOJA", "000123", "P", "", "JOSÉ DA SILVA", "CARLOS", "50", "10,5", "7,5",
                                    "CONVÊNIO", "DINHEIRO", 1, 45));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    for (const char* t : {"Cliente: JOSÉ DA SILVA", "Endereço: Rua das Flores", "PIZZA GRANDE DOIS", "1/2",
                          "MUSSARELA{meia}", "CONVÊNIO: 50,00", "DINHEIRO: 10,50", "Troco: 7,50",
                          "Entregador: CARLOS", "Previsão de entrega: 00:15",
                          "Pizza vários sabores Prevalece o Valor da Maior", "Cód. cliente: C9"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CANCELADA"));
    EXPECT_EQ(tabelasDeTrabalho(), 0);
}

// The simplified note: the customer with the mobile phone, the sale's total and the location.
TEST_F(NotaDeliveryTest, SimplifiedNoteShowsTheSaleAndTheLocation)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.DeliverySimples("LOJA", "000123", "P", "", "JOSÉ DA SILVA", "Mesa 4", 1));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    for (const char* t : {"Celular: 81 99999-0000", "PIZZA GRANDE DOIS", "Venda para: JOSÉ DA SILVA",
                          "Total: 1.253,30", "Local: Mesa 4", "1/2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CANCELADA"));
    EXPECT_EQ(tabelasDeTrabalho(), 0);
}
