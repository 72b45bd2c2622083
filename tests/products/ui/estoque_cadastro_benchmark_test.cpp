#include "products/ui/registry/estoque_cadastro.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

// Timings of the product registry's list over a large registry, not a pass/fail test: run with
//   products_tests --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
// The goal is the first rows on screen within 200 ms of opening the registry.
class EstoqueCadastroBenchmark : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
};

TEST_F(EstoqueCadastroBenchmark, DISABLED_ListaDeCemMilProdutos)
{
    CodigoMaquina = "a0";
    tabelasVazias({"estoque", "cfblob", "configgeral", "configsped", "grade", "tempempresava0",
                   "impressaotipo", "cotacao", "vendedorcom", "precohora", "estoqueunidade", "natureza"});
    NomeUsuario = "ANA";
    EmpresaPadrao = "LOJA";
    EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    db->exec("insert into estoque (empresa,codigo,descricao,detalhada,unidade,tipoproduto,ativo,precovenda,"
             "precocusto,saldo,minimo,grupo,ncm,atualizadodatahora) select 'LOJA',lpad(seq,6,'0'),"
             "concat('PRODUTO ',seq),concat('DESCRICAO DETALHADA DO PRODUTO ',seq),'UN','Produto','S',"
             "10+seq%100,5,seq%50,3,'GRUPO','30049099',"
             "'2020-01-01' + interval seq second from seq_1_to_100000");
    const auto ms = [](QElapsedTimer& t) { return static_cast<long long>(t.elapsed()); };
    QElapsedTimer t;
    // The program has shown its main window before anyone opens the registry: the platform,
    // fonts and styles are loaded once per process and are not the list's cost.
    t.start();
    {
        QTableView aquecer;
        QStandardItemModel itens(3, 3);
        aquecer.setModel(&itens);
        aquecer.show();
        QApplication::processEvents();
    }
    const long long plataforma = ms(t);
    t.restart();
    auto* janela = new TEstoqueCadastro;
    const long long criar = ms(t);
    janela->FormShow();
    QApplication::processEvents();
    const int linhas = janela->DbgPrincipal->model()->rowCount();
    const long long abrir = ms(t);
    t.restart();
    QAbstractItemModel* m = janela->DbgPrincipal->model();
    janela->DbgPrincipal->setCurrentIndex(m->index(linhas - 1, 2));
    janela->DbgPrincipal->setCurrentIndex(m->index(0, 2));
    QApplication::processEvents();
    const long long rolar = ms(t);
    // A filter that matches every product reads them all into the list.
    t.restart();
    janela->CancelaFiltroProdutoClick();
    QApplication::processEvents();
    const long long tudo = ms(t);
    const int todas = janela->DbgPrincipal->model()->rowCount();
    const int lidas = janela->principal().loadedCount();
    delete janela;
    // Opened again, as a user does during the day.
    t.restart();
    janela = new TEstoqueCadastro;
    janela->FormShow();
    QApplication::processEvents();
    const long long outraVez = ms(t);
    delete janela;
    std::printf(
        "product registry over 100000 products: first rows (%d) shown in %lld ms (window made in %lld "
        "ms); to the last row and back %lld ms; whole registry without a filter (%d rows, %d read) %lld ms; "
        "opened "
        "again %lld ms (first window of the process, not counted: %lld ms)\n",
        linhas, abrir, criar, rolar, todas, lidas, tudo, outraVez, plataforma);
    EXPECT_EQ(linhas, 100);
}
