#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

// The import expenses of a whole document, typed on its header: the breakdown of an item
// spreads them over the items and the import value feeds the taxes. "Executar" stores them (the
// changed columns, each logged); leaving without it stores nothing.
class TEstoqueMovimentoImportacao : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueMovimentoImportacao(QWidget* parent = nullptr);

    // Opens the header `recno` and shows the dialog modally.
    void MostraImportacao(const QString& recno);
    void BtGravarClick();

    Dataset Venda;
    QLineEdit* Edit(const QString& campo) const { return edits_.value(campo); }
    QLabel* Rotulo(const QString& campo) const { return rotulos_.value(campo); }
    QPushButton *BtGravar = nullptr, *BtSaida = nullptr;

private:
    void Mostrar();
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QLabel*> rotulos_;
};
