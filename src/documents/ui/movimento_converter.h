#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
struct DocumentoCancelamento;
struct OpcaoConversao;

// "Converter Movimento": the options a source type offers, the CFOP of the new document and
// whether the source stays; Siga runs the conversion rule and reports what it did.
class TEstoqueMovimentoConverter : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueMovimentoConverter(QWidget* parent = nullptr);

    // Loads the options of the source and shows the dialog modally; true when a conversion ran.
    bool Executar(const QString& recnoOrigem, const QString& tabelaOrigem, const QString& tipoOrigem,
                  const QString& opcaoExtra = {});
    void BtSigaConverterClick();

    QComboBox *CbConverter = nullptr, *CbCfop = nullptr;
    QCheckBox *CkManterOrcamento = nullptr, *CkManterPrePedido = nullptr, *CkManterPedidoFornecedor = nullptr;
    QLineEdit* EdComissao = nullptr;
    QPlainTextEdit* MnAviso = nullptr;
    QPushButton *BtSigaConverter = nullptr, *BtSaidaConverter = nullptr;
    bool Convertido = false;
    QString NumeroConvertido;

private:
    void SigaConverterConsignacao(const OpcaoConversao& opcao);
    QString recnoOrigem_, tabelaOrigem_, tipoOrigem_, empresaOrigem_, numeroOrigem_, assinatura_;
};

// What "Anular" opens: "Cancelar movimentação", the two ways of cancelling a saved document.
class TEstoqueMovimentoCancelamento : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueMovimentoCancelamento(QWidget* parent = nullptr);

    QRadioButton *CkCancelaMantem = nullptr, *CkCancelaExclui = nullptr;
    // Enter on a choice moves to the next control: it never runs the cancellation by itself.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QPushButton *BtSiga = nullptr, *BtSaida = nullptr;
};

// "Anular": the checks, the supervisor release, the dialog and the cancellation rule.
void ExecutarCancelamento(const DocumentoCancelamento& documento);
