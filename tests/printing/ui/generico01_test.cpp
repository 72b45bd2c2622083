/*
 * Checks the column listing from its text formatting up to its paper: the rules for one slot's
 * text, the prepared pages, the PDF sent through a CUPS queue, the page pictures and the rich-text
 * details. The fixture fills a products table and opens a dataset over it; listagem() builds the
 * common listing, Montar turns it into a report and Prepare lays that out in pages, whose items
 * the tests search by text. Where the pages alone do not prove the result, the PDF is read back
 * with command-line tools.
 */
#include "core/session/variaveis_estado.h"
#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "printing/cups_fixture.h"
#include "printing/generico01.h"
#include "printing/generico05.h"
#include "printing/pdf_pictures.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "support/imagens_teste.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Runs a command-line tool for at most a minute and returns what it wrote to standard output. A
// tool that cannot start gives an empty text, so the checks on its words fail instead of passing
// unnoticed.
QString Texto(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Generico01Slots, WritesEachSlotByItsOrderOfTests)
{
    struct Caso
    {
        int slot;
        const char* marcador;
        // The second format tried: slot 2 has no marker in its third case and takes #,##0.00 from
        // here, while slot 4 ignores a date format given here.
        const char* origem;
        const char* texto;
        const char* esperado;
        // Whether the slot asks for its text to be centred. The same short date is centred in slot
        // 2 and not in slot 4.
        bool centralizado;
    };
    // Numbers come in with a decimal comma: 1234,5 under #,##0.00 gives 1.234,50. A text that is
    // no number, such as abc, gives 0,00 under a number format, and a slot without formats returns
    // its text untouched.
    const Caso casos[] = {
        {4, "#,##0.00", "", "1234,5", "1.234,50", false},
        {4, "#,##0.000", "", "1234,5", "1.234,500", false},
        {2, "", "#,##0.00", "abc", "0,00", false},
        {2, "DD/MM/AA", "", "05/03/2024", "05/03/24", true},
        {4, "DD/MM/AA", "", "05/03/2024", "05/03/24", false},
        {4, "", "DD/MM/AA", "05/03/2024", "05/03/2024", false}, // Colunas 4 and 5 heed only their own marker
        {12, "DD/MM/AA", "", "05/03/2024", "05/03/2024", false},
        {1, "dd/mm/yy hh:mm", "", "05/03/2024 14:30:00", "05/03/24 14:30", true},
        {3, "", "hh:mm", "14:30:00", "14:30", true},
        {8, "DD/MM/AA", "#,##0.00", "05/03/2024", "05/03/24", true}, // the date comes first in slot 8
        {3, "DD/MM/AA", "", "05/03/2024", "05/03/2024", false},      // slot 3 has no date format
        {5, "", "", "livre", "livre", false},
    };
    for (const Caso& c : casos) {
        // Starts false for each case, so that a true left by the case before cannot pass for this
        // one's answer.
        bool centralizado = false;
        EXPECT_EQ(TGenerico01::TextoSlot(c.slot, c.marcador, c.origem, c.texto, centralizado), c.esperado)
            << c.slot << " " << c.marcador << " " << c.texto;
        EXPECT_EQ(centralizado, c.centralizado) << c.slot << " " << c.marcador;
    }
}

// The starting zoom does not simply rise with the width: 800 gives 80, while 640 gives 100 and
// 1024 gives 105. A zoom text without digits falls back to 100, and an extension is added just to
// a name that has none, so vendas.lst stays as it is.
TEST(DespachoRegras, ZoomRangeAndNames)
{
    EXPECT_EQ(despacho::ZoomInicial(640), 100);
    EXPECT_EQ(despacho::ZoomInicial(800), 80);
    EXPECT_EQ(despacho::ZoomInicial(1024), 105);
    EXPECT_EQ(despacho::ZoomInicial(600), 90);
    EXPECT_EQ(despacho::ZoomDoTexto("120 %"), 120);
    EXPECT_EQ(despacho::ZoomDoTexto(" %"), 100);
    EXPECT_EQ(despacho::TextoTodas(1), "Só tem uma Página");
    EXPECT_EQ(despacho::TextoTodas(3), "Todas as 3 páginas");
    EXPECT_EQ(despacho::NomeComExtensao("vendas", ".txt"), "vendas.txt");
    EXPECT_EQ(despacho::NomeComExtensao("vendas.lst", ".txt"), "vendas.lst");
}

class Generico01Test : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CupsTest::SetUp();
        // A skip raised in the base SetUp returns from that method alone, so this one has to stop
        // by itself before it touches the database.
        if (IsSkipped())
            return;
        tabelasVazias({"produtos"});
        QStringList valores;
        // Totals run from 10,50 to 1.260,00, and the rows are enough to spill over the first page.
        // The one date shared by all rows keeps the expected cell text the same everywhere.
        for (int i = 1; i <= 120; ++i)
            valores << QString("(%1,'C%1','Produto %1',%2,'2024-03-05','observação %1')")
                           .arg(i)
                           .arg(i * 10.5, 0, 'f', 2);
        db->exec("insert into produtos (recno,codigo,descricao,total,data,detalhada) values " +
                 valores.join(','));
        conexao = db->connect();
        dados = std::make_unique<Dataset>(conexao.get());
        dados->setSql("select * from produtos order by recno");
        dados->open();
    }

    // The listing most tests start from, returned by value so each can change its own. Slots are
    // counted from 1 in the texts and from 0 here: Colunas[2] and Colunas[4] stay empty, which
    // makes slots 03 and 05 gaps the layout has to close.
    TGenerico01 listagem() const
    {
        TGenerico01 g(*dados);
        g.TituloPrincipal = "Listagem de Produtos";
        g.TituloSecundario = "Farmácia Exemplo Ltda";
        g.TituloTerciario = "Todo o Arquivo";
        g.Colunas[0] = {.cabecalho = "Código", .largura = 60, .campo = "codigo"};
        g.Colunas[1] = {.cabecalho = "Descrição", .largura = 250, .campo = "descricao"};
        g.Colunas[3] = {.cabecalho = "Validade", .largura = 60, .campo = "data", .marcador = "DD/MM/AA"};
        g.Colunas[5] = {.cabecalho = "Valor",
                        .largura = 80,
                        .alinhamento = Qt::AlignRight,
                        .campo = "total",
                        .mascara = "#,##0.00"};
        g.Soma[0] = "total";
        g.SomaLabel[0] = "Total....:";
        // A blank label for a sum that has neither field nor formula yet: it must not print until
        // a test gives SomaFormula[1].
        g.SomaLabel[1] = "   ";
        return g;
    }

    // Members are destroyed in reverse order, so the dataset goes before the connection it was
    // built on. Keep the connection declared first.
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> dados;
};

TEST_F(Generico01Test, FlowsVisibleSlotsFromTheLeftAndSums)
{
    report::Report r = listagem().Montar();
    const report::PreparedReport p = report::Prepare(r);
    // The headers are looked for on the first page and the totals on the last, so the listing has
    // to take more than one.
    ASSERT_GT(p.pageCount(), 1);
    // Slot 03 is empty: header 04 follows header 02 at once, cells under their headers.
    QRectF lb02, lb04, db04;
    for (const auto& item : p.pages[0].items) {
        if (item.text == "Descrição")
            lb02 = item.rect;
        if (item.text == "Validade")
            lb04 = item.rect;
        // All rows carry this date; the isNull test keeps the first cell found, the one in the
        // topmost row.
        if (item.text == "05/03/24" && db04.isNull())
            db04 = item.rect;
    }
    // Each header starts 4 after the end of the one before it, with no room kept for the empty
    // slot between them.
    EXPECT_DOUBLE_EQ(lb04.left(), lb02.right() + 4);
    EXPECT_DOUBLE_EQ(db04.left(), lb04.left());
    EXPECT_EQ(p.table.headers, (QStringList{"Código", "Descrição", "Validade", "Valor"}));
    const auto& ultima = p.pages.back().items;
    QStringList textos;
    for (const auto& item : ultima)
        textos << item.text;
    // 10,50 x (1 + ... + 120)
    EXPECT_TRUE(textos.contains("76.230,00"));
    EXPECT_TRUE(textos.contains("Total....:"));
    EXPECT_FALSE(textos.contains("   "));
    // On the last page the page number equals the page count, so the same argument fills both
    // places.
    EXPECT_TRUE(textos.contains(QString("Página: %1/%1").arg(p.pageCount())));
}

// The missing field is noticed while the report is built, before any page is prepared.
TEST_F(Generico01Test, AFieldTheDatasetLacksStopsTheListing)
{
    TGenerico01 g = listagem();
    g.Colunas[1].campo = "naoexiste";
    EXPECT_THROW(g.Montar(), std::out_of_range);
}

TEST_F(Generico01Test, PrintedOnACupsQueueArrivesAsAPdfOfAllPages)
{
    const QString saida = addQueue();
    // Imprimir is given no queue, so the test's own one has to be chosen beforehand.
    SelecionarImpressora(queueName(), -1);
    report::Report r = listagem().Montar();
    const report::PreparedReport p = report::Prepare(r);
    ASSERT_TRUE(despacho::Imprimir(p, 1));
    const QByteArray pdf = waitForOutput(saida);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Closing flushes the bytes to disk; the tools below open the file by its name in processes of
    // their own.
    f.close();
    const QString info = Texto("pdfinfo", {f.fileName()});
    // The line break in the pattern keeps a count of 3 from matching 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(p.pageCount()))))
        << info.toStdString();
    const QString texto = Texto("pdftotext", {f.fileName(), "-"});
    EXPECT_TRUE(texto.contains("Listagem de Produtos"));
    // The last record's text shows that the job holds the listing to its end, not just its first
    // pages.
    EXPECT_TRUE(texto.contains("Produto 120"));
}

// The target name is a pattern: pdfrel.jpg becomes p001pdfrel.jpg, p002pdfrel.jpg and so on, with
// the page number padded to three digits. One picture per page is expected and none beyond the
// last, and a PDF that does not exist throws.
TEST_F(Generico01Test, PdfPagesBecomeNumberedJpegs)
{
    report::Report r = listagem().Montar();
    const report::PreparedReport p = report::Prepare(r);
    QTemporaryDir dir;
    ASSERT_TRUE(report::WritePdf(p, dir.filePath("rel.pdf")));
    PdfParaJpg(dir.filePath("rel.pdf"), dir.filePath("pdfrel.jpg"), "40x40");
    for (int n = 1; n <= p.pageCount(); ++n) {
        const QImage imagem(dir.filePath(QString("p%1pdfrel.jpg").arg(n, 3, 10, QChar('0'))));
        EXPECT_FALSE(imagem.isNull()) << n;
    }
    EXPECT_FALSE(
        QFile::exists(dir.filePath(QString("p%1pdfrel.jpg").arg(p.pageCount() + 1, 3, 10, QChar('0')))));
    EXPECT_THROW(PdfParaJpg(dir.filePath("naoexiste.pdf"), dir.filePath("x.jpg"), "40x40"),
                 std::runtime_error);
}

TEST_F(Generico01Test, OptionsOfTheShopAndTheMachineReachTheListing)
{
    // This machine's "ImprimeAmarelo" and the shop's "usarpapela4", as the listing is made.
    tabelasVazias({"cfblob"});
    EstadoVariaveis().ListaConfigLocal << "imprimeamarelo";
    db->exec("insert into cfblob (nome,status) values ('usarpapela4','T')");
    // A listing takes the options when it is constructed. This one is made while both are on and
    // the other after both are gone; the checks come later, so they also show that an existing
    // listing keeps what it took.
    TGenerico01 ligada = listagem();
    // The landscape listing takes the printer's paper whatever the option.
    TGenerico05 deitada(*dados);
    EXPECT_FALSE(deitada.UsarPapelA4);
    EstadoVariaveis().ListaConfigLocal.removeAll("imprimeamarelo");
    db->exec("delete from cfblob where nome='usarpapela4'");
    TGenerico01 desligada = listagem();
    EXPECT_TRUE(ligada.ImprimeAmarelo);
    EXPECT_TRUE(ligada.UsarPapelA4);
    EXPECT_FALSE(desligada.ImprimeAmarelo);
    EXPECT_FALSE(desligada.UsarPapelA4);
    report::Report r = ligada.Montar();
    EXPECT_TRUE(r.page.fixedSize);
    EXPECT_EQ(r.page.size.id(), QPageSize::A4);
    const report::PreparedReport p = report::Prepare(r);
    // Gathers the distinct backgrounds of the first page. Items without one are left out, as an
    // invalid colour would count as black.
    QSet<QRgb> fundos;
    for (const auto& item : p.pages[0].items)
        if (item.background.isValid())
            fundos.insert(item.background.rgb());
    EXPECT_TRUE(fundos.contains(QColor(255, 255, 223).rgb())) << "rows alternate with light yellow";
}

TEST_F(Generico01Test, SumByFormulaPictureColumnAndRichDetail)
{
    // The backslashes are halved twice, by C++ and then by the SQL string, so the stored text has
    // single ones; the doubled quote is SQL's way of writing one quote. Row 1 ends up with plain
    // RTF, accents written as hexadecimal escapes.
    db->exec("update produtos set detalhada='{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 Arial;}}\\\\f0 "
             "Observa\\\\''e7\\\\''e3o "
             "\\\\b rica\\\\b0\\\\par fim}' where recno=1");
    // The dataset was opened before the update, so it is opened again to read the changed row.
    dados->close();
    dados->open();
    TGenerico01 g = listagem();
    // Sums twice each row's total, so the second sum must be 2 x 76.230,00 = 152.460,00. Its label
    // stays the blank one listagem() set.
    g.SomaFormula[1] = [](const report::ReportRow& row) { return row.number("total") * 2; };
    g.MbDetalhada = "detalhada";
    g.MbDetalhadaRich = true;
    report::Report rg = g.Montar();
    const report::PreparedReport p = report::Prepare(rg);
    QStringList primeira, ultima;
    const report::PreparedItem* rica = nullptr;
    for (const auto& item : p.pages.front().items) {
        primeira << item.text;
        // Rows come in recno order, so the first rich item is the detail of record 1, the one
        // updated above. The pointer leads into p and lasts as long as p does.
        if (item.rich && !rica)
            rica = &item;
    }
    for (const auto& item : p.pages.back().items)
        ultima << item.text;
    EXPECT_TRUE(ultima.contains("152.460,00")) << "twice the total, summed by its formula";
    EXPECT_FALSE(primeira.join('|').contains("fonttbl"));

    // The detail keeps its formatting: "rica" in bold, "fim" in a paragraph of its own, the band
    // grown to hold both lines.
    ASSERT_NE(rica, nullptr);
    QTextDocument doc;
    doc.setHtml(rica->text);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Observação rica\nfim"));
    EXPECT_EQ(doc.blockCount(), 2);
    // Gives the weight of a word's last letter, since the found cursor stands at the word's end. A
    // word that is absent gives -1, which equals no weight, so the comparison fails instead of
    // reading a default format.
    const auto pesoDe = [&doc](const QString& palavra) {
        QTextCursor cursor = doc.find(palavra);
        return cursor.isNull() ? -1 : cursor.charFormat().fontWeight();
    };
    EXPECT_EQ(pesoDe("rica"), QFont::Bold);
    EXPECT_EQ(pesoDe("fim"), QFont::Normal);
    EXPECT_EQ(pesoDe(QString::fromUtf8("Observação")), QFont::Normal);
    // Two lines of the detail's 8-point font, measured on the same device the report uses.
    EXPECT_GE(rica->rect.height(),
              2 * QFontMetricsF(QFont("DejaVu Sans", 8), &report::MeasureDevice()).height());

    // Drawn with its formatting: the PDF carries the bold face and the words.
    QTemporaryDir pasta;
    ASSERT_TRUE(report::WritePdf(p, pasta.filePath("rica.pdf")));
    EXPECT_TRUE(Texto("pdffonts", {pasta.filePath("rica.pdf")}).contains("Bold"));
    const QString noPdf = Texto("pdftotext", {"-f", "1", "-l", "1", pasta.filePath("rica.pdf"), "-"});
    EXPECT_TRUE(noPdf.contains(QString::fromUtf8("Observação rica"))) << noPdf.left(400).toStdString();

    // The picture field shows at the right end of each row.
    const QByteArray bytes = ImagemCodificada(QSize(20, 10), Qt::blue);
    auto comFoto = db->connect();
    Dataset fotos(comFoto.get());
    // The picture is a constant of the query, so each of the three rows carries it and three must
    // show.
    fotos.setSql("select codigo, descricao, unhex('" + QString::fromLatin1(bytes.toHex()) +
                 "') as foto from produtos where recno<=3 order by recno");
    fotos.open();
    TGenerico01 comImagem(fotos);
    comImagem.Colunas[0] = {.cabecalho = "Código", .largura = 60, .campo = "codigo"};
    comImagem.DbImagem = "foto";
    report::Report ri = comImagem.Montar();
    const report::PreparedReport pi = report::Prepare(ri);
    int figuras = 0;
    // The width of 41 singles out the picture column.
    for (const auto& item : pi.pages.front().items)
        if (item.kind == report::ElementKind::Picture && !item.picture.isNull() && item.rect.width() == 41)
            ++figuras;
    EXPECT_EQ(figuras, 3);
    EXPECT_EQ(TextoSimplesDeRich("<b>negrito</b> e texto"), "negrito e texto");
    EXPECT_EQ(TextoSimplesDeRich("texto simples"), "texto simples");
}

TEST(Generico01Rich, RtfAndHtmlBecomeTheHtmlTheDetailDraws)
{
    struct Caso
    {
        const char* entrada;
        const char* texto;   // what the reader sees
        const char* negrito; // a word that prints in bold, or ""
        const char* italico; // a word that prints in italics, or ""
        // Blocks of the document, not visible lines: a \line breaks the line inside its block, so
        // the second case shows two lines and counts one paragraph.
        int paragrafos;
    };
    const Caso casos[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Um \\b dois\\b0  "
         "\\i tr\\'eas\\i0\\par\\par}",
         "Um dois três", "dois", "três", 1},
        {"{\\rtf1 {\\b grupo} fora\\line linha\\tab x}", "grupo fora\nlinha\tx", "grupo", "", 1},
        {"{\\rtf1 a\\u8364?b \\{chave\\}}", "a€b {chave}", "", "", 1},
        {"<p><b>forte</b></p><p><i>leve</i></p>", "forte\nleve", "forte", "leve", 2},
        {"linha 1\nlinha <2>", "linha 1\nlinha <2>", "", "", 1},
    };
    for (const Caso& c : casos) {
        QTextDocument doc;
        doc.setHtml(HtmlDeRich(QString::fromUtf8(c.entrada)));
        EXPECT_EQ(doc.toPlainText().trimmed(), QString::fromUtf8(c.texto)) << c.entrada;
        EXPECT_EQ(doc.blockCount(), c.paragrafos) << c.entrada;
        // An empty word means the case has nothing to check in bold; the same goes for italics
        // below.
        if (*c.negrito) {
            EXPECT_EQ(doc.find(QString::fromUtf8(c.negrito)).charFormat().fontWeight(), QFont::Bold)
                << c.entrada;
        }
        if (*c.italico) {
            EXPECT_TRUE(doc.find(QString::fromUtf8(c.italico)).charFormat().fontItalic()) << c.entrada;
        }
        // The font table is part of the RTF header, and its names must not leak into the text.
        EXPECT_FALSE(doc.toPlainText().contains("Arial")) << c.entrada;
    }
}

TEST_F(Generico01Test, DetailFromABinaryColumnPrintsItsAccents)
{
    // The shop's memo kept in a blob: new rows in UTF-8, old ones in Windows-1252.
    db->exec("drop table if exists memo_listagem");
    db->exec("create table memo_listagem (recno int primary key, codigo varchar(10), obs blob)");
    db->exec("insert into memo_listagem values (1, 'A', x'6F627365727661C3A7C3A36F'), "
             "(2, 'B', x'6F627365727661E7E36F')");
    auto c = db->connect();
    Dataset memos(c.get());
    memos.setSql("select * from memo_listagem order by recno");
    memos.open();
    // Plain and rich details are both tried over the same rows, and each must show the word twice,
    // once for each encoding.
    for (const bool rich : {false, true}) {
        TGenerico01 g(memos);
        g.Colunas[0] = {.cabecalho = "Código", .largura = 60, .campo = "codigo"};
        g.MbDetalhada = "obs";
        g.MbDetalhadaRich = rich;
        report::Report r = g.Montar();
        const report::PreparedReport p = report::Prepare(r);
        QStringList textos;
        for (const auto& item : p.pages.front().items)
            textos << item.text;
        EXPECT_EQ(textos.count(QString::fromUtf8("observação")), 2) << rich << textos.join('|').toStdString();
        // This letter is what the UTF-8 accents turn into when their bytes are read as
        // Windows-1252.
        EXPECT_FALSE(textos.join('|').contains(QString::fromUtf8("Ã"))) << rich;
    }
    db->exec("drop table memo_listagem");
}
