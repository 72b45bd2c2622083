#pragma once

#include "documents/custos_entrada.h"
#include "platform/sql/dataset.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

// The taxes and import costs that weigh on one item of a purchase, as money: their total, the
// purchase price, the current and a proposed sale price, and the profit. The item keeps its
// rates and shares; "Atualizar Preço" sets the product's sale price and its cost.
class TEstoqueMovimentoImposto : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueMovimentoImposto(QWidget* parent = nullptr);

    // Opens the item, its product and its header and shows the dialog modally; `totalItens` is
    // the sum of the document's item totals. An items total or a unit count of zero is refused
    // with its message: the shares cannot be worked out, and nothing is shown or written.
    bool MostraImposto(const QString& recnoItem, const QString& recnoCabecalho, double totalItens);
    void BtRecalcularClick();
    void BtAtualizarClick();
    // Enter in an edit moves to the next control: it never updates the price by itself.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Stores the item's rates and shares and the product's cost; closes when `fechar`.
    void BtGravarClick(bool fechar);

    Dataset VendaDet, Venda;
    QLineEdit* Taxa(const QString& campo) const { return taxas_.value(campo.toLower()); }
    QLabel* Valor(const QString& campo) const { return valores_.value(campo.toLower()); }
    // The item's share, per unit, of a header cost ("imp_frete", "imp_seguro" ...).
    QLabel* Parte(const QString& campo) const { return partesMostradas_.value(campo.toLower()); }
    QLineEdit* EdPrecoVenda = nullptr;
    QLabel *LbTotalImposto = nullptr, *LbPrecoCompra = nullptr, *LbPrecoVendaAtual = nullptr,
           *LbLucroRs = nullptr, *LbLucroPer = nullptr, *LbMensagem = nullptr;
    QPushButton *BtAtualizar = nullptr, *BtRecalcular = nullptr, *BtGravar = nullptr, *BtSaida = nullptr;
    const CustosItem& custos() const { return custos_; }

private:
    // Opens the item, its product and its header and shares the costs; false when it cannot.
    bool PrepararImposto(const QString& recnoItem, const QString& recnoCabecalho, double totalItens);
    void Calcular();
    void LerProduto();
    QHash<QString, QLineEdit*> taxas_;
    QHash<QString, QLabel*> valores_;
    QHash<QString, QLabel*> partesMostradas_;
    std::vector<double> partes_;
    CustosItem custos_;
    QString recnoProduto_;
    double precoVenda_ = 0, precoCompra_ = 0;
};
