/*
 * Loads the chosen stock columns of a movement's products with one query and answers later lookups
 * from memory. The constructor stores each value twice, as text and as number, under a normalised
 * product code. Both lookups normalise the code they receive in the same way, so they find what
 * the constructor stored.
 */
#include "fiscal/nfce/produtos_movimento_nfce.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <utility>
#include <vector>

// The column list is comma-separated and goes into the SQL as written. If the query fails or finds
// nothing, both maps stay empty and lookups answer null or 0.
ProdutosMovimentoNFCe::ProdutosMovimentoNFCe(Connection& conexao, const QString& colunas,
                                             const QString& tabelaItens, const QString& empresa,
                                             const QString& numero, bool semRetirados)
{
    const QStringList nomes = colunas.split(',', Qt::SkipEmptyParts);
    Dataset estoque;
    if (!AbrirSql(estoque, &conexao,
                  "select codigo," + colunas + " from estoque where empresa=" + ColocarAspas(empresa) +
                      " and codigo in (select codigo from " + tabelaItens +
                      " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa) +
                      (semRetirados ? " and tipo<>'R'" : "") + ")"))
        return;
    if (estoque.isEmpty())
        return;
    // The columns' fields and keys, found once for all the rows.
    std::vector<std::pair<const Field*, QString>> campos;
    // The field pointers belong to the local dataset and follow its current row, so they serve
    // every row of the loop.
    for (const QString& n : nomes)
        campos.emplace_back(&estoque.fieldByName(n.trimmed()), n.trimmed().toLower());
    const Field& codigo = estoque.fieldByName("codigo");
    produtos_.reserve(estoque.recordCount());
    numeros_.reserve(estoque.recordCount());
    for (estoque.first(); !estoque.eof(); estoque.next()) {
        const QString chave = Chave(codigo.asString());
        // Codes differing only in case or trailing spaces share a key; the first row read is kept.
        if (produtos_.contains(chave))
            continue;
        QHash<QString, QString> linha;
        QHash<QString, double> numeros;
        linha.reserve(qsizetype(campos.size()));
        numeros.reserve(qsizetype(campos.size()));
        for (const auto& [f, nome] : campos) {
            linha.insert(nome, f->asString());
            numeros.insert(nome, f->asFloat());
        }
        produtos_.insert(chave, linha);
        numeros_.insert(chave, numeros);
    }
}

// The pointer leads into this object's own map, so it must not outlive the object. Null means the
// product was not loaded.
const QHash<QString, QString>* ProdutosMovimentoNFCe::produto(const QString& codigo) const
{
    const auto it = produtos_.constFind(Chave(codigo));
    return it == produtos_.constEnd() ? nullptr : &it.value();
}

// An unknown product or column gives 0, the same as a stored zero; use produto to tell whether the
// product exists.
double ProdutosMovimentoNFCe::numero(const QString& codigo, const QString& coluna) const
{
    return numeros_.value(Chave(codigo)).value(coluna.toLower());
}

QString ProdutosMovimentoNFCe::Chave(const QString& codigo)
{
    // Folds case and drops trailing spaces only: "Ab1  " becomes "ab1", while leading spaces still
    // count.
    QString c = codigo.toCaseFolded();
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c;
}
