#pragma once

#include "fiscal/nfe/model/nfe.h"

#include <QString>

// The supplier code association (table `codorigfornec`): per supplier and company, which of the
// shop's products a supplier code stands for, its unit, related quantity, sale price and
// operation code.

// The CEST of an NCM from `tabcest`; empty when none. A table whose NCM still carry points has
// them removed (this call then answers empty).
QString CestPorNcm(const QString& ncm);

// Builds the association rows of the note's items for the company and supplier key: each item
// claims its supplier code's row (item number, XML unit, quantity, price, CFOP, situation code,
// NCM and EAN refreshed), taking the product code already associated or, when none, the product
// whose code or supplier code is the item's cProd or cEAN; a code without a row gets a new one.
// The operation code comes from the CFOP/CST relation table for the company's tax regime when
// it has the pair, else the supplier's CFOP. Runs in one unit of work.
void PrepararAssociacao(const nfe::TNFe& nota, const QString& empresa, const QString& fornecedor,
                        const QString& crt);

// How many rows of the supplier and company remain without the shop's product code.
int ItensSemAssociacao(const QString& empresa, const QString& fornecedor);

// Every association row without a product code (of any supplier and company) is removed.
void LimparAssociacoesVazias();
