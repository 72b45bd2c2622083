#pragma once

#include <QDialog>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QLineEdit;
class QPlainTextEdit;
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
    QPushButton *btEnviaSolicitacao, *btEstorno, *btConsultar, *BtEditar, *BtGravar, *FiltroOff, *BtSaida,
        *BtIncluir;
    QLineEdit *EdDataReceita, *EdCrm, *EdCrmUf, *EdQtdePrescrita, *EdQtdeSolicitada, *EdQtdeDevolvida;
    // What the programme authorised (shown, written only by the sale's confirmation) and the
    // history of the service's messages.
    QLineEdit *EdQtdeAutorizada, *EdVlPaciente, *EdVlSus;
    QPlainTextEdit* MmMensagem;
    // "Dados à localizar": its boxes and the buttons "Filtrar", "Cancelar" and "Fechar".
    QWidget* PnFiltro;
    QLineEdit *FilCodAutorizaSus, *FilCpfCliente, *filDataSolicita, *FilCodBarra;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;

    void btEnviaSolicitacaoClick();
    void btEstornoClick();
    void btConsultarClick();
    void BtAlterarClick();
    void BtGravarClick();
    // "Incluir": a new medicine row, on the request's date, for the cashier to type and save.
    void BtIncluirClick();
    void FiltroOffClick();    // the filter panel shown, on the authorisation box
    void SpeedButton1Click(); // "Filtrar"
    void SpeedButton2Click(); // "Cancelar": back to the latest requests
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
    // The reversal and query list: one line per sale, the latest 50 requests first.
    static QString listaRecentes();
    std::unique_ptr<Dataset> tFarma_;
    QString ambiente_;
    QString sql_;
    bool modoEstorno_ = false;
    // The request code and status of the row stood on when "Incluir" was pressed.
    QString codigoJunto_, statusJunto_;
    // The value columns hidden in the reversal list until its edit mode.
    bool valoresOcultos_ = false;
};
