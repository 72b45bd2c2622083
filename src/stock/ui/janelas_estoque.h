#pragma once

// Registers the stock screens with the window registry and installs the count engine that the
// single-product recount and the short-balance offer call.
void RegistrarJanelasEstoque();
