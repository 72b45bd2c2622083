#include "platform/widgets/ctrl_tdb_grid.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <gtest/gtest.h>

// A grid's column titles are read whole: each column is at least as wide as its title, up to a
// limit past which a title is cut at its end; a column already wider keeps its width, and a
// list read again with the same titles keeps the widths its screen gave it.
TEST(ctrlTDBGrid, CadaColunaTemALarguraDoSeuTitulo)
{
    const QString longo = "Descrição Resumida do Produto";
    const QString enorme = QString("Observação ").repeated(20);
    QStandardItemModel modelo(2, 4);
    modelo.setHorizontalHeaderLabels({"Cód", longo, enorme, "Qtde"});
    ctrlTDBGrid grade;
    grade.horizontalHeader()->setDefaultSectionSize(40);
    grade.setModel(&modelo);
    const QFontMetrics fm = grade.horizontalHeader()->fontMetrics();

    EXPECT_GE(grade.columnWidth(1), fm.horizontalAdvance(longo)) << "the whole title in sight";
    EXPECT_GE(grade.columnWidth(0), fm.horizontalAdvance("Cód"));
    EXPECT_EQ(grade.columnWidth(2), ctrlTDBGrid::LarguraMaximaTitulo) << "a title past the limit is cut";

    // The screen narrows a column; the list read again (same titles) keeps that width, and new
    // titles are measured again.
    grade.setColumnWidth(1, 50);
    modelo.setHorizontalHeaderLabels({"Cód", longo, enorme, "Qtde"});
    EXPECT_EQ(grade.columnWidth(1), 50);
    grade.setColumnWidth(3, 200);
    modelo.setHorizontalHeaderLabels({"Cód", longo + " [F3]", enorme, "Qtde"});
    EXPECT_GE(grade.columnWidth(1), fm.horizontalAdvance(longo + " [F3]"));
    EXPECT_EQ(grade.columnWidth(3), 200) << "a wider column keeps its width";
}
