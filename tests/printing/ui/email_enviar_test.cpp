/*
 * Follows a report or a free message on its way to becoming an e-mail: proposed addresses, contact
 * searches, account settings, the checks before a send, the page with its pictures, and the
 * window's panels. The fixture fills the tables, points the internet probe at a local socket and
 * gives the sender the test authority, so sends run against a local SMTP server. Tests and windows
 * exchange data through shared state such as PastaSistema, EstadoVariaveis, ClienteEmFoco and
 * FormEmailEnviar, set before the step that reads it. Windows opened by a routine under test are
 * driven by callbacks registered with dialogos beforehand.
 */
#include "core/core_db_fixture.h"
#include "core/db/query_routines.h"
#include "core/net/servicos_rede.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/progress_service.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/email_sender.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace smtp_teste;

namespace {

// SetUp and TearDown mirror each other: the network services, the default authority file, the
// customer in focus and the system folder are process-wide, so what a test leaves in them has to
// go before the next one runs.
class EmailEnviarTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be checked
        // here before the database is touched.
        if (IsSkipped())
            return;
        tabelas({"configgeral", "cfblob", "email", "atendcli", "concluid", "contador", "cliente", "contat",
                 "vendedor", "revenda", "indica", "clipot", "fornec", "amigos"});
        criarTabelaLog();
        QDir().mkpath(PastaSistema);
        // The internet probe reaches a local peer: its listening socket accepts the connection.
        RestaurarServicosRede();
        // No port is given, so the system picks a free one, and serverPort() passes it on to the
        // probe.
        ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = sonda.serverPort();
        AssinaturaEmailUsuario = "ana@exemplo.com.br";
        TipoUsuarioAtivo = "SUPERVISOR";
        // The test server's certificate is signed by this authority, so the sender needs the file
        // to accept the server in a STARTTLS session.
        TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
        // The rows cover the cases the tests rely on: a customer with an address, a seller and an
        // indicator, one with none of them, and one with a seller but no address of its own. Of
        // the two contacts of MARIA SILVA, one has no address.
        db->exec("insert into cliente (fantasia,email,vendedor,indicacao) values "
                 "('MARIA SILVA','Maria@Exemplo.com.br','JOAO','DR PAULO'),('SEM EMAIL','','',''),"
                 "('ZECA','','JOAO','')");
        db->exec("insert into vendedor (nome,email) values ('JOAO','joao@exemplo.com.br')");
        db->exec("insert into contat (fantasia,contato,setor,email) values "
                 "('MARIA SILVA','PEDRO','COMPRAS','pedro@exemplo.com.br'),('MARIA SILVA','LIA','RH','')");
        db->exec("insert into indica (indicacao,email) values ('DR PAULO','paulo@exemplo.com.br')");
        db->exec("insert into clipot (fantasia,email,vendedor,indicacao) values "
                 "('NOVO CLIENTE','novo@exemplo.com.br','','')");
        db->exec("insert into fornec (fantasia,email) values ('DISTRIBUIDORA','vendas@distrib.com.br')");
    }
    void TearDown() override
    {
        TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
        ClienteEmFoco.clear();
        VendedorDocumento.clear();
        // Pages, pictures and PDFs written by a test go with the folder, so an old pdfrel.pdf
        // cannot be attached in the next test.
        QDir(PastaSistema).removeRecursively();
        RestaurarServicosRede();
        CoreDbTest::TearDown();
    }

    // Listens for the whole test; closing it is how a test simulates a lost connection.
    QTcpServer sonda;

    Certificados certificados;
    ScopedScriptedProgress progresso;
};

} // namespace

TEST_F(EmailEnviarTest, ProposesTheAddressesOfTheCustomerInFocusItsPeopleOrTheProspectOrSupplier)
{
    // The seller passed in comes first, then the customer's own address in lower case, the seller
    // from the customer's record, the contacts and the indicator. JOAO appears twice because the
    // two roles are listed apart, and LIA is left out for having no address.
    EXPECT_EQ(PropostasEmail("MARIA SILVA", "JOAO"),
              (QStringList{"Joao [vendedor associado] < joao@exemplo.com.br >",
                           "Maria Silva [email principal] < maria@exemplo.com.br >",
                           "Joao [vendedor cad cliente] < joao@exemplo.com.br >",
                           "Pedro - Compras [Contato Cliente] < pedro@exemplo.com.br >",
                           "Dr Paulo [Indicador] < paulo@exemplo.com.br >"}));
    EXPECT_TRUE(PropostasEmail("SEM EMAIL", "").isEmpty());
    // A customer without an address still yields its seller's.
    EXPECT_EQ(PropostasEmail("ZECA", ""), QStringList{"Joao [vendedor cad cliente] < joao@exemplo.com.br >"});
    EXPECT_EQ(PropostasEmail("NOVO CLIENTE", ""),
              QStringList{"Novo Cliente [email principal] < novo@exemplo.com.br >"});
    EXPECT_EQ(PropostasEmail("DISTRIBUIDORA", ""),
              QStringList{"Distribuidora [email principal] < vendas@distrib.com.br >"});
    EXPECT_EQ(PropostasEmail("O'NEIL", ""), QStringList{}); // a quote in a name is only a name

    EXPECT_EQ(EnderecoDaProposta("Joao [vendedor] < joao@x.com >"), " joao@x.com ");
    EXPECT_EQ(AcrescentarEndereco("", " joao@x.com "), " joao@x.com ");
    EXPECT_EQ(AcrescentarEndereco(" a@x.com ", "b@x.com"), "a@x.com;b@x.com");
}

TEST_F(EmailEnviarTest, ContactListsSearchByTheTypedBeginningOnly)
{
    Dataset ds(&QvDbGlobal().Rede);
    // The search ignores case, so "ma" finds MARIA SILVA.
    ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, SqlListaContatos("cliente", "ma")));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName("fantasia").asString(), "MARIA SILVA");
    // Quotes and wildcards of the search box never reach the statement as syntax.
    ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, SqlListaContatos("cliente", "x' or '1'='1")));
    EXPECT_EQ(ds.recordCount(), 0);
    // "_" is a letter of the name typed, as in the system's other searches ("%", like the
    // apostrophe, is taken out of typed texts before any search).
    db->exec("insert into fornec (fantasia,email) values ('A_Z','e@f.com'),('ABZ','g@h.com'),"
             "('50% DESCONTO','a@b.com')");
    // "A_" must find A_Z and not ABZ, which it would if the underscore matched any letter. "%50"
    // loses its percent sign and searches for "50", which finds the name beginning with it.
    for (const auto& [pesquisa, achado] : {std::pair{"A_", "A_Z"}, std::pair{"a_z", "A_Z"},
                                           std::pair{"AB", "ABZ"}, std::pair{"%50", "50% DESCONTO"}}) {
        ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, SqlListaContatos("fornec", pesquisa)));
        EXPECT_EQ(ds.recordCount(), 1) << pesquisa;
        EXPECT_EQ(ds.fieldByName("fantasia").asString(), achado);
    }
    // An empty search lists the whole table, while an unknown list name yields an empty statement.
    ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, SqlListaContatos("fornec", "")));
    EXPECT_EQ(ds.recordCount(), count("select count(*) from fornec"));
    EXPECT_TRUE(SqlListaContatos("desconhecido", "a").isEmpty());
}

TEST_F(EmailEnviarTest, SettingsAreStoredAsTypedAndAnEmptyPortBecomes25)
{
    // Reading the settings also writes the default port back to the table, as the next check
    // shows. This must run before the save below, which stores another port.
    EXPECT_EQ(AssimilaConfigEmail().porta, "25");
    EXPECT_EQ(value("select emailporta from configgeral"), "25");
    // The quote and the backslash in the password have to come back unchanged, which fails if the
    // statement is built without escaping them.
    ASSERT_TRUE(GravarConfigEmail({"loja@x.com", "s'e\\gredo", "smtp.x.com", "587", "Explicit (STARTTLS)"}));
    const ContaEmail c = AssimilaConfigEmail();
    EXPECT_EQ(c.senha, "s'e\\gredo");
    EXPECT_EQ(c.servidor, "smtp.x.com");
    EXPECT_EQ(c.porta, "587");
    EXPECT_EQ(c.protocolo, "Explicit (STARTTLS)");
}

// A save the server refuses is logged and told, with the account's password never in the log.
TEST_F(EmailEnviarTest, ARefusedSettingsSaveLogsTheStatementWithoutThePassword)
{
    // Without this column the server itself refuses the update, so the real failure path runs, log
    // included.
    db->exec("alter table configgeral drop column emailprotocolossl");
    EXPECT_FALSE(
        GravarConfigEmail({"loja@x.com", "SegredoDaConta", "smtp.x.com", "587", "Explicit (STARTTLS)"}));
    // The column is put back before the log is examined, so the table has its full shape again
    // whatever the checks below find.
    db->exec("alter table configgeral add column emailprotocolossl varchar(40)");
    EXPECT_EQ(count("select count(*) from " + tabelaLog() + " where detalhe like '%update configgeral%'"), 1);
    EXPECT_EQ(count("select count(*) from " + tabelaLog() + " where detalhe like '%SegredoDaConta%'"), 0);
    // The statement is logged with the password masked, so the log still tells which update
    // failed.
    const QString detalhe = logDe("Executa Sql Rede");
    EXPECT_TRUE(detalhe.contains("senha=******,")) << detalhe.toStdString();
}

TEST_F(EmailEnviarTest, SendChecksStopWithTheirMessageAndFocus)
{
    struct Caso
    {
        const char* destino;
        const char* assunto;
        const char* tipo;
        const char* senha;
        const char* trecho;
        const char* foco;
        bool painel;
    };
    // Each row breaks one condition and keeps the others valid, so the single message can come
    // only from that check. The last two rows share an empty password: a supervisor gets the
    // settings panel opened, while another user is sent to the supervisor.
    const Caso casos[] = {
        // An empty destination is told without the user's name, as the window always has.
        {"  ", "A", "SUPERVISOR", "x", "o destino deve ser preenchido !!!", "EdDestino", false},
        {"bia@", "A", "SUPERVISOR", "x", "[bia@] está incorreto", "EdDestino", false},
        {"bia@x.com", " ", "SUPERVISOR", "x", "O Assunto deve ser Preenchido", "Assunto", false},
        {"bia@x.com", "A", "SUPERVISOR", "", "antes de Enviar !!!", "", true},
        {"bia@x.com", "A", "NORMAL", "", "fale com seu supervisor", "EdDestino", false},
    };
    for (const Caso& c : casos) {
        // The user type is set before the window is created, because it also decides whether the
        // settings button is enabled.
        TipoUsuarioAtivo = c.tipo;
        db->exec(QString("update configgeral set conta='loja@x.com',senha='%1',servidor='127.0.0.1',"
                         "emailporta='25',emailprotocolossl='Não usar'")
                     .arg(c.senha));
        auto* janela = new TFormEmailEnviar;
        janela->EdDestino->setPlainText(c.destino);
        janela->Assunto->setText(c.assunto);
        mensagens->shown.clear();
        janela->BtEnviarClick();
        ASSERT_EQ(mensagens->count(), 1) << c.destino << c.assunto;
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.trecho)))
            << mensagens->last().text.toStdString();
        if (QString(c.destino).trimmed().isEmpty()) {
            // The search for a fragment above would also pass with a user name in front, so this
            // case compares the whole text.
            EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.trecho));
        }
        EXPECT_FALSE(janela->enviado);
        // The window is never shown, so isVisible() would be false in each case; isVisibleTo()
        // tells whether the panel would appear along with its window.
        EXPECT_EQ(janela->PnConfig->isVisibleTo(janela), c.painel);
        EXPECT_EQ(janela->BtConfig->isEnabled(), QString(c.tipo) == "SUPERVISOR");
        delete janela;
    }
    // A refused send must not leave a record in the table of sent messages.
    EXPECT_EQ(count("select count(*) from email"), 0);
}

TEST_F(EmailEnviarTest, WithoutInternetNothingIsSentAndTheSubjectTakesTheFocus)
{
    // The server is running and the account is valid, so the failing probe is the one thing that
    // can stop this send.
    ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    // A port nobody listens on: the freed probe's own.
    sonda.close();
    NomeUsuario = "ANA";
    mensagens->answer("NAO");
    auto* janela = new TFormEmailEnviar;
    janela->conta = {"loja@exemplo.com.br", "segredo", "127.0.0.1", servidor.porta, "Explicit (STARTTLS)"};
    janela->EdDestino->setPlainText("bia@exemplo.com.br");
    janela->Assunto->setText("Relatório");
    janela->show();
    mensagens->shown.clear();
    janela->BtEnviarClick();
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().text, "ANA, você não está conectado a Intenet !!!");
    EXPECT_FALSE(janela->enviado);
    EXPECT_EQ(janela->focusWidget(), janela->Assunto);
    EXPECT_EQ(count("select count(*) from email"), 0);
    delete janela;
}

TEST_F(EmailEnviarTest, SendModeNSendsThePageWithPicturesAndTheHandedAttachments)
{
    ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    const QString figura = PastaSistema + "/p001pdfrel.jpg";
    ASSERT_TRUE(imagem.save(figura));
    const QString anexo = PastaSistema + "/nota.txt";
    QFile a(anexo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("anexo");
    a.close();
    QFile pagina(PastaSistema + "/webmail.htm");
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    // The page asks for its picture as cid:IMAGE1, so the first file in ImageFilesMemo has to be
    // sent with that Content-ID or the image would not show.
    pagina.write("<html><body><img src=\"cid:IMAGE1\"></body></html>");
    pagina.close();
    // The new window takes its attachments from this list, so it is filled before the window is
    // created; the list must be empty again once the window is gone.
    EstadoVariaveis().MemoEmail = QStringList{anexo};

    auto* janela = new TFormEmailEnviar;
    EXPECT_EQ(janela->lstAnexos->count(), 1);
    janela->ImageFilesMemo = {figura};
    janela->EdDestino->setPlainText("bia@exemplo.com.br");
    janela->Assunto->setText("Relatório");
    // Composes and sends in one call, with the account passed in rather than taken from the stored
    // settings.
    janela->CriarEmailUnico(
        PastaSistema + "/webmail.htm", PastaSistema + "/webxml.htm", "N",
        {"loja@exemplo.com.br", "segredo", "127.0.0.1", servidor.porta, "Explicit (STARTTLS)"});
    EXPECT_TRUE(janela->resultadoEnvio);
    // The window is deleted through a posted event, which is why resultadoEnvio can still be read
    // above. Delivering the event here makes the deletion happen, and the guarded pointer
    // FormEmailEnviar turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FormEmailEnviar.isNull());
    EXPECT_TRUE(EstadoVariaveis().MemoEmail.isEmpty());
    const QString partes = servidor.estrutura();
    // Each line holds the content type, the Content-ID and the file name; an ordinary attachment
    // has no Content-ID, which Python prints as None.
    EXPECT_TRUE(partes.contains("image/jpeg <IMAGE1> p001pdfrel.jpg")) << partes.toStdString();
    EXPECT_TRUE(partes.contains("text/plain None nota.txt")) << partes.toStdString();
    EXPECT_EQ(value("select Destino from email"), "bia@exemplo.com.br");
}

TEST_F(EmailEnviarTest, TheReportWindowHandsItsPagesToTheCompositionWindow)
{
    using namespace report;
    auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
    for (int i = 1; i <= 120; ++i)
        fonte->addRow({QString("Linha %1").arg(i)});
    Report r;
    r.source = fonte;
    r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
    auto preparado = std::make_shared<PreparedReport>(Prepare(r));
    // Set before the report window opens, as the composition window takes its address proposals
    // from the customer in focus.
    ClienteEmFoco = "MARIA SILVA";
    auto* preview = new TPreImprimeNovo(preparado, nullptr, "N", nullptr);
    QStringList imagens, propostas;
    QString foco;
    // Values are copied out inside the callback, because the window may no longer exist once
    // BtEmailClick returns.
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& janela) {
        EXPECT_EQ(FormEmailEnviar.data(), &janela);
        imagens = janela.ImageFilesMemo;
        foco = janela.EdFoco->text();
        for (int i = 0; i < janela.ListaDestino->count(); ++i)
            propostas << janela.ListaDestino->itemText(i);
        janela.close();
    });
    preview->BtEmailClick();
    // One picture is handed over for each page of the report.
    EXPECT_EQ(imagens.size(), preparado->pageCount());
    EXPECT_TRUE(QFile::exists(PastaSistema + "/pdfrel.pdf"));
    EXPECT_EQ(foco, "MARIA SILVA");
    EXPECT_TRUE(propostas.contains("Maria Silva [email principal] < maria@exemplo.com.br >"));
    preview->close();
    EXPECT_TRUE(ClienteEmFoco.isEmpty()); // the report window's end lets the customer go
}

// The template window's e-mail: one picture per page named pdfrel.<page>.jpg (the old pages gone,
// a fourth too), each page in both hand-off files: embedded in the body, by its file on the page
// shown.
TEST_F(EmailEnviarTest, TheTemplateWindowMailsEachPageAsAPictureInBothPages)
{
    using namespace report;
    auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
    Report r;
    r.source = fonte;
    r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
    // The report holds the source by shared pointer, so each added row counts in the next Prepare.
    // The loop stops at the first row that opens a third page, whatever number of rows fits on a
    // page.
    for (int i = 1; Prepare(r).pageCount() < 3; ++i)
        fonte->addRow({QString("Linha %1").arg(i)});
    auto preparado = std::make_shared<PreparedReport>(Prepare(r));
    ASSERT_EQ(preparado->pageCount(), 3);
    // The planted files are empty, so they cannot load as images; the check for a null image below
    // therefore tells new pages from old ones.
    for (const char* velha : {"/pdfrel.1.jpg", "/pdfrel.2.jpg", "/pdfrel.3.jpg", "/pdfrel.4.jpg"}) {
        QFile f(PastaSistema + velha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TPreImprimeFast janela(preparado);
    QStringList imagens;
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& email) {
        imagens = email.ImageFilesMemo;
        email.close();
    });
    janela.BtEmail->click();
    QStringList esperadas;
    for (int n = 1; n <= 3; ++n)
        esperadas << PastaSistema + QString("/pdfrel.%1.jpg").arg(n);
    EXPECT_EQ(imagens, esperadas);
    for (const QString& imagem : esperadas)
        EXPECT_FALSE(QImage(imagem).isNull()) << imagem.toStdString();
    EXPECT_FALSE(QFile::exists(PastaSistema + "/pdfrel.4.jpg"));
    EXPECT_TRUE(QFile::exists(PastaSistema + "/pdfrel.pdf"));

    // A file that cannot be opened gives an empty list, so the searches below return -1 and the
    // assertions fail instead of reading out of range.
    const auto linhas = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n') : QStringList();
    };
    const QString paragrafo = "<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"";
    const QStringList corpo = linhas(PastaSistema + "/webmail.htm");
    const QStringList exibicao = linhas(PastaSistema + "/webxml.htm");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const int c = corpo.indexOf(QString("src=\"cid:IMAGE%1\" alt=pdfrel.%1.jpg><o:p></o:p></p>").arg(n));
        // The index must be above 0, not merely found, since the line before it is read next.
        ASSERT_GT(c, 0);
        EXPECT_EQ(corpo[c - 1], paragrafo);
        const int e = exibicao.indexOf(QString("<img src=\"%1/pdfrel.%2.jpg\">").arg(PastaSistema).arg(n));
        ASSERT_GT(e, 0);
        EXPECT_EQ(exibicao[e - 1], paragrafo);
    }
    // The page shown on screen has one link that opens a new window, and the mailed body must have
    // none.
    EXPECT_EQ(exibicao.filter("target=\"_blank\"").size(), 1);
    EXPECT_EQ(corpo.filter("target=\"_blank\"").size(), 0);
}

TEST_F(EmailEnviarTest, TheReportFileIsAttachedWhenAskedAndAFreeMessageDropsIt)
{
    // This flag makes a new window attach pdfrel.pdf, so both the row and the file have to exist
    // before the window is created.
    db->exec("insert into cfblob (nome,status) values ('emailenviarpdf','T')");
    QFile pdf(PastaSistema + "/pdfrel.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    pdf.close();
    auto* janela = new TFormEmailEnviar;
    ASSERT_EQ(janela->lstAnexos->count(), 1);
    EXPECT_EQ(janela->lstAnexos->item(0)->text(), PastaSistema + "/pdfrel.pdf");
    // Starts at -1 so that a callback that never ran is not mistaken for a window without
    // attachments.
    int anexos = -1;
    QString pagina, foco;
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& aberta) {
        anexos = aberta.lstAnexos->count();
        pagina = aberta.WebBrowser1->toPlainText();
        foco = aberta.EdFoco->text();
        aberta.close();
    });
    // The angle brackets are part of the message. Unless they are escaped in the page, the browser
    // takes the word for a tag and it is missing from the plain text read back.
    EstadoVariaveis().MemoX = {"Bom dia,", "segue a <proposta>."};
    janela->CriarEmail("NOVO CLIENTE");
    EXPECT_EQ(anexos, 0);
    EXPECT_FALSE(QFile::exists(PastaSistema + "/pdfrel.pdf"));
    EXPECT_EQ(foco, "NOVO CLIENTE");
    EXPECT_TRUE(pagina.contains("segue a <proposta>.")) << pagina.toStdString();
}

TEST_F(EmailEnviarTest, AFreeMessageSendsTheTextWrittenNotAModelLeftInAnotherFolder)
{
    ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    // A stale model where the sender looks first, and another beside the program.
    for (const QString& nome : {QString("estoque/email.htm"), QString("email.htm")}) {
        // For "email.htm" the path is the system folder itself, which already exists; for the
        // other name this creates the subfolder.
        QDir().mkpath(QFileInfo(PastaSistema + "/" + nome).path());
        QFile modelo(PastaSistema + "/" + nome);
        ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
        modelo.write("<html><body>MODELO ANTIGO</body></html>");
    }
    auto* janela = new TFormEmailEnviar;
    janela->conta = {"loja@exemplo.com.br", "segredo", "127.0.0.1", servidor.porta, "Explicit (STARTTLS)"};
    // The window closes itself after the send and may be gone once its modal loop ends: the
    // outcome is read while it is open.
    bool enviado = false;
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& aberta) {
        aberta.EdDestino->setPlainText("bia@exemplo.com.br");
        aberta.Assunto->setText("Proposta");
        aberta.BtEnviarClick();
        enviado = aberta.resultadoEnvio;
    });
    // Returns once the window has closed, so the send happens inside the callback registered
    // above.
    janela->CriarEmail("NOVO CLIENTE", {"Bom dia,", "segue a proposta de junho."});
    EXPECT_TRUE(enviado);
    const QString partes = servidor.estrutura();
    EXPECT_TRUE(partes.contains("segue a proposta de junho.")) << partes.toStdString();
    EXPECT_FALSE(partes.contains("MODELO ANTIGO")) << partes.toStdString();
    // The stored copy of the message must hold the new text as well, not just the mail that went
    // out.
    EXPECT_TRUE(value("select Corpo from email").contains("segue a proposta de junho."));
    // Its copy is the program folder's, for this user only.
    QFile copia(PastaSistema + "/email.htm");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll().contains("segue a proposta de junho."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FormEmailEnviar.isNull());
}

TEST_F(EmailEnviarTest, TheFloatingPanelsAreDraggedByTheirBackground)
{
    auto* janela = new TFormEmailEnviar;
    janela->resize(1000, 700);
    janela->show();
    for (QFrame* painel : {janela->PnConfig, janela->PnLista}) {
        SCOPED_TRACE(painel == janela->PnConfig ? "config" : "lista");
        painel == janela->PnConfig ? janela->BtConfigClick() : janela->BtLista->click();
        ASSERT_TRUE(painel->isVisible());
        const QPoint antes = painel->pos();
        // Sends the event straight to the panel. As Qt does for real input, a move names no button
        // of its own and reports the held one in the button set.
        const auto mouse = [painel](QEvent::Type tipo, QPoint local, Qt::MouseButtons botoes) {
            QMouseEvent e(tipo, local, painel->mapToGlobal(local),
                          tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes, Qt::NoModifier);
            QApplication::sendEvent(painel, &e);
        };
        mouse(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
        // Pressed at (2, 2) and moved to (42, 12), the panel has to follow by 40 and 10.
        mouse(QEvent::MouseMove, {42, 12}, Qt::LeftButton);
        // The panel has moved by now, so the same local point lies further along on the screen;
        // the release must not shift the panel again.
        mouse(QEvent::MouseButtonRelease, {42, 12}, Qt::NoButton);
        EXPECT_EQ(painel->pos(), antes + QPoint(40, 10));
        painel->hide();
    }
    janela->close();
}

// The search box and the settings fields stand out in pale yellow while they are typed in.
TEST_F(EmailEnviarTest, TheSearchBoxAndTheSettingsFieldsTurnYellowWhileEntered)
{
    auto* janela = new TFormEmailEnviar;
    janela->show();
    // Focus events reach a widget only in the active window; without this the fields would never
    // learn that they were entered.
    QApplication::setActiveWindow(janela);
    // Both panels are opened because a hidden field cannot take the focus.
    janela->BtConfigClick();
    janela->PnLista->show();
    const QColor amarelo(255, 255, 128);
    const QList<QWidget*> campos{janela->NomePesquisa, janela->CfServidor,  janela->CfConta,
                                 janela->CfSenha,      janela->CfProtocolo, janela->CfPorta};
    for (QWidget* campo : campos) {
        SCOPED_TRACE(campo->metaObject()->className());
        // The colour is read per field before it is entered, so the test does not depend on the
        // style's own background.
        const QColor antes = campo->palette().color(QPalette::Base);
        campo->setFocus();
        EXPECT_EQ(campo->palette().color(QPalette::Base), amarelo);
        janela->EdDestino->setFocus();
        EXPECT_EQ(campo->palette().color(QPalette::Base), antes);
    }
    janela->close();
}

// The contact panel: the customer list with each customer's contacts beside it, the transfers
// into To and Cc, and the other lists without a contacts area.
TEST_F(EmailEnviarTest, TheContactPanelListsTransfersAndShowsContactsForCustomersOnly)
{
    auto* janela = new TFormEmailEnviar;
    janela->show();
    janela->BtLista->click();
    EXPECT_TRUE(janela->PnLista->isVisible());
    EXPECT_EQ(janela->LbPesquisa->text(), "Nome para pesquisa de Cliente");
    EXPECT_EQ(janela->Lista->horizontalHeaderItem(0)->text(), "Nome Fantasia");
    auto* transfere = janela->PnLista->findChild<QPushButton*>("Transfere");
    auto* transfereCopia = janela->PnLista->findChild<QPushButton*>("TransfereCopia");
    auto* transfereContato = janela->PnLista->findChild<QPushButton*>("TransfereContato");
    ASSERT_TRUE(transfere && transfereCopia && transfereContato);
    EXPECT_TRUE(janela->Contatos->isVisible());
    EXPECT_TRUE(transfereContato->isVisible());

    // Typing "M" lists the customers whose name begins with it; their contacts load beside them.
    QTest::keyClicks(janela->NomePesquisa, "M");
    ASSERT_EQ(janela->Lista->rowCount(), 1);
    // Choosing the row loads that customer's contacts, two for MARIA SILVA.
    janela->Lista->setCurrentCell(0, 0);
    ASSERT_EQ(janela->Contatos->rowCount(), 2);
    janela->EdDestino->setPlainText("ana@exemplo.com.br");
    transfere->click();
    // The address is added after the one already typed, joined by a semicolon, and keeps its
    // stored capitals, unlike the proposals, which are in lower case.
    EXPECT_EQ(janela->EdDestino->toPlainText(), "ana@exemplo.com.br;Maria@Exemplo.com.br");
    // Goes through both contacts, so the result does not depend on their order: one adds its
    // address, the other raises the message.
    for (int l = 0; l < janela->Contatos->rowCount(); ++l) {
        janela->Contatos->setCurrentCell(l, 0);
        transfereContato->click();
    }
    // The contact without an address is told, and the recipients typed stay.
    EXPECT_TRUE(mensagens->saw(", não existe email para Transferir !!!"));
    EXPECT_EQ(janela->EdDestino->toPlainText(),
              "ana@exemplo.com.br;Maria@Exemplo.com.br;pedro@exemplo.com.br");
    // The copy button takes the address from the customer chosen in the list, not from the contact
    // last selected.
    transfereCopia->click();
    EXPECT_EQ(janela->Copia->toPlainText(), "Maria@Exemplo.com.br");

    // Another list: its caption, its rows, no contacts area.
    for (QPushButton* b : janela->PnLista->findChildren<QPushButton*>())
        if (b->text() == "&Fornecedor")
            b->click();
    EXPECT_EQ(janela->LbPesquisa->text(), "Nome para pesquisa de Fornecedor");
    EXPECT_FALSE(janela->Contatos->isVisible());
    EXPECT_FALSE(transfereContato->isVisible());
    EXPECT_FALSE(janela->PnLista->findChild<QPushButton*>("TransfereContatoCopia")->isVisible());
    QTest::keyClicks(janela->NomePesquisa, "d");
    // The "M" typed earlier must no longer count after the list changed, since "Md" would match no
    // supplier.
    ASSERT_EQ(janela->Lista->rowCount(), 1);
    EXPECT_EQ(janela->Lista->item(0, 0)->text(), "DISTRIBUIDORA");
    janela->close();
}
