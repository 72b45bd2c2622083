// Figures, not checks: run on one core with
//   taskset -c N fiscal_nfe_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'
// It prints, side by side, notes of 20 items built, schema-checked and signed per second by the
// engine alone and through the component's note list (with each step's share), signing alone, and
// the RSA-2048 sign rate of `openssl speed` measured in the same run on the same core, each by
// processor time and by the wall clock (on a loaded machine they differ by the waits for the core);
// and the schema check of the signed note beside lxml's XMLSchema.validate (python3-lxml) on the same
// tree, in a child process on the same core. Each rate is the median of five rounds or more.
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
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// `openssl speed`'s RSA-2048 signatures per second, from a child process that inherits this
// process's core: by its processor time, or with `-elapsed` by the wall clock.
double velocidadeOpenSSL(bool relogio)
{
    QProcess p;
    QStringList argumentos{"speed", "-seconds", "1"};
    if (relogio)
        argumentos << "-elapsed";
    p.start("openssl", argumentos << "rsa2048");
    p.waitForFinished(60000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(rsa\s+2048 bits\s+\S+\s+\S+\s+([\d.]+))").match(saida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// lxml's schema check of the note, in a child process on this core: the schema compiled once, the
// note parsed once into lxml's tree, then XMLSchema.validate on that tree for one round of 0.6 s each
// time a line comes in, answered with the round's rate by processor time and by the wall clock. The
// rounds alternate with this process's own, so both meet the same load.
const char* const kValidacaoLxml = R"(
import sys, time
from lxml import etree
esquema = etree.XMLSchema(etree.parse(sys.argv[1]))
nota = etree.parse(sys.argv[2])
if not esquema.validate(nota):
    print('invalida', esquema.error_log, flush=True)
    sys.exit(1)
print('pronto', flush=True)
for _ in sys.stdin:
    n = 0
    c0, r0 = time.process_time(), time.perf_counter()
    while time.perf_counter() - r0 < 0.6:
        esquema.validate(nota)
        n += 1
    print(n / (time.process_time() - c0), n / (time.perf_counter() - r0), flush=True)
)";

class ValidacaoLxml
{
public:
    ValidacaoLxml(const QString& schema, const QByteArray& nota)
    {
        const QString arquivo = pasta_.filePath("nota.xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(nota) != nota.size()) {
            Falha = "não gravou a nota";
            return;
        }
        f.close();
        // Debian's own interpreter carries python3-lxml; another one first in the PATH may not.
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        p_.start(python, {"-c", kValidacaoLxml, schema, arquivo});
        if (linha() != "pronto")
            Falha = QString::fromUtf8(p_.readAllStandardError()).trimmed();
    }
    ~ValidacaoLxml()
    {
        p_.closeWriteChannel();
        p_.waitForFinished(10000);
    }
    bool Pronta() const { return Falha.isEmpty(); }
    Taxa Rodada()
    {
        p_.write("r\n");
        const QStringList v = linha().split(' ');
        return v.size() == 2 ? Taxa{v[0].toDouble(), v[1].toDouble()} : Taxa{};
    }
    QString Falha;

private:
    QString linha()
    {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(120000))
                return {};
        return QString::fromUtf8(p_.readLine()).trimmed();
    }

    QTemporaryDir pasta_;
    QProcess p_;
};

// Rounds of two measures taken in turn; each figure is the median of its rounds and the ratio the
// median of the rounds' ratios.
struct Rodadas
{
    std::vector<double> cpu, relogio, outroCpu, outroRelogio, razaoCpu, razaoRelogio;
    void Somar(const Taxa& nossa, const Taxa& outra)
    {
        cpu.push_back(nossa.cpu);
        relogio.push_back(nossa.relogio);
        outroCpu.push_back(outra.cpu);
        outroRelogio.push_back(outra.relogio);
        razaoCpu.push_back(outra.cpu > 0 ? nossa.cpu / outra.cpu : 0);
        razaoRelogio.push_back(outra.relogio > 0 ? nossa.relogio / outra.relogio : 0);
    }
    Taxa Nossa() const { return {Mediana(cpu), Mediana(relogio)}; }
    Taxa Outra() const { return {Mediana(outroCpu), Mediana(outroRelogio)}; }
    Taxa Razao() const { return {Mediana(razaoCpu), Mediana(razaoRelogio)}; }
};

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

    // The machine is shared: the notes and openssl take turns, five rounds of each, and the goal's
    // ratio is the median of the rounds' ratios (openssl by its processor time beside ours, and by
    // the wall clock beside ours).
    Rodadas notasEOpenSSL;
    for (int i = 0; i < 5; ++i) {
        const Taxa o{velocidadeOpenSSL(false), velocidadeOpenSSL(true)};
        notasEOpenSSL.Somar(TaxaPorSegundo([&] { umaNota(false); }, 600), o);
    }
    const Taxa notas = notasEOpenSSL.Nossa();
    const Taxa openssl = notasEOpenSSL.Outra();
    const Taxa lista = TaxaMediana([&] {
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
    const Taxa escrita = TaxaMediana([&] {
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
    // The schema asks for the signature: the checks are timed on the signed note, so each run
    // walks the whole document instead of stopping at the first missing element.
    const QByteArray assinadaBytes = [&] {
        XmlDocPtr c(xmlCopyDoc(original.get(), 1));
        return ssl.AssinarDocumento(c.get(), "NFe", "infNFe").toUtf8();
    }();
    const XmlDocPtr assinado = LerXmlSeguro(assinadaBytes, erro);
    {
        QString m;
        EXPECT_TRUE(ValidarDocumentoComSchema(assinado.get(), schema, m)) << m.toStdString();
    }
    // The check of the signed note and lxml's of the same note take turns, five rounds of each.
    const auto conferir = [&] {
        QString m;
        ValidarDocumentoComSchema(assinado.get(), schema, m);
    };
    Rodadas conferenciaELxml;
    ValidacaoLxml lxml(schema, assinadaBytes);
    for (int i = 0; i < 5 && lxml.Pronta(); ++i) {
        const Taxa nossa = TaxaPorSegundo(conferir, 600);
        conferenciaELxml.Somar(nossa, lxml.Rodada());
    }
    const Taxa validacao = lxml.Pronta() ? conferenciaELxml.Nossa() : TaxaMediana(conferir);
    // The same check in the other ways libxml2 offers, on one compiled schema: the tree with a
    // validation context made for each note (as the program does) or one kept for all of them,
    // and the text checked while it is parsed (the schema's SAX handler plugged into the parser).
    xmlSchemaParserCtxtPtr contextoEsquema = xmlSchemaNewParserCtxt(schema.toUtf8().constData());
    xmlSchemaPtr compilado = xmlSchemaParse(contextoEsquema);
    xmlSchemaFreeParserCtxt(contextoEsquema);
    ASSERT_NE(compilado, nullptr);
    const auto validarTexto = [&] {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(compilado);
        xmlParserInputBufferPtr entrada = xmlParserInputBufferCreateMem(
            assinadaBytes.constData(), int(assinadaBytes.size()), XML_CHAR_ENCODING_UTF8);
        const int r = xmlSchemaValidateStream(v, entrada, XML_CHAR_ENCODING_UTF8, nullptr, nullptr);
        xmlSchemaFreeValidCtxt(v);
        return r;
    };
    xmlSchemaValidCtxtPtr contextoGuardado = xmlSchemaNewValidCtxt(compilado);
    EXPECT_EQ(xmlSchemaValidateDoc(contextoGuardado, assinado.get()), 0);
    EXPECT_EQ(validarTexto(), 0);
    const Taxa arvoreContextoGuardado =
        TaxaMediana([&] { xmlSchemaValidateDoc(contextoGuardado, assinado.get()); });
    const Taxa textoAoLer = TaxaMediana([&] { validarTexto(); });
    // The program's check of the signed text, as a note read from a file is checked: the text read
    // straight into the acceptor, with no tree.
    {
        QString m;
        EXPECT_TRUE(ValidarXmlComSchema(assinadaBytes, schema, m)) << m.toStdString();
    }
    const Taxa textoDoPrograma = TaxaMediana([&] {
        QString m;
        ValidarXmlComSchema(assinadaBytes, schema, m);
    });
    // The same text read into a tree and the tree checked, as the program checked a text before.
    const Taxa textoEmArvore = TaxaMediana([&] {
        QString m, e;
        const XmlDocPtr d = LerXmlSeguro(assinadaBytes, e);
        ValidarDocumentoComSchema(d.get(), schema, m);
    });
    xmlSchemaFreeValidCtxt(contextoGuardado);
    xmlSchemaFree(compilado);
    // Signing alone: the signature put into a copy of the written tree each time (the copy is
    // timed apart and taken off); writing the text is the writer's part.
    const Taxa copia = TaxaMediana([&] { XmlDocPtr c(xmlCopyDoc(original.get(), 1)); });
    const Taxa assinaturaArvore = TaxaMediana([&] {
        XmlDocPtr c(xmlCopyDoc(original.get(), 1));
        ssl.SSLXmlSignClass().AssinarDocumento(c.get(), "NFe", "infNFe");
    });
    const auto semCopia = [](double comCopia, double soCopia) {
        return 1.0 / (1.0 / comCopia - 1.0 / soCopia);
    };
    const Taxa soAssinatura{semCopia(assinaturaArvore.cpu, copia.cpu),
                            semCopia(assinaturaArvore.relogio, copia.relogio)};
    const Taxa assinaturaTexto = TaxaMediana([&] { ssl.Assinar(xml, "NFe", "infNFe", "", "", "", "Id"); });
    const Taxa rsa = TaxaMediana([&] { ssl.CalcHash("abc", dgstSHA1, outBinary, true); });
    // Each figure against openssl's on the same basis: processor time, and wall clock.
    std::printf("\n%-58s %10s %8s %10s %8s\n", "por segundo, 1 núcleo", "CPU", "/openssl", "relógio",
                "/openssl");
    const auto linha = [&](const char* o, const Taxa& v) {
        std::printf("%-58s %10.0f %8.2f %10.0f %8.2f\n", o, v.cpu,
                    openssl.cpu > 0 ? v.cpu / openssl.cpu : 0.0, v.relogio,
                    openssl.relogio > 0 ? v.relogio / openssl.relogio : 0.0);
    };
    linha("openssl speed rsa2048 (assinaturas; 5 rodadas)", openssl);
    linha("RSA-2048 pelo provedor (CalcHash)", rsa);
    linha("NF-e de 20 itens montadas, conferidas e assinadas", notas);
    linha("as mesmas pela lista de notas (montar, assinar, conferir)", lista);
    const Taxa razaoNotas = notasEOpenSSL.Razao();
    std::printf("%-58s %10.2f %19.2f\n", "NF-e / openssl, mediana das rodadas (meta >= 0.70)", razaoNotas.cpu,
                razaoNotas.relogio);
    std::printf("%-58s %10.3f\n", "lista / motor (tempo por nota; meta <= 1.10)", notas.cpu / lista.cpu);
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
    linha("  a mesma, um contexto de validação para todas", arvoreContextoGuardado);
    linha("  a mesma ao ler o texto (xmlSchemaValidateStream)", textoAoLer);
    linha("  a do programa sobre o texto (ValidarXmlComSchema)", textoDoPrograma);
    linha("  o texto lido em árvore e a árvore conferida", textoEmArvore);
    if (lxml.Pronta()) {
        linha("lxml XMLSchema.validate (a mesma nota, mesmo núcleo)", conferenciaELxml.Outra());
        const Taxa razao = conferenciaELxml.Razao();
        std::printf("%-58s %10.2f %19.2f\n", "conferência / lxml, mediana das rodadas (meta >= 1.50)",
                    razao.cpu, razao.relogio);
    } else {
        std::printf("lxml não mediu (python3-lxml): %s\n", lxml.Falha.toUtf8().constData());
    }
    std::printf("%-58s %10lld\n", "  (bytes da nota assinada conferida)",
                static_cast<long long>(assinadaBytes.size()));
}

} // namespace
