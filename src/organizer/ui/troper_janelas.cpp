/*
 * Implements the internal messenger: a user list that stays open for the session, one conversation
 * window per correspondent and a small alert in the corner of the screen. Everything runs on
 * timers against the shared database connection: the list looks for unread messages and rebuilds
 * itself, while each visible conversation reads its own messages. Windows find each other by
 * caption, so the text from LegendaTroper is at once the row text, the conversation's title and
 * the recipient's name. Timer handlers that query the database stop their timer first and start it
 * again at the end.
 */
#include "organizer/ui/troper_janelas.h"

#include "core/services/janelas_registradas.h"

#include "organizer/mensageiro_regras.h"
#include "organizer/responsabilidades_atividade.h"
#include "organizer/sql_organizador.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "printing/utilitarios_arquivo.h"
#include "widgets/tools/megafone.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Returned by reference so that AbrirJanelaTropper can store the new window in it. The QPointer
// turns null by itself when the window is deleted, which is how the other functions know that the
// list is gone.
QPointer<TTropperUsuario>& TropperAberto()
{
    static QPointer<TTropperUsuario> janela;
    return janela;
}

Connection& ConexaoMensageiro()
{
    return QvDbGlobal().Rede;
}

// Every caption compared with a row text or a window title must come through here. A name in
// another letter case would not match, and a second conversation would open for the same person.
QString LegendaTroper(const QString& usuario)
{
    return PrimeiraMaiuscula(usuario.toLower());
}

// The default pictures: the user's own ("troper", a blue figure) and a correspondent's without a
// photo (a grey one).
QPixmap FotoPadraoTroper(bool correspondente)
{
    QPixmap figura(64, 64);
    figura.fill(Qt::white);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(correspondente ? QColor(150, 150, 150) : QColor(70, 110, 200));
    pintor.drawEllipse(20, 8, 24, 24);
    pintor.drawRoundedRect(10, 36, 44, 26, 10, 10);
    return figura;
}

// A staff member's photo by nickname, or the default picture.
QPixmap RetratoTroper(const QString& apelido, bool correspondente)
{
    // With no nickname the photo query is skipped altogether.
    const QImage foto = apelido.isEmpty() ? QImage() : FotoDoVendedor(QvDbGlobal().Rede, apelido);
    return foto.isNull() ? FotoPadraoTroper(correspondente) : QPixmap::fromImage(foto);
}

// The logged-in user's own photo: his row by his code, since a nickname may be two people's.
QPixmap RetratoProprioTroper()
{
    const QImage foto = FotoDoUsuarioLogado(QvDbGlobal().Rede);
    return foto.isNull() ? FotoPadraoTroper(false) : QPixmap::fromImage(foto);
}

// The photo frames stretch the picture to their size; their hint tells the picture's own size.
void MostrarFotoTroper(QLabel* quadro, const QPixmap& foto, const QString& separador)
{
    quadro->setPixmap(foto);
    quadro->setToolTip("Dimensões" + separador + "Largura=" + QString::number(foto.width()) +
                       " Altura=" + QString::number(foto.height()));
}

QLabel* QuadroFotoTroper(QWidget* pai, const char* nome, int lado)
{
    // The frame belongs to the widget passed as parent, which deletes it; callers keep only the
    // pointer.
    auto* quadro = new QLabel(pai);
    quadro->setObjectName(nome);
    quadro->setFixedSize(lado, lado);
    quadro->setScaledContents(true); // stretched without keeping proportions
    return quadro;
}

} // namespace

// ---- alert

TTroperDisplay::TTroperDisplay(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("TroperDisplay");
    auto* layout = new QVBoxLayout(this);
    LbDisplay = new QLabel(this);
    LbDisplay->setAlignment(Qt::AlignCenter);
    LbDisplay->setWordWrap(true);
    PnClick = new QLabel("Click para ver a menssagem", this);
    layout->addWidget(LbDisplay);
    layout->addWidget(PnClick);
    resize(220, 110);
    // One timeout per alert is enough: the window is hidden, not destroyed, and serves the next
    // alert too.
    TimerSaida.setSingleShot(true);
    connect(&TimerSaida, &QTimer::timeout, this, [this] { hide(); });
}

void TTroperDisplay::AlertaShow(const QString& texto, const QString& linha2, int indice,
                                const QString& linha3)
{
    QString legenda = texto;
    // The invitation to click appears only when there is a second line. VerificaMensagem passes
    // "Mensagem", "de" and the sender, which gives three lines and the invitation.
    PnClick->setVisible(!linha2.isEmpty());
    if (!linha2.isEmpty())
        legenda += "\n" + linha2;
    if (!linha3.isEmpty())
        legenda += "\n" + linha3;
    LbDisplay->setText(legenda);
    // Remembers the sender's row in the user list for a later Abrir(); -1 stands for no row.
    Indice = indice;
    // Lower left corner, 40 pixels above the bottom: on a screen 1080 high, a window 110 high goes
    // to y 930.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(15, tela->geometry().height() - height() - 40);
    show();
    raise();
    // Starting a running timer begins its count again, so a new alert gets its full time even if
    // the previous one was about to disappear.
    TimerSaida.start(Clock::scaled(4000));
}

void TTroperDisplay::Abrir()
{
    TTropperUsuario* lista = JanelaTropper();
    // The list may have been closed or rebuilt with fewer users since the alert came up, so the
    // row is checked against the present list before it is used.
    if (Indice < 0 || !lista || Indice >= lista->Tree->topLevelItemCount())
        return;
    TTropperUsuario::AbrirConversa(lista->Tree->topLevelItem(Indice)->text(0));
}

TTroperDisplay& JanelaTroperDisplay()
{
    static QPointer<TTroperDisplay> janela;
    // Created at the first alert and kept for the following ones; if the window was destroyed
    // meanwhile, the pointer is null and a new one is made.
    if (!janela)
        janela = new TTroperDisplay;
    return *janela;
}

// ---- conversation

TTroperDialogo::TTroperDialogo(const QString& correspondente, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint)
{
    // The window frees itself on closing, so nobody should keep a pointer to it; Conversa()
    // searches for it each time instead.
    setAttribute(Qt::WA_DeleteOnClose);
    // The title is more than decoration: it is the key of the registry query, the correspondent
    // whose messages are read and the recipient of what is sent. Changing it would redirect the
    // conversation.
    setWindowTitle(correspondente);
    auto* layout = new QVBoxLayout(this);
    rich = new QTextEdit(this);
    rich->setReadOnly(true);
    layout->addWidget(rich);
    auto* cartao = new QHBoxLayout;
    PnNomeOutro = new QLabel(this);
    PnEmailOutro = new QLabel(this);
    PnCelularOutro = new QLabel(this);
    for (auto [rotulo, campo] :
         {std::pair{"Nome :", PnNomeOutro}, {"Email :", PnEmailOutro}, {"Celular :", PnCelularOutro}}) {
        cartao->addWidget(new QLabel(rotulo, this));
        cartao->addWidget(campo);
    }
    FotoOutro = QuadroFotoTroper(this, "FotoOutro", 48);
    cartao->insertWidget(0, FotoOutro);
    layout->addLayout(cartao);
    FotoEu = QuadroFotoTroper(this, "FotoEu", 48);
    PnNomeEu = new QLabel(LegendaTroper(NomeUsuario), this);
    MemoDigitacao = new QPlainTextEdit(this);
    // Lets eventFilter see the memo's keys before the memo does, which is how Enter sends instead
    // of breaking the line.
    MemoDigitacao->installEventFilter(this);
    BtEnviar = new QPushButton("Enviar", this);
    BtDistribuir = new QPushButton("Distribuir", this);
    BtDistribuir->setToolTip("Distribuir Mensagem");
    BtSaida = new QPushButton("Esc", this);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(FotoEu);
    baixo->addWidget(PnNomeEu);
    baixo->addWidget(MemoDigitacao, 1);
    for (QPushButton* b : {BtEnviar, BtDistribuir, BtSaida})
        baixo->addWidget(b);
    layout->addLayout(baixo);

    PnDistribuir = new QWidget(this);
    auto* distribuir = new QVBoxLayout(PnDistribuir);
    distribuir->addWidget(new QLabel("Defina Destino", PnDistribuir));
    CbOnLine = new QListWidget(PnDistribuir);
    CbOffLine = new QListWidget(PnDistribuir);
    BtMarcarOnLine = new QPushButton("Marcar Todos", PnDistribuir);
    BtMarcarOffLine = new QPushButton("Marcar Todos", PnDistribuir);
    BtDistribuirEnviar = new QPushButton("Enviar", PnDistribuir);
    BtDistribuirSair = new QPushButton("Sair", PnDistribuir);
    distribuir->addWidget(new QLabel("On Line", PnDistribuir));
    distribuir->addWidget(CbOnLine);
    distribuir->addWidget(BtMarcarOnLine);
    distribuir->addWidget(new QLabel("Off Line", PnDistribuir));
    distribuir->addWidget(CbOffLine);
    distribuir->addWidget(BtMarcarOffLine);
    distribuir->addWidget(BtDistribuirEnviar);
    distribuir->addWidget(BtDistribuirSair);
    layout->addWidget(PnDistribuir);
    PnDistribuir->hide();

    connect(BtEnviar, &QPushButton::clicked, this, &TTroperDialogo::BtEnviarClick);
    connect(BtDistribuir, &QPushButton::clicked, this, &TTroperDialogo::BtDistribuirClick);
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    connect(BtMarcarOnLine, &QPushButton::clicked, this, &TTroperDialogo::BtMarcarOnLineClick);
    connect(BtMarcarOffLine, &QPushButton::clicked, this, &TTroperDialogo::BtMarcarOffLineClick);
    connect(BtDistribuirEnviar, &QPushButton::clicked, this, &TTroperDialogo::BtDistribuirEnviarClick);
    connect(BtDistribuirSair, &QPushButton::clicked, this, &TTroperDialogo::BtDistribuirSairClick);
    connect(&Leitura, &QTimer::timeout, this, &TTroperDialogo::LeituraTimer);
    // Started by LeituraTimer after a message from an automatic sender; when it runs out, the
    // conversation closes by itself.
    TempoDolmex.setSingleShot(true);
    connect(&TempoDolmex, &QTimer::timeout, this, &QWidget::close);
    resize(520, 420);
    // Centred on the screen.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TTroperDialogo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Looked up at every show event and not in the constructor, so the card is read again when the
    // window is shown again.
    const ResultSet r = ConexaoMensageiro().query(
        "select nome,emailempresa,fonecelular from vendedor where apelido=" + ColocarAspas(windowTitle()) +
        " limit 0,1");
    // Covers both an unknown nickname (no row) and a null column with an empty text, which the
    // lines below turn into "sem nome", "sem email" or "sem celular".
    auto valor = [&](int i) {
        return r.rows.empty() ? QString() : r.rows.front()[size_t(i)].value_or(QString()).trimmed();
    };
    PnNomeOutro->setText(valor(0).isEmpty() ? "sem nome" : LegendaTroper(valor(0)));
    PnEmailOutro->setText(valor(1).isEmpty() ? "sem email" : valor(1));
    PnCelularOutro->setText(valor(2).isEmpty() ? "sem celular" : valor(2));
    // The own photo is the user list's; the correspondent's from his registry, else the default.
    const TTropperUsuario* lista = JanelaTropper();
    // Reuses the picture already loaded by the user list and queries the database only when the
    // list is closed or has none.
    MostrarFotoTroper(FotoEu,
                      lista && !lista->FotoEu->pixmap().isNull() ? lista->FotoEu->pixmap()
                                                                 : RetratoProprioTroper(),
                      "  ");
    MostrarFotoTroper(FotoOutro, RetratoTroper(windowTitle(), true), "  ");
    MemoDigitacao->setFocus();
    Leitura.start(Clock::scaled(2000));
    // Reads at once instead of leaving the window empty for the first interval. The handler stops
    // and restarts the timer itself.
    LeituraTimer();
}

void TTroperDialogo::changeEvent(QEvent* e)
{
    // The active conversation has its memo focused and light yellow; an inactive one its plain colour.
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            MemoDigitacao->setFocus();
            CorMemo(true);
        } else
            CorMemo(false);
    }
    QWidget::changeEvent(e);
}

void TTroperDialogo::CorMemo(bool ativo)
{
    QPalette p = MemoDigitacao->palette();
    // The inactive colour is this window's background, so the memo blends into it until it is
    // active again.
    p.setColor(QPalette::Base, ativo ? QColor(0xFF, 0xFF, 0xC6) : palette().color(QPalette::Window));
    MemoDigitacao->setPalette(p);
}

bool TTroperDialogo::eventFilter(QObject* alvo, QEvent* e)
{
    // Only repaints; the event then goes on to the memo, which needs it to handle its own loss of
    // focus.
    if (alvo == MemoDigitacao && e->type() == QEvent::FocusOut)
        CorMemo(false);
    if (alvo == MemoDigitacao && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returning true consumes the key, so no line break reaches the memo. Modifiers are not
        // looked at, so Shift+Enter sends as well.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtEnviarClick();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TTroperDialogo::historico(const QString& quem, const QDateTime& quando, const QString& texto,
                               bool recebida)
{
    // Name and text are escaped because append() interprets markup: a typed "<b>" must appear as
    // those three characters. Received messages have a red heading, sent ones a blue one.
    rich->append("<b><font color=\"" + QString(recebida ? "red" : "blue") + "\"> " +
                 LegendaTroper(quem).toHtmlEscaped() + " [ Escreve em " +
                 quando.toString("dd/MM/yyyy hh:mm:ss") + " ]</font></b>");
    rich->append("<font color=\"black\">" + texto.toHtmlEscaped() + "</font>");
    rich->append(" ");
}

void TTroperDialogo::LeituraTimer()
{
    // Stopped while the database is read, so a slow reading cannot overlap with the next; the
    // pause is counted from the end of this one.
    Leitura.stop();
    Connection& conexao = ConexaoMensageiro();
    const QList<MensagemTroper> lidas =
        LerConversa(conexao, NomeUsuario, windowTitle(), AgoraServidor(conexao));
    for (const MensagemTroper& m : lidas)
        historico(m.origem, m.enviado, m.texto, true);
    if (!lidas.isEmpty()) {
        // The last message decides: if an automatic sender wrote it, the window closes 30 scaled
        // seconds later, and another such message starts the count again.
        if (RemetenteAutomatico(lidas.last().origem))
            TempoDolmex.start(Clock::scaled(30000));
        // Done only when something arrived, so a minimised conversation stays minimised while it
        // is quiet. The sound plays once per reading, however many messages came.
        if (isMinimized())
            showNormal();
        TocarSom(PastaPrograma() + "/som2.wav");
    }
    Leitura.start(Clock::scaled(2000));
}

void TTroperDialogo::BtEnviarClick()
{
    const QString texto = MemoDigitacao->toPlainText();
    // Text made only of blanks is not sent, and the memo keeps it. Anything else goes out exactly
    // as typed, since the trimming serves the test alone.
    if (texto.trimmed().isEmpty())
        return;
    Connection& conexao = ConexaoMensageiro();
    // A single server time is used for the history line and for the stored message, so both carry
    // the same moment whatever this computer's clock says.
    const QDateTime agora = AgoraServidor(conexao);
    historico(NomeUsuario, agora, texto, false);
    EnviarMensagem(conexao, NomeUsuario, windowTitle(), texto, agora);
    MemoDigitacao->clear();
}

void TTroperDialogo::BtDistribuirClick()
{
    // Both lists are emptied first, so opening the panel again shows the present state without
    // repeating names.
    CbOnLine->clear();
    CbOffLine->clear();
    for (const UsuarioTroper& u : UsuariosTroper(ConexaoMensageiro(), NomeUsuario)) {
        // Compares the first six letters in upper case, so these users are left out as
        // destinations whatever the letter case or ending of their names.
        if (u.usuario.left(6).toUpper() == "DOLMEX")
            continue;
        // Passing the list to the constructor also adds the item to it, and the list then owns it.
        auto* item = new QListWidgetItem(LegendaTroper(u.usuario), u.online ? CbOnLine : CbOffLine);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(u.online ? Qt::Checked : Qt::Unchecked);
    }
    // The captions must agree with the marks just set: everyone on line starts marked, everyone
    // off line unmarked.
    BtMarcarOnLine->setText("Desmarcar Todos");
    BtMarcarOffLine->setText("Marcar Todos");
    PnDistribuir->show();
    CbOnLine->setFocus();
}

namespace {
void MarcarTodosTroper(QListWidget* lista, QPushButton* botao)
{
    const bool marcar = botao->text() != "Desmarcar Todos";
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    botao->setText(marcar ? "Desmarcar Todos" : "Marcar Todos");
}
} // namespace

void TTroperDialogo::BtMarcarOnLineClick()
{
    MarcarTodosTroper(CbOnLine, BtMarcarOnLine);
    BtMarcarOffLine->setText("Marcar Todos");
}

void TTroperDialogo::BtMarcarOffLineClick()
{
    MarcarTodosTroper(CbOffLine, BtMarcarOffLine);
}

void TTroperDialogo::BtDistribuirEnviarClick()
{
    const QString texto = MemoDigitacao->toPlainText();
    Connection& conexao = ConexaoMensageiro();
    const QDateTime agora = AgoraServidor(conexao);
    // Written once to this conversation's history, however many recipients are marked.
    historico(NomeUsuario, agora, texto, false);
    for (QListWidget* lista : {CbOnLine, CbOffLine})
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked) {
                // The item's text, which is the user's caption, serves as the recipient. Each mark
                // is removed after its message is sent.
                EnviarMensagem(conexao, NomeUsuario, lista->item(i)->text(), texto, agora);
                lista->item(i)->setCheckState(Qt::Unchecked);
            }
    MemoDigitacao->clear();
    BtDistribuirSairClick();
}

void TTroperDialogo::BtDistribuirSairClick()
{
    PnDistribuir->hide();
    MemoDigitacao->setFocus();
}

// ---- user list

TTropperUsuario::TTropperUsuario(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("TropperUsuario");
    setWindowTitle("Troper");
    auto* layout = new QVBoxLayout(this);
    // The name stands vertically beside the photo, one character per line.
    const QString nome = LegendaTroper(NomeUsuario.isEmpty() ? "Free" : NomeUsuario);
    PnNome = new QLabel(QStringList(nome.begin(), nome.end()).join('\n'), this);
    PnNome->setAlignment(Qt::AlignHCenter);
    // In the system's solid colour.
    PnNome->setAutoFillBackground(true);
    QPalette cores = PnNome->palette();
    cores.setColor(QPalette::Window, EstadoVariaveis().CorSolida);
    cores.setColor(QPalette::WindowText, EstadoVariaveis().CorSolidaFonte);
    PnNome->setPalette(cores);
    FotoEu = QuadroFotoTroper(this, "FotoEu", 64);
    MostrarFotoTroper(FotoEu, RetratoProprioTroper(), " ");
    // A QLabel has no clicked signal, so clicks on the photo are caught in eventFilter.
    FotoEu->installEventFilter(this);
    layout->addWidget(FotoEu);
    layout->addWidget(PnNome);
    Tree = new QTreeWidget(this);
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(false);
    Tree->setIndentation(35);
    layout->addWidget(Tree, 1);
    auto* botoes = new QHBoxLayout;
    BtParlenc = new QPushButton("Parlenk", this);
    BtParlenc->setToolTip("Comunicação Interna");
    ImMegafone = new QPushButton("Megafone", this);
    ImMegafone->setToolTip("Criar Atedimento Rápido");
    ImAtividade = new QPushButton("Atividades", this);
    ImAtividade->setToolTip("Atividades de " + nome);
    ImGrafico = new QPushButton("Gráfico", this);
    ImGrafico->setToolTip("Resuma das atividades");
    for (QPushButton* b : {BtParlenc, ImMegafone, ImAtividade, ImGrafico})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    // An open organizer is brought forward as it stands; otherwise it opens on the user's entries.
    connect(BtParlenc, &QPushButton::clicked, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ParlenkOrganizerGestaoAtividade" && w->isVisible()) {
                w->showMaximized();
                w->raise();
                w->activateWindow();
                return;
            }
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Organizador Parlenk");
    });
    connect(ImAtividade, &QPushButton::clicked, this,
            [] { AbrirJanela("TFrmQvAtividade", "Minhas responsabilidades"); });
    connect(ImGrafico, &QPushButton::clicked, this,
            [] { AbrirJanela("TParlenkOrganizerGestaoResumoPessoal", "Resumo pessoal do organizador"); });
    connect(ImMegafone, &QPushButton::clicked, this, [this] {
        TNivaroMegafone megafone(this);
        megafone.exec();
    });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, &TTropperUsuario::TreeDblClick);
    connect(&TmVerificaMensagem, &QTimer::timeout, this, &TTropperUsuario::VerificaMensagem);
    // A minimised list is not rebuilt, but the timer goes on repeating, so the refresh resumes at
    // the first tick after the window is restored.
    connect(&TempoMensagem, &QTimer::timeout, this, [this] {
        if (!isMinimized())
            MontaX();
    });
    // Along the screen's right edge: as wide as its contents need (never past the edge).
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect g = tela->availableGeometry();
        // At least 180 wide, more if the contents need it, and never wider than the screen. With a
        // free area 1920 wide and contents needing 210, the width is 210 and the left edge 1919 +
        // 1 - 210 = 1710; the + 1 is there because QRect::right() is the last pixel inside.
        const int largura = std::min(g.width(), std::max(180, minimumSizeHint().width()));
        setGeometry(g.right() + 1 - largura, g.top() + 180, largura, std::max(200, g.height() - 180 - 60));
    }
    TmVerificaMensagem.start(Clock::scaled(10000));
    MontaX();
}

TTropperUsuario::~TTropperUsuario() = default;

void TTropperUsuario::closeEvent(QCloseEvent* e)
{
    // The list stays for the whole session; only the program's leaving closes it.
    if (!fechando_) {
        e->ignore();
        return;
    }
    // Both timers stop before the conversations close, so no rebuild can change the tree while its
    // rows are being walked.
    TempoMensagem.stop();
    TmVerificaMensagem.stop();
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (TTroperDialogo* c = Conversa(Tree->topLevelItem(i)->text(0)))
            c->close();
    QWidget::closeEvent(e);
}

void TTropperUsuario::changeEvent(QEvent* e)
{
    // The list keeps its strip along the screen's edge: maximising only brings it back to normal.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    QWidget::changeEvent(e);
}

bool TTropperUsuario::eventFilter(QObject* alvo, QEvent* e)
{
    // A click on the own photo rebuilds the list, while its refresh is running.
    if (alvo == FotoEu && e->type() == QEvent::MouseButtonPress) {
        // MontaX stops this timer while it works, so an inactive timer means that a rebuild is
        // under way and the click must not start another. The click is consumed in either case.
        if (TempoMensagem.isActive())
            MontaX();
        return true;
    }
    return QWidget::eventFilter(alvo, e);
}

void TTropperUsuario::MontaX()
{
    // Stopped here and started again at the end, so the next rebuild counts from the end of this
    // one, whoever called it.
    TempoMensagem.stop();
    Tree->clear();
    Connection& conexao = ConexaoMensageiro();
    // Must come before the rows are added, because each row takes its icon from Imagens by index.
    MontaImagens();
    // Idle users are logged off by anyone's list.
    LiberarUsuariosInativos();
    // Read after the idle users are released, so the rows are built from the state that follows
    // it.
    for (const UsuarioTroper& u : UsuariosTroper(conexao, NomeUsuario)) {
        auto* item = new QTreeWidgetItem(Tree, {LegendaTroper(u.usuario)});
        // The role holds the index in Imagens of the icon shown; VerificaMensagem overwrites it
        // when it marks a row.
        item->setData(0, Qt::UserRole, u.idFoto);
        item->setIcon(0, Imagens.value(u.idFoto));
    }
    TempoMensagem.start(Clock::scaled(30000));
}

namespace {
// The list's icons Im0..Im6: a disc of its own colour each (off line grey, unread message red,
// men blue, anyone else green, the automatic sender orange).
QIcon IconeTroper(int indice)
{
    // Seven colours, so the index must lie between 0 and 6; it is used without a check.
    static const QColor Cores[] = {Qt::darkCyan,        QColor(70, 110, 200), Qt::gray,
                                   QColor(210, 40, 40), Qt::darkYellow,       QColor(60, 160, 90),
                                   QColor(240, 150, 30)};
    QPixmap figura(32, 32);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(Cores[indice]);
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(2, 2, 28, 28);
    return QIcon(figura);
}
} // namespace

void TTropperUsuario::MontaImagens()
{
    Imagens.clear();
    // Indices 0 to 5 are the fixed discs and the photos follow, so the first photo gets 6 and the
    // second 7. The users' idFoto values point into this list, so nothing may be inserted between
    // the two parts.
    for (int i = 0; i < 6; ++i)
        Imagens << IconeTroper(i);
    QList<FotoTroper> fotos;
    NumerarFotosTroper(ConexaoMensageiro(), &fotos);
    // A missing photo is replaced by a disc instead of being skipped, as skipping would shift the
    // index of every later photo.
    for (const FotoTroper& f : fotos)
        Imagens << (f.foto.isNull() ? IconeTroper(f.icone) : QIcon(QPixmap::fromImage(f.foto)));
}

void TTropperUsuario::VerificaMensagem()
{
    TmVerificaMensagem.stop();
    if (const auto m = ProximaMensagemNaoLida(ConexaoMensageiro(), NomeUsuario)) {
        // The rebuild comes first because it replaces all rows and would wipe out the mark set
        // below. The mark lasts until the next rebuild.
        MontaX();
        const QString legenda = LegendaTroper(m->origem);
        // Stays -1 when the sender is not in the list; the alert still appears, but Abrir() then
        // does nothing.
        int indice = -1;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            if (Tree->topLevelItem(i)->text(0) == legenda) {
                Tree->topLevelItem(i)->setData(0, Qt::UserRole, 3);
                Tree->topLevelItem(i)->setIcon(0, Imagens.value(3));
                indice = i;
            }
        // An open conversation with the sender reads the message on its own timer, so the alert is
        // raised only when there is none.
        if (!Conversa(legenda))
            JanelaTroperDisplay().AlertaShow("Mensagem", "de", indice, legenda);
    }
    TmVerificaMensagem.start(Clock::scaled(10000));
}

TTroperDialogo* TTropperUsuario::Conversa(const QString& legenda)
{
    // Only visible windows count, which leaves out a closed one still waiting for deletion. A
    // minimised window is still visible to Qt and is found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TTroperDialogo*>(w); c && c->isVisible() && c->windowTitle() == legenda)
            return c;
    return nullptr;
}

TTroperDialogo* TTropperUsuario::AbrirConversa(const QString& legenda)
{
    TTroperDialogo* c = Conversa(legenda);
    if (!c) {
        // Created without a parent and not stored: it lives until it is closed and then deletes
        // itself. Showing it loads the card and starts the reading.
        c = new TTroperDialogo(legenda);
        c->show();
    } else
        c->showNormal();
    c->raise();
    c->MemoDigitacao->setFocus();
    return c;
}

void TTropperUsuario::TreeDblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The row's text is the caption that identifies the conversation. The list is then minimised,
    // which also suspends its periodic rebuilding.
    AbrirConversa(item->text(0));
    showMinimized();
}

TTropperUsuario* JanelaTropper()
{
    // Null while the list is not open, so callers must test it.
    return TropperAberto();
}

bool AbrirJanelaTropper()
{
    // Builds the list only when there is none; a second call just shows and raises the existing
    // one, so its timers are never doubled.
    if (!TropperAberto())
        TropperAberto() = new TTropperUsuario;
    TropperAberto()->show();
    TropperAberto()->raise();
    return true;
}

void FecharJanelaTropper()
{
    if (TTropperUsuario* janela = TropperAberto()) {
        // Must be set before close(), otherwise closeEvent refuses and the timers and
        // conversations are not shut down. The delete then clears the QPointer, so the next
        // opening builds a new list.
        janela->fechando_ = true;
        janela->close();
        delete janela;
    }
}
