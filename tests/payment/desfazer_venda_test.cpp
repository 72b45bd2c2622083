#include "lancamento_fixture.h"

#include "checkout/troca_mercadoria.h"
#include "core/documents/estornos.h"
#include "documents/cancelamento_movimento.h"

#include <functional>

// A till sale posted as the cash desk posts it, goods brought back in exchange included, then
// undone: each balance and batch goes back the way the sale moved it, and the goods brought back
// are counted once, by the sale's return document.
TEST_F(LancamentoTest, VendaDesfeitaDevolveCadaLinhaPeloSeuSentido)
{
    struct Caso
    {
        const char* nome;
        bool troca;     // one P2 brought back in exchange
        bool cancelada; // undone by cancelling the movement; otherwise by cancelling its note
        double p1, p2, lote;
    };
    // Before the sale: P1 10, P2 10, P1's batch 5. The sale takes 2 P1 (from the batch) and 1 P2.
    // Cancelling the movement deletes the return document with the sale; cancelling the note
    // leaves the return standing, its P2 in the shop.
    const Caso casos[] = {
        {"sold only, movement", false, true, 10, 10, 5},
        {"sold and brought back, movement", true, true, 10, 10, 5},
        {"sold only, note", false, false, 10, 10, 5},
        {"sold and brought back, note", true, false, 10, 11, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"venda", "vendadet", "recpag", "caixa", "validade", "itbalcaoa0"})
            db->exec(QString("delete from ") + t);
        db->exec("update estoque set saldo=10");
        db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',5)");
        novoCaixa();
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        db->exec("update itbalcaoa0 set lote='L1' where codigo='P1'");
        if (c.troca)
            linha("P2", 1, 7, 0, 0, "D");
        const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(c.troca ? 10 : 17, 0));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        const QString devolucao = LancarTrocaMercadoria("JOAO", "CONSUMIDOR", "recno", r.numero, "LOJA");
        EXPECT_EQ(devolucao.isEmpty(), !c.troca);
        EXPECT_DOUBLE_EQ(saldo("P2"), c.troca ? 10 : 9);
        EXPECT_DOUBLE_EQ(value("select saldo from validade").toDouble(), 3);

        if (c.cancelada) {
            PedidoCancelamento p;
            p.tipoNome = "Venda";
            p.tipo = "1";
            p.recno = value("select recno from venda where numero='" + r.numero + "'");
            p.numero = r.numero;
            p.empresa = "LOJA";
            p.placa = value("select placa from venda where numero='" + r.numero + "'");
            p.excluir = true;
            p.operador = "ANA";
            ASSERT_TRUE(CancelarMovimento(p).cancelado);
        } else {
            for (const QString& recno :
                 value("select group_concat(recno) from vendadet where numero='" + r.numero + "'").split(','))
                EstornarItemNotaCancelada("vendadet", recno);
        }
        EXPECT_DOUBLE_EQ(saldo("P1"), c.p1);
        EXPECT_DOUBLE_EQ(saldo("P2"), c.p2);
        EXPECT_DOUBLE_EQ(value("select saldo from validade").toDouble(), c.lote);
    }
}
