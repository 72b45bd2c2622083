#include "movimento_fixture.h"

#include "platform/ui/silent_abort.h"

#include <QDate>
#include <gtest/gtest.h>

// The amounts typed into a sale item of P1 (price 5) with quantity 2: each handler and what the
// item holds after it.
TEST_F(MovimentoTest, TypedAmountsKeepTheItemTogether)
{
    const struct
    {
        const char* nome;
        const char* campo;
        const char* valor;
        double total, ipi, vlipi;
    } casos[] = {
        {"ipi", "ipi", "10", 10, 10, 1},
        {"ipi zero limpa", "ipi", "0", 10, 0, 0},
        {"ipi acima de cem limpa", "ipi", "150", 10, 0, 0},
        {"valor do ipi", "vlipi", "2", 10, 20, 2},
        {"importacao entra na base do ipi", "valorimportacao", "10", 10, 0, 0},
    };
    novoDocumento();
    for (const auto& c : casos) {
        arq->Detalhe().cancel();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->Detalhe().fieldByName("ipi").setAsString("10");
        arq->Detalhe().fieldByName(c.campo).setAsString(c.valor);
        if (QString(c.campo) == "valorimportacao") {
            arq->Detalhe().fieldByName("ipi").setAsString("10");
            EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("vlipi").asFloat(), 2) << c.nome;
            continue;
        }
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total) << c.nome;
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("ipi").asFloat(), c.ipi) << c.nome;
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("vlipi").asFloat(), c.vlipi) << c.nome;
    }
}

// A price that is not a number is refused as every typed amount is, naming the column and
// giving the item grid back the focus; the price the item had stays.
TEST_F(MovimentoTest, PriceThatIsNotANumberIsRefusedAsATypedAmount)
{
    QObject grade;
    arq->form.gradeItens = &grade;
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("2");
    EXPECT_THROW(arq->Detalhe().fieldByName("precovenda").setAsString("5x"), SilentAbort);
    ASSERT_GT(mensagens->count(), 0);
    EXPECT_EQ(mensagens->last().text,
              "ANA Preço está Incorreto, o Valor Padrão deve ser do tipo [312875,34] sem pontos e virgula "
              "apenas nos centavos, por favor Verifique.");
    EXPECT_EQ(mensagens->last().focus, &grade);
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("precovenda").asFloat(), 5);
    // A number is taken, and a blank price is none.
    arq->Detalhe().fieldByName("precovenda").setAsString("6,5");
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), 13);
    arq->Detalhe().fieldByName("precovenda").setAsString("");
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), 0);
}

// The item total by the shop's rounding method, and the days of a rental or a consigned sale
// from its service dates (one while it has no end, or ends the day it starts); the item grid
// shows the days.
TEST_F(MovimentoTest, ItemTotalFollowsTheRoundingAndTheDays)
{
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        const char* metodo;
        int diasAteOFim; // -1: no end
        double total;
    } casos[] = {
        {"Venda", "1", "T", -1, 5.99},
        {"Venda", "1", "A", -1, 6.00},
        {"Locação", "L", "A", -1, 6.00},
        {"Locação", "L", "A", 0, 6.00},
        {"Locação", "L", "A", 2, 11.99},
        {"Venda Consignada", "A", "A", 2, 11.99},
        {"Venda Consignada", "A", "T", -1, 5.99},
    };
    db->exec("insert into cliente (fantasia) values ('JOSE')");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipoNome) + "/" + c.metodo + "/" + std::to_string(c.diasAteOFim));
        ConfigGeralTemporaria metodo("metodoaproximacao", c.metodo);
        // One consignment pending at a time: each case starts without documents.
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=10 where codigo='P1'");
        tipo(QString::fromUtf8(c.tipoNome), c.codigo, "venda", "vendadet");
        novoDocumento("JOSE");
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("3");
        arq->Detalhe().fieldByName("inicioservico").setAsString("10/03/2030 09:00");
        if (c.diasAteOFim >= 0)
            arq->Detalhe()
                .fieldByName("terminoservico")
                .setAsString(QDate(2030, 3, 10).addDays(c.diasAteOFim).toString("dd/MM/yyyy") + " 18:00");
        arq->Detalhe().fieldByName("precovenda").setAsString("1,999");
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total);
        if (c.diasAteOFim >= 0 && QString::fromUtf8(c.tipoNome) != "Venda") {
            arq->Detalhe().post();
            EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total);
            EXPECT_EQ(arq->Detalhe().fieldByName("dias").asString(), QString::number(c.diasAteOFim));
        } else {
            arq->Detalhe().cancel();
        }
    }
}

// The item's money is worked out in exact decimals and rounded (or cut) once at the cent: a price
// of 1,005 is a half cent on 3 units, which the binary product 3,01499... would round down, and a
// total of nine integer digits keeps its cents. The discount percentage's value is rounded the
// same way before it leaves the total.
TEST_F(MovimentoTest, ItemMoneyIsRoundedFromItsExactDecimals)
{
    const struct
    {
        const char* metodo;
        const char* preco;
        const char* qtde;
        const char* desconto; // percent; empty: none typed
        double vldesconto, total;
    } casos[] = {
        {"A", "1,005", "3", "", 0, 3.02},
        {"T", "1,005", "3", "", 0, 3.01},
        {"A", "1,005", "2", "50", 1.01, 1.00},
        {"T", "1,005", "2", "50", 1.00, 1.01},
        {"A", "123456789,125", "1", "", 0, 123456789.13},
    };
    novoDocumento();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.preco + " x " + c.qtde + " - " + c.desconto + "%");
        ConfigGeralTemporaria metodo("metodoaproximacao", c.metodo);
        arq->Detalhe().cancel();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        arq->Detalhe().fieldByName("precovenda").setAsString(c.preco);
        if (*c.desconto)
            arq->Detalhe().fieldByName("desconto").setAsString(c.desconto);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("vldesconto").asFloat(), c.vldesconto);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total);
    }
    arq->Detalhe().cancel();
}

// The discount of a consigned or rented item is the whole line's: the quantity that stays (less
// the part cancelled) takes its share of it, to the cent, and a rental's days multiply the price,
// never the discount. P1 at 10,00.
TEST_F(MovimentoTest, ConsignedAndRentedItemsTakeTheirShareOfTheLinesDiscount)
{
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        const char* qtde;
        int dias; // -1: no end, one day
        const char* cancelado;
        const char* desconto;
        double total;
    } casos[] = {
        {"Venda Consignada", "A", "4", -1, "1", "2", 28.50}, // 3 x 10,00 - 1,50
        {"Venda Consignada", "A", "4", -1, "0", "2", 38.00},
        {"Locação", "L", "3", 2, "0", "3", 57.00},  // 3 x 2 x 10,00 - 3,00
        {"Locação", "L", "3", 2, "1", "3", 38.00},  // 2 x 2 x 10,00 - 2,00
        {"Locação", "L", "3", -1, "1", "1", 19.33}, // 2 x 10,00 - 0,67
    };
    ConfigGeralTemporaria metodo("metodoaproximacao", "A");
    db->exec("insert into cliente (fantasia) values ('JOSE')");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipoNome) + "/" + c.qtde + "/" + c.cancelado + "/" + c.desconto);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=10 where codigo='P1'");
        tipo(QString::fromUtf8(c.tipoNome), c.codigo, "venda", "vendadet");
        novoDocumento("JOSE");
        arq->form.gradeItensAtiva = true;
        Dataset& item = arq->Detalhe();
        item.append();
        item.fieldByName("codigo").setAsString("P1");
        item.fieldByName("qtde").setAsString(c.qtde);
        item.fieldByName("inicioservico").setAsString("10/03/2030 09:00");
        if (c.dias >= 0)
            item.fieldByName("terminoservico")
                .setAsString(QDate(2030, 3, 10).addDays(c.dias).toString("dd/MM/yyyy") + " 18:00");
        item.fieldByName("precovenda").setAsString("10");
        item.fieldByName("qtd_cancelado").setAsString(c.cancelado);
        item.fieldByName("vldesconto").setAsString(c.desconto);
        EXPECT_DOUBLE_EQ(item.fieldByName("total").asFloat(), c.total);
        item.post();
        EXPECT_DOUBLE_EQ(value("select total from vendadet where codigo='P1'").toDouble(), c.total);
        // The line keeps its whole discount.
        EXPECT_DOUBLE_EQ(value("select vldesconto from vendadet where codigo='P1'").toDouble(),
                         QString(c.desconto).toDouble());
    }
}

// A surcharge saves the item at once; its unit can no longer change; the commission value
// gives the percentage.
TEST_F(MovimentoTest, SurchargeSavesTheItemAndTheUnitStays)
{
    const QString numero = novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("2");
    arq->Detalhe().fieldByName("acrescimo").setAsString("10");
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(value("select total from vendadet where numero='" + numero + "'").toDouble(), 11);
    EXPECT_DOUBLE_EQ(value("select vlacrescimo from vendadet where numero='" + numero + "'").toDouble(), 1);
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("unidade").setAsString("cx");
    EXPECT_TRUE(mensagens->saw("não é permitido alterar a unidade depois do registro ter sido gravado"));
    EXPECT_EQ(arq->Detalhe().fieldByName("unidade").asString(), "UN");
    arq->Detalhe().fieldByName("vlcomissao").setAsString("1,1");
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("comissao").asFloat(), 10);
}

// A discount value may reach the item's gross value, never pass it: the whole of 3 x 1,15 is
// taken, a cent more is replaced by 0 with the message.
TEST_F(MovimentoTest, DiscountValueMayReachTheGrossValue)
{
    produto("P3", 10, ",precovenda,precocompra", ",1.15,1");
    const struct
    {
        const char* valor;
        bool aceito;
    } casos[] = {{"3,45", true}, {"3,46", false}};
    novoDocumento();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        mensagens->shown.clear();
        arq->Detalhe().cancel();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P3");
        arq->Detalhe().fieldByName("qtde").setAsString("3");
        arq->Detalhe().fieldByName("vldesconto").setAsString(c.valor);
        EXPECT_EQ(mensagens->saw("desconto não pode ser maior que o total"), !c.aceito);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("vldesconto").asFloat(), c.aceito ? 3.45 : 0);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("desconto").asFloat(), c.aceito ? 100 : 0);
    }
    arq->Detalhe().cancel();
}

// A purchase's typed total gives the price; without a quantity it is refused.
TEST_F(MovimentoTest, PurchaseTotalGivesThePrice)
{
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    EXPECT_THROW(arq->Detalhe().fieldByName("total").setAsString("10"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("é necessário definir a Quantidade Primeiro"));
    arq->Detalhe().fieldByName("qtde").setAsString("3");
    EXPECT_THROW(arq->Detalhe().fieldByName("total").setAsString("10"), SilentAbort);
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("precovenda").asFloat(), 3.3333);
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), 10);
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(value("select total from vendadet where codigo='P1'").toDouble(), 10);
    // The purchase grid shows the registered sale price, the net price and their ratio.
    arq->MontaDetalhe();
    EXPECT_EQ(arq->Detalhe().fieldByName("CpPrecoVenda").asString(), "5,00");
    EXPECT_EQ(arq->Detalhe().fieldByName("CpPrecoLiquido").asString(), "3,33");
    EXPECT_EQ(arq->Detalhe().fieldByName("CpMargemLucro").asString(), "  66,67");
}

// The purchase grid's net price is the unit price less the line's discount and plus the line's
// freight, each shared over the quantity (4 units at 12,50 with 10,00 off and 2,00 of freight
// come to 10,50 each), and the ratio to the registered sale price (5,00) follows it.
TEST_F(MovimentoTest, PurchaseNetPriceSharesTheLineAmounts)
{
    const struct
    {
        const char* qtde;
        const char* liquido;
        const char* margem;
    } casos[] = {{"4", "10,50", " 210,00"}, {"1", "4,50", "  90,00"}};
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    arq->Detalhe().post();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtde);
        db->exec(QString("update vendadet set precovenda=12.5,vldesconto=10,valorfrete=2,qtde=") + c.qtde +
                 " where codigo='P1'");
        arq->MontaDetalhe();
        EXPECT_EQ(arq->Detalhe().fieldByName("CpPrecoLiquido").asString(), c.liquido);
        EXPECT_EQ(arq->Detalhe().fieldByName("CpMargemLucro").asString(), c.margem);
    }
}

// Guards of a stored item: the service end under its right, the dispatched quantity, a quote's
// quantity to convert, the price-and-seller right.
TEST_F(MovimentoTest, StoredItemGuards)
{
    novoDocumento();
    item("P1", "2");
    arq->Detalhe().edit();
    EXPECT_THROW(arq->Detalhe().fieldByName("terminoservico").setAsString("01/01/2026 10:00"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar o final do serviço"));
    EstadoVariaveis().ListaDireitos << "osalterarfimservico";
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("terminoservico").setAsString("01/01/2026 10:00");
    arq->Detalhe().cancel();

    arq->form.tipoNome = "Expedição";
    arq->Detalhe().edit();
    EXPECT_THROW(arq->Detalhe().fieldByName("LucroPresumido").setAsString("3"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("a quantidade expedida não pode ser maior que a vendida"));
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
    arq->form.tipoNome = "Venda";

    // Without the change right, only the price and seller columns take an edit.
    arq->TipoAlterar = false;
    arq->TipoValor = true;
    QString coluna = "qtde";
    arq->form.colunaItem = [&coluna] { return coluna; };
    EXPECT_THROW(arq->Detalhe().edit(), SilentAbort);
    coluna = "PrecoVenda";
    arq->Detalhe().edit();
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Edit);
    arq->Detalhe().cancel();
}

TEST_F(MovimentoTest, QuoteQuantityToConvertStaysWithinTheQuote)
{
    tipo("Orçamento", "3", "os", "osdet");
    novoDocumento();
    item("P1", "2");
    for (const char* altura : {"3", "-1"}) {
        arq->Detalhe().edit();
        EXPECT_THROW(arq->Detalhe().fieldByName("altura").setAsString(altura), SilentAbort) << altura;
    }
    EXPECT_TRUE(mensagens->saw("não pode ser maior que a quantidade orçada"));
    EXPECT_TRUE(mensagens->saw("não pode ser negativo"));
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("altura").setAsString("1");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(value("select altura from osdet").toDouble(), 1);
}

// A consigned return is frozen once converted: by its own object, or by the sale that carries it.
TEST_F(MovimentoTest, ConvertedConsignedReturnCannotChange)
{
    EstadoVariaveis().ListaDireitos << "vendaretroativoalterar";
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    // The item as the pick of the consigned items writes it (a code typed there opens the pick).
    arq->Detalhe().fieldByName("codigo").setRaw("P1");
    arq->Detalhe().fieldByName("descricao").setRaw("PRODUTO P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    arq->Detalhe().fieldByName("precovenda").setAsString("5");
    arq->Detalhe().post();
    db->exec("update venda set placa='VC-9' where tipo='B'");
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','VN-9','1','VC-9')");
    arq->Venda.refresh();
    EXPECT_THROW(arq->Detalhe().edit(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("a venda consignada já foi convertida em venda"));
    db->exec("update venda set placa='VN-9' where tipo='B'");
    arq->Venda.refresh();
    EXPECT_THROW(arq->Detalhe().edit(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não é possível alterar uma devolução que já foi convertida"));
}

// A consigned return takes back at most what was consigned: a larger quantity is told and capped.
TEST_F(MovimentoTest, ConsignedReturnIsCappedAtTheConsignedQuantity)
{
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VC-1','P1',3,'A')");
    const QString consignado = value("select recno from vendadet where numero='VC-1'");
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setRaw("P1"); // as the pick of the consigned items writes it
    arq->Detalhe().fieldByName("descricao").setRaw("PRODUTO P1");
    arq->Detalhe().fieldByName("classificacaofiscal").setRaw(consignado);
    arq->Detalhe().fieldByName("qtde").setAsString("5");
    EXPECT_EQ(mensagens->last().text, "ANA, quantidade Devolvida maior que a Quantidade Consignada=3 !!!");
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), 3);
    mensagens->shown.clear();
    arq->Detalhe().fieldByName("qtde").setAsString("2");
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), 2);
    arq->Detalhe().cancel();
}

// What comes back of a consigned item takes its share of the consigned line's discount, to the
// cent, never the whole line's: 4 units at 10,00 with 2,00 off, the pick copying the line's
// amounts into the return; a quantity past the consigned one is capped and takes the whole.
TEST_F(MovimentoTest, ConsignedReturnTakesItsShareOfTheLinesDiscount)
{
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,precovenda,vldesconto,desconto,total,tipo) "
             "values ('LOJA','VC-1','P1',4,10,2,5,38,'A')");
    const QString consignado = value("select recno from vendadet where numero='VC-1'");
    const struct
    {
        const char* qtde;
        double desconto, total;
    } casos[] = {{"1", 0.50, 9.50}, {"3", 1.50, 28.50}, {"5", 2.00, 38.00}};
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    novoDocumento();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtde);
        arq->Detalhe().cancel();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        // As the pick of the consigned items writes them.
        for (const auto& [campo, valor] : {std::pair<const char*, QString>{"codigo", "P1"},
                                           {"descricao", "PRODUTO P1"},
                                           {"classificacaofiscal", consignado},
                                           {"precovenda", "10"},
                                           {"desconto", "5"},
                                           {"vldesconto", "2"},
                                           {"qtde", "0"}})
            arq->Detalhe().fieldByName(campo).setRaw(valor);
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("vldesconto").asFloat(), c.desconto);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total);
    }
    arq->Detalhe().cancel();
}

// What earlier returns of a consigned item took back is no longer with the customer: a further
// return is capped at what remains; a removed line of a return gave nothing back.
TEST_F(MovimentoTest, ConsignedReturnIsCappedAtWhatTheCustomerStillHolds)
{
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VC-1','P1',3,'A')");
    const QString consignado = value("select recno from vendadet where numero='VC-1'");
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','DV-9','B','VC-1')");
    const struct
    {
        const char* nome;
        double devolvido;          // an earlier return's line
        const char* tipoDevolvido; // its item type
        const char* digitado;
        double qtde;       // the item's quantity afterwards
        const char* aviso; // the cap told, empty for none
    } casos[] = {
        {"nothing returned yet", 0, "B", "3", 3, ""},
        {"two of three returned", 2, "B", "2", 1, "Consignada=1 !!!"},
        {"the rest", 2, "B", "1", 1, ""},
        {"all returned", 3, "B", "1", 0, "Consignada=0 !!!"},
        {"a removed return line", 3, "R", "3", 3, ""},
    };
    tipo("Devolução Venda Consignada", "B", "venda", "vendadet");
    novoDocumento();
    for (const auto& c : casos) {
        db->exec("delete from vendadet where numero='DV-9'");
        if (c.devolvido > 0)
            db->exec(
                QString("insert into vendadet (empresa,numero,codigo,qtde,tipo,classificacaofiscal) values "
                        "('LOJA','DV-9','P1',%1,'%2','%3')")
                    .arg(c.devolvido)
                    .arg(c.tipoDevolvido, consignado));
        mensagens->shown.clear();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setRaw("P1");
        arq->Detalhe().fieldByName("descricao").setRaw("PRODUTO P1");
        arq->Detalhe().fieldByName("classificacaofiscal").setRaw(consignado);
        arq->Detalhe().fieldByName("qtde").setAsString(c.digitado);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), c.qtde) << c.nome;
        EXPECT_EQ(mensagens->saw("quantidade Devolvida maior que a Quantidade Consignada"), *c.aviso != 0)
            << c.nome;
        if (*c.aviso) {
            EXPECT_TRUE(mensagens->saw(c.aviso)) << c.nome;
        }
        arq->Detalhe().cancel();
    }
}

// With the balance notice on, a new item says what the balance will be: entries add, sales take
// away whether or not negative stock is allowed; with it off nothing is said.
TEST_F(MovimentoTest, BalanceNoticeTellsWhatWillRemain)
{
    db->exec("update estoque set precovenda=1234.5,precopromocao=0 where codigo='P1'");
    const struct
    {
        const char* nome;
        const char* tipoNome;
        const char* codigo;
        bool aviso, negativo;
        const char* qtde;
        const char* mensagem; // "" says nothing
    } casos[] = {
        {"venda", "Venda", "1", true, false, "4",
         "ANA, saldo do produto ficará = 6  (Preço de Venda: 1.234,50)"},
        {"venda com negativo", "Venda", "1", true, true, "12",
         "ANA, saldo do produto ficará = -2  (Preço de Venda: 1.234,50)"},
        {"compra", "Compra", "2", true, false, "4", "ANA, saldo ficará = 14  (Preço de Venda: 1.234,50)"},
        {"sem aviso", "Venda", "1", false, false, "4", ""},
    };
    EstadoVariaveis().ListaDireitos << "compraretroativoalterar";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        db->exec(QString("insert into cfblob (nome,status) values ('EstoqueAvisoSaldo','%1'),"
                         "('EstoqueNegativo','%2')")
                     .arg(c.aviso ? "T" : "F", c.negativo ? "T" : "F"));
        tipo(c.tipoNome, c.codigo, "venda", "vendadet");
        novoDocumento();
        mensagens->shown.clear();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        mensagens->shown.clear();
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        if (*c.mensagem)
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
        else
            EXPECT_EQ(mensagens->count(), 0);
        arq->Detalhe().cancel();
    }
    db->exec("update estoque set precopromocao=999 where codigo='P1'");
    db->exec("update cfblob set status='T' where nome='EstoqueAvisoSaldo'");
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    mensagens->shown.clear();
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    EXPECT_TRUE(mensagens->saw("ANA, saldo ficará = 11  (Preço de Venda: 1.234,50   Promoção: 999,00)"));
    arq->Detalhe().cancel();
}

// The balance rules of a typed quantity in a sale of P1 (balance 10) with negative stock off: the
// below-minimum notice shows the minimum as a quantity, a quantity above the balance is refused
// with what is available, a quote takes it.
TEST_F(MovimentoTest, TypedQuantityKeepsToTheBalance)
{
    const struct
    {
        const char* nome;
        const char* tipoNome;
        const char* codigo;
        const char* cabecalho;
        const char* qtde;
        double guardada;      // the item's quantity after the entry
        const char* mensagem; // "" says nothing
    } casos[] = {
        {"abaixo do minimo", "Venda", "1", "venda", "2", 2,
         "ANA, produto com saldo [10] abaixo do mínimo definido [12,5] !!!"},
        {"acima do saldo", "Venda", "1", "venda", "11", 0,
         "ANA, saldo de estoque insuficiente. Disponível apenas: 10"},
        {"orcamento aceita", "Orçamento", "3", "os", "11", 11, ""},
    };
    opcao("EstoqueAvisoAbaixoMinimo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("update estoque set minimo=%1 where codigo='P1'")
                     .arg(QString(c.nome) == "abaixo do minimo" ? "12.5" : "0"));
        tipo(c.tipoNome, c.codigo, c.cabecalho, QString(c.cabecalho) + "det");
        novoDocumento();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        mensagens->shown.clear();
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        if (*c.mensagem)
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
        else
            EXPECT_EQ(mensagens->count(), 0);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), c.guardada);
        arq->Detalhe().cancel();
    }

    // A stored item weighed against its stored quantity: a refused raise in the same edit puts
    // the stored quantity back, so the grid shows what the check counted from.
    tipo("Venda", "1", "venda", "vendadet");
    novoDocumento();
    item("P1", "2");
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("qtde").setAsString("8");
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), 8);
    mensagens->shown.clear();
    // The stored 2 already left the balance: 8 remain, 13 would take 11 more.
    arq->Detalhe().fieldByName("qtde").setAsString("13");
    EXPECT_TRUE(mensagens->saw("ANA, saldo de estoque insuficiente. Disponível apenas: 8"));
    EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), 2);
    arq->Detalhe().cancel();
}

// The IPI a return gives back is part of the return's total, both when the item is stored and
// when the header discount is typed; a sale's total leaves it out.
TEST_F(MovimentoTest, ReturnedIpiCountsInTheReturnsTotal)
{
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        double total, comDesconto;
    } casos[] = {
        {"Devolução para Fornecedor", "8", 13, 12},
        {"Devolução do Cliente", "7", 13, 12},
        {"Venda", "1", 10, 9},
    };
    EstadoVariaveis().ListaDireitos << "compraretroativoalterar";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoNome);
        tipo(QString::fromUtf8(c.tipoNome), c.codigo, "venda", "vendadet");
        const QString numero = novoDocumento();
        item("P1", "2");
        arq->Detalhe().edit();
        arq->Detalhe().fieldByName("vipidevol").setAsFloat(3);
        arq->Detalhe().post();
        EXPECT_EQ(value("select round(total,2) from venda where numero='" + numero + "'"),
                  QString::number(c.total, 'f', 2));
        arq->Venda.edit();
        arq->Venda.fieldByName("descontototal").setAsString("1");
        EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("total").asFloat(), c.comDesconto);
        arq->Venda.cancel();
    }
}

// A user who may change a paid document's items (VendaMudaVendaPaga) still cannot change what
// was paid for: each amount typed is refused naming it and the item stays as stored; a change
// that keeps the amounts (the seller) is stored, the post's own recomputing not taken for one.
TEST_F(MovimentoTest, PaidItemKeepsItsAmounts)
{
    const struct
    {
        const char* campo;
        const char* valor;
        const char* palavra;
    } casos[] = {
        {"qtde", "3", "[ quantidade ]"},
        {"precovenda", "6", "[ preço ]"},
        {"desconto", "10", "[ desconto ]"},
        {"vldesconto", "1", "[ valor do desconto ]"},
    };
    EstadoVariaveis().ListaDireitos << "vendamudavendapaga";
    const QString numero = novoDocumento();
    item("P1", "2");
    db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
             "('LOJA','2','CONSUMIDOR','" +
             numero + "-F01',10,curdate())");
    arq->Debitos();
    ASSERT_FALSE(arq->RecPag.isEmpty());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        arq->Detalhe().edit();
        mensagens->shown.clear();
        EXPECT_THROW(arq->Detalhe().fieldByName(c.campo).setAsString(c.valor), SilentAbort);
        EXPECT_TRUE(
            mensagens->saw(QString::fromUtf8(c.palavra) + " de um movimento que já tenha pagamentos"));
        EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("qtde").asFloat(), 2);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("precovenda").asFloat(), 5);
    }
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("vendedor").setRaw("BRUNO");
    arq->Detalhe().post();
    EXPECT_EQ(value("select vendedor from vendadet where numero='" + numero + "'"), "BRUNO");
    EXPECT_EQ(value("select round(qtde) from vendadet where numero='" + numero + "'"), "2");
}

// A document with instalments keeps the amounts its items were stored with, even for a user
// who may edit a paid document. The header's surcharge is checked against them too: typed while
// an item's changed quantity is pending, it is refused, and it is the header's edit that ends;
// the item keeps its own.
TEST_F(MovimentoTest, RefusedHeaderSurchargeEndsTheHeadersEditNotTheItems)
{
    EstadoVariaveis().ListaDireitos << "vendamudavendapaga";
    const QString numero = novoDocumento();
    item("P1", "3");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo) values ('" + numero +
             "-F01','CONSUMIDOR','LOJA',15,2)");
    arq->Debitos();
    Dataset& itens = arq->Detalhe();
    itens.edit();
    itens.fieldByName("qtde").setRaw(QString("4"));
    arq->Venda.edit();
    mensagens->shown.clear();
    EXPECT_THROW(arq->Venda.fieldByName("acrescimototal").setAsString("2"), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(" não é possível alterar o valor do [ quantidade ] de um movimento que já tenha "
                       "pagamentos associados a ela"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(arq->Venda.fieldByName("acrescimototal").asFloat(), 0);
    EXPECT_EQ(itens.state(), Dataset::State::Edit);
    EXPECT_DOUBLE_EQ(itens.fieldByName("qtde").asFloat(), 4);
    itens.cancel();
    EXPECT_EQ(value("select round(coalesce(acrescimototal,0),2) from venda where numero='" + numero + "'"),
              "0.00");
}

// The item's post computes its IPI on the same base as the typed IPI: with the company's
// "freight in the base" option the item's freight counts, without it it does not.
TEST_F(MovimentoTest, StoredItemIpiTakesTheCompanysBase)
{
    const struct
    {
        const char* opcao;
        const char* vlipi;
    } casos[] = {{"F", "1.00"}, {"T", "1.50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao);
        db->exec(
            QString("update empresa set nfebasecalculocomfrete='%1' where descricao='LOJA'").arg(c.opcao));
        const QString numero = novoDocumento();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->Detalhe().fieldByName("valorfrete").setAsFloat(5);
        arq->Detalhe().fieldByName("ipi").setRaw("10");
        arq->Detalhe().post();
        EXPECT_EQ(value("select round(vlipi,2) from vendadet where numero='" + numero + "'"), c.vlipi);
    }
}

// A price is typed only under the type's values right: without it the price column refuses the
// text as a grey column and the item keeps its price; with it the price and total follow.
TEST_F(MovimentoTest, TypedPriceNeedsTheValuesRight)
{
    const struct
    {
        bool valores;
        double preco, total;
    } casos[] = {{false, 5, 10}, {true, 6, 12}};
    novoDocumento();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valores);
        arq->Detalhe().cancel();
        arq->TipoValor = true;
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->TipoValor = c.valores;
        mensagens->shown.clear();
        if (c.valores) {
            arq->Detalhe().fieldByName("precovenda").setAsString("6");
        } else {
            EXPECT_THROW(arq->Detalhe().fieldByName("precovenda").setAsString("6"), SilentAbort);
            EXPECT_TRUE(mensagens->saw(" os Campos em Cinza não podem ser Alterados !!!"));
        }
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("precovenda").asFloat(), c.preco);
        EXPECT_DOUBLE_EQ(arq->Detalhe().fieldByName("total").asFloat(), c.total);
    }
    arq->TipoValor = true;
}
