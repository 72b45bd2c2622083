#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;

// "Controle de validade" in checkout mode: the batches of the product; the cashier picks one
// whose balance covers the quantity ("Incluir"), or leaves ("Saída") and the item is refused.
class TGeralValidade : public QDialog
{
    Q_OBJECT
public:
    TGeralValidade(const QString& codigo, const QString& empresa, double qtde);
    // The editing mode of the documents form ("Válido"): the batch row of the item, a new one
    // already holding the product, company and batch when it has none yet (`tipo` "Venda" only
    // shows it). Without a batch it says so and returns "LT" without showing anything.
    static QString ExecutarValidade(const QString& codigo, const QString& empresa, const QString& lote,
                                    const QString& tipo);
    // "&Salvar": posts the row being typed; false when there is none or the save was refused.
    bool ValidadeSalvarClick();
    // Every save of a row, however it comes (the button, Enter, moving to another row, a new
    // row): refused with both dates missing or either one, the message saying which, the row left
    // in edit on that column.
    void ValidadeBeforePost(Dataset& d);
    // "Incluir" of the editing mode: a new row holding the product, company and batch given.
    void ValidadeIncluirClick();
    // Takes the batch of the current row when its balance covers the quantity.
    void EfetivaTransferencia();
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The filter bar ("&Filtrar"): company equal, code, serial number and batch beginning with
    // what is typed; the list goes back to the order by code.
    void ValidadeBuscaClick();
    // A click on a column title orders the list by that column, within the current filter.
    void DbgValidadeTitleClick(int coluna);
    // "&Excluir": the current row, after the user's "SIM".
    void ValidadeExcluirClick();

    Dataset& lotes() { return lotes_; }
    QTableView* DbgValidade = nullptr;
    QComboBox* CbEmpresaValidade = nullptr;
    QLineEdit* EdCodigoValidade = nullptr;
    QLineEdit* EdLoteValidade = nullptr;
    QLineEdit* EdNumeroSerie = nullptr;
    // The batch chosen; "0" when the cashier gave up.
    QString escolhido = QStringLiteral("0");

private:
    TGeralValidade();
    Dataset lotes_;
    double qtde_ = 0;
    bool editando_ = false;
    bool caixa_ = false; // the checkout's choice of a batch
    QString codigo_, empresa_, lote_;
    QString condicao_;
    QString ordem_ = QStringLiteral("Codigo");
    int destaque_ = 1; // the title that stands out: the column the list is ordered by
    void Reabrir();
    void MontarFiltro();
};

// The batch choice the checkout's rules ask for, through this dialog.
QString EscolherLoteNoDialogo(const QString& codigo, const QString& empresa, double qtde);
