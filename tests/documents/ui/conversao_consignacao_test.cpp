#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/conversao_consignacao.h"
#include "documents/conversao_movimento.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// A consigned sale of LOJA (P1 4 x 5, P2 2 x 7, the second flagged for conversion) written
// straight into the tables, and its returns.
class ConversaoConsignacaoTest : public MovimentoTest
{
protected:
    QString consignacao(const QString& numero = "VC-00000001/a0")
    {
        db->exec(
            "insert into venda (empresa,numero,tipo,cliente,vendedor,natureza,data,total,observacao) values "
            "('LOJA','" +
            numero + "','A','FULANO','BIA','5917','2026-12-01',34,'consignado')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,converte,"
                 "sittrib) values ('LOJA','" +
                 numero + "','A','P1','PRODUTO P1',4,5,20,'','00'),('LOJA','" + numero +
                 "','A','P2','PRODUTO P2',2,7,14,'*','00')");
        return value("select recno from venda where numero='" + numero + "'");
    }
    QString recnoItem(const QString& numero, const QString& codigo)
    {
        return value("select recno from vendadet where numero='" + numero + "' and codigo='" + codigo + "'");
    }
    // A return of the consignment with "codigo qtde" lines naming the consigned items.
    QString devolucao(const QString& numero, const QString& consignacao,
                      const std::vector<std::pair<QString, double>>& itens)
    {
        double total = 0;
        for (const auto& [codigo, qtde] : itens) {
            const double preco = codigo == "P1" ? 5 : 7;
            total += qtde * preco;
            db->exec(
                "insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total,classificacaofiscal) "
                "values ('LOJA','" +
                numero + "','B','" + codigo + "'," + QString::number(qtde) + "," + QString::number(preco) +
                "," + QString::number(qtde * preco) + ",'" + recnoItem(consignacao, codigo) + "')");
        }
        db->exec("insert into venda (empresa,numero,tipo,cliente,placa,data,total) values ('LOJA','" +
                 numero + "','B','FULANO','" + consignacao + "','2026-12-05'," + QString::number(total) +
                 ")");
        return value("select recno from venda where numero='" + numero + "'");
    }
    PedidoConsignacao pedido(const QString& recno, const QString& tipo, bool devolucao)
    {
        PedidoConsignacao p;
        p.recnoOrigem = recno;
        p.tipoNovo = tipo;
        p.operador = "ANA";
        p.maquina = "a0";
        NumerosConsignacao(p, "LOJA", devolucao);
        p.assinatura = AssinaturaOrigem(QvDbGlobal().Rede, "venda", recno);
        return p;
    }
    QString itens(const QString& numero)
    {
        return value(
            "select group_concat(concat(codigo,':',cast(qtde as double),'/',cast(total as double),'/',"
            "tipo) order by codigo) from vendadet where numero='" +
            numero + "'");
    }
    QString estado()
    {
        return value("select concat((select count(*) from venda),'/',(select count(*) from vendadet),'/',"
                     "(select group_concat(concat(numero,placa,total)) from venda),'/',"
                     "(select group_concat(coalesce(convertido,'')) from vendadet),'/',"
                     "(select group_concat(documento) from recpag))");
    }
};

// A consigned sale becomes a sale or an order of all its items, also those not flagged; with
// one flagged item every item is marked converted; the internal entry holds the items; the
// consignment then names the new document; no balance moves; a second conversion is refused.
TEST_F(ConversaoConsignacaoTest, ConsignedSaleBecomesASaleOrOrderOnce)
{
    const struct
    {
        const char* tipo;
        const char* mensagem;
    } casos[] = {{"1", "Gerado Venda Número ("}, {"6", "Gerado Pedido Número ("}};
    for (const auto& caso : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const QString recno = consignacao();
        const PedidoConsignacao p = pedido(recno, caso.tipo, false);
        const ResultadoConsignacao r = ConverterConsignacaoVenda(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem) + p.numeroNovo + ") ");
        EXPECT_EQ(itens(p.numeroNovo), QString("P1:4/20/%1,P2:2/14/%1").arg(caso.tipo));
        EXPECT_EQ(
            value("select concat(tipo,'|',placa,'|',cast(total as double),'|',cliente,'|',natureza) from "
                  "venda where numero='" +
                  p.numeroNovo + "'"),
            QString(caso.tipo) + "|VC-00000001/a0|34|FULANO|5917");
        EXPECT_EQ(itens(p.numeroEntrada), "P1:4/20/4,P2:2/14/4");
        EXPECT_EQ(
            value("select concat(tipo,'|',placa,'|',cast(total as double),'|',operador) from venda where "
                  "numero='" +
                  p.numeroEntrada + "'"),
            "4|VC-00000001/a0|34|ANA");
        EXPECT_EQ(value("select placa from venda where recno=" + recno), p.numeroNovo);
        EXPECT_EQ(value("select group_concat(convertido) from vendadet where numero='VC-00000001/a0'"),
                  "*,*");
        EXPECT_EQ(saldo("P1"), 10);
        EXPECT_EQ(saldo("P2"), 10);

        const QString antes = estado();
        const ResultadoConsignacao outra =
            ConverterConsignacaoVenda(QvDbGlobal().Rede, pedido(recno, "1", false));
        EXPECT_FALSE(outra.convertido);
        EXPECT_EQ(outra.mensagem, "ANA, a venda consignada [VC-00000001/a0] já foi convertida em [" +
                                      p.numeroNovo + "], conversão não executada.");
        EXPECT_EQ(estado(), antes);
    }

    // A consignment with a return in progress is settled from the return, never sold whole.
    db->exec("delete from venda");
    db->exec("delete from vendadet");
    const QString recno = consignacao();
    devolucao("CD-00000001/a0", "VC-00000001/a0", {{"P1", 1}});
    const QString antes = estado();
    EXPECT_EQ(ConverterConsignacaoVenda(QvDbGlobal().Rede, pedido(recno, "1", false)).mensagem,
              "ANA não é possível converter pois já existe devolução em andamento [CD-00000001/a0] !!!");
    EXPECT_EQ(estado(), antes);
}

// The sale a consigned sale becomes is charged as the consignment was: its total is the items
// with the header's surcharge less its discount, which it carries; the internal entry holds the
// goods at the items' total.
TEST_F(ConversaoConsignacaoTest, SaleOfAConsignmentKeepsItsDiscountAndSurchargeInTheTotal)
{
    const struct
    {
        double desconto, acrescimo, totalVenda;
    } casos[] = {{4, 1, 31}, {0, 2.5, 36.5}, {0, 0, 34}};
    int n = 60;
    for (const auto& c : casos) {
        const QString numero = "VC-000000" + QString::number(n++) + "/a0";
        const QString recno = consignacao(numero);
        db->exec("update venda set descontototal=" + QString::number(c.desconto) +
                 ",acrescimototal=" + QString::number(c.acrescimo) + " where recno=" + recno);
        const PedidoConsignacao p = pedido(recno, "1", false);
        ASSERT_TRUE(ConverterConsignacaoVenda(QvDbGlobal().Rede, p).convertido);
        EXPECT_EQ(value("select concat_ws('|',cast(total as double),cast(descontototal as double),"
                        "cast(acrescimototal as double)) from venda where numero='" +
                        p.numeroNovo + "'"),
                  QString::number(c.totalVenda) + "|" + QString::number(c.desconto) + "|" +
                      QString::number(c.acrescimo));
        EXPECT_EQ(value("select cast(total as double) from venda where numero='" + p.numeroEntrada + "'"),
                  "34");
    }
}

// A return of all of P1 and half of P2 leaves the customer one P2: the new sale holds only it,
// the entry holds the consigned items, the exit the returned ones, the consignment names the
// new sale and its payments follow. An unrelated item whose fiscal code reads as a consigned
// item's recno does not count as a return.
TEST_F(ConversaoConsignacaoTest, ReturnTurnsWhatTheCustomerKeptIntoASale)
{
    const QString vc = "VC-00000001/a0";
    consignacao(vc);
    const QString cd = devolucao("CD-00000001/a0", vc, {{"P1", 4}, {"P2", 1}});
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,classificacaofiscal) values "
             "('LOJA','VN-00000077/a0','1','P2',1,'" +
             recnoItem(vc, "P2") + "')");
    db->exec("insert into recpag (empresa,documento,tipo,valorprevisto) values ('LOJA','" + vc +
             "-001',2,7)");
    PedidoConsignacao p = pedido(cd, "1", true);
    p.natureza = "5102";
    const ResultadoConsignacao r = ConverterDevolucaoConsignada(QvDbGlobal().Rede, p);
    ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Gerado movimento número (" + p.numeroNovo + ") ");
    EXPECT_EQ(itens(p.numeroNovo), "P2:1/7/1");
    EXPECT_EQ(value("select concat(tipo,'|',placa,'|',cast(total as double),'|',natureza) from venda where "
                    "numero='" +
                    p.numeroNovo + "'"),
              "1|" + vc + "|7|5102");
    EXPECT_EQ(itens(p.numeroEntrada), "P1:4/20/4,P2:2/14/4");
    EXPECT_EQ(itens(p.numeroSaida), "P1:4/20/5,P2:1/7/5");
    EXPECT_EQ(value("select concat(placa,'|',cast(total as double)) from venda where numero='" + vc + "'"),
              p.numeroNovo + "|34");
    EXPECT_EQ(value("select documento from recpag"), p.numeroNovo + "-001");
    EXPECT_EQ(saldo("P1"), 10);
    EXPECT_EQ(saldo("P2"), 10);
}

// What the customer kept of a returned item takes its share of the item's line amounts: the
// line's discount is the whole line's, never one taken off each unit kept.
TEST_F(ConversaoConsignacaoTest, KeptPartOfAnItemTakesItsShareOfTheLine)
{
    const struct
    {
        double devolvido;    // of P1's 4, 10 % off: 18,00 with 2,00 of discount
        const char* mantido; // "qtde/total/vldesconto/vlcomissao" of P1 in the new sale
        double totalVenda;
    } casos[] = {{1, "3/13.5/1.5/0.75", 27.5}, {3, "1/4.5/0.5/0.25", 18.5}, {0, "4/18/2/1", 32}};
    int n = 40;
    for (const auto& c : casos) {
        const QString numero = "VC-000000" + QString::number(n++) + "/a0";
        consignacao(numero);
        db->exec("update vendadet set vldesconto=2,desconto=10,total=18,vlcomissao=1 where numero='" +
                 numero + "' and codigo='P1'");
        const QString dev =
            devolucao("DV-000000" + QString::number(n++) + "/a0", numero,
                      c.devolvido > 0 ? std::vector<std::pair<QString, double>>{{"P1", c.devolvido}}
                                      : std::vector<std::pair<QString, double>>{{"P2", 0}});
        const PedidoConsignacao p = pedido(dev, "1", true);
        const ResultadoConsignacao r = ConverterDevolucaoConsignada(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(value("select concat_ws('/',cast(qtde as double),cast(total as double),cast(vldesconto as "
                        "double),cast(vlcomissao as double)) from vendadet where codigo='P1' and numero='" +
                        p.numeroNovo + "'"),
                  c.mantido)
            << c.devolvido;
        EXPECT_EQ(
            value("select cast(total as double) from venda where numero='" + p.numeroNovo + "'").toDouble(),
            c.totalVenda)
            << c.devolvido;
    }
}

// What the customer kept of a returned consignment carries its share of the consignment's
// discount and surcharge, to the cent, beside the discount given at the settling; the whole of
// them when the customer kept everything.
TEST_F(ConversaoConsignacaoTest, KeptPartTakesItsShareOfTheConsignmentsDiscountAndSurcharge)
{
    const struct
    {
        std::vector<std::pair<QString, double>> devolvidos;
        double desconto, acrescimo, descontoAcerto; // the consignment's header; typed at the settling
        const char* venda;                          // "total|descontototal|acrescimototal" of the new sale
    } casos[] = {
        {{{"P1", 4}, {"P2", 1}}, 3.4, 1.7, 0, "6.65|0.7|0.35"}, // 7 of 34 kept
        {{{"P2", 2}}, 5, 1, 0, "17.65|2.94|0.59"},              // 20 of 34
        {{{"P2", 0}}, 3.4, 1.7, 0, "32.3|3.4|1.7"},             // all of it
        {{{"P1", 4}, {"P2", 1}}, 3.4, 0, 1, "5.3|1.7|0"},       // and 1,00 off at the settling
    };
    int n = 80;
    for (const auto& c : casos) {
        const QString numero = "VC-000000" + QString::number(n++) + "/a0";
        consignacao(numero);
        db->exec("update venda set descontototal=" + QString::number(c.desconto) +
                 ",acrescimototal=" + QString::number(c.acrescimo) + " where numero='" + numero + "'");
        const QString dev = devolucao("DV-000000" + QString::number(n++) + "/a0", numero, c.devolvidos);
        PedidoConsignacao p = pedido(dev, "1", true);
        p.desconto = c.descontoAcerto;
        const ResultadoConsignacao r = ConverterDevolucaoConsignada(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(value("select concat_ws('|',cast(total as double),cast(descontototal as double),"
                        "cast(acrescimototal as double)) from venda where numero='" +
                        p.numeroNovo + "'"),
                  QString(c.venda))
            << numero.toStdString();
    }
}

// An item removed from the consignment (or from its return) stays there as history: neither
// settling sells it, lists it in the internal entry or exit, or counts it in a total.
TEST_F(ConversaoConsignacaoTest, RemovedItemsAreLeftOutOfBothSettlings)
{
    const QString vc = "VC-00000001/a0";
    for (const bool devolvida : {false, true}) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const QString recno = consignacao(vc);
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
                 "('LOJA','" +
                 vc + "','R','P3','PRODUTO P3',1,9,9)");
        const QString cd = devolvida ? devolucao("CD-00000001/a0", vc, {{"P1", 4}}) : QString();
        if (devolvida)
            db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total) values "
                     "('LOJA','CD-00000001/a0','R','P3',1,9,9)");
        const PedidoConsignacao p = pedido(devolvida ? cd : recno, "1", devolvida);
        const ResultadoConsignacao r = devolvida ? ConverterDevolucaoConsignada(QvDbGlobal().Rede, p)
                                                 : ConverterConsignacaoVenda(QvDbGlobal().Rede, p);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();
        EXPECT_EQ(itens(p.numeroNovo), QString(devolvida ? "P2:2/14/1" : "P1:4/20/1,P2:2/14/1")) << devolvida;
        EXPECT_EQ(value("select cast(total as double) from venda where numero='" + p.numeroNovo + "'"),
                  QString(devolvida ? "14" : "34"));
        EXPECT_EQ(itens(p.numeroEntrada), "P1:4/20/4,P2:2/14/4") << devolvida;
        if (devolvida) {
            EXPECT_EQ(itens(p.numeroSaida), "P1:4/20/5");
            EXPECT_EQ(value("select cast(total as double) from venda where numero='" + vc + "'"), "34");
        }
        EXPECT_EQ(value("select tipo from vendadet where numero='" + vc + "' and codigo='P3'"), "R");
    }
}

// Returns add up (2 and 1 of P1 leave 1 kept); a return that names no consignment is refused;
// a failure on the last statement and a second conversion of the same return change nothing.
TEST_F(ConversaoConsignacaoTest, RefusalsAndFailuresLeaveTheConsignmentAsItWas)
{
    const QString vc = "VC-00000001/a0";
    consignacao(vc);
    devolucao("CD-00000001/a0", vc, {{"P1", 2}, {"P2", 2}});
    const QString cd = devolucao("CD-00000002/a0", vc, {{"P1", 1}});
    db->exec("insert into recpag (empresa,documento,tipo,valorprevisto) values ('LOJA','" + vc +
             "-001',2,7)");
    const QString antes = estado();

    const QString orfa = devolucao("CD-00000009/a0", "VC-00000099/a0", {});
    const QString antesOrfa = estado();
    const ResultadoConsignacao semConsignacao =
        ConverterDevolucaoConsignada(QvDbGlobal().Rede, pedido(orfa, "1", true));
    EXPECT_EQ(semConsignacao.mensagem,
              "ANA, a venda consignada [VC-00000099/a0] desta devolução não foi encontrada, conversão não "
              "executada.");
    EXPECT_EQ(estado(), antesOrfa);
    db->exec("delete from venda where recno=" + orfa);
    ASSERT_EQ(estado(), antes);

    FaultInjection::add({"update recpag set documento", "Table 'recpag' is marked as crashed", 1194});
    EXPECT_THROW(ConverterDevolucaoConsignada(QvDbGlobal().Rede, pedido(cd, "6", true)), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(estado(), antes);

    const PedidoConsignacao p = pedido(cd, "6", true);
    ASSERT_TRUE(ConverterDevolucaoConsignada(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(itens(p.numeroNovo), "P1:1/5/6");
    const QString depois = estado();
    const ResultadoConsignacao outra = ConverterDevolucaoConsignada(QvDbGlobal().Rede, pedido(cd, "1", true));
    EXPECT_FALSE(outra.convertido);
    EXPECT_TRUE(outra.mensagem.contains("já foi convertida em [" + p.numeroNovo + "]"))
        << outra.mensagem.toStdString();
    EXPECT_EQ(estado(), depois);
}

// Two workstations settle the same consignment at once, each on a connection of its own: one
// converts, the other is refused, and one sale and one entry exist.
TEST_F(ConversaoConsignacaoTest, TwoWorkstationsSettlingOneConsignmentOnlyOneSucceeds)
{
    const QString recno = consignacao();
    const PedidoConsignacao a = pedido(recno, "1", false);
    PedidoConsignacao b = pedido(recno, "1", false);
    b.maquina = "b0";
    ResultadoConsignacao ra, rb;
    const auto estacao = [this](const PedidoConsignacao& p, ResultadoConsignacao& r) {
        const auto conexao = db->connect();
        r = ConverterConsignacaoVenda(*conexao, p);
    };
    std::thread ta(estacao, std::cref(a), std::ref(ra));
    std::thread tb(estacao, std::cref(b), std::ref(rb));
    ta.join();
    tb.join();
    EXPECT_NE(ra.convertido, rb.convertido) << ra.mensagem.toStdString() << rb.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from venda where tipo='1'"), 1);
    EXPECT_EQ(count("select count(*) from venda where tipo='4'"), 1);
    EXPECT_EQ(count("select count(*) from vendadet where tipo='1'"), 2);
}

} // namespace
