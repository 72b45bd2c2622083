/*
 * Constructs the application object first, then returns the startup routine's result as exit
 * status.
 */
#include "platform/widgets/application.h"
#include "shell/startup/inicio.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    return IniciarPrograma(app);
}
