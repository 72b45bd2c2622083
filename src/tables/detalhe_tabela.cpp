/*
 * Supplies the detail grids that hang below a master row: which table holds the detail rows, how
 * they are linked, and what is checked or recalculated around a save. A static list ties each
 * master table to its detail, and the other functions branch on the same master name for their
 * queries, defaults, checks and totals. A new row must first receive its link values from the
 * master, because the checks read some of them back from the row itself. The totals are taken
 * after the rows are stored, since they are summed by the database. A kit's cost can also be
 * worked out on its own.
 */
#include "tables/detalhe_tabela.h"

#include "tables/colunas_execucao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/company_lists.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"

#include <optional>

namespace {

// Each link pair is written detail column first, master column second, which is the order the
// loops over ligacoes unpack. So {"id_pergunta", "recno"} means that the question's id_pergunta
// equals the questionnaire's recno. Swapping the two would still compile but link the wrong
// columns. An entry here is not enough for a new master: the query builder needs a branch of its
// own too.
const std::vector<DetalheTabela>& Detalhes()
{
    // Built once, on the first call, and kept until the program ends, so pointers to its elements
    // can be handed out.
    static const std::vector<DetalheTabela> lista = {
        {"pesquisaper",
         "pesquisaperdet",
         "Perguntas",
         "pergunta",
         {{"id_pergunta", "recno"}},
         {},
         {},
         "Descrição da pergunta"},
        {"estoquepreco",
         "estoquepreco",
         "Itens relacionados",
         {},
         {{"tabelacodigo", "tabelacodigo"}, {"empresa", "empresa"}}},
        {"kitprima",
         "kitprima",
         "Itens relacionados",
         {},
         {{"empresa", "empresa"}, {"codigoproduto", "codigoproduto"}}},
        {"kitprocesso",
         "kitprocesso",
         "Relação de processos",
         {},
         {{"empresa", "empresa"}, {"codigoproduto", "codigoproduto"}}},
        {"sindicatodsst",
         "sindicatodsstprg",
         "Programa",
         {},
         {{"dsst", "recno"}},
         {{.nome = "programa", .legenda = "Programa", .largura = 20},
          {.nome = "prazo", .legenda = "Prazo", .mascara = "99/99/9999", .formato = "dd/mm/yyyy"},
          {.nome = "entregue", .legenda = "Entregue", .mascara = "99/99/9999", .formato = "dd/mm/yyyy"},
          {.nome = "responsavel", .legenda = "Responsável"},
          {.nome = "contato", .legenda = "Contato"},
          {.nome = "inicio", .legenda = "Ínicio", .mascara = "99/99/9999", .formato = "dd/mm/yyyy"},
          {.nome = "fim", .legenda = "Fim", .mascara = "99/99/9999", .formato = "dd/mm/yyyy"},
          {.nome = "parecer", .legenda = "Parecer", .largura = 20},
          {.nome = "conclusao", .legenda = "Conclusão", .largura = 20}},
         {"recno", "empresa", "dsst"}},
        {"ccustop",
         "prisec",
         "Plano de Contas",
         {},
         {{"principal", "descricao"}, {"id_centroresultado", "id_centroresultado"}},
         {{.nome = "secundario", .legenda = "Plano de Contas [F3]", .largura = 30},
          {.nome = "codigocontabil", .legenda = "Código contabil", .largura = 20, .somenteLeitura = true}},
         {"recno", "principal", "id_centroresultado", "id_planoconta", "ativo"}},
    };
    return lista;
}

// A column absent from the dataset reads as empty text, so callers can ask for a column that only
// some masters have. The cast is there to call findField on a const dataset; the field is only
// read.
QString Texto(const Dataset& d, const QString& campo)
{
    const Field* f = const_cast<Dataset&>(d).findField(campo);
    return f ? f->asString() : QString();
}

// A missing column and a null both count as 0, which is why the minimum checks on price and
// quantity also refuse a cell left unfilled.
double Numero(const Dataset& d, const QString& campo)
{
    const Field* f = const_cast<Dataset&>(d).findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

// A number as the server writes it (a point before the decimals).
double NumeroSql(const std::optional<QString>& texto)
{
    return texto ? texto->toDouble() : 0;
}

// One value of the first row, or nothing.
std::optional<QString> ValorDe(Connection& c, const QString& sql)
{
    const ResultSet r = c.query(sql);
    if (r.rows.empty())
        return std::nullopt;
    // A null in a row that exists becomes empty text, not nullopt. Callers rely on this
    // difference: nullopt means that no row matched, so the result can serve as an existence test.
    return r.rows.front().at(0).value_or(QString());
}

} // namespace

// The match ignores the case of the name given but expects lower case in the list. The result is
// null for a table without a detail, and otherwise points into the static list, so the caller must
// not free it.
const DetalheTabela* DetalheDe(const QString& mestre)
{
    for (const DetalheTabela& d : Detalhes())
        if (d.mestre == mestre.toLower())
            return &d;
    return nullptr;
}

// Only the columns and the hidden columns are filled in; the rest of the description keeps its
// defaults.
DescricaoTabela ColunasDoDetalhe(const DetalheTabela& detalhe)
{
    DescricaoTabela d;
    d.colunas = detalhe.colunas;
    d.ocultas = detalhe.ocultas;
    // Columns stated in the list win over those built at run time. The health-and-safety programme
    // keeps its own set, while kitprima, which states none, takes the run-time columns and hidden
    // columns together when there are any.
    if (const std::optional<ColunasExecucao> c = ColunasExecucaoDe(detalhe.mestre); c && d.colunas.empty()) {
        d.colunas = c->colunasDetalhe;
        d.ocultas = c->ocultasDetalhe;
    }
    return d;
}

namespace {

QString SqlDetalheCompleto(const DetalheTabela& d, const Dataset& mestre, const QString& ordem);

} // namespace

// Takes the complete query and, when the detail has run-time columns, swaps only its select list.
// With the columns codigo and qtde, "select * from kitprima where ..." becomes "select codigo,qtde
// from kitprima where ...", so the filter and the order stay as built.
QString SqlDetalhe(const DetalheTabela& d, const Dataset& mestre, const QString& ordem)
{
    QString sql = SqlDetalheCompleto(d, mestre, ordem);
    // A detail built at run time reads its own columns only.
    const std::optional<ColunasExecucao> c = ColunasExecucaoDe(d.mestre);
    if (c && !c->dadosDetalhe.isEmpty()) {
        // The first lower-case " from " marks the end of the select list, so every query built
        // below must keep that spelling and the spaces around it. Aliases in the old select list
        // are dropped with it.
        const qsizetype de = sql.indexOf(QStringLiteral(" from "));
        sql = "select " + c->dadosDetalhe.join(',') + sql.mid(de);
    }
    return sql;
}

namespace {

// Each master has its own branch, and a name that matches none falls through to the accounts query
// at the end, which reads prisec.
QString SqlDetalheCompleto(const DetalheTabela& d, const Dataset& mestre, const QString& ordem)
{
    // Built before the master is known to be a kit; for the others the missing columns just read
    // as empty and the text goes unused.
    const QString empresaProduto = "codigoproduto=" + ColocarAspas(Texto(mestre, "codigoproduto")) +
                                   " and empresa=" + ColocarAspas(Texto(mestre, "empresa"));
    // The questions of a questionnaire, the programme of a health-and-safety record: the rows
    // linked to the master row, in the order asked or their own.
    if (d.mestre == "pesquisaper" || d.mestre == "sindicatodsst") {
        QStringList condicoes;
        for (const auto& [coluna, origem] : d.ligacoes)
            condicoes << coluna + "=" + ColocarAspas(Texto(mestre, origem));
        return "select * from " + d.tabela + " where " + condicoes.join(" and ") + " order by " +
               (ordem.isEmpty() ? QStringLiteral("recno") : ordem);
    }
    // Master and detail are the same table here, so codigo<>'' keeps the rows without a product
    // code out of the list of items.
    if (d.mestre == "estoquepreco")
        return "select *,descricao as descricaoestoque from estoquepreco where tabelacodigo=" +
               ColocarAspas(Texto(mestre, "tabelacodigo")) + " and codigo<>''" +
               (ordem.isEmpty() ? QString() : " order by " + ordem);
    if (d.mestre == "kitprima")
        return "select * from kitprima where " + empresaProduto +
               (ordem.isEmpty() ? QString() : " order by " + ordem);
    // Rows without a quantity are left out here, and they are also the ones deleted after a save.
    if (d.mestre == "kitprocesso")
        return "select * from kitprocesso where " + empresaProduto + " and qtde is not null" +
               (ordem.isEmpty() ? QString() : " order by " + ordem);
    // The accounts of the current centre only, ordered by an account's own code when asked:
    // the join goes through the account (secundario), never through the centre.
    const QString centro = ColocarAspas(Texto(mestre, "descricao"));
    // The account's code is read from ccustos, so ordering by it needs the join. A left join keeps
    // an account in the list even when ccustos has no row for it, and prisec.* keeps the columns
    // of ccustos out of the result.
    if (ordem.compare("codigocontabil", Qt::CaseInsensitive) == 0)
        return "select prisec.* from prisec left join ccustos on prisec.secundario=ccustos.descricao "
               "where prisec.principal=" +
               centro + " order by ccustos.codigo";
    return "select * from prisec where principal=" + centro + " order by " +
           (ordem.isEmpty() ? QStringLiteral("secundario") : ordem);
}

} // namespace

// Copies the master's values into the detail row and sets the defaults of the kit tables,
// overwriting what the row held. Columns the row lacks are skipped. An account row, for instance,
// gets its principal from the centre's descricao.
void LigarDetalhe(const DetalheTabela& d, const Dataset& mestre, Dataset& linha,
                  const QString& ultimaEmpresaBaixa)
{
    for (const auto& [coluna, origem] : d.ligacoes)
        if (Field* f = linha.findField(coluna))
            f->setValue(Texto(mestre, origem));
    // The company last used for the stock withdrawal is offered again; with none yet, the kit's
    // own company is taken.
    if (d.mestre == "kitprima")
        if (Field* f = linha.findField("empresabaixa"))
            f->setValue(PrimeiroNaoVazio(ultimaEmpresaBaixa, Texto(mestre, "empresa")));
    // Starts at the smallest quantity the check accepts; a null one would also hide the row from
    // the list.
    if (d.mestre == "kitprocesso")
        if (Field* f = linha.findField("qtde"))
            f->setValue(QStringLiteral("1"));
}

// An empty result means that the row may be saved. Checks run in order and stop at the first
// refusal, which carries the message and the column it concerns. Masters without a branch are
// accepted unchecked.
RecusaDetalhe ConferirDetalhe(Connection& c, const DetalheTabela& d, const Dataset& mestre,
                              const Dataset& linha)
{
    if (d.mestre == "ccustop") {
        // An account under a result centre is one of the chart's.
        const QString conta = Texto(linha, "secundario");
        if (conta.isEmpty())
            return {", não pode ficar em branco !!!", "secundario", false};
        if (!ValorDe(c, "select recno from ccustos where descricao=" + ColocarAspas(conta) + " limit 1"))
            return {", plano de contas [" + conta + "] não encontrado !!!", "secundario", false};
        return {};
    }
    if (d.mestre == "pesquisaper") {
        if (Texto(linha, "pergunta").trimmed().isEmpty())
            return {", descrição da pergunta não pode ficar em branco !!!", "pergunta", false};
        return {};
    }
    if (d.mestre == "estoquepreco") {
        const QString codigo = Texto(linha, "codigo");
        // The product must exist in the stock of the master's company; the same code in another
        // company does not count.
        if (!ValorDe(c, "select recno from estoque where codigo=" + ColocarAspas(codigo) +
                            " and empresa=" + ColocarAspas(Texto(mestre, "empresa")) + " limit 1"))
            return {", código de produto não encontrado, verifique !!!", "codigo"};
        if (Numero(linha, "preco") <= 0)
            return {", valor do código [" + codigo + "] não pode ser menor ou igual a zero !!!", "preco",
                    false};
        // The same code may appear once per price table. The row's own recno is excluded so that
        // saving an edited row does not collide with itself. The table code comes from the detail
        // row, so the link must already be set.
        const std::optional<QString> outro = ValorDe(
            c, "select recno from estoquepreco where tabelacodigo=" +
                   ColocarAspas(Texto(linha, "tabelacodigo")) + " and codigo=" + ColocarAspas(codigo) +
                   " and recno<>" + ColocarAspas(Texto(linha, "recno")) + " limit 1");
        if (outro)
            return {", código já [" + codigo + "] cadastrado, verifique !!!", "codigo"};
        return {};
    }
    if (d.mestre == "kitprima") {
        const QString baixa = Texto(linha, "empresabaixa");
        if (baixa.trimmed().isEmpty())
            return {", empresa baixa não pode ficar em branco, verifique !!!", "empresabaixa"};
        bool visivel = false;
        try {
            // The list is this workstation's work table on the scratch connection.
            visivel = ValorDe(QvDbGlobal().Tmp, "select descricao from " + TabelaEmpresasVisiveis() +
                                                    " where descricao=" + ColocarAspas(baixa) + " limit 1")
                          .has_value();
        } catch (const SqlError&) {
            visivel = false; // no list of this workstation: no company is visible
        }
        if (!visivel)
            return {", empresa baixa não encontrada na relação de empresas visiveis por você, verifique !!!",
                    "empresabaixa"};
        const QString codigo = Texto(linha, "codigo");
        if (codigo.trimmed().isEmpty())
            return {", código não pode ficar em branco, verifique !!!", "codigo"};
        // The material is looked up in the company the stock is taken from, not in the kit's. A
        // product that is missing and one without a type both give empty text and get the same
        // refusal.
        const QString tipo =
            ValorDe(c, "select tipoproduto from estoque where codigo=" + ColocarAspas(codigo) +
                           " and empresa=" + ColocarAspas(baixa) + " limit 1")
                .value_or(QString());
        if (tipo.isEmpty())
            return {", código não encontrado, verifique !!!", "codigo"};
        if (tipo != "Matéria Prima" && tipo != "Serviço" && tipo != "Produto")
            return {", o código escolhido não é de uma Matéria Prima / Serviço / Produto , Verifique !!!",
                    "codigo", false};
        return {};
    }
    if (d.mestre == "kitprocesso") {
        if (Numero(linha, "qtde") < 1)
            return {", quantidade não pode ser menor que 1, verifique !!!", "qtde"};
        // The check is on the activity's id, but the refusal names the atividade column. Text that
        // is not a number converts to 0 and is refused as well.
        if (Texto(linha, "id_prodativ").toLongLong() <= 0)
            return {", a atividade tem que ser preenchida, verifique !!!", "atividade"};
        return {};
    }
    return {};
}

// Adds up the materials of one kit. A row with precocusto 12.00 and qtde 2 adds 12.00, since its
// cost already covers the quantity; a row with cost 0, qtde 2 and a stock cost of 3.50 adds 7.00.
// A kit without rows gives zero.
Dinheiro CustoKit(Connection& c, const QString& codigoProduto, const QString& empresa)
{
    const ResultSet itens = c.query("select empresa,empresabaixa,codigo,qtde,precocusto from kitprima where "
                                    "codigoproduto=" +
                                    ColocarAspas(codigoProduto) + " and empresa=" + ColocarAspas(empresa));
    Dinheiro soma;
    for (const auto& linha : itens.rows) {
        const auto v = [&](int i) { return linha.at(size_t(i)).value_or(QString()); };
        const Dinheiro qtde = Dinheiro::deDouble(NumeroSql(linha.at(3)));
        const Dinheiro custo = Dinheiro::deDouble(NumeroSql(linha.at(4)));
        // The row's cost is the line's (its quantity × the material's unit cost, as the cost
        // updates of purchases and counts write it); only a row without one is worked out here.
        if (custo.positivo()) {
            soma += custo;
            continue;
        }
        // The stock cost is that of the withdrawal company, or of the kit's company when the row
        // names none. A product not found adds nothing.
        const std::optional<QString> doProduto =
            ValorDe(c, "select precocusto from estoque where codigo=" + ColocarAspas(v(2)) +
                           " and empresa=" + ColocarAspas(PrimeiroNaoVazio(v(1), v(0))) + " limit 1");
        if (doProduto)
            soma += qtde * Dinheiro::deDouble(NumeroSql(doProduto));
    }
    // Converted once, on the sum, not row by row.
    return soma.emCentavos();
}

// Run after the detail rows are stored: incomplete rows are removed first, so that the sums do not
// include them. The result is the processes' total, or -1 when there is no figure to pass on,
// which keeps it apart from a real total of 0.
double AposGravarDetalhe(Connection& c, const DetalheTabela& d, const Dataset& mestre)
{
    const QString produto = Texto(mestre, "codigoproduto");
    const QString empresa = Texto(mestre, "empresa");
    if (d.mestre == "kitprima") {
        c.execute("delete from kitprima where codigo='' or codigo is null");
        const ResultSet soma =
            c.query("select sum(precocusto) from kitprima where empresa=" + ColocarAspas(empresa) +
                    " and codigoproduto=" + ColocarAspas(produto));
        // The sum over no rows is null and becomes empty text, which is written as "0" below. The
        // total stays in the server's own text form, with no conversion on the way back.
        const QString total = soma.rows.empty() ? QString() : soma.rows.front().at(0).value_or(QString());
        // Installations whose kits keep the cost in a column get it written; the others show it
        // worked out on the master row.
        if (ExisteFieldMySql(&c, "kitprima", "custo"))
            c.execute(
                "update kitprima set custo=" + ColocarAspas(total.isEmpty() ? QStringLiteral("0") : total) +
                " where recno=" + ColocarAspas(Texto(mestre, "recno")));
        return -1;
    }
    if (d.mestre == "kitprocesso") {
        // The processes have no material code: a row is incomplete without its product or quantity.
        c.execute("delete from kitprocesso where codigoproduto='' or codigoproduto is null or qtde is null");
        // Here custo is per unit, so two processes of 10 × 3 and 5 × 1 give 35. With no rows left
        // the null sum reads as 0.
        const ResultSet soma =
            c.query("select sum(custo*qtde) from kitprocesso where codigoproduto=" + ColocarAspas(produto) +
                    " and empresa=" + ColocarAspas(empresa));
        return soma.rows.empty() ? 0 : NumeroSql(soma.rows.front().at(0));
    }
    return -1;
}
