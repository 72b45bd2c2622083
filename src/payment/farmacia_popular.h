#pragma once

#include <QDialog>

class Dataset;
class QTableView;
class QPushButton;

// "Autorizador Farmácia Popular - SUS": the requests of the pharmacy programme (one row per
// medicine of `farmaciapopular`), their sending, reversal and the sale-time phases.
class TformFarmacia : public QDialog
{
    Q_OBJECT
public:
    explicit TformFarmacia(QWidget* parent = nullptr);
    ~TformFarmacia() override;

    // "ABRIR" (new request from the checkout items), "CANCELAR" (reversal and query list),
    // "CONFIRMAR" and "VINCULADO" (the sale's phases, without showing the screen). False when a
    // phase refused the sale.
    static bool ExecutarOperacao(const QString& operacao, const QString& numero);

    QTableView* DbgProdEnviar;
    QPushButton *btEnviaSolicitacao, *btEstorno;
    void btEnviaSolicitacaoClick();
    void btEstornoClick();
    void abrir(const QString& sql);
    QString codigoAtual() const;

private:
    std::unique_ptr<Dataset> tFarma_;
    QString ambiente_;
};
