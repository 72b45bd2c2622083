#include "documents/print/layouts_movimento.h"
#include "documents/print/texto_movimento.h"
#include "impressao_fixture.h"

namespace {

// A field of the layouts: the text, then blanks up to the width (or the blanks first).
QByteArray E(const char* t, int w) { return QByteArray(t) + QByteArray(w - int(qstrlen(t)), ' '); }
QByteArray D(const char* t, int w) { return QByteArray(w - int(qstrlen(t)), ' ') + QByteArray(t); }

bool SemAcentos(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

} // namespace

// The 10 cm roll of a sale, as the private scheduler's raw queue receives it: every line ended by
// LF then CR, condensed print on the company line only, plain letters, the reserved item left
// out, the customer block of the registry, the receivable still due.
TEST_F(ImpressaoMovimentoTest, TheTenCentimetreRollReachesThePrinterByteForByte)
{
    if (!ImpressorasDisponiveis())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    vendaSemeada();
    const QString saida = fila("doc_bobina10");
    PrintDos().PrinterName = "doc_bobina10";
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("Bobina 10 cm", ctx), RotinaImpressao::Bobina10);
    const QByteArray trabalho = EsperarSaidaCups(saida);
    ASSERT_FALSE(trabalho.isEmpty());
    EXPECT_TRUE(trabalho.endsWith("\n\r")) << trabalho.right(10).toHex().toStdString();
    EXPECT_TRUE(SemAcentos(trabalho));
    EXPECT_EQ(trabalho.count('\x0f'), 1);
    const QList<QByteArray> l = Linhas(trabalho);
    ASSERT_GT(l.size(), 40);
    EXPECT_EQ(l[0], " ");
    EXPECT_EQ(l[3], "\x0f" + QByteArray(24, ' ') + "FARMACIA SAO JOAO");
    EXPECT_EQ(l[7], QByteArray(25, ' ') + "PEDIDO DE VENDA");
    EXPECT_EQ(l[10], "Numero  :VN-00000001/a0 Data:15/12/2026");
    EXPECT_EQ(l[11], "Cliente:JOSE DA SILVA");
    EXPECT_EQ(l[12], "Vendedor:MARIO");
    EXPECT_EQ(l[13], "Razao Social:JOSE DA SILVA ME");
    EXPECT_EQ(l[14], "CPF:123.456.789-09");
    const QByteArray itens = l.join("\n");
    EXPECT_TRUE(itens.contains("\n" + E("P1", 6) + "|" + E("F-1", 14) + "|" + E("A1-B2", 16) + "|" + E("2", 6) + "|" +
                               D("7,90", 7) + "|" + D("15,80", 11) + "\nDIPIRONA SODICA\n"))
        << itens.toStdString();
    // A code longer than the column is cut on the roll.
    EXPECT_TRUE(itens.contains("\nABCDEF|" + E("", 14) + "|" + E("", 16) + "|" + E("1", 6) + "|" + D("11,60", 7) +
                               "|" + D("11,60", 11) + "\nPAPEL\n"));
    EXPECT_FALSE(itens.contains("RESERVADO"));
    EXPECT_TRUE(itens.contains("\nObs:Entregar a tarde\n" + QByteArray(44, ' ') + "Qtde Itens: 2\n" +
                               QByteArray(33, ' ') + "Total a Pagar:     27,40\n"));
    EXPECT_TRUE(itens.contains("\n Vencimento:15/01/2027  Em BOLETO R$:27,40\n"));
    EXPECT_TRUE(itens.contains(QByteArray(16, ' ') + "Este Cupom nao tem validade Fiscal"));
    EXPECT_EQ(l.last(), "");
    EXPECT_EQ(l[l.size() - 15].size(), 65) << l[l.size() - 15].toStdString();
}

// A printer the scheduler does not know is told to the user; nothing is reported as printed.
TEST_F(ImpressaoMovimentoTest, ARollOnAMissingPrinterIsToldToTheUser)
{
    if (!ImpressorasDisponiveis())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    vendaSemeada();
    PrintDos().PrinterName = "fila_que_nao_existe";
    EXPECT_FALSE(EnviarLinhasMovimento({"linha"}, false));
    EXPECT_TRUE(mensagens->saw("não foi possível imprimir na impressora [fila_que_nao_existe]"));
}

// The 80-column letter goes to the user's default printer, prints every item (the reserved one
// too, and a long code whole), and shows the items' discounts when the document has none.
TEST_F(ImpressaoMovimentoTest, TheQuickLetterPrintsEveryItemOnTheDefaultPrinter)
{
    if (!ImpressorasDisponiveis())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    vendaSemeada();
    const QString saida = fila("doc_carta");
    TornarPadrao("doc_carta");
    PrintDos().PrinterName = "outra";
    ImpressaoMovimento ctx = contexto();
    SigaImprimir("Carta Rapido", ctx);
    const QByteArray trabalho = EsperarSaidaCups(saida);
    ASSERT_FALSE(trabalho.isEmpty());
    EXPECT_TRUE(SemAcentos(trabalho));
    const QList<QByteArray> l = Linhas(trabalho);
    EXPECT_EQ(l[0], "\x0f ");
    const QByteArray texto = l.join("\n");
    EXPECT_TRUE(texto.contains("\n|ABCDEFGH   |" + E("1", 6) + "|" + E("PAPEL", 35) + "|UN |" + D("11,60", 8) + "|" +
                               D("11,60", 10) + "|\n"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("|RESERVADO"));
    const QByteArray total = "Desconto: 0,60 Total a  Pagar: 27,40";
    EXPECT_TRUE(texto.contains("\n" + QByteArray(80 - total.size(), ' ') + total + "\n"));
    EXPECT_TRUE(texto.contains("\n  Em BOLETO R$:27,40\n"));
    // The letter reopened the screen's receivables with its own selection.
    EXPECT_TRUE(arq->RecPag.sql().contains("documento like 'VN-00000001/a0%'"));
}

// The condensed letter of a customer return: condensed print on its heading lines, the customer's
// address from the registry, the unit price less the item's discount.
TEST_F(ImpressaoMovimentoTest, TheCondensedReturnLetterCarriesTheCustomersAddress)
{
    if (!ImpressorasDisponiveis())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    vendaSemeada();
    db->exec("update vendadet set vldesconto=0.50,total=15.30 where codigo='P1'");
    tipo("Venda", "1", "venda", "vendadet");
    const QString saida = fila("doc_comprimida");
    TornarPadrao("doc_comprimida");
    ImpressaoMovimento ctx = contexto("Devolução do Cliente");
    SigaImprimir("Carta Rápida Comprimida", ctx);
    const QList<QByteArray> l = Linhas(EsperarSaidaCups(saida));
    ASSERT_GT(l.size(), 20);
    const QByteArray texto = l.join("\n");
    EXPECT_TRUE(SemAcentos(texto));
    EXPECT_TRUE(texto.contains("\n\x0f" "Endereco   :Rua das Flores 10\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\n\x0f" "Contato    :ZE      Vendedor:MARIO\n"));
    EXPECT_TRUE(texto.contains("Devolucao do Cliente - "));
    EXPECT_TRUE(texto.contains("|" + D("1,000", 12) + "|" + D("11,00", 16) + "|" + D("11,60", 16)));
    // The item's discount is the line's: 2 at 7,90 with 0,50 off is 7,65 a unit, not 7,40.
    EXPECT_TRUE(texto.contains("|" + D("2,000", 12) + "|" + D("7,65", 16) + "|" + D("15,30", 16)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("\nPag Doc:VN-00000001/a0-F01  Venc:15/01/2027  R$:27,40  BOLETO\n"));
}

// Heading rules of the rolls: a company name longer than the roll is cut to it without leading
// blanks; a long title is centred on the roll's width and cut to 45 characters.
TEST(TextoMovimentoTest, RollHeadingsAreCutAndCentred)
{
    DocumentoTextoMovimento d;
    d.empresaNome = QString(70, 'E');
    d.titulo = QString(60, 'T');
    const QList<QByteArray> l = LinhasBobina10(d);
    EXPECT_EQ(l[3], "\x0f" + QByteArray(65, 'E'));
    EXPECT_EQ(l[7], QByteArray(2, ' ') + QByteArray(45, 'T'));
    // No items: the headings, the dashes and the totals still print.
    const QByteArray texto = l.join("\n");
    EXPECT_TRUE(texto.contains("Qtde Itens: 0"));
    EXPECT_TRUE(texto.contains("Total a Pagar:      0,00"));
    // A paid entry prints as paid, a due one with its due date; the payment date is not printed.
    d.parcelas = {{"X-F01", "10/01/2027", "05/01/2027", "DINHEIRO", 10, 10, 10},
                  {"X-F02", "10/02/2027", "", "CARTÃO", 20, 19, 0}};
    const QByteArray com = LinhasBobina12(d).join("\n");
    EXPECT_TRUE(com.contains("\n    Pago em DINHEIRO R$:10,00\n"));
    EXPECT_TRUE(com.contains("\n Vencimento:10/02/2027  Em CARTAO R$:19,00\n"));
    EXPECT_FALSE(com.contains("05/01/2027"));
    // A description holding a printer command prints as text: the drawer is not opened.
    ItemTextoMovimento brinde;
    brinde.codigo = "9";
    brinde.descricao = QString("BRINDE") + QChar(27) + "p0";
    d.itens = {brinde};
    for (const QByteArray& linha : LinhasBobina10(d) + LinhasBobina12(d) + LinhasCartaRapido(d))
        EXPECT_FALSE(linha.contains('\x1b')) << linha.toStdString();
    EXPECT_EQ(AssinaturaBobina(75, 4).size(), 75);
    EXPECT_TRUE(AssinaturaBobina(65, 0).endsWith("<---"));
}

// The cash-desk layouts go through the cash desk's note printing: the 48-column raw member with
// the description on its own line reaches the default printer with the document's items.
TEST_F(ImpressaoMovimentoTest, TheCashDeskLayoutsPrintThroughTheCashDesksNotes)
{
    if (!ImpressorasDisponiveis())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    vendaSemeada();
    const QString saida = fila("doc_caixa48");
    TornarPadrao("doc_caixa48");
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("Genérica 48 colunas descrição em 2 linhas", ctx), RotinaImpressao::CaixaNotaVenda);
    const QByteArray trabalho = EsperarSaidaCups(saida);
    EXPECT_TRUE(trabalho.contains("DIPIRONA S")) << trabalho.toStdString();
    EXPECT_TRUE(trabalho.contains("PAPEL"));
}
