#pragma once

#include "registries/cadastro_regras.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Dataset;

// The supplier registry's rules that need no window: a new supplier's defaults, the checks
// before saving, the rename of a trade name across the system, the references that keep a
// supplier from being deleted and the filter.

// A new supplier: "BOM", not an ICMS payer, the company and its state (description and code),
// today's date.
void PreencherPadroesFornecedor(Dataset& fornec, const QString& empresa, const QString& estado);

// Where a refused supplier sends the user: the message after the user's name, the page to show
// (empty: the list grid) and the column to focus.
struct RecusaFornecedor
{
    QString mensagem;
    QString pagina;
    QString campo;
};

// The checks before saving a supplier row, in their order. Fills an empty participant code.
// `ligada` tells whether an on/off setting is on. A CNPJ another supplier has (FornecedorComMesmoCnpj)
// is put to `duplicar` with that supplier's "<fantasia> - <nome>", in its place among the checks:
// false refuses without a message, on the CNPJ box; without `duplicar` the duplicate goes on.
std::optional<RecusaFornecedor>
VerificarFornecedor(Dataset& fornec, const QStringList& empresasVisiveis,
                    const std::function<bool(const QString&)>& ligada,
                    const std::function<bool(const QString& cgc, const QString& outro)>& duplicar = {});
// Another supplier with the same CNPJ and a different trade name and Razão Social:
// "<fantasia> - <nome>", or empty.
QString FornecedorComMesmoCnpj(const QString& cgc, const QString& fantasia, const QString& nome);

// The CPF rule of the field: in Brazil a typed CPF (its first eight digits not zero) must have
// right check digits and belong to no other supplier. The refusal after the user's name, or empty.
QString VerificarCpfFornecedor(const QString& cpf, const QString& fantasia, const QString& nome);
// Whether a typed CNPJ passes the field's rule (the empty mask and other countries pass).
bool CnpjDigitadoAceito(const QString& cgc);

// The checks of a contact and of an evaluation row: the message and the column, or nothing.
std::optional<RecusaFornecedor> VerificarContatoFornecedor(Dataset& contato);
std::optional<RecusaFornecedor> VerificarAvaliacaoFornecedor(Dataset& avaliacao);

// The statements that carry a supplier's new trade name into products, purchase documents and
// their history, payables and quotations, in their order, in groups, each with the notice shown
// while it runs.
std::vector<PassoRenomeacao> PassosRenomearFornecedor(const QString& antigo, const QString& novo);
// Runs them on the shared connection inside the caller's transaction: the first that fails
// throws, and the save with every rename before it is undone. Nothing when a name is blank or
// both are the same.
void RenomearFornecedor(const QString& antigo, const QString& novo);

// Why a supplier cannot be deleted (payables, products, purchase documents), or empty. The
// references are looked up by the trade name, the name the rename cascade keeps in step.
QString VerificarExclusaoFornecedor(const QString& fantasia);

// The filter panel, each edit as typed; `inicioFundacao`/`fimFundacao` as "dd/mm".
struct CriteriosFornecedor
{
    QString fantasia, qualidade, empresa, cgc, bairro, atividade, cidade, uf;
    QString inicioFundacao, fimFundacao;
};
// Adds the supplier's conditions to the registry filter in the panel's order.
void MontarFiltroFornecedor(const CriteriosFornecedor& criterios, FiltroCadastro& filtro);
