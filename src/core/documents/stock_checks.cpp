/*
 * Decides whether an item may leave the stock and rebuilds a product's balance when the stored one
 * is in doubt. AlertaSaldo checks one item against the stock row and, when the balance is short
 * and the user agrees, runs RecontarSaldo and reads the row again before deciding.
 * VerificarSaldoMateriaPrima makes a similar comparison for a kit's components, without offering a
 * recount. RecontarSaldo counts on a work table over a connection of its own and writes the result
 * to `estoque` through the shared connection Rede.
 */
#include "core/documents/stock_checks.h"

#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/stock_postings.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

namespace {

// The food-service service items (tip, service charge, cover charge) never have a balance.
bool ItemDeServico(const QString& produto)
{
    return produto == "REPIQUE" || produto == "TXSERVICO" || produto == "COURVERT";
}

// A row search in the form LocalizarRegistro takes: column names and their values as two lists
// separated by semicolons, in the same order.
struct Chave
{
    QString campos;
    QString valores;
};

// A recno wins over company and code. Recno "15" searches recno=15; a blank recno with company "1"
// and product "ABC" searches "empresa;codigo" for "1;ABC".
Chave ChaveProduto(const QString& recno, const QString& empresa, const QString& produto)
{
    if (!recno.trimmed().isEmpty())
        return {"recno", recno};
    return {"empresa;codigo", empresa + ";" + produto};
}

void AvisarInativo(const QString& empresa, const QString& produto, const QString& titulo)
{
    MostrarMensagem(NomeUsuario + ", ítem [" + empresa + " " + produto +
                        "] Inativo. Verifique no cadastro de estoque !!!",
                    titulo, "OK", {.cor = Vermelho});
}

// Negative stock allowed: the product must only exist (also by its supplier code) and be active.
bool ExisteAtivo(const Chave& chave, QString empresa, QString produto)
{
    // `empresa` and `produto` are taken by value because the row found by recno overwrites them,
    // so that the inactive notice names the product actually found. The supplier code is tried
    // only after the first search fails.
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    if (LocalizarRegistro(ds, rede, "estoque", chave.campos, chave.valores, "recno,codigo,empresa,ativo")) {
        empresa = ds.fieldByName("empresa").asString();
        produto = ds.fieldByName("codigo").asString();
    } else if (!LocalizarRegistro(ds, rede, "estoque", "codigofornecedor;empresa", produto + ";" + empresa,
                                  "recno,ativo")) {
        MostrarMensagem(NomeUsuario + ", ítem [ " + empresa + " " + produto +
                            " ] não encontrado na tabela de estoque, verifique !!!",
                        "Atenção (2)", "ERRO", {.cor = Vermelho});
        return false;
    }
    if (ds.fieldByName("ativo").asString() == "N") {
        AvisarInativo(empresa, produto, "Atenção (3)");
        return false;
    }
    return true;
}

// Opens a new dataset each time, so the balance is the one stored now and not one read before a
// recount.
double SaldoPorRecno(const QString& recno)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    LocalizarRegistro(ds, rede, "estoque", "recno", recno, "saldo");
    return TextoParaValor(TextoCampo(ds, "saldo"));
}

QString TextoSaldo(double saldo)
{
    return TextoGeral(saldo);
}

} // namespace

bool AlertaSaldo(const QString& recno, const QString& empresaDada, const QString& produtoDado,
                 const QString& quantidade, const QString&)
{
    // Tested before any search, so these codes pass without needing a row in `estoque`.
    if (ItemDeServico(produtoDado))
        return true;
    const Chave chave = ChaveProduto(recno, empresaDada, produtoDado);
    // With negative stock allowed the quantity no longer matters, and the balance is neither read
    // nor compared.
    if (Settings().flag("EstoqueNegativo"))
        return ExisteAtivo(chave, empresaDada, produtoDado);

    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "estoque", chave.campos, chave.valores,
                           "recno,tipoproduto,saldo,codigo,empresa,descricao,ativo")) {
        MostrarMensagem(NomeUsuario + ", ítem [ " + chave.valores +
                            "] não encontrado na tabela de estoque, verifique !!!",
                        "Atenção (1)", "ERRO", {.cor = Vermelho});
        return false;
    }
    // Taken from the row, since a search by recno may have come with other or blank company and
    // product texts; the recount below needs the real ones.
    const QString empresa = ds.fieldByName("empresa").asString();
    const QString produto = ds.fieldByName("codigo").asString();
    if (ds.fieldByName("ativo").asString() == "N") {
        AvisarInativo(empresa, produto, "Atenção");
        return false;
    }
    // Services carry no balance, so comparing quantities would refuse them. The inactive test
    // comes first, so an inactive service is still refused.
    if (ds.fieldByName("tipoproduto").asString() == "Serviço")
        return true;
    const double pedido = TextoParaValor(quantidade);
    const double saldo = ds.fieldByName("saldo").asFloat();
    // Asking for exactly what is left is allowed: 3 requested with 3 in stock passes.
    if (pedido <= saldo)
        return true;

    MostrarMensagem(NomeUsuario + ", [" + ds.fieldByName("descricao").asString() + "] solicitado [ " +
                        quantidade + " ] Disponível [ " + TextoSaldo(saldo) +
                        " ] , está definido na configuração não permitir venda sem saldo.",
                    "Alerta Saldo", "OK", {.cor = Vermelho});
    if (MostrarMensagem(NomeUsuario + ", deseja que reconte o código [ " + produto + " " + empresa + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return false;
    MostrarAlerta("Recontando Produto código=" + produto + "  Empresa:" + empresa, 0);
    // Neither asks nor reports: the user has just agreed, and the outcome is told below only if
    // the balance is still short.
    RecontarSaldo(produto, empresa, false, false, nullptr);
    MostrarAlerta({}, 0);
    // `ds` still holds the balance from before the recount, so the row is read again. With 5
    // requested and 3 stored, a recount to 6 lets the item through and one to 4 refuses it. If no
    // count could be made, the old balance comes back and the refusal stands.
    const double recontado = SaldoPorRecno(ds.fieldByName("recno").asString());
    if (pedido > recontado) {
        MostrarMensagem(NomeUsuario + ", mesmo depois da contagem o saldo não é suficiente, solicitado [ " +
                            quantidade + " ] disponível [ " + TextoSaldo(recontado) +
                            " ] !!! você pode  definir em configuração se não deve vender com saldo "
                            "insuficiente ou ajustar o saldo do produto.",
                        "Alerta Saldo", "OK", {.cor = Vermelho});
        return false;
    }
    return true;
}

bool VerificarSaldoMateriaPrima(const QString& empresa, const QString& kit)
{
    // An empty kit code, a failed query or a product without composition rows all count as
    // sufficient, so ordinary products pass through here unhindered.
    if (kit.isEmpty())
        return true;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset componentes(rede);
    if (!AbrirSql(componentes, rede,
                  "select recno,qtde,codigo,Empresa,EmpresaBaixa from kitprima where empresa=" +
                      ColocarAspas(empresa) + " and codigoproduto=" + ColocarAspas(kit)) ||
        componentes.isEmpty())
        return true;
    bool suficiente = true;
    for (componentes.first(); !componentes.eof(); componentes.next()) {
        const QString baixa = componentes.fieldByName("EmpresaBaixa").asString();
        // EmpresaBaixa, when filled, is the company whose stock the component leaves; otherwise it
        // is the company of the composition row.
        const QString empresaEstoque =
            baixa.trimmed().isEmpty() ? componentes.fieldByName("Empresa").asString() : baixa;
        Dataset produto(rede);
        // A component that is a service or has no row in that company's stock is skipped and
        // cannot make the kit short.
        if (!LocalizarRegistro(produto, rede, "estoque", "empresa;codigo",
                               empresaEstoque + ";" + componentes.fieldByName("codigo").asString(),
                               "recno,saldo,descricao,tipoproduto") ||
            produto.fieldByName("tipoproduto").asString() == "Serviço")
            continue;
        const double qtde = componentes.fieldByName("qtde").asFloat();
        const double saldo = produto.fieldByName("saldo").asFloat();
        if (saldo < qtde) {
            MostrarMensagem(NomeUsuario + ", matéria prima [" + produto.fieldByName("descricao").asString() +
                                " empresa " + empresaEstoque + "] com saldo insuficiente Solicitado [ " +
                                TextoGeral(qtde) + " ] Disponível [ " + TextoGeral(saldo) + " ]",
                            "Atenção", "OK", {.cor = Vermelho});
            // The loop goes on after a shortage, so the user sees all the short components in one
            // pass.
            suficiente = false;
        }
    }
    return suficiente;
}

double RecontarSaldo(const QString& produto, const QString& empresa, bool perguntar, bool informar,
                     ProgressService* andamento)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset atual(rede);
    LocalizarRegistro(atual, rede, "estoque", "codigo;empresa", produto + ";" + empresa, "saldo,tipoproduto");
    // Kept as text for the comparison and the log at the end, and converted to a number for the
    // returns that leave the balance unchanged.
    const QString saldoAntigo = TextoCampo(atual, "saldo");
    const QString doProduto =
        " where empresa=" + ColocarAspas(empresa) + " and codigo=" + ColocarAspas(produto);

    // Compared in upper case, so "Serviço" and "SERVIÇO" both match. A service is settled before
    // the question and the count: its balances are set to zero directly, even when `perguntar` is
    // true.
    if (TextoCampo(atual, "tipoproduto").toUpper() == "SERVIÇO") {
        MostrarMensagem(NomeUsuario + ", Tipo de Produto [Serviço] o saldo é sempre zero.", "Atençao", "Erro",
                        {.cor = Amarelo});
        ExecutaSql("update estoque set reservado=0,saldo=0,saldohistorico=0,saldotmp=0" + doProduto, rede);
        return 0;
    }
    if (perguntar && MostrarMensagem(NomeUsuario + ", deseja que reconte o código [" + produto + "] ?",
                                     "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return TextoParaValor(saldoAntigo);
    // Without the count engine the stored balance is left as it is: zeroing it first would
    // leave the product at 0.
    if (!ContagemSaldoDisponivel()) {
        FuncaoIndisponivel("Contagem de Estoque");
        return TextoParaValor(saldoAntigo);
    }

    // The count works on a copy of the product's row that starts from zero; the stored balance
    // is replaced only by the finished count, so a count cut short never leaves it zeroed.
    Connection propria("Recontagem");
    CopiarConexaoRede(propria);
    // An ordinary table, not a TEMPORARY one, which only the connection that made it could see:
    // the count and the sums below are given just its name, not `propria`. It must therefore be
    // dropped on each way out.
    const QString tabela = NomeTabelaTemporaria();
    ExecutaSql("drop table if exists " + tabela, &propria, true);
    ExecutaSql("create table " + tabela +
                   " select recno,saldo,saldotmp,saldohistorico,reservadotmp,codigo,empresa,reservado,"
                   "empresabaixa,unidade from estoque where codigo=" +
                   ColocarAspas(produto) + " and  Empresa=" + ColocarAspas(empresa),
               &propria, true);
    ExecutaSql("update " + tabela + " set reservado=0,saldo=0,saldohistorico=0,saldotmp=0", &propria, true);
    // Covers movements where this company is either the item's company or the one whose stock is
    // drawn, since a sale in one company can take goods from another.
    if (!AbrirContagemSaldo(tabela, "9999-12-30", produto,
                            "(Empresa=" + ColocarAspas(empresa) +
                                " or EmpresaBaixa=" + ColocarAspas(empresa) + ")",
                            {}, andamento)) {
        // A count that was not made leaves the stored balance as it was.
        ExecutaSql("drop table if exists " + tabela, &propria);
        propria.disconnect();
        return TextoParaValor(saldoAntigo);
    }
    // The copy holds only this product's rows in this company, so the sums are its new balance and
    // reserved quantity.
    const double novoSaldo = SomaSql(tabela, "saldo", {});
    const double novoReservado = SomaSql(tabela, "reservado", {});
    // The first write to the real row, reached only after the count succeeded.
    ExecutaSql("update estoque set saldo=" + ValorSql(novoSaldo) + ", reservado=" + ValorSql(novoReservado) +
                   doProduto,
               rede);
    ExecutaSql("drop table if exists " + tabela, &propria);
    propria.disconnect();

    Dataset depois(rede);
    // Read back so that both texts compared come from the stored column; `novoSaldo` could differ
    // from them in format or rounding alone.
    LocalizarRegistro(depois, rede, "estoque", "codigo;empresa", produto + ";" + empresa, "saldo");
    const QString saldoNovo = TextoCampo(depois, "saldo");
    // Picks the log entry's title and the message shown. Both outcomes are logged, even when
    // `informar` is false.
    const bool mudou = saldoNovo != saldoAntigo;
    GravarLog(mudou ? "contagem de produto" : "contagem correta", "código:" + produto + "  " + empresa +
                                                                      " cadastro=" + saldoAntigo +
                                                                      " saldo depois=" + saldoNovo);
    if (informar) {
        if (mudou)
            MostrarMensagem(NomeUsuario + ", a contagem do produto foi concluída o novo saldo do produto é " +
                                saldoNovo + " o saldo anterior era [" + saldoAntigo + "].",
                            "Atenção", "ERRO", {.cor = Amarelo});
        else
            MostrarMensagem(NomeUsuario +
                                ", a contagem do produto estava correta não houve alteração no saldo.",
                            "Atenção", "ERRO", {.cor = Verde});
    }
    return novoSaldo;
}
