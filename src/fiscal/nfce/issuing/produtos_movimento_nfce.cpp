/*
 * Reads the stock rows of a set of product codes and keeps them in memory for lookups by code.
 * Both constructors settle the column names with nomesColunas, open the rows in a Dataset and pass
 * it to guardar, which fills one map of texts and one of numbers. Both maps are keyed by Chave, so
 * storing and looking up fold a code the same way. Nothing changes the maps after construction.
 */
#include "fiscal/nfce/issuing/produtos_movimento_nfce.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <utility>
#include <vector>

void ProdutosMovimentoNFCe::nomesColunas(const QString& colunas, const QString& numericas, QStringList& nomes,
                                         QStringList& numeros)
{
    // With colunas "ncm,CEST" and numericas "cest,Preco", nomes becomes ncm, CEST, Preco and
    // numeros becomes cest, preco: a numeric column already listed in another case is not selected
    // twice.
    for (const QString& n : colunas.split(',', Qt::SkipEmptyParts))
        nomes << n.trimmed();
    for (const QString& n : numericas.split(',', Qt::SkipEmptyParts)) {
        numeros << n.trimmed().toLower();
        if (!nomes.contains(n.trimmed(), Qt::CaseInsensitive))
            nomes << n.trimmed();
    }
}

ProdutosMovimentoNFCe::ProdutosMovimentoNFCe(Connection& conexao, const QString& colunas,
                                             const QStringList& codigos, const QString& empresa,
                                             const QString& numericas)
{
    // An empty list would make "in ()", which SQL rejects; the object stays empty and each lookup
    // finds nothing.
    if (codigos.isEmpty())
        return;
    // The codes by the stock's code and company index, each row of a code in the index's order:
    // the first is the one the walk from the items finds first.
    QStringList lista;
    for (const QString& codigo : codigos)
        lista << ColocarAspas(codigo);
    lista.removeDuplicates();
    QStringList nomes, numeros;
    nomesColunas(colunas, numericas, nomes, numeros);
    Dataset estoque;
    // codigo is selected apart from the asked columns because guardar needs it to key the rows.
    if (!AbrirSql(estoque, &conexao,
                  "select p.codigo,p." + nomes.join(",p.") + " from estoque p where p.codigo in (" +
                      lista.join(',') + ") and p.empresa=" + ColocarAspas(empresa) +
                      " order by p.codigo,p.recno"))
        return;
    guardar(estoque, nomes, numeros);
}

ProdutosMovimentoNFCe::ProdutosMovimentoNFCe(ResultSet lidas, const QString& colunas,
                                             const QString& numericas)
{
    QStringList nomes, numeros;
    nomesColunas(colunas, numericas, nomes, numeros);
    Dataset estoque;
    estoque.open(std::move(lidas));
    guardar(estoque, nomes, numeros);
}

void ProdutosMovimentoNFCe::guardar(Dataset& estoque, const QStringList& nomes, const QStringList& numeros)
{
    if (estoque.isEmpty())
        return;
    // The columns' fields and keys, found once for all the rows.
    std::vector<std::pair<const Field*, QString>> campos;
    for (const QString& n : nomes)
        campos.emplace_back(&estoque.fieldByName(n), n.toLower());
    const Field& codigo = estoque.fieldByName("codigo");
    produtos_.reserve(estoque.recordCount());
    for (estoque.first(); !estoque.eof(); estoque.next()) {
        const QString chave = Chave(codigo.asString());
        // The first row of a key wins, so the order of the rows matters: "AB1" followed by "ab1 "
        // share the key "ab1", and the second is skipped.
        if (produtos_.contains(chave))
            continue;
        QHash<QString, QString> linha;
        linha.reserve(qsizetype(campos.size()));
        QHash<QString, double> valores;
        for (const auto& [f, nome] : campos) {
            linha.insert(nome, f->asString());
            if (numeros.contains(nome))
                valores.insert(nome, f->asFloat());
        }
        produtos_.insert(chave, linha);
        if (!valores.isEmpty())
            numeros_.insert(chave, valores);
    }
}

// The pointer leads into this object's own map, so it must not outlive the object.
const QHash<QString, QString>* ProdutosMovimentoNFCe::produto(const QString& codigo) const
{
    const auto it = produtos_.constFind(Chave(codigo));
    return it == produtos_.constEnd() ? nullptr : &it.value();
}

double ProdutosMovimentoNFCe::valor(const QString& codigo, const QString& coluna) const
{
    const auto it = numeros_.constFind(Chave(codigo));
    // A column not kept as numeric, or not given in lower case, also yields 0, so 0 does not tell
    // a missing value from a stored zero.
    return it == numeros_.constEnd() ? 0.0 : it.value().value(coluna);
}

QString ProdutosMovimentoNFCe::Chave(const QString& codigo)
{
    // "AB1  " becomes "ab1"; leading blanks are kept and still tell codes apart.
    QString c = codigo.toCaseFolded();
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c;
}
