/*
 * Turns the filter panel into SQL conditions plus a readable description, and builds the order
 * list's query, title and profit figures. MontarFiltroProducao sorts the conditions into three
 * groups: order header, raw materials and process steps. CondicaoListaProducao adds the view's
 * type to the header group, and SqlListaProducao takes the result together with the raw material
 * group. Typed values enter the SQL quoted, as a pattern, or reduced to a date or number.
 * CustosSqlProducao supplies one cost expression to both the negative-profit filter and
 * CalcularLucroOrdem, so the two agree on what an order costs.
 */
#include "production/filtro_producao.h"

#include "core/db/busca_sql.h"
#include "core/text/conversoes.h"

#include <QStringList>
#include <stdexcept>

namespace {

// The conditions and their description as the panel's fields are read.
class MontagemFiltro
{
public:
    // A condition without a description still filters but is not shown to the user, as with the
    // view's type and the title.
    void condicao(const QString& sql, const QString& descricao = {})
    {
        partes << sql;
        if (!descricao.isEmpty())
            texto += descricao;
    }
    QStringList partes;
    QString texto;
};

bool PreenchidoFiltro(const QString& t)
{
    return !t.trimmed().isEmpty();
}

// Matches the text anywhere in the column, so 45 also finds 1450. Wildcards in the typed text are
// escaped before the outer ones are added.
QString ContemFiltro(const QString& t)
{
    return ColocarAspas("%" + EscaparCuringas(t) + "%");
}

// Dates typed "dd/mm/yyyy" (or with a time); an unreadable one compares with nothing.
QString DataFiltro(const QString& t, bool comHora)
{
    // Runs of spaces collapse to one, since the formats below expect a single space between date
    // and time.
    const QString s = t.simplified();
    if (comHora)
        for (const char* formato : {"dd/MM/yyyy hh:mm", "dd/MM/yy hh:mm", "dd/MM/yyyy"}) {
            // A day typed without a time fits the last format and becomes midnight of that day.
            QDateTime d = QDateTime::fromString(s, formato);
            if (d.isValid()) {
                // Only the two-digit-year format contains "/yy " with its space. Qt places such
                // years in the 1900s, so those before 1950 move up a century: 25 becomes 2025,
                // while 60 stays 1960.
                if (QString(formato).contains("/yy ") && d.date().year() < 1950)
                    d = d.addYears(100);
                return ColocarAspas(d.toString("yyyy-MM-dd hh:mm:ss"));
            }
        }
    const QDate d = QDate::fromString(s.left(10), "dd/MM/yyyy");
    // The unquoted null makes the comparison true for no row, so a mistyped date empties the list
    // instead of dropping the bound.
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// The record number is the text's leading number, as the server reads a quoted text against a
// number column; only that number reaches the statement.
QString RegistroFiltro(const QString& t)
{
    const QString s = t.trimmed();
    // Stopping at ten digits keeps the number well within 64 bits. "12abc" gives 12, and text that
    // does not start with a digit gives 0.
    int n = 0;
    while (n < s.size() && n < 10 && s.at(n).isDigit())
        ++n;
    return n == 0 ? QStringLiteral("0") : QString::number(s.left(n).toLongLong());
}

// `cabecalho` is the table name in the outer query, to which both subqueries are tied by company
// and number. Each sum falls back to 0, because a null from an order without materials or steps
// would make the whole cost null. The result is a bare a+b, so a caller that subtracts it must
// wrap it in parentheses, as SqlListaProducao does.
QString CustosSqlProducao(const TabelasProducao& t, const QString& cabecalho)
{
    return "(select coalesce(sum(m.total),0) from " + t.matprima + " m where m.empresa=" + cabecalho +
           ".empresa and m.numero=" + cabecalho + ".numero)+(select coalesce(sum(s.custo),0) from " +
           t.processo + " s where s.empresa=" + cabecalho + ".empresa and s.numero=" + cabecalho + ".numero)";
}

} // namespace

// Any view other than quotes and production gets the cancelled type.
QString CondicaoTipoProducao(VisaoProducao visao, const QString& tabela)
{
    const QString codigo = visao == VisaoProducao::Orcamento  ? TipoOrcamentoProducao
                           : visao == VisaoProducao::Producao ? TipoOrdemProducao
                                                              : TipoProducaoCancelada;
    return "(" + tabela + ".Tipo=" + ColocarAspas(codigo) + ")";
}

CondicoesProducao MontarFiltroProducao(const FiltroProducao& f, VisaoProducao visao, const QString& t,
                                       const QDate& hoje)
{
    MontagemFiltro m;
    if (visao == VisaoProducao::Orcamento)
        m.condicao(t + ".Tipo='3'");
    else if (visao == VisaoProducao::Producao)
        m.condicao("(" + t + ".Tipo='Z' or " + t + ".Tipo='Y')");
    // Matches the start of the column. With an empty `nome` the condition is left out of the
    // description.
    auto prefixo = [&](const QString& valor, const QString& coluna, const QString& nome) {
        // A list's blank entry chooses nothing.
        if (PreenchidoFiltro(valor))
            m.condicao(t + "." + coluna + " like " + PadraoComecaCom(valor),
                       nome.isEmpty() ? QString() : "(" + nome + "=" + valor + ")");
    };
    if (PreenchidoFiltro(f.documento))
        m.condicao(t + ".Numero like " + ContemFiltro(f.documento.trimmed()), "(Numero=" + f.documento + ")");
    if (PreenchidoFiltro(f.registro))
        m.condicao(t + ".recno=" + RegistroFiltro(f.registro), "(Registro=" + f.registro + ")");
    if (PreenchidoFiltro(f.orcamento))
        prefixo(f.orcamento.trimmed(), "orcamentoorigem", "Orçamento");
    if (PreenchidoFiltro(f.objeto))
        prefixo(f.objeto.trimmed(), "placa", "Objeto");
    // An order is open when its conclusion is empty or null. The parentheses matter: the text is
    // joined to others with "and", and a bare "or" would let null rows past the remaining
    // conditions.
    const QString aberta = "(" + t + ".Conclusao='' or " + t + ".Conclusao is null)";
    // Late means due strictly before `hoje` and still open; an order due today is not late yet.
    if (f.atraso)
        m.condicao(t + ".PrazoEntrega<" + ColocarAspas(hoje.toString("yyyy-MM-dd")) + " and " + aberta,
                   "(Em atraso)");
    if (f.naoConcluida)
        m.condicao(aberta, "(Não Concluída)");
    if (PreenchidoFiltro(f.emissaoInicio))
        m.condicao(t + ".Data>=" + DataFiltro(f.emissaoInicio, false), "(Data>=" + f.emissaoInicio + ")");
    if (PreenchidoFiltro(f.emissaoFim))
        m.condicao(t + ".Data<=" + DataFiltro(f.emissaoFim, false), "(Data<=" + f.emissaoFim + ")");
    prefixo(f.cliente, "Cliente", "Cliente");
    prefixo(f.titulo, "titulo", {});
    prefixo(f.destino, "Destino", "Destino");
    prefixo(f.funcionario, "Vendedor", "Vendedor");
    prefixo(f.empresa, "Empresa", "Empresa");
    prefixo(f.notaFiscal, "NF", "Nota Fiscal");
    prefixo(f.responsavel, "Responsavel", "Responsavel");
    prefixo(f.ocorrencia, "Ocorrencia", "Ocorrencia");
    if (PreenchidoFiltro(f.prazoInicio))
        m.condicao(t + ".PrazoEntrega>=" + DataFiltro(f.prazoInicio, false),
                   "(Prazo>=" + f.prazoInicio + ")");
    if (PreenchidoFiltro(f.prazoFim))
        m.condicao(t + ".PrazoEntrega<=" + DataFiltro(f.prazoFim, false), "(Prazo<=" + f.prazoFim + ")");
    if (PreenchidoFiltro(f.conclusaoInicio))
        m.condicao(t + ".Conclusao>=" + DataFiltro(f.conclusaoInicio, true),
                   "(Conclusão>=" + f.conclusaoInicio + ")");
    if (PreenchidoFiltro(f.conclusaoFim))
        m.condicao(t + ".Conclusao<=" + DataFiltro(f.conclusaoFim, true),
                   "(Conclusão<=" + f.conclusaoFim + ")");

    // Kept apart from the header conditions because these name the joined table `matprima`.
    // SqlListaProducao adds that join only when this group is not empty.
    MontagemFiltro materia;
    if (!f.codigoMateriaPrima.isEmpty())
        materia.condicao(" matprima.codigo like " + PadraoComecaCom(f.codigoMateriaPrima),
                         "(Cod Mat Prima=" + f.codigoMateriaPrima + ")");
    // A missing date, or one before 1859, is pending; any recorded date counts as finished, since
    // "is not null" already covers the far-future test. A situation that is neither adds no
    // condition.
    if (f.materiaPrima == FiltroProducao::Situacao::Pendente)
        materia.condicao("( matprima.dataconclusao < '1859-04-12 17:00' or matprima.dataconclusao is null)",
                         "(Pendente)");
    else if (f.materiaPrima == FiltroProducao::Situacao::Concluido)
        materia.condicao(
            "( matprima.dataconclusao > '3000-04-12 17:00' or matprima.dataconclusao is not null)",
            "(Concluído)");

    // These columns carry no table prefix, and SqlListaProducao takes no process condition, so
    // this group does not narrow the order list.
    MontagemFiltro processo;
    if (f.processo == FiltroProducao::Situacao::Pendente)
        processo.condicao("( Fim < '1859-04-12 17:00' or Fim is null)", "(Pendente)");
    else if (f.processo == FiltroProducao::Situacao::Concluido)
        processo.condicao("( Fim > '3000-04-12 17:00' or Fim is not null)", "(Concluído)");
    if (!f.atividade.isEmpty())
        processo.condicao(" Atividade like " + PadraoComecaCom(f.atividade),
                          "(Atividade=" + f.atividade + ")");
    if (!f.maquina.isEmpty())
        processo.condicao(" Maquina like " + PadraoComecaCom(f.maquina), "(Maquina=" + f.maquina + ")");
    if (!f.operador.isEmpty())
        processo.condicao(" Operador like " + PadraoComecaCom(f.operador), "(Operador=" + f.operador + ")");

    CondicoesProducao c;
    c.filtro = m.partes.join(" and ");
    c.materiaPrima = materia.partes.join(" and ");
    c.processo = processo.partes.join(" and ");
    c.descricao = m.texto + materia.texto + processo.texto;
    // In the quote and production views the type condition added at the top keeps `filtro` from
    // being empty, so this text can only appear in another view.
    if (c.filtro.isEmpty())
        c.descricao = "Todo o Arquivo";
    return c;
}

QString CondicaoListaProducao(VisaoProducao visao, const QString& tabela, const CondicoesProducao& c)
{
    const QString tipo = CondicaoTipoProducao(visao, tabela);
    // Joined with "and", the view's single type code can only narrow the "Z or Y" that
    // MontarFiltroProducao puts in the filter.
    return c.filtro.isEmpty() ? tipo : tipo + " and " + c.filtro;
}

QString SqlListaProducao(const TabelasProducao& t, const QString& condicaoLista,
                         const QString& condicaoMateria, const QString& ordem, const FiltroProducao& f)
{
    // The column goes into "order by" as a bare name, which quoting as a value cannot protect, so
    // anything that is not a valid name throws. A dot is refused too, because the table name is
    // put in front below.
    if (!NomeSqlValido(ordem) || ordem.contains('.'))
        throw std::invalid_argument("ordem inválida: " + ordem.toStdString());
    const QString p = t.producao;
    QStringList condicoes;
    if (!condicaoLista.isEmpty())
        condicoes << condicaoLista;
    // The join below yields one row per matching raw material, so without "distinct" an order with
    // three of them would be listed three times.
    QString sql = "select distinct " + p + ".* from " + p;
    if (!condicaoMateria.isEmpty()) {
        // The view's raw materials (an archived order's are in the archive), under the active
        // table's name, which the conditions name.
        sql += " inner join " + t.matprima + " matprima on " + p + ".numero=matprima.numero";
        condicoes << condicaoMateria;
    }
    // Each order's own profit, from its raw materials and process steps.
    if (f.lucroNegativo)
        condicoes << "(" + p + ".Total-(" + CustosSqlProducao(t, p) + "))<0";
    if (!condicoes.isEmpty())
        sql += " where " + condicoes.join(" and ");
    // The limit follows the sort, so the 50 rows kept are the first in the chosen order.
    sql += " order by " + p + "." + ordem + (f.decrescente ? " desc " : "") +
           (f.limitar50 ? " limit 0,50 " : "");
    return sql;
}

QString TituloListaProducao(VisaoProducao visao, bool historico, int linhas, bool limitar50)
{
    // `historico` changes the title only in the production view.
    QString titulo = visao != VisaoProducao::Producao ? QStringLiteral("Orçamento")
                     : historico                      ? QStringLiteral("Ordem de Produção Histórico")
                                                      : QStringLiteral("Ordem de Produção");
    titulo += " Qtde=( " + QString::number(linhas) + " )";
    if (limitar50)
        titulo += "(Exibido 50 registros use filtro)";
    return titulo;
}

// The caller supplies `total`; only the costs are read from the database. A total of 1000 with
// costs of 750 gives a profit of 250 and 25 percent, and costs above the total make both negative.
LucroOrdem CalcularLucroOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero,
                              double total)
{
    LucroOrdem l;
    const QString p = db.tabelas().producao;
    l.custos = db.Valor("select " + CustosSqlProducao(db.tabelas(), p) + " from " + p + " where " + p +
                        ".empresa=" + ColocarAspas(empresa) + " and " + p +
                        ".numero=" + ColocarAspas(numero) + " limit 1")
                   .toDouble();
    l.lucro = total - l.custos;
    // The percentage is relative to the total, not the cost; a total of 0 or less answers 0 and
    // avoids the division.
    l.percentual = total > 0 ? l.lucro / total * 100 : 0;
    return l;
}
