#pragma once

// Registers the people registries' windows that other areas open by class name (the tables
// menu, the sub-menu, the cash desk): suppliers, companies, professionals, the phone agenda and
// the time clock.
void RegistrarJanelasCadastros();
