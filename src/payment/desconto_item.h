#pragma once

#include <QDialog>

class QLineEdit;

// "Desconto / Acréscimo no total": the discount and surcharge of the cash desk's current item, as
// a percentage or an amount; the item rules of the checkout module recompute its total at the post.
class TCxDesconto : public QDialog
{
    Q_OBJECT
public:
    explicit TCxDesconto(QWidget* parent = nullptr);
    // Opens on the current item; "Não existem itens" when the sale has none.
    static void executar();

    QLineEdit *DescontoP, *DescontoR, *AcrescimoP, *AcrescimoR;
    // Writes the typed values into the item and posts it; false when a rule refused them.
    bool Gravar();
};
