#pragma once

#include <QString>
#include <functional>

class ProgressService;

// Stock balance postings of document items, on the shared connection. Document types are the
// one-character codes of the movement table, classified by the lists of core/settings.h.

// A type is found as a text inside one of those lists; an empty type is in no list.
bool TipoNaLista(const QString& lista, const QString& tipo);

// Moves the balance of a product for one item. Operacao empty posts the item, "excluir" undoes
// it; "+" or "-" force a direction. Quantidade is a screen number ("1,5"). With Recno the row
// is updated directly; otherwise it is found by CampoChave = ValorChave within the company, and
// a service is never moved.
void AtualizarSaldoEstoque(const QString& recno, const QString& empresa, const QString& campoChave,
                           const QString& valorChave, const QString& quantidade, const QString& tipoDocumento,
                           const QString& operacao);
// Moves the balance of one lot of a product (table `validade`); false when nothing was moved.
bool AtualizarValidade(const QString& sinal, const QString& empresa, const QString& codigo,
                       const QString& lote, const QString& reservado, const QString& tipoMovimento,
                       double quantidade);
// False (after a message) when taking the quantity out would leave the balance of a product
// negative; only input document types are checked.
bool VerificarSaldoNegativo(const QString& empresa, const QString& codigo, const QString& tipoDocumento,
                            double quantidade);
// Copies a component's cost into the kit composition rows, when the cost follows the stock.
void AtualizarCustoKit(const QString& empresa, const QString& codigo, const QString& custo);

// The stock count engine of the stock-count screen: recounts the balances of the stock table
// `tabela` (estoque, or a work copy of some of its rows) from the movements dated up to
// `dataFinal` ("9999-12-30": all), only product `codigo` when given, with `condicao` as a
// further SQL condition; progress is reported to `andamento` (may be null: none). The stock subsystem
// installs it; an empty function removes it. The engine answers whether the count was made.
using ContagemSaldoInstalada =
    std::function<bool(const QString& tabela, const QString& dataFinal, const QString& codigo,
                       const QString& condicao, const QString& modo, ProgressService* andamento)>;
void InstalarContagemSaldo(ContagemSaldoInstalada contagem);
bool ContagemSaldoDisponivel();
// Runs the stock count. False, after the notice that the function is not available, when no
// count engine is installed, or when the engine could not make the count (it says why).
bool AbrirContagemSaldo(const QString& tabela, const QString& dataFinal, const QString& codigo,
                        const QString& condicao, const QString& modo, ProgressService* andamento);
