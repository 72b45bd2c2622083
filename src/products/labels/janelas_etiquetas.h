#pragma once

// Registers the label windows that menus open by class name: the label settings and the label
// screen on this machine's current list.
void RegistrarJanelasEtiquetas();
