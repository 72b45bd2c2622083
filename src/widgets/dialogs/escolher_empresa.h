#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// Picks a company (branch) among those the user may see, for a new record or to move a
// document, with its stock, to another company.
class TFrmEscolherEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEscolherEmpresa(QWidget* parent = nullptr);

    // Returns the company chosen in `escolhida`, or an empty text when the user leaves or the
    // move is refused. A user who sees a single company gets it without the dialog.
    void AtivarEmpresa(const QString& empresaDocumento, const QString& empresaAtual, const QString& numero,
                       const QString& tabelaMovimento, const QString& tabelaDetalhe, QString& escolhida);
    void BtSigaClick();

    QComboBox* CbNovaEmpresa;
    QPushButton* BtSiga;
    QPushButton* BtSaida;

private:
    QString empresaDocumento_, numero_, tabelaMovimento_, tabelaDetalhe_, resultado_;
};

void EscolherEmpresa(const QString& empresaDocumento, const QString& empresaAtual, const QString& numero,
                     const QString& tabelaMovimento, const QString& tabelaDetalhe, QString& escolhida);
