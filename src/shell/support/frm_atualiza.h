#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Atualização de versão": checks the cloud for a newer version of the running module and,
// when there is one, fetches its package (digest checked), starts the updater and ends the
// program so that the updater can replace it.
class TFrmAtualiza : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAtualiza(QWidget* parent = nullptr);

    QWidget* PnGeral = nullptr;
    QLabel* LbAviso = nullptr;
    QLabel* LogoMedia = nullptr;
    QPlainTextEdit* MnAvisos = nullptr;
    QPushButton* BtAtualizar = nullptr;
    QPushButton* BtSaida = nullptr;

    void BtAtualizarClick();
    void BtSaidaClick();
};
