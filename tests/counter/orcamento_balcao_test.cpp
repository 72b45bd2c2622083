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
        // 2,5% of the 17,00 of the lines is 0,425: 0,43, the half up.
        "3|MARIA|JOAO|16|1|2.5|0.43");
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

// The salesperson's commission on a quote is worked out exactly and rounded once at the cent with
// the halves up, on the lines' total summed exactly.
TEST_F(BalcaoTest, ComissaoDoOrcamentoExataAoCentavo)
{
    const struct
    {
        double percentual, total, comissao;
    } casos[] = {
        {10, 26.75, 2.68}, // 2,675 (in doubles 2,67499...: 2,67)
        {10, 10.05, 1.01}, // 1,005
        {1, 267.49, 2.67}, // 2,6749
        {2.5, 1234.56, 30.86}, {0, 100, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        db->exec("update vendedor set percentual=" + ValorSql(c.percentual) + " where nome='JOAO'");
        EXPECT_EQ(ComissaoOrcamento("LOJA", "JOAO", c.total), c.comissao);
    }
    db->exec("update vendedor set percentual=10 where nome='JOAO'");
    linha("P1", 5, 5.35);
    const QString numero = GerarOrcamentoBalcao(OrcamentoTeste());
    ASSERT_TRUE(numero.startsWith("OR")) << numero.toStdString();
    EXPECT_EQ(
        value("select concat_ws('|',cast(total as double),cast(vlcomissao as double)) from os").toStdString(),
        "26.75|2.68");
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

// A quote line sold by area comes in with its measures, square metres and unit price, and is charged
// at the unit price; a line without square metres is charged at its sale price.
TEST_F(BalcaoTest, OrcamentoDeCorteCapturadoComMedidasEPrecoUnitario)
{
    struct Caso
    {
        const char* nome;
        const char* medidas; // altura,largura,precounitario,metroquadrado of the quote's line
        const char* entra;   // total:altura:largura:precounitario:metroquadrado
    };
    const Caso casos[] = {
        {"by area", "1.5,2,31.25,3", "62.5:1.5:2:31.25:3"},
        {"by piece", "0,0,31.25,0", "10:0:0:31.25:0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"itbalcaoa0", "os", "osdet"})
            db->exec(QString("delete from ") + t);
        caixa->AbrirItens();
        linha("P1", 2, 5);
        const QString numero = GerarOrcamentoBalcao(OrcamentoTeste());
        ASSERT_FALSE(numero.isEmpty());
        const QStringList m = QString(c.medidas).split(',');
        db->exec("update osdet set altura=" + m[0] + ",largura=" + m[1] + ",precounitario=" + m[2] +
                 ",metroquadrado=" + m[3]);
        db->exec("delete from itbalcaoa0");
        caixa->AbrirItens();
        ASSERT_TRUE(CapturarOrcamento(*caixa, "LOJA", numero, false));
        EXPECT_EQ(itens("cast(total as double),cast(altura as double),cast(largura as double),"
                        "cast(precounitario as double),cast(metroquadrado as double)")
                      .toStdString(),
                  c.entra);
    }
}

// A quote holding a fractional quantity of a whole-only unit is refused whole, before any line
// of it is taken, and stays in the queue free for the next capture; a whole one comes in as goods
// sold at the counter.
TEST_F(BalcaoTest, OrcamentoComQuantidadeFracionadaEmUnidadeInteiraNaoECapturado)
{
    struct Caso
    {
        double qtdeP2;
        bool capturado;
        const char* entram;
        int orcamentos;
    };
    const Caso casos[] = {
        {1.5, false, "", 1},
        {2, true, "P2:2:C:P P1:1:C:P", 0},
    };
    db->exec("update estoque set unidade='CX' where codigo='P2'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qtdeP2);
        for (const char* t : {"itbalcaoa0", "os", "osdet"})
            db->exec(QString("delete from ") + t);
        caixa->AbrirItens();
        linha("P1", 1, 5);
        linha("P2", 1, 7);
        const QString numero = GerarOrcamentoBalcao(OrcamentoTeste());
        ASSERT_FALSE(numero.isEmpty());
        db->exec("update osdet set unidade='CX',qtde=" + QString::number(c.qtdeP2) + " where codigo='P2'");
        db->exec("delete from itbalcaoa0");
        caixa->AbrirItens();
        ajuste("UnidadeInteira", "CX");
        mensagens->shown.clear();
        EXPECT_EQ(CapturarOrcamento(*caixa, "LOJA", numero, false), c.capturado);
        EXPECT_EQ(itens("codigo,cast(qtde as double),tipo,tipoproduto"), c.entram);
        EXPECT_EQ(count("select count(*) from os where ifnull(CapturaMaquina,'')=''"), c.orcamentos);
        EXPECT_EQ(count("select count(*) from osdet"), 2 * c.orcamentos);
        EXPECT_EQ(mensagens->saw("não é permitido quantidade fracionada [1,5] para a unidade [CX], usada no "
                                 "produto PRODUTO P2 de código [P2] !"),
                  !c.capturado);
        ajuste("UnidadeInteira", "");
    }
    mensagens->shown.clear();
}

TEST_F(BalcaoTest, PreVendaCapturadaDeVoltaSaiDaFilaEVoltaComOMesmoNumero)
{
    linha("P1", 2, 5);
    mensagens->answer("SIM");
    PreVendaBalcao p = preVendaDeMaria();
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

// Each line goes to the cash desk with its `imprimiu` in `tipo` when it has one, and must come
// back to the counter as it left: its kind, its mark, its price list and its values (a surcharge
// percent of four decimals too); a removed line comes back removed, without being offered for
// removal.
TEST_F(BalcaoTest, PreVendaCapturadaDeVoltaGuardaCadaItemComoFoiEnviado)
{
    struct Caso
    {
        const char* codigo;
        const char* tipo; // the counter line as entered
        const char* imprimiu;
        const char* tipoPreco;
        const char* tipoDeVolta; // the line captured back
        const char* imprimiuDeVolta;
    };
    const Caso casos[] = {
        {"P1", "B", "", "1", "B", "B"},  // a counter line at the first price list
        {"P2", "B", "", "P", "B", "B"},  // at the promotion price
        {"P3", "D", "", "R", "D", "D"},  // returned goods at the resale price
        {"P4", "B", "E", "2", "E", "E"}, // removed at the counter
        {"P5", "C", "", "", "B", "C"},   // a cash-desk line, no price list
    };
    for (const Caso& c : casos) {
        db->exec(QString("insert ignore into estoque (codigo,empresa,descricao,saldo,precovenda) values ('") +
                 c.codigo + "','LOJA','PRODUTO " + c.codigo + "',100,5)");
        linha(c.codigo, 2, 5, 0.5, 0.25, c.tipo);
    }
    db->exec("update estoque set saldo=100 where empresa='LOJA'");
    for (const Caso& c : casos)
        db->exec(QString("update itbalcaoa0 set imprimiu='") + c.imprimiu + "',tipopreco='" + c.tipoPreco +
                 "',unidade='UN',sittrib='060',classificacaofiscal='30049099',vendedor='JOAO',"
                 "tipoproduto='P',formapagamento='DINHEIRO',comissao=1.5,icms=18,reducaobase=10,"
                 "acrescimo=2.5125,desconto=10,qtderelacionada=6,lote='L" +
                 c.codigo + "',detalhada='PRODUTO " + c.codigo + " DETALHADO',codigofornecedor='F" +
                 c.codigo + "' where codigo='" + c.codigo + "'");
    caixa->AbrirItens();
    const QString campos =
        "codigo,codigofornecedor,descricao,unidade,cast(icms as double),cast(reducaobase as double),"
        "cast(precovenda as double),cast(vldesconto as double),cast(vlacrescimo as double),"
        "classificacaofiscal,cast(qtde as double),sittrib,cast(comissao as double),vendedor,tipoproduto,"
        "formapagamento,empresa,cast(total as double),cast(acrescimo as double),cast(desconto as double),"
        "cast(qtderelacionada as double),lote,detalhada";
    const QString antes = itens(campos);

    mensagens->answer("SIM");
    const PreVendaBalcao p = preVendaDeMaria();
    const QString numero = EnviarPreVendaBalcao(p).numero;
    ASSERT_FALSE(numero.isEmpty());
    ASSERT_EQ(count("select count(*) from ittrans"), 5);
    db->exec("delete from itbalcaoa0");
    caixa->AbrirItens();
    caixa->venda.cliente = "MARIA";
    ASSERT_TRUE(CapturarPreVendaNoBalcao(*caixa, "LOJA", numero));

    EXPECT_EQ(itens(campos), antes);
    EXPECT_FALSE(mensagens->saw("deseja excluir o ítem"));
    for (const Caso& c : casos)
        EXPECT_EQ(value(QString("select concat_ws('|',tipo,ifnull(imprimiu,''),ifnull(tipopreco,''),numero) "
                                "from itbalcaoa0 where codigo='") +
                        c.codigo + "'")
                      .toStdString(),
                  (QString(c.tipoDeVolta) + "|" + c.imprimiuDeVolta + "|" + c.tipoPreco + "|" + numero)
                      .toStdString())
            << c.codigo;
}

// Back at the counter an item short of stock answers to the counter's own setting: the cash
// desk's negative stock lets nothing through, "estoquenegativoorcamento" lets it in.
TEST_F(BalcaoTest, PreVendaCapturadaDeVoltaSemSaldoSegueOAjusteDoBalcao)
{
    struct Caso
    {
        const char* opcao; // the network option on; empty: none
        const char* entram;
    };
    const Caso casos[] = {{"", "P1"}, {"EstoqueNegativo", "P1"}, {"estoquenegativoorcamento", "P1 P2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        db->exec("delete from cfblob");
        if (*c.opcao)
            opcaoRede(c.opcao);
        db->exec("delete from itbalcaoa0");
        db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,origem,tipopreco,data) "
                 "values ('OR-00000040/01','b1','MARIA','JOAO','LOJA',145,'B','1','2026-12-14')");
        db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                 "('LOJA','OR-00000040/01','P1','PRODUTO P1',1,5,5,'B'),"
                 "('LOJA','OR-00000040/01','P2','PRODUTO P2',20,7,140,'B')");
        mensagens->shown.clear();
        caixa->AbrirItens();
        caixa->venda.cliente = "MARIA";
        ASSERT_TRUE(CapturarPreVendaNoBalcao(*caixa, "LOJA", "OR-00000040/01"));
        EXPECT_EQ(itens("codigo"), c.entram);
        EXPECT_EQ(mensagens->saw("Saldo insuficiente no Produto [PRODUTO P2] não será lançado na Venda"),
                  QString(c.entram) == "P1");
        EXPECT_EQ(count("select count(*) from transito"), 0);
    }
    mensagens->shown.clear();
}

// Whole-only units: the cash desk refuses the whole pre-sale before copying anything; back at the
// counter the item rules refuse the fractional line as it is posted, which stops the capture there
// with the lines before it kept, and the pre-sale stays whole and free in the queue.
TEST_F(BalcaoTest, PreVendaComQuantidadeFracionadaEmUnidadeInteira)
{
    struct Caso
    {
        bool deVoltaAoBalcao;
        const char* entram;
        const char* mensagem;
    };
    const Caso casos[] = {
        {false, "", "não é permitido quantidade fracionada [1,5] para a unidade [CX]"},
        {true, "P1", "o ítem [PRODUTO P2 ] só pode ter quantidade inteira !!!"},
    };
    ajuste("UnidadeInteira", "CX");
    db->exec("update estoque set unidade='CX' where codigo='P2'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.deVoltaAoBalcao);
        for (const char* t : {"itbalcaoa0", "transito", "ittrans"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,origem,tipopreco,data) "
                 "values ('OR-00000042/01','b1','MARIA','JOAO','LOJA',15.5,'B','1','2026-12-14')");
        db->exec("insert into ittrans (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo) "
                 "values ('LOJA','OR-00000042/01','P1','PRODUTO P1','UN',1,5,5,'B'),"
                 "('LOJA','OR-00000042/01','P2','PRODUTO P2','CX',1.5,7,10.5,'B')");
        mensagens->shown.clear();
        caixa->AbrirItens();
        caixa->venda.cliente = "MARIA";
        EXPECT_FALSE(c.deVoltaAoBalcao ? CapturarPreVendaNoBalcao(*caixa, "LOJA", "OR-00000042/01")
                                       : CapturarPreVenda(*caixa, "LOJA", "OR-00000042/01"));
        EXPECT_EQ(itens("codigo"), c.entram);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(count("select count(*) from transito where ifnull(capturamaquina,'')=''"), 1);
        EXPECT_EQ(count("select count(*) from ittrans"), 2);
    }
    mensagens->shown.clear();
}

// Pending items of another customer keep a pre-sale from coming back into the counter, which says
// so in its own words; the pre-sale stays free in the queue.
TEST_F(BalcaoTest, PreVendaDeOutroClienteNaoVoltaSobreItensPendentes)
{
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,origem,tipopreco,data) "
             "values ('OR-00000041/01','b1','MARIA','JOAO','LOJA',5,'B','1','2026-12-14')");
    db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','OR-00000041/01','P1','PRODUTO P1',1,5,5,'B')");
    linha("P2", 1, 7);
    caixa->AbrirItens();
    caixa->venda.cliente = "JOSE";
    EXPECT_FALSE(CapturarPreVendaNoBalcao(*caixa, "LOJA", "OR-00000041/01"));
    EXPECT_TRUE(
        mensagens->saw("ANA, não é possivel capturar este balcão pois existem Itens Pendentes no seu "
                       "Caixa e estes são para outro Cliente. Conclua primeiro a venda em seu caixa e "
                       "então volte a capturar o Balcão."));
    EXPECT_EQ(itens("codigo"), "P2");
    EXPECT_EQ(value("select ifnull(capturamaquina,'') from transito"), "");
    mensagens->shown.clear();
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

// The quick search prices the product on the customer's list as the price choice does: a product
// with only its sale price costs that on every list.
TEST_F(BalcaoTest, BuscaRapidaPrecoPelaListaDoCliente)
{
    db->exec("delete from cliente");
    db->exec("insert into cliente (fantasia,preco) values ('LISTA2','2'),('SEMLISTA','0')");
    db->exec("update estoque set precopromocao=6 where codigo='P2'");
    struct Caso
    {
        const char* codigo;
        const char* cliente;
        double preco;
    };
    const Caso casos[] = {
        {"P1", "LISTA2", 5}, // only the sale price: that one, not the empty promotion price
        {"P1", "SEMLISTA", 5},
        {"P2", "LISTA2", 6},
        {"P2", "SEMLISTA", 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.cliente);
        const ProdutoBuscaRapida p = BuscarProdutoRapido(c.codigo, "LOJA", c.cliente);
        EXPECT_EQ(p.codigo.toStdString(), c.codigo);
        EXPECT_DOUBLE_EQ(p.preco, c.preco);
    }
}

// A quote's lines are checked as the item routine checks a captured line: a product the registry
// lacks never goes in, a short balance only where the capturing checkout may sell below zero (the
// counter by "estoquenegativoorcamento", the cash desk by "EstoqueNegativo"); each refusal is said
// and the other lines go in, and the quote leaves the queue whole.
TEST_F(BalcaoTest, LinhasDoOrcamentoConferidasComoNaCaptura)
{
    struct Caso
    {
        const char* origem;
        const char* opcao; // the network option on; empty: none
        const char* entram;
    };
    const Caso casos[] = {{"balcao", "", "P1"},
                          {"balcao", "estoquenegativoorcamento", "P1 P2"},
                          {"balcao", "EstoqueNegativo", "P1"},
                          {"caixa", "", "P1"},
                          {"caixa", "EstoqueNegativo", "P1 P2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + c.opcao);
        for (const char* t : {"itbalcaoa0", "os", "osdet", "cfblob"})
            db->exec(QString("delete from ") + t);
        if (*c.opcao)
            opcaoRede(c.opcao);
        db->exec("insert into os (empresa,numero,tipo,maquina,cliente,vendedor,total,data) values "
                 "('LOJA','OR-00000041/a0','3','a0','MARIA','JOAO',150,'2026-12-14')");
        db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
                 "('LOJA','OR-00000041/a0','a0','P1','PRODUTO P1',1,5,5,''),"
                 "('LOJA','OR-00000041/a0','a0','P2','PRODUTO P2',20,7,140,''),"
                 "('LOJA','OR-00000041/a0','a0','PX','SEM CADASTRO',1,5,5,'')");
        mensagens->shown.clear();
        caixa->AbrirItens();
        ASSERT_TRUE(CapturarOrcamento(*caixa, "LOJA", "OR-00000041/a0", false, c.origem));
        EXPECT_EQ(itens("codigo"), c.entram);
        EXPECT_TRUE(mensagens->saw("Ítem = PX SEM CADASTRO LOJA\r\n não foi encontrado no cadastro de estoque "
                                   "desta empresa."));
        EXPECT_EQ(mensagens->saw(" Ítem = P2 PRODUTO P2 LOJA\r\nSaldo insuficiente."),
                  QString(c.entram) == "P1");
        EXPECT_EQ(count("select count(*) from os"), 0);
        EXPECT_EQ(count("select count(*) from osdet"), 0);
    }
    mensagens->shown.clear();
}
