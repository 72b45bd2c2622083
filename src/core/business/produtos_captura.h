#pragma once

#include <QString>
#include <functional>
#include <memory>

// What the purchase capture asks of the product registry, whose screens install it: the code
// offered to a product the association creates, the choice among a product's related units, and
// the registry window that completes the products created, one after another.

// The registry window opened for the capture's products: closing it only hides it until Encerrar.
class CadastroProdutosCaptura
{
public:
    virtual ~CadastroProdutosCaptura() = default;
    // Shows the registry modally on one product, already in edit.
    virtual void MostrarProduto(const QString& codigo, const QString& empresa) = 0;
    // Closes the registry for good.
    virtual void Encerrar() = 0;
};

// The related unit chosen for a product: empty when none was, with how many of the product's
// units it holds.
struct UnidadeRelacionadaEscolhida
{
    QString unidade;
    QString quantidade;
};

struct ProdutosCaptura
{
    std::function<QString(const QString& empresa)> sugerirCodigo;
    std::function<UnidadeRelacionadaEscolhida(const QString& recnoProduto, const QString& empresa)>
        escolherUnidade;
    std::function<std::unique_ptr<CadastroProdutosCaptura>()> abrirCadastro;
};

// Installs what the registry offers and returns what it replaces; a member left empty is not
// offered (no code suggested, no unit asked, no registry window shown).
ProdutosCaptura InstalarProdutosCaptura(ProdutosCaptura produtos);
const ProdutosCaptura& ProdutosCapturaInstalados();
