#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "documents/expedicao_movimento.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>

namespace {

class ExpedicaoMovimentoTest : public MovimentoTest
{
protected:
    DocumentoExpedicao venda(const QString& numero, const QString& placa = {})
    {
        db->exec("insert into venda "
                 "(empresa,numero,tipo,cliente,vendedor,data,total,nf,natureza,placa,observacao) "
                 "values ('LOJA'," +
                 ColocarAspas(numero) + ",'1','FULANO','BIA','2026-12-01',30.5,'123','5102'," +
                 ColocarAspas(placa) + ",'obs')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total,unidade,data) values "
                 "('LOJA'," +
                 ColocarAspas(numero) + ",'1','P1','PRODUTO P1',1,5,'UN','2026-12-01'),('LOJA'," +
                 ColocarAspas(numero) + ",'1','P2','PRODUTO P2',2,14,'UN','2026-12-01'),('LOJA'," +
                 ColocarAspas(numero) + ",'1','P1','PRODUTO P1',3,11.5,'UN','2026-12-01')");
        return {"venda", "vendadet", "LOJA", numero, placa, false};
    }
};

// A sale of three items sent to the expedition: one header and three items of type "E" under
// an "EX" number, whose `placa` names the sale, and the sale's `placa` that number; an item
// removed from the sale (kind "R") is not sent. It cannot be sent again, neither from the
// screen's view nor from a stale one; another document's number in `placa` does not count as
// sent.
TEST_F(ExpedicaoMovimentoTest, SendingCopiesTheDocumentOnceUnderAnExpeditionNumber)
{
    const double antes = saldo("P1");
    DocumentoExpedicao d = venda("VN-00000001/a0", "VN-00000077/a0");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total,unidade,data) values "
             "('LOJA','VN-00000001/a0','R','P2','PRODUTO P2',5,35,'UN','2026-12-01')");
    EXPECT_EQ(RecusaExpedicao(d), "");
    const ResultadoExpedicao r = EnviarExpedicao(QvDbGlobal().Rede, d);
    ASSERT_TRUE(r.enviado) << r.mensagem.toStdString();
    EXPECT_TRUE(r.numero.startsWith("EX-")) << r.numero.toStdString();
    EXPECT_EQ(r.mensagem, "ANA o evento foi enviada para expedição com sucesso !!!");
    EXPECT_EQ(value("select concat_ws('|',tipo,cliente,vendedor,data,cast(total as double),nf,natureza,placa,"
                    "observacao) from venda where numero=" +
                    ColocarAspas(r.numero)),
              "E|FULANO|BIA|2026-12-01|30.5|123|5102|VN-00000001/a0|obs");
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',cast(qtde as double),':',tipo) order by recno) from "
              "vendadet where numero=" +
              ColocarAspas(r.numero)),
        "P1:1:E,P2:2:E,P1:3:E");
    EXPECT_EQ(value("select placa from venda where numero='VN-00000001/a0'"), r.numero);
    EXPECT_EQ(saldo("P1"), antes) << "the expedition moves no stock";

    const QString jaEnviado = "ANA este evento já foi enviado para a expedição !!!";
    d.placa = r.numero;
    EXPECT_EQ(RecusaExpedicao(d), jaEnviado);
    d.placa = "VN-00000077/a0"; // a screen that did not see the send
    const ResultadoExpedicao outra = EnviarExpedicao(QvDbGlobal().Rede, d);
    EXPECT_FALSE(outra.enviado);
    EXPECT_EQ(outra.mensagem, jaEnviado);
    EXPECT_EQ(count("select count(*) from venda where tipo='E'"), 1);
}

// With the shop's rule, a document without payment entries is refused before the question; a
// failure part-way through the copy leaves neither the expedition nor the source's mark.
TEST_F(ExpedicaoMovimentoTest, RefusalsAndFailuresLeaveTheSourceAsItWas)
{
    DocumentoExpedicao d = venda("VN-00000002/a0");
    opcao("expedicaopagamentoassociado");
    EXPECT_EQ(RecusaExpedicao(d), "ANA, foi definido na configuração para somente permitir o envio para "
                                  "expedição movimento com pagamento associado!");
    d.temPagamento = true;
    EXPECT_EQ(RecusaExpedicao(d), "");

    FaultInjection::add(
        {"insert into vendadet", "Table 'vendadet' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(EnviarExpedicao(QvDbGlobal().Rede, d), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from venda where tipo='E'"), 0);
    EXPECT_EQ(value("select placa from venda where numero='VN-00000002/a0'"), "");
    EXPECT_TRUE(EnviarExpedicao(QvDbGlobal().Rede, d).enviado);
}

} // namespace
