#include "shell/main/menu_principal.h"

#include "admin/ui/autoria.h"
#include "core/files/ajuda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "platform/ui/silent_abort.h"
#include "schema/version_check.h"
#include "shell/main/frame_menu_atualiza.h"
#include "shell/main/frame_menu_estoque.h"
#include "shell/main/frame_menu_fiscal.h"
#include "shell/main/frame_menu_modulos.h"
#include "shell/main/frame_menu_relato.h"
#include "shell/main/frame_menu_tabelas.h"
#include "shell/main/frame_menu_util.h"
#include "shell/main/frame_menu_vazio.h"
#include "shell/main/frame_menu_video_aula.h"
#include "shell/main/frame_menu_zefra.h"
#include "shell/main/frame_sub_menu.h"
#include "shell/main/menu_pictures.h"
#include "shell/startup/marketing.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMap>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

TMenuPrincipal* MenuPrincipal = nullptr;

namespace {

// The areas common to most modules, after the module's own first area.
const QList<AreaMenu> AreasComuns = {
    {"Estoque", 3},    {"Módulos", 7},     {"Fiscal", 37},     {"Tabelas", 14},
    {"Relatórios", 9}, {"Utilitários", 6}, {"Vídeo aula", 36}, {"Atualizar", 13},
};

QList<AreaMenu> Seguidas(const AreaMenu& primeira, const QList<AreaMenu>& resto)
{
    return QList<AreaMenu>{primeira} + resto;
}

QList<AreaMenu> SemEstoque()
{
    return AreasComuns.mid(1);
}

// The module's look: the word in the module name, its title and the hint's suffix.
struct VisualModulo
{
    const char* palavra;
    const char* titulo;
    const char* sufixoDica; // null: the hint stays as it is
};
const VisualModulo VisuaisModulo[] = {
    {"Sped", "Sped Fiscal", " Sped Fiscal"},
    {"Sintegra", "Sintegra", " Sintegra"},
    {"Sindicato", "Sindicato", " Sindicato"},
    {"Pet", "Loja e clínica", " Pet"},
    {"Caixa", "Frente de Caixa", " Caixa"},
    {"Estoque", "Gestão de Estoque", " Estoque"},
    {"Vantos", "Advogados Vantos", " Vantos"},
    {"Oficina", "Gestão Oficina", " Oficina"},
    {"Tarvel", "Restaurante", " Tarvel"},
    {"Produção", "Produção", nullptr},
    {"Relatório", "Relatório", " Produção"},
    {"Financeiro", "Financeiro", " Financeiro"},
    {"Zefra", "Zefra", " Zefra"},
    {"Núcleo", "Núcleo", " Núcleo"},
};

// The help context the list takes when an area is chosen; areas not listed leave it unchanged.
const QMap<QString, int>& ContextosAjuda()
{
    static const QMap<QString, int> contextos = {
        {"Estoque", -5},     {"Módulos", -1},    {"Fiscal", -8},    {"Tabelas", -6},  {"Relatórios", -8},
        {"Utilitários", -7}, {"Vídeo aula", -8}, {"Atualizar", -8}, {"Pet", -1},      {"Caixa", -3},
        {"Financeiro", -4},  {"Núcleo", -1},     {"Tarvel", -2},    {"Migrador", -3},
    };
    return contextos;
}

// The frames another area registers take the place of the program's own.
QMap<QString, TMenuPrincipal::CriadorFrameMenu>& CriadoresFrame()
{
    static QMap<QString, TMenuPrincipal::CriadorFrameMenu> criadores;
    return criadores;
}

template <class Frame> TMenuPrincipal::CriadorFrameMenu Criar()
{
    return [](TMenuPrincipal& principal) -> QWidget* {
        auto* frame = new Frame(&principal);
        frame->MontaMenu();
        return frame;
    };
}

// The menu frames the shell itself carries.
const QMap<QString, TMenuPrincipal::CriadorFrameMenu>& FramesProprios()
{
    static const QMap<QString, TMenuPrincipal::CriadorFrameMenu> frames = [] {
        QMap<QString, TMenuPrincipal::CriadorFrameMenu> m = {
            {"Atualizar", Criar<TFrameMenuAtualiza>()}, {"Módulos", Criar<TFrameMenuModulos>()},
            {"Fiscal", Criar<TFrameMenuFiscal>()},      {"Vídeo aula", Criar<TFrameMenuVideoAula>()},
            {"Relatórios", Criar<TFrameMenuRelato>()},  {"Tabelas", Criar<TFrameMenuTabelas>()},
            {"Estoque", Criar<TFrameMenuEstoque>()},    {"Utilitários", Criar<TFrameMenuUtil>()},
            {"Zefra", Criar<TFrameMenuZefra>()},
        };
        for (int i = 0; i < QuantidadeAreasVazias; ++i) {
            const AreaVazia& a = AreasVazias[i];
            m.insert(QString::fromUtf8(a.area), [a](TMenuPrincipal& principal) -> QWidget* {
                auto* frame = new TFrameMenuVazio(&principal, a.frame, a.largura);
                frame->MontaMenu();
                return frame;
            });
        }
        return m;
    }();
    return frames;
}

TMenuPrincipal::CriadorFrameMenu CriadorDaArea(const QString& area)
{
    if (const auto c = CriadoresFrame().constFind(area); c != CriadoresFrame().constEnd() && *c)
        return *c;
    return FramesProprios().value(area);
}

} // namespace

QList<AreaMenu> AreasDoModulo(const QString& nomeModulo)
{
    const QList<std::pair<const char*, QList<AreaMenu>>> linhas = {
        {"Zefra", Seguidas({"Zefra", 26}, AreasComuns)},
        {"Sintegra", {{"Sintegra", 39}, {"Vídeo aula", 36}}},
        {"Sped", {{"Sped", 38}, {"Vídeo aula", 36}}},
        {"Núcleo", {{"Núcleo", 11}, {"Vídeo aula", 36}}},
        {"Migrador", {{"Migrador", 33}, {"Vídeo aula", 36}}},
        {"Produção", Seguidas({"Produção", 4}, AreasComuns)},
        {"Caixa", Seguidas({"Caixa", 40}, AreasComuns)},
        {"Pet", Seguidas({"Pet", 23}, AreasComuns)},
        {"Sindicato",
         {{"Sindicato", 12},
          {"Módulos", 7},
          {"Tabelas", 14},
          {"Relatórios", 9},
          {"Utilitários", 6},
          {"Vídeo aula", 36},
          {"Atualizar", 13}}},
        {"Tarvel", Seguidas({"Tarvel", 22}, AreasComuns)},
        {"Oficina", Seguidas({"Oficina", 24}, AreasComuns)},
        {"Financeiro", Seguidas({"Financeiro", 15}, SemEstoque())},
        {"Relatório", {{"Relatórios", 9}, {"Vídeo aula", 36}, {"Atualizar", 13}}},
        {"Estoque", Seguidas({"Estoque", 3}, SemEstoque())},
    };
    for (const auto& [palavra, areas] : linhas)
        if (nomeModulo.contains(QString::fromUtf8(palavra)))
            return areas;
    return {};
}

QString TMenuPrincipal::PastaBotoesNaAbertura(const QString& sistemaAtivo, const QString& tipoNegocio,
                                              const QString& atual)
{
    if (sistemaAtivo == "Núcleo" || sistemaAtivo == "Migrador")
        return "relatorio";
    if (tipoNegocio == "Padaria")
        return "padaria";
    if (sistemaAtivo == "Tarvel")
        return "gourmet";
    if (QStringList{"Estoque", "Financeiro", "Cobrança", "Sintegra", "Sped"}.contains(sistemaAtivo))
        return atual;
    return sistemaAtivo.toLower().remove(' ');
}

TMenuPrincipal::AbridorLogin& TMenuPrincipal::AbrirLoginPrincipal()
{
    static AbridorLogin abridor;
    return abridor;
}

void TMenuPrincipal::RegistrarFrameMenu(const QString& area, CriadorFrameMenu criador)
{
    if (criador)
        CriadoresFrame().insert(area, std::move(criador));
    else
        CriadoresFrame().remove(area);
}

TMenuPrincipal::TMenuPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MenuPrincipal");
    setWindowTitle("Menu Geral Aerovo");
    setProperty("Tag", 1);
    base_ = new QWidget(this);
    setCentralWidget(base_);

    ImagemFundo = new QLabel(base_);
    ImagemFundo->setObjectName("ImagemFundo");
    ImagemFundo->setScaledContents(true);

    PnMenu = new QFrame(base_);
    PnMenu->setObjectName("PnMenu");
    PnMenu->setAutoFillBackground(true);
    PnMenu->setStyleSheet("#PnMenu { background: white; border-right: 1px solid #c8c8c8; }");

    PnBaseModulo = new QFrame(PnMenu);
    PnBaseModulo->setObjectName("PnBaseModulo");
    PnBaseModulo->setStyleSheet("#PnBaseModulo { background: white; border-bottom: 1px solid #e0e0e0; }");
    LogoTopo = new QLabel(PnBaseModulo);
    LogoTopo->setObjectName("LogoTopo");
    LogoTopo->setAlignment(Qt::AlignCenter);
    PnNomeModulo = new QLabel(PnBaseModulo);
    PnNomeModulo->setObjectName("PnNomeModulo");
    PnNomeModulo->setAlignment(Qt::AlignCenter);
    PnNomeModulo->setWordWrap(true);
    QFont titulo("Arial");
    titulo.setPixelSize(13);
    titulo.setBold(true);
    PnNomeModulo->setFont(titulo);

    MenuErp = new QListWidget(PnMenu);
    MenuErp->setObjectName("MenuErp");
    MenuErp->setViewMode(QListView::IconMode);
    MenuErp->setFlow(QListView::TopToBottom);
    MenuErp->setWrapping(false);
    MenuErp->setMovement(QListView::Static);
    MenuErp->setResizeMode(QListView::Adjust);
    MenuErp->setIconSize({32, 32});
    MenuErp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuErp->setFrameShape(QFrame::NoFrame);
    MenuErp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MenuErp->setStyleSheet("QListWidget { background: white; }"
                           "QListWidget::item { padding: 4px; border-radius: 6px; }"
                           "QListWidget::item:selected { background: #ffe2c4; color: black; }"
                           "QListWidget::item:hover { background: #fff1e3; }");
    QFont lista("Arial");
    lista.setPixelSize(12);
    lista.setBold(true);
    MenuErp->setFont(lista);
    MenuErp->hide();
    MenuErp->installEventFilter(this);

    LogomarcaNivaro = new QLabel(base_);
    LogomarcaNivaro->setObjectName("LogomarcaNivaro");
    LogomarcaNivaro->setAttribute(Qt::WA_TranslucentBackground);
    LogoParceiro = new QLabel(base_);
    LogoParceiro->setObjectName("LogoParceiro");
    LogoParceiro->setAttribute(Qt::WA_TranslucentBackground);
    LogoCliente = new QLabel(base_);
    LogoCliente->setObjectName("LogoCliente");
    LogoCliente->hide();

    Pn1 = new QFrame(base_);
    Pn1->setObjectName("Pn1");
    ImMenuTelefone = new QPushButton(Pn1);
    ImMenuTelefone->setObjectName("ImMenuTelefone");
    ImMenuTelefone->setGeometry(6, 11, 65, 60);
    Pn1->hide();

    TimerSubMenu = new QTimer(this);
    TimerSubMenu->setInterval(50);
    connect(TimerSubMenu, &QTimer::timeout, this, [this] {
        TimerSubMenu->stop();
        FecharMenuRerazaz();
    });
    TimerAtivarNucleo = new QTimer(this);
    TimerAtivarNucleo->setInterval(500);
    // The synchronisation belongs to the "Núcleo" frame; without one there is nothing to run.
    connect(TimerAtivarNucleo, &QTimer::timeout, this, [this] { TimerAtivarNucleo->stop(); });
    TimerSaidaSenha = new QTimer(this);
    TimerSaidaSenha->setInterval(5);
    connect(TimerSaidaSenha, &QTimer::timeout, this, &TMenuPrincipal::TimerSaidaSenhaTimer);

    resize(1024, 700);
}

void TMenuPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
    activateWindow();
}

void TMenuPrincipal::DefinirLarguraMenu()
{
    EscalaTela();
    LarguraMenu = PercentualTela;
}

void TMenuPrincipal::FormShow()
{
    TVariaveis& variaveis = VariaveisGlobais();
    const QRect tela = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    DefinirLarguraMenu();
    variaveis.PastaBotoes =
        PastaBotoesNaAbertura(variaveis.SistemaAtivo, variaveis.TipoNegocio, variaveis.PastaBotoes);
    setGeometry(tela);
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(" " + variaveis.NomeModulo + " - " + VersaoSistema);
    MontaSubMenu();
    AplicarVisualModulo();
    if (variaveis.NomeModulo.contains("Núcleo"))
        TimerAtivarNucleo->start();
    else if (QFile::exists(CaminhoSistema("logoespecial.jpg")))
        ImagemFundo->setPixmap(QPixmap(CaminhoSistema("logoespecial.jpg")));
    resizeEvent(nullptr);
    // The database follows the program's version before anybody logs in.
    LegendaMarketing(" Nivaro Zefra - Versão " + VersaoSistema + " [Estrutura dos arquivos]");
    AvancarAndamento();
    VerificarVersao(VersaoSistema, "configgrl" + CodigoMaquina, variaveis.NomeVariavelVersaoConfig,
                    "configversao", variaveis.NomeVariavelVersaoRede, 550, "N");
    EstruturarArquivos();
    CompletarAndamento();
}

void TMenuPrincipal::AplicarVisualModulo()
{
    const QString modulo = VariaveisGlobais().NomeModulo;
    QString palavra;
    for (const VisualModulo& v : VisuaisModulo) {
        palavra = QString::fromUtf8(v.palavra);
        if (!modulo.contains(palavra))
            continue;
        PnNomeModulo->setText(QString::fromUtf8(v.titulo));
        if (v.sufixoDica)
            LogoTopo->setToolTip(QString("Nivaro ") + "Rerazaz" + QString::fromUtf8(v.sufixoDica));
        break;
    }
    const QColor cor = CorModulo(palavra);
    LogoTopo->setPixmap(QPixmap::fromImage(DesenharLogoModulo({}, cor, 60)));
    const QSize tela = screen() ? screen()->size() : size();
    ImagemFundo->setPixmap(QPixmap::fromImage(DesenharFundoPrincipal(tela, cor)));
    LogomarcaNivaro->setPixmap(QPixmap::fromImage(DesenharLogoNivaro()));
    LogomarcaNivaro->adjustSize();
    LogoParceiro->setPixmap(QPixmap::fromImage(DesenharLogoParceiro()));
    LogoParceiro->adjustSize();
}

void TMenuPrincipal::PosicionarLogos()
{
    Pn1->setFixedHeight(2 * ImMenuTelefone->y() + ImMenuTelefone->height());
    Pn1->move(LarguraMenu + 14, 0);
    LogomarcaNivaro->move(LarguraMenu + 14, height() - LogomarcaNivaro->height() - Pn1->height() - 43);
    LogoParceiro->move(LogomarcaNivaro->x() + LogomarcaNivaro->width() + 10, LogomarcaNivaro->y());
}

void TMenuPrincipal::resizeEvent(QResizeEvent* event)
{
    if (event)
        QMainWindow::resizeEvent(event);
    ImagemFundo->setGeometry(base_->rect());
    PnMenu->setGeometry(0, 0, LarguraMenu, base_->height());
    PnBaseModulo->setGeometry(0, 0, LarguraMenu, 103);
    LogoTopo->setGeometry(0, 6, LarguraMenu, 58);
    PnNomeModulo->setGeometry(2, 64, LarguraMenu - 4, 36);
    MenuErp->setGeometry(0, 108, LarguraMenu, base_->height() - 108);
    MenuErp->setGridSize({LarguraMenu - 4, 64});
    PosicionarLogos();
    if (frameModulo_ && !frameModulo_->property("posicionado").toBool())
        frameModulo_->setGeometry(LarguraMenu + 30, 0, width() - LarguraMenu - 30, height());
}

void TMenuPrincipal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The login begins once the activation has been told to every window: begun inside it, it
    // would close windows the activation still has to tell of their deactivation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !ativado_)
        QMetaObject::invokeMethod(this, &TMenuPrincipal::FormActivate, Qt::QueuedConnection);
    if (event->type() == QEvent::WindowStateChange) {
        // Restoring a minimised main window maximises it again.
        const auto* mudanca = static_cast<QWindowStateChangeEvent*>(event);
        if ((mudanca->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            setWindowState(Qt::WindowMaximized);
    }
}

void TMenuPrincipal::FormActivate()
{
    if (ativado_)
        return;
    ativado_ = true;
    EntradaSenha();
}

void TMenuPrincipal::EntradaSenha()
{
    MenuErp->hide();
    FecharMensageiro();
    // Nobody is logged in while the login shows: the title names the module alone.
    setWindowTitle(" " + VariaveisGlobais().NomeModulo + " - " + VersaoSistema);
    DesabilitaForm();
    if (frameLogin_)
        frameLogin_->deleteLater();
    if (frameSubMenu_)
        frameSubMenu_->deleteLater();
    frameLogin_ = nullptr;
    frameSubMenu_ = nullptr;
    // The splash has done its work once the login is about to show.
    FecharMarketing();
    // With "BUSCA" the login never shows the customer's logo, now or after a log-off.
    if (ParametroPrograma == "BUSCA" && LogoCliente) {
        LogoCliente->deleteLater();
        LogoCliente = nullptr;
    }
    if (AbrirLoginPrincipal())
        frameLogin_ = AbrirLoginPrincipal()(*this, LogoCliente);
}

void TMenuPrincipal::MontaMenu()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    disconnect(MenuErp, &QListWidget::currentRowChanged, this, nullptr);
    MenuErp->clear();
    for (const AreaMenu& area : AreasDoModulo(VariaveisGlobais().NomeModulo)) {
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(DesenharIconeArea(area.icone, area.legenda))), area.legenda, MenuErp);
        item->setData(Qt::UserRole, area.icone);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Items as wide as the column, so every icon stands on one centre line.
        item->setSizeHint(MenuErp->gridSize() - QSize(4, 4));
    }
    connect(MenuErp, &QListWidget::currentRowChanged, this, [this] { MenuErpChange(); });
    if (MenuErp->count() > 0)
        MenuErp->setCurrentRow(0);
    QApplication::restoreOverrideCursor();
    MenuErp->show();
    QApplication::processEvents();
    MenuErp->setFocus();
}

void TMenuPrincipal::MontaSubMenu()
{
    if (frameSubMenu_)
        frameSubMenu_->deleteLater();
    auto* subMenu = new TFrameSubMenu(this);
    frameSubMenu_ = subMenu;
    subMenu->MontaMenu();
}

void TMenuPrincipal::MenuErpChange()
{
    DesabilitaForm();
    const QListWidgetItem* item = MenuErp->currentItem();
    if (!item)
        return;
    const QString area = item->text();
    const QString modulo = VariaveisGlobais().NomeModulo;
    if (area == "Zefra") {
        // The pharmacy frame re-applies the edition: the activation runs again on the change.
        VariaveisGlobais().AtivacaoFeita = false;
        VariaveisGlobais().AlterarTexto(&TVariaveis::SistemaAtivo, "Zefra");
    }
    if (area == "Estoque" &&
        (modulo.contains("Núcleo") || modulo.contains("Sintegra") || modulo.contains("RELATO")))
        return;
    if (area == "Financeiro" && !modulo.contains("Financeiro"))
        return;
    if (const auto contexto = ContextosAjuda().constFind(area); contexto != ContextosAjuda().constEnd())
        ContextoAjudaMenu = *contexto;
    const CriadorFrameMenu criador = CriadorDaArea(area);
    if (!criador) {
        // An area whose screens this installation does not carry yet says so.
        FuncaoIndisponivel(area);
        return;
    }
    frameModulo_ = criador(*this);
    if (frameModulo_ && !frameModulo_->property("posicionado").toBool()) {
        frameModulo_->setGeometry(LarguraMenu + 30, 0, width() - LarguraMenu - 30, height());
        frameModulo_->show();
    }
}

void TMenuPrincipal::DesabilitaForm()
{
    delete frameModulo_.data();
    frameModulo_ = nullptr;
}

void TMenuPrincipal::FecharMenuRerazaz()
{
    // The user who leaves takes their windows along: the next user's login must not open over a
    // cash desk still on its sale. A window kept for the whole session refuses its close and stays.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela != this && janela != frameLogin_.data() && janela->isVisible() &&
            janela->windowType() != Qt::Popup && janela->windowType() != Qt::ToolTip)
            janelas << janela;
    for (const QPointer<QWidget>& janela : janelas)
        if (janela && janela->isVisible())
            janela->close();
    ativado_ = true;
    // Closing while the login shows has no log-in to record.
    if (!NomeUsuario.isEmpty())
        RegistrarSaidaUsuario(VariaveisGlobais().NomeModulo.trimmed());
    EntradaSenha();
    Abort();
}

void TMenuPrincipal::SairDoModulo()
{
    TVariaveis& variaveis = VariaveisGlobais();
    variaveis.AtivacaoFeita = false;
    if (variaveis.NomeModulo.contains("Zefra"))
        variaveis.AlterarTexto(&TVariaveis::SistemaAtivo, "Zefra");
    TimerSubMenu->start();
}

void TMenuPrincipal::Autor1Click()
{
    TAutoria::Lob();
}

bool TMenuPrincipal::TeclaMenu(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1:
        AbrirAjuda({}, {});
        return true;
    case Qt::Key_F2:
        Autor1Click();
        return true;
    default:
        return false;
    }
}

bool TMenuPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == MenuErp && evento->type() == QEvent::KeyPress &&
        TeclaMenu(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    return QMainWindow::eventFilter(objeto, evento);
}

void TMenuPrincipal::closeEvent(QCloseEvent* event)
{
    if (encerrando_) {
        event->accept();
        return;
    }
    // The main window is never closed. The window system's own close (the close box, Alt+F4)
    // does nothing at all; any other close request takes the user back to the login.
    event->ignore();
    if (event->spontaneous())
        return;
    FecharMenuRerazaz();
}

void TMenuPrincipal::keyPressEvent(QKeyEvent* event)
{
    if (TeclaMenu(event->key()))
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc leaves as the toolbar's exit button does.
        if (auto* subMenu = qobject_cast<TFrameSubMenu*>(frameSubMenu_.data()))
            subMenu->ImMenuSaidaClick();
        else
            SairDoModulo();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void TMenuPrincipal::TimerSaidaSenhaTimer()
{
    TimerSaidaSenha->stop();
    encerrando_ = true;
    QApplication::exit(0);
    deleteLater();
}
