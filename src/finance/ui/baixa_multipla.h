#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Baixa multipla": settles every open entry of one kind matching the typed criteria, or the
// receivables of an account paid through boletos from the bank's return file.
class TBaixaMultipla : public QWidget
{
    Q_OBJECT
public:
    explicit TBaixaMultipla(QWidget* parent = nullptr);

    // Sets the captions by kind ("1", "2" or "5") and shows the form modally.
    void MontaBaixaMultipla(const QString& tipo);
    // Sets the captions by kind without showing the form.
    void prepararTipo(const QString& tipo);
    void SigaMultiBaixaClick();
    void SigaBaixaAutomaticaClick();
    void ImLocalRetornoBancoClick();

    QTabWidget* PgBaixa;
    QLineEdit *MultiDocumento, *InicioMultiVencimento, *FimMultiVencimento, *DbMultiCliente, *MultiPagamento;
    QComboBox *MultiFormaPagamento, *MultiEmpresa, *MultiAtividade, *MultiConta, *MultiTipo, *MultiForma;
    QLabel *LbMulti, *LbConta, *LbAtividade;
    // The calendar pictures of the two due dates and the payment date.
    QPushButton *ImBaixaData1, *ImBaixaData2, *ImBaixaData3;
    QCheckBox* CkBaixaConciliada;
    QLineEdit *EdArquivoBanco, *EdTarifaCentro, *EdTarifaPlano, *EdJurosCentro, *EdJurosPlano;
    QComboBox* CbBancoConta;
    QCheckBox *CkDataCredito, *CkInterpretarArquivo, *CkTarifa;
    QPlainTextEdit* MeBaixaMultipla;
    QPushButton *SigaMultiBaixa, *SigaBaixaAutomatica, *LbPis;

protected:
    void keyPressEvent(class QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool focusNextPrevChild(bool proximo) override;

private:
    QString tipo_;
};
