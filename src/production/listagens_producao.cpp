#include "production/listagens_producao.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "production/ordem_impressa.h"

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
    const auto ordens =
        LerLinhasImpressas(rede, "select * from producao" + onde +
                                     (lista.ordem.isEmpty() ? QString() : " order by " + lista.ordem));
    const QString tabela = TabelaListagemProducao();
    QStringList inserts;
    for (const LinhaImpressa& o : ordens) {
        const auto itens = LerLinhasImpressas(
            rede, "select * from produtos where Empresa=" + ColocarAspas(o["empresa"]) +
                      " and Numero=" + ColocarAspas(o["numero"]) + " order by Item+0, Item, Recno");
        const QString comuns = DataListagemProducao(o.data("prazoentrega")) + "," +
                               ColocarAspas(o["numero"]) + "," + ColocarAspas(o["cliente"]);
        if (tipo == ListagemProducao::Produtos) {
            for (const LinhaImpressa& i : itens)
                inserts << "insert into " + tabela + " (Data,Numero,Cliente,Qtde,Titulo,Situacao) values (" +
                               comuns + "," + ColocarAspas(ValorSql(i.numero("qtde"))) + "," +
                               ColocarAspas(i["codigo"] + " - " + i["descricao"]) + "," +
                               ColocarAspas(o["ocorrencia"]) + ")";
            continue;
        }
        double qtde = 0;
        for (const LinhaImpressa& i : itens)
            qtde += i.numero("qtde");
        const ResultSet fone = rede.query(
            "select FoneComercial from cliente where fantasia=" + ColocarAspas(o["cliente"]) + " limit 1");
        const QString telefone = fone.rows.empty() ? QString() : fone.rows.front()[0].value_or(QString());
        const bool valor = tipo != ListagemProducao::Simples;
        inserts << "insert into " + tabela +
                       " (Data,Numero,Cliente,Qtde,Titulo,Situacao,Telefone,Total,Lote) values (" + comuns +
                       "," + ColocarAspas(ValorSql(qtde)) + "," + ColocarAspas(o["titulo"]) + "," +
                       ColocarAspas(o["ocorrencia"]) + "," + ColocarAspas(telefone) + "," +
                       (valor ? ColocarAspas(ValorSql(o.numero("total"))) : QString("null")) + "," +
                       (tipo == ListagemProducao::ComNotaFiscal ? ColocarAspas(o["nf"]) : QString("null")) +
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
