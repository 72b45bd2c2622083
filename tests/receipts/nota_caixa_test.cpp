/*
 * Checks the cash desk's printed documents (sale notes, fast-food orders, credit vouchers, change
 * receipts) and its drawer commands at two levels. Plain tests build a DocumentoNota and a
 * ContextoNota in memory and compare the lines that a layout function returns. Fixture tests start
 * from the seeded sale, and those that print run TCaixaImpressao against a private queue and
 * compare the captured bytes or the text of the captured PDF. There the order matters: the queue
 * is added and made the default first, rows and settings are changed next, then the note is
 * printed, and the capture is read once the expected number of jobs has completed. The settings
 * row, Settings(), EstadoVariaveis() and SimboloMoeda are shared state, so a value changed for one
 * print stays in force until it is set again.
 */
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "nota_caixa_fixture.h"
#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "printing/ui/printer_choice.h"
#include "receipts/bobina_texto.h"
#include "receipts/documentos_caixa.h"
#include "receipts/escolha_layout.h"
#include "receipts/nota_a4.h"
#include "receipts/nota_fast_food.h"
#include "receipts/termica_texto.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/caixa_impressao.h"
#include "schema/structuring.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Builds the bytes expected from a raw job: an opening empty line, then every line closed by LF
// and CR in that order. A single line "a" gives "\n\ra\n\r". Splitting such a capture at CR leaves
// the opening LF as element 0 and line i, with its LF still attached, as element i + 1, which is
// the offset the line-by-line loops below rely on.
QByteArray Job(const QList<QByteArray>& linhas)
{
    QByteArray bytes = "\n\r"; // the job opens with an empty line
    for (const QByteArray& l : linhas)
        bytes += l + "\n\r";
    return bytes;
}

} // namespace

// Every name the settings screen offers, and the names around them, against the layout they
// print; the override counts only for the rows that take it.
TEST(EscolhaLayoutNota, NamesPickTheirLayoutAndUnknownNamesPrintNothing)
{
    // One row of the choice: the three names and the table that go in, then the layout and the
    // copy flag that must come out.
    struct Caso
    {
        // The override wins over the paper "BOBINA 12 cm" but not over "BOBINA 7 cm", which stays
        // Bobina7. The order paper papelOs replaces papel when the table is "OS" and is ignored
        // when it is "venda", as the two rows that set it show.
        QString papel, substituto, tabela, papelOs;
        LayoutNota esperado;
        // Expected repeteCopias. It is true for Bobina7 and the thermal 41-column roll, false for
        // A5, A4, Bobina15 and the card form, and false in the rows whose layout is Nenhum.
        bool copias;
    } casos[] = {
        {"BOBINA 7 cm", "", "venda", "", LayoutNota::Bobina7, true},
        {" BOBINA 7 cm ", "", "venda", "", LayoutNota::Bobina7, true},
        {"A5", "", "venda", "", LayoutNota::A5, false},
        {" A5", "", "venda", "", LayoutNota::Nenhum, false},
        {"PERSONALIZADO", "", "venda", "", LayoutNota::A4, false},
        {"Carta", "", "venda", "", LayoutNota::Nenhum, false},
        {"BOBINA 12 cm", "Bobina Térmica 41 colunas", "venda", "", LayoutNota::TermicaBobina41, true},
        {"BOBINA 7 cm", "BOBINA 12 cm", "venda", "", LayoutNota::Bobina7, true},
        {"BOBINA 15 cm", "", "venda", "", LayoutNota::Bobina15, false},
        {"BOBINA 12 cm sem Código de Barra", "", "venda", "", LayoutNota::PerfilMI, true},
        {"BEMATECH - MP20CI", "", "venda", "", LayoutNota::PerfilCI, true},
        {"BEMATECH - MP4200 2 Linhas", "", "venda", "", LayoutNota::Bematech4200DuasLinhas, true},
        {"Papel de cartão de crédito", "", "venda", "", LayoutNota::Cartao, false},
        {"Bobina Térmica FastReport", "", "venda", "", LayoutNota::FastReportVenda, false},
        {"Bobina Térmica FastReport", "", "Os", "", LayoutNota::Nenhum, false},
        {"BOBINA 7 cm", "", "OS", "Bobina Térmica FastReport", LayoutNota::FastReportOrdemServico, false},
        {"BOBINA 7 cm", "", "venda", "Bobina Térmica FastReport", LayoutNota::Bobina7, true},
        {"", "", "venda", "", LayoutNota::Nenhum, false},
        {"bobina 7 cm", "", "venda", "", LayoutNota::Nenhum, false},
    };
    for (const Caso& c : casos) {
        // The names are compared with their case, so "bobina 7 cm" finds nothing. Blanks around
        // "BOBINA 7 cm" are tolerated while the one before "A5" is not, so a general trim added to
        // the lookup would turn the " A5" row from Nenhum into A5 and fail here.
        const EscolhaLayoutNota e = EscolherLayoutNotaVenda(c.papel, c.substituto, c.tabela, c.papelOs);
        EXPECT_EQ(e.layout, c.esperado) << c.papel.toStdString() << " / " << c.substituto.toStdString();
        EXPECT_EQ(e.repeteCopias, c.copias) << c.papel.toStdString();
    }
    // An empty, zero, negative or non-numeric count falls back to one copy, so a blank setting
    // still prints the note. "3" is taken as it stands.
    for (const auto& [vias, copias] : {std::pair{"", 1}, {"0", 1}, {"-2", 1}, {"x", 1}, {"3", 3}})
        EXPECT_EQ(CopiasNotaVenda(vias), copias) << vias;
}

// Pins the small helpers the layouts build their columns from: centring, cutting and padding,
// amounts, removal of control characters and the unit price.
TEST(TextoNota, CentringFieldsAndUnitPrice)
{
    // The indent is half of the free width, rounded down, and nothing is added on the right: (8 -
    // 3) / 2 gives two blanks before "ABC". A text longer than the width is cut to it, and accents
    // are dropped before printing.
    EXPECT_EQ(CentralizarNota("ABC", 8), "  ABC");
    EXPECT_EQ(CentralizarNota(QString(60, 'X'), 48), QString(48, 'X'));
    EXPECT_EQ(CentralizarNota("FARMÁCIA", 12), "  FARMACIA");
    // A field is cut as well as padded, so a long code cannot push the later columns out of place:
    // "123456" in five columns loses its last digit, "12" gains three blanks.
    EXPECT_EQ(CampoEsquerda("123456", 5), "12345");
    EXPECT_EQ(CampoEsquerda("12", 5), "12   ");
    EXPECT_EQ(CampoDireita("7,90", 7), "   7,90");
    // The text is exactly eight characters long, thousands point included, so it fills the field
    // with no blank before it.
    EXPECT_EQ(ValorNota(1234.5, 8), "1.234,50");
    // Control codes inside data never reach the printer; the columns' leading blanks stay.
    EXPECT_EQ(CampoImpressora("  Pão\x1bp\x01 ç"), QByteArray("  Paop c"));
    // SemControles keeps the accent and drops the control characters, among them 0x9b, which lies
    // above the ASCII range, and a zero in the middle of the text. CampoImpressora goes further
    // and also reduces letters to their unaccented form.
    EXPECT_EQ(SemControles(QString("A\x1b") + QChar(0x9b) + "p\x7f" + QChar(0) + "é"), "Apé");
    // Starts at a value no price has, so the check after the failed call proves that the function
    // itself wrote the zero.
    double preco = -1;
    // Quantity 0 has no unit price: the function returns false and does not divide. The layouts
    // leave the price column blank for such an item, as the BRINDE row of the seeded sale shows.
    EXPECT_FALSE(PrecoUnitarioNota(3, 0, preco));
    EXPECT_EQ(preco, 0);
    // The unit price comes from the line's total, 1230 / 1.5 = 820.
    EXPECT_TRUE(PrecoUnitarioNota(1230, 1.5, preco));
    EXPECT_DOUBLE_EQ(preco, 820);
}

// The consumer block and the payments of the 48-column roll, on a document built in memory.
TEST(Bobina7cm, ConsumerBlockPaymentsAndChange)
{
    DocumentoNota doc;
    doc.numero = "77";
    doc.cliente = "  JOÃO  ";
    doc.total = 50;
    doc.pagamentos[0] = 50;
    // These two amounts lie on either side of what can be shown: 0.004 becomes 0,00 and gets no
    // line, 0.01 is printed. A plain test for more than zero in the layout would print both.
    doc.pagamentos[1] = 0.004;
    doc.pagamentos[2] = 0.01;
    doc.formas[2] = "CARTÃO DÉBITO";
    ContextoNota ctx;
    ctx.troco = 10;
    QList<QByteArray> l = LinhasBobina7cm(doc, ctx);
    EXPECT_TRUE(l.contains("Cliente:JOAO"));
    // The record's cash is what was handed over, the change inside it: printed as it stands.
    EXPECT_TRUE(l.contains("             Em Dinheiro  R$:50,00"));
    // The typed form name "CARTÃO DÉBITO" comes out unaccented and with capitals at the start of
    // each word only, and the amount is padded to five characters, hence the blank before 0,01.
    EXPECT_TRUE(l.contains("             Em Cartao Debito R$: 0,01"));
    EXPECT_TRUE(l.contains("             Troco: 10,00"));
    // Counting the payment lines catches a line too many, which the contains checks above cannot
    // see. The two are the cash and the card.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const QByteArray& x) { return x.contains("Em "); }), 2);
    // 0,004 rounds to nothing: no line

    // With the consumer's tax number: a 100-character address in 43, 43 and 14 characters.
    QString endereco;
    // The letters run from a to z and start again, so each slice can be told from the others: the
    // one at 43 begins with r (43 % 26 = 17) and the one at 86 with i (86 % 26 = 8). A slice off
    // by one character would not match.
    for (int i = 0; i < 100; ++i)
        endereco += QChar('a' + i % 26);
    doc.consumidorCpf = "12345678909";
    doc.consumidorNome = "ANA";
    doc.consumidorEndereco = endereco;
    // The first row is settled cash of 40. With ctx.troco still at 10 it prints as 50,00. The
    // second is an open instalment and prints with its due date.
    doc.recebimentos = {{"DINHEIRO", "01/02/2027", 40, true}, {"BOLETO", "10/03/2027", 10, false}};
    l = LinhasBobina7cm(doc, ctx);
    const int end = l.indexOf(("End:" + endereco.left(43)).toLatin1());
    // Stops the test when the address is missing, because the next two checks index from this
    // position.
    ASSERT_GE(end, 0);
    EXPECT_EQ(l[end + 1], ("    " + endereco.mid(43, 43)).toLatin1());
    EXPECT_EQ(l[end + 2], ("    " + endereco.mid(86)).toLatin1());
    EXPECT_TRUE(l.contains("CPF / CNPJ:12345678909"));
    // Receivables replace the checkout's amounts; cash shows the change on top.
    EXPECT_TRUE(l.contains("             Em Dinheiro R$:50,00"));
    EXPECT_TRUE(l.contains(" Venc:10/03/2027  Em Boleto R$:10,00"));
    // Both sources would show 50,00 here. The checkout's line has two blanks before the currency
    // and the receivable's line has one, so the spacing tells which source was printed.
    EXPECT_FALSE(l.contains("             Em Dinheiro  R$:50,00"));
}

// Prints the seeded sale on the 48-column roll and compares the whole note. Its three items cover
// a plain row, a quantity of 0 with a control character in the name, and a discounted row whose
// code and description are too long for their columns.
TEST_F(NotaCaixaTest, SaleOnTheSevenCentimetreRollPrintsItsCopiesByteForByte)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    // Fixes the moment of the print. Without it the date and hour lines would differ from run to
    // run and the byte comparison could not hold.
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    // Reads the seeded caixaviasvenda='2'. It is asserted first because the wait further down
    // depends on two jobs.
    ASSERT_EQ(imp.copias(), 2);
    // The last argument is the change: 1.300,00 handed over less the 1.253,30 of the sale leaves
    // the 46,70 printed under Troco.
    ASSERT_TRUE(imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 46.70));
    // One copy as the printer receives it. Codes are cut to five characters (123456 becomes 12345)
    // and descriptions to twenty. The unit price is the net total over the quantity, 1234.50 / 1.5
    // = 823,00, not the 826 stored as the sale price. The ESC inside BRINDE is gone, while the
    // "p0" that followed it stays as plain text.
    const QList<QByteArray> nota = {
        " ",
        " ",
        " ",
        "\x12               FARMACIA SAO JOAO",
        "                   Rua A, 10",
        "                  Volte sempre",
        " ",
        "                     CUPOM",
        " ",
        QByteArray(48, '-'),
        "Data   : 15/12/2026  Hora : 09:05",
        "Numero :000123 Vendedor:MARIO",
        "Cliente:JOSE DA SILVA",
        QByteArray(48, '-'),
        "Qtde| Cod |     Descricao      |Uni R$ |Valor R$",
        QByteArray(48, '-'),
        "2   |123  |DIPIRONA GOTAS 20ML |   7,90|   15,80",
        "0   |9    |BRINDEp0            |       |    3,00",
        "1,5 |12345|PAPEL TOALHA FOLHA D| 823,00|1.234,50",
        QByteArray(48, '-'),
        "             Total: 1.253,30",
        // The record's 1.300,00 handed over already holds the 46,70 of change.
        "             Em Dinheiro  R$:1.300,00",
        "             Troco: 46,70",
        "",
        "\nObrigado\n",
        "",
        "       Este Cupom nao tem validade Fiscal       ",
        "",
        QByteArray(48, '*'),
        "",
    };
    // Two copies, one job each.
    const QByteArray lido = esperarTrabalhos(queueName(), out, 2);
    // The capture holds the last job alone, so a match with a single note shows that each copy
    // went as its own job. Two copies sent in one job would fail here.
    EXPECT_EQ(lido, Job(nota));
    // Line by line, so a difference reads plainly.
    const QList<QByteArray> linhas = lido.split('\r');
    // The second bound keeps the loop inside the capture when it is shorter than expected; the
    // full comparison above has failed by then.
    for (int i = 0; i < nota.size() && i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas[i + 1].toStdString(), (nota[i] + "\n").toStdString()) << "linha " << i;
}

// The note prints the currency of the installation's country in its heading and payment lines.
TEST_F(NotaCaixaTest, SaleNotePrintsTheInstallationsCurrency)
{
    // Same sale with one copy and another currency symbol, to show that the heading and the
    // payment line take the symbol from SimboloMoeda and not from fixed text.
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set caixaviasvenda='1'");
    // SimboloMoeda is a global that other tests print with, so its value is kept for putting back.
    const QString antes = SimboloMoeda;
    SimboloMoeda = "Kz";
    TCaixaImpressao imp;
    const bool impresso = imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 0);
    // Restored before the assertion, since a failing ASSERT leaves the test at once and would
    // leave the other symbol in place for the tests that follow.
    SimboloMoeda = antes;
    ASSERT_TRUE(impresso);
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    EXPECT_TRUE(lido.contains("Qtde| Cod |     Descricao      |Uni Kz |Valor Kz\n\r")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("             Em Dinheiro  Kz:1.300,00\n\r")) << lido.toStdString();
    EXPECT_FALSE(lido.contains("R$"));
}

// The blank before "A5" makes the name match no layout. NotaVenda must then return false, report
// Nenhum through escolha() and send nothing.
TEST_F(NotaCaixaTest, ANameThatMatchesNoLayoutPrintsNothing)
{
    addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel=' A5'");
    TCaixaImpressao imp;
    EXPECT_FALSE(imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 0));
    EXPECT_EQ(imp.escolha().layout, LayoutNota::Nenhum);
    // trabalhosNaFila counts jobs in any state, so a job still waiting or printing would be seen
    // too, and no wait is needed.
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

// A layout that prints nothing still hands the sale's customer to the checkout record when no
// consumer was identified, as every other layout does.
TEST_F(NotaCaixaTest, ALayoutThatPrintsNothingStillGivesTheCheckoutTheSalesCustomer)
{
    addQueue();
    tornarPadrao(queueName());
    // " A5" and the empty name choose no layout at all, while "BOBINA 15 cm" does choose one,
    // Bobina15, which also ends without a print. The checkout's customer must be replaced on both
    // paths.
    for (const char* papel : {" A5", "BOBINA 15 cm", ""}) {
        SCOPED_TRACE(papel);
        // Set again in every round. The previous round has written the sale's customer to this
        // row, and without the reset the later rounds would pass on that old value.
        db->exec("update cfbalcaoa0 set cliente='MARIA SOUZA'");
        db->exec(QString("update configgrla0 set CaixaPapel='%1'").arg(papel));
        TCaixaImpressao imp;
        EXPECT_FALSE(imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 0));
        // Reads the row back from the local database, where the fixture seeded it, so the check is
        // on what was stored and not on a value kept in memory.
        Dataset cfg(&QvDbGlobal().Local);
        AbrirSql(cfg, &QvDbGlobal().Local, "select cliente from cfbalcaoa0");
        EXPECT_EQ(cfg.fieldByName("cliente").asString(), QString::fromUtf8("JOSÉ DA SILVA"));
    }
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

// The pulse goes to the default destination even when the receipts print elsewhere, twice for
// an Epson layout.
TEST_F(NotaCaixaTest, EpsonLayoutSendsTheDrawerPulseTwiceToTheDefaultDestination)
{
    const QString out = addQueue();
    // A second queue named as the receipt printer. It must stay unused: the drawer hangs on the
    // default destination, whatever prints the notes.
    addQueue("_recibos");
    tornarPadrao(queueName());
    Settings().set("ImpressoraNotaConsumidor", queueName(1));
    TCaixaImpressao imp;
    // The name is in lower case and still gets the command, so this lookup ignores case, unlike
    // the choice of the note's layout.
    imp.AbrirGavetaNaoFiscal("epson tm-t20");
    // The length is given because the sequence holds a zero byte. Built from the pointer alone,
    // the array would end after its first two bytes.
    const QByteArray pulso("\x1b\x70\x00\x0a\x64\x0a\x0d", 7);
    EXPECT_EQ(esperarTrabalhos(queueName(), out, 2), pulso);
    // Checked after the default queue has finished both jobs, so the second queue has had its
    // chance to receive something by then.
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + queueName(1) + ".prn"));
}

// Any layout without "EPSON" gets no drawer command: one document of an empty line on the default
// destination, on which the printer's driver opens its drawer.
TEST_F(NotaCaixaTest, OtherLayoutsPrintOneEmptyLineDocumentForTheDrawer)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    imp.AbrirGavetaNaoFiscal("Bematech - MP4200TH");
    const QByteArray job = esperarTrabalhos(queueName(), out, 1);
    // The job must not carry the command that the other kind of layout gets, and the page it
    // prints must hold no visible text.
    EXPECT_FALSE(job.contains(QByteArray("\x1b\x70", 2)));
    EXPECT_TRUE(TextoPdf(job).trimmed().isEmpty());
}

// The 48-column order note: both copies in one raw job, cancelled items left out, the ticket
// from the sale number.
TEST_F(NotaCaixaTest, FastFoodGenericNotePrintsItsCopiesInOneJob)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    // Replaces the seeded checkout row with one that has a discount and two payments. 20 and 8.5
    // add up to 28.5, the 30.50 of the sale less the discount of 2.
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (recno,desconto,pagamento1,forma1,pagamento2,forma2) values "
             "(1,2,20,'DINHEIRO',8.5,'CARTÃO')");
    db->exec("update configgrla0 set Fiscal01='',Fiscal02='Volte logo',Fiscal03=''");
    db->exec(
        "insert into venda (empresa,numero,vendedor,total) values ('LOJA','VN-00000042/a0','CAIO',30.50)");
    // Each row covers one case. The first description fits its column. The second is cut there and
    // repeated whole on the next line, and its unit price is shown less the 0.5 discount, 4,50,
    // beside a total of 5,00. The third has tipo 'R' and must not appear.
    db->exec(
        "insert into vendadet (empresa,numero,codigo,detalhada,qtde,total,vldesconto,precovenda,tipo) values "
        "('LOJA','VN-00000042/a0','55','X-SALADA',2,20,0,10,''),"
        "('LOJA','VN-00000042/a0','56','REFRIGERANTE LATA 350ML GELADO',1,5,0.5,5,''),"
        "('LOJA','VN-00000042/a0','57','CANCELADO',1,99,0,99,'R')");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(12, 30));
    ASSERT_TRUE(imp.NotaFastFood("VN-00000042/a0", "Genérica", false, 2, 1.5, 30.50, 0));
    // The ticket is the last three digits of the number before the slash: VN-00000042/a0 gives
    // 042, leading zero kept.
    EXPECT_EQ(imp.senhaFastFood(), "042");
    const QString d48(48, '-');
    const QList<QByteArray> copia = {
        " ",
        " ",
        "\x0f               FARMACIA SAO JOAO",
        "                   Rua A, 10",
        "                  Volte sempre",
        d48.toLatin1(),
        "Data    :15/12/2026  Hora : 12:30",
        "Vendedor:CAIO",
        "Senha = 042  ** Atento ao Painel **",
        d48.toLatin1(),
        "Qt  Codigo  R$ Unit Descricao           R$ Total",
        d48.toLatin1(),
        "2   55      10,00   X-SALADA               20,00",
        "1   56       4,50   REFRIGERANTE LATA 350   5,00",
        "REFRIGERANTE LATA 350ML GELADO",
        d48.toLatin1(),
        "                                Total:     30,50",
        "                             Desconto:      2,00",
        "                        Total a Pagar:     28,50",
        d48.toLatin1(),
        "                        Em DINHEIRO R$:    20,00",
        "                          Em CARTAO R$:     8,50",
        d48.toLatin1(),
        "                                Troco:      1,50",
        d48.toLatin1(),
        "",
        "Volte logo",
        "",
        d48.toLatin1(),
        "      Este Cupom nao tem validade Fiscal",
        "",
        QByteArray(48, '*'),
        " ",
        " ",
    };
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    // Both copies sit in one job, so the opening empty line appears once and the second copy
    // follows straight after the first. The single-copy Job used for the sale roll would not
    // match.
    EXPECT_EQ(lido, Job(copia + copia));
    const QList<QByteArray> linhas = lido.split('\r');
    for (int i = 0; i < copia.size() && i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas[i + 1].toStdString(), (copia[i] + "\n").toStdString()) << "linha " << i;
}

// Each order draws its own ticket: two notes in a row never share one.
TEST_F(NotaCaixaTest, FastFoodRandomTicketIsDrawnForEachOrder)
{
    tabelas({"randomico"});
    // A set drops repeats, so five entries after five draws mean that no ticket came up twice. The
    // sale number is the same in every draw, so the difference cannot come from it.
    QSet<QString> senhas;
    for (int i = 0; i < 5; ++i) {
        const QString senha = SenhaFastFood("VN-00000042/a0", true);
        // Checked before the number, because toInt gives 0 for an empty text and the upper limit
        // alone would let that pass.
        ASSERT_FALSE(senha.isEmpty());
        EXPECT_LT(senha.toInt(), 999);
        senhas << senha;
    }
    EXPECT_EQ(senhas.size(), 5);
    // The 41-column page of an item of quantity 0 shows its total without a unit price.
    PedidoFastFood p;
    p.itens = {{"7", "BRINDE", "", "0", 0, 0, 2, 2}};
    const QStringList l = LinhasFastFood41(p, ContextoNota{}, ValoresFastFood{});
    EXPECT_TRUE(l.contains("0   7               BRINDE          2,00")) << l.join('|').toStdString();
}

// The credit voucher: its cash row and log row first, then the 48-column raw voucher with the
// shop's name in double width.
TEST_F(NotaCaixaTest, CreditVoucherWritesItsCashRowThenPrintsInDoubleWidth)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    tabelas({"caixa"});
    criarTabelaLog();
    Settings().set("EmpresaLocal", "LOJA");
    TCaixaImpressao imp;
    // The seconds are set on purpose: the cash row stores 18:07:30 while the voucher prints 18:07.
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(18, 7, 30));
    // The apostrophe in the customer's name would end a SQL text that was not escaped, so the
    // stored row also checks the quoting. The amount is typed with a comma and must be stored as
    // 25.5000.
    ASSERT_TRUE(imp.ImprimirContraVale("Genérica", "", "000123", "25,50", "JOSÉ D'ÁVILA", "MÁRIO", "D1"));
    // Joins the columns into one text so that a single comparison covers the row. concat_ws skips
    // nulls together with their separator, so a column left empty by the insert would shorten the
    // text and fail.
    EXPECT_EQ(
        value("select concat_ws('|',Empresa,cliente,NumeroCaixa,NumeroDocumento,DataEmissao,DataHoraEmissao,"
              "Documento,valor,FormaPagamento,vendedor,operador) from caixa"),
        "LOJA|JOSÉ D'ÁVILA|a0|D1|2026-12-15|2026-12-15 18:07:30|000123-F00|25.5000|CONTRA VALE|MÁRIO|ANA");
    EXPECT_TRUE(logDe("Contra Vale").endsWith("000123   Valor 25,50"));
    const QByteArray d48(48, '-');
    // Some literals are split right after a control code. A hex escape in C++ takes every hex
    // digit that follows, so "\x0e" written directly before FARMACIA would swallow the F and the
    // A, and "\x14" before Data would swallow the D and the a.
    const QList<QByteArray> vale = {
        " ",
        " ",
        "\x0f ",
        "\x12\x14",
        "\x1b\x0f\x1b\x0e"
        "FARMACIA SAO JOAO\x12\x14",
        "                   Rua A, 10",
        "                  Volte sempre",
        d48,
        "\x14"
        "Data    :15/12/2026  Hora : 18:07",
        "Operador:ANA",
        "Numero Venda:000123",
        d48,
        "\x0e  Contra Vale R$ 25,50",
        "\x14" + d48,
        " ",
        " ",
    };
    EXPECT_EQ(esperarTrabalhos(queueName(), out, 1), Job(vale));
}

// A voucher the cash desk could not record is not handed to the customer.
TEST_F(NotaCaixaTest, CreditVoucherThatTheServerRefusesPrintsNothing)
{
    addQueue();
    tornarPadrao(queueName());
    // With the table gone the insert fails. The voucher must stop there: false returned, the
    // operator told, no log row and no job. Logging or printing before the insert would leave a
    // trace of a voucher that the cash desk does not have.
    db->exec("drop table if exists caixa");
    criarTabelaLog();
    TCaixaImpressao imp;
    EXPECT_FALSE(imp.ImprimirContraVale("Genérica", "", "000123", "25,50", "ANA", "MARIO", "D1"));
    EXPECT_TRUE(mensagens->saw("contra vale não foi gravado"));
    EXPECT_EQ(count("select count(*) from " + tabelaLog() + " where Operacao='Contra Vale'"), 0);
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

// Covers two documents that share one TCaixaImpressao: the change receipt, sent raw as a job, and
// the acknowledgement of debt, which for the text-page layouts is appended to MemoApoio instead of
// being printed on its own.
TEST_F(NotaCaixaTest, ChangeReceiptAndDebtAcknowledgement)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    // The amount arrives as typed, with a point for thousands and a comma for decimals, and is
    // printed again with two decimals: "1.234,5" becomes 1.234,50.
    ASSERT_TRUE(imp.ImprimirTroco("1.234,5"));
    QList<QByteArray> troco = QList<QByteArray>(4, " ");
    troco << "              FARMACIA SAO JOAO"
          << " "
          << " "
          << "\x0e Data:15/12/2026"
          << " "
          << "\x0e Valor:R$ 1.234,50";
    troco << QList<QByteArray>(4, "") << "Zefra Gestao Empresarial" << QList<QByteArray>(4, "");
    // Built by hand and not with Job, because this receipt has no empty line in front of its first
    // line.
    QByteArray esperado;
    for (const QByteArray& l : troco)
        esperado += l + "\n\r";
    EXPECT_EQ(esperarTrabalhos(queueName(), out, 1), esperado);

    // The text-page layouts get the term appended to the page; a name differing in case gets nothing.
    db->exec("insert into cliente (fantasia,codigo,atividade) values ('JOSÉ DA SILVA','C9','Comércio')");
    // One line stands in for a note already on the page. The lower-case layout name must leave it
    // exactly like this, while the exact name must add the term after it.
    EstadoVariaveis().MemoApoio = QStringList{"cupom"};
    imp.ImprimirReconhecimentoDivida("000123", "JOSÉ DA SILVA", "10/01/2027", "10,00", "90,00",
                                     "epson tm-t20");
    EXPECT_EQ(EstadoVariaveis().MemoApoio, QStringList{"cupom"});
    imp.ImprimirReconhecimentoDivida("000123", "JOSÉ DA SILVA", "10/01/2027", "10,00", "90,00",
                                     "EPSON TM-T20");
    const QStringList& memo = EstadoVariaveis().MemoApoio;
    // The term in the page keeps its accents, unlike the raw job above. The code and the activity
    // come from the registry row just inserted, found by the customer's name, and the date and
    // hour come from the momento set for the first receipt.
    EXPECT_TRUE(memo.contains("Número: 000123 como líquido e certo "));
    EXPECT_TRUE(memo.contains("cód:C9"));
    EXPECT_TRUE(memo.contains("Atv:Comércio"));
    EXPECT_TRUE(memo.contains("Data   : 15/12/2026  Hora : 08:00"));
    // MemoApoio is shared by the whole program, so the term is removed before another test prints
    // a page.
    EstadoVariaveis().MemoApoio.clear();
}

// The other rolls of the family: what each prints of the customer, the discount and the
// checkout's amounts, and an item of quantity 0 without a unit price.
TEST(BobinasCaixa, CustomerDiscountAndPaymentsOfEachRoll)
{
    DocumentoNota doc;
    doc.numero = "9";
    doc.cliente = " MARIA ";
    doc.total = 90;
    // The document's total is already net. The rolls add the discount back to show the gross
    // amount, 90 + 10 = 100,00, and then print the discount and the 90,00 to pay.
    doc.descontoTotal = 10;
    doc.consumidorCpf = "";
    doc.pagamentos[0] = 90;
    // Rounds to 0,00, so the cheque gets no line even though it has a form name.
    doc.pagamentos[3] = 0.004;
    doc.formas[3] = "CHEQUE";
    doc.itens = {{"5", "789", "SACOLA", "UN", "0", 0, 0, 0, 1, {}}};
    ContextoNota ctx;
    // Longer than the line on purpose: the 12 cm roll keeps 45 of the 60 characters, after nine
    // blanks.
    ctx.titulo = QString(60, 'T');
    ctx.troco = 5; // neither roll adds the change
    const QList<QByteArray> margem = LinhasBobinaMargem(doc, ctx);
    // This roll prints the name with its outer blanks, while the 12 cm roll below trims it.
    EXPECT_TRUE(margem.contains("               Cliente:  MARIA "));
    EXPECT_TRUE(margem.contains("               Total: 100,00  Desconto: 10,00  Total Pagar: 90,00"));
    EXPECT_TRUE(margem.contains("               Em Dinheiro  R$:90,00"));
    EXPECT_TRUE(margem.contains("               0   |5     |SACOLA              |UN |         |    1,00"));
    // The total number of lines catches an extra or missing line that the single checks above
    // would not notice.
    EXPECT_EQ(margem.size(), 27);

    const QList<QByteArray> rolo12 = LinhasBobina12cm(doc, ctx);
    EXPECT_EQ(rolo12[2].left(1), "\x0f");
    EXPECT_EQ(rolo12[6], QByteArray(9, ' ') + QByteArray(45, 'T'));
    EXPECT_TRUE(rolo12.contains("Cliente:MARIA"));
    EXPECT_TRUE(rolo12.contains("Desconto: 10,00  Total a Pagar: 90,00"));
    EXPECT_TRUE(rolo12.contains("  Em Dinheiro  R$:90,00"));
    EXPECT_TRUE(
        rolo12.contains("0   |5         |789             |UN |SACOLA                          |        "));
    EXPECT_FALSE(rolo12.contains("  Em CHEQUE R$: 0,00"));
}

// Alt+G: the option off does nothing; on, the drawer of the machine's layout opens and the
// opening is logged.
TEST_F(NotaCaixaTest, CashDeskDrawerKeyFollowsTheMachineOption)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    criarTabelaLog();
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20'");
    // With the option off the call returns false and logs nothing. This runs first, while the log
    // is still empty, so the count of zero means something.
    Settings().set("GavetaNaoFiscal", false);
    EXPECT_FALSE(AbrirGavetaCaixa());
    EXPECT_EQ(linhasLog(), 0);
    Settings().set("GavetaNaoFiscal", true);
    EXPECT_TRUE(AbrirGavetaCaixa());
    EXPECT_TRUE(logDe("Gaveta de dinheiro Aberta").endsWith("Caixa = a0 Operador=ANA"));
    // Two jobs, each the seven bytes of the pulse, as when the drawer is opened directly through
    // TCaixaImpressao.
    EXPECT_EQ(esperarTrabalhos(queueName(), out, 2), QByteArray("\x1b\x70\x00\x0a\x64\x0a\x0d", 7));
}

// One sale of 200 items as the 48-column roll's bytes, against a bare read of its rows from the
// private server, and as the A4 note's PDF (laid out and written), against a bare PDF writer
// drawing the same texts, lines and boxes; medians of 21 runs each, all in the same run.
TEST_F(NotaCaixaTest, DISABLED_BenchmarkSaleOfTwoHundredItems)
{
    // GoogleTest skips a test whose name begins with DISABLED_ unless asked to run such tests, so
    // this measurement adds no time to a normal run.
    tabelas({"formapag", "estoque"});
    QStringList valores;
    // The price is half of the total because the quantity is 2, so the rows agree with themselves:
    // item 10 has total 12 and price 6.
    for (int i = 0; i < 200; ++i)
        valores
            << QString(
                   "('LOJA','B1','%1','F%1','PRODUTO DE TESTE NUMERO %1','PRODUTO DE TESTE NUMERO %1','UN',"
                   "2,%2,0,%3)")
                   .arg(i)
                   .arg(i + 2)
                   .arg(i / 2.0 + 1);
    db->exec(
        "insert into venda (empresa,numero,cliente,vendedor,total) values ('LOJA','B1','ANA','CAIO',1000)");
    db->exec(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,total,"
        "vldesconto,precovenda) values " +
        valores.join(','));
    // Runs the work 21 times and returns the middle time in milliseconds. With an odd count the
    // middle is a real sample, index 10 after sorting, and a few slow runs do not move it as they
    // would move an average.
    auto mediana = [](const std::function<void()>& f) {
        std::vector<qint64> ns;
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer t;
            t.start();
            f();
            ns.push_back(t.nsecsElapsed());
        }
        std::sort(ns.begin(), ns.end());
        return ns[ns.size() / 2] / 1e6;
    };
    // Loaded once, outside the timed part, so the figure for the bytes covers building the lines
    // and not reading the database. The load is timed separately further down.
    const DocumentoNota doc = CarregarDocumentoNota("venda", "vendadet", "LOJA", "B1");
    ASSERT_EQ(doc.itens.size(), 200);
    const ContextoNota ctx;
    qint64 tamanho = 0;
    const double bytes = mediana([&] {
        // Reset in every run, so at the end it holds the size of one note and not the sum of 21.
        // The + 2 on each line stands for its LF and CR.
        tamanho = 0;
        for (const QByteArray& l : LinhasBobina7cm(doc, ctx))
            tamanho += l.size() + 2;
    });
    const double carga = mediana([&] { CarregarDocumentoNota("venda", "vendadet", "LOJA", "B1"); });
    // The base to compare with: the same rows read with the same classes, touching one field of
    // each, without building a document.
    const double leitura = mediana([&] {
        Dataset d(&QvDbGlobal().Rede);
        AbrirSql(d, &QvDbGlobal().Rede, "select * from vendadet where empresa='LOJA' and numero='B1'");
        for (d.first(); !d.eof(); d.next())
            d.fieldByName("total").asFloat();
    });
    std::printf("roll of 200 items: %lld bytes; bytes %.3f ms, bare read of the rows %.3f ms (ratio %.2f); "
                "document load %.3f ms\n",
                static_cast<long long>(tamanho), bytes, leitura, bytes / leitura, carga);

    const NotaCaixaA4 nota = MontarNotaA4Venda("venda", "vendadet", "LOJA", "B1", "Venda", {});
    ASSERT_EQ(nota.itens.size(), 200);
    qint64 tamanhoPdf = 0;
    int paginas = 0;
    // Times the whole path in every run: building the report, laying it out and writing the PDF.
    // The size and page count that remain are those of the last run.
    const double a4 = mediana([&] {
        report::Report r = RelatorioCaixaSimplesA4(nota);
        const report::PreparedReport p = report::Prepare(r);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::WritePdf(p, buffer, {});
        tamanhoPdf = buffer.size();
        paginas = p.pageCount();
    });
    report::Report r = RelatorioCaixaSimplesA4(nota);
    // Laid out once before timing. The bare writer only draws at these positions, so the ratio
    // shows what the layout and the report's own writer cost on top of plain drawing.
    const report::PreparedReport preparado = report::Prepare(r);
    // Turns report pixels into the writer's units: PixelsPerInch of them make one inch, which is
    // 1200 units at the resolution set below. Both values must change together, or the drawing
    // would not fit the page.
    const double escala = 1200 / report::PixelsPerInch;
    const double nu = mediana([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // Resolution, page size and margins are set before the painter starts, so that they hold
        // for the first page. With zero margins the origin is the corner of the sheet, as in the
        // prepared items.
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins({0, 0, 0, 0});
        // Declared after the buffer and the writer, so it is destroyed before them. Its end closes
        // the document while both still exist.
        QPainter pintor(&pdf);
        for (size_t i = 0; i < preparado.pages.size(); ++i) {
            // The writer already stands on its first page, so a new one is asked for from the
            // second page on. Asking every time would put an empty page in front.
            if (i > 0)
                pdf.newPage();
            for (const report::PreparedItem& item : preparado.pages[i].items) {
                const QRectF ret(item.rect.x() * escala, item.rect.y() * escala, item.rect.width() * escala,
                                 item.rect.height() * escala);
                if (item.kind == report::ElementKind::Text) {
                    pintor.setFont(item.font);
                    pintor.drawText(ret, item.flags, item.text);
                } else if (item.kind == report::ElementKind::Line) {
                    pintor.drawLine(ret.topLeft(), ret.bottomRight());
                } else if (item.kind == report::ElementKind::Box) {
                    pintor.drawRect(ret);
                }
            }
        }
    });
    std::printf("A4 note of 200 items: %d pages, %lld bytes; A4 PDF %.3f ms, bare PDF writer %.3f ms "
                "(ratio %.2f)\n",
                paginas, static_cast<long long>(tamanhoPdf), a4, nu, a4 / nu);
}

// The 46-column thermal receipt: a text page on the default destination, read back from the
// queue's PDF.
TEST_F(NotaCaixaTest, ThermalReceiptPrintsAsATextPage)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='Bobina Térmica 48 colunas',caixaviasvenda='1'");
    // The first row is the sale's cash and prints with the change added, 1.253,30 + 46,70 =
    // 1.300,00. The second belongs to the same document but is marked DISTRIBUIDO and must stay
    // out of the note.
    db->exec("insert into recpag (documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
             "datavencimento,tipolancamento) values ('000123-1','JOSÉ DA "
             "SILVA','DINHEIRO',1253.30,1253.30,1253.30,"
             "'2026-12-15',''),('000123-2','JOSÉ DA SILVA','CHEQUE',99,99,0,'2027-01-15','DISTRIBUIDO')");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 46.70));
    // Blanks collapsed: the page's text flows by word, not by column.
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    // Each expected text goes through simplified() like the page, so both sides have their blanks
    // reduced in the same way. The discount of 4,50 and the net 1.234,50 belong to the third
    // seeded item.
    for (const char* linha : {"Venda", "15/12/2026 Hora : 09:05", "Vendedor:MARIO", "Cliente:JOSE DA SILVA",
                              "DIPIRONA GOTAS 20ML|", "Desconto 4,50", "Valor líquido1.234,50", "Em DINHEIRO",
                              "R$:1.300,00", "Troco:", "46,70", "Este Cupom nao tem validade Fiscal"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha).simplified())) << linha << "\n"
                                                                           << texto.toStdString();
    EXPECT_FALSE(texto.contains("CHEQUE")); // distributed receivables are not this sale's payments
}

// Runs the same document twice through the 46-column receipt: first with exchanged items shown and
// the checkout's payments, then with exchanges left out and the receivables as the source of
// payments.
TEST(TermicaCaixa, ExchangedItemsAndTheAcknowledgementOfDebt)
{
    DocumentoNota doc;
    doc.numero = "5";
    doc.total = 30;
    doc.itens = {{"1", "", "CAMISA", "UN", "1", 1, 30, 0, 30, "[Troca]"},
                 {"2", "", "MEIA", "UN", "1", 1, 10, 0, 10, ""}};
    doc.pagamentos[1] = 30;
    doc.formas[1] = "Crediário";
    ContextoNota ctx;
    OpcoesTermica o;
    // The form in the document is "Crediário" in mixed case and still matches this list, so the
    // comparison does not depend on case.
    o.formasComprovante = "CARTAO,CREDIÁRIO"; // upper-cased as the settings keep it
    // Written by LinhasTermica46 to tell the caller that an acknowledgement of debt has to follow
    // the receipt.
    bool reconhecimento = false;
    QStringList l = LinhasTermica46(doc, ctx, o, reconhecimento);
    // The mark counts within the twenty columns of the description, so a long name loses
    // characters to it.
    EXPECT_TRUE(l.contains("1  |1    |[TROCA] CAMISA      |  30,00|   30,00"));
    EXPECT_TRUE(l.contains("   Em Crediario R$: 30,00"));
    EXPECT_TRUE(reconhecimento);
    o.omitirTrocas = true;
    // Naming recpag as the source rules out the checkout's amounts. The document has no
    // receivables, so the receipt says so instead of printing the 30,00 still present in
    // pagamentos[1].
    o.fontePagamentos = "recpag";
    l = LinhasTermica46(doc, ctx, o, reconhecimento);
    EXPECT_FALSE(l.join('|').contains("CAMISA"));
    EXPECT_TRUE(l.contains("   Sem financeiro associado"));
    // The flag was true after the first call, so the second call must have cleared it. Callers can
    // therefore reuse the variable.
    EXPECT_FALSE(reconhecimento);
}

// The parallel-port roll, written to a pseudo-terminal standing in for the port; a port that
// cannot be opened is told and prints nothing.
TEST_F(NotaCaixaTest, DirectRollGoesToTheConfiguredPortAndAMissingPortIsTold)
{
    db->exec("update configgrla0 set CaixaPapel='BOBINA DIRETO NA IMPRESSORA',caixaviasvenda='1'");
    db->exec("insert into cliente (fantasia,endereco,numero,bairro,cidade,uf,cep) values "
             "('JOSÉ DA SILVA','Rua B','7','Centro','Pelotas','RS','96000-000')");
    termios modo{};
    ::cfmakeraw(&modo);
    // The test holds both ends. Keeping escravo open until the bytes are read means that the
    // terminal is not hung up when the printing code closes its own handle to the port.
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(::openpty(&mestre, &escravo, nome, &modo, nullptr), 0);
    TCaixaImpressao imp;
    imp.portaDireta = QString::fromLatin1(nome);
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    QByteArray lido;
    char buf[4096];
    ::fcntl(mestre, F_SETFL, O_NONBLOCK);
    // Non-blocking mode makes read fail once the terminal is drained, and that ends the loop. In
    // blocking mode it would wait for ever, since escravo is still open.
    for (ssize_t n; (n = ::read(mestre, buf, sizeof buf)) > 0;)
        lido.append(buf, n);
    ::close(escravo);
    ::close(mestre);
    // This path ends its lines with CR LF, the reverse of the raw jobs, so the split is at LF and
    // every expected text keeps a CR at its end.
    const QList<QByteArray> linhas = lido.split('\n');
    EXPECT_TRUE(lido.startsWith(" \r\n \r\n \r\n"));
    for (const char* l :
         {"               Data   : 15/12/2026       Hora     : 09:05\r",
          "               2   |123   |DIPIRONA GOTAS 20ML |   |    7,90\r",
          "               0   |9     |BRINDEp0            |   |        \r",
          "                                          Total a Pagar: 1.253,30\r",
          "               Cli:JOSE DA SILVA\r", "               End:Rua B 7\r",
          "               Cid:Pelotas   UF:RS\r", "               Em Dinheiro  R$:1.300,00\r"})
        EXPECT_TRUE(linhas.contains(l)) << l << "\n" << lido.toStdString();

    // The same sale and object with a port that does not exist: NotaVenda returns false and the
    // message names the path, so the operator can see which setting to look at.
    imp.portaDireta = "/nao/existe/lp0";
    EXPECT_FALSE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    EXPECT_TRUE(mensagens->saw("/nao/existe/lp0"));
}

// The narrow card form has 35 columns: the shop's name is centred with (35 - 8) / 2 = 13 blanks,
// the seller is cut to 30 characters and the description to 13.
TEST(BobinasCaixa, CreditCardFormOfThirtyFiveColumns)
{
    DocumentoNota doc;
    doc.numero = "12";
    doc.vendedor = QString(40, 'V');
    doc.total = 60;
    doc.pagamentos[0] = 60;
    // The price field is 0, so the printed 20,00 can only come from the total over the quantity,
    // 60 / 3.
    doc.itens = {{"1", "", "ESCOVA DENTAL MACIA", "UN", "3", 3, 0, 0, 60, ""}};
    ContextoNota ctx;
    ctx.empresaNome = "FARMÁCIA";
    ctx.troco = 40;
    const QStringList l = LinhasBobinaCartao(doc, ctx);
    EXPECT_EQ(l[3], "             FARMACIA");
    EXPECT_TRUE(l.contains("Vendedor:" + QString(30, 'V')));
    EXPECT_TRUE(l.contains("3    ESCOVA DENTAL 20,00  60,00"));
    EXPECT_TRUE(l.contains("       Em Dinheiro  R$:60,00"));
    EXPECT_TRUE(l.contains("       Troco: 40,00"));
    EXPECT_EQ(l.last(), "");
    // Fixes the closing feed: seven lines follow the row of asterisks, the last of them empty.
    EXPECT_EQ(l[l.size() - 8], QString(35, '*'));
}

// The MP-20 MI profile prints twice, with a pause between, when the second payment form needs
// a signed copy; the second print has no closing feed.
TEST_F(NotaCaixaTest, MiProfilePrintsTheSignedCopyAfterAPause)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    // One copy is configured, so the second job expected below cannot come from the number of
    // copies. It is the copy to sign.
    db->exec("update configgrla0 set CaixaPapel='BEMATECH - MP20MI',caixaviasvenda='1',Fiscal01=''");
    // No consumer identification and no checkout customer: the sale's customer is taken.
    db->exec("update cfbalcaoa0 set pagamento1=1000,pagamento2=253.30,forma2='CARTAO DEBITO',cliente=''");
    db->exec("update vendadet set detalhada='[Troca]' where codigo='9'");
    Settings().set("FormaPagamentoComprovante", "CARTAO CREDITO,CARTAO DEBITO");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    EXPECT_TRUE(mensagens->saw("Pausa para Retirar Documento !!!"));
    EXPECT_EQ(value("select cliente from cfbalcaoa0"), "JOSÉ DA SILVA");
    // Waits for both prints, so the capture read here is the second one, which ends at the
    // asterisks without a feed.
    const QByteArray lido = esperarTrabalhos(queueName(), out, 2);
    const QList<QByteArray> linhas = lido.split('\r');
    EXPECT_TRUE(lido.startsWith(" \n\r \n\r \n\r\x0f               FARMACIA SAO JOAO\n\r"));
    for (const QByteArray& l : QList<QByteArray>{
             "Cliente:JOSE DA SILVA", "DIPIRONA GOTAS 20ML",
             "2     123            7,90                  15,80", "[TROCA] BRINDEp0                        ",
             "0     9                                3,00", " Total a Pagar:  1.253,30",
             "  Em Dinheiro  R$:1.000,00", "  Em CARTAO DEBITO R$: 253,30"})
        EXPECT_TRUE(linhas.contains(l + "\n")) << l.toStdString() << "\n" << lido.toStdString();
    EXPECT_TRUE(lido.endsWith(QByteArray(48, '*') + "\n\r"));
}

// The workstation's local options of the sale notes, as the settings screen offers them: the
// customer's registry block of the MP-20 MI roll and the signature line of the condensed letter
// print when the option is on, and not when it is off.
TEST_F(NotaCaixaTest, LocalOptionsAddTheCustomerBlockAndTheSignatureLine)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set caixaviasvenda='1',Fiscal01=''");
    db->exec("insert into cliente (fantasia,endereco,numero,bairro,cidade,estado) values "
             "('JOSÉ DA SILVA','RUA DAS FLORES',' 12','CENTRO','CAMPINAS','SP')");
    // The list of options is shared by the program, so it is kept here and put back at the end.
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    const struct
    {
        const char* papel;
        const char* opcao;
        // The line that the option adds. It is written with the LF and CR before and after it, so
        // it matches a whole line and not a part of another.
        QByteArray linha;
    } casos[] = {{"BEMATECH - MP20MI", "imprimedadosclientemi", "\n\rEndereco:RUA DAS FLORES 12\n\r"},
                 {"CARTA RAPIDO COMPRIMIDA", "imprimeassinaturaclientecaixa",
                  "\n\r\x0f"
                  "Assinatura    :JOSE DA SILVA\n\r"}};
    // Runs on through all the rounds, because the queue keeps its finished jobs: the four prints
    // wait for totals of 1, 2, 3 and 4. Starting again at 1 would read the capture of an earlier
    // round.
    int trabalhos = 0;
    for (const auto& c : casos)
        for (const bool ligada : {false, true}) {
            SCOPED_TRACE(std::string(c.papel) + (ligada ? " ligada" : " desligada"));
            // Each round starts from the saved list, so an option switched on in the round before
            // is not carried into a round that needs it off.
            EstadoVariaveis().ListaConfigLocal = antigas;
            if (ligada)
                EstadoVariaveis().ListaConfigLocal << c.opcao;
            db->exec("update configgrla0 set CaixaPapel=" + ColocarAspas(c.papel));
            TCaixaImpressao imp;
            imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
            ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
            const QByteArray lido = esperarTrabalhos(queueName(), out, ++trabalhos);
            // One comparison covers both directions: the line must be there with the option on and
            // absent with it off.
            EXPECT_EQ(lido.contains(c.linha), ligada) << lido.toStdString();
        }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A shop name of 60 characters is printed whole after 17 blanks. The customer is trimmed, the
// exchange mark goes in front of the description, and the receivable gives the payment line.
TEST(BobinasCaixa, CiProfileCentresTheShopAsIfItHadFortyFiveCharacters)
{
    DocumentoNota doc;
    doc.numero = "3";
    doc.consumidorNome = " ANA ";
    doc.total = 10;
    doc.itens = {{"1", "", "LUVA", "PR", "1", 1, 10, 0, 10, "[Troca]"}};
    doc.recebimentos = {{"PIX", "", 10, true}};
    ContextoNota ctx;
    ctx.empresaNome = QString(60, 'E');
    const QList<QByteArray> l = LinhasPerfilCI(doc, ctx, false);
    EXPECT_EQ(l[3], "\x0f" + QByteArray(17, ' ') + QByteArray(60, 'E'));
    EXPECT_TRUE(l.contains("Cliente:ANA"));
    EXPECT_TRUE(l.contains("1   |1         |PR |[TROCA] LUVA                                    |   10,00"));
    EXPECT_TRUE(l.contains("             Em PIX R$:10,00"));
    EXPECT_TRUE(l.contains(QByteArray(39, ' ') + "Total a Pagar:     10,00"));
    // The last argument leaves exchanged items out. The same document printed the item in the call
    // above, so its absence here comes from the flag alone.
    EXPECT_FALSE(LinhasPerfilCI(doc, ctx, true).join('|').contains("LUVA"));
}

// This roll formats the quantity like money, so 2.5 prints as 2,50, while the text "2,5" in the
// item goes unused. The unit price is 10 / 2.5 = 4,00.
TEST(BobinasCaixa, SixteenCentimetreRollShowsTheQuantityAsAnAmount)
{
    DocumentoNota doc;
    doc.numero = "4";
    doc.consumidorNome = "ANA";
    doc.total = 10;
    doc.itens = {{"77", "", "ÁGUA MINERAL", "UN", "2,5", 2.5, 4, 0, 10, ""}};
    const QList<QByteArray> l = LinhasBobina16(doc, ContextoNota{});
    EXPECT_TRUE(l.contains(" Cliente:ANA"));
    EXPECT_TRUE(
        l.contains("  2,50|77      |AGUA MINERAL                            |UN |     4,00|   10,00"));
    EXPECT_TRUE(l.contains(QByteArray(47, ' ') + "Total: 10,00"));
}

// The documents screen's override picks the generic 48-column receipt whatever the machine's
// layout; it goes raw, DC2 before the shop's name, the description on a line of its own.
TEST_F(NotaCaixaTest, GenericReceiptWithTheDescriptionOnItsOwnLine)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='BOBINA 12 cm',caixaviasvenda='1',Fiscal01=''");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    // The override applies because the machine's paper is "BOBINA 12 cm", the name that gives way
    // to it in the table of layout names.
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0,
                              "Genérica 48 colunas descrição em 2 linhas"));
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    EXPECT_TRUE(lido.startsWith(" \n\r \n\r \n\r\x12               FARMACIA SAO JOAO\n\r"))
        << lido.toStdString();
    const QByteArray d48(48, '-');
    EXPECT_TRUE(lido.contains("\n\r                     Caixa\n\r")); // the title it is given
    // The description takes a full line of 48 characters: 19 of text and 29 blanks.
    EXPECT_TRUE(lido.contains("2   |123        |       |          7,90|   15,80\n\rDIPIRONA GOTAS 20ML" +
                              QByteArray(29, ' ') + "\n\r" + d48 + "\n\r"))
        << lido.toStdString();
    EXPECT_TRUE(lido.contains("0   |9          |       |              |    3,00\n\r"));
    // The checkout row still holds 1300 in cash, but the sale has no receivables, and this receipt
    // prints the notice instead of falling back to the checkout's amount.
    EXPECT_TRUE(lido.contains(
        "\n\r                                 Total: 1.253,30\n\r    \n\r    Pagamento nao lancado \n\r"));
    EXPECT_TRUE(lido.endsWith(QByteArray(48, '*') + "\n\r" + QByteArray("\n\r").repeated(7)));
}

// An instalment of a form that needs a signed copy, on the two 48-column receipts with the
// description below: the acknowledgement of debt follows the receipt in the same job, and that
// job prints twice (the generic receipt raw, the thermal one as a text page).
TEST_F(NotaCaixaTest, TwoLineReceiptsCarryTheAcknowledgementOnBothCopies)
{
    db->exec("update configgrla0 set caixaviasvenda='1',Fiscal01=''");
    // An unpaid instalment for the whole sale. Its form is put in the list of forms that need a
    // signed copy a few lines below, and that is what calls for the acknowledgement.
    db->exec(
        "insert into recpag (documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
        "datavencimento,tipolancamento) values ('000123-1','JOSÉ DA SILVA','CREDIARIO',1253.30,1253.30,0,"
        "'2027-01-15','')");
    const QString antes = Settings().text("FormaPagamentoComprovante");
    Settings().set("FormaPagamentoComprovante", "CARTAO,CREDIARIO");
    // The generic receipt as the documents screen's override, the thermal one as the machine's
    // paper under the documents screen's kind of document, its title.
    const struct
    {
        const char* papel;
        const char* substituto;
        bool generica;
        const char* tipo;
    } casos[] = {{"BOBINA 12 cm", "Genérica 48 colunas descrição em 2 linhas", true, ""},
                 {"Térmica 48 colunas descrição em 2 linhas", "", false, "Pedido de Venda"}};
    // Every case gets its own queue, so its jobs are counted from zero and two finished jobs mean
    // the two prints of that case.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(casos[i].generica ? "generica" : "termica");
        db->exec("update configgrla0 set CaixaPapel=" + ColocarAspas(QString::fromUtf8(casos[i].papel)));
        const QString out = addQueue(QString::number(i));
        tornarPadrao(queueName(i));
        TCaixaImpressao imp;
        imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
        ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0,
                                  QString::fromUtf8(casos[i].substituto), casos[i].tipo));
        // Each job rewrites the capture: the last one holds the receipt and the acknowledgement.
        const QByteArray lido = esperarTrabalhos(queueName(i), out, 2);
        if (casos[i].generica) {
            const qsizetype recibo = lido.indexOf("\x12               FARMACIA SAO JOAO\n\r");
            const qsizetype termo = lido.indexOf("\n\r------- Termo de reconhecimento de divida ------\n\r");
            // The position of the term must come after that of the receipt, which shows that both
            // are in the same job and in the right order.
            EXPECT_GE(recibo, 0) << lido.toStdString();
            EXPECT_GT(termo, recibo) << lido.toStdString();
            EXPECT_TRUE(lido.contains("Numero: 000123 como liquido e certo"));
            EXPECT_TRUE(lido.contains("    JOSE DA SILVA\n\r"));
        } else {
            // The thermal receipt is a PDF page, so its text is extracted first. There the term
            // keeps its accents (dívida), while in the raw job it goes without them (divida).
            const QString texto = TextoPdf(lido).simplified();
            for (const char* linha :
                 {"Pedido de Venda", "Numero :000123", "Em Crediario R$:1.253,30",
                  "Este Cupom nao tem validade Fiscal",
                  "Termo de reconhecimento de dívida", "Número: 000123 como líquido e certo",
                  "JOSÉ DA SILVA"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
        }
        EXPECT_EQ(trabalhosNaFila(queueName(i)), 2);
    }
    Settings().set("FormaPagamentoComprovante", antes);
}

// The 41-column receipt differs from its 46-column relative: the customer's name is not cut, the
// exchange mark is not printed, the observations are ignored, and a listed form raises no
// acknowledgement.
TEST(TermicaCaixa, FortyOneColumnMemberHasItsOwnItemsAndNoAcknowledgement)
{
    DocumentoNota doc;
    doc.numero = "5";
    doc.cliente = "CLIENTE DE NOME BEM COMPRIDO QUE PASSA DOS QUARENTA";
    doc.total = 30;
    doc.itens = {{"1", "", "CAMISA POLO AZUL", "UN", "0", 0, 30, 0, 30, "[Troca]"}};
    // Expected amount 30, original amount 29, marked as distributed. The line shows 30,00, so this
    // receipt takes the expected amount and does not filter distributed rows.
    doc.recebimentos = {{"CREDIARIO", "10/01/2027", 30, false, 29, true}};
    ContextoNota ctx;
    OpcoesTermica o;
    o.quarentaUma = true;
    o.formasComprovante = "CREDIARIO";
    o.observacoes = "nunca impressa";
    // Starts as true, so the false found afterwards shows that the call cleared it, although
    // CREDIARIO is in the list of forms.
    bool reconhecimento = true;
    const QStringList l = LinhasTermica46(doc, ctx, o, reconhecimento);
    EXPECT_FALSE(reconhecimento);
    EXPECT_TRUE(l.contains("Cliente:CLIENTE DE NOME BEM COMPRIDO QUE PASSA DOS QUARENTA"));
    EXPECT_TRUE(l.contains("0   |1    |CAMISA POLO A|       |   30,00")); // quantity 0: no unit price
    EXPECT_TRUE(l.contains(" Venc:10/01/2027  Em CREDIARIO R$:30,00"));   // distributed rows count here
    EXPECT_TRUE(l.contains("    Este Cupom nao tem validade Fiscal    "));
    EXPECT_FALSE(l.contains("nunca impressa"));
    EXPECT_TRUE(l.contains(QString(41, '-')));
}

// The 80-column letter without receivables first, then with them. The name of the shop is centred
// with (80 - 8) / 2 = 36 blanks and the total is pushed to the right edge of the same 80 columns.
TEST(BobinasCaixa, QuickLetterKeepsLongCodesAndFallsBackToTheCheckoutAmounts)
{
    DocumentoNota doc;
    doc.numero = "8";
    doc.vendedor = "RUI";
    doc.consumidorNome = "ANA";
    doc.total = 90;
    doc.descontoTotal = 10;
    doc.itens = {{"7891234567890", "", "ÁGUA MINERAL", "UN", "3", 3, 30, 0, 90, ""}};
    doc.pagamentos[0] = 90;
    ContextoNota ctx;
    ctx.empresaNome = "FARMÁCIA";
    ctx.data = "15/12/2026";
    ctx.hora = "09:05";
    const QList<QByteArray> l = LinhasCartaRapido(doc, ctx, "Validade 5 dias");
    EXPECT_EQ(l[0], "\x0f ");
    EXPECT_EQ(l[3], QByteArray(36, ' ') + "FARMACIA");
    EXPECT_TRUE(l.contains("| Data: 15/12/2026 Hora:09:05  Numero:8 Vendedor:RUI"));
    // A 13-digit code widens its column instead of losing digits.
    EXPECT_TRUE(
        l.contains("|7891234567890|3     |AGUA MINERAL                       |UN |   30,00|     90,00|"));
    const QByteArray total = "Desconto: 10,00 Total a  Pagar: 90,00";
    EXPECT_TRUE(l.contains(QByteArray(80 - total.size(), ' ') + total));
    EXPECT_TRUE(l.contains("    Cliente     :ANA"));
    EXPECT_TRUE(l.contains("    Em Dinheiro  R$:90,00"));
    EXPECT_TRUE(l.contains("Validade 5 dias"));
    // The observation is followed by exactly five more lines, the feed that ends the letter.
    EXPECT_EQ(l.size(), l.lastIndexOf("Validade 5 dias") + 6);

    // With receivables every row prints its form and expected amount, the checkout's are not used.
    doc.recebimentos = {{"BOLETO", "10/01/2027", 45, false}, {"PIX", "", 45, true}};
    // An empty observation this time. pagamentos[0] still holds 90, so the absence of a cash line
    // shows that the receivables replaced it and were not added to it.
    const QList<QByteArray> r = LinhasCartaRapido(doc, ctx, {});
    EXPECT_TRUE(r.contains("  Em BOLETO R$:45,00"));
    EXPECT_TRUE(r.contains("  Em PIX R$:45,00"));
    EXPECT_FALSE(r.join('|').contains("Em Dinheiro"));
}

// The letter note goes raw, one job per copy, closed by the quote observation of the settings.
TEST_F(NotaCaixaTest, QuickLetterPrintsEachCopyAsAJobWithTheObservation)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec(
        "update configgrla0 set CaixaPapel='CARTA RAPIDO',caixaviasvenda='2',ObsOrcamento='Validade 5 dias'");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    // Two completed jobs; the capture holds the last.
    const QByteArray lido = esperarTrabalhos(queueName(), out, 2);
    const QByteArray sep(80, '-');
    EXPECT_TRUE(lido.startsWith("\x0f \n\r \n\r \n\r"));
    EXPECT_TRUE(lido.contains(sep + "\n\rValidade 5 dias\n\r" + QByteArray("\n\r").repeated(5)))
        << lido.toStdString();
    EXPECT_TRUE(lido.contains("|123        |2     |DIPIRONA GOTAS 20ML"));
    EXPECT_TRUE(lido.endsWith("Validade 5 dias\n\r" + QByteArray("\n\r").repeated(5)));
    // No receivables are seeded for this sale, so the payment comes from the checkout row, with
    // the 1.300,00 as handed over.
    EXPECT_TRUE(lido.contains("\n\r    Cliente     :JOSE DA SILVA\n\r\n\r    Em Dinheiro  R$:1.300,00\n\r"));
}

// The condensed letter takes its payments from recebimentosDocumento, a list apart from
// recebimentos, and uses the checkout's amounts when that list is empty.
TEST(BobinasCaixa, CondensedLetterShowsWhatWasPaidAndTheSignatureLine)
{
    DocumentoNota doc;
    doc.numero = "8";
    doc.vendedor = "RUI";
    // The outer blanks matter: the name is printed trimmed, as JOAO, but the line for the
    // signature has six underscores, the length with the blanks.
    doc.consumidorNome = " JOÃO ";
    doc.clienteEstado = "SAO PAULO";
    doc.clienteCidade = "CAMPINAS";
    doc.total = 30;
    doc.itens = {{"7891234567890", "", "ÁGUA", "UN", "3", 3, 10, 0, 30, "", 5}};
    // The first row has a payment date and amount and prints them after "Pago:". The second has an
    // empty date, so its line stops after the form.
    doc.recebimentosDocumento = {{"BOLETO", "10/01/2027", 15, true, 0, false, "8-1", "05/01/2027", 15},
                                 {"BOLETO", "10/02/2027", 15, false, 0, false, "8-2", "", 0}};
    ContextoNota ctx;
    ctx.data = "15/12/2026";
    const QList<QByteArray> l = LinhasCartaRapidoComprimida(doc, ctx, true);
    EXPECT_TRUE(l.contains("\x0f"
                           "Cliente    :JOAO"));
    EXPECT_TRUE(l.contains("\x0f"
                           "Cidade     :CAMPINAS   UF.:SAO PAULO"));
    EXPECT_TRUE(l.contains(QByteArray("AGUA") + QByteArray(52, ' ') +
                           "|  UN   |   5     |7891234567890|       3,000|" + QByteArray(11, ' ') + "10,00|" +
                           QByteArray(11, ' ') + "30,00"));
    EXPECT_TRUE(l.contains("Pag Doc:8-1  Venc:10/01/2027  R$:15,00  BOLETO  Pago:05/01/2027  R$:15,00"));
    EXPECT_TRUE(l.contains("Pag Doc:8-2  Venc:10/02/2027  R$:15,00  BOLETO"));
    EXPECT_TRUE(l.contains(QByteArray(75, ' ') + "Total a Pagar: 30,00"));
    // The line to sign is as long as the name typed at the checkout.
    EXPECT_TRUE(l.contains("\x0f" + QByteArray(15, ' ') + QByteArray(6, '_')));
    EXPECT_TRUE(l.contains("\x0f"
                           "Assinatura    :JOAO"));
    EXPECT_FALSE(LinhasCartaRapidoComprimida(doc, ctx, false).join('|').contains("Assinatura"));
    // With the list empty the same document falls back to the 30,00 of the checkout.
    doc.recebimentosDocumento.clear();
    doc.pagamentos[0] = 30;
    EXPECT_TRUE(LinhasCartaRapidoComprimida(doc, ctx, false).contains("    Em Dinheiro  R$:30,00"));
}

// The condensed letter reads the receivables by document alone: a row of another customer whose
// document begins with the number is listed too, with its payment.
TEST_F(NotaCaixaTest, CondensedLetterListsTheReceivablesByDocument)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='CARTA RAPIDO COMPRIMIDA',caixaviasvenda='1'");
    // Gives one item a value for the column that the in-memory test above fills with its 5, so the
    // check below proves that it is read from the item's row.
    db->exec("update vendadet set ipi=5 where codigo='123'");
    // 000123-2 belongs to another customer and is still listed, because its document begins with
    // the sale's number. 000124-1 does not begin with it and must be absent.
    db->exec("insert into recpag (documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
             "datavencimento,datapagamento) values ('000123-2','OUTRO','CHEQUE',99,99,99,'2027-01-15',"
             "'2027-01-10'),('000124-1','OUTRO','CHEQUE',7,7,0,'2027-01-15',null)");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    EXPECT_TRUE(lido.contains("\n\rPag Doc:000123-2  Venc:"));
    EXPECT_TRUE(lido.contains("  R$:99,00  CHEQUE  Pago:")) << lido.toStdString();
    EXPECT_FALSE(lido.contains("000124")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("|  "
                              "   "
                              "  |   5     |123          |       2,000|"))
        << lido.toStdString();
    EXPECT_TRUE(lido.contains("\x0f"
                              "Numero     :000123\n\r"));
}

// The 10 cm roll prints what the registry knows about the customer, two lines for each item, and
// payments only if there are receivables.
TEST(BobinasCaixa, TenCentimetreRollPrintsTheRegistryBlockAndOnlyTheReceivables)
{
    DocumentoNota doc;
    doc.numero = "8";
    doc.cliente = " ZECA ";
    doc.total = 30;
    // The item's stock location, A3, has a column of its own beside the factory code. The unit
    // goes in front of the description on the line below, as in (UN)AGUA.
    doc.itens = {{"77", "F-1", "ÁGUA", "UN", "3", 3, 10, 0, 30, "", 0, "2026-12-15", "A3"}};
    doc.clienteEncontrado = true;
    doc.clienteNome = "JOSÉ CARLOS";
    doc.clienteFantasia = "ZECA";
    doc.clienteCpf = "000.000.000-00";
    doc.clienteCgc = "12.345.678/0001-90";
    doc.clienteBairro = "CENTRO";
    doc.clienteCep = "13000-000";
    doc.pagamentos[0] = 30;
    ContextoNota ctx;
    const QList<QByteArray> l = LinhasBobina10cm(doc, ctx);
    EXPECT_TRUE(l.contains("Cliente:ZECA"));
    EXPECT_TRUE(l.contains("Razao Social:JOSE CARLOS"));
    // A tax number of zeros is no CPF: the company number is shown instead.
    EXPECT_TRUE(l.contains("CNPJ:12.345.678/0001-90"));
    EXPECT_FALSE(l.join('|').contains("CPF:"));
    EXPECT_TRUE(l.contains("Bairro:CENTRO  CEP:13000-000"));
    EXPECT_TRUE(l.contains("77    |F-1           |A3               |3     |  10,00|      30,00"));
    EXPECT_TRUE(l.contains("(UN)AGUA"));
    EXPECT_TRUE(l.contains(QByteArray(44, ' ') + "Qtde Itens: 1"));
    // Without receivables the roll prints no payment at all, whatever the checkout holds.
    EXPECT_FALSE(l.join('|').contains("Pagamentos"));
    EXPECT_FALSE(l.join('|').contains("Dinheiro"));
    for (const QByteArray& linha : l) {
        // The separators that begin this way must be 65 characters wide.
        if (linha.startsWith("---->")) {
            EXPECT_EQ(linha.size(), 65);
        }
    }

    // Expected and original amounts differ here on purpose: 15 against 14 and 15 against 16. The
    // lines show 14,00 and 16,00, so this roll prints the original amount. The settled row reads
    // "Pago em" and the open one shows its due date.
    doc.recebimentos = {{"CHEQUE", "10/01/2027", 15, false, 14}, {"PIX", "", 15, true, 16}};
    const QList<QByteArray> r = LinhasBobina10cm(doc, ctx);
    EXPECT_TRUE(r.contains("--------------------------- Pagamentos --------------------------"));
    EXPECT_TRUE(r.contains(" Vencimento:10/01/2027  Em CHEQUE R$:14,00"));
    EXPECT_TRUE(r.contains("    Pago em PIX R$:16,00"));
}

// The 10 cm roll reads each item's stock location; two copies print the same document twice.
TEST_F(NotaCaixaTest, TenCentimetreRollReadsTheStockLocation)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    tabelas({"estoque"});
    db->exec("update configgrla0 set CaixaPapel='BOBINA 10 cm',caixaviasvenda='2'");
    // One item has a stock row and the others have none. Item 9 must still be printed, with a
    // blank location, so a missing stock row does not drop the item from the note.
    db->exec("insert into estoque (codigo,localizacao) values ('123','CORREDOR 4')");
    // An accented registry name is found by the sale's own name (an unaccented look-up never matched it).
    db->exec("insert into cliente (fantasia,nome,bairro,cep) values ('JOSÉ DA SILVA','JOSÉ DA SILVA "
             "LTDA','CENTRO','13000-000')");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    const QByteArray lido = esperarTrabalhos(queueName(), out, 2);
    // The moment of the print as the server's date-time text, seconds included.
    EXPECT_TRUE(lido.contains(" 15/12/2026 09:05:00\n\rCliente:JOSE DA SILVA\n\r")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("\n\r123   |              |CORREDOR 4       |2     |")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("\n\r9     |              |                 |0     |")) << lido.toStdString();
    // Counts the rows of the sale, three, and not the quantities.
    EXPECT_TRUE(lido.contains(QByteArray(44, ' ') + "Qtde Itens: 3\n\r"));
    EXPECT_TRUE(lido.contains("\n\rRazao Social:JOSE DA SILVA LTDA\n\rBairro:CENTRO  CEP:13000-000\n\r"))
        << lido.toStdString();
}

// Sets two roll profiles side by side on one document: the 40-column thermal one, which takes its
// payments from the checkout, and the MI one, which prints the receivables.
TEST(BobinasCaixa, ThermalProfileAndTheCustomerBlockOfTheRollProfiles)
{
    DocumentoNota doc;
    doc.numero = "8";
    // Too long for both places where it appears. The line with the full label ends at 40 columns,
    // nine for the label and 31 for the name.
    doc.vendedor = "VENDEDORA COM UM NOME MUITO COMPRIDO";
    doc.consumidorNome = "ANA";
    doc.total = 30;
    // The unit price is net of the discount, 30 / 3 = 10,00 and not the stored 11. The description
    // printed is the detailed one, cut to 40 characters, and not the short AGUA.
    doc.itens = {{"77", "", "AGUA", "UN", "3", 3, 11, 3, 30, "ÁGUA MINERAL SEM GÁS 500ML GARRAFA PET AZUL"},
                 {"[Troca]9", "", "BRINDE", "UN", "1", 1, 0, 0, 0, "TROCA"}};
    // With its final blank the address alone takes 40 characters, so the house number does not fit
    // in either profile: the thermal one keeps 31 characters after the label and the MI one 39.
    doc.clienteEndereco = "RUA DAS FLORES COM UM NOME BEM COMPRIDO ";
    doc.clienteNumero = "10";
    doc.clienteEstado = "SÃO PAULO";
    doc.pagamentos[0] = 30;
    doc.recebimentos = {{"PIX", "", 30, true}}; // the thermal profile never reads them
    ContextoNota ctx;
    ctx.dadosCliente = true;
    // The last argument leaves out exchanged items. Here the mark stands in front of the code, and
    // the call with false further down prints that code.
    const QList<QByteArray> l = LinhasPerfilTermica(doc, ctx, true);
    EXPECT_TRUE(l.contains("Vendedor:VENDEDORA COM UM NOME MUITO COM"));
    EXPECT_TRUE(l.contains("Numero:8 Vend:VENDEDORA COM UM "));
    EXPECT_TRUE(l.contains("3     77         UN  10,00      30,00"));
    EXPECT_TRUE(l.contains("AGUA MINERAL SEM GAS 500ML GARRAFA PET A"));
    EXPECT_FALSE(l.join('|').contains("TROCA"));
    EXPECT_TRUE(l.contains("Endereco:RUA DAS FLORES COM UM NOME BEM "));
    EXPECT_TRUE(l.contains("Estado  :SAO PAULO"));
    EXPECT_TRUE(l.contains("  Em Dinheiro  R$:30,00"));
    EXPECT_FALSE(l.join('|').contains("PIX"));
    EXPECT_TRUE(LinhasPerfilTermica(doc, ctx, false).join('|').contains("[Troca]9"));

    // The MI profile places the block (39 characters a value) between the totals and payments.
    const QList<QByteArray> mi = LinhasPerfilMI(doc, ctx, {}, false);
    const qsizetype bloco = mi.indexOf("Endereco:RUA DAS FLORES COM UM NOME BEM COMPRIDO");
    // Stops when the block is missing, as the order checks below need a real position.
    ASSERT_GE(bloco, 0);
    EXPECT_LT(bloco, mi.indexOf(" Em PIX R$:30,00"));
    EXPECT_GT(bloco, mi.indexOf(" Total a Pagar:     30,00"));
    // The same call without dadosCliente must lose the block, which shows that the context's flag
    // decides it and not the presence of an address.
    ctx.dadosCliente = false;
    EXPECT_FALSE(LinhasPerfilMI(doc, ctx, {}, false).join('|').contains("Endereco:"));
}

// The thermal profile goes raw as one job per copy.
TEST_F(NotaCaixaTest, ThermalProfilePrintsFortyColumns)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='BEMATECH - TERMICA',caixaviasvenda='1'");
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 0));
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    EXPECT_TRUE(lido.contains("\n\rDt:15/12/2026 Hora:09:05\n\r")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("\n\rITEM    CODIGO    P.UNIT   DESCRI. TOTAL\n\r"));
    // The profile closes with 40 asterisks and eleven empty lines, more feed than the other rolls
    // tested here.
    EXPECT_TRUE(lido.endsWith(QByteArray(40, '*') + "\n\r" + QByteArray("\n\r").repeated(11)));
}

// Checks what this member does differently: the four address lines stay even when empty, the
// description has 14 columns, the fiscal messages are not printed, and no acknowledgement is asked
// for.
TEST(TermicaCaixa, EpsonMemberKeepsItsOwnTopBlankAddressLinesAndFooter)
{
    DocumentoNota doc;
    doc.numero = "5";
    doc.cliente = "ANA";
    doc.total = 30;
    doc.itens = {{"1", "", "CAMISA POLO AZUL", "UN", "2", 2, 15, 0, 30, ""}};
    doc.pagamentos[0] = 30;
    ContextoNota ctx;
    ctx.empresaNome = "LOJA";
    ctx.fiscais = {"MENSAGEM FISCAL"};
    OpcoesTermica o;
    o.epsonT20 = true;
    o.formasComprovante = "DINHEIRO";
    // True at first, so the check after the call proves that it was cleared even though the cash
    // form is in the list and was used.
    bool reconhecimento = true;
    const QStringList l = LinhasTermica46(doc, ctx, o, reconhecimento);
    EXPECT_FALSE(reconhecimento);
    EXPECT_EQ(l[3], QString(48, '-'));
    EXPECT_EQ(l[4], QString(14, ' ') + "LOJA"); // (33 - 4) div 2
    EXPECT_TRUE(l.contains("Cliente:ANA"));
    // The four address lines are kept even when the registry has none.
    EXPECT_EQ(l.mid(l.indexOf("Cliente:ANA") + 1, 4), (QStringList{"End:", "Bairro: ", "", ""}));
    EXPECT_TRUE(l.contains("Qtde| Cod |  Descricao   |Uni R$ |Valor R$"));
    EXPECT_TRUE(l.contains("2   |1    |CAMISA POLO AZ|  15,00|   30,00"));
    EXPECT_TRUE(l.contains("   Total :     30,00"));
    EXPECT_TRUE(l.contains("   Em Dinheiro  R$:30,00"));
    EXPECT_FALSE(l.join('|').contains("MENSAGEM FISCAL"));
    // The end of the page: an empty line, 33 dashes and seven empty lines.
    EXPECT_EQ(l.mid(l.size() - 9), QStringList({"", QString(33, '-')}) + QStringList(7, ""));
}

// Checks the receipt whose description goes on its own line: the widths that result, and which
// receivables it prints.
TEST(TermicaCaixa, TwoLineMemberPutsTheDescriptionBelowAndPrintsListedInstalmentsOnly)
{
    DocumentoNota doc;
    doc.numero = "5";
    // Cut to 38 characters, which with the eight of "Cliente:" fill the 46 columns.
    doc.cliente = QString(45, 'C');
    doc.total = 30;
    doc.itens = {{"1", "FORN-77", QString(46, 'D'), "UN", "2", 2, 15, 0, 30, ""},
                 {"2", "", QString(47, 'E'), "UN", "1", 1, 0, 0, 0, "[Troca]"}};
    // One row for each case: an open instalment whose form is listed is printed and asks for the
    // acknowledgement, an open one whose form is not listed is left out, and a settled one is
    // printed without a due date.
    doc.recebimentos = {{"CREDIARIO", "10/01/2027", 10, false, 10},
                        {"BOLETO", "10/02/2027", 10, false, 10},
                        {"PIX", "", 10, true, 10}};
    ContextoNota ctx;
    OpcoesTermica o;
    o.duasLinhas = true;
    o.formasComprovante = "CREDIARIO";
    bool reconhecimento = false;
    const QStringList l = LinhasTermica46(doc, ctx, o, reconhecimento);
    EXPECT_TRUE(l.contains("Cliente:" + QString(38, 'C')));
    EXPECT_TRUE(l.contains("Qtde|Codigo |  Cod Fabrica   |Uni R$ |Valor R$"));
    const qsizetype linha = l.indexOf("2   |1      |FORN-77         |  15,00|   30,00");
    ASSERT_GE(linha, 0);
    // 46 characters stay on one line; 47 (here with the exchange mark) take two.
    EXPECT_EQ(l[linha + 1], QString(46, 'D'));
    // linha + 2 is the second item's own row, so its description starts at linha + 3. The mark
    // takes eight of the 46 columns, leaving 38 letters there and the other nine on the next line.
    EXPECT_EQ(l[linha + 3], "[TROCA] " + QString(38, 'E'));
    EXPECT_EQ(l[linha + 4], QString(9, 'E'));
    EXPECT_TRUE(l.contains(" Venc:10/01/2027  Em CREDIARIO R$:10,00"));
    EXPECT_FALSE(l.join('|').contains("BOLETO"));
    EXPECT_TRUE(l.contains("   Em PIX R$:10,00"));
    EXPECT_TRUE(reconhecimento);

    doc.recebimentos.clear();
    o.fontePagamentos = "recpag";
    EXPECT_TRUE(LinhasTermica46(doc, ctx, o, reconhecimento).contains("   Sem fiananceiro associado"));
}

// The same receivables on each member's payment lines: which amount a settled cash, a settled
// card and a listed instalment show when the expected and the original amounts differ.
TEST(TermicaCaixa, EachMemberShowsItsOwnAmountOfTheReceivables)
{
    DocumentoNota doc;
    // In every row the expected amount, listed first, differs from the original one at the end, so
    // the printed figure tells which was used. With the change of 5 the cash gives 57 from the
    // expected 52 or 55 from the original 50.
    doc.recebimentos = {{"DINHEIRO", "", 52, true, 50},
                        {"CARTAO", "", 97, true, 100},
                        {"CREDIARIO", "10/01/2027", 30, false, 29}};
    ContextoNota ctx;
    ctx.troco = 5;
    struct Caso
    {
        const char* membro;
        bool quarentaUma, duasLinhas, dinheiroOriginal;
        QStringList linhas;
        bool reconhecimento;
    };
    // The first two members agree: cash from the expected amount, card and instalment from the
    // original. The 41-column member uses the expected amount throughout and asks for no
    // acknowledgement. The last one differs in its cash, which dinheiroOriginal switches to the
    // original amount.
    const QList<Caso> casos = {
        {"46 columns", false, false, false,
         {"   Em DINHEIRO R$:57,00", "   Em CARTAO R$:100,00", " Venc:10/01/2027  Em CREDIARIO R$:29,00"}, true},
        {"2 lines", false, true, false,
         {"   Em DINHEIRO R$:57,00", "   Em CARTAO R$:100,00", " Venc:10/01/2027  Em CREDIARIO R$:29,00"}, true},
        {"41 columns", true, false, false,
         {"   Em DINHEIRO R$:57,00", "   Em CARTAO R$:97,00", " Venc:10/01/2027  Em CREDIARIO R$:30,00"}, false},
        {"template", false, true, true,
         {"   Em DINHEIRO R$:55,00", "   Em CARTAO R$:100,00", " Venc:10/01/2027  Em CREDIARIO R$:29,00"}, true},
    };
    for (const Caso& c : casos) {
        OpcoesTermica o;
        o.quarentaUma = c.quarentaUma;
        o.duasLinhas = c.duasLinhas;
        o.dinheiroOriginal = c.dinheiroOriginal;
        o.formasComprovante = "CREDIARIO";
        // Declared inside the loop so that no case starts with the answer of the one before.
        bool reconhecimento = false;
        EXPECT_EQ(LinhasPagamentosTermica(doc, ctx, o, reconhecimento), c.linhas) << c.membro;
        EXPECT_EQ(reconhecimento, c.reconhecimento) << c.membro;
    }
}

// A counter sale's note lists its items in the order the workstation asks; other documents keep
// the order the items were entered.
TEST_F(NotaCaixaTest, CounterNoteItemsFollowThePrintOrder)
{
    tabelas({"transito", "ittrans"});
    db->exec("delete from ittrans");
    db->exec("insert into transito (empresa,numero,cliente) values ('LOJA','000777','JOSÉ DA SILVA')");
    // The rows go in as B2, A3, C1, which is not their order by code. By code the list is A3, B2,
    // C1. By description it runs ALCOOL, BANDAGEM, CURATIVO and by factory code F1, F2, F3, and
    // both give B2, C1, A3.
    db->exec(
        "insert into ittrans (empresa,numero,codigo,codigofornecedor,descricao,qtde,total,precovenda) values "
        "('LOJA','000777','B2','F1','ALCOOL',1,1,1),('LOJA','000777','A3','F3','CURATIVO',1,1,1),"
        "('LOJA','000777','C1','F2','BANDAGEM',1,1,1)");
    const struct
    {
        const char* ordem;
        const char* codigos;
    } casos[] = {{"CRONOLÓGICA", "B2,A3,C1"},
                 {"", "B2,A3,C1"},
                 {"CÓDIGO INTERNO", "A3,B2,C1"},
                 {"DESCRIÇÃO", "B2,C1,A3"},
                 {"CÓDIGO DE FÁBRICA", "B2,C1,A3"}};
    // An empty setting behaves like "CRONOLÓGICA" and keeps the order of entry.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        db->exec(QString("update configgrla0 set OrdemImpressao='%1'").arg(QString::fromUtf8(c.ordem)));
        QStringList codigos;
        for (const ItemNota& i : CarregarDocumentoNota("transito", "ittrans", "LOJA", "000777").itens)
            codigos << i.codigo;
        EXPECT_EQ(codigos.join(","), c.codigos);
    }
    // The order by factory code is still set from the last round, and the sale's items
    // nevertheless come in the order they were entered. The setting therefore does not reach this
    // document.
    QStringList venda;
    for (const ItemNota& i : CarregarDocumentoNota("venda", "vendadet", "LOJA", "000123").itens)
        venda << i.codigo;
    EXPECT_EQ(venda.join(","), "123,9,123456");
}

// Without a consumer identification the sale's customer takes the checkout record's place before
// the layout runs: the record's row, the name and the registry code printed under it are the
// sale customer's, not those of whoever the checkout held.
TEST_F(NotaCaixaTest, SaleCustomerTakesTheCheckoutsPlaceWithItsOwnCode)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set caixaviasvenda='1'");
    db->exec("update cfbalcaoa0 set cliente='MARIA SOUZA'");
    // Both customers are in the registry with codes of their own. If the code were looked up
    // before the checkout's customer was replaced, M4 would be printed under the right name.
    db->exec("insert into cliente (fantasia,codigo) values ('JOSÉ DA SILVA','C9'),('MARIA SOUZA','M4')");
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaVenda("Venda", "VendaDet", "LOJA", "000123", "P", 0));
    const QByteArray lido = esperarTrabalhos(queueName(), out, 1);
    // The name and the code are matched as neighbouring lines, so the code is known to belong to
    // the customer printed above it.
    EXPECT_TRUE(lido.contains("Cliente:JOSE DA SILVA\n\rCodigo :C9\n\r")) << lido.toStdString();
    EXPECT_FALSE(lido.contains("M4")) << lido.toStdString();
    // The record itself must have changed as well as the paper, so the row is read back from the
    // local database.
    Dataset cfg(&QvDbGlobal().Local);
    AbrirSql(cfg, &QvDbGlobal().Local, "select cliente from cfbalcaoa0");
    EXPECT_EQ(cfg.fieldByName("cliente").asString(), QString::fromUtf8("JOSÉ DA SILVA"));
}
