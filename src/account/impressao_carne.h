#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// The booklet of a customer's receivables: which entries it prints, and the print table
// `impcarne` of the configurable pre-printed booklet filled from them.

struct ParcelaCarne
{
    QString recno, cliente, empresa, documento, anexado;
    QDate emissao, vencimento;
    double valor = 0;
};

// What the booklet panel asks for.
struct PedidoCarne
{
    QString cliente;      // the account's customer (its trade name)
    QDate emissao;        // invalid: no issue-date filter
    QString venda;        // the sale number the documents begin with; empty: any
    QStringList marcados; // the entries marked on the account screen (recnos)
};

// The entries a booklet prints, by due date, always of this customer only:
// - entries marked: those marked, as the account lists them (kinds 2 and 8);
// - nothing marked and an issue date: the open receivables (kind 2) of that issue date whose
//   document begins with the sale number;
// - nothing marked and no date: the customer's receivables as the account lists them.
// Entries of other customers marked "C" are never taken.
std::vector<ParcelaCarne> ParcelasDoCarne(Connection& rede, const PedidoCarne& pedido);
// The same entries as one statement over every column of `recpag` (the bar-code template's list).
QString ConsultaCarne(const PedidoCarne& pedido);

// The part of a document before "-F"; empty when it has none.
QString VendaDoDocumento(const QString& documento);
// The purchase total a coupon prints: the sale's total for a document beginning with "VN" or
// "OS" (empty when the sale is not found), otherwise empty.
QString TotalDaCompraCarne(Connection& rede, const QString& empresa, const QString& documento);

// Empties `impcarne` and writes the bands: two instalments a band in the list's order, each on
// two coupons, an odd last one leaving coupons 3 and 4 empty. One unit of work.
void PreencherImpCarne(Connection& local, const std::vector<ParcelaCarne>& parcelas, const QString& endereco,
                       const QString& totalCompra);
// The editor's sample: two identical bands of one test instalment in all four coupons.
void PreencherImpCarneExemplo(Connection& local, const QDate& hoje);

// Clears the settlement marks of the printed entries of this customer, in one statement.
void LimparMarcasCarne(Connection& rede, const QString& cliente, const std::vector<ParcelaCarne>& parcelas);
