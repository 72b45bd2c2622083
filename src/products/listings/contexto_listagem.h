#pragma once

#include "products/listings/catalogo_listagens.h"

#include <QString>
#include <functional>

class Dataset;
class QWidget;

// What one confirmation of the listing screen hands to the generator.
struct ContextoListagem
{
    QString sqlCadastro;     // the registry's query as handed over
    QString descricaoFiltro; // the registry's filter description
    QString campoOrdem;      // the registry's ordering column
    QString empresa;         // the company chosen
    QString cabecalho;       // the listing heading
    NomesListagem nomes;
    Dataset* estoque = nullptr; // the product rows of the listing query, open
    QWidget* tela = nullptr;    // minimised while the preview is up
    QWidget* foco = nullptr;    // focused when a template cannot be had
    QString modo;               // "" previews, "G" saves PDF and pictures, anything else prints
    std::function<void(int maximo, int posicao)> progresso{};
};

// The per-machine work tables of the listings, in this machine's scratch database.
QString TabelaMovimentListagem();
QString TabelaTotaisListagem();
QString TabelaItensListagem();
