/*
 * Builds the list of a product's serial numbers and saves changes to one of its rows. GravarSerie
 * runs ValidarSerie first and updates `serie` only when no refusal comes back. Both trim the
 * serial number, so the text that is checked is the text that is stored.
 */
#include "products/serials/series_produto.h"

#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

QString SqlSeriesProduto(const QString& empresa, const QString& codigo)
{
    return "select * from serie where empresa=" + ColocarAspas(empresa) +
           " and codigo=" + ColocarAspas(codigo) + " order by empresa,codigo,codigobarra";
}

QString ValidarSerie(const QString& empresa, const QString& codigoBarra, const QString& recno)
{
    if (codigoBarra.trimmed().isEmpty())
        return NomeUsuario + ", o número de série não pode ficar em branco !!!";
    // The row's own recno is left out, so saving a row again with its number unchanged is not
    // refused. The search covers the whole company, not only the product.
    const QString outro = PrimeiroCampoSql("select codigo from serie where empresa=" + ColocarAspas(empresa) +
                                               " and codigobarra=" + ColocarAspas(codigoBarra.trimmed()) +
                                               " and recno<>" + ColocarAspas(recno) + " limit 1",
                                           nullptr);
    if (!outro.isEmpty())
        return NomeUsuario + ", o número de série [" + codigoBarra.trimmed() +
               "] já está lançado para o produto [" + outro + "] !!!";
    return {};
}

bool GravarSerie(const QString& recno, const QString& empresa, const QString& codigoBarra,
                 const QString& numero)
{
    if (const QString recusa = ValidarSerie(empresa, codigoBarra, recno); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    // Changes an existing row and never inserts one. The purchase number is saved as typed,
    // neither trimmed nor checked.
    return ExecutaSql("update serie set codigobarra=" + ColocarAspas(codigoBarra.trimmed()) +
                          ",numero=" + ColocarAspas(numero) + " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}
