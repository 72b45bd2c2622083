// Figures, not checks: run on one core with
//   taskset -c N fiscal_nfe_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'
// It prints, side by side, notes of 20 items built, schema-checked and signed per second by the
// engine alone and through the component's note list (with each step's share), signing alone, and
// the RSA-2048 sign rate of `openssl speed` measured in the same run on the same core.
#include "notas_exemplo.h"
#include "support/componente_teste.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"
#include "support/medida_teste.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// `openssl speed`'s RSA-2048 signatures per second, from a child process that inherits this
// process's core.
double velocidadeOpenSSL()
{
    QProcess p;
    p.start("openssl", {"speed", "-seconds", "3", "rsa2048"});
    p.waitForFinished(60000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(rsa\s+2048 bits\s+\S+\s+\S+\s+([\d.]+))").match(saida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A 20-item sale is built from the model, written with the schema check of the writer (on its own
// tree, before signing, as issuing does), signed in the writer's tree and written out once.
TEST(NFeBenchmark, DISABLED_Benchmark)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    const QString schema = QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/nfe_v4.00.xsd");

    auto umaNota = [&](bool conferir) {
        nfe::TNFe nota;
        exemplo::VendaComItens(nota, 20);
        nota.Signature.Clear();
        nfe::TNFeXmlWriter w(nota);
        w.Opcoes.ArquivoSchema = schema.toStdString();
        w.GerarXml();
        const QString assinada = ssl.AssinarDocumento(w.documento(), "NFe", "infNFe");
        if (conferir) {
            for (const auto& a : w.ListaDeAlertas)
                ADD_FAILURE() << a;
            QString erro;
            EXPECT_TRUE(ValidarXmlComSchema(assinada.toUtf8(), schema, erro)) << erro.toStdString();
            EXPECT_TRUE(ssl.ValidarAssinatura(assinada, erro, "infNFe")) << erro.toStdString();
            std::printf("nota de 20 itens assinada: %lld bytes\n",
                        static_cast<long long>(assinada.toUtf8().size()));
        }
    };
    umaNota(true);
    umaNota(false);

    // The same note through the component's list: built, signed in the writer's tree, read back and
    // checked against the schema, nothing saved.
    QTemporaryDir pasta;
    TZEDiNFe componente;
    ConfigurarComponente(componente, pasta);
    componente.Configuracoes().Arquivos().Salvar = false;
    auto pelaLista = [&](NotaFiscal*& nota) {
        componente.NotasFiscais.Clear();
        nota = &componente.NotasFiscais.Add();
        exemplo::VendaComItens(nota->NFe, 20);
        nota->NFe.Signature.Clear();
    };
    {
        NotaFiscal* n = nullptr;
        pelaLista(n);
        n->Assinar();
        n->Validar();
        QString erro;
        EXPECT_TRUE(ssl.ValidarAssinatura(n->XMLAssinadoDaNota(), erro, "infNFe")) << erro.toStdString();
    }

    // The machine is shared: openssl is measured before and after, and the ratios take the mean.
    const double opensslAntes = velocidadeOpenSSL();
    const double notas = PorSegundo([&] { umaNota(false); });
    const double lista = PorSegundo([&] {
        NotaFiscal* n = nullptr;
        pelaLista(n);
        n->Assinar();
        n->Validar();
    });
    // The steps of the list, each timed on its own over the same run.
    qint64 tModelo = 0, tAssinar = 0, tValidar = 0, tMontar = 0;
    int voltas = 0;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 3000) {
        QElapsedTimer t;
        t.start();
        NotaFiscal* n = nullptr;
        pelaLista(n);
        tModelo += t.nsecsElapsed();
        t.restart();
        n->GerarXML();
        tMontar += t.nsecsElapsed();
        t.restart();
        n->Assinar();
        tAssinar += t.nsecsElapsed();
        t.restart();
        n->Validar();
        tValidar += t.nsecsElapsed();
        ++voltas;
    }

    nfe::TNFe nota;
    exemplo::VendaComItens(nota, 20);
    nota.Signature.Clear();
    const double escrita = PorSegundo([&] {
        nfe::TNFeXmlWriter w(nota);
        w.GerarXml();
        w.SaveToString();
    });
    nfe::TNFeXmlWriter w(nota);
    w.GerarXml();
    const QString xml = QString::fromStdString(w.SaveToString());
    const QByteArray bytes = xml.toUtf8();
    QString erro;
    const XmlDocPtr original = LerXmlSeguro(bytes, erro);
    const double validacao = PorSegundo([&] {
        QString m;
        ValidarDocumentoComSchema(original.get(), schema, m);
    });
    // Signing alone: the signature put into a copy of the written tree each time (the copy is
    // timed apart and taken off); writing the text is the writer's part.
    const double copia = PorSegundo([&] { XmlDocPtr c(xmlCopyDoc(original.get(), 1)); });
    const double assinaturaArvore = PorSegundo([&] {
        XmlDocPtr c(xmlCopyDoc(original.get(), 1));
        ssl.SSLXmlSignClass().AssinarDocumento(c.get(), "NFe", "infNFe");
    });
    const double soAssinatura = 1.0 / (1.0 / assinaturaArvore - 1.0 / copia);
    const double assinaturaTexto = PorSegundo([&] { ssl.Assinar(xml, "NFe", "infNFe", "", "", "", "Id"); });
    const double rsa = PorSegundo([&] { ssl.CalcHash("abc", dgstSHA1, outBinary, true); });
    const double opensslDepois = velocidadeOpenSSL();
    const double openssl = (opensslAntes + opensslDepois) / 2;

    std::printf("\n%-58s %10s %8s\n", "por segundo, 1 núcleo", "medida", "/openssl");
    const auto linha = [&](const char* o, double v) {
        std::printf("%-58s %10.0f %8.2f\n", o, v, openssl > 0 ? v / openssl : 0.0);
    };
    std::printf("%-58s %10.0f\n", "openssl speed rsa2048 (assinaturas), antes", opensslAntes);
    std::printf("%-58s %10.0f\n", "openssl speed rsa2048 (assinaturas), depois", opensslDepois);
    linha("openssl speed rsa2048 (assinaturas), média", openssl);
    linha("RSA-2048 pelo provedor (CalcHash)", rsa);
    linha("NF-e de 20 itens montadas, conferidas e assinadas", notas);
    linha("as mesmas pela lista de notas (montar, assinar, conferir)", lista);
    std::printf("%-58s %10.3f\n", "lista / motor (tempo por nota; meta <= 1.10)", notas / lista);
    // The signing step writes the tree again: the writing is taken from the separate one.
    const double porVolta = double(tModelo + tAssinar + tValidar) / 100.0;
    std::printf("%-58s %9.1f%%\n", "  parte do modelo preenchido", tModelo / porVolta);
    std::printf("%-58s %9.1f%%\n", "  parte da montagem do XML", tMontar / porVolta);
    std::printf("%-58s %9.1f%%\n", "  parte da assinatura e da leitura dos valores",
                (tAssinar - tMontar) / porVolta);
    std::printf("%-58s %9.1f%%\n", "  parte da conferência pelo esquema", tValidar / porVolta);
    std::printf("%-58s %10d\n", "  (voltas medidas por etapa)", voltas);
    linha("só a assinatura (na árvore do escritor)", soAssinatura);
    linha("só a assinatura (do texto: lê, assina, escreve)", assinaturaTexto);
    linha("só a escrita do XML (montagem e texto)", escrita);
    linha("só a conferência pelo esquema (árvore em memória)", validacao);
}

} // namespace
