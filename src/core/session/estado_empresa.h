#pragma once

#include <QString>

// The state (UF) of a company, which fiscal work needs.

// The description of the state of the company in use.
extern QString& DescricaoEstadoEmpresa;

// The code and description of a company's state; empty when not set (or unknown).
QString SiglaEstadoEmpresa(const QString& empresa);
QString DescricaoDoEstado(const QString& codigo);
// Sets the company's state to the one with that description. False, after a message, when the
// state has no code in the table of states.
bool GravarEstadoEmpresa(const QString& empresa, const QString& descricaoEstado);
