/*
 * Checks what cancelling a stored movement does to the database: rows are written with plain SQL,
 * CancelarMovimento is called, and the tables are read back. The excluir flag picks the path,
 * either undoing the movement with its payments, stock and linked documents, or moving it to a new
 * number and leaving the balances alone. The refusal texts are checked through RecusaCancelamento,
 * apart from the cancellation itself. One case runs a cancellation against a conversion on a
 * second connection, and a disabled one times both against the movement writer. The fixture's
 * sale, its recno and its hand-set balances are the starting point for the cancellation cases.
 */
#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/cancelamento_movimento.h"
#include "documents/conversao_movimento.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// A saved sale "VN-00000001/a0" of 2 × P1 (its stock already taken), with an instalment, a cash
// entry and an internal exit made for it.
class CancelamentoMovimentoTest : public MovimentoTest
{
protected:
    const QString numero = "VN-00000001/a0";
    // Key of the sale's header row. The tests look the row up by it after a cancellation, because
    // the row stays while its numero is replaced by the cancelled one.
    QString recno;
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself before it touches the database.
        if (IsSkipped())
            return;
        db->exec("insert into venda (empresa,numero,tipo,cliente,nf,total) values ('LOJA','" + numero +
                 "','1','FULANO','123',10)");
        // Read before the internal exit is inserted below: that exit is also a venda row, and
        // afterwards max(recno) would give its key and not the sale's.
        recno = value("select max(recno) from venda");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
                 "('LOJA','" +
                 numero + "','1','P1','PRODUTO P1',2,5,10)");
        // These inserts move no stock, so the balance is set by hand to what the sale left: 8
        // after 2 were sold, which makes 10 the figure a full return must reach.
        db->exec("update estoque set saldo=8 where codigo='P1'");
        db->exec("insert into recpag (empresa,documento,tipo,nf,valorprevisto) values ('LOJA','" + numero +
                 "-F01','0','123',10)");
        db->exec("insert into caixa (empresa,documento) values ('LOJA','" + numero + "')");
        db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','SI-00000001/a0','5','" +
                 numero + "')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde) values "
                 "('LOJA','SI-00000001/a0','5','P2',1)");
        db->exec("update estoque set saldo=9 where codigo='P2'");
    }
    // Builds the request for the fixture's sale. It leaves placa, nfce and destinatario at their
    // defaults, so a test that depends on one of them sets it on the returned copy.
    PedidoCancelamento pedido(bool excluir)
    {
        PedidoCancelamento p;
        p.tipoNome = "Venda";
        p.tipo = "1";
        p.recno = recno;
        p.numero = numero;
        p.empresa = "LOJA";
        p.nf = "123";
        p.excluir = excluir;
        p.operador = "ANA";
        return p;
    }
};

// Deleting: payments and cash gone, stock back, the row a cancelled record with its items, and
// the internal exit made for it gone with its items and their stock.
TEST_F(CancelamentoMovimentoTest, DeletingUndoesTheMovementAndItsLinkedDocuments)
{
    const ResultadoCancelamento r = CancelarMovimento(pedido(true));
    ASSERT_TRUE(r.cancelado) << r.mensagem.toStdString();
    EXPECT_TRUE(r.numeroCancelado.startsWith("CV-"));
    // The header is updated in place: the same recno now carries the CV- number and type C, and
    // placa keeps the number the sale had, which is the way back to the original.
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',placa) from venda where recno=" + recno),
              r.numeroCancelado + "|C|" + numero);
    // group_concat would give "C,C" for two rows, so a plain "C" proves both the item's new type
    // and that exactly one item stands under the cancelled number.
    EXPECT_EQ(value("select group_concat(tipo) from vendadet where numero='" + r.numeroCancelado + "'"), "C");
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    // P1 goes from 8 to 10 with the sale's 2 units, and P2 from 9 to 10 with the single unit of
    // the linked exit.
    EXPECT_EQ(saldo("P1"), 10);
    EXPECT_EQ(saldo("P2"), 10);
    EXPECT_EQ(count("select count(*) from venda where numero='SI-00000001/a0'"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='SI-00000001/a0'"), 0)
        << "the linked document's items leave with its header";
}

// A till sale that took 2 × P1 out of batch L1 and took back 1 × P3 in exchange (the "[Troca]"
// row moved nothing; the return document "DV" brought it in). Deleting it puts P1 and its batch
// back and takes the returned P3 out again, once; the exchange's cash row goes with the return.
TEST_F(CancelamentoMovimentoTest, TheSalesBatchAndExchangeGoBackOnce)
{
    produto("P3", 10);
    db->exec("update vendadet set lote='L1' where numero='" + numero + "' and codigo='P1'");
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',3)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,detalhada,qtde) values ('LOJA','" + numero +
             "','X','P3','[Troca] PRODUTO P3',1)");
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','DV-00000001/a0','7','" + numero +
             "')");
    db->exec(
        "insert into vendadet (empresa,numero,tipo,codigo,qtde) values ('LOJA','DV-00000001/a0','7','P3',1)");
    db->exec("update estoque set saldo=11 where codigo='P3'");
    db->exec("update venda set placa='DV-00000001/a0' where recno=" + recno);
    db->exec("insert into caixa (empresa,documento,formapagamento,valor) values "
             "('LOJA','DV-00000001/a0','( # ) Troca de Mercadoria',5)");
    PedidoCancelamento p = pedido(true);
    // The request carries the return's number itself, matching the placa just written to the
    // sale's row, since pedido() does not fill it.
    p.placa = "DV-00000001/a0";
    const ResultadoCancelamento r = CancelarMovimento(p);
    ASSERT_TRUE(r.cancelado) << r.mensagem.toStdString();
    EXPECT_EQ(saldo("P1"), 10);
    // The batch started at 3 and gets the sale's 2 units back. Rounding to no decimals lets the
    // text compare as "5" whatever scale the column has.
    EXPECT_EQ(value("select round(saldo,0) from validade where lote='L1'"), "5");
    // The return had raised P3 from 10 to 11, and taking its unit out once gives 10. Reversing the
    // "[Troca]" row as well would move the balance a second time and miss this figure.
    EXPECT_EQ(saldo("P3"), 10);
    EXPECT_EQ(count("select count(*) from venda where numero='DV-00000001/a0'"), 0);
    EXPECT_EQ(count("select count(*) from caixa where documento='DV-00000001/a0'"), 0)
        << "the exchange's cash row goes with its return";
}

// Deleting gives back the raw materials the item's sheet wrote off at the sale (an internal exit
// linked by the sale's number and the item), as deleting the movement or cancelling its NFC-e does.
TEST_F(CancelamentoMovimentoTest, DeletingGivesBackTheItemsRawMaterials)
{
    produto("FARINHA", 10);
    // The exit is linked by the sale's number followed by the item's recno in brackets: for an
    // item with recno 57, placa reads "VN-00000001/a0(57)". Comparing placa with the bare number
    // would not find it, unlike the exit the fixture makes.
    const QString item = value("select recno from vendadet where numero='" + numero + "' and codigo='P1'");
    db->exec("insert into venda (empresa,numero,tipo,cliente,placa) values ('LOJA','SI-00000002/a0','5',"
             "'SAIDA MATERIA PRIMA','" +
             numero + "(" + item + ")')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde) values "
             "('LOJA','SI-00000002/a0','5','FARINHA','FARINHA',1.5)");
    db->exec("update estoque set saldo=8.5 where codigo='FARINHA'");
    const ResultadoCancelamento r = CancelarMovimento(pedido(true));
    ASSERT_TRUE(r.cancelado) << r.mensagem.toStdString();
    // The sheet wrote off 1.5, so 8.5 must return to 10. The balance is read as a double because
    // the quantities here have fractions.
    EXPECT_DOUBLE_EQ(value("select saldo+0 from estoque where codigo='FARINHA'").toDouble(), 10);
    EXPECT_EQ(count("select count(*) from venda where numero='SI-00000002/a0'"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='SI-00000002/a0'"), 0);
    EXPECT_EQ(saldo("P1"), 10);
}

// Keeping: a new sale takes the items and the payments (their note blank); the old row is the
// cancelled record with copies of the items; no balance moves.
TEST_F(CancelamentoMovimentoTest, KeepingMovesTheMovementToANewNumber)
{
    const ResultadoCancelamento r = CancelarMovimento(pedido(false));
    ASSERT_TRUE(r.cancelado) << r.mensagem.toStdString();
    EXPECT_TRUE(r.numeroMantido.startsWith("VN-"));
    EXPECT_EQ(value("select concat(tipo,'|',nf) from venda where numero='" + r.numeroMantido + "'"), "1|123");
    EXPECT_EQ(value("select concat(codigo,'|',tipo) from vendadet where numero='" + r.numeroMantido + "'"),
              "P1|1");
    EXPECT_EQ(value("select concat(codigo,'|',tipo) from vendadet where numero='" + r.numeroCancelado + "'"),
              "P1|C");
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',placa) from venda where recno=" + recno),
              r.numeroCancelado + "|C|" + numero);
    // The instalment keeps its -F01 suffix under the new number. The text ends in a bare "|"
    // because nf must be blank and not null: SQL concat with a null argument gives null, and the
    // comparison would fail.
    EXPECT_EQ(value("select concat(documento,'|',nf) from recpag"), r.numeroMantido + "-F01|");
    EXPECT_EQ(saldo("P1"), 8);
    // The linked exit survives on this path, since the movement goes on existing under its new
    // number.
    EXPECT_EQ(count("select count(*) from venda where numero='SI-00000001/a0'"), 1);
}

// Keeping moves the document's own item rows to the kept number, a sale's as a service
// order's: an item removed from it stays removed, and its grid quantities still name the item
// they belong to.
TEST_F(CancelamentoMovimentoTest, KeptMovementKeepsItsRemovedItemsAndGrids)
{
    const struct
    {
        const char *tipoNome, *tipo, *cabecalho, *itens, *numero;
    } casos[] = {{"Venda", "1", "venda", "vendadet", "VN-00000031/a0"},
                 {"Ordem de Serviço", "0", "os", "osdet", "OS-00000032/a0"}};
    // The same steps run over both table pairs, venda with vendadet and os with osdet, so a rule
    // that holds for just one of them shows up with the type's name in the failure.
    for (const auto& c : casos) {
        db->exec(QString("insert into ") + c.cabecalho +
                 " (empresa,numero,tipo,cliente,nf,total) values ('LOJA','" + c.numero + "','" + c.tipo +
                 "','FULANO','',5)");
        const QString doc = value(QString("select max(recno) from ") + c.cabecalho);
        db->exec(QString("insert into ") + c.itens +
                 " (empresa,numero,tipo,codigo,qtde,precovenda,total) values " + "('LOJA','" + c.numero +
                 "','" + c.tipo + "','P1',1,5,5),('LOJA','" + c.numero + "','R','P2',1,7,7)");
        const QString item = value(QString("select recno from ") + c.itens +
                                   " where codigo='P1' and numero='" + c.numero + "'");
        // The grid row points at its item through id_vendadet, which holds the item's recno even
        // when the item lives in osdet.
        db->exec("insert into grademovimento (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) "
                 "values ('LOJA','" +
                 QString(c.numero) + "','a0','P1'," + item + ",7,'" + c.tipo + "',1)");
        PedidoCancelamento p = pedido(false);
        p.tipoNome = c.tipoNome;
        p.tipo = c.tipo;
        p.recno = doc;
        p.numero = c.numero;
        p.nf.clear();
        const ResultadoCancelamento r = CancelarMovimento(p);
        ASSERT_TRUE(r.cancelado) << r.mensagem.toStdString();
        // Ordering by codigo makes the list predictable: for the sale it must read "P1:1,P2:R", so
        // the removed item keeps its R and does not return as a live one.
        EXPECT_EQ(value(QString("select group_concat(concat(codigo,':',tipo) order by codigo) from ") +
                        c.itens + " where numero='" + r.numeroMantido + "'"),
                  QString("P1:") + c.tipo + ",P2:R")
            << c.tipoNome;
        // Joining through id_vendadet proves that the link still reaches an item of the kept
        // document. If the items were given new keys without updating the grid, the join would
        // find nothing or another row.
        EXPECT_EQ(value("select concat(g.numero,'|',i.codigo) from grademovimento g join " +
                        QString(c.itens) + " i on i.recno=g.id_vendadet where g.id_grade=7 and g.numero='" +
                        r.numeroMantido + "'"),
                  r.numeroMantido + "|P1")
            << c.tipoNome;
        // The cancelled copies are looked for in vendadet in both cases, so a service order's
        // copies leave osdet for the sales table. Two rows means the removed item was copied too.
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.numeroCancelado + "'"), 2)
            << c.tipoNome;
        db->exec("delete from grademovimento");
    }
}

// Feeds RecusaCancelamento one request per rule and compares the exact text, an empty one meaning
// no refusal. The authorised danfe row belongs to the sale's number throughout, yet the last case
// passes with a blank nf, so that row counts only when the movement has a note number. Of the two
// returns listed, the message names just DC-00000001/a0, the one that exists in venda.
TEST_F(CancelamentoMovimentoTest, RefusalsBeforeTheDialog)
{
    db->exec("insert into danfe (empresa,numero,danfe,autorizacao) values ('LOJA','" + numero +
             "','29261200000000000000550010000001231000001234','135260000000001')");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','DC-00000001/a0','1')");
    struct Caso
    {
        QString tipoNome, nf, nfce, destinatario, mensagem;
        // Expected value of the output flag, which comes back true for the rental and the
        // consigned sale whether or not there is also a refusal text.
        bool soExcluir;
    } casos[] = {
        {"Venda", "123", "", "",
         "ANA, existe uma nota fiscal eletrônica associado ao movimento, somente pode ser "
         "cancelado na função de emissão de NFE !",
         false},
        {"Venda", "", "55", "",
         "ANA não é possível cancelar esta venda pois existe número de NFCe Associado, o "
         "cancelamento de uma venda que foi emitido NFCe só pode ser feito pelo cancelamento "
         "da Nota de Consumidor !!!",
         false},
        {"Locação", "", "", "", "ANA não existe nota Fiscal emitida para ser cancelado !!!", true},
        {"Venda Consignada", "9", "", "[DC-00000001/a0]",
         "ANA, não é possível excluir esta Venda pois existe uma devolução de consignação [DC-00000001/a0] "
         "verifique !!!\nANA, existe uma nota fiscal eletrônica associado ao movimento, somente pode ser "
         "cancelado "
         "na função de emissão de NFE !",
         true},
        // Two returns: the list as the relation writes it, each return in brackets.
        {"Venda Consignada", "9", "", "[DC-00000009/a0][DC-00000001/a0]",
         "ANA, não é possível excluir esta Venda pois existe uma devolução de consignação [DC-00000001/a0] "
         "verifique !!!\nANA, existe uma nota fiscal eletrônica associado ao movimento, somente pode ser "
         "cancelado "
         "na função de emissão de NFE !",
         true},
        {"Venda", "", "", "", "", false},
    };
    for (const auto& caso : casos) {
        PedidoCancelamento p = pedido(true);
        p.tipoNome = caso.tipoNome;
        p.nf = caso.nf;
        p.nfce = caso.nfce;
        p.destinatario = caso.destinatario;
        bool soExcluir = false;
        EXPECT_EQ(RecusaCancelamento(p, soExcluir), caso.mensagem) << caso.tipoNome.toStdString();
        EXPECT_EQ(soExcluir, caso.soExcluir) << caso.tipoNome.toStdString();
    }
    // A rental has no keep path.
    PedidoCancelamento locacao = pedido(false);
    locacao.tipoNome = "Locação";
    EXPECT_FALSE(CancelarMovimento(locacao).cancelado);
    // A refused call must leave the header as it was, still type 1.
    EXPECT_EQ(value("select tipo from venda where recno=" + recno), "1");
}

// One workstation cancels an order while another converts it into a sale in place, each on a
// connection of its own: the header is locked by whichever comes first, the other is refused.
TEST_F(CancelamentoMovimentoTest, CancellingAndConvertingAtOnceOnlyOneSucceeds)
{
    db->exec("update venda set tipo='6', numero='PD-00000001/a0', nf='' where recno=" + recno);
    db->exec("update vendadet set tipo='6', numero='PD-00000001/a0' where numero='" + numero + "'");
    PedidoCancelamento cancela = pedido(true);
    cancela.tipoNome = "Pedido Cliente";
    cancela.tipo = "6";
    cancela.numero = "PD-00000001/a0";
    cancela.nf.clear();
    PedidoConversao converte;
    converte.opcao = "Pedido Cliente -> Venda";
    converte.tabelaOrigem = "venda";
    converte.recnoOrigem = recno;
    converte.tipoOrigem = "Pedido Cliente";
    converte.operador = "ANA";
    converte.maquina = "b0";
    converte.numeroNovo = NumeroConversao(*OpcaoPorTexto(converte.opcao), "LOJA");
    // The signature is taken from the order before either operation starts, so the conversion
    // works from the state its user saw, even if the cancellation gets to the row first.
    converte.assinatura = AssinaturaOrigem(QvDbGlobal().Rede, "venda", recno);

    ResultadoConversao convertido;
    // The thread opens its own connection, because the two operations can only compete for the row
    // lock from separate sessions. Its result is written to a variable outside the thread, which
    // may be read only after join().
    std::thread outra([&] {
        const auto conexao = db->connect();
        convertido = ConverterMovimento(*conexao, converte);
    });
    const ResultadoCancelamento cancelado = CancelarMovimento(cancela);
    outra.join();
    // Unequal flags mean exactly one succeeded; two successes or two refusals both fail here.
    // Which one wins depends on timing, so the checks below accept either outcome.
    EXPECT_NE(cancelado.cancelado, convertido.convertido);
    const QString tipo = value("select tipo from venda where recno=" + recno);
    // A winning cancellation leaves type C and P1 back at 10. A winning conversion leaves type 1
    // and P1 at 8, because the order had already taken the stock.
    EXPECT_EQ(tipo, cancelado.cancelado ? "C" : "1");
    EXPECT_EQ(saldo("P1"), cancelado.cancelado ? 10 : 8) << "stock given back only by a cancellation";
}

} // namespace

#include "core/documents/movement_writers.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iostream>

namespace {

// A 1,000-item quote converted into an order, the order then cancelled with its stock given
// back, against the existing movement writer storing the same 1,000 items with their stock.
// Three runs each; figures only.
TEST_F(MovimentoTest, DISABLED_ConversionAndCancellationFigures)
{
    // Large enough that three runs of a thousand items never bring a balance near zero. The
    // DISABLED_ prefix keeps the test out of normal runs unless disabled tests are asked for.
    db->exec("update estoque set saldo=1000000");
    std::vector<double> conversoes, cancelamentos, escritor;
    for (int vez = 0; vez < 3; ++vez) {
        const QString orc = "OR-B" + QString::number(vez);
        db->exec("insert into os (empresa,numero,tipo,cliente) values ('LOJA','" + orc + "','3','FULANO')");
        const QString recno = value("select max(recno) from os");
        // seq_1_to_1000 is MariaDB's sequence table, so one statement writes all the items: odd
        // numbers become P1 and even ones P2, 500 of each.
        db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,precovenda,total) select 'LOJA','" +
                 orc + "','3',if(mod(seq,2),'P1','P2'),1,5,5 from seq_1_to_1000");
        PedidoConversao p;
        p.opcao = "Orçamento -> Pedido";
        p.tabelaOrigem = "os";
        p.recnoOrigem = recno;
        p.tipoOrigem = "Orçamento";
        p.operador = "ANA";
        p.maquina = "a0";
        p.numeroNovo = NumeroConversao(*OpcaoPorTexto(p.opcao), "LOJA");
        QElapsedTimer t;
        t.start();
        const ResultadoConversao r = ConverterMovimento(QvDbGlobal().Rede, p);
        conversoes.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_TRUE(r.convertido) << r.mensagem.toStdString();

        PedidoCancelamento c;
        c.tipoNome = "Pedido Cliente";
        c.tipo = "6";
        c.recno = value("select recno from venda where numero='" + r.numeroNovo + "'");
        c.numero = r.numeroNovo;
        c.empresa = "LOJA";
        c.excluir = true;
        c.operador = "ANA";
        t.restart();
        ASSERT_TRUE(CancelarMovimento(c).cancelado);
        cancelamentos.push_back(t.nsecsElapsed() / 1e6);

        CabecalhoMovimento cab;
        cab.tabela = "venda";
        cab.empresa = "LOJA";
        cab.maquina = "a0";
        cab.tipo = "6";
        cab.contador = "PD";
        const QString numero = GravarCabecalhoMovimento(cab);
        // The clock restarts after the header is stored, so the writer's figure covers its items
        // alone, while the other two cover the whole call.
        t.restart();
        for (int i = 0; i < 1000; ++i) {
            ItemMovimento it;
            it.Empresa = "LOJA";
            it.Numero = numero;
            it.Maquina = "a0";
            it.Codigo = i % 2 ? "P1" : "P2";
            it.Tipo = "6";
            it.Qtde = "1";
            it.PrecoVenda = "5";
            it.Total = "5";
            GravarItemMovimento("vendadet", "S", it);
        }
        escritor.push_back(t.nsecsElapsed() / 1e6);
    }
    // Each run's conversion and cancellation cancel out on the balance, leaving the writer's 500
    // units of P1 per run: 1000000 - 1500 = 998500.
    EXPECT_EQ(saldo("P1"), 1000000 - 3 * 500) << "only the writer's items keep their stock";
    // Takes its vector by value, so sorting leaves the measurements in run order. With three runs
    // the middle element is v[1]; an empty vector would be read out of bounds.
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::cout << "conversion of 1000 items: median " << mediana(conversoes)
              << " ms\ncancellation of 1000 items: median " << mediana(cancelamentos)
              << " ms\nmovement writer, 1000 items: median " << mediana(escritor)
              << " ms\nratios: conversion " << mediana(conversoes) / mediana(escritor) << ", cancellation "
              << mediana(cancelamentos) / mediana(escritor) << "\n";
}

} // namespace
