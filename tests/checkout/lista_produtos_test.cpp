/*
 * Drives the checkout's product search window against rows inserted into a test database. One test
 * opens the list directly, sets its filter widgets, runs Filtrar and compares the product codes
 * left in its dataset. Another reaches the list through F2 on the sale window and checks that the
 * chosen product becomes a sale item. The last times opening and filtering over 100,000 products;
 * its DISABLED_ prefix makes GoogleTest skip it unless disabled tests are asked for.
 */
#include "rules/caixa_fixture.h"

#include "checkout/lista_produtos_tela.h"
#include "checkout/tela_caixa.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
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
        // Walks the cursor to the end, so the codes come out in the list's own order and a changed
        // sort fails the comparison too. No rows gives an empty string.
        for (d.first(); !d.eof(); d.next())
            c << d.fieldByName("codigo").asString();
        return c.join(',');
    }
};

TEST_F(ListaProdutosTest, FiltrosDaLista)
{
    // C2 is there for the "%" case: read as a wildcard, "CREME 50%" would also match "CREME 500"
    // and give C1,C2.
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
        // The same list serves every case, so each field is set even when empty; otherwise the
        // previous case's text would still filter.
        lista.DescricaoProduto->setText(c.descricao);
        lista.CodigoProduto->setText(c.codigo);
        lista.ComoFiltrar->setCurrentText(c.como);
        lista.Filtrar();
        EXPECT_EQ(codigos(lista), c.achados);
    }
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
    // Registered before F2 is sent, since the handler has to be waiting when the list opens.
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
    // A new list each round, so no opening reuses rows loaded by the one before.
    for (int i = 0; i < 7; ++i) {
        TListaProdutosCaixa lista;
        QElapsedTimer relogio;
        relogio.start();
        lista.Abrir("LOJA", {});
        ASSERT_GT(lista.produtos().loadedCount(), 0);
        abrir.push_back(relogio.nsecsElapsed() / 1e6);
        // Restarted so that the filter's time leaves out the opening.
        relogio.restart();
        lista.DescricaoProduto->setText("PRODUTO 5");
        lista.Filtrar();
        ASSERT_GT(lista.produtos().loadedCount(), 0);
        filtrar.push_back(relogio.nsecsElapsed() / 1e6);
    }
    std::sort(abrir.begin(), abrir.end());
    std::sort(filtrar.begin(), filtrar.end());
    // Index 3 is the middle of seven sorted times; another number of rounds needs another index.
    std::printf("lista de produtos (100.000): primeiras linhas %.1f ms (mediana de 7), filtro \"PRODUTO 5\" "
                "%.1f ms\n",
                abrir[3], filtrar[3]);
}
