#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// One area of the module list: its caption and its place in the module icon list.
struct AreaMenu
{
    QString legenda;
    int icone = 0;
    bool operator==(const AreaMenu&) const = default;
};

// The areas the list offers for a module name (the first known word inside it decides).
QList<AreaMenu> AreasDoModulo(const QString& nomeModulo);

// The main window: background, the menu column with the module's logo, title and area list,
// and right of it the menu frame of the chosen area. It is never closed by the user: closing
// logs the user off and shows the login again; the process ends only from the login.
class TMenuPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMenuPrincipal(QWidget* parent = nullptr);

    // Builds the area list after a good login and opens the first area.
    void MontaMenu();
    // Builds the sub-menu toolbar along the bottom.
    void MontaSubMenu();
    // Opens the menu frame of the area chosen in the list.
    void MenuErpChange();
    // Frees the current area's menu frame.
    void DesabilitaForm();
    // Tears the logged-in state down and opens the login.
    void EntradaSenha();
    // Records the log-off, shows the login and ends the calling handler (silent abort).
    void FecharMenuRerazaz();
    // Leaves the module as the toolbar's exit button does: the log-off follows on a timer, so
    // that the handler that asked for it finishes first.
    void SairDoModulo();
    void Autor1Click();
    // F1 (the general help) and F2 (the authorship) of the window and of its area list.
    bool TeclaMenu(int tecla);

    // The menu column's width from the screen's, shared with the login frame that sits beside it
    // (the window's first show does it).
    void DefinirLarguraMenu();
    // The button-picture folder word at the window's first show, from the active edition and the
    // business type; `atual` is kept for the families that keep their own folder.
    static QString PastaBotoesNaAbertura(const QString& sistemaAtivo, const QString& tipoNegocio,
                                         const QString& atual);

    QLabel* ImagemFundo;
    QLabel* LogomarcaNivaro;
    QLabel* LogoParceiro;
    QLabel* LogoCliente;
    QFrame* PnMenu;
    QFrame* PnBaseModulo;
    QLabel* LogoTopo;
    QLabel* PnNomeModulo;
    QListWidget* MenuErp;
    QFrame* Pn1;
    QPushButton* ImMenuTelefone;
    QTimer* TimerSubMenu;
    QTimer* TimerAtivarNucleo;
    QTimer* TimerSaidaSenha;

    int LarguraMenu = 110;
    int ContextoAjudaMenu = 0; // the help context of the area list, set by the chosen area

    QWidget* FrameModulo() const { return frameModulo_; }
    QWidget* FrameLogin() const { return frameLogin_; }
    QWidget* FrameSubMenu() const { return frameSubMenu_; }

    // Opens the login frame over the main window and returns it; the login calls MontaMenu and
    // MontaSubMenu after a good login and starts TimerSaidaSenha when the user leaves.
    using AbridorLogin = std::function<QWidget*(TMenuPrincipal& principal, QLabel* logoCliente)>;
    static AbridorLogin& AbrirLoginPrincipal();
    // Creates an area's menu frame (owned by the main window) and builds its menu.
    using CriadorFrameMenu = std::function<QWidget*(TMenuPrincipal& principal)>;
    static void RegistrarFrameMenu(const QString& area, CriadorFrameMenu criador);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow();
    void FormActivate();
    void TimerSaidaSenhaTimer();
    void AplicarVisualModulo();
    void PosicionarLogos();

    QPointer<QWidget> frameModulo_;
    QPointer<QWidget> frameLogin_;
    QPointer<QWidget> frameSubMenu_;
    QWidget* base_ = nullptr;
    bool mostrado_ = false;
    bool ativado_ = false;
    bool encerrando_ = false;
};

extern TMenuPrincipal* MenuPrincipal;
