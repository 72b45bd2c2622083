#include "movimento_fixture.h"

#include "platform/ui/silent_abort.h"

#include <QDate>
#include <gtest/gtest.h>

// A customer with an entry overdue asks for the supervisor by the customer's own tolerance, else
// by the shop's; within the tolerance it passes. A lost-funds entry always asks.
TEST_F(MovimentoTest, OverdueCustomerAsksForTheSupervisor)
{
    const struct
    {
        const char* nome;
        int diasLoja, diasCliente, atraso, tipoConta;
        const char* mensagem; // "" passes without asking
    } casos[] = {
        {"atraso acima da loja", 5, 0, 10, 2, "maior que a qtde de dias suportavel que é = 5"},
        {"atraso dentro da loja", 5, 0, 2, 2, ""},
        {"atraso acima do cliente", 0, 3, 4, 2, "definido no cadastro do cliente que é = 3"},
        {"cliente mais tolerante que a loja", 5, 30, 10, 2, ""},
        {"fundos perdidos", 0, 0, 1, 8, "pendência financeira em Fundos Perdidos"},
        {"sem limites", 0, 0, 40, 2, ""},
    };
    const QString numero = novoDocumento();
    for (const auto& c : casos) {
        ConfigGeralTemporaria dias("DiasAtrasoBloqueio", c.diasLoja);
        db->exec("delete from cliente");
        db->exec("delete from recpag");
        db->exec(
            QString("insert into cliente (fantasia,diasbloqueio) values ('DEVEDOR',%1)").arg(c.diasCliente));
        db->exec(
            QString(
                "insert into recpag (cliente,tipo,datavencimento,documento) values ('DEVEDOR',%1,'%2','X')")
                .arg(c.tipoConta)
                .arg(QDate::currentDate().addDays(-c.atraso).toString("yyyy-MM-dd")));
        arq->VendaScroll();
        mensagens->shown.clear();
        int pedidos = 0;
        InstalarLiberacaoMovimento([&pedidos](const QString&, const QString&, const QString&) {
            ++pedidos;
            return false;
        });
        arq->Venda.edit();
        if (*c.mensagem) {
            EXPECT_THROW(arq->Venda.fieldByName("cliente").setAsString("DEVEDOR"), SilentAbort) << c.nome;
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem))) << c.nome;
            EXPECT_EQ(pedidos, 1) << c.nome;
        } else {
            arq->Venda.fieldByName("cliente").setAsString("DEVEDOR");
            EXPECT_EQ(pedidos, 0) << c.nome;
        }
        arq->Venda.cancel();
    }
    EXPECT_EQ(count("select count(*) from venda where numero='" + numero + "' and cliente='CONSUMIDOR'"), 1);
}

// A release holds for the row: the same customer passes again until the row changes.
TEST_F(MovimentoTest, CustomerReleaseHoldsUntilTheRowChanges)
{
    ConfigGeralTemporaria dias("DiasAtrasoBloqueio", 5);
    db->exec("insert into cliente (fantasia) values ('DEVEDOR'),('BLOQUEADO')");
    db->exec("update cliente set limitecredito=-1 where fantasia='BLOQUEADO'");
    db->exec(
        "insert into recpag (cliente,tipo,datavencimento,documento) values ('DEVEDOR',2,'2020-01-01','X')");
    novoDocumento();
    int pedidos = 0;
    InstalarLiberacaoMovimento([&pedidos](const QString&, const QString&, const QString&) {
        ++pedidos;
        return true;
    });
    arq->VendaScroll();
    arq->Venda.edit();
    arq->Venda.fieldByName("cliente").setAsString("DEVEDOR");
    arq->Venda.fieldByName("cliente").setAsString("DEVEDOR");
    EXPECT_EQ(pedidos, 1);
    arq->Venda.post();
    arq->VendaScroll();
    arq->Venda.edit();
    arq->Venda.fieldByName("cliente").setAsString("DEVEDOR");
    EXPECT_EQ(pedidos, 2);
    EXPECT_THROW(arq->Venda.fieldByName("cliente").setAsString("BLOQUEADO"), SilentAbort);
    // A negative limit is refused by the credit check before the blocked-customer one.
    EXPECT_TRUE(mensagens->saw("pois ele está com limite de Crédito Negativo (-1)"));
    arq->Venda.cancel();
    // Released past its credit, a blocked customer is still refused, on the list's column.
    QStringList selecionadas;
    arq->form.selecionarColunaCabecalho = [&](const QString& c) { selecionadas << c; };
    arq->VendaScroll();
    arq->Venda.edit();
    arq->ClienteValidado = "BLOQUEADO";
    arq->ClienteLiberado = "T";
    mensagens->shown.clear();
    EXPECT_THROW(arq->Venda.fieldByName("cliente").setAsString("BLOQUEADO"), SilentAbort);
    EXPECT_TRUE(mensagens->saw(" Cliente bloqueado !!!"));
    EXPECT_EQ(selecionadas.value(selecionadas.size() - 1), "cliente");
    arq->Venda.cancel();
    arq->form.selecionarColunaCabecalho = nullptr;
}

// The object of a consigned return names the consignment, whose customer, seller and nature it
// takes; an unknown one is refused. A sale made from a production order keeps its object.
TEST_F(MovimentoTest, ObjectFieldFollowsItsLinks)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,natureza) values "
             "('LOJA','VC-1','A','MARIA','Joao','5917')");
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    arq->Venda.append();
    arq->Venda.fieldByName("placa").setAsString("VC-1");
    EXPECT_EQ(arq->Venda.fieldByName("cliente").asString(), "MARIA");
    EXPECT_EQ(arq->Venda.fieldByName("vendedor").asString(), "Joao");
    EXPECT_EQ(arq->Venda.fieldByName("natureza").asString(), "5917");
    EXPECT_THROW(arq->Venda.fieldByName("placa").setAsString("VC-404"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("a Venda consignada de número [LOJA  VC-404] não existe"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);

    tipo("Venda", "1", "venda", "vendadet");
    novoDocumento();
    db->exec("update venda set placa='OP-7' where tipo='1'");
    arq->Venda.refresh();
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("placa").setAsString("X"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("convertida de uma Ordem de Produção"));
    EXPECT_EQ(value("select placa from venda where tipo='1'"), "OP-7");
}

// An unknown recipient is offered to the registry; still missing, it is refused and cleared.
TEST_F(MovimentoTest, UnknownRecipientIsOfferedToTheRegistry)
{
    novoDocumento();
    QStringList cadastrados;
    bool gravar = false;
    arq->form.cadastrarCliente = [&](const QString& nome, const QString&) {
        cadastrados << nome;
        if (gravar)
            db->exec("insert into cliente (fantasia) values ('" + nome + "')");
    };
    arq->Venda.edit();
    mensagens->answer("NAO");
    arq->Venda.fieldByName("destinatario").setAsString("ZECA");
    EXPECT_EQ(arq->Venda.fieldByName("destinatario").asString(), "ZECA");
    EXPECT_TRUE(cadastrados.isEmpty());
    mensagens->answer("SIM");
    EXPECT_THROW(arq->Venda.fieldByName("destinatario").setAsString("ZECA"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("cliente destinatário não cadastrado"));
    EXPECT_TRUE(arq->Venda.fieldByName("destinatario").asString().isEmpty());
    gravar = true;
    mensagens->answer("SIM");
    arq->Venda.fieldByName("destinatario").setAsString("ZECA");
    EXPECT_EQ(arq->Venda.fieldByName("destinatario").asString(), "ZECA");
    EXPECT_EQ(cadastrados.size(), 2);
    arq->Venda.cancel();
}

// Header amounts: the observation under its right, the commission both ways, the surcharge in
// the total, a negative one refused, and a purchase freight already posted to the payables.
TEST_F(MovimentoTest, HeaderAmountsAndTheirGuards)
{
    const QString numero = novoDocumento();
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("observacao").setAsString("nova"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar esse campo"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);

    item("P1", "2"); // total 10
    arq->Venda.refresh();
    arq->Venda.edit();
    arq->Venda.fieldByName("acrescimototal").setAsString("5");
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("total").asFloat(), 15);
    EXPECT_THROW(arq->Venda.fieldByName("acrescimototal").setAsString("-1"), SilentAbort);
    arq->Venda.fieldByName("comissao").setAsString("10");
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("vlcomissao").asFloat(), 1.5);
    arq->Venda.fieldByName("vlcomissao").setAsString("3");
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("comissao").asFloat(), 20);
    arq->Venda.post();
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 15);

    // Once the sale has instalments its discount is no longer typed, even where the header may
    // still be edited (its object, under its right).
    db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
             "('LOJA','2','JOSE','" +
             numero + "-F01',15,curdate())");
    arq->Debitos();
    EstadoVariaveis().ListaDireitos << "movimentoobjetoaltera";
    arq->form.colunaCabecalho = [] { return QString("placa"); };
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("descontototal").setAsString("2"), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(" não é possível alterar valores de um movimento que já tenha pagamentos "
                       "associados a ela, para tal é necessário excluir todos os pagamentos referentes a [" +
                       numero + "] no Módulo Financeiro."));
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("descontototal").asFloat(), 0);
    arq->Venda.cancel();
    arq->form.colunaCabecalho = nullptr;

    tipo("Compra", "2", "venda", "vendadet");
    const QString compra = novoDocumento("FORNECEDOR");
    db->exec("insert into recpag (documento,cliente,tipo) values ('" + compra + "-FR','FRETISTA',1)");
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("frete").setAsString("8"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("já existe lançamento de frete para esse movimento"));
    arq->Venda.cancel();
}

// The header discount against the shop's maximum: above it the supervisor is asked and a refusal
// ends the edit; exactly at it (1,10 on 11,00 at 10 %, whose binary quotient lies a hair above
// 10) the discount is taken without asking.
TEST_F(MovimentoTest, HeaderDiscountAboveTheMaximumNeedsTheRelease)
{
    ConfigGeralTemporaria maximo("DescontoMaximo", 10.0);
    int pedidos = 0;
    InstalarLiberacaoMovimento([&pedidos](const QString&, const QString& chave, const QString&) {
        EXPECT_EQ(chave, "liberadescontomovimentosuperior");
        ++pedidos;
        return false;
    });
    const struct
    {
        const char* qtde; // of P1 at 5,00
        const char* desconto;
        bool pede;
        double total; // after the discount, when it is taken
    } casos[] = {{"2,2", "1,10", false, 9.9}, {"2", "1", false, 9}, {"2", "3", true, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.qtde) + " / " + c.desconto);
        pedidos = 0;
        mensagens->shown.clear();
        const QString numero = novoDocumento();
        item("P1", c.qtde);
        arq->Venda.refresh();
        arq->Venda.locate({"numero"}, {numero}, false);
        arq->Venda.edit();
        if (c.pede) {
            EXPECT_THROW(arq->Venda.fieldByName("descontototal").setAsString(c.desconto), SilentAbort);
            EXPECT_TRUE(
                mensagens->saw(" Desconto superior ao Máximo permitido na configuração que é de (10,00 %)"));
            EXPECT_EQ(pedidos, 1);
            EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
            EXPECT_EQ(value("select descontototal from venda where numero='" + numero + "'").toDouble(), 0);
        } else {
            arq->Venda.fieldByName("descontototal").setAsString(c.desconto);
            EXPECT_EQ(pedidos, 0);
            EXPECT_FALSE(mensagens->saw("Desconto superior"));
            EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("total").asFloat(), c.total);
            arq->Venda.cancel();
        }
    }
}

// The partner's name of each header row: the registered customer, prospect or supplier by its
// id, in that order, else the name typed; typing into it is refused.
TEST_F(MovimentoTest, PartnerNameOfEachRowComesFromItsRegistry)
{
    db->exec("insert into cliente (id_cliente,fantasia) values (41,'JOSE CADASTRADO')");
    db->exec("insert into clipot (id_cliente,fantasia) values (42,'PROSPECTO')");
    db->exec("insert into fornec (id_fornecedor,fantasia) values (43,'FORNECEDOR CADASTRADO')");
    struct Caso
    {
        const char* numero;
        const char* ids; // id_cliente, id_clipot, id_fornecedor
        const char* nome;
    };
    const Caso casos[] = {
        {"VN-1", "41,42,43", "JOSE CADASTRADO"},
        {"VN-2", "0,42,43", "PROSPECTO"},
        {"VN-3", "0,0,43", "FORNECEDOR CADASTRADO"},
        {"VN-4", "0,0,0", "DIGITADO"},
        {"VN-5", "99,42,0", ""}, // a customer id with no customer names nobody
    };
    for (const Caso& c : casos)
        db->exec(QString("insert into venda (empresa,numero,tipo,cliente,id_cliente,id_clipot,id_fornecedor) "
                         "values ('LOJA','") +
                 c.numero + "','1','DIGITADO'," + c.ids + ")");
    tipo("Venda", "1", "venda", "vendadet");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(arq->Venda.locate({"numero"}, {QString(c.numero)}, false));
        EXPECT_EQ(arq->Venda.fieldByName("nomecliente").asString(), c.nome);
    }
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {"VN-4"}, false));
    arq->Venda.edit();
    arq->Venda.fieldByName("nomecliente").setAsString("OUTRO");
    EXPECT_TRUE(mensagens->saw(" use F3, F4 para alterar esse campo !!!"));
    EXPECT_EQ(arq->Venda.fieldByName("nomecliente").asString(), "DIGITADO");
    arq->Venda.cancel();
}

// A seller changed on a stored document: without the type's right a supervisor is asked, and a
// refusal keeps the stored seller; with the right, or on a type with no right of its own, nothing
// is asked.
TEST_F(MovimentoTest, SellerChangeAsksTheTypesRight)
{
    db->exec("insert into vendedor (empresa,nome) values ('LOJA','Joao'),('LOJA','Maria')");
    const struct
    {
        const char* nome;
        const char* codigo;
        const char* cabecalho;
        const char* itens;
        const char* direito; // "" when the type has none
        const char* pedido;
    } casos[] = {
        {"Ordem de Serviço", "0", "os", "osdet", "osalterarvendedor",
         "Alteração vendedor O.S.|osalterarvendedor|"
         "Alteração de vendedor Ordem de serviço número:X-1"},
        {"Orçamento", "3", "os", "osdet", "orcamentoalterarvendedor",
         "Alteração vendedor Orçamento|orcamentoalterarvendedor|Alteração de vendedor Orçamento número:X-1"},
        {"Venda", "1", "venda", "vendadet", "vendaalterarvendedor",
         "Alteração vendedor venda|vendaalterarvendedor|Alteração de vendedor venda número:X-1"},
        {"Pedido Cliente", "6", "venda", "vendadet", "pedidoalterarvendedor",
         "Alteração vendedor pedido|pedidoalterarvendedor|Alteração de vendedor pedido número:X-1"},
        {"Pré-Pedido", "D", "venda", "vendadet", "prepedidoalterarvendedor",
         "Alteração vendedor pré-pedido|prepedidoalterarvendedor|Alteração de vendedor pré-pedido "
         "número:X-1"},
        {"Saída Interna", "5", "venda", "vendadet", "", ""},
    };
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("delete from ") + c.cabecalho);
        db->exec(QString("insert into %1 (empresa,numero,tipo,cliente,vendedor,data) values "
                         "('LOJA','X-1','%2','CONSUMIDOR','Joao',curdate())")
                     .arg(c.cabecalho, c.codigo));
        tipo(c.nome, c.codigo, c.cabecalho, c.itens);
        arq->TipoAlterar = true;
        for (const bool comDireito : {false, true}) {
            EstadoVariaveis().ListaDireitos = direitos;
            if (comDireito)
                EstadoVariaveis().ListaDireitos << c.direito;
            QStringList pedidos;
            InstalarLiberacaoMovimento([&pedidos](const QString& t, const QString& k, const QString& d) {
                pedidos << t + "|" + k + "|" + d;
                return false;
            });
            arq->Venda.first();
            arq->Venda.edit();
            if (*c.direito && !comDireito) {
                EXPECT_THROW(arq->Venda.fieldByName("vendedor").setAsString("Maria"), SilentAbort);
                EXPECT_EQ(pedidos, QStringList{QString::fromUtf8(c.pedido)});
                EXPECT_EQ(arq->Venda.fieldByName("vendedor").asString(), "Joao");
            } else {
                arq->Venda.fieldByName("vendedor").setAsString("Maria");
                EXPECT_TRUE(pedidos.isEmpty()) << comDireito;
                EXPECT_EQ(arq->Venda.fieldByName("vendedor").asString(), "Maria");
            }
            arq->Venda.cancel();
        }
    }
    EstadoVariaveis().ListaDireitos = direitos;
}

// A note number typed keeps its digits, six of them at least; one another document of the company
// already carries is asked about, and declined it is blank and its column selected to type again.
TEST_F(MovimentoTest, NoteNumberTypedIsPaddedAndARepeatIsAsked)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,nf) values ('LOJA','VN-77','1','OUTRO','000777')");
    const QString numero = novoDocumento();
    QStringList selecionadas;
    arq->form.selecionarColunaCabecalho = [&](const QString& c) { selecionadas << c; };
    const struct
    {
        const char* digitado;
        const char* resposta; // "" nothing is asked
        const char* gravado;
        bool selecionada;
    } casos[] = {
        {"123", "", "000123", false},
        {"NF 45", "", "000045", false},
        {"0000123", "", "000123", false},
        // Longer than any integer reads: the digits as typed, never an overflow to zero.
        {"12345678901234567890", "", "12345678901234567890", false},
        {"0001234567890123456789012", "", "1234567890123456789012", false},
        {"777", "NAO", "", true},
        {"777", "SIM", "000777", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " " + c.resposta);
        arq->Venda.edit();
        mensagens->shown.clear();
        selecionadas.clear();
        if (*c.resposta)
            mensagens->answer(c.resposta);
        arq->Venda.fieldByName("nf").setAsString(c.digitado);
        EXPECT_EQ(arq->Venda.fieldByName("nf").asString(), QString(c.gravado));
        EXPECT_EQ(mensagens->saw("número da nota fiscal já existe no documento [VN-77], tem certeza que quer "
                                 "repetir ?"),
                  *c.resposta != 0);
        EXPECT_EQ(selecionadas.contains("nf"), c.selecionada);
        arq->Venda.cancel();
    }
    EXPECT_EQ(count("select count(*) from venda where numero='" + numero + "' and (nf is null or nf='')"), 1);

    // A number wider than its column is refused, never cut by the server; one as wide is taken.
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.fieldByName("nf").setAsString("12345678901234567890123456"), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(", número da nota fiscal [12345678901234567890123456] com mais de 25 dígitos"));
    EXPECT_EQ(arq->Venda.fieldByName("nf").asString(), "");
    arq->Venda.fieldByName("nf").setAsString("1234567890123456789012345");
    EXPECT_EQ(arq->Venda.fieldByName("nf").asString(), "1234567890123456789012345");
    arq->Venda.cancel();

    // A note of model 55 is looked up in the note file by the same digits: a long number is not
    // the note numbered zero, which the file holds for another document.
    db->exec("insert into danfe (empresa,notafiscal,numero) values ('LOJA','00000000','VN-88')");
    arq->Venda.edit();
    arq->Venda.fieldByName("modelo").setRaw(QString("55"));
    mensagens->shown.clear();
    arq->Venda.fieldByName("nf").setAsString("12345678901234567890");
    EXPECT_EQ(arq->Venda.fieldByName("nf").asString(), "12345678901234567890");
    EXPECT_FALSE(mensagens->saw("no arquivo de danfe"));
    EXPECT_THROW(arq->Venda.fieldByName("nf").setAsString("0"), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(", este número de nota fiscal [00000000] já existe no documento [VN-88], no arquivo "
                       "de danfe, esse número não pode ser atribuído a essa movimentação !!!"));
    EXPECT_EQ(arq->Venda.fieldByName("nf").asString(), "");
    arq->Venda.cancel();
}

// The header's discount typed shows beside it as a percentage of the discount and the items'
// totals, an exchange item's too; without items or discount it reads "0,00".
TEST_F(MovimentoTest, HeaderDiscountTypedShowsItsPercentage)
{
    QStringList mostrados;
    arq->form.descontoPercentual = [&](const QString& t) { mostrados << t; };
    const QString numero = novoDocumento();
    arq->Venda.edit();
    arq->Venda.fieldByName("descontototal").setAsString("0");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total,detalhada) values "
             "('LOJA','" +
             numero + "','1','P1',20,5,100,'PRODUTO P1'),('LOJA','" + numero +
             "','1','P2',1,20,20,'[Troca] PRODUTO P2'),('LOJA','" + numero + "','R','P2',1,50,50,'')");
    arq->Venda.fieldByName("descontototal").setAsString("10");
    arq->Venda.cancel();
    EXPECT_EQ(mostrados, QStringList({"0,00", "7,69"}));
}
