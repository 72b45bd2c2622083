#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "documents/seriais_item.h"
#include "support/unidade_pendente.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

class SeriaisItemTest : public MovimentoTest
{
protected:
    // An item of `qtde` of product P1 in a document of type `tipo`.
    ItemSeriais item(const QString& tipo, const QString& numero, double qtde)
    {
        db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,tipo) values ('LOJA'," +
                 ColocarAspas(numero) + ",'P1','PRODUTO P1'," + QString::number(qtde) + "," +
                 ColocarAspas(tipo) + ")");
        ItemSeriais i;
        i.tabelaItens = "vendadet";
        i.numero = numero;
        i.maquina = "a0";
        i.codigo = "P1";
        i.recnoItem = value("select max(recno) from vendadet");
        i.descricao = "PRODUTO P1";
        i.qtde = qtde;
        i.tipo = tipo;
        i.empresa = "LOJA";
        return i;
    }
    QString converte(const ItemSeriais& i)
    {
        return value("select converte from vendadet where recno=" + i.recnoItem);
    }
    QString disponiveis()
    {
        return value("select group_concat(concat(codigobarra,'@',numero) order by codigobarra) from serie");
    }
};

// A purchase of three: serials join the stock's list as they are stored, the item stays "R"
// until the third and is "G" after it; a fourth, a blank one, one of an unknown company and one
// already entered by a purchase are each refused and change nothing.
TEST_F(SeriaisItemTest, PurchaseSerialsCountAgainstTheQuantity)
{
    LancamentoSeriais s(QvDbGlobal().Rede, item("2", "CP-00000001/a0", 3));
    ASSERT_TRUE(s.entrada());
    EXPECT_EQ(s.Incluir("A1"), "");
    EXPECT_EQ(converte(s.item()), "R");
    EXPECT_EQ(s.Incluir("A2"), "");
    EXPECT_EQ(s.Incluir("A3"), "");
    EXPECT_EQ(converte(s.item()), "G");
    EXPECT_EQ(disponiveis(), "A1@CP-00000001/a0,A2@CP-00000001/a0,A3@CP-00000001/a0");
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values "
             "('FILIAL','CP-00000009/a0','P2','B7')");
    const struct
    {
        const char* serial;
        const char* empresa;
        const char* recusa;
    } recusas[] = {
        {"A4", "",
         "A quantidade de Números de Série [4] está maior que a quantidade da Compra [3], Inclusão Abortada "
         "!!!"},
        {"   ", "", "Não é possível gravar um Código em Branco !!!"},
        {"A5", "OUTRA", "Empresa [OUTRA]  não Encontrada !!!"},
        {"B7", "", "Este Código de Barra já existe para o produto (P2 FILIAL CP-00000009/a0) !!!"},
    };
    for (const auto& r : recusas) {
        EXPECT_EQ(s.Incluir(r.serial, r.empresa), QString::fromUtf8(r.recusa)) << r.serial;
        EXPECT_EQ(s.Lancados(), 3) << r.serial;
    }
    EXPECT_EQ(count("select count(*) from serie"), 3);

    // Deleting one gives it back: out of the stock's list, the purchase item "R" again.
    s.Excluir(s.Seriais().front().recno);
    EXPECT_EQ(s.Lancados(), 2);
    EXPECT_EQ(converte(s.item()), "R");
    EXPECT_EQ(disponiveis(), "A2@CP-00000001/a0,A3@CP-00000001/a0");

    // The generator stops at the first refusal.
    LancamentoSeriais g(QvDbGlobal().Rede, item("2", "CP-00000002/a0", 2));
    EXPECT_TRUE(g.Gerar(98, 4, 3).startsWith("A quantidade de Números de Série [3]"));
    EXPECT_EQ(value("select group_concat(codigobarra order by codigobarra) from seriecp where "
                    "numero='CP-00000002/a0'"),
              "0098,0099");
}

// A sale takes a serial out of the stock's list, only one of that product and company; deleting
// it from the sale puts it back with the number of the purchase that brought it in.
TEST_F(SeriaisItemTest, SaleSerialsLeaveAndReturnToTheStockList)
{
    LancamentoSeriais compra(QvDbGlobal().Rede, item("2", "CP-00000001/a0", 2));
    ASSERT_EQ(compra.Incluir("S1"), "");
    ASSERT_EQ(compra.Incluir("S2"), "");
    LancamentoSeriais venda(QvDbGlobal().Rede, item("1", "VN-00000001/a0", 2));
    ASSERT_FALSE(venda.entrada());
    const QString indisponivel =
        "este número de série não está disponível para venda, ou não pertence a este cadastro!";
    EXPECT_EQ(venda.Incluir("S9"), indisponivel);
    EXPECT_EQ(venda.Incluir("S1", "FILIAL"), indisponivel);
    EXPECT_EQ(venda.Incluir("S1"), "");
    EXPECT_EQ(venda.Incluir("S1"), indisponivel) << "sold once only";
    EXPECT_EQ(disponiveis(), "S2@CP-00000001/a0");
    EXPECT_EQ(count("select count(*) from serievn where numero='VN-00000001/a0' and codigobarra='S1'"), 1);

    venda.Excluir(venda.Seriais().front().recno);
    EXPECT_EQ(disponiveis(), "S1@CP-00000001/a0,S2@CP-00000001/a0");
    EXPECT_EQ(count("select count(*) from serievn"), 0);
}

// A scanner's leading characters the shop drops go before every check.
TEST_F(SeriaisItemTest, DroppedLeadingDigitsGoBeforeTheChecks)
{
    ConfigGeralTemporaria descartar("DescartarDigitos", 2);
    LancamentoSeriais s(QvDbGlobal().Rede, item("2", "CP-00000001/a0", 2));
    EXPECT_EQ(s.Incluir("99X1"), "");
    EXPECT_EQ(value("select codigobarra from seriecp"), "X1");
    EXPECT_EQ(s.Incluir("77"), "Não é possível gravar um Código em Branco !!!");
}

// The suggestion follows the greatest entry serial, compared as text, in its own width.
TEST_F(SeriaisItemTest, SuggestionFollowsTheGreatestEntrySerial)
{
    auto s = LancamentoSeriais::Sugerir(QvDbGlobal().Rede);
    EXPECT_EQ(s.tamanho, 6);
    EXPECT_EQ(s.inicial, "000001");
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values "
             "('LOJA','CP-1','P1','000123'),('LOJA','CP-1','P1','000099')");
    s = LancamentoSeriais::Sugerir(QvDbGlobal().Rede);
    EXPECT_EQ(s.tamanho, 6);
    EXPECT_EQ(s.inicial, "000124");
}

// Leaving with serials missing: purchases and internal entries may close partly with the
// shop's option (the item stays "R"); otherwise the dialog must ask, and "SIM" gives every
// serial of the item up.
TEST_F(SeriaisItemTest, ClosingWithSerialsMissing)
{
    for (const bool parcial : {true, false}) {
        db->exec("delete from cfblob");
        if (parcial)
            opcao("movserieparcial");
        const QString numero = parcial ? "CP-00000001/a0" : "CP-00000002/a0";
        LancamentoSeriais s(QvDbGlobal().Rede, item("2", numero, 3));
        ASSERT_EQ(s.Incluir(parcial ? "P1A" : "P2A"), "");
        EXPECT_EQ(s.Fechar(), parcial);
        if (parcial) {
            EXPECT_EQ(converte(s.item()), "R");
            continue;
        }
        s.ExcluirTodos();
        EXPECT_EQ(s.Lancados(), 0);
        EXPECT_EQ(count("select count(*) from serie where numero=" + ColocarAspas(numero)), 0);
        EXPECT_EQ(converte(s.item()), "R");
    }
    // A sale never closes partly.
    opcao("movserieparcial");
    LancamentoSeriais venda(QvDbGlobal().Rede, item("1", "VN-00000001/a0", 1));
    EXPECT_FALSE(venda.Fechar());
}

// Two workstations sell the same serial at once, each on its own connection: the serial is
// locked while it is checked, so one sale has it and the other is refused.
TEST_F(SeriaisItemTest, TwoWorkstationsSellingOneSerialOnlyOneHasIt)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','UNICO','CP-1')");
    const ItemSeriais a = item("1", "VN-00000001/a0", 1), b = item("1", "VN-00000002/a0", 1);
    QString ra, rb;
    const auto estacao = [this](const ItemSeriais& i, QString& r) {
        const auto conexao = db->connect();
        LancamentoSeriais s(*conexao, i);
        r = s.Incluir("UNICO");
    };
    std::thread ta(estacao, std::cref(a), std::ref(ra));
    std::thread tb(estacao, std::cref(b), std::ref(rb));
    ta.join();
    tb.join();
    EXPECT_NE(ra.isEmpty(), rb.isEmpty()) << ra.toStdString() << " / " << rb.toStdString();
    EXPECT_EQ(count("select count(*) from serievn where codigobarra='UNICO'"), 1);
    EXPECT_EQ(count("select count(*) from serie"), 0);
}

// Another workstation enters serial DUP on its purchase while this one enters it too: this one
// waits for the other's unit, then refuses it as already entered.
TEST_F(SeriaisItemTest, TwoPurchasesEnteringOneSerialOnlyOneHasIt)
{
    LancamentoSeriais s(QvDbGlobal().Rede, item("2", "CP-00000001/a0", 1));
    UnidadePendente outra(*db, {"insert into seriecp (empresa,numero,codigo,codigobarra) values "
                                "('LOJA','CP-00000002/a0','P1','DUP')"});
    EXPECT_EQ(s.Incluir("DUP"), "Este Código de Barra já existe para o produto (P1 LOJA CP-00000002/a0) !!!");
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(count("select count(*) from seriecp where codigobarra='DUP'"), 1);
    EXPECT_EQ(count("select count(*) from serie"), 0);
}

} // namespace
