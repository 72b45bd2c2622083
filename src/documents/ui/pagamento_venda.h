#pragma once

#include "documents/plano_pagamento.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// What a caller hands the payment-plan screen: the document, the defaults and the kinds of
// payment offered ("Vista-Pre-Cartao-Conta"; empty offers all four).
struct PedidoPagamento
{
    QString empresa, numero;
    QString principal, secundario, conta, forma;
    QString tipos = QStringLiteral("Vista-Pre-Cartao-Conta");
    QString cliente, vendedor;
    QDate emissao;
    double descontoItens = 0;
    QString empresaForcada;
    QString maquina;
    // The header row: its table ("venda", "os", "producao", "atendcli") and the F8 caption,
    // which says the direction ("... Receber / ..." for receivables).
    QString tabelaCabecalho = QStringLiteral("venda");
    QString legendaEnviar =
        QStringLiteral("F8 - distribua os valores acima para contas a receber / recebidas");
    bool organizador = false;
    // A header not written yet: the cash desk lays the plan out before its sale's unit of work
    // opens, so the screen takes the header's values from here instead of reading the table.
    std::optional<CabecalhoPlano> cabecalho;
};

// The payment-plan screen: the plan of one document laid out on one of four tabs, built with
// F7 and posted with F8 as receivables or payables with their cash rows.
class TPagamentoVenda : public QDialog
{
    Q_OBJECT
public:
    explicit TPagamentoVenda(const PedidoPagamento& pedido, QWidget* parent = nullptr);

    bool receber() const { return receber_; }
    const PedidoPagamento& pedido() const { return pedido_; }
    // Set by PagamentoMontar: F8 hands the checked plan back instead of posting it.
    bool somenteMontar = false;
    const std::optional<LancamentoPlano>& planoMontado() const { return planoMontado_; }
    AbaPlano abaAtiva() const;
    const std::vector<ParcelaPlano>& plano() const { return plano_; }

    void SigaPagamentoClick();    // F7
    void EnviarParaContasClick(); // F8
    void MudarAba(AbaPlano aba);
    // The plan grid: a typed cell, "Ins", "&Excluir", F3 on a lookup column (true when the
    // column has a lookup), the calculator and the help.
    void CelulaDigitada(int linha, ColunaPlano coluna, const QString& texto);
    void IncluirClick();
    void ExcluirPagarClick();
    void GravarPagarClick();
    // F2 to F5.
    void TeclaAba(AbaPlano aba);
    void RealizarSigaClick();
    QFrame* PnPagamentoDesconto = nullptr;
    QLineEdit* EdPagamentoDesconto = nullptr;
    bool F3Grade();
    void CalculadoraClick();
    void BtHelpClick();

    QLineEdit *DataEmissao = nullptr, *ValorTotal = nullptr, *DbDesconto = nullptr,
              *DescontoPercentual = nullptr;
    QTabWidget* TSForma = nullptr;
    QLineEdit *CbForma = nullptr, *ChequeBanco = nullptr;
    QLineEdit *DataEntrada = nullptr, *Entrada = nullptr, *CbFormaEntrada = nullptr, *DataContagem = nullptr,
              *EdQtdeParcelas = nullptr, *EdFrequencia = nullptr, *juros = nullptr, *CbFormaParcela = nullptr;
    QCheckBox* IncrementarMes = nullptr;
    QLineEdit* P[7] = {};
    QLineEdit *DataEntradaCartao = nullptr, *ValorEntradaCartao = nullptr, *CartaoPreEntrada = nullptr,
              *NomeCartaoPre = nullptr, *NumeroCartaoPre = nullptr, *DataContagemCartao = nullptr;
    QLineEdit* CartaoP[6] = {};
    QLineEdit *CCFantasia = nullptr, *CCSaldo = nullptr, *CCCredito = nullptr, *CCDia = nullptr,
              *CbFormaCc = nullptr;
    QLineEdit* EdMelhorDia = nullptr;                     // the customer's usual payment day
    QPlainTextEdit* PagamentoDescontoHistorico = nullptr; // the customer's history
    QLineEdit *CbPrincipal = nullptr, *CbSecundario = nullptr, *CbConta = nullptr;
    QPushButton *SigaPagamento = nullptr, *EnviarParaContas = nullptr;
    QTableWidget* DbgPagar = nullptr;
    QPlainTextEdit* Historico = nullptr; // the current row's history
    QLineEdit* Total = nullptr;
    QLabel* StatusPagar = nullptr; // "Inclusão", "Alteração", "Gravado"

protected:
    // Enter and Tab in the grid, Enter in the history memo and the cost lists, a typed point.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool documentoSomenteLeitura_ = false;
    QWidget* rotuloMelhorDia_ = nullptr;
    void Abrir();
    void ListaAoEntrar(QLineEdit* campo);
    bool GuardarParcela(int linha, ParcelaPlano parcela);
    void AplicarDesconto(double desconto);
    void DiasDasParcelas(const ResultSet& pessoa);
    void MostrarPlano();
    EntradaPlano Entradas() const;
    void Focar(const QString& controle);
    int ProximaColuna(int coluna) const;
    void MontarSemLancar(LancamentoPlano l);
    QWidget* aba(AbaPlano a) const;
    QWidget* PrimeiraDaAba() const;

    PedidoPagamento pedido_;
    bool receber_ = true;
    QString tabela_, recnoCabecalho_, tipoCabecalho_, nf_;
    double bruto_ = 0, total_ = 0, desconto_ = 0;
    QHash<QString, FormaPlano> formas_;
    std::vector<ParcelaPlano> plano_;
    QWidget* abas_[4] = {};
    bool mostrando_ = false; // the grid is being filled from the plan
    std::optional<LancamentoPlano> planoMontado_;
};

// Opens the screen modally (through the dialog service) and waits; true when the plan was
// posted. The organizer and the cash desk reach it through this.
bool PagamentoMostrar(const PedidoPagamento& pedido, QWidget* parent = nullptr);

// The same screen laying the plan out without writing anything: F8 asks the credit limit's
// release on the balance as it reads now and hands the plan back, for the caller to post with
// its document in one unit of work (LancarPlano). No row is locked while the screen waits.
// Empty when the screen was left without F8.
std::optional<LancamentoPlano> PagamentoMontar(const PedidoPagamento& pedido, QWidget* parent = nullptr);
