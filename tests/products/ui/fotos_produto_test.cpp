/*
 * Checks where product pictures are stored, how they are read back and removed, and how the
 * enlarged picture window is sized. A picture lives either in a file, whose path goes to
 * localfotoproduto, or in a column of estoque, and the tests read the row back to see which one
 * was written. The fixture supplies one product and a temporary system folder; the subgroup and
 * tax filters tested in between share the same database.
 */
#include "products/lookups/consultas_fiscais.h"
#include "products/pictures/fotos_produto.h"
#include "products/ui/pictures/mkt_filme.h"

#include "core/session/globais.h"
#include "support/zefra_test.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

class FotosProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        NomeUsuario = "ANA";
        tabelasVazias({"estoque", "grusub", "subgrupo"});
        // recno 4 and code 001 differ, so a function that looks up the row by the wrong key
        // changes nothing and the test fails. fotoproduto starts filled, which makes its clearing
        // visible.
        db->exec("insert into estoque (recno,codigo,empresa,fotoproduto,localfotoproduto) values "
                 "(4,'001','LOJA','x','')");
        PastaSistema = pasta.path();
    }
    QTemporaryDir pasta;
};

TEST_F(FotosProdutoTest, CaminhoNaoSaiDaPastaDeFotos)
{
    EXPECT_EQ(CaminhoFotoColada("/srv/fotos/", "LOJA", "001"), "/srv/fotos/LOJA001.JPG");
    // Each pair of dots and each slash turns into one underscore: ../.. followed by /etc/x gives
    // ____etc_x, a plain file name inside the folder.
    EXPECT_EQ(CaminhoFotoColada("/srv/fotos/", "../..", "/etc/x"), "/srv/fotos/____etc_x.JPG");
    // Without a folder the path falls back to one that ends in foto.
    EXPECT_TRUE(CaminhoFotoColada({}, "LOJA", "001").endsWith("/foto/LOJA001.JPG"));
    EXPECT_TRUE(CaminhoFotoEscolhida("4").endsWith("/foto/4.jpg")) << "named after the recno, not the code";
}

TEST_F(FotosProdutoTest, FotoEmArquivoDeixaOBancoVazioEArquivoFaltandoAvisa)
{
    QImage foto(30, 20, QImage::Format_RGB32);
    foto.fill(Qt::red);
    const QString caminho = CaminhoFotoColada(pasta.path() + "/", "LOJA", "001");
    ASSERT_TRUE(GravarFotoArquivo("4", foto, caminho));
    EXPECT_EQ(value("select localfotoproduto from estoque"), caminho);
    // Storing the path also sets the column to null, so the row does not keep an old picture
    // beside the new file.
    EXPECT_EQ(count("select count(*) from estoque where fotoproduto is null"), 1);
    EXPECT_EQ(CarregarFotoProduto(caminho, "LOJA", "001").size(), QSize(30, 20));

    // A path to a missing file yields a null image and a message, so callers have to test isNull.
    EXPECT_TRUE(CarregarFotoProduto(pasta.path() + "/falta.jpg", "LOJA", "001").isNull());
    EXPECT_TRUE(mensagens->saw("foto do produto [LOJA 001 ] danificada ou fora de padrão"));

    EXPECT_FALSE(ApagarCaminhoFoto("LOJA", "001", false));
    EXPECT_TRUE(mensagens->saw("você não tem direito a apagar essa foto"));
    // Removal asks for confirmation, so the answer is queued before the call. The refused call
    // above stops at the missing right.
    mensagens->answer("SIM");
    ASSERT_TRUE(ApagarCaminhoFoto("LOJA", "001", true));
    EXPECT_EQ(value("select localfotoproduto from estoque"), "");
    EXPECT_TRUE(QFile::exists(caminho)) << "the file stays on disk";
}

TEST_F(FotosProdutoTest, FotoDoTabletRespeitaOLimite)
{
    // The limit of 80 by 80 is inclusive and holds for each side: 81x10 is refused for its width
    // alone, 80x80 passes.
    QImage grande(81, 10, QImage::Format_RGB32), pequena(80, 80, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    pequena.fill(Qt::blue);
    EXPECT_FALSE(GravarFotoBanco("4", "imgtablet", grande, 80, 80));
    EXPECT_EQ(count("select count(*) from estoque where imgtablet is not null"), 0);
    ASSERT_TRUE(GravarFotoBanco("4", "imgtablet", pequena, 80, 80));
    EXPECT_EQ(count("select count(*) from estoque where imgtablet is not null"), 1);
    ASSERT_TRUE(DefinirImagemFast("4", -5));
    EXPECT_EQ(value("select imfast from estoque"), "-1");
}

TEST_F(FotosProdutoTest, SubgruposDoGrupoOuTodos)
{
    db->exec("insert into grusub (grupo,subgrupo) values ('BEBIDAS','SUCOS')");
    // BEBIDAS has a row in grusub, so its own subgroups are offered. An empty group, or one
    // without rows there such as LIMPEZA, falls back to the whole subgrupo table.
    const ListaConsulta doGrupo = ListaSubgrupos("BEBIDAS");
    EXPECT_EQ(doGrupo.tabela, "grusub");
    EXPECT_EQ(doGrupo.filtro, " where grupo='BEBIDAS'");
    EXPECT_EQ(ListaSubgrupos("").tabela, "subgrupo");
    EXPECT_EQ(ListaSubgrupos("LIMPEZA").tabela, "subgrupo");
    EXPECT_EQ(FiltroSituacaoTributaria("A'B"),
              " where tributo.empresa='A\\'B' or tributo.empresa is null or empresa=''");
}

TEST_F(FotosProdutoTest, JanelaDaFotoAmpliadaCabeNaTela)
{
    const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size();
    QImage pequena(100, 50, QImage::Format_RGB32), enorme(tela.width() * 2, 60, QImage::Format_RGB32);
    QPointer<TMktFilme> janela = TMktFilme::MostrarFoto(pequena, "CAMISA");
    EXPECT_EQ(janela->windowTitle(), "CAMISA");
    // The window adds 80 pixels to each side of the picture: 100x50 opens at 180x130. A picture
    // wider than the screen is held to the available width less 80 and scrolls.
    EXPECT_EQ(janela->size(), QSize(180, 130));
    QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &movimento);
    EXPECT_TRUE(janela->isVisible()) << "moving the mouse over a shown picture does not close it";
    janela->close();

    QPointer<TMktFilme> larga = TMktFilme::MostrarFoto(enorme, "GRANDE");
    EXPECT_EQ(larga->width(), tela.width() - 80);
    EXPECT_EQ(larga->PnFoto->widget()->width(), tela.width() * 2) << "the scroll covers the whole picture";
    larga->close();
}
