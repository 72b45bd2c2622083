/*
 * Checks the customer registry window and what surrounds it: required fields, unique names,
 * deletion, renaming across tables, the log, filters, cloning, opening by table name and the F3
 * lookup. Most tests insert rows, open the window with abrir(), act through clicks, keys or
 * dataset fields, and compare the database with the expected text. Customers are referred to by
 * name in other tables, so a rename or a deletion has to look at those tables too, and several
 * tests make a step fail to prove that nothing is left half done. Questions are answered from the
 * queue in `mensagens`, filled before the action that asks.
 */
#include "registries/cliente_regras.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/cliente_fixture.h"
#include "registries/ui/janelas_cadastros.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

TEST_F(CadastroClienteTest, InclusaoPreencheOsPadroesEGrava)
{
    // The highest id is 7, so the insertion must propose 8.
    cliente(7, "BETA");
    auto& w = abrir();
    w.IncluirClick();
    Dataset& c = w.principal();
    EXPECT_EQ(c.state(), State::Insert);
    EXPECT_EQ(c.fieldByName("id_cliente").asInteger(), 8);
    EXPECT_EQ(c.fieldByName("tipocli").asString(), "BOM");
    EXPECT_EQ(c.fieldByName("ativo").asString(), "S");
    // A final consumer until the box says otherwise: a person with a CPF saves without a state
    // registration.
    EXPECT_EQ(c.fieldByName("contribuinte").asString(), "F");
    EXPECT_FALSE(w.Contribuinte->isChecked());
    EXPECT_EQ(c.fieldByName("empresa").asString(), "LOJA");
    EXPECT_EQ(c.fieldByName("pais").asString(), "BRASIL");
    preencherNovo(w, "ALFA");
    w.GravarClick();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    // In MySQL concat() gives null as soon as one part is null, so this one comparison also proves
    // that the id, the name and `tiposoftware` were all filled.
    EXPECT_EQ(value("select concat(id_cliente,'|',Nome,'|',tiposoftware) from cliente where Fantasia='ALFA'"),
              "8|ALFA|0")
        << "a new row's company name follows its trade name";
    EXPECT_EQ(count("select count(*) from cliente"), 2) << "the row is written once";
    EXPECT_EQ(c.state(), State::Browse);
    EXPECT_EQ(c.fieldByName("fantasia").asString(), "ALFA");
}

// A new customer lives in the shop's city of the general settings, "Salvador" when none is set;
// the company table's own city column is not that setting.
TEST_F(CadastroClienteTest, InclusaoTomaACidadeDasConfiguracoes)
{
    // The `cidade` column is not taken for granted, so information_schema is asked first. Where it
    // exists, RECIFE is planted as a city that must not turn up in the new customer.
    if (count("select count(*) from information_schema.columns where table_schema=database() and "
              "table_name='empresa' and column_name='cidade'") > 0)
        db->exec("insert into empresa (descricao,cidade) values ('LOJA','RECIFE')");
    struct Caso
    {
        QString configurada, esperada;
    };
    // A configured SANTOS is taken as it is; an empty setting falls back to Salvador.
    for (const Caso& k : {Caso{"SANTOS", "SANTOS"}, Caso{"", "Salvador"}}) {
        SCOPED_TRACE(k.configurada.toStdString());
        Settings().set("CidadeEmpresa", k.configurada);
        auto& w = abrir();
        w.IncluirClick();
        EXPECT_EQ(w.principal().fieldByName("cidade").asString(), k.esperada);
        // The insertion is cancelled before its window is deleted, so no open edit is carried into
        // the next case.
        w.CancelarClick();
        delete janela.data();
    }
    Settings().set("CidadeEmpresa", QString());
}

// The company name typed after the trade name is what the user typed, not the trade name with it;
// a person with only a CPF saves as a final consumer, without a state registration.
TEST_F(CadastroClienteTest, RazaoSocialDigitadaEPessoaComCpfGravam)
{
    auto& w = abrir();
    w.IncluirClick();
    QTest::keyClicks(w.campo("fantasia"), "MARIA");
    // Leaving the box with Tab gives the window its chance to copy the trade name into the company
    // name before the user types there.
    QTest::keyClick(w.campo("fantasia"), Qt::Key_Tab);
    // The typed text has to replace that copy. If it were added to it, the row would hold
    // "MARIAMARIA DA SILVA".
    QTest::keyClicks(w.campo("nome"), "MARIA DA SILVA");
    QTest::keyClicks(w.campo("cpf"), "111.444.777-35");
    w.GravarClick();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select concat(nome,'|',contribuinte) from cliente where fantasia='MARIA'"),
              "MARIA DA SILVA|F");
}

TEST_F(CadastroClienteTest, CamposObrigatoriosRecusamNaOrdemESemGravar)
{
    struct Caso
    {
        QString chave;     // setting switched on ("" none)
        QString preencher; // column filled on top of the basics
        // An empty message means that the save must succeed.
        QString mensagem;
        // Tab page that must be in front after the refusal, and below it the column whose box must
        // have the focus.
        QString pagina;
        QString campo;
    };
    // The minus in "-inscricaoestadual" is a mark of this table: it tells the loop to leave that
    // box empty and to tick the contributor box. The other cases switch on one setting each.
    // "ClienteCpfObriga" appears twice, refused without any document and accepted once a CNPJ is
    // there.
    const Caso casos[] = {
        {"", "-inscricaoestadual", "cliente contribuinte de ICMS, deve ter a inscrição estadual",
         "Dados Complementares", "inscricaoestadual"},
        {"ClienteEnderecoObriga", "", "ANA, Endereço não pode ficar em branco, você pode definir", "Endereço",
         "endereco"},
        {"clientevendedorobriga", "", "ANA, Vendedor não pode ficar em Branco", "Dados Complementares",
         "vendedor"},
        {"ClienteCpfObriga", "", "ANA, CPF não pode ficar em branco", "Dados Complementares", "cpf"},
        {"ClienteCpfObriga", "cgc", "", "", ""}, // a CNPJ satisfies the CPF rule
        {"clientecepobriga", "", "ANA, CEP não pode ficar em Branco.", "Endereço", "cep"},
        {"clientewhatsappobriga", "", "ANA, WhatsApp não pode ficar em Branco", "Redes Sociais", "whatsapp"},
        {"clienteinscricaomunicipalobriga", "", "", "", ""}, // only for a company with a CNPJ
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.chave.toStdString() + " " + k.preencher.toStdString());
        // Both tables are emptied before ligar() runs, so neither a row nor a stored value of an
        // earlier case can decide this one.
        db->exec("delete from cfblob");
        db->exec("delete from cliente");
        if (!k.chave.isEmpty())
            ligar(k.chave);
        mensagens->shown.clear();
        auto& w = abrir();
        w.IncluirClick();
        QTest::keyClicks(w.campo("fantasia"), "ALFA");
        // A company that pays ICMS is ticked as a contributor; its state registration follows.
        if (k.preencher == "-inscricaoestadual")
            w.Contribuinte->click();
        // All the other cases fill the state registration, so that it can never be the reason for
        // their refusal.
        if (k.preencher != "-inscricaoestadual")
            QTest::keyClicks(w.campo("inscricaoestadual"), "ISENTO");
        if (k.preencher == "cgc")
            QTest::keyClicks(w.campo("cgc"), "11.222.333/0001-81");
        // The save runs once and its outcome is kept, because the same click has to be judged
        // against both kinds of case.
        const bool recusou = Abortou([&] { w.GravarClick(); });
        EXPECT_EQ(recusou, !k.mensagem.isEmpty());
        if (!k.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens->saw(k.mensagem)) << mensagens->last().text.toStdString();
            EXPECT_EQ(mensagens->last().title, "Atenção");
            EXPECT_EQ(mensagens->last().focus, w.campo(k.campo));
            // The box may lie on a page that is not showing. Focus alone would then be of no use,
            // so the refusal must bring its page to the front as well.
            EXPECT_EQ(w.Pagina->tabText(w.Pagina->currentIndex()), k.pagina);
            EXPECT_EQ(w.principal().state(), State::Insert);
            EXPECT_EQ(count("select count(*) from cliente"), 0);
        } else {
            EXPECT_EQ(count("select count(*) from cliente"), 1);
        }
        delete janela.data();
    }
}

TEST_F(CadastroClienteTest, NomeRepetidoOuComApostrofoERecusado)
{
    // The existing ALFA is inactive, and its name still counts as taken.
    cliente(1, "ALFA", "ativo='N'");
    auto& w = abrir();
    w.IncluirClick();
    // The values go straight into the dataset fields rather than through the boxes, so the refusal
    // does not depend on keystrokes.
    w.principal().fieldByName("fantasia").setAsString("ALFA");
    w.principal().fieldByName("nome").setAsString("ALFA");
    w.principal().fieldByName("uf").setAsString("EX");
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("ANA, Existe cliente com esse nome fantasia !!!"));
    EXPECT_EQ(count("select count(*) from cliente"), 1);
    // The name box drops the apostrophe as it is typed, so the row saves without it.
    w.principal().fieldByName("fantasia").setAsString("D'ALVA");
    w.GravarClick();
    EXPECT_EQ(value("select group_concat(Fantasia order by Fantasia) from cliente"), "ALFA,DALVA")
        << value("select group_concat(concat(recno,':',id_cliente,':',coalesce(nome,'-')) order by recno) "
                 "from cliente")
               .toStdString();
}

// Two rows that already share a trade name (data from before the rule): editing either one is
// refused until its name is made its own, whichever of the two the lookup meets first.
TEST_F(CadastroClienteTest, NomeQueOutraLinhaJaTemRecusaAEdicaoDeQualquerDelas)
{
    // ISENTO fills the state registration, which leaves the shared name as the only ground for a
    // refusal.
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    cliente(2, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    for (const char* id : {"1", "2"}) {
        ASSERT_TRUE(w.principal().locate({"id_cliente"}, {id}, false)) << id;
        mensagens->shown.clear();
        // In this registry the edit button asks as well, so each round queues its own "SIM".
        mensagens->answer("SIM");
        w.AlterarClick();
        QTest::keyClicks(w.campo("bairro"), "centro");
        EXPECT_TRUE(Abortou([&] { w.GravarClick(); })) << id;
        EXPECT_TRUE(mensagens->saw("ANA, Existe cliente com esse nome fantasia !!!")) << id;
        // The refused save leaves the row in edit. It is cancelled so that the next round can move
        // to the other customer.
        w.CancelarClick();
    }
    EXPECT_EQ(value("select count(*) from cliente where Bairro='centro'"), "0");
}

// The supplier's edit button enters Edit without asking, while here the button itself raises the
// question. "NAO" must leave the list in Browse, and the same click with "SIM" must open the edit.
TEST_F(CadastroClienteTest, EdicaoPerguntaSempreEGravaAAlteracao)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    auto& w = abrir();
    mensagens->answer("NAO");
    w.AlterarClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja realmente alterar este arquivo ?"));
    EXPECT_EQ(w.principal().state(), State::Browse);
    mensagens->answer("SIM");
    w.AlterarClick();
    QTest::keyClicks(w.campo("bairro"), "centro");
    w.GravarClick();
    EXPECT_EQ(value("select Bairro from cliente"), "centro");
}

TEST_F(CadastroClienteTest, ExclusaoRecusadaPorReferencias)
{
    struct Caso
    {
        QString preparar;
        QString mensagem; // empty: deleted
    };
    // The first three references block the deletion: a child naming ALFA as its Pai, a sale and a
    // commission. The last one also names ALFA in `recpag`, but with type '8' instead of '5', and
    // must not block it.
    const Caso casos[] = {
        {"insert into cliente (id_cliente,Fantasia,Nome,Empresa,Pai) values "
         "(9,'FILHO','FILHO','LOJA','ALFA')",
         "ANA, Impossível excluir. Registro usado na filiação [Pai] de [ALFA] !!!"},
        {"insert into venda (cliente,numero,tipo) values ('ALFA','123','1')",
         "Impossível excluir. Registro usado em movimentação de estoque [123 !!!"},
        {"insert into recpag (cliente,tipo,documento) values ('ALFA','5','C-1')",
         "Impossível Excluir. Registro Usado em (Comissões a Pagar [C-1]) !!!"},
        {"insert into recpag (cliente,tipo,documento) values ('ALFA','8','P-1')", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.preparar.toStdString());
        // The rows of the previous case would refuse the deletion for the wrong reason, so all
        // three tables start empty.
        for (const char* t : {"cliente", "venda", "recpag"})
            db->exec(QString("delete from ") + t);
        cliente(1, "ALFA");
        db->exec(k.preparar);
        mensagens->shown.clear();
        auto& w = abrir();
        // The first case has a second customer, FILHO. The window must stand on ALFA before the
        // deletion is asked for.
        w.principal().locate({"fantasia"}, {"ALFA"}, true);
        const bool recusou = Abortou([&] { w.ExcluirClick(); });
        EXPECT_EQ(recusou, !k.mensagem.isEmpty());
        // Counting by name leaves FILHO out, so the expected number is 1 after a refusal and 0
        // after a deletion.
        EXPECT_EQ(count("select count(*) from cliente where Fantasia='ALFA'"), k.mensagem.isEmpty() ? 0 : 1);
        if (!k.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens->saw(k.mensagem)) << mensagens->last().text.toStdString();
        }
        delete janela.data();
    }
}

TEST_F(CadastroClienteTest, RenomearLevaONomeATodasAsTabelasDoCliente)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    // The child keeps its parent by name, so the rename has to reach the customer table's other
    // rows too.
    cliente(2, "FILHO", "Pai='ALFA'");
    // One row of each type under the same name shows that the cascade picks by type. In `recpag`
    // type '2' follows the rename and '1' stays; in `venda`, below, it is the other way round.
    db->exec("insert into recpag (cliente,tipo) values ('ALFA','2'),('ALFA','1')");
    db->exec("insert into venda (cliente,tipo,numero) values ('ALFA','1','1'),('ALFA','2','2')");
    db->exec("insert into os (cliente) values ('ALFA')");
    db->exec("insert into contat (Fantasia) values ('ALFA')");
    mensagens->answer("SIM");
    auto& w = abrir();
    w.principal().locate({"fantasia"}, {"ALFA"}, true);
    w.AlterarClick();
    w.campo("fantasia")->setText("ALFA NOVA");
    // In Qt, setText() clears the modified mark of a line edit. It is set again so that the new
    // name looks like one the user typed.
    w.campo("fantasia")->setModified(true);
    // Installed before the save so that it catches every notice of the cascade. The numbers
    // expected below jump from 1 to 3 and 4 and then to 11, since groups that do not run stay
    // silent; the empty text at the end is the notice being taken down.
    ScopedScriptedProgress progresso;
    w.GravarClick();
    // Each group that runs tells the user, and the notice goes when the cascade ends.
    EXPECT_EQ(
        AvisosDaRenomeacao(progresso),
        (QStringList{"[ 1 / 12 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!",
                     "[ 3 / 12 ] Alterando Cliente em Vendas. Aguarde um Instante !!!",
                     "[ 4 / 12 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!",
                     "[ 11 / 12 ] Alterando Cliente em Contato Comercial. Aguarde um Instante !!!", ""}));
    // Type and name are joined without a separator, so "2ALFA NOVA" is the row of type 2 under its
    // new name.
    EXPECT_EQ(value("select group_concat(concat(tipo,cliente) order by tipo) from recpag"),
              "1ALFA,2ALFA NOVA")
        << "only the receivable side moves";
    EXPECT_EQ(value("select group_concat(concat(tipo,cliente) order by tipo) from venda"), "1ALFA NOVA,2ALFA")
        << "purchases keep the supplier's name";
    EXPECT_EQ(value("select cliente from os"), "ALFA NOVA");
    EXPECT_EQ(value("select Fantasia from contat"), "ALFA NOVA");
    EXPECT_EQ(value("select Pai from cliente where Fantasia='FILHO'"), "ALFA NOVA");
}

TEST_F(CadastroClienteTest, RenomearQueFalhaNumaTabelaDesfazTudo)
{
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO'");
    // The financial row is changed in step 1 and the service order in step 4. The failure
    // therefore comes when there is already something to undo.
    db->exec("insert into recpag (cliente,tipo) values ('ALFA','2')");
    db->exec("insert into os (cliente) values ('ALFA')");
    // A later table refuses its update: what ran before it must be undone too.
    db->exec("create trigger os_recusa before update on os for each row "
             "signal sqlstate '45000' set message_text='os bloqueada'");
    mensagens->answer("SIM");
    auto& w = abrir();
    w.AlterarClick();
    // Set through the field, the new name still counts as a change of name and starts the cascade
    // at the save.
    w.principal().fieldByName("fantasia").setAsString("ALFA NOVA");
    ScopedScriptedProgress progresso;
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_EQ(AvisosDaRenomeacao(progresso),
              (QStringList{"[ 1 / 12 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!",
                           "[ 4 / 12 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!", ""}))
        << "the notice goes on a failure too";
    EXPECT_TRUE(mensagens->saw("não foi possível alterar o nome do cliente de [ALFA] para [ALFA NOVA]"));
    EXPECT_EQ(mensagens->last().title, "ERRO");
    // The customer, the finished step and the refused one must all show the old name. ALFA NOVA in
    // any of the three would mean that part of the work was kept.
    EXPECT_EQ(value("select Fantasia from cliente"), "ALFA");
    EXPECT_EQ(value("select cliente from recpag"), "ALFA");
    EXPECT_EQ(value("select cliente from os"), "ALFA");
    EXPECT_EQ(w.principal().state(), State::Edit) << "the user's change stays on screen";
}

// Log lines belong to the save that produced them. If they were kept after a rollback, the log
// would tell of customers and credit limits that never existed.
TEST_F(CadastroClienteTest, GravacaoQueFalhaNaoDeixaSuasLinhasNoLog)
{
    // This row must be in place before the trigger below, which refuses every later insert into
    // `cliente`.
    cliente(1, "ALFA", "InscricaoEstadual='ISENTO', LimiteCredito=100");
    db->exec("insert into os (cliente) values ('ALFA')");
    db->exec("create trigger cliente_recusa before insert on cliente for each row "
             "signal sqlstate '45000' set message_text='cliente bloqueado'");
    db->exec("create trigger os_recusa before update on os for each row "
             "signal sqlstate '45000' set message_text='os bloqueada'");
    // One answer is enough: the insertion asks nothing, and only the second case goes through the
    // edit button.
    mensagens->answer("SIM");
    auto& w = abrir();
    struct Caso
    {
        const char* nome;
        // Puts the window in edit with changes that would be logged; the loop then does the save.
        std::function<void()> editar;
    } casos[] = {
        // The row itself is refused.
        {"inclusao",
         [&] {
             w.IncluirClick();
             preencherNovo(w, "BETA");
             w.principal().fieldByName("vencimento").setAsString("10");
             w.principal().fieldByName("limitecredito").setAsString("150");
         }},
        // The row is written, then the rename's cascade fails: the unit rolls back.
        {"alteracao",
         [&] {
             w.AlterarClick();
             w.principal().fieldByName("fantasia").setAsString("ALFA NOVA");
             w.principal().fieldByName("vencimento").setAsString("15");
             w.principal().fieldByName("limitecredito").setAsString("900");
         }},
    };
    ScopedScriptedProgress progresso;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.editar();
        // The refused row reaches the application's handler as the server's error; the failed
        // cascade has shown its message and ends silently.
        bool falhou = false;
        // The two cases fail in different ways, one with SqlError and the other with SilentAbort.
        // Both are accepted, and any other exception fails the test.
        try {
            w.GravarClick();
        } catch (const SqlError&) {
            falhou = true;
        } catch (const SilentAbort&) {
            falhou = true;
        }
        EXPECT_TRUE(falhou);
        // Without the cancel the window would still be in the failed insertion when the second
        // case asks to edit.
        w.CancelarClick();
    }
    EXPECT_EQ(count("select count(*) from cliente"), 1);
    // The limit is rounded to compare it as a whole number: it must still be 100, not the 900
    // typed in the failed edit.
    EXPECT_EQ(value("select concat(Fantasia,'|',round(LimiteCredito)) from cliente"), "ALFA|100");
    for (const char* operacao : {"Inclusão de Clientes", "Alteração Cliente"})
        EXPECT_EQ(LogCliente(*db, operacao), "") << operacao;
    GravarLog("Outra", "linha"); // a later line outside a unit writes whatever waited
    // The first check alone could pass with the lines merely waiting in memory. Asking again after
    // another line was written shows that they were discarded.
    for (const char* operacao : {"Inclusão de Clientes", "Alteração Cliente"})
        EXPECT_EQ(LogCliente(*db, operacao), "") << operacao;

    // A save that goes through writes them.
    db->exec("drop trigger cliente_recusa");
    // Only the trigger on `cliente` is gone. The one on `os` stays, and does not matter to a new
    // customer, whose save has no old name to replace there.
    w.IncluirClick();
    preencherNovo(w, "GAMA");
    w.principal().fieldByName("limitecredito").setAsString("150");
    w.GravarClick();
    EXPECT_TRUE(LogCliente(*db, "Inclusão de Clientes").contains("Incluído cliente GAMA"))
        << LogCliente(*db, "Inclusão de Clientes").toStdString();
}

// MontarFiltroCliente() works on plain values, so this test needs neither window nor database.
// Condition and description are compared side by side because both come from the same criteria and
// must not drift apart.
TEST(FiltroCliente, CriteriosMontamCondicaoEDescricaoJuntas)
{
    struct Caso
    {
        const char* nome;
        CriteriosCliente k;
        QString condicao;
        QString descricao;
    };
    // Added to each condition that is not empty, so a pending clone stays in sight under any
    // filter. With no condition there is nothing to add it to.
    const QString clone = " or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')";
    // Builds the criteria from a lambda that sets just the fields of its case and leaves the
    // others at their defaults.
    auto com = [](auto f) {
        CriteriosCliente k;
        f(k);
        return k;
    };
    // Text compared with `like` is escaped twice: for "50%_" the SQL holds two backslashes before
    // each sign, the string literal turns them into one, and `like` then takes the sign literally.
    // Only the last % is a wildcard. With `=`, as for UF, doubling the backslash is enough. The
    // code matches by its end, the phone anywhere. Ticking both kinds of person filters as little
    // as ticking neither. The description shows the text as typed.
    const Caso casos[] = {
        {"nada", {}, "", ""},
        {"nome", com([](auto& k) { k.fantasia = "JO"; }), "Fantasia like 'JO%'" + clone, "(Nome=JO)"},
        {"apostrofo", com([](auto& k) { k.fantasia = "D'AL"; }), R"(Fantasia like 'D\'AL%')" + clone,
         "(Nome=D'AL)"},
        {"curingas", com([](auto& k) { k.cidade = "50%_"; }), R"(Cidade like '50\\%\\_%')" + clone,
         "(Cidade=50%_)"},
        {"barra", com([](auto& k) { k.uf = R"(B\)"; }), R"(UF='B\\')" + clone, R"((UF=B\))"},
        {"codigo termina", com([](auto& k) { k.codigo = "123"; }), "Codigo like '%123'" + clone,
         "(Codigo=123)"},
        {"telefone", com([](auto& k) { k.telefone = "99"; }),
         "(FoneComercial like '%99%' or FoneResidencial Like '%99%')" + clone, "(FoneCom=99)"},
        {"pessoas ambas", com([](auto& k) { k.pessoaFisica = k.pessoaJuridica = true; }), "", ""},
        {"juridica", com([](auto& k) { k.pessoaJuridica = true; }), "CGC<>''" + clone, "(Pessoa Jurídica)"},
        {"aniversario", com([](auto& k) {
             // Birthdays are text in day/month form, so a range cannot be compared and is spelled
             // out day by day. From 28/02 to 02/03 every month is taken to have 31 days, which
             // adds 29/02, 30/02 and 31/02: dates that match no one cost nothing, while a skipped
             // 29/02 would lose people.
             k.aniversarioInicio = "28/02";
             k.aniversarioFim = "02/03";
         }),
         "(Aniversario='28/02' or Aniversario='29/02' or Aniversario='30/02' or Aniversario='31/02' or "
         "Aniversario='01/03' or Aniversario='02/03')" +
             clone,
         ""},
        {"empresas", com([](auto& k) {
             // Criteria are joined with `and`, while the ticked companies form one group with `or`
             // in parentheses. The description shortens each company to three letters, MATRIZ and
             // FILIAL giving MATFIL.
             k.id = "5";
             k.fantasia = "A";
             k.empresasMarcadas = {"MATRIZ", "FILIAL"};
         }),
         "id_cliente='5' and Fantasia like 'A%' and (Empresa='MATRIZ' or Empresa='FILIAL')" + clone,
         "(Id=5)(Emp=MATFIL)(Nome=A)"},
        {"sem empresa marcada e restrito", com([](auto& k) {
             // One company visible out of two in the group, and none ticked: the filter must still
             // carry a condition on the company, and must not come out empty as in the first case.
             k.empresasVisiveis = 1;
             k.empresasGrupo = 2;
         }),
         "Empresa='x1.#3bz'" + clone, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto m = MontarFiltroCliente(c.k);
        EXPECT_EQ(m.condicao, c.condicao);
        EXPECT_EQ(m.descricao, c.descricao);
    }
}

TEST_F(CadastroClienteTest, FiltroAchaOQueFoiDigitadoLiteralmente)
{
    cliente(1, "50% OFF");
    // The trap of this test: if the % typed by the user worked as a wildcard, "50%" would find
    // this row too.
    cliente(2, "500 OFF");
    cliente(3, "D'ALVA");
    cliente(4, "DALVA");
    auto& w = abrir();
    w.FiltroOffClick();
    w.filtro("EdNomeCliente")->setText("50%");
    w.SigaFiltroClick();
    EXPECT_EQ(w.principal().recordCount(), 1);
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "50% OFF");
    // LOJA appears as LOJ although the test ticked no company: the window adds that criterion
    // itself.
    EXPECT_EQ(w.descricaoFiltro(), "(Emp=LOJ)(Nome=50%)");
    // Only the name with the apostrophe may be found. Dropping the quote would find DALVA, and
    // leaving it unescaped would break the SQL.
    w.filtro("EdNomeCliente")->setText("D'A");
    w.SigaFiltroClick();
    EXPECT_EQ(w.principal().recordCount(), 1);
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "D'ALVA");
    EXPECT_TRUE(mensagens->shown.empty());
}

TEST_F(CadastroClienteTest, ClonarCopiaOClienteUmaVezSo)
{
    cliente(4, "ALFA", "CPF='123.456.789-09'");
    // An old date is planted so that the clone's date can prove something: it must be today's and
    // not a copy of this one.
    db->exec("update cliente set ClienteDesde='2001-01-01'");
    auto& w = abrir();
    mensagens->answer("SIM");
    QTest::keyClick(w.DbgPrincipal, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(mensagens->saw("ANA, Clone Gerado com Sucesso !!!"));
    // The clone takes the next id, 5 after 4, keeps the CPF, and the final 1 is the comparison of
    // its date with today.
    EXPECT_EQ(value("select concat(id_cliente,'|',CPF,'|',ClienteDesde=curdate()) from cliente where "
                    "Fantasia='CLONE ALTERE AQUI O NOME FANTASIA'"),
              "5|123.456.789-09|1");
    EXPECT_EQ(w.principal().recordCount(), 1) << "the list shows the clone alone";

    mensagens->shown.clear();
    // No answer is queued this time. While the first clone still bears its provisional name, a
    // second one is refused and the table stays at two rows.
    w.BtClienteClonarClick();
    EXPECT_TRUE(mensagens->saw("Existe um Clone gerado pendente de alteração"));
    EXPECT_EQ(count("select count(*) from cliente"), 2);
}

// "Clonar" stands disabled for a user without the right to include customers; a double click
// on it, which still reaches the window, must not copy the customer either.
TEST_F(CadastroClienteTest, ClonarSemODireitoDeIncluirNaoCopia)
{
    cliente(4, "ALFA");
    EstadoVariaveis().ListaDireitos.removeAll("aeiincluircliente");
    auto& w = abrir();
    ASSERT_FALSE(w.BtClienteClonar->isEnabled());
    // The "SIM" is there on purpose: should the question come up after all, it would be accepted
    // and the extra row would give the error away.
    mensagens->answer("SIM");
    QTest::mouseDClick(w.BtClienteClonar, Qt::LeftButton);
    // Alt+N on the grid is the second way to the same action and must be closed as well.
    QTest::keyClick(w.DbgPrincipal, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(mensagens->saw("deseja clonar este Cliente"));
    EXPECT_EQ(count("select count(*) from cliente"), 1);
}

// The participant code names one party in the fiscal files: a clone does not carry the cloned
// customer's, and its save draws a code of its own.
TEST_F(CadastroClienteTest, CloneGravadoTemCodigoDeParticipanteProprio)
{
    cliente(4, "ALFA", "InscricaoEstadual='ISENTO',codigoparticipante='17'");
    auto& w = abrir();
    mensagens->answer("SIM");
    w.BtClienteClonarClick();
    // The code is null in the clone from the start; copying 17 and changing it at the save would
    // leave two customers sharing it in between.
    EXPECT_EQ(count("select count(*) from cliente where Fantasia='CLONE ALTERE AQUI O NOME FANTASIA' and "
                    "codigoparticipante is null"),
              1);
    // Typing over the clone's name starts an edit, which asks once more; the first "SIM" was used
    // up by the cloning.
    mensagens->answer("SIM");
    // With the text selected, the first key replaces the whole provisional name instead of adding
    // to it.
    w.campo("fantasia")->selectAll();
    QTest::keyClicks(w.campo("fantasia"), "BETA");
    w.GravarClick();
    // The clone draws the number after the highest in use, so 17 is followed by 18.
    EXPECT_EQ(value("select group_concat(Fantasia,'=',codigoparticipante order by Fantasia) from cliente"),
              "ALFA=17,BETA=18");
}

namespace {

// Answers "SIM" to the clone question after another workstation has made its own clone.
class OutraEstacaoClonaNaPergunta : public ScriptedMessages
{
public:
    explicit OutraEstacaoClonaNaPergunta(TestDatabase& db) : db_(db) {}
    // The rival clone is inserted while the question is on the screen, after any check made before
    // asking. A copy made without looking again would then create a second clone.
    QString show(const MessageRequest& request) override
    {
        if (request.text.contains("deseja clonar este Cliente")) {
            db_.exec("insert into cliente (id_cliente,Fantasia,Nome,Empresa,ativo) values "
                     "(9,'CLONE ALTERE AQUI O NOME FANTASIA','OUTRA','LOJA','S')");
            // Queued before the base class is called, because that call is what takes the answer.
            answers.push_back("SIM");
        }
        return ScriptedMessages::show(request);
    }

private:
    // Held by reference, so the database has to outlive this service.
    TestDatabase& db_;
};

} // namespace

// A clone made by another workstation while the question waited: nothing is copied and the
// user hears of the pending clone, not of a clone made.
TEST_F(CadastroClienteTest, ClonarQuandoOutraEstacaoClonouNaoDizQueGerou)
{
    cliente(4, "ALFA");
    auto& w = abrir();
    auto servico = std::make_unique<OutraEstacaoClonaNaPergunta>(*db);
    // install() takes the ownership, so a plain pointer is kept to read the messages afterwards.
    auto* vistas = servico.get();
    auto anterior = MessageService::install(std::move(servico));
    w.BtClienteClonarClick();
    // Both results are read before the former service goes back in. The exchange gives up this
    // one, and `vistas` must not be used after it.
    const bool gerado = vistas->saw("Clone Gerado com Sucesso");
    const bool pendente = vistas->saw("Existe um Clone gerado pendente de alteração");
    MessageService::install(std::move(anterior));
    EXPECT_FALSE(gerado);
    EXPECT_TRUE(pendente);
    // ALFA has id 4 and the other station's row id 9. A copy made here would show up as a third
    // name.
    EXPECT_EQ(value("select group_concat(Nome order by id_cliente) from cliente"), "ALFA,OUTRA");
}

TEST_F(CadastroClienteTest, ClonarQueFalhaNumaColunaNaoDeixaCloneParcial)
{
    cliente(4, "ALFA", "CPF='123.456.789-09'");
    auto& w = abrir();
    // The copy's row is inserted, then one column's statement is refused by the server.
    FaultInjection::add({"set cpf=", "Data too long for column 'cpf' at row 1", 1406, 1});
    mensagens->answer("SIM");
    EXPECT_TRUE(Abortou([&] { w.BtClienteClonarClick(); }));
    // Nothing pending means that the planted error was really used. Without this check the test
    // could pass on an abort with another cause.
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_TRUE(mensagens->saw("(ClonarRegistro) Data too long for column 'cpf'"));
    EXPECT_FALSE(mensagens->saw("Clone Gerado com Sucesso"));
    EXPECT_EQ(count("select count(*) from cliente"), 1) << "no half-made clone";
    // A transaction left open would swallow the next attempt, whose row would then depend on a
    // commit that never comes.
    EXPECT_FALSE(QvDbGlobal().Rede.inTransaction());

    // The next try, with the server answering again, clones whole.
    mensagens->answer("SIM");
    w.BtClienteClonarClick();
    EXPECT_TRUE(mensagens->saw("Clone Gerado com Sucesso"));
    EXPECT_EQ(value("select CPF from cliente where Fantasia='CLONE ALTERE AQUI O NOME FANTASIA'"),
              "123.456.789-09");
}

TEST_F(CadastroClienteTest, AbrirCadastroTabelaAbreOClienteNomeadoOuUmNovo)
{
    cliente(1, "ALFA");
    // The call returns no window, so it is looked up among the application's top-level widgets.
    // Hidden ones are skipped, since a closed window may still exist.
    const auto janelaAberta = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TCadastroCliente*>(w); c && c->isVisible())
                return c;
        // The cast gives this return the same type as the one in the loop, which a lambda with a
        // deduced return type requires.
        return static_cast<TCadastroCliente*>(nullptr);
    };
    AbrirCadastroTabela("cliente", {}, {}, nullptr, "ALFA");
    janela = janelaAberta();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), " Edição de Cliente Específico");
    EXPECT_EQ(janela->principal().recordCount(), 1);
    EXPECT_TRUE(mensagens->shown.empty()) << "no 'não está disponível' notice any more";
    // Deleted before the next call so that the lookup can find only the window opened by it.
    delete janela.data();

    // No customer has this name, so the same call opens an insertion with the name already filled
    // in and the usual defaults in place.
    AbrirCadastroTabela("cliente", {}, {}, nullptr, "NOVO");
    janela = janelaAberta();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), "Inclusão de Clientes");
    EXPECT_EQ(janela->principal().state(), State::Insert);
    EXPECT_EQ(janela->principal().fieldByName("fantasia").asString(), "NOVO");
    EXPECT_EQ(janela->principal().fieldByName("tipocli").asString(), "BOM");
}

// A customer registry opened by the table name replaces the one already open, which is closed:
// never two registries over the same rows side by side.
TEST_F(CadastroClienteTest, AbrirCadastroTabelaFechaORegistroJaAberto)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    const auto abertas = [] {
        QList<TCadastroCliente*> lista;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TCadastroCliente*>(w); c && c->isVisible())
                lista << c;
        return lista;
    };
    QLineEdit campo;
    AbrirCadastroTabela("cliente", {}, {}, &campo, "ALFA");
    ASSERT_EQ(abertas().size(), 1);
    // A QPointer turns null when its window is destroyed. The comparison and the final delete
    // below are thus valid whether the first window was only closed or already deleted.
    QPointer<TCadastroCliente> primeira = abertas().front();
    // The capital C is deliberate: the table name must be recognised in either spelling, or the
    // second window would not replace the first.
    AbrirCadastroTabela("Cliente", {}, {}, &campo, "BETA");
    const QList<TCadastroCliente*> depois = abertas();
    ASSERT_EQ(depois.size(), 1);
    EXPECT_NE(depois.front(), primeira.data());
    EXPECT_EQ(depois.front()->principal().fieldByName("fantasia").asString(), "BETA");
    janela = depois.front();
    delete primeira.data();
}

// The F3 lookup of customers as a screen opens it: editing offered under the right to see them.
class F3ClienteTest : public CadastroClienteTest
{
protected:
    void SetUp() override
    {
        CadastroClienteTest::SetUp();
        // A skip inside the base SetUp() only leaves that function. Without this check the lines
        // below would run with a fixture that was never set up.
        if (IsSkipped())
            return;
        cliente(1, "ALFA");
        // The lookup reaches the customer editor through these registrations, so they must be made
        // before it opens.
        RegistrarJanelasCadastros();
    }
    // The call returns only when the lookup is closed. Whatever is to happen inside it must be
    // handed to `dialogos` beforehand.
    QString lookup(QLineEdit& alvo)
    {
        return AbrirAjudaF3("cliente", "rede", "fantasia", "", "", "Clientes", 100, 0, 0, 300, {}, "fantasia",
                            "", &alvo, "", true, "S", "aeivercliente");
    }
    // The customer registry the lookup opens: it shows `aberto`, a customer is added while it is
    // open, and the user closes it.
    void editarECriar(QString& aberto)
    {
        // The handler runs later, inside the click that opens the editor, and writes to `aberto`
        // by reference; the caller's string must live until then.
        dialogos.whenOpened<TCadastroCliente>([this, &aberto](TCadastroCliente& c) {
            EXPECT_TRUE(c.isModal()) << "above the modal lookup";
            aberto = c.principal().fieldByName("fantasia").asString();
            // Written directly to the database, so the lookup can show BETA only if it runs its
            // query again after the editor closes.
            cliente(2, "BETA");
            c.close();
        });
    }
};

TEST_F(F3ClienteTest, EditarAbreOCadastroNaLinhaEmFocoEListaDeNovo)
{
    EstadoVariaveis().ListaDireitos << "aeivercliente";
    QLineEdit alvo;
    QString aberto;
    // Starts at a value no record count can have, so a handler that never ran cannot pass for an
    // empty list.
    int depois = -1;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        ASSERT_TRUE(f.BtEditar->isEnabled());
        // Registered before the click, which does not return until the modal editor has closed.
        editarECriar(aberto);
        QTest::mouseClick(f.BtEditar, Qt::LeftButton);
        depois = f.Query.recordCount();
        EXPECT_FALSE(f.isMinimized()) << "the lookup comes back";
        // Leaves the lookup without choosing, which is why its result below is empty even though a
        // customer was edited.
        f.SaidaF2Click();
    });
    EXPECT_EQ(lookup(alvo), "");
    EXPECT_EQ(aberto, "ALFA");
    EXPECT_EQ(depois, 2) << "the customer added in the editor is listed";
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

TEST_F(F3ClienteTest, AceiteAbreOEditorEDepoisTransfereODigitado)
{
    EstadoVariaveis().ListaDireitos << "aeivercliente";
    // The button: the editor, then the typed text goes back even on a double click.
    QLineEdit alvo;
    QString aberto;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        // GAMA is not in the table. It can come back only as the typed text, not as the row in
        // focus, which is ALFA.
        f.EditF2->setText("GAMA");
        editarECriar(aberto);
        QTest::mouseClick(f.BtAceitar, Qt::LeftButton);
        f.DbgF3DblClick();
    });
    EXPECT_EQ(lookup(alvo), "GAMA");
    EXPECT_EQ(alvo.text(), "GAMA");
    EXPECT_EQ(aberto, "ALFA");

    // Ctrl+A: the editor, then the lookup closes with nothing transferred.
    QLineEdit outro("antes");
    // The second lookup needs handlers of its own, for the lookup and again for the editor.
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        editarECriar(aberto);
        QTest::keyClick(f.EditF2, Qt::Key_A, Qt::ControlModifier);
    });
    EXPECT_EQ(lookup(outro), "");
    // The box had a text before, so this tells "nothing transferred" apart from "emptied".
    EXPECT_EQ(outro.text(), "antes");
    // One editor for the button and one for Ctrl+A; neither path may skip it or open it twice.
    EXPECT_EQ(dialogos.windowsRun.count("TCadastroCliente"), 2);
}

TEST_F(F3ClienteTest, SemODireitoOEditorRecusaEmVezDeAbrirSemConferir)
{
    // The right to see customers is not granted here, unlike in the two tests above.
    QLineEdit alvo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        EXPECT_TRUE(f.BtEditar->isEnabled()) << "editing offered; the right is the editor's to check";
        // No handler is set for the editor, as none may open. The click must come back with a
        // message, and the lookup is still there to be closed.
        QTest::mouseClick(f.BtEditar, Qt::LeftButton);
        f.SaidaF2Click();
    });
    lookup(alvo);
    EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"));
    EXPECT_FALSE(dialogos.windowsRun.contains("TCadastroCliente"));
}
