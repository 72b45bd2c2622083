#pragma once

// Registers the support area's windows (update dialog, support phones, video lessons) under
// the class names the main window's menus ask for.
void RegistrarJanelasSuporte();
