#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Connection;
class Dataset;
struct ResultSet;

// The stock rows of a movement's products read in one statement, instead of one per item: the
// first row of each code of the company (by the stock's code and company index), by the columns
// asked. Codes are matched as the server compares them (case and trailing blanks aside).
class ProdutosMovimentoNFCe
{
public:
    // `colunas`: the stock columns to keep ("ncm,CEST"); `codigos`: the movement's items' codes,
    // as the items just read hold them; `numericas`: stock columns kept as numbers too, as their
    // fields read them (valor()).
    ProdutosMovimentoNFCe(Connection& conexao, const QString& colunas, const QStringList& codigos,
                          const QString& empresa, const QString& numericas = {});
    // From the stock rows already read (`codigo` and the columns), the rows of each code in the
    // index's order.
    ProdutosMovimentoNFCe(ResultSet lidas, const QString& colunas, const QString& numericas = {});

    // The product's row (its columns' texts, by lower-case name), or null when the company has
    // none for the code.
    const QHash<QString, QString>* produto(const QString& codigo) const;
    // A numeric column's value of the product (lower-case name); 0 when none.
    double valor(const QString& codigo, const QString& coluna) const;

    static QString Chave(const QString& codigo);

private:
    void guardar(Dataset& estoque, const QStringList& nomes, const QStringList& numeros);
    static void nomesColunas(const QString& colunas, const QString& numericas, QStringList& nomes,
                             QStringList& numeros);

    QHash<QString, QHash<QString, QString>> produtos_;
    QHash<QString, QHash<QString, double>> numeros_;
};
