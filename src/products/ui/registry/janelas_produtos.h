#pragma once

// Registers the product area's windows by class name, so the menus of other areas open them.
void RegistrarJanelasProdutos();
