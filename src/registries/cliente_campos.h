#pragma once

#include "registries/cliente_regras.h"
#include "registries/endereco_cep.h"

#include <QString>
#include <optional>

class Dataset;
class Field;

// The rules bound to single fields of a customer row, without a window: what a typed value is
// stored as, and why a typed value is refused. A refusal names the page and the column whose box
// takes the focus; the window shows it and the typed value is not stored.

// The code as stored: empty stays empty; digits and slashes only become the digits as a number,
// ten digits with zeros on the left; anything else upper case without SQL characters.
QString CodigoClienteDigitado(const QString& texto);
// The CNPJ as stored: a text without any digit (other than "ISENTO") is stored empty; the
// letters of an alphanumeric CNPJ in upper case.
QString CnpjDigitado(const QString& texto);

// May the user type into a protected field (`fantasia`, `nome`, `limitecredito`): always with
// the right; without it the names only on a new row, the credit limit never.
bool PodeDigitarCampoProtegido(const QString& coluna, bool inclusao, bool temDireito);

// The CPF and CNPJ rules (country BRASIL, digits not all zero): check digits, then another
// customer (another recno; a new row has none) with the same text. A repeat allowed by the
// setting is asked about; "SIM" keeps it (a CNPJ repeat writes its log line).
std::optional<RecusaCliente> VerificarCpfCliente(const QString& cpf, const QString& recno, bool permiteIgual);
std::optional<RecusaCliente> VerificarCnpjCliente(const QString& cnpj, const QString& recno,
                                                  bool permiteIgual);

// A non-blank due day must be from 1 to 31.
std::optional<RecusaCliente> VerificarVencimentoCliente(const QString& texto);
// A non-blank participant code must be a positive whole number.
std::optional<RecusaCliente> VerificarCodigoParticipante(const QString& texto);

// The state's name for its code and the code for its name (empty: no such state).
QString DescricaoEstadoDaUf(const QString& uf);
QString UfDoEstado(const QString& descricao);

// The first non-blank description of a stock price table and of an agreement table, or empty.
QString DescricaoTabelaPreco(const QString& tabelaCodigo);
QString DescricaoConvenio(const QString& idConvenio);

// Writes the activity-change log line of an existing row whose activity differs from the one
// stored.
void RegistrarMudancaAtividade(Dataset& cliente, const QString& nova);

// Typing a customer's CEP (AplicarCep in the customer's words).
bool AplicarCepCliente(Dataset& cliente, Field& campoCep, const QString& texto);
