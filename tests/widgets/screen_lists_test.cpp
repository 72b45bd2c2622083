/*
 * Tests the helpers that fill combo boxes, lists, check lists and the settings tree from database
 * queries. The fixture opens a connection of its own for them, while the tests create and fill the
 * tables through db. Results are read back from the widgets, including the picture number the tree
 * keeps under PapelImagemArvore.
 */
#include "support/zefra_test.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

class ListasTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is checked before db is
        // used.
        if (IsSkipped())
            return;
        conn = db->connect();
    }
    bool usaModelo() const override { return true; }
    std::unique_ptr<Connection> conn;
};

TEST_F(ListasTest, CarregarComboAddsABlankAndOnlyMissingValues)
{
    db->exec(
        "create table marca (recno int auto_increment primary key, descricao varchar(30), ativo char(1))");
    db->exec(
        "insert into marca (descricao, ativo) values ('EMS','S'),('BAYER','S'),('EMS','S'),('MEDLEY','N')");
    QComboBox combo;
    combo.addItem("BAYER");
    CarregarCombo(&combo, conn.get(), "MARCA", "descricao", "ativo='S'", "asc", true, false);
    QStringList itens;
    for (int i = 0; i < combo.count(); ++i)
        itens << combo.itemText(i);
    // BAYER was already there and is not repeated, the blank comes next, and the two EMS rows give
    // one entry.
    EXPECT_EQ(itens, QStringList({"BAYER", " ", "EMS"}));
    // The last flag empties the combo first, which removes the three earlier entries. The
    // condition may come with or without its "where".
    CarregarCombo(&combo, conn.get(), "marca", "descricao", "where ativo='N'", "desc", false, true);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "MEDLEY");
}

TEST_F(ListasTest, CarregarListaDistintaGivesCapitalInitialsOnRequest)
{
    tabelasVazias({"cliente"});
    db->exec("insert into cliente (nome, cidade) values ('MARIA DA SILVA','X'),('MARIA DA "
             "SILVA','Y'),('JOSE','X')");
    QListWidget lista;
    // "Primeira Maiuscula" in the place of the condition is a request for capital initials and
    // does not filter. The two MARIA rows become one, and "da" stays in lower case.
    CarregarListaDistinta(&lista, conn.get(), "cliente", "nome", "Primeira Maiuscula", true);
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(0)->text(), "Jose");
    EXPECT_EQ(lista.item(1)->text(), "Maria da Silva");
    QComboBox combo;
    // Here the same argument is a real condition.
    CarregarListaDistinta(&combo, conn.get(), "cliente", "cidade", "nome='JOSE'", true);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "X");

    QListWidget checks;
    CarregarCheckList(&checks, conn.get(), "cliente", "cidade", "", true);
    ASSERT_EQ(checks.count(), 2);
    EXPECT_EQ(checks.item(1)->checkState(), Qt::Checked);
}

TEST_F(ListasTest, MontarArvoreConfigPadsIdsAndMarksSearchMatches)
{
    tabelasVazias({"cfblob"});
    db->exec("insert into cfblob (id_cfblob, principal, secundario, terciario, quaternario, status) values "
             "(7, 'Vendas', 'Caixa', 'Imprimir cupom', '', 'T'),"
             "(8, 'Vendas', 'Caixa', 'Gaveta', 'Abrir gaveta após venda', 'F'),"
             "(9, 'Vendas', 'Caixa', 'Gaveta', 'Gaveta serial', 'T'),"
             "(150, 'Estoque', 'Caixa', 'Saldo negativo', '', 'F')");
    QTreeWidget arvore;
    QProgressBar medidor;
    const QString sql = "select * from cfblob order by principal desc, secundario, terciario, quaternario";
    // Returns the number of settings that match the search; an empty search matches none.
    EXPECT_EQ(MontarArvoreConfig(&arvore, &medidor, nullptr, conn.get(), sql, true, false, ""), 0);
    ASSERT_EQ(arvore.topLevelItemCount(), 2);
    QTreeWidgetItem* caixa = arvore.topLevelItem(0)->child(0);
    ASSERT_EQ(caixa->childCount(), 2);
    EXPECT_EQ(caixa->child(0)->text(0), "Gaveta");
    // Numbers are padded to equal width: three digits here, where the highest id is 150, and two
    // in the next test, where it is 97.
    EXPECT_EQ(caixa->child(0)->child(0)->text(0), "[008] Abrir gaveta após venda");
    EXPECT_EQ(caixa->child(0)->child(0)->data(0, PapelImagemArvore).toInt(), 1);
    // With the fourth level empty, the third becomes the setting itself, directly under Caixa.
    EXPECT_EQ(caixa->child(1)->text(0), "[007] Imprimir cupom");
    EXPECT_EQ(caixa->child(1)->data(0, PapelImagemArvore).toInt(), 2);
    // Both roots have a group named Caixa. Comparing that name alone with the previous row would
    // put the Estoque setting under Vendas.
    EXPECT_EQ(arvore.topLevelItem(1)->child(0)->childCount(), 1) << "a new root starts its levels anew";
    EXPECT_EQ(medidor.value(), 4);
    EXPECT_TRUE(arvore.isVisible() || !arvore.isHidden());

    // The search ignores case and counts settings 8 and 9, but not the group named Gaveta. The
    // progress bar may be null.
    EXPECT_EQ(MontarArvoreConfig(&arvore, nullptr, nullptr, conn.get(), sql, false, false, "GAVETA"), 2);
    caixa = arvore.topLevelItem(0)->child(0);
    EXPECT_EQ(caixa->child(0)->child(0)->data(0, PapelImagemArvore).toInt(), 3);
    // A match moves the picture number up by two: status F goes from 1 to 3, and T from 2 to 4.
    EXPECT_EQ(caixa->child(0)->child(1)->data(0, PapelImagemArvore).toInt(), 4);
}

// A setting the catalogue gives no text (only its group and key) shows its key beside its number,
// and a search finds it by its key.
TEST_F(ListasTest, MontarArvoreConfigShowsTheKeyOfASettingWithoutText)
{
    tabelasVazias({"cfblob"});
    db->exec(
        "insert into cfblob (id_cfblob, principal, secundario, terciario, quaternario, nome, status) values "
        "(1, 'Todos os Módulos', null, null, null, 'emitirnfcefinalvenda', 'F'),"
        "(97, 'Todos os Módulos', null, null, null, 'alertasaldonegativo', 'T')");
    QTreeWidget arvore;
    const QString sql = "select * from cfblob order by principal,secundario,terciario,quaternario,id_cfblob";
    EXPECT_EQ(MontarArvoreConfig(&arvore, nullptr, nullptr, conn.get(), sql, true, false, "NFCE"), 1);
    QStringList textos;
    // Walks the tree at every depth, so the check does not depend on the level at which a setting
    // without text is placed.
    for (QTreeWidgetItemIterator it(&arvore); *it; ++it)
        textos << (*it)->text(0);
    EXPECT_TRUE(textos.contains("[01] emitirnfcefinalvenda")) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains("[97] alertasaldonegativo")) << textos.join(" | ").toStdString();
}
