#pragma once

#include <QString>

// The companies a workstation and a user work with, and the work tables of salespeople and
// companies that lookups read. A database holds several companies; business rows carry the
// company's description in `empresa`.

// The SQL condition over the companies the logged-in user may see, e.g.
// (Empresa='A' or Empresa='B'); empty when there is none. Built by MontarEmpresasVisiveis.
extern QString& FiltroEmpresas;

// Ends the running handler, after its message, when this workstation has no machine code.
void ExigirNumeroCaixa();
// Ends the running handler, after its message, when the default company is not set or does
// not exist (an empty company table passes).
void ExigirEmpresaPadrao();
// True when a problem with the company table or the default company was found and shown.
bool VerificarEmpresas();
// Fills TEstadoVariaveis::EmpresaGrupo (active companies), TEstadoVariaveis::EmpresaVisivel (the user's),
// this workstation's visible-company work table and FiltroEmpresas.
void MontarEmpresasVisiveis();
// Refills this workstation's work table of active resellers and salespeople; `extra` is
// appended to both selects.
void MontarTabelaVendedores(const QString& extra);
// A new random work table name, "tmp" + user id + "g" + seven digits, dropped first on the
// shared database so that it is free.
QString NomeTabelaTemporaria();

// The work table names of this workstation.
QString TabelaEmpresasVisiveis();
QString TabelaVendedoresTemporaria();
