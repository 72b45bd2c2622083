#include "apoio_admin.h"

#include "admin/ui/configuracao_etiqueta.h"
#include "admin/ui/janelas_admin.h"
#include "core/db/machine_tables.h"
#include "core/services/janelas_registradas.h"
#include "printing/ui/pre_imprime.h"
#include "registries/ui/mala_direta.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class ConfiguracaoEtiquetaTest : public EtiquetaTest
{
protected:
    void TearDown() override
    {
        delete PreImprime.data();
        LimparJanelasRegistradas();
        EtiquetaTest::TearDown();
    }
    QString layout()
    {
        return value("select concat(etqcoluna,',',etqmargem,',',etqcomprimento,',',etqdistlat) from " +
                     NomeTabelaConfigGrl);
    }
};

// The customer registry's "Configurar" opens the window by its name; Esc keeps the old layout.
TEST_F(ConfiguracaoEtiquetaTest, OpenedByNameAndEscKeepsTheOldLayout)
{
    RegistrarJanelasAdmin();
    bool aberta = false;
    dialogos.whenOpened<TConfiguracaoEtiqueta>([&](TConfiguracaoEtiqueta& j) {
        aberta = true;
        EXPECT_EQ(j.EtqColuna->value(), 2);
        j.EtqColuna->setValue(5);
        j.SaidaConfiguracao->click();
    });
    AbrirJanela("TAutoria.ConfigurarEtiqueta", "Configurar Etiqueta");
    EXPECT_TRUE(aberta);
    EXPECT_EQ(layout(), "2,20,100,5");
}

// Esc in any of the edits closes the window like its "Esc" button: what was typed is discarded.
// Enter goes on to the next edit, as everywhere in the system, and stores nothing by itself.
TEST_F(ConfiguracaoEtiquetaTest, EscInAnEditDiscardsAndEnterGoesToTheNextEdit)
{
    RegistrarJanelasAdmin();
    const struct
    {
        const char* edicao;
        Qt::Key tecla;
        const char* seguinte; // empty: the window closed
    } casos[] = {{"EtqColuna", Qt::Key_Escape, ""},
                 {"EtqAlturaPapel", Qt::Key_Escape, ""},
                 {"EtqColuna", Qt::Key_Return, "EtqAltura"},
                 {"EtqMargem", Qt::Key_Enter, "EtqAlturaPapel"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edicao);
        QString foco = "?";
        dialogos.whenOpened<TConfiguracaoEtiqueta>([&](TConfiguracaoEtiqueta& j) {
            j.EtqColuna->setValue(5);
            j.EtqMargem->setValue(33);
            auto* edicao = j.findChild<QAbstractSpinBox*>(c.edicao);
            ASSERT_TRUE(edicao);
            edicao->setFocus();
            QTest::keyClick(edicao, c.tecla);
            // The edit that holds the focus (its inner line, when the focus is there).
            QWidget* w = QApplication::focusWidget();
            while (w && qobject_cast<QAbstractSpinBox*>(w) == nullptr && w->parentWidget())
                w = w->parentWidget();
            foco = !j.isVisible() ? QString() : w ? w->objectName() : QString("?");
            if (j.isVisible())
                j.SaidaConfiguracao->click();
        });
        AbrirJanela("TAutoria.ConfigurarEtiqueta", "Configurar Etiqueta");
        EXPECT_EQ(foco, QString::fromUtf8(c.seguinte));
        EXPECT_EQ(layout(), "2,20,100,5");
        EXPECT_TRUE(PreImprime.isNull()) << "no test sheet";
    }
}

// The test sheet stores the layout, adds four rows of samples each time (the table is not
// emptied) and previews them where the layout puts them: columns from 10, 225 and 440.
TEST_F(ConfiguracaoEtiquetaTest, TestSheetStoresTheLayoutAndPlacesTheColumns)
{
    TConfiguracaoEtiqueta j;
    ASSERT_TRUE(j.Carregar());
    j.EtqColuna->setValue(3);
    j.EtqMargem->setValue(10);
    j.EtqComprimento->setValue(200);
    j.EtqDistLat->setValue(15);
    j.ImprimirMalaDiretaClick();
    EXPECT_EQ(layout(), "3,10,200,15");
    ASSERT_FALSE(PreImprime.isNull());
    QList<double> lefts;
    for (const auto& item : PreImprime->relatorio()->pages.at(0).items)
        if (item.text.startsWith("1 - Nome Cliente") || item.text.startsWith("2 - Nome Cliente") ||
            item.text.startsWith("3 - Nome Cliente"))
            if (!lefts.contains(item.rect.left()))
                lefts << item.rect.left();
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (QList<double>{10, 225, 440}));
    EXPECT_TRUE(j.GravarTeste());
    const ResultSet r = QvDbGlobal().Tmp.query("select count(*) from " + TabelaMalaDireta());
    EXPECT_EQ(r.rows[0][0].value_or(""), "8");
}

} // namespace
