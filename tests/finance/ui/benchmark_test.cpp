/*
 * Measures the finance rules against plain SQL doing comparable work in the same run, so that the
 * ratios depend less on the machine than the raw times do. One benchmark posts receivables one by
 * one and then times a filtered list over 100,000 entries; the other settles 10,000 receivables
 * and compares that with a single bulk update. Posting and settlement are repeated over several
 * rounds and summarised by their medians, while the list is averaged over repeated runs. Results
 * are printed with the system load and nothing is asserted, so a missed goal does not fail the
 * test.
 */
#include "financeiro_fixture.h"

#include "finance/baixa_multipla_regras.h"
#include "finance/campos_lancamento.h"
#include "finance/consulta_contas.h"
#include "finance/filtro_contas.h"

#include "core/text/conversoes.h"

#include <QElapsedTimer>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Benchmarks run five rounds: the figure quoted is the median round.
constexpr int RodadasBenchFinanceiro = 5;

// Takes the vector by value, so sorting leaves the caller's round order alone. With five rounds
// the index is 5 / 2 = 2, the third smallest: {5,1,4,2,3} gives 3. An even count would give the
// upper of the two middle values, and the vector must not be empty.
double MedianaBenchFinanceiro(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns the first line of the file. Where it cannot be opened, getline fails quietly and the
// result is an empty string, so the figures are still printed.
std::string CargaBenchFinanceiro()
{
    std::ifstream carga("/proc/loadavg");
    std::string load;
    std::getline(carga, load);
    return load;
}

} // namespace

// Figures only (no timed assertion): run with
//   GTEST_FILTER='*DISABLED_*' GTEST_ALSO_RUN_DISABLED_TESTS=1 tools/test --whole -R finance_ui_tests
// Goal of the posting: a receivable posted through the rules (every check, its posting key, its
// identity, its log row, one unit of work) costs at most 4 bare inserts measured in the same run.
TEST_F(FinanceiroTest, DISABLED_PostagemELista)
{
    // Declared before the module built on it, so it is destroyed after it.
    TelaTeste tela;
    tela.tipoTela = "2";
    tela.grade = false;
    auto arq = modulo(tela);
    arq->guardaInclusao = false;
    constexpr int Lancamentos = 10000;
    QElapsedTimer relogio;
    relogio.start();
    std::vector<double> regrasPorRodada, nuasPorRodada;
    for (int rodada = 0; rodada < RodadasBenchFinanceiro; ++rodada) {
        // Every round starts from the same empty tables and an empty list.
        db->exec("delete from recpag");
        db->exec("delete from postagem");
        abrir(*arq, "false");
        // Restarted after the clean-up, so the deletes and the opening of the list are not charged
        // to the postings.
        relogio.restart();
        Dataset& ds = arq->RecPag;
        for (int i = 0; i < Lancamentos; ++i) {
            ds.append();
            lancamento::Definir(ds, "tipo", "2");
            lancamento::Definir(ds, "tipolancamento", "NORMAL");
            lancamento::Definir(ds, "empresa", "LOJA");
            lancamento::Definir(ds, "cliente", "MARIA");
            lancamento::Definir(ds, "documento", "DC-" + QString::number(i));
            // Due dates cycle through 20 days and values through 10 to 16. The bare inserts below
            // use the same formulas, so both sides write alike rows.
            ds.fieldByName("datavencimento").setAsDate(Hoje.addDays(i % 20));
            ds.fieldByName("valorprevisto").setAsFloat(10 + i % 7);
            ds.post();
        }
        // Nanoseconds become milliseconds and then the cost of one entry: a loop of 20 s is 20,000
        // ms, or 2 ms each.
        const double regras = relogio.nsecsElapsed() / 1e6 / Lancamentos;
        relogio.restart();
        // These rows go into the table that already holds the ones just posted. The DB- prefix
        // keeps their document numbers apart from the DC- ones.
        for (int i = 0; i < Lancamentos; ++i)
            QvDbGlobal().Rede.execute(
                "insert into recpag (tipo,tipolancamento,empresa,cliente,documento,datavencimento,"
                "valorprevisto) values ('2','NORMAL','LOJA','MARIA'," +
                ColocarAspas("DB-" + QString::number(i)) + "," +
                ColocarAspas(Hoje.addDays(i % 20).toString("yyyy-MM-dd")) + "," +
                QString::number(10 + i % 7) + ")");
        const double nuas = relogio.nsecsElapsed() / 1e6 / Lancamentos;
        std::cout << "round " << rodada + 1 << ": posting through the rules: " << regras
                  << " ms each; bare insert: " << nuas << " ms each; ratio " << regras / nuas << "\n";
        regrasPorRodada.push_back(regras);
        nuasPorRodada.push_back(nuas);
    }
    const double regras = MedianaBenchFinanceiro(regrasPorRodada);
    const double nuas = MedianaBenchFinanceiro(nuasPorRodada);
    // The ratio printed here divides the two medians; it is not the median of the ratios printed
    // per round.
    std::cout << "posting through the rules, median of " << RodadasBenchFinanceiro << " rounds: " << regras
              << " ms each; bare insert: " << nuas << " ms each; ratio " << regras / nuas
              << " (goal: at most 4); load " << CargaBenchFinanceiro() << "\n";

    // 100,000 entries, of which about 1,000 match the company, due-date and customer filter.
    db->exec("delete from recpag");
    // Five digit tables are crossed so that n takes each value from 0 to 99,999 once. A customer
    // MARIA needs n%10=0, which is even and therefore always LOJA. Her due dates fall 0, 10, 20
    // and so on up to 90 days after 1 January, so only n%100=0 lands in the first ten days: 1,000
    // rows, all due on 1 January. For instance n=300 matches, while n=310 is due on 11 January and
    // does not.
    QvDbGlobal().Rede.execute(
        "insert into recpag (tipo,tipolancamento,empresa,cliente,documento,datavencimento,valorprevisto) "
        "select '2','NORMAL',if(n%2=0,'LOJA','FILIAL'),if(n%10=0,'MARIA','JOSE'),concat('DC-',n),"
        "date_add('2024-01-01',interval n%100 day),10 from (select a.n+b.n*10+c.n*100+d.n*1000+e.n*10000 n "
        "from "
        "(select 0 n union select 1 union select 2 union select 3 union select 4 union select 5 union select "
        "6 "
        "union select 7 union select 8 union select 9) a,(select 0 n union select 1 union select 2 union "
        "select 3 "
        "union select 4 union select 5 union select 6 union select 7 union select 8 union select 9) "
        "b,(select 0 n "
        "union select 1 union select 2 union select 3 union select 4 union select 5 union select 6 union "
        "select 7 "
        "union select 8 union select 9) c,(select 0 n union select 1 union select 2 union select 3 union "
        "select 4 "
        "union select 5 union select 6 union select 7 union select 8 union select 9) d,(select 0 n union "
        "select 1 "
        "union select 2 union select 3 union select 4 union select 5 union select 6 union select 7 union "
        "select 8 "
        "union select 9) e) t");
    CamposFiltro campos;
    campos.empresas = {"LOJA"};
    campos.inicioPrevisto = "01/01/2024";
    campos.fimPrevisto = "10/01/2024";
    campos.cliente = "MARIA";
    campos.tiposEspeciais = {"Normal", "Distribuído", "Distribuidor"};
    PedidoLista pedido;
    pedido.tipo = TipoContaDoCodigo("2");
    pedido.ordem = "recpag.datavencimento";
    constexpr int Voltas = 10;
    qint64 contagem = 0;
    relogio.restart();
    for (int i = 0; i < Voltas; ++i) {
        // The filter and the query text are rebuilt on every turn, so their cost is part of the
        // time measured for the list.
        pedido.condicaoFiltro = MontarFiltro(campos, "2", false, {}, nullptr).condicao;
        contagem = AbrirListaContas(arq->RecPag, MontarConsultaContas(pedido), false).contagem;
    }
    const double lista = relogio.nsecsElapsed() / 1e6 / Voltas;
    relogio.restart();
    // The same criteria written by hand in one statement, without the count and sum that the list
    // also produces.
    const QString nua =
        "select * from recpag where tipo='2' and empresa='LOJA' and cliente like 'MARIA%' and "
        "datavencimento between '2024-01-01' and '2024-01-10' order by datavencimento";
    // The rows are fetched and dropped on purpose; only the time matters.
    for (int i = 0; i < Voltas; ++i)
        (void)QvDbGlobal().Rede.query(nua);
    const double select = relogio.nsecsElapsed() / 1e6 / Voltas;
    std::cout << "the Receber list of " << contagem << " entries among 100000 (count, sum, list): " << lista
              << " ms; bare select: " << select << " ms; ratio " << lista / select << "\n";
}

// The multiple settlement of 10,000 receivables matching its criteria (each row settled while it
// is still open, in one unit of work), against one bulk update of the same rows. Goal: at most
// 5 ms an entry on localhost, and at most 3 times the bulk update measured in the same run.
TEST_F(FinanceiroTest, DISABLED_BaixaMultipla)
{
    constexpr int Lancamentos = 10000;
    // Refills the table from scratch, because a settlement changes the rows it matches and each
    // measurement needs them open. MariaDB's seq_1_to_N tables supply the numbers. MARIA's due
    // dates run from 1 to 20 June, inside the period of the criteria, so all 10,000 match; JOSE's
    // 10,000 rows, half of each kind, are there to be passed over.
    const auto preparar = [this] {
        db->exec("delete from recpag");
        db->exec(
            "insert into recpag (tipo,tipolancamento,empresa,cliente,documento,datavencimento,valorprevisto) "
            "select '2','NORMAL','LOJA','MARIA',concat('DC-',seq),date_add('2024-06-01',interval seq%20 day),"
            "10+seq%7 from seq_1_to_" +
            QString::number(Lancamentos));
        // Entries of other customers and kinds the criteria leave out.
        db->exec(
            "insert into recpag (tipo,tipolancamento,empresa,cliente,documento,datavencimento,valorprevisto) "
            "select if(seq%2,'1','2'),'NORMAL','LOJA','JOSE',concat('DX-',seq),'2024-06-05',10 from "
            "seq_1_to_10000");
    };
    CriteriosBaixa c;
    c.tipo = "2";
    c.inicioVencimento = {2024, 6, 1};
    c.fimVencimento = {2024, 6, 30};
    c.empresa = "LOJA";
    c.cliente = "MARIA";
    c.conta = "CAIXA";
    c.operador = "ANA";
    QElapsedTimer relogio;
    relogio.start();
    std::vector<double> porEntradaPorRodada, massaPorRodada;
    for (int rodada = 0; rodada < RodadasBenchFinanceiro; ++rodada) {
        // Filling the table stays outside the measurement, as the clock restarts afterwards.
        preparar();
        relogio.restart();
        const int baixados = ExecutarBaixaMultipla(QvDbGlobal().Rede, c);
        // Divided by the number of entries reported as settled, not by the number inserted, so the
        // figure is per entry actually settled and needs at least one.
        const double porEntrada = relogio.nsecsElapsed() / 1e6 / baixados;

        // The settlement above has closed the matching receivables; without a new fill the bulk
        // update would have no open ones to work on.
        preparar();
        relogio.restart();
        // Assignments and condition are built from the same criteria as the settlement, so both
        // sides aim at the same rows. The two counts printed for the round let a reader confirm
        // it.
        const quint64 emMassa = QvDbGlobal().Rede.execute(
            "update recpag set " + AtribuicoesBaixa(c, "2024-06-12 10:00:00") + " where " + CondicaoBaixa(c));
        const double massa = relogio.nsecsElapsed() / 1e6 / double(emMassa);
        std::cout << "round " << rodada + 1 << ": multiple settlement of " << baixados
                  << " receivables: " << porEntrada << " ms each; one bulk update of " << emMassa << ": "
                  << massa << " ms each; ratio " << porEntrada / massa << "\n";
        porEntradaPorRodada.push_back(porEntrada);
        massaPorRodada.push_back(massa);
    }
    const double porEntrada = MedianaBenchFinanceiro(porEntradaPorRodada);
    const double massa = MedianaBenchFinanceiro(massaPorRodada);
    // As with the postings, the ratio is taken between medians, and the goals are only printed
    // beside the figures for the reader to compare.
    std::cout << "multiple settlement, median of " << RodadasBenchFinanceiro << " rounds: " << porEntrada
              << " ms each (goal: at most 5); one bulk update: " << massa << " ms each; ratio "
              << porEntrada / massa << " (goal: at most 3); load " << CargaBenchFinanceiro() << "\n";
}
