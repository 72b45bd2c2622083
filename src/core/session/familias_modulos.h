#pragma once

// Gives the three module families of the program-wide values (`ModulosFiscais`,
// `ModulosFinanceiros`, `ModulosComerciais`) their names: each "(<family> <word>)",
// comma-separated.
void DefinirFamiliasModulos();
