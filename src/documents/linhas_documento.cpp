/*
 * Reads query rows into hashes keyed by lower-case column name and writes such hashes back as
 * insert statements. LinhasDocumento yields the rows, SoColunas and ParteDaLinha cut or scale
 * them, and InserirLinha keeps only what fits the column list it is given. Keys must stay lower
 * case all the way, because lookups are case-sensitive and a miss reads as empty or 0 instead of
 * failing.
 */
#include "documents/linhas_documento.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

std::vector<LinhaDocumento> LinhasDocumento(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    std::vector<LinhaDocumento> linhas;
    for (const auto& row : r.rows) {
        LinhaDocumento l;
        // Cells pair with columns by position. NULL and an empty string become the same value
        // here, and when a join returns two columns of one name the later one replaces the
        // earlier.
        for (size_t i = 0; i < r.columns.size(); ++i)
            l.insert(r.columns[i].name.toLower(), row[i].value_or(QString()));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

QStringList ColunasTabela(Connection& conexao, const QString& tabela)
{
    QStringList nomes;
    // With limit 0 the result carries the column list but no rows, so the table's size does not
    // matter.
    for (const auto& c : conexao.query("select * from " + tabela + " limit 0").columns)
        nomes << c.name.toLower();
    return nomes;
}

QString InserirLinha(Connection& conexao, const QString& tabela, const QStringList& colunas,
                     const LinhaDocumento& valores)
{
    QStringList nomes, lista;
    // The hash gives its keys in no fixed order; name and value are appended in the same pass so
    // both lists stay aligned.
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        // Leaving out recno keeps a copied row from carrying its source's key into the new one.
        if (it.key() == "recno" || !colunas.contains(it.key()))
            continue;
        nomes << it.key();
        lista << ColocarAspas(it.value());
    }
    conexao.execute("insert into " + tabela + " (" + nomes.join(',') + ") values (" + lista.join(',') + ")");
    // Must directly follow the insert on the same connection, or it would report another row's
    // key.
    return QString::number(conexao.lastInsertId());
}

double ValorLinha(const LinhaDocumento& linha, const QString& campo)
{
    // A missing column, an empty value or text that is no number gives 0.
    return linha.value(campo).toDouble();
}

const QStringList& ColunasPisCofins()
{
    static const QStringList colunas = {"piscst",
                                        "tipodecalculopis",
                                        "pisvbc",
                                        "pisppis",
                                        "pisvpis",
                                        "pisvaliqprod",
                                        "tipodecalculopisst",
                                        "pisstvbc",
                                        "pisstppis",
                                        "pisstvaliqprod",
                                        "pisstvpis",
                                        "tipodecalculocofins",
                                        "cofcst",
                                        "cofvbc",
                                        "cofpcofins",
                                        "cofvcofins",
                                        "cofvaliqprod",
                                        "tipodecalculocofinsst",
                                        "cofstvbc",
                                        "cofstpcofins",
                                        "cofstvcofins",
                                        "cofstvaliqprod"};
    return colunas;
}

LinhaDocumento SoColunas(const LinhaDocumento& linha, const QStringList& colunas)
{
    LinhaDocumento l;
    // A column the row lacks is left out, not added as empty, so contains() still tells the two
    // cases apart.
    for (const QString& c : colunas)
        if (linha.contains(c))
            l.insert(c, linha.value(c));
    return l;
}

QString OndeDocumento(const QString& empresa, const QString& numero)
{
    return " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
}

LinhaDocumento ParteDaLinha(const LinhaDocumento& item, double qtde, double qtdeItem)
{
    LinhaDocumento parte;
    static const char* const colunas[] = {"total",       "vldesconto",   "vlacrescimo",   "vlipi",
                                          "valorfrete",  "vlcomissao",   "pisvbc",        "pisvpis",
                                          "pisstvbc",    "pisstvpis",    "cofvbc",        "cofvcofins",
                                          "cofstvbc",    "cofstvcofins", "vl_pis_ret",    "vl_cofins_ret",
                                          "valorbcicms", "valoricms",    "valorbcicmsst", "valoricmsst"};
    for (const char* coluna : colunas) {
        if (!item.contains(coluna))
            continue;
        const double valor = ValorLinha(item, coluna);
        // A zero item quantity would divide by zero, so the stored text is kept, as it is for the
        // whole quantity, which also avoids rounding it again. Taking 1 of 3 from a total of 10.00
        // gives 3.33.
        parte.insert(coluna, qtde == qtdeItem || qtdeItem == 0
                                 ? item.value(coluna)
                                 : ValorSql(Arredondar2(valor * qtde / qtdeItem)));
    }
    return parte;
}
