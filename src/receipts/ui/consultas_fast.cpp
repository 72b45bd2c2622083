/*
 * Fills the numbered queries of the report data module and prints a template over them. The Select
 * functions only build statement text, with amounts already formatted; AbrirZq runs such a
 * statement, or loads rows already read, into a query of the module. ImprimirModeloFast comes
 * last, as it releases the module, and it takes query 1 as the proof that the document exists.
 */
#include "receipts/ui/consultas_fast.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/modelos_caixa.h"

// "select 'value' name, ..." with every value quoted: the template queries of constant texts.
QString SelectValores(const std::initializer_list<std::pair<const char*, QString>>& valores)
{
    // Only the values are quoted; the names go into the SQL untouched and must be plain column
    // names. Having no table, the statement gives one row, so a first query built this way doesn't
    // trigger the not-found message.
    QStringList partes;
    for (const auto& [nome, valor] : valores)
        partes << "(" + ColocarAspas(valor) + ") " + nome;
    return "select " + partes.join(", ");
}

void AbrirZq(int zq, const QString& sql, Connection* conexao)
{
    Connection* c = conexao ? conexao : &QvDbGlobal().Rede;
    AbrirSql(DbFrp()->Zq(zq), c, sql);
}

void AbrirZq(int zq, ResultSet lido, Connection* conexao)
{
    Dataset& q = DbFrp()->Zq(zq);
    // Closed first, so that the connection and statement of the earlier use are replaced on an
    // idle query. The rows are moved in, not read again.
    q.close();
    q.setConnection(conexao ? conexao : &QvDbGlobal().Rede);
    q.setSql({});
    q.open(std::move(lido));
}

// The company's logo and name, else the installation's.
void AbrirLogoFast(int zq, const QString& empresa)
{
    AbrirZq(zq, "select logomarca,empresanomecompleto from empresa where descricao=" + ColocarAspas(empresa));
    // An empty logo also covers a company without a row. The installation's name arrives in the
    // column `empresa`, not `empresanomecompleto`.
    if (TextoCampo(DbFrp()->Zq(zq), "logomarca").isEmpty())
        AbrirZq(zq, "select logomarca,empresa from configgeral");
}

QString ValorFast(double valor)
{
    return ValorNota(valor, 9);
}

// Prints the template over the queries already open, or tells that the document was not found;
// the data module is freed either way.
bool ImprimirModeloFast(const QString& modelo, const QString& titulo, const QString& subtitulo, int copias,
                        const QString& modo)
{
    if (DbFrp()->Zq(1).isEmpty()) {
        // Released before the message, since this path returns without reaching the release below.
        PrepararFast("0");
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO",
                        opcoes);
        return false;
    }
    RegistrarModelosCaixa();
    // The result is kept in a variable because the queries must stay open while printing and be
    // released before returning.
    const bool ok = ImprimirFast(modelo, titulo, subtitulo, {}, nullptr, modo, {}, copias);
    PrepararFast("0");
    return ok;
}

// The checkout's four payment pairs as the template reads them.
QString SelectPagamentosFast(const PedidoFastFood& p)
{
    return SelectValores({{"forma1", p.formas[0]},
                          {"pagamento1", ValorFast(p.pagamentos[0])},
                          {"forma2", p.formas[1]},
                          {"pagamento2", ValorFast(p.pagamentos[1])},
                          {"forma3", p.formas[2]},
                          {"pagamento3", ValorFast(p.pagamentos[2])},
                          {"forma4", p.formas[3]},
                          {"pagamento4", ValorFast(p.pagamentos[3])}});
}

QString SelectPromocoesFast(const ContextoNota& ctx)
{
    // value() gives an empty text for a missing position, so fewer than three lines still produce
    // all three columns.
    return SelectValores({{"GrPromo01", ctx.fiscais.value(0)},
                          {"GrPromo02", ctx.fiscais.value(1)},
                          {"GrPromo03", ctx.fiscais.value(2)}});
}

QString SelectTotaisFast(double total, double desconto)
{
    // With total 100 and discount 10 the template gets 10, 100 and 90 to pay. Without a discount
    // the first two are empty texts and only the amount to pay shows. Rounding first makes a
    // residue such as 0.004 count as no discount.
    const bool comDesconto = Arredondar2(desconto) > 0.001;
    return SelectValores({{"desconto", comDesconto ? ValorFast(desconto) : QString()},
                          {"total", comDesconto ? ValorFast(total) : QString()},
                          {"totalpagar", ValorFast(total - desconto)}});
}

QString SelectOpcionalFast(const char* nome, double valor)
{
    // The column exists even when the amount is zero or negative, only empty, so the template
    // finds its field either way.
    return SelectValores({{nome, Arredondar2(valor) > 0.001 ? ValorFast(valor) : QString()}});
}
