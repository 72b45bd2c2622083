/*
 * Checks how the system, module and business-type names in a TVariaveis select the button folder
 * and theme colours, and which pictures reach the disk. The fixture points PastaSistema at a
 * temporary folder before each test body, and the files are looked up through CaminhoSistema.
 * AplicarTemaEdicao and AdaptarTipoNegocio write their results back into the object they are
 * given, while CriarBotoesFaltantes is judged by its files alone.
 */
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "shell/startup/edition_theme.h"
#include "shell/startup/variaveis.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TemaTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it assigns can replace the temporary folder
        // afterwards.
        ZefraTestBase::SetUp();
        PastaSistema = dir.path();
    }
    QTemporaryDir dir;
};

TEST_F(TemaTest, RulesPickFolderAndColours)
{
    struct Caso
    {
        // The three inputs, copied into SistemaAtivo, NomeModulo and TipoNegocio; the remaining
        // fields are the expected results.
        const char* s;
        const char* m;
        const char* t;
        const char* pasta;
        QColor solida;
        QColor fonte;
    };
    // The row with an empty system name shows that the module name alone can decide the theme.
    // Beauty has colours of its own but expects an empty folder.
    const Caso casos[] = {
        {"Cobrança", "", "", "Pet", {179, 179, 0}, Qt::black},
        {"Financeiro Plus", "", "", "frentedecaixa", {0, 0, 128}, Qt::white},
        {"Zefra", "Nivaro Rerazaz Zefra", "", "zefra", {255, 141, 28}, Qt::black},
        {"Relatorio", "", "", "relatorio", {128, 128, 128}, Qt::white},
        {"", "Nivaro Rerazaz Estoque", "", "frentedecaixa", {128, 0, 0}, Qt::white},
        {"Beauty", "", "", "", {128, 0, 128}, Qt::white},
        {"Dental", "", "", "dental", {193, 0, 0}, Qt::white},
        {"Oficina Plus", "", "", "frentedecaixa", {0, 0, 128}, Qt::white},
        {"Dezoviv", "", "", "gourmet", {0, 0, 128}, Qt::white},
    };
    for (const Caso& c : casos) {
        // Each edition from a fresh program's state: the form takes over the state it finds,
        // the theme of the case before included.
        EstadoVariaveis() = TEstadoVariaveis();
        TVariaveis v;
        v.SistemaAtivo = c.s;
        v.NomeModulo = c.m;
        v.TipoNegocio = c.t;
        AplicarTemaEdicao(v);
        EXPECT_EQ(v.PastaBotoes, c.pasta) << c.s << "/" << c.m;
        EXPECT_EQ(v.CorSolida, c.solida) << c.s << "/" << c.m;
        EXPECT_EQ(v.CorSolidaFonte, c.fonte) << c.s << "/" << c.m;
    }
}

TEST_F(TemaTest, ZefraWritesItsPictureAndAnOrangeGradient)
{
    TVariaveis v;
    v.SistemaAtivo = "Zefra";
    AplicarTemaEdicao(v);
    EXPECT_TRUE(QFileInfo::exists(CaminhoSistema("btn/zefra/zefra.bmp")));
    ASSERT_FALSE(v.DegradeePadrao.isNull());
    EXPECT_EQ(v.DegradeePadrao.pixelColor(0, 0), QColor(255, 141, 28));
}

TEST_F(TemaTest, BusinessTypeAdaptsTheEdition)
{
    // One object goes through all three steps, so their order matters: the last call starts from
    // the "Frente de Caixa" left by the second.
    TVariaveis v;
    v.SistemaAtivo = "Zefra";
    v.PastaBotoes = "zefra";
    v.TipoNegocio = "Loja";
    AdaptarTipoNegocio(v);
    EXPECT_EQ(v.SistemaAtivo, "Zefra");
    EXPECT_EQ(v.PastaBotoes, "zefra");
    v.SistemaAtivo = "Mercado";
    AdaptarTipoNegocio(v);
    EXPECT_EQ(v.SistemaAtivo, "Frente de Caixa");
    EXPECT_EQ(v.PastaBotoes, "caixa");
    v.NomeModulo = "Nivaro Rerazaz Tarvel";
    v.TipoNegocio = "Restaurante";
    AdaptarTipoNegocio(v);
    EXPECT_EQ(v.SistemaAtivo, "tarvel");
    EXPECT_EQ(v.PastaBotoes, "gourmet");
}

TEST_F(TemaTest, PlaceholderButtonsAreWrittenForEveryFolder)
{
    CriarBotoesFaltantes();
    int arquivos = 0;
    // The body counts before next() advances, so each file adds one. The total is exact: a button
    // added to or dropped from the set changes the 75.
    for (QDirIterator it(CaminhoSistema("btn"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++arquivos;
    EXPECT_EQ(arquivos, 75);
    const QImage laranja(CaminhoSistema("btn/zefra/Indefinido641.bmp"));
    // An image that fails to load has size 0x0, so this also proves that the file can be read.
    EXPECT_EQ(laranja.size(), QSize(64, 64));
    EXPECT_TRUE(QFileInfo::exists(CaminhoSistema("btn/pet/Indefinido322.bmp")));
}
