#pragma once

#include "registries/timeclock/ponto_regras.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The employees' time clock ("Registro de Ponto": name, password, the next punch stamped with
// the server's time and saved by "Siga") and the timesheet ("Acesso Completo": the period's
// days with their expected, worked and balance times, the totals and the print).
class TPontoEletronico : public QDialog
{
    Q_OBJECT
public:
    explicit TPontoEletronico(QWidget* parent = nullptr);

    // Enter in the password: checks it and stamps the next punch due.
    void SenhaAcessoEnter();
    // "Siga": saves the stamped punch and closes.
    void SigaClick();
    // "Montar": builds and lists the timesheet of the employee and period.
    void BtMontarFolhaPontoClick();
    // "Imprimir": the timesheet as a generic listing.
    void PreviewClick();
    // "&Salvar": the adjustment of the day selected in the timesheet.
    void GravarAjusteClick();

    QTabWidget* Pg;
    QComboBox *CbNome, *CbFuncionario;
    QLineEdit *SenhaAcesso, *DataPonto, *DataInicio, *DataFim;
    QLineEdit* Batidas[4];
    QPushButton* Siga;
    QTableWidget* DbgPonto;
    QLineEdit* Ajustes[4];
    QLineEdit *Motivo, *DbOcorrencia;
    QPushButton* GravarAjuste;
    QLabel *LbPrevisto, *LbRealizado, *LbDebito, *LbCredito, *LbDescartado, *QtAjuste, *PerAJuste;
    const std::optional<Batida>& batida() const { return batida_; }

private:
    QWidget* montarRegistro();
    QWidget* montarFolha();
    void carregarNomes();
    QString funcionario() const;

    std::optional<Batida> batida_;
    QStringList recnos_;
};

// Opens the time clock modally.
void AbrirPontoEletronico();
