/*
 * Moves a document, with its stock effect, from one company to another. TrocarEmpresaDocumento
 * first loads the items and checks them all without writing, then changes stock and rows in one
 * transaction. A failure at any stage returns false.
 */
#include "core/documents/troca_empresa.h"

#include "core/config/settings.h"
#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <vector>

namespace {

struct Item
{
    QString codigo, qtde, tipo, empresaBaixa;
};

void RecusarTrocaEmpresa(const QString& texto)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", o);
}

} // namespace

bool TrocarEmpresaDocumento(const QString& empresaDocumento, const QString& empresaNova,
                            const QString& numero, const QString& tabelaMovimento,
                            const QString& tabelaDetalhe)
{
    // Table names are joined into the SQL unquoted, so they are checked before the first query.
    if (!NomeSqlValido(tabelaMovimento) || !NomeSqlValido(tabelaDetalhe)) {
        RecusarTrocaEmpresa(" a tabela do documento [" + tabelaMovimento +
                            "] não é válida, a troca de empresa não foi feita !!!");
        return false;
    }
    Connection* rede = &QvDbGlobal().Rede;
    const QString chave =
        " where empresa=" + ColocarAspas(empresaDocumento) + " and  numero=" + ColocarAspas(numero);
    const QString recno = PrimeiroCampoSql("select recno from " + tabelaMovimento + chave, rede);

    std::vector<Item> itens;
    Dataset q(rede);
    if (!AbrirSql(q, rede,
                  "select recno,codigo,qtde,tipo,EmpresaBaixa from " + tabelaMovimento + "det" + chave))
        return false;
    // The rows are copied so the query can be closed before the same connection carries the
    // updates.
    for (q.first(); !q.eof(); q.next())
        itens.push_back({q.fieldByName("codigo").asString(), TextoGeral(q.fieldByName("qtde").asFloat()),
                         q.fieldByName("tipo").asString(), q.fieldByName("EmpresaBaixa").asString()});
    q.close();

    // Each product must exist in the new company before anything is written; the first one missing
    // stops the change.
    for (const Item& item : itens) {
        if (BuscarCampo("estoque", rede, "empresa;codigo", empresaNova + ";" + item.codigo, "codigo")
                .isEmpty()) {
            RecusarTrocaEmpresa(
                " não foi encontrado o ítem [" + item.codigo + "] na empresa [" + empresaNova +
                "] não vai ser possível trocar para esta empresa até que o ítem seja incluído no cadastro de "
                "estoque para essa empresa !!!");
            return false;
        }
    }

    // The stock of both companies and the document's rows move together or not at all.
    try {
        RunInTransaction(*rede, [&] {
            for (const Item& item : itens) {
                // An item with EmpresaBaixa filled in leaves both balances alone, but does not
                // stop the document from changing company.
                if (!item.empresaBaixa.trimmed().isEmpty())
                    continue;
                // The old company's movement is undone and repeated in the new one: for 5 units on
                // an outgoing type, the old gets +5 and the new -5; other types reverse the signs.
                // A blank type counts as incoming.
                const bool saida = !item.tipo.isEmpty() && TiposSaidaEstoque.contains(item.tipo);
                AtualizarSaldoEstoque({}, empresaDocumento, "codigo", item.codigo, item.qtde, item.tipo,
                                      saida ? "+" : "-");
                AtualizarSaldoEstoque({}, empresaNova, "codigo", item.codigo, item.qtde, item.tipo,
                                      saida ? "-" : "+");
            }
            rede->execute("update " + tabelaDetalhe + " set Empresa=" + ColocarAspas(empresaNova) +
                          " where Empresa=" + ColocarAspas(empresaDocumento) +
                          " and Numero=" + ColocarAspas(numero));
            // recno was read before the transaction; when no header row was found, only the detail
            // rows change company.
            if (!recno.isEmpty())
                rede->execute("update " + tabelaMovimento + " set Empresa=" + ColocarAspas(empresaNova) +
                              " where recno=" + ColocarAspas(recno));
        });
    } catch (const SqlError& e) {
        RecusarTrocaEmpresa(", não foi possível trocar a empresa do documento [" + numero +
                            "]: " + e.message());
        return false;
    }
    return true;
}
