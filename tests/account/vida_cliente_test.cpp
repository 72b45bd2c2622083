#include "account/tela_conta_fixture.h"

#include "widgets/dialogs/f3_ajuda_sql.h"

#include "platform/ui/silent_abort.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

TEST_F(VidaClienteTest, ListaMarcaEBaixaUmaEntrada)
{
    // The message focuses the customer's name and ends the handler, as every refusal with a focus.
    EXPECT_THROW(tela->BaixaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("defina Primeiro o [Cliente]"));
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    escolher();
    ASSERT_EQ(tela->DbgDebitos->rowCount(), 2);
    EXPECT_EQ(tela->DbgDebitos->item(0, 4)->text(), "Vencido");
    EXPECT_EQ(tela->DbgDebitos->item(1, 4)->text(), "A Vencer");
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    EXPECT_EQ(tela->marcas(), QStringList({aVencer}));
    EXPECT_EQ(tela->EdSelecionado->text(), "50,00");
    EXPECT_EQ(value("select anexado from recpag where recno=" + aVencer), "C");

    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->EdValorReal->text(), "50,00");
    tela->BtSigaBaixa->click();
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "4");
    EXPECT_EQ(count("select count(*) from caixa"), 1);
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 1);
}

TEST_F(VidaClienteTest, FormaDesconhecidaRecusadaEParcialPedeADiferenca)
{
    escolher();
    tela->DbgDebitos->setCurrentCell(1, 0);
    tela->BtBaixa->click();
    tela->EdForma->setCurrentText("VALE");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("Forma de Pagamento [VALE] não encontrada"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EXPECT_EQ(count("select count(*) from caixa"), 0);

    tela->EdForma->setCurrentText("DINHEIRO");
    tela->EdValorReal->setText("20,00");
    tela->BtSigaBaixa->click();
    ASSERT_TRUE(tela->GrDiferenca->isVisible());
    EXPECT_EQ(tela->GrDiferenca->title(), " Pagamento da Diferença = 30,00 ");
    tela->EdDataPagamentoDiferenca->setText(QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
    // Both receipts offered, both declined.
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("Deseja imprimir recibo de pagamento ?"));
    EXPECT_TRUE(mensagens->saw("Deseja imprimir recibo de prorrogação de pagamento ?"));
    EXPECT_EQ(
        linhas("select tipo,cast(valorprevisto as decimal(12,2)) from recpag where documento like 'V-2%' "
               "order by recno"),
        QStringList({"4|50.00", "2|30.00"}));
}

TEST_F(VidaClienteTest, VariasMarcadasDistribuidasNumaParcelaPaga)
{
    escolher();
    tela->MarcarLinha(0);
    tela->MarcarLinha(1);
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("0,00");
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(tela->DtValorAtual->text(), "152,00");
    EXPECT_FALSE(tela->EdDocumento->isVisible());
    EXPECT_FALSE(tela->SigaDistribuir->isEnabled());
    tela->Incluir->click();
    EXPECT_EQ(tela->DbgPagarTmp->item(0, 3)->text(), "152,00");
    tela->DbgPagarTmp->item(0, 6)->setText("CAIXA");
    tela->DbgPagarTmp->item(0, 4)->setText("DINHEIRO");
    ASSERT_TRUE(tela->SigaDistribuir->isEnabled());
    // The plan stands in this machine's work table, which the writing reads.
    EXPECT_EQ(linhas(QvDbGlobal().Tmp, "select cast(valorprevisto as decimal(9,2)),datapagamento is not null,"
                                       "formapagamento,clienteconta from temppagara7"),
              QStringList({"152.00|1|DINHEIRO|CAIXA"}));
    QvDbGlobal().Tmp.execute("update temppagara7 set numerodocumento='CHQ 1'");
    mensagens->answer("SIM");
    tela->SigaDistribuir->click();
    EXPECT_FALSE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(
        linhas("select tipo,tipolancamento,cast(valorreal as decimal(12,2)) from recpag order by recno"),
        QStringList({"4|DISTRIBUIDO|102.00", "4|DISTRIBUIDO|50.00", "4|DISTRIBUIDOR|152.00"}));
    EXPECT_EQ(value("select numerodocumento from recpag where tipolancamento='DISTRIBUIDOR'"), "CHQ 1");
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 0);
}

// Saving a row paid by a card form of three terms splits it into three instalments, due and paid
// 30, 60 and 90 days on; nothing being left, the plan is written at once from the work table.
TEST_F(VidaClienteTest, GravarDivideCartaoEGravaOPlano)
{
    db->exec("update formapag set p1=30,p2=60,p3=90 where descricao='CARTAO'");
    escolher();
    tela->EdMulta->setText("0,00");
    tela->EdJuros->setText("0,00");
    tela->MarcarLinha(0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    tela->BtDistribuir->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(tela->DtValorAtual->text(), "100,00");
    // The entry replaced stands beside the plan.
    ASSERT_TRUE(tela->EdDocumento->isVisible());
    EXPECT_EQ(tela->EdDocumento->text(), "V-1");
    EXPECT_EQ(tela->EdValorPrevisto->text(), "100,00");
    tela->Incluir->click();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // A paid row without its account is refused on the account's column.
    tela->DbgPagarTmp->item(0, 2)->setText(hoje);
    tela->DbgPagarTmp->item(0, 3)->setText("100,00");
    tela->DbgPagarTmp->item(0, 4)->setText("CARTAO");
    tela->DbgPagarTmp->item(0, 6)->setText("");
    tela->DbgPagarTmp->setCurrentCell(0, 0);
    tela->Gravar->click();
    EXPECT_TRUE(mensagens->saw("é necessário definir a conta Corrente"));
    EXPECT_EQ(tela->DbgPagarTmp->currentColumn(), 6);
    EXPECT_EQ(tela->DbgPagarTmp->rowCount(), 1);

    tela->DbgPagarTmp->item(0, 6)->setText("BANCO");
    mensagens->answer("SIM"); // write the plan
    mensagens->answer("NAO"); // no payment receipt
    tela->DbgPagarTmp->setCurrentCell(0, 0);
    tela->Gravar->click();
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    const QDate d = QDate::currentDate();
    EXPECT_EQ(
        linhas("select documento,tipo,datavencimento,cast(valorprevisto as decimal(9,2)),"
               "cast(valorreal as decimal(9,2)) from recpag where documento like 'V-1D%' order by documento"),
        QStringList({"V-1D01|4|" + d.addDays(30).toString("yyyy-MM-dd") + "|33.33|31.66",
                     "V-1D02|4|" + d.addDays(60).toString("yyyy-MM-dd") + "|33.33|31.66",
                     "V-1D03|4|" + d.addDays(90).toString("yyyy-MM-dd") + "|33.34|31.67"}));
    EXPECT_EQ(count("select count(*) from recpag where documento='V-1'"), 0);
    EXPECT_EQ(linhas(QvDbGlobal().Tmp, "select count(*) from temppagara7"), QStringList({"3"}));
}

// The plan grid's keys: the change told and brought down at the next key, the form and account only
// from their lists (F3), Enter through the columns and saving at the last, Esc leaving.
TEST_F(VidaClienteTest, TeclasDaGradeDoPlano)
{
    escolher();
    tela->EdMulta->setText("0,00");
    tela->EdJuros->setText("0,00");
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->BtDistribuir->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    tela->DbgPagarTmp->setFocus();
    QTest::keyClick(tela->DbgPagarTmp, Qt::Key_Insert);
    ASSERT_EQ(tela->DbgPagarTmp->rowCount(), 1);
    QTableWidget* g = tela->DbgPagarTmp;
    EXPECT_EQ(g->currentColumn(), 3); // the new row waits on its amount paid
    g->setCurrentCell(0, 3);
    // Typed with a point, read with the decimal comma.
    g->item(0, 3)->setText("70.00");
    EXPECT_TRUE(mensagens->saw(" Troco = 20,00"));
    EXPECT_EQ(g->item(0, 2)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->item(0, 3)->text(), "50,00");

    // An edit under way is dropped by Cancelar: the grid as the work table holds it.
    g->setCurrentCell(0, 5);
    g->openPersistentEditor(g->item(0, 5));
    ASSERT_TRUE(g->isPersistentEditorOpen(g->item(0, 5)));
    tela->Cancelar->click();
    EXPECT_FALSE(g->isPersistentEditorOpen(g->item(0, 5)));
    EXPECT_EQ(g->item(0, 3)->text(), "50,00");
    EXPECT_EQ(g->currentColumn(), 5);

    // Typing into the form is refused; F3 lists the forms and the cursor moves on.
    g->setCurrentCell(0, 4);
    mensagens->shown.clear();
    QTest::keyClick(g, Qt::Key_X);
    EXPECT_TRUE(mensagens->saw("para alterar este campo use [ F3 ]"));
    EXPECT_EQ(g->item(0, 4)->text(), "DINHEIRO");
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        QTest::keyClicks(f.EditF2, "CART");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(g->item(0, 4)->text(), "CARTAO");
    EXPECT_EQ(g->item(0, 6)->text(), "BANCO");
    EXPECT_EQ(g->currentColumn(), 5);

    // Enter at the last column saves the row (a form of one instalment here): nothing being left,
    // the plan's question comes; declined, the panel stays.
    db->exec("update formapag set qtdediv=1 where descricao='CARTAO'");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 6);
    mensagens->answer("NAO");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_TRUE(tela->PnDistribuir->isVisible());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
}

// A receipt that cannot be prepared after the settlement was written says so, never that nothing
// was written.
TEST_F(VidaClienteTest, BaixaGravadaMesmoSemORecibo)
{
    QvDbGlobal().Tmp.execute("drop table temprecpaga7");
    escolher();
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("a baixa foi gravada, mas o recibo não pôde ser preparado"));
    EXPECT_FALSE(mensagens->saw("nada foi alterado"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "4");
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 1);
}
