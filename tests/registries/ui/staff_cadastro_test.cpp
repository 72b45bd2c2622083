/*
 * Drives the staff registry window, TCadastroVendedor, through its handlers and through simulated
 * keys and clicks, then checks database rows, dataset states and the messages shown. The usual
 * path is to insert people with pessoa, set the user's rights with direitos, open the window with
 * abrir, act, and read back with value or count. Rights, tables and answers are global state
 * shared with the window, so they are set before the step that reads them, and a test that needs
 * other rights deletes the window and opens a new one. Dialogs and questions are scripted ahead of
 * the gesture that brings them up. Refusals surface as an abort, caught by Abortou, plus a
 * recorded text.
 */
#include "registries/staff/direitos_editor.h"
#include "registries/ui/cliente_fixture.h" // PdfTexto
#include "registries/ui/staff/cadastro_vendedor.h"
#include "registries/ui/staff/complementar_memo.h"
#include "registries/ui/staff/despesas_funcionario.h"
#include "registries/ui/staff/icones_pessoa.h"
#include "registries/ui/staff_fixture.h"
#include "schema/direitos_usuario.h"

#include "core/services/mensagem.h"
#include "core/session/login_rules.h"
#include "core/session/rights_checks.h"
#include "core/text/password_transform.h"
#include "platform/ui/progress_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/qv_foto.h"

#include "support/sessao_esperando.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

#include <QCalendarWidget>
#include <QClipboard>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

using State = Dataset::State;

// Fixture that holds one registry window at a time and two global settings the window depends on:
// the list of known rights and the system folder. The tests do their own clean-up of further
// globals they replace, such as the photo chooser or the help menu.
class StaffCadastroTest : public StaffTest
{
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // for here; otherwise the lines below would run without what the base was to prepare.
        if (IsSkipped())
            return;
        // Files the window writes below the system folder, such as the e-mail list in txt, land in
        // a temporary directory that goes away with the fixture.
        PastaSistema = pasta.path();
        lista = EstadoVariaveis().SenhaBase;
        // Two rights in one branch, keyed vendaver and vendaincluir. The tests on rights rely on
        // exactly this pair: granting everything gives a count of 2 in vensenblob, and toggling
        // one of them leaves 1. The former list is kept in lista and put back in TearDown.
        EstadoVariaveis().SenhaBase = {"[Estoque]<Movimento>(Venda)|Ver!{vendaver}",
                                       "[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}"};
        // A broad default set. A test about a refusal replaces it before opening the window, since
        // direitos overwrites the list and does not add to it.
        direitos({"vendedorincluir", "vendedoralterar", "vendedorexcluir", "vendedorimprimir",
                  "vendedorcomplementover", "vendedorcomplementoalterar", "vendedoroperacionalver",
                  "vendedoroperacionalalterar", "vendedorobservacaover", "vendedorobservacaoalterar",
                  "vendedorfotoalterar", "vendedorempresaalterar", "vendedorpontoeletronicoalterar",
                  "vendedorinternetalterar", "utilitariodireitos"});
    }
    void TearDown() override
    {
        // The window goes first, while the globals it works with still hold the test's values.
        // When the test has deleted it already, the QPointer is null and the delete does nothing.
        delete janela.data();
        EstadoVariaveis().SenhaBase = lista;
        StaffTest::TearDown();
    }
    void direitos(const QStringList& chaves) { EstadoVariaveis().ListaDireitos = chaves; }
    // Opens the registry with no filter argument and returns the window. The QPointer does not own
    // it, so a test that opens a second one deletes the first with janela.data() beforehand;
    // references taken from the earlier call are dead from then on.
    TCadastroVendedor& abrir()
    {
        janela = new TCadastroVendedor;
        janela->EditarFuncionario();
        return *janela;
    }
    // Collects the names in the order of the list by walking the window's own dataset, so the
    // cursor is left at the end. A test that needs a particular person afterwards has to position
    // the dataset again.
    QStringList nomesLista(TCadastroVendedor& w)
    {
        QStringList nomes;
        Dataset& v = w.principal();
        for (v.first(); !v.eof(); v.next())
            nomes << v.fieldByName("nome").asString();
        return nomes;
    }

    // A QPointer because tests delete the window halfway: it turns null by itself, which keeps the
    // delete in TearDown from hitting the same window twice.
    QPointer<TCadastroVendedor> janela;
    QStringList lista;
    QTemporaryDir pasta;
};

// Opens the registry twice under different rights. The first opening shows that only people
// without a dismissal date are listed, and that the list's query carries no secret or photo
// column; whether a password exists arrives as the flag temsenha. The second opening has the right
// to alter, which is what makes the release formula readable.
TEST_F(StaffCadastroTest, AbreOsAtivosSemSenhasNemFotosNaLista)
{
    pessoa(1, "Ana", "ANA", "direitosenha='" + GerarHashSenha("X") + "',algoritimo='A+B'");
    pessoa(2, "Beto", "BETO", "demissao='2020-01-01'");
    direitos({"vendedorincluir", "utilitariodireitos"});
    auto& w = abrir();
    EXPECT_EQ(nomesLista(w), QStringList{"Ana"});
    EXPECT_EQ(w.windowTitle(), "1 Funcionário(s)");
    Dataset& v = w.principal();
    for (const char* c : {"direitosenha", "foto", "senha", "emailsenha", "algoritimo"})
        EXPECT_EQ(v.findField(c), nullptr) << c;
    EXPECT_EQ(v.fieldByName("temsenha").asInteger(), 1);
    EXPECT_TRUE(w.LbLegenda->text().contains("usuário"));
    EXPECT_FALSE(w.EdFormula->isEnabled()) << "the release formula is for who may change it";

    // The reference w ends here. The new rights need a new window, as the test compares what is
    // set up when it opens.
    delete janela.data();
    direitos({"vendedoralterar", "utilitariodireitos"});
    auto& comDireito = abrir();
    EXPECT_EQ(comDireito.EdFormula->text(), "A+B");
    comDireito.mostrarPagina("Direitos de uso no sistema");
    EXPECT_TRUE(comDireito.EdSenhaDireito->text().isEmpty()) << "the stored password is never shown";
    // The box is passed to the style along with the hint, because the mask character can be set
    // for that one widget and the application's style would then answer something else.
    EXPECT_EQ(comDireito.EdSenhaDireito->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                            comDireito.EdSenhaDireito),
              '#');
}

// The caption follows from three facts of the person: salary, login password and sector. Ana has a
// salary and no password, so she is an employee; Beto has no salary and sits in the sector
// Analise, so he is a freelancer; Caio has both salary and password, so he is employee and user.
// The trailing blanks belong to the captions and are compared exactly.
TEST_F(StaffCadastroTest, LegendaExplicaOTipoDaPessoaDaLinha)
{
    pessoa(1, "Ana", "ANA", "salario=1500");
    pessoa(2, "Beto", "BETO", "setor='Analise'");
    pessoa(3, "Caio", "CAIO", "salario=900,direitosenha='" + GerarHashSenha("X") + "'");
    auto& w = abrir();
    const struct
    {
        const char* nome;
        const char* legenda;
        const char* dica;
    } casos[] = {
        {"Ana", " Funcionário            ", "Recebe salário mas nao acessa o sistema"},
        {"Beto", " Freelancer", "sem salário definido e lotado na empresa analise"},
        {"Caio", " Funcionário + usuário      ", ""},
    };
    Dataset& v = w.principal();
    for (const auto& c : casos) {
        // Each case starts from the first row again, because the search only runs forward.
        // Stopping on the row is what makes the window show that person's caption; the assertion
        // afterwards tells a missing person from a wrong caption.
        v.first();
        while (!v.eof() && v.fieldByName("nome").asString() != c.nome)
            v.next();
        ASSERT_FALSE(v.eof()) << c.nome;
        EXPECT_EQ(w.LbLegenda->text(), QString::fromUtf8(c.legenda)) << c.nome;
        EXPECT_EQ(w.LbLegenda->toolTip(), QString::fromUtf8(c.dica)) << c.nome;
    }
}

// A refused insertion must stay open for correction. The same window first tries a nickname that
// is taken and then saves the same record under another one, without typing the name and the other
// boxes again.
TEST_F(StaffCadastroTest, InclusaoTiraNumeroDoServidorERecusaApelidoRepetido)
{
    pessoa(7, "Ana", "ANA");
    // Makes the expected number distinctive: the new person gets 31, one past the 30 in revenda,
    // and not 8, which would follow from Ana's own number 7.
    db->exec("insert into revenda (id_revenda) values (30)");
    auto& w = abrir();
    w.IncluirClick();
    EXPECT_EQ(w.principal().state(), State::Insert);
    EXPECT_EQ(w.principal().fieldByName("empresa").asString(), "LOJA");
    QTest::keyClicks(w.campo("nome"), "carla souza");
    QTest::keyClicks(w.campo("sexo"), "f");
    // Typed in small letters while the stored nickname is ANA, so the clash has to be found
    // whatever the case of the typing.
    QTest::keyClicks(w.campo("apelido"), "ana");
    QTest::keyClicks(w.campo("tipo"), "VENDEDOR");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, já existe funcionário com este apelido !!!"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(count("select count(*) from vendedor"), 1);

    // The dataset is still inserting after the refusal, so changing this one field is enough. What
    // was typed earlier is kept and saved as Carla Souza and F, from the typed "carla souza" and
    // "f".
    w.principal().fieldByName("apelido").setAsString("CARLA");
    w.GravarClick();
    EXPECT_EQ(value("select concat(id_vendedor,'|',nome,'|',sexo) from vendedor where apelido='Carla'"),
              "31|Carla Souza|F");
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(w.windowTitle(), "2 Funcionário(s)") << "the count follows the addition";
}

// One save does several things: it puts the name into capital initials, carries it to the sales
// that quote the old name, and stores the two secrets. The clock password is checked through
// SenhaConfere because what is stored is a hash and cannot be compared with the typed text.
TEST_F(StaffCadastroTest, RenomearPelaJanelaLevaONomeAosDocumentosESegredosViramHash)
{
    pessoa(1, "Ana", "ANA");
    db->exec("insert into venda (numero,vendedor) values ('VN-1','Ana')");
    auto& w = abrir();
    w.AlterarClick();
    w.principal().fieldByName("nome").setAsString("ana lucia");
    QTest::keyClicks(w.Segredos.value("senha"), "1234");
    QTest::keyClicks(w.Segredos.value("emailsenha"), "smtp-pass");
    w.GravarClick();
    EXPECT_EQ(value("select vendedor from venda"), "Ana Lucia");
    const QString ponto = value("select senha from vendedor");
    EXPECT_TRUE(SenhaConfere("1234", ponto)) << ponto.toStdString();
    EXPECT_NE(ponto, "1234");
    EXPECT_EQ(value("select emailsenha from vendedor"), "smtp-pass") << "a peer's password stays usable";
    // The box is emptied after the save, so the typed secret does not stay on the screen.
    EXPECT_TRUE(w.Segredos.value("senha")->text().isEmpty());
}

// A customer's additional salespeople follow the person's new name line by line; a name that
// only begins with the old one stays as it is.
TEST_F(StaffCadastroTest, RenomearLevaONomeAosVendedoresAdicionaisDosClientes)
{
    pessoa(1, "Ana", "ANA");
    db->exec("insert into cliente (id_cliente,fantasia,vendedoradicional) values "
             "(1,'ALFA','Ana\r\nAnabela\r\nCaio'),(2,'BETA','Anabela'),(3,'GAMA',null)");
    auto& w = abrir();
    w.AlterarClick();
    w.principal().fieldByName("nome").setAsString("ana lucia");
    w.GravarClick();
    // The line breaks are turned into slashes and null into an empty text to make the three lists
    // comparable in one string. Customer ALFA has Ana replaced on her own line only, Anabela in
    // the next line and in BETA stays whole, and GAMA's null list comes out as nothing after the
    // equals sign.
    EXPECT_EQ(value("select group_concat(fantasia,'=',replace(coalesce(vendedoradicional,''),'\r\n','/') "
                    "order by fantasia) from cliente where fantasia in ('ALFA','BETA','GAMA')"),
              "ALFA=Ana Lucia/Anabela/Caio,BETA=Anabela,GAMA=");
}

// The companies a user may see and the time clock's days hang on the nickname: a new nickname
// takes them along, while another person's rows and a save that keeps the nickname leave them
// where they are.
TEST_F(StaffCadastroTest, ApelidoNovoLevaAsEmpresasVisiveisEOPonto)
{
    pessoa(1, "Ana", "ANA");
    pessoa(2, "Bia", "BIA");
    db->exec("insert into visiemp (descricao,apelido) values ('LOJA','ANA'),('FILIAL','BIA')");
    db->exec("insert into ponto (usuario,data) values ('ANA','2026-12-01'),('BIA','2026-12-01')");
    auto& w = abrir();
    ASSERT_EQ(w.principal().fieldByName("apelido").asString(), "ANA");
    struct Caso
    {
        QString apelido, esperado;
    };
    // The nickname is stored with capital initials; the server finds it in any case.
    for (const Caso& k : {Caso{"ANA", "ANA=LOJA,BIA=FILIAL"}, Caso{"ANINHA", "Aninha=LOJA,BIA=FILIAL"}}) {
        SCOPED_TRACE(k.apelido.toStdString());
        w.AlterarClick();
        w.principal().fieldByName("apelido").setAsString(k.apelido);
        // Gives every round a real change to save. In the first round the nickname stays ANA, and
        // without this the record would hold no difference, so the round would say nothing about a
        // save that keeps the nickname.
        w.principal().fieldByName("historico").setAsString("salvo como " + k.apelido);
        w.GravarClick();
        EXPECT_EQ(value("select group_concat(apelido,'=',descricao order by apelido) from visiemp"),
                  k.esperado);
        // The expected nickname is the part of the text before the first equals sign:
        // "Aninha=LOJA,BIA=FILIAL" gives Aninha, so the time clock must list "Aninha,BIA". Bia's
        // row is there to show that other people's days are not renamed.
        EXPECT_EQ(value("select group_concat(usuario order by usuario) from ponto"),
                  k.esperado.section('=', 0, 0) + ",BIA");
    }
}

// A sale that quotes the person's name blocks the deletion, and the message lists the document.
// Once the sale is gone the same click deletes the person together with the rights rows in
// vensenblob, which would otherwise be left without an owner.
TEST_F(StaffCadastroTest, ExcluirRespeitaAsReferencias)
{
    pessoa(1, "Ana", "ANA");
    db->exec("insert into venda (numero,vendedor) values ('VN-1','Ana')");
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'vendaver','T')");
    auto& w = abrir();
    EXPECT_TRUE(Abortou([&] { w.ExcluirClick(); }));
    EXPECT_TRUE(mensagens->saw("Movimento de Estoque [VN-1]"));
    EXPECT_EQ(count("select count(*) from vendedor"), 1);
    db->exec("delete from venda");
    w.ExcluirClick();
    EXPECT_EQ(count("select count(*) from vendedor"), 0);
    EXPECT_EQ(count("select count(*) from vensenblob"), 0);
}

// Follows a person from having no rights to having a login: a click on the empty tree explains why
// it is empty, the full grant creates the two rows, a double click toggles one of them, and the
// password box stores the login password.
TEST_F(StaffCadastroTest, PaginaDeDireitosMontaAlternaEGuardaSenha)
{
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    w.mostrarPagina("Direitos de uso no sistema");
    QTest::mouseClick(w.TreeDir->viewport(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA, esse funcionário ainda não tem nenhum direito definido"));
    w.DireitoTotalClick();
    w.LbTree->setCurrentRow(GruposDireitos().indexOf("Estoque"));
    QTreeWidgetItem* ver = nullptr;
    // The tree shows captions, not keys, so the item is found by the end of its text. In the list
    // from SetUp only one caption ends that way.
    for (QTreeWidgetItemIterator it(w.TreeDir); *it; ++it)
        if ((*it)->text(0).endsWith("] Ver"))
            ver = *it;
    ASSERT_NE(ver, nullptr);
    w.ArvoreDireitosDblClick(ver);
    EXPECT_EQ(value("select group_concat(concat(nome,status) order by nome) from vensenblob"),
              "vendaincluirT,vendaverF")
        << "a fourth-level right toggles alone";
    // The parent is only a heading. After the toggle above one right is still granted, and the
    // count must remain 1, which shows that the double click on a heading does not reach down to
    // the rights below it.
    w.ArvoreDireitosDblClick(ver->parent());
    EXPECT_EQ(count("select count(*) from vensenblob where status='T'"), 1) << "a subject node has no right";

    QTest::keyClicks(w.EdSenhaDireito, "nova");
    w.BtSalvarSenhaClick();
    // The password was typed as "nova" and is accepted as "NOVA": the case of the typing does not
    // count.
    EXPECT_EQ(ConferirUsuario("ANA", "NOVA", UsoSenha::Login).resultado, Conferencia::Confere);
    EXPECT_TRUE(w.EdSenhaDireito->text().isEmpty());
    // With the box empty, saving means removing the password, and that is asked about first. The
    // scripted "NAO" has to leave the login working.
    mensagens->answer("NAO");
    w.BtSalvarSenhaClick();
    EXPECT_EQ(ConferirUsuario("ANA", "NOVA", UsoSenha::Login).resultado, Conferencia::Confere)
        << "an empty box removes the password only when confirmed";
}

// The tablet tree sits on a page every user of the registry sees: only who may edit rights
// toggles a right there, or grants, recreates, copies rights and stores a login password.
TEST_F(StaffCadastroTest, DireitosSoMudamComODireitoDeEditarDireitos)
{
    // The same two keys as in SetUp, here with the ending VM, for this test looks for them in the
    // tablet tree and not in the rights page's tree. TearDown restores the list.
    EstadoVariaveis().SenhaBase = {"[Estoque]<Movimento>(Venda)|Ver!{vendaver}      &VM",
                                   "[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}&VM"};
    pessoa(1, "Ana", "ANA");
    pessoa(2, "Bia", "BIA", "direitosenha='x'");
    // Ana starts with both rights denied and Bia with both granted, so Bia can serve later as the
    // profile to copy from and a successful copy is visible as two granted rights.
    CriarDireitosUsuario("ANA", "F");
    CriarDireitosUsuario("BIA", "T");
    const struct
    {
        const char* nome;
        bool pode;
    } casos[] = {{"without the right", false}, {"with the right", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both rounds share the database, so Ana's rights and login password are put back to
        // nothing before each. Otherwise a value left from one round could pass for a result of
        // the next.
        db->exec("update vensenblob set status='F' where id_vendedor=1");
        db->exec("update vendedor set direitosenha=null where id_vendedor=1");
        QStringList d{"vendedoralterar"};
        if (c.pode)
            d << "utilitariodireitos";
        direitos(d);
        auto& w = abrir();
        ASSERT_TRUE(w.principal().locate({"id_vendedor"}, {"1"}));
        w.mostrarPagina("Tablet / Smartphone");
        QTreeWidgetItem* ver = nullptr;
        for (QTreeWidgetItemIterator it(w.TreeTablet); *it; ++it)
            if ((*it)->text(0).endsWith("] Ver"))
                ver = *it;
        ASSERT_NE(ver, nullptr);
        // Refusals are counted at the end of the round, so the list must hold only what the calls
        // below bring up.
        mensagens->shown.clear();
        w.ArvoreDireitosDblClick(ver);
        EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=1 and status='T'"),
                  c.pode ? 1 : 0);
        // Recreating with true grants both rights, which takes the count from the single toggled
        // one to 2. Without the right it stays at 0.
        w.CriarDireitosClick(true);
        EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=1 and status='T'"),
                  c.pode ? 2 : 0);
        w.NenhumDireitoClick();
        EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=1 and status='T'"), 0);
        w.DireitoTotalClick();
        EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=1 and status='T'"),
                  c.pode ? 2 : 0);
        // The copy's question would be confirmed: only the right stops it.
        mensagens->answer("SIM");
        w.EdPerfilOrigem->setText("BIA");
        // Empties Ana's rights again just before the copy. A count of 2 afterwards can then come
        // only from Bia's profile and not from the full grant a few lines above.
        w.NenhumDireitoClick();
        (void)Abortou([&] { w.BtEscolherVendedorSigaClick(); });
        // Without the right the copy stops before its question, so the scripted "SIM" may still be
        // waiting. It is dropped here to keep it from answering a later question.
        mensagens->answers.clear();
        EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=1 and status='T'"), c.pode ? 2 : 0)
            << "the copy of a profile";
        w.EdSenhaDireito->setText("NOVA");
        w.BtSalvarSenhaClick();
        EXPECT_EQ(count("select count(*) from vendedor where id_vendedor=1 and direitosenha<>''"),
                  c.pode ? 1 : 0);
        int recusas = 0;
        for (const auto& m : mensagens->shown)
            recusas += m.text.contains("você não tem direito a usar essa função");
        // Seven calls ask for the right in each round: the double click, the recreation, the
        // removal of all rights, the full grant, the second removal, the copy and the storing of
        // the password. Without it each is refused once. A new guarded call in this loop changes
        // the number.
        EXPECT_EQ(recusas, c.pode ? 0 : 7);
        delete janela.data();
    }
}

// The number is drawn at random, so the expected password is computed from the digits the window
// shows. With 23456 the formula A*B*C*D*E+A becomes 2*3*4*5*6+2, which is 722.
TEST_F(StaffCadastroTest, FormulaDeLiberacaoTestaComONumeroSorteado)
{
    direitos({"vendedoralterar"});
    pessoa(1, "Ana", "ANA", "algoritimo='A*B*C*D*E+A'");
    auto& w = abrir();
    w.TestarFormulaClick();
    const QString n = w.LbNumero->text();
    ASSERT_EQ(n.size(), 5);
    // A zero among the digits would make the whole product zero, and this formula would be left
    // with nothing but its first digit.
    EXPECT_FALSE(n.contains('0'));
    const int d[] = {n[0].digitValue(), n[1].digitValue(), n[2].digitValue(), n[3].digitValue(),
                     n[4].digitValue()};
    EXPECT_EQ(w.LbSenha->text().toInt(), d[0] * d[1] * d[2] * d[3] * d[4] + d[0]);
    EXPECT_EQ(w.EdTransformado->text(),
              QString("%1*%2*%3*%4*%5+%1").arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3]).arg(d[4]));
    // The transformed formula stands on grey, the number and the password on yellow.
    EXPECT_TRUE(w.EdTransformado->styleSheet().contains("silver"));
    for (QLabel* valor : {w.LbNumero, w.LbSenha})
        EXPECT_TRUE(valor->styleSheet().contains("yellow")) << valor->objectName().toStdString();
}

// Checks the function that adds a note and then the dialog built on it. The new note goes in front
// as "[ date - user ] text", then a line break, the old text and another line break. With old text
// A the result is the note's line followed by A's line; with none, the note is followed by an
// empty line.
TEST_F(StaffCadastroTest, MemoComplementarPoeANotaNaFrente)
{
    pessoa(1, "Ana", "ANA", "observacao='A'");
    pessoa(2, "Bia", "BIA");
    const QString r1 = value("select recno from vendedor where id_vendedor=1");
    const QString r2 = value("select recno from vendedor where id_vendedor=2");
    // The apostrophe in the note has to reach the column as typed, so the text must not end the
    // string in the statement that writes it.
    EXPECT_TRUE(ComplementarMemo("vendedor", "observacao", r1, "it's ok", "ANA", "01/03/2025 10:00:00"));
    EXPECT_EQ(value("select observacao from vendedor where id_vendedor=1"),
              "[ 01/03/2025 10:00:00 - ANA ] it's ok\r\nA\r\n");
    EXPECT_TRUE(ComplementarMemo("vendedor", "observacao", r2, "x", "ANA", "d"));
    EXPECT_EQ(value("select observacao from vendedor where id_vendedor=2"), "[ d - ANA ] x\r\n\r\n");
    // A note of blanks only is refused, and so is a table name that is more than a plain name.
    // Both return false and leave the row alone, as the dialog's result below confirms: the
    // earlier note directly follows the new one.
    EXPECT_FALSE(ComplementarMemo("vendedor", "observacao", r2, "   ", "ANA", "d"));
    EXPECT_FALSE(ComplementarMemo("vendedor;drop table x", "observacao", r2, "y", "ANA", "d"));

    TFrmComplementarMemo memo;
    EXPECT_EQ(memo.windowTitle(), "Complementar observação livre");
    // The dialog learns its table, column and row here. Before this call it only has its default
    // title.
    memo.Preparar("vendedor", "observacao", r2, "Complementar histórico do financeiro");
    EXPECT_EQ(memo.windowTitle(), "Complementar histórico do financeiro");
    memo.MemoDestino->setPlainText("segunda");
    memo.BtSigaClick();
    EXPECT_TRUE(memo.resultado());
    EXPECT_TRUE(
        value("select observacao from vendedor where id_vendedor=2").contains("- ANA ] segunda\r\n[ d"));
}

// Another workstation adds its note to the same row while this one confirms its own: this one
// waits for the other's row lock and puts its note in front of the other's, which is kept.
TEST_F(StaffCadastroTest, MemoComplementarGuardaANotaDeOutraEstacao)
{
    pessoa(1, "Ana", "ANA", "observacao='A'");
    const QString recno = value("select recno from vendedor where id_vendedor=1");
    // The number of the connection that ComplementarMemo will write through. The other thread
    // needs it to see on the server when exactly this session is held up by the lock.
    const QString sessao =
        QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or(QString());
    std::promise<void> pronta;
    // Both flags are written in one thread and read in the other, hence atomic. terminou says that
    // this side is done, esperou that the wait was really observed.
    std::atomic<bool> terminou{false}, esperou{false};
    QString falhaDaOutra;
    // Plays the other workstation on a connection of its own. It must not use the assertions'
    // shared text before the join, so a failure is noted in falhaDaOutra and reported by the main
    // thread.
    std::jthread outra([&] {
        bool avisada = false;
        try {
            const auto c = db->connect();
            c->execute("start transaction");
            c->execute("update vendedor set observacao=concat('[ d - BIA ] dela\r\n',observacao,'\r\n') "
                       "where recno=" +
                       recno);
            // Signalled only after the update, when the row lock is already held. Signalled
            // earlier, the main thread could write first and the test would no longer show any
            // waiting.
            pronta.set_value();
            avisada = true;
            // The commit is held back until the main session is seen waiting, so the two writes
            // overlap in every run and not just by luck of timing. The flag terminou goes along so
            // that the watch can end if that side finishes without waiting.
            esperou = SessaoEsperando(*db, sessao, terminou);
            c->execute("commit");
        } catch (const std::exception& e) {
            falhaDaOutra = QString::fromUtf8(e.what());
            // A promise can be fulfilled only once. If the failure came before the signal it has
            // to be given now, or the main thread would wait for ever; if it came later, a second
            // signal would throw.
            if (!avisada)
                pronta.set_value();
        }
    });
    // Declared after the thread, and so destroyed before it. When the test is left early, the flag
    // is up by the time the thread's destructor joins; in the other order the join could wait for
    // a flag nobody sets.
    const struct Fim
    {
        std::atomic<bool>& terminou;
        ~Fim() { terminou = true; }
    } fim{terminou};
    pronta.get_future().wait();
    EXPECT_TRUE(ComplementarMemo("vendedor", "observacao", recno, "minha", "ANA", "e"));
    terminou = true;
    // Joins before falhaDaOutra is read, because that string has no lock of its own and the other
    // thread may still be writing it.
    outra.join();
    EXPECT_TRUE(falhaDaOutra.isEmpty()) << falhaDaOutra.toStdString();
    EXPECT_TRUE(esperou);
    // Built in two steps. The other station turns A into its own line, A and a line break; this
    // one then puts its line in front of all that and adds one more break, which explains the two
    // breaks at the end. Had it used the text from before the wait, the line from BIA would be
    // lost.
    EXPECT_EQ(value("select observacao from vendedor where id_vendedor=1"),
              "[ e - ANA ] minha\r\n[ d - BIA ] dela\r\nA\r\n\r\n");
}

// The e-mail list takes its people from the grid as filtered, not from the table. Of the three,
// Joao passes the filter but has no address, and Maria Jo has an address but only contains the
// text, so one entry is left in the file.
TEST_F(StaffCadastroTest, FiltroEListaDeEmailSeguemAGrade)
{
    pessoa(1, "Joana", "JOANA", "email='jo@x.com'");
    pessoa(2, "Joao", "JOAO");
    pessoa(3, "Maria Jo", "MARIA", "email='m@x.com'");
    auto& w = abrir();
    w.filtro("EdFiltroNome")->setText("Jo");
    w.SigaFiltroClick();
    EXPECT_EQ(nomesLista(w), (QStringList{"Joana", "Joao"})) << "names that begin with the text";
    EXPECT_EQ(w.descricaoFiltro(), "(Ativos)");
    w.NomeLista->setText("equipe");
    w.SigaListaEmailClick();
    QFile arquivo(PastaSistema + "/txt/equipe.txt");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), "Joana<jo@x.com>;");
}

// Goes through both pages that link things to a person. The same Incluir, Gravar and Cancelar
// handlers serve the activities and the companies: the page in front decides which dataset they
// act on.
TEST_F(StaffCadastroTest, AtividadesEEmpresasDaPessoaComSuasRecusas)
{
    direitos({"vendedoralterar", "vendedorincluir", "vendedoratividadeacesso", "vendedoratividadeincluir",
              "vendedorempresaver", "vendedorempresaalterar"});
    pessoa(1, "Ana", "ANA", "id_setor=4");
    // Activities 10 and 11 belong to Ana's sector 4, and 12 to sector 9. The difference matters
    // for the import, which goes by sector, while linking by hand is free to take 12.
    db->exec("insert into icatividade (recno,nomeatividade,descricaoatividade,id_setor) values "
             "(10,'Abrir loja','Chaves',4),(11,'Fechar caixa','Conferir',4),(12,'Outra','',9)");
    db->exec("insert into vendedoratividade (id_vendedor,id_atividade) values (1,10)");
    auto& w = abrir();
    w.mostrarPagina("Atividades");
    EXPECT_EQ(w.atividades().recordCount(), 1);
    EXPECT_EQ(w.MemoRotina->toPlainText(), "Chaves");

    // Two refusals with different ends. A link without an activity is discarded, so the next
    // insertion starts without a cancel; a duplicate stays open for correction and needs the
    // CancelarClick below before the import can run.
    w.IncluirClick();
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); })) << "a link without its activity is dropped";
    EXPECT_EQ(count("select count(*) from vendedoratividade"), 1);
    w.IncluirClick();
    w.atividades().fieldByName("id_atividade").setAsString("10");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, já existe essa atividade associada a este funcionário verifique !!!"));
    w.CancelarClick();

    w.BtImportarSetorClick();
    EXPECT_EQ(value("select group_concat(id_atividade order by id_atividade) from vendedoratividade"),
              "10,11")
        << "the sector's activities not yet linked, nothing else";
    w.IncluirClick();
    w.atividades().fieldByName("id_atividade").setAsString("12");
    w.GravarClick();
    EXPECT_EQ(value("select group_concat(concat(id_vendedor,':',id_atividade) order by id_atividade) from "
                    "vendedoratividade"),
              "1:10,1:11,1:12");

    w.mostrarPagina("Empresa Acessível");
    w.IncluirClick();
    // The nickname is filled in by the window, since it ties the company row to the person. The
    // user only has to give the company, and a blank one is refused with the insertion still open.
    EXPECT_EQ(w.empresas().fieldByName("apelido").asString(), "ANA");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("Nome da Empresa não pode ficar em Branco"));
    w.empresas().fieldByName("descricao").setAsString("LOJA");
    w.GravarClick();
    EXPECT_EQ(value("select concat(descricao,'|',apelido) from visiemp"), "LOJA|ANA");
}

// Replaces the picture chooser with a function that returns a painted image, so no dialog opens. A
// photo must have exactly the size of its box: 48 by 48 is stored, while 60 by 60 offered to the
// box of 32 is not. The signature takes 120 by 40 and becomes null when cleared.
TEST_F(StaffCadastroTest, FotosNoTamanhoCertoEAssinatura)
{
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    auto& escolher = TFrmQvFoto::EscolherFoto();
    // The chooser is shared by the whole program and outlives the test. The one kept here must go
    // back at the end, also because the replacement refers to the local variable tamanho.
    const auto anterior = escolher;
    QSize tamanho(48, 48);
    // Captured by reference, so assigning a new size later changes the next picture without
    // replacing the function.
    escolher = [&tamanho](const QString&) {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        return FotoEscolhida{imagem, {}, true};
    };
    w.CarregarFoto(48);
    EXPECT_EQ(count("select count(*) from vendedor where foto48x48 is not null and length(foto48x48)>0"), 1);
    EXPECT_FALSE(w.Fotos.value(48)->pixmap().isNull());
    tamanho = QSize(60, 60);
    w.CarregarFoto(32);
    EXPECT_EQ(count("select count(*) from vendedor where foto32x32 is not null and length(foto32x32)>0"), 0)
        << "a picture of another size is refused";

    tamanho = QSize(120, 40);
    w.CapturarAssinaturaClick();
    EXPECT_EQ(count("select count(*) from vendedor where length(assinatura)>0"), 1);
    w.LimparAssinaturaClick();
    EXPECT_EQ(count("select count(*) from vendedor where assinatura is null"), 1);
    escolher = anterior;
}

// Reading the notes and changing the record do not let a user add a note, change the photos, the
// companies the person may see, the time-clock or the internet page: each asks its own right, and
// without it nothing is opened or written.
TEST_F(StaffCadastroTest, NotaFotosEmpresasEPaginasPedemSeusDireitos)
{
    pessoa(1, "Ana", "ANA", "observacao='A'");
    auto& escolher = TFrmQvFoto::EscolherFoto();
    const auto anterior = escolher;
    escolher = [](const QString&) {
        QImage imagem(QSize(48, 48), QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        return FotoEscolhida{imagem, {}, true};
    };
    struct Caso
    {
        const char* nome;
        QStringList direitos;
        bool nota, foto, empresas;
    } casos[] = {
        {"record only", {}, false, false, false},
        {"notes", {"vendedorobservacaoalterar"}, true, false, false},
        {"photos", {"vendedorfotoalterar"}, false, true, false},
        {"companies and pages",
         {"vendedorempresaalterar", "vendedorpontoeletronicoalterar", "vendedorinternetalterar"},
         false,
         false,
         true},
    };
    // These rights stay the same in every round: they let the user open the pages and change the
    // record. Each case adds only its own, so an effect can be traced to the right under test.
    const QStringList ver = {"vendedoralterar", "vendedorobservacaover", "vendedorempresaver",
                             "vendedorpontoeletronicover", "vendedorinternetver"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update vendedor set foto48x48=null where id_vendedor=1");
        db->exec("delete from visiemp");
        direitos(ver + c.direitos);
        auto& tela = abrir();
        tela.mostrarPagina("Observações");
        mensagens->shown.clear();
        auto* incluir = tela.findChild<QPushButton*>("BtIncluirObs");
        ASSERT_TRUE(incluir);
        EXPECT_EQ(incluir->isEnabled(), c.nota);
        int aberturas = 0;
        // The script for the dialog is set only when the dialog is expected. Set in the other
        // rounds too, it would never be used there and could act in a later one.
        if (c.nota)
            dialogos.whenOpened<TFrmComplementarMemo>([&](TFrmComplementarMemo& m) {
                ++aberturas;
                m.reject();
            });
        // Called directly even when the button is disabled, so the test covers the check inside
        // the handler and not just the look of the button.
        tela.BtIncluirObsClick();
        EXPECT_EQ(aberturas, c.nota ? 1 : 0);
        tela.CarregarFoto(48);
        EXPECT_EQ(count("select count(*) from vendedor where length(foto48x48)>0"), c.foto ? 1 : 0);
        // One refusal for each of the two the user may not do.
        int recusas = 0;
        for (const auto& m : mensagens->shown)
            recusas += m.text.contains("você não tem direito a usar essa função");
        // Adds one for a refused note and one for a refused photo: 2 for "record only", 1 for
        // "notes" and 1 for "photos".
        EXPECT_EQ(recusas, int(!c.nota) + int(!c.foto));

        tela.mostrarPagina("Empresa Acessível");
        EXPECT_EQ(tela.findChild<QPushButton*>("BtIncluirEmpresa")->isEnabled(), c.empresas);
        EXPECT_EQ(Abortou([&] { tela.BtIncluirEmpresaClick(); }), !c.empresas);
        if (c.empresas) {
            tela.empresas().fieldByName("descricao").setAsString("LOJA");
            tela.GravarClick();
        }
        EXPECT_EQ(count("select count(*) from visiemp"), c.empresas ? 1 : 0);
        for (const char* p : {"Ponto Eletrônico", "Internet"})
            EXPECT_EQ(tela.pagina(p)->isEnabled(), c.empresas) << p;
        delete janela.data();
    }
    escolher = anterior;
}

// Opens with a name filter and the name of a field. The filter "pe" finds Perfil Caixa whatever
// the case and leaves Paulo out; the field senha leads to the page that holds it.
TEST_F(StaffCadastroTest, ModeloPerdeASenhaEAberturaPorNomeVaiAPaginaPedida)
{
    direitos({"vendedoralterar", "vendedorinternetver", "utilitariodireitos"});
    pessoa(1, "Perfil Caixa", "CAIXA", "direitosenha='" + GerarHashSenha("X") + "'");
    pessoa(2, "Paulo", "PAULO");
    janela = new TCadastroVendedor;
    janela->EditarFuncionario("pe", nullptr, "senha");
    auto& w = *janela;
    EXPECT_EQ(nomesLista(w), QStringList{"Perfil Caixa"}) << "the name filter begins with the text";
    EXPECT_EQ(w.Pagina->tabText(w.Pagina->currentIndex()), "Internet");
    w.AlterarClick();
    w.principal().fieldByName("tipousuario").setAsString("MODELO");
    w.GravarClick();
    // In SQL a concatenation with null is null, so the text "MODELO|" also shows that the password
    // was stored as an empty string and not as null.
    EXPECT_EQ(value("select concat(tipousuario,'|',direitosenha) from vendedor where id_vendedor=1"),
              "MODELO|")
        << "a model user is a profile to copy and never logs in";
}

// Covers three kinds of choice box: sectors read from a table with their key, the fixed list of
// disabilities, and functions offered in a drop-down query. Each choice is followed through to the
// field or the saved row.
TEST_F(StaffCadastroTest, SetoresDaTabelaEListasDosCodigos)
{
    tabelas({"funcao", "profissao"});
    for (const char* t : {"setor", "funcao", "estado"})
        db->exec(QString("delete from ") + t);
    // VENDAS is there twice, under the keys 4 and 6, to show that the box lists a name once. CAIXA
    // has the key 5, the value expected in id_setor after it is chosen.
    db->exec("insert into setor (recno,descricao) values (4,'VENDAS'),(5,'CAIXA'),(6,'VENDAS')");
    db->exec("insert into funcao (descricao) values ('GERENTE'),('BALCONISTA')");
    pessoa(1, "Ana", "ANA", "setor='VENDAS',id_setor=4");
    auto& w = abrir();
    QStringList setores;
    for (int i = 0; i < w.CbSetor->count(); ++i)
        setores << w.CbSetor->itemText(i);
    setores.removeAll({});
    EXPECT_EQ(setores, QStringList({"CAIXA", "VENDAS"})) << "the table's sectors, each once";
    EXPECT_EQ(w.CbSetor->currentText(), "VENDAS") << "the record's sector stays shown";

    // The choice is made without AlterarClick, so the window asks before it starts the edit. The
    // answer has to be waiting by then.
    mensagens->answer("SIM");
    w.mostrarPagina("Operacional");
    // The signal is raised by hand because selecting an item from code does not raise it; in Qt it
    // stands for a choice made by the user.
    w.CbSetor->activated(w.CbSetor->findText("CAIXA"));
    EXPECT_EQ(w.principal().fieldByName("id_setor").asString(), "5") << "the key follows the sector";
    w.GravarClick();
    EXPECT_EQ(value("select concat(setor,'|',id_setor) from vendedor"), "CAIXA|5");

    // The health box offers the kinds of disability, and the one chosen is saved.
    QStringList saude;
    for (int i = 0; i < w.CbSituacaoSaude->count(); ++i)
        saude << w.CbSituacaoSaude->itemText(i);
    EXPECT_EQ(saude, QStringList({"NORMAL", "AUDITIVO", "FISICO", "MENTAL", "MULTIPLO", "VISUAL"}));
    mensagens->answer("SIM");
    w.mostrarPagina("Complemento");
    w.CbSituacaoSaude->activated(w.CbSituacaoSaude->findText("VISUAL"));
    EXPECT_EQ(w.campo("situacaosaude")->text(), "VISUAL");
    w.GravarClick();
    EXPECT_EQ(value("select situacaosaude from vendedor"), "VISUAL");

    // The function box drops the functions of table `funcao` down.
    w.AlterarClick();
    // The focus event is sent straight to the box, so the drop-down appears even if the test's
    // window is not the active one on the desktop.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.campo("tipo"), &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 2);
    ASSERT_TRUE(F3ComboSql->Query.locate({"descricao"}, {"GERENTE"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(w.principal().fieldByName("tipo").asString(), "GERENTE");
    QApplication::processEvents();
    delete F3ComboSql.data();
    w.CancelarClick();
}

// Two habits of the keyboard. In the commission box a typed point counts as the decimal comma, so
// "12.5" becomes 12,5 and is stored as 12.50, not 125. Ctrl+Delete removes neither a row of a grid
// nor text in a box.
TEST_F(StaffCadastroTest, ComissaoTomaVirgulaECtrlDeleteNaoApagaNada)
{
    direitos({"vendedoralterar", "vendedorincluir", "vendedorempresaver", "vendedorempresaalterar",
              "vendedorpontoeletronicover"});
    pessoa(1, "Ana", "ANA");
    db->exec("insert into visiemp (descricao,apelido) values ('LOJA','ANA')");
    auto& w = abrir();
    QLineEdit* comissao = w.campo("percentual");
    w.AlterarClick();
    comissao->selectAll();
    QTest::keyClicks(comissao, "12.5");
    EXPECT_EQ(comissao->text(), "12,5");
    w.GravarClick();
    EXPECT_EQ(value("select percentual from vendedor"), "12.50") << "read as twelve and a half";

    w.mostrarPagina("Empresa Acessível");
    auto* empresas = w.findChild<ctrlTDBGrid*>("DbgEmpresa");
    ASSERT_EQ(w.empresas().recordCount(), 1);
    QTest::keyClick(empresas, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from visiemp"), 1);
    EXPECT_EQ(w.empresas().recordCount(), 1);

    QLineEdit* senha = w.Segredos.value("senha");
    ASSERT_TRUE(senha);
    senha->setText("UM DOIS");
    // Ctrl+Delete in a Qt line edit normally removes up to the end of the word. With the cursor at
    // the start UM would go, so the unchanged text proves that the key is held back.
    senha->setCursorPosition(0);
    QTest::keyClick(senha, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(senha->text(), "UM DOIS") << "not even a word of a box";
}

// Money is shown with a point for thousands and a comma for decimals, and is read back the same
// way. The monthly total adds salary and fgts, 1.500,00 plus 120,50, and leaves the hourly value
// of 12,75 out.
TEST_F(StaffCadastroTest, SalarioMostraEDigitaComPontoDeMilharEOTotalSomaOMostrado)
{
    direitos({"vendedoralterar", "vendedorsalariover"});
    pessoa(1, "Ana", "ANA", "salario=1500,fgts=120.5,valorhora=12.75");
    auto& w = abrir();
    w.mostrarPagina("Salário");
    EXPECT_EQ(w.campo("salario")->text(), "1.500,00");
    EXPECT_EQ(w.campo("fgts")->text(), "120,50");
    EXPECT_EQ(w.campo("valorhora")->text(), "12,75");
    EXPECT_EQ(w.campo("inss")->text(), "") << "a blank box stays blank";
    EXPECT_EQ(w.LbTotalMensal->text(), "1.620,50");

    // Typed as shown: the point is the thousands point, the comma the decimals.
    mensagens->answer("SIM");
    const struct
    {
        const char* coluna;
        const char* digitado;
        const char* gravado;
    } casos[] = {{"salario", "2.345,67", "2345.67"}, {"alimentacao", "1.200", "1200.00"}};
    // "2.345,67" must be stored as 2345.67 and "1.200" as 1200.00. The second case is the delicate
    // one: read with a decimal point it would be one and a fifth. This is the opposite of the
    // commission box, where the point does mean decimals.
    for (const auto& c : casos) {
        QLineEdit* caixa = w.campo(c.coluna);
        caixa->selectAll();
        QTest::keyClicks(caixa, c.digitado);
        // Simulated typing does not leave the box, so the signal that normally comes with leaving
        // it is raised by hand.
        Q_EMIT caixa->editingFinished();
    }
    w.GravarClick();
    for (const auto& c : casos)
        EXPECT_EQ(value(QString("select cast(%1 as decimal(12,2)) from vendedor").arg(c.coluna)),
                  QString(c.gravado))
            << c.coluna;
    EXPECT_EQ(w.campo("alimentacao")->text(), "1.200,00");
    EXPECT_EQ(w.LbTotalMensal->text(), "3.666,17") << "2.345,67 + 120,50 + 1.200,00";
}

TEST_F(StaffCadastroTest, PaginasDoPontoEDoParlenkComSuasLegendas)
{
    direitos({"vendedoralterar", "vendedorpontoeletronicover", "vendedorpontoeletronicoalterar"});
    pessoa(1, "Ana", "ANA", "registrapontoeletronico='S'");
    auto& w = abrir();
    w.mostrarPagina("Ponto Eletrônico");
    // Finds the caption that the form layout pairs with a box. Without a layout or a label it
    // gives an empty text, so a missing caption fails the comparison and does not crash the test.
    const auto legenda = [&](QWidget* caixa) {
        auto* form = caixa->parentWidget()->findChild<QFormLayout*>();
        auto* rotulo = form ? qobject_cast<QLabel*>(form->labelForField(caixa)) : nullptr;
        return rotulo ? rotulo->text() : QString();
    };
    QLineEdit* registra = w.campo("registrapontoeletronico");
    ASSERT_TRUE(registra);
    EXPECT_EQ(registra->text(), "S");
    EXPECT_EQ(legenda(registra), "Registra Ponto Eletrônico");
    EXPECT_EQ(legenda(w.Segredos.value("senha")), "Senha pocket / Ponto");

    // The organizer page titles the signature it holds.
    auto* titulo = w.findChild<QLabel*>("LbAssinatura");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Assinatura");
    EXPECT_EQ(titulo->parentWidget(), w.ImAssinatura->parentWidget());
    EXPECT_EQ(w.ImAssinatura->toolTip(), "Assinatura");
}

// The icon beside a name must agree with the kind of person. Pictures are compared by cache key,
// which copies of one QIcon share, so the delegate has to hand out the same icon as
// IconeTipoPessoa and not an equal drawing made anew.
TEST_F(StaffCadastroTest, ANomeDaListaTrazOIconeDoTipoDePessoa)
{
    pessoa(1, "Ana", "ANA", "direitosenha='" + GerarHashSenha("X") + "'");
    pessoa(2, "Carla", "CARLA", "salario=1500");
    pessoa(3, "Dolmex Suporte", "DOLMEX");
    pessoa(4, "Eva", "EVA", "setor='Analise'");
    auto& w = abrir();
    const int coluna = IndiceColuna(w.DbgPrincipal, "nome");
    ASSERT_GE(coluna, 0);
    auto* icones = dynamic_cast<IconePessoaDelegate*>(w.DbgPrincipal->itemDelegateForColumn(coluna));
    ASSERT_TRUE(icones);
    const QHash<QString, TipoPessoa> esperados{{"Ana", TipoPessoa::FuncionarioUsuario},
                                               {"Carla", TipoPessoa::Funcionario},
                                               {"Dolmex Suporte", TipoPessoa::Virtual},
                                               {"Eva", TipoPessoa::Freelancer}};
    QAbstractItemModel* modelo = w.DbgPrincipal->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    QSet<qint64> distintos;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        const QString nome = modelo->index(linha, coluna).data().toString();
        SCOPED_TRACE(nome.toStdString());
        // A name that is not in the table would quietly yield a default kind from the lookup
        // below, so it stops the test first.
        ASSERT_TRUE(esperados.contains(nome));
        const QIcon figura = icones->icone(modelo->index(linha, coluna));
        EXPECT_EQ(figura.cacheKey(), IconeTipoPessoa(esperados.value(nome)).cacheKey());
        distintos.insert(figura.cacheKey());
    }
    EXPECT_EQ(distintos.size(), 4) << "each kind has its own picture";
}

// Eight rounds: four sets of rights, each tried on the activities page and on the routines page.
// Saving goes with inserting or altering, and the right to delete does not bring it. Afterwards
// the activity buttons are used for one complete round of insert, alter and delete.
TEST_F(StaffCadastroTest, BotoesDaPaginaDeAtividadesSobSeusDireitos)
{
    pessoa(1, "Ana", "ANA", "id_setor=4");
    db->exec("insert into icatividade (recno,nomeatividade,descricaoatividade,id_setor) values "
             "(10,'Abrir loja','Chaves',4),(11,'Fechar caixa','Conferir',4)");
    struct Caso
    {
        QStringList direitos;
        bool incluir, alterar, salvar, excluir;
        bool importar; // "Importar setor" adds links as "Incluir" does
    } casos[] = {
        {{"vendedoratividadeincluir"}, true, false, true, false, true},
        {{"vendedoratividadealterar"}, false, true, true, false, false},
        {{"vendedoratividadeexcluir"}, false, false, false, true, false},
        {{}, false, false, false, false, false},
    };
    // The routines page has the same four buttons under its own keys; neither page's keys
    // reach the other's buttons.
    for (const bool rotinas : {false, true})
        for (const Caso& c : casos) {
            QStringList chaves = c.direitos;
            if (rotinas)
                chaves.replaceInStrings("vendedoratividade", "vendedorrotina");
            SCOPED_TRACE(chaves.join(',').toStdString());
            direitos(chaves + QStringList{"vendedoralterar", "vendedoratividadeacesso", "vendedorrotinaver"});
            auto& w = abrir();
            ASSERT_TRUE(w.BtIncluirAtividade);
            ASSERT_TRUE(w.BtIncluirRotina);
            // The order is insert, alter, save, delete, the same as the flags of the case, because
            // the checks below pair them by position.
            const std::array<QPushButton*, 4> daPagina =
                rotinas
                    ? std::array{w.BtIncluirRotina, w.BtAlterarRotina, w.BtSalvarRotina, w.BtExcluirRotina}
                    : std::array{w.BtIncluirAtividade, w.BtAlterarAtividade, w.BtSalvarAtividade,
                                 w.BtExcluirAtividade};
            const std::array<QPushButton*, 4> daOutra =
                rotinas
                    ? std::array{w.BtIncluirAtividade, w.BtAlterarAtividade, w.BtSalvarAtividade,
                                 w.BtExcluirAtividade}
                    : std::array{w.BtIncluirRotina, w.BtAlterarRotina, w.BtSalvarRotina, w.BtExcluirRotina};
            EXPECT_EQ(daPagina[0]->isEnabled(), c.incluir);
            EXPECT_EQ(daPagina[1]->isEnabled(), c.alterar);
            EXPECT_EQ(daPagina[2]->isEnabled(), c.salvar);
            EXPECT_EQ(daPagina[3]->isEnabled(), c.excluir);
            for (QPushButton* b : daOutra)
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            if (!rotinas) {
                QPushButton* importar = w.findChild<QPushButton*>("BtImportarSetor");
                ASSERT_TRUE(importar);
                EXPECT_EQ(importar->isEnabled(), c.importar);
                // Pressed through the handler also when the button is disabled. With the right,
                // both activities of sector 4 are linked, which gives 2; they are deleted again so
                // that the next round starts at none.
                w.BtImportarSetorClick();
                EXPECT_EQ(count("select count(*) from vendedoratividade"), c.importar ? 2 : 0);
                db->exec("delete from vendedoratividade");
            }
            delete janela.data();
        }

    // Each does its own step on the links of the person.
    direitos({"vendedoralterar", "vendedoratividadeacesso", "vendedoratividadeincluir",
              "vendedoratividadealterar", "vendedoratividadeexcluir"});
    auto& w = abrir();
    w.mostrarPagina("Atividades");
    w.BtIncluirAtividadeClick();
    EXPECT_EQ(w.atividades().state(), State::Insert);
    w.atividades().fieldByName("id_atividade").setAsString("10");
    w.BtSalvarAtividadeClick();
    EXPECT_EQ(value("select group_concat(concat(id_vendedor,':',id_atividade)) from vendedoratividade"),
              "1:10");
    w.BtAlterarAtividadeClick();
    EXPECT_EQ(w.atividades().state(), State::Edit);
    w.atividades().fieldByName("id_atividade").setAsString("11");
    w.BtSalvarAtividadeClick();
    EXPECT_EQ(value("select group_concat(id_atividade) from vendedoratividade"), "11");
    // This setting makes the deletion of a link ask first. The "NAO" then keeps the link and the
    // "SIM" removes it, and the question names the activity by its text, not by its number 11.
    db->exec("insert into cfblob (nome,status) values ('confirmaexclusao','T')");
    mensagens->answer("NAO");
    w.BtExcluirAtividadeClick();
    EXPECT_EQ(count("select count(*) from vendedoratividade"), 1) << "a \"no\" keeps the link";
    mensagens->answer("SIM");
    w.BtExcluirAtividadeClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja excluir [Fechar caixa] ?"));
    EXPECT_EQ(count("select count(*) from vendedoratividade"), 0);
}

// The notes box cannot be typed in directly: a click or a letter opens the editor that adds a
// note, while arrows, paging and Ctrl combinations are left for moving and copying. The second
// half covers the date captions of the Parlenk page, which open a calendar.
TEST_F(StaffCadastroTest, ObservacaoAbreOEditorAoClicarOuDigitarEDatasDoParlenkOCalendario)
{
    pessoa(1, "Ana", "ANA", "observacao='A'");
    direitos({"vendedoralterar", "vendedorobservacaover", "vendedorobservacaoalterar", "vendedorparlenkver",
              "vendedorparlenkalterar"});
    auto& w = abrir();
    w.mostrarPagina("Observações");
    ASSERT_TRUE(w.DbObservacao);
    int aberturas = 0;
    const auto contar = [&] {
        dialogos.whenOpened<TFrmComplementarMemo>([&](TFrmComplementarMemo& m) {
            ++aberturas;
            m.reject();
        });
    };
    struct Caso
    {
        const char* nome;
        std::function<void()> gesto;
        int abre;
    } casos[] = {
        {"clique", [&] { QTest::mouseClick(w.DbObservacao->viewport(), Qt::LeftButton); }, 1},
        {"letra", [&] { QTest::keyClick(w.DbObservacao, Qt::Key_A); }, 1},
        {"seta", [&] { QTest::keyClick(w.DbObservacao, Qt::Key_Down); }, 0},
        {"página", [&] { QTest::keyClick(w.DbObservacao, Qt::Key_PageDown); }, 0},
        {"com ctrl", [&] { QTest::keyClick(w.DbObservacao, Qt::Key_C, Qt::ControlModifier); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        aberturas = 0;
        // Scripted anew for each gesture that should open the editor, and left out for the others,
        // so no script stays behind to act in a later case.
        if (c.abre)
            contar();
        c.gesto();
        EXPECT_EQ(aberturas, c.abre);
    }

    w.mostrarPagina("Parlenk");
    auto* inicio = w.findChild<QPushButton*>("LbDesativarParlenkInicio");
    ASSERT_TRUE(inicio);
    ASSERT_TRUE(w.findChild<QPushButton*>("LbDesativarParlenkFim"));
    QWidget* focada = nullptr;
    QPoint onde;
    // Focus and position are read inside the script, while the calendar is up; after it closes
    // neither could be told any more.
    dialogos.whenOpened<TCalendario>([&focada, &onde, &w](TCalendario& c) {
        focada = w.focusWidget();
        onde = c.pos();
        c.CalendarioData->setSelectedDate(QDate(2027, 2, 3));
        QTest::mouseClick(c.BtOk, Qt::LeftButton);
    });
    mensagens->answer("SIM"); // the edit is asked for as typing asks
    // Puts the focus in the list first, so that finding it in the date box later can only be the
    // work of the click.
    w.DbgPrincipal->setFocus();
    inicio->click();
    EXPECT_TRUE(mensagens->saw("ANA, Deseja Realmente alterar este Arquivo ?"));
    EXPECT_EQ(w.principal().state(), State::Edit);
    EXPECT_EQ(w.principal().fieldByName("parlenkiniciodesativar").asDate(), QDate(2027, 2, 3));
    ASSERT_TRUE(w.campo("parlenkiniciodesativar"));
    EXPECT_EQ(focada, w.campo("parlenkiniciodesativar"))
        << "the date's box holds the focus while the picker is up";
    // At the caption's right edge, level with its top (the picker's own five pixels to the right).
    const QPoint borda = inicio->mapToGlobal(QPoint(inicio->width(), 0));
    EXPECT_EQ(onde, borda + QPoint(5, 0));
    EXPECT_NE(onde, w.campo("parlenkiniciodesativar")->mapToGlobal(QPoint(5, 0)));
    w.CancelarClick();

    // Without the alter right the label refuses as the record does and opens no calendar.
    delete janela.data();
    direitos({"vendedorparlenkver", "vendedorparlenkalterar"});
    auto& semDireito = abrir();
    auto* rotulo = semDireito.findChild<QPushButton*>("LbDesativarParlenkInicio");
    ASSERT_TRUE(rotulo);
    // Accepts both ways the refusal can end, with the abort reaching the test or being stopped
    // before it. What counts is checked afterwards: the text shown and that no edit began.
    try {
        rotulo->click();
    } catch (const SilentAbort&) {
    }
    EXPECT_EQ(mensagens->last().text,
              "ANA Você não tem Direito a Alterar este arquivo, operação Abortada !!!");
    EXPECT_EQ(semDireito.principal().state(), State::Browse);
}

// Works the two link pages the way a user does, through the grids and the page buttons: moving,
// double click, F3, and the insert, alter, save and delete buttons. The choice lists are scripted
// before the gesture that opens them.
TEST_F(StaffCadastroTest, PaginasDeAtividadesEEmpresasPelasGradesEBotoes)
{
    direitos({"vendedoralterar", "vendedorincluir", "vendedoratividadeacesso", "vendedoratividadeincluir",
              "vendedoratividadealterar", "vendedorempresaver", "vendedorempresaalterar",
              "parlenkatividadever"});
    pessoa(1, "Ana", "ANA");
    db->exec("insert into icatividade (recno,nomeatividade,descricaoatividade,id_setor) values "
             "(10,'Abrir loja','Chaves',4),(11,'Fechar caixa','Conferir',4),(12,'Varrer','Vassoura',4)");
    db->exec("insert into vendedoratividade (id_vendedor,id_atividade) values (1,10),(1,11)");
    db->exec("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
    auto& w = abrir();
    w.mostrarPagina("Atividades");
    auto* atividades = w.findChild<ctrlTDBGrid*>("DbgAtividade");
    ASSERT_TRUE(atividades);
    ASSERT_EQ(atividades->model()->columnCount(), 1) << "the grid shows the activity's name only";
    EXPECT_EQ(atividades->model()->headerData(0, Qt::Horizontal).toString(), "Nome Atividade [ F3 ]");
    EXPECT_EQ(w.MemoRotina->toPlainText(), "Chaves");
    atividades->setFocus();
    QTest::keyClick(atividades, Qt::Key_Down);
    EXPECT_EQ(w.MemoRotina->toPlainText(), "Conferir") << "moving in the grid shows that link's routine";

    // A double click chooses the activity as F3 does.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        f.Query.locate({"recno"}, {"12"});
        f.DbgF3DblClick();
    });
    const QPoint celula = atividades->visualRect(atividades->model()->index(0, 0)).center();
    // A real double click begins with a single one. It also brings the grid back to the first row,
    // since the Down key had left it on the second; the link to 10 is therefore the one that
    // becomes 12, leaving 11 and 12.
    QTest::mouseClick(atividades->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(atividades->viewport(), Qt::LeftButton, {}, celula);
    EXPECT_EQ(w.atividades().fieldByName("id_atividade").asString(), "12");
    w.BtSalvarAtividadeClick();
    EXPECT_EQ(value("select group_concat(id_atividade order by id_atividade) from vendedoratividade"),
              "11,12");
    // Saving a link unchanged is no duplicate of itself.
    w.BtSalvarAtividadeClick();
    EXPECT_EQ(w.atividades().state(), State::Browse);
    EXPECT_FALSE(mensagens->saw("já existe essa atividade"));

    w.mostrarPagina("Empresa Acessível");
    auto* empresas = w.findChild<ctrlTDBGrid*>("DbgEmpresa");
    ASSERT_TRUE(empresas);
    ASSERT_EQ(empresas->model()->columnCount(), 1);
    EXPECT_EQ(empresas->model()->headerData(0, Qt::Horizontal).toString(), "Empresa Acessível (F3)");
    // An assertion that returns cannot stand in a function with a result, so this one records the
    // failure and hands back the pointer. Callers check it for null where they go on using it.
    const auto botao = [&](const char* nome) {
        auto* b = w.findChild<QPushButton*>(nome);
        EXPECT_TRUE(b) << nome;
        return b;
    };
    for (const char* nome : {"BtIncluirEmpresa", "BtAlterarEmpresa", "BtSalvarEmpresa", "BtExcluirEmpresa"})
        if (auto* b = botao(nome)) {
            EXPECT_TRUE(b->isEnabled()) << nome;
        }
    if (!botao("BtIncluirEmpresa"))
        return;
    QTest::mouseClick(botao("BtIncluirEmpresa"), Qt::LeftButton);
    EXPECT_EQ(w.empresas().state(), State::Insert);
    EXPECT_EQ(w.focusWidget(), empresas);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        f.Query.locate({"descricao"}, {"FILIAL"});
        f.DbgF3DblClick();
    });
    QTest::keyClick(empresas, Qt::Key_F3);
    QTest::mouseClick(botao("BtSalvarEmpresa"), Qt::LeftButton);
    EXPECT_EQ(value("select group_concat(concat(descricao,'|',apelido)) from visiemp"), "FILIAL|ANA");
    QTest::mouseClick(botao("BtAlterarEmpresa"), Qt::LeftButton);
    EXPECT_EQ(w.empresas().state(), State::Edit);
    w.empresas().fieldByName("descricao").setAsString("LOJA");
    QTest::mouseClick(botao("BtSalvarEmpresa"), Qt::LeftButton);
    EXPECT_EQ(value("select group_concat(descricao) from visiemp"), "LOJA");
    // The same setting that makes the activities page ask before deleting. It is switched on here
    // to show that the companies page deletes at once even so.
    db->exec("insert into cfblob (nome,status) values ('confirmaexclusao','T')");
    QTest::mouseClick(botao("BtExcluirEmpresa"), Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from visiemp"), 0) << "deleted without a question";
    EXPECT_FALSE(mensagens->saw("deseja excluir"));
}

// Taking or clearing the signature ends a running edit by saving it, so text typed beforehand must
// be in the row as well. "Centro" is saved with the signature; the "x" typed in the next edit
// makes it "Centrox", saved together with the clearing.
TEST_F(StaffCadastroTest, AssinaturaGravaComOCadastroEFotoAbrePelaCaixa)
{
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    auto& escolher = TFrmQvFoto::EscolherFoto();
    const auto anterior = escolher;
    QSize tamanho(22, 22);
    escolher = [&tamanho](const QString&) {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        return FotoEscolhida{imagem, {}, true};
    };
    QTest::mouseClick(w.Fotos.value(22), Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from vendedor where length(foto22x22)>0"), 1)
        << "the box loads its size as its caption does";

    // What was typed before the signature is taken is saved with it, not thrown away.
    w.mostrarPagina("Complemento");
    QLineEdit* bairro = w.findChild<QLineEdit*>("Dbbairro");
    ASSERT_TRUE(bairro);
    w.AlterarClick();
    bairro->setFocus();
    QTest::keyClicks(bairro, "Centro");
    tamanho = QSize(120, 40);
    w.CapturarAssinaturaClick();
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(value("select concat(bairro,'|',length(assinatura)>0) from vendedor"), "Centro|1");
    w.AlterarClick();
    QTest::keyClicks(bairro, "x");
    w.LimparAssinaturaClick();
    EXPECT_EQ(value("select concat(bairro,'|',assinatura is null) from vendedor"), "Centrox|1");
    escolher = anterior;
}

// The signature page's camera button takes the clipboard's picture into the signature, saved
// with the record; an empty clipboard is told and changes nothing.
TEST_F(StaffCadastroTest, AssinaturaDaCameraVemDaAreaDeTransferencia)
{
    direitos({"vendedoralterar", "vendedorparlenkver", "vendedorparlenkalterar"});
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    w.mostrarPagina("Parlenk");
    auto* camera = w.findChild<QPushButton*>("ColarAssinatura");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->text(), "Capturar Foto de Câmera");
    // The clipboard belongs to the whole desktop and may hold a picture from elsewhere, which
    // would hide the message expected here. It is cleared again at the end for the same reason.
    QApplication::clipboard()->clear();
    QTest::mouseClick(camera, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("não existe imagem na área de transferência"));
    EXPECT_EQ(count("select count(*) from vendedor where length(assinatura)>0"), 0);

    QImage imagem(90, 30, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QApplication::clipboard()->setImage(imagem);
    QTest::mouseClick(camera, Qt::LeftButton);
    EXPECT_EQ(w.principal().state(), State::Browse);
    EXPECT_EQ(count("select count(*) from vendedor where length(assinatura)>0"), 1);
    EXPECT_FALSE(w.ImAssinatura->pixmap().isNull());
    QApplication::clipboard()->clear();
}

// Prints the analytic listing and reads its text from the report, where the heading repeats the
// filter and counts the two people listed. It then checks the texts of the e-mail list panel and
// the caption of the admission month box.
TEST_F(StaffCadastroTest, ListagemAnaliticaContaOsVendedoresEListaDeEmailPedeONome)
{
    pessoa(1, "Joana", "JOANA", "email='jo@x.com'");
    pessoa(2, "Joao", "JOAO");
    auto& w = abrir();
    w.ImprimirClick();
    w.CbTipoListagem->setCurrentText("Listagem Analítica");
    auto* siga = w.PnImprimir->findChild<QPushButton*>("SigaImprimir");
    ASSERT_TRUE(siga);
    QTest::mouseClick(siga, Qt::LeftButton);
    ASSERT_FALSE(PreImprime.isNull());
    const QString texto = PdfTexto(*PreImprime->relatorio());
    // The preview is a global window; deleting it here keeps it from staying open beside the
    // registry for the rest of the test.
    delete PreImprime.data();
    EXPECT_TRUE(texto.contains("Cadastro de Vendedores")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("((Ativos)) (Total de Vendedores 2)")) << texto.toStdString();

    // The e-mail list panel's buttons say what they do.
    auto* sigaLista = w.PnListaEmail->findChild<QPushButton*>("SigaListaEmail");
    auto* saidaLista = w.PnListaEmail->findChild<QPushButton*>("SaidaListaEmail");
    ASSERT_TRUE(sigaLista && saidaLista);
    EXPECT_EQ(sigaLista->toolTip(), "Gerar Email");
    EXPECT_EQ(saidaLista->toolTip(), "Saída");
    // The e-mail list names what it misses as the staff registry writes it.
    w.NomeLista->clear();
    EXPECT_TRUE(Abortou([&] { w.SigaListaEmailClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, você deve colocar um nome da Lista que será Gerada !!!"));

    auto* mes = w.findChild<QComboBox*>("FiltroMesAdmissao");
    ASSERT_TRUE(mes);
    bool rotulado = false;
    // A caption belongs to a box through its buddy, so the search goes over all labels and looks
    // for the one tied to this box with the right text.
    for (QLabel* l : w.findChildren<QLabel*>())
        rotulado |= l->buddy() == mes && l->text() == "Mês admissão";
    EXPECT_TRUE(rotulado) << "the month box carries its caption";
}

// Both staff listings head their pages with the company's full name (the configured name, the
// company's own full name in its place when it has one), never its legal name.
TEST_F(StaffCadastroTest, ListagensTrazemONomeCompletoDaEmpresa)
{
    pessoa(1, "Joana", "JOANA");
    Settings().set("Empresa", "Farmacia Modelo Nome Completo");
    EstadoVariaveis().EmpresaRazaoSocial = "RAZAO SOCIAL DA LOJA";
    auto& w = abrir();
    auto* siga = w.PnImprimir->findChild<QPushButton*>("SigaImprimir");
    ASSERT_TRUE(siga);
    for (const char* tipo : {"Listagem Analítica", "Listagem Sintética"}) {
        SCOPED_TRACE(tipo);
        // Clears the report of the previous round, so the check below cannot be met by a report
        // that was already there.
        RelatorioAtual().reset();
        w.ImprimirClick();
        w.CbTipoListagem->setCurrentText(QString::fromUtf8(tipo));
        ASSERT_EQ(w.CbTipoListagem->currentText(), QString::fromUtf8(tipo));
        QTest::mouseClick(siga, Qt::LeftButton);
        QString texto;
        // The two listings arrive in different previews: the analytic one in PreImprime, the
        // synthetic one in RelatorioAtual with a TPreImprimeNovo window. Each is closed in its own
        // way before the next round.
        if (QString::fromUtf8(tipo) == "Listagem Analítica") {
            ASSERT_FALSE(PreImprime.isNull());
            texto = PdfTexto(*PreImprime->relatorio());
            delete PreImprime.data();
        } else {
            ASSERT_TRUE(RelatorioAtual());
            texto = PdfTexto(*RelatorioAtual());
            // Here janela is the loop's variable and hides the fixture's window of the same name.
            // The list of top-level windows is a copy, so deleting while walking it does not
            // disturb the loop.
            for (QWidget* janela : QApplication::topLevelWidgets())
                if (qobject_cast<TPreImprimeNovo*>(janela))
                    delete janela;
        }
        EXPECT_TRUE(texto.contains("Farmacia Modelo Nome Completo")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("RAZAO SOCIAL DA LOJA")) << texto.toStdString();
    }
}

// The labour-cost listings' preview brings the registry back when it goes, and only that one: a
// preview another screen closes later leaves the registry where the user put it.
TEST_F(StaffCadastroTest, DespesasTrabalhistasVoltamAoCadastroSoPelaPropriaPrevia)
{
    pessoa(1, "Ana", "ANA", "salario=2000");
    RegistrarModeloDespesasFuncionario();
    auto& w = abrir();
    w.showMaximized();
    auto* siga = w.PnImprimir->findChild<QPushButton*>("SigaImprimir");
    ASSERT_TRUE(siga);
    for (const char* tipo : {"Despesas trabalhistas mensal", "Despesas trabalhistas com funcionário"}) {
        SCOPED_TRACE(tipo);
        bool previa = false;
        // The preview closes itself as soon as it opens; this closing is what should bring the
        // registry back.
        dialogos.whenOpened<TPreImprimeFast>([&previa](TPreImprimeFast& p) {
            previa = true;
            p.close();
        });
        w.ImprimirClick();
        w.CbTipoListagem->setCurrentText(tipo);
        ASSERT_EQ(w.CbTipoListagem->currentText(), tipo);
        QTest::mouseClick(siga, Qt::LeftButton);
        EXPECT_TRUE(previa);
        EXPECT_FALSE(w.isMinimized()) << "back once its preview went";
        EXPECT_TRUE(FormRetornoRelatorio.isNull());
        // Minimises the registry as a user would and then calls the return step as another
        // screen's preview would on closing. As the form to return to was cleared, nothing happens
        // and the window stays down; it is maximised again for the next listing.
        w.showMinimized();
        RetornarFormularioAnterior();
        EXPECT_TRUE(w.isMinimized());
        w.showMaximized();
    }
}

// Looks at what the user sees during a save and at a refusal. A full save shows two notices and
// ends with an empty text that takes them away; an invalid sex is refused after the first notice,
// and the empty text has to follow there too.
TEST_F(StaffCadastroTest, GravarMostraOAvisoEExclusaoRecusadaNaSuaCor)
{
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    {
        // Each save has a recorder in a block of its own, so the second list does not begin with
        // the notices of the first.
        ScopedScriptedProgress progresso;
        w.AlterarClick();
        w.principal().fieldByName("bairro").setAsString("Centro");
        w.GravarClick();
        EXPECT_EQ(AvisosDaRenomeacao(progresso),
                  (QStringList{"salvando informações...", "salvando informações...2", ""}))
            << "the notice stands while the record is checked and written";
    }
    {
        ScopedScriptedProgress progresso;
        w.AlterarClick();
        w.principal().fieldByName("sexo").setAsString("X");
        EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
        EXPECT_EQ(AvisosDaRenomeacao(progresso), (QStringList{"salvando informações...", ""}))
            << "a refusal closes the notice";
        w.CancelarClick();
    }

    // Commissions refuse in red, stock documents in yellow.
    db->exec("insert into recpag (documento,cliente,tipo) values ('C1','Ana',5)");
    EXPECT_TRUE(Abortou([&] { w.ExcluirClick(); }));
    EXPECT_TRUE(mensagens->saw("Comissões Pagar / Pagas [C1]"));
    EXPECT_EQ(mensagens->last().colour, Vermelho);
    // With the commission gone only the sale can block the deletion, so the colour read below
    // belongs to the stock message.
    db->exec("delete from recpag");
    db->exec("insert into venda (numero,vendedor) values ('VN-2','Ana')");
    EXPECT_TRUE(Abortou([&] { w.ExcluirClick(); }));
    EXPECT_TRUE(mensagens->saw("Movimento de Estoque [VN-2]"));
    EXPECT_EQ(mensagens->last().colour, Amarelo);
}

// Works with 510 people, 5 of them dismissed. The 505 active ones are more than 500, so a limit
// left in the query after the title click would show as a smaller count. Without the filter all
// 510 qualify and the list stops at 500.
TEST_F(StaffCadastroTest, TituloOrdenaTodosOsListadosMantendoOFiltro)
{
    QStringList linhas;
    for (int i = 1; i <= 510; ++i)
        linhas << QString("(%1,'Pessoa %1','P%1','LOJA','M','VENDEDOR')").arg(i);
    db->exec("insert into vendedor (id_vendedor,nome,apelido,empresa,sexo,tipo) values " + linhas.join(","));
    db->exec("update vendedor set demissao='2020-01-01' where id_vendedor<=5");
    auto& w = abrir();
    EXPECT_EQ(w.principal().recordCount(), 505) << "the active people";
    const int coluna = IndiceColuna(w.DbgPrincipal, "apelido");
    ASSERT_GE(coluna, 0);
    w.TituloClick(coluna);
    EXPECT_EQ(w.principal().recordCount(), 505) << "no limit after a title click, the filter kept";
    EXPECT_FALSE(w.principal().sql().contains("limit"));
    EXPECT_TRUE(w.principal().sql().contains("order by apelido"));

    // Dropping the filter shows everybody, dismissed too, up to 500.
    QTest::mouseClick(w.CancelaFiltro, Qt::LeftButton);
    EXPECT_EQ(w.principal().recordCount(), 500);
    EXPECT_EQ(w.windowTitle(), "500 Funcionários");
    EXPECT_TRUE(w.FiltroAtivo->isChecked() && w.FiltroDemitido->isChecked());
}

// The Insert key in the activities grid must ask for the page's own right. Holding only the right
// to add people has to leave both the links and the person as they are.
TEST_F(StaffCadastroTest, InsertNaGradeDeAtividadesSegueOSeuIncluir)
{
    pessoa(1, "Ana", "ANA");
    struct Caso
    {
        QStringList direitos;
        bool inclui;
    } casos[] = {
        {{"vendedoratividadeincluir"}, true},
        {{"vendedorincluir"}, false}, // the registry's own right is not the page's
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direitos.join(',').toStdString());
        direitos(c.direitos + QStringList{"vendedoralterar", "vendedoratividadeacesso"});
        auto& w = abrir();
        w.mostrarPagina("Atividades");
        auto* grade = w.findChild<ctrlTDBGrid*>("DbgAtividade");
        ASSERT_TRUE(grade);
        QTest::keyClick(grade, Qt::Key_Insert);
        EXPECT_EQ(w.atividades().state() == State::Insert, c.inclui);
        EXPECT_EQ(w.principal().state(), State::Browse) << "the person is not touched";
        // Closes an insertion that may be open, so the window is not deleted with a pending row.
        w.CancelarClick();
        delete janela.data();
    }
}

// A right click on a photo saves the pending change and then shows the help menu. It is tried on
// the picture box and on its caption button, with a different district each time so that the
// second save cannot be mistaken for the first.
TEST_F(StaffCadastroTest, BotaoDireitoNaFotoGravaEAbreAAjuda)
{
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    QMenu menu;
    QAction* foco = menu.addAction("Ajuda do campo");
    QAction* total = menu.addAction("Ajuda completa");
    ControlesGlobais& globais = ControlesTela();
    // The globals are about to point to a menu that lives only in this test. The copy is put back
    // before the end, or they would keep pointers to something destroyed.
    const ControlesGlobais antes = globais;
    globais.CursoMenu = &menu;
    globais.HelpFoco = foco;
    globais.HelpTotal = total;
    // The box and its caption alike.
    QWidget* alvos[] = {w.Fotos.value(48), w.findChild<QPushButton*>("BtFoto48")};
    const char* bairros[] = {"Centro", "Pituba"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(alvos[i]);
        w.AlterarClick();
        w.principal().fieldByName("bairro").setAsString(bairros[i]);
        QTest::mouseClick(alvos[i], Qt::RightButton);
        // Read before hiding, and hidden before any check, so that an open menu does not catch the
        // next simulated click.
        const bool aberto = menu.isVisible();
        menu.hide();
        EXPECT_EQ(value("select bairro from vendedor"), bairros[i]) << "the pending change is saved first";
        EXPECT_TRUE(aberto) << "the help menu comes up on " << alvos[i]->objectName().toStdString();
    }
    globais = antes;
    // The actions belong to the local menu and are still alive after the globals are restored. The
    // tooltip shows which help the click on the photo selected.
    EXPECT_EQ(total->toolTip(), "help_nivaro_operacional");
}

// An edit started by typing asks first, or is refused in the staff registry's own words when the
// user may not alter people.
TEST_F(StaffCadastroTest, EdicaoDigitadaPerguntaOuERecusadaComOsTextosDoCadastro)
{
    pessoa(1, "Joao Silva", "JOAO");
    const struct
    {
        QStringList direitos;
        const char* texto;
        bool recusada;
    } casos[] = {
        {{"vendedorincluir", "vendedoralterar"}, "ANA, Deseja Realmente alterar este Arquivo ?", false},
        {{"vendedorincluir"}, "ANA Você não tem Direito a Alterar este arquivo, operação Abortada !!!", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Deletes the window of the round before; in the first round there is none and this does
        // nothing.
        delete janela.data();
        direitos(c.direitos);
        mensagens->shown.clear();
        auto& w = abrir();
        EXPECT_EQ(Abortou([&] { w.PedirEdicao(); }), c.recusada);
        ASSERT_GE(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.texto);
        EXPECT_EQ(w.principal().state(), Dataset::State::Browse) << "no answer SIM, no edit";
    }
}

// An impossible date is reported once and stored as null, even though a valid date stood there
// before. The user's nickname, ANA, opens the message, not that of Paulo, whose record is being
// changed.
TEST_F(StaffCadastroTest, DataQueNaoEDataAvisaAposOApelidoDoUsuarioEFicaNula)
{
    pessoa(1, "Paulo", "PAULO", "admissao='2026-01-05'");
    auto& w = abrir();
    w.AlterarClick();
    mensagens->shown.clear();
    w.principal().fieldByName("admissao").setAsString("31/02/2026");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, data invalida !!!");
    EXPECT_TRUE(w.principal().fieldByName("admissao").isNull());
    // A masked box left empty stores null and says nothing.
    w.principal().fieldByName("admissao").setAsString("  /  /    ");
    // Still the one message from the impossible date: the bare mask with its slashes counts as
    // empty and raises none.
    EXPECT_EQ(mensagens->count(), 1);
}

// The boxes with their columns' masks: a stored phone shows in its places; typed, the CPF keeps
// its dots and dash (and every "1" typed), the phones only their digits, the code its four
// places, the times their colon; a masked box left untouched stores nothing.
TEST_F(StaffCadastroTest, CaixasComAsMascarasDasColunas)
{
    pessoa(1, "Paulo", "PAULO", "fonecomercial='7133334444'");
    auto& w = abrir();
    EXPECT_EQ(w.campo("fonecomercial")->displayText(), QString("(71)3333-4444"));
    w.AlterarClick();
    const struct
    {
        const char* coluna;
        const char* digitado;
    } digitados[] = {{"cpf", "11144477735"},
                     {"fonecelular", "71999998888"},
                     {"codigo", "12"},
                     {"segentradaturnoum", "0800"}};
    for (const auto& d : digitados) {
        QLineEdit* e = w.campo(d.coluna);
        ASSERT_NE(e, nullptr) << d.coluna;
        // In a masked box typing begins at the cursor, so it is put on the first place of the
        // mask.
        e->setCursorPosition(0);
        QTest::keyClicks(e, d.digitado);
    }
    w.GravarClick();
    // The typed "12" is stored as 0012 and "0800" as 08:00. The untouched ctps is null, and the
    // ifnull keeps that from turning the whole concatenated text into null.
    EXPECT_EQ(value("select concat(cpf,'|',fonecelular,'|',fonecomercial,'|',codigo,'|',"
                    "time_format(segentradaturnoum,'%H:%i'),'|',ifnull(ctps,'nula')) from vendedor"),
              QString("111.444.777-35|71999998888|7133334444|0012|08:00|nula"));
}

// The activities' and companies' grids carry their titles white on blue.
TEST_F(StaffCadastroTest, GradesDeAtividadesEEmpresasComTitulosAzuis)
{
    direitos({"vendedoralterar", "vendedoratividadeacesso", "vendedorempresaver"});
    pessoa(1, "Ana", "ANA");
    auto& w = abrir();
    for (const char* nome : {"DbgAtividade", "DbgEmpresa"}) {
        SCOPED_TRACE(nome);
        auto* grade = w.findChild<ctrlTDBGrid*>(nome);
        ASSERT_TRUE(grade);
        ASSERT_EQ(grade->model()->columnCount(), 1);
        EXPECT_EQ(grade->titulo(0).cor, QColor(0, 84, 168));
        EXPECT_EQ(grade->titulo(0).corFonte, QColor(Qt::white));
    }
}

// The staff bar re-reads the list ("&Refresh", Alt+R) and has neither search nor labels.
TEST_F(StaffCadastroTest, BarraReleAListaSemBuscaNemEtiquetas)
{
    pessoa(1, "Ana", "ANA");
    pessoa(2, "Bia", "BIA");
    auto& w = abrir();
    // A child of a hidden window is never visible, so without showing the window the checks for
    // hidden search and label buttons would pass whatever the bar contains.
    w.show();
    w.principal().setRecNo(2);
    EXPECT_FALSE(w.BtBusca->isVisible());
    EXPECT_FALSE(w.BtMalaDireta->isVisible());
    QTest::keyClick(w.DbgPrincipal, Qt::Key_B, Qt::AltModifier);
    EXPECT_FALSE(w.PnPesquisar->isVisible()) << "Alt+B opens no search";

    auto* refresh = w.findChild<QPushButton*>("BtRefresh");
    ASSERT_TRUE(refresh && refresh->isVisible());
    EXPECT_EQ(refresh->text(), "&Refresh");
    // Written past the window, straight into the table, so the new value can appear in the dataset
    // only through a fresh read. The keyboard shortcut gets a different value for the same reason.
    db->exec("update vendedor set bairro='CENTRO' where id_vendedor=2");
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(w.principal().fieldByName("nome").asString(), "Bia") << "on the same person";
    EXPECT_EQ(w.principal().fieldByName("bairro").asString(), "CENTRO");
    db->exec("update vendedor set bairro='NORTE' where id_vendedor=2");
    QTest::keyClick(w.DbgPrincipal, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(w.principal().fieldByName("bairro").asString(), "NORTE");
}

// F3 on the list's company column chooses among the companies the user sees; the messenger
// steps aside while the registry is open and comes back when it closes.
TEST_F(StaffCadastroTest, F3NaEmpresaDaListaEMensageiroDeLado)
{
    // The list of companies the user sees is in a table whose name ends in the machine's code. It
    // is emptied and filled with two rows, the number the choice list must show.
    const QString visiveis = "tempempresav" + CodigoMaquina;
    tabelas({visiveis});
    db->exec("delete from " + visiveis);
    db->exec("insert into " + visiveis + " (descricao) values ('LOJA'),('FILIAL')");
    pessoa(1, "Ana", "ANA");
    // Stands in for the messenger, told by its object name. It is on the screen before the
    // registry opens, because the opening is what sends it aside.
    QWidget mensageiro;
    mensageiro.setObjectName("TropperUsuario");
    mensageiro.show();
    EstadoVariaveis().ListaConfigLocal << "troperativo";
    auto& w = abrir();
    EXPECT_TRUE(mensageiro.windowState() & Qt::WindowMinimized);

    const int coluna = IndiceColuna(w.DbgPrincipal, "empresa");
    ASSERT_GE(coluna, 0);
    w.DbgPrincipal->setFocus();
    w.DbgPrincipal->setCurrentIndex(w.DbgPrincipal->model()->index(0, coluna));
    mensagens->answer("SIM"); // the question before a change not started by "Editar"
    // Starts at -1 so that a choice list that never opened can be told from one that opened with
    // no rows.
    int listadas = -1;
    EscolherNoF3("Descricao", "FILIAL", listadas);
    QTest::keyClick(w.DbgPrincipal, Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(w.principal().fieldByName("empresa").asString(), "FILIAL");

    // Ends the edit begun by the choice, so the window can close without a pending change; the
    // closing is what brings the messenger back.
    w.CancelarClick();
    w.close();
    EXPECT_FALSE(mensageiro.windowState() & Qt::WindowMinimized);
}
