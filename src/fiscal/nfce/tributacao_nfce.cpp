#include "fiscal/nfce/tributacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QSet>
#include <QStringList>

namespace {

Connection& RedeTributacao()
{
    return QvDbGlobal().Rede;
}

QString NumeroTexto(const QString& s)
{
    return QString::number(s.trimmed().replace(',', '.').toDouble(), 'g', 15);
}

} // namespace

bool CstIcmsCobradoAnteriormente(const QString& codigo)
{
    // A CSOSN is the last 3 characters of a code of 4 or more, a CST the last 2 of a shorter one.
    const QString c = codigo.trimmed().toUpper();
    return c.size() >= 4 ? c.right(3) == "500" : c.size() >= 2 && c.right(2) == "60";
}

bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero,
                                   const QString* ncmPadraoLido)
{
    Connection& c = RedeTributacao();
    const QString empresaSql = ColocarAspas(empresa);
    // The company's default NCM read apart: a shop that never had the NFC-e's settings table (one
    // issuing through SAT) reads none, where joined to the items' read it would stop the refresh.
    const QString ncmPadrao =
        ncmPadraoLido ? ncmPadraoLido->trimmed()
                      : PrimeiroCampoSql("select nfcencmpadraovenda from empresa inner join configfiscal on "
                                         "configfiscal.id_empresa=empresa.recno where empresa.descricao=" +
                                             empresaSql,
                                         &c)
                            .trimmed();
    // A sale's discount is spread from its own header, which this read brings along: a sale
    // without one (most) has nothing to spread and the spreading reads nothing more.
    const bool descontoNaLeitura = numero.left(3).toUpper() == "VN-";
    // The items with their product (the company's row of the code; the first when it has more)
    // and the tax code row of the product's situation: the company's row of the code, else its
    // first of any company.
    const QString codigoTributo = "coalesce(nullif(trim(p.tributariaconsumidor),''),trim(p.tributaria))";
    QString sql =
        "select i.recno,i.codigo,i.empresa,i.icms,i.sittrib,i.ClassificacaoFiscal,i.ReducaoBase,"
        "p.codigo as produto,p.icms as produto_icms,p.tributaria,p.tributariaconsumidor,"
        "p.reducaobase as produto_reducaobase,p.ClassificacaoFiscal as produto_classificacaofiscal,p.ncm,"
        "p.tipoproduto,t.recno as tributo,t.icms as tributo_icms,t.reducao as tributo_reducao";
    if (descontoNaLeitura)
        sql += ",(select DescontoTotal from venda where numero=" + ColocarAspas(numero) +
               " and empresa=" + empresaSql + " limit 1) as descontototal";
    sql += " from vendadet i left join estoque p on p.empresa=" + empresaSql +
           " and p.codigo=i.codigo left join tributo t on t.recno=(select recno from tributo where codigo=" +
           codigoTributo + " order by coalesce(empresa=" + empresaSql +
           ",0) desc,recno limit 1) where i.numero=" + ColocarAspas(numero) + " and i.empresa=" + empresaSql;
    Dataset itens;
    const bool lido = AbrirSql(itens, &c, sql);
    // The sale's total discount spread over its items first, as the note shows it per item. It
    // writes only the items' discounts and totals, none of the columns read here.
    const bool mudou =
        descontoNaLeitura && lido && !itens.isEmpty() && itens.fieldByName("descontototal").asFloat() <= 0
            ? false
            : RatearDesconto(empresa, numero);
    if (!lido)
        return mudou;
    const Field &recnoF = itens.fieldByName("recno"), &codigoF = itens.fieldByName("codigo"),
                &empresaF = itens.fieldByName("empresa"), &icmsF = itens.fieldByName("icms"),
                &sitTribF = itens.fieldByName("sittrib"),
                &classificacaoF = itens.fieldByName("ClassificacaoFiscal"),
                &reducaoF = itens.fieldByName("ReducaoBase"), &produtoF = itens.fieldByName("produto"),
                &produtoIcmsF = itens.fieldByName("produto_icms"),
                &tributariaF = itens.fieldByName("tributaria"),
                &consumidorF = itens.fieldByName("tributariaconsumidor"),
                &produtoReducaoF = itens.fieldByName("produto_reducaobase"),
                &produtoClassificacaoF = itens.fieldByName("produto_classificacaofiscal"),
                &ncmF = itens.fieldByName("ncm"), &tipoProdutoF = itens.fieldByName("tipoproduto"),
                &tributoF = itens.fieldByName("tributo"), &tributoIcmsF = itens.fieldByName("tributo_icms"),
                &tributoReducaoF = itens.fieldByName("tributo_reducao");
    QStringList alteracoes;
    // An item whose product has more than one row of the company comes once per row: the first counts.
    QSet<QString> vistos;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString recno = recnoF.asString();
        if (produtoF.isNull() || vistos.contains(recno))
            continue;
        vistos.insert(recno);
        const QString codigo = codigoF.asString();
        const QString empresaItem = empresaF.asString();
        const QString ncm = ncmF.asString().trimmed();
        if (!ncmPadrao.isEmpty() && tipoProdutoF.asString().toLower() == "produto" && ncm.size() != 8)
            alteracoes << "update estoque set ncm=" + ColocarAspas(ncmPadrao) +
                              " where empresa=" + ColocarAspas(empresaItem) +
                              " and codigo=" + ColocarAspas(codigo);
        const QString consumidor = consumidorF.asString().trimmed();
        const QString tributo = consumidor.isEmpty() ? tributariaF.asString().trimmed() : consumidor;
        // The tax code row's figures as the server gives them.
        const bool comTributo = !tributoF.isNull();
        const QString icms = comTributo ? tributoIcmsF.raw().value_or(QString()) : produtoIcmsF.asString();
        const QString reducao =
            comTributo ? tributoReducaoF.raw().value_or(QString()) : produtoReducaoF.asString();
        const QString classificacao = produtoClassificacaoF.asString();
        QStringList mudancas;
        if (NumeroTexto(icmsF.asString()) != NumeroTexto(icms))
            mudancas << "icms=" + ColocarAspas(NumeroTexto(icms));
        if (sitTribF.asString() != tributo)
            mudancas << "sittrib=" + ColocarAspas(tributo);
        if (classificacaoF.asString().trimmed().isEmpty() && !classificacao.trimmed().isEmpty())
            mudancas << "ClassificacaoFiscal=" + ColocarAspas(classificacao);
        if (NumeroTexto(reducaoF.asString()) != NumeroTexto(reducao))
            mudancas << "reducaobase=" + ColocarAspas(NumeroTexto(reducao));
        if (!mudancas.isEmpty())
            alteracoes << "update vendadet set " + mudancas.join(',') + " where recno=" + ColocarAspas(recno);
    }
    // A sale whose items already follow the registry writes nothing and opens no unit.
    if (alteracoes.isEmpty())
        return mudou;
    RunInTransaction(c, [&] {
        for (const QString& sql : alteracoes)
            c.execute(sql);
    });
    return true;
}
