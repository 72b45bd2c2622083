#pragma once

// Registers the label and listing windows that other screens open by class name: the label
// settings, the label screen on this machine's current list, the label selection panel and the
// product listings.
void RegistrarJanelasEtiquetas();
