/*
 * Checks how a quote becomes counter text, an A4 or A5 page and, in the end, a printer job. The
 * BalcaoTexto tests build one document in memory and compare whole lines from LinhasBalcao, with
 * no database or queue involved. The fixture's tests store the quote OR1 in os and osdet, and most
 * choose a layout through the BalcaoPapel setting, then follow NotaOrcamento to the queue or the
 * preview. Those printing tests add a queue and make it the default before they print, and the
 * expected job count of a queue grows with each job sent to it.
 */
#include "core/session/rights_checks.h"
#include "nota_caixa_fixture.h"
#include "platform/report/prepared_report.h"
#include "printing/ui/pre_imprime.h"
#include "receipts/balcao_texto.h"
#include "receipts/escolha_layout.h"
#include "receipts/nota_a4.h"
#include "receipts/ui/caixa_impressao.h"

namespace {

// Each line ends in line feed then carriage return, in that order, and the last line gets the pair
// too. Splitting a job on the carriage return therefore leaves every line with its line feed and
// one empty piece at the end.
QByteArray JobOrcamento(const QList<QByteArray>& linhas)
{
    QByteArray bytes;
    for (const QByteArray& l : linhas)
        bytes += l + "\n\r";
    return bytes;
}

// The one-item quote shared by the in-memory tests. It leaves descontoTotal unset, so a test that
// wants a discount line sets it on its own copy.
DocumentoNota QuoteDeTeste()
{
    DocumentoNota doc;
    doc.numero = "OR1";
    doc.cliente = "JOSÉ";
    doc.vendedor = "MÁRIO";
    doc.total = 20;
    ItemNota item;
    item.codigo = "123";
    item.codigoFornecedor = "7891234567890";
    // The long description is 43 characters, more than the description columns tested here can
    // hold, so each layout shows its own cut. The detailed one differs from it, which tells the
    // layouts that print the detailed text from the others.
    item.descricao = "DIPIRONA GOTAS 20ML COM UM NOME MUITO LONGO";
    item.detalhada = "DIPIRONA GOTAS";
    item.unidade = "UN";
    item.qtde = 1.5;
    item.qtdeTexto = "1,5";
    item.precoVenda = 14;
    item.vlDesconto = 1; // the line's: 1,5 × 14,00 − 1,00 = 20,00, each unit 13,33
    item.total = 20;
    doc.itens << item;
    return doc;
}

} // namespace

// Each counter member's item line, total lines and the titles that rule printing out.
TEST(BalcaoTexto, EachMemberWalksItsOwnColumnsAndTotals)
{
    DocumentoNota doc = QuoteDeTeste();
    ContextoNota ctx;
    // The margin and the blanks before a total are part of the expected text: a total moved by one
    // column is a different line and fails.
    const QByteArray margem(15, ' '), total52 = QByteArray(52, ' ') + "Total a Pagar:     20,00";
    struct Caso
    {
        LayoutBalcao layout;
        QByteArray item, total;
    } casos[] = {
        {LayoutBalcao::Bobina, margem + "1,5 |123   |DIPIRONA GOTAS 20ML |UN |   13,33",
         QByteArray(47, ' ') + "Total a Pagar: 20,00"},
        {LayoutBalcao::Bobina16, "  1,50|123      |DIPIRONA GOTAS 20ML COM UM NOME MUITO LO|UN |   13,33",
         QByteArray(47, ' ') + "Total a Pagar: 20,00"},
        {LayoutBalcao::Bobina7cm, "1,5 |123  |UN |DIPIRONA GOTAS 20ML CO|   13,33", total52},
        {LayoutBalcao::Bobina12cm,
         "1,5 |123       |7891234567890   |UN |DIPIRONA GOTAS 20ML COM UM NOME |   13,33", total52},
        {LayoutBalcao::Bobina12cmSemBarra,
         "1,5 |123       |UN |" + QByteArray("DIPIRONA GOTAS").leftJustified(48) + "|   13,33", total52},
        {LayoutBalcao::Bobina4200, "1,5 |123  |UN |DIPIRONA GOTAS 20M|   13,33",
         QByteArray(36, ' ') + "Total a Pagar:     20,00"},
        {LayoutBalcao::Bobina4200TotItem, "1,5 |123  |UN |DIPIRONA GOTAS 2|R$20,00",
         "Total a Pagar:" + QByteArray(18, ' ') + "R$20,00"},
    };
    // The list's contains compares whole entries, so a match proves the column widths, the cut of
    // the description and the padding together. For example, Bobina keeps 20 characters of the
    // description and Bobina4200 keeps 18.
    for (const Caso& c : casos) {
        const QList<QByteArray> l = LinhasBalcao(c.layout, doc, ctx, "Balcão", "Obs");
        EXPECT_TRUE(l.contains(c.item)) << int(c.layout) << "\n" << QByteArray(l.join('\n')).toStdString();
        EXPECT_TRUE(l.contains(c.total)) << int(c.layout) << "\n" << QByteArray(l.join('\n')).toStdString();
    }
    // The quote's 42-column total sits one column to the left; the item total member adds the
    // unit price below.
    EXPECT_TRUE(LinhasBalcao(LayoutBalcao::Bobina4200, doc, ctx, "orcamento", "")
                    .contains(QByteArray(35, ' ') + "Total a Pagar:     20,00"));
    // This layout's last item column holds the line total, R$20,00, so the unit price needs a line
    // of its own: 20,00 / 1,5 = 13,33.
    EXPECT_TRUE(
        LinhasBalcao(LayoutBalcao::Bobina4200TotItem, doc, ctx, "x", "").contains("Valor Unitario: R$13,33"));

    // With a discount each member prints its own discount line.
    doc.descontoTotal = 2;
    // The sum shown is the total to pay plus the quote's discount, 20,00 + 2,00 = 22,00. The
    // line's own discount of 1,00 is not added, or it would read 23,00.
    EXPECT_TRUE(LinhasBalcao(LayoutBalcao::Bobina, doc, ctx, "", "")
                    .contains(margem + "Total: 22,00  Desconto: 2,00  Total a Pagar: 20,00"));
    EXPECT_TRUE(LinhasBalcao(LayoutBalcao::Bobina7cm, doc, ctx, "", "")
                    .contains("Desconto: 2,00  Total a Pagar: 20,00"));
    // Label and value are spread to the same 39 columns as the item line: 9 + 24 + 6 here, and 14
    // + 18 + 7 for the total to pay.
    EXPECT_TRUE(LinhasBalcao(LayoutBalcao::Bobina4200TotItem, doc, ctx, "", "")
                    .contains("Desconto:" + QByteArray(24, ' ') + "R$2,00"));

    // The sale memo in pieces of 80 characters; a piece that starts with a blank is left out.
    const QString memo = QString(80, 'a') + " " + QString(79, 'b') + QString(40, 'c');
    // The 200 characters fall into pieces of 80, 80 and 40. The second is the blank and the 79
    // letters b, so the whole piece goes, not just its blank, while the short last piece still
    // prints.
    const QList<QByteArray> l =
        LinhasBalcao(LayoutBalcao::Bobina12cmSemBarra, doc, ctx, "", "", {.memoVenda = memo});
    EXPECT_TRUE(l.contains(QByteArray(80, 'a')));
    EXPECT_TRUE(l.contains(QByteArray(40, 'c')));
    EXPECT_FALSE(l.contains(" " + QByteArray(79, 'b')));

    // The same title can print on one layout and not on another: "BalcãoVendaLocalização" prints
    // on Bobina12cm but not on Bobina12cmSemBarra. The rule therefore needs both the layout and
    // the title.
    const struct
    {
        LayoutBalcao layout;
        const char* titulo;
        bool imprime;
    } titulos[] = {{LayoutBalcao::Bobina7cm, "Balcão", false},
                   {LayoutBalcao::Bobina7cm, "BalcãoVenda", true},
                   {LayoutBalcao::Bobina12cm, "BalcãoVendaMI", false},
                   {LayoutBalcao::Bobina12cm, "BalcãoVendaLocalização", true},
                   {LayoutBalcao::Bobina12cmSemBarra, "BalcãoVendaLocalização", false},
                   {LayoutBalcao::Bobina, "qualquer", true}};
    for (const auto& t : titulos)
        EXPECT_EQ(TituloImprimeBalcao(t.layout, QString::fromUtf8(t.titulo)), t.imprime) << t.titulo;

    // Blanks around the setting are not ignored for every name: the 7 cm roll is found with them,
    // but " A5" matches nothing. The MP4200 name also gives Nenhum here, because Mp4200Orcamento
    // recognises it separately.
    for (const auto& [papel, esperado] : {std::pair{" Bobina 7 cm ", LayoutOrcamento::Bobina7},
                                          {" A5", LayoutOrcamento::Nenhum},
                                          {"A5", LayoutOrcamento::A5},
                                          {"Personalizado", LayoutOrcamento::A4},
                                          {"Bematech - MP20CI", LayoutOrcamento::PerfilMI},
                                          {"Bematech - MP4200", LayoutOrcamento::Nenhum}})
        EXPECT_EQ(EscolherLayoutOrcamento(QString::fromUtf8(papel)), esperado) << papel;
    // The result tells the two variants apart: 1 for the plain name, even with blanks around it,
    // and 2 for the one with the item total.
    EXPECT_EQ(Mp4200Orcamento(" Bematech - MP4200 "), 1);
    EXPECT_EQ(Mp4200Orcamento(QString::fromUtf8("Bematech - MP4200 (total ítem)")), 2);
}

// A quote's total is what is paid, its discount already taken off: every counter member with a
// discount shows the items' sum (where it shows one), the discount and that total, never the
// discount taken off the total a second time.
TEST(BalcaoTexto, EachMemberShowsTheDiscountBesideTheTotalToPay)
{
    DocumentoNota doc = QuoteDeTeste();
    doc.descontoTotal = 5;
    ContextoNota ctx;
    // In this test margem is a complete total line with its 15 leading blanks, not just the
    // margin. The sum is 20,00 + 5,00 = 25,00.
    const QByteArray margem = "               Total: 25,00  Desconto: 5,00  Total a Pagar: 20,00",
                     estreita = "Desconto: 5,00  Total a Pagar: 20,00", cem(100, ' ');
    // The totals are a list because some layouts print them on separate lines, and each entry must
    // be found as a line of its own.
    struct Caso
    {
        LayoutBalcao layout;
        QList<QByteArray> totais;
    } casos[] = {
        {LayoutBalcao::Bobina, {margem}},
        {LayoutBalcao::Bobina16, {margem}},
        {LayoutBalcao::Bobina7cm, {estreita}},
        {LayoutBalcao::Bobina12cm, {estreita}},
        {LayoutBalcao::Bobina12cmSemBarra, {estreita}},
        {LayoutBalcao::Bobina4200, {estreita}},
        {LayoutBalcao::Bobina4200TotItem,
         {"Desconto:" + QByteArray(24, ' ') + "R$5,00", "Total a Pagar:" + QByteArray(18, ' ') + "R$20,00"}},
        {LayoutBalcao::Bobina12cmLocalizacao, {estreita}},
        {LayoutBalcao::Bobina12cmMI, {"Total:25,00    Desconto: 5,00   A Pagar: 20,00"}},
        {LayoutBalcao::CartaRapido, {QByteArray(80 - 39, ' ') + "  Desconto: 5,00  Total a  Pagar: 20,00"}},
        {LayoutBalcao::CartaRapidoComprimida,
         {cem + "         Total....:" + QByteArray(11, ' ') + "25,00",
          cem + "         Desconto.:" + QByteArray(12, ' ') + "5,00",
          cem + "         Liquido..:" + QByteArray(11, ' ') + "20,00"}},
    };
    for (const Caso& c : casos) {
        const QList<QByteArray> l = LinhasBalcao(c.layout, doc, ctx, "", "");
        for (const QByteArray& total : c.totais)
            EXPECT_TRUE(l.contains(total)) << int(c.layout) << ": " << total.toStdString() << "\n"
                                           << QByteArray(l.join('\n')).toStdString();
        // 15,00 is what 20,00 would become if the 5,00 were taken off again. No other amount in
        // this quote contains that text, so it can be searched for in the whole output.
        EXPECT_FALSE(QByteArray(l.join('\n')).contains("15,00")) << int(c.layout);
    }
}

// Stores the quote OR1 for the tests that read it back from the database. Its lines are 2 × 10,00
// and 3 × 0,00, which agree with the stored total of 20, and it has no discount until a test sets
// one.
class NotaOrcamentoTest : public NotaCaixaTest
{
protected:
    void SetUp() override
    {
        NotaCaixaTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run in a skipped test.
        if (IsSkipped())
            return;
        tabelas({"os", "osdet", "estoque"});
        db->exec("update configgrla0 set TituloBalcao='ORÇAMENTO'");
        db->exec("insert into os (empresa,numero,cliente,vendedor,total,descontototal) values "
                 "('LOJA','OR1','JOSÉ DA SILVA','MÁRIO',20,0)");
        db->exec(
            "insert into osdet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,vldesconto,total) "
            "values ('LOJA','OR1','123','DIPIRONA GOTAS 20ML','UN',2,10,0,20),"
            "('LOJA','OR1','456','SORO','FR',3,0,0,0)");
    }
};

// A quote on the 7 cm counter layout (the setting with blanks around it), byte for byte on the
// default destination; the MP-4200 setting prints its own member only.
TEST_F(NotaOrcamentoTest, SevenCentimetreQuoteByteForByte)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    Settings().set("BalcaoPapel", " Bobina 7 cm ");
    TCaixaImpressao imp;
    // The moment is fixed because the note prints date and time; with the current time the byte
    // comparison could not hold.
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "ORÇAMENTO", "LOJA", 20, "Ligar antes"));
    // Accents are gone from the expected bytes: MÁRIO becomes MARIO and ORÇAMENTO becomes
    // ORCAMENTO. With no discount stored, the total to pay stands alone, and the observation comes
    // after the closing rule.
    const QList<QByteArray> nota = {
        " ",
        " ",
        " ",
        "\x12            FARMACIA SAO JOAO",
        "                Rua A, 10",
        "               Volte sempre",
        " ",
        "                ORCAMENTO",
        " ",
        QByteArray(42, '-'),
        "Data    : 15/12/2026  Hora : 09:05",
        "Vendedor: MARIO",
        "Cliente : JOSE DA SILVA",
        QByteArray(42, '-'),
        "Qtde| Cod |      Descricao       |Valor R$",
        QByteArray(42, '-'),
        "2   |123  |UN |DIPIRONA GOTAS 20ML   |   10,00",
        "3   |456  |FR |SORO                  |    0,00",
        QByteArray(79, '-'),
        QByteArray(52, ' ') + "Total a Pagar:     20,00",
        QByteArray(79, '-'),
        "Ligar antes",
        "",
        "                            Este Cupom nao tem validade Fiscal",
        "",
        "                        *********************************************",
        "",
        "",
        "",
        "",
        "",
    };
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    EXPECT_EQ(lido, JobOrcamento(nota));
    // The comparison above already decides the result; this loop only names the lines that differ.
    // It stops at the shorter list, so a missing or extra line shows up in that first comparison
    // alone.
    const QList<QByteArray> linhas = lido.split('\r');
    for (int i = 0; i < nota.size() && i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].toStdString(), (nota[i] + "\n").toStdString()) << "linha " << i;

    Settings().set("BalcaoPapel", "Bematech - MP4200");
    ASSERT_TRUE(imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "ORÇAMENTO", "LOJA", 20, ""));
    // Two jobs are expected because the 7 cm quote is already counted on this queue.
    const QByteArray mp4200 = esperarTrabalhos(queueName(), out, 2);
    EXPECT_TRUE(mp4200.contains("Número  : OR1") || mp4200.contains("Numero  : OR1"));
    EXPECT_TRUE(mp4200.contains(QByteArray(35, ' ') + "Total a Pagar:     20,00"));
}

// A name that matches no layout prints nothing; the location roll reads each item's stock
// location and counts the items.
TEST_F(NotaOrcamentoTest, UnknownNamesPrintNothingAndTheLocationRollPrints)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    // Each name is near a valid one or empty: a leading blank, the accents left out, nothing at
    // all. NotaOrcamento must return false for each, and the queue is checked once after all
    // three.
    for (const char* papel : {" A5", "Bobina 12 cm com localizacao", ""}) {
        Settings().set("BalcaoPapel", QString::fromUtf8(papel));
        EXPECT_FALSE(imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "", "LOJA", 20, "")) << papel;
    }
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);

    // The same code in another company's stock keeps its own location, never this quote's.
    db->exec("insert into estoque (empresa,codigo,localizacao) values ('LOJA','123','PRATELEIRA 4'),"
             "('OUTRA','123','DEPOSITO 9')");
    Settings().set("BalcaoPapel", QString::fromUtf8("Bobina 12 cm com Localização"));
    ASSERT_TRUE(imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "", "LOJA", 20, ""));
    const QByteArray job = esperarTrabalhos(queueName(), out, 1);
    EXPECT_TRUE(job.contains("123   |              |PRATELEIRA 4    |2     |  10,00|      20,00\n\r"
                             "DIPIRONA GOTAS 20ML\n\r"))
        << job.toStdString();
    // Counts the quote's lines, not the units: quantities 2 and 3 still give 2.
    EXPECT_TRUE(job.contains(QByteArray(44, ' ') + "Qtde Itens: 2"));
}

// The members of their own shape, on a document built in memory.
TEST(BalcaoTexto, LettersAndTheMpTwentyRoll)
{
    DocumentoNota doc = QuoteDeTeste();
    doc.clienteEndereco = "RUA DAS ACÁCIAS";
    doc.clienteNumero = "10";
    // Marks the item as a return, which the compressed letter below prints as "Devolucao".
    doc.itens[0].tipo = "D";
    ContextoNota ctx;
    ctx.data = "15/12/2026";
    ctx.titulo = "ORÇAMENTO";
    OpcoesBalcao o;
    o.dadosCliente = true;
    o.assinatura = true;
    o.obsOrcamento = "Validade 5 dias";

    QList<QByteArray> l = LinhasBalcao(LayoutBalcao::Bobina12cmMI, doc, ctx, "", "Obs", o);
    EXPECT_TRUE(l.contains("1,5   123        UN  13,33" + QByteArray(18, ' ') + "20,00"));
    EXPECT_TRUE(l.contains("DIPIRONA GOTAS"));
    EXPECT_TRUE(l.contains("Endereco:RUA DAS ACACIAS 10"));
    // The roll must end in at least eleven empty lines.
    EXPECT_EQ(l.mid(l.size() - 11), QList<QByteArray>(11, ""));

    l = LinhasBalcao(LayoutBalcao::CartaRapido, doc, ctx, "", "linha 1\nlinha 2", o);
    EXPECT_EQ(l.first(), "\x0f ");
    // Both totals are 20 characters long, so 80 - 20 blanks make them end at column 80.
    EXPECT_TRUE(l.contains(QByteArray(80 - 20, ' ') + "Total da Nota: 20,00"));
    EXPECT_TRUE(l.contains(QByteArray(80 - 20, ' ') + "Total a Pagar: 20,00"));
    EXPECT_TRUE(l.contains("   linha 2"));
    EXPECT_TRUE(l.contains("Validade 5 dias"));
    EXPECT_TRUE(
        l.contains("|123        |   1,5|DIPIRONA GOTAS 20ML COM UM NOME MUI|UN |   13,33|     20,00|"));

    // A negative total brings out the customer credit line, which shows the amount with its sign.
    doc.total = -20;
    l = LinhasBalcao(LayoutBalcao::CartaRapidoComprimida, doc, ctx, "", "", o);
    EXPECT_TRUE(l.join('\n').contains("|  UN   |Devolucao|123          |       1,500|"));
    EXPECT_TRUE(
        l.contains("   Registro Credito para Cliente:JOSE  R$ :-20,00   Ass Autoriza: ________________"));
    EXPECT_TRUE(l.contains("\x0f" + QByteArray(15, ' ') + "____"));
    // The literal is split because a hexadecimal escape takes every hex digit that follows, and
    // the A of "Assinatura" would be read as part of it.
    EXPECT_TRUE(l.contains("\x0f"
                           "Assinatura    :JOSE"));
    o.assinatura = false;
    doc.total = 20;
    l = LinhasBalcao(LayoutBalcao::CartaRapidoComprimida, doc, ctx, "", "", o);
    EXPECT_FALSE(l.contains("\x0f"
                            "Assinatura    :JOSE"));
    EXPECT_FALSE(l.join().contains("Registro Credito"));
}

// The A4 quote on the customised paper: the weight of the items, the gross total as given,
// the observation and the quote observation in the memo.
TEST_F(NotaOrcamentoTest, A4QuoteWeightAndMemo)
{
    db->exec("insert into estoque (empresa,codigo,peso) values ('LOJA','123',0.5),('LOJA','456',1)");
    const NotaCaixaA4 n = MontarNotaA4Orcamento("LOJA", "OR1", "ORÇAMENTO", 25, "Linha 1\nLinha 2",
                                                "Validade 5 dias", true, {});
    // Stock weight times quantity, summed: 0,5 × 2 + 1 × 3 = 4.
    EXPECT_EQ(n.Peso, "4");
    // The gross total is the 25 passed in, while the net total below comes from the stored quote,
    // so the two may differ.
    EXPECT_EQ(n.Soma, "25,00");
    EXPECT_EQ(n.Liquido, "20,00");
    EXPECT_TRUE(n.Desconto.isEmpty());
    EXPECT_EQ(n.QrMemo1, QStringList({"Linha 1", "Linha 2", "Validade 5 dias"}));
    // The stock weights are still there; with the flag false the weight stays empty.
    EXPECT_TRUE(MontarNotaA4Orcamento("LOJA", "OR1", "", 25, "", "", false, {}).Peso.isEmpty());
}

// The A5 quote: always previewed, no fiscal note number, the memo of the observation's lines
// and the quote observation, the footer 80 units above the memo.
// The quote's template prints on the printer current at start-up, by its name, even after a
// receipt selected another one and whatever the default is now; the default is left as it is.
TEST_F(NotaOrcamentoTest, TemplateQuotePrintsOnThePrinterOfTheStartUp)
{
    addQueue();
    const QString inicial = addQueue("_inicial");
    addQueue("_recibo");
    tornarPadrao(queueName());
    const QString anterior = NomeImpressoraInicial;
    NomeImpressoraInicial = queueName(1);
    // Selected after the start-up name is set, so a template that used the last selected printer
    // would land in the third queue.
    SelecionarImpressora(queueName(2), -1);
    Settings().set("BalcaoPapel", QString::fromUtf8("Orçamento Fr3"));
    TCaixaImpressao imp;
    const bool impresso =
        imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "ORÇAMENTO", "LOJA", 20, "Linha 1");
    // Put back before the assertion, which leaves the test at once on failure and would otherwise
    // pass the changed global on to later tests.
    NomeImpressoraInicial = anterior;
    ASSERT_TRUE(impresso);
    const QString texto = TextoPdf(esperarTrabalhos(queueName(1), inicial, 1)).simplified();
    EXPECT_TRUE(texto.contains("DIPIRONA GOTAS 20ML")) << texto.toStdString();
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
    EXPECT_EQ(trabalhosNaFila(queueName(2)), 0);
    EXPECT_EQ(NomeImpressoraPadrao(), queueName());
}

TEST_F(NotaOrcamentoTest, A5QuoteIsPreviewedWithoutTheFiscalNote)
{
    addQueue();
    tornarPadrao(queueName());
    // The note number is filled in so that its absence from the page means something. The discount
    // of 3 here and the 1,50 on the line below make up the 4,50 expected later.
    db->exec("update os set nf='123',descontototal=3 where numero='OR1'");
    db->exec("update osdet set vldesconto=1.5,tipo='' where codigo='123'");
    Settings().set("BalcaoPapel", "A5");
    TCaixaImpressao imp;
    ASSERT_TRUE(
        imp.NotaOrcamento("OR1", "JOSÉ DA SILVA", "MÁRIO", "ORÇAMENTO", "LOJA", 25, "Linha 1\nLinha 2"));
    ASSERT_FALSE(PreImprime.isNull());
    QStringList textos;
    for (const report::PreparedPage& p : PreImprime->relatorio()->pages)
        for (const report::PreparedItem& i : p.items)
            textos << i.text;
    // The texts were copied into the list first, since the pages are reached through the preview
    // being deleted.
    delete PreImprime.data();
    EXPECT_TRUE(textos.contains("ORÇAMENTO"));
    EXPECT_TRUE(textos.contains("DIPIRONA GOTAS 20ML")); // the description column on a quote
    EXPECT_TRUE(textos.filter("N.F.").isEmpty());
    EXPECT_TRUE(textos.contains("24,50")); // 20 + 3 + 1,5
    EXPECT_TRUE(textos.contains("4,50"));
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);

    const NotaCaixaA4 n = MontarNotaA5Orcamento("LOJA", "OR1", "", "Linha 1\nLinha 2", "Validade", {});
    // The memo has three lines, two from the observation and the quote observation, and takes 60
    // units; the footer is 60 + 80 = 140, and the report's band must carry the same height.
    EXPECT_EQ(n.alturaMemo, 60);
    EXPECT_EQ(n.alturaRodape, 140);
    EXPECT_EQ(RelatorioNotaA5(n).band("Rodape")->height, 140);
}
