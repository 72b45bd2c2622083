#include "movimento_fixture.h"

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

class ProdutoItemTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"estoquereferencia"});
        db->exec("update estoque set codigofornecedor='789100' where codigo='P1'");
        db->exec(
            "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,codigofornecedor) "
            "values ('LOJA','P9','PRODUTO P9','UN','N','Produto',5,'789999')");
        numero = novoDocumento();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
    }
    Field& campo(const char* nome) { return arq->Detalhe().fieldByName(nome); }
    QString numero;
};

// A supplier code, a barcode of a reference or an unknown code, as typed into the item.
TEST_F(ProdutoItemTest, SupplierCodeFindsTheProduct)
{
    const struct
    {
        const char* nome;
        const char* preparo;
        const char* digitado;
        const char* codigo;     // the item's code after it; "" refused
        const char* fornecedor; // the item's supplier code after it
        const char* mensagem;
    } casos[] = {
        {"codigo do fabricante", "", "789100", "P1", "789100", ""},
        {"inativo", "", "789999", "", "", "Inativo. Verifique no Cadastro de Estoque"},
        {"referencia",
         "insert into estoquereferencia (id_estoque,codigobarra) select recno,'555' from estoque "
         "where codigo='P2'",
         "555", "P2", "555", ""},
        {"desconhecido", "", "000", "", "", "código de produto do fabricante não existe."},
    };
    for (const auto& c : casos) {
        if (*c.preparo)
            db->exec(c.preparo);
        arq->Detalhe().cancel();
        arq->Detalhe().append();
        mensagens->shown.clear();
        if (*c.codigo) {
            campo("codigofornecedor").setAsString(c.digitado);
        } else {
            EXPECT_THROW(campo("codigofornecedor").setAsString(c.digitado), SilentAbort) << c.nome;
        }
        EXPECT_EQ(campo("codigo").asString(), c.codigo) << c.nome;
        EXPECT_EQ(campo("codigofornecedor").asString(), c.fornecedor) << c.nome;
        if (*c.codigo) {
            EXPECT_EQ(campo("descricao").asString(), QString("PRODUTO ") + c.codigo) << c.nome;
        }
        if (*c.mensagem) {
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem))) << c.nome;
        }
    }
}

// With leading digits to discard, a longer barcode is looked up by what follows them.
TEST_F(ProdutoItemTest, LeadingDigitsOfABarcodeAreDiscarded)
{
    ConfigGeralTemporaria descartar("DescartarDigitos", 3);
    campo("codigofornecedor").setAsString("XYZ789100");
    EXPECT_EQ(campo("codigo").asString(), "P1");
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    EXPECT_THROW(campo("codigofornecedor").setAsString("XYZ123"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("código do produto do fabricante [123] não existe"));
}

// A code already in the document is asked about when the shop wants it; "NAO" drops the item.
TEST_F(ProdutoItemTest, CodeEnteredTwiceIsAskedAbout)
{
    opcao("movimentoitemjalancado");
    campo("codigo").setAsString("P1");
    campo("qtde").setAsString("1");
    arq->Detalhe().post();
    arq->Detalhe().append();
    mensagens->answer("NAO");
    EXPECT_THROW(campo("codigo").setAsString("P1"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("código [P1] já lançado, deseja lançar outra vez ?"));
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
    arq->Detalhe().append();
    mensagens->answer("SIM");
    campo("codigo").setAsString("P1");
    EXPECT_EQ(campo("descricao").asString(), "PRODUTO P1");
}

// A typed description must name a product; an unknown one is refused.
TEST_F(ProdutoItemTest, TypedDescriptionMustNameAProduct)
{
    campo("descricao").setAsString("produto p2");
    EXPECT_EQ(campo("codigo").asString(), "P2");
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    EXPECT_THROW(campo("descricao").setAsString("NADA'"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("Descrição de Produto não Existe"));
    // The refusal stays in the activity log.
    GravarLog("Depois", "a recusa terminou");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where Operacao like 'msg:%' and Detalhe like '%Descrição de Produto não Existe%'"),
              1);
}

// The last price this customer paid is offered; "SIM" takes it.
TEST_F(ProdutoItemTest, LastPriceOfTheCustomerIsOffered)
{
    opcao("ultimoprecovenda");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-0','1','CONSUMIDOR',"
             "'2024-01-01')");
    db->exec(
        "insert into vendadet (empresa,numero,codigo,precovenda,qtde) values ('LOJA','VN-0','P1',4.5,1)");
    mensagens->answer("SIM");
    campo("codigo").setAsString("P1");
    EXPECT_TRUE(mensagens->saw("o último preço de Venda para CONSUMIDOR foi 4,50 deseja usar este ?"));
    EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), 4.5);
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    mensagens->answer("NAO");
    campo("codigo").setAsString("P1");
    EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), 5);
}

// A kit code hands the kit to the kit entry, except on the entry types; an unknown code is
// refused.
TEST_F(ProdutoItemTest, KitCodeGoesToTheKitEntry)
{
    db->exec("insert into kit (kitcodigo,codigoproduto,empresa) values ('K1','P1','LOJA')");
    QStringList pedidos;
    arq->form.kit = [&pedidos](const QString& empresa, const QString& numero, const QString& codigo,
                               const QString&, const QString& tipo) {
        pedidos << codigo;
        EXPECT_EQ(empresa, "LOJA");
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_EQ(tipo, "1");
        return true;
    };
    campo("codigo").setAsString("K1");
    EXPECT_EQ(pedidos, QStringList{"K1"});
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
    arq->form.tipoNome = "Entrada Interna";
    arq->Detalhe().append();
    campo("codigo").setAsString("K1");
    EXPECT_EQ(pedidos.size(), 1);
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    EXPECT_THROW(campo("codigo").setAsString("K2"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("código de produto não existe"));
}

// A service's ISS: its own positive rate, none for a negative one, the shop's default for zero.
TEST_F(ProdutoItemTest, ServiceTakesItsIssRate)
{
    ConfigGeralTemporaria padrao("IssPadrao", "2,5");
    const struct
    {
        const char* codigo;
        double iss, esperado;
    } casos[] = {{"S1", 3, 3}, {"S2", -1, 0}, {"S3", 0, 2.5}};
    for (const auto& c : casos) {
        db->exec(QString("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,iss) "
                         "values ('LOJA','%1','SERVICO %1','UN','S','Serviço',0,%2)")
                     .arg(c.codigo)
                     .arg(c.iss));
        arq->Detalhe().cancel();
        arq->Detalhe().append();
        campo("codigo").setAsString(c.codigo);
        EXPECT_DOUBLE_EQ(campo("iss").asFloat(), c.esperado) << c.codigo;
    }
}

// A consigned return takes the item by its supplier code from the consigned sale its object
// names; a code already returned, or not in that sale, is refused.
TEST_F(ProdutoItemTest, ConsignedReturnTakesTheItemFromTheConsignment)
{
    arq->Detalhe().cancel();
    db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VC-1','A','MARIA')");
    db->exec(
        "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,precovenda,unidade,"
        "qtde) values ('LOJA','VC-1','P1','789100','PRODUTO P1','AZUL',5,'UN',3)");
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    arq->Venda.append();
    arq->Venda.fieldByName("placa").setAsString("VC-1");
    arq->Venda.post();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    campo("codigofornecedor").setAsString("789100");
    EXPECT_EQ(campo("codigo").asString(), "P1");
    EXPECT_EQ(campo("detalhada").asString(), "AZUL");
    EXPECT_DOUBLE_EQ(campo("qtde").asFloat(), 3);
    EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), 5);
    arq->Detalhe().post();
    arq->Detalhe().append();
    EXPECT_THROW(campo("codigofornecedor").setAsString("789100"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("já existe um ítem com esse código lançado"));
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    campo("codigofornecedor").setAsString("000");
    EXPECT_TRUE(mensagens->saw("código do produto não existe na venda consignada de número [VC-1]"));

    // A product code typed into the return never takes the product unlinked from the consigned
    // item (its return would not count against the consignment): the item lookup opens instead.
    arq->Detalhe().cancel();
    arq->Detalhe().append();
    int consultas = 0;
    arq->form.consultaItem = [&] { ++consultas; };
    campo("codigo").setAsString("P1");
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(campo("codigo").asString(), "");
    EXPECT_EQ(campo("classificacaofiscal").asString(), "");
}

// A product sold in related units offers them when its item is filled: the unit chosen gives
// the item its unit, base quantity, price and description, and moves the stock in base units;
// with none chosen the item keeps the product's unit, and the next item is offered them again.
TEST_F(ProdutoItemTest, RelatedUnitsAreOfferedWhenTheProductFillsTheItem)
{
    db->exec("update estoque set saldo=100 where codigo='P1'");
    const QString produto = value("select recno from estoque where codigo='P1' and empresa='LOJA'");
    db->exec("insert into estoqueunidade (id_estoque,empresa,codigofornecedor,descricao,unidade,qtde,precovenda) "
             "values (" +
             produto + ",'LOJA','CX12','CAIXA COM 12','CX',12,50)");
    db->exec("insert into unidade (descricao) values ('CX')");
    QStringList pedidos;
    bool escolher = true;
    arq->form.unidadeRelacionada = [&](const QString& idEstoque, const QString& codigo, const QString& tipoPreco,
                                       const QString& empresa) {
        pedidos << idEstoque + "|" + codigo + "|" + empresa;
        Q_UNUSED(tipoPreco);
        TSessao& s = SessaoDoPrograma.sessao;
        s.UnidadeEscolhida = s.QtdeUnidadeEscolhida = s.PrecoUnidadeEscolhida = s.IdEstoqueUnidadeEscolhida =
            s.DescricaoUnidadeEscolhida = QString();
        if (!escolher)
            return;
        s.UnidadeEscolhida = "CX";
        s.QtdeUnidadeEscolhida = "12";
        s.PrecoUnidadeEscolhida = "50";
        s.IdEstoqueUnidadeEscolhida = idEstoque;
        s.DescricaoUnidadeEscolhida = "CAIXA COM 12";
    };
    campo("codigo").setAsString("P1");
    EXPECT_EQ(pedidos, QStringList{produto + "||LOJA"});
    EXPECT_EQ(campo("unidade").asString(), "CX");
    EXPECT_DOUBLE_EQ(campo("qtderelacionada").asFloat(), 12);
    EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), 50);
    EXPECT_EQ(campo("detalhada").asString(), "CAIXA COM 12");
    campo("qtde").setAsString("2");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(saldo("P1"), 100 - 24);

    escolher = false;
    arq->Detalhe().append();
    campo("codigo").setAsString("P1");
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_EQ(campo("unidade").asString(), "UN");
    EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), 5);
    arq->form.unidadeRelacionada = nullptr;
}

// What one item's lookup left (the related unit chosen, the product found by a barcode) serves
// that item only: when it is given up, the next item is filled from its own product.
TEST_F(ProdutoItemTest, AnItemGivenUpLeavesNothingToTheNext)
{
    const QString produto = value("select recno from estoque where codigo='P1' and empresa='LOJA'");
    db->exec(
        "insert into estoqueunidade (id_estoque,empresa,codigofornecedor,descricao,unidade,qtde,precovenda) "
        "values (" +
        produto + ",'LOJA','CX12','CAIXA COM 12','CX',12,50)");
    db->exec("insert into estoquereferencia (id_estoque,codigobarra) select recno,'555' from estoque "
             "where codigo='P2'");
    QStringList pedidos;
    arq->form.unidadeRelacionada = [&](const QString& idEstoque, const QString& codigo, const QString&,
                                       const QString&) {
        pedidos << idEstoque + "|" + codigo;
        TSessao& s = SessaoDoPrograma.sessao;
        s.UnidadeEscolhida = s.QtdeUnidadeEscolhida = s.PrecoUnidadeEscolhida = s.IdEstoqueUnidadeEscolhida =
            s.DescricaoUnidadeEscolhida = QString();
        if (codigo != "CX12")
            return;
        s.UnidadeEscolhida = "CX";
        s.QtdeUnidadeEscolhida = "12";
        s.PrecoUnidadeEscolhida = "50";
        s.IdEstoqueUnidadeEscolhida = produto;
        s.DescricaoUnidadeEscolhida = "CAIXA COM 12";
    };
    const struct
    {
        const char* nome;
        const char* digitado; // the supplier code of the item given up
        const char* codigo;   // the code of the next item
        const char* unidade;  // the next item's unit, base quantity, price and supplier code
        double relacionada;
        double preco;
        const char* fornecedor;
    } casos[] = {
        {"unidade relacionada", "CX12", "P2", "UN", 0, 7, ""},
        {"codigo de barras de referencia", "555", "P1", "UN", 0, 5, "789100"},
    };
    for (const auto& c : casos) {
        arq->Detalhe().cancel();
        arq->Detalhe().append();
        campo("codigofornecedor").setAsString(c.digitado);
        ASSERT_FALSE(campo("codigo").asString().isEmpty()) << c.nome;
        arq->Detalhe().cancel();
        arq->Detalhe().append();
        pedidos.clear();
        campo("codigo").setAsString(c.codigo);
        EXPECT_EQ(pedidos.size(), 1) << c.nome << ": the next product's units are offered";
        EXPECT_EQ(campo("unidade").asString(), c.unidade) << c.nome;
        EXPECT_DOUBLE_EQ(campo("qtderelacionada").asFloat(), c.relacionada) << c.nome;
        EXPECT_DOUBLE_EQ(campo("precovenda").asFloat(), c.preco) << c.nome;
        EXPECT_EQ(campo("codigofornecedor").asString(), c.fornecedor) << c.nome;
    }
    arq->form.unidadeRelacionada = nullptr;
}
