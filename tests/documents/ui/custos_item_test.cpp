#include "movimento_fixture.h"

#include "documents/ui/estoque_saida.h"
#include "documents/ui/movimento_importacao.h"
#include "documents/ui/movimento_imposto.h"
#include "platform/ui/progress_service.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// A purchase's import expenses and the tax and cost breakdown of its items against the private
// server, opened from the documents screen's buttons.
class CustosItemTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"configsped"});
        db->exec("delete from configsped");
        db->exec("insert into configsped (Lb_Seguro,Lb_Siscomex,Lb_Suframa) values ('Seguro','','Suframa')");
        db->exec("delete from vendadet");
        db->exec("delete from venda");
        db->exec(
            "update estoque set precocompra=10,precovenda=20,icms=18,pis=1.65,suframa=0 where codigo='P1'");
        db->exec("insert into venda (tipo,numero,empresa,cliente,total,frete,imp_seguro,data) values "
                 "('2','CP5','LOJA','DISTRIBUIDORA',100,20,10,curdate())");
        db->exec("insert into vendadet (numero,empresa,codigo,descricao,tipo,qtde,precovenda,total) values "
                 "('CP5','LOJA','P1','PRODUTO P1','2',5,10,50),('CP5','LOJA','P2','PRODUTO P2','2',5,10,50)");
        recnoItem = value("select recno from vendadet where codigo='P1'");
        recnoCabecalho = value("select recno from venda");
    }
    QString recnoItem, recnoCabecalho;
};

// Import expenses: only the costs the shop named are offered; a typed point is the decimal
// comma; "Executar" stores, leaving after a change stores nothing.
TEST_F(CustosItemTest, ImportExpensesStoreOnlyWhenExecuted)
{
    int vezes = 0;
    dialogos.whenOpened<TEstoqueMovimentoImportacao>([&](TEstoqueMovimentoImportacao& d) {
        ++vezes;
        EXPECT_EQ(d.windowTitle(), " Despesas de Importação [CP5 - LOJA]");
        EXPECT_EQ(d.Rotulo("imp_seguro")->text(), "Seguro");
        EXPECT_TRUE(d.Edit("imp_siscomex")->isHidden());
        EXPECT_FALSE(d.Edit("importacao")->isHidden());
        EXPECT_EQ(d.Edit("imp_seguro")->text(), "10,00");
        d.Edit("imp_seguro")->clear();
        QTest::keyClicks(d.Edit("imp_seguro"), "150.5");
        EXPECT_EQ(d.Edit("imp_seguro")->text(), "150,5");
        // Enter moves on to the next expense; it does not store.
        d.Edit("imp_seguro")->setFocus();
        QTest::keyClick(d.Edit("imp_seguro"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Edit("importacao")) << "the costs not named are passed by";
        EXPECT_EQ(value("select round(imp_seguro,2) from venda"), "10.00");
        d.Edit("importacao")->setText("1.000,00");
        d.BtGravar->click();
        d.Edit("imp_seguro")->setText("999");
        d.BtSaida->click();
    });
    TEstoqueMovimentoImportacao importacao;
    importacao.MostraImportacao(recnoCabecalho);
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(value("select concat(round(imp_seguro,2),'/',round(importacao,2)) from venda"),
              "150.50/1000.00");
}

// The breakdown of an item: the first opening copies the product's rates, the shares of the
// header's costs are per unit, the total and the profit follow; a second opening keeps the rates
// the item was given; "Atualizar Preço" writes the product's sale price and its cost.
TEST_F(CustosItemTest, BreakdownCopiesRatesOnceAndUpdatesThePrice)
{
    int vezes = 0;
    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        ++vezes;
        EXPECT_EQ(d.Taxa("icms")->text(), "18,00");
        EXPECT_EQ(d.Valor("RsIcms")->text(), "3,6000");
        // Freight 20 and insurance 10 over half the items, 5 units: 2 and 1 per unit.
        EXPECT_EQ(d.VendaDet.fieldByName("imp_frete").asFloat(), 2);
        EXPECT_EQ(d.VendaDet.fieldByName("imp_seguro").asFloat(), 1);
        // The shares show beside the rates, the unnamed ones hidden.
        EXPECT_EQ(d.Parte("imp_frete")->text(), "2,0000");
        EXPECT_EQ(d.Parte("imp_seguro")->text(), "1,0000");
        EXPECT_FALSE(d.Parte("imp_seguro")->isHidden());
        EXPECT_TRUE(d.Parte("imp_siscomex")->isHidden());
        EXPECT_EQ(d.LbTotalImposto->text(), "6,93");
        EXPECT_EQ(d.LbLucroRs->text(), "3,07");
        EXPECT_TRUE(d.LbMensagem->text().isEmpty());
        d.Taxa("icms")->setText("12");
        d.BtGravar->click();
    });
    TEstoqueMovimentoImposto imposto;
    EXPECT_TRUE(imposto.MostraImposto(recnoItem, recnoCabecalho, 100));
    EXPECT_EQ(value("select round(icms,2) from vendadet where recno=" + recnoItem), "12.00");
    // Cost: purchase 10 + 2,4 + 0,33 + 3 of shares.
    EXPECT_EQ(value("select round(precocusto,4) from estoque where codigo='P1'"), "15.7300");

    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        ++vezes;
        EXPECT_EQ(d.Taxa("icms")->text(), "12,00");
        // Enter in the edits only moves on: the price is updated by its button alone.
        d.EdPrecoVenda->setText("30");
        for (QLineEdit* e : {d.Taxa("icms"), d.EdPrecoVenda})
            QTest::keyClick(e, Qt::Key_Return);
        EXPECT_FALSE(mensagens->saw("preço atualizado com sucesso."));
        EXPECT_TRUE(d.isVisible());
        d.EdPrecoVenda->setText("0");
        d.BtAtualizar->click();
        EXPECT_TRUE(mensagens->saw("preço de venda não pode ser menor ou igual a zero."));
        d.EdPrecoVenda->setText("25");
        d.BtAtualizar->click();
        EXPECT_TRUE(mensagens->saw("preço atualizado com sucesso."));
        d.BtSaida->click();
    });
    TEstoqueMovimentoImposto outra;
    EXPECT_TRUE(outra.MostraImposto(recnoItem, recnoCabecalho, 100));
    EXPECT_EQ(vezes, 2);
    // 12 % and 1,65 % of 25 with the shares of 3: 3 + 0,4125 + 3 over the purchase price.
    EXPECT_EQ(
        value("select concat(round(precovenda,2),'/',round(precocusto,4)) from estoque where codigo='P1'"),
        "25.00/16.4125");
}

// The breakdown behaves as the system's other forms: the rate or price being typed stands out in
// pale yellow, and Esc leaves without storing what was typed since the last save.
TEST_F(CustosItemTest, BreakdownPaintsTheBoxTypedInAndEscLeavesWithoutStoring)
{
    int vezes = 0;
    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        ++vezes;
        QApplication::setActiveWindow(&d);
        const QColor amarelo(255, 255, 128);
        const QColor antes = d.EdPrecoVenda->palette().color(QPalette::Base);
        d.Taxa("icms")->setFocus();
        EXPECT_EQ(d.Taxa("icms")->palette().color(QPalette::Base), amarelo);
        d.EdPrecoVenda->setFocus();
        EXPECT_EQ(d.Taxa("icms")->palette().color(QPalette::Base), antes);
        EXPECT_EQ(d.EdPrecoVenda->palette().color(QPalette::Base), amarelo);
        d.Taxa("icms")->setText("7");
        QTest::keyClick(d.Taxa("icms"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    TEstoqueMovimentoImposto imposto;
    EXPECT_TRUE(imposto.MostraImposto(recnoItem, recnoCabecalho, 100));
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(value("select round(icms,2) from vendadet where recno=" + recnoItem), "18.00");
}

// Without a purchase price there is no profit; a zero items total or a zero unit count is
// refused with its message and nothing is shown or written.
TEST_F(CustosItemTest, BreakdownWithoutPurchasePriceOrShareBase)
{
    db->exec("update estoque set precocompra=0 where codigo='P1'");
    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        EXPECT_EQ(d.LbLucroRs->text(), "0,00");
        EXPECT_EQ(d.LbMensagem->text(), "Impossível calcular lucro pois não tem preço de compra...");
        d.BtSaida->click();
    });
    TEstoqueMovimentoImposto imposto;
    EXPECT_TRUE(imposto.MostraImposto(recnoItem, recnoCabecalho, 100));

    TEstoqueMovimentoImposto zerado;
    EXPECT_FALSE(zerado.MostraImposto(recnoItem, recnoCabecalho, 0));
    EXPECT_TRUE(mensagens->saw("o total dos itens do documento está zerado"));
    db->exec("update vendadet set qtde=0 where recno=" + recnoItem);
    EXPECT_FALSE(zerado.MostraImposto(recnoItem, recnoCabecalho, 100));
    EXPECT_TRUE(mensagens->saw("a quantidade do item está zerada"));
}

// The documents screen's "Imposto" refuses an item without a price and opens the breakdown of
// the current item; the import image opens the expenses of the stored document.
TEST_F(CustosItemTest, ScreenButtonsOpenTheBreakdowns)
{
    EstadoVariaveis().ListaDireitos << "compraver";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    tela.arq().AbrirMovimento("select * from venda where numero='CP5'");
    ASSERT_TRUE(tela.arq().Detalhe().locate({"codigo"}, {"P1"}));
    int imposto = 0, importacao = 0;
    // The user is told to wait while the breakdown loads; the notice closes as it shows.
    ScopedScriptedProgress progresso;
    const auto alertas = [&] {
        QStringList a;
        for (const auto& rep : progresso->reports)
            if (rep.kind == "alert")
                a << rep.text;
        return a;
    };
    QStringList aoMostrar;
    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        ++imposto;
        aoMostrar = alertas();
        EXPECT_EQ(d.windowTitle(), " Custos de impostos de [P1 - PRODUTO P1]");
        d.BtSaida->click();
    });
    tela.findChild<QPushButton*>("BtImposto")->click();
    EXPECT_EQ(aoMostrar, (QStringList{"Aguarde carga dos impostos...", ""}));
    dialogos.whenOpened<TEstoqueMovimentoImportacao>([&](TEstoqueMovimentoImportacao& d) {
        ++importacao;
        aoMostrar = alertas();
        d.BtSaida->click();
    });
    progresso->reports.clear();
    tela.findChild<QPushButton*>("ImDespesaImportacao")->click();
    EXPECT_EQ(imposto, 1);
    EXPECT_EQ(importacao, 1);
    EXPECT_EQ(aoMostrar, (QStringList{"Aguarde ...", ""}));
    // The caption beside the import value opens them as well.
    dialogos.whenOpened<TEstoqueMovimentoImportacao>([&](TEstoqueMovimentoImportacao& d) {
        ++importacao;
        d.BtSaida->click();
    });
    QTest::mouseClick(tela.findChild<QLabel*>("LbImportacao"), Qt::LeftButton);
    EXPECT_EQ(importacao, 2);

    db->exec("update vendadet set precovenda=0 where codigo='P1'");
    tela.arq().Detalhe().refresh();
    tela.DbgVenda->setFocus();
    tela.findChild<QPushButton*>("BtImposto")->click();
    EXPECT_TRUE(mensagens->saw(", preço não pode ser < = 0 !!!"));
    EXPECT_EQ(imposto, 1);
    EXPECT_EQ(tela.focusWidget(), tela.DbgVendaDetalhe) << "the price is typed again on the item";
}

// Rates and expenses stored with more than two places are shown and kept with their places:
// opening and saving without a change leaves each as it was, and its money follows it.
TEST_F(CustosItemTest, RatesAndExpensesKeepTheirFourPlaces)
{
    db->exec("update estoque set pis=1.6525,cofins=7.6 where codigo='P1'");
    db->exec("update venda set imp_seguro=10.125");
    struct Caso
    {
        const char* taxa;
        const char* texto;
        const char* valor; // its money on the sale price of 20
    };
    const Caso casos[] = {
        {"pis", "1,6525", "0,3305"}, {"cofins", "7,60", "1,5200"}, {"icms", "18,00", "3,6000"}};
    dialogos.whenOpened<TEstoqueMovimentoImposto>([&](TEstoqueMovimentoImposto& d) {
        for (const Caso& c : casos) {
            EXPECT_EQ(d.Taxa(c.taxa)->text(), c.texto) << c.taxa;
            EXPECT_EQ(d.Valor(QString("Rs") + c.taxa)->text(), c.valor) << c.taxa;
        }
        d.BtGravar->click();
    });
    TEstoqueMovimentoImposto imposto;
    EXPECT_TRUE(imposto.MostraImposto(recnoItem, recnoCabecalho, 100));
    EXPECT_EQ(
        value("select concat(round(pis,4),'/',round(cofins,4),'/',round(icms,4)) from vendadet where recno=" +
              recnoItem),
        "1.6525/7.6000/18.0000");

    dialogos.whenOpened<TEstoqueMovimentoImportacao>([&](TEstoqueMovimentoImportacao& d) {
        EXPECT_EQ(d.Edit("imp_seguro")->text(), "10,1250");
        d.Edit("importacao")->setText("5");
        d.BtGravar->click();
        d.BtSaida->click();
    });
    TEstoqueMovimentoImportacao importacao;
    importacao.MostraImportacao(recnoCabecalho);
    EXPECT_EQ(value("select concat(round(imp_seguro,4),'/',round(importacao,2)) from venda"), "10.1250/5.00");
}

// A service order keeps its header and items in os and osdet: "Imposto" and the import image,
// whose breakdowns read and store rows of venda and vendadet by recno, are refused there and
// leave the purchase that holds the same recnos, and its product's cost, as they were.
TEST_F(CustosItemTest, ServiceOrderBreakdownsLeaveThePurchaseWithTheSameRecnos)
{
    EstadoVariaveis().ListaDireitos << "osver"
                                    << "osretroativo";
    db->exec("insert into os (recno,empresa,numero,tipo,cliente,data,total,frete) values (" + recnoCabecalho +
             ",'LOJA','OS-00000009/a0','0','FULANO',curdate(),50,30)");
    db->exec("insert into osdet (recno,numero,empresa,codigo,descricao,tipo,qtde,precovenda,total) values (" +
             recnoItem + ",'OS-00000009/a0','LOJA','P2','PRODUTO P2','0',1,50,50)");
    const QString antes =
        value("select concat_ws('|',ifnull(imp_frete,'-'),ifnull(totalimposto,'-')) from vendadet "
              "where recno=" +
              recnoItem);
    const QString custo = value("select precocusto from estoque where codigo='P1'");
    const QString despesas =
        value("select concat_ws('|',imp_seguro,frete) from venda where recno=" + recnoCabecalho);
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText(QString::fromUtf8("Ordem de Serviço"));
    ASSERT_EQ(tela.arq().TabelaDetalhe, "osdet");
    tela.arq().AbrirMovimento("select * from os where numero='OS-00000009/a0'");
    ASSERT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "OS-00000009/a0");
    ASSERT_TRUE(tela.arq().Detalhe().locate({"codigo"}, {"P2"}));
    tela.findChild<QPushButton*>("BtImposto")->click();
    EXPECT_TRUE(mensagens->saw(", custos de impostos não disponíveis para este tipo de movimento !!!"));
    tela.findChild<QPushButton*>("ImDespesaImportacao")->click();
    EXPECT_TRUE(mensagens->saw(", despesas de importação não disponíveis para este tipo de movimento !!!"));
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
    EXPECT_EQ(
        value("select concat_ws('|',ifnull(imp_frete,'-'),ifnull(totalimposto,'-')) from vendadet where "
              "recno=" +
              recnoItem),
        antes);
    EXPECT_EQ(value("select precocusto from estoque where codigo='P1'"), custo);
    EXPECT_EQ(value("select concat_ws('|',imp_seguro,frete) from venda where recno=" + recnoCabecalho),
              despesas);
}
