/*
 * Spreads an item's quantity over the cells of a product's grid and checks the rows written to
 * grademovimento. The usual path is escolherCelula, which gives a cell all that is left, then
 * alterarQtde to lower it, then concluir to write, and encerrar for the result. Until concluir,
 * the rows live in a work table named by the machine code. That name is the same throughout, so
 * the tests end one distribution before they open another. The TGradeLancamento dialog is then
 * tested over the same rules, with its cell list, grid keys and balance form.
 */
#include "products/grid/distribuicao_grade.h"
#include "products/grid/saldo_grade.h"
#include "products/ui/grid/grade_lancamento.h"
#include "products/ui/grid/grade_saldo_form.h"

#include "core/session/globais.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"
#include "widgets/editores_grade.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

// Seeds one product with three cells, 11, 12 and 13, which the tests call by those numbers.
class DistribuicaoGradeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias({"estoque", "grade", "grademovimento", "produtos", "vendadet", "cfblob"});
        NomeUsuario = "ANA";
        // The code ends up in two places: the name of the work table, gradetmpb3, and the maquina
        // column of the rows written.
        CodigoMaquina = "b3";
        db->exec("insert into estoque (recno,codigo,empresa,descricao) values (5,'001','LOJA','CAMISA')");
        // The second description is 1 in all three cells, but gradedesc2 has a row for it in one
        // test alone, the one that checks the balance titles.
        db->exec(
            "insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) values (11,5,1,1),(12,5,2,1),"
            "(13,5,3,1)");
    }
    // By default this is an entry (tipo "2") for item 70. Passing {} as the item asks for a new
    // distribution, which gets its number when it is concluded.
    PedidoGrade pedido(const QString& qtde, const QString& tipo = "2", const QString& idItem = "70")
    {
        return {idItem, "001", "LOJA", "VN-1", qtde, tipo, {}};
    }
    // escolherCelula takes a cell of the grid, but alterarQtde and excluir take a row of the work
    // table, so the tests need this translation. It gives an empty text when the cell has no row
    // yet.
    QString linha(DistribuicaoGrade& d, const QString& celula)
    {
        return value("select recno from " + d.tabela() + " where id_grade=" + celula);
    }
};

// Of 10, cell 11 takes all and is lowered to 4, leaving 6; cell 12 takes those 6 and is lowered to
// 3; cell 13 takes the last 3.
TEST_F(DistribuicaoGradeTest, DistribuiDezEmQuatroTresETres)
{
    {
        DistribuicaoGrade d(pedido("10", "2", {}));
        EXPECT_EQ(d.tabela(), "gradetmpb3") << "the work table is named by the machine code";
        EXPECT_EQ(d.legenda(), " [Compra] Ditribuição da grade de CAMISA");
        EXPECT_FALSE(d.edicao());
        ASSERT_TRUE(d.escolherCelula("11"));
        EXPECT_EQ(d.restante(), 0) << "a chosen cell takes all that is left";
        ASSERT_TRUE(d.alterarQtde(linha(d, "11"), 4));
        ASSERT_TRUE(d.escolherCelula("12"));
        ASSERT_TRUE(d.alterarQtde(linha(d, "12"), 3));
        EXPECT_FALSE(d.escolherCelula("12")) << "a cell chosen twice";
        EXPECT_TRUE(mensagens->saw("já existe essa grade lançada"));
        ASSERT_TRUE(d.escolherCelula("13"));
        EXPECT_EQ(d.restante(), 0);
        // With the rest at 0 the choice is refused for lack of quantity, and no row is added.
        EXPECT_FALSE(d.escolherCelula("14"));
        EXPECT_TRUE(mensagens->saw("não existe quantidade alguma para ser transferida"));

        mensagens->answer("NAO");
        EXPECT_FALSE(d.concluir());
        EXPECT_EQ(count("select count(*) from grademovimento"), 0) << "declined: nothing written";
        mensagens->answer("SIM");
        ASSERT_TRUE(d.concluir());
        // A new distribution returns the number it was given. The same 1 is in id_vendadet of the
        // three rows below, which is what ties them to the item.
        EXPECT_EQ(d.encerrar(false), "1");
    }
    EXPECT_EQ(value("select group_concat(concat(id_grade,':',cast(qtde as "
                    "signed),':',tipo,':',id_vendadet,':',maquina) order by "
                    "id_grade) from grademovimento"),
              "11:4:2:1:b3,12:3:2:1:b3,13:3:2:1:b3");
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='gradetmpb3'"),
              0)
        << "the work table goes with the distribution";
}

TEST_F(DistribuicaoGradeTest, RecusaQuantidadesForaDoQueResta)
{
    DistribuicaoGrade d(pedido("10"));
    ASSERT_TRUE(d.escolherCelula("11"));
    ASSERT_TRUE(d.alterarQtde(linha(d, "11"), 4));
    ASSERT_TRUE(d.escolherCelula("12"));
    ASSERT_TRUE(d.alterarQtde(linha(d, "12"), 5)); // 1 left
    // The change is measured against the row's present quantity: going from 4 to 6 needs 2 more,
    // and 10 less 4 less 5 leaves 1.
    EXPECT_FALSE(d.alterarQtde(linha(d, "11"), 6)) << "raising by 2 with 1 left";
    EXPECT_TRUE(mensagens->saw("quantidade solicitada maior que a definida para distribuir"));
    EXPECT_FALSE(d.alterarQtde(linha(d, "11"), -1));
    EXPECT_TRUE(mensagens->saw("não é permitido valores negativos"));
    // Lowering from 4 to 2 gives 2 back to the 1 that was left, which makes 3.
    EXPECT_TRUE(d.alterarQtde(linha(d, "11"), 2)) << "lowering is taken";
    EXPECT_EQ(d.restante(), 3);
    // Deleting a row returns its whole quantity: 3 plus the 5 of cell 12 is 8.
    d.excluir(linha(d, "12"));
    EXPECT_EQ(d.restante(), 8);
}

// A quantity in fractions (metres of a cloth in its colours) is spread to the last of it: a cell
// raised by exactly what is left is taken, one raised past it is refused.
TEST_F(DistribuicaoGradeTest, FracoesDistribuemAteOFim)
{
    DistribuicaoGrade d(pedido("1"));
    const struct
    {
        // Each step sets a cell to a quantity and gives the rest expected afterwards. From 1, cell
        // 11 at 0.6 leaves 0.4 and cell 12 at 0.1 leaves 0.3. Raising cell 12 to 0.4001 needs
        // 0.3001 and is refused, while 0.4 needs exactly what is left.
        const char* celula;
        double qtde;
        bool aceito;
        double resta;
    } passos[] = {
        {"11", 0.6, true, 0.4}, {"12", 0.1, true, 0.3}, {"12", 0.4001, false, 0.3},
        {"12", 0.4, true, 0.0}, {"11", 0.3, true, 0.3}, {"13", 0.3, true, 0.0},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(std::string(p.celula) + " " + std::to_string(p.qtde));
        // A cell is chosen the first time it appears and not again, because a second choice of the
        // same cell is refused.
        if (linha(d, p.celula).isEmpty()) {
            ASSERT_TRUE(d.escolherCelula(p.celula));
        }
        EXPECT_EQ(d.alterarQtde(linha(d, p.celula), p.qtde), p.aceito);
        // Most of these fractions have no exact binary form. EXPECT_DOUBLE_EQ allows a few units
        // in the last place, which beside 0.0 is next to nothing, so a tiny remainder left by
        // subtraction would fail here.
        EXPECT_DOUBLE_EQ(d.restante(), p.resta);
    }
    mensagens->answer("SIM");
    EXPECT_TRUE(d.concluir());
    mensagens->shown.clear();
}

TEST_F(DistribuicaoGradeTest, SaidaNaoPassaDoSaldoDaCelula)
{
    // Cell 11 has 5 in and 2 out, and the 9 of tipo 3 are ignored, so its balance is 3. Cell 12
    // has 3 in and nothing out.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (11,'2',5),(11,'1',2),(11,'3',9),"
             "(12,'2',3)");
    EXPECT_EQ(CalcularSaldoGrade("11"), 3) << "entries less exits; a quote does not count";
    // A row is held to its cell's balance as it is confirmed, not as the cell is taken with all
    // that is left: a sale of 6 spreads over two cells of 3.
    const struct
    {
        const char* tipo;
        const char* estoqueNegativo; // "T" on, "F" off
        double confirmado;           // what the user confirms in cell 11; 0 leaves the rest as it came
        // Against a balance of 3, an exit of 4 is refused and one of 3 is taken. An entry has no
        // such limit, nor has an exit when negative stock is on. Tipo 5 is held to the balance
        // just as tipo 1 is.
        bool aceito;
    } casos[] = {
        {"1", "F", 4, false}, {"1", "F", 3, true}, {"1", "F", 0, false},
        {"2", "F", 4, true},  {"1", "T", 4, true}, {"5", "F", 4, false},
    };
    for (const auto& c : casos) {
        const QString caso = QString("tipo %1, estoque negativo %2, confirmado %3")
                                 .arg(c.tipo, c.estoqueNegativo)
                                 .arg(c.confirmado);
        // The setting is replaced before the distribution is created, so that each case runs under
        // its own value.
        db->exec("delete from cfblob");
        db->exec(QString("insert into cfblob (nome,status) values ('EstoqueNegativo','%1')")
                     .arg(c.estoqueNegativo));
        mensagens->shown.clear();
        // The request is 6 when a quantity is typed, so that 4 is within the request and the
        // balance alone can refuse it. With nothing typed the request is 4, taken whole by the
        // cell, and the balance is then checked by concluir.
        DistribuicaoGrade d(pedido(c.confirmado == 0 ? "4" : "6", c.tipo, {}));
        ASSERT_TRUE(d.escolherCelula("11"))
            << caso.toStdString() << ": the cell is taken with the whole rest";
        // The one case that reaches concluir is refused, so no movement is written and the balance
        // of 3 holds for the cases after it.
        if (c.confirmado == 0) {
            mensagens->answer("SIM");
            EXPECT_EQ(d.concluir(), c.aceito) << caso.toStdString();
        } else {
            EXPECT_EQ(d.alterarQtde(linha(d, "11"), c.confirmado), c.aceito) << caso.toStdString();
        }
        // The message has to appear in the refused cases and be absent in the others, so a refusal
        // for another reason would fail too.
        EXPECT_EQ(mensagens->saw("quantidade solicitada maior que a disponível"), !c.aceito)
            << caso.toStdString();
    }

    db->exec("update cfblob set status='F'");
    // Cell 11 is first taken with all 6, more than its balance, and lowered to 3. Cell 12 then
    // takes the other 3, and each row is within its own cell's balance when the sale is concluded.
    DistribuicaoGrade venda(pedido("6", "1", {}));
    ASSERT_TRUE(venda.escolherCelula("11"));
    ASSERT_TRUE(venda.alterarQtde(linha(venda, "11"), 3));
    ASSERT_TRUE(venda.escolherCelula("12"));
    ASSERT_TRUE(venda.alterarQtde(linha(venda, "12"), 3));
    mensagens->answer("SIM");
    EXPECT_TRUE(venda.concluir());
}

TEST_F(DistribuicaoGradeTest, EdicaoTrocaSoAsLinhasDoItem)
{
    // Both rows share the product, company and number and differ in the item, so id_vendadet is
    // what must tell them apart.
    db->exec("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) values "
             "('70',11,'2',2,'001','LOJA','VN-1'),('71',12,'2',5,'001','LOJA','VN-1')");
    DistribuicaoGrade d(pedido("4"));
    EXPECT_TRUE(d.edicao());
    // 4 less the 2 of item 70 leaves 2. Counting the 5 of item 71 as well would give -3.
    EXPECT_EQ(d.restante(), 2) << "the item's own rows only";
    ASSERT_TRUE(d.escolherCelula("13"));
    mensagens->answer("SIM");
    ASSERT_TRUE(d.concluir());
    // The rows of item 70 are written again, the old 2 plus the 2 given to cell 13, without
    // doubling the first, and item 71 keeps its 5.
    EXPECT_EQ(value("select group_concat(concat(id_vendadet,':',id_grade,':',cast(qtde as signed)) order by "
                    "id_vendadet,id_grade) "
                    "from grademovimento"),
              "70:11:2,70:13:2,71:12:5");
}

// An item lowered from 7 to 5 after its cells took 4 + 3: no cell can be added (its "rest" would be
// -2, a negative row), not by the rule nor from the dialog's list; lowering a cell by the excess
// concludes with rows that add up to the item.
TEST_F(DistribuicaoGradeTest, ItemBaixadoAbaixoDasCelulasNaoGravaLinhaNegativa)
{
    db->exec("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) values "
             "('70',11,'2',4,'001','LOJA','VN-1'),('70',12,'2',3,'001','LOJA','VN-1')");
    {
        DistribuicaoGrade d(pedido("5"));
        ASSERT_TRUE(d.edicao());
        // The request of 5 less the 4 and 3 already placed gives -2. The negative rest is kept as
        // it is, since it tells by how much the cells must be lowered.
        EXPECT_EQ(d.restante(), -2);
        EXPECT_FALSE(d.escolherCelula("13"));
        EXPECT_TRUE(mensagens->saw("não existe quantidade alguma para ser transferida"));
        EXPECT_EQ(count("select count(*) from " + d.tabela() + " where qtde<0"), 0);
        EXPECT_FALSE(d.alterarQtde(linha(d, "12"), 4)) << "raising while over";
        // Cell 11 goes from 4 to 2, which returns exactly the 2 in excess.
        ASSERT_TRUE(d.alterarQtde(linha(d, "11"), 2));
        EXPECT_EQ(d.restante(), 0);
        mensagens->answer("SIM");
        ASSERT_TRUE(d.concluir());
    }
    EXPECT_EQ(value("select group_concat(concat(id_grade,':',cast(qtde as signed)) order by id_grade) "
                    "from grademovimento where id_vendadet='70'"),
              "11:2,12:3");

    // The dialog: "&Incluir" on an item still over its cells lists them, but none is taken.
    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    // The item now has 2 and 3 stored from the part above, so a request of 1 opens with 1 less 5,
    // or -4.
    TGradeLancamento janela(pedido("1"));
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "-4");
    janela.BtIncluirItenGrade->click();
    ASSERT_TRUE(janela.PnEscolhaItemGrade->isVisibleTo(&janela));
    // A cell already taken is refused with the list left open for another; nothing to give
    // closes the list.
    mensagens->shown.clear();
    // The list rows follow the cells in order: row 0 is cell 11, which the item already holds, and
    // row 2 is cell 13, which is free.
    janela.DbgGradeSelecao->selectRow(0);
    janela.DbgGradeSelecaoDblClick();
    EXPECT_TRUE(mensagens->saw("já existe essa grade lançada"));
    EXPECT_TRUE(janela.PnEscolhaItemGrade->isVisibleTo(&janela));
    janela.DbgGradeSelecao->selectRow(2);
    janela.DbgGradeSelecaoDblClick();
    EXPECT_TRUE(mensagens->saw("não existe quantidade alguma para ser transferida"));
    EXPECT_FALSE(janela.PnEscolhaItemGrade->isVisibleTo(&janela));
    EXPECT_EQ(count("select count(*) from " + janela.distribuicao().tabela()), 2);
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "-4");
    // "Siga" opens when the rest is exactly 0, so a distribution over its item cannot be concluded
    // from the dialog.
    EXPECT_FALSE(janela.BtSiga->isEnabled());
}

// F3 on a row asks a cell for that row: the row moves to the cell with all that is left, to be
// confirmed or lowered; a cell another row holds is refused.
TEST_F(DistribuicaoGradeTest, F3NumaLinhaTrocaSuaCelula)
{
    const auto celulas = [this](const QString& tabela) {
        return value(
            "select group_concat(concat(id_grade,':',cast(qtde as signed)) order by id_grade) from " +
            tabela);
    };
    {
        DistribuicaoGrade d(pedido("10", "2", {}));
        ASSERT_TRUE(d.escolherCelula("11"));
        ASSERT_TRUE(d.alterarQtde(linha(d, "11"), 4));
        ASSERT_TRUE(d.escolherCelula("12"));
        ASSERT_TRUE(d.alterarQtde(linha(d, "12"), 3));
        // The second argument is the work row to move. Cell 11 belongs to another row, so the move
        // is refused and cell 12 keeps its row.
        EXPECT_FALSE(d.escolherCelula("11", linha(d, "12")));
        EXPECT_TRUE(mensagens->saw("já existe essa grade lançada"));
        ASSERT_TRUE(d.escolherCelula("13", linha(d, "12")));
        EXPECT_EQ(celulas(d.tabela()), "11:4,13:3") << "the row moved; none was added";
        EXPECT_EQ(d.restante(), 3);
        mensagens->shown.clear();
    }

    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    db->exec("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) values "
             "('70',11,'2',4,'001','LOJA','VN-1'),('70',12,'2',3,'001','LOJA','VN-1')");
    // Of 9, the cells hold 4 and 3 and 2 are left. The moved row should take those 2 in place of
    // its own 3, a difference that the first part cannot show because there both numbers are 3.
    TGradeLancamento janela(pedido("9"));
    janela.show();
    ctrlTDBGrid* grade = janela.DbgGradeMovimento;
    grade->setFocus();
    // The key acts on the current row, so the second one, cell 12, is made current before F3.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QTest::keyClick(grade, Qt::Key_F3);
    ASSERT_TRUE(janela.PnEscolhaItemGrade->isVisible());
    janela.DbgGradeSelecao->selectRow(2);
    janela.DbgGradeSelecaoDblClick();
    EXPECT_EQ(celulas(janela.distribuicao().tabela()), "11:4,13:2");
    EXPECT_EQ(grade->currentIndex().row(), 1) << "the grid stays on the row, at its quantity";
    EXPECT_EQ(grade->currentIndex().column(), 2);
    // 9 less 4 less 2: the 3 that the row held before the move is free again.
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "3");
    // Even rows light blue, the cells' descriptions silver, the focused cell yellow.
    auto* cores = dynamic_cast<CoresEditoresGrade*>(grade->itemDelegate());
    // The cast gives null if the grid has another kind of delegate, and the colour checks below
    // need its fundo method.
    ASSERT_TRUE(cores);
    // The second argument says whether the cell has the focus. Even rows are counted from one, so
    // index 1 is blue. Silver wins over blue in a description column, and yellow is used for the
    // focused cell.
    EXPECT_EQ(cores->fundo(grade->model()->index(0, 2), false), QColor(Qt::white));
    EXPECT_EQ(cores->fundo(grade->model()->index(1, 2), false), QColor(223, 239, 255));
    EXPECT_EQ(cores->fundo(grade->model()->index(1, 0), false), QColor(192, 192, 192));
    EXPECT_EQ(cores->fundo(grade->model()->index(0, 2), true), QColor(Qt::yellow));
    // With no row the list is for a new one.
    janela.BtIncluirItenGrade->click();
    // Cell 12 is free since its row moved away, so it can be chosen for a new row, which takes the
    // 3 left and brings the total to 9.
    janela.DbgGradeSelecao->selectRow(1);
    janela.DbgGradeSelecaoDblClick();
    EXPECT_EQ(celulas(janela.distribuicao().tabela()), "11:4,12:3,13:2");
}

// An item lowered from 10 to 7 after its cells took 4 + 3 + 3: deleting the cell of 3 leaves
// nothing to distribute, and the completion is asked at once, as after a save; declined, the
// dialog stays with "Siga" for later.
TEST_F(DistribuicaoGradeTest, ExcluirALinhaQueSobraConcluiADistribuicao)
{
    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    db->exec("insert into grademovimento (id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero) values "
             "('70',11,'2',4,'001','LOJA','VN-1'),('70',12,'2',3,'001','LOJA','VN-1'),"
             "('70',13,'2',3,'001','LOJA','VN-1')");
    const auto gravadas = [this] {
        return value("select group_concat(concat(id_grade,':',cast(qtde as signed)) order by id_grade) "
                     "from grademovimento where id_vendadet='70'");
    };
    // The stored cells add up to 10 against a request of 7, so the dialog opens at -3 with "Siga"
    // closed.
    TGradeLancamento janela(pedido("7"));
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "-3");
    EXPECT_FALSE(janela.BtSiga->isEnabled());
    ctrlTDBGrid* grade = janela.DbgGradeMovimento;
    ASSERT_EQ(grade->model()->rowCount(), 3);
    grade->setCurrentIndex(grade->model()->index(2, 2));
    // The answer is set before the deletion because removing the 3 of cell 13 brings the rest to
    // 0, and the question comes up within the click.
    mensagens->answer("NAO");
    janela.BtExcluirIten->click();
    EXPECT_TRUE(mensagens->saw("ANA, ja foram distribuídos todos os itens deseja concluir a operação ?"));
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "0");
    EXPECT_TRUE(janela.BtSiga->isEnabled());
    EXPECT_FALSE(janela.PnEscolhaItemGrade->isVisibleTo(&janela)) << "a deletion asks for no cell";
    // Deleting in the dialog touches the work table; the stored rows still include cell 13 until
    // the distribution is concluded.
    EXPECT_EQ(gravadas(), "11:4,12:3,13:3") << "declined: nothing written";
    mensagens->answer("SIM");
    janela.BtSiga->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // An item that already had its number gets the same one back, unlike a new distribution.
    EXPECT_EQ(janela.resultado(), "70");
    EXPECT_EQ(gravadas(), "11:4,12:3");
}

TEST_F(DistribuicaoGradeTest, AbandonoDevolveZeroSalvoParaQuemSoMostra)
{
    for (const char* origem : {"", "caixa", "ajuste"}) {
        PedidoGrade p = pedido("-3");
        p.origem = origem;
        DistribuicaoGrade d(p);
        // A negative request is turned to its positive value for "ajuste", and stays negative for
        // "caixa" and for no origin.
        EXPECT_EQ(d.solicitado(), QString(origem) == "ajuste" ? 3 : -3) << origem;
        // Abandoning returns "0", by which the caller can tell that nothing was distributed.
        EXPECT_EQ(d.encerrar(true), "0") << origem;
    }
    EXPECT_TRUE(mensagens->saw("a transação não foi concluída a operação anterior será abortada"));
    // The number of messages is kept so that the next close can be shown to add none.
    const int vistas = mensagens->count();
    PedidoGrade p = pedido("3");
    p.origem = "estoque";
    DistribuicaoGrade d(p);
    // For "estoque", leaving is not treated as an abandonment: the item's own number comes back
    // and no warning is shown.
    EXPECT_EQ(d.encerrar(true), "70");
    EXPECT_EQ(mensagens->count(), vistas);
}

TEST_F(DistribuicaoGradeTest, TipoDesconhecidoDeixaAEspecieVazia)
{
    // A tipo with no name leaves the brackets of the caption empty, and the distribution is still
    // created.
    DistribuicaoGrade d(pedido("1", "Q"));
    EXPECT_EQ(d.legenda(), " [] Ditribuição da grade de CAMISA");
}

TEST_F(DistribuicaoGradeTest, DialogoDistribuiPelaListaDeCelulas)
{
    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    TGradeLancamento janela(pedido("5", "2", {}));
    EXPECT_TRUE(janela.PnEscolhaItemGrade->isVisibleTo(&janela)) << "a new distribution opens the cell list";
    ASSERT_EQ(janela.DbgGradeSelecao->rowCount(), 3);
    EXPECT_EQ(janela.DbgGradeSelecao->item(1, 1)->text(), "M");
    janela.DbgGradeSelecao->selectRow(0);
    janela.DbgGradeSelecaoDblClick();
    // Row 0 first took all 5; saving 2 in the box returns 3 to the rest.
    janela.EdQtde->setText("2");
    janela.BtSalvarClick();
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "3");
    // 3 are still left, so the operation cannot be concluded yet.
    EXPECT_FALSE(janela.BtSiga->isEnabled());
    janela.DbgGradeSelecao->selectRow(2);
    // Concluding asks for confirmation, so the answer is set before the steps that finish the
    // distribution.
    mensagens->answer("SIM");
    janela.DbgGradeSelecaoDblClick(); // takes the 3 left
    EXPECT_TRUE(janela.BtSiga->isEnabled());
    janela.EfetivaTransferencia();
    EXPECT_EQ(janela.resultado(), "1");
    // The 2 saved by hand and the 3 taken by the last cell add up to the 5 requested.
    EXPECT_EQ(value("select sum(qtde) from grademovimento").toDouble(), 5);
}

// A cell's quantity typed in the grid, as the box below it takes it: the rule refuses more than is
// left and keeps the box open for Esc; Enter on "Qtde" saves the typed quantity and asks for the
// next cell; Enter with nothing typed moves to "Descrição 1 [F3]".
TEST_F(DistribuicaoGradeTest, QuantidadeDigitadaNaGrade)
{
    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    TGradeLancamento janela(pedido("5", "2", {}));
    janela.show();
    janela.DbgGradeSelecao->selectRow(0);
    janela.DbgGradeSelecaoDblClick(); // the cell takes the 5 left
    ctrlTDBGrid* grade = janela.DbgGradeMovimento;
    ASSERT_EQ(grade->currentIndex().column(), 2) << "the grid goes to the new row's quantity";
    const QString tabela = janela.distribuicao().tabela();

    // 9 is more than the 5 of the request, so Enter must neither save it nor close the box.
    DigitarNaGrade(grade, "9");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("quantidade solicitada maior que a definida para distribuir"));
    EXPECT_NE(EditorAberto(grade), nullptr) << "the refused quantity stays in its box";
    TeclaNaGrade(grade, Qt::Key_Escape);
    EXPECT_EQ(EditorAberto(grade), nullptr);
    // Multiplying by 1e0 makes MySQL return a floating number, which comes as "5" without the
    // decimal places of the column. The value shows that Esc left the row as it was.
    EXPECT_EQ(value("select qtde*1e0 from " + tabela), "5");

    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), 0) << "nothing typed: Enter goes to the cell's name";
    // The Enter above left the grid on the description column, so the quantity column is made
    // current again before typing.
    grade->setCurrentIndex(grade->model()->index(0, 2));
    DigitarNaGrade(grade, "2");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(value("select qtde*1e0 from " + tabela), "2");
    // Lowering the row from 5 to 2 leaves 3, and because something is left the cell list opens by
    // itself.
    EXPECT_EQ(janela.EdtQtdeSolicitadaMovimento->text(), "3");
    EXPECT_TRUE(janela.PnEscolhaItemGrade->isVisibleTo(&janela)) << "the next cell is asked for";
}

// The cell list is closed with its own "Esc" and taken with its "Enter"; "Saldo" shows each cell's
// balance under the configured titles, and a product without second descriptions shows none.
TEST_F(DistribuicaoGradeTest, ListaDeCelulasSeusBotoesEOSaldoDaGrade)
{
    tabelasVazias({"gradedesc1", "gradedesc2", "configgeral"});
    // The two titles are configuration, and they head the columns both in the cell list and in the
    // balance form.
    db->exec("insert into configgeral (titulograde1,titulograde2) values ('Tamanho','Cor')");
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
    // These give cell 11 a balance of 5 (7 in, 2 out) and cell 12 a balance of 1. Cell 13 has no
    // movement at all and must still be listed, with 0.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (11,'2',7),(11,'1',2),(12,'2',1)");
    {
        TGradeLancamento janela(pedido("5", "1", {}));
        janela.show();
        EXPECT_EQ(janela.DbgGradeSelecao->horizontalHeaderItem(1)->text(), "Tamanho");
        EXPECT_EQ(janela.DbgGradeSelecao->horizontalHeaderItem(2)->text(), "Cor");
        EXPECT_FALSE(janela.DbgGradeSelecao->isColumnHidden(2));
        ASSERT_TRUE(janela.PnEscolhaItemGrade->isVisible());
        janela.BtSairSelecao->click();
        EXPECT_FALSE(janela.PnEscolhaItemGrade->isVisible()) << "the list's Esc closes it";
        EXPECT_EQ(janela.focusWidget(), janela.DbgGradeMovimento);
        // Closing the list takes no cell, so the work table is still empty.
        EXPECT_EQ(count("select count(*) from " + janela.distribuicao().tabela()), 0);

        QStringList linhas;
        // The handler is registered before the click, because the form is opened and closed within
        // it and the rows are compared as soon as it returns.
        dialogos.whenOpened<TGradeSaldoForm>([&linhas](TGradeSaldoForm& saldo) {
            EXPECT_EQ(saldo.windowTitle(), "Saldo Grade");
            // Centred on the screen, not on the distribution (the window's frame may take a
            // few pixels once shown).
            EXPECT_LE(
                (saldo.geometry().center() - saldo.screen()->availableGeometry().center()).manhattanLength(),
                4);
            EXPECT_EQ(saldo.DbgGradeNovo->horizontalHeaderItem(0)->text(), "Tamanho");
            EXPECT_FALSE(saldo.DbgGradeNovo->isColumnHidden(1));
            // The texts are copied out while the form is open, as its grid cannot be relied on
            // after it closes.
            for (int r = 0; r < saldo.DbgGradeNovo->rowCount(); ++r)
                linhas << saldo.DbgGradeNovo->item(r, 0)->text() + "/" +
                              saldo.DbgGradeNovo->item(r, 1)->text() + "/" +
                              saldo.DbgGradeNovo->item(r, 2)->text();
            saldo.BtSair->click();
        });
        EXPECT_EQ(janela.BtSaldo->toolTip(), "Saldo dos itens da grade");
        // The dialog is moved to the corner so that a form centred on it would be far from the
        // middle of the screen and fail the check above.
        janela.move(0, 0);
        janela.BtSaldo->click();
        EXPECT_EQ(linhas, (QStringList{"P/AZUL/5", "M/AZUL/1", "G/AZUL/0"}));

        QTest::keyClick(janela.DbgGradeMovimento, Qt::Key_F3);
        ASSERT_TRUE(janela.PnEscolhaItemGrade->isVisible()) << "F3 asks for a cell again";
        janela.DbgGradeSelecao->selectRow(0);
        EXPECT_EQ(janela.BtSigaSelecao->toolTip(), "Transferir");
        // Row 0 is cell 11, which takes the whole 5, exactly its balance for this exit.
        janela.BtSigaSelecao->click();
        EXPECT_FALSE(janela.PnEscolhaItemGrade->isVisible());
        EXPECT_EQ(
            value("select concat(id_grade,':',cast(qtde as signed)) from " + janela.distribuicao().tabela()),
            "11:5");
    }

    // Cells without a second description: neither grid shows that column, nor does the balance.
    db->exec("update grade set id_gradedesc2=null");
    // With the links set to null and the table emptied, no cell has a second description left to
    // show.
    db->exec("delete from gradedesc2");
    TGradeLancamento janela(pedido("5", "1", {}));
    // The same column has a different index in each grid: 2 in the cell list, but 1 in the grid of
    // movements and in the balance form.
    EXPECT_TRUE(janela.DbgGradeSelecao->isColumnHidden(2));
    EXPECT_TRUE(janela.DbgGradeMovimento->isColumnHidden(1));
    // Starting from false, the flag also fails the test if the balance form does not open.
    bool escondida = false;
    dialogos.whenOpened<TGradeSaldoForm>([&escondida](TGradeSaldoForm& saldo) {
        escondida = saldo.DbgGradeNovo->isColumnHidden(1);
        saldo.BtSair->click();
    });
    janela.BtSaldo->click();
    EXPECT_TRUE(escondida);
}
