#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Desconto / Acréscimo no total": the discount and surcharge of the cash desk's current item, as
// a percentage or an amount, within the login's maximum discount or released by a supervisor; with
// the machine option "UsarMetroCubico" the item's quantity from its measures. The item rules of
// the checkout module recompute the line total when the row is posted.
class TCxDesconto : public QDialog
{
    Q_OBJECT
public:
    explicit TCxDesconto(const QString& quantidade = "1", QWidget* parent = nullptr);
    // Opens on the current item; "Não existem itens" when the sale has none.
    static void executar(const QString& quantidade = "1");

    QLineEdit *DbCodigo, *DbProduto, *DbQuantidade, *DbDescontoUnitario, *DbValorTotal;
    QLineEdit *DbAltura, *DbLargura, *DbEspessura, *DbQtde;
    QLineEdit *DescontoP, *DescontoR, *AcrescimoP, *AcrescimoR;
    QPushButton* DescontoSaida;

    // The exit rules of the four fields; false when the typed value was refused.
    bool DescontoPExit();
    bool DescontoRExit();
    void AcrescimoPExit();
    // Enter in the count of the measures.
    void Medidas();
    // Enter in the code of an item that has none: the product typed goes into the row.
    void EntrarProduto();
    // Posts the row and closes; false when the item rules refused it.
    bool Gravar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void mostrar();
    // The entry and exit colours of a box of the dialog.
    void colorir(QLineEdit* campo, bool entrando);
    // Enter has run the box's exit rule already: the focus moves on without running it again
    // as the box is left (a discount above the limit would ask its release twice).
    void seguir(QLineEdit* de, QWidget* para);
    QString quantidade_;
    QLineEdit* regraFeita_ = nullptr;
};
