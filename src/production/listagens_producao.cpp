#include "production/listagens_producao.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "production/ordem_impressa.h"
#include "production/producao_db.h"

QString TabelaListagemProducao()
{
    return "tempvendadet" + CodigoMaquina;
}

QString TituloListagemProducao(ListagemProducao tipo)
{
    switch (tipo) {
    case ListagemProducao::Simples:
        return "Listagem de Produção";
    case ListagemProducao::ComValor:
        return "Listagem de Produção com Valor";
    case ListagemProducao::ComNotaFiscal:
        return "Listagem de Produção com Nota Fiscal";
    case ListagemProducao::Produtos:
        return "Listagem de Produtos a Produzir";
    }
    return {};
}

QString TerceiroTituloListagemProducao(const ListaProducao& lista)
{
    const QString descricao = lista.descricaoFiltro.isEmpty() ? "Todo o Arquivo" : lista.descricaoFiltro;
    return descricao + " (Ordem = " + lista.tituloOrdem + ")";
}

namespace {

QString DataListagemProducao(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QString("null");
}

} // namespace

int MontarLinhasListagemProducao(Connection& rede, Connection& tmp, ListagemProducao tipo,
                                 const ListaProducao& lista)
{
    const QString onde = lista.condicao.trimmed().isEmpty() ? QString() : " where " + lista.condicao;
    const QString ordem =
        (lista.ordem.isEmpty() ? QString()
                               : " order by " + lista.ordem + (lista.decrescente ? " desc" : QString())) +
        (lista.limitar50 ? " limit 0,50" : QString());
    const QString tabela = TabelaListagemProducao();
    const TabelasProducao t = TabelasDaProducao(lista.historico);
    const QString producao = t.producao + " producao", produtos = t.produtos + " produtos";
    QStringList inserts;
    if (tipo == ListagemProducao::Produtos) {
        for (const LinhaImpressa& o : LerLinhasImpressas(rede, "select * from " + producao + onde + ordem)) {
            const auto itens = LerLinhasImpressas(rede, "select codigo,descricao,qtde from " + produtos +
                                                            " where Empresa=" + ColocarAspas(o["empresa"]) +
                                                            " and Numero=" + ColocarAspas(o["numero"]) +
                                                            " order by Item+0, Item, Recno");
            for (const LinhaImpressa& i : itens)
                inserts << "insert into " + tabela + " (Data,Numero,Cliente,Qtde,Titulo,Situacao) values (" +
                               DataListagemProducao(o.data("prazoentrega")) + "," +
                               ColocarAspas(o["numero"]) + "," + ColocarAspas(o["cliente"]) + "," +
                               ColocarAspas(ValorSql(i.numero("qtde"))) + "," +
                               ColocarAspas(i["codigo"] + " - " + i["descricao"]) + "," +
                               ColocarAspas(o["ocorrencia"]) + ")";
        }
    } else {
        // One statement for the whole list: each order with its items' quantity and its customer's
        // phone (the list's condition and sort name the order's own columns).
        const QString sql =
            "select producao.*, (select sum(produtos.qtde) from " + produtos +
            " where produtos.empresa=producao.empresa and produtos.numero=producao.numero) as qtdeitens, "
            "(select cliente.fonecomercial from cliente where cliente.fantasia=producao.cliente "
            "limit 1) as fonecliente from " +
            producao + onde + ordem;
        const bool valor = tipo != ListagemProducao::Simples;
        for (const LinhaImpressa& o : LerLinhasImpressas(rede, sql))
            inserts << "insert into " + tabela +
                           " (Data,Numero,Cliente,Qtde,Titulo,Situacao,Telefone,Total,Lote) values (" +
                           DataListagemProducao(o.data("prazoentrega")) + "," + ColocarAspas(o["numero"]) +
                           "," + ColocarAspas(o["cliente"]) + "," +
                           ColocarAspas(ValorSql(o.numero("qtdeitens"))) + "," + ColocarAspas(o["titulo"]) +
                           "," + ColocarAspas(o["ocorrencia"]) + "," + ColocarAspas(o["fonecliente"]) + "," +
                           (valor ? ColocarAspas(ValorSql(o.numero("total"))) : QString("null")) + "," +
                           (tipo == ListagemProducao::ComNotaFiscal ? ColocarAspas(o["nf"])
                                                                    : QString("null")) +
                           ")";
    }
    // The work table never keeps the lines of an earlier listing.
    Transaction unidade(tmp);
    tmp.execute("delete from " + tabela);
    for (const QString& sql : inserts)
        tmp.execute(sql);
    unidade.commit();
    return int(inserts.size());
}
