#pragma once

#include "core/documents/escolha_preco_produto.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The price choice of a document item: the product's prices this user may use, one per digit
// key; the chosen one is left in PrecoEscolhidoTexto ("0": none).
class TEstoqueEscolherPreco : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueEscolherPreco(QWidget* parent = nullptr);

    // product: its recno in `estoque`; the second text is not used; the document date is kept.
    // True when a price was chosen.
    bool Executar(const QString& produto, const QString& naoUsado, const QDate& data);
    // A key typed into PrecoEscolhido: a digit of a price shown chooses it; anything else closes.
    void PrecoEscolhidoKeyPress(QChar tecla);

    QFrame* PnEscolherPreco;
    QFrame* Paineis[7] = {}; // PrecoVenda, PrecoRevenda, PrecoCusto, PrecoPromocaoVenda, ... by key
    QLabel* Textos[7] = {};
    QLineEdit* PrecoEscolhido;
    QPushButton* BtSaida;
    QDate dataDocumento;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    EscolhaPrecoProduto escolha_;
};

// Opens the price choice of a movement item for the product (recno) and the document date;
// true when a price was chosen, which is then in PrecoEscolhidoTexto.
bool EscolherPrecoProduto(const QString& produto, const QDate& data);
