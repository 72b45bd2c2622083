/*
 * Builds and runs the SELECTs behind the customer list, turning typed text into quoted values and
 * letting only known table and column names into the statement. Most lookups start from the same
 * SELECT head and add their own condition; the one by document writes its own join instead. The
 * head takes its columns from ColunasListaClientes, so the result follows the grid's order with
 * `recno` after it.
 */
#include "account/lista_clientes.h"

#include "core/text/conversoes.h"

namespace {

// Column names are joined into the SQL unquoted, so this list decides which are accepted. The
// entries are lower case because callers lower the name before looking it up.
const QStringList ColunasBuscaveisLista{"fantasia", "nome",   "identidade",      "cpf",
                                        "cgc",      "codigo", "foneresidencial", "fonecomercial"};

// A LIKE pattern's own characters made plain, so only the wildcards we add work as wildcards.
QString PadraoLiteralLista(const QString& texto)
{
    QString s = texto;
    // The backslash goes first; done later, it would double the ones added before "%" and "_".
    // "5%_a" becomes "5\%\_a".
    s.replace('\\', "\\\\");
    s.replace('%', "\\%");
    s.replace('_', "\\_");
    return s;
}

// The text ends in "where " or "and ", so the caller must append a condition, even one that is
// always true.
QString SelectLista(const ListaClientes& lista)
{
    return "select " + ColunasListaClientes(lista.buscaTelefone).join(',') + ",recno from " +
           TabelaListaClientes(lista.tabela) + " where " +
           (lista.somenteAtivos ? QStringLiteral("coalesce(ativo,'')<>'N' and ") : QString());
}

} // namespace

QString TabelaListaClientes(const QString& tabela)
{
    return tabela.compare("clipot", Qt::CaseInsensitive) == 0 ? "clipot" : "cliente";
}

QStringList ColunasListaClientes(bool busca)
{
    if (busca)
        return {"fantasia", "nome", "foneresidencial", "fonecomercial", "identidade", "cpf", "cgc", "codigo"};
    return {"fantasia", "nome", "identidade", "cpf", "cgc", "codigo"};
}

QStringList TitulosListaClientes(bool busca)
{
    if (busca)
        return {"Nome Fantasia", "Razão social", "Fone Residencial", "Fone Comercial", "Identidade", "CPF",
                "CNPJ",          "Código"};
    return {"Nome Fantasia", "Razão social", "Identidade", "CPF", "CNPJ", "Código"};
}

// The widths follow the order of ColunasListaClientes and must change with it. They add up to 94
// in phone-search mode and 97 otherwise.
QList<int> LargurasListaClientes(bool busca)
{
    if (busca)
        return {25, 14, 10, 10, 8, 10, 10, 7};
    return {30, 14, 13, 14, 16, 10};
}

ResultSet ClientesComecando(Connection& conexao, const ListaClientes& lista, const QString& coluna,
                            const QString& texto, int limite, const QString& ordem)
{
    const QString c = coluna.toLower();
    const QString o = ordem.isEmpty() ? c : ordem.toLower();
    // An unknown search or order column gives an empty result without querying the server.
    if (!ColunasBuscaveisLista.contains(c) || !ColunasBuscaveisLista.contains(o))
        return {};
    QString sql =
        SelectLista(lista) + c + " like " + ColocarAspas(PadraoLiteralLista(texto) + "%") + " order by " + o;
    if (limite > 0)
        sql += " limit 0," + QString::number(limite);
    return conexao.query(sql);
}

ResultSet ClientesDaAbertura(Connection& conexao, const ListaClientes& lista, const QString& nome)
{
    const QString n = nome.trimmed();
    // Without the active filter "1=1" is there only to complete the "where" left open by
    // SelectLista.
    if (n.isEmpty())
        return conexao.query(SelectLista(lista) +
                             (lista.somenteAtivos ? QStringLiteral("fantasia<>''") : QStringLiteral("1=1")) +
                             " limit 0,5");
    // The exact name is tried first and compared with "=", so it needs no wildcard escaping; the
    // broader search runs only when this finds nothing.
    ResultSet r = conexao.query(SelectLista(lista) + "fantasia=" + ColocarAspas(n));
    if (r.rows.empty())
        r = conexao.query(SelectLista(lista) + "fantasia like " +
                          ColocarAspas("%" + PadraoLiteralLista(n) + "%") + " order by fantasia");
    return r;
}

ResultSet ClientesIguais(Connection& conexao, const ListaClientes& lista, const QString& coluna,
                         const QString& valor)
{
    const QString c = coluna.toLower();
    if (!ColunasBuscaveisLista.contains(c))
        return {};
    return conexao.query(SelectLista(lista) + c + "=" + ColocarAspas(valor) + " order by fantasia");
}

// Reads `cliente` whatever `lista.tabela` holds and applies no `ativo` filter; only the phone mode
// of `lista` counts. Columns carry the table name because `recpag` has a `recno` too, and
// "distinct" folds a customer's several matching receivables into one row.
ResultSet ClientesDoDocumento(Connection& conexao, const ListaClientes& lista, const QString& documento)
{
    QStringList colunas;
    for (const QString& c : ColunasListaClientes(lista.buscaTelefone))
        colunas << "cliente." + c;
    return conexao.query("select distinct " + colunas.join(',') +
                         ",cliente.recno from cliente inner join recpag on cliente.fantasia=recpag.cliente "
                         "where recpag.tipo='2' and recpag.documento like " +
                         ColocarAspas(PadraoLiteralLista(documento) + "%") + " order by cliente.fantasia");
}

QString CodigoBuscaCliente(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !TirarNumerosBarras(t).isEmpty())
        return MaiusculasSql(t);
    QString digitos;
    for (const QChar ch : t)
        if (ch.isDigit())
            digitos += ch;
    // "12/34" gives the digits "1234" and then "0000001234". Digits too many for 64 bits are kept
    // whole as text, and a lone "/" leaves no digits, fails the conversion and gives ten zeros.
    bool cabe = false;
    const qint64 n = digitos.toLongLong(&cabe);
    return cabe ? ZerosEsquerda(n, 10) : digitos.rightJustified(10, '0');
}
