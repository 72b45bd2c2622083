/*
 * Prints timings from one benchmark that asserts nothing, so slow figures cannot fail it. The
 * DISABLED_ prefix makes GoogleTest skip it unless disabled tests are requested. Both posting
 * loops alternate P1 and P2 at quantity 1 so their samples compare like with like, and the list is
 * timed last, after the bulk insert.
 */
#include "movimento_fixture.h"

#include "core/documents/movement_writers.h"
#include "documents/posting/filtro_movimento.h"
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
    // The first loop posts each product 250 times at one unit, so this balance is far above the
    // quantities used.
    db->exec("update estoque set saldo=100000");
    const int itens = 500;
    novoDocumento();
    std::vector<double> regras;
    for (int i = 0; i < itens; ++i) {
        QElapsedTimer t;
        t.start();
        item(i % 2 ? "P1" : "P2", "1");
        // Nanoseconds become milliseconds: 2,500,000 ns is stored as 2.5.
        regras.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<double> escritor;
    CabecalhoMovimento c;
    c.tabela = "venda";
    c.empresa = "LOJA";
    c.maquina = "a0";
    c.tipo = "1";
    c.contador = "VN";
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
        // Started after the fields are filled, so only the write is timed.
        QElapsedTimer t;
        t.start();
        GravarItemMovimento("vendadet", "S", it);
        escritor.push_back(t.nsecsElapsed() / 1e6);
    }
    // Takes a copy, so sorting leaves the caller's samples in posting order. With 500 samples it
    // picks index 250, the upper of the two middle values; an empty vector would be read out of
    // bounds.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double somaRegras = 0, somaEscritor = 0;
    for (double v : regras)
        somaRegras += v;
    for (double v : escritor)
        somaEscritor += v;
    // seq_1_to_10000 is a virtual table of MariaDB's Sequence engine, giving numbers X1 to X10000
    // in one statement, outside the timed span.
    db->exec(
        "insert into venda (numero,empresa,tipo,cliente,data) select concat('X',seq),'LOJA','1','CLIENTE', "
        "'2025-01-01' from seq_1_to_10000");
    QElapsedTimer lista;
    // Covers building the filter and the query text as well as opening it.
    lista.start();
    CamposFiltroMovimento campos;
    campos.cliFor = "CLI";
    const FiltroMovimento f = MontarFiltroMovimento(campos, "venda", "vendadet", "1");
    arq->AbrirMovimento(ConsultaMovimento(f, "venda", "1", {}, "recno", true, 10));
    const double msLista = lista.nsecsElapsed() / 1e6;
    // A ratio above 1 means the rules took longer per item than the writer.
    std::cout << "posts through the rules: median " << mediana(regras) << " ms, mean " << somaRegras / itens
              << " ms\nmovement writer: median " << mediana(escritor) << " ms, mean " << somaEscritor / itens
              << " ms\nratio of means " << somaRegras / somaEscritor
              << "\nfirst rows of 10000 documents: " << msLista << " ms\n";
}
