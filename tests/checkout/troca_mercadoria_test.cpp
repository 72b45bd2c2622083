#include "caixa_fixture.h"

#include "checkout/troca_mercadoria.h"
#include "core/documents/estornos.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

// The exchange of goods: the returned products recorded as "D" rows, then posted as a customer
// return with the goods back in stock.

// A typed product's total is cut; a scale label's is rounded and takes no discount per unit.
TEST(TrocaMercadoria, TotalCortaEmDuasCasasEEtiquetaArredonda)
{
    struct Caso
    {
        double preco, qtde, desconto;
        bool etiqueta;
        double total;
    };
    const Caso casos[] = {{5, 2.5, 0, false, 12.5}, {3.333, 3, 0, false, 9.99}, {10, 3, 0.555, false, 28.33},
                          {5, 1, 5, false, 0},      {3, 3.333, 0, true, 10},    {3, 3.333, 1, true, 10},
                          {7.99, 0.125, 0, true, 1}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(TotalTroca(c.preco, c.qtde, c.desconto, c.etiqueta), c.total)
            << c.preco << " x " << c.qtde << (c.etiqueta ? " (etiqueta)" : "");
}

TEST_F(CaixaTest, TrocaLancaDevolucaoEVoltaAoEstoque)
{
    tabelas({"caixa"});
    db->exec("delete from caixa");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','S1','CONSERTO','UN','S','Serviço',0,20)");
    db->exec("insert into venda (numero,empresa,tipo,total) values ('VN-00000001/a0','LOJA','1',30)");
    EXPECT_EQ(LancarTrocaMercadoria("JOAO", "MARIA", "recno", "VN-00000001/a0", "LOJA"), QString());
    EXPECT_EQ(count("select count(*) from caixa"), 0);

    struct Caso
    {
        ItemTroca item;
        const char* recusa;
    };
    const Caso casos[] = {
        {{"P1", "LOJA", "JOAO", 5, 2, 0, TotalTroca(5, 2, 0)}, ""},
        {{"S1", "LOJA", "JOAO", 20, 1, 0, 20}, ""},
        {{"P2", "LOJA", "JOAO", 7, 1, 7, TotalTroca(7, 1, 7)},
         ", o valor da troca não pode ser menor ou igual a zero !!!"},
        {{"XX", "LOJA", "JOAO", 7, 1, 0, 7}, ", código não encontrado !!!"},
        // A scale label: what the dialog showed as the total does not count, nor a discount.
        {{"P2", "LOJA", "JOAO", 3, 3.333, 1, 9.99, true}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LancarItemTroca(c.item).toStdString(), c.recusa) << c.item.codigo.toStdString();
    EXPECT_EQ(itens("codigo,tipo,cast(qtde as double),cast(total as double)").toStdString(),
              "P1:D:2:10 S1:D:1:20 P2:D:3.333:10");
    EXPECT_EQ(value("select cast(vldesconto as double) from " + TabelaItensCaixa() + " where codigo='P2'"),
              "0");
    db->exec("delete from " + TabelaItensCaixa() + " where codigo='P2'");

    // Another workstation sells P1 meanwhile: the return adds to the balance as it stands.
    db->exec("update estoque set saldo=4 where codigo='P1'");
    const QString numero = LancarTrocaMercadoria("JOAO", "MARIA", "recno", "VN-00000001/a0", "LOJA");
    ASSERT_TRUE(numero.startsWith("DV")) << numero.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P1"), 6);
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);
    EXPECT_EQ(
        value("select concat_ws('|',tipo,cliente,cast(total as double),placa) from venda where numero=" +
              ColocarAspas(numero))
            .toStdString(),
        "7|MARIA|30|VN-00000001/a0");
    EXPECT_EQ(count("select count(*) from vendadet where tipo='7' and numero=" + ColocarAspas(numero)), 2);
    EXPECT_EQ(value("select placa from venda where numero='VN-00000001/a0'"), numero);
    EXPECT_EQ(value("select concat(formapagamento,'|',cast(valor as double)) from caixa").toStdString(),
              "( # ) Troca de Mercadoria|30");
}

// The returned row keeps the line's discount, with its total after it, as the return's items
// and notes read them: 3 at 5,00 with 0,50 off each is 1,50 off the line.
TEST_F(CaixaTest, TrocaGuardaODescontoDaLinha)
{
    struct Caso
    {
        double preco, qtde, descontoUnitario;
        const char* linha; // vldesconto:total of the row
    };
    const Caso casos[] = {{5, 3, 0.5, "1.5:13.5"}, {3.33, 1.5, 0.1, "0.15:4.84"}, {7.9, 2, 0, "0:15.8"},
                          {10, 1, 0.55, "0.55:9.45"}};
    for (const Caso& c : casos) {
        db->exec("delete from " + TabelaItensCaixa());
        const ItemTroca item{"P1", "LOJA", "JOAO", c.preco, c.qtde, c.descontoUnitario,
                             TotalTroca(c.preco, c.qtde, c.descontoUnitario)};
        ASSERT_EQ(LancarItemTroca(item), QString()) << c.preco;
        EXPECT_EQ(itens("cast(vldesconto as double),cast(total as double)").toStdString(), c.linha)
            << c.preco << " x " << c.qtde;
    }
}

TEST_F(CaixaTest, CodigoDaTrocaPorZerosFornecedorEEtiquetaDeBalanca)
{
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,ativo,tipoproduto,saldo,"
             "precovenda) values ('LOJA','00045','7890000000045','QUARENTA E CINCO','UN','S','Produto',1,3),"
             "('LOJA','20001','','QUEIJO','KG','S','Produto',1,5)");
    ajuste("CodigoFilizola", "2");
    struct Caso
    {
        const char* digitado;
        const char* codigo;
        double qtde;
        const char* recusa;
    };
    const Caso casos[] = {
        {"45", "00045", 0, ""},
        {"7890000000045", "00045", 0, ""},
        {"200010101250", "20001", 2.5, ""}, // 12,50 on the label at 5,00 a kilo
        {"299990101250", "", 0, ", Código de balança do produto [2999901] e [29999] não Existe."},
        {"NADA", "", 0, ", código não encontrado !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        const ProdutoTroca p = LocalizarProdutoTroca(c.digitado, "LOJA");
        EXPECT_EQ(p.codigo.toStdString(), c.codigo);
        EXPECT_DOUBLE_EQ(p.qtdeEtiqueta, c.qtde);
        EXPECT_EQ(p.recusa.toStdString(), c.recusa);
        EXPECT_EQ(p.etiqueta, c.qtde > 0);
    }
}

// A grid cell's own code names its product and is kept to record the cell; the other prices of
// a product are told so the dialog can offer them.
TEST_F(CaixaTest, CodigoDaTrocaPorCelulaDeGradeEOutrosPrecos)
{
    db->exec("delete from grade");
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda,"
             "precopromocao) values ('LOJA','CAM','CAMISA','UN','S','Produto',5,40,35)");
    db->exec("insert into grade (id_estoque,codigofornecedor) select recno,'CAM-AZUL-M' from estoque where "
             "codigo='CAM'");
    const ProdutoTroca celula = LocalizarProdutoTroca("CAM-AZUL-M", "LOJA");
    EXPECT_EQ(celula.codigo, "CAM");
    EXPECT_EQ(celula.celulaGrade, "CAM-AZUL-M");
    EXPECT_TRUE(celula.outrosPrecos);
    EXPECT_EQ(celula.recno, value("select recno from estoque where codigo='CAM'"));
    const ProdutoTroca produto = LocalizarProdutoTroca("CAM", "LOJA");
    EXPECT_EQ(produto.codigo, "CAM");
    EXPECT_TRUE(produto.celulaGrade.isEmpty());
    EXPECT_FALSE(LocalizarProdutoTroca("P1", "LOJA").outrosPrecos);
    db->exec("delete from grade");
}

// The cash desk takes goods back only into a sale that sells something, and never with the
// automatic CF-e SAT; what was taken back already does not count as sold.
TEST_F(CaixaTest, TrocaNoCaixaPedeVendaESemSatAutomatico)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EXPECT_EQ(RecusaTrocaCaixa(), ", faça a saída do produto primeiro, depois lance o produto devolvido !!!");
    linha("P1", 1, 5, 0, 0, "D");
    EXPECT_EQ(RecusaTrocaCaixa(), ", faça a saída do produto primeiro, depois lance o produto devolvido !!!");
    linha("P2", 1, 7);
    EXPECT_EQ(RecusaTrocaCaixa(), "");
    // A line stored without its kind or print mark is sold, as the sale's total counts it; a
    // removed one is not.
    db->exec("update itbalcaoa0 set tipo=null,imprimiu=null where codigo='P2'");
    EXPECT_EQ(RecusaTrocaCaixa(), "");
    db->exec("update itbalcaoa0 set imprimiu='E' where codigo='P2'");
    EXPECT_EQ(RecusaTrocaCaixa(), ", faça a saída do produto primeiro, depois lance o produto devolvido !!!");
    db->exec("update itbalcaoa0 set tipo='C',imprimiu='N' where codigo='P2'");
    EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda";
    EXPECT_TRUE(RecusaTrocaCaixa().startsWith(", o CFe-SAT não contempla troca de produtos!"));
    EstadoVariaveis().ListaConfigLocal = locais;
}

// Cancelling the sale deletes its return: each product ends where it stood before the exchange,
// whatever its kind (only goods and raw materials came back in, so only they go out again).
TEST_F(CaixaTest, DevolucaoExcluidaDesfazOQueATrocaDevolveu)
{
    tabelas({"caixa"});
    struct Caso
    {
        const char* codigo;
        const char* tipo;
        double depoisDaTroca;
    };
    const Caso casos[] = {{"T1", "Produto", 12}, {"T2", "Matéria Prima", 12},
                          {"T3", "Kit", 10},     {"T4", "Consumo", 10},
                          {"T5", "", 10},        {"T6", "Serviço", 10}};
    for (const Caso& c : casos) {
        db->exec(QString("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,"
                         "precovenda) values ('LOJA','%1','ITEM %1','UN','S','%2',10,4)")
                     .arg(c.codigo, c.tipo));
        ASSERT_EQ(LancarItemTroca({c.codigo, "LOJA", "JOAO", 4, 2, 0, 8}), QString()) << c.codigo;
    }
    db->exec("insert into venda (numero,empresa,tipo,total) values ('VN-00000002/a0','LOJA','1',60)");
    const QString numero = LancarTrocaMercadoria("JOAO", "MARIA", "recno", "VN-00000002/a0", "LOJA");
    ASSERT_TRUE(numero.startsWith("DV")) << numero.toStdString();
    EXPECT_EQ(value("select cast(total as double) from venda where numero=" + ColocarAspas(numero)), "48");
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(saldo(c.codigo), c.depoisDaTroca) << c.codigo << " " << c.tipo;

    ExcluirDevolucao(numero, "LOJA", "VN-00000002/a0");
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(saldo(c.codigo), 10) << c.codigo << " " << c.tipo;
    EXPECT_EQ(count("select count(*) from vendadet where numero=" + ColocarAspas(numero)), 0);
}
