/*
 * Builds a list of new sale prices for one workstation, applies it to estoque and checks both the
 * price and the old price kept beside it. A row enters through BuscarProdutoPreco and
 * IncluirAjustePreco, or in bulk through CapturarAjustePreco, and AplicarAjustePreco works through
 * the rows in a given order and removes those it applied. The order matters because a product may
 * be listed twice, and the second change then takes the first one as its old price. A failed or
 * unconfirmed application must keep the list, so that it can be tried again without losing the
 * real old price.
 */
#include "products/pricing/ajuste_preco.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "support/qvdb_connections.h"
#include "support/tcp_proxy.h"
#include "support/zefra_test.h"

// Starts each test with two active products, an inactive one and an empty list. The posting key
// tables are emptied as well, since a key left from another test could make a new list look
// already stored.
class AjustePrecoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        CodigoMaquina = "a0";
        NomeUsuario = "ANA";
        tabelasVazias(
            {"estoque", "ajustepreco" + CodigoMaquina, "postagem", "chavepostagem" + CodigoMaquina});
        db->exec("insert into estoque "
                 "(recno,codigo,codigofornecedor,empresa,descricao,precovenda,ativo,tipoproduto) "
                 "values (1,'001','F-1','LOJA','CAFE',10,'S','Produto'),(2,'002','F-2','LOJA','ACUCAR',5,'S',"
                 "'Produto'),(3,'003','F-3','LOJA','SAL',2,'N','Produto')");
    }
    // Takes the product code or the supplier code, and the price as typed, with a decimal comma
    // allowed. A failed ASSERT in here leaves only this helper; the test itself goes on.
    void adicionar(const QString& digitado, const QString& novo)
    {
        ProdutoAjustePreco p;
        ASSERT_TRUE(BuscarProdutoPreco(digitado, "LOJA", p));
        ASSERT_TRUE(IncluirAjustePreco("LOJA", p, novo));
    }
    // Gives the current and the old price as "13.50/12.00". A product whose price was never
    // changed has no old price and shows 0.00.
    QString precos(const QString& codigo)
    {
        return value(
            "select concat(cast(precovenda as decimal(8,2)),'/',cast(coalesce(precovendaantigo,0) as "
            "decimal(8,2))) from estoque where codigo='" +
            codigo + "'");
    }
};

TEST_F(AjustePrecoTest, AplicaNaOrdemDaListaEGuardaOPrecoAntigo)
{
    adicionar("001", "12");
    adicionar("F-1", "13,5"); // by the supplier code, twice in the list
    adicionar("002", "6");
    // Inserted by SQL because IncluirAjustePreco refuses a price of zero.
    db->exec(
        "insert into ajustepreco" + CodigoMaquina +
        " (empresa,codigo,descricao,precoatual,preconovo,id_estoque) values ('LOJA','002','ACUCAR',5,0,2)");

    // Product 001 goes from 10 to 12 and then to 13.50, so the old price it ends with is 12, not
    // the original 10.
    ASSERT_TRUE(AplicarAjustePreco({}, "recno")); // the list shown oldest first

    EXPECT_EQ(precos("001"), "13.50/12.00") << "the later row wins; the earlier new price is the old one";
    EXPECT_EQ(precos("002"), "6.00/5.00") << "a row without a new price is not applied";
    // The row without a new price changes nothing, yet it leaves the list with the others.
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 0);
    EXPECT_TRUE(mensagens->saw("Realizado com Sucesso"));
}

TEST_F(AjustePrecoTest, AplicaNaOrdemEmQueAGradeMostra)
{
    // The product listed twice: the row shown last gives the price, the one before it the old one.
    struct Caso
    {
        const char* ordem;
        const char* precos;
    };
    // Newest first means 13.50 and then 12, giving 12.00/13.50; oldest first gives the reverse.
    // Column names match in upper or lower case.
    for (const Caso& c : {Caso{"", "12.00/13.50"}, // the screen opens newest first
                          Caso{"recno desc", "12.00/13.50"}, Caso{"recno", "13.50/12.00"},
                          Caso{"preconovo", "13.50/12.00"}, Caso{"PrecoNovo desc", "12.00/13.50"},
                          // Equal codes keep the order of entry.
                          Caso{"Codigo", "13.50/12.00"},
                          // Not a column of the list: newest first, and nothing of it reaches SQL.
                          Caso{"recno;delete from estoque", "12.00/13.50"}}) {
        // Each case needs the starting prices back, otherwise the old price would come from the
        // case before. The list needs no reset, as applying it empties it.
        db->exec("update estoque set precovenda=if(codigo='001',10,5),precovendaantigo=0 where recno<3");
        adicionar("001", "12");
        adicionar("002", "6");
        adicionar("F-1", "13,5");
        ASSERT_TRUE(AplicarAjustePreco({}, c.ordem)) << c.ordem;
        EXPECT_EQ(precos("001"), c.precos) << c.ordem;
        // Listed once, so no order may change its result.
        EXPECT_EQ(precos("002"), "6.00/5.00") << c.ordem;
    }
}

TEST_F(AjustePrecoTest, FalhaMantemAListaEDizQuaisLinhasFalharam)
{
    adicionar("001", "12");
    adicionar("002", "6");
    db->exec("delete from estoque where codigo='002'"); // removed before the list is applied

    QStringList falhas;
    EXPECT_FALSE(AplicarAjustePreco({}, {}, &falhas));

    ASSERT_EQ(falhas.size(), 1);
    // The product row is gone by now, so the description in the failure text has to come from the
    // list.
    EXPECT_TRUE(falhas[0].contains("código [002] ACUCAR")) << falhas[0].toStdString();
    EXPECT_TRUE(mensagens->saw("nenhum preço foi alterado e a lista foi mantida"));
    EXPECT_EQ(precos("001"), "10.00/0.00") << "the row before the failing one is undone";
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 2);
}

// The server commits the new prices but the reply never arrives, and cannot be asked at once.
TEST_F(AjustePrecoTest, RespostaPerdidaNaoTomaOPrecoNovoPeloAntigo)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    adicionar("001", "12");
    TcpProxy proxy(TestServerPort());
    PointRedeThroughProxy(proxy);
    // Both are needed: one loses the answer to the COMMIT, the other stops the key from being
    // looked up straight away. Without the second, the call could settle the matter by itself.
    proxy.dropReplyTo("COMMIT");
    proxy.refuseConnections(1000);

    EXPECT_FALSE(AplicarAjustePreco());
    EXPECT_TRUE(mensagens->saw("não foi possível saber se o ajuste de preços foi gravado"));
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 1);

    proxy.refuseConnections(0);
    mensagens->shown.clear();
    // The retry must recognise its key. Applying the list again would read 12 as the current price
    // and leave 12.00/12.00, losing the real old price of 10.
    EXPECT_TRUE(AplicarAjustePreco());
    EXPECT_TRUE(mensagens->saw("já tinha sido gravado")) << mensagens->last().text.toStdString();
    EXPECT_EQ(precos("001"), "12.00/10.00") << "the old price is still the real one";
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 0);

    // A new list takes a new key and is applied.
    adicionar("001", "14");
    EXPECT_TRUE(AplicarAjustePreco());
    EXPECT_EQ(precos("001"), "14.00/12.00");
}

TEST_F(AjustePrecoTest, FaixaDeItensAplicaSoOsMostradosEGuardaOsOutros)
{
    adicionar("001", "12");
    adicionar("002", "6");
    // Read from the table rather than assumed to be 1, because the automatic number may not start
    // again there.
    const QString primeiro = value("select min(recno) from ajustepreco" + CodigoMaquina);
    // The condition limits both what is applied and what is removed: 001 gets its price and
    // leaves, while 002 waits in the list with its price untouched.
    ASSERT_TRUE(AplicarAjustePreco("recno<=" + primeiro));
    EXPECT_EQ(precos("001"), "12.00/10.00");
    EXPECT_EQ(precos("002"), "5.00/0.00");
    EXPECT_EQ(value("select codigo from ajustepreco" + CodigoMaquina), "002");
}

TEST_F(AjustePrecoTest, RecusasDaBuscaEDoValor)
{
    ProdutoAjustePreco p;
    EXPECT_FALSE(BuscarProdutoPreco("003", "LOJA", p));
    EXPECT_TRUE(mensagens->saw("produto [003] [SAL] está inativo não pode ser alterado preço !!!"));
    EXPECT_FALSE(BuscarProdutoPreco("F-3", "LOJA", p)) << "inactive by the supplier code too";
    EXPECT_FALSE(BuscarProdutoPreco("999", "LOJA", p));
    EXPECT_TRUE(mensagens->saw("Código não encontrado !!!"));
    // Loads a valid product first, so the refusal that follows can only be due to the price.
    ASSERT_TRUE(BuscarProdutoPreco("002", "LOJA", p));
    EXPECT_FALSE(IncluirAjustePreco("LOJA", p, "0"));
    EXPECT_TRUE(mensagens->saw("o valor não pode ser menor ou igual a zero !!!"));
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 0);
}

TEST_F(AjustePrecoTest, CapturaComFiltroSomaSemFiltroRecomeca)
{
    adicionar("001", "12");
    // The underscore is a wildcard in LIKE and must be escaped. The C++ literal yields two
    // backslashes, the SQL string reduces them to one, and LIKE then looks for a real underscore.
    EXPECT_EQ(CondicaoCapturaPreco("", "", "", "CA_"), " descricao like 'CA\\\\_%'");
    mensagens->answer("SIM");
    // The filter finds one product and adds it to the row for 001, which makes two.
    EXPECT_EQ(CapturarAjustePreco("LOJA", CondicaoCapturaPreco({}, {}, {}, "A")), 1)
        << "ACUCAR; SAL is inactive";
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 2);
    mensagens->answer("SIM");
    // Two active products are captured into a cleared list; adding them to the old rows would
    // leave four.
    EXPECT_EQ(CapturarAjustePreco("LOJA", {}), 2);
    EXPECT_EQ(count("select count(*) from ajustepreco" + CodigoMaquina), 2)
        << "the whole company starts anew";
    mensagens->answer("NAO");
    // A declined question returns -1, which a caller can tell apart from a capture that found
    // nothing.
    EXPECT_EQ(CapturarAjustePreco("LOJA", {}), -1);
}
