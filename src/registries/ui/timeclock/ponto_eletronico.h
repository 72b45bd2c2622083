#pragma once

#include "registries/timeclock/ponto_regras.h"

#include <QDialog>
#include <QMap>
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
    // "&Salvar": the adjustment of the day selected in the adjustments grid.
    void GravarAjusteClick();
    // "Cance&Lar": drops the expected times typed and not stored yet.
    void CancelarClick();
    // "Ocorrência": the table of adjustment reasons.
    void BtOcorrenciaClick();
    // An expected time typed into the timesheet (column 6..9 of the row).
    void PrevistoAlterado(int linha, int coluna);
    // An adjusted time or reason typed into the adjustments grid (column 2..6 of the row).
    void AjusteAlterado(int linha, int coluna);
    // F3 on the reason column: the reasons of table `pontooco`.
    void EscolherMotivo();

    QTabWidget* Pg;
    QComboBox *CbNome, *CbFuncionario;
    QLineEdit *SenhaAcesso, *DataPonto, *DataInicio, *DataFim;
    QLineEdit* Batidas[4];
    // The day of the punches and its expected times, in punch order (read-only).
    QLineEdit* DiaBatida;
    QLineEdit* Previstas[4];
    QPushButton* Siga;
    QTableWidget* DbgPonto;
    // The period's days with their adjusted times and reason ("Dia", "Data", the four times,
    // "Motivo Ocorrência [ F3 ]"); the detail and who made the adjustment follow its current row.
    QTableWidget* DbgAjustado;
    QLineEdit *DbOcorrencia, *UsuarioOcorrencia;
    QPushButton *GravarAjuste, *BtOcorrencia;
    QLabel *DbFoto, *FotoFolha;
    QLabel *LbPrevisto, *LbRealizado, *LbDebito, *LbCredito, *LbDescartado, *QtAjuste, *PerAJuste;
    QLabel* LbFalta = nullptr; // the absences' box of the totals: no rule fills it yet
    const std::optional<Batida>& batida() const { return batida_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarDiaBatida(const QString& nome);
    void mostrarFoto(QLabel* caixa, const QString& apelido);
    QWidget* montarRegistro();
    QWidget* montarFolha();
    void carregarNomes();
    QString funcionario() const;

    void mostrarOcorrencia(int linha);
    // Lists the chosen employee's days of the period in both grids, with the totals.
    void listarFolha();

    std::optional<Batida> batida_;
    QStringList recnos_;
    QStringList detalhes_;     // the adjustment's detail of each row, as stored or typed since
    QStringList usuarios_;     // who saved each row's adjustment
    bool preenchendo_ = false; // the timesheet is being filled: its cells are not typed
    // Expected times typed on a day and refused only for the exit still missing (by the day's
    // recno and the expected column 0..3): kept in their cells and saved once the exit is there.
    QString pendenteRecno_;
    QMap<int, QString> pendentes_;
    bool alteraPrevisto_ = false;
    bool alteraAjuste_ = false;
};

// Opens the time clock modally.
void AbrirPontoEletronico();
