#pragma once

#include "checkout/entrada_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"

#include <QString>
#include <functional>

class QObject;
class TEntradaCaixa;

// How the cash desk and the counter enter a product chosen in the product search: `entrar` runs
// the screen's own entry on the chosen code, sold from the company and at the price chosen there.
using EntrarCodigoNaTela = std::function<bool(const QString& texto)>;

// F2: the search over the company's products other than assets and consumables (with the price
// panel when "PagamentoPrecoPercentual" is on); the payment method a chosen price carries stays
// with the entry. Nothing when the user left without a product.
void BuscarProdutoDaEntrada(TEntradaCaixa& entrada, const QString& empresa, const EntrarCodigoNaTela& entrar);

// The search the entry opens when the price follows the payment method: its choice is entered
// once it carries a method, after the entry that asked has returned (queued on `tela`, dropped
// when the screen is gone).
void InstalarBuscaPrecoPorForma(TEntradaCaixa& entrada, QObject* tela, EntrarCodigoNaTela entrar);

// The chosen product entered through `entrar`; the company and price chosen are cleared after,
// even when the screen's entry stopped before using them.
void EntrarProdutoEscolhido(TEntradaCaixa& entrada, const TListaProdutosCaixa::Escolha& escolha,
                            const EntrarCodigoNaTela& entrar);

// The related unit of an item chosen in the products' unit window, for the entry of a screen
// that sells (the cash desk, the counter): a unit's own code is looked up without a window; a
// product's units are listed for the user to take one, or none with Esc. The answer carries the
// product's `recno` whenever a unit was taken, also from the list.
UnidadeRelacionadaCaixa EscolherUnidadePelaJanela(const QString& idEstoque, const QString& codigo,
                                                  const QString& tipoPreco, const QString& empresa);
