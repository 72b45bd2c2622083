#include "core/documents/documentos_fixture.h"
#include "stock/ui/kit_tela.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The kit list picked from at the counter and posted into documents, answered through the
// scripted dialogs.
class KitTelaTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"kit"});
        db->exec("drop table if exists " + TabelaKits());
        produto("A", 100, ",precovenda", ",10");
        db->exec("insert into kit "
                 "(kitcodigo,codigoproduto,kitqtde,kitdoubleqtde,tipopreco,valor,descricao,empresa) "
                 "values ('K1','A',1,1,'1',0,'CESTA','LOJA'),('K2','A',2,2,'',3,'BALDE','LOJA')");
        db->exec("insert into venda (empresa,numero,tipo,vendedor,comissao,total) values "
                 "('LOJA','VN-1','1','',0,0)");
    }
};

TEST_F(KitTelaTest, TheCounterGetsThePickedKitAndDocumentsGetItsItems)
{
    struct Caso
    {
        const char* filtro;
        const char* qtde;
        const char* kit;
        const char* qtdeEscolhida;
    };
    // The list is by description: BALDE first; a filter narrows it; no number of kits is one.
    const Caso casos[] = {{"", "3", "K2", "3"}, {"CES", "0", "K1", "1"}};
    for (const Caso& c : casos) {
        TKitTmpForm tela;
        dialogos.whenOpened<TKitTmpForm>([&](TKitTmpForm& f) {
            f.DescricaoProduto->setText(c.filtro);
            f.EdQtde->setText(c.qtde);
            f.KitSigaClick();
        });
        EXPECT_FALSE(tela.MontarKit("LOJA", {}, {}, {}, {}));
        EXPECT_EQ(tela.ProdutoEscolhido, c.kit) << c.filtro;
        EXPECT_EQ(tela.QtdeEscolhida, c.qtdeEscolhida) << c.filtro;
    }
    EXPECT_EQ(count("select count(*) from vendadet"), 0);

    TKitTmpForm lista;
    dialogos.whenOpened<TKitTmpForm>([](TKitTmpForm& f) {
        f.EdQtde->setText("2");
        f.KitSigaClick();
    });
    EXPECT_TRUE(lista.MontarKit("LOJA", "VN-1", {}, "a0", "1"));
    EXPECT_DOUBLE_EQ(saldo("A"), 96); // BALDE: 2 kits of 2

    TKitTmpForm direto; // a typed kit code posts one kit without the list
    EXPECT_TRUE(direto.MontarKit("LOJA", "VN-1", "K1", "a0", "1"));
    EXPECT_DOUBLE_EQ(saldo("A"), 95);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-1'").toDouble(), 22);
    EXPECT_FALSE(TKitTmpForm().MontarKit("FILIAL", {}, {}, {}, {}));
    EXPECT_TRUE(mensagens->saw("não existem kits definidos para a empresa [FILIAL]"));
}

// Enter in the filter or in the number of kits leads to the list and picks nothing; Enter in the
// list picks its current kit.
TEST_F(KitTelaTest, EnterLevaALista)
{
    TKitTmpForm tela;
    bool pegouCedo = true;
    dialogos.whenOpened<TKitTmpForm>([&](TKitTmpForm& f) {
        f.DescricaoProduto->setFocus();
        QTest::keyClicks(f.DescricaoProduto, "CES");
        QTest::keyClick(f.DescricaoProduto, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.DbgKit);
        f.EdQtde->setFocus();
        f.EdQtde->setText("2");
        QTest::keyClick(f.EdQtde, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.DbgKit);
        pegouCedo = !f.ProdutoEscolhido.isEmpty();
        QTest::keyClick(f.DbgKit, Qt::Key_Return);
    });
    EXPECT_FALSE(tela.MontarKit("LOJA", {}, {}, {}, {}));
    EXPECT_FALSE(pegouCedo);
    EXPECT_EQ(tela.ProdutoEscolhido, "K1");
    EXPECT_EQ(tela.QtdeEscolhida, "2");
}
