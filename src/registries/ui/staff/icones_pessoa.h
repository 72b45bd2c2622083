#pragma once

#include "registries/staff/vendedor_regras.h"

#include <QIcon>
#include <QStyledItemDelegate>

class Dataset;

// The 22 by 22 picture of each kind of person in the staff list.
QIcon IconeTipoPessoa(TipoPessoa tipo);

// The kind of the person on a row of the staff list, read from the row's own values.
TipoPessoa TipoPessoaDaLinha(const Dataset& lista, int linha);

// Paints the person-kind picture at the left of the name column of the staff list.
class IconePessoaDelegate : public QStyledItemDelegate
{
public:
    IconePessoaDelegate(const Dataset& lista, QObject* parent);
    // The picture of the row of the index.
    QIcon icone(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const Dataset& lista_;
};
