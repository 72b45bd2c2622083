#include "movimento_fixture.h"

#include "core/session/estado_empresa.h"
#include "platform/ui/control_ref.h"
#include "platform/ui/silent_abort.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

// The item checks that read other tables, each on a sale item of P1 that would otherwise be
// stored: the option it needs, the rows it finds, the item value typed, and the refusal (or,
// for a warning, the item stored all the same).
struct CasoChecagem
{
    const char* nome;
    const char* opcao;   // network option switched on; "" none
    const char* preparo; // statement run before the item; "" none
    const char* campo;   // item field typed; "" none
    const char* valor;
    const char* mensagem;
    bool grava; // a warning: the item is stored
};

class ChecagemItemTest : public MovimentoTest, public ::testing::WithParamInterface<CasoChecagem>
{
};

TEST_P(ChecagemItemTest, ChecksOfTheItemPostByTheirTables)
{
    const CasoChecagem caso = GetParam();
    if (*caso.opcao)
        opcao(caso.opcao);
    if (*caso.preparo)
        db->exec(caso.preparo);
    const QString numero = novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    if (*caso.campo)
        arq->Detalhe().fieldByName(caso.campo).setAsString(caso.valor);
    if (caso.grava) {
        arq->Detalhe().post();
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
        EXPECT_DOUBLE_EQ(saldo("P1"), 9);
    } else {
        EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
        EXPECT_EQ(count("select count(*) from vendadet"), 0);
        EXPECT_DOUBLE_EQ(saldo("P1"), 10);
        EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Insert);
    }
    if (*caso.mensagem) {
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, ChecagemItemTest,
    ::testing::Values(
        CasoChecagem{"SerieObrigatoria", "obrigatoriolancarserial",
                     "insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S1','C1')",
                     "", "", ", esse código deve ser informado o número de série", false},
        CasoChecagem{"LoteInexistente", "movimentoexigirlote", "", "lote", "X9",
                     "lote não encontrado para esse código [P1] e empresa [LOJA]", false},
        CasoChecagem{"LoteObrigatorioComValidade", "movimentoexigirlote",
                     "insert into validade (empresa,codigo,lote,saldo,validade) "
                     "values ('LOJA','P1','L1',5,date_add(curdate(),interval 30 day))",
                     "", "", "foi definido na configuração que o lote do produto tem que ser obrigatório",
                     false},
        CasoChecagem{"LoteVencidoNaoObriga", "movimentoexigirlote",
                     "insert into validade (empresa,codigo,lote,saldo,validade) "
                     "values ('LOJA','P1','L1',5,date_sub(curdate(),interval 30 day))",
                     "", "", "", true},
        CasoChecagem{"SituacaoIpiInexistente", "", "", "ipicst", "97",
                     "código situação tributária do Ipi [ 97 ] não existe", false},
        CasoChecagem{"SituacaoTributariaInexistente", "", "", "sittrib", "ZZ",
                     "código situação tributária [ ZZ ] não existe", false},
        CasoChecagem{"UnidadeRelacionadaConflitante", "",
                     "insert into unidade (descricao,unidade,relacao) values ('CX','KG',12)", "unidade", "CX",
                     "A Unidade Relacionada na Tabela de Unidades é [KG]", false},
        CasoChecagem{"MvaAcimaDeUmSoAvisa", "", "", "mva", "1,5", "o valor do Mva nao pode ser maior que 1",
                     true}),
    [](const auto& info) { return std::string(info.param.nome); });

// A customer return may reach a share of the customer's last sale: exactly the limit passes,
// a cent above it is refused before anything is written.
TEST_F(MovimentoTest, CustomerReturnIsLimitedToAShareOfTheLastSale)
{
    Settings().set("percentualdevolucaoconsignacao", 50.0);
    db->exec("insert into venda (empresa,numero,tipo,cliente,total) values ('LOJA','VN-9','1','JOSE',20)");
    tipo("Devolução do Cliente", "7", "venda", "vendadet");
    const QString numero = novoDocumento("JOSE");
    item("P1", "2"); // 2 x 5 = 10, the limit
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    arq->Venda.refresh();
    arq->Venda.locate({"numero"}, {numero}, false);
    EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(" o total da Devolução não pode exceder 50 % da última venda VN-9 R$ 20,00"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
}

// The limit is met to the cent: 10 % of a sale of 33,00 is 3,30, and a return of 1,10 and then
// 2,20 reaches it exactly (their binary sum lies above 3,30).
TEST_F(MovimentoTest, CustomerReturnExactlyAtTheLimitPasses)
{
    Settings().set("percentualdevolucaoconsignacao", 10.0);
    db->exec("insert into venda (empresa,numero,tipo,cliente,total) values ('LOJA','VN-9','1','JOSE',33)");
    tipo("Devolução do Cliente", "7", "venda", "vendadet");
    const QString numero = novoDocumento("JOSE");
    for (const char* preco : {"1,10", "2,20"}) {
        SCOPED_TRACE(preco);
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("1");
        arq->Detalhe().fieldByName("precovenda").setAsString(preco);
        arq->Venda.refresh();
        arq->Venda.locate({"numero"}, {numero}, false);
        arq->Detalhe().post();
    }
    EXPECT_FALSE(mensagens->saw("não pode exceder"));
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 2);
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
}

// A purchase item with the cost option on: the entry cost becomes the cost price, the former
// one is kept as the old cost, and the average moves halfway.
TEST_F(MovimentoTest, PurchaseItemMovesTheProductCosts)
{
    opcao("CustoMudaValor");
    db->exec("update estoque set precocusto=4,customedio=4,precocustoantigo=0 where codigo='P1'");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("2");
    arq->Detalhe().fieldByName("precovenda").setAsString("6");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(value("select precocusto from estoque where codigo='P1'").toDouble(), 6);
    EXPECT_DOUBLE_EQ(value("select precocustoantigo from estoque where codigo='P1'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(value("select customedio from estoque where codigo='P1'").toDouble(), 5);
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
}

// Items of a linked internal transfer: editing one item moves its twin in the linked document
// with its stock and total; deleting it removes the twin with its effects and its total.
TEST_F(MovimentoTest, LinkedTransferTwinFollowsTheItem)
{
    Settings().set("EstoqueNegativo", true);
    db->exec("insert into empresa (descricao,siglaestado) values ('OUTRA','BA')");
    produto("P1", 10, ",precovenda,precocompra", ",5,5");
    db->exec(
        "update estoque set empresa='OUTRA' where codigo='P1' and recno=(select m from (select max(recno) m "
        "from estoque) x)");
    tipo("Saída Interna", "5", "venda", "vendadet");
    const QString numero = novoDocumento();
    item("P1", "2");
    db->exec("insert into venda (empresa,numero,tipo,placa,total) values ('OUTRA','EI-1','4','" + numero +
             "',10)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total) "
             "values ('OUTRA','EI-1','4','P1',2,5,10)");
    db->exec("update venda set placa='EI-1' where numero='" + numero + "'");
    db->exec("update estoque set saldo=12 where codigo='P1' and empresa='OUTRA'");
    arq->Venda.refresh();
    arq->Venda.locate({"numero"}, {numero}, false);
    arq->MontaDetalhe();
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("qtde").setAsString("3");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
    EXPECT_DOUBLE_EQ(value("select qtde from vendadet where numero='EI-1'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='EI-1'").toDouble(), 15);
    EXPECT_DOUBLE_EQ(saldo("P1", "OUTRA"), 13);
    arq->Detalhe().remove();
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_EQ(count("select count(*) from vendadet where numero='EI-1'"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1", "OUTRA"), 10);
    // The linked movement's total no longer counts the twin that went.
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='EI-1'").toDouble(), 0);
}

// Deleting a sale item brings a serial bought here back to the serial stock, under the purchase
// that brought it in (the stock's rows always name that document); a serial no purchase
// brought in stays out.
TEST_F(MovimentoTest, ItemDeletionMovesItsSerial)
{
    Settings().set("EstoqueNegativo", true);
    const struct
    {
        const char* compra;      // the purchase that brought the serial in, empty: none
        const char* serieDepois; // the serial stock's document after the deletion, empty: no row
    } casos[] = {{"CP-1", "CP-1"}, {"", ""}};
    for (const auto& c : casos) {
        db->exec("delete from serie");
        db->exec("delete from seriecp");
        if (*c.compra)
            db->exec("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S-7','" +
                     QString(c.compra) + "')");
        novoDocumento();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("1");
        arq->Detalhe().fieldByName("codigofornecedor").setAsString("S-7");
        arq->Detalhe().post();
        arq->Detalhe().remove();
        EXPECT_EQ(value("select coalesce(group_concat(numero),'') from serie where codigobarra='S-7'"),
                  QString(c.serieDepois))
            << c.compra;
    }
}

// A refused item leaves the grid on the column its refusal names, so the clerk types the fix
// there; a refusal before any check of its own column selects none.
TEST_F(MovimentoTest, ItemRefusalSelectsItsColumn)
{
    const struct
    {
        const char* campo;
        const char* valor;
        const char* coluna;
        const char* mensagem;
    } casos[] = {
        {"codigo", "", "codigo", " código do produto não pode ficar em branco !!!"},
        {"codigo", "NAOHA", "codigo", " código de Produto não Existe !!!"},
        {"descricao", "", "descricao", " descrição do Produto não pode ficar em branco !!!"},
        {"qtde", "0", "qtde", " quantidade do Produto tem que ser Maior que zero !!!"},
        {"qtd_cancelado", "-1", "qtd_cancelado", " quantidade real não pode ser negativa !!!"},
        {"qtd_cancelado", "3", "qtd_cancelado",
         " quantidade real não pode ser maior que a quantidade prevista"},
        {"ipicst", "97", "ipicst", "código situação tributária do Ipi [ 97 ] não existe"},
        {"sittrib", "ZZ", "sittrib", "código situação tributária [ ZZ ] não existe"},
        {"unidade", "ZZ", "unidade", "Unidade não Cadastrada !!!"},
    };
    QStringList selecionadas;
    arq->form.selecionarColuna = [&](const QString& c) { selecionadas << c; };
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->Detalhe().fieldByName(c.campo).setRaw(QString(c.valor));
        selecionadas.clear();
        mensagens->shown.clear();
        EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
        EXPECT_EQ(selecionadas, QStringList{c.coluna});
        arq->Detalhe().cancel();
    }
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
}

// The substitution warnings of an item whose product charges ICMS-ST: the state is the
// company's when one was chosen, else the partner's as its check read it when the customer or
// supplier was typed (the registry changed since does not move it); a name the registry does
// not hold leaves no state behind, and another document shown reads its partner's registry.
TEST_F(MovimentoTest, SubstitutionWarningsReadThePartnersStateAsItsCheckLeftIt)
{
    const QString estadoEmpresa = DescricaoEstadoEmpresa;
    const auto restaurar = qScopeGuard([&] { DescricaoEstadoEmpresa = estadoEmpresa; });
    DescricaoEstadoEmpresa.clear();
    db->exec("update estoque set cobraricmssubstituicao='T' where codigo='P1'");
    db->exec("delete from estado");
    db->exec("insert into estado (codigo,descricao,mva,icmscompra) values "
             "('MG','MG',0,12),('SP','SP',40,0),('RJ','RJ',40,12)");
    db->exec("insert into cliente (fantasia,estado) values ('JOSE','MG'),('PEDRO','SP')");
    db->exec("insert into fornec (fantasia,estado) values ('DISTRIBUIDORA','SP')");
    auto documento = [this](std::initializer_list<const char*> clientes) {
        arq->Venda.append();
        for (const char* cliente : clientes)
            arq->Venda.fieldByName("cliente").setAsString(cliente);
        arq->Venda.post();
        mensagens->shown.clear();
    };
    const QString mvaMG = " o valor do MVA para o estado [MG] está zerado não será possível calcular o icms "
                          "substituição !!!";
    const QString compraSP = " o valor do Icms compra para o estado [SP] está zerado não será possível "
                             "calcular o icms substituição !!!";

    documento({"JOSE"});
    db->exec("update cliente set estado='SP' where fantasia='JOSE'");
    item("P1", "1");
    EXPECT_TRUE(mensagens->saw(mvaMG));
    EXPECT_FALSE(mensagens->saw("[SP]"));
    db->exec("update cliente set estado='MG' where fantasia='JOSE'");

    // Another customer's document shown as it was stored: no check ran for it.
    db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-77','1','PEDRO')");
    arq->Venda.refresh();
    arq->Venda.locate({"numero"}, {"VN-77"}, false);
    arq->VendaScroll(); // as the movement form does on every row shown
    arq->MontaDetalhe();
    mensagens->shown.clear();
    item("P1", "1");
    EXPECT_TRUE(mensagens->saw(compraSP));
    EXPECT_FALSE(mensagens->saw("[MG]"));

    documento({"JOSE", "ZECA"});
    item("P1", "1");
    EXPECT_TRUE(mensagens->saw(" o estado [] não foi encontrado na tabela de estados não será possível "
                               "calcular o icms substituição !!!"));
    EXPECT_FALSE(mensagens->saw("[MG]"));

    // The company's state chosen at login comes first; a sound state warns nothing.
    DescricaoEstadoEmpresa = "RJ";
    documento({"JOSE"});
    item("P1", "1");
    EXPECT_FALSE(mensagens->saw("icms substituição"));
    EXPECT_EQ(count("select count(*) from vendadet where codigo='P1'"), 4);

    // A purchase checks only with its option on, by the supplier's state.
    DescricaoEstadoEmpresa.clear();
    tipo("Compra", "2", "venda", "vendadet");
    documento({"DISTRIBUIDORA"});
    item("P1", "1");
    EXPECT_FALSE(mensagens->saw("icms substituição"));
    opcao("metodocalculoicmssubstituicao");
    item("P1", "1");
    EXPECT_TRUE(mensagens->saw(compraSP));
}

// A unit price below the product's minimum and a return over its share of the last sale show a
// plain notice and then stop the post on the item grid, which takes the focus back.
TEST_F(MovimentoTest, NoticesThatStopTheItemPostFocusTheItemGrid)
{
    QObject grade;
    arq->form.gradeItens = &grade;
    QList<QObject*> focados;
    ControlActions acoes;
    acoes.focus = [&](QObject* c) { focados << c; };
    ControlActions anteriores = ControlActions::install(std::move(acoes));
    const auto restaurar = qScopeGuard([&] { ControlActions::install(std::move(anteriores)); });
    auto recusado = [&](const char* mensagem) {
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("1");
        focados.clear();
        mensagens->shown.clear();
        EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(mensagem)));
        EXPECT_EQ(mensagens->last().focus, nullptr); // the notice itself focuses nothing
        EXPECT_EQ(focados, QList<QObject*>{&grade});
        arq->Detalhe().cancel();
    };

    db->exec("update estoque set precominimo=6 where codigo='P1'");
    novoDocumento();
    recusado("O Valor unitário do Produto [5,0000] está menor que o mínimo definido no cadastro de estoque "
             "que é [6,00] !!!");
    db->exec("update estoque set precominimo=0 where codigo='P1'");

    Settings().set("percentualdevolucaoconsignacao", 10.0);
    db->exec("insert into venda (empresa,numero,tipo,cliente,total) values ('LOJA','VN-9','1','JOSE',20)");
    tipo("Devolução do Cliente", "7", "venda", "vendadet");
    novoDocumento("JOSE");
    recusado(" o total da Devolução não pode exceder 10 % da última venda VN-9 R$ 20,00");
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
}
