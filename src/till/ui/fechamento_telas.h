#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class DatasetModel;
class QDateTimeEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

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
    QPushButton* BtSangriaSiga;
    QPushButton* BtSangriaSaida;
};

// The closings and their lines: the operator counts and confirms his; the supervisor reviews,
// supervises, filters, prints and consolidates the mother till.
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
    void Supervisionar();
    void SalvarContado(const QString& saldoOperadora);
    void Filtrar(const QString& empresa, const QString& data, const QString& operador, const QString& caixa);
    void CaixaMae(const QDateTime& inicio, const QDateTime& fim);
    void Imprimir();

    QTableView* DbgApurado;
    QTableView* DbgApuradoDet;
    QLineEdit* EdSaldoOperadora;
    QPlainTextEdit* DbObs;
    QPushButton* BtFechar;
    QPushButton* BtSupervisionar;
    QPushButton* BtImprimir;
    QPushButton* BtCaixaMae;
    QPushButton* BtSaida;

    Dataset Apurado;
    Dataset ApuradoDet;
    bool modoOperador = false;
    bool modoMae = false;

private:
    void Abrir(const QString& sql);
    void Linhas();
    std::unique_ptr<DatasetModel> modelo_;
    std::unique_ptr<DatasetModel> modeloDet_;
};
