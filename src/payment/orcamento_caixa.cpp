/*
 * Writes the checkout's items as a quote: one header row in os and one osdet row for each item, on
 * the shared database, while the items themselves are read from the local one. The header's total
 * comes from SomaPagamento, so it follows the same rule as the payment screen. The number is
 * settled first, since both tables carry it, and the commit comes last; a database error on the
 * way becomes the message in erro.
 */
#include "payment/orcamento_caixa.h"

#include "payment/linhas_pagamento.h"

#include "checkout/consultas_caixa.h"

#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

ResultadoOrcamentoCaixa GravarOrcamentoCaixa(const PedidoOrcamentoCaixa& p)
{
    ResultadoOrcamentoCaixa r;
    Connection* local = ConexaoCaixaLocal();
    // Checked before the unit opens, so a refusal leaves a captured quote as it was.
    if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipo='D' limit 0,1", local)) {
        r.erro = NomeUsuario + ", não é permitido gerar orçamento com itens devolvidos. Verifique !!!";
        return r;
    }
    const double total = SomaPagamento().itens;
    Dataset itens(local);
    itens.setSql("select * from " + TabelaItensCaixa() + " order by recno");
    itens.open();
    Connection& rede = *ConexaoCaixaRede();
    const auto q = [](const QString& t) { return ColocarAspas(t); };
    try {
        Transaction unidade(rede);
        QString numero;
        QString data = DataServidorTexto;
        const QString capturado = p.numeroBalcao.trimmed();
        // Replacing a quote removes its header and items and then reuses its number and, when
        // given, its date. The deletes belong to the same unit as the inserts: committed apart, a
        // failed insert would lose the old quote.
        if (!capturado.isEmpty() && !p.manterCapturado) {
            ExecutarCaixa("delete from os where numero=" + q(capturado) + " and empresa=" + q(p.empresa),
                          &rede);
            ExecutarCaixa("delete from osdet where numero=" + q(capturado) + " and empresa=" + q(p.empresa),
                          &rede);
            numero = capturado;
            if (!p.dataCapturada.trimmed().isEmpty())
                data = p.dataCapturada;
        } else {
            ProximoNumeroDocumento(p.empresa, "OR", "Os", {}, numero);
        }
        if (numero.isEmpty()) {
            r.erro = NomeUsuario + ", não foi possível obter o número do orçamento.";
            return r;
        }
        // Commission is kept in one place only: on the items when comissaoProduto is set, with 0
        // in the header, else in the header at the seller's percentage, with 0 on the items. Items
        // of 200 less a discount of 20 at 5 percent give 180 * 5 / 100 = 9.00.
        double comissao = 0;
        if (!p.comissaoProduto)
            comissao = ValorCaixa("select percentual from vendedor where empresa=" + q(p.empresa) +
                                      " and nome=" + q(p.vendedor) + " limit 0,1",
                                  &rede)
                           .toDouble();
        const double liquido = total - p.desconto;
        ExecutarCaixa(
            "insert into os (empresa,cliente,operador,data,maquina,tipo,vendedor,descontototal,total,"
            "comissao,vlcomissao,numero) values (" +
                q(p.empresa) + "," + q(p.cliente) + "," + q(NomeUsuario.trimmed()) + "," + DataSql(data) +
                "," + q(CodigoMaquina) + ",'3'," + q(p.vendedor) + "," + ValorSql(p.desconto) + "," +
                ValorSql(liquido) + "," + ValorSql(comissao) + "," +
                ValorSql(Arredondar2(comissao * liquido / 100)) + "," + q(numero) + ")",
            &rede);
        // Both helpers read the row the dataset stands on, so they are meaningful only inside the
        // loop: f returns plain text that still needs q, v returns a number already written for
        // SQL.
        auto f = [&itens](const char* c) { return itens.fieldByName(QString::fromLatin1(c)).asString(); };
        auto v = [&itens](const char* c) {
            return ValorSql(itens.fieldByName(QString::fromLatin1(c)).asFloat());
        };
        for (itens.first(); !itens.eof(); itens.next()) {
            // The item's natureza is taken from the company's stock record, not from the checkout
            // row.
            const QString natureza = ValorCaixa("select natureza from estoque where empresa=" + q(p.empresa) +
                                                    " and codigo=" + q(f("codigo")) + " limit 0,1",
                                                &rede);
            ExecutarCaixa(
                "insert into osdet "
                "(Numero,Maquina,Empresa,Data,natureza,Codigo,Tipo,Descricao,CodigoFornecedor,"
                "Detalhada,ClassificacaoFiscal,PrecoVenda,Total,Icms,Qtde,QtdeRelacionada,Desconto,Acrescimo,"
                "VlDesconto,VlAcrescimo,SitTrib,Unidade,comissao,vlcomissao,Vendedor) values (" +
                    q(numero) + "," + q(CodigoMaquina) + "," + q(p.empresa) + "," +
                    DataSql(DataServidorTexto) + "," + q(natureza) + "," + q(f("codigo")) + ",'3'," +
                    q(f("descricao")) + "," + q(f("codigofornecedor")) + "," + q(f("detalhada")) + "," +
                    q(f("classificacaofiscal")) + "," + v("precovenda") + "," +
                    ValorSql(Arredondar2(itens.fieldByName("total").asFloat())) + "," + v("icms") + "," +
                    v("qtde") + "," + v("qtderelacionada") + "," + v("desconto") + "," + v("acrescimo") +
                    "," + v("vldesconto") + "," + v("vlacrescimo") + "," + q(f("sittrib")) + "," +
                    q(f("unidade")) + "," + (p.comissaoProduto ? v("comissao") : QString("0")) + "," +
                    (p.comissaoProduto ? v("vlcomissao") : QString("0")) + ",'')",
                &rede);
        }
        unidade.commit();
        // Set only once the commit has returned, so ok with a number means the quote is stored.
        r.ok = true;
        r.numero = numero;
    } catch (const SqlError& e) {
        r.erro = NomeUsuario + ", o orçamento não foi gravado: " + e.message();
    }
    return r;
}

// Outside Minas Gerais the number is shown as stored. There, "OR-012345" loses "OR-0" and is shown
// as "OR-12345".
QString NumeroOrcamentoMostrado(const QString& numero, const QString& estado)
{
    if (estado.toUpper() != "MINAS GERAIS")
        return numero;
    QString n = numero;
    while (n.contains("OR-0"))
        n.remove("OR-0");
    return "OR-" + n;
}
