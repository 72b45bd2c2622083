#pragma once

#include "products/listings/contexto_listagem.h"

// The company row the templates print (logo and name): the company's own, or the settings' logo
// and shop name when the company has no logo (unless `semReserva`). Opened on the numbered query.
void AbrirEmpresaListagem(int zq, const QString& empresa, bool semReserva = false);
// The currency row ("moeda") of the templates.
void AbrirMoedaListagem(int zq);
// The sums of the totals table.
void AbrirTotaisListagem(int zq, bool semHistorico = false);

// Tells the user a listing has no row to print, in a box that closes itself after 2 seconds.
void AvisarListagemSemDados();

// Hands the prepared queries to the template: with no listing row, the user is told there is
// nothing to print (the box closes itself after 2 seconds) and false is returned; otherwise the
// template's report is shown (or saved, or printed, by the context's mode). The report data
// module is freed in both cases.
bool EntregarListagem(const QString& modelo, const QString& titulo, const QString& cabecalho,
                      const ContextoListagem& ctx);
