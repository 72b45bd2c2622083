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
    ProdutosMovimentoNFCe(Connection& conexao, const QString& colunas, const QString& tabelaItens,
                          const QString& empresa, const QString& numero, bool semRetirados);

    // The product's row (its columns' texts, by lower-case name), or null when the company has
    // none for the code.
    const QHash<QString, QString>* produto(const QString& codigo) const;

    static QString Chave(const QString& codigo);

private:
    QHash<QString, QHash<QString, QString>> produtos_;
};
