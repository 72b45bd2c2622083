#pragma once

#include "platform/ui/control_ref.h"

#include <QString>

// One reading of the scanning tab: a product code, a supplier code or the bar code of a grid
// cell adds one unit to the product's counted row (and to the cell's count). False after the
// message when the code is unknown or the cell's product belongs to another company, which
// changes nothing; `mostrar` receives the code the scanning grid then shows.
bool LerCodigoAjuste(const QString& codigo, const QString& empresa, QString& mostrar,
                     const ControlRef& focoEmpresa = nullptr);

// Adds the company's active products of the condition (every one, emptying the list first,
// without one) after the user's yes, as rows counted at zero with no difference yet. Returns
// the rows added; -1 when the user declined or nothing could be written (after its message).
int CapturarAjuste(const QString& empresa, const QString& condicao);

// The item-number bounds of the search and the listings, joined by " and "; empty without one.
QString CondicaoItensAjuste(const QString& inicial, const QString& final);

// The rows of a listing of the panel: the standard one shows what the grid shows when a bound
// is filled, the shortage and surplus ones the rows whose difference has that sign.
inline const QString ListagemPadraoAjuste = "Listagem padrão";
inline const QString ListagemFaltaAjuste = "Listagem de falta";
inline const QString ListagemSobraAjuste = "Listagem de sobra";
QString SqlListagemAjuste(const QString& listagem, const QString& inicial, const QString& final,
                          const QString& sqlGrade);
