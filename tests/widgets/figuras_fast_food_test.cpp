/*
 * Builds picture tables in the test database and checks the image lists that come out: the
 * built-in pictures first, then the table's own. TabelaFiguras prepares the rows, the routine
 * under test refills the list, and the result is measured against FigurasAlimentosBase or
 * FigurasGruposBase. Both tests finish by requiring that no message was shown, so a missing or
 * empty table has to pass silently.
 */
#include "core/core_db_fixture.h"
#include "support/imagens_teste.h"
#include "widgets/figuras_fast_food.h"

#include <QListWidget>
#include <gtest/gtest.h>

// The food-service picture lists, over tables of the test's own database.
namespace {

class ImagemFastTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    static QByteArray Png(const QColor& cor, int lado) { return ImagemCodificada(QSize(lado, lado), cor); }
    // A picture table as the system declares it, with pictures numbered as given; an empty
    // picture is stored for a null colour.
    void TabelaFiguras(const QString& tabela, const std::vector<std::pair<int, QColor>>& figuras)
    {
        db->exec("create table " + tabela +
                 " (recno int auto_increment primary key, imfast int, imreal longblob)");
        // The side of each picture is 10 + n, so its size tells which row it came from: number 2
        // gives 12 by 12 pixels.
        for (const auto& [n, cor] : figuras)
            db->exec("insert into " + tabela + " (imfast,imreal) values (" + QString::number(n) + "," +
                     (cor.isValid() ? "0x" + Png(cor, 10 + n).toHex() : QByteArray("''")) + ")");
    }
};

TEST_F(ImagemFastTest, MontaImagemFast_BuiltInPicturesThenTheTablesInNumberOrder)
{
    // The one-pixel image must be gone after the call, which shows that the list is replaced and
    // not appended to.
    QList<QImage> lista{QImage(1, 1, QImage::Format_RGB32)};

    MontaImagemFast(lista); // no table: only the built-in pictures
    ASSERT_EQ(lista.size(), FigurasAlimentosBase().size());
    EXPECT_EQ(lista.first(), FigurasAlimentosBase().first());

    TabelaFiguras("imgfastfood", {});
    MontaImagemFast(lista); // an empty table adds nothing
    EXPECT_EQ(lista.size(), FigurasAlimentosBase().size());

    db->exec("drop table imgfastfood");
    // Rows go in as 7, 2, 5 so that insertion order differs from number order: red (2) must come
    // first and blue (7) right after it.
    TabelaFiguras("imgfastfood", {{7, Qt::blue}, {2, Qt::red}, {5, QColor()}});
    MontaImagemFast(lista);
    const int base = int(FigurasAlimentosBase().size());
    ASSERT_EQ(lista.size(), base + 2) << "a row without a picture is left out";
    EXPECT_EQ(lista[base].size(), QSize(12, 12));
    EXPECT_EQ(lista[base].pixelColor(0, 0), QColor(Qt::red)) << "the bytes arrive unchanged";
    EXPECT_EQ(lista[base + 1].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ImagemFastTest, MontaImagemGrupoFast_FillsTheViewByPositionOrByGroup)
{
    TabelaFiguras("imggrupofastfood", {{1, Qt::green}});
    QList<QImage> lista;
    QListWidget vista;
    // If the view were not emptied first, this item would make the count base + 2.
    vista.addItem("sobra");

    MontaImagemGrupoFast(lista, &vista);
    const int base = int(FigurasGruposBase().size());
    ASSERT_EQ(lista.size(), base + 1);
    ASSERT_EQ(vista.count(), base + 1);
    for (int i = 0; i < vista.count(); ++i) {
        EXPECT_EQ(vista.item(i)->text(), QString::number(i));
        EXPECT_EQ(vista.item(i)->data(Qt::UserRole).toInt(), i);
    }

    // Without the groups table the named view stays empty.
    MontaImagemGrupoFast(lista, &vista, true);
    EXPECT_EQ(vista.count(), 0);

    tabelasVazias({"grupo"});
    // Here imfast is a position in the picture list: 2 is a built-in picture, base is the green
    // one from the table, and -1 means none. The rows are inserted out of name order, while the
    // view must be sorted.
    db->exec("insert into grupo (descricao,imfast) values ('MEDICAMENTOS GENERICOS',2),('BELEZA',0),"
             "('SEM FIGURA',-1),('PERFUMARIA E COSMETICOS'," +
             QString::number(base) + ")");
    MontaImagemGrupoFast(lista, &vista, true);
    ASSERT_EQ(vista.count(), 3) << "groups without a picture are not shown";
    EXPECT_EQ(vista.item(0)->text(), "Beleza");
    EXPECT_EQ(vista.item(1)->text(), "Medicamentos Genericos");
    EXPECT_EQ(vista.item(1)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(vista.item(2)->data(Qt::UserRole).toInt(), base);
    EXPECT_EQ(vista.item(2)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green))
        << "the group's own picture from the table";
    EXPECT_EQ(mensagens->count(), 0);
}

} // namespace
