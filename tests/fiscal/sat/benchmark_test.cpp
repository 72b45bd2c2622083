// The engine's side of a SAT sale, measured: the XML of a 20-item sale alone, the device's call
// alone (our emulator building and signing the CF-e), and the sale as the component makes it (the
// XML, the call and the reading of the CF-e returned) against the XML and the bare call. Figures
// only; run with --gtest_also_run_disabled_tests.

#include "fiscal/sat/device/zedi_sat.h"
#include "fiscal/sat/document/cfe.h"
#include "support/emulador.h"
#include "support/venda_exemplo.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

template <typename F> double medianaMs(int rodadas, int porRodada, F&& f)
{
    std::vector<double> tempos;
    for (int r = 0; r < rodadas; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < porRodada; ++i)
            f();
        tempos.push_back(double(t.nsecsElapsed()) / 1e6 / porRodada);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

} // namespace

TEST(DesempenhoSat, DISABLED_XmlBuildAndEmulatorCallOfATwentyItemSale)
{
    cfe::TCFe venda;
    VendaGrande(venda, 20);
    const double xml = medianaMs(7, 200, [&] { venda.GerarXML(true); });
    const QString dados = venda.GerarXML(true);

    EmuladorSat emulador;
    TZEDiSAT sat;
    sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
    sat.setModelo(satDinamico_cdecl);
    sat.setNomeDLL(emulador.Caminho());
    sat.Inicializar();
    using F = const char* (*)(int, const char*, const char*);
    auto enviar = reinterpret_cast<F>(emulador.Funcao("EnviarDadosVenda"));
    const QByteArray bytes = dados.toUtf8();
    const double chamada = medianaMs(7, 50, [&] { enviar(1, "12345678", bytes.constData()); });
    const double componente = medianaMs(7, 50, [&] { sat.EnviarDadosVenda(dados); });
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 6000);
    // The sale as the component makes it, against the same XML handed as bytes straight to the
    // device's function: what the component adds is the reading of the CF-e it returns.
    const double xmlEChamada = medianaMs(7, 50, [&] {
        const QByteArray b = venda.GerarXML(true).toUtf8();
        enviar(1, "12345678", b.constData());
    });
    const double venda20 = medianaMs(7, 50, [&] { sat.EnviarDadosVenda(venda.GerarXML(true)); });
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 6000);
    std::printf("SAT, venda de 20 itens (mediana de 7 rodadas):\n"
                "  XML de entrada sozinho:          %8.3f ms\n"
                "  chamada ao emulador sozinha:     %8.3f ms\n"
                "  EnviarDadosVenda do componente:  %8.3f ms (chamada + leitura do CF-e devolvido)\n"
                "  razão componente / chamada:      %8.2f\n"
                "  XML + chamada sozinha:           %8.3f ms\n"
                "  XML + EnviarDadosVenda:          %8.3f ms (como a venda faz)\n"
                "  razão venda / (XML + chamada):   %8.2f (meta <= 1.53)\n",
                xml, chamada, componente, componente / chamada, xmlEChamada, venda20, venda20 / xmlEChamada);
}
