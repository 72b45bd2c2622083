#include "movimento_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/conversao_movimento.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Documents written straight into the tables, as another workstation left them: a quote in
// `os`/`osdet`, orders and reservations in `venda`/`vendadet`.
class ConversaoMovimentoTest : public MovimentoTest
{
protected:
    // A header and its items ("codigo qtde preco [altura] [qtd_cancelado]"); its recno.
    QString documento(const QString& tabela, const QString& tipo, const QString& numero,
                      const std::vector<std::tuple<QString, double, double, double, double>>& itens,
                      const QString& cliente = "FULANO")
    {
        db->exec("insert into " + tabela + " (empresa,numero,tipo,cliente,data,nf,total) values ('LOJA','" +
                 numero + "','" + tipo + "','" + cliente + "','2026-12-01','',0)");
        const QString recno = value("select max(recno) from " + tabela);
        const QString det = tabela == "os" ? "osdet" : "vendadet";
        for (const auto& [codigo, qtde, preco, altura, cancelado] : itens) {
            const QString colAltura = det == "osdet" ? ",altura" : "";
            const QString valAltura = det == "osdet" ? "," + QString::number(altura) : "";
            db->exec("insert into " + det +
                     " (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,qtd_cancelado" +
                     colAltura + ") values ('LOJA','" + numero + "','" + tipo + "','" + codigo +
                     "','PRODUTO " + codigo + "'," + QString::number(qtde) + "," + QString::number(preco) +
                     "," + QString::number(qtde * preco) + "," + QString::number(cancelado) + valAltura +
                     ")");
        }
        return recno;
    }
    PedidoConversao pedido(const QString& opcao, const QString& tabela, const QString& recno,
                           const QString& tipo)
    {
        PedidoConversao p;
        p.opcao = opcao;
        p.tabelaOrigem = tabela;
        p.recnoOrigem = recno;
        p.tipoOrigem = tipo;
        p.operador = "ANA";
        p.maquina = "a0";
        p.numeroNovo = NumeroConversao(*OpcaoPorTexto(opcao), "LOJA");
        p.assinatura = AssinaturaOrigem(QvDbGlobal().Rede, tabela, recno);
        return p;
    }
};

TEST_F(ConversaoMovimentoTest, OptionsComeFromTheSetUpOrTheFullList)
{
    EXPECT_EQ(OpcoesDoTipo("Reserva", {}), (QStringList{"Reserva -> Pedido", "Reserva -> Venda"}));
    EXPECT_EQ(OpcoesDoTipo("Orçamento", "[Orçamento] Orçamento -> Venda\r\n[Reserva] Reserva -> Venda"),
              QStringList{"Orçamento -> Venda"});
    EXPECT_FALSE(OpcoesDoTipo("Orçamento", {}).contains("Orçamento -> Adesão"));
}

// A whole quote becomes a sale: every item, the stock taken once, the quote and its items gone
// unless kept; the new total summed.
TEST_F(ConversaoMovimentoTest, WholeQuoteBecomesASaleAndLeavesUnlessKept)
{
    for (const bool manter : {false, true}) {
        const QString numero = manter ? "OR-00000002/a0" : "OR-00000001/a0";
        const QString recno = documento("os", "3", numero, {{"P1", 2, 5, 0, 0}, {"P2", 1, 7, 0, 0}});
        const double antes = saldo("P1");
        PedidoConversao p = pedido("Orçamento -> Venda", "os", recno, "Orçamento");
        p.manterOrigem = manter;
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, "Orçamento (" + numero + ") convertido para (" + p.numeroNovo + ")");
        EXPECT_EQ(count("select count(*) from vendadet where tipo='1' and numero='" + p.numeroNovo + "'"), 2);
        EXPECT_EQ(value("select total from venda where numero='" + p.numeroNovo + "'").toDouble(), 17);
        EXPECT_EQ(value("select tipo from venda where numero='" + p.numeroNovo + "'"), "1");
        EXPECT_EQ(saldo("P1"), antes - 2);
        EXPECT_EQ(count("select count(*) from os where numero='" + numero + "'"), manter ? 1 : 0) << manter;
        EXPECT_EQ(count("select count(*) from osdet where numero='" + numero + "'"), manter ? 2 : 0)
            << manter;
    }
}

// Partial conversions: a quote item flagged by its height, a supplier order item by its cancelled
// quantity. The source keeps the rest, with a total that follows the remaining quantity.
TEST_F(ConversaoMovimentoTest, PartialConversionKeepsTheRestWithItsOwnTotal)
{
    const QString orc = documento("os", "3", "OR-00000010/a0", {{"P1", 5, 4, 2, 0}, {"P2", 1, 7, 0, 0}});
    PedidoConversao p = pedido("Orçamento -> Venda", "os", orc, "Orçamento");
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(
        value("select concat(cast(qtde as double),'/',cast(total as double)) from vendadet where numero='" +
              p.numeroNovo + "'"),
        "2/8");
    EXPECT_EQ(value("select concat(cast(qtde as double),'/',cast(total as double),'/',cast(altura as "
                    "double)) from osdet where codigo='P1'"),
              "3/12/0");
    EXPECT_EQ(count("select count(*) from os where recno=" + orc), 1);
    EXPECT_EQ(saldo("P1"), 8);

    const QString ped = documento("venda", "9", "PF-00000001/a0", {{"P1", 10, 3, 0, 3}, {"P2", 2, 7, 0, 2}});
    PedidoConversao c = pedido("Pedido Fornecedor -> Compra", "venda", ped, "Pedido para Fornecedor");
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, c).convertido);
    EXPECT_EQ(value("select group_concat(concat(codigo,':',cast(qtde as double),'/',cast(total as double)) "
                    "order by codigo) from vendadet "
                    "where numero='" +
                    c.numeroNovo + "'"),
              "P1:3/9,P2:2/14");
    // The order keeps 7 of P1 at its unit price; the fully served P2 leaves it.
    EXPECT_EQ(value("select group_concat(concat(codigo,':',cast(qtde as double),'/',cast(total as "
                    "double),'/',cast(qtd_cancelado as double))) from vendadet "
                    "where numero='PF-00000001/a0'"),
              "P1:7/21/0");
    EXPECT_EQ(saldo("P1"), 11);
}

// In a partial conversion only the flagged items leave: an item of a supplier order or a
// pre-order without a cancelled quantity is neither converted nor posted, and stays whole in the
// source beside what is left of the flagged ones.
TEST_F(ConversaoMovimentoTest, UnflaggedItemsOfAPartialConversionStayInTheSource)
{
    struct Caso
    {
        QString opcao, tipo, tipoNome, numero;
        std::vector<std::tuple<QString, double, double, double, double>> itens;
        QString novos; // "codigo:qtde" of the new document's items
        QString ficam; // "codigo:qtde" of the source's items afterwards
        double p1, p2; // balances afterwards, from 10 each
    };
    const std::vector<Caso> casos = {
        {"Pedido Fornecedor -> Compra",
         "9",
         "Pedido para Fornecedor",
         "PF-00000090/a0",
         {{"P1", 10, 3, 0, 3}, {"P2", 5, 7, 0, 0}},
         "P1:3",
         "P1:7,P2:5",
         13,
         10},
        {"Pedido Fornecedor -> Entrada Interna",
         "9",
         "Pedido para Fornecedor",
         "PF-00000091/a0",
         {{"P1", 4, 3, 0, 0}, {"P2", 5, 7, 0, 5}},
         "P2:5",
         "P1:4",
         10,
         15},
        {"Pré-Pedido -> Venda",
         "D",
         "Pré-Pedido",
         "PP-00000092/a0",
         {{"P1", 4, 5, 0, 1}, {"P2", 2, 7, 0, 0}},
         "P1:1",
         "P1:3,P2:2",
         9,
         10},
    };
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=10");
        const QString recno = documento("venda", c.tipo, c.numero, c.itens);
        const PedidoConversao p = pedido(c.opcao, "venda", recno, c.tipoNome);
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        const auto itens = [&](const QString& numero) {
            return value("select group_concat(concat(codigo,':',cast(qtde as double)) order by codigo) "
                         "from vendadet where numero='" +
                         numero + "'");
        };
        EXPECT_EQ(itens(p.numeroNovo), c.novos) << c.opcao.toStdString();
        EXPECT_EQ(itens(c.numero), c.ficam) << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from venda where recno=" + recno), 1) << c.opcao.toStdString();
        EXPECT_EQ(saldo("P1"), c.p1) << c.opcao.toStdString();
        EXPECT_EQ(saldo("P2"), c.p2) << c.opcao.toStdString();
    }
}

// In a partial conversion an item flagged whole (marked "*", or given a quote height equal to its
// quantity) is served: it leaves a quote or a pre-order, so a second conversion cannot take it
// again. A quote turned into a supplier order keeps every item, as it serves nothing of it yet.
TEST_F(ConversaoMovimentoTest, ItemTakenWholeByAPartialConversionLeavesTheSource)
{
    struct Caso
    {
        QString opcao, tabela, tipo, tipoNome, numero;
        std::vector<std::tuple<QString, double, double, double, double>> itens;
        QString marcado; // the code of the item marked "*"; empty: none
        QString novos;   // "codigo:qtde" of the new document's items
        QString ficam;   // "codigo:qtde" of the source's items afterwards
    };
    const std::vector<Caso> casos = {
        {"Pré-Pedido -> Venda",
         "venda",
         "D",
         "Pré-Pedido",
         "PP-00000080/a0",
         {{"P1", 4, 5, 0, 0}, {"P2", 2, 7, 0, 0}},
         "P1",
         "P1:4",
         "P2:2"},
        {"Orçamento -> Venda",
         "os",
         "3",
         "Orçamento",
         "OR-00000081/a0",
         {{"P1", 3, 5, 0, 0}, {"P2", 2, 7, 0, 0}},
         "P1",
         "P1:3",
         "P2:2"},
        {"Orçamento -> Pedido",
         "os",
         "3",
         "Orçamento",
         "OR-00000082/a0",
         {{"P1", 3, 5, 3, 0}, {"P2", 2, 7, 0, 0}},
         "",
         "P1:3",
         "P2:2"},
        {"Orçamento -> Pedido de Fornecedor",
         "os",
         "3",
         "Orçamento",
         "OR-00000083/a0",
         {{"P1", 3, 5, 0, 0}, {"P2", 2, 7, 0, 0}},
         "P1",
         "P1:3",
         "P1:3,P2:2"},
    };
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=10");
        const QString recno = documento(c.tabela, c.tipo, c.numero, c.itens);
        const QString det = c.tabela == "os" ? "osdet" : "vendadet";
        if (!c.marcado.isEmpty())
            db->exec("update " + det + " set converte='*' where numero='" + c.numero + "' and codigo='" +
                     c.marcado + "'");
        const PedidoConversao p = pedido(c.opcao, c.tabela, recno, c.tipoNome);
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        const auto itens = [&](const QString& tabela, const QString& numero) {
            return value("select group_concat(concat(codigo,':',cast(qtde as double)) order by codigo) "
                         "from " +
                         tabela + " where numero='" + numero + "'");
        };
        EXPECT_EQ(itens("vendadet", p.numeroNovo), c.novos) << c.opcao.toStdString();
        EXPECT_EQ(itens(det, c.numero), c.ficam) << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from " + c.tabela + " where recno=" + recno), 1)
            << c.opcao.toStdString();
    }

    // The item that leaves takes its grid quantities along, also when the quote was to be kept
    // (a partial conversion ignores that): none stays behind for an item that is gone.
    const QString numero = "OR-00000084/a0";
    const QString recno = documento("os", "3", numero, {{"P1", 3, 5, 0, 0}, {"P2", 2, 7, 0, 0}});
    db->exec("update osdet set converte='*' where numero='" + numero + "' and codigo='P1'");
    db->exec("insert into grademovimento (empresa,numero,maquina,codigo,id_grade,tipo,qtde) values "
             "('LOJA','" +
             numero + "','a0','P1','1','3','3')");
    PedidoConversao p = pedido("Orçamento -> Venda", "os", recno, "Orçamento");
    p.manterOrigem = true;
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(count("select count(*) from grademovimento where numero='" + numero + "'"), 0);
    EXPECT_EQ(count("select count(*) from grademovimento where numero='" + p.numeroNovo + "'"), 1);
}

// The part of an item a partial conversion takes carries its share of the item's line amounts
// (total, discount, surcharge, IPI, freight, commission, tax bases and values), and the source
// keeps the rest, so the two add up to what the item held: a discount is neither lost nor taken
// whole per unit.
TEST_F(ConversaoMovimentoTest, PartialConversionSharesTheLineAmounts)
{
    struct Caso
    {
        QString opcao, tabela, tipo, tipoNome, numero;
        double qtde, preco, altura, cancelado;
        QString valores; // "vldesconto,vlacrescimo,vlipi,valorfrete,vlcomissao" of the source item
        double total;    // the source item's total
        QString novo;    // "qtde|total|vldesconto|vlacrescimo|vlipi|valorfrete|vlcomissao"
        QString resta;   // the same of the source item afterwards
    };
    const std::vector<Caso> casos = {
        // 10 % off 5 × 4,00: 2 of them carry 0,80 of the 2,00.
        {"Orçamento -> Venda", "os", "3", "Orçamento", "OR-00000095/a0", 5, 4, 2, 0, "2,0,0,0,0.5", 18,
         "2|7.2|0.8|0|0|0|0.2", "3|10.8|1.2|0|0|0|0.3"},
        // A supplier order of 10 × 3,00 with 3,00 off, IPI and freight: 3 received.
        {"Pedido Fornecedor -> Compra", "venda", "9", "Pedido para Fornecedor", "PF-00000096/a0", 10, 3, 0, 3,
         "3,1,2,1,0", 27, "3|8.1|0.9|0.3|0.6|0.3|0", "7|18.9|2.1|0.7|1.4|0.7|0"},
        // A third of 10,00: the cents add up.
        {"Pré-Pedido -> Venda", "venda", "D", "Pré-Pedido", "PP-00000097/a0", 3, 10.0 / 3, 0, 1, "0,0,0,0,0",
         10, "1|3.33|0|0|0|0|0", "2|6.67|0|0|0|0|0"},
    };
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=50");
        const QString recno =
            documento(c.tabela, c.tipo, c.numero, {{"P1", c.qtde, c.preco, c.altura, c.cancelado}});
        const QString det = c.tabela == "os" ? "osdet" : "vendadet";
        const QStringList v = c.valores.split(',');
        db->exec("update " + det + " set total=" + QString::number(c.total) + ",vldesconto=" + v[0] +
                 ",vlacrescimo=" + v[1] + ",vlipi=" + v[2] + ",valorfrete=" + v[3] + ",vlcomissao=" + v[4] +
                 " where numero='" + c.numero + "'");
        const PedidoConversao p = pedido(c.opcao, c.tabela, recno, c.tipoNome);
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        const auto linha = [&](const QString& tabela, const QString& numero) {
            return value(
                "select concat_ws('|',cast(qtde as double),cast(total as double),cast(vldesconto as "
                "double),cast(vlacrescimo as double),cast(vlipi as double),cast(valorfrete as double),"
                "cast(vlcomissao as double)) from " +
                tabela + " where numero='" + numero + "'");
        };
        EXPECT_EQ(linha("vendadet", p.numeroNovo), c.novo) << c.opcao.toStdString();
        EXPECT_EQ(linha(det, c.numero), c.resta) << c.opcao.toStdString();
    }

    // The item's PIS, COFINS and ICMS bases and values are the line's too: 3 of 10 received.
    db->exec("update estoque set saldo=50");
    const QString recno = documento("venda", "9", "PF-00000098/a0", {{"P1", 10, 3, 0, 3}});
    db->exec("update vendadet set piscst='01',pisvbc=30,pisvpis=0.5,cofvbc=30,cofvcofins=2.3,valorbcicms=30,"
             "valoricms=5.4 where numero='PF-00000098/a0'");
    const PedidoConversao p = pedido("Pedido Fornecedor -> Compra", "venda", recno, "Pedido para Fornecedor");
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
    const auto tributos = [&](const QString& numero) {
        QStringList v;
        for (const char* c : {"pisvbc", "pisvpis", "cofvbc", "cofvcofins", "valorbcicms", "valoricms"})
            v << QString::number(
                value(QString("select ") + c + " from vendadet where numero='" + numero + "'").toDouble());
        return v.join('|');
    };
    EXPECT_EQ(tributos(p.numeroNovo), "9|0.15|9|0.69|9|1.62");
    EXPECT_EQ(tributos("PF-00000098/a0"), "21|0.35|21|1.61|21|3.78");
}

// The header's discount and surcharge go with the value converted: a document that takes part
// of the source takes their share, to the cent, and the source keeps the rest with a total that
// follows what it still holds, so the two add up to what the source gave; a whole conversion
// takes them whole, and a source kept whole keeps them whole too.
TEST_F(ConversaoMovimentoTest, HeaderDiscountAndSurchargeAreSharedByTheValueConverted)
{
    const QString log = NomeTabelaLogDe(DataHoje());
    db->exec("create table if not exists " + log +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    struct Caso
    {
        QString opcao, tabela, tipo, tipoNome, numero;
        std::vector<std::tuple<QString, double, double, double, double>> itens;
        bool manter;
        QString desconto, acrescimo; // the source header's
        QString novo;                // "descontototal|acrescimototal|total" of the new document
        QString origem;              // the same of the source afterwards; empty: it left
    };
    const std::vector<Caso> casos = {
        // 2 of 5 × 4,00 beside 7,00: 8 of 27 converted.
        {"Orçamento -> Venda",
         "os",
         "3",
         "Orçamento",
         "OR-00000120/a0",
         {{"P1", 5, 4, 2, 0}, {"P2", 1, 7, 0, 0}},
         false,
         "3",
         "1",
         "0.89|0.3|7.41",
         "2.11|0.7|17.59"},
        // 3 of 10 × 3,00 and all of 2 × 7,00 received: 23 of 44.
        {"Pedido Fornecedor -> Compra",
         "venda",
         "9",
         "Pedido para Fornecedor",
         "PF-00000121/a0",
         {{"P1", 10, 3, 0, 3}, {"P2", 2, 7, 0, 2}},
         false,
         "5",
         "0.5",
         "2.61|0.26|20.65",
         "2.39|0.24|18.85"},
        // The balance holds 10 of the 20 the second item asks: it stays, 20 of 160 converted.
        {"Pré-Pedido -> Venda",
         "venda",
         "D",
         "Pré-Pedido",
         "PP-00000122/a0",
         {{"P1", 4, 5, 0, 0}, {"P2", 20, 7, 0, 0}},
         false,
         "8",
         "1.6",
         "1|0.2|19.2",
         "7|1.4|134.4"},
        {"Orçamento -> Venda",
         "os",
         "3",
         "Orçamento",
         "OR-00000123/a0",
         {{"P1", 2, 5, 0, 0}, {"P2", 1, 7, 0, 0}},
         true,
         "2",
         "1",
         "2|1|16",
         "2|1|16"},
        {"Orçamento -> Venda",
         "os",
         "3",
         "Orçamento",
         "OR-00000124/a0",
         {{"P1", 2, 5, 0, 0}, {"P2", 1, 7, 0, 0}},
         false,
         "2",
         "1",
         "2|1|16",
         ""},
    };
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=10");
        const QString recno = documento(c.tabela, c.tipo, c.numero, c.itens);
        double total = c.acrescimo.toDouble() - c.desconto.toDouble();
        for (const auto& item : c.itens)
            total += std::get<1>(item) * std::get<2>(item);
        db->exec("update " + c.tabela + " set descontototal=" + c.desconto + ",acrescimototal=" +
                 c.acrescimo + ",total=" + QString::number(total) + " where recno=" + recno);
        PedidoConversao p = pedido(c.opcao, c.tabela, recno, c.tipoNome);
        p.manterOrigem = c.manter;
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        const auto cabecalho = [&](const QString& tabela, const QString& numero) {
            return value("select concat_ws('|',cast(descontototal as double),cast(acrescimototal as double),"
                         "cast(total as double)) from " +
                         tabela + " where numero='" + numero + "'");
        };
        EXPECT_EQ(cabecalho("venda", p.numeroNovo), c.novo) << c.numero.toStdString();
        EXPECT_EQ(cabecalho(c.tabela, c.numero), c.origem) << c.numero.toStdString();
    }
}

// An item in a related unit (a box of 12) moves and asks the stock for what it holds, as the
// document's own postings and the stock count take it.
TEST_F(ConversaoMovimentoTest, ItemInARelatedUnitMovesTheProductsOwnUnits)
{
    struct Caso
    {
        QString numero;
        double relacionada, saldo;
        bool convertido;
        double depois; // P1's balance afterwards
    };
    const std::vector<Caso> casos = {
        {"OR-00000130/a0", 0, 30, true, 28},
        {"OR-00000131/a0", 12, 30, true, 6},
        {"OR-00000132/a0", 12, 20, false, 20},
    };
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=" + QString::number(c.saldo) + " where codigo='P1'");
        const QString recno = documento("os", "3", c.numero, {{"P1", 2, 50, 0, 0}});
        db->exec("update osdet set qtderelacionada=" + QString::number(c.relacionada) + " where numero='" +
                 c.numero + "'");
        const ResultadoConversao r =
            ConverterMovimento(QvDbGlobal().Rede, pedido("Orçamento -> Venda", "os", recno, "Orçamento"));
        EXPECT_EQ(r.convertido, c.convertido) << c.numero.toStdString();
        if (!c.convertido) {
            EXPECT_EQ(r.mensagem,
                      "O ítem [PRODUTO P1] não tem saldo suficiente em estoque conversão abortada.");
        }
        EXPECT_EQ(saldo("P1"), c.depois) << c.numero.toStdString();
    }
}

// A quote turned into a reservation reserves the product's own units, as the reservation's items
// take them from the balance and the reserved quantities are counted again from them.
TEST_F(ConversaoMovimentoTest, QuoteReservedInARelatedUnitReservesTheProductsOwnUnits)
{
    struct Caso
    {
        QString numero;
        double relacionada, reservado;
    };
    const std::vector<Caso> casos = {{"OR-00000135/a0", 0, 2}, {"OR-00000136/a0", 12, 24}};
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=100,reservado=0 where codigo='P1'");
        const QString recno = documento("os", "3", c.numero, {{"P1", 2, 50, 0, 0}});
        db->exec("update osdet set qtderelacionada=" + QString::number(c.relacionada) + " where numero='" +
                 c.numero + "'");
        PedidoConversao p = pedido("Orçamento -> Reserva", "os", recno, "Orçamento");
        p.diasReserva = 5;
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(value("select cast(reservado as double) from estoque where codigo='P1'").toDouble(),
                  c.reservado)
            << c.numero.toStdString();
        EXPECT_EQ(saldo("P1"), 100 - c.reservado) << c.numero.toStdString();
        db->exec("delete from vendadet");
        db->exec("delete from venda");
    }
}

// A converted item's batch moves with its stock: a purchase brings it in (recording a new batch),
// a sale takes it out; a batch not recorded leaves the sold item, as it leaves a document's own.
TEST_F(ConversaoMovimentoTest, ConvertedItemsBatchMovesWithItsStock)
{
    struct Caso
    {
        QString opcao, tabela, tipo, tipoNome, numero, lote;
        double qtde, cancelado;
        QString lotes; // "lote:saldo" of P1's batches afterwards
        QString novo;  // the new item's batch
    };
    const std::vector<Caso> casos = {
        {"Pedido Fornecedor -> Compra", "venda", "9", "Pedido para Fornecedor", "PF-00000140/a0", "L5", 10, 4,
         "L5:4,L6:5", "L5"},
        {"Orçamento -> Venda", "os", "3", "Orçamento", "OR-00000141/a0", "L6", 2, 0, "L5:4,L6:3", "L6"},
        {"Orçamento -> Venda", "os", "3", "Orçamento", "OR-00000142/a0", "L7", 1, 0, "L5:4,L6:3", ""},
    };
    db->exec("delete from validade");
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L6',5)");
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=50");
        const QString recno = documento(c.tabela, c.tipo, c.numero, {{"P1", c.qtde, 3, 0, c.cancelado}});
        db->exec("update " + QString(c.tabela == "os" ? "osdet" : "vendadet") + " set lote='" + c.lote +
                 "' where numero='" + c.numero + "'");
        const PedidoConversao p = pedido(c.opcao, c.tabela, recno, c.tipoNome);
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(
            value("select group_concat(concat(lote,':',cast(saldo as double)) order by lote) from validade"),
            c.lotes)
            << c.numero.toStdString();
        EXPECT_EQ(value("select lote from vendadet where numero='" + p.numeroNovo + "'"), c.novo)
            << c.numero.toStdString();
    }
}

TEST_F(ConversaoMovimentoTest, ReservationBecomesASaleInPlace)
{
    const QString rs = documento("venda", "H", "RS-00000001/a0", {{"P1", 1, 5, 0, 0}});
    db->exec(
        "insert into vendadet (empresa,numero,tipo,codigo,qtde) values ('LOJA','RS-00000001/a0','R','P2',1)");
    const double antes = saldo("P1");
    PedidoConversao p = pedido("Reserva -> Venda", "venda", rs, "Reserva");
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(
        value("select concat(numero,'|',tipo,'|',placa,'|',data=curdate()) from venda where recno=" + rs),
        p.numeroNovo + "|1|RS-00000001/a0|1");
    EXPECT_EQ(
        value("select group_concat(tipo order by tipo) from vendadet where numero='" + p.numeroNovo + "'"),
        "1,R");
    EXPECT_EQ(saldo("P1"), antes) << "the reservation's stock stays as it was";
}

// The serials picked for a quote's item go with the item when it leaves the quote (a whole
// conversion, or the item taken whole by a partial one), onto this machine's new document; a quote
// kept whole keeps them.
TEST_F(ConversaoMovimentoTest, SerialsPickedForAnItemFollowItOutOfTheQuote)
{
    struct Caso
    {
        const char* nome;
        bool manter;
        QString marcado; // the code of the item marked "*"; empty: none
        QString novos;   // the serials of the new document, "maquina:serial"
        QString ficam;   // the serials left with the quote
    };
    const std::vector<Caso> casos = {
        {"inteiro", false, "", "a0:S1,a0:S2,a0:S3", ""},
        {"mantido", true, "", "", "S1,S2,S3"},
        {"parcial", false, "P1", "a0:S1,a0:S2", "S3"},
    };
    int n = 40;
    for (const auto& c : casos) {
        const QString numero = "OR-000000" + QString::number(n++) + "/a0";
        const QString recno = documento("os", "3", numero, {{"P1", 2, 5, 0, 0}, {"P2", 1, 7, 0, 0}});
        for (const auto& [codigo, serial] :
             {std::pair{"P1", "S1"}, std::pair{"P1", "S2"}, std::pair{"P2", "S3"}})
            db->exec(
                QString("insert into serievn (empresa,numero,codigo,codigobarra,maquina) values ('LOJA','") +
                numero + "','" + codigo + "','" + serial + "','b9')");
        if (!c.marcado.isEmpty())
            db->exec("update osdet set converte='*' where numero='" + numero + "' and codigo='" + c.marcado +
                     "'");
        PedidoConversao p = pedido("Orçamento -> Venda", "os", recno, "Orçamento");
        p.manterOrigem = c.manter;
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido) << c.nome;
        EXPECT_EQ(
            value("select group_concat(concat(maquina,':',codigobarra) order by codigobarra) from serievn "
                  "where numero='" +
                  p.numeroNovo + "'"),
            c.novos)
            << c.nome;
        EXPECT_EQ(value("select group_concat(codigobarra order by codigobarra) from serievn where numero='" +
                        numero + "'"),
                  c.ficam)
            << c.nome;
    }
}

// A document renumbered in place keeps its items' serial numbers and grid quantities: they follow
// the new number, and another document's stay where they are.
TEST_F(ConversaoMovimentoTest, DocumentRenumberedInPlaceKeepsItsSerialsAndGrid)
{
    struct Caso
    {
        QString opcao, tipo, tipoNome, numero;
    };
    const std::vector<Caso> casos = {
        {"Reserva -> Venda", "H", "Reserva", "RS-00000031/a0"},
        {"Reserva -> Pedido", "H", "Reserva", "RS-00000032/a0"},
        {"Pedido Cliente -> Venda", "6", "Pedido Cliente", "PD-00000033/a0"},
    };
    for (const auto& c : casos) {
        const QString recno = documento("venda", c.tipo, c.numero, {{"P1", 2, 5, 0, 0}});
        for (const QString& numero : {c.numero, QString("VN-00000099/a0")}) {
            db->exec("insert into serievn (empresa,numero,codigo,codigobarra,maquina) values ('LOJA','" +
                     numero + "','P1','S-" + numero + "','a0')");
            db->exec("insert into grademovimento (empresa,numero,maquina,codigo,id_grade,tipo,qtde) values "
                     "('LOJA','" +
                     numero + "','a0','P1','1','" + c.tipo + "','2')");
        }
        const PedidoConversao p = pedido(c.opcao, "venda", recno, c.tipoNome);
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido) << c.opcao.toStdString();
        EXPECT_EQ(value("select group_concat(codigobarra) from serievn where numero='" + p.numeroNovo + "'"),
                  "S-" + c.numero)
            << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from grademovimento where numero='" + p.numeroNovo + "'"), 1)
            << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from serievn where numero='" + c.numero + "'"), 0)
            << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from serievn where numero='VN-00000099/a0'"), 1)
            << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from grademovimento where numero='VN-00000099/a0'"), 1)
            << c.opcao.toStdString();
        db->exec("delete from serievn");
        db->exec("delete from grademovimento");
    }
}

// Refusals and failures leave the source and the stock exactly as they were.
TEST_F(ConversaoMovimentoTest, RefusalsAndFailuresLeaveEverythingAsItWas)
{
    const QString orc = documento("os", "3", "OR-00000020/a0", {{"P1", 4, 5, 0, 0}});
    const auto estado = [&] {
        return value("select concat((select count(*) from venda),'/',(select count(*) from vendadet),'/',"
                     "(select count(*) from osdet),'/',(select saldo+0 from estoque where codigo='P1'))");
    };
    const QString antes = estado();

    // Not enough stock.
    PedidoConversao semSaldo = pedido("Orçamento -> Venda", "os", orc, "Orçamento");
    db->exec("update osdet set qtde=40 where numero='OR-00000020/a0'");
    semSaldo.assinatura = AssinaturaOrigem(QvDbGlobal().Rede, "os", orc);
    EXPECT_EQ(ConverterMovimento(QvDbGlobal().Rede, semSaldo).mensagem,
              "O ítem [PRODUTO P1] não tem saldo suficiente em estoque conversão abortada.");
    db->exec("update osdet set qtde=4 where numero='OR-00000020/a0'");

    // A pre-order already turned into a single sale.
    const QString pp = documento("venda", "D", "PP-00000021/a0", {{"P1", 1, 5, 0, 0}});
    db->exec("update venda set nf='VN-00000009/a0' where recno=" + pp);
    const ResultadoConversao unica =
        ConverterMovimento(QvDbGlobal().Rede, pedido("Pré-Pedido -> Venda Única", "venda", pp, "Pré-Pedido"));
    EXPECT_EQ(unica.mensagem, "ANA este Pré-Pedido ja foi convertido !!!");
    EXPECT_EQ(unica.titulo + "|" + unica.tipo, "Atenção !!!|OK");
    db->exec("delete from vendadet where numero='PP-00000021/a0'");
    db->exec("delete from venda where recno=" + pp);

    // A negative credit limit.
    db->exec("insert into cliente (fantasia,limitecredito) values ('FULANO',-1)");
    EXPECT_EQ(
        ConverterMovimento(QvDbGlobal().Rede, pedido("Orçamento -> Venda", "os", orc, "Orçamento")).mensagem,
        "O cliente está com limite de crédito negativo não será possível fazer conversão !!!");
    db->exec("delete from cliente");

    // The server fails the last statement of the unit: nothing of it stays.
    FaultInjection::add(
        {"update venda set total", "Table 'venda' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(ConverterMovimento(QvDbGlobal().Rede, pedido("Orçamento -> Venda", "os", orc, "Orçamento")),
                 SqlError);
    FaultInjection::clear();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(count("select count(*) from os where recno=" + orc), 1);
}

// Two workstations convert the same quote at once, each on a connection of its own: the source
// rows are locked, so one converts and the other is told the quote changed; stock moves once.
TEST_F(ConversaoMovimentoTest, TwoWorkstationsConvertingOneQuoteOnlyOneSucceeds)
{
    for (const char* opcao : {"Orçamento -> Venda", "Orçamento -> Pedido"}) {
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec("update estoque set saldo=10");
        const QString orc = documento("os", "3", "OR-00000030/a0", {{"P1", 2, 5, 0, 0}, {"P2", 1, 7, 0, 0}});
        // Items that carry their PIS/COFINS: the recount runs on the shared connection, which
        // these two workstations do not use.
        db->exec("update osdet set piscst='01'");
        PedidoConversao a = pedido(opcao, "os", orc, "Orçamento");
        PedidoConversao b = pedido(opcao, "os", orc, "Orçamento");
        b.maquina = "b0";
        ResultadoConversao ra, rb;
        const auto estacao = [this](const PedidoConversao& p, ResultadoConversao& r) {
            const auto conexao = db->connect();
            r = ConverterMovimento(*conexao, p);
        };
        std::thread ta(estacao, std::cref(a), std::ref(ra));
        std::thread tb(estacao, std::cref(b), std::ref(rb));
        ta.join();
        tb.join();
        EXPECT_NE(ra.convertido, rb.convertido) << opcao;
        const ResultadoConversao& recusada = ra.convertido ? rb : ra;
        EXPECT_TRUE(recusada.mensagem.contains("outra estação")) << recusada.mensagem.toStdString();
        EXPECT_EQ(count("select count(*) from venda where tipo<>'3'"), 1) << opcao;
        EXPECT_EQ(count("select count(*) from vendadet"), 2) << opcao;
        EXPECT_EQ(saldo("P1"), 8) << opcao;
        db->exec("delete from venda");
        db->exec("delete from vendadet");
    }
}

// A quote turned into a service order, with the option on, orders from the supplier what the
// balance left after the item cannot cover; a balance that covers it orders nothing.
TEST_F(ConversaoMovimentoTest, ServiceOrderShortfallGoesToAnAutomaticSupplierOrder)
{
    const struct
    {
        double saldo;
        bool opcao;
        double saldoDepois;
        QString pedido; // "qtde/total" of the order's item; empty: no order
    } casos[] = {{5, true, 1, "3/15"}, {-2, true, -6, "4/20"}, {8, true, 4, ""}, {5, false, 1, ""}};
    int n = 0;
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=" + QString::number(c.saldo) + " where codigo='P1'");
        const QString orc =
            documento("os", "3", "OR-0000004" + QString::number(n++) + "/a0", {{"P1", 4, 6, 0, 0}});
        PedidoConversao p = pedido("Orçamento -> Ordem de Serviço", "os", orc, "Orçamento");
        p.estoqueNegativo = true;
        p.pedidoFornecedorAutomatico = c.opcao;
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(saldo("P1"), c.saldoDepois) << c.saldo;
        EXPECT_EQ(r.pedidoFornecedor.isEmpty(), c.pedido.isEmpty()) << c.saldo;
        if (c.pedido.isEmpty()) {
            EXPECT_EQ(count("select count(*) from venda where tipo='9'"), 0) << c.saldo;
            continue;
        }
        EXPECT_EQ(
            value("select concat(cliente,'|',placa,'|',cast(total as double)) from venda where numero='" +
                  r.pedidoFornecedor + "' and tipo='9'"),
            "Defina nome do Fornecedor|" + p.numeroNovo + "|" + c.pedido.section('/', 1));
        EXPECT_EQ(
            value("select concat(codigo,':',cast(qtde as double),'/',cast(total as double)) from vendadet "
                  "where tipo='9' and numero='" +
                  r.pedidoFornecedor + "'"),
            "P1:" + c.pedido);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
    }
}

// A supplier order turned into a purchase moves the product's cost as an entered purchase does
// (once: a later save of the purchase applies nothing again), names the supplier and takes the
// price as the purchase price when the options say so.
TEST_F(ConversaoMovimentoTest, PurchaseMovesTheProductCostsOnce)
{
    for (const bool opcoes : {true, false}) {
        db->exec("delete from cfblob");
        db->exec("update estoque set precocusto=2,customedio=2,precocompra=5,fornecedor='ANTIGO',"
                 "atualizado='2020-01-01' where codigo='P1'");
        if (opcoes)
            opcao("CustoMudaValor");
        const QString ped = documento("venda", "9", opcoes ? "PF-00000051/a0" : "PF-00000052/a0",
                                      {{"P1", 2, 3, 0, 0}}, "DISTRIBUIDORA");
        PedidoConversao p = pedido("Pedido Fornecedor -> Compra", "venda", ped, "Pedido para Fornecedor");
        p.compraAlteraFornecedor = opcoes;
        p.compraMudaValor = opcoes;
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
        const auto produto = [&] {
            return value("select concat_ws('|',cast(precocusto as double),cast(customedio as double),"
                         "fornecedor,cast(precocompra as double),atualizado=curdate()) from estoque "
                         "where codigo='P1'");
        };
        EXPECT_EQ(produto(), opcoes ? "3|2.5|DISTRIBUIDORA|3|1" : "2|2|ANTIGO|5|1") << opcoes;
        const QString depois = produto();
        arq->TabelaMovimento = "venda";
        arq->TabelaDetalhe = "vendadet";
        arq->RecalcularCusto("LOJA", p.numeroNovo,
                             value("select recno from venda where numero='" + p.numeroNovo + "'"));
        EXPECT_EQ(produto(), depois) << "a later save applies the cost again";
    }
}

// What follows a converted item: its serial leaves the serials in stock, its grid quantities
// are moved (copied when the quote is kept), and an item without PIS/COFINS gets its product's.
TEST_F(ConversaoMovimentoTest, SerialsGridAndPisCofinsFollowTheNewItem)
{
    db->exec("update estoque set piscst='01',cofcst='01' where codigo='P1'");
    db->exec(
        "insert into tribpiscofins (empresa,codigo,isento,valorpis,aliquotapis,valorcofins,aliquotacofins,"
        "valorpisst,aliquotapisst,valorcofinsst,aliquotacofinsst) values ('','01','N',0,1.65,0,7.6,0,0,0,0)");
    for (const bool manter : {false, true}) {
        const QString numero = manter ? "OR-00000061/a0" : "OR-00000060/a0";
        // The product listed twice: its grid rows follow the first item only, never twice.
        const QString orc = documento("os", "3", numero, {{"P1", 2, 5, 0, 0}, {"P1", 1, 5, 0, 0}});
        db->exec("update osdet set codigofornecedor='SER1' where numero='" + numero + "'");
        db->exec("insert into serie (empresa,codigobarra,codigo) values "
                 "('LOJA','SER1','P1'),('LOJA','SER9','P1')");
        db->exec("insert into grademovimento (empresa,numero,maquina,codigo,id_grade,tipo,qtde) values "
                 "('LOJA','" +
                 numero + "','a0','P1',7,'3',1),('LOJA','" + numero + "','a0','P1',8,'3',1)");
        PedidoConversao p = pedido("Orçamento -> Venda", "os", orc, "Orçamento");
        p.manterOrigem = manter;
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
        const QString item = value("select min(recno) from vendadet where numero='" + p.numeroNovo + "'");
        EXPECT_EQ(value("select group_concat(codigobarra) from serie"), "SER9") << manter;
        EXPECT_EQ(value("select group_concat(concat(id_grade,':',id_vendadet,':',tipo,':',maquina) order by "
                        "id_grade) "
                        "from grademovimento where numero='" +
                        p.numeroNovo + "'"),
                  "7:" + item + ":1:a0,8:" + item + ":1:a0")
            << manter;
        EXPECT_EQ(count("select count(*) from grademovimento where numero='" + numero + "'"), manter ? 2 : 0)
            << manter;
        EXPECT_EQ(
            value("select concat(piscst,'/',cast(pisppis as double),'/',cofcst) from vendadet where recno=" +
                  item),
            "01/1.65/01");
        db->exec("delete from serie");
    }
    // A purchase brings serials in: converting a supplier order leaves them alone.
    db->exec("insert into serie (empresa,codigobarra,codigo) values ('LOJA','SER2','P1')");
    const QString ped = documento("venda", "9", "PF-00000062/a0", {{"P1", 1, 5, 0, 0}});
    db->exec("update vendadet set codigofornecedor='SER2' where numero='PF-00000062/a0'");
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, pedido("Pedido Fornecedor -> Compra", "venda", ped,
                                                             "Pedido para Fornecedor"))
                    .convertido);
    EXPECT_EQ(count("select count(*) from serie where codigobarra='SER2'"), 1);
}

// A reservation turned into an order or a sale gives its goods back to the free stock: the
// reserved quantities are counted again from the reservations left, so a sale does not hold its
// goods as both sold and reserved.
TEST_F(ConversaoMovimentoTest, ReservationTurnedIntoAnOrderNoLongerHoldsItsGoods)
{
    int n = 71;
    for (const char* opcao : {"Reserva -> Pedido", "Reserva -> Venda"}) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const QString rs1 =
            documento("venda", "H", "RS-000000" + QString::number(n++) + "/a0", {{"P1", 2, 5, 0, 0}});
        documento("venda", "H", "RS-000000" + QString::number(n++) + "/a0", {{"P1", 3, 5, 0, 0}});
        db->exec("update venda set pedidofim='2027-01-01',data='2026-12-01'");
        db->exec("update estoque set reservado=5 where codigo='P1'");
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, pedido(opcao, "venda", rs1, "Reserva")).convertido)
            << opcao;
        EXPECT_EQ(value("select cast(reservado as double) from estoque where codigo='P1'"), "3") << opcao;
    }
}

// The new document's total carries the substitution ICMS of its items. With the withheld ICMS
// on, the figure of the new document's own tax computation replaces the plain item sum, which
// also counts an item whose situation code has no substitution.
TEST_F(ConversaoMovimentoTest, WithheldIcmsTotalComesFromTheNewDocumentsTaxes)
{
    for (const bool retido : {false, true}) {
        const QString numero = retido ? "OR-00000081/a0" : "OR-00000080/a0";
        const QString orc = documento("os", "3", numero, {{"P1", 1, 100, 0, 0}, {"P2", 1, 100, 0, 0}});
        db->exec("update osdet set icms=0,sittrib=if(codigo='P1','010','000'),icmssubstituicao=18,mva=0.4 "
                 "where numero='" +
                 numero + "'");
        PedidoConversao p = pedido("Orçamento -> Venda", "os", orc, "Orçamento");
        p.icmsRetido = retido;
        ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
        EXPECT_NEAR(value("select total from venda where numero='" + p.numeroNovo + "'").toDouble(),
                    retido ? 225.2 : 250.4, 1e-9)
            << "18% of 140 over " << (retido ? "the item with substitution" : "both items");
    }
}

} // namespace

// While the items are written, an item the balance no longer covers is left out, logged and
// told, and the run goes on; what was left out stays in the source to be served. With
// negative stock allowed nothing is left out.
TEST_F(ConversaoMovimentoTest, ItemTheBalanceNoLongerCoversIsLeftOutLoggedAndKept)
{
    const QString log = NomeTabelaLogDe(DataHoje());
    db->exec("create table if not exists " + log +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    db->exec("delete from " + log);
    struct Caso
    {
        QString opcao, tabela, tipo, tipoNome;
        std::vector<std::tuple<QString, double, double, double, double>> itens;
        bool estoqueNegativo;
        int convertidos; // items of the new document
        double saldoP1;  // after the run
        int ficam;       // items left in the source
    };
    const std::vector<Caso> casos = {
        // A pre-order is not checked before the run: the second product has 10 of 20.
        {"Pré-Pedido -> Venda",
         "venda",
         "D",
         "Pré-Pedido",
         {{"P1", 4, 5, 0, 0}, {"P2", 20, 7, 0, 0}},
         false,
         1,
         6,
         1},
        // A quote listing one product twice passes the check before the run, line by line; the
        // second line finds what the first one left.
        {"Orçamento -> Venda",
         "os",
         "3",
         "Orçamento",
         {{"P1", 6, 5, 0, 0}, {"P1", 6, 5, 0, 0}},
         false,
         1,
         4,
         1},
        {"Pré-Pedido -> Venda",
         "venda",
         "D",
         "Pré-Pedido",
         {{"P1", 4, 5, 0, 0}, {"P2", 20, 7, 0, 0}},
         true,
         2,
         6,
         0},
    };
    int n = 30;
    for (const auto& c : casos) {
        db->exec("update estoque set saldo=10");
        const QString numero = (c.tipo == "D" ? "PP-000000" : "OR-000000") + QString::number(n++) + "/a0";
        const QString recno = documento(c.tabela, c.tipo, numero, c.itens);
        PedidoConversao p = pedido(c.opcao, c.tabela, recno, c.tipoNome);
        p.estoqueNegativo = c.estoqueNegativo;
        const QString logsDaOpcao =
            "select count(*) from " + log + " where operacao=" + ColocarAspas("Conversão " + c.opcao);
        const int logsAntes = count(logsDaOpcao);
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        const QString det = c.tabela == "os" ? "osdet" : "vendadet";
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + p.numeroNovo + "'"), c.convertidos)
            << c.opcao.toStdString();
        EXPECT_EQ(saldo("P1"), c.saldoP1) << c.opcao.toStdString();
        EXPECT_EQ(count("select count(*) from " + det + " where numero='" + numero + "'"), c.ficam);
        EXPECT_EQ(count("select count(*) from " + c.tabela + " where numero='" + numero + "'"),
                  c.ficam > 0 ? 1 : 0);
        const int faltas = int(c.itens.size()) - c.convertidos;
        ASSERT_EQ(r.avisos.size(), faltas);
        EXPECT_EQ(count(logsDaOpcao), logsAntes + faltas);
        if (faltas) {
            const QString codigo = std::get<0>(c.itens.back());
            EXPECT_EQ(r.avisos[0],
                      "ANA não existe saldo para  [PRODUTO " + codigo +
                          "] nao será feita conversão desse ítem foi gerado log da ocorrência !!!");
            EXPECT_TRUE(value("select detalhe from " + log + " order by recno desc limit 1")
                            .endsWith("\n[" + p.numeroNovo + "] Ítem " + codigo +
                                      " não foi convertido por falta de saldo !!!"));
        }
    }

    // Nothing converted: the run is refused, the refusal of the item logged all the same.
    db->exec("update estoque set saldo=1");
    const QString recno = documento("venda", "D", "PP-00000040/a0", {{"P1", 4, 5, 0, 0}});
    const ResultadoConversao r =
        ConverterMovimento(QvDbGlobal().Rede, pedido("Pré-Pedido -> Venda", "venda", recno, "Pré-Pedido"));
    EXPECT_FALSE(r.convertido);
    EXPECT_EQ(r.mensagem, "ANA nenhum ítem atendeu ao processo de conversão, operação não foi executada !!!");
    EXPECT_EQ(r.titulo + "|" + r.tipo, "Atenção|OK");
    EXPECT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(count("select count(*) from vendadet where numero='PP-00000040/a0'"), 1);
    EXPECT_TRUE(value("select detalhe from " + log + " order by recno desc limit 1")
                    .endsWith("] Ítem P1 não foi convertido por falta de saldo !!!"));
}

// With similar numbering a quote turned into a service order keeps its digits; when a service
// order already has them a number is drawn. Without the option the counter always decides.
TEST_F(ConversaoMovimentoTest, ServiceOrderKeepsTheQuotesDigitsWithSimilarNumbering)
{
    const QString recno = documento("os", "3", "OR-00000060/a0", {{"P1", 1, 5, 0, 0}});
    const OpcaoConversao& os = *OpcaoPorTexto("Orçamento -> Ordem de Serviço");
    EXPECT_EQ(NumeroConversao(os, "LOJA", "OR-00000060/a0", true), "OS-00000060/a0");
    EXPECT_EQ(NumeroConversao(*OpcaoPorTexto("Orçamento -> Adesão"), "LOJA", "OR-00000060/a0", true),
              "OS-00000060/a0");
    EXPECT_NE(NumeroConversao(os, "LOJA", "OR-00000060/a0", false), "OS-00000060/a0");
    EXPECT_NE(NumeroConversao(*OpcaoPorTexto("Orçamento -> Venda"), "LOJA", "OR-00000060/a0", true).left(3),
              "OS-");

    PedidoConversao p = pedido("Orçamento -> Ordem de Serviço", "os", recno, "Orçamento");
    p.manterOrigem = true;
    p.numeroNovo = NumeroConversao(os, "LOJA", "OR-00000060/a0", true);
    ASSERT_TRUE(ConverterMovimento(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(count("select count(*) from os where tipo='0' and numero='OS-00000060/a0'"), 1);
    // Converted again (the quote was kept): the digits are taken, a number is drawn.
    const QString outro = NumeroConversao(os, "LOJA", "OR-00000060/a0", true);
    EXPECT_NE(outro, "OS-00000060/a0");
    EXPECT_TRUE(outro.startsWith("OS-")) << outro.toStdString();
    // A number taken meanwhile refuses the conversion, nothing written.
    PedidoConversao tomado = pedido("Orçamento -> Ordem de Serviço", "os", recno, "Orçamento");
    tomado.numeroNovo = "OS-00000060/a0";
    const int antes = count("select count(*) from osdet");
    const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, tomado);
    EXPECT_FALSE(r.convertido);
    EXPECT_EQ(r.mensagem, "O número [OS-00000060/a0] já existe, conversão não executada.");
    EXPECT_EQ(count("select count(*) from osdet"), antes);
}
