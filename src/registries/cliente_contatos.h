#pragma once

#include "registries/cliente_regras.h"

#include <QString>
#include <QStringList>
#include <optional>

class Dataset;

// The contacts of a customer (table `contat`) and its additional salespeople (the column
// `vendedoradicional`, one name a line), without a window.

// The checks before a contact is saved, in their order: the yes/no flag, the e-mail (its own
// message), the contact's name. The refusal names the grid column to select.
std::optional<RecusaCliente> VerificarContato(Dataset& contato);

// The names of the stored list, trimmed, without blank lines.
QStringList ListaVendedoresAdicionais(const QString& texto);
// The list as stored.
QString TextoVendedoresAdicionais(const QStringList& lista);
// Adds the name to the list; a blank name or one already listed is refused.
std::optional<RecusaCliente> IncluirVendedorAdicional(QStringList& lista, const QString& nome);
// Removes the entry at `indice`; a blank or missing entry is refused.
std::optional<RecusaCliente> ExcluirVendedorAdicional(QStringList& lista, int indice);
