#include "tables/listagens_tabela.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "support/zefra_test.h"

namespace {

class ListagensTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"estado", "civil", "dolar"});
    }
    // The lines of this machine's work table, the columns asked for joined by "|" (the packed
    // cells by default).
    QStringList linhas(const QString& colunas = "custosecundario1,custosecundario2,custosecundario3,"
                                                "custosecundario4")
    {
        QStringList l;
        for (const auto& r :
             QvDbGlobal()
                 .Tmp.query("select " + colunas + " from tempimptab" + CodigoMaquina + " order by recno")
                 .rows) {
            QStringList c;
            for (const auto& v : r)
                c << v.value_or(QString());
            l << c.join('|');
        }
        return l;
    }
};

// The grid's rows go side by side into the work table, two or four on a line, in the grid's
// order; the last line may be partly empty, and a quote in a text stays text.
TEST_F(ListagensTabelaTest, EmpacotaLinhasDaGradeNaTabelaDeTrabalho)
{
    db->exec("insert into estado (codigo,descricao,icmscompra,icmsvenda) values ('SP','São Paulo',18,12),"
             "('RJ','Rio de Janeiro',20,7.5),('AC','Acre',17,0)");
    db->exec("insert into civil (descricao) values ('Casado'),('D''Ávila'),('Solteiro'),('Viúvo'),('Outro')");
    db->exec("insert into dolar (data,valor) values ('2025-03-01',5.1234),('2025-03-02',5.2)");
    struct Caso
    {
        const char* tabela;
        const char* sql;
        QString tipo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"estado",
         "select * from estado order by descricao",
         "Estado",
         {"AC - Acre|Icm Cp 17,00 Icm Vn 0,00|RJ - Rio de Janeiro|Icm Cp 20,00 Icm Vn 7,50",
          "SP - São Paulo|Icm Cp 18,00 Icm Vn 12,00||"}},
        {"civil",
         "select * from civil order by descricao",
         "EstadoCivil",
         {"Casado|D'Ávila|Outro|Solteiro", "Viúvo|||"}},
        {"dolar",
         "select * from dolar order by data desc",
         "Dolar",
         {"02/03/2025|5,200 " + SimboloMoeda + "|01/03/2025|5,123 " + SimboloMoeda}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        Dataset grade(&QvDbGlobal().Rede, "grade");
        grade.setSql(c.sql);
        grade.open();
        grade.setRecNo(2);
        ASSERT_TRUE(ListagemDe(c.tabela));
        EXPECT_EQ(ListagemDe(c.tabela)->tipo, c.tipo);
        EXPECT_EQ(EmpacotarListagem(grade, c.tabela, QvDbGlobal().Tmp), c.esperado.size());
        EXPECT_EQ(linhas(), c.esperado);
        // The grid stays on its row.
        EXPECT_EQ(grade.recNo(), 2);
    }
    // A table listed as it is packs nothing; a table without a listing of its own has none.
    ASSERT_TRUE(ListagemDe("preco"));
    EXPECT_EQ(ListagemDe("preco")->porLinha, 0);
    EXPECT_FALSE(ListagemDe("cidade"));
}

} // namespace

namespace {

// The recipes' raw materials into the work table: the grid's current product alone or every one,
// descriptions from the stock of the supplying company, a quote kept as text, the grid left on
// its row; a material without code is no line.
TEST_F(ListagensTabelaTest, ReceitasEscrevemAsMateriasPrimasNaTabelaDeTrabalho)
{
    tabelasVazias({"kitprima", "estoque"});
    db->exec(
        "insert into estoque (empresa,codigo,descricao) values ('LOJA','P1','Pão d''água'),"
        "('LOJA','P2','Bolo'),('CD','M1','Farinha'),('LOJA','M1','Farinha da loja'),('LOJA','M2','Ovo')");
    db->exec(
        "insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde,precocusto,perdapercentual) "
        "values ('LOJA','P1','M1','CD',2.5,3.25,1),('LOJA','P1','','LOJA',1,1,0),"
        "('LOJA','P2','M2','LOJA',3,0.5,0)");
    Dataset grade(&QvDbGlobal().Rede);
    grade.setSql("select * from kitprima group by empresa,codigoproduto order by codigoproduto desc");
    grade.open();
    ASSERT_EQ(grade.recordCount(), 2);
    grade.setRecNo(2); // P1
    const auto linhasReceita = [this] {
        return linhas(
            "custosecundario1,custosecundario2,varstring1,custosecundario3,custosecundario4,varstring2,"
            "vardouble1,vardouble2,vardouble3");
    };
    EXPECT_EQ(PrepararReceita(grade, QvDbGlobal().Rede, QvDbGlobal().Tmp, true), 1);
    EXPECT_EQ(linhasReceita(), QStringList{"LOJA|P1|Pão d'água|M1|CD|Farinha|2.5000|3.2500|1.0000"});
    EXPECT_EQ(grade.recNo(), 2);
    // Every product, in the grid's order; the previous lines are gone.
    EXPECT_EQ(PrepararReceita(grade, QvDbGlobal().Rede, QvDbGlobal().Tmp, false), 2);
    EXPECT_EQ(linhasReceita(), (QStringList{"LOJA|P2|Bolo|M2|LOJA|Ovo|3.0000|0.5000|0.0000",
                                            "LOJA|P1|Pão d'água|M1|CD|Farinha|2.5000|3.2500|1.0000"}));
    EXPECT_EQ(grade.recNo(), 2);
    // The kinds of the print panel's choices.
    EXPECT_EQ(TipoListagemReceita("Receita única"), "KitPrimaReceitaUnica");
    EXPECT_EQ(TipoListagemReceita("Receita Listagem"), "KitPrimaReceitaListagem");
    EXPECT_EQ(TipoListagemReceita({}), "KitPrima");
}

} // namespace
