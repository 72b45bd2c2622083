// The program's first start as a process of its own, for the cases that stop it for real: the
// start-up the program runs (its windows, its database on the test server as "this machine alone"
// reaches its own), every dialog answered through the scripted dialogs, every message recorded.
//
//   zefra_primeiro_inicio_teste FOLDER
//
// ZEFRA_PARAR_EM names the step at which the process stops itself with a real signal
// (ZEFRA_PARAR_SINAL: TERM, the default, or KILL), as a shop's computer switched off or a task
// killed would stop it:
//   configuracao            the set-up dialog is shown, nothing answered
//   configuracao-gravada    the set-up dialog wrote where the data lives
//   andamento-N             the start's gauge reached its step N (the activation's steps)
//   progresso-N             the structuring showed its Nth progress (a group of tables begun)
//   tabela-N                the Nth table was made (its seed rows not yet written)
//   insercao-N              the Nth row was written (a table's seed half-way)
//   indexados               the box "todos os arquivo foram indexados !!!" is shown
//   login                   the start is over and the main window shows its login
//   senha-gravada           the first password was typed and the supervisor is in
// With no step, or a step never reached, the start goes on to the login, the supervisor logs in
// (the first password when the login asks it, else the supervisor's), and the process ends.
// It writes on its output, one a line: "PASSO name" at each step reached, "MENSAGEM text",
// "CONFIGURACAO" when the set-up dialog was asked, "LOGIN title", "JANELAS classes" (the modal
// windows run), "USUARIO name type", and "ESTRUTURADO" and "COMANDOS" (the tables made and the
// rows written when the structuring ended, and at the end).
#include "shell/login/login_frame.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/inicio.h"
#include "shell/startup/marketing.h"
#include "shell/startup/servicos_fiscais.h"

#include "core/db/local_server.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "platform/widgets/application.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"
#include "widgets/frm_aviso.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const Supervisor = "DONA";
const char* const SenhaSupervisor = "farma2026";

void Escrever(const QString& linha)
{
    QString texto = linha;
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stdout, "%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

// A step reached: named on the output (the counted statements only when asked), and the process
// stopped there when it is the step asked.
void Passo(const QString& nome, bool escrever = true)
{
    if (escrever)
        Escrever("PASSO " + nome);
    if (qEnvironmentVariable("ZEFRA_PARAR_EM") != nome)
        return;
    std::fflush(nullptr);
    ::raise(qEnvironmentVariable("ZEFRA_PARAR_SINAL") == "KILL" ? SIGKILL : SIGTERM);
}

// The tables made and the rows written so far.
std::atomic<int> tabelas = 0, insercoes = 0;

QString Comandos()
{
    return QString("tabelas=%1 insercoes=%2").arg(tabelas.load()).arg(insercoes.load());
}

class MensagensDoProcesso : public ScriptedMessages
{
public:
    QString show(const MessageRequest& pedido) override
    {
        Escrever("MENSAGEM " + pedido.text);
        const QString resposta = ScriptedMessages::show(pedido);
        if (pedido.text.contains("todos os arquivo foram indexados")) {
            Escrever("ESTRUTURADO " + Comandos());
            Passo("indexados");
        }
        return resposta;
    }
};

class ProgressoDoProcesso : public ProgressService
{
public:
    void show(const QString& titulo, const QString& texto, int, int, int) override
    {
        if (titulo.compare("fechar", Qt::CaseInsensitive) == 0 ||
            texto.compare("fechar", Qt::CaseInsensitive) == 0)
            return;
        Passo(QString("progresso-%1").arg(++mostrados_));
    }

private:
    int mostrados_ = 0;
};

void Entrar(TFrameSenhaEntrada& login, const QString& apelido, const QString& senha)
{
    QTest::keyClicks(login.ApelidoAcesso, apelido);
    QTest::keyClick(login.ApelidoAcesso, Qt::Key_Return);
    QTest::keyClicks(login.SenhaAcesso, senha);
    QTest::keyClick(login.SenhaAcesso, Qt::Key_Return);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // What the program's start installs, its message box, progress and dialogs scripted.
    MessageService::install(std::make_unique<MensagensDoProcesso>());
    ProgressService::install(std::make_unique<ProgressoDoProcesso>());
    ScriptedDialogs& dialogos = ScriptedDialogs::program();
    // A window nobody expected is closed and named in "JANELAS", never waited on.
    dialogos.closeUnexpected = true;
    InstalarJanelaAvisos();
    InstalarServicosFiscais();
    RegistrarJanelasDoPrograma();

    // The installation: the folder, its databases on the test server (named after the folder),
    // never the installation's own server.
    PastaSistema = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir::setCurrent(PastaSistema);
    TestServer::configureConnections();
    DefinirServidorProprio(false);
    EnderecoLocal = "10.255.0.9";

    dialogos.whenOpened<TConfiguracaoMySql>(
        [](TConfiguracaoMySql& d) {
            Escrever("CONFIGURACAO");
            Passo("configuracao");
            // "Este micro é o servidor" and no network: this machine alone.
            d.UsaRede->setCurrentText("Não");
            QTest::mouseClick(d.GravarRede, Qt::LeftButton);
            Passo("configuracao-gravada");
        },
        false);
    // The structuring's statements: a stop right after a table was made (before its seed rows),
    // or between two rows of a table's seed.
    Connection::addStatementObserver([](const Connection&, const QString& sql) {
        const QString inicio = sql.trimmed().left(12).toLower();
        const QString pedido = qEnvironmentVariable("ZEFRA_PARAR_EM");
        if (inicio.startsWith("create table")) {
            const QString passo = QString("tabela-%1").arg(++tabelas);
            Passo(passo, passo == pedido);
        } else if (inicio.startsWith("insert")) {
            const QString passo = QString("insercao-%1").arg(++insercoes);
            Passo(passo, passo == pedido);
        }
    });
    Marketing = new TMarketing();
    QObject::connect(Marketing->Andamento, &QProgressBar::valueChanged,
                     [](int passo) { Passo(QString("andamento-%1").arg(passo)); });
    PrepararPrograma();
    MenuPrincipal->show();
    QApplication::setActiveWindow(MenuPrincipal);
    QCoreApplication::processEvents();

    auto* login = qobject_cast<TFrameSenhaEntrada*>(MenuPrincipal->FrameLogin());
    if (!login) {
        Escrever("LOGIN (none)");
        Escrever("JANELAS " + dialogos.windowsRun.join(','));
        std::_Exit(1);
    }
    const QString titulo = login->LbTituloLogin->text();
    Escrever("LOGIN " + titulo);
    Passo("login");
    if (titulo != "Primeira Senha")
        // A program stopped while logged in leaves the module's in-use file: its login warns of
        // the abnormal stop and goes on.
        dialogos.whenOpened<TFrmAviso>(
            [](TFrmAviso& aviso) {
                Escrever("AVISO " + aviso.MemoMensagem->toPlainText());
                aviso.BtOk->click();
            },
            false);
    Entrar(*login, Supervisor, SenhaSupervisor);
    Escrever("USUARIO " + NomeUsuario.toUpper() + " " + TipoUsuarioAtivo);
    if (titulo == "Primeira Senha")
        Passo("senha-gravada");
    Escrever("JANELAS " + dialogos.windowsRun.join(','));
    Escrever("COMANDOS " + Comandos());
    // What the program does at its close is not this driver's question: its output is written.
    std::fflush(nullptr);
    std::_Exit(0);
}
