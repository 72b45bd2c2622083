#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where the data lives: this machine alone, this machine as the server of a network, or
// another machine that is the server. Writes nivaro.ini and, with a database login,
// gensql.ini and the login's rights. Its second face tells that the database server could
// not be started.
class TConfiguracaoMySql : public QDialog
{
    Q_OBJECT
public:
    explicit TConfiguracaoMySql(QWidget* parent = nullptr);

    // The set-up face, modal. Every caller passes "EDICAO".
    void ConfigMySql(const QString& modo);
    // The notice face, modal; leaving it ends the program.
    void AtivacaoMySql();

    QWidget* PnConfigSql = nullptr;
    QLabel* NomeMicro = nullptr;
    QLabel* IpLocal = nullptr;
    QComboBox* UsaRede = nullptr;
    QLabel* LbEsteMicroServidor = nullptr;
    QComboBox* EsteMicroServidor = nullptr;
    QLabel* LbEnderecoIp = nullptr;
    QLineEdit* IpServidor = nullptr;
    QLineEdit* loginBd = nullptr;
    QLineEdit* SenhaBD = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* LbEtapa = nullptr; // what the dialog is doing while the database server is prepared
    QLabel* LogoSql = nullptr;
    QPushButton* GravarRede = nullptr;
    QPushButton* SaidaRede = nullptr;

    QWidget* PnAdm = nullptr;
    QPlainTextEdit* MnAdm = nullptr;
    QPushButton* BtSaida = nullptr;

    void UsaRedeChange();
    void MostrarMaquinaUnica();
    void EsteMicroServidorChange();
    void GravarRedeClick();
    void SaidaRedeClick();
    void AdmSigaClick();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void reject() override;                       // Esc closes through FormClose

private:
    void FormCreate();
    void Selecionar(QComboBox* lista, const QString& item);
    void MostrarEtapa(const QString& etapa);
    bool faceAviso_ = false;
};

// Opens the set-up face in the given mode; the connection routines call it through their hook.
void AbrirConfiguracaoBanco(const QString& modo);
