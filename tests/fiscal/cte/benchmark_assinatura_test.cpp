// Figures, not checks: run on one core with
//   taskset -c N fiscal_cte_tests --gtest_also_run_disabled_tests
//   --gtest_filter='*DISABLED_AssinaturaEValidacao'
// It prints how many road CT-e carrying 50 NF-e keys the document list builds, signs, gives a QR
// code and checks against the schemas per second (schemas and key loaded once), beside the bare
// XML signature of the same document and a raw RSA-2048 signature with the same key.
#include "exemplos_cte.h"
#include "support/componente_cte_teste.h"
#include "support/medida_teste.h"

#include "fiscal/dfe/xml_seguro.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(CTeBenchmark, DISABLED_AssinaturaEValidacao)
{
    QTemporaryDir pasta;
    TZEDiCTe componente;
    ConfigurarCTe(componente, pasta);
    componente.Configuracoes().Arquivos().Salvar = false;
    Conhecimento& d = componente.Conhecimentos.Add();
    exemplo::CTeRodoviarioComNotas(d.CTe, 50);
    d.Assinar();
    d.Validar();
    EXPECT_EQ(VerificarAssinatura(d.XMLAssinado(), "infCte"), QString());
    std::printf("CT-e rodoviário com 50 chaves de NF-e assinado: %lld bytes\n",
                static_cast<long long>(d.XMLAssinado().toUtf8().size()));

    TDFeSSL& ssl = componente.SSL();
    d.GerarXML();
    const QString xml = d.XMLOriginal();
    QString erro;
    const XmlDocPtr original = LerXmlSeguro(xml.toUtf8(), erro);

    const Taxa completo = TaxaPorSegundo([&] {
        d.Assinar();
        d.Validar();
    });
    const Taxa comTexto = TaxaPorSegundo([&] {
        d.Assinar();
        d.Validar();
        d.XMLAssinado();
    });
    const Taxa soMontarEAssinar = TaxaPorSegundo([&] { d.Assinar(); });
    const Taxa copia = TaxaPorSegundo([&] { XmlDocPtr c(xmlCopyDoc(original.get(), 1)); });
    const Taxa assinaturaArvore = TaxaPorSegundo([&] {
        XmlDocPtr c(xmlCopyDoc(original.get(), 1));
        ssl.AssinarDocumento(c.get(), "CTe", "infCte");
    });
    const auto semCopia = [](double comCopia, double soCopia) {
        return 1.0 / (1.0 / comCopia - 1.0 / soCopia);
    };
    const Taxa soAssinatura{semCopia(assinaturaArvore.cpu, copia.cpu),
                            semCopia(assinaturaArvore.relogio, copia.relogio)};
    const Taxa assinaturaTexto = TaxaPorSegundo([&] { ssl.Assinar(xml, "CTe", "infCte"); });
    const Taxa rsa = TaxaPorSegundo([&] { ssl.CalcHash("abc", dgstSHA1, outBinary, true); });

    std::printf("\n%-62s %10s %10s\n", "por segundo, 1 núcleo", "CPU", "relógio");
    const auto linha = [](const char* o, const Taxa& v) {
        std::printf("%-62s %10.0f %10.0f\n", o, v.cpu, v.relogio);
    };
    linha("RSA-2048 pelo provedor (CalcHash), mesma chave", rsa);
    linha("CT-e montado, assinado, com QR code e conferido (meta >= 1000)", completo);
    linha("  o mesmo e o texto assinado escrito", comTexto);
    linha("  o mesmo sem a conferência pelos esquemas nem o texto", soMontarEAssinar);
    linha("só a assinatura do texto do mesmo CT-e (lê, assina, escreve)", assinaturaTexto);
    linha("só a assinatura na árvore (sem ler nem escrever)", soAssinatura);
    std::printf("%-62s %10.2f %10.2f\n", "tempo do completo / tempo da assinatura do texto (meta <= 1.5)",
                assinaturaTexto.cpu / completo.cpu, assinaturaTexto.relogio / completo.relogio);
    std::printf("%-62s %10.2f %10.2f\n", "completo / RSA puro", completo.cpu / rsa.cpu,
                completo.relogio / rsa.relogio);
}
