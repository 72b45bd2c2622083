// Figures, not checks: run on one core with
//   taskset -c N fiscal_cte_issuing_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_*'
// A CT-e of 50 NF-e keys built from its rows (the row and its detail tables read from the private
// MariaDB, the model filled, written and signed) beside the engine writing and signing the same
// model alone; and its DACTE written as PDF beside a bare page of dense text. Goals: 3 ms a
// document and at most 3 times the engine's own work; at most 4 times the bare page, 30 ms a page.

#include "emissao_cte_fixture.h"
#include "fiscal/cte/model/cte.h"
#include "support/medida_teste.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

namespace {

double MedianaMsCTe(int vezes, const std::function<void()>& f)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

using BenchmarkCTeTest = EmissaoCTeTest;

TEST_F(BenchmarkCTeTest, DISABLED_MilCTeDeCinquentaChavesEDacte)
{
    const QString recno = novoConhecimento();
    const QString id = campo(recno, "id_cte");
    db->exec("delete from notareferencia");
    db->exec("delete from unidadetransportecarga");
    QStringList valores;
    for (int i = 0; i < 50; ++i)
        valores << QString("(%1,'CTe',%2,'%3')").arg(id).arg(10000 + i).arg(ChaveNFeTeste(7000 + i));
    db->exec("insert into notareferencia (id_tabela,tipo,id_referencia,chave) values " + valores.join(','));
    ASSERT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
    componente.Configuracoes().Arquivos().Salvar = false;
    componente.Configuracoes().Geral().Salvar = false;

    const int documentos = 1000;
    auto construir = [&] {
        const auto linhas = LinhasSql(*rede, "select * from danfecte where id_cte=" + id);
        componente.Conhecimentos.Clear();
        Conhecimento& c = componente.Conhecimentos.Add();
        emissao->Montar(c.CTe, linhas.front());
        c.GerarXML();
        c.Assinar();
    };
    construir();
    ASSERT_EQ(componente.Conhecimentos[0].CTe.infCTeNorm.infDoc.infNFe.Count(), 50);
    // The same document as the engine receives it: filled, not yet written or signed.
    cte::TCTe modelo;
    emissao->Montar(modelo, LinhasSql(*rede, "select * from danfecte where id_cte=" + id).front());
    auto motor = [&] {
        componente.Conhecimentos.Clear();
        Conhecimento& c = componente.Conhecimentos.Add();
        c.CTe = modelo;
        c.GerarXML();
        c.Assinar();
    };
    auto porDocumento = [&](const std::function<void()>& f) {
        std::vector<double> rodadas;
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < documentos / 5; ++i)
                f();
            rodadas.push_back(t.nsecsElapsed() / 1e6 / (documentos / 5));
        }
        std::sort(rodadas.begin(), rodadas.end());
        return rodadas[2];
    };
    // A warm-up of both paths first: the first rounds of a cold process and server run slower.
    (void)porDocumento(construir);
    (void)porDocumento(motor);
    const double linhasMs = porDocumento(construir);
    const double motorMs = porDocumento(motor);
    const double montagemMs = porDocumento([&] {
        const auto linhas = LinhasSql(*rede, "select * from danfecte where id_cte=" + id);
        cte::TCTe m;
        emissao->Montar(m, linhas.front());
    });
    const double consultaMs =
        porDocumento([&] { (void)LinhasSql(*rede, "select * from danfecte where id_cte=" + id); });

    construir();
    const cte::TCTe& c = componente.Conhecimentos[0].CTe;
    const int vezes = 31;
    const double dacteMs = MedianaMsCTe(vezes, [&] {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        dacte.ImprimirDACTEPDF(&b, &c);
    });
    // A bare page of dense text: 90 lines of 110 characters on A4, nothing laid out.
    const QString linha = QString("0123456789 ABCDEFGHIJ abcdefghij ").repeated(4).left(110);
    const double nuaMs = MedianaMsCTe(vezes, [&] {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        QPdfWriter w(&b);
        w.setResolution(300);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.setFont(QFont("Arial", 7));
        for (int i = 0; i < 90; ++i)
            p.drawText(QPointF(60, 80 + i * 38), linha);
    });
    std::printf(
        "CT-e de 50 chaves NF-e, %d documentos em 5 rodadas (medianas): das linhas %.3f ms por documento; "
        "escrita e assinatura do motor %.3f ms; razão %.2f (só o preenchimento do modelo %.3f ms; "
        "uma consulta de uma linha %.3f ms)\n",
        documentos, linhasMs, motorMs, linhasMs / motorMs, montagemMs, consultaMs);
    std::printf(
        "DACTE retrato em PDF, mediana de %d: %.2f ms; página nua de texto denso %.2f ms; razão %.2f\n",
        vezes, dacteMs, nuaMs, dacteMs / nuaMs);
}

} // namespace
