#pragma once

#include <QString>

class Application;

// Global texts of this build's identity, set at start-up.
extern QString& TituloAplicacao;     // " Nivaro Zefra"
extern QString& NomeModuloRerazaz;   // "ZefraRerazaz"
extern QString& NomeArquivoPrograma; // "nivarodesktopzefra"
extern bool& EdicaoNuvem;            // the cloud edition marker: always clear in this build

// The program: splash, main window, global-state form (which activates the database), the
// schema module, the removal of update leftovers, then the message loop until the main window
// closes. Returns the process's exit code.
int IniciarPrograma(Application& app);
// Registers the windows every area opens by name (the menus' buttons reach them this way).
void RegistrarJanelasDoPrograma();
// Everything before the message loop (the tests run it without the loop).
void PrepararPrograma();
