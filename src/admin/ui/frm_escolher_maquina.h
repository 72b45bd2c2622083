#pragma once

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

// "Escolher Máquina": gives this computer its workstation code (a letter and a digit), and keeps
// the register of codes: delete a registration, re-create a code's per-machine tables. Start-up
// shows it while the workstation has no code; the utilities area on demand.
class TFrmEscolherMaquina : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEscolherMaquina(QWidget* parent = nullptr);

    // Shows the chooser for the current code; true (the code taken is then in CodigoMaquina).
    static bool Executar();

    // Fills the grid from the register in the given order.
    void MontaIndice(const QString& campo);
    void BtSigaClick();
    void BtExcluirClick();
    void BtRecriarClick();
    // The registration's company ("Empresa [F3]", the one column typed into): saved by "Salvar"
    // (or at once when chosen through F3), dropped by "Cancelar".
    void BtGravarClick();
    void BtCancelarClick();
    void EscolherEmpresa();

    QComboBox* CbLetra;
    QComboBox* CbNumero;
    QLabel* LbSerial;
    QLabel* LbMaquina;
    QTableWidget* DbgGeral;
    QPushButton* BtSiga;
    QPushButton* BtExcluir;
    QPushButton* BtRecriar;
    QPushButton* BtSaida;
    QPushButton* BtGravar;
    QPushButton* BtCancelar;
    QString Serial;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Enter anywhere on the form takes the chosen code, except while a company is being typed
    // (there Enter ends the typing).
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The focused row's column.
    QString Focado(int coluna) const;
};
