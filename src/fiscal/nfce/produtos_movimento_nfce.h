#pragma once

#include <QHash>
#include <QString>

class Connection;

// The stock rows of a movement's products read in one statement, instead of one per item: the
// first row of each code of the company, by the columns asked. Codes are matched as the server
// compares them (case and trailing blanks aside).
class ProdutosMovimentoNFCe
{
public:
    // `colunas`: the stock columns to keep ("ncm,CEST"); `tabelaItens`: the items' table
    // ("vendadet", "osdet"); `semRetirados`: items of type "R" left out.
    // `numericas`: stock columns kept as numbers too, as their fields read them (valor()).
    ProdutosMovimentoNFCe(Connection& conexao, const QString& colunas, const QString& tabelaItens,
                          const QString& empresa, const QString& numero, bool semRetirados,
                          const QString& numericas = {});

    // The product's row (its columns' texts, by lower-case name), or null when the company has
    // none for the code.
    const QHash<QString, QString>* produto(const QString& codigo) const;
    // A numeric column's value of the product (lower-case name); 0 when none.
    double valor(const QString& codigo, const QString& coluna) const;

    static QString Chave(const QString& codigo);

private:
    QHash<QString, QHash<QString, QString>> produtos_;
    QHash<QString, QHash<QString, double>> numeros_;
};
