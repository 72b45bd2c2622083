// Commission of a document item.
#include "core/business/comissao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"

namespace {

// The first row of a query on the shared database; false when there is none.
bool Ler(Dataset& q, const QString& sql)
{
    // A failed query and one without rows both give false, so the caller simply moves on to the
    // next source.
    return AbrirSql(q, &QvDbGlobal().Rede, sql) && !q.isEmpty();
}

// The number serves only for comparisons; the result is built from the field's own text.
double Numero(Dataset& q, const char* campo)
{
    return TextoParaValor(TextoCampo(q, campo));
}

} // namespace

// The percentage and the value per unit are gathered in two separate texts, and a percentage of
// "0" also acts as the signal to stop searching.
QString ComissaoItem(const QString& vendedor, const QString& produto, const QString& empresa)
{
    if (TirarEspacos(vendedor + produto + empresa).isEmpty())
        return {};
    QString percentual, valor;
    Connection* rede = &QvDbGlobal().Rede;

    if (!produto.isEmpty()) {
        Dataset p(rede);
        if (Ler(p, "select comissaoproduto,ComissaoValorProduto from estoque where codigo=" +
                       ColocarAspas(produto) + " and empresa=" + ColocarAspas(empresa))) {
            // Below zero means the product pays no commission, which also shuts out every later
            // source. Exactly zero means not set, so the value per unit is tried.
            const double comissao = Numero(p, "comissaoproduto");
            if (comissao < 0)
                percentual = "0";
            else if (comissao > 0)
                percentual = TextoCampo(p, "comissaoproduto");
            else if (Numero(p, "ComissaoValorProduto") > 0)
                valor = TextoCampo(p, "ComissaoValorProduto");
        }
        // This runs even when the product gave something, and a positive comper replaces the
        // product's percentage. With a product percentage of 5, no comper and a comval of 2, the
        // result is "[5(2".
        if (percentual != "0") {
            Dataset t(rede);
            if (Ler(t, "select comper,comval from vendedorcom  where codigo=" + ColocarAspas(produto) +
                           " and empresa=" + ColocarAspas(empresa) + " and nome=" + ColocarAspas(vendedor))) {
                if (Numero(t, "ComPer") > 0)
                    percentual = TextoCampo(t, "ComPer");
                else if (Numero(t, "comval") > 0)
                    valor = TextoCampo(t, "comval");
            }
        }
    }
    // The general percentage counts only while both texts are blank. A dismissed salesperson's "0"
    // fills one, so the reseller is then not read.
    for (const char* tabela : {"vendedor", "revenda"}) {
        if (!TirarEspacos(percentual + valor).isEmpty())
            break;
        Dataset v(rede);
        if (Ler(v, "select percentual,demissao from " + QString::fromLatin1(tabela) +
                       "  where nome=" + ColocarAspas(vendedor))) {
            if (!TextoCampo(v, "demissao").isEmpty())
                percentual = "0";
            else if (Numero(v, "percentual") > 0)
                percentual = TextoCampo(v, "percentual");
        }
    }
    if (percentual == "0")
        return percentual;
    return (percentual.isEmpty() ? QString() : "[" + percentual) +
           (valor.isEmpty() ? QString() : "(" + valor);
}
