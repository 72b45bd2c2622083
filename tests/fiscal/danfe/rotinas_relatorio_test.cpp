// The routines that carry a printout's settings into its report: PDF file names and folders, the
// logo, texts shrunk or spread to a width, and the printer of a job.

#include "support/ambiente_impressos.h"

#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/dfe_exception.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class RotinasRelatorio : public ImpressosTeste
{
};

TEST_F(RotinasRelatorio, ArquivoPdfSemPastaVaiParaAInstalacaoEPastaQueNaoSeCriaEhRecusada)
{
    TZEDiDFeReport r;
    // The blanks around the name are trimmed, and a name without a folder lands in the folder
    // Pasta() returns.
    EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(r, " nota.pdf "), QDir(Pasta()).filePath("nota.pdf"));
    // The call itself creates the missing folders a and b, as the next check confirms.
    EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(r, Pasta("a/b/nota.pdf")), Pasta("a/b/nota.pdf"));
    EXPECT_TRUE(QDir(Pasta("a/b")).exists());
    try {
        // Blanks alone count as no file name and raise an error instead of producing a path.
        TDFeReportFortes::AjustarFiltroPDF(r, "   ");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Erro ao gerar PDF. Arquivo não informado");
    }
    // A folder under a plain file cannot be made.
    QFile arquivo(Pasta("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    try {
        // The message names the folder that could not be made, not the PDF's full path.
        TDFeReportFortes::AjustarFiltroPDF(r, Pasta("arquivo/sub/nota.pdf"));
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  "Erro ao gerar PDF. Diretório: " + Pasta("arquivo/sub") + " não pode ser criado");
    }
}

TEST_F(RotinasRelatorio, LogoDeArquivoOuDosProprioBytesENadaDoQueNaoEhImagem)
{
    // The same drawing is kept as a file and as PNG bytes in memory, so both ways of loading must
    // give a 20 x 10 image.
    QImage desenho(20, 10, QImage::Format_RGB32);
    desenho.fill(Qt::red);
    ASSERT_TRUE(desenho.save(Pasta("logo.png")));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    desenho.save(&buffer, "PNG");

    QImage imagem;
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(imagem, Pasta("logo.png")));
    EXPECT_EQ(imagem.size(), QSize(20, 10));
    // The text argument carries either a path or the picture's bytes. Latin-1 turns each byte into
    // one character of the same value, so the binary data survives; UTF-8 would spoil it.
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(imagem, QString::fromLatin1(bytes)));
    EXPECT_EQ(imagem.size(), QSize(20, 10));
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(imagem, "nem arquivo nem imagem"));
    // A failed load clears the image, which still held the 20 x 10 logo from the call before.
    EXPECT_TRUE(imagem.isNull());
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(imagem, "   "));

    report::ReportElement logo;
    logo.rect = QRectF(5, 5, 50, 50);
    // An empty configuration leaves the frame where the layout put it.
    TDFeReportFortes::AjustarLogo(logo, {});
    EXPECT_EQ(logo.rect, QRectF(5, 5, 50, 50));
    EXPECT_EQ(logo.pictureAspect, Qt::IgnoreAspectRatio) << "stretched by default";
    // One measure is enough to replace the whole frame: with just the width given, left, top and
    // height become zero, and the old 5, 5, 50, 50 is dropped.
    TDFeReportFortes::AjustarLogo(logo, {.Largura = 100, .Dimensionar = true});
    EXPECT_EQ(logo.rect, QRectF(0, 0, 100, 0));
    EXPECT_EQ(logo.pictureAspect, Qt::KeepAspectRatio);
}

// A logo neither scaled nor stretched keeps its own size at the image's top left, cut where it
// passes the image; scaled or stretched it fills the image's frame.
TEST_F(RotinasRelatorio, LogoSemDimensionarNemEsticarFicaNoSeuTamanho)
{
    // A drawing size and a configuration, with the frame and the picture size expected from them.
    // The starting frame is always 50 x 50 at 5, 5.
    struct Caso
    {
        QSize desenho;
        TExpandeLogoMarcaConfig config;
        QRectF quadro;
        QSize imagem;
    };
    // A 20 x 10 drawing shrinks the frame to its own size, while an 80 x 60 one is cut to 50 x 50.
    // In the third case the frame first moves to 2, 3 with 40 x 30, then shrinks to 20 x 10. The
    // last two keep frame and picture whole.
    const Caso casos[] = {
        {{20, 10}, {.Dimensionar = false, .Esticar = false}, {5, 5, 20, 10}, {20, 10}},
        {{80, 60}, {.Dimensionar = false, .Esticar = false}, {5, 5, 50, 50}, {50, 50}},
        {{20, 10},
         {.Altura = 30, .Esquerda = 2, .Topo = 3, .Largura = 40, .Dimensionar = false, .Esticar = false},
         {2, 3, 20, 10},
         {20, 10}},
        {{20, 10}, {.Dimensionar = true, .Esticar = false}, {5, 5, 50, 50}, {20, 10}},
        {{20, 10}, {.Dimensionar = false, .Esticar = true}, {5, 5, 50, 50}, {20, 10}},
    };
    for (const Caso& c : casos) {
        QImage desenho(c.desenho, QImage::Format_RGB32);
        desenho.fill(Qt::blue);
        // One red pixel in the blue corner marks the top left; a cut taken from the middle would
        // lose it.
        desenho.setPixel(0, 0, qRgb(255, 0, 0));
        report::ReportElement logo;
        logo.kind = report::ElementKind::Picture;
        logo.picture = desenho;
        logo.rect = QRectF(5, 5, 50, 50);
        TDFeReportFortes::AjustarLogo(logo, c.config);
        EXPECT_EQ(logo.rect, c.quadro) << c.desenho.width() << "x" << c.desenho.height();
        EXPECT_EQ(logo.picture.size(), c.imagem) << c.desenho.width() << "x" << c.desenho.height();
        // The part shown is the picture's top left.
        EXPECT_EQ(logo.picture.pixel(0, 0), qRgb(255, 0, 0));
    }
}

TEST_F(RotinasRelatorio, TextoEncolheAteCaberEColunasSeEspalhamAteALargura)
{
    report::ReportElement memo;
    memo.font = QFont("Arial");
    memo.font.setPointSize(12);
    memo.text = "Curto";
    memo.rect = QRectF(0, 0, 300, 20);
    // The second argument is the smallest size allowed. Text that already fits keeps its 12
    // points.
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 5);
    EXPECT_EQ(memo.font.pointSize(), 12);
    // Far too wide for 300 at a readable size: shrinking stops at the minimum of 5.
    memo.text = QString(200, 'W');
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 5);
    EXPECT_EQ(memo.font.pointSize(), 5);
    memo.text = QString(30, 'W');
    // The call before left the font at 5, so it is put back to 12; otherwise the check for a size
    // below 12 would pass without any shrinking.
    memo.font.setPointSize(12);
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 5);
    EXPECT_LT(memo.font.pointSize(), 12);
    EXPECT_LE(TDFeReportFortes::LarguraTexto(memo.text, memo.font), 300);

    // Bars mark the column breaks. Each becomes at least one blank, and spare width is handed out
    // from the right.
    const QString legenda = "#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total";
    // Two characters more than the text's 40: the last two separators take the extra blank.
    EXPECT_EQ(TDFeReportFortes::EspalharColunas(legenda, 42),
              QString::fromUtf8("# Cód Descrição Qtd Un  Vl Unit.  Vl Total"));
    // Without a bar there is nothing to spread, so the 11 characters are padded with three blanks
    // at the end.
    EXPECT_EQ(TDFeReportFortes::EspalharColunas("sem colunas", 14), "sem colunas   ");
    QFont fonte("Arial");
    fonte.setPointSize(7);
    // Two widths with room to spare. The line must stay strictly below the width, measured in the
    // given font and not counted in characters.
    for (double largura : {250.0, 400.0}) {
        const QString linha = TDFeReportFortes::AjustarColunasLargura(legenda, largura, fonte);
        EXPECT_FALSE(linha.contains('|'));
        EXPECT_LT(TDFeReportFortes::LarguraTexto(linha, fonte), largura) << largura;
        // The longest such line: one more character would not fit.
        EXPECT_GE(TDFeReportFortes::LarguraTexto(
                      TDFeReportFortes::EspalharColunas(legenda, int(linha.size()) + 1), fonte),
                  largura)
            << largura;
    }
    // Narrower than the text itself, or no width at all: the text less its last character.
    EXPECT_EQ(TDFeReportFortes::AjustarColunasLargura(legenda, 150, fonte),
              TDFeReportFortes::EspalharColunas(legenda, 39));
    EXPECT_EQ(TDFeReportFortes::AjustarColunasLargura(legenda, 0, fonte),
              TDFeReportFortes::EspalharColunas(legenda, 39));
}

TEST_F(RotinasRelatorio, ImpressoraDoTrabalhoPeloNomeSemCasoECopiasSoComCopiasPedidas)
{
    // Creates the queue that the report will name; the captured output is not needed here.
    FilaDeCaptura("_Balcao");
    TZEDiDFeReport r;
    // Upper case on purpose: the lookup must ignore case and still select the queue under its own
    // spelling.
    r.Impressora = NomeFila().toUpper();
    r.setNumCopias(0);
    QPrinter impressora(QPrinter::HighResolution);
    // Taken before the call, to compare with afterwards.
    const QString atual = impressora.printerName();
    TDFeReportFortes::AjustarReport(impressora, r);
    EXPECT_EQ(impressora.printerName(), atual) << "no copies asked: the printer is left as it is";
    // Asking for copies is what makes the settings apply: the same report now selects the printer,
    // sets the count and prints on one side.
    r.setNumCopias(2);
    TDFeReportFortes::AjustarReport(impressora, r);
    EXPECT_EQ(impressora.printerName(), NomeFila());
    EXPECT_EQ(impressora.copyCount(), 2);
    EXPECT_EQ(impressora.duplex(), QPrinter::DuplexNone);
    // Relies on the queue selected by the call above; the unknown name must leave that choice
    // alone, with no fall back to another printer.
    r.Impressora = "Impressora que nao existe";
    TDFeReportFortes::AjustarReport(impressora, r);
    EXPECT_EQ(impressora.printerName(), NomeFila()) << "an unknown name keeps the printer selected";
}

} // namespace
