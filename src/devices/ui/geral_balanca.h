#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class TZEDiBAL;

// The weight the sale last accepted, shown as "Antes = ..." by the sale screens; cleared when a
// weighing window is created.
extern QString PesoAnteriorBalanca;

// The small window beside the sale that shows the scale's last weight and captures the weight
// of a product. The sale screens create it once (when the workstation has a scale), place it
// with ExibirBalanca and ask CapturaPeso for each weighed item; closing it frees it.
class TGeralBalanca : public QWidget
{
    Q_OBJECT
public:
    // Configures and opens the scale from the workstation's settings (Balanca, PortaBalanca and
    // the line: BalancaBaudrate, BalancaDataBits, BalancaParity, BalancaStopBits); a port that
    // cannot be opened fails here, for the creating screen.
    explicit TGeralBalanca(QWidget* parent = nullptr);
    ~TGeralBalanca() override;

    void ExibirBalanca(int topo, int esquerda, const QColor& cor, int largura);
    // The weight of the product as "1,250", "0,000" when nothing was read, or "-1" when the
    // operator gave up asking again.
    QString CapturaPeso(const QString& produto, int timeOut);
    // The net weight on the display becomes the previous reading, shown as "Antes = ...".
    void LembrarPesoAnterior();

    QFrame* PnPeso;
    QLabel* ImPeso;
    QLabel* BalancaPesoLiquido;
    QLabel* PesoAntes;
    TZEDiBAL* ZEDiBAL1;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ZEDiBAL1LePeso(double peso);
    void lerPeso(int timeOut, bool reconectar);

    QString balanca_;
};

// The weighing window of a workstation with a scale ("Balanca" set); null without one, and null
// after the device's message when the scale's port does not open, so the sale screen opens
// without it.
TGeralBalanca* BalancaDaMaquina(QWidget* parent);
