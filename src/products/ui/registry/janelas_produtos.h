#pragma once

// Registers the product area's windows by class name, so the menus of other areas open them, and
// offers the registry to the purchase capture (InstalarProdutosNaCaptura).
void RegistrarJanelasProdutos();

// What the purchase capture asks of the product registry: the code of a new product, the choice
// of a related unit and the registry window that completes the products it creates.
void InstalarProdutosNaCaptura();
