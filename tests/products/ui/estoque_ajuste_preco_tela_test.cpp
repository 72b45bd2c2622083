/*
 * Drives the price adjustment screen against real tables, from entering products to applying the
 * new prices. Each test opens the screen with Carregar, fills the list through the entry line or
 * the capture panel, and most then call AjusteSigaClick. Results are checked in two places: what
 * the widgets and grid show, and what SQL finds in estoque and in the list table, whose name ends
 * in CodigoMaquina. The recorder mensagens holds the messages shown and supplies answers to
 * questions.
 */
#include "products/ui/pricing/estoque_ajuste_preco.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "schema/generico_db.h"
#include "support/zefra_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A machine whose default company is LOJA, two companies and three products of LOJA (the last
// one inactive), as the screen opens on them.
class TelaAjustePrecoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Set before the tables are prepared, because the list table's name is built from it: here
        // ajustepreco followed by a0.
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        NomeUsuario = "ANA";
        GenericoDbGlobal();
        QvDbGlobal().CriaConfigMaq();
        tabelasVazias({"estoque", "empresa", "vendedor", "ajustepreco" + CodigoMaquina});
        // An update changes only rows that exist, so it has to follow CriaConfigMaq. The company
        // set here is the one the combo must show when the list is empty.
        db->exec("update configgrla0 set empresalocal='LOJA'");
        db->exec("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
        // The previous price, precovendaantigo, is not given here; the tests expect it to read as
        // 0.00 until a price is applied.
        db->exec(
            "insert into estoque "
            "(recno,codigo,codigofornecedor,empresa,descricao,precovenda,ativo,tipoproduto) values "
            "(1,'001','F-1','LOJA','CAFE',10,'S','Produto'),(2,'002','F-2','LOJA','ACUCAR',5,'S','Produto'),"
            "(3,'003','F-3','LOJA','SAL',2,'N','Produto')");
    }
    // Types a code and a new price into the entry line as the user does, Enter after each.
    void digitar(TEstoqueAjustePreco& tela, const QString& codigo, const QString& preco)
    {
        tela.EdCodigo->setText(codigo);
        // Enter looks the product up. It must come before the price is confirmed, since
        // IncluirEntrada adds nothing without a product found.
        QTest::keyClick(tela.EdCodigo, Qt::Key_Return);
        // Keys go in at the cursor, while setText replaces the whole text. The price field must
        // therefore be empty or selected by now, or the digits would join an older price.
        QTest::keyClicks(tela.EdPrecoNovo, preco);
        QTest::keyClick(tela.EdPrecoNovo, Qt::Key_Return);
    }
    // Gives current and previous price as one text: a product raised from 10 to 12.5 reads
    // "12.50/10.00". A null previous price reads as 0.00.
    QString precos(const QString& codigo)
    {
        return value(
            "select concat(cast(precovenda as decimal(8,2)),'/',cast(coalesce(precovendaantigo,0) as "
            "decimal(8,2))) from estoque where codigo='" +
            codigo + "'");
    }
    // Counts the stored rows, including those a search hides; recordCount on the screen's dataset
    // counts only the rows shown.
    int linhas() { return count("select count(*) from ajustepreco" + CodigoMaquina); }
    // In this grid's model column 3 is the current price, which is read-only, and column 4 the new
    // price, which can be edited.
    QAbstractItemModel* grade(TEstoqueAjustePreco& tela) { return tela.DbgEspecial->model(); }
};

} // namespace

TEST_F(TelaAjustePrecoTest, ListaDigitadaEAplicadaFechaATela)
{
    TEstoqueAjustePreco tela;
    tela.Carregar();
    EXPECT_EQ(tela.CbEmpresa->currentText(), "LOJA") << "the machine's company on an empty list";

    tela.EdCodigo->setText("F-1");
    QTest::keyClick(tela.EdCodigo, Qt::Key_Return);
    EXPECT_EQ(tela.EdDescricao->text(), "CAFE") << "found by the supplier code";
    EXPECT_EQ(tela.EdPrecoAtual->text(), "10,00");
    QTest::keyClicks(tela.EdPrecoNovo, "12.5");
    EXPECT_EQ(tela.EdPrecoNovo->text(), "12,5") << "the point types the decimal comma";
    QTest::keyClick(tela.EdPrecoNovo, Qt::Key_Return);
    EXPECT_TRUE(tela.EdCodigo->text().isEmpty()) << "the entry line is ready for the next product";
    digitar(tela, "002", "6");
    ASSERT_EQ(tela.AjustePreco().recordCount(), 2);
    EXPECT_EQ(tela.AjustePreco().fieldByName("codigo").asString(), "002") << "newest first";
    EXPECT_EQ(grade(tela)->data(grade(tela)->index(0, 3)).toString(), "5,00");

    // A new price typed in the grid replaces the one of the entry line.
    EXPECT_TRUE(grade(tela)->setData(grade(tela)->index(0, 4), "6.75"));
    tela.AjusteSigaClick();

    // Applying moves the old selling price to precovendaantigo and writes the new one: 10 becomes
    // 12.50 with 10.00 kept.
    EXPECT_EQ(precos("001"), "12.50/10.00");
    EXPECT_EQ(precos("002"), "6.75/5.00");
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(mensagens->saw("ANA, Alteraão de preço Realizado com Sucesso !!!"));
    EXPECT_FALSE(tela.AjustePreco().active()) << "the screen closed with its list";
}

// A product may be listed twice. Rows are applied in the order shown, each taking the price left
// by the one before. Newest first, 10 goes to 13 and then 12, giving "12.00/13.00"; sorted by new
// price, it goes to 12 and then 13, giving "13.00/12.00".
TEST_F(TelaAjustePrecoTest, ProdutoDuasVezesTomaOPrecoDaUltimaLinhaMostrada)
{
    // -1: as the screen opens, newest first; 4: after a click on the title "R$ novo".
    struct Caso
    {
        int titulo;
        const char* primeiraLinha;
        const char* precos;
    };
    for (const Caso& c : {Caso{-1, "13,00", "12.00/13.00"}, Caso{4, "12,00", "13.00/12.00"}}) {
        // The first pass leaves a changed price, so both prices return to their starting values
        // before the next case.
        db->exec("update estoque set precovenda=10,precovendaantigo=0 where codigo='001'");
        TEstoqueAjustePreco tela;
        tela.Carregar();
        digitar(tela, "001", "12");
        digitar(tela, "001", "13");
        if (c.titulo >= 0)
            tela.DbgEspecialTitleClick(c.titulo);
        EXPECT_EQ(grade(tela)->data(grade(tela)->index(0, 4)).toString(), c.primeiraLinha) << c.titulo;
        tela.AjusteSigaClick();
        EXPECT_EQ(precos("001"), c.precos) << c.titulo;
        EXPECT_EQ(linhas(), 0);
    }
}

TEST_F(TelaAjustePrecoTest, AplicacaoRecusadaMantemAListaNaTelaENadaMuda)
{
    TEstoqueAjustePreco tela;
    tela.Carregar();
    digitar(tela, "001", "12");
    digitar(tela, "002", "6");
    // Removed after it was listed, so one of the two rows can no longer be applied and the whole
    // list must be refused.
    db->exec("delete from estoque where codigo='002'");

    tela.AjusteSigaClick();

    EXPECT_TRUE(mensagens->saw("nenhum preço foi alterado e a lista foi mantida"));
    EXPECT_TRUE(mensagens->saw("código [002] ACUCAR: produto não encontrado"));
    EXPECT_EQ(precos("001"), "10.00/0.00") << "the good row is undone with the failed one";
    EXPECT_EQ(linhas(), 2);
    ASSERT_TRUE(tela.AjustePreco().active()) << "the screen stays open on its list";
    EXPECT_EQ(tela.AjustePreco().recordCount(), 2);
}

TEST_F(TelaAjustePrecoTest, RecusasDaEntradaDaGradeEDaEmpresa)
{
    TEstoqueAjustePreco tela;
    tela.Carregar();

    // A price confirmed without a product found adds nothing, whatever was typed before.
    tela.EdCodigo->setText("003");
    QTest::keyClick(tela.EdCodigo, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("produto [003] [SAL] está inativo não pode ser alterado preço !!!"));
    EXPECT_TRUE(tela.EdDescricao->text().isEmpty());
    QTest::keyClicks(tela.EdPrecoNovo, "9");
    EXPECT_FALSE(tela.IncluirEntrada());
    tela.EdCodigo->setText("999");
    // Calls the lookup directly, without the Enter key; false means no product is held for the
    // entry line.
    EXPECT_FALSE(tela.PegaPreco());
    EXPECT_TRUE(mensagens->saw("Código não encontrado !!!"));
    EXPECT_FALSE(tela.IncluirEntrada());
    EXPECT_EQ(linhas(), 0);

    digitar(tela, "001", "0");
    EXPECT_TRUE(mensagens->saw("o valor não pode ser menor ou igual a zero !!!"));
    EXPECT_EQ(linhas(), 0);
    // The product found before the refused zero is still held, so replacing the price is enough
    // and no second lookup is made.
    tela.EdPrecoNovo->setText("11");
    ASSERT_TRUE(tela.IncluirEntrada());

    // The grid refuses a new price of zero and keeps the last one.
    mensagens->shown.clear();
    EXPECT_FALSE(grade(tela)->setData(grade(tela)->index(0, 4), "0"));
    EXPECT_TRUE(mensagens->saw("ANA, preço novo não pode ser menor ou igual a zero !!!"));
    // The refused edit is cancelled rather than left pending, so the dataset is back in Browse and
    // the table still holds 11.00.
    EXPECT_EQ(tela.AjustePreco().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select round(preconovo,2) from ajustepreco" + CodigoMaquina), "11.00");
    EXPECT_FALSE(grade(tela)->flags(grade(tela)->index(0, 3)) & Qt::ItemIsEditable) << "R$ atual";

    // The list's company stays while the list has rows.
    tela.CbEmpresa->setCurrentText("FILIAL");
    EXPECT_EQ(tela.CbEmpresa->currentText(), "LOJA");
    EXPECT_TRUE(
        mensagens->saw("Não é Permitido alterar a empresa enquanto não for feita a conclusão do Ajuste"));
}

TEST_F(TelaAjustePrecoTest, CapturaEFaixaDeItensAplicamSoOsMostrados)
{
    TEstoqueAjustePreco tela;
    tela.Carregar();
    tela.CapturaClick();
    // Queued before the click, because the question is asked while SigaFornecedorClick runs.
    mensagens->answer("SIM");
    tela.SigaFornecedorClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja importar todos os Produtos da Empresa [LOJA] ?"));
    ASSERT_EQ(tela.AjustePreco().recordCount(), 2) << "the inactive product is left out";
    EXPECT_TRUE(tela.PnCaptura->isHidden());

    const QString primeiro = value("select min(recno) from ajustepreco" + CodigoMaquina);
    const QString segundo = value("select max(recno) from ajustepreco" + CodigoMaquina);
    // Gives the row that will be hidden a price of its own. If applying reached beyond the rows
    // shown, product 002 would end at 20.00 instead of 5.00.
    db->exec("update ajustepreco" + CodigoMaquina + " set preconovo=20 where recno=" + segundo);
    tela.BuscaNumero->setText("999");
    tela.BuscaSigaClick();
    EXPECT_TRUE(mensagens->saw("ANA, número do ítem [999] não encontrado verifique !!!"));

    // "Ítem final" alone shows the list from its first row; typing it clears the item number.
    tela.BuscaClick();
    // Typed as keys because QLineEdit emits textEdited for user typing but not for setText.
    QTest::keyClicks(tela.BuscaFinal, primeiro);
    EXPECT_TRUE(tela.BuscaNumero->text().isEmpty());
    tela.BuscaSigaClick();
    ASSERT_EQ(tela.AjustePreco().recordCount(), 1);
    ASSERT_TRUE(grade(tela)->setData(grade(tela)->index(0, 4), "15"));
    tela.AjusteSigaClick();

    EXPECT_EQ(precos("001"), "15.00/10.00");
    EXPECT_EQ(precos("002"), "5.00/0.00") << "outside the range shown";
    EXPECT_EQ(value("select group_concat(codigo) from ajustepreco" + CodigoMaquina), "002")
        << "the rows not shown stay listed";
}

TEST_F(TelaAjustePrecoTest, PrecoNovoDeMilharesRedigitadoNaGrade)
{
    TEstoqueAjustePreco tela;
    tela.Carregar();
    digitar(tela, "001", "1234,5");
    const QModelIndex novo = grade(tela)->index(0, 4);
    // The cell's editor starts from the price as the grid shows it, thousands point and all.
    ASSERT_EQ(grade(tela)->data(novo, Qt::EditRole).toString(), "1.234,50");

    struct Caso
    {
        const char* digitado;
        const char* gravado;
    };
    // With a comma present, points separate thousands, so "1.234,90" is stored as 1234.90. Without
    // a comma the point is the decimal mark, so "2.000" is two, not two thousand.
    for (const Caso& c : {Caso{"1.234,90", "1234.90"}, Caso{"2.000", "2.00"}, Caso{"12.345,6", "12345.60"},
                          Caso{"7.5", "7.50"}}) {
        SCOPED_TRACE(c.digitado);
        EXPECT_TRUE(grade(tela)->setData(novo, c.digitado));
        // The query has no filter, so it relies on the list holding a single row, which each case
        // overwrites.
        EXPECT_EQ(value("select round(preconovo,2) from ajustepreco" + CodigoMaquina), c.gravado);
    }
    EXPECT_FALSE(mensagens->saw("preço novo não pode ser menor ou igual a zero"));
}
