/*
 * Drives the company registry window through its widgets and checks what reaches the empresa row,
 * which messages appear and which state the dataset is left in. EmpresaPaginasTest opens the
 * window over one company, LOJA; where a test needs other rights or rows from the start, it
 * changes them first and then rebuilds the window or refreshes its dataset. EmpresaIbptTest points
 * the download settings at a local HTTPS peer that publishes tax tables for BA and SE, and follows
 * a table from that peer to the disk and on into ibptax.
 */
#include "core/net/peers.h"
#include "empresa_fixture.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "registries/companies/empresa_numeracao.h"
#include "registries/companies/empresa_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "fiscal/dfe/issuing/baixar_ibptax.h"
#include "fiscal/dfe/issuing/ibptax.h"
#include "platform/net/net_options.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class EmpresaPaginasTest : public EmpresaTest
{
protected:
    void SetUp() override
    {
        EmpresaTest::SetUp();
        if (IsSkipped())
            return;
        empresa(1, "LOJA");
        // Built after the row is inserted, so the window opens on LOJA. The QPointer becomes null
        // when the window is deleted, so tests may delete and rebuild it, and the base TearDown
        // can delete whatever is left.
        janela = new TTabelaEmpresa;
    }
    int linhaContador(const char* coluna) const
    {
        // The grid has its rows in the order of ContadoresEmpresa(), so the position in that list
        // is the row number. Callers must name a listed column, because the -1 for an unknown one
        // has no grid item.
        int i = 0;
        for (const auto& c : ContadoresEmpresa()) {
            if (QString(c.coluna) == coluna)
                return i;
            ++i;
        }
        return -1;
    }
    void digitarContador(const char* coluna, const QString& numero)
    {
        // Column 0 holds the title and column 1 the number. Setting an item's text emits the
        // table's change signal, so the window reacts as it does to typing.
        janela->GradeNumeracao->item(linhaContador(coluna), 1)->setText(numero);
    }
    // Boxes are found by object name, "Db" plus the column. A name that matches nothing gives null
    // without a failure, so a test that relies on a new name should assert it first.
    QLineEdit* campo(const QString& coluna) const { return janela->findChild<QLineEdit*>("Db" + coluna); }
    QPushButton* botao(const QString& texto) const
    {
        // The whole caption is compared, including an ampersand if it has one. A missing button is
        // recorded as a failure and returned as null, which clicar checks before clicking.
        for (QPushButton* b : janela->findChildren<QPushButton*>())
            if (b->text() == texto)
                return b;
        ADD_FAILURE() << texto.toStdString();
        return nullptr;
    }
    // A refusal that refocuses a control ends the click's handler, as the program's event loop does.
    void clicar(const QString& texto)
    {
        // click() runs the connected handler before it returns, so the exception arrives here and
        // the test can go on to look at the messages and the row.
        try {
            if (QPushButton* b = botao(texto))
                b->click();
        } catch (const SilentAbort&) {
        }
    }
    QString contadorNaTela(const char* coluna) const
    {
        return janela->GradeNumeracao->item(linhaContador(coluna), 1)->text();
    }
};

TEST_F(EmpresaPaginasTest, ListasEMarcasGravamNaLinhaDaEmpresa)
{
    // Fatal, since both pointers are dereferenced below.
    ASSERT_TRUE(janela->escolha("nfceqrcode") && janela->marca("empresasimplesnacional"));
    for (const char* coluna :
         {"spedfiscind_exp", "spedfiscind_giaf4", "farmaciaambiente", "farmaciapagamento"})
        EXPECT_TRUE(janela->escolha(coluna)) << coluna;
    EXPECT_EQ(janela->marca("nfecalcimportacaoalternativo")->text(), "cálculo de importação alternativo");

    janela->escolha("nfceqrcode")->setCurrentText("Versão 2");
    EXPECT_EQ(janela->principal().state(), Dataset::State::Edit) << "a choice starts the edit as typing does";
    janela->escolha("spedfiscind_exp")->setCurrentText("S");
    janela->escolha("farmaciaambiente")->setCurrentText("Homologação");
    janela->marca("empresasimplesnacional")->setChecked(true);
    janela->marca("calcularicmsretido")->setChecked(true);
    // Ticked and then cleared, so the column must end as an explicit F; a null would drop out of
    // the concat_ws below.
    janela->marca("calcularicmsretido")->setChecked(false);
    campo("cnpj")->setText("sem numero");
    // setText clears the modified flag of a QLineEdit, so it is set by hand to make the text count
    // as typed.
    campo("cnpj")->setModified(true);
    janela->GravarClick();
    // concat_ws skips nulls instead of showing them, hence the ifnull around cnpj that turns its
    // null into a visible word.
    EXPECT_EQ(value("select concat_ws('|',nfceqrcode,spedfiscind_exp,farmaciaambiente,empresasimplesnacional,"
                    "calcularicmsretido,ifnull(cnpj,'nulo')) from empresa"),
              "Versão 2|S|Homologação|T|F|nulo")
        << "a CNPJ without a digit is stored as null";
    EXPECT_EQ(janela->escolha("nfceqrcode")->currentText(), "Versão 2") << "the page shows the row read back";

    // Without the right to alter, a choice changes nothing and says so.
    EstadoVariaveis().ListaDireitos = {};
    // The rights are emptied before the window is rebuilt, so it has none from the moment it
    // opens.
    delete janela.data();
    janela = new TTabelaEmpresa;
    janela->marca("empresasimplesnacional")->setChecked(false);
    EXPECT_TRUE(mensagens->saw("não tem direito a alterar"));
    EXPECT_TRUE(janela->marca("empresasimplesnacional")->isChecked()) << "the box shows the row again";
    EXPECT_EQ(value("select empresasimplesnacional from empresa"), "T");
}

TEST_F(EmpresaPaginasTest, SenhasDeAcessoGuardadasProtegidasENuncaMostradas)
{
    janela->AlterarClick();
    QTest::keyClicks(janela->EdSenhaFarmacia, "popular123");
    QTest::keyClicks(janela->EdSenhaIfood, "ifood!pw");
    EXPECT_EQ(janela->EdSenhaIfood->echoMode(), QLineEdit::Password);
    // The same call shows and hides the password, so the second one must bring the masked mode
    // back.
    janela->MostrarSenhaIfood();
    EXPECT_EQ(janela->EdSenhaIfood->echoMode(), QLineEdit::Normal) << "what is typed can be checked";
    janela->MostrarSenhaIfood();
    EXPECT_EQ(janela->EdSenhaIfood->echoMode(), QLineEdit::Password);
    janela->GravarClick();

    const QString farmacia = value("select farmaciasenha from empresa");
    // The column holds encrypted text with a prefix naming its format; SenhaAcessoEmpresa turns it
    // back into the plain password from the company's description and the column name.
    EXPECT_TRUE(farmacia.startsWith("aesgcm$")) << farmacia.toStdString();
    EXPECT_FALSE(value("select ifood_pass from empresa").contains("ifood"));
    EXPECT_EQ(SenhaAcessoEmpresa("LOJA", "farmaciasenha"), "popular123");
    EXPECT_EQ(SenhaAcessoEmpresa("LOJA", "ifood_pass"), "ifood!pw");
    EXPECT_EQ(SenhaAcessoEmpresa("LOJA", "certificadosenha"), "") << "only the service passwords";
    EXPECT_TRUE(janela->EdSenhaFarmacia->text().isEmpty()) << "a stored password is never shown back";
    EXPECT_EQ(janela->EdSenhaFarmacia->placeholderText(), "(senha gravada)");

    // A later save without typing keeps the stored password.
    janela->AlterarClick();
    campo("fantasia")->setText("LOJA UM");
    campo("fantasia")->setModified(true);
    janela->GravarClick();
    // The stored text itself is compared, not the decrypted password, so even encrypting the same
    // password again with a new nonce would be noticed. An empty box has to leave the column
    // untouched.
    EXPECT_EQ(value("select farmaciasenha from empresa"), farmacia);
}

TEST_F(EmpresaPaginasTest, NumeracaoGravaSoOQueMudouEnquantoNinguemMexeu)
{
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a counter narrowed on
    // its way to the grid would show a different number.
    db->exec("update empresa set numerovenda=100,numerodav=5000000000,numeropedido=7");
    delete janela.data();
    janela = new TTabelaEmpresa;
    // The total is fixed here, so a counter added to the grid needs this number raised as well.
    EXPECT_EQ(janela->GradeNumeracao->rowCount(), 44);
    EXPECT_EQ(janela->GradeNumeracao->item(0, 0)->text(), "Venda");
    EXPECT_EQ(contadorNaTela("numerodav"), "5000000000") << "a 64-bit counter";

    digitarContador("numerovenda", "120");
    // Another workstation issues an order meanwhile: its counter is not moved back.
    db->exec("update empresa set numeropedido=8");
    // Only numbers changed on the page are written: numerovenda goes from 100 to 120, while
    // numeropedido, still 7 on the page, is left out and keeps the 8 of the other station.
    janela->GravarNumeracao();
    EXPECT_EQ(value("select concat(numerovenda,'|',numeropedido) from empresa"), "120|8");
    EXPECT_EQ(contadorNaTela("numeropedido"), "8") << "the page reads the counters again";

    struct Caso
    {
        const char* digitado;
        const char* mensagem;
    } casos[] = {{"12a", "não é um número válido"}, {"-3", "não é um número válido"}};
    for (const auto& c : casos) {
        digitarContador("numerovenda", c.digitado);
        janela->GravarNumeracao();
        EXPECT_TRUE(mensagens->saw(c.mensagem)) << c.digitado;
        EXPECT_EQ(value("select numerovenda from empresa"), "120") << c.digitado;
    }

    // The same counter moved by a sale while the page showed the old one: nothing is written.
    digitarContador("numerovenda", "125");
    db->exec("update empresa set numerovenda=130");
    // The page read 120 and wants 125, but the row now holds 130. The save compares the row with
    // what the page read, refuses, and loads the current number into the grid.
    janela->GravarNumeracao();
    EXPECT_TRUE(mensagens->saw("alterada em outra estação"));
    EXPECT_EQ(value("select numerovenda from empresa"), "130");
    EXPECT_EQ(contadorNaTela("numerovenda"), "130");

    // Without the right to alter, a typed counter goes back at once.
    EstadoVariaveis().ListaDireitos = {};
    delete janela.data();
    janela = new TTabelaEmpresa;
    digitarContador("numerovenda", "1");
    EXPECT_EQ(contadorNaTela("numerovenda"), "130");
    // The cell is already back at 130, so this save finds no difference to write.
    janela->GravarNumeracao();
    EXPECT_EQ(value("select numerovenda from empresa"), "130");
}

TEST_F(EmpresaPaginasTest, SemDireitoDeAlterarARecusaFalaDaTabela)
{
    // The company row, its pages and its counters all refuse with the registry's own wording,
    // not the "arquivo" of the other registries.
    EstadoVariaveis().ListaDireitos = {};
    delete janela.data();
    janela = new TTabelaEmpresa;
    const QString recusa = "ANA você não tem direito a alterar esta tabela, operação Abortada !!!";
    struct Caso
    {
        const char* onde;
        std::function<void()> editar;
    } casos[] = {
        {"row",
         [&] {
             // The refusal can end in a SilentAbort, which is caught here so that the loop can
             // check the message and the state.
             try {
                 janela->PedirEdicao();
             } catch (const SilentAbort&) {
             }
         }},
        {"choice", [&] { janela->escolha("nfceqrcode")->setCurrentText("Versão 2"); }},
        {"counter", [&] { digitarContador("numerovenda", "9"); }},
        // The logo is the company row's too: neither button asks for a file or clears it.
        {"logo", [&] { clicar("Localizar imagem"); }},
        {"erase logo", [&] { clicar("Apagar logomarca"); }},
    };
    // Gives the row a logo straight through SQL, so the erase case has something to lose and the
    // last query can prove it is still there.
    db->exec("update empresa set logomarca='x'");
    for (const auto& c : casos) {
        const int antes = mensagens->count();
        c.editar();
        // Exactly one message for each attempt: putting the old value back in a list or a cell
        // fires a change signal too, and that must not bring up a second refusal. Fatal because
        // the message is read next.
        ASSERT_EQ(mensagens->count(), antes + 1) << c.onde;
        EXPECT_EQ(mensagens->last().text, recusa) << c.onde;
        EXPECT_EQ(janela->principal().state(), Dataset::State::Browse) << c.onde;
    }
    EXPECT_EQ(value("select logomarca from empresa"), "x");
}

// Enter in the list: from the CNPJ to the state registration on its page; at the last column
// the cell stays, and Tab there is the grid's own.
TEST_F(EmpresaPaginasTest, EnterNaListaVaiDoCnpjAInscricaoEParaNaUltimaColuna)
{
    janela->show();
    janela->activateWindow();
    ctrlTDBGrid* grade = janela->DbgPrincipal;
    auto* m = grade->model();
    const int cnpj = IndiceColuna(grade, "cnpj");
    ASSERT_GE(cnpj, 0);
    grade->setFocus();
    grade->setCurrentIndex(m->index(0, cnpj));
    QTest::keyClick(grade, Qt::Key_Return);
    // The window is asked for its focus child, not the application, so the answer does not depend
    // on the desktop really activating the window.
    EXPECT_EQ(janela->focusWidget(), campo("inscricaoestadual"));
    // The box lies on another tab, so focusing it is not enough: the page has to be switched too.
    EXPECT_EQ(janela->Pagina->tabText(janela->Pagina->currentIndex()),
              "Nota Eletrônica, Nota consumidor, Sat, Sintegra, Sped e DMS");

    const int ultima = m->columnCount() - 1;
    for (const auto tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        grade->setFocus();
        grade->setCurrentIndex(m->index(0, ultima));
        QTest::keyClick(grade, tecla);
        EXPECT_EQ(janela->focusWidget(), grade) << tecla;
    }
    // The column is checked for Enter alone. For Tab the loop above asks only that the focus stay
    // in the list, since the grid may move its current cell.
    grade->setCurrentIndex(m->index(0, ultima));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), ultima) << "Enter at the last column stays";
}

TEST_F(EmpresaPaginasTest, EnterNoTelefoneGravaEVoltaAPrimeiraColunaDaLista)
{
    janela->show();
    janela->activateWindow();
    ctrlTDBGrid* grade = janela->DbgPrincipal;
    // Starts away from column 0, so that ending there shows a real move.
    grade->setCurrentIndex(grade->model()->index(0, 3));
    janela->AlterarClick();
    QLineEdit* fone = campo("telefone");
    ASSERT_TRUE(fone);
    fone->setFocus();
    // Selected first, so the typed digits replace what the box holds instead of adding to it.
    fone->selectAll();
    QTest::keyClicks(fone, "7133224455");
    QTest::keyClick(fone, Qt::Key_Return);
    EXPECT_EQ(value("select telefone from empresa"), "7133224455") << "the company is saved";
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
    EXPECT_EQ(janela->focusWidget(), grade);
    EXPECT_EQ(grade->currentIndex().column(), 0);

    // Enter in another box only moves on.
    QLineEdit* cep = campo("cep");
    // The save above left the row in browse, so a new edit is opened; that it is still open after
    // Enter shows that this box does not save.
    janela->AlterarClick();
    cep->setFocus();
    cep->selectAll();
    QTest::keyClicks(cep, "40000000");
    QTest::keyClick(cep, Qt::Key_Return);
    EXPECT_EQ(janela->principal().state(), Dataset::State::Edit);
    EXPECT_NE(janela->focusWidget(), cep);
    // Drops the pending edit, so the window is not destroyed in the middle of one.
    janela->CancelarClick();
}

TEST_F(EmpresaPaginasTest, F3NoEstadoEscolheNaTabelaDeEstados)
{
    db->exec("insert into estado (codigo,descricao) values ('SE','SERGIPE')");
    // Rebuilt after SE is inserted, so the state table is complete when the window opens.
    delete janela.data();
    janela = new TTabelaEmpresa;
    EXPECT_EQ(janela->LbDescricaoEstado->text(), "BAHIA");
    QLineEdit* sigla = campo("siglaestado");
    ASSERT_TRUE(sigla);
    // Registered before the key is sent, because the choice is made inside the dialog while
    // sendEvent is still running; the checks right after it already expect SE.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f3) {
        ASSERT_TRUE(f3.Query.locate({"codigo"}, {"SE"}));
        f3.DbgF3DblClick();
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(sigla, &f3);
    EXPECT_EQ(janela->principal().fieldByName("siglaestado").asString(), "SE");
    EXPECT_EQ(janela->LbDescricaoEstado->text(), "SERGIPE");
    janela->GravarClick();
    EXPECT_EQ(value("select siglaestado from empresa"), "SE");

    // The label opens the state table only for a user allowed to see it.
    ASSERT_TRUE(janela->RotuloEstado);
    // The fixture grants the three empresa rights and nothing for the state table, so this click
    // has to be refused.
    QTest::mouseClick(janela->RotuloEstado, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("não tem direito a ver a tabela de estado"));
}

// ---- The approximate-tax tables fetched when a company is saved.

// A state's table valid until `fim`; `origem` tells the server's copy from the one on disk.
QString TabelaIbpt(const QString& fim, const QString& origem)
{
    // One header and one row, with semicolons between fields, decimal commas and day-first dates.
    // The origin goes into descricao, so it can be found both in the file and in the loaded row.
    return "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
           "vigenciainicio;vigenciafim;chave;versao;fonte\n"
           "01012100;;0;" +
           origem + ";13,45;15,45;18,00;0,00;01/01/2026;" + fim + ";A1B2C3;26.1.A;IBPT\n";
}

class EmpresaIbptTest : public EmpresaTest
{
protected:
    void SetUp() override
    {
        EmpresaTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_GT(https.port, 0);
        // Comes before the assignments below, since a reset after them would undo the test's own
        // host and port.
        RestaurarServicosRede();
        // Makes the client accept the peer's certificate, which is signed by the test authority;
        // without it the download is refused, as a later test shows.
        NetOptions::setCaFile(ca.ca());
        HostDownload = https.address();
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = https.port;
        db->exec("insert into estado (codigo,descricao) values ('SE','SERGIPE')");
        for (const char* uf : {"BA", "SE"})
            publicar(uf, "31/12/2026");
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        // The fixture's temporary folder is removed along with it, so the process is left in a
        // directory that outlives the test.
        QDir::setCurrent(QDir::tempPath());
        EmpresaTest::TearDown();
    }
    void publicar(const QString& uf, const QString& fim)
    {
        // The folder and file name are the ones the downloader asks for, so a change there has to
        // be made here too.
        WriteFile(https.file("public/basearq/nfe/TabelaIBPTax" + uf + "15.1.B.csv"),
                  TabelaIbpt(fim, "Servidor").toUtf8());
    }
    // Declared before the peer, which is built from it: members are constructed in declaration
    // order.
    TestCa ca;
    HttpsPeer https{ca};
};

TEST_F(EmpresaIbptTest, SalvarEmpresaBaixaAsTabelasQueFaltam)
{
    empresa(1, "MATRIZ");
    janela = new TTabelaEmpresa;
    janela->IncluirClick();
    janela->principal().fieldByName("descricao").setAsString("FILIAL");
    janela->principal().fieldByName("siglaestado").setAsString("SE");
    janela->GravarClick();
    // The streamed text is evaluated only when the check fails, so last() is not called on an
    // empty list of messages.
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ArquivoTabelaIBPTax("SE"))) << "the new company's state";
    EXPECT_TRUE(QFileInfo::exists(ArquivoTabelaIBPTax("BA"))) << "and the other registered ones";

    // With its table present, a save fetches nothing.
    QFile::remove(ArquivoTabelaIBPTax("BA"));
    janela->AlterarClick();
    janela->principal().fieldByName("fantasia").setAsString("FILIAL SE");
    janela->GravarClick();
    EXPECT_FALSE(QFileInfo::exists(ArquivoTabelaIBPTax("BA")));
}

TEST_F(EmpresaIbptTest, ArquivoVelhoOuVencidoEBaixadoDeNovo)
{
    empresa(1, "LOJA");
    // The date is passed in, so the age and expiry cases do not depend on the day the test runs.
    const QDate hoje(2026, 7, 1);
    struct Caso
    {
        int idadeDias;
        const char* fim;
        bool baixaDeNovo;
    } casos[] = {
        {180, "31/12/2026", false},
        {181, "31/12/2026", true},
        {10, "30/06/2026", true},
        {10, "01/07/2026", false},
    };
    // Both limits are inclusive. A file 180 days old is kept and one of 181 is fetched; with today
    // at 01/07/2026, a table ending 30/06/2026 has expired and one ending 01/07/2026 still holds.
    for (const auto& c : casos) {
        const QString arquivo = ArquivoTabelaIBPTax("BA");
        WriteFile(arquivo, TabelaIbpt(c.fim, "Local").toUtf8());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The modification time stands for the file's age. It is set after the content, because
        // writing would move it to the present, and noon keeps the day count clear of midnight.
        ASSERT_TRUE(f.setFileTime(QDateTime(hoje.addDays(-c.idadeDias), QTime(12, 0)),
                                  QFileDevice::FileModificationTime));
        f.close();
        BaixarTabelaIBPTax("BA", hoje);
        EXPECT_EQ(ReadFile(arquivo).contains("Servidor"), c.baixaDeNovo) << c.idadeDias << " " << c.fim;
    }
    EXPECT_EQ(mensagens->count(), 0);

    // A server the configured authorities do not vouch for gives nothing, and says so.
    QFile::remove(ArquivoTabelaIBPTax("BA"));
    // An empty path drops the test authority, so the peer's certificate no longer verifies. The
    // file was removed first, which leaves the function a reason to download.
    NetOptions::setCaFile({});
    BaixarTabelaIBPTax("BA", hoje);
    EXPECT_FALSE(QFileInfo::exists(ArquivoTabelaIBPTax("BA")));
    EXPECT_TRUE(mensagens->saw("não consegui baixar da internet"));

    // No download server configured: nothing is tried.
    mensagens->shown.clear();
    HostDownload.clear();
    BaixarTabelaIBPTax("BA", hoje);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(EmpresaIbptTest, ImportarBaixaAntesDeCarregar)
{
    // This machine's own database is named after the installation folder.
    const QString pastaMaquina = "/tmp/" + db->name();
    QDir().mkpath(pastaMaquina);
    PastaSistema = pastaMaquina;
    // Runs on every way out of the test, including the return of a failed fatal assertion.
    const auto apagar = qScopeGuard([&] { QDir(pastaMaquina).removeRecursively(); });
    // The state's file is missing: the load fetches it first and the rows in force go in.
    ASSERT_FALSE(QFileInfo::exists(ArquivoTabelaIBPTax("SE")));
    // Given in lower case, yet it must reach the file named with the upper-case SE that was just
    // shown to be missing.
    ImportarTabelaIBPTax("se");
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select group_concat(concat(codigo,'|',descricao)) from ibptax"), "01012100|Servidor");

    // An expired file on disk is replaced before another state's load.
    WriteFile(ArquivoTabelaIBPTax("BA"), TabelaIbpt("30/06/2026", "Local").toUtf8());
    ImportarTabelaIBPTax("BA");
    // A single "Servidor" proves two things: the expired local copy was not loaded, and BA's row
    // replaced the one from SE, since keeping both would give "Servidor,Servidor".
    EXPECT_EQ(value("select group_concat(descricao) from ibptax"), "Servidor");
    EXPECT_TRUE(ReadFile(ArquivoTabelaIBPTax("BA")).contains("Servidor"));
}

} // namespace

TEST_F(EmpresaPaginasTest, SiglaDoEstadoTambemNaPaginaFiscal)
{
    db->exec("insert into estado (codigo,descricao) values ('SE','SERGIPE')");
    // A second box for the same column, with its own object name because "Dbsiglaestado" belongs
    // to the other page.
    auto* sigla = janela->findChild<QLineEdit*>("DbsiglaestadoFiscal");
    ASSERT_TRUE(sigla) << "the fiscal page carries the state's code";
    EXPECT_EQ(sigla->text(), "BA");
    janela->AlterarClick();
    sigla->selectAll();
    // Typed in lower case and expected as SE in the row, so the code is put in upper case on its
    // way there.
    QTest::keyClicks(sigla, "se");
    janela->GravarClick();
    EXPECT_EQ(value("select siglaestado from empresa"), "SE");
}

// A deactivation other than "S", "N" or blank is refused after the user's name and a blank, as
// the system words it.
TEST_F(EmpresaPaginasTest, AtivoInvalidoRecusadoComOTextoDoSistema)
{
    db->exec("update empresa set ativo='X'");
    // The X is written behind the window, and the refresh brings it into the dataset, so the
    // save's own check is what meets it.
    janela->principal().refresh();
    janela->AlterarClick();
    try {
        janela->GravarClick();
    } catch (const SilentAbort&) {
    }
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA ativo só pode ser (S=Sim ou N=Não) !!!");
    // The refused save leaves the row in edit, so the value can still be corrected.
    EXPECT_EQ(janela->principal().state(), Dataset::State::Edit);
}

// The company window's bar in its own words, the list's titles navy with white letters and the
// status bar out of sight.
TEST_F(EmpresaPaginasTest, BarraTitulosEStatusDaJanelaDeEmpresas)
{
    const struct
    {
        QPushButton* botao;
        const char* legenda;
        const char* dica;
    } botoes[] = {
        {janela->BtExcluir, "&Excluir", "Excluir Registro ( Alt + E )"},
        {janela->BtIncluir, "&Incluir", "Incluir Novo ( Insert )"},
        {janela->BtGravar, "Salvar", "Salvar registro ( Alt +S )"},
        {janela->BtCancelar, "Cance&Lar", "desfazer última alteração antes de gravar ( Alt + L )"},
        {janela->BtEditar, "&Editar", "Editar ou alterar dados"},
        {janela->BtSaida, "( Esc )", "Saída"},
    };
    for (const auto& b : botoes) {
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(b.botao->toolTip(), QString::fromUtf8(b.dica)) << b.legenda;
        // Qt derives a shortcut from an ampersand in a button's text, so an empty one shows that
        // it was cleared after the caption was set.
        EXPECT_TRUE(b.botao->shortcut().isEmpty()) << b.legenda << ": the window's keys are its own";
    }
    // A child of a hidden window is never visible, so the status bar check means something only
    // after the window is shown.
    janela->show();
    EXPECT_FALSE(janela->Status->isVisible());
    ctrlTDBGrid* grade = janela->DbgPrincipal;
    ASSERT_GT(grade->model()->columnCount(), 1);
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        EXPECT_EQ(grade->titulo(c).cor, QColor(0, 0, 128)) << c;
        EXPECT_EQ(grade->titulo(c).corFonte, QColor(Qt::white)) << c;
    }
}

// Esc leaves the company window even while a row is being edited; the pending change is dropped.
TEST_F(EmpresaPaginasTest, EscSaiMesmoEditando)
{
    janela->show();
    QTest::mouseClick(janela->BtEditar, Qt::LeftButton);
    ASSERT_EQ(janela->principal().state(), Dataset::State::Edit);
    janela->principal().fieldByName("fantasia").setAsString("NOVA");
    // The key goes to the list, which has to let the window handle it although a row is being
    // edited.
    QTest::keyClick(janela->DbgPrincipal, Qt::Key_Escape);
    // Closing may delete the window or just hide it. The QPointer is null in the first case and is
    // tested before it is used.
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
    EXPECT_EQ(value("select ifnull(fantasia,'') from empresa"), "");
}

// "Apagar logomarca" saves the company as any change does: through its checks, so a company
// the checks refuse keeps its logo and says why.
TEST_F(EmpresaPaginasTest, ApagarLogomarcaGravaPelasVerificacoes)
{
    db->exec("update empresa set logomarca='x',siglaestado=''");
    // Loads the blank state into the dataset; without it the window would still hold BA and the
    // checks would have nothing to refuse.
    janela->principal().refresh();
    clicar("Apagar logomarca");
    ASSERT_GE(mensagens->count(), 1) << "the checks said nothing";
    EXPECT_EQ(mensagens->last().text, "ANA, sigla do estado da empresa não pode ficar em branco !!!");
    EXPECT_EQ(value("select logomarca from empresa"), "x");
    // Ends the edit left by the refused save before the row is corrected and read again.
    janela->CancelarClick();

    db->exec("update empresa set siglaestado='BA'");
    janela->principal().refresh();
    clicar("Apagar logomarca");
    // Only a null turns into 'nula' here, so an erased logo must be stored as null and not as an
    // empty string.
    EXPECT_EQ(value("select ifnull(logomarca,'nula') from empresa"), "nula");
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
}
