#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class Connection;

// One row of a table as the prints read it: values by column name in lower case. Binary
// columns (pictures) keep their bytes one per character; text blobs are decoded.
class LinhaImpressa
{
public:
    QString operator[](const QString& coluna) const { return valores_.value(coluna.toLower()); }
    double numero(const QString& coluna) const;
    QDate data(const QString& coluna) const;
    // A stored picture's bytes.
    QByteArray bytes(const QString& coluna) const { return valores_.value(coluna.toLower()).toLatin1(); }
    bool vazia() const { return valores_.isEmpty(); }
    void definir(const QString& coluna, const QString& valor) { valores_.insert(coluna.toLower(), valor); }

private:
    QHash<QString, QString> valores_;
};

// A destination of the prints (table `tipoimp`): a department that receives its own copy.
struct DestinoImpressao
{
    QString tipo;
    bool financeiro = false;
    int diasEntrega = 0;
    QString observacao;
};

// An order or quote as its prints read it straight from the production tables: the header,
// its items in item order (compared as numbers), each item's raw materials, its receivables,
// the customer (or the prospect of that name), the salesperson and the company.
struct OrdemImpressa
{
    LinhaImpressa producao;
    std::vector<LinhaImpressa> itens;
    // The raw materials of the item of the same index, in sequence order.
    std::vector<std::vector<LinhaImpressa>> materias;
    std::vector<LinhaImpressa> receber;
    LinhaImpressa cliente;
    bool clienteProspecto = false; // read from the prospects (`clipot`)
    // The prospect of that trade name when no customer has it, read whether or not `cliente`
    // takes it: the quotes show its document even where their customer rows stay empty.
    LinhaImpressa prospecto;
    LinhaImpressa vendedor;
    LinhaImpressa empresa;

    // The item of a record number; null when the order has none.
    const LinhaImpressa* item(qint64 recno, int* indice = nullptr) const;
};

// The rows of a query as print rows.
std::vector<LinhaImpressa> LerLinhasImpressas(Connection& conexao, const QString& sql);

// Reads the order of a company and number; an empty header when there is none. The customer is
// looked up in `cliente` by trade name, then in `clipot` when `prospecto` is true. An archived
// order (`historico`) is read from the archive copies, its receivables from `hstconta` first.
OrdemImpressa LerOrdemImpressa(Connection& conexao, const QString& empresa, const QString& numero,
                               bool prospecto = true, bool historico = false);
// The destinations in their dataset order (record number).
std::vector<DestinoImpressao> LerDestinosImpressao(Connection& conexao);
