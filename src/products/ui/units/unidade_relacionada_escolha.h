#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class ctrlTDBGrid;

// What the choice of a related unit hands back to its caller; emptied when the window is made.
extern QString& UnidadeEscolhida;
extern QString& QtdeUnidadeEscolhida;
extern QString& PrecoUnidadeEscolhida;
extern QString& IdEstoqueUnidadeEscolhida;
extern QString& DescricaoUnidadeEscolhida;

// The choice of one of a product's related units (a box of 12, a pack of 6): by barcode without
// showing anything, or from the list of the product's units, where the price column the
// cursor stands on chooses the price kind.
class TEstoqueUnidadeRelacionada : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueUnidadeRelacionada(QWidget* parent = nullptr);

    // `tipoPreco`: "1" sale, "2" promotion, "3" resale, "4" resale promotion. With a barcode the
    // unit is looked up in the company and nothing is shown; without one the product's units
    // are listed (nothing is shown when it has none).
    void Executar(const QString& idEstoque, const QString& codigoBarras, const QString& tipoPreco,
                  const QString& empresa, bool modal = true);
    // Enter on the list: the row under the cursor at the price kind of its column.
    void Escolher();

    Dataset EstoqueUnidade;
    ctrlTDBGrid* DbgEstoqueUnidade;
    QLabel* Titulo;
    // Under the Esc notice while the list offers more than the sale price.
    QLabel* LbEscolhaPreco;
    QPushButton* BtSaida;
    QString tipoPreco;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    QString unidadeProduto_;
};

// The common way in to the choice of a related unit: the previous choice cleared, an empty or
// zero price kind taken as "1" (sale), the product's units shown modally over the active window.
// The unit chosen is left in `UnidadeEscolhida` and its companions (empty when none was).
void AbrirUnidadeRelacionada(const QString& idEstoque, const QString& codigoBarras, const QString& tipoPreco,
                             const QString& empresa);
