/*
 * Posts a document's freight as a recpag row and tells that row apart from the document's other
 * entries. Everything hinges on the text DocumentoFrete builds: FreteLancado searches for it,
 * DocumentoJaPago skips it and LancarPagamentoFrete stores it. Changing the suffix would leave
 * rows already stored unrecognised.
 */
#include "documents/pagamento_frete.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

namespace {

QString JaLancadoFrete()
{
    return NomeUsuario + ", já existe lançamento de frete " + "para esse movimento !!!";
}

} // namespace

QString DocumentoFrete(const QString& numero)
{
    return numero + "-FR";
}

bool FreteLancado(Connection& c, const QString& empresa, const QString& numero)
{
    // Outside the lock taken in LancarPagamentoFrete the answer can be out of date at once; only
    // the check made there decides.
    return !c.query("select recno from recpag where empresa=" + ColocarAspas(empresa) +
                    " and documento=" + ColocarAspas(DocumentoFrete(numero)) + " limit 1")
                .rows.empty();
}

bool DocumentoJaPago(Dataset& recpag, const QString& numero)
{
    if (!recpag.active() || recpag.isEmpty())
        return false;
    const QString frete = DocumentoFrete(numero);
    bool outro = false;
    // Stops at the first entry that is not the freight, since one is enough.
    for (recpag.first(); !recpag.eof() && !outro; recpag.next())
        outro = recpag.fieldByName("Documento").asString() != frete;
    // The scan moves the caller's cursor; it ends on the first record, not on the one that was
    // current before.
    recpag.first();
    return outro;
}

ResultadoFrete LancarPagamentoFrete(Connection& c, const PagamentoFrete& f)
{
    ResultadoFrete r;
    // This one flag selects the column set, the tipo code and whether conciliado may be SIM.
    const bool pago = !f.pagamento.trimmed().isEmpty();
    const QString valor = ValorSql(f.valor);
    // Names and values grow in parallel and match by position, so a new column needs its value at
    // the same place in the other string.
    QString colunas = "Empresa,documento,datavencimento,";
    QString valores = ColocarAspas(f.empresa) + "," + ColocarAspas(DocumentoFrete(f.numero)) + "," +
                      DataSql(f.vencimento) + ",";
    if (pago) {
        // A paid freight stores the same amount as expected and real value; an unpaid one does not
        // name DataPagamento or ValorReal at all.
        colunas += "DataPagamento,valorprevisto,ValorReal,";
        valores += DataSql(f.pagamento) + "," + valor + "," + valor + ",";
    } else {
        colunas += "valorprevisto,";
        valores += valor + ",";
    }
    colunas += "numerodocumento,formapagamento,clienteconta,tipo,custosecundario,custoprincipal,historico,"
               "datadocumento,cliente,tipolancamento,conciliado";
    valores += ColocarAspas(f.cheque) + "," + ColocarAspas(f.forma) + "," + ColocarAspas(f.conta) + "," +
               ColocarAspas(pago ? "3" : "1") + "," + ColocarAspas(f.custoSecundario) + "," +
               ColocarAspas(f.custoPrincipal) + "," + ColocarAspas(f.historico) + "," + DataSql(f.hoje) +
               "," + ColocarAspas(f.fornecedor) + ",'NORMAL'," +
               ColocarAspas(pago && f.conciliado ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    try {
        RunInTransaction(c, [&] {
            // The header's row is the lock both workstations queue on; the one that comes second
            // then sees the first one's payable.
            c.query("select recno from venda where empresa=" + ColocarAspas(f.empresa) +
                    " and numero=" + ColocarAspas(f.numero) + " for update");
            // Must come after the locking select. Returning here ends the unit with no insert and
            // lancado still false.
            if (FreteLancado(c, f.empresa, f.numero)) {
                r.mensagem = JaLancadoFrete();
                return;
            }
            c.execute("insert into recpag (" + colunas + ") VALUES (" + valores + ")");
            r.lancado = true;
        });
    } catch (const SqlError& erro) {
        // An error raised after the insert, while the transaction is closing, would find the flag
        // already true, so it is reset.
        r.lancado = false;
        r.mensagem = NomeUsuario + ", não foi possível lançar o frete no contas a pagar: " + erro.message();
    }
    return r;
}
