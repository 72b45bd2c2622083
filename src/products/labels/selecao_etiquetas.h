#pragma once

#include <QString>
#include <functional>

// The choices of the registry's label panel.
struct OpcoesSelecaoEtiquetas
{
    bool zerar = false;            // clear each product's label count once its rows are written
    bool codigoFabrica = false;    // labels carry the factory code
    bool umaEtiqueta = false;      // one label per product (or per grid cell)
    bool compras = false;          // counts from the purchases of the period
    bool entradasInternas = false; // counts from the internal entries of the period
    QString inicio{}, fim{};       // the period, dd/mm/yyyy
    bool porGrade = false;         // one row per grid cell
};

// Writes this machine's label list from the products of the registry's list that have labels to
// print (their `CODBARRA`), after recomputing the counts from the documents of the period or
// setting them all to one when asked. Returns the query the registry's list shows afterwards: the
// products with labels, under the list's own condition and order.
QString SelecionarEtiquetas(const OpcoesSelecaoEtiquetas& opcoes, const QString& sqlLista,
                            const QString& campoOrdem,
                            const std::function<void(int maximo, int posicao)>& progresso = {});
