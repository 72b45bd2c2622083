#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

#include <optional>

// The customer contracts: up to four models of rich-text clauses kept in `configpramvex`, each
// printed by its own template for one customer (the fourth with one of the customer's sales).

inline constexpr int ModelosContrato = 4;
// The template of model 1..4.
QString ModeloImpressaoContrato(int modelo);

// The list's items: " 1 - " and the model's name, or " configure nome" when it is blank.
QStringList ItensContrato(Connection& rede);
// The model of an item: the first of "1 -" .. "4 -" the text holds; 0 when none.
int ModeloDoItem(const QString& item);

struct ClienteContrato
{
    QString cgc, fantasia, empresa;
};
ClienteContrato LerClienteContrato(Connection& rede, const QString& recno);
// "CGC" when the tax number holds a digit, otherwise "CPF".
QString TipoDocumentoContrato(const QString& cgc);

// The model's clauses (rich text); empty when not written yet.
QString ClausulasContrato(Connection& rede, int modelo);

struct VendaContrato
{
    QString empresa, numero;
};
// The customer's highest sale number; empty without any sale.
QString UltimaVendaContrato(Connection& rede, const QString& fantasia);
// The customer's sale of that number; none when the number is another customer's or unknown.
std::optional<VendaContrato> VendaDoContrato(Connection& rede, const QString& numero,
                                             const QString& fantasia);

// The statements of the template's datasets, in their order (Zq01, Zq02, ...). The company of
// models 1 to 3 is the customer's; model 4's the sale's, after its items and instalments.
QStringList ConsultasContrato(int modelo, const ClienteContrato& cliente, const VendaContrato& venda);
// The company's logo and full name are read from the configuration when the company has no logo.
inline const QString ConsultaEmpresaPadraoContrato = "select logomarca,empresa from configgeral";
