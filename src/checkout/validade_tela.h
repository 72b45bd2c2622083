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
    // Takes the batch of the current row when its balance covers the quantity.
    void EfetivaTransferencia();
    void reject() override;

    Dataset& lotes() { return lotes_; }
    QTableView* DbgValidade = nullptr;
    // The batch chosen; "0" when the cashier gave up.
    QString escolhido = QStringLiteral("0");

private:
    Dataset lotes_;
    double qtde_ = 0;
};

// The batch choice the checkout's rules ask for, through this dialog.
QString EscolherLoteNoDialogo(const QString& codigo, const QString& empresa, double qtde);
