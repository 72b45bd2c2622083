/*
 * Copies products to new codes and to other companies, equals prices between companies, and reads
 * the stored rows back to check the result. CodigosClone builds the list of codes that
 * ClonarNaEmpresa then checks and stores; ClonarParaEmpresa and IgualarPrecos take a query of
 * products, and ClonarParaTodas takes one recno. The later cases drive the same work through the
 * TEstoqueClone window. Visible companies, rights and the answer to the next question are shared
 * state, so they are set before the call that depends on them.
 */
#include "products/clone/clone_produto.h"
#include "products/ui/clone/estoque_clone.h"

#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/unidade_com_trava.h"
#include "support/widgets/cores_foco.h"
#include "support/zefra_test.h"
#include "widgets/screen_helpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

// The series is worked out from the arguments alone, so these cases need no tables and no user.
class CodigosCloneTest : public ZefraTestBase
{
};

TEST_F(CodigosCloneTest, SerieNumeradaComZeros)
{
    EXPECT_EQ(CodigosClone("0200", 1), QStringList{"0200"});
    // Outer spaces are dropped and the width of the first code is kept: 0200 counts on to 0201 and
    // 0202, not to 201.
    EXPECT_EQ(CodigosClone(" 0200 ", 3), (QStringList{"0200", "0201", "0202"}));
    // Text that is not a number cannot be counted on, so the series starts from zero, padded to
    // the length of the text: three letters give 000.
    EXPECT_EQ(CodigosClone("ABC", 3), (QStringList{"000", "001", "002"}));
    // A single copy needs no counting, so the typed text stays as the code.
    EXPECT_EQ(CodigosClone("ABC", 1), QStringList{"ABC"});
}

// Seeds two products whose differences drive the cases: 0100 is in LOJA and DEPOSITO at different
// prices, while 0300 is in LOJA alone.
class CloneProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use db.
        ZefraTest::SetUp();
        NomeUsuario = "ANA";
        // Companies outside this list are refused as targets, and the window's company box is
        // expected to offer these three.
        EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL", "DEPOSITO"};
        tabelasVazias({"estoque", "grade"});
        // The recno values are fixed because the tests pass them as the product to clone ("1",
        // "2") and the grade rows below point at them.
        db->exec(
            "insert into estoque (recno,codigo,empresa,descricao,codigofornecedor,saldo,precovenda) values "
            "(1,'0100','LOJA','CAMISA','F-100',7,50),(2,'0300','LOJA','BONE','F-300',1,20),"
            "(3,'0100','DEPOSITO','CAMISA','F-100',0,45)");
        // One cell has a null second description and the other has both, so the copy of a null can
        // be checked beside a full cell.
        db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values "
                 "(1,1,null,'789001'),(1,2,3,'789002')");
    }
};

TEST_F(CloneProdutoTest, CloneNaEmpresaNaoRepeteCodigosQueIdentificam)
{
    ASSERT_TRUE(ClonarNaEmpresa("1", CodigosClone("0200", 2)));
    // The balance of 7 restarts at 0 and the supplier code F-100 is left out. In MySQL concat
    // gives null if one part is null and group_concat skips nulls, so the trailing colon also
    // proves that the supplier code is stored as empty text, not null.
    EXPECT_EQ(
        value(
            "select group_concat(concat(codigo,':',descricao,':',cast(saldo as signed),':',codigofornecedor) "
            "order by codigo) from estoque where codigo in ('0200','0201')"),
        "0200:CAMISA:0:,0201:CAMISA:0:");
    EXPECT_EQ(
        value(
            "select group_concat(concat(g.id_gradedesc1,'/',g.id_gradedesc2,'/',g.codigofornecedor) order by "
            "g.recno) from grade g join estoque e on e.recno=g.id_estoque where e.codigo='0200'"),
        "1/0/,2/3/")
        << "the cells come along without their bar codes; no second description is 0";
    // The bar code stays with the source product's cell and is on no copy.
    EXPECT_EQ(count("select count(*) from grade where codigofornecedor='789001'"), 1);

    // The series is 0299 and 0300. The first code is free, yet it must not be stored when a later
    // one is taken, which the count of 0 below confirms.
    EXPECT_FALSE(ClonarNaEmpresa("1", CodigosClone("0299", 2)))
        << "0300 is taken: the series is refused whole";
    EXPECT_TRUE(mensagens->saw("já existe cadastro para código [0300 LOJA] !!!"));
    EXPECT_EQ(count("select count(*) from estoque where codigo='0299'"), 0);
}

// A code wider than the code column would be stored cut short: "10000000000" of a series past
// "99999999999" would land on a product the company already has.
TEST_F(CloneProdutoTest, CodigoMaiorQueAColunaERecusadoAntesDeGravar)
{
    // This is the product a cut code would land on: the first eleven characters of 100000000000
    // are 10000000000.
    db->exec("insert into estoque (codigo,empresa,descricao) values ('10000000000','LOJA','MEIA')");
    // The limit is reached in two ways: by counting, as 99999999999 plus 1 has twelve digits, and
    // by a single typed code of twelve letters.
    const struct
    {
        QStringList codigos;
        const char* recusa;
    } casos[] = {
        {CodigosClone("99999999999", 2), "ANA, o código [100000000000] passa de 11 caracteres !!!"},
        {CodigosClone("ABCDEFGHIJKL", 1), "ANA, o código [ABCDEFGHIJKL] passa de 11 caracteres !!!"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(ClonarNaEmpresa("1", c.codigos)) << c.recusa;
        EXPECT_TRUE(mensagens->saw(c.recusa)) << c.recusa;
    }
    // The three rows are the two seeded for LOJA and the one inserted above. In the first case
    // 99999999999 itself would fit, so this also shows that no part of the series was kept.
    EXPECT_EQ(count("select count(*) from estoque where empresa='LOJA'"), 3) << "nothing was cloned";
    EXPECT_EQ(count("select count(*) from estoque where codigo='10000000000'"), 1);
    ASSERT_TRUE(ClonarNaEmpresa("1", CodigosClone("99999999998", 2))) << "eleven characters fit";
    EXPECT_EQ(count("select count(*) from estoque where codigo in ('99999999998','99999999999')"), 2);
}

TEST_F(CloneProdutoTest, ClonarParaOutraEmpresaPulaQuemJaTemOCodigo)
{
    // The query lists 0100 and 0300, and DEPOSITO already has 0100, so the count returned is 1.
    // Existing codes are skipped here, whereas ClonarNaEmpresa refuses the whole series.
    EXPECT_EQ(ClonarParaEmpresa("select * from estoque where empresa='LOJA'", "DEPOSITO"), 1);
    EXPECT_EQ(
        value(
            "select concat(codigofornecedor,':',cast(saldo as signed)) from estoque where codigo='0300' and "
            "empresa='DEPOSITO'"),
        "F-300:0")
        << "the same product in another company keeps its supplier code";
    // A refused company gives -1, which keeps a refusal apart from 0, the count when nothing had
    // to be cloned. An empty company name is refused in the same way.
    EXPECT_EQ(ClonarParaEmpresa("select * from estoque where empresa='LOJA'", "ALHEIA"), -1);
    EXPECT_TRUE(mensagens->saw("a empresa [ALHEIA] não está entre as empresas que você pode usar"));
    EXPECT_EQ(ClonarParaEmpresa("select * from estoque", ""), -1);

    // The result depends on the call above having put 0300 into DEPOSITO; without it two companies
    // would be filled.
    EXPECT_EQ(ClonarParaTodas("2"), 1) << "FILIAL only: LOJA is its own, DEPOSITO has it now";
    EXPECT_EQ(count("select count(*) from estoque where codigo='0300'"), 3);
}

TEST_F(CloneProdutoTest, CodigoQueOutraEstacaoCriaNoMeioNaoEClonadoDeNovo)
{
    // Another workstation creates `codigo` in `empresa` while the clone checks and copies.
    struct Caso
    {
        const char* nome;
        const char *empresa, *codigo;
        std::function<int()> clonar;
        int resultado;
    };
    // The expected result counts what is still cloned after the other station took one code. Its
    // own company gives 0; FILIAL gets 0300 but not 0100; and cloning 0300 to every company fills
    // DEPOSITO but not FILIAL.
    const Caso casos[] = {
        {"in its own company", "LOJA", "0200", [] { return int(ClonarNaEmpresa("1", {"0200"})); }, 0},
        {"into another company", "FILIAL", "0100",
         [] { return ClonarParaEmpresa("select * from estoque where empresa='LOJA'", "FILIAL"); }, 1},
        {"into every company", "FILIAL", "0300", [] { return ClonarParaTodas("2"); }, 1},
    };
    // In MySQL connection_id() identifies the connection that runs it, so the query must go
    // through QvDbGlobal().Rede to give the helper that connection's number.
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Goes back to the three seeded products, as the clones and the rival row of one case
        // would change the counts of the next.
        db->exec("delete from estoque where recno>3");
        {
            UnidadeComTrava outra(*db, AssuntoTravaCodigoProduto(c.empresa, c.codigo), sessao,
                                  {QString("insert into estoque (codigo,empresa,descricao) values "
                                           "('%1','%2','OUTRA ESTACAO')")
                                       .arg(c.codigo, c.empresa)});
            EXPECT_EQ(c.clonar(), c.resultado);
            EXPECT_EQ(outra.terminar(), "");
        }
        // One row and no more: the code exists because the other station stored it, and the clone
        // did not add a second.
        EXPECT_EQ(count(QString("select count(*) from estoque where codigo='%1' and empresa='%2'")
                            .arg(c.codigo, c.empresa)),
                  1);
    }
    EXPECT_TRUE(mensagens->saw("já existe cadastro para código [0200 LOJA] !!!"));
}

TEST_F(CloneProdutoTest, IgualarPrecosSoOndeOCodigoExiste)
{
    EstadoVariaveis().ListaDireitos = {"estalterarestoque", "estalterarpreco"};
    // DEPOSITO has 0100 at 45, so the LOJA price goes from 50 to 45. It has no 0300, so that
    // product keeps its 20 and is not counted.
    EXPECT_EQ(IgualarPrecos("select * from estoque where empresa='LOJA'", "DEPOSITO"), 1);
    EXPECT_EQ(value("select cast(precovenda as signed) from estoque where recno=1"), "45");
    EXPECT_EQ(value("select cast(precovenda as signed) from estoque where recno=2"), "20");
}

TEST_F(CloneProdutoTest, JanelaPedeConfirmacaoEClonaOFocado)
{
    // The query gives the listed products and "1" is the recno of the focused one. With no action
    // chosen, the window clones the focused product.
    TEstoqueClone janela("select * from estoque where empresa='LOJA'", "1");
    janela.EdClone->setText("2");
    janela.EdCodigoClone->setText("0500");
    // The answer has to be set before the click, because the question is asked and answered inside
    // that call.
    mensagens->answer("NAO");
    EXPECT_FALSE(janela.SigaCloneClick());
    EXPECT_TRUE(mensagens->saw("clonagem não efetivada"));
    mensagens->answer("SIM");
    EXPECT_TRUE(janela.SigaCloneClick());
    EXPECT_EQ(count("select count(*) from estoque where codigo in ('0500','0501')"), 2);

    janela.CkClonarEmpresa->setChecked(true);
    janela.CbEmpresaClone->setCurrentText("");
    mensagens->answer("SIM");
    EXPECT_FALSE(janela.SigaCloneClick());
    EXPECT_TRUE(mensagens->saw("necessário definir o nome da empresa destino"));
}

// The window's boxes: the one entered takes the entry colour; the target company's opens its list
// of companies as the keyboard enters it; a company refused is chosen again in its own box.
TEST_F(CloneProdutoTest, CaixasDaJanelaEEmpresaRecusadaDeVoltaASuaCaixa)
{
    TEstoqueClone janela("select * from estoque where empresa='LOJA'", "1");
    janela.show();
    for (QWidget* caixa : std::initializer_list<QWidget*>{janela.EdClone, janela.EdCodigoClone}) {
        const auto [dentro, fora] = CoresDoFoco(caixa);
        EXPECT_EQ(dentro, CorEntrada) << caixa->objectName().toStdString();
        EXPECT_NE(fora, CorEntrada);
    }

    // The focus event is sent by hand with the Tab reason, so the result does not depend on the
    // window being active. sendEvent delivers it at once, so the list can be checked on the next
    // line.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(janela.CbEmpresaClone, &entrada);
    EXPECT_TRUE(janela.CbEmpresaClone->view()->isVisible()) << "the companies drop down as it is entered";
    EXPECT_EQ(janela.CbEmpresaClone->count(), 3);
    janela.CbEmpresaClone->hidePopup();

    struct Caso
    {
        QRadioButton* acao;
        QComboBox* caixa;
        const char* recusa;
    } casos[] = {
        {janela.CkClonarEmpresa, janela.CbEmpresaClone, "necessário definir o nome da empresa destino"},
        {janela.CkIgualarPreco, janela.CbEmpresaPreco, "necessário definir o nome da empresa origem"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        c.acao->setChecked(true);
        c.caixa->setCurrentText("");
        // Focus is first put on another field; otherwise the check below could pass without the
        // refusal having moved it.
        janela.EdClone->setFocus();
        mensagens->answer("SIM");
        EXPECT_FALSE(janela.SigaCloneClick());
        EXPECT_TRUE(mensagens->saw(c.recusa));
        EXPECT_EQ(janela.focusWidget(), c.caixa);
        c.caixa->hidePopup();
    }
}

// Equalling rewrites the prices, weight, group, subgroup, supplier and unit of every listed
// product: it asks the rights to change a product and its prices.
TEST_F(CloneProdutoTest, IgualarPrecosPedeOsDireitosDeAlterar)
{
    struct Caso
    {
        QStringList direitos;
        const char* preco;
    };
    // Neither right is enough alone. The case with both comes last because it changes the stored
    // price to 45, and the refused cases expect to find 50.
    for (const Caso& c : {Caso{{}, "50"}, Caso{{"estalterarestoque"}, "50"}, Caso{{"estalterarpreco"}, "50"},
                          Caso{{"estalterarestoque", "estalterarpreco"}, "45"}}) {
        SCOPED_TRACE(c.direitos.join(",").toStdString());
        EstadoVariaveis().ListaDireitos = c.direitos;
        // Messages pile up across cases, so a refusal left from the previous one would be mistaken
        // for a refusal of this one.
        mensagens->shown.clear();
        TEstoqueClone janela("select * from estoque where empresa='LOJA'", "1");
        janela.CkIgualarPreco->setChecked(true);
        janela.CbEmpresaPreco->setCurrentText("DEPOSITO");
        mensagens->answer("SIM");
        EXPECT_EQ(janela.SigaCloneClick(), c.direitos.size() == 2);
        EXPECT_EQ(value("select cast(precovenda as signed) from estoque where recno=1"), c.preco);
        EXPECT_EQ(mensagens->saw("ANA você não tem direito a usar essa função"), c.direitos.size() < 2);
    }
}

// The keys of the window: Enter in a field runs the chosen action, Delete clears the company whose
// prices are taken.
TEST_F(CloneProdutoTest, EnterExecutaEDeleteLimpaAEmpresaDosPrecos)
{
    TEstoqueClone janela("select * from estoque where empresa='LOJA'", "1");
    janela.show();
    janela.CbEmpresaPreco->setCurrentText("DEPOSITO");
    janela.CbEmpresaPreco->setFocus();
    QTest::keyClick(janela.CbEmpresaPreco, Qt::Key_Delete);
    EXPECT_EQ(janela.CbEmpresaPreco->currentText(), "");

    janela.EdClone->setText("1");
    janela.EdCodigoClone->setText("0700");
    mensagens->answer("SIM");
    QTest::keyClick(janela.EdCodigoClone, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("ANA, confirma eftivação da clonagem ?"));
    EXPECT_EQ(count("select count(*) from estoque where codigo='0700'"), 1);

    // Enter on a chosen action runs it, rather than only choosing it.
    TEstoqueClone todas("select * from estoque where empresa='LOJA'", "1");
    todas.show();
    todas.CkClonarTodas->setChecked(true);
    todas.CkClonarTodas->setFocus();
    mensagens->answer("SIM");
    QTest::keyClick(todas.CkClonarTodas, Qt::Key_Return);
    // Product 0100 was already in LOJA and DEPOSITO, so FILIAL is the one company added.
    EXPECT_EQ(value("select group_concat(empresa order by empresa) from estoque where codigo='0100'"),
              "DEPOSITO,FILIAL,LOJA");
}

// The gauge follows the two actions on the listed products, one step a product, and returns to 0.
TEST_F(CloneProdutoTest, MedidorAcompanhaOsProdutosListados)
{
    EstadoVariaveis().ListaDireitos = {"estalterarestoque", "estalterarpreco"};
    // Cloning runs first and gives DEPOSITO its missing 0300. Product 0100 is skipped as already
    // there but still moves the gauge, which follows the products gone through and not the rows
    // written.
    for (bool igualar : {false, true}) {
        SCOPED_TRACE(igualar ? "igualar" : "clonar para a empresa");
        TEstoqueClone janela("select * from estoque where empresa='LOJA' order by codigo", "1");
        ASSERT_TRUE(janela.ClonarProgresso);
        QList<int> passos;
        // Qt emits valueChanged when the value differs from the last one, so the list holds the
        // real steps without repeats.
        QObject::connect(janela.ClonarProgresso, &QProgressBar::valueChanged, [&](int v) { passos << v; });
        (igualar ? janela.CkIgualarPreco : janela.CkClonarEmpresa)->setChecked(true);
        (igualar ? janela.CbEmpresaPreco : janela.CbEmpresaClone)->setCurrentText("DEPOSITO");
        mensagens->answer("SIM");
        ASSERT_TRUE(janela.SigaCloneClick());
        EXPECT_EQ(janela.ClonarProgresso->maximum(), 2) << "the listed products";
        EXPECT_EQ(passos, (QList<int>{0, 1, 2, 0})) << "from 0, a step a product, back to 0";
    }
}
