#pragma once

// The finance area's windows, and the registries' editors, the help and the complement of a
// history that its screens open.
void RegistrarJanelasFinanceiroPrograma();
