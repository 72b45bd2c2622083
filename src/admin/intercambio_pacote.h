#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// The head-office/branch exchange without its windows: a package is a zip archive of per-table
// row exports (one file per table, "<table>.linhas"), taken in one read of the shop database;
// the receiver loads them into staging tables ("ftp" + table) and merges them with
// insert ... select, one unit of work per company.

// One table of a package and the rows it carries (an SQL condition on the live table; empty:
// every row).
struct TabelaPacote
{
    QString tabela;
    QString condicao;
    QString aviso = {}; // the notice the step shows while the table's rows are taken (empty: none)
};

// A date of a period as an SQL literal; a date that is no date goes as null, so it bounds
// nothing (between quotes it would be '', before every date, and a period without its start
// would take all the past).
QString DataSqlPacote(const QDate& d);

// Writes the package `arquivoZip` with the rows of the tables, all read inside one unit of work
// (a consistent view of the database), each table under its notice, then "Comprimindo Arquivos".
// Empty answer: written; otherwise the failure.
QString MontarPacote(Connection& conexao, const std::vector<TabelaPacote>& tabelas,
                     const QString& arquivoZip);

// The staging tables "ftp" + table are shared by every workstation of the shop: whoever loads a
// package (or a capture from disk) and merges it holds this server lock from the load to the
// merge, so a second workstation receiving at the same time waits instead of replacing the
// staging rows under the first one. The lock's subject (a lock is of its connection's database),
// and what the user reads when it does not come.
QString AssuntoTravaIntercambio();
inline const QString RecusaTravaIntercambio =
    QStringLiteral("Outra estação está recebendo dados de intercâmbio, aguarde e tente outra vez.");

// Unpacks the package into a private folder and loads every table found into its staging table
// "ftp" + table (made like the live table, emptied first). Returns the tables loaded, or fills
// `erro` and leaves no staging table of the package.
QStringList CarregarPacote(Connection& conexao, const QString& arquivoZip, QString& erro);

// Drops the staging tables of the tables given (a package's, loaded or begun): they hold another
// shop's rows and have no use once merged.
void DescartarPacote(Connection& conexao, const QStringList& tabelas);

// The columns of the live table other than recno that the staging table also has: every row
// inserted takes a new key.
QStringList ColunasComuns(Connection& conexao, const QString& origem, const QString& destino);

// What the branch sends the head office: its movement in the period (sales and service orders
// with their items, cash entries and closings, fiscal documents, receivables and payables), its
// customers and suppliers, and the month's activity-log table `tabelaLog` when given.
std::vector<TabelaPacote> TabelasMovimentoFilial(const QString& empresa, const QDate& inicio,
                                                 const QDate& fim, const QString& tabelaLog = {});
// What the head office sends a branch: the registries whole.
std::vector<TabelaPacote> TabelasCadastroMatriz(const QStringList& escolhas);
// The labels of the chosen registries, run together in packing order, for the sending's log.
QString RotulosCadastroMatriz(const QStringList& escolhas);

// The branch replaces its registries with the package's (estoque and vendedor only of its own
// company), then its receivables and payables and its purchases and internal movement of its own
// company: all in one unit of work. Returns the labels received, or fills `erro` and writes
// nothing.
QStringList SubstituirCadastrosFilial(Connection& conexao, const QString& propria,
                                      const QStringList& carregadas, QString& erro);

// The head office merges one branch's movement of the period: cash, the month's activity log,
// receivables and payables (those the head office has settled are kept), customers, suppliers,
// fiscal documents, sales and service orders with their items (a number received replaces the
// head office's document), cash closings with their details, in one unit of work for that
// company. Returns the labels merged, or fills `erro` and
// writes nothing.
// A receivable or payable the head office holds is kept when it is settled: at the receiving by
// its payment date, at the capture from disk by the amount paid. The receiving takes the
// documents of the period or paid in it; the capture from disk those of the period by their
// document date.
enum class QuitacaoRecPag {
    PorDataPagamento,
    PorValorPago,
};
// `duracoes`, when given, gets the seconds each label's table took, in the labels' order. Each
// table merged is announced by its notice ("Incorporando ..."); the sales' is `avisoVendas`.
QStringList IncorporarMovimentoFilial(Connection& conexao, const QString& empresa, const QDate& inicio,
                                      const QDate& fim, const QStringList& carregadas, QString& erro,
                                      QuitacaoRecPag quitacao = QuitacaoRecPag::PorDataPagamento,
                                      QList<qint64>* duracoes = nullptr,
                                      const QString& avisoVendas = QStringLiteral("Incorporando Vendas"));

// The products (company, code) of the sales and service orders the package brings for the
// company and period: their balances are recounted once the merge is written.
QList<QPair<QString, QString>> ProdutosMovimentados(Connection& conexao, const QString& empresa,
                                                    const QDate& inicio, const QDate& fim,
                                                    const QStringList& carregadas);
