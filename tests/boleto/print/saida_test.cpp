/*
 * Exercises each way a boleto leaves the print component: PDF, HTML and JPEG files, a PDF written
 * to a stream, the preview window and a job on a CUPS queue. A case builds a BoletoImpressao, sets
 * fields on its fc, calls an output method and reads the result back from the fixture's temporary
 * folder. The program folder and the dialog service are shared by the whole process, so two scoped
 * helpers change them and undo the change in their destructors, even when an ASSERT leaves the
 * case early.
 */
#include "support/boletos_impressao.h"
#include "support/leitura_pdf.h"

#include "boleto/engine/excecoes.h"
#include "boleto/print/boleto_preview.h"

#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Turns a refusal into text that can be compared. It returns an empty string when f throws
// nothing, so a missing refusal fails the comparison; exceptions of other types pass through.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZEDiBoleto& e) {
        return e.Mensagem();
    }
    return {};
}

// A file that cannot be opened reads as empty, so the caller's check on the content is what fails.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program folder the print component names files in, put back after the case.
class PastaProgramaTemporaria
{
public:
    explicit PastaProgramaTemporaria(const QString& pasta)
    {
        // Set on the class, not on one component, so it holds for the whole process until the
        // destructor runs.
        TZEDiBoletoFCClass::DefinirPastaPrograma(pasta);
    }
    ~PastaProgramaTemporaria() { TZEDiBoletoFCClass::DefinirPastaPrograma({}); }
};

// The print box of the dialog service answered by the test; the program's service comes back
// after the case.
class CaixaDeImpressao : public DialogService
{
public:
    // titulos is kept by reference and must outlive this service.
    CaixaDeImpressao(bool resposta, QStringList& titulos) : resposta_(resposta), titulos_(titulos) {}
    QStringList chooseFiles(const FileRequest&) override { return {}; }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    // Notes the title asked for and gives the fixed answer, leaving the printer untouched.
    bool choosePrinter(QPrinter&, const PrintRequest& pedido) override
    {
        titulos_ << pedido.title;
        return resposta_;
    }
    std::optional<QColor> chooseColour(const ColourRequest&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const FontRequest&) override { return std::nullopt; }
    int exec(QDialog&) override { return 0; }
    void waitUntilClosed(QWidget&) override {}

private:
    bool resposta_;
    QStringList& titulos_;
};

class ConfirmacaoRoteirizada
{
public:
    explicit ConfirmacaoRoteirizada(bool resposta)
        : anterior_(DialogService::install(std::make_unique<CaixaDeImpressao>(resposta, titulos)))
    {}
    // The test's service is replaced here, before the members are destroyed, so it never holds a
    // reference to a dead titulos.
    ~ConfirmacaoRoteirizada() { DialogService::install(std::move(anterior_)); }
    QStringList titulos;

private:
    std::unique_ptr<DialogService> anterior_;
};

TEST(SaidaBoleto, NomesDosArquivosExportados)
{
    BoletoImpressao b(2);
    PastaProgramaTemporaria pasta(b.pasta.path());
    // Without a name: boleto.pdf in the program's folder, and the name keeps it.
    EXPECT_EQ(b.fc->GerarPDF(), b.arquivo(QStringLiteral("boleto.pdf")));
    EXPECT_EQ(b.fc->NomeArquivo(), b.arquivo(QStringLiteral("boleto.pdf")));
    EXPECT_TRUE(QFile::exists(b.arquivo(QStringLiteral("boleto.pdf"))));
    // HTML after PDF: the same base name.
    EXPECT_EQ(b.fc->GerarHTML(), b.arquivo(QStringLiteral("boleto.html")));
    // One title alone: named after its document number's digits; the name set stays.
    QDir().mkpath(b.arquivo(QStringLiteral("Saida")));
    // The backslash is kept as a slash, and the unknown extension stays in the name but not in the
    // exported file: lote.xyz with document 12/3 gives lote_123.pdf.
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("Saida\\lote.xyz")));
    b.titulo(1).NumeroDocumento = QStringLiteral("12/3");
    EXPECT_EQ(b.fc->GerarPDFIndividual(1), b.arquivo(QStringLiteral("Saida/lote_123.pdf")));
    EXPECT_EQ(b.fc->NomeArquivo(), b.arquivo(QStringLiteral("Saida/lote.xyz")));
    // The choice of a single title does not outlast the call.
    EXPECT_EQ(b.fc->IndiceImprimirIndividual(), -1);
    // The list holds two titles, so one page shows that only the chosen one was printed.
    EXPECT_EQ(PaginasDoPdf(b.arquivo(QStringLiteral("Saida/lote_123.pdf"))), 1);
    // A negative number of copies is stored as zero.
    b.fc->SetNumCopias(-2);
    EXPECT_EQ(b.fc->NumCopias(), 0);
}

TEST(SaidaBoleto, HtmlTrazAsPaginasComOsValores)
{
    BoletoImpressao b(2);
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("boletos")));
    const QString html = QString::fromUtf8(Ler(b.fc->GerarHTML()));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 2);
    for (int i = 0; i < 2; ++i) {
        TZEDiTitulo& t = b.titulo(i);
        // The expected line is computed from the title's own bar code, so the check follows the
        // fixture's values.
        EXPECT_TRUE(
            html.contains(b.boleto->Banco.MontarLinhaDigitavel(b.boleto->Banco.MontarCodigoBarras(t), t)));
        EXPECT_TRUE(html.contains(t.Sacado.NomeSacado));
    }
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,"))); // the QR pictures
}

TEST(SaidaBoleto, JpegUmaImagemPorPaginaQueOLeitorLe)
{
    BoletoImpressao b(3);
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("pag.jpg")));
    b.fc->GerarJPG();
    // The name loses its extension and becomes the base of the page files: pag.jpg is kept as pag
    // and yields pag001.jpeg, pag002.jpeg and pag003.jpeg.
    EXPECT_EQ(b.fc->NomeArquivo(), b.arquivo(QStringLiteral("pag")));
    QStringList imagens;
    for (int i = 1; i <= 3; ++i) {
        imagens << b.arquivo(QStringLiteral("pag%1.jpeg").arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_TRUE(QFile::exists(imagens.last())) << imagens.last().toStdString();
    }
    EXPECT_FALSE(QFile::exists(b.arquivo(QStringLiteral("pag004.jpeg"))));
    const QStringList codigos = CodigosDasImagens(imagens);
    // Codes are looked up in the whole list, whatever page they came from. The prefix is the
    // symbology, Interleaved 2 of 5, which separates the bar code from the QR on the same page.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            codigos.contains(QStringLiteral("I2/5:") + b.boleto->Banco.MontarCodigoBarras(b.titulo(i))));
}

TEST(SaidaBoleto, PdfComSenhaSoAbreComElaNoArquivoEnoStream)
{
    BoletoImpressao b(1);
    b.fc->PdfSenha = QStringLiteral("s3gr3d0");
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("trancado.pdf")));
    const QString pdf = b.fc->GerarPDF();
    EXPECT_TRUE(TextoDoPdf(pdf).isEmpty());
    EXPECT_TRUE(TextoDoPdf(pdf, QStringLiteral("errada")).isEmpty());
    // The empty texts above could also come from a damaged file; reading it with the right
    // password rules that out.
    EXPECT_TRUE(TextoDoPdf(pdf, QStringLiteral("s3gr3d0")).contains(QStringLiteral("Cliente Número 1")));

    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    b.fc->GerarPDFStream(&stream);
    // TextoDoPdf reads from a file name, so the stream's bytes are copied to disk, and the file is
    // closed to flush them before it is read.
    QFile copia(b.arquivo(QStringLiteral("stream.pdf")));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(stream.data());
    copia.close();
    EXPECT_TRUE(stream.data().startsWith("%PDF"));
    EXPECT_TRUE(TextoDoPdf(copia.fileName()).isEmpty());
    EXPECT_TRUE(TextoDoPdf(copia.fileName(), QStringLiteral("s3gr3d0"))
                    .contains(QStringLiteral("Ficha de Compensação")));
}

TEST(SaidaBoleto, RecusasDeixamAsConfiguracoesComoEstavam)
{
    BoletoImpressao b(0);
    // These settings get values of the test's own before the refused calls, so a change left
    // behind by an exception shows in the checks that follow.
    b.fc->Filtro = fiNenhum;
    b.fc->MostrarPreview = true;
    b.fc->PrinterName = QStringLiteral("balcao");
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("vazio.pdf")));
    EXPECT_EQ(Mensagem([&] { b.fc->GerarPDF(); }), QStringLiteral("Lista de Boletos está vazia"));
    EXPECT_EQ(Mensagem([&] { b.fc->GerarHTML(); }), QStringLiteral("Lista de Boletos está vazia"));
    EXPECT_EQ(b.fc->Filtro, fiNenhum);
    EXPECT_TRUE(b.fc->MostrarPreview);
    EXPECT_EQ(b.fc->PrinterName, QStringLiteral("balcao"));
    QBuffer stream;
    // The list is still empty here, yet the message is the one about the null stream.
    EXPECT_EQ(Mensagem([&] { b.fc->ImprimirStream(nullptr); }), QStringLiteral("Stream não pode ser nulo"));
    // With one title in the list, an empty list can no longer be the reason for the next refusal.
    b.boleto->CriarTituloNaLista();
    b.fc->Filtro = fiHTML;
    EXPECT_EQ(Mensagem([&] { b.fc->ImprimirStream(&stream); }),
              QStringLiteral("Impressão por Stream apenas para o Filtro PDF."));
    TZEDiBoletoFCFortes solto;
    EXPECT_EQ(Mensagem([&] { solto.Imprimir(); }),
              QStringLiteral("Componente não está associado a ZEDiBoleto"));
    // The link goes both ways and is cleared when either side goes.
    {
        TZEDiBoleto outro;
        solto.SetZEDiBoleto(&outro);
        EXPECT_EQ(outro.ZEDiBoletoFC(), &solto);
    }
    // outro was destroyed at the closing brace while solto lives on; without the clearing this
    // pointer would dangle.
    EXPECT_EQ(solto.ZEDiBoleto(), nullptr);
}

TEST(SaidaBoleto, LogoDoBancoPngAntesDoBmpOuOEvento)
{
    BoletoImpressao b(1);
    // The pictures differ in width, so a size is enough to tell which source was used: 40 for the
    // PNG, 30 for the BMP and 20 for the event.
    QImage png(40, 10, QImage::Format_RGB32), bmp(30, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(b.arquivo(QStringLiteral("237.bmp"))));
    // Checked while the BMP is alone in the folder; once the PNG is saved beside it, the PNG wins.
    EXPECT_EQ(b.fc->ArquivoLogo(237), b.arquivo(QStringLiteral("237.bmp")));
    ASSERT_TRUE(png.save(b.arquivo(QStringLiteral("237.png"))));
    EXPECT_EQ(b.fc->ArquivoLogo(237), b.arquivo(QStringLiteral("237.png")));
    // Prepares the report afresh on each call, so it sees the current files and event, and returns
    // the sizes of the first page's pictures narrower than 100 pixels.
    const auto logos = [&] {
        QList<QSize> tamanhos;
        const auto paginas = b.fc->PrepararRelatorio();
        for (const report::PreparedItem& item : paginas->pages[0].items)
            if (item.kind == report::ElementKind::Picture && item.picture.width() < 100)
                tamanhos << item.picture.size();
        return tamanhos;
    };
    EXPECT_TRUE(logos().contains(QSize(40, 10)));
    int pedidos = 0;
    b.fc->OnObterLogo = [&](QImage& logo, int numero) {
        ++pedidos;
        EXPECT_EQ(numero, 237);
        logo = QImage(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::green);
    };
    const QList<QSize> doEvento = logos();
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(doEvento.contains(QSize(20, 10)));
    // 237.png is still in the folder, so its absence shows that the event's picture replaces the
    // file's.
    EXPECT_FALSE(doEvento.contains(QSize(40, 10)));
}

TEST(SaidaBoleto, PreviewMostraAsPaginasESalvaOPdfComONome)
{
    BoletoImpressao b(2);
    b.fc->MostrarPreview = true;
    b.fc->TituloPreview = QStringLiteral("Boletos do mês");
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("preview")));
    b.fc->Imprimir();
    // Imprimir returns no window, so the preview is searched for among the application's top-level
    // widgets.
    TZEDiBoletoPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TZEDiBoletoPreview*>(w))
            preview = p;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Boletos do mês"));
    EXPECT_EQ(preview->preview()->pageCount(), 2);
    EXPECT_EQ(preview->salvarPdf(), b.arquivo(QStringLiteral("preview.pdf")));
    EXPECT_TRUE(
        TextoDoPdf(b.arquivo(QStringLiteral("preview.pdf"))).contains(QStringLiteral("Cliente Número 2")));
    preview->close();
    // No event loop runs here, so a deferred deletion would stay pending. Sending those events by
    // hand destroys the window before the search below; preview must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TZEDiBoletoPreview*>(w));
}

// "Imprimir" to a raw queue of the private print scheduler: the job the queue receives is the
// PDF of the boletos, which Poppler reads back.
TEST(SaidaBoleto, ImprimeNaFilaDaImpressora)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    // The process id keeps the queues and output files of simultaneous runs apart.
    const QString fila = QStringLiteral("boletos_%1").arg(QCoreApplication::applicationPid());
    const QString saida =
        qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + QLatin1Char('/') + fila + QStringLiteral(".prn");
    // The wait further down looks only for the file's existence, so a leftover one would be taken
    // for the new job.
    QFile::remove(saida);
    QProcess lpadmin;
    // Given after -p, -E enables the queue and makes it accept jobs; ahead of it, the same option
    // would ask for encryption.
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER"), QStringLiteral("-p"), fila,
                   QStringLiteral("-v"), QStringLiteral("capture:") + saida, QStringLiteral("-E")});
    ASSERT_TRUE(lpadmin.waitForFinished(30000));
    ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
    BoletoImpressao b(2);
    b.fc->PrinterName = fila;
    {
        // Cancelled in the print box: no job.
        ConfirmacaoRoteirizada dialogo(false);
        b.fc->MostrarSetup = true;
        b.fc->Imprimir();
        // A list of exactly one title also shows that the box was asked once.
        EXPECT_EQ(dialogo.titulos, QStringList{QStringLiteral("boleto ") + b.boleto->Banco.Nome()});
    }
    b.fc->MostrarSetup = false;
    b.fc->Imprimir();
    QElapsedTimer espera;
    espera.start();
    // The scheduler delivers the job in its own time, so the file is polled for up to 30 seconds.
    // If it never appears, Ler returns nothing and the %PDF assertion fails.
    while (!QFile::exists(saida) && espera.elapsed() < 30000)
        QThread::msleep(20);
    const QByteArray trabalho = Ler(saida);
    ASSERT_TRUE(trabalho.startsWith("%PDF")) << trabalho.left(20).toStdString();
    QFile pdf(b.arquivo(QStringLiteral("trabalho.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(trabalho);
    pdf.close();
    const QString texto = TextoDoPdf(pdf.fileName());
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente Número 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente Número 2")));
    QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER"),
                                                  QStringLiteral("-x"), fila});
}

} // namespace
