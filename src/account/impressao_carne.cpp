/*
 * Selects a customer's instalments from recpag and lays them out as coupons in the local print
 * table impcarne. ParcelasDoCarne and ConsultaCarne build on the same condition and order, so one
 * request gives both the same rows. PreencherImpCarne replaces the whole print table, taking the
 * address and the purchase total as ready texts, and LimparMarcasCarne clears marks in recpag for
 * the parcels it is given.
 */
#include "account/impressao_carne.h"

#include "account/carne_layout.h"

#include "platform/sql/transaction.h"

#include "core/text/conversoes.h"

namespace {

// Columns are read by position, so the select list and the indexes below must change together. The
// condition goes into the SQL as it stands, with its values already quoted.
std::vector<ParcelaCarne> LerParcelasCarne(Connection& rede, const QString& condicao)
{
    std::vector<ParcelaCarne> saida;
    const ResultSet r =
        rede.query("select recno,cliente,empresa,documento,anexado,datadocumento,datavencimento,"
                   "valorprevisto from recpag where " +
                   condicao + " order by datavencimento,recno");
    for (const auto& l : r.rows) {
        ParcelaCarne p;
        p.recno = l[0].value_or(QString());
        p.cliente = l[1].value_or(QString());
        p.empresa = l[2].value_or(QString());
        p.documento = l[3].value_or(QString());
        p.anexado = l[4].value_or(QString());
        p.emissao = QDate::fromString(l[5].value_or(QString()), "yyyy-MM-dd");
        p.vencimento = QDate::fromString(l[6].value_or(QString()), "yyyy-MM-dd");
        p.valor = l[7].value_or("0").toDouble();
        saida.push_back(p);
    }
    return saida;
}

// The null is written without quotes, as the SQL keyword.
QString DataSqlCarne(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// One coupon's seven values, in the print table's column order.
QStringList CupomCarne(const ParcelaCarne* p, const QString& endereco, const QString& total)
{
    // A missing coupon still fills its seven columns, or the insert would have fewer values than
    // columns.
    if (!p)
        return {"null", "null", "null", "null", "null", "null", "null"};
    // Texts are cut before quoting, so the cut cannot remove the closing quote.
    return {ColocarAspas(p->cliente.left(60)),
            ColocarAspas(endereco.left(100)),
            DataSqlCarne(p->emissao),
            DataSqlCarne(p->vencimento),
            ColocarAspas(p->documento.left(40)),
            total.trimmed().isEmpty() ? QStringLiteral("null") : ValorSql(total.toDouble()),
            ValorSql(p->valor)};
}

// Lists the fields coupon by coupon, the order in which PreencherImpCarne joins the values.
QString ColunasImpCarne()
{
    QStringList c;
    for (int cupom = 1; cupom <= CuponsCarne; ++cupom)
        for (const CampoCarne& campo : CamposDoCupom())
            c << QString::fromLatin1(campo.stemImpressao) + QString::number(cupom);
    return c.join(',');
}

} // namespace

namespace {

// Marked entries take precedence; the sale number counts only with a valid issue date; with
// neither, all the customer's entries of types 2 and 8 are taken. The sale is matched as a prefix,
// so VN10 finds VN10-F1.
QString CondicaoCarne(const PedidoCarne& pedido)
{
    const QString cliente = "cliente=" + ColocarAspas(pedido.cliente);
    if (!pedido.marcados.isEmpty())
        return cliente + " and tipo in ('2','8') and recno in (" + ListaAspas(pedido.marcados) + ")";
    if (pedido.emissao.isValid())
        return cliente + " and tipo='2' and documento like " + ColocarAspas(pedido.venda + "%") +
               " and datadocumento=" + DataSqlCarne(pedido.emissao);
    return cliente + " and tipo in ('2','8')";
}

} // namespace

std::vector<ParcelaCarne> ParcelasDoCarne(Connection& rede, const PedidoCarne& pedido)
{
    return LerParcelasCarne(rede, CondicaoCarne(pedido));
}

QString ConsultaCarne(const PedidoCarne& pedido)
{
    return "select * from recpag where " + CondicaoCarne(pedido) + " order by datavencimento,recno";
}

// VN10-F1 gives VN10; a document without -F gives an empty text.
QString VendaDoDocumento(const QString& documento)
{
    const qsizetype f = documento.indexOf("-F");
    return f < 0 ? QString() : documento.left(f);
}

// Empty when the document has another prefix or no sale is found; CupomCarne then writes the total
// as null.
QString TotalDaCompraCarne(Connection& rede, const QString& empresa, const QString& documento)
{
    if (!documento.startsWith("VN") && !documento.startsWith("OS"))
        return {};
    const ResultSet r = rede.query("select total from venda where empresa=" + ColocarAspas(empresa) +
                                   " and numero=" + ColocarAspas(VendaDoDocumento(documento)) + " limit 1");
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

void PreencherImpCarne(Connection& local, const std::vector<ParcelaCarne>& parcelas, const QString& endereco,
                       const QString& totalCompra)
{
    Transaction unidade(local);
    local.execute("delete from impcarne");
    // Each row holds two instalments, each printed twice. Three instalments make two rows: 1, 1,
    // 2, 2 and then 3, 3 and two empty coupons.
    for (size_t i = 0; i < parcelas.size(); i += 2) {
        const ParcelaCarne* segunda = i + 1 < parcelas.size() ? &parcelas[i + 1] : nullptr;
        const QStringList primeira = CupomCarne(&parcelas[i], endereco, totalCompra);
        const QStringList outra = CupomCarne(segunda, endereco, totalCompra);
        local.execute("insert into impcarne (" + ColunasImpCarne() + ") values (" +
                      (primeira + primeira + outra + outra).join(',') + ")");
    }
    unidade.commit();
}

void PreencherImpCarneExemplo(Connection& local, const QDate& hoje)
{
    ParcelaCarne p;
    p.cliente = "Nome de cliente teste";
    p.emissao = hoje;
    p.vencimento = hoje;
    p.documento = "Numero Venda";
    p.valor = 23.67;
    // Four equal parcels fill two rows with no empty coupon.
    PreencherImpCarne(local, {p, p, p, p}, "endereco de cliente teste", "123.45");
}

void LimparMarcasCarne(Connection& rede, const QString& cliente, const std::vector<ParcelaCarne>& parcelas)
{
    QStringList recnos;
    for (const ParcelaCarne& p : parcelas)
        if (p.anexado == "C")
            recnos << p.recno;
    // An empty list would leave "in ()", which is not valid SQL.
    if (recnos.isEmpty())
        return;
    rede.execute("update recpag set anexado='' where cliente=" + ColocarAspas(cliente) + " and recno in (" +
                 ListaAspas(recnos) + ")");
}
