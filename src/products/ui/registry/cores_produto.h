#pragma once

#include "registries/ui/cores_grade.h"

#include <QString>

// The colours of a cell of the product list, each rule over the earlier ones: alternate rows,
// read-only columns and the balance, the locked code, the product kind, inactive rows, the
// balance against the minimum, and the focused cell.
struct CelulaProduto
{
    int linha = 1; // the row number, from 1
    QString coluna;
    bool somenteLeitura = false;
    bool codigoTravado = false; // the code is automatic and locked
    QString tipo, ativo;
    double saldo = 0, minimo = 0;
    bool focada = false;
};
CoresCelulaCadastro CorCelulaProduto(const CelulaProduto& c);

class Dataset;

// Paints the product list with CorCelulaProduto from the rows of the dataset.
class CoresProduto : public CoresGrade
{
public:
    CoresProduto(QObject* parent, Dataset& estoque, bool codigoTravado);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Dataset& estoque_;
    bool codigoTravado_;
};
