#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Telefones Nivaro": the maker's support contacts, a picture file beside the program
// (telefonenivaro.bmp) that can be refreshed from the download server.
class TFrmTelefonesNivaro : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTelefonesNivaro(QWidget* parent = nullptr);

    // Shows the window modally; the control gets the focus back afterwards.
    static int AtivarTelefone(QWidget* controle);
    // Receives the contacts picture from the download server into the program's folder, through
    // the transfer window, which tells its failures; true when the picture is there afterwards.
    static bool ReceberContatos();

    QWidget* PnTelefoneNivaro = nullptr;
    QLabel* ImTelefoneNivaro = nullptr;
    QLabel* ImContatoNivaro = nullptr;
    QPushButton* BtAtualizarTelefone = nullptr;
    QPushButton* BtTelefoneNivaroSaida = nullptr;

    // Shows the contacts picture, fetching it when missing; false when there is none to show.
    bool ImMenuTelefoneClick();
    void BtAtualizarTelefoneClick();
    void BtTelefoneNivaroSaidaClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
