#pragma once

#include "finance/comissao_contas.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Lançar comissão": the commissions of one or more salespeople on one entry, each a new entry
// of its own linked to the entry by the document.
class TFrmCprLancarComissao : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmCprLancarComissao(QWidget* parent = nullptr);

    // The base value as text and the source entry; prepares the first commission and shows the
    // form modally.
    void Executar(const QString& valorBase, const QString& recno);
    // Prepares a new commission of the same document.
    void DentroComissao();
    void SigaComissaoClick();
    void CbVendedorExit();
    void PercentualExit();

    QLineEdit *DBEdit8, *DtDocumento, *DtVencimento, *DtPagamento, *ValorBase, *Percentual, *DbValorPrevisto,
        *DBEdit3;
    QComboBox *CbVendedor, *DblPrincipal, *DblSecundario, *DblForma, *DBLancamento, *DBlConta;
    QPlainTextEdit* DBMemo1;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *SigaComissao, *SaidaComissao;

protected:
    void keyPressEvent(class QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void escrever(const Comissao& c);
    Comissao ler() const;
    QString recno_;
    Comissao atual_;
};
