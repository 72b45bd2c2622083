/*
 * Turns the filter panel's criteria into SQL text and a readable title, without running any
 * statement. MontarFiltroProduto settles the two special modes first, then checks the price
 * bounds, and only then feeds a Montagem, which collects conditions and captions side by side.
 * SqlListaProdutos wraps the collected condition into the list statement, and SqlEmpresasVisiveis
 * can narrow a finished statement to some companies. Typed values pass through the quoting and
 * conversion helpers, while order columns are inserted as they stand and so must be column names.
 */
#include "products/registry/filtro_produto.h"

#include "registries/cadastro_regras.h"

#include "core/text/conversoes.h"

// The texts are compared exactly, case and blanks included, so "diferente" in small letters also
// ends as ComecandoCom.
MetodoFiltro MetodoFiltroPorTexto(const QString& texto)
{
    if (texto == "Em Qualquer Parte")
        return MetodoFiltro::EmQualquerParte;
    if (texto == "Exatamente Igual")
        return MetodoFiltro::ExatamenteIgual;
    if (texto == "Diferente")
        return MetodoFiltro::Diferente;
    return MetodoFiltro::ComecandoCom;
}

// `condicao` is either empty or brings its own " where ", the form Montagem::condicao returns.
QString SqlListaProdutos(const QString& condicao, const QString& campoOrdem)
{
    return "select * from estoque " + condicao + " order by " + campoOrdem;
}

// Splits the statement at its order and at its first "where", then joins the company condition in
// between. "select * from estoque where a=1 or b=2 order by codigo" becomes "... where (a=1 or
// b=2) and estoque.empresa in (...) order by codigo"; without the parentheses the "and" would bind
// to b=2 alone and a=1 would let other companies through.
QString SqlEmpresasVisiveis(const QString& sql, const QStringList& visiveis, const QStringList& grupo)
{
    // Only the sizes are compared, so `visiveis` has to be a subset of `grupo` without repeated
    // names.
    if (visiveis.size() == grupo.size())
        return sql;
    QStringList aspas;
    for (const QString& empresa : visiveis)
        aspas << ColocarAspas(empresa);
    // With no visible company the condition is one that is never true, giving an empty list; "in
    // ()" would not be a valid statement in common SQL dialects.
    const QString empresas = aspas.isEmpty() ? "1=0" : "estoque.empresa in (" + aspas.join(',') + ")";
    // Typed values stand after the statement's own "where" and before its own "order by".
    qsizetype ordem = sql.lastIndexOf(" order by ", -1, Qt::CaseInsensitive);
    // Without an order the whole text counts as the part before it, and the final mid() then adds
    // nothing.
    if (ordem < 0)
        ordem = sql.size();
    const QString inicio = sql.left(ordem);
    const qsizetype onde = inicio.indexOf(" where ", 0, Qt::CaseInsensitive);
    // The 7 is the length of " where " with both its blanks, so mid() starts at the first
    // character of the condition.
    const QString filtrado =
        onde < 0 ? inicio + " where " + empresas
                 : inicio.left(onde) + " where (" + inicio.mid(onde + 7) + ") and " + empresas;
    return filtrado + sql.mid(ordem);
}

namespace {

// "12,50" read as the screen's amounts; none when it is not a number.
std::optional<double> Valor(const QString& texto)
{
    // Points go first as thousands marks, then the comma becomes the decimal point: "1.234,50"
    // turns into "1234,50" and then "1234.50". In the other order the new decimal point would be
    // removed as well. A blank text also gives no value, so callers test for blank before they
    // call a text invalid.
    QString t = texto.trimmed();
    t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Up to 15 significant digits with no trailing zeros, so an amount typed as "12,50" shows in the
// title as "12,5".
QString ValorTexto(double v)
{
    return QString::number(v, 'g', 15).replace('.', ',');
}

// Collects the conditions and the title in the order of the calls. Each condition is joined to the
// others with "and", so one that contains an "or" must come in its own parentheses.
class Montagem
{
public:
    explicit Montagem(MetodoFiltro metodo) : metodo_(metodo) {}
    // An empty `descricao` is allowed: the condition then filters without showing in the title.
    void termo(const QString& condicao, const QString& descricao)
    {
        condicoes_ << condicao;
        titulo_ += descricao;
    }
    // The column compared with the value by the chosen method.
    QString comparado(const QString& coluna, const QString& valor) const
    {
        switch (metodo_) {
        case MetodoFiltro::ComecandoCom:
            return coluna + " like " + PadraoLike(valor, FiltroCadastro::Modo::Comeca);
        case MetodoFiltro::EmQualquerParte:
            return coluna + " like " + PadraoLike(valor, FiltroCadastro::Modo::Contem);
        case MetodoFiltro::ExatamenteIgual:
            return coluna + "=" + ColocarAspas(valor);
        // Rows whose column is null are left out too, since in SQL a comparison with null is not
        // true.
        case MetodoFiltro::Diferente:
            return coluna + "<>" + ColocarAspas(valor);
        }
        // Not reached with any of the four methods; it only ends the function for a value outside
        // the enumeration.
        return {};
    }
    // The result starts with a blank so that it can follow "from estoque" directly, and it is
    // empty when no term was added.
    QString condicao() const
    {
        return condicoes_.isEmpty() ? QString() : " where " + condicoes_.join(" and ");
    }
    const QString& titulo() const { return titulo_; }

private:
    MetodoFiltro metodo_;
    QStringList condicoes_;
    QString titulo_;
};

} // namespace

// The order of the checks matters: codFabCruzado wins over a reference, both win over the price
// check, and an invalid bound returns before any term is built. The order of the terms below is
// also the order of the captions in the title.
FiltroProdutoMontado MontarFiltroProduto(const CriteriosProduto& k, const QString& campoOrdem)
{
    FiltroProdutoMontado r;
    // These two balance choices are the only other criteria the special modes take into account.
    // If both were set, the equality would win.
    const QString sufixoSaldo = k.saldoIgualMinimo ? " and saldo=minimo"
                                : k.abaixoMinimo   ? " and saldo<minimo"
                                                   : "";
    // The two special modes join another table. The list shows the joined rows; the others get
    // the same join as a subquery, so grafting onto `from estoque` keeps exactly those rows.
    const auto especial = [&](const QString& juncao) {
        // `condicao` and `titulo` stay empty on this path, so the caller has to look at `especial`
        // before taking them as a new filter.
        r.especial = true;
        // "distinct" keeps a product with several matching joined rows from being listed once for
        // each. The order column gets its table name because the joined table may have a column of
        // the same name, so `campoOrdem` must come without a prefix.
        r.sql = "select distinct estoque.* " + juncao + " order by estoque." + campoOrdem;
        r.condicaoLista = " where estoque.recno in (select estoque.recno " + juncao.trimmed() + ")";
        return r;
    };
    if (k.codFabCruzado)
        return especial("from estoque inner join estoqueunidade on "
                        "estoque.recno=estoqueunidade.id_estoque where "
                        "estoqueunidade.codigofornecedor=estoque.codigofornecedor " +
                        sufixoSaldo);
    // Not trimmed: a reference made only of blanks still selects this mode.
    if (!k.codigoReferencia.isEmpty())
        return especial("from estoque inner join estoquereferencia on "
                        "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra=" +
                        ColocarAspas(k.codigoReferencia) + " " + sufixoSaldo + " ");
    // All four bounds are checked before a term is built, which is what lets the `valor` lambda
    // below dereference its result without a test. The first bad one in this order is the one
    // reported.
    const std::pair<const QString*, const char*> limites[] = {
        {&k.menorVenda, "O Menor Valor do Preço de Venda"},
        {&k.maiorVenda, "O Maior Valor do Preço de Venda"},
        {&k.menorCompra, "O Menor Valor do Preço de Compra"},
        {&k.maiorCompra, "O Maior Valor do Preço de Compra"},
    };
    for (const auto& [texto, nome] : limites) {
        if (!texto->trimmed().isEmpty() && !Valor(*texto)) {
            r.limiteInvalido = nome;
            return r;
        }
    }
    Montagem m(k.metodo);
    const auto preenchido = [](const QString& t) { return !t.trimmed().isEmpty(); };
    if (preenchido(k.codigo))
        m.termo(m.comparado("Codigo", k.codigo), " (Código: " + k.codigo + ")");
    // Several suppliers become "(Fornecedor=... or Fornecedor=...)", compared for equality
    // whatever the method. The parentheses keep the other criteria applied to each supplier and
    // not just to the last.
    if (!k.fornecedores.isEmpty()) {
        QStringList termos;
        for (const QString& f : k.fornecedores)
            termos << "Fornecedor=" + ColocarAspas(f);
        m.termo("(" + termos.join(" or ") + ")", " (Fornecedor=Varios)");
    } else if (!k.fornecedor.isEmpty()) {
        m.termo("Fornecedor=" + ColocarAspas(k.fornecedor), " (Fornecedor: " + k.fornecedor + ")");
    }
    if (k.saldoIgualMinimo)
        m.termo("saldo=minimo", " (saldo=mínimo)");
    if (k.abaixoMinimo)
        m.termo("saldo<minimo", " (saldo<mínimo)");
    if (!k.tipoProduto.isEmpty())
        m.termo("TipoProduto=" + ColocarAspas(k.tipoProduto), " (" + k.tipoProduto + ")");
    if (!k.local.isEmpty())
        m.termo(m.comparado("localizacao", k.local), " (Local=" + k.local + ")");
    // The record number is compared for equality, whatever method was chosen for the text
    // criteria.
    if (!k.registro.isEmpty())
        m.termo("recno=" + ColocarAspas(k.registro), " (Registro=" + k.registro + ")");
    if (!k.codigoFabrica.isEmpty())
        m.termo(m.comparado("CodigoFornecedor", k.codigoFabrica),
                " (Código Fabrica=" + k.codigoFabrica + ")");
    if (preenchido(k.extra1))
        m.termo(m.comparado("EstoqueExtra1", k.extra1), " (" + k.nomeExtra1 + ": " + k.extra1 + ")");
    if (preenchido(k.extra2))
        m.termo(m.comparado("EstoqueExtra2", k.extra2), " (" + k.nomeExtra2 + ": " + k.extra2 + ")");
    if (preenchido(k.pesavel))
        m.termo("Pesavel=" + ColocarAspas(k.pesavel), " (Pesável=" + k.pesavel + ")");
    // The third extra field always matches from its beginning, whatever the method.
    if (preenchido(k.extra3))
        m.termo("EstoqueExtra3 like " + PadraoLike(k.extra3, FiltroCadastro::Modo::Comeca),
                " (" + k.nomeExtra3 + ": " + k.extra3 + ")");
    if (preenchido(k.descricao))
        m.termo(m.comparado("Descricao", k.descricao), " (Produto: " + k.descricao + ")");
    // Adds one price bound; both ends are inclusive. "12,50" in `menorCompra` is read as 12.5 and
    // gives a PrecoCompra>= condition with the caption "(Preço de Compra >= 12,5)".
    const auto valor = [&](const QString& coluna, const QString& op, const QString& texto,
                           const QString& nome) {
        if (texto.trimmed().isEmpty())
            return;
        // Always has a value here: blank texts returned just above, and texts that are no number
        // ended the function at the check of the bounds.
        const double v = *Valor(texto);
        m.termo(coluna + op + ColocarAspas(ValorSql(v)), " (" + nome + " " + op + " " + ValorTexto(v) + ")");
    };
    valor("PrecoCompra", ">=", k.menorCompra, "Preço de Compra");
    if (k.promocao)
        m.termo("PrecoPromocao>0", " (Promoção)");
    // "S" or "N" restricts the list without leaving a trace in the title; blank and "Ambos"
    // restrict nothing.
    if (!k.ativo.isEmpty() && k.ativo != "Ambos")
        m.termo("Ativo=" + ColocarAspas(k.ativo), {});
    valor("PrecoCompra", "<=", k.maiorCompra, "Preço de Compra");
    valor("PrecoVenda", ">=", k.menorVenda, "Preço de Venda");
    valor("PrecoVenda", "<=", k.maiorVenda, "Preço de Venda");
    if (k.negativo)
        m.termo("Saldo<0", " (Saldo Negativo)");
    if (k.zerado)
        m.termo("Saldo=0", " (Saldo Zerado)");
    if (k.diferenteZero)
        m.termo("Saldo<>0", " (Saldo <> 0)");
    if (k.abaixoMinimo)
        m.termo("Saldo<minimo", " (Saldo Abaixo do Mínimo)");
    if (k.saldoIgualMinimo)
        m.termo("Saldo=Minimo", " (Saldo = Mínimo)");
    // Applies only to a real choice. With 3 companies in the list, 1 or 2 marked give a condition,
    // while none or all 3 give none.
    if (k.empresasNaLista > 0 && !k.empresasMarcadas.isEmpty() &&
        k.empresasMarcadas.size() < k.empresasNaLista) {
        QStringList termos;
        QString descricao = "(Emp=";
        for (const QString& e : k.empresasMarcadas) {
            termos << "Empresa=" + ColocarAspas(e);
            // Only the first three letters of each company, run together: "Norte" and "Sul" show
            // as "(Emp=NorSul)".
            descricao += e.left(3);
        }
        m.termo("(" + termos.join(" or ") + ")", descricao + ")");
    }
    // The group and the subgroup are trimmed before they are compared, whereas criteria such as
    // the code or the description go in as typed, outer blanks included.
    if (preenchido(k.grupo))
        m.termo(m.comparado("Grupo", k.grupo.trimmed()), " (Grupo=" + k.grupo.trimmed() + ")");
    if (preenchido(k.subGrupo))
        m.termo(m.comparado("SubGrupo", k.subGrupo.trimmed()), " (Sub-Grupo: " + k.subGrupo.trimmed() + ")");
    const auto data = [&](const QString& coluna, const QString& op, const QString& texto, bool hora,
                          const QString& nome) {
        // A first character that is a blank counts as an unfilled date. The empty test has to come
        // first, because at(0) needs at least one character.
        if (texto.isEmpty() || texto.at(0) == ' ')
            return;
        // The converted text goes into the statement as it stands, with no quotes added here.
        const QString sql = hora ? DataHoraSql(texto) : DataSql(texto);
        // A text that is no date leaves the criterion out instead of breaking the statement.
        if (sql.compare("null", Qt::CaseInsensitive) == 0)
            return;
        m.termo(coluna + op + sql, " (" + nome + op + " " + texto + ")");
    };
    data("Atualizadodatahora", ">=", k.inicioAtualizado, true, "Atualizado");
    data("AtualizadoDataHora", "<=", k.fimAtualizado, true, "Atualizado");
    data("Validade", ">=", k.inicioCompra, false, "Últ Compra");
    data("Validade", "<=", k.fimCompra, false, "Últ Compra");
    if (k.positivo)
        m.termo("Saldo>'0'", " (Saldo Positivo)");
    // Without a join the list's condition already concerns `estoque` alone, so both conditions are
    // the same.
    r.condicao = m.condicao();
    r.condicaoLista = r.condicao;
    r.titulo = m.titulo();
    r.sql = SqlListaProdutos(r.condicao, campoOrdem);
    return r;
}
