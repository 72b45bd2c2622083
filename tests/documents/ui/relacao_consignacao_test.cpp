#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/conversao_consignacao.h"
#include "documents/relacao_consignacao.h"

#include <gtest/gtest.h>

namespace {

// A consigned sale of LOJA written straight into the tables: P1 10 x 5, P2 2 x 7 (with 0,50 of
// ICMS-ST) and P1 listed again, 3 x 5; surcharge 2, discount 1.
class RelacaoConsignacaoTest : public MovimentoTest
{
protected:
    const QString vc = "VC-00000001/a0";
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("insert into venda (empresa,numero,tipo,cliente,data,total,acrescimototal,descontototal) "
                 "values ('LOJA','" +
                 vc + "','A','FULANO','2026-12-01',80.5,2,1)");
        db->exec(
            "insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total,valoricmsst) "
            "values ('LOJA','" +
            vc + "','A','P1','PRODUTO P1',10,5,50,0),('LOJA','" + vc +
            "','A','P2','PRODUTO P2',2,7,14,0.5),('LOJA','" + vc + "','A','P1','PRODUTO P1',3,5,15,0)");
        const auto recnos = db->value("select group_concat(recno order by recno) from vendadet").split(',');
        p1 = recnos.value(0);
        p2 = recnos.value(1);
        p1b = recnos.value(2);
    }
    QString p1, p2, p1b;
    // A return of the consignment: (consigned item recno, quantity) lines at 5 each.
    void devolucao(const QString& numero, const std::vector<std::pair<QString, double>>& itens,
                   const QString& tipoItem = "B", const QString& consignacao = {})
    {
        db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','" + numero + "','B','" +
                 (consignacao.isEmpty() ? vc : consignacao) + "')");
        for (const auto& [recno, qtde] : itens)
            db->exec(
                "insert into vendadet (empresa,numero,tipo,codigo,qtde,total,classificacaofiscal) values "
                "('LOJA','" +
                numero + "','" + tipoItem + "','P1'," + QString::number(qtde) + "," +
                QString::number(qtde * 5) + ",'" + recno + "')");
    }
    QString restantes()
    {
        return value(
            "select group_concat(cast(qtde_vc_sd as double) order by recno) from vendadet where numero='" +
            vc + "'");
    }
    QString cabecalho()
    {
        return value(
            "select concat(coalesce(destinatario,''),'|',cast(IcmsFrete as double),'|',cast(total as "
            "double)) from venda where numero='" +
            vc + "'");
    }
};

// Returns of one item add up; another return of the same sale counts for the item it names
// (the second row of P1, not the first of its code). Not counted: an item of another document
// whose fiscal code reads as a consigned recno, a removed return item, a return item naming no
// consigned item, a return of another consignment, a code that only looks like the recno.
TEST_F(RelacaoConsignacaoTest, ReturnsAddUpPerConsignedItemAndNothingElseCounts)
{
    devolucao("CD-00000001/a0", {{p1, 3}});
    devolucao("CD-00000002/a0", {{p1, 2}, {p1b, 1}, {"", 4}, {"0" + p2, 1}, {p2 + "x", 1}});
    devolucao("CD-00000003/a0", {{p2, 2}}, "R");
    devolucao("CD-00000004/a0", {{p2, 1}}, "B", "VC-00000099/a0");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000005/a0','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,total,classificacaofiscal) values "
             "('LOJA','VN-00000005/a0','1','P2',2,14,'" +
             p2 + "')");

    const RelacaoConsignacao r = CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "LOJA", vc);
    ASSERT_TRUE(r.encontrada);
    EXPECT_EQ(restantes(), "5,2,2");
    // Returned 3 + 2 + 1 at 5; total 2 + (79 - 30) - 1 + 0,50 of ST.
    EXPECT_EQ(cabecalho(), "[CD-00000001/a0][CD-00000002/a0][CD-00000003/a0]|30|50.5");
    EXPECT_EQ(r.valorDevolvido, 30);
    EXPECT_EQ(r.total, 50.5);
    EXPECT_EQ(r.devolucoes, (QStringList{"CD-00000001/a0", "CD-00000002/a0", "CD-00000003/a0"}));
    ASSERT_EQ(r.itens.size(), 3u);
    EXPECT_EQ(r.itens[0].recno, p1);
    EXPECT_EQ(r.itens[0].codigo, "P1");
    EXPECT_EQ(r.itens[0].descricao, "PRODUTO P1");
    EXPECT_EQ(r.itens[0].precoVenda, 5);
    EXPECT_EQ(r.itens[0].qtde, 5);

    // Rebuilt from scratch: a return deleted no longer counts.
    db->exec("delete from vendadet where numero='CD-00000002/a0'");
    db->exec("delete from venda where numero='CD-00000002/a0'");
    CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "LOJA", vc);
    EXPECT_EQ(restantes(), "7,2,3");
    EXPECT_EQ(cabecalho(), "[CD-00000001/a0][CD-00000003/a0]|15|65.5");

    // The conversion of a return reads the same quantities: the customer kept 7 and 3 of P1.
    PedidoConsignacao p;
    p.recnoOrigem = value("select recno from venda where numero='CD-00000001/a0'");
    p.tipoNovo = "1";
    p.operador = "ANA";
    p.maquina = "a0";
    NumerosConsignacao(p, "LOJA", true);
    ASSERT_TRUE(ConverterDevolucaoConsignada(QvDbGlobal().Rede, p).convertido);
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',cast(qtde as double)) order by recno) from vendadet "
              "where numero='" +
              p.numeroNovo + "'"),
        "P1:7,P2:2,P1:3");
}

// With no return everything is still out; a sale that is not there or no number changes
// nothing; the stored list of returns keeps those that fit its 60 characters whole.
TEST_F(RelacaoConsignacaoTest, MissingSaleChangesNothingAndLongListsKeepWholeEntries)
{
    CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "LOJA", vc);
    EXPECT_EQ(restantes(), "10,2,3");
    EXPECT_EQ(cabecalho(), "|0|80.5");

    const QString antes = restantes() + cabecalho();
    EXPECT_FALSE(CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "FILIAL", vc).encontrada);
    EXPECT_FALSE(CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "LOJA", "").encontrada);
    EXPECT_EQ(restantes() + cabecalho(), antes);

    for (int i = 1; i <= 5; ++i)
        devolucao(QString("CD-0000000%1/a0").arg(i), {{p2, 0.2}});
    const RelacaoConsignacao r = CriaRelacaoDevolucaoConsignacao(QvDbGlobal().Rede, "LOJA", vc);
    EXPECT_EQ(r.devolucoes.size(), 5);
    EXPECT_EQ(r.destinatario, "[CD-00000001/a0][CD-00000002/a0][CD-00000003/a0]");
    EXPECT_EQ(cabecalho(), r.destinatario + "|5|75.5");
    EXPECT_EQ(restantes(), "10,1,3");
}

// The screen's data module: opening a consigned sale relates it and shows its totals, an item
// posted or deleted relates it again; a rental with no number asks for the consigned sale's number.
TEST_F(RelacaoConsignacaoTest, OpeningAConsignedSaleShowsWhatIsStillOut)
{
    devolucao("CD-00000001/a0", {{p1, 4}});
    QStringList totais;
    arq->form.totaisConsignacao = [&totais](double devolvido, double total) {
        totais << QString::number(devolvido) + " " + QString::number(total);
    };
    tipo("Venda Consignada", "A", "venda", "vendadet");
    EXPECT_EQ(totais, QStringList{"20 60.5"});
    EXPECT_EQ(arq->Venda.fieldByName("destinatario").asString(), "[CD-00000001/a0]");
    EXPECT_EQ(arq->Venda.fieldByName("total").asFloat(), 60.5);
    EXPECT_EQ(arq->VendaDet.fieldByName("QtdeAtual").asFloat(), 6);
    EXPECT_EQ(arq->VendaDet.fieldByName("QtdeDev").asFloat(), 4);

    // An item added to it is out whole, and the total keeps what came back taken off (the post's
    // tax run leaves no ICMS-ST on these products).
    item("P2", "1");
    EXPECT_EQ(value("select cast(qtde_vc_sd as double) from vendadet where numero='" + vc +
                    "' order by recno desc limit 1"),
              "1");
    EXPECT_EQ(cabecalho(), "[CD-00000001/a0]|20|67");
    arq->Detalhe().remove();
    EXPECT_EQ(cabecalho(), "[CD-00000001/a0]|20|60");

    arq->form.tipoNome = "Locação";
    EXPECT_FALSE(arq->CriaRelacaoDevolucaoConsignacao("LOJA", "").encontrada);
    EXPECT_TRUE(
        mensagens->saw("ANA o número da venda consignada deve ser colocada no objeto, Verifique !!!"));
}

} // namespace
