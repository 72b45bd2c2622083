#pragma once

#include <QDialog>

class QComboBox;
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

    QComboBox* CbLetra;
    QComboBox* CbNumero;
    QLabel* LbSerial;
    QLabel* LbMaquina;
    QTableWidget* DbgGeral;
    QPushButton* BtSiga;
    QPushButton* BtExcluir;
    QPushButton* BtRecriar;
    QPushButton* BtSaida;
    QString Serial;

private:
    // The focused row's column.
    QString Focado(int coluna) const;
};
