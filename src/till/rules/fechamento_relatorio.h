#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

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
};

// The closing's work table ("tempfimdia" + machine code, on this machine's scratch database).
QString TabelaFechamentoCaixa();

// Fills the work table from the period's cash rows (totals per payment form, "C", and per
// salesperson, "E"), the listed sales ("G") and their items ("I"), the paid-documents total and
// the NFC-e notices ("N", so that the report can show them). Returns the number of cash rows
// that entered the totals.
int PreencherFechamentoCaixa(const FiltroFechamentoCaixa& filtro, Connection& trabalho);

// The report's numbered statements over the work table (index 0 is the first query), the last
// one listing the NFC-e notices. `bancoRede` names the shared database (its payment forms).
QStringList ConsultasFechamentoCaixa(const FiltroFechamentoCaixa& filtro, const QString& tabela,
                                     const QString& bancoRede);
