/*
 * Drives the global settings screen and its data layer against a test database, comparing what the
 * widgets show, what is pending and what is stored. The usual path is MostrarArea to bring an area
 * forward, Controle to get the widget of a table and column, then key presses or hand-emitted
 * signals. Dados().Valor then gives the pending value and value() the stored one. Ordinary fields
 * reach the database through GravarConfigClick, while flags, counters, check lists and some
 * pictures are written without it. Answers to windows and file dialogs are set up in dialogos
 * before the click that opens them.
 */
#include "support/zefra_test.h"
#include "support/ajuda_teste.h"

#include "admin/areas_configuracao.h"
#include "admin/consultas_configuracao.h"
#include "admin/ui/configuracao_global.h"
#include "admin/ui/frm_escolher_maquina.h"
#include "admin/ui/janelas_admin.h"
#include "admin/ui/modelos_contrato.h"
#include "admin/ui/tela_impressao_extra.h"
#include "admin/ui/visualizar.h"
#include "apoio_admin.h"
#include "core/db/activity_log.h"
#include "support/widgets/cores_foco.h"
#include "core/db/machine_tables.h"
#include "core/documents/catalogo_impressao.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "devices/leitor_teste.h"
#include "platform/sql/connection.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/tools/qv_foto.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <fcntl.h>
#include <tuple>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Tables the fixture prepares for each test. The two tables of this workstation are absent because
// their names are held in variables, and SetUp appends those once the base set-up has run. A test
// that needs a further table, such as natureza or conta, prepares it itself.
const QStringList TabelasDaTelaConfig = {"configgeral",    "configpramvex", "configpet",    "configdolmex",
                                         "configproducao", "configoficina", "configsped",   "configvantos",
                                         "configtablet",   "zuvizorureriv", "estoque",      "vendedor",
                                         "migratxt",       "cliente",       "cfblob",       "empresa",
                                         "formapag",       "contador",      "impressaotipo"};

// Common ground of the screen's tests: the prepared tables, the translation from the screen's
// table names to the database's, and a helper that types into a field.
class ConfiguracaoGlobalTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // The base set-up goes first, since the table names read below and the tabelas() call
        // depend on the state it leaves.
        ZefraTest::SetUp();
        // A copy, because the shared list is constant and the two workstation names are added for
        // this test alone.
        QStringList t = TabelasDaTelaConfig;
        t << NomeTabelaConfigGrl << NomeTabelaCfgrlblob;
        tabelas(t);
    }
    // Gives the name to use in SQL for a table as the screen names it. The screen and its field
    // catalogue address the workstation's settings by the fixed name TabelaMaquina, while the
    // statements need the name in NomeTabelaConfigGrl. Other names, such as "configgeral", pass
    // through unchanged.
    QString tabelaReal(const QString& tabela) const
    {
        return tabela == ConfiguracaoGlobalDados::TabelaMaquina ? NomeTabelaConfigGrl : tabela;
    }
    // The area brought forward and the text typed over one of its fields, as a clerk does.
    static void digitarNaArea(TConfiguracaoGlobal& tela, const QString& area, const QString& tabela,
                              const QString& coluna, const QString& texto)
    {
        // A failed ASSERT leaves this helper and not the test that called it, so the caller's next
        // lines still run after a failure here.
        ASSERT_TRUE(tela.MostrarArea(area));
        auto* campo = qobject_cast<QLineEdit*>(tela.Controle(tabela, coluna));
        ASSERT_TRUE(campo) << coluna.toStdString();
        // Focus and selection come before the keys so that the new text replaces the old one.
        // Without selectAll, "OUTRA" typed in a field holding "LOJA" would be joined to it. No
        // editingFinished is emitted, so a test about the rules for leaving a field has to emit it
        // itself.
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
};

// The value rules of the fields, without the window.
TEST(ConsultasConfiguracaoTest, ValueRulesOfTheFields)
{
    // The rule's text has four parts: the table in parentheses, the key column in brackets, the
    // condition in braces and the columns between slashes. The checks below take them apart one by
    // one.
    const RegraExistencia r =
        LerRegraExistencia("(vendedor)[nome]{ where (Demissao='' or Demissao is null)}/recno/");
    EXPECT_EQ(r.tabela, "vendedor");
    EXPECT_EQ(r.chave, "nome");
    // The blank after the opening brace is gone from the parsed condition.
    EXPECT_EQ(r.condicao, "where (Demissao='' or Demissao is null)");
    EXPECT_EQ(r.colunas, "recno");
    // The column is asked for in mixed case here and in lower case in other tests, and both find
    // the rule, so the lookup does not depend on case. A field without a rule gives an empty one,
    // which vazia() tells.
    EXPECT_EQ(RegraExistenciaDoCampo("configgrl", "CaixaVendedor").tabela, "vendedor");
    EXPECT_TRUE(RegraExistenciaDoCampo("configgrl", "impressorapadraolocal").vazia());

    // A text for the price kinds and whether it is accepted; an accepted text gives an empty
    // refusal.
    struct Caso
    {
        const char* texto;
        bool aceito;
    };
    // The text is judged character by character: "135" passes because 1, 3 and 5 lie between 1 and
    // 5, while "6" is out of range and the letter in "1a" and the blank in "1 2" are no digits. An
    // empty text passes, so the field can be cleared.
    for (const Caso& c :
         {Caso{"135", true}, Caso{"", true}, Caso{"1a", false}, Caso{"6", false}, Caso{"1 2", false}})
        EXPECT_EQ(RecusaTipoPrecoAplicar(c.texto).isEmpty(), c.aceito) << c.texto;
    // An accepted time comes back unchanged and a refused one comes back empty, so the result can
    // be stored as it is. "01:15" and "23:00" stay, "00:30" is refused for its zero hour although
    // it is a valid time of day, and "xx:10" because its hour is no number.
    for (const auto& [hora, guardada] : std::vector<std::pair<QString, QString>>{
             {"01:15", "01:15"}, {"00:30", ""}, {"23:00", "23:00"}, {"xx:10", ""}, {"", ""}})
        EXPECT_EQ(HorarioBackupAceito(hora), guardada) << hora.toStdString();
    // Columns whose typed decimal point becomes a comma, asked in the case variants they are
    // written in. The salesperson's name below is text and keeps its point.
    for (const char* coluna : {"jurosmora", "DescontoMaximo", "per_suframa"})
        EXPECT_TRUE(UsaVirgulaDecimal(coluna)) << coluna;
    EXPECT_FALSE(UsaVirgulaDecimal("caixavendedor"));
}

// The TEF type offers the gateways the card payments have, the newer ones included; a name that
// names none (an older setting's, typed in) is refused with its reason and not kept.
TEST_F(ConfiguracaoGlobalTest, TipoDeTefOfereceOsGerenciadoresERecusaOsQueNaoExistem)
{
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("TEF"));
    auto* tipo = qobject_cast<QComboBox*>(tela.Controle("configgrl", "tipotef"));
    ASSERT_TRUE(tipo);
    // The items are gathered first so that presence and absence are checked on the same list.
    QStringList oferecidos;
    for (int i = 0; i < tipo->count(); ++i)
        oferecidos << tipo->itemText(i);
    for (const char* nome : {"PayGo", "PayGoWeb", "Cappta", "CliSiTefModular", "TefDirecao",
                             "TefDialScopeGetcard", "TefElgin", "TefAuttar", "TefDial", "Todos"})
        EXPECT_TRUE(oferecidos.contains(nome)) << nome;
    for (const char* nome : {"Auttar", "Dedicado", "Discado", "TEF IP", "Sotech"})
        EXPECT_FALSE(oferecidos.contains(nome)) << nome;

    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. The signal is therefore emitted by hand, and it is what makes the screen take the
    // value.
    tipo->setCurrentIndex(oferecidos.indexOf("PayGoWeb"));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(tela.Dados().Valor("configgrl", "tipotef"), "PayGoWeb");

    // A typed name and the reason expected with its refusal. The two cases differ in kind: one
    // name has no counterpart in the list, the other is told which listed name to choose instead.
    struct Caso
    {
        const char* digitado;
        const char* motivo;
    };
    for (const Caso& c :
         {Caso{"Dedicado", ", o tipo de TEF [Dedicado] não tem gerenciador no sistema e nenhum "
                           "pagamento com cartão seria feito: escolha um tipo da lista !!!"},
          Caso{"Auttar", ", o tipo de TEF [Auttar] é o gerenciador [TefAuttar]: escolha-o na "
                         "lista !!!"}}) {
        SCOPED_TRACE(c.digitado);
        // Setting the edit text does not count as leaving the field, so editingFinished is emitted
        // by hand to run the refusal.
        tipo->setEditText(c.digitado);
        emit tipo->lineEdit()->editingFinished();
        EXPECT_TRUE(mensagens->saw(c.motivo));
        // The refused name is dropped and the setting becomes empty; it does not fall back to the
        // choice made earlier in this test.
        EXPECT_EQ(tela.Dados().Valor("configgrl", "tipotef"), "");
    }
    // The refusal compares names without regard to case, as the lower-case spelling passes. An
    // empty type passes too, so a shop without card payments can leave it blank.
    EXPECT_TRUE(RecusaTipoTef("paygo").isEmpty());
    EXPECT_TRUE(RecusaTipoTef("").isEmpty());
}

// The card networks are typed parted by commas, as the field's caption asks; the payment methods'
// network list parts them at ";", so they are stored that way and reach it one by one.
TEST_F(ConfiguracaoGlobalTest, CardNetworksTypedWithCommasAreStoredPartedAsTheirListReadsThem)
{
    TConfiguracaoGlobal tela;
    // The last name is typed with a blank after its comma, to show that the change touches the
    // separators and not the names around them.
    digitarNaArea(tela, "TEF", "configgrl", "redescartoestef", "banricompras,verdecard, sorocred");
    auto* redes = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "redescartoestef"));
    // The commas are already semicolons here although the helper sent no editingFinished, so the
    // change happens while typing. The blank before the last name stays.
    EXPECT_EQ(redes->text(), "banricompras;verdecard; sorocred");
    tela.GravarConfigClick();
    EXPECT_EQ(value("select redescartoestef from " + NomeTabelaConfigGrl),
              "banricompras;verdecard; sorocred");
}

// The gateways' settings file of the machine: picked through the file dialog or typed; a path that
// is no readable file is said at once and kept for the operator to mend.
TEST_F(ConfiguracaoGlobalTest, ArquivoDoTefEscolhidoOuDigitadoEDitoQuandoNaoServe)
{
    // The folder lives as long as the test and supplies all three kinds of path used below: a
    // readable file, a missing file and the folder itself.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath("tef.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TEF]\nPathBackup=/tmp\n");
    // Closed before the screen looks at it, so the content has left the buffer and the file can be
    // opened again.
    f.close();
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("TEF"));
    auto* campo = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "arquivoconfiguracaotef"));
    auto* escolher = tela.findChild<QPushButton*>("BtArquivoTef");
    ASSERT_TRUE(campo && escolher);

    // The answer is queued before the click because the click is what opens the file dialog.
    dialogos.answerFile(arquivo);
    QTest::mouseClick(escolher, Qt::LeftButton);
    EXPECT_EQ(campo->text(), arquivo);
    // A file chosen in the dialog reaches the pending settings at once, with no editingFinished
    // and no message.
    EXPECT_EQ(tela.Dados().Valor("configgrl", "arquivoconfiguracaotef"), arquivo);
    EXPECT_EQ(mensagens->count(), 0);

    struct Caso
    {
        QString digitado;
        QString motivo; // empty: taken without a word
    };
    // A missing file and a path that exists but cannot be read as a file get different messages;
    // the folder stands for the second. The empty text is the third case and passes in silence,
    // since having no file is allowed.
    for (const Caso& c :
         {Caso{pasta.filePath("sumido.ini"), ", o arquivo de configuração do TEF [" +
                                                 pasta.filePath("sumido.ini") + "] não foi encontrado !!!"},
          Caso{pasta.path(),
               ", o arquivo de configuração do TEF [" + pasta.path() + "] não pode ser lido !!!"},
          Caso{"", ""}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        // Messages pile up over the cases, so silence is shown by an unchanged count and not by an
        // empty list.
        const int antes = mensagens->count();
        campo->setFocus();
        campo->selectAll();
        // keyClicks with an empty text sends no key at all and would leave the old path in place,
        // so the empty case deletes the selection instead.
        if (c.digitado.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, c.digitado);
        emit campo->editingFinished();
        // The typed path is kept even when refused, unlike the gateway type, which is emptied.
        EXPECT_EQ(tela.Dados().Valor("configgrl", "arquivoconfiguracaotef"), c.digitado);
        if (c.motivo.isEmpty())
            EXPECT_EQ(mensagens->count(), antes);
        else
            EXPECT_TRUE(mensagens->saw(NomeUsuario + c.motivo));
    }
    EXPECT_TRUE(RecusaArquivoTef(arquivo).isEmpty());
}

// A field naming a salesperson: leaving it with a name that is not a working salesperson empties
// it with "Conteúdo Inexistente"; its lookup writes the chosen name; typing rules hold as typed.
TEST_F(ConfiguracaoGlobalTest, FieldLookupsAndEntryRules)
{
    db->exec("delete from vendedor");
    // Three salespeople, of whom the first has a dismissal date. The field's rule asks for an
    // empty or null date, so that one exists in the table and still does not count.
    db->exec(
        "insert into vendedor (nome,empresa,tipo,demissao) values ('ZECA','LOJA','VENDEDOR','2026-01-01'),"
        "('ANA','LOJA','VENDEDOR',null),('BIA','LOJA','VENDEDOR',null)");
    // The apostrophe must be escaped in the lookup's statement: left bare it would close the SQL
    // string early. The expected answer is simply that no such salesperson exists.
    EXPECT_FALSE(
        ValorExiste(QvDbGlobal().Rede, RegraExistenciaDoCampo("configgrl", "caixavendedor"), "O'Brien"));

    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
    auto* vendedor = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "caixavendedor"));
    ASSERT_TRUE(vendedor);
    // A typed name and whether it stays in the field after it is left.
    struct Caso
    {
        const char* nome;
        bool fica;
    };
    for (const Caso& c : {Caso{"ZECA", false}, Caso{"ANA", true}, Caso{"BIA", true}}) {
        // Emptied for each case, so that saw() cannot be satisfied by the message of an earlier
        // name.
        mensagens->shown.clear();
        vendedor->clear();
        QTest::keyClicks(vendedor, c.nome);
        emit vendedor->editingFinished();
        // For the dismissed one both the field and the pending value become empty, and the message
        // quotes the name as typed. For the other two the text stays and no such message appears.
        EXPECT_EQ(vendedor->text(), c.fica ? c.nome : "") << c.nome;
        EXPECT_EQ(tela.Dados().Valor("configgrl", "caixavendedor"), c.fica ? c.nome : "") << c.nome;
        EXPECT_EQ(mensagens->saw(QString("Conteúdo Inexistente [") + c.nome + "]"), !c.fica) << c.nome;
    }

    // The lookup button is named after its column and searched for on the page in front, because a
    // column can stand on more than one page with a button of the same name.
    auto* captura = tela.PgConfig->currentWidget()->findChild<QToolButton*>("Captura_caixavendedor");
    ASSERT_TRUE(captura);
    EXPECT_EQ(captura->toolTip(), "Ver Tabela de Relação de Funcionários");
    QStringList listados;
    // The handler is registered before the click and runs on the window the click opens. It reads
    // the offered rows first and types afterwards, since typing in the search box may narrow them.
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        // Each employee is shown with the company and the role.
        EXPECT_TRUE(f.Query.findField("empresa") && f.Query.findField("tipo"));
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            listados << f.Query.fieldByName("nome").asString();
        // Two letters are enough to single out one row, and Enter takes it. The chosen name must
        // then be both in the field and among the pending settings.
        QTest::keyClicks(f.EditF2, "BI");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    captura->click();
    // Sorted because the test is about which rows are offered, not about their order.
    listados.sort();
    EXPECT_EQ(listados, (QStringList{"ANA", "BIA"})) << "dismissed employees are not offered";
    EXPECT_EQ(vendedor->text(), "BIA");
    EXPECT_EQ(tela.Dados().Valor("configgrl", "caixavendedor"), "BIA");

    auto* preco = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "tipoprecoaplicar"));
    ASSERT_TRUE(preco);
    preco->clear();
    mensagens->shown.clear();
    // The letter is refused at its own key press: "1" and "3" are already in, "a" brings the
    // message and leaves "13", which is also the pending value. No leaving of the field is needed.
    QTest::keyClicks(preco, "13a");
    EXPECT_TRUE(mensagens->saw("só pode ser preenchido com os número 1 ou 2 ou 3 ou 4 ou 5"));
    EXPECT_EQ(preco->text(), "13");
    EXPECT_EQ(tela.Dados().Valor("configgrl", "tipoprecoaplicar"), "13");

    ASSERT_TRUE(tela.MostrarArea("Geral Rede"));
    auto* juros = qobject_cast<QLineEdit*>(tela.Controle("configpramvex", "jurosmora"));
    ASSERT_TRUE(juros);
    juros->clear();
    // The decimal point becomes a comma as it is typed, so both the text and the pending value
    // read "1,5".
    QTest::keyClicks(juros, "1.5");
    EXPECT_EQ(juros->text(), "1,5");
    EXPECT_EQ(tela.Dados().Valor("configpramvex", "jurosmora"), "1,5");

    // A shortcut button's program is chosen through the file dialog.
    ASSERT_TRUE(tela.MostrarArea("Botões de Atalho"));
    auto* programa = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "execbotao2"));
    ASSERT_TRUE(programa);
    // The path need not exist: the field takes what the dialog returns as it stands.
    dialogos.answerFile("/opt/loja/agenda.sh");
    tela.PgConfig->currentWidget()->findChild<QToolButton*>("Captura_execbotao2")->click();
    EXPECT_EQ(programa->text(), "/opt/loja/agenda.sh");
    EXPECT_EQ(tela.Dados().Valor("configgrl", "execbotao2"), "/opt/loja/agenda.sh");

    // "Número da Máquina" runs the workstation-code chooser.
    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    bool escolheu = false;
    dialogos.whenOpened<TFrmEscolherMaquina>([&](TFrmEscolherMaquina& f) {
        // The chooser is closed without a choice; this part shows that the button opens it and
        // nothing more.
        escolheu = true;
        f.reject();
    });
    tela.PgConfig->currentWidget()->findChild<QToolButton*>("Captura_numerocaixa")->click();
    EXPECT_TRUE(escolheu);

    // The booklet's layout is the customer account's window, not registered in this program: the
    // button names what is missing (the program's reachability test opens it).
    ASSERT_TRUE(tela.MostrarArea("Configuração de Formulário"));
    mensagens->shown.clear();
    tela.PgConfig->currentWidget()->findChild<QPushButton*>("BtConfigurarCarne")->click();
    EXPECT_TRUE(mensagens->saw("Definição do Carnê"));

    ASSERT_TRUE(tela.MostrarArea("Backup Programado"));
    auto* horario = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "backupprogramado"));
    ASSERT_TRUE(horario);
    // The same time rule as in the test without the window, now seen from the field: "00:30" is
    // emptied when the field is left and "01:30" stays.
    for (const auto& [digitado, fica] :
         std::vector<std::pair<QString, QString>>{{"00:30", ""}, {"01:30", "01:30"}}) {
        horario->clear();
        QTest::keyClicks(horario, digitado);
        emit horario->editingFinished();
        EXPECT_EQ(horario->text(), fica);
        EXPECT_EQ(tela.Dados().Valor("configgrl", "backupprogramado"), fica);
    }
    // Del empties the time and writes it at once.
    {
        // A time is stored directly, so the empty value read below can come only from the key
        // press and not from a row that was empty from the start.
        db->exec("update " + tabelaReal("configgrl") + " set backupprogramado='02:00'");
        // The key press is sent straight to the field, without a release. The result is then read
        // from the table with no save in between.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(horario, &del);
        EXPECT_EQ(horario->text(), "");
        // coalesce turns a null into an empty text, so either way of storing "no time" is
        // accepted.
        EXPECT_EQ(value("select coalesce(backupprogramado,'') from " + tabelaReal("configgrl")), "");
    }

    // Entering a contract's test-customer box lists the customers.
    db->exec("delete from cliente");
    // Two of the three customers share the same trade name. The completer must therefore hold two
    // rows, each name once, in alphabetical order.
    db->exec("insert into cliente (fantasia,nome) values ('ANA','Ana'),('BIA','Bia'),('ANA','Ana Filial')");
    ASSERT_TRUE(tela.MostrarArea("Contrato"));
    // The list is filled on entering the box, so a focus event is sent by hand. Index 0 is the box
    // of contract model 1; the preview test uses the same shift of one.
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(tela.EdClienteContrato[0], &entrada);
    ASSERT_TRUE(tela.EdClienteContrato[0]->completer());
    auto* modelo = tela.EdClienteContrato[0]->completer()->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(modelo->index(0, 0).data().toString(), "ANA");
    EXPECT_EQ(modelo->index(1, 0).data().toString(), "BIA");
}

// The two folder pickers start in the stored folder when it is there (else the program's) and
// carry their own titles; the contracts' server folder is written at once, the exams' photo
// folder only at "Salvar".
TEST_F(ConfiguracaoGlobalTest, FolderPickersStartInTheStoredFolderAndKeepTheirAreasSave)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // One folder is left empty and the other set to an existing one, so the two cases cover both
    // starting points of the picker.
    db->exec("update configpet set caminhofotoexame=''");
    db->exec("update configvantos set pastaarquivoservidor=" + ColocarAspas(pasta.path()));
    // One folder picker: its area, its column, the title its dialog must carry, and whether the
    // choice is written without a save.
    struct Caso
    {
        const char* area;
        const char* tabela;
        const char* coluna;
        const char* titulo;
        bool deImediato;
    };
    for (const Caso& c : {Caso{"Pet clínica", "configpet", "caminhofotoexame",
                               "Informe a pasta onde serão armazenadas as fotos", false},
                          Caso{"Vantos", "configvantos", "pastaarquivoservidor",
                               "Informe a pasta onde serão armazenadas os contratos", true}}) {
        SCOPED_TRACE(c.coluna);
        // A fresh screen for each case, so a choice pending from one picker cannot reach the
        // database through the save of the next.
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea(c.area));
        auto* campo = qobject_cast<QLineEdit*>(tela.Controle(c.tabela, c.coluna));
        ASSERT_TRUE(campo);
        // The folder shown before the choice decides two later checks: where the dialog must start
        // and what must still be stored if the picker does not write at once.
        const QString antes = campo->text();
        QPushButton* escolher = nullptr;
        // The button has the same caption on both areas and is found by it, within the page in
        // front.
        for (QPushButton* b : tela.PgConfig->currentWidget()->findChildren<QPushButton*>())
            if (b->text() == "Escolher pasta")
                escolher = b;
        ASSERT_TRUE(escolher);
        // A path that differs for each case and from the stored folder, so a value left from
        // before cannot pass for the chosen one. The folder is not created; the prepared dialog
        // just returns its name.
        const QString escolhida = pasta.path() + "/" + c.coluna;
        dialogos.fileRequests.clear();
        dialogos.answerFile(escolhida);
        escolher->click();
        // The earlier requests were cleared, so exactly one dialog was opened and entry 0 is the
        // one of this click.
        ASSERT_EQ(dialogos.fileRequests.size(), 1u);
        EXPECT_EQ(dialogos.fileRequests[0].title, c.titulo);
        // With an empty field the dialog starts in PastaPrograma(), as for the photo folder; with
        // the existing folder of the contracts it starts there.
        EXPECT_EQ(dialogos.fileRequests[0].folder, antes.isEmpty() ? PastaPrograma() : antes);
        EXPECT_EQ(campo->text(), escolhida);
        // Read before any save. The contracts' folder is already the chosen one; the photo folder
        // still has the value from before and changes only after GravarConfigClick below.
        EXPECT_EQ(value(QString("select ") + c.coluna + " from " + c.tabela),
                  c.deImediato ? escolhida : antes);
        if (!c.deImediato) {
            tela.GravarConfigClick();
            EXPECT_EQ(value(QString("select ") + c.coluna + " from " + c.tabela), escolhida);
        }
    }
}

// The lists drawn from another table take typed text too: leaving one with a text that names no
// row its rule accepts empties it with "Conteúdo Inexistente", as a typed field does; the boleto's
// lists open their search windows from the button beside them.
TEST_F(ConfiguracaoGlobalTest, TypedTextInAListOfAnotherTableHoldsTheFieldsRule)
{
    // These three tables are not among the fixture's, so they are prepared here, before the screen
    // and its lists need them.
    tabelas({"natureza", "conta", "ccustos"});
    db->exec("delete from empresa");
    // Three states of a company: active, inactive and with no state at all. The cases below show
    // that a null counts as active, since the third company is accepted.
    db->exec("insert into empresa (descricao,ativo) values ('LOJA','S'),('VELHA','N'),('NOVA',null)");
    db->exec("delete from natureza");
    db->exec("insert into natureza (codigo,descricao) values ('5152','Transferência')");
    db->exec("delete from conta");
    db->exec("insert into conta (clienteconta,tipo,ativa) values ('CAIXA LOJA','C','S')");
    // A list field, the text typed into it and whether that text survives leaving it. Refusal
    // covers two situations: a row that exists but is inactive, and a text that names no row.
    struct Caso
    {
        const char* area;
        const char* tabela;
        const char* coluna;
        const char* texto;
        bool fica;
    };
    const Caso casos[] = {
        {"Transferência entre empresas", "configgeral", "trempori1", "LOJA", true},
        {"Transferência entre empresas", "configgeral", "trempori1", "VELHA", false}, // inactive
        {"Transferência entre empresas", "configgeral", "trempdes4", "NOVA", true},
        {"Transferência entre empresas", "configgeral", "trempdes4", "OUTRA", false},
        {"Transferência entre empresas", "configgeral", "trnat2", "5152", true},
        {"Transferência entre empresas", "configgeral", "trnat2", "9999", false},
        {"Boleto bancário", "configpramvex", "boletocontacorrente", "CAIXA LOJA", true},
        {"Boleto bancário", "configpramvex", "boletocontacorrente", "SEM CONTA", false},
    };
    // One screen serves all the cases, so the same field goes from an accepted text to a refused
    // one and must be emptied, not put back to the earlier text.
    TConfiguracaoGlobal tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.texto);
        ASSERT_TRUE(tela.MostrarArea(c.area));
        auto* lista = qobject_cast<QComboBox*>(tela.Controle(c.tabela, c.coluna));
        // The rule applies to lists that take typing; a list without an inner line edit would have
        // nothing to type into.
        ASSERT_TRUE(lista && lista->lineEdit());
        mensagens->shown.clear();
        lista->lineEdit()->clear();
        QTest::keyClicks(lista->lineEdit(), c.texto);
        // Emitted by hand, as typing into the inner line does not by itself count as leaving it.
        emit lista->lineEdit()->editingFinished();
        EXPECT_EQ(lista->currentText(), c.fica ? c.texto : "");
        EXPECT_EQ(tela.Dados().Valor(c.tabela, c.coluna), c.fica ? c.texto : "");
        EXPECT_EQ(mensagens->saw(QString("Conteúdo Inexistente [") + c.texto + "]"), !c.fica);
    }

    db->exec("delete from ccustos");
    // One row passes the account's filter. The second falls out by its kind 'D' and the third by
    // being inactive, besides its kind 'A'.
    db->exec("insert into ccustos (descricao,tipox,ativo) values ('VENDAS','R','S'),('ALUGUEL','D','S'),"
             "('ANTIGA','A','N')");
    ASSERT_TRUE(tela.MostrarArea("Boleto bancário"));
    auto* captura = tela.PgConfig->currentWidget()->findChild<QToolButton*>("Captura_boletoplanoconta");
    ASSERT_TRUE(captura);
    QStringList listados;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            listados << f.Query.fieldByName("descricao").asString();
        // The rows have been read by now, so the search text cannot hide from the check a row that
        // should not have been offered.
        QTest::keyClicks(f.EditF2, "VEN");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    captura->click();
    EXPECT_EQ(listados, QStringList{"VENDAS"}) << "a boleto's account is an active receipt";
    EXPECT_EQ(qobject_cast<QComboBox*>(tela.Controle("configpramvex", "boletoplanoconta"))->currentText(),
              "VENDAS");
    EXPECT_EQ(tela.Dados().Valor("configpramvex", "boletoplanoconta"), "VENDAS");

    // The sale's default account is on the payment page too, chosen among the open accounts.
    db->exec("insert into conta (clienteconta,tipo,ativa) values ('INTERNA','I','S'),('ANTIGA','C','N')");
    ASSERT_TRUE(tela.MostrarArea("Pagamento"));
    captura = tela.PgConfig->currentWidget()->findChild<QToolButton*>("Captura_vendacontacliente");
    ASSERT_TRUE(captura);
    // The list still holds the row of the previous window and is emptied, since the comparison
    // below is exact.
    listados.clear();
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            listados << f.Query.fieldByName("clienteconta").asString();
        QTest::keyClicks(f.EditF2, "CAI");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    captura->click();
    // Of the three accounts one remains: 'INTERNA' is active but of kind 'I', and 'ANTIGA' is of
    // the right kind but inactive.
    EXPECT_EQ(listados, QStringList{"CAIXA LOJA"});
    EXPECT_EQ(tela.Dados().Valor("configpramvex", "vendacontacliente"), "CAIXA LOJA");
}

// The extra prints' grid lives on its area's page, and the two "Testar som" buttons of the
// cash desk's "Som" tab sound the beep stored for each kind of product (no audio output offscreen:
// the tone itself is checked where it is made).
TEST_F(ConfiguracaoGlobalTest, TheExtraPrintsGridAndTheBeepTestsAreOnTheirPages)
{
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Impressão Extra"));
    // Checked once the area is in front, because the grid is reached through a pointer that may be
    // null.
    ASSERT_NE(tela.ImpressaoExtra, nullptr);
    EXPECT_TRUE(tela.PgConfig->currentWidget()->isAncestorOf(tela.ImpressaoExtra));

    ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
    struct Caso
    {
        bool pesavel;
        const char* frequencia;
        const char* duracao;
        const char* botao;
    };
    for (const Caso& c :
         {Caso{true, "1200", "150", "BeepPesavel"}, Caso{false, "600", "300", "BeepNaoPesavel"}}) {
        // The two kinds of product share the same column pattern: this prefix followed by
        // "frequencia" and "duracao".
        const QString tipo = c.pesavel ? "beepprodutopesavel" : "beepprodutonaopesavel";
        auto* freq = qobject_cast<QLineEdit*>(tela.Controle("configgrl", tipo + "frequencia"));
        auto* dur = qobject_cast<QLineEdit*>(tela.Controle("configgrl", tipo + "duracao"));
        ASSERT_TRUE(freq && dur) << c.botao;
        freq->clear();
        QTest::keyClicks(freq, c.frequencia);
        dur->clear();
        QTest::keyClicks(dur, c.duracao);
        // The pair is frequency first, duration second, and it comes from what has just been
        // typed: nothing has been saved, so the sound can be tried before it is stored. For the
        // weighed product this is 1200 and 150.
        EXPECT_EQ(tela.BipeConfigurado(c.pesavel),
                  (std::pair<int, int>{QString(c.frequencia).toInt(), QString(c.duracao).toInt()}));
        auto* botao = tela.PgConfig->currentWidget()->findChild<QPushButton*>(c.botao);
        ASSERT_TRUE(botao) << c.botao;
        EXPECT_EQ(botao->text(), "Testar som");
        // Nothing is compared after the click; it shows that the button can be pressed with the
        // typed values.
        botao->click();
    }
}

// "Salvar" on the extra prints' page writes that grid's row through its checks and nothing else:
// an edit pending on another area stays unwritten and no "Alterações Gravadas" is told.
TEST_F(ConfiguracaoGlobalTest, SavingOnTheExtraPrintsPageWritesOnlyTheGridRow)
{
    // The approximation method is given a value its check accepts, so a refusal in this test can
    // come only from the grid. The company is the witness for "nothing else is written".
    db->exec("update configgeral set empresa='LOJA', metodoaproximacao='T'");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('estoque','Romaneio','romaneio.fr3','S')");
    TConfiguracaoGlobal tela;
    // An edit left pending on another area before the grid's page is opened. The checks at the end
    // look for it both in the table and among the pending values.
    digitarNaArea(tela, "Nota Simples", "configgeral", "empresa", "OUTRA");

    ASSERT_TRUE(tela.MostrarArea("Impressão Extra"));
    ASSERT_NE(tela.ImpressaoExtra, nullptr);
    QTableWidget& g = *tela.ImpressaoExtra->Grade;
    ASSERT_EQ(g.rowCount(), 1);
    // The row being edited must be the current one for the save. Column 1 holds the form's title.
    g.setCurrentCell(0, 1);
    struct Caso
    {
        const char* titulo;
        const char* recusa; // empty: written
        const char* gravado;
    };
    // The two cases build on each other. The empty title is refused and the stored "Romaneio"
    // stays; then the new title passes and is written. The second also shows that a refusal does
    // not block the next save.
    for (const Caso& c : {Caso{"", "o título do formulário deve ser preenchido", "Romaneio"},
                          Caso{"Romaneio da loja", "", "Romaneio da loja"}}) {
        mensagens->shown.clear();
        g.item(0, 1)->setText(c.titulo);
        tela.GravarConfigClick();
        EXPECT_EQ(value("select tituloformulario from impressaotipo"), c.gravado) << c.titulo;
        // An empty refusal text marks the case that is written, so there is no message to look
        // for.
        if (*c.recusa) {
            EXPECT_TRUE(mensagens->saw(c.recusa)) << c.titulo;
        }
        EXPECT_FALSE(mensagens->saw("Alterações Gravadas")) << c.titulo;
    }
    // Still marked as changed, because the company typed on the other area has not been saved. A
    // save of the grid that cleared this mark would hide that edit.
    EXPECT_TRUE(tela.Dados().ConfiguracaoAlterada);
    EXPECT_EQ(value("select empresa from configgeral"), "LOJA") << "nothing else of the screen is saved";
    EXPECT_EQ(tela.Dados().Valor("configgeral", "empresa"), "OUTRA") << "the other edit is still pending";
}

// Every area of the tree opens its own page, and every field of it shows and saves its column
// in the table it names.
TEST_F(ConfiguracaoGlobalTest, EveryAreaShowsAndSavesItsFields)
{
    TConfiguracaoGlobal tela;
    // Missing columns are gathered and reported together at the end, so one run names them all
    // instead of stopping at the first.
    QStringList semColuna;
    // Counter behind the typed values; it runs on over the areas so that neighbouring fields get
    // different numbers.
    int n = 0;
    for (const QString& area : AreasConfiguracao()) {
        SCOPED_TRACE(area.toStdString());
        ASSERT_TRUE(tela.MostrarArea(area));
        EXPECT_EQ(tela.PgConfig->currentWidget()->objectName(), NomePaginaConfig(area));
        EXPECT_EQ(tela.tree->currentItem()->text(0), area);
        for (const CampoConfig* c : CamposDaArea(area)) {
            const QString tabela = QString::fromUtf8(c->tabela);
            const QString coluna = QString::fromUtf8(c->coluna);
            // Asked for with the area in front, since a column shown on two areas has a widget on
            // each and the one of this page is wanted.
            QWidget* w = tela.Controle(tabela, coluna);
            ASSERT_TRUE(w) << c->coluna;
            // A field whose column is not in the database must still be on its page but disabled,
            // so that nobody types a value that has nowhere to go.
            if (!tela.Dados().ExisteColuna(tabela, coluna)) {
                // The union's settings table belongs to another edition: its area shows its
                // fields disabled.
                if (tabela != "configsindicato")
                    semColuna << tabela + "." + coluna;
                EXPECT_FALSE(w->isEnabled());
                continue;
            }
            // These kinds of field are not typed into here. 'N' and 'F' are nevertheless compared
            // after the save further down, where the skipping condition does not list them.
            if (c->tipo == 'R' || c->tipo == 'P' || c->tipo == 'C' || c->tipo == 'H' || c->tipo == 'N' ||
                c->tipo == 'F')
                continue;
            // The price kinds admit only the digits 1 to 5.
            const QString valor =
                coluna == "tipoprecoaplicar" ? QString("135") : QString::number(++n % 90 + 1);
            // Each kind of widget is filled in its own way: a line edit through real key presses,
            // a list and a multi-line text through their setters.
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, valor);
                // The text is masked exactly when the field is of kind 'S': a masked field of
                // another kind fails here as much as an unmasked one of this kind.
                EXPECT_EQ(e->echoMode() == QLineEdit::Password, c->tipo == 'S') << c->coluna;
            } else if (auto* l = qobject_cast<QComboBox*>(w)) {
                l->setCurrentText(valor);
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
                m->setPlainText(valor);
            } else if (c->tipo == 'O') {
                // Each option writes its value, the blank one an empty text.
                for (QRadioButton* opcao : w->findChildren<QRadioButton*>()) {
                    // The expected text is the value attached to the button as a property, not its
                    // caption.
                    opcao->click();
                    EXPECT_EQ(tela.Dados().Valor(tabela, coluna), opcao->property("valor").toString())
                        << c->coluna;
                }
                // The options have checked themselves one by one, and the number made above was
                // not typed, so the common comparison below must not run for them.
                continue;
            }
            EXPECT_EQ(tela.Dados().Valor(tabela, coluna), valor) << c->coluna;
        }
    }
    EXPECT_TRUE(semColuna.isEmpty()) << semColuna.join(", ").toStdString();
    // The checked columns keep out of the way of the values typed above.
    tela.Dados().Alterar("configgeral", "metodoaproximacao", "T");
    // The numbers typed above are no valid content for the columns that are checked on saving,
    // such as the salesperson's name. Left as they are, one refusal would stop the whole save.
    tela.Dados().Alterar("configpramvex", "cprnfeservicocodigoservico", "");
    tela.Dados().Alterar("configgrl", "caixavendedor", "");
    tela.Dados().Alterar("configgrl", "mesapadrao", "12");
    // One save for all the areas, so values typed on pages no longer in front have to be written
    // as well.
    tela.GravarConfigClick();
    EXPECT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
    for (const CampoConfig& c : CamposConfiguracao()) {
        const QString tabela = QString::fromUtf8(c.tabela);
        const QString coluna = QString::fromUtf8(c.coluna);
        if (c.tipo == 'R' || c.tipo == 'P' || c.tipo == 'C' || c.tipo == 'H' ||
            !tela.Dados().ExisteColuna(tabela, coluna))
            continue;
        // The expected value is the pending one and not the number typed, because a column that
        // stands on two areas was typed twice and the later value counts.
        const QString esperado = tela.Dados().Valor(tabela, coluna);
        const QString gravado = value("select " + coluna + " from " + tabelaReal(tabela));
        // Compared as values and not as texts. The database gives decimals with a point, which is
        // first made the comma the screen uses: a stored "7.00" becomes "7,00" and then matches a
        // typed "7".
        EXPECT_EQ(TextoParaValor(QString(gravado).replace('.', ',')), TextoParaValor(esperado))
            << c.area << " " << c.coluna;
    }
}

// A refused check shows its message, puts the refused field's area in front and writes nothing.
TEST_F(ConfiguracaoGlobalTest, ARefusedSaveShowsTheFieldAndWritesNothing)
{
    // Known values in both columns: the first to show that nothing is written, the second to be
    // put back in its field.
    db->exec("update configgeral set empresa='LOJA', metodoaproximacao='T'");
    TConfiguracaoGlobal tela;
    // The valid edit is made before the faulty one and on another area. If the save wrote field by
    // field and stopped at the refusal, this company would already be in the table.
    digitarNaArea(tela, "Nota Simples", "configgeral", "empresa", "OUTRA");
    digitarNaArea(tela, "Geral Rede", "configgeral", "metodoaproximacao", "Z");
    // A third area is brought forward, so the return to the refused field's area seen at the end
    // is the work of the save.
    ASSERT_TRUE(tela.MostrarArea("Vendas"));
    tela.GravarConfigClick();
    EXPECT_TRUE(mensagens->saw("só pode set (T ou A)"));
    EXPECT_FALSE(mensagens->saw("Alterações Gravadas"));
    // The title sets the refusal apart from an ordinary notice.
    EXPECT_EQ(mensagens->last().title, "Alerta");
    EXPECT_EQ(value("select empresa from configgeral"), "LOJA");
    EXPECT_EQ(qobject_cast<QLineEdit*>(tela.Controle("configgeral", "metodoaproximacao"))->text(), "T")
        << "the old value is back in the field";
    EXPECT_EQ(tela.AreaAtual(), "Geral Rede");
}

// The workstation's default company chosen here is the one the cash desk and the registries
// work in as soon as it is saved, not after the next login.
TEST_F(ConfiguracaoGlobalTest, TheDefaultCompanyTakesEffectWhenSaved)
{
    // The companies are inserted before the screen is made, so that its list can offer them.
    db->exec("insert into empresa (descricao,ativo) values ('MATRIZ','S'),('FILIAL','S')");
    db->exec("update " + NomeTabelaConfigGrl + " set empresalocal='MATRIZ'");
    db->exec("update configgeral set metodoaproximacao='T'");
    // The global starts with the old company, as it would after a login, so that the change
    // checked at the end is visible.
    EmpresaPadrao = "MATRIZ";
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    auto* empresa = qobject_cast<QComboBox*>(tela.Controle("configgrl", "empresalocal"));
    ASSERT_TRUE(empresa);
    empresa->setFocus();
    // The old company's name is selected so that the keys sent to the list replace it.
    empresa->lineEdit()->selectAll();
    QTest::keyClicks(empresa, "FILIAL");
    tela.GravarConfigClick();
    EXPECT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
    EXPECT_EQ(value("select empresalocal from " + NomeTabelaConfigGrl), "FILIAL");
    // The global follows the save in the same run. Without this, other windows would go on working
    // in "MATRIZ" while the table already said "FILIAL".
    EXPECT_EQ(EmpresaPadrao, "FILIAL");
}

// A tree is read once a screen, so a flag changed elsewhere meanwhile shows at the next opening;
// the mobile seller's tree is read again each time its area is entered.
TEST_F(ConfiguracaoGlobalTest, OnlyTheMobileSellerTreeIsReadAgainOnEntry)
{
    // Two flags, both off: one on the area whose tree is read at each entry and one on an ordinary
    // area, so both behaviours are seen on one screen.
    db->exec("delete from cfblob");
    db->exec("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status,mobile) values "
             "(5,'Vendas','Celular','Vender no celular','vmvende','F','VM'),"
             "(8,'Email','Envio','Anexar PDF','emailpdf','F','')");
    TConfiguracaoGlobal tela;
    // Opens the area and gives the picture number of the leaf that holds the text, or -1 when
    // there is no tree or the text does not match exactly one leaf. A missing leaf is thus told
    // apart from a wrong picture.
    const auto imagem = [&](const char* area, const char* texto) {
        EXPECT_TRUE(tela.MostrarArea(QString::fromUtf8(area)));
        const QTreeWidget* arvore = tela.Arvore(QString::fromUtf8(area));
        // The leaves lie below their groups, hence the recursive search, and their text begins
        // with the id in brackets, hence the match on a part of it.
        const auto folhas = arvore ? arvore->findItems(texto, Qt::MatchContains | Qt::MatchRecursive)
                                   : QList<QTreeWidgetItem*>();
        return folhas.size() == 1 ? folhas.first()->data(0, PapelImagemArvore).toInt() : -1;
    };
    // Picture 1 stands for a flag stored as 'F' and picture 2 for one stored as 'T'.
    EXPECT_EQ(imagem("Vendedor móvel", "Vender no celular"), 1);
    EXPECT_EQ(imagem("Email", "Anexar PDF"), 1);
    // Changed behind the screen's back, for both flags at once.
    db->exec("update cfblob set status='T'");
    // The two areas now differ: the first has read the table again and shows 2, while the second
    // still shows 1 although its row says 'T' as well.
    EXPECT_EQ(imagem("Vendedor móvel", "Vender no celular"), 2);
    EXPECT_EQ(imagem("Email", "Anexar PDF"), 1);
}

// A flag toggles at once; this workstation's flags change only its table, and the general
// network tree does not mark the settings changed.
TEST_F(ConfiguracaoGlobalTest, FlagTreesToggleAtOnce)
{
    db->exec("delete from cfblob");
    // Ids of one and four digits, so that the padding of the shorter one can be seen.
    db->exec(
        "insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
        "(7,'Email','Envio','Anexar PDF','emailpdf','F'),(1234,'Geral','Venda','Pedir senha','vsenha','T')");
    db->exec("delete from " + NomeTabelaCfgrlblob);
    db->exec("insert into " + NomeTabelaCfgrlblob +
             " (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(3,'Geral','Tela','Toque','toque','F')");
    // The tables are filled before the screen is made, since a tree is not read again for changes
    // made later.
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Email"));
    EXPECT_TRUE(tela.EdBusca->isVisibleTo(&tela));
    QTreeWidget* arvore = tela.Arvore("Email");
    ASSERT_TRUE(arvore);
    const QList<QTreeWidgetItem*> folhas =
        arvore->findItems("Anexar PDF", Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(folhas.size(), 1);
    // The widest id is 1234, with four digits, so 7 is written as 0007.
    EXPECT_EQ(folhas.first()->text(0), "[0007] Anexar PDF") << "ids padded to the widest id";
    // The stored flag goes from 'F' to 'T' with no save, and the toggle marks the settings as
    // changed.
    tela.AlternarFlag(folhas.first());
    EXPECT_EQ(value("select status from cfblob where id_cfblob=7"), "T");
    EXPECT_TRUE(tela.Dados().ConfiguracaoAlterada);

    // The general network tree stands on its own tab beside the global variables.
    ASSERT_TRUE(tela.MostrarArea("Geral Rede"));
    QTreeWidget* arvoreGeral = tela.Arvore("Geral Rede");
    ASSERT_TRUE(arvoreGeral);
    // A QTabWidget keeps its pages in an inner stacked widget, so the tree's parent is that stack
    // and the grandparent is the tab widget. The tree is itself the tab's page, which is why
    // indexOf finds it.
    auto* abasGeral = qobject_cast<QTabWidget*>(arvoreGeral->parentWidget()->parentWidget());
    ASSERT_TRUE(abasGeral);
    EXPECT_EQ(abasGeral->tabText(abasGeral->indexOf(arvoreGeral)), "Geral da Rede");

    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    QTreeWidget* local = tela.Arvore("Micro Local");
    ASSERT_TRUE(local);
    const auto toque = local->findItems("Toque", Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(toque.size(), 1);
    // A flag of this workstation: its own table changes, and the network flag 1234 is checked
    // afterwards to be as it was.
    tela.AlternarFlag(toque.first());
    EXPECT_EQ(value("select status from " + NomeTabelaCfgrlblob + " where id_cfblob=3"), "T");
    EXPECT_EQ(value("select status from cfblob where id_cfblob=1234"), "T");

    // The search marks in red what holds the text; a text nobody holds says so.
    ASSERT_TRUE(tela.MostrarArea("Email"));
    // Lower case against the stored "Anexar PDF": the search does not look at case, and the count
    // in the message is the number of matches.
    tela.EdBusca->setText("anexar");
    tela.Buscar();
    EXPECT_TRUE(mensagens->saw("foram encontrados [1] eventos com [anexar]"));
    tela.EdBusca->setText("nada disso");
    tela.Buscar();
    EXPECT_TRUE(mensagens->saw("não foi encontrado nenhum texto com [nada disso]"));

    // A new data object, whose changed mark is still clear. Flag 1234 goes from 'T' to 'F' in the
    // table and the mark stays clear, unlike the toggle on the Email area above.
    ConfiguracaoGlobalDados geral;
    EXPECT_TRUE(geral.AlternarFlag(false, "1234", false, true));
    EXPECT_FALSE(geral.ConfiguracaoAlterada);
    EXPECT_EQ(value("select status from cfblob where id_cfblob=1234"), "F");
}

// A toggle whose statement fails says so and the flag keeps the picture of what is stored, on
// the network's trees and on this workstation's alike; nothing counts as changed.
TEST_F(ConfiguracaoGlobalTest, AToggleThatCannotBeWrittenSaysSoAndKeepsItsPicture)
{
    // One flag off on the network and one on in this workstation's table, so the failure is tried
    // from both states.
    db->exec("delete from cfblob");
    db->exec("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(7,'Email','Envio','Anexar PDF','emailpdf','F')");
    db->exec("delete from " + NomeTabelaCfgrlblob);
    db->exec("insert into " + NomeTabelaCfgrlblob +
             " (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(3,'Geral','Tela','Toque','toque','T')");
    const struct
    {
        const char* area;
        QString tabela;
        const char* folha;
        int imagem; // the picture of what is stored
    } casos[] = {
        {"Email", "cfblob", "Anexar PDF", 1},
        {"Micro Local", NomeTabelaCfgrlblob, "Toque", 2},
    };
    for (const auto& c : casos) {
        // A new screen for each case, whose changed mark starts clear; the mark set by the
        // successful toggle of the first case would otherwise spoil the second.
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea(c.area));
        QTreeWidget* arvore = tela.Arvore(c.area);
        ASSERT_TRUE(arvore) << c.area;
        const auto folhas = arvore->findItems(c.folha, Qt::MatchContains | Qt::MatchRecursive);
        ASSERT_EQ(folhas.size(), 1) << c.area;
        // The starting picture is confirmed first, as the later check is that it has not changed.
        ASSERT_EQ(folhas.first()->data(0, PapelImagemArvore).toInt(), c.imagem);
        // Moving the table away makes the update fail while the tree already on the screen stays
        // as it was.
        db->exec("rename table " + c.tabela + " to flags_fora");
        const int antes = mensagens->count();
        tela.AlternarFlag(folhas.first());
        // The table comes back before the checks, so a failed ASSERT does not leave the database
        // without it.
        db->exec("rename table flags_fora to " + c.tabela);
        // Exactly one message, so that the failure is told once and not again by the statement
        // underneath.
        ASSERT_EQ(mensagens->count(), antes + 1) << c.area;
        EXPECT_TRUE(mensagens->last().text.contains("não foi possível alterar a configuração [")) << c.area;
        EXPECT_EQ(folhas.first()->data(0, PapelImagemArvore).toInt(), c.imagem) << c.area;
        EXPECT_FALSE(tela.Dados().ConfiguracaoAlterada) << c.area;
        // Once the table is back the same double click turns the flag over.
        tela.AlternarFlag(folhas.first());
        // With the pictures 1 and 2, taking the number from 3 gives the other one: 1 becomes 2 and
        // 2 becomes 1.
        EXPECT_EQ(folhas.first()->data(0, PapelImagemArvore).toInt(), 3 - c.imagem) << c.area;
    }
    // Each flag was turned over once in the table, by its second toggle: 'F' to 'T' on the network
    // and 'T' to 'F' here. A failed toggle that had still counted would show up as the old value.
    EXPECT_EQ(value("select status from cfblob where id_cfblob=7"), "T");
    EXPECT_EQ(value("select status from " + NomeTabelaCfgrlblob + " where id_cfblob=3"), "F");
}

// The cash desk's, the finance's and the food service's own flags of this workstation stand on
// the "Micro Local" tab of their areas (the general workstation tree leaves them out): each till
// sets its own, the network's flag of the same area is left alone.
TEST_F(ConfiguracaoGlobalTest, EachTillSetsItsOwnFlagsOnItsAreasTree)
{
    db->exec("delete from cfblob");
    // A network flag of the cash desk, in the same area as flag 11 below, to show that the
    // workstation's toggles stay away from it.
    db->exec("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(40,'Frente de caixa','Venda','Pedir CPF','caixacpf','F')");
    db->exec("delete from " + NomeTabelaCfgrlblob);
    // The group in the first column and the mark in the last decide where a flag appears. Flags 13
    // and 15 share the mark 'GM' but land on different tabs, 13 by its own group and 15 from the
    // general one. Flag 12 has its group in lower case and still reaches its area.
    db->exec("insert into " + NomeTabelaCfgrlblob +
             " (id_cfblob,principal,secundario,terciario,nome,status,mobile) values "
             "(11,'Frente de caixa','Gaveta','Abrir gaveta ao fechar','gaveta','F',''),"
             "(12,'financeiro','Baixa','Imprimir recibo','recibo','T',''),"
             "(13,'Tarvel','Mesa','Conta por pessoa','conta','F','GM'),"
             "(14,'Geral','Tela','Toque','toque','F',''),"
             "(15,'Geral','Celular','Pedido no celular','celular','F','GM')");
    TConfiguracaoGlobal tela;
    struct
    {
        const char* area;
        const char* aba;
        const char* folha;
        int id;
        const char* depois;
    } casos[] = {{"Frente de Caixa", "Micro Local", "Abrir gaveta", 11, "T"},
                 {"Financeiro", "Micro Local", "Imprimir recibo", 12, "F"},
                 {"Tarvel", "Micro Local", "Conta por pessoa", 13, "T"},
                 {"Tarvel", "Tarvel móvel", "Pedido no celular", 15, "T"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.area) + " / " + c.aba);
        ASSERT_TRUE(tela.MostrarArea(c.area));
        // These areas can have more than one tree, so the tab's caption is given along with the
        // area.
        QTreeWidget* arvore = tela.Arvore(c.area, QString::fromUtf8(c.aba));
        ASSERT_TRUE(arvore);
        const auto folhas = arvore->findItems(c.folha, Qt::MatchContains | Qt::MatchRecursive);
        ASSERT_EQ(folhas.size(), 1);
        tela.AlternarFlag(folhas.first());
        // Flag 12 starts as 'T' and goes to 'F', while the other three go from 'F' to 'T', so both
        // directions are covered.
        EXPECT_EQ(
            value("select status from " + NomeTabelaCfgrlblob + " where id_cfblob=" + QString::number(c.id)),
            c.depois);
    }
    EXPECT_EQ(value("select status from cfblob where id_cfblob=40"), "F")
        << "the network's flag is left alone";
    // The network's tree of the same area holds its own flag and not the till's, so the two tabs
    // do not mix their tables.
    QTreeWidget* rede = tela.Arvore("Frente de Caixa", "Rede");
    ASSERT_TRUE(rede);
    EXPECT_EQ(rede->findItems("Pedir CPF", Qt::MatchContains | Qt::MatchRecursive).size(), 1);
    EXPECT_TRUE(rede->findItems("Abrir gaveta", Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    // The general workstation tree shows none of them.
    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    QTreeWidget* local = tela.Arvore("Micro Local");
    ASSERT_TRUE(local);
    // Flag 14 is the control: it is found in the general tree, so the absence of the drawer's flag
    // is not due to an empty tree.
    EXPECT_TRUE(local->findItems("Abrir gaveta", Qt::MatchContains | Qt::MatchRecursive).isEmpty());
    EXPECT_EQ(local->findItems("Toque", Qt::MatchContains | Qt::MatchRecursive).size(), 1);
}

// A shortcut button's picture is chosen through the file dialog and kept in the file the
// utilities area reads; a file that is no picture is ignored; a double click clears the first.
TEST_F(ConfiguracaoGlobalTest, ShortcutButtonsTakeTheirPictures)
{
    // The system folder is pointed at a temporary one, so the button pictures are written to and
    // deleted from there.
    QTemporaryDir pasta;
    PastaSistema = pasta.path();
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Botões de Atalho"));
    auto* botao2 = tela.findChild<QToolButton*>("Botao2");
    auto* botao1 = tela.findChild<QToolButton*>("Botao1");
    ASSERT_TRUE(botao1 && botao2);
    const QString origem = pasta.filePath("escolhida.png");
    // The size serves as the picture's mark: it is compared again after the copy has been read
    // back from its bmp file.
    QImage imagem(32, 32, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(origem));
    dialogos.answerFile(origem);
    // The png chosen in the dialog is converted on its way to the button's file, as the path read
    // back next ends in bmp.
    botao2->click();
    EXPECT_TRUE(QImage(pasta.filePath("bmp/botao2.bmp")).size() == QSize(32, 32));
    EXPECT_FALSE(botao2->icon().isNull());

    // A text file stands for the wrong choice. It goes to the button that has no picture yet, so
    // the absence of a bmp afterwards shows that nothing was written.
    QFile texto(pasta.filePath("nota.txt"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não é figura");
    texto.close();
    dialogos.answerFile(texto.fileName());
    botao1->click();
    EXPECT_FALSE(QFile::exists(pasta.filePath("bmp/botao1.bmp")));

    // The same button now gets a real picture: the ignored choice left it usable, and the double
    // click below needs a file to delete.
    dialogos.answerFile(origem);
    botao1->click();
    ASSERT_TRUE(QFile::exists(pasta.filePath("bmp/botao1.bmp")));
    QTest::mouseDClick(botao1, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pasta.filePath("bmp/botao1.bmp")));
    // The picture leaves the button as well as the folder.
    EXPECT_TRUE(botao1->icon().isNull());
}

// Saved on its tab of the workshop's area (and only there), the front-and-back top picture goes to
// the files its print reads.
TEST_F(ConfiguracaoGlobalTest, TheWorkshopTopPictureIsWrittenToItsFilesAtSave)
{
    QTemporaryDir pasta;
    PastaSistema = pasta.path();
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    // The picture is encoded into memory as PNG, because it has to reach the database as bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&buffer, "PNG"));
    // Written as a hexadecimal literal, which the database takes as a binary string, so no byte of
    // the picture needs escaping.
    db->exec("update configoficina set logomarcaoficina=0x" + QString::fromLatin1(bytes.toHex()));
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Oficina"));
    auto* abas = tela.PgConfig->currentWidget()->findChild<QTabWidget*>();
    ASSERT_TRUE(abas);
    // On another tab of the workshop the save leaves the files alone.
    abas->setCurrentIndex(0);
    // Makes sure the first tab is another one. Were the picture's own tab in front, the check that
    // nothing is written would test the wrong thing.
    ASSERT_NE(abas->tabText(0), "Logomarca Ordem de Serviço Frente e Verso");
    tela.GravarConfigClick();
    EXPECT_FALSE(QFile::exists(pasta.filePath("bmp/logoverso.bmp")));
    // The tab is looked up by its caption, so its position among the others may change.
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == "Logomarca Ordem de Serviço Frente e Verso")
            abas->setCurrentIndex(i);
    tela.GravarConfigClick();
    // One save writes the picture in two formats, and both keep the stored size of 40 by 20.
    EXPECT_EQ(QImage(pasta.filePath("bmp/logoverso.bmp")).size(), QSize(40, 20));
    EXPECT_EQ(QImage(pasta.filePath("bmp/logoverso.jpg")).size(), QSize(40, 20));
}

// The special logo's tab shows the program folder's file when there is one, read again on
// entering the tab; the clinic's logo goes through the photo service into its file within 300
// by 150 and is shown after, a picture too wide leaving the file as it was.
TEST_F(ConfiguracaoGlobalTest, TheSpecialAndClinicLogosAreShownAndChosen)
{
    QTemporaryDir pasta;
    PastaSistema = pasta.path();
    {
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Logomarca"));
        auto* especial = tela.findChild<QLabel*>("LogoEspecial");
        ASSERT_TRUE(especial);
        // The folder is still empty, so the label has no picture; this is the state the file
        // written next has to change.
        EXPECT_TRUE(especial->pixmap().isNull());
        QImage imagem(60, 30, QImage::Format_RGB32);
        imagem.fill(Qt::yellow);
        // The file appears while the screen is open. It can therefore be shown only if entering
        // the tab reads the folder again.
        ASSERT_TRUE(imagem.save(pasta.filePath("logoespecial.jpg"), "JPG"));
        auto* abas = tela.findChild<QTabWidget*>();
        ASSERT_TRUE(abas);
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == "Logo Especial")
                abas->setCurrentIndex(i);
        EXPECT_EQ(especial->pixmap().size(), QSize(60, 30));
    }

    // The photo service is a replaceable function shared by the program; the one in place is kept
    // and put back at the end.
    const auto anterior = TFrmQvFoto::EscolherFoto();
    QImage escolhida(200, 100, QImage::Format_RGB32);
    escolhida.fill(Qt::blue);
    // The picture is captured by reference, so changing the variable later changes what the next
    // click receives, without installing the function again.
    TFrmQvFoto::EscolherFoto() = [&](const QString&) { return FotoEscolhida{escolhida, {}, true}; };
    const QString arquivo = pasta.filePath("imagem/logodental.jpg");
    {
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Clínica"));
        auto* logo = tela.findChild<QToolButton*>("ImagemClinica");
        ASSERT_TRUE(logo);
        EXPECT_TRUE(logo->icon().isNull());
        logo->click();
        // Within the limit of 300 by 150, so it is written at once, in its own size and without a
        // save.
        EXPECT_EQ(QImage(arquivo).size(), QSize(200, 100));
        EXPECT_FALSE(logo->icon().isNull());
        // 400 is above the width limit of 300 while the height of 100 is allowed, so the refusal
        // is about the width alone.
        escolhida = QImage(400, 100, QImage::Format_RGB32);
        escolhida.fill(Qt::red);
        logo->click();
        EXPECT_TRUE(mensagens->saw("largura limite da imagem tem que ser 300 pixels"));
        // Still the size of the first picture: the refusal came before the file was touched.
        EXPECT_EQ(QImage(arquivo).size(), QSize(200, 100));
    }
    {
        // Entering the area again shows the stored file.
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Clínica"));
        auto* logo = tela.findChild<QToolButton*>("ImagemClinica");
        ASSERT_TRUE(logo);
        EXPECT_FALSE(logo->icon().isNull());
    }
    TFrmQvFoto::EscolherFoto() = anterior;
}

// The counter picture's lookup icon shows the picture, or says why it cannot.
TEST_F(ConfiguracaoGlobalTest, TheCounterPictureIsShownOrItsPathRefused)
{
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Tarvel"));
    auto* caminho = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "TarvelImagemBalcao"));
    ASSERT_TRUE(caminho);
    auto* ver = tela.findChild<QToolButton*>("ImBalcao");
    ASSERT_TRUE(ver);
    // First an empty path and then a path to nothing; each has its own message, and the second
    // quotes the path.
    caminho->clear();
    ver->click();
    EXPECT_TRUE(mensagens->last().text.endsWith(", caminho da imagem vazio !!!"));
    caminho->setText("/nao/existe/balcao.jpg");
    ver->click();
    EXPECT_TRUE(mensagens->last().text.contains("[/nao/existe/balcao.jpg] caminho da imagem não encontrada"));
    // A real picture last, so the same button is seen to open the viewer once the path is good.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("balcao.png");
    QImage imagem(44, 52, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(arquivo));
    caminho->setText(arquivo);
    bool mostrou = false;
    // The handler records that the viewer was opened and closes it again.
    dialogos.whenOpened<TQvView>([&](TQvView& v) {
        mostrou = true;
        v.reject();
    });
    // The two refusals are already on the list, so silence is an unchanged count.
    const int antes = mensagens->count();
    ver->click();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(mensagens->count(), antes);
}

// The import layout lists every column of the kind's table; saving keeps the discard list first
// and refuses a position or length below one.
TEST_F(ConfiguracaoGlobalTest, ImportLayoutKeepsTheDiscardListFirst)
{
    db->exec("delete from migratxt");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Importar TXT"));
    // Opening the area makes the row. The update that follows relies on it, as it would change
    // nothing in an empty table.
    EXPECT_EQ(count("select count(*) from migratxt"), 1) << "the maps' row is made when missing";
    db->exec(
        "update migratxt set cliente='descartar[99,TOTAL]\r\n(fantasia)                 [Ini=001 Fim=010]'");
    // The row was changed directly in the database, so the data layer has to read it again.
    tela.Dados().Abrir("migratxt");
    // The kind is changed away and back because setting the same text again would signal no
    // change, and the lists would go on showing what was read before the update.
    tela.LxArquivo->setCurrentText("Estoque");
    tela.LxArquivo->setCurrentText("Cliente");
    // The first line of the stored map is taken apart from the field lines: what stands between
    // its brackets goes to this box.
    EXPECT_EQ(tela.Descartar->text(), "99,TOTAL");
    const auto nome = tela.CkCampo->findItems("(nome)", Qt::MatchStartsWith);
    ASSERT_EQ(nome.size(), 1);
    // A column without a line in the map is still listed, with both positions at zero and
    // unchecked. The name is padded so that the brackets line up.
    EXPECT_EQ(nome.first()->text(), "(nome)                     [Ini=000 Fim=000]");
    EXPECT_EQ(nome.first()->checkState(), Qt::Unchecked);
    // The row number is left out of the list, as it is not something to import.
    EXPECT_TRUE(tela.CkCampo->findItems("(recno)", Qt::MatchStartsWith).isEmpty());

    tela.CkCampo->setCurrentItem(nome.first());
    nome.first()->setCheckState(Qt::Checked);
    // Position 0 is refused although the other box is valid; correcting this one box is then
    // enough for the same button to save.
    tela.PosicaoInicial->setText("0");
    tela.PosicaoFinal->setText("20");
    tela.GravarImportacao->click();
    EXPECT_TRUE(mensagens->saw("Posição do Campo tem que ser maior que zero"));
    tela.PosicaoInicial->setText("11");
    tela.GravarImportacao->click();
    // Positions are written with three digits, so 11 and 20 become 011 and 020. The discard line
    // is first and the old field keeps its line ahead of the new one.
    EXPECT_EQ(value("select cliente from migratxt"), "descartar[99,TOTAL]\r\n"
                                                     "(fantasia)                 [Ini=001 Fim=010]\r\n"
                                                     "(nome)                     [Ini=011 Fim=020]");
}

// The clauses are kept as rich text and printed as stored, for the test customer, with the
// document label the customer's registry gives; the preview refuses without a customer or
// clauses.
TEST_F(ConfiguracaoGlobalTest, ContractPreviewPrintsTheStoredClauses)
{
    db->exec("delete from cliente");
    // One customer has the company document and the other the personal one, so that the label
    // printed before the number can be seen to follow the one that is filled in.
    db->exec("insert into cliente (fantasia,nome,cgc,cpf) values ('ACME','ACME COMERCIO "
             "LTDA','12.345.678/0001-95',''),"
             "('JOSE','JOSE DA SILVA','','123.456.789-09')");
    // Model 2 is left without clauses for the refusal case, and model 1 gets a header type so that
    // it can print.
    db->exec("update configpramvex set modelocontrato2='', contrato1tipocabecalho='2'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Contrato"));
    auto* clausulas = qobject_cast<QTextEdit*>(tela.Controle("configpramvex", "modelocontrato1"));
    ASSERT_TRUE(clausulas);
    // Bold text in one clause, so that its formatting can be looked for in the stored text.
    clausulas->setHtml(
        "<p><b>PRIMEIRA</b>: o contratante paga em dia.</p><p>SEGUNDA: o foro é o da comarca.</p>");
    tela.GravarConfigClick();
    const QString guardado = value("select modelocontrato1 from configpramvex");
    EXPECT_TRUE(guardado.contains("font-weight") && guardado.contains("PRIMEIRA")) << "kept as rich text";
    // Typed after the save and not stored. It must not show up in the print, which proves that the
    // preview reads the table and not the box.
    clausulas->setPlainText("NAO GRAVADA");

    // A preview to ask for: the refusals come first, one without a customer and one without
    // clauses, then one print for each kind of document.
    struct
    {
        int modelo;
        const char* cliente;
        const char* mensagem; // empty: the preview prints
        const char* rotulo;
    } casos[] = {
        {1, "", "defina o nome do cliente pra fazer o teste de impressão do contrato modelo 1", ""},
        {2, "ACME", "defina primeiro as cláusulas do contrato modelo 2", ""},
        {1, "ACME", "", "CGC: 12.345.678/0001-95"},
        {1, "JOSE", "", "CPF: 123.456.789-09"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        const int antes = mensagens->count();
        // The boxes are counted from 0 and the models from 1.
        tela.EdClienteContrato[c.modelo - 1]->setText(c.cliente);
        // The last report is dropped first, so a report found after the click was made by this
        // case.
        RelatorioFastAtual().reset();
        // A preview window is expected just when there is no refusal. The handler closes it, and
        // the report stays available for reading its text.
        if (!*c.mensagem)
            dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        tela.PreviewContratoClick(c.modelo);
        if (*c.mensagem) {
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
            // A refusal stops before any report is made.
            EXPECT_FALSE(RelatorioFastAtual());
            continue;
        }
        EXPECT_EQ(mensagens->count(), antes);
        ASSERT_TRUE(RelatorioFastAtual());
        const QString texto = TextoDoRelatorio(*RelatorioFastAtual());
        EXPECT_TRUE(texto.contains("PRIMEIRA: o contratante paga em dia.")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("SEGUNDA: o foro é o da comarca.")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("NAO GRAVADA"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.rotulo))) << texto.toStdString();
    }
    // The header type selects the file for model 1: "1" gives the first header's file and an empty
    // type the second's. Model 4 has a file of its own.
    EXPECT_EQ(ArquivoModeloContrato(1, "1"), "contratocab1-20012023.fr3");
    EXPECT_EQ(ArquivoModeloContrato(1, ""), "contratocab2-17012017.fr3");
    EXPECT_EQ(ArquivoModeloContrato(4, ""), "contrato4-17022017.fr3");
}

// The fourth model prints the customer's latest sale: its items and its instalments in due-date
// order; a customer without sales gets no items and no instalments, not every bill he owes.
TEST_F(ConfiguracaoGlobalTest, FourthContractModelReadsTheCustomersLatestSale)
{
    tabelasVazias({"venda", "vendadet", "recpag"});
    const QString empresa = ColocarAspas(EmpresaUsuario);
    // Two sales of one customer, numbered 9 and 10; the higher number is the latest. The second
    // customer of this test has no sale at all.
    db->exec("insert into venda (empresa,cliente,numero) values (" + empresa + ",'ACME','1-V00000009'),(" +
             empresa + ",'ACME','1-V00000010')");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao) values (" + empresa +
             ",'1-V00000009','1','VELHO'),(" + empresa + ",'1-V00000010','2','NOVO')");
    // The second instalment is inserted before the first, so the expected order can come only from
    // the due dates. The bill of the customer without sales is there to be left out, as is the one
    // of the older sale.
    db->exec("insert into recpag (empresa,documento,cliente,datavencimento) values (" + empresa +
             ",'1-V00000010/2','ACME','2027-03-10'),(" + empresa + ",'1-V00000010/1','ACME','2027-02-10'),(" +
             empresa + ",'AVULSO/1','JOSE','2027-02-10'),(" + empresa +
             ",'1-V00000009/1','ACME','2027-01-10')");
    // For the customer with sales the older item "VELHO" and the bill 1-V00000009/1 drop out. For
    // the other both lists are empty although a bill in that name exists.
    const struct
    {
        const char* cliente;
        QStringList itens;
        QStringList parcelas;
    } casos[] = {{"ACME", {"NOVO"}, {"1-V00000010/1", "1-V00000010/2"}}, {"JOSE", {}, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        AbrirDadosContrato(4, c.cliente);
        // Reads one column of a dataset from its first row to its end, so that rows and their
        // order are compared together.
        const auto coluna = [](Dataset& ds, const char* campo) {
            QStringList valores;
            for (ds.first(); !ds.eof(); ds.next())
                valores << ds.fieldByName(campo).asString();
            return valores;
        };
        // For this model the dataset at position 3 holds the items and the one at position 4 the
        // instalments.
        EXPECT_EQ(coluna(DbFrp()->Zq(3), "descricao"), c.itens);
        EXPECT_EQ(coluna(DbFrp()->Zq(4), "documento"), c.parcelas);
        PrepararFast("0");
    }
}

// A counter is written when its field is left, with no "Salvar" (never at each key: typing 1500
// does not store 1, 15 and 150 on the way); a thousands point is dropped, a text that is no
// number is refused and the stored number stays, a cleared field keeps the stored number.
// "Salvar" takes a counter still being typed.
TEST_F(ConfiguracaoGlobalTest, CountersAreWrittenWhenTheFieldIsLeft)
{
    // Each counter gets its own starting value, so a number written to the wrong column would be
    // noticed.
    db->exec("update contador set venda=10, compra=20, orcamento=30");
    {
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Numeração do Contador"));
        // A counter, the typed text, what the table must hold afterwards and whether a message is
        // due. The cases run in this order on one screen. The point in "1.500" parts thousands and
        // gives 1500, while "1.5" fits no thousands grouping and is refused. The last number has
        // eleven digits, more than 32 bits can hold.
        struct
        {
            const char* coluna;
            const char* digitado;
            const char* gravado;
            bool recusado;
        } casos[] = {{"Venda", "1.500", "1500", false},
                     {"Compra", "abc", "20", true},
                     {"Compra", "1.5", "20", true},
                     {"Compra", "", "20", false},
                     {"prevenda", "12345678901", "12345678901", false}};
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.coluna) + "=" + c.digitado);
            auto* e = qobject_cast<QLineEdit*>(tela.Controle("contador", c.coluna));
            ASSERT_TRUE(e);
            // Read for each case, because the earlier ones may already have changed the column.
            const QString antes = value(QString("select ") + c.coluna + " from contador");
            const size_t mensagensAntes = mensagens->shown.size();
            e->setFocus();
            e->selectAll();
            // An empty text sends no keys, so the clearing is done by deleting the selection.
            if (*c.digitado)
                QTest::keyClicks(e, c.digitado);
            else
                QTest::keyClick(e, Qt::Key_Delete);
            // Checked between typing and Enter, which is the moment a write at each key would
            // show.
            EXPECT_EQ(value(QString("select ") + c.coluna + " from contador"), antes)
                << "nothing while typing";
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(value(QString("select ") + c.coluna + " from contador"), c.gravado);
            // Clearing the field keeps the stored number too, but in silence: a message belongs to
            // a text that is no number.
            EXPECT_EQ(mensagens->shown.size() > mensagensAntes, c.recusado);
            if (c.recusado) {
                EXPECT_TRUE(mensagens->shown.back().text.contains("não é um número"));
                EXPECT_EQ(e->text(), c.gravado) << "the field shows the stored number again";
            }
        }
        auto* orcamento = qobject_cast<QLineEdit*>(tela.Controle("contador", "Orcamento"));
        ASSERT_TRUE(orcamento);
        orcamento->setFocus();
        orcamento->selectAll();
        // Neither Enter nor a change of focus follows, so the save itself has to collect this
        // number from the field.
        QTest::keyClicks(orcamento, "77");
        tela.GravarConfigClick();
        EXPECT_EQ(value("select orcamento from contador"), "77") << "Salvar takes the counter being typed";
    }
    // The screen has been destroyed by now. The first counter was stored when its field was left,
    // so closing takes nothing back.
    EXPECT_EQ(value("select venda from contador"), "1500") << "kept after closing without Salvar";
}

// The reader test opens the configured port (a pseudo-terminal answers as the reader) at the
// configured rate and shows only the digits read, padded to 50.
TEST_F(ConfiguracaoGlobalTest, TheReaderTestShowsTheDigitsRead)
{
    // The test holds the master end and plays the device, while the screen opens the other end as
    // its serial port. O_NOCTTY keeps the terminal from becoming the controlling one of the test
    // process.
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    // Both calls are needed before the other end can be opened: the first sets its access rights,
    // the second unlocks it.
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    const QString escravo = QString::fromLocal8Bit(ptsname(mestre));
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Leitor Serial"));
    auto* porta = qobject_cast<QComboBox*>(tela.Controle("configgrl", "leitorporta"));
    auto* baud = qobject_cast<QComboBox*>(tela.Controle("configgrl", "leitorbaudrate"));
    auto* paridade = qobject_cast<QComboBox*>(tela.Controle("configgrl", "leitorparity"));
    ASSERT_TRUE(porta && baud && paridade);
    // The path of the terminal is not among the listed ports, so the list has to take typed text.
    porta->setCurrentText(escravo);
    baud->setCurrentText("4800");
    paridade->setCurrentText("Even");
    tela.TestarLeitorClick();
    // The pointer is checked first, as there is no reader before a test has been started. If the
    // port did not open, the screen's last message is printed with the failure.
    ASSERT_TRUE(tela.Leitor() && tela.Leitor()->Aberta())
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    EXPECT_EQ(tela.Leitor()->Baud(), 4800);
    EXPECT_EQ(tela.Leitor()->Paridade(), "Even") << "a reader sending with parity is read with it";
    EXPECT_EQ(value("select leitorbaudrate from " + NomeTabelaConfigGrl), "4800") << "stored before the test";
    // The literal is split in two because a hexadecimal escape takes all the hex digits that
    // follow: joined, the digits of the code would become part of the escape. The control byte and
    // the line end are there to be filtered out.
    const QByteArray leitura = "\x02"
                               "7891234567895\r\n";
    ASSERT_EQ(write(mestre, leitura.constData(), size_t(leitura.size())), leitura.size());
    // The bytes arrive through the event loop, so the test waits with events running, for up to
    // five seconds, instead of reading the box at once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tela.LeitorResultado->text().trimmed() == "7891234567895"; }, 5000))
        << tela.LeitorResultado->text().toStdString();
    // 13 digits and 37 blanks make up the 50 characters.
    EXPECT_EQ(tela.LeitorResultado->text(), QString("7891234567895").leftJustified(50, ' '));

    // A rate the test does not set leaves the port's rate as it was.
    baud->setCurrentText("19200");
    tela.TestarLeitorClick();
    EXPECT_EQ(tela.Leitor()->Baud(), 4800) << "the rate of the previous test";
    // The port is closed before the master end goes away.
    tela.Leitor()->Fechar();
    close(mestre);
    // The filter on its own, without a port: the letters go, the digits keep their order, and 47
    // blanks fill the text up to 50.
    EXPECT_EQ(TesteLeitorSerial::TextoDoTeste("ab12c3"), QString("123").leftJustified(50, ' '));
}

// The scale's lists follow its model family; a model of no family keeps the lists shown.
TEST_F(ConfiguracaoGlobalTest, TheScaleListsFollowTheModel)
{
    // The stored rate differs from the default of its model family, so it can be seen whether
    // showing the area replaces it.
    db->exec("update " + NomeTabelaConfigGrl + " set balanca='Toledo', balancabaudrate='2 - 9600'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Balança"));
    auto* modelo = qobject_cast<QComboBox*>(tela.Controle("configgrl", "balanca"));
    auto* baud = qobject_cast<QComboBox*>(tela.Controle("configgrl", "balancabaudrate"));
    auto* parada = qobject_cast<QComboBox*>(tela.Controle("configgrl", "balancastopbits"));
    auto* paridade = qobject_cast<QComboBox*>(tela.Controle("configgrl", "balancaparity"));
    ASSERT_TRUE(modelo && baud && parada && paridade);
    // This family has three rates and no stop bits to choose, so that list is hidden.
    EXPECT_EQ(baud->count(), 3);
    EXPECT_EQ(baud->currentText(), "2 - 9600") << "the stored rate, no defaults on showing";
    EXPECT_FALSE(parada->isVisibleTo(&tela));
    // Another model of the same family, chosen on the screen: now the defaults are set, and the
    // stored "2 - 9600" gives way to "0 - 2400".
    modelo->setCurrentText("Toledo Prix 4");
    EXPECT_EQ(baud->currentText(), "0 - 2400");
    EXPECT_EQ(paridade->currentText(), "0 - Nula");
    // A model of another family brings its own list of nine rates with its own default, and the
    // stop bits appear.
    modelo->setCurrentText("Filizola MF-C 30");
    EXPECT_EQ(baud->count(), 9);
    EXPECT_EQ(baud->currentText(), "3 - cbr9600");
    EXPECT_TRUE(parada->isVisibleTo(&tela));
    // This model belongs to neither family, so the rate chosen before stays and is the one saved
    // below.
    modelo->setCurrentText("Urano Genérica");
    EXPECT_EQ(baud->currentText(), "3 - cbr9600");
    tela.GravarConfigClick();
    EXPECT_EQ(value("select balancabaudrate from " + NomeTabelaConfigGrl), "3 - cbr9600");
}

// Del in a list empties its setting whatever part of its text is selected, from the list and from
// its text alike; Ctrl+Del changes nothing.
TEST_F(ConfiguracaoGlobalTest, DelEmptiesAListsSetting)
{
    // Two settings, one for each way the key can arrive: through the inner line and through the
    // list itself.
    db->exec("update " + NomeTabelaConfigGrl + " set caixaforma2='CARTAO', caixaforma3='BOLETO'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    auto* forma2 = qobject_cast<QComboBox*>(tela.Controle("configgrl", "caixaforma2"));
    auto* forma3 = qobject_cast<QComboBox*>(tela.Controle("configgrl", "caixaforma3"));
    ASSERT_TRUE(forma2 && forma2->lineEdit() && forma3 && forma3->lineEdit());
    ASSERT_EQ(forma2->currentText(), "CARTAO");
    // The control key makes it a different command, so the text must survive; this runs first,
    // while there is still something to lose.
    QTest::keyClick(forma2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(forma2->currentText(), "CARTAO");
    // With the cursor at the end and nothing selected, Del in an ordinary line edit would remove
    // nothing. An empty text afterwards is therefore the list's own rule at work.
    forma2->lineEdit()->setCursorPosition(forma2->currentText().size());
    QTest::keyClick(forma2->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(forma2->currentText(), "");
    QTest::keyClick(forma3, Qt::Key_Delete);
    EXPECT_EQ(forma3->currentText(), "");
    tela.GravarConfigClick();
    // ifnull would show a null as "-", so "[][]" says that both columns hold an empty text and not
    // a null.
    EXPECT_EQ(value("select concat('[',ifnull(caixaforma2,'-'),'][',ifnull(caixaforma3,'-'),']') from " +
                    NomeTabelaConfigGrl),
              "[][]");
}

// The areas with inner tabs that open on the first one each time they are entered, and one that
// keeps the tab it was left on.
TEST_F(ConfiguracaoGlobalTest, SomeAreasOpenOnTheirFirstTab)
{
    TConfiguracaoGlobal tela;
    // ("Relatórios" opens on its first tab too, but has only one.)
    for (const char* area :
         {"Contrato", "Oficina", "Micro Local", "Frente de Caixa", "Tarvel", "Financeiro", "Cobrança"}) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(tela.MostrarArea(QString::fromUtf8(area)));
        auto* abas = tela.PgConfig->currentWidget()->findChild<QTabWidget*>();
        ASSERT_TRUE(abas);
        // With a single tab the first and the last would be the same and the check would prove
        // nothing.
        ASSERT_GT(abas->count(), 1);
        abas->setCurrentIndex(abas->count() - 1);
        // Any other area will do; it is needed because the tab is reset on entering, so the area
        // must be left first.
        ASSERT_TRUE(tela.MostrarArea("Angola"));
        ASSERT_TRUE(tela.MostrarArea(QString::fromUtf8(area)));
        // The last area in the list is the exception and stays on the tab it was left on. The same
        // tab widget is used before and after, so the page has to outlive the visit to the other
        // area.
        EXPECT_EQ(abas->currentIndex(), QString(area) == "Cobrança" ? abas->count() - 1 : 0);
    }
}

// The box being typed in is pale yellow and Enter goes on to the next box; in the search box
// Enter searches.
TEST_F(ConfiguracaoGlobalTest, TheFormsColoursAndEnter)
{
    TConfiguracaoGlobal tela;
    // The window has to be shown, since a hidden widget cannot receive the keyboard focus.
    tela.show();
    ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
    auto* titulo = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "titulocaixa"));
    ASSERT_TRUE(titulo);
    // The first colour is the one with the focus and the second the one without; the second must
    // differ, or a box that is always yellow would pass.
    const auto [dentro, fora] = CoresDoFoco(titulo);
    EXPECT_EQ(dentro, CorEntrada);
    EXPECT_NE(fora, CorEntrada);
    // QApplication::focusWidget() reports the focus of the active window, so this one is made
    // active before asking.
    QApplication::setActiveWindow(&tela);
    titulo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), titulo);
    QTest::keyClick(titulo, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), titulo);
    EXPECT_TRUE(tela.EdBusca->isVisibleTo(&tela));
    // In this box the same key runs the search, and its message for a text nobody holds is the
    // proof.
    tela.EdBusca->setFocus();
    tela.EdBusca->setText("nada disso");
    QTest::keyClick(tela.EdBusca, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("não foi encontrado nenhum texto com [nada disso]"));
}

// A choice from the lists of companies and natures of the transfers (seven rows high) goes on to
// the next field; the pet status lists (ten rows) keep the focus.
TEST_F(ConfiguracaoGlobalTest, AChoiceFromSomeListsGoesOnToTheNextField)
{
    TConfiguracaoGlobal tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Two lists of the transfers that move on after a choice and one of the clinic that does not.
    for (const auto& [area, tabela, coluna, avanca] :
         {std::tuple{"Transferência entre empresas", "configgeral", "trnat1", true},
          std::tuple{"Transferência entre empresas", "configgeral", "trempori2", true},
          std::tuple{"Pet clínica", "configpet", "situacaopadrao", false}}) {
        SCOPED_TRACE(coluna);
        ASSERT_TRUE(tela.MostrarArea(QString::fromUtf8(area)));
        auto* lista = qobject_cast<QComboBox*>(tela.Controle(tabela, coluna));
        ASSERT_TRUE(lista);
        // A list whose table is empty gets an item, so that index 0 sent below is a real choice.
        if (lista->count() == 0)
            lista->addItem("OPCAO");
        lista->setFocus();
        // In a list that takes typing the focus may be on the list or on its inner line; both
        // count as being in it.
        const auto naLista = [lista] {
            return QApplication::focusWidget() == lista || QApplication::focusWidget() == lista->lineEdit();
        };
        ASSERT_TRUE(naLista());
        // The height goes together with the behaviour: seven rows for the lists that move on and
        // ten for the one that keeps the focus.
        EXPECT_EQ(lista->maxVisibleItems(), avanca ? 7 : 10);
        // Emitted by hand in place of a user's pick from the open list.
        emit lista->activated(0);
        EXPECT_EQ(naLista(), !avanca);
    }
}

// The areas whose settings stand in a group of their own show its caption.
TEST_F(ConfiguracaoGlobalTest, TheGroupCaptionsOfTheAreas)
{
    // The blanks at both ends of some captions are part of the text and are compared too.
    const std::pair<const char*, const char*> casos[] = {
        {"FTP Antena", " Dados para Transferência de dados entre Empresas via Internet  - Antena "},
        {"Vendedor móvel", "Essas configurações são sincronizadas com todo o sistema"},
        {"Tele Marketing", " Dias para Gerar Pós Venda "},
    };
    TConfiguracaoGlobal tela;
    for (const auto& [area, grupo] : casos) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(tela.MostrarArea(QString::fromUtf8(area)));
        auto* legenda = tela.PgConfig->currentWidget()->findChild<QLabel*>("LbGrupo");
        ASSERT_TRUE(legenda);
        EXPECT_EQ(legenda->text(), QString::fromUtf8(grupo));
    }
}

// The right button on the tool buttons, on a setting's caption and on a list pops the help menu
// up for that control, on the frame and on a page built later alike; F1 in a list opens the
// screen's topic of the general help.
TEST_F(ConfiguracaoGlobalTest, TheHelpOfTheControlsAndOfTheLists)
{
    QMenu menu;
    // The menu and its two actions are reached through a structure shared by the screens. The test
    // puts its own menu there and keeps a copy of the old content.
    ControlesGlobais& controles = ControlesTela();
    const ControlesGlobais anterior = controles;
    controles.CursoMenu = &menu;
    controles.HelpFoco = menu.addAction("Ajuda deste item");
    controles.HelpTotal = menu.addAction("Ajuda geral");
    // Stands in for the help viewer and notes the file and topic of each request, so no viewer has
    // to open.
    AjudaDoTeste ajuda;
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Micro Local"));
    auto* legenda = tela.findChild<QLabel*>("Lb_configgrl_empresalocal");
    auto* forma2 = qobject_cast<QComboBox*>(tela.Controle("configgrl", "caixaforma2"));
    ASSERT_TRUE(legenda && forma2);
    // A hint of its own for the caption, because the menu's first action is compared with the hint
    // of the control clicked.
    legenda->setToolTip("Empresa padrão");
    for (QWidget* controle : {static_cast<QWidget*>(tela.BtSalvar), static_cast<QWidget*>(legenda)}) {
        SCOPED_TRACE(controle->objectName().toStdString());
        // Hidden before each click, so a menu still open from the previous control cannot pass for
        // a new one.
        menu.hide();
        QTest::mousePress(controle, Qt::RightButton);
        QTest::mouseRelease(controle, Qt::RightButton);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(controles.HelpFoco->toolTip(), controle->toolTip());
    }
    EXPECT_TRUE(tela.property("helpFile").toString().endsWith("help/help_nivaro_operacional.chm"));
    menu.hide();
    // Sent once to the list and once to its inner line. Two entries are expected, so each key
    // press opens the topic exactly once.
    QTest::keyClick(forma2, Qt::Key_F1);
    QTest::keyClick(forma2->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(ajuda.abertas, (QStringList{"help_nivaro_operacional.chm:157", "help_nivaro_operacional.chm:157"}));
    // Put back while the test's menu still exists, as the shared structure would otherwise keep
    // pointers to objects that are destroyed at the end of the test.
    controles = anterior;
    EXPECT_TRUE(mensagens->shown.empty());
}

// The company logo goes through the photo service into its row at once, within 300 by 150; the
// Delete button of the logo page clears it.
TEST_F(ConfiguracaoGlobalTest, TheLogoIsStoredAndDeleted)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The photo service is replaced for the test by one that returns a ready picture; the former
    // one is restored at the end.
    auto anterior = TFrmQvFoto::EscolherFoto();
    TFrmQvFoto::EscolherFoto() = [&](const QString&) { return FotoEscolhida{logo, {}, true}; };
    {
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Logomarca"));
        // The choice is written straight to the row: the length is read next with no save in
        // between.
        tela.LocalizarImagem("configgeral", "logomarca");
        EXPECT_GT(count("select length(logomarca) from configgeral"), 100);
        auto* figura = qobject_cast<QLabel*>(tela.Controle("configgeral", "logomarca"));
        ASSERT_TRUE(figura);
        EXPECT_FALSE(figura->pixmap().isNull());
        tela.BtDel->click();
        // Null and zero length both count as a cleared logo, so the check does not depend on which
        // of them the button writes.
        EXPECT_EQ(count("select count(*) from configgeral where logomarca is null or length(logomarca)=0"),
                  1);
    }
    // Above the width limit of 300, with an allowed height.
    QImage largo(400, 100, QImage::Format_RGB32);
    largo.fill(Qt::red);
    TFrmQvFoto::EscolherFoto() = [&](const QString&) { return FotoEscolhida{largo, {}, true}; };
    {
        TConfiguracaoGlobal tela;
        ASSERT_TRUE(tela.MostrarArea("Logomarca"));
        tela.LocalizarImagem("configgeral", "logomarca");
        EXPECT_TRUE(mensagens->saw("largura limite da imagem tem que ser 300 pixels"));
    }
    // Restored after the screens are gone, so later tests get the service they expect.
    TFrmQvFoto::EscolherFoto() = anterior;
}

// The utilities frame's "Configuração" opens this screen through the window registry.
TEST_F(ConfiguracaoGlobalTest, OpensByItsRegisteredName)
{
    RegistrarJanelasAdmin();
    // The module logged into gives the edition word once the screen opens.
    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    const QString sistemaAntes = EstadoVariaveis().SistemaAtivo;
    // The module's last word names the edition. The active edition starts as a different one, so
    // "Producao" at the end can come only from opening the screen.
    EstadoVariaveis().NomeModulo = "NIVARO AEROVO PRODUCAO";
    EstadoVariaveis().SistemaAtivo = "Balcão";
    bool aberta = false;
    dialogos.whenOpened<TConfiguracaoGlobal>([&](TConfiguracaoGlobal& t) {
        aberta = true;
        EXPECT_EQ(t.windowTitle(), " Configuração Global (" + VersaoSistema + ")");
        // The tree has one top-level entry for each area of the catalogue.
        EXPECT_EQ(t.tree->topLevelItemCount(), AreasConfiguracao().size());
        t.reject();
    });
    // Asked before the opening, so a missing registration is told apart from a window that fails
    // to open.
    ASSERT_TRUE(JanelaRegistrada("TConfiguracaoGlobal"));
    AbrirJanela("TConfiguracaoGlobal", "Configuração");
    EXPECT_TRUE(aberta);
    EXPECT_EQ(EstadoVariaveis().SistemaAtivo, "Producao");
    EstadoVariaveis().NomeModulo = moduloAntes;
    EstadoVariaveis().SistemaAtivo = sistemaAntes;
}

// Opened from the utilities frame, the screen's opening is logged; a setting changed on it
// reloads, as it returns, the lists of the options that are on along with the settings, so an
// option switched on takes effect without a new login. A screen left unchanged reloads nothing.
TEST_F(ConfiguracaoGlobalTest, ARegisteredOpeningIsLoggedAndAChangeReloadsTheOptionLists)
{
    RegistrarJanelasAdmin();
    db->exec("delete from cfblob");
    db->exec("insert into cfblob (id_cfblob,principal,secundario,terciario,nome,status) values "
             "(7,'Email','Envio','Anexar PDF','emailpdf','F')");
    // The log goes to one table a month, so its name is worked out from today's date.
    const QString log = NomeTabelaLogDe(DataHoje());
    // The first entry makes sure that this month's table exists before it is counted below.
    GravarLog("Aviso", "a tabela do mês existe");
    // Counts the log lines of this screen's opening by operation and by the end of the detail
    // text.
    const auto aberturasLogadas = [&] {
        return count("select count(*) from " + log +
                     " where operacao='Configuração' and detalhe like '%Configuração Global'");
    };
    // The unchanged round comes first, while the flag is still off in the table; the second round
    // turns it on.
    for (const bool alterar : {false, true}) {
        SCOPED_TRACE(alterar ? "changed" : "unchanged");
        // Emptied in each round, so the option can be in the list afterwards only through a
        // reload.
        EstadoVariaveis().ListaConfigRede.clear();
        const int antes = aberturasLogadas();
        dialogos.whenOpened<TConfiguracaoGlobal>([&](TConfiguracaoGlobal& t) {
            if (alterar) {
                ASSERT_TRUE(t.MostrarArea("Email"));
                const QList<QTreeWidgetItem*> folhas =
                    t.Arvore("Email")->findItems("Anexar PDF", Qt::MatchContains | Qt::MatchRecursive);
                ASSERT_EQ(folhas.size(), 1);
                // Turns the stored flag from 'F' to 'T' and marks the settings as changed, which
                // is what the return from the screen acts on.
                t.AlternarFlag(folhas.first());
            }
            t.reject();
        });
        AbrirJanela("TConfiguracaoGlobal", "Configuração");
        // Compared with the count from before, as earlier runs may have logged openings in the
        // same month.
        EXPECT_EQ(aberturasLogadas(), antes + 1);
        // The option is listed exactly in the round that changed it, which covers both the reload
        // and its absence.
        EXPECT_EQ(EstadoVariaveis().ListaConfigRede.contains("emailpdf"), alterar);
    }
}

} // namespace

namespace {

// The cash-desk paper list offers the active extra prints of the cash desk after its fixed
// papers, and keeps the stored paper selected.
TEST_F(ConfiguracaoGlobalTest, CashDeskPapersOfferTheActiveExtraPrints)
{
    // One active and one inactive print of the cash desk, so the list can be seen to leave out the
    // second.
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('Caixa','Cupom da loja','cupom.fr3','S'),('Caixa','Cupom antigo','velho.fr3','N')");
    // The stored paper is an extra print and not a fixed one: if the list were filled without the
    // extra prints it could not be selected.
    db->exec("update " + NomeTabelaConfigGrl + " set caixapapel='Cupom da loja'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
    auto* papel = qobject_cast<QComboBox*>(tela.Controle("configgrl", "caixapapel"));
    ASSERT_TRUE(papel);
    EXPECT_EQ(papel->currentText(), "Cupom da loja");
    EXPECT_EQ(papel->findText("Cupom antigo"), -1);
    // A fixed paper is present, and further down than the first place.
    EXPECT_GE(papel->findText("BOBINA 10 cm"), 1);
    // A fixed paper can replace the extra one and is saved by its text.
    papel->setCurrentText("A4");
    tela.GravarConfigClick();
    EXPECT_EQ(value("select caixapapel from " + NomeTabelaConfigGrl), "A4");
}

} // namespace

namespace {

// The movement kinds' layouts: all checked while nothing is stored; unchecking one writes at
// once the whole catalogue but that line.
TEST_F(ConfiguracaoGlobalTest, UncheckingALayoutWritesTheRestOfTheCatalogueAtOnce)
{
    // Nothing stored means that nothing has been ruled out yet, which the screen shows as a full
    // set of checks.
    db->exec("update configgeral set TipoImpressao=''");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Movimentação de Estoque"));
    auto* tipos = tela.findChild<QListWidget*>("TipoMovimentacao");
    auto* impressoes = tela.findChild<QListWidget*>("TipoImpressao");
    ASSERT_TRUE(tipos && impressoes);
    // The kind is chosen first, because the layouts and their checks are those of the kind
    // selected on the left.
    tipos->setCurrentRow(tipos->row(tipos->findItems("Venda", Qt::MatchExactly).value(0)));
    auto recibo = impressoes->findItems("Recibo", Qt::MatchExactly);
    ASSERT_EQ(recibo.size(), 1);
    EXPECT_EQ(recibo[0]->checkState(), Qt::Checked);
    // The change of the check is what writes; no save follows before the column is read.
    recibo[0]->setCheckState(Qt::Unchecked);
    const QString gravado = value("select TipoImpressao from configgeral");
    // A stored line is the kind in brackets followed by the layout. The layout "Recibo" goes from
    // one kind and stays in another that has the same name for it.
    EXPECT_FALSE(gravado.contains("[Venda] Recibo"));
    EXPECT_TRUE(gravado.contains("[Venda Consignada] Recibo"));
    // Going from an empty column to the catalogue minus one line shows that the remaining layouts
    // are spelled out, since an empty column would mean all of them again.
    EXPECT_EQ(gravado.split("\r\n").size(), CatalogoImpressao().size() - 1);
}

} // namespace

namespace {

// The workshop forms show the stored ones checked, matched as whole lines, and a check is
// written at once.
TEST_F(ConfiguracaoGlobalTest, WorkshopFormsAreWrittenAtEachCheck)
{
    // One stored form begins with the name of another that is not stored. Looking for the name
    // anywhere in the text would wrongly check "Serviço Aberto".
    db->exec(
        "update configoficina set TipoImpressaoOficina='Serviço Aberto sem Linhas\r\nRecibo de Entrega'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Oficina"));
    auto* marcas = tela.findChild<QListWidget*>("CkImp");
    ASSERT_TRUE(marcas);
    // Finds the form by its exact name in the list and gives the state of its check.
    auto estado = [&](const QString& f) {
        return marcas->findItems(f, Qt::MatchExactly).value(0)->checkState();
    };
    EXPECT_EQ(estado("Serviço Aberto sem Linhas"), Qt::Checked);
    EXPECT_EQ(estado("Serviço Aberto"), Qt::Unchecked);
    marcas->findItems("Serviço Concluído", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    // The column is rewritten and not just added to: "Recibo de Entrega", stored second, now comes
    // first, and the new form is last.
    EXPECT_EQ(value("select TipoImpressaoOficina from configoficina"),
              "Recibo de Entrega\r\nServiço Aberto sem Linhas\r\nServiço Concluído");
}

// On a laptop's screen every caption of every area reads whole on its coloured background: each
// legend is as high as its wrapped lines and as wide as its longest word.
TEST_F(ConfiguracaoGlobalTest, CadaLegendaCabeInteiraNoSeuFundo)
{
    TConfiguracaoGlobal tela;
    // A fixed size, as the wrapping of the captions depends on the width of the window.
    tela.resize(1366, 728);
    tela.show();
    QStringList cortadas;
    for (const QString& area : AreasConfiguracao()) {
        ASSERT_TRUE(tela.MostrarArea(area));
        // Lets the layout of the page just opened settle, since the sizes measured below are set
        // by it.
        QCoreApplication::processEvents();
        QWidget* pagina = tela.PgConfig->currentWidget();
        for (QLabel* legenda : pagina->findChildren<QLabel*>()) {
            // Hidden captions, those without a background of their own and empty ones have nothing
            // that could be cut.
            if (!legenda->isVisible() || !legenda->autoFillBackground() ||
                legenda->text().trimmed().isEmpty())
                continue;
            const QFontMetrics medida(legenda->font());
            // Text wraps between words and not inside them, so the longest word is the least width
            // a caption needs.
            int palavra = 0;
            for (const QString& p : legenda->text().split(' ', Qt::SkipEmptyParts))
                palavra = std::max(palavra, medida.horizontalAdvance(p));
            // The width without the frame and margins, which is the room the text really has.
            const int largura = legenda->contentsRect().width();
            // A wrapped caption needs the height of its lines at the present width, while one that
            // does not wrap needs a single line of its font.
            const int altura =
                legenda->wordWrap() ? legenda->heightForWidth(legenda->width()) : medida.height();
            // Cut captions are gathered with their area, so one run lists them together.
            if (largura < palavra || legenda->height() < altura)
                cortadas << area + ": " + legenda->text();
        }
    }
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join("\n").toStdString();
    tela.hide();
}

// The network, cash-desk, food-service and workstation areas: each setting stands on its area and
// tab with its caption, and a fixed list offers its choices in order.
TEST_F(ConfiguracaoGlobalTest, EachSettingStandsOnItsAreaWithItsCaptionAndList)
{
    // Where a field must stand and what it must show. Leaving out the caption or the list skips
    // that comparison, but the area and the tab are checked for each entry.
    struct Caso
    {
        const char* area;
        const char* aba; // the tab the field stands on; empty: the area's page itself
        const char* tabela;
        const char* coluna;
        const char* legenda; // nullptr: not compared (the field's caption is another's text)
        const char* lista;   // ";"-separated items of a fixed list; nullptr: not a fixed list
    };
    // The leading separator stands for a blank first item, so the cash desk may have no number;
    // the food service's list below has no blank and begins at A0 instead.
    const char* const caixasCaixa = ";A1;A2;A3;A4;A5;A6;A7;A8;A9;B1;B2;B3;B4;B5;B6;B7;B8;B9;C1;C2;C3;C4;C5;C6;C7;C8;"
                                    "C9;D1;D2;D3;D4;D5;D6;D7;D8;D9";
    const char* const caixasTarvel = "A0;A1;A2;A3;A4;A5;A6;A7;A8;A9;B1;B2;B3;B4;B5;B6;B7;B8;B9;C1;C2;C3;C4;C5;C6;C7;C8;"
                                     "C9;D1;D2;D3;D4;D5;D6;D7;D8;D9";
    // Shared by the printing order and the display order, which offer the same choices.
    const char* const ordens = "CRONOLÓGICA;CÓDIGO INTERNO;CÓDIGO DE FÁBRICA;DESCRIÇÃO";
    const Caso casos[] = {
        // The network's general area and its automatic postings.
        {"Geral Rede", "Variavéis Globais", "configpramvex", "jurosmora", "% Juros de Mora dia", nullptr},
        {"Geral Rede", "Variavéis Globais", "configgeral", "FORMATODATA", "Formato da Data", "dd/mm/yy;dd/mm/yyyy"},
        {"Geral Rede", "Variavéis Globais", "configgeral", "metodocustomedio", "Método cálculo custo médio",
         "Aritmética;Ponderada"},
        {"Geral Rede", "Baixa Automática Tarifa", "configpramvex", "baixacentroresultadotarifa", nullptr, nullptr},
        {"Geral Rede", "Baixa Automática Tarifa", "configpramvex", "baixaplanocontatarifa", nullptr, nullptr},
        {"Geral Rede", "Baixa Automática Juros pago pelo cliente", "configpramvex", "baixacentroresultadojuros",
         nullptr, nullptr},
        {"Geral Rede", "Baixa Automática Juros pago pelo cliente", "configpramvex", "baixaplanocontajuros", nullptr,
         nullptr},
        {"Geral Rede", "Taxa cartão de crédito lançamento automático", "configpramvex", "cartaoprincipal", nullptr,
         nullptr},
        {"Geral Rede", "Taxa cartão de crédito lançamento automático", "configpramvex", "cartaosecundario", nullptr,
         nullptr},
        {"Geral Rede", "Vida do cliente", "configpramvex", "VendaContaCliente", "Conta de Depósito", nullptr},
        {"Geral Rede", "Vida do cliente", "configgrl", "vidaimpressorafatura", nullptr, nullptr},
        {"Geral Rede", "Vida do cliente", "configgrl", "vidaimpressoracarne", nullptr, nullptr},
        {"Geral Rede", "Vida do cliente", "configgrl", "vidaimpressoracontrato", nullptr, nullptr},
        {"Geral Rede", "Vida do cliente", "configgrl", "vidaimpressoraboleto", nullptr, nullptr},
        {"Geral Rede", "Vida do cliente", "configgrl", "vidaimpressoracomprovante", nullptr, nullptr},
        // Other network areas.
        {"Clínica", "Geral", "configgeral", "tipoclinica", "Tipo de Clínica", "Dentária;Estética;Geral;Médica;Psicologia"},
        {"Oficina", "Localizar Ordem de serviço", "configoficina", "pesquisacampofoco",
         "Campo que deve ser focado na abertura", "Cliente;Numero;NF;Placa"},
        {"Pet clínica", "Texto de atestado e termo de responsabilidade", "configpet",
         "textoresponsabilidadeinternacao", nullptr, nullptr},
        {"Pet clínica", "Texto de atestado e termo de responsabilidade", "configpet", "textoeutanasia", nullptr, nullptr},
        {"Pet clínica", "Texto de atestado e termo de responsabilidade", "configpet", "textoatestadocomparecimento",
         nullptr, nullptr},
        {"Pet clínica", "Texto de atestado e termo de responsabilidade", "configpet", "textorequisicaodeexame", nullptr,
         nullptr},
        {"Pet clínica", "Texto de atestado e termo de responsabilidade", "configpet", "textorelatoriomedico", nullptr,
         nullptr},
        {"Pet clínica", "Hemograma Canino", "configpet", "hemocaoreferitrocitos", nullptr, nullptr},
        {"Pet clínica", "Hemograma Canino", "configpet", "hemocaorefhemacias", nullptr, nullptr},
        {"Pet clínica", "Hemograma Felino", "configpet", "HemoGatoRefhematocrito", nullptr, nullptr},
        {"Pet clínica", "Hemograma Felino", "configpet", "hemogatoreflinfocitosatipicos", nullptr, nullptr},
        {"Pet clínica", "Bioquimica Sanguinea Canino", "configpet", "BioCaoRefbilirrubinadiret", nullptr, nullptr},
        {"Pet clínica", "Bioquimica Sanguinea Canino", "configpet", "biocaorefast", nullptr, nullptr},
        {"Pet clínica", "Bioquimica Sanguinea Felino", "configpet", "BiogatoRefpotassio", nullptr, nullptr},
        {"Pet clínica", "Bioquimica Sanguinea Felino", "configpet", "biogatorefalt", nullptr, nullptr},
        {"Produção", "Parametros", "configproducao", "titulo01", " Título 01", nullptr},
        {"Produção", "Parametros", "configproducao", "Titulo09", " Título 09", nullptr},
        {"Produção", "Parametros", "configproducao", "titulo10", " Título 10", nullptr},
        {"Produção", "Parametros", "configproducao", "Titulo12", " Título 12", nullptr},
        {"Cliente", "", "configtablet", "vidaextratopapel", "Tipo do Papel extrato na vida do cliente",
         "BEMATECH - MP20CI;BEMATECH - MP20MI;Bematech - MP2100TH;Bematech - MP2500TH;Bematech - MP4200TH;"
         "BEMATECH - TERMICA;BOBINA 7 cm;EPSON TM-T20;EPSON TM-T81;Genérica;Papel de cartão de crédito"},
        {"Email", "", "configgeral", "emailprotocolossl", "Protocolo SSL",
         "Não usar;Implicit (TLS Connection);Explicit (STARTTLS)"},
        {"Imposto", "", "configsped", "lb_uea", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_fmpes", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_creditoestimulo", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_fti", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_ext01", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_ext08", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_li", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_armazenagem", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_tfc", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_gru", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_juroscartacredito", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_diferfreteinternacional", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_transportelocal", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_desembaracoaduaneiro", nullptr, nullptr},
        {"Imposto", "", "configsped", "lb_fininp", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_uea", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_fmpes", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_creditoestimulo", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_fti", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_ext01", nullptr, nullptr},
        {"Imposto", "", "configsped", "per_ext04", nullptr, nullptr},
        {"Movimentação de Estoque", "Impressão e Conversão", "configgeral", "impressaopadraomovimento",
         "Impressão padrão direto na impressora na movimentação de estoque", nullptr},
        {"Movimentação de Estoque", "Impressão e Conversão", "configgeral", "tipoordenacao", "Tipo de Ordenação",
         "[Documento] (Crescente);[Documento] (Decrescente);[Data] (Crescente);[Data] (Decrescente);"
         "[Usuário] (Crescente);[Usuário] (Decrescente);[Funcionário] (Crescente);[Funcionário] (Decrescente);"
         "[Cliente] (Crescente);[Cliente] (Decrescente);[N. Fiscal] (Crescente);[N. Fiscal] (Decrescente);"
         "[Cupom] (Crescente);[Cupom] (Decrescente);[Objeto] (Crescente);[Objeto] (Decrescente);"
         "[Total] (Crescente);[Total] (Decrescente)"},
        {"Relatórios", "Baixa Automática em Extrato por Vendedor", "configdolmex", "ajustecustoprincipal", nullptr,
         nullptr},
        {"Relatórios", "Baixa Automática em Extrato por Vendedor", "configdolmex", "ajustecustosecundario", nullptr,
         nullptr},
        {"Relatórios", "Baixa Automática em Extrato por Vendedor", "configdolmex", "ajusteformapagamento", nullptr,
         nullptr},
        {"Relatórios", "Baixa Automática em Extrato por Vendedor", "configdolmex", "ajustecontacorrente", nullptr,
         nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "cidadeempresa", nullptr, nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "FaxEstado", "Fax (DDD+Num)", nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "atividade", "Código da Atividade (DMS)", nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "CodigoConvenio", nullptr, nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "CodigoNatureza", nullptr, nullptr},
        {"Sped, Sintegra e DMS", "", "configgeral", "CodigoArquivo", nullptr, nullptr},
        {"Sped Fiscal dados contador", "", "configsped", "spedcontadorcomplemento", nullptr, nullptr},
        {"Sped Fiscal dados contador", "", "configsped", "spedcontadorcidadecodigo", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trempori3", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trempdes3", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trnat3", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trempori4", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trempdes4", nullptr, nullptr},
        {"Transferência entre empresas", "", "configgeral", "trnat4", nullptr, nullptr},
        // This workstation's areas.
        {"Micro Local", "Empresa Padrão", "configgrl", "numerocaixa", "Número da Máquina", nullptr},
        {"Frente de Caixa", "Caixa", "configgrl", "tipocaixa", "Perfil da loja", "Loja;Mercado;Padaria;Pet shop"},
        {"Frente de Caixa", "Caixa", "configgrl", "numerocaixa", "Número do Caixa / Número da Máquina", caixasCaixa},
        {"Frente de Caixa", "Caixa", "configgrl", "modelodocfiscalcx", "Perfil Fiscal (SAT ou NFCe)", ";NFCe;SAT-CFe"},
        {"Frente de Caixa", "Balcão", "configgrl", "EnviarCaixaPapel", "Tipo do Papel no Balcão enviar para o caixa",
         "A4;A5;Bematech - MP20CI;Bematech - MP20MI;Bematech - MP4200;Bematech - MP4200 (total ítem);Bobina;"
         "Bobina 12 cm;Bobina 12 cm com localização;Bobina 12 cm sem código de barra;Bobina 16 cm;Bobina 7 cm;"
         "Bobina térmica 48 colunas;Bobina térmica Fr3;Carta;Carta rapido;Carta rapido comprimido;"
         "Especial com dolar;Nota balcão Fr3;Personalizado"},
        {"Frente de Caixa", "Outros", "configgrl", "ordemimpressao", "Ordem de impressao nota simples", ordens},
        {"Frente de Caixa", "Outros", "configgrl", "ORDEMPRODUTOS", "Ordem de exibicão em tela", ordens},
        {"Frente de Caixa", "Impressão", "configgrl", "CaixaPapelOrdemServico",
         "Tipo de impressão na captura da O.S. pelo caixa", ";Bobina Térmica FastReport"},
        {"Tarvel", "Rede", "zuvizorureriv", "TarvelOrdemProdutos", "Ordem de Exibicão em Tela", "codigo;descricao;recno"},
        {"Tarvel", "Balcão", "configgrl", "gourmetbalcaopapel", "Tipo de Impressão no Balcão",
         ";Ingresso;BEMATECH - MP20MI;EPSON TM-T81;Genérica;Bematech - MP2100TH;Bematech - MP2500TH;"
         "Bematech - MP4000TH;Bematech - MP4200TH;Térmica Fast"},
        {"Tarvel", "Balcão", "configgrl", "msgbalcao01", "Msg rodapé nota venda e ingresso", nullptr},
        {"Tarvel", "Balcão", "configgrl", "msgbalcao03", "Msg rodapé nota venda e ingresso", nullptr},
        {"Tarvel", "Fast Food", "configgrl", "caixaviasvenda", "Número de vias na impressão caixa", nullptr},
        {"Tarvel", "Fast Food", "configgrl", "gourmetfastfoodpapel", "Tipo de impressora",
         ";BEMATECH - MP20MI;EPSON TM-T81;Bematech - MP2100TH;Bematech - MP2500TH;Bematech - MP4000TH;"
         "Bematech - MP4200TH;Térmica Fast"},
        {"Tarvel", "Fast Food", "configgrl", "msgfast02", "Mensagens rodapé nota de venda", nullptr},
        {"Tarvel", "Pré-conta", "configgrl", "precontapapel", "Tipo Impressora Pré-Conta",
         "Bematech - MP20MI;Bematech - MP2100TH;Bematech - MP2500TH;Bematech - MP4000TH;Bematech - MP4200TH;"
         "Cartão de crédito;EPSON TM-T20;EPSON TM-T81;Genérica;Laser ou Deskjet;Lx 300;Procomp;Procomp DOS;"
         "Térmica com endereço;Térmica Fast"},
        {"Tarvel", "Pré-conta", "configgrl", "portaimpressoramp4000", "Porta Imp", "LPT1;COM1;COM2;COM3;COM4;COM5;USB"},
        {"Tarvel", "Pré-conta", "configgrl", "msgpreconta03", "Mensagens rodapé nota da pré conta", nullptr},
        {"Tarvel", "Delivery", "configgrl", "deliverymodelo", "Modelo de impressão", "Nivaro;Simplificado;Térmica"},
        {"Tarvel", "Delivery", "configgrl", "gourmetviasdelivery", "Vias Imp Delivery", nullptr},
        {"Tarvel", "Delivery", "configgrl", "deliverypapel", "Tipo Impressora nota motoboy",
         "Bematech - MP20MI;Bematech - MP2100TH;Bematech - MP2500TH;Bematech - MP4000TH;Bematech - MP4200TH;"
         "EPSON TM-T20;EPSON TM-T81;Genérica;Laser ou Deskjet;Lx 300"},
        {"Tarvel", "Delivery", "configgrl", "msgdelivery01", "Mensagens rodapé nota para motoboy", nullptr},
        {"Tarvel", "Delivery", "configgrl", "Deliverytipopreco", "Tipo preço usar",
         "Promocao;PromocaoRevenda;Revenda;Venda"},
        {"Tarvel", "Geral", "configgrl", "formapagamentoassinatura",
         "Forma de Pagamento Conta Assinada para Acerto Posterior", nullptr},
        {"Tarvel", "Geral", "configgrl", "microterminal", "Modelo micro terminal",
         "Wilbor RS485;Wilbor TCP-IP;Passo TR100;Indefinido;Gertec GE750;Gertec GE760;Gertec MT720;Gertec MT740;"},
        {"Tarvel", "Geral", "configgrl", "microterminalqtde", "Terminal Qtde", nullptr},
        {"Tarvel", "Geral", "configgrl", "microterminaltimeout", "Time Out ", nullptr},
        {"Tarvel", "Geral", "configgrl", "caixacliente", "Cliente Padrão", nullptr},
        {"Tarvel", "Geral", "configgrl", "gourmetperfil", "Perfil do Dezoviv", "Loja;Restaurante;Bar;Caféteria;Lanchonete"},
        {"Tarvel", "Geral", "configgrl", "gourmetmesafixa", "Exibir unicamente a mesa", nullptr},
        {"Tarvel", "Geral", "configgrl", "numerocaixa", "Número do Caixa", caixasTarvel},
        {"Tarvel", "Geral", "configgrl", "forcarimpressao", "Tempo Forçar impressão (segundos)", nullptr},
        {"Tarvel", "Geral", "configgrl", "gourmetsubgrupotela",
         "Sub grupo para exibição de itens na tela de preparação pela cozinha", nullptr},
        {"Tarvel", "Geral", "configgrl", "impressorapadraolocal", "Impressora Padrão Local", nullptr},
        {"Tarvel", "Tarvel móvel", "configtablet", "pizzasubgrupo", "Sub grupo para lançamento de pizza ", nullptr},
        {"Backup Programado", "", "configgrl", "ultimobackup", "Data / Hora do último Backup", nullptr},
        {"FTP Antena", "", "configgrl", "filialftp", "Nome da Empresa Filial", nullptr},
        {"Revenda", "", "configgrl", "revendaemail", "E-mail (se tiver):", nullptr},
        // The devices.
        {"Balança", "", "configgrl", "balanca", "Modelo da balança",
         ";C&F P15;Elgin Genérica;Filizola BP15;Filizola BPS15;Filizola Genérica;Filizola MF-C 30;"
         "LucasTec Genérica;Magellan Genérica;Magna Genérica;Toledo;Toledo Genérica;Toledo Prix 3;"
         "Toledo Prix 4;Urano Genérica"},
        {"Balança", "", "configgrl", "codigofilizola",
         " Todo código que tiver esse começo é produto usado em Balança Filizola", nullptr},
        {"Balança", "", "configgrl", "codigotoledo",
         " Todo código que tiver esse começo é produto usado em Balança Toledo", nullptr},
        {"Balança", "", "configgrl", "codigopesagemautomatico",
         "Código do Produto lançado automático em qualquer pesagem", nullptr},
        {"Leitor Serial", "", "configgrl", "leitorserial", nullptr, ";Symbol LS7708"},
        {"Leitor Serial", "", "configgrl", "leitorporta", nullptr, "com1;com2;com3;com4;com5"},
        {"Leitor Serial", "", "configgrl", "leitorbaudrate", nullptr,
         "1200;2400;4800;9600;14400;19200;38400;56000;57600"},
        {"Leitor Serial", "", "configgrl", "leitordatabits", nullptr, "5;6;7;8"},
        {"Leitor Serial", "", "configgrl", "leitorstopbits", nullptr, "1;1,5;2"},
        {"Leitor Serial", "", "configgrl", "leitorparity", nullptr, "None;Odd;Even;Mark;Space"},
        {"TEF", "", "configgrl", "viatef", "Quantidade de Vias", "1;2"},
        {"TEF", "", "configgrl", "linhastef", "Quantidade de linhas pra impressão simultânea no TEF", nullptr},
        {"TEF", "", "configgrl", "redescartoestef", "Rede dos cartões [preencha entre virgulas]", nullptr},
    };
    TConfiguracaoGlobal tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.area) + " / " + c.coluna);
        ASSERT_TRUE(tela.MostrarArea(c.area));
        QWidget* pagina = tela.PgConfig->currentWidget();
        // The area in front decides which widget is meant. The column numerocaixa appears in three
        // areas with three different captions, in one of them without a fixed list and in the
        // other two with different ones.
        QWidget* w = tela.Controle(c.tabela, c.coluna);
        ASSERT_TRUE(w && pagina->isAncestorOf(w));
        QString aba;
        // Climbs from the control towards the page and stops at the first tab found, the innermost
        // one. A tab's page has the stacked widget as parent and the tab widget as grandparent,
        // hence the two steps up. A control outside any tab leaves the name empty.
        for (QWidget* p = w->parentWidget(); p && p != pagina && aba.isEmpty(); p = p->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (abas->indexOf(p) >= 0)
                    aba = abas->tabText(abas->indexOf(p));
        EXPECT_EQ(aba, c.aba);
        if (c.legenda) {
            // findChild compares names exactly, so the column must be spelled here as in the
            // caption's object name, capitals included.
            auto* legenda = pagina->findChild<QLabel*>(QString("Lb_") + c.tabela + "_" + c.coluna);
            ASSERT_TRUE(legenda);
            EXPECT_EQ(legenda->text(), c.legenda);
        }
        if (c.lista) {
            auto* lista = qobject_cast<QComboBox*>(w);
            ASSERT_TRUE(lista);
            QStringList itens;
            // The items are joined in their order, so a missing item, an extra one and a changed
            // order are all noticed. A separator at the start or end of the expected text stands
            // for a blank item there.
            for (int i = 0; i < lista->count(); ++i)
                itens << lista->itemText(i);
            EXPECT_EQ(itens.join(';'), c.lista);
        }
    }
}

// One column shown on two areas shows one value; the import costs' percentages carry the names
// the shop gave the costs; the lists drawn from other tables hold their rows; the movement
// screen's direct print offers the active extra prints of the stock first.
TEST_F(ConfiguracaoGlobalTest, SharedColumnsCostNamesAndTheDirectPrintList)
{
    // One cost has a name given by the shop and the other has none, for the two ways a percentage
    // gets its caption.
    db->exec("update configsped set lb_ext01='Taxa do porto', lb_ext02=''");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('estoque','Romaneio','romaneio.fr3','S'),('estoque','Antigo','antigo.fr3','N')");
    TConfiguracaoGlobal tela;

    ASSERT_TRUE(tela.MostrarArea("Tarvel"));
    auto* vias = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "caixaviasvenda"));
    ASSERT_TRUE(vias);
    vias->clear();
    // Typed on one area and not saved: the other area has to take it from the pending settings.
    QTest::keyClicks(vias, "3");
    ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
    auto* viasCaixa = qobject_cast<QLineEdit*>(tela.Controle("configgrl", "caixaviasvenda"));
    // Two different widgets for the same column. The text would match trivially if Controle had
    // returned the first one again.
    ASSERT_TRUE(viasCaixa && viasCaixa != vias);
    EXPECT_EQ(viasCaixa->text(), "3");

    ASSERT_TRUE(tela.MostrarArea("Imposto"));
    QWidget* pagina = tela.PgConfig->currentWidget();
    // Gives a marker text when the caption is not found, so the failure shows that instead of
    // ending in a null pointer.
    const auto legenda = [&](const char* coluna) {
        auto* l = pagina->findChild<QLabel*>(QString("Lb_configsped_") + coluna);
        return l ? l->text() : QString("(sem legenda)");
    };
    EXPECT_EQ(legenda("per_ext01"), "Taxa do porto");
    EXPECT_EQ(legenda("per_ext02"), "% Extra 2") << "an emptied name keeps the field's caption";
    // A name changed and saved captions its percentage at once.
    auto* nome = qobject_cast<QLineEdit*>(tela.Controle("configsped", "lb_ext02"));
    ASSERT_TRUE(nome);
    // The name's field is empty, so there is no text to select first.
    QTest::keyClicks(nome, "Capatazia");
    // Given a value that the save accepts, as a refusal would keep the new name from being
    // written.
    tela.Dados().Alterar("configgeral", "metodoaproximacao", "T");
    tela.GravarConfigClick();
    ASSERT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
    // The page has stayed open, so the caption was refreshed by the save and not by entering the
    // area again.
    EXPECT_EQ(legenda("per_ext02"), "Capatazia");

    // The payables' default supplier is chosen among the suppliers.
    tabelas({"fornec"});
    // Inserted after the screen was made and before its area is opened for the first time, so the
    // list must be read no earlier than that.
    db->exec("insert into fornec (fantasia) values ('DISTRIBUIDORA SUL')");
    ASSERT_TRUE(tela.MostrarArea("Financeiro"));
    auto* fornecedor = qobject_cast<QComboBox*>(tela.Controle("configpramvex", "clientedefaultp"));
    ASSERT_TRUE(fornecedor);
    QStringList fornecedores;
    for (int i = 0; i < fornecedor->count(); ++i)
        fornecedores << fornecedor->itemText(i);
    EXPECT_TRUE(fornecedores.contains("DISTRIBUIDORA SUL")) << fornecedores.join(";").toStdString();
    // The lists of the other tables are filled too: the open accounts, not the inactive ones.
    db->exec("delete from conta");
    // One open account, one inactive and one of the kind 'I'. The list offers the first alone of
    // the three, as the search window of the sale's account does.
    db->exec("insert into conta (clienteconta,tipo,ativa) values ('CAIXA LOJA','C','S'),('ANTIGA','C','N'),"
             "('INTERNA','I','S')");
    ASSERT_TRUE(tela.MostrarArea("Boleto bancário"));
    auto* conta = qobject_cast<QComboBox*>(tela.Controle("configpramvex", "boletocontacorrente"));
    ASSERT_TRUE(conta);
    QStringList contas;
    for (int i = 0; i < conta->count(); ++i)
        contas << conta->itemText(i);
    EXPECT_TRUE(contas.contains("CAIXA LOJA")) << contas.join(";").toStdString();
    EXPECT_FALSE(contas.contains("ANTIGA"));
    EXPECT_FALSE(contas.contains("INTERNA"));

    ASSERT_TRUE(tela.MostrarArea("Movimentação de Estoque"));
    auto* direta = qobject_cast<QComboBox*>(tela.Controle("configgeral", "impressaopadraomovimento"));
    ASSERT_TRUE(direta);
    QStringList itens;
    for (int i = 0; i < direta->count(); ++i)
        itens << direta->itemText(i);
    ASSERT_FALSE(itens.isEmpty());
    // The active extra print comes before the fixed layouts.
    EXPECT_EQ(itens.first(), "Romaneio");
    EXPECT_FALSE(itens.contains("Antigo")) << "an inactive extra print is not offered";
    EXPECT_TRUE(itens.contains("Nota Simples A4 com Foto"));
    // The name also begins a longer layout's name, and it must still appear once as an item of its
    // own.
    EXPECT_EQ(itens.count("Nota Simples A4"), 1);
    direta->setCurrentText("Romaneio");
    tela.GravarConfigClick();
    EXPECT_EQ(value("select impressaopadraomovimento from configgeral"), "Romaneio");
}

// The workshop's kind: the stored kind selects its button on entering the area, a click writes
// the kind at once (no "Salvar"), and a kind none of the seven holds selects none.
TEST_F(ConfiguracaoGlobalTest, TheWorkshopKindIsChosenByItsButtonsAndWrittenAtOnce)
{
    // One of the kinds in the middle of the list, so a screen that simply checked the first button
    // would fail.
    db->exec("update configoficina set tipooficina='FAX'");
    TConfiguracaoGlobal tela;
    ASSERT_TRUE(tela.MostrarArea("Oficina"));
    QWidget* pagina = tela.PgConfig->currentWidget();
    // The buttons are named after the value they store, not after their caption.
    const auto botao = [&](const char* tipo) {
        return pagina->findChild<QRadioButton*>(QString("CkOficina_") + tipo);
    };
    struct Tipo
    {
        const char* valor;
        const char* legenda;
    };
    for (const Tipo& t : {Tipo{"VEICULO", "Mecânica de Autos"}, Tipo{"IMPRESSORA", "Impressora"},
                          Tipo{"INFORMATICA", "Informática"}, Tipo{"CELULAR", "Celular"},
                          Tipo{"FAX", "Fax e Copiadoras"}, Tipo{"MOTO", "Mecânica de Motos"},
                          Tipo{"REFRIGERACAO", "Refrigeração"}}) {
        QRadioButton* b = botao(t.valor);
        ASSERT_TRUE(b) << t.valor;
        EXPECT_EQ(b->text(), t.legenda);
        // In the same loop the stored kind's button must be on and the other six off.
        EXPECT_EQ(b->isChecked(), QString(t.valor) == "FAX") << t.valor;
    }
    // The click alone writes the kind, as the table is read straight after it.
    botao("MOTO")->click();
    EXPECT_EQ(value("select tipooficina from configoficina"), "MOTO");
    EXPECT_TRUE(botao("MOTO")->isChecked());


    // A value that has no button, stored directly. A second screen is made because the first has
    // already read the row.
    db->exec("update configoficina set tipooficina='BARCO'");
    TConfiguracaoGlobal outra;
    ASSERT_TRUE(outra.MostrarArea("Oficina"));
    // The unknown kind is kept as it is in the data and not replaced by one of the seven.
    EXPECT_EQ(outra.Dados().Valor("configoficina", "tipooficina"), "BARCO");
    // Counted so that the loop cannot pass without having met a button.
    int botoes = 0;
    for (QRadioButton* b : outra.PgConfig->currentWidget()->findChildren<QRadioButton*>())
        if (b->objectName().startsWith("CkOficina_")) {
            ++botoes;
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
    EXPECT_EQ(botoes, 7);
}

// The customer and nature search windows offer their table for editing (under the registry's
// right, which the window names when the user holds it and the editor asks when not); the other
// windows do not.
TEST_F(ConfiguracaoGlobalTest, TheCustomerAndNatureWindowsOfferTheirTableUnderItsRight)
{
    // One lookup button, the right the user holds, and what the window's editing button must then
    // look like.
    struct Caso
    {
        const char* area;
        const char* coluna;
        const char* direito; // held by the user; empty: none
        bool edita;
        const char* dica; // the editing button's hint; nullptr: not compared
    };
    // The first two cases differ only in the right: the button is enabled in both, since the
    // refusal is left to the editor. The last shows that holding the customers' right does not
    // open the salespeople's table, whose button stays disabled.
    const Caso casos[] = {
        {"Frente de Caixa", "caixacliente", "aeivercliente", true, "Clientes"},
        {"Frente de Caixa", "caixacliente", "", true, nullptr},
        {"Nota Fiscal eletrônica e Consumidor", "caixacfopnfcecab", "vernatureza", true, "Natureza da Operação"},
        {"Frente de Caixa", "caixavendedor", "aeivercliente", false, "Acesso a Tabela"},
    };
    // The user's rights are shared by the session; they are kept here and put back after the loop.
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    TConfiguracaoGlobal tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.direito);
        // Set before the click, because the window looks at the rights as it opens.
        EstadoVariaveis().ListaDireitos = *c.direito ? QStringList{c.direito} : QStringList{};
        ASSERT_TRUE(tela.MostrarArea(c.area));
        auto* captura = tela.PgConfig->currentWidget()->findChild<QToolButton*>(QString("Captura_") + c.coluna);
        ASSERT_TRUE(captura);
        bool aberta = false, edita = false;
        QString dica;
        // The state of the button is copied out while the window is open, as it cannot be asked
        // for after the window has gone; the checks follow the click.
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            aberta = true;
            edita = f.BtEditar->isEnabled();
            dica = f.BtEditar->toolTip();
            f.reject();
        });
        captura->click();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(edita, c.edita);
        if (c.dica) {
            EXPECT_EQ(dica, c.dica);
        }
    }
    // Put back so that the windows opened by later tests find the rights they had.
    EstadoVariaveis().ListaDireitos = direitos;
}
} // namespace
