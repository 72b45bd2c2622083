#pragma once

#include "platform/sql/dataset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// What the checkout rules write on the open sale screen. The cash desk screen fills these when it
// opens; a member left empty writes nothing (the rules run the same without a screen).
struct TelaCaixa
{
    std::function<void(const QString& texto, int fonte)> totalDisplay; // TotalDisplay
    std::function<void(const QString& texto)> produto;                 // PnProduto, the current item line
    std::function<void(const QString& texto)> saldo;                   // PnSaldo
    std::function<bool()> saldoVisivel;
    // The screen's removal of the current item (its question, right and log); a capture runs it
    // for the items the counter had removed.
    std::function<void()> excluirItemAtual;
    std::function<void(bool)> pagarHabilitado; // BtCxPagar
    std::function<void(const QString& texto)> qtdeDisplay;
    // A weighed item was accepted: the scale window keeps its weight as the previous reading.
    std::function<void()> pesoAceito;
    std::function<void(const QString& linha)> displayCliente;
    std::function<void()> mostrarFigura;
    // The counter's memo beside the item line (PnCod): the item's serials or its supplier's code.
    std::function<void(const QString& texto, int fonte)> serialItem;
    std::function<void()> fundoAleatorio; // ImFigura gets one of the program's backgrounds
    std::function<void()> focarGrade;     // the sale's grid takes the focus
    int larguraTela = 1280;
};

// The current sale of this workstation, held in memory while the cash desk is open; reset after
// every sale.
struct ContextoVenda
{
    QString cliente;
    QString vendedor;
    QString empresa;
    QString numeroVenda;
    QString numeroCapturado;  // the captured counter pre-sale, quote or service order
    QString maquinaCapturada; // the counter machine the pre-sale came from
    QString origemCapturada;  // "balcao", "orcamento", "os"
    QString dataCapturada;    // the captured quote's or service order's date, "dd/mm/yyyy"
    QString tipoPreco;        // the price list of the sale ("1" to "4")
    // The price list a captured pre-sale or quote names, as the counter's list showed it: shown
    // over the sale, never taken for the sale's own list.
    QString tipoPrecoCapturado;
    QString memoPagamento; // the counter's payment summary of a captured pre-sale
    // The statements that give a captured service order's receivables back, taken over by the
    // sale and deleted: run when the sale is abandoned instead of paid.
    QStringList recebimentosAssumidos;
    QString formaUsualCliente;
    QString credito; // the customer's available credit, "1.234,56"
    double totalItens = 0;
    double totalDevolvido = 0;
    double multiplicador = 1;
    double pesoAnterior = 0;
};

// The checkout data module: this machine's sale items (`itbalcao<maq>`) with their rules, the
// product being sold, the settings the point of sale reads, the totals and the item line. One
// instance at a time, created by the screen that opens the sale and freed with it.
class TCaixaDb
{
public:
    TCaixaDb();
    ~TCaixaDb();
    TCaixaDb(const TCaixaDb&) = delete;
    TCaixaDb& operator=(const TCaixaDb&) = delete;

    // The instance of the open sale screen; null when none is open.
    static TCaixaDb* atual();

    Dataset BalcaoMaq; // the sale's items, this machine's connection
    Dataset Estoque;   // the product of the current item, shared connection
    // A sale header its user opens (shared connection): posted by a cash desk system without a
    // number, it draws one from the counters by its type, and its `placa` repeats it.
    Dataset VendaX;
    // The items of a sale its user opens (shared connection): each keeps its total and gives its
    // stock back when deleted.
    Dataset VendaDetX;
    TelaCaixa tela;
    ContextoVenda venda;

    // Settings loaded at creation. The payment screen reads the payment forms' price types and
    // day lists, and the receipts their footer lines, from the registry and the machine's settings
    // as they stand when used (a form edited from the payment screen counts at once), so none of
    // those is kept here.
    int BeepPesavelFrequencia = 0;
    int BeepPesavelDuracao = 0;
    int BeepNaoPesavelFrequencia = 0;
    int BeepNaoPesavelDuracao = 0;
    bool AvisoMargem = false;
    bool ExigeConfirmacao = false;
    bool MostrarFotoProduto = false;
    bool FiguraRandomica = false;
    bool PedirSenhaLucroAbaixo = false;
    qint64 MaiorGrupo = 0;
    bool ExistemFiguras = false; // the shop keeps group, subgroup or product pictures
    // The machine's scale-label prefixes and the rounding method of the shop ("T" truncates).
    QString PrefixoFilizola;
    QString PrefixoToledo;
    QString MetodoAproximacao;

    // Opens the sale's items, newest first (then by the machine's item order when it has one).
    void AbrirItens(const QString& ordem = {});

    // Sums the sale into venda.totalItens and venda.totalDevolvido and shows the difference.
    void SomaCaixa();
    // The text of the current item line (PnProduto) and its display.
    QString LinhaItemAtual();
    // The counter's memo of the current item: its collected serials, each in parentheses, in font
    // 6; without any, its supplier's code in font 12.
    std::pair<QString, int> MemoSerialItemAtual();
    void Scroll();
    // Moves the customer's available credit by `valor` and shows it.
    void MostraLimite(double valor);

    // The number the next posted item takes ("numero_item").
    int ProximoNumeroItem();
    // True when the product's code begins with one of the machine's scale prefixes.
    bool EtiquetaBalanca(const QString& codigo) const;

private:
    void LigarRegras();
    void CarregarConfiguracao();
    void AntesDeGravar(Dataset& itens);
    void DepoisDeGravar(Dataset& itens);
    void AntesDeExcluir(Dataset& itens);
    void LoteEGrade(Dataset& itens);
    void LerProduto(const QString& codigo, const QString& empresa);
    // The number the item being posted takes, when it was read with its reference already.
    std::optional<int> numeroItemLido_;
    [[noreturn]] void RecusarItem(const QString& texto, const QString& titulo = "Alerta",
                                  const QString& tipo = "ERRO");
};

// The batch dialog of a controlled medicine in checkout mode: the chosen batch, or "0" when the
// cashier gave up. The batch screen installs it; without one no batch can be chosen.
using EscolhaLoteCaixa = std::function<QString(const QString& codigo, const QString& empresa, double qtde)>;
EscolhaLoteCaixa InstalarEscolhaLote(EscolhaLoteCaixa escolha);
// The grade dialog of a product sold by size and colour: the item reference chosen, or "0".
// `tipo` is the movement's type: "1" an item sold, "7" goods taken back in an exchange.
using EscolhaGradeCaixa = std::function<QString(const QString& item, const QString& codigo,
                                                const QString& empresa, double qtde, const QString& tipo)>;
EscolhaGradeCaixa InstalarEscolhaGrade(EscolhaGradeCaixa escolha);
// Opens the installed grade dialog; "0" when none is installed.
QString EscolherGradeCaixa(const QString& item, const QString& codigo, const QString& empresa, double qtde,
                           const QString& tipo);
// The scale reading of a weighable product: the net weight as text, "0" when none was read.
using LeituraBalancaCaixa = std::function<QString(const QString& descricao)>;
LeituraBalancaCaixa InstalarLeituraBalanca(LeituraBalancaCaixa leitura);
QString LerPesoBalancaCaixa(const QString& descricao);

// An item's total to the cent by the shop's rounding method ("T" cuts, anything else rounds).
double AproximarTotalItem(const QString& metodo, double bruto);
// The commission value of an item of `total` at `percentual`, to the cent.
double ComissaoItemCaixa(double percentual, double total);

// The number the next item of this machine's checkout takes ("numero_item"): the last one's + 1,
// returned rows left out.
int ProximoNumeroItemCaixa();
// The same from the last item's number as read ("numero_item" of the newest row not returned).
int NumeroItemApos(const QString& ultimo);

// The column the machine's item order (`OrdemProdutos`: "CÓDIGO INTERNO", "DESCRIÇÃO", "CÓDIGO DE
// FÁBRICA") sorts the cash desk's items by after the newest first; empty for "CRONOLÓGICA", for
// none or for a text it does not know.
QString OrdemItensCaixa(const QString& ordemProdutos);
// The same from this workstation's settings row, as the cash desk reads it when it opens.
QString OrdemItensDaMaquina();

// Puts a serial number back into the stock of serials (`serie`) from its purchase (`seriecp`)
// when it is no longer there: as the product's serial (`doProduto`), or, for a serial collected
// for an item, under any product.
void DevolverSerialAoEstoque(const QString& empresa, const QString& codigo, const QString& serial,
                             bool doProduto = true);
