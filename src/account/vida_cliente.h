#pragma once

#include "account/rules/debitos_cliente.h"

#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class TPainelCarne;

// "Conta Cliente": finds a customer, lists its open debts, marks them and settles them (one
// entry: the settlement panel; several: the renegotiation panel). The rules live in
// account/rules; the screen reads its controls, calls them and shows the answer.
class TVidaCliente : public QWidget
{
    Q_OBJECT
public:
    explicit TVidaCliente(QWidget* parent = nullptr);

    // The selling screens' chooser: the account on the customer, shown until closed; the customer
    // chosen (with Enter on the name) or empty.
    static QString VidaMostrar(const QString& cliente, const QString& empresa);

    void EscolherCliente(const QString& fantasia);
    void AnalisaCredito();
    void MarcarLinha(int linha);
    QString SomaMarca() const;
    void BaixaClick();
    void SigaBaixaClick();
    void SaidaBaixaClick();
    void DistribuirClick();
    void IncluirClick();
    void SigaDistribuirClick();
    void SaidaDistribuirClick();
    // The booklet (vida_cliente_carne.cpp) and the contract.
    void BtCarneClick();
    void SigaImprimeCarneClick();
    void SaidaImprimeCarneClick();
    void BtContratoClick();

    QLineEdit *EdCliente, *EdMulta, *EdJuros, *EdSelecionado;
    QLabel* LbFantasia;
    QTableWidget* DbgDebitos;
    QPushButton *BtBaixa, *BtEscolher, *BtCarne, *BtContrato;
    TPainelCarne* PnTipoCarne;
    // The settlement panel.
    QGroupBox* PnBaixa;
    QLineEdit *EdDataVencimento, *EdDataPagamento, *EdBaixaDocumento, *EdQtde, *EdValorReal, *EdBaixaDesconto;
    QComboBox* EdForma;
    QGroupBox* GrDiferenca;
    QComboBox* DbFormaPagamentoDiferenca;
    QLineEdit* EdDataPagamentoDiferenca;
    QPushButton *BtSigaBaixa, *BtDistribuir, *BtSaidaBaixa;
    // The renegotiation panel.
    QGroupBox* PnDistribuir;
    QLineEdit *DtValorAtual, *DtValorDistribuir;
    QTableWidget* DbgPagarTmp;
    QPushButton *Incluir, *Excluir, *SigaDistribuir, *SaidaDistribuir;

    QStringList marcas() const { return marcas_; }
    QString escolhido() const { return escolhido_; }

private:
    struct ContextoConta contexto() const;
    struct CabecalhoRecibo cabecalho() const;
    void imprimirRecibos(const struct ResultadoBaixa& res, double recebido, double devido,
                         const QString& base, const QDate& dataDiferenca);
    void imprimirRecibosPlano(const struct ResultadoDistribuicao& res);
    bool oferecerRecibo(const QString& pergunta, const QStringList& primeira, const QStringList& segunda,
                        bool pagamento, const QString& operacao, const QString& recusa);
    void imprimirTexto(const QStringList& texto, bool pagamento);
    const DebitoCliente* debito(const QString& recno) const;
    double valorAtualizado(const DebitoCliente& d) const;
    void preencherFormas(QComboBox* combo);
    void atualizarRestante();
    struct ParcelaDistribuida parcelaDaLinha(int linha) const;

    QString fantasia_, escolhido_;
    TaxasCliente taxas_;
    std::vector<DebitoCliente> debitos_;
    QStringList marcas_;
    double valorAtualizado_ = 0;
    bool varias_ = false;
    int impressoraPadrao_ = -1; // the printer current when the booklet panel opened
};
