#pragma once

// Registers the brands whose printer libraries the program carries, Elgin then Epson (the order
// a bare "DLL" port asks them in); the program calls it when it starts and empties the list
// (EsvaziarHooksRegistrados) when it ends.
void RegistrarHooksDasMarcas();
