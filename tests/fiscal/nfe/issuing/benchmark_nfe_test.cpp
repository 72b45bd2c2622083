/*
 * Times the issuing of one large NF-e over nine rounds and prints the medians in milliseconds.
 * Each round runs the real path first, and the note it leaves behind feeds the comparison path, so
 * the two must stay in this order. The time targets are only printed: a slow run does not fail,
 * while a note that cannot be built or has the wrong item count does. The DISABLED_ prefix keeps
 * it out of ordinary runs unless disabled tests are requested.
 */
#include "envio_nfe_fixture.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"
#include "fiscal/nfe/issuing/montar_nfe.h"
#include "platform/sql/transaction.h"
#include "support/medida_desempenho.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The NF-e of a 100-item sale built from the database, numbered, signed, validated against the
// schema and stored as the pending row, against the bare select of the sale's rows plus the
// engine's build, signature and validation of the same note from a filled model, in the same run.
TEST_F(EnvioNfeTest, DISABLED_VendaDeCemItensMontadaAssinadaEValidada)
{
    EmissaoNFe& e = carregar(VendaA, 100);
    UsoEmissaoNFe uso(e);
    TZEDiNFe& componente = e.Componente();
    std::vector<double> inteiro, banco, motor, montagem, numeracao, assinatura, gravacao;
    nfe::TNFe preenchida;
    for (int rodada = 0; rodada < 9; ++rodada) {
        // Puts the sale back to unnumbered, in the database and in memory, before the clock
        // starts, so that every round numbers and stores the note afresh.
        db->exec("update venda set nf='',cnf=''");
        db->exec("delete from danfe");
        e.Documento.NumeroNF.clear();
        QElapsedTimer t;
        t.start();
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        ASSERT_TRUE(MontarNFe(e, nota.NFe, false));
        montagem.push_back(t.nsecsElapsed() / 1e6);
        RunInTransaction(QvDbGlobal().Rede, [&] {
            QElapsedTimer p;
            p.start();
            NumerarEmissaoNFCe(e.Documento, QStringLiteral("NFE"), nota.NFe.Ide.cNF);
            numeracao.push_back(p.nsecsElapsed() / 1e6);
            // The number must be in the note before it is signed, because the signature covers the
            // note's content.
            nota.NFe.Ide.nNF = int(e.NumeroNota());
            p.restart();
            componente.NotasFiscais.Assinar();
            componente.NotasFiscais.Validar();
            assinatura.push_back(p.nsecsElapsed() / 1e6);
            p.restart();
            GravarDanfePendenteNFe(e);
            gravacao.push_back(p.nsecsElapsed() / 1e6);
        });
        // Taken after the transaction ends, so the total also holds its opening and commit, which
        // none of the four partial times include.
        inteiro.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_EQ(nota.NFe.Det.Count(), 100);
        // Kept outside the timed spans, and before the Clear below discards the note that nota
        // refers to.
        preenchida = nota.NFe;

        t.restart();
        QvDbGlobal().Rede.query("select * from venda where empresa='LOJA' and numero=" + ColocarAspas(VendaA));
        QvDbGlobal().Rede.query("select * from vendadet where empresa='LOJA' and numero=" + ColocarAspas(VendaA) +
                                " order by codigo");
        QvDbGlobal().Rede.query("select * from recpag where empresa='LOJA' and documento like " +
                                ColocarAspas(VendaA + "%"));
        banco.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        componente.NotasFiscais.Clear();
        NotaFiscal& copia = componente.NotasFiscais.Add();
        // This copy stands in for the build and counts in the engine's time.
        copia.NFe = preenchida;
        copia.Assinar();
        copia.Validar();
        motor.push_back(t.nsecsElapsed() / 1e6);
    }
    const double a = Mediana(inteiro), b = Mediana(banco), m = Mediana(motor);
    std::printf("NF-e de 100 itens montada, assinada e validada: %.2f ms (mediana de %zu)\n", a, inteiro.size());
    std::printf("Comparação: select da venda %.2f ms + montagem/assinatura/validação do motor %.2f ms = %.2f ms\n", b,
                m, b + m);
    std::printf("dos quais: montagem a partir do banco %.2f ms, numeração %.2f ms, assinatura e validação %.2f ms, "
                "linha pendente %.2f ms\n",
                Mediana(montagem), Mediana(numeracao), Mediana(assinatura), Mediana(gravacao));
    // With medians of 60 ms for the whole, 5 for the selects and 35 for the engine, this prints 60
    // / 40 = 1.50x.
    std::printf("Razão %.2fx (meta <= 2x; meta absoluta <= 100 ms)\n", a / (b + m));
}
