#pragma once

// Registers the administration screens under their window names, so that the utilities area
// (and every other caller) opens them through the window registry. Start-up calls it once.
void RegistrarJanelasAdmin();
