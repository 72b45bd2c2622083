#include "balcao_fixture.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "counter/configuracao_balcao.h"
#include "counter/credito_balcao.h"
#include "counter/desconto_balcao.h"

// The counter's discounts with their releases, and the credit-limit and payment-method rules.

TEST_F(BalcaoTest, DescontosNoTotalENoItem)
{
    struct Caso
    {
        const char* nome;
        std::function<DescontoCalculado()> calcular;
        bool liberar;
        bool pedeLiberacao;
        bool recusado;
        double desconto;
        double percentual;
    };
    const double maximo = 15; // the larger of the shop's 10 and the user's 15
    const Caso casos[] = {
        {"12% no total passa sem liberação",
         [&] { return DescontoTotalPorPercentual(200, 0, 12, maximo, "MARIA"); }, false, false, false, 24,
         12},
        {"16% no total pede liberação",
         [&] { return DescontoTotalPorPercentual(200, 0, 16, maximo, "MARIA"); }, true, true, false, 32, 16},
        {"liberação negada desfaz", [&] { return DescontoTotalPorPercentual(200, 0, 16, maximo, "MARIA"); },
         false, true, true, 0, 0},
        {"o desconto dos itens soma no percentual",
         [&] { return DescontoTotalPorPercentual(200, 12, 10, maximo, "MARIA"); }, true, true, false, 20, 10},
        {"por valor não soma o dos itens",
         [&] { return DescontoTotalPorValor(200, 0, 20, 0, maximo, false, "MARIA"); }, false, false, false,
         20, 10},
        {"por valor acima do máximo",
         [&] { return DescontoTotalPorValor(200, 0, 40, 0, maximo, false, "MARIA"); }, false, true, true, 0,
         20},
        {"por valor acima do máximo liberado",
         [&] { return DescontoTotalPorValor(200, 0, 40, 0, maximo, false, "MARIA"); }, true, true, false, 40,
         20},
        {"liberado maior que a compra é recusado",
         [&] { return DescontoTotalPorValor(200, 0, 250, 0, maximo, false, "MARIA"); }, true, true, true, 0,
         0},
        {"desconto igual ao total é recusado",
         [&] { return DescontoTotalPorValor(200, 0, 200, 0, 0, false, "MARIA"); }, false, false, true, 0, 0},
        {"com devolução pode zerar", [&] { return DescontoTotalPorValor(200, 0, 200, 0, 0, true, "MARIA"); },
         false, false, false, 200, 100},
        {"item em reais guarda percentual inteiro",
         [&] { return DescontoItemPorValor(1, 3, 3, 1, 0, "MARIA", "P1"); }, false, false, false, 1, 33},
        {"item em reais igual ao total", [&] { return DescontoItemPorValor(1, 3, 3, 3, 0, "MARIA", "P1"); },
         false, false, true, 0, 0},
        {"item em percentual", [&] { return DescontoItemPorPercentual(30, 10, 10, maximo, "MARIA", "P1"); },
         false, false, false, 3, 10},
        {"item em percentual acima do máximo negado",
         [&] { return DescontoItemPorPercentual(30, 10, 20, maximo, "MARIA", "P1"); }, false, true, true, 0,
         0},
        {"item de 100% é recusado", [&] { return DescontoItemPorPercentual(30, 10, 100, 0, "MARIA", "P1"); },
         false, false, true, 0, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        liberacao->pedidos.clear();
        liberacao->resposta = c.liberar;
        const DescontoCalculado r = c.calcular();
        EXPECT_EQ(r.pedeLiberacao, c.pedeLiberacao);
        EXPECT_EQ(liberacao->pedidos.size(), c.pedeLiberacao ? 1 : 0);
        EXPECT_EQ(r.recusado, c.recusado);
        EXPECT_NEAR(r.desconto, c.desconto, 1e-9);
        EXPECT_NEAR(r.percentual, c.percentual, 1e-9);
    }
    liberacao->pedidos.clear();
    liberacao->resposta = true;
    // The release lets the discount pass the maximum, never past what the sale is worth.
    EXPECT_EQ(DescontoTotalPorValor(200, 0, 250, 0, maximo, false, "MARIA").mensagem.toStdString(),
              ", O desconto oferecido é maior que o valor da compra. Verifique !!!");
    liberacao->pedidos.clear();
    DescontoTotalPorPercentual(200, 0, 16, maximo, "MARIA");
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_EQ(
        liberacao->pedidos.at(0).toStdString(),
        "Liberação de Desconto|CaixaDesconto|Desconto no Total Balcão superior ao Configurado o Cliente(a) "
        "MARIA Desconto de 16,00% sobre Total Venda:200,00");
    // The money discounts are told in the shop's currency.
    const QString simbolo = SimboloMoeda;
    SimboloMoeda = "Gs";
    liberacao->pedidos.clear();
    DescontoTotalPorValor(200, 0, 40, 0, maximo, false, "MARIA");
    DescontoItemPorValor(1, 10, 10, 5, maximo, "MARIA", "P1");
    SimboloMoeda = simbolo;
    ASSERT_EQ(liberacao->pedidos.size(), 2);
    EXPECT_TRUE(liberacao->pedidos.at(0).contains("Desconto de Gs 40,00 sobre Total Venda:200,00"))
        << liberacao->pedidos.at(0).toStdString();
    EXPECT_TRUE(liberacao->pedidos.at(1).contains("Produto:P1 Desconto de Gs 5,00 sobre Preço Total:10,00"))
        << liberacao->pedidos.at(1).toStdString();
    EXPECT_DOUBLE_EQ(AcrescimoItem(7, 10), 0.7);
    EXPECT_DOUBLE_EQ(TotalItemBalcao(3, 7, 1, 0.7), 20.7);
}

// The discounts, surcharges and item totals are worked out exactly and rounded once at the cent
// with the halves up; the checks against the maximum compare the exact shares. In doubles each of
// these came out a cent off, or a discount at exactly the maximum asked for a release.
TEST_F(BalcaoTest, DescontosExatosAteOCentavo)
{
    struct Caso
    {
        const char* nome;
        std::function<DescontoCalculado()> calcular;
        bool pedeLiberacao;
        double desconto;
        double percentual;
        double liquido;
    };
    liberacao->resposta = false;
    const Caso casos[] = {
        // 5% typed and the items' 2,20 of 22,00 (10%) make exactly the maximum of 15%.
        {"percentual no total mais o dos itens no máximo",
         [] { return DescontoTotalPorPercentual(22, 2.2, 5, 15, "MARIA"); }, false, 1.1, 5, 18.7},
        // 1% of 267,49 is 2,6749: 2,67.
        {"percentual no total abaixo do meio centavo",
         [] { return DescontoTotalPorPercentual(267.49, 0, 1, 0, "MARIA"); }, false, 2.67, 1, 264.82},
        // 50% of 10,05 is 5,025: 5,03.
        {"percentual no total no meio centavo",
         [] { return DescontoTotalPorPercentual(10.05, 0, 50, 0, "MARIA"); }, false, 5.03, 50, 5.02},
        // 1,10 of 22,00 is 5% exactly.
        {"valor no total igual ao máximo",
         [] { return DescontoTotalPorValor(22, 0, 1.1, 0, 5, false, "MARIA"); }, false, 1.1, 5, 20.9},
        // 250,01 of 2.500,01 is 10,00036%: above 10, though it shows 10,000.
        {"valor no total um fio acima do máximo",
         [] { return DescontoTotalPorValor(2500.01, 0, 250.01, 0, 10, false, "MARIA"); }, true, 0, 10,
         2500.01},
        // 1,10 of 1 × 22,00 is 5% exactly.
        {"valor no item igual ao máximo",
         [] { return DescontoItemPorValor(1, 22, 22, 1.1, 5, "MARIA", "P1"); }, false, 1.1, 5, 20.9},
        {"valor no item igual ao máximo em duas unidades",
         [] { return DescontoItemPorValor(2, 11.2, 22.4, 1.12, 5, "MARIA", "P1"); }, false, 1.12, 5, 21.28},
        // 0,29 of 1,00 keeps 29%, not 28,999...
        {"valor no item guarda percentual inteiro exato",
         [] { return DescontoItemPorValor(1, 1, 1, 0.29, 0, "MARIA", "P1"); }, false, 0.29, 29, 0.71},
        {"percentual no item abaixo do meio centavo",
         [] { return DescontoItemPorPercentual(267.49, 267.49, 1, 0, "MARIA", "P1"); }, false, 2.67, 1,
         264.82},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        liberacao->pedidos.clear();
        const DescontoCalculado r = c.calcular();
        EXPECT_EQ(r.pedeLiberacao, c.pedeLiberacao);
        EXPECT_EQ(liberacao->pedidos.size(), c.pedeLiberacao ? 1 : 0);
        EXPECT_FALSE(r.mensagem.size());
        EXPECT_EQ(r.desconto, c.desconto);
        EXPECT_EQ(r.percentual, c.percentual);
        EXPECT_EQ(r.liquido, c.liquido);
    }
    // The surcharge is a percentage of the unit price; the item's total is quantity × price less the
    // discount plus the surcharge, each to the cent.
    const struct
    {
        double qtde, preco, desconto, acrescimoPercentual;
        double acrescimo, total;
    } itens[] = {
        {1, 267.49, 0, 1, 2.67, 270.16}, // 2,6749 of surcharge
        {1.001, 4.99, 0, 0, 0, 4.99},    // 4,99499
        {0.5, 5.35, 0, 0, 0, 2.68},      // 2,675
        {3, 7, 1, 10, 0.7, 20.7},        // plain cents
        {0.5, 5.35, 0.54, 0, 0, 2.14},   // 2,675 − 0,54
    };
    for (const auto& i : itens) {
        SCOPED_TRACE(QString("%1 x %2").arg(i.qtde).arg(i.preco).toStdString());
        const double acrescimo = AcrescimoItem(i.preco, i.acrescimoPercentual);
        EXPECT_EQ(acrescimo, i.acrescimo);
        EXPECT_EQ(TotalItemBalcao(i.qtde, i.preco, i.desconto, acrescimo), i.total);
    }
}

// The net of the pre-sale is what is left to pay: the items after their own discounts, less the
// sale's discount; with no discount at all it is the counter's total.
TEST_F(BalcaoTest, LiquidoDoTotalDescontaOsItensEAVenda)
{
    const struct
    {
        const char* nome;
        std::function<DescontoCalculado()> calcular;
        bool recusado;
        double desconto;
        double liquido;
    } casos[] = {
        {"sem desconto algum", [] { return DescontoTotalPorValor(100, 0, 0, 0, 0, false, "MARIA"); }, false,
         0, 100},
        {"percentual sobre itens com desconto",
         [] { return DescontoTotalPorPercentual(100, 10, 5, 0, "MARIA"); }, false, 5, 85},
        {"valor sobre itens com desconto",
         [] { return DescontoTotalPorValor(100, 10, 5, 0, 0, false, "MARIA"); }, false, 5, 85},
        {"só desconto dos itens", [] { return DescontoTotalPorValor(100, 10, 0, 0, 0, false, "MARIA"); },
         false, 0, 90},
        {"valor que zera o que falta pagar",
         [] { return DescontoTotalPorValor(100, 10, 90, 0, 0, false, "MARIA"); }, true, 0, 90},
        {"com devolução pode zerar", [] { return DescontoTotalPorValor(100, 10, 90, 0, 0, true, "MARIA"); },
         false, 90, 0},
        {"centavos exatos", [] { return DescontoTotalPorValor(0.3, 0.1, 0.1, 0, 0, false, "MARIA"); }, false,
         0.1, 0.1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const DescontoCalculado r = c.calcular();
        EXPECT_EQ(r.recusado, c.recusado);
        EXPECT_DOUBLE_EQ(r.desconto, c.desconto);
        EXPECT_DOUBLE_EQ(r.liquido, c.liquido);
    }
}

TEST_F(BalcaoTest, MaximoDeDescontoEOMaiorDaLojaEDoUsuario)
{
    ajuste("DescontoMaximo", 10);
    // The user is found by the code logged in with: not by the full name, nor by the nickname,
    // which another staff member's row took first.
    db->exec(
        "insert into vendedor (empresa,nome,apelido,percentual,descontopercentual,id_vendedor) values "
        "('LOJA','ANA',NULL,0,30,1),('LOJA','ANA MARIA','ANA',0,40,2),('LOJA','ANA PAULA','ANA',0,15,3)");
    const QString usuario = NomeUsuario;
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* id;
        double maximo;
    };
    for (const Caso& c : {Caso{"3", 15}, Caso{"2", 40}, Caso{"1", 30},
                          // A user whose row is gone has the shop's limit.
                          Caso{"9", 10}}) {
        SCOPED_TRACE(c.id);
        IdVendedorUsuario = c.id;
        EXPECT_DOUBLE_EQ(DescontoMaximoBalcao(), c.maximo);
    }
    IdVendedorUsuario = "3";
    db->exec("update vendedor set descontopercentual=5 where id_vendedor=3");
    EXPECT_DOUBLE_EQ(DescontoMaximoBalcao(), 10);
    NomeUsuario = usuario;
}

TEST_F(BalcaoTest, PromocaoAlternaOsPrecosDosItens)
{
    db->exec("update estoque set precopromocao=4 where codigo='P1'");
    linha("P1", 2, 5);
    linha("P2", 1, 7);
    db->exec("delete from estoque where codigo='P2'"); // a product gone leaves its item as it was
    AlternarPrecoPromocao(true, "LOJA");
    EXPECT_EQ(
        itens("codigo,cast(precovenda as double),ifnull(tipopreco,''),cast(total as double)").toStdString(),
        "P1:4:P:8 P2:7::7");
    AlternarPrecoPromocao(false, "LOJA");
    EXPECT_EQ(
        itens("codigo,cast(precovenda as double),ifnull(tipopreco,''),cast(total as double)").toStdString(),
        "P1:5::10 P2:7::7");
}

// The promotion price never sells an item for nothing: a product without one keeps its price
// (and its line total) both ways.
TEST_F(BalcaoTest, PromocaoSemPrecoDePromocaoMantemOItem)
{
    db->exec("update estoque set precopromocao=4 where codigo='P1'");
    db->exec("update estoque set precopromocao=0 where codigo='P2'");
    linha("P1", 2, 5);
    linha("P2", 1, 7);
    const struct
    {
        bool promocao;
        const char* itens;
    } passos[] = {{true, "P1:4:P:8 P2:7::7"}, {false, "P1:5::10 P2:7::7"}, {true, "P1:4:P:8 P2:7::7"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.promocao ? "promoção" : "normal");
        AlternarPrecoPromocao(p.promocao, "LOJA");
        EXPECT_EQ(itens("codigo,cast(precovenda as double),ifnull(tipopreco,''),cast(total as double)")
                      .toStdString(),
                  p.itens);
    }
}

TEST(CreditoBalcao, SituacaoDoLimite)
{
    struct Caso
    {
        double disponivel, limite, percentual, valor;
        SituacaoCredito situacao;
    };
    const Caso casos[] = {
        {100, 1000, 10, 50, SituacaoCredito::Livre},
        {100, 1000, 10, 150, SituacaoCredito::PedeLiberacao},
        {100, 1000, 10, 200, SituacaoCredito::PedeLiberacao},
        {100, 1000, 10, 250, SituacaoCredito::Estourado},
        {100, 1000, 0, 250, SituacaoCredito::PedeLiberacao},
        // 6,77 + 10% of 500,00 is exactly 56,77: a release may allow it (in doubles it was a hair short).
        {6.77, 500, 10, 56.77, SituacaoCredito::PedeLiberacao},
        {3.26, 1000, 2.5, 28.26, SituacaoCredito::PedeLiberacao},
        {3.26, 1000, 2.5, 28.27, SituacaoCredito::Estourado},
        {100.02, 1000, 10, 100.02, SituacaoCredito::Livre},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AvaliarCredito(c.disponivel, c.limite, c.percentual, c.valor), c.situacao) << c.valor;
}

TEST_F(BalcaoTest, FormaRestritaAoTipoDePrecoEAFormaDoProduto)
{
    db->exec("insert into formapag (descricao,dias,promocao,avista) values "
             "('CARTAO',0,'N','S'),('VALE',0,'S','N')");
    linha("P1", 1, 5);
    db->exec("update itbalcaoa0 set tipopreco='P',formapagamento='CARTAO'");
    EXPECT_EQ(
        PermiteForma("CARTAO", true, false).toStdString(),
        ", a Forma de Pagamento [CARTAO] não esta liberada para Preços de [R$ Promoção] e existem produto(s) "
        "na venda com este tipo de Preço !!!");
    // An unnamed price type is called by the shop's currency.
    const QString simbolo = SimboloMoeda;
    SimboloMoeda = "Gs";
    const QString comOutraMoeda = PermiteForma("CARTAO", true, false);
    SimboloMoeda = simbolo;
    EXPECT_TRUE(comOutraMoeda.contains("[Gs Promoção]")) << comOutraMoeda.toStdString();
    EXPECT_TRUE(PermiteForma("VALE", true, false).isEmpty());
    db->exec("update itbalcaoa0 set tipopreco=''");
    EXPECT_TRUE(PermiteForma("CARTAO", true, false).isEmpty());
    EXPECT_FALSE(PermiteForma("VALE", true, false).isEmpty()); // normal prices refused for VALE
    EXPECT_TRUE(PermiteForma("CARTAO", false, true).isEmpty());
    EXPECT_EQ(PermiteForma("VALE", false, true).toStdString(),
              ", a Forma de Pagamento [VALE] não foi encontrada em Nenhum dos Produtos da Venda !!!");
    linha("P2", 1, 7);
    db->exec("update itbalcaoa0 set formapagamento='VALE' where codigo='P2'");
    EXPECT_EQ(
        PermiteForma("CARTAO", false, true).toStdString(),
        ", a Forma de Pagamento [VALE] foi encontrada no produto [PRODUTO P2] só é possível uma única Forma "
        "de Pagamento nos Produtos !!!");
}

TEST_F(BalcaoTest, LimiteDeCreditoPedeLiberacaoOuRecusa)
{
    db->exec("insert into formapag (descricao,dias,DebitarLimiteCreditoCliente) values ('CARNE',30,'S'),"
             "('CARTAO',0,'S')");
    db->exec("insert into cliente (fantasia,limitecredito) values ('MARIA',1000)");
    db->exec("insert into recpag (cliente,tipo,valorprevisto,formapagamento,datavencimento) values "
             "('MARIA',2,900,'CARNE','2099-01-01')");
    EstadoVariaveis().ListaConfigLocal = {"balcaosenhalimite"};
    const QDate hoje = DataHoje();
    struct Caso
    {
        const char* forma;
        double valor;
        QDate data;
        bool liberar;
        bool segue;
        bool liberado;
        int pedidos;
    };
    const Caso casos[] = {
        {"CARNE", 50, hoje, false, true, false, 0},
        {"CARNE", 150, hoje, true, true, true, 1}, // 100 - 150 < 0: released
        {"CARNE", 150, hoje, false, false, false, 1},
        {"CARNE", 250, hoje, true, false, false, 0},  // beyond 10 % of the limit: refused outright
        {"CARTAO", 250, hoje, false, true, false, 0}, // paid on the spot
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " " + std::to_string(c.valor));
        liberacao->pedidos.clear();
        liberacao->resposta = c.liberar;
        bool liberado = false;
        EXPECT_EQ(LiberaCredito({"MARIA", c.forma, c.valor, c.data, 1, hoje}, 10, &liberado), c.segue);
        EXPECT_EQ(liberado, c.liberado);
        EXPECT_EQ(liberacao->pedidos.size(), c.pedidos);
    }
}

// The counter takes its workstation's row each time it opens: the credit release percentage is
// read as a number whatever its decimals, and a workstation without the row keeps what it had.
TEST_F(BalcaoTest, ConfiguracaoDaMaquinaEntraAoAbrirOBalcao)
{
    db->exec("delete from configgrla0");
    ajuste("BalcaoCliente", "ANTES");
    AssimilarConfiguracaoBalcao();
    EXPECT_EQ(Settings().text("BalcaoCliente"), "ANTES");
    ajusteMaquina("BalcaoCliente", "MARIA");
    ajusteMaquina("PerLiberacaoLimiteCredito", "2.5");
    ajusteMaquina("FormaPagamentoPessoaFisica", "(CHEQUE)");
    AssimilarConfiguracaoBalcao();
    EXPECT_EQ(Settings().text("BalcaoCliente"), "MARIA");
    EXPECT_EQ(TextoParaValor(Settings().text("PerLiberacaoLimiteCredito")), 2.5);
    EXPECT_EQ(Settings().text("FormaPagamentoPessoaFisica"), "(CHEQUE)");
}
