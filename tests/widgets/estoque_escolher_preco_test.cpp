#include "core/config/settings.h"
#include "core/documents/precos_venda.h"
#include "core/documents/tributacao_item.h"
#include "core/session/variaveis_estado.h"
#include "dialogos_fixture.h"
#include "widgets/dialogs/estoque_escolher_preco.h"

#include <QLabel>
#include <QLineEdit>

// The price choice of a document item, answered through the scripted dialogs.
class EstoqueEscolherPrecoTest : public DialogosTest
{
protected:
    void SetUp() override
    {
        DialogosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"estoque"});
        db->exec("delete from estoque");
        db->exec("insert into estoque (empresa,codigo,precovenda,precorevenda,precocusto,precopromocao,"
                 "precopromocaorevenda,precocompra) values ('LOJA','1',10,9,6,8,0,5.5)");
        recno = value("select recno from estoque");
        direitos = EstadoVariaveis().ListaDireitos;
        TabelaPrecoCliente.clear();
        for (const char* f : {"VisivelPrecoVenda", "VisivelPrecoRevenda", "VisivelPrecoCusto",
                              "VisivelPrecoPromocao", "VisivelPrecoPromocaoRevenda", "VisivelPrecoCompra"})
            Settings().set(f, true);
    }
    void TearDown() override
    {
        EstadoVariaveis().ListaDireitos = direitos;
        TabelaPrecoCliente.clear();
        Settings().set("CotacaoDolarDia", 0);
        DialogosTest::TearDown();
    }
    QString recno;
    QStringList direitos;
};

TEST_F(EstoqueEscolherPrecoTest, TheRowsFollowRightsAndPricesAndADigitChoosesOne)
{
    EstadoVariaveis().ListaDireitos = {"movimentoescolherprecorevenda",
                                       "movimentoescolherprecopromocaorevenda",
                                       "movimentoescolherprecocompra"};
    QStringList mostrados;
    quandoAbrir<TEstoqueEscolherPreco>([&](TEstoqueEscolherPreco& f) {
        for (int t = 1; t <= 6; ++t)
            if (!f.Paineis[t]->isHidden())
                mostrados << f.Paineis[t]->objectName();
        EXPECT_EQ(f.Textos[6]->text(), "   6 - R$ Compra = 5,50");
        QTest::keyClicks(f.PrecoEscolhido, "2");
    });
    EXPECT_TRUE(EscolherPrecoProduto(recno, QDate(2024, 5, 1)));
    // No right to cost or promotion; the promotional resale price is 0.
    EXPECT_EQ(mostrados, (QStringList{"PrecoVenda", "PrecoRevenda", "PrecoCompra"}));
    EXPECT_EQ(PrecoEscolhidoTexto, "9");

    // A digit whose row is hidden, and Esc, choose nothing.
    for (const char* tecla : {"3", "\x1b"}) {
        quandoAbrir<TEstoqueEscolherPreco>(
            [&](TEstoqueEscolherPreco& f) { QTest::keyClicks(f.PrecoEscolhido, tecla); });
        EXPECT_FALSE(EscolherPrecoProduto(recno, {})) << tecla;
        EXPECT_EQ(PrecoEscolhidoTexto, "0");
    }

    // With a dollar rate of 5 a sale price of 10 comes back as 50.
    Settings().set("CotacaoDolarDia", 5);
    quandoAbrir<TEstoqueEscolherPreco>(
        [&](TEstoqueEscolherPreco& f) { QTest::keyClicks(f.PrecoEscolhido, "1"); });
    EXPECT_TRUE(EscolherPrecoProduto(recno, {}));
    EXPECT_EQ(PrecoEscolhidoTexto, "50");
}

TEST_F(EstoqueEscolherPrecoTest, ACustomersPriceTypeOrASinglePriceIsTakenWithoutTheWindow)
{
    EstadoVariaveis().ListaDireitos.clear();
    struct Caso
    {
        const char* tabela;
        bool escolhido;
        const char* preco;
    };
    // Type 3 is the resale price even without the right to see it; type 9 chooses nothing; no
    // type leaves the sale price as the only one shown.
    const Caso casos[] = {
        {"3", true, "9"}, {"2", true, "8"}, {"4", false, "0"}, {"9", false, "0"}, {"", true, "10"}};
    for (const Caso& c : casos) {
        TabelaPrecoCliente = c.tabela;
        EXPECT_EQ(EscolherPrecoProduto(recno, {}), c.escolhido) << c.tabela;
        EXPECT_EQ(PrecoEscolhidoTexto, c.preco) << c.tabela;
    }
}
