// Figures, not checks: run on one core with
//   taskset -c N fiscal_cte_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'
// It prints a road CT-e carrying 50 NF-e keys written and read per second, and, measured in the
// same run on the same core (a child process inherits the core), the NF-e library's write rate of
// its 20-item note, before and after.
#include "exemplos_cte.h"

#include "fiscal/cte/xml/cte_xml_reader.h"
#include "support/medida_teste.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using namespace cte;

namespace {

// The NF-e benchmark's "writing only" figure, from the NF-e test program built beside this one.
double escritaNFe()
{
    const QString programa = QFileInfo("/proc/self/exe").canonicalPath() + "/../nfe/fiscal_nfe_tests";
    if (!QFileInfo::exists(programa))
        return 0;
    QProcess p;
    p.start(programa, {"--gtest_also_run_disabled_tests", "--gtest_filter=NFeBenchmark.DISABLED_Benchmark"});
    p.waitForFinished(300000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(só a escrita do XML \(montagem e texto\)\s+(\d+))").match(saida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

} // namespace

TEST(CTeBenchmark, DISABLED_Benchmark)
{
    TCTe c;
    exemplo::CTeRodoviarioComNotas(c, 50);
    std::string xml;
    {
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        w.GerarXml();
        for (const auto& a : w.ListaDeAlertas)
            ADD_FAILURE() << a;
        xml = w.SaveToString();
    }
    std::printf("CT-e rodoviário com 50 chaves de NF-e: %zu bytes\n", xml.size());

    const double nfeAntes = escritaNFe();
    const double escrita = PorSegundo([&] {
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        w.GerarXml();
        w.SaveToString();
    });
    const double leitura = PorSegundo([&] {
        TCTe lido;
        TCTeXmlReader r(&lido);
        r.TextoXml = xml;
        r.LerXml();
    });
    const double nfeDepois = escritaNFe();
    const double nfe = (nfeAntes + nfeDepois) / 2;

    std::printf("\n%-52s %10s %8s\n", "por segundo, 1 núcleo", "medida", "/NF-e");
    std::printf("%-52s %10.0f\n", "NF-e de 20 itens escritas (antes)", nfeAntes);
    std::printf("%-52s %10.0f\n", "NF-e de 20 itens escritas (depois)", nfeDepois);
    std::printf("%-52s %10.0f %8.2f\n", "CT-e com 50 chaves escritos", escrita,
                nfe > 0 ? escrita / nfe : 0.0);
    std::printf("%-52s %10.0f %8.2f\n", "CT-e com 50 chaves lidos", leitura, nfe > 0 ? leitura / nfe : 0.0);
    std::printf("%-52s %10.2f\n", "leitura / escrita", leitura / escrita);
}
