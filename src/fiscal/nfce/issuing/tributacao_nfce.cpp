#include "fiscal/nfce/issuing/tributacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/plain_decimal.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace {

Connection& RedeTributacao()
{
    return QvDbGlobal().Rede;
}

QString NumeroTexto(const QString& s)
{
    return QString::number(s.trimmed().replace(',', '.').toDouble(), 'g', 15);
}

// Two figures' texts give the same number as NumeroTexto writes them; the server's plain decimals
// compared as read, without writing them.
bool MesmoNumero(const QString& a, const QString& b)
{
    // The same text gives the same number, whatever it reads as (an empty column's most often).
    if (a == b)
        return true;
    double x = 0, y = 0;
    if (readPlainDecimal(a, x) && readPlainDecimal(b, y) && x == y)
        return true;
    return NumeroTexto(a) == NumeroTexto(b);
}

// A figure's text as the record shows it, for NumeroTexto: a float's server text where it gives
// the same (its shown form has 15 significant digits but for the smallest and largest numbers).
QString FiguraDoCampo(const Field& f)
{
    const std::optional<QString>& bruto = f.raw();
    double v = 0;
    if (f.type() == FieldType::Float && bruto && readPlainDecimal(*bruto, v) &&
        (v == 0 || (std::abs(v) >= 1e-4 && std::abs(v) < 1e15)))
        return *bruto;
    return f.asString();
}

} // namespace

bool CstIcmsCobradoAnteriormente(const QString& codigo)
{
    // A CSOSN is the last 3 characters of a code of 4 or more, a CST the last 2 of a shorter one.
    const QString c = codigo.trimmed().toUpper();
    return c.size() >= 4 ? c.right(3) == "500" : c.size() >= 2 && c.right(2) == "60";
}

QString ColunasRegistroTributacaoItens(const QString& empresa)
{
    return "p.recno as produto,p.icms as produto_icms,p.tributaria,p.tributariaconsumidor,"
           "p.reducaobase as produto_reducaobase,p.ClassificacaoFiscal as produto_classificacaofiscal,p.ncm,"
           "p.tipoproduto,t.recno as tributo,coalesce(t.empresa=" +
           ColocarAspas(empresa) +
           ",0) as tributo_da_empresa,t.icms as tributo_icms,t.reducao as tributo_reducao";
}

QString JuncoesRegistroTributacaoItens(const QString& empresa)
{
    return " left join estoque p on p.empresa=" + ColocarAspas(empresa) +
           " and p.codigo=i.codigo left join tributo t on "
           "t.codigo=coalesce(nullif(trim(p.tributariaconsumidor),''),trim(p.tributaria),'')";
}

bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero,
                                   const QString* ncmPadraoLido, ResultSet* lidas)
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
    // The items with their product and the tax code rows of the product's situation, joined by
    // code: the server walks the items and their stock rows by index, and the small table of
    // codes once. The choices among the rows are made below.
    Dataset lidasAqui;
    std::optional<DatasetOverRows> emprestadas;
    if (lidas)
        emprestadas.emplace(*lidas);
    Dataset& linhas = emprestadas ? emprestadas->dataset : lidasAqui;
    bool lido = true;
    if (!lidas) {
        QString sql =
            "select i.recno,i.codigo,i.empresa,i.icms,i.sittrib,i.ClassificacaoFiscal,i.ReducaoBase," +
            ColunasRegistroTributacaoItens(empresa);
        if (descontoNaLeitura)
            sql += ",(select DescontoTotal from venda where numero=" + ColocarAspas(numero) +
                   " and empresa=" + empresaSql + " limit 1) as descontototal";
        sql += " from vendadet i" + JuncoesRegistroTributacaoItens(empresa) +
               " where i.numero=" + ColocarAspas(numero) + " and i.empresa=" + empresaSql;
        lido = AbrirSql(linhas, &c, sql);
    }
    // The sale's total discount spread over its items first, as the note shows it per item. It
    // writes only the items' discounts and totals, none of the columns read here.
    const bool mudou =
        descontoNaLeitura && lido && !linhas.isEmpty() && linhas.fieldByName("descontototal").asFloat() <= 0
            ? false
            : RatearDesconto(empresa, numero);
    if (!lido)
        return mudou;
    const Field &recnoF = linhas.fieldByName("recno"), &codigoF = linhas.fieldByName("codigo"),
                &empresaF = linhas.fieldByName("empresa"), &icmsF = linhas.fieldByName("icms"),
                &sitTribF = linhas.fieldByName("sittrib"),
                &classificacaoF = linhas.fieldByName("ClassificacaoFiscal"),
                &reducaoF = linhas.fieldByName("ReducaoBase"), &produtoF = linhas.fieldByName("produto"),
                &produtoIcmsF = linhas.fieldByName("produto_icms"),
                &tributariaF = linhas.fieldByName("tributaria"),
                &consumidorF = linhas.fieldByName("tributariaconsumidor"),
                &produtoReducaoF = linhas.fieldByName("produto_reducaobase"),
                &produtoClassificacaoF = linhas.fieldByName("produto_classificacaofiscal"),
                &ncmF = linhas.fieldByName("ncm"), &tipoProdutoF = linhas.fieldByName("tipoproduto"),
                &tributoF = linhas.fieldByName("tributo"),
                &daEmpresaF = linhas.fieldByName("tributo_da_empresa"),
                &tributoIcmsF = linhas.fieldByName("tributo_icms"),
                &tributoReducaoF = linhas.fieldByName("tributo_reducao");
    // Each item once, in the order read: its product is the first stock row of the company for
    // the code, and its tax code row the company's first of the code, else the first of any company.
    struct ItemLido
    {
        QString recno, codigo, empresa, icms, sitTrib, classificacao, reducao;
        qint64 produto = -1;
        QString produtoIcms, tributaria, consumidor, produtoReducao, produtoClassificacao, ncm, tipoProduto;
        qint64 tributo = -1;
        bool tributoDaEmpresa = false;
        QString tributoIcms, tributoReducao;
    };
    std::vector<ItemLido> itens;
    QHash<QString, size_t> posicao;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString recno = recnoF.asString();
        auto onde = posicao.constFind(recno);
        if (onde == posicao.constEnd()) {
            ItemLido novo;
            novo.recno = recno;
            novo.codigo = codigoF.asString();
            novo.empresa = empresaF.asString();
            novo.icms = FiguraDoCampo(icmsF);
            novo.sitTrib = sitTribF.asString();
            novo.classificacao = classificacaoF.asString();
            novo.reducao = FiguraDoCampo(reducaoF);
            onde = posicao.insert(recno, itens.size());
            itens.push_back(std::move(novo));
        }
        if (produtoF.isNull())
            continue;
        ItemLido& item = itens[*onde];
        const qint64 produto = produtoF.asLargeInt();
        if (item.produto >= 0 && produto > item.produto)
            continue;
        if (produto != item.produto) {
            item.produto = produto;
            item.produtoIcms = FiguraDoCampo(produtoIcmsF);
            item.tributaria = tributariaF.asString();
            item.consumidor = consumidorF.asString();
            item.produtoReducao = FiguraDoCampo(produtoReducaoF);
            item.produtoClassificacao = produtoClassificacaoF.asString();
            item.ncm = ncmF.asString();
            item.tipoProduto = tipoProdutoF.asString();
            item.tributo = -1;
            item.tributoDaEmpresa = false;
        }
        if (tributoF.isNull())
            continue;
        const qint64 tributo = tributoF.asLargeInt();
        const bool daEmpresa = daEmpresaF.asInteger() == 1;
        if (item.tributo < 0 || (daEmpresa && !item.tributoDaEmpresa) ||
            (daEmpresa == item.tributoDaEmpresa && tributo < item.tributo)) {
            item.tributo = tributo;
            item.tributoDaEmpresa = daEmpresa;
            // The code row's figures as the server gives them.
            item.tributoIcms = tributoIcmsF.raw().value_or(QString());
            item.tributoReducao = tributoReducaoF.raw().value_or(QString());
        }
    }
    QStringList alteracoes;
    for (const ItemLido& item : itens) {
        if (item.produto < 0)
            continue;
        const QString ncm = item.ncm.trimmed();
        if (!ncmPadrao.isEmpty() && item.tipoProduto.toLower() == "produto" && ncm.size() != 8)
            alteracoes << "update estoque set ncm=" + ColocarAspas(ncmPadrao) +
                              " where empresa=" + ColocarAspas(item.empresa) +
                              " and codigo=" + ColocarAspas(item.codigo);
        const QString consumidor = item.consumidor.trimmed();
        const QString tributo = consumidor.isEmpty() ? item.tributaria.trimmed() : consumidor;
        const bool comTributo = item.tributo >= 0;
        const QString icms = comTributo ? item.tributoIcms : item.produtoIcms;
        const QString reducao = comTributo ? item.tributoReducao : item.produtoReducao;
        QStringList mudancas;
        if (!MesmoNumero(item.icms, icms))
            mudancas << "icms=" + ColocarAspas(NumeroTexto(icms));
        if (item.sitTrib != tributo)
            mudancas << "sittrib=" + ColocarAspas(tributo);
        if (item.classificacao.trimmed().isEmpty() && !item.produtoClassificacao.trimmed().isEmpty())
            mudancas << "ClassificacaoFiscal=" + ColocarAspas(item.produtoClassificacao);
        if (!MesmoNumero(item.reducao, reducao))
            mudancas << "reducaobase=" + ColocarAspas(NumeroTexto(reducao));
        if (!mudancas.isEmpty())
            alteracoes << "update vendadet set " + mudancas.join(',') +
                              " where recno=" + ColocarAspas(item.recno);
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
