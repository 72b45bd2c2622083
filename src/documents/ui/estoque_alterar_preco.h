#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The sale prices of a product changed while a purchase is entered: the product row of the
// stock, never the item. Each price shows when the shop's flag (and, past the sale price, the
// user's right) allows it; "Siga" stores the prices typed in one statement, Esc leaves them. A
// price left as shown keeps its stored figure: the edits show two places, the stock keeps four.
class TEstoqueAlterarPreco : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueAlterarPreco(QWidget* parent = nullptr);

    // Opens the dialog on the product `codigo` of `empresa` and returns true once it is closed
    // (stored or left).
    bool Executar(const QString& empresa, const QString& codigo);
    // Stores the prices typed and closes; a price that is not a number is refused with its
    // message, and nothing is stored.
    void BtSalvarClick();

    QFrame *PrecoVenda = nullptr, *PrecoRevenda = nullptr, *PrecoPromocaoVenda = nullptr,
           *PrecoPromocaoRevenda = nullptr;
    QLineEdit *DbVenda = nullptr, *DbRevenda = nullptr, *DbPromocao = nullptr, *DbPromocaoRevenda = nullptr;
    QPushButton *BtSalvar = nullptr, *BtSaida = nullptr;

private:
    QString recno_;
    QString mostrados_[4];
};
