/*
 * Runs CancelarMovimento and RecusaCancelamento against a test database and reads the tables
 * afterwards to see what moved. SetUp builds one sale with its linked rows, and pedido() makes the
 * request that names it; excluir chooses between deleting the movement and keeping it under a new
 * number. On both paths the old header keeps its recno, becomes type C and holds its former number
 * in placa. The last test sets a cancellation against ConverterMovimento on the same header.
 */
#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/posting/cancelamento_movimento.h"
#include "documents/posting/conversao_movimento.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// A saved sale "VN-00000001/a0" of 2 × P1 (its stock already taken), with an instalment, a cash
// entry and an internal exit made for it.
class CancelamentoMovimentoTest : public MovimentoTest
{
protected:
    const QString numero = "VN-00000001/a0";
    // The header's key. The tests find the row by it because a cancellation changes the number.
    QString recno;
    void SetUp() override
    {
        MovimentoTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        db->exec("insert into venda (empresa,numero,tipo,cliente,nf,total) values ('LOJA','" + numero +
                 "','1','FULANO','123',10)");
        // Must be read before the internal exit is inserted further down: that is a row of venda
        // too, and would then be the highest recno.
        recno = value("select max(recno) from venda");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
                 "('LOJA','" +
                 numero + "','1','P1','PRODUTO P1',2,5,10)");
        // Two units already taken from 10; a deletion has to bring the balance back to 8 + 2 = 10.
        db->exec("update estoque set saldo=8 where codigo='P1'");
        // The instalment is tied to the sale by the number at the start of its documento, which
        // the keep path rewrites while "-F01" stays.
        db->exec("insert into recpag (empresa,documento,tipo,nf,valorprevisto) values ('LOJA','" + numero +
                 "-F01','0','123',10)");
        db->exec("insert into caixa (empresa,documento) values ('LOJA','" + numero + "')");
        // The exit's placa holds the sale's number. That is its link to the sale, and a deletion
        // follows it.
        db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','SI-00000001/a0','5','" +
                 numero + "')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde) values "
                 "('LOJA','SI-00000001/a0','5','P2',1)");
        db->exec("update estoque set saldo=9 where codigo='P2'");
    }
    // Describes the sale as SetUp stored it. Tests change single fields of the copy they get, so
    // one case does not affect another.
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
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',placa) from venda where recno=" + recno),
              r.numeroCancelado + "|C|" + numero);
    // group_concat joins the types of all the items under the new number, so a plain "C" also
    // shows that there is exactly one.
    EXPECT_EQ(value("select group_concat(tipo) from vendadet where numero='" + r.numeroCancelado + "'"), "C");
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_EQ(saldo("P1"), 10);
    // The linked exit had taken one unit of P2, so its removal gives 9 + 1 = 10.
    EXPECT_EQ(saldo("P2"), 10);
    EXPECT_EQ(count("select count(*) from venda where numero='SI-00000001/a0'"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='SI-00000001/a0'"), 0)
        << "the linked document's items leave with its header";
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
    // The text ends at the bar because the instalment's nf is now empty; it was 123 before.
    EXPECT_EQ(value("select concat(documento,'|',nf) from recpag"), r.numeroMantido + "-F01|");
    // Still 8: the new sale holds the two units that the old one had taken.
    EXPECT_EQ(saldo("P1"), 8);
    EXPECT_EQ(count("select count(*) from venda where numero='SI-00000001/a0'"), 1);
}

TEST_F(CancelamentoMovimentoTest, RefusalsBeforeTheDialog)
{
    // This row matches the sale's number, which all the cases share. The last case has no nf and
    // is still accepted, so the electronic note counts only when the request carries an nf.
    db->exec("insert into danfe (empresa,numero,danfe,autorizacao) values ('LOJA','" + numero +
             "','29261200000000000000550010000001231000001234','135260000000001')");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','DC-00000001/a0','1')");
    struct Caso
    {
        // The first four fields replace those of the request; mensagem is the exact refusal, empty
        // when there is none.
        QString tipoNome, nf, nfce, destinatario, mensagem;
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
        {"Venda", "", "", "", "", false},
    };
    for (const auto& caso : casos) {
        PedidoCancelamento p = pedido(true);
        p.tipoNome = caso.tipoNome;
        p.nf = caso.nf;
        p.nfce = caso.nfce;
        p.destinatario = caso.destinatario;
        // Filled in by the call, and reset for each case so that a true from the one before cannot
        // carry over.
        bool soExcluir = false;
        EXPECT_EQ(RecusaCancelamento(p, soExcluir), caso.mensagem) << caso.tipoNome.toStdString();
        EXPECT_EQ(soExcluir, caso.soExcluir) << caso.tipoNome.toStdString();
    }
    // A rental has no keep path.
    PedidoCancelamento locacao = pedido(false);
    locacao.tipoNome = "Locação";
    EXPECT_FALSE(CancelarMovimento(locacao).cancelado);
    // The type is still that of a sale, so the refused request did not turn the row into a
    // cancelled record.
    EXPECT_EQ(value("select tipo from venda where recno=" + recno), "1");
}

// One workstation cancels an order while another converts it into a sale in place, each on a
// connection of its own: the header is locked by whichever comes first, the other is refused.
TEST_F(CancelamentoMovimentoTest, CancellingAndConvertingAtOnceOnlyOneSucceeds)
{
    // Turns the sale into an order in place, header and then items. The recno stays, so both
    // operations aim at the same row.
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
    // The new number and the source's signature are obtained before the thread starts, while the
    // order is still unchanged.
    converte.numeroNovo = NumeroConversao(*OpcaoPorTexto(converte.opcao), "LOJA");
    converte.assinatura = AssinaturaOrigem(QvDbGlobal().Rede, "venda", recno);

    ResultadoConversao convertido;
    // Everything is captured by reference, so the thread must be joined before this scope ends.
    // Put no ASSERT before the join: it would return early, and destroying a thread that is still
    // joinable ends the program.
    std::thread outra([&] {
        const auto conexao = db->connect();
        convertido = ConverterMovimento(*conexao, converte);
    });
    const ResultadoCancelamento cancelado = CancelarMovimento(cancela);
    outra.join();
    // Two flags that must differ: this fails when both operations succeed and also when neither
    // does.
    EXPECT_NE(cancelado.cancelado, convertido.convertido);
    const QString tipo = value("select tipo from venda where recno=" + recno);
    EXPECT_EQ(tipo, cancelado.cancelado ? "C" : "1");
    // A cancellation returns the two units, 8 + 2 = 10; a conversion leaves them taken, at 8.
    EXPECT_EQ(saldo("P1"), cancelado.cancelado ? 10 : 8) << "stock given back only by a cancellation";
}

} // namespace
