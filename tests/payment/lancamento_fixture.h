#pragma once

#include "checkout/caixa_fixture.h"

#include "payment/lancamento_venda.h"

// A cash desk of machine "a0" ready to post: the sale's tables, the cash book and receivables,
// this machine's payment-line table, and a sale of two P1 at 5,00 and one P2 at 7,00 (17,00).
class LancamentoTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"recpag", "caixa", "serievn", "envelope", "farmaciapopular", "clientefidelidade",
                 "configfiscal"});
        for (const char* t : {"recpag", "caixa", "venda", "vendadet", "farmaciapopular", "envelope"})
            db->exec(QString("delete from ") + t);
        db->exec(
            "create table if not exists " + db->name() +
            "tmp.temppagara0 (recno int auto_increment primary key, cliente varchar(60), empresa "
            "varchar(15), datavencimento date, valororiginal double(16,4), valorprevisto double(16,4), "
            "datapagamento date, valorreal double(16,4), formapagamento varchar(30), documento varchar(20), "
            "clienteconta varchar(20), numerodocumento varchar(30), historico blob, conciliado varchar(3), "
            "custosecundario varchar(30), custoprincipal varchar(30), tipolancamento varchar(15), "
            "taxacartao double(16,4), nf varchar(10))");
        DataServidor = QDate(2026, 3, 10);
        DataServidorTexto = "10/03/2026";
        DataHoraServidorTexto = "10/03/2026 10:00:00";
        linha("P1", 2, 5);
        linha("P2", 1, 7);
    }

    // The floating notices shown since the reports were last cleared, "(fechado)" for a close;
    // the notice of the configuration's first build, which any first read of a process may
    // show, is left out.
    std::string avisos()
    {
        QStringList r;
        bool configuracao = false;
        for (const ScriptedProgress::Report& a : progresso->reports) {
            if (a.kind != "alert")
                continue;
            if (a.text.startsWith("Criando config")) {
                configuracao = true;
                continue;
            }
            if (a.text.isEmpty() && configuracao) {
                configuracao = false;
                continue;
            }
            r << (a.text.isEmpty() ? QStringLiteral("(fechado)") : a.text);
        }
        return r.join(" / ").toStdString();
    }

    // The request of a sale paid `dinheiro` in cash and `cartao` in one instalment of "CARTAO"
    // due in ten days.
    PedidoLancamentoVenda pedido(double dinheiro, double cartao, double troco = 0)
    {
        PedidoLancamentoVenda p;
        p.numero = "VN-00000001/a0";
        p.empresa = "LOJA";
        p.cliente = "CONSUMIDOR";
        p.vendedor = "JOAO";
        p.lancarAutomatico = true;
        p.dinheiro = dinheiro;
        p.formas = {"CARTAO", "", ""};
        p.valores = {cartao, 0, 0};
        p.troco = troco;
        PagamentoTela t;
        t.totalItens = 17;
        t.dinheiro = dinheiro;
        t.hoje = DataServidor;
        t.linhas[0] = {cartao, "CARTAO", "20/03/2026", "1", {}};
        t.linhas[1].parcelas = t.linhas[2].parcelas = "1";
        p.linhas = MontarLinhasPagamento(t, [](const QString&) { return DadosFormaPagamento{}; }).linhas;
        return p;
    }
};
