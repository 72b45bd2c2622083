#include "payment/lancamento_fixture.h"

#include "checkout/ui/tela_caixa.h"
#include "payment/ui/desconto_item.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/tela_pagamento.h"
#include "shell/startup/inicio.h"

#include "core/session/variaveis_estado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The cash desk with the windows the program registers: F5 pays and posts the sale and the
// screen is free again; F10 and the programme button open their windows.
class CaixaPagamentoTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        if (IsSkipped())
            return;
        RegistrarJanelasDoPrograma();
        db->exec("delete from itbalcaoa0");
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente) values ('CONSUMIDOR')");
        db->exec("delete from configgrla0");
        db->exec("insert into configgrla0 (CaixaPapel) values ('')");
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaPadrao = "LOJA";
        entrada.reset();
        caixa.reset();
        tela = new TBalcao;
        tela->caixa().venda.empresa = "LOJA";
        tela->show();
        QTest::keyClicks(tela->DEntrada, "P1*2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        LancamentoTest::TearDown();
    }
    QPointer<TBalcao> tela;
};

TEST_F(CaixaPagamentoTest, F5PagaLancaELiberaOCaixa)
{
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) {
        EXPECT_EQ(p.ValorTotal->text(), "Total R$ 10,00");
        QTest::keyClick(&p, Qt::Key_F2);
    });
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select concat(total*1e0,'|',tipo) from venda"), "10|1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->PnProduto->text(), "  Caixa Livre");
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
}

TEST_F(CaixaPagamentoTest, SairDoPagamentoMantemAVenda)
{
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) { QTest::keyClick(&p, Qt::Key_Escape); });
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
}

TEST_F(CaixaPagamentoTest, F10EBotaoDaFarmaciaAbremSuasJanelas)
{
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) { QTest::keyClick(d.DescontoP, Qt::Key_Escape); });
    QTest::keyClick(tela, Qt::Key_F10);
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& f) { f.reject(); });
    tela->botao("BtFarmaPopular")->click();
    EXPECT_EQ(dialogos.windowsRun, QStringList({"TCxDesconto", "TformFarmacia"}));
}
