#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QStringList>

#include <vector>

// The customer's statement of open entries ("Extrato de Contas Pendentes de Cliente"): a text of
// 48 columns for the receipt printer, every open entry (kinds "2" and "8", marked or not) by issue
// date, each with its fine and interest up to today.

struct EntradaExtrato
{
    QString documento;
    QDate emissao, vencimento;
    double valor = 0;
};

// The customer's open entries, by issue date.
std::vector<EntradaExtrato> EntradasExtrato(Connection& conexao, const QString& fantasia);

// What an entry is worth today: overdue past the customer's grace days, with the fine once and the
// interest per day overdue (when either is above 0), the amount the settlement charges; within the
// grace days, its plain amount; due today or later, with the fine alone when the fine is projected.
double ValorExtrato(const EntradaExtrato& e, const QDate& hoje, double multa, double juros, bool projetar,
                    int diasCarencia = 0);

struct CabecalhoExtrato
{
    QString empresa, endereco, codigo, fantasia;
    QDate hoje;
    QString hora; // hh:mm
    double limite = 0;
    QString disponivel; // the available credit as the account shows it
    double multa = 0, juros = 0;
    int diasCarencia = 0; // the customer's `diasjuros`
    bool projetar = false;
};

// The statement's lines, from the three empty lines at the top to the eleven at the foot.
QStringList TextoExtrato(const CabecalhoExtrato& c, const std::vector<EntradaExtrato>& entradas);

// The printer model of the statement: the first set of the tablet's statement paper, the cash
// paper and the pre-bill paper, else "Genérica".
QString ModeloExtrato(const QString& papelExtrato, const QString& caixaPapel, const QString& preContaPapel);
