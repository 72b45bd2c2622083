#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Relatório caixa": the choice of a cash report, its period and filters.
class TCaixaGeralRelatorio : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralRelatorio(QWidget* parent = nullptr);
    void executar();
    void SangriaSigaClick();

    QRadioButton* CkCaixaFast;
    QRadioButton* CkDemonstrativoVenda;
    QRadioButton* CkDetalheRecebimento;
    QRadioButton* CkSintetico;
    QRadioButton* CkRelatorioX;
    QRadioButton* CkCaixaTela;
    QLineEdit* DataInicioSangria;
    QLineEdit* DataFimSangria;
    QLineEdit* EdCaixa;
    QLineEdit* CbOperador;
    QCheckBox* CkOperador;
    QLineEdit* CbEmpresa;
    QCheckBox* CkVendas;
    QCheckBox* CkProdutos;
    QCheckBox* CkOs;
    QCheckBox* CkOp;
    QCheckBox* CkMostrePagamento;
    QCheckBox* CkSemPagamento;
    QLineEdit* DataSemPagamento;
    QCheckBox* CkPagamentoResumido;
    QCheckBox* CkEmVendasUsarEmissao;
    QCheckBox* CkDiretoImpressora;
    QPushButton* BtSangriaSiga;
    QPushButton* BtSangriaSaida;
    QPushButton* BtDefineImpressora;
    // The progress panel of the long reports: the stage and the row of the stage.
    QFrame* PnProgresso;
    QProgressBar* Etapa;
    QProgressBar* Progresso;

    // The filters each option shows, its date masks and dates.
    void AjustarOpcao();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MostrarProgresso(int etapa, int atual, int maximo);
    void Executar();
    void AbrirLista(QLineEdit* campo);
    QWidget* rotulo(QWidget* campo) const;
    QFormLayout* form_ = nullptr;
};
