#pragma once

// Registers the messenger (the login's hooks and the alert), the prospect registry and the visit
// agenda under their window names.
void RegistrarJanelasOrganizador();
