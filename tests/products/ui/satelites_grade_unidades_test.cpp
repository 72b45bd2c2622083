/*
 * Checks the rules around a product's satellite records (grid cells, related units, extra
 * references, commission, prices by weekday and hour) against a test database, then drives the
 * window that picks a related unit. The checks answer with a refusal text, or with nothing when
 * the data may be saved, so the tests compare exact wording. The window hands its choice over in
 * session globals, which the tests read after a pick. The fixture refills the same three products
 * before each test, and the expected messages depend on their codes and companies.
 */
#include "products/grid/grade_produto.h"
#include "products/record/satelites_produto.h"
#include "products/ui/units/referencias.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "products/units/unidade_relacionada.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"

#include <QLabel>
#include <QPushButton>

// Products 1 and 2 belong to company A and product 3 to company B, so a test can tell a clash
// inside one company from one across companies.
class SatelitesProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this check the SQL
        // below would still run.
        if (IsSkipped())
            return;
        // The inserts below use fixed record numbers; rows left by an earlier test would clash
        // with them or be counted.
        tabelasVazias({"estoque", "grade", "gradedesc1", "gradedesc2", "grademovimento", "estoqueunidade",
                       "unidade", "estoquereferencia", "vendedor", "configgeral"});
        NomeUsuario = "ANA";
        db->exec("insert into estoque (recno,empresa,codigo,codigofornecedor) values "
                 "(1,'A','00012','789001'),(2,'A','00013',''),(3,'B','00014','789003')");
        db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
        // Number 1000 is longer than the three digits a generated barcode keeps of it, so VERDE
        // shows up there as 000.
        db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL'),(1000,'VERDE')");
    }
};

TEST_F(SatelitesProdutoTest, DiaDaSemanaEHorarioDoPrecoHora)
{
    EXPECT_EQ(DiaSemanaDigitado("Sábado"), "7");
    EXPECT_EQ(DiaSemanaDigitado("Domingo"), "1");
    EXPECT_EQ(DiaSemanaDigitado("sábado"), "") << "only the pick-list word is taken";
    EXPECT_EQ(NomeDiaSemana("3"), "Terça");
    // A number outside the week gives the text "Definir", not an empty one.
    EXPECT_EQ(NomeDiaSemana("9"), "Definir");
    // The first time may equal the second but not be later, so a span that crosses midnight, such
    // as 18:00 to 08:00, is refused too.
    EXPECT_TRUE(ConferirHorarioPreco("18:00", "08:00").has_value());
    EXPECT_FALSE(ConferirHorarioPreco("08:00", "08:00").has_value());
}

TEST_F(SatelitesProdutoTest, ComissaoSoDeVendedorCadastrado)
{
    db->exec("insert into vendedor (nome) values ('JOANA')");
    EXPECT_FALSE(ConferirComissao("JOANA").has_value());
    // A raw apostrophe would end an SQL string early; the name has to come back simply as not
    // registered.
    EXPECT_EQ(ConferirComissao("JOAN'A").value_or(""), ", nome de vendedor não existe !!!");
}

struct CasoCelula
{
    const char* nome;
    // Filled by position: cell number, product, first description, second description, barcode. A
    // null cell number marks a cell not saved yet.
    CelulaGradeProduto celula;
    const char* recusa;      // empty: accepted
    const char* tipo = "OK"; // the kind of box the refusal is shown in
};

TEST_F(SatelitesProdutoTest, CelulasDaGrade)
{
    // Cell 10 is P with no second description, cell 11 is M/AZUL with barcode G1, both of product
    // 1. Cell 12 is M/AZUL with G2, but its product belongs to company B.
    db->exec("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values "
             "(10,1,1,NULL,''),(11,1,2,1,'G1'),(12,3,2,1,'G2')");
    // Repetition is refused only for a cell with the first description alone: P repeats cell 10
    // and fails, while M/AZUL repeats cell 11 and passes. A barcode is compared with other cells,
    // with supplier codes and with product codes, inside the company: G1 fails, G2 passes.
    const CasoCelula casos[] = {
        {"sem produto", {{}, "", "1", "", ""}, ", salve primeiro os dados do produto !!!"},
        {"sem descrição 1", {{}, "1", "", "", ""}, ", não pode ficar em branco !!!"},
        {"descrição 1 inexistente", {{}, "1", "9", "", ""}, ", descrição 1 não existe !!!", "ERRO"},
        {"descrição 2 inexistente", {{}, "1", "2", "9", ""}, ", descrição 2 não existe !!!"},
        {"só a descrição 1 repetida", {{}, "1", "1", "", ""}, ", já existe essa descrição na grade !!!"},
        {"a mesma célula regravada", {"10", "1", "1", "", ""}, ""},
        {"par repetido é aceito", {{}, "1", "2", "1", ""}, ""},
        {"barra de outra célula da empresa",
         {{}, "2", "1", "1", "G1"},
         ", já existe uma grade no produto [A 00012] com esse código de fornecedor !!!"},
        {"barra de célula de outra empresa", {{}, "2", "1", "1", "G2"}, ""},
        {"barra igual ao código de fábrica do próprio produto",
         {{}, "1", "2", "", "789001"},
         ", já existe um produto [A 00012] com esse código de fornecedor !!!"},
        {"barra igual ao código de outro produto",
         {{}, "1", "2", "", "00013"},
         ", já existe um produto [A 00013] com esse código de fornecedor !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts empty in each round, so the "OK" expected for accepted cells too must be written
        // by the call itself.
        QString tipo;
        EXPECT_EQ(ConferirCelulaGrade(c.celula, &tipo).value_or(""), c.recusa);
        EXPECT_EQ(tipo, c.tipo);
    }
}

TEST_F(SatelitesProdutoTest, CelulaMovimentadaNaoSeExclui)
{
    // The grade table is empty in this test, so the answer rests on the movement rows alone.
    db->exec("insert into grademovimento (id_grade,qtde) values (11,1)");
    EXPECT_TRUE(ConferirExclusaoCelula("11").has_value());
    EXPECT_FALSE(ConferirExclusaoCelula("10").has_value());
}

TEST_F(SatelitesProdutoTest, CodigoDeBarrasGeradoGuardaOsUltimosDigitos)
{
    // Six digits of the product code, then three of each description number: 12, 1 and 1000 give
    // 000012, 001 and 000. Shorter values are padded with zeros, longer ones lose their leading
    // part, as ABC1234567 becomes 234567.
    EXPECT_EQ(CodigoBarraCelula("12", "1", "1000"), "000012001000");
    EXPECT_EQ(CodigoBarraCelula("ABC1234567", "25", "3"), "234567025003");
}

TEST_F(SatelitesProdutoTest, GradeAutomaticaSubstituiAsCelulasETodaAsCombinacoes)
{
    // This cell has no movements, so generating the grid for product 1 must remove it; the count
    // of 2 below would otherwise be 3.
    db->exec("insert into grade (id_estoque,id_gradedesc1,codigofornecedor) values (1,9,'VELHA')");
    // Product 2 already holds the code product 1 would get for P/AZUL: that cell stays empty.
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values "
             "(2,1,1,'000012001001')");
    // The result is the number of cells made: one product, one first description, two second ones.
    EXPECT_EQ(CriarGradeAuto({"1"}, {"P"}, {"AZUL", "VERDE"}), 2);
    EXPECT_EQ(count("select count(*) from grade where id_estoque=1"), 2);
    // AZUL (1) sorts before VERDE (1000), so the list opens with the empty code of P/AZUL, then a
    // comma, then the code of P/VERDE.
    EXPECT_EQ(
        value("select group_concat(codigofornecedor order by id_gradedesc2) from grade where id_estoque=1"),
        ",000012001000");
    // Every combination of both tables when no list is given.
    EXPECT_EQ(CriarGradeAuto({"1", "3"}), 8);
    // Two products by two by two descriptions make 8. Product 1's earlier two cells were replaced,
    // or the count would be 10.
    EXPECT_EQ(count("select count(*) from grade where id_estoque in (1,3)"), 8);

    // A cell with movements keeps its row, its code and so its balance; its combination is not
    // made a second time, and the cells without movements are made anew.
    const QString movida = value("select recno from grade where id_estoque=3 and id_gradedesc1=2 and "
                                 "id_gradedesc2=1000");
    // A code that the generator would not produce shows whether the row was kept or rebuilt.
    db->exec("update grade set codigofornecedor='MOVIDA' where recno=" + movida);
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (" + movida + ",'2',5)");
    // Product 3 has four combinations and one is held by the moved cell, so only three are made.
    EXPECT_EQ(CriarGradeAuto({"3"}), 3);
    EXPECT_EQ(count("select count(*) from grade where id_estoque=3"), 4);
    EXPECT_EQ(value("select codigofornecedor from grade where recno=" + movida), "MOVIDA");
    EXPECT_EQ(
        count("select count(*) from grade where id_estoque=3 and id_gradedesc1=2 and id_gradedesc2=1000"), 1);
}

TEST_F(SatelitesProdutoTest, UnidadesRelacionadas)
{
    db->exec("insert into unidade (descricao) values ('CX'),('PC')");
    db->exec("insert into estoqueunidade (recno,empresa,id_estoque,unidade,qtde,codigofornecedor,precovenda) "
             "values "
             "(5,'A',2,'PC',6,'U6',30)");
    // A unit that passes every check; the cases below spoil one field at a time, so a refusal
    // points at that field.
    UnidadeRelacionada base;
    base.empresa = "A";
    base.idEstoque = "1";
    base.unidade = "CX";
    base.qtde = 12;
    base.precoRevenda = 50;
    EXPECT_FALSE(ConferirUnidadeRelacionada(base)) << "one price is enough";
    // Works on a copy of the base, so no change leaks into the next case. An empty text means the
    // unit was accepted.
    const auto com = [&](auto mudar) {
        UnidadeRelacionada u = base;
        mudar(u);
        const auto r = ConferirUnidadeRelacionada(u);
        return r ? r->mensagem : QString();
    };
    EXPECT_EQ(com([](auto& u) { u.unidade = "XX"; }), ", unidade não cadastrada !!!");
    EXPECT_EQ(com([](auto& u) { u.qtde = 0; }), ", quantidade tem que ser maior que zero !!!");
    EXPECT_EQ(com([](auto& u) { u.precoRevenda = 0; }), ", preencha algum preço !!!");
    EXPECT_EQ(com([](auto& u) { u.codigoFornecedor = "00013"; }),
              " já existe este código definido no ítem registro [2] impossível duplicar !!!");
    EXPECT_EQ(com([](auto& u) { u.codigoFornecedor = "789001"; }),
              " já existe este código definido no ítem registro [1] impossível duplicar !!!");
    // U6 sits on unit row 5, yet the message gives 2: the number shown is the product's, not the
    // unit row's.
    EXPECT_EQ(com([](auto& u) { u.codigoFornecedor = "U6"; }),
              " já existe este código definido no ítem registro [2] impossível duplicar !!!");
    // Only the row number differs from the case above, so it alone exempts the row from the
    // comparison with itself.
    EXPECT_EQ(com([](auto& u) {
                  u.codigoFornecedor = "U6";
                  u.recno = "5";
              }),
              "")
        << "the row itself";
    EXPECT_EQ(com([](auto& u) { u.codigoFornecedor = "789003"; }), "") << "another company's product";

    const auto achada = UnidadePorCodigoBarras("A", "U6", "2");
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->preco, "30") << "a promotion price of 0 gives the sale price";
    EXPECT_EQ(achada->idEstoque, "2");
    // The barcode exists, but under company A, so a search from company B finds nothing.
    EXPECT_FALSE(UnidadePorCodigoBarras("B", "U6", "1"));
    // 30 pieces in boxes of 12 make 2.5 boxes, written with a decimal comma.
    EXPECT_EQ(SaldoEmUnidades(30, 12), "2,5");
    EXPECT_EQ(CustoUnidade(12, 1500.5), "18.006,00");
    EXPECT_EQ(CustoUnidade(12, 0), "");
    // 6 x 0.0375 is 0.225, which goes up to 0,23. Rounding the piece cost to 0.04 first would give
    // 0,24.
    EXPECT_EQ(CustoUnidade(6, 0.0375), "0,23") << "rounded once, on the stored figures";
}

TEST_F(SatelitesProdutoTest, ReferenciasUnicasEmTodoOBanco)
{
    db->exec("insert into estoquereferencia (recno,id_estoque,codigobarra) values (7,1,'REF1')");
    // A code made of spaces counts as blank.
    EXPECT_EQ(ConferirReferencia(" ", {}).value_or(""), ", código não pode ficar em branco !!!");
    EXPECT_EQ(ConferirReferencia("00014", {}).value_or(""),
              ", código já existe no cadastro de estoque impossivel incluir !!!")
        << "a product code of another company";
    // The related unit test accepts this same code because it belongs to company B; references are
    // compared across companies.
    EXPECT_EQ(ConferirReferencia("789003", {}).value_or(""),
              ", já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!");
    EXPECT_EQ(ConferirReferencia("REF1", {}).value_or(""), ", código já existe !!!");
    EXPECT_FALSE(ConferirReferencia("REF1", "7")) << "saving the row unchanged";
}

TEST_F(SatelitesProdutoTest, EscolhaDeUnidadeRelacionada)
{
    db->exec("update estoque set descricao='LUVA',unidade='UN' where recno=1");
    // CX has a resale price and its own description; PC has a resale price of 0 and no
    // description.
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda,"
        "precorevenda) values ('A',1,'CX',12,'B12','CAIXA 12',100,90),('A',1,'PC',6,'B6','',55,0)");
    {
        TEstoqueUnidadeRelacionada janela;
        // Given a barcode instead of a product, the window takes the matching unit without a pick
        // in the list. Price kind "3" selects the resale price, 90 and not 100. With false as the
        // last argument the test can go on without operating an open dialog.
        janela.Executar({}, "B12", "3", "A", false);
        EXPECT_EQ(UnidadeEscolhida, "CX");
        EXPECT_EQ(PrecoUnidadeEscolhida, "90");
        EXPECT_EQ(IdEstoqueUnidadeEscolhida, "1");
        EXPECT_EQ(DescricaoUnidadeEscolhida, "CAIXA 12");
    }
    TEstoqueUnidadeRelacionada janela;
    EXPECT_TRUE(UnidadeEscolhida.isEmpty()) << "a new choice starts empty";
    janela.Executar("1", {}, "0", "A", false);
    EXPECT_EQ(janela.Titulo->text(), "Unidades relacionadas a [LUVA]");
    // The resale column is listed (the first unit has that price) and choosing on it takes it.
    const int colunas = janela.DbgEstoqueUnidade->model()->columnCount();
    // Stops here if the resale column is missing, since the index of column 4 below would be
    // invalid.
    ASSERT_EQ(colunas, 5);
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(1, 4));
    janela.Escolher();
    EXPECT_EQ(UnidadeEscolhida, "PC");
    EXPECT_EQ(QtdeUnidadeEscolhida, "6");
    EXPECT_EQ(PrecoUnidadeEscolhida, "55") << "no resale price: the sale price";
    // The kind goes with the price column the cursor passed last: moving on to the unit's column
    // keeps the resale price.
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(0, 3));
    // The cursor goes over columns 3, 4 and 0; the last price column passed is 4, hence 90.
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(0, 4));
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(0, 0));
    janela.Escolher();
    EXPECT_EQ(UnidadeEscolhida, "CX");
    EXPECT_EQ(PrecoUnidadeEscolhida, "90") << "the resale price chosen by its column";
    // Column 1 holds the quantity, so the kind set by column 3 stays in force.
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(0, 3));
    janela.DbgEstoqueUnidade->setCurrentIndex(janela.DbgEstoqueUnidade->model()->index(0, 1));
    janela.Escolher();
    EXPECT_EQ(PrecoUnidadeEscolhida, "100") << "back on the sale price's column";
    // The globals still hold CX from the last pick; a product without units must leave them empty,
    // not with that old choice.
    TEstoqueUnidadeRelacionada vazio;
    vazio.Executar("2", {}, "1", "A", false);
    EXPECT_TRUE(UnidadeEscolhida.isEmpty()) << "a product without units shows nothing";
}

// The list of a product's units names its prices as the shop configured them, shows each unit's
// relation to the product's own unit, tells how to pick a price when there is more than one,
// and its "Saída" leaves without a choice.
TEST_F(SatelitesProdutoTest, ListaDeUnidadesComOsNomesDosPrecosESaida)
{
    Settings().set("NomePrecoVenda", "Varejo");
    Settings().set("NomePrecoRevenda", "Atacado");
    db->exec("update estoque set descricao='LUVA',unidade='UN' where recno=1");
    db->exec("update estoque set descricao='FITA',unidade='MT' where recno=2");
    // Product 2 has no resale price in its units, so its list drops that column and, with one
    // price left, the hint as well.
    db->exec("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,precovenda,precorevenda) values "
             "('A',1,'CX',12,100,90),('A',2,'RL',50,30,0)");
    const auto titulos = [](TEstoqueUnidadeRelacionada& j) {
        QStringList t;
        QAbstractItemModel* m = j.DbgEstoqueUnidade->model();
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    };
    struct Caso
    {
        const char* produto;
        QStringList titulos;
        const char* relacao;
        bool dica;
    } casos[] = {
        {"1", {"Unidade", "Quantidade", "Und relacionada", "Varejo", "Atacado"}, " x UN", true},
        {"2", {"Unidade", "Quantidade", "Und relacionada", "Varejo"}, " x MT", false},
    };
    for (const Caso& c : casos) {
        TEstoqueUnidadeRelacionada janela;
        int resultado = -1;
        // Registered before Executar opens the window: the handler inspects the list and then
        // clicks "Saída", which lets the call return.
        dialogos.whenOpened<TEstoqueUnidadeRelacionada>([&](TEstoqueUnidadeRelacionada& j) {
            EXPECT_EQ(titulos(j), c.titulos) << c.produto;
            EXPECT_EQ(j.DbgEstoqueUnidade->model()->index(0, 2).data().toString(), c.relacao) << c.produto;
            // isVisibleTo asks about the label relative to the window, so the answer does not
            // depend on the window being on screen.
            EXPECT_EQ(j.LbEscolhaPreco->isVisibleTo(&j), c.dica) << c.produto;
            EXPECT_EQ(j.BtSaida->toolTip(), "Saída");
            j.BtSaida->click();
        });
        janela.Executar(c.produto, {}, "1", "A");
        resultado = janela.result();
        EXPECT_EQ(resultado, QDialog::Rejected) << c.produto;
        EXPECT_TRUE(UnidadeEscolhida.isEmpty()) << "Saída leaves the product's own unit";
    }
}
