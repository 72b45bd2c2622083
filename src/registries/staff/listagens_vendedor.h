#pragma once

class ListagemPlana;

// The columns of the staff registry's synthetic listing; only a supervisor's listing carries
// the salaries.
void ColunasListagemSintetica(ListagemPlana& lista, bool supervisor);
