/*
 * Drives the supplier registry window through its whole cycle, from adding, editing, saving and
 * deleting to filtering, searching, exporting e-mails and printing, and checks the dataset, the
 * screen and the `fornec` table after the steps. Rows a test needs at the start are inserted
 * before abrir(), and value() and count() read the result straight from the database. Messages go
 * to the scripted `mensagens`, where an answer has to be queued before the action that asks. A
 * refused action ends in an abort, which Abortou() catches so that the test can go on and look at
 * what was left behind.
 */
#include "registries/cadastro_fixture.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "platform/report/prepared_report.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/pre_imprime.h"
#include "support/disco_cheio.h"
#include "support/qvdb_connections.h"
#include "support/tcp_proxy.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using State = Dataset::State;

// With id 5 as the only one taken, the insertion proposes 6 as soon as it opens. After the save
// the list must stand on the row just written, read again from the server.
TEST_F(CadastroTest, InclusaoPropoeOCodigoGravaERelocalizaOLinhaRelida)
{
    fornecedor(5, "BETA");
    auto& w = abrir();
    w.IncluirClick();
    EXPECT_EQ(w.principal().state(), State::Insert);
    EXPECT_EQ(w.textoStatus(), "Inclusão");
    EXPECT_EQ(w.principal().fieldByName("id_fornecedor").asInteger(), 6);
    // The save stores `ALFAS`: the outer blanks, the apostrophe and the semicolon all go.
    QTest::keyClicks(w.EdFantasia, "  ALFA'S;  ");
    // The box takes the day first, so 02/03/2020 is the second of March and is stored as
    // 2020-03-02.
    QTest::keyClicks(w.EdFundacao, "02/03/2020");
    EXPECT_TRUE(mensagens->shown.empty()) << "a new row asks nothing";
    w.GravarClick();

    EXPECT_EQ(value("select id_fornecedor from fornec where Fantasia='ALFAS'"), "6");
    EXPECT_EQ(count("select count(*) from fornec"), 2) << "the row is written once";
    EXPECT_EQ(value("select Fundacao from fornec where Fantasia='ALFAS'"), "2020-03-02");
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.principal().fieldByName("Fantasia").asString(), "ALFAS");
    EXPECT_EQ(w.textoStatus(), "Gravado");
    // A cascade entry is the row's recno, a colon and the name the row had before. A new row had
    // none, so nothing follows the colon; the one entry also shows that the cascade ran once.
    EXPECT_EQ(w.cascatas, QStringList{value("select recno from fornec where Fantasia='ALFAS'") + ":"});
    // The id drawn for the row is held for this workstation: the next proposal skips it.
    EXPECT_EQ(count("select count(*) from numerolivre where tabela='fornec' and numero=6"), 1);
}

// The button is an explicit request, so it enters Edit with no question. A key typed while the
// list is in Browse could be an accident and has to be confirmed.
TEST_F(CadastroTest, EditarPeloBotaoNaoPerguntaDigitarPergunta)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    w.AlterarClick();
    EXPECT_EQ(w.principal().state(), State::Edit);
    EXPECT_TRUE(mensagens->shown.empty());
    w.CancelarClick();

    // Typing asks; "NAO" leaves the row as it was.
    mensagens->answer("NAO");
    // The question is raised inside this keystroke, which is why the answer is queued first. After
    // "NAO" the letter is dropped as well, and the box stays empty.
    QTest::keyClicks(w.EdNome, "X");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, deseja realmente alterar este Arquivo ?");
    EXPECT_EQ(mensagens->last().title, "Responda-me");
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.EdNome->text(), "");

    mensagens->answer("SIM");
    // The R raises the question and moves the row to Edit; the other four letters find it there.
    // The count is therefore 2: one question for the refused X and one for this word.
    QTest::keyClicks(w.EdNome, "RAZAO");
    EXPECT_EQ(mensagens->count(), 2) << "only the first key asks";
    EXPECT_EQ(w.textoStatus(), "Alteração");
    w.GravarClick();
    EXPECT_EQ(value("select Nome from fornec where Fantasia='ALFA'"), "RAZAO");
    // Everything after the first colon is the old name. It is passed on even though this edit
    // changed Nome and left Fantasia alone.
    EXPECT_EQ(w.cascatas.value(0).section(':', 1), "ALFA") << "the old name reaches the cascade";
}

TEST_F(CadastroTest, SemDireitoDeAlterarAEdicaoERecusada)
{
    fornecedor(1, "ALFA");
    // The right is taken away before abrir(), so the window is already built without it.
    EstadoVariaveis().ListaDireitos.removeAll("aeialterarfornec");
    auto& w = abrir();
    EXPECT_FALSE(w.BtEditar->isEnabled());
    // Calling PedirEdicao() goes around the disabled button and shows that the method checks the
    // right itself, whichever path leads to it.
    EXPECT_TRUE(Abortou([&] { w.PedirEdicao(); }));
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar este arquivo"));
    EXPECT_EQ(mensagens->last().text,
              "ANA você não tem direito a alterar este arquivo, operação Abortada !!!");
    EXPECT_EQ(mensagens->last().focus, w.DbgPrincipal) << "the list grid takes the focus back";
    EXPECT_EQ(w.principal().state(), State::Browse);
}

// A refusal must cost the user nothing: the insertion stays open with what was typed, and the
// focus goes to the box that has to be filled.
TEST_F(CadastroTest, CampoObrigatorioRecusadoMantemALinhaEmEdicao)
{
    auto& w = abrir();
    w.IncluirClick();
    QTest::keyClicks(w.EdNome, "SEM FANTASIA");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, informe o Nome Fantasia do Fornecedor !!!"));
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().focus, w.EdFantasia);
    EXPECT_EQ(w.principal().state(), State::Insert);
    EXPECT_EQ(count("select count(*) from fornec"), 0);

    // Only the missing name is typed here. The row found below has to carry the Nome typed before
    // the refusal too, which proves that the same insertion went on.
    QTest::keyClicks(w.EdFantasia, "AGORA");
    w.GravarClick();
    EXPECT_EQ(count("select count(*) from fornec where Fantasia='AGORA' and Nome='SEM FANTASIA'"), 1);
}

TEST_F(CadastroTest, ExclusaoRecusadaPelaReferenciaMantemOLinha)
{
    fornecedor(1, "ALFA");
    // The quotation points to the supplier by name, not by id, so this text must equal the
    // Fantasia of the row above.
    db->exec("insert into cotacao (Fornecedor) values ('ALFA')");
    // With the confirmation off no question comes up, and the only message to expect is the
    // refusal.
    confirmaExclusao(false);
    auto& w = abrir();
    EXPECT_TRUE(Abortou([&] { w.ExcluirClick(); }));
    EXPECT_TRUE(mensagens->saw("existe cotação deste fornecedor"));
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    EXPECT_EQ(count("select count(*) from fornec"), 1);
    EXPECT_EQ(w.principal().recordCount(), 1);
}

TEST_F(CadastroTest, ExclusaoPerguntaSoComConfirmaexclusao)
{
    struct Caso
    {
        bool confirma;
        QString resposta;
        // Number of questions the deletion must raise, and below it the number of rows that must
        // be left.
        int perguntas;
        int restam;
    };
    // "NAO" keeps the row, "SIM" removes it, and with the setting off the row goes without a
    // question. An empty answer means that none is queued.
    for (const Caso& c : {Caso{true, "NAO", 1, 1}, Caso{true, "SIM", 1, 0}, Caso{false, "", 0, 0}}) {
        SCOPED_TRACE(QString("confirma %1 resposta %2").arg(c.confirma).arg(c.resposta).toStdString());
        // The cases share one database. The "NAO" case leaves its row behind, and without this the
        // next one would start with two suppliers.
        db->exec("delete from fornec");
        fornecedor(1, "ALFA");
        confirmaExclusao(c.confirma);
        mensagens->shown.clear();
        if (!c.resposta.isEmpty())
            mensagens->answer(c.resposta);
        auto& w = abrir();
        // Alt+E on the list grid is the keyboard way to the deletion, so the shortcut is tested
        // along with the rule.
        QTest::keyClick(w.DbgPrincipal, Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(mensagens->count(), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(mensagens->last().text, "ANA, deseja Excluir este Registro ?");
        }
        EXPECT_EQ(count("select count(*) from fornec"), c.restam);
        EXPECT_EQ(w.principal().recordCount(), c.restam);
        // The window of this case must be gone before the next round changes the table and opens
        // its own.
        delete janela.data();
    }
}

TEST_F(CadastroTest, TeclaInsertSemDireitoNaoMudaNada)
{
    fornecedor(1, "ALFA");
    EstadoVariaveis().ListaDireitos.removeAll("aeiincluirfornec");
    auto& w = abrir();
    EXPECT_FALSE(w.BtIncluir->isEnabled());
    w.DbgPrincipal->setFocus();
    // Without the right the key is simply ignored. Unlike a refused edit, it shows no message and
    // raises no abort.
    QTest::keyClick(w.DbgPrincipal, Qt::Key_Insert);
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.principal().recordCount(), 1);
    EXPECT_TRUE(mensagens->shown.empty());

    // The right comes back while no window is open, so the second window is built with it. The
    // reference `w` is dead from here on.
    delete janela.data();
    EstadoVariaveis().ListaDireitos << "aeiincluirfornec";
    auto& outra = abrir();
    QTest::keyClick(outra.DbgPrincipal, Qt::Key_Insert);
    EXPECT_EQ(outra.principal().state(), State::Insert);
}

// Esc closes the window only from Browse. During an edit it must not, whether the key reaches the
// grid or one of the edit boxes, or typed data would be lost.
TEST_F(CadastroTest, EscDuranteEdicaoNaoFecha)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    w.AlterarClick();
    QTest::keyClick(w.DbgPrincipal, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.EdNome, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.CancelarClick();
    QTest::keyClick(w.DbgPrincipal, Qt::Key_Escape);
    // Closing may hide the window or destroy it. The pointer is tested before isVisible() so that
    // both count as closed.
    EXPECT_FALSE(janela && janela->isVisible());
}

TEST_F(CadastroTest, FiltroEDepoisTituloMantemOFiltroECarregaNoMaximo500)
{
    QStringList linhas;
    // Ids 1 to 560 are in SANTOS and 561 to 620 in ITU. Both the filtered and the full set exceed
    // 500, so the limit shows in either case.
    for (int i = 1; i <= 620; ++i)
        linhas
            << QString("(%1,'F%2','%3')").arg(i).arg(i, 4, 10, QChar('0')).arg(i <= 560 ? "SANTOS" : "ITU");
    db->exec("insert into fornec (id_fornecedor,Fantasia,Cidade) values " + linhas.join(','));
    auto& w = abrir();
    // Opening loads all 620 rows; the limit of 500 comes in only with the sort by a column title.
    EXPECT_EQ(w.principal().recordCount(), 620);

    w.FiltroOffClick();
    // The city is typed in lower case, yet the description and the SQL below carry SANTOS.
    QTest::keyClicks(w.FiltroCidade, "santos");
    QTest::keyClick(w.FiltroCidade, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.principal().recordCount(), 560);
    EXPECT_EQ(w.windowTitle(), "560 Fornecedore(s)");
    EXPECT_EQ(w.descricaoFiltro(), "Cidade: SANTOS");

    const int coluna = IndiceColuna(w.DbgPrincipal, "id_fornecedor");
    // A column that is not found must stop the test here, before its index is handed to
    // TituloClick().
    ASSERT_GE(coluna, 0);
    w.TituloClick(coluna);
    EXPECT_EQ(w.principal().sql(),
              "select * from fornec where Cidade='SANTOS' order by id_fornecedor limit 0,500");
    EXPECT_EQ(w.principal().recordCount(), 500);
    w.principal().last();
    EXPECT_EQ(w.principal().fieldByName("Cidade").asString(), "SANTOS");

    // Dropping the filter brings back all 620 rows. The next title click must then build its SQL
    // without the `where` and apply the limit again.
    w.CancelaFiltroClick();
    EXPECT_EQ(w.windowTitle(), "620 Fornecedores");
    w.TituloClick(coluna);
    EXPECT_EQ(w.principal().sql(), "select * from fornec order by id_fornecedor limit 0,500");
    EXPECT_EQ(w.principal().recordCount(), 500);
}

TEST_F(CadastroTest, ListaDeEmailPulaLinhasSemEnderecoEGravaNaPastaTxt)
{
    fornecedor(1, "ALFA", "alfa@x.com");
    fornecedor(2, "BETA");
    fornecedor(3, "GAMA", "gama@x.com");
    auto& w = abrir();
    // Record numbers start at 1 and grid rows at 0, so record 2 is row 1.
    w.principal().setRecNo(2);
    ASSERT_EQ(w.DbgPrincipal->currentIndex().row(), 1);
    QList<int> linhasDaGrade;
    // Building the list walks through every record. This slot notes each row the grid moves to
    // meanwhile, and comparing only the final position would miss a jump there and back.
    const auto seguir =
        QObject::connect(w.DbgPrincipal->selectionModel(), &QItemSelectionModel::currentRowChanged,
                         [&](const QModelIndex& i) { linhasDaGrade << i.row(); });
    // BETA has no address and leaves no trace, not even an empty entry. Each entry ends in a
    // semicolon, the last one too.
    EXPECT_EQ(TextoListaEmail(w.principal(), "Fantasia", "Email"), "ALFA<alfa@x.com>;GAMA<gama@x.com>;");
    QObject::disconnect(seguir);
    EXPECT_EQ(w.principal().recNo(), 2);
    EXPECT_TRUE(linhasDaGrade.isEmpty()) << "the grid followed the walk through the list";
    EXPECT_EQ(w.DbgPrincipal->currentIndex().row(), 1);

    w.ListaEmailClick();
    EXPECT_TRUE(Abortou([&] { w.SigaListaEmailClick(); })) << "a blank name is refused";
    EXPECT_TRUE(mensagens->saw("você deve colocar um nome da lista que será Gerada"));
    // This name would lead one folder up, out of `txt`, so it is refused just as the blank one is.
    w.NomeLista->setText("../fora");
    EXPECT_TRUE(Abortou([&] { w.SigaListaEmailClick(); })) << "the list stays in the txt folder";
    w.NomeLista->setText("clientes");
    w.SigaListaEmailClick();
    QFile f(pasta.path() + "/txt/clientes.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "ALFA<alfa@x.com>;GAMA<gama@x.com>;");
    EXPECT_EQ(mensagens->last().text,
              "ANA, Arquivo [clientes.txt] Gerado na Pasta [" + pasta.path() + "/txt] !!!");
    EXPECT_FALSE(w.PnListaEmail->isVisible());

    // A disk that fills before the list is written whole: no "Gerado".
    w.ListaEmailClick();
    bool abortou = false;
    {
        // The full disk lasts only for this block, and the checks run after it is over. The name
        // box is not filled again: the message expected below relies on "clientes" still being
        // there.
        DiscoCheio disco(16);
        abortou = Abortou([&] { w.SigaListaEmailClick(); });
    }
    EXPECT_TRUE(abortou);
    EXPECT_TRUE(mensagens->last().text.contains("não foi possível gravar o Arquivo [clientes.txt]"))
        << mensagens->last().text.toStdString();
}

TEST_F(CadastroTest, DataComAMascaraVaziaGravaNulo)
{
    db->exec("insert into fornec (id_fornecedor,Fantasia,Fundacao) values (1,'ALFA','2019-05-06')");
    auto& w = abrir();
    EXPECT_EQ(w.EdFundacao->text(), "06/05/2019");
    w.AlterarClick();
    w.EdFundacao->clear();
    // Blanks between the two slashes are what an untouched mask looks like. They count as no date,
    // so the old 2019-05-06 becomes null without a message.
    QTest::keyClicks(w.EdFundacao, "  /  /    ");
    w.GravarClick();
    EXPECT_EQ(value("select coalesce(Fundacao,'nulo') from fornec"), "nulo");
    EXPECT_TRUE(mensagens->shown.empty());

    // A date that cannot be read is told and emptied, never stored as garbage.
    w.AlterarClick();
    // Neither the typing nor the save aborts here, unlike with a missing name: the message is
    // shown and the save goes on with an empty date.
    QTest::keyClicks(w.EdFundacao, "45/45/2020");
    w.GravarClick();
    EXPECT_TRUE(mensagens->saw("Data Invalida !!!"));
    EXPECT_EQ(value("select coalesce(Fundacao,'nulo') from fornec"), "nulo");
}

TEST_F(CadastroTest, BuscaLocalizaPeloInicioDoNome)
{
    fornecedor(1, "ALFA");
    fornecedor(2, "BETA");
    auto& w = abrir();
    w.PesquisarClick();
    // The search ignores case and needs only the beginning of the name: "be" finds BETA. Return
    // runs it and hides the panel.
    QTest::keyClicks(w.EdCliente, "be");
    QTest::keyClick(w.EdCliente, Qt::Key_Return);
    EXPECT_EQ(w.principal().fieldByName("Fantasia").asString(), "BETA");
    EXPECT_FALSE(w.PnPesquisar->isVisible());
    w.EdCliente->setText("ZZ");
    w.SigaPesquisarClick();
    EXPECT_TRUE(mensagens->saw("não foi localizado nada parecido"));
}

// GravarRegistro() is called directly so that the test can pass a cascade of its own. The
// quotation it inserts must vanish together with the supplier, which holds only if both are
// written in one transaction, and the error must still reach the caller.
TEST_F(CadastroTest, GravacaoECascataNumaSoTransacao)
{
    auto& w = abrir();
    w.IncluirClick();
    w.principal().fieldByName("Fantasia").setAsString("ALFA");
    // A cascade that fails after writing takes the row with it.
    EXPECT_THROW(GravarRegistro(w.principal(), "fornec", true,
                                [](const QString&) {
                                    ExecutaSql("insert into cotacao (Fornecedor) values ('ALFA')");
                                    throw std::runtime_error("falhou");
                                }),
                 std::runtime_error);
    EXPECT_EQ(count("select count(*) from fornec"), 0);
    EXPECT_EQ(count("select count(*) from cotacao"), 0);
}

// The server writes the new record but the reply to its commit never arrives.
TEST_F(CadastroTest, GravacaoComRespostaPerdidaDizOQueHouveENaoGravaDuasVezes)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    auto& w = abrir();
    w.IncluirClick();
    QTest::keyClicks(w.EdFantasia, "ALFA");
    // The proxy comes in only after the window is open and the name typed, so the fault hits the
    // save alone.
    TcpProxy proxy(TestServerPort());
    PointRedeThroughProxy(proxy);
    proxy.dropReplyTo("COMMIT");
    // With new connections refused as well, the window cannot go back and ask whether the row was
    // written, and has to say that it does not know.
    proxy.refuseConnections(1000);

    EXPECT_THROW(w.GravarClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não foi possível saber se o registro foi gravado"));
    EXPECT_TRUE(mensagens->saw("a nova tentativa não grava duas vezes"));
    EXPECT_EQ(w.principal().state(), State::Insert) << "what was typed stays on the screen";

    // Connections pass again, so the second save can find out that the first one was committed and
    // report it instead of inserting.
    proxy.refuseConnections(0);
    mensagens->shown.clear();
    w.GravarClick();
    EXPECT_TRUE(mensagens->saw("o registro já tinha sido gravado"));
    EXPECT_EQ(count("select count(*) from fornec"), 1) << "the second try writes no second row";
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.principal().fieldByName("Fantasia").asString(), "ALFA");
}

TEST_F(CadastroTest, SairDoUltimoCampoGravaEVoltaParaAGrade)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    w.AlterarClick();
    QTest::keyClicks(w.EdEmail, "alfa@x.com");
    w.EdEmail->clearFocus();
    // The signal is emitted by hand, after the focus has left the box, to stand for the user
    // leaving the last field of the form.
    emit w.EdEmail->editingFinished();
    EXPECT_EQ(value("select Email from fornec"), "alfa@x.com");
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.gradeAtual(), w.DbgPrincipal);
    EXPECT_EQ(w.gradeAtual()->currentIndex().column(), 0);
}

// The list grid types every column but the row's key and the registry's number, which the
// detail rows (a supplier's contacts and evaluations) follow: the save alone gives that number.
TEST_F(CadastroTest, GradeNaoDigitaOCodigoDoRegistroNemAChave)
{
    fornecedor(5, "BETA");
    auto& w = abrir();
    auto* m = w.DbgPrincipal->model();
    ASSERT_EQ(m->rowCount(), 1);
    struct Caso
    {
        const char* coluna;
        bool digitavel;
    };
    for (const Caso& k : {Caso{"recno", false}, Caso{"id_fornecedor", false}, Caso{"fantasia", true},
                          Caso{"nome", true}, Caso{"empresa", true}}) {
        SCOPED_TRACE(k.coluna);
        const int coluna = IndiceColuna(w.DbgPrincipal, k.coluna);
        ASSERT_GE(coluna, 0);
        // The test of the flag yields a set of flags, and the cast turns it into a plain yes or no
        // to compare with the case.
        EXPECT_EQ(bool(m->flags(m->index(0, coluna)) & Qt::ItemIsEditable), k.digitavel);
    }
}

// The registry's card listing heads its pages with the company's logo and full name, as every
// listing does.
TEST_F(CadastroTest, ListagemAnaliticaTrazOLogoEONomeDaEmpresa)
{
    fornecedor(1, "ACME", "acme@x.com");
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::green);
    EstadoVariaveis().EmpresaLogo = logo;
    Settings().set("Empresa", "FARMACIA MODELO LTDA");
    auto& w = abrir();
    w.ImprimirClick();
    w.CbTipoListagem->setCurrentText("Listagem Analítica");
    // A combo that is not editable ignores a text it does not hold. Without this check the test
    // could go on and print another listing.
    ASSERT_EQ(w.CbTipoListagem->currentText(), "Listagem Analítica");
    w.SigaImprimirClick();
    // The logo and the company name are global. They are put back before the first ASSERT, since a
    // failed one leaves the test at once and would hand them on to the next tests.
    EstadoVariaveis().EmpresaLogo = QImage();
    Settings().set("Empresa", QString());
    ASSERT_FALSE(PreImprime.isNull());
    ASSERT_TRUE(PreImprime->relatorio());
    const auto& paginas = PreImprime->relatorio()->pages;
    ASSERT_FALSE(paginas.empty());
    QStringList textos;
    bool comLogo = false;
    for (const report::PreparedItem& item : paginas.front().items) {
        textos << item.text;
        // One picture with content anywhere on the first page is enough; an empty picture frame
        // does not count.
        comLogo |= item.kind == report::ElementKind::Picture && !item.picture.isNull();
    }
    // `paginas` refers into the report this window holds, so texts and flag are collected first
    // and `paginas` must not be used after this line.
    delete PreImprime.data();
    EXPECT_TRUE(textos.contains("FARMACIA MODELO LTDA")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("ACME")) << textos.join('|').toStdString();
    EXPECT_TRUE(comLogo);
}
