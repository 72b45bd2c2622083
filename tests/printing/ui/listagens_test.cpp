#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "printing/cups_fixture.h"
#include "printing/generico01.h"
#include "printing/generico02.h"
#include "printing/generico05.h"
#include "printing/imp_generico.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace report;

QStringList Textos(const PreparedReport& p)
{
    QStringList textos;
    for (const PreparedPage& pagina : p.pages)
        for (const PreparedItem& item : pagina.items)
            if (!item.text.isEmpty())
                textos << item.text;
    return textos;
}

const PreparedItem* Item(const PreparedPage& pagina, const QString& texto)
{
    for (const PreparedItem& item : pagina.items)
        if (item.text == texto)
            return &item;
    return nullptr;
}

// Rows made by the server itself (its sequence tables): no table of the test's own.
class ListagensTest : public CupsTest
{
protected:
    std::unique_ptr<Dataset> abrir(const QString& sql)
    {
        if (!conexao)
            conexao = db->connect();
        auto ds = std::make_unique<Dataset>(conexao.get());
        ds->setSql(sql);
        ds->open();
        return ds;
    }
    std::unique_ptr<Connection> conexao;
};

} // namespace

TEST(Generico05Slots, LandscapeOrderOfTests)
{
    struct Caso
    {
        int slot;
        const char* marcador;
        const char* origem;
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {2, "DD/MM/AA", "", "05/03/2024", "05/03/24"},    {4, "", "DD/MM/AA", "05/03/2024", "05/03/2024"},
        {3, "#,##0.00", "", "1234,5", "1.234,50"},        {3, "#,##0.000", "", "1234,5", "1234,5"},
        {12, "DD/MM/AA", "", "05/03/2024", "05/03/2024"}, {8, "", "hh:mm", "14:30:00", "14:30"},
    };
    for (const Caso& c : casos) {
        bool centralizado = true;
        EXPECT_EQ(TGenerico05::TextoSlot(c.slot, c.marcador, c.origem, c.texto, centralizado), c.esperado)
            << c.slot << c.marcador;
        EXPECT_EQ(centralizado, QString(c.origem) == "hh:mm");
    }
}

TEST_F(ListagensTest, Generico05IsLandscapeAndKeepsTheCallersTextInXxSlots)
{
    auto dados =
        abrir("select seq as recno, concat('Item ',seq) as descricao, seq*2.5 as valor from seq_1_to_30");
    TGenerico05 g(*dados);
    g.TituloPrincipal = "Paisagem";
    g.Colunas[0] = {.cabecalho = "Nº", .largura = 40, .campo = "recno"};
    g.Colunas[1] = {.cabecalho = "Descrição", .largura = 200, .campo = "descricao"};
    g.Colunas[2] = {.cabecalho = "Obs", .largura = 60, .campo = "xx", .texto = "fixo"};
    g.Colunas[3] = {.cabecalho = "Valor", .largura = 80, .campo = "valor", .marcador = "#,##0.00"};
    Report r = g.Montar();
    const PreparedReport p = Prepare(r);
    EXPECT_EQ(p.page.orientation, QPageLayout::Landscape);
    const PreparedPage& primeira = p.pages.front();
    EXPECT_DOUBLE_EQ(Item(primeira, "Descrição")->rect.left(), Item(primeira, "Nº")->rect.right() + 5);
    EXPECT_EQ(Textos(p).count("fixo"), 30);
    EXPECT_TRUE(Textos(p).contains("75,00"));
    EXPECT_EQ(p.table.headers, (QStringList{"Nº", "Descrição", "Obs", "Valor"}));
}

// The page header of both flat listings is 98 px high with the third title and 80 px without it,
// the column header strip at its bottom whatever its own height.
TEST_F(ListagensTest, TheFlatListingsHeaderIsAsHighInBothLayoutsWithOrWithoutTheThirdTitle)
{
    auto dados = abrir("select concat('Item ',seq) as descricao from seq_1_to_3");
    for (const bool paisagem : {false, true})
        for (const char* terciario : {"Todo o Arquivo", ""}) {
            SCOPED_TRACE(std::string(paisagem ? "TGenerico05 " : "TGenerico01 ") + terciario);
            const auto montar = [&](ListagemPlana& g) {
                g.TituloPrincipal = "Itens";
                g.TituloTerciario = terciario;
                g.Colunas[1] = {.cabecalho = "Descrição", .largura = 200, .campo = "descricao"};
                return g.Montar();
            };
            TGenerico01 retrato(*dados);
            TGenerico05 deitada(*dados);
            Report r = paisagem ? montar(deitada) : montar(retrato);
            Band* cab = nullptr;
            for (Band& b : r.bands)
                if (b.name == "Cabecalho")
                    cab = &b;
            ASSERT_NE(cab, nullptr);
            EXPECT_DOUBLE_EQ(cab->height, *terciario ? 98 : 80);
            const ReportElement* titulo = cab->find("Lb02");
            ASSERT_NE(titulo, nullptr);
            EXPECT_DOUBLE_EQ(titulo->rect.bottom(), cab->height);
            EXPECT_EQ(cab->find("TituloTerciario") != nullptr, *terciario != 0);
        }
}

// A row grown by a multi-line cell keeps its vertical lines down its whole height, and the dotted
// rule under a detail text of several lines lies under its last line.
TEST_F(ListagensTest, TheRowSeparatorsOfAFlatListingGrowWithTheRow)
{
    auto dados = abrir("select 'A1' as codigo, repeat('palavra ', 60) as texto, 'fim' as obs, "
                       "repeat('detalhe ', 120) as detalhe");
    TGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Código", .largura = 60, .campo = "codigo"};
    g.Colunas[1] = {.cabecalho = "Texto", .largura = 200, .campo = "texto", .ajustar = true};
    g.Colunas[2] = {.cabecalho = "Obs", .largura = 60, .campo = "obs"};
    g.MbDetalhada = "detalhe";
    Report r = g.Montar();
    const PreparedReport p = Prepare(r);
    const PreparedItem* celula = nullptr;
    for (const PreparedItem& item : p.pages.front().items)
        if (item.text.startsWith("palavra"))
            celula = &item;
    ASSERT_NE(celula, nullptr);
    ASSERT_GT(celula->rect.height(), 32) << "the cell holds several lines";
    int separadores = 0;
    for (const PreparedItem& item : p.pages.front().items)
        if (item.kind == ElementKind::Line && item.rect.width() == 0 &&
            item.rect.top() == celula->rect.top()) {
            ++separadores;
            EXPECT_DOUBLE_EQ(item.rect.height(), celula->rect.height());
        }
    EXPECT_EQ(separadores, 2);

    const PreparedItem* detalhe = nullptr;
    for (const PreparedItem& item : p.pages.front().items)
        if (item.text.startsWith("detalhe"))
            detalhe = &item;
    ASSERT_NE(detalhe, nullptr);
    ASSERT_GT(detalhe->rect.height(), 26) << "the detail holds several lines";
    int regras = 0;
    for (const PreparedItem& item : p.pages.front().items)
        if (item.kind == ElementKind::Line && item.rect.height() == 0 &&
            item.rect.top() > detalhe->rect.top()) {
            EXPECT_GE(item.rect.top(), detalhe->rect.bottom()) << "no rule runs through the detail";
            regras += item.rect.top() == detalhe->rect.bottom();
        }
    EXPECT_EQ(regras, 1);
}

TEST_F(ListagensTest, Generico02GroupsRowsWithPartialTotalsAndAnEmptyGroupPrintsItsHeadingOnly)
{
    auto grupos = abrir("select seq as id, concat('Setor ',seq) as nome from seq_1_to_3");
    // Groups 1 and 2 have rows; group 3 has none.
    auto detalhes = abrir("select (seq % 2) + 1 as setor, concat('Pessoa ',seq) as pessoa, seq * 10 as valor "
                          "from seq_1_to_6 order by setor, seq");
    TGenerico02 g(*grupos, *detalhes, "id", "setor");
    g.TituloPrincipal = "Por setor";
    g.MasterDb = "nome";
    g.Colunas[0] = {.cabecalho = "Pessoa", .largura = 200, .campo = "pessoa"};
    g.Colunas[1] = {.cabecalho = "Valor", .largura = 80, .campo = "valor", .mascara = "#,##0.00"};
    g.SomaParcial[0] = "valor";
    g.SomaParcialLabel[0] = "Subtotal";
    g.Soma[0] = "valor";
    g.SomaLabel[0] = "Total geral";
    g.ImprimeAmarelo = true;
    Report r = g.Montar();
    const PreparedReport p = Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList textos = Textos(p);
    EXPECT_EQ(textos.count("Pessoa"), 2); // the column header row of the two groups with rows
    EXPECT_EQ(textos.count("Subtotal"), 2);
    EXPECT_TRUE(textos.contains("Setor 3"));
    // Setor 1: 20+40+60; Setor 2: 10+30+50; all: 210.
    EXPECT_TRUE(textos.contains("120,00"));
    EXPECT_TRUE(textos.contains("90,00"));
    EXPECT_TRUE(textos.contains("210,00"));
    const int setor3 = int(textos.indexOf("Setor 3"));
    EXPECT_EQ(textos.indexOf("Pessoa", setor3), -1);
    EXPECT_EQ(textos.indexOf("Subtotal", setor3), -1);
    // Each listing starts its own colours white.
    const PreparedPage& pagina = p.pages.front();
    std::vector<QColor> fundos;
    for (const PreparedItem& item : pagina.items)
        if (item.kind == ElementKind::Box && item.background.isValid())
            fundos.push_back(item.background);
    ASSERT_GE(fundos.size(), 2u);
    EXPECT_EQ(fundos[0], QColor(Qt::white));
    EXPECT_EQ(fundos[1], QColor(255, 255, 223));
}

TEST_F(ListagensTest, ImpGenericoSlotsLabelsAndCards)
{
    auto dados =
        abrir("select seq as recno, concat('Item ',seq) as descricao, seq * 1.5 as valor from seq_1_to_10");
    TImpGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Descrição", .esquerda = 0, .largura = 200, .campo = "descricao"};
    g.Colunas[3] = {.cabecalho = "Quatro", .esquerda = 210, .largura = 80, .campo = "Db04"};
    g.Soma[0] = {.campo = "valor", .esquerda = 300};
    g.SomaLabel[0].esquerda = 200;
    g.SomaLabel[2].texto.clear();
    Report r = g.Montar();
    const PreparedReport p = Prepare(r);
    const QStringList textos = Textos(p);
    EXPECT_FALSE(textos.contains("Quatro"));  // a cell naming itself prints nothing and hides its header
    EXPECT_EQ(textos.count("Total....:"), 2); // labels 1 and 2 keep their caption; 3 was cleared
    EXPECT_TRUE(textos.contains("82,50"));
    EXPECT_TRUE(textos.contains("Data: " + QDate::currentDate().toString("dd/MM/yyyy")));

    TImpGenerico03 cartoes(*dados);
    cartoes.AlturaBanda = 83;
    cartoes.Colunas[0] = {.cabecalho = "Nome:",
                          .esquerda = 0,
                          .largura = 50,
                          .campo = "descricao",
                          .topoCelula = 0,
                          .esquerdaCelula = 55,
                          .larguraCelula = 200};
    Report rc = cartoes.Montar();
    const ReportElement* linha = rc.band("BandaDados")->find("QrLinha");
    ASSERT_NE(linha, nullptr);
    EXPECT_DOUBLE_EQ(linha->rect.top(), 82);
    EXPECT_EQ(Textos(Prepare(rc)).count("Nome:"), 10);

    // A caption wider than its room is not cut: it fits before its cell in a smaller letter, or
    // takes the width it needs; a number column reads with the decimal comma.
    auto pessoas = abrir("select 'ANA' as nome, '12.345' as identidade, cast(0 as double) as percentual, "
                         "cast(1234.5 as double) as fixo from seq_1_to_1");
    TImpGenerico03 ficha(*pessoas);
    ficha.Colunas[0] = {.cabecalho = "Nome",
                        .esquerda = 5,
                        .largura = 31,
                        .campo = "nome",
                        .topo = 2,
                        .topoCelula = 2,
                        .esquerdaCelula = 36,
                        .larguraCelula = 200};
    ficha.Colunas[1] = {.cabecalho = "Identidade",
                        .esquerda = 337,
                        .largura = 55,
                        .campo = "identidade",
                        .topo = 2,
                        .topoCelula = 2,
                        .esquerdaCelula = 392,
                        .larguraCelula = 113};
    ficha.Colunas[2] = {.cabecalho = "% Comissão:",
                        .esquerda = 5,
                        .largura = 20,
                        .campo = "percentual",
                        .topo = 20,
                        .topoCelula = 36,
                        .esquerdaCelula = 5,
                        .larguraCelula = 45};
    ficha.Colunas[3] = {.cabecalho = "Valor Fixo:",
                        .esquerda = 100,
                        .largura = 51,
                        .campo = "fixo",
                        .topo = 20,
                        .topoCelula = 20,
                        .esquerdaCelula = 151,
                        .larguraCelula = 60};
    Report rf = ficha.Montar();
    for (const char* lb : {"Lb01", "Lb02", "Lb03", "Lb04"}) {
        const ReportElement* e = rf.band("BandaDados")->find(lb);
        ASSERT_NE(e, nullptr) << lb;
        SCOPED_TRACE(e->text.toStdString());
        EXPECT_LE(QFontMetricsF(e->font).horizontalAdvance(e->text), e->rect.width());
        EXPECT_GE(e->font.pointSizeF(), 6);
    }
    const QStringList tf = Textos(Prepare(rf));
    EXPECT_TRUE(tf.contains("0,00")) << tf.join('|').toStdString();
    EXPECT_TRUE(tf.contains("1.234,50")) << tf.join('|').toStdString();
    EXPECT_TRUE(tf.contains("12.345")) << "a text column is left as it is";

    auto grupos =
        abrir("select seq as id, concat('Grupo ',seq) as nome, seq * 100 as subtotal from seq_1_to_2");
    auto itens = abrir("select 1 as grupo, 'Único' as item");
    TImpGenerico02 g2(*grupos, *itens, "id", "grupo");
    g2.MasterDb = "nome";
    g2.DbSubTotal1 = "subtotal";
    g2.Colunas[0] = {.cabecalho = "Item", .esquerda = 0, .largura = 100, .campo = "item"};
    Report r2 = g2.Montar();
    const QStringList t2 = Textos(Prepare(r2));
    EXPECT_EQ(t2.count("Único"), 1);
    EXPECT_TRUE(t2.contains("Grupo 2"));
    EXPECT_TRUE(t2.contains("200,00")); // the group row's own subtotal
}

TEST_F(ListagensTest, ImprimirRelatorioQRPreviewsPrintsAndKeepsTheDefaultOnlyWhileOpen)
{
    const QString saida = addQueue("_a");
    addQueue("_b");
    DefinirImpressoraPadrao(queueName(0));
    IndiceImpressora = "-1";
    SelecionarImpressora("", -1);
    auto dados = abrir("select concat('Linha ',seq) as nome from seq_1_to_5");
    TImpGenerico01 g(*dados);
    g.TituloPrincipal = "Lista QR";
    g.Colunas[0] = {.cabecalho = "Nome", .esquerda = 0, .largura = 200, .campo = "nome"};

    // An empty mode prints at once on the current printer.
    Report r = g.Montar();
    ImprimirRelatorioQR(nullptr, r, "TituloPrincipal", "", "", "");
    EXPECT_TRUE(waitForOutput(saida).startsWith("%PDF"));

    Report rv = g.Montar();
    ImprimirRelatorioQR(nullptr, rv, "TituloPrincipal", "", "", "V");
    ASSERT_FALSE(PreImprime.isNull());
    EXPECT_EQ(PreImprime->TotalPagina->text(), "1");
    PreImprime->ImprimirPreImpressaoClick();
    EXPECT_EQ(PreImprime->Todas->text(), "Só tem uma Página");
    EXPECT_FALSE(PreImprime->PaginaInicio->isEnabled());
    PreImprime->NomeImpressora->setCurrentIndex(PreImprime->NomeImpressora->findText(queueName(1)));
    PreImprime->SigaImpressaoClick();
    EXPECT_EQ(NomeImpressoraPadrao(), queueName(1)); // the default while the window is open
    PreImprime->close();
    EXPECT_EQ(NomeImpressoraPadrao(), queueName(0)); // and the former one again after

    // "VNF" centres the page on its footer.
    Report nota;
    nota.source = std::make_shared<TableSource>(QStringList{"x"});
    nota.addBand(BandKind::PageFooter, 20).add({.rect = {0, 0, 400, 20}, .text = "rodapé"});
    ImprimirRelatorioQR(nullptr, nota, "", "", "", "VNF");
    EXPECT_NEAR(nota.page.marginsMm.left(), nota.page.marginsMm.right(), 0.01);
    EXPECT_NEAR(nota.page.contentPixels().width(), 400, 0.5);
    PreImprime->close();
}

// A preview closed with no printer chosen in it leaves the printer the program chose: a queue
// added to the scheduler since moves the list's positions, and the printer is never taken back by
// a position of before. A printer chosen in the window is given back by its name.
TEST_F(ListagensTest, PreviewClosedKeepsThePrinterChosenByNameWhateverTheQueuesAdded)
{
    const QString saida = addQueue("_a");
    DefinirImpressoraPadrao(queueName(0));
    // The queue is the printer of before: the previews compare against its position.
    ASSERT_TRUE(ExisteImpressoraSistema());
    auto dados = abrir("select concat('Linha ',seq) as nome from seq_1_to_2");
    TImpGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Nome", .esquerda = 0, .largura = 200, .campo = "nome"};

    // The program prints on its PDF printer; a preview opens and closes, a queue comes meanwhile.
    SelecionarImpressora(ImpressoraPdf, -1);
    Report r = g.Montar();
    ImprimirRelatorioQR(nullptr, r, "", "", "", "V");
    ASSERT_FALSE(PreImprime.isNull());
    addQueue("_b");
    PreImprime->close();
    EXPECT_EQ(ImpressoraAtual(), ImpressoraPdf);

    // A queue chosen in the window prints; on closing, the PDF printer is current again even though
    // the list's positions moved while the window was open.
    Report rv = g.Montar();
    ImprimirRelatorioQR(nullptr, rv, "", "", "", "V");
    ASSERT_FALSE(PreImprime.isNull());
    PreImprime->ImprimirPreImpressaoClick();
    PreImprime->NomeImpressora->setCurrentIndex(PreImprime->NomeImpressora->findText(queueName(0)));
    // A queue added after the box was filled comes first in the scheduler's list: the printer
    // chosen is still the one the box names, as printer and as default while the window is open.
    struct FilaNova
    {
        QString nome;
        ~FilaNova() { RemoverFilasCaptura({nome}); }
    } nova{"AAA_" + queueName(0)};
    AdicionarFilaCaptura(nova.nome);
    PreImprime->SigaImpressaoClick();
    EXPECT_TRUE(waitForOutput(saida).startsWith("%PDF"));
    EXPECT_EQ(NomeImpressoraPadrao(), queueName(0));
    addQueue("_c");
    PreImprime->close();
    EXPECT_EQ(ImpressoraAtual(), ImpressoraPdf);
}

// A benchmark, not a test: run with --gtest_also_run_disabled_tests. Goal: a 10,000-row
// generic listing laid out and written as PDF in 2 s on one core.
TEST_F(ListagensTest, DISABLED_BenchmarkTenThousandRowGenericListingToPdf)
{
    auto dados = abrir("select seq as recno, concat('Produto ',seq) as descricao, seq * 1.25 as valor, "
                       "date_add('2024-01-01', interval seq % 365 day) as validade from seq_1_to_10000");
    TGenerico01 g(*dados);
    g.TituloPrincipal = "Listagem de Produtos";
    g.Colunas[0] = {.cabecalho = "Código", .largura = 60, .campo = "recno"};
    g.Colunas[1] = {.cabecalho = "Descrição", .largura = 250, .campo = "descricao"};
    g.Colunas[3] = {.cabecalho = "Validade", .largura = 60, .campo = "validade", .marcador = "DD/MM/AA"};
    g.Colunas[5] = {.cabecalho = "Valor", .largura = 80, .campo = "valor", .mascara = "#,##0.00"};
    g.Soma[0] = "valor";
    QTemporaryDir dir;
    QElapsedTimer relogio;
    relogio.start();
    Report r = g.Montar();
    const PreparedReport p = Prepare(r);
    const qint64 layout = relogio.elapsed();
    ASSERT_TRUE(WritePdf(p, dir.filePath("bench.pdf")));
    std::printf("generic listing, 10000 rows, %d pages: layout %lld ms, layout + PDF %lld ms\n",
                p.pageCount(), static_cast<long long>(layout), static_cast<long long>(relogio.elapsed()));
}

TEST_F(ListagensTest, TheQuickReportPreviewBringsItsCallerBackAndLeavesItOpen)
{
    auto dados = abrir("select concat('Linha ',seq) as nome from seq_1_to_5");
    TImpGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Nome", .esquerda = 0, .largura = 200, .campo = "nome"};
    Report r = g.Montar();
    QWidget tela;
    tela.show();
    tela.showMinimized();
    ImprimirRelatorioQR(&tela, r, {}, {}, {}, "V");
    ASSERT_TRUE(PreImprime);
    PreImprime->close();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_FALSE(tela.isMinimized()) << "the screen that asked comes back";
    delete PreImprime.data();
}

// The print panel driven from the keyboard: the printer list, which has the focus when the panel
// opens, shares the window's zoom and exit keys (Esc cancels the panel, the window stays), and
// the page range is light yellow while typed in, typing choosing the range.
TEST_F(ListagensTest, ThePrintPanelsPrinterListSharesTheWindowsKeysAndTheRangeShowsWhereItIsTyped)
{
    const QString saida = addQueue("_a");
    auto dados = abrir("select concat('Linha ',seq) as nome from seq_1_to_150");
    TImpGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Nome", .esquerda = 0, .largura = 200, .campo = "nome"};
    Report r = g.Montar();
    ImprimirRelatorioQR(nullptr, r, {}, {}, {}, "V");
    ASSERT_FALSE(PreImprime.isNull());
    TPreImprime* janela = PreImprime.data();
    ASSERT_GE(janela->TotalPagina->text().toInt(), 2);
    janela->ImprimirPreImpressao->click();
    ASSERT_TRUE(janela->EscolherImpressora->isVisible());

    const int zoom = janela->MyPrevForm->zoom();
    QTest::keyClick(janela->NomeImpressora, Qt::Key_Plus);
    EXPECT_EQ(janela->MyPrevForm->zoom(), zoom + 30);
    QTest::keyClick(janela->NomeImpressora, Qt::Key_Minus);
    EXPECT_EQ(janela->MyPrevForm->zoom(), zoom);

    const QColor base = janela->PaginaFim->palette().color(QPalette::Base);
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(janela->PaginaFim, &entrada);
    EXPECT_EQ(janela->PaginaFim->palette().color(QPalette::Base), QColor(255, 255, 128));
    QTest::keyClick(janela->PaginaFim, Qt::Key_Backspace);
    QTest::keyClicks(janela->PaginaFim, "1");
    EXPECT_TRUE(janela->FaixaPagina->isChecked());
    QFocusEvent deixada(QEvent::FocusOut);
    QApplication::sendEvent(janela->PaginaFim, &deixada);
    EXPECT_EQ(janela->PaginaFim->palette().color(QPalette::Base), base);

    QTest::keyClick(janela->NomeImpressora, Qt::Key_Escape);
    EXPECT_FALSE(janela->EscolherImpressora->isVisible());
    EXPECT_TRUE(janela->isVisible()) << "Esc on the panel cancels it, the window stays";

    // A range that ends before it begins is refused with the panel left open and nothing printed.
    janela->ImprimirPreImpressao->click();
    janela->NomeImpressora->setCurrentIndex(janela->NomeImpressora->findText(queueName(0)));
    janela->PaginaInicio->setText("3");
    janela->PaginaFim->setText("2");
    mensagens->shown.clear();
    janela->SigaImpressao->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              NomeUsuario +
                  ", a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!");
    EXPECT_EQ(mensagens->last().title, "Erro");
    EXPECT_EQ(mensagens->last().kind, "OK");
    EXPECT_TRUE(janela->EscolherImpressora->isVisible());
    EXPECT_FALSE(QFile::exists(saida));
    janela->CancelaImpressao->click();

    // Enter confirms the panel, from the printer list as from the range: the pages chosen print.
    const int paginas = janela->TotalPagina->text().toInt();
    for (QWidget* campo : std::initializer_list<QWidget*>{janela->NomeImpressora, janela->PaginaFim}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        QFile::remove(saida);
        janela->ImprimirPreImpressao->click();
        janela->NomeImpressora->setCurrentIndex(janela->NomeImpressora->findText(queueName(0)));
        janela->PaginaInicio->setText("2");
        janela->PaginaFim->setText("2");
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_FALSE(janela->EscolherImpressora->isVisible());
        const QString texto = TextoPdf(waitForOutput(saida));
        EXPECT_TRUE(texto.contains("Linha ")) << "page 2 of " << paginas;
        EXPECT_FALSE(texto.contains(QRegularExpression("Linha 1\\b"))) << "page 1 is not printed";
    }
    QTest::keyClick(janela, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible()) << "Esc with the panel closed closes the window";
}

// The listings' preview driven by its buttons and keys: the page buttons write the page they
// show, "End" on the toolbar stops at 2000 however long the page, the End and Home keys reach the
// page's ends, the zoom moves by 30.
TEST_F(ListagensTest, TheListingsPreviewPagesScrollsAndZoomsFromItsButtonsAndKeys)
{
    auto dados = abrir("select concat('Linha ',seq) as nome from seq_1_to_150");
    TImpGenerico01 g(*dados);
    g.Colunas[0] = {.cabecalho = "Nome", .esquerda = 0, .largura = 200, .campo = "nome"};
    Report r = g.Montar();
    ImprimirRelatorioQR(nullptr, r, {}, {}, {}, "V");
    ASSERT_FALSE(PreImprime.isNull());
    TPreImprime* janela = PreImprime.data();
    ASSERT_EQ(janela->TotalPagina->text(), "3");
    const struct
    {
        QPushButton* botao;
        const char* pagina;
    } passos[] = {
        {janela->Proxima, "2"}, {janela->Fim, "3"}, {janela->Anterior, "2"}, {janela->Primeira, "1"}};
    for (const auto& p : passos) {
        p.botao->click();
        EXPECT_EQ(janela->PaginaAtual->text(), p.pagina) << p.botao->objectName().toStdString();
        EXPECT_EQ(janela->MyPrevForm->currentPage(), QString(p.pagina).toInt());
    }
    QTest::keyClick(janela, Qt::Key_PageDown);
    EXPECT_EQ(janela->PaginaAtual->text(), "2");
    QTest::keyClick(janela, Qt::Key_PageUp);
    EXPECT_EQ(janela->PaginaAtual->text(), "1");

    for (int i = 0; i < 10; ++i)
        janela->ZoomMais->click();
    EXPECT_EQ(janela->MyPrevForm->zoom(), 400);
    janela->ZoomMenus->click();
    EXPECT_EQ(janela->MyPrevForm->zoom(), 370);
    QScrollBar* barra = janela->MyPrevForm->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 2000);
    janela->Baixo->click();
    EXPECT_EQ(barra->value(), 2000);
    QTest::keyClick(janela, Qt::Key_End);
    EXPECT_EQ(barra->value(), barra->maximum());
    janela->Cima->click();
    EXPECT_EQ(barra->value(), 0);
    QTest::keyClick(janela, Qt::Key_Down);
    EXPECT_EQ(barra->value(), 10);
    QTest::keyClick(janela, Qt::Key_Home);
    EXPECT_EQ(barra->value(), 0);
    janela->Sair->click();
    EXPECT_FALSE(janela->isVisible());
}
