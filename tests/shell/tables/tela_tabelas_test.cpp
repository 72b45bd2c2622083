/*
 * Drives the TTabelasAdmin screen over a scratch database and checks its grid, filter, editing,
 * rights and printed listings. A test reaches the screen through an opener, with a handler queued
 * in dialogos that works on the window while it is open, or builds it and calls Editar, usually
 * with modo set to SemEspera so that the call returns at once. Listings are checked as text: the
 * report is written to a PDF, converted by pdftotext and searched. The rights, the current report
 * and the printing hooks are shared state, so they are set before a screen opens or prints, and
 * replaced hooks are put back at the end.
 */
#include "tables/colunas_configuradas.h"
#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/listagem_tabela.h"
#include "printing/ui/pre_imprime_novo.h"
#include "registries/ui/abrir_cadastro.h"
#include "schema/table_registry.h"
#include "shell/startup/variaveis.h"
#include "support/zefra_test.h"
#include "tables/pintura_grade.h"
#include "tables/ui/janelas_tabelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Runs the external pdftotext and returns what it writes to standard output, read as UTF-8. The
// -layout switch keeps texts that stand side by side on the page on one output line, which the
// check of the states' listing relies on. If the program can't be started the result is empty, so
// a missing tool shows up as missing text in the expectations.
QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the listing an open preview shows, written to a PDF and read back; the preview is
// closed. Empty when no preview is open.
QString TextoDoPreview()
{
    QString texto;
    // The list of windows is a copy, and deleteLater leaves a preview alive until its deferred
    // delete is handled, so closing previews inside the loop doesn't disturb the walk. With more
    // than one open, the text of the last one found is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TPreImprimeNovo*>(w)) {
            QTemporaryDir pasta;
            const QString pdf = pasta.filePath("listagem.pdf");
            // The pages come from RelatorioAtual, the current report shared with the printing
            // code; the preview widget just tells that a listing was opened. The pointer is
            // dereferenced here, so a report must be set whenever a preview exists.
            EXPECT_TRUE(report::WritePdf(*RelatorioAtual(), pdf));
            texto = TextoPdf(pdf);
            preview->close();
            preview->deleteLater();
        }
    return texto;
}

// Common ground of the screen tests: emptied tables, the user ANA with the single right
// paisincluir, and a window registry cleared and filled again with the tables' windows. A test
// that needs other rights assigns its own ListaDireitos before the screen opens, and one that
// needs more tables empties or creates them itself.
class TelaTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip in the base set-up returns from that function alone, so this one has to look for
        // it and leave before it touches the tables.
        if (IsSkipped())
            return;
        tabelasVazias({"cidade", "cliente", "fornec", "amigos", "clipot", "numerolivre", "pais"});
        NomeUsuario = "ANA";
        VariaveisGlobais().ListaDireitos = {"paisincluir"};
        // Cleared before registering, so the registry holds the tables' windows and nothing that
        // an earlier test left in it.
        LimparJanelasRegistradas();
        RegistrarJanelasTabelas();
        impressora = ImpressoraTabelaInstalada();
    }
    void TearDown() override
    {
        // The printing subsystem's hooks that a case installed go back as they were.
        ImpressoraTabelaInstalada() = impressora;
        LimparJanelasRegistradas();
        ZefraTest::TearDown();
    }
    // The printer hook as it stood before the test. The listing hook isn't kept here: the tests
    // that replace it save it in a local variable and put it back themselves.
    ServicoImpressoraTabela impressora;
};

// Follows one modal visit from opening to closing. Of the three cities, "Sant" matches Santos and
// Santo André, so the caption goes from 3 to 2 records, the PDF holds those two without Campinas,
// and cancelling the filter brings the 3 back.
TEST_F(TelaTabelasTest, OpenerAbreCidadesModalFiltraEListaEmPdf)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502'),('Santos','3548500'),"
             "('Santo André','3547809')");
    QString listagem;
    // Expectations inside a handler that isn't called would pass unnoticed. The flag is set on
    // entry and checked after the opener returns, which proves that the handler ran.
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        // The user's one right is paisincluir, so these states are what the cities give without a
        // right of their own: Incluir and the filter are on, Preview is off.
        EXPECT_TRUE(tela.BtIncluir->isEnabled());
        EXPECT_TRUE(tela.BtFiltro->isEnabled());
        EXPECT_FALSE(tela.BtImprimir->isEnabled());
        // The grid shows the set-up columns: recno hidden, captions from the settings.
        auto* modelo = tela.Grid1->model();
        QStringList titulos;
        for (int i = 0; i < modelo->columnCount(); ++i)
            titulos << modelo->headerData(i, Qt::Horizontal).toString();
        EXPECT_FALSE(titulos.contains("recno")) << titulos.join(",").toStdString();
        EXPECT_TRUE(titulos.contains("Nome da cidade")) << titulos.join(",").toStdString();

        tela.BtFiltro->click();
        // The count is asserted before the second field is used. A failed ASSERT inside the lambda
        // leaves the handler alone; the test goes on after the opener.
        ASSERT_EQ(tela.CamposFiltro.size(), 2);
        tela.CamposFiltro[1]->setText("Sant");
        tela.SigaFiltrar->click();
        EXPECT_EQ(tela.windowTitle(), "Cidades - 2 Registro(s)");

        // The listing of the filtered rows, read back from its PDF.
        report::Report r = MontarListagemTabela(tela.Tabela.TabGen, *tela.Tabela.Descricao());
        const report::PreparedReport p = report::Prepare(r);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("cidades.pdf");
        ASSERT_TRUE(report::WritePdf(p, pdf));
        listagem = TextoPdf(pdf);

        // Cancelling brings back the rows and also the caption's wording: the filtered screen says
        // "Cidades", the full one " Tabela de cidades" with a leading blank.
        tela.FtCancelar->click();
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        tela.close();
    });
    AbrirCadastroTabela("cidade", "M", {}, nullptr);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(listagem.contains("Tabela de cidades")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Santo André")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Santos"));
    EXPECT_FALSE(listagem.contains("Campinas"));
    EXPECT_TRUE(listagem.contains("Nome da cidade"));
}

// Opens the same table twice, without and then with the listing hook. The first round must give
// one message and no preview, the second a preview and no message; the counter that ends at 1
// covers both.
TEST_F(TelaTabelasTest, PreviewListaPeloServicoDaImpressaoOuDizQueFalta)
{
    tabelasVazias({"civil"});
    db->exec("insert into civil (descricao) values ('Viúvo'),('Casado')");
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    QString listagem;
    int avisos = 0;
    // Without the printing subsystem the button names what is missing; with it, the preview
    // shows the table's listing.
    for (const bool instalado : {false, true}) {
        // Emptied at the start of both rounds, so the hook's state depends on the round alone and
        // not on what was installed before the test.
        ListagemTabelaInstalada() = nullptr;
        if (instalado)
            RegistrarListagensTabelas();
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            ASSERT_TRUE(tela.BtImprimir->isEnabled());
            const int antes = mensagens->count();
            tela.BtImprimir->click();
            // Adds just the messages this click caused. The first round brings 1 and the second 0,
            // so the total checked after the loop stays at 1.
            avisos += mensagens->count() - antes;
            // With no preview open the helper returns an empty text, which is not stored. The
            // listing therefore stays empty through the first round and holds the second round's
            // pages afterwards.
            if (const QString texto = TextoDoPreview(); !texto.isEmpty())
                listagem = texto;
            tela.close();
        });
        AbrirCadastroTabela("civil", "M", {}, nullptr);
        if (!instalado) {
            EXPECT_EQ(avisos, 1);
            EXPECT_TRUE(mensagens->shown.back().text.contains("[Listagem de tabelas] não está disponível"))
                << mensagens->shown.back().text.toStdString();
            EXPECT_TRUE(listagem.isEmpty());
        }
    }
    // The hook is put back before the final checks, which need just the collected text and the
    // counter.
    ListagemTabelaInstalada() = anterior;
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(listagem.contains("Tabela de Estado Civil")) << listagem.toStdString();
    EXPECT_TRUE(listagem.contains("Descrição"));
    EXPECT_TRUE(listagem.contains("Viúvo"));
    EXPECT_TRUE(listagem.contains("Casado"));
}

// Three states are inserted as SP, RJ, MG but printed by code as MG, RJ, SP, two to a line. The
// first printed line must therefore carry MG and RJ together and the second start with SP.
TEST_F(TelaTabelasTest, PreviewDosEstadosDuasPorLinhaPelaTabelaDeTrabalho)
{
    tabelasVazias({"estado"});
    db->exec("insert into estado (codigo,descricao,icmscompra,icmsvenda) values ('SP','São Paulo',18,12),"
             "('RJ','Rio de Janeiro',20,7),('MG','Minas Gerais',18,12)");
    VariaveisGlobais().ListaDireitos = {"estadoimprimir"};
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    QString listagem;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        // The general tables offer no listing kinds: Preview prints at once, without the panel.
        EXPECT_EQ(tela.CbTipoListagem->count(), 0);
        tela.BtImprimir->click();
        EXPECT_FALSE(tela.PnImprimir->isVisible());
        // Read while the screen is still open, since the helper looks for the preview among the
        // windows and closes it before the screen itself goes.
        listagem = TextoDoPreview();
        tela.close();
    });
    AbrirCadastroTabela("estado", "M", {}, nullptr);
    ListagemTabelaInstalada() = anterior;
    EXPECT_TRUE(listagem.contains("Imposto")) << listagem.toStdString();
    // Two states on each printed line, in the grid's order (by code).
    const QStringList linhas = listagem.split('\n');
    // Returns the first line that contains the text, or an empty string if none does. simplified()
    // reduces the runs of blanks that pdftotext uses for column gaps to one, so the expected lines
    // don't depend on column widths.
    const auto linha = [&](const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linha("MG - Minas Gerais"),
              "MG - Minas Gerais Icm Cp 18,00 Icm Vn 12,00 RJ - Rio de Janeiro Icm Cp "
              "20,00 Icm Vn 7,00")
        << listagem.toStdString();
    // SP is the third state and opens the second line. startsWith leaves the rest of that line
    // open, as no fourth state follows.
    EXPECT_TRUE(linha("SP - São Paulo").startsWith("SP - São Paulo Icm Cp 18,00 Icm Vn 12,00"))
        << listagem.toStdString();
}

TEST_F(TelaTabelasTest, PainelDeImpressaoOfereceOsTiposDoEditor)
{
    tabelasVazias({"transpor"});
    // The description is copied before its listing kinds are replaced, so the shared one that
    // other tests read keeps its own kinds.
    DescricaoTabela d = *DescricaoDoEditor("EditarTransportadora");
    d.tiposListagem = {"Listagem Sintética", "Listagem Analítico"};
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    // The printing subsystem's printer choice; the listing request is only recorded here.
    RegistrarListagensTabelas();
    QStringList pedidos;
    // Goes in after the registration, which fills this same hook and would otherwise replace the
    // recorder. The lambda refers to the local pedidos, so the former hook must be back before
    // this test returns.
    ListagemTabelaInstalada() = [&](const PedidoListagemTabela& p) { pedidos << p.tipo; };
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, "1");
    // The panel lists the kinds in alphabetical order, the first chosen; nothing prints yet.
    tela->BtImprimir->setEnabled(true);
    tela->ImprimirClick();
    EXPECT_TRUE(tela->PnImprimir->isVisible());
    // The kinds were given as Sintética, Analítico and are shown sorted, which puts Analítico at
    // row 0 and Sintética at row 1. Choosing row 1 below must therefore request "Listagem
    // Sintética".
    ASSERT_EQ(tela->CbTipoListagem->count(), 2);
    EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), "Listagem Analítico");
    EXPECT_TRUE(pedidos.isEmpty());
    tela->CbTipoListagem->setCurrentRow(1);
    tela->BtPreview->click();
    EXPECT_EQ(pedidos, QStringList{"Listagem Sintética"});
    // The printer button asks through the dialog service; Esc leaves the panel.
    dialogos.giveUpInput();
    tela->BtDefinirImpressora->click();
    ASSERT_FALSE(dialogos.inputRequests.empty());
    EXPECT_EQ(dialogos.inputRequests.back().title, "Escolher Impressora");
    tela->BtSaidaImprimir->click();
    EXPECT_FALSE(tela->PnImprimir->isVisible());
    // The test made this screen with new and deletes it itself; the listing hook is put back right
    // after, once no screen is left that could call it.
    delete tela;
    ListagemTabelaInstalada() = anterior;
}

// Each rich-text page has its printer button, which asks for the printer as the print panel's
// does.
TEST_F(TelaTabelasTest, PaginasDeTextoRicoEscolhemAImpressora)
{
    tabelasVazias({"departamento"});
    db->exec("insert into departamento (descricao,missao) values ('Compras','Comprar bem')");
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    DescricaoTabela d = *DescricaoDoEditor("EditarDepartamento");
    d.editor = "EditarDepartamentoDoisTextos";
    // The plain description column is lent as a second rich text. That gives the screen a second
    // rich-text page and with it the button BtWordImpressora2.
    d.maisTextosRicos = {"descricao"};
    d.modo = ModoEditor::SemEspera;
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, {});
    for (const char* nome : {"BtWordImpressora1", "BtWordImpressora2"}) {
        SCOPED_TRACE(nome);
        auto* botao = tela->findChild<QToolButton*>(nome);
        ASSERT_NE(botao, nullptr);
        // Comparing with the count before the click shows that this button made one request of its
        // own; the title alone could also be that of the previous button's request.
        const size_t antes = dialogos.inputRequests.size();
        dialogos.giveUpInput();
        botao->click();
        ASSERT_EQ(dialogos.inputRequests.size(), antes + 1);
        EXPECT_EQ(dialogos.inputRequests.back().title, "Escolher Impressora");
    }
    delete tela;
    ListagemTabelaInstalada() = anterior;
}

// The codes are chosen so that the two orders differ: by name Bauru, Campinas, Santos, and by code
// Santos (1), Bauru (2), Campinas (3). A click that didn't sort, or sorted by the wrong column,
// would show in the list.
TEST_F(TelaTabelasTest, TituloClicadoOrdenaMantemALinhaEPerguntaDuranteInclusao)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3'),('Santos','1'),('Bauru','2')");
    // Joins one column of all rows in the order the grid's model gives them, so it tests what the
    // user sees and not the order in the table.
    auto primeiras = [](TTabelasAdmin& tela, int coluna) {
        QStringList v;
        for (int i = 0; i < tela.Grid1->model()->rowCount(); ++i)
            v << tela.Grid1->model()->index(i, coluna).data().toString();
        return v.join(",");
    };
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        auto* modelo = tela.Grid1->model();
        // Columns are found by their captions, since their positions come from the settings. The
        // -1 start value lets the assertions stop the handler before an unknown column is used as
        // an index.
        int codigo = -1, nome = -1;
        for (int i = 0; i < modelo->columnCount(); ++i) {
            const QString t = modelo->headerData(i, Qt::Horizontal).toString();
            if (t == "Código Nacional")
                codigo = i;
            if (t == "Nome da cidade")
                nome = i;
        }
        ASSERT_GE(codigo, 0);
        ASSERT_GE(nome, 0);
        EXPECT_EQ(primeiras(tela, nome), "Bauru,Campinas,Santos");
        // Campinas is second by name and third by code. It must still be the current record after
        // the sort, so a screen that kept the row position, or went to the first row, would be
        // caught.
        ASSERT_TRUE(tela.Tabela.TabGen.locate({"cidade"}, {"Campinas"}));

        // A title click re-reads in that column's order; the current row stays current, the
        // caption keeps the title and the sort column's title turns green.
        tela.Grid1->horizontalHeader()->sectionClicked(codigo);
        EXPECT_EQ(primeiras(tela, nome), "Santos,Bauru,Campinas");
        EXPECT_EQ(tela.Tabela.TabGen.fieldByName("cidade").asString(), "Campinas");
        EXPECT_TRUE(tela.Tabela.TabGen.sql().endsWith(" order by cidadecodigo"))
            << tela.Tabela.TabGen.sql().toStdString();
        // One "order by" shows that the new order took the place of the old one and wasn't added
        // after it.
        EXPECT_EQ(tela.Tabela.TabGen.sql().count("order by"), 1);
        EXPECT_EQ(tela.windowTitle(), " Tabela de cidades - 3 Registro(s)");
        EXPECT_EQ(modelo->headerData(codigo, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                  FundoTituloOrdem);
        EXPECT_FALSE(modelo->headerData(nome, Qt::Horizontal, Qt::BackgroundRole).isValid());
        // The second row is painted blue, the first keeps the grid's colour.
        EXPECT_EQ(modelo->index(1, nome).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(223, 239, 255));
        EXPECT_FALSE(modelo->index(0, nome).data(Qt::BackgroundRole).isValid());

        // While a row is being inserted the click asks; anything but SIM keeps row and order.
        tela.BtIncluir->click();
        const int antes = mensagens->count();
        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        mensagens->answer("NAO");
        tela.Grid1->horizontalHeader()->sectionClicked(nome);
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_TRUE(mensagens->last().text.contains("para ordenar por este campo"))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(mensagens->last().title, "Responda-me");
        EXPECT_EQ(tela.Tabela.TabGen.state(), Dataset::State::Insert);
        EXPECT_TRUE(tela.Tabela.TabGen.sql().endsWith(" order by cidadecodigo"));
        // With SIM the unfinished row is given up: the dataset returns to Browse, the order is by
        // name again and the table still holds three cities.
        mensagens->answer("SIM");
        tela.Grid1->horizontalHeader()->sectionClicked(nome);
        EXPECT_EQ(tela.Tabela.TabGen.state(), Dataset::State::Browse);
        EXPECT_EQ(primeiras(tela, nome), "Bauru,Campinas,Santos");
        EXPECT_EQ(value("select count(*) from cidade"), "3");
        tela.close();
    });
    AbrirCadastroTabela("cidade", "M", {}, nullptr);
}

// Checks that one right turns on one button, and that a row typed into the grid reaches the table.
// The final values are read from the database after the screen has closed, so they show what was
// saved and not what the grid displayed.
TEST_F(TelaTabelasTest, BotoesSeguemOsDireitosEIncluirGravaPelaTela)
{
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        // Only "paisincluir": Incluir on, Alterar, Excluir and Preview off.
        EXPECT_TRUE(tela.BtIncluir->isEnabled());
        EXPECT_FALSE(tela.BtEditar->isEnabled());
        EXPECT_FALSE(tela.BtExcluir->isEnabled());
        EXPECT_FALSE(tela.BtImprimir->isEnabled());
        tela.BtIncluir->click();
        auto* modelo = tela.Grid1->model();
        int coluna = -1;
        for (int i = 0; i < modelo->columnCount(); ++i)
            if (modelo->headerData(i, Qt::Horizontal).toString() == "País")
                coluna = i;
        ASSERT_GE(coluna, 0);
        // The table was emptied in the set-up, so the new record is the grid's row 0. The name is
        // typed in lower case and expected back as "Uruguai", which shows that the capital letter
        // is added on the way to the table.
        EXPECT_TRUE(modelo->setData(modelo->index(0, coluna), "uruguai"));
        tela.BtGravar->click();
        EXPECT_EQ(tela.Status->text(), "Gravado");
        tela.close();
    });
    AbrirCadastroTabela("pais", "M", {}, nullptr);
    EXPECT_EQ(value("select pais from pais"), "Uruguai");
    // The key wasn't typed: the first row of the emptied table gets 1.
    EXPECT_EQ(value("select id_pais from pais"), "1");
}

// The fixed assets' groups and sub-groups open from the opener on their own screen, their buttons
// under their own rights, and a typed description is saved with its first letter in capitals.
TEST_F(TelaTabelasTest, OpenerAbreOsGruposESubgruposDeBens)
{
    // One table of the fixed assets, the single right given to the user and the caption expected
    // on the empty table.
    struct Caso
    {
        const char* tabela;
        const char* direito;
        const char* titulo;
    };
    for (const Caso& c :
         {Caso{"grupobens", "bensgrupoincluir", " Grupo de Bens - 0 Registro(s)"},
          Caso{"subgrupobens", "benssubgrupoincluir", " Sub Grupo de Bens - 0 Registro(s)"}}) {
        SCOPED_TRACE(c.tabela);
        // Emptied in both rounds, so the caption must say 0 records and the value read at the end
        // can only come from the row typed here.
        tabelasVazias({c.tabela});
        VariaveisGlobais().ListaDireitos = {c.direito};
        bool vista = false;
        // The handler refers to the loop's current case and to vista, so it must run before this
        // round ends. vista, checked after the opener returns, confirms that it did.
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            vista = true;
            EXPECT_EQ(tela.windowTitle(), c.titulo);
            EXPECT_TRUE(tela.BtIncluir->isEnabled());
            EXPECT_FALSE(tela.BtEditar->isEnabled());
            EXPECT_FALSE(tela.BtExcluir->isEnabled());
            tela.BtIncluir->click();
            auto* modelo = tela.Grid1->model();
            QStringList titulos;
            int coluna = -1;
            // Collects the captions and finds the description column in one pass. The collected
            // list also serves as the failure text, so a renamed column can be read straight from
            // the test's output.
            for (int i = 0; i < modelo->columnCount(); ++i) {
                titulos << modelo->headerData(i, Qt::Horizontal).toString();
                if (titulos.back() == "Descrição")
                    coluna = i;
            }
            EXPECT_FALSE(titulos.contains("recno", Qt::CaseInsensitive)) << titulos.join(",").toStdString();
            ASSERT_GE(coluna, 0) << titulos.join(",").toStdString();
            EXPECT_TRUE(modelo->setData(modelo->index(0, coluna), "veiculos"));
            tela.BtGravar->click();
            EXPECT_EQ(tela.Status->text(), "Gravado");
            tela.close();
        });
        AbrirCadastroTabela(c.tabela, "M", {}, nullptr);
        EXPECT_TRUE(vista);
        EXPECT_EQ(value(QString("select descricao from ") + c.tabela), "Veiculos");
    }
}

// The approximate-tax table opened by its table name carries the caller's caption suffix; no
// other table's caption takes it.
TEST_F(TelaTabelasTest, OpenerDaTabelaIbptaxLevaOSufixoDoTitulo)
{
    // The table is made here with three columns and dropped again at the end, so the test doesn't
    // depend on one from the model and leaves none to the next test.
    db->exec("drop table if exists ibptax");
    db->exec("create table ibptax (codigo varchar(20), descricao varchar(255), aliqnac double)");
    db->exec("insert into ibptax values ('30049099','Medicamentos',13.45)");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502')");
    QStringList titulos;
    // The mixed-case "IbpTax" must still find its table. Both tables are opened with the same
    // suffix, and just the first caption may show it.
    for (const char* tabela : {"IbpTax", "cidade"}) {
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            titulos << tela.windowTitle();
            tela.close();
        });
        AbrirCadastroTabela(tabela, {}, {}, nullptr, {}, "versão 24.1.A");
    }
    EXPECT_EQ(titulos, QStringList({" Tabela Ibptax versão 24.1.A - 1 Registro(s)",
                                    " Tabela de cidades - 1 Registro(s)"}));
    db->exec("drop table ibptax");
}

TEST_F(TelaTabelasTest, TabelasDoProximoLoteMostramOAviso)
{
    // Editors that come with the edition and union tables name themselves in the notice.
    for (const char* tabela : {"pethabitacao", "justipo", "petraca"}) {
        // Taken anew for each table. It has to grow before the last message is read, or a notice
        // left by the previous table could pass for this one's.
        const int antes = mensagens->count();
        AbrirCadastroTabela(tabela, "M", {}, nullptr);
        ASSERT_GT(mensagens->count(), antes) << tabela;
        EXPECT_TRUE(mensagens->shown.back().text.contains("não está disponível")) << tabela;
    }
    // Every general table of the opener opens the screen.
    for (const char* tabela : {"setor",        "estado",       "cidade",
                               "bairro",       "cep",          "pais",
                               "civil",        "profissao",    "origemindicacao",
                               "indicacao",    "atividad",     "situacao",
                               "tipocli",      "tiposer",      "motivocancela",
                               "extra1",       "extra2",       "extra3",
                               "logradouro",   "departamento", "vendedorgruposalario",
                               "descconvenio", "formapag",     "grupo",
                               "unidade",      "conta",        "natureza",
                               "ipi",          "banco",        "destino"}) {
        // The table's name is mapped to its editor, and that editor is looked up among the
        // registered windows. No screen is built here, so the check covers the registration and
        // not the opening itself.
        const EditorTabela e = EditorDaTabela(tabela);
        EXPECT_TRUE(JanelaRegistrada(e.editor)) << tabela << " " << e.editor.toStdString();
    }
}

// The department stores the number 3 for its person in charge, and the grid must show the name of
// the seller with recno 3. The rich text stored with bold tags must appear as formatted text,
// without the tags.
TEST_F(TelaTabelasTest, OpenerAbreDepartamentosComNomesETextoRico)
{
    tabelasVazias({"departamento", "vendedor"});
    db->exec("insert into vendedor (recno,apelido) values (3,'Bia')");
    db->exec(
        "insert into departamento (descricao,id_responsavel,missao) values ('Compras',3,'<b>Comprar</b>')");
    // With the right to alter alone, Editar is on and Incluir off, the reverse of what paisincluir
    // gives on the countries' screen.
    VariaveisGlobais().ListaDireitos = {"tabelasdepartamentoalterar"};
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.windowTitle(), " Tabela de Departamentos - 1 Registro(s)");
        EXPECT_TRUE(tela.BtEditar->isEnabled());
        EXPECT_FALSE(tela.BtIncluir->isEnabled());
        auto* modelo = tela.Grid1->model();
        QStringList linha;
        for (int i = 0; i < modelo->columnCount(); ++i)
            linha << modelo->headerData(i, Qt::Horizontal).toString() + "=" +
                         modelo->data(modelo->index(0, i)).toString();
        // The full list of captions and values is compared, so an extra column such as recno or
        // missao would fail as well. The company and the substitute were not filled and stay
        // empty.
        EXPECT_EQ(linha.join(','), "Descrição=Compras,Empresa [F3]=,Responsável [F3]=Bia,Substituto [F3]=");
        EXPECT_EQ(tela.DbWord1->toPlainText(), "Comprar");
        tela.close();
    });
    AbrirCadastroTabela("departamento", "M", {}, nullptr);
    EXPECT_TRUE(vista);
}

TEST_F(TelaTabelasTest, ListagemSinteticaDosRegistrosDoSindicato)
{
    // Each union record offers its synthetic listing and the letterhead page; the synthetic one
    // prints the record's own columns (and its rich text under each row), never the generic list.
    struct Caso
    {
        const char* editor;
        const char* tabela;
        // The text that follows "insert into" and the table's name: a column list and one row of
        // values.
        const char* insercao;
        // Texts the listing must contain, both column captions and values from the inserted row.
        QStringList esperados;
        // True where the page must be wider than high. Left out of the cases that print in
        // portrait.
        bool paisagem = false;
        // True where the table offers an analytic listing besides the synthetic one and the
        // letterhead.
        bool analitico = false;
    };
    const Caso casos[] = {
        {"EditarSindicatoComunicacao",
         "sindicatocomunicacao",
         "(assunto,funcionario,impresso) values ('Convite assembleia','Bruna Reis','Cartaz')",
         {"Assunto", "Impresso", "Autorizado", "Convite assembleia", "Bruna Reis"}},
        {"EditarSindicatoLicitacao",
         "sindicatolicitacao",
         "(edital,orgao,empresa,enderecoobra) values ('ED-77','Prefeitura','Construtora Alfa','Rua das Obras "
         "9')",
         {"Edital", "Tipo Obra", "Valor Adit", "ED-77", "Construtora Alfa", "Rua das Obras 9"},
         true},
        {"EditarSindicatoProcesso",
         "sindicatoprocesso",
         "(numero,Autor,advogado,pauta) values ('P-901','Carlos Dias','Dra Lima','Pauta da audiencia')",
         {"Autor", "advogado", "Andamento", "Data Hora", "Carlos Dias", "Pauta da audiencia"}},
        {"EditarSindicatoDespesa",
         "sindicatodespesa",
         "(sede,nome,descricao) values ('Centro','Marta Reis','Passagem')",
         {"Nome", "Situação", "Descrição", "Marta Reis", "Passagem"}},
        {"EditarSindicatoDsst",
         "sindicatodsst",
         "(sede,local,responsavel,solicitacao) values ('Oeste','Galpao 4','Eng Sousa','Laudo pedido')",
         {"Núm", "Local da Obra", "Responsável", "Galpao 4", "Eng Sousa", "Laudo pedido"},
         false,
         true},
        {"EditarSindicatoJuridico",
         "sindicatojuridico",
         "(trabalhador,advogado,sede,observacao) values ('Joao Paz','Dr Souto','Norte','Audiencia marcada')",
         {"Número", "advogado", "Data Hora", "Joao Paz", "Dr Souto", "Audiencia marcada"}},
        {"EditarSindicatoTriagem",
         "sindicatotriagem",
         "(trabalhador,atendente,texto) values ('Rita Luz','Paula','Primeiro atendimento')",
         {"Número", "Atendente", "Data Hora", "Rita Luz", "Primeiro atendimento"}},
        {"EditarSindicatoDocumento",
         "sindicatodocumento",
         "(numero,pauta,status) values ('D-12','Reajuste anual','Aberto')",
         {"Pauta", "Prazo", "Status", "Reajuste anual", "Aberto"}},
    };
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        // The union tables are made only where the edition runs: the record's own creation.
        ASSERT_TRUE(CriarTabelaRegistrada("Cria" + QString(c.editor).mid(6), nullptr));
        db->exec(QString("insert into ") + c.tabela + " " + c.insercao);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        // With SemEspera the call to Editar returns while the window stays open, so the test can
        // work on the screen directly and needs no handler.
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        tela->BtImprimir->setEnabled(true);
        tela->ImprimirClick();
        EXPECT_TRUE(tela->PnImprimir->isVisible());
        QStringList tipos;
        for (int i = 0; i < tela->CbTipoListagem->count(); ++i)
            tipos << tela->CbTipoListagem->item(i)->text();
        QStringList esperados{"Listagem Sintética", "Papel Timbrado (1 folha)"};
        // "Listagem Analítico" sorts before the other kinds, so it goes to the front of the
        // expected list and becomes the preselected entry.
        if (c.analitico)
            esperados.prepend("Listagem Analítico");
        EXPECT_EQ(tipos, esperados);
        ASSERT_TRUE(tela->CbTipoListagem->currentItem());
        EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), esperados.first());
        // The row is looked up by its text, since the synthetic listing stands at row 0 in most
        // cases and at row 1 where the analytic one precedes it.
        tela->CbTipoListagem->setCurrentRow(int(tipos.indexOf("Listagem Sintética")));
        // Cleared before printing, so the report found after the click is this case's and not one
        // left by the case before.
        RelatorioAtual() = nullptr;
        tela->BtPreview->click();
        ASSERT_TRUE(RelatorioAtual());
        // The size of the first page decides the orientation: wider than high means landscape,
        // which must agree with the case's flag.
        const QSizeF folha = RelatorioAtual()->pageSizePixels(0);
        EXPECT_EQ(folha.width() > folha.height(), c.paisagem);
        const QString listagem = TextoDoPreview();
        for (const QString& e : c.esperados)
            EXPECT_TRUE(listagem.contains(e)) << e.toStdString() << " in " << listagem.toStdString();
        // The screen stays open after Editar and belongs to the test, so it is deleted before the
        // next case builds its own.
        delete tela;
    }
    ListagemTabelaInstalada() = anterior;
}

// The letterhead prints the text the rich-text page shows, as typed and not yet saved.
TEST_F(TelaTabelasTest, PapelTimbradoImprimeOTextoDaPagina)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDsst", nullptr));
    // The creation may find the table already there, so it is emptied; the row inserted next is
    // then the one the screen opens on.
    db->exec("delete from sindicatodsst");
    db->exec("insert into sindicatodsst (empresa,oficio) values ('Metal SA','Carta guardada')");
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    DescricaoTabela d = *DescricaoDoEditor("EditarSindicatoDsst");
    d.modo = ModoEditor::SemEspera;
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, {});
    // The tool tip names the column the page is bound to. Checked first, because the text typed
    // below would otherwise prove nothing about the letter.
    ASSERT_EQ(tela->DbWord1->toolTip(), "oficio");
    EXPECT_TRUE(tela->DbWord1->toPlainText().contains("Carta guardada"));
    // With everything selected the first key replaces the stored letter. The keys go through the
    // widget as a user's typing does, and nothing is saved before printing.
    tela->DbWord1->selectAll();
    QTest::keyClicks(tela->DbWord1, "Carta digitada agora");
    tela->BtImprimir->setEnabled(true);
    tela->ImprimirClick();
    ASSERT_TRUE(tela->PnImprimir->isVisible());
    const QList<QListWidgetItem*> itens =
        tela->CbTipoListagem->findItems("Papel Timbrado (1 folha)", Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    // Chosen through the item found by its exact text, because the panel sorts its kinds and
    // preselects another one.
    tela->CbTipoListagem->setCurrentItem(itens.front());
    RelatorioAtual() = nullptr;
    tela->BtPreview->click();
    ASSERT_TRUE(RelatorioAtual());
    const QString folha = TextoDoPreview();
    // Two checks are needed: the typed text must be there, and the stored one must not. A
    // letterhead read from the database would fail both.
    EXPECT_TRUE(folha.contains("Carta digitada agora")) << folha.toStdString();
    EXPECT_FALSE(folha.contains("Carta guardada")) << folha.toStdString();
    delete tela;
    ListagemTabelaInstalada() = anterior;
}

// The document opener shows one union record alone (modal, but the communication's window does
// not wait); an unknown number shows an empty grid, and the next window lists the whole table.
TEST_F(TelaTabelasTest, DocumentoDoSindicatoAbreSoORegistroPedido)
{
    // One kind of document, two rows to insert and whether its window must be modal. The table
    // name also leads to the description and so to the editor's name.
    struct Caso
    {
        const char* tipo;
        const char* insercao; // two rows
        bool modal;
    };
    const Caso casos[] = {
        {"sindicatodocumento", "(numero,pauta) values ('D-1','Primeira'),('D-2','Segunda')", true},
        {"sindicatolicitacao", "(edital) values ('ED-1'),('ED-2')", true},
        {"sindicatocomunicacao", "(assunto) values ('Assembleia'),('Convite')", false},
        {"sindicatojuridico", "(advogado) values ('Dr A'),('Dr B')", true},
        {"sindicatoprocesso", "(numero) values ('P-1'),('P-2')", true},
        {"sindicatodespesa", "(nome) values ('Marta'),('Rui')", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString tabela = c.tipo;
        const DescricaoTabela* d = DescricaoDaTabela(tabela);
        ASSERT_TRUE(d);
        // Before the edition's table exists the opener names the editor in the notice.
        db->exec("drop table if exists " + tabela);
        AbrirDocumento(tabela, "1");
        // The notice is looked for among all messages shown so far and not just the last, which is
        // enough because the editor's name differs in each case.
        EXPECT_TRUE(mensagens->saw("TTabelasAdmin." + d->editor));
        ASSERT_TRUE(CriarTabelaRegistrada("Cria" + d->editor.mid(6), nullptr));
        db->exec("insert into " + tabela + " " + c.insercao);
        // The second inserted row has the highest recno. Asking for this one shows that the opener
        // doesn't simply stop at the first record.
        const QString segundo = value("select max(recno) from " + tabela);
        // A modal window is answered through the dialog service; the communication's, which does
        // not wait, is found shown.
        const auto abrir = [&](const std::function<void()>& opener,
                               const std::function<void(TTabelasAdmin&)>& ver) {
            // Filled from the window itself while it is open. If a modal window didn't appear, the
            // flag would stay false and the comparison at the end would fail.
            bool modal = false;
            const auto olhar = [&](TTabelasAdmin& tela) {
                modal = tela.windowModality() == Qt::ApplicationModal;
                ver(tela);
                tela.close();
            };
            if (c.modal) {
                dialogos.whenOpened<TTabelasAdmin>(olhar);
                opener();
            } else {
                opener();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* tela = qobject_cast<TTabelasAdmin*>(w); tela && tela->isVisible())
                        olhar(*tela);
                // Carries out the pending deletions, so a window closed here is gone before the
                // next opener runs and the top-level windows are searched again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_EQ(modal, c.modal);
        };
        // The existing number must give its row and the other three none. The quoted text would
        // fit every row if it were read as part of a condition, and "1x" could pass for record 1
        // by its leading digit.
        for (const QString& registro : {segundo, QString("9999"), QString("x' or '1'='1"), QString("1x")}) {
            QStringList linhas;
            abrir([&] { AbrirDocumento(tabela, registro); },
                  [&](TTabelasAdmin& tela) {
                      Dataset& t = tela.Tabela.TabGen;
                      // Walks the dataset to the end and keeps the record numbers, so the check
                      // covers which row is shown and not just how many. The caption's count must
                      // agree with it.
                      for (t.first(); !t.eof(); t.next())
                          linhas << t.fieldByName("recno").asString();
                      EXPECT_TRUE(tela.windowTitle().endsWith(" - " + QString::number(linhas.size()) +
                                                              " Registro(s)"));
                  });
            // Only that record; a number no row has, or text that is no number, shows none.
            EXPECT_EQ(linhas, registro == segundo ? QStringList{segundo} : QStringList{})
                << registro.toStdString();
        }
        // The organizer's link to the record opens it the same way and gives the organizer back.
        QWidget organizador;
        // Minimized beforehand, so that the maximized state found after the window closes can only
        // come from the opener.
        organizador.setWindowState(Qt::WindowMinimized);
        int doOrganizador = -1;
        PedidoDocumento pedido;
        pedido.registro = segundo;
        // A pointer to a local widget: organizador has to stay alive until the opener has
        // returned.
        pedido.formulario = &organizador;
        abrir([&] { EXPECT_TRUE(AbrirDocumentoRegistrado(tabela, pedido)); },
              [&](TTabelasAdmin& tela) { doOrganizador = tela.Tabela.TabGen.recordCount(); });
        EXPECT_EQ(doOrganizador, 1);
        EXPECT_TRUE(organizador.windowState() & Qt::WindowMaximized);
        // Opened from its menu name the window lists every record again.
        int todas = 0;
        // The name joins the window class and the editor, as in the notice checked above. Both
        // rows must appear, so the limit to one record used just before must not stay on.
        abrir([&] { AbrirJanela("TTabelasAdmin." + d->editor, d->editor); },
              [&](TTabelasAdmin& tela) { todas = tela.Tabela.TabGen.recordCount(); });
        EXPECT_EQ(todas, 2);
    }
}

// The general secretary's record: its memo and rich-text pages each bound to their column, the
// complementary slots and pick lists, and the organizer button gated by its own key.
TEST_F(TelaTabelasTest, SecretariaGeralComTodasAsPaginasEOrganizador)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDocumento", nullptr));
    // A record its checks let through: model, date and kind filled, its member company registered.
    db->exec("insert into cliente (fantasia) values ('Metal SA')");
    db->exec("insert into sindicatodocumento (numero,modelo,data,tipo,empresa,envolvidos,complemento,texto,"
             "resposta) values ('15','Ofício','2026-01-05','Carta','Metal SA','Diretoria','Anexo A',"
             "'Oficio enviado','Resposta recebida')");
    // The table may number its rows from any start, so the record is opened by the number read
    // here.
    const QString recno = value("select recno from sindicatodocumento");
    // Two rounds that differ by the key sindicatodocumentoparlenk alone. The organizer button is
    // visible in both and enabled in the second, where the steps that use it run.
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "com direito" : "sem direito");
        VariaveisGlobais().ListaDireitos = {"sindicatodocumentoalterar", "sindicatodocumentoincluir",
                                            "sindicatodocumentoimprimir"};
        if (direito)
            VariaveisGlobais().ListaDireitos << "sindicatodocumentoparlenk";
        bool vista = false;
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            vista = true;
            EXPECT_TRUE(tela.BtParlenkOrganizer->isVisible());
            EXPECT_EQ(tela.BtParlenkOrganizer->isEnabled(), direito);
            QStringList paginas;
            for (int i = 0; i < tela.Pg->count(); ++i)
                if (tela.Pg->isTabVisible(i))
                    paginas << tela.Pg->tabText(i);
            EXPECT_TRUE(paginas.contains("Envolvidos")) << paginas.join('|').toStdString();
            EXPECT_TRUE(paginas.contains("Complemento")) << paginas.join('|').toStdString();
            EXPECT_TRUE(paginas.contains("Dados Complementares"));
            // The addressee on the first row of the complementary page, status and conclusion on
            // the second.
            EXPECT_FALSE(tela.Pn[0]->isHidden());
            EXPECT_FALSE(tela.Pn[1]->isHidden());
            EXPECT_TRUE(tela.Pn[2]->isHidden());
            // The slots are pointers, so all three are checked before the layout tests below go
            // through them.
            ASSERT_TRUE(tela.Db[0] && tela.Db[11] && tela.Db[12]);
            // A field sits in a widget of its own inside the row's panel, hence the two steps up
            // to reach the panel.
            EXPECT_EQ(tela.Db[0]->parentWidget()->parentWidget(), tela.Pn[0]);
            EXPECT_EQ(tela.Db[12]->parentWidget()->parentWidget(), tela.Pn[1]);
            // The first memo and the first rich text have their own members, DbMemo1 and DbWord1.
            // The lists hold the further ones, so a size of 1 means two pages of that kind.
            ASSERT_EQ(tela.DbMemos.size(), 1);
            ASSERT_EQ(tela.DbWords.size(), 1);
            EXPECT_EQ(tela.DbMemo1->toPlainText(), "Diretoria");
            EXPECT_EQ(tela.DbMemos[0]->toPlainText(), "Anexo A");
            EXPECT_EQ(tela.DbWord1->toPlainText(), "Oficio enviado");
            EXPECT_EQ(tela.DbWords[0]->toPlainText(), "Resposta recebida");
            EXPECT_TRUE(tela.Pg->isTabVisible(tela.Pg->indexOf(tela.DbWords[0]->parentWidget())));
            // The memo columns stay off the grid.
            auto* modelo = tela.Grid1->model();
            for (int i = 0; i < modelo->columnCount(); ++i)
                EXPECT_NE(modelo->headerData(i, Qt::Horizontal).toString().toLower(), "complemento");
            // Both second pages are written back with the row.
            tela.DbMemos[0]->setPlainText("Anexo B");
            // Selecting the whole document and inserting replaces its content as an edit, the way
            // a user's change reaches it.
            QTextCursor cursor(tela.DbWords[0]->document());
            cursor.select(QTextCursor::Document);
            cursor.insertText("Resposta revista");
            tela.GravarClick();
            EXPECT_EQ(value("select complemento from sindicatodocumento"), "Anexo B");
            EXPECT_TRUE(value("select resposta from sindicatodocumento").contains("Resposta revista"));
            // The first memo wasn't changed, so saving the other pages must leave its column as it
            // was.
            EXPECT_EQ(value("select envolvidos from sindicatodocumento"), "Diretoria");
            if (direito) {
                // A saved record goes to the organizer without a word; a new, unsaved one is
                // refused. Its key is Alt+K: no two buttons shown share one (Alt+P stays the
                // preview's).
                const int antes = mensagens->count();
                // The message count must not move here: the row was saved above and has content,
                // so the button has nothing to object to.
                tela.BtParlenkOrganizer->click();
                EXPECT_EQ(mensagens->count(), antes);
                EXPECT_EQ(tela.BtParlenkOrganizer->shortcut(), QKeySequence(Qt::ALT | Qt::Key_K));
                // Maps each shortcut to the button that holds it. A second button with the same
                // keys is reported with both names; hidden buttons are passed over, as they can't
                // be reached together with the visible ones.
                QMap<QString, QString> teclas;
                for (QAbstractButton* b : tela.findChildren<QAbstractButton*>())
                    if (b->isVisible() && !b->shortcut().isEmpty()) {
                        const QString tecla = b->shortcut().toString();
                        EXPECT_FALSE(teclas.contains(tecla))
                            << tecla.toStdString() << ": " << teclas.value(tecla).toStdString() << " and "
                            << b->objectName().toStdString();
                        teclas[tecla] = b->objectName();
                    }
                EXPECT_EQ(teclas.value("Alt+P"), "BtImprimir");
                // Starts a row that isn't saved. The button must now refuse with the message
                // below, and the cancel after it drops the row so that the screen can close
                // without an open insert.
                tela.IncluirClick();
                tela.BtParlenkOrganizer->click();
                EXPECT_EQ(mensagens->shown.back().text,
                          "ANA, é necessário gravar o registro com conteúdo para acessar o parlenk !!!");
                tela.CancelarClick();
            }
            tela.close();
        });
        AbrirDocumento("sindicatodocumento", recno);
        EXPECT_TRUE(vista);
        // Puts back the two columns the handler rewrote. The second round expects "Anexo A" and
        // "Resposta recebida" again when the screen opens.
        db->exec("update sindicatodocumento set complemento='Anexo A',resposta='Resposta recebida'");
    }
}

// The activities and procedures: the whole table without waiting, or one activity by its row
// number; three memo pages, who and when it was included, and its synthetic listing.
TEST_F(TelaTabelasTest, AtividadesEProcedimentosInteirasOuUma)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaIcAtividade", nullptr));
    db->exec("delete from icatividade");
    db->exec("insert into icatividade (nomeatividade,descricaoatividade,procedimento,acompanhamento,"
             "inclusaoquem,tipoatividade) values ('Conferir caixa','Resumo A','Passo 1','Gerente','ANA',"
             "'Operação Manual'),('Fechar mes','Resumo B','Passo 2','Contador','RUI','Automática Dolmex')");
    const QString segunda = value("select max(recno) from icatividade");
    const DescricaoTabela* d = DescricaoDoEditor("EditarNucleoIcAtividade");
    ASSERT_TRUE(d);
    VariaveisGlobais().ListaDireitos.clear();
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    // An empty text opens the whole table with its two rows, a record number just that row. The
    // table's description is used unchanged here, so not waiting is its own setting and not the
    // test's.
    for (const QString& modo : {QString(), segunda}) {
        SCOPED_TRACE(modo.isEmpty() ? "inteira" : "uma");
        auto* tela = new TTabelasAdmin;
        tela->Editar(*d, modo);
        // Never modal: the caller goes on.
        EXPECT_TRUE(tela->isVisible());
        EXPECT_NE(tela->windowModality(), Qt::ApplicationModal);
        // Two rows were inserted into the emptied table, so the whole view must count 2 and the
        // single one 1.
        EXPECT_EQ(tela->Tabela.TabGen.recordCount(), modo.isEmpty() ? 2 : 1);
        EXPECT_EQ(tela->Modelo()->pintor, PintorLinha::IcAtividade);
        if (!modo.isEmpty()) {
            EXPECT_EQ(tela->Tabela.TabGen.fieldByName("nomeatividade").asString(), "Fechar mes");
            EXPECT_EQ(tela->DbMemo1->toPlainText(), "Resumo B");
            // Two further memo pages besides DbMemo1 make the three pages of an activity:
            // description, procedure and the people to follow it up.
            ASSERT_EQ(tela->DbMemos.size(), 2);
            EXPECT_EQ(tela->DbMemos[0]->toPlainText(), "Passo 2");
            EXPECT_EQ(tela->DbMemos[1]->toPlainText(), "Contador");
            EXPECT_EQ(tela->Pg->tabText(tela->Pg->indexOf(tela->DbMemos[1]->parentWidget())),
                      "Pessoas para acompanhar");
            EXPECT_EQ(tela->Pg->currentWidget(), tela->PgMemo1);
            EXPECT_EQ(tela->Lb[0]->text(), "Quem Incluíu");
            // The first slot shows who included the record. RUI belongs to the second row, while
            // the user of the test is ANA, so the value must come from the row and not from the
            // session.
            EXPECT_EQ(tela->Db[0]->text(), "RUI");
        }
        // Its one listing kind prints the activities' columns.
        tela->ImprimirClick();
        ASSERT_EQ(tela->CbTipoListagem->count(), 1);
        EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), "Listagem Sintética");
        tela->BtPreview->click();
        const QString listagem = TextoDoPreview();
        EXPECT_TRUE(listagem.contains("Atividades e Procedimentos")) << listagem.toStdString();
        EXPECT_TRUE(listagem.contains("Fechar mes"));
        // One expectation for both rounds: the first activity must be listed with the whole table
        // and be absent when the second was opened alone.
        EXPECT_EQ(listagem.contains("Conferir caixa"), modo.isEmpty());
        delete tela;
    }
    ListagemTabelaInstalada() = anterior;
}

// The balance of the bank accounts prints on its portrait listing under the screen's caption; the
// recipes print their raw materials, one product or all, with the product's cost summary.
TEST_F(TelaTabelasTest, SaldoEReceitasNasSuasListagens)
{
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    VariaveisGlobais().ListaDireitos = {"cprimprimirsaldo", "receitaimprimir"};
    // A table left by an earlier run would bring its own rows. The balance's screen makes its work
    // table when it opens, so the test's rows go in after Editar.
    QvDbGlobal().Tmp.execute("drop table if exists tempsaldo" + CodigoMaquina);
    {
        DescricaoTabela d = *DescricaoDoEditor("EditarSaldo");
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        // Set before Editar, which builds the caption: the text must follow "Saldo de Conta
        // Bancária" on the listing.
        tela->TextoTitulo = "12/2026";
        tela->Editar(d, {});
        QvDbGlobal().Tmp.execute("insert into tempsaldo" + CodigoMaquina +
                                 " (clienteconta,saida,saldo,saldorealcomlimite) values "
                                 "('BB 01',1234.5,-5,1500),('Caixa',0,10,10)");
        // The rows were written past the screen by a direct insert, so its dataset has to read the
        // table again before printing.
        tela->Tabela.TabGen.refresh();
        tela->BtImprimir->click();
        // The figures must appear in the local format: 1234.5 as 1.234,50 and 1500 as 1.500,00.
        const QString listagem = TextoDoPreview();
        for (const char* e : {"Acompanhamento de Conta Corrente", "Saldo de Conta Bancária 12/2026",
                              "Conci+Limite", "Fut + Lim", "BB 01", "Caixa", "1.234,50", "1.500,00"})
            EXPECT_TRUE(listagem.contains(QString::fromUtf8(e))) << e << " in " << listagem.toStdString();
        delete tela;
    }
    tabelasVazias({"kitprima", "estoque"});
    db->exec(
        "insert into estoque (empresa,codigo,descricao,precovenda) values ('LOJA','P1','Bolo de fuba',20),"
        "('LOJA','P2','Pao de queijo',0),('LOJA','M1','Farinha',0),('LOJA','M2','Ovo',0),"
        "('LOJA','M3','Queijo',0)");
    // P1 takes M1 and M2, P2 takes M3. "Queijo" with a capital is thus a material of P2 alone, and
    // its absence shows that the single recipe kept to P1.
    db->exec(
        "insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde,precocusto) values "
        "('LOJA','P1','M1','LOJA',2,3.5),('LOJA','P1','M2','LOJA',3,1.25),('LOJA','P2','M3','LOJA',1,4)");
    struct Caso
    {
        // Chooses between two descriptions of the same editor: "Tarvel" offers a panel with two
        // kinds, and the empty variant prints its one list at once.
        const char* variante;
        const char* escolha; // empty: the production edition's plain list
        QStringList esperados;
        QStringList ausentes;
    };
    // The single recipe's cost is 3.5 + 1.25 = 4,75, the sum of the precocusto values as stored.
    // With a sale price of 20 the profit is 20 - 4.75 = 15,25. The lists of all products must not
    // show that summary.
    const Caso casos[] = {
        {"Tarvel",
         "Receita única",
         {"Empresa: LOJA Produto:P1 Bolo de fuba", "Farinha", "Ovo", "Custo Total =4,75", "Venda R$ 20,00",
          "Lucro R$ 15,25"},
         {"Queijo"}},
        {"Tarvel",
         "Receita Listagem",
         {"Cod Mat Prima", "Farinha", "Ovo", "Queijo", "Pao de queijo"},
         {"Custo Total"}},
        {"", "", {"Cod Mat Prima", "Farinha", "Queijo", "Bolo de fuba"}, {"Custo Total"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolha);
        DescricaoTabela d = *DescricaoDoEditor("EditarKitPrima", c.variante);
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        // Later checks depend on the grid standing at P1, so it is asserted before anything is
        // printed.
        ASSERT_EQ(tela->Tabela.TabGen.fieldByName("codigoproduto").asString(), "P1");
        tela->BtImprimir->click();
        // Without kinds to choose from, the print button opens the preview directly, and the panel
        // must stay hidden.
        if (QString(c.escolha).isEmpty()) {
            EXPECT_FALSE(tela->PnImprimir->isVisible());
        } else {
            // The recipes preselect their list.
            EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), "Receita Listagem");
            tela->CbTipoListagem->setCurrentItem(
                tela->CbTipoListagem->findItems(QString::fromUtf8(c.escolha), Qt::MatchExactly).value(0));
            tela->BtPreview->click();
        }
        // Line breaks and column gaps all become single blanks, so an expected text may run across
        // cells that stand apart on the page.
        const QString listagem = TextoDoPreview().simplified();
        for (const QString& e : c.esperados)
            EXPECT_TRUE(listagem.contains(e)) << e.toStdString() << " in " << listagem.toStdString();
        for (const QString& e : c.ausentes)
            EXPECT_FALSE(listagem.contains(e)) << e.toStdString();
        // The grid stays on its product.
        EXPECT_EQ(tela->Tabela.TabGen.fieldByName("codigoproduto").asString(), "P1");
        delete tela;
    }
    ListagemTabelaInstalada() = anterior;
}

// The tables whose print button lays their rows out in a listing of their own: the result
// centres and the chart of accounts four "descrição - tipo" to a line, the product kits with the
// price of each line, the salary groups with their responsibilities, the daily reductions and the
// trips with their totals, the vaccine doses with the owner's telephone.
TEST_F(TelaTabelasTest, ListagensPropriasDosCentrosKitsReducoesEViagens)
{
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    RegistrarListagensTabelas();
    // Each table's print button depends on its own key. They are given here, so the button's state
    // after opening is part of the test and nothing is enabled by hand.
    VariaveisGlobais().ListaDireitos = {
        "cprimprimircprincipal",        "cprimprimircsecundario",    "imprimirkit",
        "vendedorgruposalarioimprimir", "sindicatoviagemimprimir",   "sindicatocipaimprimir",
        "sindicatobaseimprimir",        "sindicatobeneficioimprimir"};
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoViagem", nullptr));
    tabelasVazias({"ccustop", "ccustos", "kit", "estoque", "sint60a", "vendedorgruposalario"});
    db->exec("insert into ccustop (descricao,tipox) values ('Balcao','R'),('Delivery','D'),('Farmacia "
             "Popular','R'),"
             "('Manipulacao','D'),('Perfumaria','R')");
    db->exec("insert into ccustos (descricao,tipox,ativo) values ('Aluguel','D','S'),('Vendas','R','S')");
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda,precopromocao) values "
             "('LOJA','P1','Dipirona 500mg',12.5,9.9),('LOJA','P2','Soro nasal',7,6)");
    // The lines cover the three sources of a price. K1 with P1 has no value of its own and takes
    // the promotion price 9,90; K1 with P2 takes the sale price 7,00; K2 has 4.25 stored in the
    // line and keeps it. The quantity printed is kitdoubleqtde, as 1,50 for P2 in K1 shows.
    db->exec("insert into kit "
             "(kitcodigo,codigoproduto,kitqtde,kitdoubleqtde,tipopreco,descricao,valor,empresa) values "
             "('K1','P1',2,2,'2 - Promoção','Kit gripe',0,'LOJA'),('K1','P2',1,1.5,'1 - Venda','Kit "
             "gripe',0,'LOJA'),"
             "('K2','P2',3,3,'1 - Venda','Kit curativo',4.25,'LOJA')");
    // The net figure is gross less discount and cancellation: 1000 - 30 - 20 = 950 and 500 - 0 - 5
    // = 495. The total line adds the two days: 100 + 50 = 150,00, then 1.500,00 gross and 1.445,00
    // net.
    db->exec("insert into sint60a (empresa,emissao,imp17,vendabruta,impdesconto,impcancelamento) values "
             "('LOJA','2026-11-03',100,1000,30,20),('LOJA','2026-11-04',50,500,0,5)");
    db->exec("insert into vendedorgruposalario (grupo,funcao,salarioinicial,qtdenivel) values "
             "('Balconista','Atender no balcao e repor gondolas',1850.75,3)");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetVacina", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetDoseVacina", nullptr));
    tabelasVazias({"petanimal"});
    db->exec("delete from petvacina");
    db->exec("delete from petdosevacina");
    // The client, the animal and the vaccine get fixed numbers, because the dose inserted last
    // refers to them by 10, 1 and 5. The listing has to follow these links to print the names and
    // the telephone.
    db->exec("insert into cliente (recno,id_cliente,fantasia,foneresidencial) values (10,10,'Ana "
             "Souza','1133334444')");
    db->exec("insert into petanimal (recno,id_animal,id_cliente,nome) values (1,1,10,'Rex')");
    db->exec("insert into petvacina (recno,descricao,tipo) values (5,'Antirrabica','Viral')");
    db->exec("insert into petdosevacina (id_animal,id_cliente,id_vacina,dose,dataprevista) values "
             "(1,10,5,'1a','2026-12-01')");
    for (const char* tabela :
         {"CriaSindicatoCipa", "CriaSindicatoBase", "CriaSindicatoBeneficio", "CriaPetRaca"})
        ASSERT_TRUE(CriarTabelaRegistrada(tabela, nullptr)) << tabela;
    db->exec("insert into sindicatocipa (sede,trabalhador,cargo,livre) values ('Norte','Joana "
             "Lima','Vice','Eleita em maio')");
    // Emptied before the two breeds go in, so rows already in the table can't mix with them.
    db->exec("delete from petraca");
    db->exec("insert into petraca (descricao) values ('Labrador'),('Poodle')");
    db->exec("insert into sindicatobase (sede,cidade,rodovia,km) values ('Sul','Registro','BR-116',440)");
    db->exec("insert into sindicatobeneficio (sede,trabalhador,dependente,parentesco,motivo) values "
             "('Leste','Caio Reis','Bia Reis','Filha','Auxilio escolar')");
    // The totals expected for the trips follow from these two rows: 120 + 80 = 200 km and 35.5 +
    // 20 = 55,50 for the tickets.
    db->exec("insert into sindicatoviagem (sede,destino,km,ticket,valorticket,funcionario) values "
             "('Centro','Campinas',120,2,35.5,'Rui'),('Centro','Santos',80,1,20,'Ana')");
    // One editor, the entry its panel must preselect, the texts its listing must and must not
    // hold, and what to type on the filter page before printing.
    struct Caso
    {
        const char* editor;
        const char* escolha; // the panel's entry; empty: the table offers none
        QStringList esperados;
        QStringList ausentes;
        // Typed on the filter's page before printing (the daily reductions' company and period).
        QList<std::pair<const char*, QString>> filtro{};
    };
    // "12,50" must be missing from the kits because it is the sale price of P1, whose line asks
    // for the promotion price. The expected lines run across several columns and so also check the
    // order of the columns.
    const Caso casos[] = {
        {"EditarCcustoP",
         "Listagem Centro de Resultados",
         {"Balcao - R", "Delivery - D", "Farmacia Popular - R", "Manipulacao - D", "Perfumaria - R"},
         {}},
        {"EditarCcustoS", "Listagem Plano de Contas", {"Aluguel - D", "Vendas - R"}, {}},
        // A line's own value wins; otherwise the product's price of the line's kind.
        {"EditarKit",
         "",
         {"Nome do Kit", "Descrição do Produto", "K1 P1 Dipirona 500mg 2,00 Kit gripe 9,90",
          "K1 P2 Soro nasal 1,50 Kit gripe 7,00", "K2 P2 Soro nasal 3,00 Kit curativo 4,25"},
         {"12,50"}},
        {"EditarVendedorGrupoSalario",
         "",
         {"Salário inicial", "Balconista", "1.850,75", "Atender no balcao e repor gondolas"},
         {}},
        {"EditarSint60A",
         "",
         {"Arquivo Sintegra Tipo 60 A", "LOJA", "Período de 01/11/2026 até 30/11/2026", "03/11/2026",
          "Líquido", "1.000,00 950,00", "500,00 495,00", "Total...:", "150,00 0,00 1.500,00 1.445,00"},
         {},
         {{"EdEmpresa", "LOJA"}, {"EdInicio", "01/11/2026"}, {"EdFim", "30/11/2026"}}},
        {"EditarPetRaca", "", {"Nome da Raça", "Labrador", "Poodle"}, {}},
        {"EditarSindicatoCipa", "", {"Fim Mandato", "Joana Lima", "Vice", "Eleita em maio"}, {}},
        {"EditarSindicatoBase", "", {"Ditância em Km", "Registro", "BR-116", "440"}, {}},
        {"EditarSindicatoBeneficio",
         "",
         {"Parentesco", "Caio Reis", "Bia Reis", "Filha", "Auxilio escolar"},
         {}},
        // The doses with the owner's home telephone.
        {"EditarPetDoseVacina",
         "",
         {"telefone", "01/12/2026", "Ana Souza", "Rex", "1133334444", "Antirrabica-Viral", "1a"},
         {}},
        {"EditarSindicatoViagem", "", {"R$ Ticket", "Campinas", "Santos", "Total...:", "200", "55,50"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        // An assertion, since a click on a disabled button does nothing and the later checks would
        // fail for a less obvious reason.
        ASSERT_TRUE(tela->BtImprimir->isEnabled());
        for (const auto& [campo, texto] : c.filtro) {
            // The fields are found by object name inside the filter panel, and the texts must be
            // in place before the click below, as the listing reads the company and the period
            // from there.
            auto* edicao = tela->PnFiltrar->findChild<QLineEdit*>(campo);
            ASSERT_TRUE(edicao) << campo;
            edicao->setText(texto);
        }
        tela->BtImprimir->click();
        if (QString(c.escolha).isEmpty()) {
            EXPECT_FALSE(tela->PnImprimir->isVisible());
        } else {
            // A table with a panel prints after a second click, and its one kind must already be
            // chosen, so the test doesn't select it.
            ASSERT_TRUE(tela->PnImprimir->isVisible());
            EXPECT_EQ(tela->CbTipoListagem->currentItem()->text(), QString::fromUtf8(c.escolha));
            tela->BtPreview->click();
        }
        // The doses and trips print values from several columns; with the blanks reduced, texts
        // such as "1.000,00 950,00" can be compared across the gap between two columns.
        const QString listagem = TextoDoPreview().simplified();
        for (const QString& e : c.esperados)
            EXPECT_TRUE(listagem.contains(e)) << e.toStdString() << " in " << listagem.toStdString();
        for (const QString& e : c.ausentes)
            EXPECT_FALSE(listagem.contains(e)) << e.toStdString() << " in " << listagem.toStdString();
        delete tela;
    }
    {
        // Kits whose product column is captioned as procedures list the grid's rows as they are:
        // no product descriptions nor prices from the work table.
        SCOPED_TRACE("procedimentos");
        DescricaoTabela d = *DescricaoDoEditor("EditarKit");
        d.modo = ModoEditor::SemEspera;
        ASSERT_TRUE(ColunasConsultaFixaDe("kit"));
        // The fixed columns are copied into the test's own description, and the caption is changed
        // in that copy alone. The other kit screens keep theirs.
        d.colunas = ColunasConsultaFixaDe("kit")->colunas;
        for (ColunaTabela& c : d.colunas)
            if (c.nome == "codigoproduto")
                c.legenda = "Código do Procedimento [ F3 ]";
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        tela->BtImprimir->click();
        const QString listagem = TextoDoPreview().simplified();
        for (const char* e :
             {"Kit Código", "Procedimento", "Descrição do kit", "P1", "Kit gripe", "Kit curativo"})
            EXPECT_TRUE(listagem.contains(QString::fromUtf8(e))) << e << " in " << listagem.toStdString();
        // These three belong to the kits' own listing: its heading, a description from the stock
        // and a promotion price. Any of them here would mean that the wrong layout was printed.
        for (const char* e : {"Nome do Kit", "Dipirona 500mg", "9,90"})
            EXPECT_FALSE(listagem.contains(QString::fromUtf8(e))) << e << " in " << listagem.toStdString();
        delete tela;
    }
    ListagemTabelaInstalada() = anterior;
}

// The health-and-safety record: four memo pages opened on the first, its two rich texts, and the
// programme of the current record alone on the detail page, a new row linked to it.
TEST_F(TelaTabelasTest, DsstComSuasPaginasEOProgramaDoRegistro)
{
    // Goes through the record's pages for two rows, then adds a detail row to the second. The
    // values end in 1 or 2 according to their row, so a page that stays behind when the record
    // changes is easy to tell.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDsst", nullptr));
    DescricaoTabela d = *DescricaoDoEditor("EditarSindicatoDsst");
    d.modo = ModoEditor::SemEspera;
    // Ordered by recno, so grid row 0 is the first record inserted and row 1 the second; the
    // checks below count on that.
    d.sql = "select * from sindicatodsst order by recno";
    {
        // Where the programme's table was never made the record opens without its page.
        db->exec("drop table if exists sindicatodsstprg");
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        EXPECT_FALSE(tela->Pg->isTabVisible(tela->Pg->indexOf(tela->PgQuery)));
        EXPECT_TRUE(tela->isVisible());
        delete tela;
    }
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDsstPrg", nullptr));
    db->exec(
        "insert into sindicatodsst (empresa,conformidade,solicitacao,posicao,parecer,oficio,texto) values "
        "('Metal SA','Laudo 1','Pedido 1','Posicao 1','Parecer 1','Oficio 1','Texto 1'),"
        "('Obra Sul','Laudo 2','Pedido 2','Posicao 2','Parecer 2','Oficio 2','Texto 2')");
    const QString primeiro = value("select min(recno) from sindicatodsst");
    const QString segundo = value("select max(recno) from sindicatodsst");
    // One programme for each record. Seeing PPRA alone with the first and PCMSO alone with the
    // second shows that the detail page follows the link and doesn't list the whole table.
    db->exec("insert into sindicatodsstprg (dsst,programa) values (" + primeiro + ",'PPRA')," + "(" +
             segundo + ",'PCMSO')");
    // The rights to include and alter, without the one to delete: the detail page's include button
    // must be on and its delete button off.
    VariaveisGlobais().ListaDireitos = {"sindicatodsstincluir", "sindicatodsstalterar"};
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, {});
    QStringList paginas;
    for (int i = 0; i < tela->Pg->count(); ++i)
        if (tela->Pg->isTabVisible(i))
            paginas << tela->Pg->tabText(i);
    for (const char* p : {"Laudo", "Solicitação", "Posição da Empresa", "Parecer", "Programa", "Imagem"})
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(p))) << p << " in " << paginas.join('|').toStdString();
    EXPECT_EQ(tela->Pg->currentWidget(), tela->PgMemo1);
    // The first memo is DbMemo1, so three further ones make the four memo pages. The last of them
    // is the opinion, "Parecer 1" for the first record.
    ASSERT_EQ(tela->DbMemos.size(), 3);
    EXPECT_EQ(tela->DbMemos[2]->toPlainText(), "Parecer 1");
    EXPECT_EQ(tela->DbWord1->toPlainText(), "Oficio 1");
    // The letter's page stands at the ninth place of the page area, its text on its own page.
    EXPECT_EQ(tela->Pg->indexOf(tela->PgWord1), 8);
    EXPECT_EQ(tela->Pg->widget(8)->findChild<QTextEdit*>(), tela->DbWord1);
    ASSERT_EQ(tela->DbWords.size(), 1);
    EXPECT_EQ(tela->DbWords[0]->toPlainText(), "Texto 1");
    // Lists the programmes the detail dataset holds at the moment of the call. Walking it moves
    // its cursor to the end, which doesn't matter to the steps that follow.
    const auto programas = [&] {
        QStringList v;
        Dataset& a = tela->Tabela.AuxGen;
        for (a.first(); !a.eof(); a.next())
            v << a.fieldByName("programa").asString();
        return v;
    };
    EXPECT_EQ(programas(), QStringList{"PPRA"});
    EXPECT_TRUE(tela->BtIncluirAux->isEnabled());
    EXPECT_FALSE(tela->BtExcluirAux->isEnabled());
    // The second record shows its own pages and programme; a new programme row belongs to it.
    tela->Grid1->setCurrentIndex(tela->Grid1->model()->index(1, 0));
    EXPECT_EQ(tela->DbMemos[0]->toPlainText(), "Pedido 2");
    EXPECT_EQ(programas(), QStringList{"PCMSO"});
    tela->BtIncluirAux->click();
    // The test fills in the programme alone. The dsst value read from the table afterwards must be
    // the second record's number, so the link is set by the screen.
    tela->Tabela.AuxGen.fieldByName("programa").setValue(QString("LTCAT"));
    tela->BtSalvarAux->click();
    EXPECT_EQ(value("select dsst from sindicatodsstprg where programa='LTCAT'"), segundo);
    // The extra parentheses keep the macro from taking the comma between the braces as the start
    // of another argument.
    EXPECT_EQ(programas(), (QStringList{"PCMSO", "LTCAT"}));
    delete tela;
}

} // namespace

TEST_F(TelaTabelasTest, FiltroDasContasMantemSoAsAtivasAteOCampoSerEsvaziado)
{
    tabelasVazias({"conta"});
    db->exec("insert into conta (clienteconta,tipo,ativa) values ('CAIXA','C','S'),('ANTIGA','C','N'),"
             "('POUPANCA','P','S')");
    // The page starts with "Ativa" at "S": a filter by kind alone keeps the inactive accounts out,
    // as the editor's own list does; emptying the field lists them too; a cancel puts "S" back.
    struct Caso
    {
        // Typed into the first filter field; an empty text leaves the kind open.
        const char* tipo;
        const char* ativa; // null: the field as the page holds it
        QStringList contas;
    };
    // With kind C and "S" left in place just CAIXA passes. With the field emptied ANTIGA joins it,
    // and POUPANCA stays out by its kind. With no kind and "N" the inactive ANTIGA is the one
    // match.
    const Caso casos[] = {
        {"C", nullptr, {"CAIXA"}},
        {"C", "", {"ANTIGA", "CAIXA"}},
        {"", "N", {"ANTIGA"}},
    };
    const DescricaoTabela* conta = DescricaoDoEditor("EditarConta");
    ASSERT_NE(conta, nullptr);
    DescricaoTabela d = *conta;
    d.modo = ModoEditor::SemEspera;
    auto* tela = new TTabelasAdmin;
    tela->Editar(d, {});
    // Before any filter the list shows CAIXA and POUPANCA: the editor's own query already leaves
    // the inactive account out.
    ASSERT_EQ(tela->Tabela.TabGen.recordCount(), 2);
    for (const Caso& c : casos) {
        // The null pointer means "don't touch the field" and can't be made into a string, so the
        // trace shows "(inicial)" in its place.
        SCOPED_TRACE(std::string(c.tipo) + "/" + (c.ativa ? c.ativa : "(inicial)"));
        tela->BtFiltro->click();
        ASSERT_EQ(tela->CamposFiltro.size(), 3);
        EXPECT_EQ(tela->CamposFiltro[1]->objectName(), "FtCprAtiva");
        if (!c.ativa) {
            EXPECT_EQ(tela->CamposFiltro[1]->text(), "S");
        }
        tela->CamposFiltro[0]->setText(c.tipo);
        if (c.ativa)
            tela->CamposFiltro[1]->setText(c.ativa);
        tela->SigaFiltrar->click();
        QStringList contas;
        Dataset& t = tela->Tabela.TabGen;
        for (t.first(); !t.eof(); t.next())
            contas << t.fieldByName("clienteconta").asString();
        // Sorted here because the case is about which accounts pass the filter, not about their
        // order.
        contas.sort();
        EXPECT_EQ(contas, c.contas);
        EXPECT_EQ(tela->BtFiltro->toolTip(), "Filtro ativo");
        // The page is opened again to cancel the filter. After that the field must read "S" and
        // the button's tip "Filtrar", which is also the state the next case starts from.
        tela->BtFiltro->click();
        tela->FtCancelar->click();
        EXPECT_EQ(tela->CamposFiltro[1]->text(), "S");
        EXPECT_EQ(tela->BtFiltro->toolTip(), "Filtrar");
    }
    delete tela;
}

TEST_F(TelaTabelasTest, ListagemGeralImprimeOsNumerosNoFormatoDaColuna)
{
    // The grid's patterns ("#,##0.00", "0.00"), never the stored numbers' own text.
    struct Caso
    {
        const char* editor;
        const char* tabela;
        const char* linhas;
        // Numbers as the column's pattern prints them, with a comma for the decimals and a point
        // for the thousands: 1234.5 becomes 1.234,50 and 2.25 becomes 2,25.
        QStringList textos;
        // The stored number's own text. It isn't part of the formatted one, so finding it would
        // mean that the pattern was passed over.
        QStringList crus;
    };
    const Caso casos[] = {
        {"EditarMargem",
         "margem",
         "insert into margem (margeminicio,margemfim,comissao) values (1234.5,2000,2.25)",
         {"1.234,50", "2.000,00", "2,25"},
         {"1234.5"}},
        {"EditarDescConvenio",
         "descconvenio",
         "insert into descconvenio (descricao,descontoavista,descontoaprazo) values ('Unimed',12.5,7)",
         {"Unimed", "12,50", "7,00"},
         {"12.5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        tabelasVazias({c.tabela});
        db->exec(c.linhas);
        const DescricaoTabela* descricao = DescricaoDoEditor(c.editor);
        ASSERT_NE(descricao, nullptr);
        DescricaoTabela d = *descricao;
        d.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        tela->Editar(d, {});
        // Builds the general listing directly from the open screen's dataset and description,
        // without the preview or the printing hook. The screen must stay alive until the report is
        // prepared, as both are taken from it.
        report::Report r = MontarListagemTabela(tela->Tabela.TabGen, *tela->Tabela.Descricao());
        const report::PreparedReport p = report::Prepare(r);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("listagem.pdf");
        ASSERT_TRUE(report::WritePdf(p, pdf));
        const QString listagem = TextoPdf(pdf);
        delete tela;
        for (const QString& texto : c.textos)
            EXPECT_TRUE(listagem.contains(texto)) << texto.toStdString() << "\n" << listagem.toStdString();
        for (const QString& cru : c.crus)
            EXPECT_FALSE(listagem.contains(cru)) << listagem.toStdString();
    }
}
