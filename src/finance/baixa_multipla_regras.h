#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>

// The multiple settlement: every open entry of one kind matching typed criteria settled at its
// expected amount, written without a window in one unit of work.

struct CriteriosBaixa
{
    QString tipo; // "1", "2" or "5"
    QDate inicioVencimento, fimVencimento;
    QString empresa, formaPagamento, documento, cliente, atividade;
    // What is written.
    QDate pagamento; // invalid: each entry on its own due date
    QString conta, tipoLancamento, forma;
    bool conciliado = false;
    QString operador;
};

// The kind an open kind settles into ("1" -> "3", "2" -> "4", "5" -> "6"); empty otherwise.
QString TipoBaixado(const QString& tipo);

// The selection's join and condition, every typed value through the quoting helper.
QString JuncaoBaixa(const CriteriosBaixa& c);
QString CondicaoBaixa(const CriteriosBaixa& c);
// The assignments written to each settled entry (without "set").
QString AtribuicoesBaixa(const CriteriosBaixa& c, const QString& agora);

// The refusal of the criteria (empty when they may run): both due dates, a payment date not
// after today.
QString RecusaBaixa(const CriteriosBaixa& c, const QDate& hoje);

// Settles the matching entries, each only while it is still open (another workstation may have
// settled it meanwhile), and logs the run, all in one unit of work. Returns how many settled.
int ExecutarBaixaMultipla(Connection& conexao, const CriteriosBaixa& c);
