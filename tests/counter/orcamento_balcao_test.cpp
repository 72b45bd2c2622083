#include "balcao_fixture.h"

#include "checkout/captura_balcao.h"
#include "core/text/conversoes.h"
#include "counter/envio_balcao.h"
#include "counter/orcamento_balcao.h"

// The counter's quotes, their capture into the counter or the cash desk, and the capture of a sent
// pre-sale back into the counter.

namespace {
OrcamentoBalcao OrcamentoTeste()
{
    OrcamentoBalcao o;
    o.tipoPreco = "Todos";
    o.cliente = " MARIA";
    o.vendedor = " JOAO";
    o.empresa = "LOJA";
    return o;
}
} // namespace

TEST(NumeroPreVenda, DigitadoNoBalcao)
{
    struct Caso
    {
        const char* digitado;
        const char* caixa;
        const char* numero;
    };
    const Caso casos[] = {
        {"123", "01", "OR-00000123/01"},
        {"123", "", "OR-00000123/26"},
        {"123/24", "01", "OR-00000123/24"},
        {"OR-00000123/01", "07", "OR-00000123/01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizarNumeroPreVenda(c.digitado, c.caixa, QDate(2026, 3, 1)).toStdString(), c.numero)
            << c.digitado;
}

TEST_F(BalcaoTest, OrcamentoSemLinhasCanceladasEComissaoDoVendedor)
{
    db->exec("update vendedor set percentual=2.5 where nome='JOAO'");
    linha("P1", 2, 5);
    linha("P2", 1, 7);
    linha("P1", 1, 5);
    db->exec("update itbalcaoa0 set imprimiu='E' where recno=(select max(recno) from itbalcaoa0)");
    db->exec("update cfbalcaoa0 set DESCONTO=1");
    const QString numero = GerarOrcamentoBalcao(OrcamentoTeste());
    ASSERT_TRUE(numero.startsWith("OR")) << numero.toStdString();
    EXPECT_EQ(
        value(
            "select concat_ws('|',tipo,cliente,vendedor,cast(total as double),cast(descontototal as double),"
            "cast(comissao as double),cast(vlcomissao as double)) from os")
            .toStdString(),
        "3|MARIA|JOAO|16|1|2.5|0.42");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',cast(lucropresumido as double)) order by recno) "
                    "from osdet")
                  .toStdString(),
              "P2:1,P1:2");
    EXPECT_DOUBLE_EQ(ComissaoOrcamento("LOJA", "JOAO", 1234.56), 30.86);

    // A returned item keeps the sale from becoming a quote.
    db->exec("update itbalcaoa0 set tipo='D' where codigo='P2'");
    EXPECT_TRUE(GerarOrcamentoBalcao(OrcamentoTeste()).isEmpty());
    EXPECT_TRUE(mensagens->saw("não é permitido gerar orçamento com itens devolvidos"));
    EXPECT_EQ(count("select count(*) from os"), 1);
}

TEST_F(BalcaoTest, OrcamentoCapturadoUmaVezENumeroReaproveitado)
{
    linha("P1", 2, 5);
    const QString numero = GerarOrcamentoBalcao(OrcamentoTeste());
    ASSERT_FALSE(numero.isEmpty());
    db->exec("delete from itbalcaoa0");

    // Another workstation holds it: refused.
    db->exec("update os set CapturaMaquina='b1'");
    EXPECT_FALSE(CapturarOrcamento(*caixa, "LOJA", numero, false));
    EXPECT_TRUE(mensagens->saw("já está sendo capturado pela máquina [b1]"));
    db->exec("update os set CapturaMaquina=''");

    // Kept by the option: the quote stays, free for the next capture.
    ASSERT_TRUE(CapturarOrcamento(*caixa, "LOJA", numero, true));
    EXPECT_EQ(itens("codigo,cast(qtde as double),tipo").toStdString(), "P1:2:C");
    EXPECT_EQ(value("select ifnull(CapturaMaquina,'') from os"), QString());
    db->exec("delete from itbalcaoa0");
    caixa->AbrirItens();
    ASSERT_TRUE(CapturarOrcamento(*caixa, "LOJA", numero, false));
    EXPECT_EQ(count("select count(*) from os"), 0);
    EXPECT_EQ(count("select count(*) from osdet"), 0);

    // Turned into a quote again it keeps its number and replaces nothing twice.
    OrcamentoBalcao o = OrcamentoTeste();
    o.numeroAtual = numero;
    EXPECT_EQ(GerarOrcamentoBalcao(o), numero);
    EXPECT_EQ(GerarOrcamentoBalcao(o), numero);
    EXPECT_EQ(count("select count(*) from os"), 1);
    EXPECT_EQ(count("select count(*) from osdet"), 1);
    o.novoNumero = true;
    EXPECT_NE(GerarOrcamentoBalcao(o), numero);

    // A quote is captured only into an empty sale.
    EXPECT_FALSE(CapturarOrcamento(*caixa, "LOJA", numero, false));
    EXPECT_TRUE(mensagens->saw("existem itens Pendentes na Tela"));
}

TEST_F(BalcaoTest, PreVendaCapturadaDeVoltaSaiDaFilaEVoltaComOMesmoNumero)
{
    linha("P1", 2, 5);
    mensagens->answer("SIM");
    PreVendaBalcao p;
    p.cliente = "MARIA";
    p.vendedor = "JOAO";
    p.empresa = "LOJA";
    p.quantidades = {"1", "1", "1"};
    const QString numero = EnviarPreVendaBalcao(p).numero;
    ASSERT_FALSE(numero.isEmpty());
    caixa->AbrirItens();
    caixa->venda.cliente = "MARIA";
    ASSERT_TRUE(CapturarPreVendaNoBalcao(*caixa, "LOJA", numero));
    EXPECT_EQ(count("select count(*) from transito"), 0);
    EXPECT_EQ(count("select count(*) from ittrans"), 0);
    EXPECT_EQ(itens("codigo,cast(qtde as double),numero").toStdString(), ("P1:2:" + numero).toStdString());
    p.numeroCapturado = numero;
    EXPECT_EQ(EnviarPreVendaBalcao(p).numero, numero);
    EXPECT_EQ(value("select numero from transito"), numero);
}

TEST_F(BalcaoTest, PreVendaPresaEmOutraMaquinaNaoECapturadaDeVolta)
{
    db->exec("insert into transito (numero,empresa,cliente,origem,capturamaquina) values "
             "('OR-00000009/b1','LOJA','MARIA','B','b1')");
    db->exec("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total) values "
             "('OR-00000009/b1','LOJA','P1','PRODUTO P1',1,5,5)");
    caixa->venda.cliente = "MARIA";
    EXPECT_FALSE(CapturarPreVendaNoBalcao(*caixa, "LOJA", "OR-00000009/b1"));
    EXPECT_TRUE(mensagens->saw("já está sendo capturada pelo caixa [b1]"));
    EXPECT_EQ(count("select count(*) from transito"), 1);
    EXPECT_EQ(count("select count(*) from ittrans"), 1);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}
