#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/sql/connection.h"
#include "till/progresso_relatorio.h"

#include <vector>

// What the cash closing report is asked for: filters (empty: all), the period, the edition and
// which documents it lists.
struct FiltroFechamentoCaixa
{
    QString empresa;
    QString operador;
    QString maquina;
    QDateTime inicio;
    QDateTime fim;
    QString edicao;
    bool vendas = false;
    bool itens = false;
    bool porEmissao = false; // sales chosen by their issue date-time instead of their date
    // The NFC-e still off line or waiting for authorisation, as notices (setting
    // "emitirnfcefinalvenda").
    bool avisosNfce = false;
    bool ordensServico = false;  // the service orders with a receivable
    bool ordensProducao = false; // the production orders paid at the till
    bool semPagamento = false;   // the documents without payment, from `inicioSemPagamento` on
    QDate inicioSemPagamento;
    bool pagamentos = false;        // the receivables of the listed documents
    bool pagamentoDetalhado = true; // false: one line per document and payment form
};

// The closing's work table ("tempfimdia" + machine code, on this machine's scratch database).
QString TabelaFechamentoCaixa();

// The receivables of the listed documents, on this machine's scratch database ("temppagfimdia" +
// machine code, the columns of `recpag`); made by the fill, dropped by the caller once printed.
QString TabelaPagamentosFechamento();
void DescartarPagamentosFechamento(Connection& trabalho);

// Fills the work table from the period's cash rows (totals per payment form, "C", and per
// salesperson, "E", summed by the server), the listed sales, service and production orders
// ("G", "Mesa" "0" paid, "1" without payment) and their items ("I"), the paid and unpaid
// totals, the payments of the listed documents, the NFC-e notices ("N", so that the report can
// show them) and the report's single figures ("S", summed once for its queries), all in one unit.
// Returns the number of cash rows that entered the totals.
int PreencherFechamentoCaixa(const FiltroFechamentoCaixa& filtro, Connection& trabalho,
                             const ProgressoRelatorio& progresso = {});

// The report's numbered statements over the work table as filled for the same options (index 0
// is the first query), the last one listing the NFC-e notices. `bancoRede` names the shared database (its
// payment forms).
QStringList ConsultasFechamentoCaixa(const FiltroFechamentoCaixa& filtro, const QString& tabela,
                                     const QString& bancoRede);

// The whole report read: the cash rows that entered the totals and the rows of every query of
// `ConsultasFechamentoCaixa`, in its order.
struct FechamentoCaixaLido
{
    int usadas = 0;
    std::vector<ResultSet> consultas;
};

// Fills the work table on `trabalho` and reads every query of the report, the same rows as the
// fill followed by each query in turn. The listed sales, the longest read, are read meanwhile on
// a connection of their own (the same server and account as `trabalho`), closed once read, up to
// the same last sale the fill counts. A failed read throws as the fill's own would, and nothing
// of the report is returned.
FechamentoCaixaLido LerFechamentoCaixa(const FiltroFechamentoCaixa& filtro, Connection& trabalho,
                                       const QString& bancoRede, const ProgressoRelatorio& progresso = {});
