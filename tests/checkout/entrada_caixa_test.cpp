#include "caixa_fixture.h"

#include "checkout/captura_balcao.h"
#include "checkout/consultas_caixa.h"
#include "checkout/lista_produtos.h"
#include "checkout/serial_caixa.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// The entry field's command language and the capture of counter pre-sales by two cash desks.

TEST_F(CaixaTest, EntradaPorCodigoQuantidadeEMultiplicador)
{
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,ativo,tipoproduto,saldo,"
             "precovenda) values ('LOJA','00123','7891234567895','ZERADO','UN','S','Produto',50,2)");
    struct Caso
    {
        const char* texto;
        bool lancou;
        const char* itens;
    };
    const Caso casos[] = {
        {"P1*3", true, "P1:3:15"},
        {"*2", false, "P1:3:15"},
        {"P2", true, "P1:3:15 P2:2:14"},
        {"123", true, "P1:3:15 P2:2:14 00123:1:2"},                     // found with leading zeros
        {"7891234567895", true, "P1:3:15 P2:2:14 00123:1:2 00123:1:2"}, // by the supplier's code
        {"NADA", false, "P1:3:15 P2:2:14 00123:1:2 00123:1:2"},
        {"*0", false, "P1:3:15 P2:2:14 00123:1:2 00123:1:2"},
        {"*-1", false, "P1:3:15 P2:2:14 00123:1:2 00123:1:2"},
        {"P1", true, "P1:3:15 P2:2:14 00123:1:2 00123:1:2 P1:1:5"},
        // A quantity typed with the code that is none or negative enters nothing.
        {"P1*0", false, "P1:3:15 P2:2:14 00123:1:2 00123:1:2 P1:1:5"},
        {"P1*-2", false, "P1:3:15 P2:2:14 00123:1:2 00123:1:2 P1:1:5"},
        {"P2", true, "P1:3:15 P2:2:14 00123:1:2 00123:1:2 P1:1:5 P2:1:7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(entrada->Entrar(c.texto), c.lancou);
        EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), c.itens);
    }
    EXPECT_TRUE(mensagens->saw("código do produto [NADA] não existe"));
    EXPECT_TRUE(mensagens->saw(", informe a quantidade a multiplicar !!!"));
    EXPECT_TRUE(mensagens->saw(", a quantidade a multiplicar não pode ser negativa !!!"));
    EXPECT_EQ(itens("numero_item"), "1 2 3 4 5 6");
    mensagens->shown.clear();
}

TEST_F(CaixaTest, EntradaDeEtiquetaDeBalancaComPeso)
{
    ajuste("CodigoToledo", "2");
    opcaoRede("caixacodbalancapeso");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','2001234','QUEIJO','KG','S','Produto',100,40)");
    novoCaixa();
    EXPECT_TRUE(entrada->Entrar("2001234005250"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "2001234:0.525:21");
}

// A label that carries the price: its amount gives the quantity, unless the item has a quantity
// of its own; a label worth nothing sells one unit at the price.
TEST_F(CaixaTest, EntradaDeEtiquetaDeBalancaComPreco)
{
    ajuste("CodigoToledo", "2");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','2001234','QUEIJO','KG','S','Produto',100,40)");
    novoCaixa();
    struct Caso
    {
        const char* texto;
        bool lancou;
        const char* item;
    };
    const Caso casos[] = {
        {"2001234098760", true, "2001234:2.469:98.76"}, {"*2", false, ""},
        {"2001234098760", true, "2001234:2:80"},        {"2001234098760*3", true, "2001234:3:120"},
        {"2001234000000", true, "2001234:1:40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const int antes = itens("recno").split(' ', Qt::SkipEmptyParts).size();
        EXPECT_EQ(entrada->Entrar(c.texto), c.lancou);
        const QStringList linhas =
            itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0").split(' ', Qt::SkipEmptyParts);
        if (c.lancou) {
            ASSERT_EQ(linhas.size(), antes + 1);
            EXPECT_EQ(linhas.last(), c.item);
        } else {
            EXPECT_EQ(linhas.size(), antes);
        }
    }
}

TEST_F(CaixaTest, ProdutoPesavelSemPesoNaoEntra)
{
    db->exec("update estoque set pesavel='S' where codigo='P1'");
    // A machine without a scale cannot sell it at all.
    EXPECT_FALSE(entrada->Entrar("P1"));
    EXPECT_TRUE(mensagens->saw("pesável não pode ser vendido sem utilização da balança"));
    ajuste("Balanca", "TOLEDO");
    QString pesoLido = "0";
    auto antiga = InstalarLeituraBalanca([&](const QString&) { return pesoLido; });
    // Only an accepted weight goes to the scale window as the previous reading.
    int aceitos = 0;
    caixa->tela.pesoAceito = [&aceitos] { ++aceitos; };
    EXPECT_FALSE(entrada->Entrar("P1"));
    EXPECT_EQ(aceitos, 0);
    pesoLido = "1,250";
    EXPECT_TRUE(entrada->Entrar("P1"));
    EXPECT_EQ(aceitos, 1);
    // The same weight again needs the cashier's word.
    mensagens->answer("NAO");
    EXPECT_FALSE(entrada->Entrar("P1"));
    EXPECT_TRUE(mensagens->saw("a pesagem anterior [1.250] está igual a pesagem atual [1.250]"));
    EXPECT_EQ(aceitos, 1);
    mensagens->answer("SIM");
    EXPECT_TRUE(entrada->Entrar("P1"));
    EXPECT_EQ(aceitos, 2);
    InstalarLeituraBalanca(antiga);
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:1.25:6.25 P1:1.25:6.25");
    mensagens->shown.clear();
}

// A scale that reads nothing is read four times a second apart; then the cashier may have it
// read again, or give the item up.
TEST_F(CaixaTest, BalancaSemPesoLidaQuatroVezesEOCaixaDecide)
{
    db->exec("update estoque set pesavel='S' where codigo='P1'");
    ajuste("Balanca", "TOLEDO");
    QStringList leituras;
    int lidas = 0;
    auto antiga = InstalarLeituraBalanca([&](const QString&) {
        ++lidas;
        return leituras.isEmpty() ? QStringLiteral("0") : leituras.takeFirst();
    });
    struct Caso
    {
        QStringList leituras;
        const char* resposta;
        bool lancou;
        int lidas;
        bool perguntou;
    };
    const Caso casos[] = {
        {{"0", "0", "0", "2,000"}, "", true, 4, false},
        {{"0", "0", "0", "0", "0", "1,500"}, "SIM", true, 6, true},
        {{}, "NAO", false, 4, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lidas);
        leituras = c.leituras;
        lidas = 0;
        mensagens->shown.clear();
        if (*c.resposta)
            mensagens->answer(c.resposta);
        EXPECT_EQ(entrada->Entrar("P1"), c.lancou);
        EXPECT_EQ(lidas, c.lidas);
        EXPECT_EQ(mensagens->saw("o peso capturado da balança parece incorreto [0.000]"), c.perguntou);
    }
    InstalarLeituraBalanca(antiga);
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0"), "P1:2 P1:1.5");
    mensagens->shown.clear();
}

TEST_F(CaixaTest, KitEntraComSeusComponentes)
{
    db->exec("insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
             "('KIT1','LOJA','P1','1',0,2),('KIT1','LOJA','FALTA','1',0,1),('KIT1','LOJA','P2','1',3,1)");
    EXPECT_TRUE(entrada->Entrar("KIT1"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0,numero_item"), "P1:2:10:1 P2:1:3:2");
    EXPECT_TRUE(mensagens->saw("[FALTA LOJA] do kit não encontrado"));
    mensagens->shown.clear();
}

class CapturaTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        if (IsSkipped())
            return;
        db->exec(
            "insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipovenda,pagamento1,"
            "tipopreco,data) values ('00000012','b2','MARIA','JOAO','LOJA',19,'Balcão',19,'1','2026-12-14'),"
            "('00000013','b2','JOSE','JOAO','LOJA',5,'Balcão',5,'1','2026-12-14')");
        db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                 "('LOJA','00000012','P1','PRODUTO P1',1,5,5,'B'),('LOJA','00000012','P2','PRODUTO "
                 "P2',2,7,14,'B'),"
                 "('LOJA','00000013','P1','PRODUTO P1',1,5,5,'B')");
    }
    void maquina(const QString& codigo)
    {
        CodigoMaquina = codigo;
        db->exec("create table if not exists itbalcao" + codigo + " like itbalcaoa0");
        db->exec("create table if not exists cfbalcao" + codigo + " like cfbalcaoa0");
        novoCaixa();
    }
    void TearDown() override
    {
        CodigoMaquina = "a0";
        CaixaTest::TearDown();
    }
};

TEST_F(CapturaTest, SegundoCaixaNaoCapturaAPreVendaDoPrimeiro)
{
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,numero"), "P1:1:00000012 P2:2:00000012");
    EXPECT_EQ(caixa->venda.cliente, "MARIA");
    EXPECT_EQ(value("select concat(cliente,'|',tipovenda,'|',round(pagamento1,2)*1e0) from cfbalcaoa0"),
              "MARIA|Balcão|19");
    EXPECT_DOUBLE_EQ(caixa->venda.totalItens, 19);

    maquina("c3");
    EXPECT_FALSE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_TRUE(mensagens->saw("já está sendo capturada pelo caixa [a0]"));
    EXPECT_EQ(count("select count(*) from itbalcaoc3"), 0);
    // The second desk's list leaves it out; the other pre-sale is still there.
    EXPECT_EQ(value("select group_concat(numero) from (" + SqlPreVendasCaptura("LOJA") + ") t"), "00000013");

    // The first desk abandons its sale: the pre-sale is free again.
    CodigoMaquina = "a0";
    LiberarPreVendas();
    maquina("c3");
    EXPECT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(value("select capturamaquina from transito where numero='00000012'"), "c3");
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from transito where numero='00000013'"), "");
    mensagens->shown.clear();
}

// The price list a pre-sale names is the counter list's caption: the cash desk shows it, and the
// sale keeps its own list, so the next product typed is priced by it without the price choice.
TEST_F(CapturaTest, ListaDePrecoDaPreVendaSoAparece)
{
    struct Caso
    {
        const char* numero;
        const char* listaDaVenda;
        const char* listaEnviada;
    };
    const Caso casos[] = {{"00000012", "", "R$ Revenda"}, {"00000013", "2", "Todos"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.listaEnviada);
        db->exec("delete from itbalcaoa0");
        novoCaixa();
        caixa->venda.tipoPreco = c.listaDaVenda;
        db->exec(
            QString("update transito set tipopreco='%1' where numero='%2'").arg(c.listaEnviada, c.numero));
        ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", c.numero));
        EXPECT_EQ(caixa->venda.tipoPreco, c.listaDaVenda);
        EXPECT_EQ(caixa->venda.tipoPrecoCapturado, c.listaEnviada);
        mensagens->shown.clear();
        EXPECT_TRUE(entrada->Entrar("P1"));
        EXPECT_FALSE(mensagens->saw("Escolha do preço"));
        EXPECT_EQ(value("select cast(precovenda as double) from itbalcaoa0 order by recno desc limit 1"),
                  "5");
    }
    mensagens->shown.clear();
}

TEST_F(CapturaTest, ItemSemSaldoFicaDeForaEOsOutrosEntram)
{
    db->exec("update estoque set saldo=1 where codigo='P2'");
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_TRUE(mensagens->saw("Saldo insuficiente no Produto [PRODUTO P2] não será lançado na Venda"));
    mensagens->shown.clear();
}

// The product left out for its balance is told after the capture's unit of work has ended, at the
// cash desk and back at the counter: a message read while the unit holds its rows keeps the other
// desks waiting on them. The sale gets the same lines as before.
TEST_F(CapturaTest, SaldoInsuficienteAvisadoForaDaUnidadeDeTrabalho)
{
    db->exec("update estoque set saldo=1 where codigo='P2'");
    for (const bool deVoltaAoBalcao : {false, true}) {
        SCOPED_TRACE(deVoltaAoBalcao ? "balcao" : "caixa");
        db->exec("delete from itbalcaoa0");
        LiberarPreVendas();
        novoCaixa();
        mensagens->shown.clear();
        int avisos = 0;
        bool comUnidadeAberta = false;
        mensagens->whenShown = [&](const MessageRequest& m) {
            if (!m.text.contains("Saldo insuficiente no Produto [PRODUTO P2] não será lançado na Venda !!!"))
                return;
            ++avisos;
            comUnidadeAberta = comUnidadeAberta || ConexaoCaixaLocal()->inTransaction() ||
                               ConexaoCaixaRede()->inTransaction();
        };
        const bool capturou = CapturarPreVenda(*caixa, "LOJA", "00000012", deVoltaAoBalcao);
        mensagens->whenShown = nullptr;
        ASSERT_TRUE(capturou);
        EXPECT_EQ(avisos, 1);
        EXPECT_FALSE(comUnidadeAberta);
        EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:1:5");
        EXPECT_EQ(value("select capturamaquina from transito where numero='00000012'"), "a0");
    }
    mensagens->shown.clear();
}

// A quantity below zero never enters the sale, typed or not: a pre-sale line that carries one is
// left out (the sale is not lowered by it) and the other lines come; a row given one by a routine
// is refused the same way.
TEST_F(CapturaTest, QuantidadeNegativaRecusadaNaCapturaENaLinha)
{
    db->exec("update ittrans set qtde=-2 where numero='00000012' and codigo='P2'");
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_DOUBLE_EQ(caixa->venda.totalItens, 5);
    EXPECT_TRUE(mensagens->saw("Não são permitidos valores negativos !!!"));
    mensagens->shown.clear();

    EXPECT_THROW(linha("P2", -1, 7), SilentAbort);
    EXPECT_EQ(itens("codigo"), "P1");
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->shown.back().text, "Não são permitidos valores negativos !!!");
    EXPECT_EQ(mensagens->shown.back().title, "Atenção");
    mensagens->shown.clear();
}

// Goods brought back add to the stock: a return of a product whose balance is short still comes
// with the pre-sale, and with it the customer's credit.
TEST_F(CapturaTest, DevolucaoEntraMesmoComSaldoCurto)
{
    db->exec("update estoque set saldo=1 where codigo='P2'");
    db->exec(
        "insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
        "('LOJA','00000012','P2','PRODUTO P2',3,7,21,'T'),('LOJA','00000012','P2','PRODUTO P2',4,7,28,'D')");
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(itens("codigo,tipo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:C:1:5 P2:D:3:21 P2:D:4:28");
    EXPECT_TRUE(mensagens->saw("Saldo insuficiente no Produto [PRODUTO P2] não será lançado na Venda"));
    mensagens->shown.clear();
}

// Each counter line enters the sale with the cash desk's kind ("B" becomes "C", a return "T"
// becomes "D", a removed "E" is marked and offered for removal) and keeps the price list it was
// sold at (resale and promotion prices take no discount); the percents are kept to two decimals.
TEST_F(CapturaTest, CadaItemEntraComOTipoDoCaixaESuaListaDePreco)
{
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipopreco,data) values "
             "('00000031','b2','MARIA','JOAO','LOJA',25,'1','2026-12-14')");
    struct Caso
    {
        const char* tipo; // as the counter sent it
        const char* tipoPreco;
        const char* noCaixa; // tipo:imprimiu:tipopreco in the sale
    };
    const Caso casos[] = {
        {"B", "P", "C:N:P"}, {"T", "R", "D:N:R"}, {"D", "", "D:N:"}, {"E", "M", "E:E:M"}, {"C", "2", "C:N:2"},
    };
    QStringList esperados;
    for (const Caso& c : casos) {
        db->exec(
            QString("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,"
                    "tipopreco,desconto,acrescimo) values ('LOJA','00000031','P1','PRODUTO P1',1,5,5,'") +
            c.tipo + "','" + c.tipoPreco + "',1.2345,2.5125)");
        esperados << QString(c.noCaixa) + ":1.23:2.51";
    }
    mensagens->answer("NAO"); // the removed line stays, marked
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000031"));
    EXPECT_TRUE(mensagens->saw("deseja excluir o ítem [ PRODUTO P1 ]"));
    EXPECT_EQ(itens("tipo,ifnull(imprimiu,''),ifnull(tipopreco,''),cast(desconto as double),"
                    "cast(acrescimo as double)"),
              esperados.join(' '));
    mensagens->shown.clear();
}

TEST_F(CapturaTest, OutroClienteComItensNoCaixaERecusado)
{
    caixa->venda.cliente = "JOSE";
    linha("P1", 1, 5);
    caixa->AbrirItens();
    EXPECT_FALSE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_TRUE(mensagens->saw(
        "não é possivel capturar este balcão pois existem itens pendentes no seu Caixa para o cliente [JOSE] "
        "e essa nova captura é para o cliente [MARIA]. Conclua primeiro a venda"));
    // Refused before the claim: another desk may still take it.
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from transito where numero='00000012'"), "");
    mensagens->shown.clear();
}

// A pre-sale holding a fractional quantity of a whole-only unit is refused before anything of it
// is copied, stays free for the next capture, and leaves the sale without its number: the payment
// would otherwise open on a counter plan that never came.
TEST_F(CapturaTest, QuantidadeFracionadaEmUnidadeInteiraRecusaAPreVenda)
{
    db->exec("update estoque set unidade='CX' where codigo='P2'");
    db->exec("update ittrans set unidade='CX',qtde=1.5 where numero='00000012' and codigo='P2'");
    ajuste("UnidadeInteira", "CX");
    EXPECT_FALSE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    ajuste("UnidadeInteira", "");
    EXPECT_TRUE(mensagens->saw("não é permitido quantidade fracionada [1,5] para a unidade [CX], usada no "
                               "produto PRODUTO P2 de código [P2] !"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from transito where numero='00000012'"), "");
    EXPECT_EQ(caixa->venda.numeroCapturado, "");
    EXPECT_EQ(caixa->venda.maquinaCapturada, "");
    EXPECT_EQ(caixa->venda.origemCapturada, "");
    mensagens->shown.clear();
}

// A capture the server cuts short leaves nothing of the pre-sale behind: no line, no payment plan
// in the checkout record, no captured number in the sale, and the pre-sale free for the next
// capture. Refused on its first and on its last line, the same.
TEST_F(CapturaTest, FalhaNoMeioDaCapturaNaoDeixaAPreVendaMeioTomada)
{
    const QString registro =
        "select concat(ifnull(cliente,''),'|',ifnull(vendedor,''),'|',ifnull(tipovenda,''),'|',"
        "round(ifnull(pagamento1,0),2)*1e0) from cfbalcaoa0";
    for (const char* recusado : {"P1", "P2"}) {
        SCOPED_TRACE(recusado);
        db->exec(QString("create trigger recusa_itbalcao before insert on itbalcaoa0 for each row begin if "
                         "new.codigo='") +
                 recusado + "' then signal sqlstate '45000' set message_text='recusado'; end if; end");
        const QString antes = value(registro);
        const QString clienteAntes = caixa->venda.cliente;
        EXPECT_ANY_THROW(CapturarPreVenda(*caixa, "LOJA", "00000012"));
        db->exec("drop trigger recusa_itbalcao");
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        EXPECT_EQ(value(registro), antes);
        EXPECT_EQ(value("select ifnull(capturamaquina,'') from transito where numero='00000012'"), "");
        EXPECT_EQ(caixa->venda.numeroCapturado, "");
        EXPECT_EQ(caixa->venda.cliente, clienteAntes);
        mensagens->shown.clear();
    }
    // Whole, it is captured as before.
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "00000012"));
    EXPECT_EQ(itens("codigo"), "P1 P2");
    mensagens->shown.clear();
}

TEST_F(CapturaTest, BuscaPorDigitos)
{
    struct Caso
    {
        const char* digitado;
        const char* achados;
    };
    for (const Caso& c : {Caso{"12", "00000012"}, Caso{"A12", "00000012"}, Caso{"", "00000012,00000013"},
                          Caso{"1'3", "00000013"}}) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(value("select group_concat(numero order by numero) from (" +
                        SqlPreVendasCaptura("LOJA", c.digitado) + ") t"),
                  c.achados);
    }
}

// An item entered below its product's minimum stock is said with the balance the check read, and
// goes in; a service, a minimum not reached or none say nothing; where negative stock is allowed the
// warning reads the product itself.
TEST_F(CaixaTest, ItemAbaixoDoMinimoAvisaComOSaldoLido)
{
    struct Caso
    {
        const char* tipo;
        double minimo;
        bool negativoPermitido;
        const char* aviso; // empty: none
    };
    const Caso casos[] = {
        {"Produto", 12, false, "ANA, estoque abaixo do mínimo. Saldo [ 10 ] Estoque Mínimo [ 12 ] !!!"},
        {"Matéria Prima", 10.5, false,
         "ANA, estoque abaixo do mínimo. Saldo [ 10 ] Estoque Mínimo [ 10,5 ] !!!"},
        {"Produto", 10, false, ""},
        {"Produto", 0, false, ""},
        {"Serviço", 12, false, ""},
        {"Produto", 12, true, "ANA, estoque abaixo do mínimo. Saldo [ 10 ] Estoque Mínimo [ 12 ] !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.minimo) +
                     (c.negativoPermitido ? " -" : ""));
        db->exec("delete from cfblob");
        if (c.negativoPermitido) {
            opcaoRede("EstoqueNegativo");
            opcaoRede("estoquenegativoorcamento");
        }
        db->exec("update estoque set tipoproduto='" + QString::fromUtf8(c.tipo) +
                 "',minimo=" + QString::number(c.minimo) + " where codigo='P1'");
        mensagens->shown.clear();
        ASSERT_TRUE(entrada->Entrar("P1"));
        QStringList ditas;
        for (const auto& m : mensagens->shown)
            ditas << m.text;
        EXPECT_EQ(ditas.join('|'), QString::fromUtf8(c.aviso));
    }
    EXPECT_EQ(count("select count(*) from itbalcaoa0 where codigo='P1'"), int(std::size(casos)));
    mensagens->shown.clear();
}

// A product table lacking a column the entry reads by name (a database not yet structured to this
// version; here the controlled-medicine mark, which the rules look for before reading it) is read
// whole, and the item goes in as from a table that has them all.
TEST_F(CaixaTest, ProdutoDeTabelaSemUmaColunaEntraComoDaTabelaInteira)
{
    db->exec("update estoque set codigofornecedor='7890000000017',detalhada='P1 DETALHADO',"
             "classificacaofiscal='30049099',ipi=2,icms=18,reducaobase=10,tributaria='000',cobraricms='T',"
             "comissaovalorproduto=0.5,unidade='CX' where codigo='P1'");
    const QString colunas =
        "codigo,codigofornecedor,descricao,detalhada,classificacaofiscal,unidade,sittrib,"
        "tipoproduto,ipi*1e0,icms*1e0,reducaobase*1e0,comissao*1e0,vlcomissao*1e0,precovenda*1e0,total*1e0";
    ASSERT_TRUE(entrada->Entrar("P1"));
    const QString daTabelaInteira = itens(colunas);
    EXPECT_EQ(daTabelaInteira,
              "P1:7890000000017:PRODUTO P1:P1 DETALHADO:30049099:CX:000:P:2:18:10:10:0.5:5:5");
    db->exec("delete from itbalcaoa0");
    db->exec("alter table estoque drop column sngpc");
    // The session opened after the change looks at the table again.
    ConexaoCaixaRede()->disconnect();
    novoCaixa();
    ASSERT_TRUE(entrada->Entrar("P1"));
    EXPECT_EQ(itens(colunas), daTabelaInteira);
    mensagens->shown.clear();
}

// The cost of ringing up an item through the entry field, rules and totals included, against the
// movement writer storing the same items as one sale, in the same run: five runs, each into an
// empty sale, medians. The price search also reads the promotions and the price lists, which
// every shop's structuring makes: here they are made too, without rows, so that the entry reads
// them as it does in a shop instead of being refused for tables it never lacks there.
TEST_F(CaixaTest, DISABLED_DesempenhoDaEntrada)
{
    tabelas({"promocoes", "estoquepreco"});
    db->exec("update estoque set saldo=1000000");
    const int n = 1000;
    std::vector<double> entradaMs, escritorMs;
    for (int run = 0; run < 5; ++run) {
        db->exec("delete from itbalcaoa0");
        novoCaixa();
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(entrada->Entrar(i % 2 ? "P1" : "P2"));
        entradaMs.push_back(relogio.nsecsElapsed() / 1e6);
        ASSERT_EQ(count("select count(*) from itbalcaoa0"), n);
        relogio.restart();
        GravarMovimentoDeReferencia(n);
        escritorMs.push_back(relogio.nsecsElapsed() / 1e6);
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double e = mediana(entradaMs), w = mediana(escritorMs);
    std::printf("entrada de %d itens: %.1f ms, %.2f ms por item; escritor de movimento: %.1f ms, %.2f ms por "
                "item; razão %.2f (meta: no máximo 1,5)\n",
                n, e, e / n, w, w / n, e / w);
}

class CapturaOsTest : public CapturaTest
{
protected:
    void SetUp() override
    {
        CapturaTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec("insert into os "
                 "(empresa,numero,maquina,cliente,vendedor,tipo,total,descontototal,observacao) values "
                 "('LOJA','OS-00000015','b2','SILVA','JOAO','0',12,1,'troca de tela'),"
                 "('LOJA','OS-00000016','b2','SOUZA','JOAO','0',5,0,''),"
                 "('LOJA','OS-00000017','b2','SANTOS','JOAO','0',5,0,'')");
        db->exec("update os set situacao='OK' where numero='OS-00000017'");
        db->exec(
            "insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('LOJA','OS-00000015','b2','P1','PRODUTO P1',1,5,5,'0'),"
            "('LOJA','OS-00000015','b2','P2','PRODUTO P2',1,7,7,'R')");
    }
};

TEST_F(CapturaOsTest, OrdemCapturadaPorUmCaixaSoENaoPorOutro)
{
    ASSERT_TRUE(CapturarOrdemServico(*caixa, "LOJA", "OS-00000015"));
    // The item the order marked removed ("R") comes flagged and counts nowhere; the others come
    // not yet printed.
    EXPECT_EQ(itens("codigo,ifnull(imprimiu,''),numero_item"), "P1:N:1 P2:E:2");
    EXPECT_DOUBLE_EQ(caixa->venda.totalItens, 5);
    EXPECT_EQ(caixa->venda.cliente, "SILVA");
    EXPECT_EQ(value("select concat(vendedor,'|',desconto*1e0,'|',observacoes) from cfbalcaoa0"),
              "JOAO|1|troca de tela");
    maquina("c3");
    EXPECT_FALSE(CapturarOrdemServico(*caixa, "LOJA", "OS-00000015"));
    EXPECT_TRUE(mensagens->saw("já está sendo capturada pelo caixa [a0]"));
    EXPECT_EQ(count("select count(*) from itbalcaoc3"), 0);
    CodigoMaquina = "a0";
    LiberarPreVendas();
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from os where numero='OS-00000015'"), "");
    mensagens->shown.clear();
}

// A captured order's line keeps what the order priced it by: related quantity, discount and
// surcharge rates, the measures, the unit price and the square metres of a piece cut to size.
TEST_F(CapturaOsTest, OrdemCapturadaComAsMedidasDaLinha)
{
    db->exec("update osdet set qtderelacionada=2,desconto=10,acrescimo=5,altura=1.5,largura=0.8,"
             "precounitario=4.1667,metroquadrado=1.2 where codigo='P1'");
    ASSERT_TRUE(CapturarOrdemServico(*caixa, "LOJA", "OS-00000015"));
    EXPECT_EQ(itens("codigo,qtderelacionada*1e0,desconto*1e0,acrescimo*1e0,altura*1e0,largura*1e0,"
                    "precounitario*1e0,metroquadrado*1e0,total*1e0"),
              "P1:2:10:5:1.5:0.8:4.1667:1.2:5 P2:0:0:0:0:0:0:0:7");
    mensagens->shown.clear();
}

TEST_F(CapturaOsTest, ListaDeOrdensPorNumeroEClienteSemAsFechadas)
{
    struct Caso
    {
        const char* numero;
        const char* cliente;
        const char* achadas;
    };
    // An order made after the others under a lower number: the search lists by number, the
    // unfiltered opening list in the order the orders were made.
    db->exec("insert into os (empresa,numero,maquina,cliente,vendedor,tipo,total) values "
             "('LOJA','OS-00000009','b2','SAMPAIO','JOAO','0',3)");
    for (const Caso& c : {Caso{"15", "", "OS-00000015"}, Caso{"", "SO", "OS-00000016"},
                          Caso{"", "S", "OS-00000009,OS-00000015,OS-00000016"}, Caso{"17", "", ""},
                          Caso{"", "", "OS-00000015,OS-00000016,OS-00000009"}}) {
        SCOPED_TRACE(std::string(c.numero) + "|" + c.cliente);
        QStringList achadas;
        for (const auto& linha :
             ConexaoCaixaRede()->query(SqlOrdensServicoCaptura("LOJA", c.numero, c.cliente)).rows)
            achadas << linha.at(2).value_or(QString());
        EXPECT_EQ(achadas.join(','), c.achadas);
    }
}

TEST_F(CapturaOsTest, OrdemSemItensERecusadaSemMudarNada)
{
    EXPECT_FALSE(CapturarOrdemServico(*caixa, "LOJA", "OS-00000016"));
    EXPECT_TRUE(mensagens->saw("não existem itens na Ordem de Serviço Número = [OS-00000016]"));
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from os where numero='OS-00000016'"), "");
    EXPECT_TRUE(caixa->venda.numeroCapturado.isEmpty());
    mensagens->shown.clear();
}

// An order whose capture the server cuts short stays free and the sale keeps what it was: no
// line, not the order's salesperson, discount or observation, not its number or customer.
TEST_F(CapturaOsTest, FalhaNoMeioDaCapturaDeixaAOrdemLivre)
{
    const QString registro = "select concat(ifnull(vendedor,''),'|',ifnull(desconto,0)*1e0,'|',"
                             "ifnull(observacoes,'')) from cfbalcaoa0";
    const QString antes = value(registro);
    const ContextoVenda contexto = caixa->venda;
    db->exec("create trigger recusa_itbalcao before insert on itbalcaoa0 for each row begin if "
             "new.codigo='P2' then signal sqlstate '45000' set message_text='recusado'; end if; end");
    EXPECT_ANY_THROW(CapturarOrdemServico(*caixa, "LOJA", "OS-00000015"));
    db->exec("drop trigger recusa_itbalcao");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value(registro), antes);
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from os where numero='OS-00000015'"), "");
    EXPECT_EQ(caixa->venda.numeroCapturado, contexto.numeroCapturado);
    EXPECT_EQ(caixa->venda.cliente, contexto.cliente);
    EXPECT_EQ(caixa->venda.vendedor, contexto.vendedor);
    EXPECT_EQ(caixa->venda.origemCapturada, contexto.origemCapturada);
    ASSERT_TRUE(CapturarOrdemServico(*caixa, "LOJA", "OS-00000015"));
    EXPECT_EQ(itens("codigo"), "P1 P2");
    mensagens->shown.clear();
}

// The serials collected become one item per product, each serial linked to its item; an item
// entered by its serials carries its serial and is posted at once, even where the machine asks
// each item's supplier's code.
TEST_F(CaixaTest, SeriaisColetadosViramUmItemPorProduto)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S1','1'),"
             "('LOJA','P1','S2','1'),('LOJA','P1','S3','1'),('LOJA','P2','S4','1')");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    int pedidosCodigoFabrica = 0;
    entrada->pedirCodigoFabrica = [&pedidosCodigoFabrica] { ++pedidosCodigoFabrica; };
    for (const bool pedeCodigoFabrica : {false, true}) {
        SCOPED_TRACE(pedeCodigoFabrica);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (pedeCodigoFabrica)
            EstadoVariaveis().ListaConfigLocal << "caixapedecodfab";
        db->exec("delete from itbalcaoa0");
        db->exec("delete from " + db->name() + "tmp.tempseriala0");
        for (const char* s : {"S1", "S2", "S3", "S4"})
            EXPECT_EQ(ColetarSerial(*caixa, s), "");
        EXPECT_EQ(ColetarSerial(*caixa, "S2"), ", sérial já foi lançado, verifique !!!");
        EXPECT_EQ(ColetarSerial(*caixa, "S9"), ", serial não encontrado, verifique !!!");
        EXPECT_EQ(SeriaisColetados(), 4);
        ASSERT_TRUE(LancarSeriaisColetados(*caixa, *entrada));
        EXPECT_EQ(itens("codigo,qtde*1e0,codigofornecedor"), "P1:3:S1 P2:1:S4");
        const QString r1 = value("select recno from itbalcaoa0 where codigo='P1'");
        const QString r2 = value("select recno from itbalcaoa0 where codigo='P2'");
        EXPECT_EQ(value("select group_concat(concat(codigofornecedor,lancado,'-',registro) order by "
                        "codigofornecedor) from " +
                        db->name() + "tmp.tempseriala0"),
                  QString("S1S-%1,S2S-%1,S3S-%1,S4S-%2").arg(r1, r2));
        EXPECT_EQ(SeriaisColetados(), 0);
    }
    EXPECT_EQ(pedidosCodigoFabrica, 0);
    EstadoVariaveis().ListaConfigLocal = antigas;
    entrada->pedirCodigoFabrica = {};
    mensagens->shown.clear();
}

// A product refused while its serials are entered keeps them collected, and the count of its
// serials does not multiply the item the cashier types next.
TEST_F(CaixaTest, SeriaisDeProdutoRecusadoNaoMultiplicamOProximoItem)
{
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) "
             "values ('LOJA','P9','INATIVO','UN','N','Produto',5,3)");
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P9','S91','1'),"
             "('LOJA','P9','S92','1'),('LOJA','P9','S93','1')");
    for (const char* s : {"S91", "S92", "S93"})
        EXPECT_EQ(ColetarSerial(*caixa, s), "");
    LancarSeriaisColetados(*caixa, *entrada);
    EXPECT_TRUE(mensagens->saw("produto [P9] inativo"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(SeriaisColetados(), 3);
    EXPECT_EQ(caixa->venda.multiplicador, 1);
    ASSERT_TRUE(entrada->Entrar("P2"));
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P2:1");
    mensagens->shown.clear();
}

TEST_F(CaixaTest, FaixaDeCodigosEntraUmAUm)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','X','SX','1')");
    for (const char* c : {"0098", "0099", "0100", "0101"})
        db->exec(
            QString(
                "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) "
                "values ('LOJA','%1','F%1','UN','S','Produto',5,1)")
                .arg(c));
    EXPECT_FALSE(entrada->Entrar("0101-0098"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_TRUE(entrada->Entrar("0098-0101"));
    EXPECT_EQ(itens("codigo"), "0098 0099 0100 0101");
}

// The item's ICMS: the product's own rate wins; else the rate into the customer's state, which
// only a customer with tax number, state and state registration has. The cash desk's customer is
// the display name (`fantasia`), not the legal name.
TEST_F(CaixaTest, IcmsDoItemPeloEstadoDoCliente)
{
    db->exec("delete from estado where codigo='ZZ'");
    db->exec("insert into estado (codigo,descricao,IcmsVenda) values ('ZZ','TESTE',19)");
    db->exec("insert into cliente (nome,fantasia,cgc,uf,inscricaoestadual) values "
             "('COMPLETO LTDA','COMPLETO','11222333000181','ZZ','123'),"
             "('SEMIE LTDA','SEMIE','11222333000181','ZZ',''),('SEMCGC LTDA','SEMCGC','','ZZ','123'),"
             "('RAZAO','OUTRO NOME','11222333000181','ZZ','123')");
    db->exec("update estoque set cobraricms='T',icms=0 where codigo='P1'");
    db->exec("update estoque set cobraricms='T',icms=7 where codigo='P2'");
    struct Caso
    {
        const char* cliente;
        const char* produto;
        double icms;
    };
    const Caso casos[] = {
        {"COMPLETO", "P1", 19}, {"SEMIE", "P1", 0},    {"SEMCGC", "P1", 0},
        {"RAZAO", "P1", 0},     {"COMPLETO", "P2", 7}, {"SEMIE", "P2", 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.produto);
        db->exec("delete from itbalcaoa0");
        caixa->venda.cliente = c.cliente;
        ASSERT_TRUE(entrada->Entrar(c.produto));
        EXPECT_EQ(value("select icms*1e0 from itbalcaoa0"), QString::number(c.icms));
        if (QString(c.produto) == "P1") {
            EXPECT_EQ(IcmsVendaCliente(c.cliente), c.icms);
        }
    }
}

// A size/colour cell's barcode sells its product with the cell's movement pointing at the item;
// a cell whose product is then refused leaves no movement behind.
TEST_F(CaixaTest, CodigoDaGradeEntraComoOProdutoDaCelula)
{
    ajuste("EstoqueNegativo", true);
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','P3','INATIVO','UN','N','Produto',5,3)");
    db->exec("delete from grade");
    db->exec("delete from grademovimento");
    db->exec("insert into grade (id_estoque,codigofornecedor) select recno,concat('CEL',codigo) from estoque "
             "where empresa='LOJA' and codigo in ('P1','P3')");
    EXPECT_FALSE(entrada->Entrar("CELP3"));
    EXPECT_TRUE(mensagens->saw("produto [P3] inativo"));
    mensagens->shown.clear();
    EXPECT_TRUE(entrada->Entrar("CELP1*2"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0"), "P1:2");
    EXPECT_EQ(
        value("select group_concat(concat_ws(':',id_vendadet,codigo,tipo,qtde*1e0)) from grademovimento"),
        "a0" + value("select recno from itbalcaoa0") + ":P1:1:2");
}

// With the machine's "CaixaPedeCodFab" the item waits for the unit's supplier code, refusing
// every other entry meanwhile; with "PagamentoPrecoPercentual" an item is only entered with the
// payment form chosen for its price in the product search.
TEST_F(CaixaTest, OpcoesDaMaquinaNaEntradaDoItem)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixapedecodfab";
    int pedidos = 0;
    entrada->pedirCodigoFabrica = [&pedidos] { ++pedidos; };
    EXPECT_TRUE(entrada->Entrar("P1"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(entrada->ItemPendente());
    EXPECT_FALSE(entrada->Entrar("P2"));
    entrada->GravarItemPendente("  ABC123 ");
    EXPECT_FALSE(entrada->ItemPendente());
    EXPECT_TRUE(entrada->Entrar("P2"));
    entrada->GravarItemPendente("   ");
    EXPECT_EQ(itens("codigo,codigofornecedor"), "P1:ABC123 P2:");

    EstadoVariaveis().ListaConfigLocal = antigas;
    EstadoVariaveis().ListaConfigLocal << "pagamentoprecopercentual";
    db->exec("delete from itbalcaoa0");
    QString busca;
    entrada->buscarPrecoPorForma = [&busca](const QString& empresa, const QString& condicao) {
        busca = empresa + " " + condicao;
    };
    EXPECT_FALSE(entrada->Entrar("P1"));
    EXPECT_EQ(busca, "LOJA codigo='P1'");
    EXPECT_TRUE(mensagens->saw("Preço em Função da Forma de Pagamento"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(caixa->BalcaoMaq.state(), Dataset::State::Browse);
    mensagens->shown.clear();
    entrada->formaPagamentoPreco = "CARTAO";
    EXPECT_TRUE(entrada->Entrar("P1"));
    EXPECT_EQ(itens("codigo,formapagamento"), "P1:CARTAO");
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// On a machine that asks for it every product found is shown before it goes in: its code,
// description, company, price and its own factory code, whatever code found it (a reference
// barcode is not the factory code, though the line records it); a refusal writes nothing.
TEST_F(CaixaTest, ConfirmacaoMostraOCodigoDeFabricaDoProduto)
{
    db->exec("update estoque set codigofornecedor='FAB-1' where codigo='P1'");
    db->exec("update estoque set codigofornecedor='' where codigo='P2'");
    db->exec("insert into estoquereferencia (codigobarra,id_estoque) select 'REF1',recno from estoque where "
             "codigo='P1' and empresa='LOJA'");
    db->exec("insert into estoquereferencia (codigobarra,id_estoque) select 'REF2',recno from estoque where "
             "codigo='P2' and empresa='LOJA'");
    caixa->ExigeConfirmacao = true;
    QString mostrado;
    bool aceita = true;
    entrada->confirmarProduto = [&](const QString& codigo, const QString& descricao, const QString& empresa,
                                    const QString& preco, const QString& fabrica) {
        mostrado = QStringList{codigo, descricao, empresa, preco, fabrica}.join('|');
        return aceita;
    };
    struct Caso
    {
        const char* texto;
        bool aceita;
        const char* mostrado;
        const char* linha; // codigo:codigofornecedor of the line written, empty when refused
    };
    const Caso casos[] = {
        {"P1", true, "P1|PRODUTO P1|LOJA|5,00|FAB-1", "P1:FAB-1"},
        {"FAB-1", true, "P1|PRODUTO P1|LOJA|5,00|FAB-1", "P1:FAB-1"},
        {"REF1", true, "P1|PRODUTO P1|LOJA|5,00|FAB-1", "P1:REF1"},
        {"REF2", true, "P2|PRODUTO P2|LOJA|7,00|", "P2:REF2"},
        {"REF1", false, "P1|PRODUTO P1|LOJA|5,00|FAB-1", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        db->exec("delete from itbalcaoa0");
        caixa->BalcaoMaq.refresh();
        mostrado.clear();
        aceita = c.aceita;
        EXPECT_EQ(entrada->Entrar(c.texto), c.aceita);
        EXPECT_EQ(mostrado, c.mostrado);
        EXPECT_EQ(itens("codigo,codigofornecedor"), c.linha);
    }
    // A used reference barcode stays unless the shop deletes them.
    EXPECT_EQ(count("select count(*) from estoquereferencia"), 2);
}

// The product search's panels: prices by payment form and the key that picks one, balances in
// the other companies, and the products of a reference barcode in any company.
TEST_F(CaixaTest, PaineisDaBuscaDeProdutos)
{
    db->exec("insert into formapag (descricao,PERCENTUALPRECO) values ('DINHEIRO',0),('CARTAO',10)");
    const auto precos = PrecosPorFormaPagamento(10, 0);
    ASSERT_EQ(precos.size(), 2u);
    EXPECT_EQ(precos[0].forma, "CARTAO");
    EXPECT_DOUBLE_EQ(precos[0].venda, 11);
    EXPECT_DOUBLE_EQ(precos[1].venda, 10);
    struct Tecla
    {
        double venda, revenda;
        const char* tecla;
        int coluna;
        double preco;
    };
    for (const Tecla& t : {Tecla{10, 8, "1", 2, 10}, Tecla{10, 8, "2", 0, 8}, Tecla{10, 0, "2", 0, 10},
                           Tecla{10, 8, "", 1, 10}, Tecla{10, 8, "", 2, 8}, Tecla{10, 0, "", 2, 10}}) {
        SCOPED_TRACE(std::string(t.tecla) + " " + std::to_string(t.coluna));
        EXPECT_DOUBLE_EQ(PrecoEscolhidoPorTecla({"X", t.venda, t.revenda}, t.tecla, t.coluna), t.preco);
    }

    db->exec("insert into estoque (empresa,codigo,descricao,ativo,saldo) values ('FILIAL','P1','PRODUTO "
             "P1','S',4),"
             "('DEPOSITO','P1','PRODUTO P1','S',9),('VAZIA','P1','PRODUTO P1','S',0)");
    auto saldos = [] {
        QStringList l;
        for (const auto& s : SaldosOutrasEmpresas("P1", "LOJA"))
            l << s.empresa + ":" + QString::number(s.saldo);
        return l.join(' ');
    };
    EXPECT_EQ(saldos(), "DEPOSITO:9 FILIAL:4");
    ajuste("EstoqueNegativo", true);
    EXPECT_EQ(saldos(), "DEPOSITO:9 FILIAL:4 VAZIA:0");

    db->exec("update estoque set ativo='N' where empresa='FILIAL'");
    db->exec("insert into estoquereferencia (codigobarra,id_estoque) select 'REF1',recno from estoque where "
             "codigo='P1' and empresa in ('FILIAL','LOJA')");
    db->exec("insert into estoquereferencia (codigobarra,id_estoque) select 'REF1',recno from estoque where "
             "codigo='P1' and empresa='LOJA'");
    EXPECT_EQ(
        value("select group_concat(codigo order by codigo) from (" + SqlReferenciaProdutos("REF1") + ") x"),
        "P1,P1");
    EXPECT_EQ(value("select count(*) from (" + SqlReferenciaProdutos("NADA") + ") x"), "0");
}

// The refusals of an item are told in their own boxes: most with the user's name first, the
// salesperson missing from the salespeople's table without it and as an error.
TEST_F(CaixaTest, RecusasDoItemEmSuasJanelas)
{
    const QString usuario = NomeUsuario;
    NomeUsuario = "ANA";
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) "
             "values ('LOJA','P8','PARADO','UN','N','Produto',5,3)");
    struct Caso
    {
        const char* vendedor;
        const char* codigo;
        const char* texto;
        const char* titulo;
        const char* tipo;
    };
    const Caso casos[] = {
        {"JOAO", "NADA", "ANA, código do produto [NADA] não existe, verifique !!!", "Atenção", "OK"},
        {"JOAO", "P8", "ANA, produto [P8] inativo. verifique no cadastro de estoque !!!", "Atenção", "OK"},
        {"PEDRO", "P1",
         "Vendedor [PEDRO] Empresa [LOJA] não Encontrado !!! Cadastre na Tabela de Vendedores !!!", "Atenção",
         "ERRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        caixa->venda.vendedor = c.vendedor;
        mensagens->shown.clear();
        EXPECT_FALSE(entrada->Entrar(c.codigo));
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.texto);
        EXPECT_EQ(mensagens->last().title, c.titulo);
        EXPECT_EQ(mensagens->last().kind, c.tipo);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    }
    caixa->venda.vendedor = "JOAO";
    NomeUsuario = usuario;
    mensagens->shown.clear();
}
