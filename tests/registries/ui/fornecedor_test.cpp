/*
 * Tests the supplier registry at two levels: the rule functions called directly, and the supplier
 * window driven through its buttons, boxes, grids and key events. The fixture clears the tables
 * and sets the session's user, company and rights, then a test inserts its rows, acts, and reads
 * the result back with SQL. Refusals and questions come through the recorded messages, so an
 * answer has to be queued before the click or key that raises its question. Window, rights,
 * settings and network addresses are state shared with the code under test, which is why tests
 * change them before the step that reads them.
 */
#include "registries/cadastro_fixture.h"
#include "registries/suppliers/fornecedor_regras.h"
#include "registries/ui/cliente_fixture.h" // PdfTexto
#include "registries/ui/suppliers/cadastro_fornecedor.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/pre_imprime.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QTest>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Gives a test one known company, LOJA, one activity, COMERCIO, and a user, ANA, who holds the
// supplier rights. Suppliers are added by fornecedor() before abrir() is called, so that the
// window finds them when it opens.
class FornecedorTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be asked
        // about here before the tables are touched.
        if (IsSkipped())
            return;
        // The list is wider than the supplier's own tables because renaming, deleting and printing
        // reach stock, sales, finance and quotations too. Tests that need others, such as cep or
        // cidade, call tabelas again themselves.
        tabelas({"fornec", "forneccontato", "fornecavaliacao", "numerolivre", "cfblob", "impressaotipo",
                 "estoque", "venda", "movihst", "hstconta", "recpag", "cotacao", "atividad", "estado",
                 "cliente"});
        // Many checks read a whole table with no where clause, for example "select fornecedor from
        // estoque", so a leftover row here would change their result.
        for (const char* t : {"fornec", "cfblob", "estoque", "venda", "recpag", "cotacao"})
            db->exec(QString("delete from ") + t);
        // Leaves COMERCIO as the single activity. fornecedor() writes that value, and the list
        // tests count on it: one row as it stands, two once INDUSTRIA is added.
        db->exec("delete from atividad");
        db->exec("insert into atividad (atividade) values ('COMERCIO')");
        // The name opens the messages the tests compare word for word, as in "ANA, defina o nome
        // do contato desse registro."
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        Pais = "BRASIL";
        // The base rights cover suppliers and none of the coded tables. The label test relies on
        // that to get its refusals, and another test takes aeialterarfornec away.
        EstadoVariaveis().ListaDireitos = {"fornecedorver", "aeiincluirfornec", "aeialterarfornec",
                                           "aeiexcluirfornec", "aeiimprimirfornec"};
        // A supplier whose company is not in this list is refused, which the cases with
        // empresa='OUTRA' use.
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    }
    void TearDown() override
    {
        // The window goes while what the base class set up still stands. If it has already been
        // destroyed the pointer is null, and deleting null does nothing.
        delete janela.data();
        ZefraTest::TearDown();
    }
    // Inserts a supplier that passes the checks. The legal name is derived from the trade name:
    // "ALFA" gives Fantasia ALFA and Nome ALFA LTDA. The name goes into the SQL text as it is, so
    // it must hold no apostrophe; a case that needs one passes it doubled through extra.
    void fornecedor(int id, const QString& fantasia, const QString& extra = {})
    {
        db->exec(QString("insert into fornec (id_fornecedor,Fantasia,Nome,Empresa,Estado,atividade) values "
                         "(%1,'%2','%2 LTDA','LOJA','BAHIA','COMERCIO')")
                     .arg(id)
                     .arg(fantasia));
        // extra is the body of a set clause, run after the insert so that it overrides the
        // defaults above. It may name several columns, as in "cgc='11.222.333/0001-81',estado=''".
        if (!extra.isEmpty())
            db->exec("update fornec set " + extra + " where id_fornecedor=" + QString::number(id));
    }
    // Opens the window with no supplier name, which shows the list of suppliers. The pointer is
    // overwritten on every call and TearDown deletes just the last window, so a test that opens a
    // second one deletes the first beforehand.
    TCadastroFornecedor& abrir()
    {
        janela = new TCadastroFornecedor;
        janela->EditarFornecedor("LOJA", {});
        return *janela;
    }
    // Becomes null by itself when the window is destroyed, so a test can ask after a save whether
    // the window has gone without touching a dead object.
    QPointer<TCadastroFornecedor> janela;
};

// Each case changes a supplier that would otherwise pass, with ALFA in row 1 to collide with. In
// the case nome='ALFA LTDA' the trade name is still BETA, so the refusal can come from the legal
// name alone. The two alphanumeric CNPJs differ in their last digit: 36 is refused and 35 passes.
TEST_F(FornecedorTest, VerificacoesAntesDeGravarNaOrdem)
{
    fornecedor(1, "ALFA");
    struct Caso
    {
        const char* ajuste; // "col='val'" applied to a good row
        const char* chave;  // setting switched on, or ""
        // A part of the expected refusal, matched with contains, or nullptr when the row must be
        // accepted.
        const char* mensagem;
    } casos[] = {
        {"empresa=''", "", "Empresa não pode ficar em branco"},
        {"empresa='OUTRA'", "", "grupo de empresas, visível para você"},
        {"fantasia='BE''TA'", "", "Apóstrofo no nome fantasia"},
        {"fantasia='ALFA'", "", "nome Fantasia do fornecedor já cadastrado"},
        {"nome='ALFA LTDA'", "", "Razão Social do fornecedor já cadastrado"},
        {"nome=''", "", "a Razão Social do fornecedor não pode ficar em branco"},
        {"nome='BE''TA LTDA'", "", "Apóstrofo na Razão Social"},
        {"atividade=''", "", "atividade não cadastrada"},
        {"fonecomercial=''", "fornecedorfonecomercialobriga", "Telefone Comercial"},
        {"contato=''", "fornecedorcontatoobriga", "nome do contato"},
        {"cgc='11.111.111/1111-11'", "", "dígito verificador do CNPJ"},
        {"cgc='12.ABC.345/01DE-36'", "", "dígito verificador do CNPJ"},
        {"estado=''", "", "Estado do fornecedor deve ser preenchido"},
        {"contribuinte='T'", "", "contribuinte de ICMS, deve ter a inscrição estadual"},
        {"", "", nullptr},
        // The alphanumeric CNPJ is a CNPJ like any other.
        {"cgc='12.ABC.345/01DE-35'", "", nullptr},
    };
    for (const auto& c : casos) {
        // A setting switched on for one case must not reach the next: with fornecedorcontatoobriga
        // left on, later rows without a contact would be refused for that instead.
        db->exec("delete from cfblob");
        if (*c.chave)
            db->exec(QString("insert into cfblob (nome,status) values ('%1','T')").arg(c.chave));
        db->exec("delete from fornec where id_fornecedor=2");
        fornecedor(2, "BETA", c.ajuste);
        Dataset ds(&QvDbGlobal().Rede, "fornec");
        ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, "select * from fornec where id_fornecedor=2"));
        // The check is given a dataset in edit because it also writes to it: an accepted row comes
        // back with its participant code filled in.
        ds.edit();
        // Stands in for the settings lookup. The two obligations count as on when cfblob holds a
        // status for their name, and any other key the check asks about is answered as off.
        const auto recusa = VerificarFornecedor(ds, {"LOJA"}, [](const QString& chave) {
            return chave == "fornecedorfonecomercialobriga" || chave == "fornecedorcontatoobriga"
                       ? !BuscarCampo("cfblob", nullptr, "nome", chave, "status").isEmpty()
                       : false;
        });
        if (!c.mensagem) {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a refusal, so reading recusa here never touches an empty result.
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
            // Read from the dataset and not from the table, since this test never posts the row.
            EXPECT_FALSE(ds.fieldByName("codigoparticipante").asString().isEmpty())
                << "an empty participant code is given one";
        } else {
            // Fatal on purpose: the next line reads the refusal, which must exist by then.
            ASSERT_TRUE(recusa) << c.ajuste;
            EXPECT_TRUE(recusa->mensagem.contains(QString::fromUtf8(c.mensagem)))
                << c.ajuste << ": " << recusa->mensagem.toStdString();
        }
    }
}

// Names two rows already share (written before the check existed) are refused on either row,
// the one the table finds first included.
TEST_F(FornecedorTest, NomeRepetidoRecusadoMesmoNaPrimeiraLinhaQueOTem)
{
    struct Caso
    {
        const char* fantasia;
        const char* nome;
        const char* mensagem; // nullptr: saves
    };
    // The table holds ALFA twice, and the edited row takes these values. The first case clashes by
    // trade name alone, the second by legal name alone, and the third leaves both names behind and
    // so is free to save.
    for (const Caso& k : {Caso{"ALFA", "GAMA LTDA", "nome Fantasia do fornecedor já cadastrado"},
                          Caso{"GAMA", "ALFA LTDA", "Razão Social do fornecedor já cadastrado"},
                          Caso{"GAMA", "GAMA LTDA", nullptr}}) {
        SCOPED_TRACE(k.fantasia);
        db->exec("delete from fornec");
        fornecedor(1, "ALFA");
        fornecedor(2, "ALFA");
        Dataset ds(&QvDbGlobal().Rede, "fornec");
        // Takes the first of the two rows. A search by name that stopped at its first match would
        // find the very row being edited and miss the twin behind it.
        ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, "select * from fornec order by recno limit 1"));
        ds.edit();
        // The new names are set in the dataset only; in the table both rows are still ALFA when
        // the check runs.
        ds.fieldByName("fantasia").setAsString(k.fantasia);
        ds.fieldByName("nome").setAsString(k.nome);
        const auto recusa = VerificarFornecedor(ds, {"LOJA"}, [](const QString&) { return false; });
        if (!k.mensagem) {
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
        } else {
            ASSERT_TRUE(recusa);
            EXPECT_TRUE(recusa->mensagem.contains(QString::fromUtf8(k.mensagem)))
                << recusa->mensagem.toStdString();
        }
    }
}

// Follows one rename through the tables that store the supplier by name. Some of them hold a
// second row under the same name that must stay ALFA, since a customer can share a supplier's
// name.
TEST_F(FornecedorTest, RenomearLevaONovoNomeAosDocumentosEAoEstoque)
{
    fornecedor(1, "ALFA");
    db->exec("insert into estoque (codigo,fornecedor) values ('1','ALFA')");
    // Sale 1 has tipo 2 and takes the new name; sale 2 has tipo 1 and keeps the old one.
    db->exec("insert into venda (numero,cliente,tipo) values (1,'ALFA','2'),(2,'ALFA','1')");
    // Here the types run the other way from venda: the recpag row with tipo 1 is renamed and the
    // one with tipo 2 is not.
    db->exec("insert into recpag (cliente,tipo) values ('ALFA','1'),('ALFA','2')");
    db->exec("insert into cotacao (fornecedor) values ('ALFA')");
    auto& w = abrir();
    w.AlterarClick();
    w.principal().fieldByName("fantasia").setAsString("ALFA NOVO");
    // Has to exist before the save, because it collects the progress notices shown while the save
    // runs.
    ScopedScriptedProgress progresso;
    w.GravarClick();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    // Each table the cascade writes is told while it runs, and the notice goes at the end.
    EXPECT_EQ(
        AvisosDaRenomeacao(progresso),
        (QStringList{"Alterando Fornecedor em Estoque. Aguarde um Instante !!!",
                     "Alterando Fornecedor em Movimento de Estoque. Aguarde um Instante !!!",
                     "Alterando Fornecedor em Histórico de Movimento de Estoque. Aguarde um Instante !!!",
                     "Alterando Fornecedor no Financeiro. Aguarde um Instante !!!",
                     "Alterando Tabela de Cotação. Aguarde um Instante !!!", ""}));
    EXPECT_EQ(value("select fantasia from fornec where id_fornecedor=1"), "ALFA NOVO");
    EXPECT_EQ(value("select fornecedor from estoque"), "ALFA NOVO");
    // The order by inside group_concat fixes the order of the names, so the text shows which sale
    // was renamed and not just how many.
    EXPECT_EQ(value("select group_concat(cliente order by numero) from venda"), "ALFA NOVO,ALFA")
        << "only purchase-side documents name the supplier";
    EXPECT_EQ(value("select group_concat(cliente order by tipo) from recpag"), "ALFA NOVO,ALFA");
    EXPECT_EQ(value("select fornecedor from cotacao"), "ALFA NOVO");
}

// The dropped table is the last one the rename announces, so stock has already been renamed when
// the failure comes. That makes the last two checks prove that finished work is undone, and not
// merely that nothing was started.
TEST_F(FornecedorTest, RenomearQueFalhaNumaTabelaNaoGravaNada)
{
    fornecedor(1, "ALFA");
    db->exec("insert into estoque (codigo,fornecedor) values ('1','ALFA')");
    // A table the cascade must write and cannot: the last statement fails.
    db->exec("drop table cotacao");
    auto& w = abrir();
    w.AlterarClick();
    w.principal().fieldByName("fantasia").setAsString("ALFA NOVO");
    ScopedScriptedProgress progresso;
    // A failed save ends in an abort that leaves the click handler, so the call is wrapped to
    // catch it and let the checks go on.
    EXPECT_TRUE(Abortou([&] { w.GravarClick(); }));
    EXPECT_EQ(AvisosDaRenomeacao(progresso).last(), "") << "the notice goes on a failure too";
    EXPECT_TRUE(mensagens->saw("nada foi gravado"));
    EXPECT_EQ(value("select fantasia from fornec where id_fornecedor=1"), "ALFA") << "the row is rolled back";
    EXPECT_EQ(value("select fornecedor from estoque"), "ALFA") << "the renames before the failure too";
}

// Deletion is checked by name, with no need of a supplier row: GAMA is never inserted in fornec
// and is still refused for its recpag entry. In venda, tipo F blocks ALFA while tipo 1 leaves BETA
// free, until a stock item names BETA.
TEST_F(FornecedorTest, ExclusaoRecusadaSoPorDocumentoDeCompra)
{
    fornecedor(1, "ALFA");
    fornecedor(2, "BETA");
    db->exec("insert into venda (numero,cliente,tipo) values (1,'ALFA','F'),(2,'BETA','1')");
    EXPECT_TRUE(VerificarExclusaoFornecedor("ALFA").contains("Movimento de Estoque"));
    EXPECT_TRUE(VerificarExclusaoFornecedor("BETA").isEmpty());
    db->exec("insert into estoque (codigo,fornecedor) values ('1','BETA')");
    EXPECT_TRUE(VerificarExclusaoFornecedor("BETA").contains("cadastro de Estoque"));
    db->exec("insert into recpag (cliente,tipo) values ('GAMA','3')");
    EXPECT_TRUE(VerificarExclusaoFornecedor("GAMA").contains("Contas Pagar"));
}

TEST_F(FornecedorTest, FiltroPorNomeQualidadeEFundacao)
{
    fornecedor(1, "ALFA", "tipocli='BOM',fundacao='2001-03-20'");
    fornecedor(2, "ALFAMA", "tipocli='RUIM',fundacao='1999-04-15'");
    fornecedor(3, "BETA", "tipocli='BOM',fundacao='2010-03-10'");
    fornecedor(4, "A%B", "tipocli='BOM',fundacao='2010-02-16'");
    // The condition is appended right after the table name, so the text from condicao() has to
    // bring its own where.
    const auto lista = [&](const CriteriosFornecedor& k) {
        FiltroCadastro f;
        MontarFiltroFornecedor(k, f);
        return value("select group_concat(fantasia order by fantasia) from fornec " + f.condicao());
    };
    // ALFAMA begins with ALFA too, but its quality is RUIM; both criteria have to hold, so ALFA
    // alone is left.
    CriteriosFornecedor k;
    k.fantasia = "ALFA";
    k.qualidade = "BOM";
    EXPECT_EQ(lista(k), "ALFA");
    k = {};
    k.inicioFundacao = "15/03";
    // Day and month are compared separately. ALFA (20/03) and ALFAMA (15/04) pass both; BETA
    // (10/03) fails on the day, 10 being below 15, and A%B (16/02) fails on the month although its
    // day is high enough.
    EXPECT_EQ(lista(k), "ALFA,ALFAMA") << "month from March on and day from the 15th on, any year";
    k = {};
    // Read as a wildcard, this would bring ALFA and ALFAMA as well.
    k.fantasia = "A%";
    EXPECT_EQ(lista(k), "A%B") << "a typed wildcard is taken literally";
    k = {};
    // What a date box holds when nothing has been typed in its mask: it must count as no
    // criterion, not as a date.
    k.inicioFundacao = "  /  ";
    FiltroCadastro vazio;
    MontarFiltroFornecedor(k, vazio);
    EXPECT_TRUE(vazio.vazio());
}

// A name that no supplier has opens the window already inserting, with that name and the quality
// BOM filled in. The test adds the activity and state the checks demand; legal name, company and
// contribuinte are never set here, yet are found in the saved row.
TEST_F(FornecedorTest, EditarComNomeNovoIncluiEFechaAoGravar)
{
    auto* w = new TCadastroFornecedor;
    janela = w;
    w->EditarFornecedor("LOJA", "NOVO FORNEC");
    EXPECT_EQ(w->windowTitle(), "Inclusão de Fornecedor");
    Dataset& f = w->principal();
    EXPECT_EQ(f.state(), Dataset::State::Insert);
    EXPECT_EQ(f.fieldByName("fantasia").asString(), "NOVO FORNEC");
    EXPECT_EQ(f.fieldByName("tipocli").asString(), "BOM");
    f.fieldByName("atividade").setAsString("COMERCIO");
    f.fieldByName("estado").setAsString("BAHIA");
    w->GravarClick();
    EXPECT_EQ(
        value("select concat(nome,'|',empresa,'|',contribuinte) from fornec where fantasia='NOVO FORNEC'"),
        "NOVO FORNEC|LOJA|F");
    // Asked through janela and not w, because w may point to a destroyed window after the save.
    EXPECT_TRUE(janela.isNull() || !janela->isVisible()) << "the window closes after the first save";
}

TEST_F(FornecedorTest, CepDigitadoTrazOEnderecoEOEstadoGuardaSuaSigla)
{
    tabelas({"cep", "bairro", "logradouro", "cidade", "pais"});
    // estado is emptied along with the address tables so that the two states inserted below are
    // the only ones a name can be matched to.
    for (const char* t : {"cep", "bairro", "logradouro", "estado"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('40000-000','BARRA','AVENIDA','AV OCEANICA','BA','SALVADOR')");
    db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA'),('SE','SERGIPE')");
    fornecedor(1, "ALFA");
    auto& w = abrir();
    w.AlterarClick();
    QLineEdit* cep = w.findChild<QLineEdit*>("Dbcep");
    ASSERT_TRUE(cep);
    // Typed key by key because it is typing in the box that starts the lookup; a value set through
    // the dataset, as further down, does not.
    QTest::keyClicks(cep, "40000-000");
    w.GravarClick();
    EXPECT_EQ(value("select concat(endereco,'|',bairro,'|',logradouro,'|',cidade,'|',uf,'|',cep,'|',pais) "
                    "from fornec"),
              "AV OCEANICA|BARRA|AVENIDA|SALVADOR|BA|40000-000|BRASIL");
    // The table was emptied above, so the single BARRA in it was added along with the supplier's
    // address. The text is the count followed by the name.
    EXPECT_EQ(value("select concat(count(*),bairro) from bairro"), "1BARRA") << "the new district is kept";

    // An unknown CEP is told in the supplier's words and stored as typed; the address stays.
    RestaurarServicosRede();
    w.AlterarClick();
    cep->clear();
    QTest::keyClicks(cep, "99999-999");
    w.GravarClick();
    EXPECT_TRUE(mensagens->saw("ANA, não encontrei o CEP [99999-999] na tabela de CEP assim que puder faça o "
                               "cadastro desse novo CEP !!!"));
    // The failed lookup replaces the CEP and leaves the street found for the earlier one.
    EXPECT_EQ(value("select concat(cep,'|',endereco) from fornec"), "99999-999|AV OCEANICA");

    // A CEP put into the row by other routines (the CNPJ lookup) looks nothing up.
    mensagens->shown.clear();
    w.AlterarClick();
    w.principal().fieldByName("cep").setAsString("40000-000");
    EXPECT_EQ(w.principal().fieldByName("endereco").asString(), "AV OCEANICA");
    EXPECT_TRUE(mensagens->shown.empty());

    // The state chosen, the box after it gives the state its code and saves the row.
    w.principal().fieldByName("estado").setAsString("SERGIPE");
    // Sent straight to the box, so the test does not depend on the window being shown or active.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.DbEstadoApoio, &entrar);
    // Browse proves that entering the box saved the row, since GravarClick is not called here.
    EXPECT_EQ(w.principal().state(), Dataset::State::Browse);
    // The code changes from BA to SE because SERGIPE has codigo SE in estado. The CEP set just
    // before goes out in the same save.
    EXPECT_EQ(value("select concat(estado,'|',uf,'|',cep) from fornec"), "SERGIPE|SE|40000-000");
}

// Entering a coded box opens the shared list F3ComboSql, and a double click there puts the chosen
// value in the supplier's row. The list is deleted between steps so that the next check cannot be
// met by the one before.
TEST_F(FornecedorTest, EntrarNumCampoCodificadoAbreALista)
{
    tabelas({"cidade", "pais", "bairro", "logradouro"});
    db->exec("delete from cidade");
    db->exec("insert into cidade (cidade) values ('ARACAJU'),('SALVADOR')");
    fornecedor(1, "ALFA");
    auto& w = abrir();
    w.AlterarClick();
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.findChild<QLineEdit*>("Dbcidade"), &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 2);
    ASSERT_TRUE(F3ComboSql->Query.locate({"cidade"}, {"ARACAJU"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(w.principal().fieldByName("cidade").asString(), "ARACAJU");
    // Runs the events the choice has queued before the list is deleted.
    QApplication::processEvents();
    delete F3ComboSql.data();

    // The activity box lists the activities.
    w.CancelarClick();
    w.AlterarClick();
    QApplication::sendEvent(w.findChild<QLineEdit*>("Dbatividade"), &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 1);
    delete F3ComboSql.data();

    // Without the right to alter, a stored row gets no list.
    w.CancelarClick();
    delete janela.data();
    // Taken away before the new window is opened, so the window never sees the right.
    EstadoVariaveis().ListaDireitos.removeAll("aeialterarfornec");
    auto& sem = abrir();
    QApplication::sendEvent(sem.findChild<QLineEdit*>("Dbcidade"), &entrar);
    EXPECT_FALSE(F3ComboSql);
}

TEST_F(FornecedorTest, F3NaColunaDaAtividadePoeAEscolhaNaLinha)
{
    db->exec("insert into atividad (atividade) values ('INDUSTRIA')");
    fornecedor(1, "ALFA");
    auto& w = abrir();
    // The column is found by its field name, whatever its place in the grid. The value stays at -1
    // when it is missing, and the assertion below then stops the test before a bad index is used.
    int coluna = -1;
    for (int c = 0; c < w.DbgPrincipal->model()->columnCount(); ++c)
        if (w.DbgPrincipal->nomeCampo(c).compare("atividade", Qt::CaseInsensitive) == 0)
            coluna = c;
    ASSERT_GE(coluna, 0);
    w.DbgPrincipal->setFocus();
    w.DbgPrincipal->setCurrentIndex(w.DbgPrincipal->model()->index(0, coluna));
    mensagens->answer("SIM"); // the question before a typed change
    // Still -1 after the key press would mean the list never opened, which tells that apart from a
    // list with no rows.
    int listadas = -1;
    // Arranged before F3 is pressed: the choice is made, and listadas filled, while that key press
    // is being handled.
    EscolherNoF3("atividade", "INDUSTRIA", listadas);
    QTest::keyClick(w.DbgPrincipal, Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(w.principal().fieldByName("atividade").asString(), "INDUSTRIA")
        << "the choice reaches the row, not the grid";
    w.GravarClick();
    EXPECT_EQ(value("select atividade from fornec"), "INDUSTRIA");
}

// Every label is clicked twice, first without its right and then with it. The first click must
// abort with one message and name the widget to focus; the second must go through and ask for the
// editor of that table.
TEST_F(FornecedorTest, RotulosDosCamposCodificadosAbremSuasTabelas)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    struct Caso
    {
        const char* rotulo;
        const char* legenda;
        // The right that opens the table. The activity asks for clienteveratividadetipocli, unlike
        // the others, which are the table's name followed by ver.
        const char* direito;
        const char* editor;
        const char* foco; // the box refocused on refusal; empty: the list grid
    } casos[] = {
        {"LbCidade", "Cidade", "cidadever", "EditarCidade", "cidade"},
        {"LbLogradouro", "Logradouro", "logradourover", "EditarLogradouro", "logradouro"},
        {"LbBairro", "Bairro", "bairrover", "EditarBairro", "bairro"},
        {"LbCep", "CEP", "cepver", "EditarCep", "cep"},
        {"LbPais", "País", "paisver", "EditarPais", "pais"},
        {"LbAtividade", "Atividade [ F3 ]", "clienteveratividadetipocli", "EditarAtividad", "atividade"},
        {"LbEstado", "UF - Estado", "estadover", "EditarEstado", ""},
    };
    // Kept so that each case starts from the same rights; otherwise those granted for earlier
    // labels would pile up.
    const QStringList direitosBase = EstadoVariaveis().ListaDireitos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        auto* b = w.findChild<QPushButton*>(c.rotulo);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.legenda)) << "the caption stays as it was";

        // Without the right the user is told and sent back where the value is typed.
        EstadoVariaveis().ListaDireitos = direitosBase;
        // Cleared so that the count of one below refers to this click alone.
        mensagens->shown.clear();
        EXPECT_TRUE(Abortou([&] { b->click(); })) << "the refusal ends the click";
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text,
                  "ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!");
        // Both branches are cast to QWidget* because the conditional operator needs a common type
        // and neither class converts to the other.
        QWidget* foco = *c.foco ? static_cast<QWidget*>(w.findChild<QLineEdit*>(QString("Db") + c.foco))
                                : static_cast<QWidget*>(w.DbgPrincipal);
        EXPECT_EQ(mensagens->last().focus, foco);

        // With it, the table's own editor is asked for.
        EstadoVariaveis().ListaDireitos = direitosBase + QStringList{c.direito};
        mensagens->shown.clear();
        EXPECT_FALSE(Abortou([&] { b->click(); }));
        EXPECT_TRUE(mensagens->saw(c.editor)) << mensagens->last().text.toStdString();
    }
}

// The supplier list shows who each supplier is under its registry's captions; its keys and flags
// stay on the pages.
TEST_F(FornecedorTest, ListaMostraOsTitulosDoCadastro)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    QStringList titulos;
    for (int c = 0; c < w.DbgPrincipal->model()->columnCount(); ++c)
        if (!w.DbgPrincipal->isColumnHidden(c))
            titulos << w.DbgPrincipal->model()->headerData(c, Qt::Horizontal).toString();
    for (const char* titulo : {"Nome Fantasia", "Razão Social", "Nome do Contato"})
        EXPECT_TRUE(titulos.contains(titulo)) << titulo << ": " << titulos.join(", ").toStdString();
    // Compares whole captions, in lower case: "Nome Fantasia" is fine, while a column headed just
    // "nome" or "NOME" would be a field name showing through.
    for (const QString& titulo : titulos)
        for (const char* cru : {"recno", "ativo", "fantasia", "id_fornecedor", "nome"})
            EXPECT_NE(titulo.toLower(), cru) << titulos.join(", ").toStdString();
    EXPECT_EQ(TituloAcima(w.findChild<QLineEdit*>("Dbdiaspagar1")), " Dias  para Pagamento a Prazo ");
}

TEST_F(FornecedorTest, ContatoDigitadoEGravadoAntesDeIrParaOutroFornecedor)
{
    fornecedor(1, "ALFA");
    fornecedor(2, "BETA");
    fornecedor(3, "GAMA");
    auto& w = abrir();
    // The page is looked up by its caption, so the test does not depend on the order of the tabs.
    for (int i = 0; i < w.Pagina->count(); ++i)
        if (w.Pagina->tabText(i) == "Contato")
            w.Pagina->setCurrentIndex(i);
    // The current page decides which dataset the buttons act on. Were this not the contacts,
    // IncluirClick would start a new supplier.
    ASSERT_EQ(&w.atual(), &w.contatos());
    Dataset& f = w.principal();
    f.first();
    // The id is read from the list and not taken to be 1, since the test sets no order for the
    // suppliers.
    const QString primeiro = f.fieldByName("id_fornecedor").asString();
    w.IncluirClick();
    w.contatos().fieldByName("contato").setAsString("JOAO");
    // Moving the supplier is what saves the pending contact, under the supplier being left:
    // registro must hold the id read above.
    f.next();
    EXPECT_EQ(value("select group_concat(concat(registro,'|',contato)) from forneccontato"),
              primeiro + "|JOAO");
    EXPECT_EQ(w.contatos().state(), Dataset::State::Browse);
    EXPECT_EQ(w.contatos().recordCount(), 0) << "the contacts of the supplier now shown";

    // A contact its check refuses is kept in edit, with the message, and nothing is written.
    w.IncluirClick();
    // This contact has no name, so its check refuses it and the move is aborted.
    EXPECT_TRUE(Abortou([&] { f.next(); }));
    EXPECT_TRUE(mensagens->saw("ANA, defina o nome do contato desse registro."));
    EXPECT_EQ(w.contatos().state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from forneccontato"), 1);
}

TEST_F(FornecedorTest, PesquisarCnpjSemInternetDizPorQueEDeixaOFornecedor)
{
    fornecedor(1, "ALFA", "CGC='11.222.333/0001-81'");
    RestaurarServicosRede();
    Servicos().hostInternet = "127.0.0.1";
    // Set after the restore, which would otherwise put the normal address back. With the
    // connection refused at once, the test gets the no-internet path without needing a network.
    Servicos().portaInternet = 1; // nobody listens there
    auto& w = abrir();
    auto* cnpj = w.findChild<QPushButton*>("LbCnpj");
    ASSERT_TRUE(cnpj) << "the CNPJ box has its lookup";
    EXPECT_EQ(cnpj->text(), "Pesquisar CNPJ");
    EXPECT_EQ(cnpj->toolTip(), "Pesquisar CNPJ na Sefaz");
    // Answers any question the click may raise, so that the test does not depend on how many there
    // are.
    mensagens->fallbackAnswer = "NAO";
    EXPECT_TRUE(Abortou([&] { cnpj->click(); }));
    EXPECT_TRUE(
        mensagens->saw("ANA, podemos pesquisar no site na Receita Federal os dados desse fornecedor a "
                       "partir do CNPJ, mas você precisa estar conectado a internet !!!"));
    EXPECT_EQ(mensagens->last().focus, w.findChild<QLineEdit*>("Dbcgc"));
    EXPECT_EQ(w.principal().state(), Dataset::State::Browse);
    // The addresses are shared by the whole program, so they are put back for the tests that
    // follow.
    RestaurarServicosRede();
}

// A CNPJ another supplier holds is asked about in its place among the checks: before the
// state's check, so "NAO" sends the user to the CNPJ with no word on the state, and "SIM" goes on
// to the checks after it.
TEST_F(FornecedorTest, CnpjDuplicadoPerguntadoAntesDoEstado)
{
    fornecedor(1, "ALFA", "cgc='11.222.333/0001-81'");
    fornecedor(2, "BETA", "cgc='11.222.333/0001-81',estado=''");
    auto& w = abrir();
    // The assertion after this makes sure row 2 is BETA, the one with the repeated CNPJ and no
    // state; on ALFA the question would name the other supplier.
    w.principal().setRecNo(2);
    ASSERT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");
    QTest::mouseClick(w.BtEditar, Qt::LeftButton);
    ASSERT_EQ(w.principal().state(), Dataset::State::Edit);

    mensagens->answer("NAO");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    // Exactly one message: after NAO the checks stop, and the missing state is not mentioned.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, CNPJ de número [ 11.222.333/0001-81 ] já existe para o fornecedor "
              "[ALFA - ALFA LTDA] deseja realmente duplicar ?");
    EXPECT_EQ(w.principal().state(), Dataset::State::Edit);
    EXPECT_EQ(w.focusWidget(), w.findChild<QLineEdit*>("Dbcgc"));

    mensagens->shown.clear();
    mensagens->answer("SIM");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    // The question comes again on the second save, since the earlier answer is not remembered, and
    // the refusal for the state follows it.
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->last().text.contains("Estado do fornecedor deve ser preenchido"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(w.principal().state(), Dataset::State::Edit);
}

// The names typed into the list lose the characters that break the SQL text, the letters kept.
TEST_F(FornecedorTest, NomesDigitadosNaListaPerdemOsCaracteresDoSql)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    // The grid's editor is found through the focus, so here the window is shown and activated
    // first.
    w.show();
    w.activateWindow();
    const int coluna = IndiceColuna(w.DbgPrincipal, "nome");
    ASSERT_GE(coluna, 0);
    w.DbgPrincipal->setFocus();
    w.DbgPrincipal->setCurrentIndex(w.DbgPrincipal->model()->index(0, coluna));
    mensagens->answer("SIM"); // "deseja realmente alterar"
    // The first key raises the question, opens the editor and is itself the first letter of the
    // new name.
    QTest::keyClick(w.DbgPrincipal, 'O');
    QWidget* editor = w.focusWidget();
    ASSERT_TRUE(editor && editor != w.DbgPrincipal);
    // The apostrophe, semicolon, percent sign and double quotes are dropped, while the blank and
    // the letter case stay: O followed by this text is saved as "OBrien Ltda".
    QTest::keyClicks(editor, "'Brien;% \"Ltda\"");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(w.principal().state(), Dataset::State::Edit);
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select nome from fornec"), "OBrien Ltda");
}

// A supplier another screen opened by its name is done with once saved, as a new one is.
TEST_F(FornecedorTest, EditarComNomeExistenteFechaAoGravar)
{
    fornecedor(1, "ALFA");
    fornecedor(2, "BETA");
    auto* w = new TCadastroFornecedor;
    janela = w;
    w->EditarFornecedor("LOJA", "BETA");
    EXPECT_EQ(w->windowTitle(), "Inclusão de Fornecedor");
    // Two suppliers exist, so a count of one shows that the window was opened on BETA alone.
    ASSERT_EQ(w->principal().recordCount(), 1);
    // A stored supplier opens for viewing and has to be put in edit, unlike a new name, which
    // opens already inserting.
    QTest::mouseClick(w->BtEditar, Qt::LeftButton);
    QLineEdit* bairro = w->findChild<QLineEdit*>("Dbbairro");
    ASSERT_TRUE(bairro);
    bairro->setFocus();
    QTest::keyClicks(bairro, "CENTRO");
    QTest::mouseClick(w->BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select bairro from fornec where id_fornecedor=2"), "CENTRO");
    EXPECT_TRUE(janela.isNull() || !janela->isVisible()) << "the window closes after the save";
}

// The contacts' and evaluations' titles are grey with white letters.
TEST_F(FornecedorTest, GradesDeDetalheComTitulosCinza)
{
    auto& w = abrir();
    for (ctrlTDBGrid* grade : {w.DbgContato, w.DbgAvaliacao}) {
        SCOPED_TRACE(grade->objectName().toStdString());
        // Without this a grid with no columns would pass, as the loop below would check nothing.
        ASSERT_GT(grade->model()->columnCount(), 0);
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            EXPECT_EQ(grade->titulo(c).cor, QColor(92, 92, 92)) << c;
            EXPECT_EQ(grade->titulo(c).corFonte, QColor(Qt::white)) << c;
        }
    }
}

// The refusals the system words after the name with a blank keep it, the others a comma.
TEST_F(FornecedorTest, RecusasAposONomeDoUsuarioComoOSistemaEscreve)
{
    fornecedor(1, "ALFA");
    // The blank names hold one space and not an empty text, so the check has to treat a lone space
    // as blank.
    const struct
    {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"fantasia=' '", "ANA o nome fantasia do fornecedor não pode ficar em branco. Verifique !!!"},
        {"empresa='OUTRA'",
         "ANA o nome da empresa não está cadastrado na tabela de grupo de empresas, visível "
         "para você, verifique !!!"},
        {"nome=' '", "ANA, a Razão Social do fornecedor não pode ficar em branco. Verifique !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        db->exec("delete from fornec where id_fornecedor=2");
        fornecedor(2, "BETA", c.ajuste);
        auto& w = abrir();
        ASSERT_TRUE(w.principal().locate({"id_fornecedor"}, {"2"}, false));
        QTest::mouseClick(w.BtEditar, Qt::LeftButton);
        QTest::mouseClick(w.BtGravar, Qt::LeftButton);
        // Messages from earlier cases are still in the record, so just the last one is compared.
        ASSERT_GE(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(w.principal().state(), Dataset::State::Edit);
        // Closed before the next case because abrir() replaces the pointer, and because row 2 is
        // about to be deleted and inserted again.
        delete janela.data();
    }
}

// The discount takes "." typed as the decimal comma, in its page's box as in the list: "2.5" is
// two and a half, not twenty-five.
TEST_F(FornecedorTest, DescontoDigitadoComPontoEDecimal)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    QTest::mouseClick(w.BtEditar, Qt::LeftButton);
    QLineEdit* desconto = w.findChild<QLineEdit*>("Dbdesconto");
    ASSERT_TRUE(desconto);
    desconto->setFocus();
    desconto->selectAll();
    QTest::keyClicks(desconto, "2.5");
    EXPECT_EQ(desconto->text(), "2,5");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    // The box shows the comma and the database gives the number back with a point and two
    // decimals. Had the point been dropped, this would read 25.00.
    EXPECT_EQ(value("select desconto from fornec"), "2.50");
}

// The e-mail box types in lower case, whatever the caps lock: the address saved is the one the
// e-mail list and the mail servers compare.
TEST_F(FornecedorTest, EmailDigitadoEmMinusculas)
{
    fornecedor(1, "ALFA");
    auto& w = abrir();
    QTest::mouseClick(w.BtEditar, Qt::LeftButton);
    QLineEdit* email = w.findChild<QLineEdit*>("Dbemail");
    ASSERT_TRUE(email);
    email->setFocus();
    QTest::keyClicks(email, "Compras@ALFA.com.br");
    EXPECT_EQ(email->text(), "compras@alfa.com.br");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select email from fornec"), "compras@alfa.com.br");
    // The other boxes keep what is typed.
    EXPECT_EQ(value("select fantasia from fornec"), "ALFA");
}

// The qualification is one of a fixed list: what is typed is read as the choice it begins, a
// text of no choice cannot be typed, and an older row's own text is still shown and kept.
TEST_F(FornecedorTest, QualificacaoUmaDasEscolhas)
{
    fornecedor(1, "ALFA", "tipocli='PESSIMO'");
    auto& w = abrir();
    QLineEdit* qualificacao = w.findChild<QLineEdit*>("Dbtipocli");
    ASSERT_TRUE(qualificacao);
    EXPECT_EQ(qualificacao->text(), "PESSIMO") << "a stored text outside the list stays readable";
    // Saving another box leaves it as stored.
    QTest::mouseClick(w.BtEditar, Qt::LeftButton);
    QLineEdit* bairro = w.findChild<QLineEdit*>("Dbbairro");
    bairro->setFocus();
    bairro->selectAll();
    QTest::keyClicks(bairro, "CENTRO");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select concat(tipocli,'|',bairro) from fornec"), "PESSIMO|CENTRO");

    // Typing and saving are checked apart, because the box keeps what was typed while the save
    // writes the full choice. For "bx" the box stops at "b", as no choice begins with BX, and BOM
    // is stored. "R" fits both REGULAR and RUIM and goes to REGULAR; a second letter, as in "RU",
    // is needed for RUIM.
    const struct
    {
        const char* digitado;
        const char* caixa;   // the box's text after the typing
        const char* gravado; // the column after the save
    } casos[] = {
        {"ot", "ot", "OTIMO"},             // read as the choice it begins
        {"regular", "regular", "REGULAR"}, // a whole choice, in any case
        {"R", "R", "REGULAR"},             // the first choice that begins so
        {"RU", "RU", "RUIM"},              //
        {"bx", "b", "BOM"},                // the X begins no choice: it is not taken
        {"xyz", "", ""},                   // nothing of it is taken
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QTest::mouseClick(w.BtEditar, Qt::LeftButton);
        qualificacao->setFocus();
        qualificacao->selectAll();
        // The box is emptied first, so the typed letters are matched from the start of a choice
        // and not after the previous case's text.
        QTest::keyClick(qualificacao, Qt::Key_Delete);
        QTest::keyClicks(qualificacao, c.digitado);
        EXPECT_EQ(qualificacao->text(), c.caixa);
        if (QCompleter* lista = qualificacao->completer())
            lista->popup()->hide(); // the list dropped down by the typing
        QTest::mouseClick(w.BtGravar, Qt::LeftButton);
        // coalesce makes a null and an empty qualification read the same for the last case.
        EXPECT_EQ(value("select coalesce(tipocli,'') from fornec"), c.gravado);
    }

    // A choice taken from the drop-down list goes into the row.
    ASSERT_TRUE(qualificacao->completer()) << "the box drops its choices down";
    QTest::mouseClick(w.BtEditar, Qt::LeftButton);
    qualificacao->setFocus();
    // The completer's signal is raised directly, as if the user had picked the item. Passing a
    // QString selects the overload that carries the text. The row must hold ATRASA at once, before
    // any save.
    emit qualificacao->completer()->activated(QString("ATRASA"));
    EXPECT_EQ(w.principal().state(), Dataset::State::Edit);
    EXPECT_EQ(w.principal().fieldByName("tipocli").asString(), "ATRASA");
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select tipocli from fornec"), "ATRASA");
}

// The supplier cards head their pages with the company's full name (the configured name, the
// company's own full name in its place when it has one), never its legal name.
TEST_F(FornecedorTest, ListagemAnaliticaTrazONomeCompletoDaEmpresa)
{
    fornecedor(1, "ACME");
    // The full name and the legal name are given different texts, so the printed page shows which
    // of the two was used.
    Settings().set("Empresa", "Farmacia Modelo Nome Completo");
    EstadoVariaveis().EmpresaRazaoSocial = "RAZAO SOCIAL DA LOJA";
    auto& w = abrir();
    w.ImprimirClick();
    w.CbTipoListagem->setCurrentText("Listagem Analítica");
    // On a combo box that cannot be edited, setCurrentText changes nothing when no item has that
    // text. This stops the test before it prints some other listing.
    ASSERT_EQ(w.CbTipoListagem->currentText(), "Listagem Analítica");
    w.SigaImprimirClick();
    ASSERT_FALSE(PreImprime.isNull());
    // The text is copied out before the preview is deleted, because the report is reached through
    // the preview.
    const QString texto = PdfTexto(*PreImprime->relatorio());
    delete PreImprime.data();
    EXPECT_TRUE(texto.contains("Cadastro de Fornecedor Analítico")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Farmacia Modelo Nome Completo")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("RAZAO SOCIAL DA LOJA")) << texto.toStdString();
}
