#include "core/db/table_repair.h"

namespace {
std::unique_ptr<ReparoTabelas>& Instalado()
{
    static std::unique_ptr<ReparoTabelas> reparo = std::make_unique<ReparoTabelas>();
    return reparo;
}
} // namespace

ReparoTabelas& ReparoTabelas::atual()
{
    return *Instalado();
}

std::unique_ptr<ReparoTabelas> ReparoTabelas::instalar(std::unique_ptr<ReparoTabelas> reparo)
{
    if (!reparo)
        reparo = std::make_unique<ReparoTabelas>();
    Instalado().swap(reparo);
    return reparo;
}
