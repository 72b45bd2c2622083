// Figures, not checks: run on one core with
//   taskset -c N fiscal_mdfe_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'
// A manifest of 50 NF-e keys over three unloading towns written, signed (with its QR code) and
// checked against the schemas through the manifest list, beside signing the same document alone
// and reading it back; each figure the median of five runs of about a second.
#include "manifestos_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_mdfe_teste.h"
#include "support/medida_teste.h"

#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename F> double mediana(F&& f)
{
    std::vector<double> porSegundo;
    for (int r = 0; r < 5; ++r)
        porSegundo.push_back(PorSegundo(f, 1000));
    std::sort(porSegundo.begin(), porSegundo.end());
    return porSegundo[2];
}

TEST(MDFeBenchmark, DISABLED_Benchmark)
{
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    TZEDiMDFe componente;
    ConfigurarComponenteMDFe(componente, pasta);
    componente.Configuracoes().Arquivos().Salvar = false;
    componente.Configuracoes().Arquivos().setIniServicos(
        ArquivoServicosInstalado(QStringLiteral("ZEDiMDFeServicos")));
    Manifesto& m = componente.Manifestos.Add();
    exemplo::Rodoviario(m.MDFe, 50, 3);

    // Once with every check: the figures below are of a manifest that passes.
    m.Assinar();
    m.Validar();
    const QString assinado = m.XMLAssinado();
    EXPECT_EQ(VerificarComXmlsec1(assinado, QStringLiteral("infMDFe")), 0);
    std::printf("manifesto de 50 NF-e em 3 municípios, assinado: %lld bytes\n",
                static_cast<long long>(assinado.toUtf8().size()));

    const double completo = mediana([&] {
        m.Assinar();
        m.Validar();
    });
    // Signing alone: the signature put into a copy of the written tree each time (the copy is
    // timed apart and taken off).
    m.GerarXML();
    const XmlDocPtr original(xmlCopyDoc(m.XmlWriter.doc(), 1));
    const double copia = mediana([&] { XmlDocPtr c(xmlCopyDoc(original.get(), 1)); });
    TDFeSSL& ssl = componente.SSL();
    const double comCopia = mediana([&] {
        XmlDocPtr c(xmlCopyDoc(original.get(), 1));
        ssl.SSLXmlSignClass().AssinarDocumento(c.get(), "MDFe", "infMDFe");
    });
    const double assinatura = 1.0 / (1.0 / comCopia - 1.0 / copia);
    // Signing the written text, as a caller with a text in hand does: parsed, signed, written.
    const QString texto = m.XMLOriginal();
    const double assinaturaTexto = mediana(
        [&] { ssl.Assinar(texto, QStringLiteral("MDFe"), QStringLiteral("infMDFe"), {}, {}, {}, "Id"); });
    const double leitura = mediana([&] {
        mdfe::TMDFe lido;
        mdfe::TMDFeXmlReader(&lido).LerXml(assinado);
    });
    const double escrita = mediana([&] { m.XmlWriter.Escrever(); });
    const double assinar = mediana([&] { m.Assinar(); });
    const double conferencia = mediana([&] { m.Validar(); });

    std::printf("\n%-62s %10s\n", "por segundo, 1 núcleo (medianas de 5)", "medida");
    std::printf("%-62s %10.0f\n", "escritos, assinados e conferidos pela lista", completo);
    std::printf("%-62s %10.0f\n", "só a assinatura (na árvore do escritor)", assinatura);
    std::printf("%-62s %10.0f\n", "só a assinatura do texto (lê, assina, escreve)", assinaturaTexto);
    std::printf("%-62s %10.0f\n", "lidos de volta (texto assinado para o modelo)", leitura);
    std::printf("%-62s %10.0f\n", "  só a assinatura pela lista (escrita, QR Code, assinatura)", assinar);
    std::printf("%-62s %10.0f\n", "  só a escrita (árvore e texto)", escrita);
    std::printf("%-62s %10.0f\n", "  só a conferência pelos esquemas (documento e modal)", conferencia);
    std::printf("%-62s %10.2f\n", "tempo completo / tempo da assinatura (meta <= 1.5)",
                assinatura / completo);
    std::printf("%-62s %10.2f\n", "tempo completo / tempo da assinatura do texto",
                assinaturaTexto / completo);
    std::printf("%-62s %10.2f\n", "leitura / completo, em velocidade (meta >= 4)", leitura / completo);
}

// The writer alone over and over, for a profiler.
TEST(MDFeBenchmark, DISABLED_EscritaRepetida)
{
    mdfe::TMDFe m;
    exemplo::Rodoviario(m, 50, 3);
    mdfe::TMDFeXmlWriter w(m);
    std::printf("escritas por segundo: %.0f\n", PorSegundo([&] { w.GerarXml(); }, 5000));
}

} // namespace
