#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class QPlainTextEdit;
class TCaixaDb;

// " Trocar Produto": each returned product becomes a "D" row of this machine's counter table,
// against the new items already in the sale. Opened by the counter and by the cash desk.
class TCxTrocarProduto : public QDialog
{
    Q_OBJECT
public:
    // tipoPreco: the sale's price list, which the price choice of a product with other prices
    // offers first.
    TCxTrocarProduto(const QString& cliente, const QString& vendedor, const QString& empresa,
                     QWidget* parent = nullptr, const QString& tipoPreco = {});
    // `executar`: without the right "CaixaTrocaProduto" a supervisor releases it first. True when
    // the dialog was shown.
    static bool executar(const QString& cliente, const QString& vendedor, const QString& empresa,
                         QWidget* parent = nullptr, const QString& tipoPreco = {});
    // Enter in the code: the product by its code, zero-padded code, supplier code or scale label.
    void LocalizarCodigo();
    // Enter elsewhere (or Alt+S): records the returned product.
    void Lancar();
    void AtualizarTotal();

    QLineEdit* CodigoTroca;
    QLineEdit* EdDescricao;
    QPlainTextEdit* MemoDetalhada;
    QLineEdit* QtdeTroca;
    QLineEdit* EdPrecoVenda;
    QLineEdit* TrocaDesconto;
    QLineEdit* EdTotal;
    int lancados = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString codigoProduto_;
    QString celulaGrade_; // the grid cell typed as the code, recorded with the quantity
    bool etiqueta_ = false;
    QString vendedor_;
    QString empresa_;
    QString tipoPreco_;
};

// "Capturar Orçamento": a counter quote into the checkout of the counter ("balcao") or of the
// cash desk ("caixa"), by number, date or customer.
class TCaixaCapturarOrcamento : public QDialog
{
    Q_OBJECT
public:
    // `origem`: the checkout capturing, "balcao" (the counter) or "caixa" (the cash desk).
    TCaixaCapturarOrcamento(TCaixaDb& caixa, const QString& empresa, QWidget* parent = nullptr,
                            const QString& origem = QStringLiteral("balcao"));
    // True when a quote was captured.
    static bool CapturarOrcamento(TCaixaDb& caixa, const QString& empresa, QWidget* parent = nullptr,
                                  const QString& origem = QStringLiteral("balcao"));
    // Enter in the name: the search by number, or else by date and customer.
    void Pesquisar();
    // The current row of the list, after the question.
    void CapturarAtual();

    QLineEdit* OrcamentoNumero;
    QLineEdit* OrcamentoData;
    QLineEdit* OrcamentoNome;
    QTableWidget* DbgCapturarOrcamento;
    bool capturado = false;

protected:
    // Enter in the list captures its current quote; Down leaves the number for the list, Up at
    // the list's first row goes back to it.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Listar(const QString& sql);
    void Capturar(const QString& numero);
    TCaixaDb& caixa_;
    QString empresa_;
    QString origem_;
};

// "Capturar Balcão": a pre-sale sent from a counter back into this counter.
class TBalcaoCapturar : public QDialog
{
    Q_OBJECT
public:
    TBalcaoCapturar(TCaixaDb& caixa, const QString& empresa, const QString& numeroCaixa,
                    QWidget* parent = nullptr);
    // The number captured; empty when none was.
    static QString CapturarBalcao(TCaixaDb& caixa, const QString& empresa, const QString& numeroCaixa,
                                  QWidget* parent = nullptr);
    // Enter in the number: looked up after normalising, asked, captured.
    void LocalizarNumero();
    void CapturarAtual();

    QLineEdit* BalcaoNumero;
    QTableWidget* DbgCapturarBalcao;
    QString capturado;

protected:
    // Enter in the list captures its current pre-sale; Down leaves the number for the list, Up at
    // the list's first row goes back to it.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Capturar(const QString& numero);
    TCaixaDb& caixa_;
    QString empresa_;
    QString numeroCaixa_;
};

// "Busca rápida": a product shown with its price for the customer; "T" transfers it to the sale.
class TBuscaProduto : public QDialog
{
    Q_OBJECT
public:
    TBuscaProduto(const QString& cliente, const QString& empresa, QWidget* parent = nullptr);
    // `VerProduto`: the code transferred, empty when none was.
    static QString VerProduto(const QString& cliente, const QString& empresa, QWidget* parent = nullptr);
    void Pesquisar();
    void Transferir();
    void Finalizar();
    // Left without the transfer (Esc from any control, the window closed): nothing chosen.
    void reject() override;

    QLineEdit* EdBusca;
    QLabel* DbDescricao;
    QLabel* LbPreco;
    QLabel* LbValor;
    QLabel* DbFoto; // the picture of the product's group, hidden when it has none
    // The program's brand picture (bmp/lgreg.bmp of the program folder; a click on it leaves
    // the screen without a transfer) and the company logo of the same size, across the top.
    QFrame* PnNivaro;
    QLabel* ImagemNivaro;
    QFrame* PnCliente;
    QLabel* ImagemCliente;
    QTimer* Limpeza; // clears the screen after a while without a search
    QString escolhido;
    QString referencia; // the reference barcode that found the chosen product, if one did

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString cliente_;
    QString empresa_;
};
