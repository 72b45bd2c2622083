#pragma once

#include "documents/seriais_item.h"

#include <QDialog>
#include <memory>

class Dataset;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Lançamento de número de série": the serials of one item, typed or read one by one into a new
// row of the list (or the box under it), generated from a first value, or (entries only) suggested after the
// greatest one stored. The counters compare them with the item's quantity; leaving with serials missing asks
// whether to give them all up, unless the shop lets purchases and internal entries close partly.
class TLancSeriais : public QDialog
{
    Q_OBJECT
public:
    explicit TLancSeriais(QWidget* parent = nullptr);
    ~TLancSeriais() override;

    // Opens the dialog modally on the item; an item without a description is refused first.
    // `consultaItem`, the items dataset the item stands on (null: none): closing with the
    // serials counted posts its pending edit first, giving up the serials cancels it.
    static void LancamentoSerial(const ItemSeriais& item, Dataset* consultaItem = nullptr);

    void Abrir(const ItemSeriais& item, Dataset* consultaItem = nullptr);
    // "Incluir": a new row at the end of the list, its cell open for the serial.
    void BtIncluirClick();
    void BtGravarClick();
    void BtExcluirClick();
    void BtSugestaoClick();
    void SigaGeraBarraClick();
    void SaidaGeralClick();
    void done(int resultado) override;

    LancamentoSeriais& regras() { return *regras_; }

    QTableWidget* DbgSerie = nullptr;
    QLineEdit *EdCodigoBarra = nullptr, *CodigoInicial = nullptr, *TamanhoSerial = nullptr,
              *QtdeRequerida = nullptr, *EdProduto = nullptr;
    QLabel *QtdeMaxima = nullptr, *QtLancado = nullptr, *QtResta = nullptr;
    QPushButton *BtIncluir = nullptr, *BtGravar = nullptr, *BtExcluir = nullptr, *SaidaGeral = nullptr,
                *BtSugestao = nullptr, *SigaGeraBarra = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Recarregar();
    void Recusa(const QString& texto);
    // A serial typed into the list's new row: stored under the item's checks, then the next row.
    void SerialDigitado(const QString& texto);
    bool carregando_ = false;

    std::unique_ptr<LancamentoSeriais> regras_;
    Dataset* consultaItem_ = nullptr;
};
