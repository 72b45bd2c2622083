/*
 * Builds the SQL behind the document list in two steps. MontarFiltroMovimento turns the filled-in
 * fields into header conditions with a readable label each, and a product field into a whole
 * select joined to the items. ConsultaMovimento then picks the base select and appends the
 * conditions, the extra documents, the order and the row limit. Both base selects already have a
 * "where", which is why the conditions can be joined to either with " and ".
 */
#include "documents/posting/filtro_movimento.h"

#include "core/db/busca_sql.h"
#include "core/text/conversoes.h"

#include <QStringList>

namespace {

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
    // Names are passed untrimmed, so a space typed around one is part of the search and a lone
    // space counts as a criterion.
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
    // A text that DataSql turns into null adds neither condition nor label; a comparison with null
    // would match no row and empty the list.
    if (!c.inicio.trimmed().isEmpty() && DataSql(c.inicio) != "null")
        a.add(t + ".Data>=" + DataSql(c.inicio), "Data início", c.inicio);
    if (!c.fim.trimmed().isEmpty() && DataSql(c.fim) != "null")
        a.add(t + ".Data<=" + DataSql(c.fim), "Data fim", c.fim);
    comeca(c.cliFor, "Cliente", "Nome do Cliente / Fornecedor", false);
    comeca(c.funcionario, "Vendedor", "Funcionário", false);
    comeca(c.empresa, "Empresa", "Empresa", false);
    comeca(c.placa, "Placa", "Objeto", false);
    // The leading % finds the text beyond the start of the column too, unlike the fields that go
    // through comeca.
    if (!c.obs.isEmpty())
        a.add(t + ".Observacao like " + "'%" + PadraoSemAspas(c.obs) + "'", "Descrição Livre", c.obs);
    comeca(c.operador, "Operador", "Nome Usuário", false);
    comeca(c.modelo, "modelo", "Modelo NF", false);
    comeca(c.natureza, "natureza", "Natureza", false);

    FiltroMovimento filtro;
    const QString tipoSql = ColocarAspas(tipo);
    // The distinct lists a document once, however many of its items match. The type is tested here
    // because this select replaces the one in ConsultaMovimento that tests it.
    auto itens = [&](const QString& condicaoItem, const QString& rotulo, const QString& valor) {
        filtro.consulta = "select distinct " + t + ".* from " + t + " inner join " + d + " on " + d +
                          ".empresa=" + t + ".empresa and " + d + ".numero=" + t + ".numero where " +
                          condicaoItem + " and " + t + ".tipo=" + tipoSql;
        a.descricao << rotulo + ": " + valor;
    };
    // At most one item-level criterion: a later field replaces an earlier one.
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
    filtro.condicao = a.condicoes.join(" and ");
    filtro.descricao = a.descricao.join("; ");
    return filtro;
}

QString ConsultaMovimento(const FiltroMovimento& filtro, const QString& tabela, const QString& tipo,
                          const QString& alternativo, const QString& ordem, bool decrescente, int limite)
{
    // The order column goes into the SQL as a bare name, not a quoted value, so a name that
    // NomeSqlValido rejects gives way to data.
    const QString coluna = NomeSqlValido(ordem) ? ordem : QString("data");
    QString sql;
    if (!filtro.consulta.isEmpty())
        sql = filtro.consulta + (filtro.condicao.isEmpty() ? QString() : " and " + filtro.condicao);
    else
        sql = "select * from " + tabela + " where Tipo=" + ColocarAspas(tipo) +
              (filtro.condicao.isEmpty() ? QString() : " and " + filtro.condicao);
    // In SQL "and" binds tighter than "or", so these documents are listed even when they fail the
    // filter.
    if (!alternativo.isEmpty())
        sql += " or (" + alternativo + ")";
    // The column is qualified because the joined select reads two tables that share names such as
    // numero and empresa.
    sql += " order by " + tabela + "." + coluna + (decrescente ? " desc" : "");
    if (limite > 0)
        sql += " limit 0," + QString::number(limite);
    return sql;
}
