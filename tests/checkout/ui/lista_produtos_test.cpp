#include "checkout/caixa_fixture.h"

#include "checkout/lista_produtos.h"
#include "checkout/ui/estoque_grade_saldo.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "checkout/ui/tela_caixa.h"
#include "core/session/variaveis_estado.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

// The product search of the point of sale over the private server.
class ListaProdutosTest : public CaixaTest
{
protected:
    QString codigos(TListaProdutosCaixa& lista)
    {
        QStringList c;
        Dataset& d = lista.produtos();
        for (d.first(); !d.eof(); d.next())
            c << d.fieldByName("codigo").asString();
        return c.join(',');
    }
};

TEST_F(ListaProdutosTest, FiltrosDaLista)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,codigofornecedor) values "
             "('LOJA','D1','DIPIRONA 500','S','789001'),('LOJA','D2','DIPIRONA 1G','N','789002'),"
             "('FILIAL','D3','DIPIRONA GOTAS','S','789003'),('LOJA','A1','AMOXI DIPIRONA','S','789004'),"
             "('LOJA','C1','CREME 50%','S','789005'),('LOJA','C2','CREME 500','S','789006')");
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    struct Caso
    {
        const char* descricao;
        const char* codigo;
        const char* como;
        const char* achados;
    };
    const Caso casos[] = {
        {"DIP", "", "começando com", "D1"}, // the inactive one and the other company's are left out
        {"DIP", "", "em qualquer parte", "A1,D1"},
        {"CREME 50%", "", "começando com", "C1"}, // "%" typed is the character, not a wildcard
        {"", "D1", "exatamente igual", "D1"},
        {"", "", "começando com", "A1,C1,C2,D1,P1,P2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao + std::string("|") + c.como);
        lista.DescricaoProduto->setText(c.descricao);
        lista.CodigoProduto->setText(c.codigo);
        lista.ComoFiltrar->setCurrentText(c.como);
        lista.Filtrar();
        EXPECT_EQ(codigos(lista), c.achados);
    }
    // Without a company the list is the active company's, also when it is not the workstation's
    // default.
    const QString local = EmpresaLocal, padrao = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    EmpresaLocal = "FILIAL";
    TListaProdutosCaixa ativa;
    ativa.Abrir({}, {});
    EXPECT_EQ(codigos(ativa), "D3");
    EmpresaLocal.clear();
    TListaProdutosCaixa padraoDaMaquina;
    padraoDaMaquina.Abrir({}, {});
    EXPECT_EQ(codigos(padraoDaMaquina), "A1,C1,C2,D1,P1,P2");
    EmpresaLocal = local;
    EmpresaPadrao = padrao;
}

TEST_F(ListaProdutosTest, F2NoCaixaEscolheOProdutoELancaNaVenda)
{
    caixa.reset();
    entrada.reset();
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
    EmpresaPadrao = "LOJA";
    auto* tela = new TBalcao;
    tela->caixa().venda.empresa = "LOJA";
    tela->show();
    dialogos.whenOpened<TListaProdutosCaixa>([](TListaProdutosCaixa& lista) {
        lista.DescricaoProduto->setText("PRODUTO P2");
        lista.Filtrar();
        QTest::keyClick(lista.DbgProduto, Qt::Key_Return);
        // The choice panel shows the product; Enter on "&Transfere" takes it.
        EXPECT_EQ(lista.LbEscolhaDescricao->text(), " PRODUTO P2");
        QTest::keyClick(lista.findChild<QPushButton*>("PnEscolhaTranfere"), Qt::Key_Return);
    });
    QTest::keyClick(tela, Qt::Key_F2);
    EXPECT_EQ(itens("codigo"), "P2");
    delete tela;
}

// The first rows of the search over a large stock.
TEST_F(ListaProdutosTest, DISABLED_PrimeirasLinhasComCemMilProdutos)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,ativo,saldo,precovenda) select 'LOJA',lpad(seq,6,'0'),"
        "concat('PRODUTO ',seq),'S',10,5 from seq_1_to_100000");
    std::vector<double> abrir, filtrar;
    for (int i = 0; i < 7; ++i) {
        TListaProdutosCaixa lista;
        QElapsedTimer relogio;
        relogio.start();
        lista.Abrir("LOJA", {});
        ASSERT_GT(lista.produtos().loadedCount(), 0);
        abrir.push_back(relogio.nsecsElapsed() / 1e6);
        relogio.restart();
        lista.DescricaoProduto->setText("PRODUTO 5");
        lista.Filtrar();
        ASSERT_GT(lista.produtos().loadedCount(), 0);
        filtrar.push_back(relogio.nsecsElapsed() / 1e6);
    }
    std::sort(abrir.begin(), abrir.end());
    std::sort(filtrar.begin(), filtrar.end());
    std::printf("lista de produtos (100.000): primeiras linhas %.1f ms (mediana de 7), filtro \"PRODUTO 5\" "
                "%.1f ms\n",
                abrir[3], filtrar[3]);
}

// The other filter boxes, the reader box, the order by a column title and the shop's options
// for the first filter method and the order.
TEST_F(ListaProdutosTest, GrupoExtraFornecedorLeitorEOrdem)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,ativo,codigofornecedor,grupo,subgrupo,estoqueextra1,"
        "fornecedor,saldo) values "
        "('LOJA','M1','MELAO','S','111','FRUTA','VERDE','CX','SITIO',3),"
        "('LOJA','M2','MANGA','S','222','FRUTA','MADURA','UN','SITIO',9),"
        "('LOJA','B1','BANANA','S','333','FRUTA','VERDE','CX','FAZENDA',5),"
        "('LOJA','R1','ALFACE','S','M1','VERDURA','','','FAZENDA',1)");
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", "grupo in ('FRUTA','VERDURA')");
    EXPECT_EQ(lista.ComoFiltrar->currentText(), "começando com");
    struct Caso
    {
        QLineEdit* caixa;
        const char* texto;
        const char* achados;
    };
    const Caso casos[] = {
        {lista.Grupo, "FRU", "B1,M2,M1"},
        {lista.SubGrupo, "VERDE", "B1,M1"},
        {lista.EdExtra, "CX", "B1,M1"},
        {lista.EdFornecedor, "SIT", "M2,M1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        for (QLineEdit* e : {lista.Grupo, lista.SubGrupo, lista.EdExtra, lista.EdFornecedor})
            e->clear();
        QTest::keyClicks(c.caixa, c.texto);
        EXPECT_EQ(codigos(lista), c.achados);
    }
    // A title orders the list shown by its column; the reader box finds by code or supplier's code.
    lista.Grupo->clear();
    lista.EdFornecedor->clear();
    QTest::keyClicks(lista.Grupo, "FRU");
    lista.OrdenarPorColuna(5); // saldo
    EXPECT_EQ(codigos(lista), "M1,B1,M2");
    QTest::keyClicks(lista.EdLeitor, "M1");
    QTest::keyClick(lista.EdLeitor, Qt::Key_Return);
    EXPECT_EQ(codigos(lista), "R1,M1"); // by the balance still: ALFACE (1) first
    lista.OrdenarPorColuna(3);          // descricao
    EXPECT_EQ(codigos(lista), "R1,M1");
    opcaoRede("listaprodutosaldomaior");
    opcaoRede("listaprodutoqualquerpartedescricao");
    EXPECT_EQ(OrdemListaProdutos("descricao"), "saldo desc,descricao");
    EXPECT_EQ(OrdemListaProdutos("saldo"), "saldo desc");
    EXPECT_EQ(OrdemListaProdutos("descricao;drop"), "saldo desc,descricao");
    TListaProdutosCaixa outra;
    outra.Abrir("LOJA", "grupo='FRUTA'");
    EXPECT_EQ(outra.ComoFiltrar->currentText(), "em qualquer parte");
    EXPECT_EQ(codigos(outra), "M2,B1,M1");
}

// "Grade" shows the balance of each cell of the product's grid beside its own; a product whose
// grid never moved is said. "Contar" recounts the balance and rereads the list.
TEST_F(ListaProdutosTest, SaldoDaGradeEContagemDoProduto)
{
    tabelas({"gradedesc1", "gradedesc2", "produtos"});
    for (const char* t : {"grade", "gradedesc1", "gradedesc2", "grademovimento"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) select estoque.recno,g.recno,0 from "
             "estoque, "
             "gradedesc1 g where codigo='P1' and empresa='LOJA'");
    db->exec("insert into grademovimento (empresa,codigo,id_grade,tipo,qtde) select 'LOJA','P1',g.recno,'2',"
             "case d.gradedesc1 when 'P' then 3 when 'M' then 0 else 5 end from grade g join gradedesc1 d on "
             "d.recno=g.id_gradedesc1");
    db->exec("update estoque set saldo=8 where codigo='P1'");
    QString celulas, rotulo;
    bool coluna2Oculta = false;
    dialogos.whenOpened<TEstoqueGradeSaldo>([&](TEstoqueGradeSaldo& s) {
        for (int i = 0; i < s.DbgGradeNovo->rowCount(); ++i)
            celulas += s.DbgGradeNovo->item(i, 0)->text() + "=" + s.DbgGradeNovo->item(i, 2)->text() + " ";
        rotulo = s.LbProduto2->text();
        coluna2Oculta = s.DbgGradeNovo->isColumnHidden(1);
        // Rows of an even record number light blue, the balance (read only) on silver, the
        // selected cell yellow with black text.
        for (int i = 0; i < s.DbgGradeNovo->rowCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.DbgGradeNovo->item(i, 0)->background().color() == QColor(0xDF, 0xEF, 0xFF),
                      i % 2 == 1);
            EXPECT_EQ(s.DbgGradeNovo->item(i, 2)->background().color(), QColor(192, 192, 192));
        }
        EXPECT_EQ(s.DbgGradeNovo->palette().color(QPalette::Highlight), QColor(Qt::yellow));
        EXPECT_EQ(s.DbgGradeNovo->palette().color(QPalette::HighlightedText), QColor(Qt::black));
        s.reject();
    });
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.produtos().locate({"codigo"}, {"P1"});
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    lista.findChild<QPushButton*>("BtGrade")->click();
    EXPECT_EQ(celulas.toStdString(), "P=3 M=0 G=5 ");
    EXPECT_TRUE(rotulo.startsWith("Saldo Produto = 8")) << rotulo.toStdString();
    EXPECT_TRUE(rotulo.endsWith("Saldo grade = 8")) << rotulo.toStdString();
    EXPECT_TRUE(coluna2Oculta);
    lista.produtos().locate({"codigo"}, {"P2"});
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    lista.findChild<QPushButton*>("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("não movimentação de grade para (Loja - P2)(Produto P2)"));
    // The recount of a service gives 0 whatever was stored; the list shows it reread.
    db->exec("update estoque set tipoproduto='Serviço' where codigo='P2'");
    lista.findChild<QPushButton*>("BtContarProduto")->click();
    EXPECT_TRUE(mensagens->saw("Tipo de Produto [Serviço] o saldo é sempre zero"));
    lista.produtos().locate({"codigo"}, {"P2"});
    EXPECT_EQ(value("select saldo*1e0 from estoque where codigo='P2'"), "0");
    EXPECT_EQ(lista.produtos().fieldByName("saldo").asFloat(), 0);
    mensagens->shown.clear();
}

// The choice panel lists the product's related units with their relation to its unit; the rows
// are coloured by balance and type.
// With the price following the payment form, every product chosen asks its own price: after
// "&Refazer Pesquisa" the next product must not open with the price chosen for the one before.
TEST_F(ListaProdutosTest, CadaProdutoEscolhidoPedeOSeuPreco)
{
    db->exec("insert into formapag (descricao,PERCENTUALPRECO) values ('CARTAO',10),('DINHEIRO',0)");
    TListaProdutosCaixa lista;
    lista.precoPorForma = true;
    lista.Abrir("LOJA", {});
    lista.show();
    const struct
    {
        const char* codigo;
        Qt::Key forma;
        const char* preco;
    } casos[] = {{"P1", Qt::Key_C, "5,50"}, {"P2", Qt::Key_D, "7,00"}, {"P2", Qt::Key_C, "7,70"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.preco);
        ASSERT_TRUE(lista.produtos().locate({"codigo"}, {c.codigo}));
        lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
        lista.Transferir();
        ASSERT_TRUE(lista.DbgPreco);
        ASSERT_TRUE(lista.DbgPreco->isVisibleTo(&lista));
        EXPECT_FALSE(lista.PnEscolha->isVisibleTo(&lista));
        QTest::keyClick(lista.DbgPreco, c.forma);
        QTest::keyClick(lista.DbgPreco, Qt::Key_1);
        EXPECT_EQ(lista.PrecoListaEscolhido, c.preco);
        EXPECT_EQ(lista.LbEscolhaDescricao->text(), " PRODUTO " + QString(c.codigo));
        EXPECT_EQ(lista.LbEscolhaPreco->text(), " " + SimboloMoeda + " " + c.preco);
        lista.PnEscolhaRefazerClick();
    }
}

// On the list any key held with Alt alone starts the capture of the other companies' balances,
// while the capture's button is enabled; Alt by itself or with another modifier does not.
TEST_F(ListaProdutosTest, AltNaListaAbreACaptura)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,saldo) values ('FILIAL','P1','PRODUTO "
             "P1','S',4)");
    const struct
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool habilitado;
        bool abre;
    } casos[] = {
        {Qt::Key_P, Qt::AltModifier, true, true},
        {Qt::Key_C, Qt::AltModifier, true, true},
        {Qt::Key_Alt, Qt::AltModifier, true, false},
        {Qt::Key_C, Qt::AltModifier | Qt::ControlModifier, true, false},
        {Qt::Key_C, Qt::AltModifier, false, false},
        {Qt::Key_P, Qt::AltModifier, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.tecla)) + (c.habilitado ? " habilitado" : " desabilitado"));
        TListaProdutosCaixa lista;
        lista.Abrir("LOJA", {});
        lista.show();
        ASSERT_TRUE(lista.produtos().locate({"codigo"}, {"P1"}));
        lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
        auto* botao = lista.findChild<QPushButton*>("BtCaptura");
        ASSERT_TRUE(botao);
        botao->setEnabled(c.habilitado);
        QTest::keyClick(lista.DbgProduto, c.tecla, c.modificadores);
        EXPECT_EQ(lista.DbgFimdia && lista.DbgFimdia->isVisibleTo(&lista), c.abre);
        if (c.abre) {
            ASSERT_TRUE(lista.DbgFimdia);
            EXPECT_EQ(lista.DbgFimdia->item(0, 0)->text(), "FILIAL");
        }
    }
}

TEST_F(ListaProdutosTest, UnidadesRelacionadasECoresDasLinhas)
{
    tabelas({"estoqueunidade"});
    db->exec("delete from estoqueunidade");
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
        "select 'LOJA',recno,'CX',12,'CX12','CAIXA COM 12',50 from estoque where codigo='P1'");
    const auto unidades = UnidadesDoProduto(value("select recno from estoque where codigo='P1'"), "UN", 30);
    ASSERT_EQ(unidades.size(), 1u);
    EXPECT_EQ(unidades[0].relacao, "12 x UN");
    EXPECT_DOUBLE_EQ(unidades[0].saldo, 2.5);
    EXPECT_DOUBLE_EQ(
        UnidadesDoProduto(value("select recno from estoque where codigo='P1'"), "UN", -3)[0].saldo, 0);
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.show();
    for (const char* codigo : {"P1", "P2"}) {
        SCOPED_TRACE(codigo);
        lista.produtos().locate({"codigo"}, {codigo});
        lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
        lista.Transferir();
        const bool comUnidades = std::string(codigo) == "P1";
        EXPECT_EQ(lista.DbgEstUnidade->isVisibleTo(&lista), comUnidades);
        if (comUnidades) {
            EXPECT_EQ(lista.DbgEstUnidade->item(0, 1)->text(), "12 x UN");
        }
        lista.PnEscolhaRefazerClick();
    }
    struct Caso
    {
        double saldo, minimo;
        const char* tipo;
        const char* texto;
        const char* fundo;
    };
    const Caso casos[] = {
        {1, 2, "Serviço", "red", "white"},
        {5, 2, "Serviço", "white", "#8a8aff"},
        {5, 0, "Matéria Prima", "black", "#95ff95"},
        {5, 0, "Patrimônio", "white", "purple"},
        {5, 0, "Consumo", "black", "aqua"},
        {5, 0, "Locação", "black", "#ffa87d"},
        {5, 0, "Produto", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const CoresLinhaProduto cores = CoresDoProduto(c.saldo, c.minimo, c.tipo);
        EXPECT_EQ(cores.texto, c.texto);
        EXPECT_EQ(cores.fundo, c.fundo);
    }
}

// With the optimised search typing reads nothing; Enter searches the first box that holds text
// alone, in its own order. Without it Enter in a box reads nothing more (nor presses a button).
TEST_F(ListaProdutosTest, BuscaOtimizadaSoNoEnter)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,codigofornecedor) values "
             "('LOJA','Z2','ZINCO','S','900'),('LOJA','Z1','ZARCAO','S','901')");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "buscaotimizadainternet";
    {
        TListaProdutosCaixa lista;
        lista.Abrir("LOJA", {});
        QTest::keyClicks(lista.DescricaoProduto, "Z");
        EXPECT_EQ(codigos(lista), "P1,P2,Z1,Z2"); // nothing read while typing
        QTest::keyClick(lista.DescricaoProduto, Qt::Key_Return);
        EXPECT_EQ(codigos(lista), "Z1,Z2");
        lista.DescricaoProduto->clear();
        QTest::keyClicks(lista.CodigoProduto, "Z");
        QTest::keyClick(lista.CodigoProduto, Qt::Key_Return);
        EXPECT_EQ(codigos(lista), "Z1,Z2"); // by code
        lista.CodigoProduto->clear();
        QTest::keyClicks(lista.CodigoFabrica, "90");
        QTest::keyClick(lista.CodigoFabrica, Qt::Key_Return);
        EXPECT_EQ(codigos(lista), "Z2,Z1"); // by supplier's code
        // Enter searches the description itself, compared as the method before the detailed one.
        lista.CodigoFabrica->clear();
        lista.ComoFiltrar->setCurrentText("em qualquer parte");
        lista.ComoFiltrar->setCurrentText("descrição detalhada");
        QTest::keyClicks(lista.DescricaoProduto, "INC");
        QTest::keyClick(lista.DescricaoProduto, Qt::Key_Return);
        EXPECT_EQ(codigos(lista), "Z2");
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.show();
    QTest::keyClicks(lista.DescricaoProduto, "Z");
    EXPECT_EQ(codigos(lista), "Z1,Z2");
    QTest::keyClick(lista.DescricaoProduto, Qt::Key_Return);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_TRUE(mensagens->shown.empty());
}

// "descrição detalhada" looks for the description in the detailed one, anywhere while the
// description is typed and only at its end while another box is; the other boxes keep the
// comparison of the method chosen before it.
TEST_F(ListaProdutosTest, DetalhadaMantemAComparacaoAnterior)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,ativo,detalhada) values "
        "('LOJA','X10','AAA','S','caixa de 10 comprimidos'),('LOJA','Y10Z','BBB','S','10 comprimidos caixa'),"
        "('LOJA','W20','CCC','S','frasco')");
    struct Caso
    {
        const char* antes;     // the method chosen before the detailed search
        const char* descricao; // typed in the description box first
        const char* codigo;    // then typed in the code box
        const char* achadosDescricao;
        const char* achadosCodigo;
    };
    const Caso casos[] = {
        {"em qualquer parte", "caixa", "", "X10,Y10Z", ""},
        {"em qualquer parte", "", "10", "", "X10,Y10Z"},
        {"começando com", "", "10", "", ""},
        {"diferente", "", "W20", "", "X10,Y10Z,P1,P2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + "|" + c.descricao + "|" + c.codigo);
        TListaProdutosCaixa lista;
        lista.Abrir("LOJA", {});
        lista.ComoFiltrar->setCurrentText(c.antes);
        lista.ComoFiltrar->setCurrentText("descrição detalhada");
        if (*c.descricao) {
            QTest::keyClicks(lista.DescricaoProduto, c.descricao);
            EXPECT_EQ(codigos(lista), c.achadosDescricao);
        }
        if (*c.codigo) {
            QTest::keyClicks(lista.CodigoProduto, c.codigo);
            EXPECT_EQ(codigos(lista), c.achadosCodigo);
        }
    }
    // Typed from the code box, the description already typed must end the detailed one.
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.ComoFiltrar->setCurrentText("descrição detalhada");
    QTest::keyClicks(lista.DescricaoProduto, "caixa");
    EXPECT_EQ(codigos(lista), "X10,Y10Z");
    QTest::keyClicks(lista.CodigoProduto, "1");
    EXPECT_EQ(codigos(lista), "Y10Z");
}

// The other companies' list hides as soon as it is left, as with Esc.
TEST_F(ListaProdutosTest, SairDaCapturaEscondeOPainel)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,saldo) values ('FILIAL','P1','PRODUTO "
             "P1','S',4)");
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.show();
    QApplication::setActiveWindow(&lista);
    ASSERT_TRUE(lista.produtos().locate({"codigo"}, {"P1"}));
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    lista.Capturar();
    ASSERT_TRUE(lista.DbgFimdia && lista.DbgFimdia->isVisibleTo(&lista));
    ASSERT_TRUE(lista.DbgFimdia->hasFocus());
    lista.CodigoProduto->setFocus();
    EXPECT_FALSE(lista.DbgFimdia->isVisibleTo(&lista));
    EXPECT_TRUE(lista.CodigoProduto->hasFocus());
}

// The list explains itself: the legend of the row colours, the detailed search's caveat and, with
// its option, the packaging of the product in focus.
TEST_F(ListaProdutosTest, LegendaDicaDaDetalhadaEEmbalagem)
{
    {
        TListaProdutosCaixa lista;
        lista.Abrir("LOJA", {});
        QStringList legenda;
        for (const QLabel* l : lista.findChildren<QLabel*>("LbLegenda"))
            legenda << l->text();
        EXPECT_EQ(legenda.join('|').toStdString(),
                  "Abaixo do mínimo|Matéria Prima|Patrimônio|Serviços|Locação|Consumo");
        EXPECT_TRUE(lista.ComoFiltrar->toolTip().isEmpty());
        EXPECT_FALSE(lista.LbEmbalagem->isVisibleTo(&lista));
    }
    opcaoRede("listaprodutodetalhada");
    opcaoRede("listaprodutoexibirembalagem");
    db->exec("update estoque set embalagem='CX 20' where codigo='P2'");
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    EXPECT_EQ(lista.ComoFiltrar->toolTip().toStdString(),
              "busca na detalhada só funciona se estiver em minusculo os dados no cadastro");
    EXPECT_TRUE(lista.LbEmbalagem->isVisibleTo(&lista));
    lista.produtos().locate({"codigo"}, {"P2"});
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    EXPECT_EQ(lista.LbEmbalagem->text(), "CX 20");
    lista.produtos().locate({"codigo"}, {"P1"});
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    EXPECT_EQ(lista.LbEmbalagem->text(), "");
}

// Tab in the list walks the columns shown up to the balance and then returns to the description;
// the Down arrow leaves every box for the list but the extra one.
TEST_F(ListaProdutosTest, TabNaListaEDescerDasCaixas)
{
    opcaoRede("listaprodutoexibirextra1");
    ajuste("ExibirSaldo", true);
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.show();
    QTableView* grade = lista.DbgProduto;
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 3));
    QStringList caminho;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(grade, Qt::Key_Tab);
        caminho << (lista.focusWidget() == lista.DescricaoProduto
                        ? QString("descricao")
                        : QString::number(grade->currentIndex().column()));
    }
    EXPECT_EQ(caminho.join(',').toStdString(), "4,5,descricao");
    lista.EdExtra->setFocus();
    QTest::keyClick(lista.EdExtra, Qt::Key_Down);
    EXPECT_EQ(lista.focusWidget(), lista.EdExtra);
    lista.CodigoProduto->setFocus();
    QTest::keyClick(lista.CodigoProduto, Qt::Key_Down);
    EXPECT_EQ(lista.focusWidget(), grade);
}

// Enter on a company of the capture opens the choice panel for the product with that company,
// even where the price follows the payment form; browsing only explains and keeps no company.
TEST_F(ListaProdutosTest, EnterNaCapturaAbreAEscolhaComAEmpresa)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,saldo) values ('FILIAL','P1','PRODUTO "
             "P1','S',4)");
    db->exec("insert into formapag (descricao,PERCENTUALPRECO) values ('CARTAO',10)");
    const struct
    {
        const char* modo;
        bool comPreco;
        bool escolha;
    } casos[] = {{"", false, true}, {"", true, true}, {"N", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("modo '") + c.modo + (c.comPreco ? "' com preço" : "'"));
        TListaProdutosCaixa lista;
        lista.modo = c.modo;
        lista.precoPorForma = c.comPreco;
        lista.Abrir("LOJA", {});
        lista.show();
        ASSERT_TRUE(lista.produtos().locate({"codigo"}, {"P1"}));
        lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
        lista.Capturar();
        ASSERT_TRUE(lista.DbgFimdia && lista.DbgFimdia->isVisibleTo(&lista));
        QTest::keyClick(lista.DbgFimdia, Qt::Key_Return);
        EXPECT_FALSE(lista.DbgFimdia->isVisibleTo(&lista));
        EXPECT_EQ(lista.PnEscolha->isVisibleTo(&lista), c.escolha);
        EXPECT_FALSE(lista.DbgPreco && lista.DbgPreco->isVisibleTo(&lista));
        if (c.escolha) {
            EXPECT_EQ(lista.EmpresaCaptura, "FILIAL");
            EXPECT_EQ(lista.LbEscolhaCodigo->text(), " P1  FILIAL");
        } else {
            EXPECT_TRUE(lista.EmpresaCaptura.isEmpty());
            EXPECT_TRUE(mensagens->saw("só funciona nos módulos de PDV"));
        }
    }
}

// A service has no balance to capture: the refusal names its type with capital initials, as
// the registry may hold it in capitals.
TEST_F(ListaProdutosTest, CapturaDeServicoRecusadaComOTipo)
{
    db->exec("insert into estoque (empresa,codigo,descricao,ativo,saldo,tipoproduto) values "
             "('LOJA','S1','SERVICO S1','S',0,'SERVIÇO'),('FILIAL','S1','SERVICO S1','S',4,'SERVIÇO')");
    TListaProdutosCaixa lista;
    lista.Abrir("LOJA", {});
    lista.show();
    ASSERT_TRUE(lista.produtos().locate({"codigo"}, {"S1"}));
    lista.DbgProduto->setCurrentIndex(lista.DbgProduto->model()->index(lista.produtos().recNo() - 1, 0));
    lista.Capturar();
    EXPECT_TRUE(mensagens->saw(", não tem sentido ver o saldo de (Serviço) para capturar de outra empresa do "
                               "grupo !!!"));
    EXPECT_FALSE(lista.DbgFimdia && lista.DbgFimdia->isVisibleTo(&lista));
}
