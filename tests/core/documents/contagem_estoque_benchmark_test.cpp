/*
 * Builds a large synthetic stock, times the recount and the document taxes beside plain SQL, and
 * prints medians and ratios. No time limit is asserted; the checks are that each recount ran and
 * that the SQL rebuild reaches the same total balance. The order within a round matters: the
 * rebuild overwrites the balances, so the expected total is read before it.
 */
#include "core/config/settings_files.h"
#include "core/documents/contagem_estoque.h"
#include "core/documents/impostos_movimento.h"
#include "documentos_fixture.h"
#include "platform/sql/connection.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iostream>
#include <vector>

// Figures only: the recount of 50,000 products over 1,000,000 item rows against a set-based
// rebuild of the same balances written as plain SQL, and the taxes of a 500-item document
// against one statement updating the same rows.
class ContagemBenchmarkTest : public DocumentosTest
{
protected:
    // Takes a copy, so sorting leaves the caller's samples in order. The list must not be empty;
    // five samples give index 2 and seven give index 3, the true middle of an odd count.
    static double Mediana(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// GoogleTest passes over names with the DISABLED_ prefix unless disabled tests are requested.
TEST_F(ContagemBenchmarkTest, DISABLED_RecountAndDocumentTaxes)
{
    tabelasVazias({"produtos", "producao", "matprima", "saldohst", "validade", "unidade", "serie", "seriecp",
                   "serievn"});
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,saldo) select 'LOJA',concat('P',seq),"
             "'PRODUTO','UN','Produto',0 from seq_1_to_50000");
    db->exec("insert into saldohst (codigo,empresa,unidade,saldo) select codigo,empresa,unidade,0 from estoque");
    db->exec("insert into venda (empresa,numero,tipo,data) select 'LOJA',concat('VN-',seq),if(seq%5=0,'2','1'),"
             "'2024-01-01' from seq_1_to_20000");
    // For example, seq 4 gives VN-5, kind 2, product P5 and quantity 2. The modulus keeps the
    // numbers within VN-1 to VN-20000, so each item has a header and the full recount drops none
    // as lost.
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,qtderelacionada,lote,data) select 'LOJA',"
             "concat('VN-',1+seq%20000),if((1+seq%20000)%5=0,'2','1'),concat('P',1+seq%50000),'UN',1+seq%3,0,'',"
             "'2024-01-01' from seq_1_to_1000000");
    Connection propria{"Bench"};
    CopiarConexaoRede(propria);
    propria.connect();
    std::vector<double> contagem, etapaSaldo, reconstrucao;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(ContagemCompleta(propria, false).executada);
        contagem.push_back(t.elapsed() / 1000.0);
        t.restart();
        ASSERT_TRUE(ContagemSaldo(propria, "estoque", "9999-12-30", {}, {}).executada);
        etapaSaldo.push_back(t.elapsed() / 1000.0);
        // Read between the two timings, so this query counts in neither.
        const double esperado = value("select sum(saldo) from estoque").toDouble();
        t.restart();
        // The inner join below reaches only products with movements; the others would keep their
        // old balance without this reset.
        propria.execute("update estoque set saldo=0");
        // Kinds in the first list add, the rest subtract, and those in the second list are left
        // out: a kind 1 item of quantity 3 counts -3. A qtderelacionada of 0 becomes the factor 1.
        propria.execute("update estoque e inner join (select codigo,empresa,sum(if(locate(tipo,'247BFZ')>0,1,-1)*qtde*"
                        "if(qtderelacionada>0,qtderelacionada,1)) s from vendadet where locate(tipo,'39CDEGISNMRTXVYKJW')=0 "
                        "group by codigo,empresa) m on m.codigo=e.codigo and m.empresa=e.empresa set e.saldo=m.s");
        // Batches sum the quantities as entered, so the qtderelacionada factor is absent here.
        propria.execute("update validade v inner join (select codigo,empresa,lote,sum(if(locate(tipo,'247BFZ')>0,1,-1)*"
                        "qtde) s from vendadet where locate(tipo,'39CDEGISNMRTXVYKJW')=0 group by codigo,empresa,lote) "
                        "m on m.codigo=v.codigo and m.empresa=v.empresa and m.lote=v.lote set v.saldo=m.s");
        reconstrucao.push_back(t.elapsed() / 1000.0);
        EXPECT_DOUBLE_EQ(value("select sum(saldo) from estoque").toDouble(), esperado);
    }
    const double c = Mediana(contagem), s = Mediana(etapaSaldo), r = Mediana(reconstrucao);
    std::cout << "recount (full) median " << c << " s; balance step median " << s << " s; set-based rebuild median "
              << r << " s; ratios " << c / r << "x and " << s / r << "x\n";

    // 500 items of one document.
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-X','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,total,icms,sittrib) select 'LOJA','VN-X','1',"
             "concat('P',seq),100+seq,18,'000' from seq_1_to_500");
    std::vector<double> impostos, umaInstrucao;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-X", {});
        // Nanoseconds divided by 1e6 keep fractions of a millisecond, which elapsed() would cut
        // off.
        impostos.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // Uses the 18 percent stored in the items' icms: the first item, with total 101, gets
        // 18.18.
        db->exec("update vendadet set ValorBCIcms=total,ValorIcms=total*0.18,ValorBCIcmsST=0,ValorIcmsST=0 where "
                 "numero='VN-X' and empresa='LOJA'");
        umaInstrucao.push_back(t.nsecsElapsed() / 1e6);
    }
    const double im = Mediana(impostos), um = Mediana(umaInstrucao);
    std::cout << "taxes of 500 items median " << im << " ms; one statement median " << um << " ms; ratio " << im / um
              << "x\n";
    propria.disconnect();
}
