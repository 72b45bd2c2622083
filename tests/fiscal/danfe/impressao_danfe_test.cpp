// The DANFE on paper and in the preview: several notes as one job with the pages of each numbered
// from 1, the preview's print button, the printer dialog, PDF files and streams of several notes, and
// a print that cannot reach its printer.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "fiscal/nfe/component/nfe_exception.h"
#include "notas_exemplo.h"

#include <QBuffer>
#include <QProcess>

namespace {

// Prints through a CUPS queue whose output is captured, or into PDF files and streams, and reads
// the result back as text, bar codes, page counts and document info. Printing tests obtain the
// queue from FilaDeCaptura, load notes, point danfe.Impressora at NomeFila() and then print. Notes
// pile up in nfe.NotasFiscais; nullptr prints all of them, while a note's NFe prints that one
// alone. The shared dialogos object records previews and printer dialogs, and its flags decide how
// they are answered.
class ImpressaoDanfe : public ImpressosTeste
{
public:
    // Three notes, the second running onto a second page.
    void tresNotas()
    {
        NotaAutorizada(501);
        NotaAutorizada(502, [](nfe::TNFe& n) {
            // Reaches 4,090 characters: 10 words of 12, 90 of 13 and 200 of 14, each counted with
            // its space. The page counts below depend on this text overflowing the first sheet.
            std::string t;
            for (int i = 0; i < 300; ++i)
                t += "informacao" + std::to_string(i) + " ";
            n.InfAdic.infCpl = t;
        });
        NotaAutorizada(503);
    }
    // Counts the non-empty lines lpstat prints, one per job. With "-W all" completed jobs count
    // too, so a job that has already left the queue cannot pass for one never sent.
    static int Trabalhos(const QString& fila)
    {
        QProcess lpstat;
        lpstat.start("lpstat", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-W", "all", "-o", fila});
        lpstat.waitForFinished(30000);
        return int(QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
    }
    static QString TextoDoTrabalho(const QString& pasta, const QByteArray& pdf)
    {
        return TextoCorridoDoPdf(GravarArquivo(pasta, "trabalho.pdf", pdf));
    }
};

TEST_F(ImpressaoDanfe, VariasNotasNumTrabalhoComPaginasNumeradasPorNota)
{
    const QString saida = FilaDeCaptura();
    tresNotas();
    danfe.Impressora = NomeFila();
    danfe.ImprimirDANFE(nullptr);
    const QByteArray pdf = AguardarTrabalho(saida);
    // Stops here if the capture is not a PDF, since every later check parses it as one.
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    const QString arquivo = GravarArquivo(Pasta(), "trabalho.pdf", pdf);
    EXPECT_EQ(PaginasDoPdf(arquivo), 4);
    // Sheets 1 to 4 of the job: note 501, both pages of 502, then 503, whose numbering starts
    // again.
    const QStringList folhas{"fl. 1/1", "fl. 1/2", "fl. 2/2", "fl. 1/1"};
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(TextoCorridoDoPdf(arquivo, p).contains(folhas[p - 1])) << p;
    EXPECT_TRUE(CodigosDoPdf(arquivo, 4).contains("CODE-128:" + nfe.NotasFiscais[2].ChaveNumerica()));
    EXPECT_TRUE(dialogos->previas.empty());
}

TEST_F(ImpressaoDanfe, PreviaMostraOTrabalhoESeuBotaoImprime)
{
    const QString saida = FilaDeCaptura();
    tresNotas();
    danfe.Impressora = NomeFila();
    danfe.MostraPreview = true;
    danfe.ImprimirDANFE(nullptr);
    ASSERT_EQ(dialogos->previas.size(), 1u);
    EXPECT_EQ(dialogos->previas[0].titulo, "DANFe");
    EXPECT_EQ(dialogos->previas[0].paginas, 4);
    // Showing the preview must not queue anything by itself.
    EXPECT_EQ(Trabalhos(NomeFila()), 0);
    // Printed from the preview.
    dialogos->imprimirNaPrevia = true;
    // MostraPreview is still on, so this job can only come from the preview's button; 501 stays
    // loaded but must not appear.
    danfe.ImprimirDANFE(&nfe.NotasFiscais[1].NFe);
    const QString texto = TextoDoTrabalho(Pasta(), AguardarTrabalho(saida));
    EXPECT_TRUE(texto.contains("fl. 2/2"));
    EXPECT_TRUE(texto.contains("Nº 000.000.502"));
    EXPECT_FALSE(texto.contains("Nº 000.000.501"));
}

TEST_F(ImpressaoDanfe, DialogoDaImpressoraCanceladoNaoImprime)
{
    const QString saida = FilaDeCaptura();
    NotaAutorizada(511);
    danfe.Impressora = NomeFila();
    danfe.MostraSetup = true;
    dialogos->aceitarImpressora = false;
    danfe.ImprimirDANFE(nullptr);
    EXPECT_EQ(dialogos->dialogosDeImpressora, 1);
    EXPECT_EQ(Trabalhos(NomeFila()), 0);
    dialogos->aceitarImpressora = true;
    danfe.setNumCopias(2);
    danfe.ImprimirDANFE(nullptr);
    // The counter runs on: one refused dialog plus one accepted.
    EXPECT_EQ(dialogos->dialogosDeImpressora, 2);
    EXPECT_TRUE(AguardarTrabalho(saida).startsWith("%PDF"));
}

TEST_F(ImpressaoDanfe, PdfDeCadaNotaCarregadaEmArquivosOuNumStream)
{
    NotaAutorizada(521);
    NotaAutorizada(522);
    const QString chave1 = nfe.NotasFiscais[0].ChaveNumerica(), chave2 = nfe.NotasFiscais[1].ChaveNumerica();
    danfe.setPathPDF(Pasta("pdf"));
    danfe.ImprimirDANFEPDF(nullptr);
    // One path per note, in loading order, joined by CR LF.
    EXPECT_EQ(danfe.ArquivoPDF(),
              Pasta("pdf") + "/" + chave1 + "-nfe.pdf\r\n" + Pasta("pdf") + "/" + chave2 + "-nfe.pdf");
    EXPECT_EQ(danfe.IndiceNotaImpressao, 0);
    const QString info = InfoDoPdf(Pasta("pdf") + "/" + chave1 + "-nfe.pdf");
    EXPECT_TRUE(info.contains("DANFE - Nota fiscal nº 000.000.521")) << info.toStdString();
    // One name for both: the second replaces the first.
    danfe.setNomeDocumento("danfe");
    danfe.ImprimirDANFEPDF(nullptr);
    // The shared path is still listed once per note.
    EXPECT_EQ(danfe.ArquivoPDF(), Pasta("pdf") + "/danfe.pdf\r\n" + Pasta("pdf") + "/danfe.pdf");
    EXPECT_TRUE(TextoCorridoDoPdf(Pasta("pdf/danfe.pdf")).contains("Nº 000.000.522"));
    // Turns "000.000.521" into "521", and stays off for the stream below.
    danfe.FormatarNumeroDocumento = false;
    danfe.ImprimirDANFEPDF(&nfe.NotasFiscais[0].NFe);
    EXPECT_TRUE(InfoDoPdf(Pasta("pdf/danfe.pdf")).contains("DANFE - Nota fiscal nº 521"));

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // Old bytes at the start show that the PDF replaces the content instead of following it.
    stream.write("conteúdo anterior");
    danfe.ImprimirDANFEPDF(&stream, nullptr);
    ASSERT_TRUE(stream.data().startsWith("%PDF"));
    const QString texto = TextoCorridoDoPdf(GravarArquivo(Pasta(), "stream.pdf", stream.data()));
    // Like the shared file name, the stream ends up holding the last note alone.
    EXPECT_TRUE(texto.contains("Nº 522"));
    EXPECT_FALSE(texto.contains("Nº 521"));
}

TEST_F(ImpressaoDanfe, ImpressaoQueNaoChegaAImpressoraEhInformada)
{
    const QString saida = FilaDeCaptura();
    NotaAutorizada(531);
    // A queue that refuses jobs: the print raises instead of passing for printed.
    ASSERT_EQ(QProcess::execute("cupsreject", {"-h", qEnvironmentVariable("CUPS_SERVER"), NomeFila()}), 0);
    danfe.Impressora = NomeFila();
    try {
        danfe.ImprimirDANFE(nullptr);
        ADD_FAILURE() << "a refused job passed for printed";
    } catch (const EZEDiNFeException& e) {
        // Compares only up to the colon, leaving the reason after it unchecked.
        EXPECT_TRUE(e.Mensagem().startsWith("Não foi possível imprimir " +
                                            nfe.NotasFiscais[0].ChaveNumerica() + " na impressora " +
                                            NomeFila() + ":"))
            << e.Mensagem().toStdString();
    }
    // A PDF that cannot be written leaves nothing behind and says so.
    danfe.setPathPDF("/proc/nao-gravavel");
    // Not even root can create files under /proc, so this fails whichever user runs the tests.
    EXPECT_THROW(danfe.ImprimirDANFEPDF(nullptr), EZEDiDFeException);
    (void)saida;
}

} // namespace
