#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login of every module: a borderless, stay-on-top window whose three panels share one
// place (the login, the password change and the e-mail signature). The main window creates a
// new one after start-up and after each log-off and calls EditarSenha; a good login emits
// menuAtivado, on which the main window builds its module list and sub-menu; leaving from
// the login emits saidaPedida, on which the main window ends the program.
class TFrameSenhaEntrada : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameSenhaEntrada(QWidget* parent = nullptr);

    // Opens the login; `imagem` shows the company logo (may be null), `posicao` places the
    // verse window of a good login.
    void EditarSenha(QLabel* imagem, int posicao);
    void MontaSenhaMenu();

    void EntradaSenhaSiga();
    void MudarSenhaClick();
    void GravarNovaClick();
    void ConfigurarClick();
    void GravarEmailClick();
    void SairNovaClick();
    // Leaves the program; with a sender (the exit button, Esc) runs the shutdown routine first.
    void SaidaClick(QObject* sender);
    void AtivarMenu();
    // Enter in SenhaConfig: checks the password at once and shows the current signature.
    void ConferirSenhaConfig();

    // Login panel
    QFrame* PnEntradaSenha;
    QLabel* LbNomeUsuario;
    QComboBox* ApelidoAcesso;
    QLabel* LbEntradaSenhaUsuario;
    QLineEdit* SenhaAcesso;
    QPushButton* BtSenha;
    QPushButton* BtSenhaSiga;
    QPushButton* BtConfigurar;
    QPushButton* BtSaidaSenha;
    QPushButton* BtSenhaTrocar;
    // E-mail signature panel
    QFrame* PnConfig;
    QComboBox* ApelidoConfig;
    QLineEdit* EmailAssinatura;
    QLineEdit* SenhaConfig;
    QPushButton* BtEmail;
    QPushButton* BtSenhaEmail;
    QPushButton* BtEmailGravar;
    QPushButton* BtEmailSaida;
    // Password change panel
    QFrame* PnSenhaNova;
    QLineEdit* ApelidoNovo;
    QLineEdit* SenhaAntiga;
    QLineEdit* SenhaNova;
    QLineEdit* RepitaSenha;
    QPushButton* BtSenhaAntiga;
    QPushButton* BtSenhaNova;
    QPushButton* BtRepitaSenha;
    QPushButton* BtTrocarSenhaSiga;
    QPushButton* BtTrocarSenhaSaida;

    // The frame has no title bar: each panel shows the window's title at its top, and the
    // first login says that it creates the supervisor.
    QLabel* LbTituloLogin;
    QLabel* LbTituloConfig;
    QLabel* LbTituloSenhaNova;
    QLabel* LbPrimeiraSenha;

    // The network server address read from configgeral when the login opens.
    QString EnderecoServidorLoginRede;

signals:
    // A good login has loaded the user and the settings: build the module list and sub-menu.
    void menuAtivado();
    // The user left from the login: end the program.
    void saidaPedida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void montarPainelLogin();
    void montarPainelConfig();
    void montarPainelSenhaNova();
    void mostrarPainel(QFrame* painel);
    void mascararMargem(QFrame* painel);
    void enterEm(QWidget* caixa);
    void carregarLogo(QLabel* imagem);
    void arquivoModuloEmUso();
    void carregarDireitos();
    QString tituloAcesso() const;
    // The very first login: checks the nickname against its column, then creates the
    // supervisor, their rights and their password in one transaction.
    void criarPrimeiroSupervisor(const QString& apelido, const QString& senha);

    QList<QWidget*> caixas_;
    QList<QWidget*> ajudaDireita_; // the controls whose right button opens their help topic
};

// The company logo and the program's own logo, as the login loaded them.
extern QImage& LogoEmpresa;
extern QImage& LogoDereduro;

// The login frame open now, or null.
extern QPointer<TFrameSenhaEntrada> FrameSenhaEntrada;

// Creates a new login frame over the main window; the previous one is freed.
TFrameSenhaEntrada* CriarLogin(QWidget* principal);
// Creates a new login frame (CriarLogin) and calls EditarSenha(imagem, posicao).
TFrameSenhaEntrada* AbrirLogin(QWidget* principal, QLabel* imagem, int posicao = 100);
// Makes the main window open this login: a good login builds its area list and sub-menu,
// leaving from the login starts its exit timer. Start-up calls it once.
void RegistrarLoginPrincipal();
// The main window's caption while a user is logged in.
QString TituloUsuarioAtivo();
