/*
 * Checks printed slips in two ways: some tests write a PDF and read its text, pages and codes
 * back, others lay the report out in memory and inspect its text, line and picture items with
 * their fonts and boxes. A BoletoImpressao holds the slip, its titles and the report object, and a
 * test changes these before it asks for pages or a PDF. The lists from textosDaPagina are mostly
 * matched by whole entries, so a caption inside a longer text does not count. The last test covers
 * a template report that needs no slip.
 */
#include "support/boletos_impressao.h"
#include "support/leitura_pdf.h"

#include "boleto/engine/texto_cnab.h"
#include "boleto/print/layout_boleto_modelo.h"
#include "boleto/print/valores_boleto.h"

#include "platform/report/prepared_report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_output.h"

#include <QDir>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// One row of the table below: how many titles to print in a layout, how many pages they must fill
// and which captions must appear. The captions hold accented letters and are compared as UTF-8.
struct CasoLayout
{
    TZEDiBoletoLayOut layout;
    const char* nome;
    int titulos;
    int paginas;
    bool qrNaFicha; // the PIX QR beside the instructions (or in the PIX block)
    std::vector<const char*> textos;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoLayout. Failure messages then show the layout's name instead of a dump of the struct's
// bytes.
void PrintTo(const CasoLayout& c, std::ostream* os)
{
    *os << c.nome;
}

// Carries only the parameter type for TEST_P. Each test builds its own BoletoImpressao, so nothing
// passes from one layout to the next.
class LayoutImpresso : public ::testing::TestWithParam<CasoLayout>
{
};

// Every layout as a PDF: pdftotext finds each title's typed line, amount and payer and the
// layout's own captions; pdftoppm draws the pages and zbarimg reads every title's 44-digit bar
// code and, where the layout shows it, the PIX QR code.
TEST_P(LayoutImpresso, PdfTrazLinhaValorPagadorCodigoDeBarrasEQr)
{
    const CasoLayout& c = GetParam();
    BoletoImpressao b(c.titulos, c.layout);
    // The odd extension is deliberate input: GerarPDF must replace it and return the path it
    // really wrote, saida.xyz becoming saida.pdf.
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("saida.xyz")));
    const QString pdf = b.fc->GerarPDF();
    EXPECT_EQ(pdf, b.arquivo(QStringLiteral("saida.pdf")));
    EXPECT_EQ(PaginasDoPdf(pdf), c.paginas);
    const QString texto = TextoDoPdf(pdf);
    for (const char* t : c.textos)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    const QStringList codigos = CodigosDoPdf(pdf);
    // Titles are indexed from 0 while the test PIX texts are numbered from 1, hence i + 1 below.
    // Finding each title's own code shows that no page repeats the data of another title.
    for (int i = 0; i < c.titulos; ++i) {
        TZEDiTitulo& t = b.titulo(i);
        const QString barras = b.boleto->Banco.MontarCodigoBarras(t);
        EXPECT_TRUE(texto.contains(b.boleto->Banco.MontarLinhaDigitavel(barras, t))) << "title " << i;
        EXPECT_TRUE(texto.contains(boleto::FormatarValor(t.ValorDocumento()))) << "title " << i;
        EXPECT_TRUE(texto.contains(t.Sacado.NomeSacado)) << "title " << i;
        EXPECT_TRUE(codigos.contains(QStringLiteral("I2/5:") + barras)) << codigos.join(' ').toStdString();
        // Compares two booleans, so the row with qrNaFicha false also proves that the QR code is
        // absent, not merely unchecked.
        EXPECT_EQ(codigos.contains(QStringLiteral("QR-Code:") + PixDeTeste(i + 1)), c.qrNaFicha)
            << codigos.join(' ').toStdString();
    }
}

// Most rows give each title its own page. The booklet puts three titles on one page and
// lReciboTopo puts two. The names become part of the test names, so they must be unique and hold
// only ASCII letters and digits, which is why "Servicos" has no cedilla.
INSTANTIATE_TEST_SUITE_P(
    Boleto, LayoutImpresso,
    ::testing::Values(
        CasoLayout{lPadrao,
                   "Padrao",
                   2,
                   2,
                   true,
                   {"Recibo do Pagador", "Autenticação Mecânica - Ficha de Compensação"}},
        CasoLayout{lFatura, "Fatura", 2, 2, true, {"Recibo do Pagador", "Local de Pagamento"}},
        CasoLayout{
            lPadraoEntrega, "Entrega", 2, 2, true, {"Comprovante de Entrega", "Mudou-se", "Não procurado"}},
        CasoLayout{
            lPadraoEntrega2, "Entrega2", 2, 2, true, {"Comprovante de Entrega", "( = ) Valor Cobrado"}},
        CasoLayout{lPadraoPIX, "Pix", 2, 2, true, {"Pague esta cobrança com PIX", "FARMÁCIA ZEFRA LTDA"}},
        CasoLayout{lCarne, "Carne", 3, 1, true, {"Parcela", "Recibo do Pagador", "Autenticar no Verso"}},
        CasoLayout{lCarneA5, "CarneA5", 2, 2, true, {"( = ) Valor Pago", "Recibo do Pagador"}},
        CasoLayout{lReciboTopo, "ReciboTopo", 2, 1, true, {"Recibo do pagador", "Para uso do banco"}},
        CasoLayout{
            lFaturaDetal, "FaturaDetal", 2, 2, true, {"Detalhamento do Boleto:", "Medicamentos do mês 2"}},
        CasoLayout{lPrestaServicos, "Servicos", 2, 2, true, {"Linha Digitável", "Medicamentos do mês 1"}},
        CasoLayout{lTermica80mm,
                   "Termica",
                   2,
                   2,
                   false,
                   {"Ag./Cód. Ben.", "Autent.Mecânica - Ficha de Compensação"}}),
    [](const ::testing::TestParamInfo<CasoLayout>& info) { return std::string(info.param.nome); });

// Looks for a part inside each entry, unlike QStringList::contains, which compares whole entries.
// Use it where the wanted text shares its item with other lines, or where it must not appear even
// inside a longer text.
bool Contem(const QStringList& textos, const QString& parte)
{
    for (const QString& t : textos)
        if (t.contains(parte))
            return true;
    return false;
}

// The values a layout prints its own way, read from the laid-out pages.
TEST(LayoutBoleto, SemVencimentoEValorZeroSoOsComprovantesMostram)
{
    // On the delivery receipts an invalid date comes out as 30/12/1899 and a zero amount as 0,00.
    // A count of exactly 1 shows that one part of the page prints them and the remaining parts
    // leave the fields blank.
    for (const TZEDiBoletoLayOut layout : {lPadraoEntrega, lPadraoEntrega2}) {
        BoletoImpressao b(1, layout);
        b.titulo(0).SetVencimento(QDate());
        b.titulo(0).SetValorDocumento(Decimal());
        const QStringList textos = b.textosDaPagina(0);
        EXPECT_EQ(textos.count(QStringLiteral("30/12/1899")), 1) << int(layout);
        EXPECT_EQ(textos.count(QStringLiteral("0,00")), 1) << int(layout);
    }
    BoletoImpressao padrao(1, lPadrao);
    padrao.titulo(0).SetVencimento(QDate());
    padrao.titulo(0).SetValorDocumento(Decimal());
    const QStringList textos = padrao.textosDaPagina(0);
    // The date is ruled out even inside longer texts. The amount is compared only as a whole
    // entry, because "0,00" is also the tail of amounts such as "100,00".
    EXPECT_FALSE(Contem(textos, QStringLiteral("30/12/1899")));
    EXPECT_FALSE(textos.contains(QStringLiteral("0,00")));
}

TEST(LayoutBoleto, CarneDeDozeParcelasTresFolhasPorPagina)
{
    BoletoImpressao b(12, lCarne);
    for (int i = 0; i < 12; ++i) {
        // Each title needs both numbers: the instalment differs from title to title, the total is
        // 12 in all of them.
        b.titulo(i).SetTotalParcelas(12);
        b.titulo(i).SetParcela(i + 1);
    }
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("carne.pdf")));
    const QString pdf = b.fc->GerarPDF();
    // Twelve titles at three to a page give 12 / 3 = 4 pages.
    EXPECT_EQ(PaginasDoPdf(pdf), 4);
    QStringList todos;
    for (int p = 0; p < 4; ++p)
        todos += b.textosDaPagina(p);
    // The instalment is padded with zeros to three digits and keeps the slash in its own entry, so
    // title 1 prints "001 /" and title 12 prints "012 /".
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(todos.contains(QStringLiteral("%1 /").arg(i, 3, 10, QLatin1Char('0')))) << i;
    // The total is a separate entry, one for each title. The "012 /" of the last instalment is a
    // different entry and does not raise the count to 13.
    EXPECT_EQ(todos.count(QStringLiteral("012")), 12);
}

TEST(LayoutBoleto, ReciboTopoDoBanco001MostraAModalidadeAposACarteira)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* modalidade;
        const char* carteira;
    };
    // Modality 19 is appended to carteira 18 as "18/19", text that is not a number becomes 0 as in
    // "18/0", and a blank one drops the slash and leaves "18". The Bradesco row has a modality
    // too, yet prints its carteira alone.
    for (const Caso& c : {Caso{cobBancoDoBrasil, "19", "18/19"}, Caso{cobBancoDoBrasil, "X", "18/0"},
                          Caso{cobBancoDoBrasil, " ", "18"}, Caso{cobBradesco, "19", "09"}}) {
        BoletoImpressao b(1, lReciboTopo, c.tipo);
        b.boleto->Cedente.Modalidade = QString::fromLatin1(c.modalidade);
        EXPECT_TRUE(b.textosDaPagina(0).contains(QString::fromLatin1(c.carteira))) << c.modalidade;
    }
}

TEST(LayoutBoleto, FaturaDetalhadaImprimeOVersoSoDosTitulosQueOPedem)
{
    BoletoImpressao b(2, lFaturaDetal);
    // Only the second title asks for a back, so two fronts and one back make three pages. The back
    // comes right after its own front, which puts it at page index 2.
    b.titulo(1).Verso = true;
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("fatura.pdf")));
    const QString pdf = b.fc->GerarPDF();
    EXPECT_EQ(PaginasDoPdf(pdf), 3);
    EXPECT_EQ(TextoDoPdf(pdf).count(QStringLiteral("Para uso dos Correios")), 1);
    EXPECT_TRUE(b.textosDaPagina(2).contains(QStringLiteral("Remetente")));
}

// The beneficiary named as on the compensation part: with its CPF or CNPJ in the detailed
// invoice's header, and with the main part's address line in the thermal stub.
TEST(LayoutBoleto, BeneficiarioDaFaturaDetalhadaEDoCanhotoTermicoComoNaFicha)
{
    BoletoImpressao fatura(1, lFaturaDetal);
    const ValoresBoleto v = CalcularValoresBoleto(*fatura.fc, fatura.titulo(0));
    // Stops here if the name came without its CNPJ, since the counts below would then pass on the
    // bare name and prove nothing about the document number.
    ASSERT_TRUE(v.beneficiario.contains(QStringLiteral(" - CNPJ: ")));
    // The header, the payer's receipt and the compensation part, each whole in its box.
    EXPECT_EQ(fatura.textosDaPagina(0).count(v.beneficiario), 3);
    const auto paginas = fatura.fc->PrepararRelatorio();
    for (const report::PreparedItem& item : paginas->pages.at(0).items)
        if (item.kind == report::ElementKind::Text && item.text == v.beneficiario) {
            // An entry can hold the full text and still be too wide for its box, so the width is
            // measured too, with the item's own font and on the report's measuring device.
            EXPECT_LE(QFontMetricsF(item.font, &report::MeasureDevice()).horizontalAdvance(item.text),
                      item.rect.width());
        }
    BoletoImpressao termica(1, lTermica80mm);
    const ValoresBoleto t = CalcularValoresBoleto(*termica.fc, termica.titulo(0));
    // The stub keeps name and address in a single item with an empty line between them, so the
    // entry must equal the whole joined text.
    EXPECT_TRUE(termica.textosDaPagina(0).contains(t.beneficiario + QStringLiteral("\n\n") +
                                                   EnderecoCedenteEmLinha(t)));
}

// The typed line is printed whole in every layout: a box narrower than the line at its type
// would show the payer a line cut at its start.
TEST(LayoutBoleto, LinhaDigitavelInteiraEmCadaLayout)
{
    for (const TZEDiBoletoLayOut layout :
         {lPadrao, lFatura, lPadraoEntrega, lPadraoEntrega2, lPadraoPIX, lCarne, lCarneA5, lReciboTopo,
          lFaturaDetal, lPrestaServicos, lTermica80mm}) {
        BoletoImpressao b(1, layout);
        TZEDiTitulo& t = b.titulo(0);
        const QString linha = b.boleto->Banco.MontarLinhaDigitavel(b.boleto->Banco.MontarCodigoBarras(t), t);
        const auto paginas = b.fc->PrepararRelatorio();
        // Counts the items that hold the line. Without it, a layout that left the line out or
        // split it would pass, because the width check inside the loop would never run.
        int vistas = 0;
        for (const report::PreparedItem& item : paginas->pages.at(0).items)
            if (item.kind == report::ElementKind::Text && item.text == linha) {
                ++vistas;
                const QFontMetricsF medida(item.font, &report::MeasureDevice());
                EXPECT_LE(medida.horizontalAdvance(linha), item.rect.width()) << int(layout);
            }
        EXPECT_GE(vistas, 1) << int(layout);
    }
}

// The payer's and the beneficiary's addresses are printed whole on every part that shows them,
// down to their CEP line.
TEST(LayoutBoleto, EnderecosInteirosEmCadaLayout)
{
    for (const TZEDiBoletoLayOut layout :
         {lPadrao, lFatura, lPadraoEntrega, lPadraoEntrega2, lPadraoPIX, lCarne, lCarneA5, lReciboTopo,
          lFaturaDetal, lPrestaServicos, lTermica80mm}) {
        BoletoImpressao b(1, layout);
        const QString pagador = b.titulo(0).Sacado.CEP, beneficiario = b.boleto->Cedente.CEP;
        // An empty CEP would be contained in every text, so the loop would measure all items
        // instead of the addresses.
        ASSERT_FALSE(pagador.isEmpty());
        ASSERT_FALSE(beneficiario.isEmpty());
        const auto paginas = b.fc->PrepararRelatorio();
        for (const report::PreparedItem& item : paginas->pages.at(0).items)
            if (item.kind == report::ElementKind::Text &&
                (item.text.contains(pagador) || item.text.contains(beneficiario))) {
                const QFontMetricsF medida(item.font, &report::MeasureDevice());
                // Lays the text out at the box's real width with practically unlimited height,
                // using the item's own flags, so it breaks into lines as it does in the box and
                // the result is the height it needs. Up to half a unit more than the box is
                // accepted.
                const QRectF precisa =
                    medida.boundingRect(QRectF(0, 0, item.rect.width(), 1e6), item.flags, item.text);
                EXPECT_LE(precisa.height(), item.rect.height() + 0.5)
                    << int(layout) << " " << item.text.toStdString();
            }
    }
}

// Every report prints the software house's text in a label of its own.
TEST(LayoutBoleto, CadaRelatorioMostraOTextoDaSoftwareHouse)
{
    const QString texto = QStringLiteral("Emitido pelo Sistema Zefra");
    for (const TZEDiBoletoLayOut layout :
         {lPadrao, lCarne, lCarneA5, lReciboTopo, lFaturaDetal, lPrestaServicos, lTermica80mm}) {
        BoletoImpressao b(1, layout);
        // The text must be absent before it is set and present once afterwards. This relies on
        // textosDaPagina laying the page out again at each call, so that a change made in between
        // is seen.
        EXPECT_FALSE(b.textosDaPagina(0).contains(texto)) << int(layout);
        b.fc->SoftwareHouse = texto;
        EXPECT_EQ(b.textosDaPagina(0).count(texto), 1) << int(layout);
    }
}

TEST(LayoutBoleto, ServicosMostramDescontoEInstrucoesDoTitulo)
{
    BoletoImpressao b(1, lPrestaServicos);
    // 1050 centavos are printed as "10,50".
    b.titulo(0).ValorDesconto = Decimal::deCentavos(1050);
    b.titulo(0).Instrucao1 = QStringLiteral("01");
    b.titulo(0).Instrucao3 = QStringLiteral("03");
    const QStringList textos = b.textosDaPagina(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("10,50")));
    // Instructions 1 and 3 must stand on consecutive lines, with no empty line for the second one,
    // which is not set here. Other lines may surround them in the same item, hence Contem.
    EXPECT_TRUE(Contem(textos, QStringLiteral("01\n03")));
}

TEST(LayoutBoleto, TituloIndividualImprimeUmJogoDeBandas)
{
    BoletoImpressao b(6, lPadrao);
    // The index counts from 0 while the test payers are numbered from 1, so 4 selects "Cliente
    // Número 5". Of the six titles only that one is laid out, on a single page that shows the
    // payer's name in two places.
    b.fc->SetIndiceImprimirIndividual(4);
    const auto paginas = b.fc->PrepararRelatorio();
    ASSERT_EQ(paginas->pageCount(), 1);
    const QStringList textos = b.textosDaPagina(0);
    EXPECT_EQ(textos.count(QStringLiteral("Cliente Número 5")), 2);
    EXPECT_FALSE(textos.contains(QStringLiteral("Cliente Número 4")));
}

TEST(LayoutBoleto, PixSemTextoMantemOBlocoSemQr)
{
    BoletoImpressao b(1, lPadraoPIX);
    // With the PIX text empty there is nothing to encode: the caption of the block must still be
    // printed, and no QR code may be read from the page. The title's bar code may still be in the
    // list, so only entries with the QR prefix are refused.
    b.titulo(0).QrCode().Emv.clear();
    b.fc->SetNomeArquivo(b.arquivo(QStringLiteral("pix.pdf")));
    const QString pdf = b.fc->GerarPDF();
    EXPECT_TRUE(TextoDoPdf(pdf).contains(QStringLiteral("Pague esta cobrança com PIX")));
    for (const QString& codigo : CodigosDoPdf(pdf))
        EXPECT_FALSE(codigo.startsWith(QStringLiteral("QR-Code"))) << codigo.toStdString();
}

// The guarantor of the standard faces and of the A5 booklet's compensation part sits under
// "Beneficiário" over "Final:", its address on a line of its own under the name; the other
// layouts keep their one "Beneficiário Final:" caption.
TEST(LayoutBoleto, BeneficiarioFinalEmDuasLinhasNasFacesPadrao)
{
    struct Caso
    {
        TZEDiBoletoLayOut layout;
        int emDuasLinhas; // faces with "Beneficiário" / "Final:"
        int numaLinha;    // faces with "Beneficiário Final:"
    };
    const Caso casos[] = {{lPadrao, 2, 0}, {lPadraoPIX, 2, 0}, {lPadraoEntrega, 2, 0},
                          {lCarneA5, 1, 0}, {lCarne, 0, 1},     {lReciboTopo, 0, 1}};
    // The spacing is part of the expected text, including the two spaces after the number, because
    // whole entries are compared.
    const QString endereco = QStringLiteral("Rua do Avalista 10  - Centro, Campinas / SP - 13010000");
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.layout));
        BoletoImpressao b(1, c.layout);
        TZEDiSacadoAvalista& a = b.titulo(0).Sacado.SacadoAvalista;
        a.NomeAvalista = QStringLiteral("Avalista Teste");
        a.Pessoa = pJuridica;
        a.CNPJCPF = QStringLiteral("11222333000181");
        a.Logradouro = QStringLiteral("Rua do Avalista");
        a.Numero = QStringLiteral("10");
        a.Bairro = QStringLiteral("Centro");
        a.Cidade = QStringLiteral("Campinas");
        a.UF = QStringLiteral("SP");
        a.CEP = QStringLiteral("13010000");
        const QStringList textos = b.textosDaPagina(0);
        // "Final:" matches only an entry that is exactly that, so the one-line caption
        // "Beneficiário Final:" never adds to this count and the two forms are told apart.
        EXPECT_EQ(textos.count(QStringLiteral("Final:")), c.emDuasLinhas);
        EXPECT_EQ(textos.count(QStringLiteral("Beneficiário Final:")), c.numaLinha);
        if (c.emDuasLinhas > 0) {
            // The digits 11222333000181 are given bare and must come out punctuated. Name and
            // address are counted as separate entries, so joining them on one line would fail both
            // checks.
            EXPECT_EQ(textos.count(QStringLiteral("Avalista Teste - CNPJ:  11.222.333/0001-81")),
                      c.emDuasLinhas);
            EXPECT_EQ(textos.count(endereco), c.emDuasLinhas);
        }
    }
}

// The second delivery receipt shows the document date where the first shows the payment place; the
// payer's receipt and the compensation part show both.
TEST(LayoutBoleto, SegundoComprovanteMostraADataDoDocumento)
{
    struct Caso
    {
        TZEDiBoletoLayOut layout;
        int datasDoDocumento; // "Data do Documento" captions, and the date under each
        int locaisDePagamento;
    };
    // The standard face has two parts that show both fields, which gives 2 and 2. The first
    // receipt adds a payment place, giving 2 and 3, and the second adds a date instead, giving 3
    // and 2.
    const Caso casos[] = {{lPadrao, 2, 2}, {lPadraoEntrega, 2, 3}, {lPadraoEntrega2, 3, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.layout));
        BoletoImpressao b(1, c.layout);
        // The date is set here so that its count can be compared with that of the captions;
        // another field printing the same day would raise it.
        b.titulo(0).DataDocumento = QDate(2024, 11, 5);
        const QStringList textos = b.textosDaPagina(0);
        EXPECT_EQ(textos.count(QStringLiteral("Data do Documento")), c.datasDoDocumento);
        EXPECT_EQ(textos.count(QStringLiteral("05/11/2024")), c.datasDoDocumento);
        EXPECT_EQ(textos.count(QStringLiteral("Local de Pagamento")), c.locaisDePagamento);
    }
}

// The first delivery receipt has two places for a date and a signature, the second one.
TEST(LayoutBoleto, ComprovantesComSeusLugaresDeAssinatura)
{
    struct Caso
    {
        TZEDiBoletoLayOut layout;
        int assinaturas;
    };
    for (const Caso& c : {Caso{lPadrao, 0}, Caso{lPadraoEntrega, 2}, Caso{lPadraoEntrega2, 1}}) {
        SCOPED_TRACE(int(c.layout));
        BoletoImpressao b(1, c.layout);
        const QStringList textos = b.textosDaPagina(0);
        // Whole entries are compared, so "Data do Documento" is not counted as a place for a date.
        EXPECT_EQ(textos.count(QStringLiteral("Data")), c.assinaturas);
        EXPECT_EQ(textos.count(QStringLiteral("Assinatura")), c.assinaturas);
    }
}

// The payer's receipt of the standard face draws a vertical line beside the bank guidance only
// when the bank gives guidance lines.
TEST(LayoutBoleto, LinhaAoLadoDasOrientacoesSoComOrientacoes)
{
    // Counts the line items on the first page that are thinner than 0.5 and taller than 1, which
    // leaves out horizontal rules and tiny strokes. The total includes the frame of the form, so
    // it only means something when compared with another print of the same layout.
    const auto linhasVerticais = [](BoletoImpressao& b) {
        const auto paginas = b.fc->PrepararRelatorio();
        int n = 0;
        for (const report::PreparedItem& item : paginas->pages.at(0).items)
            n += item.kind == report::ElementKind::Line && item.rect.width() < 0.5 && item.rect.height() > 1;
        return n;
    };
    BoletoImpressao com(1, lPadrao);
    com.boleto->Banco.SetOrientacoesBanco({QStringLiteral("SAC 0800 000 0000")});
    BoletoImpressao sem(1, lPadrao);
    // The empty list is set explicitly, so the comparison does not depend on any guidance the bank
    // has by default.
    sem.boleto->Banco.SetOrientacoesBanco({});
    EXPECT_TRUE(com.textosDaPagina(0).contains(QStringLiteral("SAC 0800 000 0000")));
    // Frame lines are equal on both sides and cancel out, leaving exactly the one line that comes
    // with the guidance.
    EXPECT_EQ(linhasVerticais(com), linhasVerticais(sem) + 1);
    // The other faces of the report keep their lines as they were.
    BoletoImpressao carne(1, lCarne);
    carne.boleto->Banco.SetOrientacoesBanco({QStringLiteral("SAC 0800 000 0000")});
    BoletoImpressao carneSem(1, lCarne);
    carneSem.boleto->Banco.SetOrientacoesBanco({});
    EXPECT_EQ(linhasVerticais(carne), linhasVerticais(carneSem));
}

TEST(LayoutBoleto, CipSoNaFamiliaBradescoEDigitoAcimaDeNoveComoX)
{
    BoletoImpressao bradesco(1, lPadrao, cobBradesco);
    EXPECT_TRUE(bradesco.textosDaPagina(0).contains(QStringLiteral("CIP")));
    BoletoImpressao itau(1, lPadrao, cobItau);
    EXPECT_FALSE(itau.textosDaPagina(0).contains(QStringLiteral("CIP")));
    // A check digit of 10 does not fit in one character and is printed as X, so bank 341 shows
    // "341-X".
    itau.boleto->Banco.BancoClass().Digito = 10;
    EXPECT_TRUE(itau.textosDaPagina(0).contains(QStringLiteral("341-X")));
}

} // namespace

namespace {

// The template report renders as the classic three-part page; its logo comes from the current
// folder, and a missing logo leaves the page printing.
TEST(LayoutBoletoModelo, RenderizaAsTresPartesComOuSemLogo)
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    // The current folder belongs to the whole process, not to this test, so the earlier one is
    // remembered above and restored as the last step.
    QDir::setCurrent(pasta.path());
    TLayoutBoleto modelo;
    EXPECT_EQ(modelo.caption(), QStringLiteral("LayoutBoleto"));
    const QString pdf = pasta.filePath(QStringLiteral("modelo.pdf"));
    // At this point the temporary folder has no bmp subfolder, so this print covers the case
    // without a logo.
    ASSERT_TRUE(report::WritePdf(report::Prepare(modelo.LayoutBoleto()), pdf));
    const QString texto = TextoDoPdf(pdf);
    for (const char* t : {"Comprovante de Entrega", "Recibo do Sacado", "Motivos de não entrega",
                          "Entregador", "Autenticação Mecânica - Ficha de Compensação", "REFERENCIA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // QImage::save does not create folders, so the one for the logo has to exist first.
    QDir().mkpath(pasta.filePath(QStringLiteral("bmp")));
    // The 60 by 20 size serves as the mark by which the loop below recognises this picture among
    // the page's items.
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(pasta.filePath(QStringLiteral("bmp/logoboleto.bmp"))));
    int logos = 0;
    // The report is requested again from the same object, and the logo saved in the meantime must
    // now be picked up. It appears in two places on the page.
    const report::PreparedReport paginas = report::Prepare(modelo.LayoutBoleto());
    for (const report::PreparedItem& item : paginas.pages.at(0).items)
        logos += item.kind == report::ElementKind::Picture && item.picture.size() == QSize(60, 20);
    EXPECT_EQ(logos, 2);
    QDir::setCurrent(anterior);
}

} // namespace
