#pragma once

// Registers the messenger (the login's hooks and the alert), the prospect registry and the visit
// agenda under their window names.
void RegistrarJanelasOrganizador();

class QWidget;

// A right click on any control of the window opens the help file at that control's name (the
// file's start for a name that is no topic number), in place of the control's own menu.
void AjudaPeloBotaoDireito(QWidget* janela);
