#include "core/services/progresso.h"

#include "platform/ui/progress_service.h"

void MostrarProgresso(const QString& titulo, const QString& texto, int topo, int maximo, int etapa)
{
    ProgressService::current().show(titulo, texto, topo, maximo, etapa);
}

void ControlarProgresso(const QString&, const QString& comando, const QString&, int maximo, int)
{
    ProgressService::current().control(comando, maximo);
}

void MostrarAlerta(const QString& texto, int segundos)
{
    ProgressService::current().alert(texto, segundos);
}
