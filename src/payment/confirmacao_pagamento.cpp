/*
 * Decides what a payment confirmation may do and prepares the checkout tables for it, without any
 * window. The deciding functions hand back a value, a Credito or a refusal text, and showing it or
 * asking for a release is left to the caller. The rules on limits compare through Dinheiro, so
 * that a value exactly at a limit is not lost to floating point. The forms of payment are read on
 * the network connection, while this machine's items, record and settings are on the local one.
 * The two functions that change discounts each write inside one transaction.
 */
#include "payment/confirmacao_pagamento.h"

#include "checkout/consultas_caixa.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/documents/document_counters.h"
#include "core/documents/precos_venda.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

// The prefix is compared in upper case, but the number is returned as it was shown. With the panel
// visible "VN123" is kept and "OR123" is replaced by a new number; with it hidden "OS45" is kept,
// while "OR123" or a bare "123" is replaced.
QString DecidirNumeroVenda(const QString& numeroMostrado, bool numeroVisivel, const QString& empresa)
{
    const QString prefixo = numeroMostrado.left(2).toUpper();
    QString numero;
    if (numeroVisivel)
        numero = prefixo == "OR" ? QString() : numeroMostrado;
    else if (prefixo == "OS" || prefixo == "VN" || prefixo == "OP")
        numero = numeroMostrado;
    // A visible panel with a blank number ends here too and draws from the counter.
    if (numero.trimmed().isEmpty())
        ProximoNumeroDocumento(empresa, "VN", "Venda", {}, numero);
    return numero;
}

Credito TestarCredito(const TesteCredito& t)
{
    // A limit of 0 means that no credit control applies, not that the customer has no credit.
    if (t.clientePadrao || t.limite == 0 || !t.formaDebitaLimite || t.aVistaHoje)
        return Credito::Livre;
    // Worked out exactly: a payment that takes the credit and the margin to the cent stays
    // releasable, which a sum of doubles can put a fraction below zero.
    const Dinheiro disponivel = Dinheiro::deDouble(t.disponivel);
    const Dinheiro valor = Dinheiro::deDouble(t.valor);
    // With limit 1000, percentage 10 and 50 available, the margin is 100: a payment of 50 is
    // Livre, 150 leaves exactly 0 and is PedirLiberacao, 150,01 is Estourado. Without a percentage
    // there is no upper ceiling, so any excess can be released.
    if (t.percentual > 0) {
        // The margin is a share of the whole limit, not of the credit still available.
        const Dinheiro margem = RazaoMeioAcima(Dinheiro::deDouble(t.limite), Dinheiro::deDouble(t.percentual),
                                               Dinheiro::deInteiro(100), 6);
        if (disponivel + margem - valor < Dinheiro())
            return Credito::Estourado;
    }
    return disponivel - valor < Dinheiro() ? Credito::PedirLiberacao : Credito::Livre;
}

QString FormaRecusadaPorPreco(const QString& forma, const QString& empresa)
{
    Connection* rede = ConexaoCaixaRede();
    const QString colunas = "avista,promocao,revenda,promocaorevenda";
    // The company's own row for the form comes first; the query after it accepts the same
    // description from any company.
    QStringList f = LinhaCaixa("select " + colunas + " from formapag where descricao=" + ColocarAspas(forma) +
                                   " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                               rede);
    if (f.isEmpty())
        f = LinhaCaixa("select " + colunas + " from formapag where descricao=" + ColocarAspas(forma) +
                           " limit 0,1",
                       rede);
    // A form without a row is allowed, and this return also skips the check of the items' own form
    // further down.
    if (f.isEmpty())
        return {};
    auto nome = [](const char* chave, const char* padrao) {
        const QString n = Settings().text(QString::fromLatin1(chave)).trimmed();
        // Unnamed, a price type is told by the shop's currency and its kind.
        return n.isEmpty() ? SimboloMoeda + QString::fromUtf8(padrao) : n;
    };
    // `coluna` is a position in the `colunas` list above, so changing the order of one means
    // changing the other.
    const struct
    {
        int coluna;
        const char* condicao;
        QString preco;
        const char* palavra;
    } tipos[] = {
        {0, "(TipoPreco='' or TipoPreco is null)", nome("NomePrecoVenda", " Venda"), "preços"},
        {1, "TipoPreco='P'", nome("NomePrecoPromocao", " Promoção"), "Preços"},
        {2, "TipoPreco='R'", nome("NomePrecoRevenda", " Revenda"), "preços"},
        {3, "TipoPreco='M'", nome("NomePrecoPromocaoRevenda", " Prom Revenda"), "preços"},
    };
    // Just "N" blocks a price type; a blank column allows it. The items are queried after the
    // column has said "N", and the first conflict found is the one reported.
    for (const auto& t : tipos)
        if (f.at(t.coluna).toUpper() == "N" &&
            ExisteCaixa("select recno from " + TabelaItensCaixa() + " where " + t.condicao + " limit 0,1",
                        ConexaoCaixaLocal()))
            return ", a forma de pagamento [" + forma + "] não está liberada para " + t.palavra + " de [" +
                   t.preco + "] e existem produto(s) na venda com este tipo de Preço !!!";
    // Where the price follows the form of payment, the items were priced by one form and the sale
    // is paid in that form alone.
    if (ConfigLocalAtiva("PagamentoPrecoPercentual")) {
        Connection* local = ConexaoCaixaLocal();
        if (!ExisteCaixa("select recno from " + TabelaItensCaixa() +
                             " where FormaPagamento=" + ColocarAspas(forma) + " limit 0,1",
                         local))
            return ", a forma de pagamento [" + forma +
                   "] não foi encontrada em Nenhum dos Produtos da Venda !!!";
        // The ifnull makes an item without any form count as a different one. A plain comparison
        // with null would be neither true nor false in SQL, and the item would slip through.
        const QStringList outro = LinhaCaixa("select ifnull(FormaPagamento,''),descricao from " +
                                                 TabelaItensCaixa() + " where ifnull(FormaPagamento,'')<>" +
                                                 ColocarAspas(forma) + " order by recno limit 0,1",
                                             local);
        if (!outro.isEmpty())
            return ", Forma de Pagamento [" + outro.at(0) + "] foi encontrada no Produto [" + outro.at(1) +
                   "] só é possível uma única Forma de Pagamento nos Produtos !!!";
    }
    return {};
}

// Both tests must hold. With a maximum of 10, items already at 6 % and a further 4 % pass, but 5 %
// does not, however small the amount is. The amount is then tested by itself against what is due.
bool DescontoDentroDoLimite(double maximo, double concedidoItens, double percentual, double desconto,
                            double devido)
{
    if (maximo <= 0 || devido <= 0)
        return true;
    // Worked out exactly, the share cross-multiplied: a discount at the limit to the cent (3,06 of
    // 20,40 at 15 %) is within it, where the division in doubles put it a hair above and asked for
    // a release.
    const Dinheiro limite = Dinheiro::deDouble(maximo);
    return Dinheiro::deDouble(concedidoItens) + Dinheiro::deDouble(percentual) <= limite &&
           Dinheiro::deDouble(desconto) * Dinheiro::deInteiro(100) <= limite * Dinheiro::deDouble(devido);
}

void RatearDescontoTotal(double desconto)
{
    if (desconto <= 0)
        return;
    // The amount goes into the record first because RatearDesconto receives just the items' table
    // and no value.
    Connection* local = ConexaoCaixaLocal();
    // One unit: a spread cut short leaves neither the items discounted with the discount still
    // pending in the record (the next opening would give it twice) nor a pending discount the
    // items never got.
    RunInTransaction(*local, [&] {
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set desconto=" + ValorSql(desconto), local);
        RatearDesconto(TabelaItensCaixa().toLower(), {});
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set desconto=0", local);
    });
}

void LimparDescontosCheckout()
{
    Connection* local = ConexaoCaixaLocal();
    RunInTransaction(*local, [&] {
        ExecutarCaixa(
            "update " + TabelaRegistroCaixa() +
                " set forma2='',forma3='',forma4='',Data2=null,Data3=null,Data4=null,q2=1,q3=1,q4=1,"
                "NumeroCheque=0,pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,pagamento5=0,"
                "pagamento6=0,total=0,desconto=0",
            local);
        // The item totals are rebuilt from quantity and price, since the stored total may already
        // have a discount taken off. Sharing the transaction with the record keeps the two from
        // disagreeing.
        ExecutarCaixa("update " + TabelaItensCaixa() + " set total=qtde*precovenda,desconto=0,vldesconto=0",
                      local);
    });
}

ConfiguracaoPagamento LerConfiguracaoPagamento()
{
    ConfiguracaoPagamento c;
    const QStringList l = LinhaCaixa(
        "select "
        "FormaPagamentoDias,FormaPagamentoSenha,FormaPagamentoPessoaFisica,PagamentoExcessao,CaixaForma2,"
        "CaixaForma3,CaixaForma4,CaixaCliente,TipoTef,CaixaPapel,descricaoobjpagtocaixa,"
        "PerLiberacaoLimiteCredito,CaixaPapelOrdemServico "
        "from configgrl" +
            CodigoMaquina + " limit 0,1",
        ConexaoCaixaLocal());
    // Without a settings row the defaults are returned: empty texts and a release percentage of 0,
    // which TestarCredito takes as no ceiling.
    if (l.size() < 13)
        return c;
    // The fields are read by position, so a new column belongs at the end of the select, with the
    // size check above raised to match.
    c.formaPagamentoDias = l.at(0).trimmed();
    c.formaPagamentoSenha = l.at(1).trimmed();
    c.formaPagamentoPessoaFisica = l.at(2).trimmed();
    c.pagamentoExcecao = l.at(3).trimmed();
    // CaixaForma2 to CaixaForma4 land in indexes 0 to 2, two below the number in the column's
    // name.
    for (int k = 0; k < 3; ++k)
        c.caixaForma[k] = l.at(4 + k).trimmed();
    c.clientePadrao = l.at(7).trimmed();
    c.tipoTef = l.at(8).trimmed();
    c.caixaPapel = l.at(9).trimmed();
    c.descricaoObservacao = l.at(10).trimmed();
    c.perLiberacaoLimiteCredito = l.at(11).toDouble();
    c.caixaPapelOrdemServico = l.at(12).trimmed();
    if (!c.caixaPapel.isEmpty()) {
        // This lookup is optional: an SQL failure leaves the form name empty and keeps the
        // settings already read.
        try {
            c.formularioCaixaPapel =
                ValorCaixa("select nomeformulario from impressaotipo where tituloformulario=" +
                               ColocarAspas(c.caixaPapel) + " and ativo='S' limit 0,1",
                           ConexaoCaixaRede())
                    .trimmed();
        } catch (const SqlError&) {
            // An installation without the custom forms prints the layout's own note.
        }
    }
    return c;
}
