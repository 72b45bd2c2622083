/*
 * Exercises the pet page of the customer window, and the age, sex and rename rules around it,
 * against a real database. The module name is set before abrir(), because the window decides which
 * pages it has while it is being built. On the page, PetAnimal holds the animals of the current
 * customer and Animal the unowned ones offered in the link panel; the window's own new, save and
 * cancel buttons act on PetAnimal while the page is in use. Saving an animal ends in an abort even
 * when it succeeds, so Abortou() alone does not tell a refusal: the tests look at the dataset's
 * state, the messages and the rows of petanimal.
 */
#include "registries/ui/cliente_fixture.h"

#include "registries/cliente_regras.h"
#include "registries/pet_animal_regras.h"
#include "registries/ui/pagina_animal.h"

#include "platform/ui/progress_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "schema/table_registry.h"
#include "support/widgets/digitar_grade.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

TEST(IdadeAnimal, WholeYearsOf365AndMonthsOf30Days)
{
    // A fixed "today" keeps the results independent of the clock. It counts only when there is no
    // date of death, as in the third case.
    const QDate hoje(2024, 6, 1);
    // From 2020-01-01 to 2023-03-11 there are 1165 days: 3 years of 365 leave 70, and 2 months of
    // 30 leave 10. The trailing space belongs to the result.
    EXPECT_EQ(IdadeAnimal("2020-01-01", "2023-03-11", hoje), "03a 02m 10d ");
    EXPECT_EQ(IdadeAnimal("01/01/2020", "11/03/2023", hoje), "03a 02m 10d ");
    // May has 31 days, which gives one month of 30 and one day, where the calendar would say one
    // month. The years are left out when there are none.
    EXPECT_EQ(IdadeAnimal("2024-05-01", "", hoje), "01m 01d ");
    EXPECT_EQ(IdadeAnimal("", "", hoje), "");
    for (const char* sexo : {"M", "m", "F", "f"})
        EXPECT_TRUE(SexoAnimalValido(sexo)) << sexo;
    for (const char* sexo : {"X", "", "MM", " "})
        EXPECT_FALSE(SexoAnimalValido(sexo)) << sexo;
}

class ClientePetsTest : public ClienteJanelaTest
{
protected:
    void SetUp() override
    {
        ClienteJanelaTest::SetUp();
        // Leaving the base SetUp by a skip does not leave this one, and the statements below need
        // the connection it prepares.
        if (IsSkipped())
            return;
        // The pet edition's tables, as the schema declares them.
        for (const char* rotina :
             {"CriaPetAnimal", "CriaPetConsulta", "CriaPetEspecie", "CriaPetHabitacao", "CriaDentista"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
        // The tests count rows and expect exact new ids, so animals left in the table by another
        // test would change their results.
        db->exec("delete from petanimal");
        db->exec("delete from petespecie");
        EstadoVariaveis().NomeModulo = "Pet Clinica";
        // The same name is put in dentista below, because a new animal takes as its vet the one
        // named like the user. The messages also begin with it.
        NomeUsuario = "DRA ANA";
        db->exec("delete from dentista");
        db->exec("insert into dentista (nome) values ('DR JOSE'),('DRA ANA')");
        // Id 7 is not used for an animal in these tests, so an id_cliente mixed up with an
        // id_animal shows.
        cliente(7, "TUTOR");
    }
    // The window on the page "Animal" of the customer TUTOR.
    TCadastroCliente& paginaAnimal()
    {
        auto& w = abrir();
        // An ASSERT macro cannot be used in a function that returns a value, so a missing page is
        // only recorded here.
        EXPECT_TRUE(w.PgAnimal);
        w.Pagina->setCurrentWidget(w.PgAnimal);
        return w;
    }
    // Inserts a male animal whose code equals its id. An empty cliente is written as null, which
    // makes the animal unowned: animal(2, "TOTO", "") inserts 2, 'TOTO', 'M', null, '2'.
    void animal(int id, const QString& nome, const QString& cliente, const QString& extra = {})
    {
        db->exec(
            QString(
                "insert into petanimal (id_animal,nome,sexo,id_cliente,codigo) values (%1,'%2','M',%3,'%1')")
                .arg(id)
                .arg(nome, cliente.isEmpty() ? "null" : cliente));
        // extra is a plain SQL assignment list run as a second statement, so it can also replace
        // the sex or code given above.
        if (!extra.isEmpty())
            db->exec("update petanimal set " + extra + " where id_animal=" + QString::number(id));
    }
    QStringList nomes(Dataset& ds)
    {
        QStringList r;
        // A closed dataset gives an empty list, so this helper cannot tell closed from empty.
        // Tests that need the difference look at active().
        if (!ds.active())
            return r;
        const int i = ds.fieldByName("nome").index();
        // A null name is kept as an empty string, so the list has one entry for each record.
        for (int linha = 0; linha < ds.recordCount(); ++linha)
            r << ds.rawAt(linha, i).value_or(QString());
        return r;
    }
};

TEST_F(ClientePetsTest, PageShowsOnlyInThePetEditionAndFollowsTheCustomer)
{
    animal(1, "REX", "7", "nascimento='2020-01-01',falecimento='2023-03-11'");
    // Run before TOTO is inserted, so only REX gets the vet.
    db->exec("update petanimal set id_veterinario=(select recno from dentista where nome='DR JOSE')");
    animal(2, "TOTO", "");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    EXPECT_EQ(nomes(p.PetAnimal), QStringList{"REX"});
    // Neither column is stored: the vet's name comes from id_veterinario and the age from the two
    // dates. With a date of death the age is the same on whatever day the test runs.
    const auto texto = [&](const char* coluna) { return p.PetAnimal.fieldByName(coluna).displayText(); };
    EXPECT_EQ(texto("veterinario"), "DR JOSE");
    EXPECT_EQ(texto("idade"), "03a 02m 10d ");
    EXPECT_EQ(p.DbgPetAnimal->model()->headerData(2, Qt::Horizontal).toString(), "Veterinário [F3]");

    // A new module name needs a new window, since the pages are chosen on opening. From here on w,
    // p and texto refer to a deleted window and must not be used.
    delete janela.data();
    EstadoVariaveis().NomeModulo = "Pet Tarvel";
    EXPECT_EQ(abrir().PgAnimal, nullptr) << "the food-service page wins over the pet pages";
}

TEST_F(ClientePetsTest, NewAnimalStartsWithItsDefaultsAndIsWrittenByTheWindow)
{
    // This unowned animal is the base for both numbers: the new one gets id 5, after 4, and code
    // 13, after 12. The two are counted apart, and other customers' animals count too.
    animal(4, "VELHO", "", "codigo='12'");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    w.IncluirClick();
    Dataset& pet = p.PetAnimal;
    ASSERT_EQ(pet.state(), Dataset::State::Insert);
    EXPECT_EQ(w.textoStatus(), "Inclusão");
    EXPECT_EQ(pet.fieldByName("id_animal").asString(), "5");
    EXPECT_EQ(pet.fieldByName("id_cliente").asString(), "7");
    EXPECT_EQ(pet.fieldByName("sexo").asString(), "M");
    EXPECT_EQ(pet.fieldByName("id_veterinario").asString(),
              value("select recno from dentista where nome='DRA ANA'"));
    EXPECT_EQ(pet.fieldByName("codigo").asString(), "13");

    // A blank name is refused and nothing is written.
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("nome do animal não pode ficar em branco"));
    // The refused animal stays in insertion, so the clerk can fill in the name and save again, as
    // the next step does.
    EXPECT_EQ(pet.state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from petanimal"), 1);

    pet.fieldByName("nome").setAsString("BIDU");
    // This abort goes with a successful save: the row is found written and the dataset is back in
    // browse.
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_EQ(
        value("select concat(id_animal,'|',id_cliente,'|',sexo,'|',codigo) from petanimal where nome='BIDU'"),
        "5|7|M|13");
    EXPECT_EQ(nomes(pet), QStringList{"BIDU"});
    EXPECT_EQ(pet.state(), Dataset::State::Browse);
    EXPECT_EQ(w.textoStatus(), "Gravado");

    // A cancelled new animal leaves nothing behind.
    w.IncluirClick();
    w.CancelarClick();
    // The two are VELHO and BIDU, so the cancelled one was not written.
    EXPECT_EQ(count("select count(*) from petanimal"), 2);
}

TEST_F(ClientePetsTest, SaveChecksSexSpeciesAndCodeInTheirOrder)
{
    animal(1, "REX", "7", "codigo='10'");
    animal(2, "MIMI", "7", "codigo='20'");
    auto& w = paginaAnimal();
    Dataset& pet = w.PgAnimal->PetAnimal;
    // Changes one column of REX, tries the save and answers the last message, or an empty string
    // when the save was accepted. The result of Abortou() is dropped because it is true in both
    // cases.
    const auto salvar = [&](const QString& coluna, const QString& valor) {
        mensagens->shown.clear();
        pet.locate({"nome"}, {"REX"});
        pet.edit();
        pet.fieldByName(coluna).setAsString(valor);
        Abortou([&] { w.GravarClick(); });
        const QString visto = mensagens->shown.empty() ? QString() : mensagens->last().text;
        // A refusal leaves the record in edition. Cancelling brings back the saved values, so the
        // next call starts from them and not from the refused one.
        if (pet.state() != Dataset::State::Browse)
            w.CancelarClick();
        return visto;
    };
    EXPECT_TRUE(salvar("sexo", "X").contains("sexo do animal tem que ser"));
    EXPECT_TRUE(salvar("sexo", "").contains("sexo do animal tem que ser"));
    EXPECT_EQ(salvar("sexo", "f"), "");
    // A small letter is accepted and stored as typed, without being turned into a capital.
    EXPECT_EQ(value("select sexo from petanimal where nome='REX'"), "f");
    // Any species while the table is empty; afterwards only one found there.
    EXPECT_EQ(salvar("especie", "DRAGAO"), "");
    db->exec("insert into petespecie (descricao) values ('CANINA')");
    // REX already holds DRAGAO from the save before. Once the table has a species, even a value
    // already stored is refused.
    EXPECT_TRUE(salvar("especie", "DRAGAO").contains("espécie [DRAGAO] não encontrada"));
    EXPECT_EQ(salvar("especie", "CANINA"), "");
    // Another animal's code is refused as an error; its own code is kept.
    EXPECT_TRUE(salvar("codigo", "20").contains("este código já está relacionado a outro animal"));
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    // The search for a repeated code finds REX itself here, and that must not count as another
    // animal.
    EXPECT_EQ(salvar("codigo", "10"), "");
    // The settings make more fields required.
    db->exec("delete from cfblob where nome='petchipobriga'");
    // The row before is deleted first, so the setting has a single value. REX has no chip, so
    // saving it again with its own name is enough to be refused.
    db->exec("insert into cfblob (nome,status) values ('petchipobriga','T')");
    EXPECT_TRUE(salvar("nome", "REX").contains("o chip não pode ficar em branco"));
    EXPECT_EQ(mensagens->last().focus, w.PgAnimal->DbChip);
}

// A code two animals already share is refused on either, the one the table finds first included.
TEST_F(ClientePetsTest, SharedCodeIsRefusedOnTheFirstAnimalToo)
{
    animal(1, "REX", "7", "codigo='30'");
    animal(2, "MIMI", "7", "codigo='30'");
    auto& w = paginaAnimal();
    Dataset& pet = w.PgAnimal->PetAnimal;
    for (const char* nome : {"REX", "MIMI"}) {
        SCOPED_TRACE(nome);
        mensagens->shown.clear();
        pet.locate({"nome"}, {nome});
        pet.edit();
        // Any change will do: it gives the save something to write while the shared code stays
        // untouched. A check that stopped at the first animal with code 30 would find REX itself
        // and let it pass.
        pet.fieldByName("pedigree").setAsString("P");
        EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_TRUE(mensagens->last().text.contains("este código já está relacionado a outro animal"));
        // Drops the refused change, so the next animal is located with nothing pending.
        w.CancelarClick();
    }
}

TEST_F(ClientePetsTest, LinkingAnUnownedAnimalMovesItToTheCustomer)
{
    animal(1, "REX", "7");
    animal(2, "SEMDONO", "");
    // The vet's recno is read from dentista by the same statement, so the test does not depend on
    // its number. The older visit goes in first, so insertion order cannot pass for latest first.
    db->exec("insert into petconsulta (id_animal,data,id_veterinario,observacao) select 2,'2024-01-10',recno,"
             "'vacina' from dentista where nome='DR JOSE'");
    db->exec("insert into petconsulta (id_animal,data,id_veterinario,observacao) select 2,'2024-03-01',recno,"
             "'retorno' from dentista where nome='DRA ANA'");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    p.BtVincular->click();
    ASSERT_TRUE(p.PnVincular->isVisible());
    // REX has an owner and is not offered.
    EXPECT_EQ(nomes(p.Animal), QStringList{"SEMDONO"});
    EXPECT_EQ(p.PetConsulta.recordCount(), 2);
    EXPECT_EQ(p.PetConsulta.fieldByName("veterinario").displayText(), "DRA ANA") << "latest first";

    // The answer has to be ready before the click, because the question is asked and answered
    // inside it.
    mensagens->answer("SIM");
    p.BtAnimalSiga->click();
    EXPECT_TRUE(mensagens->saw("deseja criar vínculo entre o animal [SEMDONO] e o cliente [TUTOR] ?"));
    // One click updates both lists: the animal leaves the unowned ones and joins the customer's
    // without the page being opened again.
    EXPECT_TRUE(nomes(p.Animal).isEmpty());
    EXPECT_EQ(nomes(p.PetAnimal), (QStringList{"REX", "SEMDONO"}));
    EXPECT_EQ(value("select id_cliente from petanimal where nome='SEMDONO'"), "7");
}

TEST_F(ClientePetsTest, RenameReachesTheZuzuveridaTablesFirst)
{
    // SetUp does not create this table, which belongs to another edition. No window is opened
    // here, as the rename works straight on the database.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaAtendCli", &QvDbGlobal().Rede));
    db->exec("insert into atendcli (cliente) values ('TUTOR')");
    // Under the module set by SetUp the list must not begin with this table. The same call is
    // repeated after the module changes, so the difference comes from the module alone.
    EXPECT_FALSE(SqlRenomearCliente("TUTOR", "DONO").first().contains("atendcli"));
    EstadoVariaveis().NomeModulo = "Zuzuverida";
    const QStringList sql = SqlRenomearCliente("TUTOR", "DONO");
    ASSERT_FALSE(sql.isEmpty());
    EXPECT_EQ(sql.first(), "update atendcli set cliente='DONO' where cliente='TUTOR'");
    // Its notice counts the edition's seven tables, the empty ones too.
    const auto passos = PassosRenomearCliente("TUTOR", "DONO");
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front().aviso, "[ Nivaro 2 / 7 ] Aguarde um Instante !!!");
    EXPECT_EQ(passos.front().sql, QStringList{sql.first()});
    // Has to exist before the rename starts, so that it catches the notices sent during it.
    ScopedScriptedProgress progresso;
    RenomearCliente("TUTOR", "DONO");
    EXPECT_TRUE(progresso->saw("[ Nivaro 2 / 7 ] Aguarde um Instante !!!"));
    // An empty text is the signal that closes the notice, so it must be the last report sent.
    EXPECT_EQ(progresso->reports.back().text, "") << "closed after the last";
    EXPECT_EQ(value("select cliente from atendcli"), "DONO");
}

TEST_F(ClientePetsTest, AnimalPhotoButtonsAreTheCustomerPicturesSavedAsTheAnimal)
{
    animal(1, "REX", "7");
    cliente(8, "SEMPET");
    QTemporaryDir pasta;
    QImage imagem(6, 6, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    const QString arquivo = pasta.filePath("rex.jpg");
    // The save answers false when Qt has no JPEG support, and the rest of the test needs this
    // file.
    ASSERT_TRUE(imagem.save(arquivo, "JPG"));
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    ASSERT_TRUE(p.ImAnimal);
    // The photo buttons are found by object name: the picture's name plus a number from 0. Below,
    // 0 pastes from the clipboard and 2 clears the photo.
    const auto botao = [&](int i) { return p.findChild<QPushButton*>("ImAnimal" + QString::number(i)); };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(botao(i)) << i;
        EXPECT_FALSE(botao(i)->icon().isNull()) << i;
    }
    // With two customers in the table the current one is chosen explicitly. PetAnimal follows the
    // customer list, and the next check confirms it before any photo is written.
    ASSERT_TRUE(w.principal().locate({"fantasia"}, {"TUTOR"}, true));
    ASSERT_EQ(nomes(p.PetAnimal), QStringList{"REX"});

    // From a file: written through the animal's own save, not into the customer.
    EXPECT_TRUE(Abortou([&] { w.CapturarFotoArquivo(p.ImAnimal, arquivo); }));
    EXPECT_EQ(value("select length(foto)>0 from petanimal where id_animal=1"), "1");
    // The picture code is shared with the customer's own photo, so the customer's row has to be
    // looked at as well.
    EXPECT_EQ(value("select foto is null from cliente where id_cliente=7"), "1");
    EXPECT_FALSE(p.ImAnimal->pixmap().isNull());
    EXPECT_EQ(p.PetAnimal.state(), State::Browse);

    // "Apagar Foto" clears it, again through the animal's save.
    EXPECT_TRUE(Abortou([&] { botao(2)->click(); }));
    EXPECT_EQ(value("select foto is null from petanimal where id_animal=1"), "1");
    EXPECT_TRUE(p.ImAnimal->pixmap().isNull());

    // The clipboard's picture goes the same way.
    QApplication::clipboard()->setImage(imagem);
    EXPECT_TRUE(Abortou([&] { botao(0)->click(); }));
    // The clipboard belongs to the whole application, so the picture is removed before it can
    // reach another test.
    QApplication::clipboard()->clear();
    EXPECT_EQ(value("select length(foto)>0 from petanimal where id_animal=1"), "1");

    // A customer without animals gets a new one for the picture, which still needs its name.
    ASSERT_TRUE(w.principal().locate({"fantasia"}, {"SEMPET"}, true));
    ASSERT_TRUE(nomes(p.PetAnimal).isEmpty());
    mensagens->shown.clear();
    // With no animal to clear, this must not start a new record. Capturing a picture below does
    // start one.
    w.LimparImagemClick(p.ImAnimal);
    EXPECT_EQ(p.PetAnimal.state(), State::Browse) << "nothing to clear";
    EXPECT_TRUE(Abortou([&] { w.CapturarFotoArquivo(p.ImAnimal, arquivo); }));
    EXPECT_TRUE(mensagens->saw("DRA ANA, nome do animal não pode ficar em branco !!!"));
    // The picture waits in an unsaved animal already tied to customer 8, and the count below shows
    // that no row was written for it.
    EXPECT_EQ(p.PetAnimal.state(), State::Insert);
    EXPECT_EQ(p.PetAnimal.fieldByName("id_cliente").asString(), "8");
    EXPECT_EQ(count("select count(*) from petanimal where id_cliente=8"), 0);
    // Ends the pending insertion, so the window is not taken down with an unsaved animal.
    w.CancelarClick();
}

// An animal is deleted on a supervisor's release alone: the registry's delete question is not
// asked first, whatever the delete-confirmation setting; a release refused keeps the animal.
TEST_F(ClientePetsTest, DeletingAnAnimalAsksTheReleaseOnly)
{
    animal(1, "REX", "7");
    ligar("confirmaexclusao");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    ASSERT_TRUE(w.principal().locate({"fantasia"}, {"TUTOR"}, true));
    ASSERT_EQ(nomes(p.PetAnimal), QStringList{"REX"});
    // The window takes the dataset of the grid that last got the focus as the one to act on.
    // Sending the event directly gives the same result even when the test window is not active.
    QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(p.DbgPetAnimal, &entrar);
    ASSERT_EQ(&w.atual(), &p.PetAnimal);
    // Any question would be answered "SIM", so the registry's delete question could not stop the
    // deletion unnoticed. If the animal is still there, the refused release kept it.
    mensagens->fallbackAnswer = "SIM";
    // Nobody may release it here: the release says so and refuses.
    Abortou([&] { w.ExcluirClick(); });
    EXPECT_TRUE(mensagens->saw("nenhum usuário tem direito a liberar [Exclusão de Animal]"))
        << "the supervisor's release is asked";
    EXPECT_FALSE(mensagens->saw("deseja excluir este registro"));
    EXPECT_EQ(value("select count(*) from petanimal"), "1");
}

// An animal typed and not saved is saved when the clerk goes back to the customer list, before
// the list can move to another customer; a refused one keeps its page and its message.
TEST_F(ClientePetsTest, VoltarAListaGravaOAnimalPendente)
{
    cliente(8, "OUTRO");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    Dataset& pet = p.PetAnimal;
    // Two customers exist and the test does not rely on which comes first, so the owner is read
    // before the insertion.
    const QString dono = w.principal().fieldByName("id_cliente").asString();
    w.IncluirClick();
    ASSERT_EQ(pet.state(), Dataset::State::Insert);

    // The clerk clicks the customer list.
    const auto voltarALista = [&] {
        QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w.DbgPrincipal, &entrar);
    };
    // Without a name the save is refused: the animal stays pending on its page.
    voltarALista();
    // The message comes from the focus change alone, as the save button is not clicked in this
    // test.
    EXPECT_TRUE(mensagens->saw("nome do animal não pode ficar em branco"));
    EXPECT_EQ(pet.state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from petanimal"), 0);

    pet.fieldByName("nome").setAsString("BIDU");
    voltarALista();
    EXPECT_EQ(pet.state(), Dataset::State::Browse);
    // The animal must belong to the customer who was current when it was typed.
    EXPECT_EQ(value("select concat(nome,'|',id_cliente) from petanimal"), "BIDU|" + dono);
    EXPECT_EQ(w.gradeAtual(), w.DbgPrincipal);
}

// The pet grid as the clerk reads it: birth date and sex centred, the dates in the shop's form.
TEST_F(ClientePetsTest, GridShowsDatesAndCentresBirthAndSex)
{
    animal(1, "REX", "7", "nascimento='2020-01-01',atualizado='2024-05-06 14:30:00'");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    ASSERT_EQ(nomes(p.PetAnimal), QStringList{"REX"});
    auto* m = p.DbgPetAnimal->model();
    // Tests a single alignment bit, so the vertical alignment does not matter. The result is not
    // zero only for a centred column.
    const auto alinhada = [&](int coluna) {
        return Qt::Alignment(m->data(m->index(0, coluna), Qt::TextAlignmentRole).toInt()) & Qt::AlignHCenter;
    };
    for (int coluna = 0; coluna < m->columnCount(); ++coluna) {
        const QString titulo = m->headerData(coluna, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        // Every column is compared, so a third centred column fails just as a missing one does.
        EXPECT_EQ(bool(alinhada(coluna)), titulo == "Nascimento" || titulo == "Sexo");
    }
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "01/01/2020");
    // This value is read from its box and not from a grid column: day first, and without the
    // seconds stored in the table.
    EXPECT_EQ(p.DbAtualizado->text(), "06/05/2024 14:30");
    EXPECT_TRUE(p.DbAtualizado->isReadOnly());
}

// "Sair" leaves the link panel for the customer grid.
TEST_F(ClientePetsTest, LeavingTheLinkPanelFocusesTheCustomerGrid)
{
    animal(2, "SEMDONO", "");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    w.activateWindow();
    p.BtVincular->click();
    ASSERT_TRUE(p.PnVincular->isVisible());
    // focusWidget() of the window tells which child would have the focus, so the check does not
    // need the system to activate the window.
    EXPECT_EQ(w.focusWidget(), p.DbgAnimal);
    p.BtAnimalSaida->click();
    EXPECT_FALSE(p.PnVincular->isVisible());
    // Leaving closes the list of unowned animals as well as hiding the panel, so the next opening
    // reads it afresh.
    EXPECT_FALSE(p.Animal.active());
    EXPECT_EQ(w.focusWidget(), w.DbgPrincipal);
}

// F3 on a column of the pet grid: the row chosen lands in the animal, which is saved with it.
TEST_F(ClientePetsTest, F3InThePetGridWritesTheChosenRow)
{
    // F3 on the breed column lists petraca, which SetUp does not create.
    for (const char* rotina : {"CriaPetRaca", "CriaPetPelagem"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
    db->exec("delete from petraca");
    db->exec("insert into petraca (descricao) values ('POODLE'),('BOXER')");
    db->exec("insert into petespecie (descricao) values ('CANINA')");
    animal(1, "REX", "7");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    ctrlTDBGrid* grade = p.DbgPetAnimal;
    auto* m = grade->model();
    // Each case names the grid heading, the picker's column and row to choose, the field that
    // receives it and the value expected there. Vet and dwelling store an id, while breed and
    // species store the text itself. The last two lines of the test take the expected ids from
    // positions 0 and 1, so the order of the cases matters.
    const struct
    {
        const char* titulo;
        const char* mostrada;
        const char* escolhida;
        const char* campo;
        QString gravado;
    } casos[] = {
        {"Veterinário [F3]", "nome", "DR JOSE", "id_veterinario",
         value("select recno from dentista where nome='DR JOSE'")},
        {"Habitação [F3]", "descricao", "Casa", "id_habitacao",
         value("select id_habitacao from pethabitacao where descricao='Casa'")},
        {"Raça [F3]", "Descricao", "BOXER", "raca", "BOXER"},
        {"Espécie [F3]", "Descricao", "CANINA", "especie", "CANINA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        // The column is looked up by its heading, so moving columns does not break the test. If
        // the heading is missing, -1 stops the case at the assertion.
        int coluna = -1;
        for (int i = 0; i < m->columnCount(); ++i) {
            if (m->headerData(i, Qt::Horizontal).toString() == c.titulo)
                coluna = i;
        }
        ASSERT_GE(coluna, 0);
        grade->setFocus();
        grade->setCurrentIndex(m->index(0, coluna));
        int listadas = -1;
        // The choice must be prepared before the key is pressed, because F3 opens the list and
        // waits for it. listadas keeps its -1 when no list opens, which fails the check for rows.
        EscolherNoF3(c.mostrada, c.escolhida, listadas);
        QTest::keyClick(grade, Qt::Key_F3);
        EXPECT_GT(listadas, 0);
        EXPECT_EQ(p.PetAnimal.fieldByName(c.campo).asString(), c.gravado);
    }
    // The names follow the chosen ids at once, before the save.
    EXPECT_EQ(p.PetAnimal.fieldByName("veterinario").displayText(), "DR JOSE");
    EXPECT_EQ(p.PetAnimal.fieldByName("habitacao").displayText(), "Casa");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    // The four choices were gathered in one edition of the same record and reach the table with a
    // single save.
    EXPECT_EQ(value("select concat(raca,'|',especie,'|',id_habitacao,'|',id_veterinario) from petanimal"),
              "BOXER|CANINA|" + casos[1].gravado + "|" + casos[0].gravado);
}

// A clerk types a new animal in the grid and its boxes; the save writes all of it at once.
TEST_F(ClientePetsTest, AnimalTypedInTheGridAndBoxesIsSavedWhole)
{
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    ctrlTDBGrid* grade = p.DbgPetAnimal;
    w.activateWindow();
    grade->setFocus();
    w.IncluirClick();
    ASSERT_EQ(p.PetAnimal.state(), Dataset::State::Insert);
    auto* m = grade->model();
    // Typing starts in the first column of the row the insertion created. Return then moves one
    // column to the right, to the birth date.
    grade->setCurrentIndex(m->index(grade->currentIndex().row(), 0));
    DigitarNaGrade(grade, "BIDU");
    TeclaNaGrade(grade, Qt::Key_Return);
    ASSERT_EQ(grade->currentIndex().column(), 1);
    // Only digits are typed, in the order day, month, year: 15032021 is stored as 2021-03-15.
    DigitarNaGrade(grade, "15032021");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(p.PetAnimal.state(), Dataset::State::Insert) << "the row waits for its save";
    // The boxes write to the same pending record as the grid, so the one save below takes both.
    QTest::keyClicks(p.DbChip, "98765");
    QTest::keyClicks(p.DbPedigree, "PX1");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_EQ(value("select concat(nome,'|',nascimento,'|',chip,'|',pedigree,'|',id_cliente) from petanimal"),
              "BIDU|2021-03-15|98765|PX1|7");
}

// Each required-field setting refuses the animal without its field, with its message, on its
// column or box; the others filled, the same animal is saved.
TEST_F(ClientePetsTest, RequiredFieldSettingsRefuseOnTheirColumnOrBox)
{
    // Fills the seven fields that the settings can require, so that later only the one cleared on
    // purpose is missing.
    animal(1, "REX", "7",
           "raca='BOXER',chip='1',pedigree='P',especie='CANINA',pelagem='CURTA',nascimento='2020-01-01',"
           "foto='x'");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    Dataset& pet = p.PetAnimal;
    // foco is the widget the message must send the clerk to, and coluna the grid column to be
    // selected there. It is null for the fields with their own box, and for the photo, which goes
    // to the grid without a column being checked.
    const struct
    {
        const char* chave;
        const char* campo;
        const char* texto;
        QWidget* foco;
        const char* coluna;
    } casos[] = {
        {"petracaobriga", "raca", "a raça não pode", p.DbgPetAnimal, "raca"},
        {"petchipobriga", "chip", "o chip não pode", p.DbChip, nullptr},
        {"petpedigreeobriga", "pedigree", "o pedigree não pode", p.DbPedigree, nullptr},
        {"petespecieobriga", "especie", "a especie não pode", p.DbgPetAnimal, "especie"},
        {"petpelagemobriga", "pelagem", "a pelagem não pode", p.DbgPetAnimal, "pelagem"},
        {"petfotoobriga", "foto", "a foto não pode", p.DbgPetAnimal, nullptr},
        {"petnascimentoobriga", "nascimento", "a data de nascimento não pode", p.DbgPetAnimal, "nascimento"},
    };
    for (const auto& c : casos) {
        // A value already stored for the setting is removed first, so that ligar() leaves just
        // one.
        db->exec(QString("delete from cfblob where nome='%1'").arg(c.chave));
        ligar(c.chave);
    }
    pet.locate({"nome"}, {"REX"});
    pet.edit();
    pet.fieldByName("nome").setAsString("REX II");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    // With all the settings on, a complete animal must pass. Without this step, a rule that
    // refused everything would satisfy the loop below.
    EXPECT_EQ(value("select nome from petanimal"), "REX II") << "every required field filled";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        mensagens->shown.clear();
        pet.locate({"nome"}, {"REX II"});
        pet.edit();
        // With one empty field at a time, only that field's rule can answer, whatever the order in
        // which the rules run.
        pet.fieldByName(c.campo).clear();
        EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().text,
                  "DRA ANA, foi definido na configuração que " + QString(c.texto) + " ficar em branco !!!");
        EXPECT_EQ(mensagens->last().focus, c.foco);
        if (c.coluna) {
            EXPECT_EQ(p.DbgPetAnimal->nomeCampo(p.DbgPetAnimal->currentIndex().column()), c.coluna);
        }
        EXPECT_EQ(pet.state(), Dataset::State::Edit);
        // Puts the cleared field back, so the next case again has a single one missing.
        w.CancelarClick();
    }
    // The refusals wrote nothing: the breed and the photo, cleared in their own cases, are still
    // stored.
    EXPECT_EQ(count("select count(*) from petanimal where raca='BOXER' and foto is not null"), 1);
}

// A date of death typed in its box makes the animal's row red in the grid and its age stop there.
TEST_F(ClientePetsTest, DeathTypedInItsBoxPaintsTheRowRed)
{
    animal(1, "REX", "7", "nascimento='2020-01-01'");
    animal(2, "TOTO", "7", "nascimento='2020-01-01'");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    Dataset& pet = p.PetAnimal;
    ctrlTDBGrid* grade = p.DbgPetAnimal;
    auto* m = grade->model();
    // Paints the first cell of a row on a white image with the grid's own delegate and counts the
    // clearly red pixels. The state is only "enabled", so no selection colour enters the picture.
    const auto vermelhos = [&](int linha) {
        QImage img(160, 24, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        QStyleOptionViewItem o;
        o.rect = img.rect();
        o.font = grade->font();
        o.widget = grade;
        o.state = QStyle::State_Enabled;
        grade->itemDelegate()->paint(&pintor, o, m->index(linha, 0));
        pintor.end();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // The condition adds 1 or 0. Pale pixels at the edges of the letters fail the
                // limits for green and blue and are not counted.
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    // The checks below use row numbers, so the order must be certain: REX in row 0 and TOTO in row
    // 1.
    ASSERT_EQ(nomes(pet), (QStringList{"REX", "TOTO"}));
    EXPECT_EQ(vermelhos(0), 0);
    pet.locate({"nome"}, {"REX"});
    // The dataset is not put in edition by hand here: typing in the box has to do it.
    QTest::keyClicks(p.DbFaleceu, "11/03/2023");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_EQ(value("select falecimento from petanimal where nome='REX'"), "2023-03-11");
    // The save may leave another row current, and the age is read from the current one.
    ASSERT_TRUE(pet.locate({"nome"}, {"REX"}));
    EXPECT_EQ(pet.fieldByName("idade").displayText(), "03a 02m 10d ");
    EXPECT_GT(vermelhos(0), 0) << "the dead animal in red";
    // TOTO has the same birth date and no death, so red here would mean that the colour is not
    // decided row by row.
    EXPECT_EQ(vermelhos(1), 0) << "the living one in black";
}

// The link panel shows the selected animal's last consultation in its memos; "Excluir animal"
// asks first, keeps the animal on "NAO" and removes it on "SIM".
TEST_F(ClientePetsTest, LinkPanelShowsNotesAndDeletesAfterTheQuestion)
{
    animal(2, "SEMDONO", "");
    animal(3, "ZECA", "");
    // SEMDONO has two visits and the memos must show the one of March. ZECA has none, which is
    // needed at the end.
    db->exec("insert into petconsulta (id_animal,data,observacao,obsreceita) values "
             "(2,'2024-01-10','vacina','nada'),(2,'2024-03-01','retorno','vermifugo')");
    auto& w = paginaAnimal();
    TPaginaAnimal& p = *w.PgAnimal;
    w.activateWindow();
    p.BtVincular->click();
    ASSERT_EQ(nomes(p.Animal), (QStringList{"SEMDONO", "ZECA"}));
    EXPECT_EQ(p.MemoObservacao->toPlainText(), "retorno");
    EXPECT_EQ(p.MemoReceita->toPlainText(), "vermifugo");
    // The list is read, never typed into.
    p.DbgAnimal->setFocus();
    // Typing in a grid normally opens an editor. Here none may open, and the names must stay as
    // they were.
    DigitarNaGrade(p.DbgAnimal, "X");
    EXPECT_EQ(EditorAberto(p.DbgAnimal), nullptr);
    EXPECT_EQ(nomes(p.Animal), (QStringList{"SEMDONO", "ZECA"}));

    mensagens->answer("NAO");
    p.NewExcluir->click();
    EXPECT_TRUE(mensagens->saw("DRA ANA, deseja excluir o animal [SEMDONO] ?"));
    EXPECT_EQ(mensagens->last().title, "Responda-me");
    EXPECT_EQ(count("select count(*) from petanimal"), 2);
    // Both answers return the focus to the list, so the clerk can go on with the keyboard.
    EXPECT_EQ(w.focusWidget(), p.DbgAnimal);

    mensagens->answer("SIM");
    p.NewExcluir->click();
    EXPECT_EQ(count("select count(*) from petanimal where nome='SEMDONO'"), 0);
    EXPECT_EQ(nomes(p.Animal), QStringList{"ZECA"});
    // After the deletion ZECA becomes the current animal, and the memos must be emptied instead of
    // keeping the notes of the deleted one.
    EXPECT_EQ(p.MemoObservacao->toPlainText(), "") << "ZECA has no consultation";
    EXPECT_EQ(w.focusWidget(), p.DbgAnimal);
}
