#include "checkout/preco_item.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/text/conversoes.h"

QString PrecoAtualItem(const QString& recno)
{
    return ValorTela(
        ValorCaixa("select precovenda from " + TabelaItensCaixa() + " where recno=" + ColocarAspas(recno),
                   ConexaoCaixaLocal())
            .toDouble());
}

namespace {
// Whether the new price takes more off the reference than the maximum percentage:
// (reference - price) x 100 / reference > maximum, cross-multiplied over the exact decimals of
// the three figures, so that a discount of exactly the maximum (10% off 4,50 is 4,05) is never
// refused by the binary fractions of the prices. The reference is above zero.
bool DescontoAcimaDoMaximo(Dinheiro referencia, Dinheiro preco, Dinheiro maximo)
{
    const __int128 desconto = __int128((referencia - preco).milionesimos()) * 100 * Dinheiro::kEscala;
    return desconto > __int128(maximo.milionesimos()) * referencia.milionesimos();
}
} // namespace

ResultadoPrecoItem DefinirPrecoItem(const QString& recno, double preco, double descontoMaximoPermitido)
{
    ResultadoPrecoItem r;
    Connection* local = ConexaoCaixaLocal();
    const QStringList item = LinhaCaixa(
        "select precovenda,codigo,tipopreco,empresa,empresabaixa,ifnull(qtde,0),ifnull(comissao,0) "
        "from " +
            TabelaItensCaixa() + " where recno=" + ColocarAspas(recno),
        local);
    if (item.isEmpty())
        return r;
    const double atual = item.at(0).toDouble();
    const QString codigo = item.at(1);
    const QString empresa = item.at(4).trimmed().isEmpty() ? item.at(3) : item.at(4);
    const QStringList p =
        LinhaCaixa("select precominimo,PrecoVenda,precopromocao,precorevenda,precopromocaorevenda "
                   "from estoque where codigo=" +
                       ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                   ConexaoCaixaRede());
    const Dinheiro novo = Dinheiro::deDouble(preco);
    if (!p.isEmpty() && Dinheiro::deDouble(p.at(0).toDouble()) > novo) {
        r.recusa =
            ComUsuario(", Valor não pode ser menor que o preço Mínimo definido no cadastro do Produto !!");
        return r;
    }
    const Dinheiro maximo = Dinheiro::deDouble(descontoMaximoPermitido);
    if (!p.isEmpty() && maximo.positivo()) {
        // The item's price type picks the product's price the discount is measured from: "2"
        // promotion, "3" resale, "4" resale promotion, when that price is set; the sale price
        // otherwise.
        Dinheiro referencia = Dinheiro::deDouble(p.at(1).toDouble());
        const int coluna = QStringList{"2", "3", "4"}.indexOf(item.at(2).trimmed()) + 2;
        if (coluna >= 2 && Dinheiro::deDouble(p.at(coluna).toDouble()).positivo())
            referencia = Dinheiro::deDouble(p.at(coluna).toDouble());
        if (referencia.positivo() && DescontoAcimaDoMaximo(referencia, novo, maximo)) {
            r.recusa = ComUsuario(", não é possível dar um desconto acima do Permitido !!!");
            return r;
        }
    }
    if (novo == Dinheiro::deDouble(atual))
        return r;
    // One statement writes the new price, clears the item's discounts and surcharges and
    // recomputes its total, to the cent as every item total is (a fractional quantity would
    // otherwise leave parts of a cent in the sale), and the commission on it; the log records the
    // change once it is written.
    const double total = AproximarTotalItem(Settings().text("metodoaproximacao").trimmed().toUpper(),
                                            item.at(5).toDouble() * preco);
    ExecutarCaixa("update " + TabelaItensCaixa() + " set precovenda=" + ValorSql(preco) +
                      ",desconto=0,vldesconto=0,acrescimo=0,vlacrescimo=0,total=" + ValorSql(total) +
                      ",vlcomissao=" + ValorSql(ComissaoItemCaixa(item.at(6).toDouble(), total)) +
                      " where recno=" + ColocarAspas(recno),
                  local);
    GravarLog("Alterou preço Pdv", "Preço do produto " + codigo + " foi alterado de " + ValorTela(atual) +
                                       " para " + ValorTela(preco));
    r.alterado = true;
    return r;
}
