#include "dialogos_fixture.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QLineEdit>
#include <QPushButton>

class LookupTest : public DialogosTest
{
protected:
    void SetUp() override
    {
        DialogosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"estado"});
        db->exec("delete from estado");
        db->exec("insert into estado (codigo,descricao) values ('SP','SAO PAULO'),('SC','SANTA CATARINA'),"
                 "('RJ','RIO DE JANEIRO'),('PR','PARANA'),('X1','50% OFF'),('X2','50X OFF')");
    }
    QString abrir(QLineEdit& alvo)
    {
        return AbrirAjudaF3("estado", "rede", "descricao", "codigo", "", "Estados", 60, 40, 0, 300, {},
                            "codigo", "", &alvo, "", true, "", "");
    }
};

TEST_F(LookupTest, TypingNarrowsTheListAndEnterReturnsTheRowInFocus)
{
    QLineEdit alvo;
    int linhas = -1;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        EXPECT_EQ(f.Query.recordCount(), 6);
        EXPECT_TRUE(f.EditF2Aux->isVisible());
        EXPECT_FALSE(f.EditF2Aux1->isVisible());
        QTest::keyClicks(f.EditF2, "sa");
        linhas = f.Query.recordCount();
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    EXPECT_EQ(abrir(alvo), "SC");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(alvo.text(), "SC");
}

TEST_F(LookupTest, TypedWildcardsAreLiteralAndEscLeavesWithoutATransfer)
{
    QLineEdit alvo("antes");
    QStringList achados;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "50%");
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            achados << f.Query.fieldByName("descricao").asString();
        QTest::keyClicks(f.EditF2, "' or 1=1 -- ");
        EXPECT_EQ(f.Query.recordCount(), 0);
        QTest::keyClick(f.EditF2, Qt::Key_Escape);
    });
    EXPECT_EQ(abrir(alvo), "");
    EXPECT_EQ(achados, QStringList{"50% OFF"});
    EXPECT_EQ(alvo.text(), "antes");
    EXPECT_FALSE(mensagens->saw("AbrirSql"));
}

TEST_F(LookupTest, BackspaceListsAgainOnlyFromAnEmptyBoxAndAcceptedTextIsHandedOver)
{
    QLineEdit alvo;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "ri");
        EXPECT_EQ(f.Query.recordCount(), 1);
        QTest::keyClick(f.EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f.Query.recordCount(), 1); // the list keeps its last filter
        f.EditF2->clear();
        QTest::keyClick(f.EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f.Query.recordCount(), 6);
        f.EditF2->setText("GOIAS");
        // The table's editor is not part of this installation: the user is told so.
        QTest::mouseClick(f.BtAceitar, Qt::LeftButton);
        QTest::mouseClick(f.BtSiga, Qt::LeftButton);
    });
    EXPECT_EQ(abrir(alvo), "GOIAS");
    EXPECT_EQ(alvo.text(), "GOIAS");
    EXPECT_TRUE(mensagens->saw("não está disponível"));
}

TEST_F(LookupTest, UnknownNamesAreRefusedBeforeAnyStatement)
{
    QLineEdit alvo;
    EXPECT_EQ(AbrirAjudaF3("estado; drop table estado", "rede", "descricao", "", "", "Estados", 100, 0, 0,
                           300, {}, "descricao", "", &alvo, "", true, "", ""),
              "");
    EXPECT_TRUE(mensagens->saw("inválidos"));
    EXPECT_EQ(count("select count(*) from estado"), 6);
}

TEST_F(LookupTest, DropDownNarrowsAndWritesTheChosenValue)
{
    QLineEdit alvo;
    EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, &alvo, true, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 6);
    QTest::keyClicks(F3ComboSql->EditF2, "50%");
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 1);
    F3ComboSql->EditF2->clear();
    QTest::keyClicks(F3ComboSql->EditF2, "ri");
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 1);
    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    EXPECT_EQ(alvo.text(), "RIO DE JANEIRO");
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
}

TEST_F(LookupTest, DropDownOpenedOnAValueCanClearItOrTakeTypedText)
{
    QLineEdit alvo("PARANA");
    EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, &alvo, true, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_TRUE(F3ComboSql->TinhaValor());
    EXPECT_EQ(F3ComboSql->Query.fieldByName("descricao").asString(), "PARANA");
    F3ComboSql->EditF2->clear();
    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    EXPECT_EQ(alvo.text(), "");
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));

    EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, &alvo, false, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    ASSERT_TRUE(F3ComboSql);
    QTest::keyClicks(F3ComboSql->EditF2, "GOIAS");
    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    EXPECT_EQ(alvo.text(), "GOIAS");

    // A connection word that names no connection opens nothing.
    EXPECT_THROW(AbrirComboF3("estado", "servidor", "descricao", "", 200, 10, 10, 200, &alvo, true, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    EXPECT_TRUE(mensagens->saw("não tem conexão"));
}
