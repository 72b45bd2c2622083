/*
 * Tests the phone book window and the rules behind it against real tables, one source of people at
 * a time. Most tests insert rows, create TAgenda, choose a source with DefineSource() or through
 * the user's rights, act on the boxes or the list, and then compare both the window and the stored
 * rows. Rights are read from global session state, so a test that needs a given opening source
 * sets them before creating the window. Answers to questions are queued in `mensagens` before the
 * click that asks them.
 */
#include "registries/agenda/agenda_regras.h"
#include "registries/ui/agenda/agenda.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class AgendaTelefoneTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cliente", "fornec", "vendedor", "amigos", "clipot", "indica", "revenda", "contat", "cfblob",
                 "numerolivre"});
        // These are the tables behind the seven sources. Two sources have a name other than their
        // table's: "amigo" is kept in amigos and "indicador" in indica.
        for (const char* t : {"cliente", "fornec", "vendedor", "amigos", "clipot", "indica", "revenda"})
            db->exec(QString("delete from ") + t);
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        // The window is destroyed before the base class takes its part down; when a test opened
        // none, the pointer is null and the delete does nothing.
        delete janela.data();
        ZefraTest::TearDown();
    }
    QPointer<TAgenda> janela;
};

TEST_F(AgendaTelefoneTest, BuscaPorNomeEmCadaFonte)
{
    // Each row serves one check: ABRIL is found by its first address, BETA only by its second, and
    // ABC% has a wildcard character in its name and no address at all.
    db->exec("insert into cliente (fantasia,email,email1) values ('ABRIL','a@x.com',''),('ABC%','',''),"
             "('BETA','','vendas@beta.com')");
    db->exec("insert into fornec (fantasia) values ('ABRASIVOS'),('ZETA')");
    db->exec("insert into indica (indicacao) values ('ABEL'),('CARLA')");
    // The search runs as a subquery, so it must be a complete select that returns `campo`. The
    // names are sorted here, so these checks say nothing about the order of the search itself.
    const auto nomes = [&](const QString& sql, const QString& campo) {
        return value("select group_concat(" + campo + " order by " + campo + ") from (" + sql + ") t");
    };
    EXPECT_EQ(nomes(SqlBuscaAgenda("cliente", "AB"), "fantasia"), "ABC%,ABRIL");
    EXPECT_EQ(nomes(SqlBuscaAgenda("cliente", "ABC%"), "fantasia"), "ABC%") << "a typed % is taken literally";
    EXPECT_EQ(nomes(SqlBuscaAgenda("fornec", "AB"), "fantasia"), "ABRASIVOS");
    EXPECT_EQ(nomes(SqlBuscaAgenda("indicador", "AB"), "indicacao"), "ABEL");
    // An empty text means there is no query to run for this source.
    EXPECT_TRUE(SqlBuscaAgenda("vendedor", "AB").isEmpty()) << "staff is found in the list it has";
    EXPECT_TRUE(SqlBuscaAgenda("amigo", "AB").isEmpty());

    EXPECT_EQ(ClienteDoEmail("vendas@beta"), "BETA") << "the second address counts";
    EXPECT_EQ(ClienteDoEmail("a@x"), "ABRIL");
    EXPECT_EQ(ClienteDoEmail("ninguem@"), "");
    // An empty address must find nobody, although ABC% has both of its addresses blank and a match
    // by beginning would accept every row.
    EXPECT_EQ(ClienteDoEmail(""), "");
}

TEST_F(AgendaTelefoneTest, FonteInicialEDireitos)
{
    // The two flags are the customer and the supplier right, asked in that order; with neither,
    // the staff list is what remains.
    EXPECT_EQ(FonteInicialAgenda(true, true), "cliente");
    EXPECT_EQ(FonteInicialAgenda(false, true), "fornec");
    EXPECT_EQ(FonteInicialAgenda(false, false), "vendedor");
    // The flags stand for the rights over customers, suppliers and staff. The answer is the
    // refusal text, or empty when the edit may go on; "clipot" depends on none of the three, so it
    // passes with all of them false.
    EXPECT_TRUE(RecusaEdicaoAgenda("cliente", false, true, true).contains("Alterar Cliente"));
    EXPECT_TRUE(RecusaEdicaoAgenda("fornec", true, false, true).contains("Alterar Fornecedor"));
    EXPECT_TRUE(RecusaEdicaoAgenda("vendedor", true, true, false).contains("Alterar Vendedor"));
    EXPECT_TRUE(RecusaEdicaoAgenda("clipot", false, false, false).isEmpty());
    EXPECT_FALSE(ColunasAgenda("vendedor").contains("UF"));
    EXPECT_TRUE(ColunasAgenda("amigo").contains("UF")) << "partners show UF and Fax again";

    // Without the customer and supplier rights the window opens on the staff.
    EstadoVariaveis().ListaDireitos = {};
    db->exec(
        "insert into vendedor (nome,apelido,fonecomercial) values ('JOAO','JO','111'),('MARIA','MA','222')");
    janela = new TAgenda;
    EXPECT_EQ(janela->tipo(), "vendedor");
    EXPECT_FALSE(janela->Botoes.value("cliente")->isEnabled());
    // Lower case must find the name stored in capitals, and the list must move off JOAO.
    janela->NomePesquisaMudou("ma");
    EXPECT_EQ(janela->lista().fieldByName("nome").asString(), "MARIA");
    // setText() sends no key event, so this covers the refusal at saving; the refusal while typing
    // has its own test below.
    janela->caixa("FoneComercial")->setText("999");
    janela->SalvarClick();
    EXPECT_TRUE(mensagens->saw("Alterar Vendedor"));
    EXPECT_EQ(value("select fonecomercial from vendedor where nome='MARIA'"), "222")
        << "refused edits write nothing";
}

TEST_F(AgendaTelefoneTest, ParceirosIncluirGravarEExcluir)
{
    db->exec("insert into amigos (nome) values ('PEDRO')");
    janela = new TAgenda;
    janela->DefineSource("amigo");
    // The window was never shown, so isVisible() would be false for every button; isVisibleTo()
    // tells whether it would appear along with the window.
    EXPECT_TRUE(janela->BtIncluir->isVisibleTo(janela));
    janela->caixa("nome")->setText("PEDRO");
    janela->caixa("Fax")->setText("71 3333");
    janela->caixa("Nascimento")->setText("");
    janela->SalvarClick();
    // An emptied date has to be stored as NULL. The ifnull() makes that visible as "-", since
    // concat() with a NULL would turn the whole text into NULL.
    EXPECT_EQ(value("select concat(fax,'|',ifnull(nascimento,'-')) from amigos"), "71 3333|-");
    // A single space counts as a blank name; the refusal must leave PEDRO in the table.
    janela->caixa("nome")->setText(" ");
    janela->SalvarClick();
    EXPECT_TRUE(mensagens->saw("O Nome não pode Ficar em Branco"));
    EXPECT_EQ(value("select nome from amigos"), "PEDRO");

    // The answer must be waiting before the click, because the question is asked inside
    // ExcluirClick(). Both answers are tried on the same row: NAO keeps it, SIM removes it.
    mensagens->answer("NAO");
    janela->ExcluirClick();
    EXPECT_EQ(count("select count(*) from amigos"), 1);
    mensagens->answer("SIM");
    janela->ExcluirClick();
    EXPECT_EQ(count("select count(*) from amigos"), 0);
}

// A partner whose delete the server refuses stays, is told, and no log row says it went; a name
// nobody has leaves the list on the person it showed.
TEST_F(AgendaTelefoneTest, ExclusaoRecusadaNaoRegistraEBuscaSemAchadoFicaNoLugar)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    // The log table is not among those the fixture prepares, so rows left by other tests are
    // cleared or they would upset the counts below.
    db->exec("delete from " + log);
    db->exec("insert into amigos (nome) values ('ANA'),('BRUNO'),('CARLA')");
    // A run that stopped halfway may have left the trigger behind, and creating it again would
    // then fail.
    db->exec("drop trigger if exists amigos_guarda");
    // The trigger raises an SQL error for any row deleted from amigos, so the refusal comes from
    // the server after the user has already said yes.
    db->exec("create trigger amigos_guarda before delete on amigos for each row "
             "signal sqlstate '45000' set message_text='amigo protegido'");
    janela = new TAgenda;
    janela->DefineSource("amigo");
    janela->NomePesquisaMudou("b");
    EXPECT_EQ(janela->lista().fieldByName("nome").asString(), "BRUNO");
    // "b" has just moved the list to BRUNO and "bx" matches nobody; falling back to the first row
    // would show ANA, and a delete would then hit the wrong person.
    janela->NomePesquisaMudou("bx");
    EXPECT_EQ(janela->lista().fieldByName("nome").asString(), "BRUNO") << "nobody found: the row stays";

    mensagens->answer("SIM");
    janela->ExcluirClick();
    // Dropped before the second attempt below, which repeats the same delete and must go through.
    db->exec("drop trigger amigos_guarda");
    EXPECT_TRUE(mensagens->saw("não foi possível excluir [BRUNO]"));
    EXPECT_EQ(count("select count(*) from amigos"), 3);
    EXPECT_EQ(count("select count(*) from " + log + " where Detalhe like '%Exclusão em Amigos%'"), 0);

    janela->NomePesquisaMudou("b");
    mensagens->answer("SIM");
    janela->ExcluirClick();
    EXPECT_EQ(value("select group_concat(nome order by nome) from amigos"), "ANA,CARLA");
    // Exactly one entry, ending in the deleted name. It also shows that the detail text looked for
    // above is the one really written, so the earlier count of 0 means something.
    EXPECT_EQ(count("select count(*) from " + log +
                    " where Operacao='Exclusão' and Detalhe like '%Exclusão em Amigos:BRUNO'"),
              1);
}

TEST_F(AgendaTelefoneTest, ClienteMostraSeusContatosESeuIndicador)
{
    EstadoVariaveis().ListaDireitos = {"aeivercliente", "aeialterarcliente"};
    // In SQL a doubled apostrophe stands for one, so the stored referrer is O'HARA, a name that
    // would break any query built without doubling it again.
    db->exec("insert into cliente (fantasia,indicacao) values ('ALFA','O''HARA'),('BETA','')");
    // ALFAX begins with ALFA, so its contact OUTRO would show up if contacts were matched by the
    // beginning of the name. ZECA is inserted before ANA so that the order by name can be told
    // from the order of entry.
    db->exec("insert into contat (fantasia,contato,telefone,email) values ('ALFA','ZECA','1','z@a'),"
             "('ALFA','ANA','2','a@a'),('BETA','BIA','3','b@b'),('ALFAX','OUTRO','4','')");
    db->exec("insert into indica (indicacao,telefone,email) values ('O''HARA','71 9999','oh@x'),"
             "('CARLA','','')");
    janela = new TAgenda;
    ASSERT_EQ(janela->tipo(), "cliente");
    EXPECT_EQ(janela->paginasVisiveis(), (QStringList{"Dados Cadastrais", "Contato Comercial", "Indicador"}));
    ASSERT_EQ(janela->lista().fieldByName("fantasia").asString(), "ALFA");
    // Walks the window's contact dataset from the first row each time, so the same lambda serves
    // again after the list moves to another customer.
    const auto contatos = [&] {
        QStringList nomes;
        for (janela->contatos().first(); !janela->contatos().eof(); janela->contatos().next())
            nomes << janela->contatos().fieldByName("contato").asString();
        return nomes;
    };
    EXPECT_EQ(contatos(), (QStringList{"ANA", "ZECA"})) << "the customer's own contacts, by name";
    EXPECT_EQ(janela->caixa("TELEFONE")->text(), "71 9999") << "a referrer named with an apostrophe";
    EXPECT_EQ(janela->caixa("INDICACAO")->text(), "O'HARA");
    EXPECT_TRUE(janela->caixa("TELEFONE")->isReadOnly()) << "a customer's referrer is shown, not edited here";

    // Every move to another customer reads them again.
    janela->lista().next();
    EXPECT_EQ(contatos(), QStringList{"BIA"});
    // BETA has no referrer, so the box must be emptied and not keep the telephone of ALFA's.
    EXPECT_EQ(janela->caixa("TELEFONE")->text(), "");

    // The referrers' own list shows the page "Indicador" alone, without the name box, and
    // saves its row.
    janela->DefineSource("indicador");
    EXPECT_EQ(janela->paginasVisiveis(), QStringList{"Indicador"});
    EXPECT_FALSE(janela->caixa("INDICACAO")->isVisibleTo(janela));
    EXPECT_FALSE(janela->caixa("TELEFONE")->isReadOnly());
    // O'HARA was inserted first, so CARLA in front shows the list is sorted by name. The save
    // below depends on this row being the current one.
    ASSERT_EQ(janela->lista().fieldByName("indicacao").asString(), "CARLA");
    EXPECT_EQ(janela->caixa("INDICACAO")->text(), "CARLA");
    janela->caixa("TELEFONE")->setText("11 5555");
    janela->SalvarClick();
    EXPECT_EQ(value("select telefone from indica where indicacao='CARLA'"), "11 5555");
    // The other referrer keeps its number: the save writes the current row alone.
    EXPECT_EQ(value("select telefone from indica where indicacao='O''HARA'"), "71 9999");

    janela->DefineSource("fornec");
    EXPECT_EQ(janela->paginasVisiveis(), QStringList{"Dados Cadastrais"});
}

// The partners' names are typed in the list: a new partner is a row of the list, written as its
// name is taken; a blank name is refused and Esc drops the row. The other sources only browse.
TEST_F(AgendaTelefoneTest, NomeDoParceiroDigitadoNaLista)
{
    db->exec("insert into amigos (nome) values ('PEDRO')");
    janela = new TAgenda;
    janela->show();
    janela->DefineSource("amigo");
    // The same grid serves every source, so this pointer stays good after DefineSource() changes
    // the list.
    ctrlTDBGrid* lista = janela->DbgLista;

    janela->IncluirClick();
    // Rows count from 0: PEDRO is row 0 and the new one row 1.
    ASSERT_EQ(lista->currentIndex().row(), 1) << "the new row is appended";
    DigitarNaGrade(lista, "CARLOS");
    TeclaNaGrade(lista, Qt::Key_Return);
    // Ordered by recno, the order of entry; sorted by name CARLOS would come first.
    EXPECT_EQ(value("select group_concat(nome order by recno) from amigos"), "PEDRO,CARLOS");
    EXPECT_EQ(janela->caixa("nome")->text(), "CARLOS") << "the boxes follow the typed row";
    EXPECT_EQ(EditorAberto(lista), nullptr);

    // A stored name corrected in place.
    lista->setCurrentIndex(lista->model()->index(0, 0));
    ASSERT_EQ(janela->lista().fieldByName("nome").asString(), "PEDRO");
    TeclaNaGrade(lista, Qt::Key_F2);
    // Selects the whole old name so that the typing replaces it; otherwise PAULO could be added to
    // PEDRO.
    QTest::keyClick(AlvoDaTecla(lista), Qt::Key_A, Qt::ControlModifier);
    DigitarNaGrade(lista, "PAULO");
    TeclaNaGrade(lista, Qt::Key_Return);
    // PAULO keeps the first place by recno, so the row was changed and not written anew.
    EXPECT_EQ(value("select group_concat(nome order by recno) from amigos"), "PAULO,CARLOS");

    // A blank name is refused and keeps its box; Esc drops the new row, nothing is written.
    janela->IncluirClick();
    DigitarNaGrade(lista, " ");
    TeclaNaGrade(lista, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("O Nome não pode Ficar em Branco !!!"));
    EXPECT_NE(EditorAberto(lista), nullptr) << "the refused name stays in its box";
    TeclaNaGrade(lista, Qt::Key_Escape);
    // The grid and the table are both counted: the waiting row must leave the list, and it must
    // never have reached the database.
    EXPECT_EQ(lista->model()->rowCount(), 2);
    EXPECT_EQ(count("select count(*) from amigos"), 2);

    // A new partner saved with its boxes by "Salvar": its name is still asked for.
    janela->IncluirClick();
    janela->caixa("Fax")->setText("71 3333");
    // The same refusal was already shown for the blank name above; without clearing, the next
    // check would pass on that old message.
    mensagens->shown.clear();
    janela->SalvarClick();
    EXPECT_TRUE(mensagens->saw("O Nome não pode Ficar em Branco !!!"));
    EXPECT_EQ(count("select count(*) from amigos"), 2);
    // The refused row is still waiting with its fax, so giving the name is enough for the second
    // save to write both.
    janela->caixa("nome")->setText("ZECA");
    janela->SalvarClick();
    EXPECT_EQ(value("select fax from amigos where nome='ZECA'"), "71 3333");
    EXPECT_EQ(count("select count(*) from amigos"), 3);

    // A name searched while a new row waits drops the row, unwritten.
    janela->IncluirClick();
    janela->NomePesquisaMudou("z");
    EXPECT_EQ(janela->lista().fieldByName("nome").asString(), "ZECA");
    // Three stored partners and no waiting row: PAULO, CARLOS and ZECA.
    EXPECT_EQ(janela->lista().recordCount(), 3);
    EXPECT_EQ(count("select count(*) from amigos"), 3);

    // The staff's list only browses: a key opens no box.
    janela->DefineSource("vendedor");
    DigitarNaGrade(lista, "X");
    EXPECT_EQ(EditorAberto(lista), nullptr);
}

// The rights are asked as a box of the row is first typed into: refused, the box shows the row as
// stored again and nothing is written.
TEST_F(AgendaTelefoneTest, DigitarNaCaixaPedeODireito)
{
    EstadoVariaveis().ListaDireitos = {};
    db->exec("insert into vendedor (nome,fonecomercial) values ('JOAO','111')");
    janela = new TAgenda;
    janela->show();
    ASSERT_EQ(janela->tipo(), "vendedor");
    QLineEdit* fone = janela->caixa("FoneComercial");
    // The resting colour is kept here to compare with at the end, once the box has been left.
    const QColor antes = fone->palette().color(QPalette::Base);
    fone->setFocus();
    // The focus event is sent by hand, so the check does not depend on the window system making
    // the test window active.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(fone, &entrar);
    EXPECT_EQ(fone->palette().color(QPalette::Base), CorEntrada) << "the box being typed in stands out";
    QTest::keyClicks(fone, "9");
    EXPECT_TRUE(mensagens->saw("Você não tem direito a Alterar Vendedor"));
    // Had the key been accepted the box would read 1119; it must be back to the stored 111.
    EXPECT_EQ(fone->text(), "111");

    // The right is granted with the window already open, so it has to be read again at the next
    // typing and not remembered from the first refusal.
    EstadoVariaveis().ListaDireitos = {"vendedoralterar"};
    mensagens->shown.clear();
    QTest::keyClicks(fone, "9");
    EXPECT_FALSE(mensagens->saw("Alterar Vendedor"));
    EXPECT_EQ(fone->text(), "1119");
    janela->SalvarClick();
    EXPECT_EQ(value("select fonecomercial from vendedor"), "1119");
    QFocusEvent sair(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(fone, &sair);
    EXPECT_EQ(fone->palette().color(QPalette::Base), antes) << "and goes back when left";
}

TEST_F(AgendaTelefoneTest, BotoesDizemOQueListam)
{
    janela = new TAgenda;
    const std::pair<const char*, const char*> fontes[] = {{"cliente", "Clientes Especiais"},
                                                          {"fornec", "Fornecedores"},
                                                          {"vendedor", "Vendedores"},
                                                          {"amigo", "Parceiros"},
                                                          {"clipot", "Cliente Potencial"},
                                                          {"indicador", "Indicador de Cliente"},
                                                          {"revenda", "Revendas"}};
    for (const auto& [tipo, dica] : fontes) {
        // value() gives a null pointer for a key that is not there, so the test stops here instead
        // of reading a tooltip through it.
        ASSERT_TRUE(janela->Botoes.value(tipo)) << tipo;
        EXPECT_EQ(janela->Botoes.value(tipo)->toolTip(), QString::fromUtf8(dica)) << tipo;
    }
    EXPECT_EQ(janela->BtSalvar->toolTip(), "Gravar");
    EXPECT_EQ(janela->BtIncluir->toolTip(), "Incluir Novo");
    EXPECT_EQ(janela->BtExcluir->toolTip(), "Excluir");
}

TEST_F(AgendaTelefoneTest, SetasEntreBuscaEListaEEnterSegueAdiante)
{
    EstadoVariaveis().ListaDireitos = {};
    db->exec("insert into vendedor (nome,apelido) values ('ANA','AN'),('BIA','BI')");
    janela = new TAgenda;
    janela->show();
    ASSERT_EQ(janela->tipo(), "vendedor");
    janela->NomePesquisa->setFocus();
    QTest::keyClick(janela->NomePesquisa, Qt::Key_Down);
    // focusWidget() is asked of the window and gives the child that holds its focus, even when the
    // window itself is not the active one.
    EXPECT_EQ(janela->focusWidget(), janela->DbgLista) << "down from the search goes to the list";
    // Only from the first row does Up leave the list; on a lower row it would just move one row
    // up.
    janela->lista().first();
    QTest::keyClick(janela->DbgLista, Qt::Key_Up);
    EXPECT_EQ(janela->focusWidget(), janela->NomePesquisa) << "up from the first row goes back";
    // The key is sent straight to the e-mail box, whatever has the focus; the list must receive it
    // from there too.
    QTest::keyClick(janela->EdEmail, Qt::Key_Down);
    EXPECT_EQ(janela->focusWidget(), janela->DbgLista);

    // Enter in a box only moves on: no source button is pressed.
    janela->NomePesquisa->setFocus();
    QTest::keyClick(janela->NomePesquisa, Qt::Key_Return);
    // An unchanged source shows that Enter did not press one of the source buttons; the check
    // after it shows that the focus did move on.
    EXPECT_EQ(janela->tipo(), "vendedor");
    EXPECT_NE(janela->focusWidget(), janela->NomePesquisa);
    EXPECT_TRUE(mensagens->shown.empty());
}
