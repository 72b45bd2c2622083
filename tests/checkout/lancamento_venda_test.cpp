#include "caixa_fixture.h"

#include "checkout/lancamento_venda.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"

#include <QDate>

// The sale's item routine over this machine's checkout table: the checks, the merge into an
// existing row, the row filled from the product, and the kits.

namespace {
ItemVendaCaixa ItemDe(const QString& codigo, double qtde, double preco = 0, const QString& vendedor = {})
{
    ItemVendaCaixa item;
    item.codigo = codigo;
    item.Empresa = QStringLiteral("LOJA");
    item.qtde = qtde;
    item.precovenda = preco;
    item.total = preco * qtde;
    item.tipo = QStringLiteral("C");
    item.tipoproduto = QStringLiteral("P");
    item.Vendedor = vendedor;
    return item;
}
} // namespace

TEST_F(CaixaTest, ItemDaVendaVerificadoEGravado)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    produto("SERIAL", 5, ",precovenda", ",9");
    db->exec("insert into serie (empresa,codigo,codigobarra) values ('LOJA','SERIAL','S-1')");
    produto("INATIVO", 5, ",precovenda", ",9");
    db->exec("update estoque set ativo='N' where codigo='INATIVO'");
    produto("PISO", 100, ",precovenda,area", ",10,2.5");
    produto("SERVICO", 0, ",precovenda", ",30");
    db->exec("update estoque set tipoproduto='Serviço' where codigo='SERVICO'");
    struct Caso
    {
        const char* nome;
        const char* origem;
        const char* modo;
        bool agrupar;
        ItemVendaCaixa item;
        bool lancou;
        const char* erro; // the start of the refusal
        const char* itens;
    };
    const Caso casos[] = {
        {"novo", "caixa", "kit", false, ItemDe("P1", 2, 5), true, "", "P1:2:10:1"},
        // A second scan merged: 3 units at 5,00 make 15,00 in the same row.
        {"agrupado", "caixa", "kit", true, ItemDe("P1", 1, 5), true, "", "P1:3:15:1"},
        {"sem agrupar", "caixa", "kit", false, ItemDe("P1", 1, 5), true, "", "P1:3:15:1 P1:1:5:2"},
        {"inexistente", "caixa", "kit", false, ItemDe("NADA", 1, 5), false,
         "Ítem = NADA  LOJA\r\n não foi encontrado no cadastro de estoque desta empresa.", ""},
        {"inativo", "caixa", "captura", false, ItemDe("INATIVO", 1, 9), false,
         " Ítem = INATIVO  LOJA\r\n Está desativado no cadastro de estoque.", ""},
        {"serial", "caixa", "kit", false, ItemDe("SERIAL", 1, 9), false,
         " Ítem = SERIAL  LOJA\r\nSó pode ser lançado pelo código de Serial.", ""},
        {"sem saldo num kit", "caixa", "kit", false, ItemDe("P2", 11, 7), false,
         " Ítem = P2  LOJA\r\nSaldo insuficiente.", ""},
        // A service order's line is not held to the balance; a service never is.
        {"sem saldo na ordem", "capturaos", "captura", false, ItemDe("P2", 11, 7), true, "", "P2:11:77:1"},
        {"servico", "caixa", "kit", false, ItemDe("SERVICO", 2, 30), true, "", "SERVICO:2:60:1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (std::string(c.nome) != "agrupado" && std::string(c.nome) != "sem agrupar")
            db->exec("delete from itbalcaoa0");
        QString erro;
        EXPECT_EQ(LancarItemVenda(c.origem, c.modo, c.agrupar, c.item, erro), c.lancou);
        EXPECT_EQ(erro.left(QString(c.erro).size()), QString(c.erro));
        EXPECT_EQ(erro.isEmpty(), QString(c.erro).isEmpty());
        EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0,numero_item"), c.itens);
    }
    EXPECT_EQ(
        count("select count(*) from " + log + " where Operacao='Kit ítem local' and Detalhe like '%Serial%'"),
        1);
    EXPECT_EQ(count("select count(*) from " + log +
                    " where Operacao='Captura orçamento' and Detalhe like '%desativado%'"),
              1);
    // The serial rule is lifted by the network flag.
    opcaoRede("caixavendasemserial");
    db->exec("delete from itbalcaoa0");
    QString erro;
    EXPECT_TRUE(LancarItemVenda("caixa", "kit", false, ItemDe("SERIAL", 1, 9), erro));
}

// A merge never goes into a returned, removed or cancelled row, and rows of another company
// stay apart.
TEST_F(CaixaTest, ItemAgrupadoSoEmLinhaViva)
{
    for (const char* tipo : {"D", "E", "*"})
        linha("P1", 1, 5, 0, 0, tipo);
    QString erro;
    EXPECT_TRUE(LancarItemVenda("caixa", "kit", true, ItemDe("P1", 2, 5), erro));
    EXPECT_EQ(itens("tipo,round(qtde,3)*1e0"), "D:1 E:1 *:1 C:2");
    EXPECT_TRUE(LancarItemVenda("caixa", "kit", true, ItemDe("P1", 2, 5), erro));
    EXPECT_EQ(itens("tipo,round(qtde,3)*1e0,round(total,2)*1e0"), "D:1:5 E:1:5 *:1:5 C:4:20");
}

// A quantity merged into a row of weighed goods: the row's total is the new quantity times the
// price in cents, halves up, as a new row's total is; never a total with parts of a cent.
TEST_F(CaixaTest, ItemAgrupadoFechaNoCentavo)
{
    struct Caso
    {
        double primeira, segunda, preco;
        const char* total;
    };
    const Caso casos[] = {
        {0.5, 0.733, 9.99, "12.32"}, // 12,31767
        {1, 0.5, 0.99, "1.49"},      // 1,485: half a cent goes up
        {2, 1, 5, "15"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from itbalcaoa0");
        QString erro;
        EXPECT_TRUE(LancarItemVenda("caixa", "kit", false, ItemDe("P1", c.primeira, c.preco), erro));
        EXPECT_TRUE(LancarItemVenda("caixa", "kit", true, ItemDe("P1", c.segunda, c.preco), erro));
        EXPECT_EQ(itens("round(total,4)*1e0"), QString(c.total)) << c.primeira << " + " << c.segunda;
    }
}

// The row filled from the product: square metres by the product's area, the description, unit,
// tax code and ICMS, the stock company cleared when it is the sale's own, and the commission of
// the salesperson by the product.
TEST_F(CaixaTest, ItemPreenchidoPeloProduto)
{
    produto("PISO", 100, ",precovenda,area,cobraricms,icms,tributaria,classificacaofiscal,ComissaoProduto",
            ",10,2.5,'T',18,'00','6907',5");
    produto("TINTA", 100, ",precovenda,area,cobraricms,icms,ComissaoProduto,ComissaoValorProduto",
            ",20,0,'N',12,0,1.5");
    produto("LIXA", 100, ",precovenda,ComissaoProduto", ",3,-1");
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','BETO',10)");
    struct Caso
    {
        const char* codigo;
        double qtde;
        const char* empresaBaixa;
        const char*
            esperado; // metroquadrado:descricao:unidade:icms:sittrib:ncm:empresabaixa:comissao:vlcomissao
    };
    const Caso casos[] = {
        {"PISO", 6, "loja", "3:PRODUTO PISO:UN:18:00:6907::5:3"},
        {"PISO", 0, "", "0:PRODUTO PISO:UN:18:00:6907::5:0"},
        {"TINTA", 6, "LÓJA", "0:PRODUTO TINTA:UN:0::::0:1.5"},
        {"LIXA", 2, "FILIAL", "0:PRODUTO LIXA:UN:0:::FILIAL:0:0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.empresaBaixa);
        db->exec("delete from itbalcaoa0");
        ItemVendaCaixa item = ItemDe(c.codigo, c.qtde, 10, "BETO");
        item.EmpresaBaixa = c.empresaBaixa;
        QString erro;
        EXPECT_TRUE(LancarItemVenda("caixa", "kit", false, item, erro)) << erro.toStdString();
        EXPECT_EQ(itens("round(metroquadrado,3)*1e0,descricao,unidade,round(icms,2)*1e0,sittrib,"
                        "classificacaofiscal,empresabaixa,round(comissao,2)*1e0,round(vlcomissao,2)*1e0"),
                  c.esperado);
    }
}

// A typed product priced by the list when it comes without a price, refused when the checkout
// already holds its balance (the cashier declining the recount).
TEST_F(CaixaTest, ItemDigitadoPrecificadoEConferidoNoSaldo)
{
    QString erro;
    ItemVendaCaixa item = ItemDe("P2", 2);
    item.descricao.clear();
    EXPECT_TRUE(LancarItemVenda("caixa", "item", false, item, erro)) << erro.toStdString();
    EXPECT_EQ(itens("codigo,round(precovenda,2)*1e0,round(total,2)*1e0,imprimiu"), "P2:7:14:N");
    mensagens->answer("NAO");
    EXPECT_FALSE(LancarItemVenda("caixa", "item", false, ItemDe("P2", 9), erro));
    EXPECT_EQ(erro, "Não existe saldo para o item !");
    EXPECT_TRUE(mensagens->saw("Solicitado [ 9 ] Disponível [ 8 ]"));
    EXPECT_EQ(itens("codigo"), "P2");
    mensagens->shown.clear();
}

// Kits through the same routine: a missing component is said and the others go in; with the
// merge switch a second kit adds to the rows of the first.
TEST_F(CaixaTest, KitDaVendaAgrupadoOuNao)
{
    db->exec("insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
             "('KIT1','LOJA','P1','1',0,2),('KIT1','LOJA','FALTA','1',0,1),('KIT1','LOJA','P2','3',0,1)");
    db->exec("update estoque set precorevenda=6 where codigo='P2'");
    EXPECT_FALSE(LancarKitVenda("caixa", "NENHUM", "LOJA", false, "JOAO", "1"));
    EXPECT_TRUE(LancarKitVenda("caixa", "KIT1", "LOJA", false, "JOAO", "1"));
    EXPECT_TRUE(mensagens->saw("ítem [FALTA LOJA] do kit não encontrado no cadastro de estoque"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0,tipopreco"), "P1:2:10:1 P2:1:6:3");
    EXPECT_TRUE(LancarKitVenda("caixa", "KIT1", "LOJA", true, "JOAO", "2"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:6:30 P2:3:18");
    EXPECT_TRUE(LancarKitVenda("caixa", "KIT1", "LOJA", false, "JOAO", "0,5"));
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:6:30 P2:3:18 P1:1:5 P2:0.5:3");
    mensagens->shown.clear();
}
