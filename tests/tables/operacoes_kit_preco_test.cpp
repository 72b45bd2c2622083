#include "tables/operacoes_kit_preco.h"

#include "core/db/qv_db.h"
#include "platform/sql/sql_error.h"
#include "support/zefra_test.h"

namespace {

// Cloning a kit, filling a price list from the stock registry and recomputing its prices, on the
// real tables: what each writes, and that a statement refused half-way leaves everything as it
// was (a trigger of the test refuses one row).
class OperacoesKitPrecoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"kitprima", "estoquepreco", "estoque"});
    }
    // The server refuses a row of the table whose column holds the value.
    void recusar(const QString& tabela, const QString& momento, const QString& coluna, const QString& valor)
    {
        db->exec("create trigger recusa_" + tabela + " before " + momento + " on " + tabela +
                 " for each row begin if new." + coluna + "='" + valor +
                 "' then signal sqlstate '45000' set message_text='recusado'; end if; end");
    }
    Connection& rede() { return QvDbGlobal().Rede; }
};

TEST_F(OperacoesKitPrecoTest, ClonarSubstituiOKitDoDestinoInteiroOuNada)
{
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','BOLO','FARINHA',0.5,'Loja',2.25),('Loja','BOLO','OVO',3,'Deposito',0.8),"
             "('Loja','TORTA','ACUCAR',1,'Loja',4)");
    EXPECT_EQ(ClonarKit(rede(), "Loja", "BOLO", "Loja", "TORTA"), 2);
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',qtde*1e0,':',empresabaixa,':',precocusto*1e0) order by "
              "codigo) from kitprima where codigoproduto='TORTA'"),
        "FARINHA:0.5:Loja:2.25,OVO:3:Deposito:0.8");
    // The source is untouched; a source without items changes nothing.
    EXPECT_EQ(count("select count(*) from kitprima where codigoproduto='BOLO'"), 2);
    EXPECT_EQ(ClonarKit(rede(), "Loja", "NADA", "Loja", "TORTA"), 0);
    EXPECT_EQ(count("select count(*) from kitprima where codigoproduto='TORTA'"), 2);

    // The second item refused: the destination keeps its old kit whole.
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','PAO','SAL',1,'Loja',1)");
    recusar("kitprima", "insert", "codigo", "OVO");
    EXPECT_THROW(ClonarKit(rede(), "Loja", "BOLO", "Loja", "PAO"), SqlError);
    EXPECT_EQ(value("select group_concat(codigo) from kitprima where codigoproduto='PAO'"), "SAL");
}

TEST_F(OperacoesKitPrecoTest, ImportarOEstoqueNaoDuplicaEFalhaSemDeixarMetade)
{
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda,precominimo) values "
             "('Loja','1','Arroz',10,9),('Loja','2','Feijão',8,7),('Loja','3','Sal',2,1.5),('Outra','4','"
             "Oleo',5,4)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco) values ('Loja',5,'2',99)");
    int passos = 0;
    EXPECT_EQ(ImportarEstoqueTabelaPreco(rede(), "Loja", "5",
                                         [&](int, int total) {
                                             ++passos;
                                             EXPECT_EQ(total, 3);
                                         }),
              2);
    EXPECT_EQ(passos, 3);
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',preco*1e0,':',coalesce(menorpreco*1e0,'')) order by codigo) "
              "from estoquepreco where tabelacodigo=5"),
        "1:10:9,2:99:,3:2:1.5");
    // A second fill finds every product and adds nothing.
    EXPECT_EQ(ImportarEstoqueTabelaPreco(rede(), "Loja", "5"), 0);
    EXPECT_EQ(count("select count(*) from estoquepreco"), 3);

    // A refused product: the list gets none of the others either.
    recusar("estoquepreco", "insert", "codigo", "3");
    EXPECT_THROW(ImportarEstoqueTabelaPreco(rede(), "Loja", "6"), SqlError);
    EXPECT_EQ(count("select count(*) from estoquepreco where tabelacodigo=6"), 0);
}

TEST_F(OperacoesKitPrecoTest, AjustesDePrecoPorPercentualMargemEAjusteDaTabela)
{
    db->exec("insert into estoque (empresa,codigo,precocusto) values "
             "('Loja','1',10),('Loja','2',10),('Loja','3',null)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,margemlucro) values "
             "('Loja',5,'1',20,30),('Loja',5,'2',20,0),('Loja',5,'3',20,50),('Loja',5,'9',20,10),"
             "('Loja',6,'1',20,30)");
    const auto precos = [&](const char* tabela) {
        return value(QString("select group_concat(concat(codigo,':',round(preco,2)*1e0) order by codigo) from "
                             "estoquepreco where tabelacodigo=") +
                     tabela);
    };
    struct Caso
    {
        const char* nome;
        std::function<int()> ajustar;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"up 10 %", [&] { return AjustarPrecoPercentual(rede(), "5", 10, "+"); }, "1:22,2:22,3:22,9:22"},
        {"down 10 %", [&] { return AjustarPrecoPercentual(rede(), "5", 10, "-"); },
         "1:19.8,2:19.8,3:19.8,9:19.8"},
        // Margin 30 over cost 10 is 13; no margin, or no cost, or no product: the price stays.
        {"margin", [&] { return AjustarPrecoMargem(rede(), "5"); }, "1:13,2:19.8,3:19.8,9:19.8"},
        // 20 % over the cost; a product missing from the registry costs 0.
        {"adjustment", [&] { return AjustarPrecoPeloAjuste(rede(), "5", 20); }, "1:12,2:12,3:0,9:0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.ajustar();
        EXPECT_EQ(precos("5"), c.esperado);
    }
    EXPECT_EQ(precos("6"), "1:20"); // another list is never touched

    // One item refused: no price of the list changes.
    recusar("estoquepreco", "update", "codigo", "9");
    EXPECT_THROW(AjustarPrecoPercentual(rede(), "5", 50, "+"), SqlError);
    EXPECT_EQ(precos("5"), "1:12,2:12,3:0,9:0");
}

} // namespace
