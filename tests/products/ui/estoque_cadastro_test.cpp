/*
 * Drives the product registry window through its commands, its widgets and simulated keys, then
 * checks the window, the recorded messages and the rows in the database. A test usually inserts
 * its products and settings by SQL, opens the window with the fixture's helper, acts, and reads
 * the tables back. A refused action shows its message and then throws SilentAbort, so a refusal is
 * checked in three places: the throw, the message and the unchanged row. Rights, visible companies
 * and several options are global state that must be set before the code that reads them runs.
 * Answers to questions and handlers for dialogs are queued before the action that raises them.
 */
#include "products/ui/clone/estoque_clone.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "products/ui/registry/janelas_produtos.h"
#include "products/ui/serials/estoque_serial.h"
#include "products/ui/units/referencias.h"

#include "products/record/campos_calculados.h"

#include "printing/cups_fixture.h"
#include "printing/printer_list.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/db/trava_codigo_produto.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/unidade_com_trava.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/glyphs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

// Runs the callable and tells whether it ended in SilentAbort, the exception by which a refused
// command gives up. Other exceptions are not caught and go on to the test framework, so a real
// failure is not taken for a refusal. The result says nothing of why the command stopped, which is
// why the callers also look at the message shown.
template <typename F> bool Abortou(F&& f)
{
    try {
        f();
    } catch (const SilentAbort&) {
        return true;
    }
    return false;
}

// The caption on the left of a box of a registry tab.
QString LegendaAoLado(QLineEdit* caixa)
{
    // A null box, or a parent whose layout is no grid, gives an empty string, so a comparison with
    // the expected caption fails instead of the test crashing on a missing field. The box must
    // stand directly in its parent's grid, since the position is looked up there.
    auto* grade = caixa ? qobject_cast<QGridLayout*>(caixa->parentWidget()->layout()) : nullptr;
    if (!grade)
        return {};
    // The caption is taken from the cell of the same row, one column to the left. A box in column
    // 0 has nothing there, so the item stays null and the result is empty. For a box at row 3,
    // column 5 the cell read is row 3, column 4.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(caixa), &linha, &coluna, &linhas, &colunas);
    QLayoutItem* item = coluna > 0 ? grade->itemAtPosition(linha, coluna - 1) : nullptr;
    // a caption that opens something is a flat button with the same text
    if (auto* botao = item ? qobject_cast<QAbstractButton*>(item->widget()) : nullptr)
        return botao->text();
    // A cell that holds neither a button nor a label, or no widget at all, ends here as an empty
    // string.
    auto* legenda = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return legenda ? legenda->text() : QString();
}

} // namespace

// Fixture shared by the tests: it sets up the tables, the user, the rights and the companies, and
// keeps the window under test in one pointer. The helpers write rows straight into the database,
// past the window's own checks, so that a test can start from any state. Tests that open more than
// one window must delete the first themselves, because the pointer holds just the latest one.
class EstoqueCadastroTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // The base set-up comes first because the database used below is its work. A skip raised
        // there leaves just the base method, so this one has to look at IsSkipped and return, or
        // it would go on without a database.
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        // The tables tempempresava0, used below, and ajustea0, used by the test of the machine's
        // count, end in this code. Change it and those names must change with it.
        CodigoMaquina = "a0";
        // The tables that most tests touch. A test that needs another one, such as kitprima, venda
        // or gradedesc1, asks for it in its own body before writing to it.
        tabelas({"estoque",        "cfblob",       "configgeral",
                 "configsped",     "tributo",      "natureza",
                 "tabcest",        "pisanp",       "generoitem",
                 "pisservico",     "kit",          "vendadet",
                 "grademovimento", "osdet",        "dethst",
                 "vendedorcom",    "osdethst",     "matprima",
                 "produtos",       "prodthst",     "validade",
                 "cotacao",        "estoquepreco", "grade",
                 "estoqueunidade", "precohora",    "estoquereferencia",
                 "tempempresava0", "vendedor",     "numerolivre"});
        // Just these five tables are emptied for each test. A test that depends on another table
        // being empty, such as natureza, fornec, kitprima or configgeral, deletes its rows itself
        // before inserting.
        for (const char* t : {"estoque", "cfblob", "tempempresava0", "vendedor", "configsped"})
            db->exec(QString("delete from ") + t);
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        // The user starts with the rights to add, change and delete products and to change prices
        // and costs. Seeing costs, seeing references, printing and working on grid cells are not
        // among them, so tests of those add the right before opening the window. Tests of a
        // refusal replace the list or remove one entry.
        EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "estexcluirestoque",
                                           "estalterarpreco", "estalterarprecocusto"};
        // The visible companies and the group's companies are separate lists. While both hold the
        // same names the product list is not narrowed by company; a test gets a user with a
        // limited view by adding a company to the group alone.
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
        db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
    }
    void TearDown() override
    {
        // The window goes first, while the database its datasets work on is still there. Deleting
        // a null pointer does nothing, so a window that already destroyed itself is no problem.
        // Injected faults are cleared before the base tear-down so that a leftover one cannot
        // strike its statements or a later test.
        delete janela.data();
        FaultInjection::clear();
        ZefraTest::TearDown();
    }
    // Creates the window and runs its FormShow directly. The reference returned dies with the
    // window: after "delete janela.data()" a test must call this again and use the new reference.
    // Settings, rights and printers that the window reads while opening have to be in place before
    // the call.
    TEstoqueCadastro& abrir()
    {
        janela = new TEstoqueCadastro;
        janela->FormShow();
        return *janela;
    }
    // Inserts an active product of LOJA with unit UN, sale price 10 and balance 0, whose
    // description is "PRODUTO " and the code. The second argument is the raw "set" part of an
    // update, so text values need their own quotes: produto("00001", "saldo=3") or
    // "empresa='OUTRA'". Tests rely on these defaults when they later expect a price of 10 to be
    // unchanged.
    void produto(const QString& codigo, const QString& extra = {})
    {
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,saldo) "
                 "values "
                 "('LOJA','" +
                 codigo + "','PRODUTO " + codigo + "','UN','Produto','S',10,0)");
        // The extra columns are matched by code alone. Were the same code already stored for
        // another company, its row would change as well, so tests that need one code in two
        // companies cannot build both rows with this helper and different extras.
        if (!extra.isEmpty())
            db->exec("update estoque set " + extra + " where codigo='" + codigo + "'");
    }
    // A new product typed as a clerk does: code and description in the list, unit and sale price
    // in their boxes.
    void digitarProduto(TEstoqueCadastro& t, const QString& codigo, const QString& descricao,
                        const QString& unidade, const QString& preco)
    {
        // The code and description are typed in the list because that is where those columns are
        // edited; Enter on the code moves to the description, so no second search for a column is
        // needed.
        ctrlTDBGrid* lista = t.DbgPrincipal;
        // A failed ASSERT in this helper returns from the helper alone. The test is marked as
        // failed, but its body carries on with a product that is only partly typed, so later
        // failures in the same test may be just a consequence.
        ASSERT_TRUE(EnterAteColuna(lista, "codigo", [lista](int c) { return lista->nomeCampo(c); }));
        DigitarNaGrade(lista, codigo);
        TeclaNaGrade(lista, Qt::Key_Return);
        DigitarNaGrade(lista, descricao);
        TeclaNaGrade(lista, Qt::Key_Return);
        // The unit goes before the price, and each box gets Enter after its text so that the value
        // is handed over to the row before the next box is typed in.
        for (const auto& [nome, texto] :
             {std::pair{"Dbunidade", unidade}, std::pair{"Dbprecovenda", preco}}) {
            QLineEdit* caixa = t.findChild<QLineEdit*>(nome);
            ASSERT_TRUE(caixa) << nome;
            QTest::keyClicks(caixa, texto);
            QTest::keyClick(caixa, Qt::Key_Return);
        }
    }
    // Turns a registry setting on by giving its name the status 'T'. There is no way back within a
    // test, so tests that compare off and on run the "off" case first. Call it before opening the
    // window whose tabs or captions depend on it.
    void ligar(const QString& chave)
    {
        db->exec("insert into cfblob (nome,status) values ('" + chave + "','T')");
    }
    // The registry opened as another screen's item opens it (the documents screen's "Estoque"): on
    // the product of LOJA and the page given; the window it leaves is deleted after.
    void abrirSobreItem(const QString& codigo, const QString& pagina)
    {
        // Callers must run RegistrarJanelasProdutos first, because the window is reached through
        // its registered name and not by its class. The window is modal and the call returns when
        // it has closed, so whatever should happen inside it has to be queued with
        // dialogos.whenOpened beforehand. It is not kept in the fixture's pointer.
        PedidoDocumento pedido;
        pedido.registro = codigo;
        pedido.empresa = "LOJA";
        pedido.pagina = pagina;
        ASSERT_TRUE(AbrirDocumentoRegistrado("TEstoqueCadastro.Item", pedido));
        // A widget released with deleteLater waits for an event loop. This delivers the waiting
        // deletions at once, so that no window of this call is left behind for the next step of
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A guarded pointer: it turns null when the window is destroyed by anyone. That lets the
    // tear-down delete it without asking, and lets a test check that the window really went away.
    QPointer<TEstoqueCadastro> janela;
};

TEST_F(EstoqueCadastroTest, SemFiltroMostraOsCemUltimosAlteradosComATotalNoTitulo)
{
    // Product i was changed i minutes after a common start, which gives a strict order without
    // ties. With 130 products the most recent is 00130, and the hundred listed are 00031 to 00130.
    // The title still has to report 130, so its count cannot come from the number of rows loaded.
    for (int i = 1; i <= 130; ++i)
        produto(QString("%1").arg(i, 5, 10, QChar('0')),
                QString("atualizadodatahora='2024-01-01 00:00:00' + interval %1 minute").arg(i));
    TEstoqueCadastro& t = abrir();
    EXPECT_EQ(t.principal().recordCount(), 100);
    EXPECT_EQ(t.principal().fieldByName("codigo").asString(), "00130");
    EXPECT_EQ(
        t.windowTitle(),
        "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  130 Registro(s) Mostrado últimos 100 - "
        "Use Filtro");
    EXPECT_EQ(t.DbgPrincipal->model()->columnCount(), 11);
    EXPECT_EQ(t.DbgPrincipal->model()->headerData(2, Qt::Horizontal).toString(), "Código");
}

// A user who may see fewer companies than the group has never gets another company's product in
// the list: not in the list of the last changed, not through a filter that names no company, not
// after the filter is cancelled or the list is ordered again.
TEST_F(EstoqueCadastroTest, ListaSoComAsEmpresasQueOUsuarioVe)
{
    // OUTRA joins the group but not the visible companies. Rows 00001 and 00003 belong to LOJA and
    // 00002 to OUTRA, so a list that forgot the restriction would show "LOJA,OUTRA,LOJA" in place
    // of "LOJA,LOJA".
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "OUTRA"};
    produto("00001");
    produto("00002", "empresa='OUTRA'");
    produto("00003");
    TEstoqueCadastro& t = abrir();
    // Walks the whole dataset and therefore moves its cursor, which is left at the end. Code that
    // acts on the current row must position it again afterwards.
    const auto empresas = [&t] {
        QStringList lista;
        for (t.principal().first(); !t.principal().eof(); t.principal().next())
            lista << t.principal().fieldByName("empresa").asString();
        return lista.join(',');
    };
    EXPECT_EQ(empresas(), "LOJA,LOJA") << "the last changed";
    // "0000" is the beginning of all three codes and the company asked for is the hidden one. The
    // expected answer is still the two rows of LOJA: naming a company the user does not see must
    // not bring its rows in.
    t.FiltrarProduto("0000", "OUTRA");
    EXPECT_EQ(empresas(), "LOJA,LOJA") << "a filter by code";
    t.CancelaFiltroProdutoClick();
    EXPECT_EQ(empresas(), "LOJA,LOJA") << "the filter cancelled";
    t.principal().refresh();
    EXPECT_EQ(empresas(), "LOJA,LOJA") << "read again";
    // Seeing every company of the group, the list has them all.
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "OUTRA"};
    // Widening the visible companies does not change the rows already loaded. Cancelling the
    // filter builds the list again, and this time the row of OUTRA takes its place between the
    // other two.
    t.CancelaFiltroProdutoClick();
    EXPECT_EQ(empresas(), "LOJA,OUTRA,LOJA");
}

// The company of a product is one of the registry's list, the companies the user sees: one of the
// group the user does not see is refused like an unknown one, and nothing is written.
TEST_F(EstoqueCadastroTest, EmpresaQueOUsuarioNaoVeRecusadaNaGravacao)
{
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "OUTRA"};
    produto("00001");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("empresa").setAsString("OUTRA");
    // The company is accepted when assigned and is checked when saving. After the refusal the row
    // is still in edit with OUTRA in it, while the table keeps LOJA; the cancel further down drops
    // that pending value before the window is deleted.
    EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, Empresa [OUTRA] não cadastrado na tabela de empresas !!!"));
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit);
    EXPECT_EQ(value("select empresa from estoque where codigo='00001'"), "LOJA");
    t.CancelarClick();
    // Seeing both, the user may move the product.
    delete janela.data();
    // The list of visible companies is widened before the second window opens, so that the window
    // starts out knowing both. The same change that was refused above now goes through, which
    // shows that visibility was the reason and not the move itself.
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "OUTRA"};
    TEstoqueCadastro& u = abrir();
    u.AlterarClick();
    u.principal().fieldByName("empresa").setAsString("OUTRA");
    u.GravarClick();
    EXPECT_EQ(u.principal().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select empresa from estoque where codigo='00001'"), "OUTRA");
}

// The company stock is lowered from lives on the fast-food tab: with the tab hidden the user
// cannot see or mend it, so it does not stop the save; with the tab shown it is checked and shown.
TEST_F(EstoqueCadastroTest, EmpresaDeBaixaConferidaSoComAAbaDoTarvel)
{
    // VELHA is not among the user's companies, so the stored value is already invalid before
    // anything is edited. With the tab hidden the price goes from 10 to 11; with it shown the
    // change to 12 is refused and the table keeps 11.
    produto("00001", "empresabaixa='VELHA'");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("precovenda").setAsString("11");
    t.GravarClick();
    EXPECT_EQ(t.principal().state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(value("select precovenda from estoque").toDouble(), 11);
    delete janela.data();

    // The setting that shows the tab is written between the two windows. The second window must be
    // a new one, as the choice of tabs is made when the registry opens.
    ligar("estoqueabatarvelver");
    TEstoqueCadastro& u = abrir();
    u.AlterarClick();
    u.principal().fieldByName("precovenda").setAsString("12");
    EXPECT_TRUE(Abortou([&] { u.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw(
        "ANA, empresa para baixa de produtos [VELHA] não Cadastrado na Tabela de Empresas !!!"));
    EXPECT_EQ(u.Pagina->currentWidget(), u.pagina("PgTarvel")) << "the box is shown where it is";
    EXPECT_DOUBLE_EQ(value("select precovenda from estoque").toDouble(), 11);
    u.CancelarClick();
}

// Which special tabs appear depends on two things: each tab's own setting and the words in the
// module's name. A setting alone is not enough for the trade tabs, as the expectations for
// PgOficina and PgZefra show.
TEST_F(EstoqueCadastroTest, AbasPorConfiguracaoEPeloModulo)
{
    for (const char* chave :
         {"estoqueabagradever", "estoqueabatarvelver", "estoqueabaoficinaver", "estoqueabazefraver"})
        ligar(chave);
    // The name holds two of the trade words on purpose. Tarvel wins, so PgOficina stays hidden
    // although its setting is on and its word is in the name as well. PgGrade does not depend on
    // the module name.
    EstadoVariaveis().NomeModulo = "Tarvel Oficina";
    TEstoqueCadastro& t = abrir();
    // A hidden tab keeps its place in the tab widget, so its index is valid and isTabVisible can
    // be asked about it. Looking for the page itself would not tell a hidden tab from a shown one.
    const auto visivel = [&](const char* nome) {
        return t.Pagina->isTabVisible(t.Pagina->indexOf(t.pagina(nome)));
    };
    EXPECT_TRUE(visivel("PgGrade"));
    EXPECT_TRUE(visivel("PgTarvel")) << "the first word found decides";
    EXPECT_FALSE(visivel("PgOficina"));
    EXPECT_FALSE(visivel("PgZefra"));
    EXPECT_FALSE(visivel("PgCotacao")) << "its setting is off";
}

TEST_F(EstoqueCadastroTest, NovoProdutoTomaAUnicaEmpresaOsPadroesEOCodigoSugerido)
{
    // The suggested code follows the one stored and keeps its width: after 0007 comes 0008, not 8
    // or 00008. With one visible company no question is asked, and LOJA is filled in directly.
    ligar("estoquesugerircodigo");
    produto("0007");
    TEstoqueCadastro& t = abrir();
    t.IncluirClick();
    Dataset& e = t.principal();
    ASSERT_EQ(e.state(), Dataset::State::Insert);
    EXPECT_EQ(e.fieldByName("empresa").asString(), "LOJA");
    EXPECT_EQ(e.fieldByName("codigo").asString(), "0008");
    EXPECT_EQ(e.fieldByName("tipoproduto").asString(), "Produto");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "S");
    EXPECT_EQ(e.fieldByName("cobraricms").asString(), "F");
    e.fieldByName("descricao").setAsString("DIPIRONA");
    e.fieldByName("unidade").setAsString("cx");
    e.fieldByName("precovenda").setAsString("12,50");
    t.GravarClick();
    EXPECT_EQ(e.state(), Dataset::State::Browse);
    // The row shows what the save adds to the typing: the unit "cx" is stored in upper case, the
    // price "12,50" with its decimal comma becomes 12.5000, and the detailed description, never
    // typed, takes the text of the description.
    EXPECT_EQ(value("select concat(descricao,'|',unidade,'|',precovenda,'|',detalhada) from estoque where "
                    "codigo='0008'"),
              "DIPIRONA|CX|12.5000|DIPIRONA");
    // One product was there and one was added. The count is kept by the window, so it has to grow
    // with the save and not just when the registry is opened again.
    EXPECT_EQ(t.quantidadeProdutos(), 2);
}

// A price of zero is accepted while typing and refused when saving, unlike a negative one, which a
// later test shows to be refused as soon as it is assigned. The stored price stays at the
// fixture's 10.
TEST_F(EstoqueCadastroTest, RecusaNaGravacaoNaoEscreveNada)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("precovenda").setAsString("0");
    EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("valor menor ou igual a zero não é permitido"));
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit) << "the row stays for correction";
    EXPECT_DOUBLE_EQ(value("select precovenda from estoque").toDouble(), 10);
}

// The movement tables carry copies of the product's code and description, so changing either in
// the registry has to reach them. If the copies stayed behind, the sale line would point at a code
// that no longer exists in the stock table.
TEST_F(EstoqueCadastroTest, CodigoNovoLevadoAosMovimentosNaMesmaTransacao)
{
    produto("00012");
    db->exec("insert into vendadet (empresa,codigo,descricao,detalhada) values "
             "('LOJA','00012','PRODUTO 00012','PRODUTO 00012')");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    Dataset& e = t.principal();
    // Code and description change in one save, and the sale line is expected to take both:
    // "00013|NOVO NOME". Each table holds one row, which is why the queries below need no
    // condition.
    e.fieldByName("codigo").setAsString("00013");
    e.fieldByName("descricao").setAsString("NOVO NOME");
    t.GravarClick();
    EXPECT_EQ(value("select concat(codigo,'|',descricao) from vendadet"), "00013|NOVO NOME");
    EXPECT_EQ(value("select codigo from estoque"), "00013");
}

TEST_F(EstoqueCadastroTest, CustoDoKitSegueOProdutoDeCodigoNovo)
{
    tabelas({"kitprima"});
    db->exec("delete from kitprima");
    // This option makes the cost of a kit's raw material follow the product's cost. It is kept in
    // Settings and not among the registry's settings in the table, so the helper that turns those
    // on does not apply.
    Settings().set("producaoalteracustoestoque", true);
    produto("00012");
    db->exec("insert into kitprima (codigo,codigoproduto,empresabaixa,qtde,precocusto) values "
             "('00012','K1','LOJA',2,0)");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    // The code and the cost are changed together because the two updates depend on each other: the
    // cost must be written to the kit row of this product whether that row is already under the
    // new code or still under the old one. The row uses a quantity of 2, so a cost of 5 gives 10.
    t.principal().fieldByName("codigo").setAsString("00013");
    t.principal().fieldByName("precocusto").setAsString("5");
    t.GravarClick();
    // Both values are read as one text, and the zeros of the decimal column are cut off so that
    // the expected text can be the plain "00013|10".
    EXPECT_EQ(value("select concat(codigo,'|',cast(precocusto as char)) from kitprima").remove(".0000"),
              "00013|10")
        << "the raw material takes the new code and the cost of its quantity";
}

// The product row and the tables that follow its code are written in one transaction. A failure in
// any later table must take the product's own change back, or the registry and the movements would
// disagree about the code.
TEST_F(EstoqueCadastroTest, FalhaNaCascataDesfazTambemOProduto)
{
    produto("00012");
    db->exec("insert into vendadet (empresa,codigo) values ('LOJA','00012')");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("codigo").setAsString("00013");
    // The fault is tied to a piece of the SQL text, so it strikes the statement on osdet and lets
    // the earlier ones run. It has to be added after the edit has started and before the save, and
    // the tear-down removes it again.
    FaultInjection::add({.sqlContains = "update osdet", .message = "Disk full", .errorNumber = 1021});
    EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("Disk full"));
    EXPECT_EQ(value("select codigo from estoque"), "00012") << "the row is undone with the cascade";
    EXPECT_EQ(value("select codigo from vendadet"), "00012");
}

// This machine's count follows a changed code only once the save has committed: a save undone at
// its last statement (the copy to the other companies) leaves the count on the product's code.
TEST_F(EstoqueCadastroTest, ContagemDaEstacaoSegueOCodigoSoDepoisDaGravacao)
{
    // The machine's count lives in a database of its own, named after the test database with "maq"
    // added. It is created here and dropped at the end of the test.
    const QString banco = db->name() + "maq";
    db->exec("create database if not exists " + banco);
    db->exec("create table if not exists " + banco +
             ".ajustea0 (recno int auto_increment primary key, Empresa varchar(15), Codigo varchar(11), "
             "Unidade varchar(3))");
    // The local connection is closed before its database name is changed, because the new name
    // counts from the next connection on. The registry then finds ajustea0 in the database made
    // above.
    Connection& local = QvDbGlobal().Local;
    local.disconnect();
    local.database = banco;
    // This setting makes the save copy the NCM to the same code in the other companies. It gives
    // the save one more statement after the code has been changed, which is where the first case
    // lets it fail.
    ligar("estoquesincronizarncm");
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "OUTRA"};
    struct Caso
    {
        const char* nome;
        bool falha;
        const char* codigo; // of the product and of the count afterwards
    };
    // The failing case runs first and the successful one second, with the tables refilled each
    // time. In both, the product and the count must end on the same code: 00012 when the save is
    // undone and 00013 when it commits.
    for (const Caso& c : {Caso{"the copy fails", true, "00012"}, Caso{"the save commits", false, "00013"}}) {
        SCOPED_TRACE(c.nome);
        // Both cases use code 00012 again, so the product and the count of the previous round are
        // removed before they are inserted anew.
        db->exec("delete from estoque");
        db->exec("delete from " + banco + ".ajustea0");
        produto("00012");
        db->exec("insert into " + banco + ".ajustea0 (Empresa,Codigo,Unidade) values ('LOJA','00012','UN')");
        TEstoqueCadastro& t = abrir();
        t.AlterarClick();
        t.principal().fieldByName("codigo").setAsString("00013");
        t.principal().fieldByName("ncm").setAsString("12345678");
        // The copy runs on the server connection after the product's row is written, so everything
        // before it has already succeeded when the fault strikes. If the count were moved too
        // early, it would now read 00013 beside a product still called 00012.
        if (c.falha)
            FaultInjection::add(
                {.sqlContains = "(Empresa='LOJA'", .message = "Disk full", .errorNumber = 1021});
        // The outcome is compared with the flag and not just expected to be true: the first case
        // has to be refused, and the second has to go through without an abort.
        EXPECT_EQ(Abortou([&] { t.GravarClick(); }), c.falha);
        EXPECT_EQ(value("select codigo from estoque"), c.codigo);
        EXPECT_EQ(value("select Codigo from " + banco + ".ajustea0"), c.codigo);
        delete janela.data();
    }
    local.disconnect();
    // The local connection is closed and set up again before its database is dropped, so that it
    // is no longer tied to a database that is about to disappear.
    db->configure(local);
    db->exec("drop database " + banco);
}

// A product added in one company whose code another company already has is copied there as an
// edited one is: its fields by the settings, its typed prices after their questions.
TEST_F(EstoqueCadastroTest, NovoProdutoLevadoAoMesmoCodigoDasOutrasEmpresas)
{
    // Two rows are prepared: 00009 in FILIAL, the code about to be added in LOJA, and 00100 in
    // LOJA, which must keep its blank NCM. The second one catches a copy that forgets to limit
    // itself to the code being saved.
    ligar("estoquesincronizarncm");
    produto("00009", "empresa='FILIAL',ncm='11111111'");
    produto("00100");
    // The product is started in the one company the registry offers; the save then copies it to
    // every company the user sees.
    TEstoqueCadastro& t = abrir();
    t.IncluirClick();
    Dataset& e = t.principal();
    ASSERT_EQ(e.state(), Dataset::State::Insert);
    ASSERT_EQ(e.fieldByName("empresa").asString(), "LOJA");
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL"};
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "FILIAL"};
    e.fieldByName("codigo").setAsString("00009");
    e.fieldByName("descricao").setAsString("DIPIRONA");
    e.fieldByName("unidade").setAsString("CX");
    e.fieldByName("precovenda").setAsString("12,50");
    e.fieldByName("ncm").setAsString("22222222");
    // Just one question is expected here, about the sale price, and it comes up during the save,
    // so the answer is queued first. The NCM needs no question because its setting already decided
    // it.
    mensagens->answer("SIM");
    t.GravarClick();
    ASSERT_EQ(e.state(), Dataset::State::Browse);
    EXPECT_TRUE(mensagens->saw("Deseja alterar o preço de venda em todas as empresas do grupo ??"));
    // The row of FILIAL had another NCM and a price of 10. Both now equal what was typed in LOJA,
    // which shows that adding a product runs the same copy to the other companies as editing one.
    EXPECT_EQ(value("select concat(ncm,'|',cast(precovenda as decimal(8,2))) from estoque where "
                    "empresa='FILIAL'"),
              "22222222|12.50");
    EXPECT_EQ(value("select ncm from estoque where empresa='LOJA' and codigo='00100'"), "")
        << "another code is not touched";
}

TEST_F(EstoqueCadastroTest, CodigoQueOutraEstacaoGravouNoMeioRecusaSemGravar)
{
    // Another workstation saves `outro` between this one's checks and its write.
    struct Caso
    {
        // "digitado" is the code typed in this window and "outro" the one the other workstation
        // stores meanwhile. "inserindo" chooses between a new row and a saved row whose code is
        // being changed.
        const char* nome;
        bool inserindo;
        const char *digitado, *outro, *mensagem;
    };
    // The three cases cover the two refusals and the two ways to reach them. 00050 and 50 differ
    // just in their leading zeros and are treated as similar, which has a message of its own.
    const Caso casos[] = {
        {"new row, same code", true, "00050", "00050", "ANA, código do produto já existe !!!"},
        {"new row, similar code", true, "00050", "50", "já existe um código similar no registro"},
        {"code of a saved row changed", false, "00050", "00050", "ANA, código do produto já existe !!!"},
    };
    // The number by which the server knows the connection that this window saves through. The
    // other unit of work is given it together with the lock and the row to insert.
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from estoque");
        produto("00001");
        TEstoqueCadastro& t = abrir();
        Dataset& e = t.principal();
        if (c.inserindo) {
            t.IncluirClick();
            e.fieldByName("descricao").setAsString("DIPIRONA");
            e.fieldByName("unidade").setAsString("CX");
            e.fieldByName("precovenda").setAsString("12");
        } else {
            t.AlterarClick();
        }
        e.fieldByName("codigo").setAsString(c.digitado);
        {
            // The other workstation's work is built around the same lock subject that guards a
            // product code, for LOJA and the code it stores. It exists before the save starts and
            // is ended after it, inside this block, so that both overlap. The empty text from
            // terminar shows that its insert went through without an error.
            UnidadeComTrava outra(
                *db, AssuntoTravaCodigoProduto("LOJA", c.outro), sessao,
                {QString(
                     "insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda) "
                     "values ('LOJA','%1','OUTRA ESTACAO','UN','Produto','S',5)")
                     .arg(c.outro)});
            EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
            EXPECT_EQ(outra.terminar(), "");
        }
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        // Sorted by record number, the table holds the product from the start and then the other
        // workstation's row, for example "00001,00050". In the third case this also shows that the
        // edited product kept its old code.
        EXPECT_EQ(value("select group_concat(codigo order by recno) from estoque"),
                  QString("00001,") + c.outro)
            << "nothing of this workstation's save is written";
        delete janela.data();
    }
}

TEST_F(EstoqueCadastroTest, DesativarComSaldoPedeLiberacaoDoSupervisor)
{
    produto("00001", "saldo=3");
    // The second product has nothing in stock, so its change needs no release. The two differ in
    // their balance alone, which keeps the comparison to that one condition.
    produto("00002", "saldo=0");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    // Without a supervisor logged in the release is refused only through its window: here the
    // user is a supervisor and releases it himself.
    db->exec("insert into vendedor (apelido,tipousuario) values ('ANA','SUPERVISOR')");
    // The edit acts on the current row, so the product is located before each AlterarClick. The
    // change is assigned as a small "n" and read back as "N", because the flag is stored in upper
    // case.
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    t.AlterarClick();
    e.fieldByName("ativo").setAsString("n");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "N");
    t.CancelarClick();
    ASSERT_TRUE(e.locate({"codigo"}, {"00002"}));
    t.AlterarClick();
    e.fieldByName("ativo").setAsString("N");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "N");
}

TEST_F(EstoqueCadastroTest, SaldoNaoSeDigitaEPrecoSemDireitoRecusa)
{
    produto("00001");
    // The right to change prices is left out while the right to change products stays. The edit
    // can therefore start, and the refusals below come from the single fields.
    EstadoVariaveis().ListaDireitos = {"estalterarestoque"};
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    t.AlterarClick();
    // The balance is refused differently from a price: the assignment shows a message and puts the
    // old value back, but does not throw. That is why this line is not wrapped in Abortou while
    // the price below is.
    e.fieldByName("saldo").setAsString("50");
    EXPECT_DOUBLE_EQ(e.fieldByName("saldo").asFloat(), 0);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o saldo diretamente"));
    // The refusal sends the focus to the price's box, which ends the typing.
    EXPECT_TRUE(Abortou([&] { e.fieldByName("precovenda").setAsString("99"); }));
    // The stored price of 10 must still be in the field after the refusal, and not just in the
    // table, because the row stays in edit and could be saved later.
    EXPECT_DOUBLE_EQ(e.fieldByName("precovenda").asFloat(), 10);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar esse campo"));
    EXPECT_EQ(mensagens->last().focus, t.campo("precovenda")) << "the focus goes to the price's box";
    EXPECT_TRUE(Abortou([&] { e.fieldByName("precopromocao").setAsString("3"); }));
    EXPECT_EQ(mensagens->last().focus, t.campo("precopromocao"));
    t.CancelarClick();

    // With the right, a negative sale or promotional price is refused on its own box.
    EstadoVariaveis().ListaDireitos << "estalterarpreco";
    t.AlterarClick();
    // The two price columns have messages that differ in wording, so the exact text is compared
    // for each. A negative price is refused on assignment, before any save.
    struct
    {
        const char* coluna;
        const char* texto;
    } const negativos[] = {{"precovenda", "Não são permitidos valores negativos !!!"},
                           {"precopromocao", "ANA não são permitidos valores negativos !!!"}};
    for (const auto& n : negativos) {
        // The value before the attempt is read from the row and not written down as a number,
        // because the two columns start from different values.
        const double antes = e.fieldByName(n.coluna).asFloat();
        EXPECT_TRUE(Abortou([&] { e.fieldByName(n.coluna).setAsString("-5"); })) << n.coluna;
        EXPECT_DOUBLE_EQ(e.fieldByName(n.coluna).asFloat(), antes) << n.coluna;
        EXPECT_EQ(mensagens->last().text, n.texto);
        EXPECT_EQ(mensagens->last().focus, t.campo(n.coluna)) << n.coluna;
    }
    t.CancelarClick();
}

TEST_F(EstoqueCadastroTest, FiltroPorCodigoEOrdemPorTitulo)
{
    // "0001" is compared with the beginning of the code: it fits 00010 and 00011 but not 00020.
    // With a filter in force the title counts the rows found and drops the remark about the last
    // hundred.
    produto("00010");
    produto("00011");
    produto("00020");
    TEstoqueCadastro& t = abrir();
    t.FiltrarProduto("0001", "LOJA");
    EXPECT_EQ(t.principal().recordCount(), 2);
    EXPECT_TRUE(t.filtroAtivo());
    EXPECT_EQ(t.BtFiltro->toolTip(), "Filtro ativo");
    EXPECT_EQ(t.tituloFiltro(), " (Código: 0001)");
    EXPECT_EQ(t.windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  2 Itens");
    t.CancelaFiltroProdutoClick();
    EXPECT_EQ(t.principal().recordCount(), 3);
    EXPECT_FALSE(t.filtroAtivo());
}

// The filter button drops the product's pending change without asking, opens the panel in the
// code box, and its picture tells whether a filter is in force.
TEST_F(EstoqueCadastroTest, BotaoDoFiltroDescartaAlteracaoEMostraOEstado)
{
    produto("00010");
    produto("00020");
    TEstoqueCadastro& t = abrir();
    // The picture cannot be asked for its name, so the glyph is drawn again and compared pixel by
    // pixel with the button's icon. Both are brought to the same size and to ARGB32, because two
    // images with different formats do not compare as equal.
    const auto mostra = [&](const char* glifo) {
        const QImage esperado = DesenharGlifo(glifo).convertToFormat(QImage::Format_ARGB32);
        return t.BtFiltro->icon().pixmap(esperado.size()).toImage().convertToFormat(QImage::Format_ARGB32) ==
               esperado;
    };
    EXPECT_TRUE(mostra("filtro32"));
    Dataset& e = t.principal();
    ASSERT_TRUE(e.locate({"codigo"}, {"00010"}));
    t.AlterarClick();
    e.fieldByName("descricao").setAsString("MUDADA");
    // The number of messages is noted before the click, so that a question would show up as a
    // difference even if something had been shown earlier in the test.
    const int mensagensAntes = mensagens->count();
    t.BtFiltro->click();
    EXPECT_EQ(e.state(), Dataset::State::Browse) << "the pending change is dropped";
    EXPECT_EQ(mensagens->count(), mensagensAntes) << "without asking";
    EXPECT_EQ(count("select count(*) from estoque where descricao='MUDADA'"), 0);
    ASSERT_TRUE(t.PnFiltro->isVisible());
    auto* codigo = t.findChild<QLineEdit*>("CodigoFiltro");
    EXPECT_EQ(t.focusWidget(), codigo);
    // Of the two products just 00010 begins with "0001", which gives one row. The text is typed
    // into the box that got the focus when the panel opened, and the filter is started by its own
    // button.
    QTest::keyClicks(codigo, "0001");
    t.SigaFiltro->click();
    EXPECT_EQ(e.recordCount(), 1);
    EXPECT_TRUE(mostra("filtroon32")) << "a filter in force";
    t.BtFiltro->click();
    t.CancelaFiltro->click();
    EXPECT_EQ(e.recordCount(), 2);
    EXPECT_TRUE(mostra("filtro32")) << "the filter dropped";
    // A filter that leaves every criterion out is no filter either.
    t.BtFiltro->click();
    t.LimparFiltro->click();
    // "Ambos" takes the active flag out of the criteria as well, so nothing is left to filter by.
    // The picture and the hint must then be those of an unfiltered list, although the filter
    // button was pressed.
    t.findChild<QComboBox*>("CbAtivo")->setCurrentText("Ambos");
    t.SigaFiltro->click();
    EXPECT_TRUE(mostra("filtro32"));
    EXPECT_EQ(t.BtFiltro->toolTip(), "Filtrar estoque");
}

// The filter panel is dragged by its background: a rectangle follows the mouse and the panel moves
// by the distance travelled when the button is let go.
TEST_F(EstoqueCadastroTest, PainelDoFiltroSeArrastaPeloFundo)
{
    TEstoqueCadastro& t = abrir();
    t.BtFiltro->click();
    ASSERT_TRUE(t.PnFiltro->isVisible());
    // The position before the drag is kept because the panel's place is not fixed by the test; the
    // check is on the distance it moved.
    const QPoint antes = t.PnFiltro->pos();
    // Builds the mouse events by hand, following Qt's conventions: a move names no button that
    // caused it, and a release no longer lists the button as held. The global position is worked
    // out from the panel's present place, so it stays right while the panel has not moved.
    const auto mouse = [&t](QEvent::Type tipo, QPoint local) {
        QMouseEvent e(tipo, local, t.PnFiltro->mapToGlobal(local),
                      tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.PnFiltro, &e);
    };
    // The rubber band is a window of its own and not a child of the panel, so it is looked for
    // among the top-level widgets. No visible band gives a null rectangle, which is what the last
    // check expects.
    const auto moldura = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QRubberBand*>(w) && w->isVisible())
                return w->geometry();
        return QRect();
    };
    // Pressed at (2, 2) and moved to (27, 17), the mouse travelled 25 across and 15 down. The band
    // must stand at that distance with the panel's size, while the panel itself stays put until
    // the button is released.
    mouse(QEvent::MouseButtonPress, {2, 2});
    mouse(QEvent::MouseMove, {27, 17});
    EXPECT_EQ(moldura(), QRect(t.PnFiltro->mapToGlobal(QPoint(25, 15)), t.PnFiltro->size()));
    EXPECT_EQ(t.PnFiltro->pos(), antes);
    mouse(QEvent::MouseButtonRelease, {27, 17});
    EXPECT_EQ(t.PnFiltro->pos(), antes + QPoint(25, 15));
    EXPECT_TRUE(moldura().isNull());
}

TEST_F(EstoqueCadastroTest, FornecedoresDoFiltroPeloEnterEApagadosPeloDelete)
{
    // The three suppliers differ, and the three codes begin with "0001". A supplier that was still
    // in force at the end would cut the final count of 3 down to one.
    produto("00010", "fornecedor='ACME'");
    produto("00011", "fornecedor='BETA'");
    produto("00012", "fornecedor='GAMA'");
    TEstoqueCadastro& t = abrir();
    QLineEdit* fornecedor = t.findChild<QLineEdit*>("FornecedorFiltro");
    auto* lista = t.findChild<QPlainTextEdit*>("FornecedorMemo");
    auto* metodo = t.findChild<QComboBox*>("ComoFiltrar");
    ASSERT_TRUE(fornecedor && lista && metodo);
    t.PnFiltro->show();
    // Enter in the supplier box moves its text to the list under it. The box is cleared first, so
    // a supplier does not get added to the end of the one typed before.
    const auto adicionar = [&](const char* nome) {
        fornecedor->clear();
        QTest::keyClicks(fornecedor, nome);
        QTest::keyClick(fornecedor, Qt::Key_Return);
    };
    adicionar("ACME");
    adicionar("BETA");
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(lista->toPlainText(), "ACME\nBETA") << "Enter in the list adds no line";
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_TRUE(lista->toPlainText().isEmpty());
    EXPECT_TRUE(fornecedor->text().isEmpty());

    adicionar("GAMA");
    // The method box is given a real choice before Delete is pressed in it, so that the index of
    // -1 afterwards shows that the key cleared it. The same key also empties the supplier list and
    // box.
    metodo->setCurrentIndex(1);
    QTest::keyClick(metodo, Qt::Key_Delete);
    EXPECT_TRUE(lista->toPlainText().isEmpty());
    EXPECT_TRUE(fornecedor->text().isEmpty());
    EXPECT_EQ(metodo->currentIndex(), -1);
    QTest::keyClicks(t.findChild<QLineEdit*>("CodigoFiltro"), "0001");
    t.FiltroSigaClick();
    EXPECT_EQ(t.principal().recordCount(), 3) << "without a method the code is compared from its beginning";
}

TEST_F(EstoqueCadastroTest, ProdutoSemCodigoGravadoComCodigoNaoAumentaAContagem)
{
    // A stored product can have a blank code. When such a row is edited and given a code, the save
    // must still treat it as an existing row: the blank code must not be read as the mark of a new
    // one, or the count would rise to 3.
    produto("");
    produto("00002");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {""}));
    ASSERT_EQ(t.quantidadeProdutos(), 2);
    t.AlterarClick();
    ctrlTDBGrid* lista = t.DbgPrincipal;
    const auto nome = [lista](int coluna) { return lista->nomeCampo(coluna); };
    // The code is typed through the list and saved with the button, as a clerk would, because the
    // count is updated on that path.
    ASSERT_TRUE(EnterAteColuna(lista, "codigo", nome));
    DigitarNaGrade(lista, "00001");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(count("select count(*) from estoque where codigo='00001'"), 1);
    EXPECT_EQ(t.quantidadeProdutos(), 2) << "an edited product is no new one";
}

TEST_F(EstoqueCadastroTest, ExcluirProdutoBaixaAContagem)
{
    produto("00001");
    produto("00002");
    TEstoqueCadastro& t = abrir();
    // The delete acts on whichever row is current after opening. The test does not care which one
    // it is: one row has to remain in the table and the window's count has to follow without
    // reading the list again.
    t.ExcluirClick();
    EXPECT_EQ(count("select count(*) from estoque"), 1);
    EXPECT_EQ(t.quantidadeProdutos(), 1);
}

// "Contar" recounts the product in focus and then copies every product's reserved quantity from
// the open reservations: a stale figure of another product is set right, one of a lapsed
// reservation goes to zero.
TEST_F(EstoqueCadastroTest, ContarCopiaAsReservasDeTodosOsProdutos)
{
    tabelas({"venda"});
    produto("00001");
    produto("00002", "reservado=0");
    produto("00003", "reservado=9");
    // Two reservations of type 'H': RS1 has an end later than its own date, and RS2 an end earlier
    // than it, so it has lapsed. Product 00002 hangs on the first with 3 pieces and 00003 on the
    // second with 5.
    db->exec("insert into venda (empresa,numero,data,pedidofim,tipo) values "
             "('LOJA','RS1','2026-12-01','2027-01-30','H'),('LOJA','RS2','2026-12-01','2026-11-01','H')");
    db->exec("insert into vendadet (empresa,numero,codigo,tipo,qtde) values "
             "('LOJA','RS1','00002','H',3),('LOJA','RS2','00003','H',5)");
    TEstoqueCadastro& t = abrir();
    // The product in focus is 00001, which has no reservation at all. The changes expected in
    // 00002 and 00003 can therefore come just from the step that goes over the other products.
    t.principal().locate({"codigo"}, {"00001"});
    mensagens->answer("SIM");
    t.findChild<QPushButton*>("BtContarProduto")->click();
    // 00002 goes from 0 to 3 because its reservation is open, and 00003 from 9 to 0 because its
    // reservation has lapsed. The quantities are rounded to whole numbers so that the column's
    // decimals do not enter the text.
    EXPECT_EQ(value("select group_concat(concat(codigo,'=',round(reservado)) order by codigo) from estoque"),
              "00001=0,00002=3,00003=0");
    mensagens->shown.clear();
}

// A new product proposes the company of the row that was current, else the workstation's: a
// list the filter left empty has no current row, so the company of the list shown before it is
// not proposed.
TEST_F(EstoqueCadastroTest, NovoProdutoPropoeAEmpresaDaLinhaAtualSenaoADaEstacao)
{
    // With two visible companies the registry cannot choose by itself and opens the window that
    // asks for one. Which company that window proposes is what this test looks at.
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL"};
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "FILIAL"};
    db->exec("insert into tempempresava0 (descricao) values ('FILIAL')");
    produto("00001", "empresa='FILIAL'");
    QStringList propostas;
    struct Caso
    {
        const char* filtro; // code the list is filtered on; null: the products changed last
        const char* proposta;
    };
    // In the first case the list holds the one product of FILIAL, so FILIAL is proposed. In the
    // second the filter on 99999 finds nothing, and the proposal falls back to the workstation's
    // LOJA, although the list showed FILIAL a moment before.
    for (const Caso& c : {Caso{nullptr, "FILIAL"}, Caso{"99999", "LOJA"}}) {
        SCOPED_TRACE(c.filtro ? c.filtro : "os últimos alterados");
        propostas.clear();
        mensagens->shown.clear();
        // The window is modal, so its handler is queued before the insert starts. It notes the
        // company proposed and then rejects, which turns the insert into a refusal with a message.
        dialogos.whenOpened<TFrmEscolherEmpresa>([&](TFrmEscolherEmpresa& d) {
            propostas << d.CbNovaEmpresa->currentText();
            d.reject();
        });
        TEstoqueCadastro& t = abrir();
        if (c.filtro) {
            t.FiltrarProduto(c.filtro, "FILIAL");
        }
        // Guards the meaning of the two cases: the list must be empty exactly when a filter is
        // given. Without it a filter that found rows would make the second case test the first one
        // again.
        ASSERT_EQ(t.principal().isEmpty(), c.filtro != nullptr);
        EXPECT_TRUE(Abortou([&] { t.IncluirClick(); }));
        EXPECT_EQ(propostas, QStringList{c.proposta});
        EXPECT_TRUE(mensagens->saw(", é necessário definir a empresa antes de efetivar a solicitação !!!"));
        EXPECT_EQ(t.principal().state(), Dataset::State::Browse) << "the insert is cancelled";
        delete janela.data();
    }
}

// The toolbar's commands with their captions and hints, each enabled by its right only.
TEST_F(EstoqueCadastroTest, BarraComLegendasDicasEDireitos)
{
    struct Caso
    {
        const char* botao;
        const char* legenda;
        const char* dica;
        const char* direito; // null: always enabled
    };
    // Captions and hints are compared word for word, so any change to the toolbar's texts has to
    // be made here as well. The rights are spelled with capitals in this table and in lower case
    // in the user's list.
    const Caso casos[] = {
        {"BtFiltro", "Filtro off", "Filtro desativado  ( Alt + F )", nullptr},
        {"BtExcluir", "Excluir", "Excluir ítem ( Alt + E )", "EstExcluirEstoque"},
        {"BtCalendario", "Data", "Calendário ( Alt + D )", nullptr},
        {"BtEstoqueClonar", "Clonar", "Clonar Produto ( Alt + N )", "EstIncluirEstoque"},
        {"BtReferencia", "Referência", "Relação de códigos relacionadas ao código do produto",
         "estreferenciaver"},
        {"BtCancelar", "Cancelar", "Cancelar última alteração antes de gravar  ( Alt + L )", nullptr},
        {"BtIncluir", "Incluir", "Incluir Novo Produto ( ins )", "EstIncluirEstoque"},
        {"BtGravar", "Gravar", "Gravar  ( Alt + S )", nullptr},
        {"BtSerie", "N.Série", "Tabela de Número de Série", nullptr},
        {"BtEditar", "Editar", "Alterar", "EstAlterarEstoque"},
        {"BtCodigoBarra", "Barra", "Código de Barra", nullptr},
        {"BtImprimir", "Preview", "Preview de Impressão ( Alt + P )", "EstImprimirEstoque"},
        {"BtConfig", "Configurar", "Configuração de etiqueta", "estoqueconfigestoque"},
        {"BtContarProduto", "Contar", "Reconta o código em foco", nullptr},
        {"BtCalculadora", "Cálculo", "Calculadora ( Alt + T )", nullptr},
        {"MouseHelp", "F1 Help", "Click botão direito do mouse em cima da dúvida", nullptr},
        {"BtSaida", "(Esc)", "Saída", nullptr},
    };
    const QStringList todos = {"estincluirestoque",  "estalterarestoque", "estexcluirestoque",
                               "estimprimirestoque", "estreferenciaver",  "estoqueconfigestoque"};
    // The window is opened once with the rights and once with an empty list. A button that names a
    // right must be enabled in the first round and disabled in the second; one without a right is
    // enabled in both.
    for (const bool comDireitos : {true, false}) {
        SCOPED_TRACE(comDireitos ? "com os direitos" : "sem direitos");
        EstadoVariaveis().ListaDireitos = comDireitos ? todos : QStringList{};
        TEstoqueCadastro& t = abrir();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.botao);
            auto* b = t.findChild<QPushButton*>(c.botao);
            ASSERT_TRUE(b);
            // The ampersand marks the shortcut letter in a Qt caption and is not part of the words
            // seen, so it is removed before comparing.
            EXPECT_EQ(b->text().remove('&'), QString::fromUtf8(c.legenda));
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.dica));
            EXPECT_EQ(b->isEnabled(), comDireitos || !c.direito);
        }
        delete janela.data();
    }
}

TEST_F(EstoqueCadastroTest, StatusDaLinhaPeloTipoESaldo)
{
    // The group and the visible companies both hold just LOJA here, so the list is not limited by
    // company and a product of OUTRA can be shown. It is a service with a negative balance: the
    // legend names the service colour, and the warning about the other company stands beside it.
    produto("00001", "tipoproduto='Serviço',saldo=-2,minimo=-5,empresa='OUTRA'");
    TEstoqueCadastro& t = abrir();
    EXPECT_EQ(t.Status->findChild<QLabel*>("StatusLegenda")->text(), "Azul = Serviço");
    EXPECT_EQ(t.Status->findChild<QLabel*>("StatusAviso")->text(),
              " Ítem de Empresa diferente da Empresa Padrão !!!");
}

TEST_F(EstoqueCadastroTest, AbaDePrecoFormaOPrecoDoProdutoAtual)
{
    // The cost is 10. A margin of 50 per cent gives a sale price of 15.00, and a resale margin of
    // 20 per cent gives 12.00; both are written to the table by the button itself, without a
    // separate save.
    produto("00001", "precocusto=10,margemlucro=50,margemlucrorevenda=20");
    TEstoqueCadastro& t = abrir();
    // The button is searched by its caption, on the calculation page alone. If several had that
    // text the last one found would be used, and if none had it the check below stops the test.
    QPushButton* calcular1 = nullptr;
    for (auto* b : t.pagina("PgCalcularPreco")->findChildren<QPushButton*>())
        if (b->text() == "Calcular 1")
            calcular1 = b;
    ASSERT_TRUE(calcular1);
    calcular1->click();
    EXPECT_EQ(
        value("select concat(cast(precovenda as decimal(8,2)),'/',cast(precorevenda as decimal(8,2))) from "
              "estoque"),
        "15.00/12.00");
    EXPECT_EQ(t.principal().fieldByName("precovenda").asFloat(), 15) << "the list shows the new price";
}

TEST_F(EstoqueCadastroTest, FormacaoDePrecoPedeODireitoDeAlterarPreco)
{
    // Both prices start at 1, a value that none of the calculations would give for a cost of 10. A
    // price still at 1.00 therefore shows that nothing was written.
    produto("00001", "precocusto=10,margemlucro=50,margemlucrorevenda=20,precovenda=1,precorevenda=1");
    // The formulas are a global setting, so they must be set before the window opens. V stands for
    // the sale price, R for the resale price and C for the cost, as the results below show: 10
    // gives 20 and 30.
    Settings().set("FormulaCalculo", "V=C*2;R=C*3");
    // Puts the setting back to empty when the test ends, also when a failed ASSERT leaves the body
    // early, so the formulas do not reach other tests.
    const auto formula = qScopeGuard([] { Settings().set("FormulaCalculo", QString()); });
    EstadoVariaveis().ListaDireitos.removeAll("estalterarpreco");
    TEstoqueCadastro& t = abrir();
    // The order of the captions matters: the third button, index 2, is the one with the personal
    // formulas and is clicked again further down. The clickable price caption is added as the
    // fourth.
    QList<QPushButton*> botoes;
    for (const char* legenda : {"Calcular 1", "Fórmula 2", "Fórmula Person."})
        for (auto* b : t.pagina("PgCalcularPreco")->findChildren<QPushButton*>())
            if (b->text() == legenda)
                botoes << b;
    botoes << t.findChild<QPushButton*>("LbVenda");
    ASSERT_EQ(botoes.size(), 4);
    const auto precos = [this] {
        return value("select concat(cast(precovenda as decimal(8,2)),'/',cast(precorevenda as decimal(8,2))) "
                     "from estoque");
    };
    // Every way of forming the prices writes them: each asks the right to change a price.
    for (QPushButton* b : botoes) {
        // The size check above would also count a null pointer for the last entry, so each button
        // is checked before it is clicked.
        ASSERT_TRUE(b);
        SCOPED_TRACE(b->text().toStdString());
        mensagens->shown.clear();
        b->click();
        EXPECT_TRUE(mensagens->saw("ANA você não tem direito a usar essa função"));
        EXPECT_EQ(precos(), "1.00/1.00");
    }
    EstadoVariaveis().ListaDireitos << "estalterarpreco";
    // The right is added while the window is open and counts at once, which shows that it is asked
    // at the click and not when the registry opens.
    botoes[2]->click();
    EXPECT_EQ(precos(), "20.00/30.00") << "with the right the formulas give the prices";
    // The formula tab shows what the formulas became for the product and what they gave.
    const auto texto = [&t](const char* nome) {
        // The results stand partly in single-line boxes and partly in a text area, so both kinds
        // are tried. A missing widget gives a text that no expectation contains, which makes the
        // failure readable.
        if (auto* e = t.findChild<QLineEdit*>(nome))
            return e->text();
        auto* m = t.findChild<QPlainTextEdit*>(nome);
        return m ? m->toPlainText() : QString("(sem caixa)");
    };
    EXPECT_EQ(texto("Transformado"), "V=10.00*2;R=10.00*3");
    EXPECT_EQ(texto("ResultadoVenda"), "20,00");
    EXPECT_EQ(texto("ResultadoRevenda"), "30,00");
    EXPECT_EQ(texto("ResultadoPromocao"), "0,00") << "an empty formula gives nothing to write";
}

// Clones are products the registry gains: its count and caption follow them.
TEST_F(EstoqueCadastroTest, ClonesAumentamAContagemDoTitulo)
{
    produto("0001");
    TEstoqueCadastro& t = abrir();
    ASSERT_EQ(t.quantidadeProdutos(), 1);
    // The handler fills in the clone window while the registry waits for it: two clones, beginning
    // with code 0500. The answer is queued inside the handler, directly before the step that asks.
    // One product and two clones make the 3 expected.
    dialogos.whenOpened<TEstoqueClone>([&](TEstoqueClone& c) {
        c.EdClone->setText("2");
        c.EdCodigoClone->setText("0500");
        mensagens->answer("SIM");
        c.SigaCloneClick();
    });
    t.BtEstoqueClonarClick();
    EXPECT_EQ(count("select count(*) from estoque"), 3);
    EXPECT_EQ(t.quantidadeProdutos(), 3);
    EXPECT_EQ(t.windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  3 Registro(s) "
                               "Mostrado últimos 100 - Use Filtro");
}

// A clone copies the product with its grid as they stand saved: a grid cell still being typed is
// saved first, as the registry's "Gravar" saves it, so the clone takes it too.
TEST_F(EstoqueCadastroTest, ClonarGravaAntesACelulaDaGradePendente)
{
    tabelas({"gradedesc1", "gradedesc2"});
    // Adding and changing grid cells have rights of their own, which the fixture does not give.
    EstadoVariaveis().ListaDireitos << "gradeincluir"
                                    << "gradealterar";
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    produto("0001");
    // Grid cells refer to the product by its record number and not by its code, so the number is
    // read back after the insert.
    const QString recno = value("select recno from estoque where codigo='0001'");
    db->exec("insert into grade (id_estoque,id_gradedesc1) values (" + recno + ",1)");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"0001"}));
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    // The same button adds different things according to the page in front: with the grid page
    // shown it starts a grid cell, and with the first page a product. The page must therefore be
    // chosen before the click.
    EXPECT_FALSE(Abortou([&] { t.BtIncluir->click(); }));
    Dataset& celulas = t.arquivos().GradeNovo;
    ASSERT_EQ(celulas.state(), Dataset::State::Insert);
    celulas.fieldByName("id_gradedesc1").setAsString("2");
    // Leaving the grid page neither saves nor drops the cell, so it is still pending when the
    // clone is asked for. That pending cell is what the test is about.
    t.Pagina->setCurrentIndex(0);
    dialogos.whenOpened<TEstoqueClone>([&](TEstoqueClone& c) {
        c.EdClone->setText("1");
        c.EdCodigoClone->setText("0002");
        mensagens->answer("SIM");
        c.SigaCloneClick();
    });
    t.BtEstoqueClonarClick();
    EXPECT_EQ(celulas.state(), Dataset::State::Browse);
    // The clone 0002 must have both cells: 1, which was stored from the start, and 2, which was
    // just typed. A clone made from the stored rows alone would have "1".
    EXPECT_EQ(
        value("select group_concat(g.id_gradedesc1 order by g.id_gradedesc1) from grade g join estoque e "
              "on e.recno=g.id_estoque where e.codigo='0002'"),
        "1,2");
}

TEST_F(EstoqueCadastroTest, ClonarComListaVaziaAvisa)
{
    TEstoqueCadastro& t = abrir();
    t.BtEstoqueClonarClick();
    EXPECT_TRUE(mensagens->saw("ANA, não existem Produtos Para Clonar !!!"));
}

TEST_F(EstoqueCadastroTest, ImportacaoXmlCompletaUmProdutoPorVezNaMesmaJanela)
{
    produto("00001");
    produto("00002");
    // The window is created without FormShow, because the import prepares it in its own way and
    // shows it one product at a time.
    janela = new TEstoqueCadastro;
    TEstoqueCadastro& t = *janela;
    t.IniciarImportacaoXml();
    // While an import is running, the commands that would add, clone, delete, print or configure
    // are switched off; the clerk is there to complete the product given.
    for (QPushButton* b : {t.BtEstoqueClonar, t.BtImprimir, t.BtExcluir, t.BtConfig, t.BtIncluir})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The registry is narrowed to the one product and put into edit. The row therefore has to be
    // saved or cancelled before leaving, which is what the questions below depend on.
    t.AbrirProdutoXml("00002", "LOJA");
    EXPECT_TRUE(t.importacaoXml());
    ASSERT_EQ(t.principal().recordCount(), 1);
    EXPECT_EQ(t.principal().fieldByName("codigo").asString(), "00002");
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit) << "the new product is completed at once";
    t.principal().fieldByName("descricao").setAsString("DIPIRONA GOTAS");
    // Leaving with the change pending asks; anything but "SIM" keeps the screen.
    mensagens->answer("NAO");
    t.SaidaClick();
    EXPECT_TRUE(mensagens->saw("ANA, existe alteração pendente se você sair agora não será efetivada a "
                               "importação do Xml !!! deseja realmente sair ?"));
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit);
    // With "SIM" the typed description is dropped and the window is hidden but not destroyed. The
    // same window object has to serve the next product, so the reference t stays valid here.
    mensagens->answer("SIM");
    t.SaidaClick();
    ASSERT_FALSE(janela.isNull()) << "the screen stays for the next product";
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(value("select descricao from estoque where codigo='00002'"), "PRODUTO 00002");
    // The next product, shown modally until the user leaves without a change.
    QString mostrado;
    // The second product is shown modally, so the steps for leaving it are queued first. Opening
    // puts the row into edit, and the handler cancels that edit before leaving so that nothing is
    // pending and no question appears.
    dialogos.whenOpened<TEstoqueCadastro>([&](TEstoqueCadastro& aberta) {
        mostrado = aberta.principal().fieldByName("codigo").asString();
        aberta.principal().cancel();
        aberta.SaidaClick();
    });
    const int perguntas = mensagens->count();
    t.MostrarProdutoXml("00001", "LOJA");
    EXPECT_EQ(mostrado, "00001");
    EXPECT_EQ(mensagens->count(), perguntas) << "nothing pending, nothing asked";
    // Ends the import and releases the window, after which t must not be used. The pointer, and
    // not the reference, is what the last check looks at.
    t.EncerrarImportacaoXml();
    // Qt's processEvents does not deliver deferred deletions outside a running event loop, so they
    // are sent explicitly on the next line. Without that the window would still exist when the
    // pointer is checked.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

// A system message about a product opens the registry on that product alone, its record filter
// held and the fiscal page in front.
TEST_F(EstoqueCadastroTest, UmaMensagemDoSistemaAbreOProdutoNaPaginaFiscal)
{
    produto("00001");
    produto("00002");
    // This entry finds the product by its record number. The one for another screen's item takes
    // the code and the company instead, so the two kinds of request are not interchangeable.
    const QString recno = value("select recno from estoque where codigo='00002'");
    RegistrarJanelasProdutos();
    PedidoDocumento pedido;
    pedido.registro = recno;
    ASSERT_TRUE(AbrirDocumentoRegistrado("TEstoqueCadastro", pedido));
    // The window was made by the registered opener and the test has no pointer to it, so it is
    // looked for among the visible top-level widgets. Keeping it in the fixture's pointer lets the
    // tear-down delete it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TEstoqueCadastro*>(w); c && c->isVisible())
            janela = c;
    ASSERT_TRUE(janela);
    TEstoqueCadastro& t = *janela;
    EXPECT_EQ(t.principal().fieldByName("codigo").asString(), "00002");
    EXPECT_EQ(t.principal().recordCount(), 1);
    EXPECT_EQ(t.RegistroFiltro->text(), recno);
    EXPECT_TRUE(t.RegistroFiltro->isReadOnly());
    ASSERT_TRUE(t.Pagina->currentWidget());
    EXPECT_EQ(t.Pagina->currentWidget()->objectName(), "PgFiscal");
    // Clearing the filter lets the record be typed again.
    t.LimpaCamposClick();
    EXPECT_FALSE(t.RegistroFiltro->isReadOnly());
}

// The references and the serial numbers of the product leave the user on the list's second column,
// wherever the cursor stood before.
TEST_F(EstoqueCadastroTest, ReferenciasESeriesVoltamASegundaColunaDaLista)
{
    tabelas({"serie"});
    EstadoVariaveis().ListaDireitos << "estreferenciaver";
    produto("00001");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.BtReferencia->isEnabled());
    // Puts the cursor in the first row and the column asked for. The tests start from columns 4
    // and 3, so finding it in column 1 afterwards shows that it was moved there.
    const auto naColuna = [&](int coluna) {
        t.DbgPrincipal->setCurrentIndex(t.DbgPrincipal->model()->index(0, coluna));
    };
    naColuna(4);
    dialogos.whenOpened<TEstoqueReferencia>([](TEstoqueReferencia& d) { d.reject(); });
    t.BtReferencia->click();
    EXPECT_EQ(t.DbgPrincipal->currentIndex().column(), 1);
    EXPECT_EQ(t.focusWidget(), t.DbgPrincipal);
    naColuna(3);
    // The focus is taken off the list before the second dialog, so the check that the list has it
    // again cannot pass just because it never left.
    t.Pagina->setFocus();
    dialogos.whenOpened<TEstoqueSerial>([](TEstoqueSerial& d) { d.reject(); });
    t.BtSerie->click();
    EXPECT_EQ(t.DbgPrincipal->currentIndex().column(), 1);
    EXPECT_EQ(t.focusWidget(), t.DbgPrincipal);
}

// Another screen's item (the documents screen's "Estoque") opens the registry on that product, the
// company ticked, on the page asked for, and waits for it to close; an open registry closes first.
TEST_F(EstoqueCadastroTest, OItemDeOutraTelaAbreOCadastroNoProdutoEEspera)
{
    produto("00001");
    produto("00002");
    RegistrarJanelasProdutos();
    // A first registry is left open on purpose. It is not the fixture's window, so it is held by a
    // guarded pointer that tells whether it has been closed, destroyed or neither.
    QPointer<TEstoqueCadastro> aberta = AbrirCadastroEstoque();
    bool visto = false;
    // The checks run inside the handler because the window is modal and gone once the call
    // returns. The flag shows afterwards that the handler really ran; otherwise the test would
    // pass without having checked anything.
    dialogos.whenOpened<TEstoqueCadastro>([&](TEstoqueCadastro& t) {
        visto = true;
        // By the time the new window opens the first one must be out of sight, either destroyed or
        // just closed. Both are accepted here.
        EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
        EXPECT_EQ(t.principal().recordCount(), 1);
        EXPECT_EQ(t.principal().fieldByName("codigo").asString(), "00002");
        EXPECT_EQ(t.CodigoFiltro->text(), "00002");
        ASSERT_TRUE(t.Pagina->currentWidget());
        EXPECT_EQ(t.Pagina->currentWidget()->objectName(), "PgCalcularPreco");
        EXPECT_TRUE(t.isModal());
        t.close();
    });
    abrirSobreItem("00002", "PgCalcularPreco");
    EXPECT_TRUE(visto);
    // A closed registry may still exist as an object. The fixture does not know about it, so it is
    // deleted here if it is left.
    if (aberta)
        delete aberta.data();
}

// The registry over another screen's item is shown as the registry always is: the natures of the
// fiscal tab are listed, and the price page asked for by a purchase starts in the cost.
TEST_F(EstoqueCadastroTest, OItemDeOutraTelaMostraOCadastroComoSempre)
{
    EstadoVariaveis().ListaDireitos << "vercustos"; // the cost is shown to whom may see it
    produto("00002", "natureza='5102'");
    // The table of natures is not among those the fixture empties, so it is emptied here to leave
    // 5102 as the one entry, with a known description.
    db->exec("delete from natureza");
    db->exec("insert into natureza (codigo,descricao) values ('5102','VENDA DE MERCADORIA')");
    RegistrarJanelasProdutos();
    bool visto = false;
    dialogos.whenOpened<TEstoqueCadastro>([&](TEstoqueCadastro& t) {
        visto = true;
        ASSERT_TRUE(t.CbNatureza);
        EXPECT_EQ(t.CbNatureza->currentText(), "VENDA DE MERCADORIA");
        // A field that stands on two pages has two boxes. The second carries the page's name after
        // an underscore, so the one meant here is the cost on the calculation page and not the one
        // on the first tab.
        EXPECT_EQ(t.focusWidget(), t.findChild<QLineEdit*>("Dbprecocusto_PgCalcularPreco"));
        t.close();
    });
    abrirSobreItem("00002", "PgCalcularPreco");
    EXPECT_TRUE(visto);
}

// The first tab shows the margin the prices give ("% Lc") beside the product's fields, worked out
// and never typed.
TEST_F(EstoqueCadastroTest, MargemRealNaPrimeiraAbaSoSeMostra)
{
    // The margin is the gain in relation to the cost: from 100 to 200 is a gain of 100 on a cost
    // of 100, shown as "100,00". Counted on the sale price it would be 50.
    produto("00001", "precovenda=200,precocusto=100");
    TEstoqueCadastro& t = abrir();
    QLineEdit* margem = t.campo("margemreal");
    ASSERT_TRUE(margem);
    EXPECT_TRUE(t.pagina("PgComplemento")->isAncestorOf(margem));
    EXPECT_TRUE(margem->isReadOnly());
    EXPECT_EQ(margem->text(), "100,00");
    auto* grade = qobject_cast<QGridLayout*>(t.pagina("PgComplemento")->layout());
    ASSERT_TRUE(grade);
    // The label is read from the cell directly to the left of the box, in the same row, so the
    // check also fixes the place of the caption and not just its text.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(margem), &linha, &coluna, &linhas, &colunas);
    auto* legenda = qobject_cast<QLabel*>(grade->itemAtPosition(linha, coluna - 1)->widget());
    ASSERT_TRUE(legenda);
    EXPECT_EQ(legenda->text(), "% Lc");
}

TEST_F(EstoqueCadastroTest, AbaTarvelOfereceAsImpressorasDaMaquina)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    // Both lists begin with an entry of four blanks, which stands for no printer, followed by the
    // machine's printers. With three printers the box has four entries.
    for (QComboBox* c : {t.DbImpressora, t.DbImpressoraRede}) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->itemText(0), "    ");
        EXPECT_EQ(c->count(), ListaImpressoras().size() + 1);
    }
    // The position has to be above 0 because 0 is the blank entry. A result of -1 would mean that
    // the PDF printer is missing from the list.
    const int pdf = t.DbImpressora->findText(ImpressoraPdf);
    ASSERT_GT(pdf, 0);
    t.DbImpressora->setCurrentIndex(pdf);
    mensagens->answer("SIM"); // as typing, choosing starts the edit with its question
    // Setting the index from code does not send the signal that Qt sends when a user chooses an
    // entry. It is emitted by hand so that the choice reaches the row.
    emit t.DbImpressora->activated(pdf);
    EXPECT_EQ(t.principal().fieldByName("impressoragourmet").asString(), ImpressoraPdf);
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit);
}

TEST_F(EstoqueCadastroTest, ValoresDosImpostosSoComAAbaDeImpostos)
{
    // Each amount is the percentage of the sale price of 200: 18 per cent gives 36, 1.65 gives
    // 3.3, and 2.5 gives 5. A percentage of zero gives 0 and not an empty field, which keeps it
    // apart from the null seen on other tabs.
    produto("00001",
            "precovenda=200,precocusto=100,icms=18,pis=1.65,imp_ext04=2.5,reducaoicmssubstituicao=0");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    EXPECT_EQ(e.fieldByName("margemreal").asString(), "100,00");
    EXPECT_TRUE(e.fieldByName("RsImpIcms").isNull()) << "nobody sees the amounts on other tabs";
    t.Pagina->setCurrentWidget(t.pagina("PgImposto"));
    EXPECT_DOUBLE_EQ(e.fieldByName("RsImpIcms").asFloat(), 36);
    EXPECT_DOUBLE_EQ(e.fieldByName("RsImpPis").asFloat(), 3.3);
    EXPECT_DOUBLE_EQ(e.fieldByName("RsImpExtra4").asFloat(), 5);
    EXPECT_DOUBLE_EQ(e.fieldByName("RsImpReducaoIcmsSubst").asFloat(), 0);
    auto* valor = t.findChild<QLineEdit*>("DbRsImpIcms");
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->text(), "36");
    EXPECT_TRUE(valor->isReadOnly());
    // Leaving the tab empties the amounts again. Filling and emptying them must not count as
    // editing the product, so the row has to be in browse all the time.
    t.Pagina->setCurrentWidget(t.pagina("PgComplemento"));
    EXPECT_TRUE(e.fieldByName("RsImpIcms").isNull());
    EXPECT_EQ(e.state(), Dataset::State::Browse);
    // Rounded to 4 decimals.
    EXPECT_DOUBLE_EQ(ValorImposto(10.01, 3.333), 0.3336);
}

// The taxes tab lists every tax in its own order and words, each percentage on the product's
// field, and the four federal and regional percentages are kept on the fiscal tab as well.
TEST_F(EstoqueCadastroTest, AbaDeImpostosListaCadaImpostoEAFiscalTemSuframaIrpjCsslUea)
{
    produto("00001", "precovenda=100,suframa=0,irpj=0,cssl=0,uea=0");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    // The order of this table is the order of the rows on the page. The numbers in the names are
    // not consecutive, 15 is followed by 27, so the row cannot be worked out from the name.
    const std::pair<const char*, const char*> linhas[] = {{"LbImp01", "% Icms"},
                                                          {"LbImp02", "% Redução icms"},
                                                          {"LbImp03", "MVA"},
                                                          {"LbImp04", "ISS"},
                                                          {"LbImp05", "PIS"},
                                                          {"LbImp06", "Cofins"},
                                                          {"LbImp07", "% red Icms subs"},
                                                          {"LbImp08", "Suframa"},
                                                          {"LbImp09", "IPI %"},
                                                          {"LbImp10", "IRPJ"},
                                                          {"LbImp11", "CSSL"},
                                                          {"LbImp12", "UEA"},
                                                          {"LbImp13", "% FMPES"},
                                                          {"LbImp14", "% Créd estímulo"},
                                                          {"LbImp15", "% FTI"},
                                                          {"LbImp27", "% Extra 1"},
                                                          {"LbImp28", "% Extra 2"},
                                                          {"LbImp29", "% Extra3"},
                                                          {"LbImp30", "% Extra 4"}};
    QWidget* impostos = t.pagina("PgImposto");
    ASSERT_TRUE(impostos);
    auto* grade = impostos->findChild<QWidget*>("GradeImpostos");
    ASSERT_TRUE(grade);
    auto* layout = qobject_cast<QGridLayout*>(grade->layout());
    ASSERT_TRUE(layout);
    int linha = 0;
    for (const auto& [nome, texto] : linhas) {
        auto* legenda = impostos->findChild<QLabel*>(nome);
        ASSERT_TRUE(legenda) << nome;
        EXPECT_EQ(legenda->text(), QString::fromUtf8(texto)) << nome;
        int l = 0, c = 0, ls = 0, cs = 0;
        layout->getItemPosition(layout->indexOf(legenda), &l, &c, &ls, &cs);
        // The counter goes up by one with each caption, starting from row 0. A caption added or
        // moved on the page makes this and all following rows fail, so the table above has to be
        // changed with it.
        EXPECT_EQ(l, linha++) << nome << " out of its place";
    }
    QWidget* fiscal = t.pagina("PgFiscal");
    t.AlterarClick();
    t.Pagina->setCurrentWidget(fiscal);
    // The percentages are typed on the fiscal page into the field's first box. The content is
    // selected before typing so that the 3 replaces the zero and does not join it.
    for (const char* coluna : {"suframa", "irpj", "cssl", "uea"}) {
        QLineEdit* naFiscal = t.campo(coluna);
        ASSERT_TRUE(naFiscal) << coluna;
        EXPECT_TRUE(fiscal->isAncestorOf(naFiscal)) << coluna << " is kept on the fiscal tab";
        naFiscal->setFocus();
        naFiscal->selectAll();
        QTest::keyClicks(naFiscal, "3");
    }
    t.BtGravar->click();
    t.Pagina->setCurrentWidget(impostos);
    for (const char* coluna : {"suframa", "irpj", "cssl", "uea"}) {
        // On the taxes page the same columns have boxes named "DbImp" and the column. They are
        // read after the save, so the value can just have come through the product's row.
        auto* naImpostos = impostos->findChild<QLineEdit*>(QString("DbImp") + coluna);
        ASSERT_TRUE(naImpostos) << coluna;
        EXPECT_EQ(naImpostos->text(), "3") << coluna << " is the same field on both tabs";
    }
    // The amount is 3 per cent of the sale price of 100, which is 3. The four columns were 0
    // before, and each now holds 3, which gives the sum of 12 checked next.
    EXPECT_DOUBLE_EQ(t.principal().fieldByName("RsImpSuframa").asFloat(), 3);
    EXPECT_EQ(value("select cast(suframa+irpj+cssl+uea as signed) from estoque where codigo='00001'"), "12");
}

TEST_F(EstoqueCadastroTest, AbaDeImpostosTemAsLegendasDaConfiguracaoECapturaSeusImpostos)
{
    // The settings row gives three captions and two percentages. The caption of one tax is left
    // blank on purpose, to see its label disappear while its boxes remain.
    db->exec("delete from configsped");
    db->exec("insert into configsped (lb_suframa,lb_fti,lb_ext01,per_suframa,per_ext01) values "
             "('Suframa AM','','Taxa Municipal',7,1.5)");
    produto("00001", "precovenda=100,suframa=0,imp_ext01=0");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.BtCapturarImposto);
    EXPECT_TRUE(t.BtCapturarImposto->toolTip().isEmpty()) << "the captions are read on the first visit";
    // The first visit to this tab loads the captions from the settings. That is why the hint of
    // the capture button is empty before it and filled after it.
    t.Pagina->setCurrentWidget(t.pagina("PgImposto"));
    EXPECT_EQ(t.BtCapturarImposto->toolTip(), "Capturar impostos da configuração");
    auto* suframa = t.findChild<QLabel*>("LbImp08");
    auto* fti = t.findChild<QLabel*>("LbImp15");
    auto* extra = t.findChild<QLabel*>("LbImp27");
    ASSERT_TRUE(suframa && fti && extra);
    EXPECT_EQ(suframa->text(), "Suframa AM");
    EXPECT_EQ(extra->text(), "Taxa Municipal");
    EXPECT_TRUE(fti->isHidden()) << "an empty caption hides its label";
    EXPECT_TRUE(t.findChild<QLineEdit*>("DbRsImpFti")) << "its fields stay";

    // Capturing starts an edit, and an edit started from browse asks first, so the answer must be
    // waiting. The values 7 and 1.5 then replace the zeros in the row, which is still to be saved.
    mensagens->answer("SIM");
    t.BtCapturarImposto->click();
    EXPECT_DOUBLE_EQ(t.principal().fieldByName("suframa").asFloat(), 7);
    EXPECT_DOUBLE_EQ(t.principal().fieldByName("imp_ext01").asFloat(), 1.5);
}

// Capturing the settings' taxes changes the product: a clerk who may not edit products is told so
// and the product keeps its taxes; one who may is asked before the edit starts.
TEST_F(EstoqueCadastroTest, CapturarImpostoPedeODireitoEAPerguntaDeEdicao)
{
    db->exec("delete from configsped");
    db->exec("insert into configsped (per_suframa) values (7)");
    produto("00001", "precovenda=100,suframa=0");
    // A null answer means that no question is expected, because the edit is refused for want of
    // the right. The tax expected also tells the state: when it is not 0 the row has to be in
    // edit.
    struct Caso
    {
        bool podeAlterar;
        const char* resposta;
        const char* mensagem;
        double suframa;
    };
    for (const Caso& c : {Caso{false, nullptr, " você não tem direito a alterar esse arquivo !!!", 0},
                          Caso{true, "NAO", ", deseja realmente alterar este arquivo ?", 0},
                          Caso{true, "SIM", ", deseja realmente alterar este arquivo ?", 7}}) {
        SCOPED_TRACE(c.resposta ? c.resposta : "sem direito");
        // The list of rights is shared by the three rounds, so the right is removed for the first
        // and put back for the second. It is added just when it is missing, to keep it from being
        // listed twice.
        if (!c.podeAlterar)
            EstadoVariaveis().ListaDireitos.removeAll("estalterarestoque");
        else if (!EstadoVariaveis().ListaDireitos.contains("estalterarestoque"))
            EstadoVariaveis().ListaDireitos << "estalterarestoque";
        mensagens->shown.clear();
        TEstoqueCadastro& t = abrir();
        t.Pagina->setCurrentWidget(t.pagina("PgImposto"));
        if (c.resposta)
            mensagens->answer(c.resposta);
        // Whether the refusal ends in an exception is not the point here, so it is simply
        // swallowed. The message, the value and the state are checked in the same way for the
        // three cases.
        try {
            t.BtCapturarImposto->click();
        } catch (const SilentAbort&) {
        }
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_DOUBLE_EQ(t.principal().fieldByName("suframa").asFloat(), c.suframa);
        EXPECT_EQ(t.principal().state(), c.suframa != 0 ? Dataset::State::Edit : Dataset::State::Browse);
        // In the last case the captured tax is still pending. It is cancelled before the window is
        // deleted, so the next step does not meet a row in edit.
        if (t.principal().state() != Dataset::State::Browse)
            t.principal().cancel();
        delete janela.data();
    }
}

// With the messenger in use on this workstation its window is minimised as the registry opens;
// without the option it is left as it is.
TEST_F(EstoqueCadastroTest, MensageiroMinimizadoAoAbrir)
{
    for (const bool ativo : {false, true}) {
        SCOPED_TRACE(ativo);
        auto mensageiro = std::make_unique<QWidget>();
        // The messenger is stood in for by a plain window with the object name that the registry
        // looks for. Without that name it would be left alone in both rounds.
        mensageiro->setObjectName("TropperUsuario");
        mensageiro->show();
        if (ativo)
            EstadoVariaveis().ListaConfigLocal << "troperativo";
        abrir();
        EXPECT_EQ(mensageiro->isMinimized(), ativo);
        delete janela.data();
        // The option is removed after each round. The first round runs without it, so its window
        // must not be minimised.
        EstadoVariaveis().ListaConfigLocal.removeAll("troperativo");
    }
}

TEST_F(EstoqueCadastroTest, PrimeiraEdicaoDePrecoHoraEUnidadePerguntaUmaVez)
{
    // Two hourly prices are needed because the question is tested twice on the same table: once on
    // the first row and once more, silently, on the next.
    produto("00001");
    const QString recno = value("select recno from estoque");
    db->exec("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (" + recno +
             ",'1','08:00','12:00',5),(" + recno + ",'2','08:00','12:00',6)");
    db->exec("insert into estoqueunidade (empresa,id_estoque,unidade,qtde) values ('LOJA'," + recno +
             ",'CX',12)");
    TEstoqueCadastro& t = abrir();
    TEstoqueArquivos& a = t.arquivos();
    // These calls load the hourly prices and the related units of the current product. Normally a
    // tab does that when it is shown; here it is done directly, so no page has to change.
    a.MontaPrecoHora();
    a.MontaEstoqueUnidade();
    ASSERT_EQ(a.PrecoHora.recordCount(), 2);
    const QString pergunta = "ANA, deseja realmente alterar este arquivo ?";
    mensagens->answer("NAO");
    // The question is asked in the dataset's own edit, so it also guards edits that do not come
    // from a button. "NAO" ends in SilentAbort and leaves the row in browse, and the next attempt
    // asks again.
    EXPECT_TRUE(Abortou([&] { a.PrecoHora.edit(); }));
    EXPECT_TRUE(mensagens->saw(pergunta));
    EXPECT_EQ(a.PrecoHora.state(), Dataset::State::Browse);
    mensagens->answer("SIM");
    a.PrecoHora.edit();
    EXPECT_EQ(a.PrecoHora.state(), Dataset::State::Edit);
    a.PrecoHora.cancel();
    a.PrecoHora.next();
    // The number of messages is taken after the accepted question. It must not move when another
    // row is edited, since one "SIM" covers the table for as long as the registry is open.
    const int vistas = mensagens->count();
    a.PrecoHora.edit();
    EXPECT_EQ(mensagens->count(), vistas) << "asked once while the registry is open";
    a.PrecoHora.cancel();
    // The related units ask on their own, and not at all while "Editar" is disabled.
    t.BtEditar->setEnabled(false);
    a.EstUnidade.edit();
    EXPECT_EQ(mensagens->count(), vistas);
    a.EstUnidade.cancel();
    t.BtEditar->setEnabled(true);
    mensagens->answer("NAO");
    EXPECT_TRUE(Abortou([&] { a.EstUnidade.edit(); }));
    // One message more than before: the units have their own question and do not inherit the
    // answer given for the hourly prices, nor does the edit made while the button was disabled
    // count as an answer.
    EXPECT_EQ(mensagens->count(), vistas + 1);
}

// The related units' and the hourly prices' tabs save the product's pending change as they are
// shown (their rows hang on the saved product); the grid's and the quotations' tabs do not.
TEST_F(EstoqueCadastroTest, AbasDeUnidadesEPrecoHoraGravamOProdutoPendente)
{
    produto("00001");
    // The flag tells whether showing the page saves the product first. Both halves are tested with
    // the same steps, so a page that changes its behaviour fails in its own round.
    const struct
    {
        const char* aba;
        bool grava;
    } casos[] = {{"PgEstoqueUnidade", true}, {"PgPrecoHora", true}, {"PgCotacao", false}, {"PgGrade", false}};
    ligar("estoqueabacotacaover");
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aba);
        // Each round writes a different place, "PRAT 1" to "PRAT 4". Since the rounds share one
        // product, a repeated text could be left over from an earlier save and hide that the
        // present one did not happen.
        const QString local = "PRAT " + QString::number(++n);
        TEstoqueCadastro& t = abrir();
        ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
        t.AlterarClick();
        t.principal().fieldByName("localizacao").setAsString(local);
        t.Pagina->setCurrentWidget(t.pagina(c.aba));
        // The row must be in browse exactly for the pages that save, and the table must hold the
        // new place exactly for the same ones. The other pages leave the edit open, to be saved
        // later with the rest.
        EXPECT_EQ(t.principal().state() == Dataset::State::Browse, c.grava);
        EXPECT_EQ(value("select localizacao from estoque where codigo='00001'") == local, c.grava);
        EXPECT_EQ(t.Pagina->currentWidget(), t.pagina(c.aba));
        delete janela.data();
    }
    // A change the save refuses is told and stays to be corrected; nothing is written.
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "OUTRA"};
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    t.AlterarClick();
    t.principal().fieldByName("empresa").setAsString("OUTRA");
    // The refusal inside a change of page does not reach the caller as an exception, so the call
    // is not wrapped. The message and the state show that the save was tried.
    t.Pagina->setCurrentWidget(t.pagina("PgEstoqueUnidade"));
    EXPECT_TRUE(mensagens->saw("ANA, Empresa [OUTRA] não cadastrado na tabela de empresas !!!"));
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit);
    EXPECT_EQ(value("select empresa from estoque where codigo='00001'"), "LOJA");
    t.CancelarClick();
}

// A refused related unit leaves the cursor on the column its message names.
TEST_F(EstoqueCadastroTest, UnidadeRelacionadaRecusadaFicaNaColunaDoErro)
{
    tabelas({"unidade"});
    db->exec("insert into unidade (descricao) values ('CX')");
    produto("00001");
    const QString recno = value("select recno from estoque");
    db->exec("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,precovenda) values ('LOJA'," +
             recno + ",'CX',12,30)");
    TEstoqueCadastro& t = abrir();
    t.Pagina->setCurrentWidget(t.pagina("PgEstoqueUnidade"));
    TEstoqueArquivos& a = t.arquivos();
    ASSERT_EQ(a.EstUnidade.recordCount(), 1);
    // Each case breaks one rule of a row that is otherwise valid: a unit that is not in the table,
    // a quantity of zero, and no price left once the one price has become zero.
    const struct
    {
        const char* coluna;
        const char* valor;
        const char* recusa;
    } casos[] = {
        {"unidade", "XX", "ANA, unidade não cadastrada !!!"},
        {"qtde", "0", "ANA, quantidade tem que ser maior que zero !!!"},
        {"precovenda", "0", "ANA, preencha algum preço !!!"},
    };
    ctrlTDBGrid* grade = t.DbgEstoqueUnidade;
    // One answer is enough for the three rounds, because the question comes just with the first
    // edit of this table while the window is open.
    mensagens->answer("SIM"); // the first edit of the tab asks
    for (const auto& c : casos) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, IndiceColuna(grade, c.coluna)));
        DigitarNaGrade(grade, c.valor);
        TeclaNaGrade(grade, Qt::Key_Return);
        // The cursor is taken to the first column before saving. If it stands on the faulty column
        // afterwards, the refusal has put it there.
        grade->setCurrentIndex(grade->model()->index(0, 0));
        EXPECT_TRUE(Abortou([&] { t.BtGravar->click(); })) << c.coluna;
        EXPECT_EQ(mensagens->last().text, c.recusa) << c.coluna;
        EXPECT_EQ(grade->nomeCampo(grade->currentIndex().column()), c.coluna);
        // Cancelling brings the stored row back, so the next case starts again with unit CX,
        // quantity 12 and price 30 and breaks nothing but its own column.
        t.CancelarClick();
        EXPECT_EQ(a.EstUnidade.state(), Dataset::State::Browse) << c.coluna;
    }
    // The unit is typed in upper case.
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, IndiceColuna(grade, "unidade")));
    DigitarNaGrade(grade, "cx");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(a.EstUnidade.fieldByName("unidade").asString(), "CX");
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(value("select cast(unidade as binary) from estoqueunidade"), "CX");
}

TEST_F(EstoqueCadastroTest, PrecosMostradosNoFormatoDeDinheiro)
{
    // Costs are shown to those who have this right, and the cost box is read below as well as the
    // sale price.
    EstadoVariaveis().ListaDireitos << "VerCustos";
    produto("00001", "precovenda=1234.5,precocusto=4,precocompra=4");
    TEstoqueCadastro& t = abrir();
    QLineEdit* venda = t.campo("precovenda");
    QLineEdit* custo = t.campo("precocusto");
    ASSERT_TRUE(venda && custo);
    EXPECT_EQ(venda->text(), "1.234,50");
    EXPECT_EQ(custo->text(), "4,00");
    t.AlterarClick();
    venda->setFocus();
    venda->selectAll();
    // The price is typed with a point and is stored as 12.5000. After the save the box shows it in
    // the money format again, with a decimal comma and two places.
    QTest::keyClicks(venda, "12.5");
    QTest::keyClick(venda, Qt::Key_Return);
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(value("select precovenda from estoque"), "12.5000");
    EXPECT_EQ(venda->text(), "12,50");
}

// The related units' four prices are shown in the price format too, as the product's are.
TEST_F(EstoqueCadastroTest, PrecosDaUnidadeRelacionadaNoFormatoDeDinheiro)
{
    produto("00001");
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,precovenda,precorevenda,"
        "precopromocao,precopromocaorevenda) select 'LOJA',recno,'CX',12,1234.5,20,3.25,0.5 from estoque");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    Dataset& unidades = t.arquivos().EstUnidade;
    t.arquivos().MontaEstoqueUnidade();
    ASSERT_EQ(unidades.recordCount(), 1);
    const std::pair<const char*, const char*> casos[] = {{"precovenda", "1.234,50"},
                                                         {"precorevenda", "20,00"},
                                                         {"precopromocao", "3,25"},
                                                         {"precopromocaorevenda", "0,50"}};
    // The displayed text may carry blanks around the number, so it is trimmed. The values were
    // chosen to show the thousands point, the filled-up decimals and the zero before the comma.
    for (const auto& [coluna, texto] : casos)
        EXPECT_EQ(unidades.fieldByName(coluna).displayText().trimmed(), texto) << coluna;
}

TEST_F(EstoqueCadastroTest, GradesSatelitesComSeusTitulosEODiaDaSemanaPelaLista)
{
    for (const char* chave : {"estoqueabaprecohora", "estoqueabacotacaover", "estoqueabacomissaovendedorver"})
        ligar(chave);
    produto("00001");
    const QString recno = value("select recno from estoque");
    // The weekday is stored as a digit in text form. Saturday is 7 and, further down, Thursday is
    // 5, so the digit is not the position in the list, which begins with Monday.
    db->exec("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (" + recno +
             ",'7','08:00','12:00',5)");
    // The name of the log table depends on the date. The server's date is used, and the table is
    // created and made the current one before the window opens, so that the change made below has
    // a place to be logged.
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    NomeTabelaLog = log;
    TEstoqueCadastro& t = abrir();
    // Joins the headers into one text, so that a single comparison covers the titles, their number
    // and their order.
    const auto titulos = [](ctrlTDBGrid* grade) {
        QStringList r;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            r << grade->model()->headerData(c, Qt::Horizontal).toString();
        return r.join('|');
    };
    EXPECT_EQ(titulos(t.DbgCotacao),
              "Fornecedor [ F3 ]|Data|Peso|Preço|Nota|Tamanho|R$ Tonelada|Qtde|Custo Líquido|Custo Bruto");
    EXPECT_EQ(titulos(t.DbgComissao), "Vendedor [ F3 ]|Comissão %");
    EXPECT_EQ(titulos(t.DbgPrecoHora), "Dia da semana|Hora início|Hora Fim|Preço");

    t.Pagina->setCurrentWidget(t.pagina("PgPrecoHora"));
    ctrlTDBGrid* grade = t.DbgPrecoHora;
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The list shows the name of the day although the row holds the digit 7, and the price in the
    // money format although the table holds 5.
    EXPECT_EQ(grade->model()->data(grade->model()->index(0, 0)).toString(), "Sábado");
    EXPECT_EQ(grade->model()->data(grade->model()->index(0, 3)).toString(), "5,00");
    mensagens->answer("SIM"); // the first edit of the tab asks
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    // Typing the beginning of a name opens the list of days as the cell's editor. The days are
    // chosen by name, and Enter turns the choice into the digit that is stored.
    DigitarNaGrade(grade, "Quinta");
    auto* combo = qobject_cast<QComboBox*>(EditorAberto(grade));
    ASSERT_TRUE(combo) << "the day drops its list down";
    EXPECT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(0), "Segunda");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(t.arquivos().PrecoHora.fieldByName("diasemana").asString(), "5");
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(value("select diasemana from precohora"), "5");
    // The log line names the column and its old and new values. The pattern must keep the two
    // blanks after the arrow, as it is compared character by character.
    EXPECT_EQ(count("select count(*) from " + log +
                    " where operacao='Alteração Arquivo' and detalhe like '%[diasemana] (7) ==>  (5)%'"),
              1)
        << "an edited hourly price logs its changes";
    EXPECT_EQ(t.arquivos().PrecoHora.state(), Dataset::State::Browse);

    // A time that is no time is refused; a start after the end refuses the save on the end time.
    const auto celula = [&](int coluna) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, coluna));
    };
    // "2599" has minutes beyond 59 and an hour beyond 23, so it is refused as soon as Enter is
    // pressed. Escape then gives up the cell before the next value is tried.
    celula(1);
    DigitarNaGrade(grade, "2599");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(mensagens->last().text, "ANA, hora inválida !!!");
    TeclaNaGrade(grade, Qt::Key_Escape);
    celula(1);
    // 18:00 is a valid time by itself, but the row ends at 12:00. The comparison of start and end
    // belongs to the save, so Enter accepts the value here.
    DigitarNaGrade(grade, "1800");
    TeclaNaGrade(grade, Qt::Key_Return);
    // The cursor leaves the time columns before the save. Finding it on the end time afterwards
    // shows that the refusal moved it.
    celula(0);
    EXPECT_TRUE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(mensagens->last().text, "ANA, hora fim não pode ser menor que hora início !!!");
    EXPECT_EQ(grade->nomeCampo(grade->currentIndex().column()), "horafim");
    EXPECT_EQ(value("select time_format(horainicio,'%H:%i') from precohora"), "08:00");
    t.CancelarClick();
}

TEST_F(EstoqueCadastroTest, GradeMostraOSaldoECombinaDescricoes)
{
    tabelas({"gradedesc1", "gradedesc2"});
    produto("00001");
    produto("00002");
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL'),(2,'VERDE')");
    const QString recno1 = value("select recno from estoque where codigo='00001'");
    db->exec("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values (7," +
             recno1 + ",1,1,'C7')");
    // Movements of type 2 add and those of type 1 take away: 10 less 3 is 7. The 50 of type 3 are
    // a quote and stay out of the sum, so a balance of 57 or 63 would point to the wrong types
    // being counted.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (7,'2',10),(7,'1',3),(7,'3',50)");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    QAbstractItemModel* m = t.DbgGradeNovo->model();
    ASSERT_EQ(m->rowCount(), 1);
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Saldo");
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "P");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "AZUL");
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "7") << "the one cell balance: quotes never count";
    // The balance is not typed, and painted silver as such; the barcode keeps the row's colour.
    const auto fundo = [&](int coluna) {
        // The cell is painted into an image by the grid's own delegate, and a pixel near the
        // corner is read, where the text does not reach. This shows the colour actually drawn,
        // whichever part of the code chose it.
        QImage img(40, 16, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        QStyleOptionViewItem o;
        o.rect = img.rect();
        o.widget = t.DbgGradeNovo;
        o.state = QStyle::State_Enabled;
        t.DbgGradeNovo->itemDelegate()->paint(&pintor, o, m->index(0, coluna));
        pintor.end();
        return img.pixelColor(1, 1);
    };
    // The focus goes to the main list first, so that the grid cells are painted without the look
    // of the active grid.
    t.DbgPrincipal->setFocus();
    EXPECT_EQ(fundo(3), QColor(192, 192, 192));
    EXPECT_EQ(fundo(2), QColor(Qt::white));

    // The manual combination: P and G with VERDE, for every listed product.
    t.SpeedButton1Click();
    EXPECT_TRUE(t.PnCombinarGrade->isVisible());
    // Choosing a description in a combo adds it to the list under it. P, G, P, M gives three
    // entries, because the second P is ignored. The third entry, M, is then removed, which leaves
    // P and G.
    EXPECT_EQ(t.CbGradeDesc1->count(), 3);
    t.CbGradeDescChange(1, "P");
    t.CbGradeDescChange(1, "G");
    t.CbGradeDescChange(1, "P");
    t.CbGradeDescChange(1, "M");
    t.CbGradeDescChange(2, "VERDE");
    EXPECT_EQ(t.ListGrade01->count(), 3) << "a description is listed once";
    t.ListGrade01->setCurrentRow(2);
    t.BtGradeExcluirClick();
    ASSERT_EQ(t.ListGrade01->count(), 2);
    EXPECT_EQ(t.ListGrade01->item(1)->text(), "G");
    // "Excluir" takes from the list entered last: the second list, picked in, then left for the
    // first and entered again by the keyboard, loses its picked entry; the first keeps its own.
    t.ListGrade02->setCurrentRow(0);
    // Both lists now have a picked entry, so the pick alone does not decide from which list
    // "Excluir" takes.
    t.ListGrade01->setCurrentRow(0);
    ASSERT_TRUE(t.ListGrade02->currentItem()->isSelected());
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    // The focus event is sent directly, as the keyboard would cause it, without a click that would
    // also change the picked entry. It makes the second list the one entered last.
    QApplication::sendEvent(t.ListGrade02, &entrada);
    t.BtGradeExcluirClick();
    EXPECT_EQ(t.ListGrade01->count(), 2);
    EXPECT_EQ(t.ListGrade02->count(), 0);
    t.CbGradeDescChange(2, "VERDE");
    // With "NAO" the panel closes and the table keeps its single cell. The combination chosen is
    // not lost: nothing is picked again before the second try further down.
    mensagens->answer("NAO");
    t.BtGradeSigaClick();
    EXPECT_EQ(count("select count(*) from grade"), 1) << "refused: nothing replaced";
    EXPECT_FALSE(t.PnCombinarGrade->isVisible());
    t.SpeedButton1Click();
    // The gauge goes a step for each listed product as its cells are made.
    auto* medidor = t.PnCombinarGrade->findChild<QProgressBar*>("ProgressGrade");
    ASSERT_TRUE(medidor);
    // Collects each step as value and maximum. Two products are listed, so the gauge goes from 1/2
    // to 2/2; a maximum counted in cells would read differently.
    QStringList passos;
    QObject::connect(medidor, &QProgressBar::valueChanged, medidor,
                     [&](int v) { passos << QString("%1/%2").arg(v).arg(medidor->maximum()); });
    mensagens->answer("SIM");
    t.BtGradeSigaClick();
    EXPECT_EQ(passos.join(' '), "1/2 2/2");
    EXPECT_TRUE(mensagens->saw("ANA, criado grade com sucesso!"));
    // P and G with VERDE are 1-2 and 3-2, made for both products. The old cell 1-1 keeps its own
    // code C7. A new cell's code is made of six digits for the product and three for each
    // description: 000002, 003 and 002 give 000002003002.
    EXPECT_EQ(value("select group_concat(concat(estoque.codigo,'-',id_gradedesc1,'-',id_gradedesc2,'-',"
                    "grade.codigofornecedor) order by estoque.codigo,id_gradedesc1,id_gradedesc2) from grade "
                    "inner join "
                    "estoque on estoque.recno=grade.id_estoque"),
              "00001-1-1-C7,00001-1-2-000001001002,00001-3-2-000001003002,00002-1-2-000002001002,"
              "00002-3-2-000002003002")
        << "the cell with movements stays, the others are made anew";
    // The first product has three cells: the one kept and the two new ones. The page must have
    // loaded them again by itself, since nothing here asks it to.
    EXPECT_EQ(t.DbgGradeNovo->model()->rowCount(), 3) << "the tab shows the new grid";
}

// A grid cell hangs on its product's key: with no product listed there is none to take; a product
// being typed is saved first, with its own checks, and its key goes into the new cell.
TEST_F(EstoqueCadastroTest, CelulaDaGradeSoDepoisDoProdutoGravado)
{
    tabelas({"gradedesc1", "gradedesc2"});
    EstadoVariaveis().ListaDireitos << "gradeincluir";
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().isEmpty());
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    // The list is empty, so there is no product whose key the cell could take. The refusal comes
    // before the cell is started, and its dataset stays in browse.
    EXPECT_TRUE(Abortou([&] { t.BtIncluir->click(); }));
    EXPECT_EQ(mensagens->last().text, "ANA, salve primeiro os dados do produto !!!");
    EXPECT_EQ(t.arquivos().GradeNovo.state(), Dataset::State::Browse);

    // A new product not yet filled in is refused by the product's own checks (its price first).
    t.Pagina->setCurrentIndex(0);
    t.BtIncluir->click();
    // With the first page in front the same button starts a product. It is left unfilled, so that
    // the save tried by the grid page meets the product's own checks.
    ASSERT_EQ(t.principal().state(), Dataset::State::Insert);
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    EXPECT_TRUE(Abortou([&] { t.BtIncluir->click(); }));
    EXPECT_EQ(mensagens->last().text, "ANA, valor menor ou igual a zero não é permitido !!!");
    EXPECT_EQ(t.arquivos().GradeNovo.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from estoque"), 0);

    t.Pagina->setCurrentIndex(0);
    // Fills in the product that is still being inserted. From here on the next click on the grid
    // page can save it and go on to the cell in one go.
    digitarProduto(t, "00088", "MEIA ELASTICA", "pr", "20");
    t.Pagina->setCurrentWidget(t.pagina("PgGrade"));
    EXPECT_FALSE(Abortou([&] { t.BtIncluir->click(); }));
    const QString recno = value("select recno from estoque where codigo='00088'");
    ASSERT_FALSE(recno.isEmpty()) << "the product was saved before its cell";
    ASSERT_EQ(t.arquivos().GradeNovo.state(), Dataset::State::Insert);
    // The key exists just after the product has been stored, since the database gives it. The new
    // cell carrying it proves the order: first the product, then the cell.
    EXPECT_EQ(t.arquivos().GradeNovo.fieldByName("id_estoque").asString(), recno);
    t.CancelarClick();
}

TEST_F(EstoqueCadastroTest, CabeNumaTelaDe1366Por768ComVariasLinhasNaLista)
{
    // Enough products to fill the list, so that the number of rows in sight depends on the room
    // the window leaves and not on the data.
    for (int i = 1; i <= 30; ++i)
        produto(QString("%1").arg(i, 5, 10, QChar('0')));
    TEstoqueCadastro& t = abrir();
    // The smallest size the layout allows, or the one set explicitly if that is larger. If it
    // exceeded the screen, the resize below could not make the window fit.
    const QSize minimo = t.minimumSizeHint().expandedTo(t.minimumSize());
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 768 - 40) << "the pages scroll rather than stretch the window";
    t.resize(1366, 768 - 40);
    t.show();
    QCoreApplication::processEvents();
    auto* lista = t.findChild<ctrlTDBGrid*>("DbgPrincipal");
    ASSERT_TRUE(lista);
    // The height of the visible area divided by the height of a row gives the rows in sight; at
    // least five are asked for. The lower bound of 1 avoids a division by zero.
    EXPECT_GE(lista->viewport()->height() / std::max(1, lista->verticalHeader()->defaultSectionSize()), 5);
}

TEST_F(EstoqueCadastroTest, MedicamentoCadastradoPelaTelaComAsTeclas)
{
    ligar("estoquesugerircodigo");
    ligar("estoqueabazefraver");
    // A code of the shop's own size: the suggestion is "00001".
    TEstoqueCadastro& t = abrir();
    ctrlTDBGrid* lista = t.DbgPrincipal;
    const auto nome = [lista](int coluna) { return lista->nomeCampo(coluna); };
    t.BtIncluir->click();
    ASSERT_EQ(t.principal().state(), Dataset::State::Insert);
    ASSERT_TRUE(EnterAteColuna(lista, "codigo", nome));
    DigitarNaGrade(lista, "12345");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_EQ(nome(lista->currentIndex().column()), "descricao") << "Enter takes the code and moves on";
    DigitarNaGrade(lista, "DIPIRONA 500MG GOTAS");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_EQ(t.principal().fieldByName("descricao").asString(), "DIPIRONA 500MG GOTAS");
    // Enter is pressed until the cursor reaches the column, so the test does not depend on how
    // many columns lie between.
    ASSERT_TRUE(EnterAteColuna(lista, "pesavel", nome));
    DigitarNaGrade(lista, "n");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_EQ(t.principal().fieldByName("pesavel").asString(), "N") << "the column types in upper case";

    // The fields under the list, as the clerk fills them.
    QLineEdit* unidade = t.findChild<QLineEdit*>("Dbunidade");
    QLineEdit* venda = t.findChild<QLineEdit*>("Dbprecovenda");
    ASSERT_TRUE(unidade && venda);
    QTest::keyClicks(unidade, "fr");
    QTest::keyClick(unidade, Qt::Key_Return);
    QTest::keyClicks(venda, "12.5");
    QTest::keyClick(venda, Qt::Key_Return);
    QLineEdit* dcb = t.findChild<QLineEdit*>("Dbcodigodcb");
    ASSERT_TRUE(dcb) << "the pharmacy tab";
    QTest::keyClicks(dcb, "03121");
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    // The whole entry has to run without a message. Any that was shown fails the test and is
    // printed with its text, which tells at once what stopped the clerk.
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << "message: " << m.text.toStdString();
    // The unit typed "fr" is stored as FR, and the price typed with a point as 12.5000. The code
    // is the one typed and not the one suggested.
    EXPECT_EQ(value("select concat_ws('|',empresa,codigo,descricao,unidade,precovenda,pesavel,codigodcb) "
                    "from estoque"),
              "LOJA|12345|DIPIRONA 500MG GOTAS|FR|12.5000|N|03121");
    EXPECT_EQ(t.principal().state(), Dataset::State::Browse);
}

TEST_F(EstoqueCadastroTest, ProdutoGravadoNaListaDosUltimosCemMantemOAvisoDoTitulo)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    // The beginning shared by both titles, with the two blanks before the number, so that the
    // comparisons below show just the part that changes.
    const QString inicio = "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  ";
    t.BtIncluir->click();
    digitarProduto(t, "00002", "GAZE", "un", "3");
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    ASSERT_EQ(count("select count(*) from estoque"), 2);
    EXPECT_EQ(t.windowTitle(), inicio + "2 Registro(s) Mostrado últimos 100 - Use Filtro")
        << "the list still holds only the last products changed";
    t.ExcluirClick();
    // After the delete the title takes the short form with the number of rows alone, unlike after
    // the save, which keeps the remark about the last hundred.
    EXPECT_EQ(t.windowTitle(), inicio + "1 Itens");
}

TEST_F(EstoqueCadastroTest, CotacaoDeProdutoNovoGravaOProdutoAntesEOFornecedorSoPeloF3)
{
    tabelas({"fornec"});
    db->exec("delete from fornec");
    db->exec("insert into fornec (nome) values ('DISTRIBUIDORA SUL')");
    ligar("estoqueabacotacaover");
    TEstoqueCadastro& t = abrir();
    ctrlTDBGrid* lista = t.DbgPrincipal;
    ctrlTDBGrid* cotacoes = t.DbgCotacao;
    Dataset& cotacao = t.arquivos().Cotacao;
    // Finds the column of a field by its name, whatever its place in the grid, without regard to
    // capitals. A field that is not there gives -1.
    const auto coluna = [](ctrlTDBGrid* grade, const QString& campo) {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->nomeCampo(c).compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    // An empty grid has no current row and reports -1, so the row is raised to 0 at least. The
    // focus is set first because keys are sent to the grid that has it.
    const auto irPara = [&](ctrlTDBGrid* grade, const QString& campo) {
        grade->setFocus();
        grade->setCurrentIndex(
            grade->model()->index(std::max(0, grade->currentIndex().row()), coluna(grade, campo)));
    };

    // A new product without its code starts no quotation.
    t.BtIncluir->click();
    ASSERT_EQ(t.principal().state(), Dataset::State::Insert);
    t.Pagina->setCurrentWidget(t.pagina("PgCotacao"));
    // The quotation needs the product's code, and the product is saved to make sure of it. Without
    // a code the save is not even tried: the refusal names the code, and the cursor goes to its
    // column in the main list.
    EXPECT_TRUE(Abortou([&] { t.BtIncluir->click(); }));
    EXPECT_EQ(mensagens->last().text, "Código do Produto não pode Ficar em Branco !!!");
    EXPECT_EQ(cotacao.state(), Dataset::State::Browse);
    EXPECT_EQ(lista->nomeCampo(lista->currentIndex().column()), "codigo");

    // With its code typed, the product is saved before its first quotation.
    t.Pagina->setCurrentIndex(0);
    irPara(lista, "codigo");
    digitarProduto(t, "00077", "SORO FISIOLOGICO", "fr", "4");
    t.Pagina->setCurrentWidget(t.pagina("PgCotacao"));
    EXPECT_FALSE(Abortou([&] { t.BtIncluir->click(); }));
    // The product reached the table before the quotation was started, and it did so without a
    // click on the save button. The quotation then takes its code from it.
    EXPECT_EQ(value("select concat_ws('|',codigo,descricao,unidade) from estoque"),
              "00077|SORO FISIOLOGICO|FR");
    EXPECT_EQ(t.principal().state(), Dataset::State::Browse);
    ASSERT_EQ(cotacao.state(), Dataset::State::Insert);
    EXPECT_EQ(cotacao.fieldByName("codigo").asString(), "00077");

    // The supplier is not typed: refused, the row is given up with Esc.
    irPara(cotacoes, "fornecedor");
    DigitarNaGrade(cotacoes, "DIST");
    TeclaNaGrade(cotacoes, Qt::Key_Return);
    EXPECT_EQ(mensagens->last().text, "ANA, este campo só pode ser alterado com [F3] !!!");
    TeclaNaGrade(cotacoes, Qt::Key_Escape);
    // F3 writes it; a date that is no date is refused and cleared.
    EXPECT_FALSE(Abortou([&] { t.BtIncluir->click(); }));
    ASSERT_EQ(cotacao.state(), Dataset::State::Insert);
    irPara(cotacoes, "fornecedor");
    // The F3 window is modal, so its handler is queued before the key is pressed. It accepts the
    // current row as a double click would, and the name goes into the quotation from there.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.DbgF3DblClick(); });
    QTest::keyClick(cotacoes, Qt::Key_F3);
    EXPECT_EQ(cotacao.fieldByName("fornecedor").asString(), "DISTRIBUIDORA SUL");
    const int vistas = mensagens->count();
    irPara(cotacoes, "data");
    // Neither the day nor the month exists. The refusal must show exactly one message more and
    // leave the date null, so the wrong text cannot be stored later.
    DigitarNaGrade(cotacoes, "32/13/2026");
    TeclaNaGrade(cotacoes, Qt::Key_Return);
    EXPECT_EQ(mensagens->count(), vistas + 1);
    EXPECT_EQ(mensagens->last().text, "ANA, data inválida !!!");
    EXPECT_TRUE(cotacao.fieldByName("data").isNull());
    TeclaNaGrade(cotacoes, Qt::Key_Escape);
}

// Gravar saves every pending change: a product changed before the quotation tab was shown is
// saved with the quotation being typed, by the button and by Alt+S alike.
TEST_F(EstoqueCadastroTest, GravarSalvaOProdutoEASCotacaoPendentes)
{
    produto("00001");
    ligar("estoqueabacotacaover");
    db->exec("insert into cotacao (codigo,fornecedor,nota) values ('00001','DISTRIBUIDORA SUL','NF1')");
    for (const bool teclado : {false, true}) {
        SCOPED_TRACE(teclado ? "Alt+S" : "Gravar");
        // Each round writes its own place and note. With the same texts the second round would
        // find the values of the first and pass without saving anything.
        const QString local = teclado ? "PRAT 2" : "PRAT 1", nota = teclado ? "NF3" : "NF2";
        TEstoqueCadastro& t = abrir();
        ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
        t.AlterarClick();
        ASSERT_EQ(t.principal().state(), Dataset::State::Edit);
        t.principal().fieldByName("localizacao").setAsString(local);
        // The product is left in edit while the page changes. The page of quotations does not save
        // it, so two tables have pending changes at the moment of the save.
        t.Pagina->setCurrentWidget(t.pagina("PgCotacao"));
        Dataset& cotacao = t.arquivos().Cotacao;
        ASSERT_FALSE(cotacao.isEmpty());
        cotacao.edit();
        cotacao.fieldByName("nota").setAsString(nota);
        if (teclado) {
            // The shortcut is sent to the quotation grid, since that is where the clerk is typing.
            // It has to reach the same save as the button.
            QTest::keyClick(t.DbgCotacao, Qt::Key_S, Qt::AltModifier);
        } else {
            t.BtGravar->click();
        }
        EXPECT_EQ(t.principal().state(), Dataset::State::Browse);
        EXPECT_EQ(cotacao.state(), Dataset::State::Browse);
        EXPECT_EQ(value("select localizacao from estoque where codigo='00001'"), local);
        EXPECT_EQ(value("select nota from cotacao where codigo='00001'"), nota);
        EXPECT_EQ(&t.atual(), &cotacao) << "the quotations stay the rows the commands act on";
        delete janela.data();
    }
}

// A new quotation takes the server's date, not this workstation's.
TEST_F(EstoqueCadastroTest, CotacaoNovaTemADataDoServidor)
{
    produto("00001");
    ligar("estoqueabacotacaover");
    TEstoqueCadastro& t = abrir();
    Connection& rede = QvDbGlobal().Rede;
    // MySQL lets a session fix its own clock. A date far from the present makes sure that the
    // server's date and the workstation's cannot be equal by chance. It has to be the connection
    // through which the registry asks for the date.
    rede.execute("set timestamp=unix_timestamp('2020-05-17 10:00:00')");
    // Gives the session its running clock back at the end of the test, also when an ASSERT leaves
    // early; the connection is shared and would otherwise keep the fixed time.
    const auto relogio = qScopeGuard([&rede] { rede.execute("set timestamp=default"); });
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    t.Pagina->setCurrentWidget(t.pagina("PgCotacao"));
    EXPECT_FALSE(Abortou([&] { t.BtIncluir->click(); }));
    Dataset& cotacao = t.arquivos().Cotacao;
    ASSERT_EQ(cotacao.state(), Dataset::State::Insert);
    EXPECT_EQ(cotacao.fieldByName("data").asDate(), QDate(2020, 5, 17));
    EXPECT_EQ(cotacao.fieldByName("codigo").asString(), "00001");
    cotacao.cancel();
}

TEST_F(EstoqueCadastroTest, BarraEPaginaNfceCabemNaTelaDe1366)
{
    // A shop's printer with a long name: the fast-food tab's printer lists must not widen the
    // pages past the screen.
    struct FilaLonga
    {
        QStringList filas;
        ~FilaLonga() { RemoverFilasCaptura(filas); }
    } fila;
    // The long queue is added just where the environment names a print server for the tests, and
    // before the window opens so that its lists can contain it. The destructor removes whatever is
    // in the list, which is nothing when no queue was added.
    if (!qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        fila.filas << "Impressora_da_cozinha_do_restaurante_no_segundo_andar_junto_ao_balcao";
        AdicionarFilaCaptura(fila.filas.front());
    }
    // The tax code used by the product has to exist with a description, because the read-only box
    // beside it is checked for the text found through that code.
    db->exec(
        "insert into tributo (empresa,codigo,descricao) values ('LOJA','060','ICMS COBRADO ANTERIORMENTE')");
    produto("00001", "tributariaconsumidor='060'");
    TEstoqueCadastro& t = abrir();
    t.resize(1366, 728);
    t.show();
    QCoreApplication::processEvents();
    EXPECT_LE(t.PnIconis->sizeHint().width(), 1366) << "every button of the bar in sight";
    t.Pagina->setCurrentWidget(t.pagina("PgNfce"));
    auto* rolagem = t.findChild<QScrollArea*>("RolagemPaginas");
    ASSERT_TRUE(rolagem);
    // A scroll area's bars and its page's size settle over several passes of posted layout
    // events; look once nothing moves any more, as the clerk does.
    QSize antes;
    // The size starts out invalid, so at least one pass is made. The loop stops as soon as a pass
    // leaves the viewport unchanged, or after twenty passes, which keeps a layout that never
    // settles from hanging the test.
    for (int passo = 0; passo < 20 && antes != rolagem->viewport()->size(); ++passo) {
        antes = rolagem->viewport()->size();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    for (const char* nome : {"Dbtributariaconsumidor", "Dbtributodescricaoconsumidor", "Dbirrf", "Dbcsll"}) {
        auto* campo = t.findChild<QLineEdit*>(nome);
        ASSERT_TRUE(campo) << nome;
        // The position is taken in the viewport's coordinates, so scrolling is already counted in.
        // The check asks for the upper left corner of each box to be in sight, not for the whole
        // box.
        const QPoint topo = campo->mapTo(rolagem->viewport(), QPoint(0, 0));
        EXPECT_TRUE(rolagem->viewport()->rect().contains(topo))
            << nome << " stands in sight: at " << topo.x() << "," << topo.y() << " of a viewport of "
            << rolagem->viewport()->width() << "x" << rolagem->viewport()->height() << ", scrolled "
            << rolagem->verticalScrollBar()->value();
    }
    EXPECT_EQ(t.findChild<QLineEdit*>("Dbtributodescricaoconsumidor")->text(), "ICMS COBRADO ANTERIORMENTE");
    EXPECT_TRUE(t.findChild<QLineEdit*>("Dbtributodescricaoconsumidor")->isReadOnly());
}

TEST_F(EstoqueCadastroTest, EdicaoPerguntaENegaComOsTextosDoCadastroDeEstoque)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    // A key typed into a box of a browsed row asks first; "NAO" leaves the row as it was.
    QLineEdit* descricao = t.findChild<QLineEdit*>("Dbdetalhada");
    // In spite of the variable's name this is the box of the detailed description, the column
    // detalhada.
    ASSERT_TRUE(descricao);
    mensagens->answer("NAO");
    QTest::keyClicks(descricao, "X");
    EXPECT_EQ(mensagens->last().text, "ANA, deseja realmente alterar este arquivo ?");
    EXPECT_EQ(mensagens->last().title, "Responda-me");
    EXPECT_EQ(e.state(), Dataset::State::Browse);
    delete janela.data();

    // Without the right to edit products the edit is refused with the list focused.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarpreco"};
    TEstoqueCadastro& sem = abrir();
    // The disabled button alone would not stop an edit started in another way, so the request for
    // an edit is called directly and must refuse by itself.
    ASSERT_FALSE(sem.BtEditar->isEnabled());
    ASSERT_TRUE(sem.principal().locate({"codigo"}, {"00001"}));
    EXPECT_TRUE(Abortou([&] { sem.PedirEdicao(); }));
    EXPECT_EQ(mensagens->last().text, "ANA você não tem direito a alterar esse arquivo !!!");
    EXPECT_EQ(mensagens->last().focus, sem.DbgPrincipal);
    EXPECT_EQ(sem.principal().state(), Dataset::State::Browse);
}

// Without the right to edit products only the prices and the resale margin may be typed: the margin,
// the lowest price, the average cost and the commissions refuse like every other column.
TEST_F(EstoqueCadastroTest, SemDireitoDeAlterarSoOsPrecosSeDigitam)
{
    // The user may add products and change prices, and even has the right to change the average
    // cost, but not the right to change products. The average cost is refused all the same, so
    // that right does not replace the general one.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarpreco", "estalterarcustomedio"};
    TEstoqueCadastro& t = abrir();
    t.IncluirClick();
    Dataset& e = t.principal();
    ASSERT_EQ(e.state(), Dataset::State::Insert);
    for (const char* coluna :
         {"margemlucro", "precominimo", "customedio", "comissaoproduto", "comissaovalorproduto", "grupo"}) {
        mensagens->shown.clear();
        EXPECT_TRUE(Abortou([&] { e.fieldByName(coluna).setAsString("7"); })) << coluna;
        EXPECT_TRUE(mensagens->saw("ANA, você não pode alterar este campo !!!")) << coluna;
        // Some of these columns are text and some are numbers, and a new row may hold them empty
        // or as zero. Either counts as untouched; the 7 that was tried must not be there.
        EXPECT_TRUE(e.fieldByName(coluna).asString().isEmpty() || e.fieldByName(coluna).asFloat() == 0)
            << coluna;
    }
    for (const char* coluna : {"precovenda", "precocompra", "precorevenda", "margemlucrorevenda"}) {
        EXPECT_FALSE(Abortou([&] { e.fieldByName(coluna).setAsString("7"); })) << coluna;
        EXPECT_DOUBLE_EQ(e.fieldByName(coluna).asFloat(), 7) << coluna;
    }
}

TEST_F(EstoqueCadastroTest, CustosDoCalculoEDatasDaCompraEDaPromocaoNasCaixas)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    // The calculation tab shows the costs its calculations read and the promotion's period.
    QWidget* calculo = t.pagina("PgCalcularPreco");
    ASSERT_TRUE(calculo);
    // Boxes of fields that stand just on this page have plain names, while the cost and the
    // margin, which also stand on the first page, carry the page's name.
    for (const char* nome : {"Dbcustooperacional", "Dbcustofrete", "Dbcreditoicms", "Dbdebitoicms",
                             "Dbimpostos", "Dbvaloradicional", "Dbpromocaoinicio", "Dbpromocaofim",
                             "Dbprecocusto_PgCalcularPreco", "Dbmargemlucro_PgCalcularPreco"})
        EXPECT_TRUE(calculo->findChild<QLineEdit*>(nome)) << nome;
    EXPECT_EQ(t.campo("precovenda")->parentWidget(), t.pagina("PgComplemento"))
        << "a field shown twice keeps its first box";
    QLineEdit* validade = t.findChild<QLineEdit*>("Dbvalidade");
    QLineEdit* inicio = t.findChild<QLineEdit*>("Dbpromocaoinicio");
    QLineEdit* fim = t.findChild<QLineEdit*>("Dbpromocaofim");
    QLineEdit* operacional = t.findChild<QLineEdit*>("Dbcustooperacional");
    ASSERT_TRUE(validade && inicio && fim && operacional);
    // Empties the box and then types key by key, so that masks and checks tied to typing take part
    // as they do for a clerk.
    const auto digitar = [](QLineEdit* caixa, const QString& texto) {
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    };
    t.AlterarClick();
    ASSERT_EQ(e.state(), Dataset::State::Edit);

    // A date that is no date is told and cleared, the save goes on; a date-time that is none
    // refuses the save and is cleared.
    digitar(validade, "31/02/26");
    digitar(inicio, "32/12/2026 08:00");
    // Both dates are wrong, but just the second stops the save. The message about the first is
    // therefore looked for among all those shown, while the refusal has to be the last one.
    EXPECT_TRUE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_TRUE(mensagens->saw("Data Invalida !!!"));
    EXPECT_EQ(mensagens->last().text, "ANA, data hora inválida !!!");
    EXPECT_TRUE(e.fieldByName("validade").isNull());
    EXPECT_TRUE(e.fieldByName("promocaoinicio").isNull());
    EXPECT_EQ(e.state(), Dataset::State::Edit);
    EXPECT_EQ(value("select count(*) from estoque where validade is not null or promocaoinicio is not null"),
              "0");

    const int vistas = mensagens->count();
    // The year is typed with two digits, 26, and is stored as 2026. The promotion's boxes take a
    // date and a time of day, and the time is stored with seconds of zero.
    digitar(validade, "15/03/26");
    digitar(inicio, "01/12/2026 08:00");
    digitar(fim, "31/12/2026 18:30");
    digitar(operacional, "12.5");
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(mensagens->count(), vistas);
    EXPECT_EQ(
        value("select concat_ws('|',validade,promocaoinicio,promocaofim,custooperacional) from estoque"),
        "2026-03-15|2026-12-01 08:00:00|2026-12-31 18:30:00|12.5000");

    // The empty mask and an erased box clear them.
    t.AlterarClick();
    digitar(validade, "  /  /  ");
    digitar(inicio, "  /  /       :  ");
    fim->clear();
    // The box is marked as changed by hand, standing for a clerk who erased it. An erased box and
    // an empty mask must both end as null in the table, shown here as "-".
    fim->setModified(true);
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(mensagens->count(), vistas);
    EXPECT_EQ(value("select concat_ws('|',ifnull(validade,'-'),ifnull(promocaoinicio,'-'),"
                    "ifnull(promocaofim,'-')) from estoque"),
              "-|-|-");

    // The period's captions open the date picker on the browsed product, which goes into edit.
    struct
    {
        const char* rotulo;
        const char* coluna;
        QDate dia;
    } const calendarios[] = {{"L20", "promocaoinicio", QDate(2027, 1, 4)},
                             {"L21", "promocaofim", QDate(2027, 1, 9)}};
    for (const auto& c : calendarios) {
        // These captions are buttons on the calculation page. The first click finds the product in
        // browse and starts the edit; the second finds it already in edit.
        auto* rotulo = calculo->findChild<QPushButton*>(c.rotulo);
        ASSERT_TRUE(rotulo) << c.rotulo;
        EXPECT_EQ(rotulo->text(), c.coluna == QString("promocaoinicio") ? "Promoção início" : "Promoção fim");
        bool aberto = false;
        // The picker is modal, so the day is chosen in a handler queued before the click. The flag
        // shows that the picker opened at all.
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOk->click();
        });
        rotulo->click();
        EXPECT_TRUE(aberto) << c.rotulo;
        EXPECT_EQ(e.state(), Dataset::State::Edit);
        // The column holds a date with a time, so just the date part is compared with the day
        // picked.
        EXPECT_EQ(e.fieldByName(c.coluna).asDateTime().date(), c.dia) << c.rotulo;
    }
    EXPECT_EQ(mensagens->count(), vistas) << "the edit started by the caption asks nothing";
    t.CancelarClick();
}

TEST_F(EstoqueCadastroTest, LegendasDosPrecosPelaMoedaPeloDolarEExtrasPelaConfiguracao)
{
    db->exec("delete from configgeral");
    // The second extra name is left out on purpose: its caption must then fall back to "Extra 2",
    // while the first and third use the names configured.
    db->exec("insert into configgeral (nomeprecovenda,nomeextra1,nomeextra3) values ('Balcão','LAB','COR')");
    produto("00001", "estoqueextra1='EMS'");
    // The currency symbol is a global, so its value is kept and put back at the end. It must be
    // set before the window opens, because the captions are made then.
    const QString moedaAntes = SimboloMoeda;
    SimboloMoeda = "Kz";
    struct Caso
    {
        bool dolar; // converterdolar on: the sale prices keep their configured names
        std::vector<std::pair<const char*, QString>> legendas;
    };
    // Without the option the four sale prices are captioned in US$ and the configured name
    // "Balcão" does not appear. With it the name is used, and the others take the currency symbol.
    // The purchase price has the symbol in both cases.
    const std::vector<Caso> casos = {
        {false,
         {{"precovenda", "US$ Venda"},
          {"precopromocao", "US$ Promoção"},
          {"precorevenda", "US$ Revenda"},
          {"precopromocaorevenda", "US$ Promo Revenda"},
          {"precocompra", "Kz Compra"},
          {"precocusto", "Kz Custo"},
          {"customedio", "Kz Custo Médio"},
          {"comissaovalorproduto", "Com em Kz"},
          {"estoqueextra1", "LAB"},
          {"estoqueextra2", "Extra 2"},
          {"estoqueextra3", "COR"}}},
        {true,
         {{"precovenda", "Balcão"},
          {"precopromocao", "Kz Promoção"},
          {"precorevenda", "Kz Revenda"},
          {"precopromocaorevenda", "Kz Prom Revenda"},
          {"precocompra", "Kz Compra"}}},
    };
    for (const Caso& caso : casos) {
        // The setting cannot be taken back by the helper, so the case without it has to come first
        // in the table above.
        if (caso.dolar)
            ligar("converterdolar");
        TEstoqueCadastro& t = abrir();
        for (const auto& [coluna, legenda] : caso.legendas)
            EXPECT_EQ(LegendaAoLado(t.campo(coluna)), legenda) << coluna << " dolar=" << caso.dolar;
        EXPECT_EQ(LegendaAoLado(t.findChild<QLineEdit*>("Dbprecocompra_PgCalcularPreco")), "Kz Compra");
        for (const auto& [rotulo, dica] :
             {std::pair{"LbGrupo", "Click aqui para Editar a Tabela de Grupo"},
              std::pair{"LbSubGrupo", "Click aqui para Editar a Tabela de Sub Grupo"},
              std::pair{"LbUnidade", "Click aqui para Editar a Tabela de Unidades"},
              std::pair{"LbExtra1", "Click aqui para Editar a Tabela de LAB"},
              std::pair{"LbDescricaoNaturezaCodigo",
                        "Click aqui para Editar a Tabela de Natureza da Operação"},
              std::pair{"LbFornecedor", "Click aqui para Editar a Tabela de Fornecedor"},
              std::pair{"LbCodigoAnp", "código pra combustivel e solvente"}}) {
            auto* b = t.findChild<QAbstractButton*>(rotulo);
            ASSERT_TRUE(b) << rotulo;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(dica)) << rotulo;
        }
        QLabel* rotulo = nullptr;
        // The panel has more than one form, and the label is known just to the form that holds the
        // box; the others answer null. The first label found is kept.
        for (QFormLayout* filtro : t.PnFiltro->findChildren<QFormLayout*>())
            if (!rotulo)
                rotulo = qobject_cast<QLabel*>(filtro->labelForField(t.Extra1Filtro));
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->text(), "LAB");
        // The filter's description names the field as the clerk sees it.
        t.PnFiltro->show();
        // The text typed in small letters is compared and described in capitals: "ems" finds the
        // product with EMS and appears as "(LAB: EMS)", with the configured name in place of the
        // column's.
        QTest::keyClicks(t.Extra1Filtro, "ems");
        t.FiltroSigaClick();
        EXPECT_EQ(t.principal().recordCount(), 1);
        EXPECT_TRUE(t.tituloFiltro().contains("(LAB: EMS)")) << t.tituloFiltro().toStdString();
        delete janela.data();
    }
    SimboloMoeda = moedaAntes;
}

TEST_F(EstoqueCadastroTest, AltComAlgarismoAbreAAbaNoControleDeInicio)
{
    // These pages are hidden by default, and a shortcut can lead just to a page that is shown.
    // Their settings are turned on so that keys 7, 8 and 9 have somewhere to go.
    for (const char* chave :
         {"estoqueabacotacaover", "estoqueabatarvelver", "estoqueabaformulapersonalizadaver"})
        ligar(chave);
    EstadoVariaveis().ListaDireitos.append("vercustos"); // the cost of tab 6 is shown
    produto("00001");
    TEstoqueCadastro& t = abrir();
    // Each page gives the focus to the control where its work starts, named in the third column.
    // For a page with a field that stands twice, it is that page's own box.
    const std::vector<std::tuple<Qt::Key, const char*, const char*>> casos = {
        {Qt::Key_1, "PgComplemento", "CbTipo"},
        {Qt::Key_2, "PgFiscal", "Dbtributaria"},
        {Qt::Key_5, "PgFoto", "DbLocalFoto"},
        {Qt::Key_6, "PgCalcularPreco", "Dbprecocusto_PgCalcularPreco"},
        {Qt::Key_7, "PgCotacao", "DbgCotacao"},
        {Qt::Key_8, "PgTarvel", "DbImpressora"},
        {Qt::Key_9, "PgFormula", "MemoFormula"},
    };
    for (const auto& [tecla, aba, controle] : casos) {
        // The focus goes back to the list before each key. Otherwise the control found afterwards
        // could have had the focus already from the round before.
        t.DbgPrincipal->setFocus();
        QTest::keyClick(t.DbgPrincipal, tecla, Qt::AltModifier);
        EXPECT_EQ(t.Pagina->currentWidget(), t.pagina(aba)) << aba;
        ASSERT_TRUE(t.focusWidget()) << aba;
        EXPECT_EQ(t.focusWidget()->objectName(), controle) << aba;
    }
}

TEST_F(EstoqueCadastroTest, CustosEscondidosNasDuasAbasSemODireitoDeVer)
{
    produto("00001");
    // The round without the right comes first, because the right is then added to the list and
    // stays there.
    for (const bool verCustos : {false, true}) {
        if (verCustos)
            EstadoVariaveis().ListaDireitos.append("vercustos");
        TEstoqueCadastro& t = abrir();
        for (const char* nome : {"Dbprecocompra", "Dbprecocusto", "Dbcustomedio", "Dbmargemlucro",
                                 "Dbprecocompra_PgCalcularPreco", "Dbprecocusto_PgCalcularPreco"}) {
            QLineEdit* caixa = t.findChild<QLineEdit*>(nome);
            ASSERT_TRUE(caixa) << nome;
            // isHidden tells whether a widget was hidden on purpose. A box on a page that is not
            // in front is not visible either, so isVisible could not tell the two apart.
            EXPECT_EQ(caixa->isHidden(), !verCustos) << nome;
            const auto legendas = caixa->parentWidget()->findChildren<QLabel*>();
            const QString texto = LegendaAoLado(caixa);
            EXPECT_FALSE(texto.isEmpty()) << nome;
            // The caption must vanish together with its box. It is found among the labels of the
            // same parent by its text, since it is no longer reached through a name.
            for (QLabel* l : legendas) {
                if (l->text() == texto) {
                    EXPECT_EQ(l->isHidden(), !verCustos) << nome << " caption";
                }
            }
        }
        EXPECT_FALSE(t.campo("precovenda")->isHidden()) << "prices stay in sight";
        delete janela.data();
    }
}

TEST_F(EstoqueCadastroTest, PontoViraVirgulaNosPrecosENaAbaDeImpostos)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    t.AlterarClick();
    for (const auto& [aba, coluna] :
         {std::pair{"PgComplemento", "precovenda"}, std::pair{"PgImposto", "DbImpsuframa"},
          std::pair{"PgImposto", "DbImpirpj"}, std::pair{"PgImposto", "Dbfmpes"}}) {
        t.Pagina->setCurrentWidget(t.pagina(aba));
        // The entries are partly column names and partly names of widgets. The column is tried
        // first; a name such as DbImpsuframa is no column and is then looked up as a widget.
        QLineEdit* caixa = t.campo(coluna) ? t.campo(coluna) : t.findChild<QLineEdit*>(coluna);
        ASSERT_TRUE(caixa) << coluna;
        caixa->setFocus();
        caixa->clear();
        QTest::keyClicks(caixa, "2.5");
        // The comma must stand in the box while it is being typed in, before anything is saved.
        // The point is replaced as the key arrives.
        EXPECT_EQ(caixa->text(), "2,5") << coluna;
    }
}

// In the list's minimum column "." types the decimal comma too: a minimum typed "2.5" is two and
// a half, not twenty-five.
TEST_F(EstoqueCadastroTest, PontoViraVirgulaNoMinimoDaLista)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    ctrlTDBGrid* lista = t.DbgPrincipal;
    t.AlterarClick();
    lista->setFocus();
    lista->setCurrentIndex(lista->model()->index(lista->currentIndex().row(), IndiceColuna(lista, "minimo")));
    DigitarNaGrade(lista, "2.5");
    // The editor is looked at before Enter closes it, to see the comma appear while typing. The
    // number taken over afterwards is checked separately.
    auto* caixa = qobject_cast<QLineEdit*>(EditorAberto(lista));
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->text(), "2,5");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.principal().fieldByName("minimo").asFloat(), 2.5);
}

TEST_F(EstoqueCadastroTest, RecusaNaGravacaoLevaOFocoACaixaDoCampo)
{
    // The group may normally be blank; this setting makes it required, which the first case needs
    // in order to be refused.
    ligar("EstoqueGrupoObrigatorio");
    // The product starts out valid in the three columns tested, so each case is refused for its
    // own column and for no other.
    produto("00001", "grupo='MEDICAMENTOS',ncm='30049099'");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    struct Caso
    {
        const char* coluna;
        const char* valor;
        const char* aba;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"grupo", "", "PgComplemento",
         "ANA, grupo não pode ficar em branco, você pode definir na configuração se este campo deve ser "
         "obrigatório !!!"},
        {"ncm", "3004909", "PgFiscal", "ANA, NCM para este registro está fora do padrão que é de 8 dígitos!"},
        {"unidade", "", "PgComplemento", "ANA, unidade não pode ficar em branco !!!"},
    };
    for (const Caso& caso : casos) {
        t.AlterarClick();
        ASSERT_EQ(e.state(), Dataset::State::Edit) << caso.coluna;
        const QString antes = e.fieldByName(caso.coluna).asString();
        e.fieldByName(caso.coluna).setAsString(caso.valor);
        // The focus is put on the list before the save, so that finding it in the field's box
        // shows that the refusal moved it, together with the page that holds the box.
        t.DbgPrincipal->setFocus();
        EXPECT_TRUE(Abortou([&] { t.BtGravar->click(); })) << caso.coluna;
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(t.Pagina->currentWidget(), t.pagina(caso.aba)) << caso.coluna;
        EXPECT_EQ(t.focusWidget(), t.campo(caso.coluna)) << caso.coluna;
        // The old value is put back and the edit is cancelled, so the next case starts from a
        // product that would pass.
        e.fieldByName(caso.coluna).setAsString(antes);
        e.cancel();
    }
}

// The flag columns are check boxes on their tabs (the tax switches on the fiscal one, the
// controlled medicine on the pharmacy one): "T" shows checked, anything else not, and a click
// writes "T" or "F" into the row saved; "NAO" to the edit question leaves box and row.
TEST_F(EstoqueCadastroTest, MarcasMostramEGravamOsIndicadoresDoProduto)
{
    produto("00001", "cobraricms='T',cobraricmssubstituicao='F',tributarapenassaida='',cobraricmssn='F',"
                     "dificmscusto='T',sngpc='F'");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    const struct
    {
        const char* campo;
        const char* rotulo;
        const char* pagina;
        bool marcada;
    } casos[] = {{"cobraricms", "Tributar Icms", "PgFiscal", true},
                 {"cobraricmssubstituicao", "Icms Subst.", "PgFiscal", false},
                 {"tributarapenassaida", "Tributar só na saída", "PgFiscal", false},
                 {"cobraricmssn", "Tributar Icms no SN", "PgFiscal", false},
                 {"dificmscusto", "Dif Icms Estadual", "PgFiscal", true},
                 {"sngpc", "Medicamento controlado", "PgZefra", false}};
    // The starting values cover "T", "F" and an empty text. The empty one shows unchecked, just
    // like "F".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* caixa = t.findChild<QCheckBox*>(QString("Db") + c.campo);
        ASSERT_TRUE(caixa);
        EXPECT_EQ(caixa->text(), QString::fromUtf8(c.rotulo));
        EXPECT_TRUE(t.pagina(c.pagina)->isAncestorOf(caixa));
        EXPECT_EQ(caixa->isChecked(), c.marcada);
    }
    auto* icms = t.findChild<QCheckBox*>("Dbcobraricms");
    ASSERT_TRUE(icms);
    // The click would toggle the box by itself. After "NAO" it must be checked again, or the box
    // would show something that the row does not hold.
    mensagens->answer("NAO");
    icms->click();
    EXPECT_TRUE(icms->isChecked());
    EXPECT_EQ(e.state(), Dataset::State::Browse);

    // One answer serves the six clicks: the first one starts the edit, and the others find the row
    // already in edit.
    mensagens->answer("SIM");
    for (const auto& c : casos)
        t.findChild<QCheckBox*>(QString("Db") + c.campo)->click();
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    // Each flag is the opposite of its start: T, F, blank, F, T, F become F, T, T, T, F, T. The
    // blank one becomes "T", and a box unchecked by the click writes "F" and not an empty text.
    EXPECT_EQ(value("select concat_ws('|',cobraricms,cobraricmssubstituicao,tributarapenassaida,cobraricmssn,"
                    "dificmscusto,sngpc) from estoque where codigo='00001'"),
              "F|T|T|T|F|T");
    // Another row shows its own flags.
    produto("00002", "cobraricms='F',dificmscusto='T'");
    // The second product was inserted past the window, so the list has to be read again before it
    // can be found there. Its custom cost flag is "T" while the first product's is now "F", so
    // that box has to change with the row.
    e.refresh();
    ASSERT_TRUE(e.locate({"codigo"}, {"00002"}));
    EXPECT_FALSE(icms->isChecked());
    EXPECT_TRUE(t.findChild<QCheckBox*>("Dbdificmscusto")->isChecked());
}

// The filter panel's commands carry the product registry's captions and hints.
TEST_F(EstoqueCadastroTest, ComandosDoFiltroComAsLegendasEDicasDoCadastro)
{
    TEstoqueCadastro& t = abrir();
    // The captions are compared as they stand, without removing a shortcut mark as the toolbar's
    // test does. The last check keeps the buttons inside the filter panel.
    const struct
    {
        QPushButton* botao;
        const char* legenda;
        const char* dica;
    } casos[] = {{t.SigaFiltro, "Filtrar", "Filtrar Agora (Alt +F)"},
                 {t.CancelaFiltro, "Cancelar", "Cancelar filtro"},
                 {t.LimparFiltro, "Limpar", "Apaga todos os campos do filtro"},
                 {t.SaidaFiltro, "Esc", "Saída ( esc )"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.legenda);
        ASSERT_TRUE(c.botao);
        EXPECT_EQ(c.botao->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(c.botao->toolTip(), QString::fromUtf8(c.dica));
        EXPECT_TRUE(t.PnFiltro->isAncestorOf(c.botao));
    }
}

// The fiscal tab also edits the manufacturer code the NFC-e gives an imported item and the
// item type of the SPED file.
TEST_F(EstoqueCadastroTest, AbaFiscalEditaOFabricanteDaImportacaoEOTipoDoSped)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    ASSERT_TRUE(t.principal().locate({"codigo"}, {"00001"}));
    const struct
    {
        const char* coluna;
        const char* legenda;
        const char* texto;
    } casos[] = {{"codigofabricanteimportacao", "Código fabricante importação", "FAB77"},
                 {"bloco0200tipoprod", "Tipo produto (Sped)", "4"}};
    // The first key typed starts the edit and asks; the second box finds the row already in edit,
    // so one answer is enough.
    mensagens->answer("SIM");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        QLineEdit* caixa = t.campo(c.coluna);
        ASSERT_TRUE(caixa);
        EXPECT_EQ(LegendaAoLado(caixa), QString::fromUtf8(c.legenda));
        EXPECT_TRUE(t.pagina("PgFiscal")->isAncestorOf(caixa));
        // The text is typed and confirmed with Enter in each box before the save, so both values
        // have reached the row. They are then read from the table, not from the boxes.
        QTest::keyClicks(caixa, c.texto);
        QTest::keyClick(caixa, Qt::Key_Return);
    }
    EXPECT_FALSE(Abortou([&] { t.BtGravar->click(); }));
    EXPECT_EQ(value("select concat_ws('|',codigofabricanteimportacao,bloco0200tipoprod) from estoque"),
              "FAB77|4");
}
