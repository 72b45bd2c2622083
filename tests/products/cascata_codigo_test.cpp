/*
 * Checks how a change of a product's code, description or unit spreads to the tables that repeat
 * them, and how the next free code is proposed. PassosCascata turns the old and new values into
 * ordered steps, each with a notice, a table and its SQL; CascataProduto carries the change out as
 * one unit, so a failing table undoes the ones before it. Most tables change for one company only
 * and a few for all, which is why the tests plant the same code under companies A and B. The code
 * suggestion has a fixture of its own that needs only estoque.
 */
#include "products/record/cascata_codigo.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "support/zefra_test.h"

namespace {

// Emptied before each cascade test. A table whose rows are counted has to be listed here, or rows
// from another test would be counted too.
const QStringList TabelasCascata = {"estoque", "vendadet",     "grademovimento", "osdet",       "seriecp",
                                    "serie",   "kitprima",     "dethst",         "vendedorcom", "osdethst",
                                    "kit",     "matprima",     "produtos",       "prodthst",    "validade",
                                    "cotacao", "estoquepreco", "promocoes"};

} // namespace

class CascataProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias(TabelasCascata);
        NomeUsuario = "ANA";
    }
    // Suits only tables that have both a company and a code column; cotacao, kit and kitprima are
    // filled by hand for that reason.
    void item(const QString& tabela, const QString& empresa, const QString& codigo)
    {
        db->exec("insert into " + tabela + " (Empresa,Codigo) values (" + ColocarAspas(empresa) + "," +
                 ColocarAspas(codigo) + ")");
    }
    // Without a company it counts the rows of all companies, which is how tables changed across
    // companies are checked.
    int itens(const QString& tabela, const QString& coluna, const QString& codigo,
              const QString& empresa = {})
    {
        return count("select count(*) from " + tabela + " where " + coluna + "=" + ColocarAspas(codigo) +
                     (empresa.isEmpty() ? QString() : " and Empresa=" + ColocarAspas(empresa)));
    }
};

TEST_F(CascataProdutoTest, CodigoNovoChegaATodasAsTabelasNoEscopoCerto)
{
    // Company-scoped tables change for company A only; quotes, multiple stock and kit raw
    // materials for every company.
    for (const char* t : {"vendadet", "grademovimento", "osdet", "seriecp", "serie", "dethst", "vendedorcom",
                          "osdethst", "produtos", "prodthst", "validade", "estoquepreco"}) {
        item(t, "A", "00012");
        item(t, "B", "00012");
    }
    db->exec("insert into cotacao (Codigo) values ('00012'),('00012')"); // quotes carry no company
    db->exec("insert into kit (Empresa,CodigoProduto) values ('A','00012'),('B','00012')");
    db->exec("insert into matprima (Empresa,Codigo,CodigoRelacao) values ('A','00012','00012')");
    db->exec("insert into kitprima (Codigo,CodigoProduto) values ('00012','00012')");

    // Fields left out stay empty, so only the code is changed and no description or unit step is
    // due.
    ASSERT_TRUE(CascataProduto({.empresa = "A", .codigoAntigo = "00012", .codigoNovo = "00013"}));

    // estoquepreco was filled above but is missing here on purpose: it changes for both companies
    // and is checked in the next loop.
    for (const char* t : {"vendadet", "grademovimento", "osdet", "seriecp", "serie", "dethst", "vendedorcom",
                          "osdethst", "produtos", "prodthst", "validade"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(itens(t, "Codigo", "00013", "A"), 1);
        EXPECT_EQ(itens(t, "Codigo", "00012", "B"), 1) << "another company keeps its code";
    }
    // Two rows each: cotacao got two without a company, and estoquepreco has one for A and one for
    // B, both moved to the new code.
    for (const char* t : {"cotacao", "estoquepreco"})
        EXPECT_EQ(itens(t, "Codigo", "00013"), 2) << t;
    EXPECT_EQ(itens("kit", "CodigoProduto", "00013", "A"), 1);
    EXPECT_EQ(itens("kit", "CodigoProduto", "00012", "B"), 1);
    // Two columns of matprima can hold the code, its own and the one it relates to, and both must
    // follow. The same goes for kitprima.
    EXPECT_EQ(itens("matprima", "CodigoRelacao", "00013", "A"), 1);
    EXPECT_EQ(itens("matprima", "Codigo", "00013", "A"), 1);
    EXPECT_EQ(itens("kitprima", "CodigoProduto", "00013"), 1);
    EXPECT_EQ(itens("kitprima", "Codigo", "00013"), 1);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(CascataProdutoTest, ItemDePromocaoSegueOCodigoNaEmpresa)
{
    // A row with an empty code is the header of the promotion and the others are its items. The
    // update looks for 00012, so the header is not touched.
    db->exec("insert into promocoes (Empresa,NomePromocao,Codigo,PrecoVenda) values "
             "('A','NATAL','',0),('A','NATAL','00012',9.9),('B','NATAL','00012',8.9)");

    ASSERT_TRUE(CascataProduto({.empresa = "A", .codigoAntigo = "00012", .codigoNovo = "00013"}));

    EXPECT_EQ(itens("promocoes", "Codigo", "00013", "A"), 1);
    EXPECT_EQ(itens("promocoes", "Codigo", "00012", "B"), 1) << "another company keeps its code";
    EXPECT_EQ(itens("promocoes", "Codigo", "", "A"), 1) << "the header stays a header";
}

TEST_F(CascataProdutoTest, UmaTabelaQueFalhaDesfazTudo)
{
    item("vendadet", "A", "00012");
    // estoquepreco comes last among the steps, so by the time it fails the others have run and
    // there is something to undo.
    item("osdet", "A", "00012");
    // A table that cannot take the statement: its column is gone.
    db->exec("drop table estoquepreco");
    // Created again without the code column, because a table that is simply absent would be
    // skipped and not fail.
    db->exec(
        "create table estoquepreco (recno int auto_increment primary key, outro varchar(11)) engine=InnoDB");

    EXPECT_FALSE(CascataProduto({.empresa = "A", .codigoAntigo = "00012", .codigoNovo = "00013"}));
    EXPECT_EQ(itens("vendadet", "Codigo", "00012", "A"), 1) << "the earlier steps are undone";
    EXPECT_EQ(itens("osdet", "Codigo", "00012", "A"), 1);
    // Fatal on purpose: last() below needs at least one message to exist.
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    EXPECT_TRUE(mensagens->saw("nada foi alterado")) << mensagens->last().text.toStdString();
}

TEST_F(CascataProdutoTest, TabelaAusenteNoServidorEPassada)
{
    item("vendadet", "A", "00012");
    // An older or smaller database may lack a table; the cascade passes over it and still changes
    // the others.
    db->exec("drop table seriecp");
    EXPECT_TRUE(CascataProduto({.empresa = "A", .codigoAntigo = "00012", .codigoNovo = "00013"}));
    EXPECT_EQ(itens("vendadet", "Codigo", "00013", "A"), 1);
}

TEST_F(CascataProdutoTest, DescricaoEUnidade)
{
    // The first row repeats the description in Detalhada and must follow the new one, the second
    // has its own longer text, and the third belongs to another company.
    db->exec("insert into vendadet (Empresa,Codigo,Descricao,Detalhada,Unidade) values "
             "('A','7','CANETA','CANETA','UN'),('A','7','CANETA','CANETA AZUL ESCRITA FINA','UN'),"
             "('B','7','CANETA','CANETA','UN')");
    // Old and new code are equal, so only description and unit are due. The apostrophe in the new
    // text checks that values are quoted for SQL.
    ASSERT_TRUE(CascataProduto({.empresa = "A",
                                .codigoAntigo = "7",
                                .codigoNovo = "7",
                                .descricaoAntiga = "CANETA",
                                .descricaoNova = "CANETA O'BRIEN",
                                .unidadeAntiga = "UN",
                                .unidadeNova = "CX"}));
    EXPECT_EQ(count("select count(*) from vendadet where Empresa='A' and Descricao='CANETA O\\'BRIEN' and "
                    "Unidade='CX'"),
              2);
    EXPECT_EQ(value("select Detalhada from vendadet where Empresa='A' and Detalhada like 'CANETA AZUL%'"),
              "CANETA AZUL ESCRITA FINA")
        << "a long text written by hand stays";
    EXPECT_EQ(count("select count(*) from vendadet where Detalhada='CANETA O\\'BRIEN'"), 1);
    EXPECT_EQ(value("select Descricao from vendadet where Empresa='B'"), "CANETA");
}

// A workstation's count lives in its own database, not in the shop's: it follows the new code and
// unit there, where the posting will read it.
TEST_F(CascataProdutoTest, ContagemDaEstacaoSegueNoBancoDaMaquina)
{
    CodigoMaquina = "a0";
    const QString banco = db->name() + "maq";
    db->exec("create database if not exists " + banco);
    db->exec("create table " + banco +
             ".ajustea0 (recno int auto_increment primary key, Empresa varchar(15), Codigo varchar(11), "
             "Unidade varchar(3))");
    db->exec("insert into " + banco +
             ".ajustea0 (Empresa,Codigo,Unidade) values ('A','00012','UN'),"
             "('B','00012','UN')");
    item("vendadet", "A", "00012");
    Connection& local = QvDbGlobal().Local;
    // An open connection would stay on its former database; it has to be closed before the name is
    // changed so that the next use opens the new one.
    local.disconnect();
    local.database = banco;
    // Kept in a variable and checked later. A fatal check here would leave the test with the
    // shared connection still pointing at the scratch database.
    const bool feito = CascataProduto({.empresa = "A",
                                       .codigoAntigo = "00012",
                                       .codigoNovo = "00013",
                                       .unidadeAntiga = "UN",
                                       .unidadeNova = "CX"});
    // Puts the shared connection back to the settings of the test database, as later tests use the
    // same object.
    local.disconnect();
    db->configure(local);
    EXPECT_TRUE(feito);
    // Company A follows in both code and unit, while the row of B keeps 00012 and UN.
    EXPECT_EQ(value("select group_concat(concat(Empresa,':',Codigo,':',Unidade) order by recno) from " +
                    banco + ".ajustea0"),
              "A:00013:CX,B:00012:UN");
    EXPECT_EQ(itens("vendadet", "Codigo", "00013", "A"), 1);
    db->exec("drop database " + banco);
}

TEST(PassosCascataTexto, SoOQueMudouEComTextoVelhoPreenchido)
{
    // An empty old code marks a new product, so nothing can refer to it yet and no step is made
    // even though texts and unit are filled in.
    EXPECT_TRUE(
        PassosCascata({.empresa = "A", .codigoNovo = "1", .descricaoNova = "X", .unidadeNova = "UN"}, "a0")
            .isEmpty())
        << "a new product never cascades";
    const auto passos = PassosCascata({.empresa = "A", .codigoAntigo = "1", .codigoNovo = "2"}, "a0");
    ASSERT_FALSE(passos.isEmpty());
    // The notice carries the position of the step and the total, so adding or removing a step
    // changes this text.
    EXPECT_EQ(passos.first().aviso, "[ 1 / 15 ] Alterando Código das Vendas. Aguarde um Instante !!!");
    EXPECT_EQ(passos.first().comandos.first(),
              "update vendadet set Codigo='2' where Codigo='1' and Empresa='A'");
    // No company condition here, unlike the first step: this table changes for every company.
    EXPECT_EQ(passos.last().comandos.first(), "update estoquepreco set Codigo='2' where Codigo='1'");
    // The machine code passed as second argument forms the name of the count table, so ajustea0
    // must appear among the steps.
    bool ajuste = false;
    for (const auto& p : passos)
        ajuste = ajuste || p.tabela == "ajustea0";
    EXPECT_TRUE(ajuste);
}

class SugerirCodigoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias({"estoque"});
    }
    void produtos(const QString& empresa, const QStringList& codigos)
    {
        for (const QString& c : codigos)
            db->exec("insert into estoque (empresa,codigo) values (" + ColocarAspas(empresa) + "," +
                     ColocarAspas(c) + ")");
    }
};

TEST_F(SugerirCodigoTest, MaiorCodigoNumericoMaisUmNaLarguraDaEmpresa)
{
    int largura = 0;
    // With no products the suggestion starts at 1 in five digits, and largura is set to match.
    EXPECT_EQ(SugerirCodigoProduto("A", largura), "00001");
    EXPECT_EQ(largura, 5);

    produtos("A", {"0001", "0002", "0010", "ABC", "9-99", "12.5"});
    produtos("B", {"0999"});
    // Only codes made of digits count: 0010 is the highest, while ABC, 9-99 and 12.5 are passed
    // over. The 0999 of company B has no effect, and the width follows the four digits in use.
    EXPECT_EQ(SugerirCodigoProduto("A", largura), "0011");
    EXPECT_EQ(largura, 4);

    // With the filter on products whose highest code is 0007 while 0008 exists: back to H + 1.
    produtos("A", {"0007", "0008"});
    // The highest code within the filter is 0007, but 0008 is taken, so the suggestion goes to the
    // highest of the whole company plus one: 10 + 1 = 11.
    EXPECT_EQ(SugerirCodigoProduto("A", largura, true, "where codigo in ('0001','0007')"), "0011");
    // Here the code after the filtered highest, 0003, is free and can be used directly.
    EXPECT_EQ(SugerirCodigoProduto("A", largura, true, "where codigo in ('0001','0002')"), "0003");
    EXPECT_EQ(SugerirCodigoProduto("A", largura, true, "where codigo='nada'"), "0001");
}
