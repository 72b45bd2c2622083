#pragma once

#include "platform/sql/dataset.h"
#include "till/fechamento_caixa.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class DatasetModel;
class ModeloGradeEditavel;
class QComboBox;
class QKeyEvent;
class QProgressBar;
class QRadioButton;
class QDateTimeEdit;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ctrlTDBGrid;

// The operator's closing of a shift: asks the shift, builds the closing and hands over to the
// review in operator mode.
class TCxFechaCaixaOperador : public QDialog
{
    Q_OBJECT
public:
    explicit TCxFechaCaixaOperador(QWidget* parent = nullptr);
    void executar();
    void FechamentoSigaClick();

    QDateEdit* FechamentoData;
    QLineEdit* FechamentoCaixa;
    QDateTimeEdit* FechamentoInicio;
    QDateTimeEdit* FechamentoFim;
    QLineEdit* FechamentoOperador;
    QProgressBar* GFechamento;
    QPushButton* BtSangriaSiga;
    QPushButton* BtSangriaSaida;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// The closings and their lines: the operator counts and confirms his; the supervisor reviews,
// supervises, filters, sorts, prints, lists the entries behind a closing and consolidates the
// mother till.
class TCxFechaCaixaSupervidor : public QDialog
{
    Q_OBJECT
public:
    explicit TCxFechaCaixaSupervidor(QWidget* parent = nullptr);
    ~TCxFechaCaixaSupervidor() override;
    void EditarCaixaOperador(const QString& operador);
    // Supervisor mode; refused unless the user's type is "SUPERVISOR", whoever opened it.
    void EditarCaixaGerente(const QString& mostrar);

    // The closing under the cursor (its recno), and the row's commands.
    QString RecnoAtual();
    void Confirmar();
    // The closing's moment alone (the double click on "Fechamento (Duplo Click)").
    void ConfirmarSomenteFechamento();
    void Supervisionar();
    void SalvarContado(const QString& saldoOperadora);
    // What stands typed in the summary (the counted balance, the note) is saved first.
    void SalvarResumoDigitado();
    // The line under the cursor of the line grid: its counted amount typed, saved.
    void SalvarLinha();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void Filtrar(const QString& empresa, const QString& data, const QString& operador, const QString& caixa);
    void CancelaFiltroClick();
    void Ordenar(int coluna);
    // The mother till's period panel, then its consolidation.
    void CaixaMaeClick();
    void CaixaMae(const QDateTime& inicio, const QDateTime& fim);
    void FechamentoSaidaClick();
    void Imprimir();
    void MostrarEntradas(int lista);
    void SaldoFormaClick();
    void SaidaCucaClick();

    ctrlTDBGrid* DbgApurado;
    ctrlTDBGrid* DbgApuradoDet;
    QLineEdit* EdSaldoSistema;
    QLineEdit* EdSaldoOperadora;
    QLineEdit* EdDiferencaValor;
    QLineEdit* EdApuradoValor;
    QPlainTextEdit* DbObs;
    QPushButton* BtFechar;
    QPushButton* BtExcluir;
    QPushButton* BtCancelar;
    QPushButton* BtGravar;
    QPushButton* BtSupervisionar;
    QPushButton* BtImprimir;
    QPushButton* BtFiltro;
    QPushButton* BtCalendario;
    QPushButton* BtCalculadora;
    QPushButton* BtCaixaMae;
    QPushButton* BtSaida;
    QWidget* PnIconis;
    QWidget* PnResumo;
    QWidget* PnUtil;
    QPushButton* BtEntradas;
    QPushButton* BtFormaPagamento;
    QPushButton* BtRetiradas;
    QPushButton* BtTroca;
    QPushButton* BtSaldoForma;
    // The entries behind the closing.
    QWidget* PnCuca;
    QLabel* LbCuca;
    QTableView* DbgCuca;
    QPushButton* BtSaidaCuca;
    QComboBox* CbForma;
    // The filter.
    QWidget* PnFiltro;
    QLineEdit* FtEmpresa;
    QLineEdit* FtData;
    QLineEdit* FtOperador;
    QLineEdit* FtNumeroCaixa;
    QPushButton* SigaFiltro;
    QPushButton* SaidaFiltrar;
    QPushButton* CancelaFiltro;
    // The print panel.
    QWidget* PnImpressao;
    QRadioButton* CkImpressoraNaoFiscal;
    QPushButton* SigaImpressao;
    QPushButton* SaidaImpressao;
    // The mother till's period.
    QWidget* PnFechamento;
    QLineEdit* DataInicio;
    QLineEdit* DataFim;
    QProgressBar* GFechamento;
    QPushButton* FechamentoSiga;
    QPushButton* FechamentoSaida;

    Dataset Apurado;
    Dataset ApuradoDet;
    Dataset Caixa;
    bool modoOperador = false;
    bool modoMae = false;
    QString condicao; // the filter's, empty when none

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int resultado) override;

private:
    // The titles in the shop's colours; the sorted column's stands out (-1: none).
    void ColorirTitulos();
    int colunaOrdem_ = -1;
    bool salvandoResumo_ = false; // saving the summary while the closings' row moves
    void Abrir(const QString& sql);
    void Linhas();
    void Resumo();
    int ColunaDet(const QString& campo) const;
    bool CampoCinza(QTableView* grade, int coluna) const;
    TurnoRevisao TurnoAtual();
    void AbrirCuca(const QString& titulo, const QString& sql, bool forma);
    void FecharSaldoForma();
    std::unique_ptr<DatasetModel> modelo_;
    std::unique_ptr<ModeloGradeEditavel> modeloDet_;
    std::unique_ptr<DatasetModel> modeloCuca_;
    QFormLayout* resumo_ = nullptr;
    QString saldoForma_; // the balance's work table while it is listed
    int listaCuca_ = -1;
};
