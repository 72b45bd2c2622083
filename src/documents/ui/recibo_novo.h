#pragma once

#include "documents/recibo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The receipt dialog: the selected entries' amounts, editable surcharges while one open entry
// is receipted, the sentence, the automatic settlement and the preview or print.
class TReciboNovo : public QDialog
{
    Q_OBJECT
public:
    explicit TReciboNovo(QWidget* parent = nullptr);

    // Builds the receipt of the entries marked on this workstation for `nome` (`tipo`: the
    // current entry's kind) and shows it; false when the name is not registered.
    bool MontaRecibo(const QString& nome, const QString& tipo);
    void RecalcularClick();
    // Preview (`imprimir` false) or print; settles when asked, empties the marks and closes.
    void BtReciboPreviewClick(bool imprimir);
    const Recibo& recibo() const { return recibo_; }

    QLineEdit *RcPrincipal = nullptr, *EdMulta = nullptr, *RcMulta = nullptr, *EdJuros = nullptr,
              *RcJuros = nullptr, *RcTaxas = nullptr, *RcOutros = nullptr, *RcProtesto = nullptr,
              *RcTotal = nullptr, *RcCheque = nullptr;
    QTextEdit* RcCorpo = nullptr;
    // What the receipt prints besides the amounts, shown before it prints: the last entry's
    // document and note, the base value, the place and date, the company's footer lines.
    QLineEdit *RcNumero = nullptr, *RcNotaFiscal = nullptr, *RcValor = nullptr, *RcData = nullptr;
    QTextEdit* RcRodape = nullptr;
    QLabel* Foto = nullptr;
    QCheckBox *CkBaixaAutomatica = nullptr, *CkDadosCliente = nullptr;
    QPushButton *BtPreview = nullptr, *BtImprimir = nullptr, *BtTotal = nullptr, *BtSaida = nullptr;

private:
    Recibo recibo_;
};

// Registers the receipt under "Recibo" for the accounts screen and the documents screen.
void RegistrarRecibo();
