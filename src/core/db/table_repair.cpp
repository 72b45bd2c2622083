/*
 * Keeps the single process-wide repair in a function-local static, made on first use and never
 * left null; installing another swaps it in and hands ownership of the old one to the caller.
 */
#include "core/db/table_repair.h"

#include "core/db/tabela_log.h"

#include <QRegularExpression>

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

bool ReparoTabelas::TabelaDeLog(const QString& tabela)
{
    // The month must be 01 to 12 and letter case is free: "LG032024" matches, "lg132024" does not.
    static const QRegularExpression log("^lg(0[1-9]|1[0-2])\\d{4}$",
                                        QRegularExpression::CaseInsensitiveOption);
    return log.match(tabela.trimmed()).hasMatch();
}

void ReparoTabelas::CriarTabelaAusente(const QString& tabela, const QString&)
{
    // A month's log table is made on demand, also for a month other than the current one.
    if (TabelaDeLog(tabela))
        CriarTabelaLog(tabela);
}
