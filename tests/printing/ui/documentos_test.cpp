/*
 * Prints letterheads, rich text and plain memos, and reads the result back from the prepared
 * report or from the capture queue's output. Most tests add a queue, choose it through
 * SelecionarImpressora or PrintDos, run the window or routine, then look at the output and the
 * messages shown. The printer choice, the settings, the scratch memo and the installed table hooks
 * are shared by the whole process, so tests that change the hooks, the settings or PrintDos put
 * them back or clear them.
 */
#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "printing/cups_fixture.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/listagem_tabela.h"
#include "printing/ui/papel_timbrado.h"
#include "printing/ui/preview_gen_word.h"
#include "printing/ui/printer_choice.h"
#include "tables/impressao_tabela.h"

#include <QBuffer>
#include <QPushButton>
#include <QTextDocument>

namespace {

class DocumentosTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
};

// Counts the pictures on the first page alone; the report must have at least one page, since
// front() on an empty list is undefined.
int Figuras(const report::PreparedReport& p)
{
    int n = 0;
    for (const auto& item : p.pages.front().items)
        n += item.kind == report::ElementKind::Picture;
    return n;
}

} // namespace

TEST_F(DocumentosTest, LetterheadPrintsTheTextWithTheConfiguredPicturesOrWithout)
{
    tabelas({"configdolmex"});
    db->exec("delete from configdolmex");
    TPapelTimbrado sem;
    sem.RlTexto = {"Ofício nº 12", "Prezados senhores,"};
    report::Report r = sem.Montar();
    const report::PreparedReport p = report::Prepare(r);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(Figuras(p), 0);

    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    auto conexao = db->connect();
    // The PNG goes in as a hexadecimal literal for both the top and the bottom logo, which is why
    // two pictures are expected below.
    conexao->execute("insert into configdolmex (sindicatologotop,sindicatologobot) values (0x" + png.toHex() +
                     ",0x" + png.toHex() + ")");
    TPapelTimbrado com;
    com.RlTexto = sem.RlTexto;
    report::Report rc = com.Montar();
    EXPECT_EQ(Figuras(report::Prepare(rc)), 2);
}

TEST_F(DocumentosTest, RichTextPreviewShowsThePagesAndPrintsThemAll)
{
    const QString saida = addQueue();
    SelecionarImpressora(queueName(), -1);
    QTextDocument documento;
    QString html;
    // 150 paragraphs run past one page, so finding the first and the last of them in the output
    // shows that the whole document was printed.
    for (int i = 1; i <= 150; ++i)
        html += QString("<p>Parágrafo %1 do estatuto</p>").arg(i);
    documento.setHtml(html);
    auto* janela = new TPreviewGenWord(&documento);
    EXPECT_GT(janela->paginas(), 1);
    ASSERT_TRUE(janela->Imprimir());
    const QString texto = TextoPdf(waitForOutput(saida));
    EXPECT_TRUE(texto.contains("Parágrafo 1 do estatuto"));
    EXPECT_TRUE(texto.contains("Parágrafo 150 do estatuto"));
    janela->close();
}

TEST_F(DocumentosTest, RichTextPrintButtonTellsAPrinterThatIsGone)
{
    struct Caso
    {
        bool removida; // the queue is taken away after being chosen
    };
    QTextDocument documento;
    documento.setHtml("<p>Ata da assembleia</p>");
    for (const Caso c : {Caso{false}, Caso{true}}) {
        SCOPED_TRACE(c.removida);
        const QString saida = addQueue(c.removida ? "_removida" : "_presente");
        // queues.back() is the queue added just above; each round uses a suffix of its own, so the
        // removal in the second round does not touch the first round's queue.
        const QString fila = queues.back();
        SelecionarImpressora(fila, -1);
        if (c.removida)
            RemoverFilasCaptura({fila});
        // Messages pile up over both rounds, so each round compares with the count taken at its
        // start.
        const int antes = mensagens->count();
        auto* janela = new TPreviewGenWord(&documento);
        janela->BtImprimir->click();
        if (c.removida) {
            EXPECT_EQ(mensagens->count(), antes + 1);
            // The count is tested first because last() needs at least one message.
            EXPECT_TRUE(
                mensagens->count() > antes &&
                mensagens->last().text.contains("não foi possível imprimir na impressora [" + fila + "]"));
        } else {
            EXPECT_EQ(mensagens->count(), antes);
            EXPECT_TRUE(TextoPdf(waitForOutput(saida)).contains("Ata da assembleia"));
        }
        janela->close();
    }
}

TEST_F(DocumentosTest, RichTextOfALookupTableOpensInThePreview)
{
    // The table screen reaches the preview through the hook this subsystem installs.
    const ServicoTextoRicoTabela antes = TextoRicoTabelaInstalado();
    // The three hooks are process-wide and RegistrarListagensTabelas replaces them, so the earlier
    // ones are kept and put back at the end.
    const ServicoListagemTabela listagemAntes = ListagemTabelaInstalada();
    const ServicoImpressoraTabela impressoraAntes = ImpressoraTabelaInstalada();
    RegistrarListagensTabelas();
    QTextDocument documento;
    documento.setHtml("<p><b>Funções</b> do departamento</p>");
    int paginas = 0;
    // The callback is registered before the call that opens the window, and it closes the window
    // itself so that the call can return. It is registered again for the second opening.
    dialogos.whenOpened<TPreviewGenWord>([&](TPreviewGenWord& w) {
        paginas = w.paginas();
        w.close();
    });
    VisualizarTextoRicoTabela(nullptr, documento, false);
    EXPECT_EQ(paginas, 1);
    // "Imprimir agora" with no preview open opens one.
    paginas = 0;
    dialogos.whenOpened<TPreviewGenWord>([&](TPreviewGenWord& w) {
        paginas = w.paginas();
        w.close();
    });
    VisualizarTextoRicoTabela(nullptr, documento, true);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(dialogos.windowsRun.count("TPreviewGenWord"), 2);
    TextoRicoTabelaInstalado() = antes;
    ListagemTabelaInstalada() = listagemAntes;
    ImpressoraTabelaInstalada() = impressoraAntes;
}

TEST(ImprimirMemoRegras, ACardVoucherLineMayCarryItsOwnSize)
{
    struct Caso
    {
        const char* linha;
        const char* texto;
        bool comTamanho;
        int tamanho;
    };
    // The mark is "#$" followed by the size: "TOTAL#$14" gives the text "TOTAL" and size 14, and
    // "#$20" gives an empty text with size 20. A single digit after the mark is not taken as a
    // size, so "APROVADO#$1" stays whole, and a "$" without the "#" is plain text.
    const Caso casos[] = {
        {"TOTAL#$14", "TOTAL", true, 14},
        {"VALOR R$ 10,00", "VALOR R$ 10,00", false, 8},
        {"APROVADO#$1", "APROVADO#$1", false, 8},
        {"#$20", "", true, 20},
    };
    for (const Caso& c : casos) {
        // Starts at the default size; a line without a mark must leave both the 8 and the false
        // untouched.
        int tamanho = 8;
        bool comTamanho = false;
        EXPECT_EQ(LinhaMemoCartao(c.linha, tamanho, comTamanho), c.texto);
        EXPECT_EQ(comTamanho, c.comTamanho);
        EXPECT_EQ(tamanho, c.tamanho);
    }
}

TEST_F(DocumentosTest, MemoOnTheReceiptPrinterGoesRawAndAFailureIsTold)
{
    const QString saida = addQueue();
    PrintDos().PrinterName = queueName();
    // A product name holding the drawer-kick command (ESC p) and a paper cut (GS V) prints as text.
    const QStringList linhas{
        "CUPOM NAO FISCAL", QString::fromLatin1("DIPIRONA\x1bp\x00\x19\xfa\x1dV\x01 500", 20), "Total 10,00"};
    ASSERT_TRUE(ImprimirMemo("Bematech MP-4000 TH", 8, &linhas));
    // The control bytes ESC, NUL, 0x19, GS and 0x01 are dropped while the printable ones around
    // them stay: of ESC p NUL 0x19 0xFA, the "p" and 0xFA remain. Each line ends with LF CR.
    EXPECT_EQ(waitForOutput(saida), QByteArray("CUPOM NAO FISCAL\n\rDIPIRONAp\xfaV 500\n\rTotal 10,00\n\r"));
    EXPECT_EQ(mensagens->count(), 0);

    // Without lines the scratch memo prints; a printer that cannot be opened is told.
    EstadoVariaveis().MemoApoio = {"x"};
    PrintDos().PrinterName = "nao_existe_esta";
    EXPECT_FALSE(ImprimirMemo("matricial", 8));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("nao_existe_esta"));
    EstadoVariaveis().MemoApoio.clear();
    PrintDos().PrinterName.clear();
}

TEST_F(DocumentosTest, EscolherImpressoraDosFallsBackToTheNetworkThenTheMachinePreBillPrinter)
{
    addQueue("_rede");
    addQueue("_local");
    // A name that is installed is taken.
    EscolherImpressoraDos(queueName(1), "Caixa", "matricial");
    EXPECT_EQ(ImpressoraAtual(), queueName(1));
    // An unknown name falls to the network's pre-bill printer, warning about the name.
    Settings().set("ImpressoraPadraoPreContaRede", queueName(0));
    // Both settings are filled with different queues, so the result shows that the network's
    // printer wins over the machine's.
    Settings().set("ImpressoraPadraoPreConta", queueName(1));
    mensagens->shown.clear();
    EscolherImpressoraDos("nao_existe_esta", "Caixa", "matricial");
    EXPECT_EQ(PrintDos().PrinterName, queueName(0));
    EXPECT_TRUE(mensagens->saw("nao_existe_esta"));
    // Without the network's, the machine's.
    Settings().set("ImpressoraPadraoPreContaRede", "");
    EscolherImpressoraDos("", "Caixa", "matricial");
    EXPECT_EQ(PrintDos().PrinterName, queueName(1));
    Settings().clear();
    PrintDos().PrinterName.clear();
}
