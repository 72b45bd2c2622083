/*
 * Checks the text of the receipts, which the functions under test return as lists of lines,
 * without a window or a database. One fixed header from Cabecalho feeds the payment, extension and
 * single-entry receipts, and a test that needs a balance or a credit limit sets it on its own
 * copy. The comparisons are on whole lines, blanks included, so a shift of one column or a changed
 * word fails them.
 */
#include "account/recibo_conta.h"

#include <gtest/gtest.h>

namespace {

CabecalhoRecibo Cabecalho()
{
    CabecalhoRecibo c;
    // The length matters to the centring test: 20 characters leave 27 of 47 columns free.
    c.empresa = "FARMÁCIA SÃO JOÃO LT"; // 20 characters
    c.endereco = "RUA A, 1";
    c.cidade = "Salvador";
    c.usuario = "ANA";
    c.maquina = "a7";
    c.fantasia = "MARIA";
    c.hoje = QDate(2024, 6, 12);
    c.hora = "10:30:00";
    return c;
}

} // namespace

TEST(ReciboConta, LinhasCentradasEDeParcela)
{
    // The accents are dropped, and the 13 blanks are half of the 27 free columns, rounded down.
    // The first blank is a margin outside the 47 columns.
    EXPECT_EQ(LinhaCentradaRecibo("FARMÁCIA SÃO JOÃO LT"), " " + QString(13, ' ') + "FARMACIA SAO JOAO LT");
    // A text that fills the 47 columns gets the margin alone, which makes the 48 columns that the
    // payment test allows as a maximum.
    EXPECT_EQ(LinhaCentradaRecibo(QString(47, 'X')), " " + QString(47, 'X'));
    // The document is padded to 15 characters plus a blank, and the amount ends in a fixed column:
    // 1.234,50 takes one blank before it where 5,00 takes five.
    EXPECT_EQ(LinhaParcelaRecibo({"V-1", {2024, 5, 1}, {2024, 6, 2}, 1234.5, "NORMAL"}),
              " V-1             01/05/24 02/06/24 1.234,50");
    // A document of 15 characters or more is followed directly by the blank before the date.
    EXPECT_EQ(LinhaParcelaRecibo({"DOCUMENTO-LONGO-1", {2024, 5, 1}, {2024, 6, 2}, 5, "NORMAL"}),
              " DOCUMENTO-LONGO-1 01/05/24 02/06/24     5,00");
}

// The wording follows what was received against what the entries settled owed.
TEST(ReciboConta, PagamentoParcialOuQuitacao)
{
    struct Caso
    {
        const char* nome;
        double recebido, devido, saldo;
        bool parcial, pendente;
    };
    // The partial wording depends on received against owed, so 102.99 against 103 is already
    // partial. The pending sentence depends on the balance instead: 50 received for 50 owed
    // settles the entries, yet a balance of 80 still prints it.
    const Caso casos[] = {
        {"quitacao sem saldo", 103, 103, 0, false, false},
        {"quitacao com outras dividas", 50, 50, 80, false, true},
        {"parcial", 60, 103, 43, true, true},
        {"centavo a menos e parcial", 102.99, 103, 0.01, true, true},
    };
    // The same two lines serve all the cases, so a change in the wording can come from the amounts
    // alone. The kind in the last field decides the listing: DISTRIBUIDO goes to the settled ones,
    // DISTRIBUIDOR to the new ones.
    const std::vector<LinhaRecibo> linhas = {{"V-1", {2024, 5, 1}, {2024, 6, 2}, 60, "DISTRIBUIDO"},
                                             {"V-1D01", {2024, 6, 12}, {2024, 7, 2}, 43, "DISTRIBUIDOR"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto cab = Cabecalho();
        cab.saldo = c.saldo;
        const QStringList t = ReciboPagamento(cab, c.recebido, c.devido, linhas);
        EXPECT_EQ(t.contains("  Parcial das Faturas listadas abaixo."), c.parcial);
        EXPECT_EQ(t.contains("  rido pagamento."), !c.parcial);
        EXPECT_EQ(t.contains("    Ficando ainda pendente um saldo devedor de"), c.pendente);
        // Cabecalho sets no limit. The line does appear in the extension test, where the limit is
        // 500.
        EXPECT_FALSE(t.join("\n").contains("Limite de Credito"));
        for (const auto& l : t)
            EXPECT_LE(l.size(), 48) << l.toStdString();
        // The paid instalment under "Parcelas Baixadas", the new one under "Documento do Pagamento".
        const int baixadas = static_cast<int>(t.indexOf("                Parcelas Baixadas               "));
        const int documento = static_cast<int>(t.indexOf("              Documento do Pagamento            "));
        // indexOf gives -1 for a title that is not found, so a missing second title stops the test
        // here, before the offsets below read an unrelated line.
        ASSERT_GT(documento, baixadas);
        // Three lines stand between a listing's title and its first row, hence the offset of 4.
        EXPECT_EQ(t[baixadas + 4], " V-1             01/05/24 02/06/24    60,00");
        EXPECT_EQ(t[documento + 4], " V-1D01          12/06/24 02/07/24    43,00");
    }
}

TEST(ReciboConta, ProrrogacaoDuasViasELimite)
{
    auto cab = Cabecalho();
    cab.limite = 500;
    cab.saldo = 103;
    const std::vector<LinhaRecibo> linhas = {{"P1", {2024, 5, 1}, {2024, 7, 2}, 103, "NORMAL"}};
    // The third argument picks the copy: true is the customer's, which carries the user's name
    // ANA, and false the cashier's, which carries the customer's name MARIA.
    const QStringList cliente = ReciboProrrogacao(cab, linhas, true, false);
    const QStringList caixa = ReciboProrrogacao(cab, linhas, false, false);
    EXPECT_TRUE(cliente.contains("               Via do Cliente "));
    EXPECT_TRUE(caixa.contains("                Via do Caixa  "));
    EXPECT_TRUE(cliente.contains("    ANA"));
    EXPECT_TRUE(caixa.contains("    MARIA"));
    EXPECT_TRUE(cliente.contains("  Limite de Credito...........: 500,00"));
    EXPECT_TRUE(cliente.contains("    Totalizando saldo devedor de R$ 103,00"));
    // A renegotiation's receipt leaves out the empty listing.
    const QStringList distribuido = ReciboProrrogacao(cab, linhas, true, true);
    EXPECT_FALSE(distribuido.join("\n").contains("Documento do Pagamento"));
}

// The receipt of one entry: what was paid when anything was, else what is due.
TEST(ReciboConta, ReciboDeUmaEntrada)
{
    const CabecalhoRecibo c = Cabecalho();
    // Nothing has been paid on this entry, so the receipt falls back to the 80 due.
    EntradaRecibo e{"V-9", "CHQ 12", "DINHEIRO", {2024, 6, 2}, 0, 80};
    // The whole receipt is fixed line by line, the blank lines at both ends included. The amount
    // is at index 15, which the last check relies on.
    const QStringList esperado = {" ",
                                  " ",
                                  "              FARMACIA SAO JOAO LT",
                                  "                    RUA A, 1",
                                  "  ==============================================",
                                  "         Recibo de Pagamento de Faturas",
                                  "  ----------------------------------------------",
                                  "  Caixa...:ANA (a7)",
                                  "  Emissao : 12/06/2024      Hora  : 10:30:00",
                                  "  Cliente : MARIA",
                                  "  ==============================================",
                                  "  Data Pago : 12/06/2024          Hora  : 10:30:00",
                                  "  Documento : V-9  Vendedor :ANA",
                                  "  ----------------------------------------------",
                                  "  Recebemos de (MARIA)",
                                  "  o valor de R$ 80,00 cujo ",
                                  "  Vencimento data de 02/06/2024",
                                  "  Documento Associado CHQ 12",
                                  "  Forma de Pagamento DINHEIRO",
                                  "  ----------------------------------------------",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  " "};
    EXPECT_EQ(ReciboEntrada(c, e), esperado);
    // Once a paid amount exists it replaces the 80 due, and it is written with the thousands
    // separator.
    e.valorReal = 1234.5;
    EXPECT_EQ(ReciboEntrada(c, e).at(15), "  o valor de R$ 1.234,50 cujo ");
}
