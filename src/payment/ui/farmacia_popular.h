#pragma once

#include <QDialog>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// "Autorizador Farmácia Popular - SUS": the requests of the pharmacy programme (one row per
// medicine of `farmaciapopular`), their prescription data, sending, reversal and query, and the
// sale-time phases run without the screen. The request's date and the patient's CPF are typed in
// the list; the prescription in the boxes below it.
class TformFarmacia : public QDialog
{
    Q_OBJECT
public:
    explicit TformFarmacia(QWidget* parent = nullptr);
    ~TformFarmacia() override;

    // "ABRIR" (a new request from the checkout items), "CANCELAR" (reversal and query list),
    // "CONFIRMAR" and "VINCULADO" (the sale's phases, without the screen); any other name does
    // nothing. False when a phase refused the sale.
    static bool ExecutarOperacao(const QString& operacao, const QString& numero);

    QTableView* DbgProdEnviar;
    QPushButton *btEnviaSolicitacao, *btEstorno, *btConsultar, *BtEditar, *BtGravar, *FiltroOff, *BtSaida;
    QLineEdit *EdDataReceita, *EdCrm, *EdCrmUf, *EdQtdePrescrita, *EdQtdeSolicitada, *EdQtdeDevolvida;
    QWidget* PnFiltro;
    QLineEdit *FilCodAutorizaSus, *FilCpfCliente, *filDataSolicita, *FilCodBarra;

    void btEnviaSolicitacaoClick();
    void btEstornoClick();
    void btConsultarClick();
    void BtAlterarClick();
    void BtGravarClick();
    void SpeedButton1Click(); // "Filtrar"
    void abrir(const QString& sql);
    // Enter in the list: the next column, and from the last but one the row is saved and the
    // prescription's date takes the focus.
    void EnterLista();
    // Saves the row typed in the list; false (the row given back as stored) when refused.
    bool gravarLista();
    // The current row's column; empty without rows.
    QString atual(const QString& coluna) const;

    // Leaving (Esc, the exit button, the window's close): unsent requests are given up, all of
    // the company's, or the screen stays.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarAtual();
    std::unique_ptr<Dataset> tFarma_;
    QString ambiente_;
    QString sql_;
    bool modoEstorno_ = false;
    // The value columns hidden in the reversal list until its edit mode.
    bool valoresOcultos_ = false;
};
