/*
 * Tests the window that lists a product's serial numbers and the check that keeps a number unique
 * within a company. The window loads the rows of one company and product, and saving the edited
 * row goes through the same uniqueness rule that ValidarSerie shows on its own.
 */
#include "products/serials/series_produto.h"
#include "products/ui/serials/estoque_serial.h"

#include "core/session/globais.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"
#include "widgets/editores_grade.h"

#include <QLineEdit>

class SeriesProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        NomeUsuario = "ANA";
        tabelasVazias({"serie"});
        // S1 and S2 share company and product, S3 is another product's, and S9 has the same
        // product code in another company.
        db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','001','S1','C-1'),"
                 "('LOJA','001','S2','C-1'),('LOJA','002','S3','C-2'),('FILIAL','001','S9','C-3')");
    }
};

TEST_F(SeriesProdutoTest, ListaSoOsDaEmpresaEContaNoTitulo)
{
    TEstoqueSerial janela;
    janela.Abrir("LOJA", "001");
    EXPECT_EQ(janela.windowTitle(), "Produtos associados = 2");
    // Even rows light blue, the focused cell yellow.
    auto* cores = dynamic_cast<CoresEditoresGrade*>(janela.DbgSerie->itemDelegate());
    ASSERT_TRUE(cores);
    QAbstractItemModel* m = janela.DbgSerie->model();
    EXPECT_EQ(cores->fundo(m->index(0, 0), false), QColor(Qt::white));
    // Rows count from 0 here, so index 1 is the second row, the first coloured one.
    EXPECT_EQ(cores->fundo(m->index(1, 1), false), QColor(223, 239, 255));
    EXPECT_EQ(cores->fundo(m->index(1, 0), true), QColor(Qt::yellow));
    janela.Abrir("LOJA", "999");
    EXPECT_EQ(janela.windowTitle(), "Produtos associados = 0");
}

TEST_F(SeriesProdutoTest, NumeroRepetidoNaEmpresaERecusadoAoGravar)
{
    // Row number "0" matches no saved row, so none is left out of the comparison.
    EXPECT_EQ(ValidarSerie("LOJA", "S3", "0"),
              "ANA, o número de série [S3] já está lançado para o produto [002] !!!");
    EXPECT_EQ(ValidarSerie("LOJA", " ", "0"), "ANA, o número de série não pode ficar em branco !!!");
    EXPECT_TRUE(ValidarSerie("LOJA", "S9", "0").isEmpty()) << "another company's unit may share the number";

    TEstoqueSerial janela;
    janela.Abrir("LOJA", "001");
    janela.EdCodigoBarra->setText("S2"); // the first row takes the second's number
    EXPECT_FALSE(janela.GravarClick());
    EXPECT_TRUE(mensagens->saw("o número de série [S2] já está lançado"));
    // Still one S2: the refused edit did not reach the table.
    EXPECT_EQ(count("select count(*) from serie where codigobarra='S2'"), 1);
    janela.EdCodigoBarra->setText("S1-B");
    EXPECT_TRUE(janela.GravarClick());
    EXPECT_EQ(count("select count(*) from serie where codigobarra='S1-B'"), 1);
    // Nothing changed since the last save, so the check must leave out the row being saved.
    EXPECT_TRUE(janela.GravarClick()) << "the row's own number is no repetition";
}
