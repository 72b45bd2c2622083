/*
 * Asks where the database lives, saves the answer, prepares the local server when the settings
 * have not been read yet, and tests the connection to a remote one. One dialog carries two faces:
 * ConfigMySql shows the set-up panel, AtivacaoMySql the notice that the server did not start, and
 * faceAviso_ tells closeEvent which of them is closing. The combo boxes decide which questions
 * show, and GravarRedeClick later reads the hidden state of the address field as part of the
 * answer. Results travel through globals such as EnderecoServidor and ConfiguracaoRedeLida and
 * through the ini files, not through a return value.
 */
#include "shell/startup/configuracao_mysql.h"

#include "core/config/settings_files.h"
#include "core/db/local_server.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

// Builds both faces at once, with the notice panel hidden. The widgets belong to the dialog
// through their parents, so nothing here is deleted by hand.
TConfiguracaoMySql::TConfiguracaoMySql(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfiguracaoMySql");
    setWindowTitle("Configuração do Banco MySql");
    auto* raiz = new QVBoxLayout(this);

    PnConfigSql = new QWidget(this);
    PnConfigSql->setObjectName("PnConfigSql");
    auto* config = new QVBoxLayout(PnConfigSql);
    LogoSql = new QLabel(PnConfigSql);
    LogoSql->setObjectName("LogoSql");
    config->addWidget(LogoSql);
    auto* campos = new QFormLayout;
    NomeMicro = new QLabel(PnConfigSql);
    NomeMicro->setObjectName("NomeMicro");
    IpLocal = new QLabel(PnConfigSql);
    IpLocal->setObjectName("IpLocal");
    campos->addRow("Micro:", NomeMicro);
    campos->addRow("IP:", IpLocal);
    UsaRede = new QComboBox(PnConfigSql);
    UsaRede->setObjectName("UsaRede");
    UsaRede->addItems({"Sim", "Não"});
    campos->addRow("Você está Instalando o Sistema em Rede ?", UsaRede);
    LbEsteMicroServidor = new QLabel("Este micro será o Servidor ?", PnConfigSql);
    LbEsteMicroServidor->setObjectName("LbEsteMicroServidor");
    EsteMicroServidor = new QComboBox(PnConfigSql);
    EsteMicroServidor->setObjectName("EsteMicroServidor");
    EsteMicroServidor->addItems({"Sim", "Não"});
    campos->addRow(LbEsteMicroServidor, EsteMicroServidor);
    LbEnderecoIp = new QLabel("Qual o Endereço IP do Servidor ?", PnConfigSql);
    LbEnderecoIp->setObjectName("LbEnderecoIp");
    IpServidor = new QLineEdit(PnConfigSql);
    IpServidor->setObjectName("IpServidor");
    campos->addRow(LbEnderecoIp, IpServidor);
    loginBd = new QLineEdit(PnConfigSql);
    loginBd->setObjectName("loginBd");
    SenhaBD = new QLineEdit(PnConfigSql);
    SenhaBD->setObjectName("SenhaBD");
    SenhaBD->setEchoMode(QLineEdit::Password);
    campos->addRow("Login MySql", loginBd);
    campos->addRow("Senha MySql", SenhaBD);
    config->addLayout(campos);
    Memo2 = new QPlainTextEdit(PnConfigSql);
    Memo2->setObjectName("Memo2");
    Memo2->setReadOnly(true);
    Memo2->setPlainText("A senha do banco de dados não é obrigatória.\n"
                        "Somente um técnico treinado deve definir a senha.\n"
                        "Use-a somente sabendo por que a está usando.\n"
                        "Em caso de dúvida consulte o suporte da Nivaro ou o seu revendedor.\n"
                        "A senha é gravada transformada.");
    Memo2->setMaximumHeight(100);
    config->addWidget(Memo2);

    auto* botoes = new QHBoxLayout;
    GravarRede = new QPushButton("&Salvar", PnConfigSql);
    GravarRede->setObjectName("GravarRede");
    SaidaRede = new QPushButton("Esc", PnConfigSql);
    SaidaRede->setObjectName("SaidaRede");
    botoes->addStretch();
    botoes->addWidget(GravarRede);
    botoes->addWidget(SaidaRede);
    config->addLayout(botoes);
    raiz->addWidget(PnConfigSql);
    // Outside the set-up panel, which is disabled while the server is prepared: it stays legible.
    LbEtapa = new QLabel(this);
    LbEtapa->setObjectName("LbEtapa");
    LbEtapa->setWordWrap(true);
    LbEtapa->hide();
    raiz->addWidget(LbEtapa);

    PnAdm = new QWidget(this);
    PnAdm->setObjectName("PnAdm");
    auto* adm = new QVBoxLayout(PnAdm);
    MnAdm = new QPlainTextEdit(PnAdm);
    MnAdm->setObjectName("MnAdm");
    MnAdm->setReadOnly(true);
    adm->addWidget(MnAdm);
    BtSaida = new QPushButton("&Saída", PnAdm);
    BtSaida->setObjectName("BtSaida");
    adm->addWidget(BtSaida);
    raiz->addWidget(PnAdm);
    PnAdm->hide();

    // Connected only after the lists are filled, so addItems does not run the handlers. From here
    // on currentTextChanged fires for changes made by code as well as by the user; code that must
    // not trigger the handlers has to block the signals.
    connect(UsaRede, &QComboBox::currentTextChanged, this, [this] { UsaRedeChange(); });
    connect(EsteMicroServidor, &QComboBox::currentTextChanged, this, [this] { EsteMicroServidorChange(); });
    connect(GravarRede, &QPushButton::clicked, this, [this] { GravarRedeClick(); });
    connect(SaidaRede, &QPushButton::clicked, this, [this] { SaidaRedeClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { AdmSigaClick(); });
    // A single machine until the settings say otherwise.
    MostrarMaquinaUnica();
    FormCreate();
}

void TConfiguracaoMySql::FormCreate()
{
    for (auto [botao, figura] :
         {std::pair{GravarRede, "bmp/gravar.bmp"}, std::pair{SaidaRede, "bmp/saida.bmp"}}) {
        // A picture that cannot be loaded gives a null pixmap, and the button then keeps its
        // caption alone.
        const QPixmap glifo(CaminhoSistema(figura));
        if (!glifo.isNull())
            botao->setIcon(glifo);
    }
}

// Chooses an entry by its exact text. findText gives -1 for a text that is not in the list, and
// passing that on would clear the selection, so the current choice stays instead. Choosing the
// entry already selected emits no signal, and the change handlers do not run.
void TConfiguracaoMySql::Selecionar(QComboBox* lista, const QString& item)
{
    const int i = lista->findText(item);
    if (i >= 0)
        lista->setCurrentIndex(i);
}

// A single machine that would be its own server: the server question keeps its "Sim" for when
// the network is chosen, and nothing of a workstation shows.
void TConfiguracaoMySql::MostrarMaquinaUnica()
{
    {
        // Without the blockers, going to "Não" here would run UsaRedeChange, which turns the
        // server question to "Não" as well and moves the state away from the one being set up.
        // They end with this inner block, before the widgets are hidden.
        const QSignalBlocker a(UsaRede), b(EsteMicroServidor);
        Selecionar(UsaRede, "Não");
        Selecionar(EsteMicroServidor, "Sim");
    }
    for (QWidget* w : {static_cast<QWidget*>(LbEsteMicroServidor), static_cast<QWidget*>(EsteMicroServidor),
                       static_cast<QWidget*>(LbEnderecoIp), static_cast<QWidget*>(IpServidor)})
        w->hide();
}

// Resets the dialog to the single-machine state, then lets the first line of an existing
// nivaro.ini override it, and blocks until the dialog closes. The mode argument is not used.
// EnderecoServidor is cleared first, so an address left from an earlier use does not survive when
// the file names none.
void TConfiguracaoMySql::ConfigMySql(const QString&)
{
    faceAviso_ = false;
    PnAdm->hide();
    PnConfigSql->show();
    LerNomeMaquina();
    NomeMicro->setText(NomeMaquinaLocal);
    IpLocal->setText(EnderecoLocal);
    MostrarMaquinaUnica();
    EnderecoServidor.clear();
    const QPixmap logo(CaminhoSistema("bmp/lgreg.bmp"));
    if (!logo.isNull())
        LogoSql->setPixmap(logo);
    setWindowTitle("Configuração de Localização dos Dados");
    if (ExisteNivaroIni()) {
        // value(0) gives an empty string when the file has no lines; no mark is found in it then,
        // and the single-machine answers stay.
        const QString linha = LerLinhasIni("nivaro.ini", 1).value(0);
        if (linha.contains("SERVIDOR IP")) {
            // The signals are live here: moving from "Não" to "Sim" runs UsaRedeChange, which
            // shows the server question.
            Selecionar(UsaRede, "Sim");
            Selecionar(EsteMicroServidor, "Sim");
            LbEsteMicroServidor->show();
            EsteMicroServidor->show();
            EnderecoServidor = IpLocal->text().trimmed();
        } else if (linha.contains("IPSERVIDOR")) {
            Selecionar(UsaRede, "Sim");
            Selecionar(EsteMicroServidor, "Não");
            LbEsteMicroServidor->show();
            EsteMicroServidor->show();
            LbEnderecoIp->show();
            IpServidor->show();
            // The address runs from index 16 up to the IPLOCAL mark. With the mark at index 29,
            // mid(16, 13) takes the characters 16 to 28; without a mark the length -1 takes the
            // rest of the line. The spaces around it are trimmed.
            const int fim = int(linha.indexOf("IPLOCAL"));
            EnderecoServidor = linha.mid(16, fim < 0 ? -1 : fim - 16).trimmed();
        }
        // An address equal to this machine's own means that this machine is the server. The
        // "SERVIDOR IP" branch copied the local address, so it ends here too: the address is
        // emptied and the mode says "SERVIDOR".
        if (EnderecoServidor.trimmed() == IpLocal->text().trimmed() || linha.contains("LOCAL IP")) {
            EnderecoServidor.clear();
            ModoRede = "SERVIDOR";
        }
    }
    adjustSize();
    ExecModal(*this);
}

void TConfiguracaoMySql::UsaRedeChange()
{
    if (UsaRede->currentText() == "Sim") {
        LbEsteMicroServidor->show();
        EsteMicroServidor->show();
        // Back to the network after leaving it, the question still reads "Não": the workstation's
        // server address is asked again, or the line would be saved without one.
        if (EsteMicroServidor->currentText() == "Não") {
            LbEnderecoIp->show();
            IpServidor->show();
        }
        EsteMicroServidor->setFocus();
        return;
    }
    // Leaving the network also answers the server question with "Não". If that is a change,
    // EsteMicroServidorChange runs at once, inside this call, and takes its hiding branch because
    // UsaRede no longer reads "Sim".
    Selecionar(EsteMicroServidor, "Não");
    LbEsteMicroServidor->hide();
    EsteMicroServidor->hide();
    LbEnderecoIp->hide();
    IpServidor->hide();
    EnderecoServidor.clear();
}

// The address is asked only of a workstation, that is with the network on and this machine not the
// server. Both answers are tested because UsaRedeChange can change this list while the network is
// being switched off.
void TConfiguracaoMySql::EsteMicroServidorChange()
{
    if (EsteMicroServidor->currentText() == "Não" && UsaRede->currentText() == "Sim") {
        LbEnderecoIp->show();
        IpServidor->show();
        IpServidor->setFocus();
        return;
    }
    LbEnderecoIp->hide();
    IpServidor->hide();
    EnderecoServidor.clear();
}

// Runs the whole save in a fixed order: write the network settings, prepare the local server if
// needed, test the remote connection, then change the database login. Abort leaves the handler
// before done() is reached, so the dialog stays open for another try, but the steps already
// carried out are not undone.
void TConfiguracaoMySql::GravarRedeClick()
{
    EnderecoServidor = IpServidor->text().trimmed();
    // isHidden looks at the field's own hide() and show(), not at whether its window is on the
    // screen, so it tells reliably whether the address question applies.
    if (!IpServidor->isHidden() && EnderecoServidor.isEmpty())
        MostrarMensagem("É Necessário colocar o Endereço IP do Servidor !!!", "Atenção", "OK",
                        {.foco = IpServidor});

    const bool redeSim = UsaRede->currentText() == "Sim";
    const bool servidor = EsteMicroServidor->currentText() == "Sim";
    // The returned address replaces the typed one and decides what follows: only a non-empty one
    // leads to the connection test below.
    EnderecoServidor = GravarConfiguracaoRede(redeSim, servidor, EnderecoServidor);

    if (!ConfiguracaoRedeLida) {
        // The first initialisation of the server takes some seconds: nothing here may be
        // clicked again meanwhile, and the dialog says what the wait is for.
        PnConfigSql->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        MostrarEtapa("Gravando a configuração...");
        // The callback captures this dialog, so the previous one must be back before the dialog is
        // destroyed. The guard below sees to that, and also gives back the cursor and the panel,
        // even when a step leaves by an exception.
        AvisoServidorLocal anterior =
            DefinirAvisoServidorLocal([this](const QString& etapa) { MostrarEtapa(etapa); });
        const auto fim = qScopeGuard([this, &anterior] {
            DefinirAvisoServidorLocal(std::move(anterior));
            QApplication::restoreOverrideCursor();
            PnConfigSql->setEnabled(true);
        });
        // The settings are read before the server steps. The installation runs only where no
        // server is found; the service set-up and the start run in both cases.
        LerConfiguracaoRede("create");
        if (!MySqlInstalado())
            InstalarMySql(false);
        InstalarServicoMySql();
        IniciarServicoMySql();
        // Failure is reported only when the server is the program's own, is not active and has
        // left an error text. In the other cases the step reads as ready.
        MostrarEtapa(ServidorProprio() && !ServidorLocalAtivo() && !UltimoErroServidorLocal().isEmpty()
                         ? "O servidor de banco de dados não iniciou."
                         : "Banco de dados pronto.");
    }

    if (!EnderecoServidor.isEmpty()) {
        Connection& rede = QvDbGlobal().Rede;
        // The old connection is dropped before its fields change, so that connect() opens a new
        // one with the new values. A blank login falls back to root; the password is taken as
        // typed, without trimming.
        rede.disconnect();
        rede.hostName = EnderecoServidor;
        rede.database = NomeBancoDados();
        rede.user = loginBd->text().trimmed().isEmpty() ? QString("root") : loginBd->text().trimmed();
        rede.password = SenhaBD->text();
        try {
            rede.connect();
        } catch (const SqlError&) {
            const QString a = EnderecoServidor.trimmed();
            MostrarMensagem("Não consigo Acessar o Servidor de Endereço IP = [" + a +
                                "], para resolver este problema execute os seguintes passos:\r\n\r\n"
                                " 1 - Verifique se o Servidor está ativo\r\n"
                                " 2 - Se estiver tente se logar outra vez na rede\r\n"
                                " 3 - Confirme se o IP do Servidor está Correto [" +
                                a +
                                "]\r\n\r\n 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor.",
                            "Erro de Acesso a Rede (02M)!!!", "OK", {.tempo = 600});
            IpServidor->setFocus();
            Abort();
        }
    }

    // A blank login means that the database password is left alone, and this whole part is
    // skipped.
    const QString login = loginBd->text().trimmed();
    if (!login.isEmpty()) {
        if (SenhaBD->text().isEmpty()) {
            // The answer is ignored: a login without a password stops the save either way.
            MostrarMensagem(NomeUsuario + ", a senha nao pode ficar em Branco !!!", "Muita Atenção", "?");
            SenhaBD->setFocus();
            Abort();
        }
        const QString resposta =
            MostrarMensagem(NomeUsuario + " - Tem certeza que quer colocar senha no seu Banco de Dados, o "
                                          "Sistema desligará Automaticamente ao final da Tarefa ?",
                            "Muita Atenção", "?");
        if (resposta == "SIM") {
            // The program logs in next time by what this file holds: a password granted but not
            // written would lock it out of its own database, and so would one written but not
            // granted: the file of before comes back then.
            const bool havia = QFile::exists(CaminhoSistema("gensql.ini"));
            // The earlier lines are kept in memory before the file is overwritten, because they
            // are the only way back if the server refuses the grant.
            const QStringList antes = havia ? LerLinhasIni("gensql.ini") : QStringList();
            if (!GravarGenSqlIni(SenhaBD->text(), login)) {
                MostrarMensagem(
                    NomeUsuario + ", não foi possível gravar o arquivo gensql.ini, a senha do Banco de Dados "
                                  "não foi alterada !!!",
                    "Atenção (gensql.ini) !!!", "ERRO", {.foco = SenhaBD});
                Abort();
            }
            // A hidden address field means that no remote server was asked for, so the grant and
            // the stop concern the local server. A workstation skips both and only writes the
            // file.
            if (IpServidor->isHidden()) {
                std::optional<AlertaAberto> aviso(std::in_place, "Grant");
                // Both tests are needed: switching the network off by hand leaves the server
                // question on "Não", so servidor is false although this machine holds its own
                // data. !redeSim covers that case.
                if ((!redeSim || servidor) && !ConcederDireitosBanco(login, SenhaBD->text())) {
                    if (havia)
                        GravarLinhasIni("gensql.ini", antes, true);
                    else
                        QFile::remove(CaminhoSistema("gensql.ini"));
                    // By now gensql.ini is as it was: the old lines are written back, or the file
                    // is removed if there was none before.
                    MostrarMensagem(NomeUsuario + ", o Banco de Dados não aceitou a senha, ela não foi "
                                                  "alterada e o sistema continua entrando como antes !!!",
                                    "Atenção", "ERRO", {.foco = SenhaBD});
                    Abort();
                }
                // The server takes its new listening mode and logins at its next start.
                aviso.reset();
                aviso.emplace("Stop no Banco de Dados");
                PararServidorLocal();
            }
            MostrarMensagem("O sistema será desligado em seguida pode executa-lo outra vez !!!", "Atenção",
                            "OK");
            FatalStop::now(0);
        }
    }

    // With a user name set, the program ends so that the new settings are taken up by a fresh
    // start. With none, the dialog just closes and the routine that opened it carries on.
    if (ExisteNivaroIni() && !NomeUsuario.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", Será necessário reiniciar o sistema !!!", "Atenção", "OK");
        FatalStop::now(0);
    }
    done(QDialog::Accepted);
}

// Shows a step and repaints at once. User input is left out of this turn of the event loop: clicks
// and keys wait in the queue, so they cannot re-enter the save halfway through.
void TConfiguracaoMySql::MostrarEtapa(const QString& etapa)
{
    LbEtapa->setText(etapa);
    LbEtapa->show();
    // Painted now: the steps run inside this click, between turns of the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TConfiguracaoMySql::SaidaRedeClick()
{
    close();
}

void TConfiguracaoMySql::reject()
{
    close();
}

void TConfiguracaoMySql::closeEvent(QCloseEvent* event)
{
    // The notice face may close without questions, because AtivacaoMySql ends the program as soon
    // as its modal call returns.
    if (faceAviso_) {
        event->accept();
        return;
    }
    // Without nivaro.ini there are two ways on: "SIM" ends the program, and another answer refuses
    // the close and returns to the first question.
    if (!ExisteNivaroIni()) {
        const QString resposta = MostrarMensagem(
            "O sistema não criou o arquivo (nivaro.ini), não será possível continuar sem a criação "
            "desse arquivo. Deseja sair mesmo assim ?",
            "Atenção", "?");
        if (resposta == "SIM")
            FatalStop::now(0);
        event->ignore();
        UsaRede->setFocus();
        return;
    }
    event->accept();
    // The base version is named on purpose: the override calls close(), which would lead straight
    // back here.
    QDialog::reject();
}

void TConfiguracaoMySql::AtivacaoMySql()
{
    // Set before the dialog opens, since closeEvent would otherwise treat it as the set-up face
    // and ask about nivaro.ini.
    faceAviso_ = true;
    // CustomizeWindowHint drops the default title bar buttons and leaves just the title. Changing
    // the flags hides a window that is already showing, so this comes before the modal call.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PnConfigSql->hide();
    PnAdm->show();
    setWindowTitle("Ativação do servidor de banco de dados");
    MnAdm->setPlainText(
        "  O Sistema da Nivaro não conseguiu iniciar o servidor de banco de dados (MariaDB) desta máquina, "
        "que guarda os dados na pasta " +
        PastaServidorLocal() +
        ".\n"
        "  Verifique se há espaço livre no disco e se a pasta pertence ao usuário que executa o sistema (" +
        UsuarioSistemaOperacional() +
        ").\n"
        "  As mensagens do servidor estão no arquivo " +
        ArquivoLogServidorLocal() +
        "; as últimas estão abaixo.\n"
        "  O Sistema será encerrado e você pode executá-lo outra vez. Tecle (Saída) !!!");
    const QString erro = UltimoErroServidorLocal();
    if (!erro.isEmpty())
        MnAdm->appendPlainText("\n" + erro);
    adjustSize();
    ExecModal(*this);
    // Reached when the notice is closed by other means than its button, such as Esc; the program
    // ends in that case too.
    AdmSigaClick();
}

void TConfiguracaoMySql::AdmSigaClick()
{
    FatalStop::now(0);
}

// The dialog lives on the stack for the length of the modal call. Callers learn the outcome from
// the globals and the ini files, as nothing is returned.
void AbrirConfiguracaoBanco(const QString& modo)
{
    TConfiguracaoMySql dialogo;
    dialogo.ConfigMySql(modo);
}
