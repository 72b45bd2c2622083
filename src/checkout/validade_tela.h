#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>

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
    // "&Salvar": the row is saved only with both dates (the message says which is missing).
    bool ValidadeSalvarClick();
    // Takes the batch of the current row when its balance covers the quantity.
    void EfetivaTransferencia();
    void reject() override;

    Dataset& lotes() { return lotes_; }
    QTableView* DbgValidade = nullptr;
    // The batch chosen; "0" when the cashier gave up.
    QString escolhido = QStringLiteral("0");

private:
    TGeralValidade();
    Dataset lotes_;
    double qtde_ = 0;
    bool editando_ = false;
};

// The batch choice the checkout's rules ask for, through this dialog.
QString EscolherLoteNoDialogo(const QString& codigo, const QString& empresa, double qtde);
