#pragma once

#include <QString>
#include <functional>
#include <utility>

class Dataset;

// What the stock screens ask of the areas above them, installed by the program at start-up:
// the printed transfer list and the choice of a product's related unit. Until then each shows
// the notice that the function is not available.
struct GanchosEstoque
{
    // Prints (previews) the transfer list `lista` (opened on SqlImpressaoTransferencia) of the
    // two companies.
    std::function<void(Dataset& lista, const QString& origem, const QString& destino)> imprimirTransferencia;
    // Lets the user choose one of the product's (its recno) related units; the choice is left in
    // the session's UnidadeEscolhida and QtdeUnidadeEscolhida (empty when none was chosen).
    std::function<void(const QString& idEstoque, const QString& tipoPreco, const QString& empresa)>
        abrirUnidadeRelacionada;
};

// Installs the hooks (an empty member keeps the notice) and returns the ones replaced.
GanchosEstoque InstalarGanchosEstoque(GanchosEstoque ganchos);
const GanchosEstoque& GanchosDoEstoque();
