/*
 * Exercises two lookups over the estado table: the F3 window, which returns the chosen value, and
 * the drop-down, which writes it to its target. Both narrow their list as text is typed into
 * EditF2. A target is either a QLineEdit or a CampoAlvo, which names a field of a Dataset. The
 * window is driven by handlers queued before it opens. AbrirComboF3 instead ends by throwing
 * SilentAbort and leaves the drop-down in the global F3ComboSql, so those tests expect the
 * exception first and type afterwards.
 */
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "dialogos_fixture.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/tools/geral_teclado.h"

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
        // The rows are picked for the searches: "sa" finds two, "ri" finds one, and 50% OFF and
        // 50X OFF differ only where a % would act as a wildcard. By description the order is 50%
        // OFF, 50X OFF, PARANA, RIO DE JANEIRO, SANTA CATARINA, SAO PAULO.
        db->exec("insert into estado (codigo,descricao) values ('SP','SAO PAULO'),('SC','SANTA CATARINA'),"
                 "('RJ','RIO DE JANEIRO'),('PR','PARANA'),('X1','50% OFF'),('X2','50X OFF')");
    }
    // Opens the window on descricao and codigo and takes codigo back, so picking SANTA CATARINA
    // returns SC.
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
        // "sa" leaves SANTA CATARINA and SAO PAULO. The first of them has the focus, which is why
        // Enter returns SC.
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
        // Taken as a pattern, 50% would also find 50X OFF; only the literal match is expected.
        QTest::keyClicks(f.EditF2, "50%");
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            achados << f.Query.fieldByName("descricao").asString();
        // This is added to the 50% already in the box. The quote and the rest count as text to
        // look for, so the list becomes empty instead of showing every row.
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
        // The box now holds "r", yet the list is not searched again. Only a Backspace in a box
        // that is already empty brings back all six rows.
        QTest::keyClick(f.EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f.Query.recordCount(), 1); // the list keeps its last filter
        f.EditF2->clear();
        QTest::keyClick(f.EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f.Query.recordCount(), 6);
        f.EditF2->setText("GOIAS");
        // This lookup offers no editing: accepting takes the typed text and opens no editor.
        EXPECT_FALSE(f.BtEditar->isEnabled());
        // No row matches GOIAS. BtAceitar marks the typed text as accepted, and BtSiga then hands
        // it over in place of a row's code.
        QTest::mouseClick(f.BtAceitar, Qt::LeftButton);
        QTest::mouseClick(f.BtSiga, Qt::LeftButton);
    });
    EXPECT_EQ(abrir(alvo), "GOIAS");
    EXPECT_EQ(alvo.text(), "GOIAS");
    // No editor named, none opened: the user is told what the button did.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, o texto digitado [GOIAS] foi aceito, tecle Siga para levá-lo.");
}

TEST_F(LookupTest, UnknownNamesAreRefusedBeforeAnyStatement)
{
    QLineEdit alvo;
    EXPECT_EQ(AbrirAjudaF3("estado; drop table estado", "rede", "descricao", "", "", "Estados", 100, 0, 0,
                           300, {}, "descricao", "", &alvo, "", true, "", ""),
              "");
    EXPECT_TRUE(mensagens->saw("inválidos"));
    // The count works only if the table still exists, and six means that no row was lost.
    EXPECT_EQ(count("select count(*) from estado"), 6);
}

TEST_F(LookupTest, DropDownNarrowsAndWritesTheChosenValue)
{
    QLineEdit alvo;
    // The exception comes after the drop-down is open, so it does not signal a failure here. The
    // line edit passed in must outlive the window, which writes to it later.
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
    // The window goes away through the event loop, not at once. Waiting for the pointer to become
    // null keeps an old drop-down from being mistaken for the next one.
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
}

TEST_F(LookupTest, DropDownListShowsItsRowInYellowAndLettersTypedInItMoveNothing)
{
    QLineEdit alvo;
    EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, &alvo, true, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    ASSERT_TRUE(F3ComboSql);
    const QPalette cores = F3ComboSql->Lista->palette();
    EXPECT_EQ(cores.color(QPalette::Active, QPalette::Highlight), QColor(Qt::yellow));
    EXPECT_EQ(cores.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));

    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Down);
    const QString emFoco = F3ComboSql->Query.fieldByName("descricao").asString();
    // The row must not start with S already, or the check after typing S could not tell a jump
    // from staying put.
    ASSERT_FALSE(emFoco.startsWith("S"));
    // Item views normally jump to a row that starts with the typed letter; this list must keep its
    // row, because Return transfers whichever row is current.
    QTest::keyClicks(F3ComboSql->Lista, "S");
    EXPECT_EQ(F3ComboSql->Query.fieldByName("descricao").asString(), emFoco);
    QTest::keyClick(F3ComboSql->Lista, Qt::Key_Return);
    EXPECT_EQ(alvo.text(), emFoco);
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
}

TEST_F(LookupTest, DropDownOpenedOnAValueCanClearItOrTakeTypedText)
{
    QLineEdit alvo("PARANA");
    EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, &alvo, true, {}, 0,
                              nullptr, {}, {}, nullptr, false),
                 SilentAbort);
    ASSERT_TRUE(F3ComboSql);
    // The target already holds PARANA, so the drop-down opens on that row and remembers that there
    // was a value. That is what lets Enter on an emptied box clear the target.
    EXPECT_TRUE(F3ComboSql->TinhaValor());
    EXPECT_EQ(F3ComboSql->Query.fieldByName("descricao").asString(), "PARANA");
    F3ComboSql->EditF2->clear();
    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    EXPECT_EQ(alvo.text(), "");
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));

    // This opening passes false after the target where the others pass true, and GOIAS, which is
    // in no row, is written as typed.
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

TEST_F(LookupTest, AFieldTargetGetsTheReturnedColumnUnlessItsDatasetIsReadOnly)
{
    Dataset ds(&QvDbGlobal().Rede);
    ASSERT_TRUE(AbrirSql(ds, nullptr, "select recno,codigo,descricao from estado where codigo='SP'"));
    // The target is the codigo field of a one-row Dataset, so the window starts with SP in its
    // box.
    const CampoAlvo codigo{&ds, "codigo"};
    auto abrirCampo = [&](const CampoAlvo& campo) {
        return AbrirAjudaF3("estado", "rede", "descricao", "codigo", "", "Estados", 60, 40, 0, 300, campo,
                            "codigo", "", nullptr, "", true, "", "");
    };
    QString mostrado;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        mostrado = f.EditF2->text();
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "ri");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    EXPECT_EQ(abrirCampo(codigo), "RJ");
    EXPECT_EQ(mostrado, "SP");
    // The transfer puts the Dataset in edit and changes the field but does not post, so the table
    // still holds SP.
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldByName("codigo").asString(), "RJ");

    // Dropping the unposted RJ brings the field back to SP, which the read-only part below relies
    // on.
    ds.cancel();
    ds.readOnly = true;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "ri");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("está definido pra não permitir alteração"));
        EXPECT_TRUE(f.isVisible());
        // The refused transfer keeps the window open, so the handler closes it with Esc, this time
        // sent to the grid.
        QTest::keyClick(f.DbgF3, Qt::Key_Escape);
    });
    EXPECT_EQ(abrirCampo(codigo), "");
    EXPECT_EQ(ds.fieldByName("codigo").asString(), "SP");

    // A field holding an id shows the first listed row's text, not the number.
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        mostrado = f.EditF2->text();
        QTest::keyClick(f.EditF2, Qt::Key_Escape);
    });
    // recno is a number that the list does not show, so the box starts with the first description
    // in order, 50% OFF.
    abrirCampo({&ds, "recno"});
    EXPECT_EQ(mostrado, "50% OFF");
}

TEST_F(LookupTest, WithoutDoubleClickOnlyEnterAndSigaTransfer)
{
    QLineEdit alvo;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        const QRect linha = f.DbgF3->visualRect(f.DbgF3->model()->index(2, 0));
        // Item views take mouse events on their viewport, not on the view itself. The double click
        // only moves the focus to this row, and BtSiga then transfers it.
        QTest::mouseDClick(f.DbgF3->viewport(), Qt::LeftButton, {}, linha.center());
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.BtSiga, Qt::LeftButton);
    });
    // The extra condition removes 50% OFF, which leaves 50X OFF, PARANA and RIO DE JANEIRO as the
    // first three rows; row index 2 is therefore RIO DE JANEIRO.
    const QString r = AbrirAjudaF3("estado", "rede", "descricao", "", "", "Estados", 100, 0, 0, 300, {},
                                   "descricao", " where codigo<>'X1'", &alvo, "", false, "", "");
    EXPECT_EQ(r, "RIO DE JANEIRO"); // the third row, which the click put in focus
    EXPECT_EQ(alvo.text(), "RIO DE JANEIRO");
}

TEST_F(LookupTest, DropDownWritesTheSecondColumnIntoAFieldOnlyWhenTheRowDiffers)
{
    Dataset ds(&QvDbGlobal().Rede);
    ASSERT_TRUE(AbrirSql(ds, nullptr, "select recno,codigo,descricao from estado where codigo='SP'"));
    const CampoAlvo descricao{&ds, "descricao"};
    auto abrirCombo = [&] {
        // There is no line edit here: the value goes to the descricao field, but it is taken from
        // the codigo column of the chosen row.
        EXPECT_THROW(AbrirComboF3("estado", "rede", "descricao", "", 200, 10, 10, 200, nullptr, true,
                                  descricao, 0, nullptr, {}, "codigo", nullptr, false),
                     SilentAbort);
    };
    abrirCombo();
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.fieldByName("descricao").asString(), "SAO PAULO");
    QTest::keyClick(F3ComboSql->Lista, Qt::Key_Return);
    // Had the row been written anyway, the Dataset would be in edit and descricao would hold SP.
    EXPECT_EQ(ds.state(), Dataset::State::Browse); // the same row: nothing written
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));

    abrirCombo();
    ASSERT_TRUE(F3ComboSql);
    F3ComboSql->EditF2->clear();
    QTest::keyClicks(F3ComboSql->EditF2, "rio");
    QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
    // The row found by "rio" differs from the one it opened on, so its code RJ lands in the
    // descricao field.
    EXPECT_EQ(ds.fieldByName("descricao").asString(), "RJ");
}

TEST_F(LookupTest, AnEmptyTableIsToldAndTheTypedTextCanStillBeAccepted)
{
    db->exec("delete from estado");
    QLineEdit alvo;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        // The message may come only once events run after the window opens, so it is waited for
        // instead of being checked at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mensagens->saw("Não existem Itens neste arquivo"); }, 2000));
        EXPECT_TRUE(f.isVisible());
        QTest::keyClicks(f.EditF2, "GOIAS");
        QTest::keyClick(f.EditF2, Qt::Key_Return); // nothing listed: Enter takes nothing
        EXPECT_TRUE(f.isVisible());
        // The handler must leave by some way that closes the window, or the call to abrir would
        // not return.
        QTest::keyClick(f.EditF2, Qt::Key_A, Qt::ControlModifier);
    });
    EXPECT_EQ(abrir(alvo), ""); // Ctrl+A leaves after the editor, with nothing transferred
    EXPECT_EQ(alvo.text(), "");
}

TEST_F(LookupTest, OnATouchScreenAClickInTheFirstBoxOpensTheNumericPad)
{
    // The setting outlives this lookup, so it is switched off again as soon as abrir returns,
    // before the checks.
    Settings().set("UsoTouchScreen", true);
    QLineEdit alvo;
    bool numerico = false, abriu = false;
    quandoAbrir<TF3AjudaSql>([&](TF3AjudaSql& f) {
        // The keypad opens while the lookup is still open, so its handler is queued from inside
        // the lookup's own, just before the click that brings it up.
        dialogos.whenOpened<TGeralTeclado>([&](TGeralTeclado& t) {
            abriu = true;
            // Both facts are copied out while the keypad exists and checked after the windows have
            // closed.
            numerico = !t.PnNumeros->isHidden() && t.PnLetras->isHidden();
            t.reject();
        });
        QTest::mouseClick(f.EditF2, Qt::LeftButton);
        QTest::keyClick(f.EditF2, Qt::Key_Escape);
    });
    abrir(alvo);
    Settings().set("UsoTouchScreen", false);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(numerico);
}
