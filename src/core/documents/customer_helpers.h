#pragma once

#include <QString>

class Dataset;

// Helpers that keep customers, payment methods and service items consistent.

// The current customer's payment method and price table, set by FormaPagamentoCliente.
extern QString& FormaPagamentoAtual;
extern QString& PrecoClienteAtual;

// Turns the prospect the dataset stands on into a customer, when the mandatory fields the
// configuration asks for are filled and no customer has its name (nor its CPF or CNPJ, unless
// repeated ones are allowed). One message per failed check; true when the customer was created.
bool ConverterClientePotencial(Dataset& prospecto);

// Gives every customer (and supplier) that shares its id with another a new id above the
// greatest, and copies the ids into the documents that name them.
void CorrigirIdCliente();

// May the payment method be used for a sale: it exists, is active and is usable for sales.
bool ValidarFormaPagamento(const QString& descricao);

// Loads the customer's payment method and price table into FormaPagamentoAtual and
// PrecoClienteAtual (both empty for an unknown customer).
void FormaPagamentoCliente(const QString& cliente);

// In the food-service edition, adds the company's service products (service, delivery and
// cover charges, tip) and its counter table "BLC" when they are missing.
void CriarItensTaxaServico(const QString& empresa);
