/*
 * Opens the product registry window over a test database, works it with clicks, keys and focus
 * events, and checks both the open record and the stored rows. The fixture seeds one product under
 * fixed company, user and rights; a test adds its own rows and settings before abrir(), because
 * the window reads them from there on. Answers and search handlers are queued before the action
 * that needs them, since the question or dialog comes up inside that click or key press. Checks
 * with fieldByName see the record being edited, while value() and count() see what has reached the
 * tables, so a post or GravarClick often stands between the two.
 */
#include "products/ui/pricing/abas_preco.h"
#include "products/ui/registry/estoque_cadastro.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The registry's searches, pictures, food-service fields and sale-formula shortcut, on the real
// screen over the test's database.
class EstoqueConsultasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        CodigoMaquina = "a0";
        tabelas({"estoque",    "cfblob",         "configgeral",  "configsped",        "tributo",
                 "natureza",   "tempempresava0", "vendedor",     "vendedorcom",       "grade",
                 "cotacao",    "estoqueunidade", "precohora",    "unidade",           "gradedesc1",
                 "gradedesc2", "fornec",         "estoquepreco", "estoquereferencia", "grademovimento",
                 "produtos"});
        // These eight tables start empty in each test. Others from the list above may still hold
        // rows, so tests that depend on the full contents of gradedesc2, fornec or natureza delete
        // from them first.
        for (const char* t : {"estoque", "cfblob", "tempempresava0", "vendedor", "configsped", "tributo",
                              "unidade", "gradedesc1"})
            db->exec(QString("delete from ") + t);
        // The settings row is kept if there is one and made if there is none, so an update of
        // configgeral without a where clause, as the picture folder test does, has a row to
        // change.
        if (count("select count(*) from configgeral") == 0)
            db->exec("insert into configgeral (recno) values (1)");
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        // The list is replaced, not extended, so a test starts from these five rights. Tests add
        // one with << or assign a shorter list to take one away; the price rights are left out
        // here and added where a price is written.
        EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "estexcluirestoque",
                                           "gradeincluir", "gradealterar"};
        EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA", "FILIAL"};
        // The table's name ends in the CodigoMaquina set above, and its two rows repeat the
        // visible companies, so a search for a company can find FILIAL as well as LOJA.
        db->exec("insert into tempempresava0 (descricao) values ('LOJA'),('FILIAL')");
        // The numbers here carry the sums further down: cost 4 and sale price 10 give 12 for V=C*3
        // and 48,00 for a box of 12. The recno is fixed at 7 so that satellite rows can name it in
        // id_estoque.
        db->exec("insert into estoque (recno,empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,"
                 "precocusto,saldo,impressoragourmetpapel,imprimeprecocozinha) values "
                 "(7,'LOJA','001','CAFE','UN','Produto','S',10,4,0,'Elgin','S')");
        // cfblob was emptied above, so these five keys are the ones it holds when the window
        // opens. They are written before abrir() and carry the names of tabs that tests turn to,
        // such as the tablet and Tarvel ones.
        for (const char* chave :
             {"estoqueabagradever", "estoqueabacotacaover", "estoqueabacomissaovendedorver",
              "estoqueabatabletver", "estoqueabatarvelver"})
            db->exec(QString("insert into cfblob (nome,status) values ('%1','T')").arg(chave));
        // Pictures saved as files go below this temporary folder, which QTemporaryDir removes
        // together with the fixture.
        PastaSistema = pasta.path();
    }
    void TearDown() override
    {
        // The window goes before the base class tears down what it works on. The QPointer is null
        // when no window was opened or the test has deleted it already, and deleting null does
        // nothing.
        delete janela.data();
        // The clipboard belongs to the whole process. A picture left on it would break the check
        // that pasting from an empty clipboard is refused.
        QGuiApplication::clipboard()->clear();
        ZefraTest::TearDown();
    }
    TEstoqueCadastro& abrir()
    {
        // The pointer is overwritten without deleting an earlier window, so a test that opens more
        // than once deletes janela first. The reference returned is good until that delete or
        // TearDown.
        janela = new TEstoqueCadastro;
        janela->FormShow();
        return *janela;
    }
    // F3 on the grid's column; the search's user types `digitado` and takes the row in focus.
    void f3(ctrlTDBGrid* grade, const QString& coluna, const QString& digitado, int* linhas = nullptr)
    {
        // The key goes to the grid and the search depends on the current cell, so both the focus
        // and the column on row 0 are set before F3 is sent.
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, IndiceColuna(grade, coluna)));
        // The handler is registered before the key press because the dialog runs inside it;
        // registered later, nobody would type into the search. Everything is captured by value,
        // and linhas is a pointer, so the count still reaches the caller.
        dialogos.whenOpened<TF3AjudaSql>([=](TF3AjudaSql& f) {
            f.EditF2->clear();
            QTest::keyClicks(f.EditF2, digitado);
            // The count is taken after the typing and before Return takes the row; callers that
            // pass no pointer skip it.
            if (linhas)
                *linhas = f.Query.recordCount();
            QTest::keyClick(f.EditF2, Qt::Key_Return);
        });
        QTest::keyClick(grade, Qt::Key_F3);
    }
    // Finds a button by its object name at any depth of the window. The result is null for an
    // unknown name, and janela must be open.
    QPushButton* botao(const char* nome) { return janela->findChild<QPushButton*>(nome); }
    QTemporaryDir pasta;
    QPointer<TEstoqueCadastro> janela;
};

TEST_F(EstoqueConsultasTest, F3NaEmpresaDaListaTrocaSemPerguntar)
{
    TEstoqueCadastro& t = abrir();
    f3(t.DbgPrincipal, "empresa", "FIL");
    EXPECT_EQ(t.principal().fieldByName("empresa").asString(), "FILIAL");
    // The chosen company sits in an open edit, not in the table: the search writes the field and
    // leaves the save to the user.
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit);
    EXPECT_FALSE(mensagens->saw("deseja realmente alterar")) << "choosing the company is the answer";
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

// Runs the same F3 search on three satellite grids. The column the user stands on need not be the
// field that is written: in the grid tab the search is on descricao1, but the key of the chosen
// row goes into id_gradedesc1.
TEST_F(EstoqueConsultasTest, F3NasGradesSateliteGravaOCampoDaTabela)
{
    db->exec("insert into unidade (descricao) values ('CX'),('UN')");
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (31,'AZUL'),(32,'VERDE')");
    db->exec("insert into vendedor (nome,apelido) values ('MARIA','MA'),('JOSE','JO')");
    db->exec("insert into estoqueunidade (id_estoque,empresa,unidade,qtde) values (7,'LOJA','UN',1)");
    // Both description keys start at 0, so the 32 found at the end can have come from the search
    // alone.
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) values (7,0,0)");
    db->exec("insert into vendedorcom (empresa,codigo,nome,comper) values ('LOJA','001','JOSE',1)");
    TEstoqueCadastro& t = abrir();
    // campo and esperado say which field must hold what after the choice; colunaDepois is the
    // column the cursor must stand on then, which for the commission moves on from nome to comper.
    struct Caso
    {
        const char* aba;
        ctrlTDBGrid* grade;
        Dataset* ds;
        const char* coluna;
        const char* digitado;
        const char* campo;
        const char* esperado;
        const char* colunaDepois;
    };
    TEstoqueArquivos& a = t.arquivos();
    // Related units ask once per session before their first edit.
    mensagens->answer("SIM");
    // For the second row, typing VER brings the search to VERDE, whose recno is 32, and 32 is what
    // id_gradedesc1 must hold while the cursor stays on descricao1.
    const Caso casos[] = {
        {"PgEstoqueUnidade", t.DbgEstoqueUnidade, &a.EstUnidade, "unidade", "C", "unidade", "CX", "unidade"},
        {"PgGrade", t.DbgGradeNovo, &a.GradeNovo, "descricao1", "VER", "id_gradedesc1", "32", "descricao1"},
        {"PgComissao", t.DbgComissao, &a.VendedorCom, "nome", "MAR", "nome", "MARIA", "comper"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aba);
        t.Pagina->setCurrentWidget(t.pagina(c.aba));
        ASSERT_EQ(c.ds->recordCount(), 1);
        f3(c.grade, c.coluna, c.digitado);
        EXPECT_EQ(c.ds->fieldByName(c.campo).asString(), c.esperado);
        EXPECT_EQ(c.grade->nomeCampo(c.grade->currentIndex().column()), c.colunaDepois);
        // The choice is still in an open edit here. Posting it before the next tab is shown puts
        // it in the table, where the three checks after the loop read it.
        c.ds->post();
    }
    EXPECT_EQ(value("select unidade from estoqueunidade"), "CX");
    EXPECT_EQ(value("select id_gradedesc1 from grade"), "32");
    EXPECT_EQ(value("select nome from vendedorcom"), "MARIA");
}

// A double click on a description of the grid tab opens its search as F3 does; on the barcode it
// only starts the typing.
TEST_F(EstoqueConsultasTest, DuploCliqueNasDescricoesDaGradeAbreABusca)
{
    db->exec("delete from gradedesc2");
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (31,'AZUL'),(32,'VERDE')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (41,'P'),(42,'G')");
    db->exec("delete from grade");
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2) values (7,31,41)");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    ctrlTDBGrid* grade = t.DbgGradeNovo;
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The mouse events go to the viewport because an item view takes its clicks there, and
    // visualRect is in the viewport's coordinates. A single click comes before the double one, as
    // from a real mouse.
    const auto duploClique = [&](const char* coluna) {
        const QModelIndex i = grade->model()->index(0, IndiceColuna(grade, coluna));
        grade->setFocus();
        grade->setCurrentIndex(i);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    };
    // Queues the choice for the next search that opens, so it is called before the double click.
    // VER leads to row 32 and G to row 42, neither being what the cell started with.
    const auto escolher = [this](const char* digitado) {
        dialogos.whenOpened<TF3AjudaSql>([digitado](TF3AjudaSql& f) {
            f.EditF2->clear();
            QTest::keyClicks(f.EditF2, digitado);
            QTest::keyClick(f.EditF2, Qt::Key_Return);
        });
    };
    escolher("VER");
    duploClique("descricao1");
    escolher("G");
    duploClique("descricao2");
    Dataset& celulas = t.arquivos().GradeNovo;
    EXPECT_EQ(celulas.fieldByName("id_gradedesc1").asString(), "32");
    EXPECT_EQ(celulas.fieldByName("id_gradedesc2").asString(), "42");
    // The list of dialogs run so far is copied, so that a search opened by the barcode's double
    // click would show as a difference.
    const QStringList abertas = dialogos.windowsRun;
    duploClique("codigofornecedor");
    EXPECT_EQ(dialogos.windowsRun, abertas) << "no search on the barcode";
    celulas.post();
    EXPECT_EQ(value("select concat(id_gradedesc1,'/',id_gradedesc2) from grade"), "32/42");
}

// A tax situation may belong to a company or to none, and a null company counts the same as an
// empty one. Of the four rows, 00, 20 and 40 are offered to a LOJA product and 10, which is
// FILIAL's, is not.
TEST_F(EstoqueConsultasTest, SituacaoTributariaSoDaEmpresaOuSemEmpresaEDeleteLimpa)
{
    db->exec("insert into tributo (codigo,empresa,descricao) values ('00','LOJA','TRIBUTADA'),"
             "('10','FILIAL','SUBSTITUICAO'),('20',null,'REDUCAO'),('40','','ISENTA')");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgFiscal"));
    QLineEdit* tributaria = t.campo("tributaria");
    ASSERT_TRUE(tributaria);
    // Starting at -1 tells a search that did not open from one that opened with no rows.
    int linhas = -1;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        linhas = f.Query.recordCount();
        f.Query.locate({"codigo"}, {"20"});
        f.DbgF3DblClick();
    });
    mensagens->answer("SIM"); // the edit question
    ASSERT_TRUE(t.findChild<QPushButton*>("LbSituacaoTributaria"));
    // The captions of the descriptions are the ones that open the search.
    EXPECT_EQ(t.findChild<QPushButton*>("LbSituacaoTributaria")->text(),
              QString::fromUtf8("Situação Tributária"));
    ASSERT_TRUE(t.findChild<QPushButton*>("LbSituacaoTributariaConsumidor"));
    EXPECT_EQ(t.findChild<QPushButton*>("LbSituacaoTributariaConsumidor")->text(),
              QString::fromUtf8("Situação Tributária exclusiva pra consumidor"));
    t.findChild<QPushButton*>("LbSituacaoTributaria")->click();
    EXPECT_EQ(linhas, 3) << "the company's own and those of no company";
    EXPECT_EQ(t.principal().fieldByName("tributaria").asString(), "20");
    tributaria->setFocus();
    // No second answer is queued: the choice above has already put the record in edit, so Delete
    // empties the code without asking again.
    QTest::keyClick(tributaria, Qt::Key_Delete);
    EXPECT_EQ(t.principal().fieldByName("tributaria").asString(), "");
    // The changed fields are listed by their names in capitals, so a lookup in small letters would
    // miss them.
    EXPECT_TRUE(t.arquivos().alterados.contains("TRIBUTARIA"));
}

// A cost typed and then cancelled must leave no trace. The refused save comes first because it is
// what moves the typed cost into the list of changes, which the cancel then has to empty before
// the next save reads it.
TEST_F(EstoqueConsultasTest, CustoDigitadoECanceladoNadaPerguntaNaGravacaoSeguinte)
{
    EstadoVariaveis().ListaDireitos << "estalterarpreco"
                                    << "estalterarprecocusto";
    // The same code 001 in FILIAL is the product a changed price could be offered to; without this
    // row the later check for no question about the cost would prove nothing.
    db->exec("insert into estoque (recno,empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,"
             "precocusto) values (8,'FILIAL','001','CAFE','UN','Produto','S',10,4)");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"recno"}, {"7"}));
    QLineEdit* custo = t.campo("precocusto");
    QLineEdit* local = t.campo("localizacao");
    ASSERT_TRUE(custo && local);
    // selectAll makes the typed text replace the old value instead of joining it, and Return ends
    // the entry as a user would.
    const auto digitar = [](QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Return);
    };
    // The typed cost reaches the row with the save, which a zero sale price refuses.
    QLineEdit* venda = t.campo("precovenda");
    ASSERT_TRUE(venda);
    t.AlterarClick();
    digitar(custo, "5");
    digitar(venda, "0");
    // A refused save may leave the click by SilentAbort after its message. The exception is
    // swallowed here, and the check on the message below is what proves the refusal.
    try {
        t.BtGravar->click();
    } catch (const SilentAbort&) {
    }
    ASSERT_TRUE(mensagens->saw("valor menor ou igual a zero não é permitido"));
    // A condition for the rest of the test: if the cost were not marked as changed at this point,
    // the cancel would have nothing to forget.
    ASSERT_TRUE(t.arquivos().alterados.contains("PRECOCUSTO"));
    t.CancelarClick();
    EXPECT_TRUE(t.arquivos().alterados.isEmpty()) << "a cancel forgets the typed prices";

    t.AlterarClick();
    digitar(local, "PRAT 2");
    mensagens->answer("SIM");
    EXPECT_NO_THROW(t.BtGravar->click());
    EXPECT_FALSE(mensagens->saw("preço de custo")) << "the cancelled cost is not offered to the others";
    EXPECT_FALSE(mensagens->saw("preço de venda"));
    // The location was saved by the second edit and the cost is still the seeded 4, not the 5
    // typed in the first one.
    EXPECT_EQ(value("select concat_ws('|',precocusto,localizacao) from estoque where recno=7"),
              "4.0000|PRAT 2");
    // The other company's product keeps its cost too, so nothing was copied across.
    EXPECT_EQ(value("select precocusto from estoque where recno=8"), "4.0000");
}

// Follows one picture through its places: refused with an empty clipboard, pasted into the
// database, then moved out to a file, after which the database column is null and the path is
// stored instead.
TEST_F(EstoqueConsultasTest, ColarFotoGuardaNoBancoOuEmArquivo)
{
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgFoto"));
    botao("AdicionarImagem")->click();
    EXPECT_TRUE(mensagens->saw("ANA, não existe imagem na área de transferência !!!"));
    EXPECT_EQ(count("select count(*) from estoque where fotoproduto is not null"), 0);

    QImage imagem(600, 500, QImage::Format_RGB32); // larger than a picture from a file may be
    imagem.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(imagem);
    botao("AdicionarImagem")->click();
    // value() gives text, so the picture is fetched as hex and turned back into bytes before it is
    // decoded. An unchanged 600 by 500 shows that pasting does not shrink it.
    const QImage guardada = QImage::fromData(
        QByteArray::fromHex(value("select hex(fotoproduto) from estoque where recno=7").toLatin1()));
    EXPECT_EQ(guardada.size(), QSize(600, 500));
    EXPECT_FALSE(t.findChild<QLabel*>("ImLogo")->pixmap().isNull()) << "the tab shows it at once";

    // As a file: named after company and code in the program's picture folder, out of the database.
    botao("ImLocArq")->click();
    // Company LOJA followed by code 001 gives LOJA001.JPG, in the foto folder below PastaSistema
    // when no other folder is set.
    const QString arquivo = QDir(pasta.path()).filePath("foto/LOJA001.JPG");
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(value("select localfotoproduto from estoque where recno=7"), arquivo);
    EXPECT_EQ(count("select count(*) from estoque where fotoproduto is not null"), 0);
    EXPECT_EQ(t.findChild<QLineEdit*>("DbLocalFoto")->text(), arquivo);

    // Delete in the path forgets it without a question; the file stays.
    QLineEdit* local = t.findChild<QLineEdit*>("DbLocalFoto");
    // The number of messages is kept so that a question asked by the Delete key would show as one
    // more.
    const int perguntas = mensagens->count();
    QTest::keyClick(local, Qt::Key_Delete);
    EXPECT_EQ(value("select localfotoproduto from estoque where recno=7"), "");
    EXPECT_EQ(mensagens->count(), perguntas);
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

TEST_F(EstoqueConsultasTest, ApagarOCaminhoDaFotoSemDireitoVoltaAoCaminho)
{
    const QString arquivo = QDir(pasta.path()).filePath("foto/7.jpg");
    // QImage::save does not create folders, so foto has to exist before the picture is written.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QImage(10, 10, QImage::Format_RGB32).save(arquivo, "JPG");
    db->exec("update estoque set localfotoproduto=" + ColocarAspas(arquivo) + " where recno=7");
    // Assigning replaces the fixture's rights, which leaves the right to add products and takes
    // away the right to change them.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque"};
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgFoto"));
    try {
        botao("ImLocLimpar")->click();
    } catch (const SilentAbort&) {
    }
    EXPECT_EQ(mensagens->last().text, "ANA, você não tem direito a apagar essa foto !!!");
    // The message hands the focus back to the path box, and the stored path is unchanged after the
    // refusal.
    EXPECT_EQ(mensagens->last().focus, t.findChild<QLineEdit*>("DbLocalFoto"));
    EXPECT_EQ(value("select localfotoproduto from estoque where recno=7"), arquivo);
}

TEST_F(EstoqueConsultasTest, FotoColadaVaiParaAPastaDaConfiguracao)
{
    // The setting holds 40 characters: a short folder name, whatever the program's name.
    QTemporaryDir rede(QDir::tempPath() + "/fotoXXXXXX");
    // The path is stored with its closing slash, and the picture lands directly in this folder,
    // without the foto level used below PastaSistema.
    db->exec("update configgeral set CaminhoFotoEstoque='" + rede.path() + "/'");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgFoto"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(imagem);
    // Nothing was pasted into the database before, so the button has to take the picture straight
    // from the clipboard to the file.
    botao("ImLocArq")->click();
    EXPECT_TRUE(QFileInfo::exists(rede.path() + "/LOJA001.JPG"));
    EXPECT_EQ(value("select localfotoproduto from estoque where recno=7"), rede.path() + "/LOJA001.JPG");
}

// The picture tabs work on a stored product. While a new one is being added, turning to either of
// them must bounce back to the first page with a message; with a stored one the tablet picture is
// shown and can be cleared.
TEST_F(EstoqueConsultasTest, AbasDeFotoPedemOProdutoGravado)
{
    TEstoqueCadastro& t = abrir();
    for (const char* aba : {"PgFoto", "PgTablet"}) {
        SCOPED_TRACE(aba);
        // The first page is chosen before the append, so an index of 0 after the attempt means the
        // window turned back from the tab.
        t.Pagina->setCurrentIndex(0);
        t.principal().append();
        t.Pagina->setCurrentWidget(t.pagina(aba));
        EXPECT_EQ(t.Pagina->currentIndex(), 0);
        // The two tabs word the same message with different capitals, so either form is accepted.
        EXPECT_TRUE(mensagens->saw("antes Acessar essa Aba !!!") ||
                    mensagens->saw("antes acessar essa aba !!!"));
        // The unsaved product is dropped, so that the next pass, and the tablet check after the
        // loop, start from a record at rest.
        t.principal().cancel();
    }
    // The statement is plain text, so a small PNG is made in memory and written as a hex literal.
    db->exec("update estoque set imgtablet=x'" + QString::fromLatin1([] {
                 QImage p(20, 20, QImage::Format_RGB32);
                 p.fill(Qt::green);
                 QByteArray b;
                 QBuffer buf(&b);
                 buf.open(QIODevice::WriteOnly);
                 p.save(&buf, "PNG");
                 return b.toHex();
             }()) +
             "' where recno=7");
    t.Pagina->setCurrentWidget(t.pagina("PgTablet"));
    EXPECT_FALSE(t.findChild<QLabel*>("ImTablet")->pixmap().isNull());
    botao("LimparImagem1")->click();
    EXPECT_EQ(count("select count(*) from estoque where imgtablet is not null"), 0);
    EXPECT_TRUE(t.findChild<QLabel*>("ImTablet")->pixmap().isNull());
}

TEST_F(EstoqueConsultasTest, CamposDoTarvelEmListasEMarcas)
{
    TEstoqueCadastro& t = abrir();
    auto* papel = t.findChild<QComboBox*>("CbPreConta");
    auto* cozinha = t.findChild<QCheckBox*>("DbImprimePrecoCozinha");
    ASSERT_TRUE(papel && cozinha && t.findChild<QComboBox*>("DbImpressora"));
    EXPECT_EQ(papel->currentText(), "Elgin");
    EXPECT_TRUE(cozinha->isChecked());
    // The blank choice is an item of four spaces, not an empty text, so code that looks for it
    // must compare with that.
    EXPECT_EQ(t.findChild<QComboBox*>("DbImpressora")->itemText(0), "    ");

    // One answer serves both changes: the list's choice asks and opens the edit, and the check box
    // then finds the record already in edit.
    mensagens->answer("SIM");
    papel->setCurrentIndex(papel->findText("EPSON TM-T20"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit papel->activated(papel->currentIndex());
    cozinha->click();
    EXPECT_EQ(t.principal().fieldByName("impressoragourmetpapel").asString(), "EPSON TM-T20");
    // The box was checked for the stored S, so one click must write N.
    EXPECT_EQ(t.principal().fieldByName("imprimeprecocozinha").asString(), "N");
    t.GravarClick();
    EXPECT_EQ(value("select concat(impressoragourmetpapel,'/',imprimeprecocozinha) from estoque"),
              "EPSON TM-T20/N");
}

// The caption of the sale price works as a button that runs the stored formula on the product and
// writes the price to the table at once, without a save. It is clicked with no formula, with a
// valid one and with one whose result is negative.
TEST_F(EstoqueConsultasTest, RotuloDoPrecoDeVendaAplicaAFormulaPersonalizada)
{
    EstadoVariaveis().ListaDireitos << "estalterarpreco"; // the formula writes the price
    TEstoqueCadastro& t = abrir();
    QPushButton* lbVenda = botao("LbVenda");
    ASSERT_TRUE(lbVenda);
    EXPECT_EQ(lbVenda->toolTip(), "Calcular pela fórmula personalizada");

    lbVenda->click();
    EXPECT_TRUE(mensagens->saw("você não definiu a fórmula personalizada"));
    EXPECT_EQ(value("select precovenda from estoque").toDouble(), 10);

    // C stands for the cost: 4 times 3 gives 12, which replaces the sale price of 10.
    Settings().set("FormulaCalculo", "V=C*3");
    lbVenda->click();
    EXPECT_EQ(value("select precovenda from estoque").toDouble(), 12);
    auto* resultado = t.findChild<QLineEdit*>("ResultadoVenda");
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->text(), "12,00") << "the formula tab shows the result";
    EXPECT_EQ(t.principal().fieldByName("precovenda").asFloat(), 12) << "the list shows the new price";
    // 4 minus 9 is -5, so the click must leave the 12 from the formula before it.
    Settings().set("FormulaCalculo", "V=C-9");
    lbVenda->click();
    EXPECT_EQ(value("select precovenda from estoque").toDouble(), 12) << "a result below 0 changes nothing";
}

TEST_F(EstoqueConsultasTest, ImagemFastFoodEscolhidaNaListaDoTarvel)
{
    TEstoqueCadastro& t = abrir();
    auto* lista = t.findChild<QListWidget*>("ImagemFast");
    auto* atual = t.findChild<QPushButton*>("ImagemFastAtual");
    ASSERT_TRUE(lista && atual);
    t.Pagina->setCurrentWidget(t.pagina("PgTarvel"));
    // The number of pictures is not fixed; it is kept to compare with later, and more than three
    // are needed because item 3 is used below.
    const int figuras = lista->count();
    ASSERT_GT(figuras, 3) << "the built-in food pictures";
    EXPECT_EQ(lista->item(3)->text(), "3");
    EXPECT_TRUE(atual->icon().isNull()) << "a product without a picture shows none";
    t.Pagina->setCurrentIndex(0);
    t.Pagina->setCurrentWidget(t.pagina("PgTarvel"));
    EXPECT_EQ(lista->count(), figuras) << "showing the tab again lists each picture once";

    mensagens->answer("NAO");
    lista->setCurrentItem(lista->item(3));
    EXPECT_TRUE(mensagens->saw("ANA, deseja alterar a imagem do fast food deste produto ?"));
    // The seeded product has a null picture, read here as -1, so a refusal must leave the column
    // as it was.
    EXPECT_EQ(value("select ifnull(imfast,-1) from estoque"), "-1");
    // Moving off the item and back asks again.
    mensagens->answer("NAO");
    // Setting an item that is already current changes nothing and would ask nothing, so the test
    // steps to item 2 first. That step asks too, which is why a NAO is queued for it.
    lista->setCurrentItem(lista->item(2));
    mensagens->answer("SIM");
    lista->setCurrentItem(lista->item(3));
    EXPECT_EQ(value("select imfast from estoque"), "3");
    EXPECT_FALSE(atual->icon().isNull());
    const int mostradas = mensagens->count();
    // clearSelection leaves the current item where it is, so choosing item 3 again changes the
    // selection alone. The product already has picture 3, and no question may follow.
    lista->clearSelection();
    lista->setCurrentItem(lista->item(3));
    EXPECT_EQ(mensagens->count(), mostradas) << "the product's own picture asks nothing";
    // The keyboard chooses as the mouse does: the arrow moves the selection and asks.
    lista->setFocus();
    mensagens->answer("SIM");
    QTest::keyClick(lista, Qt::Key_Right);
    // Exactly one more question than before: the arrow goes from item 3 to item 4, and that single
    // step asks.
    EXPECT_EQ(mensagens->count(), mostradas + 1);
    EXPECT_EQ(value("select imfast from estoque"), "4");
    // Showing the tab again builds the list anew and asks nothing.
    t.Pagina->setCurrentIndex(0);
    t.Pagina->setCurrentWidget(t.pagina("PgTarvel"));
    EXPECT_EQ(mensagens->count(), mostradas + 1);

    t.findChild<QPushButton*>("NewLimpa")->click();
    // Clearing writes -1 into the column. There is no ifnull in this query, unlike the one further
    // up, so a null would not pass.
    EXPECT_EQ(value("select imfast from estoque"), "-1");
}

// The picture chosen for one product can be chosen for the next one the list moves to.
TEST_F(EstoqueConsultasTest, ImagemFastFoodDeUmProdutoEscolhidaTambemParaOutro)
{
    db->exec("insert into estoque (recno,empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,"
             "precocusto,saldo) values (9,'LOJA','002','CHA','UN','Produto','S',8,3,0)");
    TEstoqueCadastro& t = abrir();
    auto* lista = t.findChild<QListWidget*>("ImagemFast");
    ASSERT_TRUE(lista);
    ASSERT_TRUE(t.principal().locate({"recno"}, {"7"}));
    t.Pagina->setCurrentWidget(t.pagina("PgTarvel"));
    ASSERT_GT(lista->count(), 3);
    mensagens->answer("SIM");
    lista->setCurrentItem(lista->item(3));
    EXPECT_EQ(value("select imfast from estoque where recno=7"), "3");
    // The record moves while the tab stays open, so item 3 may still be the current one from
    // product 7. Choosing it for product 9 must ask and write all the same.
    ASSERT_TRUE(t.principal().locate({"recno"}, {"9"}));
    mensagens->answer("SIM");
    lista->setCurrentItem(lista->item(3));
    EXPECT_EQ(value("select imfast from estoque where recno=9"), "3");
}

// Entering a coded field drops its table's list down; the choice asks the edit question on a
// stored row and goes into the field.
TEST_F(EstoqueConsultasTest, EntrarNumCampoCodificadoAbreALista)
{
    tabelas({"grupo", "subgrupo", "grusub"});
    for (const char* t : {"grupo", "subgrupo", "grusub"})
        db->exec(QString("delete from ") + t);
    // Two subgroups are tied to REMEDIO in grusub, while the full table has three, so the counts 2
    // and 3 tell the narrowed list from the whole one.
    db->exec("insert into subgrupo (descricao) values ('CAPSULA'),('XAROPE'),('POMADA')");
    db->exec("insert into grusub (grupo,subgrupo) values ('REMEDIO','XAROPE'),('REMEDIO','CAPSULA'),"
             "('PERFUME','COLONIA')");
    db->exec("update estoque set grupo='REMEDIO'");
    TEstoqueCadastro& t = abrir();
    // The focus event is sent directly, so the result does not hang on the window being active.
    // The return value is the number of rows listed, or -1 when the field is missing or no list is
    // open.
    const auto entrar = [&](const char* coluna) -> int {
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QLineEdit* edit = t.campo(coluna);
        EXPECT_TRUE(edit) << coluna;
        if (!edit)
            return -1;
        QApplication::sendEvent(edit, &foco);
        return F3ComboSql ? F3ComboSql->Query.recordCount() : -1;
    };
    // Pending events run first, so that work the choice left in the queue is done before the list
    // is deleted. With the pointer null again, the next entry cannot count the rows of an old
    // list.
    const auto fechar = [] {
        QApplication::processEvents();
        delete F3ComboSql.data();
    };

    EXPECT_EQ(entrar("subgrupo"), 2) << "only the subgroups the group allows";
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"subgrupo"}, {"XAROPE"}));
    mensagens->answer("SIM");
    F3ComboSql->DbgF3DblClick();
    EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
    EXPECT_EQ(t.principal().fieldByName("subgrupo").asString(), "XAROPE");
    fechar();

    // The choice above left the record in edit, so the group can be set on the field directly and
    // no further question has to be answered.
    t.principal().fieldByName("grupo").setAsString("");
    EXPECT_EQ(entrar("subgrupo"), 3) << "no group: every subgroup";
    fechar();
    t.principal().fieldByName("grupo").setAsString("SEMLISTA");
    EXPECT_EQ(entrar("subgrupo"), 3) << "a group without a list of its own: every subgroup";
    fechar();

    // The company that is written off lists the companies the user sees, on the Tarvel tab.
    t.Pagina->setCurrentWidget(t.pagina("PgTarvel"));
    EXPECT_EQ(entrar("empresabaixa"), 2);
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"descricao"}, {"FILIAL"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(t.principal().fieldByName("empresabaixa").asString(), "FILIAL");
    fechar();
    t.GravarClick();
    // Both choices were held in the one open edit, so the single save writes them together.
    EXPECT_EQ(value("select concat(subgrupo,'/',empresabaixa) from estoque"), "XAROPE/FILIAL");
}

// A new installation's approximate-tax table is empty, and its list of services holds a sample of
// the national list: the NCM or the service item typed in the box's list stays in the field as
// typed, never dropped. The NCM is saved; a service item the shop has not registered in its list
// is named by the save, which keeps the product as it was.
TEST_F(EstoqueConsultasTest, CodigoDigitadoForaDaListaFicaNoCampo)
{
    tabelas({"ibptax", "pisservico"});
    db->exec("delete from ibptax");
    db->exec("delete from pisservico");
    db->exec("insert into pisservico (codigo,descricao) values ('4.04','Instrumentação cirúrgica')");
    // listados is the number of rows the list offers before typing, gravado what the table must
    // hold after the save, and a null mensagem means the save must go through.
    struct Caso
    {
        const char* coluna;
        const char* codigo;
        int listados;
        const char* gravado;
        const char* mensagem;
    };
    // The NCM is kept and saved although its list is empty. The item 4.07 is not the registered
    // 4.04, so it stays in the field but the save is refused and the stored column stays empty.
    for (const Caso& c : {Caso{"ncm", "30049099", 0, "30049099", nullptr},
                          Caso{"codigoservico", "4.07", 1, "", ", código de serviço não cadastrado !!!"}}) {
        SCOPED_TRACE(c.coluna);
        TEstoqueCadastro& t = abrir();
        QLineEdit* campo = t.campo(c.coluna);
        ASSERT_TRUE(campo);
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &foco);
        ASSERT_TRUE(F3ComboSql);
        EXPECT_EQ(F3ComboSql->Query.recordCount(), c.listados);
        QTest::keyClicks(F3ComboSql->EditF2, c.codigo);
        // "deseja realmente alterar ...": the product is the registry's.
        mensagens->answer("SIM");
        QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
        QApplication::processEvents();
        // Return must take the list away, whether by deleting it or by hiding it, so both are
        // accepted.
        EXPECT_FALSE(F3ComboSql && F3ComboSql->isVisible());
        delete F3ComboSql.data();
        EXPECT_EQ(t.principal().fieldByName(c.coluna).asString(), c.codigo);
        // Messages shown so far are dropped, so that the one looked for below can have come from
        // the save alone.
        mensagens->shown.clear();
        // A refused save ends in the silent abort after its message.
        bool recusado = false;
        try {
            t.GravarClick();
        } catch (const SilentAbort&) {
            recusado = true;
        }
        EXPECT_EQ(recusado, c.mensagem != nullptr);
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem)) << mensagens->last().text.toStdString();
        }
        EXPECT_EQ(value(QString("select coalesce(%1,'') from estoque where codigo='001'").arg(c.coluna)),
                  c.gravado);
        // A refused save leaves the record in edit. It is cancelled before the window is deleted,
        // so the next pass opens on a product with nothing pending.
        if (t.principal().state() != Dataset::State::Browse)
            t.principal().cancel();
        delete janela.data();
    }
}

// The filter's coded boxes drop down their tables' lists as the product's fields do, but the
// choice goes into the box and leaves the record alone. Whether the list opens depends on the
// reason the focus came with: Tab and the mouse open it, a focus set by the program does not.
TEST_F(EstoqueConsultasTest, CaixasCodificadasDoFiltroAbremSuasListas)
{
    tabelas({"grupo", "extra1"});
    for (const char* t : {"grupo", "extra1"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into grupo (descricao) values ('PERFUME'),('REMEDIO')");
    db->exec("insert into extra1 (descricao) values ('TARJA')");
    TEstoqueCadastro& t = abrir();
    const auto entrar = [&](QLineEdit* caixa, Qt::FocusReason razao) {
        QFocusEvent foco(QEvent::FocusIn, razao);
        QApplication::sendEvent(caixa, &foco);
        return F3ComboSql ? F3ComboSql->Query.recordCount() : -1;
    };
    // Set by the program (a clear, a reopening): no list.
    EXPECT_EQ(entrar(t.GrupoFiltro, Qt::OtherFocusReason), -1);
    EXPECT_EQ(entrar(t.GrupoFiltro, Qt::TabFocusReason), 2);
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"descricao"}, {"REMEDIO"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(t.GrupoFiltro->text(), "REMEDIO");
    EXPECT_FALSE(mensagens->saw("deseja realmente alterar")) << "a filter box changes no row";
    QApplication::processEvents();
    delete F3ComboSql.data();
    EXPECT_EQ(entrar(t.Extra1Filtro, Qt::MouseFocusReason), 1);
    QApplication::processEvents();
    // The list is deleted so that it does not outlive the test, since F3ComboSql is shared beyond
    // this window.
    delete F3ComboSql.data();
}

// A caption opens the editor of its table, and each condition is told by its message. "não está
// disponível" means the click got as far as opening the screen, so its absence shows that the
// click was stopped earlier.
TEST_F(EstoqueConsultasTest, RotulosAbremOEditorDaTabelaComDireito)
{
    tabelas({"tabcest", "empresa"});
    db->exec("delete from tabcest");
    db->exec("insert into tabcest (cest) values ('0100100')");
    db->exec("delete from empresa");
    db->exec("insert into empresa (descricao,siglaestado) values ('LOJA','')");
    abrir();
    // A refusal ends the click's handler as the event loop would.
    const auto clicar = [&](const char* nome) {
        QPushButton* b = botao(nome);
        EXPECT_TRUE(b) << nome;
        try {
            if (b)
                b->click();
        } catch (const SilentAbort&) {
        }
    };

    clicar("LbGrupo");
    EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"));
    EXPECT_FALSE(mensagens->saw("não está disponível")) << "nothing opens without the right";
    // The right is added while the window is open and counts at once, so it is looked up at the
    // click and not when the registry opens.
    EstadoVariaveis().ListaDireitos << "vergrupo";
    clicar("LbGrupo");
    EXPECT_TRUE(mensagens->saw("não está disponível")) << "the auxiliary-table screen is not built yet";

    // A filled CEST table opens at once: no script is looked for.
    mensagens->shown.clear();
    clicar("LbCest");
    EXPECT_TRUE(mensagens->saw("não está disponível"));
    EXPECT_EQ(count("select count(*) from tabcest"), 1);

    // A company without its state cannot load the NCM table and says so; nothing opens.
    mensagens->shown.clear();
    // Cleared again, because the CEST click has just shown the message whose absence is checked
    // two lines below.
    clicar("LbNcm");
    EXPECT_TRUE(mensagens->saw("a sigla do estado (LOJA) na tabela de empresa está em branco"));
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

TEST_F(EstoqueConsultasTest, RotuloDoFornecedorAbreOCadastroUmaVezSo)
{
    EstadoVariaveis().ListaDireitos << "fornecedorver";
    TEstoqueCadastro& t = abrir();
    // Counts the supplier registries among all open forms by their class, so the other windows do
    // not disturb the number.
    const auto abertos = [] {
        int n = 0;
        for (QWidget* w : FormulariosAbertos())
            n += qobject_cast<TCadastroFornecedor*>(w) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(botao("LbFornecedor"));
    botao("LbFornecedor")->click();
    QApplication::processEvents();
    const int depoisDoPrimeiro = abertos();
    botao("LbFornecedor")->click();
    QApplication::processEvents();
    EXPECT_EQ(abertos(), depoisDoPrimeiro) << "an open registry is brought forward, not opened again";
    EXPECT_LE(depoisDoPrimeiro, 1);
    // TearDown deletes the product registry alone, so the supplier window is removed here and
    // cannot be counted by a later test.
    for (QWidget* w : FormulariosAbertos())
        if (qobject_cast<TCadastroFornecedor*>(w))
            delete w;
    (void)t;
}

// The product's own bar code (EAN), the one the cash desk's reader sends, has a field on the
// product's first page: typed there, it is kept with the product.
TEST_F(EstoqueConsultasTest, OCodigoDeBarrasDoProdutoTemSeuCampo)
{
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"recno"}, {"7"}));
    QLineEdit* barra = t.campo("codigofornecedor");
    ASSERT_TRUE(barra);
    // Queued before the typing, because changing a stored product raises the edit question.
    mensagens->answer("SIM");
    barra->setFocus();
    QTest::keyClicks(barra, "7891234567895");
    // Tab leaves the field, so the typed code is handed to the record before the save.
    QTest::keyClick(barra, Qt::Key_Tab);
    t.GravarClick();
    EXPECT_EQ(value("select codigofornecedor from estoque where recno=7"), "7891234567895");
}

// The related-unit tab lists a unit beside the product's own, its prices under the shop's names and
// what it holds and costs, without the keys; the worked-out columns are not typed into.
TEST_F(EstoqueConsultasTest, AbaDeUnidadesRelacionadasMostraSuasColunas)
{
    Settings().set("NomePrecoVenda", "Varejo");
    Settings().set("NomePrecoRevenda", "Atacado");
    // With 24 in stock and 12 to a box, the box row must show a balance of 2; its cost is 12 times
    // the product's 4, shown as 48,00.
    db->exec("update estoque set saldo=24 where recno=7");
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,precovenda) values "
        "('LOJA',7,'CX',12,'B12',100)");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgEstoqueUnidade"));
    QAbstractItemModel* m = t.DbgEstoqueUnidade->model();
    ASSERT_EQ(m->rowCount(), 1);
    QStringList titulos, valores;
    // Titles and values are gathered in column order, so the indexes used below are positions in
    // the list of titles: 9 is the balance and 10 the cost.
    for (int c = 0; c < m->columnCount(); ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
        valores << m->index(0, c).data().toString().trimmed();
    }
    const QString moeda = SimboloMoeda;
    EXPECT_EQ(titulos, (QStringList{"Unidade [F3]", "Qtde", "Und relacionada", "Código barras", "Descrição",
                                    "Varejo", "Atacado", moeda + " Promoção", moeda + " Prom Revenda",
                                    "Saldo", "R$ Custo", "R$ Custo médio"}));
    EXPECT_EQ(valores.value(0), "CX");
    EXPECT_EQ(valores.value(2), "x UN");
    EXPECT_EQ(valores.value(3), "B12");
    EXPECT_EQ(valores.value(9), "2") << "24 units of the product are 2 boxes";
    EXPECT_EQ(valores.value(10), "48,00") << "12 units at a cost of 4";
    // Column 2 names the product's own unit, and 9 to 11 are worked out from the product. A typed
    // value would have nowhere to go, so their cells are not editable, while the unit in column 0
    // is.
    for (int c : {2, 9, 10, 11})
        EXPECT_FALSE(m->flags(m->index(0, c)) & Qt::ItemIsEditable) << titulos.value(c).toStdString();
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

// A cell's balance comes from its movements: the grid tab shows it and takes no typing there,
// while the barcode is typed.
TEST_F(EstoqueConsultasTest, SaldoDaCelulaNaAbaGradeNaoSeDigita)
{
    db->exec("delete from grade");
    db->exec("delete from grademovimento");
    db->exec("insert into grade (recno,id_estoque,id_gradedesc1) values (5,7,1)");
    // One movement of 3 for cell 5 is all the cell has, so its balance must read 3.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (5,'2',3)");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    QAbstractItemModel* m = t.DbgGradeNovo->model();
    ASSERT_EQ(m->rowCount(), 1);
    // The checks below use fixed positions, so the title is tested first: a moved column stops the
    // test here instead of giving a misleading result.
    ASSERT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Saldo");
    EXPECT_EQ(m->index(0, 3).data().toString().trimmed(), "3");
    EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable) << "the barcode";
}

// Without the right to change grid cells a stored cell refuses the edit as the clerk starts typing,
// before anything is taken; a new cell is not an edit.
TEST_F(EstoqueConsultasTest, CelulaDaGradeSemDireitoDeAlterarRecusaAEdicao)
{
    // The right to add cells is kept and the right to change them is left out, so the refusal can
    // be tied to the missing one.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "gradeincluir"};
    db->exec("delete from grade");
    db->exec("insert into grade (recno,id_estoque,id_gradedesc1,codigofornecedor) values (5,7,1,'789')");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    ctrlTDBGrid* grade = t.DbgGradeNovo;
    ASSERT_EQ(grade->model()->rowCount(), 1);
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 2));
    QTest::keyClicks(grade, "1");
    EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a alterar itens da grade  !!!"));
    // The dataset is still at rest, so the refusal came before an edit was opened and there is
    // nothing to cancel.
    EXPECT_EQ(t.arquivos().GradeNovo.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select codigofornecedor from grade where recno=5"), "789");
}

// Without the right to add grid cells the Insert key in the grid is refused before anything else:
// a change of the product still being typed is neither saved nor lost.
TEST_F(EstoqueConsultasTest, CelulaDaGradeSemDireitoDeIncluirNaoGravaOProdutoPendente)
{
    // The reverse of the test before: cells may be changed here but not added.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "gradealterar"};
    db->exec("delete from grade");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    t.AlterarClick();
    // The new description is set in the open edit and not saved, so the table still says CAFE.
    // Insert in the grid must not post it on the way to the refusal.
    e.fieldByName("descricao").setAsString("CHA");
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    ctrlTDBGrid* grade = t.DbgGradeNovo;
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Insert);
    EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a incluir itens da grade  !!!"));
    EXPECT_EQ(count("select count(*) from grade"), 0);
    EXPECT_EQ(value("select descricao from estoque where recno=7"), "CAFE") << "the product was not saved";
    EXPECT_EQ(e.state(), Dataset::State::Edit) << "its change is still there to be saved";
    EXPECT_EQ(e.fieldByName("descricao").asString(), "CHA");
}

// Each formula page has its own test button and result boxes, and trying one page must leave the
// others' boxes alone. All the sums use the product's cost of 4.
TEST_F(EstoqueConsultasTest, CadaTestarFormulaCalculaASuaPaginaComARevendaEmCaixaPropria)
{
    TEstoqueCadastro& t = abrir();
    const auto testar = [&t](const char* memo, const QString& formula) {
        auto* caixa = t.findChild<QPlainTextEdit*>(memo);
        EXPECT_TRUE(caixa) << memo;
        if (!caixa)
            return;
        caixa->clear();
        QTest::keyClicks(caixa, formula);
        // Several pages have a button with this caption, so the search is limited to the parent of
        // the memo that was typed into.
        for (QPushButton* b : caixa->parentWidget()->findChildren<QPushButton*>())
            if (b->text() == "Testar Fórmula")
                b->click();
    };
    const auto resultado = [&t](const char* nome) {
        auto* caixa = t.findChild<QLineEdit*>(nome);
        // A missing box gives a text that is not empty, so the checks for an empty result fail for
        // it instead of passing by accident.
        return caixa ? caixa->text().trimmed() : QString("(sem caixa)");
    };
    // The promotion is tried without a sale formula; the sale page is left alone.
    const int vistas = mensagens->count();
    testar("MemoFormula", "");
    EXPECT_TRUE(mensagens->saw("você não definiu a fórmula personalizada"));
    testar("MemoFormulaPro", "x=c*2");
    EXPECT_EQ(mensagens->count(), vistas + 1) << "the promotion needs no sale formula";
    EXPECT_EQ(resultado("ResultadoPromocao"), "8,00");
    EXPECT_TRUE(resultado("ResultadoVenda").isEmpty());
    testar("MemoFormula", "v=c*3;r=c*2");
    EXPECT_EQ(resultado("ResultadoVenda"), "12,00");
    EXPECT_EQ(resultado("ResultadoRevenda"), "8,00");
    testar("MemoFormula", "v=c*4");
    EXPECT_EQ(resultado("ResultadoVenda"), "16,00");
    EXPECT_EQ(resultado("ResultadoRevenda"), "8,00") << "without a resale part the box keeps its text";
    EXPECT_TRUE(resultado("ResultadoPromocaoRevenda").isEmpty());
    // The decimal comma is understood inside a formula: 4 times 300,5 is 1202.
    testar("MemoFormulaProRev", "z=c*300,5");
    EXPECT_EQ(resultado("ResultadoPromocaoRevenda"), "1.202,00") << "with the thousands point";
}

// A coded field's list closed without a choice sends the focus back: to the list grid, or for the
// service code to the fixed base before it; a choice goes on to the next field.
TEST_F(EstoqueConsultasTest, ListaFechadaSemEscolhaVoltaOFoco)
{
    tabelas({"grupo", "pisservico"});
    for (const char* t : {"grupo", "pisservico"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into grupo (descricao) values ('REMEDIO')");
    db->exec("insert into pisservico (codigo,descricao) values ('4.04','Instrumentação cirúrgica')");
    TEstoqueCadastro& t = abrir();
    struct Caso
    {
        const char* aba;
        const char* coluna;
        const char* volta; // null: the list grid
    };
    for (const Caso& c : {Caso{"PgComplemento", "grupo", nullptr},
                          Caso{"PgFiscal", "codigoservico", "basecalculoicmsfixa"}}) {
        SCOPED_TRACE(c.coluna);
        t.Pagina->setCurrentWidget(t.pagina(c.aba));
        QLineEdit* edit = t.campo(c.coluna);
        ASSERT_TRUE(edit);
        edit->setFocus();
        // The list answers to a focus event with the Tab reason, so one is sent after setFocus,
        // whose own reason is a different one.
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &foco);
        ASSERT_TRUE(F3ComboSql);
        F3ComboSql->BtFecharClick();
        // The focus may be moved by a queued event, so the queue is emptied before the focus is
        // read.
        QApplication::processEvents();
        QWidget* esperado = c.volta ? static_cast<QWidget*>(t.campo(c.volta)) : t.DbgPrincipal;
        ASSERT_TRUE(esperado);
        // The window's own focusWidget is asked, which names the child that has its focus even
        // when the window is not the active one.
        EXPECT_EQ(t.focusWidget(), esperado)
            << (t.focusWidget() ? t.focusWidget()->objectName().toStdString() : std::string("none"));
        delete F3ComboSql.data();
    }
}

// The description of a tax situation is not typed: entering it opens the search of its situation
// (the product's company and those of no company), and Delete in it empties the situation.
TEST_F(EstoqueConsultasTest, EntrarNaDescricaoDaSituacaoTributariaAbreABusca)
{
    // For a LOJA product the search must list 00 and 20 and leave out 10, which makes the 2
    // expected below.
    db->exec("insert into tributo (codigo,empresa,descricao) values ('00','LOJA','TRIBUTADA'),"
             "('10','FILIAL','SUBSTITUICAO'),('20',null,'REDUCAO')");
    TEstoqueCadastro& t = abrir();
    struct Caso
    {
        const char* aba;
        const char* descricao;
        const char* codigo;
        const char* seguinte;
    };
    // After the choice the focus goes on to another field on the fiscal tab, but on the NFC-e tab
    // it goes to the code that belongs to the description.
    for (const Caso& c :
         {Caso{"PgFiscal", "tributodescricao", "tributaria", "classificacaofiscal"},
          Caso{"PgNfce", "tributodescricaoconsumidor", "tributariaconsumidor", "tributariaconsumidor"}}) {
        SCOPED_TRACE(c.descricao);
        t.Pagina->setCurrentWidget(t.pagina(c.aba));
        QLineEdit* descricao = t.campo(c.descricao);
        ASSERT_TRUE(descricao);
        int linhas = -1;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            linhas = f.Query.recordCount();
            f.Query.locate({"codigo"}, {"20"});
            f.DbgF3DblClick();
        });
        // The first pass leaves the record in edit, so the second asks nothing. An answer queued
        // then would stay behind for some later question.
        if (t.principal().state() == Dataset::State::Browse)
            mensagens->answer("SIM"); // the edit question
        QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(descricao, &foco);
        EXPECT_EQ(linhas, 2) << "the company's own and those of no company";
        EXPECT_EQ(t.principal().fieldByName(c.codigo).asString(), "20");
        EXPECT_EQ(t.focusWidget(), t.campo(c.seguinte));
        descricao->setFocus();
        QTest::keyClick(descricao, Qt::Key_Delete);
        EXPECT_EQ(t.principal().fieldByName(c.codigo).asString(), "");
    }
}

// The filter's supplier caption searches the suppliers by trade name and writes the choice into
// the supplier box.
TEST_F(EstoqueConsultasTest, RotuloDoFornecedorDoFiltroBuscaPeloNomeFantasia)
{
    db->exec("delete from fornec");
    // Name and trade name differ on both rows, so PROFARMA in the box, and not PROFARMA SA, shows
    // that the trade name is what gets written.
    db->exec("insert into fornec (nome,fantasia) values ('DISTRIBUIDORA SANTA CRUZ LTDA','SANTA CRUZ'),"
             "('PROFARMA SA','PROFARMA')");
    TEstoqueCadastro& t = abrir();
    t.PnFiltro->show();
    auto* rotulo = t.findChild<QPushButton*>("LbFornecedorFiltro");
    ASSERT_TRUE(rotulo);
    QString titulo;
    int linhas = -1;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        linhas = f.Query.recordCount();
        f.Query.locate({"fantasia"}, {"PROFARMA"});
        f.DbgF3DblClick();
    });
    rotulo->click();
    EXPECT_EQ(titulo, QString::fromUtf8("Relação de Fornecedores"));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(t.FornecedorFiltro->text(), "PROFARMA");
    EXPECT_EQ(t.focusWidget(), t.FornecedorFiltro);
    EXPECT_FALSE(mensagens->saw("deseja realmente alterar")) << "a filter box changes no row";
}

// Beside each nature code of the fiscal tab stands the list of the operation natures, in the
// order of their descriptions: it shows the product's, and the one chosen writes its code after
// the edit question.
TEST_F(EstoqueConsultasTest, NaturezasDaAbaFiscalMostramEEscrevemOCodigo)
{
    db->exec("delete from natureza");
    // The rows go in with VENDA first, so finding COMPRA at the top of the list proves the order
    // by description.
    db->exec("insert into natureza (codigo,descricao) values ('5102','VENDA DE MERCADORIA'),"
             "('1102','COMPRA PARA COMERCIALIZACAO')");
    db->exec("update estoque set natureza='5102'");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgFiscal"));
    ASSERT_TRUE(t.CbNatureza && t.CbNaturezaEntrada);
    EXPECT_EQ(t.CbNatureza->count(), 2);
    for (QComboBox* combo : {t.CbNatureza, t.CbNaturezaEntrada}) {
        EXPECT_EQ(combo->itemText(0), "COMPRA PARA COMERCIALIZACAO");
        EXPECT_EQ(combo->itemText(1), "VENDA DE MERCADORIA");
    }
    EXPECT_EQ(t.CbNatureza->currentText(), "VENDA DE MERCADORIA");
    EXPECT_EQ(t.CbNaturezaEntrada->currentIndex(), -1) << "no nature of entry yet";

    struct Caso
    {
        const char* resposta;
        const char* gravado;
    };
    // The refusal comes first: after NAO the field and the list must both be back to empty, where
    // currentData of an unselected list reads as an empty text. SIM then writes 1102 for the same
    // choice.
    for (const Caso& c : {Caso{"NAO", ""}, Caso{"SIM", "1102"}}) {
        SCOPED_TRACE(c.resposta);
        mensagens->answer(c.resposta);
        const int compra = t.CbNaturezaEntrada->findData("1102");
        ASSERT_GE(compra, 0);
        t.CbNaturezaEntrada->setCurrentIndex(compra);
        // As with the printer's list, the user's signal has to be sent by hand after
        // setCurrentIndex.
        emit t.CbNaturezaEntrada->activated(compra);
        EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
        EXPECT_EQ(t.principal().fieldByName("naturezaentrada").asString(), c.gravado);
        EXPECT_EQ(t.CbNaturezaEntrada->currentData().toString(), c.gravado);
    }
    t.GravarClick();
    EXPECT_EQ(value("select concat(natureza,'/',naturezaentrada) from estoque"), "5102/1102");
}
