#include "checkout/preco_item.h"

#include "checkout/consultas_caixa.h"

#include "core/db/activity_log.h"
#include "core/text/conversoes.h"

QString PrecoAtualItem(const QString& recno)
{
    return ValorTela(
        ValorCaixa("select precovenda from " + TabelaItensCaixa() + " where recno=" + ColocarAspas(recno),
                   ConexaoCaixaLocal())
            .toDouble());
}

ResultadoPrecoItem DefinirPrecoItem(const QString& recno, double preco, double descontoMaximoPermitido)
{
    ResultadoPrecoItem r;
    Connection* local = ConexaoCaixaLocal();
    const QStringList item = LinhaCaixa("select precovenda,codigo,tipopreco,empresa,empresabaixa from " +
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
    if (!p.isEmpty() && p.at(0).toDouble() > preco) {
        r.recusa =
            ComUsuario(", Valor não pode ser menor que o preço Mínimo definido no cadastro do Produto !!");
        return r;
    }
    if (!p.isEmpty() && descontoMaximoPermitido > 0) {
        double referencia = p.at(1).toDouble();
        const int tipo = item.at(2).toInt();
        if (tipo >= 2 && tipo <= 4 && p.at(tipo).toDouble() > 0)
            referencia = p.at(tipo).toDouble();
        if (referencia > 0 && (referencia - preco) * 100 / referencia > descontoMaximoPermitido) {
            r.recusa = ComUsuario(", não é possível dar um desconto acima do Permitido !!!");
            return r;
        }
    }
    if (preco == atual)
        return r;
    GravarLog("Alterou preço Pdv", "Preço do produto " + codigo + " foi alterado de " + ValorTela(atual) +
                                       " para " + ValorTela(preco));
    ExecutarCaixa("update " + TabelaItensCaixa() + " set precovenda=" + ValorSql(preco) +
                      ",desconto=0,vldesconto=0,acrescimo=0,vlacrescimo=0,total=qtde*" + ValorSql(preco) +
                      " where recno=" + ColocarAspas(recno),
                  local);
    r.alterado = true;
    return r;
}
