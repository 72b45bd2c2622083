#pragma once

#include "production/producao_db.h"
#include "production/regras_campos.h"

#include <QDate>
#include <QString>

// What happens around the post or delete of an order, an item, a raw material or a process step:
// the header's changes pushed to its items and receivables, the conclusion of pending work, the
// order total, the deletion cascades and the stock they move. Each runs as one unit of work on the
// repository's connection, and balances move by relative updates inside it, so that two
// workstations never lose each other's moves and a failure leaves nothing half done.

// Moves a product's balance in a company by `quantidade` (negative takes out). Services are left
// alone unless `tambemServico`; a product missing from the company moves nothing.
void MoverSaldoProducao(const TProducaoDb& db, const QString& codigo, const QString& empresa,
                        double quantidade, bool tambemServico = false);

// The order as it was when it became current (customer and deadline) and when it entered
// editing (concluded or not; a new order counts as not concluded).
struct OrdemGuardada
{
    QString cliente;
    QDate prazo;
    bool concluida = false;
};
OrdemGuardada GuardarOrdem(const LinhaSql& ordem);

struct ResultadoGravacaoOrdem
{
    bool prazoPropagado = false;
    bool clientePropagado = false;
    bool pendentesConcluidos = false;
};
// The question of an order whose conclusion this post fills: whether to conclude its pending raw
// materials, process steps and items. Asked before the post writes anything, so no row stays
// locked while the user answers; false without asking when the order is not being concluded now.
bool PerguntarConclusaoOrdem(const LinhaSql& ordem, const OrdemGuardada& guardada);

// After an order is posted: a new deadline goes to its items (at 00:00:01), a new customer to its
// receivables, and with `concluirPendentes` the pending raw materials, process steps and items
// are concluded (each concluded item's product counts as produced into the item's company). Runs
// in the unit of work of the post when there is one, so a failure here leaves the header unwritten
// too.
ResultadoGravacaoOrdem AposGravarOrdem(const TProducaoDb& db, const LinhaSql& ordem,
                                       const OrdemGuardada& guardada, bool concluirPendentes);
// The same, asking the conclusion's question first (outside any unit of work).
ResultadoGravacaoOrdem AposGravarOrdem(const TProducaoDb& db, const LinhaSql& ordem,
                                       const OrdemGuardada& guardada);

// The order's total from its stored items (each with its IPI percent), plus its surcharge, less
// its discount, at the cent with the halves up; written with the user and the time. Answers the
// total.
double RecalcularTotalOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero);

// Deletes the order with its raw materials, items, grid quantities, process steps and unreconciled
// entries, and the unpaid, unreconciled receivable its delivery booked ("-F0"), all in one unit of
// work. An "OP" order gives its raw materials back to stock and takes its concluded items out.
void ExcluirOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero);

// Refuses deleting an item of an order that became a sale or is concluded, or an item that still
// has raw materials or process steps (`pagina` tells which page to bring forward: "materia" or
// "processo"); otherwise deletes it (a concluded item's quantity leaves the balance) and
// recomputes the order total.
void ExcluirItem(const TProducaoDb& db, const LinhaSql& ordem, const LinhaSql& item,
                 QString* pagina = nullptr);

// Deletes a raw material; an "OP" order's raw material goes back to stock.
void ExcluirMateriaPrima(const TProducaoDb& db, const LinhaSql& materia);

// The field-change log of an edited raw material: one line naming each column the post changed,
// with its value before and after, and the record ("Alteração Matprima (Registro=...)"), as every
// edited record of the system is logged. Nothing is logged when nothing changed.
void RegistrarAlteracoesMateriaPrima(const TProducaoDb& db, const LinhaSql& antes, const LinhaSql& depois);

// Posts a raw material as typed (checks first), with its user and time; a new row is logged.
// Afterwards its product's balance is recounted in the raw material's company. Answers the record
// number.
QString GravarMateriaPrima(const TProducaoDb& db, VisaoProducao visao, const OpcoesProducao& opcoes,
                           const MateriaPrimaDigitada& digitada, const QString& recno, CamposProducao campos);

// Posts a process step with its cost (a blank activity is refused). Answers the record number.
QString GravarProcesso(const TProducaoDb& db, const QString& recno, const QString& idAtividade, double qtde,
                       CamposProducao campos);
