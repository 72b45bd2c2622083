#pragma once

#include "till/progresso_relatorio.h"
#include "till/recebimento_detalhado.h"

#include <QString>
#include <vector>

class Connection;

// One printed line of the sales statement: its section ("1" summary ... "7" cancelled sales),
// the payment form of a section "3" line (empty elsewhere), that line's running total and the
// text as printed in fixed columns.
struct LinhaDemonstrativo
{
    QString tipo{};
    QString forma{};
    double valor = 0;
    QString texto{};
};

// An amount as the statement's columns print it: thousands points, decimal comma, 2 decimals,
// rounded to `digitos` significant digits (exponent form when the whole part has more).
QString NumeroDemonstrativo(int digitos, double valor);

// The statement's lines in the order they are written (sections 3, 2, 7, 6, 5, 4, then the
// summary 1; the form lines of section 3 once each, with their final totals, after its title),
// from the period's cash rows, documents and receivables. Only the day of start and end filters.
std::vector<LinhaDemonstrativo> LinhasDemonstrativoVenda(const FiltroRelatorioCaixa& filtro,
                                                         const ProgressoRelatorio& progresso = {});

// Empties this machine's "tempfimdia" and writes the lines into it, in one unit. Read back
// ordered by Tipo, Forma and Recno they print in the statement's order. Returns the lines.
int PreencherDemonstrativoVenda(const FiltroRelatorioCaixa& filtro, Connection& trabalho,
                                const ProgressoRelatorio& progresso = {});
