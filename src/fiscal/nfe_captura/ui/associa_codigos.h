#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;
class TZEDiNFe;

// " Relação de Produtos - Associação entre códigos": the note's items with the shop's product each
// supplier code stands for; the user completes the codes, units, related quantities, sale prices
// and operation codes, and concludes.
class TFormAssociaCod : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAssociaCod(QWidget* parent = nullptr);

    // Shows the rows of the note being posted (built beforehand) and answers whether the user
    // concluded with no associated product inactive.
    bool AssociarProdutos(TZEDiNFe& componente, const QString& empresa, const QString& arquivo, bool extra1,
                          const QString& fornecedor);
    // Writes the grid's edits back to the rows; false (after the message) when a product is inactive
    // or a code is not in the registry.
    bool Finalizar();

    QTableWidget* DbGridProdutos;
    QPushButton* BtConcluir;
    QPushButton* BtSaida;
    QString Estado; // "SIGA" after concluding, "ABORTAR" after leaving

private:
    void carregar();
    QString empresa_, fornecedor_;
};
