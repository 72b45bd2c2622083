#pragma once

#include "core/business/unidade_relacionada.h"
#include "core/business/verificacao_sat_caixa.h"

#include <QString>
#include <functional>

class TCaixaDb;

// A related unit (a box of 12, a pack of 6) found by its own code: the product's `recno` and
// the unit's name, description, quantity and price. `recno` empty when none was.
struct UnidadeRelacionadaCaixa
{
    QString recno;
    QString unidade;
    QString descricao;
    double qtde = 0;
    double preco = 0;
};

// The entry field of the cash desk read as its small command language on Enter: a product code,
// a barcode, a supplier's code, a scale label, a reference barcode, a kit, a range of serial
// codes, "code*quantity" or "*quantity" (the multiplier). Each product found is checked, priced
// and appended to the sale through the module's item dataset, whose rules finish the row.
class TEntradaCaixa
{
public:
    explicit TEntradaCaixa(TCaixaDb& caixa) : caixa_(caixa) {}

    // Runs one Enter on the text. True when an item (or a kit, or a range) went into the sale.
    // Refusals are said to the cashier and leave the sale as it was.
    bool Entrar(const QString& texto, bool doPainelSerial = false);

    // The company whose stock gives the item: the product search's pick, else the sale's.
    QString empresaBaixa;
    // The payment form chosen for the price in the product search.
    QString formaPagamentoPreco;
    // The price chosen with it in the search's price panel ("5,50"), for the next entry only;
    // with "PagamentoPrecoPercentual" it is the item's price.
    QString precoEscolhido;

    // Who is entering: "caixa" for the cash desk, "balcao" for the counter. The stock check
    // follows it (the counter's shortages answer to "estoquenegativoorcamento", the cash desk's to
    // "EstoqueNegativo"), and so do the kits' components.
    QString origem = QStringLiteral("caixa");
    // The `tipo` of the line written for a product entered: "C" at the cash desk, "B" at the
    // counter (the capture of a counter sale turns its "B" lines into "C").
    QString tipoLinha = QStringLiteral("C");

    // The counter's join-items option: a product already in the sale (same code and company, not
    // a returned or cancelled line) takes the quantity entered instead of a line of its own, and
    // so do the components of a kit.
    bool juntarItens = false;

    // The confirmation of each item ("caixaexigeconfirmacao"): true when the cashier accepts.
    std::function<bool(const QString& codigo, const QString& descricao, const QString& empresa,
                       const QString& preco, const QString& codigoFornecedor)>
        confirmarProduto;

    // With "PagamentoPrecoPercentual" and no payment form chosen: the product search opened on
    // the product (`condicao` selects it), its price panel on; what is chosen there is entered.
    std::function<void(const QString& empresa, const QString& condicao)> buscarPrecoPorForma;
    // With "CaixaPedeCodFab": the supplier's-code prompt; the item waits unposted meanwhile.
    std::function<void()> pedirCodigoFabrica;

    // True while an item waits for its supplier's code (the entry refuses every Enter then).
    bool ItemPendente() const;
    // Posts the waiting item, with the supplier's code typed when it is not blank.
    void GravarItemPendente(const QString& codigoFabrica = {});

private:
    bool EntrarCodigo(QString codigo, bool quantidadeNaLinha, bool doPainelSerial);
    bool LancarKit(const QString& codigo, const QString& empresa);
    bool LancarFaixa(const QString& inicio, const QString& fim);
    TCaixaDb& caixa_;
    QString referenciaPendente_;
};

// The related unit chosen for a product (by its `recno`) or for a code no product answers to.
// The products' unit window answers it while the cash desk or the counter is open; without it
// no related unit is offered (core/business/unidade_relacionada.h says whether the shop has
// related units).
using EscolhaUnidadeCaixa = std::function<UnidadeRelacionadaCaixa(
    const QString& idEstoque, const QString& codigo, const QString& tipoPreco, const QString& empresa)>;
EscolhaUnidadeCaixa InstalarEscolhaUnidade(EscolhaUnidadeCaixa escolha);
UnidadeRelacionadaCaixa EscolherUnidadeCaixa(const QString& idEstoque, const QString& codigo,
                                             const QString& tipoPreco, const QString& empresa);

// The weight of a weighable product from the scale; a weight equal to the previous item's is
// taken only when the cashier confirms it. 0 when none was accepted.
double ConferirPesoBalanca(TCaixaDb& caixa, const QString& descricao);

// A reference barcode that found its product is used up: its row goes (nothing for a blank one).
void ExcluirReferencia(const QString& referencia);
