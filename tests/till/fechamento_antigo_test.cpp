#include "till_fixture.h"

#include "till/fechamento_antigo.h"

#include <QRegularExpression>

// The old-model closing's typed rows and totals over seeded cash rows, sales and service orders.

class FechamentoAntigoTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped())
            return;
        tabelaFechamento();
        // Already quoted, because it is spliced straight into the insert statements.
        d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    }
    // Reads the chosen columns as one text per row. concat_ws drops a null with its separator, so
    // a null column would shift the fields after it, while an empty one stays visible as two bars
    // in a row.
    static QStringList linhasTrabalho(const QString& colunas)
    {
        QStringList r;
        for (const auto& l : QvDbGlobal()
                                 .Tmp
                                 .query("select concat_ws('|'," + colunas + ") from " +
                                        TabelaFechamentoCaixa() + " order by Tipo,Forma,Recno")
                                 .rows)
            r << l.at(0).value_or(QString());
        return r;
    }
    FiltroFechamentoAntigo filtro() const
    {
        const QString dia = hoje.toString("dd/MM/yyyy");
        // Company, operator and till are written in the other letter case than the seeded LOJA,
        // ANA and a0, so every test with this filter also needs the match to ignore case.
        return {.empresa = "loja",
                .operador = "ana",
                .caixa = "A0",
                .inicio = dia + " 00:00",
                .fim = dia + " 23:59"};
    }
    // A cash movement as the cash windows write it.
    void movimento(const QString& forma, double valor, const QString& meio, const QString& documento)
    {
        // In a cash movement the third argument is the payment form the money went through, where
        // a sale's row has the salesperson. The update finds its row by document, so a number used
        // twice would mark both rows.
        linha(forma, valor, meio, "11:00:00", "ANA", "a0", "LOJA", documento);
        db->exec("update caixa set cliente='Pramvex Plus' where documento=" + ColocarAspasTeste(documento));
    }
    static QString ColocarAspasTeste(const QString& s) { return "'" + s + "'"; }
    QString d;
};

TEST_F(FechamentoAntigoTest, FormasVendedoresETotaisDoCaixa)
{
    // DINHEIRO ends at 100 + 20 - 50 = 70. The change doesn't lower that row: it carries JOAO in
    // the place where a movement has its form, so its -10 lands on a C row named JOAO.
    linha("DINHEIRO", 100, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("( - ) Troco", -10, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("( # ) Troca de Mercadoria", 15, "JOAO", "09:30:00", "ANA", "a0", "LOJA", "TROCA-1");
    linha("PIX", 30, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    movimento("( - ) SANGRIA", -50, "DINHEIRO", "SAI-1");
    movimento("( + ) REFORCO", 20, "DINHEIRO", "ENT-1");
    // Another cashier's, a cancelled sale's and a transfer's rows count nowhere.
    linha("DINHEIRO", 999, "JOAO", "10:00:00", "BIA", "a0", "LOJA", "VN-00000003/a0");
    // Both spellings, "CV - " and "CV(", are kept out. The 999 would stand out in any total that
    // let one of these rows through.
    linha("DINHEIRO", 999, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV - VN-00000004/a0");
    linha("DINHEIRO", 999, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV(VN-00000004/a0");
    linha("DINHEIRO", 999, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "TR-1");
    // The till must match as well: this is ANA's own sale, but on a1.
    linha("DINHEIRO", 999, "JOAO", "10:00:00", "ANA", "a1", "LOJA", "VN-00000005/a1");

    const TotaisFechamentoAntigo t = PreencherFechamentoAntigo(filtro(), QvDbGlobal().Tmp);
    // The change lowers the cash, the salespeople and the cash out; a cash out lowers its form; the
    // last row touched by each pass is retyped to print last.
    EXPECT_EQ(linhasTrabalho("Tipo,Forma,round(Valor,2)"),
              (QStringList{"C|( # ) Troca de Mercadoria|15.00", "C|( + ) REFORCO|20.00",
                           "C|( - ) SANGRIA|-50.00", "C|( - ) Troco|-10.00", "C|DINHEIRO|70.00",
                           "C|JOAO|-10.00", "D|PIX|30.00", "F|JOAO|145.00"}));
    // The cash is 70 + 30 - 10 = 90, the sum of the form rows. The outgoings are -50 - 10 = -60.
    // JOAO's F row is 100 + 30 + 15 = 145, and the salespeople's total is that less the change of
    // 10, so 135.
    const struct
    {
        const char* nome;
        double valor, esperado;
    } totais[] = {
        {"caixa", t.caixa, 90},        {"trocas", t.trocas, 15},          {"entradas", t.entradas, 20},
        {"saidas", t.saidas, -60},     {"vendedores", t.vendedores, 135}, {"vendas", t.vendas, 0},
        {"descontos", t.descontos, 0}, {"itens", t.itensVendidos, 0},
    };
    for (const auto& c : totais)
        EXPECT_DOUBLE_EQ(c.valor, c.esperado) << c.nome;

    // Nothing in the period: a single empty row, retyped "D" and then "F".
    FiltroFechamentoAntigo vazio = filtro();
    vazio.inicio = vazio.fim = "01/01/2001 00:00";
    // The rows of the first run are gone after this call, so each fill replaces what the one
    // before it left.
    PreencherFechamentoAntigo(vazio, QvDbGlobal().Tmp);
    EXPECT_EQ(linhasTrabalho("Tipo,Forma,round(Valor,2)"), QStringList{"F||0.00"});
    // A company typed to widen the condition finds nothing either.
    FiltroFechamentoAntigo injetado = filtro();
    injetado.empresa = "LOJA' or '1'='1";
    injetado.operador = "ANA' or '1'='1";
    // Turns the sales part on too, so that it runs under the same company and operator.
    injetado.vendas = true;
    PreencherFechamentoAntigo(injetado, QvDbGlobal().Tmp);
    EXPECT_EQ(linhasTrabalho("Tipo,Forma,round(Valor,2)"), QStringList{"F||0.00"});
}

// A payment form or salesperson written in other letters, accents or with blanks after it is the
// row the work table finds for it: a cash out whose form is in small letters lowers the sales' form,
// one salesperson typed two ways is one total, and each row keeps the text of its first cash row.
TEST_F(FechamentoAntigoTest, FormaEVendedorDeOutrasLetrasSaoUmaLinha)
{
    // Dinheiro is 100 - 50 = 50, Cartão is 30 + 20 = 50 and JOAO is 100 + 30 + 20 = 150. The
    // spelling Dinheiro wins because SAI-1 sorts before the VN- documents, although its row is
    // inserted last.
    linha("DINHEIRO", 100, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("Cartão", 30, "joao", "10:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("CARTAO ", 20, "JOÃO", "10:30:00", "ANA", "a0", "LOJA", "VN-00000003/a0");
    movimento("( - ) SANGRIA", -50, "Dinheiro", "SAI-1"); // read first: its document sorts first

    const TotaisFechamentoAntigo t = PreencherFechamentoAntigo(filtro(), QvDbGlobal().Tmp);
    EXPECT_EQ(linhasTrabalho("Tipo,Forma,round(Valor,2)"),
              (QStringList{"C|( - ) SANGRIA|-50.00", "C|Dinheiro|50.00", "D|Cartão|50.00", "F|JOAO|150.00"}));
    // There is no change in this test, so the total equals the F row.
    EXPECT_DOUBLE_EQ(t.vendedores, 150);
}

TEST_F(FechamentoAntigoTest, VendasItensEOrdensDeServico)
{
    // Only the first sale fits the filter: the second is on till b1 and the third belongs to
    // operator BIA. No cash row is seeded for it, so the listing of sales can't depend on one.
    db->exec(
        "insert into venda (empresa,numero,maquina,data,tipo,total,descontototal,cliente,vendedor,operador,"
        "cupomfiscal) values "
        "('LOJA','VN-00000001/a0','a0'," +
        d + ",'1',90,10,'MARIA','JOAO','ANA','123'),('LOJA','VN-00000002/b1','b1'," + d +
        ",'1',500,0,'X','JOAO','ANA',''),('LOJA','VN-00000003/a0','a0'," + d +
        ",'1',700,0,'X','JOAO','BIA','')");
    // Type 1 is a sold item and type 7 a returned one, and both are listed. The item of type X and
    // the one from the b1 sale must not appear.
    db->exec("insert into vendadet "
             "(empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total,vldesconto,"
             "codigofornecedor) values "
             "('LOJA','VN-00000001/a0','a0'," +
             d + ",'1','1','DIPIRONA',2,50,100,1,'F-1'),('LOJA','VN-00000001/a0','a0'," + d +
             ",'7','1','DIPIRONA',1,50,50,0,''),('LOJA','VN-00000001/a0','a0'," + d +
             ",'1','9','APLICACAO',1,20,20,0,''),('LOJA','VN-00000001/a0','a0'," + d +
             ",'X','1','CANCELADO',5,1,5,0,''),('LOJA','VN-00000002/b1','b1'," + d +
             ",'1','1','DIPIRONA',9,50,450,0,'')");
    // The supplier in the item rows comes from here, found by the item's code. The product type
    // marks code 9 as a service, which feeds the services total.
    db->exec("insert into estoque (empresa,codigo,descricao,tipoproduto,fornecedor) values "
             "('LOJA','1','DIPIRONA','Produto','EMS'),('LOJA','9','APLICACAO','" +
             QString::fromUtf8("Serviço") + "','')");
    // A service order paid in two entries.
    linha("DINHEIRO", 30, {}, "14:00:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    // Two cash rows share one document, yet the order must be listed once and its 50 counted once.
    // They name no salesperson; PEDRO comes from the order itself.
    linha("PIX", 20, {}, "14:05:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    db->exec("insert into os (empresa,numero,maquina,data,tipo,total,descontototal,cliente,vendedor) values "
             "('LOJA','OS-00000001/a0','a0'," +
             d + ",'1',50,5,'JOSE','PEDRO')");
    db->exec("insert into osdet "
             "(empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total,vldesconto) "
             "values ('LOJA','OS-00000001/a0','a0'," +
             d + ",'1','9','APLICACAO',1,20,20,2)");

    FiltroFechamentoAntigo f = filtro();
    f.vendas = f.produtos = f.ordensServico = true;
    const TotaisFechamentoAntigo t = PreencherFechamentoAntigo(f, QvDbGlobal().Tmp);
    // Tipo has to be the first column, because the pattern picks rows by the first letter of the
    // line. The same holds for the items below.
    const QStringList documentos = linhasTrabalho("Tipo,Numero,Cliente,Data,CupomFiscal,Vendedor,"
                                                  "round(DescontoTotal,2),round(Total,2)")
                                       .filter(QRegularExpression("^G"));
    const QString dia = hoje.toString("yyyy-MM-dd");
    EXPECT_EQ(documentos, (QStringList{"G|VN-00000001/a0|MARIA|" + dia + "|123|JOAO|10.00|90.00",
                                       "G|OS-00000001/a0|JOSE|" + dia + "||PEDRO|5.00|50.00"}));
    EXPECT_EQ(linhasTrabalho("Tipo,Numero,Codigo,Descricao,Fornecedor,CodigoFornecedor,round(Qtde,2),"
                             "round(VlDesconto,2),round(TotalProdutos,2)")
                  .filter(QRegularExpression("^I")),
              (QStringList{"I|VN-00000001/a0|1|DIPIRONA|EMS|F-1|2.00|1.00|100.00",
                           "I|VN-00000001/a0|1|DIPIRONA|EMS||1.00|0.00|50.00",
                           "I|VN-00000001/a0|9|APLICACAO|||1.00|0.00|20.00",
                           "I|OS-00000001/a0|9|APLICACAO|||1.00|2.00|20.00"}));
    // Sales are 90 + 50 = 140. Discounts add those of the documents and those of their items: 10 +
    // 5 + 1 + 2 = 18. Services are the two APLICACAO items, 20 in the sale and 20 in the order.
    // With no exchanges, the printed discount equals the full one.
    const struct
    {
        const char* nome;
        double valor, esperado;
    } totais[] = {
        {"vendas", t.vendas, 140},
        {"descontos", t.descontos, 18},
        {"servicos", t.servicos, 40},
        {"vendidos", t.itensVendidos, 3},
        {"devolvidos", t.itensDevolvidos, 1},
        {"impresso", t.descontoImpresso(), 18},
    };
    for (const auto& c : totais)
        EXPECT_DOUBLE_EQ(c.valor, c.esperado) << c.nome;

    // Without the sales option their totals stay at zero and nothing is listed.
    f.vendas = f.ordensServico = false;
    const TotaisFechamentoAntigo semVendas = PreencherFechamentoAntigo(f, QvDbGlobal().Tmp);
    EXPECT_DOUBLE_EQ(semVendas.vendas + semVendas.descontos + semVendas.itensVendidos, 0);
    EXPECT_TRUE(linhasTrabalho("Tipo").filter(QRegularExpression("^[GI]")).isEmpty());
}

TEST(TotaisFechamentoAntigoTest, DescontoImpressoSemAsTrocas)
{
    // Exchanges are taken off the discounts, so 18 and 5 print as 13. Discounts of zero or below
    // come back unchanged: 0 with 5 stays 0 and doesn't become -5, and -2 stays -2.
    const struct
    {
        double descontos, trocas, impresso;
    } casos[] = {{18, 5, 13}, {18, 0, 18}, {0, 5, 0}, {-2, 5, -2}};
    for (const auto& c : casos) {
        TotaisFechamentoAntigo t;
        t.descontos = c.descontos;
        t.trocas = c.trocas;
        EXPECT_DOUBLE_EQ(t.descontoImpresso(), c.impresso) << c.descontos << " " << c.trocas;
    }
}
