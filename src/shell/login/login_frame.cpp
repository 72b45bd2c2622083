/*
 * Shows the login window, checks who is entering and loads that user's identity, rights and
 * configuration into the program's shared state before the main menu opens. Three panels share one
 * frameless window: mostrarPainel shows one at a time, and the window title drives their captions
 * through changeEvent. EditarSenha closes the previous user's session and then shows the login;
 * EntradaSenhaSiga runs the checks, fills the session globals and has menuAtivado emitted once all
 * is loaded. A refused step shows its message and leaves through Abort, so the code after a
 * refusal does not run.
 */
#include "shell/login/login_frame.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/schema_catalogue.h"
#include "core/db/statement_routines.h"
#include "core/db/tabela_log.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/login_password.h"
#include "core/session/login_routines.h"
#include "core/session/login_rules.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "core/text/validar_email.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "schema/direitos_usuario.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/frm_icones.h"
#include "shell/startup/inicio.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "shell/support/atualizacao_modulo.h"
#include "widgets/frm_aviso.h"
#include "widgets/glyphs.h"
#include "widgets/password_style.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/geral_teclado.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSysInfo>
#include <QValidator>

QImage& LogoEmpresa = SessaoDoPrograma.sessao.LogoEmpresa;
QImage& LogoDereduro = SessaoDoPrograma.sessao.LogoDereduro;
QPointer<TFrameSenhaEntrada> FrameSenhaEntrada;

namespace {

const QColor CorLogin(0xFF, 0xFD, 0xDD); // 14548991 as the platform stores colours (BGR)

// Nicknames and passwords are typed in capitals whatever the keyboard's state.
class Maiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    // The validator rewrites the text in place: abc becomes ABC before it reaches the box. It
    // answers Acceptable whatever was typed, so it converts and never refuses a key; empty text
    // passes too, and the callers have to test for it.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A refusal: the message, the focus on the box to correct, and the end of the running step.
[[noreturn]] void RecusarLogin(const QString& texto, QWidget* foco, const QColor& cor = Vermelho,
                               const QString& titulo = "Atenção", const QString& tipo = "OK")
{
    // The box to correct is handed to the message as an option, and Abort does not return. Callers
    // therefore need no return after a refusal, and must write their log line before it.
    OpcoesMensagem o;
    o.cor = cor;
    o.foco = foco;
    MostrarMensagem(texto, titulo, tipo, o);
    Abort();
}

// A progress step in the notice window, without modality.
void Aviso(const QString& texto)
{
    QString resposta;
    MostrarAviso(texto, {}, "+", QColor(255, 255, 255), QColor(0, 0, 0), 10, nullptr, 0, resposta);
}

bool TemLinha(const QString& sql)
{
    // A query that fails answers false, the same as one without rows, so callers must read false
    // as not found or not readable.
    Dataset ds;
    return AbrirSql(ds, ConexaoRede(), sql) && !ds.isEmpty();
}

// The user's row by the nickname as typed, compared whole (never as a pattern).
bool LerUsuario(Dataset& ds, const QString& apelido, const QString& campos)
{
    // The column list is pasted into the statement unquoted, so it must be one written in the
    // code; the nickname goes through ColocarAspas.
    return AbrirSql(ds, ConexaoRede(),
                    "select " + campos + " from vendedor where apelido=" + ColocarAspas(apelido)) &&
           !ds.isEmpty();
}

// The company logo that printouts and screens load: a bitmap and its JPEG copy. A logo that
// cannot be written leaves the previous files; the login goes on.
void SalvarLogotipo(const QImage& logo)
{
    try {
        GravarLogotipoEmpresa(logo);
    } catch (const std::runtime_error&) {
    }
}

} // namespace

// The panels are built first because everything below stores or connects pointers that the three
// building methods create. The window's background is translucent, so the ground that is seen
// comes from the panels. EditarSenha later fills in the nicknames and displays the window.
TFrameSenhaEntrada::TFrameSenhaEntrada(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("FrameSenhaEntrada");
    setAttribute(Qt::WA_TranslucentBackground);
    montarPainelLogin();
    montarPainelConfig();
    montarPainelSenhaNova();
    PnConfig->hide();
    PnSenhaNova->hide();

    // QWidget::setStyle does not take ownership of a style, so the single instance shared by the
    // five password boxes is parented to the frame and dies with it.
    auto* estilo = new EstiloSenha;
    estilo->setParent(this);
    for (QLineEdit* senha : {SenhaAcesso, SenhaConfig, SenhaAntiga, SenhaNova, RepitaSenha}) {
        senha->setEchoMode(QLineEdit::Password);
        senha->setStyle(estilo);
    }
    // One validator serves all the listed boxes. EmailAssinatura is not among them, so an address
    // keeps the case it was typed in.
    auto* maiusculas = new Maiusculas(this);
    for (QLineEdit* caixa : {ApelidoAcesso->lineEdit(), SenhaAcesso, ApelidoConfig->lineEdit(), SenhaConfig,
                             ApelidoNovo, SenhaAntiga, SenhaNova, RepitaSenha})
        caixa->setValidator(maiusculas);

    caixas_ = {ApelidoAcesso, SenhaAcesso, ApelidoConfig, EmailAssinatura, SenhaConfig,
               ApelidoNovo,   SenhaAntiga, SenhaNova,     RepitaSenha};
    ajudaDireita_ = {BtSenhaSiga,     BtConfigurar,      BtSaidaSenha,       BtSenhaTrocar, BtEmailGravar,
                     BtEmailSaida,    BtTrocarSenhaSiga, BtTrocarSenhaSaida, SenhaAcesso,   SenhaConfig,
                     EmailAssinatura, SenhaNova,         RepitaSenha,        ApelidoNovo};
    for (QWidget* controle : ajudaDireita_)
        controle->installEventFilter(this);
    for (QWidget* caixa : caixas_) {
        caixa->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(caixa))
            combo->lineEdit()->installEventFilter(this);
    }

    connect(BtSenhaSiga, &QPushButton::clicked, this, [this] { EntradaSenhaSiga(); });
    connect(BtConfigurar, &QPushButton::clicked, this, [this] { ConfigurarClick(); });
    connect(BtSaidaSenha, &QPushButton::clicked, this, [this] { SaidaClick(BtSaidaSenha); });
    connect(BtSenhaTrocar, &QPushButton::clicked, this, [this] { MudarSenhaClick(); });
    connect(BtEmailGravar, &QPushButton::clicked, this, [this] { GravarEmailClick(); });
    connect(BtEmailSaida, &QPushButton::clicked, this, [this] { SairNovaClick(); });
    connect(BtTrocarSenhaSiga, &QPushButton::clicked, this, [this] { GravarNovaClick(); });
    connect(BtTrocarSenhaSaida, &QPushButton::clicked, this, [this] { SairNovaClick(); });
    // The keyboard buttons open the on-screen keyboard (always) for the box beside them.
    const std::pair<QPushButton*, QLineEdit*> teclados[] = {
        {BtSenha, SenhaAcesso},       {BtSenhaAntiga, SenhaAntiga}, {BtSenhaNova, SenhaNova},
        {BtRepitaSenha, RepitaSenha}, {BtSenhaEmail, SenhaConfig},  {BtEmail, EmailAssinatura},
    };
    for (const auto& [botao, caixa] : teclados)
        connect(botao, &QPushButton::clicked, this, [this, botao = botao, caixa = caixa] {
            const QWidget* painel = botao->parentWidget();
            AbrirTeclado(caixa, painel->y(), painel->x(), "A", "S",
                         caixa == EmailAssinatura ? QString() : "senha");
            caixa->setFocus();
        });
    // A touch in these boxes opens the keyboard over them when the machine has a touch screen.
    for (QLineEdit* caixa : {SenhaAcesso, SenhaAntiga, RepitaSenha})
        caixa->setProperty("tecladoToque", true);
}

namespace {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // Focus by the Tab key only: a click on the button leaves the focus in the box being typed in.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

// A panel's title line, standing in for the title bar the frame does not have.
QLabel* Titulo(QWidget* pai, const char* nome)
{
    auto* l = Rotulo(pai, nome, {});
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    // A long title (the program's name with the shop's) wraps instead of losing both ends.
    l->setWordWrap(true);
    return l;
}

QLineEdit* Caixa(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

QComboBox* Apelidos(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QFrame* Painel(QWidget* pai, const char* nome)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    // A child widget does not fill its background by itself. Without this the colour set below
    // would not show, and the frame's translucent ground would appear behind the boxes.
    p->setAutoFillBackground(true);
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Window, CorLogin);
    p->setPalette(paleta);
    return p;
}

// One row of a panel: its caption, its box and, beside a typed box, the on-screen keyboard button.
void Linha(QGridLayout* g, int linha, QWidget* rotulo, QWidget* caixa, QWidget* teclado = nullptr)
{
    g->addWidget(rotulo, linha, 0);
    if (teclado) {
        g->addWidget(caixa, linha, 1);
        g->addWidget(teclado, linha, 2);
    } else {
        g->addWidget(caixa, linha, 1, 1, 2);
    }
}

// The panel's buttons, side by side across its last row.
void LinhaBotoes(QGridLayout* g, int linha, std::initializer_list<QPushButton*> botoes)
{
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : botoes)
        fila->addWidget(b);
    g->addLayout(fila, linha, 0, 1, 3);
}

} // namespace

// The first-login notice has row 1 to itself and is created hidden. A hidden widget takes no room
// in the layout, so the panel is shorter until changeEvent shows the notice.
void TFrameSenhaEntrada::montarPainelLogin()
{
    PnEntradaSenha = Painel(this, "PnEntradaSenha");
    auto* g = new QGridLayout(PnEntradaSenha);
    LbNomeUsuario = Rotulo(PnEntradaSenha, "LbNomeUsuario", "Usuário");
    ApelidoAcesso = Apelidos(PnEntradaSenha, "ApelidoAcesso");
    LbEntradaSenhaUsuario = Rotulo(PnEntradaSenha, "LbEntradaSenhaUsuario", "Senha");
    SenhaAcesso = Caixa(PnEntradaSenha, "SenhaAcesso");
    BtSenha = Botao(PnEntradaSenha, "BtSenha", "...", "Teclado");
    BtSenhaSiga = Botao(PnEntradaSenha, "BtSenhaSiga", "&Siga", "Entrar no sistema (ALT + S) ou (Enter)");
    BtConfigurar = Botao(PnEntradaSenha, "BtConfigurar", "&Configurar", "Configurar E-mail");
    BtSaidaSenha = Botao(PnEntradaSenha, "BtSaidaSenha", "Saída", "Saida (Esc)");
    BtSenhaTrocar = Botao(PnEntradaSenha, "BtSenhaTrocar", "&Mudar senha", "Trocar senha");
    LbTituloLogin = Titulo(PnEntradaSenha, "LbTituloLogin");
    g->addWidget(LbTituloLogin, 0, 0, 1, 3);
    LbPrimeiraSenha =
        Rotulo(PnEntradaSenha, "LbPrimeiraSenha",
               "O usuário e a senha digitados agora criam o supervisor do sistema, com todos os "
               "direitos.");
    LbPrimeiraSenha->setWordWrap(true);
    LbPrimeiraSenha->hide();
    g->addWidget(LbPrimeiraSenha, 1, 0, 1, 3);
    Linha(g, 2, LbNomeUsuario, ApelidoAcesso);
    Linha(g, 3, LbEntradaSenhaUsuario, SenhaAcesso, BtSenha);
    LinhaBotoes(g, 4, {BtSenhaSiga, BtConfigurar, BtSenhaTrocar, BtSaidaSenha});
    PnEntradaSenha->adjustSize();
}

void TFrameSenhaEntrada::montarPainelConfig()
{
    PnConfig = Painel(this, "PnConfig");
    auto* g = new QGridLayout(PnConfig);
    ApelidoConfig = Apelidos(PnConfig, "ApelidoConfig");
    EmailAssinatura = Caixa(PnConfig, "EmailAssinatura");
    SenhaConfig = Caixa(PnConfig, "SenhaConfig");
    BtEmail = Botao(PnConfig, "BtEmail", "...", "Teclado");
    BtSenhaEmail = Botao(PnConfig, "BtSenhaEmail", "...", "Teclado");
    BtEmailGravar = Botao(PnConfig, "BtEmailGravar", "&Gravar", "Gravar novos dados do e-mail");
    BtEmailSaida = Botao(PnConfig, "BtEmailSaida", "Saída", "Saída");
    LbTituloConfig = Titulo(PnConfig, "LbTituloConfig");
    g->addWidget(LbTituloConfig, 0, 0, 1, 3);
    Linha(g, 1, Rotulo(PnConfig, "Panel4", "Usuário"), ApelidoConfig);
    Linha(g, 2, Rotulo(PnConfig, "Panel5", "Email de Retorno de Mensagens"), EmailAssinatura, BtEmail);
    Linha(g, 3, Rotulo(PnConfig, "Panel7", "Senha"), SenhaConfig, BtSenhaEmail);
    LinhaBotoes(g, 4, {BtEmailGravar, BtEmailSaida});
    PnConfig->adjustSize();
}

void TFrameSenhaEntrada::montarPainelSenhaNova()
{
    PnSenhaNova = Painel(this, "PnSenhaNova");
    auto* g = new QGridLayout(PnSenhaNova);
    ApelidoNovo = Caixa(PnSenhaNova, "ApelidoNovo");
    // The user cannot edit this box: MudarSenhaClick copies the name from the login box, and
    // GravarNovaClick checks the old password against it. The read-only colour set here is the one
    // eventFilter gives back when the focus leaves.
    ApelidoNovo->setReadOnly(true);
    QPalette p = ApelidoNovo->palette();
    p.setColor(QPalette::Base, CorSaidaLeitura);
    ApelidoNovo->setPalette(p);
    SenhaAntiga = Caixa(PnSenhaNova, "SenhaAntiga");
    SenhaNova = Caixa(PnSenhaNova, "SenhaNova");
    RepitaSenha = Caixa(PnSenhaNova, "RepitaSenha");
    BtSenhaAntiga = Botao(PnSenhaNova, "BtSenhaAntiga", "...", "Teclado");
    BtSenhaNova = Botao(PnSenhaNova, "BtSenhaNova", "...", "Teclado");
    BtRepitaSenha = Botao(PnSenhaNova, "BtRepitaSenha", "...", "Teclado");
    BtTrocarSenhaSiga = Botao(PnSenhaNova, "BtTrocarSenhaSiga", "Enter", "Entrar no sistema");
    BtTrocarSenhaSaida = Botao(PnSenhaNova, "BtTrocarSenhaSaida", "Saída", "Saída");
    LbTituloSenhaNova = Titulo(PnSenhaNova, "LbTituloSenhaNova");
    g->addWidget(LbTituloSenhaNova, 0, 0, 1, 3);
    Linha(g, 1, Rotulo(PnSenhaNova, "Panel2", "Usuário"), ApelidoNovo);
    Linha(g, 2, Rotulo(PnSenhaNova, "Panel1", "Senha Antiga"), SenhaAntiga, BtSenhaAntiga);
    Linha(g, 3, Rotulo(PnSenhaNova, "LbSenhaNova", "Senha Nova"), SenhaNova, BtSenhaNova);
    Linha(g, 4, Rotulo(PnSenhaNova, "LbRepitaSenha", "Repita Senha Nova"), RepitaSenha, BtRepitaSenha);
    LinhaBotoes(g, 5, {BtTrocarSenhaSiga, BtTrocarSenhaSaida});
    PnSenhaNova->adjustSize();
}

// A change of the window title ends up here, which makes that title the one source of the three
// captions; the frameless window has no title bar. Blanks at the ends are trimmed first, so "
// Primeira Senha", as EditarSenha sets it, still matches the comparison below.
void TFrameSenhaEntrada::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::WindowTitleChange) {
        const QString titulo = windowTitle().trimmed();
        for (QLabel* l : {LbTituloLogin, LbTituloConfig, LbTituloSenhaNova}) {
            l->setText(titulo);
            l->updateGeometry();
        }
        const bool primeira = titulo == "Primeira Senha";
        // True just when the notice has to flip: hidden (true) while the first password is on
        // (true), or shown (false) while it is off (false). When state and title already agree,
        // nothing is touched.
        if (LbPrimeiraSenha->isHidden() == primeira)
            LbPrimeiraSenha->setVisible(primeira);
        // The panel grows or shrinks by the lines; the window and its visible region follow.
        PnEntradaSenha->adjustSize();
        // Only a login panel that is on screen is shown again; a title set for another panel must
        // not bring this one back.
        if (PnEntradaSenha->isVisible())
            mostrarPainel(PnEntradaSenha);
    }
    QWidget::changeEvent(evento);
}

// Gives the window the panel's size plus 10 in width and 25 in height: a panel of 400 by 200 makes
// a window of 410 by 225. The mask comes last, as it is cut from the panel's final place and size.
void TFrameSenhaEntrada::mostrarPainel(QFrame* painel)
{
    for (QFrame* p : {PnEntradaSenha, PnConfig, PnSenhaNova})
        if (p != painel)
            p->hide();
    painel->move(0, 0);
    painel->show();
    resize(painel->width() + 10, painel->height() + 25);
    mascararMargem(painel);
}

// The window is a little larger than its panel and the margin is see-through; without a
// compositing window manager a translucent margin paints black, so the margin is cut away.
void TFrameSenhaEntrada::mascararMargem(QFrame* painel)
{
    setMask(QRegion(painel->geometry()));
}

// With module Estoque, version 5.0.1-3 and machine 12 this gives " Acesso ao Módulo Estoque -
// 5.0.1-3  [12]"; a module name containing Relatório gets its own fixed wording.
QString TFrameSenhaEntrada::tituloAcesso() const
{
    const QString& modulo = VariaveisGlobais().NomeModulo;
    if (modulo.contains("Relatório"))
        return " Acesso ao Nivaro Relatórios e Gráficos - " + VersaoSistema + "  [" + CodigoMaquina + "]";
    return " Acesso ao Módulo " + modulo + " - " + VersaoSistema + "  [" + CodigoMaquina + "]";
}

// Returns the program to nobody logged in and shows the login. The order matters: timers stop, the
// background pass ends, and only then do the globals it reads change. At program start NomeUsuario
// is empty, so both blocks that close a session are skipped.
void TFrameSenhaEntrada::EditarSenha(QLabel* imagem, int posicao)
{
    TVariaveis& v = VariaveisGlobais();
    PararTimers();
    // A background NFC-e pass still running reads the user and the company for its log rows and
    // messages: they change only once it has ended. Its receipts stay owed for the next tick.
    EsperarReenvioNFCe();
    PosicaoProverbios = posicao + 25;

    const QString usuarioAnterior = NomeUsuario;
    if (!usuarioAnterior.isEmpty()) {
        ExecutaSql("update usuario set dataatividade=null where usuario=" + ColocarAspas(usuarioAnterior),
                   ConexaoRede());
        // The marker is removed only when a user's session is closed here. At program start it is
        // left in place, so that arquivoModuloEmUso can find one that an interrupted session left
        // behind.
        QFile::remove(ArquivoModuloEmUso());
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    VersaoCurta = VersaoSistema.left(4);
    // Has to run before the copies below, which are written from the LogoEmpresa it loads.
    carregarLogo(imagem);
    // The bank slips' copies of the logo; one that cannot be written keeps its previous file.
    for (const char* destino : {"bmp/logoboleto.bmp", "logoboleto.bmp", "btn/boletologo/logoboleto.bmp"})
        TentarGravarImagemSistema(LogoEmpresa, destino);
    if (QvTempo) {
        QvTempo->TmRelogio.start();
        // The server's clock and a backup that is due do not wait for the first minute.
        QvTempo->TmRelogioTimer();
        // A machine that issues NFC-e at the end of the sale sends what it left offline or pending.
        if (ConfigLocalAtiva("emitirnfcefinalvenda"))
            QvTempo->NFCeReenvioX.start();
    }

    if (!usuarioAnterior.isEmpty()) {
        NomeUsuario.clear();
        TipoUsuarioAtivo.clear();
        AssinaturaEmailUsuario.clear();
        // Nobody is logged in while the login shows: a window left open (the SQL console) asks its
        // right of no one until the next user's rights are loaded.
        v.ListaDireitos.clear();
        GravarLog("Saída", "Saída do Módulo " + v.NomeModulo, usuarioAnterior);
    }

    setWindowTitle(" Acesso ao Módulo " + v.NomeModulo + " - " + VersaoSistema);
    SenhaNova->clear();
    RepitaSenha->clear();

    ApelidoAcesso->clear();
    // Looks for a user with a password who is not a MODELO row; a database with only MODELO rows
    // counts as new. The answer sets just the title and cursor: EntradaSenhaSiga asks
    // ExisteUsuarioComSenha for itself before creating a supervisor.
    if (!TemLinha("select recno from vendedor where direitosenha<>'' and tipousuario<>'MODELO' and "
                  "direitosenha is not null")) {
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        setWindowTitle(" Primeira Senha");
    }
    mostrarPainel(PnEntradaSenha);

    v.MontaUsuarios();
    ApelidoAcesso->addItems(v.LbxUsuariosAtivos);
    // Adding items to an empty combo box selects the first one. Clearing the index and the text
    // leaves the box blank, so no user's name is proposed.
    ApelidoAcesso->setCurrentIndex(-1);
    ApelidoAcesso->clearEditText();

    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MontaSenhaMenu();
}

// Loads LogoEmpresa from the first row of configgeral, or from bmp/lg.bmp when the row holds no
// picture or cannot be read. In those two cases the label is given LogoDereduro instead. The same
// row supplies EnderecoServidorLoginRede, which stays as it was when the query fails.
void TFrameSenhaEntrada::carregarLogo(QLabel* imagem)
{
    Dataset config;
    const bool aberto = AbrirSql(config, ConexaoRede(),
                                 "select logomarca,logodefinida,EnderecoServidorLoginRede "
                                 "from configgeral limit 0,1") &&
                        !config.isEmpty();
    const auto mostrar = [imagem](const QImage& logo) {
        if (imagem && !logo.isNull()) {
            imagem->setScaledContents(false);
            imagem->setPixmap(QPixmap::fromImage(logo));
        }
    };
    if (aberto) {
        EnderecoServidorLoginRede = TextoCampo(config, "EnderecoServidorLoginRede");
        const QByteArray logo = config.fieldByName("logomarca").asBytes();
        if (!logo.isEmpty()) {
            ExecutaSql("update configgeral set logodefinida='S'", ConexaoRede());
            LogoEmpresa = QImage::fromData(logo);
            SalvarLogotipo(LogoEmpresa);
            mostrar(LogoEmpresa);
        } else {
            ExecutaSql("update configgeral set logodefinida='N'", ConexaoRede());
            LogoEmpresa.load(CaminhoSistema("bmp/lg.bmp"));
            mostrar(LogoDereduro);
        }
    } else {
        LogoEmpresa.load(CaminhoSistema("bmp/lg.bmp"));
        SalvarLogotipo(LogoEmpresa);
        mostrar(LogoDereduro);
    }
}

void TFrameSenhaEntrada::MontaSenhaMenu()
{
    TVariaveis& v = VariaveisGlobais();
    // The Padaria edition skips this block and keeps the PastaBotoes it already has. For the
    // others the folder is taken from the edition's name without blanks; an empty name changes
    // neither the folder nor the edition.
    if (v.TipoNegocio != "Padaria") {
        const QString ativo = v.SistemaAtivo;
        if (!ativo.toLower().remove(' ').isEmpty())
            v.PastaBotoes = PrimeiraMaiuscula(ativo).remove(' ');
        // An edition word this build does not know falls back to the checkout edition.
        if (!ativo.trimmed().isEmpty() &&
            !QString("beauty,zefra,vantos,clean,mercado,erp,producao,padaria,relatorio,sindicato,dental,pet,"
                     "oficina,gourmet,otica,padaria")
                 .contains(v.PastaBotoes.toLower())) {
            v.AlterarTexto(&TVariaveis::SistemaAtivo, "Frente de Caixa");
            v.PastaBotoes = "frentedecaixa";
        }
    }

    // The buttons' glyphs: the keyboard buttons show the keyboard alone.
    const std::pair<const char*, QList<QPushButton*>> glifos[] = {
        {"Teclado32", {BtSenha, BtSenhaAntiga, BtRepitaSenha, BtSenhaNova, BtSenhaEmail, BtEmail}},
        {"mala48", {BtConfigurar}},
        {"saida48", {BtSaidaSenha, BtEmailSaida, BtTrocarSenhaSaida}},
        {"Siga48", {BtSenhaSiga, BtTrocarSenhaSiga}},
        {"Ok48", {BtSenhaTrocar}},
        {"Salvar48", {BtEmailGravar}},
    };
    for (const auto& [glifo, botoes] : glifos) {
        const QImage figura = DesenharGlifo(glifo);
        for (QPushButton* b : botoes) {
            b->setIcon(QPixmap::fromImage(figura));
            b->setIconSize(figura.size());
            if (b->text() == "...")
                b->setText({});
        }
    }
    // The icons and the removed dots change the room the buttons need, so the panels are measured
    // again before the window takes its size and mask from the login panel.
    for (QFrame* painel : {PnEntradaSenha, PnConfig, PnSenhaNova})
        painel->adjustSize();

    resize(PnEntradaSenha->width() + 10, PnEntradaSenha->height() + 25);
    move(PercentualTela + 50, 80);
    PnEntradaSenha->move(0, 0);
    mascararMargem(PnEntradaSenha);
    show();
    DataHoraServidor(ConexaoRede());
    // The first-password title must survive, because EntradaSenhaSiga reads it back to choose its
    // log text. Otherwise the full title, with the machine's code, replaces the short one set by
    // EditarSenha.
    if (!windowTitle().contains("Primeira"))
        setWindowTitle(tituloAcesso());
    QApplication::processEvents();
    activateWindow();
    ApelidoAcesso->setFocus();
}

// The whole entry of a user: first the checks, each of which may leave through RecusarLogin, then
// the user's globals, the rights and configuration, and last the menu. The user's globals are set
// only after all the checks have passed, so a refused login leaves nobody logged in.
void TFrameSenhaEntrada::EntradaSenhaSiga()
{
    TVariaveis& v = VariaveisGlobais();
    DataHoraServidor(ConexaoRede());
    // The log table is chosen by the date, so it has to exist before the first GravarLog below.
    // The probe with limit 0,0 reads no row; it serves to find out whether the table and both
    // columns are there.
    const QString tabelaLog = NomeTabelaLogDe(DataHoje());
    if (!ExisteArquivoMySql(ConexaoRede(), "select sistema,empresa from " + tabelaLog + " limit 0,0"))
        CriarTabelaLog(tabelaLog);

    const QString apelido = ApelidoAcesso->currentText();
    const QString senha = SenhaAcesso->text();
    if (apelido.isEmpty())
        RecusarLogin("defina primeiro o nome do usuário !!!", ApelidoAcesso, Amarelo);

    // The very first login of a new database creates its supervisor.
    if (!ExisteUsuarioComSenha()) {
        if (senha.trimmed().isEmpty())
            RecusarLogin("Sua senha não pode ficar em Branco. Verifique !!!", SenhaAcesso, Vermelho,
                         " Atenção");
        if (apelido.trimmed().isEmpty())
            RecusarLogin("O nome do usuário não pode ficar em branco. Verifique !!!", ApelidoAcesso);
        criarPrimeiroSupervisor(apelido, senha);
    }

    const UsuarioConferido usuario = ConferirUsuario(apelido, senha, UsoSenha::Login);
    if (usuario.resultado == Conferencia::UsuarioNaoEncontrado) {
        GravarLog("Senha", "Usuário Incorreto");
        RecusarLogin("Nome de usuário não encontrado", ApelidoAcesso);
    }
    if (usuario.resultado == Conferencia::SenhaNaoConfere) {
        GravarLog("Senha", "Senha Incorreta");
        RecusarLogin(apelido + ", sua senha não confere, fale com seu Gerente.", ApelidoAcesso);
    }
    // Blocked and dismissed users are told so only after their password has matched.
    if (UsuarioBloqueado(apelido))
        RecusarLogin(apelido.trimmed() +
                         ", este usuário foi bloqueado pelo supervisor entre em contato com o ele !!!",
                     ApelidoAcesso, Vermelho, "Atenção !!!", "ERRO");
    // The nickname box offers only active users, but a nickname can still be typed.
    if (UsuarioDemitido(usuario)) {
        GravarLog("Senha", "Usuário Demitido");
        RecusarLogin(apelido.trimmed() + ", este usuário foi demitido e não pode mais entrar no sistema !!!",
                     ApelidoAcesso, Vermelho, "Atenção !!!", "ERRO");
    }
    // Reached only with a password that matched and a user who is neither blocked nor dismissed,
    // so the typed text can be handed on as this user's password.
    RegravarSenhaAntiga(usuario, senha);

    Aviso("Coletando dados do Usuário");
    if (!ExisteFieldMySql(ConexaoRede(), "vendedor", "pix"))
        GenericoDbGlobal().CriaVendedor(ConexaoRede());
    Dataset dados;
    LerUsuario(
        dados, apelido,
        "recno,id_vendedor,TipoUsuario,Apelido,nome,emailusuario,emailsenha,EmailAssinatura,setor,sexo,"
        "loginrede,senharede,empresa");
    // The login screen keeps the background NFC-e pass going, and a pass still running reads the
    // user and the company for its log rows and messages: the new user's values wait for it.
    EsperarReenvioNFCe();
    NomeUsuario = TextoCampo(dados, "Apelido");
    IdVendedorUsuario = TextoCampo(dados, "id_vendedor");
    // The default company falls back on the company of the user who logs in: it is looked up by
    // the user's code just read.
    v.DefineEmpresaPadrao();
    SenhaUsuario = senha;
    // EmpresaPadrao is settled by the DefineEmpresaPadrao call above, which is why this line must
    // follow it. A company in the user's own row wins; an empty one takes the default.
    EmpresaUsuario = TextoCampo(dados, "empresa").isEmpty() ? EmpresaPadrao : TextoCampo(dados, "empresa");
    SetorUsuario = TextoCampo(dados, "setor");
    TipoUsuarioAtivo = TextoCampo(dados, "TipoUsuario");
    SexoUsuario = TextoCampo(dados, "sexo");
    NomeCompletoUsuario = TextoCampo(dados, "nome");
    AssinaturaEmailUsuario = TextoCampo(dados, "EmailAssinatura");
    ContaEmailUsuario = TextoCampo(dados, "emailusuario");
    SenhaEmailUsuario = TextoCampo(dados, "emailsenha");

    const QString id = ColocarAspas(IdVendedorUsuario);
    // No row at all is taken as rights still kept in the old model. The transfer comes before the
    // date test below, so that any rows it writes to this table are tested as well.
    if (!TemLinha("select recno from vensenblob where id_vendedor=" + id)) {
        Aviso("Transferindo direitos modelo antigo");
        GenericoDbGlobal().TransfereDireitoAntigo(IdVendedorUsuario);
    }
    // The constant is in day/month/year order and is turned round for the comparison in SQL. One
    // row older than the revision, or without a date, is enough to start the synchronising.
    const QString revisao = QDate::fromString(DataRevisaoDireitos, "dd/MM/yyyy").toString("yyyy-MM-dd");
    if (TemLinha("select recno from vensenblob where id_vendedor=" + id + " and (data<" +
                 ColocarAspas(revisao) + " or data is null)")) {
        Aviso("Verificando Direitos novos");
        // Guarded pointers, because the progress callback lets Qt handle events and the notice
        // window could be destroyed meanwhile. They then turn null and the work goes on without a
        // meter.
        QPointer<QProgressBar> medidor = FrmAviso ? FrmAviso->ProDisplay : nullptr;
        QPointer<QWidget> painel = FrmAviso ? FrmAviso->PnDisplay : nullptr;
        if (painel)
            painel->show();
        SincronizarDireitosUsuario(
            IdVendedorUsuario, 0,
            [medidor](int atual, int total) {
                if (!medidor)
                    return;
                medidor->setMaximum(total);
                medidor->setValue(atual);
                // Repainting and handling events at each step would slow the loop; of 120 steps,
                // this happens at 50 and 100.
                if (atual % 50 == 0) {
                    medidor->repaint();
                    QCoreApplication::processEvents();
                }
            },
            "vensenblob");
        if (painel)
            painel->hide();
    }

    Aviso("Assimilando Direitos do Usuário");
    v.MontaUsuarios();
    carregarDireitos();

    // The window is not hidden but moved above the screen, keeping its horizontal place. The frame
    // has to live on: its title is read below and it emits the signal that opens the menu.
    move(x(), -1000);
    QApplication::processEvents();

    Aviso("Fazendo carga de configuração");
    Aviso("Verificando versão nova");
    BaixarAtualizacaoModulo(NomeModuloRerazaz, VersaoSistema, NomeArquivoPrograma);
    VerificarConfiguracaoBlob();
    VerificarTabelasLocais();
    CarregarConfiguracoes();
    VerificarArquivosSuporte();

    // Marks the module as in use from here on; EditarSenha removes the marker when it closes this
    // user's session.
    arquivoModuloEmUso();

    if (QvTempo) {
        QvTempo->TmRelogio.start();
        // The server's clock and a backup that is due do not wait for the first minute.
        QvTempo->TmRelogioTimer();
        // A machine that issues NFC-e at the end of the sale sends what it left offline or pending.
        if (ConfigLocalAtiva("emitirnfcefinalvenda"))
            QvTempo->NFCeReenvioX.start();
    }
    Aviso("Fazendo Carga de Usuários Ativos");
    // The production edition repairs the customer of the receivables its orders made. Its module
    // name is written with and without the tilde.
    if (v.NomeModulo.contains("Produçao") || v.NomeModulo.contains("Produção")) {
        Aviso("Verificando integridade do financeiro");
        IntegridadeFinanceiro();
    }
    QApplication::processEvents();

    GravarLog("Senha", windowTitle().trimmed() == "Primeira Senha"
                           ? "Inclusão de Primeira Senha [" + v.NomeModulo + "]"
                           : "Acesso ao Sistema [" + v.NomeModulo + "]");

    Aviso("Montando Empresa Local");
    MontarEmpresasVisiveis();
    QApplication::restoreOverrideCursor();

    // The menu opens only now, with rights, configuration and visible companies loaded, since the
    // main window builds its menu on this signal.
    AtivarMenu();
    AbrirMensageiro();
    VerificarConfiguracaoMaquina();
    if (parentWidget())
        parentWidget()->window()->setWindowTitle(TituloUsuarioAtivo());
}

// Either returns with the supervisor stored or leaves through RecusarLogin, so EntradaSenhaSiga
// can go straight on to check the same nickname and password like those of any other user.
void TFrameSenhaEntrada::criarPrimeiroSupervisor(const QString& apelido, const QString& senha)
{
    // The nickname is the key of the user's rows: one the column would cut could never log in.
    int tamanho = 40;
    // The limit is the width of the apelido column when the catalogue gives one above 0, otherwise
    // 40, also when reading the catalogue fails. With a width of 20, a nickname of 25 letters is
    // refused and the message names both numbers.
    try {
        if (const auto tabela = SchemaCatalogue::table(*ConexaoRede(), "vendedor"))
            if (const CatalogueColumn* coluna = tabela->column("apelido"); coluna && coluna->size > 0)
                tamanho = coluna->size;
    } catch (const SqlError&) {
    }
    if (apelido.size() > tamanho)
        RecusarLogin("O nome do usuário pode ter no máximo " + QString::number(tamanho) +
                         " letras, o digitado tem " + QString::number(apelido.size()) + ". Verifique !!!",
                     ApelidoAcesso);

    Connection& rede = *ConexaoRede();
    if (!rede.connected() && !VerificarConexaoSql(&rede, "Primeira Senha").isEmpty())
        RecusarLogin("Não foi possível conectar ao banco de dados para criar o supervisor.", ApelidoAcesso);
    bool criado = false;
    try {
        CriarPrimeiroSupervisor(apelido, senha);
        criado = true;
    } catch (const std::exception& erro) {
        GravarLog("ERRO", "Primeira Senha\r\n" + QString::fromUtf8(erro.what()));
    }
    // The refusal waits for the flag instead of standing in the catch block, so the message box
    // does not open while the exception is still being handled. The error's text goes to the log.
    if (!criado)
        RecusarLogin("Não foi possível criar o supervisor " + apelido +
                         ", nada foi gravado. Tente outra vez !!!",
                     ApelidoAcesso);
}

void TFrameSenhaEntrada::carregarDireitos()
{
    QProgressBar* medidor = FrmAviso ? FrmAviso->ProDisplay : nullptr;
    QWidget* painel = FrmAviso ? FrmAviso->PnDisplay : nullptr;
    if (painel)
        painel->show();
    if (medidor)
        medidor->setValue(0);
    CarregarDireitosUsuario(IdVendedorUsuario, [medidor](int atual, int total) {
        if (!medidor)
            return;
        medidor->setRange(0, total);
        medidor->setValue(atual);
    });
    if (painel)
        painel->hide();
}

// The marker file lasts as long as a session: created here, removed by EditarSenha when the user
// leaves. One that is already present is taken as a session that was cut off, and is reported and
// logged. The module RELATO skips that report.
void TFrameSenhaEntrada::arquivoModuloEmUso()
{
    TVariaveis& v = VariaveisGlobais();
    const QString arquivo = ArquivoModuloEmUso();
    if (QFile::exists(arquivo) && v.NomeModulo != "RELATO") {
        DesligamentoAnormal = true;
        QString resposta;
        MostrarAviso(
            "O sistema [" + v.NomeModulo +
                "] foi desligado de maneira incorreta por motivo de queda de energia ou travamento do "
                "micro, este tipo de evento poderá causar danos ao banco de dados e ao sistema "
                "operacional do seu micro. Se o problema persistir será necessário comprar um No-Break !!!",
            {}, "ok", QColor(255, 255, 255), QColor(0, 0, 0), 10, nullptr, 0, resposta);
        GravarLog("ERRO", "Desligamento Anormal do Sistema por queda de energia ou travamento de micro, se "
                          "continuar será necessário instalar um NoBreak para evitar perda de dados." +
                              QString("\r\n") + "Micro [" + CodigoMaquina + " " + NomeMaquinaLocal + "]" +
                              "\r\n" + "Nome [" + QSysInfo::machineHostName() + "]");
        // The file that was found stays and serves as the marker of the present session, so there
        // is nothing to create.
        return;
    }
    QFile criado(arquivo);
    criado.open(QIODevice::WriteOnly);
}

void TFrameSenhaEntrada::AtivarMenu()
{
    QString resposta;
    MostrarAviso({}, {}, "x", {}, {}, 0, nullptr, 0, resposta);
    emit menuAtivado();
}

void TFrameSenhaEntrada::MudarSenhaClick()
{
    const QString apelido = ApelidoAcesso->currentText();
    if (apelido.isEmpty())
        RecusarLogin("defina primeiro o nome do usuário !!!", ApelidoAcesso, Amarelo);
    ApelidoNovo->setText(apelido);
    setWindowTitle(" Alterar Senha no Módulo " + VariaveisGlobais().NomeModulo);
    SenhaNova->clear();
    RepitaSenha->clear();
    SenhaAntiga->clear();
    mostrarPainel(PnSenhaNova);
    SenhaAntiga->setFocus();
}

// Runs from the button and from Enter in RepitaSenha. The old password is checked before the new
// one is looked at, so leaving this way with both new boxes empty still needs a correct old
// password; the exit button does not.
void TFrameSenhaEntrada::GravarNovaClick()
{
    if (!PnSenhaNova->isVisible())
        return;
    const QString apelido = ApelidoNovo->text();
    const UsuarioConferido usuario = ConferirUsuario(apelido, SenhaAntiga->text(), UsoSenha::Troca);
    if (usuario.resultado == Conferencia::UsuarioNaoEncontrado) {
        GravarLog("Senha Alterar", "Usuário Incorreto");
        RecusarLogin("Nome de usuário para senha nova não encontrado", ApelidoNovo);
    }
    if (usuario.resultado == Conferencia::SenhaNaoConfere) {
        GravarLog("Senha Alterar", "Senha Incorreta");
        RecusarLogin(apelido + " sua senha não confere, verifique !!!", SenhaAntiga);
    }
    // Both boxes empty means no change: back to the login with nothing written. With one empty, an
    // empty new password is refused by the next test and an empty repetition by the comparison
    // after it.
    if (SenhaNova->text().isEmpty() && RepitaSenha->text().isEmpty()) {
        SairNovaClick();
        return;
    }
    if (SenhaNova->text().isEmpty())
        RecusarLogin(apelido + " senha nova não pode ficar em branco !!!", SenhaNova);
    if (SenhaNova->text() != RepitaSenha->text())
        RecusarLogin(apelido + " a senha nova está diferente do valor repetido !!!", SenhaNova);

    // The statement routine has shown the server's text; the old password still opens the login.
    if (!GravarSenhaNova(usuario.recno, SenhaNova->text()))
        RecusarLogin(apelido + " não foi possível gravar a senha nova, a senha antiga continua valendo !!!",
                     SenhaNova);
    SenhaNova->clear();
    RepitaSenha->clear();
    SenhaAntiga->clear();
    GravarLog("Senha Alterar", "Alteração de Senha");
    MostrarMensagem("sua senha foi alterada tecle (enter) !!!", "Atenção", "OK", {.cor = Verde});
    SairNovaClick();
}

// Offers the nicknames that have a password. If the query fails the list stays empty, and a
// nickname can still be typed because the box is editable.
void TFrameSenhaEntrada::ConfigurarClick()
{
    setWindowTitle(" Configurar Email " + VariaveisGlobais().NomeModulo);
    ApelidoConfig->clear();
    Dataset apelidos;
    if (AbrirSql(
            apelidos, ConexaoRede(),
            "select distinct apelido from vendedor where (direitosenha<>'' and direitosenha is not null) "
            "order by apelido"))
        for (apelidos.first(); !apelidos.eof(); apelidos.next())
            if (!TextoCampo(apelidos, "apelido").isEmpty())
                ApelidoConfig->addItem(TextoCampo(apelidos, "apelido"));
    ApelidoConfig->setCurrentIndex(-1);
    ApelidoConfig->clearEditText();
    EmailAssinatura->clear();
    SenhaConfig->clear();
    mostrarPainel(PnConfig);
    ApelidoConfig->setFocus();
}

// Reached by Enter in SenhaConfig. It changes no user data; it fetches the stored signature so
// that the user can correct it before saving.
void TFrameSenhaEntrada::ConferirSenhaConfig()
{
    const QString apelido = ApelidoConfig->currentText();
    const UsuarioConferido usuario = ConferirUsuario(apelido, SenhaConfig->text(), UsoSenha::Troca);
    if (usuario.resultado == Conferencia::UsuarioNaoEncontrado) {
        GravarLog("Senha Alterar", "Usuário Incorreto");
        RecusarLogin("Nome do Usuário não Encontrado", ApelidoConfig);
    }
    if (usuario.resultado == Conferencia::SenhaNaoConfere) {
        GravarLog("Senha Alterar", "Senha Incorreta");
        RecusarLogin(apelido + " senha não confere verifique !!!", SenhaConfig);
    }
    EmailAssinatura->setText(usuario.assinaturaEmail);
}

// Checks nickname and password afresh instead of relying on ConferirSenhaConfig, because the
// button can be pressed without that step and the boxes may have changed since.
void TFrameSenhaEntrada::GravarEmailClick()
{
    const QString apelido = ApelidoConfig->currentText();
    const UsuarioConferido usuario = ConferirUsuario(apelido, SenhaConfig->text(), UsoSenha::AssinaturaEmail);
    if (usuario.resultado == Conferencia::UsuarioNaoEncontrado) {
        GravarLog("Senha Email", "Usuário Incorreto");
        RecusarLogin("Nome de usuário configuração do email não encontrado", ApelidoConfig);
    }
    if (usuario.resultado == Conferencia::SenhaNaoConfere) {
        GravarLog("Senha Email", "Senha Incorreta");
        RecusarLogin(apelido + " sua senha não confere, fale com seu gerente.", SenhaConfig);
    }
    // An empty address skips the validator and is stored as it is, so saving the empty box removes
    // the signature.
    const QString email = EmailAssinatura->text();
    // The validator shows its own message; the box to correct takes the focus.
    if (!email.isEmpty() && !ValidarEmail(email, true)) {
        EmailAssinatura->setFocus();
        Abort();
    }
    if (!ExecutaSql("update vendedor set emailAssinatura=" + ColocarAspas(email) +
                        " where Apelido=" + ColocarAspas(apelido),
                    ConexaoRede(), true))
        RecusarLogin(apelido + " não foi possível gravar a assinatura de e-mail, nada foi alterado !!!",
                     EmailAssinatura);
    GravarLog("Senha email", "Alteração de Assinatura");
    MostrarMensagem("Sua assinatura de e-mail foi alterada !!!", "Atenção", "OK", {.cor = Amarelo});
    SairNovaClick();
}

// The title is set before the panel is shown, so changeEvent has already renewed the caption and
// measured the panel when the window takes its size from it.
void TFrameSenhaEntrada::SairNovaClick()
{
    setWindowTitle(tituloAcesso());
    mostrarPainel(PnEntradaSenha);
    ApelidoAcesso->setFocus();
}

// A sender asks for the end of the program through EncerrarSistema. With a null sender only the
// timers stop and saidaPedida is emitted, which the main window answers by starting its exit
// timer.
void TFrameSenhaEntrada::SaidaClick(QObject* sender)
{
    if (sender)
        EncerrarSistema();
    PararTimers();
    emit saidaPedida();
}

// What Enter does in a box: step on to the next one, or run the panel's action. An empty box keeps
// the focus where it is, except RepitaSenha, which sends it back to SenhaNova.
void TFrameSenhaEntrada::enterEm(QWidget* caixa)
{
    const auto texto = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return static_cast<QLineEdit*>(w)->text();
    };
    // EmailAssinatura and ApelidoNovo always count as empty, so Enter does nothing in them: an
    // address is saved only by its button.
    const bool vazio = caixa == EmailAssinatura || caixa == ApelidoNovo ? true : texto(caixa).isEmpty();
    if (caixa == RepitaSenha) {
        if (vazio)
            SenhaNova->setFocus();
        else
            GravarNovaClick();
        return;
    }
    if (vazio)
        return;
    if (caixa == ApelidoAcesso)
        SenhaAcesso->setFocus();
    else if (caixa == SenhaAcesso)
        EntradaSenhaSiga();
    else if (caixa == ApelidoConfig)
        SenhaConfig->setFocus();
    else if (caixa == SenhaConfig)
        ConferirSenhaConfig();
    else if (caixa == SenhaAntiga)
        SenhaNova->setFocus();
    else if (caixa == SenhaNova)
        RepitaSenha->setFocus();
}

// Tries help on the right button first, then the on-screen keyboard, then keys and focus colours
// for the boxes. Returning true swallows the event; false lets the control handle it too.
bool TFrameSenhaEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    QWidget* caixa = qobject_cast<QWidget*>(objeto);
    if (evento->type() == QEvent::MouseButtonPress && ajudaDireita_.contains(caixa) &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
        AbrirAjuda(QString::number(caixa->property("helpContext").toInt()), ArquivoAjudaPadrao);
        return true;
    }
    // The constructor sets tecladoToque on SenhaAcesso, SenhaAntiga and RepitaSenha. When
    // AbrirTeclado returns true the entry goes on as after Enter, so SenhaAcesso runs the login
    // without a further key. The box still gets the release itself.
    if (evento->type() == QEvent::MouseButtonRelease && caixa && caixa->property("tecladoToque").toBool() &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (AbrirTeclado(caixa, caixa->y(), caixa->x() - 50, "A", "N", "senha"))
            enterEm(caixa);
        return false;
    }
    if (caixa && !caixas_.contains(caixa) && caixas_.contains(caixa->parentWidget()))
        caixa = caixa->parentWidget(); // the edit line of a combo box
    if (!caixa || !caixas_.contains(caixa))
        return QWidget::eventFilter(objeto, evento);

    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Escape goes the way of BtSaidaSenha from whichever box has the focus, also on the two
        // side panels; it does not lead back to the login panel.
        if (tecla == Qt::Key_Escape) {
            SaidaClick(BtSaidaSenha);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            enterEm(caixa);
            return true;
        }
        if (tecla == Qt::Key_F1) {
            AbrirAjuda({}, {});
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Focus events of a combo's inner edit line are passed over, so the colour is set on the
        // combo itself.
        if (objeto != caixa)
            break;
        const bool entrando = evento->type() == QEvent::FocusIn;
        auto* linha = qobject_cast<QLineEdit*>(caixa);
        const bool leitura = linha && linha->isReadOnly();
        QPalette p = caixa->palette();
        // A combo box fails the cast to QLineEdit above, so it counts as editable and turns white
        // when the focus leaves it.
        p.setColor(QPalette::Base, entrando ? CorEntrada : leitura ? CorSaidaLeitura : QColor(Qt::white));
        caixa->setPalette(p);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The old frame is deleted through the event loop, because one of its own methods may still be
// running. For a moment both exist; the pointer already names the new frame by then, so the old
// one's destruction does not clear it.
TFrameSenhaEntrada* CriarLogin(QWidget* principal)
{
    if (FrameSenhaEntrada)
        FrameSenhaEntrada->deleteLater();
    auto* frame = new TFrameSenhaEntrada(principal);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    FrameSenhaEntrada = frame;
    return frame;
}

// For a caller that needs no signals: EditarSenha has already shown the frame and handled events
// before it is returned. To hear menuAtivado or saidaPedida, connect between CriarLogin and
// EditarSenha, as RegistrarLoginPrincipal does.
TFrameSenhaEntrada* AbrirLogin(QWidget* principal, QLabel* imagem, int posicao)
{
    TFrameSenhaEntrada* frame = CriarLogin(principal);
    frame->EditarSenha(imagem, posicao);
    return frame;
}

// Stores the routine with which the main window opens its login. Nothing is shown until that
// routine is called, so the registration has to come first.
void RegistrarLoginPrincipal()
{
    TMenuPrincipal::AbrirLoginPrincipal() = [](TMenuPrincipal& principal, QLabel* logoCliente) -> QWidget* {
        TFrameSenhaEntrada* frame = CriarLogin(&principal);
        // The main window is the context object of both connections, so Qt drops them when it is
        // destroyed and the captured reference is not used after that.
        QObject::connect(frame, &TFrameSenhaEntrada::menuAtivado, &principal, [&principal] {
            principal.MontaMenu();
            principal.MontaSubMenu();
            // The day's message, where the administration is part of the program.
            if (JanelaRegistrada("TAutoria.DefineProverbios"))
                AbrirJanela("TAutoria.DefineProverbios", {});
        });
        QObject::connect(frame, &TFrameSenhaEntrada::saidaPedida, &principal,
                         [&principal] { principal.TimerSaidaSenha->start(); });
        frame->EditarSenha(logoCliente, 100);
        return frame;
    };
}

// Reads the globals at the moment of the call, so the user's name is right only after
// EntradaSenhaSiga has set NomeUsuario; with nobody logged in it is empty.
QString TituloUsuarioAtivo()
{
    return " " + VariaveisGlobais().NomeModulo + " - " + VersaoSistema + " - Usuário ativo = " + NomeUsuario +
           " [ " + CodigoMaquina + " ]";
}
