/*
 * Times the settlement of a large bank return against a plain SQL update of as many rows. One
 * batch of receivables and one return file are built once; each round then reopens the
 * receivables, imports the file twice and runs the bare update, so the steps depend on that order.
 * The expectations check counts and totals, while the times are only printed as medians. The
 * DISABLED_ prefix makes GoogleTest skip the test unless disabled tests are requested.
 */
#include "support/baixa_fixture.h"

#include "boleto/receivables/baixa_retorno.h"

#include "boleto/engine/boleto.h"
#include "core/db/qv_db.h"
#include "platform/sql/transaction.h"
#include "support/medida_desempenho.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class DesempenhoBaixa : public BaixaRetornoTest
{
};

// Figures only: a 10,000-line return settled against 10,000 open receivables on the private
// server (five runs, each from open receivables), the same file imported again, and beside them
// a bare 10,000-row update of recpag by key in one transaction.
TEST_F(DesempenhoBaixa, DISABLED_Retorno10MilTitulos)
{
    constexpr int kTitulos = 10000;
    std::vector<TituloRetorno237> titulos;
    titulos.reserve(kTitulos);
    QStringList valores;
    for (int i = 1; i <= kTitulos; ++i) {
        titulos.push_back({QString::number(100000 + i), QStringLiteral("06"), 1000 + i});
        // Number and amount must match the title pushed above: i = 1 gives 1001 in the title and
        // 10.01 here, both under number 100001.
        valores << QString("('LOJA','CLIENTE','DOC%1','2',%2,'CC1','%1','2025-03-31')")
                       .arg(100000 + i)
                       .arg((1000 + i) / 100.0, 0, 'f', 2);
    }
    db->exec("insert into recpag (empresa,cliente,documento,tipo,valorprevisto,clienteconta,numerodocumento,"
             "datavencimento) values " +
             valores.join(','));
    const QString arq = arquivo(Retorno237(titulos));
    ParametrosBaixaRetorno p;
    p.arquivo = arq;
    p.pasta = pasta.path();
    p.conta = QStringLiteral("CC1");
    // Each call builds a fresh boleto and report, so nothing read by one import reaches the next;
    // the clock covers executar() alone.
    const auto importar = [&] {
        TZEDiBoleto boleto;
        QStringList relatorio;
        TBaixaRetornoBanco baixa(boleto, p, relatorio);
        QElapsedTimer relogio;
        relogio.start();
        baixa.executar();
        return std::pair{relogio.nsecsElapsed() / 1e9, baixa.baixados()};
    };
    std::vector<double> primeira, segunda, nua;
    int mudou = 0;
    for (int rodada = 0; rodada < 5; ++rodada) {
        // Without this reset, later rounds would find the titles already settled and the count
        // check would fail. Clearing conciliado also gives the bare update a real change to write
        // each round.
        db->exec("update recpag set tipo='2',datapagamento=null,valorreal=null,conciliado=null");
        const auto [t1, baixados] = importar();
        EXPECT_EQ(baixados, kTitulos);
        primeira.push_back(t1);
        const QString antes = value("select concat(count(*),'/',sum(valorreal)) from recpag where tipo=4");
        const auto [t2, rebaixados] = importar();
        segunda.push_back(t2);
        mudou += rebaixados;
        EXPECT_EQ(value("select concat(count(*),'/',sum(valorreal)) from recpag where tipo=4"), antes);
        QElapsedTimer relogio;
        relogio.start();
        Connection& rede = *ConexaoRede();
        RunInTransaction(rede, [&] {
            // Relies on the inserted rows having recno 1 to kTitulos.
            for (int i = 1; i <= kTitulos; ++i)
                rede.execute("update recpag set conciliado='SIM' where recno=" + QString::number(i));
        });
        nua.push_back(relogio.nsecsElapsed() / 1e9);
    }
    std::printf(
        "return of %d titles settled against %d open receivables: median %.3f s (goal <= 2 s); "
        "imported again: median %.3f s, %d settled again (nothing changed); bare %d-row update of recpag "
        "by key in one transaction: median %.3f s (ratio %.2f, goal <= 1.5)\n",
        kTitulos, kTitulos, Mediana(primeira), Mediana(segunda), mudou, kTitulos, Mediana(nua),
        Mediana(primeira) / Mediana(nua));
}

} // namespace
