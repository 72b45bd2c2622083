#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class ctrlTDBGrid;

// A product's references: extra codes (other suppliers' barcodes, an old code) by which the
// registry's filter finds it. A reference is unique in the whole database and is no product's
// code or supplier code in any company.

// The refusal of a reference code about to be saved (after the user's name), or nothing.
// `recno` is the reference row's own key (empty for a new row).
std::optional<QString> ConferirReferencia(const QString& codigo, const QString& recno);

// The references of one product: listed, added (right "estreferenciaincluir"), changed in place
// and removed (right "estreferenciaexcluir").
class TEstoqueReferencia : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueReferencia(QWidget* parent = nullptr);

    // Lists the product's references and shows the window modally.
    void Executar(const QString& idEstoque, const QString& descricao, bool modal = true);

    void BtIncluirClick();
    void BtSalvarClick();
    void BtExcluirClick();

    Dataset Referencia;
    QPushButton *BtIncluir, *BtSalvar, *BtExcluir, *BtSaida;
    QLineEdit* EdtQtde;
    ctrlTDBGrid* Dbg;

private:
    QString idEstoque_;
};
