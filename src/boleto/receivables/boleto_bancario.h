#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;
class TZEDiBoleto;
class TZEDiBoletoFCFortes;

// " Emitir Boleto e Lote para o banco": the last step of issuing the boletos of the receivables
// another screen copied into this machine's work table. The user sees them, may edit the bank's
// free text, chooses between printing the boletos and writing the remittance file, and confirms;
// the form hands the issue to the accounts-receivable routine (GerarBoletoZEDi) and closes. The
// multiple-settlement screen creates it without showing it, for the return settlement.
class TBoletoBancario : public QWidget
{
    Q_OBJECT
public:
    explicit TBoletoBancario(QWidget* parent = nullptr);
    ~TBoletoBancario() override;

    // The screen's show step: false (the user told, the form closing itself half a second
    // later) when the work table holds boletos of more than one account.
    bool mostrar(bool mostrarLote);

    // The return settlement (the multiple-settlement screen's call): the file, its folder, the
    // detailed report, settling on the credit date, the caller's report memo, the tariff and the
    // interest entries' account plan and result centre, and the account.
    void LerRetornoBaixa(const QString& arquivo, const QString& pasta, bool detalhado, bool usarDataCredito,
                         QPlainTextEdit* relatorio, const QString& tarifaPlano, const QString& tarifaCentro,
                         const QString& jurosPlano, const QString& jurosCentro, const QString& conta);
    void PreenncherDadosBanco(const QString& conta, TZEDiBoleto& boleto);

    void SigaBoletoClick();
    void SaidaBoletoClick();
    void DefineImpressoraClick();

    // The remittance of the bank already written today, checked before another (empty when none, or
    // for banks whose file names carry no date).
    static QString NomeLoteDoDia(const QString& codigoBanco);

    QCheckBox* CkBoletoLazer;
    QCheckBox* CkLote;
    QPlainTextEdit* DbObservacaoBanco;
    QPushButton* SigaBoleto;
    QPushButton* SaidaBoleto;
    QPushButton* DefineImpressora;
    QLabel* LbBanco;
    QTabWidget* Pg;
    QTableView* DbgRecPag;
    QLineEdit* DbCliente;
    QTimer* TimerSaida;
    TZEDiBoleto* ZEDiBoleto1;
    TZEDiBoletoFCFortes* ZEDiBoletoFCFortes1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Banco
    {
        QString recno, codigo, descricao, instrucao;
    };
    void carregarBancos();
    void carregarTrabalho();
    void posicionarBanco(int indice);
    void atualizarRotuloBanco();
    void salvarInstrucao();
    QString instrucaoAtual() const;
    void check(QCheckBox* marcada);

    std::vector<Banco> bancos_;
    int banco_ = -1;
    bool instrucaoAlterada_ = false;
    QStandardItemModel* trabalho_;
    QStringList clientes_;
};
