#include "conta_fixture.h"

#include "account/resultado_dre.h"

TEST(CondicaoEmpresasDre, TodasAlgumasNenhuma)
{
    EXPECT_EQ(CondicaoEmpresasDre({"LOJA", "FILIAL"}, 2), "(empresa<>'')");
    EXPECT_EQ(CondicaoEmpresasDre({"LOJA", "O'BRIEN"}, 3), "(empresa='LOJA' or empresa='O\\'BRIEN')");
    EXPECT_EQ(CondicaoEmpresasDre({}, 2), "(empresa='#nenhuma empresa#')");
    EXPECT_EQ(NomeCentroDre("VENDAS A PRAZO"), "Vendas A Prazo");
}

TEST(ModoDrillDre, AbertosDepoisBaixadosAntes)
{
    const QDate hoje(2024, 6, 12);
    EXPECT_EQ(ModoDrillDre(true, "2024/08", hoje), "2");
    EXPECT_EQ(ModoDrillDre(false, "2024/08", hoje), "15");
    EXPECT_EQ(ModoDrillDre(true, "2024/05", hoje), "4");
    EXPECT_EQ(ModoDrillDre(false, "2024/06", hoje), "36");
    EXPECT_EQ(ModoDrillDre(true, "2025/01", hoje), "24");
}

class ResultadoDreTest : public ContaClienteTest
{
protected:
    void lancar(const QString& tipo, const QString& centro, double valor, const QDate& venc,
                const QDate& pag = {}, const QString& empresa = "LOJA",
                const QString& tipoLancamento = "NORMAL")
    {
        db->exec("insert into recpag (empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,"
                 "datapagamento,tipolancamento) values ('" +
                 empresa + "','" + tipo + "','" + centro + "'," + QString::number(valor) + "," +
                 QString::number(pag.isValid() ? valor : 0) + ",'" + venc.toString("yyyy-MM-dd") + "'," +
                 (pag.isValid() ? "'" + pag.toString("yyyy-MM-dd") + "'" : QString("null")) + ",'" +
                 tipoLancamento + "')");
    }
    const QString todas = "(empresa<>'')";
};

TEST_F(ResultadoDreTest, MesesLadosSaldoETotal)
{
    lancar("4", "VENDAS", 100, {2024, 4, 5}, {2024, 4, 6});
    lancar("2", "VENDAS", 50, {2024, 4, 20});
    lancar("2", "VENDAS", 70, {2024, 4, 21}, {}, "LOJA", "DISTRIBUIDOR"); // never counts
    lancar("2", "VENDAS", 30, {2024, 4, 22}, {}, "");                     // no company: not counted
    lancar("1", "ALUGUEL", 80, {2024, 5, 10});                            // a month of expenses only
    // The current month: received up to today, open from today on; yesterday's open not counted.
    lancar("4", "SERVICOS", 10, {2024, 6, 1}, {2024, 6, 3});
    lancar("2", "SERVICOS", 20, {2024, 6, 11});
    lancar("2", "SERVICOS", 25, {2024, 6, 12});
    const auto v = CalcularDre(rede(), {2024, 4, 1}, {2024, 6, 30}, Hoje, todas, todas);
    EXPECT_EQ(v.meses, QStringList({"2024/04", "2024/05", "2024/06"}));
    const auto g = MontarGradeDre(v);
    QStringList vistas;
    for (const auto& l : g) {
        QStringList c;
        for (double x : l.celulas)
            c << QString::number(x, 'f', 2);
        vistas << l.rotulo + "=" + c.join(" ");
    }
    EXPECT_EQ(vistas,
              QStringList({"  (+) Servicos=0.00 0.00 35.00 35.00", "  (+) Vendas=150.00 0.00 0.00 150.00",
                           "  (+) Sub Total =150.00 0.00 35.00 185.00", "  (-) Aluguel=0.00 80.00 0.00 80.00",
                           "  (-) Sub Total =0.00 80.00 0.00 80.00", "  Saldo =150.00 -80.00 35.00 105.00"}));
    // No revenue company ticked: no revenue rows, the balance the expenses with a minus sign.
    const auto semReceita = MontarGradeDre(
        CalcularDre(rede(), {2024, 5, 1}, {2024, 5, 31}, Hoje, CondicaoEmpresasDre({}, 1), todas));
    ASSERT_EQ(semReceita.size(), 3u);
    EXPECT_EQ(semReceita.back().celulas[0], -80);
}

// Every result centre gets its row, well past the 97 a fixed label list once held.
TEST_F(ResultadoDreTest, TodosOsCentrosDeResultado)
{
    QStringList valores;
    for (int i = 0; i < 130; ++i)
        valores << "('LOJA','4','C" + QString::number(i).rightJustified(3, '0') +
                       "',1,1,'2024-03-01','2024-03-02','NORMAL')";
    db->exec("insert into recpag "
             "(empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,datapagamento,"
             "tipolancamento) values " +
             valores.join(","));
    const auto g = MontarGradeDre(CalcularDre(rede(), {2024, 3, 1}, {2024, 3, 31}, Hoje, todas, todas));
    ASSERT_EQ(g.size(), 132u);
    EXPECT_EQ(g[129].rotulo, "  (+) C129");
    EXPECT_DOUBLE_EQ(g.back().celulas[0], 130);
}

// A result centre's month rounds to the cent with the halves up, as the customer account does;
// the subtotal, the total column and the balance add those cents. Each of these amounts came out
// a cent low when rounded as a double (1,005 -> 1,00).
TEST_F(ResultadoDreTest, MeioCentavoSobeNaCelula)
{
    struct Caso
    {
        const char* centro;
        double valor;
        const char* celula;
    };
    const Caso casos[] = {{"A", 1.005, "1.01"}, {"B", 2.135, "2.14"}, {"C", 0.145, "0.15"}};
    for (const Caso& c : casos)
        lancar("4", c.centro, c.valor, {2024, 4, 5}, {2024, 4, 5});
    lancar("3", "D", 0.575, {2024, 4, 5}, {2024, 4, 5});
    const auto g = MontarGradeDre(CalcularDre(rede(), {2024, 4, 1}, {2024, 4, 30}, Hoje, todas, todas));
    ASSERT_EQ(g.size(), 7u);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].centro);
        EXPECT_EQ(QString::number(g[i].celulas[0], 'f', 2), casos[i].celula);
        EXPECT_EQ(QString::number(g[i].celulas[1], 'f', 2), casos[i].celula);
    }
    EXPECT_EQ(QString::number(g[3].celulas[1], 'f', 2), "3.30");
    EXPECT_EQ(QString::number(g[4].celulas[0], 'f', 2), "0.58");
    EXPECT_EQ(QString::number(g[5].celulas[1], 'f', 2), "0.58");
    EXPECT_EQ(QString::number(g[6].celulas[1], 'f', 2), "2.72");
}

// A result centre is one row however its name was typed: the server groups and orders the
// centres without regard to case or trailing blanks, and the grid finds a row by its label the
// same way. Each month's query may hand back another spelling of the same centre.
TEST_F(ResultadoDreTest, CentroEscritoDeOutraFormaNaMesmaLinha)
{
    struct Caso
    {
        const char* centro;
        double valor;
        QDate vencimento, pagamento;
    };
    const Caso casos[] = {{"VENDAS", 100, {2024, 3, 5}, {2024, 3, 5}},
                          {"Vendas ", 40, {2024, 4, 20}, {}},
                          {"vendas", 5, {2024, 4, 2}, {2024, 4, 2}},
                          {"agua", 7, {2024, 3, 8}, {2024, 3, 8}},
                          {"Banco", 9, {2024, 4, 9}, {2024, 4, 9}}};
    for (const Caso& c : casos)
        lancar(c.pagamento.isValid() ? "4" : "2", c.centro, c.valor, c.vencimento, c.pagamento);
    const auto g = MontarGradeDre(CalcularDre(rede(), {2024, 3, 1}, {2024, 4, 30}, Hoje, todas, todas));
    QStringList vistas;
    for (const auto& l : g) {
        QStringList c;
        for (double x : l.celulas)
            c << QString::number(x, 'f', 2);
        vistas << l.rotulo + "=" + c.join(" ");
    }
    EXPECT_EQ(vistas, QStringList({"  (+) Agua=7.00 0.00 7.00", "  (+) Banco=0.00 9.00 9.00",
                                   "  (+) Vendas=100.00 45.00 145.00", "  (+) Sub Total =107.00 54.00 161.00",
                                   "  Saldo =107.00 54.00 161.00"}));
}
