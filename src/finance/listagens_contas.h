#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The listings of the payables and receivables screen, without a window: which listings each
// kind offers, the text export, the work rows the built-in listings print, the average delay of
// the collection run sheet, the totals by party and month, the full invoice and the deposit
// commitment letter.

// The listings a kind offers, in their order, before the shop's own layouts.
QStringList ListagensDoTipo(const QString& tipo);
// The shop's own layouts of the finance module (active ones, by title).
QStringList ListagensDaLoja(Connection& conexao);
// The party header of a kind: "Fornecedor", "Cliente" or "Vendedor".
QString CabecalhoParte(const QString& tipo);
// The kind's export file ("pagar.txt" ...); empty for the kind without export.
QString ArquivoExportacao(const QString& tipo);

// One exported line of the list's current row: the fixed fields, then every other plain field
// of the dataset whose name is not inside the fixed list's text, each followed by ";".
QString LinhaExportacao(Dataset& lista);
// Writes the list (only the marked rows when asked) into the file; returns the lines written, or
// -1 when the file could not be written whole.
int ExportarLista(Dataset& lista, const QString& arquivo, const QStringList& marcados, bool apenasMarcados);

// A party's phone and address as the listings show them, looked up by kind.
struct ContatoParte
{
    QString telefone, endereco;
};
ContatoParte ContatoDaParte(Connection& conexao, const QString& tipo, const QString& cliente);

// Fills this machine's listing work table (`tabela` on `trabalho`) with the list's rows (only the
// marked ones when asked), each with its party's phone and address and its corrected value (the
// shop's fine and daily interest, `MultaAtraso` and `JurosMora`, once past due on `hoje`); with
// `mediaAtraso` each row also gets its customer's average payment delay. `andamento` hears the
// list's row number after each row is passed. Returns the rows written.
int PreencherTrabalhoListagem(Connection& rede, Connection& trabalho, const QString& tabela, Dataset& lista,
                              const QString& tipo, const QStringList& marcados, bool apenasMarcados,
                              bool mediaAtraso, const QDate& hoje,
                              const std::function<void(int linha)>& andamento = {});
// The average days late of a customer's received entries paid more than 5 days late in the last
// 180 days (positive); 0 when none.
double MediaAtraso(Connection& rede, const QString& cliente, const QDate& hoje);

// The totals by party and month of the list's condition (the text between its where and its
// order). At most 13 parties: more gives `excede`.
struct TotaisPorParte
{
    bool excede = false;
    QString empresa;
    QStringList partes;
    struct Mes
    {
        QDate vencimento;
        std::vector<std::optional<double>> valores; // one per party
    };
    std::vector<Mes> meses;
};
QString CondicaoDaLista(const QString& sql);
TotaisPorParte TotalizarPorParte(Connection& rede, const QString& condicao);
// Writes the totals into the two work tables the template reads (names and months).
void GravarTotaisPorParte(Connection& trabalho, const TotaisPorParte& t, const QString& tabelaNomes,
                          const QString& tabelaMeses);

// The full invoice: the marked entries of one customer (compared upper-cased). `recusa` holds the
// message (after the user's name) when nothing is marked or the customers differ.
struct FaturaCompleta
{
    QString recusa;
    QString cliente;
    QStringList recnos;
};
FaturaCompleta VerificarFatura(Connection& rede, const QStringList& marcados);
// Writes the invoice rows, with each value in words, into a fresh table of the shared database.
void GravarFatura(Connection& rede, const QString& tabela, const QStringList& recnos);

// The deposit commitment letter's selection: the caller's statement with the marked entries added
// to its condition, before any order, group or limit clause.
QString SelecaoComMarcas(const QString& sql, const QStringList& marcados);
// The amount due today of an entry: the expected value, plus the fine once and the daily interest
// when unpaid and late.
double ValorCompromisso(double previsto, const QDate& vencimento, const QDate& pagamento, const QDate& hoje,
                        double multa, double jurosDia);
// Fills the letter's work table from the selection; returns the rows written.
int GravarCompromisso(Connection& rede, Connection& trabalho, const QString& tabela, const QString& selecao,
                      const QDate& hoje, double multa, double jurosDia);
