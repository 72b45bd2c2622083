/*
 * Turns the typed report filter into an SQL condition, reads the matching `caixa` rows and groups
 * them in memory by payment form. The two work tables are then emptied and refilled with the
 * totals and the listed rows. Both tables carry the same group text in `Descricao`, which is what
 * ties a listed row to its total. Reading and grouping finish before the transaction opens, so it
 * covers only the deletes and inserts.
 */
#include "till/recebimento_detalhado.h"

#include "till/sql_caixa.h"

#include "core/db/machine_tables.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDate>
#include <QHash>
#include <vector>

namespace {

QString TabelaRecebimentoDaMaquina(const QString& palavra)
{
    const QString nome = NomeTabelaMaquina(palavra);
    return nome.isEmpty() ? palavra + CodigoMaquina.toLower() : nome;
}

} // namespace

QDate DiaRelatorioCaixa(const QString& texto)
{
    // Only the first 10 characters count: "05/03/2024 14:30" gives 5 March 2024, while
    // "31/02/2024" gives an invalid date.
    return QDate::fromString(texto.trimmed().left(10), "dd/MM/yyyy");
}

CondicaoRelatorioCaixa MontarCondicaoRelatorioCaixa(const FiltroRelatorioCaixa& f)
{
    CondicaoRelatorioCaixa c;
    // Puts " and " only between conditions, so the first filter filled in starts the text; the
    // summary parts need no separator because each brings its own parentheses.
    const auto juntar = [&c](const QString& condicao, const QString& resumo) {
        if (!c.condicao.isEmpty())
            c.condicao += " and ";
        c.condicao += condicao;
        c.resumo += resumo;
    };
    if (!f.inicio.isEmpty())
        juntar("dataemissao>=" + DiaSql(DiaRelatorioCaixa(f.inicio)), "(data>=" + f.inicio + ")");
    if (!f.fim.isEmpty())
        juntar("dataemissao<=" + DiaSql(DiaRelatorioCaixa(f.fim)), "(data<=" + f.fim + ")");
    if (!f.empresa.isEmpty())
        juntar("empresa=" + ColocarAspas(f.empresa), "(Empresa=" + f.empresa + ")");
    if (!f.caixa.isEmpty())
        juntar("NumeroCaixa=" + ColocarAspas(f.caixa), "(Caixa=" + f.caixa + ")");
    if (!f.operador.isEmpty())
        juntar("Operador=" + ColocarAspas(f.operador), "(Caixa=" + f.operador + ")");
    if (!c.condicao.isEmpty())
        c.condicao += " and ";
    // Added outside `juntar`, so it stays out of the printed summary. It also keeps the condition
    // from ever being empty, which lets the caller put it straight after "where".
    c.condicao += "formapagamento<>" + ColocarAspas("( - ) Troco");
    return c;
}

QString TabelaGruposRecebimento()
{
    return TabelaRecebimentoDaMaquina("tempmovitot");
}

QString TabelaLancamentosRecebimento()
{
    return TabelaRecebimentoDaMaquina("tempmoviment");
}

int PreencherRecebimentoDetalhado(const FiltroRelatorioCaixa& filtro, Connection& trabalho,
                                  const ProgressoRelatorio& progresso)
{
    const QString grupos = TabelaGruposRecebimento();
    const QString lancamentos = TabelaLancamentosRecebimento();
    // Makes a missing work table; the rows go below, in one unit.
    LimparTabela(grupos, "Tmp");
    LimparTabela(lancamentos, "Tmp");

    const auto caixa =
        LinhasTill("select Documento,FormaPagamento,Vendedor,DataEmissao,Cliente,Valor,Desconto from caixa "
                   "where " +
                   MontarCondicaoRelatorioCaixa(filtro).condicao);
    std::vector<std::pair<QString, double>> somas;
    // Maps the normalised form to an index in `somas`; an index stays valid when the vector grows,
    // and the vector keeps the groups in first-seen order.
    QHash<QString, size_t> posicao;
    QStringList linhas;
    const int total = int(caixa.size());
    int lidas = 0;
    for (const QStringList& r : caixa) {
        AvancarProgresso(progresso, 1, ++lidas, total);
        const QString& documento = r.at(0);
        const QString& forma = r.at(1);
        if (documento.startsWith("CV -"))
            continue;
        QString chave, nome = r.at(4), grupo = documento;
        if (!forma.startsWith('(')) {
            chave = forma;
        } else if (forma.left(5) == "( + )" || forma.left(5) == "( - )") {
            // A tagged row keeps its payment form in `Vendedor`: with "( + ) Reforço" and
            // "DINHEIRO", the row is grouped under "DINHEIRO" and named "( + ) Reforço".
            chave = r.at(2);
            nome = forma;
            grupo = documento.left(8);
        } else {
            continue; // an exchange or another marked row
        }
        const double valor = r.at(5).toDouble();
        // The group is found as its work table finds it: a form written in other letters, accents
        // or with blanks after it is the same group, under the text of its first row, and its
        // rows carry that text, which the listing matches them by.
        if (const auto it = posicao.constFind(ChaveDoTexto(chave)); it != posicao.constEnd()) {
            // `Valor` is added with its stored sign, whatever the marker: 10 under "Dinheiro"
            // followed by 5 under "DINHEIRO" leaves one group "Dinheiro" with 15.
            somas[*it].second += valor;
            chave = somas[*it].first;
        } else {
            posicao.insert(ChaveDoTexto(chave), somas.size());
            somas.emplace_back(chave, valor);
        }
        // The values follow the column order of the insert into `lancamentos` below; change both
        // together.
        linhas << "(" + ColocarAspas(chave) + "," + (r.at(3).isEmpty() ? "null" : ColocarAspas(r.at(3))) +
                      "," + ColocarAspas(nome) + "," + ColocarAspas(grupo) + "," + ValorSql(valor) + "," +
                      ValorSql(r.at(6).toDouble()) + ")";
    }

    Transaction unidade(trabalho);
    trabalho.execute("delete from " + grupos);
    trabalho.execute("delete from " + lancamentos);
    QStringList valoresGrupos;
    for (const auto& [chave, soma] : somas)
        valoresGrupos << "(" + ColocarAspas(chave) + "," + ValorSql(soma) + ")";
    // With no groups the insert would have an empty values list, which is invalid SQL; the deletes
    // still stand, leaving both tables empty.
    if (!valoresGrupos.isEmpty())
        trabalho.execute("insert into " + grupos + " (Descricao,ValorEntrada) values " +
                         valoresGrupos.join(','));
    // Each statement carries at most 500 rows: 1200 rows go as 500, 500 and 200, and none runs
    // when the list is empty.
    for (qsizetype i = 0; i < linhas.size(); i += 500)
        trabalho.execute("insert into " + lancamentos +
                         " (Descricao,Data,Nome,Grupo,ValorSaida,Desconto) values " +
                         linhas.mid(i, 500).join(','));
    unidade.commit();
    return int(linhas.size());
}
