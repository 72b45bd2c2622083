#pragma once

#include "platform/report/report_model.h"

struct VariaveisFast;

// The labour-cost report of the staff registry: one line per active person with a salary,
// the most expensive first, each cost of the person in its column and the line's total, with
// the sums of every column and the head count at the end. It reads the first query of the
// template data module (SqlDespesasTrabalhistas) and prints under the template name the
// registry asks for.
report::Report ModeloDespesasFuncionario(const VariaveisFast& v);
// Gives the template name "despesafuncionario23022016.fr3" this layout.
void RegistrarModeloDespesasFuncionario();
