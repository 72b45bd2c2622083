#include "lancamento_fixture.h"

#include "payment/confirmacao_pagamento.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

// Limit 1.000,00, 200,00 available, 10 % over the limit allowed.
TEST(CreditoPagamento, LiberacaoPorLimite)
{
    struct Caso
    {
        const char* nome;
        double valor;
        bool debita, aVistaHoje, padrao;
        Credito esperado;
    };
    const Caso casos[] = {
        {"dentro do disponivel", 150, true, false, false, Credito::Livre},
        {"acima do disponivel, dentro da folga", 250, true, false, false, Credito::PedirLiberacao},
        {"acima da folga", 350, true, false, false, Credito::Estourado},
        {"forma que nao usa o limite", 350, false, false, false, Credito::Livre},
        {"a vista hoje sem dias", 250, true, true, false, Credito::Livre},
        {"cliente padrao", 350, true, false, true, Credito::Livre},
    };
    for (const Caso& c : casos) {
        TesteCredito t;
        t.limite = 1000;
        t.disponivel = 200;
        t.percentual = 10;
        t.valor = c.valor;
        t.formaDebitaLimite = c.debita;
        t.aVistaHoje = c.aVistaHoje;
        t.clientePadrao = c.padrao;
        EXPECT_EQ(TestarCredito(t), c.esperado) << c.nome;
    }
    TesteCredito semFolga;
    semFolga.limite = 1000;
    semFolga.disponivel = 200;
    semFolga.valor = 5000;
    semFolga.formaDebitaLimite = true;
    EXPECT_EQ(TestarCredito(semFolga), Credito::PedirLiberacao);
    semFolga.limite = 0;
    EXPECT_EQ(TestarCredito(semFolga), Credito::Livre);
}

// A payment that takes the available credit and the whole release margin to the cent is still
// one a supervisor may release; a cent more is past any release. Limits and margins whose sum is
// no exact binary fraction (1.234,56 at 12,5 % gives a margin of 154,32) test the cent itself.
TEST(CreditoPagamento, MargemDeLiberacaoAteOCentavo)
{
    struct Caso
    {
        double limite, disponivel, percentual, valor;
        Credito esperado;
    };
    const Caso casos[] = {
        {1234.56, 0.01, 12.5, 154.33, Credito::PedirLiberacao},
        {1234.56, 0.01, 12.5, 154.34, Credito::Estourado},
        {1234.56, 2.23, 12.5, 156.55, Credito::PedirLiberacao},
        {1234.56, 7.04, 12.5, 161.36, Credito::PedirLiberacao},
        {1000, 200, 10, 300, Credito::PedirLiberacao},
        {1000, 200, 10, 300.01, Credito::Estourado},
        {1000, 0.3, 0, 0.3, Credito::Livre},
    };
    for (const Caso& c : casos) {
        TesteCredito t;
        t.limite = c.limite;
        t.disponivel = c.disponivel;
        t.percentual = c.percentual;
        t.valor = c.valor;
        t.formaDebitaLimite = true;
        EXPECT_EQ(TestarCredito(t), c.esperado) << c.limite << " " << c.disponivel << " " << c.valor;
    }
}

TEST(CreditoPagamento, DescontoDentroDoLimite)
{
    EXPECT_FALSE(DescontoDentroDoLimite(10, 5, 6, 6, 100));
    EXPECT_TRUE(DescontoDentroDoLimite(10, 5, 5, 5, 100));
    EXPECT_TRUE(DescontoDentroDoLimite(0, 50, 50, 50, 100));
    // At the limit to the cent is within it; a cent more is not.
    EXPECT_TRUE(DescontoDentroDoLimite(15, 0, 15, 3.06, 20.40));
    EXPECT_TRUE(DescontoDentroDoLimite(7.5, 0, 7.5, 1.53, 20.40));
    EXPECT_TRUE(DescontoDentroDoLimite(10, 4.9, 5.1, 2.04, 20.40));
    EXPECT_FALSE(DescontoDentroDoLimite(15, 0, 15, 3.07, 20.40));
}

class ConfirmacaoPagamentoTest : public LancamentoTest
{
};

// The sale number: a counter sale's "OR" shown with its panel takes a new "VN"; a service order's
// number stays; a "PV" without the panel takes a new one.
TEST_F(ConfirmacaoPagamentoTest, NumeroDaVendaPelaOrigem)
{
    db->exec("delete from contador");
    EXPECT_TRUE(DecidirNumeroVenda("OR-00000007/b1", true, "LOJA").startsWith("VN-"));
    EXPECT_EQ(DecidirNumeroVenda("OS-00000003/a0", false, "LOJA"), "OS-00000003/a0");
    EXPECT_TRUE(DecidirNumeroVenda("PV-00000002/b1", false, "LOJA").startsWith("VN-"));
    EXPECT_EQ(DecidirNumeroVenda("PV-00000002/b1", true, "LOJA"), "PV-00000002/b1");
    // Two draws never give the same number.
    EXPECT_NE(DecidirNumeroVenda({}, false, "LOJA"), DecidirNumeroVenda({}, false, "LOJA"));
}

// A form closed to a price type refuses the sale holding items of that type.
TEST_F(ConfirmacaoPagamentoTest, FormaRecusadaPeloTipoDePreco)
{
    db->exec("insert into formapag (descricao,empresa,avista,promocao) values ('VALE','LOJA','S','N')");
    EXPECT_TRUE(FormaRecusadaPorPreco("VALE", "LOJA").isEmpty());
    db->exec("update itbalcaoa0 set tipopreco='P' where codigo='P2'");
    EXPECT_EQ(
        FormaRecusadaPorPreco("VALE", "LOJA").toStdString(),
        ", a forma de pagamento [VALE] não está liberada para Preços de [R$ Promoção] e existem produto(s) "
        "na venda com este tipo de Preço !!!");
    // An unnamed price type is told in the shop's own currency.
    const QString moeda = SimboloMoeda;
    SimboloMoeda = "Kz";
    EXPECT_TRUE(FormaRecusadaPorPreco("VALE", "LOJA").contains("[Kz Promoção]"));
    SimboloMoeda = moeda;
    EXPECT_TRUE(FormaRecusadaPorPreco("SEM CADASTRO", "LOJA").isEmpty());
}

// Where the price follows the form of payment, the form paid must be the one the items were priced
// by, and a single one for the whole sale; a form not in the registry is not looked at.
TEST_F(ConfirmacaoPagamentoTest, FormaPagaEADosItensComPrecoPelaForma)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    db->exec("insert into formapag (descricao,empresa) values ('PIX','LOJA'),('CARTAO','LOJA')");
    db->exec("update itbalcaoa0 set formapagamento='CARTAO'");
    EXPECT_TRUE(FormaRecusadaPorPreco("PIX", "LOJA").isEmpty());
    EstadoVariaveis().ListaConfigLocal << "pagamentoprecopercentual";
    EXPECT_EQ(FormaRecusadaPorPreco("PIX", "LOJA").toStdString(),
              ", a forma de pagamento [PIX] não foi encontrada em Nenhum dos Produtos da Venda !!!");
    EXPECT_TRUE(FormaRecusadaPorPreco("CARTAO", "LOJA").isEmpty());
    db->exec("update itbalcaoa0 set formapagamento='PIX' where codigo='P2'");
    EXPECT_EQ(
        FormaRecusadaPorPreco("CARTAO", "LOJA").toStdString(),
        ", Forma de Pagamento [PIX] foi encontrada no Produto [PRODUTO P2] só é possível uma única Forma "
        "de Pagamento nos Produtos !!!");
    EXPECT_TRUE(FormaRecusadaPorPreco("SEM CADASTRO", "LOJA").isEmpty());
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A spread cut short by the server leaves the checkout as it was: no item discounted while the
// record still holds the discount, which the next opening of the payment would give again.
TEST_F(ConfirmacaoPagamentoTest, DescontoNoTotalInterrompidoNaoFicaPelaMetade)
{
    db->exec("insert into cfbalcaoa0 (desconto) values (0)");
    db->exec("drop trigger if exists recusa_zerar_desconto");
    db->exec("create trigger recusa_zerar_desconto before update on cfbalcaoa0 for each row begin "
             "if new.desconto=0 and old.desconto>0 then signal sqlstate '45000' set message_text='recusado'; "
             "end if; end");
    EXPECT_ANY_THROW(RatearDescontoTotal(1.70));
    db->exec("drop trigger recusa_zerar_desconto");
    EXPECT_EQ(value("select round(sum(vldesconto),2)*1e0 from itbalcaoa0"), "0");
    EXPECT_EQ(value("select round(sum(total),2)*1e0 from itbalcaoa0"), "17");
    EXPECT_EQ(value("select desconto*1e0 from cfbalcaoa0"), "0");
}

// Clearing cut short by the server leaves both the payment choices and the items' discounts as
// they were: never a cleared plan over items still discounted.
TEST_F(ConfirmacaoPagamentoTest, LimpezaInterrompidaNaoFicaPelaMetade)
{
    db->exec("insert into cfbalcaoa0 (desconto,pagamento1) values (0,5)");
    RatearDescontoTotal(1.70);
    db->exec("drop trigger if exists recusa_limpar_itens");
    db->exec("create trigger recusa_limpar_itens before update on itbalcaoa0 for each row "
             "signal sqlstate '45000' set message_text='recusado'");
    EXPECT_ANY_THROW(LimparDescontosCheckout());
    db->exec("drop trigger recusa_limpar_itens");
    EXPECT_EQ(value("select round(sum(vldesconto),2)*1e0 from itbalcaoa0"), "1.7");
    EXPECT_EQ(value("select pagamento1*1e0 from cfbalcaoa0"), "5");
}

// A discount on the total is spread over the items in proportion and leaves the record at 0;
// clearing brings every item back to quantity × price.
TEST_F(ConfirmacaoPagamentoTest, DescontoNoTotalRateadoELimpo)
{
    db->exec("insert into cfbalcaoa0 (desconto) values (0)");
    RatearDescontoTotal(1.70);
    EXPECT_NEAR(value("select sum(vldesconto) from itbalcaoa0").toDouble(), 1.70, 0.001);
    EXPECT_NEAR(value("select sum(total) from itbalcaoa0").toDouble(), 15.30, 0.001);
    EXPECT_EQ(value("select desconto*1e0 from cfbalcaoa0"), "0");
    LimparDescontosCheckout();
    EXPECT_EQ(
        value("select group_concat(concat(total*1e0,':',vldesconto*1e0) order by recno) from itbalcaoa0"),
        "10:0,7:0");
}
