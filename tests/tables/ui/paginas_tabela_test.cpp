#include "tables/descricao_tabela.h"
#include "tables/pagina_complementar.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"
#include "widgets/tools/qv_foto.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

TEST(PaginaComplementar, LinhasEAlturaDaPagina)
{
    struct Caso
    {
        const char* nome;
        std::vector<int> preenchidos;
        std::vector<std::pair<int, std::vector<int>>> linhas; // panel and its slots
        int alturas;
    };
    const Caso casos[] = {
        {"duas no primeiro, uma no segundo", {0, 1, 11}, {{1, {0, 1}}, {2, {11}}}, 3},
        {"sem o primeiro espaço", {12, 13, 21}, {{3, {21}}}, 4},
        {"20 e 30 nunca aparecem", {0, 20, 30, 31}, {{1, {0}}, {4, {31}}}, 5},
        {"última linha", {41, 51}, {{5, {41, 51}}}, 6},
        {"nenhum", {}, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CamposComplementares campos;
        for (int s : c.preenchidos)
            campos[size_t(s)] = "c" + QString::number(s);
        const std::vector<LinhaComplementar> linhas = LinhasComplementares(campos);
        ASSERT_EQ(linhas.size(), c.linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].painel, c.linhas[i].first);
            EXPECT_EQ(linhas[i].posicoes, c.linhas[i].second);
        }
        EXPECT_EQ(AlturasDaPagina(linhas), c.alturas);
    }
}

// Every column an editor puts on its complementary page is shown there: a slot in a row whose
// first slot is empty, or in the slots 20 and 30, would never reach the user.
TEST(PaginaComplementar, CadaEspacoDosEditoresApareceNaPagina)
{
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        if (d.complementares.empty())
            continue;
        SCOPED_TRACE(d.editor.toStdString());
        CamposComplementares campos;
        for (const auto& [espaco, coluna] : d.complementares)
            campos[size_t(espaco)] = coluna;
        QStringList mostradas;
        for (const LinhaComplementar& linha : LinhasComplementares(campos))
            for (int espaco : linha.posicoes)
                mostradas << campos[size_t(espaco)];
        for (const auto& [espaco, coluna] : d.complementares)
            EXPECT_TRUE(mostradas.contains(coluna)) << coluna.toStdString() << " in slot " << espaco;
    }
}

TEST(PaginaComplementar, PassosDoZoomEColunaDaFotoALimpar)
{
    struct Caso
    {
        const char* dica;
        int tag;
        bool largura;
        int percentual;
        const char* novaDica;
    };
    const Caso casos[] = {
        {"para cima", 0, false, 70, "reduzir para baixo"},
        {"reduzir para baixo", 0, false, 30, "aumentar para cima"},
        {"reduzir para baixo", 20, false, 20, "aumentar para cima"},
        {"aumentar para cima", 20, false, 70, "reduzir para baixo"},
        {"expandir", 40, true, 70, "retrair"},
        {"retrair", 40, true, 40, "expandir"},
        {"retrair", 0, true, 30, "expandir"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dica) + " " + std::to_string(c.tag));
        const std::optional<PassoZoom> p = ProximoZoom(c.dica, c.tag);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->largura, c.largura);
        EXPECT_EQ(p->percentual, c.percentual);
        EXPECT_EQ(p->dica, c.novaDica);
    }
    EXPECT_FALSE(ProximoZoom("Ampliar ou reduzir área de texto", 0).has_value());

    EXPECT_EQ(ColunaImagemALimpar("grupo", false), "jpeg");
    EXPECT_EQ(ColunaImagemALimpar("grupo", true), "imgtablet");
    EXPECT_EQ(ColunaImagemALimpar("Kit", true), "imgtablet");
    EXPECT_EQ(ColunaImagemALimpar("imgfastfood", false), "imreal");
    EXPECT_EQ(ColunaImagemALimpar("PetRaca", false), "fotoraca");
    EXPECT_EQ(ColunaImagemALimpar("sindicatodsst", false), "imagemjpg");
    // A dental table keeps its symbol: nothing is emptied.
    EXPECT_TRUE(ColunaImagemALimpar("procede", false).isEmpty());
}

class PaginasTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"departamento", "setor", "grupo", "vendedor"});
        NomeUsuario = "ANA";
        EstadoVariaveis().ListaDireitos = {"tabelasdepartamentoalterar", "tabelasdepartamentoincluir"};
    }
    void TearDown() override
    {
        delete tela.data();
        ZefraTest::TearDown();
    }
    TTabelasAdmin& abrir(const DescricaoTabela& d)
    {
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->resize(1000, 600);
        tela->Editar(d, "1");
        return *tela;
    }
    // The product groups with their food-service picture number.
    static DescricaoTabela GruposFastFood()
    {
        return {.editor = "EditarGrupoFast",
                .tabela = "grupo",
                .sql = "select * from grupo order by descricao",
                .titulo = "Grupos",
                .ligados = "EIA",
                .campoImagemFast = "imfast"};
    }
    QPointer<TTabelasAdmin> tela;
};

// The screen is sixty per cent of the screen high and as wide as its columns with a margin each
// side; columns wider than the screen leave thirty pixels of it free; a wide record takes nine
// tenths of the screen's width whatever its columns.
TEST_F(PaginasTabelaTest, TelaDaLarguraDasColunasDentroDaTela)
{
    const auto colunas = [](const TTabelasAdmin& t) {
        int soma = 0;
        for (int i = 0; i < t.Grid1->model()->columnCount(); ++i)
            if (!t.Grid1->isColumnHidden(i))
                soma += t.Grid1->columnWidth(i);
        return soma;
    };
    DescricaoTabela estreita = *DescricaoDoEditor("EditarDepartamento");
    estreita.modo = ModoEditor::SemEspera;
    estreita.sql = "select recno,descricao from departamento";
    const QRect area = abrir(estreita).screen()->availableGeometry();
    ASSERT_LT(colunas(*tela) + 80, area.width() - 30) << "a table narrower than the screen";
    EXPECT_EQ(tela->width(), colunas(*tela) + 80);
    EXPECT_EQ(tela->height(), area.height() * 60 / 100);

    DescricaoTabela larga = estreita;
    for (ColunaTabela& c : larga.colunas)
        c.largura = 400;
    larga.colunas.push_back({.nome = "descricao", .largura = 400});
    abrir(larga);
    ASSERT_GT(colunas(*tela) + 80, area.width() - 30);
    EXPECT_EQ(tela->width(), area.width() - 30);

    for (const char* editor : {"EditarSindicatoLicitacao", "EditarSindicatoHomologacao"}) {
        SCOPED_TRACE(editor);
        EXPECT_EQ(DescricaoDoEditor(editor)->larguraTela, 90);
    }
}

TEST_F(PaginasTabelaTest, TextoRicoDoDepartamentoGuardadoComoHtmlComImagem)
{
    db->exec("insert into departamento (descricao,missao) values ('Compras','Comprar bem')");
    TTabelasAdmin& t = abrir(*DescricaoDoEditor("EditarDepartamento"));
    // A plain memo of an older row shows as it is, on the page captioned with the column.
    EXPECT_FALSE(t.Pg->isHidden());
    EXPECT_EQ(t.Pg->tabText(t.Pg->indexOf(t.PgWord1)), "Funções / Competência");
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgWord1)));
    EXPECT_FALSE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgComplemento)));
    EXPECT_EQ(t.DbWord1->toPlainText(), "Comprar bem");
    // Beside the grid, 40 per cent of the width; the zoom goes to 70 and back.
    EXPECT_EQ(t.PercentualPg(), 40);
    t.BtWordZoom1->click();
    EXPECT_EQ(t.PercentualPg(), 70);
    EXPECT_EQ(t.BtWordZoom1->toolTip(), "retrair");
    t.BtWordZoom1->click();
    EXPECT_EQ(t.PercentualPg(), 40);
    EXPECT_EQ(t.BtWordZoom1->toolTip(), "expandir");

    // Bold text and a picture chosen through the file box.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("selo.png");
    QImage selo(8, 8, QImage::Format_RGB32);
    selo.fill(Qt::red);
    ASSERT_TRUE(selo.save(arquivo));
    t.Pg->setCurrentWidget(t.PgWord1);
    QTextCursor cursor = t.DbWord1->textCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    cursor.insertText(" e pagar em dia", negrito);
    t.DbWord1->setTextCursor(cursor);
    dialogos.answerFile(arquivo);
    t.BtWordFoto1->click();
    // A file that is not a picture is refused with a message, and nothing is inserted.
    const QString texto = pasta.filePath("nota.txt");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    dialogos.answerFile(texto);
    t.BtWordFoto1->click();
    EXPECT_TRUE(mensagens->shown.back().text.contains("não é uma imagem"));
    // A cancelled choice changes nothing.
    dialogos.giveUpFile();
    t.BtWordFoto1->click();

    t.GravarClick();
    const QString html = value("select missao from departamento");
    EXPECT_TRUE(html.contains("font-weight:700") || html.contains("font-weight:600")) << html.toStdString();
    EXPECT_EQ(html.count("data:image/png;base64,"), 1);

    // Opened again, the text and its picture come back from the row.
    TTabelasAdmin& outra = abrir(*DescricaoDoEditor("EditarDepartamento"));
    EXPECT_EQ(outra.DbWord1->toPlainText().trimmed().left(26), "Comprar bem e pagar em dia");
    const QImage lida = outra.DbWord1->document()
                            ->resource(QTextDocument::ImageResource,
                                       QUrl(html.mid(html.indexOf("data:image"),
                                                     html.indexOf('"', html.indexOf("data:image")) -
                                                         html.indexOf("data:image"))))
                            .value<QImage>();
    EXPECT_EQ(lida.size(), QSize(8, 8));
    // Saving without a change keeps the HTML as it was.
    outra.GravarClick();
    EXPECT_EQ(value("select missao from departamento"), html);
}

// A second rich-text page has its own picture, preview and print buttons, and they act on its text,
// not on the first page's.
TEST_F(PaginasTabelaTest, SegundaPaginaDeTextoRicoTemSeusBotoes)
{
    db->exec("insert into departamento (descricao,missao) values ('Compras','Comprar bem')");
    DescricaoTabela d = *DescricaoDoEditor("EditarDepartamento");
    d.editor = "EditarDepartamentoDoisTextos";
    d.maisTextosRicos = {"descricao"};
    TTabelasAdmin& t = abrir(d);
    ASSERT_EQ(t.DbWords.size(), 1);
    QTextEdit* segunda = t.DbWords.first();
    QWidget* pagina = segunda->parentWidget();
    ASSERT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(pagina)));
    auto* foto = pagina->findChild<QToolButton*>("BtWordFoto2");
    ASSERT_NE(foto, nullptr);
    EXPECT_NE(pagina->findChild<QToolButton*>("BtWordPreview2"), nullptr);
    EXPECT_NE(pagina->findChild<QToolButton*>("BtWordImprimir2"), nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("selo.png");
    QImage selo(8, 8, QImage::Format_RGB32);
    selo.fill(Qt::blue);
    ASSERT_TRUE(selo.save(arquivo));
    t.Pg->setCurrentWidget(pagina);
    dialogos.answerFile(arquivo);
    foto->click();
    EXPECT_TRUE(segunda->toHtml().contains("<img")) << segunda->toHtml().toStdString();
    EXPECT_FALSE(t.DbWord1->toHtml().contains("<img"));
    // Its zoom moves the page area as the first page's does, and the two keep one state.
    auto* zoom = pagina->findChild<QToolButton*>("BtWordZoom2");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->toolTip(), "expandir");
    zoom->click();
    EXPECT_EQ(t.PercentualPg(), 70);
    EXPECT_EQ(t.BtWordZoom1->toolTip(), "retrair");
    EXPECT_EQ(zoom->toolTip(), "retrair");
    t.BtWordZoom1->click();
    EXPECT_EQ(t.PercentualPg(), 40);
    EXPECT_EQ(zoom->toolTip(), "expandir");
}

// A column the grid keeps from typing (read-only in its settings, or by a right the user lacks)
// is read-only on the complementary page too: typed there, the row keeps its stored value.
TEST_F(PaginasTabelaTest, PaginaComplementarNaoEditaColunaSomenteLeitura)
{
    db->exec("insert into setor (descricao,telefones,missao) values ('Caixa','1111','Atender')");
    EstadoVariaveis().ListaDireitos = {};
    const DescricaoTabela d{.editor = "EditarSetorSomenteLeitura",
                            .tabela = "setor",
                            .sql = "select * from setor order by descricao",
                            .titulo = "Setor",
                            .ligados = "EIA",
                            .colunas = {{.nome = "descricao", .legenda = "Descrição"},
                                        {.nome = "telefones", .legenda = "Telefone", .somenteLeitura = true}},
                            .complementares = {{0, "descricao"}, {1, "telefones"}, {2, "missao"}},
                            .colunasComDireito = {{"missao", "setormissao"}}};
    TTabelasAdmin& t = abrir(d);
    EXPECT_FALSE(t.Db[0]->isReadOnly());
    EXPECT_TRUE(t.Db[1]->isReadOnly());
    EXPECT_TRUE(t.Db[2]->isReadOnly());
    t.Db[1]->setFocus();
    t.Db[1]->selectAll();
    QTest::keyClicks(t.Db[1], "2222");
    emit t.Db[1]->editingFinished();
    EXPECT_EQ(t.Db[1]->text(), "1111");
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);
    // The editable one still reaches the row.
    t.Db[0]->setText("Caixa 2");
    emit t.Db[0]->editingFinished();
    t.GravarClick();
    EXPECT_EQ(value("select concat(descricao,'/',telefones,'/',missao) from setor"), "Caixa 2/1111/Atender");
}

// The zoom's glyphs and the no-picture glyph of the food-service page are the installation's
// pictures: they come from the program folder, wherever the program itself was started from.
TEST_F(PaginasTabelaTest, GlifosDoZoomEDaImagemVaziaVemDaPastaDoSistema)
{
    const bool havia = QDir(PastaPrograma()).exists();
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("bmp")));
    const auto limpar = qScopeGuard([havia] {
        if (havia)
            QDir(CaminhoSistema("bmp")).removeRecursively();
        else
            QDir(PastaPrograma()).removeRecursively();
    });
    const std::pair<const char*, QColor> glifos[] = {
        {"paracima", Qt::red},     {"parabaixo", Qt::green},    {"paraesquerda", Qt::blue},
        {"paradireita", Qt::cyan}, {"naofumante", Qt::magenta},
    };
    for (const auto& [nome, cor] : glifos) {
        QImage glifo(16, 16, QImage::Format_RGB32);
        glifo.fill(cor);
        ASSERT_TRUE(glifo.save(CaminhoSistema(QString("bmp/") + nome + ".bmp")));
    }
    const auto corDe = [](const QToolButton* botao) {
        return QColor(botao->icon().pixmap(16, 16).toImage().pixel(8, 8));
    };
    db->exec("insert into departamento (descricao,missao) values ('Compras','Comprar bem')");
    TTabelasAdmin& t = abrir(*DescricaoDoEditor("EditarDepartamento"));
    EXPECT_EQ(corDe(t.BtWordZoom1), QColor(Qt::blue));
    t.BtWordZoom1->click();
    EXPECT_EQ(corDe(t.BtWordZoom1), QColor(Qt::cyan));
    t.BtWordZoom1->click();
    EXPECT_EQ(corDe(t.BtWordZoom1), QColor(Qt::blue));

    tabelasVazias({"imggrupofastfood"});
    db->exec("insert into grupo (descricao,imfast) values ('Lanches',1)");
    TTabelasAdmin& g = abrir(GruposFastFood());
    // Below the grid the page goes up and back down.
    EXPECT_EQ(corDe(g.BtWordZoom1), QColor(Qt::red));
    g.BtWordZoom1->click();
    EXPECT_EQ(corDe(g.BtWordZoom1), QColor(Qt::green));
    g.BtNewLimpa->click();
    EXPECT_EQ(value("select imfast from grupo"), "-1");
    EXPECT_EQ(corDe(g.ImagemFastAtual), QColor(Qt::magenta));
}

TEST_F(PaginasTabelaTest, PaginaComplementarEditaAsColunasDaLinha)
{
    db->exec("insert into setor (descricao,telefones) values ('Caixa','1111')");
    const DescricaoTabela d{.editor = "EditarSetorComplemento",
                            .tabela = "setor",
                            .sql = "select * from setor order by descricao",
                            .titulo = "Setor",
                            .ligados = "EIA",
                            .colunas = {{.nome = "descricao", .legenda = "Descrição"},
                                        {.nome = "telefones", .legenda = "Telefone"}},
                            .complementares = {{0, "descricao"}, {1, "telefones"}, {11, "id_departamento"}}};
    TTabelasAdmin& t = abrir(d);
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgComplemento)));
    EXPECT_FALSE(t.Pn[0]->isHidden());
    EXPECT_FALSE(t.Pn[1]->isHidden());
    EXPECT_TRUE(t.Pn[2]->isHidden());
    EXPECT_EQ(t.Lb[0]->text(), "Descrição");
    EXPECT_EQ(t.Lb[1]->text(), "Telefone");
    EXPECT_EQ(t.Lb[11]->text(), "id_departamento");
    EXPECT_EQ(t.Db[0]->text(), "Caixa");
    EXPECT_EQ(t.Db[1]->text(), "1111");
    // The page is three times the second row's height.
    EXPECT_EQ(t.Pg->height(), 3 * t.Pn[1]->sizeHint().height());

    // A typed value goes to the row through the column's edit and is saved with it.
    t.Db[1]->setText("2222");
    emit t.Db[1]->editingFinished();
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Edit);
    t.GravarClick();
    EXPECT_EQ(value("select telefones from setor"), "2222");

    // Only slots from 11 on: no complementary tab.
    const DescricaoTabela semPrimeiro{.editor = "EditarSetorSemPrimeiro",
                                      .tabela = "setor",
                                      .sql = "select * from setor",
                                      .titulo = "Setor",
                                      .complementares = {{11, "telefones"}}};
    TTabelasAdmin& s = abrir(semPrimeiro);
    EXPECT_FALSE(s.Pg->isTabVisible(s.Pg->indexOf(s.PgComplemento)));

    // No row led by its first slot: the page area takes 30 per cent of the window, not the
    // table's own size.
    DescricaoTabela semLinha = semPrimeiro;
    semLinha.editor = "EditarSetorSemLinha";
    semLinha.memo = "telefones";
    semLinha.tamanhoPagina = 50;
    semLinha.complementares = {{12, "descricao"}};
    TTabelasAdmin& n = abrir(semLinha);
    ASSERT_FALSE(n.Pg->isHidden());
    EXPECT_FALSE(n.Pg->isTabVisible(n.Pg->indexOf(n.PgComplemento)));
    EXPECT_EQ(n.Pg->height(), n.height() * 30 / 100);
    // With no complementary slots the table's own size holds.
    semLinha.complementares.clear();
    TTabelasAdmin& m = abrir(semLinha);
    EXPECT_EQ(m.Pg->height(), m.height() * 50 / 100);
}

TEST_F(PaginasTabelaTest, FotoDaLinhaCapturadaEApagada)
{
    db->exec("insert into grupo (descricao) values ('Perfumaria')");
    const DescricaoTabela d{.editor = "EditarGrupoFoto",
                            .tabela = "grupo",
                            .sql = "select * from grupo order by descricao",
                            .titulo = "Grupos",
                            .ligados = "EIA",
                            .campoFoto = "jpeg"};
    TTabelasAdmin& t = abrir(d);
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgImagem)));
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    dialogos.whenOpened<TEscolhaFoto>([&](TEscolhaFoto& e) {
        e.escolha = {foto, {}, true};
        e.accept();
    });
    t.AdicionarImagem->click();
    EXPECT_GT(count("select length(jpeg) from grupo"), 100);
    EXPECT_FALSE(t.ImFoto->pixmap().isNull());

    // A picture above the 400 pixel limit is refused and the row keeps the one it had.
    const int antes = count("select length(jpeg) from grupo");
    QImage grande(500, 20, QImage::Format_RGB32);
    grande.fill(Qt::green);
    dialogos.whenOpened<TEscolhaFoto>([&](TEscolhaFoto& e) {
        e.escolha = {grande, {}, true};
        e.accept();
    });
    t.AdicionarImagem->click();
    EXPECT_EQ(count("select length(jpeg) from grupo"), antes);
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);

    t.LimparImagem->click();
    EXPECT_EQ(count("select count(*) from grupo where jpeg is null"), 1);
    EXPECT_TRUE(t.ImFoto->pixmap().isNull());
    for (QWidget* w : std::initializer_list<QWidget*>{t.ImFoto, t.AdicionarImagem, t.LimparImagem})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(PaginasTabelaTest, ImagemDoTabletEFiguraDoArquivo)
{
    db->exec("insert into grupo (descricao,codimgtablet) values ('Higiene','007')");
    const DescricaoTabela grupos{.editor = "EditarGrupoTablet",
                                 .tabela = "grupo",
                                 .sql = "select * from grupo order by descricao",
                                 .titulo = "Grupos",
                                 .ligados = "EIA",
                                 .paginaTablet = true};
    TTabelasAdmin& t = abrir(grupos);
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgTablet)));
    EXPECT_EQ(t.DbImagemTablet->text(), "007");
    // A bitmap chosen for the tablet is stored as JPEG.
    QTemporaryDir pasta;
    const QString bmp = pasta.filePath("selo.bmp");
    QImage selo(12, 10, QImage::Format_RGB32);
    selo.fill(Qt::yellow);
    ASSERT_TRUE(selo.save(bmp, "BMP"));
    dialogos.answerFile(bmp);
    t.CapturarFoto1->click();
    EXPECT_EQ(dialogos.fileRequests.back().title,
              "Escolha o Símbolo que será associado a Ocorrência Dentária");
    EXPECT_EQ(value("select hex(left(imgtablet,2)) from grupo"), "FFD8");
    EXPECT_FALSE(t.ImTablet->pixmap().isNull());
    // A cancelled choice changes nothing; the code typed is saved with the row.
    dialogos.giveUpFile();
    t.CapturarFoto1->click();
    t.Tabela.Cancelar();
    t.DbImagemTablet->setText("008");
    emit t.DbImagemTablet->editingFinished();
    t.GravarClick();
    EXPECT_EQ(value("select codimgtablet from grupo"), "008");
    t.LimparImagem1->click();
    EXPECT_EQ(count("select count(*) from grupo where imgtablet is null"), 1);
    EXPECT_TRUE(t.ImTablet->pixmap().isNull());

    // A health-and-safety record keeps the picture's path; a moved file shows nothing.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDsst", &QvDbGlobal().Rede));
    db->exec("insert into sindicatodsst (empresa) values ('Obra 1')");
    const DescricaoTabela dsst{.editor = "EditarSindicatoDsstFigura",
                               .tabela = "sindicatodsst",
                               .sql = "select * from sindicatodsst",
                               .titulo = "DSST",
                               .ligados = "EIA",
                               .caminhoImagem = true};
    TTabelasAdmin& s = abrir(dsst);
    EXPECT_FALSE(s.PnImagemCaminho->isHidden());
    EXPECT_TRUE(s.ImFotoProduto->pixmap().isNull());
    // The page is in path mode: no picture kept in the row, nor its capture and clear buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{s.ImFoto, s.AdicionarImagem, s.LimparImagem})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    const QString png = pasta.filePath("obra.png");
    ASSERT_TRUE(selo.save(png, "PNG"));
    dialogos.answerFile(png);
    s.ImLocalFoto->click();
    EXPECT_EQ(value("select caminhoimagem from sindicatodsst"), png);
    EXPECT_FALSE(s.ImFotoProduto->pixmap().isNull());
    QFile::remove(png);
    s.CarregarFigura();
    EXPECT_TRUE(s.ImFotoProduto->pixmap().isNull());
    EXPECT_EQ(s.DbNomeImagem->text(), png);
}

TEST_F(PaginasTabelaTest, ImagemDeFastFoodEscolhidaNaLista)
{
    tabelasVazias({"imggrupofastfood"});
    db->exec("insert into grupo (descricao,imfast) values ('Lanches',1)");
    const DescricaoTabela grupos = GruposFastFood();
    TTabelasAdmin& t = abrir(grupos);
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgTreeView)));
    ASSERT_GT(t.ImagemFast->count(), 2);
    EXPECT_EQ(t.ImagemFastAtual->toolTip(), "001");
    // The picture the row has asks nothing.
    const size_t antes = mensagens->shown.size();
    t.ImagemFastSelectItem(1);
    EXPECT_EQ(mensagens->shown.size(), antes);
    // Another one is asked for; only "SIM" changes the row.
    mensagens->answer("NAO");
    t.ImagemFastSelectItem(2);
    EXPECT_EQ(mensagens->shown.back().text, "ANA, deseja alterar a imagem do fast food deste produto ?");
    EXPECT_EQ(value("select imfast from grupo"), "1");
    mensagens->answer("SIM");
    t.ImagemFastSelectItem(2);
    EXPECT_EQ(value("select imfast from grupo"), "2");
    EXPECT_EQ(t.ImagemFastAtual->toolTip(), "002");
    t.BtNewLimpa->click();
    EXPECT_EQ(value("select imfast from grupo"), "-1");
    EXPECT_TRUE(t.ImagemFastAtual->toolTip().isEmpty());
    // The group pictures' editor opens modal on its own table.
    QString titulo;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& w) {
        titulo = w.windowTitle();
        w.close();
    });
    t.BtAlterarImagem->click();
    EXPECT_TRUE(titulo.contains("Imagens Grupo Fast Food")) << titulo.toStdString();
}

// A row without a food-service picture (none kept, or -1) has none: the first picture of the list
// is asked for and stored like any other; only the picture the row has asks nothing.
TEST_F(PaginasTabelaTest, PrimeiraImagemDeFastFoodParaUmGrupoSemImagem)
{
    tabelasVazias({"imggrupofastfood"});
    const DescricaoTabela grupos = GruposFastFood();
    struct Caso
    {
        const char* imfast; // kept before the choice
        bool pergunta;
        QString depois;
    };
    const Caso casos[] = {{"null", true, "0"}, {"-1", true, "0"}, {"0", false, "0"}, {"3", true, "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imfast);
        db->exec("delete from grupo");
        db->exec(QString("insert into grupo (descricao,imfast) values ('Lanches',%1)").arg(c.imfast));
        TTabelasAdmin& t = abrir(grupos);
        const size_t antes = mensagens->shown.size();
        if (c.pergunta)
            mensagens->answer("SIM");
        t.ImagemFastSelectItem(0);
        EXPECT_EQ(mensagens->shown.size(), antes + (c.pergunta ? 1 : 0));
        EXPECT_EQ(value("select imfast from grupo"), c.depois);
    }
}

} // namespace
