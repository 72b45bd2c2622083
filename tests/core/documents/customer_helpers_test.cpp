/*
 * Runs the customer helpers against a real database: converting a prospect into a customer,
 * renumbering shared ids, checking payment methods and creating service items. A test inserts its
 * rows through db, calls the helper, then reads the result from the tables, the collected messages
 * or the global state variables. The fixture clears tables and switches options off first, so
 * expected ids and counts depend on what the test itself inserts. Messages accumulate within a
 * test, which makes the order of some assertions matter.
 */
#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/documents/customer_helpers.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documentos_fixture.h"
#include "platform/sql/dataset.h"
#include "support/unidade_com_trava.h"

#include <gtest/gtest.h>

class CustomerHelpersTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would still run.
        if (IsSkipped())
            return;
        tabelas({"clipot", "fornec", "formapag", "cfblob", "mesas"});
        db->exec("delete from cliente");
        db->exec("delete from fornec");
        db->exec("delete from formapag");
        // Every option starts off; a test turns on just the ones it needs through opcao().
        db->exec("update cfblob set status='F'");
        // The day comes from the server's curdate(), not this machine's clock: 2026-12-13 becomes
        // 13/12/2026.
        DataServidorTexto = QDate::fromString(value("select curdate()"), "yyyy-MM-dd").toString("dd/MM/yyyy");
    }
    void opcao(const QString& nome)
    {
        // Deleting first leaves exactly one row for the option, whether or not the name was
        // already there.
        db->exec("delete from cfblob where nome='" + nome + "'");
        db->exec("insert into cfblob (nome,status) values ('" + nome + "','T')");
    }
    bool converter(const QString& fantasia)
    {
        Connection* rede = &QvDbGlobal().Rede;
        Dataset prospecto(rede);
        // Names such as D'ÁVILA contain an apostrophe, so the value must be quoted by
        // ColocarAspas. Each test keeps fantasia unique in clipot, so one prospect is selected.
        prospecto.setSql("select * from clipot where fantasia=" + ColocarAspas(fantasia));
        prospecto.open();
        return ConverterClientePotencial(prospecto);
    }
};

TEST_F(CustomerHelpersTest, ProspectWithoutDocumentsIsRefusedOncePerMandatoryDocument)
{
    opcao("ClienteCpfObriga");
    opcao("ClienteCnpjObriga");
    // The CNPJ made only of zeros counts as blank, just like the empty CPF. Both messages are
    // expected, so the first refusal does not stop the second check.
    db->exec("insert into clipot (fantasia,empresa,cpf,cgc) values ('ANA MARIA','LOJA','','000.000.000-00')");
    EXPECT_FALSE(converter("ANA MARIA"));
    EXPECT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->saw("ANA, CPF não pode ficar em Branco"));
    EXPECT_TRUE(mensagens->saw("ANA, CNPJ não pode ficar em Branco"));
    EXPECT_EQ(count("select count(*) from cliente"), 0);
}

TEST_F(CustomerHelpersTest, MandatoryFieldsAndDuplicatesAreRefused)
{
    opcao("ClienteEnderecoObriga");
    opcao("clienteinscricaoestadualobriga"); // asked only of a prospect with a CNPJ
    db->exec("insert into cliente (fantasia,cpf,cgc,id_cliente) values ('JOAO','111.111.111-11','',1),"
             "('EMPRESA','','11.111.111/0001-11',2)");
    // Each prospect isolates one refusal: JOAO repeats only the name, OUTRO JOAO only the CPF.
    // OUTRA EMPRESA repeats a CNPJ but also lacks the state registration, and it is the
    // registration message that is expected.
    db->exec("insert into clipot (fantasia,empresa,cpf,cgc,endereco) values ('SEM RUA','LOJA','222','',''),"
             "('JOAO','LOJA','333','','RUA A'),('OUTRO JOAO','LOJA','111.111.111-11','','RUA A'),"
             "('OUTRA EMPRESA','LOJA','','11.111.111/0001-11','RUA B'),('SEM EMPRESA','','444','','RUA C')");
    EXPECT_FALSE(converter("SEM RUA"));
    EXPECT_TRUE(mensagens->saw("ANA, Endereço não pode ficar em Branco"));
    // This has to be asserted before OUTRA EMPRESA is tried, because that conversion does raise
    // the message.
    EXPECT_FALSE(mensagens->saw("Inscrição Estadual"));
    EXPECT_FALSE(converter("JOAO"));
    EXPECT_TRUE(mensagens->saw("ANA, [JOAO] já cadastrado em cliente !!!"));
    EXPECT_FALSE(converter("OUTRO JOAO"));
    EXPECT_TRUE(mensagens->saw("ANA, [111.111.111-11] já cadastrado em cliente !!!"));
    EXPECT_FALSE(converter("OUTRA EMPRESA"));
    EXPECT_TRUE(mensagens->saw("ANA, Inscrição Estadual não pode ficar em Branco"));
    EXPECT_FALSE(converter("SEM EMPRESA"));
    EXPECT_TRUE(mensagens->saw("ANA, empresa não pode ficar em branco !!!"));
    EXPECT_EQ(count("select count(*) from cliente"), 2);

    // Repeated documents allowed.
    Settings().set("clientepermitecpfigual", true);
    // The same prospect was refused above for its CPF; its name is still free, so the setting
    // alone changes the outcome.
    EXPECT_TRUE(converter("OUTRO JOAO"));
    EXPECT_EQ(count("select count(*) from cliente where cpf='111.111.111-11'"), 2);
}

TEST_F(CustomerHelpersTest, ConvertedProspectBecomesAnActiveCustomerWithTheNextId)
{
    // The highest existing id is 41, so the converted customer must get 42.
    db->exec("insert into cliente (fantasia,id_cliente) values ('JOAO',41)");
    // The four backslashes reach SQL as two and are stored as one. With the apostrophes, they
    // check that the conversion carries special characters over unchanged.
    db->exec(
        "insert into clipot (fantasia,empresa,nome,cpf,nascimento,endereco,cidade,uf,email,vendedor) values "
        "('D''ÁVILA','LOJA','MARIA D''ÁVILA','555.555.555-55','1990-03-04','RUA \\\\ 1','SALVADOR','BA',"
        "'m@x.com','PEDRO')");
    ASSERT_TRUE(converter("D'ÁVILA"));
    // concat_ws skips nulls, so a field that was not copied shortens the text and fails the
    // comparison. The final 1 is the result of clientedesde=curdate().
    EXPECT_EQ(
        value("select concat_ws('|',id_cliente,nome,cpf,nascimento,endereco,cidade,uf,email,vendedor,ativo,"
              "clientedesde=curdate()) from cliente where fantasia='D''ÁVILA'"),
        "42|MARIA D'ÁVILA|555.555.555-55|1990-03-04|RUA \\ 1|SALVADOR|BA|m@x.com|PEDRO|S|1");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(CustomerHelpersTest, CorrigirIdClienteRenumbersSharedIdsAndCopiesThemIntoDocuments)
{
    // A and B share 5 while the highest id is 7, so both are renumbered, to 8 and 9, and C keeps
    // 7. The suppliers sharing 3 become 4 and 5 in the same way.
    db->exec("insert into cliente (fantasia,id_cliente) values ('A',5),('B',5),('C',7)");
    db->exec("insert into fornec (fantasia,id_fornecedor) values ('F1',3),('F2',3)");
    // The type decides which id is copied: V1 (type 1) takes customer B's 9, V2 (type 2) takes
    // supplier F2's 5, and V3 (type 8) gets neither, although C is a customer.
    db->exec(
        "insert into venda (numero,empresa,tipo,cliente) values ('V1','LOJA','1','B'),('V2','LOJA','2','F2'),"
        "('V3','LOJA','8','C')");
    CorrigirIdCliente();
    EXPECT_EQ(value("select group_concat(concat(fantasia,id_cliente) order by fantasia) from cliente"),
              "A8,B9,C7");
    EXPECT_EQ(value("select group_concat(concat(fantasia,id_fornecedor) order by fantasia) from fornec"),
              "F14,F25");
    // Without coalesce a null id would make the whole concat null, and group_concat would drop
    // that sale from the list.
    EXPECT_EQ(
        value(
            "select group_concat(concat(numero,':',coalesce(id_cliente,'-'),':',coalesce(id_fornecedor,'-')) "
            "order by numero) from venda"),
        "V1:9:-,V2:-:5,V3:-:-");
}

TEST_F(CustomerHelpersTest, PaymentMethodMustBeActiveAndUsableForSales)
{
    // An empty flag counts as no: VALE is refused as inactive like CHEQUE, and BOLETO as not
    // usable for sales.
    db->exec(
        "insert into formapag (descricao,ativo,usarvenda) values ('DINHEIRO','S','S'),('CHEQUE','N','S'),"
        "('BOLETO','S',''),('VALE','','S')");
    EXPECT_TRUE(ValidarFormaPagamento("DINHEIRO"));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_FALSE(ValidarFormaPagamento("CHEQUE"));
    EXPECT_TRUE(mensagens->saw("ANA Forma de pagamento [ CHEQUE ] definida como inativa. Verifique !!!"));
    EXPECT_FALSE(ValidarFormaPagamento("VALE"));
    EXPECT_TRUE(mensagens->saw("[ VALE ] definida como inativa"));
    EXPECT_FALSE(ValidarFormaPagamento("BOLETO"));
    EXPECT_TRUE(mensagens->saw("[ BOLETO ] definida como não pode ser usado pra venda. Verifique !!!"));
    // The apostrophe must survive both the lookup and the message, giving an ordinary "not found".
    EXPECT_FALSE(ValidarFormaPagamento("PIX'"));
    EXPECT_TRUE(mensagens->saw("ANA Forma de pagamento [ PIX' ] não encontrada. Verifique !!!"));
}

TEST_F(CustomerHelpersTest, CustomersPaymentMethodAndPriceTable)
{
    db->exec("insert into cliente (fantasia,formapagamento,preco) values ('JOAO','CARTÃO','R')");
    FormaPagamentoCliente("JOAO");
    EXPECT_EQ(FormaPagamentoAtual, "CARTÃO");
    EXPECT_EQ(PrecoClienteAtual, "R");
    // An unknown customer clears both globals; JOAO is looked up first so that there are values to
    // clear.
    FormaPagamentoCliente("NINGUEM");
    EXPECT_EQ(FormaPagamentoAtual, "");
    EXPECT_EQ(PrecoClienteAtual, "");
}

TEST_F(CustomerHelpersTest, ServiceItemsOnlyInTheFoodServiceEditionAndOnlyOnce)
{
    db->exec("delete from mesas");
    const QString itens =
        "select count(*) from estoque where codigo in ('TXSERVICO','TXENTREGA','COUVERT','REPIQUE')";
    EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
    CriarItensTaxaServico("LOJA");
    EXPECT_EQ(count(itens), 0);
    EstadoVariaveis().NomeModulo = "Nivaro Tarvel";
    CriarItensTaxaServico("LOJA");
    // The repeated call must find the items already there: the count stays at 4 instead of
    // reaching 8, and the BLC row stays single.
    CriarItensTaxaServico("LOJA");
    EXPECT_EQ(count(itens), 4);
    EXPECT_EQ(count("select count(*) from mesas where mesa='BLC' and empresa='LOJA'"), 1);
}

// Another workstation writes one of the items while this one checks and creates them: the item is
// waited for and then seen, never written twice.
TEST_F(CustomerHelpersTest, ServiceItemAnotherWorkstationWritesMeanwhileIsNotWrittenAgain)
{
    db->exec("delete from mesas");
    db->exec("delete from estoque where codigo in ('TXSERVICO','TXENTREGA','COUVERT','REPIQUE')");
    EstadoVariaveis().NomeModulo = "Nivaro Tarvel";
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    {
        // The lock subject names the same company and code as the row being inserted. Its distinct
        // description shows afterwards which side wrote the item.
        UnidadeComTrava outra(*db, AssuntoTravaCodigoProduto("LOJA", "TXENTREGA"), sessao,
                              {"insert into estoque (empresa,codigo,descricao) values "
                               "('LOJA','TXENTREGA','OUTRA ESTACAO')"});
        CriarItensTaxaServico("LOJA");
        EXPECT_EQ(outra.terminar(), "");
    }
    // Every matching row is listed, so a second TXENTREGA would appear as an extra entry. The
    // other three items still have to be created by this side.
    EXPECT_EQ(value("select group_concat(concat(codigo,' ',descricao) order by codigo) from estoque where "
                    "codigo in ('TXSERVICO','TXENTREGA','COUVERT','REPIQUE')"),
              "COUVERT COUVERT,REPIQUE REPIQUE,TXENTREGA OUTRA ESTACAO,TXSERVICO TAXA DE SERVIÇOS");
}
