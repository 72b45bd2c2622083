/*
 * Carries a product's changed code, description or unit into the tables that hold copies of them,
 * and suggests a numeric code for a product. PassosCascata only builds the list of SQL steps;
 * ExecutarPassos then runs those of one database in a transaction, picked by each step's `local`
 * flag. The shop's database goes first and decides the result, and this machine's stock count
 * follows in a transaction of its own. Code steps precede the others, which find their rows by the
 * new code.
 */
#include "products/record/cascata_codigo.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

namespace {

QString Aviso(int passo, int total, const QString& texto)
{
    return "[ " + QString::number(passo) + " / " + QString::number(total) + " ] " + texto +
           " Aguarde um Instante !!!";
}

// `daEmpresa` adds the company to the filter. The tables listed with false, such as `cotacao`, are
// matched by the code alone.
QString TrocaCodigo(const QString& tabela, const QString& coluna, const AlteracaoProduto& a, bool daEmpresa)
{
    return "update " + tabela + " set " + coluna + "=" + ColocarAspas(a.codigoNovo) + " where " + coluna +
           "=" + ColocarAspas(a.codigoAntigo) +
           (daEmpresa ? " and Empresa=" + ColocarAspas(a.empresa) : QString());
}

QStringList TrocaDescricao(const QString& tabela, const AlteracaoProduto& a, bool detalhada)
{
    // The rows are found by the new code, because the code steps come earlier in the same
    // transaction and have already replaced the old one.
    const QString filtro =
        " and Empresa=" + ColocarAspas(a.empresa) + " and Codigo=" + ColocarAspas(a.codigoNovo);
    QStringList comandos;
    // Only items whose long text still is the old short description follow it: a long text
    // written by hand stays.
    if (detalhada)
        comandos << "update " + tabela + " set Detalhada=" + ColocarAspas(a.descricaoNova) +
                        " where Detalhada=" + ColocarAspas(a.descricaoAntiga) +
                        " and Descricao=" + ColocarAspas(a.descricaoAntiga) + filtro;
    // Comes after the long text: that statement recognises its rows by the old Descricao and would
    // find none once this one had run.
    comandos << "update " + tabela + " set Descricao=" + ColocarAspas(a.descricaoNova) +
                    " where Descricao=" + ColocarAspas(a.descricaoAntiga) + filtro;
    return comandos;
}

// The name is looked up in lower case within the connected database only. A null count is taken as
// 0, so the table counts as absent.
bool TabelaExiste(Connection& conexao, const QString& tabela)
{
    const ResultSet resultado = conexao.query("select count(*) from information_schema.tables where "
                                              "table_schema=database() and table_name=" +
                                              ColocarAspas(tabela.toLower()));
    return !resultado.rows.empty() && resultado.rows[0][0].value_or("0").toInt() > 0;
}

} // namespace

// Touches no database; it only writes the statements. Each of the three changes adds its steps
// when the old value is not blank and differs from the new one. The blank test matters: an empty
// old code would otherwise match every row that has no code and give it this product's.
QList<PassoCascata> PassosCascata(const AlteracaoProduto& a, const QString& maquina)
{
    QList<PassoCascata> passos;
    const QString ajuste = "ajuste" + maquina;
    // The trimmed copies serve the blank test alone. The comparisons and the SQL use the values as
    // given, so a difference in spaces still counts as a change.
    const QString codigoAntigo = a.codigoAntigo.trimmed(), descricaoAntiga = a.descricaoAntiga.trimmed(),
                  unidadeAntiga = a.unidadeAntiga.trimmed();

    if (!codigoAntigo.isEmpty() && a.codigoAntigo != a.codigoNovo) {
        struct Coluna
        {
            const char* tabela;
            const char* coluna;
            bool daEmpresa;
        };
        struct Passo
        {
            const char* aviso;
            std::initializer_list<Coluna> colunas;
        };
        // The position in this list gives the step number, but the total 15 is written out in the
        // notices below, as are 6 and 8 for the other two lists. A row added here needs the total
        // changed with it, or the user would read [ 16 / 15 ].
        const Passo passosCodigo[] = {
            {"Alterando Código das Vendas.",
             {{"vendadet", "Codigo", true}, {"grademovimento", "Codigo", true}}},
            {"Alterando Código de O.S.", {{"osdet", "Codigo", true}}},
            {"Alterando Serial de Compra.", {{"seriecp", "Codigo", true}}},
            {"Alterando Número de Série.", {{"serie", "Codigo", true}}},
            {"Alterando Código de Kit Matéria Prima.",
             {{"kitprima", "Codigo", false}, {"kitprima", "CodigoProduto", false}}},
            {"Alterando Código em Histórico das Vendas.",
             {{"dethst", "Codigo", true}, {"vendedorcom", "Codigo", true}}},
            {"Alterando Código em Histórico das O.S.", {{"osdethst", "Codigo", true}}},
            {"Alterando Código em Kit de Produto.", {{"kit", "CodigoProduto", true}}},
            {"Alterando Matéria Prima.", {{"matprima", "Codigo", true}, {"matprima", "CodigoRelacao", true}}},
            {"Alterando Produtos a Produzir.", {{"produtos", "Codigo", true}}},
            {"Alterando Produtos Histórico.", {{"prodthst", "Codigo", true}}},
            {"Alterando Validade.", {{"validade", "Codigo", true}}},
            {"Alterando Ajuste de Estoque.", {{"", "Codigo", true}}},
            {"Alterando Cotação de Estoque.", {{"cotacao", "Codigo", false}}},
            // The promotion items name the product by company and code as the other price lists
            // do: left with the old code, the sale price would find the promotion no more.
            {"Alterando estoque multiplo.",
             {{"promocoes", "Codigo", true}, {"estoquepreco", "Codigo", false}}},
        };
        int n = 0;
        for (const Passo& p : passosCodigo) {
            ++n;
            // One step may change two tables; each becomes its own step under the same notice,
            // so a table the server lacks is passed over alone.
            for (const Coluna& c : p.colunas) {
                // A row with no table name means this machine's ajuste table, whose name is known
                // only at run time.
                const QString tabela = *c.tabela ? QString(c.tabela) : ajuste;
                // Two columns of one table under one notice share a step, so `kitprima` is looked
                // up once for both its updates. `vendadet` and `grademovimento` share a notice but
                // stay apart; in all, the 15 notices give 18 steps.
                if (!passos.isEmpty() && passos.last().tabela == tabela &&
                    passos.last().aviso == Aviso(n, 15, p.aviso))
                    passos.last().comandos << TrocaCodigo(tabela, c.coluna, a, c.daEmpresa);
                else
                    passos << PassoCascata{Aviso(n, 15, p.aviso),
                                           tabela,
                                           {TrocaCodigo(tabela, c.coluna, a, c.daEmpresa)},
                                           tabela == ajuste};
            }
        }
    }

    if (!descricaoAntiga.isEmpty() && a.descricaoAntiga != a.descricaoNova) {
        const std::tuple<const char*, const char*, bool> passosDescricao[] = {
            {"Alterando Descrição das Vendas.", "vendadet", true},
            {"Alterando Descrição das O.S.", "osdet", true},
            {"Alterando Descrição das Vendas Histórico.", "dethst", true},
            {"Alterando Descrição das O.S.", "osdethst", true},
            {"Alterando Descrição da Matéria Prima.", "matprima", false},
            {"Alterando Descrição de Produtos Produção.", "produtos", false},
        };
        int n = 0;
        for (const auto& [aviso, tabela, detalhada] : passosDescricao)
            passos << PassoCascata{Aviso(++n, 6, aviso), tabela, TrocaDescricao(tabela, a, detalhada)};
    }

    if (!unidadeAntiga.isEmpty() && a.unidadeAntiga != a.unidadeNova) {
        // The unit is replaced only where the row still has the old one: changing UN to CX leaves
        // a movement entered in KG as it is.
        const std::pair<const char*, QString> passosUnidade[] = {
            {"Alterando Unidade das Vendas.", "vendadet"},
            {"Alterando Unidade de O.S.", "osdet"},
            {"Alterando Unidade em Histórico das Vendas.", "dethst"},
            {"Alterando Unidade em Histórico das O.S.", "osdethst"},
            {"Alterando Matéria Prima.", "matprima"},
            {"Alterando Produtos a Produzir.", "produtos"},
            {"Alterando Produtos Histórico.", "prodthst"},
            {"Alterando Ajuste de Estoque.", ajuste},
        };
        int n = 0;
        for (const auto& [aviso, tabela] : passosUnidade)
            passos << PassoCascata{Aviso(++n, 8, aviso),
                                   tabela,
                                   {"update " + tabela + " set unidade=" + ColocarAspas(a.unidadeNova) +
                                    " where unidade=" + ColocarAspas(a.unidadeAntiga) + " and  codigo=" +
                                    ColocarAspas(a.codigoNovo) + " and Empresa=" + ColocarAspas(a.empresa)},
                                   tabela == ajuste};
    }
    return passos;
}

namespace {

// The steps of one database (this machine's or the shop's) in one unit; the statement that failed
// is named in the log.
void ExecutarPassos(const QList<PassoCascata>& passos, Connection& banco, bool daMaquina,
                    QString& comandoFalho)
{
    RunInTransaction(banco, [&] {
        for (const PassoCascata& passo : passos) {
            if (passo.local != daMaquina)
                continue;
            MostrarAlerta(passo.aviso, 0);
            // A missing table skips its step instead of failing the whole transaction. The notice
            // is already shown, so the numbering has no gap.
            if (!TabelaExiste(banco, passo.tabela))
                continue;
            for (const QString& comando : passo.comandos) {
                // Set before the call, since after an exception this text is how the caller knows
                // which statement was running.
                comandoFalho = comando;
                banco.execute(comando);
            }
        }
    });
}

bool TemPassos(const QList<PassoCascata>& passos, bool daMaquina)
{
    for (const PassoCascata& p : passos)
        if (p.local == daMaquina)
            return true;
    return false;
}

} // namespace

// True also when no step applies, so false means a failure already logged and shown. The log gets
// the failing statement, the user only the database's message.
bool CascataProdutoLoja(const AlteracaoProduto& alteracao)
{
    const QList<PassoCascata> passos = PassosCascata(alteracao, CodigoMaquina);
    if (!TemPassos(passos, false))
        return true;
    QString comandoFalho;
    try {
        ExecutarPassos(passos, QvDbGlobal().Rede, false, comandoFalho);
    } catch (const SqlError& erro) {
        MostrarAlerta({}, 0);
        GravarLog("Alteração Cascata", "[" + alteracao.empresa + " " + alteracao.codigoNovo + "] " +
                                           erro.message() + " " + comandoFalho);
        MostrarMensagem(NomeUsuario + ", não foi possível levar a alteração do produto [" +
                            alteracao.empresa + " " + alteracao.codigoNovo +
                            "] aos movimentos, nada foi alterado neles: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    MostrarAlerta({}, 0);
    return true;
}

// Returns nothing: when CascataProduto gets here the shop's rows are already saved, and a failure
// is logged and shown but cannot take them back.
void CascataProdutoEstacao(const AlteracaoProduto& alteracao)
{
    const QList<PassoCascata> passos = PassosCascata(alteracao, CodigoMaquina);
    if (!TemPassos(passos, true))
        return;
    // A count of this machine still naming the old code would post nothing for the product.
    QString comandoFalho;
    try {
        ExecutarPassos(passos, QvDbGlobal().Local, true, comandoFalho);
    } catch (const SqlError& erro) {
        MostrarAlerta({}, 0);
        GravarLog("Alteração Cascata", "[" + alteracao.empresa + " " + alteracao.codigoNovo + "] " +
                                           erro.message() + " " + comandoFalho);
        MostrarMensagem(NomeUsuario +
                            ", a contagem de estoque desta estação não acompanhou a alteração do "
                            "produto [" +
                            alteracao.empresa + " " + alteracao.codigoNovo + "]: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    MostrarAlerta({}, 0);
}

// The two databases have separate transactions. With the shop first, its failure leaves the
// station untouched, so the count does not name a code the movements lack. A failure at the
// station alone still returns true.
bool CascataProduto(const AlteracaoProduto& alteracao)
{
    if (!CascataProdutoLoja(alteracao))
        return false;
    CascataProdutoEstacao(alteracao);
    return true;
}

// Suggests the company's highest numeric code plus one, padded to that code's length, which
// `larguraPadrao` hands back to the caller. With 00007 and 00041 stored the answer is 00042 and
// the width 5. Nothing is reserved, so two stations asking at once can get the same code.
QString SugerirCodigoProduto(const QString& empresa, int& larguraPadrao, bool filtroAtivo,
                             const QString& condicaoFiltro)
{
    MostrarAlerta("Tentando Sugerir Código", 0);
    qint64 maior = 0;
    // The width for a company with no numeric code yet, whose first suggestion is 00001.
    larguraPadrao = 5;
    {
        Dataset ds;
        // The comparisons are case-sensitive, as the capital-letter test needs.
        if (AbrirSql(ds, nullptr,
                     "select recno,CAST(codigo AS UNSIGNED) as codigo,length(codigo) as tamanho from estoque "
                     "where "
                     "binary " +
                         CondicaoCodigoNumerico + " and empresa=" + ColocarAspas(empresa) + " order by 2") &&
            !ds.isEmpty()) {
            // The sort is on the second column, the code as a number, so the last row holds the
            // highest; sorted as text, 9 would come after 10.
            ds.last();
            maior = ds.fieldByName("codigo").asString().toLongLong();
            larguraPadrao = ds.fieldByName("tamanho").asInteger();
        }
    }
    qint64 sugestao = maior + 1;
    if (filtroAtivo) {
        Dataset ds;
        // `condicaoFiltro` is appended right after the table name, so it has to bring its own
        // where.
        const QString onde = condicaoFiltro.trimmed().isEmpty()
                                 ? "where binary " + CondicaoCodigoNumerico
                                 : condicaoFiltro + " and binary " + CondicaoCodigoNumerico;
        if (AbrirSql(ds, nullptr,
                     "select recno,CAST(codigo AS UNSIGNED) as codigo from estoque " + onde +
                         " order by 2")) {
            if (ds.isEmpty())
                sugestao = 1;
            else {
                int lidos = 0;
                // Walks down from the highest filtered code over at most 101 rows, passing those
                // that are not digits alone. The first usable one decides: 120 makes 121 the
                // candidate, taken if the company does not have it yet; otherwise the company's
                // highest plus one stands.
                for (ds.last(); !ds.bof() && lidos < 101; ds.prior(), ++lidos) {
                    const QString codigo =
                        TirarEspacos(SomenteNumeros(ds.fieldByName("codigo").asString(), 11));
                    if (codigo.isEmpty() || codigo != TirarEspacos(ds.fieldByName("codigo").asString()))
                        continue;
                    // The lookup compares text, so the candidate needs the padding of the stored
                    // codes: 121 with a width of 5 is sought as 00121.
                    const QString candidato = ZerosEsquerda(codigo.toLongLong() + 1, larguraPadrao);
                    if (PrimeiroCampoSql("select recno from estoque where codigo=" + ColocarAspas(candidato) +
                                             " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                                         nullptr)
                            .isEmpty())
                        sugestao = codigo.toLongLong() + 1;
                    break;
                }
            }
        }
    }
    MostrarAlerta({}, 0);
    return ZerosEsquerda(sugestao, larguraPadrao);
}
