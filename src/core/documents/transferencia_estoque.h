#pragma once

#include <QString>
#include <QStringList>

// The replenishment transfer between companies: a list of the origin's products whose balance
// at the destination fell below the destination's minimum, with the quantity to send, kept in
// this workstation's own work table; then one internal exit in the origin and one internal
// entry in the destination, written in one unit of work with numbers from the counters.

// This workstation's list ("transfere" + the machine code), created when missing.
QString TabelaTransferencia();
void CriarTabelaTransferencia();

struct FiltroTransferencia
{
    QStringList grupos, subgrupos, fornecedores; // nothing ticked: no restriction
};

// Rebuilds the list; empty when done, else the refusal (already shown).
QString CapturarTransferencia(const QString& origem, const QString& destino,
                              const FiltroTransferencia& filtro);
// The total weight of the selected lines.
double PesoTransferencia();

// The list as it is printed, selected lines first; `minimoorigem` carries the line amount: the
// suggestion times the cost cut to 2 decimals, itself cut to 2 decimals.
QString SqlImpressaoTransferencia();

// A line's suggestion above the origin's balance is refused: the refusal's text (after the user's
// name), or empty when the line may be saved.
QString RecusaSugestaoTransferencia(double sugestao, double saldoOrigem);

// A list line (its recno) takes the related unit chosen for it and that unit's quantity.
void GravarUnidadeTransferencia(const QString& recno, const QString& unidade, double quantidade);

struct ResultadoTransferencia
{
    bool feita = false;
    QString numeroEntrada, numeroSaida;
    double total = 0;
    QString foco; // the company box a refusal sends the user back to
};
// Writes the transfer of the selected lines (each line's amount: suggestion x cost, four places)
// and empties the list; all or nothing.
ResultadoTransferencia ExecutarTransferencia(const QString& origem, const QString& destino);
