/*
 * Drives the customer window over real tables and checks what a user would notice: the message
 * shown, the state of the dataset, the control that takes the focus and the row left in the
 * database. A test seeds rows and rights with SQL, opens the window through abrir(), queues the
 * replies to the questions it will raise, and then acts by key presses or by calling the window's
 * handlers. Actions expected to stop half way are wrapped in Abortou. The rights, the module name
 * and the network settings are shared state outside the window, so a test sets them before the
 * step that reads them and some put them back at the end.
 */
#include "registries/ui/cliente_fixture.h"
#include "registries/ui/professionals/tabela_dentista.h"
#include "registries/ui/staff/cadastro_vendedor.h"

#include "core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "platform/net/net_options.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/consulta_cnpj.h"
#include "schema/table_registry.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include <QCheckBox>

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <functional>

// The module name decides which edition pages show, which page is in front, the wording of three
// labels and, for one edition, a column width. A new window is opened for each name, and the three
// edition pages are checked both for presence and for absence.
TEST_F(CadastroClienteTest, PaginasDaEdicao)
{
    // One module name with what the window must show for it. Texts are compared exactly, so the
    // padding in front of a label is part of the expected value.
    struct Caso
    {
        QString modulo;
        QStringList visiveis; // of the edition pages
        // Object name of the page in front right after opening, not its caption.
        QString atual;
        QString legendaClinica, doutor, vendedor;
        int larguraNome = 0; // characters of the list's "Razão Social"; 0: as designed
    };
    // The rows cover one match each, one name that fits two rules, and names that show no edition
    // page. In that last group the front page is Complemento.
    const Caso casos[] = {
        {"ZEFRA FARMACIA", {}, "Complemento", "Clínica", "       Dentista / Médico", "Vendedor"},
        {"Nivaro Tarvel", {"PgTarvel"}, "PgTarvel", "Clínica", "       Dentista / Médico", "Vendedor"},
        // The first rule that matches wins: "Tarvel" before "Pet".
        {"Pet Tarvel", {"PgTarvel"}, "PgTarvel", "Clínica", "       Dentista / Médico", "Vendedor"},
        {"DENTAL NIVARO",
         {"PgClinica"},
         "Complemento",
         "Clínica",
         "       Dentista / Médico",
         "Atendente",
         20},
        {"Nivaro Pet", {"PgClinica"}, "Complemento", "Pet", "Veterinário", "Vendedor"},
        {"Vantos", {"PgClinica"}, "Complemento", "Vantos", "Advogado", "Vendedor"},
        {"Zuzuverida", {"PgNivaro"}, "Complemento", "Clínica", "       Dentista / Médico", "Vendedor"},
        // The report edition shows the pages of any other and takes the production pictures.
        {"Nivaro Relatório", {}, "Complemento", "Clínica", "       Dentista / Médico", "Vendedor"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modulo.toStdString());
        EstadoVariaveis().NomeModulo = k.modulo;
        // Set again on each pass so that a change to "producao" can only come from the window just
        // opened.
        EstadoVariaveis().PastaBotoes = "frentedecaixa";
        auto& w = abrir();
        EXPECT_EQ(EstadoVariaveis().PastaBotoes,
                  k.modulo.contains("Relatório") ? "producao" : "frentedecaixa");
        // A page outside the expected list must be hidden: for "Nivaro Tarvel", PgTarvel is
        // visible while PgClinica and PgNivaro are not.
        for (const char* p : {"PgTarvel", "PgClinica", "PgNivaro"})
            EXPECT_EQ(w.paginaVisivel(p), k.visiveis.contains(p)) << p;
        EXPECT_TRUE(w.paginaVisivel("PgContato"));
        EXPECT_EQ(w.Pagina->currentWidget()->objectName(), k.atual);
        EXPECT_EQ(w.Pagina->tabText(w.Pagina->indexOf(w.pagina("PgClinica"))), k.legendaClinica);
        EXPECT_EQ(w.rotulo("LbDoutor")->text(), k.doutor);
        // The label keeps its leading spaces but the hint does not, so "       Dentista / Médico"
        // must give a hint ending in "Tabela de Dentista / Médico".
        EXPECT_EQ(w.rotulo("LbDoutor")->toolTip(),
                  "Click aqui para Editar a Tabela de " + k.doutor.trimmed());
        EXPECT_EQ(w.rotulo("LbVendedor")->text(), k.vendedor);
        const int coluna = IndiceColuna(w.DbgPrincipal, "nome");
        ASSERT_GE(coluna, 0);
        // Width in pixels is the character count times the font's average character width, plus 8.
        // With 20 characters and an average of 7 pixels it would be 148; with a count of 0 it is
        // 8, a width the column must then not have.
        const int largura = w.DbgPrincipal->fontMetrics().averageCharWidth() * k.larguraNome + 8;
        if (k.larguraNome > 0) {
            EXPECT_EQ(w.DbgPrincipal->columnWidth(coluna), largura);
            w.TituloClick(2);
            EXPECT_EQ(w.DbgPrincipal->columnWidth(coluna), largura) << "a list read again keeps the width";
        } else {
            EXPECT_NE(w.DbgPrincipal->columnWidth(coluna), largura);
        }
        // abrir() overwrites the pointer without deleting the window it held, so each pass has to
        // delete its own. The QPointer turns null here, which keeps the delete in TearDown
        // harmless after the last pass.
        delete janela.data();
    }
}

// Without the right over other salespeople the list is narrowed to the user's own customers, and
// the filter box that would widen it is locked.
TEST_F(CadastroClienteTest, SemDireitoAOutrosVendedoresVeSoOsSeus)
{
    cliente(1, "DA ANA", "Vendedor='ANA'");
    cliente(2, "DO BETO", "Vendedor='BETO'");
    // Taken away before the window opens, because the very first list must already leave out DO
    // BETO.
    EstadoVariaveis().ListaDireitos.removeAll("cliveroutrovendedor");
    auto& w = abrir();
    EXPECT_EQ(w.principal().recordCount(), 1);
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "DA ANA");
    QLineEdit* vendedor = w.filtro("EdVendedor");
    EXPECT_TRUE(vendedor->isReadOnly());
    w.LimparFiltroClick();
    EXPECT_EQ(vendedor->text(), "ANA") << "Limpar keeps the user's own name";
    // Applies the filter again after clearing it: the count must still be 1, not the 2 rows in the
    // table.
    w.SigaFiltroClick();
    EXPECT_EQ(w.principal().recordCount(), 1);
}

// A wrong check digit stops the save before anything reaches the row. The same window then saves
// once the number is corrected, which shows that the refusal leaves it usable.
TEST_F(CadastroClienteTest, CpfDigitadoErradoNaoEntraNaLinha)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    // Queued before typing, since changing a stored customer raises the question whether to alter
    // it.
    mensagens->answer("SIM");
    // The last digit is wrong on purpose. For 529.982.247-2 the weighted sum is 347, and 3470 mod
    // 11 is 5, so the valid ending is 25 and not 24.
    QTest::keyClicks(w.campo("cpf"), "529.982.247-24");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, dígito Verificador do CPF Incorreto. Verifique !!!"));
    // The refusal must lead the user back to the box at fault, so both the focus target and the
    // page in front are checked.
    EXPECT_EQ(mensagens->last().focus, w.campo("cpf"));
    EXPECT_EQ(w.Pagina->currentWidget()->objectName(), "Complemento");
    EXPECT_TRUE(w.principal().fieldByName("cpf").isNull()) << "the typed value is refused";

    // A CEP typed where the table knows it fills the address and moves on to the number.
    db->exec("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('40000-000','BARRA','AVENIDA','AV OCEANICA','BA','SALVADOR')");
    w.campo("cpf")->setText("529.982.247-25");
    // QLineEdit::setText clears the modified flag, so it is raised by hand to make the corrected
    // number count as typed.
    w.campo("cpf")->setModified(true);
    QTest::keyClicks(w.campo("cep"), "40000-000");
    w.GravarClick();
    EXPECT_EQ(value("select concat(cpf,'|',cep,'|',endereco,'|',bairro) from cliente"),
              "529.982.247-25|40000-000|AV OCEANICA|BARRA");
}

// A protected column is refused on its own: the save goes on with the other columns and the
// message tells which kind of change was dropped.
TEST_F(CadastroClienteTest, CamposProtegidosPedemODireito)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO', LimiteCredito=100");
    // Only the right over protected fields is removed; the right to alter customers stays,
    // otherwise the typing in Bairro would be refused as well.
    EstadoVariaveis().ListaDireitos.removeAll("clientealterarcampos");
    auto& w = abrir();
    mensagens->answer("SIM");
    QTest::keyClicks(w.campo("limitecredito"), "9");
    QTest::keyClicks(w.campo("bairro"), "CENTRO");
    w.GravarClick();
    EXPECT_TRUE(mensagens->saw("ANA, Você não direito de Alterar este campo !!!"));
    // The stored 100 reads back as 100.00 because of the column's decimals; the typed 9 must not
    // show up in it.
    EXPECT_EQ(value("select concat(LimiteCredito,'|',Bairro) from cliente"), "100.00|CENTRO")
        << "the credit limit keeps its value, the rest is saved";

    // A new customer's names may be typed without the right.
    w.IncluirClick();
    // Drops the messages of the first half, so that the empty list checked below speaks for the
    // new customer alone.
    mensagens->shown.clear();
    QTest::keyClicks(w.campo("fantasia"), "NOVO");
    QTest::keyClicks(w.campo("inscricaoestadual"), "ISENTO");
    w.GravarClick();
    // The streamed text is evaluated only when the expectation fails, that is when there is at
    // least one message, so last() is not called on an empty list.
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_EQ(count("select count(*) from cliente where Fantasia='NOVO'"), 1);
}

// F3 on a contact's sector: the sector chosen lands in the contact being typed.
TEST_F(CadastroClienteTest, F3NoSetorDoContatoGravaOEscolhido)
{
    // The sector table is not among those SetUp prepares, so it is made here, before the window
    // and its F3 list need it.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSetor", &QvDbGlobal().Rede));
    db->exec("delete from setor");
    db->exec("insert into setor (descricao) values ('COMPRAS'),('VENDAS')");
    cliente(1, "ALFA");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("PgContato"));
    // The button works on the page in front: with PgContato shown it starts a contact, not a
    // customer.
    w.IncluirClick();
    Dataset& c = w.Contat();
    c.fieldByName("contato").setAsString("JOAO");
    ctrlTDBGrid* grade = w.DbgContato;
    auto* m = grade->model();
    // The column is looked up by field name, so the check does not depend on the order of the
    // grid's columns. It stays -1 when the field is absent, which the ASSERT below turns into a
    // clear failure.
    int coluna = -1;
    for (int i = 0; i < m->columnCount(); ++i) {
        if (grade->nomeCampo(i).compare("setor", Qt::CaseInsensitive) == 0)
            coluna = i;
    }
    ASSERT_GE(coluna, 0);
    grade->setFocus();
    // With no current cell, row() is -1 and the max turns it into row 0, since an index built with
    // row -1 would be invalid.
    grade->setCurrentIndex(m->index(std::max(grade->currentIndex().row(), 0), coluna));
    // Starts at -1 so that a value above 0 proves both that the list opened and that it had rows.
    int listadas = -1;
    // Arranged before the key is pressed, because the choice has to be ready when F3 opens the
    // list.
    EscolherNoF3("Descricao", "VENDAS", listadas);
    QTest::keyClick(grade, Qt::Key_F3);
    EXPECT_GT(listadas, 0);
    EXPECT_EQ(c.fieldByName("setor").asString(), "VENDAS");
}

// Follows a contact through its whole life: the defaults of a new row, three refused saves, a good
// one, and the order in which contact and customer may be deleted.
TEST_F(CadastroClienteTest, ContatosDoCliente)
{
    cliente(1, "ALFA");
    auto& w = abrir();
    const int aba = w.Pagina->indexOf(w.pagina("PgContato"));
    EXPECT_EQ(w.Pagina->tabText(aba), "Contatos / Dependentes");
    w.Pagina->setCurrentWidget(w.pagina("PgContato"));
    ASSERT_EQ(&w.atual(), &w.Contat());
    // Shown, the page is named for its grid, whose titles are dark grey with white letters for
    // every customer's contacts.
    EXPECT_EQ(w.Pagina->tabText(aba), "Contatos");
    w.RefreshClick();
    // Without this the loop over the titles would pass having checked nothing when the grid has no
    // columns.
    ASSERT_GT(w.DbgContato->model()->columnCount(), 0);
    for (int col = 0; col < w.DbgContato->model()->columnCount(); ++col) {
        EXPECT_EQ(w.DbgContato->titulo(col).cor, QColor(0x5C, 0x5C, 0x5C)) << col;
        EXPECT_EQ(w.DbgContato->titulo(col).corFonte, QColor(Qt::white)) << col;
    }
    w.IncluirClick();
    Dataset& c = w.Contat();
    // A new contact starts with the name of the customer it belongs to and with "N" in msg, before
    // the user types anything.
    EXPECT_EQ(c.fieldByName("fantasia").asString(), "ALFA");
    EXPECT_EQ(c.fieldByName("msg").asString(), "N");
    // Values for one refused save and the message expected. An empty message means that some
    // message must appear, whatever its text.
    struct Caso
    {
        const char* msg;
        const char* email;
        const char* contato;
        QString mensagem;
    };
    for (const Caso& k : {Caso{"X", "", "JOAO", "ANA, campo só pode ser (S=Sim) ou (N=Não) !!!"},
                          Caso{"S", "joao arroba", "JOAO", ""}, // the e-mail check speaks for itself
                          Caso{"S", "", "", "ANA nome do contato nao pode ficar em branco !!!"}}) {
        SCOPED_TRACE(k.msg);
        // Cleared on each pass, otherwise the message of the case before would satisfy the checks
        // of this one.
        mensagens->shown.clear();
        c.fieldByName("msg").setAsString(k.msg);
        c.fieldByName("email").setAsString(k.email);
        c.fieldByName("contato").setAsString(k.contato);
        EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
        ASSERT_FALSE(mensagens->shown.empty());
        if (!k.mensagem.isEmpty()) {
            EXPECT_EQ(mensagens->last().text, k.mensagem);
        }
        // A refused save leaves the row in insert, which is why the next case can change the same
        // contact without calling IncluirClick again.
        EXPECT_EQ(c.state(), State::Insert);
        EXPECT_EQ(count("select count(*) from contat"), 0);
    }
    // The last case left msg at "S", the e-mail empty and only the name missing, so filling the
    // name is enough for the save to give ALFA|S|JOAO.
    c.fieldByName("contato").setAsString("JOAO");
    w.GravarClick();
    EXPECT_EQ(value("select concat(Fantasia,'|',msg,'|',contato) from contat"), "ALFA|S|JOAO");

    // The customer goes only once its contacts have gone, each after its own question.
    w.Pagina->setCurrentWidget(w.pagina("Complemento"));
    // The delete is meant for the customer here, so a page other than the contacts is brought to
    // the front and the main list gets the focus first.
    w.DbgPrincipal->setFocus();
    EXPECT_TRUE(Abortou([&] { w.ExcluirClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, exclua primeiro o arquivo de contatos !!!"));
    EXPECT_EQ(count("select count(*) from cliente"), 1);
    w.Pagina->setCurrentWidget(w.pagina("PgContato"));
    mensagens->answer("SIM");
    w.ExcluirClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja excluir este contato (JOAO) ?"));
    EXPECT_EQ(count("select count(*) from contat"), 0);
    w.Pagina->setCurrentWidget(w.pagina("Complemento"));
    w.DbgPrincipal->setFocus();
    w.ExcluirClick();
    EXPECT_EQ(count("select count(*) from cliente"), 0);
}

// A contact typed and not saved yet is saved for the customer it was typed for when the list moves
// on; one its check refuses stays in edit, with the message, and nothing is written.
TEST_F(CadastroClienteTest, ContatoDigitadoEGravadoAntesDeIrParaOutroCliente)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    cliente(3, "GAMA");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("PgContato"));
    ASSERT_EQ(&w.atual(), &w.Contat());
    Dataset& f = w.principal();
    f.first();
    // Read from the list instead of assuming ALFA, since the check is about whichever customer
    // comes first in the window's order.
    const QString primeiro = f.fieldByName("fantasia").asString();
    w.IncluirClick();
    w.Contat().fieldByName("contato").setAsString("JOAO");
    // Moving the main dataset is what saves the pending contact; GravarClick is not called in this
    // test.
    f.next();
    // There is no where clause, so the comparison also proves that a single contact was written,
    // and under the old customer and not the one moved to.
    EXPECT_EQ(value("select group_concat(concat(Fantasia,'|',contato)) from contat"), primeiro + "|JOAO");
    EXPECT_EQ(w.Contat().state(), State::Browse);
    EXPECT_EQ(w.Contat().recordCount(), 0) << "the contacts of the customer now shown";

    // The name is left blank this time, so the same move has to abort.
    w.IncluirClick();
    EXPECT_TRUE(Abortou([&] { f.next(); }));
    EXPECT_TRUE(mensagens->saw("ANA nome do contato nao pode ficar em branco !!!"));
    EXPECT_EQ(w.Contat().state(), State::Insert);
    // The one row is JOAO from the first half; the refused contact added none.
    EXPECT_EQ(count("select count(*) from contat"), 1);
}

// The list of extra salespeople belongs to the customer's row: it is changed in edit, dropped by a
// cancel, stored by a save and read again when the list moves to another customer.
TEST_F(CadastroClienteTest, VendedoresAdicionaisSoDoClienteQueOsRecebeu)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    cliente(2, "BETA", "InscricaoEstadual='ISENTO'");
    db->exec("insert into vendedor (nome,tipo) values ('CAIO','VENDEDOR'),('DANI','VENDEDOR')");
    auto& w = abrir();
    // Checked before the choice below, which depends on the drop-down having loaded the name when
    // the window opened.
    ASSERT_GE(w.CbVendedorExtra->findText("CAIO"), 0);
    w.principal().locate({"fantasia"}, {"ALFA"}, true);
    mensagens->answer("SIM");
    w.CbVendedorExtra->setCurrentText("CAIO");
    w.Incluir22Click();
    EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
    EXPECT_EQ(w.CkVendedor->count(), 1);
    // The same name a second time aborts, so the list cannot hold duplicates.
    EXPECT_TRUE(Abortou([&] { w.Incluir22Click(); }));
    EXPECT_TRUE(mensagens->saw("ANA o vendedor [CAIO] já está cadastrado na lista de vendedores"));
    // Cancelled: nothing stored, and the list shows the row as it is.
    w.CancelarClick();
    EXPECT_EQ(w.CkVendedor->count(), 0);
    EXPECT_EQ(value("select coalesce(VendedorAdicional,'') from cliente where Fantasia='ALFA'"), "");

    // The cancel ended the edit, so this addition starts a new one. The stored value must then be
    // DANI alone, with no trace of the cancelled CAIO.
    w.CbVendedorExtra->setCurrentText("DANI");
    mensagens->answer("SIM");
    w.Incluir22Click();
    w.GravarClick();
    EXPECT_EQ(value("select VendedorAdicional from cliente where Fantasia='ALFA'"), "DANI");
    EXPECT_EQ(value("select coalesce(VendedorAdicional,'') from cliente where Fantasia='BETA'"), "");
    w.principal().locate({"fantasia"}, {"BETA"}, true);
    EXPECT_EQ(w.CkVendedor->count(), 0) << "another customer shows its own list";
    // BETA has no extra salesperson to pick, so a removal with nothing chosen has to stop with a
    // message.
    EXPECT_TRUE(Abortou([&] { w.Excluir22Click(); }));
    EXPECT_TRUE(mensagens->saw("o vendedor da lista a ser excluído não pode estar em branco"));
}

// A picture has two ways into the table: loading it from a file writes at once, while clearing it
// goes through the normal save with its question.
TEST_F(CadastroClienteTest, FotoDeArquivoGravaNaHoraELimparPassaPelaGravacao)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    QTemporaryDir pasta;
    QImage imagem(6, 6, QImage::Format_RGB32);
    // A QImage made from a size holds uninitialised pixels, so it is filled before being saved.
    imagem.fill(Qt::blue);
    const QString arquivo = pasta.filePath("foto.jpg");
    imagem.save(arquivo, "JPG");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes are read back from the file. JPG is lossy, so a picture decoded and
    // encoded again could differ; the hash below demands the file's own content.
    const QByteArray bytes = f.readAll();
    auto& w = abrir();
    w.CapturarFotoArquivo(w.ImLogo, arquivo);
    EXPECT_TRUE(mensagens->shown.empty())
        << "no question: the picture is stored without the customer's checks";
    EXPECT_EQ(value("select md5(Foto) from cliente"),
              QString(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    EXPECT_FALSE(w.ImLogo->pixmap().isNull());
    // The signature column shares the row with the photo and must stay null when only the photo is
    // loaded.
    EXPECT_EQ(value("select Assinatura is null from cliente"), "1");

    // Typing something else and saving leaves the photo as stored.
    mensagens->answer("SIM");
    QTest::keyClicks(w.campo("bairro"), "CENTRO");
    w.GravarClick();
    EXPECT_EQ(value("select length(Foto) from cliente"), QString::number(bytes.size()));

    // The question was already asked when CENTRO was typed, so the messages are cleared to show
    // that clearing the picture asks it again.
    mensagens->shown.clear();
    mensagens->answer("SIM");
    w.LimparImagemClick(w.ImLogo);
    EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
    EXPECT_EQ(value("select Foto is null from cliente"), "1");
    EXPECT_TRUE(w.ImLogo->pixmap().isNull());
    // The save's own log line waits for the next line written outside its transaction.
    GravarLog("Teste", "depois");
    EXPECT_TRUE(LogCliente(*db, "Alteração Arquivo").contains(QString::number(bytes.size()) + " bytes"))
        << "the log tells the picture's size, not its bytes";
}

// Clicking a label opens the table or window behind it, or explains the refusal. The list stands
// on BETA, the second customer seeded, so that coming back to the same row can be told from a jump
// to the first.
TEST_F(CadastroClienteTest, RotulosAbremTabelasEJanelasOuDizemPorQueNao)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    cliente(2, "BETA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    w.principal().locate({"fantasia"}, {"BETA"}, true);
    EXPECT_TRUE(Abortou([&] { w.rotulo("LbCivil")->click(); }));
    EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"));
    // Rights can change while the window is open: the same label that was refused just above is
    // accepted on its next click.
    EstadoVariaveis().ListaDireitos << "civilver"
                                    << "vendedorver";
    mensagens->shown.clear();
    w.rotulo("LbCivil")->click();
    EXPECT_TRUE(mensagens->saw("TTabelasAdmin.EditarCivil] não está disponível"));
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA") << "back on the same customer";

    EstadoVariaveis().ListaDireitos.removeAll("vendedorver");
    EXPECT_TRUE(Abortou([&] { w.LbVendedorClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, Você não tem direito a ver a tabela de vendedor !!!"));
    EstadoVariaveis().ListaDireitos << "vendedorver";
    // The staff registry opens on the customer's salesperson, and a second click only brings it up.
    db->exec("update cliente set Vendedor='CAIO' where Fantasia='BETA'");
    db->exec("insert into vendedor (nome,tipo) values ('CAIO','VENDEDOR'),('DANI','VENDEDOR')");
    // The salesperson was written by SQL behind the window's back, so the row has to be read again
    // before the label can use it.
    w.principal().refresh();
    // Collects the staff windows now on screen. Those hidden or closed but not yet deleted are
    // left out, so the size tells how many a user would see.
    const auto vendedores = [] {
        std::vector<TCadastroVendedor*> v;
        for (QWidget* j : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TCadastroVendedor*>(j); c && c->isVisible())
                v.push_back(c);
        return v;
    };
    w.LbVendedorClick();
    // An ASSERT and not an EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(vendedores().size(), 1u);
    EXPECT_TRUE(vendedores().front()->isModal()) << "the customer waits for the staff window";
    EXPECT_EQ(vendedores().front()->principal().recordCount(), 1);
    EXPECT_EQ(vendedores().front()->principal().fieldByName("nome").asString(), "CAIO");
    w.LbVendedorClick();
    EXPECT_EQ(vendedores().size(), 1u);
    delete vendedores().front();
    // The professionals' window opens once, and its own right is its own to check.
    const auto dentistas = [] {
        std::vector<TTabelaDentista*> v;
        for (QWidget* j : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TTabelaDentista*>(j); c && c->isVisible())
                v.push_back(c);
        return v;
    };
    EstadoVariaveis().ListaDireitos << "doutorver";
    ASSERT_TRUE(CriarTabelaRegistrada("CriaDentista", &QvDbGlobal().Rede));
    w.LbDoutorClick();
    ASSERT_EQ(dentistas().size(), 1u);
    EXPECT_TRUE(dentistas().front()->isModal()) << "the customer waits for the professionals";
    w.LbDoutorClick();
    EXPECT_EQ(dentistas().size(), 1u);
    // A professional added meanwhile is offered by the drop-down once the window closes.
    db->exec("insert into dentista (nome) values ('DR NOVO')");
    // The drop-down still has the names loaded earlier; the new one may appear only after the
    // window is gone.
    EXPECT_EQ(w.CbDentista->findText("DR NOVO"), -1);
    // Deleting the window stands for closing it, and is what makes the drop-down read the
    // professionals again.
    delete dentistas().front();
    EXPECT_GE(w.CbDentista->findText("DR NOVO"), 0);
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA") << "back on the same customer";

    mensagens->shown.clear();
    w.BtContratoClick();
    EXPECT_TRUE(mensagens->saw("Impressão de contrato] não está disponível"));
}

// Confirming an e-mail stores who did it and when. Here the alternative address is already
// confirmed by BETO and must be refused, while the main one is still open.
TEST_F(CadastroClienteTest, ConfirmacaoDoEmailEPaginaComercial)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO', Email1ConfirmadoQuem='BETO', TabelaPreco=3, ativo='N'");
    // Two descriptions share code 3 and the first is blank, so taking simply the first row would
    // show an empty price table.
    db->exec("insert into estoquepreco (tabelacodigo,descricao) values (3,''),(3,'ATACADO')");
    auto& w = abrir();
    EXPECT_EQ(w.EdTabelaPreco->text(), "ATACADO") << "the first non-blank description";
    EXPECT_EQ(w.LbInativo->text(), "Cliente inativado não poderá ser usado");

    // True picks the alternative address and false the main one, as the columns written below
    // show.
    w.ConfirmarEmail(true);
    EXPECT_TRUE(mensagens->saw("ANA, esse email alternativo já foi confirmado !!!"));
    EXPECT_EQ(w.principal().state(), State::Browse);

    mensagens->answer("SIM");
    w.ConfirmarEmail(false);
    EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
    EXPECT_EQ(value("select concat(EmailConfirmadoQuem,'|',EmailConfirmadoQuando is not null) from cliente"),
              "ANA|1");
    GravarLog("Teste", "depois");
    // The log line holds the old value in the first parentheses and the new one after the arrow:
    // nothing before, ANA afterwards.
    EXPECT_TRUE(LogCliente(*db, "Alteração Arquivo").contains("[emailconfirmadoquem] () ==>  (ANA)"))
        << LogCliente(*db, "Alteração Arquivo").toStdString();
    EXPECT_EQ(TituloAcima(w.campoNaPagina("PgCondicaoComercial", "diaspagar1")),
              " Dias  para Pagamento a Prazo ");
}

// Entering a coded box drops a list under it, and choosing a row there alters the customer as
// typing would. The second half covers the pair of state code and state name, then a user without
// the right to alter.
TEST_F(CadastroClienteTest, EntrarNumCampoCodificadoAbreALista)
{
    tabelas({"cidade"});
    db->exec("delete from cidade");
    db->exec("insert into cidade (cidade) values ('SALVADOR'),('SANTOS')");
    db->exec("delete from estado");
    db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA')");
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("Endereco"));
    // The focus event is sent by hand, so it reaches the box even if the platform never activates
    // the window.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.campo("cidade"), &entrar);
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"cidade"}, {"SANTOS"}));
    mensagens->answer("SIM");
    F3ComboSql->DbgF3DblClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja realmente alterar este arquivo ?"));
    EXPECT_EQ(w.principal().fieldByName("cidade").asString(), "SANTOS");
    // Lets the events queued by the choice run while the list still exists, before it is deleted.
    QApplication::processEvents();
    // Clears the global pointer too, so that the final check for no list cannot be met by a
    // leftover.
    delete F3ComboSql.data();

    // A state typed by its code brings its name, and the reverse.
    w.principal().fieldByName("uf").setAsString("BA");
    EXPECT_EQ(w.principal().fieldByName("estado").asString(), "BAHIA");
    w.principal().fieldByName("estado").setAsString("XANADU");
    EXPECT_EQ(w.principal().fieldByName("uf").asString(), "BA") << "a state the table lacks stays as typed";
    w.GravarClick();
    EXPECT_EQ(value("select concat(cidade,'|',uf) from cliente"), "SANTOS|BA");

    // Without the right to alter, a stored row gets no list.
    EstadoVariaveis().ListaDireitos.removeAll("aeialterarcliente");
    // From here on w refers to a deleted window; the rest of the test goes through the new
    // reference.
    delete janela.data();
    auto& sem = abrir();
    sem.Pagina->setCurrentWidget(sem.pagina("Endereco"));
    QApplication::sendEvent(sem.campo("cidade"), &entrar);
    EXPECT_FALSE(F3ComboSql);
}

// With no reachable host the lookup has to stop at the connection message, return the focus to the
// CNPJ box and leave the record out of edit.
TEST_F(CadastroClienteTest, PesquisarCnpjSemInternetDizPorQue)
{
    cliente(1, "ALFA", "CGC='11.222.333/0001-81'");
    // The service settings are shared, so they are reset before being changed and again at the
    // end.
    RestaurarServicosRede();
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = 1; // nobody listens there
    auto& w = abrir();
    mensagens->fallbackAnswer = "NAO";
    EXPECT_TRUE(Abortou([&] { w.rotulo("LbCnpj")->click(); }));
    EXPECT_TRUE(mensagens->saw("mas você precisa estar conectado a internet !!!"));
    EXPECT_EQ(mensagens->last().focus, w.campo("cgc"));
    EXPECT_EQ(w.principal().state(), State::Browse) << "the record is not touched";
    RestaurarServicosRede();
}

// The lookup writes into a listed customer as typing would: the alter right and the question
// come first, and a refusal leaves the row as it was.
TEST_F(CadastroClienteTest, PesquisarCnpjPedeAAlteracaoComoDigitar)
{
    TestCa ca;
    HttpsPeer https{ca};
    ASSERT_GT(https.port, 0);
    EnderecoConsultaCnpj() = https.address() + "/";
    // The peer answers from a file whose name is the CNPJ without punctuation: 11.222.333/0001-81
    // becomes 11222333000181.
    WriteFile(https.file("v1/cnpj/11222333000181"),
              R"({"status":"OK","nome":"ALFA LTDA","fantasia":"ALFA","logradouro":"RUA DAS FLORES",)"
              R"("numero":"10","complemento":"","bairro":"CENTRO","municipio":"SANTOS","uf":"SP",)"
              R"("cep":"11.010-100","situacao":"ATIVA"})");
    cliente(1, "ALFA", "CGC='11.222.333/0001-81',Endereco='RUA VELHA'");
    RestaurarServicosRede();
    // The peer's certificate comes from the test's own authority, which the client has to be told
    // to accept or the HTTPS connection fails.
    NetOptions::setCaFile(ca.ca());
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = https.port;
    // A combination of right and reply, with the message, the dataset state and the address on
    // screen that must follow.
    struct Caso
    {
        bool direito;
        QString resposta, mensagem;
        State estado;
        QString endereco;
    };
    // The rows go from no right, to right but refused, to right and accepted; only the last one
    // may put the address found into the row.
    const Caso casos[] = {
        {false, "", "ANA você não tem direito a alterar este arquivo, operação abortada !!!", State::Browse,
         "RUA VELHA"},
        {true, "NAO", "ANA, deseja realmente alterar este arquivo ?", State::Browse, "RUA VELHA"},
        {true, "SIM", "ANA, deseja realmente alterar este arquivo ?", State::Edit, "RUA DAS FLORES"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        // Removed first and added back when needed, so the right is held at most once whatever the
        // pass before left.
        EstadoVariaveis().ListaDireitos.removeAll("aeialterarcliente");
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "aeialterarcliente";
        delete janela.data();
        auto& w = abrir();
        mensagens->shown.clear();
        // Without the right the refusal comes before any question, so the first case has no reply
        // to queue.
        if (!c.resposta.isEmpty())
            mensagens->answer(c.resposta);
        // Registered before the click, because the lookup window has to be driven while the click
        // is still being handled.
        dialogos.whenOpened<TFormConsultaCnpj>([](TFormConsultaCnpj& j) {
            j.ConsultaClick();
            j.close();
        });
        // The result is ignored on purpose: the refused cases may abort while the accepted one
        // goes through, and the checks below tell them apart.
        Abortou([&] { w.LbCnpjClick(); });
        EXPECT_TRUE(mensagens->saw(c.mensagem))
            << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
        EXPECT_EQ(w.principal().state(), c.estado);
        EXPECT_EQ(w.principal().fieldByName("endereco").asString(), c.endereco);
        // Drops the edit the accepted case leaves open, so the address it brought is not stored
        // and the final query still finds RUA VELHA.
        w.CancelarClick();
    }
    EXPECT_EQ(value("select endereco from cliente"), "RUA VELHA") << "nothing was saved";
    NetOptions::setCaFile({});
    RestaurarServicosRede();
}

TEST_F(CadastroClienteTest, EscolherNumaListaPedeAAlteracaoComoDigitar)
{
    tabelas({"cidade"});
    db->exec("delete from cidade");
    db->exec("insert into cidade (cidade) values ('SALVADOR'),('SANTOS')");
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO', Cidade='SALVADOR', Preco='1'");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("Endereco"));
    // The list that drops down under a coded box, and a drop-down of the commercial page.
    const auto daLista = [&] {
        QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w.campo("cidade"), &entrar);
        // A failed ASSERT leaves only this lambda, not the test, so the loop still runs its own
        // checks afterwards.
        ASSERT_TRUE(F3ComboSql);
        ASSERT_TRUE(F3ComboSql->Query.locate({"cidade"}, {"SANTOS"}));
        F3ComboSql->DbgF3DblClick();
        QApplication::processEvents();
        delete F3ComboSql.data();
    };
    const auto doCombo = [&] {
        w.CbPreco->setCurrentIndex(3);
        // Setting the index from code does not emit activated, which Qt reserves for a choice made
        // by the user, so the signal is sent by hand.
        emit w.CbPreco->activated(3);
    };
    // A way of choosing a value, the column it writes, and the value before and after. The action
    // runs twice, first refused and then accepted.
    struct Caso
    {
        const char* nome;
        std::function<void()> escolher;
        const char* coluna;
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {"list", daLista, "cidade", "SALVADOR", "SANTOS"},
        {"drop-down", doCombo, "preco", "1", "3"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        mensagens->shown.clear();
        mensagens->answer("NAO");
        k.escolher();
        EXPECT_TRUE(mensagens->saw("ANA, deseja realmente alterar este arquivo ?"));
        EXPECT_EQ(w.principal().state(), State::Browse) << "refused: the row stays as stored";
        EXPECT_EQ(w.principal().fieldByName(k.coluna).asString(), k.antes);
        mensagens->answer("SIM");
        k.escolher();
        EXPECT_EQ(w.principal().state(), State::Edit);
        EXPECT_EQ(w.principal().fieldByName(k.coluna).asString(), k.depois);
        // Saving returns the row to browse, which the next case needs, as its refused half expects
        // that state.
        w.GravarClick();
        EXPECT_EQ(value(QString("select ") + k.coluna + " from cliente"), k.depois);
    }
}

// Without the right the button aborts with one message that has a fixed text and title, and the
// row never enters edit.
TEST_F(CadastroClienteTest, SemDireitoDeAlterarDizComoOCadastroDeClientes)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    EstadoVariaveis().ListaDireitos.removeAll("aeialterarcliente");
    auto& w = abrir();
    EXPECT_TRUE(Abortou([&] { w.AlterarClick(); }));
    EXPECT_EQ(mensagens->last().text,
              "ANA você não tem direito a alterar este arquivo, operação abortada !!!");
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().focus, nullptr) << "no control takes the focus";
    EXPECT_EQ(w.principal().state(), State::Browse);
}

// Checks that the listed buttons exist with a picture, and that refresh rereads the table from
// both the mouse and the keyboard.
TEST_F(CadastroClienteTest, BotoesTemSuasFigurasERefreshReleALista)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    for (const char* nome : {"BtClienteClonar", "BtContrato", "BtAtividade", "BtRefresh", "BtListaEmail",
                             "ImLogo0", "ImLogo1", "ImLogo2", "ImAssinatura2", "SigaFiltro",
                             "SaidaListaEmail", "ImPergunta1", "LbProfissao", "LbPLanoSaude"}) {
        auto* b = w.findChild<QPushButton*>(nome);
        // Stops before the pointer is used when no button has that name.
        ASSERT_TRUE(b) << nome;
        EXPECT_FALSE(b->icon().isNull()) << nome;
    }
    cliente(2, "BETA", "InscricaoEstadual='ISENTO'");
    // BETA was inserted after the list was read, so it stays out until a refresh.
    EXPECT_EQ(w.principal().recordCount(), 1);
    w.findChild<QPushButton*>("BtRefresh")->click();
    EXPECT_EQ(w.principal().recordCount(), 2);
    cliente(3, "GAMA", "InscricaoEstadual='ISENTO'");
    QTest::keyClick(w.DbgPrincipal, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(w.principal().recordCount(), 3) << "Alt+R is the same button";
}

TEST_F(CadastroClienteTest, EnderecoNaoPassaDaLarguraDaColuna)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("Endereco"));
    mensagens->answer("SIM");
    // A key past the column's width is dropped (the focus moves on) instead of being cut at saving.
    QLineEdit* bairro = w.campoNaPagina("Endereco", "bairro");
    // keyClicks goes on sending to this box after the focus has moved, so all 35 keys arrive here;
    // 30 are kept and the last 5 dropped.
    QTest::keyClicks(bairro, QString(35, 'B'));
    EXPECT_EQ(bairro->text(), QString(30, 'B'));
    w.GravarClick();
    EXPECT_EQ(value("select Bairro from cliente"), QString(30, 'B'));
}

// Enter on a salesperson chosen in the drop-down adds him to the customer's list and leaves the
// focus where it was; Enter on an empty choice adds nothing.
TEST_F(CadastroClienteTest, EnterNoVendedorAdicionalIncluiNaLista)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    db->exec("insert into vendedor (nome,tipo) values ('CAIO','VENDEDOR')");
    auto& w = abrir();
    w.Pagina->setCurrentWidget(w.pagina("PgCondicaoComercial"));
    // Index -1 is a drop-down with nothing chosen; Enter must then add no name and start no edit.
    w.CbVendedorExtra->setCurrentIndex(-1);
    QTest::keyClick(w.CbVendedorExtra, Qt::Key_Return);
    EXPECT_EQ(w.CkVendedor->count(), 0);
    EXPECT_EQ(w.principal().state(), State::Browse);
    w.CbVendedorExtra->setCurrentIndex(w.CbVendedorExtra->findText("CAIO"));
    w.CbVendedorExtra->setFocus();
    mensagens->answer("SIM");
    QTest::keyClick(w.CbVendedorExtra, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("deseja realmente alterar"));
    // Asserted first because item(0) of an empty list is null and is used on the next line.
    ASSERT_EQ(w.CkVendedor->count(), 1);
    EXPECT_EQ(w.CkVendedor->item(0)->text(), "CAIO");
    EXPECT_EQ(w.focusWidget(), w.CbVendedorExtra);
    w.GravarClick();
    EXPECT_EQ(value("select VendedorAdicional from cliente where Fantasia='ALFA'"), "CAIO");
}

// The list grid is typed into as the pages are, except its "Id": the customer's number in the
// pets and the other tables that follow it is given by the save alone.
TEST_F(CadastroClienteTest, GradeDigitaTodasAsColunasMenosOId)
{
    cliente(7, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    auto* m = w.DbgPrincipal->model();
    // The cells examined below are in row 0, so the list must hold exactly the seeded customer.
    ASSERT_EQ(m->rowCount(), 1);
    struct Caso
    {
        const char* coluna;
        bool digitavel;
    };
    const Caso casos[] = {{"id_cliente", false}, {"empresa", true}, {"fantasia", true}, {"nome", true},
                          {"ativo", true},       {"apelido", true}, {"atividade", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.coluna);
        const int coluna = IndiceColuna(w.DbgPrincipal, k.coluna);
        ASSERT_GE(coluna, 0);
        // The flags are reduced to a bool so that they compare directly with the expected value:
        // false for id_cliente, true for the other six columns.
        EXPECT_EQ(bool(m->flags(m->index(0, coluna)) & Qt::ItemIsEditable), k.digitavel);
    }
}
