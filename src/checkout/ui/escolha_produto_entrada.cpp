/*
 * Carries a choice made in the product list or the related unit window into the cash desk's
 * product entry. A chosen product travels as temporary values in TEntradaCaixa plus its code,
 * which the screen's own callback enters as if given there. The search by payment form does this
 * later, from the event loop, while the direct search does it at once. A chosen unit is returned
 * as a plain structure instead.
 */
#include "checkout/ui/escolha_produto_entrada.h"

#include "checkout/entrada_caixa.h"
#include "core/session/rights_checks.h"
#include "products/ui/units/unidade_relacionada_escolha.h"

#include <QMetaObject>
#include <QObject>
#include <utility>

// The company and price hold only while `entrar` runs, so it must use them before returning.
// Clearing them keeps this choice from leaking into the next product entered.
void EntrarProdutoEscolhido(TEntradaCaixa& entrada, const TListaProdutosCaixa::Escolha& escolha,
                            const EntrarCodigoNaTela& entrar)
{
    entrada.empresaBaixa = escolha.empresaCaptura;
    entrada.precoEscolhido = escolha.preco;
    entrar(escolha.codigo);
    entrada.empresaBaixa.clear();
    entrada.precoEscolhido.clear();
}

void BuscarProdutoDaEntrada(TEntradaCaixa& entrada, const QString& empresa, const EntrarCodigoNaTela& entrar)
{
    const auto escolha =
        TListaProdutosCaixa::Escolher(empresa, "tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'",
                                      ConfigLocalAtiva("PagamentoPrecoPercentual"));
    if (escolha.codigo.isEmpty())
        return;
    // A choice without a payment form leaves the entry's present one untouched.
    if (!escolha.forma.trimmed().isEmpty())
        entrada.formaPagamentoPreco = escolha.forma;
    EntrarProdutoEscolhido(entrada, escolha, entrar);
}

void InstalarBuscaPrecoPorForma(TEntradaCaixa& entrada, QObject* tela, EntrarCodigoNaTela entrar)
{
    // The handler keeps a reference to `entrada`, which must outlive it.
    entrada.buscarPrecoPorForma = [&entrada, tela, entrar = std::move(entrar)](const QString& empresa,
                                                                               const QString& condicao) {
        const auto escolha = TListaProdutosCaixa::Escolher(empresa, condicao, true);
        // Unlike in BuscarProdutoDaEntrada, a blank form is stored too, replacing the earlier one.
        entrada.formaPagamentoPreco = escolha.forma;
        // Queued so that the code is entered only after the running handler has returned to the
        // event loop. The choice is copied into the call, and Qt drops the call if `tela` is
        // destroyed first.
        if (!escolha.codigo.isEmpty() && !escolha.forma.trimmed().isEmpty())
            QMetaObject::invokeMethod(
                tela, [&entrada, escolha, entrar] { EntrarProdutoEscolhido(entrada, escolha, entrar); },
                Qt::QueuedConnection);
    };
}

UnidadeRelacionadaCaixa EscolherUnidadePelaJanela(const QString& idEstoque, const QString& codigo,
                                                  const QString& tipoPreco, const QString& empresa)
{
    // The window leaves its result in shared variables, read right after it returns; an empty unit
    // means none was chosen, and the default structure goes back.
    AbrirUnidadeRelacionada(idEstoque, codigo, tipoPreco, empresa);
    UnidadeRelacionadaCaixa u;
    if (UnidadeEscolhida.isEmpty())
        return u;
    // The window names the product only when a code found the unit; from the list it is the one
    // whose units were shown.
    u.recno = IdEstoqueUnidadeEscolhida.isEmpty() ? idEstoque : IdEstoqueUnidadeEscolhida;
    u.unidade = UnidadeEscolhida;
    u.descricao = DescricaoUnidadeEscolhida;
    u.qtde = QtdeUnidadeEscolhida.toDouble();
    u.preco = PrecoUnidadeEscolhida.toDouble();
    return u;
}
