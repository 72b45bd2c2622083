#pragma once

#include <QString>
#include <functional>

class Dataset;
class QWidget;
struct DescricaoTabela;

// What the screen's print button asks for: the rows the grid shows, the table's description and
// the listing kind chosen (empty for the table's own listing).
struct PedidoListagemTabela
{
    QWidget* tela = nullptr;
    Dataset& dados;
    const DescricaoTabela& descricao;
    QString tipo{};
    QString subtitulo{};
};

// The listings are built and previewed by the printing subsystem, which installs itself here at
// start-up; this library never links the listings, so it stays below the program.
using ServicoListagemTabela = std::function<void(const PedidoListagemTabela&)>;
ServicoListagemTabela& ListagemTabelaInstalada();

// Prints through the installed service; without one the user is told the listing is missing.
void ImprimirListagemTabela(const PedidoListagemTabela& pedido);

// The printer choice of the print panel, installed by the printing subsystem with the listings.
using ServicoImpressoraTabela = std::function<void()>;
ServicoImpressoraTabela& ImpressoraTabelaInstalada();
void EscolherImpressoraTabela();
