#include "counter/desconto_balcao.h"

#include "checkout/consultas_caixa.h"
#include "core/business/dinheiro.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <algorithm>

namespace {
double Dois(double v)
{
    return ArredondarCasas(0, 2, v);
}
QString NumeroDesconto(double v)
{
    return QString::number(v, 'f', 2).replace('.', ',');
}
} // namespace

double DescontoMaximoBalcao()
{
    const double loja = Settings().number("DescontoMaximo");
    const double usuario = TextoParaValor(
        ValorCaixa(SqlUsuarioLogado("ifnull(descontopercentual,0)"), ConexaoCaixaRede()).replace('.', ','));
    return std::max(loja, usuario);
}

bool LiberarDescontoBalcao(const QString& texto, double)
{
    return GanchosNegocio::atual().PedirLiberacao("Liberação de Desconto", "CaixaDesconto", texto);
}

double ValorLiquidoBalcao(double totalItens, double desconto)
{
    return (Dinheiro::deDouble(totalItens) - Dinheiro::deDouble(desconto)).emCentavos().paraDouble();
}

DescontoCalculado DescontoTotalPorPercentual(double previaTotal, double descontoItens, double percentual,
                                             double concedidoItens, double maximo, const QString& cliente)
{
    const double totalItens = ValorLiquidoBalcao(previaTotal, descontoItens);
    DescontoCalculado r;
    r.percentual = Dois(percentual);
    if (maximo > 0 && r.percentual + concedidoItens > maximo) {
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Desconto no Total Balcão superior ao Configurado o Cliente(a) " +
                                       cliente + " Desconto de " + NumeroDesconto(r.percentual) +
                                       "% sobre Total Venda:" + ValorTela(previaTotal),
                                   r.percentual)) {
            r.recusado = true;
            r.percentual = 0;
            r.liquido = totalItens;
            return r;
        }
    }
    r.desconto = Dois(previaTotal * r.percentual / 100);
    r.liquido = ValorLiquidoBalcao(totalItens, r.desconto);
    return r;
}

DescontoCalculado DescontoTotalPorValor(double previaTotal, double descontoItens, double desconto,
                                        double percentualDigitado, double maximo, bool temDevolucao,
                                        const QString& cliente)
{
    const double totalItens = ValorLiquidoBalcao(previaTotal, descontoItens);
    DescontoCalculado r;
    r.desconto = desconto;
    r.percentual = percentualDigitado;
    const double percentual = previaTotal > 0 ? ArredondarCasas(0, 3, desconto * 100 / previaTotal) : 0;
    if (maximo > 0 && percentual > maximo && percentualDigitado == 0) {
        r.percentual = percentual;
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Desconto no Total Balcão superior ao Configurado o Cliente(a) " +
                                       cliente + " Desconto de " + SimboloMoeda + " " +
                                       NumeroDesconto(desconto) +
                                       " sobre Total Venda:" + ValorTela(previaTotal),
                                   percentual)) {
            r.recusado = true;
            r.desconto = 0;
            r.liquido = totalItens;
            return r;
        }
    }
    // A released discount still has to leave something to pay.
    if (percentualDigitado == 0)
        r.percentual = percentual;
    r.liquido = ValorLiquidoBalcao(totalItens, desconto);
    if (r.liquido <= 0 && !temDevolucao) {
        r.recusado = true;
        r.mensagem = ", O desconto oferecido é maior que o valor da compra. Verifique !!!";
        r.liquido = totalItens;
        r.percentual = 0;
        r.desconto = 0;
    }
    return r;
}

DescontoCalculado DescontoItemPorPercentual(double total, double preco, double percentual, double maximo,
                                            const QString& cliente, const QString& codigo)
{
    DescontoCalculado r;
    r.percentual = percentual;
    if (maximo > 0 && percentual > maximo) {
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Liberada Desconto superior ao Configurado o Cliente(a) " + cliente +
                                       " Produto:" + codigo + " Desconto de " + NumeroDesconto(percentual) +
                                       "% sobre Preço Venda:" + NumeroDesconto(preco),
                                   percentual)) {
            r.recusado = true;
            r.percentual = 0;
            return r;
        }
    }
    if (percentual > 0 && Dois(total * percentual / 100) >= total) {
        r.recusado = true;
        r.mensagem = ", o valor do desconto tem que ser menor que o valor do produto.";
        return r;
    }
    r.desconto = Dois(total * percentual / 100);
    r.liquido = total - r.desconto;
    return r;
}

DescontoCalculado DescontoItemPorValor(double qtde, double preco, double total, double desconto,
                                       double maximo, const QString& cliente, const QString& codigo)
{
    DescontoCalculado r;
    r.desconto = desconto;
    const double bruto = qtde * preco;
    if (maximo > 0 && bruto > 0 && desconto * 100 / bruto > maximo) {
        r.pedeLiberacao = true;
        if (!LiberarDescontoBalcao("Liberada Desconto superior ao Configurado o Cliente(a) " + cliente +
                                       " Produto:" + codigo + " Desconto de " + SimboloMoeda + " " +
                                       NumeroDesconto(desconto) +
                                       " sobre Preço Total:" + NumeroDesconto(bruto),
                                   desconto * 100 / bruto)) {
            r.recusado = true;
            r.desconto = 0;
            return r;
        }
    }
    if (desconto >= total && desconto > 0) {
        r.recusado = true;
        r.desconto = 0;
        r.percentual = 0;
        r.mensagem = ", o valor do desconto tem que ser menor que o valor do produto !!!";
        return r;
    }
    if (total > 0)
        r.percentual = Dois(desconto / total) * 100;
    r.liquido = total - desconto;
    return r;
}

double AcrescimoItem(double preco, double percentual)
{
    return Dois(preco * percentual / 100);
}

double TotalItemBalcao(double qtde, double preco, double vlDesconto, double vlAcrescimo)
{
    return Dois(qtde * preco - vlDesconto + vlAcrescimo);
}

ItemPorMedidas AplicarMedidas(const QString& descricao, double preco, const QString& altura,
                              const QString& largura, const QString& espessura, const QString& qtde)
{
    ItemPorMedidas r;
    const QStringList medidas{altura.trimmed(), largura.trimmed(), espessura.trimmed(), qtde.trimmed()};
    if (medidas == QStringList{"1", "1", "1", "1"})
        return r;
    r.alterado = true;
    r.qtde =
        TextoParaValor(altura) * TextoParaValor(largura) * TextoParaValor(espessura) * TextoParaValor(qtde);
    r.total = Dois(r.qtde * preco);
    r.descricao = descricao + " [L=" + medidas.at(1) + " A=" + medidas.at(0) + " E=" + medidas.at(2) +
                  (medidas.at(3) == "1" ? QString() : " Q=" + medidas.at(3)) + "]";
    return r;
}

void AlternarPrecoPromocao(bool promocao, const QString& empresa)
{
    Connection& local = *ConexaoCaixaLocal();
    const ResultSet itens =
        local.query("select recno,codigo,ifnull(empresabaixa,''),qtde,vldesconto,comissao from " +
                    TabelaItensCaixa() + " order by recno");
    RunInTransaction(local, [&] {
        for (const auto& linha : itens.rows) {
            auto texto = [&](int i) { return linha[i].value_or(QString()); };
            const QString baixa = texto(2).trimmed().isEmpty() ? empresa : texto(2);
            const QStringList produto =
                LinhaCaixa("select ifnull(precovenda,0),ifnull(precopromocao,0) from estoque where codigo=" +
                               ColocarAspas(texto(1)) + " and empresa=" + ColocarAspas(baixa) + " limit 0,1",
                           ConexaoCaixaRede());
            if (produto.isEmpty())
                continue;
            // A product without a promotion price (or without a price) is never sold for nothing:
            // its item stays as it is.
            const double preco = Dois(produto.at(promocao ? 1 : 0).toDouble());
            if (preco <= 0)
                continue;
            const double total = Dois(texto(3).toDouble() * preco - texto(4).toDouble());
            const double comissao = texto(5).toDouble();
            QString sql = "update " + TabelaItensCaixa() + " set precovenda=" + ValorSql(preco) +
                          ",tipopreco=" + ColocarAspas(promocao ? "P" : "") + ",total=" + ValorSql(total);
            if (comissao > 0)
                sql += ",vlcomissao=" + ValorSql(Dois(comissao * total / 100));
            local.execute(sql + " where recno=" + ColocarAspas(texto(0)));
        }
    });
}
