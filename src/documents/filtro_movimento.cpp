/*
 * Turns the fields of the filter panel into the SQL text of the document list.
 * MontarFiltroMovimento gathers the header conditions in one list and keeps at most one item-level
 * select, which already has its own `where`. ConsultaMovimento starts from that select, or from a
 * plain one by type, and appends the conditions, the alternative, the order and the limit in that
 * sequence. FiltroCancelado yields the same structure with at most a date condition, and
 * ColunaOrdemPadrao gives a column name that can serve as `ordem`.
 */
#include "documents/filtro_movimento.h"

#include "core/db/busca_sql.h"
#include "core/db/record_utilities.h"
#include "core/text/conversoes.h"

#include <QStringList>

namespace {

// Takes each condition together with its description, so a header field does not filter without
// being told to the user.
struct Acumulador
{
    QStringList condicoes;
    QStringList descricao;
    void add(const QString& condicao, const QString& rotulo, const QString& valor)
    {
        condicoes << condicao;
        descricao << rotulo + ": " + valor;
    }
};

} // namespace

FiltroMovimento MontarFiltroMovimento(const CamposFiltroMovimento& c, const QString& t, const QString& d,
                                      const QString& tipo)
{
    Acumulador a;
    // With `aparar` false the typed spaces count: " Ana" is searched with its space, and a lone
    // space is still a criterion. An empty field adds nothing.
    auto comeca = [&](const QString& valor, const QString& coluna, const QString& rotulo, bool aparar) {
        const QString v = aparar ? valor.trimmed() : valor;
        if (!v.isEmpty())
            a.add(t + "." + coluna + " like " + PadraoComecaCom(v), rotulo, v);
    };
    comeca(c.documento, "Numero", "Documento", true);
    if (!c.maquina.trimmed().isEmpty())
        a.add(t + ".maquina=" + ColocarAspas(c.maquina.trimmed()), "Máquina", c.maquina.trimmed());
    if (!c.recno.trimmed().isEmpty())
        a.add(t + ".recno=" + ColocarAspas(c.recno.trimmed()), "Registro", c.recno.trimmed());
    comeca(c.notaFiscal, "NF", "Nota Fiscal", true);
    // A text for which DataSql answers "null" is left out of both the condition and the
    // description; compared with null, the column would match no row and the list would come out
    // empty.
    auto data = [&](const QString& valor, const QString& condicao, const QString& rotulo) {
        if (!valor.trimmed().isEmpty() && DataSql(valor) != "null")
            a.add(t + condicao + DataSql(valor), rotulo, valor);
    };
    data(c.inicio, ".Data>=", "Data início");
    data(c.fim, ".Data<=", "Data fim");
    data(c.retornoInicio, ".Dataretorno>=", "Retorno início");
    data(c.retornoFim, ".Dataretorno<=", "Retorno fim");
    comeca(c.cliFor, "Cliente", "Nome do Cliente / Fornecedor", false);
    comeca(c.funcionario, "Vendedor", "Funcionário", false);
    comeca(c.empresa, "Empresa", "Empresa", false);
    comeca(c.placa, "Placa", "Objeto", false);
    // The leading % lets anything stand before the typed text, so it need not be how the
    // observation begins.
    if (!c.obs.isEmpty())
        a.add(t + ".Observacao like " + "'%" + PadraoSemAspas(c.obs) + "'", "Descrição Livre", c.obs);
    comeca(c.operador, "Operador", "Nome Usuário", false);
    comeca(c.modelo, "modelo", "Modelo NF", false);
    comeca(c.natureza, "natureza", "Natureza", false);

    FiltroMovimento filtro;
    const QString tipoSql = ColocarAspas(tipo);
    // `distinct` because a join below can meet several items of one document, which would
    // otherwise be listed once for each of them.
    const QString selecao = "select distinct " + t + ".* from " + t;
    // Replaces the select but adds nothing to `a.condicoes`: the criterion sits in the select's
    // own `where`, and ConsultaMovimento still appends the header conditions to it.
    auto consulta = [&](const QString& sql, const QString& rotulo, const QString& valor) {
        filtro.consulta = sql;
        a.descricao << rotulo + ": " + valor;
    };
    auto itens = [&](const QString& condicaoItem, const QString& rotulo, const QString& valor) {
        consulta(selecao + " inner join " + d + " on " + d + ".empresa=" + t + ".empresa and " + d +
                     ".numero=" + t + ".numero where " + condicaoItem + " and " + t + ".tipo=" + tipoSql,
                 rotulo, valor);
    };
    // At most one item-level criterion: a later field replaces an earlier one.
    if (!c.atividadePotencial.trimmed().isEmpty())
        consulta(selecao + " inner join clipot on " + t +
                     ".cliente=clipot.fantasia where clipot.atividade like " +
                     PadraoComecaCom(c.atividadePotencial.trimmed()) + " and " + t + ".tipo=" + tipoSql,
                 "Atividade Cliente Potencial", c.atividadePotencial.trimmed());
    const QString extras[] = {c.extra1, c.extra2, c.extra3};
    for (int n = 0; n < 3; ++n)
        if (!extras[n].trimmed().isEmpty()) {
            // The index gives the column: n = 0 reads `extra1`. With extra1 and extra3 both
            // filled, the loop ends with the select for extra3.
            const QString extra = d + ".extra" + QString::number(n + 1);
            consulta(selecao + " inner join " + d + " on " + extra + "=" + ColocarAspas(extras[n].trimmed()) +
                         " and " + d + ".empresa=" + t + ".empresa where " + t + ".numero=" + d +
                         ".numero and (" + t + ".maquina=" + d + ".maquina or " + t +
                         ".maquina is null) and " + t + ".tipo=" + tipoSql,
                     "extra" + QString::number(n + 1), extras[n].trimmed());
        }
    if (!c.codigoProduto.trimmed().isEmpty())
        itens(d + ".codigo like " + PadraoComecaCom(c.codigoProduto.trimmed()), "Código Interno Produto",
              c.codigoProduto.trimmed());
    if (!c.descricaoProduto.trimmed().isEmpty())
        itens(d + ".descricao like " + PadraoComecaCom(c.descricaoProduto.trimmed()), "Descrição resumida",
              c.descricaoProduto.trimmed());
    if (!c.descricaoDetalhada.trimmed().isEmpty())
        itens(d + ".detalhada like " + "'%" + PadraoSemAspas(c.descricaoDetalhada.trimmed()) + "'",
              "Descrição detalhada", c.descricaoDetalhada.trimmed());
    if (!c.codigoFabrica.trimmed().isEmpty())
        itens(d + ".codigofornecedor=" + ColocarAspas(c.codigoFabrica.trimmed()), "Código Fábrica Produto",
              c.codigoFabrica.trimmed());
    if (!c.dataDevolucaoConsignacao.trimmed().isEmpty() && DataHoraSql(c.dataDevolucaoConsignacao) != "null")
        itens(d + ".TerminoServico=" + DataHoraSql(c.dataDevolucaoConsignacao), "Data Devolução Consignação",
              c.dataDevolucaoConsignacao.trimmed());
    if (!c.serial.trimmed().isEmpty()) {
        // A serial belongs to one document whatever its type: the query carries no type.
        const QString series = tipo == "1" ? "serievn" : "seriecp";
        consulta(selecao + " inner join " + series + " on " + t + ".numero=" + series + ".numero where " +
                     series + ".codigobarra=" + ColocarAspas(c.serial.trimmed()),
                 tipo == "1" ? "Serial da Venda" : "Serial da Compra", c.serial.trimmed());
    }
    filtro.condicao = a.condicoes.join(" and ");
    filtro.descricao = a.descricao.join("; ");
    return filtro;
}

QString ConsultaMovimento(const FiltroMovimento& filtro, const QString& tabela, const QString& tipo,
                          const QString& alternativo, const QString& ordem, bool decrescente, int limite)
{
    // The column name goes into the SQL unquoted, so a name that NomeSqlValido refuses gives way
    // to `data`.
    const QString coluna = NomeSqlValido(ordem) ? ordem : QString("data");
    QString sql;
    // Both selects already carry a `where`, which is why the conditions can follow with a plain
    // "and".
    if (!filtro.consulta.isEmpty())
        sql = filtro.consulta + (filtro.condicao.isEmpty() ? QString() : " and " + filtro.condicao);
    else
        sql = "select * from " + tabela + " where Tipo=" + ColocarAspas(tipo) +
              (filtro.condicao.isEmpty() ? QString() : " and " + filtro.condicao);
    // `and` binds tighter than `or`, so the alternative's rows enter whatever the type and the
    // conditions before it say; the parentheses keep the alternative together as one term.
    if (!alternativo.isEmpty())
        sql += " or (" + alternativo + ")";
    sql += " order by " + tabela + "." + coluna + (decrescente ? " desc" : "");
    // Documents that tie on the order column (a day's sales) follow the order they were entered
    // in, so that the short list always holds the same ones.
    if (coluna.compare("recno", Qt::CaseInsensitive) != 0)
        sql += ", " + tabela + ".recno" + (decrescente ? " desc" : "");
    // For `venda` ordered by `data`, descending, with a limit of 50, the query ends in "order by
    // venda.data desc, venda.recno desc limit 0,50". A limit of zero or less sets no bound.
    if (limite > 0)
        sql += " limit 0," + QString::number(limite);
    return sql;
}

QString ColunaOrdemPadrao(const QString& tipoOrdenacao)
{
    const QString valor = tipoOrdenacao.trimmed();
    const qsizetype fim = valor.indexOf(']');
    // For "[Data] (Decrescente)" `fim` is 5 and mid(1, 4) gives "Data", the caption handed to
    // CampoDaEtiqueta. Without a closing bracket indexOf gives -1, and the default column is used.
    const QString coluna =
        valor.startsWith('[') && fim > 0 ? CampoDaEtiqueta(valor.mid(1, fim - 1)) : QString();
    return coluna.isEmpty() ? QStringLiteral("data") : coluna;
}

FiltroMovimento FiltroCancelado(const QString& tabela, bool retroativo, const QString& hoje)
{
    FiltroMovimento filtro;
    // `consulta` stays empty, so ConsultaMovimento falls back to its plain select by type; with
    // `retroativo` the condition is empty too and the type alone filters.
    if (!retroativo)
        filtro.condicao = tabela + ".Data>=" + DataSql(hoje);
    return filtro;
}
