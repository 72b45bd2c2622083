/*
 * Times the document rules, the plain movement writer, the filtered list and the purchase pricing
 * against a real database, and prints the results. Each test fills its own rows first, takes
 * nanosecond readings around single calls, turns them into milliseconds and reports medians.
 * Nothing is asserted, so a slow run does not fail. The DISABLED_ prefix makes GoogleTest skip
 * both tests unless disabled tests are asked for.
 */
#include "movimento_fixture.h"

#include "core/documents/movement_writers.h"
#include "documents/filtro_movimento.h"
#include "documents/precos_compra.h"
#include "platform/sql/clock.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

// 500 items posted into one sale through the item rules (each post re-runs the document's
// taxes) against the existing movement writer storing the same items, and the first rows of a
// list of 10,000 documents through the filter. Figures only.
TEST_F(MovimentoTest, DISABLED_ItemPostsAndListFigures)
{
    // Each of P1 and P2 is sold 250 times by the item posts, so the balance must stay well above
    // that.
    db->exec("update estoque set saldo=100000");
    const int itens = 500;
    novoDocumento();
    std::vector<double> regras;
    for (int i = 0; i < itens; ++i) {
        QElapsedTimer t;
        t.start();
        item(i % 2 ? "P1" : "P2", "1");
        regras.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<double> escritor;
    CabecalhoMovimento c;
    c.tabela = "venda";
    c.empresa = "LOJA";
    c.maquina = "a0";
    c.tipo = "1";
    c.contador = "VN";
    // The header is written outside the timed part, so the writer's figures cover item writes
    // alone.
    const QString numero = GravarCabecalhoMovimento(c);
    for (int i = 0; i < itens; ++i) {
        ItemMovimento it;
        it.Empresa = "LOJA";
        it.Numero = numero;
        it.Maquina = "a0";
        it.Codigo = i % 2 ? "P1" : "P2";
        it.Tipo = "1";
        it.Qtde = "1";
        it.PrecoVenda = "5";
        it.Total = "5";
        QElapsedTimer t;
        t.start();
        GravarItemMovimento("vendadet", "S", it);
        escritor.push_back(t.nsecsElapsed() / 1e6);
    }
    // The vector comes by value, so sorting leaves the caller's order alone. With 500 readings it
    // returns index 250, the upper of the two middle ones; an empty vector would be read out of
    // range.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double somaRegras = 0, somaEscritor = 0;
    for (double v : regras)
        somaRegras += v;
    for (double v : escritor)
        somaEscritor += v;
    // Inserted after both posting loops, so these rows do not weigh on their timings. Their client
    // begins with the CLI filtered below.
    db->exec(
        "insert into venda (numero,empresa,tipo,cliente,data) select concat('X',seq),'LOJA','1','CLIENTE', "
        "'2025-01-01' from seq_1_to_10000");
    QElapsedTimer lista;
    lista.start();
    CamposFiltroMovimento campos;
    campos.cliFor = "CLI";
    const FiltroMovimento f = MontarFiltroMovimento(campos, "venda", "vendadet", "1");
    arq->AbrirMovimento(ConsultaMovimento(f, "venda", "1", {}, "recno", true, 10));
    const double msLista = lista.nsecsElapsed() / 1e6;
    // Both loops run the same number of items, so the ratio of the sums equals the ratio of the
    // means.
    std::cout << "posts through the rules: median " << mediana(regras) << " ms, mean " << somaRegras / itens
              << " ms\nmovement writer: median " << mediana(escritor) << " ms, mean " << somaEscritor / itens
              << " ms\nratio of means " << somaRegras / somaEscritor
              << "\nfirst rows of 10000 documents: " << msLista << " ms\n";
}

// The formula prices of a purchase of 1,000 items over 500 products, each run a unit of work,
// and the margins of the same purchase. Figures only.
TEST_F(MovimentoTest, DISABLED_PurchasePricingFigures)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,precocusto,precovenda) select 'LOJA',concat('B',seq),"
        "'PRODUTO',10+seq/100,20 from seq_1_to_500");
    db->exec("insert into venda (tipo,numero,empresa,cliente) values ('2','CP-B','LOJA','DISTRIBUIDORA')");
    // The codes wrap around: seq 499 gives B500 and seq 500 gives B1, so each product appears in
    // two items.
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,total) select 'CP-B','LOJA',"
             "concat('B',1+mod(seq,500)),'2',1,10 from seq_1_to_1000");
    ConfigGeralTemporaria venda("FormulaCalculo", "V=C*1,5;R=C*1,3");
    ConfigGeralTemporaria promocao("FormulaCalculoPro", "X=C*1,2");
    ConfigGeralTemporaria promocaoRevenda("FormulaCalculoProRev", "");
    std::vector<double> precos, margens;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        CalcularPrecosFormula("vendadet", "CP-B", "LOJA");
        precos.push_back(t.nsecsElapsed() / 1e6);
        // Restarting here keeps the pricing time out of the margins reading.
        t.restart();
        CalcularMargensDocumento("vendadet", "CP-B", "LOJA");
        margens.push_back(t.nsecsElapsed() / 1e6);
    }
    // Five runs give index 2, the true middle reading.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::cout << "formula prices of 1000 items: median " << mediana(precos) << " ms ("
              << mediana(precos) / 1000 << " ms per item)\nmargins of 1000 items: median " << mediana(margens)
              << " ms\n";
}
